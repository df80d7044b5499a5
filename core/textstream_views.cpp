// The byte-stream views of text streams: a file-system stream kind each. A
// file of its own, so a library that uses another library's file system (a
// CPU-tuned core, which makes them through the adopted module) links the
// text streams without the stream kinds.
#include <cstdio>
#include <new>

#include "core/stream.h"
#include "core/textstream.h"

void PGTextStream::openCextStream(cext_stream*& ref, bool) {
    cext_stream* view = new (std::nothrow) cext_pgtext_wrapper(this, "\n");
    if (view) view->retain();
    ref = view;
}

void PGStdioStream::openCextStream(cext_stream*& ref, bool input) {
    FILE* f = input ? in : out;
    cext_stream* s = f ? new (std::nothrow) cextStdioFile(f, false) : nullptr;
    if (s) {
        s->setSeparatorText(" ");
        s->setLineEndText("\n");
        s->retain();
    }
    ref = s;
}
