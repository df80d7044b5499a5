#!/usr/bin/env python3
"""Fault campaign against the launcher: damaged inputs, hostile peers, signals.

Not part of CI: a tool to run by hand before a release, or after a change to
a reader, an importer, the script parser or the network reads. It makes
mutated inputs from the repository's own scenes (scenes/, docs/examples/),
from Debian's assimp test models (/usr/share/assimp/models, package
assimp-testmodels, when installed) and from pictures ImageMagick's `convert`
writes in every format the image readers take, damages GI cache files that
the launcher itself writes, and points loads at hostile local HTTP and FTP
servers (tests/net/hostile_server.py, tests/core/net_fake_ftp_server.py).
Each case runs the launcher in a scratch folder of its own with the default
limits (no ZORV_NET_* variables) under an address-space limit, and records
its exit status, the signal that ended it, sanitizer reports and its time.

Every case still running after --signal-after seconds (2), and a sample of
the others at a random earlier moment, gets SIGINT (a share gets SIGTERM):
the time from the signal to the exit, the status (130 / 143 expected) and
whether the "interrupted by user" / "ended by SIGTERM" line came are
recorded. A case that outlives its signal by more than --grace seconds (1)
is a finding; one still alive 10 s after it is killed. Findings (those, any
crash, any sanitizer report) keep their inputs under --findings.

Usage:
  tools/fault_campaign.py --bin DIR [--asan-bin DIR --asan-cases 300]
      [--scripts 1500 --meshes 700 --images 700 --gi 100 --net 100]
      [--jobs 3] [--seed 1] [--work /tmp/zorv-campaign] [--findings DIR]

Runs itself on CPUs 2-5 (as `taskset -c 2-5` would) unless --cpus says
otherwise. Writes WORK/results.jsonl (one JSON line per case) and prints a
summary: cases by kind, exit statuses, crashes, sanitizer reports, waits
that outlasted a signal, and the maximum and 99th percentile of the
signal-to-exit times.
"""
import argparse
import collections
import concurrent.futures
import json
import math
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSIMP = "/usr/share/assimp/models"

# ---------------------------------------------------------------- mutations


def bit_flips(data, rng, count=None):
    b = bytearray(data)
    if not b:
        return bytes(b)
    for _ in range(count or rng.randint(1, 8)):
        i = rng.randrange(len(b))
        b[i] ^= 1 << rng.randrange(8)
    return bytes(b)


def truncate(data, rng):
    if len(data) < 2:
        return data
    return data[: rng.randrange(1, len(data))]


def header_smash(data, rng):
    # Overwrites a few bytes in the first 64 (where sizes and counts live)
    # with extreme values.
    b = bytearray(data)
    if not b:
        return bytes(b)
    for _ in range(rng.randint(1, 3)):
        i = rng.randrange(min(64, len(b)))
        v = rng.choice([b"\xff\xff\xff\x7f", b"\xff\xff", b"\x00\x00\x00\x00", b"\x7f\xff", b"\x00\x80", b"\xff"])
        b[i : i + len(v)] = v
    return bytes(b[: len(data)]) if len(b) > len(data) else bytes(b)


def chunk_repeat(data, rng):
    if len(data) < 4:
        return data * 1000
    a = rng.randrange(len(data) - 1)
    n = rng.randint(1, min(4096, len(data) - a))
    return data[:a] + data[a : a + n] * rng.randint(2, 2000) + data[a:]


HUGE_NUMBERS = ["2147483647", "4294967295", "4294967296", "-2147483648", "9223372036854775807",
                "1e308", "-1e308", "1e-320", "nan", "inf", "-inf", "0", "-1", "-0", "65536",
                "100000000", "1e9", "99999999999999999999"]
NUM_RE = re.compile(rb"-?\d+(\.\d+)?(e-?\d+)?")


def number_swap(data, rng):
    spans = [m.span() for m in NUM_RE.finditer(data)]
    if not spans:
        return bit_flips(data, rng)
    out = data
    for _ in range(rng.randint(1, 3)):
        spans = [m.span() for m in NUM_RE.finditer(out)]
        if not spans:
            break
        a, e = rng.choice(spans)
        out = out[:a] + rng.choice(HUGE_NUMBERS).encode() + out[e:]
    return out


def line_ops(data, rng):
    lines = data.split(b"\n")
    for _ in range(rng.randint(1, 4)):
        if not lines:
            break
        i = rng.randrange(len(lines))
        op = rng.randrange(4)
        if op == 0:
            del lines[i]
        elif op == 1:
            lines[i:i] = [lines[i]] * rng.choice([2, 10, 1000, 20000])
        elif op == 2:
            j = rng.randrange(len(lines))
            lines[i], lines[j] = lines[j], lines[i]
        else:
            lines.insert(i, lines[rng.randrange(len(lines))])
    return b"\n".join(lines)


def text_mutate(data, rng):
    return rng.choice([bit_flips, truncate, number_swap, number_swap, line_ops, line_ops, chunk_repeat])(data, rng)


def binary_mutate(data, rng):
    return rng.choice([bit_flips, bit_flips, truncate, header_smash, header_smash, chunk_repeat])(data, rng)


# ------------------------------------------------------------------ cases
# A case: kind, label, files (name -> bytes), args (after the launcher),
# extra environment, and an optional net flag.


def case(kind, label, files, args, env=None, note=""):
    return {"kind": kind, "label": label, "files": files, "args": args, "env": env or {}, "note": note}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def folder_files(folder, limit=2 << 20):
    out = {}
    for name in sorted(os.listdir(folder)):
        p = os.path.join(folder, name)
        if os.path.isfile(p) and os.path.getsize(p) <= limit:
            out[name] = read(p)
    return out


def shrink_cameras(text):
    # Renders stay small so that most cases end by themselves.
    return re.sub(rb"camera perspective, \(\s*\d+,\s*-?\d+\)", b"camera perspective, (48, -36)", text)


SCRIPT_SNIPPETS = [
    # long runs of % in the output patterns
    lambda rng: "sett renderInfo, '%s';\n" % ("%" * rng.choice([1000, 30000, 300000, 1 << 20])),
    lambda rng: "sett outputTo, \"%s.png\";\n" % ("%" * rng.choice([1000, 30000, 300000, 1 << 20])),
    lambda rng: "sett renderInfo, '%s';\n" % ("%n%s%d" * rng.choice([100, 10000, 100000])),
    # deep nesting
    lambda rng: "echo %s1%s;\n" % ("(" * (n := rng.choice([100, 10000, 200000])), ")" * n),
    lambda rng: "%s echo 'deep'; %s\n" % ("if (1) {" * (n := rng.choice([100, 5000, 50000])), "}" * n),
    lambda rng: "%s\n" % ("{" * rng.choice([1000, 100000])),
    # loops the break check must see
    lambda rng: "while (1) { }\n",
    lambda rng: "while (1) { echo ''; }\n",
    # giant strings and names
    lambda rng: "echo '%s';\n" % ("x" * rng.choice([100000, 1 << 20, 8 << 20])),
    lambda rng: "vertexMap %s, 3, fixedSize, 5;\n" % ("v" * rng.choice([1000, 100000])),
    # huge counts
    lambda rng: "vertexMap vm, 3, fixedSize, %s;\n" % rng.choice(HUGE_NUMBERS),
    lambda rng: "camera perspective, (%s, -%s), 100, (0, 0, -5)@<>;\nrender;\n" % (rng.choice(HUGE_NUMBERS), rng.choice(HUGE_NUMBERS)),
    lambda rng: "bitmap b, create, %s, %s;\n" % (rng.choice(HUGE_NUMBERS), rng.choice(HUGE_NUMBERS)),
    lambda rng: "shadowMap sm, (0,0,0), (%s, %s);\n" % (rng.choice(HUGE_NUMBERS), rng.choice(HUGE_NUMBERS)),
    # a mesh tag step quadratic in N
    lambda rng: meshop_tags(rng.choice([1000, 50000, 200000])),
    # an included script that includes itself
    lambda rng: "include \"script.zs\";\n",
]


def meshop_tags(n):
    lines = ["vertexMap c, 3, fixedSize, 3;", "vertex3d c, 0, (0,0,0);", "vertex3d c, 1, (1,0,0);",
             "vertex3d c, 2, (0,1,0);", "mesh m;", "meshOp m, points, c;", "meshAddPoly m, 0, {0, 1, 2};",
             "material x;", "meshOp m, tag, %d, material, x;" % n, "group select, \"g\";",
             "group attachSet, mesh, m, (0,0,0)@<>;", "echo 'attached';"]
    return "\n".join(lines) + "\n"


def script_cases(n, rng):
    sources = []
    for folder in ("scenes", "docs/examples"):
        d = os.path.join(ROOT, folder)
        aux = folder_files(d)
        for name in sorted(aux):
            if name.endswith(".zs"):
                sources.append((folder + "/" + name, aux, name))
    out = []
    for i in range(n):
        label, aux, name = rng.choice(sources)
        text = shrink_cameras(aux[name])
        r = rng.random()
        if r < 0.55:
            text = text_mutate(text, rng)
            how = "mutated"
        elif r < 0.85:
            snippet = rng.choice(SCRIPT_SNIPPETS)(rng).encode()
            lines = text.split(b"\n")
            lines.insert(rng.randrange(len(lines) + 1), snippet)
            text = b"\n".join(lines)
            how = "snippet"
        else:
            other = rng.choice(sources)
            o = other[1][other[2]].split(b"\n")
            lines = text.split(b"\n")
            k = rng.randrange(len(lines) + 1)
            text = b"\n".join(lines[:k] + o[rng.randrange(len(o) + 1):] + lines[k:])
            how = "spliced"
        files = {k: v for k, v in aux.items() if not k.endswith(".zs") or k == "materials.zs"}
        files["script.zs"] = text
        out.append(case("script", "%s %s" % (how, label), files, ["script.zs"]))
    return out


# ------------------------------------------------------------------ meshes

MESH_SCRIPT = """mesh m, import, "{name}";
group select, "g";
group attachSet, mesh, m, (0, 0, 0)@<20, 30, 0>;
group select;
lightAdd ambient, (1, 1, 1);
camera perspective, (48, -36), 40, (0, 0, -5)@<>;
sett renderInfo, '';
sett outputTo, "out.png";
render;
"""


def synthetic_obj(rng):
    kind = rng.randrange(5)
    if kind == 0:  # one giant polygon
        n = rng.choice([1000, 20000, 100000])
        v = "".join("v %f %f 0\n" % (math.cos(i * 6.283 / n), math.sin(i * 6.283 / n)) for i in range(n))
        return v + "f " + " ".join(str(i + 1) for i in range(n)) + "\n", "giant polygon %d" % n
    if kind == 1:  # duplicate faces
        n = rng.choice([1000, 10000, 40000])
        return "v 0 0 0\nv 1 0 0\nv 0 1 0\n" + "f 1 2 3\n" * n, "duplicate faces %d" % n
    if kind == 2:  # a fan round one vertex
        n = rng.choice([1000, 20000, 100000])
        v = "v 0 0 0\n" + "".join("v %d 1 0\n" % i for i in range(n + 1))
        return v + "".join("f 1 %d %d\n" % (i + 2, i + 3) for i in range(n)), "fan %d" % n
    if kind == 3:  # negative and out-of-range indices
        return "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -3\nf -4 1 2\nf 1 2 99999999999\nf 0 0 0\n", "indices"
    n = rng.choice([10000, 200000])  # many usemtl switches
    return "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n" + "".join("usemtl m%d\nf 1 2 3\n" % i for i in range(n)), "usemtl %d" % n


def mesh_sources():
    out = []  # (label, folder files, main name)
    ex = folder_files(os.path.join(ROOT, "docs/examples"))
    out.append(("docs/examples/cube.obj", {k: ex[k] for k in ("cube.obj", "cube.mtl", "quarters.ppm")}, "cube.obj"))
    for sub in ("OBJ", "3DS"):
        d = os.path.join(ASSIMP, sub)
        if not os.path.isdir(d):
            continue
        files = folder_files(d, 4 << 20)
        for name in files:
            if name.lower().endswith((".obj", ".3ds")):
                out.append((sub + "/" + name, files, name))
    return out


def lw_sources():
    out = []
    d = os.path.join(ASSIMP, "LWS")
    if os.path.isdir(d):
        files = folder_files(d)
        for name in files:
            if name.endswith(".lws"):
                out.append(("LWS/" + name, files, name))
    for sub in ("LWO/LWO2", "LWO/LWOB"):
        d = os.path.join(ASSIMP, sub)
        if not os.path.isdir(d):
            continue
        for name in sorted(os.listdir(d)):
            p = os.path.join(d, name)
            if name.lower().endswith(".lwo") and os.path.getsize(p) < (2 << 20):
                out.append((sub + "/" + name, {name: read(p)}, name))
    return out


def lws_for_object(name):
    # A minimal LightWave scene that loads one object file.
    return ("LWSC\n3\n\nFirstFrame 1\nLastFrame 1\nFrameStep 1\n\nLoadObject %s\n"
            "ObjectMotion (unnamed)\n  9\n  1\n  0 0 0 0 0 0 1 1 1\n  0 0 0 0 0\nEndBehavior 1\n\n"
            "AmbientColor 255 255 255\nAmbIntensity 1\n\nCameraMotion (unnamed)\n  9\n  1\n"
            "  0 0 -5 0 0 0 1 1 1\n  0 0 0 0 0\nEndBehavior 1\n\nFrameSize 48 36\n" % name).encode()


def geo_text(rng):
    n = rng.choice([3, 100, 5000])
    pts = "".join("%f %f %f\n" % (rng.random(), rng.random(), rng.random()) for _ in range(n))
    polys = "".join("3 %d %d %d 0\n" % (rng.randrange(n), rng.randrange(n), rng.randrange(n)) for _ in range(n))
    return ("3DG1\n%d\n" % n + pts + polys).encode()


def mesh_cases(n, rng):
    srcs = mesh_sources()
    lws = lw_sources()
    out = []
    for i in range(n):
        r = rng.random()
        if r < 0.12:
            text, how = synthetic_obj(rng)
            files = {"m.obj": text.encode(), "m.mtl": b"\nnewmtl m0\nKd 1 0 0\n", "script.zs": MESH_SCRIPT.format(name="m.obj").encode()}
            out.append(case("mesh", "obj " + how, files, ["script.zs"]))
        elif r < 0.22:
            data = geo_text(rng)
            if rng.random() < 0.8:
                data = text_mutate(data, rng)
            files = {"m.geo": data, "script.zs": MESH_SCRIPT.format(name="m.geo").encode()}
            out.append(case("mesh", "geo", files, ["script.zs"]))
        elif r < 0.45 and lws:
            label, files, name = rng.choice(lws)
            files = dict(files)
            if name.endswith(".lwo"):
                files["scene.lws"] = lws_for_object(name)
                files[name] = binary_mutate(files[name], rng)
            else:
                files[name] = text_mutate(files[name], rng)
                files["scene.lws"] = files.pop(name)
            files["script.zs"] = b"anim renderFrame, 1;\n"
            out.append(case("mesh", "lw " + label, files, ["scene.lws", "script.zs"]))
        else:
            label, files, name = rng.choice(srcs)
            files = dict(files)
            low = name.lower()
            if low.endswith(".obj"):
                target = name
                if rng.random() < 0.25:
                    mtls = [k for k in files if k.lower().endswith(".mtl")]
                    if mtls:
                        target = rng.choice(mtls)
                files[target] = text_mutate(files[target], rng)
            else:
                files[name] = binary_mutate(files[name], rng)
            files["script.zs"] = MESH_SCRIPT.format(name=name).encode()
            out.append(case("mesh", "import " + label, files, ["script.zs"]))
    return out


# ------------------------------------------------------------------ images

IMAGE_KINDS = [
    ("png", []), ("png", ["-type", "Grayscale"]), ("png", ["-type", "Palette"]), ("png", ["-depth", "16"]),
    ("png", ["-interlace", "PNG", "-alpha", "on"]),
    ("jpg", []), ("jpg", ["-interlace", "JPEG"]), ("jpg", ["-type", "Grayscale"]),
    ("gif", []), ("gif", ["-interlace", "GIF"]),
    ("bmp", []), ("bmp", ["-type", "Palette"]), ("bmp", ["-compress", "RLE", "-type", "Palette"]), ("bmp", ["-alpha", "on"]),
    ("tga", []), ("tga", ["-compress", "RLE"]), ("tga", ["-type", "Grayscale", "-compress", "RLE"]),
    ("tga", ["-type", "Palette", "-compress", "RLE"]),
    ("tif", []), ("tif", ["-compress", "LZW"]), ("tif", ["-compress", "Zip"]), ("tif", ["-compress", "RLE"]),
    ("tif", ["-depth", "16"]),
    ("hdr", []), ("exr", []), ("ppm", []), ("pgm", []), ("pbm", []), ("ppm", ["-compress", "None"]),
    ("pcx", []), ("psd", []), ("sgi", []),
]


def make_base_images(folder):
    os.makedirs(folder, exist_ok=True)
    src = os.path.join(folder, "src.png")
    subprocess.run(["convert", "-size", "40x30", "gradient:red-blue", "(", "-size", "40x30", "plasma:fractal", ")",
                    "-compose", "blend", "-define", "compose:args=50", "-composite", src], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = []
    for i, (ext, opts) in enumerate(IMAGE_KINDS):
        name = "base%02d.%s" % (i, ext)
        r = subprocess.run(["convert", src] + opts + [os.path.join(folder, name)],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if r.returncode == 0:
            out.append((name, " ".join([ext] + opts), read(os.path.join(folder, name))))
    return out


def image_cases(n, rng, bases):
    out = []
    for i in range(n):
        name, label, data = rng.choice(bases)
        ext = name.rsplit(".", 1)[1]
        data = binary_mutate(data, rng) if rng.random() < 0.92 else data
        fname = "pic." + ext
        if rng.random() < 0.7:
            script = "bitmap b, load, \"%s\";\necho 'loaded';\n" % fname
        else:
            script = ("bitmap pic, load, \"%s\";\nmapping m, rect, (0.5, 0, 0), (0, 0, -0.5), (-1, 0, 1);\n"
                      "texture t, bitmap, m, pic;\nsurface s, shaded, t;\nblend solid, default;\n"
                      "objectAdd wall, (0, 0, 0), (0, 1, 0), s, solid;\nlightAdd ambient, (1, 1, 1);\n"
                      "camera perspective, (48, -36), 60, (0, 4, 0)@<0, 90, 0>;\nsett renderInfo, '';\n"
                      "sett outputTo, \"out.png\";\nrender;\n" % fname)
        out.append(case("image", label, {fname: data, "script.zs": script.encode()}, ["script.zs"]))
    return out


# ------------------------------------------------------------------ GI files


def make_base_gi(launcher, folder):
    os.makedirs(folder, exist_ok=True)
    text = shrink_cameras(read(os.path.join(ROOT, "docs/examples/gi.zs")))
    with open(os.path.join(folder, "gi.zs"), "wb") as f:
        f.write(text)
    subprocess.run([launcher, "--gi-only", "--gi-cache", "base.gi", "gi.zs"], cwd=folder,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    p = os.path.join(folder, "base.gi")
    return (text, read(p)) if os.path.exists(p) else None


def gi_cases(n, rng, base):
    if not base:
        return []
    text, gi = base
    out = []
    for i in range(n):
        data = rng.choice([bit_flips, truncate, header_smash, chunk_repeat, binary_mutate])(gi, rng)
        if rng.random() < 0.5:
            files = {"gi.zs": text, "c.gi": data}
            out.append(case("gi", "--gi-cache", files, ["--gi-cache", "c.gi", "gi.zs"]))
        else:
            files = {"gi.zs": b"fg load, \"c.gi\";\n" + text, "c.gi": data}
            out.append(case("gi", "fg load", files, ["gi.zs"]))
    return out


# ------------------------------------------------------------------ hostile servers


class Servers:
    def __init__(self, folder):
        self.procs = []
        self.ports = {}
        py = sys.executable
        hostile = os.path.join(ROOT, "tests/net/hostile_server.py")
        self._start("http", [py, hostile, "http", folder])
        for mode in ("nobanner", "dripbanner", "noretr", "no226", "550", "good"):
            self._start("ftp-" + mode, [py, hostile, "ftp", mode, "P3\n1 1\n255\n1 2 3\n"])
        self._start("ftp-pasvelsewhere", [py, os.path.join(ROOT, "tests/core/net_fake_ftp_server.py"), "P3\n1 1\n255\n1 2 3\n"])

    def _start(self, key, argv):
        p = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = p.stdout.readline().decode()
        self.ports[key] = int(line.split()[1])
        self.procs.append(p)
        # Drains the event lines so the server never blocks on its pipe.
        threading.Thread(target=lambda: [None for _ in p.stdout], daemon=True).start()

    def stop(self):
        for p in self.procs:
            p.stdin.close()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


def net_cases(n, rng, servers):
    h = "http://127.0.0.1:%d" % servers.ports["http"]
    names = [h + p for p in ("/trickle", "/stallbin", "/endlessheader", "/fast", "/noise", "/file/good.png", "/missing")]
    for key, port in servers.ports.items():
        if key.startswith("ftp"):
            names.append("ftp://127.0.0.1:%d/f.ppm" % port)
    forms = [
        lambda u: "bitmap b, load, \"%s\";\necho 'loaded';\n" % u,
        lambda u: "fs copy, '%s', 'out.bin';\necho 'copied';\n" % u,
        lambda u: "mesh m, import, \"%s\";\n" % u,
    ]
    out = []
    for i in range(n):
        r = rng.random()
        if r < 0.1:
            # zorv's own FTP or command server (a scene file starts none: -c),
            # and a SIGTERM or SIGINT during it
            what = rng.choice(["net ftp, '.', 0;", "net server, '', 0;"])
            out.append(case("net", what.split(",")[0], {}, ["-c", what + " echo 'after';"], note="server"))
            continue
        u = rng.choice(names)
        f = rng.choice(forms)
        out.append(case("net", f(u).split(",")[0].split(" ")[0] + " " + u.split("/", 3)[-1] + " " + u.split(":")[0],
                        {"script.zs": f(u).encode()}, ["--allow-net=127.0.0.1", "script.zs"]))
    return out


# ---------------------------------------------------------- regressions

# The cases earlier campaigns found, kept as a table and run again by
# --regressions: each either ends on its own with the status and the line
# given ("expect"), or runs until the signal (sent --signal-after seconds
# after the start) and must then end as the signal asks within --grace.

SCENE_HEAD = ("texture t, color, (0.8, 0.8, 0.8);\nsurface s, shaded, t;\nblend solid, default;\n"
              "lightAdd point, (-3, 5, -4), (0.9, 0.9, 0.9);\ncamera perspective, (64, -48), 70, (0, 0, -5)@<>;\n"
              "sett renderInfo, '';\nsett outputTo, \"out.png\";\n")
SELF_INSTANCE = ("group selectInstance, \"f\";\ntexture t, color, (0.8, 0.8, 0.8);\nsurface s, shaded, t;\n"
                 "blend solid, default;\nobjectAdd sphere, (0, 0, 0), 0.5, s, solid;\n"
                 "instanceAdd \"f\", (0.6, 0, 0)@<10, 0, 0>;\ninstanceAdd \"f\", (-0.6, 0, 0)@<-10, 0, 0>;\n"
                 "group select, \"main\";\ninstanceAdd \"f\", (0, 0, 0)@<>;\nrender;\n")


def big_png(side):
    # A valid side x side RGB PNG, compressed fast (a long decode, a small file).
    import struct
    import zlib

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    co = zlib.compressobj(1)
    row = bytes((i * 7) & 255 for i in range(side * 3))
    data = b"".join([co.compress(b"\1" + row[y % 97:] + row[:y % 97]) for y in range(side)] + [co.flush()])
    idat = b"".join(chunk(b"IDAT", data[i:i + (1 << 20)]) for i in range(0, len(data), 1 << 20))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) + idat +
            chunk(b"IEND", b""))


def big_picture(ext):
    # An 8000 x 8000 picture of the format, written by ImageMagick (None when
    # it cannot write it), compressed (the file stays small, the decode long).
    import tempfile
    with tempfile.TemporaryDirectory() as d:
        name = os.path.join(d, "big." + ext)
        opts = {"tif": ["-compress", "lzw"], "exr": ["-compress", "zip"]}.get(ext, [])
        r = subprocess.run(["convert", "-size", "8000x8000", "gradient:red-blue"] + opts + [name],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return read(name) if r.returncode == 0 and os.path.exists(name) else None


def exr_with_attribute(base, name, type_name, size, value):
    # An attribute inserted right after the magic number and the version.
    import struct
    return base[:8] + name + b"\0" + type_name + b"\0" + struct.pack("<i", size) + value + base[8:]


def regression_cases(bases):
    cases = []

    def add(label, files, args, expect=None, env=None, at=None):
        c = case("regress", label, files, args, env)
        c["expect"] = expect   # (status, text) when the case ends on its own
        c["at"] = at           # the signal's moment, when not --signal-after
        cases.append(c)

    zs = lambda text: {"scene.zs": text.encode()}
    # Ctrl+C inside a loop around a script function call.
    add("break in a function loop", zs("function f() { var a = 1; }\nwhile (1) { f(); }\n"), ["scene.zs"])
    add("break in a called function", zs("function f() { while (1) { } }\nf();\necho 'not reached';\n"), ["scene.zs"])
    # A NUL byte: an error with its line, never a statement dropped.
    add("NUL before render", {"scene.zs": SCENE_HEAD.encode() + b"objectAdd sphere, (0, 0, 0), 1, s, solid;\n\0\nrender;\n"},
        ["scene.zs"], (3, "NUL character (byte 0) in the script"))
    # Sizes that reach an allocation: the documented check, status 6.
    add("vertex map 2^32 entries", zs("vertexMap v, 3, fixedSize, 4294967296;\n"), ["scene.zs"],
        (6, "Not enough memory: a vertex map of 4294967296 entries"))
    add("vertex map resized to 2^32", zs("vertexMap v, 3, fixedSize, 4;\nvertexMapOp v, resize, 4294967296;\n"),
        ["scene.zs"], (6, "Not enough memory: a vertex map of 4294967296 entries"))
    add("instance levels 2^31-1", zs(SCENE_HEAD + "sett instanceRecurse, 2147483647;\n" + SELF_INSTANCE), ["scene.zs"],
        (3, "instanceRecurse takes at most 10000 levels, not 2147483647"))
    # A self-instancing group 1000 and 10000 levels down: Ctrl+C while it
    # renders (a ray's walk is 2^levels long).
    add("instance levels 1000", zs(SCENE_HEAD + "sett instanceRecurse, 1000;\n" + SELF_INSTANCE), ["scene.zs"])
    add("instance levels 10000", zs(SCENE_HEAD + "sett instanceRecurse, 10000;\n" + SELF_INSTANCE), ["scene.zs"])
    # Ctrl+C in the first moments of a run in the foreground (while the
    # launcher starts and loads the engine): the run ends, the render never
    # runs to its end.
    for at in (0.005, 0.02, 0.05):
        add("Ctrl+C %g s after the start" % at, zs(SCENE_HEAD + "objectAdd sphere, (0, 0, 0), 1, s, solid;\n"
                                                    "camera perspective, (3000, 2000), 70, (0, 0, -5)@<>;\n"
                                                    "render;\n"), ["scene.zs"], at=at)
    # An EXR header that declares a 2^31-1 byte string: refused at once.
    exr = [b for (name, _, b) in bases if name.endswith(".exr")]
    if exr:
        add("EXR string of 2^31-1 bytes",
            {"p.exr": exr_with_attribute(exr[0], b"owner", b"string", 2147483647, b"abc"),
             "scene.zs": b"bitmap b, load, \"p.exr\";\n"}, ["scene.zs"], (3, "Unable to load bitmap 'p.exr'"))
    # Long single steps: a 10000^2 PNG decode, a 10 MB expression, a
    # listing of a million frames.
    add("PNG 10000 x 10000", {"big.png": big_png(10000), "scene.zs": b"bitmap b, load, \"big.png\";\necho 'loaded';\n"},
        ["scene.zs"])
    # The other decoders with a row loop: JPEG, TIFF, EXR and GIF pictures of
    # 64 million pixels that ImageMagick writes.
    for ext in ("jpg", "tif", "exr", "gif"):
        big = big_picture(ext)
        if big:
            add("%s 8000 x 8000" % ext.upper(), {"big." + ext: big,
                                                  "scene.zs": ("bitmap b, load, \"big.%s\";\necho 'loaded';\n" % ext).encode()},
                ["scene.zs"])
    add("10 MB expression", zs("echo 1" + "+1" * 5000000 + ";\n"), ["scene.zs"])
    add("list a million frames", {}, ["--list-existing", "--output", "o_####.png", "--frames", "1-1000000"])
    return cases


# ------------------------------------------------------------------ running

SAN_RE = re.compile(r"(ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer|ThreadSanitizer)")
CRASH_SIGNALS = {signal.SIGSEGV, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE, signal.SIGILL, signal.SIGTRAP}


def run_case(idx, c, opts, rng_seed, replay=0):
    rng = random.Random(rng_seed)
    asan = c.get("asan", False)
    launcher = os.path.join(opts.asan_bin if asan else opts.bin, "zorv3l_64")
    d = os.path.join(opts.work, "cases", "%05d-%d" % (idx, replay))
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    for name, data in c["files"].items():
        with open(os.path.join(d, name), "wb") as f:
            f.write(data)
    env = dict(os.environ)
    for k in list(env):
        if k.startswith("ZORV_NET_") or k == "ZORV_MEMORY_LIMIT_MB":
            del env[k]
    env.update(c["env"])
    limit = opts.mem_mb << 20

    def limits():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if not asan:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    if asan:
        env["ZORV_MEMORY_LIMIT_MB"] = str(opts.mem_mb // 2)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1:allocator_may_return_null=1")
    sig = signal.SIGTERM if rng.random() < opts.term_share else signal.SIGINT
    early = rng.random() < opts.sample_share
    at = rng.uniform(0.05, opts.signal_after) if early else opts.signal_after
    if c.get("at") is not None:
        at = c["at"]
    if asan:
        at *= 3  # the sanitizer tree is slower
    out_path = os.path.join(d, "output.txt")
    rec = {"idx": idx, "kind": c["kind"], "label": c["label"], "asan": asan, "args": c["args"], "replay": replay,
           "load": round(os.getloadavg()[0], 1)}
    with open(out_path, "wb") as out:
        t0 = time.monotonic()
        p = subprocess.Popen([launcher] + c["args"], cwd=d, env=env, stdin=subprocess.DEVNULL, stdout=out,
                             stderr=subprocess.STDOUT, preexec_fn=limits)
        try:
            p.wait(at)
            rec["signalled"] = None
        except subprocess.TimeoutExpired:
            p.send_signal(sig)
            ts = time.monotonic()
            rec["signalled"] = sig.name
            rec["signal_at"] = round(ts - t0, 3)
            rec["early"] = early
            try:
                p.wait(opts.grace + 9)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                rec["killed"] = True
            rec["signal_to_exit"] = round(time.monotonic() - ts, 3)
        rec["time"] = round(time.monotonic() - t0, 3)
    rc = p.returncode
    rec["rc"] = rc
    with open(out_path, "rb") as f:
        text = f.read().decode(errors="replace")
    rec["sanitizer"] = bool(SAN_RE.search(text))
    rec["crash"] = rc < 0 and -rc in CRASH_SIGNALS and not rec.get("killed")
    rec["died_by_signal"] = -rc if rc < 0 else None
    if rec["signalled"]:
        want = 130 if sig == signal.SIGINT else 143
        # The engine's last line, or the script error report it ends with
        # ("!!! Ended by SIGTERM (signal 15)").
        line = "interrupted by user" if sig == signal.SIGINT else "nded by SIGTERM"
        if c["note"] == "server" and sig == signal.SIGINT:
            # Ctrl+C stops zorv's own server and the script goes on.
            want, line = 0, "after"
        rec["line"] = line in text
        rec["expected_rc"] = rc == want
        if c.get("at") is not None and rc == -sig:
            # Sent before the launcher's handler was in: the default action
            # ends the process (as a shell reports, 128 + N), and no line.
            rec["expected_rc"] = rec["line"] = True
        rec["slow"] = rec.get("killed", False) or rec["signal_to_exit"] > opts.grace
    rec["last_line"] = text.strip().splitlines()[-1][:200] if text.strip() else ""
    if c.get("expect") and not rec["signalled"]:
        # A regression case that ends on its own: its status and its line.
        want_rc, want_text = c["expect"]
        rec["expected_rc"] = rc == want_rc
        rec["line"] = want_text in text
        rec["wrong"] = not (rec["expected_rc"] and rec["line"])
    elif c.get("expect"):
        rec["wrong"] = True   # it should have ended before the signal
    elif c["kind"] == "regress" and not rec["signalled"]:
        rec["wrong"] = True   # it should have run until the signal
    finding = rec["crash"] or rec["sanitizer"] or rec.get("slow") or rec.get("wrong")
    if finding:
        keep = os.path.join(opts.findings, "%05d-%s%s" % (idx, c["kind"], "-replay%d" % replay if replay else ""))
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(d, keep, ignore=shutil.ignore_patterns("*.png", "*.part", "out.bin", "*.exr"))
        with open(os.path.join(keep, "case.json"), "w") as f:
            json.dump({k: v for k, v in rec.items()}, f, indent=1)
    shutil.rmtree(d, ignore_errors=True)
    return rec


def percentile(values, q):
    if not values:
        return None
    v = sorted(values)
    return v[min(len(v) - 1, int(round(q * (len(v) - 1))))]


def summary(recs):
    lines = []
    by_kind = collections.Counter(r["kind"] for r in recs)
    lines.append("cases: %d (%s)" % (len(recs), ", ".join("%s %d" % kv for kv in sorted(by_kind.items()))))
    lines.append("in the sanitizer tree: %d" % sum(r["asan"] for r in recs))
    for kind in sorted(by_kind):
        st = collections.Counter(r["rc"] for r in recs if r["kind"] == kind)
        lines.append("  exit statuses %-6s %s" % (kind, ", ".join("%s: %d" % kv for kv in sorted(st.items()))))
    lines.append("crashes: %d" % sum(r["crash"] for r in recs))
    lines.append("died by a signal (not killed by the campaign): %d" % sum(1 for r in recs if r["died_by_signal"] and not r.get("killed")))
    lines.append("sanitizer reports: %d" % sum(r["sanitizer"] for r in recs))
    sig = [r for r in recs if r["signalled"]]
    for r in sig:  # results of earlier versions of this tool took only the first form
        r["line"] = r["line"] or (r["signalled"] == "SIGTERM" and "nded by SIGTERM" in r["last_line"])
    for tree, name in [(t, n) for t in (False, True) for n in ("SIGINT", "SIGTERM")]:
        s = [r for r in sig if r["signalled"] == name and r["asan"] == tree]
        lines.append("%s tree:" % ("sanitizer" if tree else "plain"))
        t = [r["signal_to_exit"] for r in s]
        lines.append("%s sent: %d (still running at the 2 s mark: %d, sampled earlier: %d); expected status: %d; "
                     "line printed: %d; over the grace: %d; killed: %d; signal-to-exit max %s s, p99 %s s, median %s s"
                     % (name, len(s), sum(not r["early"] for r in s), sum(r["early"] for r in s),
                        sum(r["expected_rc"] for r in s), sum(r["line"] for r in s), sum(r["slow"] for r in s),
                        sum(r.get("killed", False) for r in s), max(t) if t else None, percentile(t, 0.99),
                        percentile(t, 0.5)))
        ended = [r for r in s if not (r["expected_rc"] and r["line"]) and 0 <= r["rc"] <= 7 and not r["slow"]]
        lines.append("    the run was already ending when the signal came (its own status, no signal line): %d" % len(ended))
        odd = collections.Counter((r["kind"], r["rc"], r["line"]) for r in s if not (r["expected_rc"] and r["line"]))
        for (kind, rc, line), k in sorted(odd.items(), key=str):
            lines.append("    not as expected: %s exit %s, line %s: %d" % (kind, rc, line, k))
    slow = [r for r in sig if r["slow"]]
    for r in slow:
        lines.append("  SLOW: case %05d %s (%s)%s %s -> %s s, exit %s, load %s; replays: %s" % (
            r["idx"], r["kind"], r["label"], " [sanitizer tree]" if r["asan"] else "", r["signalled"],
            r["signal_to_exit"], r["rc"], r["load"], ", ".join("%s s" % x.get("signal_to_exit", "ended first") for x in r.get("replays", []))))
    confirmed = [r for r in slow if r.get("replays") and all(x.get("slow") for x in r["replays"])]
    lines.append("waits over the grace, confirmed by every replay: %d" % len(confirmed))
    for r in recs:
        if r["crash"] or r["sanitizer"]:
            lines.append("  FAULT: case %05d %s (%s) exit %s sanitizer %s" % (r["idx"], r["kind"], r["label"], r["rc"], r["sanitizer"]))
        if r.get("wrong"):
            lines.append("  WRONG: case %05d %s (%s) exit %s, last line: %s" % (r["idx"], r["kind"], r["label"], r["rc"],
                                                                           r["last_line"]))
    for r in recs:
        if r["kind"] == "regress":
            lines.append("  regression %-28s exit %-4s %s" % (
                r["label"], r["rc"], "after %s %s s" % (r["signalled"], r["signal_to_exit"]) if r["signalled"]
                else "on its own" + (" (as expected)" if not r.get("wrong") else " (NOT as expected)")))
    lines.append("load average during the cases: median %s, max %s" % (percentile([r["load"] for r in recs], 0.5),
                                                                      max(r["load"] for r in recs)))
    t = [r["time"] for r in recs]
    lines.append("run time: max %s s, p99 %s s" % (max(t), percentile(t, 0.99)))
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bin", help="folder of zorv3l_64 and the engine")
    ap.add_argument("--asan-bin", help="the same from an ASan+UBSan tree")
    ap.add_argument("--asan-cases", type=int, default=300)
    ap.add_argument("--scripts", type=int, default=1500)
    ap.add_argument("--meshes", type=int, default=700)
    ap.add_argument("--images", type=int, default=700)
    ap.add_argument("--gi", type=int, default=100)
    ap.add_argument("--net", type=int, default=100)
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--cpus", default="2-5")
    ap.add_argument("--mem-mb", type=int, default=4096, help="address-space limit of a case (MiB)")
    ap.add_argument("--signal-after", type=float, default=2.0)
    ap.add_argument("--grace", type=float, default=1.0)
    ap.add_argument("--sample-share", type=float, default=0.2, help="share of cases signalled at a random earlier moment")
    ap.add_argument("--term-share", type=float, default=0.2, help="share of signals that are SIGTERM")
    ap.add_argument("--replays", type=int, default=3, help="runs of each slow case again, alone")
    ap.add_argument("--work", default="/tmp/zorv-campaign")
    ap.add_argument("--findings", default=os.path.join(os.path.dirname(ROOT), "campaign-findings"))
    ap.add_argument("--regressions", action="store_true",
                    help="run only the table of cases earlier campaigns found (signals and bad inputs)")
    ap.add_argument("--summarize", metavar="RESULTS", help="only print the summary of a results.jsonl (of a run cut short too)")
    opts = ap.parse_args()
    if opts.summarize:
        recs, replays = [], {}
        for line in open(opts.summarize):
            r = json.loads(line)
            if "replays_of" in r:
                replays[r["replays_of"]] = r["replays"]
            else:
                recs.append(r)
        for r in recs:
            if r["idx"] in replays:
                r["replays"] = replays[r["idx"]]
        print(summary(recs))
        return
    a, _, b = opts.cpus.partition("-")
    os.sched_setaffinity(0, set(range(int(a), int(b or a) + 1)))
    opts.bin = os.path.abspath(opts.bin)
    os.makedirs(opts.work, exist_ok=True)
    os.makedirs(opts.findings, exist_ok=True)
    rng = random.Random(opts.seed)
    bases = make_base_images(os.path.join(opts.work, "images"))
    serve = os.path.join(opts.work, "serve")
    os.makedirs(serve, exist_ok=True)
    shutil.copy(os.path.join(opts.work, "images", "src.png"), os.path.join(serve, "good.png"))
    if opts.regressions:
        gi, servers, cases = None, None, regression_cases(bases)
    else:
        gi = make_base_gi(os.path.join(opts.bin, "zorv3l_64"), os.path.join(opts.work, "gi"))
        servers = Servers(serve)
        cases = (script_cases(opts.scripts, rng) + mesh_cases(opts.meshes, rng) + image_cases(opts.images, rng, bases)
                 + gi_cases(opts.gi, rng, gi) + net_cases(opts.net, rng, servers))
    rng.shuffle(cases)
    if opts.asan_bin:
        opts.asan_bin = os.path.abspath(opts.asan_bin)
        for c in rng.sample(cases, min(opts.asan_cases, len(cases))):
            c["asan"] = True
    print("%d cases, %d images kinds, GI base %s" % (len(cases), len(bases), "made" if gi else "MISSING"), flush=True)
    recs = []
    lock = threading.Lock()
    results = open(os.path.join(opts.work, "results.jsonl"), "w")
    try:
        with concurrent.futures.ThreadPoolExecutor(opts.jobs) as pool:
            seeds = [rng.randrange(1 << 30) for _ in cases]
            futures = [pool.submit(run_case, i, c, opts, seeds[i]) for i, c in enumerate(cases)]
            for k, fut in enumerate(concurrent.futures.as_completed(futures)):
                r = fut.result()
                with lock:
                    recs.append(r)
                    results.write(json.dumps(r) + "\n")
                    results.flush()
                if r.get("slow") or r["crash"] or r["sanitizer"] or r.get("wrong"):
                    print("finding: %s" % json.dumps(r), flush=True)
                if (k + 1) % 100 == 0:
                    print("%d / %d done" % (k + 1, len(cases)), flush=True)
        # A slow exit may be the machine's load: each is replayed alone, with
        # the same signal moment, --replays times.
        for r in recs:
            if r.get("slow"):
                c = cases[r["idx"]]
                r["replays"] = [run_case(r["idx"], c, opts, seeds[r["idx"]], k + 1) for k in range(opts.replays)]
                results.write(json.dumps({"replays_of": r["idx"], "replays": r["replays"]}) + "\n")
                print("replayed %d: %s" % (r["idx"], [x.get("signal_to_exit", "ended first") for x in r["replays"]]), flush=True)
    finally:
        if servers:
            servers.stop()
        results.close()
    text = summary(recs)
    with open(os.path.join(opts.work, "summary.txt"), "w") as f:
        f.write(text + "\n")
    print(text)


if __name__ == "__main__":
    main()
