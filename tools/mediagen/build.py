"""Write the whole media set into one folder."""

import os

from . import font, background, coral, shark, hook, monster, gameover, sound, icons


def _targets():
    """Every file the generator writes, relative to the media folder."""
    targets = [("04B_19.ttf", font.build_font),
               ("assets/background.png", background.write_background),
               ("assets/coral1.png", coral.write_frame(0)),
               ("assets/coral2.png", coral.write_frame(1))]
    for k in range(shark.FRAMES):
        targets.append(("assets/shark%d.png" % (k + 1), shark.write_frame(k)))
    for k in (1, 2):
        targets.append(("assets/monster%d.png" % k, monster.write_frame(k)))
    targets.append(("assets/hook.png", hook.write_hook))
    targets.append(("assets/gameoverscreen.png", gameover.write_gameover))
    targets.append(("sound/Nope.wav", sound.write_nope))
    targets.append(("sound/sample.wav", sound.write_growl))
    targets.append(("icons/hookfin.png", icons.write_window_icon))
    targets.append(("icons/hookfin.ico", icons.write_windows_icon))
    for size in icons.SIZES:
        targets.append(("icons/hicolor/%dx%d/hookfin.png" % (size, size),
                        icons.write_desktop_icon(size)))
    for size in icons.WEB_SIZES:
        targets.append(("icons/web/hookfin-%d.png" % size, icons.write_web_icon(size)))
    return targets


def make_all(out_dir):
    written = []
    for rel, make in _targets():
        path = os.path.join(out_dir, rel)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        make(path)
        written.append(rel)
    return written
