// Bounded randomized runs of the readers that take outside input: damaged and random bytes must
// give a failure or data, never a crash, a hang or a read outside the input (the test tree runs
// under AddressSanitizer). Each run uses a fixed seed, so a failure repeats.
#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/chunks.h"
#include "core/cextfs.h"
#include "core/containers.h"
#include "core/module.h"
#include "core/netstreams.h"
#include "core/rsrcformat.h"
#include "core/sockets.h"
#include "core/stream.h"
#include "core/zipstream.h"
#include "tests/core/module_suite.h"

namespace {

// A small deterministic generator (xorshift), independent of the library under test.
// ZORV_FUZZ_SEED moves every run to other inputs (for longer runs by hand).
uint64_t seedBase()
{
    const char* e = std::getenv("ZORV_FUZZ_SEED");
    return e ? std::strtoull(e, nullptr, 10) : 0;
}

struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s((seed + 1000 * seedBase()) * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return uint32_t(s >> 32);
    }
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

// Flips, overwrites, inserts, deletes or truncates a few bytes.
std::vector<uint8_t> mutate(std::vector<uint8_t> v, Rng& r)
{
    const int edits = 1 + int(r.below(4));
    for (int e = 0; e < edits; ++e) {
        if (v.empty()) {
            v.push_back(uint8_t(r.next()));
            continue;
        }
        const size_t at = r.below(uint32_t(v.size()));
        switch (r.below(6)) {
        case 0: v[at] ^= uint8_t(1u << r.below(8)); break;
        case 1: v[at] = uint8_t(r.next()); break;
        case 2: v.insert(v.begin() + long(at), uint8_t(r.next())); break;
        case 3: v.erase(v.begin() + long(at)); break;
        case 4: v.resize(at); break;
        default: v[at] = r.below(2) ? 0xFF : 0x00; break;
        }
    }
    return v;
}

std::vector<uint8_t> randomBytes(Rng& r, size_t maxLength, const char* alphabet = nullptr)
{
    std::vector<uint8_t> v(r.below(uint32_t(maxLength + 1)));
    const size_t an = alphabet ? std::strlen(alphabet) : 0;
    for (uint8_t& b : v) b = an ? uint8_t(alphabet[r.below(uint32_t(an))]) : uint8_t(r.next());
    return v;
}

void putU32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int k = 3; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
}

void putU64(std::vector<uint8_t>& b, uint64_t v)
{
    putU32(b, uint32_t(v >> 32));
    putU32(b, uint32_t(v));
}

class FuzzTest : public testutil::ModuleSuite {};

}  // namespace

TEST_F(FuzzTest, InflaterSurvivesDamagedStreams)
{
    ASSERT_NE(attachedZlib(), nullptr);
    std::vector<uint8_t> data(20000);
    for (size_t k = 0; k < data.size(); ++k) data[k] = uint8_t((k % 61 < 40) ? 'a' + k % 7 : k * 131);
    std::vector<uint8_t> z(compressBound(data.size()));
    uLongf zlen = z.size();
    ASSERT_EQ(compress2(z.data(), &zlen, data.data(), data.size(), 6), Z_OK);
    z.resize(zlen);
    std::vector<uint8_t> withLength;
    putU64(withLength, data.size());
    withLength.insert(withLength.end(), z.begin(), z.end());

    Rng r(1);
    std::vector<uint8_t> out(70000);
    for (int round = 0; round < 1500; ++round) {
        const bool sized = round % 2 == 1;
        const std::vector<uint8_t> bytes = mutate(sized ? withLength : z, r);
        cext_ram* ram = new cext_ram(const_cast<uint8_t*>(bytes.data()), bytes.size());
        cext_szip* s = sized ? new cext_sozip(ram, cext_szip::MODE_READ, -1)
                             : new cext_szip(ram, cext_szip::MODE_READ, -1);
        s->retain();
        size_t total = 0;
        while (total < out.size()) {
            const size_t want = 1 + r.below(9000);
            const size_t got = s->read(out.data() + total, want < out.size() - total ? want : out.size() - total);
            if (got == 0) break;
            total += got;
        }
        // A stream that stayed good delivered exactly the original data.
        if (s->isGood() && total == data.size()) {
            EXPECT_EQ(std::memcmp(out.data(), data.data(), total), 0) << "round " << round;
        }
        s->release();
    }
}

TEST_F(FuzzTest, ChunkReaderOnRandomBytes)
{
    Rng r(2);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = randomBytes(r, 40);
        cext_ram* ram = new cext_ram(bytes.data(), bytes.size());
        ram->retain();
        ChunkReader reader;
        const int32_t width = int32_t(r.below(10)) - 1;
        if (reader.open(ram, r.below(2) != 0, width)) {
            EXPECT_GE(reader.endPosition(), reader.dataPosition());
            reader.hasMore();
            reader.skip();
        }
        ram->release();
    }
}

TEST_F(FuzzTest, LineAndTextReadersOnRandomBytes)
{
    Rng r(3);
    const char* alphabet = "ab\r\n\r\n\0-.e0123456789 +E\t";
    // The alphabet holds a NUL in the middle: take its bytes by count, not by strlen.
    const std::string letters(alphabet, 25);
    for (int round = 0; round < 4000; ++round) {
        std::vector<uint8_t> bytes(r.below(200));
        for (uint8_t& b : bytes) b = uint8_t(letters[r.below(uint32_t(letters.size()))]);
        cext_ram* ram = new cext_ram(bytes.data(), bytes.size());
        ram->retain();
        ByteBuffer buf;
        const char* delims[] = {"\r\n", "ab", "", "9"};
        for (int step = 0; step < 40 && ram->isGood(); ++step) {
            switch (r.below(8)) {
            case 0: ram->readLine(buf, r.below(2) ? CEXT_NO_LIMIT : r.below(10)); break;
            case 1: ram->readToLineEnd(buf, r.below(12)); break;
            case 2: ram->readUntilAny(buf, delims, 4, r.below(2) ? CEXT_NO_LIMIT : r.below(30)); break;
            case 3: {
                char text[8];
                ram->readString(text, sizeof text - 1, nullptr, 1 + r.below(8));
                break;
            }
            case 4: {
                uint64_t v;
                ram->readU64Text(v);
                break;
            }
            case 5: {
                double v;
                ram->readDoubleText(v);
                break;
            }
            case 6: {
                int32_t v;
                ram->readI32Text(v);
                break;
            }
            default: {
                CextBits b{};
                b.count = int(r.below(70));
                ram->readBits(b);
                break;
            }
            }
            // Whatever a reader left in the buffer is a terminated text within it.
            if (buf.data()) {
                EXPECT_EQ(buf.data()[buf.size()], 0);
            }
        }
        buf.releaseMalloc();
        ram->release();
    }
}

TEST_F(FuzzTest, ArchiveBlocksWithDamage)
{
    cextDir* root = static_cast<cextfsm*>(cextfsModule())->root();
    ASSERT_NE(root, nullptr);
    cextDir* vol = root->makeDir("fuzzblocks");
    ASSERT_NE(vol, nullptr);
    std::vector<uint8_t> good;
    auto put = [&](const std::string& name, size_t n, uint32_t flags) {
        putU32(good, kArchiveEntryTag);
        putU32(good, flags);
        if (flags & kArchiveFlagScrambled) putU32(good, 1234);
        putU64(good, n);
        good.insert(good.end(), name.begin(), name.end());
        good.push_back(0);
        if (name.size() % 2 == 0) good.push_back(0);
        for (size_t k = 0; k < n; ++k) good.push_back(uint8_t(k * 7));
    };
    put("one", 10, 0);
    put("two2", 0, kArchiveFlagScrambled);
    put("three", 33, kArchiveFlagScrambled);
    put("d", 12, kArchiveFlagDeflated);
    good.insert(good.end(), 6, 0);

    Rng r(4);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<uint8_t> block = mutate(good, r);
        if (!vol->addArchive(block.data(), block.size())) {
            vol->clear();
            continue;
        }
        {
            // Every entry that made it opens and reads within its block.
            cextDirEntry* cursor = nullptr;
            for (cextDirEntry* e = vol->firstEntry(cursor); e; e = vol->nextEntry(cursor)) {
                // A scrambled entry starts its keystream `key` bytes in; the archive tool
                // keeps keys small, a damaged one may ask for seconds of skipping.
                const cextRomFileEntry* rom = dynamic_cast<const cextRomFileEntry*>(e);
                if (rom && (rom->flags() & kArchiveFlagScrambled) && rom->key() > (1u << 16)) continue;
                cextFileOpMetaData meta;
                cext_stream* s = e->open("", CEXT_MODE_READ, meta);
                if (!s) continue;
                uint8_t piece[64];
                for (int k = 0; k < 100 && s->read(piece, sizeof piece) > 0; ++k) {
                }
                cextDisposeStream(s);
            }
        }
        vol->clear();
    }
}

// A peer that answers every connection with the next canned response and closes.
TEST_F(FuzzTest, HttpResponsesFromARandomPeer)
{
    SocketHandle listening = SOCKET_NONE;
    const int32_t port = socketListen(listening, 0, 8);
    ASSERT_GT(port, 0);
    socketSetTimeouts(0, 2000);

    Rng r(5);
    const char* heads[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffff\r\nab",
        "HTTP/1.0 200 OK\r\n\r\nbody until close",
        "HTTP/1.1 206 Partial\r\nContent-Range: bytes 0-3/4\r\n\r\nabcd",
    };
    std::vector<std::string> responses;
    for (int k = 0; k < 200; ++k) {
        std::string base = heads[r.below(5)];
        std::vector<uint8_t> v(base.begin(), base.end());
        v = mutate(v, r);
        responses.emplace_back(v.begin(), v.end());
    }
    std::atomic<size_t> served{0};
    std::thread peer([&] {
        for (size_t k = 0; k < responses.size(); ++k) {
            SocketHandle c = SOCKET_NONE;
            if (!socketAccept(listening, c, nullptr)) break;
            // Take the request's header, then answer.
            char request[2048];
            size_t used = 0;
            while (used < sizeof request) {
                const size_t got = socketRecvSome(c, request + used, sizeof request - used);
                if (got == 0) break;
                used += got;
                if (std::string(request, used).find("\r\n\r\n") != std::string::npos) break;
            }
            socketSend(c, responses[k].data(), responses[k].size());
            socketClose(c);
            served.store(k + 1);
        }
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/x";
    for (size_t k = 0; k < responses.size(); ++k) {
        cext_http* h = new cext_http(url.c_str(), 80, nullptr);
        h->retain();
        char piece[100];
        for (int n = 0; n < 50 && h->read(piece, sizeof piece) > 0; ++n) {
        }
        h->release();
    }
    peer.join();
    socketClose(listening);
    socketSetTimeouts(15000, 60000);
    EXPECT_EQ(served.load(), responses.size());
}
