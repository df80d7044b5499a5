// cext_pgtext_wrapper: a byte view of a text stream.
#include <cstdlib>
#include <cstring>

#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"

// Presents a line-based text stream as a stream of bytes. Writing sends characters one at a time
// and turns CR, LF or a pair of them into line ends. Reading fetches one line, adds the chosen
// line end text, and hands out bytes from that buffer across calls. Both loops check for an
// interrupt at each byte, and an interrupt or failed line read closes the wrapper with a short
// count.
cext_pgtext_wrapper::cext_pgtext_wrapper(PGTextStream* text, const char* lineEnd)
    : m_text(text),
      m_viewLineEnd(lineEnd ? lineEnd : "\n"),
      m_line(nullptr),
      m_lineLength(0),
      m_linePos(0),
      m_lastWritten(0)
{
    if (m_text)
        m_text->retain();
    else
        m_open = 0;
}

cext_pgtext_wrapper::~cext_pgtext_wrapper()
{
    releaseText();
    std::free(m_line);
}

// Clearing the member first makes a second call harmless, as when the destructor runs after
// close().
void cext_pgtext_wrapper::releaseText()
{
    PGTextStream* t = m_text;
    m_text = nullptr;
    if (t)
        t->release();
}

bool cext_pgtext_wrapper::isGood() { return m_open != 0 && m_text != nullptr; }

void cext_pgtext_wrapper::close()
{
    m_open = 0;
    if (m_text) {
        m_text->endl(0);
        releaseText();
    }
}

// CR LF and LF CR end one line; a repeated CR or LF ends one line each (an empty line).
size_t cext_pgtext_wrapper::write(const void* buffer, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        if (!isGood())
            break;
        if (m_text->testInterrupt()) {
            m_open = 0;
            break;
        }
        const uint8_t c = p[done];
        if (c == '\r' || c == '\n') {
            // For CR LF, the CR ends the line and is remembered; the LF differs from it and is
            // skipped. The memory lasts between calls, so a pair split over two writes still
            // counts once.
            if (m_lastWritten != 0 && m_lastWritten != c) {
                m_lastWritten = 0;  // the second half of a pair
            } else {
                m_text->endl(1);
                m_lastWritten = c;
            }
        } else {
            m_lastWritten = 0;
            m_text->printChar(char(c));
        }
        ++done;
    }
    return done;
}

size_t cext_pgtext_wrapper::read(void* buffer, size_t size)
{
    uint8_t* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < size) {
        if (!isGood())
            break;
        if (m_text->testInterrupt()) {
            m_open = 0;
            break;
        }
        if (m_linePos >= m_lineLength) {
            OwnedString line;
            if (!m_text->readLine(line, "")) {
                m_open = 0;
                break;
            }
            const size_t n = line.length();
            const size_t e = std::strlen(m_viewLineEnd);
            char* next = static_cast<char*>(std::malloc(n + e + 1));
            if (!next) {
                m_open = 0;
                break;
            }
            std::memcpy(next, line.c_str(), n);
            // Copies the NUL too, but m_lineLength leaves it out: "ab" with "\n" gives 3 readable
            // bytes.
            std::memcpy(next + n, m_viewLineEnd, e + 1);
            std::free(m_line);
            m_line = next;
            m_lineLength = n + e;
            m_linePos = 0;
            if (m_lineLength == 0)
                continue;  // an empty line end text and an empty line: nothing to hand out
        }
        out[done++] = uint8_t(m_line[m_linePos++]);
    }
    return done;
}
