#!/usr/bin/env python3
"""Draws the shares browser's icon: the program's green tile with a white folder and a small network mark below
it, as a 256 x 256 RGBA PNG."""
import math
import sys

# The build runs this with -B, so importing the shared writer leaves no cache in the source folder.
from png_file import write_rgba_png

SIZE = 256


def rounded_box_distance(x, y, half_w, half_h, radius):
    qx = abs(x) - half_w + radius
    qy = abs(y) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def main(target):
    centre = SIZE / 2
    rows = bytearray()
    for j in range(SIZE):
        rows.append(0)
        for i in range(SIZE):
            x, y = i + 0.5, j + 0.5
            tile = coverage(rounded_box_distance(x - centre, y - centre, 120, 120, 44))
            if tile <= 0.0:
                rows += b"\0\0\0\0"
                continue
            t = y / SIZE
            r, g, b = 38 + (16 - 38) * t, 132 + (78 - 132) * t, 160 + (110 - 160) * t
            # The folder: a tab above a wide body.
            body = coverage(rounded_box_distance(x - centre, y - 122, 76, 46, 10))
            tab = coverage(rounded_box_distance(x - 92, y - 74, 32, 12, 8))
            ink = max(body, tab)
            # Three nodes joined under the folder: the shared network.
            for nx in (78, 128, 178):
                ink = max(ink, coverage(math.hypot(x - nx, y - 200) - 13.0))
            if 184 <= y <= 216:
                ink = max(ink, coverage(abs(y - 200) - 3.0) * (1.0 if 78 <= x <= 178 else 0.0))
            if 168 <= y <= 200:
                ink = max(ink, coverage(abs(x - 128) - 3.0))
            r, g, b = r + (255 - r) * ink, g + (255 - g) * ink, b + (255 - b) * ink
            rows += bytes((int(r), int(g), int(b), int(255 * tile)))

    write_rgba_png(target, SIZE, SIZE, rows)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: make_shares_icon.py TARGET.png", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
