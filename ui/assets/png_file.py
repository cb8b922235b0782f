"""Writes an 8-bit RGBA PNG file from filtered scanlines, with nothing but the standard library."""

import struct
import zlib


def write_rgba_png(target, width, height, scanlines):
    """scanlines: for each row a filter byte (0) then width RGBA pixels."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(scanlines), 9))
    png += chunk(b"IEND", b"")
    with open(target, "wb") as out:
        out.write(png)
