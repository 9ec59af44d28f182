#!/usr/bin/python3
"""Make every Hookfin media file from the sources in tools/.

    /usr/bin/python3 tools/make_media.py [--out DIR]

DIR defaults to the repository's media/ folder. The output is the same on
every run: art comes from text grids and code, randomness from fixed seeds.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from mediagen import build  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(HERE), "media"),
                        help="folder to write into (default: the repository's media/)")
    args = parser.parse_args(argv)
    written = build.make_all(args.out)
    for rel in written:
        print(os.path.join(args.out, rel))
    return 0


if __name__ == "__main__":
    sys.exit(main())
