"""Write the whole media set into one folder: every file of the media
manifest, each by its maker."""

import os

from . import font, background, coral, shark, hook, monster, gameover, sound, icons, manifest

# The makers the manifest names: each writes one file to the path given; one
# that takes an argument (the manifest's "maker:argument") is first given it.
MAKERS = {
    "font": font.build_font,
    "background": background.write_background,
    "coral": coral.write_frame,
    "shark": shark.write_frame,
    "monster": monster.write_frame,
    "hook": hook.write_hook,
    "gameover": gameover.write_gameover,
    "nope": sound.write_nope,
    "growl": sound.write_growl,
    "window_icon": icons.write_window_icon,
    "windows_icon": icons.write_windows_icon,
    "desktop_icon": icons.write_desktop_icon,
    "web_icon": icons.write_web_icon,
}


def _writer(entry):
    if entry.maker not in MAKERS:
        raise ValueError("%s: no maker named %r in tools/mediagen/build.py" % (entry.path, entry.maker))
    make = MAKERS[entry.maker]
    return make if entry.argument is None else make(entry.argument)


def make_all(out_dir):
    written = []
    for entry in manifest.read():
        path = os.path.join(out_dir, entry.path)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        _writer(entry)(path)
        written.append(entry.path)
    return written
