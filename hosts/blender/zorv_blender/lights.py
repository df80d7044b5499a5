"""Blender's lamps as the engine's lights."""

import math

from .camera import scene_camera
from .materials import BACK_SIDES, NO_CAST_SHADOW, UNSEEN_BY_CAMERA, UNSEEN_BY_GI
from .statements import coordsys, fmt, vec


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


def spot_cones(size, blend, steps=8):
    """The engine's spot has a flat cone and a soft edge; Blender's falls off
    with the cosine and a smoothstep. Nested cones, each with its soft edge
    across one step of the profile, add up to it: (weight, inner angle,
    outer angle) for each. Eight steps over the blend keep the soft edge
    within about a tenth of Cycles' (four left it a third off near the
    dark, tests/system/blender spot_blend)."""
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


# How far away a sun with an angle is placed, as a sphere light, and the
# angle from which it is: a narrower sun (Blender's default is 0.53 degrees)
# softens a shadow by less than a hundredth of its occluder's distance, and
# stays a parallel light, free of the sphere's sampling noise.
SUN_DISTANCE = 10000.0

# A lamp with a size takes this many light samples at a hit for each of the
# pixel's samples: 100 at the default Samples 4 (the engine's own default).
LAMP_SAMPLES_PER_SAMPLE = 25
SUN_SOFT_ANGLE = math.radians(1.0)
# Where the scene traces caustic photons (refracting glass) a narrower sun is
# a sphere light too, since the engine's parallel light sends none: of its
# own angle, at least this (Blender's default sun's).
SUN_CAUSTIC_ANGLE = math.radians(0.526)


class Lights:
    """The Exporter's translation of lamps."""

    # -- lights ---------------------------------------------------------
    def lamp_shape(self, shape, radiance, seen, two_sided=False):
        """A lamp with a size as the engine's shape light over an emitting
        shape (shape: the words of a "shape" statement after its name) of
        the radiance given: the light's samples and the rays that meet
        the shape (a mirror's, a glossy reflection's) weigh each other,
        so mirrors show the lamp and glossy surfaces its highlight, as in
        Cycles. The camera sees it unless the lamp's Visibility > Camera
        is off (seen False)."""
        k = self.light_count
        brightest = max(radiance)
        if not brightest > 0:
            return
        mat, name = "blampm%d" % k, "blamp%d" % k
        self.emit("material %s;" % mat)
        self.emit("materialSet %s, color, %s;" % (mat, vec(tuple(c / brightest for c in radiance))))
        self.emit("materialSet %s, diffuse, 0;" % mat)
        self.emit("materialSet %s, light, %s;" % (mat, fmt(brightest)))
        self.emit("materialSet %s, backSideFlags, %d;" % (mat, BACK_SIDES if two_sided else 0))
        # A lamp stops no light (Cycles' lamps cast no shadow themselves),
        # and gathering rays pass it (its light is the direct light's): a
        # ceiling behind an area lamp still gathers the room's light.
        flags = NO_CAST_SHADOW | UNSEEN_BY_GI | (0 if seen else UNSEEN_BY_CAMERA)
        self.emit("materialSet %s, flags, %d;" % (mat, flags))
        self.emit("shape %s_s, %s;" % (name, shape))
        self.emit("surface %s_f, fromShader, %s;" % (name, mat))
        self.emit("blend %s_b, fromShader, %s;" % (name, mat))
        # The light's samples at each hit, for each of the pixel's samples
        # (the engine divides them by the pixel's samples): Samples buys a
        # cleaner highlight and penumbra too.
        n = LAMP_SAMPLES_PER_SAMPLE * self.sampler_side * self.sampler_side
        self.add_light("shapeSurfaced, %s_s, %s_f, %s_b, %d, %d, 0" % (name, name, name, n, n))

    def add_light(self, model):
        """lightAdd of the model's words; a lamp whose Cast Shadow is off
        (self.casts False) as a named light with its shadows off."""
        if self.casts:
            self.emit("lightAdd %s;" % model)
            return
        name = "blnoshadow%d_%d" % (self.light_count, len(self.statements))
        self.emit("light %s, %s;" % (name, model))
        self.emit("lightOp %s, shadow, 0;" % name)
        self.emit("lightAdd symbol, %s;" % name)

    def light(self, ld, matrix, seen=True):
        self.light_count += 1
        # Object > Visibility > Ray Visibility > Shadow of the lamp (Cycles'
        # Cast Shadow): the engine's light casts none.
        self.casts = getattr(getattr(ld, "cycles", None), "cast_shadow", True)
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
            self.lamp_shape("sphere, %s, %s" % (vec(pos), fmt(radius)), col, seen)
        elif ld.type == 'POINT':
            col = tuple(p * POINT_SCALE for p in power)
            self.add_light("fadePoint, %s, %s" % (vec(pos), vec(col)))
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
                self.add_light("rectangleSpot, %s, %s, %s, %s, %s"
                          % (axes, vec((side, side)), vec(tuple(k * p for p in power)), fmt(inner), fmt(outer)))
        elif ld.type == 'SPOT':
            col = tuple(p / (4 * math.pi * math.pi) for p in power)
            direction = vec(tuple(-v for v in z))
            for weight, inner, outer in spot_cones(ld.spot_size, ld.spot_blend):
                name = "bspot%d_%d" % (self.light_count, len(self.statements))
                self.emit("light %s, spot, %s, %s, %s, %s, %s;"
                          % (name, vec(pos), direction, vec(tuple(weight * ch for ch in col)),
                             fmt(inner), fmt(outer)))
                if not self.casts:
                    self.emit("lightOp %s, shadow, 0;" % name)
                self.emit("lightAdd fade, %s;" % name)
        elif ld.type == 'SUN' and (ld.angle >= SUN_SOFT_ANGLE or getattr(self, "caustic_suns", False)):
            # A sun of angular diameter a: a sphere light far away that
            # covers the same angle, bright enough to give the sun's
            # irradiance S (a point of power 4 pi D^2 S at distance D),
            # centred on the camera's side of the scene. A narrower one so
            # too where glass asks for caustic photons, which it then sends.
            d = SUN_DISTANCE
            r = d * math.sin(min(max(ld.angle, SUN_CAUSTIC_ANGLE), math.radians(179.0)) / 2)
            towards = tuple(z)
            cam_ob = scene_camera(self.depsgraph)
            eye = tuple(cam_ob.matrix_world.translation) if cam_ob is not None else (0.0, 0.0, 0.0)
            place = tuple(e + d * t for e, t in zip(eye, towards))
            col = tuple(ch * ld.energy * d * d / (math.pi * r * r) for ch in c)
            # As an emitting sphere: mirrors and glossy surfaces show it.
            self.lamp_shape("sphere, %s, %s" % (vec(place), fmt(r)), col, seen)
        elif ld.type == 'SUN':
            col = tuple(ch * ld.energy * SUN_SCALE for ch in c)
            self.add_light("parallel, %s, %s" % (vec(tuple(-v for v in z)), vec(col)))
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
            # An emitting rectangle facing along the lamp's -Z (the shape's
            # normal is its second edge across its first): mirrors and
            # glossy surfaces show it.
            e1 = tuple(v * sx for v in x)
            e2 = tuple(v * sy for v in y)
            corner = tuple(p - (a + b) / 2 for p, a, b in zip(pos, e1, e2))
            self.lamp_shape("rectangle, %s, %s, %s" % (vec(corner), vec(e1), vec(e2)), col, seen)
