"""Blender's world (its colour or equirectangular Environment Texture) as
the engine's background."""

import os

import mathutils

from . import images
from .statements import quote, vec

# The world picture's light samples at a hit for each of the pixel's
# samples: a small, bright light in the picture (Blender's studio.exr) left
# a floor grainier than Cycles' at 64 samples with a lamp's 25 (0.10 of its
# light against 0.036), as fine as it with 400 (0.030).
WORLD_SAMPLES_PER_SAMPLE = 400
# Without the irradiance cache, beside three times the gathering rays at a
# hit (export.WORLD_PICTURE_GATHER): the same time as 400 with a sixth less
# grain where a floor sees other objects.
WORLD_SAMPLES_BESIDE_GATHERING = 350


def world_background(world):
    """The world's Background node (the one its active output takes, else
    any), or None."""
    if world is None or not world.use_nodes or not world.node_tree:
        return None
    out = None
    for node in world.node_tree.nodes:
        if node.type == 'OUTPUT_WORLD' and (out is None or node.is_active_output):
            out = node
    bg = None
    if out is not None and out.inputs["Surface"].is_linked:
        bg = out.inputs["Surface"].links[0].from_node
    if bg is None or bg.type != 'BACKGROUND':
        bg = next((n for n in world.node_tree.nodes if n.type == 'BACKGROUND'), None)
    return bg


def world_picture_lights(world):
    """Whether the world lights the scene by a picture (an Environment
    Texture with an image on its Background's colour, of some strength)."""
    bg = world_background(world)
    if bg is None or not bg.inputs["Color"].is_linked or not bg.inputs["Strength"].default_value > 0:
        return False
    src = bg.inputs["Color"].links[0].from_node
    return src.type == 'TEX_ENVIRONMENT' and src.image is not None


def world_hidden_from_camera(world):
    vis = getattr(world, "cycles_visibility", None)
    return vis is not None and not getattr(vis, "camera", True)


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


class World:
    """The Exporter's translation of the world."""

    # -- world ----------------------------------------------------------
    def world(self):
        self.world_lights = False
        w = self.scene.world
        if w is None:
            if self.scene.render.film_transparent:
                self.emit("background color, (0.0, 0.0, 0.0, 0.0);")
            return
        colour = tuple(w.color)
        strength = 1.0
        if w.use_nodes and w.node_tree:
            bg = world_background(w)
            if bg is not None:
                strength = float(bg.inputs["Strength"].default_value)
                socket = bg.inputs["Color"]
                if socket.is_linked:
                    src = socket.links[0].from_node
                    if src.type == 'TEX_ENVIRONMENT' and src.image is not None and self.environment(src, strength):
                        self.world_lights = strength > 0
                        return
                    self.warn_once("zorv: the world's background node '%s' (%s) is not translated; "
                                   "its colour is used" % (src.name, src.bl_idname))
                colour = tuple(socket.default_value[:3])
        c = tuple(ch * strength for ch in colour)
        self.world_lights = max(c) > 0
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
        """An equirectangular Environment Texture as the scene's background
        and its light: the camera and mirrors see it, the light samples it
        where it is bright. The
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
            images.write_environment(node.image, path, strength)
        except (RuntimeError, OSError, ValueError) as e:
            self.warn_once("zorv: the world's image '%s' cannot be read (%s)" % (node.image.name, e))
            return False
        self.emit("bitmap benv, load, %s;" % quote(path))
        axes = mathutils.Matrix(((-1, 0, 0), (0, 0, 1), (0, 1, 0))) @ turn
        self.emit("shaderNode benvn, background, sphereMap, benv, axes(%s);"
                  % ", ".join(vec(axes[i]) for i in range(3)))
        # The picture is the scene's background, and its light is the
        # engine's light of that picture, sampled where it is bright: a
        # small, bright sun in the picture lights a floor through the
        # light's samples, as a lamp does, where gathering rays alone rarely
        # met it and speckled the floor. Gathering rays do not see the
        # background (its light is the light's), while the camera and
        # mirrors do. The light takes WORLD_SAMPLES_PER_SAMPLE samples at a
        # hit for each of the pixel's samples.
        hidden = 0x4 | (0x2 if world_hidden_from_camera(self.scene.world) else 0)
        self.emit("shaderNode benvv, visibilityFlags, benvn, %d;" % hidden)
        self.emit("background shader, benvv;")
        # A rough reflection takes the lights too: its rays that meet the
        # picture are weighed against the light's samples (lobeWeighting),
        # so the picture's light is counted once there, and its small,
        # bright sun comes mostly through the light's samples, not as the
        # specks of the few rays that meet it.
        per = WORLD_SAMPLES_PER_SAMPLE if self.scene.zorv.irradiance_cache else WORLD_SAMPLES_BESIDE_GATHERING
        n = per * self.sampler_side * self.sampler_side
        self.emit("light benvl, distantSphere, benvn, %d, %d, 0;" % (n, n))
        self.emit("lightOp benvl, lobeWeighting, 1;")
        self.emit("lightAdd symbol, benvl;")
        return True
