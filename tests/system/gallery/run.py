#!/usr/bin/env python3
"""The feature gallery: every case folder under cases/ holds a scene that
shows one feature (feature.zs), a control without it (control.zs) and the
numbers that tell them apart (check.txt, described in README.md). Each scene
is rendered by the console launcher into a scratch folder of its own, the
pictures are read back and every check line is evaluated; the cases run in
parallel, one render thread each, up to the processor count.

    run.py BIN_DIR [SLUG ...]      (default: every case)

ZORV_GALLERY_KEEP=1 keeps the pictures of a run that passes (a failed run
always keeps them). Prints one row per case with its figures and exits 1 when a case that is not
pending fails (or a case cannot be read). A pending case (a "pending:" line in
its check file) is rendered and checked like the others but listed as
"pending" whatever its figures; when its checks hold it says so, so the line
can go."""
import ast
import concurrent.futures
import operator
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "cases")
FEATURES_MD = os.path.join(HERE, "..", "..", "..", "docs", "features.md")


# --- PNG reading (8-bit grey, grey+alpha, RGB, RGBA; no interlace) --------

def read_png(path):
    """(width, height, rows): rows of (r, g, b) tuples, 0..255."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    pos, idat, ihdr = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = ihdr
    if depth != 8 or interlace or colour not in (0, 2, 4, 6):
        raise ValueError("%s: only 8-bit non-interlaced PNGs are read here" % path)
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    prev = bytearray(stride)
    rows, p = [], 0
    for _ in range(height):
        ftype, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ftype == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        prev = line
        if channels >= 3:
            rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        else:
            rows.append([(line[x * channels],) * 3 for x in range(width)])
    return width, height, rows


# --- The check file -------------------------------------------------------

class CaseError(Exception):
    pass


def parse_check(path):
    spec = {"pending": None, "regions": {}, "checks": [], "povray": None, "args": []}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            key, _, value = line.partition(":")
            if " " in key.strip() or not _:
                key, _, value = line.partition(" ")
            key, value = key.strip(), value.strip()
            where = "%s:%d" % (path, number)
            if key == "pending":
                spec["pending"] = value or "pending"
            elif key == "region":
                words = value.split()
                if len(words) != 5:
                    raise CaseError("%s: region NAME X0 Y0 X1 Y1" % where)
                spec["regions"][words[0]] = tuple(int(w) for w in words[1:])
            elif key == "check":
                m = re.match(r"^(.*?)\s+(>|<|>=|<=|within)\s+(.*)$", value)
                if not m:
                    raise CaseError("%s: check EXPRESSION RELATION NUMBER(S)" % where)
                numbers = [float(w) for w in m.group(3).split()]
                if len(numbers) != (2 if m.group(2) == "within" else 1):
                    raise CaseError("%s: 'within' takes two numbers, the others one" % where)
                spec["checks"].append((m.group(1).strip(), m.group(2), numbers, where))
            elif key == "povray":
                spec["povray"] = value
            elif key == "args":
                spec["args"] = value.split()
            else:
                raise CaseError("%s: unknown key '%s'" % (where, key))
    if not spec["checks"]:
        raise CaseError("%s: no check line" % path)
    return spec


CHANNELS = {
    "r": lambda p: p[0], "g": lambda p: p[1], "b": lambda p: p[2],
    "lum": lambda p: (p[0] + p[1] + p[2]) / 3.0,
}


class Picture:
    def __init__(self, path):
        self.width, self.height, self.rows = read_png(path)

    def box(self, region):
        x0, y0, x1, y1 = region
        if not (0 <= x0 < x1 <= self.width and 0 <= y0 < y1 <= self.height):
            raise CaseError("region %s outside the %dx%d picture" % (region, self.width, self.height))
        return [self.rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]


def statistic(pixels, channel):
    """mean of r, g, b or lum; 'std', 'max', 'min' of lum; 'mid' the share of pixels whose lum lies strictly between 8 and 247."""
    if channel in CHANNELS:
        f = CHANNELS[channel]
        return sum(f(p) for p in pixels) / len(pixels)
    lums = [CHANNELS["lum"](p) for p in pixels]
    if channel == "std":
        m = sum(lums) / len(lums)
        return (sum((v - m) ** 2 for v in lums) / len(lums)) ** 0.5
    if channel == "max":
        return max(lums)
    if channel == "min":
        return min(lums)
    if channel == "mid":
        return sum(8 < v < 247 for v in lums) / len(lums)
    raise CaseError("unknown channel '%s'" % channel)


TERM = re.compile(r"\b(feature|control|pov|diff)\.([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z]+)\b")
OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv}


def evaluate(expression, pictures, regions):
    values = {}

    def term(m):
        image, region, channel = m.groups()
        if region == "all":
            some = pictures.get("feature") or pictures.get("control")
            box = (0, 0, some.width, some.height)
        elif region in regions:
            box = regions[region]
        else:
            raise CaseError("unknown region '%s'" % region)
        if image == "diff":
            a, b = pictures["feature"].box(box), pictures["control"].box(box)
            pixels = [tuple(abs(x - y) for x, y in zip(p, q)) for p, q in zip(a, b)]
        else:
            if image not in pictures:
                raise CaseError("no picture '%s'" % image)
            pixels = pictures[image].box(box)
        name = "v%d" % len(values)
        values[name] = statistic(pixels, channel)
        return name

    text = TERM.sub(term, expression)

    def walk(node):
        if isinstance(node, ast.Expression):
            return walk(node.body)
        if isinstance(node, ast.BinOp) and type(node.op) in OPS:
            return OPS[type(node.op)](walk(node.left), walk(node.right))
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -walk(node.operand)
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id == "abs":
            return abs(walk(node.args[0]))
        if isinstance(node, ast.Name) and node.id in values:
            return values[node.id]
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return float(node.value)
        raise CaseError("cannot evaluate '%s'" % expression)

    return walk(ast.parse(text, mode="eval"))


# --- Running a case -------------------------------------------------------

def render(bin_dir, scene, folder, args):
    os.makedirs(folder, exist_ok=True)
    launcher = os.path.join(bin_dir, "zorv3l_64")
    command = [launcher, "-l", bin_dir + "/", "--threads", "1"] + args + [scene]
    r = subprocess.run(command, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       stdin=subprocess.DEVNULL, timeout=600)
    out = r.stdout.decode("utf-8", "replace")
    with open(os.path.join(folder, "log.txt"), "w") as f:
        f.write(out)
    picture = os.path.join(folder, "out.png")
    if r.returncode != 0 or not os.path.exists(picture):
        tail = "\n".join(out.splitlines()[-6:])
        raise CaseError("%s: exit %d, %s\n%s" % (os.path.basename(scene), r.returncode,
                                                 "no out.png" if not os.path.exists(picture) else "", tail))
    return Picture(picture)


def render_pov(case_dir, pov, folder, width, height):
    os.makedirs(folder, exist_ok=True)
    command = ["povray", "+I" + os.path.join(case_dir, pov), "+O" + os.path.join(folder, "out.png"),
               "+W%d" % width, "+H%d" % height, "+FN8", "-D", "-A", "-GA", "+WT1",
               "Display_Gamma=1.0", "File_Gamma=1.0"]
    r = subprocess.run(command, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       stdin=subprocess.DEVNULL, timeout=600)
    if r.returncode != 0:
        raise CaseError("povray exit %d: %s" % (r.returncode, r.stdout.decode("utf-8", "replace")[-400:]))
    return Picture(os.path.join(folder, "out.png"))


def run_case(bin_dir, slug, scratch):
    case_dir = os.path.join(CASES, slug)
    started = time.time()
    row = {"slug": slug, "status": "FAIL", "figures": [], "why": "", "pending": None}
    try:
        spec = parse_check(os.path.join(case_dir, "check.txt"))
        row["pending"] = spec["pending"]
        pictures = {}
        for name in ("feature", "control"):
            scene = os.path.join(case_dir, name + ".zs")
            if os.path.exists(scene):
                pictures[name] = render(bin_dir, scene, os.path.join(scratch, slug, name), spec["args"])
        if "feature" not in pictures:
            raise CaseError("no feature.zs")
        if spec["povray"]:
            f = pictures["feature"]
            pictures["pov"] = render_pov(case_dir, spec["povray"], os.path.join(scratch, slug, "pov"),
                                         f.width, f.height)
        ok = True
        for expression, relation, numbers, where in spec["checks"]:
            value = evaluate(expression, pictures, spec["regions"])
            if relation == "within":
                held = numbers[0] <= value <= numbers[1]
                wanted = "in [%g, %g]" % tuple(numbers)
            else:
                held = {">": value > numbers[0], "<": value < numbers[0], ">=": value >= numbers[0],
                        "<=": value <= numbers[0]}[relation]
                wanted = "%s %g" % (relation, numbers[0])
            row["figures"].append("%s = %.4g (%s)%s" % (expression, value, wanted, "" if held else " FAILS"))
            ok = ok and held
        if spec["pending"]:
            row["status"] = "pending" + (" (its checks now hold)" if ok else "")
        else:
            row["status"] = "pass" if ok else "FAIL"
    except (CaseError, ValueError, OSError, ArithmeticError, SyntaxError, subprocess.TimeoutExpired) as e:
        row["why"] = str(e)
        if row["pending"]:
            row["status"] = "pending (does not render)"
    row["seconds"] = time.time() - started
    return row


def table_slugs():
    """The case names the gallery table of docs/features.md lists."""
    slugs = {}
    if not os.path.exists(FEATURES_MD):
        return None
    inside = False
    with open(FEATURES_MD) as f:
        for line in f:
            if line.startswith("## "):
                inside = line.strip() == "## The feature gallery"
            m = re.match(r"^\|[^|]*\|\s*`([a-z0-9-]+)`\s*\|", line)
            if inside and m:
                status = line.rstrip().rstrip("|").split("|")[-1].strip()
                slugs[m.group(1)] = status.startswith("pending")
    return slugs


def main():
    if len(sys.argv) < 2 or sys.argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0 if len(sys.argv) >= 2 else 2
    bin_dir = os.path.abspath(sys.argv[1])
    if not os.path.isfile(os.path.join(bin_dir, "zorv3l_64")):
        sys.stderr.write("run.py: '%s' holds no zorv3l_64: give the build tree's bin folder first\n" % sys.argv[1])
        return 2
    everything = sorted(d for d in os.listdir(CASES) if os.path.isdir(os.path.join(CASES, d)))
    slugs = sys.argv[2:] or everything
    problems = []
    if not sys.argv[2:]:
        listed = table_slugs()
        if listed is not None:
            for s in sorted(set(listed) - set(everything)):
                problems.append("docs/features.md lists the case '%s', which has no folder" % s)
            for s in sorted(set(everything) - set(listed)):
                problems.append("the case '%s' is not in the gallery table of docs/features.md" % s)
            for s in sorted(set(everything) & set(listed)):
                pending = parse_check(os.path.join(CASES, s, "check.txt"))["pending"] is not None
                if pending != listed[s]:
                    problems.append("docs/features.md calls the case '%s' %s, its check.txt %s" % (
                        s, "pending" if listed[s] else "passing",
                        "has a pending line" if pending else "has none"))
    workers = max(1, min(len(slugs), len(os.sched_getaffinity(0))))
    scratch = tempfile.mkdtemp(prefix="zorv-gallery-")
    started = time.time()
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        rows = list(pool.map(lambda s: run_case(bin_dir, s, scratch), slugs))
    failed = 0
    for row in rows:
        print("%-22s %-8s %5.1f s  %s" % (row["slug"], row["status"].split(" ")[0], row["seconds"],
                                          "; ".join(row["figures"])))
        if row["status"].startswith("pending"):
            print("%-22s          %s%s" % ("", row["status"], ": " + row["pending"]))
        if row["why"]:
            print("\n".join("%-22s          %s" % ("", l) for l in row["why"].splitlines()))
        if row["status"] == "FAIL":
            failed += 1
    passed = sum(r["status"] == "pass" for r in rows)
    pending = sum(r["status"].startswith("pending") for r in rows)
    for p in problems:
        print("!!! " + p)
    print("gallery: %d cases, %d pass, %d pending, %d fail, %.1f s on %d workers (pictures in %s)"
          % (len(rows), passed, pending, failed, time.time() - started, workers, scratch))
    if failed or problems:
        return 1
    # ZORV_GALLERY_KEEP=1 keeps the pictures of a run that passed too.
    if not os.environ.get("ZORV_GALLERY_KEEP"):
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
