"""Scenes of the Blender add-on's tests, built in Blender's Python. The same
functions make the Cycles reference pictures (hosts/blender/tools/
make_references.py) and the scenes the tests render with zorv, so both
renderers see one scene."""

import math

import bpy


def reset():
    bpy.ops.wm.read_homefile(use_empty=True)
    s = bpy.context.scene
    s.view_settings.view_transform = 'Standard'
    s.view_settings.look = 'None'
    s.render.image_settings.file_format = 'OPEN_EXR'
    s.render.image_settings.color_depth = '32'
    s.render.image_settings.color_mode = 'RGB'
    s.render.resolution_percentage = 100
    w = bpy.data.worlds.new("world")
    w.use_nodes = True
    w.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.0
    s.world = w
    return s


def diffuse(name, colour):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nt = m.node_tree
    nt.nodes.clear()
    out = nt.nodes.new('ShaderNodeOutputMaterial')
    d = nt.nodes.new('ShaderNodeBsdfDiffuse')
    d.inputs["Color"].default_value = tuple(colour) + (1.0,)
    nt.links.new(d.outputs[0], out.inputs["Surface"])
    return m


def quad(name, corners, material):
    """A one-polygon mesh; corners run counter-clockwise seen from its front."""
    me = bpy.data.meshes.new(name)
    me.from_pydata(corners, [], [(0, 1, 2, 3)])
    me.materials.append(material)
    ob = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(ob)
    return ob


def box(name, centre, size, angle, material):
    me = bpy.data.meshes.new(name)
    hx, hy, hz = (v / 2 for v in size)
    v = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, hy, -hz), (-hx, hy, -hz),
         (-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]
    f = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
    me.from_pydata(v, [], f)
    me.materials.append(material)
    ob = bpy.data.objects.new(name, me)
    ob.location = centre
    ob.rotation_euler = (0, 0, math.radians(angle))
    bpy.context.scene.collection.objects.link(ob)
    return ob


def camera(location, rotation_deg, lens=35.0, kind='PERSP', ortho_scale=2.0):
    s = bpy.context.scene
    cd = bpy.data.cameras.new("camera")
    cd.type = kind
    cd.lens = lens
    cd.ortho_scale = ortho_scale
    cd.sensor_fit = 'AUTO'
    ob = bpy.data.objects.new("camera", cd)
    ob.location = location
    ob.rotation_euler = tuple(math.radians(a) for a in rotation_deg)
    s.collection.objects.link(ob)
    s.camera = ob
    return ob


def light(kind, location, rotation_deg=(0, 0, 0), **props):
    ld = bpy.data.lights.new(kind.lower(), kind)
    for k, v in props.items():
        setattr(ld, k, v)
    ob = bpy.data.objects.new(kind.lower(), ld)
    ob.location = location
    ob.rotation_euler = tuple(math.radians(a) for a in rotation_deg)
    bpy.context.scene.collection.objects.link(ob)
    ob.visible_camera = False
    return ob


# -- the scenes ---------------------------------------------------------
# Each returns its resolution; the scene's own faces are named objects the
# tests find by ray casting.

def cornell():
    s = reset()
    white = diffuse("white", (0.75, 0.75, 0.75))
    red = diffuse("red", (0.75, 0.12, 0.1))
    green = diffuse("green", (0.12, 0.6, 0.15))
    # The box: x and y from -1 to 1, z from 0 to 2, open towards -y.
    quad("floor", [(-1, -1, 0), (1, -1, 0), (1, 1, 0), (-1, 1, 0)], white)
    quad("ceiling", [(-1, -1, 2), (-1, 1, 2), (1, 1, 2), (1, -1, 2)], white)
    quad("back", [(-1, 1, 0), (1, 1, 0), (1, 1, 2), (-1, 1, 2)], white)
    quad("left", [(-1, -1, 0), (-1, 1, 0), (-1, 1, 2), (-1, -1, 2)], red)
    quad("right", [(1, -1, 0), (1, -1, 2), (1, 1, 2), (1, 1, 0)], green)
    box("tall", (-0.4, 0.35, 0.6), (0.55, 0.55, 1.2), 18, white)
    box("short", (0.4, -0.35, 0.3), (0.55, 0.55, 0.6), -16, white)
    light('AREA', (0, 0, 1.98), shape='SQUARE', size=0.5, energy=40.0)
    camera((0, -3.6, 1), (90, 0, 0), lens=35)
    s.render.resolution_x = 96
    s.render.resolution_y = 96
    return s


def floor_light(kind):
    """A white diffuse floor under one light, seen straight down."""
    s = reset()
    quad("floor", [(-5, -5, 0), (5, -5, 0), (5, 5, 0), (-5, 5, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    if kind == 'point':
        light('POINT', (0.3, 0.2, 1.5), energy=60.0, shadow_soft_size=0.0)
    elif kind == 'sphere':
        light('POINT', (0.3, 0.2, 1.5), energy=60.0, shadow_soft_size=0.3)
    elif kind == 'spot':
        light('SPOT', (0, 0, 1.5), (20, 0, 0), energy=80.0, shadow_soft_size=0.0,
              spot_size=math.radians(50), spot_blend=0.2)
    elif kind == 'sun':
        light('SUN', (0, 0, 5), (30, 10, 0), energy=2.0, angle=0.0)
    elif kind == 'area':
        light('AREA', (0, 0, 1.2), shape='RECTANGLE', size=1.0, size_y=0.5, energy=30.0)
    elif kind == 'disk':
        light('AREA', (0, 0, 1.2), shape='DISK', size=0.8, energy=30.0)
    camera((0, 0, 3), (0, 0, 0), kind='ORTHO', ortho_scale=3.0)
    s.render.resolution_x = 48
    s.render.resolution_y = 48
    return s


LIGHT_KINDS = ('point', 'sphere', 'spot', 'sun', 'area', 'disk')


def dof():
    """A small white ball far behind the focus plane, lit by a uniform
    world the camera does not see: its blur disc."""
    s = reset()
    bpy.ops.mesh.primitive_uv_sphere_add(radius=0.03, location=(0, 6, 0), segments=24, ring_count=12)
    ball = bpy.context.object
    ball.data.materials.append(diffuse("white", (1, 1, 1)))
    s.world.node_tree.nodes["Background"].inputs["Strength"].default_value = 1.0
    s.world.node_tree.nodes["Background"].inputs["Color"].default_value = (1, 1, 1, 1)
    s.world.cycles_visibility.camera = False
    cam = camera((0, 0, 0), (90, 0, 0), lens=50)
    cam.data.dof.use_dof = True
    # A lens of radius 50 mm / (2 x 0.5) = 0.05 focused at 1: the ball at 6
    # blurs into a disc of 2 x 0.05 x 88.9 x (1 - 1/6) = 7.4 pixels.
    cam.data.dof.focus_distance = 1.0
    cam.data.dof.aperture_fstop = 0.5
    s.render.resolution_x = 64
    s.render.resolution_y = 64
    return s


def animation():
    s = reset()
    quad("floor", [(-3, -3, 0), (3, -3, 0), (3, 3, 0), (-3, 3, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    cube = box("mover", (0, 0, 0.25), (0.5, 0.5, 0.5), 0, diffuse("red", (0.8, 0.1, 0.1)))
    for frame, x in ((1, -1.0), (2, 0.0), (3, 1.0)):
        cube.location.x = x
        cube.keyframe_insert("location", index=0, frame=frame)
    for fc in cube.animation_data.action.fcurves:
        for k in fc.keyframe_points:
            k.interpolation = 'LINEAR'
    light('SUN', (0, 0, 5), (0, 0, 0), energy=3.0)
    camera((0, 0, 4), (0, 0, 0), kind='ORTHO', ortho_scale=4.0)
    s.frame_start = 1
    s.frame_end = 3
    s.render.resolution_x = 40
    s.render.resolution_y = 40
    return s


def checker_material():
    """A 64 x 64 sRGB picture of 4 x 4 squares, each its own colour (so a
    mirrored or turned picture shows), on a diffuse BSDF."""
    img = bpy.data.images.new("checker", 64, 64)
    px = []
    for y in range(64):
        for x in range(64):
            i, j = x // 16, y // 16
            px += [0.25 + 0.22 * i, 0.3 + 0.2 * j, 0.9 - 0.15 * ((i + j) % 4), 1.0]
    img.pixels = px
    m = diffuse("checker", (1, 1, 1))
    nt = m.node_tree
    tex = nt.nodes.new('ShaderNodeTexImage')
    tex.image = img
    tex.interpolation = 'Closest'
    nt.links.new(tex.outputs["Color"], nt.nodes["Diffuse BSDF"].inputs["Color"])
    return m


def textured_plane():
    s = reset()
    bpy.ops.mesh.primitive_plane_add(size=2)
    bpy.context.object.data.materials.append(checker_material())
    light('SUN', (0, 0, 5), energy=math.pi, angle=0.0)
    camera((0, 0, 3), (0, 0, 0), kind='ORTHO', ortho_scale=2.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 64
    return s


def textured_cube():
    s = reset()
    bpy.ops.mesh.primitive_cube_add(size=1.6, rotation=(0, 0, math.radians(30)))
    bpy.context.object.data.materials.append(checker_material())
    light('SUN', (0, 0, 5), (40, 0, 35), energy=math.pi, angle=0.0)
    camera((3.2, -4.2, 2.9), (62, 0, 38), lens=75)
    s.render.resolution_x = 96
    s.render.resolution_y = 96
    return s


def material_slots():
    """One mesh of four quads whose material slots alternate red, green,
    red, blue: each quad in its slot's colour."""
    s = reset()
    me = bpy.data.meshes.new("slots")
    v = [(x, y, 0) for y in (-1, 1) for x in (-2, -1, 0, 1, 2)]
    f = [(i, i + 1, i + 6, i + 5) for i in range(4)]
    me.from_pydata(v, [], f)
    for name, colour in (("red", (0.8, 0.1, 0.1)), ("green", (0.1, 0.7, 0.1)), ("blue", (0.1, 0.1, 0.8))):
        me.materials.append(diffuse(name, colour))
    for poly, slot in zip(me.polygons, (0, 1, 0, 2)):
        poly.material_index = slot
    ob = bpy.data.objects.new("slots", me)
    s.collection.objects.link(ob)
    light('SUN', (0, 0, 5), energy=math.pi, angle=0.0)
    camera((0, 0, 3), (0, 0, 0), kind='ORTHO', ortho_scale=4.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 32
    return s


def smooth_spheres():
    """Two coarse spheres, smooth shaded (left) and flat (right), lit from
    the camera's side: the smooth one shows no facets, the flat one does."""
    s = reset()
    white = diffuse("white", (0.8, 0.8, 0.8))
    for x, smooth in ((-1.1, True), (1.1, False)):
        bpy.ops.mesh.primitive_uv_sphere_add(radius=1.0, location=(x, 0, 0), segments=12, ring_count=6)
        ob = bpy.context.object
        ob.data.materials.append(white)
        for p in ob.data.polygons:
            p.use_smooth = smooth
    light('SUN', (0, 0, 5), (60, 0, -20), energy=math.pi, angle=0.0)
    camera((0, -6, 0), (90, 0, 0), kind='ORTHO', ortho_scale=4.4)
    s.render.resolution_x = 88
    s.render.resolution_y = 44
    return s
