// A text stream that keeps what it is given, for tests that check messages.
#pragma once

#include <string>
#include <vector>

#include "core/textstream.h"

namespace testutil {

class CaptureStream : public PGTextStream {
public:
    CaptureStream() : PGTextStream(nullptr) {}
    void write(const char* text) override { pending += text ? text : ""; }
    void endLine(int) override
    {
        lines.push_back(pending);
        pending.clear();
    }
    // Every finished line followed by "\n", then the unfinished one.
    std::string text() const
    {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all + pending;
    }

    std::vector<std::string> lines;
    std::string pending;
};

}  // namespace testutil
