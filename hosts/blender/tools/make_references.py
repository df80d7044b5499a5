"""Renders the Cycles reference pictures of the add-on's tests and writes
them as half-float EXR files to tests/system/blender/references/:

    blender -b --factory-startup --python-exit-code 1 \
        -P hosts/blender/tools/make_references.py [-- name ...]

Names: cornell, dof, textured_plane, textured_cube,
material_slots, smooth_spheres, instanced, hdri, hdri_turned, bsdfs, texture_inputs, normal_map, light_point, light_sphere, light_spot, light_sun,
light_area, light_disk (default: all). The scenes come from
tests/system/blender/scenes.py, the same functions the tests render."""

import os
import sys

import bpy

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
TESTS = os.path.join(ROOT, "tests", "system", "blender")
sys.path.insert(0, TESTS)

import scenes  # noqa: E402


def builders():
    b = {"cornell": (scenes.cornell, 8192), "dof": (scenes.dof, 4096),
         "textured_plane": (scenes.textured_plane, 256), "textured_cube": (scenes.textured_cube, 1024),
         "material_slots": (scenes.material_slots, 64), "smooth_spheres": (scenes.smooth_spheres, 256),
         "instanced": (scenes.instanced, 1024), "hdri": (scenes.hdri, 4096),
         "hdri_turned": ((lambda: scenes.hdri(100.0)), 4096),
         "bsdfs": (scenes.bsdfs, 256), "texture_inputs": (scenes.texture_inputs, 1024),
         "normal_map": (scenes.normal_map, 256)}
    for kind in scenes.LIGHT_KINDS:
        b["light_" + kind] = ((lambda k=kind: scenes.floor_light(k)), 2048)
    return b


def render(name, build, samples):
    s = build()
    s.render.engine = 'CYCLES'
    s.cycles.samples = samples
    s.cycles.use_denoising = False
    s.cycles.use_adaptive_sampling = False
    s.cycles.seed = 1
    # Every bounce and no clamping: the light the scene really has.
    s.cycles.max_bounces = 64
    s.cycles.diffuse_bounces = 64
    s.cycles.glossy_bounces = 64
    s.cycles.transmission_bounces = 64
    s.cycles.sample_clamp_indirect = 0.0
    s.cycles.sample_clamp_direct = 0.0
    s.render.image_settings.color_depth = '16'
    s.render.image_settings.exr_codec = 'ZIP'
    s.render.filepath = os.path.join(TESTS, "references", name + ".exr")
    bpy.ops.render.render(write_still=True)
    print("reference written:", s.render.filepath)


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    table = builders()
    names = argv or sorted(table)
    for name in names:
        if name not in table:
            raise SystemExit("unknown reference %s (known: %s)" % (name, ", ".join(sorted(table))))
        build, samples = table[name]
        render(name, build, samples)


main()
