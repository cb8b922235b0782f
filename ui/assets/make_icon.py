#!/usr/bin/env python3
"""Draws the program icon: a green rounded tile with a small network of white nodes, as a 256 x 256 RGBA PNG."""
import math
import sys

# The build runs this with -B, so importing the shared writer leaves no cache in the source folder.
from png_file import write_rgba_png

SIZE = 256


def rounded_box_distance(x, y, half, radius):
    qx = abs(x) - half + radius
    qy = abs(y) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def coverage(distance):
    # One pixel of soft edge keeps the shapes smooth without a separate anti-aliasing pass.
    return max(0.0, min(1.0, 0.5 - distance))


def main(target):
    centre = SIZE / 2
    outer = [(centre + 72 * math.cos(math.radians(a)), centre + 72 * math.sin(math.radians(a)))
             for a in range(-90, 270, 60)]
    lines = [(centre, centre, x, y) for x, y in outer]
    lines += [(outer[i][0], outer[i][1], outer[(i + 1) % 6][0], outer[(i + 1) % 6][1]) for i in range(6)]

    rows = bytearray()
    for j in range(SIZE):
        rows.append(0)
        for i in range(SIZE):
            x, y = i + 0.5, j + 0.5
            tile = coverage(rounded_box_distance(x - centre, y - centre, 120, 44))
            if tile <= 0.0:
                rows += b"\0\0\0\0"
                continue
            t = y / SIZE
            r, g, b = 47 + (20 - 47) * t, 163 + (96 - 163) * t, 90 + (52 - 90) * t
            ink = 0.0
            for ax, ay, bx, by in lines:
                ink = max(ink, coverage(segment_distance(x, y, ax, ay, bx, by) - 4.0) * 0.75)
            for nx, ny in outer:
                ink = max(ink, coverage(math.hypot(x - nx, y - ny) - 15.0))
            ink = max(ink, coverage(math.hypot(x - centre, y - centre) - 24.0))
            r, g, b = r + (255 - r) * ink, g + (255 - g) * ink, b + (255 - b) * ink
            rows += bytes((int(r), int(g), int(b), int(255 * tile)))

    write_rgba_png(target, SIZE, SIZE, rows)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: make_icon.py TARGET.png", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
