// The command context: the argument helpers through which command handlers
// read their arguments, declare symbols and reach the parser's scratch lists.
//
// `ZorvScriptParser` derives from `ScriptCommandContext`, so handlers call
// these as parser operations. Every helper reads its argument whether or not
// the parser executes (a statement is consumed the same way when it runs,
// is only checked or is described), records at most the first error on the
// current reader, and changes state only while executing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/strings.h"
#include "abi/zorvvalues.h"

class ExpressionEvaluator;
class autoobject;
class KeywordRegistry;
class ObjectHolder;
class ObjectRef;
class ParserInterface;
class ScriptSymbol;
class ScriptSymbolCore;
class ZorvScriptParser;
class sl_class_object;
struct KeywordNames;

// Receives what handlers describe in describe mode (the prototypers).
class ArgDescriber {
public:
    virtual ~ArgDescriber();
    virtual void describe(int32_t field, const char* text, double value) = 0;
};

// A parameter of a script function: name and declared type.
struct ScriptParameter {
    char name[128];
    int32_t type;
};

// A frame as the scratch list keeps it: heading, pitch, bank, three scales,
// position.
struct FrameRecord {
    float v[9];
};

// A light's motion: a base matrix and key rows of positions, angles, scales.
struct MotionFrame {
    float matrix[9];
    std::vector<float> keys[3];   // three floats per key
};

// The dimension of a vertex map object, for the dimension check of
// readVertexMapArg; -1 for an object that is no vertex map. The library that
// knows the vertex-map classes installs it; until then no dimension is checked.
typedef int32_t (*VertexMapDimensionQuery)(autoobject* object);
void setVertexMapDimensionQuery(VertexMapDimensionQuery query);

class ScriptCommandContext {
public:
    static constexpr int32_t maxCallDepth = 200;

    ScriptCommandContext();
    virtual ~ScriptCommandContext();
    ScriptCommandContext(const ScriptCommandContext&) = delete;
    ScriptCommandContext& operator=(const ScriptCommandContext&) = delete;

    // ---- state and describe mode
    bool isDescribeMode() const;
    bool hasMoreArgs() const;
    bool describeArg(int32_t field, const char* text, double value = 0);
    const char* readArgumentsBlock();
    const char* readCodeBlock();
    void setDescriber(ArgDescriber* d) { describer = d; }

    // ---- scalars and text
    double readNumber();
    uint64_t readId();
    void readIdStore(uint64_t& out);
    bool readStringArg(OwnedString& out);
    bool readStringable(OwnedString& out);
    bool readSymbolName(char* buffer);
    int32_t readEnum(int32_t listIndex, const char* hint);
    int32_t readEnumIn(const KeywordNames* list, const char* hint);
    bool readParameter(ScriptParameter& record);
    bool readValueInto(class datatype& target);
    char* readCodeText();   // malloc'd copy while executing, else null
    bool readBool(bool& out);
    uint64_t readUInt64();
    bool readBoolArg(uint8_t& target, const char* name);
    bool readIntArg(int32_t& target, const char* name);
    bool readNamedString(OwnedString& target, const char* name);
    bool readFlagsArg(int32_t& target, bool maskOptional);
    void* requireObject(void* object, const char* message);

    // ---- vectors, colours, frames
    // `what` names the value when the statement ends where it should be
    // ("Colour (r, g, b)"); by default the vector's length.
    Zorv::Vector readVectorArg(int32_t count, const char* what = nullptr);
    bool readXy(float out[2]);
    void readXyStore(float out[2]);
    bool readXyz(float out[3]);
    void readXyzStore(float out[3]);
    bool readRgb(double out[3]);
    void readRgbStore(float out[3]);
    bool readColorAlpha(float out[4], const char* hint, double w);
    void readXyztStore(float out[4]);
    bool readRgba(float out[4]);
    void readRgbaStore(float out[4]);
    bool toRgba(const Zorv::Vector& v, float alpha, float out[4]);
    bool readAxesMatrix(float out[9]);
    void readAxesMatrixStore(float out[9]);
    bool readAxesAngles(float out[6]);
    void readAxesAnglesStore(float out[6]);
    bool readCoordSysAngles(FrameRecord& out);
    void readCoordSysAnglesStore(FrameRecord& out);
    bool readCoordSysFrame(float position[3], float matrix[9]);

    // ---- symbols and objects
    // `required` (the caller's "X required" text) names what is missing when
    // the statement ends where the symbol should be.
    ScriptSymbolCore* currentArgSymbol(const char* required = nullptr);
    // True, with the error "<what> required before the end of the statement",
    // when a text statement ends where an argument should start.
    bool endsBefore(const char* what);
    ScriptSymbolCore* currentArgSymbolSameGroup(const char* required = nullptr);
    void* readBitmapArg(ObjectRef& out);
    void* readDisplaceMapArg(ObjectRef& out);
    void* readFiberPackArg(ObjectRef& out);
    void* readSharedObjectArg(ObjectRef& out);
    void* readShadowMapArg(ObjectRef& out);
    // With a dimension other than 0, an executing context also checks the
    // map's dimension ("Vertex map with dimension n required").
    void* readVertexMapArg(ObjectRef& out, int32_t dimension);
    void* readBlendArg(const char* message);
    void* readShapeArg(const char* message);
    void* readShapeSelectionArg(const char* message);
    void* readSurfaceArg(const char* message);
    void* readLightArg(const char* message);
    void* readTextureArg(const char* message);
    void* readMappingArg(const char* message);
    void* readMetaTextureArg(const char* message);
    void* readMaterialArg(const char* message);
    void* readNodeObjectArg(const char* message);
    void* readMeshArg(const char* message);

    // ---- declarations (null while not executing)
    ScriptSymbol* declareSymbol(const char* name, ScriptSymbolCore* core);
    ScriptSymbol* declareDoubleSymbol(const char* name);
    ScriptSymbol* declareVectorSymbol(const char* name);
    ScriptSymbol* declareAxesSymbol(const char* name);
    ScriptSymbol* declareCoordSysSymbol(const char* name);
    ScriptSymbol* declareStringSymbol(const char* name);
    ScriptSymbol* declareArraySymbol(const char* name);
    ScriptSymbol* declareBitmapSymbol(const char* name);
    ScriptSymbol* declareDisplaceMapSymbol(const char* name);
    ScriptSymbol* declareShadowMapSymbol(const char* name);
    ScriptSymbol* declareVertexMapSymbol(const char* name);
    ScriptSymbol* declareFiberPackSymbol(const char* name);
    ScriptSymbol* declareSharedObjectSymbol(const char* name);
    ScriptSymbol* declareShaderNodeSymbol(const char* name);
    ScriptSymbol* declareFunctionSymbol(const char* name);
    ScriptSymbol* declareClassSymbol(const char* name);
    ScriptSymbol* declareClassMethodSymbol(const char* name);
    ScriptSymbol* declareClassObjectSymbol(const char* name);
    // Scene objects read their own name and go into the current group's table.
    ScriptSymbol* declareSurfaceSymbol();
    ScriptSymbol* declareTextureSymbol();
    ScriptSymbol* declareBlendSymbol();
    ScriptSymbol* declareLightSymbol();
    ScriptSymbol* declareMappingSymbol();
    ScriptSymbol* declareShapeSymbol();
    ScriptSymbol* declareShapeSelectionSymbol();
    // The next value (after an optional "=") assigned into the symbol's core;
    // nothing is read when the statement has no more arguments.
    bool readDoubleIntoSymbol(ScriptSymbol* symbol);
    bool readVectorIntoSymbol(ScriptSymbol* symbol);
    bool readAxesIntoSymbol(ScriptSymbol* symbol);
    bool readCoordSysIntoSymbol(ScriptSymbol* symbol);
    bool readStringIntoSymbol(ScriptSymbol* symbol);
    bool readClassObjectIntoSymbol(ScriptSymbol* symbol);
    bool readShaderNodeIntoSymbol(ScriptSymbol* symbol);

    // ---- brace lists into the scratch lists
    int32_t readNumberList(bool singleAllowed, bool append);
    int32_t readObjectList(bool singleAllowed, bool append);
    int32_t readVectorList(bool singleAllowed, bool append);
    int32_t readPointList(bool singleAllowed, bool append);
    int32_t readAxesList(bool singleAllowed, bool append);
    int32_t readPointFrameList(bool singleAllowed, bool append);
    int32_t readVectorListDim(int32_t dimension, bool singleAllowed);
    int32_t readXyList(bool singleAllowed) { return readVectorListDim(2, singleAllowed); }
    int32_t readMotionFrame(MotionFrame& out);
    int32_t readPositionKeys(MotionFrame& out, int32_t row);

    // ---- groups, keywords, calls
    // The current object group. A parser whose instance made its scene anew
    // (a reset, a restart) goes back to the new scene's default group and
    // empties its group symbol table, whose symbols named the old groups.
    ObjectHolder* currentObjectHolder() const;
    void setCurrentObjectHolder(ObjectHolder* group);
    // The current group's symbol table: made on first use and installed as
    // base level 1 of the scope stack.
    class SymbolHolder* groupSymbolTable();
    // The counted link to that table (made with it), through which object
    // groups reach the table without owning it: the link forgets the table
    // when this parser lets go of it. Null without a table.
    class GroupTableLink* groupTableLink();
    void setKeywordRegistry(const KeywordRegistry* registry) { keywords = registry; }
    const KeywordRegistry* keywordRegistry() const;
    // Takes over the other context's current group (for function calls).
    void adoptContext(const ScriptCommandContext& other);
    // A command starts: its name (static text) for messages about its
    // arguments.
    void startCommand(const char* name) { commandName = name; }

    // Script functions: the evaluator whose call runs on this parser (where
    // "return" leaves its value), the object whose method runs, the depth.
    ExpressionEvaluator* callerEvaluator = nullptr;
    sl_class_object* currentObject = nullptr;
    int32_t callDepth = 0;
    bool returnedValue = false;

    // Scratch lists.
    std::vector<uint32_t> itemEnds;
    std::vector<double> numbers;
    std::vector<Zorv::Vector> vectors;
    std::vector<float> points;           // three per point
    std::vector<FrameRecord> frames;
    std::vector<ScriptSymbolCore*> objects;   // not counted: valid during the statement

private:
    ZorvScriptParser& self();
    const ZorvScriptParser& self() const;
    ParserInterface* reader() const;
    bool executing() const;
    void fail(const char* message);
    void failCode(int32_t code);
    void* sceneObjectArg(const char* message, int32_t which, bool sameGroup);
    void* countedObjectArg(ObjectRef& out, const char* message, int32_t which);
    ScriptSymbol* declareNamed(ScriptSymbolCore* core);
    ScriptSymbol* declareInGroup(ScriptSymbolCore* core);
    bool readIntoSymbol(ScriptSymbol* symbol, ScriptSymbolCore* temporary);
    template <class ItemReader>
    int32_t readBraceList(bool singleAllowed, bool append, ItemReader item);
    // Fails the statement when a number read is NaN or infinite (0/0, 1e400).
    void checkFinite(const double* values, int32_t count);

    ArgDescriber* describer = nullptr;
    const KeywordRegistry* keywords = nullptr;
    mutable ObjectHolder* currentGroup = nullptr;
    mutable uint64_t groupSceneSerial = 0;
    class SymbolHolder* groupTable = nullptr;
    bool ownsGroupTable = false;
    class GroupTableLink* groupLink = nullptr;  // counted
    const char* commandName = nullptr;
};
