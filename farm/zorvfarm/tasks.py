"""A task's run on a node (or here): the launcher run, the state files it
keeps, the workers that take frames, and the run-task command."""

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


def task_command(record, task):
    """The launcher command line of one task."""
    cmd = [record["launcher"], "-l", record["libdir"] + "/", "--threads", str(record["threads"])]
    kind = task["pass"]
    if kind in ("gi", "frames"):
        cmd += ["--frames", frames_text(task["frames"]), "--output", below_cwd(record["output"], record["cwd"])]
        if kind == "gi":
            cmd += ["--gi-only"]
        elif not set(task["frames"]) & set(record.get("rerender", [])):
            # A frame rendered from other inputs (--rerender-changed) is
            # rendered over its old picture.
            cmd += ["--skip-existing"]
    elif kind == "cache":
        cmd += ["--gi-cache", below_cwd(record["cache"], record["cwd"]), "--gi-only"]
    elif kind == "tile":
        x0, y0, x1, y1 = task["region"]
        cmd += ["--gi-cache", below_cwd(record["cache"], record["cwd"]), "--region", "%d,%d,%d,%d" % (x0, y0, x1, y1),
                "--output", below_cwd(task["output"], record["cwd"]), "--skip-existing"]
    elif kind == "join":
        narrow = ["--narrow", record["narrow_root"]] if record.get("narrow_root") else []
        strips = [t for t in record["passes"]["tile"] if t.get("bar")]
        bar = ["--bar", strips[0]["output"], str(strips[0]["region"][1])] if strips else []
        cmd = [record["joiner"]] + narrow + bar + [record["output"]] + [str(v) for v in record["size"]]
        for t in record["passes"]["tile"]:
            if not t.get("bar"):
                cmd += [t["output"]] + [str(v) for v in t["region"]]
        return cmd
    # Only what the user named on zorv-farm's command line widens what the
    # scene may touch (the launcher allows its own folder, the current one
    # and the output's already); nothing the scene names does.
    cmd += record.get("allow", [])
    cmd.append(scene_argument(record))
    return cmd


def scene_argument(record):
    """The scene as the launcher gets it (below_cwd)."""
    return below_cwd(record["scene"], record["cwd"])


def task_units(task):
    if task["pass"] in ("gi", "frames"):
        return ["%s-%d" % (task["pass"], f) for f in task["frames"]]
    return [task["unit"]]


def task_outputs(record, task):
    """(unit, file) of every file a task writes."""
    kind = task["pass"]
    if kind == "frames":
        return [("frames-%d" % f, frame_output(record, f)) for f in task["frames"]]
    if kind == "gi":
        return [("gi-%d" % f, gi_file(frame_output(record, f))) for f in task["frames"]]
    if kind == "cache":
        return [("cache", record["cache"])]
    if kind == "tile":
        return [(task["unit"], task["output"])]
    return [("join", record["output"])]


def last_messages(lines):
    marks = [l for l in lines if l.startswith("!!!") or l.startswith("**!")]
    return (marks or [l for l in lines if l.strip()])[-MAX_MESSAGES:]


FRAME_LINE = re.compile(r"^\*\*\* Frame (-?\d+) (start|done|(\d+)%)\s*$")


# A render of a frame whose picture the same run has saved already (a scene
# that renders a frame twice, e.g. two tone mappings of one still).
FRAME_AGAIN = re.compile(r"^\*\*\* Frame (-?\d+) skipped: '(.*)' exists\s*$")


# What run_task answers for a worker's frame that failed for a reason of
# the node (the storage rule, a program that cannot run): the frame was
# given back, and the worker stops taking frames.
NODE_FAULT = -1


# Launcher exits that say the program could not run at all (the shell's
# 126 and 127: not executable, or a library or the program missing).
PROGRAM_CODES = {126, 127}


DIGESTED = {}  # (path, device, inode, size, mtime) -> digest, of files this process checked


def digest(path):
    """The SHA-256 of a file's bytes (hex), or None when it cannot be read."""
    try:
        st = os.stat(path)
        key = (path, st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns)
        if key not in DIGESTED:
            h = hashlib.sha256()
            with open(path, "rb") as f:
                for block in iter(lambda: f.read(1 << 20), b""):
                    h.update(block)
            DIGESTED[key] = h.hexdigest()
        return DIGESTED[key]
    except OSError:
        return None


def submitted_files(record, info_files):
    """The files whose bytes every task checks against the submission: the
    scene and the scripts it includes, its inputs, the launcher and the
    engine library folder's programs (its version), path -> digest."""
    libdir = record["libdir"]
    programs = [record["launcher"]]
    try:
        programs += sorted(os.path.join(libdir, n) for n in os.listdir(libdir)
                           if re.fullmatch(r"zorv3\w*\.(so|za)", n))
    except OSError:
        pass
    out = {}
    for path in [record["scene"]] + list(info_files) + record.get("inputs", []) + programs:
        if path not in out and os.path.isfile(path):
            d = digest(path)
            if d is None:
                raise FarmError("cannot read '%s' to record it for the nodes' check" % path, FARM_INPUT)
            out[path] = d
    return out


# The launcher's line when it cannot load the engine library (a library the
# engine needs is missing or broken on the node).
ENGINE_NOT_LOADED = "!!! Unable to load Zorv library"
ENGINE_NAMES = ("zorv3_64.so", "zorv3_64d.so", "zorv3_32.so", "zorv3_32d.so")


def engine_load_error(record):
    """Why the engine library cannot be loaded on this node, as the dynamic
    loader says it (in a process of its own), or "" when it loads here or
    cannot be looked at."""
    for name in ENGINE_NAMES:
        path = os.path.join(record["libdir"], name)
        if os.path.isfile(path):
            break
    else:
        return ""
    try:
        r = subprocess.run([sys.executable, "-c", "import ctypes, sys\ntry:\n    ctypes.CDLL(sys.argv[1])\n"
                            "except OSError as e:\n    print(e)\n    sys.exit(1)", path],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return ""
    text = r.stdout.decode("utf-8", "replace").strip()
    return text.split("\n")[-1] if r.returncode != 0 and text else ""


def storage_problem(record, job, host):
    """The storage rule: this node must see the job folder, the output folder
    and every program and input the task reads by the same paths and with
    the same bytes as the submitting machine. The folders hold tokens
    written at submission (another folder at the same path, each node's own,
    has none); the files' digests were written at submission. The message
    of a broken rule, or None."""
    missing = [p for p in [job, record["scene"], record["launcher"], record["libdir"]] + record.get("inputs", [])
               if not os.path.exists(p)]
    if not missing and read_text(os.path.join(job, "token"), "").strip() != record["token"]:
        missing = ["the job folder " + job]
    if not missing and "outdir" in record and not os.path.isdir(record["outdir"]):
        return ("!!! The output folder %s does not exist on node %s: deleted since the job was submitted (or not "
                "mounted there); nothing is written" % (record["outdir"], host))
    if not missing and "outdir" in record and read_text(output_token_path(record), "").strip() != record["token"]:
        missing = ["the output folder " + record["outdir"]]
    if missing:
        return ("!!! Storage rule broken on node %s: it does not see %s as the submitting machine does"
                % (host, ", ".join(missing)))
    for path, wanted in sorted(record.get("digests", {}).items()):
        if digest(path) != wanted:
            return ("!!! Storage rule broken on node %s: it does not see %s as the submitting machine does (its "
                    "bytes are not the ones submitted: a stale copy, or changed since)" % (host, path))
    return None


def worker_stop_path(job, index):
    return os.path.join(job, "stopped", "worker-%d" % index)


def worker_stopped(job, index):
    return index is not None and os.path.exists(worker_stop_path(job, index))


def node_fault(job, record, units, index, host, message):
    """A worker's frame failed for a reason of its node: the worker stops
    taking frames (its note in stopped/ says where and why, for status) and
    gives the frame back to the other workers."""
    os.makedirs(os.path.join(job, "stopped"), exist_ok=True)
    write_atomic(worker_stop_path(job, index), "%s\n%s\n" % (host, message.replace("\n", " ")))
    for u in units:
        if get_state(job, u)[0] != "done":
            set_state(job, u, "pending", "given back by task %d on %s" % (index, host))
    return NODE_FAULT, False


def run_task(record, job, pass_name, index, restart=0, on_start=None, task=None, give_back=False):
    """Runs one task (or, for a worker, one frame it took) to its end and
    returns (code, transient). Keeps the state file of every frame or tile it
    renders and the task's log. give_back (a worker's frame): a fault of
    the node gives the frame back (NODE_FAULT) instead of failing it."""
    task = task or record["passes"][pass_name][index - 1]
    units = task_units(task)
    host = os.environ.get("SLURMD_NODENAME") or socket.gethostname()
    log_path = os.path.join(job, "logs", "%s-%d.log" % (pass_name, index))
    if all(get_state(job, u)[0] == "done" for u in units):
        # A task started again after another finished its frames.
        return 0, False
    if cancelled(job):
        mark_cancelled(job, record, units)
        return EXIT_FAILURE, False
    message = storage_problem(record, job, host)
    if message:
        with open(log_path, "a") as log:
            log.write(message + "\n")
        if give_back:
            return node_fault(job, record, units, index, host, message)
        for u in units:
            if get_state(job, u)[0] != "done":
                set_state(job, u, "failed", message)
        return EXIT_INPUT, False
    cmd = task_command(record, task)
    for u in units:
        if get_state(job, u)[0] != "done":
            set_state(job, u, "queued", "%s restart %d" % (host, restart))
    # The files there before the run: a failed run moves aside only what
    # it wrote itself (moved_aside).
    before = {path: file_identity(path) for _, path in task_outputs(record, task)} if pass_name == "frames" else {}
    lines = []
    with open(log_path, "a") as log:
        log.write("### %s task %d on %s, run %d: %s\n" % (pass_name, index, host, restart + 1,
                                                             " ".join(shlex.quote(c) for c in cmd)))
        log.flush()
        started, began = time.monotonic(), time.time()
        try:
            proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, cwd=record["cwd"], start_new_session=True)
        except OSError as e:
            message = "!!! Cannot start %s on node %s: %s" % (cmd[0], host, e.strerror)
            log.write(message + "\n")
            if give_back:
                return node_fault(job, record, units, index, host, message)
            for u in units:
                set_state(job, u, "failed", message)
            return EXIT_FAILURE, False
        if on_start:
            on_start(proc)
        current = None
        saved = set()
        if len(units) == 1 and pass_name not in ("gi", "frames"):
            current = units[0]
            set_state(job, current, "running", "%s %d\n%s" % (host, proc.pid, since(index, time.time())))
        starts = {}
        for raw in proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            log.write(line + "\n")
            log.flush()
            lines.append(line)
            if len(lines) > 200:
                del lines[:100]
            again = FRAME_AGAIN.match(line)
            if again and pass_name in ("frames", "tile") and "frames-%s" % again.group(1) in saved:
                # A tile's picture is the still's: one note for the still.
                note = "frames-%s" % again.group(1) if pass_name == "frames" else "still"
                os.makedirs(os.path.join(job, "notes"), exist_ok=True)
                write_atomic(os.path.join(job, "notes", note),
                             (os.path.normpath(os.path.join(record["cwd"], again.group(2))) if pass_name == "frames"
                              else record["output"]) + "\n")
            m = FRAME_LINE.match(line)
            if m and m.group(2) == "done":
                saved.add("frames-%s" % m.group(1))
            if m and pass_name in ("gi", "frames"):
                unit = "%s-%s" % (pass_name, m.group(1))
                if unit not in units:
                    continue
                if m.group(2) == "start":
                    current = unit
                    starts[unit] = time.time()
                    set_state(job, unit, "running", "%s %d\n%s" % (host, proc.pid, since(index, starts[unit])))
                elif m.group(2) == "done":
                    set_state(job, unit, "done", done_by(host, index) + (
                        " in %.1f s" % (time.time() - starts[unit]) if unit in starts else ""))
                    log.write("--- %s done, clock %.3f\n" % (unit, time.time()))
                    current = None
                else:
                    set_state(job, unit, "running", "%s %d %s%%\n%s" % (host, proc.pid, m.group(3),
                                                                       since(index, starts.get(unit, began))))
        proc.stdout.close()
        # The launcher's own CPU time (with any process it started), for the
        # log: what the task cost, whatever else the node ran meanwhile.
        try:
            _, status, usage = os.wait4(proc.pid, 0)
            proc.returncode = os.waitstatus_to_exitcode(status)
            cpu = "%.2f s" % (usage.ru_utime + usage.ru_stime)
        except ChildProcessError:
            proc.wait()
            cpu = "unknown"
        code = proc.returncode
        if code < 0:
            # Ended by a signal: reported as a shell does, 128 + the signal.
            code = 128 - code
        log.write("--- %s task %d on %s ended: exit %d, launcher CPU %s, wall %.2f s (clock %.3f to %.3f)\n"
                  % (pass_name, index, host, code, cpu, time.monotonic() - started, began, time.time()))
    # Which frames the run left unfinished.
    unfinished = [u for u in units if get_state(job, u)[0] != "done"]
    if code == 0:
        # Success only when every file the task owes is there.
        missing = [(u, path) for u, path in task_outputs(record, task) if not os.path.exists(path)]
        for u, path in missing:
            set_state(job, u, "failed", "launcher exit 0 on %s, but %s was not written" % (host, path))
        for u in unfinished:
            if u not in dict(missing):
                set_state(job, u, "done", done_by(host, index))
        return (EXIT_FAILURE, False) if missing else (0, False)
    if code in INTERRUPT_CODES and cancelled(job):
        mark_cancelled(job, record, unfinished)
        return code, False
    if code in INTERRUPT_CODES:
        why = "killed by signal %d on %s" % (code - 128, host)
        for u in unfinished:
            set_state(job, u, "requeued", why)
        return code, True
    messages = last_messages(lines)
    unloaded = [l for l in lines if l.startswith(ENGINE_NOT_LOADED)]
    if unloaded and give_back:
        # The node's fault, not the frame's: a system library the engine
        # needs is missing or broken there.
        why = engine_load_error(record)
        return node_fault(job, record, unfinished, index, host, "launcher exit %d on %s: the engine cannot be "
                          "loaded there: %s%s" % (code, host, unloaded[0], " (%s)" % why if why else ""))
    if code in PROGRAM_CODES and give_back:
        return node_fault(job, record, unfinished, index, host, "launcher exit %d on %s (the program cannot run "
                          "there): %s" % (code, host, " ".join(messages)))
    unwritable = unwritable_here(record, task, unfinished) if code == EXIT_SAVE else None
    if unwritable and give_back:
        # The node's fault, not the frame's: its output folder cannot be
        # written there (read-only, full, not permitted).
        return node_fault(job, record, unfinished, index, host, "launcher exit %d on %s: the node cannot write "
                          "into %s: %s" % (code, host, unwritable[0], unwritable[1]))
    if unwritable and record["engine"] == "slurm" and os.environ.get("SLURM_JOB_ID"):
        # A chunk: its frames go to another node (retry_chunk_elsewhere).
        for u in unfinished:
            set_state(job, u, "requeued", "launcher exit %d on %s: the node cannot write into %s: %s"
                      % (code, host, unwritable[0], unwritable[1]))
        return code, True
    head = "launcher exit %d (%s) on %s" % (code, code_name(code), host)
    if not unfinished:
        # The frames were written, then the run failed: the task failed,
        # and its frames say so (they are not counted as done).
        unfinished = [u for u, _ in task_outputs(record, task)]
        head += " after its %s were written" % {"frames": "frames", "gi": "GI files"}.get(pass_name, "files")
        current = None
    # The frame that was running failed; frames never started are only
    # failed because their task stopped.
    outputs = dict(task_outputs(record, task)) if pass_name == "frames" else {}
    for u in unfinished:
        if current is None or u == current:
            set_state(job, u, "failed", "\n".join([head] + messages + moved_aside(outputs.get(u), before)))
        else:
            set_state(job, u, "failed", "\n".join(["not rendered: frame %s of the same task failed"
                                                    % current.split("-", 1)[1]] + moved_aside(outputs.get(u), before)))
    return code, False


def unwritable_here(record, task, units):
    """(folder, why) when this node cannot make a file in the folder of an
    unfinished frame's output (the nearest one that exists): a read-only
    or full file system, a folder it may not write. None when it can: the
    failed save is then the frame's own."""
    for unit, path in task_outputs(record, task):
        if unit not in units:
            continue
        folder = os.path.dirname(path)
        while folder and folder != "/" and not os.path.isdir(folder):
            folder = os.path.dirname(folder)
        try:
            fd, probe = tempfile.mkstemp(prefix=".zorv-farm-probe-", dir=folder)
            os.close(fd)
            os.unlink(probe)
        except OSError as e:
            return folder, e.strerror
    return None


def file_identity(path):
    """What tells a file from the one that replaces or rewrites it (device,
    inode, size, change time), or None when there is none."""
    try:
        st = os.lstat(path)
    except OSError:
        return None
    return st.st_dev, st.st_ino, st.st_size, st.st_mtime_ns, st.st_ctime_ns


def moved_aside(path, before):
    """A failed frame's picture, written before its run failed, goes out of
    the frame's name (to NAME.failed): under its name it would count as done
    and a new render would skip the frame. A file the run did not write
    (the same as in `before`, taken before the run) is not the job's and
    keeps its name. The lines that say so."""
    if not path or not os.path.lexists(path) or (before.get(path) is not None
                                                 and before[path] == file_identity(path)):
        return []
    try:
        os.replace(path, path + ".failed")
    except OSError as e:
        return ["its picture %s, written before the failure, could not be moved aside: %s (remove it, or a new "
                "render counts it as done)" % (path, e.strerror)]
    return ["its picture, written before the failure, is now %s.failed (a new render renders the frame again)"
            % path]


def since(index, clock):
    """The second line of a running state: the task (worker) and when the
    frame started (seconds since the epoch)."""
    return "task %d since %.3f" % (index, clock)


def done_by(host, index):
    """The detail of a done state: the node and the task (worker) that rendered it."""
    return "%s task %d" % (host, index)


def cancelled(job):
    return os.path.exists(os.path.join(job, "cancelled"))


def mark_cancelled(job, record, units=None):
    """Frames (or tiles) that a cancel stopped or kept from starting."""
    why = (read_text(os.path.join(job, "cancelled"), "") or "cancelled").strip()
    for u in record["units"] if units is None else units:
        if get_state(job, u)[0] not in ("done", "failed", "cancelled"):
            set_state(job, u, "cancelled", "stopped by zorv-farm cancel" if why == "cancelled" else why)


MAX_CLAIMS = 100   # times one frame may be taken (each by a worker after its taker stopped)


POLL_SLURM = 1.0   # seconds between looks at the state files and the queue while a worker waits for GI


POLL_IDLE = 2.0    # seconds between looks of a worker with no frame left at the frames of the others


POLL_LOCAL = 0.2


def claim_path(job, frame, generation=1):
    """Where a frame's claim lies: the first taker's under claims/frames-F,
    a later taker's (after the one before stopped) under frames-F.G."""
    name = "frames-%d" % frame + ("" if generation == 1 else ".%d" % generation)
    return os.path.join(job, "claims", name)


def claim_of(job, frame):
    """(generation, worker) of the frame's newest claim, or (0, None)."""
    generation, worker = 0, None
    while generation < MAX_CLAIMS:
        text = read_text(claim_path(job, frame, generation + 1))
        if text is None:
            break
        generation += 1
        fields = text.split()
        worker = int(fields[0]) if fields and fields[0].isdigit() else None
    return generation, worker


def claimed_by(job, frame):
    """The worker (task index) that took a frame last, or None."""
    return claim_of(job, frame)[1]


def take_frame(job, frame, index, host, generation=1):
    """Takes a frame for worker `index` unless another worker has: the claim
    is written whole under a name of its own, then linked to the frame's
    name, which only one link can get (also on NFS). A frame whose taker
    stopped is taken again under the next generation's name."""
    if generation > MAX_CLAIMS:
        return False
    folder = os.path.join(job, "claims")
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".claim-", dir=folder)
    try:
        with os.fdopen(fd, "w") as f:
            f.write("%d %s %s\n" % (index, host, os.environ.get("SLURM_JOB_ID", str(os.getpid()))))
        os.link(tmp, claim_path(job, frame, generation))
        return True
    except FileExistsError:
        return False
    finally:
        os.unlink(tmp)


GI_UNITS = {}  # id of a job record -> its GI units


def gi_needs(record, frame):
    """The GI units of this job that a frame's window reads: the files of
    the frames --gi-step apart before it, back as far as the window reaches,
    that the job's GI pass computes."""
    window = record.get("gi_window")
    if not window:
        return []
    slots, step, first = window
    key = id(record)
    if key not in GI_UNITS or GI_UNITS[key][0] is not record:
        # The record is kept with its units: an id is another record's once
        # the first is gone.
        GI_UNITS[key] = (record, set(u for u in record["units"] if u.startswith("gi-")))
    units = GI_UNITS[key][1]
    wanted = ("gi-%d" % (frame - i * step) for i in range(1, slots + 1) if frame - i * step >= first)
    return [u for u in wanted if u in units]


OWN_ARRAY = []  # in a Slurm task: [its pass, its array's offset]


def task_states_of(record, pass_name):
    """Task number in the plan -> Slurm state of the tasks of a pass (all
    its arrays) that are in the queue, or None when the queue cannot be read."""
    arrays = pass_arrays(record, pass_name)
    own = os.environ.get("SLURM_ARRAY_JOB_ID", "")
    if own and own not in arrays and OWN_ARRAY and OWN_ARRAY[0] == pass_name:
        # The task's own array, which the record it read may not name yet
        # (read before the submission saved the array's id).
        arrays[own] = OWN_ARRAY[1]
    queued = slurm_states(record, list(arrays))
    if queued is None:
        return None
    out = {}
    for task, (state, _) in queued.items():
        array, _, number = task.partition("_")
        if array in arrays and number.isdigit():
            out[int(number) + arrays[array]] = state
    return out


LIVE = {"RUNNING", "CONFIGURING"}


def wait_for_gi(record, job, frame, host, index):
    """Waits until the GI files a frame's window reads exist (their units
    done), however far the GI pass is. Returns None to render, or (state,
    detail) for a frame not to render now: "failed" when the GI it needs
    failed or was never computed, "cancelled", or "requeued" when the GI
    task it waits for is itself waiting in the queue (the worker then gives
    its place back, so that the GI task can run)."""
    needed = gi_needs(record, frame)
    if not needed:
        return None
    gi_tasks = {}
    for t, task in enumerate(record["passes"].get("gi", []), 1):
        for f in task["frames"]:
            gi_tasks["gi-%d" % f] = t
    slurm = record["engine"] == "slurm"
    gone = 0
    said = None
    while True:
        states = {u: get_state(job, u)[0] for u in needed}
        waiting = [u for u in needed if states[u] != "done"]
        if not waiting:
            return None
        bad = [u for u in needed if states[u] in ("failed", "cancelled")]
        if bad:
            return "failed", "not rendered: the GI of frame %s, which it needs, %s" % (
                bad[0].split("-", 1)[1], "failed" if states[bad[0]] == "failed" else "was cancelled")
        if cancelled(job):
            return "cancelled", ""
        if said != waiting[0]:
            said = waiting[0]
            set_state(job, "frames-%d" % frame, "queued", "%s task %d, waits for the GI of frame %s"
                      % (host, index, said.split("-", 1)[1]))
        if slurm:
            tasks = task_states_of(record, "gi")
            if tasks is not None:
                t = gi_tasks.get(waiting[0])
                state = tasks.get(t)
                if state is None:
                    # Ended, and the file not done: a few polls, for a state
                    # file written just after the task left the queue.
                    gone += 1
                    if gone >= 5:
                        return "failed", ("not rendered: the GI of frame %s, which it needs, was not computed"
                                          % waiting[0].split("-", 1)[1])
                else:
                    gone = 0
                    if state not in LIVE:
                        return "requeued", ("waits for the GI of frame %s, whose task is queued (%s)"
                                            % (waiting[0].split("-", 1)[1], state.lower()))
        time.sleep(POLL_SLURM if slurm else POLL_LOCAL)


def run_worker(record, job, index, restart=0, on_start=None):
    """A worker of the frames pass: renders the frames it took in an earlier
    run and did not finish (a requeued task), then takes the next frame no
    worker has taken, one launcher run a frame, until none is left. A frame
    starts as soon as the GI files its window reads are there, while the GI
    pass goes on. A frame that fails for its own reason is failed and the
    worker goes on; a run ended by a signal ends the worker (transient:
    requeued). On Slurm a worker with no frame left then takes the frames
    of workers whose tasks no longer run (a lost node's, a killed one's
    waiting out the scheduler's hold before it may start again), until
    every frame has ended. Returns (code, transient): the first failure's
    code, or 0."""
    frames = record["passes"]["frames"][index - 1]["frames"]
    host = os.environ.get("SLURMD_NODENAME") or socket.gethostname()
    first_failure = 0

    def mine_to_render(f):
        # Frames of this worker's earlier runs: those a signal stopped are
        # rendered again; one that failed for its own reason is not, and
        # still fails the worker.
        nonlocal first_failure
        state = get_state(job, "frames-%d" % f)[0]
        generation, owner = claim_of(job, f)
        if owner != index or state in ("done", "cancelled") or released(job, f, generation):
            return False
        if state == "failed":
            first_failure = first_failure or EXIT_FAILURE
            return False
        return True

    def free_to_take(f):
        state = get_state(job, "frames-%d" % f)[0]
        if state == "done":
            return False
        generation, owner = claim_of(job, f)
        if owner is None:
            return take_frame(job, f, index, host)
        if released(job, f, generation):
            return may_retry_here(f) and take_frame(job, f, index, host, generation + 1)
        # A frame a stopped worker gave back.
        return (state == "pending" and owner != index and worker_stopped(job, owner)
                and take_frame(job, f, index, host, generation + 1))

    slurm = record["engine"] == "slurm"

    def render(f):
        """(code, transient) of one frame; RELEASED for a frame whose
        launcher a signal ended while this worker was not stopped itself:
        the frame goes back to the workers (another node's first), and
        this worker goes on."""
        unit = "frames-%d" % f
        held = wait_for_gi(record, job, f, host, index)
        if held is not None:
            state, detail = held
            if state == "cancelled":
                mark_cancelled(job, record, [unit])
                return EXIT_FAILURE, False
            set_state(job, unit, state, detail)
            return (EXIT_FAILURE, False) if state == "failed" else (128 + signal.SIGTERM, True)
        code, transient = run_task(record, job, "frames", index, restart, on_start,
                                   {"pass": "frames", "frames": [f]}, give_back=True)
        if not transient or SIGNALLED or cancelled(job):
            return code, transient
        return retry_frame(record, job, f, host, code)

    def settle(code, transient):
        """What one frame's render means for this worker: the worker's own
        result to return at once, or None to go on (its first failure kept)."""
        nonlocal first_failure
        if code == NODE_FAULT:
            return EXIT_INPUT, False
        if transient:
            return code, True
        if code != RELEASED:
            first_failure = first_failure or code
        return None

    def may_retry_here(f):
        """A frame killed before is taken again on another node than the
        ones where it was killed, while a worker runs on another node."""
        if not slurm:
            return True
        failed_on = set(kills_of(job, f))
        if host not in failed_on:
            return True
        nodes = live_worker_nodes(record)
        return nodes is None or not (nodes - failed_on)

    if worker_stopped(job, index):
        # Stopped for its node's fault in an earlier run: it takes no frame.
        return EXIT_INPUT, False
    for wanted in (mine_to_render, free_to_take):
        for f in frames:
            if cancelled(job):
                return first_failure or EXIT_FAILURE, False
            if not wanted(f):
                continue
            ended = settle(*render(f))
            if ended:
                return ended
    while not cancelled(job):
        left = [f for f in frames if get_state(job, "frames-%d" % f)[0] not in ("done", "failed", "cancelled")]
        if not left:
            break
        # The local engine runs a killed worker again at once: only frames
        # that a stopped worker gave back are left to take.
        workers = task_states_of(record, "frames") if slurm else {}
        took = False
        for f in left:
            generation, owner = claim_of(job, f)
            if released(job, f, generation):
                if not may_retry_here(f):
                    continue
            elif owner == index:
                continue
            elif owner is not None and not worker_stopped(job, owner) and (
                    not slurm or workers is None or workers.get(owner) in LIVE):
                continue
            # Not taken yet, given back, or taken by a worker whose task is
            # not running.
            if take_frame(job, f, index, host, generation + 1):
                took = True
                ended = settle(*render(f))
                if ended:
                    return ended
                break
        if not took:
            if not slurm:
                break
            time.sleep(POLL_IDLE)
    return first_failure, False


# What a worker's frame answers when its launcher was killed and the frame
# went back to the workers (retry_frame): no failure, the worker goes on.
RELEASED = -2
SIGNALLED = []  # in a Slurm task: the signals the task itself got (scancel, a requeue)


def kills_path(job, frame):
    return os.path.join(job, "kills", "frames-%d" % frame)


def kills_of(job, frame):
    """The nodes where a frame's launcher was killed, one a kill, in order."""
    return [l.split()[0] for l in (read_text(kills_path(job, frame), "") or "").split("\n") if l.strip()]


def released(job, frame, generation):
    """Whether the frame's claim of that generation was given back after a kill."""
    return generation > 0 and os.path.exists(claim_path(job, frame, generation) + ".released")


def retry_frame(record, job, frame, host, code):
    """A frame whose launcher a signal ended (an out-of-memory killer, a
    flaky machine) while its worker was not stopped: counted against the
    frame, not the worker. Past --retries kills the frame fails; else its
    claim is given back and any worker takes it, on Slurm one on another
    node first (may_retry_here). (code, transient) for the worker."""
    unit = "frames-%d" % frame
    detail = get_state(job, unit)[1]
    why = detail[0] if detail else "killed by signal %d on %s" % (code - 128, host)
    os.makedirs(os.path.join(job, "kills"), exist_ok=True)
    kills = kills_of(job, frame) + [host]
    write_atomic(kills_path(job, frame), "".join("%s\n" % k for k in kills))
    if len(kills) > record["retries"]:
        set_state(job, unit, "failed", "killed %d times, not retried again (--retries %d); last: %s"
                  % (len(kills), record["retries"], why))
        return EXIT_FAILURE, False
    generation, _ = claim_of(job, frame)
    set_state(job, unit, "requeued", "%s; retried (kill %d, at most %d)%s" % (
        why, len(kills), record["retries"], ", on another node first" if record["engine"] == "slurm" else ""))
    write_atomic(claim_path(job, frame, generation) + ".released", host + "\n")
    return RELEASED, False


def live_worker_nodes(record):
    """The nodes where a worker of the job runs now, or None when the queue
    cannot be read."""
    queued = slurm_states(record, list(pass_arrays(record, "frames")))
    if queued is None:
        return None
    return {reason.strip() for state, reason in queued.values() if state in LIVE and reason.strip()}


def run_any(record, job, pass_name, index, restart=0, on_start=None):
    if record["passes"][pass_name][index - 1].get("pull"):
        return run_worker(record, job, index, restart, on_start)
    return run_task(record, job, pass_name, index, restart, on_start)


def give_up(job, record, pass_name, index, runs):
    """A task killed more often than --retries allows: its unfinished frames
    (for a worker, those it took) fail."""
    task = record["passes"][pass_name][index - 1]
    units = task_units(task)
    if task.get("pull"):
        units = ["frames-%d" % f for f in task["frames"] if claimed_by(job, f) == index]
    for u in units:
        state, detail = get_state(job, u)
        if state != "done":
            set_state(job, u, "failed", "killed %d times, not retried again; last: %s"
                      % (runs, detail[0] if detail else "a signal"))


def cmd_run_task(args):
    """The body of a Slurm array task (the job script execs it)."""
    job = os.path.abspath(args.job)
    record = load_job(job)
    task_id = int(os.environ.get("SLURM_ARRAY_TASK_ID", args.index or "0"))
    index = task_id + args.offset
    OWN_ARRAY[:] = [args.pass_name, args.offset]
    restart = int(os.environ.get("SLURM_RESTART_COUNT", "0") or 0)
    launcher = []
    signalled = []

    def forward(signum, frame):
        # scancel, a lost node or a requeue: stop the launcher too (it runs
        # in a session of its own), which finishes or removes the save in
        # progress.
        signalled.append(signum)
        SIGNALLED.append(signum)
        for proc in launcher:
            try:
                os.killpg(proc.pid, signum)
            except OSError:
                pass

    for s in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(s, forward)
    code, transient = run_any(record, job, args.pass_name, index, restart, launcher.append)
    if everything_done(job, record):
        # No task needs the output folder's token any more: a task started
        # after this finds its frames done before it looks for it.
        remove_output_token(record)
    if transient and signalled:
        # The scheduler itself ends this run: it requeues the task (a node
        # set down, a preemption) or cancels it, as it decides.
        return code
    if transient and not record["passes"][args.pass_name][index - 1].get("pull"):
        # A chunk whose launcher a signal ended: its frames count the kill
        # and go to another node at once, not through a requeue (held two
        # minutes by Slurm, and free to land on the same node).
        moved = retry_chunk_elsewhere(record, job, args.pass_name, index, task_id, signalled)
        if moved is not None:
            return moved
    if transient:
        if restart < record["retries"]:
            task = "%s_%s" % (os.environ.get("SLURM_ARRAY_JOB_ID", ""), task_id)
            r = subprocess.run(["scontrol", "requeue", task], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if r.returncode == 0:
                # The scheduler ends this run; it starts again from the top.
                return code
            warn("!!! scontrol requeue %s failed: %s" % (task, r.stdout.decode(errors="replace").strip()))
        give_up(job, record, args.pass_name, index, restart + 1)
    return code


def unit_kills_path(job, unit):
    return os.path.join(job, "kills", unit)


def unit_kills(job, unit):
    """The nodes where a unit's launcher was killed, one a kill, in order."""
    return [l.split()[0] for l in (read_text(unit_kills_path(job, unit), "") or "").split("\n") if l.strip()]


def sbatch_line_value(script, option):
    """The value of an #SBATCH --OPTION= line of a job script (unquoted), or None."""
    for line in script.split("\n"):
        if line.startswith("#SBATCH --%s=" % option):
            value = line.split("=", 1)[1]
            if value.startswith('"') and value.endswith('"') and len(value) >= 2:
                value = re.sub(r'\\(.)', r'\1', value[1:-1])
            return value
    return None


def retry_script(record, job, pass_name, offset):
    """The job script a retried chunk is submitted with: its array's, without
    the dependencies (met already; a job they name may be forgotten)."""
    names = [n for n, sid in record.get("slurm", {}).items()
             if n.split(".")[0] == pass_name and record.get("slurm_offsets", {}).get(n, 0) == offset]
    if not names:
        return None, None
    text = read_text(os.path.join(job, "scripts", names[0] + ".sbatch"))
    if text is None:
        return None, None
    lines = [l for l in text.split("\n") if not l.startswith(("#SBATCH --dependency=", "#SBATCH --kill-on-invalid-dep"))]
    path = os.path.join(job, "scripts", names[0] + ".retry.sbatch")
    write_atomic(path, "\n".join(lines))
    return path, text


def retry_chunk_elsewhere(record, job, pass_name, index, task_id, signalled):
    """A chunk task on Slurm whose launcher a signal ended: each unfinished
    frame counts the kill against itself (past --retries it fails), and the
    frames left are submitted again at once as the same task of a job of
    their own, excluded from every node where one of them was killed. This
    task waits for that job (so that tasks waiting for it still do) and
    ends as it ends. None when the new job cannot be submitted (the task is
    then requeued)."""
    if record["engine"] != "slurm" or not os.environ.get("SLURM_JOB_ID"):
        return None
    task = record["passes"][pass_name][index - 1]
    host = os.environ.get("SLURMD_NODENAME") or socket.gethostname()
    left = []
    os.makedirs(os.path.join(job, "kills"), exist_ok=True)
    for u in task_units(task):
        state, detail = get_state(job, u)
        if state in ("done", "failed", "cancelled"):
            continue
        why = detail[0] if detail else "killed on %s" % host
        kills = unit_kills(job, u) + [host]
        write_atomic(unit_kills_path(job, u), "".join("%s\n" % k for k in kills))
        if len(kills) > record["retries"]:
            set_state(job, u, "failed", "killed %d times, not retried again (--retries %d); last: %s"
                      % (len(kills), record["retries"], why))
        else:
            left.append((u, why, len(kills)))
    if not left:
        return EXIT_FAILURE
    offset = OWN_ARRAY[1] if OWN_ARRAY else 0
    path, text = retry_script(record, job, pass_name, offset)
    if path is None:
        return None
    avoid = []
    for u, _, _ in left:
        avoid += [k for k in unit_kills(job, u) if k not in avoid]
    user = sbatch_line_value(text, "exclude")
    env = {k: v for k, v in os.environ.items()
           if not (k.startswith("SBATCH_") or (k.startswith("SLURM_") and k != "SLURM_CONF"))}
    r = subprocess.run(["sbatch", "--parsable", "--array=%d" % task_id, "--open-mode=append",
                        "--exclude=" + ",".join(([user] if user else []) + avoid), path],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    if r.returncode != 0:
        warn("!!! sbatch of the retry of %s task %d away from %s failed: %s" % (
            pass_name, index, ",".join(avoid), r.stdout.decode(errors="replace").strip()))
        return None
    retry = r.stdout.decode().strip().split(";")[0]
    say("Frames of this task killed on %s: submitted again as Slurm job %s_%d, not on %s"
        % (host, retry, task_id, ",".join(avoid)))
    for u, why, n in left:
        set_state(job, u, "requeued", "%s; retried (kill %d, at most %d) as Slurm job %s, not on %s"
                  % (why, n, record["retries"], retry, ",".join(avoid)))
    units = [u for u, _, _ in left]
    while True:
        if signalled or cancelled(job):
            subprocess.run(["scancel", retry], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return 128 + signal.SIGTERM
        states = [get_state(job, u)[0] for u in units]
        if all(s in ("done", "failed", "cancelled") for s in states):
            break
        queued = slurm_states(record, [retry])
        if queued == {}:
            states = [get_state(job, u)[0] for u in units]
            break
        time.sleep(POLL_SLURM)
    return 0 if all(s == "done" for s in states) else EXIT_FAILURE
