"""Reading the Slurm queue and its configuration."""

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
from .jobdir import *  # noqa: F401,F403
from .sbatch import *  # noqa: F401,F403


def check_partition(name):
    """Refuses a partition the cluster does not have, naming those it has."""
    r = subprocess.run(["scontrol", "show", "partition", name], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if r.returncode == 0 and ("PartitionName=%s" % name).encode() in r.stdout:
        return
    text = r.stdout.decode(errors="replace").strip().split("\n")[-1]
    if "not found" in text:
        known = subprocess.run(["sinfo", "-h", "-o", "%R"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        names = sorted(set(known.stdout.decode(errors="replace").split()))
        raise FarmError("no Slurm partition '%s' (the cluster has: %s); nothing submitted"
                        % (name, ", ".join(names) or "none"), FARM_USAGE)
    raise FarmError("cannot check Slurm partition '%s': %s; nothing submitted" % (name, text or "scontrol failed"))


# Slurm job states after which nothing more runs.
ENDED = {"COMPLETED", "FAILED", "CANCELLED", "TIMEOUT", "NODE_FAIL", "OUT_OF_MEMORY", "BOOT_FAIL", "DEADLINE",
         "PREEMPTED", "SPECIAL_EXIT", "REVOKED"}


SQUEUE_ERRORS = []  # failed queue reads in a row


def slurm_states(record, ids=None):
    """Task id -> (state, reason) of the job's tasks in the queue (or of the
    arrays `ids`, looked up among this user's jobs: a task asks about its
    own job's), or None when the queue cannot be read."""
    mine = [] if ids is None else ["--user=%d" % os.getuid()]
    ids = list(record.get("slurm", {}).values()) if ids is None else [i for i in ids if i]
    if not ids:
        return {}
    # Every job, each array task on its own line, with its array's job id
    # (%F): "squeue -j ARRAY" leaves out an array task while it is requeued.
    r = subprocess.run(["squeue", "-h", "-r", "-o", "%F %i %T %R"] + mine, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE)
    if r.returncode != 0:
        # Jobs the controller has forgotten have ended; any other failure
        # (a busy controller's time-out) says nothing about them.
        if b"Invalid job id" in r.stderr:
            return {}
        SQUEUE_ERRORS.append(r.stderr.decode(errors="replace").strip().split("\n")[-1])
        return None
    del SQUEUE_ERRORS[:]
    out = {}
    for line in r.stdout.decode(errors="replace").splitlines():
        parts = line.split(None, 3)
        if len(parts) >= 3 and parts[0] in ids and parts[2] not in ENDED:
            out[parts[1]] = (parts[2], parts[3] if len(parts) > 3 else "")
    return out


def slurm_config(key, default):
    """A number of the cluster's configuration (scontrol show config), or
    `default` when it cannot be read."""
    try:
        r = subprocess.run(["scontrol", "show", "config"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    except OSError:
        return default
    m = re.search(rb"^" + key.encode() + rb"\s*=\s*(\d+)", r.stdout, re.M)
    return int(m.group(1)) if r.returncode == 0 and m and int(m.group(1)) >= 1 else default


def max_array_size():
    """The cluster's MaxArraySize, or Slurm's default."""
    return slurm_config("MaxArraySize", DEFAULT_MAX_ARRAY_SIZE)


# Slurm's own default of MaxJobCount.
DEFAULT_MAX_JOB_COUNT = 10000


def jobs_known():
    """The jobs the controller holds now (each array task one, ended ones it
    still keeps too: all count against MaxJobCount), or 0 when the queue
    cannot be read."""
    r = subprocess.run(["squeue", "-h", "-r", "-t", "all", "-o", "%i"], stdout=subprocess.PIPE,
                       stderr=subprocess.DEVNULL)
    return len(r.stdout.split()) if r.returncode == 0 else 0


def check_job_count(record):
    """Refuses, before anything is submitted, a plan of more tasks than the
    cluster's MaxJobCount leaves room for (each array task is a job)."""
    tasks = sum(len(record["passes"][p]) for p in record["order"])
    limit = slurm_config("MaxJobCount", DEFAULT_MAX_JOB_COUNT)
    known = jobs_known()
    if tasks <= limit - known:
        return
    frames = len(record["frames"]) or tasks
    room = max(1, limit - known)
    raise FarmError("the plan is %d Slurm tasks, but the cluster's MaxJobCount is %d and it holds %d jobs now: "
                    "nothing submitted (give --chunk %d, or --workers N with N at most %d, or wait for the queue "
                    "to empty)" % (tasks, limit, known, -(-frames // room), room), FARM_USAGE)


def array_name(pass_name, n):
    """The name of a pass's n-th array (from 0): PASS, PASS.2, PASS.3, ..."""
    return pass_name if n == 0 else "%s.%d" % (pass_name, n + 1)


def pass_arrays(record, pass_name):
    """Slurm job id -> offset of every array of a pass (task id + offset =
    the task's number in the plan)."""
    offsets = record.get("slurm_offsets", {})
    return {sid: offsets.get(name, 0) for name, sid in record.get("slurm", {}).items()
            if name.split(".")[0] == pass_name}
