/*
 * Turns an octree with its nodes and shapes into one relocatable byte image, where references are
 * stored relative to their own position. The same writer functions run in three modes: Measure
 * finds an object's size, Write puts out its bytes and Follow visits what it refers to.
 * Rebiner::serialize() goes over the tree twice, first reserving an offset for each object
 * reached, then writing in the same order. The address map joins the two passes, so a writer must
 * lay out the same fields in both. The first error code is kept and makes serialize() fail.
 */
#include "raytrace/scene/rebiner.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/textstream.h"
#include "geometry/shapes/shape.h"
#include "raytrace/octree/octree.h"

bool RebinerSettings::equals(const RebinerSettings& o) const
{
    // Compared field by field, so a new setting that affects the layout has to be added here too.
    return refSize == o.refSize && u16Align == o.u16Align && floatAlign == o.floatAlign &&
           nodeBoxAlign == o.nodeBoxAlign && refAlign == o.refAlign && objectAlign == o.objectAlign &&
           vectorWidth == o.vectorWidth && vectorAlign == o.vectorAlign && pointerAlign == o.pointerAlign &&
           bigEndian == o.bigEndian && engineFlag == o.engineFlag;
}

RebinerSettings RebinerSettings::engines(uint8_t bigEndian)
{
    // Settings not assigned below keep the defaults of the struct.
    RebinerSettings s;
    s.vectorWidth = 4;
    s.vectorAlign = 16;
    s.bigEndian = bigEndian;
    s.engineFlag = 1;
    return s;
}

// ---------------------------------------------------------------- controller

SerializableController::SerializableController(const RebinerSettings& s) : set(s) {}
SerializableController::~SerializableController() = default;

void SerializableController::putByte(uint8_t b)
{
    // A byte that falls outside the image is dropped with error 4, but the cursor still moves on.
    // The padding loops in align() and visit() rely on that to end.
    if (image && cursor < imageSize) image[cursor] = b;
    else error = error ? error : 4;
    ++cursor;
}

uint64_t SerializableController::reserve(uint64_t size, uint64_t alignment)
{
    // Rounds up to the next multiple: with 10 bytes reserved, 20 more at alignment 8 start at 16
    // and leave 36 reserved.
    if (alignment > 1) reserved = (reserved + alignment - 1) / alignment * alignment;
    const uint64_t at = reserved;
    reserved += size;
    return at;
}

uint64_t SerializableController::referenceValue(uint64_t target, uint64_t field) const
{
    // The bias keeps backward distances positive and leaves 0 to stand for null. With refAlign 4
    // it is 2^31: a field at 16 pointing to 64 holds 0x80000030, and one pointing back to 0 holds
    // 0x7FFFFFF0.
    const int bits = std::min(8 * set.refAlign - 1, 63);
    return target - field + (uint64_t(1) << bits);
}

void SerializableController::align(int32_t unit)
{
    if (unit <= 1) return;
    // The largest unit seen becomes the alignment of the whole object. Measuring starts at cursor
    // 0 and writing at the reserved offset, so that offset must be a multiple of this for the
    // padding to match in both passes.
    objectAlignment = std::max(objectAlignment, unit);
    if (current == Mode::Follow) return;
    const uint64_t u = uint64_t(unit);
    const uint64_t next = (cursor + u - 1) / u * u;
    if (current == Mode::Write)
        while (cursor < next) putByte(0);
    cursor = next;
}

// `bytes` bytes of a value in the image's byte order.
void SerializableController::putRaw(uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        // The value 0x1234 in two bytes comes out as 12 34 when big-endian and as 34 12 otherwise.
        // Bytes beyond the eighth are 0, as a shift of 64 or more would be undefined.
        const int shift = set.bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        putByte(uint8_t(shift < 64 ? value >> shift : 0));
    }
}

void SerializableController::u8(uint8_t v)
{
    if (current == Mode::Write) putByte(v);
    else if (current == Mode::Measure) ++cursor;
}

void SerializableController::f32(float v)
{
    align(set.floatAlign);
    align(set.u16Align);
    if (current == Mode::Follow) return;
    if (current == Mode::Measure) {
        cursor += 4;
        return;
    }
    // The halves together give the usual four-byte order: 1.0f is 0x3F800000, written 3F 80 00 00
    // when big-endian and 00 00 80 3F otherwise.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    // Two 16-bit halves, the more significant first when big-endian.
    putRaw(set.bigEndian ? bits >> 16 : bits & 0xFFFF, 2);
    putRaw(set.bigEndian ? bits & 0xFFFF : bits >> 16, 2);
}

void SerializableController::floats(const float* v, int n, int32_t firstAlign)
{
    align(firstAlign);
    for (int i = 0; i < n; ++i) f32(v[i]);
}

void SerializableController::linkRef(const void* target)
{
    align(set.refAlign);
    if (current == Mode::Follow) return;
    const int size = std::max(set.refSize, 0);
    if (current == Mode::Measure) {
        cursor += uint64_t(size);
        return;
    }
    // The measuring pass has filled the map by now, so a target that is written later already has
    // its offset. A target that was not measured sets error 4, and a null target is written as 0.
    const SerPairState* t = target ? lookup(target) : nullptr;
    if (target && !t) error = error ? error : 4;
    const uint64_t value = t ? referenceValue(t->offset, cursor) : 0;
    const int low = std::min(size, 8);
    // A reference wider than 8 bytes: zero bytes fill the rest, in front
    // when big-endian, behind otherwise.
    if (set.bigEndian) putRaw(0, size - low);
    putRaw(value, low);
    if (!set.bigEndian) putRaw(0, size - low);
}

void SerializableController::ref(Kind kind, const void* target)
{
    // Targets are visited only in Follow, after the referring object has been laid out. In the
    // other modes a reference is just a field, so objects follow one another in the image and do
    // not nest.
    if (current == Mode::Follow) {
        if (target) visit(kind, target);
        return;
    }
    linkRef(target);
}

int64_t SerializableController::listPosition()
{
    // Measuring starts each object at cursor 0, so the position noted is relative to the object.
    // visit() stores it in the object's entry, from which the writing pass reads it before it gets
    // to the list.
    if (current == Mode::Measure) {
        pendingList = int64_t(cursor);
        return pendingList;
    }
    return writing ? writing->listPosition : -1;
}

void SerializableController::visit(Kind kind, const void* address)
{
    const Mode outer = current;
    const uint64_t outerCursor = cursor;
    const int32_t outerAlign = objectAlignment;
    if (!writingPass) {
        // An object reached by several references is laid out once, and cycles such as child to
        // parent end here. For that the entry must be inserted before the references are followed.
        if (lookup(address)) return;
        current = Mode::Measure;
        cursor = 0;
        objectAlignment = std::max(set.objectAlign, 1);
        pendingList = -1;
        writeObject(kind, address);
        // The size is rounded up to the object's alignment: 43 bytes at alignment 16 take 48. An
        // object of size 0 gets the current end as its offset and reserves nothing.
        const uint64_t a = uint64_t(objectAlignment);
        const uint64_t size = (cursor + a - 1) / a * a;
        SerPairState s{size ? reserve(size, a) : reserved, address, size, 0, pendingList};
        if (!insert(s)) error = error ? error : 4;
    } else {
        SerPairState* s = lookup(address);
        if (!s) {
            error = error ? error : 4;
            return;
        }
        // Marked before its references are followed, so cycles end in the writing pass as well.
        if (s->written) return;
        s->written = 1;
        current = Mode::Write;
        SerPairState* outerWriting = writing;
        writing = s;
        // Zero bytes up to the object's reserved offset, its fields, then
        // padding to its size.
        while (cursor < s->offset) putByte(0);
        // A cursor beyond the reserved offset means that something earlier wrote more bytes than
        // were measured for it.
        if (cursor != s->offset) error = error ? error : 4;
        writeObject(kind, address);
        while (cursor < s->offset + s->size) putByte(0);
        writing = outerWriting;
    }
    // Then the objects its references point to.
    current = Mode::Follow;
    writeObject(kind, address);
    current = outer;
    // Under an outer Follow the cursor stays at the end of what was just written, and the next
    // object continues from there. Otherwise the outer object gets its own position back.
    if (outer != Mode::Follow) cursor = outerCursor;
    objectAlignment = outerAlign;
}

SerPairState* SerializableController::lookup(const void* address)
{
    auto it = map.find(address);
    return it != map.end() ? &it->second : nullptr;
}

SerPairState* SerializableController::insert(const SerPairState& s)
{
    try {
        // An address already in the map keeps its first entry. A failed allocation becomes null,
        // which visit() turns into error 4.
        return &map.emplace(s.address, s).first->second;
    } catch (...) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- octree writers

void Octree::serializeHeader(SerializableController& c)
{
    c.floats(bounds.lo, 4, c.settings().vectorAlign);
    c.floats(bounds.hi, 4, c.settings().floatAlign);
    c.ref(SerializableController::Kind::Unbounded, unboundedShapes);
    c.ref(SerializableController::Kind::Node, rootNode());
}

void OctreeNode::serialize(SerializableController& c)
{
    using Kind = SerializableController::Kind;
    const RebinerSettings& s = c.settings();
    c.floats(box.lo, 4, s.nodeBoxAlign);
    c.floats(box.hi, 4, s.floatAlign);
    c.ref(Kind::Node, parent);
    c.u8(kind);
    c.u8(level);
    c.u8(childIndex);
    const ShapeListView shapes = list();
    // The list's place is known only after measuring, so that pass puts 0 in the byte; its width
    // is the same either way. The position has to fit in one byte, and 0 means no list.
    const int64_t position = c.mode() == SerializableController::Mode::Write ? c.listPosition() : 0;
    if (shapes && c.mode() == SerializableController::Mode::Write && (position < 0 || position > 255))
        c.error = c.error ? c.error : 4;
    // With a box aligned to 16 and references of 8 bytes aligned to 8, the box ends at 32, the
    // parent at 40 and this byte at 44. Padding to 16 then puts a leaf's list at 48, which is the
    // value written here.
    c.u8(shapes && position > 0 && position <= 255 ? uint8_t(position) : 0);
    // Padding to the largest alignment so far: the box's and the reference's.
    c.align(std::max(s.nodeBoxAlign, s.refAlign));
    if (kind < NODE_LEAF) {
        for (int i = 0; i < slotCount(); ++i) c.ref(Kind::Node, slots()[i]);
    } else if (kind == NODE_LINKED) {
        // Neighbour links are written, never followed: their targets are
        // reached through the tree.
        for (int i = 0; i < 6; ++i) c.linkRef(loadLink(this, i));
    }
    c.align(s.pointerAlign);
    if (!shapes) return;
    if (c.mode() == SerializableController::Mode::Measure) c.listPosition();
    // The list ends with a null reference, so it needs no count.
    for (size_t i = 0; Shape* p = shapes[i]; ++i) c.ref(Kind::Shape, p);
    c.ref(Kind::Shape, nullptr);
}

// ---------------------------------------------------------------- rebiner

void Rebiner::writeObject(Kind kind, const void* address)
{
    // The root slot is a lone reference to the header, which gives the image a fixed starting
    // point at offset 0. Each case must accept all three modes.
    switch (kind) {
    case Kind::RootSlot: ref(Kind::Header, tree); break;
    case Kind::Header: tree->serializeHeader(*this); break;
    case Kind::Unbounded: {
        for (Shape* const* p = static_cast<Shape* const*>(address); *p; ++p) ref(Kind::Shape, *p);
        ref(Kind::Shape, nullptr);
        break;
    }
    case Kind::Node: static_cast<OctreeNode*>(const_cast<void*>(address))->serialize(*this); break;
    case Kind::Shape: writeShape(static_cast<const Shape*>(address)); break;
    }
}

void Rebiner::writeShape(const Shape* shape)
{
    // A shape's record names its objects by index through objectIndex(), and no references are
    // followed from it.
    if (current == Mode::Follow) return;
    ShapeRecordWriter w;
    w.u16Align = set.u16Align;
    w.floatAlign = set.floatAlign;
    w.vectorWidth = set.vectorWidth;
    w.vectorAlign = set.vectorAlign;
    w.pointerAlign = set.pointerAlign;
    w.bigEndian = set.bigEndian;
    w.objectTable = this;
    w.objectIndexOf = [](void* t, const void* o) { return static_cast<Rebiner*>(t)->objectIndex(o); };
    // Without a buffer the shape's writer only advances the offset, which is how its size is
    // measured.
    w.buffer = current == Mode::Write ? image : nullptr;
    w.offset = size_t(cursor);
    const size_t start = w.offset;
    const_cast<Shape*>(shape)->writeKernelRecord(w);
    if (w.error) error = error ? error : w.error;
    // The four alignments count for the whole object even if the record used fewer, so its padding
    // is the same at offset 0 and at its final place.
    for (int32_t a : {set.u16Align, set.floatAlign, set.vectorAlign, set.pointerAlign})
        objectAlignment = std::max(objectAlignment, a);
    if (current == Mode::Write && w.offset > imageSize) error = error ? error : 4;
    cursor = uint64_t(start) + (w.offset - start);
}

uint64_t Rebiner::objectIndex(const void* object)
{
    // Objects are numbered from 0 in the order first asked for, and asking again gives the same
    // number. That number is the object's place in the returned list.
    auto it = indexes.find(object);
    if (it != indexes.end()) return it->second;
    const uint64_t i = binary->objects.size();
    try {
        binary->objects.push_back(static_cast<const ShapeObject*>(object));
        indexes.emplace(object, i);
    } catch (...) {
        error = error ? error : 4;
    }
    return i;
}

bool Rebiner::serialize(Octree& octree, EngineSceneBinary& out, PGTextStream* log)
{
    tree = &octree;
    binary = &out;
    out.objects.clear();
    indexes.clear();
    // Measuring pass.
    writingPass = false;
    // Starting in Follow makes the root slot the outermost object, and the cursor then runs on
    // from object to object.
    current = Mode::Follow;
    visit(Kind::RootSlot, &rootSlot);
    if (error) return false;
    // Counts the distinct addresses reached, including the root slot and the header.
    mapEntries = entryCount();
    try {
        out.image.assign(size_t(total()), 0);
    } catch (...) {
        return false;
    }
    if (log) {
        const int64_t shapes = octree.counts[0] < 0 ? -1 : octree.counts[0] + octree.counts[1];
        log->print("*** Relocating objects=").print(std::to_string(shapes).c_str()).print("/").printUInt64(mapEntries);
        log->print(" memSize=").printSize(total());
        if (octree.counts[0] < 0 || octree.counts[2] > 0) log->print(" deferred=").print(std::to_string(octree.counts[2]).c_str());
        log->endl(1);
    }
    // Writing pass: same order, references now relative.
    image = out.image.data();
    imageSize = out.image.size();
    cursor = 0;
    writingPass = true;
    // Emptied again so that numbering restarts at 0 and the list returned matches the indices
    // written into the image.
    out.objects.clear();
    indexes.clear();
    visit(Kind::RootSlot, &rootSlot);
    image = nullptr;
    // A failed writing pass leaves no partial image behind.
    if (error) {
        out.image.clear();
        return false;
    }
    return true;
}

size_t SerializableController::entryCount() const { return map.size(); }
