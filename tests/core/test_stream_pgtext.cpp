// The byte view of a text stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stream.h"
#include "core/strings.h"
#include "core/textstream.h"

namespace {

// A text stream that records what the view does to it and serves scripted input lines.
class Recorder : public PGTextStream {
public:
    // No factory is handed to the base class, so the recorder stands alone and each test owns it
    // only through its own retain and release.
    Recorder() : PGTextStream(nullptr) {}
    bool testInterrupt() override
    {
        ++tests;
        // The count has already been raised here, so a limit of 3 answers false to tests 1, 2 and
        // 3 and true from the fourth on. A negative limit never interrupts.
        return interruptAfter >= 0 && tests > interruptAfter;
    }
    bool readLine(OwnedString& out, const char* prompt) override
    {
        // A null prompt is stored as a visible marker, so the read test can tell it from the empty
        // prompt it expects.
        prompts.push_back(prompt ? prompt : "<null>");
        if (next >= input.size())
            return false;
        out.assign(input[next++].c_str());
        return true;
    }
    PGTextStream& printChar(char c) override
    {
        log += c;
        return *this;
    }
    PGTextStream& endl(int mode) override
    {
        // The mode goes into the same log as the characters, so one string shows the order of text
        // and line ends.
        log += mode == 1 ? "<1>" : mode == 0 ? "<0>" : "<?>";
        return *this;
    }

    std::string log;
    std::vector<std::string> input;
    std::vector<std::string> prompts;
    size_t next = 0;
    int tests = 0;
    int interruptAfter = -1;  // answer true once this many tests have been made
};

}  // namespace

TEST(StreamTextView, WriteTurnsLineEndsIntoLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* log;
    };
    // A CR and an LF side by side make one line end in either order, while two equal bytes make
    // two. In "a\r\n\r\nb" the pairs are CR LF and CR LF, hence two marks.
    const Case cases[] = {
        {"LF", "a\nb\n", "a<1>b<1>"},
        {"CR LF is one line end", "a\r\nb\r\n", "a<1>b<1>"},
        {"LF CR is one line end", "a\n\rb", "a<1>b"},
        {"LF LF is an empty line", "a\n\nb", "a<1><1>b"},
        {"CR CR is an empty line", "a\r\rb", "a<1><1>b"},
        {"CR LF CR LF", "a\r\n\r\nb", "a<1><1>b"},
        {"text between line ends", "\nx\n", "<1>x<1>"},
    };
    for (const Case& c : cases) {
        Recorder* text = new Recorder;
        text->retain();
        {
            cext_pgtext_wrapper view(text, "\n");
            EXPECT_EQ(text->useCount(), 2) << c.name;
            EXPECT_EQ(view.write(c.bytes.data(), c.bytes.size()), c.bytes.size()) << c.name;
            // Compared while the view is still open, because closing it can add a mark of its own,
            // as the close test below shows.
            EXPECT_EQ(text->log, c.log) << c.name;
        }
        EXPECT_EQ(text->useCount(), 1) << c.name;
        text->release();
    }
}

TEST(StreamTextView, ReadDeliversLinesWithTheLineEnd)
{
    Recorder* text = new Recorder;
    text->retain();
    text->input = {"first", "", "third"};
    cext_pgtext_wrapper* view = new cext_pgtext_wrapper(text, "\r\n");
    view->retain();
    char buf[64] = {};
    // Stopping inside "first" leaves "st" in the view, and the next line read has to deliver that
    // rest before it asks for new input.
    EXPECT_EQ(view->read(buf, 3), 3u);
    EXPECT_EQ(std::string(buf, 3), "fir");
    OwnedString line;
    EXPECT_TRUE(view->readLineString(line));
    EXPECT_STREQ(line.c_str(), "st");
    EXPECT_TRUE(view->readLineString(line));
    EXPECT_STREQ(line.c_str(), "");
    EXPECT_TRUE(view->readLineString(line));
    EXPECT_STREQ(line.c_str(), "third");
    EXPECT_TRUE(view->isGood());
    // The LF of the last CR LF is still pending; then the text stream has no more lines and
    // the view closes.
    EXPECT_EQ(view->read(buf, 10), 1u);
    EXPECT_EQ(buf[0], '\n');
    EXPECT_FALSE(view->isGood());
    for (const std::string& p : text->prompts)
        EXPECT_EQ(p, "");
    view->release();
    EXPECT_EQ(text->useCount(), 1);
    text->release();
}

TEST(StreamTextView, InterruptStopsTheView)
{
    Recorder* text = new Recorder;
    text->retain();
    text->interruptAfter = 3;
    {
        cext_pgtext_wrapper view(text, "\n");
        // The view asks for an interrupt before each byte: three answers are false, the fourth is
        // true, so "abc" is passed on and the return value counts just those bytes.
        EXPECT_EQ(view.write("abcdef", 6), 3u);
        EXPECT_FALSE(view.isGood());
        EXPECT_EQ(view.write("x", 1), 0u);  // a closed view handles no further byte
        EXPECT_EQ(text->log, "abc");
        EXPECT_FALSE(view.writeText("more"));
    }
    text->release();
}

TEST(StreamTextView, CloseEndsTheLineAndReleases)
{
    Recorder* text = new Recorder;
    text->retain();
    cext_pgtext_wrapper* view = new cext_pgtext_wrapper(text, "\n");
    view->writeText("50%");
    // Closing ends the pending text with mode 0 and gives back the view's reference at once,
    // before the view itself is deleted.
    view->close();
    EXPECT_EQ(text->log, "50%<0>");
    EXPECT_EQ(text->useCount(), 1);
    EXPECT_FALSE(view->isGood());
    EXPECT_EQ(view->write("x", 1), 0u);
    char c;
    EXPECT_EQ(view->read(&c, 1), 0u);
    delete view;

    // Without a text stream the view starts out closed, and closing it again must be harmless.
    cext_pgtext_wrapper none(nullptr, nullptr);
    EXPECT_FALSE(none.isGood());
    none.close();
    text->release();
}
