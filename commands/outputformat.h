// The image-format reader of the commands that write image files: a format
// keyword of "outputFormats" with its options, or the format deduced from a
// file name's extension.
//
// Like every argument reader, these read their arguments always and store
// into the target only while the parser executes; in describe mode they
// report the options' help texts, names and defaults.
#pragma once

#include "image/imageio.h"

class ZorvScriptParser;

// A format keyword and its options ("flags" for bmp, tga, png and tif, the
// "quality" 0..1 for jpg). The target starts as flags 8, BMP, quality 95; an
// unsupported format is replaced by a supported one with a warning.
void readImageFormat(ZorvScriptParser& parser, ImageFormat* target);

// The format from the file name's extension (see ImageFormat::setFromFileName);
// BMP when the name has no known extension. Acts only while executing.
void formatFromFileName(ZorvScriptParser& parser, const char* fileName, ImageFormat* target);

// What follows a file name: a format keyword when arguments remain, else the
// format of the file name.
void readOutputTarget(ZorvScriptParser& parser, ImageFormat* target, const char* fileName);
