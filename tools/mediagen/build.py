"""Write the whole media set into one folder."""

import os

from . import font

# Every file the generator writes, relative to the media folder.
def _targets():
    return [
        ("04B_19.ttf", font.build_font),
    ]


def make_all(out_dir):
    written = []
    for rel, make in _targets():
        path = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        make(path)
        written.append(rel)
    return written
