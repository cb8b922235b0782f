#!/usr/bin/env python3
"""Draws the About dialog's picture: a friendly robot holding a green floppy disk against an orange sunburst, with a
speech bubble that names the maker, as a 288 x 210 RGBA PNG."""
import math
import sys

from png_file import write_rgba_png

WIDTH, HEIGHT = 288, 210
MAKER = "Brindlecot"

# A 5 x 7 pixel font for the maker's name, one string of five cells per row.
GLYPHS = {
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "r": ["00000", "00000", "10110", "11001", "10000", "10000", "10000"],
    "i": ["00100", "00000", "01100", "00100", "00100", "00100", "01110"],
    "n": ["00000", "00000", "10110", "11001", "10001", "10001", "10001"],
    "d": ["00001", "00001", "01101", "10011", "10001", "10011", "01101"],
    "l": ["01100", "00100", "00100", "00100", "00100", "00100", "01110"],
    "e": ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
    "c": ["00000", "00000", "01110", "10000", "10000", "10001", "01110"],
    "o": ["00000", "00000", "01110", "10001", "10001", "10001", "01110"],
    "t": ["01000", "01000", "11100", "01000", "01000", "01001", "00110"],
}


def coverage(distance):
    # One pixel of soft edge keeps the shapes smooth without a separate anti-aliasing pass.
    return max(0.0, min(1.0, 0.5 - distance))


def box(cx, cy, half_w, half_h, radius=0.0):
    def distance(x, y):
        qx = abs(x - cx) - half_w + radius
        qy = abs(y - cy) - half_h + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
    return distance, (cx - half_w - 1, cy - half_h - 1, cx + half_w + 1, cy + half_h + 1)


def circle(cx, cy, r):
    return (lambda x, y: math.hypot(x - cx, y - cy) - r), (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1)


def segment(ax, ay, bx, by, half_width):
    def distance(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half_width
    pad = half_width + 1
    return distance, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad)


def triangle(points):
    (ax, ay), (bx, by), (cx, cy) = points

    def distance(x, y):
        edges = [((ax, ay), (bx, by)), ((bx, by), (cx, cy)), ((cx, cy), (ax, ay))]
        nearest = min(segment(p[0], p[1], q[0], q[1], 0.0)[0](x, y) for p, q in edges)
        signs = [(q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]) for p, q in edges]
        inside = all(s >= 0 for s in signs) or all(s <= 0 for s in signs)
        return -nearest if inside else nearest
    xs, ys = [ax, bx, cx], [ay, by, cy]
    return distance, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1)


def outlined(shape, fill, ink=(40, 48, 60), line=2.0):
    """A shape drawn with a dark outline: the outline as a grown copy beneath the fill."""
    distance, (x0, y0, x1, y1) = shape
    grown = (lambda x, y: distance(x, y) - line), (x0 - line, y0 - line, x1 + line, y1 + line)
    return [(grown, ink), (shape, fill)]


def sunburst(x, y):
    cx, cy = 120.0, 118.0
    angle = math.atan2(y - cy, x - cx)
    ray = (math.floor((angle + math.pi) / (math.pi / 9)) % 2) == 0
    light = max(0.0, 1.0 - math.hypot(x - cx, y - cy) / 190.0)
    base = (255, 177, 59) if ray else (245, 138, 20)
    return tuple(c + (255 - c) * light * 0.35 for c in base)


def maker_text(left, top, scale):
    shapes = []
    for index, letter in enumerate(MAKER):
        for row, cells in enumerate(GLYPHS[letter]):
            for column, cell in enumerate(cells):
                if cell == "1":
                    cx = left + (index * 6 + column + 0.5) * scale
                    cy = top + (row + 0.5) * scale
                    shapes.append((box(cx, cy, scale / 2, scale / 2), (40, 48, 60)))
    return shapes


def layers():
    metal, dark_metal, green, dark_green = (214, 222, 228), (160, 172, 182), (47, 163, 90), (24, 110, 58)
    drawn = []
    # Speech bubble with its tail towards the robot's head, and the maker's name inside.
    drawn += outlined(triangle([(196, 52), (214, 52), (170, 72)]), (255, 255, 255))
    drawn += outlined(box(232, 36, 50, 18, 12), (255, 255, 255))
    drawn.append((triangle([(198, 50), (212, 50), (174, 69)]), (255, 255, 255)))
    drawn += maker_text(232 - 30 * 1.5, 36 - 3.5 * 1.5, 1.5)
    # Antenna, head, eyes, smile.
    drawn += outlined(segment(112, 44, 112, 62, 2.0), dark_metal)
    drawn += outlined(circle(112, 42, 6), (224, 36, 36))
    drawn += outlined(box(112, 88, 38, 28, 12), metal)
    drawn += outlined(circle(97, 84, 8), (255, 255, 255), line=1.5)
    drawn += outlined(circle(127, 84, 8), (255, 255, 255), line=1.5)
    drawn.append((circle(98, 85, 4), (47, 207, 90)))
    drawn.append((circle(128, 85, 4), (47, 207, 90)))
    drawn.append((segment(102, 103, 122, 103, 2.0), (40, 48, 60)))
    drawn.append((segment(98, 100, 102, 103, 2.0), (40, 48, 60)))
    drawn.append((segment(122, 103, 126, 100, 2.0), (40, 48, 60)))
    # Neck, body, a chest light, legs.
    drawn += outlined(box(112, 120, 10, 6), dark_metal)
    drawn += outlined(segment(98, 176, 96, 196, 6.0), dark_metal)
    drawn += outlined(segment(126, 176, 128, 196, 6.0), dark_metal)
    drawn += outlined(box(112, 150, 32, 30, 10), metal)
    drawn += outlined(circle(112, 146, 7), (255, 177, 59), line=1.5)
    # Arms reaching out to the floppy disk.
    drawn += outlined(segment(140, 140, 166, 150, 5.0), dark_metal)
    drawn += outlined(segment(84, 140, 70, 160, 5.0), dark_metal)
    drawn += outlined(circle(70, 162, 7), metal)
    # The green floppy disk: its body, the metal shutter and the white label.
    drawn += outlined(box(188, 152, 26, 26, 3), green)
    drawn.append((box(186, 136, 12, 9, 1), (200, 208, 214)))
    drawn.append((box(192, 136, 3, 6), dark_green))
    drawn.append((box(188, 166, 18, 10, 2), (255, 255, 255)))
    drawn.append((segment(176, 163, 200, 163, 0.8), (170, 180, 190)))
    drawn.append((segment(176, 169, 200, 169, 0.8), (170, 180, 190)))
    # The hand over the disk's edge.
    drawn += outlined(circle(166, 150, 7), metal)
    return drawn


def main(target):
    shapes = layers()
    rows = bytearray()
    for j in range(HEIGHT):
        rows.append(0)
        for i in range(WIDTH):
            x, y = i + 0.5, j + 0.5
            colour = sunburst(x, y)
            for (distance, (x0, y0, x1, y1)), fill in shapes:
                if x < x0 or x > x1 or y < y0 or y > y1:
                    continue
                alpha = coverage(distance(x, y))
                if alpha > 0.0:
                    colour = tuple(c + (f - c) * alpha for c, f in zip(colour, fill))
            rows += bytes((int(colour[0]), int(colour[1]), int(colour[2]), 255))

    write_rgba_png(target, WIDTH, HEIGHT, rows)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: make_about_picture.py TARGET.png", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
