// The writers of the command prototypers: console help, an HTML page of all
// commands and an HTML fragment with CSS classes and show-on-click help rows;
// each also lists the keyword lists.
//
// Description texts go through a description processor: a line ending in ":"
// is a header ("code:"/"example:" start a code section, "see:" a section of
// links to other commands), lines with "|" form a table, the rest is plain.
// In HTML the characters <, > and & of every text a handler gives are written
// as entities, so any description yields well-formed markup.
//
// Flags: bit 0 keyword lists instead of commands; bit 1 extended (numbers in
// console keyword lists, online links in HTML); bit 2 styled HTML; bit 3 the
// list name before each keyword in HTML cells; bits 8 and 9 the HTML
// description filter.
#pragma once

#include <cstdint>

#include "core/strings.h"
#include "engine/script/prototyper.h"

// The address prefix of the online command pages; a command name is appended.
const char* documentationLinkPrefix();
void setDocumentationLinkPrefix(const char* prefix);

// Writes `text` with <, > and & as entities.
void writeHtmlEscaped(PGTextStream& out, const char* text);

class DescriptionProcessor : public t_string_split_listner {
public:
    enum Mode : int32_t { modeNormal = 0, modeCode = 1, modeTable = 2, modeSee = 3, modeHeader = 4 };

    DescriptionProcessor(PrototyperBase& writer, int32_t level);
    ~DescriptionProcessor() override;

    // Processes a whole description and closes the mode still open.
    void process(const char* text);
    void processLine(const char* line) override;

protected:
    virtual void beginMode(int32_t m) = 0;
    virtual void endMode(int32_t m) = 0;
    // `link` is the command a see-line names (null otherwise).
    virtual void writeLine(const char* line, const char* link) = 0;
    void switchMode(int32_t m);

    PrototyperBase& writer;
    int32_t mode = modeNormal;
    int32_t level;
};

class DescriptionProcessorHelp : public DescriptionProcessor {
public:
    using DescriptionProcessor::DescriptionProcessor;

protected:
    void beginMode(int32_t) override {}
    void endMode(int32_t) override {}
    void writeLine(const char* line, const char* link) override;
};

class DescriptionProcessorHtml : public DescriptionProcessor {
public:
    using DescriptionProcessor::DescriptionProcessor;

protected:
    void beginMode(int32_t m) override;
    void endMode(int32_t m) override;
    void writeLine(const char* line, const char* link) override;
};

class ParseHelpPrototyper : public PrototyperBase {
public:
    ParseHelpPrototyper(PGTextStream& out, const KeywordRegistry* keywords, uint32_t flags);

    void note(const char* text) override;
    void commandBoundary(bool begin, const char* name) override;
    void beginVariant(int32_t index, const char* name) override;
    void addArgument(const PrototypeArg& arg) override;
    void endVariant(const PrototypeVariant& variant) override;
    void listingBoundary(bool begin, int32_t pass) override;
    void listKeywords(const KeywordNames& list, const char* name, int32_t pass) override;

private:
    OwnedString line;
    uint32_t flags;
};

class PrototyperFiltered {
public:
    virtual ~PrototyperFiltered();
};

class ParseHtmlPrototyper : public PrototyperFiltered, public PrototyperDelayed {
public:
    ParseHtmlPrototyper(PGTextStream& out, const KeywordRegistry* keywords, uint32_t flags);

    void commandBoundary(bool begin, const char* name) override;
    void endVariant(const PrototypeVariant& variant) override;
    void listingBoundary(bool begin, int32_t pass) override;
    void listKeywords(const KeywordNames& list, const char* name, int32_t pass) override;

protected:
    virtual void beginListing();
    virtual void endListing();
    virtual void openTable(const PrototypeVariant& variant);
    virtual void closeTable();
    virtual void writeVariantRow();
    virtual void writeDescriptionRows(const PrototypeVariant& variant, int32_t endLevel);
    virtual void writeCell(const PrototypeArg& arg);
    void writeSeparator(const PrototypeArg& arg, bool styled);
    // The column of the level's keyword record: 0 for level 0, the record
    // count when there is none.
    int32_t startColumn(int32_t level) const;
    bool descriptionHasText(int32_t level) const;

    const PrototypeDescription* descriptions = nullptr;   // of the variant being written

    OwnedString name;
    bool tableOpen = false;
    uint32_t filterMask;
    bool styled = false;
    uint32_t flags;
};

class ParseStyledHtmlPrototyper : public ParseHtmlPrototyper {
public:
    ParseStyledHtmlPrototyper(PGTextStream& out, const KeywordRegistry* keywords, uint32_t flags);

protected:
    void beginListing() override;
    void endListing() override;
    void openTable(const PrototypeVariant& variant) override;
    void closeTable() override;
    void writeVariantRow() override;
    void writeDescriptionRows(const PrototypeVariant& variant, int32_t endLevel) override;
    void writeCell(const PrototypeArg& arg) override;

private:
    // Numbers the variant rows: a help row's id names its variant, since one
    // keyword of a list may open help rows in several variants of a command.
    int32_t variantRow = 0;
};
