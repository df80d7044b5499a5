#!/usr/bin/python3
"""Scenes at scale: zorv against POV-Ray, Cycles and a bare Embree kernel.

Renders the terrain (1.5 M triangles, one light, direct light only) and the
spheres (2,500 mirror, glass and diffuse spheres, 8 bounces) of a scene folder
(default: ../shared/bench/scale beside the repository) through zorv's console
launcher, POV-Ray, Blender's Cycles and the Embree kernel, whichever are
installed (a missing one is named and skipped), and prints wall time, CPU time
and peak memory of each, then the ratios.

The terrain mesh is generated at bench time in the work folder (never in the
repository) with the folder's gen_terrain.py; it needs Debian's python3-numpy.

    bench/scale/run.py [--build build-dev] [--threads 6] [--cpus 0-5] [--runs 3]
                       [--only terrain|spheres] [--no-pov] [--no-cycles] [--no-embree]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
# The system's interpreter: the generator needs Debian's numpy.
SYSTEM_PYTHON = "/usr/bin/python3"


def default_scenes():
    up = os.path.dirname(REPO)
    for base in (up, os.path.dirname(up)):
        d = os.path.join(base, "shared", "bench", "scale")
        if os.path.isdir(d):
            return d
    return os.path.join(up, "shared", "bench", "scale")


def fail(msg):
    print("scale bench: " + msg, file=sys.stderr)
    sys.exit(1)


# The render phase of each program, tree build included, scene load excluded:
# zorv's from its scene's echo after the attach to the one after the render
# (the output is read as it comes, each line stamped), POV-Ray's from its own
# "Trace Time" statistic (its bounding tree is built while it parses), the
# Embree kernel's build plus render, Cycles' first render from its script's
# "PHASE render1" line.
ZORV_PHASE = ("attach done", "render done")
# The spheres' scene echoes no attach: its phase runs from the end of its
# parse (render and save).
ZORV_PHASE_PARSED = ("parsed", "render done")
POV_TRACE = re.compile(r"Trace Time:.*\(\s*([0-9.]+) seconds\)")
EMB_PHASE = re.compile(r"build=([0-9.]+) render=([0-9.]+)")
CYCLES_RENDER = re.compile(r"^PHASE render1 ([0-9.]+)", re.M)
BLENDER_ERROR = re.compile(r"^Error: Python|^Traceback \(most recent call last\)", re.M)


def measure(cmd, cwd, log, cpus):
    """Runs cmd; returns (wall s, CPU s, peak RSS MB, render phase s or None).
    A failing run ends the bench."""
    program = os.path.basename(cmd[0])
    if cpus and shutil.which("taskset"):
        cmd = ["taskset", "-c", cpus] + cmd
    stamps = {}
    with open(log, "w") as out:
        t0 = time.monotonic()
        # PWD too: Blender finds a relative --python file from it, not from
        # the working folder.
        p = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             env=dict(os.environ, PWD=cwd))
        for raw in p.stdout:
            now = time.monotonic()
            line = raw.decode("utf-8", "replace")
            out.write(line)
            for marker in ZORV_PHASE + ZORV_PHASE_PARSED:
                if marker in line and marker not in stamps:
                    stamps[marker] = now
        _, status, ru = os.wait4(p.pid, 0)
        wall = time.monotonic() - t0
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode != 0:
        fail("%s failed (exit %d); its output is in %s" % (program, p.returncode, log))
    text = open(log, errors="replace").read()
    if BLENDER_ERROR.search(text):
        # Blender exits 0 when its script fails.
        fail("%s: its script failed; its output is in %s" % (program, log))
    phase = None
    marks = ZORV_PHASE if ZORV_PHASE[0] in stamps else ZORV_PHASE_PARSED
    if all(m in stamps for m in marks):
        phase = stamps[marks[1]] - stamps[marks[0]]
    else:
        m = POV_TRACE.search(text) or EMB_PHASE.search(text) or CYCLES_RENDER.search(text)
        if m:
            phase = sum(float(g) for g in m.groups())
    return wall, ru.ru_utime + ru.ru_stime, ru.ru_maxrss / 1024.0, phase


class Bench:
    def __init__(self, a):
        self.a = a
        self.rows = {}      # key -> (label, [runs of (wall, cpu, mb, phase)])
        self.queue = []     # cases not run yet: (key, label, cmd, cwd, cpus or None)
        self.missing = []
        self.tree_build = {}  # threads -> s
        self.together = {}    # key -> [per round: sum over the copies of 1 / wall]

    def run(self, key, label, cmd, cwd, cpus=None):
        """Queues a case; flush() runs the queued ones (on --cpus, or on the
        CPUs given)."""
        self.queue.append((key, label, cmd, cwd, cpus))

    def run_together(self, key, label, cmds, cwd):
        """Queues a case of several commands started at once, each pinned to
        a CPU of its own from --cpus (one per command)."""
        self.queue.append((key, label, cmds, cwd, None))

    def _together(self, key, label, cmds, cwd, r):
        cpus = cpu_list(self.a.cpus)
        if len(cpus) < len(cmds):
            fail("%s needs %d CPUs in --cpus" % (label, len(cmds)))
        procs = []
        for i, (cmd, cpu) in enumerate(zip(cmds, cpus)):
            log = open(os.path.join(self.a.work, "%s.%d.%d.log" % (key, r, i)), "w")
            procs.append((subprocess.Popen(["taskset", "-c", str(cpu)] + cmd, cwd=cwd, stdout=log,
                                           stderr=subprocess.STDOUT), time.monotonic(), log, cpu))
        walls = []
        for p, t0, log, cpu in procs:
            p.wait()
            walls.append(time.monotonic() - t0)
            log.close()
            if p.returncode != 0:
                fail("%s failed on CPU %d (exit %d)" % (label, cpu, p.returncode))
        self.together.setdefault(key, []).append(sum(1.0 / w for w in walls))
        print("  %-44s run %d: %s s" % (label, r + 1, ", ".join("%.2f" % w for w in walls)), flush=True)

    def flush(self):
        """Runs the queued cases round by round (the first run of every case,
        then the second, ...), so that a change of the machine's load meets
        every case alike rather than all runs of one."""
        for r in range(self.a.runs):
            for key, label, cmd, cwd, cpus in self.queue:
                if isinstance(cmd[0], list):
                    self._together(key, label, cmd, cwd, r)
                    continue
                log = os.path.join(self.a.work, "%s.%d.log" % (key, r))
                self.rows.setdefault(key, (label, []))[1].append(measure(cmd, cwd, log, cpus or self.a.cpus))
                w, c, mb, ph = self.rows[key][1][-1]
                print("  %-44s run %d: %7.2f s wall %7.2f s CPU %7.0f MB%s" %
                      (label, r + 1, w, c, mb, "" if ph is None else "  render %.2f s" % ph), flush=True)
        self.queue = []

    def median(self, key, i=0):
        if key not in self.rows:
            return None
        vals = [r[i] for r in self.rows[key][1] if r[i] is not None]
        return statistics.median(vals) if vals else None


def cpu_list(text):
    """The CPUs of a taskset list such as "2-7" or "0,2,4-5"."""
    cpus = []
    for part in filter(None, (text or "").split(",")):
        lo, _, hi = part.partition("-")
        cpus.extend(range(int(lo), int(hi or lo) + 1))
    return cpus


def grid_sampler(spp):
    """zorv's sampler for spp samples a pixel: totalUniform, n traces an n x n
    grid (POV-Ray's +AM1 +Rn the same n x n, Cycles spp samples)."""
    n = int(round(spp ** 0.5))
    if n * n != spp:
        fail("%d samples a pixel is not a square grid" % spp)
    return "totalUniform, %d" % n


def zorv_scene(template, out_zs, threads, sampler, image, extra=""):
    text = open(template).read()
    text = text.replace("@T@", str(threads)).replace("@SAMPLER@", sampler).replace("@OUT@", image)
    if extra:
        text = text.replace("render;", extra + "\nrender;", 1)
    with open(out_zs, "w") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description="zorv at scale against POV-Ray, Cycles and Embree")
    ap.add_argument("--build", default=os.path.join(REPO, "build-dev"), help="build tree with bin/zorv3l_64")
    ap.add_argument("--scenes", default=default_scenes(),
                    help="scene folder (default: shared/bench/scale beside the repository or one level up)")
    ap.add_argument("--work", default="/tmp/zorv-scale-bench", help="generated meshes, scenes, images, logs")
    ap.add_argument("--threads", type=int, default=6)
    ap.add_argument("--cpus", default="0-5", help="taskset CPU list ('' for none)")
    ap.add_argument("--runs", type=int, default=3, help="runs per case (the median is shown)")
    ap.add_argument("--only", choices=["terrain", "spheres"])
    ap.add_argument("--no-pov", action="store_true")
    ap.add_argument("--no-cycles", action="store_true")
    ap.add_argument("--no-embree", action="store_true")
    a = ap.parse_args()
    if a.runs < 1 or a.threads < 1:
        fail("--runs and --threads take a positive number")
    if not os.path.isdir(a.scenes):
        fail("no scene folder %s (give --scenes)" % a.scenes)
    a.build = os.path.abspath(a.build)
    launcher = os.path.join(a.build, "bin", "zorv3l_64")
    if not os.access(launcher, os.X_OK):
        fail("no launcher %s (build zorv3l_64 and the engine library, or give --build)" % launcher)
    os.makedirs(a.work, exist_ok=True)
    a.work = os.path.abspath(a.work)
    bindir = os.path.join(os.path.abspath(a.build), "bin") + "/"
    pov = None if a.no_pov else shutil.which("povray")
    blender = None if a.no_cycles else shutil.which("blender")
    b = Bench(a)
    if not pov:
        b.missing.append("POV-Ray (povray)" + (" skipped" if a.no_pov else " not installed"))
    if not blender:
        b.missing.append("Cycles (blender)" + (" skipped" if a.no_cycles else " not installed"))
    T = a.threads
    print("scale bench: %d threads%s, %d runs a case, work folder %s" %
          (T, " on CPUs " + a.cpus if a.cpus else "", a.runs, a.work))
    with open("/proc/loadavg") as f:
        print("load average at start: " + " ".join(f.read().split()[:3]))

    # ---- terrain ----
    if a.only in (None, "terrain"):
        tdir = os.path.join(a.work, "terrain")
        os.makedirs(tdir, exist_ok=True)
        src = os.path.join(a.scenes, "terrain")
        if not os.path.exists(os.path.join(tdir, "terrain.obj")):
            print("generating the terrain (gen_terrain.py 867) ...", flush=True)
            r = subprocess.run([SYSTEM_PYTHON, os.path.join(src, "gen_terrain.py"), "867"], cwd=tdir)
            if r.returncode != 0:
                fail("gen_terrain.py failed (it needs python3-numpy)")
        mtl = os.path.join(tdir, "terrain.mtl")
        if not os.path.exists(mtl):
            # The mesh names a material library that the generator does not write.
            with open(mtl, "w") as f:
                f.write("newmtl ground\nKd 0.7 0.7 0.7\n")
        for f in ("pov_s1.pov", "bl_s1.py"):
            shutil.copy(os.path.join(src, f), tdir)
        print("terrain:", flush=True)
        for spp, sampler in ((1, "none"), (16, grid_sampler(16))):
            zs = os.path.join(tdir, "z_s1_%d.zs" % spp)
            zorv_scene(os.path.join(src, "z_s1.zs.in"), zs, T, sampler, "z_s1_%d.png" % spp)
            b.run("t_zorv_%d" % spp, "zorv %d spp (lazy tree)" % spp, [launcher, "-l", bindir, zs], tdir)
        zs = os.path.join(tdir, "z_s1_full.zs")
        zorv_scene(os.path.join(src, "z_s1.zs.in"), zs, T, "none", "z_s1_full.png", "oct flags, 5;")
        b.run("t_zorv_full", "zorv 1 spp (full tree, oct flags 5)", [launcher, "-l", bindir, zs], tdir)
        if pov:
            for spp, aa in ((1, ["-A"]), (16, ["+A0.0", "+AM1", "+R4"])):
                b.run("t_pov_%d" % spp, "POV-Ray %d spp" % spp,
                      [pov, "pov_s1.pov", "+W1280", "+H720", "-D", "+WT%d" % T, "+Opov_s1_%d.png" % spp] + aa, tdir)
        if blender:
            for spp in (1, 16):
                b.run("t_cy_%d" % spp, "Cycles %d spp" % spp,
                      [blender, "-b", "--factory-startup", "-t", str(T), "--python",
                       os.path.join(tdir, "bl_s1.py"), "--",
                       "terrain.obj", str(spp), os.path.join(tdir, "cy_s1_%d.png" % spp), "1"], tdir)
        emb = None
        if not a.no_embree:
            emb_src = os.path.join(a.scenes, "embree", "emb_s1.cpp")
            emb = os.path.join(a.work, "emb_s1")
            if not os.path.exists(emb):
                r = subprocess.run(["g++", "-O2", emb_src, "-lembree3", "-lpthread", "-o", emb],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if r.returncode != 0:
                    emb = None
                    b.missing.append("Embree kernel (libembree-dev) not installed")
        if emb:
            for spp in (1, 16):
                b.run("t_emb_%d" % spp, "Embree kernel %d spp" % spp,
                      [emb, str(spp), str(T), tdir, os.path.join(tdir, "emb_%d.pgm" % spp)], tdir)
        b.flush()
        if emb:
            builds = []
            for r in range(a.runs):
                m = re.search(r"build=([0-9.]+)", open(os.path.join(a.work, "t_emb_1.%d.log" % r)).read())
                if m:
                    builds.append(float(m.group(1)))
            b.emb_build = statistics.median(builds) if builds else None

        # The full tree build itself, on one thread and on T, from the
        # octree build benchmark of the same tree where it was built.
        tb = os.path.join(a.build, "bin", "zorv_terrain_build_bench")
        if os.access(tb, os.X_OK):
            log = os.path.join(a.work, "t_zorv_build.log")
            cmd = [tb, "867", str(T), str(a.runs)]
            if a.cpus and shutil.which("taskset"):
                cmd = ["taskset", "-c", a.cpus] + cmd
            with open(log, "w") as out:
                r = subprocess.run(cmd, stdout=out, stderr=subprocess.STDOUT)
            text = open(log).read()
            for m in re.finditer(r"build (\d+) threads?: ([0-9.]+) s", text):
                b.tree_build[int(m.group(1))] = float(m.group(2))
                print("  zorv full tree build, %s thread(s): %.3f s (best of %d)" % (m.group(1), float(m.group(2)),
                                                                                   a.runs), flush=True)
            if r.returncode != 0 or "same tree on 1 and %d threads: yes" % T not in text:
                print("  (the build benchmark did not confirm the same tree on 1 and %d threads: see %s)" % (T, log))
        else:
            b.missing.append("zorv_terrain_build_bench (configure with -DZORV_BENCH=ON)")

    # ---- spheres ----
    sweep = []  # the CPUs of the one-thread renders pinned in turn
    if a.only in (None, "spheres"):
        sdir = os.path.join(a.work, "spheres")
        os.makedirs(sdir, exist_ok=True)
        src = os.path.join(a.scenes, "spheres")
        for f in ("pov_s2.pov", "bl_s2.py", "spheres.json"):
            shutil.copy(os.path.join(src, f), sdir)
        # bl_s2.py calls os.path without importing os: the copy gets the import.
        with open(os.path.join(sdir, "bl_s2.py")) as f:
            text = f.read()
        if not re.search(r"^import .*\bos\b", text, re.M):
            with open(os.path.join(sdir, "bl_s2.py"), "w") as f:
                f.write("import os\n" + text)
        print("spheres:", flush=True)
        for spp in (4, 16):
            for t in sorted({1, T}):
                zs = os.path.join(sdir, "z_s2_%d_%d.zs" % (spp, t))
                zorv_scene(os.path.join(src, "z_s2.zs.in"), zs, t, grid_sampler(spp), "z_s2_%d_%d.png" % (spp, t))
                b.run("s_zorv_%d_%d" % (spp, t), "zorv %d spp, %d thread%s" % (spp, t, "s" if t > 1 else ""),
                      [launcher, "-l", bindir, zs], sdir)
        # This machine's CPUs are not equally fast, and an unpinned one-thread
        # render runs on whichever the kernel picks. The same render pinned to
        # each of the T CPUs in turn gives the one-thread time of the mean CPU
        # of the set, the fair divisor for a T-thread render that uses all of
        # them (its ideal speed-up over it is T).
        sweep = cpu_list(a.cpus)[:T] if T > 1 and len(cpu_list(a.cpus)) >= T else []
        for spp in (4, 16):
            for cpu in sweep:
                b.run("s_zorv_%d_1_cpu%d" % (spp, cpu), "zorv %d spp, 1 thread on CPU %d" % (spp, cpu),
                      [launcher, "-l", bindir, os.path.join(sdir, "z_s2_%d_1.zs" % spp)], sdir, str(cpu))
        # What this machine's cores give T threads that share nothing: T
        # one-thread renders at once, each on a CPU of its own. Their speeds
        # summed, against the one-thread render alone, bound any renderer's
        # speed-up of T threads over 1 here.
        if T > 1 and len(cpu_list(a.cpus)) >= T:
            copies = []
            for i in range(T):
                zs = os.path.join(sdir, "z_s2_4_1_copy%d.zs" % i)
                zorv_scene(os.path.join(src, "z_s2.zs.in"), zs, 1, grid_sampler(4), "z_s2_4_1_copy%d.png" % i)
                copies.append([launcher, "-l", bindir, zs])
            b.run_together("s_zorv_4_1_x%d" % T, "zorv 4 spp, %d one-thread renders at once" % T, copies, sdir)
        if pov:
            b.run("s_pov_16", "POV-Ray 16 spp", [pov, "pov_s2.pov", "+W1280", "+H720", "-D", "+WT%d" % T,
                                                 "+Opov_s2.png", "+A0.0", "+AM1", "+R4"], sdir)
            # What this machine's cores give a renderer that is not zorv: the
            # same 4 spp on 1 and T threads.
            if T > 1:
                for t in (1, T):
                    b.run("s_pov_4_%d" % t, "POV-Ray 4 spp, %d thread%s" % (t, "s" if t > 1 else ""),
                          [pov, "pov_s2.pov", "+W1280", "+H720", "-D", "+WT%d" % t, "+Opov_s2_4_%d.png" % t,
                           "+A0.0", "+AM1", "+R2"], sdir)
        if blender:
            # bl_s2.py takes: spp, output, renders, width, height, threads.
            def cycles(spp, threads, out):
                return [blender, "-b", "--factory-startup", "-t", str(threads), "--python",
                        os.path.join(sdir, "bl_s2.py"), "--", str(spp), os.path.join(sdir, out), "1", "1280", "720",
                        str(threads)]
            b.run("s_cy_16", "Cycles 16 spp", cycles(16, T, "cy_s2.png"), sdir)
            if T > 1:
                for t in (1, T):
                    b.run("s_cy_4_%d" % t, "Cycles 4 spp, %d thread%s" % (t, "s" if t > 1 else ""),
                          cycles(4, t, "cy_s2_4_%d.png" % t), sdir)
        b.flush()

    # ---- summary ----
    print("\nmedians of %d run%s (wall s / CPU s / peak MB / render phase s):" % (a.runs, "s" if a.runs > 1 else ""))
    for key, (label, runs) in b.rows.items():
        ph = b.median(key, 3)
        print("  %-44s %8.2f %8.2f %8.0f %8s" % (label, b.median(key), b.median(key, 1), b.median(key, 2),
                                               "-" if ph is None else "%.2f" % ph))

    def ratio(name, num, den, goal=None, i=0):
        x, y = b.median(num, i), b.median(den, i)
        if x is None or y is None or y <= 0:
            return
        line = "  %-58s %6.2f" % (name, x / y)
        if goal:
            line += "   (goal %s)" % goal
        print(line)

    print("\nratios:")
    ratio("terrain 1 spp, render with tree build: zorv / POV-Ray trace", "t_zorv_1", "t_pov_1", "<= 1.0", 3)
    ratio("terrain 16 spp, render with tree build: zorv / POV-Ray trace", "t_zorv_16", "t_pov_16", "<= 0.8", 3)
    ratio("terrain 1 spp, whole run: zorv / POV-Ray", "t_zorv_1", "t_pov_1")
    ratio("terrain 16 spp, whole run: zorv / POV-Ray", "t_zorv_16", "t_pov_16")
    ratio("terrain 1 spp: zorv / Cycles", "t_zorv_1", "t_cy_1")
    ratio("terrain 16 spp: zorv / Cycles", "t_zorv_16", "t_cy_16")
    ratio("terrain peak memory: zorv / POV-Ray", "t_zorv_1", "t_pov_1", "<= 1.1", 2)
    ratio("terrain 1 spp, render phase: full tree / lazy default", "t_zorv_full", "t_zorv_1", None, 3)
    eb = getattr(b, "emb_build", None)
    if eb and a.threads in b.tree_build:
        print("  %-58s %6.2f   (goal <= 3.0; %.3f s over %.3f s)" % (
            "terrain full tree build, %d threads: zorv / Embree" % a.threads,
            b.tree_build[a.threads] / eb, b.tree_build[a.threads], eb))
    ratio("spheres 16 spp: zorv / POV-Ray", "s_zorv_16_%d" % T, "s_pov_16", "<= 1.0")
    ratio("spheres 16 spp: zorv / Cycles", "s_zorv_16_%d" % T, "s_cy_16")
    if T > 1:
        for spp in (4, 16):
            ratio("spheres %d spp: speed-up of %d threads over 1" % (spp, T), "s_zorv_%d_1" % spp,
                  "s_zorv_%d_%d" % (spp, T), ">= 5.0")
            ratio("spheres %d spp: CPU time, %d threads / 1" % (spp, T), "s_zorv_%d_%d" % (spp, T),
                  "s_zorv_%d_1" % spp, "<= 1.15", 1)
        # The same speed-ups of the other renderers on this machine: where
        # they fall short of T too, the machine's cores (shared caches,
        # siblings, clocks) bound the figure, not zorv's threads.
        for spp in (4, 16):
            ratio("spheres %d spp: the same, zorv's render and save alone" % spp, "s_zorv_%d_1" % spp,
                  "s_zorv_%d_%d" % (spp, T), None, 3)
        if sweep:
            for spp in (4, 16):
                per_cpu = [b.median("s_zorv_%d_1_cpu%d" % (spp, c), i) for c in sweep for i in (0, 1)]
                walls, cpus_s = per_cpu[0::2], per_cpu[1::2]
                par = b.median("s_zorv_%d_%d" % (spp, T)), b.median("s_zorv_%d_%d" % (spp, T), 1)
                if None in walls or None in par:
                    continue
                print("  %-58s %6.2f   (goal >= 5.0; one thread %.2f-%.2f s by CPU, mean %.2f s)" % (
                    "spheres %d spp: %d threads over 1 thread on the mean CPU" % (spp, T),
                    statistics.mean(walls) / par[0], min(walls), max(walls), statistics.mean(walls)))
                print("  %-58s %6.2f   (goal <= 1.15)" % (
                    "spheres %d spp: CPU time, %d threads / the mean CPU's 1" % (spp, T),
                    par[1] / statistics.mean(cpus_s)))
        alone, inv = b.median("s_zorv_4_1"), b.together.get("s_zorv_4_1_x%d" % T)
        if alone and inv:
            print("  %-58s %6.2f   (the one-thread render alone over each copy's time, summed)" % (
                "spheres 4 spp: the machine's ceiling, %d renders at once" % T, alone * statistics.median(inv)))
        ratio("spheres 4 spp: POV-Ray's speed-up of %d threads over 1" % T, "s_pov_4_1", "s_pov_4_%d" % T)
        ratio("spheres 4 spp: the same, POV-Ray's trace alone", "s_pov_4_1", "s_pov_4_%d" % T, None, 3)
        ratio("spheres 4 spp: Cycles' speed-up of %d threads over 1" % T, "s_cy_4_1", "s_cy_4_%d" % T)
        ratio("spheres 4 spp: the same, Cycles' render alone", "s_cy_4_1", "s_cy_4_%d" % T, None, 3)
    for m in b.missing:
        print("skipped: " + m)


if __name__ == "__main__":
    main()
