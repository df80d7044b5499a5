"""Renders the test Cornell box with zorv (through the add-on) and with
Cycles at 256 x 256 and writes both side by side to
docs/images/blender-cornell.png (zorv left, Cycles right):

    ZORV_BIN=build-rel/bin blender -b --factory-startup --python-exit-code 1 \
        -P hosts/blender/tools/make_docs_picture.py

Needs ImageMagick's convert for the join."""

import os
import subprocess
import sys
import tempfile

import bpy

HERE = os.path.dirname(os.path.realpath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "system", "blender"))
sys.path.insert(0, os.path.join(ROOT, "hosts", "blender"))

import scenes  # noqa: E402
import zorv_blender  # noqa: E402

zorv_blender.register()
tmp = tempfile.mkdtemp(prefix="zorv-docs-")
pictures = []
for engine in ('ZORV', 'CYCLES'):
    s = scenes.cornell()
    s.render.resolution_x = 256
    s.render.resolution_y = 256
    s.render.image_settings.file_format = 'PNG'
    s.render.image_settings.color_depth = '8'
    s.render.engine = engine
    if engine == 'CYCLES':
        s.cycles.samples = 1024
        s.cycles.use_denoising = False
        s.cycles.diffuse_bounces = 64
        s.cycles.max_bounces = 64
        s.cycles.sample_clamp_indirect = 0.0
    else:
        s.zorv.samples = 4
        s.zorv.irradiance_cache, s.zorv.fg_rays = True, 2048
    s.render.filepath = os.path.join(tmp, engine.lower() + ".png")
    bpy.ops.render.render(write_still=True)
    pictures.append(s.render.filepath)
out = os.path.join(ROOT, "docs", "images", "blender-cornell.png")
subprocess.run(["convert"] + pictures + ["+append", "-strip", out], check=True)
print("wrote", out)
