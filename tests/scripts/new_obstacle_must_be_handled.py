"""Fails unless a new kind of obstacle stops the build until it is handled.

Compiles the rules' spawner as the build does (its line in the build's
compile_commands.json), from a copy of the rules: first as they are, which
must compile, then with one more Obstacle value, which must not, with the
compiler naming the value.

    new_obstacle_must_be_handled.py BUILD_DIR SOURCE_DIR
"""
import json
import pathlib
import shlex
import shutil
import subprocess
import sys
import tempfile

ENUM = "enum class Obstacle { hook_pair, monster };"
GROWN = "enum class Obstacle { hook_pair, monster, newcomer };"


def compile_copy(command, src, copy):
    args = [a.replace(str(src), str(copy)) for a in shlex.split(command)]
    if "-o" in args:
        at = args.index("-o")
        del args[at:at + 2]
    return subprocess.run(args + ["-fsyntax-only"], capture_output=True, text=True)


def main(build, src):
    src = pathlib.Path(src).resolve() / "src"
    spawner = src / "rules" / "obstacles.cpp"
    entries = json.loads((pathlib.Path(build) / "compile_commands.json").read_text())
    command = next((e["command"] for e in entries if pathlib.Path(e["file"]) == spawner), None)
    if command is None:
        print("no compile command for %s in %s" % (spawner, build))
        return 1
    with tempfile.TemporaryDirectory(prefix="hookfin-obstacle-") as scratch:
        copy = pathlib.Path(scratch) / "src"
        shutil.copytree(src / "rules", copy / "rules")
        as_is = compile_copy(command, src, copy)
        if as_is.returncode != 0:
            print("the rules as they are do not compile from the copy:\n" + as_is.stderr)
            return 1
        tuning = copy / "rules" / "tuning.h"
        text = tuning.read_text()
        if ENUM not in text:
            print("tuning.h no longer declares %r: update this test" % ENUM)
            return 1
        tuning.write_text(text.replace(ENUM, GROWN))
        grown = compile_copy(command, src, copy)
    if grown.returncode == 0 or "newcomer" not in grown.stderr:
        print("an Obstacle value that spawn_obstacle does not handle still builds")
        return 1
    print("a new Obstacle value stops the build until handled")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
