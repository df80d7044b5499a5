// The built-in font, its generator and the text rule of every raster.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gui/font.h"
#include "gui/image.h"
#include "tests/toolcheck.h"
#include "tests/testutil.h"

namespace {

// The fallback is relative to the working directory, so it fits only a run from two levels below
// the source root.
std::string sourceDir() {
    const char* s = std::getenv("ZORV_SOURCE_DIR");
    return s ? s : "../..";
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Holds one reference to the font from SetUp to TearDown, so the test bodies use the pointer
// without counting.
struct FontFixture : ::testing::Test {
    void SetUp() override {
        font = newBuiltinFont();
        ASSERT_NE(font, nullptr);
        font->retain();
    }
    void TearDown() override { font->release(); }
    PGFont* font = nullptr;
};

// Answers an image that already carries one reference; the caller ends it with release().
PGImageRGBA* canvas(int32_t w, int32_t h, pgColor fill) {
    auto* img = new PGImageRGBA();
    img->retain();
    const pgSize s{w, h};
    img->setSize(&s);
    img->clear(fill);
    return img;
}

}  // namespace

TEST(FontTool, RemakesTheCheckedInSourceByteForByte) {
    ASSERT_TRUE(toolcheck::have({"python3", "pcf2bdf"}));
    testutil::ScratchDir dir("font");
    const std::string out = dir / "font.cpp";
    const std::string cmd = "python3 " + sourceDir() + "/tools/mkfont.py " + out + " 2>&1";
    testutil::runShell(cmd);
    const std::string made = readFile(out);
    // The script's exit status is not looked at; a failed run shows up here. It also keeps two
    // unreadable files from comparing as equal.
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(made, readFile(sourceDir() + "/gui/builtinfont_data.cpp"));
}

TEST_F(FontFixture, TableAndStripFollowTheFont) {
    EXPECT_EQ(font->stripWidth(), 764);
    EXPECT_EQ(font->lineHeight(), 18);
    int32_t inkSum = 0;
    for (int code = 0; code < 128; ++code) {
        const pgGlyph& g = builtinFontGlyphs[code];
        inkSum += g.ink;
        // Only the 95 printable codes, 32 to 126, have a cell; control codes and 127 take no room
        // and have no ink.
        EXPECT_EQ(g.advance, code >= 32 && code <= 126 ? 9 : 0) << code;
        if (code < 32 || code > 126) {
            EXPECT_EQ(g.ink, 0) << code;
        }
    }
    EXPECT_EQ(inkSum, 719);
    // The space advances a whole cell, so words stay apart.
    EXPECT_EQ(textWidth(font, " "), 9);
    pgColor px;
    const pgPoint corner{0, 0};
    EXPECT_EQ(font->strip.getPixel(&px, &corner), 0xFF000000u);
}

// "PGUI test" against the test's own decode of the BDF.
TEST_F(FontFixture, TextMatchesTheBdfPixelForPixel) {
    ASSERT_TRUE(toolcheck::have({"pcf2bdf"}));
    testutil::ScratchDir dir("font");
    const std::string pcf = dir / "9x18.pcf";
    const std::string bdf =
        testutil::runShell("zcat /usr/share/fonts/X11/misc/9x18-ISO8859-1.pcf.gz > '" + pcf + "' && pcf2bdf '" + pcf + "'").out;
    ASSERT_FALSE(bdf.empty()) << "install xfonts-base";
    std::map<int, std::vector<unsigned>> rows;  // 18 rows of 9-bit masks, top first
    std::istringstream in(bdf);
    std::string word;
    // With these starting values top below comes to 14 - (-4 + 18) = 0: a full cell begins in row
    // 0.
    int code = -1, ascent = 14, by = -4, bh = 18;
    while (in >> word) {
        // Reads word by word and passes over unknown ones. BITMAP relies on the ENCODING and BBX
        // read before it for the same glyph.
        if (word == "FONT_ASCENT") in >> ascent;
        else if (word == "ENCODING") in >> code;
        else if (word == "BBX") {
            int bw, bx;
            in >> bw >> bh >> bx >> by;
        } else if (word == "BITMAP") {
            std::vector<unsigned> cell(18, 0);
            // by + bh is the glyph's upper edge above the baseline, so this is the number of blank
            // rows over it in the cell.
            const int top = ascent - (by + bh);
            for (int r = 0; r < bh; ++r) {
                std::string hex;
                in >> hex;
                // A row of nine pixels is padded on the right to 16 bits; the shift drops the
                // seven padding bits. For example 8080 becomes 0x101, the leftmost and the
                // rightmost pixel.
                if (top + r >= 0 && top + r < 18) cell[size_t(top + r)] = unsigned(std::stoul(hex, nullptr, 16)) >> 7;
            }
            rows[code] = cell;
        }
    }
    const char* text = "PGUI test";
    // Nine characters of nine pixels each.
    EXPECT_EQ(textWidth(font, text), 81);
    // The text fills columns 5 to 85 and rows 1 to 18, which leaves a border of the fill colour
    // around it.
    PGImageRGBA* img = canvas(100, 20, 0xFF123456);
    const pgPoint at{5, 1};
    drawTextAt(img, text, &at, 0xFFFFFFFF, font);
    for (int i = 0; text[i]; ++i) {
        // A character the BDF did not have gives an empty vector here, which the size check
        // catches before it is indexed.
        const std::vector<unsigned>& cell = rows[int(text[i])];
        ASSERT_EQ(cell.size(), 18u) << text[i];
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 9; ++x) {
                // Bit 8 is the leftmost column, bit 0 the rightmost.
                const bool ink = (cell[size_t(y)] >> (8 - x)) & 1;
                pgColor got;
                const pgPoint p{5 + i * 9 + x, 1 + y};
                img->getPixel(&got, &p);
                // Ink is the colour scaled by 255/256, strip background black with
                // alpha scaled alike, the rest of the advance opaque black.
                EXPECT_EQ(got, ink ? 0xFEFEFEFEu : (x < builtinFontGlyphs[int(text[i])].ink ? 0xFE000000u : 0xFF000000u))
                    << text[i] << " " << x << "," << y;
            }
    }
    pgColor outside;
    // Column 86 is the first one after the text and must keep the fill.
    const pgPoint after{5 + 81, 1};
    img->getPixel(&outside, &after);
    EXPECT_EQ(outside, 0xFF123456u);
    img->release();
}

// A raster that counts every primitive the text rule may use.
class CountingRaster : public PGRaster {
public:
    // The tests ask only whether this is zero: how many calls a text takes is left to the text
    // rule.
    int calls = 0;
    void plotList(pgPlot*, uint64_t) override { ++calls; }
    void fillRect(const pgRect*, pgColor) override { ++calls; }
    void copyPixelsTinted(const pgRect*, PGImage*, const pgPoint*, pgColor) override { ++calls; }
};

TEST_F(FontFixture, EdgeCases) {
    EXPECT_EQ(textWidth(font, ""), 0);
    {
        // An empty text draws nothing.
        CountingRaster r;
        const pgPoint at{0, 0};
        drawTextAt(&r, "", &at, 0xFFFFFFFF, font);
        EXPECT_EQ(r.calls, 0);
    }
    {
        // Code 200 draws the glyph of 200 & 0x7F = 72, 'H'.
        PGImageRGBA* a = canvas(9, 18, 0);
        PGImageRGBA* b = canvas(9, 18, 0);
        const pgPoint at{0, 0};
        drawTextAt(a, "\xC8", &at, 0xFFFFFFFF, font);
        drawTextAt(b, "H", &at, 0xFFFFFFFF, font);
        EXPECT_EQ(textWidth(font, "\xC8"), 9);
        // Compares the whole canvas, four bytes a pixel; both started with the same fill, so any
        // difference comes from the glyph.
        EXPECT_EQ(0, std::memcmp(a->pixels, b->pixels, 9 * 18 * 4));
        a->release();
        b->release();
    }
    {
        // A clip ending inside the second character cuts it and stops.
        const pgPoint at{0, 0};
        // The second character spans columns 9 to 17, so 9 to 12 are drawn. Column 12 is the last
        // inside, 13 the first beyond, and 20 belongs to the third character.
        const pgRect clip{0, 0, 13, 18};
        PGImageRGBA* img = canvas(30, 18, 0xFF00FF00);
        img->drawText("MMM", &at, &clip, 0xFFFFFFFF, font);
        pgColor c;
        const pgPoint inside{12, 5}, beyond{13, 5}, third{20, 5};
        img->getPixel(&c, &inside);
        // Ink and glyph background both replace the green, so the check does not depend on the
        // shape of the M.
        EXPECT_NE(c, 0xFF00FF00u);
        img->getPixel(&c, &beyond);
        EXPECT_EQ(c, 0xFF00FF00u);
        img->getPixel(&c, &third);
        EXPECT_EQ(c, 0xFF00FF00u);
        img->release();
    }
}

TEST_F(FontFixture, ClipTable) {
    // The text "abc" covers 27 x 18 pixels from the pen. In the fourth row only its row 17 meets
    // the clip; in the last the pen is at -20, so the third character spans columns -2 to 6 and is
    // partly visible.
    struct Case {
        pgPoint pen;
        pgRect clip;
        bool draws;
    } cases[] = {
        {{0, 0}, {0, 18, 50, 10}, false},   // text above the clip
        {{0, 30}, {0, 0, 50, 30}, false},   // text below
        {{60, 0}, {0, 0, 50, 18}, false},   // right of the clip
        {{0, 0}, {0, 17, 50, 10}, true},    // last row reaches in
        {{-20, 0}, {0, 0, 50, 18}, true},   // starts left of the clip
    };
    for (const Case& c : cases) {
        // A new counter for each row, so an earlier row's calls cannot make a later one pass.
        CountingRaster r;
        r.drawText("abc", &c.pen, &c.clip, 0xFFFFFFFF, font);
        EXPECT_EQ(r.calls > 0, c.draws) << c.pen.x << "," << c.pen.y;
    }
}
