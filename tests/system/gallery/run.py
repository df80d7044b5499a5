#!/usr/bin/env python3
"""The feature gallery: every case folder under cases/ holds scenes that
show one feature (feature.zs, or one scene for each of its forms), often a
control without it (control.zs), and the numbers the pictures must hold
(check.txt, described in README.md). Each scene is rendered by the console
launcher into a scratch folder of its own, the pictures are read back and
every check line is evaluated; all scenes run in parallel, one render thread
each, up to the processor count. A full run also checks that every option the
launcher's help lists for surfaces, materialSet, lights, tone mappers, buffers
and diffuse models is covered by a case or named in uncovered.txt.

    run.py BIN_DIR [SLUG ...]      (default: every case)

ZORV_GALLERY_KEEP=1 keeps the pictures of a run that passes (a failed run
always keeps them). Prints one row per case with its figures and exits 1 when
a case that is not pending fails (or a case cannot be read), or the table of
docs/features.md or the options' coverage is out of step. A pending case (a "pending:" line in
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
# Scenes several cases share (a case's scene includes '../../common/NAME').
COMMON = os.path.join(HERE, "common")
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
    spec = {"pending": None, "regions": {}, "checks": [], "povray": None, "args": [], "covers": []}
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
            elif key == "covers":
                for item in value.split(","):
                    words = item.split()
                    if len(words) < 2 or words[0] not in OPTION_KINDS:
                        raise CaseError("%s: covers KIND NAME[, KIND NAME...], KIND one of %s"
                                        % (where, ", ".join(sorted(OPTION_KINDS))))
                    spec["covers"].append(" ".join(words))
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


TERM = re.compile(r"\b([a-z][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)\.(r|g|b|lum|std|max|min|mid)\b")
OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv}


def evaluate(expression, pictures, regions):
    values = {}

    def term(m):
        image, region, channel = m.groups()
        if region == "all":
            some = pictures.get("feature" if image == "diff" else image)
            if some is None:
                raise CaseError("no picture '%s'" % image)
            box = (0, 0, some.width, some.height)
        elif region in regions:
            box = regions[region]
        else:
            raise CaseError("unknown region '%s'" % region)
        if image == "diff":
            if "feature" not in pictures or "control" not in pictures:
                raise CaseError("'diff' needs feature.zs and control.zs")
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

def scene_names(case_dir):
    """Every NAME.zs of the case is rendered as the picture NAME (feature and
    control first); 'pov' and 'diff' are the runner's own pictures."""
    names = sorted(f[:-3] for f in os.listdir(case_dir) if f.endswith(".zs"))
    for name in names:
        if not re.match(r"^[a-z][A-Za-z0-9_]*$", name) or name in ("pov", "diff"):
            raise CaseError("scene '%s.zs': a picture's name is a word starting with a lower-case "
                            "letter, not pov or diff" % name)
    return sorted(names, key=lambda n: (n not in ("feature", "control"), n))


def render(bin_dir, scene, folder, args):
    os.makedirs(folder, exist_ok=True)
    launcher = os.path.join(bin_dir, "zorv3l_64")
    command = [launcher, "-l", bin_dir + "/", "--threads", "1", "--allow-read", COMMON] + args + [scene]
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


def extra_pictures(folder, name):
    """The other PNGs a scene wrote beside out.png (a render buffer such as
    outZBUF.png, a bitmap it saved), as the pictures NAME_FILE."""
    extra = {}
    for f in sorted(os.listdir(folder)):
        stem = f[:-4]
        if f.endswith(".png") and stem != "out" and re.match(r"^[A-Za-z0-9_]+$", stem):
            extra["%s_%s" % (name, stem)] = Picture(os.path.join(folder, f))
    return extra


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


def prepare_case(slug):
    """The case's check file and scenes, or the reason they cannot be read."""
    case_dir = os.path.join(CASES, slug)
    spec = parse_check(os.path.join(case_dir, "check.txt"))
    names = scene_names(case_dir)
    if not names:
        raise CaseError("no scene (.zs) in the case")
    return spec, names


def render_job(bin_dir, slug, name, spec, scratch):
    """One scene of a case, timed; an error comes back as the result."""
    started = time.time()
    case_dir = os.path.join(CASES, slug)
    folder = os.path.join(scratch, slug, name)
    try:
        picture = render(bin_dir, os.path.join(case_dir, name + ".zs"), folder, spec["args"])
        pictures = {name: picture}
        pictures.update(extra_pictures(folder, name))
        if name == spec["first"] and spec["povray"]:
            pictures["pov"] = render_pov(case_dir, spec["povray"], os.path.join(scratch, slug, "pov"),
                                         picture.width, picture.height)
    except (CaseError, ValueError, OSError, subprocess.TimeoutExpired) as e:
        pictures = e
    return pictures, time.time() - started


def judge_case(slug, spec, results):
    """Evaluates the checks of a case over its rendered pictures."""
    row = {"slug": slug, "status": "FAIL", "figures": [], "why": "", "pending": spec["pending"],
           "seconds": sum(seconds for _, seconds in results.values())}
    try:
        pictures = {}
        for name, (rendered, _) in results.items():
            if isinstance(rendered, Exception):
                raise rendered
            pictures.update(rendered)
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
    return row


def shared_scene_key(slug, name, spec):
    """Scenes of the same text that read only the shared folder (such as the
    brute-force reference several cases compare with) render once; None for
    a scene that reads files of its own case or a POV-Ray twin."""
    with open(os.path.join(CASES, slug, name + ".zs"), "rb") as f:
        text = f.read()
    reads = re.findall(rb"'([^']*)'|\"([^\"]*)\"", text)
    if spec["povray"] or any(not (a or b).startswith(b"../../common/") for a, b in reads
                             if (a or b) not in (b"", b"out.png")):
        return None
    return (text, tuple(spec["args"]), name)


def run_cases(bin_dir, slugs, scratch, workers):
    """Renders every scene of every case side by side (the longest cases'
    scenes first), then judges each case; one row per case, in order."""
    prepared, rows = {}, {}
    for slug in slugs:
        try:
            spec, names = prepare_case(slug)
            spec["first"] = names[0]
            prepared[slug] = (spec, names)
        except (CaseError, ValueError, OSError) as e:
            rows[slug] = {"slug": slug, "status": "FAIL", "figures": [], "why": str(e), "pending": None,
                          "seconds": 0.0}
    jobs = [(slug, name) for slug, (_, names) in prepared.items() for name in names]
    # Cases of many scenes start first, so the last to finish is a short one.
    jobs.sort(key=lambda j: -len(prepared[j[0]][1]))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        futures, shared = {}, {}
        for slug, name in jobs:
            key = shared_scene_key(slug, name, prepared[slug][0])
            if key is not None and key in shared:
                futures[(slug, name)] = shared[key]
                continue
            futures[(slug, name)] = pool.submit(render_job, bin_dir, slug, name, prepared[slug][0], scratch)
            if key is not None:
                shared[key] = futures[(slug, name)]
        for slug, (spec, names) in prepared.items():
            rows[slug] = judge_case(slug, spec, {name: futures[(slug, name)].result() for name in names})
    return [rows[slug] for slug in slugs]


# --- What the help lists, and which case covers it -------------------------

# The kinds of option a case names on its "covers:" lines, and the help of
# the command each comes from.
OPTION_KINDS = {"surface": "surface", "materialSet": "materialSet", "lightAdd": "lightAdd",
                "toneMap": "shaderNode", "buffer": "sett", "diffuseModel": "meshesOptions"}
UNCOVERED = os.path.join(HERE, "uncovered.txt")


def help_text(bin_dir, scratch):
    """The launcher's own help of every command OPTION_KINDS reads."""
    folder = os.path.join(scratch, "help")
    os.makedirs(folder, exist_ok=True)
    scene = os.path.join(folder, "help.zs")
    with open(scene, "w") as f:
        for command in sorted(set(OPTION_KINDS.values())):
            f.write("help %s;\n" % command)
    r = subprocess.run([os.path.join(bin_dir, "zorv3l_64"), "-l", bin_dir + "/", "--threads", "1", scene],
                       cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       stdin=subprocess.DEVNULL, timeout=120)
    text = r.stdout.decode("utf-8", "replace")
    if r.returncode != 0:
        raise CaseError("the launcher's help failed (exit %d): %s" % (r.returncode, text[-400:]))
    return text


def help_forms(text, command):
    """The keyword path of every form of the command in its help: the bare
    words among its arguments, a run of dots repeating the word above."""
    forms, previous, inside = [], [], False
    for line in text.splitlines():
        m = re.match(r"^\s*---\s+(\w+)\b\s*(.*)$", line)
        if m:
            inside = m.group(1) == command
            previous = []
            rest = m.group(2)
            if not inside:
                continue
        elif inside:
            m = re.match(r"^\s*\.+\s+(.*)$", line)
            if not m:
                continue
            rest = m.group(1)
        else:
            continue
        tokens = [t.strip() for t in re.split(r",|\[;\]", rest.rstrip(";"))]
        words = []
        for i, t in enumerate(tokens):
            if re.match(r"^\.+$", t):
                t = previous[i] if i < len(previous) else ""
            words.append(t)
        previous = words
        forms.append([w for w in words if re.match(r"^[A-Za-z]\w*$", w)])
    return forms


def listed_options(text):
    """Every option the help lists, as 'KIND NAME' (what a covers: line names)."""
    options = set()
    for words in help_forms(text, "surface"):
        if words:
            options.add("surface " + words[0])
    for words in help_forms(text, "materialSet"):
        if words:
            options.add("materialSet " + " ".join(words[:2] if words[0] == "texture" else words[:1]))
    for words in help_forms(text, "lightAdd"):
        if words:
            options.add("lightAdd " + " ".join(words[:2] if words[0] in ("phySky", "phySun") else words[:1]))
    for words in help_forms(text, "shaderNode"):
        if len(words) >= 2 and words[0] == "toneMap":
            options.add("toneMap " + words[1])
    # the buffers of sett buffersMask: 'NAME | 0xN - meaning'
    for m in re.finditer(r"^\s*([A-Z]{4})\s*\|\s*0x[0-9A-Fa-f]+\s+-", text, re.M):
        options.add("buffer " + m.group(1))
    # diffuse models: each mode, and the mode with each of its flags (a flag
    # nested in another's brackets goes with it)
    block = re.search(r"Modes:(.*?)\n\s*\.{5,}", text, re.S)
    if block:
        mode, stack = None, []
        for token in re.findall(r"^\s*\d+(?=\s+-)|\[\+\d+|\]", block.group(1), re.M):
            token = token.strip()
            if token.isdigit():
                mode, stack = int(token), []
                options.add("diffuseModel %d" % mode)
            elif token.startswith("[+") and mode is not None:
                stack.append(int(token[2:]))
                options.add("diffuseModel %d" % (mode + sum(stack)))
            elif token == "]" and stack:
                stack.pop()
    return options


def coverage_problems(bin_dir, scratch, covered):
    """An option the help lists needs a case that covers it, or a line in
    uncovered.txt; an uncovered.txt line must name a listed option no case covers."""
    listed = listed_options(help_text(bin_dir, scratch))
    kinds = {o.split()[0] for o in listed}
    problems = []
    for kind in OPTION_KINDS:
        if kind not in kinds:
            problems.append("the launcher's help lists no option of kind '%s': the reading of it is out of date" % kind)
    waiting = set()
    if os.path.exists(UNCOVERED):
        with open(UNCOVERED) as f:
            for line in f:
                line = " ".join(line.split("#", 1)[0].split())
                if line:
                    waiting.add(line)
    for o in sorted(listed - set(covered) - waiting):
        problems.append("the help lists '%s', which no case covers (give it a case, or a line in uncovered.txt)" % o)
    for o in sorted(waiting & set(covered)):
        problems.append("uncovered.txt names '%s', which the case %s covers: strike the line" % (o, covered[o]))
    for o in sorted(waiting - listed):
        problems.append("uncovered.txt names '%s', which the help does not list" % o)
    for o in sorted(set(covered) - listed):
        problems.append("the case %s covers '%s', which the help does not list" % (covered[o], o))
    return problems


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
    problems, listed, covered_by = [], None, {}
    if not sys.argv[2:]:
        listed = table_slugs()
        if listed is not None:
            for s in sorted(set(listed) - set(everything)):
                problems.append("docs/features.md lists the case '%s', which has no folder" % s)
            for s in sorted(set(everything) - set(listed)):
                problems.append("the case '%s' is not in the gallery table of docs/features.md" % s)
            covered = {}
            for s in everything:
                for o in parse_check(os.path.join(CASES, s, "check.txt"))["covers"]:
                    covered.setdefault(o, s)
            covered_by = covered
            for s in sorted(set(everything) & set(listed)):
                pending = parse_check(os.path.join(CASES, s, "check.txt"))["pending"] is not None
                if pending != listed[s]:
                    problems.append("docs/features.md calls the case '%s' %s, its check.txt %s" % (
                        s, "pending" if listed[s] else "passing",
                        "has a pending line" if pending else "has none"))
    workers = len(os.sched_getaffinity(0))
    scratch = tempfile.mkdtemp(prefix="zorv-gallery-")
    if not sys.argv[2:]:
        try:
            problems += coverage_problems(bin_dir, scratch, covered_by if listed is not None else {})
        except (CaseError, OSError, subprocess.TimeoutExpired) as e:
            problems.append(str(e))
    started = time.time()
    rows = run_cases(bin_dir, slugs, scratch, workers)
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
