// Named engine objects as the host sees them, and the prototypers that hold
// the command buffer the generated command API writes into.
#ifndef ZORV_CLIENT_PROTOTYPER_H
#define ZORV_CLIENT_PROTOTYPER_H

#include <stdint.h>

#include "client/commandbuffer.h"
#include "client/zorvclient.h"

namespace Zorv {

// A named engine object. After its declaring statement was parsed,
// registerSymbol binds it to the engine's symbol-table entry; the id stays
// valid while the engine keeps that symbol (the engine rejects a stale id).
class Symbol {
public:
    Symbol(CommandBuffer* buffer = nullptr, const char* name = nullptr);
    virtual void onRegistered();
    virtual ~Symbol();

    // Copies at most 127 bytes of name; false (name left empty) when longer.
    bool setName(const char* name);
    void registerSymbol();

    char name[128];
    CommandBuffer* commandBuffer;
    void* value;
    uintptr_t id;
};

class ProtoBase {
public:
    CommandBuffer& buffer() const { return *buffer_; }
    bool hasBuffer() const { return buffer_ != nullptr; }
protected:
    ProtoBase() = default;
    CommandBuffer* buffer_ = nullptr;
};

// The part of a prototyper that the exported command wrappers receive as
// their proto handle; the generated command operations live here.
class Protos : public ProtoBase {
protected:
    Protos() = default;
};

class Prototyper : public Protos {
public:
    virtual ~Prototyper();
protected:
    Prototyper() = default;
    bool ownsBuffer_ = false;
};

// Writes straight into a binary command buffer of its own for one instance.
class DirectPrototyper : public Prototyper {
public:
    explicit DirectPrototyper(HostInstance* instance);
    // The prototyper behind a proto handle that came from this class.
    static DirectPrototyper* fromProtos(Protos* protos) { return static_cast<DirectPrototyper*>(protos); }
    Protos* protos() { return this; }
};

}  // namespace Zorv


#endif
