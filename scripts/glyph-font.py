#!/usr/bin/python3
# Makes a small TrueType font named "Wingdings" for the test and demo Wine prefix: Wine's own
# Wingdings lacks the glyphs Quillbox's buttons use (star, folders, arrows, page, computer,
# hourglass, pencil). Windows has the real font; this one only lets screenshots under Wine show the same
# kind of pictures. Usage: glyph-font.py OUTPUT.ttf
import sys
import fontforge

def poly(pen, points):
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()

def rect(pen, x0, y0, x1, y1):
    poly(pen, [(x0, y0), (x0, y1), (x1, y1), (x1, y0)])

def frame(pen, x0, y0, x1, y1, w):
    rect(pen, x0, y0, x1, y1)
    poly(pen, [(x0 + w, y0 + w), (x1 - w, y0 + w), (x1 - w, y1 - w), (x0 + w, y1 - w)])

def star(pen):
    import math
    pts = []
    for i in range(10):
        r = 420 if i % 2 == 0 else 170
        a = math.pi / 2 + i * math.pi / 5
        pts.append((int(500 + r * math.cos(a)), int(330 + r * math.sin(a))))
    poly(pen, list(reversed(pts)))

def closed_folder(pen):
    poly(pen, [(80, 40), (80, 620), (380, 620), (440, 540), (920, 540), (920, 40)])
    poly(pen, [(140, 100), (860, 100), (860, 480), (140, 480)])

def open_folder(pen):
    poly(pen, [(80, 40), (80, 620), (360, 620), (420, 540), (820, 540), (820, 420), (700, 420), (700, 480),
               (140, 480), (140, 180), (80, 40)])
    poly(pen, [(80, 40), (260, 420), (980, 420), (820, 40)])

def arrow(pen, up):
    pts = [(380, 40), (380, 420), (200, 420), (500, 740), (800, 420), (620, 420), (620, 40)]
    if not up:
        pts = [(x, 780 - y) for (x, y) in pts]
        pts.reverse()
    poly(pen, pts)

def page(pen):
    poly(pen, [(180, -20), (180, 760), (600, 760), (820, 540), (820, -20)])
    poly(pen, [(240, 40), (760, 40), (760, 500), (560, 500), (560, 700), (240, 700)])
    for y in (140, 260, 380):
        rect(pen, 320, y, 680, y + 50)

def computer(pen):
    frame(pen, 100, 240, 900, 760, 70)
    rect(pen, 430, 140, 570, 240)
    rect(pen, 220, 40, 780, 140)

def hourglass(pen):
    rect(pen, 180, -20, 820, 60)
    rect(pen, 180, 700, 820, 780)
    poly(pen, [(240, 60), (460, 360), (240, 700), (760, 700), (540, 360), (760, 60)])

def pencil(pen):
    # A pencil lying from the lower left to the upper right, its point at the lower left.
    poly(pen, [(120, 20), (200, 260), (700, 760), (860, 600), (360, 100)])
    poly(pen, [(740, 800), (800, 860), (960, 700), (900, 640)])

GLYPHS = {0xAD: star, ord('0'): closed_folder, ord('1'): open_folder, 0xF1: lambda p: arrow(p, True),
          0xF2: lambda p: arrow(p, False), ord('2'): page, ord(':'): computer, ord('6'): hourglass,
          ord('!'): pencil}

font = fontforge.font()
font.familyname = font.fullname = "Wingdings"
font.fontname = "Wingdings"
font.em = 1000
font.ascent = 800
font.descent = 200
space = font.createChar(0x20)
space.width = 1000
for code, draw in GLYPHS.items():
    g = font.createChar(code)
    draw(g.glyphPen())
    g.width = 1000
    g.correctDirection()
    g.removeOverlap()
    g.correctDirection()
font.generate(sys.argv[1])
