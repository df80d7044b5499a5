// The decoder framework's data source over an engine stream.
#pragma once

#include <vector>

#include "image/decoders/plframework.h"

class cext_stream;

// Reads a stream opened through the virtual file system. The stream belongs
// to the source from construction: close and the destructor close it.
class PLCextFsDataSource : public PLDataSource {
public:
    explicit PLCextFsDataSource(cext_stream* stream);
    ~PLCextFsDataSource() override;

    void close() override;
    // The next n bytes without consuming them (the stream is put back).
    const uint8_t* peek(size_t n) override;
    const uint8_t* read(size_t n) override;
    void seek(int64_t position) override;

private:
    // Makes the buffer hold at least n bytes (the larger of twice its length and n).
    uint8_t* room(size_t n);
    void fill(size_t n);

    cext_stream* m_stream;
    std::vector<uint8_t> m_buffer;
};
