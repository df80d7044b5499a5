// The compiled octree image: one contiguous, self-relative block holding an
// octree's header, nodes, shape lists and shape records, aligned for a
// device's vector and pointer widths and written in its byte order. A kernel
// reads it without relocation: every reference holds (target offset - offset
// of the reference field + bias) modulo 2^64, 0 for none.
//
// The serialiser makes two passes over the same depth-first traversal: the
// measuring pass reserves an aligned range for every object when it is first
// reached, the writing pass writes each object into its range. Shape records
// carry the index of their object in the image's object table, never a host
// address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "geometry/shapes/kernelrecord.h"
#include "raytrace/scene/enginetrees.h"

class PGTextStream;
class Shape;
struct ShapeObject;

struct RebinerSettings {
    int32_t refSize = 8;
    int32_t u16Align = 2;
    int32_t floatAlign = 4;
    int32_t nodeBoxAlign = 8;
    int32_t refAlign = 8;
    int32_t objectAlign = 1;
    int32_t vectorWidth = 3;
    int32_t vectorAlign = 4;
    int32_t pointerAlign = 8;
    uint8_t bigEndian = 0;
    uint8_t engineFlag = 1;

    bool equals(const RebinerSettings& o) const;
    // The settings both compute engines write with: 16-byte vectors of four
    // floats (x, y, z, z).
    static RebinerSettings engines(uint8_t bigEndian);
};

// One object of the serialiser's map.
struct SerPairState {
    uint64_t offset;      // reserved offset in the image
    const void* address;
    uint64_t size;
    int32_t written;
    int64_t listPosition; // offset of a node's shape list inside its record, -1 none
};

// The serialiser: modes, the object map and the primitive encodings.
class SerializableController {
public:
    enum class Mode { Measure, Write, Follow };
    enum class Kind : uint8_t { RootSlot, Header, Unbounded, Node, Shape };

    explicit SerializableController(const RebinerSettings& s);
    virtual ~SerializableController();
    SerializableController(const SerializableController&) = delete;
    SerializableController& operator=(const SerializableController&) = delete;

    // Slots of the serialiser proper.
    virtual void putByte(uint8_t b);
    virtual uint64_t reserve(uint64_t size, uint64_t alignment);
    virtual uint64_t total() const { return reserved; }
    virtual uint64_t referenceValue(uint64_t target, uint64_t field) const;

    // Field writers (act by mode).
    void align(int32_t unit);
    void u8(uint8_t v);
    void f32(float v);
    void floats(const float* v, int n, int32_t firstAlign);
    // A reference to an object; followed (measured or written) in follow mode.
    void ref(Kind kind, const void* target);
    // A reference that is written but never followed (neighbour links).
    void linkRef(const void* target);
    // Marks where a node's shape list starts (measuring); answers the list
    // position recorded for the object being written (-1 none).
    int64_t listPosition();

    Mode mode() const { return current; }
    const RebinerSettings& settings() const { return set; }
    int32_t error = 0;    // 2 a shape without a compiled form, 4 a list without its position

protected:
    // The object at an address: measured or written once, then followed.
    void visit(Kind kind, const void* address);
    virtual void writeObject(Kind kind, const void* address) = 0;
    virtual void writeShape(const Shape* shape) = 0;

    SerPairState* lookup(const void* address);
    SerPairState* insert(const SerPairState& s);
    size_t entryCount() const;

    RebinerSettings set;
    Mode current = Mode::Follow;
    bool writingPass = false;
    unsigned char* image = nullptr;
    uint64_t imageSize = 0;
    uint64_t cursor = 0;        // absolute in the writing pass, in-object while measuring
    uint64_t objectStart = 0;
    int32_t objectAlignment = 1;
    int64_t pendingList = -1;
    SerPairState* writing = nullptr;
    uint64_t reserved = 0;

private:
    void putRaw(uint64_t value, int bytes);
    // Address to entry; node-based, so an entry stays where it is while
    // others are added.
    std::unordered_map<const void*, SerPairState> map;
};

// The octree image of one octree.
struct EngineSceneBinary {
    std::vector<unsigned char> image;
    RebinerSettings settings;
    EngineOctreeKey key;
    // The objects the shape records name by index.
    std::vector<const ShapeObject*> objects;
};

class Rebiner : public SerializableController {
public:
    explicit Rebiner(const RebinerSettings& s) : SerializableController(s) {}
    // Serialises the octree into the binary; false (with error set) when it
    // cannot be made. One "*** Relocating objects=" line goes to the log.
    bool serialize(Octree& octree, EngineSceneBinary& out, PGTextStream* log);
    size_t objectCount() const { return mapEntries; }
    uint64_t objectIndex(const void* object);

protected:
    void writeObject(Kind kind, const void* address) override;
    void writeShape(const Shape* shape) override;

    Octree* tree = nullptr;
    EngineSceneBinary* binary = nullptr;
    size_t mapEntries = 0;
    const char rootSlot = 0;   // the root slot's map key
    std::unordered_map<const void*, uint64_t> indexes;
};

// The image writer the device engines use.
class RebinerGpu : public Rebiner {
public:
    explicit RebinerGpu(const RebinerSettings& s) : Rebiner(s) {}
};
