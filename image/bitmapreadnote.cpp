// The read notes live apart from the codecs: the cores hold the bitmap loader
// (which takes the notes) but no codec.
#include "image/bitmapreadnote.h"

namespace imagecodec {

namespace {
thread_local bool tIncompleteRead = false;
thread_local std::string tReadFailure;
}  // namespace

void noteIncompleteRead() { tIncompleteRead = true; }

bool takeIncompleteRead()
{
    const bool noted = tIncompleteRead;
    tIncompleteRead = false;
    return noted;
}

void noteReadFailure(const char* why) { tReadFailure = why ? why : ""; }

std::string takeReadFailure()
{
    std::string why;
    why.swap(tReadFailure);
    return why;
}

}  // namespace imagecodec
