// The executor of previous-version script blocks ("z2 { ... }").
//
// Scenes written for the previous major version of the scene language keep
// running inside a block of a current script. The importer reads the block
// with that language's own lexical rules: one command name per statement,
// words separated by blanks or ",", lines starting with "%", "'" or "/" are
// comments. Each name is looked up case-sensitively; the command is then
// converted into the current engine's settings and objects through the same
// parser helpers the current commands use, so the arguments are read (and
// checked) whether or not the parser executes, and stored only while it does.
//
// Names without a counterpart are reported once per parser and their line is
// skipped; an unknown word is reported and the rest of its line is tried as
// further commands. Errors go through the parser's reader and stop the block
// and the script around it, as any script error does.
#pragma once

#include <cstdint>

#include "core/autoobject.h"
#include "core/containers.h"
#include "core/strings.h"

class Light;
class PhySky;
class MShaderNode;
class MeshExt;
class ObjectHolder;
class ObjectRef;
class PGTextStream;
class ScriptSymbolCore;
class ZorvScriptParser;

// The previous-version flags word that "3dsimport" sets (bit 0x10 switches
// the previous-version tone handling).
class zorv_2_settings : public autoobject {
public:
    uint32_t flags = 0;
};

class Z2ScriptImporter : public autoobject {
public:
    static constexpr int32_t commandCount = 297;
    static constexpr int32_t surfaceAttributeCount = 31;
    static constexpr int32_t warnBits = 301;
    static constexpr int32_t blurWarnBit = 300;

    explicit Z2ScriptImporter(ZorvScriptParser& parser);
    ~Z2ScriptImporter() override;
    Z2ScriptImporter(const Z2ScriptImporter&) = delete;
    Z2ScriptImporter& operator=(const Z2ScriptImporter&) = delete;

    // The parser's importer, made on first use (null only without memory).
    static Z2ScriptImporter* of(ZorvScriptParser& parser);

    // Runs the commands from the parser's cursor up to `end` (null: to the
    // end of the text or a "}").
    void run(const char* end);

    bool isExecuting() const;

    // The closing brace of a block that opens at `open` ("{"), read with the
    // previous version's rules (comment lines, quotes within one line); null
    // when the text ends first.
    static const char* findBlockEnd(const char* open);

    // The command code of a name (1-based position in the name list), 0 when
    // unknown; the name of a code, null outside the list.
    static int32_t commandCode(const char* name);
    static const char* commandName(int32_t code);
    // The 1-based position of a word in a null-terminated list, 0 when absent.
    static int32_t listPosition(const char* const* list, const char* word);
    // The sub-keyword lists, by name ("light models", "sampler modes", ...):
    // null for a name that is no list.
    static const char* const* subList(const char* name);
    // Whether a code has a conversion; every other named code is reported as
    // not supported.
    static bool hasConversion(int32_t code);

    zorv_2_settings* settings() const { return z2Settings; }
    // Whether the "not supported" line of a code was already printed.
    bool warned(int32_t code) const { return code >= 1 && code <= warnBits && !warnOnce.test(size_t(code - 1)); }

private:
    // Readers: blanks, comments and one ";" first, then the parser's helpers.
    void skipSeparator();
    double readNumber();
    uint64_t readInt();
    bool readString();
    bool readWord();
    void readVector(float out[3]);
    void readColor(float out[3]);
    void readAxes(float out[9]);
    int32_t readListWord(const char* const* list);
    // Whether a further number follows on the statement's line (blanks and
    // one "," skipped; nothing is read): the trailing numbers of a row are
    // optional, and a word there is the next command.
    bool numberFollows();
    // Up to `most` numbers, the first always, the others while they follow;
    // answers how many were read.
    int32_t readNumbers(double* out, int32_t most);

    // What converts a command; the one table of them answers per code (null
    // for a code without conversion) and drives both the run loop and
    // hasConversion.
    using Handler = void (*)(Z2ScriptImporter& importer, int32_t code);
    static Handler handlerOf(int32_t code);

    // The "not supported" line (once per code) and the rest of the line skipped.
    void unsupported(int32_t code);
    void unknown();
    void pointErrorAt(const char* statement);
    void skipLine();
    PGTextStream* log() const;

    // The language's own commands (z2script.cpp).
    void runEcho();
    void runEval();
    void runVariable();
    void runVector();
    void runAxes(int32_t code);
    void runAxesMult();
    void runClear();
    void runAbout();
    void runInclude();
    // Render settings (z2script_settings.cpp).
    void runOutputTo();
    void runRenderInfo();
    void runShowPhotons();
    void runOutputFormat();
    void runImageSampler();
    void runPixelFilter();
    void runThreads();
    void runSettingsRow(int32_t code);
    void runAutoPhotons();
    void runEdgeDetector(int32_t code);
    // Shading (z2script_shading.cpp).
    ScriptSymbolCore* shaderNodeSymbol();
    void runMaterial();
    void runBitmap();
    void runFloatMap();
    void runMapping();
    void runToneMapper();
    void runLimitDr();
    void runInputToneMapper();
    void runToneMapDefine();
    void runPostProcess();
    // A tone mapper node (counted into `out`); false when none was made
    // (not executing, an error, or a kind without conversion).
    bool readToneMapper(ObjectRef& out);
    // Slot operations: the slot's node may be replaced; the caller keeps the
    // slot's counted reference in step with it.
    void attachChain(MShaderNode*& slot, MShaderNode* node);
    void attachNode(MShaderNode*& slot, MShaderNode* node);
    void sceneToneMapper(int32_t code, MShaderNode* node);
    // The scene (z2script_scene.cpp).
    void runLight();
    void runLightDefine();
    // A light of a light model; null (line skipped) for a model without
    // conversion, which sets `lightSkipped`.
    Light* buildLight();
    void runAmbient();
    void runBackground();
    void runSunDirection();
    void runCamera();
    // A physical sky named by the next word ("PhySky required" otherwise);
    // held in `skyHold` until the next call.
    PhySky* skyArg(const char* message = "PhySky required");
    void runSunSolidAngle();
    void runPhySky(bool second);
    // Meshes and object sets (z2script_mesh.cpp).
    void runVertexMap();
    void runVertexData();
    // The mesh of a symbol named by the next word; of a mesh group (an array
    // that "meshgroupadd" fills) its last mesh. Null (reported) otherwise.
    MeshExt* meshArg(ObjectRef& hold);
    void runMeshPoints();
    void runMeshNormals(bool perPolygon);
    void runMeshTag();
    void runMeshAddPoly(bool withGroup);
    void runObjectSet();
    void runMeshUvIndexShift();
    void runMeshGroupAdd();
    void runMetaTexture();
    // Adds the mesh to `group` (null: the current group).
    void addMesh(MeshExt& mesh, const float position[3], const float matrix[9], uint32_t flags,
                 ObjectHolder* group = nullptr);

    ZorvScriptParser& parser;
    const char* blockEnd = nullptr;
    OwnedString scratch;
    char word[128];
    BitArray warnOnce;
    zorv_2_settings* z2Settings;   // counted
    autoobject* inputToneMapper = nullptr;   // counted
    bool lightSkipped = false;
    ObjectRef skyHold;
};
