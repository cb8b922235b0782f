#!/usr/bin/env python3
"""Draws the themed folder pictures of the shares browser: one folder per colour theme, lettered "QZX", as 64 x 64
and 128 x 128 RGBA PNG files named folder-<size>-<theme>.png in the target folder."""
import math
import os
import sys

# The PNG writer and the shape helpers live with the other picture scripts; the build runs this with -B, so no
# cache is left.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
from make_shares_icon import coverage, rounded_box_distance  # noqa: E402
from png_file import write_rgba_png  # noqa: E402

# The body colour of each theme's folder; "default" serves every theme without a picture of its own.
THEMES = {
    "silver": (170, 180, 190),
    "green": (58, 158, 84),
    "blue": (54, 122, 208),
    "pastel-green": (138, 206, 150),
    "pastel-blue": (140, 184, 232),
    "pastel-purple": (186, 156, 222),
    "yellow": (238, 196, 52),
    "default": (228, 162, 70),
}
SIZES = (64, 128)


def box_distance(x, y, left, top, right, bottom, radius):
    """Signed distance to a rounded box given by its edges (negative inside)."""
    return rounded_box_distance(x - (left + right) / 2, y - (top + bottom) / 2, (right - left) / 2,
                                (bottom - top) / 2, radius)


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def lettering(x, y):
    """Distance (in picture units) to the strokes of "QZX", centred on the front panel."""
    top, bottom, height = 0.47, 0.71, 0.24
    mid = (top + bottom) / 2
    # Q: a ring with a tail.
    qx = 0.28
    ring = abs(math.hypot((x - qx) / 0.09, (y - mid) / (height / 2)) - 1.0) * 0.09
    tail = segment_distance(x, y, qx + 0.03, mid + 0.05, qx + 0.11, bottom + 0.01)
    # Z: two bars and a diagonal.
    zl, zr = 0.42, 0.58
    z = min(segment_distance(x, y, zl, top, zr, top), segment_distance(x, y, zr, top, zl, bottom),
            segment_distance(x, y, zl, bottom, zr, bottom))
    # X: two diagonals.
    xl, xr = 0.64, 0.80
    cross = min(segment_distance(x, y, xl, top, xr, bottom), segment_distance(x, y, xr, top, xl, bottom))
    return min(ring, tail, z, cross)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def over(dst, colour, alpha):
    """Paints colour with alpha over the premultiplied-free pixel (r, g, b, a)."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    blend = [(colour[i] * alpha + (r, g, b)[i] * a * (1 - alpha)) / out_a for i in range(3)]
    return (blend[0], blend[1], blend[2], out_a)


def draw(size, base):
    unit = 1.0 / size
    back = mix(base, (0, 0, 0), 0.22)
    front_top = mix(base, (255, 255, 255), 0.30)
    front_bottom = base
    rim = mix(base, (0, 0, 0), 0.35)
    rows = bytearray()
    for j in range(size):
        rows.append(0)
        for i in range(size):
            x, y = (i + 0.5) * unit, (j + 0.5) * unit
            pixel = (0.0, 0.0, 0.0, 0.0)
            shadow = coverage(box_distance(x, y, 0.10, 0.30, 0.96, 0.92, 0.08) * size) * 0.18
            pixel = over(pixel, (0, 0, 0), shadow)
            tab = box_distance(x, y, 0.08, 0.12, 0.44, 0.30, 0.05)
            panel = box_distance(x, y, 0.08, 0.18, 0.92, 0.80, 0.06)
            pixel = over(pixel, back, coverage(min(tab, panel) * size))
            front = box_distance(x, y, 0.05, 0.32, 0.95, 0.86, 0.06)
            edge = coverage(front * size)
            pixel = over(pixel, rim, edge)
            inner = coverage((front + 1.2 * unit) * size)
            shade = max(0.0, min(1.0, (y - 0.32) / 0.54))
            pixel = over(pixel, mix(front_top, front_bottom, shade), inner)
            shine = coverage(abs(y - 0.36) * size - 0.6) * coverage((front + 3 * unit) * size) * 0.5
            pixel = over(pixel, (255, 255, 255), shine)
            ink = coverage((lettering(x, y) - 0.028) * size) * inner
            pixel = over(pixel, (255, 255, 255), ink * 0.92)
            r, g, b, a = pixel
            rows += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
    return rows


def main(target_folder):
    os.makedirs(target_folder, exist_ok=True)
    for size in SIZES:
        for theme, base in THEMES.items():
            name = os.path.join(target_folder, "folder-%d-%s.png" % (size, theme))
            write_rgba_png(name, size, size, draw(size, base))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: make_folder_pictures.py TARGET_FOLDER", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
