#include "commands/commandtable.h"

#include <new>

#include "core/textstream.h"
#include "engine/script/keywordlists.h"
#include "engine/script/textscanner.h"

namespace {

// First help line per command number; null where the handler reports none at
// the command level. Free numbers have no entry.
struct HelpLine {
    int32_t number;
    const char* text;
};

const char* const endHelp = "Ends parsing current script file (also exits interactive mode)";
const char* const materialHelp = "Creates new material object";

const HelpLine kHelpLines[] = {
    {1, "Adds a comment to script. You can also use C++ style (// sometext) and C style (/* sometext */) "
        "comments inside scripts"},
    {2, "Creates shape and adds object to current object group (low level API for geometry handling)"},
    {3, "Renders current scene"},
    {4, endHelp},
    {5, "Evaluates expression and displays its value"},
    {10, "Adds object to current object group from previously created shape"},
    {11, "Adds light to scene"},
    {17, endHelp},
    {20, "File system operations"},
    {24, "Creates new shader node object."},
    {25, "Changes scene background"},
    {26, "Surface operations"},
    {27, "Various, global scene settings"},
    {28, "Controls previewer behaviour"},
    {29, "Controls current view camera"},
    {30, "Executes Zorv 2.x script block"},
    {31, "Executes another instance of Zorv with given command line parameters."},
    {33, "Render view controls"},
    {34, "Sets parsing 'mode'. Available modes:"},
    {35, "Networking tools"},
    {38, "Creates new light object"},
    {39, "Controls current object group octree."},
    {40, "Displays information about Zorv version and modules. If optional 'modules' argument is provided, "
         "detailed information about given module is displayed."},
    {41, "Executes script stored in 'commands' string"},
    {42, "Deletes given script object (variable or symbol)."},
    {43, "Photon maps options"},
    {46, "Final gathering options"},
    {47, "Declares new metaTexture object."},
    {48, "Sets properties of metaTexture object."},
    {49, "Sets multiple pixels (in line-by-line order) on bitmap."},
    {50, "Executes 'code' if 'condition' is true. Optional 'else' and 'else if' blocks can follow 'if' block."},
    {51, "Starts Zorv console interactive mode"},
    {52, "Clears given object. Exact behaviour depends on object type."},
    {53, "Displays information about an object. Exact behaviour depends on object type."},
    {55, "Various operations on bitmaps"},
    {57, "Light quality options"},
    {58, "Creates bitmap object."},
    {59, "Host platform specific operations"},
    {60, "Creates reference to symbol or assigns symbol to existing reference"},
    {61, "Interrupts parsing of script. If used in included file, it will also stop caller script (opposite to "
         "'exit' command)"},
    {64, "Resets scene, symbols and settings"},
    {65, "Sets number of threads used for rendering."},
    {66, "Adds object instance specified by group link to current object group."},
    {67, "Adds object instance to current object group."},
    {68, "Creates new shape selection object"},
    {69, "Shape selection operations"},
    {70, "LightWave importer module commands"},
    {71, "Deletes all script symbols"},
    {72, "Low level raytracing"},
    {73, "Sets render image postprocessing filter"},
    {74, "Creates link to object group"},
    {75, "OpenCL utilities"},
    {76, "Displays command syntax information"},
    {77, "Displays command prototypes on screen or saves to file."},
    {78, "General Purpose computing GPU configuration"},
    {80, "Mesh operations"},
    {81, "Creates animation subsystem object and links it with script symbol."},
    {82, "Animation subsystem commnads"},
    {84, "Modifies attributes of animated object"},
    {85, "Object group operations"},
    {86, "Vertex map operations"},
    {87, "Creates vertexMap object."},
    {88, "Changes data of 2-dimensional vertexMap"},
    {89, "Changes data of 3-dimensional vertexMap. Supports animated 3d vertex maps."},
    {90, "Changes vertexMap data. This command can change multiple vertices starting from 'index' when there is "
         "more data then for single vertex."},
    {91, "For loop. Classic syntax"},
    {92, "Executes Zorv script file given by 'filename'"},
    {95, "Executes 'code' as long as 'condition' is true"},
    {97, "3d studio object import"},
    {98, "Mesh to objectSet transformation settings"},
    {99, "Creates a mesh object."},
    {100, "Adds a polygon to a mesh."},
    {102, materialHelp},
    {103, materialHelp},
    {105, "Operations on misc shared objects"},
    {106, "Creates misc shared not-so-frequently used objects"},
    {107, "Adds light portal to the scene"},
    {112, "Creates a string variable"},
    {113, "Creates a string variable with unique value"},
    {154, "Defines a function."},
    {155, "Creates class definition."},
    {156, "Ends function/method execution and retuns function value."},
    {157, "Creates a reference to custom class object."},
    {158, "Defines a class method."},
};

// Commands that take a code block (no client wrapper).
const int32_t kCodeBlockCommands[] = {30, 50, 91, 95, 154, 155, 158};

// Replacement texts of the deprecated statement names, by id (1-based).
const char* const kReplacements[deprecatedReplacementCount] = {
    "vector <vector>=<vector>*<axis>",          // 1 vecaxismult
    "vector <vector>=<vector>+<vector>",        // 2 vecadd
    "string <string>=randstring()",             // 3 randstring
    "vector <vector>=<vector>*<vector>",        // 4 vecvecmult
    "vector <vector>=normalize(<vector>)",      // 5 vecnormalize
    "vector <vector>=<vector>-<vector>",        // 6 vecsub
    "string <string>=md5('some string')",       // 7 md5string
    "string <string>=getenv('env variable name')",  // 8 getenv
    "string <string>=formatString(...)",        // 9 formatstring
    "axes <axes>=axesLookAt(<vector>)",         // 10 lookataxes
    "pm showPreview",                           // 11 showphotons
    "pm autoPhotons",                           // 12 autophotons
    "fs pathAdd",                               // 13 addpathlw
    "pm causticsBuild|pm causticsSearch",       // 14 causticspm
    "pm globalBuild|pm globalSearch",           // 15 globalpm
    "bitmap",                                   // 16 colormap
    "fs pathAdd",                               // 17 addpath
    "sett squareLights",                        // 18 square_lights
    "sett linAdaptive",                         // 19 linadaptive
    "mapping squarePlanar",                     // 20 squareplanar
    "mapping planar",                           // 21 planar
    "lw|meshesOptions",                         // 22 lwo2import
    "lw meshOptions,blur",                      // 23 lwo2bluroptions
    "lw coneToArea",                            // 24 lwconetoarea
    "lw passiveSet",                            // 25 lwpassiveset2
    "lw outputTo",                              // 26 outputtolw
    "lw toneMapLights",                         // 27 lwtonemaplights
    "pm globalLightMap",                        // 28 globallm
    "pm precached",                             // 29 precachedpm
    "pm precachedBlur",                         // 30 precachedblur
    "pm globalMultiplier",                      // 31 globalmultiplier
    "pm causticsMultiplier",                    // 32 causticsmultiplier
    "fg rays",                                  // 33 irradiancerays
    "pm corner",                                // 34 pmcorner
    "fg gradients",                             // 35 gradients
    "fg gradients",                             // 36 gradients2
    "fg gradients",                             // 37 gradients3
    "fg gradients",                             // 38 gradients4
    "fg blur",                                  // 39 irradianceblur
    "pm remove",                                // 40 remglobalpm
    "lw raysLimit",                             // 41 lwo2rayslimit
    "fg gradientsNeighbour",                    // 42 gradients_neighbour
    "parse",                                    // 43 multiline
    "oct build",                                // 44 octbuild
    "oct cache",                                // 45 octcache
    "sett bitmapPixelCompression",              // 46
    "sett energetic",                           // 47
    "sett recurse",                             // 48
    "sett maxRayColor",                         // 49
    "sett statAvg",                             // 50
    "sett outsideSize",                         // 51
    "sett accurateRecurse",                     // 52 aRecurse
    "sett sssOct",                              // 53
    "sett sssErr",                              // 54
    "lightAdd ambient",                         // 55 ambient
    "sett underSample",                         // 56
    "sett imageSamplerMultiPass",               // 57
    "sett subframeRecomputeFlags",              // 58
    "sett failBitmap",                          // 59
    "sett vrPrerender",                         // 60
    "sett instanceOctreeWeight",                // 61
    "sett undersamplePrerender",                // 62
    "sett accurateShadows",                     // 63
    "sett pixelBufOrder",                       // 64
    "sett miscBufOrder",                        // 65
    "light",                                    // 66 lightDefine
    "lightAddNamed",                            // 67 lightName
    "shapeAdd",                                 // 68 object
    "sett instanceRecurse",                     // 69
    "group remove",                             // 70 groupRemove
    "group select",                             // 71 groupSelect
    "group clear",                              // 72 groupClear
    "group selectInstance",                     // 73 instanceSelect
    "sett outputTo",                            // 74
    "sett pixelOrder",                          // 75
    "sett outputFormat",                        // 76
    "sett debug",                               // 77
    "view window",                              // 78 window
    "sett renderInfo",                          // 79
    "sett renderInfoSize",                      // 80
    "sett imageSampler",                        // 81
    "sett edgeDetector",                        // 82
    "sett splitScreen",                         // 83
    "sett dither",                              // 84
    "sett buffersMask",                         // 85 needBuffers
    "sett ditherAmplitude",                     // 86
    "sett edgeDetectorGlobals",                 // 87
    "sett edgeDetectorSlot",                    // 88
    "sett logFile",                             // 89 logFile
    "sett logFile",                             // 90 logTime
    "sett debugTestValue",                      // 91
    "sett toneMapping,ray",                     // 92 toneMapper
    "oct limits",                               // 93 octree
    "sett pixelFilter",                         // 94
    "sett mipMap",                              // 95
    "group add;group attachSet",                // 96 objectSet
    "view size",                                // 97 previewSize
    "view remove",                              // 98 removeView
    "view close",                               // 99 previewClose
    "view singleSide",                          // 100 camSingleSide
    "view aspect",                              // 101 camAspect
    "view frameSize",                           // 102 frameSize
    "sett timePrecached",                       // 103
    "sett timeGradients",                       // 104
    "vertexMapOp ...,show",                     // 105 vertexMapShow
    "vertexMapOp ...,resize",                   // 106 vertexMapResize
    "view render",                              // 107 renderView
    "view save",                                // 108 outputSave
    "about",                                    // 109 aboutModule
    "view singleSide",                          // 110 cam_singleside
    "sett useMultiPass",                        // 111 usemultipass
    "fs openUrl",                               // 112 openUrl
    "pv flayer",                                // 113 flayer
    "pv",                                       // 114 previewer
    "sett toneMapping,z",                       // 115 zToneMapper
    "sett overrideSurface",                     // 116
    "sett overrideColor",                       // 117
    "sett overrideWire",                        // 118
    "shOb ...,physky",                          // 119 physky
    "shOb ...,physky",                          // 120 physky2
    "meshOp ...,vmap",                          // 121 meshVmap
    "meshOp ...,tag",                           // 122 meshTag
    "echo",                                     // 123 value
    "lightOp ...,photonMultiplier",             // 124 lightPhotonMultiplier
    "fg save",                                  // 125 saveGis
    "fg load",                                  // 126 loadGis
};

const KeywordNames* commandList() { return sharedKeywordRegistry().list(kwCommands); }

}  // namespace

int32_t commandGroup(int32_t number)
{
    return number >= 1 && number < commandSlotCount ? number / 32 : -1;
}

const char* commandName(int32_t number)
{
    return sharedKeywordRegistry().keyword(kwCommands, number);
}

int32_t commandNumber(const char* name)
{
    return static_cast<int32_t>(sharedKeywordRegistry().idOf(kwCommands, name));
}

const char* commandHelpLine(int32_t number)
{
    for (const HelpLine& h : kHelpLines)
        if (h.number == number) return h.text;
    return nullptr;
}

bool commandTakesCodeBlock(int32_t number)
{
    for (int32_t n : kCodeBlockCommands)
        if (n == number) return true;
    return false;
}

const char* deprecatedReplacement(int32_t id)
{
    return id >= 1 && id <= deprecatedReplacementCount ? kReplacements[id - 1] : nullptr;
}

int32_t commandNotBuilt(ZorvScriptParser& parser, int32_t number)
{
    // Describing it would invent a syntax: the prototypers list it as unavailable.
    if (parser.isDescribeMode()) return commandUnknown;
    if (parser.isExecuting()) {
        OwnedString message;
        message.assign("Command '");
        message.append(commandName(number) ? commandName(number) : "?");
        message.append("' is not available in this build");
        parser.reportError(message.c_str());
    }
    return commandDone;
}

// ---------------------------------------------------------------------------
// The command set

ZorvCommandSet::ZorvCommandSet()
{
    for (auto& h : handlers) h = nullptr;
    registerCommandHandlers(handlers);
    // Free numbers never run anything, whatever a registration says.
    for (int32_t n = 0; n < commandSlotCount; ++n)
        if (!commandName(n)) handlers[n] = nullptr;
}

ZorvCommandSet::~ZorvCommandSet() = default;

const KeywordNames* ZorvCommandSet::commandNames() { return commandList(); }

const KeywordNames* ZorvCommandSet::deprecatedNames()
{
    return sharedKeywordRegistry().list(kwDeprecatedCommands);
}

int32_t ZorvCommandSet::runCommand(ZorvScriptParser& parser, int32_t number)
{
    if (number < 0) return commandUnknown;
    return dispatchCommandGroup(parser, number / 32, number);
}

int32_t ZorvCommandSet::dispatchCommandGroup(ZorvScriptParser& parser, int32_t group, int32_t number)
{
    switch (group) {
    case 0: return runCommandGroup0(parser, number);
    case 1: return runCommandGroup1(parser, number);
    case 2: return runCommandGroup2(parser, number);
    case 3: return runCommandGroup3(parser, number);
    case 4: return runCommandGroup4(parser, number);
    default: return commandUnknown;
    }
}

int32_t ZorvCommandSet::runInGroup(ZorvScriptParser& parser, int32_t group, int32_t number)
{
    if (commandGroup(number) != group) return commandUnknown;
    CommandHandler h = handlers[number];
    return h ? h(parser, number) : commandUnknown;
}

int32_t ZorvCommandSet::runCommandGroup0(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 0, number); }
int32_t ZorvCommandSet::runCommandGroup1(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 1, number); }
int32_t ZorvCommandSet::runCommandGroup2(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 2, number); }
int32_t ZorvCommandSet::runCommandGroup3(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 3, number); }
int32_t ZorvCommandSet::runCommandGroup4(ZorvScriptParser& parser, int32_t number) { return runInGroup(parser, 4, number); }

bool ZorvCommandSet::setHandler(int32_t number, CommandHandler h)
{
    if (number < 1 || number >= commandSlotCount || !commandName(number)) return false;
    handlers[number] = h;
    return true;
}

CommandHandler ZorvCommandSet::handler(int32_t number) const
{
    return number >= 0 && number < commandSlotCount ? handlers[number] : nullptr;
}

void ZorvCommandSet::printDeprecated(ZorvScriptParser& parser, int32_t id)
{
    PGTextStream* log = parser.logStream();
    if (!log) return;
    const char* name = sharedKeywordRegistry().keyword(kwDeprecatedCommands, id);
    log->print("**! Deprecated command '").print(name ? name : "").print("' ignored.").endl(1);
    if (const char* replacement = deprecatedReplacement(id))
        log->print("     Replace with : '").print(replacement).print("'").endl(1);
}

ZorvCommandSet& defaultCommandSet()
{
    static ZorvCommandSet set;
    return set;
}

void installCommandSet(ZorvScriptParser& parser) { parser.setDispatcher(&defaultCommandSet()); }
