// Source assembly: pieces in order, disabled "#include" lines, missing and
// changing files, summaries.
#include <gtest/gtest.h>

#include "tests/capturestream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/sourceholder.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "tests/testutil.h"

namespace {

using testutil::CaptureStream;

// Each test gets a freshly built module table and its own scratch directory. gtest constructs a
// new fixture object for each test, so nothing written through dir or registered in table is
// shared between tests through these members.
class SourceHolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&table, 0, sizeof table);
        // The creator goes into its slot before init, and FileThatChangesSizeFails later reaches
        // that module through cextfsModule().
        setModuleCreator(moduleSlotCextfs, cextfsCreateModule);
        // A fatal failure here skips the test body, but gtest still calls TearDown.
        ASSERT_TRUE(table.init(nullptr));
        ASSERT_TRUE(scratch.make("source"));
        dir = scratch.path();
    }
    void TearDown() override
    {
        table.release();
        scratch.remove();
    }
    // Returns the full path, ready for addFile. Binary mode keeps each line feed a single byte on
    // every platform, so the size on disk equals content.size().
    std::string writeFile(const std::string& name, const std::string& content)
    {
        const std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
        return path;
    }

    ModuleSet table;
    testutil::ScratchDir scratch;
    std::string dir;
};

TEST_F(SourceHolderTest, PiecesAssembleInOrderWithIncludesDisabled)
{
    const std::string kernel = writeFile("k.cl", "#include \"common.h\"\nfloat f() { return 1.0f; }\n");
    SourceHolder holder;
    holder.addString("#define SAMPLES 4\n");
    holder.addFile(kernel.c_str());
    holder.addString("// end\n");
    const char* text = holder.assemble();
    ASSERT_NE(text, nullptr) << holder.errorText();
    // Disabling overwrites only the first two characters, so "#include" becomes "//nclude": the
    // line turns into a comment and the length of the text stays the same.
    EXPECT_STREQ(text, "#define SAMPLES 4\n//nclude \"common.h\"\nfloat f() { return 1.0f; }\n// end\n");
    EXPECT_STREQ(holder.errorText(), "");

    // Assembled once: the file is not read again.
    std::remove(kernel.c_str());
    // This compares pointers, not text: the second call must hand back the very same buffer.
    EXPECT_EQ(holder.assemble(), text);

    CaptureStream out;
    holder.printInfo(out);
    // String sizes count the line feed that the listing leaves out: 17 visible characters plus one
    // give 18. The kernel was removed above, so its size prints as 0.
    EXPECT_EQ(out.text(), "  * string : #define SAMPLES 4  size : 18\n"
                       "  * file   : '" + kernel + "' size : 0\n"
                       "  * string : // end  size : 7\n");
}

TEST(SourceHolderText, IncludeOutsideQuotesOnly)
{
    // An escaped quote does not close a string: in the fourth case the first "#include" is still
    // inside the quotes and stays, while the one after the semicolon is changed. A quote that
    // never closes protects everything up to the end of the text.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"#include <a.h>\n#include <b.h>", "//nclude <a.h>\n//nclude <b.h>"},
        {"s = \"#include x\";\n#include y", "s = \"#include x\";\n//nclude y"},
        {"c = '#include';", "c = '#include';"},
        {"s = \"a\\\"#include\";#include", "s = \"a\\\"#include\";//nclude"},
        // The character after a closing quote is not examined.
        {"\"\"#include", "\"\"#include"},
        {"x \"never closed #include", "x \"never closed #include"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        // The edit happens in place on a writable copy. Since no character is added or removed,
        // the string's own length remains right for the comparison.
        SourceHolder::disableIncludes(&text[0]);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(SourceHolderTest, MissingOrEmptyPiecesFail)
{
    const std::string empty = writeFile("empty.cl", "");
    struct Case {
        const char* kind;
        std::string piece;
        std::string error;
    } cases[] = {
        {"file", dir + "/none.cl", "File '" + dir + "/none.cl' not found"},
        {"file", empty, "File '" + empty + "' not found"},
        {"string", "", "File '' not found"},
    };
    for (const Case& c : cases) {
        SourceHolder holder;
        // A good piece comes first, so the test shows that one bad piece fails the whole assembly.
        holder.addString("#define A 1\n");
        if (std::string(c.kind) == "file")
            holder.addFile(c.piece.c_str());
        else
            holder.addString(c.piece.c_str());
        EXPECT_EQ(holder.assemble(), nullptr) << c.piece;
        EXPECT_EQ(holder.errorText(), c.error);
    }
}

TEST_F(SourceHolderTest, PathsAreNormalised)
{
    writeFile("raytrace.cl", "kernel");
    // The directory has to exist for "sub/.." to be a real path on disk.
    std::system(("mkdir -p " + dir + "/sub").c_str());
    struct Case {
        std::string added;
        std::string shown;
    } cases[] = {
        {dir + "/sub/../raytrace.cl", dir + "/raytrace.cl"},
        {dir + "\\raytrace.cl", dir + "/raytrace.cl"},
        {"../a/b.cl", "a/b.cl"},
        {"dir/sub/../raytrace.cl", "dir/raytrace.cl"},
    };
    for (const Case& c : cases) {
        SourceHolder holder;
        holder.addFile(c.added.c_str());
        CaptureStream out;
        holder.printInfo(out);
        // The 15 is the 14 characters of the prefix up to and including the opening quote, plus
        // the closing quote. The size after it is not compared.
        EXPECT_EQ(out.text().substr(0, 15 + c.shown.size()), "  * file   : '" + c.shown + "'") << c.added;
    }
    SourceHolder holder;
    holder.addFile((dir + "/sub/../raytrace.cl").c_str());
    ASSERT_NE(holder.assemble(), nullptr);
    EXPECT_STREQ(holder.assemble(), "kernel");
}

// A file that grows or shrinks between the size pass and the read pass fails
// the assembly instead of leaving a gap or cutting the text. The file below
// changes its size every time it is opened.
class ChangingFile : public cextDirEntryWithName {
public:
    ChangingFile() : cextDirEntryWithName("changing.cl") {}
    cext_stream* open(const char*, uint32_t, const cextFileOpMetaData&) override
    {
        ++opens;
        // Growing gives 24 bytes at the first open and 28 at the second, from 20 at the start.
        // Shrinking gives 10 and then 5.
        content = grow ? content + "more" : content.substr(0, content.size() / 2);
        return new cext_ram(&content[0], content.size());
    }
    std::string content = "float value = 1.0f;\n";
    bool grow = true;
    int opens = 0;
};

TEST_F(SourceHolderTest, FileThatChangesSizeFails)
{
    for (bool grow : {true, false}) {
        ChangingFile* file = new ChangingFile;
        file->grow = grow;
        cextfsm* fs = static_cast<cextfsm*>(cextfsModule());
        fs->root()->addEntry(file);
        SourceHolder holder;
        // The "cextfs:" prefix leads to the entry just added to the module's root, not to a file
        // on disk.
        holder.addFile("cextfs:changing.cl");
        EXPECT_EQ(holder.assemble(), nullptr) << grow;
        EXPECT_STREQ(holder.errorText(), "File 'cextfs:changing.cl' changed size while it was read");
        // One open belongs to the size pass and one to the read pass. The count is checked before
        // removeEntry, after which the pointer is not used again.
        EXPECT_EQ(file->opens, 2);
        fs->root()->removeEntry(file);
    }
}

}  // namespace
