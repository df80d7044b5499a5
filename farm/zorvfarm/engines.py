"""The engines: submission to Slurm, and the local run on this machine's cores."""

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
from .slurm import *  # noqa: F401,F403
from .tasks import *  # noqa: F401,F403
from .planning import *  # noqa: F401,F403


def submit_slurm(record, args):
    job = record["job"]
    arrays = {}     # Slurm job id -> (pass, task indices, offset)
    submitted = []
    # Each array holds task ids below the cluster's MaxArraySize: a pass of
    # more tasks is several arrays, their ids offset (split_array).
    limit = max_array_size()
    record["slurm_offsets"] = {}
    for pass_name in record["order"]:
        parts = [(part, offset, after, start_after) for indices, after, start_after in slurm_arrays(record, pass_name)
                 for part, offset in split_array(indices, limit)]
        if len(parts) > len(slurm_arrays(record, pass_name)):
            say("The %s pass is %d Slurm arrays: the cluster's MaxArraySize is %d" % (pass_name, len(parts), limit))
        for n, (indices, offset, after, start_after) in enumerate(parts):
            # A whole array waited for is one dependency; single tasks of an
            # array are named as JOB_TASK. afterok: the tasks succeeded;
            # after: they started.
            deps, started = [], []
            for sid, (p, members, shift) in arrays.items():
                for waited, out in ((after, deps), (start_after, started)):
                    wanted = [i for i in members if (p, i) in waited]
                    if wanted and len(wanted) == len(members):
                        out.append(sid)
                    else:
                        out += ["%s_%d" % (sid, i - shift) for i in wanted]
            name = array_name(pass_name, n)
            script = os.path.join(job, "scripts", name + ".sbatch")
            write_atomic(script, job_script(record, pass_name, indices, deps, args, started, offset, name))
            r = subprocess.run(["sbatch", "--parsable", script], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if r.returncode != 0:
                for p in submitted:
                    subprocess.run(["scancel", p])
                why = "sbatch failed for the %s pass: %s" % (pass_name, r.stderr.decode(errors="replace").strip())
                # The job folder stays, saying why nothing runs.
                record["submit_error"] = why + (" (Slurm jobs %s cancelled)" % " ".join(submitted)
                                                if submitted else "")
                save_job(job, record)
                remove_output_token(record)
                remove_made_folders(record)
                raise FarmError(why)
            slurm_id = r.stdout.decode().strip().split(";")[0]
            submitted.append(slurm_id)
            arrays[slurm_id] = (pass_name, indices, offset)
            record["slurm"][name] = slurm_id
            if offset:
                record["slurm_offsets"][name] = offset
            save_job(job, record)
            say("Submitted %s pass: Slurm job %s (%d tasks%s%s)" % (
                pass_name, slurm_id, len(indices), ", after " + " ".join(deps) if deps else "",
                ", once %s started" % " ".join(started) if started else ""))


class LocalRun:
    """The plan on this machine: its tasks on a pool of workers, each task
    starting when the tasks it waits for have succeeded (a task whose wait
    failed is not run)."""

    def __init__(self, record, workers):
        self.record, self.job, self.workers = record, record["job"], workers
        self.lock = threading.Condition()
        self.procs = set()
        self.stopped = False

    def started(self, proc):
        with self.lock:
            self.procs.add(proc)
            if self.stopped:
                self.kill(proc)

    def kill(self, proc):
        try:
            os.killpg(proc.pid, signal.SIGTERM)
        except OSError:
            pass

    def stop(self):
        with self.lock:
            self.stopped = True
            for p in self.procs:
                self.kill(p)
            self.lock.notify_all()

    def run(self):
        record = self.record
        # Without a task's own list, it waits for the whole pass before it.
        queue, previous = [], []
        for pass_name in record["order"]:
            tasks = record["passes"][pass_name]
            for i, task in enumerate(tasks, 1):
                after = task_after(task) if "after" in task else previous
                queue.append(((pass_name, i), set(after)))
            previous = [(pass_name, i) for i in range(1, len(tasks) + 1)]
        succeeded, failed, running = set(), [], [0]

        def next_task():
            # The first task in plan order whose waits are over; None when
            # nothing is left to start.
            with self.lock:
                while True:
                    if self.stopped:
                        return None
                    lost = {key for key, _ in failed}
                    for n, (key, after) in enumerate(queue):
                        if after & lost:
                            del queue[n]
                            failed.append((key, None))
                            waited = ", ".join("%s task %d" % k for k in sorted(after & lost))
                            task = record["passes"][key[0]][key[1] - 1]
                            for u in task_units(task):
                                if get_state(self.job, u)[0] != "done":
                                    set_state(self.job, u, "failed", "not rendered: %s, which it waits for, failed"
                                              % waited)
                            break
                        if after <= succeeded:
                            del queue[n]
                            running[0] += 1
                            return key
                    else:
                        if not queue or running[0] == 0:
                            return None
                        self.lock.wait(0.5)

        def worker():
            while True:
                key = next_task()
                if key is None:
                    return
                pass_name, index = key
                for attempt in range(record["retries"] + 1):
                    code, transient = run_any(record, self.job, pass_name, index, attempt, self.started)
                    if not transient or self.stopped:
                        break
                if transient and not self.stopped:
                    give_up(self.job, record, pass_name, index, record["retries"] + 1)
                with self.lock:
                    running[0] -= 1
                    if code == 0:
                        succeeded.add(key)
                    else:
                        failed.append((key, code))
                    self.lock.notify_all()

        threads = [threading.Thread(target=worker) for _ in range(max(1, min(self.workers, len(queue))))]
        for t in threads:
            t.start()
        for t in threads:
            while t.is_alive():
                t.join(0.5)
        if self.stopped:
            return FARM_INTERRUPTED
        if failed or queue:
            return FARM_FAILED
        return FARM_OK
