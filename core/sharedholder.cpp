#include "core/sharedholder.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/textstream.h"

namespace {

class OrphanSlotReleaser : public SharedHolderBase {
public:
    void releaseSlot(SharedHolderSlot* slot) override
    {
        autoobject* object = slot->object;
        slot->object = nullptr;
        delete slot;
        releaseCounted(object);
    }
};

}  // namespace

SharedHolderBase& orphanedSlots()
{
    static OrphanSlotReleaser orphans;
    return orphans;
}

SharedObjectHolder::~SharedObjectHolder()
{
    // Every entry still here has references out there.
    for (SharedHolderSlot* slot : entries) slot->holder = &orphanedSlots();
}

ObjectRef SharedObjectHolder::add(autoobject* object, const char* name)
{
    ObjectRef ref;
    if (!object) return ref;
    SharedHolderSlot* slot = new (std::nothrow) SharedHolderSlot;
    if (!slot) return ref;
    entries.push_back(slot);
    slot->object = object;
    object->retain();
    slot->name.assign(name);
    ref.bindSlot(this, slot);
    ref.adjustRef(1);
    return ref;
}

ObjectRef SharedObjectHolder::find(const char* name)
{
    ObjectRef ref;
    if (!name) return ref;
    for (SharedHolderSlot* slot : entries)
        if (!slot->name.isEmpty() && std::strcmp(slot->name.c_str(), name) == 0) {
            ref.bindSlot(this, slot);
            ref.adjustRef(1);
            break;
        }
    return ref;
}

void SharedObjectHolder::list(PGTextStream& out, bool (*keep)(autoobject* object)) const
{
    OwnedString line;
    for (int named = 1; named >= 0; --named)
        for (const SharedHolderSlot* slot : entries)
            if (!slot->name.isEmpty() == (named != 0) && (!keep || keep(slot->object))) {
                slot->listLine(line);
                out.print(line.c_str()).endl(1);
            }
}

void SharedObjectHolder::releaseSlot(SharedHolderSlot* slot)
{
    auto it = std::find(entries.begin(), entries.end(), slot);
    if (it != entries.end()) entries.erase(it);
    orphanedSlots().releaseSlot(slot);
}
