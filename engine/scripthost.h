// The glue between an engine instance and its script parsers: the parser's
// view of the instance (log stream, global symbols, debug flags, scene reset,
// restart), and the value exchange between script values and a host's
// ValueRequest records (InstanceOps getValue, putValue and evaluate).
#pragma once

#include <cstdint>

#include "core/strings.h"
#include "abi/zorvvalues.h"
#include "engine/script/builtins.h"
#include "engine/script/scriptparser.h"

class datatype;
class zinstance;

// Also the built-in functions' services (render-view clock, name templates):
// a script's render view is the view its scene lets scripts work on
// (SceneSeam::scriptView); an instance whose scene has none (no render
// pipeline) answers "no render view".
class InstanceScriptHost : public ScriptParserHost, public BuiltinServices {
public:
    explicit InstanceScriptHost(zinstance* instance) : owner(instance) {}

    PGTextStream* logStream() override;
    SymbolHolder* globalTable() override;
    uint32_t debugFlags() override;
    void resetScene() override;
    bool respawn(const char* commandLine, int32_t mode) override;
    bool restartFailed() override;
    int32_t render(const char* viewName, int32_t mode, uint32_t flags) override;
    void refreshPreview() override;
    ObjectHolder* defaultObjectGroup() override;
    uint64_t sceneSerial() override;
    cextAccessGuard* accessGuard() override;
    uint32_t accessRefusals() override;
    std::string lastAccessRefusal() override;

    bool renderViewClockMs(uint32_t& ms) override;
    bool expandNameTemplate(ZorvScriptParser* context, const char* text, OwnedString& out) override;

    zinstance* instance() const { return owner; }
    // Holds the text handed out for a string request of a value that keeps no
    // text of its own; valid until the next such request.
    OwnedString requestText;

private:
    zinstance* owner;
};

// A parser of the instance; null when memory runs out.
ZorvScriptParser* newInstanceParser(zinstance* instance);
// The instance behind a parser made by newInstanceParser, else null.
zinstance* parserInstance(ZorvScriptParser* parser);

// getValue's work. Kind 0 becomes the value's type code and, for the types a
// request can carry (1 to 5), is filled as that kind; a string request points
// at the value's own text (or at `scratch`), valid while both live.
void fillValueRequest(datatype& value, ZorvValueRequest& request, OwnedString& scratch);
// putValue's work: stores the request when its kind is the value's own type
// (1 string, 2 number, 3 vector, 4 axes); true when stored.
bool storeValueRequest(datatype& value, const ZorvValueRequest& request);
// evaluate's work: evaluates one expression of `text` with the parser's
// expression reader, fills the request from the result (when given) and
// answers the number of characters consumed. An error stays recorded on the
// expression reader, which becomes current, so reportError prints it.
int64_t evaluateExpression(ZorvScriptParser& parser, const char* text, ZorvValueRequest* request);
