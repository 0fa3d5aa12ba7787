"""Marks an MP3 file with its exact length, so that decoders drop the encoder's lead-in and tail and a loop has no
silent gap.

The mark is the usual information frame placed before the first audio frame: a frame count, a byte count, a seek
table and the encoder's delay and padding in samples. It applies to MPEG-1 layer III streams at a constant rate.
"""

BITRATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
RATES = [44100, 48000, 32000]
SAMPLES_PER_FRAME = 1152
ENCODER_DELAY = 576  # the lead-in of the encoder that sox uses


def _frame_size(header):
    if header >> 21 != 0x7FF or (header >> 19) & 3 != 3 or (header >> 17) & 3 != 1:
        return None  # not MPEG-1 layer III
    bitrate = BITRATES[(header >> 12) & 0xF] if (header >> 12) & 0xF < 15 else 0
    rate_index = (header >> 10) & 3
    if not bitrate or rate_index == 3:
        return None
    return 144000 * bitrate // RATES[rate_index] + ((header >> 9) & 1)


def _crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def mark(data, samples):
    """The stream with an information frame in front, or the stream unchanged when it is not one we can mark."""
    frames = 0
    pos = 0
    first = None
    while pos + 4 <= len(data):
        header = int.from_bytes(data[pos:pos + 4], "big")
        size = _frame_size(header)
        if size is None:
            break
        if first is None:
            first = header
        elif (header ^ first) & 0xFFFFF000:  # a change of bitrate or rate: not a constant-rate stream
            return data
        frames += 1
        pos += size
    if first is None or pos != len(data):
        return data
    padding = frames * SAMPLES_PER_FRAME - ENCODER_DELAY - samples
    if not 0 <= padding < 4096:
        return data
    header = first & ~(1 << 9)
    frame = bytearray(_frame_size(header))
    frame[0:4] = header.to_bytes(4, "big")
    mono = (header >> 6) & 3 == 3
    o = 4 + (17 if mono else 32)
    total = len(frame) + len(data)
    frame[o:o + 4] = b"Info"
    frame[o + 4:o + 8] = (0x0F).to_bytes(4, "big")  # frames, bytes, seek table and quality are present
    frame[o + 8:o + 12] = frames.to_bytes(4, "big")
    frame[o + 12:o + 16] = total.to_bytes(4, "big")
    frame[o + 16:o + 116] = bytes(i * 256 // 100 for i in range(100))
    lame = o + 120
    frame[lame:lame + 9] = b"LAME3.100"
    frame[lame + 9] = 1  # constant bitrate
    frame[lame + 20] = min(255, BITRATES[(header >> 12) & 0xF])
    frame[lame + 21:lame + 24] = (ENCODER_DELAY << 12 | padding).to_bytes(3, "big")
    frame[lame + 28:lame + 32] = total.to_bytes(4, "big")
    frame[lame + 34:lame + 36] = _crc16(bytes(frame[:lame + 34])).to_bytes(2, "big")
    return bytes(frame) + data
