"""The plan of a job: passes, tasks, the outputs and what the scene may write,
and the job folder made at submission."""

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


# The rows of the strip that holds a tiled still's information bar: the bar
# (22 rows unless "sett renderInfoSize" says otherwise) and the two rows
# above it that its blur reads.
BAR_STRIP_ROWS = 64


def plan(args, cwd):
    scene = os.path.abspath(os.path.join(cwd, args.scene))
    if not os.path.isfile(scene):
        raise FarmError("scene '%s' does not exist" % args.scene, FARM_INPUT)
    farm_dir = os.path.dirname(FARM_SCRIPT)
    libdir = os.path.abspath(args.lib or farm_dir)
    launcher = os.path.abspath(args.launcher or os.path.join(libdir, "zorv3l_64"))
    joiner = os.path.abspath(os.path.join(farm_dir, "zorv-farm-join"))
    for p, what in ((launcher, "launcher"), (libdir, "engine library folder")):
        if not os.path.exists(p):
            raise FarmError("%s '%s' does not exist (use --launcher / --lib)" % (what, p), FARM_INPUT)
    allow, read_dirs, write_dirs = user_allowances(args, cwd)
    given_output = [output_folder(os.path.abspath(os.path.join(cwd, args.output)), cwd)] if args.output else []
    info = scan_scene(scene, cwd, [cwd, os.path.dirname(scene), libdir] + read_dirs + write_dirs + given_output)
    missing = [(stmt, name) for stmt, name, found in info.inputs if found is None]
    if missing:
        raise FarmError("missing scene inputs (nothing submitted):\n" +
                        "\n".join("  %s   (in: %s)" % (name, stmt) for stmt, name in missing), FARM_INPUT)

    if args.output:
        # The user named it: the launcher lets the scene write there.
        output = os.path.abspath(os.path.join(cwd, args.output))
    elif info.output:
        base, ext = os.path.splitext(os.path.abspath(os.path.join(cwd, info.output)))
        output = base + ("" if args.tiles else "#####") + (ext or ".png")
        # The scene's own name grants nothing: it must lie where the scene
        # may write already (the current folder, an --allow-write folder),
        # and obey there what the launcher's rules for the current folder
        # say (no dot name below it): it is no write root of the user's.
        if not any(is_under(output_folder(output, cwd), d) for d in [cwd] + write_dirs):
            raise FarmError("the scene's output '%s' (%s) is outside the folders it may write (the current folder "
                            "and --allow-write folders); nothing submitted: give --output PATTERN, or "
                            "--allow-write DIR" % (info.output, output), FARM_USAGE)
    else:
        raise FarmError("the scene names no output (sett outputTo): give --output", FARM_USAGE)
    output = printf_frames(output)
    # The folder below which the current folder's rules hold for the
    # farm's own writes (the folders it makes, the joined still): the
    # user's --output folder, or the current folder; None where an
    # --allow-write folder gives it whole.
    narrow_root = None
    if not any(is_under(output_folder(output, cwd), d) for d in write_dirs):
        narrow_root = os.path.realpath(output_folder(output, cwd) if args.output else cwd)
        # The output folder (or the still's picture), and the pictures' own
        # name in it (a dot name).
        folder = resolved(output_folder(output, cwd))
        problem = (narrow_write_problem(folder if "#" in pattern_part(output, cwd) else resolved(output), narrow_root)
                   or narrow_write_problem(os.path.join(folder, os.path.basename(output)), narrow_root))
        if problem:
            refuse_write(output, problem)
    # The inputs the scene may read on the nodes: those under the folders
    # the launcher allows. Others are not granted (a scene's name is no
    # permission): the launcher refuses them if the scene reads them.
    readable = [cwd, os.path.dirname(scene), libdir, output_folder(output, cwd)] + read_dirs + write_dirs
    inputs, outside = [], []
    for found in sorted({found for _, _, found in info.inputs if found}):
        (inputs if any(is_under(found, d) for d in readable) else outside).append(found)
    for path in outside:
        real = os.path.realpath(path)
        warn("**! The scene names '%s'%s, outside the folders it may read: a task that reads it fails "
             "(allow it with --allow-read %s)" % (path, " (a link to '%s')" % real if real != path else "",
                                                  os.path.dirname(real)))
    # The folder above any '#' is made at submission when it is missing, as
    # the launcher makes it (frames' own folders below a '#' are the
    # launcher's to make); the storage rule checks it on every node.
    folder = output_folder(output, cwd)
    above = folder
    while not os.path.exists(above):
        above = os.path.dirname(above)
    if not os.path.isdir(above):
        raise FarmError("output folder '%s' cannot be made: '%s' is not a folder" % (folder, above), FARM_USAGE)

    job = os.path.abspath(os.path.join(cwd, args.job_dir or os.path.join(
        "farm-jobs", "%s-%s-%d" % (job_stem(scene), time.strftime("%Y%m%d-%H%M%S"), os.getpid()))))
    record = {
        "version": 1, "scene": scene, "cwd": cwd, "launcher": launcher, "libdir": libdir, "joiner": joiner,
        "engine": args.engine, "threads": args.threads, "output": output, "inputs": inputs,
        "retries": args.retries, "token": "%s-%d-%d" % (socket.gethostname(), os.getpid(), time.time_ns()),
        "outdir": folder, "allow": allow, "narrow_root": narrow_root,
        "slurm": {}, "passes": {}, "order": [],
    }
    if args.tiles:
        if args.frames:
            raise FarmError("--tiles renders a still: no --frames", FARM_USAGE)
        columns, rows = parse_tiles(args.tiles)
        size = parse_size(args.size) if args.size else info.size
        if not size:
            raise FarmError("cannot see the picture size in the scene: give --size WxH", FARM_USAGE)
        if info.size and tuple(size) != tuple(info.size):
            # The launcher renders the scene's picture: regions cut from
            # another size would miss it or lie outside it.
            raise FarmError("--size %dx%d is not the scene's picture size %dx%d (its camera line): tiles are "
                            "regions of the scene's picture; leave --size out" % (size + info.size), FARM_USAGE)
        if "#" in pattern_part(output, cwd):
            raise FarmError("a still's --output has no '#'", FARM_USAGE)
        ext = os.path.splitext(output)[1] or ".png"
        if ext not in JOINED:
            # Refused before any tile renders: the join, last, would fail.
            raise FarmError("--tiles joins the tiles into a PNG or EXR picture, not '%s': give --output NAME.png "
                            "or NAME.exr, or render the still in one task (--frames 0)" % output, FARM_USAGE)
        record["size"] = list(size)
        record["cache"] = os.path.join(job, "gi", "scene.gic")
        tiles = []
        for n, region in enumerate(tile_regions(size[0], size[1], columns, rows)):
            tiles.append({"pass": "tile", "unit": "tile-%d" % (n + 1), "region": list(region),
                          "output": os.path.join(job, "tiles", "tile-%d%s" % (n + 1, ext))})
        if info.render_info != "":
            # The launcher leaves the information bar out of a tile; a strip
            # of the whole width at the bottom, high enough for the bar and
            # the rows its blur reads, has it drawn, and the joiner copies
            # it over the tiles.
            top = max(0, size[1] - BAR_STRIP_ROWS)
            tiles.append({"pass": "tile", "unit": "bar", "bar": True, "region": [0, top, size[0], size[1]],
                          "output": os.path.join(job, "tiles", "bar%s" % ext)})
        done = whole_outputs(launcher, libdir, cwd, output, None)
        for t in tiles:
            t["after"] = [["cache", 1]]
        record["passes"] = {
            "cache": [{"pass": "cache", "unit": "cache"}],
            "tile": tiles,
            "join": [{"pass": "join", "unit": "join", "after": [["tile", n + 1] for n in range(len(tiles))]}],
        }
        record["order"] = [] if done else ["cache", "tile", "join"]
        record["units"] = ["cache"] + [t["unit"] for t in tiles] + ["join"]
        record["frames"] = []
    else:
        if not args.frames:
            raise FarmError("give --frames LIST (or --tiles for a still)", FARM_USAGE)
        if "#" not in pattern_part(output, cwd):
            raise FarmError("--output of an animation needs '#' for the frame number", FARM_USAGE)
        frames = parse_frames(args.frames)
        # Only a whole picture is a frame done: the launcher's own test.
        whole = whole_outputs(launcher, libdir, cwd, output, frames)
        # Frames on disk that an earlier job rendered from other inputs.
        now = {p: digest(p) for p in sorted(set([scene] + info.files + inputs))}
        changed, why = changed_frames(cwd, args, output, whole, now)
        if changed and getattr(args, "rerender_changed", False):
            record["rerender"] = sorted(changed)
            whole = whole - changed
            warn("**! %s rendered from other inputs (%s changed since): rendered again (--rerender-changed)"
                 % (frames_label(changed), why))
        elif changed:
            warn("**! %s rendered from other inputs (%s changed since): kept; give --rerender-changed to render "
                 "them again" % (frames_label(changed), why))
        record["whole"] = sorted(whole)
        todo = [f for f in frames if f not in whole]
        gi = args.gi == "frames" or (args.gi == "auto" and info.per_frame_gi)
        if narrow_root:
            # A frame's file there already that the launcher will not
            # replace (a program, a file of another kind): refused now, not
            # by every task.
            for f in todo:
                name = expand_pattern(output, f, cwd)
                problem = narrow_write_problem(resolved(name), narrow_root)
                if problem:
                    refuse_write(name, problem)
        record["frames"] = frames
        record["units"] = ["frames-%d" % f for f in frames]
        passes = {}
        workers = min(args.workers, len(todo))
        # Workers take frames one at a time, in any order: each frame's GI
        # needs are those of a chunk of one.
        frame_chunks = chunks_of(todo, 1 if workers else args.chunk)
        if gi and todo:
            # A frame's GI window reads the files of the frames before it
            # (--gi-step apart, as many as the window has slots). A task
            # renders its chunk in one process, whose window keeps the frames
            # it rendered itself; the files of the others must exist before
            # the task starts, so the GI pass computes those that do not.
            # Frames before --first-frame (default: the first asked frame)
            # are not the animation's: the window finds no file for them.
            first = min(frames) if args.first_frame is None else args.first_frame
            # "--gi frames" for a window the scan cannot see: one frame back.
            window = max(info.gi_window, 1) if args.gi == "frames" else info.gi_window
            # The files each chunk needs from other tasks.
            needs = []
            for chunk in frame_chunks:
                earlier, wants = set(), []
                for f in chunk:
                    for i in range(1, window + 1):
                        e = f - i * args.gi_step
                        if (e >= first and e not in earlier and e not in wants
                                and not os.path.isfile(gi_file(expand_pattern(output, e, cwd)))):
                            wants.append(e)
                    earlier.add(f)
                needs.append(sorted(wants))
            after = [[] for _ in frame_chunks]
            if any(needs) and info.gi_chain:
                # A frame's GI file depends on every frame before it, also
                # with a window of the earlier frames' own records only where
                # a frame's records depend on what its window holds (a
                # prerender of two passes): the GI of every frame from the
                # first up to the last one needed, in order, in one process,
                # as the whole render computes them (--gi-only reads no
                # file). The chunks that need a file wait for it; the others
                # start at once.
                need = list(range(first, max(max(n) for n in needs if n) + 1, args.gi_step))
                passes["gi"] = [{"pass": "gi", "frames": need}]
                after = [[["gi", 1]] if n else [] for n in needs]
            elif any(needs):
                # Each frame's own records are its alone (frames_gi_apart),
                # and that is all the window takes from the earlier frames:
                # one GI task per chunk for the files it is the first to
                # need, all at once, and each chunk waits only for the GI
                # tasks of the files it needs.
                tasks, owner = [], {}
                for k, n in enumerate(needs):
                    new = [e for e in n if e not in owner]
                    if new:
                        tasks.append({"pass": "gi", "frames": new})
                        for e in new:
                            owner[e] = len(tasks)
                    after[k] = [["gi", t] for t in sorted({owner[e] for e in n})]
                passes["gi"] = tasks
                if workers and len(tasks) > workers:
                    # As many GI tasks as workers, all at once: the files
                    # are each frame's own, computed in any grouping.
                    files = [e for t in tasks for e in t["frames"]]
                    passes["gi"] = [{"pass": "gi", "frames": g}
                                    for g in chunks_of(files, -(-len(files) // workers))]
            if "gi" in passes:
                need = [f for t in passes["gi"] for f in t["frames"]]
                record["units"] = ["gi-%d" % f for f in need] + record["units"]
        if todo and workers:
            # Every worker may take any frame: each starts once the GI tasks
            # have started (so that workers never hold every place while a
            # GI task waits for one), and starts each frame as soon as the
            # GI files its window reads are done (gi_needs).
            waits = [["gi", t] for t in range(1, len(passes.get("gi", [])) + 1)]
            passes["frames"] = [{"pass": "frames", "frames": todo, "pull": True, "after": [], "start_after": waits}
                                for _ in range(workers)]
            if waits:
                record["gi_window"] = [window, args.gi_step, first]
        elif todo:
            passes["frames"] = [{"pass": "frames", "frames": c, "after": after[k] if gi and "gi" in passes else []}
                                for k, c in enumerate(frame_chunks)]
        record["passes"] = passes
        record["order"] = [p for p in ("gi", "frames") if p in passes]
    record["job"] = job
    record["digests"] = submitted_files(record, info.files)
    return record, info


def frames_label(frames):
    frames = sorted(frames)
    return ("Frame %d was" % frames[0]) if len(frames) == 1 else "Frames %s were" % frames_text(frames)


def changed_frames(cwd, args, output, whole, now):
    """The frames of `whole` (pictures on disk) whose last render by an
    earlier job of the same output read inputs (the scene, its includes,
    the files it names) whose bytes differ from `now` (path -> digest), and
    the names of those inputs: (set of frames, "a, b"). The jobs looked at
    are those in the folder of the new job's folder and in ./farm-jobs."""
    folders = {os.path.join(cwd, "farm-jobs")}
    if getattr(args, "job_dir", None):
        folders.add(os.path.dirname(os.path.abspath(os.path.join(cwd, args.job_dir))))
    jobs = []
    for folder in folders:
        for name in os.listdir(folder) if os.path.isdir(folder) else []:
            path = os.path.join(folder, name, "job.json")
            try:
                with open(path) as f:
                    record = json.load(f)
                jobs.append((os.stat(path).st_mtime, os.path.join(folder, name), record))
            except (OSError, ValueError):
                continue
    latest = {}  # frame -> the job record that rendered it last
    for _, job, record in sorted(jobs, key=lambda j: j[0]):
        if record.get("output") != output or not isinstance(record.get("digests"), dict):
            continue
        for f in whole:
            state, detail = get_state(job, "frames-%d" % f)
            if state == "done" and not (detail and detail[0].startswith("existed before")):
                latest[f] = record
    changed, names = set(), set()
    for f, record in latest.items():
        programs = {record.get("launcher")}
        then = {p: d for p, d in record["digests"].items() if p not in programs
                and os.path.dirname(p) != record.get("libdir")}
        differ = [p for p in set(then) | set(now) if then.get(p) != now.get(p)]
        if differ:
            changed.add(f)
            names.update(os.path.relpath(p, cwd) if is_under(p, cwd) else p for p in differ)
    return changed, ", ".join(sorted(names))


def job_stem(scene):
    """The start of a job folder's default name: the scene file's name
    without its extension, each character other than a letter, a digit,
    '.', '_', '+' and '-' written as '_' (the farm names its own folder: no
    quote, space, '%' or '$' of a scene's name reaches it), never a dot name."""
    stem = re.sub(r"[^A-Za-z0-9._+-]", "_", os.path.splitext(os.path.basename(scene))[0]).lstrip(".")
    return stem[:64] or "scene"


def shown_name(name):
    """A name in a message, its control characters written as escapes."""
    return "".join(c if ord(c) >= 0x20 and ord(c) != 0x7f and not 0xdc80 <= ord(c) <= 0xdcff
                   else "\\x%02x" % (ord(c) - 0xdc00) if ord(c) >= 0xdc80 else repr(c)[1:-1] for c in name)


def refuse_unsafe_names(record, args):
    """Every name that reaches a job script, a task's command line or a
    status line: one with a control character is refused before anything
    is made or submitted."""
    names = [("the scene's name", record["scene"]), ("the current folder", record["cwd"]),
             ("the job folder", record["job"]), ("the output", record["output"]),
             ("the launcher", record["launcher"]), ("the engine library folder", record["libdir"]),
             ("zorv-farm's own path", FARM_SCRIPT)]
    names += [("an --allow option", a) for a in record.get("allow", [])]
    for option in QUEUE_OPTIONS:
        names.append(("--" + option, getattr(args, option, None) or ""))
    names += [("--sbatch-arg", a) for a in getattr(args, "sbatch_arg", None) or []]
    bad = unsafe_name(names)
    if bad:
        what, name, char = bad
        raise FarmError("%s '%s' holds %s, which cannot be written safely into a job script or a status line; "
                        "nothing submitted (rename it)" % (what, shown_name(name), char), FARM_USAGE)


WHOLE_LINE = re.compile(r"^\*\*\* (?:Frame (-?\d+)|Output) (whole|not whole): '.*'(?: \((.*)\))?$")


def whole_outputs(launcher, libdir, cwd, output, frames):
    """Which outputs are whole pictures, by the launcher's own test (the one
    --skip-existing makes: an empty or cut-short file is not): the set of
    those frames, or for a still (frames None) whether the picture is."""
    verdicts = output_verdicts(launcher, libdir, cwd, output, frames)
    if frames is None:
        return not verdicts[None]
    return {f for f, why in verdicts.items() if not why}


def output_verdicts(launcher, libdir, cwd, output, frames):
    """Frame (None for a still's picture) -> "" for a whole picture, else
    the launcher's reason why it is not one."""
    cmd = [launcher, "-l", libdir + "/", "--list-existing", "--output", below_cwd(output, cwd)]
    if frames is not None:
        if not frames:
            return {}
        cmd += ["--frames", frames_text(frames)]
    try:
        r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    except OSError as e:
        raise FarmError("cannot run the launcher '%s' to test the existing outputs: %s" % (launcher, e.strerror))
    text = r.stdout.decode("utf-8", "replace")
    found = [WHOLE_LINE.match(line) for line in text.splitlines()]
    found = [m for m in found if m]
    if r.returncode != 0 or len(found) != (1 if frames is None else len(frames)):
        raise FarmError("the launcher could not test the existing outputs (exit %d): %s"
                        % (r.returncode, " ".join(text.strip().splitlines()[-2:])))
    return {(int(m.group(1)) if m.group(1) is not None else None): ("" if m.group(2) == "whole" else m.group(3) or "?")
            for m in found}


def check_done_outputs(job, record):
    """Frames (the still) counted as done whose file is no longer a whole
    picture (emptied, cut, deleted since) are failed, saying why: status
    counts what is on disk, by the launcher's test."""
    if record.get("submit_error"):
        return
    try:
        if record["frames"]:
            done = [f for f in record["frames"] if get_state(job, "frames-%d" % f)[0] == "done"]
            verdicts = output_verdicts(record["launcher"], record["libdir"], record["cwd"], record["output"], done)
            units = {f: "frames-%d" % f for f in done}
        elif get_state(job, "join")[0] == "done":
            verdicts = output_verdicts(record["launcher"], record["libdir"], record["cwd"], record["output"], None)
            units = {None: "join"}
        else:
            return
    except FarmError as e:
        say("  (the outputs cannot be tested now: %s)" % e)
        return
    for f, why in sorted(verdicts.items(), key=lambda i: -1 if i[0] is None else i[0]):
        if why:
            name = frame_output(record, f) if f is not None else record["output"]
            set_state(job, units[f], "failed", "%s is no longer a whole picture (%s): it was done, and changed since"
                      % (name, why))


PRINTF_NUMBER = re.compile(r"%(0?)(\d*)d")


def printf_frames(pattern):
    """An output name with C's %d, %0Nd for the frame number, as other
    renderers write it: the frame number as printf writes it ('#' runs of
    N, said in a line). %Nd (spaces) and other % sequences are refused:
    they name no file a farm wants."""
    if "%" not in os.path.basename(pattern):
        return pattern
    folder, name = os.path.split(pattern)

    def number(m):
        if m.group(2) and not m.group(1):
            raise FarmError("output name '%s': '%s' pads the frame number with spaces; use %%0%sd or '#' runs"
                            % (pattern, m.group(0), m.group(2)), FARM_USAGE)
        return "#" * max(1, int(m.group(2) or "1"))
    converted = PRINTF_NUMBER.sub(number, name)
    if "%" in converted:
        raise FarmError("output name '%s': a '%%' that is not %%d or %%0Nd (the frame number)" % pattern,
                        FARM_USAGE)
    out = os.path.join(folder, converted)
    warn("**! Output name '%s': %%d is the frame number, written as printf writes it: %s" % (pattern, out))
    return out


# What the launcher lets a scene replace in the current folder: its own kinds
# of output, by name or by their first bytes.
OUTPUT_EXTENSIONS = (".bmp", ".hdr", ".pic", ".png", ".jpg", ".jpeg", ".tif", ".tiff", ".tga", ".exr", ".fgi",
                     ".gic", ".log", ".geo")


OUTPUT_MAGIC = (b"BM", b"\x89PNG\r\n\x1a\n", b"\xff\xd8\xff", b"II*\0", b"MM\0*", b"\x76\x2f\x31\x01", b"#?",
                b"ZORV")


def resolved(path):
    """A name as the launcher checks it: absolute, '.' and '..' taken, the
    links of the part that exists followed."""
    return os.path.realpath(path)


def narrow_write_problem(path, root):
    """The launcher's rule for writes under the current folder (and the
    user's --output folder), for what the farm writes itself: no name with a
    part that begins with '.' below `root`, no existing program, no existing
    file that is not a picture or another output of the engine's kinds. The
    reason of a refusal, or None."""
    below = os.path.relpath(path, root) if is_under(path, root) else ""
    if below != "." and any(part.startswith(".") for part in below.split("/")):
        return "a scene writes no name that begins with '.' here"
    try:
        st = os.lstat(path)
    except OSError:
        return None
    if not os.path.isfile(path) or os.path.islink(path):
        return None
    if st.st_mode & 0o111:
        return "it exists and is a program (executable)"
    if path.lower().endswith(OUTPUT_EXTENSIONS):
        return None
    try:
        with open(path, "rb") as f:
            head = f.read(256)
    except OSError:
        head = b""
    if head.startswith(OUTPUT_MAGIC) or b"*** DBG Zorv log " in head:
        return None
    return "it exists and is not a picture, GI, log or mesh file a scene makes"


def refuse_write(name, problem):
    raise FarmError("Writing '%s' is refused: %s (see --allow-write); nothing submitted" % (name, problem),
                    FARM_USAGE)


def user_allowances(args, cwd):
    """The launcher options that widen what the scene may touch, as the user
    gave them to zorv-farm (folders made absolute), and the folders they
    let it read and write: ([option ...], [read folder ...], [write folder ...])."""
    allow, reads, writes = [], [], []
    for option, folders, more in (("--allow-read", getattr(args, "allow_read", None), reads),
                                  ("--allow-write", getattr(args, "allow_write", None), writes)):
        for d in folders or []:
            if not d:
                raise FarmError("%s needs a folder" % option, FARM_USAGE)
            d = os.path.abspath(os.path.join(cwd, os.path.expanduser(d)))
            allow += [option, d]
            more.append(d)
    net = getattr(args, "allow_net", None)
    if net == "":
        # An empty host list (an unset $HOSTS) opens nothing: the launcher
        # refuses it, and so does zorv-farm, before anything runs.
        raise FarmError("--allow-net= names no host (give --allow-net=HOSTS, or a bare --allow-net for every "
                        "host); nothing submitted", FARM_USAGE)
    if net is not None:
        allow.append("--allow-net" + ("" if net == EVERY_HOST else "=" + net))
    return allow, reads, writes


def parse_size(text):
    m = re.fullmatch(r"(\d+)x(\d+)", text or "")
    if not m or int(m.group(1)) < 1 or int(m.group(2)) < 1 or int(m.group(1)) * int(m.group(2)) > 1 << 30:
        raise FarmError("bad --size '%s' (use WIDTHxHEIGHT)" % text, FARM_USAGE)
    return int(m.group(1)), int(m.group(2))


def missing_folders(folder):
    """The folders of `folder` and above that do not exist, deepest first."""
    out = []
    while folder and folder != "/" and not os.path.isdir(folder):
        out.append(folder)
        folder = os.path.dirname(folder)
    return out


def remove_made_folders(record):
    """The output folders that zorv-farm made for a job that never ran, when
    they are empty again."""
    for folder in record.get("made", []):
        try:
            os.rmdir(folder)
        except OSError:
            break


def create_job_folder(record):
    job = record["job"]
    if os.path.exists(os.path.join(job, "job.json")):
        raise FarmError("job folder '%s' already holds a job" % job, FARM_USAGE)
    try:
        for sub in ("", "state", "logs", "scripts", "gi", "tiles", "claims", "notes"):
            os.makedirs(os.path.join(job, sub), exist_ok=True)
        write_atomic(os.path.join(job, "token"), record["token"] + "\n")
    except OSError as e:
        raise FarmError("cannot make the job folder '%s': %s%s" % (
            job, e.strerror, " ('%s')" % e.filename if e.filename and e.filename != job else ""))
    record["made"] = missing_folders(record["outdir"])
    try:
        os.makedirs(record["outdir"], exist_ok=True)
        write_atomic(output_token_path(record), record["token"] + "\n")
    except OSError as e:
        raise FarmError("cannot make or write into the output folder '%s': %s%s" % (
            record["outdir"], e.strerror,
            " ('%s')" % e.filename if e.filename and e.filename != record["outdir"] else ""))
    for units in [record["units"]]:
        for u in units:
            set_state(job, u, "pending")
    # A still already on disk, and frames already on disk, count as done.
    if not record["frames"] and not record["order"]:
        for u in record["units"]:
            set_state(job, u, "done", "the picture existed before the job")
    whole = set(record.get("whole", []))
    for f in record["frames"]:
        if f in whole:
            set_state(job, "frames-%d" % f, "done", "existed before the job")
        gi_unit = "gi-%d" % f
        if gi_unit in record["units"] and os.path.exists(gi_file(frame_output(record, f))):
            set_state(job, gi_unit, "done", "existed before the job")
    save_job(job, record)
