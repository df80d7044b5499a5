// One renderable object of an object group: the shape, its pick weight, the
// surface that shades it, the creator's data and optional extras.
#pragma once

class Shape;
class Surface;
struct ShapeObjectExtras;

struct ShapeObject {
    Shape* shape;
    float pickWeight;  // share of the last area-weighted picker that included the object
    Surface* surface;
    void* data;        // creator's data; never interpreted here
    ShapeObjectExtras* extras;
};
