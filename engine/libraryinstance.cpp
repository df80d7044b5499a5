/*
 * Creates and tears down the engine side of a host instance and carries out events that the host
 * hands back. Output and input calls become events passed to sendEvent, which gives them to the
 * host's function; the host writes its answers into the same record. An event that reaches
 * handleEvent is played out on the platform's own console streams and frames. Their addresses
 * serve as handles, kept in two lists under handlesLock, and a handle has to be in its list before
 * it is used as an object. create and the destructor mirror each other, so a change to the order
 * or counting in one needs the same change in the other.
 */
#include "engine/libraryinstance.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

#include "core/module.h"
#include "core/strings.h"
#include "engine/entrytable.h"
#include "engine/enginemodules.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "gui/pgmodule.h"
#include "gui/platform.h"

namespace {

// Event records carry pointers as 64-bit integers. Going through intptr_t keeps the conversion
// well defined for pointers narrower than 64 bits too.
const char* eventText(int64_t word) { return reinterpret_cast<const char*>(static_cast<intptr_t>(word)); }
int64_t eventWord(const void* p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); }
template <class T>
T* eventPointer(int64_t word) {
    return reinterpret_cast<T*>(static_cast<intptr_t>(word));
}

}  // namespace

// Moves four style bits to other places: bit 2 to 0, bit 3 to 1, bit 0 to 2 and bit 1 to 3. Style
// 6 (bits 1 and 2) gives 8 + 1 = 9. Style bits above 3 are dropped.
int32_t frameStyleToEventFlags(uint32_t style) {
    return static_cast<int32_t>(((style >> 2) & 1) | (((style >> 3) & 1) << 1) | ((style & 1) << 2) |
                                (((style >> 1) & 1) << 3));
}

// The inverse mapping: flags 9 (bits 0 and 3) give 4 + 2 = 6 again. The two functions must change
// together, because a window's style crosses to the host through one and returns through the
// other.
uint32_t eventFlagsToFrameStyle(int32_t flags) {
    const uint32_t f = static_cast<uint32_t>(flags);
    return ((f & 1) << 2) | (((f >> 1) & 1) << 3) | ((f >> 2) & 1) | (((f >> 3) & 1) << 1);
}

// ---------------------------------------------------------------- thread hooks

int ZorvLibraryThreadsCallbacks::threadBegins(EasyThreadsGroup* group) {
    // A host may set one hook and leave the other null; a missing hook answers 0.
    return start ? static_cast<int>(start(user, group, 0, 0)) : 0;
}

int ZorvLibraryThreadsCallbacks::threadEnds(int index, EasyThreadsGroup* group) {
    return end ? static_cast<int>(end(user, index, group, 0)) : 0;
}

// ---------------------------------------------------------------- library instance

ZorvLibraryInstanceBase::~ZorvLibraryInstanceBase() = default;

ZorvLibraryInstance::ZorvLibraryInstance(HostInstance* hi, EngineEntryTable* table)
    : libraryHost(hi->host), engine(nullptr), scriptParser(nullptr), hostRecord(hi), entryTable(table),
      textFactory(nullptr), windowFactory(nullptr), defaultConsole(nullptr), consoleFactory(nullptr) {}

// Returns a complete instance or null. A failure after the record was linked unlinks it before the
// delete, so the host's record is not left pointing at a freed object.
ZorvLibraryInstance* ZorvLibraryInstance::create(HostInstance* hi, EngineEntryTable* table) {
    // The constructor reads hi->host, so a null record has to be turned away first.
    if (!hi) return nullptr;
    ZorvLibraryInstance* li = new (std::nothrow) ZorvLibraryInstance(hi, table);
    if (!li) return nullptr;
    // The handle is known to the host before the instance asks for its text
    // stream and window, so the host can already hand those events back.
    hi->engineInstance = li;
    ModuleSet* modules = engineModuleSet();
    MultBase* platform = pguiPlatform(modules);
    // The cast gives null when the slot holds a module of another type; both factories then stay
    // null and the engine is made without them.
    auto* base = dynamic_cast<ZorvBaseModule*>(modules->slots[moduleSlotBase]);
    li->textFactory = base ? base->newHostTextFactory(platform, li) : nullptr;
    li->windowFactory = base ? base->newHostWindowFactory(platform, li) : nullptr;
    // These references are the instance's own, and the destructor gives them back.
    if (li->textFactory) li->textFactory->retain();
    if (li->windowFactory) li->windowFactory->retain();
    li->engine = new (std::nothrow) zinstance(platform, li->textFactory, nullptr, li->windowFactory, nullptr,
                                              nullptr);
    // With engine still null the destructor leaves liveInstances alone, which fits because the
    // count has not been raised yet.
    if (!li->engine) {
        hi->engineInstance = nullptr;
        delete li;
        return nullptr;
    }
    // The engine receives the address of a member, not its value, so this object must outlive the
    // engine.
    li->engine->setLibraryHostSlot(&li->libraryHost);
    if (table) table->liveInstances.fetch_add(1);
    li->engine->reset(0);
    li->scriptParser = newInstanceParser(li->engine);
    // The engine exists and is counted by now, so this delete also takes the live count back and
    // releases the factories.
    if (!li->scriptParser) {
        hi->engineInstance = nullptr;
        delete li;
        return nullptr;
    }
    return li;
}

// Takes the parts down in reverse: the parser made on the engine, then the engine, then the
// factories. Host streams and frames send a close event through this object when they are
// destroyed, so hostRecord must still be valid here.
ZorvLibraryInstance::~ZorvLibraryInstance() {
    // A non-null engine stands for "was counted" and has to be tested before the engine is
    // deleted.
    if (engine && entryTable) entryTable->liveInstances.fetch_sub(1);
    delete scriptParser;
    scriptParser = nullptr;
    delete engine;
    engine = nullptr;
    if (textFactory) textFactory->release();
    if (windowFactory) windowFactory->release();
    {
        // Streams the default handling made and the host never closed.
        std::lock_guard<std::mutex> lk(handlesLock);
        // defaultConsole was issued without a retain, so releasing it here would take a reference
        // that belongs to the console factory.
        for (const void* s : streams)
            if (s != defaultConsole) const_cast<PGTextStream*>(static_cast<const PGTextStream*>(s))->release();
        for (const void* f : frames) const_cast<PXFrame*>(static_cast<const PXFrame*>(f))->release();
        streams.clear();
        frames.clear();
    }
    if (consoleFactory) consoleFactory->release();
}

// Without an event function the record stays as the sender filled it. Senders rely on this: a
// result field left at 0 reads as "no handle" or "no flags".
void ZorvLibraryInstance::sendEvent(EngineEvent& event) {
    event.instance = hostRecord;
    event.userData = hostRecord ? hostRecord->userData : nullptr;
    if (hostRecord && hostRecord->eventFunction) hostRecord->eventFunction(&event);
}

void ZorvLibraryInstance::setThreadCallbacks(ZorvThreadStartHook start, ZorvThreadEndHook end, void* user) {
    callbacks.start = start;
    callbacks.end = end;
    callbacks.user = user;
    // The group gets a pointer to the member, so later calls change the hooks in place. With both
    // hooks null the group is given null instead.
    if (engine && engine->threadGroup())
        engine->threadGroup()->setThreadCallbacks(start || end ? &callbacks : nullptr);
}

// Compares addresses and does not dereference the handle, so a stale or foreign value from the
// host can be tested. The lists are separate: a stream's address does not pass as a frame.
bool ZorvLibraryInstance::issued(const void* handle, bool frame) {
    if (!handle) return false;
    std::lock_guard<std::mutex> lk(handlesLock);
    const auto& v = frame ? frames : streams;
    return std::find(v.begin(), v.end(), handle) != v.end();
}

void ZorvLibraryInstance::issue(const void* handle, bool frame) {
    std::lock_guard<std::mutex> lk(handlesLock);
    (frame ? frames : streams).push_back(handle);
}

void ZorvLibraryInstance::withdraw(const void* handle, bool frame) {
    std::lock_guard<std::mutex> lk(handlesLock);
    auto& v = frame ? frames : streams;
    v.erase(std::remove(v.begin(), v.end(), handle), v.end());
}

// Made on first use and retained once; the destructor drops that reference. The result may be
// null, which callers have to check.
PTBase* ZorvLibraryInstance::console() {
    // The platform's console (a terminal stream or standard output); the plain
    // console when the toolkit module is missing.
    if (!consoleFactory) {
        MultBase* platform = pguiPlatform(engineModuleSet());
        consoleFactory = platform ? platform->newPTBase() : new (std::nothrow) PTBase(nullptr);
        if (consoleFactory) consoleFactory->retain();
    }
    return consoleFactory;
}

// Answers through the HostBuffer that event.b points to. Null data means that no line could be
// read; event.c is the prompt.
void ZorvLibraryInstance::readLineDefault(EngineEvent& event, PGTextStream* stream) {
    HostBuffer* buffer = eventPointer<HostBuffer>(event.b);
    if (!buffer) return;
    OwnedString line;
    if (!stream->readLine(line, eventText(event.c))) {
        buffer->data = nullptr;
        return;
    }
    // The terminating zero counts: a buffer of 1024 bytes takes a line of at most 1023 characters,
    // and a line of 1024 needs 1025 bytes and goes the long way.
    const size_t need = line.length() + 1;
    if (buffer->data && need <= buffer->capacity) {
        std::memcpy(buffer->data, line.c_str(), need);
        return;
    }
    // Too long for the buffer: ask the host for one of the size needed and
    // copy the line into it; without one the read fails.
    HostBuffer request{nullptr, need, nullptr};
    // The request's capacity tells the host how many bytes are wanted, and the host overwrites it
    // with what it gives.
    EngineEvent alloc{};
    alloc.type = EngineEventAllocBuffer;
    alloc.b = eventWord(&request);
    sendEvent(alloc);
    if (!request.data || request.capacity < need) {
        buffer->data = nullptr;
        return;
    }
    std::memcpy(request.data, line.c_str(), need);
    buffer->data = request.data;
    buffer->capacity = request.capacity;
    // Passing hostBlock on hands the block to the reader, which sends the event that frees it once
    // it has taken the text.
    buffer->hostBlock = request.hostBlock;
}

// The caller has already checked that the frame was issued here. Answers go back in event.a and
// event.b or into the record that event.b points to.
void ZorvLibraryInstance::frameEvent(EngineEvent& event, PXFrame* frame) {
    switch (event.type) {
    case EngineEventPixelList: {
        auto* list = eventPointer<EnginePixelList>(event.b);
        PGRaster* r = frame->raster();
        if (r && list) {
            // A raster may rewrite the records in place (clipping); the
            // host's list stays as it was.
            r->retain();
            std::vector<pgPlot> copy(list->count);
            for (uint64_t i = 0; i < list->count; ++i)
                copy[i] = pgPlot{list->pixels[i].x, list->pixels[i].y, list->pixels[i].color};
            r->plotList(copy.data(), copy.size());
            r->release();
        }
        break;
    }
    case EngineEventPixelBlock: {
        auto* block = eventPointer<EnginePixelBlock>(event.b);
        PGRaster* r = frame->raster();
        if (r && block) {
            r->retain();
            // x1 and y1 lie just past the block, so x0 = 10 and x1 = 74 give a width of 64.
            // Subtracting in 64 bits avoids signed overflow for far-apart edges.
            const pgRect rect{block->x0, block->y0, int32_t(int64_t(block->x1) - block->x0),
                              int32_t(int64_t(block->y1) - block->y0)};
            r->putPixels(static_cast<const pgColor*>(block->data), block->pitch, &rect);
            r->release();
        }
        break;
    }
    case EngineEventCloseWindow:
        // The handle leaves the list before the release, so an event that arrives later with it is
        // ignored.
        withdraw(frame, true);
        frame->release();
        break;
    case EngineEventShowWindow: {
        auto* show = eventPointer<EngineShowRecord>(event.b);
        if (!show) break;
        // Width 0 is the sign for closing; PXFrameDLL::close sends a record of zeros. The frame
        // stays issued and can be shown again.
        if (show->width == 0) {
            frame->close();
            break;
        }
        frame->move(show->x, show->y);
        frame->resize(show->width, show->height);
        // The style is taken over just while the window is closed; showing an open window again
        // moves and resizes it.
        if (!frame->isOpen()) frame->windowFlags = eventFlagsToFrameStyle(show->flags);
        if (!frame->open()) {
            // A zero handle tells PXFrameDLL::open that the window could not be opened.
            event.a = 0;
        } else if (!frame->isAvailable() && !toldOffScreen) {
            // Without a display the window draws off-screen; say so once.
            toldOffScreen = true;
            PTBase* f = console();
            if (PGTextStream* s = f ? f->currentStream() : nullptr)
                s->print("**! No display: the preview window is drawn off-screen.").endl(lineEndNewLine);
        }
        break;
    }
    case EngineEventTitle: frame->setTitle(eventText(event.c)); break;
    case EngineEventCapture: frame->setInputCapture((event.b & 4) != 0); break;
    case EngineEventWindowState:
        // event.c picks the question. For 0 the answer has bit 0 for a close request and bit 1 for
        // an active window; for 1 it is the mouse resolution, with 200 in place of 0.
        if (event.c == 0) {
            event.b = (frame->takeCloseRequest() ? 1 : 0) + (frame->isActive() ? 2 : 0);
        } else if (event.c == 1) {
            const int32_t r = frame->mouseResolution();
            event.b = r ? r : 200;
        }
        break;
    case EngineEventFirstPair:
        if (auto* p = eventPointer<int32_t>(event.b)) frame->pointerPosition(p);
        break;
    case EngineEventSecondPair:
        if (auto* p = eventPointer<int32_t>(event.b)) frame->rawPosition(p);
        break;
    case EngineEventNextInput:
        if (auto* rec = eventPointer<EngineInputRecord>(event.b)) {
            // Zeroed first, so fields that nextEvent leaves alone reach the record as 0.
            PXInputEvent in{};
            frame->nextEvent(&in);
            rec->c = static_cast<int8_t>(in.kind);
            rec->a = in.code;
            rec->b = in.third;
            rec->d = in.pressed;
        }
        break;
    default: break;
    }
}

void ZorvLibraryInstance::handleEvent(EngineEvent& event) {
    switch (event.type) {
    case EngineEventOpenStream: {
        PTBase* f = console();
        PGTextStream* s = nullptr;
        // The first open borrows the console's current stream without a retain. Opens while that
        // one is in use get a new stream with a reference of its own, and the close below makes
        // the same distinction.
        if (f && !defaultConsole) {
            s = f->currentStream();
            defaultConsole = s;
        } else if (f) {
            s = f->createStandardStream();
            if (s) s->retain();
        }
        if (s) issue(s, false);
        // Stays 0 when no stream could be had; PTBaseDLL then falls back to a null stream.
        event.a = eventWord(s);
        return;
    }
    case EngineEventCloseStream: {
        PGTextStream* s = eventPointer<PGTextStream>(event.a);
        if (!issued(s, false)) return;
        withdraw(s, false);
        if (s == defaultConsole)
            defaultConsole = nullptr;   // the console factory keeps it
        else
            s->release();
        return;
    }
    case EngineEventText:
    case EngineEventEndLine:
    case EngineEventReadLine:
    case EngineEventStreamFlags: {
        PGTextStream* s = eventPointer<PGTextStream>(event.a);
        if (!issued(s, false)) return;
        if (event.type == EngineEventText) {
            s->print(eventText(event.c)).endl(lineEndProgress);
        } else if (event.type == EngineEventEndLine) {
            s->endl(lineEndNewLine);
        } else if (event.type == EngineEventReadLine) {
            readLineDefault(event, s);
        } else {
            event.b = (s->isUtf8() ? 2 : 0) + (s->testInterrupt() ? 1 : 0);
        }
        return;
    }
    case EngineEventOpenWindow: {
        // A window the host hands back becomes a preview frame of the
        // platform's own window factory.
        MultBase* platform = pguiPlatform(engineModuleSet());
        PXBase* factory = platform ? platform->pxBase() : nullptr;
        PXFrame* f = factory ? factory->newFrame() : nullptr;
        if (f) {
            f->retain();
            issue(f, true);
        }
        event.a = eventWord(f);
        return;
    }
    default:
        // The range test relies on the window events being numbered in one run from PixelList to
        // NextInput.
        if (event.type >= EngineEventPixelList && event.type <= EngineEventNextInput) {
            PXFrame* f = eventPointer<PXFrame>(event.a);
            if (issued(f, true)) frameEvent(event, f);
        }
        return;
    }
}
