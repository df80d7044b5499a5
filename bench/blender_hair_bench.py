"""Hair through the Blender add-on against Cycles: a patch of hair
particles (brown, tapered, Render Steps 2: 4 segments a strand) on a grey
floor under a sun and a grey world, seen from the side at 160 x 120, rendered
with zorv at the panel's defaults and with Cycles at 128 samples (no
denoiser), for each strand count asked. The floor is hidden from the camera
(it still lights the hair) and the patch is not rendered under Film > Transparent, so
the frame's alpha is the strands' coverage. Prints each render's wall time
and the coverage (the mean alpha, and the pixels of alpha above 0.5),
zorv's against Cycles'.

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \\
        -P bench/blender_hair_bench.py [-- STRANDS ...]

Goal: 10,000 strands within a few times Cycles' time, coverage within 10 %
of Cycles'."""

import array
import os
import sys
import tempfile
import time

import bpy

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))

import zorv_blender  # noqa: E402


def scene(strands):
    bpy.ops.wm.read_homefile(use_empty=True)
    s = bpy.context.scene
    s.render.resolution_x, s.render.resolution_y = 160, 120
    s.render.resolution_percentage = 100
    s.render.image_settings.file_format = 'OPEN_EXR'
    s.render.image_settings.color_depth = '32'
    s.render.image_settings.color_mode = 'RGBA'
    s.render.film_transparent = True
    s.cycles_curves.shape = 'THICK'
    world = bpy.data.worlds.new("world")
    world.color = (0.05, 0.05, 0.05)
    s.world = world
    grey = bpy.data.materials.new("floor")
    grey.diffuse_color = (0.5, 0.5, 0.5, 1)
    brown = bpy.data.materials.new("hair")
    brown.use_nodes = True
    brown.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.6, 0.3, 0.1, 1)
    bpy.ops.mesh.primitive_plane_add(size=6)
    floor = bpy.context.object
    floor.data.materials.append(grey)
    floor.visible_camera = False
    bpy.ops.mesh.primitive_plane_add(size=1.5, location=(0, 0, 0.001))
    patch = bpy.context.object
    patch.data.materials.append(grey)
    patch.data.materials.append(brown)
    patch.show_instancer_for_render = False     # Show Emitter off: the hair alone
    if strands:
        mod = patch.modifiers.new("hair", 'PARTICLE_SYSTEM')
        st = mod.particle_system.settings
        st.type = 'HAIR'
        st.count = strands
        st.hair_length = 0.5
        st.use_advanced_hair = True
        st.normal_factor = 0.5
        st.factor_random = 0.2
        st.render_step = 2
        st.material = 2
        st.radius_scale = 0.01
        st.root_radius = 1.0
        st.tip_radius = 0.2
    sun = bpy.data.objects.new("sun", bpy.data.lights.new("sun", 'SUN'))
    sun.data.energy = 3.0
    sun.rotation_euler = (0.8, 0.2, 0.3)
    s.collection.objects.link(sun)
    cam = bpy.data.objects.new("camera", bpy.data.cameras.new("camera"))
    cam.location = (0, -5.0, 0.9)
    cam.rotation_euler = (1.45, 0, 0)
    s.collection.objects.link(cam)
    s.camera = cam
    return s


def render(s, engine, path):
    s.render.engine = engine
    if engine == 'CYCLES':
        s.cycles.samples = 128
        s.cycles.use_denoising = False
        s.cycles.device = 'CPU'
    s.render.filepath = path
    t0 = time.perf_counter()
    bpy.ops.render.render(write_still=True)
    took = time.perf_counter() - t0
    img = bpy.data.images.load(path, check_existing=False)
    px = array.array('f', bytes(4 * len(img.pixels)))
    img.pixels.foreach_get(px)
    bpy.data.images.remove(img)
    return took, px


def coverage(px):
    """The mean alpha and the fraction of pixels of alpha above 0.5."""
    alpha = px[3::4]
    return sum(alpha) / len(alpha), sum(1 for a in alpha if a > 0.5) / len(alpha)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    counts = [int(a) for a in argv] or [200, 2000, 10000]
    zorv_blender.register()
    work = tempfile.mkdtemp(prefix="zorv-hair-bench-")
    for n in counts:
        got = {}
        for e in ('ZORV', 'CYCLES'):
            took, px = render(scene(n), e, os.path.join(work, "hair%d_%s.exr" % (n, e)))
            got[e] = (took,) + coverage(px)
        (tz, az, hz), (tc, ac, hc) = got['ZORV'], got['CYCLES']
        print("BENCH blender hair %d strands: zorv %.2f s, Cycles %.2f s (%.1fx); coverage (mean alpha) zorv "
              "%.2f %%, Cycles %.2f %% (%+.1f %%); pixels of alpha over 0.5 zorv %.2f %%, Cycles %.2f %%"
              % (n, tz, tc, tz / tc, 100 * az, 100 * ac, 100 * (az / ac - 1), 100 * hz, 100 * hc), flush=True)

main()
