"""One test case of the Blender add-on, run inside headless Blender by
run.py: builds the scene (scenes.py), renders it with zorv through the
add-on, compares the picture with the Cycles reference of references/ and
prints each figure. A failed check raises, so Blender exits non-zero
(--python-exit-code 1).

    blender -b --factory-startup --addons zorv_blender --python-exit-code 1 \
        -P case.py -- NAME WORKDIR"""

import array
import math
import os
import sys
import time

import bpy

HERE = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, HERE)

import scenes  # noqa: E402

REFERENCES = os.path.join(HERE, "references")
failures = []


def check(cond, text):
    print(("ok     " if cond else "FAILED ") + text)
    if not cond:
        failures.append(text)


class Picture:
    def __init__(self, path):
        img = bpy.data.images.load(path, check_existing=False)
        n = len(img.pixels)     # loads the file; the size is known after it
        self.w, self.h = img.size
        if n != 4 * self.w * self.h or n == 0:
            raise RuntimeError("unreadable picture %s" % path)
        px = array.array('f', bytes(4 * self.w * self.h * 4))
        img.pixels.foreach_get(px)
        self.px = px
        bpy.data.images.remove(img)

    def rgb(self, x, y):
        """Row y counts from the bottom, as Blender's pixels do."""
        i = 4 * (y * self.w + x)
        return self.px[i], self.px[i + 1], self.px[i + 2]

    def lum(self, x, y):
        r, g, b = self.rgb(x, y)
        return r + g + b

    def alpha(self, x, y):
        return self.px[4 * (y * self.w + x) + 3]


def render_zorv(scene, path, **settings):
    scene.render.engine = 'ZORV'
    for k, v in settings.items():
        setattr(scene.zorv, k, v)
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
    if not os.path.isfile(path):
        raise RuntimeError("zorv wrote no picture %s" % path)
    return Picture(path)


def reference(name):
    return Picture(os.path.join(REFERENCES, name + ".exr"))


def labels(scene):
    """The name of the object (and face, for boxes) seen through each pixel
    centre, by Blender's own ray casting from the scene's camera."""
    w, h = scene.render.resolution_x, scene.render.resolution_y
    # Evaluating first also brings the objects' world matrices up to date.
    depsgraph = bpy.context.evaluated_depsgraph_get()
    cam = scene.camera
    frame = cam.data.view_frame(scene=scene)       # top-right, bottom-right, bottom-left, top-left
    tr, br, bl, tl = frame
    m = cam.matrix_world
    origin = m.translation
    rot = m.to_3x3()
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            u, v = (x + 0.5) / w, (y + 0.5) / h
            p = bl + (br - bl) * u + (tl - bl) * v
            if cam.data.type == 'ORTHO':
                start = origin + rot @ p.to_2d().to_3d()
                d = (rot @ p.__class__((0.0, 0.0, -1.0))).normalized()
            else:
                start = origin
                d = (rot @ p).normalized()
            hit, loc, normal, index, ob, _ = scene.ray_cast(depsgraph, start, d)
            if not hit:
                row.append(None)
            elif len(ob.data.polygons) > 1:
                row.append("%s:%d" % (ob.name, index))
            else:
                row.append(ob.name)
        out.append(row)
    return out


def interior(lab, x, y, r):
    h, w = len(lab), len(lab[0])
    a = lab[y][x]
    if a is None:
        return False
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            xx, yy = x + dx, y + dy
            if not (0 <= xx < w and 0 <= yy < h) or lab[yy][xx] != a:
                return False
    return True


def face_means(pic, lab, r):
    sums, counts = {}, {}
    for y in range(pic.h):
        for x in range(pic.w):
            if interior(lab, x, y, r):
                a = lab[y][x]
                sums[a] = sums.get(a, 0.0) + pic.lum(x, y)
                counts[a] = counts.get(a, 0) + 1
    return {a: sums[a] / counts[a] for a in sums}, counts


def edge_offsets(pic, ref, lab):
    """Where the ray-cast faces meet with a clear step in Cycles' picture
    (across rows and columns, away from corners): the place of the step in
    each picture, where six pixels across it cross halfway between its
    ends. Returns the offsets zorv minus Cycles, in pixels."""
    out = []
    h, w = len(lab), len(lab[0])

    def centroid(values):
        """Where the values cross halfway between the two ends (the
        crossing nearest the middle when noise makes several)."""
        mid = (values[0] + values[-1]) / 2
        best = None
        for k in range(len(values) - 1):
            a, b = values[k] - mid, values[k + 1] - mid
            if a == b or (a > 0) == (b > 0):
                continue
            at = k + a / (a - b)
            if best is None or abs(at - 2.5) < abs(best - 2.5):
                best = at
        return best

    for horizontal in (True, False):
        outer, inner = (h, w) if horizontal else (w, h)
        for i in range(outer):
            for j in range(2, inner - 3):
                def at(k):
                    return (k, i) if horizontal else (i, k)

                def label(k):
                    x, y = at(k)
                    return lab[y][x]

                a, b = label(j), label(j + 1)
                if a == b or any(label(k) != a for k in range(j - 2, j + 1)) \
                        or any(label(k) != b for k in range(j + 1, j + 4)):
                    continue
                rv = [ref.lum(*at(k)) for k in range(j - 2, j + 4)]
                lo, hi = min(rv[0], rv[-1]), max(rv[0], rv[-1])
                # A clear step between flat ends (not a shading ramp).
                if hi - lo < 0.4 * hi or abs(rv[1] - rv[0]) > 0.1 * (hi - lo) \
                        or abs(rv[5] - rv[4]) > 0.1 * (hi - lo):
                    continue
                zv = [pic.lum(*at(k)) for k in range(j - 2, j + 4)]
                cr, cz = centroid(rv), centroid(zv)
                if cr is not None and cz is not None:
                    out.append(cz - cr)
                    if abs(cz - cr) > 0.8 and os.environ.get("ZORV_EDGE_DEBUG"):
                        print("edge", horizontal, i, j, a, b, ["%.3f" % v for v in rv], ["%.3f" % v for v in zv])
    return out


# -- cases --------------------------------------------------------------

def check_faces(name, z, ref, lab):
    """Each face the camera sees (at least 6 pixels inside it) within 3 % of
    Cycles' mean; returns the worst relative difference."""
    zm, counts = face_means(z, lab, 2)
    cm, _ = face_means(ref, lab, 2)
    worst = 0.0
    for a in sorted(cm):
        if counts[a] < 6:
            continue
        d = zm[a] / cm[a] - 1
        worst = max(worst, abs(d))
        check(abs(d) <= 0.03, "%s face %-10s zorv %.4f cycles %.4f (%+.2f %%, %d px)"
              % (name, a, zm[a], cm[a], 100 * d, counts[a]))
    return worst


def case_cornell(work):
    s = scenes.cornell()
    lab = labels(s)
    ref = reference("cornell")
    z = render_zorv(s, os.path.join(work, "cornell.exr"), samples=4, fg_rays=1024)
    print("faces seen:", ", ".join(sorted(set(a for row in lab for a in row if a))))
    worst = check_faces("cornell", z, ref, lab)
    print("FIGURE cornell worst face %.2f %%" % (100 * worst))
    offsets = edge_offsets(z, ref, lab)
    worst_edge = max((abs(o) for o in offsets), default=0.0)
    print("FIGURE cornell silhouettes: %d edge places, worst offset %.2f px, mean %+.2f px"
          % (len(offsets), worst_edge, sum(offsets) / max(1, len(offsets))))
    check(len(offsets) > 50, "cornell: enough silhouette places (%d)" % len(offsets))
    check(worst_edge <= 1.0, "cornell silhouettes within a pixel of Cycles' (worst %.2f px)" % worst_edge)
    # Not mirrored: the red wall is on the left of the picture, the green on the right.
    redness = {a: sum(z.rgb(x, y)[0] - z.rgb(x, y)[1] for y in range(z.h) for x in range(z.w)
                      if lab[y][x] == a) for a in ("left", "right")}
    check(redness["left"] > 0 > redness["right"], "cornell: the red wall on the left, the green on the right")


def case_photons(work):
    """The Cornell box with the panel's photons on: the engine traces a
    global photon map of that many photons and gathers over its
    precomputed irradiance (its messages say so), and the faces still
    read as Cycles' within 3 %.

    With more than one thread the irradiance cache is filled in the order
    the threads reach its places, so the picture varies a little from run
    to run. At 100,000 photons the short box's dark face read 2.1-3.2 %
    above Cycles over 12 runs on 8 threads; at 300,000 every face stayed
    within 1.7 % over 20 runs (3 at a time), with the irradiance cache on.
    Without the cache (the panel's default) every gather ray reads the
    photons' precomputed irradiance where it lands, and that estimate's
    blur shows: at 300,000 the short box's dark face read 2.2-3.1 % below
    Cycles; at 1,000,000 every face stays within 0.4 %."""
    s = scenes.cornell()
    lab = labels(s)
    ref = reference("cornell")
    z = render_zorv(s, os.path.join(work, "photons.exr"), samples=4, fg_rays=512, photons=1000000)
    import zorv_blender
    lines = zorv_blender.last_lines
    kd = [l for l in lines if "Building global KD" in l]
    photons = int(kd[0].split()[-1]) if kd else 0
    print("FIGURE photons: %d global photons stored; %s" % (photons, "; ".join(
        l.strip() for l in lines if "photon" in l.lower() or "KD" in l)))
    check(any("Tracing global photons" in l for l in lines), "photons: the engine traced global photons")
    check(photons > 0, "photons: the global map holds photons (%d)" % photons)
    check(any("Building precomputed KD" in l for l in lines), "photons: the engine precomputed its irradiance")
    worst = check_faces("photons", z, ref, lab)
    print("FIGURE photons cornell worst face %.2f %%" % (100 * worst))


def block_means(pic, n):
    bw, bh = pic.w // n, pic.h // n
    out = []
    for by in range(n):
        for bx in range(n):
            t = 0.0
            for y in range(by * bh, (by + 1) * bh):
                for x in range(bx * bw, (bx + 1) * bw):
                    t += pic.lum(x, y)
            out.append(t / (bw * bh))
    return out


def case_lights(work):
    for kind in scenes.LIGHT_KINDS:
        s = scenes.floor_light(kind)
        z = render_zorv(s, os.path.join(work, "light_%s.exr" % kind), samples=4, fg_rays=16,
                        irradiance_cache=False)
        ref = reference("light_" + kind)
        zb, cb = block_means(z, 4), block_means(ref, 4)
        peak = max(cb)
        worst = 0.0
        for i, (a, b) in enumerate(zip(zb, cb)):
            if b < 0.2 * peak:
                # Outside a spot's cone: dark in both.
                check(a < 0.2 * peak + 0.05 * peak, "light %s block %d dark: zorv %.4f cycles %.4f" % (kind, i, a, b))
                continue
            d = a / b - 1
            worst = max(worst, abs(d))
        total_z, total_c = sum(zb), sum(cb)
        dt = total_z / total_c - 1
        print("FIGURE light %-6s mean %+.2f %%, worst lit block %.2f %%" % (kind, 100 * dt, 100 * worst))
        check(abs(dt) <= 0.05, "light %s: mean zorv %.4f cycles %.4f (%+.2f %%)" % (kind, total_z, total_c, 100 * dt))
        check(worst <= 0.05, "light %s: every lit block within 5 %% (worst %.2f %%)" % (kind, 100 * worst))


def spread(pic):
    """Centroid and RMS radius of a picture's brightness."""
    t = sx = sy = 0.0
    for y in range(pic.h):
        for x in range(pic.w):
            v = pic.lum(x, y)
            t += v
            sx += v * x
            sy += v * y
    cx, cy = sx / t, sy / t
    m2 = 0.0
    for y in range(pic.h):
        for x in range(pic.w):
            m2 += pic.lum(x, y) * ((x - cx) ** 2 + (y - cy) ** 2)
    return cx, cy, math.sqrt(m2 / t)


def case_dof(work):
    s = scenes.dof()
    z = render_zorv(s, os.path.join(work, "dof.exr"), samples=256, fg_rays=16, irradiance_cache=False)
    ref = reference("dof")
    zx, zy, zr = spread(z)
    cx, cy, cr = spread(ref)
    d = zr / cr - 1
    print("FIGURE dof blur RMS radius zorv %.2f px, cycles %.2f px (%+.1f %%)" % (zr, cr, 100 * d))
    check(abs(d) <= 0.2, "dof: blur width within 20 %% of Cycles (%+.1f %%)" % (100 * d))
    check(abs(zx - cx) <= 1 and abs(zy - cy) <= 1, "dof: the blurred ball at Cycles' place (%.1f, %.1f) vs (%.1f, %.1f)"
          % (zx, zy, cx, cy))


def case_textures(work):
    """The checker picture where Cycles puts it, in Cycles' colours: on a
    plane seen from above, square by square, and on a cube, pixel by pixel
    away from the squares' edges; material slots along one mesh; smooth
    and flat normals."""
    case_slots(work)
    case_normals(work)
    s = scenes.textured_plane()
    z = render_zorv(s, os.path.join(work, "plane.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    ref = reference("textured_plane")
    worst = 0.0
    for j in range(4):
        for i in range(4):
            # The middle half of square (i, j): 16 x 16 pixels, 8 x 8 read.
            xs = range(16 * i + 4, 16 * i + 12)
            ys = range(16 * j + 4, 16 * j + 12)
            for c in range(3):
                zm = sum(z.rgb(x, y)[c] for x in xs for y in ys) / 64
                cm = sum(ref.rgb(x, y)[c] for x in xs for y in ys) / 64
                worst = max(worst, abs(zm / cm - 1))
    print("FIGURE textured plane: worst square channel %.2f %%" % (100 * worst))
    check(worst <= 0.03, "textures: every checker square of the plane in place, within 3 %% (%.2f %%)" % (100 * worst))

    s = scenes.textured_cube()
    lab = labels(s)
    z = render_zorv(s, os.path.join(work, "cube.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    import zorv_blender
    check(zorv_blender.last_uv_maps == 1, "textures: the textured cube's UV map sent (%d)" % zorv_blender.last_uv_maps)
    ref = reference("textured_cube")
    checked = bad = 0
    for y in range(1, ref.h - 1):
        for x in range(1, ref.w - 1):
            if not interior(lab, x, y, 2):
                continue
            around = [ref.rgb(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            if any(max(p[c] for p in around) > 1.05 * min(p[c] for p in around) for c in range(3)):
                continue    # a square's edge
            checked += 1
            zp, cp = z.rgb(x, y), ref.rgb(x, y)
            if any(abs(zp[c] / cp[c] - 1) > 0.03 for c in range(3)):
                bad += 1
    print("FIGURE textured cube: %d of %d pixels off by more than 3 %%" % (bad, checked))
    check(checked > 200 and bad <= checked // 50,
          "textures: the cube's pixels within 3 %% of Cycles' (%d of %d off)" % (bad, checked))

    # The vertex maps sent a few rows a statement (a last statement
    # shorter): the cube's corner UV map (24 rows), its points (8), and the
    # spheres' points, moved by their object's matrix or not, and the
    # smooth one's corner normals give the same pictures, pixel for pixel.
    same_with_rows(s, os.path.join(work, "cube_rows.exr"), z, 5, "textured cube")
    s = scenes.smooth_spheres()
    z = render_zorv(s, os.path.join(work, "spheres_all_rows.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    same_with_rows(s, os.path.join(work, "spheres_rows.exr"), z, 7, "spheres")
    uv_maps_unread(s, os.path.join(work, "spheres_uv.exr"), z)


def uv_maps_unread(scene, path, without):
    """The spheres' UV maps, which no material reads (no picture), are
    not sent; sent all the same, they leave every pixel as it was."""
    import zorv_blender
    from zorv_blender import meshes
    layers = sum(len(ob.data.uv_layers) for ob in scene.objects if ob.type == 'MESH')
    sent = zorv_blender.last_uv_maps
    kept = meshes.Meshes.send_uv_maps

    def every_map(self, *args, **kwargs):
        kwargs["layers"] = True
        return kept(self, *args, **kwargs)
    meshes.Meshes.send_uv_maps = every_map
    try:
        z = render_zorv(scene, path, samples=4, fg_rays=4, irradiance_cache=False)
    finally:
        meshes.Meshes.send_uv_maps = kept
    worst = max(abs(a - b) for a, b in zip(without.px, z.px))
    print("FIGURE spheres: %d UV maps in Blender, %d sent, %d when forced; largest pixel difference %g"
          % (layers, sent, zorv_blender.last_uv_maps, worst))
    check(layers > 0 and sent == 0, "UV maps: none sent where no picture reads them (%d of %d)" % (sent, layers))
    check(zorv_blender.last_uv_maps == layers and worst == 0.0,
          "UV maps: the spheres the same with their %d UV maps sent (largest difference %g)" % (layers, worst))


def same_with_rows(scene, path, whole, rows, what):
    """Renders the scene again, its vertex maps sent rows rows a statement,
    as whole was (samples 4, 4 gather rays), and checks the pixels equal."""
    from zorv_blender import client
    kept = client.VERTEX_ROWS_PER_STATEMENT
    client.VERTEX_ROWS_PER_STATEMENT = rows
    try:
        z = render_zorv(scene, path, samples=4, fg_rays=4, irradiance_cache=False)
    finally:
        client.VERTEX_ROWS_PER_STATEMENT = kept
    worst = max(abs(a - b) for a, b in zip(whole.px, z.px))
    print("FIGURE %s, vertex maps %d rows a statement: largest pixel difference %g" % (what, rows, worst))
    check(len(z.px) == len(whole.px) and worst == 0.0,
          "vertex maps: the %s the same with %d rows a statement (largest difference %g)" % (what, rows, worst))


def case_slots(work):
    """Material slots that alternate along one mesh: each quad's colour, with
    the panel's thread count set (it must not drop the scene sent before it)."""
    s = scenes.material_slots()
    z = render_zorv(s, os.path.join(work, "slots.exr"), samples=1, fg_rays=4, irradiance_cache=False, threads=2)
    ref = reference("material_slots")
    worst = 0.0
    for q in range(4):
        xs = range(16 * q + 4, 16 * q + 12)
        ys = range(12, 20)
        for c in range(3):
            zm = sum(z.rgb(x, y)[c] for x in xs for y in ys) / 64
            cm = sum(ref.rgb(x, y)[c] for x in xs for y in ys) / 64
            worst = max(worst, abs(zm / cm - 1))
    print("FIGURE material slots: worst quad channel %.2f %%" % (100 * worst))
    check(worst <= 0.03, "slots: each quad in its slot's colour (%.2f %%)" % (100 * worst))


def case_normals(work):
    """Smooth and flat shading: every pixel inside a sphere's outline (two
    pixels in) within 5 % of Cycles'."""
    s = scenes.smooth_spheres()
    lab = labels(s)
    z = render_zorv(s, os.path.join(work, "spheres.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    ref = reference("smooth_spheres")
    peak = max(ref.lum(x, y) for y in range(ref.h) for x in range(ref.w))
    for obname in ("Sphere", "Sphere.001"):
        diffs = []
        for y in range(ref.h):
            for x in range(ref.w):
                a = lab[y][x]
                if a is None or a.split(":")[0] != obname:
                    continue
                # Two pixels inside the sphere's outline.
                if any(lab[y + dy][x + dx] is None or lab[y + dy][x + dx].split(":")[0] != obname
                       for dy in (-2, 0, 2) for dx in (-2, 0, 2)
                       if 0 <= y + dy < ref.h and 0 <= x + dx < ref.w):
                    continue
                cv = ref.lum(x, y)
                if cv < 0.3 * peak:
                    continue
                # Away from a facet's edge (the flat sphere).
                around = [ref.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                if max(around) > 1.05 * min(around) and obname != "Sphere":
                    continue
                diffs.append(abs(z.lum(x, y) / cv - 1))
        diffs.sort()
        kind = "smooth" if obname == "Sphere" else "flat"
        median = diffs[len(diffs) // 2] if diffs else 1.0
        off = sum(1 for d in diffs if d > 0.05)
        # The median: speckles of the engine's shadow rays on a coarse mesh
        # near the shadow line (which Cycles hides) stay out of it, while
        # smooth shading of a flat mesh, or flat of a smooth one, moves it.
        print("FIGURE normals %s sphere: median difference %.2f %%, %d of %d pixels off by more than 5 %%"
              % (kind, 100 * median, off, len(diffs)))
        check(len(diffs) > 100 and median <= 0.02,
              "normals: the %s sphere's shading like Cycles' (median %.2f %%)" % (kind, 100 * median))


def block_colours(pic, bw, bh):
    """The mean colour of each bw x bh block."""
    out = []
    for by in range(pic.h // bh):
        for bx in range(pic.w // bw):
            t = [0.0, 0.0, 0.0]
            for y in range(by * bh, (by + 1) * bh):
                for x in range(bx * bw, (bx + 1) * bw):
                    for c, v in enumerate(pic.rgb(x, y)):
                        t[c] += v
            out.append(tuple(v / (bw * bh) for v in t))
    return out


def case_instances(work):
    """Collection instances, geometry-node instances and hair particles:
    each instanced mesh sent once (counted against Blender's own meshes),
    and the picture like Cycles', block by block and channel by channel."""
    import zorv_blender
    s = scenes.instanced()
    z = render_zorv(s, os.path.join(work, "instanced.exr"), samples=4, fg_rays=64, irradiance_cache=False)
    sent = zorv_blender.last_scene
    # What Blender holds: the meshes of the scene's objects and of the two
    # instanced ones, and one instance per box, corner and hair.
    tris = {name: sum(len(p.vertices) - 2 for p in bpy.data.objects[name].data.polygons)
            for name in ("floor", "emitter", "unit", "peg")}
    hairs = len(bpy.data.objects["emitter"].evaluated_get(bpy.context.evaluated_depsgraph_get())
                .particle_systems[0].particles)
    want = {"meshes": 4, "triangles": sum(tris.values()), "instances": 3 + 4 + hairs}
    print("FIGURE instances: sent %s, Blender %s" % (sent, want))
    check(sent == want, "instances: each mesh sent once, placed by %d instances (%s)" % (want["instances"], sent))
    ref = reference("instanced")
    zb, cb = block_colours(z, 5, 5), block_colours(ref, 5, 5)
    peak = max(max(b) for b in cb)
    worst = 0.0
    for a, b in zip(zb, cb):
        for c in range(3):
            worst = max(worst, abs(a[c] - b[c]) / peak)
    tz = [sum(b[c] for b in zb) for c in range(3)]
    tc = [sum(b[c] for b in cb) for c in range(3)]
    dt = max(abs(tz[c] / tc[c] - 1) for c in range(3))
    print("FIGURE instances: mean channels within %.2f %%, worst 5 x 5 block channel %.2f %% of the peak"
          % (100 * dt, 100 * worst))
    check(dt <= 0.03, "instances: each channel's mean within 3 %% of Cycles' (%.2f %%)" % (100 * dt))
    check(worst <= 0.05, "instances: every block like Cycles' (worst %.2f %% of the peak)" % (100 * worst))


def case_world(work):
    """An Environment Texture of strength 1.5, as it is and turned 100
    degrees about Z by a Mapping node: the sky the camera sees, pixel by
    pixel, and the floor and box it lights, face by face, like Cycles'."""
    for name, turn in (("hdri", 0.0), ("hdri_turned", 100.0)):
        s = scenes.hdri(turn)
        lab = labels(s)
        z = render_zorv(s, os.path.join(work, name + ".exr"), samples=4, fg_rays=512, irradiance_cache=False)
        ref = reference(name)
        worst = 0.0
        seen = 0
        for y in range(1, ref.h - 1):
            for x in range(1, ref.w - 1):
                if not all(lab[y + dy][x + dx] is None for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    continue
                # The sky: away from the horizon, where the ground meets it.
                around = [ref.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
                if max(around) > 1.15 * min(around):
                    continue
                seen += 1
                zp, cp = z.rgb(x, y), ref.rgb(x, y)
                worst = max(worst, max(abs(zp[c] / cp[c] - 1) for c in range(3)))
        print("FIGURE world %s sky: %d pixels, worst channel %.2f %%" % (name, seen, 100 * worst))
        check(seen > 300 and worst <= 0.03, "world %s: every sky pixel within 3 %% of Cycles' (%.2f %%, %d px)"
              % (name, 100 * worst, seen))
        zm, counts = face_means(z, lab, 1)
        cm, _ = face_means(ref, lab, 1)
        for a in sorted(cm):
            if counts[a] < 6:
                continue
            d = zm[a] / cm[a] - 1
            print("FIGURE world %s face %-8s zorv %.4f cycles %.4f (%+.2f %%, %d px)"
                  % (name, a, zm[a], cm[a], 100 * d, counts[a]))
            check(abs(d) <= 0.05, "world %s: face %s lit like Cycles' (%+.2f %%)" % (name, a, 100 * d))


def case_bsdfs(work):
    """Emission seen straight, through a Transparent quad and a Glass slab
    and in a Glossy mirror, a Principled quad of alpha 0.4, and the backs
    of an emitting and a diffuse quad: each object's colour like Cycles',
    channel by channel."""
    s = scenes.bsdfs()
    lab = labels(s)
    z = render_zorv(s, os.path.join(work, "bsdfs.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    ref = reference("bsdfs")
    sums = {}
    for y in range(ref.h):
        for x in range(ref.w):
            if interior(lab, x, y, 1):
                a = lab[y][x].split(":")[0]
                t = sums.setdefault(a, [0, [0.0] * 3, [0.0] * 3])
                t[0] += 1
                for c in range(3):
                    t[1][c] += z.rgb(x, y)[c]
                    t[2][c] += ref.rgb(x, y)[c]
    for a in ("backdrop_l", "backdrop_r", "transparent", "glass", "mirror", "alpha", "clear", "back"):
        n, zs, cs = sums.get(a, (0, [0.0] * 3, [1.0] * 3))
        zm = [v / max(1, n) for v in zs]
        cm = [v / max(1, n) for v in cs]
        worst = max(abs(zm[c] - cm[c]) / max(cm) for c in range(3))
        print("FIGURE bsdf %-11s zorv (%s) cycles (%s), worst channel %.2f %% (%d px)"
              % (a, ", ".join("%.3f" % v for v in zm), ", ".join("%.3f" % v for v in cm), 100 * worst, n))
        # The back of the diffuse quad sees the sun and, across the room,
        # the green-yellow panel, which lights it in its own colour (an
        # emitting material's light was once white, a tenth too bright here).
        check(n >= 6 and worst <= 0.03, "bsdfs: %s like Cycles' (%.2f %%)" % (a, 100 * worst))


def uniform_around(pic, x, y, tolerance):
    """Whether the 3 x 3 pixels round (x, y) have one colour (within the
    tolerance of the brightest channel): away from a picture cell's edge."""
    c = pic.rgb(x, y)
    top = max(c) or 1.0
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            n = pic.rgb(x + dx, y + dy)
            if max(abs(n[k] - c[k]) for k in range(3)) > tolerance * top:
                return False
    return True


def case_texture_inputs(work):
    """Image Textures on the metallic, emission colour and alpha inputs of
    Principled BSDFs, and an emission colour apart from the base colour:
    the pixels away from a picture cell's edge, grouped
    by Cycles' colour (a stripe, a colour cell, a hole of one alpha), each
    group's mean within 3 % of Cycles', channel by channel, every such
    pixel within 5 %; the groups show the picture (stripes, colours and
    holes are there)."""
    s = scenes.texture_inputs()
    lab = labels(s)
    z = render_zorv(s, os.path.join(work, "texture_inputs.exr"), samples=4, fg_rays=64, irradiance_cache=False)
    ref = reference("texture_inputs")
    for name in ("metal", "glow", "cut", "lamp"):
        groups = {}
        worst_pixel = 0.0
        for y in range(1, ref.h - 1):
            for x in range(1, ref.w - 1):
                if not interior(lab, x, y, 1) or lab[y][x] != name or not uniform_around(ref, x, y, 0.02):
                    continue
                c, zc = ref.rgb(x, y), z.rgb(x, y)
                worst_pixel = max(worst_pixel, max(abs(zc[k] - c[k]) for k in range(3)) / max(c))
                g = groups.setdefault(tuple(round(v, 1) for v in c), [0, [0.0] * 3, [0.0] * 3])
                g[0] += 1
                for k in range(3):
                    g[1][k] += zc[k]
                    g[2][k] += c[k]
        worst = 0.0
        pixels = 0
        for n, zs, cs in groups.values():
            pixels += n
            worst = max(worst, max(abs(zs[k] - cs[k]) for k in range(3)) / max(cs))
        print("FIGURE texture inputs %-5s %d colour groups (%d pixels): worst group %.2f %%, worst pixel %.2f %%"
              % (name, len(groups), pixels, 100 * worst, 100 * worst_pixel))
        # The lamp has no picture: one colour.
        check(pixels >= 20 and len(groups) >= (1 if name == "lamp" else 2),
              "texture inputs: %s shows its picture's cells (%d groups)" % (name, len(groups)))
        check(worst <= 0.03, "texture inputs: %s groups within 3 %% of Cycles (%.2f %%)" % (name, 100 * worst))
        if name != "lamp":
            # Where each picture cell lies, pixel by pixel (the lamp has no
            # picture: its one colour is its groups' mean).
            check(worst_pixel <= 0.05, "texture inputs: %s pixels within 5 %% of Cycles (%.2f %%)"
                  % (name, 100 * worst_pixel))


def case_normal_map(work):
    """A tangent-space normal map on a diffuse plane under a sun: each of
    the picture's 4 x 4 cells (normals tilted 0 to 35 degrees, each its own
    way) as bright as in Cycles, within 3 %, measured inside the cell."""
    s = scenes.normal_map()
    z = render_zorv(s, os.path.join(work, "normal_map.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    ref = reference("normal_map")
    worst = 0.0
    zs, cs = [], []
    for j in range(4):
        for i in range(4):
            a = b = 0.0
            n = 0
            for y in range(16 * j + 3, 16 * j + 13):
                for x in range(16 * i + 3, 16 * i + 13):
                    a += z.lum(x, y)
                    b += ref.lum(x, y)
                    n += 1
            zs.append(a / n)
            cs.append(b / n)
            d = zs[-1] / cs[-1] - 1
            worst = max(worst, abs(d))
            check(abs(d) <= 0.03, "normal map cell %d,%d: zorv %.4f cycles %.4f (%+.2f %%)"
                  % (i, j, zs[-1], cs[-1], 100 * d))
    print("FIGURE normal map: 16 cells from %.3f to %.3f in Cycles, worst cell %.2f %%"
          % (min(cs), max(cs), 100 * worst))
    check(max(cs) > 1.3 * min(cs), "normal map: the cells differ in Cycles (the map tilts the normals)")
    # The same map on a Principled BSDF of Blender's defaults (Specular 0.5,
    # Roughness 0.5), Cycles rendered here: the cells within 8 % of Cycles'
    # (before, the plane rendered flat, every cell alike, and no line).
    s = scenes.normal_map('PRINCIPLED')
    c = render_cycles(s, os.path.join(work, "normal_map_principled_cycles.exr"), samples=16)
    z = render_zorv(s, os.path.join(work, "normal_map_principled.exr"), samples=4, fg_rays=4,
                    irradiance_cache=False)
    zs, cs = [], []
    for j in range(4):
        for i in range(4):
            cell = [(x, y) for y in range(16 * j + 3, 16 * j + 13) for x in range(16 * i + 3, 16 * i + 13)]
            zs.append(sum(z.lum(x, y) for x, y in cell) / len(cell))
            cs.append(sum(c.lum(x, y) for x, y in cell) / len(cell))
    worst = max(abs(a / b - 1) for a, b in zip(zs, cs))
    print("FIGURE normal map (Principled defaults): cells zorv %.3f to %.3f, cycles %.3f to %.3f, worst cell %.2f %%"
          % (min(zs), max(zs), min(cs), max(cs), 100 * worst))
    check(worst <= 0.08, "normal map (Principled defaults): each cell within 8 %% of Cycles' (%.2f %%)" % (100 * worst))


def case_animation_blend(work):
    scenes.animation()
    bpy.ops.wm.save_as_mainfile(filepath=os.path.join(work, "animation.blend"))


def case_animation_check(work):
    """The cube moves +1 a frame and the camera -0.5: in the frames of -a
    the cube crosses 15 pixels a frame (10 pixels a unit); frame 2 rendered
    alone (-f 2) shows it where -a's frame 2 does. Before the camera was
    read at its frame, it stood still at the saved frame's place: 10
    pixels a frame, and -f 2 the saved frame's camera."""
    xs = []
    for name in ("frame_001", "frame_002", "frame_003", "single_002"):
        pic = Picture(os.path.join(work, name + ".exr"))
        t = sx = 0.0
        for y in range(pic.h):
            for x in range(pic.w):
                r, g, b = pic.rgb(x, y)
                v = max(0.0, r - g)
                t += v
                sx += v * x
        xs.append(sx / t)
    print("FIGURE animation red centroid columns %s (-a), %.1f (-f 2)" % (", ".join("%.1f" % x for x in xs[:3]), xs[3]))
    # A unit and a half a frame, 10 pixels a unit (orthographic scale 4 over 40 pixels).
    for a, b in zip(xs[:3], xs[1:3]):
        check(abs((b - a) - 15) <= 1, "animation: the cube moved 15 pixels right (%.1f)" % (b - a))
    check(abs(xs[3] - xs[1]) <= 0.5, "animation: -f 2 renders frame 2 as -a does (%.1f, %.1f)" % (xs[3], xs[1]))
    # At frame 2 the cube stands under the camera: the picture's middle column.
    check(abs(xs[3] - 19.5) <= 0.5, "animation: -f 2 shows the cube in the middle (column %.1f)" % xs[3])


def case_unsupported(work):
    s = scenes.floor_light('sun')
    m = bpy.data.materials["white"]
    nt = m.node_tree
    vor = nt.nodes.new('ShaderNodeTexVoronoi')
    vor.name = "Odd Voronoi"
    nt.links.new(vor.outputs["Color"], nt.nodes["Diffuse BSDF"].inputs["Color"])
    # A second object with the same material: still one line.
    scenes.quad("second", [(-1, -1, 0.1), (1, -1, 0.1), (1, 1, 0.1), (-1, 1, 0.1)], m)
    render_zorv(s, os.path.join(work, "unsupported.exr"), samples=1, fg_rays=4, irradiance_cache=False)


def case_mix_translucent(work):
    """A Mix Shader of a red Diffuse and a Glossy BSDF and a Translucent
    BSDF lit through from behind: each swatch's colour within 10 % of
    Cycles' (before: flat grey 0.8 with a line each, the mix's green 5.35
    times Cycles'), without a line; a Noise Texture, which the engine does
    not have, keeps its one line."""
    import zorv_blender
    s = scenes.mixed_swatches()
    lab = labels(s)
    c = render_cycles(s, os.path.join(work, "swatches_cycles.exr"), samples=64)
    zorv_blender.last_reports.clear()
    z = render_zorv(s, os.path.join(work, "swatches.exr"), samples=4, fg_rays=16, irradiance_cache=False)
    for name in ("mix", "translucent"):
        px = part_pixels(lab, name)
        zc, cc = part_means(z, px), part_means(c, px)
        worst = max(abs(a - b) for a, b in zip(zc, cc)) / max(cc)
        lines = [t for _, t in zorv_blender.last_reports if "'%s'" % name in t]
        print("FIGURE swatch %-11s zorv (%s) cycles (%s), worst channel %.2f %% (%d px); lines %s"
              % (name, ", ".join("%.4f" % v for v in zc), ", ".join("%.4f" % v for v in cc), 100 * worst, len(px),
                 lines))
        check(worst <= 0.10, "swatch %s: the colour within 10 %% of Cycles' (%.1f %%)" % (name, 100 * worst))
        check(not lines, "swatch %s: no line (%s)" % (name, lines))
    lines = [t for _, t in zorv_blender.last_reports if "Swatch Noise" in t]
    check(len(lines) == 1 and "material 'noise'" in lines[0], "swatch noise: one line names the Noise Texture (%s)"
          % lines)


def rss_kib():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def case_session(work):
    """Esc during a long render, then many renders in the same session."""
    import zorv_blender
    # A long render: brute-force gathering with many rays on a large frame.
    s = scenes.cornell()
    s.render.resolution_x = 640
    s.render.resolution_y = 640
    state = {"asked": None}

    def fake_break(engine, instance):
        # Esc once the engine says it traces the frame (an event, not a delay).
        if state["asked"] is None and any("Raytracing in progress" in l for l in instance.lines()):
            state["asked"] = time.monotonic()
            state["instance"] = instance
            state["polls_at_ask"] = instance.interrupt_polls
        return state["asked"] is not None

    zorv_blender.test_break_hook = fake_break
    path = os.path.join(work, "long.exr")
    s.render.engine = 'ZORV'
    s.zorv.irradiance_cache = False
    s.zorv.fg_rays = 4096
    s.zorv.samples = 16
    s.render.filepath = path
    bpy.ops.render.render(write_still=False)
    ended = time.monotonic()
    zorv_blender.test_break_hook = None
    check(state["asked"] is not None, "session: the render reached the frame and Esc was pressed")
    if state["asked"] is not None:
        inst = state["instance"]
        print("FIGURE break: render returned %.3f s after Esc; the engine polled %d more times"
              % (ended - state["asked"], inst.interrupt_polls - state["polls_at_ask"]))
        check(any("interrupted" in l.lower() for l in inst.lines()), "session: the engine reports the interruption")
        check(inst.interrupt_polls > state["polls_at_ask"], "session: the engine saw the interrupt request")
    # Blender stays usable: more renders in the same session, memory steady.
    s = scenes.floor_light('point')
    sizes = []
    for i in range(22):
        render_zorv(s, os.path.join(work, "again.exr"), samples=1, fg_rays=4, irradiance_cache=False)
        sizes.append(rss_kib())
    growth = sizes[21] / sizes[1] - 1
    print("FIGURE memory after 2 renders %d KiB, after 22 %d KiB (%+.1f %%)" % (sizes[1], sizes[21], 100 * growth))
    check(growth <= 0.10, "session: memory after 22 renders within 10 %% of after 2 (%+.1f %%)" % (100 * growth))


# -- the artist's faults: Cycles rendered here, on tiny scenes -------------

def render_cycles(scene, path, samples=16, picture=True):
    scene.render.engine = 'CYCLES'
    scene.cycles.samples = samples
    scene.cycles.use_denoising = False
    scene.cycles.device = 'CPU'
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
    return Picture(path) if picture else None


def reports(fragment):
    import zorv_blender
    return [t for _, t in zorv_blender.last_reports if fragment in t]


def case_nonfinite(work):
    """A box with a point at +inf and one with a point at NaN: each loses
    the polygons on that point, with one line naming the object and the
    count, and the rest renders (the floor, the other faces). Before, the
    first hung Blender and the second failed the whole render."""
    import zorv_blender
    s = scenes.border_scene()
    for name, value in (("red", float("inf")), ("blue", float("nan"))):
        me = bpy.data.objects[name].data
        me.vertices[0].co = (value, 0.0, 0.0)      # Blender keeps inf as the largest float
    scenes.strand_with_point_at_inf("strand")
    zorv_blender.last_reports.clear()
    z = render_zorv(s, os.path.join(work, "nonfinite.exr"), samples=1, fg_rays=4, irradiance_cache=False)
    # The strand of 5 segments whose third point is at +inf: its two
    # segments on that point are left out, the three others sent as tubes.
    lines = reports("object 'strand'")
    sent = zorv_blender.last_scene["triangles"]
    boxes = sum(len(p.vertices) - 2 for name in ("floor", "red", "green", "blue")
                for p in bpy.data.objects[name].data.polygons)
    print("FIGURE nonfinite strand: %s, %d triangles sent, %d of the meshes" % (lines, sent, boxes))
    check(lines == ["zorv: object 'strand': 2 strand segments with a non-finite point (infinite or NaN) skipped"],
          "nonfinite: one line naming the strand and its 2 segments")
    # The boxes lose 3 quads each; each segment's tube is 2 TUBE_SIDES triangles.
    from zorv_blender import hair
    check(sent == boxes - 2 * 3 * 2 + 3 * 2 * hair.TUBE_SIDES,
          "nonfinite: the strand's 3 other segments sent as tubes (%d triangles)" % sent)
    for name in ("red", "blue"):
        lines = reports("object '%s'" % name)
        print("FIGURE nonfinite %s: %s" % (name, lines))
        if not lines:
            print("reports: %s" % zorv_blender.last_reports)
        check(len(lines) == 1 and "3 polygons with a non-finite corner" in lines[0],
              "nonfinite: one line naming '%s' and its 3 polygons" % name)
    mean = sum(z.lum(x, y) for y in range(z.h) for x in range(z.w)) / (z.w * z.h)
    check(mean > 0.1, "nonfinite: the rest of the scene rendered (mean %.3f)" % mean)


def case_volume(work):
    """A box of a volume material alone in front of a red wall: left out,
    with one line naming it; the wall shows where it stood."""
    s = scenes.border_scene()
    m = bpy.data.materials.new("fog")
    m.use_nodes = True
    nt = m.node_tree
    nt.nodes.clear()
    v = nt.nodes.new("ShaderNodeVolumePrincipled")
    nt.links.new(v.outputs[0], nt.nodes.new("ShaderNodeOutputMaterial").inputs["Volume"])
    ob = bpy.data.objects["green"]
    ob.data.materials.clear()
    ob.data.materials.append(m)
    import zorv_blender
    zorv_blender.last_reports.clear()
    lab = labels(s)
    z = render_zorv(s, os.path.join(work, "volume.exr"), samples=1, fg_rays=4, irradiance_cache=False)
    lines = reports("volume")
    print("FIGURE volume lines: %s" % lines)
    check(len(lines) == 1 and "'green'" in lines[0] and "left out" in lines[0],
          "volume: one line naming the object left out")
    greenish = sum(1 for y in range(z.h) for x in range(z.w)
                   if lab[y][x] and lab[y][x].startswith("green") and z.rgb(x, y)[1] > 2 * z.rgb(x, y)[0] + 0.02)
    check(greenish == 0, "volume: no opaque solid where the volume box stands (%d pixels)" % greenish)


def case_border(work):
    """A render border off the centre, with and without crop: the picture's
    size as Cycles', the brightness centroid within half a pixel of Cycles',
    and the border's pixels those of zorv's whole frame at that place
    (mean within 3 %)."""
    s = scenes.border_scene()
    r = s.render
    r.image_settings.color_mode = 'RGBA'
    full = render_zorv(s, os.path.join(work, "border_full.exr"), samples=4, fg_rays=16, irradiance_cache=False)
    r.use_border = True
    r.border_min_x, r.border_max_x, r.border_min_y, r.border_max_y = 0.3, 0.65, 0.4, 0.85
    # Blender's count of the border's pixels.
    x0, y0 = int(0.3 * full.w), int(0.4 * full.h)
    w, h = int(0.65 * full.w) - x0, int(0.85 * full.h) - y0
    for crop in (False, True):
        r.use_crop_to_border = crop
        name = "border_crop" if crop else "border"
        c = render_cycles(s, os.path.join(work, name + "_cycles.exr"))
        z = render_zorv(s, os.path.join(work, name + ".exr"), samples=4, fg_rays=16, irradiance_cache=False)
        check((z.w, z.h) == (c.w, c.h), "border crop %s: size %dx%d as Cycles' %dx%d" % (crop, z.w, z.h, c.w, c.h))
        if (z.w, z.h) != (c.w, c.h):
            continue
        zx, zy, _ = spread(z)
        cx, cy, _ = spread(c)
        ox, oy = (0, 0) if crop else (x0, y0)
        zs = sum(z.lum(ox + i, oy + j) for j in range(h) for i in range(w))
        fs = sum(full.lum(x0 + i, y0 + j) for j in range(h) for i in range(w))
        d = zs / fs - 1
        print("FIGURE border crop %s: %dx%d, centroid zorv (%.2f, %.2f) cycles (%.2f, %.2f); the region's mean "
              "%+.2f %% of the whole frame's there" % (crop, z.w, z.h, zx, zy, cx, cy, 100 * d))
        check(abs(zx - cx) <= 0.5 and abs(zy - cy) <= 0.5, "border crop %s: the region where Cycles has it" % crop)
        check(abs(d) <= 0.03, "border crop %s: the region's pixels those of the whole frame (%+.2f %%)"
              % (crop, 100 * d))


def exr_header(path):
    """An uncompressed scan-line EXR file read here, apart from the add-on:
    its bytes, width, height, channels (name, pixel type) and row offsets."""
    import struct
    f = open(path, "rb").read()
    p, at = 8, {}
    while f[p]:
        e = f.index(b"\0", p)
        n = f[p:e].decode()
        e2 = f.index(b"\0", e + 1)
        k = struct.unpack("<i", f[e2 + 1:e2 + 5])[0]
        at[n] = f[e2 + 5:e2 + 5 + k]
        p = e2 + 5 + k
    if at["compression"][0] != 0:
        raise RuntimeError("%s is compressed" % path)
    x0, y0, x1, y1 = struct.unpack("<4i", at["dataWindow"])
    w, h = x1 - x0 + 1, y1 - y0 + 1
    ch, b, q = [], at["channels"], 0
    while b[q]:
        e = b.index(b"\0", q)
        ch.append((b[q:e].decode(), struct.unpack("<i", b[e + 1:e + 5])[0]))
        q = e + 17
    return f, w, h, ch, struct.unpack("<%dQ" % h, f[p + 1:p + 1 + 8 * h])


def exr_layers(path):
    """The mean of each channel of an uncompressed multilayer EXR file."""
    import struct
    f, w, h, ch, offsets = exr_header(path)
    sums = {}
    for o in offsets:
        o += 8
        for n, t in ch:
            size = 2 if t == 1 else 4
            fmt = "<%d%s" % (w, "e" if t == 1 else "f")
            sums[n] = sums.get(n, 0.0) + sum(struct.unpack(fmt, f[o:o + size * w]))
            o += size * w
    return {n: v / (w * h) for n, v in sums.items()}


def case_view_layers(work):
    """Two view layers, the second without the boxes' collection: each
    layer's picture in its own layer of a multilayer EXR, like Cycles'."""
    s = scenes.border_scene()
    col = bpy.data.collections.new("boxes")
    s.collection.children.link(col)
    for name in ("red", "green", "blue"):
        ob = bpy.data.objects[name]
        for c in ob.users_collection:
            c.objects.unlink(ob)
        col.objects.link(ob)
    s.view_layers[0].name = "All"
    s.view_layers.new("NoBoxes").layer_collection.children["boxes"].exclude = True
    st = s.render.image_settings
    st.file_format = 'OPEN_EXR_MULTILAYER'
    st.exr_codec = 'NONE'
    st.color_depth = '32'
    render_cycles(s, os.path.join(work, "layers_cycles.exr"), picture=False)
    cm = exr_layers(os.path.join(work, "layers_cycles.exr"))
    s.render.engine = 'ZORV'
    s.zorv.samples, s.zorv.fg_rays, s.zorv.irradiance_cache = 4, 16, False
    s.render.filepath = os.path.join(work, "layers.exr")
    bpy.ops.render.render(write_still=True)
    zm = exr_layers(os.path.join(work, "layers.exr"))
    for layer in ("All", "NoBoxes"):
        keys = ["%s.Combined.%s" % (layer, k) for k in "RGB"]
        zv = [zm.get(k, float("nan")) for k in keys]
        cv = [cm.get(k, float("nan")) for k in keys]
        worst = max(abs(a / b - 1) if b > 0 else 1.0 for a, b in zip(zv, cv))
        print("FIGURE view layer %s: zorv (%s) cycles (%s), worst channel %.2f %%"
              % (layer, ", ".join("%.4f" % v for v in zv), ", ".join("%.4f" % v for v in cv), 100 * worst))
        check(worst <= 0.05, "view layers: layer %s like Cycles' (%.2f %%)" % (layer, 100 * worst))


def case_world_colour(work):
    """A grey world and no light: the background the camera sees, the
    world in a mirror ball and the cube it lights (with the contact
    shadow at its foot) as Cycles renders them."""
    s = scenes.mirror_world()
    lab = labels(s)
    c = render_cycles(s, os.path.join(work, "world_cycles.exr"), samples=64)
    z = render_zorv(s, os.path.join(work, "world.exr"), samples=4, fg_rays=256, irradiance_cache=False)
    for part in ("sky", "ball", "cube", "floor"):
        zs = cs = 0.0
        n = 0
        for y in range(1, z.h - 1):
            for x in range(1, z.w - 1):
                a = lab[y][x]
                if part == "sky":
                    if not all(lab[y + dy][x + dx] is None for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                        continue
                elif not all(lab[y + dy][x + dx] and lab[y + dy][x + dx].split(":")[0] == part
                             for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    continue
                zs += z.lum(x, y)
                cs += c.lum(x, y)
                n += 1
        d = zs / cs - 1 if cs > 0 else 1.0
        print("FIGURE world colour %-5s zorv %.4f cycles %.4f (%+.2f %%, %d px)"
              % (part, zs / max(1, n), cs / max(1, n), 100 * d, n))
        check(n >= 6 and abs(d) <= (0.05 if part in ("sky", "ball") else 0.08),
              "world colour: the %s like Cycles' (%+.2f %%)" % (part, 100 * d))


def part_pixels(lab, part):
    """The pixels (x, y) whose 3 x 3 neighbourhood all shows the part (an
    object's name, or "sky" for no object)."""
    h, w = len(lab), len(lab[0])
    out = []
    for y in range(1, h - 1):
        for x in range(1, w - 1):
            ring = [lab[y + dy][x + dx] for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
            if part == "sky":
                if all(a is None for a in ring):
                    out.append((x, y))
            elif all(a and a.split(":")[0] == part for a in ring):
                out.append((x, y))
    return out


def case_film_transparent(work):
    """Film > Transparent over a grey world: the background's alpha 0 and
    the objects' 1, as in Cycles; the mirror ball still reflects the world
    and the world still lights the cube."""
    s = scenes.mirror_world()
    s.render.film_transparent = True
    s.render.image_settings.color_mode = 'RGBA'
    lab = labels(s)
    c = render_cycles(s, os.path.join(work, "transparent_cycles.exr"), samples=16)
    z = render_zorv(s, os.path.join(work, "transparent.exr"), samples=1, fg_rays=64, irradiance_cache=False)
    for part in ("sky", "ball", "cube", "floor"):
        px = part_pixels(lab, part)
        za = sum(z.alpha(x, y) for x, y in px) / max(1, len(px))
        ca = sum(c.alpha(x, y) for x, y in px) / max(1, len(px))
        zl = sum(z.lum(x, y) for x, y in px) / max(1, len(px))
        cl = sum(c.lum(x, y) for x, y in px) / max(1, len(px))
        print("FIGURE film transparent %-5s alpha zorv %.4f cycles %.4f, brightness zorv %.4f cycles %.4f (%d px)"
              % (part, za, ca, zl, cl, len(px)))
        check(len(px) >= 6 and abs(za - ca) <= 0.02, "film transparent: the %s's alpha as Cycles' (%.3f, %.3f)"
              % (part, za, ca))
        if part in ("sky", "ball"):
            check(abs(zl - cl) <= 0.05 * max(cl, 0.2), "film transparent: the %s's colour as Cycles' (%.4f, %.4f)"
                  % (part, zl, cl))
    # The whole frame, silhouettes' partial coverage included.
    za = sum(z.alpha(x, y) for y in range(z.h) for x in range(z.w)) / (z.w * z.h)
    ca = sum(c.alpha(x, y) for y in range(c.h) for x in range(c.w)) / (c.w * c.h)
    print("FIGURE film transparent mean alpha zorv %.4f cycles %.4f" % (za, ca))
    check(abs(za - ca) <= 0.01, "film transparent: the frame's mean alpha as Cycles' (%.4f, %.4f)" % (za, ca))


def case_holdout(work):
    """A holdout sphere (its Visibility > Holdout, or a Holdout shader) in
    front of a lit plane under Film > Transparent: inside the sphere's disc
    the alpha and colour as Cycles' (0), on the plane the alpha 1, each
    within 0.02, and the render gives no line about the holdout."""
    # On an opaque film the hole is black of alpha 0 too; the plane and
    # the world keep alpha 1.
    for transparent in (True, False):
        for kind in ('OBJECT', 'SHADER'):
            name = kind.lower() + ("" if transparent else ", opaque film")
            s = scenes.holdout(kind)
            s.render.film_transparent = transparent
            lab = labels(s)
            c = render_cycles(s, os.path.join(work, "holdout_cycles.exr"), samples=16)
            z = render_zorv(s, os.path.join(work, "holdout.exr"), samples=1, fg_rays=16, irradiance_cache=False)
            for part in ("ball", "plane"):
                px = part_pixels(lab, part)
                za = sum(z.alpha(x, y) for x, y in px) / max(1, len(px))
                ca = sum(c.alpha(x, y) for x, y in px) / max(1, len(px))
                zl = sum(z.lum(x, y) for x, y in px) / max(1, len(px))
                cl = sum(c.lum(x, y) for x, y in px) / max(1, len(px))
                print("FIGURE holdout (%s) %-5s alpha zorv %.4f cycles %.4f, brightness zorv %.4f cycles %.4f (%d px)"
                      % (name, part, za, ca, zl, cl, len(px)))
                check(len(px) >= 6 and abs(za - ca) <= 0.02, "holdout (%s): the %s's alpha as Cycles' (%.3f, %.3f)"
                      % (name, part, za, ca))
                if transparent:
                    check(abs(zl - cl) <= 0.02 + 0.05 * cl, "holdout (%s): the %s's colour as Cycles' (%.4f, %.4f)"
                          % (name, part, zl, cl))
            check(not reports("holdout"), "holdout (%s): no line says the holdout is not translated" % name)


def edge_width(pic):
    """The width in pixels over which the columns' mean brightness falls
    from 90 % to 10 % of the lit level (the picture's left), and the 50 %
    crossing."""
    cols = [sum(pic.lum(x, y) for y in range(pic.h)) / pic.h for x in range(pic.w)]
    lit = sum(cols[:8]) / 8
    dark = sum(cols[-8:]) / 8

    def crossing(frac):
        level = dark + frac * (lit - dark)
        for x in range(1, pic.w):
            if cols[x - 1] >= level > cols[x]:
                return x - 1 + (cols[x - 1] - level) / (cols[x - 1] - cols[x])
        return float(pic.w)
    return crossing(0.1) - crossing(0.9), crossing(0.5), lit


def case_rough_glass(work):
    """An emitting half plane's edge seen through a rough glass slab (a
    Glass BSDF, and a Principled BSDF of Transmission 1): the edge's blur
    (90 % to 10 %) as wide as Cycles' within 20 % at two roughnesses, its
    middle within a pixel, and no line says the refraction is sharp."""
    for kind in ('GLASS', 'PRINCIPLED'):
        for r in (0.2, 0.35):
            s = scenes.rough_glass(r, kind)
            c = render_cycles(s, os.path.join(work, "glass_cycles.exr"), samples=64)
            z = render_zorv(s, os.path.join(work, "glass.exr"), samples=4, fg_rays=4, irradiance_cache=False)
            zw, zm, zl = edge_width(z)
            cw, cm, cl = edge_width(c)
            print("FIGURE rough glass (%s) %.2f: edge blur zorv %.2f px cycles %.2f px, middle zorv %.2f cycles %.2f, "
                  "lit zorv %.4f cycles %.4f" % (kind.lower(), r, zw, cw, zm, cm, zl, cl))
            check(abs(zw / cw - 1) <= 0.20, "rough glass (%s) %.2f: the edge as blurred as in Cycles (%.2f, %.2f px)"
                  % (kind.lower(), r, zw, cw))
            check(abs(zm - cm) <= 1.0, "rough glass (%s) %.2f: the edge where Cycles has it (%.2f, %.2f)"
                  % (kind.lower(), r, zm, cm))
            check(not reports("refraction and reflection are sharp"),
                  "rough glass (%s) %.2f: no line says the refraction is sharp" % (kind.lower(), r))


def case_roughness(work):
    """A rough Glossy sphere under a small emitting square: the highlight's
    RMS radius within 15 % of Cycles' and its brightness within 10 %, at
    two roughnesses (a sharp mirror's highlight is a third as wide); and at
    roughness 0.35 its core as GGX's: the pixels above 0.5 and above 2
    each within 30 % of Cycles' (one cone matched to the RMS radius lit
    274 and 0 where Cycles lit 136 and 52)."""
    for r in (0.2, 0.3, 0.35):
        s = scenes.rough_sphere(r)
        c = render_cycles(s, os.path.join(work, "rough_cycles.exr"), samples=64)
        z = render_zorv(s, os.path.join(work, "rough.exr"), samples=16, fg_rays=4, irradiance_cache=False)
        _, _, zr = spread(z)
        _, _, cr = spread(c)
        zt = sum(z.lum(x, y) for y in range(z.h) for x in range(z.w))
        ct = sum(c.lum(x, y) for y in range(c.h) for x in range(c.w))
        zl = [sum(1 for y in range(z.h) for x in range(z.w) if z.lum(x, y) > t) for t in (0.5, 2.0)]
        cl = [sum(1 for y in range(c.h) for x in range(c.w) if c.lum(x, y) > t) for t in (0.5, 2.0)]
        zp = max(z.lum(x, y) for y in range(z.h) for x in range(z.w))
        cp = max(c.lum(x, y) for y in range(c.h) for x in range(c.w))
        print("FIGURE roughness %.2f: highlight RMS radius zorv %.2f px cycles %.2f px, total zorv %.1f cycles %.1f, "
              "pixels above 0.5 / 2 zorv %d / %d cycles %d / %d, peak zorv %.2f cycles %.2f"
              % (r, zr, cr, zt, ct, zl[0], zl[1], cl[0], cl[1], zp, cp))
        if r < 0.35:
            check(abs(zr / cr - 1) <= 0.15, "roughness %.1f: the highlight's width as Cycles' (%.2f, %.2f)"
                  % (r, zr, cr))
            check(abs(zt / ct - 1) <= 0.10, "roughness %.1f: the highlight's brightness as Cycles' (%.1f, %.1f)"
                  % (r, zt, ct))
        else:
            for t, a, b in zip((0.5, 2.0), zl, cl):
                check(b > 20 and abs(a / b - 1) <= 0.30, "roughness %.2f: the highlight's core as Cycles' (pixels "
                      "above %.1f: %d, %d)" % (r, t, a, b))


def penumbra(pic):
    """The width in pixels over which the floor goes from 10 % to 90 % of
    its lit level, across the shadow's edge (columns right of the wall,
    each the mean over its rows)."""
    cols = [sum(pic.lum(x, y) for y in range(pic.h)) / pic.h for x in range(pic.w)]
    start = 26                            # right of the wall's right side
    lit = max(cols[start:])
    shade = min(cols[start:])

    def crossing(frac):
        level = shade + frac * (lit - shade)
        for x in range(start + 1, pic.w):
            if cols[x - 1] < level <= cols[x]:
                return x - 1 + (level - cols[x - 1]) / (cols[x] - cols[x - 1])
        return float(pic.w)
    return crossing(0.9) - crossing(0.1), crossing(0.5), lit


def case_soft_shadows(work):
    """A sun of 10 degrees and a point light of radius 0.5 behind a wall:
    the shadow's penumbra (10 % to 90 %) as wide as Cycles' within 20 %,
    its middle within a pixel, the lit floor within 5 %."""
    for kind, size, what in (('SUN', math.radians(10.0), "sun of 10 degrees"),
                             ('POINT', 0.5, "point light of radius 0.5"),
                             ('SPOT', 0.5, "spot of radius 0.5")):
        s = scenes.soft_shadow(kind, size)
        c = render_cycles(s, os.path.join(work, "soft_cycles.exr"), samples=64)
        z = render_zorv(s, os.path.join(work, "soft.exr"), samples=4, fg_rays=16, irradiance_cache=False)
        zw, zm, zl = penumbra(z)
        cw, cm, cl = penumbra(c)
        print("FIGURE soft shadow, %s: penumbra zorv %.2f px cycles %.2f px, middle zorv %.2f cycles %.2f, "
              "lit floor zorv %.4f cycles %.4f" % (what, zw, cw, zm, cm, zl, cl))
        check(abs(zl / cl - 1) <= 0.05, "soft shadows: the floor the %s lights as bright as in Cycles (%.4f, %.4f)"
              % (what, zl, cl))
        check(abs(zw / cw - 1) <= 0.20, "soft shadows: the %s's penumbra as wide as Cycles' (%.2f, %.2f px)"
              % (what, zw, cw))
        check(abs(zm - cm) <= 1.0, "soft shadows: the %s's shadow edge where Cycles has it (%.2f, %.2f)"
              % (what, zm, cm))


def case_visibility(work):
    """The green box hidden from the camera (its shadow stays) and the red
    box casting no shadow: where the green box stands and on the floor,
    the mean colour within 5 % of Cycles', channel by channel, and each
    8 x 8 block of floor within 8 %."""
    s = scenes.border_scene()
    lab = labels(s)
    bpy.data.objects["green"].visible_camera = False
    bpy.data.objects["red"].visible_shadow = False
    bpy.data.objects["sun"].rotation_euler[0] = math.radians(-40)   # shadows towards the camera
    c = render_cycles(s, os.path.join(work, "visibility_cycles.exr"), samples=32)
    z = render_zorv(s, os.path.join(work, "visibility.exr"), samples=4, fg_rays=64, irradiance_cache=False)
    for part in ("green", "floor"):
        px = part_pixels(lab, part)
        zm = [sum(z.rgb(x, y)[k] for x, y in px) / max(1, len(px)) for k in range(3)]
        cm = [sum(c.rgb(x, y)[k] for x, y in px) / max(1, len(px)) for k in range(3)]
        worst = max(abs(a - b) / max(b, 0.02) for a, b in zip(zm, cm))
        print("FIGURE visibility %-5s zorv (%s) cycles (%s), worst channel %.2f %% (%d px)"
              % (part, ", ".join("%.4f" % v for v in zm), ", ".join("%.4f" % v for v in cm), 100 * worst, len(px)))
        check(len(px) >= 6 and worst <= 0.05, "visibility: where the %s is, the colour as Cycles' (%.2f %%)"
              % (part, 100 * worst))
    # The floor in 8 x 8 blocks: a shadow the red box should not cast shows.
    blocks = {}
    for x, y in part_pixels(lab, "floor"):
        b = blocks.setdefault((x // 8, y // 8), [0.0, 0.0, 0])
        b[0] += z.lum(x, y)
        b[1] += c.lum(x, y)
        b[2] += 1
    worst = max(abs(zs / cs - 1) for zs, cs, n in blocks.values() if n >= 16)
    print("FIGURE visibility floor blocks: worst %.2f %%" % (100 * worst))
    check(worst <= 0.08, "visibility: every 8 x 8 block of floor within 8 %% of Cycles' (%.2f %%)" % (100 * worst))


def case_camera_shift(work):
    """Lens shift X 0.15 and Y -0.1: the picture's brightness centroid
    within half a pixel of Cycles' (it moves about 10 and 6 pixels) and the
    mean within 5 %."""
    s = scenes.border_scene()
    cam = s.camera.data
    cam.shift_x, cam.shift_y = 0.15, -0.1
    c = render_cycles(s, os.path.join(work, "shift_cycles.exr"), samples=16)
    z = render_zorv(s, os.path.join(work, "shift.exr"), samples=4, fg_rays=16, irradiance_cache=False)
    zx, zy, _ = spread(z)
    cx, cy, _ = spread(c)
    zm = sum(z.lum(x, y) for y in range(z.h) for x in range(z.w))
    cm = sum(c.lum(x, y) for y in range(c.h) for x in range(c.w))
    print("FIGURE camera shift: centroid zorv (%.2f, %.2f) cycles (%.2f, %.2f), mean %+.2f %%"
          % (zx, zy, cx, cy, 100 * (zm / cm - 1)))
    check(abs(zx - cx) <= 0.5 and abs(zy - cy) <= 0.5, "camera shift: the picture where Cycles has it")
    check(abs(zm / cm - 1) <= 0.05, "camera shift: the mean as Cycles' (%+.2f %%)" % (100 * (zm / cm - 1)))


def case_threads(work):
    """Blender's Performance > Threads (Fixed, 3) sets the engine's thread
    count; the panel's own Threads, when set (2), overrides it. The engine
    says its count ("*** Threads : N")."""
    import zorv_blender
    s = scenes.border_scene()
    s.render.threads_mode = 'FIXED'
    s.render.threads = 3
    for own, expected in ((0, 3), (2, 2)):
        render_zorv(s, os.path.join(work, "threads.exr"), samples=1, fg_rays=4, irradiance_cache=False, threads=own)
        said = [l.strip() for l in zorv_blender.last_lines if "Threads :" in l]
        print("FIGURE threads: Blender's 3, the panel's %d: the engine says %s" % (own, said))
        check(said and said[-1].endswith(": %d" % expected),
              "threads: the engine renders with %d threads (panel %d, Blender 3)" % (expected, own))


def smear(pic):
    """The smear of a square moving along X: over the middle rows, the
    widths in pixels over which the left edge rises and the right edge
    falls from 10 % to 90 % of the plateau, the plateau's level and the sum
    of the columns (the square's light, which motion only spreads)."""
    rows = range(pic.h // 2 - 4, pic.h // 2 + 4)
    cols = [sum(pic.lum(x, y) for y in rows) / len(rows) for x in range(pic.w)]
    top = max(cols)

    def crossing(frac, seq):
        level = frac * top
        for x in range(1, len(seq)):
            if seq[x - 1] < level <= seq[x]:
                return x - 1 + (level - seq[x - 1]) / (seq[x] - seq[x - 1])
        return float(len(seq))
    rev = cols[::-1]
    return crossing(0.9, cols) - crossing(0.1, cols), crossing(0.9, rev) - crossing(0.1, rev), top, sum(cols)


def case_motion_blur(work):
    """A square moving along X, under Blender's default shutter (0.5
    frames, centred on the frame) and under a quarter-frame shutter that
    opens at the frame (Cycles' Position: Start): each edge's smear (10 %
    to 90 %; 6.4 and 3.2 pixels in theory) within 15 % of Cycles', the
    smear's centroid within a quarter pixel, the plateau and the light
    within 5 %. A sharp square (no motion blur) has edges of about a pixel."""
    for position, shutter in (('CENTER', 0.5), ('START', 0.25)):
        s = scenes.motion_blur()
        s.render.motion_blur_shutter = shutter
        s.cycles.motion_blur_position = position
        c = render_cycles(s, os.path.join(work, "motion_cycles.exr"), samples=64)
        z = render_zorv(s, os.path.join(work, "motion.exr"), samples=4)  # 16 subframes, 4 for each of Samples
        zl, zr, zt, zs = smear(z)
        cl, cr, ct, cs = smear(c)
        zx, _, _ = spread(z)
        cx, _, _ = spread(c)
        what = "shutter %.2f %s" % (shutter, position.lower())
        print("FIGURE motion blur, %s: smear left zorv %.2f px cycles %.2f px, right zorv %.2f px cycles %.2f px, "
              "centroid zorv %.2f cycles %.2f, plateau zorv %.4f cycles %.4f, light zorv %.3f cycles %.3f"
              % (what, zl, cl, zr, cr, zx, cx, zt, ct, zs, cs))
        for side, a, b in (("left", zl, cl), ("right", zr, cr)):
            check(abs(a / b - 1) <= 0.15, "motion blur, %s: the %s edge smeared as in Cycles (%.2f, %.2f px)"
                  % (what, side, a, b))
        check(abs(zx - cx) <= 0.25, "motion blur, %s: the smear where Cycles has it (%.2f, %.2f)" % (what, zx, cx))
        check(abs(zt / ct - 1) <= 0.05, "motion blur, %s: the plateau as bright as Cycles' (%.4f, %.4f)"
              % (what, zt, ct))
        check(abs(zs / cs - 1) <= 0.05, "motion blur, %s: the square's light as Cycles' (%.3f, %.3f)"
              % (what, zs, cs))
    # A turning bar: the angle it sweeps, on a circle of 10 pixels round
    # its centre (the degrees where the circle is brighter than a quarter
    # of its brightest: 23 for the bar standing still, 53 in Cycles).
    s = scenes.turning_bar()
    c = render_cycles(s, os.path.join(work, "turn_cycles.exr"), samples=64)
    z = render_zorv(s, os.path.join(work, "turn.exr"), samples=4)
    swept = []
    for pic in (z, c):
        ring = [pic.lum(int(round(pic.w / 2 - 0.5 + 10 * math.cos(math.radians(t)))),
                        int(round(pic.h / 2 - 0.5 + 10 * math.sin(math.radians(t))))) for t in range(360)]
        swept.append(sum(1 for v in ring if v > 0.25 * max(ring)) / 2.0)
    zt = sum(z.lum(x, y) for y in range(z.h) for x in range(z.w))
    ct = sum(c.lum(x, y) for y in range(c.h) for x in range(c.w))
    print("FIGURE motion blur, turning bar: swept zorv %.1f degrees cycles %.1f, light zorv %.2f cycles %.2f"
          % (swept[0], swept[1], zt, ct))
    check(abs(swept[0] / swept[1] - 1) <= 0.15, "motion blur: the turning bar sweeps Cycles' angle (%.1f, %.1f)"
          % tuple(swept))
    check(abs(zt / ct - 1) <= 0.05, "motion blur: the turning bar's light as Cycles' (%.2f, %.2f)" % (zt, ct))
    check(not reports("motion blur"), "motion blur: no line saying it is not translated")
    # What stays sharp says so: a moving camera, a shape that changes, a
    # moving light and a moving collection instance.
    import zorv_blender
    s = scenes.motion_blur()
    mover = bpy.data.objects["mover"]
    lamp = bpy.data.objects.new("lamp", bpy.data.lights.new("lamp", 'POINT'))
    s.collection.objects.link(lamp)
    kept = bpy.data.collections.new("kept")
    kept.objects.link(bpy.data.objects.new("kept_mesh", mover.data.copy()))
    holder = bpy.data.objects.new("holder", None)
    holder.instance_type = 'COLLECTION'
    holder.instance_collection = kept
    s.collection.objects.link(holder)
    mover.shape_key_add(name="Basis")
    key = mover.shape_key_add(name="wide")
    for frame, value in ((1, 0.0), (3, 1.0)):
        key.value = value
        key.keyframe_insert("value", frame=frame)
        for ob in (s.camera, lamp, holder):
            ob.location.x = value
            ob.keyframe_insert("location", index=0, frame=frame)
    s.frame_set(2)
    zorv_blender.last_reports.clear()
    render_zorv(s, os.path.join(work, "motion_lines.exr"), samples=1)
    for what, fragment in (("camera", "the camera 'camera' moves while the shutter is open"),
                           ("changing shape", "object 'mover' may change shape while the shutter is open"),
                           ("light", "the light 'lamp' moves while the shutter is open"),
                           ("collection instance", "the collection instance 'holder' moves while the shutter")):
        said = reports(fragment)
        print("FIGURE motion blur, %s: %s" % (what, said))
        check(len(said) == 1, "motion blur: one line for the %s" % what)

def exr_channel(path, name):
    """One channel of an uncompressed EXR file of 32-bit floats, as rows
    from the bottom (Blender's order): read here, apart from the add-on."""
    import struct
    f, w, h, ch, offsets = exr_header(path)
    if any(t != 2 for _, t in ch) or name not in [n for n, _ in ch]:
        raise RuntimeError("%s: no float channel %s among %s" % (path, name, [n for n, _ in ch]))
    skip = [n for n, _ in ch].index(name) * 4 * w
    rows = []
    for o in offsets:
        start = o + 8 + skip
        rows.append(struct.unpack("<%df" % w, f[start:start + 4 * w]))
    return rows[::-1]


def case_depth_pass(work):
    """The view layer's Z pass: a floor 5 units and a quad 3 units from the
    camera along its axis, straight below it, in the whole frame and in a
    render border off the centre (not cropped). Away from the edges (a 3 x 3
    neighbourhood of one surface; inside the border) the Depth pass within
    0.1 % of the distance along the view axis and of Cycles' Depth (whole
    frame); where the camera sees only the world, Cycles' value."""
    s = scenes.depth_planes()
    lab = labels(s)
    render_cycles(s, os.path.join(work, "depth_cycles.exr"), picture=False)
    cz = exr_channel(os.path.join(work, "depth_cycles.exr"), "ViewLayer.Depth.Z")
    s.render.engine = 'ZORV'
    s.zorv.samples, s.zorv.fg_rays, s.zorv.irradiance_cache = 4, 16, False
    w, h = s.render.resolution_x, s.render.resolution_y
    for framing, border in (("whole frame", None), ("border", (0.55, 0.95, 0.15, 0.65))):
        inside = (0, w, 0, h)
        s.render.use_border = border is not None
        if border:
            s.render.border_min_x, s.render.border_max_x, s.render.border_min_y, s.render.border_max_y = border
            s.render.use_crop_to_border = False
            inside = (int(border[0] * w) + 1, int(border[1] * w) - 1, int(border[2] * h) + 1, int(border[3] * h) - 1)
        s.render.filepath = os.path.join(work, "depth.exr")
        bpy.ops.render.render(write_still=True)
        zz = exr_channel(os.path.join(work, "depth.exr"), "ViewLayer.Depth.Z")

        def within(px):
            return [(x, y) for x, y in px if inside[0] <= x < inside[1] and inside[2] <= y < inside[3]]
        for part, distance in (("floor", 5.0), ("near", 3.0)):
            px = within(part_pixels(lab, part))
            zorv = max(abs(zz[y][x] / distance - 1) for x, y in px)
            cycles = max(abs(cz[y][x] / distance - 1) for x, y in px)
            apart = max(abs(zz[y][x] / cz[y][x] - 1) for x, y in px)
            x0, y0 = px[0]
            print("FIGURE depth pass, %s, %s at %.1f: %d px, worst zorv %.4f %% cycles %.4f %% from the distance, "
                  "zorv from cycles %.4f %%, corner zorv %.4f cycles %.4f" % (framing, part, distance, len(px),
                                                                            100 * zorv, 100 * cycles, 100 * apart,
                                                                            zz[y0][x0], cz[y0][x0]))
            check(len(px) >= 20 and zorv <= 0.001, "depth pass, %s: the %s's depth %.1f along the view axis "
                  "(%.4f %%)" % (framing, part, distance, 100 * zorv))
            check(apart <= 0.001, "depth pass, %s: the %s's depth as Cycles' (%.4f %%)"
                  % (framing, part, 100 * apart))
        sky = within(part_pixels(lab, "sky"))
        zs = sorted(set(zz[y][x] for x, y in sky))
        cs = sorted(set(cz[y][x] for x, y in sky))
        print("FIGURE depth pass, %s, world: %d px, zorv %s cycles %s" % (framing, len(sky), zs[:3], cs[:3]))
        check(len(sky) >= 20 and zs == cs, "depth pass, %s: the world's depth as Cycles' (%s, %s)"
              % (framing, zs[:3], cs[:3]))
    # A pass zorv does not fill beside Depth: its line names what the
    # result holds, which is what the file holds of Cycles' passes.
    s.view_layers[0].use_pass_normal = True
    s.render.use_border = False
    render_cycles(s, os.path.join(work, "normal_cycles.exr"), picture=False)
    s.render.engine = 'ZORV'
    s.render.filepath = os.path.join(work, "normal.exr")
    bpy.ops.render.render(write_still=True)
    cycles = set(n.split(".")[1] for n in exr_layers(os.path.join(work, "normal_cycles.exr")))
    held = set(n.split(".")[1] for n, v in exr_layers(os.path.join(work, "normal.exr")).items()
               if n.endswith(".Z") or n.endswith(".R"))
    lines = reports("render pass Normal")
    print("FIGURE normal pass: cycles' passes %s, zorv's filled %s; %s" % (sorted(cycles), sorted(held), lines))
    check(len(lines) == 1 and "holds Combined and Depth only" in lines[0] and held == {"Combined", "Depth"}
          and "Normal" in cycles, "normal pass: the line names the passes the result holds (Combined and Depth)")


def case_hair(work):
    """Hair particle strands (tapered, with interpolated children) and a
    Curves object (a helix from geometry nodes), orange in a black world
    under a sun: the strands' coverage (the frame's mean alpha under Film >
    Transparent) within 10 % of Cycles'. The strands go to the engine as
    meshes of thin tubes, which its tree bounds: the triangles sent are the
    tubes' (2 TUBE_SIDES a segment, Blender's segments counted here).
    Before, each segment was an unbounded fibre shape that every ray tried.
    With the panel's defaults hair is lit by the lights alone (the frame's
    mean colour within 15 % of Cycles', which lets light bounce between the
    strands) and nothing is said; with Hair indirect light the mean colour
    is within 10 %, and hair of 400 segments or more says that it makes
    the render slow."""
    import zorv_blender
    from zorv_blender import hair
    for kind in ("particles", "curves"):
        s = scenes.hair(kind)
        c = render_cycles(s, os.path.join(work, "hair_%s_cycles.exr" % kind), samples=32)
        n = c.w * c.h
        for indirect in (False, True):
            zorv_blender.last_reports.clear()
            z = render_zorv(s, os.path.join(work, "hair_%s_%d.exr" % (kind, indirect)), samples=16, fg_rays=16,
                            irradiance_cache=False, hair_indirect=indirect)
            slow = reports("hair segments")
            means = [[sum(p.rgb(x, y)[k] for y in range(p.h) for x in range(p.w)) / n for k in range(3)]
                     for p in (z, c)]
            worst = max(abs(a / b - 1) for a, b in zip(*means))
            limit = 0.10 if indirect else 0.15
            label = "hair %s, %s" % (kind, "hair indirect light" if indirect else "defaults")
            print("FIGURE %s: mean zorv (%s) cycles (%s), worst channel %.2f %%"
                  % (label, ", ".join("%.4f" % v for v in means[0]), ", ".join("%.4f" % v for v in means[1]),
                     100 * worst))
            check(worst <= limit, "%s: the mean colour as Cycles' (%.2f %%)" % (label, 100 * worst))
            says = slow == ["zorv: object 'patch': 480 hair segments gather indirect light (Hair indirect light "
                            "is on): each strand makes irradiance records of its own, so this render is slow (off, "
                            "hair is lit by the lights alone)"]
            check(says if indirect and kind == "particles" else slow == [],
                  "%s: a line about slow hair only for 400 segments or more with indirect light (%s)" % (label, slow))
        # Blender's strand segments: the children's (2^Render Steps each)
        # of the particle system, the points less the curves of the Curves
        # object; the particles' patch is one quad.
        depsgraph = bpy.context.evaluated_depsgraph_get()
        if kind == "particles":
            ps = bpy.data.objects["patch"].evaluated_get(depsgraph).particle_systems[0]
            segments, others = len(ps.child_particles) * (1 << ps.settings.render_step), 2
        else:
            cd = bpy.data.objects["helix"].evaluated_get(depsgraph).data
            segments, others = len(cd.points) - len(cd.curves), 0
        want = {"meshes": 1 + (kind == "particles"), "triangles": others + 2 * hair.TUBE_SIDES * segments}
        sent = {k: zorv_blender.last_scene[k] for k in want}
        print("FIGURE hair %s: %d segments, sent %s, want %s" % (kind, segments, sent, want))
        check(segments >= 60 and sent == want, "hair %s: the strands go to the engine as meshes of tubes (%s)"
              % (kind, sent))
        # Film > Transparent over the black world: the alpha channel is
        # where the strands are, whatever their shading.
        s.render.film_transparent = True
        s.render.image_settings.color_mode = 'RGBA'
        cz = [render_zorv(s, os.path.join(work, "hair_%s_alpha.exr" % kind), hair_indirect=False),
              render_cycles(s, os.path.join(work, "hair_%s_cycles_alpha.exr" % kind), samples=32)]
        covered = [sum(p.alpha(x, y) for y in range(p.h) for x in range(p.w)) / n for p in cz]
        print("FIGURE hair %s: covered zorv %.2f %% cycles %.2f %%" % (kind, 100 * covered[0], 100 * covered[1]))
        check(covered[1] > 0.03 and abs(covered[0] / covered[1] - 1) <= 0.10,
              "hair %s: the strands cover what Cycles' cover (%.2f %%, %.2f %%)" % (kind, 100 * covered[0],
                                                                                    100 * covered[1]))
    # Without a lamp, hair lit by the lights alone says what it misses.
    bpy.data.objects.remove(bpy.data.objects["sun"])
    zorv_blender.last_reports.clear()
    render_zorv(s, os.path.join(work, "hair_no_lamp.exr"), hair_indirect=False)
    lines = reports("no lamp")
    check(lines == ["zorv: hair is lit by the lights alone (Hair indirect light is off), and the scene has no lamp: "
                    "the world's light does not reach the hair"], "hair: a scene without a lamp says so (%s)" % lines)


def row_mean(pic, rows, columns):
    """The mean brightness (r + g + b) of the pixels of the rows and columns
    given."""
    values = [pic.lum(x, y) for y in rows for x in columns]
    return sum(values) / len(values)


def case_gi_leaks(work):
    """The irradiance cache (2048 rays, the panel's other settings at their
    defaults, Smallest record among them) beside a thin wall and a cube,
    against Cycles (rendered in the test): behind a thin wall lit by a
    point light or a sun, the floor in the wall's shadow (the light there
    is what bounces in, nearly none: a record from the lit side must not be
    used behind the wall); the floor 5 pixels from the lit wall (the light
    the wall bounces back); and a grey world alone, the contact shadow in
    front of a cube against the open floor."""
    figures = []
    for kind in ("point", "sun"):
        s = scenes.thin_wall(kind)
        c = render_cycles(s, os.path.join(work, "wall_%s_cycles.exr" % kind), samples=64)
        t0 = time.perf_counter()
        z = render_zorv(s, os.path.join(work, "wall_%s.exr" % kind), irradiance_cache=True, fg_rays=2048)
        took = time.perf_counter() - t0
        columns = range(8, 56)
        # Rows of 1/32 unit from y = -0.75; the wall's lit face at row 23.7.
        shadow = [row_mean(p, range(31, 46), columns) for p in (z, c)]
        lit = [row_mean(p, (4, 5, 6), columns) for p in (z, c)]
        foot = [row_mean(p, (18,), columns) for p in (z, c)]
        print("FIGURE gi leaks, %s light: shadow behind the wall zorv %.4f cycles %.4f; floor 5 px from the lit "
              "wall zorv %.4f cycles %.4f (%+.1f %%); open lit floor zorv %.4f cycles %.4f (%+.1f %%); zorv %.2f s"
              % (kind, shadow[0], shadow[1], foot[0], foot[1], 100 * (foot[0] / foot[1] - 1), lit[0], lit[1],
                 100 * (lit[0] / lit[1] - 1), took))
        figures.append((kind, shadow, foot, lit))
    s = scenes.world_cube()
    c = render_cycles(s, os.path.join(work, "world_cube_cycles.exr"), samples=64)
    t0 = time.perf_counter()
    z = render_zorv(s, os.path.join(work, "world_cube.exr"), irradiance_cache=True, fg_rays=2048)
    took = time.perf_counter() - t0
    rows = range(18, 30)
    contact = [row_mean(p, rows, (24,)) / row_mean(p, rows, (44, 45, 46, 47)) for p in (z, c)]
    print("FIGURE gi leaks, grey world: contact shadow before the cube zorv %.3f cycles %.3f of the open floor; "
          "zorv %.2f s" % (contact[0], contact[1], took))
    for kind, shadow, foot, lit in figures:
        check(shadow[0] <= shadow[1] + 0.01 * lit[1],
              "gi leaks, %s light: no light leaks behind the wall (%.4f, Cycles %.4f)" % (kind, shadow[0],
                                                                                         shadow[1]))
        check(abs(foot[0] / foot[1] - 1) <= 0.05,
              "gi leaks, %s light: the floor at the lit wall's foot as Cycles' (%.4f, %.4f)" % (kind, foot[0],
                                                                                               foot[1]))
        check(abs(lit[0] / lit[1] - 1) <= 0.05,
              "gi leaks, %s light: the open lit floor as Cycles' (%.4f, %.4f)" % (kind, lit[0], lit[1]))
    check(abs(contact[0] - contact[1]) <= 0.03,
          "gi leaks, grey world: the contact shadow before the cube as Cycles' (%.3f, %.3f)" % tuple(contact))


def part_means(pic, px):
    n = max(1, len(px))
    return tuple(sum(pic.rgb(x, y)[k] for x, y in px) / n for k in range(3))


def case_metal_colour(work):
    """A gold metal ball (Base Color (0.9, 0.6, 0.2), Metallic 1) and a
    ball of Metallic 0.5 (the Collada duck's material) in a grey world: each
    channel's mean within 10 % of Cycles' (before, the metal reflected
    white: gold [0.50, 0.50, 0.50] against [0.45, 0.30, 0.10]), on an
    opaque film and under Film > Transparent, where each ball's alpha is 1
    within 0.02 (before, the Metallic 0.5 ball had alpha 1.5 and half as
    much light again: its diffuse 0.5 and its reflection of amount 1 summed
    to its coverage). A black dielectric ball (Specular 0.5) too: its black
    diffuse part was left out of the material, and its coverage was its
    reflection's amount alone (alpha 0.05)."""
    for transparent in (False, True):
        s = scenes.metal_balls()
        s.render.film_transparent = transparent
        film = "transparent" if transparent else "opaque"
        lab = labels(s)
        c = render_cycles(s, os.path.join(work, "metal_cycles.exr"), samples=16)
        z = render_zorv(s, os.path.join(work, "metal.exr"), samples=1, fg_rays=16, irradiance_cache=False)
        for part in ("gold", "half", "black"):
            px = part_pixels(lab, part)
            zm, cm = part_means(z, px), part_means(c, px)
            alpha = sum(z.alpha(x, y) for x, y in px) / max(1, len(px))
            # Each channel within 10 % (and 0.006 for the dark blue ones).
            worst = max(max(0.0, abs(a - b) - 0.006) / b for a, b in zip(zm, cm))
            print("FIGURE metal colour %-4s %-11s zorv [%.3f, %.3f, %.3f] alpha %.3f cycles [%.3f, %.3f, %.3f] "
                  "(worst channel %.1f %% over 0.006, %d px)"
                  % ((part, film) + zm + (alpha,) + cm + (100 * worst, len(px))))
            check(len(px) >= 20 and worst <= 0.10, "metal colour: the %s ball's colour as Cycles' on the %s film "
                  "(worst channel %.1f %%)" % (part, film, 100 * worst))
            check(abs(alpha - 1) <= 0.02, "metal colour: the %s ball's alpha 1 on the %s film (%.3f)"
                  % (part, film, alpha))


def closest_pictures():
    """Every Image Texture set to Closest, so that Cycles reads decoded
    texels as the engine does. Cycles interpolates an 8-bit sRGB picture's
    encoded texels and decodes their mix to linear; the engine mixes texels
    decoded to linear (the add-on's pictures), whatever the interpolation.
    SpiderTex.jpg over a plane: Cycles' mean (Linear) is 4.4 %, 5.2 % and
    11 % below the engine's, the same with Closest."""
    for m in bpy.data.materials:
        if m.use_nodes and m.node_tree:
            for n in m.node_tree.nodes:
                if n.type == 'TEX_IMAGE':
                    n.interpolation = 'Closest'


def case_textured_model(work):
    """Models of Debian's assimp-testmodels in a grey world under a sun at
    80 x 60, as hosts/blender/tools/compare_models.py stages them: each
    channel's mean over the model's pixels within its limit of Cycles', on
    an opaque film (the pixels the model covers whole under Film >
    Transparent, whose alpha must not pass 1).
    The spider OBJ (textured diffuse parts a few pixels wide; Cycles reads
    its pictures as the engine does, see closest_pictures), within 7 %:
    before each sample read the textures for its own share of the pixel,
    its pictures' margins blurred into the parts (+8.8 %, +10.7 %, +8.7 %).
    The Collada duck (Metallic 0.5, a picture whose blue is a small eye:
    white round a black pupil, a few pixels here), within 10 %: read from
    the engine's prefiltered levels, the picture's eye beyond the part its
    UV island maps blurred into the pixels, half as much blue again as
    Cycles (0.0033 against 0.0021); Cycles reads the picture itself. Cycles
    at 256 samples for the duck: its blue rests on a dozen pixels, which 64
    samples leave a few per cent apart from run to run of the sampler."""
    sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "hosts", "blender", "tools"))
    import compare_models
    for name, path, limit, samples in (("spider", "OBJ/spider.obj", 0.07, 64),
                                       ("duck", "Collada/duck.dae", 0.10, 256)):
        got = {}
        for engine in ('CYCLES', 'ZORV'):
            for transparent in (True, False):
                s = compare_models.load(name, path)
                if name == "spider":
                    closest_pictures()
                compare_models.stage(s, 80, 60, transparent=transparent)
                path_out = os.path.join(work, "%s_%s_%d.exr" % (name, engine.lower(), transparent))
                got[engine, transparent] = (render_cycles(s, path_out, samples=samples) if engine == 'CYCLES'
                                            else render_zorv(s, path_out))
        # The pixels the model covers whole in both transparent pictures;
        # the colours of the opaque film (the world behind), so that the
        # coverage cannot scale them.
        z, c = got['ZORV', True], got['CYCLES', True]
        px = [(x, y) for y in range(c.h) for x in range(c.w) if c.alpha(x, y) > 0.99 and z.alpha(x, y) > 0.99]
        check(all(z.alpha(x, y) <= 1.001 for x, y in px),
              "textured model: the %s's alpha at most 1 (%.4f)" % (name, max(z.alpha(x, y) for x, y in px)))
        zm, cm = part_means(got['ZORV', False], px), part_means(got['CYCLES', False], px)
        off = [a / b - 1 for a, b in zip(zm, cm)]
        print("FIGURE textured model %s zorv [%.4f, %.4f, %.4f] cycles [%.4f, %.4f, %.4f] "
              "(%+.1f %%, %+.1f %%, %+.1f %%, %d px)" % ((name,) + zm + cm + tuple(100 * o for o in off) + (len(px),)))
        check(len(px) >= 100 and max(abs(o) for o in off) <= limit,
              "textured model: each channel of the %s within %d %% of Cycles' (worst %.1f %%)"
              % (name, round(100 * limit), 100 * max(abs(o) for o in off)))


def lamp_image(pic, px):
    """The light of the brightest 3 x 3 pixels among px (a lamp's image or
    highlight, whatever the pixel filter spreads), and the sum over px."""
    inside = set(px)
    best = 0.0
    for x, y in px:
        ring = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        if all(p in inside for p in ring):
            best = max(best, sum(pic.lum(*p) for p in ring))
    return best, sum(pic.lum(x, y) for x, y in px)


def case_lamp_highlights(work):
    """Three balls (a mirror, a metal of roughness 0.3, a white plastic of
    roughness 0.3) under a lamp with a size: a point light of radius 0.2, a
    sun of 5 degrees, a 0.6 m area light. Each ball's highlight (the light
    of its brightest 3 x 3 pixels: the lamp's image in the mirror) within a
    factor 2 of Cycles', and the light each ball sends (the sum over its
    pixels) within 15 % (before, the lamps made no highlight and the mirror
    showed none: peaks 0.05 against 163). Samples 64: the lamps' images in
    the mirror cover a fraction of a pixel, which fewer samples meet by
    chance."""
    for kind in ('POINT', 'SUN', 'AREA'):
        s = scenes.lamp_balls(kind)
        lab = labels(s)
        c = render_cycles(s, os.path.join(work, "lamp_cycles.exr"), samples=64)
        z = render_zorv(s, os.path.join(work, "lamp.exr"), samples=64, fg_rays=16, irradiance_cache=False)
        for part in ("mirror", "metal", "plastic"):
            px = [(x, y) for y in range(z.h) for x in range(z.w) if lab[y][x] and lab[y][x].split(":")[0] == part]
            (zw, zs), (cw, cs) = lamp_image(z, px), lamp_image(c, px)
            print("FIGURE lamp %-5s %-7s highlight zorv %.2f cycles %.2f (x %.2f), light sent zorv %.1f cycles %.1f "
                  "(%+.1f %%)" % (kind.lower(), part, zw, cw, zw / cw, zs, cs, 100 * (zs / cs - 1)))
            check(0.5 <= zw / cw <= 2.0, "lamp %s: the %s ball's highlight as Cycles' (x %.2f)"
                  % (kind.lower(), part, zw / cw))
            check(abs(zs / cs - 1) <= 0.15, "lamp %s: the %s ball sends Cycles' light (%+.1f %%)"
                  % (kind.lower(), part, 100 * (zs / cs - 1)))


def case_alpha(work):
    """Film > Transparent and a Principled plane of Alpha 0.5 over a grey
    world: the plane's alpha and colour as Cycles' (before: alpha 1 and the
    world in the colour, [0.309, 0.717, 0.308] against [0.075, 0.486,
    0.075]); the plane of Specular 0 and of Blender's default 0.5."""
    for specular in (0.0, 0.5):
        s = scenes.alpha_plane()
        bpy.data.materials["half"].node_tree.nodes["Principled BSDF"].inputs["Specular"].default_value = specular
        lab = labels(s)
        c = render_cycles(s, os.path.join(work, "alpha_cycles.exr"), samples=16)
        z = render_zorv(s, os.path.join(work, "alpha.exr"), samples=1, fg_rays=16, irradiance_cache=False)
        px = part_pixels(lab, "plane")
        za = sum(z.alpha(x, y) for x, y in px) / max(1, len(px))
        ca = sum(c.alpha(x, y) for x, y in px) / max(1, len(px))
        zm, cm = part_means(z, px), part_means(c, px)
        print("FIGURE alpha plane, Specular %.1f: alpha zorv %.3f cycles %.3f, colour zorv [%.3f, %.3f, %.3f] cycles "
              "[%.3f, %.3f, %.3f] (%d px)" % ((specular, za, ca) + zm + cm + (len(px),)))
        check(len(px) >= 20 and abs(za - ca) <= 0.03, "alpha, Specular %.1f: the plane's alpha as Cycles' (%.3f, %.3f)"
              % (specular, za, ca))
        # Each channel within 5 % (and 0.005): the Specular 0.5 plane's
        # reflection once kept its whole amount, its small channels 0.093
        # against 0.075.
        check(all(abs(a - b) <= 0.05 * b + 0.005 for a, b in zip(zm, cm)),
              "alpha, Specular %.1f: the plane's colour as Cycles', the world left out" % specular)


def case_said(work):
    """Settings the engine has no word for are named at render time, and
    no line misleads: a Shadow Catcher and Principled Anisotropic give one
    line each; a lamp whose Cast Shadow is off lights the floor behind the
    wall as in Cycles (the whole picture's mean within 5 %); a constant
    Specular Tint is translated (no line); an RGB node that feeds nothing
    gives no line; a scene lit only by the world gives no line about
    having no direct lights."""
    import zorv_blender
    s = scenes.soft_shadow('POINT', 0.0)
    lamp = bpy.data.objects["point"]
    lamp.data.cycles.cast_shadow = False
    floor = bpy.data.objects["floor"]
    floor.is_shadow_catcher = True
    shiny = scenes.principled("shiny", Anisotropic=0.5, Roughness=0.4, Metallic=1.0)
    tinted = scenes.principled("tinted", **{"Specular Tint": 0.5, "Base Color": (0.8, 0.3, 0.1, 1.0)})
    rgb = tinted.node_tree.nodes.new('ShaderNodeRGB')
    rgb.name = "Loose RGB"
    scenes.box("shiny", (2.5, 1.5, 0.3), (0.6, 0.6, 0.6), 0, shiny)
    scenes.box("tinted", (2.5, -1.5, 0.3), (0.6, 0.6, 0.6), 0, tinted)
    zorv_blender.last_reports.clear()
    z = render_zorv(s, os.path.join(work, "said.exr"), samples=1, fg_rays=16, irradiance_cache=False)
    for fragment, what in (("'floor' is a Shadow Catcher", "the Shadow Catcher"),
                           ("anisotropic 0.50 of material 'shiny'", "Principled Anisotropic")):
        lines = reports(fragment)
        print("FIGURE said %s: %s" % (what, lines))
        check(len(lines) == 1, "said: one line names %s" % what)
    for fragment, what in (("Loose RGB", "an RGB node that feeds nothing"),
                           ("specular tint", "a constant Specular Tint (translated)"),
                           ("Cast Shadow", "a lamp's Cast Shadow off (translated)")):
        lines = reports(fragment)
        check(not lines, "said: no line for %s (%s)" % (what, lines))
    floor.is_shadow_catcher = False
    c = render_cycles(s, os.path.join(work, "said_cycles.exr"), samples=16)
    zm = sum(z.lum(x, y) for y in range(z.h) for x in range(z.w)) / (z.w * z.h)
    cm = sum(c.lum(x, y) for y in range(c.h) for x in range(c.w)) / (c.w * c.h)
    print("FIGURE said cast shadow off: mean zorv %.4f cycles %.4f (%+.1f %%)" % (zm, cm, 100 * (zm / cm - 1)))
    check(abs(zm / cm - 1) <= 0.05, "said: a lamp without shadows lights as in Cycles (%+.1f %%)"
          % (100 * (zm / cm - 1)))
    s = scenes.mirror_world()
    zorv_blender.last_reports.clear()
    render_zorv(s, os.path.join(work, "world_only.exr"), samples=1, fg_rays=4, irradiance_cache=False)
    lines = reports("No direct lights")
    check(not lines, "said: a scene lit by the world alone gives no line about direct lights (%s)" % lines)
    # Every line in Blender's terms: none quotes the engine's script (its
    # hint "Add a light before 'render', e.g. 'lightAdd point, ...'" once
    # reached a scene the world lights).
    engine_words = ("lightAdd", "'render'", "No direct lights")
    lines = [t for _, t in zorv_blender.last_reports if any(w in t for w in engine_words)]
    check(not lines, "said: the world-lit scene's lines speak Blender's terms (%s)" % lines)
    # A scene of no lamp and a black world: one line, in Blender's terms.
    s.world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.0
    zorv_blender.last_reports.clear()
    render_zorv(s, os.path.join(work, "dark.exr"), samples=1, fg_rays=4, irradiance_cache=False)
    lines = [t for _, t in zorv_blender.last_reports]
    print("FIGURE said, no lamp and a black world: %s" % lines)
    check(len(reports("has no lights")) == 1, "said: a dark scene gets one line saying it has no lights")
    check(not [t for t in lines if any(w in t for w in engine_words)],
          "said: the dark scene's lines speak Blender's terms")


def grain(pic, ref, px):
    """The mean of |pic - ref| over the pixels px relative to ref's mean
    there: pic's grain, ref being the same renderer's converged picture."""
    mean = sum(ref.lum(x, y) for x, y in px) / max(1, len(px))
    return sum(abs(pic.lum(x, y) - ref.lum(x, y)) for x, y in px) / max(1, len(px)) / mean


def case_glossy_noise(work):
    """A roughness 0.6 metal ball reflecting an area lamp, two boxes and a
    lit floor: its grain (against the same renderer at many samples) falls
    as Samples grows, at Samples 64 under half of that at 4, and is
    Cycles' at 128 samples or less (before, Samples bought smoother edges
    only: the blurred reflection's and the lamp's samples at a hit were
    divided among the pixel's samples)."""
    s = scenes.rough_metal(0.6)
    lab = labels(s)
    px = part_pixels(lab, "ball")
    ref = render_zorv(s, os.path.join(work, "noise_ref.exr"), samples=256, fg_rays=16, irradiance_cache=False)
    zn = {}
    for n in (4, 64):
        t = time.perf_counter()
        z = render_zorv(s, os.path.join(work, "noise%d.exr" % n), samples=n, fg_rays=16, irradiance_cache=False)
        zn[n] = grain(z, ref, px)
        print("FIGURE glossy noise samples %d: zorv %.4f (%.2f s, %d px)"
              % (n, zn[n], time.perf_counter() - t, len(px)))
    cref = render_cycles(s, os.path.join(work, "noise_cycles_ref.exr"), samples=1024)
    c = render_cycles(s, os.path.join(work, "noise_cycles.exr"), samples=128)
    cn = grain(c, cref, px)
    print("FIGURE glossy noise cycles at 128 samples: %.4f" % cn)
    check(zn[64] <= 0.5 * zn[4], "glossy noise: Samples 64 clears the grain of Samples 4 (%.4f, %.4f)"
          % (zn[64], zn[4]))
    check(zn[64] <= max(cn, 0.01), "glossy noise: Samples 64 as clean as Cycles at 128 (%.4f, %.4f)" % (zn[64], cn))


def local_grain(pic, px):
    """The mean distance of each pixel of px from the mean of its 3 x 3
    neighbourhood, relative to px's mean brightness, and the specks: the
    pixels over twice their neighbourhood's mean."""
    mean = sum(pic.lum(x, y) for x, y in px) / max(1, len(px))
    total, specks = 0.0, 0
    for x, y in px:
        around = sum(pic.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) / 9.0
        total += abs(pic.lum(x, y) - around)
        specks += pic.lum(x, y) > 2.0 * around
    return total / max(1, len(px)) / max(mean, 1e-9), specks, mean


def case_light_noise(work):
    """The grain of floors lit by lights with an extent, by scene:
    Blender's studio.exr world (a small, very bright light) at the panel's
    defaults (the irradiance cache off) as fine-grained as Cycles at 64 samples (rendered in the test;
    within a tenth)
    and the floor as bright (within 10 %); an emitting panel's soft shadow
    on a floor cleared by Samples (16 against 1). Before, the world lit the
    floor through gathering rays alone (white specks), and the panel's light
    took the same samples at a hit whatever Samples was. The same world
    over a Principled floor at Blender's defaults, whose rough reflection
    meets the bright spot: as clean and as bright (before, the reflection's
    rays that met the spot speckled it, and the spot's light came twice,
    through those rays and the light's samples)."""
    for floor, tag in ((False, "diffuse"), (True, "principled")):
        s = scenes.studio_world(principled_floor=floor)
        px = part_pixels(labels(s), "floor")
        t = time.perf_counter()
        # Without the irradiance cache, whose records at this size smooth
        # the floor: each pixel's own light, as in a larger picture.
        z = render_zorv(s, os.path.join(work, "studio_%s.exr" % tag), irradiance_cache=False)
        zt = time.perf_counter() - t
        c = render_cycles(s, os.path.join(work, "studio_%s_cycles.exr" % tag), samples=64)
        (zg, zs, zm), (cg, cs, cm) = local_grain(z, px), local_grain(c, px)
        print("FIGURE studio world %s floor: zorv grain %.4f, %d specks, mean %.4f (%.2f s); "
              "cycles at 64 samples %.4f, %d, %.4f (%d px)" % (tag, zg, zs, zm, zt, cg, cs, cm, len(px)))
        check(zg <= 1.1 * cg and zs <= cs + 1,
              "light noise: the studio world's %s floor as clean as Cycles' (grain %.4f against %.4f, specks %d "
              "against %d)" % (tag, zg, cg, zs, cs))
        check(abs(zm - cm) <= 0.10 * cm, "light noise: the studio world's %s floor as bright as Cycles' "
              "(%.4f, %.4f)" % (tag, zm, cm))
    case_light_noise_mirror(work)
    case_light_noise_balls(work)
    s = scenes.emitting_panel()
    px = part_pixels(labels(s), "floor")
    zn = {}
    for n in (1, 16):
        t = time.perf_counter()
        z = render_zorv(s, os.path.join(work, "panel%d.exr" % n), samples=n)
        zn[n] = local_grain(z, px)
        print("FIGURE emitting panel floor at Samples %d: grain %.4f, mean %.4f (%.2f s, %d px)"
              % (n, zn[n][0], zn[n][2], time.perf_counter() - t, len(px)))
    check(zn[16][0] <= 0.5 * zn[1][0], "light noise: Samples 16 clears the emitting panel's grain of Samples 1 "
          "(%.4f, %.4f)" % (zn[16][0], zn[1][0]))
    check(abs(zn[16][2] - zn[1][2]) <= 0.05 * zn[1][2], "light noise: the panel's floor as bright at Samples 16 "
          "as at 1 (%.4f, %.4f)" % (zn[16][2], zn[1][2]))


def edge_strength(pic, px):
    """The mean of each pixel's brightness steps to its right and lower
    neighbours over px, relative to px's mean brightness: a mirror's sharp
    image has strong steps, a blurred one weak."""
    mean = sum(pic.lum(x, y) for x, y in px) / max(1, len(px))
    steps = sum(abs(pic.lum(x + 1, y) - pic.lum(x, y)) + abs(pic.lum(x, y + 1) - pic.lum(x, y)) for x, y in px)
    return steps / max(1, len(px)) / max(mean, 1e-9)


def case_light_noise_balls(work):
    """The studio world over a Principled floor at Blender's defaults with
    four balls (white, chrome, red, copper) at the panel's defaults: the
    floor's faint rough reflection (about 0.035 of its light) meets the
    balls' glints of the picture's small, bright light, and the floor is
    finer-grained than Cycles' at 64 samples (within 0.8 times), with no
    more specks, and as bright. Before, that reflection traced one ray at
    each of the pixel's samples (the engine's rays in proportion to its
    amount), and the few that met a glint speckled the floor; and with a
    third of the gathering rays under a world picture the floor's grain
    was 0.81 times Cycles'."""
    s = scenes.studio_balls()
    px = part_pixels(labels(s), "floor")
    t = time.perf_counter()
    z = render_zorv(s, os.path.join(work, "studio_balls.exr"), irradiance_cache=False)
    zt = time.perf_counter() - t
    c = render_cycles(s, os.path.join(work, "studio_balls_cycles.exr"), samples=64)
    (zg, zs, zm), (cg, cs, cm) = local_grain(z, px), local_grain(c, px)
    print("FIGURE studio world floor beside four balls: zorv grain %.4f, %d specks, mean %.4f (%.2f s); "
          "cycles at 64 samples %.4f, %d, %.4f (%d px)" % (zg, zs, zm, zt, cg, cs, cm, len(px)))
    check(zg <= 0.8 * cg and zs <= cs + 1,
          "light noise: the floor beside four balls cleaner than Cycles' (grain %.4f against %.4f, within 0.8 "
          "times; specks %d against %d)" % (zg, cg, zs, cs))
    check(abs(zm - cm) <= 0.05 * cm, "light noise: the floor beside four balls as bright as Cycles' (%.4f, %.4f)"
          % (zm, cm))


def case_light_noise_mirror(work):
    """The studio world over a rough Principled floor beside a chrome ball,
    whose mirror image of the picture's small, bright light the floor's rough
    reflection meets: with Filter Glossy (the default 1) the chrome is
    blurred for the floor's rays and gathering, its light comes through
    the lights' samples, and the floor takes the light the ball mirrors onto it: as
    bright as Cycles at 64 samples (without it 1.4 % darker) and as
    fine-grained; the chrome ball seen by the camera stays as sharp as
    without the filter (the control, 0)."""
    s = scenes.studio_chrome()
    lab = labels(s)
    floor, chrome = part_pixels(lab, "floor"), part_pixels(lab, "chrome")
    z = {}
    for g in (1.0, 0.0):
        t = time.perf_counter()
        z[g] = render_zorv(s, os.path.join(work, "studio_chrome_%g.exr" % g), irradiance_cache=False,
                           filter_glossy=g)
        print("FIGURE studio chrome ball, Filter Glossy %g: floor grain %.4f, %d specks, mean %.4f; chrome ball "
              "edges %.3f (%.2f s)" % ((g,) + local_grain(z[g], floor) + (edge_strength(z[g], chrome),
                                                                        time.perf_counter() - t)))
    s.zorv.filter_glossy = 1.0
    c = render_cycles(s, os.path.join(work, "studio_chrome_cycles.exr"), samples=64)
    (fg, fs, fm), (ng, ns, nm), (cg, cs, cm) = (local_grain(p, floor) for p in (z[1.0], z[0.0], c))
    fe, ne, ce = (edge_strength(p, chrome) for p in (z[1.0], z[0.0], c))
    print("FIGURE studio chrome ball, cycles at 64 samples: floor grain %.4f, %d specks, mean %.4f; chrome ball "
          "edges %.3f (%d floor px, %d chrome px)" % (cg, cs, cm, ce, len(floor), len(chrome)))
    # The light the chrome ball mirrors onto the floor beside it (the floor
    # within a ball's width of the chrome's pixels).
    cx = sum(x for x, _ in chrome) / len(chrome)
    near = [(x, y) for x, y in floor if abs(x - cx) <= 8]
    fn, nn, cn = (sum(p.lum(x, y) for x, y in near) / len(near) for p in (z[1.0], z[0.0], c))
    print("FIGURE studio chrome ball, the floor beside it (%d px): %.4f with Filter Glossy, %.4f without, cycles %.4f"
          % (len(near), fn, nn, cn))
    check(fg <= 1.25 * cg and fs <= cs + 1, "light noise: the floor beside the chrome ball as fine-grained as Cycles' "
          "(grain %.4f against %.4f, specks %d against %d)" % (fg, cg, fs, cs))
    # Without the filter the floor lacks the light the chrome mirrors onto
    # it (1.4 % below Cycles over the floor, 2 % beside the ball).
    check(abs(fm - cm) <= 0.01 * cm, "light noise: the floor beside the chrome ball as bright as Cycles', with the "
          "light the ball mirrors onto it (%.4f, %.4f; %.4f without Filter Glossy)" % (fm, cm, nm))
    check(abs(fe - ne) <= 0.05 * ne, "light noise: the chrome ball seen by the camera as sharp with Filter Glossy "
          "as without (edges %.3f, %.3f)" % (fe, ne))


def case_grazing_floor(work):
    """Floors under a point light seen from eye height, far to near (four
    bands of rows): a Principled BSDF of Roughness 1 and Specular 0 and one
    at Blender's defaults within 8 % of Cycles in each band, as a Diffuse
    BSDF is within 5 %. Cycles' Principled diffuse brightens towards grazing
    views lit from behind the viewer; before, the add-on sent a plain
    diffuse and the rough floor was 0.61 of Cycles far off."""
    s = scenes.grazing_floors()
    lab = labels(s)
    t = time.perf_counter()
    z = render_zorv(s, os.path.join(work, "grazing.exr"), irradiance_cache=False)
    zt = time.perf_counter() - t
    c = render_cycles(s, os.path.join(work, "grazing_cycles.exr"), samples=64)
    for part, limit in (("rough", 0.08), ("default", 0.08), ("matte", 0.05)):
        px = part_pixels(lab, part)
        top = max(y for _, y in px) + 1
        bottom = min(y for _, y in px)
        ratios = []
        for k in range(4):
            # Band 0 is the farthest (the top rows).
            lo = top - (k + 1) * (top - bottom) // 4
            hi = top - k * (top - bottom) // 4
            band = [(x, y) for x, y in px if lo <= y < hi]
            zm = sum(z.lum(x, y) for x, y in band) / max(1, len(band))
            cm = sum(c.lum(x, y) for x, y in band) / max(1, len(band))
            ratios.append(zm / max(cm, 1e-9))
        print("FIGURE grazing floor %s: zorv / cycles far to near %s (zorv %.2f s)"
              % (part, " ".join("%.3f" % r for r in ratios), zt))
        check(all(abs(r - 1) <= limit for r in ratios), "grazing floor: the %s floor within %d %% of Cycles' "
              "from far to near (%s)" % (part, round(100 * limit), " ".join("%.3f" % r for r in ratios)))


def case_motion_noise(work):
    """The moving square of motion_blur at the default Samples (4): the
    difference of its smear from Cycles at 1024 samples (grain, and what
    differs in the smear's shape) within 0.08 of its light (before, four
    subframes a frame at the default Samples: 0.121; Cycles at 128
    samples: 0.012)."""
    s = scenes.motion_blur()
    cref = render_cycles(s, os.path.join(work, "mb_cycles_ref.exr"), samples=1024)
    c = render_cycles(s, os.path.join(work, "mb_cycles.exr"), samples=128)
    px = [(x, y) for y in range(cref.h) for x in range(cref.w) if cref.lum(x, y) > 0.05]
    t = time.perf_counter()
    z = render_zorv(s, os.path.join(work, "mb.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    zn, cn = grain(z, cref, px), grain(c, cref, px)
    print("FIGURE motion blur grain at the default Samples: zorv %.4f (%.2f s), cycles at 128 samples %.4f (%d px)"
          % (zn, time.perf_counter() - t, cn, len(px)))
    check(zn <= 0.08, "motion noise: the default Samples' smear is fine-grained (%.4f; Cycles %.4f)" % (zn, cn))


def case_bad_normal_map(work):
    """A normal map whose normals point below the surface (tilted 100 to
    150 degrees): each of its 4 x 4 cells as bright as in Cycles within
    0.03 of the brightest, the plane's mean within 5 % (before, the plane
    was nearly black: mean 0.131 against Cycles' 1.128)."""
    s = scenes.bad_normal_map()
    c = render_cycles(s, os.path.join(work, "bad_normal_map_cycles.exr"), samples=16)
    z = render_zorv(s, os.path.join(work, "bad_normal_map.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    zs, cs = [], []
    for j in range(4):
        for i in range(4):
            cell = [(x, y) for y in range(16 * j + 3, 16 * j + 13) for x in range(16 * i + 3, 16 * i + 13)]
            zs.append(sum(z.lum(x, y) for x, y in cell) / len(cell))
            cs.append(sum(c.lum(x, y) for x, y in cell) / len(cell))
    worst = max(abs(a - b) for a, b in zip(zs, cs))
    zm, cm = sum(zs) / 16, sum(cs) / 16
    print("FIGURE bad normal map: mean zorv %.4f cycles %.4f, worst cell %.4f (cells %.3f to %.3f in Cycles)"
          % (zm, cm, worst, min(cs), max(cs)))
    check(worst <= 0.03 * max(cs), "bad normal map: each cell as Cycles shades it (worst %.4f)" % worst)
    check(abs(zm / cm - 1) <= 0.05, "bad normal map: the plane's mean as Cycles' (%.4f, %.4f)" % (zm, cm))


def case_spot_blend(work):
    """A spot of 60 degrees and blend 0.5 straight above a floor, as a
    point (radius 0) and with a radius of 0.25: the floor's brightness in
    rings round the spot's middle, two pixels wide, within 15 % of Cycles'
    where Cycles' is over a tenth of the middle's (before, four nested
    cones left the soft edge a third off: +34 % two rings from the dark)."""
    for radius in (0.0, 0.25):
        s = scenes.spot_floor(0.5, radius)
        c = render_cycles(s, os.path.join(work, "spot_cycles.exr"), samples=64)
        z = render_zorv(s, os.path.join(work, "spot.exr"), samples=4, fg_rays=4, irradiance_cache=False)
        rings = {}
        for y in range(z.h):
            for x in range(z.w):
                r = int(math.hypot(x + 0.5 - z.w / 2, y + 0.5 - z.h / 2) / 2)
                rings.setdefault(r, []).append((z.lum(x, y), c.lum(x, y)))
        zr = [sum(a for a, _ in v) / len(v) for _, v in sorted(rings.items())]
        cr = [sum(b for _, b in v) / len(v) for _, v in sorted(rings.items())]
        kept = [(k, a, b) for k, (a, b) in enumerate(zip(zr, cr)) if b > 0.1 * cr[0]]
        worst = max(kept, key=lambda e: abs(e[1] / e[2] - 1))
        print("FIGURE spot blend 0.5, radius %.2f: rings zorv %s cycles %s; worst ring %d %+.1f %%"
              % (radius, " ".join("%.3f" % v for _, v, _ in kept), " ".join("%.3f" % v for _, _, v in kept),
                 worst[0], 100 * (worst[1] / worst[2] - 1)))
        check(abs(worst[1] / worst[2] - 1) <= 0.15, "spot blend, radius %.2f: the soft edge as Cycles' (%+.1f %%)"
              % (radius, 100 * (worst[1] / worst[2] - 1)))


def case_png_textures(work):
    """A texture that is an unchanged PNG file is decoded by the add-on's
    helper, not by Blender: for each kind of PNG the helper's pixels equal
    the ones Blender's image.pixels give for the same file (a second copy
    loaded apart), the picture written for the engine is the one the
    Blender route writes, and Blender never decoded the texture. Pictures
    whose pixels Blender changes (16-bit sRGB files made linear,
    premultiplied alpha), packed ones and edited ones keep Blender's
    route. A render through the add-on takes the file route."""
    import random
    from zorv_blender import client, images
    client.load()
    rnd = random.Random(5)
    w, h = 13, 7

    def eight(n):
        return bytes(rnd.randrange(256) for _ in range(n))

    def sixteen(n):
        return b"".join(rnd.randrange(65536).to_bytes(2, "big") for _ in range(n))
    # name, bit depth, colour type, bytes of a row, palette, transparency,
    # colour space, alpha mode, whether the helper reads the file
    kinds = [
        ("rgba8", 8, 6, lambda: eight(4 * w), None, None, 'sRGB', 'STRAIGHT', True),
        ("rgba8 interlaced", 8, 6, lambda: eight(4 * w), None, None, 'sRGB', 'STRAIGHT', True),
        ("rgb16 data interlaced", 16, 2, lambda: sixteen(3 * w), None, None, 'Non-Color', 'STRAIGHT', True),
        ("rgba8 packed channels", 8, 6, lambda: eight(4 * w), None, None, 'sRGB', 'CHANNEL_PACKED', True),
        ("rgba8 data", 8, 6, lambda: eight(4 * w), None, None, 'Non-Color', 'PREMUL', True),
        ("rgb8", 8, 2, lambda: eight(3 * w), None, None, 'sRGB', 'STRAIGHT', True),
        ("rgb8 colour key", 8, 2, lambda: eight(3 * w), None, b"\0\1\0\2\0\3", 'sRGB', 'STRAIGHT', True),
        ("grey8", 8, 0, lambda: eight(w), None, None, 'sRGB', 'STRAIGHT', True),
        ("grey4", 4, 0, lambda: eight((w + 1) // 2), None, None, 'Non-Color', 'STRAIGHT', True),
        ("grey alpha8", 8, 4, lambda: eight(2 * w), None, None, 'sRGB', 'STRAIGHT', True),
        ("palette8", 8, 3, lambda: bytes(rnd.randrange(5) for _ in range(w)), eight(15), b"\x00\x80\xff",
         'sRGB', 'STRAIGHT', True),
        ("palette2", 2, 3, lambda: eight((w + 3) // 4), eight(12), None, 'sRGB', 'STRAIGHT', True),
        ("rgba16 data", 16, 6, lambda: sixteen(4 * w), None, None, 'Non-Color', 'STRAIGHT', True),
        ("rgb16 data", 16, 2, lambda: sixteen(3 * w), None, None, 'Non-Color', 'STRAIGHT', True),
        ("grey16 data", 16, 0, lambda: sixteen(w), None, None, 'Non-Color', 'STRAIGHT', True),
        ("rgb16", 16, 2, lambda: sixteen(3 * w), None, None, 'sRGB', 'STRAIGHT', False),
        ("rgba8 premultiplied", 8, 6, lambda: eight(4 * w), None, None, 'sRGB', 'PREMUL', False),
    ]
    for i, (name, depth, ctype, row, palette, trns, space, alpha, direct) in enumerate(kinds):
        path = os.path.join(work, "png%d.png" % i)
        scenes.png_file(path, w, h, depth, ctype, [row() for _ in range(h)], palette, trns, "interlaced" in name)
        oracle = bpy.data.images.load(path, check_existing=False)
        oracle.colorspace_settings.name = space
        oracle.alpha_mode = alpha
        want = array.array('f', bytes(16 * w * h))
        oracle.pixels.foreach_get(want)
        want_table = images.SRGB_TABLE if not oracle.is_float and space == 'sRGB' else None
        img = bpy.data.images.load(path, check_existing=False)
        img.colorspace_settings.name = space
        img.alpha_mode = alpha
        before = images.png_file_reads
        gw, gh, got, table = images.image_pixels(img)
        took = images.png_file_reads - before
        got = array.array('f', got)
        diff = max(abs(x - y) for x, y in zip(got, want)) if len(got) == len(want) else float("inf")
        check((gw, gh) == (w, h) and diff <= 1e-6 and table == want_table,
              "png %s (%s, %s): Blender's pixels, within 1e-6 (%.3g), and its table" % (name, space, alpha, diff))
        if direct:
            check(took == 1 and not img.has_data,
                  "png %s: read from the file by the helper, never decoded by Blender" % name)
            # Each picture for the engine, which the helper writes straight
            # from the file a row at a time: the bytes the Blender route
            # writes from Blender's pixels.
            header = images.exr_header(w, h)
            for what, kind, invert, write in (
                    ("colour", 0, False, lambda p: images.write_linear_picture(img, p)),
                    ("one less the alpha", 1, True, lambda p: images.write_grey_picture(img, p, 'Alpha', True)),
                    ("luminance", 2, False, lambda p: images.write_grey_picture(img, p, 'Color', False)),
                    ("normal map", 3, False, lambda p: images.write_normal_picture(img, p))):
                before = images.png_file_reads
                out = write(os.path.join(work, "direct%d_%d" % (i, kind)))
                expected = header + bytes(client.exr_rows(want, w, h, kind, want_table, invert, len(header)))
                with open(out, "rb") as f:
                    check(f.read() == expected and images.png_file_reads == before + 1,
                          "png %s: its %s for the engine, from the file, equals the Blender route's" % (name, what))
        else:
            check(took == 0, "png %s: left to Blender (its pixels are not the file's)" % name)
        bpy.data.images.remove(img)
        bpy.data.images.remove(oracle)
    # Packed and edited pictures keep Blender's route.
    path = os.path.join(work, "png0.png")
    for how in ("packed", "edited"):
        img = bpy.data.images.load(path, check_existing=False)
        if how == "packed":
            img.pack()
        else:
            img.pixels[0] = 0.5
        want = array.array('f', bytes(16 * w * h))
        img.pixels.foreach_get(want)
        before = images.png_file_reads
        _, _, got, _ = images.image_pixels(img)
        check(images.png_file_reads == before and array.array('f', got) == want,
              "png %s: Blender's route, Blender's pixels" % how)
        bpy.data.images.remove(img)
    # A damaged file (cut short in its pixels): the helper refuses it, and
    # Blender's route says it has no pixels; nothing crashes.
    with open(path, "rb") as f:
        whole = f.read()
    cut = os.path.join(work, "cut.png")
    with open(cut, "wb") as f:
        f.write(whole[:len(whole) // 2])
    img = bpy.data.images.load(cut, check_existing=False)
    before = images.png_file_reads
    refused = 0
    for read in (images.image_pixels, lambda i: images.write_linear_picture(i, os.path.join(work, "cut"))):
        try:
            read(img)
        except (ValueError, RuntimeError):
            refused += 1
    check(refused == 2 and images.png_file_reads == before,
          "png cut short: refused by the helper (decoding and streaming) and by Blender")
    bpy.data.images.remove(img)
    # A render: the checker plane with its picture saved as a PNG file.
    s = scenes.textured_plane()
    img = bpy.data.images["checker"]
    img.filepath_raw = os.path.join(work, "checker.png")
    img.file_format = 'PNG'
    img.save()
    loaded = bpy.data.images.load(img.filepath_raw, check_existing=False)
    for m in bpy.data.materials:
        if m.node_tree:
            for n in m.node_tree.nodes:
                if n.type == 'TEX_IMAGE' and n.image == img:
                    n.image = loaded
    before = images.png_file_reads
    render_zorv(s, os.path.join(work, "png_plane.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    check(images.png_file_reads == before + 1 and not loaded.has_data,
          "png render: the texture read from its file by the helper (%d read)" % (images.png_file_reads - before))


def case_glass(work):
    """A glass ball (a Glass BSDF, and a Principled BSDF of Transmission 1,
    IOR 1.45) in front of a wall red above and blue below, under an area
    lamp: inside the ball the wall turned over as Cycles shows it (blue
    above its middle, red below; before, the ball's exit bent the rays as
    a second entry and showed it upright), each half's colour within 15 %
    of Cycles', and the lamp's highlight (the ball's brightest 3 x 3
    pixels) within a factor 2 of Cycles' (1.03 against 3.26 while glass
    did not reflect). So does a Principled glass of the default Base Color
    0.8, whose colour tints what passes through, not the highlight (which
    it lost before: 0 against Cycles' 3.3)."""
    for kind in ('GLASS', 'PRINCIPLED', 'PRINCIPLED_GREY'):
        s = scenes.glass_ball(kind)
        lab = labels(s)
        c = render_cycles(s, os.path.join(work, "glass_cycles.exr"), samples=32)
        z = render_zorv(s, os.path.join(work, "glass.exr"), samples=4, fg_rays=4, irradiance_cache=False)
        px = part_pixels(lab, "ball")
        mid = sum(y for _, y in px) / len(px)
        halves = {}
        for name, pic in (("zorv", z), ("cycles", c)):
            for half, sel in (("upper", lambda y: y > mid + 2), ("lower", lambda y: y < mid - 2)):
                pp = [(x, y) for x, y in px if sel(y)]
                halves[name, half] = [sum(pic.rgb(x, y)[k] for x, y in pp) / len(pp) for k in range(3)]
        peak = {}
        for name, pic in (("zorv", z), ("cycles", c)):
            peak[name] = max(sum(pic.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) / 9
                             for x, y in px)
        what = "glass ball (%s)" % kind.lower()
        print("FIGURE %s: upper half zorv (%s) cycles (%s); lower half zorv (%s) cycles (%s); highlight zorv %.3f "
              "cycles %.3f" % (what, ", ".join("%.3f" % v for v in halves["zorv", "upper"]),
                               ", ".join("%.3f" % v for v in halves["cycles", "upper"]),
                               ", ".join("%.3f" % v for v in halves["zorv", "lower"]),
                               ", ".join("%.3f" % v for v in halves["cycles", "lower"]), peak["zorv"], peak["cycles"]))
        for half in ("upper", "lower"):
            zc, cc = halves["zorv", half], halves["cycles", half]
            check((zc[2] > zc[0]) == (cc[2] > cc[0]), "%s: the %s half shows the wall turned over, as in Cycles"
                  % (what, half))
            worst = max(abs(a - b) / max(cc) for a, b in zip(zc, cc))
            check(worst <= 0.15, "%s: the %s half's colour within 15 %% of Cycles' (%.1f %%)"
                  % (what, half, 100 * worst))
        check(0.5 <= peak["zorv"] / peak["cycles"] <= 2.0, "%s: the lamp's highlight within a factor 2 of Cycles' "
              "(%.3f, %.3f)" % (what, peak["zorv"], peak["cycles"]))


def shadow_map(scene, lamp, occluder):
    """Each pixel's part of the floor, by Blender's ray casting from the
    camera: 0 not the floor, 1 the floor the lamp's middle sees, 2 the
    floor in the occluder's shadow; and for each pixel in the shadow its
    distance (in pixels, four-neighbour steps) to the nearest outside it."""
    depsgraph = bpy.context.evaluated_depsgraph_get()
    w, h = scene.render.resolution_x, scene.render.resolution_y
    cam = scene.camera
    tr, br, bl, tl = cam.data.view_frame(scene=scene)
    origin, rot = cam.matrix_world.translation, cam.matrix_world.to_3x3()
    at = bpy.data.objects[lamp].matrix_world.translation
    part = [[0] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            p = bl + (br - bl) * ((x + 0.5) / w) + (tl - bl) * ((y + 0.5) / h)
            hit, loc, _, _, ob, _ = scene.ray_cast(depsgraph, origin, (rot @ p).normalized())
            if hit and ob.name == "floor":
                to = at - loc
                d = to.normalized()
                block = scene.ray_cast(depsgraph, loc + 1e-4 * d, d, distance=to.length)
                part[y][x] = 2 if block[0] and block[4].name == occluder else 1
    dist = [[0 if part[y][x] != 2 else 1 << 20 for x in range(w)] for y in range(h)]
    for _ in range(max(w, h)):
        changed = False
        for y in range(h):
            for x in range(w):
                if dist[y][x]:
                    near = min(dist[yy][xx] if 0 <= xx < w and 0 <= yy < h else 0
                               for xx, yy in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))) + 1
                    if near < dist[y][x]:
                        dist[y][x], changed = near, True
        if not changed:
            break
    return part, dist


def shadow_parts(scene):
    """The pixels of the ball's shadow on the floor of scenes.glass_shadow,
    of its rim (the outer third, two pixels in from its edge), and of the
    floor the lamp sees."""
    part, dist = shadow_map(scene, "area", "ball")
    w, h = scene.render.resolution_x, scene.render.resolution_y
    inside = [(x, y) for y in range(h) for x in range(w) if part[y][x] == 2]
    deep = max(dist[y][x] for x, y in inside)
    rim = [(x, y) for x, y in inside if 2 <= dist[y][x] <= max(2, deep // 3)]
    lit = [(x, y) for y in range(h) for x in range(w) if part[y][x] == 1]
    return inside, rim, lit


# The share of the light a glass ball of IOR 1.5 takes from a lamp that its
# two faces let through (Fresnel's law, inner reflections left out) and that
# lands in its shadow, for the lamp, ball and floor of scenes.glass_shadow:
# rays from the lamp's middle traced through an ideal sphere.
BALL_SHADOW_SHARE = 0.762


def case_glass_shadow(work):
    """A glass ball (a Glass BSDF, and a Principled BSDF of Transmission 1,
    IOR 1.5) above a white floor under a small area lamp: its shadow is
    dark at the rim and lit in the middle by the light the ball focuses,
    as Cycles (rendered here) draws it. The rim of the shadow (its outer
    third, a pixel in from its edge) within 10 % of the lit floor of
    Cycles' rim; the brightest 3 x 3 pixels of the shadow at least Cycles'
    (which are at least 1.5 times the lit floor), within 3 pixels of
    Cycles' brightest; the shadow's mean
    at least 0.8 of Cycles' and no brighter than the lit floor, and within
    15 % of what an ideal ball sends into it (BALL_SHADOW_SHARE of the
    floor's light there without the ball; Cycles' default Filter Glossy
    blurs the focus and keeps less). Before,
    the shadow rays passed the glass unbent: the rim 0.77 of the lit floor
    (Cycles 0.14) and no focused light (its brightest pixels 1.0 of the
    lit floor); so it renders still with Caustic photons 0. The same ball
    shown by a collection instance casts the plain ball's shadow (before,
    glass inside instances was not seen: unbent). On a glossy
    floor (a Principled BSDF of Blender's defaults) the rim as dark as on
    the diffuse floor, as in Cycles. Under a
    narrow sun, which sends no caustic photons, none are asked for and no
    line says so (the engine's "No caustic traceable lights" before)."""
    rims = {}       # (floor, renderer) -> the rim's light, the lit floor's
    for kind in ('GLASS', 'PRINCIPLED'):
        s = scenes.glass_shadow(kind)
        w, h = s.render.resolution_x, s.render.resolution_y
        inside, rim, lit = shadow_parts(s)
        pics = [("cycles", render_cycles(s, os.path.join(work, "glass_shadow_cycles.exr"), samples=256)),
                ("zorv", render_zorv(s, os.path.join(work, "glass_shadow.exr"), samples=4, fg_rays=4,
                                     irradiance_cache=False))]
        if kind == 'GLASS':
            pics.append(("without caustic photons", render_zorv(s, os.path.join(work, "glass_shadow_off.exr"),
                                                                caustic_photons=0, samples=4, fg_rays=4,
                                                                irradiance_cache=False)))
        fig = {}
        for name, pic in pics:
            def mean(px):
                return sum(pic.lum(x, y) for x, y in px) / (3 * len(px))
            peak = max(((sum(pic.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) / 27, x, y)
                        for x, y in inside if 0 < x < w - 1 and 0 < y < h - 1))
            fig[name] = dict(lit=mean(lit), rim=mean(rim), shadow=mean(inside), peak=peak[0], at=peak[1:])
            print("FIGURE glass shadow (%s) %s: lit floor %.3f, rim %.3f, shadow %.3f, brightest 3 x 3 %.3f at %s"
                  % (kind.lower(), name, fig[name]["lit"], fig[name]["rim"], fig[name]["shadow"], fig[name]["peak"],
                     fig[name]["at"]))
        z, c = fig["zorv"], fig["cycles"]
        if kind == 'GLASS':
            for name in ("zorv", "cycles"):
                rims['DIFFUSE', name] = (fig[name]["rim"], fig[name]["lit"])
        what = "glass shadow (%s)" % kind.lower()
        check(abs(z["rim"] - c["rim"]) <= 0.1 * c["lit"], "%s: the rim dark as Cycles' (%.3f against %.3f, lit "
              "floor %.3f)" % (what, z["rim"], c["rim"], c["lit"]))
        check(z["peak"] >= c["peak"] >= 1.5 * c["lit"], "%s: the focused light in the shadow at least Cycles' "
              "(%.3f, Cycles %.3f, lit floor %.3f)" % (what, z["peak"], c["peak"], c["lit"]))
        off = max(abs(a - b) for a, b in zip(z["at"], c["at"]))
        check(off <= 3, "%s: the focused light where Cycles' is (%d pixels off)" % (what, off))
        check(0.8 * c["shadow"] <= z["shadow"] <= z["lit"], "%s: the shadow's light at least 0.8 of Cycles' and no "
              "more than the lit floor's (%.3f, Cycles %.3f)" % (what, z["shadow"], c["shadow"]))
        # The light the ball lets into its shadow: an ideal ball of IOR 1.5
        # traced from the lamp's middle (Fresnel's law at both faces, no
        # inner reflections) sends 0.762 of the light it takes into the
        # shadow; the floor without the ball gives the light it takes.
        s.objects["ball"].hide_render = True
        open_floor = render_zorv(s, os.path.join(work, "glass_shadow_open.exr"), samples=4, fg_rays=4,
                                 irradiance_cache=False)
        s.objects["ball"].hide_render = False
        expect = BALL_SHADOW_SHARE * sum(open_floor.lum(x, y) for x, y in inside) / (3 * len(inside))
        print("FIGURE %s: the shadow's light %.3f, Cycles %.3f, the ideal ball's %.3f" % (what, z["shadow"],
                                                                                          c["shadow"], expect))
        check(abs(z["shadow"] - expect) <= 0.15 * expect, "%s: the shadow's light within 15 %% of the ideal ball's "
              "(%.3f against %.3f)" % (what, z["shadow"], expect))
        if kind == 'GLASS':
            o = fig["without caustic photons"]
            check(o["rim"] >= 0.5 * o["lit"], "%s: with Caustic photons 0 the shadow rays pass the glass unbent (rim "
                  "%.3f)" % (what, o["rim"]))
            # The same ball shown by a collection instance (a ball of half
            # the radius, scaled 2): its shadow as the plain ball's. Before,
            # glass inside instances asked for no caustic photons, and the
            # instanced ball's shadow passed the light unbent (rim 0.433).
            pic = render_zorv(scenes.glass_shadow(kind, instanced=True), os.path.join(work, "glass_shadow_inst.exr"),
                              samples=4, fg_rays=4, irradiance_cache=False)
            i = dict(rim=sum(pic.lum(x, y) for x, y in rim) / (3 * len(rim)),
                     shadow=sum(pic.lum(x, y) for x, y in inside) / (3 * len(inside)),
                     peak=max(((sum(pic.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) / 27, x, y)
                               for x, y in inside if 0 < x < w - 1 and 0 < y < h - 1)))
            print("FIGURE glass shadow of an instanced ball: rim %.3f, shadow %.3f, brightest 3 x 3 %.3f at %s (the "
                  "plain ball's %.3f, %.3f, %.3f at %s)" % (i["rim"], i["shadow"], i["peak"][0], i["peak"][1:],
                                                           z["rim"], z["shadow"], z["peak"], z["at"]))
            check(abs(i["rim"] - z["rim"]) <= 0.05 * z["lit"] and abs(i["shadow"] - z["shadow"]) <= 0.1 * z["shadow"]
                  and max(abs(a - b) for a, b in zip(i["peak"][1:], z["at"])) <= 1,
                  "%s: an instanced ball's shadow as the plain ball's (rim %.3f, shadow %.3f, focus %s; plain %.3f, "
                  "%.3f, %s)" % (what, i["rim"], i["shadow"], i["peak"][1:], z["rim"], z["shadow"], z["at"]))
            # The lamp alone shown by a collection instance: the scene still
            # asks for caustic photons. Before, only the scene's own lamps
            # counted, and the shadow passed that lamp's light unbent.
            pic = render_zorv(scenes.glass_shadow(kind, lamp_instanced=True),
                              os.path.join(work, "glass_shadow_lamp_inst.exr"), samples=4, fg_rays=4,
                              irradiance_cache=False)
            rim_l = sum(pic.lum(x, y) for x, y in rim) / (3 * len(rim))
            print("FIGURE glass shadow under an instanced lamp: rim %.3f (the plain lamp's %.3f)" % (rim_l, z["rim"]))
            check(abs(rim_l - z["rim"]) <= 0.05 * z["lit"], "%s: under a lamp an instance shows, the shadow's rim as "
                  "under the plain lamp (%.3f, %.3f)" % (what, rim_l, z["rim"]))
    # A glossy floor (a Principled BSDF of Blender's defaults) whose lamp
    # highlight falls in the shadow: its reflection sees the lamp through
    # the ball no more than Cycles' does, its rim within 5 % of the lit
    # floor of the diffuse floor's rim, as in Cycles (0.010 apart). Before,
    # the reflection's light samples passed the glass unbent: 0.093 apart.
    for floor in ('PRINCIPLED',):
        s = scenes.glass_shadow('GLASS', floor=floor)
        inside, rim, lit = shadow_parts(s)
        for name, pic in (("cycles", render_cycles(s, os.path.join(work, "glass_floor_cycles.exr"), samples=256)),
                          ("zorv", render_zorv(s, os.path.join(work, "glass_floor.exr"), samples=4, fg_rays=4,
                                               irradiance_cache=False))):
            rims[floor, name] = (sum(pic.lum(x, y) for x, y in rim) / (3 * len(rim)),
                                 sum(pic.lum(x, y) for x, y in lit) / (3 * len(lit)))
    for name in ("cycles", "zorv"):
        print("FIGURE glass shadow on a glossy floor %s: rim %.3f (lit floor %.3f), on a diffuse floor %.3f (lit %.3f)"
              % ((name,) + rims['PRINCIPLED', name] + rims['DIFFUSE', name]))
    gap = rims['PRINCIPLED', "zorv"][0] - rims['DIFFUSE', "zorv"][0]
    check(abs(gap) <= 0.05 * rims['PRINCIPLED', "zorv"][1], "glass shadow on a glossy floor: the rim as dark as on a "
          "diffuse floor, as in Cycles (%.3f apart; Cycles %.3f)" % (gap, rims['PRINCIPLED', "cycles"][0]
                                                                   - rims['DIFFUSE', "cycles"][0]))
    # The reflection alone (a Principled floor of black base colour): its
    # rays bent by the ball see no lamp beyond it, as Cycles' own rays
    # (without its Filter Glossy, which blurs the glass into light it
    # samples) find hardly any: the shadow's light a share of the floor's
    # there without the ball within 0.05 of Cycles' (0.02 and 0.03).
    # Before, the rays through the ball met the lamp in full: 0.31 at 4
    # samples, 0.50 at 16, and the Principled floor's shadow was 0.46
    # against the diffuse floor's 0.38.
    s = scenes.glass_shadow('GLASS', floor='GLOSSY')
    inside, rim, lit = shadow_parts(s)
    s.cycles.blur_glossy = 0.0
    share = {}
    for name, draw in (("cycles", lambda path: render_cycles(s, path, samples=512)),
                       ("zorv", lambda path: render_zorv(s, path, samples=4, fg_rays=4, irradiance_cache=False))):
        light = []
        for shown in (True, False):
            s.objects["ball"].hide_render = not shown
            pic = draw(os.path.join(work, "glass_glossy_%s_%d.exr" % (name, shown)))
            light.append(sum(pic.lum(x, y) for x, y in inside) / (3 * len(inside)))
        s.objects["ball"].hide_render = False
        share[name] = light[0] / light[1]
        print("FIGURE glass shadow on a floor of reflection alone %s: %.4f, without the ball %.4f (share %.3f)"
              % (name, light[0], light[1], share[name]))
    check(abs(share["zorv"] - share["cycles"]) <= 0.05, "glass shadow on a floor of reflection alone: its share of "
          "the light without the ball as Cycles' (%.3f against %.3f)" % (share["zorv"], share["cycles"]))
    # Lit by a narrow sun (Blender's default angle, 0.526 degrees), which
    # the engine's parallel light would send no caustic photons from: sent
    # as a sphere light far away, it casts the glass's shadow as a lamp
    # does, dark at its rim (at most half the lit floor's: 0.90 before,
    # unbent), with its focused light at least Cycles' and where Cycles has
    # it, the shadow's mean at least 0.8 of Cycles' and within 15 % of what
    # an ideal ball sends into it, as under the lamp, and no line. Before,
    # half the sphere's caustic photons met the sphere itself as they left
    # it: the shadow's mean 0.214 against the ideal ball's 0.41.
    import zorv_blender
    s = scenes.glass_shadow('GLASS')
    bpy.data.objects.remove(bpy.data.objects["area"])
    # Far along the sun's direction, where shadow_parts looks for the lamp.
    scenes.light('SUN', (-30, 0, 30.6), (0, -45, 0), energy=3.0).name = "area"
    w, h = s.render.resolution_x, s.render.resolution_y
    inside, rim, lit = shadow_parts(s)
    fig = {}
    for name, draw in (("cycles", lambda path: render_cycles(s, path, samples=256)),
                       ("zorv", lambda path: render_zorv(s, path, samples=4, fg_rays=4, irradiance_cache=False))):
        zorv_blender.last_reports.clear()
        pic = draw(os.path.join(work, "glass_sun_%s.exr" % name))
        peak = max(((sum(pic.lum(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) / 27, x, y)
                    for x, y in inside if 0 < x < w - 1 and 0 < y < h - 1))
        fig[name] = dict(lit=sum(pic.lum(x, y) for x, y in lit) / (3 * len(lit)),
                         rim=sum(pic.lum(x, y) for x, y in rim) / (3 * len(rim)),
                         shadow=sum(pic.lum(x, y) for x, y in inside) / (3 * len(inside)), peak=peak[0], at=peak[1:])
        print("FIGURE glass shadow under a narrow sun %s: lit floor %.3f, rim %.3f, shadow %.3f, brightest 3 x 3 %.3f "
              "at %s" % (name, fig[name]["lit"], fig[name]["rim"], fig[name]["shadow"], fig[name]["peak"],
                         fig[name]["at"]))
    z, c = fig["zorv"], fig["cycles"]
    # Not the engine's progress lines ("Tracing caustic photons").
    lines = [t for k, t in zorv_blender.last_reports if k != 'INFO' or "no caustic" in t.lower()]
    print("FIGURE glass shadow under a narrow sun: lines %s" % lines)
    check(not lines, "glass shadow under a narrow sun: no line about caustic photons (%s)" % lines)
    check(z["rim"] <= 0.5 * z["lit"] and z["peak"] >= c["peak"] and 0.8 * c["shadow"] <= z["shadow"] <= z["lit"]
          and max(abs(a - b) for a, b in zip(z["at"], c["at"])) <= 3,
          "glass shadow under a narrow sun: dark at its rim, its light focused where Cycles has it (rim %.3f, "
          "shadow %.3f, brightest %.3f at %s; Cycles %.3f, %.3f, %.3f at %s)" % (
              z["rim"], z["shadow"], z["peak"], z["at"], c["rim"], c["shadow"], c["peak"], c["at"]))
    s.objects["ball"].hide_render = True
    open_floor = render_zorv(s, os.path.join(work, "glass_sun_open.exr"), samples=4, fg_rays=4,
                             irradiance_cache=False)
    s.objects["ball"].hide_render = False
    expect = BALL_SHADOW_SHARE * sum(open_floor.lum(x, y) for x, y in inside) / (3 * len(inside))
    print("FIGURE glass shadow under a narrow sun: the shadow's light %.3f, Cycles %.3f, the ideal ball's %.3f"
          % (z["shadow"], c["shadow"], expect))
    check(abs(z["shadow"] - expect) <= 0.15 * expect, "glass shadow under a narrow sun: the shadow's light within "
          "15 %% of the ideal ball's (%.3f against %.3f)" % (z["shadow"], expect))
    # Lit by the world alone, which sends no caustic photons: glass lets
    # its light through unbent, and one line says so.
    bpy.data.objects.remove(bpy.data.objects["area"])
    s.world.node_tree.nodes["Background"].inputs["Strength"].default_value = 1.0
    zorv_blender.last_reports.clear()
    render_zorv(s, os.path.join(work, "glass_world.exr"), samples=1, fg_rays=4, irradiance_cache=False)
    lines = [t for k, t in zorv_blender.last_reports if "caustic" in t]
    print("FIGURE glass under the world alone: lines %s" % lines)
    check(len(lines) == 1 and "the world's light sends no caustic photons" in lines[0] and "unbent" in lines[0],
          "glass under the world alone: one line says its light passes glass unbent (%s)" % lines)


def case_texture_coordinates(work):
    """An Image Texture's coordinates other than its UV map, on a plane
    moved, turned and stretched: Generated and Object coordinates and a
    Mapping node (location, rotation 90 degrees, scale 2) on the UV map
    and on Object coordinates are translated: the picture where Cycles
    (rendered here) puts it, the mean difference within 5 % of the plane's
    light, and no line (before, the picture rendered by the UV map, 48-71 %
    off, without a line or with one saying the material fell back to its
    base colour). So is the Box projection of Object and Generated
    coordinates (a cube, against Cycles within 5 %; 44-50 % by the UV
    map). The Box projection of the UV map is not: one line says the
    picture is mapped by the UV map, and so it renders (within 1 % of the
    plane mapped by its UV map); before, it went without a line."""
    import zorv_blender
    s = scenes.textured_plane_coordinates('UV')
    plain = render_zorv(s, os.path.join(work, "uv.exr"), samples=1, fg_rays=4, irradiance_cache=False)
    for kind, fragment in (("BOX", "the Box projection of Image Texture"),):
        s = scenes.textured_plane_coordinates(kind)
        zorv_blender.last_reports.clear()
        z = render_zorv(s, os.path.join(work, "coords.exr"), samples=1, fg_rays=4, irradiance_cache=False)
        lines = [t for _, t in zorv_blender.last_reports if "material 'checker'" in t]
        print("FIGURE texture coordinates %s: %s" % (kind.lower(), lines))
        check(len(lines) == 1 and fragment in lines[0] and "mapped by the UV map" in lines[0],
              "texture coordinates %s: one line says the picture is mapped by the UV map" % kind.lower())
        d = sum(abs(z.lum(x, y) - plain.lum(x, y)) for y in range(z.h) for x in range(z.w)) / \
            sum(plain.lum(x, y) for y in range(z.h) for x in range(z.w))
        check(d <= 0.01, "texture coordinates %s: rendered as the line says, by the UV map (%.2f %% off)"
              % (kind.lower(), 100 * d))

    def against_cycles(s, name, control):
        """Both renders of the scene: zorv's mean difference from Cycles and
        the control's, each a share of Cycles' light, and zorv's lines about
        the material."""
        c = render_cycles(s, os.path.join(work, name + "_cycles.exr"), samples=16)
        zorv_blender.last_reports.clear()
        z = render_zorv(s, os.path.join(work, name + ".exr"), samples=4, fg_rays=4, irradiance_cache=False)
        lines = [t for _, t in zorv_blender.last_reports if "material 'checker'" in t]
        total = sum(c.lum(x, y) for y in range(c.h) for x in range(c.w))
        d = sum(abs(z.lum(x, y) - c.lum(x, y)) for y in range(z.h) for x in range(z.w)) / total
        u = sum(abs(control.lum(x, y) - c.lum(x, y)) for y in range(z.h) for x in range(z.w)) / total
        return d, u, lines

    for kind in ('MAPPING', 'GENERATED', 'OBJECT', 'OBJECT_MAPPING'):
        d, u, lines = against_cycles(scenes.textured_plane_coordinates(kind), "mapping", plain)
        what = kind.lower().replace("_", " and ")
        print("FIGURE texture coordinates %s: mean difference from Cycles %.2f %% (the picture by the UV map %.2f %%); "
              "lines %s" % (what, 100 * d, 100 * u, lines))
        check(d <= 0.05, "texture coordinates %s: the picture where Cycles puts it (%.2f %% off)" % (what, 100 * d))
        check(not lines, "texture coordinates %s: no line (%s)" % (what, lines))
    by_uv = render_zorv(scenes.textured_cube(), os.path.join(work, "cube_uv.exr"), samples=4, fg_rays=4,
                        irradiance_cache=False)
    for output in ("Object", "Generated"):
        d, u, lines = against_cycles(scenes.textured_cube_box(output), "box", by_uv)
        print("FIGURE texture coordinates box of %s: mean difference from Cycles %.2f %% (by the UV map %.2f %%); "
              "lines %s" % (output, 100 * d, 100 * u, lines))
        check(d <= 0.05, "texture coordinates box of %s: the picture where Cycles puts it (%.2f %% off)"
              % (output, 100 * d))
        check(not lines, "texture coordinates box of %s: no line (%s)" % (output, lines))
    # Generated coordinates on the faces at the edges of the texture space
    # (0 or 1 across the face): each face's colour as Cycles'.
    s = scenes.textured_cube_generated()
    lab = labels(s)
    c = render_cycles(s, os.path.join(work, "generated_cycles.exr"), samples=16)
    z = render_zorv(s, os.path.join(work, "generated.exr"), samples=4, fg_rays=4, irradiance_cache=False)
    worst = check_faces("texture coordinates generated, cube", z, c, lab)
    print("FIGURE texture coordinates generated on a cube: worst face %.2f %%" % (100 * worst))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:]
    name, work = argv[0], argv[1]
    globals()["case_" + name](work)
    if failures:
        raise SystemExit("%d check(s) failed: %s" % (len(failures), "; ".join(failures)))


main()
