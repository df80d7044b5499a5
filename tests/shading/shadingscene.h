// A small traced scene for the shading tests: triangles with surfaces in one
// object group, the octree over them, a background surface and trace states.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/shapes/triangles.h"
#include "raytrace/lights.h"
#include "raytrace/octree/octree.h"
#include "geometry/raycontext.h"
#include "raytrace/scene/objectholder.h"
#include "shading/surfaces/surface.h"
#include "shading/textures/texture.h"

namespace shadingtest {

// A point light of a colour: adds colour x lobe weight towards it, unshadowed.
class PointLight final : public Light {
public:
    PointLight(const Vec3f& p, const Vec3f& c) : position(p), colour(c) {}
    void illuminate(RayContext& rc, WeightSampler& lobe, Vec3f& out) override
    {
        Vec3f L = normalize(position - rc.point);
        Vec3f w;
        lobe.weight(rc, L, w);
        out += Vec3f{colour.x * w.x, colour.y * w.y, colour.z * w.z};
    }
    bool cosines(const RayContext& rc, float& dn, float& dr, Vec3f& c) override
    {
        Vec3f L = normalize(position - rc.point);
        dn = dot(rc.workingNormal, L);
        Vec3f r = rc.direction - (2.0f * dot(rc.workingNormal, rc.direction)) * rc.workingNormal;
        dr = dot(r, L);
        c = colour;
        return true;
    }
    Vec3f position, colour;
};

struct TestScene {
    std::unique_ptr<ObjectHolder> group{new ObjectHolder};
    std::unique_ptr<Octree> octree;
    OctreeSettings settings;
    t_color backgroundTexture{Rgba{0, 0, 0, 1}};
    std::unique_ptr<Surface, void (*)(Surface*)> backgroundOwned{nullptr, [](Surface*) {}};
    Surface* background = nullptr;
    std::vector<Light*> lightPtrs;
    LightList lights{0, nullptr};

    // A triangle with face normal (a - c) x (b - c), normalised.
    void triangle(const Vec3f& a, const Vec3f& b, const Vec3f& c, Surface* s)
    {
        sh_triangle* t = newTriangle(false, group->shapePool());
        ASSERT_NE(t, nullptr);
        t->setPoints(a, b, c);
        ASSERT_NE(group->addObject(t, s, nullptr, 0), nullptr);
    }
    // A square in the plane z = z0 (x, y in [-h, h]), two triangles.
    void squareZ(float z0, float h, Surface* s, bool normalUp)
    {
        Vec3f p0{-h, -h, z0}, p1{h, -h, z0}, p2{h, h, z0}, p3{-h, h, z0};
        if (normalUp) {
            triangle(p0, p1, p2, s);
            triangle(p0, p2, p3, s);
        } else {
            triangle(p0, p2, p1, s);
            triangle(p0, p3, p2, s);
        }
    }
    // A 10 x 10 floor of s in z = 0, facing up, under the background sky
    // (none: black), built.
    void openFloor(Surface* s, Surface* sky = nullptr)
    {
        squareZ(0.0f, 5.0f, s, true);
        background = sky;
        build();
    }
    void build(int threads = 1)
    {
        octreeSettingsDefaults(settings);
        octree.reset(new Octree(&settings));
        ObjectHolder* g[1] = {group.get()};
        ASSERT_EQ(octree->init(nullptr, threads, ObjectHolderList{g, 1}, 0xFFFFFFFFu, 0, nullptr, nullptr), 1);
    }
    void addLight(Light* l)
    {
        lightPtrs.push_back(l);
        lights = LightList{int32_t(lightPtrs.size()), lightPtrs.data()};
    }
    void bind(TraceState& ts, int thread = 0)
    {
        ts.init(thread, 0);
        ts.time = 0.5f;
        ts.octree = octree.get();
        ts.backgroundObject.surface = background;
        ts.lights = lightPtrs.empty() ? nullptr : &lights;
    }
};

// A primary ray from o along d (normalised).
inline void primary(RayContextD& r, TraceState& ts, const Vec3f& o, const Vec3f& d)
{
    r.rc.initBare(&ts);
    r.rc.origin = o;
    r.rc.direction = normalize(d);
}

}  // namespace shadingtest
