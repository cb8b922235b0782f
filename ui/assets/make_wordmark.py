#!/usr/bin/env python3
"""Draws the map's wordmark, the program's name in stroked capitals, as two 780 x 130 RGBA PNG layers: a soft black
glow of the letters, and the letters' outlines in the badge's ink colour (#001906), ready to be laid over the glow."""
import math
import sys

from png_file import write_rgba_png

WIDTH, HEIGHT = 780, 130
STROKE = 7.0  # half the width of a letter's stroke
GLOW = 26  # how far the glow reaches past a stroke
INK = (0x00, 0x19, 0x06)


def arc(cx, cy, rx, ry, start, end, steps=16):
    points = []
    for k in range(steps + 1):
        a = math.radians(start + (end - start) * k / steps)
        points.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return points


def polyline(points):
    return [(points[k], points[k + 1]) for k in range(len(points) - 1)]


# Each letter: its width and its strokes as segments in a box 80 high.
LETTERS = [
    (60, polyline([(0, 0), (60, 0), (0, 80), (60, 80)])),
    (70, polyline(arc(35, 40, 35, 40, 0, 360, 32))),
    (58, polyline([(0, 80), (0, 0), (36, 0)] + arc(36, 20, 22, 20, -90, 90) + [(36, 40), (0, 40)])
     + [((28, 40), (58, 80))]),
    (64, polyline([(0, 0), (32, 80), (64, 0)])),
    (0, [((0, 0), (0, 80))]),
    (56, [((0, 0), (0, 80)), ((54, 0), (0, 48)), ((17, 33), (56, 80))]),
]
GAP = 34


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def placed_segments():
    total = sum(w for w, _ in LETTERS) + GAP * (len(LETTERS) - 1)
    left, top = (WIDTH - total) / 2, (HEIGHT - 80) / 2
    segments = []
    for w, strokes in LETTERS:
        segments += [((ax + left, ay + top), (bx + left, by + top)) for (ax, ay), (bx, by) in strokes]
        left += w + GAP
    return segments


def distance_field(segments):
    # Each segment updates only the pixels near it, which keeps the pure-Python drawing quick.
    field = [1e9] * (WIDTH * HEIGHT)
    reach = STROKE + GLOW + 2
    for (ax, ay), (bx, by) in segments:
        x0, x1 = max(0, int(min(ax, bx) - reach)), min(WIDTH, int(max(ax, bx) + reach) + 1)
        y0, y1 = max(0, int(min(ay, by) - reach)), min(HEIGHT, int(max(ay, by) + reach) + 1)
        for j in range(y0, y1):
            row = j * WIDTH
            for i in range(x0, x1):
                d = segment_distance(i + 0.5, j + 0.5, ax, ay, bx, by)
                if d < field[row + i]:
                    field[row + i] = d
    return field


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def write_png(target, pixel):
    rows = bytearray()
    for j in range(HEIGHT):
        rows.append(0)
        for i in range(WIDTH):
            rows += bytes(pixel(j * WIDTH + i))

    write_rgba_png(target, WIDTH, HEIGHT, rows)


def main(glow_target, outline_target):
    field = distance_field(placed_segments())

    def glow(k):
        outside = max(0.0, field[k] - STROKE)
        alpha = 0.0 if outside > GLOW else 0.75 * math.exp(-outside / 7.0) * (1 - outside / GLOW)
        return (0, 0, 0, int(255 * alpha))

    def outline(k):
        # A ring 3 px wide along the edge of each stroke.
        alpha = coverage(abs(field[k] - STROKE) - 1.5)
        return (*INK, int(255 * alpha))

    write_png(glow_target, glow)
    write_png(outline_target, outline)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: make_wordmark.py GLOW.png OUTLINE.png", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
