// Named engine objects as the host sees them, and the base of the
// prototypers whose first field is the command buffer a proto handle leads to.
#ifndef ZORV_CLIENT_SYMBOL_H
#define ZORV_CLIENT_SYMBOL_H

#include <stdint.h>

#include "client/commandbuffer.h"

namespace Zorv {

// A named engine object. After its declaring statement was parsed,
// registerSymbol binds it to the engine's symbol-table entry; the id stays
// valid while the engine keeps that symbol (the engine rejects a stale id).
// The layout (table pointer, name, buffer, object, id) is also the C view's
// ZorvSymbol record (client/generated/zprotosinc.h).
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

// Symbols under the names of the object kinds that some commands ask for.
class MeshSymbol : public Symbol {
public:
    using Symbol::Symbol;
};
class BitmapSymbol : public Symbol {
public:
    using Symbol::Symbol;
};
class VertexMapSymbol : public Symbol {
public:
    using Symbol::Symbol;
};

class ProtoBase {
public:
    CommandBuffer& buffer() const { return *buffer_; }
    bool hasBuffer() const { return buffer_ != nullptr; }
protected:
    ProtoBase() = default;
    CommandBuffer* buffer_ = nullptr;
};

}  // namespace Zorv

#endif
