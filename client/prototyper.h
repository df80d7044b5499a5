// The prototypers that hold the command buffer the generated command API
// writes into. Zorv::Protos, the part a proto handle designates, is the
// generated class of client/generated/zprotos.h with one member per wrapper.
#ifndef ZORV_CLIENT_PROTOTYPER_H
#define ZORV_CLIENT_PROTOTYPER_H

#include <stdint.h>

#include "client/commandbuffer.h"
#include "client/generated/zprotos.h"
#include "client/symbol.h"
#include "client/zorvclient.h"

namespace Zorv {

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
