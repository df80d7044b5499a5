// The shape commands: one shape builder (`createShape`) over the keyword
// list "shape", used by "shape" (a new named shape symbol), "objectAdd" (a
// shape added at once as an object of the current group with a surface and
// a blend) and "shapeAdd" (an object from an existing shape symbol).
//
// Conventions:
// - Every keyword's arguments are read in every mode; shapes are built only
//   while executing, in place in the current group's shape pool, and live
//   as long as the group's content.
// - Keywords whose shape classes this build does not carry read their
//   arguments fully and, executed, fail with "Shape '<keyword>' is not
//   available in this build".
// - Displaced shapes (dQuad and the dTriangle family) register their map
//   with the group's shape init set, which keeps it and rebuilds its pyramid
//   after a change; a map with fewer than 2 samples along an axis is refused
//   with a message.
// - `or2` builds nothing and reports nothing; "objectAdd" then warns that
//   no object was added.
#pragma once

#include <cstdint>

#include "core/vecmath.h"

class Shape;
class ZorvScriptParser;

// Builds the shape of keyword number `kind` of the list "shape" from the
// arguments that follow; null when nothing was built or the reader holds an
// error at the end.
Shape* createShape(ZorvScriptParser& parser, int32_t kind);

// The eight corners of a displaced quad: lower corners 0..3, upper 4..7.
// Without arguments the unit quad (-1,-1,0)..(1,1,0) one unit high; with
// four lower corners and the first upper one the upper quad is the lower
// one moved by that offset; with two upper corners the third follows the
// second and the fourth the first; otherwise all four are read.
void readDisplacedQuad(ZorvScriptParser& parser, Vec3f corners[8]);

int32_t cmdShape(ZorvScriptParser& parser, int32_t number);
int32_t cmdObjectAdd(ZorvScriptParser& parser, int32_t number);
int32_t cmdShapeAdd(ZorvScriptParser& parser, int32_t number);
