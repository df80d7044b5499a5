"""Scenes of the Blender add-on's tests, built in Blender's Python. The same
functions make the Cycles reference pictures (hosts/blender/tools/
make_references.py) and the scenes the tests render with zorv, so both
renderers see one scene."""

import math
import os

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
    cam = camera((0, 0, 4), (0, 0, 0), kind='ORTHO', ortho_scale=4.0)
    # The camera moves the other way, half a unit a frame: the cube crosses
    # the picture a unit and a half a frame.
    for frame, x in ((1, 0.5), (2, 0.0), (3, -0.5)):
        cam.location.x = x
        cam.keyframe_insert("location", index=0, frame=frame)
    for fc in cam.animation_data.action.fcurves:
        for k in fc.keyframe_points:
            k.interpolation = 'LINEAR'
    s.frame_set(1)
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


def textured_plane_coordinates(kind):
    """The textured plane with its picture's coordinates other than the UV
    map (kind 'UV': the UV map itself, through a Texture Coordinate
    node): kind 'BOX' (the Box projection), 'GENERATED' (Texture Coordinate
    > Generated), 'OBJECT' (> Object), 'MAPPING' (the UV map through a
    Mapping node moving it by (0.25, 0.1), turning it 90 degrees and
    scaling it by 2) or 'OBJECT_MAPPING' (Object coordinates through that
    node). The plane is moved, turned and stretched."""
    s = textured_plane()
    m = bpy.data.materials["checker"]
    nt = m.node_tree
    tex = next(n for n in nt.nodes if n.type == 'TEX_IMAGE')
    if kind == 'BOX':
        tex.projection = 'BOX'
    else:
        coords = nt.nodes.new('ShaderNodeTexCoord')
        source = coords.outputs["Object" if kind.startswith('OBJECT') else "UV"]
        if kind.endswith('MAPPING'):
            mapping = nt.nodes.new('ShaderNodeMapping')
            mapping.inputs["Location"].default_value = (0.25, 0.1, 0)
            mapping.inputs["Rotation"].default_value = (0, 0, math.radians(90))
            mapping.inputs["Scale"].default_value = (2, 2, 1)
            nt.links.new(source, mapping.inputs["Vector"])
            nt.links.new(mapping.outputs["Vector"], tex.inputs["Vector"])
        else:
            nt.links.new(coords.outputs[{'UV': "UV"}.get(kind, kind.capitalize())], tex.inputs["Vector"])
    # Turned, moved and stretched, so that Object and Generated coordinates
    # differ from the UV map and from each other in the picture.
    ob = bpy.context.scene.objects["Plane"]
    ob.location = (0.2, -0.1, 0)
    ob.rotation_euler = (0, 0, math.radians(20))
    ob.scale = (1.2, 0.8, 1)
    if kind == 'OBJECT_MAPPING':
        # Smooth: the add-on moves a copy of the mesh into world space.
        for p in ob.data.polygons:
            p.use_smooth = True
    return s


def textured_cube_box(output):
    """The textured cube, its picture in the Box projection of the Texture
    Coordinate output given ('Object' or 'Generated')."""
    s = textured_cube()
    nt = bpy.data.materials["checker"].node_tree
    tex = next(n for n in nt.nodes if n.type == 'TEX_IMAGE')
    tex.projection = 'BOX'
    coords = nt.nodes.new('ShaderNodeTexCoord')
    nt.links.new(coords.outputs[output], tex.inputs["Vector"])
    return s


def textured_cube_generated():
    """The textured cube, its picture read (Flat) at the cube's Generated
    coordinates: the top shows the whole picture, each side face one
    column or row of it stretched, the one at 0 or 1 of its texture space."""
    s = textured_cube()
    nt = bpy.data.materials["checker"].node_tree
    tex = next(n for n in nt.nodes if n.type == 'TEX_IMAGE')
    coords = nt.nodes.new('ShaderNodeTexCoord')
    nt.links.new(coords.outputs["Generated"], tex.inputs["Vector"])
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


def instanced():
    """Instances of two meshes that live outside the scene: a red box,
    placed by three collection instances (turned, scaled evenly and along
    one axis) and a green peg, placed on the four corners of a square by
    geometry nodes and on the faces of a plane by a hair particle system."""
    s = reset()
    quad("floor", [(-3, -3, 0), (3, -3, 0), (3, 3, 0), (-3, 3, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    parts = bpy.data.collections.new("parts")       # not linked to the scene
    unit = box("unit", (0, 0, 0.25), (0.5, 0.5, 0.5), 0, diffuse("red", (0.8, 0.15, 0.1)))
    peg = box("peg", (0, 0, 0.1), (0.2, 0.2, 0.2), 0, diffuse("green", (0.1, 0.7, 0.2)))
    for ob in (unit, peg):
        s.collection.objects.unlink(ob)
        parts.objects.link(ob)
    peg.location = (0, 0, 0)
    for name, location, angle, scale in (("i1", (-1.6, 0.8, 0), 0, (1, 1, 1)),
                                         ("i2", (0, 1.2, 0), 30, (1.5, 1.5, 1.5)),
                                         ("i3", (1.5, 0.6, 0), -20, (2.0, 1.0, 1.0))):
        e = bpy.data.objects.new(name, None)
        e.instance_type = 'COLLECTION'
        e.instance_collection = parts
        e.location = location
        e.rotation_euler = (0, 0, math.radians(angle))
        e.scale = scale
        s.collection.objects.link(e)
    # Only the box: the peg gets a collection of its own.
    parts.objects.unlink(peg)
    pegs = bpy.data.collections.new("pegs")
    pegs.objects.link(peg)

    # Geometry nodes: a peg on each corner of a square of four points.
    me = bpy.data.meshes.new("corners")
    me.from_pydata([(-0.5, -0.5, 0.1), (0.5, -0.5, 0.1), (0.5, 0.5, 0.1), (-0.5, 0.5, 0.1)], [], [])
    scatter = bpy.data.objects.new("scatter", me)
    scatter.location = (-1.2, -1.0, 0)
    s.collection.objects.link(scatter)
    ng = bpy.data.node_groups.new("pegs on points", 'GeometryNodeTree')
    ng.inputs.new('NodeSocketGeometry', "Geometry")
    ng.outputs.new('NodeSocketGeometry', "Geometry")
    gin = ng.nodes.new('NodeGroupInput')
    gout = ng.nodes.new('NodeGroupOutput')
    on_points = ng.nodes.new('GeometryNodeInstanceOnPoints')
    info = ng.nodes.new('GeometryNodeObjectInfo')
    info.inputs["Object"].default_value = peg
    info.inputs["As Instance"].default_value = True
    ng.links.new(gin.outputs["Geometry"], on_points.inputs["Points"])
    ng.links.new(info.outputs["Geometry"], on_points.inputs["Instance"])
    ng.links.new(on_points.outputs["Instances"], gout.inputs["Geometry"])
    mod = scatter.modifiers.new("pegs", 'NODES')
    mod.node_group = ng

    # Hair particles: pegs on a plane that itself renders too.
    plane = quad("emitter", [(0.6, -1.8, 0.01), (1.8, -1.8, 0.01), (1.8, -0.6, 0.01), (0.6, -0.6, 0.01)],
                 diffuse("blue", (0.1, 0.2, 0.8)))
    psm = plane.modifiers.new("hair", 'PARTICLE_SYSTEM')
    ps = psm.particle_system.settings
    ps.type = 'HAIR'
    ps.count = 5
    ps.hair_length = 0.3
    ps.render_type = 'OBJECT'
    ps.instance_object = peg
    ps.particle_size = 1.5
    ps.use_rotation_instance = False
    psm.particle_system.seed = 3

    light('SUN', (0, 0, 5), (35, 0, 30), energy=3.0, angle=0.0)
    camera((0, -6.5, 5.5), (48, 0, 0), lens=40)
    s.render.resolution_x = 80
    s.render.resolution_y = 60
    return s


def environment_image():
    """A 64 x 32 float equirectangular picture: a sky whose colour turns
    with the direction round the horizon (so a mirrored or turned map
    shows), a darker ground, and a broad bright patch 40 degrees up,
    60 degrees left of +X (towards +Y)."""
    img = bpy.data.images.new("environment", 64, 32, float_buffer=True)
    px = []
    for y in range(32):
        for x in range(64):
            u, v = (x + 0.5) / 64, (y + 0.5) / 32
            phi = 2 * math.pi * (0.5 - u)               # 0 along +X, pi/2 along +Y
            elev = math.pi * (v - 0.5)
            d = (math.cos(elev) * math.cos(phi), math.cos(elev) * math.sin(phi), math.sin(elev))
            sun = (math.cos(math.radians(40)) * math.cos(math.radians(60)),
                   math.cos(math.radians(40)) * math.sin(math.radians(60)), math.sin(math.radians(40)))
            glow = 3.0 * math.exp(-(1 - sum(a * b for a, b in zip(d, sun))) / 0.05)
            if elev >= 0:
                r = 0.25 + 0.2 * math.cos(phi) + glow
                g = 0.3 + 0.15 * math.sin(phi) + 0.9 * glow
                b = 0.6 + 0.1 * elev + 0.7 * glow
            else:
                r, g, b = 0.15 + 0.05 * math.cos(phi), 0.12, 0.1
            px += [r, g, b, 1.0]
    img.pixels = px
    return img


def hdri(turn=0.0):
    """A white box on a white floor under an Environment Texture of strength
    1.5, seen so that the picture's top third is the sky; with a turn, the
    texture's directions go through a Mapping node that turns them by so
    many degrees about Z."""
    s = reset()
    nt = s.world.node_tree
    env = nt.nodes.new('ShaderNodeTexEnvironment')
    env.image = environment_image()
    nt.links.new(env.outputs["Color"], nt.nodes["Background"].inputs["Color"])
    if turn:
        coords = nt.nodes.new('ShaderNodeTexCoord')
        mapping = nt.nodes.new('ShaderNodeMapping')
        mapping.inputs["Rotation"].default_value = (0, 0, math.radians(turn))
        nt.links.new(coords.outputs["Generated"], mapping.inputs["Vector"])
        nt.links.new(mapping.outputs["Vector"], env.inputs["Vector"])
    nt.nodes["Background"].inputs["Strength"].default_value = 1.5
    white = diffuse("white", (0.8, 0.8, 0.8))
    quad("floor", [(-3, -3, 0), (3, -3, 0), (3, 3, 0), (-3, 3, 0)], white)
    box("block", (0.2, 0.3, 0.4), (0.8, 0.8, 0.8), 25, white)
    camera((0.5, -4.5, 1.6), (80, 0, 10), lens=24)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def shader(name, kind, **inputs):
    """A material of one shader node (ShaderNodeBsdfGlass, ...) with the
    given inputs."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nt = m.node_tree
    nt.nodes.clear()
    out = nt.nodes.new('ShaderNodeOutputMaterial')
    n = nt.nodes.new(kind)
    for k, v in inputs.items():
        n.inputs[k].default_value = v
    nt.links.new(n.outputs[0], out.inputs["Surface"])
    return m


def bsdfs():
    """Seen along +Y through an orthographic camera: an emitting backdrop
    of two colours, in front of it a Transparent BSDF quad and a Glass slab,
    and a sharp Glossy mirror turned 45 degrees that shows an emitting
    panel off to the side. One sun, which none of these shaders takes:
    every pixel is emission, straight or
    through one of the shaders, a half-clear Principled quad, a
    Principled glass slab and the back of a diffuse quad."""
    s = reset()
    warm = shader("warm", 'ShaderNodeEmission', Color=(1.0, 0.5, 0.2, 1), Strength=2.0)
    cool = shader("cool", 'ShaderNodeEmission', Color=(0.2, 0.6, 1.0, 1), Strength=1.5)
    # The backdrop: warm left of x = 0.4, facing away from the camera
    # (Blender's surfaces emit from both sides), cool right of it, facing it.
    quad("backdrop_l", [(-3, 2, -2), (-3, 2, 2), (0.4, 2, 2), (0.4, 2, -2)], warm)
    quad("backdrop_r", [(0.4, 2, -2), (3, 2, -2), (3, 2, 2), (0.4, 2, 2)], cool)
    # The panel the mirror shows: at x = 4, facing -X, green-yellow.
    quad("panel", [(4, -3, -2), (4, -3, 2), (4, 3, 2), (4, 3, -2)],
         shader("panel", 'ShaderNodeEmission', Color=(0.6, 0.9, 0.1, 1), Strength=1.0))
    quad("transparent", [(-2.2, 0, -0.6), (-1.2, 0, -0.6), (-1.2, 0, 0.6), (-2.2, 0, 0.6)],
         shader("transparent", 'ShaderNodeBsdfTransparent', Color=(0.5, 0.8, 1.0, 1)))
    box("glass", (-0.3, 0, 0), (1.0, 0.4, 1.2), 0,
        shader("glass", 'ShaderNodeBsdfGlass', Color=(0.9, 0.95, 0.7, 1), Roughness=0.0, IOR=1.45))
    # The mirror: its front faces (-1, 1)/sqrt(2) seen from -Y, so it sends
    # the camera's rays to +X, onto the panel.
    mirror = quad("mirror", [(-0.5, 0, -0.6), (0.5, 0, -0.6), (0.5, 0, 0.6), (-0.5, 0, 0.6)],
                  shader("mirror", 'ShaderNodeBsdfGlossy', Color=(0.9, 0.8, 0.6, 1), Roughness=0.0))
    mirror.location = (1.6, 0, 0)
    mirror.rotation_euler = (0, 0, math.radians(45))
    # A Principled BSDF of alpha 0.4 under a sun from the camera's side
    # (the only surface a light shades): 0.4 of it, 0.6 of the backdrop.
    alpha = bpy.data.materials.new("alpha")
    alpha.use_nodes = True
    bsdf = alpha.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (0.2, 0.8, 0.3, 1)
    bsdf.inputs["Alpha"].default_value = 0.4
    bsdf.inputs["Specular"].default_value = 0.0
    quad("alpha", [(-2.2, 0, -1.5), (-1.2, 0, -1.5), (-1.2, 0, -0.8), (-2.2, 0, -0.8)], alpha)
    # A Principled BSDF of full transmission: glass tinted by its base colour.
    clear = bpy.data.materials.new("clear")
    clear.use_nodes = True
    bsdf = clear.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (0.7, 0.9, 0.8, 1)
    bsdf.inputs["Transmission"].default_value = 1.0
    bsdf.inputs["Roughness"].default_value = 0.0
    bsdf.inputs["IOR"].default_value = 1.45
    box("clear", (-0.4, 0, -1.15), (1.0, 0.4, 0.7), 0, clear)
    # A diffuse quad facing away from the camera and the sun: Blender
    # shades its back as its front.
    quad("back", [(2.0, 0, -1.5), (2.0, 0, -0.8), (2.7, 0, -0.8), (2.7, 0, -1.5)],
         diffuse("back", (0.8, 0.7, 0.2)))
    light('SUN', (0, -5, 0), (70, 0, 20), energy=2.0, angle=0.0)
    camera((0, -5, 0), (90, 0, 0), kind='ORTHO', ortho_scale=5.6)
    s.render.resolution_x = 56
    s.render.resolution_y = 32
    return s



def picture(name, size, pixel, colorspace='sRGB', cells=4):
    """A size x size picture; pixel(i, j) gives the RGBA of the square of
    cells x cells it falls in (i to the right, j up)."""
    img = bpy.data.images.new(name, size, size, alpha=True)
    # The colour space first: changing it makes a generated picture anew.
    img.colorspace_settings.name = colorspace
    px = []
    for y in range(size):
        for x in range(size):
            px += pixel(x * cells // size, y * cells // size)
    img.pixels = px
    return img


def principled(name, **inputs):
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Specular"].default_value = 0.0
    bsdf.inputs["Roughness"].default_value = 0.0
    for k, v in inputs.items():
        bsdf.inputs[k].default_value = v
    return m


def uv_quad(name, corners, material):
    """A quad whose UV map runs from (0, 0) at its first corner to (1, 1)
    at its third."""
    ob = quad(name, corners, material)
    layer = ob.data.uv_layers.new(name="UVMap")
    for loop, uv in zip(layer.data, ((0, 0), (1, 0), (1, 1), (0, 1))):
        loop.uv = uv
    return ob


def image_on(material, img, socket, output="Color"):
    nt = material.node_tree
    tex = nt.nodes.new('ShaderNodeTexImage')
    tex.image = img
    tex.interpolation = 'Closest'
    tex.name = "%s picture" % socket
    nt.links.new(tex.outputs[output], nt.nodes["Principled BSDF"].inputs[socket])
    return tex


def texture_inputs():
    """Image Textures on a Principled BSDF's inputs other than its base
    colour, seen straight down, under a pale blue emitting ceiling behind
    the camera (the only light): metallic stripes from a Non-Color
    picture (mirrors of the ceiling between white diffuse ones), an
    emission colour from an sRGB picture, and alpha from a picture's alpha
    channel over a warm emitting underlay. A roughness picture, which the
    add-on does not translate, sits on the alpha quad. Below them, a
    Principled BSDF emitting a colour of its own (a value) over its green
    base colour."""
    s = reset()
    quad("ceiling", [(-2.6, -1.6, 3), (-2.6, 1.6, 3), (2.6, 1.6, 3), (2.6, -1.6, 3)],
         shader("ceiling", 'ShaderNodeEmission', Color=(0.4, 0.6, 1.0, 1), Strength=2.0))
    metal = principled("metal", **{"Base Color": (1, 1, 1, 1)})
    image_on(metal, picture("stripes", 16, lambda i, j: [float(i % 2)] * 3 + [1.0], 'Non-Color'), "Metallic")
    uv_quad("metal", [(-2.4, -0.8, 0), (-0.8, -0.8, 0), (-0.8, 0.8, 0), (-2.4, 0.8, 0)], metal)
    glow = principled("glow", **{"Base Color": (0, 0, 0, 1), "Emission Strength": 1.5})
    image_on(glow, picture("glow", 16, lambda i, j: [0.2 + 0.2 * i, 0.9 - 0.2 * j,
                                                     0.3 + 0.1 * ((i + j) % 4), 1.0]), "Emission")
    uv_quad("glow", [(-0.8, -0.8, 0), (0.8, -0.8, 0), (0.8, 0.8, 0), (-0.8, 0.8, 0)], glow)
    cut = principled("cut", **{"Base Color": (0.2, 0.8, 0.3, 1)})
    holes = picture("holes", 16, lambda i, j: [1.0, 1.0, 1.0, (1.0, 0.3, 0.0, 0.6)[(i + 2 * j) % 4]])
    image_on(cut, holes, "Alpha", "Alpha")
    image_on(cut, holes, "Roughness")
    uv_quad("cut", [(0.8, -0.8, 0.2), (2.4, -0.8, 0.2), (2.4, 0.8, 0.2), (0.8, 0.8, 0.2)], cut)
    quad("underlay", [(0.6, -1.0, -0.2), (2.6, -1.0, -0.2), (2.6, 1.0, -0.2), (0.6, 1.0, -0.2)],
         shader("underlay", 'ShaderNodeEmission', Color=(1.0, 0.5, 0.2, 1), Strength=1.0))
    # A Principled BSDF whose emission colour (a value) is not its base
    # colour: it glows orange over its green.
    uv_quad("lamp", [(-2.4, -1.45, 0), (0.4, -1.45, 0), (0.4, -0.9, 0), (-2.4, -0.9, 0)],
            principled("lamp", **{"Base Color": (0.1, 0.6, 0.2, 1), "Emission": (1.0, 0.5, 0.2, 1),
                                  "Emission Strength": 1.2}))
    camera((0, 0, 2.5), (0, 0, 0), kind='ORTHO', ortho_scale=5.0)
    s.render.resolution_x = 80
    s.render.resolution_y = 48
    return s


def normal_map(kind='DIFFUSE'):
    """A diffuse plane under a sun, its normals from a tangent-space
    Normal Map of a 4 x 4 picture (Non-Color): each cell tilts the normal
    by its own angle (0 to 35 degrees) towards its own side (along u, v,
    against them), so a cell's brightness tells where its normal points.
    Seen straight down. kind 'PRINCIPLED': the map on a Principled BSDF of
    Blender's defaults (Specular 0.5, Roughness 0.5) instead."""
    s = reset()

    def cell(i, j):
        tilt = math.radians((0, 20, 35, 28)[(i + j) % 4])
        turn = math.radians(90 * i + 30 * j)
        n = (math.sin(tilt) * math.cos(turn), math.sin(tilt) * math.sin(turn), math.cos(tilt))
        return [0.5 * c + 0.5 for c in n] + [1.0]

    m = diffuse("bumpy", (0.8, 0.8, 0.8))
    nt = m.node_tree
    tex = nt.nodes.new('ShaderNodeTexImage')
    tex.image = picture("normals", 32, cell, 'Non-Color')
    tex.interpolation = 'Closest'
    nm = nt.nodes.new('ShaderNodeNormalMap')
    nt.links.new(tex.outputs["Color"], nm.inputs["Color"])
    shader_node = nt.nodes["Diffuse BSDF"]
    if kind == 'PRINCIPLED':
        nt.nodes.remove(shader_node)
        shader_node = nt.nodes.new('ShaderNodeBsdfPrincipled')
        shader_node.inputs["Base Color"].default_value = (0.8, 0.8, 0.8, 1.0)
        nt.links.new(shader_node.outputs[0], nt.nodes["Material Output"].inputs["Surface"])
    nt.links.new(nm.outputs["Normal"], shader_node.inputs["Normal"])
    bpy.ops.mesh.primitive_plane_add(size=2)
    bpy.context.object.data.materials.append(m)
    light('SUN', (0, 0, 5), (35, 0, 40), energy=math.pi, angle=0.0)
    camera((0, 0, 3), (0, 0, 0), kind='ORTHO', ortho_scale=2.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 64
    return s


# -- scenes rendered by both engines in the test itself (tiny, few samples) --

def mirror_world():
    """A grey world (0.5) and no light: a white cube on a floor, a mirror
    ball beside it; the camera sees the world above the floor."""
    s = reset()
    bg = s.world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.5, 0.5, 0.5, 1.0)
    bg.inputs["Strength"].default_value = 1.0
    quad("floor", [(-3, -3, 0), (3, -3, 0), (3, 3, 0), (-3, 3, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    box("cube", (-0.8, 0, 0.5), (1, 1, 1), 0, diffuse("cubewhite", (0.8, 0.8, 0.8)))
    mirror = shader("mirror", 'ShaderNodeBsdfGlossy', Roughness=0.0)
    bpy.ops.mesh.primitive_uv_sphere_add(radius=0.6, location=(0.9, 0, 0.6), segments=48, ring_count=24)
    ball = bpy.context.active_object
    ball.name = "ball"
    ball.data.materials.append(mirror)
    bpy.ops.object.shade_smooth()
    camera((0, -6, 2.2), (78, 0, 0), lens=35)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def border_scene():
    """Three coloured boxes on a floor under a sun: a picture whose parts
    differ, so a misplaced border shows."""
    s = reset()
    quad("floor", [(-4, -4, 0), (4, -4, 0), (4, 4, 0), (-4, 4, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    box("red", (-1.2, 0, 0.4), (0.8, 0.8, 0.8), 20, diffuse("red", (0.8, 0.1, 0.1)))
    box("green", (0, 0.5, 0.6), (0.8, 0.8, 1.2), -10, diffuse("green", (0.1, 0.8, 0.1)))
    box("blue", (1.2, -0.3, 0.3), (0.8, 0.8, 0.6), 40, diffuse("blue", (0.1, 0.1, 0.8)))
    light('SUN', (0, 0, 5), (30, 10, 0), energy=3.0, angle=0.0)
    camera((0, -6, 3), (65, 0, 0), lens=35)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def rough_sphere(roughness):
    """A white Glossy sphere of the roughness given under a small emitting
    square behind the camera, in a black world: the highlight's width
    follows the roughness."""
    s = reset()
    m = shader("rough", 'ShaderNodeBsdfGlossy', Roughness=roughness, Color=(0.8, 0.8, 0.8, 1.0))
    bpy.ops.mesh.primitive_uv_sphere_add(radius=1.0, location=(0, 0, 0), segments=64, ring_count=32)
    ball = bpy.context.active_object
    ball.name = "ball"
    ball.data.materials.append(m)
    bpy.ops.object.shade_smooth()
    panel = shader("panel", 'ShaderNodeEmission', Strength=40.0)
    quad("panel", [(-0.25, -4, 1.25), (0.25, -4, 1.25), (0.25, -4, 0.75), (-0.25, -4, 0.75)], panel)
    camera((0, -3.5, 0), (90, 0, 0), lens=50)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def soft_shadow(kind, size):
    """A wall on a white floor seen from straight above (orthographic),
    its shadow's edge running across the picture: a sun of the angle given
    (radians, kind 'SUN'), a point light of the radius given ('POINT') or
    a spot of the radius given ('SPOT'), from the wall's left at 45 degrees."""
    s = reset()
    quad("floor", [(-6, -6, 0), (6, -6, 0), (6, 6, 0), (-6, 6, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    box("wall", (0, 0, 1), (0.2, 6, 2), 0, diffuse("grey", (0.5, 0.5, 0.5)))
    if kind == 'SUN':
        light('SUN', (0, 0, 5), (0, -45, 0), energy=3.0, angle=size)
    elif kind == 'SPOT':
        # A wide cone (100 degrees) pointing at the floor beyond the wall.
        light('SPOT', (-3, 0, 5), (0, -45, 0), energy=2000.0, shadow_soft_size=size,
              spot_size=math.radians(100.0), spot_blend=0.1)
    else:
        light('POINT', (-4, 0, 4), energy=2000.0, shadow_soft_size=size)
    camera((1.5, 0, 10), (0, 0, 0), kind='ORTHO', ortho_scale=5.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def motion_blur():
    """An emitting square 1 x 1 moving along X at one unit a frame (keys at
    frames 1 and 3), seen from above by an orthographic camera of 16 pixels
    a unit, rendered at frame 2 with Blender's default shutter (0.5 frames,
    centred on the frame): its left and right edges smear over half a unit
    (8 pixels)."""
    s = reset()
    glow = shader("glow", 'ShaderNodeEmission', Strength=1.0, Color=(0.9, 0.6, 0.3, 1.0))
    mover = quad("mover", [(-0.5, -0.5, 0), (0.5, -0.5, 0), (0.5, 0.5, 0), (-0.5, 0.5, 0)], glow)
    for frame, x in ((1, -1.0), (3, 1.0)):
        mover.location.x = x
        mover.keyframe_insert("location", index=0, frame=frame)
    for fc in mover.animation_data.action.fcurves:
        for k in fc.keyframe_points:
            k.interpolation = 'LINEAR'
    camera((0, 0, 5), (0, 0, 0), kind='ORTHO', ortho_scale=4.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 32
    s.frame_set(2)
    s.render.use_motion_blur = True
    s.render.motion_blur_shutter = 0.5
    return s


def depth_planes():
    """A floor 4 x 4 at z = 0 and a quad 1 x 1 at z = 2 above its middle,
    seen straight down from 5 units above: along the view axis the floor
    lies 5 units away and the quad 3, everywhere; the world shows left and
    right of the floor. The view layer asks for the Z (Depth) pass."""
    s = reset()
    quad("floor", [(-2, -2, 0), (2, -2, 0), (2, 2, 0), (-2, 2, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    quad("near", [(-0.5, -0.5, 2), (0.5, -0.5, 2), (0.5, 0.5, 2), (-0.5, 0.5, 2)], diffuse("red", (0.8, 0.1, 0.1)))
    light('SUN', (0, 0, 5), (0, 0, 0), energy=3.0)
    camera((0, 0, 5), (0, 0, 0), lens=30)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    s.view_layers[0].use_pass_z = True
    st = s.render.image_settings
    st.file_format = 'OPEN_EXR_MULTILAYER'
    st.exr_codec = 'NONE'
    st.color_depth = '32'
    return s


def turning_bar():
    """The emitting square of motion_blur() as a bar 1.6 x 0.25 turning
    about Z at 90 degrees a frame (keys at frames 1 and 3), standing still
    in place: at frame 2 under the default shutter it sweeps 45 degrees."""
    s = motion_blur()
    bar = bpy.data.objects["mover"]
    bar.animation_data_clear()
    bar.location.x = 0.0
    bar.scale = (1.6, 0.25, 1.0)
    for frame, angle in ((1, 0.0), (3, 180.0)):
        bar.rotation_euler[2] = math.radians(angle)
        bar.keyframe_insert("rotation_euler", index=2, frame=frame)
    for fc in bar.animation_data.action.fcurves:
        for k in fc.keyframe_points:
            k.interpolation = 'LINEAR'
    s.frame_set(2)
    return s


def hair(kind):
    """Orange diffuse strands in a black world under a sun, seen from the
    side at the height of their roots (so an emitting plane is edge-on):
    'particles', 20 hair particles of a square with 3 interpolated children
    each, tapered and spread; 'curves', a Curves object whose geometry
    nodes make a helix of radius 0.05."""
    s = reset()
    s.cycles_curves.shape = 'THICK'
    m = diffuse("hair", (0.8, 0.35, 0.1))
    if kind == 'particles':
        ob = quad("patch", [(-0.6, -0.6, 0), (0.6, -0.6, 0), (0.6, 0.6, 0), (-0.6, 0.6, 0)],
                  diffuse("patch", (0.2, 0.2, 0.2)))
        ob.data.materials.append(m)
        mod = ob.modifiers.new("hair", 'PARTICLE_SYSTEM')
        st = mod.particle_system.settings
        st.type = 'HAIR'
        st.count = 20
        st.hair_length = 0.6
        st.use_advanced_hair = True
        st.normal_factor = 0.5
        st.factor_random = 0.3
        st.render_step = 3
        st.material = 2
        st.radius_scale = 0.1
        st.root_radius = 1.0
        st.tip_radius = 0.3
        st.use_close_tip = False
        st.child_type = 'INTERPOLATED'
        st.child_nbr = st.rendered_child_count = 3
        st.child_radius = 0.1
        st.roughness_2 = 0.1
        mod.particle_system.seed = 7
    else:
        cd = bpy.data.hair_curves.new("helix")
        ob = bpy.data.objects.new("helix", cd)
        s.collection.objects.link(ob)
        ng = bpy.data.node_groups.new("helix", 'GeometryNodeTree')
        ng.outputs.new('NodeSocketGeometry', "Geometry")
        out = ng.nodes.new('NodeGroupOutput')
        spiral = ng.nodes.new('GeometryNodeCurveSpiral')
        spiral.inputs["Resolution"].default_value = 24
        spiral.inputs["Rotations"].default_value = 2.5
        spiral.inputs["Start Radius"].default_value = 0.5
        spiral.inputs["End Radius"].default_value = 0.3
        spiral.inputs["Height"].default_value = 1.4
        radius = ng.nodes.new('GeometryNodeSetCurveRadius')
        radius.inputs["Radius"].default_value = 0.05
        ng.links.new(spiral.outputs[0], radius.inputs["Curve"])
        setmat = ng.nodes.new('GeometryNodeSetMaterial')
        setmat.inputs["Material"].default_value = m
        ng.links.new(radius.outputs[0], setmat.inputs["Geometry"])
        ng.links.new(setmat.outputs[0], out.inputs[0])
        ob.modifiers.new("helix", 'NODES').node_group = ng
    light('SUN', (0, 0, 5), (50, 0, 20), energy=3.0, angle=0.0)
    camera((0, -4.5, 0.0), (90, 0, 0), lens=50).data.shift_y = 0.3
    s.render.resolution_x = 64
    s.render.resolution_y = 64
    return s


def thin_wall(kind):
    """A thin white wall (2 cm, 1 high, 4 long, across y = 0) standing on a
    white floor, lit from the -y side by a point light ('point') or a sun
    ('sun'), so the floor behind it lies in its shadow; a black world. Seen
    straight down by an orthographic camera of 2 x 1.5 units, the wall
    across the middle of the frame: each pixel row is 1/32 unit of y."""
    s = reset()
    white = diffuse("white", (0.8, 0.8, 0.8))
    quad("floor", [(-4, -4, 0), (4, -4, 0), (4, 4, 0), (-4, 4, 0)], white)
    box("wall", (0, 0, 0.5), (4, 0.02, 1.0), 0, white)
    if kind == 'point':
        light('POINT', (0, -1.0, 1.5), energy=150.0, shadow_soft_size=0.0)
    else:
        light('SUN', (0, -5, 5), (40, 0, 0), energy=3.0, angle=0.0)
    camera((0, 0, 5), (0, 0, 0), kind='ORTHO', ortho_scale=2.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def world_cube():
    """A grey world (0.5) alone: a white cube (1 unit) on a white floor, seen
    straight down by an orthographic camera of 3 x 3 units, the cube's
    face x = 0.5 in the middle of the frame: each pixel column is 1/16
    unit of x."""
    s = reset()
    bg = s.world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.5, 0.5, 0.5, 1.0)
    bg.inputs["Strength"].default_value = 1.0
    white = diffuse("white", (0.8, 0.8, 0.8))
    quad("floor", [(-4, -4, 0), (4, -4, 0), (4, 4, 0), (-4, 4, 0)], white)
    box("cube", (0, 0, 0.5), (1, 1, 1), 0, white)
    camera((0.5, 0, 5), (0, 0, 0), kind='ORTHO', ortho_scale=3.0)
    s.render.resolution_x = 48
    s.render.resolution_y = 48
    return s


def strand_with_point_at_inf(name):
    """A Curves object of one strand of 6 points from (0, 0, 0) to (0, 0, 1),
    made by geometry nodes, whose third point is moved to x = +inf (Blender
    keeps it as the largest float)."""
    cd = bpy.data.hair_curves.new(name)
    ob = bpy.data.objects.new(name, cd)
    bpy.context.scene.collection.objects.link(ob)
    ng = bpy.data.node_groups.new(name, 'GeometryNodeTree')
    ng.outputs.new('NodeSocketGeometry', "Geometry")
    out = ng.nodes.new('NodeGroupOutput')
    line = ng.nodes.new('GeometryNodeCurvePrimitiveLine')
    resample = ng.nodes.new('GeometryNodeResampleCurve')
    resample.inputs["Count"].default_value = 6
    move = ng.nodes.new('GeometryNodeSetPosition')
    move.inputs["Offset"].default_value = (float("inf"), 0.0, 0.0)
    index = ng.nodes.new('GeometryNodeInputIndex')
    third = ng.nodes.new('FunctionNodeCompare')
    third.data_type = 'INT'
    third.operation = 'EQUAL'
    third.inputs[3].default_value = 2
    ng.links.new(index.outputs[0], third.inputs[2])
    ng.links.new(line.outputs[0], resample.inputs[0])
    ng.links.new(resample.outputs[0], move.inputs["Geometry"])
    ng.links.new(third.outputs[0], move.inputs["Selection"])
    ng.links.new(move.outputs[0], out.inputs[0])
    ob.modifiers.new(name, 'NODES').node_group = ng
    return ob


def holdout(kind):
    """A sphere in front of a lit plane under Film > Transparent, seen
    straight on: the sphere a holdout (kind 'OBJECT': its Visibility >
    Holdout, the plane of no material; 'SHADER': a Holdout shader as its
    material), so it cuts a hole of alpha 0 in the plane."""
    s = reset()
    # The plane without a material (the holdout by its object) or white.
    plane = quad("plane", [(-3, 2, -3), (3, 2, -3), (3, 2, 3), (-3, 2, 3)], diffuse("white", (0.8, 0.8, 0.8)))
    if kind == 'OBJECT':
        plane.data.materials.clear()
    bpy.ops.mesh.primitive_uv_sphere_add(radius=0.8, location=(0, 0, 0), segments=32, ring_count=16)
    ball = bpy.context.active_object
    ball.name = "ball"
    if kind == 'OBJECT':
        ball.data.materials.append(diffuse("red", (0.8, 0.1, 0.1)))
        ball.is_holdout = True
    else:
        ball.data.materials.append(shader("hole", 'ShaderNodeHoldout'))
    light('SUN', (0, -5, 5), (45, 0, 0), energy=3.0, angle=0.0)
    camera((0, -6, 0), (90, 0, 0), kind='ORTHO', ortho_scale=4.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    s.render.film_transparent = True
    s.render.image_settings.color_mode = 'RGBA'
    return s


def rough_glass(roughness, kind='GLASS'):
    """A glass slab 0.1 thick (IOR 1.5) of the roughness given, 1.5 above
    an emitting half plane (x < 0) in a black world, seen straight down by
    an orthographic camera of 32 pixels a unit: the half plane's edge,
    sharp without the slab, blurs through it. kind 'GLASS': a Glass BSDF;
    'PRINCIPLED': a Principled BSDF of Transmission 1."""
    s = reset()
    glow = shader("glow", 'ShaderNodeEmission', Strength=1.0)
    quad("lit", [(-3, -3, 0), (0, -3, 0), (0, 3, 0), (-3, 3, 0)], glow)
    if kind == 'GLASS':
        m = shader("glass", 'ShaderNodeBsdfGlass', Roughness=roughness, IOR=1.5)
    else:
        m = principled("glass", Roughness=roughness, IOR=1.5, Transmission=1.0, Metallic=0.0,
                       **{"Base Color": (1.0, 1.0, 1.0, 1.0)})
    box("slab", (0, 0, 1.55), (4, 4, 0.1), 0, m)
    camera((0, 0, 5), (0, 0, 0), kind='ORTHO', ortho_scale=2.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 16
    return s


def png_file(path, w, h, depth, colour_type, rows, palette=None, transparency=None, interlaced=False):
    """Writes a PNG file of w x h pixels (rows: the filtered-less bytes of
    each row, top first) of the given bit depth and colour type (0 grey,
    2 RGB, 3 palette, 4 grey and alpha, 6 RGBA), with a PLTE and a tRNS
    chunk when given; interlaced (depths 8 and 16): stored in the seven
    passes of Adam7."""
    import struct
    import zlib

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour_type, 0, 0,
                                                              1 if interlaced else 0))
    if palette:
        data += chunk(b"PLTE", palette)
    if transparency:
        data += chunk(b"tRNS", transparency)
    if interlaced:
        cell = len(rows[0]) // w
        stored = []
        for x0, y0, dx, dy in ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
                               (0, 1, 1, 2)):
            for y in range(y0, h, dy):
                part = b"".join(rows[y][x * cell:(x + 1) * cell] for x in range(x0, w, dx))
                if part:
                    stored.append(part)
    else:
        stored = rows
    data += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in stored)))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def ball(name, location, radius, material, segments=48):
    bpy.ops.mesh.primitive_uv_sphere_add(radius=radius, location=location, segments=segments,
                                         ring_count=segments // 2)
    ob = bpy.context.active_object
    ob.name = name
    ob.data.materials.append(material)
    bpy.ops.object.shade_smooth()
    return ob


def metal_balls():
    """Two Principled balls in a grey world (0.5), no lamp, seen straight
    on: 'gold', Base Color (0.9, 0.6, 0.2) and Metallic 1, roughness 0.2;
    'half', the Collada duck's (0.9, 0.6, 0.05), Metallic 0.5, roughness
    0.3, Specular 0.5; 'black', a black dielectric of roughness 0.3,
    Specular 0.5. The world is the same in every direction, so each ball's
    colour is its reflectance and its diffuse part alone."""
    s = reset()
    bg = s.world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.5, 0.5, 0.5, 1.0)
    bg.inputs["Strength"].default_value = 1.0
    ball("gold", (-1.4, 0, 0), 0.6, principled("gold", Metallic=1.0, Roughness=0.2,
                                                  **{"Base Color": (0.9, 0.6, 0.2, 1.0)}))
    ball("half", (0, 0, 0), 0.6, principled("half", Metallic=0.5, Roughness=0.3, Specular=0.5,
                                               **{"Base Color": (0.9, 0.6, 0.05, 1.0)}))
    ball("black", (1.4, 0, 0), 0.6, principled("black", Metallic=0.0, Roughness=0.3, Specular=0.5,
                                                  **{"Base Color": (0.0, 0.0, 0.0, 1.0)}))
    camera((0, -6, 0), (90, 0, 0), kind='ORTHO', ortho_scale=4.5)
    s.render.resolution_x = 72
    s.render.resolution_y = 24
    return s


def lamp_balls(kind):
    """Three balls in a black world lit by one lamp with a size, seen
    straight on, the lamp above and behind the camera so that each ball
    shows its highlight: 'mirror' (Principled, Metallic 1, roughness 0),
    'metal' (Metallic 1, roughness 0.3) and 'plastic' (white, Metallic 0,
    roughness 0.3, Specular 0.5). kind 'POINT': a point light of radius
    0.2; 'SUN': a sun of 5 degrees; 'AREA': a square area light of 0.6 m
    facing the balls."""
    s = reset()
    white = (0.8, 0.8, 0.8, 1.0)
    ball("mirror", (-1.3, 0, 0), 0.6, principled("mirror", Metallic=1.0, Roughness=0.0, **{"Base Color": white}))
    ball("metal", (0, 0, 0), 0.6, principled("metal", Metallic=1.0, Roughness=0.3, **{"Base Color": white}))
    ball("plastic", (1.3, 0, 0), 0.6, principled("plastic", Metallic=0.0, Roughness=0.3, Specular=0.5,
                                                    **{"Base Color": white}))
    if kind == 'POINT':
        light('POINT', (0, -4, 2.5), energy=200.0, shadow_soft_size=0.2)
    elif kind == 'SUN':
        light('SUN', (0, -4, 2.5), (58, 0, 0), energy=3.0, angle=math.radians(5.0))
    else:
        light('AREA', (0, -4, 2.5), (58, 0, 0), energy=200.0, size=0.6)
    camera((0, -6, 0), (90, 0, 0), kind='ORTHO', ortho_scale=4.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 24
    return s


def alpha_plane():
    """Film > Transparent over a grey world (0.5): a green Principled plane
    of Alpha 0.5 lit by a sun, seen straight on, filling the middle of the
    picture. Cycles gives the plane alpha 0.5 and leaves the world out of
    its colour."""
    s = reset()
    bg = s.world.node_tree.nodes["Background"]
    bg.inputs["Color"].default_value = (0.5, 0.5, 0.5, 1.0)
    bg.inputs["Strength"].default_value = 1.0
    m = principled("half", Alpha=0.5, Roughness=0.5, **{"Base Color": (0.1, 0.8, 0.1, 1.0)})
    m.blend_method = 'BLEND'
    quad("plane", [(-1, 0, -0.6), (1, 0, -0.6), (1, 0, 0.6), (-1, 0, 0.6)], m)
    light('SUN', (0, -5, 5), (45, 0, 0), energy=3.0, angle=0.0)
    camera((0, -6, 0), (90, 0, 0), kind='ORTHO', ortho_scale=4.0)
    s.render.resolution_x = 32
    s.render.resolution_y = 16
    s.render.film_transparent = True
    s.render.image_settings.color_mode = 'RGBA'
    return s


def rough_metal(roughness=0.6):
    """A rough metal ball (Principled, Metallic 1) on a white floor between
    a red and a blue box under an area lamp, seen from the front: the ball
    reflects the lamp, the boxes and the lit floor through its lobe."""
    s = reset()
    quad("floor", [(-4, -4, -0.6), (4, -4, -0.6), (4, 4, -0.6), (-4, 4, -0.6)], diffuse("white", (0.8, 0.8, 0.8)))
    box("red", (-1.2, 0.8, 0.0), (0.8, 0.8, 1.2), 20, diffuse("red", (0.8, 0.1, 0.1)))
    box("blue", (1.2, 0.8, 0.0), (0.8, 0.8, 1.2), -20, diffuse("blue", (0.1, 0.1, 0.8)))
    ball("ball", (0, 0, 0), 0.6, principled("metal", Metallic=1.0, Roughness=roughness,
                                               **{"Base Color": (0.9, 0.9, 0.9, 1.0)}))
    light('AREA', (0.5, -2.5, 2.5), (45, 0, 0), energy=300.0, size=1.0)
    camera((0, -5, 0.5), (85, 0, 0), lens=50)
    s.render.resolution_x = 48
    s.render.resolution_y = 48
    return s


def bad_normal_map():
    """The normal_map plane with a picture whose normals point below the
    surface (each cell's normal tilted 100 to 150 degrees from the plane's,
    towards its own side), under a sun, seen straight down. Cycles bends
    such a normal back until the mirror direction leaves the surface, so
    the plane is shaded, not black."""
    s = normal_map()

    def cell(i, j):
        tilt = math.radians((100, 120, 150, 110)[(i + j) % 4])
        turn = math.radians(90 * i + 30 * j)
        n = (math.sin(tilt) * math.cos(turn), math.sin(tilt) * math.sin(turn), math.cos(tilt))
        return [0.5 * c + 0.5 for c in n] + [1.0]

    tex = next(n for n in bpy.data.materials["bumpy"].node_tree.nodes if n.type == 'TEX_IMAGE')
    tex.image = picture("below", 32, cell, 'Non-Color')
    return s


def spot_floor(blend, radius):
    """A spot of 60 degrees and the blend given, 3 above a white floor and
    pointing straight down, seen from above (orthographic): its light's
    rings show the cone's soft edge."""
    s = reset()
    quad("floor", [(-6, -6, 0), (6, -6, 0), (6, 6, 0), (-6, 6, 0)], diffuse("white", (0.8, 0.8, 0.8)))
    light('SPOT', (0, 0, 3), energy=1000.0, shadow_soft_size=radius, spot_size=math.radians(60.0), spot_blend=blend)
    camera((0, 0, 10), (0, 0, 0), kind='ORTHO', ortho_scale=6.0)
    s.render.resolution_x = 64
    s.render.resolution_y = 64
    return s

def glass_ball(kind='GLASS'):
    """A glass ball (IOR 1.45; kind 'GLASS': a Glass BSDF, 'PRINCIPLED': a
    Principled BSDF of Transmission 1, 'PRINCIPLED_GREY' one of Base Color
    0.8) 3 in front of an emitting wall,
    red above the ball's middle and blue below, and an area lamp above
    and in front, in a black world, seen straight on: a solid ball turns
    the wall behind it over, so its middle shows blue above and red
    below, and the lamp's highlight shows on its upper left."""
    s = reset()
    wall = bpy.data.materials.new("wall")
    wall.use_nodes = True
    nt = wall.node_tree
    nt.nodes.clear()
    out = nt.nodes.new('ShaderNodeOutputMaterial')
    em = nt.nodes.new('ShaderNodeEmission')
    em.inputs["Color"].default_value = (0.9, 0.1, 0.1, 1.0)
    nt.links.new(em.outputs[0], out.inputs["Surface"])
    blue = wall.copy()
    blue.name = "wall_blue"
    blue.node_tree.nodes["Emission"].inputs["Color"].default_value = (0.1, 0.1, 0.9, 1.0)
    quad("wall_top", [(-4, 3, 0), (4, 3, 0), (4, 3, 4), (-4, 3, 4)], wall)
    quad("wall_bottom", [(-4, 3, -4), (4, 3, -4), (4, 3, 0), (-4, 3, 0)], blue)
    if kind == 'GLASS':
        m = shader("glass", 'ShaderNodeBsdfGlass', IOR=1.45, Roughness=0.0)
    else:
        # 'PRINCIPLED_GREY': Blender's default Base Color, 0.8 grey.
        grey = 0.8 if kind == 'PRINCIPLED_GREY' else 1.0
        m = principled("glass", Roughness=0.0, IOR=1.45, Transmission=1.0, Specular=0.5,
                       **{"Base Color": (grey, grey, grey, 1.0)})
    ball("ball", (0, 0, 0), 0.8, m)
    light('AREA', (-1, -2, 2), (50, 0, -25), energy=100.0, size=0.5)
    camera((0, -4, 0), (90, 0, 0), lens=50)
    s.render.resolution_x = 48
    s.render.resolution_y = 48
    return s



def shown_by_instance(s, ob, name, location=(0, 0, 0), scale=1.0):
    """Moves ob from the scene into a collection of its own (not linked to
    the scene) that a collection instance at location, scaled, shows."""
    parts = bpy.data.collections.new(name)
    s.collection.objects.unlink(ob)
    parts.objects.link(ob)
    e = bpy.data.objects.new(name + " instance", None)
    e.instance_type = 'COLLECTION'
    e.instance_collection = parts
    e.location = location
    e.scale = (scale, scale, scale)
    s.collection.objects.link(e)
    return e


def glass_shadow(kind='GLASS', energy=300.0, segments=48, floor='DIFFUSE', instanced=False, lamp_instanced=False):
    """A glass ball (IOR 1.5; kind 'GLASS': a Glass BSDF, 'PRINCIPLED': a
    Principled BSDF of Transmission 1) of radius 0.5 just above a white
    floor, a small area lamp 45 degrees up on its left, in a black world,
    seen from the right, 45 degrees down: the ball's shadow falls to its
    right in front of it, dark at its rim and lit in its middle by the
    light the ball focuses (a caustic). instanced: the ball is a ball of
    radius 0.25 in a collection outside the scene, shown by a collection
    instance scaled 2 (the same ball in the world). lamp_instanced: the
    lamp is in a collection outside the scene, shown by a collection
    instance where it stands."""
    s = reset()
    if floor in ('PRINCIPLED', 'GLOSSY'):
        # Blender's defaults (Roughness 0.5, Specular 0.5): the lamp's
        # highlight on the floor falls in the ball's shadow. 'GLOSSY': of
        # a black base colour, the reflection alone.
        white = bpy.data.materials.new("white")
        white.use_nodes = True
        white.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (
            (0.8, 0.8, 0.8, 1.0) if floor == 'PRINCIPLED' else (0.0, 0.0, 0.0, 1.0))
    else:
        white = diffuse("white", (0.8, 0.8, 0.8))
    quad("floor", [(-4, -4, 0), (4, -4, 0), (4, 4, 0), (-4, 4, 0)], white)
    if kind == 'GLASS':
        m = shader("glass", 'ShaderNodeBsdfGlass', IOR=1.5, Roughness=0.0)
    else:
        m = principled("glass", Roughness=0.0, IOR=1.5, Transmission=1.0, Specular=0.5,
                       **{"Base Color": (1.0, 1.0, 1.0, 1.0)})
    if instanced:
        shown_by_instance(s, ball("ball", (0, 0, 0), 0.25, m, segments), "glass", (0, 0, 0.6), 2)
    else:
        ball("ball", (0, 0, 0.6), 0.5, m, segments)
    lamp = light('AREA', (-3.0, 0, 3.6), (0, -45, 0), energy=energy, size=0.2)
    if lamp_instanced:
        shown_by_instance(s, lamp, "lamps")
    camera((3.6, 0, 3.3), (45, 0, 90), lens=45)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def studio_reset():
    """A new scene whose world is Blender's bundled studio.exr at strength 1."""
    s = reset()
    nt = s.world.node_tree
    env = nt.nodes.new('ShaderNodeTexEnvironment')
    path = os.path.join(bpy.utils.system_resource('DATAFILES'), "studiolights", "world", "studio.exr")
    env.image = bpy.data.images.load(path)
    nt.links.new(env.outputs["Color"], nt.nodes["Background"].inputs["Color"])
    nt.nodes["Background"].inputs["Strength"].default_value = 1.0
    return s


def studio_world(principled_floor=False):
    """Blender's bundled studio.exr (a small, very bright light in a dim
    picture) as the world over a grey floor with a white ball, seen from
    eye height: the floor is lit mostly by the picture's bright spot. The
    floor is a Diffuse BSDF, or a Principled BSDF at Blender's defaults
    (Roughness 0.5, Specular 0.5), whose rough reflection meets the spot."""
    s = studio_reset()
    floor = (principled("grey", **{"Base Color": (0.6, 0.6, 0.6, 1.0), "Roughness": 0.5, "Specular": 0.5})
             if principled_floor else diffuse("grey", (0.6, 0.6, 0.6)))
    quad("floor", [(-6, -6, 0), (6, -6, 0), (6, 6, 0), (-6, 6, 0)], floor)
    ball("ball", (0.8, 0.5, 0.5), 0.5, diffuse("white", (0.8, 0.8, 0.8)))
    camera((0, -6, 1.5), (80.5, 0, 0), lens=35)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def studio_chrome():
    """Blender's studio.exr world over a Principled floor of Roughness 0.8
    and Specular 0.5, with a chrome ball (Metallic 1, Roughness 0.02) and a
    white one, seen from eye height: the floor's rough reflection meets the
    chrome's mirror image of the picture's small, bright light."""
    s = studio_reset()
    floor = principled("floor", **{"Base Color": (0.6, 0.6, 0.6, 1.0), "Roughness": 0.8, "Specular": 0.5})
    quad("floor", [(-6, -6, 0), (6, -6, 0), (6, 6, 0), (-6, 6, 0)], floor)
    ball("chrome", (-0.6, 0, 0.5), 0.5,
         principled("chrome", **{"Base Color": (0.95, 0.95, 0.95, 1.0), "Metallic": 1.0, "Roughness": 0.02}))
    ball("white", (0.6, 0, 0.5), 0.5, diffuse("white", (0.8, 0.8, 0.8)))
    camera((0, -6, 1.5), (80.5, 0, 0), lens=35)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def studio_balls():
    """Blender's studio.exr world over a Principled floor at Blender's
    defaults (Roughness 0.5, Specular 0.5) with four balls: white (diffuse),
    chrome (Metallic 1, Roughness 0.02), red (Roughness 0.35) and copper
    (Metallic 1, Roughness 0.3), seen from eye height: the floor's faint
    rough reflection meets the balls' glints of the picture's small, bright
    light."""
    s = studio_reset()
    floor = principled("floor", **{"Base Color": (0.6, 0.6, 0.6, 1.0), "Roughness": 0.5, "Specular": 0.5})
    quad("floor", [(-6, -6, 0), (6, -6, 0), (6, 6, 0), (-6, 6, 0)], floor)
    ball("white", (-1.65, 0, 0.5), 0.5, diffuse("white", (0.8, 0.8, 0.8)))
    ball("chrome", (-0.55, 0, 0.5), 0.5,
         principled("chrome", **{"Base Color": (0.95, 0.95, 0.95, 1.0), "Metallic": 1.0, "Roughness": 0.02}))
    ball("red", (0.55, 0, 0.5), 0.5,
         principled("red", **{"Base Color": (0.8, 0.05, 0.05, 1.0), "Roughness": 0.35, "Specular": 0.5}))
    ball("copper", (1.65, 0, 0.5), 0.5,
         principled("copper", **{"Base Color": (0.95, 0.64, 0.54, 1.0), "Metallic": 1.0, "Roughness": 0.3}))
    camera((0, -6, 1.5), (80.5, 0, 0), lens=35)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def grazing_floors():
    """Three strips of floor side by side under a point light (radius 0.2)
    in a black world, seen from eye height far into the distance: a
    Principled BSDF of Roughness 1 and Specular 0 ('rough'), one at
    Blender's defaults (Roughness 0.5, Specular 0.5: 'default') and a
    Diffuse BSDF ('matte'), all of grey 0.5."""
    s = reset()
    grey = (0.5, 0.5, 0.5, 1.0)
    for name, x0, material in (
            ("rough", -6, principled("rough", **{"Base Color": grey, "Roughness": 1.0})),
            ("default", -2, principled("default", **{"Base Color": grey, "Roughness": 0.5, "Specular": 0.5})),
            ("matte", 2, diffuse("matte", grey[:3]))):
        quad(name, [(x0, -6, 0), (x0 + 4, -6, 0), (x0 + 4, 30, 0), (x0, 30, 0)], material)
    light('POINT', (0, -3, 4), energy=1000.0, shadow_soft_size=0.2)
    camera((0, -6, 1.2), (83.3, 0, 0), lens=30)
    s.render.resolution_x = 96
    s.render.resolution_y = 48
    return s


def emitting_panel():
    """A floor and a wall lit only by an emitting panel (an Emission
    shader) above a box, in a black world: the box's soft shadow on the
    floor comes from the emitting mesh's light alone."""
    s = reset()
    grey = diffuse("grey", (0.8, 0.8, 0.8))
    quad("floor", [(-4, -4, 0), (4, -4, 0), (4, 4, 0), (-4, 4, 0)], grey)
    quad("wall", [(-4, 3, 0), (4, 3, 0), (4, 3, 4), (-4, 3, 4)], grey)
    box("box", (0, 0.5, 0.5), (1, 1, 1), 20, diffuse("red", (0.8, 0.1, 0.1)))
    quad("panel", [(-1, -0.5, 3), (-1, 1.5, 3), (1, 1.5, 3), (1, -0.5, 3)],
         shader("lamp", "ShaderNodeEmission", Strength=8.0, Color=(1.0, 0.9, 0.7, 1.0)))
    camera((0, -6, 2.5), (73, 0, 0), lens=35)
    s.render.resolution_x = 64
    s.render.resolution_y = 48
    return s


def mixed_swatches():
    """Three upright swatches seen straight on through an orthographic
    camera, a sun in front and one behind, in a grey world: 'mix' a Mix
    Shader of a red Diffuse BSDF (0.7) and a Glossy BSDF of roughness 0.1
    (0.3), 'translucent' a yellow Translucent BSDF (lit through from
    behind), and 'noise' a Principled BSDF whose Base Color is a Noise
    Texture (which the engine does not have)."""
    s = reset()
    s.world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.2, 0.2, 0.2, 1.0)
    s.world.node_tree.nodes["Background"].inputs["Strength"].default_value = 1.0
    mix = bpy.data.materials.new("mix")
    mix.use_nodes = True
    nt = mix.node_tree
    nt.nodes.clear()
    out = nt.nodes.new('ShaderNodeOutputMaterial')
    d, g = nt.nodes.new('ShaderNodeBsdfDiffuse'), nt.nodes.new('ShaderNodeBsdfGlossy')
    d.inputs["Color"].default_value = (0.8, 0.1, 0.1, 1.0)
    g.inputs["Roughness"].default_value = 0.1
    m = nt.nodes.new('ShaderNodeMixShader')
    m.inputs["Fac"].default_value = 0.3
    nt.links.new(d.outputs[0], m.inputs[1])
    nt.links.new(g.outputs[0], m.inputs[2])
    nt.links.new(m.outputs[0], out.inputs["Surface"])
    noise = principled("noise", **{"Base Color": (0.5, 0.5, 0.5, 1.0)})
    tex = noise.node_tree.nodes.new('ShaderNodeTexNoise')
    tex.name = "Swatch Noise"
    noise.node_tree.links.new(tex.outputs["Color"], noise.node_tree.nodes["Principled BSDF"].inputs["Base Color"])
    for i, (name, material) in enumerate((
            ("mix", mix),
            ("translucent", shader("translucent", 'ShaderNodeBsdfTranslucent', Color=(0.9, 0.8, 0.3, 1.0))),
            ("noise", noise))):
        x0 = -1.6 + 1.1 * i
        quad(name, [(x0, 0, -0.5), (x0 + 1, 0, -0.5), (x0 + 1, 0, 0.5), (x0, 0, 0.5)], material)
    light('SUN', (0, -5, 0), (70, 0, -20), energy=2.0, angle=0.0)
    light('SUN', (0, 5, 0), (-110, 0, 10), energy=2.0, angle=0.0)
    camera((0, -5, 0), (90, 0, 0), kind='ORTHO', ortho_scale=3.6)
    s.render.resolution_x = 72
    s.render.resolution_y = 24
    return s
