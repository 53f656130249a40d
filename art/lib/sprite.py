"""The record every sprite module hands to the renderer."""


class Sprite:
    """One PNG to render.

    path   -- file under assets/sprites/ (e.g. "balls/PlayerBall_v3.png")
    svg    -- the SVG source text
    ppu    -- art pixels per world unit for this file
    pivot  -- (x, y) as fractions of width and height from the bottom-left
    sheet  -- which backdrop the contact sheet shows it on
    extra  -- more manifest fields (animation frames, 9-slice border ...)
    """

    def __init__(self, path, svg, ppu=80, pivot=(0.5, 0.5), sheet="sky", extra=None, label=None):
        self.path = path
        self.svg = svg
        self.w = svg.w
        self.h = svg.h
        self.ppu = ppu
        self.pivot = pivot
        self.sheet = sheet
        self.extra = extra or {}
        self.label = label
