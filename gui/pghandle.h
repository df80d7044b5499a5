// Counted holders of toolkit objects.
//
// `PGPointer` holds one counted reference; `PGHandle<T>` is its typed form.
// Construction with an object retains it; destruction and `reset` release it.
#pragma once

#include "core/autoobject.h"

class PGPointer : public PGObject {
public:
    PGPointer() = default;
    explicit PGPointer(PGObject* object) : held(object) {
        if (held) held->retain();
    }
    PGPointer(const PGPointer&) = delete;
    PGPointer& operator=(const PGPointer&) = delete;
    ~PGPointer() override { reset(); }

    void reset() {
        PGObject* old = held;
        held = nullptr;
        if (old) old->release();
    }
    PGObject* get() const { return held; }

private:
    PGObject* held = nullptr;
};

template <class T>
class PGHandle : public PGPointer {
public:
    PGHandle() = default;
    explicit PGHandle(T* object) : PGPointer(object) {}
    T* get() const { return static_cast<T*>(PGPointer::get()); }
    T* operator->() const { return get(); }
};
