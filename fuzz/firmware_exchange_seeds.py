#!/usr/bin/env python3
"""Writes the seed inputs of the firmware_exchange fuzz target into fuzz/corpus/firmware_exchange/.

Each seed is a scenario (a run, its module and line, and what the line does at each step),
encoded the way the target's TakeScenario reads it with FuzzedDataProvider: numbers are taken
from the end of the input, most significant byte first, in as few bytes as their range needs.
Keep the encoders below in step with the target when its input changes.

    python3 fuzz/firmware_exchange_seeds.py
"""

import pathlib

LINE_BYTES = [0x02, 0x45, 0x0A, 0x0D, 0x0C, ord("O"), ord("K"), 0x06]
TEXT_BYTES = b"OK 0123456789.VRSION\x06"
DOWNLOAD, UPLOAD, VERSION = 0, 1, 2
CRLF = b"\r\n"


class Input:
    def __init__(self):
        self.taken = []  # bytes in the order the target takes them

    def range(self, low, high, value):
        assert low <= value <= high, (low, high, value)
        span, offset = high - low, value - low
        count = 0
        while count < 8 and span >> (8 * count):
            count += 1
        self.taken += [(offset >> (8 * i)) & 0xFF for i in reversed(range(count))]

    def u8(self, value):
        self.range(0, 0xFF, value)

    def boolean(self, value):
        self.u8(1 if value else 0)

    def line_bytes(self, data):
        for b in data:
            if b in LINE_BYTES:
                self.u8(LINE_BYTES.index(b))
            else:
                self.u8(0xC0)
                self.u8(b)

    def some_line_bytes(self, most, data):
        self.range(0, most, len(data))
        self.line_bytes(data)

    def bytes(self):
        return bytes(reversed(self.taken))


# Noise and the bytes between copies: ("run", byte, count), ("line", bytes) or ("frame", count).
def noise(i, piece):
    kind = piece[0]
    i.range(0, 2, ["run", "line", "frame"].index(kind))
    if kind == "run":
        i.u8(piece[1])
        i.u8(piece[2])
    elif kind == "line":
        i.some_line_bytes(32, piece[1])
    else:
        i.range(1, 255, piece[1])


# ("line", bytes, crlf), ("text", bytes, cr), ("image", cut or None, head, fill),
# ("error", bytes, end), ("frame", bytes, frame bytes), ("keep", bytes, every ms, times).
def arrival(i, delay, what, image_length):
    i.range(0, 3000, delay)
    kind = what[0]
    i.range(0, 5, ["line", "text", "image", "error", "frame", "keep"].index(kind))
    if kind == "line":
        i.some_line_bytes(96, what[1])
        i.boolean(what[2])
    elif kind == "text":
        i.range(0, 24, len(what[1]))
        for c in what[1]:
            i.u8(TEXT_BYTES.index(c))
        i.boolean(what[2])
    elif kind == "image":
        cut, head, fill = what[1], what[2], what[3]
        i.boolean(cut is None)
        length = image_length if cut is None else cut
        if cut is not None:
            i.range(0, image_length, cut)
        i.some_line_bytes(min(length, 96), head)
        i.u8(fill)
    elif kind == "error":
        i.some_line_bytes(48, what[1])
        i.boolean(what[2])
    elif kind == "frame":
        i.some_line_bytes(8, what[1])
        i.range(1, 255, what[2])
    else:
        i.some_line_bytes(12, what[1])
        i.range(1, 1500, what[2])
        i.range(1, 800, what[3])


# A step: {"noise": [...], "copies": [gap or None, ...], "arrivals": [(delay, what), ...]}.
def script(i, echoes, step, image_length):
    if echoes:
        i.range(0, 3, len(step.get("noise", [])))
        for piece in step.get("noise", []):
            noise(i, piece)
        copies = step.get("copies", [])
        i.range(0, 7, len(copies) + 4 if copies else 0)
        for gap in copies:
            i.boolean(gap is None)
            if gap is not None:
                noise(i, gap)
    arrivals = step.get("arrivals", [])
    i.range(0, 4, len(arrivals))
    for delay, what in arrivals:
        arrival(i, delay, what, image_length)


def scenario(run, steps, echoes=False, module=0, words=16, data=b"", long_run=None):
    i = Input()
    i.range(0, 2, run)
    i.range(0, 3, module)
    i.boolean(echoes)
    small = words <= 32
    i.boolean(small)
    i.range(1, 32 if small else 0x1000, words)
    length = 20 if run == VERSION else 2 * words
    if run == DOWNLOAD:
        i.line_bytes((data + bytes(64))[: min(length, 64)])
    for step_index in range(3):
        script(i, echoes, steps[step_index] if step_index < len(steps) else {}, length)
    if long_run is None:
        i.range(0, 0xFFFF, 0)
    else:  # (step, noise or not, byte, bytes past 0x70000 - 8, frame bytes, delay)
        step, is_noise, byte, past, frame_bytes, delay = long_run
        i.range(0, 0xFFFF, 0x10000 - 6 + (0 if is_noise else 3) + step)
        i.u8(byte)
        i.range(0, 16, past)
        i.range(0, 15, frame_bytes)
        if not is_noise:
            i.range(0, 3000, delay)
    return i.bytes()


def ack(letter):
    return {"arrivals": [(5, ("line", b"\x02" + letter + b"OK", True))]}


DOWNLOAD_ACKS = [ack(b"A"), ack(b"B"), ack(b"C")]
UPLOAD_STEPS = [ack(b"A"), {"arrivals": [(5, ("image", None, b"\x01\x02\x03", 0x5A))]}, ack(b"C")]
VERSION_STEPS = [ack(b"A"), {"arrivals": [(5, ("text", b"VRSION 03.00", True))]}, ack(b"C")]
ERROR = ("error", b"NOT READY\x0c\r", True)


def with_each(steps, **extra):
    return [dict(step, **extra) for step in steps]


SEEDS = {
    "download_acknowledged": scenario(DOWNLOAD, DOWNLOAD_ACKS, data=b"\x02\x45\x0a"),
    "download_echo_acknowledged": scenario(DOWNLOAD, DOWNLOAD_ACKS, echoes=True),
    "upload_acknowledged": scenario(UPLOAD, UPLOAD_STEPS),
    "upload_echo_acknowledged": scenario(UPLOAD, UPLOAD_STEPS, echoes=True),
    "version_check": scenario(VERSION, VERSION_STEPS),
    "version_check_echo": scenario(VERSION, VERSION_STEPS, echoes=True),
    # The line hands each frame back again: back to back, with noise between, three times.
    "download_frames_handed_back_twice": scenario(DOWNLOAD, with_each(DOWNLOAD_ACKS, copies=[None]), echoes=True),
    "upload_frames_handed_back_with_noise_between": scenario(
        UPLOAD, with_each(UPLOAD_STEPS, copies=[("line", b"\xff\xff\x00")]), echoes=True),
    "version_read_handed_back_three_times": scenario(
        VERSION, with_each(VERSION_STEPS, noise=[("frame", 5)], copies=[None, ("frame", 3)]), echoes=True),
    "download_data_frame_handed_back_unanswered": scenario(
        DOWNLOAD, [ack(b"A"), {"copies": [("run", 0xFF, 2)]}, ack(b"C")], echoes=True),
    # The frame sent back by a line that does not echo, and an image holding the read request.
    "download_frame_sent_back": scenario(DOWNLOAD, [ack(b"A"), {"arrivals": [(5, ("frame", b"", 255))]}]),
    "upload_image_holding_the_read_request": scenario(
        UPLOAD, [ack(b"A"), {"arrivals": [(5, ("image", None, b"\x00" * 17 + b"\x02B42Ed\r\n", 0x11))]}, ack(b"C")],
        words=32),
    # Errors: in an image, late and in two parts, between copies of the frame.
    "upload_image_holds_error_frames": scenario(
        UPLOAD, [ack(b"A"), {"arrivals": [(5, ("image", None, b"\x02E\x0c\r\n\x02EX", 0x02))]}, ack(b"C")]),
    "download_late_error_split": scenario(
        DOWNLOAD, [{"arrivals": [(5, ("line", b"\x02AOK", True)), (1500, ("line", b"\x02", False))]},
                   {"arrivals": [(5, ERROR)]}]),
    "upload_error_between_copies": scenario(
        UPLOAD, with_each(UPLOAD_STEPS, copies=[("line", b"\x02ENOT READY\x0c\r\n")]), echoes=True),
    # Time: a look and a reply that go on to their read time; an image that stops and goes on
    # within a second, then again after more than a second.
    "download_look_until_read_time": scenario(
        DOWNLOAD, [ack(b"A"), {"arrivals": [(5, ("line", b"\x02BOK", True)), (1500, ("keep", b"\x02", 500, 700))]}]),
    "upload_reply_until_read_time": scenario(
        UPLOAD, [ack(b"A"), {"arrivals": [(5, ("keep", b"\x5a", 900, 400))]}]),
    "upload_long_image_in_parts": scenario(
        UPLOAD, [ack(b"A"), {"arrivals": [(10, ("image", 1000, b"\x01", 0x33)), (200, ("line", b"\x44" * 40, False)),
                                           (1500, ("line", b"\x55" * 40, True))]}, ack(b"C")], words=0x400),
    # Noise ahead of the echo up to the read's byte bound, and the converter's bytes at it.
    "download_echo_behind_long_noise": scenario(DOWNLOAD, DOWNLOAD_ACKS, echoes=True,
                                                long_run=(1, True, 0xFF, 7, 0, 0)),
    "version_reply_at_the_byte_bound": scenario(VERSION, VERSION_STEPS, long_run=(1, False, 0x41, 8, 3, 5)),
}


def main():
    folder = pathlib.Path(__file__).resolve().parent / "corpus" / "firmware_exchange"
    for old in folder.glob("*"):
        old.unlink()
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in SEEDS.items():
        (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
