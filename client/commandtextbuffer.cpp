/*
 * Builds a statement as script text in text_ and submits it when parse is called. Each add method
 * first calls separate, which puts a blank before every value but the first, then writes its
 * characters through putN, where a failed append refuses the statement. needSeparator_ carries the
 * spacing from one value to the next and is reset at a list's opening brace and at the end of a
 * statement. Values without a textual form refuse the statement but let the writing continue.
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "client/commandbuffer.h"
#include "client/prototyper.h"

namespace Zorv {

// Any mode other than ParseModeText falls back to quick text.
CommandTextBuffer::CommandTextBuffer(HostInstance* instance, int32_t parseMode)
    : CommandBuffer(instance), mode_(parseMode == ParseModeText ? ParseModeText : ParseModeQuickText) {}

CommandTextBuffer::~CommandTextBuffer() = default;

void CommandTextBuffer::putN(const char* s, size_t n) {
    if (!text_.append(s, n)) refuseStatement(CommandErrorNoMemory);
}

void CommandTextBuffer::put(const char* s) { putN(s, strlen(s)); }

void CommandTextBuffer::separate() {
    if (needSeparator_) put(" ");
    needSeparator_ = true;
}

void CommandTextBuffer::putDouble(double v) {
    // The script has no literal for infinities or NaN.
    if (!isfinite(v)) {
        refuseStatement(CommandErrorRefused);
        // Zero takes the place of the value so that the loop below ends at once; a NaN would never
        // compare equal to itself.
        v = 0;
    }
    char s[40];
    // Shortest form that reads back as the same double.
    for (int precision = 15; precision <= 17; ++precision) {
        // 0.1 already reads back from 15 digits as "0.1", while 0.1 + 0.2 needs all 17 and prints
        // 0.30000000000000004.
        snprintf(s, sizeof s, "%.*g", precision, v);
        if (strtod(s, nullptr) == v) break;
    }
    put(s);
}

void CommandTextBuffer::parse() {
    put(";");
    // submit passes on a pointer without a length, so the text has to carry its own end.
    if (!text_.putByte(0)) refuseStatement(CommandErrorNoMemory);
    if (statementSendable()) submit(text_.data(), mode_);
    // Cleared whether or not it was sent, so a refused statement leaves nothing in front of the
    // next one.
    text_.clear();
    needSeparator_ = false;
}

void CommandTextBuffer::addEnum(int32_t code, const char* name) {
    separate();
    if (name && *name) {
        put(name);
    } else {
        char s[24];
        // Without a keyword the code itself is written in brackets: 12 becomes [12].
        snprintf(s, sizeof s, "[%d]", int(code));
        put(s);
    }
}

void CommandTextBuffer::addNumber(double value) {
    separate();
    putDouble(value);
}

void CommandTextBuffer::addString(const char* text) {
    separate();
    if (!text) text = "";
    // A string literal cannot hold a line break.
    if (strpbrk(text, "\r\n")) refuseStatement(CommandErrorRefused);
    put("\"");
    // A quote inside is doubled; there are no other escapes.
    for (const char* p = text; *p; ++p) {
        // Copied byte by byte, so a 5" pipe is written as "a 5"" pipe" with the outer quotes.
        putN(p, 1);
        if (*p == '"') putN(p, 1);
    }
    put("\"");
}

void CommandTextBuffer::addVector(const Vector& v) {
    separate();
    // Unlike the binary writer, this one also refuses a count of 0.
    if (v.count < 1 || v.count > 4) {
        refuseStatement(CommandErrorRefused);
        return;
    }
    put("(");
    for (int32_t i = 0; i < v.count; ++i) {
        if (i) put(", ");
        putDouble(v.v[i]);
    }
    put(")");
}

// Writes no separator itself, because addCoordSys needs the axes directly after its "@ "; addAxes
// calls separate first.
void CommandTextBuffer::putAxesBody(const Axes& a) {
    static const double kDegrees = 180.0 / 3.14159265358979323846;
    if (a.rows == 0) {
        put("<>");
    } else if (a.rows == 2) {
        put("<");
        for (int k = 0; k < 3; ++k) {
            if (k) put(", ");
            // Row 0 holds angles in radians and the text wants degrees, so pi / 2 prints as 90.
            // Row 1, the scale, is written unchanged.
            putDouble(a.m[0][k] * kDegrees);
        }
        put("> * (");
        for (int k = 0; k < 3; ++k) {
            if (k) put(", ");
            putDouble(a.m[1][k]);
        }
        put(")");
    } else if (a.rows == 3) {
        put("axes(");
        for (int r = 0; r < 3; ++r) {
            put(r ? ", (" : "(");
            for (int k = 0; k < 3; ++k) {
                if (k) put(", ");
                putDouble(a.m[r][k]);
            }
            put(")");
        }
        put(")");
    } else {
        refuseStatement(CommandErrorRefused);
    }
}

void CommandTextBuffer::addAxes(const Axes& a) {
    separate();
    putAxesBody(a);
}

void CommandTextBuffer::addCoordSys(const CoordSys& c) {
    separate();
    put("(");
    for (int k = 0; k < 3; ++k) {
        if (k) put(", ");
        putDouble(c.origin[k]);
    }
    put(") @ ");
    putAxesBody(c.axes);
}

void CommandTextBuffer::addSymbol(const Symbol& s) {
    separate();
    // The id is not looked at here: a symbol that has an id but no name is refused, although the
    // binary writer can encode it.
    size_t n = strnlen(s.name, sizeof s.name);
    // Text can only refer to a symbol by its name.
    if (n == 0 || n == sizeof s.name) {
        refuseStatement(CommandErrorRefused);
        return;
    }
    put(s.name);
}

void CommandTextBuffer::openList() {
    separate();
    put("{");
    // The first element follows the brace without a blank, so the numbers 1 and 2 give "{1 2}".
    needSeparator_ = false;
}

void CommandTextBuffer::closeList() {
    put("}");
    // Needed for an empty list, where no element has set the flag again and the next value would
    // touch the brace.
    needSeparator_ = true;
}

// List elements go through the single-value operations, separated by blanks
// (the readers accept commas or blanks alike).
void CommandTextBuffer::addNumberList(const VarLenDouble& list) {
    openList();
    for (size_t i = 0; i < list.count; ++i) addNumber(list.items[i]);
    closeList();
}

void CommandTextBuffer::addVectorList(const VarLenVector& list) {
    openList();
    for (size_t i = 0; i < list.count; ++i) addVector(list.items[i]);
    closeList();
}

void CommandTextBuffer::addAxesList(const VarLenAxes& list) {
    openList();
    for (size_t i = 0; i < list.count; ++i) addAxes(list.items[i]);
    closeList();
}

void CommandTextBuffer::addCoordSysList(const VarLenCoordSys& list) {
    openList();
    for (size_t i = 0; i < list.count; ++i) addCoordSys(list.items[i]);
    closeList();
}

void CommandTextBuffer::addSymbolList(const VarLenSymbol& list) {
    openList();
    for (size_t i = 0; i < list.count; ++i) {
        // A null entry refuses the statement, but the closing brace is still written.
        if (list.items[i]) addSymbol(*list.items[i]);
        else refuseStatement(CommandErrorRefused);
    }
    closeList();
}

}  // namespace Zorv
