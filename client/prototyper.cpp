/*
 * Binds named host-side symbols to engine objects through the function table of the instance's
 * host, and gives a direct prototyper a command buffer of its own.
 */
#include "client/prototyper.h"

#include <string.h>

#include <new>

namespace Zorv {

Symbol::Symbol(CommandBuffer* buffer, const char* text) : commandBuffer(buffer), value(nullptr), id(0) {
    name[0] = 0;
    if (text) setName(text);
}

Symbol::~Symbol() = default;

void Symbol::onRegistered() {}

bool Symbol::setName(const char* text) {
    // The search stops at 128 bytes, so n == 128 means no terminator fits; a 127-byte name passes
    // and leaves one byte for the 0.
    size_t n = text ? strnlen(text, sizeof name) : 0;
    if (n == sizeof name) {
        name[0] = 0;
        return false;
    }
    memcpy(name, text ? text : "", n);
    name[n] = 0;
    return true;
}

void Symbol::registerSymbol() {
    HostInstance* instance = commandBuffer ? commandBuffer->instance() : nullptr;
    const InstanceOps* ops = instance && instance->host ? instance->host->instanceOps : nullptr;
    if (ops && ops->getObjectByName) {
        void* entry = nullptr;
        value = ops->getObjectByName(instance->parser, name, &entry, ObjectKindValueAndSymbol, nullptr);
        id = uintptr_t(entry);
    } else {
        value = nullptr;
    }
    onRegistered();
}

Prototyper::~Prototyper() {
    if (ownsBuffer_) delete buffer_;
}

DirectPrototyper::DirectPrototyper(HostInstance* instance) {
    // A failed allocation leaves buffer_ null, which hasBuffer() tells the caller.
    buffer_ = new (std::nothrow) CommandBinaryBuffer(instance);
    ownsBuffer_ = true;
}

}  // namespace Zorv
