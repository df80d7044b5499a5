/*
 * Checks Md5 against known digests, against the system's md5sum on generated data, and after a
 * restart with init. The call order is update any number of times, then final, then toHex; hexOf
 * does it with a single update, while the other tests make the calls themselves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/md5.h"
#include "tests/toolcheck.h"

namespace {

std::string hexOf(const void* data, size_t n)
{
    Md5 m;
    m.update(data, n);
    uint8_t d[16];
    m.final(d);
    // Sixteen bytes give 32 hex digits, plus the terminator.
    char hex[33];
    Md5::toHex(d, hex);
    return hex;
}

TEST(Md5, PublishedVectors)
{
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hexOf(c.text, std::strlen(c.text)), c.digest) << '"' << c.text << '"';
}

// Lengths around the 56- and 64-byte padding boundaries, fed whole and in
// uneven pieces, against the system's md5sum.
TEST(Md5, MatchesMd5sumAcrossBlockBoundariesAndChunking)
{
    ASSERT_TRUE(toolcheck::have({"md5sum"}));
    // The fixed seed gives the same bytes on each run, so a failing length can be reproduced.
    std::mt19937 rng(99);
    std::string dir = ::testing::TempDir();
    // 55 bytes still share a block with the padding byte and the 8-byte length (55 + 1 + 8 = 64);
    // 56 need another block. 119 and 120 repeat this one block later.
    for (size_t n : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u, 100003u}) {
        std::vector<unsigned char> buf(n);
        for (unsigned char& b : buf)
            b = static_cast<unsigned char>(rng());
        std::string path = dir + "/md5_case.bin";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(buf.data(), 1, n, f), n);
        std::fclose(f);
        std::string cmd = "md5sum '" + path + "'";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[128] = {};
        ASSERT_NE(std::fgets(line, sizeof line, p), nullptr);
        pclose(p);
        std::string want(line, 32);

        EXPECT_EQ(hexOf(buf.data(), n), want) << n;
        Md5 m;
        size_t pos = 0, step = 1;
        while (pos < n) {
            size_t k = std::min(step, n - pos);
            m.update(buf.data() + pos, k);
            pos += k;
            // Gives steps of 1, 4, 13, 40, 24, 73 and so on, within 1 to 97, so the loop always
            // advances and pieces fall on both sides of the 64-byte block size.
            step = step * 3 % 97 + 1;
        }
        uint8_t d[16];
        m.final(d);
        char hex[33];
        Md5::toHex(d, hex);
        EXPECT_EQ(std::string(hex), want) << "chunked " << n;
        std::remove(path.c_str());
    }
}

TEST(Md5, InitStartsAfreshAndNullUpdateIsIgnored)
{
    Md5 m;
    m.update("junk", 4);
    m.init();
    // Neither the bytes nor the length of 10 may count, or the digest would differ from that of
    // "abc".
    m.update(nullptr, 10);
    m.update("abc", 3);
    uint8_t d[16];
    m.final(d);
    char hex[33];
    Md5::toHex(d, hex);
    EXPECT_STREQ(hex, "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
