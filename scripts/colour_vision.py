#!/usr/bin/env python3
"""Simulates colour-blind sight on a screenshot and measures how far colours stand apart.

    scripts/colour_vision.py SHOT.png [--out PREFIX] [--pair X1,Y1:X2,Y2 ...] [--colours HEX HEX]

Writes PREFIX-deuteranopia.png and PREFIX-protanopia.png (PREFIX defaults to SHOT without .png),
the picture as a viewer without working green or red cones sees it (Machado, Oliveira and
Fernandes 2009, full severity, in linear RGB). For each --pair of pixel positions (x right, y down,
as image viewers count) and for --colours, prints for normal, deuteranopic and protanopic sight the
luminance contrast ratio (WCAG: 1 to 21) and the colour difference CIE76 delta E (below about 10 the
two are easily taken for each other; above 20 they are told apart at a glance).

Standard library only: reads and writes 8-bit RGB and RGBA PNG files.
"""
import argparse
import struct
import sys
import zlib

MATRICES = {
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if not width:
        raise ValueError(f"{path}: no image header")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = [[tuple(r[x * channels:x * channels + 3]) for x in range(width)] for r in rows]
    return width, height, pixels


def write_png(path, width, height, pixels):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


LINEAR = [to_linear(float(i)) for i in range(256)]


def simulate_linear(rgb, matrix):
    r, g, b = (LINEAR[v] for v in rgb)
    return tuple(m[0] * r + m[1] * g + m[2] * b for m in matrix)


def luminance(lin):
    r, g, b = (min(max(v, 0.0), 1.0) for v in lin)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def lab(lin):
    r, g, b = (min(max(v, 0.0), 1.0) for v in lin)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def compare(a, b):
    """Lines for two sRGB colours under each sight."""
    out = []
    for sight, matrix in [("normal", None)] + list(MATRICES.items()):
        la = tuple(LINEAR[v] for v in a) if matrix is None else simulate_linear(a, matrix)
        lb = tuple(LINEAR[v] for v in b) if matrix is None else simulate_linear(b, matrix)
        ya, yb = luminance(la), luminance(lb)
        ratio = (max(ya, yb) + 0.05) / (min(ya, yb) + 0.05)
        de = sum((p - q) ** 2 for p, q in zip(lab(la), lab(lb))) ** 0.5
        out.append(f"  {sight:13s} contrast {ratio:5.2f}:1  delta E {de:6.1f}")
    return out


def hex_colour(text):
    text = text.lstrip("#")
    if len(text) != 6:
        raise argparse.ArgumentTypeError(f"not a colour RRGGBB: {text}")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("shot", nargs="?")
    parser.add_argument("--out")
    parser.add_argument("--pair", action="append", default=[])
    parser.add_argument("--colours", nargs=2, type=hex_colour, action="append", default=[])
    args = parser.parse_args()
    if args.shot:
        width, height, pixels = read_png(args.shot)
        prefix = args.out or (args.shot[:-4] if args.shot.endswith(".png") else args.shot)
        for sight, matrix in MATRICES.items():
            cache = {}
            seen = []
            for row in pixels:
                line = []
                for p in row:
                    q = cache.get(p)
                    if q is None:
                        q = cache[p] = tuple(to_srgb(v) for v in simulate_linear(p, matrix))
                    line.append(q)
                seen.append(line)
            write_png(f"{prefix}-{sight}.png", width, height, seen)
            print(f"{prefix}-{sight}.png")
        for pair in args.pair:
            try:
                (x1, y1), (x2, y2) = (tuple(int(v) for v in p.split(",")) for p in pair.split(":"))
            except ValueError:
                sys.exit(f"--pair needs X1,Y1:X2,Y2, not {pair}")
            if not all(0 <= x < width for x in (x1, x2)) or not all(0 <= y < height for y in (y1, y2)):
                sys.exit(f"--pair {pair} is outside the {width}x{height} picture")
            a, b = pixels[y1][x1], pixels[y2][x2]
            print(f"pixels {x1},{y1} #{bytes(a).hex()} and {x2},{y2} #{bytes(b).hex()}:")
            print("\n".join(compare(a, b)))
    elif not args.colours:
        parser.error("give a screenshot, or --colours")
    for a, b in args.colours:
        print(f"colours #{bytes(a).hex()} and #{bytes(b).hex()}:")
        print("\n".join(compare(a, b)))


if __name__ == "__main__":
    main()
