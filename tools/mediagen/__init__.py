"""Hookfin media generator: every picture, sound and the font of the game,
made from the readable sources in tools/art and the code in this package."""
