"""What zorv-farm reads of a scene before it plans: the inputs, the picture
size, the output name and the use of per-frame GI, from the scripts' text."""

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
from .frames import *  # noqa: F401,F403


STRING = re.compile(r'"([^"\n]*)"|\'([^\'\n]*)\'')


INPUT_EXTENSIONS = {
    "zs", "png", "jpg", "jpeg", "gif", "bmp", "tga", "pcx", "tif", "tiff", "exr", "hdr", "pic",
    "iff", "sgi", "rgb", "psd", "ppm", "pgm", "pnm", "pict", "obj", "mtl", "lwo", "lws", "3ds",
    "ies", "fgi", "gic", "zgi",
}


# Statements whose file names are written, not read.
WRITES = re.compile(r"\b(outputTo|save\w*|logFile|fileAppend|appendString)\b", re.IGNORECASE)


# A statement that reads its first name and writes its second.
COPY = re.compile(r"\bfs\s+copy\b", re.IGNORECASE)


CAMERA = re.compile(r"\bcamera\s+\w+\s*,\s*\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)")


OUTPUT_TO = re.compile(r"\bsett\s+outputTo\s*,\s*(\"[^\"\n]*\"|'[^'\n]*')", re.IGNORECASE)


PER_FRAME_GI = re.compile(r"\b(fg\s+timeGradients|pm\s+timePrecached)\s*,[^;{]*\{([^}]*)\}", re.IGNORECASE)


# The settings that decide whether a frame's GI depends on the frames before it.
PRERENDER = re.compile(r"\b(?:fg|finalGather)\s+prerender\s*,([^;\n]*)", re.IGNORECASE)


GRADIENTS_FLAGS = re.compile(r"\b(?:fg|finalGather)\s+gradientsFlags\s*,([^;\n]*)", re.IGNORECASE)


RENDER_INFO = re.compile(r"\bsett\s+renderInfo\s*,\s*(\"[^\"\n]*\"|'[^'\n]*')", re.IGNORECASE)
ADD_PATH = re.compile(r"\b(?:addPath\w*|pathAdd)\s*,?\s*(\"[^\"\n]*\"|'[^'\n]*')", re.IGNORECASE)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return "\n".join(re.sub(r"//.*$", "", line) for line in text.split("\n"))


class SceneInfo:
    def __init__(self):
        self.inputs = []        # (statement line, name, resolved path or None)
        self.size = None        # (width, height) of the first camera
        self.output = None      # the script's own output name
        self.per_frame_gi = False
        self.gi_window = 0      # frames back the per-frame GI window reads
        # A frame's GI file depends on every frame before it (the GI pass
        # then computes the frames in order in one process), unless the scan
        # shows otherwise: see frames_gi_apart().
        self.gi_chain = True
        self.files = []         # every script file read
        # The information bar's text: None for the engine's own bar (with
        # the render time), "" where the scene leaves the bar out.
        self.render_info = None


def literal_numbers(args):
    """The comma-separated values of a statement as numbers, or None where
    one is not a literal number."""
    try:
        return [float(v) for v in args.split(",")]
    except ValueError:
        return None


def frames_gi_apart(texts):
    """True when each frame's GI file can be computed on its own, apart from
    the frames before it, and still be what the whole render computes: the
    window weighs only the earlier frames' own records (no second weight, no
    photon window), the prerender adds them in one pass (a second pass
    places records by the blended values), and the frame itself adds none
    (gradientsFlags without 2). Every such statement must be there, written
    as literal numbers; anything else counts as a chain."""
    windows, prerenders, flags = [], [], []
    for text in texts:
        for m in PER_FRAME_GI.finditer(text):
            if m.group(1).lower().startswith("pm"):
                return False
            windows.append(m.group(2))
        prerenders += [m.group(1) for m in PRERENDER.finditer(text)]
        flags += [m.group(1) for m in GRADIENTS_FLAGS.finditer(text)]
    if not windows or not prerenders or not flags:
        return False
    for window in windows:
        for slot in re.findall(r"\(([^)]*)\)", window):
            weights = literal_numbers(slot)
            if weights is None or len(weights) < 2 or weights[1] != 0:
                return False
    for args in prerenders:
        values = literal_numbers(args)
        if values is None or len(values) < 2 or values[1] != 1:
            return False
    for args in flags:
        values = literal_numbers(args)
        if values is None or len(values) != 1 or values[0] != int(values[0]) or int(values[0]) & 2:
            return False
    return True


def scan_scene(scene, cwd, readable=None):
    """The inputs, picture size, output name and GI use of a scene and its includes.
    Only names written literally in the scripts can be seen; docs/farm.md says so.
    A relative name is looked for where the launcher looks: the folder of
    the script that names it, the current folder, the search path (fs
    pathAdd); a candidate outside the `readable` folders is passed over
    (the first that exists is kept when none may be read, to name it)."""
    info = SceneInfo()
    texts = []
    todo, seen = [scene], set()
    while todo:
        path = todo.pop(0)
        if path in seen or len(seen) > 1000:
            continue
        seen.add(path)
        info.files.append(path)
        try:
            with open(path, "r", encoding="latin-1") as f:
                text = strip_comments(f.read())
        except OSError as e:
            raise FarmError("cannot read scene '%s': %s" % (path, e.strerror), FARM_INPUT)
        # Where a relative name is looked for: the start of each candidate's
        # name. The launcher puts a search path entry and the name side by
        # side, with no '/' between ("tex" and "a.ppm" are "texa.ppm").
        folders = [os.path.dirname(path) + "/", cwd.rstrip("/") + "/"]
        for m in ADD_PATH.finditer(text):
            folders.append(os.path.join(os.path.dirname(path), m.group(1)[1:-1]))
        if info.size is None:
            m = CAMERA.search(text)
            if m:
                info.size = (abs(int(m.group(1))), abs(int(m.group(2))))
        if info.output is None:
            m = OUTPUT_TO.search(text)
            if m:
                info.output = m.group(1)[1:-1]
        for m in RENDER_INFO.finditer(text):
            info.render_info = m.group(1)[1:-1]
        for m in PER_FRAME_GI.finditer(text):
            info.per_frame_gi = True
            info.gi_window = max(info.gi_window, m.group(2).count("("))
        texts.append(text)
        for line in text.split("\n"):
            if WRITES.search(line):
                continue
            for k, m in enumerate(STRING.finditer(line)):
                if k and COPY.search(line):
                    break
                name = m.group(1) if m.group(1) is not None else m.group(2)
                ext = os.path.splitext(name)[1][1:].lower()
                if not name or ext not in INPUT_EXTENSIONS:
                    continue
                found, first = None, None
                for folder in ([""] if os.path.isabs(name) else folders):
                    candidate = os.path.normpath(folder + name)
                    if os.path.isfile(candidate):
                        first = first or candidate
                        if readable is None or any(is_under(candidate, d) for d in readable):
                            found = candidate
                            break
                found = found or first
                info.inputs.append((line.strip(), name, found))
                # A script is read only where the scene may read: the scan
                # opens nothing the render could not.
                if found and ext == "zs" and (readable is None or any(is_under(found, d) for d in readable)):
                    todo.append(found)
    info.gi_chain = not frames_gi_apart(texts)
    return info
