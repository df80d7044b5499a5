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
    is in it. slurmd takes a name with a backslash literally, '%a' too:
    such a name is refused at submission (refuse_unsafe_names)."""
    path = os.path.join(record["job"], "logs", pass_name)
    rel = os.path.relpath(path, record["cwd"])
    return path if rel == ".." or rel.startswith("../") else rel


CONTROL_NAMES = {"\n": "a newline (\\n)", "\r": "a carriage return (\\r)", "\t": "a tab (\\t)"}


def unsafe_name(names):
    """The first (what, name, character) of names that cannot be written into
    a job script or a status line safely (a control character: a newline
    would start a line of its own), or None."""
    for what, name in names:
        for ch in name or "":
            if ord(ch) < 0x20 or ord(ch) == 0x7f:
                return what, name, CONTROL_NAMES.get(ch, "the control character 0x%02x" % ord(ch))
    return None


def job_script(record, pass_name, indices, deps, args, started=()):
    """The sbatch script of one array of a pass: one task a chunk (or a
    worker), the array's task ids the tasks' numbers in the plan. Every
    name in it is quoted for Slurm's #SBATCH parser or for the shell."""
    job = record["job"]
    lines = ["#!/bin/bash",
             "#SBATCH --job-name=zorv-%s" % pass_name,
             "#SBATCH --array=%s" % frames_text(indices).replace("x", ":"),
             "#SBATCH --requeue",
             "#SBATCH --cpus-per-task=%d" % args.cpus_per_task,
             "#SBATCH --chdir=%s" % sbatch_value(record["cwd"]),
             "#SBATCH --output=%s" % sbatch_value(slurm_log_base(record, pass_name), pattern=True)
             + "-%a.slurm.log"]
    if args.partition:
        lines.append("#SBATCH --partition=%s" % sbatch_value(args.partition))
    if args.mem:
        lines.append("#SBATCH --mem=%s" % sbatch_value(args.mem))
    if getattr(args, "exclusive", False):
        lines.append("#SBATCH --exclusive")
    if deps or started:
        lines.append("#SBATCH --dependency=%s" % ",".join(
            ([("afterok:" + ":".join(deps))] if deps else []) + ([("after:" + ":".join(started))] if started else [])))
    if deps:
        lines.append("#SBATCH --kill-on-invalid-dep=yes")
    if record["passes"][pass_name][indices[0] - 1].get("pull"):
        lines += ["# Task $SLURM_ARRAY_TASK_ID is a worker: it takes the next frame of the plan in",
                  "# %s that no task has taken (claims/), renders it, and so on;"
                  % shlex.quote(os.path.join(job, "job.json")),
                  "# the commands it runs are in the task's log."]
    else:
        lines += ["# Task $SLURM_ARRAY_TASK_ID renders chunk $SLURM_ARRAY_TASK_ID of the plan in",
                  "# %s; the command it runs is in the task's log." % shlex.quote(os.path.join(job, "job.json"))]
    lines += ["exec %s %s run-task %s %s" % (shlex.quote(node_python()), shlex.quote(FARM_SCRIPT),
                                             shlex.quote(job), pass_name), ""]
    return "\n".join(lines)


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
