// cextStdioFile: a local file through the C runtime, with 64-bit positions.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#include <sys/types.h>

#include <cstdio>

#include "core/stream.h"

// Local paths are UTF-8; anything else (overlong forms, surrogates, stray continuation
// bytes) is refused rather than handed to the file system as raw bytes.
static bool isValidUtf8(const unsigned char* s)
{
    while (*s) {
        const unsigned c = *s;
        int n;
        unsigned cp;
        if (c < 0x80) {
            ++s;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int i = 1; i <= n; ++i) {
            if ((s[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (s[i] & 0x3F);
        }
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        s += n + 1;
    }
    return true;
}

static const char* modeText(int mode)
{
    switch (mode) {
    case CEXT_MODE_READ:
        return "rb";
    case CEXT_MODE_WRITE:
        return "wb";
    case CEXT_MODE_APPEND:
        return "ab";
    default:
        return nullptr;
    }
}

cextStdioFile::cextStdioFile(const char* path, int mode) : m_file(nullptr), m_owned(true)
{
    const char* m = modeText(mode);
    if (path && *path && m && isValidUtf8(reinterpret_cast<const unsigned char*>(path)))
        m_file = std::fopen(path, m);
    if (!m_file)
        m_open = 0;
}

cextStdioFile::cextStdioFile(FILE* file, bool owned) : m_file(file), m_owned(owned)
{
    if (!m_file)
        m_open = 0;
}

cextStdioFile::~cextStdioFile()
{
    if (m_file && m_owned)
        std::fclose(m_file);
}

bool cextStdioFile::isGood() { return m_open != 0 && m_file != nullptr; }

void cextStdioFile::close()
{
    m_open = 0;
    if (m_file) {
        if (m_owned)
            std::fclose(m_file);
        else
            std::fflush(m_file);
        m_file = nullptr;
    }
}

size_t cextStdioFile::read(void* buffer, size_t size)
{
    if (!m_file || size == 0)
        return 0;
    return std::fread(buffer, 1, size, m_file);
}

size_t cextStdioFile::write(const void* buffer, size_t size)
{
    if (!m_file || size == 0)
        return 0;
    return std::fwrite(buffer, 1, size, m_file);
}

void cextStdioFile::flush()
{
    if (m_file)
        std::fflush(m_file);
}

bool cextStdioFile::setPosition(uint64_t position)
{
    if (position > uint64_t(INT64_MAX))
        return false;
    return seek(int64_t(position), CEXT_SEEK_SET) == 0;
}

int cextStdioFile::seek(int64_t offset, int origin)
{
    if (!m_file)
        return -1;
    int whence;
    switch (origin) {
    case CEXT_SEEK_SET:
        whence = SEEK_SET;
        break;
    case CEXT_SEEK_CUR:
        whence = SEEK_CUR;
        break;
    case CEXT_SEEK_END:
        whence = SEEK_END;
        break;
    default:
        return -1;
    }
    if (sizeof(off_t) < sizeof(int64_t) && (offset > int64_t(INT32_MAX) || offset < int64_t(INT32_MIN)))
        return -1;
    return fseeko(m_file, off_t(offset), whence) == 0 ? 0 : -1;
}

uint64_t cextStdioFile::tell()
{
    if (!m_file)
        return 0;
    const off_t p = ftello(m_file);
    return p < 0 ? 0 : uint64_t(p);
}

uint64_t cextStdioFile::length()
{
    if (!m_file)
        return 0;
    const off_t old = ftello(m_file);
    if (old < 0 || fseeko(m_file, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(m_file);
    fseeko(m_file, old, SEEK_SET);
    return end < 0 ? 0 : uint64_t(end);
}
