"""Export time of the Blender add-on: a mesh of about 1,000,000 triangles
(a grid of 708 x 708 quads through a Triangulate modifier, so the evaluated
depsgraph applies it) from Blender to an engine instance, measured from the
first read of the mesh to the engine's answer to the last statement.

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \
        -P bench/blender_export_bench.py [-- RUNS]

Goal: under 2 s. The exporter prints its stages: reading the mesh in
Blender, the points, the polygons, and the engine's attach of the mesh
to its group (where the engine builds its own mesh structures)."""

import os
import sys

import bpy

os.environ.setdefault("ZORV_BLENDER_TIMES", "1")   # the exporter prints its stages

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))
sys.path.insert(0, os.path.join(ROOT, "bench"))

import zorv_blender  # noqa: E402
from zorv_blender import client  # noqa: E402
from blender_sending import time_sending  # noqa: E402


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    runs = int(argv[0]) if argv else 3
    zorv_blender.register()
    bpy.ops.wm.read_homefile(use_empty=True)
    s = bpy.context.scene
    bpy.ops.mesh.primitive_grid_add(x_subdivisions=709, y_subdivisions=709, size=10)
    grid = bpy.context.object
    grid.modifiers.new("triangulate", 'TRIANGULATE')
    cd = bpy.data.cameras.new("camera")
    cam = bpy.data.objects.new("camera", cd)
    cam.location = (0, 0, 20)
    s.collection.objects.link(cam)
    s.camera = cam
    depsgraph = bpy.context.evaluated_depsgraph_get()
    evaluated = grid.evaluated_get(depsgraph)
    print("triangles:", len(evaluated.data.polygons))
    client.load("")
    times, exporter = time_sending(depsgraph, runs, "export")
    print("BENCH blender export of %d triangles: best %.3f s, mean %.3f s over %d runs (goal < 2 s)"
          % (exporter.triangle_count, min(times), sum(times) / len(times), len(times)))


main()
