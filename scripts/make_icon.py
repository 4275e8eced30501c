#!/usr/bin/env python3
"""Draws the program's icon (a speaker with two sound waves on a violet disc) and writes
app/res/app.ico with 16, 32 and 48 pixel images (32-bit BMP entries)."""
import math, struct, sys

THEME = (0xDD, 0x4D, 0xA7)  # r, g, b of the theme colour 0xA74DDD

def pixel(x, y, n):
    # coordinates in a 0..1 square, y downward
    u, v = (x + 0.5) / n, (y + 0.5) / n
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.48:
        return (0, 0, 0, 0)
    r, g, b = THEME
    white = (255, 255, 255, 255)
    # speaker body and cone
    if 0.22 <= u <= 0.34 and 0.40 <= v <= 0.60:
        return white
    if 0.34 <= u <= 0.48 and abs(v - 0.5) <= 0.10 + (u - 0.34) * 1.2:
        return white
    # waves
    w = math.hypot(u - 0.45, v - 0.5)
    ang = abs(math.atan2(v - 0.5, u - 0.45))
    if u > 0.5 and ang < 0.8 and (0.17 <= w <= 0.22 or 0.27 <= w <= 0.32):
        return white
    shade = int(30 * (v - 0.5))
    return (max(0, r - shade), max(0, g - shade), max(0, b - shade), 255)

def bmp_entry(n):
    rows = []
    for y in range(n - 1, -1, -1):
        row = b""
        for x in range(n):
            r, g, b, a = pixel(x, y, n)
            row += bytes((b, g, r, a))
        rows.append(row)
    mask_row = b"\x00" * (((n + 31) // 32) * 4)
    header = struct.pack("<IiiHHIIiiII", 40, n, n * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + mask_row * n

def main(out):
    sizes = (16, 32, 48)
    images = [bmp_entry(n) for n in sizes]
    data = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for n, img in zip(sizes, images):
        data += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    data += b"".join(images)
    with open(out, "wb") as f:
        f.write(data)

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "app/res/app.ico")
