"""Sending time of the Blender add-on on two large scenes, from the first
read of the depsgraph to the engine's answer to the last statement:

  instances  10,000 geometry-node instances (a 100 x 100 grid of points,
             each turned at random about z) of a collection of two objects
             (an icosphere of 320 triangles and a cube of 12); with
             "realized", the same through Realize Instances (one mesh of
             3,320,000 triangles)
  terrain    a flat-shaded grid of 1000 x 1000 quads (2,000,000 triangles)
             with waves

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \
        -P bench/blender_scene_bench.py [-- SCENE [RUNS]]

SCENE is instances, realized or terrain (default: all three). Prints the
meshes, triangles and instances sent and, for meshes, the rate per million
triangles; with ZORV_BLENDER_TIMES=1 the exporter prints each mesh's stages.
Goal: instances sent as instances (2 meshes, 20,000 instances) in under 1 s;
meshes at under 2 s per million triangles."""

import math
import os
import sys
import time

import bpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))

import zorv_blender  # noqa: E402
from zorv_blender import client, export  # noqa: E402


def camera(scene, location):
    cam = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    cam.location = location
    scene.collection.objects.link(cam)
    scene.camera = cam


def instances_scene(realize):
    s = bpy.context.scene
    col = bpy.data.collections.new("Rock")          # not linked to the scene
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=3, radius=0.3)
    rock = bpy.context.object
    bpy.ops.mesh.primitive_cube_add(size=0.3, location=(0, 0, 0.45))
    cap = bpy.context.object
    for ob in (rock, cap):
        for c in list(ob.users_collection):
            c.objects.unlink(ob)
        col.objects.link(ob)
    bpy.ops.mesh.primitive_plane_add(size=1)
    carrier = bpy.context.object
    ng = bpy.data.node_groups.new("Scatter", 'GeometryNodeTree')
    ng.inputs.new('NodeSocketGeometry', "Geometry")
    ng.outputs.new('NodeSocketGeometry', "Geometry")
    go = ng.nodes.new("NodeGroupOutput")
    grid = ng.nodes.new("GeometryNodeMeshGrid")
    grid.inputs["Size X"].default_value = 40
    grid.inputs["Size Y"].default_value = 40
    grid.inputs["Vertices X"].default_value = 100
    grid.inputs["Vertices Y"].default_value = 100
    ci = ng.nodes.new("GeometryNodeCollectionInfo")
    ci.inputs["Collection"].default_value = col
    ci.transform_space = 'ORIGINAL'
    iop = ng.nodes.new("GeometryNodeInstanceOnPoints")
    rnd = ng.nodes.new("FunctionNodeRandomValue")
    rnd.data_type = 'FLOAT_VECTOR'
    rnd.inputs[1].default_value = (0, 0, 6.28)
    ng.links.new(grid.outputs["Mesh"], iop.inputs["Points"])
    ng.links.new(ci.outputs[0], iop.inputs["Instance"])
    ng.links.new(rnd.outputs[0], iop.inputs["Rotation"])
    last = iop.outputs["Instances"]
    if realize:
        rl = ng.nodes.new("GeometryNodeRealizeInstances")
        ng.links.new(last, rl.inputs[0])
        last = rl.outputs[0]
    ng.links.new(last, go.inputs[0])
    carrier.modifiers.new("scatter", 'NODES').node_group = ng
    camera(s, (0, -40, 25))


def terrain_scene():
    import numpy as np
    s = bpy.context.scene
    bpy.ops.mesh.primitive_grid_add(x_subdivisions=1000, y_subdivisions=1000, size=6)
    g = bpy.context.object
    co = np.zeros(len(g.data.vertices) * 3, np.float32)
    g.data.vertices.foreach_get("co", co)
    co = co.reshape(-1, 3)
    co[:, 2] = 0.15 * np.sin(co[:, 0] * 4) * np.cos(co[:, 1] * 3) + 0.05 * np.sin(co[:, 0] * 25)
    g.data.vertices.foreach_set("co", co.ravel())
    g.data.update()
    camera(s, (0, -6, 4))


def bench(name, runs):
    bpy.ops.wm.read_homefile(use_empty=True)
    {"instances": lambda: instances_scene(False), "realized": lambda: instances_scene(True),
     "terrain": terrain_scene}[name]()
    depsgraph = bpy.context.evaluated_depsgraph_get()
    times = []
    for run in range(runs):
        instance = client.Instance()
        try:
            exporter = export.Exporter(instance, depsgraph, lambda kind, text: print(text), "/tmp")
            t0 = time.perf_counter()
            exporter.export(64, 64)
            instance.parse("echo 1;")       # answered after every statement before it
            times.append(time.perf_counter() - t0)
        finally:
            instance.release()
        print("%s run %d: %d meshes, %d triangles, %d instances sent in %.3f s"
              % (name, run + 1, exporter.mesh_count, exporter.triangle_count, exporter.instance_count, times[-1]))
    best = min(times)
    rate = ""
    if exporter.instance_count == 0 and exporter.triangle_count >= 100000:
        rate = ", %.2f s per million triangles" % (best / (exporter.triangle_count / 1e6))
    print("BENCH blender %s: %d meshes, %d triangles, %d instances; best %.3f s, mean %.3f s over %d runs%s"
          % (name, exporter.mesh_count, exporter.triangle_count, exporter.instance_count, best,
             sum(times) / len(times), len(times), rate))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    names = [argv[0]] if argv else ["instances", "realized", "terrain"]
    runs = int(argv[1]) if len(argv) > 1 else 3
    zorv_blender.register()
    client.load("")
    for name in names:
        bench(name, runs)


main()
