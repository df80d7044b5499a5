"""Blender's materials (their node trees) as the engine's materials."""

import os

from . import images
from .images import LUMINANCE
from .statements import fmt, quote, vec
from .world import world_picture_lights

SUPPORTED_NODES = {
    "OUTPUT_MATERIAL", "BSDF_PRINCIPLED", "BSDF_DIFFUSE", "BSDF_GLOSSY", "BSDF_GLASS", "EMISSION",
    "BSDF_TRANSPARENT", "BSDF_TRANSLUCENT", "MIX_SHADER", "TEX_IMAGE", "UVMAP", "TEX_COORD", "REROUTE", "FRAME",
    "NORMAL_MAP",
}


ACTIVE_UV = "blender.activeRenderUv"
# Texture Coordinate outputs sent as UV maps of each point: the point in
# the object's own space (Object), or in its texture space (Generated).
POINT_COORDINATES = {"Generated": "blender.generated", "Object": "blender.object"}
BOX_SOURCE = "box:"

# The material flag lemNoColor: the surface's light is its light texture
# times its strength, not its colour's.
LEM_NO_COLOR = 0x200000

# The material's back-side flags: doubleSidedDiffuse, -Translucency,
# -Specularity, -Reflection, -Light and -FlipNormal.
BACK_SIDES = 0x3F
BACK_FLIP_NORMAL = 0x20


# Roughness as the engine's reflection blur: Blender's GGX lobe has the
# width of alpha = roughness^2; the engine's blur amount g spreads the
# reflected rays over a cone whose cosine reaches down to
# 1 - (1 - 1/sqrt(1 + (1.02 g)^2)). Matched on a rough sphere's highlight
# (its RMS radius, roughness 0.1 to 0.3, tests/system/blender): g = 8.5 alpha.
BLUR_PER_ALPHA = 8.5
# One cone cannot have both GGX's sharp core and its long tail: matched to
# the RMS radius, its core was twice as wide and a fifth as bright (a
# roughness 0.35 highlight lit 274 pixels above 0.5 where Cycles lit 136).
# An opaque rough reflection is two cones, CORE_WEIGHT of it in a narrow one
# of blur CORE_BLUR_PER_ALPHA alpha and the rest in a wide one of
# TAIL_BLUR_PER_ALPHA alpha; matched on the rough sphere of
# tests/system/blender at roughness 0.2 to 0.35 (the RMS radius, the pixels
# above a half and above 2, the peak).
CORE_WEIGHT = 0.55
CORE_BLUR_PER_ALPHA = 3.0
TAIL_BLUR_PER_ALPHA = 12.0
# What the tail's material keeps of the material's properties: its
# reflection, the reflection's tint and pictures, the bumped normal and the
# object's flags.
TAIL_KEYS = ("color", "image", "reflection", "reflectionBlur", "blurRays", "reflectionBlurLights", "mirror", "fresnel",
             "flags", "bumpDepth")
# Rays a blurred reflection or refraction traces at each hit, for each of
# the pixel's samples: the engine divides a hit's rays by the samples of its
# pixel (the ray's weight), so Samples x this many a pixel (64 at the default
# Samples 4, as before); more Samples buy a cleaner picture, not only
# smoother edges. Fewer miss small bright sources in part of the pixels and
# darken the highlight.
BLUR_RAYS_PER_SAMPLE = 16
# The engine gives a blurred reflection rays in proportion to its ray's
# weight, which includes the reflection's own amount: a dielectric floor's
# reflection (about 0.02 of the light) got one ray at each of the pixel's
# samples, and the few of them that met a ball's glint of the world
# picture's small, bright light speckled the floor. Under a world picture
# such a faint reflection's rays are raised by the inverse of its amount,
# up to FAINT_REFLECTION_RAYS_LIMIT times, so that it traces about as many
# rays a hit as a strong one. Under a world colour they are not: there the
# rays cost time without a gain (a 2,000,000-triangle terrain took 30 % more
# time, 10,000 instances 80 % more, with the same grain). Only a faint
# reflection, below FAINT_REFLECTION_AMOUNT (a dielectric's): a metal's
# strong reflection (0.45 to 0.55 a lobe) already traces its rays, and
# raising them speckled a chrome ball's image of the floor and a copper
# ball's glint (15 and 20 specks against none and 3).
FAINT_REFLECTION_RAYS_LIMIT = 64.0
FAINT_REFLECTION_AMOUNT = 0.25


def blur_rays(props, sampler_side, world_picture):
    """The blurRays a material sends for its blurred reflection or
    refraction: BLUR_RAYS_PER_SAMPLE for each of the pixel's samples,
    raised for a faint, untextured reflection under a world picture (see
    FAINT_REFLECTION_RAYS_LIMIT)."""
    rays = BLUR_RAYS_PER_SAMPLE * sampler_side * sampler_side
    amount = props.get("reflection")
    if (world_picture and "reflectionBlur" in props and "refractionBlur" not in props
            and "reflection" not in props.get("maps", {}) and isinstance(amount, (int, float)) and 0 < amount < FAINT_REFLECTION_AMOUNT):
        rays *= min(1.0 / amount, FAINT_REFLECTION_RAYS_LIMIT)
    return int(round(rays))


# Roughness of glass as the engine's refraction blur, g = k alpha (alpha =
# roughness^2), the same blur at the slab's both faces. Matched on an edge
# seen through a rough slab of IOR 1.5 (its 90 % to 10 % width, roughness
# 0.2 and 0.35, tests/system/blender): k = 0.64 for a Glass BSDF, 1.06 for
# a transmitting Principled BSDF, whose multiple-scattering lobe is wider
# (1.4 and 2.35 while the slab's exit bent rays as a second entry).
# Filter Glossy: Cycles widens a reflection met after a diffuse or a rough
# bounce to a GGX width of 0.5 sqrt(1 - pdf / setting), pdf the bounce's
# density (about 0.22 for a diffuse one), so a mirror's image of a small,
# bright light is spread and found by the lights' samples. The engine's
# reflectionFilter does the same for rays from gathering and from a
# blurred reflection at least that wide: the blur of this width.
FILTER_GLOSSY_PDF = 0.22


def filter_glossy_alpha(setting):
    """The GGX width a reflection takes at least on paths after a diffuse
    or rough bounce at Filter Glossy setting (0: none)."""
    if setting <= FILTER_GLOSSY_PDF:
        return 0.0
    return 0.5 * (1.0 - FILTER_GLOSSY_PDF / setting) ** 0.5


GLASS_BLUR_PER_ALPHA = 0.64
PRINCIPLED_GLASS_BLUR_PER_ALPHA = 1.06
# Cycles' Principled diffuse is the rough matte rule: base / pi times
# (1 + (F - 1) F_L)(1 + (F - 1) F_V), F_L and F_V = (1 - cos)^5 of the
# light's and the view's angles to the normal, F = 0.5 + Roughness (1 + L.V):
# it brightens towards grazing views lit from behind the viewer, and more so
# at high roughness. The engine's material takes it as its diffuseRoughness
# (a floor seen from eye height under a lamp was 0.61 to 0.94 of Cycles'
# at Roughness 1 with a plain diffuse scaled for spheres). diffuseRoughness
# 0 is the plain diffuse: Roughness 0 goes as a roughness this small.
PRINCIPLED_LEAST_DIFFUSE_ROUGHNESS = 0.001
# Cycles' dielectric reflection (reflectance 0.08 Specular at normal
# incidence) rises towards grazing angles by Fresnel's law, and GGX loses
# light at high roughness; the engine's reflection is as bright at every
# angle. A black sphere of Specular 0.5 in a grey world under a sun sent
# 0.0194, 0.0288, 0.0227 and 0.0146 in Cycles at roughness 0, 0.5, 0.75 and
# 1, the engine's reflection of amount 0.04 0.0120, 0.0241, 0.0235 and
# 0.0232: its amount is scaled by the quadratic through those ratios at 0,
# 0.5 and 1 (3 % off at 0.75).
def dielectric_reflection_scale(roughness):
    r = min(1.0, max(0.0, roughness))
    return 1.615 - 0.688 * r - 0.296 * r * r


# Cycles' clear coat: a reflection of 0.25 Clearcoat times a Fresnel term of
# reflectance 0.04 at normal incidence, through its own roughness. The
# engine's material has one reflection: the coat's amount joins the
# dielectric's (scaled as it for the coat's roughness), blurred by the base
# layer's roughness.
CLEARCOAT_REFLECTANCE = 0.25 * 0.04


# Sharp glass reflects by Fresnel's law (the engine's reflection of amount
# 1 under `fresnel` 1): a glass ball shows the lamp's highlight (3.08
# against Cycles' 3.26; 1.03 without). The engine's glass that reflects
# loses the colour that tints what it lets through (a slab of (0.9, 0.95,
# 0.7) passed grey) and brightened the lamp's highlight five times, so
# tinted glass (a colour below GLASS_WHITE) is the glass without its
# reflection and a mirror of its reflection, outside only (the engine's
# glass of one material reflects nothing inside either), summed by a mix
# node (material_of_props). Rough glass that reflects went black: it keeps
# no reflection.
GLASS_WHITE = 0.999


def rough_refraction(props, roughness, per_alpha):
    if roughness > 0:
        props["refractionBlur"] = per_alpha * roughness * roughness
        props["blurRays"] = True


def rough_reflection(props, roughness):
    if roughness > 0:
        props["reflectionBlur"] = BLUR_PER_ALPHA * roughness * roughness
        props["blurRays"] = True
        # The lamps' light summed over the lobe besides the reflected rays
        # (each weighed against the other where a ray can meet the lamp):
        # a small lamp's highlight without the rays' speckle.
        props["reflectionBlurLights"] = 1


# The engine's material flags for an object's Visibility: unseen by the
# camera, casting no shadow.
UNSEEN_BY_CAMERA = 0x200
UNSEEN_BY_GI = 0x800
HOLDOUT_FLAG = 0x400000
NO_CAST_SHADOW = 0x4000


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
    shader = surface_shader(mat)
    return shader is not None and shader.type == 'HOLDOUT'


def surface_shader(mat):
    """The node that feeds the Surface of the material's active output, or
    None (no nodes, no output, nothing linked)."""
    if mat is None or not mat.use_nodes or not mat.node_tree:
        return None
    out = active_output(mat)
    if out is None or not out.inputs["Surface"].is_linked:
        return None
    return out.inputs["Surface"].links[0].from_node


def refracts(mat):
    """Whether the material is glass that bends light (a Glass BSDF, or a
    Principled BSDF of Transmission, of an IOR other than 1), as the
    engine's refracting material (material_props) renders it."""
    shader = surface_shader(mat)
    if shader is None:
        return False

    def number(name):
        sock = shader.inputs.get(name)
        return float(sock.default_value) if sock is not None else 0.0
    if shader.type == 'BSDF_GLASS':
        return number("IOR") != 1.0
    if shader.type == 'BSDF_PRINCIPLED':
        return number("Transmission") > 0 and number("IOR") != 1.0
    return False


def emits(mat):
    """Whether the material's surface emits light (an Emission shader, or a
    Principled BSDF of Emission Strength above 0), as the engine's light."""
    shader = surface_shader(mat)
    if shader is None:
        return False
    if shader.type == 'EMISSION':
        return shader.inputs["Strength"].is_linked or shader.inputs["Strength"].default_value > 0
    if shader.type == 'BSDF_PRINCIPLED':
        strength = shader.inputs.get("Emission Strength")
        return strength is not None and float(strength.default_value) > 0 and (
            shader.inputs["Emission"].is_linked or max(shader.inputs["Emission"].default_value[:3]) > 0)
    return False


VOLUME_NODES = {"PRINCIPLED_VOLUME", "VOLUME_ABSORPTION", "VOLUME_SCATTER"}


def active_output(mat):
    out = None
    for node in mat.node_tree.nodes:
        if node.type == 'OUTPUT_MATERIAL' and (out is None or node.is_active_output):
            out = node
    return out


def reaching(out):
    """The nodes whose outputs reach the output node out through links
    (out itself included), in the order found; none without an output.
    Nodes that feed nothing the material renders are not among them."""
    if out is None:
        return []
    found, todo, seen = [], [out], {out.name}
    while todo:
        node = todo.pop()
        found.append(node)
        for sock in node.inputs:
            for link in sock.links:
                if getattr(link, "is_muted", False):
                    continue
                src = link.from_node
                if src.name not in seen:
                    seen.add(src.name)
                    todo.append(src)
    return found


def feeds_picture_coordinates_only(node):
    """Whether every link out of the node goes to an Image Texture's
    Vector input (where uv_name_of names what it does instead)."""
    links = [l for sock in node.outputs for l in sock.links]
    return bool(links) and all(l.to_node.type == 'TEX_IMAGE' and l.to_socket.name == "Vector" for l in links)


def volume_only(mat):
    """Whether the material is a volume and nothing else: its output's
    Volume input linked, its Surface input not."""
    if mat is None or not mat.use_nodes or not mat.node_tree:
        return False
    out = active_output(mat)
    return out is not None and out.inputs["Volume"].is_linked and not out.inputs["Surface"].is_linked


class Materials:
    """The Exporter's translation of materials."""

    def shader_settings(self, shader, mat):
        """A shader's inputs the engine does not take: one line each."""
        def number(name):
            sock = shader.inputs.get(name)
            return float(sock.default_value) if sock is not None and not sock.is_linked else 0.0
        # Roughness blurs Glossy and metallic reflections (see
        # rough_reflection) and refraction through glass (rough_refraction);
        # rough glass keeps no reflection (GLASS_WHITE).
        refracts = shader.type == 'BSDF_GLASS' or (
            shader.type == 'BSDF_PRINCIPLED' and number("Transmission") > 0)
        if refracts and number("Roughness") > 0:
            self.warn_once("zorv: the roughness %.2f of glass material '%s' blurs its refraction; its "
                           "reflection is not translated: rough glass shows no highlights" % (number("Roughness"),
                                                                                              mat.name))
        if shader.type == 'BSDF_PRINCIPLED':
            # A clear coat is translated on a dielectric (see
            # CLEARCOAT_REFLECTANCE), not on a metal or glass.
            coat_kept = (number("Metallic") <= 0 and number("Transmission") <= 0
                         and not shader.inputs["Metallic"].is_linked)
            for name in ("Clearcoat", "Sheen", "Subsurface"):
                if number(name) > 0 and not (name == "Clearcoat" and coat_kept):
                    self.warn_once("zorv: the %s of material '%s' is not translated" % (name.lower(), mat.name))
            if number("Anisotropic") != 0:
                self.warn_once("zorv: the anisotropic %.2f of material '%s' is not translated: its highlights and "
                               "reflections are round" % (number("Anisotropic"), mat.name))
            base = shader.inputs.get("Base Color")
            if number("Specular Tint") > 0 and base is not None and base.is_linked:
                self.warn_once("zorv: the specular tint of material '%s' is not translated where its base colour "
                               "is a picture: its highlights are white" % mat.name)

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
        if not hasattr(self, "material_uvs"):
            self.material_uvs = {}      # engine material -> keys of mapped_uvs its pictures read
        self.current_engine_material = name
        shader = surface_shader(mat)
        if shader is not None and shader.type == 'MIX_SHADER' and not volume_only(mat):
            self.node_warnings(mat)
            return self.mix_material(name, shader, mat, extra_flags)
        return self.material_of_props(name, self.material_props(mat), extra_flags)

    def mix_material(self, name, mix, mat, extra_flags):
        """A Mix Shader: the engine's weighted mix of its two shaders' own
        materials (name_a and name_b, a Mix Shader among them a mix again),
        1 - Fac of the first and Fac of the second. An input without a
        shader is black, as in Blender."""
        fac = mix.inputs[0]
        if fac.is_linked:
            self.warn_once("zorv: node '%s' on the Fac of Mix Shader '%s' of material '%s' is not translated; the "
                           "mix keeps its Fac %.3f" % (fac.links[0].from_node.name, mix.name, mat.name,
                                                        fac.default_value))
        f = min(1.0, max(0.0, float(fac.default_value)))
        parts = []
        for suffix, sock in (("_a", mix.inputs[1]), ("_b", mix.inputs[2])):
            part = name + suffix
            src = sock.links[0].from_node if sock.is_linked else None
            while src is not None and src.type == 'REROUTE':
                src = src.inputs[0].links[0].from_node if src.inputs[0].is_linked else None
            if src is not None and src.type == 'MIX_SHADER':
                self.mix_material(part, src, mat, extra_flags)
            else:
                if src is None:
                    props = {"color": (0.0, 0.0, 0.0), "diffuse": 0.0}
                else:
                    props = self.shader_node_props(src, mat, {"color": tuple(mat.diffuse_color[:3]), "diffuse": 1.0})
                self.material_of_props(part, props, extra_flags)
            parts.append(part)
        self.diffuse_parts[name] = self.diffuse_parts.get(parts[0], parts[0])
        self.emit("shaderNode %s, mix, {%s, %s}, {%s, %s};" % (name, parts[0], parts[1],
                                                                vec((1 - f, 1 - f, 1 - f, 1)), vec((f, f, f, 1))))
        return name

    def material_of_props(self, name, props, extra_flags):
        """Emits the engine's material name of the properties props, with
        the engine's material flags extra_flags added."""
        if extra_flags:
            props["flags"] = props.get("flags", 0) | extra_flags
        bumped = any(k in props.get("maps", {}) for k in ("normal", "bump"))
        filter_alpha = filter_glossy_alpha(self.scene.zorv.filter_glossy)
        if filter_alpha > 0 and props.get("reflection", 0) > 0 and "transparency" not in props:
            # Filter Glossy: the reflection blurred at least by the
            # setting's width for rays from gathering and blurred
            # reflections, the lights' samples over that lobe.
            props["reflectionFilter"] = BLUR_PER_ALPHA * filter_alpha
            props["reflectionBlurLights"] = 1
        if ("reflection" in props and props.get("transparency", 0) > 0 and props.get("ior", 1.0) != 1.0
                and (min(props.get("filter", (1.0,))) < GLASS_WHITE or "transparency" in props.get("maps", {}))):
            # Tinted glass that reflects (see GLASS_WHITE): the glass (its
            # refraction by 1 - F, tinted) and its Fresnel reflection (by F,
            # white, or a Glass BSDF's colour) on the outside, summed.
            glass = {k: v for k, v in props.items() if k not in ("reflection", "mirror")}
            mirror = {k: v for k, v in props.items() if k in TAIL_KEYS and k != "image"}
            mirror.update(color=(1.0, 1.0, 1.0), diffuse=0.0, reflection=props["reflection"], ior=props["ior"],
                          fresnel=props.get("fresnel", 1.0))
            mirror["maps"] = {k: v for k, v in props.get("maps", {}).items() if k in ("reflection", "normal", "bump")}
            self.emit_material(name + "_glass", glass)
            self.emit_material(name + "_mirror", mirror)
            self.emit_material(name + "_inside", {"color": (0.0, 0.0, 0.0), "diffuse": 0.0})
            self.emit("shaderNode %s_outside, twoSided, %s_mirror, %s_inside;" % (name, name, name))
            self.emit("shaderNode %s, mix, {%s_glass, %s_outside}, {(1, 1, 1, 1), (1, 1, 1, 1)};" % (name, name, name))
            self.diffuse_parts[name] = name + "_glass"
            return name
        if "reflectionBlur" in props and "transparency" not in props and not bumped:
            # A rough reflection as two cones, GGX's core and its tail: the
            # material itself with the narrow one and CORE_WEIGHT of the
            # reflection, and a material of the wide one and the rest of
            # it (no diffuse, no light), summed by a mix node.
            alpha = props["reflectionBlur"] / BLUR_PER_ALPHA
            core = dict(props, reflection=props["reflection"] * CORE_WEIGHT, reflectionBlur=CORE_BLUR_PER_ALPHA * alpha)
            tail = {k: v for k, v in props.items() if k in TAIL_KEYS}
            tail.update(diffuse=0.0, reflection=props["reflection"] * (1 - CORE_WEIGHT),
                        reflectionBlur=TAIL_BLUR_PER_ALPHA * alpha)
            if "reflectionFilter" in props:
                core["reflectionFilter"] = CORE_BLUR_PER_ALPHA * filter_alpha
                tail["reflectionFilter"] = TAIL_BLUR_PER_ALPHA * filter_alpha
            tail["maps"] = {k: v for k, v in props.get("maps", {}).items() if k in ("reflection", "normal", "bump")}
            self.emit_material(name + "_core", core)
            self.emit_material(name + "_tail", tail)
            self.emit("shaderNode %s, mix, {%s_core, %s_tail}, {(1, 1, 1, 1), (1, 1, 1, 1)};" % (name, name, name))
            self.diffuse_parts[name] = name + "_core"
            return name
        # A normal map keeps the reflection in one cone: the engine's mix
        # node shades its parts on the surface's own normal, so a two-cone
        # Principled BSDF of the default Specular rendered flat.
        return self.emit_material(name, props)

    def emit_material(self, name, props):
        """Emits the engine's material name of the properties props."""
        self.emit("material %s;" % name)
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
        for key2 in ("diffuse", "diffuseRoughness", "translucency", "reflection", "reflectionBlur", "refractionBlur", "transparency",
                     "ior", "light",
                     "specularity", "glossiness", "fresnel", "transparencyAffects", "flags", "bumpDepth",
                     "reflectionBlurLights", "reflectionFilter"):
            if key2 in props:
                self.emit("materialSet %s, %s, %s;" % (name, key2, fmt(props[key2])))
        if "blurRays" in props:
            rays = blur_rays(props, self.sampler_side, world_picture_lights(self.scene.world))
            self.emit("materialSet %s, blurRays, %d, %d, 0;" % (name, rays, rays))
        # Blender shades a polygon's back as its front (its normal turned):
        # diffuse, translucency, specularity, reflection and light on both
        # sides, the back's normal flipped.
        # A refracting material's back keeps its own normal: the engine then
        # knows a ray leaves the glass there and bends it away from the
        # normal. Turned like an opaque surface's, the exit bent the ray as
        # another entry, and a glass ball showed the wall behind it upright
        # where Cycles turns it over.
        back = BACK_SIDES
        if props.get("transparency", 0) > 0 and props.get("ior", 1.0) != 1.0:
            back &= ~BACK_FLIP_NORMAL
        self.emit("materialSet %s, backSideFlags, %d;" % (name, back))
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

    def node_warnings(self, mat):
        """One line for each node of the material's tree that the engine
        cannot take."""
        self.material_name = mat.name
        for node in reaching(active_output(mat)):
            if node.type in VOLUME_NODES:
                continue
            if node.type not in SUPPORTED_NODES and not feeds_picture_coordinates_only(node):
                self.warn_once("zorv: node '%s' (%s) of material '%s' is not translated; "
                               "the material falls back to its base colour" % (node.name, node.bl_idname, mat.name))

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
        self.node_warnings(mat)
        if out is None or not out.inputs["Surface"].is_linked:
            return base
        return self.shader_node_props(out.inputs["Surface"].links[0].from_node, mat, base)

    def shader_node_props(self, shader, mat, base):
        """The engine material's properties of one shader node of the
        material mat (base: what a shader the engine cannot take falls
        back to)."""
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
            roughness = min(1.0, max(0.0, value("Roughness")))
            props = {"color": colour("Base Color"), "diffuse": (1 - metallic) * (1 - transmission), "maps": {}}
            # Specular Tint: Cycles tints the dielectric's reflectance
            # towards the base colour's hue (the colour over its luminance).
            k = value("Specular Tint")
            lum = sum(w * c for w, c in zip(LUMINANCE, props["color"]))
            hue = tuple(c / lum for c in props["color"]) if lum > 0 else (1.0, 1.0, 1.0)
            tint = tuple(1 - k + k * h for h in hue)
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
                # Cycles' metal reflects with its base colour, and the
                # Principled BSDF's metallic blends the dielectric's
                # specular reflectance (0.08 Specular, white) into it:
                # F0 = lerp(0.08 Specular, Base Color, Metallic).
                base_map = colour_map("Base Color")
                if base_map:
                    # The picture tints the metal's part (a slot takes one
                    # texture: the dielectric's few per cent are left out).
                    props["reflection"] = metallic
                    props["maps"]["reflection"] = base_map
                else:
                    # The reflection's amount is Metallic and its colour
                    # F0 / Metallic: the engine counts a material's coverage
                    # (a pixel's alpha under Film > Transparent, which also
                    # scales its colour) as the sum of its parts' amounts,
                    # so the diffuse 1 - Metallic and the reflection sum to
                    # 1. Amount 1 and colour F0 made a Metallic 0.5 surface
                    # alpha 1.5 and half as bright again.
                    dielectric = tuple(0.08 * value("Specular") * (1 - metallic) * t for t in tint)
                    props["reflection"] = metallic
                    props["mirror"] = tuple(c + d / metallic for c, d in zip(props["color"], dielectric))
            if "reflection" in props:
                rough_reflection(props, value("Roughness"))
            elif transmission <= 0 and (value("Specular") > 0 or value("Clearcoat") > 0):
                # A dielectric: its specular reflection of 0.08 Specular
                # (the reflectance at normal incidence) shows the lamps, the
                # world and what stands round it, through the roughness's
                # lobe. The engine gives a layer this light few rays. A
                # clear coat adds its own reflection.
                coat = max(0.0, value("Clearcoat"))
                props["reflection"] = (0.08 * value("Specular") * dielectric_reflection_scale(value("Roughness"))
                                       + CLEARCOAT_REFLECTANCE * coat
                                       * dielectric_reflection_scale(value("Clearcoat Roughness")))
                if k > 0:
                    props["mirror"] = tint
                rough_reflection(props, value("Roughness"))
            if transmission > 0:
                # Glass tinted by the base colour, reflecting by Fresnel's law.
                props["transparency"] = transmission
                props["ior"] = value("IOR")
                props["filter"] = props["color"]
                props["fresnel"] = 1.0
                rough = 1 - (1 - value("Roughness")) * (1 - value("Transmission Roughness"))
                if "reflection" not in props and rough <= 0 and not shader.inputs["Base Color"].is_linked:
                    props["reflection"] = transmission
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
                if "reflection" in props:
                    # The engine's transparency leaves a reflection's
                    # amount as it is: Cycles' mix scales it by alpha too
                    # (a plane of Alpha 0.5 and Specular 0.5 over a grey
                    # world under Film > Transparent: its small channels
                    # 0.093 against Cycles' 0.075, now 0.076).
                    props["reflection"] *= max(0.0, alpha)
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
            if props["diffuse"] > 0:
                props["diffuseRoughness"] = max(roughness, PRINCIPLED_LEAST_DIFFUSE_ROUGHNESS)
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
            if value("Roughness") <= 0 and not shader.inputs["Color"].is_linked:
                # Its Fresnel reflection: the lamps' highlights and what
                # stands round it (see GLASS_WHITE), tinted by the colour
                # as Cycles' Glass BSDF tints all its light.
                props["reflection"] = 1.0
                if min(c) < GLASS_WHITE:
                    props["mirror"] = c
            rough_refraction(props, value("Roughness"), GLASS_BLUR_PER_ALPHA)
            return props
        if t == 'EMISSION':
            return {"color": colour("Color"), "diffuse": 0.0, "light": value("Strength")}
        if t == 'BSDF_TRANSPARENT':
            c = colour("Color")
            return {"color": c, "diffuse": 0.0, "transparency": 1.0, "ior": 1.0, "filter": c}
        if t == 'BSDF_TRANSLUCENT':
            # Light through the surface from its other side, spread as a
            # diffuse one: the engine's back diffuse (translucency).
            return {"color": colour("Color"), "diffuse": 0.0, "translucency": 1.0}
        return base

    def mapped_uv(self, mapping, where):
        """A Mapping node (Point or Texture, constant location, rotation and
        scale) on a UV map: the name of a UV map the meshes of the material
        get besides their own, the source map through the node's affine
        map (mapped_uvs). None for what it cannot take (other coordinates
        into the node, its inputs linked, Vector or Normal type), which
        then gets one line."""
        import mathutils
        vec_in = mapping.inputs["Vector"]
        source = ACTIVE_UV
        if vec_in.is_linked:
            link = vec_in.links[0]
            up = link.from_node
            if up.type == 'UVMAP':
                source = up.uv_map or ACTIVE_UV
            elif up.type == 'TEX_COORD' and link.from_socket.name in POINT_COORDINATES and up.object is None:
                source = POINT_COORDINATES[link.from_socket.name]
            elif not (up.type == 'TEX_COORD' and link.from_socket.name == "UV"):
                return None
        if mapping.vector_type not in ('POINT', 'TEXTURE'):
            return None
        names = ("Location", "Rotation", "Scale")
        if any(mapping.inputs[n].is_linked for n in names if n in mapping.inputs):
            return None
        loc = mathutils.Vector(mapping.inputs["Location"].default_value)
        rot = mathutils.Euler(tuple(mapping.inputs["Rotation"].default_value), 'XYZ').to_matrix()
        scale = mathutils.Vector(mapping.inputs["Scale"].default_value)
        m = rot @ mathutils.Matrix.Diagonal(scale)
        if mapping.vector_type == 'TEXTURE':
            # The inverse: the texture moves, not the coordinates.
            if abs(m.determinant()) < 1e-12:
                return None
            m = m.inverted()
            loc = -(m @ loc)
        # u' = a u + b v + c, v' = d u + e v + f (the third coordinate
        # is 0 on a UV map; Generated and Object coordinates' z is left out,
        # as Flat projection reads x and y).
        return self.coordinate_map(source, (m[0][0], m[0][1], loc[0], m[1][0], m[1][1], loc[1]))

    def coordinate_map(self, source, affine):
        """The name of a UV map each mesh of the material being translated
        gets: the source (a UV map's name, or POINT_COORDINATES' Generated
        or Object coordinates of each point) through the affine map
        (a, b, c, d, e, f): u' = a u + b v + c, v' = d u + e v + f."""
        key = (source, tuple(round(x, 9) for x in affine))
        if not hasattr(self, "mapped_uvs"):
            self.mapped_uvs = {}
        if key not in self.mapped_uvs:
            self.mapped_uvs[key] = "blender.mappedUv%d" % len(self.mapped_uvs)
        self.material_uvs.setdefault(self.current_engine_material, set()).add(key)
        return self.mapped_uvs[key]

    def uv_name_of(self, node):
        """The UV map an Image Texture reads. Other coordinates (Generated,
        Object, a Mapping node's), and the Box, Sphere and Tube projections,
        are not translated: one line says the picture is mapped by the UV
        map instead."""
        vector = node.inputs["Vector"]
        where = "Image Texture '%s' of material '%s'" % (node.name, getattr(self, "material_name", ""))
        if node.projection == 'BOX' and vector.is_linked:
            link = vector.links[0]
            src = link.from_node
            if src.type == 'TEX_COORD' and link.from_socket.name in POINT_COORDINATES and src.object is None:
                # Box projection of Generated or Object coordinates: each
                # polygon's corners projected along its normal's largest
                # axis, as a UV map of its own (BOX_SOURCE).
                return self.coordinate_map(BOX_SOURCE + POINT_COORDINATES[link.from_socket.name], (1, 0, 0, 0, 1, 0))
        if node.projection != 'FLAT':
            self.warn_once("zorv: the %s projection of %s is not translated: the picture is mapped by the UV map, "
                           "as with Flat" % (node.projection.capitalize(), where))
        if vector.is_linked:
            link = vector.links[0]
            src = link.from_node
            if src.type == 'UVMAP':
                return src.uv_map or ACTIVE_UV
            if src.type == 'TEX_COORD' and link.from_socket.name == "UV":
                return ACTIVE_UV
            if src.type == 'TEX_COORD' and link.from_socket.name in POINT_COORDINATES and src.object is None \
                    and node.projection == 'FLAT':
                return self.coordinate_map(POINT_COORDINATES[link.from_socket.name], (1, 0, 0, 0, 1, 0))
            if src.type == 'TEX_COORD':
                self.warn_once("zorv: the %s coordinates of %s are not translated: the picture is mapped by the UV "
                               "map" % (link.from_socket.name, where))
            elif src.type == 'MAPPING':
                derived = self.mapped_uv(src, where)
                if derived:
                    return derived
                self.warn_once("zorv: node '%s' (ShaderNodeMapping) on %s is not translated: the picture is mapped "
                               "by the UV map, without the node's location, rotation and scale" % (src.name, where))
            elif src.type not in ('REROUTE',):
                self.warn_once("zorv: node '%s' (%s) on the Vector input of %s is not translated: the picture is "
                               "mapped by the UV map" % (src.name, src.bl_idname, where))
        return ACTIVE_UV

    def image_texture(self, node, uv_name, source=None, invert=False):
        """The node's picture as a linear file the engine reads (Blender
        decodes it by its colour space: sRGB to linear, Non-Color as is),
        on the node's UV map: its colours, or (source 'Color' or 'Alpha')
        one number of each pixel, or one less it (invert)."""
        # The meshes of the material being translated need their UV maps.
        self.uv_materials.add(getattr(self, "current_engine_material", None))
        closest = node.interpolation == 'Closest'
        key = (node.image.name, uv_name, source, invert, closest)
        if key in self.textures:
            return self.textures[key]
        path = os.path.join(self.workdir, "tex%d" % len(self.textures))
        try:
            if source is None:
                path = images.write_linear_picture(node.image, path, closest)
            elif source == 'Normal':
                path = images.write_normal_picture(node.image, path, closest)
            else:
                path = images.write_grey_picture(node.image, path, source, invert, closest)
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
