"""Reads the length of a standard MIDI file, in seconds, to cut a rendered tune to its exact loop."""
import struct


def _varlen(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = value << 7 | byte & 0x7F
        if not byte & 0x80:
            return value, pos


def _track_events(data, pos, end):
    """Yields (absolute tick, tempo in microseconds per beat or None) for every event of one track."""
    tick = 0
    status = 0
    while pos < end:
        delta, pos = _varlen(data, pos)
        tick += delta
        if data[pos] & 0x80:
            status = data[pos]
            pos += 1
        if status == 0xFF:
            kind = data[pos]
            length, pos = _varlen(data, pos + 1)
            tempo = int.from_bytes(data[pos:pos + 3], "big") if kind == 0x51 else None
            pos += length
            if kind == 0x2F:
                return  # the end of a track may trail its last note; the tune ends with its last event before
            yield tick, tempo
        elif status in (0xF0, 0xF7):
            length, pos = _varlen(data, pos)
            pos += length
            yield tick, None
        else:
            pos += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
            yield tick, None


def duration(data):
    """Seconds from the start to the last event (a note's end, as a rule) of any track."""
    if data[:4] != b"MThd":
        raise ValueError("not a MIDI file")
    _, tracks, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        raise ValueError("time-code MIDI files are not supported")
    pos = 8 + struct.unpack(">I", data[4:8])[0]
    tempos = [(0, 500000)]
    last = 0
    for _ in range(tracks):
        if data[pos:pos + 4] != b"MTrk":
            raise ValueError("missing track")
        length = struct.unpack(">I", data[pos + 4:pos + 8])[0]
        for tick, tempo in _track_events(data, pos + 8, pos + 8 + length):
            last = max(last, tick)
            if tempo is not None:
                tempos.append((tick, tempo))
        pos += 8 + length
    tempos.sort(key=lambda item: item[0])
    seconds = 0.0
    for (tick, tempo), following in zip(tempos, tempos[1:] + [(last, 0)]):
        span = max(0, min(following[0], last) - tick)
        seconds += span * tempo / 1e6 / division
    return seconds
