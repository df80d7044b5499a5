#!/usr/bin/env python3
"""Runs one test case of the Blender add-on in headless Blender.

    run.py CASE BINDIR

The add-on is installed the way a user installs it from the folder (a link
in a scripts folder of its own, BLENDER_USER_SCRIPTS) and finds the client
library through $ZORV_BIN. Every Blender this script starts is stopped by its
PID, also when the case fails."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ADDON = os.path.join(ROOT, "hosts", "blender", "zorv_blender")


def blender(args, env, log):
    cmd = ["blender", "-b", "--factory-startup", "-noaudio", "--addons", "zorv_blender",
           "--python-exit-code", "1"] + args
    print("$ " + " ".join(cmd), flush=True)
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, start_new_session=True)
    try:
        out, _ = proc.communicate()
    finally:
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
    with open(log, "a") as f:
        f.write(out)
    # The case's own lines and the engine's reports; not Blender's per-tile chatter.
    for line in out.splitlines():
        if not line.startswith("Fra:"):
            print(line)
    return proc.returncode, out


def main():
    case, bindir = sys.argv[1], os.path.abspath(sys.argv[2])
    if shutil.which("blender") is None:
        print("blender is not installed (package blender, tools/deps.sh)")
        return 1
    work = tempfile.mkdtemp(prefix="zorv-blender-test-")
    try:
        scripts = os.path.join(work, "scripts")
        os.makedirs(os.path.join(scripts, "addons"))
        os.symlink(ADDON, os.path.join(scripts, "addons", "zorv_blender"))
        env = dict(os.environ, BLENDER_USER_SCRIPTS=scripts, ZORV_BIN=bindir,
                   BLENDER_USER_CONFIG=os.path.join(work, "config"))
        log = os.path.join(work, "blender.log")
        casepy = os.path.join(HERE, "case.py")
        if case == "animation":
            code, _ = blender(["-P", casepy, "--", "animation_blend", work], env, log)
            if code != 0:
                return 1
            code, out = blender([os.path.join(work, "animation.blend"), "-E", "ZORV", "-F", "OPEN_EXR",
                                 "-o", os.path.join(work, "frame_###"), "-a"], env, log)
            written = sorted(f for f in os.listdir(work) if re.fullmatch(r"frame_\d\d\d\.exr", f))
            print("frames written: %s" % ", ".join(written))
            if code != 0 or written != ["frame_001.exr", "frame_002.exr", "frame_003.exr"]:
                print("FAILED animation: -a did not write frames 1 to 3")
                return 1
            code, out = blender([os.path.join(work, "animation.blend"), "-E", "ZORV", "-F", "OPEN_EXR",
                                 "-o", os.path.join(work, "single_###"), "-f", "2"], env, log)
            if code != 0 or not os.path.isfile(os.path.join(work, "single_002.exr")):
                print("FAILED animation: -f 2 did not write frame 2")
                return 1
            code, _ = blender(["-P", casepy, "--", "animation_check", work], env, log)
            return code
        code, out = blender(["-P", casepy, "--", case, work], env, log)
        if case == "unsupported":
            lines = [l for l in out.splitlines() if "Odd Voronoi" in l]
            print("lines naming the node: %d" % len(lines))
            if len(lines) != 1 or "material 'white'" not in lines[0] or "ShaderNodeTexVoronoi" not in lines[0]:
                print("FAILED unsupported: expected one line naming the node and the material")
                return 1
        if case == "texture_inputs":
            # The roughness picture is not translated: one line.
            lines = [l for l in out.splitlines() if "Roughness picture" in l]
            print("lines naming the roughness picture: %d" % len(lines))
            if len(lines) != 1 or "input 'Roughness'" not in lines[0] or "material 'cut'" not in lines[0]:
                print("FAILED texture_inputs: expected one line naming the node, its input and the material")
                return 1
        return code
    finally:
        shutil.rmtree(work, ignore_errors=True)


sys.exit(main())
