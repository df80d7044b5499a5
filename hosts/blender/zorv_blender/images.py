"""Blender's pictures as files the engine reads: linear half-float EXR
textures (PNG files decoded by the helper) and Radiance environment maps."""

import os

import bpy

from . import client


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


# Blender's Closest interpolation reads the one pixel a point falls in; the
# engine reads between the four nearest. A picture read Closest goes to the
# engine enlarged k times, pixel by pixel (client.enlarge), so the engine's
# reading gives the pixel Blender's does but within 1.5 / k of a pixel
# below its edges: k up to CLOSEST_MOST_TIMES, the enlarged picture up to
# CLOSEST_MOST_PIXELS pixels (a larger picture goes as it is).
CLOSEST_MOST_TIMES = 16
CLOSEST_MOST_PIXELS = 1 << 22


def closest_enlargement(w, h):
    """How many times write_exr enlarges a picture of w x h read Closest."""
    k = 1
    while k < CLOSEST_MOST_TIMES and (2 * k) * (2 * k) * w * h <= CLOSEST_MOST_PIXELS:
        k *= 2
    return k


def write_exr(image, path, kind, invert=False, closest=False):
    """Writes the image's pixels for the engine as an uncompressed half-float
    EXR file (nothing to compress or decompress; halves keep the precision
    of dark channels and values above 1): kind 0 the linear colour (sRGB
    pictures decoded), 1 the alpha, 2 the luminance, 3 a normal map's colour
    with green turned over; invert: one less the number; closest, the
    picture read Closest (see CLOSEST_MOST_TIMES). Returns the path."""
    path += ".exr"
    if not closest and png_file_exr(image, path, kind, invert):
        return path
    w, h, px, table = image_pixels(image)
    k = closest_enlargement(w, h) if closest else 1
    if k > 1:
        px = client.enlarge(px, w, h, k)
        w, h = k * w, k * h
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


def write_grey_picture(image, path, source, invert, closest=False):
    """Writes one number of each pixel: the alpha (source 'Alpha') or the
    colour's luminance (source 'Color'), or one less that number (invert).
    Returns the file's path."""
    return write_exr(image, path, 1 if source == 'Alpha' else 2, invert, closest)


def write_normal_picture(image, path, closest=False):
    """Writes a tangent-space normal map's colours as Blender reads them
    (decoded by the colour space), green turned over (1 - g): the engine's
    v runs the other way (pictures top down), so its second tangent does
    too. Returns the file's path."""
    return write_exr(image, path, 3, closest=closest)


def write_linear_picture(image, path, closest=False):
    """Writes the image's linear colours for the engine (whose pictures are
    linear): sRGB pictures decoded, float ones as they are. Returns the
    file's path."""
    return write_exr(image, path, 0, closest=closest)


def write_hdr(raw, w, h, path):
    with open(path, "wb") as f:
        f.write(b"#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y %d +X %d\n" % (h, w))
        f.write(raw)


def write_environment(image, path, scale):
    """Writes the image's linear colours times scale as a Radiance file,
    mirrored left to right (for the engine's spherical map)."""
    w, h, px, table = image_pixels(image)
    write_hdr(client.rgbe_rows(px, w, h, table, scale, mirror=True), w, h, path)
