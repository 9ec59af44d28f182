"""The media manifest (packaging/media-manifest.txt): every media file once,
with what makes it, how the game prepares it and where it goes."""

import collections
import os

PATH = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                    "packaging", "media-manifest.txt")

Entry = collections.namedtuple("Entry", "path maker argument prepared places")


def read(path=PATH):
    """The manifest's entries in its order; a malformed line raises, naming it."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            if len(fields) != 4:
                raise ValueError("%s:%d: expected 4 columns, found %d" % (path, number, len(fields)))
            rel, made_by, prepared, places = fields
            maker, _, argument = made_by.partition(":")
            entries.append(Entry(rel, maker, int(argument) if argument else None, prepared,
                                 tuple(places.split(","))))
    return entries


def loaded_by_game(entries):
    """The files the game itself reads, in its loading order."""
    return [e for e in entries if e.prepared not in ("-", "window_icon")]
