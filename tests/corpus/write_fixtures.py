#!/usr/bin/env python3
"""Writes the hand-made fixtures of the picture corpus: the BMP variants and
damaged files, the raw pictures that the JPEG fixtures are made from, and a
JPEG whose frame header claims a huge size.

BMP headers are written byte by byte here, so that each variant (bit depth,
row order, compression, header kind) and each damage is exactly the one named.

Every good fixture shows the same 40 x 30 picture of four quarters: red top
left, green top right, blue bottom left, white bottom right (the two-colour
one: white, black, black, white), so a reader that flips rows or columns or
takes the wrong palette entry is caught by its corners.

Usage: write_fixtures.py bmp FIXTURE_FOLDER RAW_FOLDER
       write_fixtures.py claim-jpeg IN_JPEG OUT_JPEG WIDTH HEIGHT
"""

import random
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 40, 30
RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)


def quarter(x, y):
    """Index of the quarter that (x, y) lies in: 0 TL, 1 TR, 2 BL, 3 BR."""
    return (1 if x >= WIDTH // 2 else 0) + (2 if y >= HEIGHT // 2 else 0)


FOUR_COLOURS = [RED, GREEN, BLUE, WHITE]
TWO_COLOURS = [WHITE, BLACK, BLACK, WHITE]


def colour(x, y, colours=FOUR_COLOURS):
    return colours[quarter(x, y)]


def palette_bytes(colours, count):
    """A palette of `count` BGR0 entries, the given colours first, black after."""
    entries = list(colours) + [BLACK] * (count - len(colours))
    return b"".join(bytes((b, g, r, 0)) for r, g, b in entries)


def file_header(total_size, data_offset):
    return b"BM" + struct.pack("<IHHI", total_size, 0, 0, data_offset)


def info_header(width, height, bits, compression=0, image_size=0, colours_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835, 2835,
                       colours_used, 0)


def bmp(header, extra, pixels):
    """Joins a file header to `header` (an info or core header), `extra`
    (palette or masks) and `pixels`."""
    offset = 14 + len(header) + len(extra)
    return file_header(offset + len(pixels), offset) + header + extra + pixels


def pad_row(row):
    return row + b"\0" * (-len(row) % 4)


def rows(top_down):
    return range(HEIGHT) if top_down else range(HEIGHT - 1, -1, -1)


def indexed_pixels(bits):
    """Rows of palette indices (index = quarter, or 0/1 for one bit), bottom-up."""
    out = b""
    for y in rows(False):
        if bits == 8:
            row = bytes(quarter(x, y) for x in range(WIDTH))
        elif bits == 4:
            row = bytes((quarter(x, y) << 4) | quarter(x + 1, y) for x in range(0, WIDTH, 2))
        else:
            row = bytearray((WIDTH + 7) // 8)
            for x in range(WIDTH):
                if TWO_COLOURS[quarter(x, y)] == WHITE:
                    row[x // 8] |= 0x80 >> (x % 8)
            row = bytes(row)
        out += pad_row(row)
    return out


def indexed(bits):
    colours = [BLACK, WHITE] if bits == 1 else FOUR_COLOURS
    count = 1 << bits
    return bmp(info_header(WIDTH, HEIGHT, bits, colours_used=count), palette_bytes(colours, count),
               indexed_pixels(bits))


def truecolour_pixels(bits, top_down=False):
    out = b""
    for y in rows(top_down):
        row = b""
        for x in range(WIDTH):
            r, g, b = colour(x, y)
            if bits == 24:
                row += bytes((b, g, r))
            elif bits == 32:
                row += bytes((b, g, r, 0))
            else:
                row += struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
        out += pad_row(row)
    return out


def truecolour(bits, top_down=False):
    height = -HEIGHT if top_down else HEIGHT
    return bmp(info_header(WIDTH, height, bits), b"", truecolour_pixels(bits, top_down))


def rgb565():
    """16 bits a pixel with explicit 5-6-5 masks."""
    out = b""
    for y in rows(False):
        row = b""
        for x in range(WIDTH):
            r, g, b = colour(x, y)
            row += struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
        out += pad_row(row)
    masks = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    return bmp(info_header(WIDTH, HEIGHT, 16, compression=3), masks, out)


def core_header_24():
    """The old 12-byte header: 16-bit width and height, no compression field."""
    header = struct.pack("<IHHHH", 12, WIDTH, HEIGHT, 1, 24)
    return bmp(header, b"", truecolour_pixels(24))


def rle8_pixels():
    """Each row: one run per quarter-half, then an end of line; the bottom row
    holds an absolute run instead, to cover both kinds of run."""
    out = b""
    half = WIDTH // 2
    for n, y in enumerate(rows(False)):
        if n == 0:
            out += bytes((0, WIDTH)) + bytes(quarter(x, y) for x in range(WIDTH))
        else:
            out += bytes((half, quarter(0, y), half, quarter(half, y)))
        out += b"\0\0"
    return out + b"\0\1"


def rle4_pixels():
    """As rle8_pixels, with four-bit indices: a run repeats its two nibbles."""
    out = b""
    half = WIDTH // 2
    for n, y in enumerate(rows(False)):
        if n == 0:
            packed = bytes((quarter(x, y) << 4) | quarter(x + 1, y) for x in range(0, WIDTH, 2))
            out += bytes((0, WIDTH)) + packed + b"\0" * (len(packed) % 2)
        else:
            left, right = quarter(0, y), quarter(half, y)
            out += bytes((half, (left << 4) | left, half, (right << 4) | right))
        out += b"\0\0"
    return out + b"\0\1"


def rle(bits):
    pixels = rle8_pixels() if bits == 8 else rle4_pixels()
    count = 1 << bits
    header = info_header(WIDTH, HEIGHT, bits, compression=1 if bits == 8 else 2, image_size=len(pixels),
                         colours_used=count)
    return bmp(header, palette_bytes(FOUR_COLOURS, count), pixels)


def rle8_overrun():
    """RLE8 whose runs go past the row's end and whose delta jumps past the
    picture's last row: the reader must stay inside its picture."""
    pixels = bytes((255, 1)) * 8 + b"\0\2" + bytes((200, 200)) + bytes((255, 2)) * 4 + b"\0\1"
    header = info_header(WIDTH, HEIGHT, 8, compression=1, image_size=len(pixels), colours_used=256)
    return bmp(header, palette_bytes(FOUR_COLOURS, 256), pixels)


def huge_claim():
    """A header for 100000 x 100000 at 24 bits with 64 bytes of pixels."""
    return bmp(info_header(100000, 100000, 24), b"", bytes(64))


def palette_overclaim():
    """8 bits a pixel, the header claiming 100000 palette entries."""
    return bmp(info_header(WIDTH, HEIGHT, 8, colours_used=100000), palette_bytes(FOUR_COLOURS, 256),
               indexed_pixels(8))


def offset_past_end():
    """A 24-bit picture whose pixel data offset points far beyond the file."""
    data = bytearray(truecolour(24))
    struct.pack_into("<I", data, 10, 0x7FFFFFF0)
    return bytes(data)


def raw_picture():
    """The four-colour picture as a binary PPM, for ImageMagick."""
    pixels = b"".join(bytes(colour(x, y)) for y in range(HEIGHT) for x in range(WIDTH))
    return b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + pixels


def raw_grey_picture():
    """Four grey levels by quarter, as a binary PGM."""
    levels = [40, 100, 160, 220]
    pixels = bytes(levels[quarter(x, y)] for y in range(HEIGHT) for x in range(WIDTH))
    return b"P5\n%d %d\n255\n" % (WIDTH, HEIGHT) + pixels


def claim_jpeg(data, width, height):
    """The JPEG with its first frame header's size replaced."""
    data = bytearray(data)
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            raise ValueError("not a marker at %d" % pos)
        marker = data[pos + 1]
        length = struct.unpack_from(">H", data, pos + 2)[0]
        if 0xC0 <= marker <= 0xC2:
            struct.pack_into(">HH", data, pos + 5, height, width)
            return bytes(data)
        pos += 2 + length
    raise ValueError("no frame header")


def write_bmp_fixtures(out, raw):
    out.mkdir(parents=True, exist_ok=True)
    good24 = truecolour(24)
    files = {
        "bmp1.bmp": indexed(1),
        "bmp4.bmp": indexed(4),
        "bmp8.bmp": indexed(8),
        "bmp16.bmp": truecolour(16),
        "bmp16_565.bmp": rgb565(),
        "bmp24.bmp": good24,
        "bmp24_topdown.bmp": truecolour(24, top_down=True),
        "bmp24_core_header.bmp": core_header_24(),
        "bmp32.bmp": truecolour(32),
        "bmp8_rle.bmp": rle(8),
        "bmp4_rle.bmp": rle(4),
        "bmp8_rle_overrun.bmp": rle8_overrun(),
        "bmp_truncated.bmp": good24[: len(good24) // 2],
        "bmp_header_only.bmp": good24[:30],
        "bmp_huge_claim.bmp": huge_claim(),
        "bmp8_palette_overclaim.bmp": palette_overclaim(),
        "bmp_offset_past_end.bmp": offset_past_end(),
        "bmp24_named.jpg": good24,
        "empty.bmp": b"",
        "empty.jpg": b"",
        "random_bytes.jpg": random.Random(20).randbytes(512),
    }
    for name, data in files.items():
        (out / name).write_bytes(data)
    (raw / "quarters.ppm").write_bytes(raw_picture())
    (raw / "quarters_grey.pgm").write_bytes(raw_grey_picture())


def main():
    if sys.argv[1] == "bmp":
        write_bmp_fixtures(Path(sys.argv[2]), Path(sys.argv[3]))
    elif sys.argv[1] == "claim-jpeg":
        data = Path(sys.argv[2]).read_bytes()
        Path(sys.argv[3]).write_bytes(claim_jpeg(data, int(sys.argv[4]), int(sys.argv[5])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
