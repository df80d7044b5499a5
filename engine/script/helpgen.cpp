/*
 * Writes help for script commands and keyword lists in three shapes: console text, an HTML page
 * and a styled HTML fragment. The console writer builds a variant's line as arguments arrive; the
 * HTML writers work from the base's records once endVariant runs. Descriptions pass line by line
 * through a DescriptionProcessor, whose mode picks the markup. In HTML, commandBoundary stores the
 * command's name, endVariant opens the table at the first variant that passes the filter, and
 * commandBoundary closes it. The documentation link prefix is one value shared by the whole
 * process.
 */
#include "engine/script/helpgen.h"

#include <cstring>

#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/keywordlists.h"
#include "engine/script/textscanner.h"

namespace {

OwnedString& linkPrefix()
{
    // Created on first use, so it is ready even if another static initialiser asks for it. The
    // writers fetch the prefix anew for each link, so a change applies from the next link on.
    static OwnedString prefix("commands/");
    return prefix;
}

// The type text of a value argument: the record's type name, else the
// table's with the expected size.
OwnedString typeText(const PrototypeArg& a)
{
    OwnedString t;
    if (!a.typeName.isEmpty()) {
        t.assign(a.typeName.c_str());
    } else {
        t.assign(dtTypeName(a.kind));
        // A size of 0 means none is shown. A table name T with size 3 gives T[3]; a record with
        // its own type name never gets a size.
        if (a.size) {
            t.append("[");
            t.appendUnsigned(a.size);
            t.append("]");
        }
    }
    return t;
}

// Kinds that print as their type name alone, without an argument name, default or repeat braces.
bool isNamedKind(int32_t kind)
{
    return kind == protoKindNewSymbol || kind == protoKindCode || kind == protoKindArguments ||
           kind == protoKindAnimVectors;
}

}  // namespace

const char* documentationLinkPrefix() { return linkPrefix().c_str(); }
void setDocumentationLinkPrefix(const char* prefix) { linkPrefix().assign(prefix); }

void writeHtmlEscaped(PGTextStream& out, const char* text)
{
    if (!text) return;
    // Plain characters are gathered here and printed in runs, so the stream gets one call per run
    // instead of one per character. For "a<b" it gets "a", the entity, then "b".
    char run[256];
    size_t n = 0;
    auto flush = [&] {
        run[n] = 0;
        if (n) out.print(run);
        n = 0;
    };
    for (const char* p = text; *p; ++p) {
        const char* entity = *p == '<' ? "&lt;" : *p == '>' ? "&gt;" : *p == '&' ? "&amp;" : nullptr;
        if (entity) {
            flush();
            out.print(entity);
        } else {
            run[n++] = *p;
            // Flushes at 255 characters, because flush writes a terminating zero at run[n] and
            // needs the last slot for it.
            if (n == sizeof run - 1) flush();
        }
    }
    flush();
}

// ---------------------------------------------------------------------------
// Description processing

DescriptionProcessor::DescriptionProcessor(PrototyperBase& w, int32_t l) : writer(w), level(l) {}
DescriptionProcessor::~DescriptionProcessor() = default;

void DescriptionProcessor::switchMode(int32_t m)
{
    // Staying in the same mode does nothing, which is what lets consecutive table lines share one
    // table.
    if (m == mode) return;
    // The old mode is closed before the new one opens, so the tags of two modes never overlap.
    endMode(mode);
    mode = m;
    beginMode(mode);
}

void DescriptionProcessor::process(const char* text)
{
    if (!text) return;
    OwnedString copy(text);
    copy.forEachLine(0, *this);
    // Closes whatever the last line left open, such as a table or code block at the end of the
    // text.
    switchMode(modeNormal);
}

// Scans the line to settle the mode, then writes it. A bar starts or continues a table, a colon as
// the very last character makes a header, and a line without either ends a table. Code and see
// modes last over the following lines until the next header or the end of the text.
void DescriptionProcessor::processLine(const char* line)
{
    bool sawBar = false;
    for (const char* p = line;; ++p) {
        // The first hit decides: in normal mode "a|b:" is a table row, since the bar is met before
        // the colon.
        if (*p == '|') {
            if (mode == modeNormal) {
                switchMode(modeTable);
                break;
            }
            // In code and see modes a bar is ordinary text, so the scan goes on and may still find
            // a header colon.
            if (mode == modeTable) break;
            sawBar = true;
            continue;
        }
        // A colon followed by anything, even a space, is plain text.
        if (*p == ':' && p[1] == 0) {
            switchMode(modeHeader);
            writeLine(line, nullptr);
            // Ends the header at once so its markup covers this line only; the section word may
            // then open another mode.
            switchMode(modeNormal);
            const char* w = line;
            while (*w == ' ' || *w == '\t') ++w;
            // The lookup key is the header without leading blanks, colon or trailing blanks, in
            // lower case: "  Notes :" looks up "notes".
            OwnedString word;
            word.assignRange(w, p);
            word.trimRight();
            word.toLower();
            // Without a section word list the id is 0, and the lines below the header stay in
            // normal mode.
            int64_t id = writer.sectionWords && writer.sectionWords->index
                             ? writer.sectionWords->index->idOf(word.c_str(), 0)
                             : 0;
            if (id == 1 || id == 2) switchMode(modeCode);
            else if (id == 3) switchMode(modeSee);
            return;
        }
        if (!*p) {
            // Text without a bar, including an empty line, closes the table before it is written.
            if (mode == modeTable && !sawBar) switchMode(modeNormal);
            break;
        }
    }
    if (mode == modeSee) {
        const KeywordNames* cmds = writer.keywords ? writer.keywords->list(kwCommands) : nullptr;
        const char* c = line;
        // A missing command list gives id 0 and is handled like an unknown name: a note is written
        // and the line itself is dropped.
        int64_t id = cmds ? TextScanner::readIndexOrName(nullptr, c, *cmds, true) : 0;
        if (id <= 0) {
            writer.note("Missing 'see:' link");
            return;
        }
        // Ids count from 1 while names is indexed from 0. The list's own spelling is passed as the
        // link, so it matches the name in the list whatever was typed.
        writeLine(c, cmds->names[id - 1]);
        return;
    }
    writeLine(line, nullptr);
}

// Indents by one space, two more per level and one more for code and table lines, so a code line
// at level 2 starts after 6 spaces. Table bars are printed as they are.
void DescriptionProcessorHelp::writeLine(const char* line, const char* link)
{
    PGTextStream& out = writer.out;
    OwnedString text(" ");
    for (int32_t i = 0; i < level; ++i) text.append("  ");
    if (mode == modeCode || mode == modeTable) text.append(" ");
    if (mode == modeSee) {
        text.append(" ");
        text.append(link);
        text.append(" ");
    }
    text.append(line);
    out.print(text.c_str()).endl(1);
}

// Must open exactly the modes that endMode closes. Normal and see modes have no tag of their own.
void DescriptionProcessorHtml::beginMode(int32_t m)
{
    PGTextStream& out = writer.out;
    if (m == modeCode) out.print("<code>");
    else if (m == modeTable) out.print("<table>").endl(1);
    else if (m == modeHeader) out.print("<b>");
}

void DescriptionProcessorHtml::endMode(int32_t m)
{
    PGTextStream& out = writer.out;
    if (m == modeCode) out.print("</code>");
    else if (m == modeTable) out.print("</table>").endl(1);
    else if (m == modeHeader) out.print("</b>");
}

void DescriptionProcessorHtml::writeLine(const char* line, const char* link)
{
    PGTextStream& out = writer.out;
    // Opens the first cell; each bar then closes one cell and opens the next, and the end of the
    // line closes the row. "a|b" becomes a row of two cells, "|a" a row whose first cell is empty.
    if (mode == modeTable) out.print("<tr><td>");
    if (mode == modeSee && link) {
        // The target is the anchor that ParseHtmlPrototyper::openTable writes under the command's
        // name.
        out.print("<a href='#").print(link).print("'>").print(link).print("</a>").endl(1);
    }
    bool italic = false, bold = false;
    for (const char* p = line; *p; ++p) {
        char c = *p;
        // HTML folds runs of spaces, so code lines use non-breaking ones to keep their
        // indentation.
        if (c == ' ') out.print(mode == modeCode ? "&nbsp;" : " ");
        else if (c == '"' && mode != modeCode) out.print((italic = !italic) ? "<i>" : "</i>");
        else if (c == '\'' && mode != modeCode) out.print((bold = !bold) ? "<b>" : "</b>");
        else if (c == '|' && mode == modeTable) out.print("</td><td>");
        else if (c == '<') out.print("&lt;");
        else if (c == '>') out.print("&gt;");
        else if (c == '&') out.print("&amp;");
        else out.printChar(c);
    }
    // The switches start afresh with each line, so an unpaired quote reaches to the end of its
    // line and its tag is closed here.
    if (italic) out.print("</i>");
    if (bold) out.print("</b>");
    if (mode == modeTable) out.print("</td></tr>");
    else out.print("<br/>").endl(1);
}

// ---------------------------------------------------------------------------
// Console help

ParseHelpPrototyper::ParseHelpPrototyper(PGTextStream& o, const KeywordRegistry* k, uint32_t f)
    : PrototyperBase(o, k), flags(f)
{
}

void ParseHelpPrototyper::note(const char* text) { out.print("**! ").print(text).endl(1); }

void ParseHelpPrototyper::commandBoundary(bool begin, const char* name)
{
    // One blank line follows each command. The boundary without a name belongs to the whole
    // listing and prints nothing.
    if (!begin && name) out.endl(1);
}

// Both prefixes are four characters wide, so the arguments of later variants line up under the
// first.
void ParseHelpPrototyper::beginVariant(int32_t index, const char*) { line.assign(index == 0 ? "--- " : "    "); }

// Appends one argument and its separator to the line that beginVariant started. A repeated value
// with a default reads {<T> name=default,...}.
void ParseHelpPrototyper::addArgument(const PrototypeArg& a)
{
    OwnedString text;
    if (isNamedKind(a.kind)) {
        text.assign(dtTypeName(a.kind));
    } else if (a.kind == protoKindCommand) {
        text.assign(a.name.c_str());
    } else if (a.kind == protoKindEnum) {
        text.assign(a.typeName.c_str());
    } else {
        if (a.repeated) text.append("{");
        text.append("<");
        text.append(typeText(a).c_str());
        text.append("> ");
        text.append(a.name.c_str());
        if (!a.defaultValue.isEmpty()) {
            text.append("=");
            text.append(a.defaultValue.c_str());
        }
        if (a.repeated) text.append(",...}");
    }
    // A hidden argument keeps its width as dots: a five-letter keyword becomes "....." and the
    // columns after it stay aligned. Its separator is still printed below.
    if (a.visibility == 0) {
        size_t n = text.length();
        text.clear();
        text.repeat(".", n);
    }
    line.append(text.c_str());
    switch (a.separator) {
    // Position 0 is followed by a space, later ones by a comma.
    case protoSepNext: line.append(a.position != 0 ? "," : " "); break;
    case protoSepBlock: line.append(" "); break;
    case protoSepOptionalEnd: line.append("[;]"); break;
    case protoSepComment: line.append(" #comment#"); break;
    case protoSepEnd: line.append(";"); break;
    default: break;
    }
}

void ParseHelpPrototyper::endVariant(const PrototypeVariant& v)
{
    out.print(line.c_str()).endl(1);
    // Goes from the deepest level up to nextDivergeLevel1 and leaves lower levels out for this
    // variant. With levelsUsed 3 and nextDivergeLevel1 2, levels 3 and 2 are written.
    for (int32_t l = v.levelsUsed; l >= v.nextDivergeLevel1 && l >= 0; --l) {
        // levelsUsed may lie beyond the description array, so the index is tested before the text
        // is read.
        if (l >= protoDescriptionLevels || v.descriptions[l].text.isEmpty()) continue;
        DescriptionProcessorHelp p(*this, l);
        p.process(v.descriptions[l].text.c_str());
    }
}

void ParseHelpPrototyper::listingBoundary(bool begin, int32_t pass)
{
    if (begin && pass == 0) out.print("*** Zorv script keywords list:").endl(1);
}

void ParseHelpPrototyper::listKeywords(const KeywordNames& list, const char* name, int32_t)
{
    out.print("*** '").print(name).print("' keywords").endl(1);
    int32_t ids[1024];
    // The ids arrive in sorted order and count from 1, hence the - 1 when a name is read. The
    // capacity passed must match the array.
    int32_t n = sortedKeywordIds(list, ids, 1024);
    for (int32_t i = 0; i < n; ++i) {
        out.print("    ").print(list.names[ids[i] - 1]);
        if (flags & 2) out.print("=").printInt32(ids[i]);
        out.endl(1);
    }
}

// ---------------------------------------------------------------------------
// HTML page

PrototyperFiltered::~PrototyperFiltered() = default;

// The XOR flips bit 0x100, so that bit is in the mask unless the flag is given, while 0x200 is
// taken as it is: flags 0 give mask 0x100, 0x200 gives 0x300 and 0x300 gives 0x200. endVariant
// tests description values against this mask.
ParseHtmlPrototyper::ParseHtmlPrototyper(PGTextStream& o, const KeywordRegistry* k, uint32_t f)
    : PrototyperDelayed(o, k), filterMask((f & 0x300) ^ 0x100), flags(f)
{
}

void ParseHtmlPrototyper::beginListing()
{
    out.print("<!DOCTYPE html>").endl(1);
    out.print("<html>").endl(1);
    out.print("<title>Zorv commands</title>").endl(1);
    out.print("<h1>Zorv commands</h1>").endl(1);
    // An index of every command, linking its table below.
    const KeywordNames* cmds = keywords ? keywords->list(kwCommands) : nullptr;
    // Without a command list the page still has its head and title, just no index.
    if (!cmds) return;
    int32_t ids[1024];
    const int32_t n = sortedKeywordIds(*cmds, ids, 1024);
    out.print("<p>").endl(1);
    for (int32_t i = 0; i < n; ++i) {
        const char* c = cmds->names[ids[i] - 1];
        out.print("<a href='#");
        writeHtmlEscaped(out, c);
        out.print("'>");
        writeHtmlEscaped(out, c);
        out.print("</a>").endl(1);
    }
    out.print("</p>").endl(1);
}

void ParseHtmlPrototyper::endListing() { out.print("</html>").endl(1); }

void ParseHtmlPrototyper::commandBoundary(bool begin, const char* commandName)
{
    // A null name marks the start or end of the whole listing; a real name marks one command.
    if (!commandName) {
        if (begin) beginListing();
        else endListing();
        return;
    }
    if (begin) {
        name.assign(commandName);
        // The table is left for endVariant to open, so a command whose variants are all filtered
        // out leaves no heading or empty table behind.
        tableOpen = false;
    } else if (tableOpen) {
        closeTable();
        tableOpen = false;
    }
}

void ParseHtmlPrototyper::openTable(const PrototypeVariant&)
{
    out.print("<a name='").print(name.c_str()).print("'></a>").print("<h2>").print(name.c_str()).print("</h2>").endl(1);
    out.print("<table>").endl(1);
}

void ParseHtmlPrototyper::closeTable()
{
    out.print("</table>").endl(1);
    if (flags & 2) {
        out.print("<b>online:</b><br/>").endl(1);
        out.print("<a href='").print(documentationLinkPrefix()).print(name.c_str()).print("'>wikipage</a>").endl(1);
    }
}

// Answers for the variant being written: endVariant sets descriptions before any cell asks. Before
// the first variant, or for a level outside the array, the answer is no.
bool ParseHtmlPrototyper::descriptionHasText(int32_t level) const
{
    return descriptions && level >= 0 && level < protoDescriptionLevels && !descriptions[level].text.isEmpty();
}

// Column where a level's description begins: 0 for level 0, else the column of the level-th enum
// record. For command, enum, value, enum, level 2 starts at column 3. If there are too few enums
// it returns recordCount, which leaves a width of 0.
int32_t ParseHtmlPrototyper::startColumn(int32_t level) const
{
    if (level == 0) return 0;
    int32_t seen = 0;
    for (int32_t i = 0; i < recordCount; ++i)
        if (records[i].kind == protoKindEnum && ++seen == level) return i;
    return recordCount;
}

// styledCell only changes the markup of the comment separator: a class for the styled fragment, a
// font colour for the plain page.
void ParseHtmlPrototyper::writeSeparator(const PrototypeArg& a, bool styledCell)
{
    switch (a.separator) {
    case protoSepNext: out.print(a.position != 0 ? "," : "&nbsp;"); break;
    case protoSepBlock: out.print("&nbsp;"); break;
    case protoSepOptionalEnd: out.print("[;]"); break;
    case protoSepComment:
        out.print(styledCell ? "<code class='comment'>#comment#</code>" : " <font color='green'>#comment#</font>");
        break;
    case protoSepEnd: out.print(";"); break;
    default: break;
    }
}

void ParseHtmlPrototyper::writeCell(const PrototypeArg& a)
{
    out.print("<td><code>");
    // A hidden argument still gets its empty cell, so the columns of all variants stay aligned in
    // the table.
    if (a.visibility != 0) {
        if (isNamedKind(a.kind)) {
            writeHtmlEscaped(out, dtTypeName(a.kind));
        } else if (a.kind == protoKindCommand) {
            out.print("<font color='blue'><b>");
            writeHtmlEscaped(out, a.name.c_str());
            out.print("</b></font>");
        } else if (a.kind == protoKindEnum) {
            // Flag 8 puts the argument's name in front of the keyword as a grey label.
            if (flags & 8) {
                out.print("<font color='gray'>");
                writeHtmlEscaped(out, a.name.c_str());
                out.print(":</font>");
            }
            out.print("<font color='blue'>");
            writeHtmlEscaped(out, a.typeName.c_str());
            out.print("</font>");
        } else {
            if (a.repeated) out.print("{");
            out.print("&lt;<i>");
            writeHtmlEscaped(out, typeText(a).c_str());
            out.print("</i>&gt;&nbsp;<b>");
            writeHtmlEscaped(out, a.name.c_str());
            out.print("</b>");
            if (!a.defaultValue.isEmpty()) {
                out.print("=<font color='maroon'>");
                writeHtmlEscaped(out, a.defaultValue.c_str());
                out.print("</font>");
            }
            if (a.repeated) out.print(",...}");
        }
        writeSeparator(a, false);
        out.endl(1);
    }
    out.print("</code></td>").endl(1);
}

void ParseHtmlPrototyper::writeVariantRow()
{
    out.print("<tr>").endl(1);
    // One cell per record keeps column numbers equal to record indexes, which startColumn and the
    // colspans rely on.
    for (int32_t i = 0; i < recordCount; ++i) writeCell(records[i]);
    out.print("</tr>").endl(1);
}

void ParseHtmlPrototyper::writeDescriptionRows(const PrototypeVariant& v, int32_t endLevel)
{
    for (int32_t l = v.levelsUsed; l >= v.nextDivergeLevel1 && l >= 0; --l) {
        // Levels from endLevel on were cut by the filter in endVariant.
        if (l >= endLevel || l >= protoDescriptionLevels || v.descriptions[l].text.isEmpty()) continue;
        int32_t start = startColumn(l);
        int32_t width = recordCount - start;
        out.print("<tr>").endl(1);
        // An empty cell fills the columns left of the description. With 5 records and start 2 it
        // spans 2 columns and the text spans the other 3; a span of 1 needs no attribute.
        if (start != 0) {
            out.print("<td");
            if (start > 1) out.print(" colspan='").printInt32(start).print("'");
            out.print("></td>").endl(1);
        }
        out.print("<td");
        if (width > 1) out.print(" colspan='").printInt32(width).print("'");
        out.print(">").print("&nbsp;&nbsp;");
        DescriptionProcessorHtml p(*this, l);
        p.process(v.descriptions[l].text.c_str());
        out.print("</td>").endl(1);
        out.print("</tr>").endl(1);
    }
}

void ParseHtmlPrototyper::endVariant(const PrototypeVariant& v)
{
    // The first level whose value shares no bit with the mask ends the rows;
    // at level 0 the variant is left out.
    int32_t endLevel = v.levelsUsed + 1;
    // With levelsUsed 3 and no shared bit at level 2, endLevel becomes 2: the full variant row is
    // written, but only descriptions of levels 0 and 1 can follow. If no level fails, endLevel
    // stays past the last one.
    for (int32_t l = 0; l <= v.levelsUsed && l < protoDescriptionLevels; ++l) {
        if ((v.descriptions[l].value & filterMask) == 0) {
            endLevel = l;
            break;
        }
    }
    if (endLevel == 0) return;
    // Has to be set before the row is written, since the styled cells ask descriptionHasText.
    descriptions = v.descriptions;
    if (!tableOpen) {
        openTable(v);
        tableOpen = true;
    }
    writeVariantRow();
    writeDescriptionRows(v, endLevel);
}

void ParseHtmlPrototyper::listingBoundary(bool begin, int32_t pass)
{
    // Only pass 0 writes the frame of the document; other passes add nothing here.
    if (pass != 0) return;
    if (begin) {
        out.print("<!DOCTYPE html>").endl(1);
        out.print("<html>").endl(1);
        out.print("<title>Zorv keywords</title>").endl(1);
        out.print("<h1>Zorv keywords</h1>").endl(1);
    } else {
        out.print("</html>").endl(1);
    }
}

void ParseHtmlPrototyper::listKeywords(const KeywordNames& list, const char* listName, int32_t)
{
    out.print("<a name='").print(listName).print("'></a>").endl(1);
    out.print("<h2>").print(listName).print("</h2>").endl(1);
    out.print("<code>").endl(1);
    int32_t ids[1024];
    int32_t n = sortedKeywordIds(list, ids, 1024);
    for (int32_t i = 0; i < n; ++i) {
        writeHtmlEscaped(out, list.names[ids[i] - 1]);
        out.endl(1);
    }
    out.print("</code>").endl(1);
}

// ---------------------------------------------------------------------------
// Styled HTML fragment

ParseStyledHtmlPrototyper::ParseStyledHtmlPrototyper(PGTextStream& o, const KeywordRegistry* k, uint32_t f)
    : ParseHtmlPrototyper(o, k, f)
{
    styled = true;
}

// Writes only a body, without title or command index.
void ParseStyledHtmlPrototyper::beginListing() { out.print("<body>").endl(1); }
void ParseStyledHtmlPrototyper::endListing() { out.print("</body>").endl(1); }

// Puts the level 0 description above the table, taken from the first variant that passed the
// filter. That is why the styled writeDescriptionRows leaves level 0 out.
void ParseStyledHtmlPrototyper::openTable(const PrototypeVariant& v)
{
    out.print("<div class='title'>").print(name.c_str()).print("</div>").endl(1);
    if (!v.descriptions[0].text.isEmpty()) {
        out.print("<div class='cmdDescription'>").endl(1);
        out.print("&nbsp;&nbsp;");
        DescriptionProcessorHtml p(*this, 0);
        p.process(v.descriptions[0].text.c_str());
        out.endl(1);
    } else {
        // The empty block has its own class, so a style sheet can mark commands without a
        // description. The closing tag below serves both branches.
        out.print("<div class='cmdDescriptionMissing'>");
    }
    out.print("</div>").endl(1);
    if (flags & 2)
        out.print("<a class='wikiLink' href='").print(documentationLinkPrefix()).print(name.c_str()).print("'>wikipage</a>").endl(1);
    out.print("<table class='command_proto' id='").print(name.c_str()).print("' border=0 cellpadding=0 cellspacing=0>").endl(1);
    out.print(" <tbody>").endl(1);
}

void ParseStyledHtmlPrototyper::closeTable()
{
    out.print(" </tbody>").endl(1);
    // The documentation link is not repeated here, as openTable has already written it above the
    // table.
    out.print("</table>").endl(1);
}

// The id of a keyword's help row: the command and the keywords of the path
// up to that cell. Several commands share keyword lists ("light" of
// "lightAdd" and "light", "outputFormats" of every save form), and one
// command can reach a list on two paths, so the list and keyword alone
// would name several rows; the variant row's number sets apart the paths
// that pass the same lists.
static void writeHelpId(PGTextStream& out, const char* command, const PrototypeArg* records, int32_t index,
                        int32_t variant)
{
    // For command "light", a keyword "add" at or before index and variant 3, this writes
    // "light_add_3 help". The click handler and the help row must both produce this very string,
    // so both call this function.
    writeHtmlEscaped(out, command);
    for (int32_t j = 0; j <= index; ++j) {
        if (records[j].kind != protoKindEnum) continue;
        out.print("_");
        writeHtmlEscaped(out, records[j].typeName.c_str());
    }
    out.print("_").printInt32(variant).print(" help");
}

void ParseStyledHtmlPrototyper::writeVariantRow()
{
    // Counted before the cells are written, because their click handlers and the help rows that
    // follow use the same number.
    ++variantRow;
    out.print("  <tr valign='bottom'>").endl(1);
    for (int32_t i = 0; i < recordCount; ++i) writeCell(records[i]);
    out.print("  </tr>").endl(1);
}

void ParseStyledHtmlPrototyper::writeCell(const PrototypeArg& a)
{
    out.print("   <td");
    // The cell tag is already begun, so a hidden argument only has to finish it; no class or click
    // handler is added.
    if (a.visibility == 0) {
        out.print("></td>").endl(1);
        return;
    }
    // Keyword cells open the help row of their level on click.
    if (a.kind == protoKindEnum) {
        // Only a keyword with a description gets a click handler, so nothing points at a help row
        // that has no text.
        bool described = descriptionHasText(static_cast<int32_t>(a.level));
        out.print(described ? " class='description'" : " class='descriptionMissing'");
        if (described) {
            // Keyword lists are shared by commands: the command name keeps the ids unique.
            out.print(" onclick=\"show('");
            // The index comes from pointer arithmetic, so a must be an element of records, as it
            // is in writeVariantRow; a copy would give a meaningless index. The id matches the
            // help row's only if this cell is the one startColumn finds for a.level.
            writeHelpId(out, name.c_str(), records, static_cast<int32_t>(&a - records), variantRow);
            out.print("')\"");
        }
    }
    out.print("><code class='arguments'>");
    if (a.kind == protoKindNewSymbol) {
        out.print("<code class='newSymbol'>").print(dtTypeName(a.kind)).print("</code>");
    } else if (a.kind == protoKindCommand) {
        out.print("<code class='enumerateCommand'>");
        writeHtmlEscaped(out, a.name.c_str());
        out.print("</code>");
    } else if (a.kind == protoKindCode || a.kind == protoKindArguments || a.kind == protoKindAnimVectors) {
        const char* cls = a.kind == protoKindCode ? "sectionCode" : a.kind == protoKindArguments ? "sectionArguments"
                                                                                                 : "sectionVarlenData";
        out.print("<code class='").print(cls).print("'>").print(dtTypeName(a.kind)).print("</code>");
    } else if (a.kind == protoKindEnum) {
        if (flags & 8) {
            out.print("<code class='enumerateSubGroup'>");
            writeHtmlEscaped(out, a.name.c_str());
            out.print(":</code>");
        }
        out.print("<code class='enumerateSubType'>");
        writeHtmlEscaped(out, a.typeName.c_str());
        out.print("</code>");
    } else {
        OwnedString t;
        // The type text serves as a CSS class as well as visible text. The size is therefore added
        // only to the visible part, and T[3] keeps the class T.
        t.assign(a.typeName.isEmpty() ? dtTypeName(a.kind) : a.typeName.c_str());
        if (a.repeated) out.print("{");
        out.print("<code class='typeName ");
        writeHtmlEscaped(out, t.c_str());
        out.print("'>&lt;");
        writeHtmlEscaped(out, t.c_str());
        if (a.size && a.typeName.isEmpty()) out.print("[").printUInt32(a.size).print("]");
        out.print("&gt;</code>&nbsp;<code class='argument ");
        writeHtmlEscaped(out, t.c_str());
        out.print("'>");
        writeHtmlEscaped(out, a.name.c_str());
        out.print("</code>");
        if (!a.defaultValue.isEmpty()) {
            out.print("=<code class='defaultValue'>");
            writeHtmlEscaped(out, a.defaultValue.c_str());
            out.print("</code>");
        }
        if (a.repeated) out.print(",...}");
    }
    writeSeparator(a, true);
    out.endl(1);
    out.print("   </code></td>").endl(1);
}

void ParseStyledHtmlPrototyper::writeDescriptionRows(const PrototypeVariant& v, int32_t endLevel)
{
    // Runs from the shallowest level to the deepest, the reverse of the plain page.
    for (int32_t l = v.nextDivergeLevel1; l <= v.levelsUsed; ++l) {
        if (l <= 0 || l >= endLevel || l >= protoDescriptionLevels || v.descriptions[l].text.isEmpty()) continue;
        int32_t start = startColumn(l);
        int32_t width = recordCount - start;
        out.print("  <tr>").endl(1);
        if (start != 0) {
            out.print("   <td");
            if (start > 1) out.print(" colspan='").printInt32(start).print("'");
            out.print("></td>").endl(1);
        }
        // startColumn returns recordCount when no keyword belongs to the level. There is no record
        // to name then, so the id is made of the variant number alone.
        const PrototypeArg* key = start < recordCount ? &records[start] : nullptr;
        out.print("   <td valign='bottom' id='");
        if (key) writeHelpId(out, name.c_str(), records, start, variantRow);
        else out.print("_").printInt32(variantRow).print(" help");
        // The row starts out hidden; the show call in the keyword cell refers to it by this id.
        out.print("' class='help_line' style='display:none;'");
        if (width > 1) out.print(" colspan='").printInt32(width).print("'");
        out.print(">").endl(1);
        out.print("    <div class='help'>").endl(1);
        out.print("&nbsp;&nbsp;");
        DescriptionProcessorHtml p(*this, l);
        p.process(v.descriptions[l].text.c_str());
        out.endl(1);
        out.print("    </div>").endl(1);
        out.print("   </td>").endl(1);
        out.print("  </tr>").endl(1);
    }
}
