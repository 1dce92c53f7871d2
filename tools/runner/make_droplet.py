#!/usr/bin/env python3
"""Writes the soft round water droplet the runner's spray and splash particles are drawn with."""
import math
import struct
import sys
import zlib

SIZE = 64


def pixel(x, y):
    # A disc that fades to its rim, with a brighter spot up and left: a drop catching the light.
    cx = cy = (SIZE - 1) / 2
    d = math.hypot(x - cx, y - cy) / (SIZE / 2)
    alpha = max(0.0, 1.0 - d) ** 0.8
    spot = max(0.0, 1.0 - math.hypot(x - cx * 0.7, y - cy * 0.7) / (SIZE * 0.22))
    r = 0.35 + 0.65 * spot
    g = 0.72 + 0.28 * spot
    return [round(255 * r), round(255 * g), 255, round(255 * min(1.0, alpha * 1.2))]


def main(path):
    rows = b"".join(b"\0" + bytes(c for x in range(SIZE) for c in pixel(x, y)) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/resources/Runner/Textures/Droplet.png")
