"""Sending and rendering time of the Blender add-on on two large scenes:

  instances  10,000 geometry-node instances (a 100 x 100 grid of points,
             each turned at random about z) of a collection of two objects
             (an icosphere of 320 triangles and a cube of 12); with
             "realized", the same through Realize Instances (one mesh of
             3,320,000 triangles)
  terrain    a flat-shaded grid of 1000 x 1000 quads (2,000,000 triangles)
             with waves

each on a floor under a sun and a grey world, with Principled materials.

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \
        -P bench/blender_scene_bench.py [-- SCENE [RUNS]]
    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 -t 6 \
        -P bench/blender_scene_bench.py -- render SCENE [zorv|cycles [NAME=VALUE ...]]

SCENE is instances, realized or terrain (default: all three). Sending (the
first form): from the first read of the depsgraph to the engine's answer to
the last statement; prints the meshes, triangles and instances sent and, for
meshes, the rate per million triangles; with ZORV_BLENDER_TIMES=1 the
exporter prints each mesh's stages. Goal: instances sent as instances (2
meshes, 20,000 instances) in under 1 s; meshes at under 2 s per million
triangles.

Rendering (the second form): the scene at 240 x 180 with zorv at the panel's
defaults and with Cycles at 128 samples (denoiser off), or with the one
engine named (zorv's panel settings changed by NAME=VALUE: fg_rays=2048,
record_pixels=0, ...); prints each render's wall and CPU time (the whole process's
user and system time over the render, which holds on a loaded machine where
the wall time does not), its channels' means, its grain (the mean
difference of each pixel's brightness from its 3 x 3 neighbourhood's) and
the process's peak resident memory (Blender's own scene included; the
sending form prints it too, after its runs).
Goal: zorv's CPU time at or under Cycles', its grain no more than Cycles',
its means within a few per cent."""

import math
import os
import resource
import sys
import time

import bpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))

sys.path.insert(0, os.path.join(ROOT, "bench"))

import zorv_blender  # noqa: E402
from zorv_blender import client  # noqa: E402
from blender_sending import time_sending  # noqa: E402


def camera(scene, location, target=(0, 0, 0)):
    from mathutils import Vector
    cd = bpy.data.cameras.new("camera")
    cd.lens = 35
    cam = bpy.data.objects.new("camera", cd)
    cam.location = location
    cam.rotation_euler = (Vector(target) - Vector(location)).to_track_quat('-Z', 'Y').to_euler()
    scene.collection.objects.link(cam)
    scene.camera = cam


def principled(name, base, roughness):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    p = m.node_tree.nodes["Principled BSDF"]
    p.inputs["Base Color"].default_value = (*base, 1)
    p.inputs["Roughness"].default_value = roughness
    return m


def dress(scene, floor):
    """A grey world, a sun, and (for the instances) a floor."""
    w = bpy.data.worlds.new("World")
    w.use_nodes = True
    w.node_tree.nodes["Background"].inputs[0].default_value = (0.2, 0.2, 0.2, 1)
    scene.world = w
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", 'SUN'))
    sun.data.energy = 3.0
    sun.rotation_euler = (math.radians(40), 0, math.radians(30))
    scene.collection.objects.link(sun)
    if floor:
        bpy.ops.mesh.primitive_plane_add(size=80)
        bpy.context.object.data.materials.append(principled("floor", (0.5, 0.5, 0.5), 1.0))


def instances_scene(realize):
    s = bpy.context.scene
    col = bpy.data.collections.new("Rock")          # not linked to the scene
    dress(s, True)
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=3, radius=0.3)
    rock = bpy.context.object
    rock.data.materials.append(principled("rock", (0.6, 0.4, 0.3), 0.7))
    bpy.ops.mesh.primitive_cube_add(size=0.3, location=(0, 0, 0.45))
    cap = bpy.context.object
    cap.data.materials.append(principled("cap", (0.1, 0.5, 0.8), 0.5))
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
    dress(s, False)
    bpy.ops.mesh.primitive_grid_add(x_subdivisions=1000, y_subdivisions=1000, size=6)
    g = bpy.context.object
    g.data.materials.append(principled("terrain", (0.4, 0.5, 0.3), 1.0))
    co = np.zeros(len(g.data.vertices) * 3, np.float32)
    g.data.vertices.foreach_get("co", co)
    co = co.reshape(-1, 3)
    co[:, 2] = 0.15 * np.sin(co[:, 0] * 4) * np.cos(co[:, 1] * 3) + 0.05 * np.sin(co[:, 0] * 25)
    g.data.vertices.foreach_set("co", co.ravel())
    g.data.update()
    camera(s, (0, -6, 4))


def make_scene(name):
    bpy.ops.wm.read_homefile(use_empty=True)
    {"instances": lambda: instances_scene(False), "realized": lambda: instances_scene(True),
     "terrain": terrain_scene}[name]()
    s = bpy.context.scene
    s.render.resolution_x, s.render.resolution_y, s.render.resolution_percentage = 240, 180, 100
    s.view_settings.view_transform = 'Standard'
    return s


def bench(name, runs):
    make_scene(name)
    times, exporter = time_sending(bpy.context.evaluated_depsgraph_get(), runs, name)
    best = min(times)
    rate = ""
    if exporter.instance_count == 0 and exporter.triangle_count >= 100000:
        rate = ", %.2f s per million triangles" % (best / (exporter.triangle_count / 1e6))
    print("BENCH blender %s: %d meshes, %d triangles, %d instances; best %.3f s, mean %.3f s over %d runs%s; "
          "peak %.0f MiB"
          % (name, exporter.mesh_count, exporter.triangle_count, exporter.instance_count, best,
             sum(times) / len(times), len(times), rate, peak_mib()))


def peak_mib():
    """The process's peak resident memory so far, MiB (Linux gives KiB,
    as /usr/bin/time -v prints it)."""
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024


def cpu_seconds():
    u = resource.getrusage(resource.RUSAGE_SELF)
    return u.ru_utime + u.ru_stime


def render(name, engine, settings):
    """One render of the scene at the panel's defaults (zorv; SETTINGS,
    name=value pairs, change them) or 128 samples (Cycles): wall and CPU
    time, the channels' means, the grain."""
    import numpy as np
    s = make_scene(name)
    s.render.engine = engine
    for pair in settings:
        key, value = pair.split("=", 1)
        old = getattr(s.zorv, key)
        setattr(s.zorv, key, value in ("1", "on", "true") if isinstance(old, bool) else type(old)(float(value)))
    s.cycles.samples = 128
    s.cycles.use_denoising = False
    s.render.image_settings.file_format = 'OPEN_EXR'
    s.render.filepath = "/tmp/zorv_scene_bench_%s_%s_%d.exr" % (name, engine.lower(), os.getpid())
    w0, c0 = time.perf_counter(), cpu_seconds()
    bpy.ops.render.render(write_still=True)
    wall, cpu = time.perf_counter() - w0, cpu_seconds() - c0
    im = bpy.data.images.load(s.render.filepath)
    a = np.empty(im.size[0] * im.size[1] * 4, np.float32)
    im.pixels.foreach_get(a)
    a = a.reshape(im.size[1], im.size[0], 4)[:, :, :3]
    os.remove(s.render.filepath)
    lum = a @ np.array([0.2126, 0.7152, 0.0722], np.float32)
    pad = np.pad(lum, 1, mode='edge')
    box = sum(pad[1 + dy:1 + dy + lum.shape[0], 1 + dx:1 + dx + lum.shape[1]]
              for dy in (-1, 0, 1) for dx in (-1, 0, 1)) / 9
    grain = float(np.abs(lum - box).mean() / max(lum.mean(), 1e-9))
    means = a.reshape(-1, 3).mean(axis=0)
    print("BENCH blender render %s %s%s: %.1f s wall, %.1f s CPU; means %.4f %.4f %.4f; grain %.4f; peak %.0f MiB"
          % (name, engine.lower(), "".join(" " + p for p in settings), wall, cpu, means[0], means[1], means[2], grain,
             peak_mib()))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    zorv_blender.register()
    client.load("")
    if argv and argv[0] == "render":
        engines = {"zorv": ["ZORV"], "cycles": ["CYCLES"]}.get(argv[2] if len(argv) > 2 else "", ["ZORV", "CYCLES"])
        for engine in engines:
            render(argv[1], engine, argv[3:] if engine == "ZORV" else [])
        return
    names = [argv[0]] if argv else ["instances", "realized", "terrain"]
    runs = int(argv[1]) if len(argv) > 1 else 3
    for name in names:
        bench(name, runs)


main()
