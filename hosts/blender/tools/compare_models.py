"""Renders four models of Debian's assimp-testmodels (the spider OBJ, the
2CylinderEngine glTF, the ClearCoat glTF and the Collada duck), each as
Blender imports it, with zorv (the panel's defaults unless told otherwise)
and with Cycles, and prints the mean per channel over the model's pixels
and how far zorv's is from Cycles'. Each engine renders the model twice:
on an opaque film (the world behind, as an artist sees it), whose colours
are the figures, and under Film > Transparent, whose alpha chooses the
pixels the model covers whole in both engines; the colours of the
transparent film are printed too (FILM transparent), so a fault in the
coverage (an alpha that is not the opaque film's) cannot make the
figures:

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \\
        -P hosts/blender/tools/compare_models.py -- [--size W H] [--cycles-samples N]
        [--zorv KEY=VALUE ...] [--only NAME ...] [--limit PERCENT]

Each model stands in a grey world (0.3) under a sun of strength 3 from the
camera's side, the camera framing its bounds from the front, above and to
the right. With --limit, exits 1 when a channel of a model is further from
Cycles' than that many per cent on the opaque film. The system test "textured_model" renders
the spider and the duck with load() and stage()."""

import argparse
import math
import os
import sys
import tempfile
import time

import bpy
import mathutils

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))

import zorv_blender  # noqa: E402

MODELS = "/usr/share/assimp/models"
CASES = (
    ("spider", "OBJ/spider.obj"),
    ("engine", "glTF2/2CylinderEngine-glTF-Binary/2CylinderEngine.glb"),
    ("clearcoat", "glTF2/ClearCoat-glTF/ClearCoatTest.gltf"),
    ("duck", "Collada/duck.dae"),
)


def arguments():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    p = argparse.ArgumentParser(prog="compare_models.py")
    p.add_argument("--size", nargs=2, type=int, default=(160, 120))
    p.add_argument("--cycles-samples", type=int, default=128)
    p.add_argument("--zorv", nargs="*", default=[], help="panel settings, e.g. fg_rays=256")
    p.add_argument("--only", nargs="*", default=[])
    p.add_argument("--limit", type=float, default=None)
    return p.parse_args(argv)


def load(name, path):
    """An empty scene holding the model as Blender's importer reads it."""
    bpy.ops.wm.read_homefile(use_empty=True)
    s = bpy.context.scene
    full = os.path.join(MODELS, path)
    if not os.path.isfile(full):
        raise SystemExit("%s: %s is missing (package assimp-testmodels)" % (name, full))
    if path.endswith(".obj"):
        bpy.ops.wm.obj_import(filepath=full)
    elif path.endswith((".glb", ".gltf")):
        # Blender 3.4's glTF importer still names numpy.bool, which newer
        # numpy (Debian's) no longer has.
        import numpy
        if not hasattr(numpy, "bool"):
            numpy.bool = bool
        bpy.ops.import_scene.gltf(filepath=full)
    else:
        bpy.ops.wm.collada_import(filepath=full)
    return s


def stage(s, w, h, transparent=True):
    """The grey world, the sun and a camera framing the model's bounds;
    Film > Transparent unless told otherwise."""
    s.view_settings.view_transform = 'Standard'
    s.view_settings.look = 'None'
    s.render.resolution_x, s.render.resolution_y = w, h
    s.render.resolution_percentage = 100
    s.render.image_settings.file_format = 'OPEN_EXR'
    s.render.image_settings.color_depth = '32'
    # Film > Transparent: the model's own pixels are the ones of full
    # alpha; the world still lights it.
    s.render.film_transparent = transparent
    s.render.image_settings.color_mode = 'RGBA'
    world = bpy.data.worlds.new("grey")
    world.use_nodes = True
    bg = world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.3, 0.3, 0.3, 1.0)
    bg.inputs["Strength"].default_value = 1.0
    s.world = world
    lo = mathutils.Vector((math.inf,) * 3)
    hi = mathutils.Vector((-math.inf,) * 3)
    for ob in s.objects:
        if ob.type != 'MESH':
            continue
        for c in ob.bound_box:
            p = ob.matrix_world @ mathutils.Vector(c)
            lo = mathutils.Vector(map(min, lo, p))
            hi = mathutils.Vector(map(max, hi, p))
    centre, radius = (lo + hi) / 2, max((hi - lo).length / 2, 1e-6)
    cam = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    cam.data.lens = 35.0
    s.collection.objects.link(cam)
    s.camera = cam
    view = mathutils.Vector((0.6, -1.0, 0.55)).normalized()
    # The bounding sphere fills the narrower of the view's angles.
    half = math.atan(18.0 / 35.0 * min(w, h) / max(w, h))
    cam.location = centre + view * (radius / math.sin(half))
    cam.rotation_euler = (-view).to_track_quat('-Z', 'Y').to_euler()
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", 'SUN'))
    sun.data.energy = 3.0
    sun.data.angle = 0.0
    sun.rotation_euler = mathutils.Vector((0.3, -1.0, 0.8)).normalized().to_track_quat('Z', 'Y').to_euler()
    s.collection.objects.link(sun)


def pixels(path):
    img = bpy.data.images.load(path, check_existing=False)
    px = list(img.pixels)
    bpy.data.images.remove(img)
    return px


def means(px, mask):
    """The mean of each colour channel over the pixels mask names."""
    n = max(1, len(mask))
    return tuple(sum(px[4 * i + k] for i in mask) / n for k in range(3))


def main():
    args = arguments()
    zorv_blender.register()
    tmp = tempfile.mkdtemp(prefix="zorv-models-")
    worst_all = 0.0
    for name, path in CASES:
        if args.only and name not in args.only:
            continue
        got = {}
        for engine in ('CYCLES', 'ZORV'):
            t = time.perf_counter()
            for transparent in (True, False):
                s = load(name, path)
                stage(s, *args.size, transparent=transparent)
                s.render.engine = engine
                if engine == 'CYCLES':
                    s.cycles.samples = args.cycles_samples
                    s.cycles.use_denoising = False
                    s.cycles.device = 'CPU'
                else:
                    for kv in args.zorv:
                        k, v = kv.split("=", 1)
                        setattr(s.zorv, k, type(getattr(s.zorv, k))(eval(v)))
                s.render.filepath = os.path.join(tmp, "%s_%s_%s.exr" % (
                    name, engine.lower(), "transparent" if transparent else "opaque"))
                bpy.ops.render.render(write_still=True)
                got[engine, transparent] = pixels(s.render.filepath)
            got[engine] = time.perf_counter() - t
        # The pixels the model covers whole in both engines' transparent
        # pictures.
        za, ca = got['ZORV', True], got['CYCLES', True]
        mask = [i for i in range(len(ca) // 4) if ca[4 * i + 3] > 0.99 and za[4 * i + 3] > 0.99]
        for transparent in (True, False):
            z, c = means(got['ZORV', transparent], mask), means(got['CYCLES', transparent], mask)
            off = [100.0 * (a / b - 1) if b > 1e-4 else 0.0 for a, b in zip(z, c)]
            worst = max(abs(o) for o in off)
            if transparent:
                alpha = sum(za[4 * i + 3] for i in mask) / max(1, len(mask))
                print("FILM transparent %-9s zorv [%.4f, %.4f, %.4f] cycles [%.4f, %.4f, %.4f]: %+.1f %% %+.1f %% "
                      "%+.1f %%, zorv's mean alpha %.4f" % ((name,) + z + c + tuple(off) + (alpha,)))
                continue
            worst_all = max(worst_all, worst)
            print("MODEL %-9s zorv [%.4f, %.4f, %.4f] (%.1f s) cycles [%.4f, %.4f, %.4f] (%.1f s): %+.1f %% %+.1f %% "
                  "%+.1f %%, worst %.1f %% (opaque film, %d px)"
                  % ((name,) + z + (got['ZORV'],) + c + (got['CYCLES'],) + tuple(off) + (worst, len(mask))))
    if args.limit is not None and worst_all > args.limit:
        print("FAILED: a model's channel is %.1f %% from Cycles' (limit %.1f %%)" % (worst_all, args.limit))
        sys.exit(1)


if __name__ == "__main__":
    main()
