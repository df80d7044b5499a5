// cext_opipe_n: the pass-through base of the scrambler and deflate filters.
#include "core/stream.h"

// Forwards reads, writes, flushes and seeks to one source stream, holding a reference to it from
// construction to destruction. Without a source the object starts closed and calls return neutral
// results: 0 bytes, position 0, or -1 from seek.
template <class T>
cext_opipe_n<T>::cext_opipe_n(T* source) : m_source(source)
{
    if (m_source)
        m_source->retain();
    else
        m_open = 0;
}

template <class T>
cext_opipe_n<T>::~cext_opipe_n()
{
    releaseAutoObject(m_source);
}

template <class T>
bool cext_opipe_n<T>::isGood()
{
    return m_open != 0 && m_source && m_source->isGood();
}

template <class T>
size_t cext_opipe_n<T>::read(void* buffer, size_t size)
{
    return m_source ? m_source->read(buffer, size) : 0;
}

template <class T>
size_t cext_opipe_n<T>::write(const void* buffer, size_t size)
{
    return m_source ? m_source->write(buffer, size) : 0;
}

template <class T>
void cext_opipe_n<T>::flush()
{
    if (m_source)
        m_source->flush();
}

// The signed offset of seek cannot carry a position above INT64_MAX, so such a position is refused
// before anything moves.
template <class T>
bool cext_opipe_n<T>::setPosition(uint64_t position)
{
    if (position > uint64_t(INT64_MAX))
        return false;
    return seek(int64_t(position), CEXT_SEEK_SET) == 0;
}

template <class T>
int cext_opipe_n<T>::seek(int64_t offset, int origin)
{
    return m_source ? m_source->seek(offset, origin) : -1;
}

template <class T>
uint64_t cext_opipe_n<T>::tell()
{
    return m_source ? m_source->tell() : 0;
}

// Worked out through this object's own tell and seek, so filters that override them report
// their own length.
template <class T>
uint64_t cext_opipe_n<T>::length()
{
    const uint64_t old = tell();
    if (seek(0, CEXT_SEEK_END) != 0)
        return 0;
    const uint64_t end = tell();
    // Puts the position back, so asking for the length does not disturb a read in progress.
    seek(int64_t(old), CEXT_SEEK_SET);
    return end;
}

// The member bodies are in this source file, so the instantiation other files link to has to be
// made here.
template class cext_opipe_n<cext_object>;
