"""Translates Blender's evaluated depsgraph into an engine instance: meshes
(points and polygons through binary command buffers), materials, lights,
world, camera and render settings (small statements as script text)."""

import array
import math
import os
import time

import bpy
import mathutils

from . import client
from . import hair

# Blender's watts to the engine's light colours, so that a white diffuse
# surface shows what Cycles shows:
#  point/spot: Cycles gives P / (4 pi^2 d^2); the engine's fadePoint of
#              colour c gives c / (4 pi d^2)            -> c = P / pi
#  sun:        Cycles gives S / pi; a parallel light of colour c gives c
#                                                       -> c = S / pi
#  area:       the face's radiance in Cycles is P / (4 A) per unit colour
#              (a rectangle light's colour is the radiance of its face)
POINT_SCALE = 1.0 / math.pi
SUN_SCALE = 1.0 / math.pi
AREA_SCALE = 0.25

# The largest record radius of the irradiance cache: Record radius times
# this many widths of the view (Exporter.view_width).
RECORD_VIEWS = 2.0

SUPPORTED_NODES = {
    "OUTPUT_MATERIAL", "BSDF_PRINCIPLED", "BSDF_DIFFUSE", "BSDF_GLOSSY", "BSDF_GLASS", "EMISSION",
    "BSDF_TRANSPARENT", "TEX_IMAGE", "UVMAP", "TEX_COORD", "REROUTE", "FRAME", "NORMAL_MAP",
}


def spot_profile(x, cos_half, smooth):
    """Cycles' spot: the cosine to the axis x, times a smoothstep over the
    blend's part of the cone, 0 outside."""
    if x <= cos_half:
        return 0.0
    t = x - cos_half
    if smooth > 0 and t < smooth:
        u = t / smooth
        return x * u * u * (3 - 2 * u)
    return x


def spot_cones(size, blend, steps=4):
    """The engine's spot has a flat cone and a soft edge; Blender's falls off
    with the cosine and a smoothstep. Nested cones, each with its soft edge
    across one step of the profile, add up to it: (weight, inner angle,
    outer angle) for each."""
    cos_half = math.cos(size / 2)
    smooth = (1 - cos_half) * blend
    xs = [cos_half + smooth * k / steps for k in range(steps)] if smooth > 0 else []
    edge = cos_half + smooth
    xs += [edge + (1 - edge) * k / steps for k in range(steps + 1)]
    cones = []
    for a, b in zip(xs, xs[1:]):
        w = spot_profile(b, cos_half, smooth) - spot_profile(a, cos_half, smooth)
        if w > 0:
            cones.append((w, math.acos(min(1.0, b)), math.acos(min(1.0, a))))
    return cones


ACTIVE_UV = "blender.activeRenderUv"

# The material flag lemNoColor: the surface's light is its light texture
# times its strength, not its colour's.
LEM_NO_COLOR = 0x200000

# The material's back-side flags: doubleSidedDiffuse, -Translucency,
# -Specularity, -Reflection, -Light and -FlipNormal.
BACK_SIDES = 0x3F


# Roughness as the engine's reflection blur: Blender's GGX lobe has the
# width of alpha = roughness^2; the engine's blur amount g spreads the
# reflected rays over a cone whose cosine reaches down to
# 1 - (1 - 1/sqrt(1 + (1.02 g)^2)). Matched on a rough sphere's highlight
# (its RMS radius, roughness 0.1 to 0.3, tests/system/blender): g = 8.5 alpha.
BLUR_PER_ALPHA = 8.5
# Rays a blurred reflection traces at each hit: fewer miss small bright
# sources in part of the pixels and darken the highlight.
BLUR_RAYS = 64
# Roughness of glass as the engine's refraction blur, g = k alpha (alpha =
# roughness^2), the same blur at the slab's both faces. Matched on an edge
# seen through a rough slab of IOR 1.5 (its 90 % to 10 % width, roughness
# 0.2 and 0.35, tests/system/blender): k = 1.4 for a Glass BSDF, 2.35 for a
# transmitting Principled BSDF, whose multiple-scattering lobe is wider.
GLASS_BLUR_PER_ALPHA = 1.4
PRINCIPLED_GLASS_BLUR_PER_ALPHA = 2.35


# How far away a sun with an angle is placed, as a sphere light, and the
# angle from which it is: a narrower sun (Blender's default is 0.53 degrees)
# softens a shadow by less than a hundredth of its occluder's distance, and
# stays a parallel light, free of the sphere's sampling noise.
SUN_DISTANCE = 10000.0
SUN_SOFT_ANGLE = math.radians(1.0)


def rough_refraction(props, roughness, per_alpha):
    if roughness > 0:
        props["refractionBlur"] = per_alpha * roughness * roughness
        props["blurRays"] = "%d, %d, 0" % (BLUR_RAYS, BLUR_RAYS)


def rough_reflection(props, roughness):
    if roughness > 0:
        props["reflectionBlur"] = BLUR_PER_ALPHA * roughness * roughness
        props["blurRays"] = "%d, %d, 0" % (BLUR_RAYS, BLUR_RAYS)


# The engine's material flags for an object's Visibility: unseen by the
# camera, casting no shadow.
UNSEEN_BY_CAMERA = 0x200
HOLDOUT_FLAG = 0x400000
NO_CAST_SHADOW = 0x4000


def world_hidden_from_camera(world):
    vis = getattr(world, "cycles_visibility", None)
    return vis is not None and not getattr(vis, "camera", True)


# Not one of the engine's material flags: the object is a holdout
# (Visibility > Holdout), its material the holdout surface.
HOLDOUT = 1 << 40


def visibility_flags(ob):
    flags = HOLDOUT if getattr(ob, "is_holdout", False) else 0
    if not getattr(ob, "visible_camera", True):
        flags |= UNSEEN_BY_CAMERA
    if not getattr(ob, "visible_shadow", True):
        flags |= NO_CAST_SHADOW
    return flags


def is_holdout_material(mat):
    """Whether the material's active output takes a Holdout shader."""
    if mat is None or not mat.use_nodes or not mat.node_tree:
        return False
    out = None
    for node in mat.node_tree.nodes:
        if node.type == 'OUTPUT_MATERIAL' and (out is None or node.is_active_output):
            out = node
    if out is None or not out.inputs["Surface"].is_linked:
        return False
    return out.inputs["Surface"].links[0].from_node.type == 'HOLDOUT'


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


SRGB_TABLE = [srgb_to_linear(i / 255.0) for i in range(256)]


def exr_header(w, h):
    """The header of an uncompressed scanline OpenEXR file of half B, G, R
    channels, w x h pixels."""
    import struct

    def attribute(name, kind, value):
        return name.encode() + b"\0" + kind.encode() + b"\0" + struct.pack("<i", len(value)) + value
    channels = b"".join(c + b"\0" + struct.pack("<iB3xii", 1, 0, 1, 1) for c in (b"B", b"G", b"R")) + b"\0"
    window = struct.pack("<4i", 0, 0, w - 1, h - 1)
    return (b"\x76\x2f\x31\x01" + struct.pack("<i", 2) +
            attribute("channels", "chlist", channels) +
            attribute("compression", "compression", b"\0") +
            attribute("dataWindow", "box2i", window) +
            attribute("displayWindow", "box2i", window) +
            attribute("lineOrder", "lineOrder", b"\0") +
            attribute("pixelAspectRatio", "float", struct.pack("<f", 1.0)) +
            attribute("screenWindowCenter", "v2f", struct.pack("<2f", 0.0, 0.0)) +
            attribute("screenWindowWidth", "float", struct.pack("<f", 1.0)) + b"\0")


def write_exr(image, path, kind, invert=False):
    """Writes the image's pixels for the engine as an uncompressed half-float
    EXR file (nothing to compress or decompress; halves keep the precision
    of dark channels and values above 1): kind 0 the linear colour (sRGB
    pictures decoded), 1 the alpha, 2 the luminance, 3 a normal map's colour
    with green turned over; invert: one less the number. Returns the path."""
    path += ".exr"
    if png_file_exr(image, path, kind, invert):
        return path
    w, h, px, table = image_pixels(image)
    header = exr_header(w, h)
    body = client.exr_rows(px, w, h, kind, table, invert, len(header))
    with open(path, "wb") as f:
        f.write(header)
        f.write(body)
    return path


# How many pictures image_pixels read straight from their PNG files (the
# helper decoding them, Blender neither decoding them nor handing over its
# pixels).
png_file_reads = 0


def png_file(image):
    """The path of the image's PNG file when the helper can read the
    pixels Blender would give from it: an unchanged picture from a file
    (not packed, not edited) ending in .png, in the sRGB or Non-Color colour
    space; else None. Touches nothing that makes Blender load the picture."""
    if image.source != 'FILE' or image.packed_file is not None or image.is_dirty:
        return None
    if image.colorspace_settings.name not in ('sRGB', 'Non-Color'):
        return None
    path = bpy.path.abspath(image.filepath, library=image.library)
    if not path.lower().endswith(".png") or not os.path.isfile(path):
        return None
    return path


def png_file_read(image):
    """The image's PNG file as the helper reads it, (path, w, h, deep, table),
    or None where Blender's own pixels differ from the file's values (16-bit
    sRGB files, which Blender turns linear itself; sRGB pictures whose
    alpha Blender premultiplies or drops) or the helper refuses the file."""
    path = png_file(image)
    if path is None:
        return None
    size = client.png_size(path)
    if size is None:
        return None
    w, h, deep = size
    srgb = image.colorspace_settings.name == 'sRGB'
    if srgb and (deep or image.alpha_mode not in ('STRAIGHT', 'CHANNEL_PACKED')):
        return None
    return path, w, h, deep, SRGB_TABLE if srgb else None


def png_file_exr(image, out_path, kind, invert):
    """write_exr straight from the image's PNG file (png_file_read), by the
    helper a row at a time: neither Blender nor this module holds the
    picture. False where the file is not for the helper."""
    read = png_file_read(image)
    if read is None:
        return False
    path, w, h, deep, table = read
    if not client.png_exr(path, w, h, deep, kind, table, invert, exr_header(w, h), out_path):
        return False
    global png_file_reads
    png_file_reads += 1
    return True


def png_file_pixels(image):
    """image_pixels from the image's PNG file (png_file_read), decoded by the
    helper, or None where the file is not for the helper."""
    read = png_file_read(image)
    if read is None:
        return None
    path, w, h, deep, table = read
    px = client.png_pixels(path, w, h, deep)
    if px is None:
        return None
    global png_file_reads
    png_file_reads += 1
    return w, h, px, table


def image_pixels(image):
    """The image's pixels (RGBA floats, rows bottom up), its size, and the
    table that decodes its colour channels to linear (sRGB 8-bit pictures;
    None for Non-Color and float ones, which Blender reads as they are).
    An unchanged PNG file is decoded by the helper (png_file_pixels: the
    same floats, without Blender's decode); any other picture is read from
    Blender in one call."""
    direct = png_file_pixels(image)
    if direct is not None:
        return direct
    w, h = image.size
    if w <= 0 or h <= 0:
        raise ValueError("no pixels")
    px = client.float_buffer(4 * w * h)
    image.pixels.foreach_get(px)
    table = SRGB_TABLE if not image.is_float and image.colorspace_settings.name == 'sRGB' else None
    return w, h, px, table


# Blender's colour to a number (a colour socket into a value input): the
# luminance of the linear colour.
LUMINANCE = (0.2126, 0.7152, 0.0722)


def write_grey_picture(image, path, source, invert):
    """Writes one number of each pixel: the alpha (source 'Alpha') or the
    colour's luminance (source 'Color'), or one less that number (invert).
    Returns the file's path."""
    return write_exr(image, path, 1 if source == 'Alpha' else 2, invert)


def write_normal_picture(image, path):
    """Writes a tangent-space normal map's colours as Blender reads them
    (decoded by the colour space), green turned over (1 - g): the engine's
    v runs the other way (pictures top down), so its second tangent does
    too. Returns the file's path."""
    return write_exr(image, path, 3)


def write_linear_picture(image, path):
    """Writes the image's linear colours for the engine (whose pictures are
    linear): sRGB pictures decoded, float ones as they are. Returns the
    file's path."""
    return write_exr(image, path, 0)


def write_hdr(raw, w, h, path):
    with open(path, "wb") as f:
        f.write(b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (h, w))
        f.write(raw)


def write_environment(image, path, scale):
    """Writes the image's linear colours times scale as a Radiance file,
    mirrored left to right (for the engine's spherical map)."""
    w, h, px, table = image_pixels(image)
    write_hdr(client.rgbe_rows(px, w, h, table, scale, mirror=True), w, h, path)


VOLUME_NODES = {"PRINCIPLED_VOLUME", "VOLUME_ABSORPTION", "VOLUME_SCATTER"}


def active_output(mat):
    out = None
    for node in mat.node_tree.nodes:
        if node.type == 'OUTPUT_MATERIAL' and (out is None or node.is_active_output):
            out = node
    return out


def volume_only(mat):
    """Whether the material is a volume and nothing else: its output's
    Volume input linked, its Surface input not."""
    if mat is None or not mat.use_nodes or not mat.node_tree:
        return False
    out = active_output(mat)
    return out is not None and out.inputs["Volume"].is_linked and not out.inputs["Surface"].is_linked


# Blender keeps a point set to infinity as the largest float: that, and
# anything beyond it or NaN, counts as infinite.
FLT_MAX = 3.4028234663852886e+38


def drop_nonfinite(co, starts, totals, tags, verts):
    """The polygons none of whose corners has an infinite or NaN
    coordinate: (starts, totals, tags, corner points, the corners kept
    (their indices in Blender's loops), how many polygons were left out).
    The bad points' coordinates in co become 0 (the engine still gets a
    row for each point)."""
    bad = set()
    for i in range(0, len(co), 3):
        if not all(-FLT_MAX < v < FLT_MAX for v in co[i:i + 3]):
            bad.add(i // 3)
            co[i] = co[i + 1] = co[i + 2] = 0.0
    new_starts, new_totals, new_tags = array.array('i'), array.array('i'), array.array('i')
    new_verts, kept = array.array('i'), array.array('i')
    skipped = 0
    for p in range(len(starts)):
        a, n = starts[p], totals[p]
        corners = verts[a:a + n]
        if any(v in bad for v in corners):
            skipped += 1
            continue
        new_starts.append(len(new_verts))
        new_totals.append(n)
        new_tags.append(tags[p])
        new_verts.extend(corners)
        kept.extend(range(a, a + n))
    return new_starts, new_totals, new_tags, new_verts, kept, skipped


def keep_rows(values, rows, width):
    """The rows (of width values each) of values that rows names, in order."""
    out = array.array(values.typecode)
    for r in rows:
        out.extend(values[width * r:width * (r + 1)])
    return out


def placeable(matrix):
    """Whether the engine's instance frame (a turn, a scale along each of
    its axes and a place) holds the matrix: axes at right angles, not
    mirrored. Other instances are sent as copies."""
    cols = [matrix.col[i].to_3d() for i in range(3)]
    lengths = [c.length for c in cols]
    if min(lengths) <= 1e-12 or matrix.to_3x3().determinant() <= 0:
        return False
    for i in range(3):
        for j in range(i + 1, 3):
            if abs(cols[i].dot(cols[j])) > 1e-5 * lengths[i] * lengths[j]:
                return False
    return True


def environment_turn(node):
    """The turn a Mapping node between the Environment Texture and the
    direction gives it: the matrix that takes the direction to the one the
    picture is read with. Identity without a Mapping node; None when the
    vector input holds anything else (a move, a scale, another node)."""
    socket = node.inputs["Vector"]
    if not socket.is_linked:
        return mathutils.Matrix.Identity(3)
    src = socket.links[0].from_node
    if src.type != 'MAPPING' or src.vector_type not in ('POINT', 'VECTOR', 'TEXTURE'):
        return None
    if src.inputs["Vector"].is_linked:
        coord = src.inputs["Vector"].links[0]
        if coord.from_node.type != 'TEX_COORD' or coord.from_socket.name != "Generated":
            return None
    for name in ("Rotation", "Scale") + (("Location",) if src.vector_type == 'POINT' else ()):
        if src.inputs[name].is_linked:
            return None
    scale = tuple(src.inputs["Scale"].default_value)
    if src.vector_type != 'VECTOR' and (min(scale) <= 0 or max(scale) - min(scale) > 1e-6):
        return None
    if src.vector_type == 'POINT' and max(abs(v) for v in src.inputs["Location"].default_value) > 1e-9:
        return None
    turn = mathutils.Euler(tuple(src.inputs["Rotation"].default_value), 'XYZ').to_matrix()
    return turn.transposed() if src.vector_type == 'TEXTURE' else turn


def quote(text):
    return '"' + text.replace('"', '""') + '"'


def fmt(v):
    return repr(float(v))


def vec(values):
    return "(" + ", ".join(fmt(x) for x in values) + ")"


def coordsys(origin, rows):
    """origin@axes(rows): a point p of these axes lies at
    p.x rows[0] + p.y rows[1] + p.z rows[2] + origin."""
    return "%s@axes(%s)" % (vec(origin), ", ".join(vec(r) for r in rows))


# Motion blur: Blender's shutter opens at the frame (START), half its length
# before (CENTER) or its whole length before (END), and stays open
# motion_blur_shutter frames. Each moving object is sampled at MOTION_STEPS
# times spread evenly over the shutter (Cycles' default of 3), and the
# engine's shutter spans one second of its animation: keys at 0 ... 1.
MOTION_STEPS = 3
MOTION_KINDS = ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT')


def shutter_times(scene, frame, subframe):
    """The scene times (frames) at which moving objects are sampled. The
    shutter's position is a setting of Cycles' (Motion Blur > Position),
    centred when Cycles is not there."""
    length = max(0.0, scene.render.motion_blur_shutter)
    position = getattr(getattr(scene, "cycles", None), "motion_blur_position", 'CENTER')
    start = frame + subframe - {'START': 0.0, 'END': 1.0}.get(position, 0.5) * length
    return [start + length * k / (MOTION_STEPS - 1) for k in range(MOTION_STEPS)]


def object_motion(engine, depsgraph):
    """Each object that moves while the shutter is open (Render Properties >
    Motion Blur): its name -> its world matrices at shutter_times(). Moves
    the scene to each time with engine.frame_set and back to the frame.
    Empty without motion blur or when nothing moves."""
    scene = depsgraph.scene
    render = scene.render
    if not render.use_motion_blur or render.motion_blur_shutter <= 0:
        return {}
    frame, subframe = scene.frame_current, scene.frame_subframe
    samples = {}
    try:
        for t in shutter_times(scene, frame, subframe):
            whole = math.floor(t)
            engine.frame_set(int(whole), t - whole)
            for inst in depsgraph.object_instances:
                ob = inst.object
                if not inst.is_instance and (ob.type in MOTION_KINDS or ob.type == 'LIGHT' or (
                        ob.type == 'EMPTY' and ob.instance_type == 'COLLECTION') or (
                        scene.camera is not None and ob.name == scene.camera.name)):
                    samples.setdefault(ob.name, []).append(inst.matrix_world.copy())
    finally:
        engine.frame_set(frame, subframe)
    moving = {}
    for name, mats in samples.items():
        if len(mats) == MOTION_STEPS and any(
                abs(a[r][c] - mats[0][r][c]) > 1e-6 * (1 + abs(mats[0][r][c]))
                for a in mats[1:] for r in range(3) for c in range(4)):
            moving[name] = mats
    return moving


class StageClock:
    """Wall and CPU time of consecutive stages."""

    def __init__(self):
        self.stages = []
        self.wall = time.perf_counter()
        self.cpu = time.process_time()

    def stage(self, name):
        wall, cpu = time.perf_counter(), time.process_time()
        self.stages.append((name, wall - self.wall, cpu - self.cpu))
        self.wall, self.cpu = wall, cpu

    def report(self):
        return ", ".join("%s %.3f s (cpu %.3f s)" % s for s in self.stages)


class Exporter(hair.HairExporter):
    def __init__(self, instance, depsgraph, report, workdir):
        self.instance = instance
        self.depsgraph = depsgraph
        self.scene = depsgraph.scene
        self.report = report            # report(kind, text) -> Blender's reports
        self.materials = {}             # (Blender material name, flags) -> engine name
        self.warned = set()
        self.statements = []
        self.mesh_count = 0
        self.triangle_count = 0
        self.light_count = 0
        self.textures = {}
        self.flat_tags = []
        self.workdir = workdir
        self.prototypes = {}            # (mesh, materials) -> instance group
        self.instance_count = 0
        self.window = None              # the pixels rendered: x, y (from the bottom), width, height
        self.motion = {}                # object name -> world matrices over the shutter (object_motion)
        self.moving_count = 0
        self.hair_segments = 0          # strand segments sent as tubes (hair.py)

    # -- sending --------------------------------------------------------
    def emit(self, text):
        self.statements.append(text)

    def flush(self):
        if not self.statements:
            return
        text = "\n".join(self.statements)
        self.statements = []
        if self.instance.parse(text) != 0:
            raise client.ClientError("the engine refused the scene: %s" % self.last_error())

    def last_error(self):
        lines = [l for l in self.instance.lines() if l.strip()]
        return " | ".join(lines[-3:]) if lines else "no message"

    def warn_once(self, text):
        if text not in self.warned:
            self.warned.add(text)
            self.report({'WARNING'}, text)

    # -- the scene ------------------------------------------------------
    def export(self, width, height, window=None):
        self.window = window or (0, 0, width, height)
        self.emit("sett renderInfo, '';")
        self.settings()
        self.flush()
        lights = []
        placed = []
        # The objects an instance shows (collection instances, particles,
        # geometry-node instances) are temporary: each is read while the
        # iterator stands on it. Each instanced mesh goes to the engine once,
        # into an instance group that every instance of it places.
        for inst in self.depsgraph.object_instances:
            ob = inst.object
            matrix = inst.matrix_world.copy()
            if not inst.is_instance:
                self.object_settings(ob)
            if ob.type == 'LIGHT':
                lights.append((ob.data, matrix))
            elif ob.type == 'CURVES':
                slots = [s.material for s in ob.material_slots]
                self.strands(ob, hair.curves_strands(ob.data, matrix), slots[0] if slots else None)
            elif ob.type in ('MESH', 'CURVE', 'SURFACE', 'META', 'FONT'):
                if not inst.is_instance:
                    self.particle_hair(ob)
                elif any(ps.settings.type == 'HAIR' and ps.settings.render_type == 'PATH'
                         for ps in getattr(ob, "particle_systems", ())):
                    self.warn_once("zorv: the hair strands of instances of object '%s' are not translated: they "
                                   "are left out" % ob.name)
                if not inst.show_self:
                    # An emitter whose Show Emitter is off: its hair alone.
                    continue
                if self.left_out(ob):
                    continue
                if inst.is_instance and placeable(matrix):
                    group = self.prototype(ob)
                    if group:
                        placed.append((group, matrix))
                elif not inst.is_instance and ob.name in self.motion and self.moving(ob, self.motion[ob.name]):
                    pass
                else:
                    self.mesh(ob, matrix)
        self.render_settings()
        self.emit("group select;")
        for group, matrix in placed:
            self.emit("instanceAdd %s, %s;" % (quote(group), coordsys(
                tuple(matrix.translation), tuple(tuple(matrix.col[i][:3]) for i in range(3)))))
        self.instance_count = len(placed)
        for data, matrix in lights:
            self.light(data, matrix)
        self.world()
        self.camera(width, height)
        if self.moving_count:
            # The shutter: the frame is the mean of subframes (one sample a
            # pixel each) at times spread over the animation's second 0 to 1.
            n = self.sampler_side * self.sampler_side
            self.emit("sett imageSampler, totalMbRandom, %d, %d;" % (n, max(2, -(-16 // n))))
            self.emit("anim setFps, 1;")
        self.flush()

    def render_statement(self):
        """Renders the frame: the animation's frame 0 when objects move
        while the shutter is open."""
        return "anim renderFrame, 0;" if self.moving_count else "render;"

    def moving(self, ob, matrices):
        """An object that moves while the shutter is open: its mesh in its
        own coordinates, in an instance group of its own, moved by the
        engine's animation keys at the shutter's times (0 to 1). False when
        a matrix cannot be an engine key (sheared or mirrored): the object
        is then sent where it stands at the frame."""
        if not all(placeable(m) for m in matrices):
            self.warn_once("zorv: object '%s' moves with a sheared or mirrored matrix: its motion blur is not "
                           "translated" % ob.name)
            return False
        group = "bmv%d" % self.moving_count
        name = self.mesh(ob, None, group)
        if name is None:
            return True
        self.moving_count += 1
        anim = quote("bmotion%d" % self.moving_count)
        self.emit("animOb %s, typeMesh, %s;" % (anim, name))
        for k, m in enumerate(matrices):
            self.emit("animOb %s, addKey, %s, %s;" % (anim, fmt(k / (len(matrices) - 1)), coordsys(
                tuple(m.translation), tuple(tuple(m.col[i][:3]) for i in range(3)))))
        return True

    # -- what is not translated: one line each, per render ---------------
    PASSES = (("use_pass_mist", "Mist"), ("use_pass_normal", "Normal"),
              ("use_pass_vector", "Vector"), ("use_pass_uv", "UV"), ("use_pass_object_index", "Object Index"),
              ("use_pass_material_index", "Material Index"), ("use_pass_diffuse_direct", "Diffuse Direct"),
              ("use_pass_diffuse_indirect", "Diffuse Indirect"), ("use_pass_diffuse_color", "Diffuse Color"),
              ("use_pass_glossy_direct", "Glossy Direct"), ("use_pass_glossy_indirect", "Glossy Indirect"),
              ("use_pass_glossy_color", "Glossy Color"), ("use_pass_emit", "Emission"),
              ("use_pass_environment", "Environment"), ("use_pass_shadow", "Shadow"), ("use_pass_ambient_occlusion",
                                                                                     "Ambient Occlusion"))

    def render_settings(self):
        r = self.scene.render
        if r.use_motion_blur and self.scene.camera is not None and self.scene.camera.name in self.motion:
            self.warn_once("zorv: the camera '%s' moves while the shutter is open: camera motion blur is not "
                           "translated" % self.scene.camera.name)
        if r.use_motion_blur:
            # Lights and collection instances are placed where they stand at
            # the frame: only meshes carry the engine's motion keys.
            for ob in self.depsgraph.objects:
                if ob.name not in self.motion:
                    continue
                if ob.type == 'LIGHT':
                    self.warn_once("zorv: the light '%s' moves while the shutter is open: its motion blur is not "
                                   "translated, it lights from where it stands at the frame" % ob.name)
                elif ob.type == 'EMPTY':
                    self.warn_once("zorv: the collection instance '%s' moves while the shutter is open: its motion "
                                   "blur is not translated, it renders sharp" % ob.name)
            # Shapes that may change while the shutter is open (an armature,
            # animated shape keys): the engine's keys move whole objects.
            for ob in self.depsgraph.objects:
                keys = getattr(ob.data, "shape_keys", None) if ob.type == 'MESH' else None
                if ob.type == 'MESH' and (ob.find_armature() is not None or (
                        keys is not None and keys.animation_data is not None)):
                    self.warn_once("zorv: object '%s' may change shape while the shutter is open: deformation "
                                   "motion blur is not translated, its shape is the frame's" % ob.name)
        layer = self.depsgraph.view_layer
        for attr, label in self.PASSES:
            if getattr(layer, attr, False):
                self.warn_once("zorv: the render pass %s of view layer '%s' is not translated: the result "
                               "holds Combined only" % (label, layer.name))

    def has_holdouts(self):
        """Whether an object is a holdout or a material has a Holdout
        shader (the depsgraph's own data: an evaluated object's material
        slots are not read here)."""
        for idb in self.depsgraph.ids:
            if isinstance(idb, bpy.types.Object) and idb.is_holdout:
                return True
            if isinstance(idb, bpy.types.Material) and is_holdout_material(idb):
                return True
        return False

    def object_settings(self, ob):
        """Object settings the engine has no word for: one line each."""

    def shader_settings(self, shader, mat):
        """A shader's inputs the engine does not take: one line each."""
        def number(name):
            sock = shader.inputs.get(name)
            return float(sock.default_value) if sock is not None and not sock.is_linked else 0.0
        # Roughness blurs Glossy and metallic reflections (see
        # rough_reflection) and refraction through glass (rough_refraction);
        # glass's own Fresnel reflection stays sharp.
        refracts = shader.type == 'BSDF_GLASS' or (
            shader.type == 'BSDF_PRINCIPLED' and number("Transmission") > 0)
        if refracts and number("Roughness") > 0:
            self.warn_once("zorv: the roughness %.2f of glass material '%s' blurs its refraction, but its "
                           "reflection is not blurred: it stays sharp" % (number("Roughness"), mat.name))
        if shader.type == 'BSDF_PRINCIPLED':
            for name in ("Clearcoat", "Sheen", "Subsurface"):
                if number(name) > 0:
                    self.warn_once("zorv: the %s of material '%s' is not translated" % (name.lower(), mat.name))

    def left_out(self, ob):
        """Objects the engine does not render, each named once: those whose
        every material is a volume alone (no surface)."""
        mats = [s.material for s in ob.material_slots]
        if not mats or not all(volume_only(m) for m in mats):
            return False
        self.warn_once("zorv: object '%s' has only the volume material '%s', and volumes are not translated: "
                       "the object is left out" % (ob.name, mats[0].name))
        return True

    def prototype(self, ob):
        """The instance group of the object's mesh (made on first use): its
        mesh in the object's own coordinates, with the object's materials.
        None when the object has no polygons."""
        data = ob.data
        key = (data.as_pointer() if data is not None else ob.as_pointer(),
               tuple(s.material.as_pointer() if s.material else 0 for s in ob.material_slots),
               visibility_flags(ob))
        if key in self.prototypes:
            return self.prototypes[key]
        group = "bp%d" % len(self.prototypes)
        name = self.mesh(ob, None, group)
        self.prototypes[key] = group if name else None
        return self.prototypes[key]

    def settings(self):
        z = self.scene.zorv
        if z.photons > 0:
            # Photon mapping: a global photon map of so many photons, whose
            # precomputed irradiance the gather rays read where they land,
            # under final gathering (+1000: cached, the irradiance cache).
            self.emit("pm globalBuild, %d;" % z.photons)
            model = 21000 if z.irradiance_cache else 20000
        else:
            model = 41100 if z.irradiance_cache else 40100
        self.emit("meshesOptions diffuseModel, %d;" % model)
        self.emit("fg rays, %d;" % z.fg_rays)
        if z.irradiance_cache:
            self.emit("fg irradianceBlur, 2, 3;")
            self.emit("fg prerender, 0.0625, 3, 0.05;")
            # A record's radius is the harmonic mean of its gather rays'
            # distances times Record radius: where most rays meet nothing (an
            # open floor under the world) it would reach across the whole
            # scene, over walls and into the contact shadows of what stands
            # on the floor. It is bounded to Record radius times twice the
            # width of the view where the camera looks.
            self.emit("fg gradients, %s, %s;" % (fmt(RECORD_VIEWS * self.view_width()), fmt(z.record_radius)))
        n = max(1, int(round(math.sqrt(max(1, z.samples)))))
        self.sampler_side = n
        mask = 1
        if self.scene.render.film_transparent or self.has_holdouts():
            # Film > Transparent: the picture with its alpha channel, 0
            # where the camera sees the world. A holdout's hole has alpha 0
            # also on an opaque film, as in Blender.
            mask |= 2
        if self.depsgraph.view_layer.use_pass_z:
            # The Depth pass: the engine's depth channel (ZBUF).
            mask |= 8
        if mask != 1:
            self.emit("sett buffersMask, %d;" % mask)

    def view_width(self):
        """The width of what the camera sees where it looks: an
        orthographic camera's scale; for a perspective camera, the width of
        its view at the first surface along its axis (Blender's ray cast),
        else at the centre of the meshes' bounds; 100 without either."""
        cam_ob = self.scene.camera
        if cam_ob is None:
            return 100.0
        cam = cam_ob.data
        if cam.type == 'ORTHO':
            return cam.ortho_scale
        m = cam_ob.matrix_world.normalized()
        origin, axis = m.translation, -m.col[2].to_3d()
        hit, where = self.scene.ray_cast(self.depsgraph, origin, axis)[:2]
        if hit:
            distance = (where - origin).dot(axis)
        else:
            corners = [ob.matrix_world @ mathutils.Vector(c) for ob in self.depsgraph.objects
                       if ob.type == 'MESH' for c in ob.bound_box]
            if not corners:
                return 100.0
            distance = (sum(corners, mathutils.Vector()) / len(corners) - origin).dot(axis)
        if not distance > 0.0:
            return 100.0
        return 2.0 * distance * math.tan(0.5 * cam.angle)

    # -- meshes ---------------------------------------------------------
    def mesh(self, ob, matrix, group=None):
        """Sends the object's evaluated mesh: in world coordinates (matrix)
        into a root group of its own, or as it is (matrix None) into the
        instance group named. Returns the engine's mesh name, or None."""
        clock = StageClock()
        data = ob.data if ob.type == 'MESH' else None
        if (data is not None and len(data.polygons) and not data.has_custom_normals and
                (matrix is None or matrix.determinant() > 0)):
            smooth = array.array('b', bytes(len(data.polygons)))
            data.polygons.foreach_get("use_smooth", smooth)
            if smooth.count(0) == len(smooth):
                # Flat polygons only (no corner normals to compute): the
                # evaluated mesh is read as it is, without a copy, and its
                # points are transformed as the helper converts them.
                clock.stage("mesh copy")
                return self.send_mesh(data, ob, group, clock, matrix, flat=True)
        try:
            me = ob.to_mesh()
        except RuntimeError:
            return None
        try:
            if me is None or len(me.polygons) == 0:
                return None
            if matrix is not None:
                me.transform(matrix)
                if matrix.determinant() < 0:
                    me.flip_normals()
            clock.stage("mesh copy")
            return self.send_mesh(me, ob, group, clock)
        finally:
            ob.to_mesh_clear()

    def send_mesh(self, me, ob, group=None, clock=None, matrix=None, flat=None):
        """The mesh's points, polygons, UV maps and normals through the
        binary command wrappers, its tags' materials, and the engine's
        attach of it to its group. With ZORV_BLENDER_TIMES in the
        environment, prints how long each stage took (wall and CPU time):
        the stages up to "normals, materials" are the add-on's side (Blender's arrays,
        the helper's loops and the engine taking the data), "attach" the
        engine's "group attachSet", where it builds its own mesh."""
        clock = clock or StageClock()
        index = self.mesh_count
        self.mesh_count += 1
        name = "bm%d" % index
        vmap = "bv%d" % index
        npoints = len(me.vertices)
        npolys = len(me.polygons)
        nloops = len(me.loops)
        co = array.array('f', bytes(4 * 3 * npoints))
        me.vertices.foreach_get("co", co)
        starts = array.array('i', bytes(4 * npolys))
        totals = array.array('i', bytes(4 * npolys))
        tags = array.array('i', bytes(4 * npolys))
        verts = array.array('i', bytes(4 * nloops))
        me.polygons.foreach_get("loop_start", starts)
        me.polygons.foreach_get("loop_total", totals)
        # The material indices as an attribute of their own (read whole, not
        # polygon by polygon); a mesh without one has every polygon in slot 0.
        attribute = me.attributes.get("material_index")
        if attribute is not None and attribute.domain == 'FACE' and attribute.data_type == 'INT':
            attribute.data.foreach_get("value", tags)
        elif attribute is not None:
            me.polygons.foreach_get("material_index", tags)
        me.loops.foreach_get("vertex_index", verts)
        # Points at infinity or NaN: the polygons on them are left out (one
        # line naming the object), the points themselves sent as 0.
        kept_loops = None
        if not math.isfinite(sum(co)) or max(co, default=0.0) >= FLT_MAX or min(co, default=0.0) <= -FLT_MAX:
            starts, totals, tags, verts, kept_loops, skipped = drop_nonfinite(co, starts, totals, tags, verts)
            self.report({'WARNING'}, "zorv: object '%s': %d polygon%s with a non-finite corner (infinite or NaN) "
                        "skipped" % (ob.name, skipped, "" if skipped == 1 else "s"))
            npolys = len(starts)
            nloops = len(verts)
            if npolys == 0:
                return None
        clock.stage("read")
        self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (vmap, npoints))
        self.instance.vertex_data(vmap, co, matrix=None if matrix is None else
                                  [matrix[r][c] for r in range(3) for c in range(4)])
        symbol = self.instance.declare_mesh(name)
        self.parse_now("meshOp %s, points, %s;" % (name, vmap))
        clock.stage("points")
        slot_count = max(1, len(ob.material_slots))
        # The tags used, and out-of-range ones (a slot removed) shading with
        # slot 0, as Blender does: counted in C.
        used, out_of_range = self.instance.tag_census(tags, slot_count)
        if out_of_range:
            tags = array.array('i', (t if 0 <= t < slot_count else 0 for t in tags))
            used, _ = self.instance.tag_census(tags, slot_count)
        self.instance.add_polygons(symbol, npolys, starts, totals, verts, tags, slot_count)
        clock.stage("polygons")
        # Polygons of fewer than three corners are skipped.
        self.triangle_count += nloops - 2 * npolys
        self.send_uv_maps(me, name, index, nloops, npoints, verts, kept_loops)
        clock.stage("uv maps")
        self.send_normals(me, name, index, npolys, nloops, flat, kept_loops)
        slots = [s.material for s in ob.material_slots] or [None]
        flat = name in self.flat_tags
        for tag in used or [0]:
            mat = slots[tag] if 0 <= tag < len(slots) else None
            self.emit("meshOp %s, tag, %d, material, %s;" % (name, tag, self.material(mat, visibility_flags(ob))))
            if flat:
                # Flat polygons only: the engine would smooth by its tags.
                self.emit("meshOp %s, tag, %d, smoothing, 0, 0;" % (name, tag))
        self.flush()
        clock.stage("normals, materials")
        if group:
            self.emit("group selectInstance, %s;" % quote(group))
        else:
            self.emit('group select, "%s";' % name)
        self.emit("group attachSet, mesh, %s, (0, 0, 0)@<>;" % name)
        self.emit("group select;")
        self.flush()
        clock.stage("attach")
        if os.environ.get("ZORV_BLENDER_TIMES"):
            print("mesh %s: %s" % (ob.name, clock.report()))
        return name

    def send_normals(self, me, name, index, npolys, nloops, flat=None, kept_loops=None):
        """Blender's corner normals (smooth, flat and custom split normals
        alike) as the mesh's per-corner normal map; a mesh of flat polygons
        only (flat, when known) keeps the engine's own flat normals."""
        if flat is None:
            smooth = array.array('b', bytes(npolys))
            me.polygons.foreach_get("use_smooth", smooth)
            flat = not me.has_custom_normals and smooth.count(0) == npolys
        if flat:
            self.flat_tags.append(name)
            return
        me.calc_normals_split()
        normals = array.array('f', bytes(4 * 3 * len(me.loops)))
        me.loops.foreach_get("normal", normals)
        if kept_loops is not None:
            normals = keep_rows(normals, kept_loops, 3)
        vmap = "bn%d" % index
        self.parse_now("vertexMap %s, 3, fixedSize, %d;" % (vmap, nloops))
        self.instance.vertex_data(vmap, normals)
        self.parse_now("meshOp %s, polyNormals, %s;" % (name, vmap))

    def send_uv_maps(self, me, name, index, nloops, npoints, verts, kept_loops=None):
        """Every UV map under its own name: per point when every corner of
        a point has the same u and v (a map without seams, a sixth of the
        rows of a triangle mesh), else per polygon corner; the engine's
        pictures run v down from the top row, Blender's up from the bottom
        one (the helper turns v over as it converts)."""
        for k, layer in enumerate(me.uv_layers):
            uv = array.array('f', bytes(4 * 2 * len(me.loops)))
            layer.data.foreach_get("uv", uv)
            if kept_loops is not None:
                uv = keep_rows(uv, kept_loops, 2)
            per_point = self.instance.uv_per_point(verts, uv, npoints)
            vmap = "bu%d_%d" % (index, k)
            kind, rows, values = ("pointMeta", npoints, per_point) if per_point else ("polyMeta", nloops, uv)
            self.parse_now("vertexMap %s, 2, fixedSize, %d;" % (vmap, rows))
            self.instance.vertex_data(vmap, values, flip_v=True)
            self.parse_now("meshOp %s, %s, %s, %s;" % (name, kind, quote(layer.name), vmap))
            if layer.active_render:
                self.parse_now("meshOp %s, %s, %s, %s;" % (name, kind, quote(ACTIVE_UV), vmap))

    def parse_now(self, text):
        self.flush()
        if self.instance.parse(text) != 0:
            raise client.ClientError("the engine refused the scene: %s" % self.last_error())

    # -- materials ------------------------------------------------------
    def material(self, mat, extra_flags=0):
        """The engine's material of Blender's material (None: the default
        one), with the engine's material flags extra_flags (an object's
        visibility) added: one for each pair."""
        if extra_flags & HOLDOUT or is_holdout_material(mat):
            return self.holdout_material(extra_flags & ~HOLDOUT)
        key = (mat.name if mat else "", extra_flags)
        if key in self.materials:
            return self.materials[key]
        name = "bmat%d" % len(self.materials)
        self.materials[key] = name
        self.emit("material %s;" % name)
        props = self.material_props(mat)
        if extra_flags:
            props["flags"] = props.get("flags", 0) | extra_flags
        self.emit("materialSet %s, color, %s;" % (name, vec(props["color"])))
        if "image" in props:
            node, uv_name = props["image"]
            tex = self.image_texture(node, uv_name)
            if tex:
                self.emit("materialSet %s, texture, color, %s;" % (name, tex))
        # Textures on other inputs: each slot's picture (a number of an
        # Image Texture, as it is or one less it) multiplies the slot.
        for slot, (node, uv_name, source, invert) in sorted(props.get("maps", {}).items()):
            tex = self.image_texture(node, uv_name, source, invert)
            if tex:
                self.emit("materialSet %s, texture, %s, %s;" % (name, slot, tex))
        if "emission" in props:
            # The emission's own colour, not the base colour's (lemNoColor).
            tname = "%s_emission" % name
            self.emit("metaTexture %s;" % tname)
            self.emit("metaTextureSet %s, color, %s;" % (tname, vec(props["emission"])))
            self.emit("materialSet %s, texture, light, %s;" % (name, tname))
        for key2 in ("diffuse", "reflection", "reflectionBlur", "refractionBlur", "transparency", "ior", "light",
                     "specularity", "glossiness", "fresnel", "transparencyAffects", "flags", "bumpDepth"):
            if key2 in props:
                self.emit("materialSet %s, %s, %s;" % (name, key2, fmt(props[key2])))
        if "blurRays" in props:
            self.emit("materialSet %s, blurRays, %s;" % (name, props["blurRays"]))
        # Blender shades a polygon's back as its front (its normal turned):
        # diffuse, translucency, specularity, reflection and light on both
        # sides, the back's normal flipped.
        self.emit("materialSet %s, backSideFlags, %d;" % (name, BACK_SIDES))
        # The colour that tints what passes through (Glass, Transparent)
        # or what is mirrored (Glossy), as Blender's colour does.
        for key2, slot in (("filter", "transparency"), ("mirror", "reflection")):
            if key2 in props:
                tname = "%s_%s" % (name, key2)
                self.emit("metaTexture %s;" % tname)
                self.emit("metaTextureSet %s, color, %s;" % (tname, vec(props[key2])))
                self.emit("materialSet %s, texture, %s, %s;" % (name, slot, tname))
        return name

    def holdout_material(self, flags):
        """A holdout (an object's Visibility > Holdout, or a Holdout shader):
        black, with the engine's holdout flag (coverage 0), so the camera
        sees a hole of alpha 0 where it stands, as in Blender; it casts
        shadows as any surface does. One for each set of flags."""
        key = ("", "holdout", flags)
        if key in self.materials:
            return self.materials[key]
        name = "bhold%d" % len(self.materials)
        self.materials[key] = name
        self.emit("material %s;" % name)
        self.emit("materialSet %s, color, (0, 0, 0);" % name)
        self.emit("materialSet %s, diffuse, 0;" % name)
        self.emit("materialSet %s, flags, %d;" % (name, flags | HOLDOUT_FLAG))
        self.emit("materialSet %s, backSideFlags, %d;" % (name, BACK_SIDES))
        return name

    def material_props(self, mat):
        grey = {"color": (0.8, 0.8, 0.8), "diffuse": 1.0}
        if mat is None:
            return grey
        base = {"color": tuple(mat.diffuse_color[:3]), "diffuse": 1.0}
        if not mat.use_nodes or not mat.node_tree:
            return base
        out = None
        for node in mat.node_tree.nodes:
            if node.type == 'OUTPUT_MATERIAL' and (out is None or node.is_active_output):
                out = node
        if volume_only(mat):
            # On an object with surfaces in other slots: a clear surface.
            self.warn_once("zorv: material '%s' is a volume, which is not translated: its polygons are left clear"
                           % mat.name)
            return {"color": (1.0, 1.0, 1.0), "diffuse": 0.0, "transparency": 1.0, "ior": 1.0,
                    "transparencyAffects": 0xF}
        if out is not None and out.inputs["Volume"].is_linked:
            self.warn_once("zorv: the volume of material '%s' is not translated; its surface is rendered without it"
                           % mat.name)
        for node in mat.node_tree.nodes:
            if node.type in VOLUME_NODES:
                continue
            if node.type not in SUPPORTED_NODES:
                self.warn_once("zorv: node '%s' (%s) of material '%s' is not translated; "
                               "the material falls back to its base colour" % (node.name, node.bl_idname, mat.name))
        if out is None or not out.inputs["Surface"].is_linked:
            return base
        shader = out.inputs["Surface"].links[0].from_node
        t = shader.type

        image = []
        handled = set()

        def image_source(socket_name):
            """The Image Texture node and the output (Color or Alpha) that
            feed the input, or None."""
            sock = shader.inputs[socket_name]
            if not sock.is_linked:
                return None
            link = sock.links[0]
            src = link.from_node
            if src.type == 'TEX_IMAGE' and src.image is not None:
                return src, link.from_socket.name
            return None

        def colour(socket_name):
            s = shader.inputs[socket_name]
            handled.add(socket_name)
            if s.is_linked:
                src = image_source(socket_name)
                if src is not None:
                    image.append((src[0], self.uv_name_of(src[0])))
                    return (1.0, 1.0, 1.0)
                return base["color"]
            return tuple(s.default_value[:3])

        def value(socket_name):
            return float(shader.inputs[socket_name].default_value)

        def scalar_map(socket_name, invert=False):
            """An Image Texture on a value input as a map for a slot: (node,
            UV map, the output read, invert); None when none is linked."""
            src = image_source(socket_name)
            if src is None:
                return None
            handled.add(socket_name)
            node, output = src
            return (node, self.uv_name_of(node), 'Alpha' if output == "Alpha" else 'Color', invert)

        def colour_map(socket_name):
            src = image_source(socket_name)
            if src is None:
                return None
            handled.add(socket_name)
            return (src[0], self.uv_name_of(src[0]), None, False)

        self.shader_settings(shader, mat)
        props = self.shader_props(shader, t, colour, value, base, scalar_map, colour_map)
        if image:
            props["image"] = image[0]
        normal = self.normal_map(shader, mat)
        sock = shader.inputs.get("Normal")
        if sock is not None and sock.is_linked and sock.links[0].from_node.type == 'NORMAL_MAP':
            handled.add("Normal")       # translated, or named by normal_map()
        if normal:
            props.setdefault("maps", {})["normal"] = normal[0]
            props["bumpDepth"] = -normal[1]
        # What else feeds the shader's inputs is not translated: one line
        # each (nodes the engine cannot take at all were named above).
        for sock in shader.inputs:
            if not sock.is_linked or sock.name in handled:
                continue
            src = sock.links[0].from_node
            if src.type not in SUPPORTED_NODES or src.type in ('REROUTE', 'FRAME'):
                continue
            if sock.name == "Normal":
                fallback = "the surface keeps its own normals"
            else:
                fallback = "the input keeps its value"
            self.warn_once("zorv: node '%s' (%s) on input '%s' of material '%s' is not translated; %s"
                           % (src.name, src.bl_idname, sock.name, mat.name, fallback))
        return props

    def normal_map(self, shader, mat):
        """A tangent-space Normal Map node with an Image Texture on the
        shader's Normal input: ((node, UV map, 'Normal', False), strength)
        for the engine's normal-map slot, whose bump tilts the normal to
        U x + V y + N z of the picture's decoded colour (U, V: the UV map's
        directions on the triangle). None otherwise; a Normal Map node it
        cannot take gets one line."""
        if "Normal" not in shader.inputs or not shader.inputs["Normal"].is_linked:
            return None
        nm = shader.inputs["Normal"].links[0].from_node
        if nm.type != 'NORMAL_MAP':
            return None
        colour = nm.inputs["Color"]
        src = colour.links[0].from_node if colour.is_linked else None
        strength = nm.inputs["Strength"]
        if (nm.space != 'TANGENT' or src is None or src.type != 'TEX_IMAGE' or src.image is None
                or strength.is_linked):
            self.warn_once("zorv: node '%s' (%s) of material '%s' is not translated (only a tangent-space map "
                           "of an Image Texture is); the surface keeps its own normals"
                           % (nm.name, nm.bl_idname, mat.name))
            return None
        uv = nm.uv_map if nm.uv_map else self.uv_name_of(src)
        return (src, uv, 'Normal', False), float(strength.default_value)

    def shader_props(self, shader, t, colour, value, base, scalar_map, colour_map):
        if t == 'BSDF_PRINCIPLED':
            metallic = value("Metallic")
            transmission = value("Transmission")
            props = {"color": colour("Base Color"), "diffuse": (1 - metallic) * (1 - transmission), "maps": {}}
            metal_map = scalar_map("Metallic")
            if metal_map:
                # Metallic from a picture: the mirror where it is 1, the
                # diffuse part where it is 0.
                node, uv, source, _ = metal_map
                props["diffuse"] = 1 - transmission
                props["reflection"] = 1.0
                props["maps"]["diffuse"] = (node, uv, source, True)
                props["maps"]["reflection"] = metal_map
            elif metallic > 0:
                props["reflection"] = metallic
            if "reflection" in props:
                rough_reflection(props, value("Roughness"))
            if transmission > 0:
                # Glass tinted by the base colour, reflecting by Fresnel's law.
                props["transparency"] = transmission
                props["ior"] = value("IOR")
                props["filter"] = props["color"]
                props["fresnel"] = 1.0
                rough = 1 - (1 - value("Roughness")) * (1 - value("Transmission Roughness"))
                rough_refraction(props, rough, PRINCIPLED_GLASS_BLUR_PER_ALPHA)
            alpha = value("Alpha")
            alpha_map = scalar_map("Alpha", invert=True) if transmission <= 0 else None
            if alpha_map:
                # Alpha from a picture: what shows through is one less it.
                props["transparency"] = 1.0
                props["ior"] = 1.0
                props["transparencyAffects"] = 0xF
                props["maps"]["transparency"] = alpha_map
            elif alpha < 1 and transmission <= 0:
                # Blender mixes the surface with a clear one: what shows
                # through is 1 - alpha, and the surface's own light alpha.
                props["transparency"] = 1 - max(0.0, alpha)
                props["ior"] = 1.0
                props["transparencyAffects"] = 0xF
            strength = value("Emission Strength")
            em_map = colour_map("Emission")
            em = shader.inputs["Emission"].default_value
            if strength > 0 and em_map:
                # The picture times the strength, whatever the base colour.
                props["light"] = strength
                props["flags"] = LEM_NO_COLOR
                props["maps"]["light"] = em_map
            elif strength > 0 and max(em[:3]) > 0 and not shader.inputs["Emission"].is_linked:
                props["light"] = strength
                props["flags"] = LEM_NO_COLOR
                props["emission"] = tuple(em[:3])
            return props
        if t == 'BSDF_DIFFUSE':
            return {"color": colour("Color"), "diffuse": 1.0}
        if t == 'BSDF_GLOSSY':
            c = colour("Color")
            props = {"color": c, "diffuse": 0.0, "reflection": 1.0, "mirror": c}
            rough_reflection(props, value("Roughness"))
            return props
        if t == 'BSDF_GLASS':
            c = colour("Color")
            props = {"color": c, "diffuse": 0.0, "transparency": 1.0, "ior": value("IOR"), "filter": c,
                     "fresnel": 1.0}
            rough_refraction(props, value("Roughness"), GLASS_BLUR_PER_ALPHA)
            return props
        if t == 'EMISSION':
            return {"color": colour("Color"), "diffuse": 0.0, "light": value("Strength")}
        if t == 'BSDF_TRANSPARENT':
            c = colour("Color")
            return {"color": c, "diffuse": 0.0, "transparency": 1.0, "ior": 1.0, "filter": c}
        return base

    def uv_name_of(self, node):
        vector = node.inputs["Vector"]
        if vector.is_linked:
            src = vector.links[0].from_node
            if src.type == 'UVMAP' and src.uv_map:
                return src.uv_map
        return ACTIVE_UV

    def image_texture(self, node, uv_name, source=None, invert=False):
        """The node's picture as a linear file the engine reads (Blender
        decodes it by its colour space: sRGB to linear, Non-Color as is),
        on the node's UV map: its colours, or (source 'Color' or 'Alpha')
        one number of each pixel, or one less it (invert)."""
        key = (node.image.name, uv_name, source, invert)
        if key in self.textures:
            return self.textures[key]
        path = os.path.join(self.workdir, "tex%d" % len(self.textures))
        try:
            if source is None:
                path = write_linear_picture(node.image, path)
            elif source == 'Normal':
                path = write_normal_picture(node.image, path)
            else:
                path = write_grey_picture(node.image, path, source, invert)
        except (RuntimeError, OSError, ValueError) as e:
            self.warn_once("zorv: image '%s' cannot be read (%s); its material falls back to its base colour"
                           % (node.image.name, e))
            self.textures[key] = None
            return None
        name = "btex%d" % len(self.textures)
        self.emit("metaTexture %s;" % name)
        self.emit("metaTextureSet %s, bitmapFilename, %s;" % (name, quote(path)))
        self.emit("metaTextureSet %s, mapping, uv, %s;" % (name, quote(uv_name)))
        self.textures[key] = name
        return name

    # -- lights ---------------------------------------------------------
    def light(self, ld, matrix):
        self.light_count += 1
        m = matrix.normalized()
        pos = tuple(matrix.translation)
        x = tuple(m.col[0][:3])
        y = tuple(m.col[1][:3])
        z = tuple(m.col[2][:3])
        c = tuple(ld.color)
        power = tuple(ch * ld.energy for ch in c)
        radius = ld.shadow_soft_size
        if ld.type == 'POINT' and radius > 0:
            # A sphere of radiance L lights like a point of power 4 pi^2 r^2 L.
            col = tuple(p / (4 * math.pi * math.pi * radius * radius) for p in power)
            self.emit("lightAdd sphere, %s, %s, %s;" % (vec(pos), fmt(radius), vec(col)))
        elif ld.type == 'POINT':
            col = tuple(p * POINT_SCALE for p in power)
            self.emit("lightAdd fadePoint, %s, %s;" % (vec(pos), vec(col)))
        elif ld.type == 'SPOT' and radius > 0:
            # A spot of radius r: rectangle spots of the disk's area facing
            # along the axis, their cones nested as a point spot's, each as
            # bright as an area light of power P / pi (matched on the floor
            # a spot of radius 0.5 lights, tests/system/blender). Off the
            # axis the rectangle's light falls with the cosine besides the
            # profile's (a tenth less at 25 degrees).
            side = radius * math.sqrt(math.pi)
            axes = coordsys(pos, (x, tuple(-v for v in y), tuple(-v for v in z)))
            for weight, inner, outer in spot_cones(ld.spot_size, ld.spot_blend):
                k = weight * AREA_SCALE / (math.pi * side * side)
                self.emit("lightAdd rectangleSpot, %s, %s, %s, %s, %s;"
                          % (axes, vec((side, side)), vec(tuple(k * p for p in power)), fmt(inner), fmt(outer)))
        elif ld.type == 'SPOT':
            col = tuple(p / (4 * math.pi * math.pi) for p in power)
            direction = vec(tuple(-v for v in z))
            for weight, inner, outer in spot_cones(ld.spot_size, ld.spot_blend):
                name = "bspot%d_%d" % (self.light_count, len(self.statements))
                self.emit("light %s, spot, %s, %s, %s, %s, %s;"
                          % (name, vec(pos), direction, vec(tuple(weight * ch for ch in col)),
                             fmt(inner), fmt(outer)))
                self.emit("lightAdd fade, %s;" % name)
        elif ld.type == 'SUN' and ld.angle >= SUN_SOFT_ANGLE:
            # A sun of angular diameter a: a sphere light far away that
            # covers the same angle, bright enough to give the sun's
            # irradiance S (a point of power 4 pi D^2 S at distance D),
            # centred on the camera's side of the scene.
            d = SUN_DISTANCE
            r = d * math.sin(min(ld.angle, math.radians(179.0)) / 2)
            towards = tuple(z)
            eye = tuple(self.scene.camera.matrix_world.translation) if self.scene.camera else (0.0, 0.0, 0.0)
            place = tuple(e + d * t for e, t in zip(eye, towards))
            col = tuple(ch * ld.energy * d * d / (math.pi * r * r) for ch in c)
            self.emit("lightAdd sphere, %s, %s, %s;" % (vec(place), fmt(r), vec(col)))
        elif ld.type == 'SUN':
            col = tuple(ch * ld.energy * SUN_SCALE for ch in c)
            self.emit("lightAdd parallel, %s, %s;" % (vec(tuple(-v for v in z)), vec(col)))
        elif ld.type == 'AREA':
            sx = ld.size
            sy = ld.size_y if ld.shape in ('RECTANGLE', 'ELLIPSE') else ld.size
            area = sx * sy
            if ld.shape in ('DISK', 'ELLIPSE'):
                area = math.pi * sx * sy / 4
                f = math.sqrt(math.pi) / 2  # the square of the disk's area
                sx, sy = sx * f, sy * f
            sx *= matrix.col[0].length
            sy *= matrix.col[1].length
            area = sx * sy
            col = tuple(ch * ld.energy * AREA_SCALE / max(area, 1e-12) for ch in c)
            axes = coordsys(pos, (x, tuple(-v for v in y), tuple(-v for v in z)))
            self.emit("lightAdd rectangle, %s, %s, %s;" % (axes, vec((sx, sy)), vec(col)))

    # -- world ----------------------------------------------------------
    def world(self):
        w = self.scene.world
        if w is None:
            if self.scene.render.film_transparent:
                self.emit("background color, (0.0, 0.0, 0.0, 0.0);")
            return
        colour = tuple(w.color)
        strength = 1.0
        if w.use_nodes and w.node_tree:
            out = None
            for node in w.node_tree.nodes:
                if node.type == 'OUTPUT_WORLD' and (out is None or node.is_active_output):
                    out = node
            bg = None
            if out is not None and out.inputs["Surface"].is_linked:
                bg = out.inputs["Surface"].links[0].from_node
            if bg is None or bg.type != 'BACKGROUND':
                bg = next((n for n in w.node_tree.nodes if n.type == 'BACKGROUND'), None)
            if bg is not None:
                strength = float(bg.inputs["Strength"].default_value)
                socket = bg.inputs["Color"]
                if socket.is_linked:
                    src = socket.links[0].from_node
                    if src.type == 'TEX_ENVIRONMENT' and src.image is not None and self.environment(src, strength):
                        return
                    self.warn_once("zorv: the world's background node '%s' (%s) is not translated; "
                                   "its colour is used" % (src.name, src.bl_idname))
                colour = tuple(socket.default_value[:3])
        c = tuple(ch * strength for ch in colour)
        # The colour as the scene's background: the camera sees it (unless
        # the film is transparent), mirrors reflect it and final gathering
        # gathers its light, as an Environment Texture's.
        if world_hidden_from_camera(w):
            # Gathered and reflected, but not seen by the camera.
            self.emit("shaderNode bworldc, background, color, %s;" % vec(c + (self.background_alpha(),)))
            self.emit("shaderNode bworld, visibilityFlags, bworldc, 2;")
            self.emit("background shader, bworld;")
            return
        self.emit("background color, %s;" % vec(c + (self.background_alpha(),)))

    def background_alpha(self):
        return 0.0 if self.scene.render.film_transparent else 1.0

    def environment(self, node, strength):
        """An equirectangular Environment Texture as the scene's background:
        the camera sees it and final gathering gathers its light. The
        picture goes to the engine linear, times the strength, mirrored left
        to right: the engine's spherical map runs the other way round, and
        its axes turn Blender's (the middle column looks along +X, the top
        row up +Z). False when the node cannot be translated."""
        if node.projection != 'EQUIRECTANGULAR':
            self.warn_once("zorv: the world's Environment Texture '%s' has the %s projection; only the "
                           "equirectangular one is translated" % (node.name, node.projection.lower()))
            return False
        turn = environment_turn(node)
        if turn is None:
            turn = mathutils.Matrix.Identity(3)
            self.warn_once("zorv: the vector input of the world's Environment Texture '%s' is not translated "
                           "(only a Mapping node's turn is); the picture is mapped as it is" % node.name)
        path = os.path.join(self.workdir, "environment.hdr")
        try:
            write_environment(node.image, path, strength)
        except (RuntimeError, OSError, ValueError) as e:
            self.warn_once("zorv: the world's image '%s' cannot be read (%s)" % (node.image.name, e))
            return False
        self.emit("bitmap benv, load, %s;" % quote(path))
        axes = mathutils.Matrix(((-1, 0, 0), (0, 0, 1), (0, 1, 0))) @ turn
        self.emit("background sphereMap, benv, axes(%s);" % ", ".join(vec(axes[i]) for i in range(3)))
        return True

    # -- camera ---------------------------------------------------------
    def camera(self, width, height):
        """The camera of the full frame (width x height); the engine renders
        the window of it (a render border: self.window) and Blender's lens
        shift moves the picture, both as the view's pixel offset."""
        self.camera_only(width, height)
        x0, y0, w, h = self.window
        cam = self.scene.camera.data
        span = self.span
        # The engine's rows run down from the top; Blender's border and
        # shift up from the bottom. A pixel of the window shows what the
        # pixel of the full frame at its place shows.
        # The engine's camera centres on pixel w // 2 (a whole pixel),
        # Blender's on w / 2.
        ox = x0 + w // 2 - width / 2.0 + cam.shift_x * span
        oy = (height - (y0 + h)) + h // 2 - height / 2.0 - cam.shift_y * span
        if ox or oy:
            self.emit("view offset, %s;" % vec((ox, oy)))

    def camera_only(self, width, height):
        cam_ob = self.scene.camera
        if cam_ob is None:
            raise client.ClientError("the scene has no camera")
        cam = cam_ob.data
        m = cam_ob.matrix_world.normalized()
        eye = tuple(m.translation)
        right = tuple(m.col[0][:3])
        down = tuple(-v for v in m.col[1][:3])
        forward = tuple(-v for v in m.col[2][:3])
        axes = coordsys(eye, (right, down, forward))
        fit = cam.sensor_fit
        if fit == 'AUTO':
            fit = 'HORIZONTAL' if width >= height else 'VERTICAL'
        span = width if fit == 'HORIZONTAL' else height
        self.span = span
        size = "(%d, %d)" % (self.window[2], self.window[3])
        n = self.sampler_side
        if cam.type == 'ORTHO':
            # The parallel camera takes the picture's height in scene units;
            # Blender's orthographic scale spans the fitted side.
            self.emit("camera parallel, %s, %s, %s;" % (size, fmt(cam.ortho_scale * self.window[3] / span), axes))
            self.emit("sett imageSampler, rotUniform, %d;" % n)
            return
        sensor = cam.sensor_width if fit == 'HORIZONTAL' else cam.sensor_height
        if cam.sensor_fit == 'AUTO':
            sensor = cam.sensor_width
        focal = cam.lens / sensor * span
        if cam.dof.use_dof:
            if cam.dof.focus_object is not None:
                d = cam.dof.focus_object.matrix_world.translation - m.translation
                distance = abs(d.dot(m.col[2].to_3d()))
            else:
                distance = cam.dof.focus_distance
            radius = cam.lens * 0.001 / (2 * cam.dof.aperture_fstop)
            self.emit("camera lens1, %s, %s, %s, %s, %s;" % (size, fmt(focal), fmt(distance), fmt(radius), axes))
            self.emit("sett imageSampler, totalRandom, %d;" % (n * n))
        else:
            self.emit("camera perspective, %s, %s, %s;" % (size, fmt(focal), axes))
            self.emit("sett imageSampler, rotUniform, %d;" % n)
