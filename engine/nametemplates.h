// Name templates: texts with %keyword% placeholders that become output file
// names, the information bar of rendered images, the interactive prompt and
// report lines; plus the time texts and box printers of the reports.
//
// Conventions:
// - A keyword is read like a script name after the "%": blanks and comments
//   before it are skipped, then letters, digits and "_" (at most 127 kept),
//   then blanks, comments and one ","; a closing "%" is consumed when present.
//   Keywords match without regard to case.
// - "%%" gives "%" and the second "%" opens the next keyword, so "%%" at the
//   end of a template gives one "%".
// - A name that is no keyword is looked up, lower-cased, as a variable of the
//   instance's global symbol table; its value's text is written, or nothing.
// - Time keywords read the context's render time in milliseconds; a time of 0
//   means "no time".
#pragma once

#include <cstdint>

class NameIndex;
class OwnedString;
class PGTextStream;
class ViewSeam;
struct RenderSettings;
struct KeywordNames;

// What one expansion reads.
struct TemplateContext {
    enum : uint8_t { forInfoBar = 1 };

    const ViewSeam* view = nullptr;   // may be null when no view keyword is used
    bool hasGroup = false;              // an object group is given
    const char* groupName = nullptr;    // its name; null: the group has none
    const char* fileName = nullptr;
    const char* bufferName = nullptr;
    uint32_t formatCode = 7;            // image format code
    uint32_t renderTimeMs = 0;
    int32_t frame = -1;                 // negative: none
    uint8_t flags = 0;
};

// The context of the output-name builder: the view, its render time, the
// settings' output format code (png when there are no settings) and the frame.
TemplateContext outputNameContext(const ViewSeam* view, const RenderSettings* settings, int32_t frame);
// The context of the total render time report.
TemplateContext renderTimeContext(const ViewSeam* view);

// The keyword list "renderInfosStringFormat" (ids 1 + position).
const KeywordNames& renderInfoKeywords();
// A keyword list's value for a lower-case name, or `missing`.
int64_t keywordValue(const KeywordNames& list, const char* lowerName, int64_t missing);

// Appends the expansion of `text` to `out`.
void expandTemplate(OwnedString& out, const char* text, const TemplateContext& context);

// The output file name: the template's stem gets "%buffer%" (with a buffer
// name) and "%frame%" (with a frame above 0) when it lacks them, is expanded,
// and is followed by `extension` or else the expanded own extension.
void buildOutputFileName(OwnedString& out, const char* text, const TemplateContext& context,
                         const char* extension);

// "Z:" group ":" view name [state sign] ">".
void promptText(OwnedString& out, const TemplateContext& context);

// Time texts of a millisecond count, on a 64-byte buffer; the days part only
// from one day on.
// "[D days ]HH:MM:SS.t", or, for a context without a file name (text that
// becomes part of a file name), "[D_days_]HH_MM_SS.t".
void timeTextWithTenths(char buffer[64], uint32_t ms, bool withFileName);
// "[D days ]HH:MM:SS" (the progress report).
void timeTextWithoutTenths(char buffer[64], uint32_t ms);
// Seconds of the minute "." tenths.
void secondsText(char buffer[64], uint32_t ms);

// Boxes: "([x0 x1],[y0 y1],[z0 z1])" and the form with a time axis, with the
// stream's float text; boxText makes the three-axis text with the real-number
// text of strings.
void printBox(PGTextStream& out, const float minimum[3], const float maximum[3]);
void printBoxWithTime(PGTextStream& out, const float minimum[4], const float maximum[4]);
void boxText(OwnedString& out, const float minimum[3], const float maximum[3]);
