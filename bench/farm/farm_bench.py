#!/usr/bin/python3
"""The farm against one process: a 24-frame animation with per-frame GI files
(anim24.zs) rendered by zorv-farm on a Slurm cluster of three nodes of two
CPUs each (GI pass included; three workers that each take the next frame
left, two threads a task), and by one launcher process with two threads.
Prints both wall times and the speed-up (goal: at least 2.7), then the
launcher's start-up per process (engine library, CPU-tuned core, resource
archive: a script that renders nothing, goal: under 0.2 s).

  python3 bench/farm/farm_bench.py BIN_DIR [--runs N] [--workers N | --workers 0 --chunk N]
                                   [--versus-chunks] [--samples N] [--own-window] [--one-pass]
                                   [--scene FILE] [--repeat N] [--loaded-baseline]

anim24.zs blends the frame before's blended records into each frame (a
second weight) and fills the cache in a prerender of two passes, so each
frame's GI depends on every frame before it and the GI pass is one task over
the frames in order. With --own-window --one-pass each frame's GI file is
its own, and the GI pass is three tasks at once. --workers 0 renders the
frames in chunks of --chunk frames (default 8) instead, one task a chunk
(with --own-window --one-pass the GI pass is then one task per chunk);
--versus-chunks runs both farms in each run, the workers first.

Also prints the load average, the one process's CPU time and the farm
launchers' CPU time by pass (from the task logs), which load barely changes.

Needs 6 idle cores for a fair figure: the three nodes share this machine.
With --loaded-baseline the one process renders while the two other nodes'
cores run the same render (as a farm node's neighbours do on this machine),
so that both sides meet the same shared caches and memory: the baseline is
the median of the three renders' times, each on one node's cores.
"""

import argparse
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "system", "farm"))
import slurmcluster  # noqa: E402


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def farm_cpu(job):
    """The launchers' CPU time of a job's tasks, by pass, from the task logs'
    "--- PASS task N on NODE ended: exit C, launcher CPU S s, wall W s" lines."""
    cpu, walls, spans = {}, {}, {}
    logs = os.path.join(job, "logs")
    for name in os.listdir(logs):
        if name.endswith(".log") and not name.endswith(".slurm.log"):
            with open(os.path.join(logs, name)) as f:
                for line in f:
                    m = re.match(r"^--- (\w+) task (\d+) on (\S+) ended: exit \d+, launcher CPU ([\d.]+) s, "
                                 r"wall ([\d.]+) s \(clock ([\d.]+) to ([\d.]+)\)", line)
                    if m:
                        cpu[m.group(1)] = cpu.get(m.group(1), 0.0) + float(m.group(4))
                        walls.setdefault(m.group(1), []).append(float(m.group(5)))
                        # A worker's launcher runs (one a frame): from the first's start to the last's end.
                        key = "%s %s on %s" % (m.group(1), m.group(2), m.group(3))
                        b, e, n = spans.get(key, (float(m.group(6)), float(m.group(7)), 0))
                        spans[key] = (min(b, float(m.group(6))), max(e, float(m.group(7))), n + 1)
    return cpu, walls, spans


def timed(cmd, cwd, env=None):
    t0 = time.monotonic()
    r = subprocess.run(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       universal_newlines=True)
    if r.returncode != 0:
        raise SystemExit("failed (%d): %s\n%s" % (r.returncode, " ".join(cmd), r.stdout[-3000:]))
    return time.monotonic() - t0, r.stdout


def main():
    p = argparse.ArgumentParser()
    p.add_argument("bin")
    p.add_argument("--runs", type=int, default=10, help="launcher start-ups to average")
    p.add_argument("--gi", default="auto", help="zorv-farm's --gi (off: no GI pass, for comparing without it)")
    p.add_argument("--scene", default=os.path.join(HERE, "anim24.zs"),
                   help="the 24-frame animation (default anim24.zs beside this script)")
    p.add_argument("--chunk", type=int, default=8, help="with --workers 0 or --versus-chunks: frames per farm task "
                   "(default 8)")
    p.add_argument("--workers", type=int, default=3,
                   help="zorv-farm's --workers: N tasks that each take the next frame left (default 3; 0: chunks)")
    p.add_argument("--samples", type=int, help="picture samples per pixel in place of the scene's 16 "
                   "(heavier frames, the GI pass unchanged: how the figure grows with the frames' weight)")
    p.add_argument("--own-window", action="store_true",
                   help="anim24.zs with a GI window of the earlier frames' own records only (no second weight)")
    p.add_argument("--one-pass", action="store_true",
                   help="anim24.zs with a prerender of one pass (with --own-window: each frame's GI apart)")
    p.add_argument("--versus-chunks", action="store_true",
                   help="with --workers: in each run, the farm in chunks (--chunk) too, right after the workers")
    p.add_argument("--repeat", type=int, default=1,
                   help="one process and farm, interleaved, this many times; the median speed-up is the figure")
    p.add_argument("--loaded-baseline", action="store_true",
                   help="the one process renders on each node's cores at once; its time is their median")
    p.add_argument("--no-pin", action="store_true",
                   help="let the nodes' tasks and the one process run on any of this process's CPUs")
    a = p.parse_args()
    if a.repeat < 1:
        raise SystemExit("--repeat needs at least 1")
    if a.loaded_baseline and a.no_pin:
        raise SystemExit("--loaded-baseline needs the nodes' cores: leave out --no-pin")
    bin_dir = os.path.abspath(a.bin)
    launcher = os.path.join(bin_dir, "zorv3l_64")
    work = tempfile.mkdtemp(prefix="zorv-farm-bench-")
    cluster = slurmcluster.Cluster()
    try:
        with open(a.scene) as f:
            text = f.read()
        if a.own_window:
            if "{(1, 0.25, 9)}" not in text:
                raise SystemExit("--own-window: the scene has no window {(1, 0.25, 9)} to change")
            text = text.replace("{(1, 0.25, 9)}", "{(1, 0, 9)}")
        if a.one_pass:
            if "fg prerender, 0.125, 2, 0.05;" not in text:
                raise SystemExit("--one-pass: the scene has no 'fg prerender, 0.125, 2, 0.05;' to change")
            text = text.replace("fg prerender, 0.125, 2, 0.05;", "fg prerender, 0.125, 1, 0.05;")
        if a.samples:
            if "sett imageSampler, rotUniform, 16;" not in text:
                raise SystemExit("--samples: the scene has no 'sett imageSampler, rotUniform, 16;' to change")
            text = text.replace("sett imageSampler, rotUniform, 16;", "sett imageSampler, rotUniform, %d;" % a.samples)
        with open(os.path.join(work, "anim24.zs"), "w") as f:
            f.write(text)
        print("load average at the start: %s (%d processors)" % (load(), os.cpu_count() or 0))
        # Real nodes have cores of their own: each node's slurmd (and so its
        # tasks) gets two of the last six CPUs this process may use, and the
        # one process the first node's two, so that neither side's threads
        # meet each other or wander onto the CPUs that take the machine's
        # interrupts.
        allowed = sorted(os.sched_getaffinity(0))
        node_cpus, one_cpus = None, None
        if not a.no_pin:
            if len(allowed) < 6:
                raise SystemExit("pinning needs six CPUs (this process may use %d); run with --no-pin"
                                 % len(allowed))
            node_cpus = [set(allowed[-6 + 2 * k:len(allowed) - 4 + 2 * k]) for k in range(3)]
            one_cpus = node_cpus[0]
            print("nodes on CPUs %s; the one process on CPUs %s" % (
                ", ".join(",".join(map(str, sorted(c))) for c in node_cpus), ",".join(map(str, sorted(one_cpus)))))

        def one_command(out, cpus):
            pin = ["taskset", "-c", ",".join(map(str, sorted(cpus)))] if cpus else []
            return pin + [launcher, "-l", bin_dir + "/", "--threads", "2", "--output", out + "/f_####.png",
                          "anim24.zs"]

        def one_process(run):
            out = "one%d" % run
            os.mkdir(os.path.join(work, out))
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            if not a.loaded_baseline:
                wall, _ = timed(one_command(out, one_cpus), work)
            else:
                # The same render on every node's cores at once: the first
                # node's writes the frames compared with the farm's.
                outs = [out] + ["%s_n%d" % (out, k + 1) for k in range(1, len(node_cpus))]
                for o in outs[1:]:
                    os.mkdir(os.path.join(work, o))
                t0 = time.monotonic()
                walls, texts = [0.0] * len(outs), [""] * len(outs)
                procs = [subprocess.Popen(one_command(o, c), cwd=work, stdout=subprocess.PIPE,
                                          stderr=subprocess.STDOUT, universal_newlines=True)
                         for o, c in zip(outs, node_cpus)]

                def wait(k):
                    texts[k], _ = procs[k].communicate()
                    walls[k] = time.monotonic() - t0

                waiters = [threading.Thread(target=wait, args=(k,)) for k in range(len(procs))]
                for w in waiters:
                    w.start()
                for w in waiters:
                    w.join()
                for proc, text in zip(procs, texts):
                    if proc.returncode != 0:
                        raise SystemExit("failed (%d): %s\n%s" % (proc.returncode, " ".join(proc.args), text[-3000:]))
                wall = sorted(walls)[len(walls) // 2]
                print("one process on each node's cores at once: %s s; median %.2f s"
                      % (", ".join("%.2f" % w for w in walls), wall))
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            cpu = after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime
            if a.loaded_baseline:
                cpu /= len(node_cpus)
            print("one process, 2 threads: %.2f s, CPU %.2f s" % (wall, cpu))
            return wall, cpu

        cluster.start(node_cpus)
        # A cluster that has just started schedules its first jobs late (its
        # nodes register); a farm's cluster has been up for long: one small
        # array through all three nodes first.
        r = cluster.run("sbatch", "--wait", "--array=1-3", "--cpus-per-task=2", "--output=/dev/null",
                        "--chdir=" + work, "--wrap=true")
        if r.returncode != 0:
            raise SystemExit("the cluster's warm-up job failed: " + r.stdout)
        farm = os.path.join(bin_dir, "zorv-farm")
        speedups = {}
        modes = []
        if a.workers:
            modes.append(("%d workers" % a.workers, ["--workers", str(a.workers)]))
        if not a.workers or a.versus_chunks:
            modes.append(("chunks of %d" % a.chunk, ["--chunk", str(a.chunk)]))
        for run in range(a.repeat):
            if a.repeat > 1:
                print("--- run %d of %d" % (run + 1, a.repeat))
            one, one_cpu = one_process(run)
            for mode, options in modes:
                out_dir = "farm%d%s" % (run, mode.split()[0])
                os.mkdir(os.path.join(work, out_dir))
                if len(modes) > 1:
                    print("- farm with %s" % mode)
                t0, clock0 = time.monotonic(), time.time()
                _, out = timed([sys.executable, farm, "render", "anim24.zs", "--engine", "slurm", "--frames", "0-23"]
                               + options + ["--threads", "2", "--cpus-per-task", "2",
                                            "--output", out_dir + "/f_####.png", "--gi", a.gi],
                               work, cluster.env)
                submitted = time.monotonic() - t0
                job = [l[5:] for l in out.splitlines() if l.startswith("Job: ")][0]
                timed([sys.executable, farm, "status", job, "--wait"], work, cluster.env)
                waited = time.monotonic() - t0
                cpu, walls, spans = farm_cpu(job)
                # The farm's time: from the submission to the end of its last task
                # (status --wait notices it up to a poll of 1 s later).
                farm_time = max(e for _, e, _ in spans.values()) - clock0
                print("farm, 3 nodes x 2 CPUs: %.2f s to the last task's end, %.2f s to status --wait's return (%s)"
                      % (farm_time, waited, "no GI pass" if a.gi == "off" else "GI pass included"))
                print("speed-up: %.2f (goal 2.7); load average now: %s" % (one / farm_time, load()))
                print("farm launchers' CPU: %s, total %.2f s (one process: %.2f s)" % (
                    ", ".join("%s pass %.2f s" % (k, v) for k, v in sorted(cpu.items())), sum(cpu.values()), one_cpu))
                # When each launcher ran, from the submission on: the gaps are the
                # scheduler's and the job's own overhead.
                print("zorv-farm render (plan and sbatch) took %.2f s" % submitted)
                print("farm launchers, seconds after the submission began: %s" % "; ".join(
                    "%s %.2f-%.2f%s" % (k, b - clock0, e - clock0, " (%d runs)" % n if n > 1 else "")
                    for k, (b, e, n) in sorted(spans.items(), key=lambda i: i[1])))
                same = sum(1 for f in range(0, 24)
                           if open(os.path.join(work, "one%d" % run, "f_%04d.png" % f), "rb").read() ==
                           open(os.path.join(work, out_dir, "f_%04d.png" % f), "rb").read())
                print("frames equal to the one-process render, byte for byte: %d of 24" % same)
                speedups.setdefault(mode, []).append(one / farm_time)
        if a.repeat > 1:
            for mode, values in speedups.items():
                v = sorted(values)
                print("speed-up with %s over %d interleaved runs: median %.2f (%s) (goal 2.7)"
                      % (mode, len(v), v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2,
                         ", ".join("%.2f" % x for x in values)))
        with open(os.path.join(work, "empty.zs"), "w") as f:
            f.write("// renders nothing\n")
        times, cpus = [], []
        for _ in range(a.runs):
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            t, _ = timed([launcher, "-l", bin_dir + "/", "empty.zs"], work)
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            times.append(t)
            cpus.append(after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime)
        times.sort()
        cpus.sort()
        # On a busy machine the wall time holds the waits for a core; the CPU
        # time is the start-up's own work.
        print("launcher start-up: wall median %.3f s (best %.3f, worst %.3f), CPU median %.3f s, over %d runs"
              " (goal < 0.2 s)" % (times[len(times) // 2], times[0], times[-1], cpus[len(cpus) // 2], len(times)))
    finally:
        cluster.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
