// Clips and envelopes of an object file.
#include <new>

#include "animation/lightwave/lwo2loader.h"
#include "core/textstream.h"

// One CLIP chunk can hold several source records; each becomes a clip of its own, and they share
// the chunk's number. A chunk without a known record adds no clip.
void Lwo2Loader::readClip(LwoCursor& data)
{
    const int32_t index = int32_t(data.u4());
    std::unique_ptr<lwo2_clip> current;
    // Stores the record in progress before opening the next, so a FLAG applies to the record it
    // follows. The last one is stored after the loop.
    auto start = [&](uint32_t kind) {
        if (current) clips.push_back(std::move(current));
        current = std::make_unique<lwo2_clip>();
        current->clipKind = kind;
        current->clipNumber = index;
    };
    forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        switch (id) {
        case lwoId("STIL"):
        case lwoId("ANIM"):
            start(id);
            c.s0(current->name);
            if (debugStream && id == lwoId("STIL"))
                debugStream->printInt32(index).print(" ").print(current->name.c_str());
            break;
        case lwoId("ISEQ"):
            start(id);
            // Steps over the 10 bytes of numbers before the prefix: two of one byte and four of
            // two.
            c.u1(), c.u1(), c.u2(), c.u2(), c.u2(), c.u2();
            c.s0(current->name);  // the prefix; the rest of the sequence is not kept
            break;
        case lwoId("STCC"):
            start(id);
            c.u2(), c.u2();
            c.s0(current->name);
            break;
        case lwoId("XREF"):
            start(id);
            current->referencedClip = int32_t(c.u4());
            c.s0(current->name);
            break;
        case lwoId("FLAG"):
            // Before any record there is nothing to flag.
            if (current) current->clipFlags = c.u2() & 0xFF;
            break;
        default:
            if (debugStream) debugStream->print("Unrecognized tmap subhunk");
            break;
        }
    });
    if (current) clips.push_back(std::move(current));
}

// Adds one envelope to the surface info's pool, also when the chunk turns out to have no keys. A
// SPAN describes the key read just before it, so the order of sub-chunks matters.
void Lwo2Loader::readEnvelope(LwoCursor& data)
{
    ensureSurfaceInfo();
    Envelope* envelope = new (std::nothrow) Envelope();
    if (!envelope) return;
    // The pool keeps a plain pointer; this count is the one it holds.
    envelope->retain();
    surfaceInfo->envelopePool.push_back(envelope);
    envelope->index = int32_t(data.vx());
    if (debugStream) debugStream->print("Index :").printInt32(envelope->index);
    forEachSubChunk(data, [&](uint32_t id, LwoCursor& c) {
        switch (id) {
        case lwoId("KEY "): {
            float time = c.f4(), value = c.f4();
            // Tested before appending, so a KEY that is cut short leaves no half-filled key
            // behind.
            if (!c.ok) break;
            if (EnvelopeKey* key = envelope->appendKey()) {
                key->time = time;
                key->value = value;
            }
            break;
        }
        case lwoId("SPAN"): {
            uint32_t type = c.u4();
            float p[4] = {0, 0, 0, 0};
            // Spans carry different numbers of parameters: LINE or STEP may have none. Those not
            // in the chunk stay 0.
            for (int k = 0; k < 4 && c.left() >= 4; ++k) p[k] = c.f4();
            if (debugStream) debugStream->printTag(type);
            EnvelopeKey* key = envelope->last;  // a span before any key changes nothing
            if (!key) break;
            // Parameters are kept for TCB and BEZ2 only; HERM and BEZI set just the shape. An
            // unknown type leaves the key's shape as it was.
            if (type == lwoId("TCB ")) {
                key->shape = EnvelopeKey::shapeTcb;
                key->tension = p[0], key->continuity = p[1], key->bias = p[2];
            } else if (type == lwoId("HERM")) {
                key->shape = EnvelopeKey::shapeHermite;
            } else if (type == lwoId("BEZI")) {
                key->shape = EnvelopeKey::shapeBezier;
            } else if (type == lwoId("LINE")) {
                key->shape = EnvelopeKey::shapeLinear;
            } else if (type == lwoId("STEP")) {
                key->shape = EnvelopeKey::shapeStepped;
            } else if (type == lwoId("BEZ2")) {
                key->shape = EnvelopeKey::shapeBezier2D;
                for (int k = 0; k < 4; ++k) key->params[k] = p[k];
            }
            break;
        }
        case lwoId("PRE "): envelope->preBehavior = c.u2(); break;
        case lwoId("POST"): envelope->postBehavior = c.u2(); break;
        case lwoId("NAME"): {
            // The name goes to the dump and is not stored, so envelopes are told apart by their
            // index.
            OwnedString name;
            c.s0(name);
            if (debugStream) debugStream->print(name.c_str());
            break;
        }
        default:
            if (debugStream) debugStream->print("Unrecognized ENVL subhunk");
            break;
        }
    });
}
