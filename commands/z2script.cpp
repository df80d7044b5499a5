// The previous-version importer's reader and dispatch: the name lists, the
// statement reader, the run loop over the one table of conversions, and the
// language's own commands (variables, vectors, axes, echo, eval, clear,
// about, include). The conversions of shading, of the scene, of meshes and
// of render settings live in z2script_shading.cpp, z2script_scene.cpp,
// z2script_mesh.cpp and z2script_settings.cpp.
#include "commands/z2script.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "commands/commandtable.h"
#include "commands/scriptaccess.h"
#include "commands/z2script_codes.h"
#include "core/cextfs.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/framemath.h"
#include "engine/script/parserinterface.h"
#include "engine/script/scopestack.h"
#include "engine/script/scripterrors.h"
#include "engine/script/scriptparser.h"
#include "engine/script/scriptsymbol.h"
#include "engine/script/symboltable.h"
#include "engine/script/textscanner.h"
#include "engine/scripthost.h"
#include "engine/zinstance.h"
#include "engine/zmain.h"

using namespace z2;

namespace {

// Pairs a list's shown name with its null-terminated words, for subList() to search.
struct NamedList {
    const char* name;
    const char* const* words;
};

// The lists with a shown name, in the order of z2script_lists.inc.
const NamedList k_z2Lists[] = {
#define ZORV_Z2_LIST(List, name) {name, k_z2##List},
#include "commands/z2script_lists.inc"
};

// The case-sensitive index over the command names, built once.
const NameIndex& commandIndex()
{
    static const NameIndex index(k_z2Commands, "z2Commands", false);
    return index;
}


// Line breaks count as blanks here, so they end a word in readWord(). The skip after the word
// names its own characters instead, because it must stay on the line.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

}  // namespace

namespace z2 {

// Expands the list file into the word arrays. A gap becomes an empty string, so the words after it
// keep their positions, and a null closes each list, which is where listPosition() stops.
#define ZORV_Z2_LIST(List, name) const char* const k_z2##List[] = {
#define ZORV_KEYWORD(Id, word) word,
#define ZORV_KEYWORD_GAP() "",
#define ZORV_KEYWORD_LIST_END(List) nullptr};
#include "commands/z2script_lists.inc"

// A command's code is its position in the list counted from 1, so End_ - 1 is the number of slots.
// The header's constant must agree, because it sizes the dispatch table and bounds the code
// checks.
static_assert(Commands::End_ - 1 == Z2ScriptImporter::commandCount, "the command list's length");
static_assert(SurfaceAttributes::End_ - 1 == Z2ScriptImporter::surfaceAttributeCount,
              "the surface attribute list's length");

// Null when the parser belongs to no instance, so callers have to test the result.
RenderSettings* settingsOf(ZorvScriptParser& p)
{
    zinstance* instance = parserInstance(&p);
    return instance ? instance->settings() : nullptr;
}

}  // namespace z2

// ---------------------------------------------------------------------------

Z2ScriptImporter::Z2ScriptImporter(ZorvScriptParser& owner) : parser(owner)
{
    word[0] = 0;
    // One bit for each command code, set at the start. unsupported() clears a bit when it warns,
    // so a command is named once however often it occurs. An included file runs on an importer of
    // its own and warns afresh.
    warnOnce.resize(warnBits);
    warnOnce.setAll();
    z2Settings = new zorv_2_settings();
    // This reference is given back in the destructor.
    z2Settings->retain();
}

Z2ScriptImporter::~Z2ScriptImporter()
{
    z2Settings->release();
    if (inputToneMapper) inputToneMapper->release();
}

// Makes the importer at the first call and hands it to the parser, so later blocks on the same
// parser find the same z2Settings and the same spent warnings. The cast gives null for no executor
// and for one of another class; in both cases a new importer is set.
Z2ScriptImporter* Z2ScriptImporter::of(ZorvScriptParser& parser)
{
    if (auto* existing = dynamic_cast<Z2ScriptImporter*>(parser.previousVersionExecutor())) return existing;
    auto* made = new Z2ScriptImporter(parser);
    parser.setPreviousVersionExecutor(made);
    return made;
}

// 0 means no command, for a null or empty name as for a word not in the list; run() reports such
// words as unknown.
int32_t Z2ScriptImporter::commandCode(const char* name)
{
    if (!name || !*name) return 0;
    return int32_t(commandIndex().idOf(name, 0));
}

// The inverse of commandCode(): code 1 is the first slot of the list, and codes outside the list
// give null.
const char* Z2ScriptImporter::commandName(int32_t code)
{
    return code >= 1 && code <= commandCount ? k_z2Commands[code - 1] : nullptr;
}

// Positions count from 1, which leaves 0 for "not found". Gaps are counted but never match: in the
// list "a", "", "b" the word "b" gives 3.
int32_t Z2ScriptImporter::listPosition(const char* const* list, const char* w)
{
    if (!list || !w || !*w) return 0;
    for (int32_t i = 0; list[i]; ++i)
        if (list[i][0] && std::strcmp(list[i], w) == 0) return i + 1;
    return 0;
}

// Null for an unknown name; a list whose shown name is null cannot be found this way.
const char* const* Z2ScriptImporter::subList(const char* name)
{
    for (const NamedList& l : k_z2Lists)
        if (name && l.name && std::strcmp(l.name, name) == 0) return l.words;
    return nullptr;
}

bool Z2ScriptImporter::hasConversion(int32_t code)
{
    return handlerOf(code) != nullptr;
}

bool Z2ScriptImporter::isExecuting() const
{
    return parser.isExecuting();
}

// May be null, which is why the printing code tests it each time.
PGTextStream* Z2ScriptImporter::log() const
{
    return parser.logStream();
}

// ---------------------------------------------------------------------------
// Reading

void Z2ScriptImporter::skipSeparator()
{
    // The typed readers below call this before they read. readWord() does not, so its callers do
    // it themselves where a separator may stand in front.
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    TextScanner::skipSeparator(&r->error(), r->cursor(), ";");
}

double Z2ScriptImporter::readNumber()
{
    skipSeparator();
    return parser.readNumber();
}

uint64_t Z2ScriptImporter::readInt()
{
    skipSeparator();
    return parser.readUInt64();
}

// The text lands in the member scratch, so a caller has to use or copy it before the next string
// is read.
bool Z2ScriptImporter::readString()
{
    skipSeparator();
    return parser.readStringArg(scratch);
}

void Z2ScriptImporter::readVector(float out[3])
{
    skipSeparator();
    parser.readXyzStore(out);
}

void Z2ScriptImporter::readColor(float out[3])
{
    skipSeparator();
    parser.readRgbStore(out);
}

void Z2ScriptImporter::readAxes(float out[9])
{
    skipSeparator();
    parser.readAxesMatrixStore(out);
}

// Reads one bare word at the cursor into the member word, then steps over blanks on the same line
// and one comma. Quote characters are dropped wherever they stand, but they do not hold a text
// together: "stone wall" in quotes gives stone, and wall stays for the next call. A semicolon is
// left in place. False means that word is empty, though the cursor may still have moved over
// quotes, blanks or a comma.
bool Z2ScriptImporter::readWord()
{
    word[0] = 0;
    ParserInterface* r = parser.currentReader();
    if (!r) return false;
    // A reference to the reader's own cursor: each step taken here moves the parser.
    const char*& c = r->cursor();
    size_t n = 0;
    // The block's end bounds every word: a word never swallows the text after it.
    while (*c && !(blockEnd && c >= blockEnd) && !isBlank(*c) && *c != ',' && *c != ';' && n < sizeof(word) - 1) {
        if (*c != '"' && *c != '\'') word[n++] = *c;
        ++c;
    }
    // The loop takes at most sizeof(word) - 1 characters, which leaves room for this zero. The
    // rest of a longer word stays at the cursor.
    word[n] = 0;
    // Blanks up to the line's end only: a command's "rest of the line" is
    // its own line, never the next command's.
    while (*c && !(blockEnd && c >= blockEnd) && (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\f')) ++c;
    // One comma only: after the "a" of "a,,b" the second comma is left, so a further call gives an
    // empty word for the argument left out.
    if (*c == ',' && !(blockEnd && c >= blockEnd)) ++c;
    return n > 0;
}

// 0 covers both a missing word and one that is not in the list; the member word still holds the
// text, so a caller can tell them apart.
int32_t Z2ScriptImporter::readListWord(const char* const* list)
{
    skipSeparator();
    readWord();
    return listPosition(list, word);
}

void Z2ScriptImporter::skipLine()
{
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    const char*& c = r->cursor();
    // The line ends at a line break, at the block's end or at the end of the
    // text (the last line of a file needs no line break).
    while (*c && *c != '\n' && !(blockEnd && c >= blockEnd)) ++c;
    // Taking the break puts the cursor at the start of the next line. When the loop stopped at the
    // block's end instead, the cursor stays there for run() to see.
    if (*c == '\n') ++c;
}

// Skips the whole line, because without a conversion nothing here knows which arguments the
// command takes.
void Z2ScriptImporter::unsupported(int32_t code)
{
    // The range test comes first because it keeps the bit index, code - 1, inside warnOnce. The
    // bit is cleared even when there is no log to print to.
    if (code >= 1 && code <= warnBits && warnOnce.testAndClear(size_t(code - 1)))
        if (PGTextStream* l = log())
            l->print("**! Z2 command '").print(commandName(code)).print("' not supported and ignored.")
                .endl(lineEndFinish);
    skipLine();
}

// Prints the word that readWord() left behind and moves nothing: run() goes on with whatever
// follows the word.
void Z2ScriptImporter::unknown()
{
    if (PGTextStream* l = log()) l->print("**! Unknown Z2 command '").print(word).print("'").endl(lineEndFinish);
}

// ---------------------------------------------------------------------------
// The run loop

void Z2ScriptImporter::run(const char* end)
{
    // Each round skips blanks and empty statements, turns one word into a code and passes control
    // to that code's handler, which reads its own arguments from the shared cursor. The loop ends
    // at an error, at the end of the text, at a closing brace or at `end`. With a null `end`, as
    // runInclude() passes, only the first three apply.
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    // The readers look at blockEnd to know where to stop, so the previous limit is kept and put
    // back after the loop.
    const char* savedEnd = blockEnd;
    blockEnd = end;
    while (parser.isOk()) {
        const char*& c = r->cursor();
        for (;;) {
            TextScanner::skipBlanks(&r->error(), c);
            // A semicolon at or beyond `end` belongs to the text after the block and is left
            // alone.
            if (*c != ';' || (end && c >= end)) break;
            ++c;
        }
        // The state is tested again because skipBlanks() was given the error record and may have
        // written to it.
        if (!parser.isOk() || !*c || *c == '}' || (end && c >= end)) break;
        const char* statement = c;
        int32_t code;
        // A statement that begins with one of these marks is a comment. The cursor stays on the
        // mark, and the handler of Rem skips the line from there.
        if (*c == '%' || *c == '\'' || *c == '/') {
            code = Commands::Rem;
        } else {
            const char* before = c;
            readWord();
            code = commandCode(word);
            // A lone quote or separator is no command; step over it so the
            // loop always moves on.
            if (c == before) ++c;
        }
        // Three outcomes: a word outside the list, a command with a conversion, and a known
        // command without one, which is warned about and skipped.
        if (code == 0) unknown();
        else if (Handler handler = handlerOf(code)) handler(*this, code);
        else unsupported(code);
        if (!parser.isOk()) pointErrorAt(statement);
    }
    blockEnd = savedEnd;
}

// A statement's arguments may be read up to the next line's start; an error
// found past the statement's own line is reported at the statement, so the
// report shows the line that failed.
void Z2ScriptImporter::pointErrorAt(const char* statement)
{
    ParserInterface* r = parser.currentReader();
    if (!r) return;
    ParseErrorRecord& e = r->error();
    // Ends up on the line break, the block's end or the zero that closes the text.
    const char* lineEnd = statement;
    while (*lineEnd && *lineEnd != '\n' && !(blockEnd && lineEnd >= blockEnd)) ++lineEnd;
    // A recorded position is kept only when it lies between the statement's start and the end of
    // its line; a null one is replaced too. errorPos is settled before tokenStart, because the
    // token must not lie behind it.
    if (!(e.errorPos && e.errorPos >= statement && e.errorPos <= lineEnd)) e.errorPos = statement;
    // The marker starts at the token that failed, or at the statement.
    if (!(e.tokenStart && e.tokenStart >= statement && e.tokenStart <= e.errorPos)) e.tokenStart = statement;
}

// ---------------------------------------------------------------------------
// The conversions, one row per command code that has one

Z2ScriptImporter::Handler Z2ScriptImporter::handlerOf(int32_t code)
{
    using Z = Z2ScriptImporter;
    struct Row {
        int32_t code;
        Handler run;
    };
    // Handlers are plain function pointers, which lambdas without captures convert to. These three
    // serve several codes each, so they pass the code on and the method picks the case.
    static constexpr Handler settingsRow = [](Z& z, int32_t c) { z.runSettingsRow(c); };
    static constexpr Handler axes = [](Z& z, int32_t c) { z.runAxes(c); };
    static constexpr Handler edgeDetector = [](Z& z, int32_t c) { z.runEdgeDetector(c); };
    // A handler starts with the cursor behind the command word and must consume that command's
    // arguments, or run() would take them for commands. To add a conversion, add a row; a code
    // without a row goes to unsupported(). The row of End reads nothing and does not stop the
    // loop.
    static const Row rows[] = {
        // The language
        {Commands::Rem, [](Z& z, int32_t) { z.skipLine(); }},
        {Commands::End, [](Z&, int32_t) {}},
        {Commands::Echo, [](Z& z, int32_t) { z.runEcho(); }},
        {Commands::Eval, [](Z& z, int32_t) { z.runEval(); }},
        {Commands::Variable, [](Z& z, int32_t) { z.runVariable(); }},
        {Commands::Var, [](Z& z, int32_t) { z.runVariable(); }},
        {Commands::Vector, [](Z& z, int32_t) { z.runVector(); }},
        {Commands::Axes, axes},
        {Commands::EyeAxes, axes},
        {Commands::HpbAxes, axes},
        {Commands::AxesMult, [](Z& z, int32_t) { z.runAxesMult(); }},
        {Commands::Clear, [](Z& z, int32_t) { z.runClear(); }},
        {Commands::About, [](Z& z, int32_t) { z.runAbout(); }},
        {Commands::Include, [](Z& z, int32_t) { z.runInclude(); }},
        // Shading
        {Commands::Material, [](Z& z, int32_t) { z.runMaterial(); }},
        {Commands::MetaSurface, [](Z& z, int32_t) { z.runMaterial(); }},
        {Commands::Bitmap, [](Z& z, int32_t) { z.runBitmap(); }},
        {Commands::FloatMap, [](Z& z, int32_t) { z.runFloatMap(); }},
        {Commands::Mapping, [](Z& z, int32_t) { z.runMapping(); }},
        {Commands::ToneMapper, [](Z& z, int32_t) { z.runToneMapper(); }},
        {Commands::LimitDr, [](Z& z, int32_t) { z.runLimitDr(); }},
        {Commands::InputToneMapper, [](Z& z, int32_t) { z.runInputToneMapper(); }},
        {Commands::ToneMapDefine, [](Z& z, int32_t) { z.runToneMapDefine(); }},
        {Commands::PostProcess, [](Z& z, int32_t) { z.runPostProcess(); }},
        // The scene
        {Commands::Light, [](Z& z, int32_t) { z.runLight(); }},
        {Commands::LightDefine, [](Z& z, int32_t) { z.runLightDefine(); }},
        {Commands::Ambient, [](Z& z, int32_t) { z.runAmbient(); }},
        {Commands::Background, [](Z& z, int32_t) { z.runBackground(); }},
        {Commands::PhySkySunDir, [](Z& z, int32_t) { z.runSunDirection(); }},
        {Commands::Camera, [](Z& z, int32_t) { z.runCamera(); }},
        {Commands::PhySky, [](Z& z, int32_t) { z.runPhySky(false); }},
        {Commands::PhySky2, [](Z& z, int32_t) { z.runPhySky(true); }},
        {Commands::PhySkySolidAngle, [](Z& z, int32_t) { z.runSunSolidAngle(); }},
        // Meshes and object sets
        {Commands::ObjectSet, [](Z& z, int32_t) { z.runObjectSet(); }},
        {Commands::VertexMap, [](Z& z, int32_t) { z.runVertexMap(); }},
        {Commands::VertexData, [](Z& z, int32_t) { z.runVertexData(); }},
        {Commands::MeshPoints, [](Z& z, int32_t) { z.runMeshPoints(); }},
        {Commands::MeshPointNormals, [](Z& z, int32_t) { z.runMeshNormals(false); }},
        {Commands::MeshPolyNormals, [](Z& z, int32_t) { z.runMeshNormals(true); }},
        {Commands::MeshTag, [](Z& z, int32_t) { z.runMeshTag(); }},
        {Commands::MeshAddPoly, [](Z& z, int32_t) { z.runMeshAddPoly(false); }},
        {Commands::MeshAddPolyGroup, [](Z& z, int32_t) { z.runMeshAddPoly(true); }},
        {Commands::MeshUvIndexShift, [](Z& z, int32_t) { z.runMeshUvIndexShift(); }},
        {Commands::MeshGroupAdd, [](Z& z, int32_t) { z.runMeshGroupAdd(); }},
        {Commands::MetaTexture, [](Z& z, int32_t) { z.runMetaTexture(); }},
        // Render settings
        {Commands::OutputTo, [](Z& z, int32_t) { z.runOutputTo(); }},
        {Commands::OutputFormat, [](Z& z, int32_t) { z.runOutputFormat(); }},
        {Commands::RenderInfo, [](Z& z, int32_t) { z.runRenderInfo(); }},
        {Commands::ImageSampler, [](Z& z, int32_t) { z.runImageSampler(); }},
        {Commands::PixelFilter, [](Z& z, int32_t) { z.runPixelFilter(); }},
        {Commands::Threads, [](Z& z, int32_t) { z.runThreads(); }},
        {Commands::ShowPhotons, [](Z& z, int32_t) { z.runShowPhotons(); }},
        {Commands::AutoPhotons, [](Z& z, int32_t) { z.runAutoPhotons(); }},
        {Commands::ImportanceGammaMultiplier, [](Z& z, int32_t) { z.readNumber(); }},
        {Commands::EdgeDetector, edgeDetector},
        {Commands::EdgeDetectorGlobals, edgeDetector},
        {Commands::EdgeDetectorSlot, edgeDetector},
        {Commands::Recurse, settingsRow},
        {Commands::CausticsPm, settingsRow},
        {Commands::OutsideSize, settingsRow},
        {Commands::Undersample, settingsRow},
        {Commands::SquareLights, settingsRow},
        {Commands::SquarePlanar, settingsRow},
        {Commands::Planar, settingsRow},
        {Commands::Import3ds, settingsRow},
        {Commands::RemGlobalPm, settingsRow},
        {Commands::Gradients2, settingsRow},
        {Commands::PmCorner, settingsRow},
        {Commands::Gradients3, settingsRow},
        {Commands::Gradients4, settingsRow},
        {Commands::Prerender, settingsRow},
        {Commands::GradReload, settingsRow},
        {Commands::GradSideThreshold, settingsRow},
        {Commands::Gradients, settingsRow},
        {Commands::LinAdaptive, settingsRow},
        {Commands::GlobalMultiplier, settingsRow},
        {Commands::CausticsMultiplier, settingsRow},
        {Commands::PrecachedBlur, settingsRow},
        {Commands::UseMultiPass, settingsRow},
        {Commands::IrradianceRays, settingsRow},
        {Commands::GradientsNeighbour, settingsRow},
        {Commands::IrradianceBlurGamma, settingsRow},
        {Commands::IrradianceBlur, settingsRow},
        {Commands::GradientsFlags, settingsRow},
        {Commands::NeedBuffers, settingsRow},
        {Commands::IrrMissingBlur, settingsRow},
        {Commands::PrecachedPm, settingsRow},
        {Commands::GlobalLm, settingsRow},
        {Commands::IrradiancePixels, settingsRow},
    };
    // The rows are spread once into an array indexed by code, so a lookup needs no search. Slot 0
    // and codes without a row stay null, which is what hasConversion() and run() test for.
    static const std::array<Handler, size_t(commandCount) + 1> byCode = [] {
        std::array<Handler, size_t(commandCount) + 1> table{};
        // Row codes must lie within 1 to commandCount to fit the array. If two rows had the same
        // code, the later one would win.
        for (const Row& row : rows) table[size_t(row.code)] = row.run;
        return table;
    }();
    return code >= 1 && code <= commandCount ? byCode[size_t(code)] : nullptr;
}

// ---------------------------------------------------------------------------
// The language's own commands

void Z2ScriptImporter::runEcho()
{
    // Read in every mode, so that a statement that is only checked is consumed as well; just the
    // printing waits for execution. runEval() and the symbol commands below keep to the same
    // split.
    readString();
    if (isExecuting())
        if (PGTextStream* l = log()) l->print(scratch.c_str()).endl(lineEndFinish);
}

void Z2ScriptImporter::runEval()
{
    const double v = readNumber();
    // The value is narrowed to float first, which holds about seven significant digits.
    if (isExecuting())
        if (PGTextStream* l = log()) l->printFloat(float(v)).endl(lineEndFinish);
}

// Looks the name up first and assigns to whatever symbol is in scope; a double is declared only
// when the name is new. An existing symbol whose type refuses a number gives "type_mismatch".
void Z2ScriptImporter::runVariable()
{
    skipSeparator();
    readWord();
    ScriptSymbolCore* core = nullptr;
    if (word[0]) {
        SymbolScopeStack* scopes = parser.scopeStack();
        core = symbolCore(scopes ? scopes->find(word) : nullptr);
        if (!core && isExecuting()) core = symbolCore(parser.declareDoubleSymbol(word));
    }
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    // The number is read even after a bad name, so the cursor still passes the whole statement.
    const double v = readNumber();
    if (!isExecuting() || !core) return;
    dt_double value(v);
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

void Z2ScriptImporter::runVector()
{
    skipSeparator();
    char name[ParserInterface::nameBufferSize];
    name[0] = 0;
    parser.readSymbolName(name);
    // Unlike runVariable(), this goes straight to the declaration without looking for a symbol in
    // scope first.
    ScriptSymbolCore* core = name[0] && isExecuting() ? symbolCore(parser.declareVectorSymbol(name)) : nullptr;
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    // Zeros, so that v is defined even when the reader stores nothing.
    float v[3] = {0, 0, 0};
    readVector(v);
    if (!isExecuting() || !core) return;
    const double d[3] = {v[0], v[1], v[2]};
    DtVector value(3, d);
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

// One method for three commands that declare an axes symbol. EyeAxes stops after the name, HpbAxes
// takes three angles in degrees, and Axes takes the nine numbers of a matrix.
void Z2ScriptImporter::runAxes(int32_t code)
{
    skipSeparator();
    char name[ParserInterface::nameBufferSize];
    name[0] = 0;
    parser.readSymbolName(name);
    ScriptSymbolCore* core = name[0] && isExecuting() ? symbolCore(parser.declareAxesSymbol(name)) : nullptr;
    if (!core && isExecuting()) parser.reportError("Bad symbol id");
    if (code == Commands::EyeAxes) return;
    DtAxes value;
    if (code == Commands::HpbAxes) {
        Zorv::Vector angles{};
        angles.count = 3;
        for (int i = 0; i < 3; ++i) angles.v[i] = readNumber();
        value = DtAxes::fromDegrees(angles);
    } else {
        skipSeparator();
        ParserInterface* r = parser.currentReader();
        const char c = r ? *r->cursor() : 0;
        // The matrix form is known by its first character, a digit or a dot. Anything else, a
        // missing reader included, is refused before a number is read.
        if (!((c >= '0' && c <= '9') || c == '.')) {
            parser.reportError("Unsupported axis syntax");
            return;
        }
        float m[9];
        for (int i = 0; i < 9; ++i) m[i] = float(readNumber());
        value = DtAxes::fromMatrixFloats(m);
    }
    if (!isExecuting() || !core) return;
    if (!core->assignFrom(value)) parser.reportError("type_mismatch");
}

void Z2ScriptImporter::runAxesMult()
{
    skipSeparator();
    readWord();
    // Starts as the identity, so m is a usable matrix even when the reader stores nothing.
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    readAxes(m);
    if (!isExecuting()) return;
    SymbolScopeStack* scopes = parser.scopeStack();
    // A missing name, an unknown symbol and one that holds no axes all come out null here and
    // share one error.
    auto* axes = dynamic_cast<sl_axis*>(symbolCore(scopes && word[0] ? scopes->find(word) : nullptr));
    if (!axes) {
        parser.reportError("type_mismatch");
        return;
    }
    const DtAxes by = DtAxes::fromMatrixFloats(m);
    // Changes the symbol's held value in place, so no assignment follows.
    Zorv::combine(axes->held.value, by.value, false);
}

// Works only on a symbol that is already in scope; nothing is declared for an unknown name. When
// the symbol's clear() answers false, that is reported as a type mismatch.
void Z2ScriptImporter::runClear()
{
    skipSeparator();
    readWord();
    if (!isExecuting()) return;
    SymbolScopeStack* scopes = parser.scopeStack();
    ScriptSymbolCore* core = symbolCore(scopes && word[0] ? scopes->find(word) : nullptr);
    if (!core) {
        std::string text = std::string("Unknown symbol '") + word + "'";
        parser.reportError(text.c_str());
        return;
    }
    if (!core->clear()) parser.reportError("Type mismatch");
}

void Z2ScriptImporter::runAbout()
{
    if (isExecuting()) {
        zinstance* instance = parserInstance(&parser);
        PGTextStream* l = log();
        if (instance && l) printAbout(*instance, *l);
    }
}


// "include": the file runs as a previous-version block on a parser of its
// own (its errors are reported against the file), counted in the same
// include depth as the language's own include.
void Z2ScriptImporter::runInclude()
{
    readString();
    if (!isExecuting()) return;
    // Tested before the file is opened. With the limit at 64, an include at depth 63 still runs
    // and one at depth 64 is refused.
    if (scriptIncludeDepth() >= maxScriptIncludeDepth) {
        parser.reportError("Included scripts nested too deeply");
        return;
    }
    zinstance* instance = parserInstance(&parser);
    if (!instance) {
        parser.reportError("No engine instance to run the file");
        return;
    }
    // No message is needed here: checkScriptSource() has already reported the refusal, because the
    // parser is executing at this point.
    if (!checkScriptSource(parser, scratch.c_str(), instance->allowNetworkScripts)) return;
    cext_stream* stream = instance->openFile(scratch.c_str(), nullptr);
    if (!stream) {
        parser.reportError("File not found");
        return;
    }
    // The chunk buffer lives on the heap: included files nest up to the
    // include depth, each level on the machine stack.
    std::string text;
    std::string chunk(65536, '\0');
    for (;;) {
        const size_t got = stream->read(&chunk[0], chunk.size());
        if (got == 0) break;
        text.append(chunk.data(), got);
        // A short read counts as the end of the file. A file of exactly 65536 bytes fills the
        // chunk, so a second read that returns 0 ends the loop.
        if (got < chunk.size()) break;
    }
    // Closed before the text runs, so a chain of nested includes does not keep its files open.
    cextClose(stream);
    const std::string name = scratch.c_str();

    std::unique_ptr<ZorvScriptParser> nested(newInstanceParser(instance));
    if (!nested) {
        parser.reportError("no_mem");
        return;
    }
    installCommandSet(*nested);
    nested->adoptContext(parser);
    nested->selectReader(parseModeExprText);
    // The reader walks through text in place, so text must stay unchanged while nested lives. It
    // is declared before nested and therefore destroyed after it.
    nested->currentReader()->startAt(text.c_str());
    // Raised only after the last early return, so each raise meets its lowering below.
    ++scriptIncludeDepth();
    {
        ScriptLevelGuard level;
        Z2ScriptImporter* inner = Z2ScriptImporter::of(*nested);
        // The flags go into the nested importer and come back after its run, so a flag changed by
        // the included file stays in force for the statements after the include. Other z2Settings
        // members are not copied here.
        inner->z2Settings->flags = z2Settings->flags;
        inner->run(nullptr);
        z2Settings->flags = inner->z2Settings->flags;
    }
    --scriptIncludeDepth();
    // The file's text and name go along so that errors are reported against the file; a nonzero
    // result then marks the including parser as failed too.
    if (nested->finishParse(text.c_str(), name.c_str(), 0) != 0) parser.setNestedError();
}

// Scans from the opening brace to the first closing brace outside comments and quoted texts, and
// returns its position. Inner braces are not counted, which agrees with run(), where a closing
// brace also ends the loop. Null means that `open` is not at a brace or that the text ended first.
const char* Z2ScriptImporter::findBlockEnd(const char* open)
{
    if (!open || *open != '{') return nullptr;
    const char* c = open + 1;
    // Tells the two uses of the single quote apart. As the first non-blank character of a line it
    // starts a comment; later in the line it opens a text, so the brace in echo 'a } b' is passed
    // over.
    bool lineStart = true;
    while (*c) {
        const char ch = *c;
        if (ch == '\n') {
            lineStart = true;
            ++c;
            continue;
        }
        if (isBlank(ch)) {
            ++c;
            continue;
        }
        if (lineStart && (ch == '%' || ch == '\'' || ch == '/')) {
            // A comment line: nothing on it closes the block.
            while (*c && *c != '\n') ++c;
            continue;
        }
        lineStart = false;
        if (ch == '}') return c;
        if (ch == '"' || ch == '\'') {
            // A quoted text ends at its quote or, unclosed, at the line's end.
            ++c;
            while (*c && *c != ch && *c != '\n') ++c;
            // After an unclosed text the line break is left for the top of the loop, which then
            // sets lineStart for the next line.
            if (*c == ch) ++c;
            continue;
        }
        ++c;
    }
    return nullptr;
}
