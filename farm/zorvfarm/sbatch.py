"""The Slurm job script writer: one sbatch script per array of a pass, every
name in it quoted for Slurm's #SBATCH parser or for the shell. Pure: it
reads no queue and runs nothing, so a test can check it alone."""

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


def node_python():
    """The Python of the nodes: Debian's, which every node has, rather than
    whichever one started zorv-farm here."""
    return "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def sbatch_value(text, pattern=False):
    """A value of an #SBATCH line. Slurm reads those lines itself, not the
    shell: no variable or command is expanded there, a '#' outside quotes
    ends the line and a space ends the value. So the value goes in double
    quotes, with '\\' and '"' escaped by a backslash; in a file name
    pattern (--output) each '%' is doubled, or Slurm takes it for one of its
    own (%j, %a, ...). A name with a newline cannot be written at all
    (refused before: unsafe_name)."""
    if pattern:
        text = text.replace("%", "%%")
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def slurm_log_base(record, pass_name):
    """The start of a task's Slurm log name (before "-%a.slurm.log"):
    relative to the job's working folder (--chdir) when the job folder lies
    under it, so that no folder above (whose name the farm did not choose)
    is in it."""
    path = os.path.join(record["job"], "logs", pass_name)
    rel = os.path.relpath(path, record["cwd"])
    return path if rel == ".." or rel.startswith("../") else rel


CONTROL_NAMES = {"\n": "a newline (\\n)", "\r": "a carriage return (\\r)", "\t": "a tab (\\t)"}


def unsafe_name(names):
    """The first (what, name, character) of names that cannot be written into
    a job script or a status line safely (a control character: a newline
    would start a line of its own; a byte that is not UTF-8, which no state
    file, log or message of the job can hold as text), or None."""
    for what, name in names:
        for ch in name or "":
            if ord(ch) < 0x20 or ord(ch) == 0x7f:
                return what, name, CONTROL_NAMES.get(ch, "the control character 0x%02x" % ord(ch))
            if 0xdc80 <= ord(ch) <= 0xdcff:
                return what, name, "the byte 0x%02x, which is not UTF-8" % (ord(ch) - 0xdc00)
    return None


# The queue's options zorv-farm passes on by name (sbatch's own names), in
# the order of the #SBATCH lines.
QUEUE_OPTIONS = ("partition", "account", "qos", "time", "mem", "exclude", "nodelist")

# sbatch options the farm writes itself: an --sbatch-arg may not set them.
OWN_OPTIONS = {"-a": "--array", "--array": "--array", "-o": "--output", "--output": "--output",
               "-e": "--error", "--error": "--error", "-D": "--chdir", "--chdir": "--chdir",
               "-d": "--dependency", "--dependency": "--dependency", "-J": "--job-name", "--job-name": "--job-name",
               "--requeue": "--requeue", "--no-requeue": "--requeue", "--parsable": "--parsable",
               "--wrap": "--wrap", "-c": "--cpus-per-task", "--cpus-per-task": "--cpus-per-task",
               "--kill-on-invalid-dep": "--kill-on-invalid-dep", "-H": "--hold", "--hold": "--hold"}


def sbatch_arg_problem(arg):
    """Why an --sbatch-arg cannot be passed on, or None: it must be one
    sbatch option (with its value after '='), not one the farm sets."""
    if not arg.startswith("-"):
        return "it is not an sbatch option (give it as --option=VALUE)"
    option = arg.split("=", 1)[0]
    if len(option) > 2 and not option.startswith("--"):
        option = option[:2]
    if option in OWN_OPTIONS:
        return "zorv-farm sets %s itself" % OWN_OPTIONS[option]
    if option.startswith("--") and len(option) > 2:
        # sbatch takes any unambiguous start of a long option for it
        # (--arr is --array, --no-req --no-requeue).
        own = sorted(o for o in OWN_OPTIONS if o.startswith(option))
        if own:
            return "sbatch reads it as %s, which zorv-farm sets itself" % " or ".join(own)
    return None


def job_script(record, pass_name, indices, deps, args, started=(), offset=0, name=None):
    """The sbatch script of one array of a pass: one task a chunk (or a
    worker), the array's task ids the tasks' numbers in the plan less
    `offset` (an array holds ids below the cluster's MaxArraySize only:
    split_array). `name`: the array's (PASS, PASS.2, ...), which names its
    Slurm logs. Every name in it is quoted for Slurm's #SBATCH parser or for
    the shell."""
    job = record["job"]
    name = name or pass_name
    lines = ["#!/bin/bash",
             "#SBATCH --job-name=zorv-%s" % pass_name,
             "#SBATCH --array=%s" % frames_text([i - offset for i in indices]).replace("x", ":"),
             "#SBATCH --requeue",
             "#SBATCH --cpus-per-task=%d" % args.cpus_per_task,
             "#SBATCH --chdir=%s" % sbatch_value(record["cwd"], pattern=True)]
    log = slurm_log_base(record, name)
    # slurmd reads a log name that holds a backslash (its working folder's
    # included) literally, '%a' too, and cannot open it: the shell opens
    # such a log itself.
    by_shell = "\\" in os.path.join(record["cwd"], log)
    lines.append("#SBATCH --output=%s" % ("/dev/null" if by_shell else sbatch_value(log, pattern=True) + "-%a.slurm.log"))
    for option in QUEUE_OPTIONS:
        value = getattr(args, option, None)
        if value:
            lines.append("#SBATCH --%s=%s" % (option, sbatch_value(value)))
    for arg in getattr(args, "sbatch_arg", None) or []:
        lines.append("#SBATCH %s" % sbatch_value(arg))
    if getattr(args, "exclusive", False):
        lines.append("#SBATCH --exclusive")
    if deps or started:
        lines.append("#SBATCH --dependency=%s" % ",".join(
            ([("afterok:" + ":".join(deps))] if deps else []) + ([("after:" + ":".join(started))] if started else [])))
    if deps:
        lines.append("#SBATCH --kill-on-invalid-dep=yes")
    task = "$SLURM_ARRAY_TASK_ID" if not offset else "$SLURM_ARRAY_TASK_ID + %d" % offset
    if record["passes"][pass_name][indices[0] - 1].get("pull"):
        lines += ["# Task $SLURM_ARRAY_TASK_ID is worker %s: it takes the next frame of the plan in" % task,
                  "# %s that no task has taken (claims/), renders it, and so on;"
                  % shlex.quote(os.path.join(job, "job.json")),
                  "# the commands it runs are in the task's log."]
    else:
        lines += ["# Task $SLURM_ARRAY_TASK_ID renders chunk %s of the plan in" % task,
                  "# %s; the command it runs is in the task's log." % shlex.quote(os.path.join(job, "job.json"))]
    if by_shell:
        lines.append('exec >>%s"-$SLURM_ARRAY_TASK_ID.slurm.log" 2>&1' % shlex.quote(log))
    lines += ["exec %s %s run-task %s %s%s" % (shlex.quote(node_python()), shlex.quote(FARM_SCRIPT),
                                               shlex.quote(job), pass_name,
                                               " --offset %d" % offset if offset else ""), ""]
    return "\n".join(lines)


# Slurm's own default of MaxArraySize: task ids 0 to 1000.
DEFAULT_MAX_ARRAY_SIZE = 1001


def split_array(indices, max_array_size):
    """A pass's tasks (plan numbers, ascending) as arrays whose task ids lie
    below max_array_size (Slurm's MaxArraySize: ids 0 to MaxArraySize - 1):
    [(indices, offset)], task id = plan number - offset. The first array
    keeps the plan numbers as ids (offset 0) where they fit."""
    top = max(1, max_array_size - 1)
    out, current, offset = [], [], 0
    for i in sorted(indices):
        if current and i - offset > top:
            out.append((current, offset))
            current = []
        if not current:
            offset = 0 if i <= top and not out else i - 1
        current.append(i)
    if current:
        out.append((current, offset))
    return out


def task_after(task):
    return [tuple(a) for a in task.get("after", [])]


def task_start_after(task):
    return [tuple(a) for a in task.get("start_after", [])]


def slurm_arrays(record, pass_name):
    """The arrays a pass is submitted as: its tasks grouped by the tasks they
    wait for, in plan order ([(indices, after)]); tasks that wait for nothing
    come first."""
    groups = {}
    for i, task in enumerate(record["passes"][pass_name], 1):
        groups.setdefault((tuple(task_after(task)), tuple(task_start_after(task))), []).append(i)
    return sorted(((v, list(k[0]), list(k[1])) for k, v in groups.items()),
                  key=lambda g: (bool(g[1]), g[0][0]))
