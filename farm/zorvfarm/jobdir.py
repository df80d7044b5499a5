"""The job folder: its record (job.json) and one state file per frame or tile."""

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
from .scene import *  # noqa: F401,F403


def write_atomic(path, text):
    folder = os.path.dirname(path)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=folder)
    try:
        with os.fdopen(fd, "w") as f:
            f.write(text)
        os.replace(tmp, path)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise


def read_text(path, default=None):
    try:
        with open(path, "r", encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return default


def find_job(job):
    """The job folder: JOB itself, or the folder under ./farm-jobs whose
    Slurm jobs include the Slurm job id JOB."""
    if os.path.isdir(job) or not re.fullmatch(r"\d+(_\d+)?", job):
        return os.path.abspath(job)
    wanted = job.split("_")[0]
    base = os.path.abspath("farm-jobs")
    for name in sorted(os.listdir(base)) if os.path.isdir(base) else []:
        text = read_text(os.path.join(base, name, "job.json"), "")
        try:
            ids = json.loads(text).get("slurm", {}).values() if text else []
        except ValueError:
            continue
        if wanted in ids:
            return os.path.join(base, name)
    raise FarmError("no job folder for Slurm job %s under %s (give the job folder)" % (job, base), FARM_USAGE)


def load_job(job):
    path = os.path.join(job, "job.json")
    text = read_text(path)
    if text is None:
        raise FarmError("'%s' is not a zorv-farm job folder (no job.json)" % job, FARM_USAGE)
    try:
        return json.loads(text)
    except ValueError:
        raise FarmError("job record '%s' is damaged" % path)


def save_job(job, record):
    write_atomic(os.path.join(job, "job.json"), json.dumps(record, indent=1, sort_keys=True) + "\n")


def unit_state_path(job, unit):
    return os.path.join(job, "state", unit)


def set_state(job, unit, state, detail=""):
    write_atomic(unit_state_path(job, unit), state + ("\n" + detail if detail else "") + "\n")


def get_state(job, unit):
    text = read_text(unit_state_path(job, unit), "")
    lines = text.rstrip("\n").split("\n") if text else []
    return (lines[0] if lines else "pending"), lines[1:]


def everything_done(job, record):
    """Every frame (every tile and the join) of the job is done."""
    units = ["frames-%d" % f for f in record["frames"]] if record["frames"] else record["units"]
    return all(get_state(job, u)[0] == "done" for u in units)
