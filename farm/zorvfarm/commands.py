"""The commands render, status and cancel, and the command line."""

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
from .engines import *  # noqa: F401,F403


def node_local_paths(record):
    """The job's paths that lie (links followed) under folders that are
    usually each node's own."""
    out = []
    for p in (record["job"], record["output"], record["scene"], record["libdir"], record["launcher"]):
        real = os.path.realpath(p)
        if re.match(r"^/(tmp|var/tmp|dev/shm|run)(/|$)", real):
            out.append(p if real == p else "%s (%s)" % (p, real))
    return sorted(set(out))


def cmd_render(args):
    cwd = os.getcwd()
    if args.chunk < 1 or args.chunk > MAX_FRAMES:
        raise FarmError("bad --chunk %d (at least 1)" % args.chunk, FARM_USAGE)
    if args.retries < 0 or args.retries > 100:
        raise FarmError("bad --retries %d (0 to 100)" % args.retries, FARM_USAGE)
    if args.jobs < 0 or args.jobs > 4096:
        raise FarmError("bad --jobs %d (1 to 4096, 0 for cores / threads)" % args.jobs, FARM_USAGE)
    if args.workers < 0 or args.workers > 4096:
        raise FarmError("bad --workers %d (1 to 4096, 0 for a task a chunk)" % args.workers, FARM_USAGE)
    if args.workers and args.tiles:
        raise FarmError("--workers takes frames: a still's tiles are tasks of their own (--tiles)", FARM_USAGE)
    if args.gi_step < 1:
        raise FarmError("bad --gi-step %d (at least 1)" % args.gi_step, FARM_USAGE)
    if args.threads < 1 or args.threads > 512:
        raise FarmError("bad --threads %d (1 to 512)" % args.threads, FARM_USAGE)
    for arg in args.sbatch_arg or []:
        problem = sbatch_arg_problem(arg)
        if problem:
            raise FarmError("--sbatch-arg '%s' is refused: %s; nothing submitted" % (shown_name(arg), problem),
                            FARM_USAGE)
    if args.engine != "slurm":
        given = [o for o in QUEUE_OPTIONS + ("sbatch_arg",) if getattr(args, o, None)]
        if given:
            warn("**! %s: options of the slurm engine, left out by the local engine"
                 % ", ".join("--" + o.replace("_", "-") for o in given))
    bad = unsafe_name([("the scene's name", args.scene), ("the current folder", cwd)])
    if bad:
        raise FarmError("%s '%s' holds %s, which cannot be written safely into a job script or a status line; "
                        "nothing submitted (rename it)" % (bad[0], shown_name(bad[1]), bad[2]), FARM_USAGE)
    record, info = plan(args, cwd)
    refuse_unsafe_names(record, args)
    refuse_quoted_arguments(record)
    if args.engine == "slurm" and args.cpus_per_task < 1:
        raise FarmError("bad --cpus-per-task", FARM_USAGE)
    if args.engine == "slurm" and shutil.which("sbatch") is None:
        raise FarmError("sbatch not found: the slurm engine needs Slurm's client commands", FARM_USAGE)
    if args.engine == "slurm" and args.partition:
        # Before anything is made: sbatch would refuse the job only after
        # the job folder exists.
        check_partition(args.partition)
    if args.engine == "slurm" and record["order"]:
        check_job_count(record)
    if args.engine == "slurm":
        # Folders that are each node's own break the storage rule on a real
        # cluster (on one machine they do not): say so, the tasks check.
        local = node_local_paths(record)
        if local:
            warn("**! Usually each node's own folder (the storage rule needs every node to see the same files): %s"
                 % ", ".join(local))
    create_job_folder(record)
    job = record["job"]
    say("Job: %s" % job)
    if not record["order"]:
        remove_output_token(record)
        say("Nothing to render: every output exists.")
        return FARM_OK
    counts = ", ".join("%s %d %s" % (p, len(record["passes"][p]),
                                     "workers" if record["passes"][p][0].get("pull") else "tasks")
                       for p in record["order"])
    say("Plan: %s (%s)" % (counts, "frames " + frames_text(record["frames"]) if record["frames"]
                           else "%d tiles%s" % (len([t for t in record["passes"]["tile"] if not t.get("bar")]),
                                               " and the information bar's strip"
                                               if any(t.get("bar") for t in record["passes"]["tile"]) else "")))
    if "bar_left_out" in record:
        warn(bar_note(record))
    if args.engine == "slurm":
        submit_slurm(record, args)
        if args.wait:
            try:
                return cmd_status(argparse.Namespace(job=job, wait=True))
            except KeyboardInterrupt:
                # A wait in the foreground stopped by Ctrl+C stops its job,
                # as the local engine's run stops its tasks.
                warn("!!! Interrupted: cancelling the job")
                cmd_cancel(argparse.Namespace(job=job))
                return FARM_INTERRUPTED
        return FARM_OK
    record["local_pid"] = os.getpid()
    save_job(job, record)
    workers = args.jobs or max(1, (os.cpu_count() or 1) // args.threads)
    run = LocalRun(record, workers)

    def stop(signum, frame):
        # The frames stopped are cancelled, not requeued (zorv-farm cancel
        # has written its own mark before it sent the signal).
        if not cancelled(job):
            write_atomic(os.path.join(job, "cancelled"), "interrupted\n")
        run.stop()
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, stop)
    done = threading.Event()
    result = []
    t = threading.Thread(target=lambda: (result.append(run.run()), done.set()))
    t.start()
    last = None
    while not done.wait(1.0):
        line = progress_line(job, record)
        if line != last and sys.stdout.isatty() is False:
            say(line)
        elif sys.stdout.isatty():
            sys.stdout.write("\r" + line)
            sys.stdout.flush()
        last = line
    t.join()
    if sys.stdout.isatty():
        sys.stdout.write("\n")
    code = result[0]
    remove_output_token(record)
    if code == FARM_INTERRUPTED:
        mark_cancelled(job, record)
    else:
        # What the report says decides: every frame (tile) done, or not.
        code = FARM_OK if job_succeeded(job, record) else FARM_FAILED
    report(job, record, sys.stdout, ended=True)
    if code == FARM_INTERRUPTED:
        say("!!! Interrupted")
    return code


def refuse_quoted_arguments(record):
    """The launcher takes no argument that holds a double quote: a name
    given to it (the scene, an output, a folder of --allow-read) that holds
    one is refused before anything is made, not by every task."""
    for name in record["order"]:
        for task in record["passes"][name]:
            if name == "join":
                continue
            for arg in task_command(record, task)[1:]:
                if '"' in arg:
                    raise FarmError("the launcher's argument '%s' holds a double quote, which the launcher takes in "
                                    "no argument; nothing submitted (rename it, or run zorv-farm in a folder below "
                                    "the quote: names are given relative to the current folder)"
                                    % shown_name(arg), FARM_USAGE)


def gather(job, record):
    """Unit -> (state, detail lines). A local job's frame that its state file
    calls running or queued, while neither the run (zorv-farm, killed by
    force) nor its launcher is alive, is "stopped": it runs no more."""
    states = {}
    for u in record["units"]:
        states[u] = get_state(job, u)
    if record.get("engine") == "local" and record.get("local_pid") and not local_run_alive(record):
        for u, (state, detail) in states.items():
            fields = detail[0].split() if detail else []
            if state in ("running", "queued", "requeued") and not (
                    state == "running" and len(fields) > 1 and fields[1].isdigit() and launcher_alive(int(fields[1]), record.get("launcher"))):
                states[u] = ("stopped", ["not finished: the local run (zorv-farm, process %d) ended without finishing "
                                         "it (stopped by force); render the job again to finish it"
                                         % record["local_pid"]])
    return states


def launcher_alive(pid, launcher=None):
    """Whether a launcher process of this machine still runs: the engine's
    launcher, or the job's own (--launcher, its path as the program or, for
    a script, as the interpreter's first argument)."""
    cmdline = read_text("/proc/%d/cmdline" % pid, "") or ""
    if "zorv3l" in cmdline:
        return True
    return bool(launcher) and launcher in cmdline.split("\0")[:2]


def progress_line(job, record):
    states = gather(job, record)
    units = [u for u in record["units"] if u.startswith("tile-")]
    if record["frames"]:
        units = ["frames-%d" % f for f in record["frames"]]
    total = len(units)
    done = sum(1 for u in units if states[u][0] == "done")
    running = sum(1 for u in units if states[u][0] == "running")
    failed = sum(1 for u in units if states[u][0] == "failed")
    stopped = sum(1 for u in units if states[u][0] == "cancelled")
    width = 30
    fill = width * done // total if total else width
    what = "frames" if record["frames"] else "tiles"
    extra = ""
    gi = [u for u in record["units"] if u.startswith("gi-")]
    if gi:
        gi_failed = sum(1 for u in gi if states[u][0] == "failed")
        extra = " (GI files %d/%d%s)" % (sum(1 for u in gi if states[u][0] == "done"), len(gi),
                                         ", %d failed" % gi_failed if gi_failed else "")
    elif not record["frames"]:
        extra = " (GI cache %s, join %s)" % (states["cache"][0], states["join"][0])
    halted = len(stopped_workers(job))
    return "[%s%s] %d/%d %s done, %d running, %d failed%s%s%s" % (
        "#" * fill, "." * (width - fill), done, total, what, running, failed,
        ", %d cancelled" % stopped if stopped else "", extra,
        ", %d worker%s stopped" % (halted, "s" if halted != 1 else "") if halted else "")


def frame_log(job, record, frame):
    """The task log that holds a frame's runs: its worker's (the last to
    take it), or its chunk's task's; None before any task took it."""
    tasks = record["passes"].get("frames", [])
    if tasks and tasks[0].get("pull"):
        worker = claimed_by(job, frame)
        return os.path.join(job, "logs", "frames-%d.log" % worker) if worker else None
    for t, task in enumerate(tasks, 1):
        if frame in task["frames"]:
            return os.path.join(job, "logs", "frames-%d.log" % t)
    return None


def frame_lines(job, record, states, now=None):
    """One line a frame: done (node, task, time taken), running (node,
    task, time so far, progress), failed (the reason), or waiting, and the
    log of its runs."""
    now = now or time.time()
    out = []
    for f in record["frames"]:
        state, detail = states["frames-%d" % f]
        text = state
        if state == "done" and detail:
            fields = detail[0].split()
            text = "done on %s" % fields[0] + (" by %s" % " ".join(fields[1:]) if len(fields) > 1 else "")
        elif state == "running" and detail:
            fields = detail[0].split()
            m = re.match(r"task (\d+) since ([\d.]+)", detail[1]) if len(detail) > 1 else None
            text = "running on %s" % fields[0] + (", task %s, %.0f s so far" % (m.group(1), now - float(m.group(2)))
                                                  if m else "") + (", %s" % fields[2] if len(fields) > 2 else "")
        elif detail:
            text = "%s: %s" % (state, detail[0])
        log = frame_log(job, record, f)
        out.append("Frame %d: %s%s" % (f, text, "; log %s" % log if log and os.path.exists(log) else ""))
    return out


def bar_note(record):
    """The line that says a tiled still has no information bar."""
    text = record["bar_left_out"]
    return ("**! The information bar (%s) is left out of a tiled still: each tile is a region without it, and the "
            "joined picture has none (render the still in one task, --frames 0, to keep it)"
            % (text if text == "the render time" else "sett renderInfo, '%s'" % text))


def stopped_workers(job):
    """(worker, node, why) of the workers stopped for their node's fault."""
    folder = os.path.join(job, "stopped")
    out = []
    for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        m = re.fullmatch(r"worker-(\d+)", name)
        lines = (read_text(os.path.join(folder, name), "") or "").split("\n")
        if m:
            out.append((int(m.group(1)), lines[0], lines[1] if len(lines) > 1 else ""))
    return sorted(out)


MAX_LISTED = 20  # entries of a list of frames before "... and N more"


def bounded(items, limit=MAX_LISTED):
    """The first `limit` items, and "… and N more" for the rest."""
    items = list(items)
    if len(items) <= limit:
        return items, ""
    return items[:limit], "\u2026 and %d more" % (len(items) - limit)


def unit_label(u):
    kind, _, name = u.partition("-")
    label = {"frames": "Frame", "gi": "GI of frame", "tile": "Tile"}.get(kind, u)
    return label + (" " + name if name and kind in ("frames", "gi", "tile") else "")


def report(job, record, out, ended=False):
    """The progress line, each failed frame with its messages (the first
    MAX_LISTED), the frames cancelled, and once the job has ended the
    frames never rendered."""
    states = gather(job, record)
    out.write(progress_line(job, record) + "\n")
    if record.get("submit_error"):
        out.write("Submission failed: %s\n" % record["submit_error"])
    failed = [u for u in record["units"] if states[u][0] == "failed"]
    shown, more = bounded(failed)
    for u in shown:
        out.write("Failed: %s\n" % unit_label(u))
        for d in states[u][1]:
            out.write("    %s\n" % d)
    if more:
        out.write("Failed: %s\n" % more)
    if failed and everything_done(job, record):
        # Words that agree with the status: no frame failed, the job did.
        gi_only = all(u.startswith("gi-") for u in failed)
        out.write("!!! The job failed: every %s is done, but %s failed (above)%s\n" % (
            "frame" if record["frames"] else "tile", "the GI pass" if gi_only else "a task",
            ": each frame read only GI files saved whole before their task failed" if gi_only else ""))
    notes = sorted(n for n in (os.listdir(os.path.join(job, "notes")) if os.path.isdir(os.path.join(job, "notes"))
                               else []) if n in states or n == "still")
    for u in notes[:MAX_LISTED]:
        out.write("**! %s: the scene renders it again after its picture was saved; the farm keeps one picture a "
                  "frame, the first, %s (give each picture a scene of its own)\n"
                  % ("The still" if u == "still" else unit_label(u),
                     (read_text(os.path.join(job, "notes", u), "") or "").strip()))
    if "bar_left_out" in record:
        out.write("%s\n" % bar_note(record))
    halted = stopped_workers(job)
    for worker, node, why in halted[:MAX_LISTED]:
        out.write("Stopped: worker %d on node %s, which takes no more frames\n    %s\n" % (worker, node, why))
    if len(halted) > MAX_LISTED:
        out.write("Stopped: \u2026 and %d more workers\n" % (len(halted) - MAX_LISTED))
    stopped = [u for u in record["units"] if states[u][0] == "stopped"]
    if stopped:
        shown, more = bounded(stopped)
        out.write("Not finished: %s%s\n    %s\n" % (", ".join(unit_label(u) for u in shown), " " + more if more else "",
                                                 states[stopped[0]][1][0]))
    for state, title in (("cancelled", "Cancelled"), (None, "Never rendered")):
        if state is None and not ended:
            continue
        units = [u for u in record["units"] if (states[u][0] == state if state
                                                 else states[u][0] not in ("done", "failed", "cancelled", "stopped"))]
        if units:
            shown, more = bounded(units)
            out.write("%s: %s%s\n" % (title, ", ".join(unit_label(u) for u in shown), " " + more if more else ""))
    out.flush()


def job_succeeded(job, record):
    """Every frame (tile) done and no task of the job failed: a GI task that
    failed after the frames that read its files were rendered still fails
    the job."""
    return everything_done(job, record) and not any(get_state(job, u)[0] == "failed" for u in record["units"])


def job_finished(job, record):
    """(finished, failed): from the state files, and for Slurm from the queue."""
    if record.get("submit_error"):
        return True, True
    states = gather(job, record)
    failed = any(s == "failed" for s, _ in states.values())
    all_done = all(s == "done" for s, _ in states.values()) or (
        record["frames"] and all(states["frames-%d" % f][0] == "done" for f in record["frames"]))
    if cancelled(job):
        return True, True
    if all_done:
        # The job ends when none of its tasks is left in the queue (a worker
        # still pending has nothing left to do: status --wait cancels it).
        # Every frame done with a GI task failed is a failed job.
        if record["engine"] == "slurm" and slurm_states(record):
            return False, failed
        return True, failed
    if record["engine"] == "slurm":
        queued = slurm_states(record)
        if queued is None:
            return False, failed
        if not queued:
            return True, failed or not all_done
        # A failed task whose dependents are gone, and nothing else running.
        return False, failed
    alive = local_run_alive(record)
    return (not alive), failed or not alive


def local_run_alive(record):
    """Whether the local run's process still runs (and is still zorv-farm)."""
    pid = record.get("local_pid")
    cmdline = read_text("/proc/%d/cmdline" % pid, "") if pid else ""
    return "zorv-farm" in cmdline and "render" in cmdline


def cmd_status(args):
    job = find_job(args.job)
    record = load_job(job)
    last = None
    grace = 0
    while True:
        finished, failed = job_finished(job, record)
        # A requeued task can drop out of the queue for a moment between its
        # states: an empty queue with frames owed and none failed must hold
        # for a few polls before the job counts as ended.
        if (args.wait and finished and failed and grace < 5
                and not os.path.exists(os.path.join(job, "cancelled"))
                and not any(st == "failed" for st, _ in gather(job, record).values())):
            grace += 1
            time.sleep(1.0)
            continue
        if not finished:
            grace = 0
        if not args.wait or finished:
            break
        if record["engine"] == "slurm" and everything_done(job, record):
            cancel_idle_tasks(record)
        if len(SQUEUE_ERRORS) >= 60:
            raise FarmError("cannot read the Slurm queue: %s" % SQUEUE_ERRORS[-1])
        line = progress_line(job, record)
        if line != last:
            say(line)
            last = line
        time.sleep(1.0)
    say("Job: %s (%s engine)" % (job, record["engine"]))
    if record["engine"] == "slurm":
        queued = slurm_states(record)
        if queued is None:
            say("  (the Slurm queue cannot be read now)")
            queued = {}
        for pass_name in record["order"]:
            # A pass is one array, or several whose tasks wait for different tasks.
            for name in sorted((k for k in record["slurm"] if k.split(".")[0] == pass_name),
                               key=lambda k: int(k.split(".")[1]) if "." in k else 1):
                sid = record["slurm"][name]
                mine = sorted((k, v) for k, v in queued.items() if k.split("_")[0] == sid)
                # squeue's reason (%R) of a pending task is already in
                # parentheses: "(BeginTime)".
                text = ", ".join("%s %s%s" % (k, v[0].lower(), " (%s)" % v[1].strip("()")
                                              if v[1].strip("()") not in ("", "None") and v[0] == "PENDING" else "")
                                 for k, v in mine[:8])
                say("  %s pass: Slurm job %s%s" % (pass_name, sid, ": " + text if text else ": no tasks queued"))
    if finished and (slurm_states(record) == {} if record["engine"] == "slurm" else not local_run_alive(record)):
        remove_output_token(record)
    if finished:
        check_done_outputs(job, record)
        failed = failed or not job_succeeded(job, record)
    report(job, record, sys.stdout, ended=finished)
    if getattr(args, "frames", False):
        for line in frame_lines(job, record, gather(job, record)):
            say(line)
    if cancelled(job):
        say("Cancelled.")
        return FARM_FAILED
    if not finished:
        return FARM_RUNNING
    return FARM_FAILED if failed else FARM_OK


def cancel_idle_tasks(record):
    """Every frame is done: the job's tasks still pending have nothing left
    to do (a requeued worker waiting out the scheduler's hold); they are
    cancelled, so that the job ends. Running ones end by themselves."""
    queued = slurm_states(record) or {}
    idle = sorted(k for k, (state, _) in queued.items() if state == "PENDING")
    if idle:
        subprocess.run(["scancel"] + idle, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        say("Cancelled %s: every frame is done, nothing is left for %s" % (" ".join(idle),
                                                                          "them" if len(idle) > 1 else "it"))


def cmd_cancel(args):
    job = find_job(args.job)
    record = load_job(job)
    if record.get("submit_error"):
        say("Nothing of the job runs: its submission failed (%s)" % record["submit_error"])
        return FARM_OK
    finished, _ = job_finished(job, record)
    if finished:
        say("The job has already ended")
        return FARM_OK
    write_atomic(os.path.join(job, "cancelled"), "cancelled\n")
    if record["engine"] == "slurm":
        ids = list(record.get("slurm", {}).values())
        if ids:
            r = subprocess.run(["scancel"] + ids, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            if r.returncode != 0:
                raise FarmError("scancel failed: %s" % r.stdout.decode(errors="replace").strip())
        # Tasks stopped by the scancel mark their frames themselves; the
        # frames of tasks that never started are marked here.
        mark_cancelled(job, record)
        remove_output_token(record)
        say("Cancelled Slurm jobs %s" % " ".join(ids))
    else:
        pid = record.get("local_pid")
        if pid and local_run_alive(record):
            try:
                os.kill(pid, signal.SIGTERM)
                say("Stopped the local run (process %d)" % pid)
            except OSError:
                say("The local run has already ended")
        else:
            say("The local run has already ended")
    return FARM_OK


def parser():
    p = argparse.ArgumentParser(prog="zorv-farm", description="Render a scene as many launcher runs, "
                                "on this machine or on a Slurm cluster (docs/farm.md).")
    sub = p.add_subparsers(dest="command")
    r = sub.add_parser("render", help="plan and run or submit a render")
    r.add_argument("scene")
    r.add_argument("--frames", help="frames to render: N, A-B, A-BxS, comma lists")
    r.add_argument("--chunk", type=int, default=1, help="frames per task (default 1)")
    r.add_argument("--workers", type=int, default=0,
                   help="frames pass as N tasks that each take the next frame no task has taken, one launcher run "
                   "a frame, so that nodes of unequal speed end together (default 0: a task a chunk)")
    r.add_argument("--tiles", help="render a still in COLUMNSxROWS tiles")
    r.add_argument("--size", help="picture size WxH for --tiles when the scene's camera does not show it")
    r.add_argument("--output", help="output pattern, '#' runs for the frame number (default: the scene's)")
    r.add_argument("--engine", choices=["local", "slurm"], default="local")
    r.add_argument("--threads", type=int, default=1, help="render threads per task (default 1)")
    r.add_argument("--jobs", type=int, default=0, help="local: tasks at once (default cores / threads)")
    r.add_argument("--partition", help="slurm: partition (checked before anything is made)")
    r.add_argument("--account", help="slurm: account charged (sbatch --account)")
    r.add_argument("--qos", help="slurm: quality of service (sbatch --qos)")
    r.add_argument("--time", help="slurm: time limit of each task (sbatch --time, e.g. 2:00:00)")
    r.add_argument("--exclude", metavar="NODES", help="slurm: nodes no task runs on (sbatch --exclude, e.g. n[4-6])")
    r.add_argument("--nodelist", metavar="NODES",
                   help="slurm: nodes each task must have (sbatch --nodelist; an array task runs on one node: "
                   "give one, or use --exclude)")
    r.add_argument("--sbatch-arg", action="append", metavar="OPTION",
                   help="slurm: any other sbatch option, as --option=VALUE, written into every job script "
                   "(repeatable; not those zorv-farm sets: --array, --output, --chdir, --dependency, ...)")
    r.add_argument("--cpus-per-task", type=int, default=0, help="slurm: CPUs per task (default --threads)")
    r.add_argument("--mem", help="slurm: memory per node (sbatch --mem, e.g. 2G)")
    r.add_argument("--exclusive", action="store_true",
                   help="slurm: each task on a node of its own (sbatch --exclusive): one worker per node")
    r.add_argument("--gi", choices=["auto", "frames", "off"], default="auto",
                   help="per-frame GI pass: auto (when the scene keeps per-frame GI files), frames, off")
    r.add_argument("--first-frame", type=int, help="the animation's first frame: the GI pass also computes the "
                   "files of frames before --frames that the first frames' GI window reads")
    r.add_argument("--gi-step", type=int, default=1, help="frames between a frame and the previous one its GI "
                   "window reads (the animation's frame step, default 1)")
    r.add_argument("--rerender-changed", action="store_true",
                   help="render again the frames on disk that an earlier job rendered from other inputs (the "
                   "scene, its includes, the files it names changed since); without it they are kept and named")
    r.add_argument("--retries", type=int, default=3, help="times a killed frame is rendered again (per frame with --workers; a task of chunks is requeued; default 3)")
    r.add_argument("--wait", action="store_true", help="slurm: wait until the job has finished, as status --wait")
    r.add_argument("--job-dir", help="job folder (default farm-jobs/SCENE-TIME-PID)")
    r.add_argument("--allow-read", action="append", metavar="DIR",
                   help="the scene may also read under DIR (the launcher's option, passed on; repeatable)")
    r.add_argument("--allow-write", action="append", metavar="DIR",
                   help="the scene may also write and read under DIR (passed on; repeatable)")
    r.add_argument("--allow-net", metavar="HOSTS",
                   help="--allow-net: the scene may reach the network; --allow-net=HOSTS: only those hosts "
                   "(the launcher's option, passed on)")
    r.add_argument("--launcher", help="launcher program (default zorv3l_64 beside zorv-farm)")
    r.add_argument("--lib", help="engine library folder (default the folder of zorv-farm)")
    s = sub.add_parser("status", help="frames done, running and failed of a job")
    s.add_argument("job")
    s.add_argument("--wait", action="store_true", help="wait until the job has finished")
    s.add_argument("--frames", action="store_true",
                   help="a line a frame: done (node, task, time), running (node, task, time so far, progress), "
                   "failed (why) or waiting, and the log of its runs")
    c = sub.add_parser("cancel", help="cancel a job")
    c.add_argument("job")
    t = sub.add_parser("run-task", help=argparse.SUPPRESS)
    t.add_argument("job")
    t.add_argument("pass_name", choices=["gi", "frames", "cache", "tile", "join"])
    t.add_argument("index", nargs="?")
    t.add_argument("--offset", type=int, default=0, help=argparse.SUPPRESS)
    return p


def parse_args(argv):
    """zorv-farm's command line (argparse's SystemExit on a bad one)."""
    # A bare --allow-net takes no value (the scene's name after it is not
    # one); it stands apart from an empty --allow-net= (no host named).
    return parser().parse_args(["--allow-net=" + EVERY_HOST if a == "--allow-net" else a for a in argv])


def main(argv):
    try:
        args = parse_args(argv)
    except SystemExit as e:
        return FARM_USAGE if e.code else FARM_OK
    if not args.command:
        p = parser()
        p.print_usage()
        return FARM_USAGE
    try:
        if args.command == "render":
            if not args.cpus_per_task:
                args.cpus_per_task = args.threads
            return cmd_render(args)
        if args.command == "status":
            return cmd_status(args)
        if args.command == "cancel":
            return cmd_cancel(args)
        return cmd_run_task(args)
    except FarmError as e:
        warn("!!! " + str(e))
        return e.code
    except KeyboardInterrupt:
        warn("!!! Interrupted")
        return FARM_INTERRUPTED
