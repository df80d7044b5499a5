/*
 * Connects the script parser to the engine instance that owns it. The host methods pass the
 * parser's requests on to the instance or its scene and give a neutral answer when either is
 * absent. The free functions create a parser bound to an instance, find the instance again from a
 * parser, and move values between script datatypes and the caller's request structure. Evaluating
 * an expression combines these: the reader is positioned, the result fills the request, and the
 * evaluator's stack is then emptied.
 */
#include "engine/scripthost.h"

#include <cstring>
#include <new>

#include "engine/commandset.h"
#include "engine/entrytable.h"
#include "engine/nametemplates.h"
#include "engine/script/datatype.h"
#include "engine/script/reader_exprtext.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"

// ---------------------------------------------------------------- parser host

PGTextStream* InstanceScriptHost::logStream() { return owner ? owner->log() : nullptr; }

SymbolHolder* InstanceScriptHost::globalTable() { return owner ? owner->symbols() : nullptr; }

uint32_t InstanceScriptHost::debugFlags() { return owner ? owner->debugFlags() : 0; }

int32_t InstanceScriptHost::render(const char* viewName, int32_t mode, uint32_t flags)
{
    // Without a scene the base class decides what the command answers.
    SceneSeam* scene = owner ? owner->scene() : nullptr;
    if (!scene) return ScriptParserHost::render(viewName, mode, flags);
    return scene->renderCommand(viewName, mode, flags);
}

void InstanceScriptHost::refreshPreview()
{
    if (SceneSeam* scene = owner ? owner->scene() : nullptr) scene->previewIdle();
}

ObjectHolder* InstanceScriptHost::defaultObjectGroup()
{
    SceneSeam* scene = owner ? owner->scene() : nullptr;
    return scene ? scene->defaultObjectGroup() : nullptr;
}

uint64_t InstanceScriptHost::sceneSerial()
{
    SceneSeam* scene = owner ? owner->scene() : nullptr;
    return scene ? scene->serial() : 0;
}

bool InstanceScriptHost::renderViewClockMs(uint32_t& ms)
{
    SceneSeam* scene = owner ? owner->scene() : nullptr;
    // A scene is found through the owner, so a non-null scene means the owner can be used here.
    // The clock is written in both cases, as 0 when there is no script view, and the return value
    // tells a real 0 from a missing view.
    ms = scene && scene->scriptView() ? owner->clockMs() : 0;
    return scene && scene->scriptView();
}

bool InstanceScriptHost::expandNameTemplate(ZorvScriptParser* context, const char* text, OwnedString& out)
{
    // Cleared first, so that a false answer leaves an empty text and not the result of an earlier
    // call.
    out.clear();
    SceneSeam* scene = owner ? owner->scene() : nullptr;
    TemplateContext c;
    c.view = scene ? scene->scriptView() : nullptr;
    // A view is required, while the group is optional. Past this point the scene is known to be
    // non-null, because the view came from it, and groupName() below relies on that.
    if (!c.view) return false;
    ObjectHolder* group = context ? context->currentObjectHolder() : nullptr;
    c.hasGroup = group != nullptr;
    c.groupName = group ? scene->groupName(group) : nullptr;
    expandTemplate(out, text, c);
    return true;
}

void InstanceScriptHost::resetScene()
{
    if (owner) owner->resetScene();
}

bool InstanceScriptHost::respawn(const char* commandLine, int32_t mode)
{
    return owner && owner->respawn(commandLine, static_cast<uint32_t>(mode));
}

bool InstanceScriptHost::restartFailed() { return owner && owner->commandLineFailed(); }

// Answers null when the instance or its host is missing or the allocation fails. The engine's
// command set is attached before the parser is handed out, so callers need not do it themselves.
ZorvScriptParser* newInstanceParser(zinstance* instance)
{
    if (!instance || !instance->parserHost()) return nullptr;
    ZorvScriptParser* parser = new (std::nothrow) ZorvScriptParser(instance->parserHost());
    if (parser) attachEngineCommandSet(*parser);
    return parser;
}

zinstance* parserInstance(ZorvScriptParser* parser)
{
    // The cast gives null for a parser that runs under another kind of host, so such a parser has
    // no instance here.
    auto* host = parser ? dynamic_cast<InstanceScriptHost*>(parser->host()) : nullptr;
    return host ? host->instance() : nullptr;
}

// ---------------------------------------------------------------- value requests

void fillValueRequest(datatype& value, ZorvValueRequest& request, OwnedString& scratch)
{
    // With the own-type kind, the request's kind is replaced by the type found, which tells the
    // caller which payload member to read. For a type outside the range, the kind is still
    // replaced but the payload stays untouched.
    int32_t kind = request.kind;
    if (kind == ZorvValueOwnType) {
        kind = request.kind = value.typeCode();
        // Only the types a request can carry are filled: a value whose type
        // code happens to equal the text-copy kind must not make the engine
        // write through a buffer pointer the caller never set.
        if (kind < ZorvValueString || kind > ZorvValueCoordSys) return;
    }
    switch (kind) {
    case ZorvValueString: {
        const char* text = nullptr;
        // The value's own text is preferred; otherwise the converted text is kept in scratch. The
        // payload is a bare pointer in both cases, so the value or scratch must outlive its use.
        if (value.getText(text) && text) {
            request.payload.text = text;
        } else if (value.toString(scratch)) {
            request.payload.text = scratch.c_str();
        } else {
            request.payload.text = nullptr;
        }
        break;
    }
    case ZorvValueNumber: value.getDouble(request.payload.number); break;
    case ZorvValueVector: value.getVector(request.payload.vector); break;
    case ZorvValueAxes: value.getAxes(request.payload.axes); break;
    case ZorvValueCoordSys: value.getCoordSys(request.payload.coordSys); break;
    case ZorvValueTextCopy: {
        // The kind changes from text copy to the value's type, so a caller that asks again has to
        // set it again, along with the buffer pointer if that was cleared.
        request.kind = value.typeCode();
        OwnedString text;
        if (!value.toString(text)) {
            request.payload.buffer.data = nullptr;
            request.payload.buffer.capacity = 0;
            break;
        }
        const size_t length = std::strlen(text.c_str());
        // The strict comparison leaves room for the NUL. For "abc" a capacity of 3 is too small:
        // the pointer becomes null and the capacity 4, the size to supply next time. With 4 bytes
        // the text is copied and the capacity stays 4.
        if (request.payload.buffer.data && length < request.payload.buffer.capacity)
            std::memcpy(request.payload.buffer.data, text.c_str(), length + 1);
        else
            request.payload.buffer.data = nullptr;
        request.payload.buffer.capacity = length + 1;
        break;
    }
    default: break;
    }
}

// Writes a request's payload into an existing value, whose type must match the request's kind.
// Apart from the direct path for dt_string, a temporary of the request's type is built and
// assignFrom() does the conversion. False means the request was refused or the assignment failed.
bool storeValueRequest(datatype& value, const ZorvValueRequest& request)
{
    if (!putValueKindMatches(request.kind, value.typeCode())) return false;
    switch (request.kind) {
    case ZorvValueString: {
        const char* text = request.payload.text ? request.payload.text : "";
        // A null text is stored as an empty one.
        if (auto* s = dynamic_cast<dt_string*>(&value)) return s->setOwnedText(text);
        dt_string copy(text);
        return value.assignFrom(copy);
    }
    case ZorvValueNumber: {
        dt_double number(request.payload.number);
        return value.assignFrom(number);
    }
    case ZorvValueVector: {
        // The count comes from the caller: at most four components are read.
        Zorv::Vector v = request.payload.vector;
        if (v.count < 0 || v.count > 4) return false;
        DtVector vector(v);
        return value.assignFrom(vector);
    }
    case ZorvValueAxes: {
        const Zorv::Axes& a = request.payload.axes;
        // Checked before the rows are used: 0, 2 and 3 are accepted, so a request with 1 row is
        // refused.
        if (a.rows != 0 && a.rows != 2 && a.rows != 3) return false;
        DtAxes axes(a);
        return value.assignFrom(axes);
    }
    // Coordinate systems and text copies end here: they can be requested from a value but not
    // stored through this function.
    default: return false;
    }
}

// Returns how many characters of the text the evaluation consumed, or 0 when there is no reader or
// text. The result itself goes out through the request, which may be null.
int64_t evaluateExpression(ZorvScriptParser& parser, const char* text, ZorvValueRequest* request)
{
    auto* reader = static_cast<ParserDtExprText*>(parser.expressionReader());
    if (!reader || !text) return 0;
    parser.selectReader(parseModeExprText);
    reader->startAt(text);
    ExpressionEvaluator& eval = reader->evaluator();
    datatype& value = eval.evaluateAt(reader->cursor(), false);
    if (request) {
        // The host's requestText outlives this call, so converted text can be handed out from it
        // until a later request overwrites it. `local` ends with this block.
        auto* host = dynamic_cast<InstanceScriptHost*>(parser.host());
        OwnedString local;
        fillValueRequest(value, *request, host ? host->requestText : local);
        // A text that lives only in `local` cannot be handed out.
        if (!host && request->kind == ZorvValueString && request->payload.text == local.c_str())
            request->payload.text = nullptr;
    }
    const int64_t consumed = reader->cursor() - text;
    // Popped values are destroyed by the next evaluation, so a string request
    // may point into the result until then.
    eval.pop(eval.depth());
    return consumed;
}

cextAccessGuard* InstanceScriptHost::accessGuard()
{
    if (!owner) return nullptr;
    IoPolicy& policy = owner->ioPolicy();
    // Null stands for both a missing owner and an unrestricted policy. The policy is asked on each
    // call, so a changed restriction shows the next time; the guard belongs to the owner, not to
    // the caller.
    return policy.unrestricted() ? nullptr : &policy;
}

uint32_t InstanceScriptHost::accessRefusals()
{
    return owner ? owner->ioPolicy().refusalCount() : 0;
}

std::string InstanceScriptHost::lastAccessRefusal()
{
    return owner ? owner->ioPolicy().lastRefusal() : std::string();
}
