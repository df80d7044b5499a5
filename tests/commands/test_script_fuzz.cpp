// Randomly generated scripts through the real engine library and its command
// set: nested blocks, functions, classes, expressions and commands with random
// arguments, then truncated and mutated. Every script must end with 0 or 1,
// never a crash, a hang or a leak (the tree runs under ASan and UBSan).
//
// Loops are bounded by construction: their counters live in protected spans
// that mutations never touch, so no mutation can turn a loop endless.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "client/enginehost.h"
#include "client/events.h"
#include "tests/client/real_engine.h"
#include "tests/testutil.h"

using namespace Zorv;

namespace {

// Builds random script text, sometimes damages it, and feeds it to one running engine round after
// round, checking only the result code. Generator keeps lists of the names it has declared, so
// later statements can refer to earlier ones; they match the engine's state only while both are
// cleared together. Script carries the text along with the byte ranges that mutate() must skip.
// The listener takes the engine's text output and drops it unless ZORV_FUZZ_SHOW is set. A second
// test runs a fixed set of runaway scripts through the same parse call.
class Quiet : public EventListener {
public:
    // One constant handle serves every stream, because both text callbacks ignore the handle they
    // are given.
    intptr_t textStreamOpen() override { return 1; }
    void textLine(intptr_t, const char* text) override
    {
        if (show) fputs(text, stderr);
    }
    void textNewLine(intptr_t) override
    {
        if (show) fputc('\n', stderr);
    }
    // Read once at construction; being set is enough, so even an empty value turns the output on.
    bool show = getenv("ZORV_FUZZ_SHOW") != nullptr;
};

// A script as text plus the spans mutations must leave alone.
struct Script {
    std::string text;
    // Half-open byte ranges into text. They stay valid because text only grows at its end while a
    // script is being built.
    std::vector<std::pair<size_t, size_t>> locked;
    void add(const std::string& s) { text += s; }
    void addLocked(const std::string& s)
    {
        // The range is taken before the append, while text.size() is still the start offset of s.
        locked.emplace_back(text.size(), text.size() + s.size());
        text += s;
    }
    bool isLocked(size_t at) const
    {
        for (const auto& r : locked)
            if (at >= r.first && at < r.second) return true;
        return false;
    }
};

class Generator {
public:
    // A seed repeats its scripts within one build. C++ leaves the evaluation order of + operands
    // open, and many of them draw from rng, so another compiler may give different scripts for the
    // same seed.
    explicit Generator(uint32_t seed) : rng(seed) {}

    // One top-level statement; the names it declares stay known for the
    // statements after it.
    Script script()
    {
        Script s;
        // Points at a local, so it is good only during this call; statement() and block() write
        // through it, and each script() sets it again first.
        out = &s;
        statement(0);
        return s;
    }
    // Goes together with the engine's own reset. The names counter keeps running, so later names
    // still differ from the forgotten ones.
    void forget()
    {
        vars.clear();
        functions.clear();
        classes.clear();
    }

private:
    // Gives 0 to n - 1. n must be above zero, so callers of any() check first that the list is not
    // empty.
    int pick(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    // One counter serves every stem, so v1 may be followed by loop2 and then f3, and no generated
    // name comes up twice.
    std::string fresh(const char* stem) { return stem + std::to_string(++names); }
    const std::string& any(const std::vector<std::string>& v) { return v[pick(static_cast<int>(v.size()))]; }

    std::string number()
    {
        // Values at the edges of double and 32-bit integers, such as 1e999, which overflows a
        // double, and 2147483648, one past the largest int32, plus cut-off forms like 1e.
        static const char* const odd[] = {"1e308",  "-1e308", "1e999",  "0",     "-0",     "2147483648",
                                          "4294967296", "1e-320", ".5",   "0x7fffffff", "123456789012345678901234567890",
                                          "1.7976931348623157e308", "3.", "1e", "-2147483649"};
        if (chance(30)) return odd[pick(sizeof odd / sizeof *odd)];
        // Whole part from -1000 to 999. The fraction is not padded, so a draw of 5 gives .5 and
        // not .05.
        return std::to_string(pick(2000) - 1000) + (chance(30) ? "." + std::to_string(pick(100)) : "");
    }

    std::string stringLit()
    {
        std::string s = chance(50) ? "'" : "\"";
        int len = chance(5) ? 300 + pick(3000) : pick(12);
        for (int i = 0; i < len; ++i) {
            char ch = static_cast<char>('a' + pick(26));
            if (chance(5)) ch = s[0];  // doubled quotes
            s += ch;
            // Letters never equal the quote, so this fires only after the line above chose it; the
            // pair then stands for one quote inside the literal instead of ending it.
            if (ch == s[0]) s += ch;
        }
        return s + s[0];
    }

    std::string primary(int depth)
    {
        static const char* const unary[] = {"sin", "cos", "sqrt", "log", "exp", "abs", "floor", "ceil", "round",
                                            "hex", "length", "size", "normalize", "md5", "formatString",
                                            "tan", "ctg", "atan", "asin", "acos", "sqr"};
        static const char* const variadic[] = {"min", "max", "axes", "axesXYZ", "axesRPY", "axesHPB",
                                               "angleRadians", "angleDegrees", "coordSysEnu", "dot", "cross",
                                               "axesLookAt", "replacestring", "phySkySunDir"};
        if (chance(50)) return chance(50) ? number() : vars.empty() ? "1" : any(vars);
        // Beyond depth 4 only cases 0 to 3 remain, and none of them recurses, which is what ends
        // the recursion between primary() and expr().
        switch (pick(depth > 4 ? 4 : 12)) {
        case 0:
        case 1: return number();
        case 2: return stringLit();
        case 3: return vars.empty() ? number() : any(vars);
        case 4: return "(" + expr(depth + 1) + ")";
        case 5: return "(" + expr(depth + 1) + ", " + expr(depth + 1) + ", " + expr(depth + 1) + ")";
        case 6: return "<" + number() + ", " + number() + ", " + number() + ">";
        case 7: return std::string(unary[pick(sizeof unary / sizeof *unary)]) + "(" + expr(depth + 1) + ")";
        case 8: {
            std::string s = variadic[pick(sizeof variadic / sizeof *variadic)];
            s += "(";
            // Zero to five arguments, drawn without regard to the function picked, so wrong counts
            // reach the engine too.
            int n = pick(6);
            for (int i = 0; i < n; ++i) s += (i ? ", " : "") + expr(depth + 1);
            return s + ")";
        }
        case 9:
            if (!functions.empty()) return any(functions) + "(" + (chance(50) ? expr(depth + 1) : "") + ")";
            return "rand()";
        case 10:
            // px and sum() exist in every class that statement() writes, so the member access fits
            // whichever class is picked.
            if (!classes.empty()) return any(classes) + "(" + expr(depth + 1) + ", " + expr(depth + 1) + ")." +
                                         (chance(50) ? "px" : "sum()");
            return "clock()";
        default: return (chance(50) ? "-" : "!") + primary(depth + 1);
        }
    }

    std::string expr(int depth)
    {
        static const char* const ops[] = {"+", "-", "*", "/", "^", "%", "|", "&", "==", "!=", "<", ">",
                                          "<=", ">=", "@", "e", "."};
        std::string s = primary(depth);
        int n = depth > 3 ? 0 : pick(4);
        // The spaces keep operators apart from their operands: without them, 1 e 2 would be
        // written 1e2, which is a plain number.
        for (int i = 0; i < n; ++i) s += std::string(" ") + ops[pick(sizeof ops / sizeof *ops)] + " " + primary(depth + 1);
        return s;
    }

    void block(int depth)
    {
        out->add("{\n");
        int n = 1 + pick(4);
        for (int i = 0; i < n; ++i) statement(depth + 1);
        out->add("}\n");
    }

    void statement(int depth)
    {
        static const char* const declare[] = {"var", "double", "variable", "vector", "color", "axes",
                                              "coordSys", "string"};
        // Kinds 0 to 7 hold no nested statements, so nesting ends below depth 3. The deep-bracket
        // case needs the 3 percent draw and then 1 of 18, about one statement in 600.
        int kinds = depth > 3 ? 8 : chance(97) ? 17 : 18;
        switch (pick(kinds)) {
        case 0:
        case 1: out->add("echo " + expr(0) + ";\n"); break;
        case 2:
        case 3: {
            std::string name = fresh("v");
            out->add(std::string(declare[pick(sizeof declare / sizeof *declare)]) + " " + name +
                     (chance(80) ? " = " + expr(0) : "") + ";\n");
            // Added after the initializer is written, so a variable is not used in its own
            // declaration. Names from inner blocks stay listed and may be used later, outside
            // their scope.
            vars.push_back(name);
            break;
        }
        case 4:
            if (!vars.empty()) out->add(any(vars) + " = " + expr(0) + ";\n");
            break;
        case 5: {
            static const char* const misc[] = {"stringId %;", "delete %;", "clear %;", "objectInfo %;",
                                               "reference r% = %;", "rem % ( ' unterminated;",
                                               "help echo;", "help bitmap;", "about;", "parseMode %;",
                                               "bitmap %b, floatRgba, (3, 2);", "bitmapOp %b, clear, (1,1,1);",
                                               "bitmapOp %b, plot, (1, 1), 0.5;",
                                               "bitmapData %b, 0, (1,2,3,4);", "bitmap %c, copy, %b;",
                                               "objectInfo;", "echo;", "stop;", "exit;", "return 1;",
                                               "include 'nofile.zs';", "help;"};
            std::string t = misc[pick(sizeof misc / sizeof *misc)];
            // With no variables known, the templates get a name that was never declared. Every %
            // takes the same name, so with v3 the text %b becomes v3b.
            std::string name = vars.empty() ? fresh("u") : any(vars);
            std::string r;
            for (char ch : t) r += ch == '%' ? name : std::string(1, ch);
            // A rare stop or exit would end most scripts early.
            if ((r == "stop;" || r == "exit;") && !chance(10)) r = "echo 1;";
            out->add(r + "\n");
            break;
        }
        case 6: {
            std::string inner = "echo " + expr(1) + "; var " + fresh("p") + " = " + expr(1) + ";";
            std::string quoted;
            // Double quotes are doubled so that the whole inner script fits in one literal: echo
            // "ab" becomes echo ""ab"".
            for (char ch : inner) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            out->add("parse \"" + quoted + "\";\n");
            break;
        }
        case 7: out->add(expr(0) + ";\n"); break;
        case 8:
            out->add("if (" + expr(0) + ") ");
            block(depth);
            if (chance(40)) {
                out->add("else ");
                if (chance(40)) {
                    out->add("if (" + expr(0) + ") ");
                    block(depth);
                } else {
                    block(depth);
                }
            }
            break;
        case 9:
        case 10: {
            std::string i = fresh("loop");
            // The header is locked as a whole, so edits cannot touch the limit or the step. The
            // counter is not put in vars, so no generated assignment picks it. Directly nested
            // loops reach four levels of at most 3 passes, 81 in all.
            out->addLocked("for (var " + i + " = 0; " + i + " < " + std::to_string(1 + pick(3)) + "; " + i +
                           "++) ");
            block(depth);
            break;
        }
        case 11: {
            std::string w = fresh("loop");
            // The increment sits in the locked text ahead of the random statements, so each pass
            // counts before anything in the body can go wrong.
            out->addLocked("var " + w + " = 0;\nwhile (" + w + " < " + std::to_string(1 + pick(3)) + ") { " + w +
                           " = " + w + " + 1;\n");
            int n = 1 + pick(3);
            for (int k = 0; k < n; ++k) statement(depth + 1);
            out->add("}\n");
            break;
        }
        case 12:
        case 13: {
            std::string f = fresh("f");
            out->add("function " + f + "(" + (chance(50) ? "double a" : "") + ") ");
            std::vector<std::string> saved = vars;
            // Looks back to see whether the random choice wrote a parameter. The tail "double a) "
            // is 10 characters, so 12 reach it, and even "function f1() " has 14, so the
            // subtraction cannot wrap.
            if (out->text.find("double a", out->text.size() - 12) != std::string::npos) vars.push_back("a");
            out->add("{\n");
            int n = pick(3);
            for (int k = 0; k < n; ++k) statement(depth + 1);
            out->add("return " + expr(1) + ";\n}\n");
            // Drops the parameter and the names declared in the body. Functions and classes
            // declared there stay listed.
            vars = saved;
            // Listed only after its body is written, so the generated body holds no call to
            // itself.
            functions.push_back(f);
            break;
        }
        case 14: {
            std::string c = fresh("C");
            out->add("class " + c + "(double x, double y) {\n var px = x; var py = y;\n"
                     " method sum() { return px + py; }\n method toString() { return 'C' + px; }\n");
            if (chance(50)) out->add(" method bad() { return " + expr(2) + "; }\n");
            out->add("}\n");
            classes.push_back(c);
            break;
        }
        case 15:
            if (!classes.empty()) {
                std::string o = fresh("o");
                out->add("classObject " + o + " = " + any(classes) + "(" + expr(1) + ", " + expr(1) + ");\n");
                out->add("echo " + o + ".sum() + " + o + ".toString();\n");
                // Objects join the plain variables, so later expressions may use them as operands
                // and assignments may overwrite them.
                vars.push_back(o);
            }
            break;
        case 16: block(depth); break;
        default: {
            // Deep nesting of brackets or blocks, sometimes left open.
            int n = 50 + pick(400);
            std::string open = chance(50) ? "(" : "{";
            std::string close = open == "(" ? ")" : "}";
            std::string s = open == "(" ? "echo " : "";
            for (int k = 0; k < n; ++k) s += open;
            s += open == "(" ? "1" : "echo 1;";
            // The draw is repeated on every pass but matters only at k = n - 1, where one time in
            // five the last closing bracket is left out.
            for (int k = 0; k < n - (chance(20) ? 1 : 0); ++k) s += close;
            out->add(s + (open == "(" ? ";\n" : "\n"));
            break;
        }
        }
    }

    std::mt19937 rng;
    Script* out = nullptr;
    std::vector<std::string> vars, functions, classes;
    int names = 0;
    int loopCounter = 0;
};

// Truncations and byte edits outside the locked spans.
std::string mutate(const Script& s, std::mt19937& rng)
{
    std::string t = s.text;
    // An empty script is possible, for example an assignment when no variable exists; the modulo
    // by t.size() below needs a nonzero size.
    if (t.empty()) return t;
    static const char syntax[] = "(){}<>[];,'\"/*@.+-=!e0123456789 \n\\";
    switch (rng() % 4) {
    // Drops at least one byte. The cut may fall inside a locked span, but the bytes that remain
    // are unchanged.
    case 0: return t.substr(0, rng() % t.size());
    case 1:
    case 2:
        // The limit is drawn anew on each pass, so there are one to four tries, leaning low: the
        // second happens 3 times in 4, the third then 1 in 2, the fourth then 1 in 4.
        for (int k = 0; k < 1 + static_cast<int>(rng() % 4); ++k) {
            size_t at = rng() % t.size();
            // A locked hit uses up the try. Edits replace bytes in place, so the recorded ranges
            // keep matching.
            if (s.isLocked(at) || at >= t.size()) continue;
            // The - 1 leaves out the array's closing NUL, and the other branch gives 1 to 255; a
            // zero byte would end the text early when it is passed as a C string.
            t[at] = rng() % 8 ? syntax[rng() % (sizeof syntax - 1)] : static_cast<char>(1 + rng() % 255);
        }
        return t;
    default: return t;
    }
}

TEST(ScriptFuzz, GeneratedScriptsEndWithZeroOrOne)
{
    testutil::ScratchDir scratch;
    ASSERT_TRUE(scratch.make("fuzz"));
    ASSERT_TRUE(scratch.enter());

    // Must outlive the engine, which is handed a pointer to it, so it is declared before start()
    // and still exists at stop().
    Quiet quiet;
    HostInstance* instance = realengine::start(&quiet);
    ASSERT_NE(instance, nullptr);
    const InstanceOps* ops = instance->host->instanceOps;

    uint32_t seed = 20240611;
    Quiet* listener = &quiet;
    if (const char* s = getenv("ZORV_FUZZ_SEED")) seed = static_cast<uint32_t>(strtoul(s, nullptr, 10));
    int rounds = 5000;
    // Text that is not a number gives 0, and then no round runs.
    if (const char* r = getenv("ZORV_FUZZ_ROUNDS")) rounds = atoi(r);
    Generator gen(seed);
    // Mutations draw from their own stream, so they do not shift what the generator produces for a
    // given seed.
    std::mt19937 rng(seed ^ 0x9e3779b9u);
    for (int round = 0; round < rounds; ++round) {
        // First true at round 99, then 199. In between, all rounds share one parser, so a failure
        // may depend on earlier scripts and is replayed by running the same seed from the start.
        if (round % 100 == 99) {
            ops->parse(instance->parser, "reset;", "fuzz", ParseModeText);
            gen.forget();
        }
        Script s = gen.script();
        // Rounds 3, 7, 11 and so on go through mutate(), which itself returns one in four
        // unchanged.
        std::string text = round % 4 == 3 ? mutate(s, rng) : s.text;
        if (getenv("ZORV_FUZZ_SHOW")) fprintf(stderr, "---- round %d\n%s\n", round, text.c_str());
        int32_t result = ops->parse(instance->parser, text.c_str(), "fuzz", ParseModeText);
        if (listener->show) fprintf(stderr, "==== result %d\n", result);
        ASSERT_TRUE(result == 0 || result == 1) << "round " << round << " gave " << result << ":\n" << text;
    }

    realengine::stop();
    EXPECT_TRUE(scratch.remove());
}

}  // namespace

namespace {

// Hostile scripts whose nesting kinds multiply (blocks or expressions inside
// recursive calls): each fails cleanly instead of exhausting the stack.
TEST(ScriptFuzz, HostileScriptsEndWithZeroOrOne)
{
    Quiet quiet;
    HostInstance* instance = realengine::start(&quiet);
    ASSERT_NE(instance, nullptr);
    const InstanceOps* ops = instance->host->instanceOps;

    // Wraps core in n copies of open and close: nest("(", "x", ")", 2) gives ((x)).
    auto nest = [](const char* open, const std::string& core, const char* close, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += open;
        s += core;
        for (int k = 0; k < n; ++k) s += close;
        return s;
    };
    // Each level is modest, but the product is not: f(199) would stack 199 calls of 400 brackets,
    // 79,600 in all, and g(3000) 3000 calls of 120 blocks. The h, r and K scripts have no end
    // condition, so only the engine can stop them.
    std::vector<std::string> scripts = {
        // Deep expressions inside deep recursion.
        "function f(double n) { if (n > 0) { return " + nest("(", "f(n - 1)", ")", 400) +
            "; } return 0; }\necho f(199);",
        "function h(double n) { parse 'echo h(' + (n - 1) + ');'; return 0; }\necho h(300);",
        "function r() { return r(); }\necho r();",
        "class K(double d) { var v = d; method m() { return K(v + 1).m(); } }\necho K(0).m();",
        "function g(double n) { if (n > 0) " + nest("{ ", "return g(n - 1);", " }", 120) +
            " return 0; }\necho g(3000);",
    };
    for (const std::string& s : scripts) {
        int32_t result = ops->parse(instance->parser, s.c_str(), "hostile", ParseModeText);
        // Only 1 passes here, unlike the random test. EXPECT lets the loop go on, so the next
        // script runs on the same parser after the previous failure.
        EXPECT_EQ(result, 1) << s.substr(0, 200);
    }
    realengine::stop();
}

}  // namespace
