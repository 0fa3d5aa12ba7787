"""Reads and writes 8-bit RGBA PNG files with the standard library alone.

Reading accepts what rsvg-convert writes (8-bit RGBA or RGB, any filter, not interlaced). Writing stores no time or
text chunks, so the same pixels always give the same bytes.
"""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class PngError(Exception):
    pass


def _chunks(data):
    if data[:8] != SIGNATURE:
        raise PngError("not a PNG file")
    pos = 8
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _add_bytes(a, b):
    """Adds two equal-length byte strings lane by lane, modulo 256, through big-integer arithmetic."""
    n = len(a)
    x = int.from_bytes(a, "little")
    y = int.from_bytes(b, "little")
    low = int.from_bytes(b"\x7f" * n, "little")
    high = int.from_bytes(b"\x80" * n, "little")
    return (((x & low) + (y & low)) ^ ((x ^ y) & high)).to_bytes(n, "little")


def _unfilter_sub(row, bpp):
    # Prefix sum over pixels by doubling: after step k each pixel holds the sum of the 2^k pixels up to it.
    out = bytes(row)
    shift = bpp
    while shift < len(out):
        out = _add_bytes(out, bytes(shift) + out[:-shift])
        shift *= 2
    return out


def _unfilter_average(row, prior, bpp):
    out = bytearray(row)
    for i in range(len(out)):
        left = out[i - bpp] if i >= bpp else 0
        out[i] = (out[i] + ((left + prior[i]) >> 1)) & 0xFF
    return bytes(out)


def _unfilter_paeth(row, prior, bpp):
    out = bytearray(row)
    for i in range(len(out)):
        if i >= bpp:
            a = out[i - bpp]
            c = prior[i - bpp]
        else:
            a = c = 0
        b = prior[i]
        p = a + b - c
        pa = abs(p - a)
        pb = abs(p - b)
        pc = abs(p - c)
        if pa <= pb and pa <= pc:
            predictor = a
        elif pb <= pc:
            predictor = b
        else:
            predictor = c
        out[i] = (out[i] + predictor) & 0xFF
    return bytes(out)


def read_png(data):
    """Returns (width, height, RGBA bytes from the top row)."""
    header = None
    compressed = []
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise PngError("no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise PngError(f"unsupported PNG (depth {depth}, colour type {colour}, interlace {interlace})")
    bpp = 4 if colour == 6 else 3
    stride = width * bpp
    try:
        raw = zlib.decompress(b"".join(compressed))
    except zlib.error as error:
        raise PngError(f"corrupt image data ({error})") from None
    if len(raw) != (stride + 1) * height:
        raise PngError("image data of the wrong size")
    rows = []
    prior = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = raw[start + 1:start + 1 + stride]
        if kind == 0:
            pass
        elif kind == 1:
            row = _unfilter_sub(row, bpp)
        elif kind == 2:
            row = _add_bytes(row, prior)
        elif kind == 3:
            row = _unfilter_average(row, prior, bpp)
        elif kind == 4:
            row = _unfilter_paeth(row, prior, bpp)
        else:
            raise PngError(f"unknown row filter {kind}")
        rows.append(row)
        prior = row
    pixels = b"".join(rows)
    if bpp == 3:
        rgba = bytearray(width * height * 4)
        for channel in range(3):
            rgba[channel::4] = pixels[channel::3]
        rgba[3::4] = b"\xff" * (width * height)
        pixels = bytes(rgba)
    return width, height, pixels


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(width, height, rgba, level=6):
    """Encodes RGBA rows from the top; the Up filter keeps flat art small and is cheap to apply."""
    stride = width * 4
    if len(rgba) != stride * height:
        raise ValueError("pixel buffer does not match the size")
    rows = []
    prior = None
    for y in range(height):
        row = rgba[y * stride:(y + 1) * stride]
        if prior is None:
            rows.append(b"\x00" + bytes(row))
        else:
            rows.append(b"\x02" + _sub_bytes(row, prior))
        prior = row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(b"".join(rows), level)) +
            _chunk(b"IEND", b""))


def _sub_bytes(a, b):
    """a - b lane by lane, modulo 256."""
    return _add_bytes(bytes(a), _negate(b))


def _negate(b):
    n = len(b)
    inverted = (~int.from_bytes(b, "little")) & int.from_bytes(b"\xff" * n, "little")
    return _add_bytes(inverted.to_bytes(n, "little"), b"\x01" * n)
