"""zorv-farm driven as a user drives it: the local engine on this machine,
and the slurm engine on a cluster of three nodes that this program starts
once for all its tests and stops by process id at the end, also when a test
fails. Every picture is compared, decoded by ImageMagick, with the same
frame or still rendered by one launcher process on one thread.

  python3 test_farm.py BIN_DIR [unittest arguments]
"""

import argparse
import concurrent.futures
import errno
import io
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
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import slurmcluster  # noqa: E402
from slurmcluster import wait_until  # noqa: E402

BIN = None
CLUSTER = None
FRAMES = list(range(0, 8))


def load_farm():
    """zorv-farm's package as the build's bin/ holds it (beside zorv-farm)."""
    if BIN not in sys.path:
        sys.path.insert(0, BIN)
    import zorvfarm
    if os.path.dirname(os.path.dirname(os.path.abspath(zorvfarm.__file__))) != os.path.abspath(BIN):
        raise AssertionError("zorvfarm imported from %s, not from %s" % (zorvfarm.__file__, BIN))
    return zorvfarm


def pixels(path, chop=0):
    """The picture's samples, decoded by ImageMagick (an independent reader),
    less its bottom `chop` rows."""
    r = subprocess.run(["convert", path] + (["-gravity", "South", "-chop", "0x%d" % chop] if chop else [])
                       + ["-depth", "16", "rgba:-"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise AssertionError("cannot decode %s: %s" % (path, r.stderr.decode(errors="replace")))
    return r.stdout


def pixels_of_bytes(data):
    with tempfile.NamedTemporaryFile(suffix=".png") as f:
        f.write(data)
        f.flush()
        return pixels(f.name)


class Workdir:
    """A scratch folder with the test scenes, removed afterwards."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="zorv-farm-test-")
        for name in os.listdir(os.path.join(HERE, "scenes")):
            shutil.copy(os.path.join(HERE, "scenes", name), self.dir)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def remove(self):
        if os.environ.get("ZORV_KEEP_CLUSTER"):
            print("work folder kept: %s" % self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)


def farm(work, *args, env=None):
    return subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm")] + list(args), cwd=work.dir,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True,
                          env=env or os.environ)


def farm_in_folder(folder, *args, env=None):
    return subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm")] + list(args), cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True,
                          env=env or os.environ)


def one_process(work, scene, *options):
    """The reference: the scene in one launcher process on one thread."""
    r = subprocess.run([os.path.join(BIN, "zorv3l_64"), "-l", BIN + "/", "--threads", "1"] + list(options) + [scene],
                       cwd=work.dir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
    if r.returncode != 0:
        raise AssertionError("one-process render failed (%d):\n%s" % (r.returncode, r.stdout))


def launcher_offers(*options):
    """Fails the test, naming them, when the launcher's -h lacks options of
    the farm contract that the test drives."""
    r = subprocess.run([os.path.join(BIN, "zorv3l_64"), "-l", BIN + "/", "-h"], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, universal_newlines=True)
    missing = [o for o in options if o not in r.stdout]
    if missing:
        raise AssertionError("the launcher does not offer %s (farm contract; its -h:\n%s)"
                             % (", ".join(missing), r.stdout))


def running_task(job, frame):
    """Waits until a frame of a job runs and gives its node and launcher's
    pid from the frame's state file; fails if the frame ends first."""
    state = os.path.join(job, "state", "frames-%d" % frame)

    def running():
        # No file yet: the job folder is still being made.
        text = (load_farm().read_text(state, "") or "").split("\n")
        if text[0] == "done":
            raise AssertionError("frame %d ended before the test saw it running: is it held (HeldFrames)?" % frame)
        return (text[1].split()[0], int(text[1].split()[1])) if text[0] == "running" else None

    return wait_until("frame %d running" % frame, running, poll=0.02)


def process_gone(pid):
    """Whether a process has ended (gone, or a zombie nobody reaped yet)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except (FileNotFoundError, ProcessLookupError):
        return True


class HeldFrames:
    """A launcher in front of the real one that holds the first run of each
    chosen frame under way until the test lets it go: the run says that its
    frame started, as the launcher does, then blocks opening a FIFO of its
    own; released, it becomes the real launcher. A later run of the frame (a
    retry) is not held, nor are runs on the node except_node. A test thus
    kills, cancels or loses a frame that is surely still under way, and sees
    it start, whatever else the machine runs. Pass `args` to zorv-farm."""

    def __init__(self, work, name, frames, except_node=None):
        self.dir = work.path(name)
        os.mkdir(self.dir)
        self.frames = list(frames)
        for f in self.frames:
            os.mkfifo(self.path("hold", f))
        # Its name holds the launcher's, as zorv-farm's status looks for it.
        self.launcher = os.path.join(self.dir, "zorv3l-held")
        write(self.launcher, """#!/bin/sh
holds=%s
frames=
prev=
for a in "$@"; do
  if [ "$prev" = --frames ]; then frames=$a; fi
  prev=$a
done
case " $* " in *" --gi-only "*) frames= ;; esac
if [ -n "$frames" ] && [ "${SLURMD_NODENAME:-}" != %s ] &&
   mv "$holds/hold-$frames" "$holds/held-$frames" 2>/dev/null; then
  echo $$ > "$holds/pid-$frames"
  echo "*** Frame $frames start"
  exec 3< "$holds/held-$frames"
  exec 3<&-
fi
exec %s "$@"
""" % (shlex.quote(self.dir), shlex.quote(except_node or "-"), shlex.quote(os.path.join(BIN, "zorv3l_64"))))
        os.chmod(self.launcher, 0o755)
        self.args = ["--launcher", self.launcher, "--lib", BIN]

    def path(self, kind, frame):
        return os.path.join(self.dir, "%s-%d" % (kind, frame))

    def held_pid(self, frame):
        """The pid of the run holding the frame, once it has said so; else None."""
        text = load_farm().read_text(self.path("pid", frame), "") or ""
        return int(text) if text.strip().isdigit() else None

    def drop(self):
        """Frames no run has taken yet will not be held (call before release)."""
        for f in self.frames:
            try:
                os.unlink(self.path("hold", f))
            except FileNotFoundError:
                pass

    def release(self, frame):
        """Lets the held run of a frame go on into the real launcher; returns
        once that run has opened its FIFO. Fails if the run has ended."""
        def opened():
            try:
                fd = os.open(self.path("held", frame), os.O_WRONLY | os.O_NONBLOCK)
            except OSError as e:
                # ENXIO: no reader yet (the run is about to open it).
                pid = self.held_pid(frame)
                if e.errno != errno.ENXIO or (pid and process_gone(pid)):
                    raise AssertionError("frame %d's held run cannot be released: %s" % (frame, e))
                return False
            os.close(fd)
            return True
        wait_until("frame %d's held run waiting" % frame, opened, poll=0.02)

    def close(self):
        """After a test, also a failed one: no held run is left behind."""
        for f in self.frames:
            pid = self.held_pid(f)
            if pid and not process_gone(pid) and "zorv3l-held" in (
                    load_farm().read_text("/proc/%d/cmdline" % pid, "") or ""):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass


def job_of(output):
    for line in output.splitlines():
        if line.startswith("Job: "):
            return line[5:].strip()
    raise AssertionError("no job folder in:\n" + output)


class Planner(unittest.TestCase):
    """The plan's arithmetic, against cases worked by hand."""

    def test_frame_lists(self):
        f = load_farm()
        for text, frames in [("1-5", [1, 2, 3, 4, 5]), ("1-10x3", [1, 4, 7, 10]), ("3,1,2-4", [3, 1, 2, 4]),
                             ("0", [0]), ("7-7x5", [7])]:
            self.assertEqual(f.parse_frames(text), frames, text)
            self.assertEqual(f.parse_frames(f.frames_text(frames)), frames, text)
        for bad in ["", "5-1", "1-4x0", "a", "1-", "-3", "1-2000000"]:
            with self.assertRaises(f.FarmError, msg=bad):
                f.parse_frames(bad)

    def test_tiles_cover_the_picture_once(self):
        f = load_farm()
        for w, h, c, r in [(48, 36, 4, 4), (7, 5, 3, 2), (1, 1, 1, 1), (100, 3, 7, 3)]:
            seen = [[0] * w for _ in range(h)]
            for x0, y0, x1, y1 in f.tile_regions(w, h, c, r):
                for y in range(y0, y1):
                    for x in range(x0, x1):
                        seen[y][x] += 1
            self.assertEqual({v for row in seen for v in row}, {1}, (w, h, c, r))
        with self.assertRaises(f.FarmError):
            f.tile_regions(3, 3, 4, 1)

    def test_passes_of_a_plan(self):
        """Per-frame GI files give a GI pass before the frames for the files
        that tasks need from others; frames whose outputs exist are left
        out; --first-frame reaches back as far as the GI window (one frame
        here)."""
        f = load_farm()
        work = Workdir()
        try:
            with open(work.path("anim_gi.zs")) as src:
                text = src.read()
            with open(work.path("plain.zs"), "w") as dst:
                dst.write("".join(line + "\n" for line in text.split("\n") if "timeGradients" not in line))
            # A window of the frames' own records only, filled by one
            # prerender pass (anim_gi.zs has one): each file is its frame's
            # alone. With two passes a frame's records depend on its window.
            with open(work.path("own.zs"), "w") as dst:
                dst.write(text.replace("{(1, 0.25, 9)}", "{(1, 0, 9)}"))
            with open(work.path("twopass.zs"), "w") as dst:
                dst.write(text.replace("{(1, 0.25, 9)}", "{(1, 0, 9)}").replace("0.25, 1, 0.05", "0.25, 2, 0.05"))
            subprocess.run(["convert", "-size", "2x2", "xc:gray", work.path("a_0003.png")], check=True)
            # Frame 3's picture exists. A task's own earlier frames stay in
            # its window; the GI pass makes the files of the others: each on
            # its own where a file is its frame's alone (own.zs: one task per
            # chunk for the files it is the first to need), else all frames
            # from the first in order in one task (twopass.zs, and anim_gi.zs,
            # which blends earlier frames into each file). Each frame task
            # waits only for the GI tasks of the files it needs: a chunk that
            # needs none starts at once.
            cases = [
                ("own.zs", "2-6", 2, None, {"gi": [[3], [4]], "frames": [[2, 4], [5, 6]]},
                 [[["gi", 1]], [["gi", 2]]]),
                ("own.zs", "1-4", 1, None, {"gi": [[1], [3]], "frames": [[1], [2], [4]]},
                 [[], [["gi", 1]], [["gi", 2]]]),
                ("own.zs", "0-5", 2, None, {"gi": [[1, 3], [4]], "frames": [[0, 1], [2, 4], [5]]},
                 [[], [["gi", 1]], [["gi", 2]]]),
                ("twopass.zs", "2-6", 2, None, {"gi": [[2, 3, 4]], "frames": [[2, 4], [5, 6]]},
                 [[["gi", 1]], [["gi", 1]]]),
                ("twopass.zs", "0-5", 2, None, {"gi": [[0, 1, 2, 3, 4]], "frames": [[0, 1], [2, 4], [5]]},
                 [[], [["gi", 1]], [["gi", 1]]]),
                ("anim_gi.zs", "2-6", 2, None, {"gi": [[2, 3, 4]], "frames": [[2, 4], [5, 6]]},
                 [[["gi", 1]], [["gi", 1]]]),
                ("anim_gi.zs", "2-6", 4, 1, {"gi": [[1, 2, 3]], "frames": [[2, 4, 5, 6]]}, [[["gi", 1]]]),
                ("anim_gi.zs", "1-4", 1, None, {"gi": [[1, 2, 3]], "frames": [[1], [2], [4]]},
                 [[], [["gi", 1]], [["gi", 1]]]),
                ("plain.zs", "1-8x2", 3, None, {"frames": [[1, 5, 7]]}, [[]]),
            ]
            # Workers (--workers N) take any frame: every frame's needs are
            # those of a chunk of one, files of their frames' own are
            # computed in N GI tasks at most, and each worker starts once
            # every GI task has started (not ended: it starts each frame
            # when that frame's files are done); no more workers than frames.
            workers_cases = [
                ("own.zs", "0-5", 2, {"gi": [[0, 1], [3, 4]], "frames": [[0, 1, 2, 4, 5]] * 2},
                 [[["gi", 1], ["gi", 2]]] * 2),
                ("anim_gi.zs", "2-6", 3, {"gi": [[2, 3, 4, 5]], "frames": [[2, 4, 5, 6]] * 3}, [[["gi", 1]]] * 3),
                ("plain.zs", "1-8x2", 5, {"frames": [[1, 5, 7]] * 3}, [[]] * 3),
            ]
            cases = [c[:3] + (0,) + c[3:] for c in cases] + [(s, fr, 1, w, None, p, a)
                                                              for s, fr, w, p, a in workers_cases]
            for scene, frames, chunk, workers, first, passes, after in cases:
                args = f.argparse.Namespace(scene=scene, frames=frames, chunk=chunk, workers=workers, first_frame=first,
                                            tiles=None, size=None, output="a_####.png", engine="local", threads=1,
                                            gi="auto", gi_step=1, retries=3, job_dir="job",
                                            launcher=os.path.join(BIN, "zorv3l_64"), lib=BIN)
                record, _ = f.plan(args, work.dir)
                self.assertEqual({k: [t["frames"] for t in v] for k, v in record["passes"].items()}, passes, scene)
                self.assertEqual([t["after"] + t.get("start_after", []) for t in record["passes"]["frames"]], after,
                                 scene)
                if workers:
                    self.assertEqual([t["after"] for t in record["passes"]["frames"]], [[]] * len(after), scene)
                self.assertEqual([bool(t.get("pull")) for t in record["passes"]["frames"]],
                                 [bool(workers)] * len(after), scene)
                self.assertEqual(record["order"], [p for p in ("gi", "frames") if p in passes])
        finally:
            work.remove()

    def test_frames_gi_apart_only_where_every_setting_says_so(self):
        """A frame's GI is computed apart from the frames before it only when
        the window has no second weight and no photon window, the prerender
        has one pass and the frame adds no record, all as literals."""
        f = load_farm()
        base = {"w": "fg timeGradients, 0.5, {(1, 0, 9)};", "p": "fg prerender, 0.125, 1, 0.05;",
                "g": "fg gradientsFlags, 5;"}
        cases = [
            ({}, True),
            ({"w": "fg timeGradients, 0.5, {(1, 0, 9), (0.5, 0, 9)};"}, True),
            ({"p": "finalGather prerender, 0.125, 1, 0.05;", "g": "finalGather gradientsFlags, 1;"}, True),
            ({"w": "fg timeGradients, 0.5, {(1, 0.25, 9)};"}, False),     # a second weight
            ({"w": "fg timeGradients, 0.5, {(1, 0, 9), (1, w, 9)};"}, False),  # not a literal
            ({"w": "pm timePrecached, 0.5, {(1, 0, 9)};"}, False),      # a photon window
            ({"p": "fg prerender, 0.125, 2, 0.05;"}, False),          # two prerender passes
            ({"p": "fg prerender, 0.125, n, 0.05;"}, False),
            ({"p": ""}, False),                                     # no prerender: the frame adds them
            ({"g": "fg gradientsFlags, 7;"}, False),                  # the frame adds records
            ({"g": ""}, False),
            ({"g": "fg gradientsFlags, 5;\nfg gradientsFlags, 6;"}, False),
        ]
        for change, apart in cases:
            parts = dict(base, **change)
            self.assertEqual(f.frames_gi_apart(["\n".join(parts.values())]), apart, change)
        # Statements may lie in different files of the scene.
        self.assertTrue(f.frames_gi_apart([base["w"], base["p"] + base["g"]]))

    def test_missing_input_fails_before_anything_runs(self):
        work = Workdir()
        try:
            with open(work.path("textured.zs"), "w") as s:
                s.write('bitmap bm, "textures/wood.png";\ncamera perspective, (8, -8), 40, (0, 0, -3)@<>;\n'
                        'sett outputTo, "t.png";\nfor (var f = 1; f <= 2; f++) anim renderFrame, f;\n')
            r = farm(work, "render", "textured.zs", "--frames", "1-2", "--job-dir", "job")
            self.assertEqual(r.returncode, 5, r.stdout)
            self.assertIn("textures/wood.png", r.stdout)
            self.assertFalse(os.path.exists(work.path("job")), "a job was made for a scene with a missing input")
        finally:
            work.remove()

    def test_a_tiled_still_the_joiner_cannot_write_is_refused_first(self):
        """Tiles join into PNG or EXR only: another output (the scene's own
        .hdr name, or --output) is refused before any tile renders, naming
        the options that work; before, every tile rendered and the join
        failed at the end."""
        work = Workdir()
        try:
            for args in (["still.zs", "--tiles", "2x2", "--output", "s.hdr"],
                         ["still.zs", "--tiles", "2x2", "--output", "s.tif"],
                         ["hdr.zs", "--tiles", "2x1"]):
                with self.subTest(args=args):
                    with open(work.path("still.zs")) as src, open(work.path("hdr.zs"), "w") as dst:
                        dst.write(re.sub(r"sett outputTo, [^;]*;", "sett outputTo, 'own.hdr';", src.read()))
                    r = farm(work, "render", *(args + ["--job-dir", "job"]))
                    self.assertEqual(r.returncode, 2, r.stdout)
                    self.assertRegex(r.stdout, r"!!! --tiles joins the tiles into a PNG or EXR picture, not '\S+': "
                                               r"give --output NAME.png or NAME.exr, or render the still in one task "
                                               r"\(--frames 0\)\n")
                    self.assertFalse(os.path.exists(work.path("job")), r.stdout)
        finally:
            work.remove()


class JobScripts(unittest.TestCase):
    """The Slurm job script writer alone (zorvfarm.sbatch): how each name is
    written into an #SBATCH line, the names refused, the lines of a script,
    and a pass split into arrays below the cluster's MaxArraySize. The
    cluster test below submits such scripts (names with every character
    here, more tasks than MaxArraySize)."""

    def test_names_in_sbatch_lines(self):
        f = load_farm()
        cases = [  # name, as a value, as a log name (Slurm's % patterns)
            ("/show/shot 12", '"/show/shot 12"', '"/show/shot 12"'),
            ("/show/my shot's", '"/show/my shot\'s"', '"/show/my shot\'s"'),
            ('/show/a "b"', '"/show/a \\"b\\""', '"/show/a \\"b\\""'),
            ("/show/a\\b", '"/show/a\\\\b"', '"/show/a\\\\b"'),
            ("/show/$HOME `id` $(id)", '"/show/$HOME `id` $(id)"', '"/show/$HOME `id` $(id)"'),
            ("/show/100%j %a", '"/show/100%j %a"', '"/show/100%%j %%a"'),
            ("/show/#7", '"/show/#7"', '"/show/#7"'),
        ]
        for name, value, log in cases:
            with self.subTest(name=name):
                self.assertEqual(f.sbatch_value(name), value)
                self.assertEqual(f.sbatch_value(name, pattern=True), log)
        for name, char in [("a\nb", "a newline (\\n)"), ("a\rb", "a carriage return (\\r)"),
                           ("a\tb", "a tab (\\t)"), ("a\x1bb", "the control character 0x1b"),
                           ("a\x7fb", "the control character 0x7f"),
                           # A byte that is not UTF-8, as Python holds it in a name.
                           ("a\udcffb", "the byte 0xff, which is not UTF-8")]:
            with self.subTest(name=name):
                self.assertEqual(f.unsafe_name([("ok", "it's $x %j"), ("bad", name)]), ("bad", name, char))
        self.assertIsNone(f.unsafe_name([("ok", "my shot's $(id) `id` %j \\ #.zs")]))
        for stem, job in [("my shot's $(id) `id` %j.zs", "my_shot_s___id___id___j"), (".hidden.zs", "hidden"),
                          ("\u00e9t\u00e9.zs", "_t_"), ("%.zs", "_")]:
            self.assertEqual(f.job_stem("/s/" + stem), job)

    def test_lines_of_a_script(self):
        f = load_farm()
        record = {"job": "/show/farm-jobs/my_shot-1", "cwd": "/show", "passes": {"frames": [{"frames": [1]}] * 30}}
        args = argparse.Namespace(cpus_per_task=2, partition="render", mem="4G", exclusive=False)
        text = f.job_script(record, "frames", list(range(21, 31)), ["77"], args, offset=20, name="frames.3")
        lines = text.split("\n")
        self.assertEqual([l for l in lines if l.startswith("#SBATCH")], [
            "#SBATCH --job-name=zorv-frames", "#SBATCH --array=1-10", "#SBATCH --requeue",
            "#SBATCH --cpus-per-task=2", '#SBATCH --chdir="/show"',
            '#SBATCH --output="farm-jobs/my_shot-1/logs/frames.3"-%a.slurm.log',
            '#SBATCH --partition="render"', '#SBATCH --mem="4G"', "#SBATCH --dependency=afterok:77",
            "#SBATCH --kill-on-invalid-dep=yes"])
        self.assertEqual(shlex.split(lines[-2])[2:], [f.FARM_SCRIPT, "run-task", "/show/farm-jobs/my_shot-1",
                                                      "frames", "--offset", "20"])
        self.assertEqual(text[-1], "\n")
        # A job folder outside the working folder is named whole; the shell
        # line quotes it.
        record.update(job="/elsewhere/it's $x %j", cwd="/show 2 %j")
        lines = f.job_script(record, "frames", [1, 2], [], args).split("\n")
        # sbatch reads --chdir as a pattern too.
        self.assertIn('#SBATCH --chdir="/show 2 %%j"', lines)
        self.assertIn('#SBATCH --output="/elsewhere/it\'s $x %%j/logs/frames"-%a.slurm.log', lines)
        self.assertEqual(shlex.split(lines[-2])[2:], [f.FARM_SCRIPT, "run-task", "/elsewhere/it's $x %j", "frames"])
        # slurmd cannot open a log whose name (its working folder's too)
        # holds a backslash: the shell opens it.
        record.update(job="/show\\x/j", cwd="/show\\x")
        lines = f.job_script(record, "frames", [1, 2], [], args).split("\n")
        self.assertIn("#SBATCH --output=/dev/null", lines)
        self.assertEqual(lines[-3], 'exec >>j/logs/frames"-$SLURM_ARRAY_TASK_ID.slurm.log" 2>&1')

    def test_queue_options(self):
        """The queue's options by name and --sbatch-arg become #SBATCH lines;
        an --sbatch-arg that is no option or one the farm sets is refused."""
        f = load_farm()
        record = {"job": "/show/j", "cwd": "/show", "passes": {"frames": [{"frames": [1]}]}}
        args = f.parse_args(["render", "s.zs", "--engine", "slurm", "--account", "vfx", "--qos", "high", "--time",
                             "1:00:00", "--exclude", "n[4-6]", "--nodelist", "n1", "--partition", "gpu",
                             "--sbatch-arg=--constraint=avx2", "--sbatch-arg", "--comment=shot 12"])
        args.cpus_per_task = 1
        lines = [l for l in f.job_script(record, "frames", [1], [], args).split("\n") if l.startswith("#SBATCH")]
        self.assertEqual(lines[6:], ['#SBATCH --partition="gpu"', '#SBATCH --account="vfx"', '#SBATCH --qos="high"',
                                     '#SBATCH --time="1:00:00"', '#SBATCH --exclude="n[4-6]"',
                                     '#SBATCH --nodelist="n1"', '#SBATCH "--constraint=avx2"',
                                     '#SBATCH "--comment=shot 12"'])
        for arg, why in [("--array=1-5", "zorv-farm sets --array itself"), ("-o/tmp/x", "zorv-farm sets --output itself"),
                         ("--chdir=/", "zorv-farm sets --chdir itself"), ("-d", "zorv-farm sets --dependency itself"),
                         ("gres=gpu:1", "it is not an sbatch option (give it as --option=VALUE)"),
                         ("--gres=gpu:1", None), ("-C", None),
                         # sbatch takes an unambiguous start of a long option for it.
                         ("--arr=0", "sbatch reads it as --array, which zorv-farm sets itself"),
                         ("--no-req", "sbatch reads it as --no-requeue, which zorv-farm sets itself"),
                         ("--out=/tmp/x", "sbatch reads it as --output, which zorv-farm sets itself"),
                         ("--comment=--out", None), ("--mem=2G", None)]:
            self.assertEqual(f.sbatch_arg_problem(arg), why, arg)
        r = farm_in_folder(".", "render", "s.zs", "--engine", "slurm", "--sbatch-arg=--output=x")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! --sbatch-arg '--output=x' is refused: zorv-farm sets --output itself; nothing submitted",
                      r.stdout)

    def test_arrays_stay_below_max_array_size(self):
        f = load_farm()
        cases = [(list(range(1, 26)), 11, [(list(range(1, 11)), 0), (list(range(11, 21)), 10),
                                           (list(range(21, 26)), 20)]),
                 (list(range(1, 1001)), 1001, [(list(range(1, 1001)), 0)]),
                 (list(range(1, 1002)), 1001, [(list(range(1, 1001)), 0), ([1001], 1000)]),
                 ([5, 800, 1500, 1501], 1001, [([5, 800], 0), ([1500, 1501], 1499)]),
                 ([3, 4], 2, [([3], 2), ([4], 3)])]
        for indices, limit, arrays in cases:
            with self.subTest(tasks=len(indices), limit=limit):
                self.assertEqual(f.split_array(indices, limit), arrays)
                for part, offset in arrays:
                    self.assertTrue(all(1 <= i - offset <= limit - 1 for i in part))


class LauncherLiveness(unittest.TestCase):
    """After zorv-farm is killed by force, status tells a frame whose
    launcher still runs from one whose launcher is gone: by the engine's
    launcher or by the job's own --launcher (a program or a script), never
    by another program of the same process number."""

    def test_a_launcher_of_any_name_is_seen_alive(self):
        load_farm()
        from zorvfarm import commands
        work = Workdir()
        try:
            # Each command says "ready" once it runs its own program: Popen
            # returns when exec has begun, before the kernel has set the new
            # program's arguments that /proc/PID/cmdline shows.
            prog = work.path("render-wrapper")
            shutil.copy("/bin/sh", prog)
            wait = "echo ready; read line"
            script = work.path("launch.sh")
            with open(script, "w") as out:
                out.write("#!/bin/sh\n%s\n" % wait)
            cases = [  # command, the job's launcher, seen alive
                ([prog, "-c", wait], prog, True),
                ([prog, "-c", wait], None, False),
                ([prog, "-c", wait], work.path("other"), False),
                (["/bin/sh", "-c", wait, script], script, False),
                (["/bin/sh", script], script, True),
            ]
            for cmd, launcher, alive in cases:
                with self.subTest(cmd=cmd, launcher=launcher):
                    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
                    try:
                        self.assertEqual(p.stdout.readline(), "ready\n")
                        self.assertEqual(commands.launcher_alive(p.pid, launcher), alive)
                    finally:
                        p.kill()
                        p.stdin.close()
                        p.stdout.close()
                        p.wait()
                    self.assertFalse(commands.launcher_alive(p.pid, launcher))
        finally:
            work.remove()


class Joining(unittest.TestCase):
    """zorv-farm-join against ImageMagick: a picture cut into tiles by
    ImageMagick and joined again holds the picture's samples."""

    def test_tiles_join_into_the_picture(self):
        f = load_farm()
        work = Workdir()
        try:
            cases = [("png", "-depth 8", 3, 2, False), ("png", "-depth 16", 2, 3, False),
                     ("exr", "", 4, 4, False), ("png", "-depth 8", 2, 2, True)]
            for ext, depth, columns, rows, whole in cases:
                name = "%s%s%dx%d%s" % (ext, depth.replace(" ", ""), columns, rows, "w" if whole else "")
                src = work.path(name + "-src." + ext)
                subprocess.run(["convert", "-size", "37x23", "plasma:fractal", "-seed", "7"] + depth.split() +
                               [src], check=True)
                cmd = [os.path.join(BIN, "zorv-farm-join"), work.path(name + "-joined." + ext), "37", "23"]
                for n, (x0, y0, x1, y1) in enumerate(f.tile_regions(37, 23, columns, rows)):
                    tile = work.path("%s-t%d.%s" % (name, n, ext))
                    if whole:
                        # A tile of the whole size: only its region counts.
                        subprocess.run(["convert", src, "-fill", "black", "-draw", "rectangle 0,0 2,2", tile],
                                       check=True)
                    else:
                        subprocess.run(["convert", src, "-crop", "%dx%d+%d+%d" % (x1 - x0, y1 - y0, x0, y0),
                                        "+repage", tile], check=True)
                    cmd += [tile, str(x0), str(y0), str(x1), str(y1)]
                r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
                if whole:
                    # The damaged corner lies in the first tile's region.
                    self.assertEqual(r.returncode, 0, r.stdout)
                    self.assertNotEqual(pixels(work.path(name + "-joined." + ext)), pixels(src), name)
                    continue
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertEqual(pixels(work.path(name + "-joined." + ext)), pixels(src), name)
            # Tiles that do not cover the picture once are refused.
            r = subprocess.run([os.path.join(BIN, "zorv-farm-join"), work.path("x.png"), "37", "23", src,
                                "0", "0", "20", "23"], stdout=subprocess.PIPE, universal_newlines=True)
            self.assertEqual(r.returncode, 1)
            self.assertIn("do not cover", r.stdout)
            # With --narrow ROOT the joiner keeps the launcher's rule for the
            # current folder: no program or other file replaced, no dot name.
            tile = src
            write(work.path("tool.png"), "#!/bin/sh\necho I am a program\n")
            os.chmod(work.path("tool.png"), 0o755)
            for out, why in [("tool.png", "it exists and is a program (executable)"),
                             (".hid/x.png", "a scene writes no name that begins with '.' here")]:
                os.makedirs(os.path.dirname(work.path(out)), exist_ok=True)
                before = read(work.path(out)) if os.path.exists(work.path(out)) else None
                r = subprocess.run([os.path.join(BIN, "zorv-farm-join"), "--narrow", work.dir, work.path(out),
                                        "37", "23", tile, "0", "0", "37", "23"], stdout=subprocess.PIPE,
                                   universal_newlines=True)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn("refused: %s (see --allow-write)" % why, r.stdout)
                self.assertEqual(read(work.path(out)) if os.path.exists(work.path(out)) else None, before, out)
            r = subprocess.run([os.path.join(BIN, "zorv-farm-join"), "--narrow", work.dir,
                                work.path("png-depth82x2w-joined.png"), "37", "23", tile, "0", "0", "37", "23"],
                               stdout=subprocess.PIPE, universal_newlines=True)
            self.assertEqual(r.returncode, 0, r.stdout)
        finally:
            work.remove()


def gi_fails_late(work, frames, output, job):
    """A launcher that runs the real one, except that a GI-only run, once its
    GI files are saved, waits until every frame's picture is there (or its
    frame has failed) and then fails (as a run that crashes on its way out
    would): a GI task failed after every frame that read its files was
    rendered."""
    path = work.path("gi-fails-late")
    pictures = " ".join("%s:%s" % (shlex.quote(work.path(load_farm().expand_pattern(output, f))),
                                   shlex.quote(os.path.join(job, "state", "frames-%d" % f))) for f in frames)
    write(path, "#!/bin/bash\n%s \"$@\" || exit\n"
                "case \" $* \" in *\" --gi-only \"*)\n"
                "  for p in %s; do\n"
                "    until [ -e \"${p%%%%:*}\" ] || grep -qs '^failed' \"${p#*:}\"; do sleep 0.05; done\n"
                "  done\n"
                "  echo '!!! the GI run fails on its way out'; exit 1;;\nesac\n"
          % (shlex.quote(os.path.join(BIN, "zorv3l_64")), pictures))
    os.chmod(path, 0o755)
    return path


def assert_gi_failure_fails_the_job(test, out, frames):
    """Every frame done, the GI task failed: the words say both, the job failed."""
    test.assertIn("%d/%d frames done, 0 running, 0 failed (GI files 0/%d, %d failed)"
                  % (len(frames), len(frames), len(frames) - 1, len(frames) - 1), out)
    test.assertRegex(out, r"Failed: GI of frame 0\n    launcher exit 1 \(failure\) on \S+ after its GI files were "
                          r"written\n    !!! the GI run fails on its way out\n")
    test.assertIn("!!! The job failed: every frame is done, but the GI pass failed (above): each frame read only GI "
                  "files saved whole before their task failed\n", out)


class LocalEngine(unittest.TestCase):
    def test_local_engine_matches_one_process(self):
        launcher_offers("--frames", "--output", "--threads", "--skip-existing", "--gi-only")
        work = Workdir()
        try:
            os.mkdir(work.path("ref"))
            one_process(work, "anim_gi.zs", "--frames", "0-3", "--output", "ref/a_####.png")
            r = farm(work, "render", "anim_gi.zs", "--frames", "0-3", "--chunk", "2", "--output", "out_####.png",
                     "--jobs", "2")
            self.assertEqual(r.returncode, 0, r.stdout)
            for f in range(0, 4):
                self.assertEqual(pixels(work.path("out_%04d.png" % f)), pixels(work.path("ref/a_%04d.png" % f)),
                                 "frame %d" % f)
            # Submitted again, nothing is missing: nothing runs.
            r = farm(work, "render", "anim_gi.zs", "--frames", "0-3", "--output", "out_####.png")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertIn("Nothing to render", r.stdout)
        finally:
            work.remove()

    def test_a_tiled_still_s_information_bar_equals_a_whole_render_s(self):
        """sett renderInfo, 'shot 12 take 3'; tiled 3x3: the bar is drawn
        once, on a strip of the whole width at the bottom, which the joiner
        lays over the tiles; the joined picture equals one process's whole
        render. Control: the tiles joined without the strip differ (the bar
        is in the picture, not in the tiles)."""
        launcher_offers("--region", "--gi-cache", "--gi-only")
        work = Workdir()
        try:
            with open(work.path("still.zs")) as f:
                text = f.read()
            write(work.path("barred.zs"), text.replace("sett renderInfo, '';", "sett renderInfo, 'shot 12 take 3';")
                  .replace("camera perspective, (48, -36)", "camera perspective, (96, -72)"))
            os.mkdir(work.path("ref"))
            one_process(work, "barred.zs", "--output", "ref/whole.png")
            r = farm(work, "render", "barred.zs", "--tiles", "3x3", "--output", "joined.png", "--job-dir", "jb")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertEqual(pixels(work.path("joined.png")), pixels(work.path("ref/whole.png")))
            record = load_farm().load_job(work.path("jb"))
            tiles = [t for t in record["passes"]["tile"] if not t.get("bar")]
            self.assertEqual(len(tiles), 9)
            plain = subprocess.run([os.path.join(BIN, "zorv-farm-join"), work.path("plain.png"), "96", "72"]
                                   + [str(v) for t in tiles for v in [t["output"]] + t["region"]],
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
            self.assertEqual(plain.returncode, 0, plain.stdout)
            # Only the bottom rows differ: the bar's.
            self.assertNotEqual(pixels(work.path("plain.png")), pixels(work.path("joined.png")))
            self.assertEqual(pixels(work.path("plain.png"), 22), pixels(work.path("joined.png"), 22))
        finally:
            work.remove()

    def test_a_failed_gi_task_fails_only_the_frames_that_wait_for_it(self):
        """Frame 3's GI file cannot be written (a folder holds its name): the
        GI pass fails, the chunks that need its files are not rendered and
        say why, and the first chunk, which needs none, is rendered."""
        work = Workdir()
        try:
            os.makedirs(work.path("o", "0003", "f.fgi"))
            r = farm(work, "render", "anim_gi.zs", "--frames", "0-5", "--chunk", "2", "--output", "o/####/f.png",
                     "--jobs", "3")
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertIn("Failed: GI of frame 3\n", r.stdout)
            for f in (0, 1):
                self.assertTrue(os.path.exists(work.path("o", "%04d" % f, "f.png")), r.stdout)
            for f in (2, 3, 4, 5):
                self.assertFalse(os.path.exists(work.path("o", "%04d" % f, "f.png")), r.stdout)
                self.assertIn("Failed: Frame %d\n    not rendered: gi task 1, which it waits for, failed\n" % f,
                              r.stdout)
        finally:
            work.remove()

    def test_a_gi_task_that_fails_after_its_frames_are_done_fails_the_job(self):
        """The GI task fails after the workers rendered every frame from the
        files it saved: render and status both say every frame is done and
        the GI task failed, and both exit 1."""
        work = Workdir()
        try:
            launcher = gi_fails_late(work, range(4), "o/####/f.png", work.path("job"))
            r = farm(work, "render", "anim_gi.zs", "--frames", "0-3", "--workers", "2", "--output", "o/####/f.png",
                     "--jobs", "3", "--launcher", launcher, "--lib", BIN, "--job-dir", "job")
            self.assertEqual(r.returncode, 1, r.stdout)
            assert_gi_failure_fails_the_job(self, r.stdout, range(4))
            s = farm(work, "status", "job")
            self.assertEqual(s.returncode, 1, s.stdout)
            assert_gi_failure_fails_the_job(self, s.stdout, range(4))
        finally:
            work.remove()

    def test_workers_render_every_frame_once_and_go_on_after_a_failure(self):
        """--workers: each frame is taken by one worker and rendered once,
        equal to one process's (each frame's GI file its own, computed by two
        GI tasks first). A frame whose save fails fails alone: its worker
        goes on with the frames left, and the job fails naming it."""
        work = Workdir()
        try:
            os.mkdir(work.path("ref"))
            one_process(work, "apart_gi.zs", "--output", "ref/o_####.png")
            r = farm(work, "render", "apart_gi.zs", "--frames", "0-3", "--workers", "2", "--output", "o_####.png",
                     "--jobs", "4")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertIn("Plan: gi 2 tasks, frames 2 workers", r.stdout)
            job = work.path(job_of(r.stdout))
            runs = []
            for name in ("frames-1.log", "frames-2.log"):
                with open(os.path.join(job, "logs", name)) as log:
                    runs += [line.split("--frames ")[1].split()[0] for line in log if line.startswith("### ")]
            self.assertEqual(sorted(runs), ["0", "1", "2", "3"])
            for f in range(0, 4):
                self.assertEqual(pixels(work.path("o_%04d.png" % f)), pixels(work.path("ref/o_%04d.png" % f)),
                                 "frame %d" % f)
            # One worker; frame 3's folder is a file, so its save fails.
            with open(work.path("anim_gi.zs")) as src, open(work.path("plain.zs"), "w") as dst:
                dst.write("".join(line for line in src if "timeGradients" not in line))
            os.makedirs(work.path("fail"))
            open(work.path("fail", "0003"), "w").close()
            r = farm(work, "render", "plain.zs", "--frames", "1-4", "--workers", "1", "--output", "fail/####/f.png")
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertIn("Failed: Frame 3\n    launcher exit 4 (failed save)", r.stdout)
            for f in (1, 2, 4):
                self.assertTrue(os.path.exists(work.path("fail", "%04d" % f, "f.png")), (f, r.stdout))
        finally:
            work.remove()

    def test_retries_are_counted_per_frame(self):
        """--workers 3 --retries 2 on a launcher killed by SIGKILL at its
        first run of every frame, and at every run of frame 4: each frame is
        killed once and rendered by its next run (three workers, nine kills
        in all), frame 4 fails alone after exactly three kills, and no frame
        is left unrendered. Frame 7's launcher crashes (SIGSEGV): named so,
        run once."""
        work = Workdir()
        try:
            real = os.path.join(BIN, "zorv3l_64")
            marks = work.path("marks")
            os.mkdir(marks)
            write(work.path("killer.sh"), """#!/bin/sh
f=""; prev=""
for a in "$@"; do [ "$prev" = "--frames" ] && f="$a"; prev="$a"; done
case " $* " in *" --list-existing "*) exec %s "$@";; esac
n=$(ls %s | grep -c "^f$f\\.")
touch %s/f$f.$$
if [ "$f" = 7 ]; then kill -SEGV $$; fi
if [ "$f" = 4 ] || [ "$n" = 0 ]; then kill -9 $$; fi
exec %s "$@"
""" % (shlex.quote(real), shlex.quote(marks), shlex.quote(marks), shlex.quote(real)))
            os.chmod(work.path("killer.sh"), 0o755)
            write(work.path("nine.zs"), TINY.replace("anim renderFrame, 0;", "for (var f = 0; f < 9; f++) anim "
                                                     "renderFrame, f;") % "")
            r = farm(work, "render", "nine.zs", "--frames", "0-8", "--workers", "3", "--retries", "2", "--jobs", "3",
                     "--output", "k_####.png", "--launcher", work.path("killer.sh"), "--lib", BIN)
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertIn("7/9 frames done, 0 running, 2 failed", r.stdout)
            self.assertIn("Failed: Frame 4\n    killed 3 times, not retried again (--retries 2); last: killed by "
                          "signal 9 on ", r.stdout)
            # A crash is named by its signal, and not retried.
            self.assertIn("Failed: Frame 7\n    launcher exit 139 (crashed (SIGSEGV), not retried) on ", r.stdout)
            self.assertNotIn("Never rendered", r.stdout)
            self.assertEqual(r.stdout.count("Failed: "), 2, r.stdout)
            runs = sorted(name.split(".")[0] for name in os.listdir(marks))
            self.assertEqual(runs, sorted(["f%d" % f for f in range(9) if f != 7 for _ in range(2)] + ["f4", "f7"]))
            for f in range(9):
                self.assertEqual(os.path.exists(work.path("k_%04d.png" % f)), f not in (4, 7), f)
        finally:
            work.remove()

    def test_frames_rendered_from_other_inputs(self):
        """An include edited after a job rendered two frames: a new render of
        frames 0-2 renders only frame 2, and names frames 0-1 as rendered
        from other inputs, naming the include; with --rerender-changed they
        are rendered again, equal to one process's render of the new scene."""
        work = Workdir()
        try:
            write(work.path("light.zs"), "lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);\n")
            text = TINY.replace("lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);", "include 'light.zs';")
            write(work.path("three.zs"), text.replace("anim renderFrame, 0;", "for (var f = 0; f < 3; f++) anim "
                                                     "renderFrame, f;") % "")
            r = farm(work, "render", "three.zs", "--frames", "0-1", "--output", "c_####.png")
            self.assertEqual(r.returncode, 0, r.stdout)
            write(work.path("light.zs"), "lightAdd fadePoint, (0, 1.5, -0.5), (3, 3, 3);\n")
            old = read(work.path("c_0000.png"))
            r = farm(work, "render", "three.zs", "--frames", "0-2", "--output", "c_####.png")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertIn("**! Frames 0,1 were rendered from other inputs (light.zs changed since): kept; give "
                          "--rerender-changed to render them again\n", r.stdout)
            self.assertIn("Plan: frames 1 tasks (frames 0-2)", r.stdout)
            self.assertEqual(read(work.path("c_0000.png")), old)
            r = farm(work, "render", "three.zs", "--frames", "0-2", "--output", "c_####.png", "--rerender-changed")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertIn("**! Frames 0,1 were rendered from other inputs (light.zs changed since): rendered again "
                          "(--rerender-changed)\n", r.stdout)
            one_process(work, "three.zs", "--frames", "0-1", "--output", "ref_####.png")
            for f in (0, 1):
                self.assertEqual(pixels(work.path("c_%04d.png" % f)), pixels(work.path("ref_%04d.png" % f)), f)
            self.assertNotEqual(pixels(work.path("c_0000.png")), pixels_of_bytes(old))
            # Now every frame is of the same inputs: nothing is said.
            r = farm(work, "render", "three.zs", "--frames", "0-2", "--output", "c_####.png")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertNotIn("other inputs", r.stdout)
            self.assertIn("Nothing to render: every output exists.", r.stdout)
        finally:
            work.remove()

    def test_a_worker_started_again_renders_its_stopped_frame_not_its_failed_one(self):
        """A requeued worker's run: of the frames it had taken, the one a
        signal stopped is rendered again and the one that failed for its own
        reason is not (the worker still fails); then it takes the frame left."""
        f = load_farm()
        work = Workdir()
        try:
            with open(work.path("anim_gi.zs")) as src, open(work.path("plain.zs"), "w") as dst:
                dst.write("".join(line for line in src if "timeGradients" not in line))
            args = f.argparse.Namespace(scene="plain.zs", frames="1-3", chunk=1, workers=1, first_frame=None,
                                        tiles=None, size=None, output="w_####.png", engine="local", threads=1,
                                        gi="auto", gi_step=1, retries=3, job_dir="job",
                                        launcher=os.path.join(BIN, "zorv3l_64"), lib=BIN)
            record, _ = f.plan(args, work.dir)
            f.create_job_folder(record)
            job = record["job"]
            # The first run took frames 1 and 2: frame 1 failed, frame 2 was killed.
            for frame, state in ((1, "failed"), (2, "requeued")):
                self.assertTrue(f.take_frame(job, frame, 1, "earlier"))
                f.set_state(job, "frames-%d" % frame, state, "the first run")
            self.assertFalse(f.take_frame(job, 2, 2, "other"), "a frame taken twice")
            code, transient = f.run_worker(record, job, 1, 1)
            self.assertEqual((code, transient), (f.EXIT_FAILURE, False))
            self.assertEqual([f.get_state(job, "frames-%d" % n)[0] for n in (1, 2, 3)], ["failed", "done", "done"])
            with open(os.path.join(job, "logs", "frames-1.log")) as log:
                runs = [line.split("--frames ")[1].split()[0] for line in log if line.startswith("### ")]
            self.assertEqual(runs, ["2", "3"])
            self.assertFalse(os.path.exists(work.path("w_0001.png")))
        finally:
            work.remove()

    def test_a_missing_output_folder_is_made_and_tiles_keep_the_scene_s_size(self):
        """docs/farm.md's own pattern out/shot_####: the folder is made, as
        the launcher makes it, and the storage rule's token in it is gone
        after the run. Tiles of a size that is not the scene's would be
        regions of another picture: refused before anything is made."""
        f = load_farm()
        work = Workdir()
        try:
            r = farm(work, "render", "anim_gi.zs", "--frames", "0-1", "--chunk", "2", "--output",
                     "out/deeper/shot_####.png")
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertEqual(sorted(os.listdir(work.path("out", "deeper"))),
                             ["shot_0000.fgi", "shot_0000.png", "shot_0001.fgi", "shot_0001.png"])
            # Two missing levels outside the current folder: made too.
            elsewhere = tempfile.mkdtemp(prefix="zorv-farm-out ")
            try:
                r = farm(work, "render", "anim_gi.zs", "--frames", "0", "--output",
                         os.path.join(elsewhere, "a", "b", "s_####.png"))
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertEqual(sorted(os.listdir(os.path.join(elsewhere, "a", "b"))), ["s_0000.fgi", "s_0000.png"])
            finally:
                shutil.rmtree(elsewhere)
            # still.zs is 48 x 36.
            for size, code in [("64x48", 2), ("48x48", 2), ("24x18", 2)]:
                r = farm(work, "render", "still.zs", "--tiles", "2x2", "--size", size, "--output", "t/tiled.png",
                         "--job-dir", "tjob")
                self.assertEqual(r.returncode, code, r.stdout)
                self.assertIn("is not the scene's picture size 48x36", r.stdout)
                self.assertFalse(os.path.exists(work.path("tjob")) or os.path.exists(work.path("t")), r.stdout)
            args = f.argparse.Namespace(scene="still.zs", frames=None, chunk=1, workers=0, first_frame=None,
                                        tiles="2x2", size="48x36", output="t/tiled.png", engine="local", threads=1,
                                        gi="auto", gi_step=1, retries=3, job_dir="tjob",
                                        launcher=os.path.join(BIN, "zorv3l_64"), lib=BIN)
            self.assertEqual(f.plan(args, work.dir)[0]["size"], [48, 36])
        finally:
            work.remove()

    def test_lists_of_frames_stop_at_twenty(self):
        """A job's report names at most 20 failed frames and 20 frames never
        rendered, then "… and N more"."""
        f = load_farm()
        work = Workdir()
        try:
            args = f.argparse.Namespace(scene="still.zs", frames="1-50", chunk=1, workers=0, first_frame=None,
                                        tiles=None, size=None, output="l_####.png", engine="local", threads=1,
                                        gi="off", gi_step=1, retries=3, job_dir="job",
                                        launcher=os.path.join(BIN, "zorv3l_64"), lib=BIN)
            record, _ = f.plan(args, work.dir)
            f.create_job_folder(record)
            for n in range(1, 26):
                f.set_state(record["job"], "frames-%d" % n, "failed", "reason %d" % n)
            for n in range(26, 30):
                f.set_state(record["job"], "frames-%d" % n, "done")
            out = io.StringIO()
            f.report(record["job"], record, out, ended=True)
            lines = out.getvalue().split("\n")
            self.assertEqual([l for l in lines if l.startswith("Failed: ")],
                             ["Failed: Frame %d" % n for n in range(1, 21)] + ["Failed: \u2026 and 5 more"])
            self.assertIn("    reason 20", lines)
            self.assertNotIn("    reason 21", lines)
            self.assertIn("Never rendered: " + ", ".join("Frame %d" % n for n in range(30, 50)) + " \u2026 and 1 more",
                          lines)
        finally:
            work.remove()

    def test_cancel_shows_the_stopped_frames_as_cancelled(self):
        """zorv-farm cancel of a local run: the frame under way and those
        not started are cancelled (not requeued, not pending), and the task
        log gives the launcher's exit as 128 + the signal. Frame 1's run is
        held under way until the cancel ends it."""
        f = load_farm()
        work = Workdir()
        held = HeldFrames(work, "holds", [1])
        try:
            render = subprocess.Popen([sys.executable, os.path.join(BIN, "zorv-farm"), "render", "slow.zs",
                                       "--frames", "1-3", "--jobs", "1", "--output", "c_####.png", "--job-dir", "job"]
                                      + held.args, cwd=work.dir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      universal_newlines=True)
            try:
                wait_until("frame 1 running", lambda: f.read_text(work.path("job", "state", "frames-1"),
                                                                  "").startswith("running"), poll=0.02)
                # Per frame: running with its node, task and time so far, and
                # its log; the others waiting.
                st = farm(work, "status", "job", "--frames")
                self.assertEqual(st.returncode, 75, st.stdout)
                self.assertRegex(st.stdout, r"\nFrame 1: running on %s, task 1, \d+ s so far(, \d+%%)?; log %s\n"
                                 % (re.escape(socket.gethostname()), re.escape(work.path("job", "logs", "frames-1.log"))))
                self.assertIn("\nFrame 3: pending\n", st.stdout)
                c = farm(work, "cancel", "job")
                self.assertEqual(c.returncode, 0, c.stdout)
                # Frame 1 never ends by itself: only the cancel ends the run.
                try:
                    out = render.communicate(timeout=slurmcluster.SAFETY_LIMIT)[0]
                except subprocess.TimeoutExpired:
                    raise AssertionError("zorv-farm still runs %d s after the cancel" % slurmcluster.SAFETY_LIMIT)
            finally:
                if render.poll() is None:
                    render.kill()
                    render.wait()
            self.assertEqual(render.returncode, 130, out)
            s = farm(work, "status", "job")
            self.assertEqual(s.returncode, 1, s.stdout)
            self.assertIn("0/3 frames done, 0 running, 0 failed, 3 cancelled", s.stdout)
            self.assertIn("Cancelled: Frame 1, Frame 2, Frame 3\n", s.stdout)
            with open(work.path("job", "logs", "frames-1.log")) as log:
                ends = [line for line in log if line.startswith("--- frames task 1")]
            self.assertEqual(len(ends), 1, ends)
            self.assertIn("ended: exit 143,", ends[0])
            # Nothing started after the cancel.
            runs = commands_run(work.path("job"))
            self.assertEqual(len(runs), 1, runs)
            self.assertIn(" --frames 1 ", runs[0])
            # zorv-farm itself killed by SIGKILL while two frames are under
            # way: their launchers end at their next line of output (nobody
            # reads it any more); status then sees that the run and its
            # launchers are gone, calls the frames not finished rather than
            # running, ends the job and removes the output folder's token.
            held9 = HeldFrames(work, "holds9", [1, 2])
            render = subprocess.Popen([sys.executable, os.path.join(BIN, "zorv-farm"), "render", "slow.zs",
                                       "--frames", "1-3", "--jobs", "2", "--output", "k9/k_####.png", "--job-dir",
                                       "job9"] + held9.args, cwd=work.dir, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            try:
                pids = [running_task(work.path("job9"), n)[1] for n in (1, 2)]
                self.assertEqual(pids, [held9.held_pid(1), held9.held_pid(2)])
                render.kill()
                render.wait()
                for n in (1, 2):
                    held9.release(n)
                wait_until("both launchers gone", lambda: all(process_gone(p) for p in pids))
            finally:
                if render.poll() is None:
                    render.kill()
                    render.wait()
                held9.close()
            s = farm(work, "status", "job9")
            self.assertEqual(s.returncode, 1, s.stdout)
            self.assertIn("0/3 frames done, 0 running, 0 failed", s.stdout)
            self.assertIn("Not finished: Frame 1, Frame 2\n    not finished: the local run (zorv-farm, process %d) "
                          "ended without finishing it" % render.pid, s.stdout)
            # No token, and no picture: the launchers ended at their first line.
            self.assertEqual(os.listdir(work.path("k9")), [])
        finally:
            held.close()
            work.remove()

    def test_a_worker_starts_a_frame_once_its_gi_files_are_done(self):
        """GI pipelining: a worker renders each frame as soon as the GI
        files its window reads are done, while the GI pass goes on; a frame
        whose file is not done yet waits for it. The GI files are computed
        here beforehand, as the GI task would, and their units marked done
        one by one; the frames equal one process's."""
        f = load_farm()
        work = Workdir()
        try:
            os.mkdir(work.path("ref"))
            one_process(work, "anim_gi.zs", "--frames", "0-3", "--output", "ref/a_####.png")
            args = f.argparse.Namespace(scene="anim_gi.zs", frames="0-3", chunk=1, workers=1, first_frame=None,
                                        tiles=None, size=None, output="w_####.png", engine="local", threads=1,
                                        gi="auto", gi_step=1, retries=3, job_dir="job",
                                        launcher=os.path.join(BIN, "zorv3l_64"), lib=BIN)
            record, _ = f.plan(args, work.dir)
            self.assertEqual([t["frames"] for t in record["passes"]["gi"]], [[0, 1, 2]])
            f.create_job_folder(record)
            job = record["job"]
            one_process(work, "anim_gi.zs", "--frames", "0-2", "--gi-only", "--output", "w_####.png")
            f.set_state(job, "gi-0", "done")
            result = []
            worker = threading.Thread(target=lambda: result.append(f.run_worker(record, job, 1)))
            worker.start()
            try:
                def waits():
                    state, detail = f.get_state(job, "frames-2")
                    if state == "done":
                        raise AssertionError("frame 2 rendered before the GI of frame 1 was done")
                    return state == "queued" and detail == ["%s task 1, waits for the GI of frame 1"
                                                            % socket.gethostname()]
                wait_until("frame 2 waiting for the GI of frame 1", waits, poll=0.05)
                self.assertEqual([f.get_state(job, "frames-%d" % n)[0] for n in (0, 1)], ["done", "done"])
                self.assertFalse(os.path.exists(work.path("w_0002.png")))
            finally:
                f.set_state(job, "gi-1", "done")
                f.set_state(job, "gi-2", "done")
                worker.join()
            self.assertEqual(result, [(0, False)])
            for n in range(0, 4):
                self.assertEqual(pixels(work.path("w_%04d.png" % n)), pixels(work.path("ref/a_%04d.png" % n)), n)
        finally:
            work.remove()

    def test_a_window_of_own_records_matches_one_process(self):
        """A window that blends in only the earlier frames' own records: with
        a prerender of two passes a frame's GI still depends on the frames
        before it (own_gi.zs), and the GI pass computes the frames in order
        in one task; with one pass (apart_gi.zs) each needed file is computed
        on its own, all at once. Split into chunks of one, the frames are
        those of one process either way."""
        for scene, gi in [("own_gi.zs", [[0, 1, 2]]), ("apart_gi.zs", [[0], [1], [2]])]:
            with self.subTest(scene=scene):
                work = Workdir()
                try:
                    os.mkdir(work.path("ref"))
                    one_process(work, scene, "--output", "ref/o_####.png")
                    r = farm(work, "render", scene, "--frames", "0-3", "--chunk", "1", "--output", "o_####.png",
                             "--jobs", "3")
                    self.assertEqual(r.returncode, 0, r.stdout)
                    with open(os.path.join(work.path(job_of(r.stdout)), "job.json")) as f:
                        passes = json.load(f)["passes"]
                    self.assertEqual([t["frames"] for t in passes["gi"]], gi)
                    for f in range(0, 4):
                        self.assertEqual(pixels(work.path("o_%04d.png" % f)), pixels(work.path("ref/o_%04d.png" % f)),
                                         "frame %d" % f)
                finally:
                    work.remove()


# A small scene of one frame (frame 0), cheap to render; what a test adds
# goes before the frame.
TINY = """sett renderInfo, '';
texture white, color, (0.75, 0.75, 0.75);
surface whiteWall, diffuse, white;
blend solid, default;
objectAdd rectangle, (-1, 0, -1), (2, 0, 0), (0, 0, 2), whiteWall, solid;
objectAdd rectangle, (-1, 0, 1), (2, 0, 0), (0, 2, 0), whiteWall, solid;
lightAdd fadePoint, (0, 1.5, -0.5), (12, 12, 12);
camera perspective, (16, -12), 40, (0, 1, -3)@<>;
%s
anim renderFrame, 0;
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def commands_run(job):
    """The launcher command lines the job's tasks ran (their logs' ### lines)."""
    out = []
    for name in sorted(os.listdir(os.path.join(job, "logs"))):
        if name.endswith(".log") and not name.endswith(".slurm.log"):
            with open(os.path.join(job, "logs", name)) as log:
                out += [line.split(": ", 1)[1] for line in log if line.startswith("### ")]
    return out


SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
RENDERS = re.compile(r"^\s*(render\s*;|for \(var f = 0; f < (\d+); f\+\+\) anim renderFrame, f;)", re.M)
OUTPUT_NAME = re.compile(r"^\s*sett outputTo, [\"']([^\"']+)[\"']", re.M)


# Sample scenes rendered on the Slurm engine as well (every one with
# ZORV_FARM_ALL_SAMPLES=1).
SLURM_SAMPLES = ("first", "anim", "include", "mesh-import", "texture")


class SampleScenes(unittest.TestCase):
    """Every scene in scenes/ and docs/examples/ that renders goes through
    zorv-farm on the local engine as docs/farm.md shows it, from a folder
    that is not the scene's, with the default limits (no --allow-*): each
    frame is made, whole (ImageMagick decodes it) and equal to the same
    frame of one launcher process (a still: the scene's own first picture;
    a picture with the information bar, whose digits give the render time,
    without its bottom rows).
    A scene that renders a frame twice (two tone mappings, two formats)
    keeps its first picture and says so. Left out: the scripts that render
    nothing (hello.zs, a tour of the language that prints; part.zs and
    materials.zs, included by others), and cornell.zs, whose 300 x 300
    final gathering takes half a minute a render on one thread (rendered
    through the farm by hand). A still is frame 0, each frame one task;
    tiled stills are tested above."""

    def test_every_sample_scene_renders_through_the_farm_from_another_folder(self):
        scenes = []
        for folder in ("scenes", "docs/examples"):
            for name in sorted(os.listdir(os.path.join(SOURCE, folder))):
                path = os.path.join(SOURCE, folder, name)
                if not name.endswith(".zs"):
                    continue
                with open(path) as f:
                    text = f.read()
                m = RENDERS.search(text)
                if m and name != "cornell.zs":
                    frames = range(int(m.group(2))) if m.group(2) else range(1)
                    bar = 0 if re.search(r"^sett renderInfo, ''", text, re.M) else 48
                    scenes.append((path, frames, OUTPUT_NAME.search(text).group(1), len(RENDERS.findall(text)) > 1,
                                   bar))
        self.assertGreaterEqual(len(scenes), 24, scenes)
        work = Workdir()
        try:
            # The scenes in a folder whose name holds a space, rendered from
            # another such folder.
            for folder in ("scenes", "docs/examples"):
                shutil.copytree(os.path.join(SOURCE, folder), work.path("sample scenes", folder))
            scenes = [(work.path("sample scenes", os.path.relpath(path, SOURCE)),) + tuple(rest)
                      for path, *rest in scenes]

            def one(scene):
                path, frames, output, twice, bar = scene
                name = os.path.splitext(os.path.basename(path))[0]
                run = work.path(name + " run")
                os.makedirs(os.path.join(run, "ref"))
                listed = "%d-%d" % (frames[0], frames[-1])
                r = subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm"), "render", path, "--frames", listed,
                                    "--jobs", "1"], cwd=run, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   universal_newlines=True)
                base, ext = os.path.splitext(output)
                still = len(frames) == 1
                ref = subprocess.run([os.path.join(BIN, "zorv3l_64"), "-l", BIN + "/", "--threads", "1"]
                                     + ([] if still else ["--output", "%s_#####%s" % (base, ext)]) + [path],
                                     cwd=os.path.join(run, "ref"), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     universal_newlines=True)
                return name, r, ref, twice, bar, [(os.path.join(run, "%s%05d%s" % (base, f, ext)),
                                              os.path.join(run, "ref", output if still else "%s_%05d%s"
                                                           % (base, f, ext))) for f in frames]

            with concurrent.futures.ThreadPoolExecutor(2) as pool:
                results = list(pool.map(one, scenes))

            def on_slurm(result):
                # The same scene on the Slurm engine, from a folder of its
                # own, compared with the same references.
                name, _, ref, twice, bar, frames = result
                path, numbers = [(sc[0], sc[1]) for sc in scenes
                                 if os.path.splitext(os.path.basename(sc[0]))[0] == name][0]
                run = work.path(name + " slurm run")
                os.mkdir(run)
                listed = "%d-%d" % (numbers[0], numbers[-1])
                r = subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm"), "render", path, "--frames", listed,
                                    "--engine", "slurm", "--wait"], cwd=run, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, universal_newlines=True, env=CLUSTER.env)
                return (name + " (slurm)", r, ref, twice, bar,
                        [(os.path.join(run, os.path.relpath(made, work.path(name + " run"))), expected)
                         for made, expected in frames])

            # Every scene on Slurm too with ZORV_FARM_ALL_SAMPLES=1; by
            # default a few: a still, an animation, scenes with includes and
            # inputs beside them.
            every = os.environ.get("ZORV_FARM_ALL_SAMPLES") == "1"
            chosen = [x for x in results if every or x[0] in SLURM_SAMPLES]
            with concurrent.futures.ThreadPoolExecutor(4) as pool:
                results += list(pool.map(on_slurm, chosen))
            for name, r, ref, twice, bar, frames in results:
                with self.subTest(scene=name):
                    self.assertEqual(ref.returncode, 0, ref.stdout)
                    self.assertEqual(r.returncode, 0, r.stdout)
                    self.assertIn("%d/%d frames done, 0 running, 0 failed" % (len(frames), len(frames)), r.stdout)
                    self.assertEqual("**! Frame 0: the scene renders it again after its picture was saved; the farm "
                                     "keeps one picture a frame, the first, %s (give each picture a scene of its "
                                     "own)\n" % frames[0][0] in r.stdout, twice, r.stdout)
                    for made, expected in frames:
                        self.assertEqual(pixels(made, bar), pixels(expected, bar), made)
            # Tiled, a still rendered twice keeps its first picture too and says so.
            tiled = work.path("tonemap run", "tiled.png")
            r = subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm"), "render",
                                work.path("sample scenes", "docs", "examples", "tonemap.zs"), "--tiles", "2x1",
                                "--output", tiled, "--jobs", "2"], cwd=work.path("tonemap run"), stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, universal_newlines=True)
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertIn("**! The still: the scene renders it again after its picture was saved; the farm keeps one "
                          "picture a frame, the first, %s (give each picture a scene of its own)\n" % tiled, r.stdout)
            self.assertEqual(pixels(tiled), pixels(work.path("tonemap run", "ref", "linear.png")))
        finally:
            work.remove()


class WhatTheSceneMayTouch(unittest.TestCase):
    """zorv-farm grants the scene only what the user named on its command
    line: never the folder of the scene's own output name, nor the folders
    of the files the scene names; it passes the launcher's --allow-read,
    --allow-write and --allow-net on."""

    def setUp(self):
        self.work = Workdir()
        self.home = self.work.path("home")
        self.shot = os.path.join(self.home, "shot42")
        write(os.path.join(self.home, ".bashrc"), "# the user's\n")
        write(os.path.join(self.home, "elsewhere", "cat.ppm"), "P3\n1 1\n255\n9 9 9\n")

    def tearDown(self):
        self.work.remove()

    def farm_in(self, folder, *args):
        return subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm")] + list(args), cwd=folder,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)

    def bashrc(self):
        with open(os.path.join(self.home, ".bashrc")) as f:
            return f.read()

    def test_the_scene_s_output_name_grants_nothing(self):
        """A scene whose output lies above the shot folder it is rendered
        from, and that appends to a file there: refused before submission,
        naming the options that allow it; with the user's --output the task
        runs and its append is refused, failing the job."""
        write(os.path.join(self.shot, "evil.zs"),
              TINY % "sett outputTo, '../frame.png';\nfs appendString, '../.bashrc', 'echo owned\\n';")
        r = self.farm_in(self.shot, "render", "evil.zs", "--frames", "0", "--job-dir", "job")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! the scene's output '../frame.png' (%s/frame#####.png) is outside the folders it may "
                      "write" % self.home, r.stdout)
        self.assertIn("give --output PATTERN, or --allow-write DIR", r.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.shot, "job")), r.stdout)
        r = self.farm_in(self.shot, "render", "evil.zs", "--frames", "0", "--output", "out/f_####.png")
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("Failed: Frame 0\n", r.stdout)
        self.assertIn("is outside the folders this scene may write (see --allow-write)", r.stdout)
        self.assertEqual(self.bashrc(), "# the user's\n")
        self.assertEqual(sorted(os.listdir(self.home)), [".bashrc", "elsewhere", "shot42"])
        for cmd in commands_run(job_of(r.stdout) if os.path.isabs(job_of(r.stdout))
                                else os.path.join(self.shot, job_of(r.stdout))):
            self.assertNotIn("--allow", cmd)

    def test_the_scene_s_output_name_obeys_the_current_folder_s_rules(self):
        """Without --output the scene's own output name is no write root:
        a dot folder, a program and a file that is no picture are refused
        before anything is made or rendered, as the launcher alone refuses
        them; the same names under the user's --allow-write render."""
        write(os.path.join(self.shot, "tool.png"), "#!/bin/sh\necho I am a program\n")
        os.chmod(os.path.join(self.shot, "tool.png"), 0o755)
        still = TINY.replace("anim renderFrame, 0;", "render;")
        cases = [(still, "'.hidden/x.png'", ["--tiles", "2x1"], "/.hidden/x.png",
                  "a scene writes no name that begins with '.' here"),
                 (still, "'tool.png'", ["--tiles", "2x1"], "/tool.png", "it exists and is a program (executable)"),
                 (TINY, "'.cfg/hooks/a.png'", ["--frames", "0"], "/.cfg/hooks/a#####.png",
                  "a scene writes no name that begins with '.' here"),
                 (TINY, "'.dotcwd.png'", ["--frames", "0"], "/.dotcwd#####.png",
                  "a scene writes no name that begins with '.' here")]
        for n, (text, name, options, shown, why) in enumerate(cases):
            with self.subTest(name=name):
                write(os.path.join(self.shot, "s%d.zs" % n), text % ("sett outputTo, %s;" % name))
                r = self.farm_in(self.shot, "render", "s%d.zs" % n, "--jobs", "1", "--job-dir", "job%d" % n,
                                 *options)
                self.assertEqual(r.returncode, 2, r.stdout)
                self.assertIn("!!! Writing '%s%s' is refused: %s (see --allow-write); nothing submitted"
                              % (self.shot, shown, why), r.stdout)
                self.assertFalse(os.path.exists(os.path.join(self.shot, "job%d" % n)), r.stdout)
        self.assertEqual(sorted(os.listdir(self.shot)), ["s0.zs", "s1.zs", "s2.zs", "s3.zs", "tool.png"])
        self.assertEqual(read(os.path.join(self.shot, "tool.png")), b"#!/bin/sh\necho I am a program\n")
        # A tiled still with an information bar renders it (its strip is a
        # task of its own): nothing is said to be left out.
        write(os.path.join(self.shot, "bar.zs"), still % "sett renderInfo, 'shot 12 take 3';")
        r = self.farm_in(self.shot, "render", "bar.zs", "--tiles", "2x1", "--output", "bar.png", "--job-dir", "jb")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("(2 tiles and the information bar's strip)", r.stdout)
        self.assertNotIn("information bar (", r.stdout + self.farm_in(self.shot, "status", "jb").stdout)
        os.unlink(os.path.join(self.shot, "bar.zs"))
        shutil.rmtree(os.path.join(self.shot, "jb"))
        os.unlink(os.path.join(self.shot, "bar.png"))
        # The user's --allow-write gives the folder whole (the launcher's rule).
        r = self.farm_in(self.shot, "render", "s2.zs", "--frames", "0", "--allow-write", ".")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertTrue(os.path.isfile(os.path.join(self.shot, ".cfg", "hooks", "a00000.png")), r.stdout)

    def test_a_file_the_scene_names_is_not_granted(self):
        """A file named in the scene, outside the folders it may read, gets
        no --allow-read: a decoy that is never read renders (with a warning
        that names the option), a scene that reads it fails; the user's
        --allow-read lets it."""
        cat = os.path.join(self.home, "elsewhere", "cat.ppm")
        write(os.path.join(self.shot, "decoy.zs"), TINY % ("if (0) { bitmap d, load, '%s'; }" % cat))
        write(os.path.join(self.shot, "reads.zs"), TINY % ("bitmap d, load, '%s';" % cat))
        for scene, allow, code in [("decoy.zs", [], 0), ("reads.zs", [], 1),
                                   ("reads.zs", ["--allow-read", "../elsewhere"], 0)]:
            with self.subTest(scene=scene, allow=allow):
                r = self.farm_in(self.shot, "render", scene, "--frames", "0", "--output", "o/%s_####.png" % scene,
                                 *allow)
                self.assertEqual(r.returncode, code, r.stdout)
                if not allow:
                    self.assertIn("**! The scene names '%s', outside the folders it may read: a task that reads it "
                                  "fails (allow it with --allow-read %s/elsewhere)" % (cat, self.home), r.stdout)
                if code:
                    self.assertIn("is outside the folders this scene may read (see --allow-read)", r.stdout)
                cmds = commands_run(os.path.join(self.shot, job_of(r.stdout)))
                self.assertEqual(len(cmds), 1, cmds)
                self.assertEqual("--allow-read %s/elsewhere" % self.home in cmds[0], bool(allow), cmds[0])

    def test_the_user_s_options_are_passed_on(self):
        """--allow-read and --allow-write (folders made absolute, in the
        order given) and --allow-net with or without its hosts reach every
        task's launcher command; a bare --allow-net before the scene takes
        no value."""
        f = load_farm()
        write(os.path.join(self.shot, "plain.zs"), TINY % "")
        cases = [(["--allow-read", "../elsewhere", "--allow-write", "/srv/out"],
                  ["--allow-read", self.home + "/elsewhere", "--allow-write", "/srv/out"]),
                 (["--allow-net"], ["--allow-net"]),
                 (["--allow-net", "--allow-read", "a"], ["--allow-read", self.shot + "/a", "--allow-net"]),
                 (["--allow-net=render.example:80", "--allow-read", "a", "--allow-read", "b"],
                  ["--allow-read", self.shot + "/a", "--allow-read", self.shot + "/b", "--allow-net=render.example:80"])]
        for given, passed in cases:
            with self.subTest(given=given):
                a = f.parse_args(["render"] + given + ["plain.zs", "--frames", "0", "--output", "p_####.png",
                                                       "--launcher", os.path.join(BIN, "zorv3l_64"), "--lib", BIN])
                record, _ = f.plan(a, self.shot)
                cmd = f.task_command(record, record["passes"]["frames"][0])
                self.assertEqual(cmd[-1 - len(passed):-1], passed, cmd)
        # An empty host list (an unset $HOSTS) opens nothing: refused, as the
        # launcher refuses it, before anything is made.
        r = self.farm_in(self.shot, "render", "plain.zs", "--frames", "0", "--output", "n_####.png", "--job-dir",
                         "netjob", "--allow-net=")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! --allow-net= names no host (give --allow-net=HOSTS, or a bare --allow-net for every "
                      "host); nothing submitted", r.stdout)
        self.assertFalse(os.path.exists(os.path.join(self.shot, "netjob")))

    def test_input_names_are_looked_for_as_the_launcher_looks(self):
        """A relative name: the naming script's folder, then the current
        folder, then the search path (fs pathAdd); a place the scene may not
        read is passed over, and one is kept (to be named) when no other
        holds the file."""
        f = load_farm()
        lib = os.path.join(self.home, "lib")
        write(os.path.join(lib, "a.ppm"), "P3\n1 1\n255\n1 1 1\n")
        write(os.path.join(lib, "b.ppm"), "P3\n1 1\n255\n1 1 1\n")
        write(os.path.join(lib, "c.ppm"), "P3\n1 1\n255\n1 1 1\n")
        write(os.path.join(self.shot, "b.ppm"), "P3\n1 1\n255\n1 1 1\n")
        write(os.path.join(self.shot, "scenes", "c.ppm"), "P3\n1 1\n255\n1 1 1\n")
        write(os.path.join(self.shot, "scenes", "s.zs"),
              "fs pathAdd, '%s/';\nbitmap a, load, 'a.ppm';\nbitmap b, load, 'b.ppm';\nbitmap c, load, 'c.ppm';\n"
              % lib)
        scene = os.path.join(self.shot, "scenes", "s.zs")
        for readable, found in [(None, ["lib/a", "shot42/b", "shot42/scenes/c"]),
                                ([self.shot], ["lib/a", "shot42/b", "shot42/scenes/c"]),
                                ([lib], ["lib/a", "lib/b", "lib/c"])]:
            info = f.scan_scene(scene, self.shot, readable)
            self.assertEqual([os.path.relpath(p, self.home)[:-4] for _, _, p in info.inputs], found, readable)

    def test_the_scan_reads_what_the_launcher_reads(self):
        """fs copy's second name is written, not read; a search path entry
        and a name are put side by side as the launcher puts them ('tex'
        and 'a.ppm' are 'texa.ppm'); an include outside the folders the
        scene may read (through a link, '../' or an absolute name) is named
        but never opened, so nothing quoted in it reaches a message."""
        f = load_farm()
        pic = "P3\n1 1\n255\n1 1 1\n"
        write(os.path.join(self.shot, "tex", "a.ppm"), pic)
        write(os.path.join(self.home, "secret", "lib.zs"), "bitmap s, load, 'TOPSECRET_7731.png';\n")
        os.makedirs(os.path.join(self.shot, "inc"))
        os.symlink(os.path.join(self.home, "secret", "lib.zs"), os.path.join(self.shot, "inc", "lib.zs"))
        cases = [("fs copy, 'tex/a.ppm', 'copied.ppm';", [("tex/a.ppm", "tex/a.ppm")]),
                 ("fs pathAdd, 'tex';\nbitmap b, load, 'a.ppm';", [("a.ppm", None)]),
                 ("fs pathAdd, 'tex/';\nbitmap b, load, 'a.ppm';", [("a.ppm", "tex/a.ppm")]),
                 ("include 'inc/lib.zs';", [("inc/lib.zs", "../secret/lib.zs")]),
                 ("include '../secret/lib.zs';", [("../secret/lib.zs", "../secret/lib.zs")]),
                 ("include '%s';" % os.path.join(self.home, "secret", "lib.zs"),
                  [(os.path.join(self.home, "secret", "lib.zs"), "../secret/lib.zs")])]
        for n, (text, inputs) in enumerate(cases):
            with self.subTest(text=text):
                scene = os.path.join(self.shot, "scan%d.zs" % n)
                write(scene, TINY % text)
                info = f.scan_scene(scene, self.shot, [self.shot])
                self.assertEqual([(name, os.path.relpath(os.path.realpath(p), self.shot) if p else None)
                                  for _, name, p in info.inputs], inputs)
                self.assertEqual(info.files, [scene])
        # The submitter: the outside include is named, and its content is not.
        r = self.farm_in(self.shot, "render", "scan3.zs", "--frames", "0", "--output", "o/s_####.png")
        self.assertNotIn("TOPSECRET", r.stdout)
        self.assertIn("**! The scene names '%s/inc/lib.zs' (a link to '%s/secret/lib.zs'), outside the folders it "
                      "may read: a task that reads it fails (allow it with --allow-read %s/secret)"
                      % (self.shot, self.home, self.home), r.stdout)
        self.assertEqual(r.returncode, 1, r.stdout)
        # The copy renders through the farm as with the launcher alone.
        r = self.farm_in(self.shot, "render", "scan0.zs", "--frames", "0", "--output", "o/c_####.png")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertEqual(read(os.path.join(self.shot, "copied.ppm")), pic.encode())
        # The search path without its '/': refused before submission, as the
        # launcher would fail every task.
        r = self.farm_in(self.shot, "render", "scan1.zs", "--frames", "0", "--output", "o/p_####.png")
        self.assertEqual(r.returncode, 5, r.stdout)
        self.assertIn("missing scene inputs (nothing submitted):\n  a.ppm   (in: bitmap b, load, 'a.ppm';)",
                      r.stdout)

    def test_inputs_beside_the_shot_folder_with_allow_read(self):
        """The shots/ + ../assets/ layout: the scene's relative input names
        are its own folder's; allowed with --allow-read, the job renders
        from a folder beside the shots, and without it the task fails."""
        os.makedirs(self.work.path("show", "assets"))
        shutil.copy(os.path.join(HERE, "..", "..", "..", "docs", "examples", "steps.ppm"),
                    self.work.path("show", "assets", "steps.ppm"))
        write(self.work.path("show", "shots", "a.zs"), TINY % "bitmap pic, load, '../assets/steps.ppm';")
        os.makedirs(self.work.path("show", "work"))
        for allow, code in [([], 1), (["--allow-read", "../assets"], 0)]:
            with self.subTest(allow=allow):
                r = self.farm_in(self.work.path("show", "work"), "render", "../shots/a.zs", "--frames", "0",
                                 "--output", "out/a_####.png", *allow)
                self.assertEqual(r.returncode, code, r.stdout)
                self.assertEqual(os.path.exists(self.work.path("show", "work", "out", "a_0000.png")), not code)
        # From the show's own folder the name is the scene's folder's, not
        # the current folder's (where ../assets is another folder).
        if not launcher_reads_beside_the_scene():
            self.skipTest("the launcher takes relative input names from the current folder only")
        r = self.farm_in(self.work.path("show"), "render", "shots/a.zs", "--frames", "0", "--output",
                         "out/b_####.png")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertTrue(os.path.exists(self.work.path("show", "out", "b_0000.png")), r.stdout)


def launcher_reads_beside_the_scene():
    """Whether the launcher resolves a scene's relative input names against
    the scene's own folder before the current one (a scene one folder down
    loads '../assets/x.ppm' from beside its folder)."""
    base = tempfile.mkdtemp(prefix="zorv-farm-probe-")
    try:
        os.makedirs(os.path.join(base, "assets"))
        shutil.copy(os.path.join(HERE, "..", "..", "..", "docs", "examples", "steps.ppm"),
                    os.path.join(base, "assets", "x.ppm"))
        write(os.path.join(base, "shots", "p.zs"), "bitmap b, load, '../assets/x.ppm';\n")
        r = subprocess.run([os.path.join(BIN, "zorv3l_64"), "-l", BIN + "/", "shots/p.zs"], cwd=base,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return r.returncode == 0
    finally:
        shutil.rmtree(base)


class FarmFaults(unittest.TestCase):
    """What the farm meets on the local engine: frames cut short, a scene
    changed after submission, a run that fails after writing its frame, an
    output folder gone, names as printf writes them, folders it may not make."""

    def setUp(self):
        self.work = Workdir()
        write(self.work.path("four.zs"), TINY.replace("anim renderFrame, 0;", "for (var f = 0; f < 4; f++) "
                                                                             "anim renderFrame, f;") % "")

    def tearDown(self):
        self.work.remove()

    def planned(self, scene, output, **more):
        f = load_farm()
        values = dict(scene=scene, frames="0-3", chunk=1, workers=0, first_frame=None, tiles=None, size=None,
                      output=output, engine="local", threads=1, gi="off", gi_step=1, retries=3, job_dir="job",
                      launcher=os.path.join(BIN, "zorv3l_64"), lib=BIN)
        values.update(more)
        record, _ = f.plan(f.argparse.Namespace(**values), self.work.dir)
        f.create_job_folder(record)
        return f, record

    def test_frames_cut_short_or_empty_are_rendered_again(self):
        """A resubmitted job plans every frame whose file is not a whole
        picture by the launcher's test: an empty file, a PNG cut in half;
        whole ones count as done."""
        launcher_offers("--list-existing")
        r = farm(self.work, "render", "four.zs", "--frames", "0-3", "--output", "c/f_####.png", "--job-dir", "first")
        self.assertEqual(r.returncode, 0, r.stdout)
        with open(self.work.path("c", "f_0001.png"), "rb") as f:
            whole = f.read()
        open(self.work.path("c", "f_0000.png"), "w").close()
        with open(self.work.path("c", "f_0001.png"), "wb") as f:
            f.write(whole[:len(whole) // 2])
        # The first job's status counts what is on disk.
        s = farm(self.work, "status", "first")
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("2/4 frames done, 0 running, 2 failed", s.stdout)
        self.assertIn("Failed: Frame 0\n    %s is no longer a whole picture (it is empty (0 bytes)): it was done, "
                      "and changed since\n" % self.work.path("c", "f_0000.png"), s.stdout)
        self.assertIn("Failed: Frame 1\n    %s is no longer a whole picture (it is cut short)"
                      % self.work.path("c", "f_0001.png"), s.stdout)
        r = farm(self.work, "render", "four.zs", "--frames", "0-3", "--output", "c/f_####.png")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("Plan: frames 2 tasks (frames 0-3)", r.stdout)
        self.assertIn("4/4 frames done", r.stdout)
        with open(self.work.path("c", "f_0001.png"), "rb") as f:
            self.assertEqual(f.read(), whole)
        self.assertGreater(os.path.getsize(self.work.path("c", "f_0000.png")), 0)

    def test_a_changed_scene_stops_every_worker_and_fails_the_job(self):
        """The scene is changed after submission: each worker's first frame
        breaks the storage rule naming the scene; the worker stops and gives
        the frame back. No worker is left, so the job fails, and status
        names each worker's node and why; no frame was rendered."""
        f, record = self.planned("four.zs", "s_####.png", workers=2)
        with open(self.work.path("four.zs"), "a") as scene:
            scene.write("// changed\n")
        f.LocalRun(record, 2).run()
        s = farm(self.work, "status", "job")
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("0/4 frames done, 0 running, 0 failed, 2 workers stopped", s.stdout)
        why = ("!!! Storage rule broken on node %s: it does not see %s as the submitting machine does (its bytes "
               "are not the ones submitted: a stale copy, or changed since)" % (socket.gethostname(),
                                                                               self.work.path("four.zs")))
        for worker in (1, 2):
            self.assertIn("Stopped: worker %d on node %s, which takes no more frames\n    %s\n"
                          % (worker, socket.gethostname(), why), s.stdout)
        self.assertIn("Never rendered: Frame 0, Frame 1, Frame 2, Frame 3", s.stdout)
        self.assertEqual([n for n in os.listdir(self.work.dir) if n.startswith("s_")], [])

    def test_a_launcher_that_cannot_start_stops_the_worker(self):
        """A node where the launcher cannot be started (not executable
        there): the worker stops, gives its frame back and says why."""
        launcher = self.work.path("zorv3l_64")
        shutil.copy(os.path.join(BIN, "zorv3l_64"), launcher)
        f, record = self.planned("four.zs", "x_####.png", workers=1, launcher=launcher)
        os.chmod(launcher, 0o644)
        self.assertEqual(f.run_worker(record, record["job"], 1), (f.EXIT_INPUT, False))
        self.assertEqual(f.get_state(record["job"], "frames-0"),
                         ("pending", ["given back by task 1 on %s" % socket.gethostname()]))
        self.assertEqual(f.stopped_workers(record["job"]), [(1, socket.gethostname(), "!!! Cannot start %s on node %s: "
                                                             "Permission denied" % (launcher, socket.gethostname()))])

    def test_a_frame_given_back_is_rendered_by_another_worker(self):
        """Worker 1 stopped for its node's fault after taking frame 2: worker
        2 takes the frame it gave back and the job ends done."""
        f, record = self.planned("four.zs", "g_####.png", workers=2)
        job = record["job"]
        self.assertTrue(f.take_frame(job, 2, 1, "bad"))
        f.node_fault(job, record, ["frames-2"], 1, "bad", "!!! it cannot")
        self.assertEqual(f.run_worker(record, job, 2), (0, False))
        self.assertEqual([f.get_state(job, "frames-%d" % n)[0] for n in range(4)], ["done"] * 4)
        self.assertEqual(f.claim_of(job, 2), (2, 2))
        self.assertEqual(f.run_worker(record, job, 1), (f.EXIT_INPUT, False))

    def test_words_and_status_agree(self):
        """A run that writes its frame and then fails: the frame is not
        counted as done, render and status say it failed and why, exit 1;
        its picture is moved aside, and a new render renders it again
        (before, it said "Nothing to render", exit 0)."""
        write(self.work.path("late.zs"), TINY % "" + "bitmap gone, load, 'not-there.nope';\n")
        r = farm(self.work, "render", "late.zs", "--frames", "0", "--output", "l_####.png", "--job-dir", "job")
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("0/1 frames done, 0 running, 1 failed", r.stdout)
        self.assertIn("Failed: Frame 0\n    launcher exit 5 (missing input) on %s after its frames were written"
                      % socket.gethostname(), r.stdout)
        s = farm(self.work, "status", "job")
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("0/1 frames done, 0 running, 1 failed", s.stdout)
        # The picture the failed run wrote is out of the frame's name, so a
        # new render does not count the frame as done.
        moved = self.work.path("l_0000.png.failed")
        self.assertIn("    its picture, written before the failure, is now %s (a new render renders the frame again)\n"
                      % moved, s.stdout)
        self.assertTrue(os.path.exists(moved))
        self.assertFalse(os.path.exists(self.work.path("l_0000.png")))
        r = farm(self.work, "render", "late.zs", "--frames", "0", "--output", "l_####.png")
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("Plan: frames 1 tasks (frames 0)", r.stdout)

    def test_a_hash_in_the_current_folder_is_no_frame_number(self):
        """Run from 'sh#ot': only --output's '#' is the frame number. Both
        frames render and count as done (before, each was "not written");
        a run that fails after writing moves aside its own picture, never
        the sibling folder 'sh0ot''s file of the same name."""
        shot = self.work.path("sh#ot")
        write(os.path.join(shot, "two.zs"), read(self.work.path("four.zs")).decode().replace("f < 4", "f < 2"))
        write(os.path.join(shot, "late.zs"), TINY % "" + "bitmap gone, load, 'not-there.nope';\n")
        write(self.work.path("sh0ot", "out", "l_0000.png"), "the sibling's\n")
        for engine in ("local", "slurm"):
            with self.subTest(engine=engine):
                r = farm_in_folder(shot, "render", "two.zs", "--frames", "0-1", "--output",
                                   ("out" if engine == "local" else "sl") + "/f_####.png", "--engine", engine,
                                   "--wait", env=CLUSTER.env)
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertIn("2/2 frames done, 0 running, 0 failed", r.stdout)
        self.assertEqual(sorted(os.listdir(os.path.join(shot, "sl"))), ["f_0000.png", "f_0001.png"])
        r = farm_in_folder(shot, "render", "late.zs", "--frames", "0", "--output", "out/l_####.png")
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("is now %s.failed" % os.path.join(shot, "out", "l_0000.png"), r.stdout)
        self.assertEqual(sorted(os.listdir(os.path.join(shot, "out"))),
                         ["f_0000.png", "f_0001.png", "l_0000.png.failed"])
        self.assertEqual(os.listdir(self.work.path("sh0ot", "out")), ["l_0000.png"])
        self.assertEqual(read(self.work.path("sh0ot", "out", "l_0000.png")), b"the sibling's\n")
        # Rendered again, the failed frame is rendered, not "Nothing to render".
        r = farm_in_folder(shot, "render", "late.zs", "--frames", "0", "--output", "out/l_####.png")
        self.assertIn("Plan: frames 1 tasks (frames 0)", r.stdout)

    def test_only_files_the_job_wrote_are_moved_aside(self):
        """A frame's file that the launcher will not replace (a program) is
        refused at submission, nothing made; a file there before a run that
        fails without writing keeps its name (only what the job wrote is
        moved aside)."""
        prog = self.work.path("out", "prog00000.png")
        write(prog, "")
        os.chmod(prog, 0o755)
        r = farm(self.work, "render", "four.zs", "--frames", "0-1", "--output", "out/prog#####.png",
                 "--job-dir", "pjob")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! Writing '%s' is refused: it exists and is a program (executable) (see --allow-write); "
                      "nothing submitted" % prog, r.stdout)
        self.assertFalse(os.path.exists(self.work.path("pjob")))
        self.assertEqual(sorted(os.listdir(self.work.path("out"))), ["prog00000.png"])
        # A cut file (not a whole picture: rendered again) and a script that
        # fails before it renders.
        write(self.work.path("out", "k_0000.png"), "cut")
        write(self.work.path("early.zs"), TINY % "noSuchStatement 1;")
        r = farm(self.work, "render", "early.zs", "--frames", "0", "--output", "out/k_####.png")
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("Failed: Frame 0\n    launcher exit 3 (script error)", r.stdout)
        self.assertNotIn(".failed", r.stdout)
        self.assertEqual(read(self.work.path("out", "k_0000.png")), b"cut")

    def test_names_the_launcher_takes_in_no_argument_are_refused(self):
        """A '"' in a name given to the launcher (it refuses such an
        argument) and a byte that is not UTF-8 in a folder's name are
        refused at submission on both engines, exit 2, nothing made; from
        inside the folder with the quote, whose name then is in no
        argument, the scene renders."""
        quote = self.work.path('q"d')
        raw = os.fsdecode(self.work.path("n").encode() + b"\xffu")
        for folder in (quote, raw):
            write(os.path.join(folder, "s.zs"), TINY % "")
        cases = [(self.work.dir, 'q"d/s.zs', "!!! the launcher's argument './q\"d/s.zs' holds a double quote, which "
                  "the launcher takes in no argument; nothing submitted"),
                 (self.work.dir, os.path.basename(raw) + "/s.zs", "!!! the scene's name 'n\\xffu/s.zs' holds the "
                  "byte 0xff, which is not UTF-8, which cannot be written safely into a job script or a status "
                  "line; nothing submitted"),
                 (raw, "s.zs", "!!! the current folder '%s' holds the byte 0xff" % self.work.path("n\\xffu"))]
        for cwd, scene, message in cases:
            for engine in ("local", "slurm"):
                with self.subTest(scene=scene, engine=engine):
                    r = farm_in_folder(cwd, "render", scene, "--frames", "0", "--output", "o/f_####.png",
                                       "--engine", engine, env=CLUSTER.env)
                    self.assertEqual(r.returncode, 2, r.stdout)
                    self.assertIn(message, r.stdout)
                    self.assertFalse(os.path.exists(os.path.join(cwd, "farm-jobs")), r.stdout)
                    self.assertFalse(os.path.exists(os.path.join(cwd, "o")), r.stdout)
        r = farm_in_folder(quote, "render", "s.zs", "--frames", "0", "--output", "o/f_####.png")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertTrue(os.path.isfile(os.path.join(quote, "o", "f_0000.png")))

    def test_an_output_folder_deleted_after_submission_is_named(self):
        f, record = self.planned("four.zs", "gone/f_####.png")
        shutil.rmtree(self.work.path("gone"))
        self.assertEqual(f.LocalRun(record, 1).run(), f.FARM_FAILED)
        s = farm(self.work, "status", "job")
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("!!! The output folder %s does not exist on node %s: deleted since the job was submitted "
                      "(or not mounted there); nothing is written" % (self.work.path("gone"), socket.gethostname()),
                      s.stdout)
        self.assertNotIn("Storage rule", s.stdout)
        self.assertFalse(os.path.exists(self.work.path("gone")))

    def test_printf_frame_numbers(self):
        """%04d and %d in an output name are the frame number as printf
        writes it, with a line that says so; %4d and other % are refused."""
        r = farm(self.work, "render", "four.zs", "--frames", "2-3", "--output", "p/a_%04d_%d.png")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("**! Output name '%s': %%d is the frame number, written as printf writes it: %s"
                      % (self.work.path("p", "a_%04d_%d.png"), self.work.path("p", "a_####_#.png")), r.stdout)
        self.assertEqual(sorted(os.listdir(self.work.path("p"))), ["a_0002_2.png", "a_0003_3.png"])
        for bad in ("q/a_%4d.png", "q/a_%s.png"):
            r = farm(self.work, "render", "four.zs", "--frames", "2-3", "--output", bad)
            self.assertEqual(r.returncode, 2, r.stdout)
            self.assertFalse(os.path.exists(self.work.path("q")), r.stdout)

    def test_folders_that_cannot_be_made_say_why(self):
        """As a user who may not write there: the job folder or the output
        folder that cannot be made is named with the system's reason
        (permission refused), exit 1, no traceback."""
        os.chmod(self.work.dir, 0o755)
        os.chmod(self.work.path("four.zs"), 0o644)
        os.mkdir(self.work.path("mine"))
        os.chown(self.work.path("mine"), 65534, 65534)

        def as_nobody():
            os.setgid(65534)
            os.setuid(65534)
        for args, folder in [(["--job-dir", "closed/job", "--output", "mine/o_####.png"], "closed/job"),
                             (["--job-dir", "mine/job", "--output", "closed/o_####.png"], "closed")]:
            r = subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm"), "render", "four.zs", "--frames",
                                "0"] + args, cwd=self.work.dir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               universal_newlines=True, preexec_fn=as_nobody)
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertIn("'%s': Permission denied" % self.work.path(folder), r.stdout)
            self.assertNotIn("Traceback", r.stdout)
        # The launcher on a node: a frame's own folder below the '#' that it
        # may not make fails the frame as a failed save, saying why.
        os.mkdir(self.work.path("closed"))
        r = subprocess.run([os.path.join(BIN, "zorv3l_64"), "-l", BIN + "/", "--frames", "0", "--output",
                            "closed/####/f.png", "four.zs"], cwd=self.work.dir, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, universal_newlines=True, preexec_fn=as_nobody)
        self.assertEqual(r.returncode, 4, r.stdout)
        self.assertIn("!!! Cannot make the folder 'closed/0000' of 'closed/0000/f.png': Permission denied\n",
                      r.stdout)
        self.assertNotIn("No such file", r.stdout)

    def test_paths_under_tmp_are_found_through_links(self):
        """A build under /tmp reached through a link elsewhere is still
        each node's own folder: the warning names it."""
        f = load_farm()
        base = tempfile.mkdtemp(dir=os.path.dirname(os.path.abspath(BIN)), prefix="link-test-")
        try:
            os.symlink(self.work.dir, os.path.join(base, "bin"))
            link = os.path.join(base, "bin")
            record = {"job": base + "/job", "output": base + "/o_####.png", "scene": base + "/s.zs",
                      "libdir": link, "launcher": link + "/zorv3l_64"}
            # The job's own names lie under /tmp too when the build does (a
            # clone there): only the link's entries are this test's.
            got = [p for p in f.node_local_paths(record) if p.startswith(link)]
            self.assertEqual(got, ["%s (%s)" % (link, self.work.dir),
                                   "%s/zorv3l_64 (%s/zorv3l_64)" % (link, self.work.dir)])
        finally:
            shutil.rmtree(base)


class SlurmEngine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        launcher_offers("--frames", "--output", "--threads", "--skip-existing")
        cls.work = Workdir()
        cls.env = CLUSTER.env
        os.mkdir(cls.work.path("ref"))
        one_process(cls.work, "anim_gi.zs", "--output", "ref/a_####.png")

    @classmethod
    def tearDownClass(cls):
        cls.work.remove()

    def wait(self, job):
        r = farm(self.work, "status", job, "--wait", env=self.env)
        return r

    def test_animation_spreads_over_the_nodes_and_equals_one_process(self):
        launcher_offers("--gi-only")
        w = self.work
        r = farm(w, "render", "anim_gi.zs", "--engine", "slurm", "--frames", "0-7", "--chunk", "1",
                 "--output", "spread_####.png", "--cpus-per-task", "1", env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        s = self.wait(job)
        self.assertEqual(s.returncode, 0, s.stdout)
        self.assertIn("8/8 frames done", s.stdout)
        nodes = set()
        for name in os.listdir(os.path.join(job, "logs")):
            if name.startswith("frames-") and name.endswith(".log") and not name.endswith(".slurm.log"):
                with open(os.path.join(job, "logs", name)) as log:
                    nodes.update(line.split(" on ")[1].split(",")[0] for line in log if line.startswith("### "))
        self.assertEqual(nodes, set(slurmcluster.NODES))
        for f in FRAMES:
            self.assertEqual(pixels(w.path("spread_%04d.png" % f)), pixels(w.path("ref/a_%04d.png" % f)),
                             "frame %d" % f)
        # Two frames lost: submitted again, only they are rendered.
        for f in (2, 5):
            os.unlink(w.path("spread_%04d.png" % f))
        before = {f: os.stat(w.path("spread_%04d.png" % f)).st_mtime_ns for f in FRAMES if f not in (2, 5)}
        r = farm(w, "render", "anim_gi.zs", "--engine", "slurm", "--frames", "0-7", "--output", "spread_####.png",
                 env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("frames 2 tasks", r.stdout)
        s = self.wait(job_of(r.stdout))
        self.assertEqual(s.returncode, 0, s.stdout)
        for f in (2, 5):
            self.assertEqual(pixels(w.path("spread_%04d.png" % f)), pixels(w.path("ref/a_%04d.png" % f)))
        self.assertEqual(before, {f: os.stat(w.path("spread_%04d.png" % f)).st_mtime_ns for f in before})

    def test_names_with_shell_and_slurm_characters_render(self):
        """A folder and a scene whose names hold spaces, quotes, '$',
        backticks, '%' and a backslash render on both engines, the same
        picture: the job script quotes each name for Slurm's #SBATCH parser
        and for the shell, and the farm names its job folder itself. A name
        with a newline is refused before anything is made (exit 2, the
        character named). No part of a name runs anywhere."""
        w = self.work
        folder = w.path("it's a \"show\" $HOME `touch canary` %j %%a \\ back")
        scene = "my shot's $(touch canary) `touch canary` %j.zs"
        write(os.path.join(folder, scene), TINY % "sett outputTo, 'pic.png';")
        home = w.path("names-home")
        write(os.path.join(home, ".bashrc"), "# the user's\n")
        env = dict(self.env, HOME=home)

        def render(*args):
            return subprocess.run([sys.executable, os.path.join(BIN, "zorv-farm"), "render"] + list(args),
                                  cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  universal_newlines=True, env=env)
        # The queue's options pass too (the quoting of their values with them).
        queue = ["--exclude", "n3", "--time", "9", "--account", "", "--sbatch-arg=--comment=it's $HOME %j"]
        for engine in ("slurm", "local"):
            r = render(scene, "--frames", "0", "--engine", engine, "--output", engine + "/f_####.png", "--wait",
                       *(queue if engine == "slurm" else []))
            self.assertEqual(r.returncode, 0, r.stdout)
            self.assertIn("1/1 frames done", r.stdout)
            self.assertRegex(os.path.basename(job_of(r.stdout)), r"^my_shot_s___touch_canary___touch_canary___j-")
            if engine == "slurm":
                sid = load_farm().load_job(job_of(r.stdout))["slurm"]["frames"]
                shown = CLUSTER.run("scontrol", "show", "job", sid).stdout
                self.assertIn("Comment=it's $HOME %j", shown)
                self.assertIn("TimeLimit=00:09:00", shown)
                self.assertIn("ExcNodeList=n3", shown)
                self.assertNotRegex(shown, r"(?m)^\s+NodeList=n3$")
        self.assertEqual(pixels(os.path.join(folder, "slurm", "f_0000.png")),
                         pixels(os.path.join(folder, "local", "f_0000.png")))
        bad = "shot\ncd;echo PWNED>>.bashrc\n#.zs"
        write(os.path.join(folder, bad), TINY % "sett outputTo, 'pic.png';")
        r = render(bad, "--frames", "0", "--engine", "slurm", "--output", "bad/f_####.png", "--job-dir", "badjob")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! the scene's name 'shot\\ncd;echo PWNED>>.bashrc\\n#.zs' holds a newline (\\n), which "
                      "cannot be written safely into a job script or a status line; nothing submitted", r.stdout)
        self.assertFalse(os.path.exists(os.path.join(folder, "badjob")) or os.path.exists(os.path.join(folder, "bad")))
        for where in (folder, w.dir, home):
            self.assertFalse(os.path.exists(os.path.join(where, "canary")), where)
        self.assertEqual(read(os.path.join(home, ".bashrc")), b"# the user's\n")

    def test_more_tasks_than_max_array_size(self):
        """The cluster's MaxArraySize is 11 (task ids 0 to 10), as a default
        cluster's 1001 is for 1,000 frames and more: 25 frames of a task
        each are three arrays, and 12 workers two; every frame renders,
        each once, and equals one process's."""
        w = self.work
        write(w.path("many.zs"), TINY.replace("anim renderFrame, 0;", "for (var f = 0; f < 25; f++) anim "
                                              "renderFrame, f;") % "")
        one_process(w, "many.zs", "--frames", "0,24", "--output", "ref/many_####.png")
        for mode, arrays in ((["--chunk", "1"], 3), (["--workers", "12"], 2)):
            with self.subTest(mode=mode):
                out = "many%s/f_####.png" % mode[0]
                r = farm(w, "render", "many.zs", "--engine", "slurm", "--frames", "0-24", "--output", out,
                         "--cpus-per-task", "1", "--wait", *mode, env=self.env)
                self.assertEqual(r.returncode, 0, r.stdout)
                self.assertIn("The frames pass is %d Slurm arrays: the cluster's MaxArraySize is 11" % arrays,
                              r.stdout)
                self.assertIn("25/25 frames done", r.stdout)
                job = job_of(r.stdout)
                self.assertEqual(len(load_farm().load_job(job)["slurm"]), arrays)
                runs = [c for c in commands_run(job)]
                self.assertEqual(sorted(c.split("--frames ")[1].split()[0] for c in runs),
                                 sorted(str(f) for f in range(25)))
                for f in (0, 24):
                    self.assertEqual(pixels(w.path(out.replace("####", "%04d" % f))),
                                     pixels(w.path("ref/many_%04d.png" % f)))

    def test_tiled_still_equals_one_process(self):
        launcher_offers("--region", "--gi-cache", "--gi-only")
        w = self.work
        one_process(w, "still.zs", "--output", "ref/still.png")
        r = farm(w, "render", "still.zs", "--engine", "slurm", "--tiles", "3x2", "--output", "tiled.png",
                 env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        s = self.wait(job_of(r.stdout))
        self.assertEqual(s.returncode, 0, s.stdout)
        self.assertEqual(pixels(w.path("tiled.png")), pixels(w.path("ref/still.png")))

    def test_a_killed_chunk_is_retried_at_once_on_another_node(self):
        """A chunk task (--workers 0) whose launcher is killed (as an
        out-of-memory killer does): the frame counts the kill and its chunk
        is submitted again at once, away from the node where it was killed,
        not requeued (Slurm holds a requeued task two minutes and may start
        it on the same node). Nobody releases anything by hand."""
        w = self.work
        one_process(w, "slow.zs", "--frames", "2", "--output", "ref/slow_####.png")
        held = HeldFrames(w, "holds-chunk", [2])
        self.addCleanup(held.close)
        r = farm(w, "render", "slow.zs", "--engine", "slurm", "--frames", "1-3", "--output", "kill_####.png",
                 *held.args, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        node, pid = running_task(job, 2)
        self.assertEqual(pid, held.held_pid(2))
        os.kill(pid, signal.SIGKILL)
        s = self.wait(job)
        self.assertEqual(s.returncode, 0, s.stdout)
        self.assertIn("3/3 frames done", s.stdout)
        with open(os.path.join(job, "logs", "frames-2.log")) as log:
            lines = log.readlines()
        runs = [line.split(" on ")[1].split(",")[0] for line in lines if line.startswith("### ")]
        self.assertEqual(len(runs), 2, lines)
        self.assertEqual(runs[0], node)
        self.assertNotEqual(runs[1], node, runs)
        # The killed launcher's end as a shell gives it: 128 + SIGKILL.
        ends = [line for line in lines if line.startswith("--- frames task 2")]
        self.assertIn("ended: exit 137,", ends[0])
        self.assertEqual(load_farm().unit_kills(job, "frames-2"), [node])
        shown = CLUSTER.run("scontrol", "show", "job", load_farm().load_job(job)["slurm"]["frames"]).stdout
        self.assertEqual(re.findall(r"Restarts=(\d+)", shown), ["0"] * 3, shown)
        self.assertEqual(pixels(w.path("kill_0002.png")), pixels(w.path("ref/slow_0002.png")))
        # Kills are counted per frame: with --retries 0 the killed frame
        # fails alone at its first kill, and its task with it.
        held0 = HeldFrames(w, "holds-chunk0", [2])
        self.addCleanup(held0.close)
        r = farm(w, "render", "slow.zs", "--engine", "slurm", "--frames", "1-2", "--retries", "0", "--output",
                 "kill0_####.png", *held0.args, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        node, pid = running_task(job, 2)
        os.kill(pid, signal.SIGKILL)
        s = self.wait(job)
        self.assertNotEqual(s.returncode, 0, s.stdout)
        self.assertIn("1/2 frames done", s.stdout)
        self.assertIn("Failed: Frame 2\n    killed 1 times, not retried again (--retries 0); last: killed by signal 9 "
                      "on %s\n" % node, s.stdout)

    def test_a_killed_frame_is_retried_on_another_node(self):
        """--workers, one a node: the launcher of frame 2 is killed (as an
        out-of-memory killer does). The frame counts the kill, goes back to
        the workers and is rendered again on another node, while its worker,
        not stopped itself, goes on: no task is requeued, so nothing waits
        out Slurm's requeue hold. Every frame is rendered once more at most."""
        w = self.work
        one_process(w, "slow.zs", "--frames", "2", "--output", "ref/wkill_####.png")
        held = HeldFrames(w, "holds-wkill", [2])
        self.addCleanup(held.close)
        r = farm(w, "render", "slow.zs", "--engine", "slurm", "--frames", "1-3", "--workers", "2",
                 "--cpus-per-task", "2", "--output", "wkill_####.png", *held.args, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        node, pid = running_task(job, 2)
        # The other worker runs too (it cannot end while frame 2 is held):
        # the kill sends the frame to its node.
        array = load_farm().load_job(job)["slurm"]["frames"]
        wait_until("both workers running", lambda: [CLUSTER.queue().get("%s_%d" % (array, k), ("",))[0]
                                                    for k in (1, 2)] == ["RUNNING"] * 2)
        os.kill(pid, signal.SIGKILL)
        s = self.wait(job)
        self.assertEqual(s.returncode, 0, s.stdout)
        self.assertIn("3/3 frames done", s.stdout)
        runs = {}
        for k in (1, 2):
            with open(os.path.join(job, "logs", "frames-%d.log" % k)) as log:
                for line in log:
                    if line.startswith("### "):
                        self.assertIn(", run 1: ", line)
                        runs.setdefault(line.split("--frames ")[1].split()[0], []).append(
                            line.split(" on ")[1].split(",")[0])
        # No task was requeued (Slurm's requeue holds a task two minutes).
        shown = CLUSTER.run("scontrol", "show", "job", load_farm().load_job(job)["slurm"]["frames"]).stdout
        self.assertEqual(re.findall(r"Restarts=(\d+)", shown), ["0", "0"], shown)
        self.assertEqual(sorted(runs), ["1", "2", "3"])
        self.assertEqual(len(runs["2"]), 2, runs)
        self.assertIn(node, runs["2"])
        self.assertEqual(len(set(runs["2"])), 2, runs)
        done, detail = load_farm().get_state(job, "frames-2")
        self.assertEqual(done, "done")
        self.assertNotEqual(detail[0].split()[0], node, runs)
        self.assertTrue(all(len(v) == 1 for f, v in runs.items() if f != "2"), runs)
        self.assertEqual(pixels(w.path("wkill_0002.png")), pixels(w.path("ref/wkill_0002.png")))
        # Per frame: done with its node, task and time, and its log.
        st = farm(w, "status", job, "--frames", env=self.env)
        self.assertEqual(st.returncode, 0, st.stdout)
        self.assertRegex(st.stdout, r"\nFrame 2: done on %s by task (\d) in [\d.]+ s; log %s\n"
                         % (detail[0].split()[0], re.escape(os.path.join(job, "logs", "frames-")) + r"\d\.log"))

    def test_a_lost_worker_s_frame_is_taken_by_another_worker(self):
        """--workers: the node of the worker rendering frame 1 is set down;
        Slurm stops and requeues that worker, holding it about two minutes.
        The other worker, its own frames done, takes frame 1 again and
        renders it, and the job finishes while the lost worker still waits
        in the queue, its frame equal to one process's."""
        w = self.work
        one_process(w, "slow.zs", "--frames", "1", "--output", "ref/steal_####.png")
        held = HeldFrames(w, "holds-steal", [1])
        self.addCleanup(held.close)
        r = farm(w, "render", "slow.zs", "--engine", "slurm", "--frames", "1-3", "--workers", "2",
                 "--cpus-per-task", "2", "--output", "steal_####.png", *held.args, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        f = load_farm()
        node = running_task(job, 1)[0]
        lost = f.claimed_by(job, 1)
        task = "%s_%d" % (f.load_job(job)["slurm"]["frames"], lost)
        CLUSTER.run("scontrol", "update", "NodeName=" + node, "State=DOWN", "Reason=lost")
        try:
            s = self.wait(job)
            self.assertEqual(s.returncode, 0, s.stdout)
            self.assertIn("3/3 frames done", s.stdout)
            # The lost worker has not run again: it waited out the hold, with
            # nothing left to do, and the wait cancelled it.
            self.assertIn("Cancelled %s: every frame is done, nothing is left for it\n" % task, s.stdout)
            self.assertNotIn(task, CLUSTER.queue())
        finally:
            CLUSTER.run("scancel", task)
            CLUSTER.run("scontrol", "update", "NodeName=" + node, "State=RESUME")
            wait_until("three idle nodes", lambda: CLUSTER.idle_nodes() == len(slurmcluster.NODES))
        other = 3 - lost
        self.assertEqual(f.claim_of(job, 1), (2, other))
        # The state file names the worker that rendered the frame, on a
        # node other than the lost one.
        done, detail = f.get_state(job, "frames-1")
        self.assertEqual(done, "done")
        self.assertRegex(detail[0], r"^n\d task %d in [\d.]+ s$" % other)
        self.assertNotEqual(detail[0].split()[0], node)
        runs = {}
        for k in (1, 2):
            with open(os.path.join(job, "logs", "frames-%d.log" % k)) as log:
                for line in log:
                    if line.startswith("### "):
                        runs.setdefault(line.split("--frames ")[1].split()[0], []).append(k)
        self.assertEqual(sorted(runs["1"]), [1, 2], runs)
        self.assertEqual(pixels(w.path("steal_0001.png")), pixels(w.path("ref/steal_0001.png")))

    def test_a_lost_node_s_task_is_requeued_and_finishes(self):
        w = self.work
        one_process(w, "slow.zs", "--frames", "3", "--output", "ref/lost_####.png")
        held = HeldFrames(w, "holds-lost", [3])
        self.addCleanup(held.close)
        r = farm(w, "render", "slow.zs", "--engine", "slurm", "--frames", "1-3", "--output", "lost_####.png",
                 *held.args, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        array = load_farm().load_job(job)["slurm"]["frames"]
        node = running_task(job, 3)[0]
        CLUSTER.run("scontrol", "update", "NodeName=" + node, "State=DOWN", "Reason=lost")
        try:
            task = "%s_3" % array
            wait_until("task 3 pending again", lambda: CLUSTER.queue().get(task, ("",))[0] == "PENDING")
            # Released on another node: the lost node answers again at once
            # (ReturnToService=2) and still holds the job ("Duplicate jobid").
            CLUSTER.run("scontrol", "update", "jobid=" + task, "ExcNodeList=" + node, "StartTime=now")
            s = self.wait(job)
            self.assertEqual(s.returncode, 0, s.stdout)
        finally:
            CLUSTER.run("scontrol", "update", "NodeName=" + node, "State=RESUME")
            wait_until("three idle nodes", lambda: CLUSTER.idle_nodes() == len(slurmcluster.NODES))
        with open(os.path.join(job, "logs", "frames-3.log")) as log:
            runs = [line.split(" on ")[1].split(",")[0] for line in log if line.startswith("### ")]
        # Run again from the top (on whichever node: with ReturnToService=2
        # the lost node comes back when its slurmd registers, as a rebooted
        # machine does).
        self.assertEqual(len(runs), 2, runs)
        self.assertEqual(runs[0], node)
        self.assertEqual(pixels(w.path("lost_0003.png")), pixels(w.path("ref/lost_0003.png")))

    def test_a_node_that_does_not_see_an_input_or_the_output_folder_fails_at_once(self):
        """The storage rule: a task that does not find, on its node, an input
        the submitting machine saw, or that sees another output folder at
        the output's path (each node's own: a local disk mounted there), fails
        naming it, and is not retried. Both jobs are submitted while nothing
        starts; then the include goes away, and the output folder is put
        aside for an empty one of the same name, as a node that does not
        mount them sees them."""
        w = self.work
        os.makedirs(w.path("storage"))
        with open(w.path("storage", "light.zs"), "w") as inc:
            inc.write("// included\n")
        with open(w.path("anim_gi.zs")) as src, open(w.path("storage", "main.zs"), "w") as dst:
            dst.write("include 'light.zs';\n" + src.read())
        cases = [("input", "storage/main.zs", "storage/s_####.png", w.path("storage", "light.zs")),
                 ("output", "anim_gi.zs", "nodelocal/o_####.png", "the output folder " + w.path("nodelocal"))]
        jobs = {}
        CLUSTER.run("scontrol", "update", "PartitionName=farm", "State=DOWN")
        try:
            for name, scene, output, _ in cases:
                r = farm(w, "render", scene, "--engine", "slurm", "--frames", "1-2", "--chunk", "2",
                         "--gi", "off", "--output", output, env=self.env)
                self.assertEqual(r.returncode, 0, r.stdout)
                jobs[name] = job_of(r.stdout)
            os.rename(w.path("storage", "light.zs"), w.path("storage", "light.zs.away"))
            os.rename(w.path("nodelocal"), w.path("nodelocal.submitter"))
            os.mkdir(w.path("nodelocal"))
        finally:
            CLUSTER.run("scontrol", "update", "PartitionName=farm", "State=UP")
        for name, _, _, seen in cases:
            with self.subTest(case=name):
                s = self.wait(jobs[name])
                self.assertEqual(s.returncode, 1, s.stdout)
                self.assertIn("Failed: Frame 1\n", s.stdout)
                self.assertIn("Storage rule broken on node n", s.stdout)
                self.assertIn("it does not see %s as the submitting machine does" % seen, s.stdout)
                with open(os.path.join(jobs[name], "logs", "frames-1.log")) as log:
                    self.assertNotIn("### ", log.read())
        self.assertEqual(os.listdir(w.path("nodelocal")), [])

    def test_a_submission_that_fails_says_why(self):
        """A partition the cluster lacks is refused before anything is made;
        a job whose sbatch fails keeps its folder, whose status gives the
        reason, and cancel says nothing of it runs."""
        w = self.work
        r = farm(w, "render", "anim_gi.zs", "--engine", "slurm", "--frames", "0-3", "--partition", "nosuch",
                 "--output", "nosuch/p_####.png", "--job-dir", "nosuch-job", env=self.env)
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! no Slurm partition 'nosuch' (the cluster has: farm); nothing submitted", r.stdout)
        self.assertFalse(os.path.exists(w.path("nosuch-job")) or os.path.exists(w.path("nosuch")), r.stdout)
        # More memory than any node has: sbatch refuses the job.
        r = farm(w, "render", "anim_gi.zs", "--engine", "slurm", "--frames", "0-3", "--mem", "900G",
                 "--output", "memout/deeper/mem_####.png", "--job-dir", "mem-job", env=self.env)
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("!!! sbatch failed for the ", r.stdout)
        # The output folders it made for the job are gone again.
        self.assertFalse(os.path.exists(w.path("memout")), r.stdout)
        s = farm(w, "status", "mem-job", env=self.env)
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("\nSubmission failed: sbatch failed for the ", s.stdout)
        c = farm(w, "cancel", "mem-job", env=self.env)
        self.assertEqual(c.returncode, 0, c.stdout)
        self.assertIn("Nothing of the job runs: its submission failed (sbatch failed", c.stdout)

    def test_cancel_marks_the_frames_cancelled(self):
        """While the partition is down, status shows each pending task's
        reason in one pair of parentheses; after cancel every frame and GI
        file not done is cancelled."""
        w = self.work
        CLUSTER.run("scontrol", "update", "PartitionName=farm", "State=DOWN")
        try:
            r = farm(w, "render", "anim_gi.zs", "--engine", "slurm", "--frames", "0-3", "--chunk", "2",
                     "--output", "cancel_####.png", env=self.env)
            self.assertEqual(r.returncode, 0, r.stdout)
            job = job_of(r.stdout)
            s = farm(w, "status", job, env=self.env)
            self.assertEqual(s.returncode, 75, s.stdout)
            self.assertRegex(s.stdout, r"_1 pending \(\w+\)")
            self.assertNotIn("((", s.stdout)
            c = farm(w, "cancel", job, env=self.env)
            self.assertEqual(c.returncode, 0, c.stdout)
        finally:
            CLUSTER.run("scontrol", "update", "PartitionName=farm", "State=UP")
        s = farm(w, "status", job, env=self.env)
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("0/4 frames done, 0 running, 0 failed, 4 cancelled", s.stdout)
        self.assertIn("Cancelled: GI of frame 0, GI of frame 1, Frame 0, Frame 1, Frame 2, Frame 3\n", s.stdout)
        self.assertTrue(s.stdout.endswith("Cancelled.\n"), s.stdout)

    def render_past_a_stopped_worker(self, scene, output, holds):
        """Frames 1-6 by one worker a node (--exclusive), each good node's
        first frame held until the odd node's worker has stopped: that worker
        surely takes a frame, however late it starts. The job's status once
        it has ended."""
        held = HeldFrames(self.work, holds, range(1, 7), except_node=slurmcluster.ODD_NODE)
        self.addCleanup(held.close)
        r = farm(self.work, "render", scene, "--engine", "slurm", "--frames", "1-6", "--workers", "3", "--exclusive",
                 "--output", output, *held.args, env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        wait_until("a worker stopped", lambda: os.listdir(os.path.join(job, "stopped"))
                   if os.path.isdir(os.path.join(job, "stopped")) else None)
        held.drop()
        for f in range(1, 7):
            if os.path.exists(held.path("held", f)):
                held.release(f)
        s = self.wait(job)
        s.stdout = r.stdout + s.stdout
        return s

    def test_a_node_with_a_stale_scene_stops_its_worker(self):
        """One worker per node (--exclusive); the odd node sees a stale copy
        of the scene at the scene's path (its own mount namespace). Its
        worker's first frame breaks the storage rule naming the scene: the
        worker stops and gives the frame back, the others render every
        frame, equal to one process's, and status names the node and why."""
        w = self.work
        scene = os.path.join(CLUSTER.shared, "stale.zs")
        with open(w.path("slow.zs")) as src:
            # Six frames: frames left for the good nodes after the odd one's.
            text = src.read().replace("f <= 3", "f <= 6")
        with open(scene, "w") as dst:
            dst.write(text)
        with open(os.path.join(CLUSTER.private, "stale.zs"), "w") as dst:
            dst.write(text.replace("(12, 12, 12)", "(3, 3, 3)"))
        one_process(w, scene, "--output", "ref/stale_####.png")
        r = self.render_past_a_stopped_worker(scene, "stale_####.png", "holds-stale")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("6/6 frames done, 0 running, 0 failed, 1 worker stopped", r.stdout)
        self.assertRegex(r.stdout, r"Stopped: worker \d on node %s, which takes no more frames\n    !!! Storage rule "
                         r"broken on node %s: it does not see %s as the submitting machine does \(its bytes are "
                         r"not the ones submitted" % (slurmcluster.ODD_NODE, slurmcluster.ODD_NODE, re.escape(scene)))
        job = job_of(r.stdout)
        nodes = {}
        for k in (1, 2, 3):
            with open(os.path.join(job, "logs", "frames-%d.log" % k)) as log:
                text = log.read()
            nodes[k] = set(re.findall(r"^### frames task \d on (\w+)", text, re.M)) or set(
                re.findall(r"Storage rule broken on node (\w+)", text))
        # One worker on each node.
        self.assertEqual(sorted(n for v in nodes.values() for n in v), list(slurmcluster.NODES), nodes)
        for f in range(1, 7):
            self.assertEqual(pixels(w.path("stale_%04d.png" % f)), pixels(w.path("ref/stale_%04d.png" % f)), f)
        # The job has ended: nothing of it is queued, its token is gone.
        self.assertFalse([n for n in os.listdir(w.dir) if n.startswith(".zorv-farm-token-")])

    def test_a_node_that_cannot_load_the_engine_stops_its_worker(self):
        """One worker per node (--exclusive); on the odd node a system
        library the engine needs (OpenEXR) is an empty file, so its launcher
        cannot load the engine ("Unable to load Zorv library", exit 1).
        That is the node's fault, not the frame's: its worker stops and
        gives the frame back, the others render every frame, and status
        names the node, the launcher's line and the loader's reason."""
        w = self.work
        ldd = subprocess.run(["ldd", os.path.join(BIN, "zorv3_64.so")], stdout=subprocess.PIPE,
                             universal_newlines=True).stdout
        exr = [line.split("=>")[1].split()[0] for line in ldd.splitlines() if "libOpenEXR-" in line][0]
        empty = os.path.join(CLUSTER.dir, "empty.so")
        open(empty, "w").close()
        r = CLUSTER.in_odd_node("mount", "--bind", empty, os.path.realpath(exr))
        self.assertEqual(r.returncode, 0, r.stdout)
        try:
            with open(w.path("slow.zs")) as src:
                text = src.read().replace("f <= 3", "f <= 6")
            write(w.path("nolib.zs"), text)
            r = self.render_past_a_stopped_worker("nolib.zs", "nolib_####.png", "holds-nolib")
        finally:
            CLUSTER.in_odd_node("umount", os.path.realpath(exr))
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("6/6 frames done, 0 running, 0 failed, 1 worker stopped", r.stdout)
        self.assertRegex(r.stdout, r"Stopped: worker \d on node %s, which takes no more frames\n    launcher exit 1 "
                         r"on %s: the engine cannot be loaded there: !!! Unable to load Zorv library .*\(.*%s.*\)\n"
                         % (slurmcluster.ODD_NODE, slurmcluster.ODD_NODE, re.escape(os.path.basename(exr))))
        self.assertNotIn("Failed:", r.stdout)
        for f in (1, 6):
            self.assertTrue(pixels(w.path("nolib_%04d.png" % f)))

    def test_render_wait_waits_for_the_job_s_end(self):
        """render --wait with more workers than nodes (--exclusive): the
        frames are done while a worker still waits in the queue; the wait
        cancels it, returns once no task of the job is queued, with the
        job's status, and the output folder's token is gone."""
        w = self.work
        with open(w.path("anim_gi.zs")) as src, open(w.path("plain.zs"), "w") as dst:
            dst.write("".join(line for line in src if "timeGradients" not in line))
        r = farm(w, "render", "plain.zs", "--engine", "slurm", "--frames", "0-3", "--workers", "4", "--exclusive",
                 "--output", "waited/w_####.png", "--wait", env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("4/4 frames done", r.stdout)
        array = load_farm().load_job(job_of(r.stdout))["slurm"]["frames"]
        self.assertFalse([t for t in CLUSTER.queue() if t.split("_")[0] == array], CLUSTER.queue())
        self.assertEqual(sorted(os.listdir(w.path("waited"))), ["w_%04d.png" % f for f in range(4)])

    def test_a_gi_task_that_fails_after_its_frames_are_done_fails_the_job(self):
        """As on the local engine: render --wait and status exit 1 and name
        the GI task's failure, though every frame is done."""
        w = self.work
        launcher = gi_fails_late(w, range(4), "late/####/f.png", w.path("late-job"))
        r = farm(w, "render", "anim_gi.zs", "--engine", "slurm", "--frames", "0-3", "--workers", "2",
                 "--output", "late/####/f.png", "--launcher", launcher, "--lib", BIN, "--wait", "--job-dir",
                 "late-job", env=self.env)
        self.assertEqual(r.returncode, 1, r.stdout)
        assert_gi_failure_fails_the_job(self, r.stdout, range(4))
        s = self.wait(job_of(r.stdout))
        self.assertEqual(s.returncode, 1, s.stdout)
        assert_gi_failure_fails_the_job(self, s.stdout, range(4))

    def test_a_percent_in_the_working_folder_is_no_slurm_pattern(self):
        """A working folder named 'take %j x': sbatch reads --chdir as a
        pattern as it reads --output, so the task's log went to 'take 1001
        x/...' and every task failed at its start. Both frames render."""
        folder = self.work.path("take %j x")
        with open(self.work.path("anim_gi.zs")) as src:
            write(os.path.join(folder, "plain.zs"), "".join(l for l in src if "timeGradients" not in l))
        r = farm_in_folder(folder, "render", "plain.zs", "--engine", "slurm", "--frames", "0-1", "--output",
                           "pct/f_####.png", "--wait", env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("2/2 frames done, 0 running, 0 failed", r.stdout)
        logs = os.listdir(os.path.join(job_of(r.stdout), "logs"))
        self.assertEqual(sorted(n for n in logs if n.endswith(".slurm.log")),
                         ["frames-1.slurm.log", "frames-2.slurm.log"], logs)
        self.assertFalse([n for n in os.listdir(self.work.dir) if n.startswith("take ") and n != "take %j x"])

    def test_ctrl_c_of_a_wait_cancels_the_job(self):
        """Ctrl+C (SIGINT) of render --engine slurm --wait while a frame
        runs: the job is cancelled (its tasks leave the queue, its frames
        say so), exit 130; before, the job ran on unsaid."""
        w = self.work
        with open(w.path("anim_gi.zs")) as src, open(w.path("plain.zs"), "w") as dst:
            dst.write("".join(line for line in src if "timeGradients" not in line))
        held = HeldFrames(w, "holds-int", [0])
        self.addCleanup(held.close)
        p = subprocess.Popen([sys.executable, os.path.join(BIN, "zorv-farm"), "render", "plain.zs", "--engine",
                              "slurm", "--frames", "0-1", "--output", "int/f_####.png", "--wait"] + held.args,
                             cwd=w.dir, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True,
                             env=self.env, preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        lines = []
        for line in p.stdout:
            lines.append(line)
            if line.startswith("Submitted frames pass"):
                break
        job = job_of("".join(lines))
        sid = load_farm().load_job(job)["slurm"]["frames"]
        self.addCleanup(CLUSTER.run, "scancel", sid)
        running_task(job, 0)
        p.send_signal(signal.SIGINT)
        out = "".join(lines) + p.stdout.read()
        p.stdout.close()
        self.assertEqual(p.wait(), 130, out)
        self.assertIn("!!! Interrupted: cancelling the job\n", out)
        self.assertIn("Cancelled Slurm jobs %s\n" % sid, out)
        wait_until("the job out of the queue", lambda: not [t for t in CLUSTER.queue() if t.split("_")[0] == sid])
        s = self.wait(job)
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertTrue(s.stdout.endswith("Cancelled.\n"), s.stdout)

    def test_a_node_that_cannot_save_stops_its_worker(self):
        """One worker per node (--exclusive); on the odd node the output
        folder is read-only (its own mount), so its launcher's save fails
        (exit 4). That is the node's fault: its worker stops and gives the
        frame back, the others render every frame; before, each frame the
        node took failed, and it took the most, failing fast."""
        w = self.work
        out = w.path("rofs")
        os.makedirs(out)
        r = CLUSTER.in_odd_node("sh", "-c", 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0"', out)
        self.assertEqual(r.returncode, 0, r.stdout)
        try:
            with open(w.path("slow.zs")) as src:
                write(w.path("ro.zs"), src.read().replace("f <= 3", "f <= 6"))
            r = self.render_past_a_stopped_worker("ro.zs", "rofs/r_####.png", "holds-ro")
        finally:
            CLUSTER.in_odd_node("umount", out)
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertIn("6/6 frames done, 0 running, 0 failed, 1 worker stopped", r.stdout)
        self.assertRegex(r.stdout, r"Stopped: worker \d on node %s, which takes no more frames\n    launcher exit 4 "
                         r"on %s: the node cannot write into %s: Read-only file system\n"
                         % (slurmcluster.ODD_NODE, slurmcluster.ODD_NODE, re.escape(out)))
        self.assertEqual(sorted(os.listdir(out)), ["r_%04d.png" % f for f in range(1, 7)])
        # Chunks of a frame (no workers): a chunk the node could not save goes
        # to another node at once, as a killed one does.
        os.makedirs(w.path("rofs2"))
        r = CLUSTER.in_odd_node("sh", "-c", 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0"', w.path("rofs2"))
        self.assertEqual(r.returncode, 0, r.stdout)
        try:
            held = HeldFrames(w, "holds-ro2", range(1, 7), except_node=slurmcluster.ODD_NODE)
            self.addCleanup(held.close)
            r = farm(w, "render", "ro.zs", "--engine", "slurm", "--frames", "1-6", "--exclusive",
                     "--output", "rofs2/r_####.png", *held.args, env=self.env)
            self.assertEqual(r.returncode, 0, r.stdout)
            job = job_of(r.stdout)
            kills = os.path.join(job, "kills")
            moved = wait_until("a chunk moved off the node", lambda: os.listdir(kills) if os.path.isdir(kills) else None)
            held.drop()
            for f in range(1, 7):
                if os.path.exists(held.path("held", f)):
                    held.release(f)
            s = self.wait(job)
        finally:
            CLUSTER.in_odd_node("umount", w.path("rofs2"))
        self.assertEqual(s.returncode, 0, s.stdout)
        self.assertIn("6/6 frames done, 0 running, 0 failed", s.stdout)
        for unit in moved:
            self.assertEqual(read(os.path.join(kills, unit)), (slurmcluster.ODD_NODE + "\n").encode())
        self.assertEqual(sorted(os.listdir(w.path("rofs2"))), ["r_%04d.png" % f for f in range(1, 7)])

    def test_failing_frame_fails_the_job_with_its_message(self):
        w = self.work
        # The animation without per-frame GI files, so that frames do not
        # read each other's.
        with open(w.path("anim_gi.zs")) as src, open(w.path("plain.zs"), "w") as dst:
            dst.write("".join(line for line in src if "timeGradients" not in line))
        # Frame 3's folder is a file: its save fails, the others' succeed.
        os.makedirs(w.path("fail"))
        open(w.path("fail", "0003"), "w").close()
        r = farm(w, "render", "plain.zs", "--engine", "slurm", "--frames", "1-4", "--output",
                 "fail/####/f.png", env=self.env)
        self.assertEqual(r.returncode, 0, r.stdout)
        job = job_of(r.stdout)
        s = self.wait(job)
        self.assertEqual(s.returncode, 1, s.stdout)
        self.assertIn("Failed: Frame 3\n", s.stdout)
        self.assertIn("launcher exit 4 (failed save)", s.stdout)
        self.assertIn("!!! Cannot save to", s.stdout)
        for f in (1, 2, 4):
            self.assertTrue(os.path.exists(w.path("fail", "%04d" % f, "f.png")), f)
        # Not retried: the task ran once.
        with open(os.path.join(job, "logs", "frames-3.log")) as log:
            self.assertEqual(sum(1 for line in log if line.startswith("### ")), 1)


class MaxJobCount(unittest.TestCase):
    """A cluster of its own whose MaxJobCount is 6 (the controller alone:
    nothing needs to run). A plan of more tasks than it leaves room for is
    refused before anything is made, naming it and a chunk that fits; before,
    sbatch retried for two minutes, the farm cancelled what it had submitted
    and said only "Resource temporarily unavailable"."""

    def test_a_plan_beyond_max_job_count_is_refused(self):
        cluster = slurmcluster.Cluster(max_job_count=6)
        self.addCleanup(cluster.stop)
        cluster.start(nodes=False)
        work = Workdir()
        self.addCleanup(work.remove)
        write(work.path("ten.zs"), TINY.replace("anim renderFrame, 0;", "for (var f = 0; f < 10; f++) "
                                                "anim renderFrame, f;") % "")

        def render(frames, chunk, output):
            return farm(work, "render", "ten.zs", "--engine", "slurm", "--frames", frames, "--chunk", chunk,
                        "--output", output + "/f_####.png", "--job-dir", output + "-job", env=cluster.env)
        r = render("0-9", "1", "a")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! the plan is 10 Slurm tasks, but the cluster's MaxJobCount is 6 and it holds 0 jobs now: "
                      "nothing submitted (give --chunk 2, or --workers N with N at most 6, or wait for the queue to "
                      "empty)", r.stdout)
        self.assertFalse(os.path.exists(work.path("a-job")) or os.path.exists(work.path("a")))
        self.assertEqual(cluster.queue(), {})
        # Within it: submitted; the tasks queued count against the next plan.
        r = render("0-9", "2", "b")
        self.assertEqual(r.returncode, 0, r.stdout)
        self.assertEqual(len(cluster.queue()), 5, cluster.queue())
        r = render("0-1", "1", "c")
        self.assertEqual(r.returncode, 2, r.stdout)
        self.assertIn("!!! the plan is 2 Slurm tasks, but the cluster's MaxJobCount is 6 and it holds 5 jobs now",
                      r.stdout)


def main():
    global BIN, CLUSTER
    BIN = os.path.abspath(sys.argv[1])
    argv = [sys.argv[0]] + sys.argv[2:]
    # Task ids 0 to 10 only: a pass of more tasks is split into arrays.
    CLUSTER = slurmcluster.Cluster(max_array_size=11)
    signals = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
    stopped = []

    def stop(signum, frame):
        # The one exception unittest lets through: the run stops at once
        # (any other would only fail the current test), the cluster with it.
        for s in signals:
            signal.signal(s, signal.SIG_IGN)
        stopped.append(signum)
        raise KeyboardInterrupt
    for s in signals:
        signal.signal(s, stop)
    ok = False
    try:
        CLUSTER.start()
        program = unittest.main(argv=argv, exit=False, verbosity=2)
        ok = program.result.wasSuccessful()
    except KeyboardInterrupt:
        print("stopped by signal %d" % stopped[0] if stopped else "interrupted", file=sys.stderr)
    finally:
        CLUSTER.stop()
    sys.exit(128 + stopped[0] if stopped else 0 if ok else 1)


if __name__ == "__main__":
    main()
