# Where check.txt's Cycles figures come from (not run by the gallery):
#   blender -b --python cycles.py -- SAMPLES BOUNCES SIDE
# A ball of radius 0.8 of a homogeneous medium (isotropic scattering
# coefficient 20, absorption 0.05, 0.1, 0.2: the sss lengths 0.05 and 20, 10,
# 5), no surface (index 1), a point light of power pi x 300 (the fade point of
# colour 300) at (0, 0, 4); an orthographic camera 0.08 wide looks at the pole
# facing away from the light (SIDE -1) or at the lit pole (SIDE 1) and the
# mean linear radiance is printed. 128 samples, 256 bounces, SIDE -1:
# 0.00528, 0.00361, 0.00174 (x 100 x 255 for feature.zs's light of 30000);
# SIDE 1 (16 samples): 1.752, 1.697, 1.602, where the dipole gives 1.889,
# 1.816, 1.705.
import math
import sys

import bpy

argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
spp = int(argv[0]) if argv else 128
bounces = int(argv[1]) if len(argv) > 1 else 256
side = float(argv[2]) if len(argv) > 2 else -1.0
bpy.ops.wm.read_factory_settings(use_empty=True)
sc = bpy.context.scene
sc.render.engine = "CYCLES"
sc.cycles.device = "CPU"
sc.cycles.samples = spp
sc.cycles.use_denoising = False
sc.cycles.max_bounces = sc.cycles.volume_bounces = bounces
sc.cycles.diffuse_bounces = sc.cycles.glossy_bounces = sc.cycles.transmission_bounces = 0
sc.render.resolution_x = sc.render.resolution_y = 8
sc.render.resolution_percentage = 100
sc.view_settings.view_transform = "Standard"
world = bpy.data.worlds.new("w")
world.use_nodes = True
world.node_tree.nodes["Background"].inputs[1].default_value = 0.0
sc.world = world
bpy.ops.mesh.primitive_uv_sphere_add(segments=256, ring_count=128, radius=0.8)
ball = bpy.context.object
mat = bpy.data.materials.new("medium")
mat.use_nodes = True
nt = mat.node_tree
nt.nodes.clear()
out = nt.nodes.new("ShaderNodeOutputMaterial")
scatter = nt.nodes.new("ShaderNodeVolumeScatter")
scatter.inputs["Color"].default_value = (1, 1, 1, 1)
scatter.inputs["Density"].default_value = 20.0
absorb = nt.nodes.new("ShaderNodeVolumeAbsorption")  # (1 - colour) x density
absorb.inputs["Color"].default_value = (0.95, 0.9, 0.8, 1)
absorb.inputs["Density"].default_value = 1.0
add = nt.nodes.new("ShaderNodeAddShader")
nt.links.new(scatter.outputs[0], add.inputs[0])
nt.links.new(absorb.outputs[0], add.inputs[1])
nt.links.new(add.outputs[0], out.inputs["Volume"])
mat.cycles.homogeneous_volume = True
ball.data.materials.append(mat)
lamp = bpy.data.lights.new("L", "POINT")
lamp.energy = math.pi * 300.0
lamp.shadow_soft_size = 0.0
lo = bpy.data.objects.new("L", lamp)
lo.location = (0, 0, 4.0)
sc.collection.objects.link(lo)
cam = bpy.data.cameras.new("cam")
cam.type = "ORTHO"
cam.ortho_scale = 0.08
co = bpy.data.objects.new("cam", cam)
co.location = (0, 0, 4.5 if side > 0 else -4.0)
co.rotation_euler = (0.0 if side > 0 else math.pi, 0, 0)
sc.collection.objects.link(co)
sc.camera = co
sc.render.image_settings.file_format = "OPEN_EXR"
sc.render.filepath = bpy.app.tempdir + "ball.exr"
bpy.ops.render.render(write_still=True)
img = bpy.data.images.load(sc.render.filepath)
px = list(img.pixels)
n = len(px) // 4
print("radiance", [sum(px[i * 4 + c] for i in range(n)) / n for c in range(3)])
