/*
 * Turns templates with percent-sign keywords into text, and formats times and boxes for reports. A
 * caller fills a TemplateContext, and expandTemplate scans the template once, handing each name to
 * expandKeyword, which looks up its id in a keyword list built on first use and falls back to a
 * variable of the view's instance. buildOutputFileName completes a file name template before
 * expanding it, while promptText builds the prompt directly. The expansion functions append to the
 * caller's string, whereas buildOutputFileName, promptText and boxText replace its contents.
 */
#include "engine/nametemplates.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "core/containers.h"
#include "core/cpulevel.h"
#include "core/module.h"
#include "core/numtext.h"
#include "core/strings.h"
#include "core/textstream.h"
#include "engine/entrytable.h"
#include "engine/rendersettings.h"
#include "engine/script/datatype.h"
#include "engine/script/keywordlists.h"
#include "engine/script/scopelookup.h"
#include "engine/script/scopestack.h"
#include "engine/script/textscanner.h"
#include "engine/sceneinterfaces.h"
#include "engine/zinstance.h"
#include "image/imageio.h"

// The console's last break signal, not taken (core/textstream_stdio.cpp):
// the script ends as interrupted once the statement is over.
int peekConsoleSignal();

namespace {

// How much template text is expanded between two looks at Ctrl+C.
constexpr ptrdiff_t kTemplateBreakBytes = 4096;

// Ids in the keyword list "renderInfosStringFormat" (1 + position).
enum : int64_t {
    // The order must match the keyword list, because an id is the name's position plus one.
    // riUnused holds place 19 so that riFileFormat stays 20; a name added in the middle of only
    // one of the two shifts all the ids after it.
    riVer = 1, riDays, riHours, riMins, riSecs, riTime, riFile, riWidth, riHeight, riCentisecs,
    riSectime, riZorv, riThreads, riGroup, riPtime, riBuild, riNow, riPrompt, riUnused, riFileFormat,
    riCompiler, riPlatform, riExtension, riFrame, riBuffer, riBr, riArch, riBusWidth, riEndian, riScore,
    riNowStamp, riView, riDq, riCr, riLf, riSq, riLibraryDir, riCpu
};

const char* const kUnnamedGroup = "<unnamed object group>";
// The platform object's name on this system.
const char* const kPlatformName = "Linux";

struct TimeParts {
    uint32_t days, hours, minutes, seconds, tenths;
};

// Each unit is the whole count minus what the next larger unit covers, and tenths are cut, not
// rounded. For 93784500 ms, s is 93784, m 1563 and h 26, which gives 1 day, 2 hours, 3 minutes, 4
// seconds and 5 tenths.
TimeParts splitTime(uint32_t ms)
{
    uint32_t s = ms / 1000;
    uint32_t m = s / 60;
    uint32_t h = m / 60;
    TimeParts t;
    t.days = h / 24;
    t.hours = h - 24 * t.days;
    t.minutes = m - 60 * h;
    t.seconds = s - 60 * m;
    t.tenths = (ms % 1000) / 100;
    return t;
}

// Plain ASCII ranges, independent of the locale: bytes of accented or multi-byte letters end a
// name.
bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

void appendUnsignedText(OwnedString& out, uint64_t v) { out.appendUnsigned(v); }

// Pads to two digits but does not cut, so 7 becomes "07" and 100 would stay "100".
void appendTwoDigits(OwnedString& out, uint32_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02u", v);
    out.append(buf);
}

// A field of the build stamp "compiled='<date> <time>' compiler='<name>'".
void appendStampField(OwnedString& out, const char* key)
{
    const char* stamp = moduleBuildStamp();
    // The key includes the opening quote, so stepping over it lands on the first character of the
    // value. The value runs to the next quote, or to the end of the stamp if there is none; an
    // absent key appends nothing.
    const char* p = std::strstr(stamp, key);
    if (!p) return;
    p += std::strlen(key);
    const char* end = std::strchr(p, '\'');
    OwnedString part;
    part.assignRange(p, end ? end : p + std::strlen(p));
    out.append(part.c_str());
}

void appendNow(OwnedString& out)
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local)) return;
    // The C library's asctime form, without its line end.
    char buf[64];
    // On a zero result the buffer's contents are unspecified, so nothing may be appended from it.
    if (std::strftime(buf, sizeof buf, "%a %b %e %H:%M:%S %Y", &local) == 0) return;
    out.append(buf);
}

void appendCpu(OwnedString& out)
{
    ProcessorInfo info;
    std::memset(&info, 0, sizeof info);
    cpuLevel(&info);
    // Forces a terminator, so that building the string below stops inside the array even if the
    // name fills it completely.
    info.name[sizeof info.name - 1] = 0;
    OwnedString name(info.name);
    name.trimLeft();
    name.trimRight();
    // A processor name that is empty or only blanks still gives a visible word.
    out.append(name.isEmpty() ? "CPU" : name.c_str());
}

zinstance* instanceOf(const TemplateContext& c) { return c.view ? c.view->instance() : nullptr; }

// A name that is no keyword: a variable of the instance's global table.
void appendVariable(OwnedString& out, const char* lowerName, const TemplateContext& c)
{
    // Without a view, an instance, a symbol table or a name there is nothing to look up and the
    // placeholder vanishes. The empty name is the usual case for a lone "%" at the end of a
    // template.
    zinstance* zi = instanceOf(c);
    if (!zi || !zi->symbols() || !*lowerName) return;
    // The stack is declared before the lookup that receives its address, so it is destroyed after
    // it.
    SymbolScopeStack stack;
    stack.setBase(2, zi->symbols());
    ScopeStackLookup lookup(&stack);
    datatype* value = nullptr;
    autoobject* core = nullptr;
    if (!lookup.findSymbol(lowerName, value, core) || !value) return;
    OwnedString text;
    if (value->toString(text)) out.append(text.c_str());
}

void expandKeyword(OwnedString& out, const char* lowerName, const TemplateContext& c)
{
    // Ids start at 1, so 0 can mark a name that is no keyword; it reaches the default case and is
    // tried as a variable.
    int64_t id = keywordValue(renderInfoKeywords(), lowerName, 0);
    const uint32_t t = c.renderTimeMs;
    const TimeParts parts = splitTime(t);
    char buf[64];
    switch (id) {
    case riVer: out.append(zorvVersionLabel); break;
    case riDays:
    case riHours:
    case riMins:
    case riSecs:
        if (t == 0) {
            out.append("#");
        } else {
            appendUnsignedText(out, id == riDays    ? parts.days
                                    : id == riHours ? parts.hours
                                    : id == riMins  ? parts.minutes
                                                    : parts.seconds);
        }
        break;
    case riCentisecs:
        if (t == 0) out.append("#");
        else appendUnsignedText(out, parts.tenths);
        break;
    case riSectime:
        if (t == 0) {
            out.append("#");
        } else {
            secondsText(buf, t);
            out.append(buf);
        }
        break;
    case riTime:
        if (t == 0) {
            out.append("##h ##min ##sec");
        } else {
            // The hours are what remains after whole days, so they stay below 24 here; the day
            // count has its own keyword.
            appendTwoDigits(out, parts.hours);
            out.append("h ");
            appendTwoDigits(out, parts.minutes);
            out.append("min ");
            appendTwoDigits(out, parts.seconds);
            out.append("sec");
        }
        break;
    case riPtime:
        if (t != 0) {
            timeTextWithTenths(buf, t, c.fileName != nullptr);
            out.append(buf);
        }
        break;
    case riFile: out.append(c.fileName ? c.fileName : "<filename>"); break;
    case riWidth:
        if (c.view) out.appendInt(c.view->width);
        break;
    case riHeight:
        if (c.view) out.appendInt(c.view->height);
        break;
    case riZorv: out.append((c.flags & TemplateContext::forInfoBar) ? "\x01\x02\x03\x04" : "Zorv"); break;
    case riThreads:
        if (zinstance* zi = instanceOf(c)) out.appendInt(zi->threadCount());
        break;
    case riGroup:
        if (c.hasGroup) out.append(c.groupName ? c.groupName : kUnnamedGroup);
        break;
    case riBuild: appendStampField(out, "compiled='"); break;
    case riNow: appendNow(out); break;
    case riPrompt: {
        // promptText assigns to its string. Passing `out` directly would wipe the text already
        // collected, hence the separate string.
        OwnedString prompt;
        promptText(prompt, c);
        out.append(prompt.c_str());
        break;
    }
    case riFileFormat:
    case riExtension:
        // The code is unsigned, so a negative setting cast into the context becomes a large number
        // and also fails this test; such codes write nothing.
        if (c.formatCode <= imageFormatExr) out.append(imageFormatName(static_cast<int32_t>(c.formatCode)));
        break;
    case riCompiler: appendStampField(out, "compiler='"); break;
    case riPlatform: out.append(kPlatformName); break;
    case riFrame:
        if (c.frame >= 0) {
            // Frame 12 gives "00012"; frames of more than five digits are written in full. Frame 0
            // is printed too, although buildOutputFileName adds this keyword by itself only above
            // 0.
            std::snprintf(buf, sizeof buf, "%05d", static_cast<int>(c.frame));
            out.append(buf);
        }
        break;
    case riBuffer:
        if (c.bufferName) {
            OwnedString upper(c.bufferName);
            upper.toUpper();
            out.append(upper.c_str());
        }
        break;
    case riBr:
    case riLf: out.append("\n"); break;
    case riCr: out.append("\r"); break;
    case riDq: out.append("\""); break;
    case riSq: out.append("'"); break;
    case riArch: out.append(sizeof(void*) == 8 ? "64bit LE" : "32bit LE"); break;
    case riBusWidth: out.append(sizeof(void*) == 8 ? "64" : "32"); break;
    case riEndian: out.append("LE"); break;
    // The test for 0 avoids a division by zero. The division is whole-numbered: 2500 ms scores
    // 400, and anything above 1000000 ms scores 0.
    case riScore: appendUnsignedText(out, t == 0 ? 0 : 1000000u / t); break;
    case riNowStamp: {
        std::time_t now = std::time(nullptr);
        uint64_t counter = sizeof buf;
        // A failed or negative clock value is raised to 0 first, since the unsigned cast would
        // turn it into a huge number.
        formatUnsigned(now < 0 ? 0 : static_cast<uint64_t>(now), buf, counter, 0, 35, false);
        out.append(buf);
        break;
    }
    case riView:
        if (c.view) out.append(c.view->name.c_str());
        break;
    case riLibraryDir:
        if (zinstance* zi = instanceOf(c))
            if (const char* dir = zi->libraryDirectory()) out.append(dir);
        break;
    case riCpu: appendCpu(out); break;
    default: appendVariable(out, lowerName, c); break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

const KeywordNames& renderInfoKeywords()
{
    // The script language's keyword lists are the same for every instance.
    struct Holder {
        // `list` points into this registry, so the two are kept together in one static object that
        // is built on the first call and lives until the program ends.
        KeywordRegistry registry;
        const KeywordNames* list = nullptr;
        Holder()
        {
            registry.build();
            for (int32_t i = 0; i < kwListCount; ++i) {
                const char* name = KeywordRegistry::listName(i);
                // The list is found by its name, so its place among the registry's lists may
                // change.
                if (name && std::strcmp(name, "renderInfosStringFormat") == 0) list = registry.list(i);
            }
        }
    };
    static const KeywordNames empty = {nullptr, 0, nullptr};
    static Holder holder;
    // If the list was not found, the empty one has a null index, keywordValue returns `missing`,
    // and each name is treated as a variable.
    return holder.list ? *holder.list : empty;
}

int64_t keywordValue(const KeywordNames& list, const char* lowerName, int64_t missing)
{
    if (!list.index || !lowerName || !*lowerName) return missing;
    return list.index->idOf(lowerName, missing);
}

// File, buffer and group names stay null; a caller that needs those keywords sets them on the
// returned context.
TemplateContext outputNameContext(const ViewSeam* view, const RenderSettings* settings, int32_t frame)
{
    TemplateContext c;
    c.view = view;
    c.formatCode = static_cast<uint32_t>(settings ? settings->outputFormat.code : static_cast<int32_t>(imageFormatPng));
    c.renderTimeMs = view ? view->renderTimeMs : 0;
    c.frame = frame;
    return c;
}

// Frame -1 makes the frame keyword write nothing.
TemplateContext renderTimeContext(const ViewSeam* view)
{
    TemplateContext c;
    c.view = view;
    c.formatCode = imageFormatUnsupported;
    c.renderTimeMs = view ? view->renderTimeMs : 0;
    c.frame = -1;
    return c;
}

// One pass from left to right: inserted values are not scanned again, so a "%" inside a variable's
// text or a view name is copied as it is.
void expandTemplate(OwnedString& out, const char* text, const TemplateContext& context)
{
    if (!text) return;
    // The text grows in one buffer and joins `out` once: appending each
    // piece to `out` copies all of it again (a run of a million "%" took
    // minutes). Ctrl+C ends the expansion where it is.
    std::string expanded;
    OwnedString piece;
    const char* p = text;
    const char* checkedAt = text;
    while (*p) {
        if (p - checkedAt >= kTemplateBreakBytes) {
            checkedAt = p;
            if (peekConsoleSignal() != 0) break;
        }
        const char* percent = std::strchr(p, '%');
        if (!percent) {
            expanded.append(p);
            break;
        }
        expanded.append(p, size_t(percent - p));
        const char* c = percent + 1;
        TextScanner::skipBlanks(nullptr, c);
        char name[128];
        size_t n = 0;
        // A name cannot start with a digit. In that case nothing is read, the name stays empty,
        // and the digits are copied as plain text on the next round.
        if (isIdentStart(*c)) {
            while (isIdentChar(*c)) {
                // Letters past the 127th are read but not stored, so an overlong name is still
                // consumed whole and its tail does not leak into the output.
                if (n < sizeof name - 1) name[n++] = static_cast<char>(*c >= 'A' && *c <= 'Z' ? *c + 32 : *c);
                ++c;
            }
        }
        name[n] = 0;
        // "100%%" gives "100%": the first "%" is written, then the second opens a keyword with an
        // empty name, which expands to nothing.
        if (n == 0 && *c == '%') {
            // "%%": one "%", and the second opens the next keyword.
            expanded.push_back('%');
            p = c;
            continue;
        }
        TextScanner::skipSeparator(nullptr, c, ",");
        // Consuming the closing "%" keeps it from opening another keyword: "%width%x%height%" for
        // a 640 by 480 view becomes "640x480".
        if (*c == '%') ++c;
        piece.clear();
        expandKeyword(piece, name, context);
        expanded.append(piece.c_str());
        p = c;
    }
    out.append(expanded.c_str());
}

void buildOutputFileName(OwnedString& out, const char* text, const TemplateContext& context,
                         const char* extension)
{
    // `out` is emptied before `text` is read, so `text` must not point into it.
    out.clear();
    if (!text || !*text) return;
    // A device or pipe (/dev/null, /dev/stdout, a FIFO) is written as it is
    // named: numbering it would make a new plain file beside it.
    struct stat st;
    // A template with a "%" is never checked against the file system. A name that does not exist,
    // a regular file or a directory continues to the numbering below.
    if (!std::strchr(text, '%') && stat(text, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        out.assign(text);
        return;
    }
    size_t dot = extensionPos(text);
    OwnedString stem;
    stem.assignRange(text, text + dot);
    // The buffer goes before the frame. "render.png" with buffer "z" and frame 7 gets the stem
    // "render%buffer%%frame%" and, without a given extension, becomes "renderZ00007.png".
    if (context.bufferName && !findString(stem.c_str(), "%buffer%")) stem.append("%buffer%");
    if (context.frame > 0 && !findString(stem.c_str(), "%frame%")) stem.append("%frame%");
    expandTemplate(out, stem.c_str(), context);
    // A given extension is appended literally; only the template's own one is expanded.
    if (extension) out.append(extension);
    else expandTemplate(out, text + dot, context);
}

void promptText(OwnedString& out, const TemplateContext& c)
{
    out.assign("Z:");
    if (c.hasGroup) out.append(c.groupName ? c.groupName : kUnnamedGroup);
    out.append(":");
    if (c.view) {
        out.append(c.view->name.c_str());
        // The sign appears only in scene state 2: "+" while the view holds a render object, "-"
        // otherwise.
        if (c.view->sceneState == 2) out.append(c.view->holdsRenderObject ? "+" : "-");
    }
    out.append(">");
}

// For 93784500 ms the result is "1 days 02:03:04.5" with a file name and "1_days_02_03_04.5"
// without. A 32-bit count ends before 50 days, so both buffers are large enough.
void timeTextWithTenths(char buffer[64], uint32_t ms, bool withFileName)
{
    TimeParts t = splitTime(ms);
    const char* sep = withFileName ? ":" : "_";
    char days[32] = "";
    if (t.days > 0) std::snprintf(days, sizeof days, withFileName ? "%u days " : "%u_days_", t.days);
    std::snprintf(buffer, 64, "%s%02u%s%02u%s%02u.%u", days, t.hours, sep, t.minutes, sep, t.seconds, t.tenths);
}

// The tenths are dropped, not rounded: 59999 ms reads "00:00:59".
void timeTextWithoutTenths(char buffer[64], uint32_t ms)
{
    TimeParts t = splitTime(ms);
    char days[32] = "";
    if (t.days > 0) std::snprintf(days, sizeof days, "%u days ", t.days);
    std::snprintf(buffer, 64, "%s%02u:%02u:%02u", days, t.hours, t.minutes, t.seconds);
}

// Whole minutes are left out: 75430 ms gives "15.4", not "75.4".
void secondsText(char buffer[64], uint32_t ms)
{
    TimeParts t = splitTime(ms);
    std::snprintf(buffer, 64, "%u.%u", t.seconds, t.tenths);
}

void printBox(PGTextStream& out, const float minimum[3], const float maximum[3])
{
    out.print("(");
    for (int i = 0; i < 3; ++i) {
        out.print(i ? ",[" : "[").printFloat(minimum[i]).print(" ").printFloat(maximum[i]).print("]");
    }
    out.print(")");
}

// Same layout as printBox with a fourth interval, so both arrays must hold four values.
void printBoxWithTime(PGTextStream& out, const float minimum[4], const float maximum[4])
{
    out.print("(");
    for (int i = 0; i < 4; ++i) {
        out.print(i ? ",[" : "[").printFloat(minimum[i]).print(" ").printFloat(maximum[i]).print("]");
    }
    out.print(")");
}

// Replaces the old contents of `out`, unlike the two printers, which add to their stream.
void boxText(OwnedString& out, const float minimum[3], const float maximum[3])
{
    out.assign("(");
    for (int i = 0; i < 3; ++i) {
        out.append(i ? ",[" : "[");
        out.appendFloat(minimum[i]);
        out.append(" ");
        out.appendFloat(maximum[i]);
        out.append("]");
    }
    out.append(")");
}
