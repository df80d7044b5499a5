"""What a large image texture adds to a render through the Blender add-on:
a cube whose Base Color is a 4096 x 4096 PNG file of noise (RGB, 50 MB,
written by Blender) rendered at 32 x 32 pixels, against the same render
with a 16 x 16 texture. The difference is the time the picture takes from
its file to the engine: the add-on's helper decoding the PNG file into the
engine's linear picture, and the engine reading that picture and building
its texture levels.

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \\
        -P bench/blender_texture_bench.py [-- RUNS]

Goal: well under 2 s (under 1 s). The exporter prints its stages
(materials: the helper's part; attach: the engine's)."""

import os
import sys
import tempfile
import time

import bpy

os.environ.setdefault("ZORV_BLENDER_TIMES", "1")   # the exporter prints its stages

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))

import zorv_blender  # noqa: E402


def noise_png(path, n):
    import numpy as np
    im = bpy.data.images.new("noise%d" % n, n, n)
    im.pixels.foreach_set(np.random.default_rng(1).random(n * n * 4, dtype=np.float32))
    im.filepath_raw = path
    im.file_format = 'PNG'
    im.save()
    bpy.data.images.remove(im)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    runs = int(argv[0]) if argv else 3
    zorv_blender.register()
    s = bpy.context.scene
    s.render.engine = 'ZORV'
    s.render.resolution_x = s.render.resolution_y = 32
    s.render.resolution_percentage = 100
    mat = bpy.data.objects["Cube"].active_material
    nt = mat.node_tree
    tex = nt.nodes.new("ShaderNodeTexImage")
    nt.links.new(tex.outputs["Color"], nt.nodes["Principled BSDF"].inputs["Base Color"])
    work = tempfile.mkdtemp(prefix="zorv-texture-bench-")
    s.render.filepath = os.path.join(work, "frame.png")
    best = {}
    for n in (16, 4096):
        path = os.path.join(work, "noise%d.png" % n)
        noise_png(path, n)
        times = []
        for run in range(runs):
            # A fresh datablock each run: nothing of the picture is kept
            # between renders.
            tex.image = bpy.data.images.load(path, check_existing=False)
            t0 = time.perf_counter()
            bpy.ops.render.render(write_still=False)
            times.append(time.perf_counter() - t0)
            print("%d x %d texture, run %d: %.3f s" % (n, n, run + 1, times[-1]))
            bpy.data.images.remove(tex.image)
        best[n] = min(times)
    print("BENCH blender 4096 x 4096 texture adds %.3f s to a render (best of %d; %.3f s against %.3f s; "
          "goal well under 2 s)" % (best[4096] - best[16], runs, best[4096], best[16]))


main()
