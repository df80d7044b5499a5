"""Frame lists, output name patterns and the tiles of a still."""

import argparse
import hashlib
import json
import os
import re
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from .common import *  # noqa: F401,F403


def parse_frames(text):
    """Frames of a list "1-100x2,7,9-12" in the order given, each once."""
    frames, seen = [], set()
    if not text or not text.strip():
        raise FarmError("empty frame list", FARM_USAGE)
    for part in text.split(","):
        part = part.strip()
        m = re.fullmatch(r"(\d+)(?:-(\d+)(?:x(\d+))?)?", part)
        if not m:
            raise FarmError("bad frame list item '%s' (use N, A-B or A-BxS)" % part, FARM_USAGE)
        a = int(m.group(1))
        b = int(m.group(2)) if m.group(2) is not None else a
        s = int(m.group(3)) if m.group(3) is not None else 1
        if b < a:
            raise FarmError("bad frame range '%s' (end before start)" % part, FARM_USAGE)
        if s < 1:
            raise FarmError("bad frame step in '%s' (at least 1)" % part, FARM_USAGE)
        if (b - a) // s + 1 + len(frames) > MAX_FRAMES:
            raise FarmError("too many frames (at most %d)" % MAX_FRAMES, FARM_USAGE)
        for f in range(a, b + 1, s):
            if f not in seen:
                seen.add(f)
                frames.append(f)
    return frames


def frames_text(frames):
    """A compact list of frames: runs of one step become A-BxS."""
    out, i = [], 0
    while i < len(frames):
        j = i
        if i + 1 < len(frames) and frames[i + 1] > frames[i]:
            step = frames[i + 1] - frames[i]
            while j + 1 < len(frames) and frames[j + 1] - frames[j] == step:
                j += 1
        if j - i >= 2:
            step = frames[i + 1] - frames[i]
            out.append("%d-%d" % (frames[i], frames[j]) + ("x%d" % step if step != 1 else ""))
            i = j + 1
        else:
            out.append(str(frames[i]))
            i += 1
    return ",".join(out)


def expand_pattern(pattern, frame, cwd=None):
    """The output name of a frame: each run of '#' becomes the zero-padded
    frame, except in the task's working folder `cwd` (pattern_head)."""
    head = pattern_head(pattern, cwd)
    return head + re.sub(r"#+", lambda m: "%0*d" % (len(m.group(0)), frame), pattern[len(head):])


def frame_output(record, frame):
    """A frame's output file of a job."""
    return expand_pattern(record["output"], frame, record["cwd"])


def gi_file(output):
    """A frame's per-frame GI file: its output name with the extension ".fgi"."""
    base, ext = os.path.splitext(output)
    if "/" in ext:
        base = output
    return base + ".fgi"


# What zorv-farm-join writes (a tiled still's picture and its tiles).
JOINED = (".png", ".exr")


def parse_tiles(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text or "")
    if not m or int(m.group(1)) < 1 or int(m.group(2)) < 1:
        raise FarmError("bad --tiles '%s' (use COLUMNSxROWS, e.g. 4x4)" % text, FARM_USAGE)
    c, r = int(m.group(1)), int(m.group(2))
    if c * r > MAX_TILES:
        raise FarmError("too many tiles (at most %d)" % MAX_TILES, FARM_USAGE)
    return c, r


def tile_regions(width, height, columns, rows):
    """Regions (x0, y0, x1, y1), ends exclusive, row by row, covering the picture once."""
    if columns > width or rows > height:
        raise FarmError("more tiles than pixels (%dx%d tiles of a %dx%d picture)"
                        % (columns, rows, width, height), FARM_USAGE)
    xs = [width * i // columns for i in range(columns + 1)]
    ys = [height * j // rows for j in range(rows + 1)]
    return [(xs[i], ys[j], xs[i + 1], ys[j + 1]) for j in range(rows) for i in range(columns)]


def chunks_of(items, size):
    return [items[i:i + size] for i in range(0, len(items), size)]
