/*
 * Builds the Markdown reference by running the help writer for one command at a time into a string
 * and wrapping that text in pages. A fixed topic table assigns command names to pages;
 * markdownReference() checks the names against the command table, puts the leftover commands on
 * the last page, and fills the index while it writes the topic pages. Index summaries come from
 * the same help text, recognised by the blanks in front of its lines. helpExamples() relies on
 * that layout too when it cuts out the code sections.
 */
#include "commands/reference.h"

#include <set>
#include <sstream>

#include "commands/commandtable.h"
#include "core/textstream.h"
#include "engine/script/prototyper.h"
#include "engine/script/scriptparser.h"

namespace {

// Keeps what the help writer prints, one "\n" per line end.
class StringStream : public PGTextStream {
public:
    StringStream() : PGTextStream(nullptr) {}
    void write(const char* t) override { text += t ? t : ""; }
    // The kind of line end is ignored, so the text has the same breaks whatever the help writer
    // asks for.
    void endLine(int) override { text += "\n"; }
    std::string text;
};

std::vector<std::string> words(const char* list)
{
    std::vector<std::string> out;
    std::istringstream in(list);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The first line of the command's own description: the help writer prints
// it with a single blank in front (variant lines start with "---" or four
// blanks, deeper descriptions and code with more blanks).
std::string summaryOf(const std::string& help)
{
    std::istringstream in(help);
    std::string line;
    // The size test keeps line[1] in range. Lines ending in a colon are titles such as "example:"
    // and are passed over; " Adds a light." gives "Adds a light.".
    while (std::getline(in, line))
        if (line.size() > 1 && line[0] == ' ' && line[1] != ' ' && line.back() != ':') return line.substr(1);
    return "";
}

// Lowers ASCII letters only, so "objectAdd" becomes "objectadd", the form Markdown viewers
// commonly give a heading's anchor. It is also the key for finding duplicates, so names that
// differ only in case count as one command.
std::string anchorOf(const std::string& name)
{
    std::string a;
    for (char c : name) a += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return a;
}

}  // namespace

const std::vector<ReferenceTopic>& referenceTopics()
{
    // The order here is the order of the pages and of the index. The last entry also takes the
    // commands no topic names, so a topic added after it would take over that role.
    static const std::vector<ReferenceTopic> topics = {
        {"scene.md", "Shapes, objects and groups",
         "What is in the scene: shapes, the objects that place them, object groups and instances.",
         "objectAdd shape shapeAdd shapeSelection shapeSelectionOp group groupLink instanceAdd instanceLinkAdd "
         "portalAdd clear objectInfo"},
        {"shading.md", "Surfaces, textures and materials",
         "How objects look: surfaces, the blends that layer them, textures and their mappings, materials and "
         "shader nodes.",
         "surface surfaceOp blend texture mapping metaTexture metaTextureSet material metaSurface materialSet "
         "shaderNode displaceMap fiberPack fiberPackOp"},
        {"lights.md", "Lights, sky and background",
         "Light sources, the background a ray sees when it leaves the scene, the environment and sky models.",
         "lightAdd light lightOp lopt shadowMap background environment shOb shObOp"},
        {"camera.md", "Camera, views and output",
         "Where the picture is seen from, the preview windows and what happens to the finished picture.",
         "camera view pv postProcess"},
        {"render.md", "Rendering and settings",
         "Starting a render and the settings that shape it: global illumination, photon maps, threads, the "
         "octree and the compute devices.",
         "render sett fg pm threads oct rayCast openCl gpGpu pause"},
        {"meshes.md", "Meshes, vertex maps and import",
         "Polygon meshes, the maps of values on their vertices and the importers of LightWave and 3D Studio "
         "scenes.",
         "mesh meshAddPoly meshOp meshesOptions vertexMap vertexMapOp vertex2d vertex3d vertexData lw tds"},
        {"animation.md", "Animation", "Animated objects and frame rendering.", "anim animOb animObLink"},
        {"bitmaps.md", "Bitmaps", "Pictures held in the scene: made, loaded, changed and saved.",
         "bitmap bitmapData bitmapOp"},
        {"language.md", "Script language",
         "Variables, control flow, functions and classes, and the statements that run other scripts.",
         "var variable double string stringId vector color axes coordSys reference delete symbolsDelete if for "
         "while function class method classObject return include parse parseMode z2 rem echo end exit stop"},
        {"system.md", "Instance, files and tools",
         "The engine instance, the file system, the network and help itself.",
         "help commandsProtos about showInfo reset zorv interactive fs net platform"},
    };
    return topics;
}

std::string commandHelpText(ZorvScriptParser& parser, int32_t number)
{
    StringStream out;
    generatePrototypes(parser, out, 0, 0, number);
    return out.text;
}

// Goes line by line with at most one section open. A title line opens a section and fixes its
// indent, and deeper lines are added to it. A blank line, a variant line or a line no deeper than
// the title closes it. A section without code lines gives no entry.
std::vector<std::string> helpExamples(const std::string& helpText)
{
    std::vector<std::string> out;
    std::istringstream in(helpText);
    std::string line;
    bool inCode = false;
    size_t indent = 0;
    std::string current;
    // Closing with nothing open stores nothing, so the loop can call this without asking whether a
    // section is open.
    auto finish = [&] {
        if (!current.empty()) out.push_back(current);
        current.clear();
        inCode = false;
    };
    while (std::getline(in, line)) {
        size_t blanks = line.find_first_not_of(' ');
        if (blanks == std::string::npos) {
            finish();
            continue;
        }
        std::string text = line.substr(blanks);
        // A variant line closes a section even when it lies deeper than the section's title.
        const bool variantLine = text.compare(0, 3, "---") == 0 || (blanks == 4 && text[0] == '.');
        if (inCode && blanks > indent && !variantLine) {
            // Cuts the title's indent and one blank more: under a title at 2 blanks, a code line
            // at 3 comes out flush and one at 5 keeps 2.
            current += line.substr(indent + 1) + "\n";
            continue;
        }
        finish();
        // Tested after the code branch, so a deeper line that reads "code:" inside an open section
        // stays part of the code.
        if (text == "example:" || text == "Example:" || text == "code:" || text == "Code:") {
            inCode = true;
            indent = blanks;
        }
    }
    // The text may end inside a section, with no blank line to close it.
    finish();
    return out;
}

// Places all names before it writes a page, because the leftover commands must have joined the
// last topic by the time that topic's page is built.
std::vector<ReferencePage> markdownReference(ZorvScriptParser& parser)
{
    std::vector<ReferencePage> pages;
    std::set<std::string> placed;
    // Runs parallel to referenceTopics(): members[i] holds the names shown on the page of topic i.
    std::vector<std::vector<std::string>> members;
    for (const auto& t : referenceTopics()) {
        members.push_back({});
        // A listed name is kept only when the command table knows it and no earlier topic took it;
        // the insert both tests and marks it.
        for (const auto& w : words(t.commands))
            if (commandNumber(w.c_str()) > 0 && placed.insert(anchorOf(w)).second) members.back().push_back(w);
    }
    // Commands the table does not name go to the last topic.
    for (int32_t n = 1; n <= commandNumberMax; ++n) {
        // A number without a name is skipped.
        const char* name = commandName(n);
        if (name && placed.insert(anchorOf(name)).second) members.back().push_back(name);
    }

    std::string index =
        "# Zorv command reference\n"
        "\n"
        "Every command of the scene language, grouped by topic. Each command's section holds exactly what\n"
        "`help <command>;` prints in zorv: one line per form of the command (`---` starts the first form,\n"
        "dots stand for the words a form shares with the one above it), then what the form does.\n"
        "\n"
        "An argument shows as `<type> name`; `=value` after it is the value used when the statement ends\n"
        "before it (in `objectAdd`, also when the surface comes in its place), and `[;]` marks where a\n"
        "statement may end. Keywords are written as they are typed.\n"
        "\n"
        "These pages are generated from the command table: `tools/regen_reference.sh` writes them again,\n"
        "and the test `commands_dispatch` fails when they differ from what the engine prints, and runs\n"
        "every example they show. The same reference as one HTML page with an index:\n"
        "`zorv3l_64 -c \"commandsProtos 1,0,'zorv_reference.html';\"`.\n";
    for (size_t i = 0; i < referenceTopics().size(); ++i) {
        const ReferenceTopic& t = referenceTopics()[i];
        std::string page = std::string("# ") + t.title + "\n\n" + t.intro + "\n\n[All commands](index.md)\n";
        index += std::string("\n## [") + t.title + "](" + t.file + ")\n\n" + t.intro + "\n\n";
        for (const auto& name : members[i]) {
            const int32_t number = commandNumber(name.c_str());
            const std::string help = commandHelpText(parser, number);
            const std::string summary = summaryOf(help);
            index += "- [" + name + "](" + t.file + "#" + anchorOf(name) + ")";
            if (!summary.empty()) index += ": " + summary;
            index += "\n";
            // The heading is the bare command name, which the index link reaches through
            // anchorOf().
            page += "\n## " + name + "\n\n```text\n" + help;
            // The closing fence must start a line of its own, so a missing last line end is added.
            if (help.empty() || help.back() != '\n') page += "\n";
            page += "```\n";
        }
        pages.push_back({t.file, page});
    }
    // The index is complete only after the loop, so its page is put in front at the end.
    pages.insert(pages.begin(), ReferencePage{"index.md", index});
    return pages;
}
