// The parser's console mode: one input line at a time from the instance's
// line input (its log stream), each run as statements with the expression
// reader; a line typed without its final ";" shows the values it produced.
#include <cstring>

#include "core/strings.h"
#include "core/textstream.h"
#include "engine/script/datatype.h"
#include "engine/script/scriptparser.h"

namespace {

const char* const interactiveSourceName = "Interactive";

// Holds the line input for the length of the loop: the log stream may be
// replaced (a log file started by a typed statement) while we read from it.
struct RetainedStream {
    explicit RetainedStream(PGTextStream* s) : stream(s)
    {
        if (stream) stream->retain();
    }
    ~RetainedStream()
    {
        if (stream) stream->release();
    }
    RetainedStream(const RetainedStream&) = delete;
    RetainedStream& operator=(const RetainedStream&) = delete;
    PGTextStream* stream;
};

}  // namespace

bool ZorvScriptParser::interactiveLoop(InteractivePrompt prompt, int32_t* statementsRun, int32_t* linesRead)
{
    int32_t statements = 0, lines = 0;
    bool ended = false;
    ParserInterface* expr = expressionReader();
    RetainedStream input(logStream());
    if (expr && input.stream) {
        ParserInterface* savedReader = current;
        const char* savedCursor = current ? current->cursor() : nullptr;
        const char* savedExprCursor = expr->cursor();
        current = expr;

        OwnedString promptText, line, values;
        while (!ended) {
            promptText.clear();
            if (prompt) prompt(*this, promptText);
            if (!input.stream->readLine(line, promptText.c_str())) break;
            ++lines;
            // A Ctrl+C while the line was typed throws the line away.
            if (input.stream->testInterrupt()) continue;
            // A break that ended the previous line's loops is over.
            interrupted = interruptReported = false;

            line.trimLeft();
            line.trimRight();
            const size_t length = line.length();
            const bool echo = length == 0 || line.c_str()[length - 1] != ';';
            if (echo) line.append(";");

            const char* text = line.c_str();
            const char* limit = text + std::strlen(text);
            expr->setCursor(text);
            if (expr->isOk()) expr->error().tokenStart = text;
            // Blank statements (";" alone) are no statements.
            expr->atStatementEnd(true);

            values.clear();
            bool produced = false;
            {
                // The line's statements run as one level under this loop.
                ScriptLevelGuard level;
                for (;;) {
                    datatype* value = nullptr;
                    const int32_t result = executeStatement(limit, &value);
                    if (value) {
                        if (echo) {
                            OwnedString valueText;
                            if (value->toString(valueText)) {
                                values.append(valueText.c_str());
                                values.append(";");
                                produced = true;
                            }
                        }
                        expr->releaseValue();
                    }
                    if (result >= 1 || result == -2) ++statements;
                    if (result == -2) ended = true;
                    if (result < 1) break;
                }
            }
            PGTextStream* log = logStream();
            if (echo && produced && expr->isOk() && log)
                log->print("    ").print(text).print(" = ").print(values.c_str()).endl(lineEndFinish);
            refreshPreview();
            if (!expr->isOk()) {
                reportParseError(text, interactiveSourceName, 0);
                expr->clearError();
            }
        }

        // Nothing may keep pointing into the line buffer.
        expr->clearError();
        expr->setCursor(savedExprCursor);
        current = savedReader;
        if (current) current->setCursor(savedCursor);
    }
    if (statementsRun) *statementsRun = statements;
    if (linesRead) *linesRead = lines;
    return ended;
}
