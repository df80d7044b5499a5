"""zorv-farm's exit codes, the launcher's, messages, and the names of the
folders a job writes into."""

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

# The program users run, beside this package (bin/zorv-farm, bin/zorvfarm/):
# the job scripts start it on the nodes, and it finds the launcher, the
# engine library and the joiner in its own folder.
FARM_SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "zorv-farm")


# Launcher exit codes (the launcher's farm contract).
EXIT_OK = 0


EXIT_FAILURE = 1


EXIT_USAGE = 2


EXIT_SCRIPT = 3


EXIT_SAVE = 4


EXIT_INPUT = 5


EXIT_MEMORY = 6


EXIT_NO_FRAME = 7


# A run ended by a signal (128 + signal, or killed outright) is a fault of
# the machine, not of the frame: such a task is requeued.
INTERRUPT_CODES = {129, 130, 143, 137}


# zorv-farm's own exit codes.
FARM_OK = 0


FARM_FAILED = 1          # a task failed for its own reason, or submission failed


FARM_USAGE = 2


FARM_INPUT = 5           # a scene input is missing (checked before submission)


FARM_RUNNING = 75        # status: the job has not finished


FARM_INTERRUPTED = 130


MAX_FRAMES = 1000000     # frames a plan may hold


MAX_TILES = 64 * 64


MAX_MESSAGES = 8         # last messages kept per failed frame


CODE_NAMES = {
    EXIT_FAILURE: "failure",
    EXIT_USAGE: "usage error",
    EXIT_SCRIPT: "script error",
    EXIT_SAVE: "failed save",
    EXIT_INPUT: "missing input",
    EXIT_MEMORY: "memory refusal",
    EXIT_NO_FRAME: "frame not rendered by the script",
}


# Signals that say the program itself went wrong (a crash): its frame
# fails and is not retried, as a frame's own failure.
CRASH_SIGNALS = {signal.SIGSEGV, signal.SIGBUS, signal.SIGILL, signal.SIGFPE, signal.SIGABRT, signal.SIGSYS,
                 signal.SIGTRAP}


def code_name(code):
    """What a launcher's exit code says: the farm contract's name, or for
    128 + N (ended by signal N, as a shell reports it) the signal's."""
    if code in CODE_NAMES:
        return CODE_NAMES[code]
    if 128 < code < 128 + 65:
        try:
            name = signal.Signals(code - 128).name
        except ValueError:
            name = "signal %d" % (code - 128)
        if code - 128 in CRASH_SIGNALS:
            return "crashed (%s), not retried" % name
        return "ended by %s" % name
    return "failure"


# The value a bare --allow-net stands for on zorv-farm's command line (no
# argument can hold a NUL, so no host list is it).
EVERY_HOST = "\0"


class FarmError(Exception):
    def __init__(self, message, code=FARM_FAILED):
        super().__init__(message)
        self.code = code


def say(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def warn(text):
    sys.stderr.write(text + "\n")
    sys.stderr.flush()


def is_under(path, folder):
    """Whether `path` lies in `folder` (or is it), links followed as the
    launcher follows them."""
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return path == folder or path.startswith(folder.rstrip("/") + "/")


def output_folder(output, cwd=None):
    """The folder above any '#' of an output pattern: the job's output folder.
    `cwd`: the task's working folder, whose own '#' is no frame number
    (pattern_head)."""
    head = pattern_head(output, cwd)
    return os.path.dirname(head + output[len(head):].split("#")[0] + "x")


def pattern_head(path, cwd):
    """The start of an output name that is no pattern: the task's working
    folder (with its '/') when the name lies below it, since the launcher
    gets the name relative to it (below_cwd) and never sees a '#' there;
    else "" (the user's own absolute pattern)."""
    if not cwd or below_cwd(path, cwd) == path:
        return ""
    return cwd.rstrip("/") + "/"


def pattern_part(path, cwd):
    """The part of an output name that is a pattern (after pattern_head)."""
    return path[len(pattern_head(path, cwd)):]


def output_token_path(record):
    """The token written into the output folder at submission, which every
    task reads on its node (the storage rule)."""
    return os.path.join(record["outdir"], ".zorv-farm-token-" + record["token"])


def remove_output_token(record):
    """The output folder's token, once no task of the job can run any more."""
    try:
        os.unlink(output_token_path(record))
    except (OSError, KeyError):
        pass


def below_cwd(path, cwd):
    """A name as the launcher gets it: relative to the task's working folder
    (the current folder at submission) when it lies below it, so that no
    folder name above it is part of it (a '#' there, which the launcher
    reads as a frame number or a cut, or a '"', which it refuses in an
    argument); "./" first, so that a name that begins with '-' is no option."""
    rel = os.path.relpath(path, cwd)
    if rel == ".." or rel.startswith("../"):
        return path
    return "./" + rel
