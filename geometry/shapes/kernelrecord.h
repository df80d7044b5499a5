// The shape-record writer of the compiled octree image: the same code runs in a
// measuring pass (no buffer) and in the writing pass.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/vecmath.h"

struct ShapeRecordWriter {
    unsigned char* buffer = nullptr;  // null in the measuring pass
    size_t offset = 0;
    int32_t error = 0;                // 2: shape not supported by the compute kernels
    int32_t u16Align = 2;
    int32_t floatAlign = 4;
    int32_t vectorWidth = 3;
    int32_t vectorAlign = 4;
    int32_t pointerAlign = 8;
    uint8_t bigEndian = 0;
    // The image's object table: a record names its object by index there
    // (a device never sees host addresses). Without a table the address is
    // written as it is.
    void* objectTable = nullptr;
    uint64_t (*objectIndexOf)(void* table, const void* object) = nullptr;

    void align(int32_t a);
    void writeU16(uint16_t v);
    void writeFloat(float f);
    void writeVector(const Vec3f& v);
    void writePointer(const void* p);
    // The object's index in the table, 8 bytes in the image's byte order.
    void writeObject(const void* object);
};
