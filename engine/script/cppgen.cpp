/*
 * Turns the script language's command prototypes and keyword lists into C++ source text, written
 * line by line to the stream given at construction. Two separate products come out: command
 * wrappers, where commandBoundary opens and closes the document and endVariant hands each argument
 * length to writeWrapper, and keyword enums, where listingBoundary frames what listKeywords writes
 * pass by pass. The flags choose between header and implementation text and are read again at each
 * step, so the opening, the body and the closing of a document agree only while they stay the
 * same. A header and its implementation come from different flag values, and their wrapper names
 * match only if both have the exported flag or both lack it.
 */
#include "engine/script/cppgen.h"

#include <cstring>
#include <vector>

#include "core/textstream.h"
#include "engine/script/textscanner.h"

namespace {

// These four names are written into the generated code. kReservedParams repeats them as literals,
// so a name changed here must be changed there too, or a script argument could take it as its
// parameter name.
const char* const kProtos = "Protos";
const char* const kEnums = "Enums";
const char* const kHandle = "ZorvProtoHandle";
const char* const kBuffer = "CommandBuffer";

// Wrapper names that would be C++ keywords get a trailing "_".
const char* const kReservedNames[] = {"if", "class", "while", "delete", "double", "return"};

// Words a parameter may not be called: C and C++ keywords, the handle, and
// the names the generated bodies and headers use.
const char* const kReservedParams[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char16_t", "char32_t", "char8_t", "class", "compl", "concept", "const", "const_cast", "consteval",
    "constexpr", "constinit", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    "kph", "buffer", "size_t", "Zorv", "Protos", "Enums", "ProtoBase", "CommandBuffer", "Symbol", "MeshSymbol",
    "BitmapSymbol", "VertexMapSymbol", "Vector", "Axes", "CoordSys", "VarLenDouble", "VarLenVector",
    "VarLenAxes", "VarLenCoordSys", "VarLenSymbol", "ZorvCmd", "ZORVCEXPORT", "ZorvProtoHandle"};

bool isReservedParam(const std::string& s)
{
    // An exact, case-sensitive match, as in C++: "Int" passes, "int" does not. endVariant passes
    // the name through identifier() first, so the comparison sees the spelling that would be
    // emitted.
    for (const char* w : kReservedParams)
        if (s == w) return true;
    return false;
}

// The handler's name as a C identifier: other characters become "_", a
// leading digit gets a "_" in front.
std::string identifier(const char* text)
{
    std::string s;
    for (const char* p = text; p && *p; ++p) {
        char c = *p;
        // Plain ASCII ranges, so the result does not depend on the locale. A character outside
        // ASCII turns into one "_" per byte: a two-byte UTF-8 letter gives "__". "3d-size" ends up
        // as "_3d_size", and null text gives an empty string.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        s += ok ? c : '_';
    }
    if (!s.empty() && s[0] >= '0' && s[0] <= '9') s.insert(0, "_");
    return s;
}

// True for the records that become a wrapper parameter. It must name the same kinds for which
// parameterText returns an empty string, otherwise the forwarding call in writeWrapper would pass
// arguments that the signature lacks.
bool isValueRecord(const PrototypeArg& r) { return r.kind != protoKindCommand && r.kind != protoKindEnum; }

bool isStringRecord(const PrototypeArg& r) { return r.kind == protoKindString || r.kind == protoKindStringable; }

const char* numberType(const char* hint)
{
    // A missing or unknown hint falls back to double, so a new hint word changes nothing until it
    // is added here.
    if (!hint) return "double";
    if (!std::strcmp(hint, "bool")) return "bool";
    if (!std::strcmp(hint, "int")) return "int";
    if (!std::strcmp(hint, "id") || !std::strcmp(hint, "uint")) return "size_t";
    return "double";
}

// The parameter of one record; empty for the command and keyword records.
std::string parameterText(const PrototypeArg& r, const std::string& name, bool utf16)
{
    std::string t;
    switch (r.kind) {
    case protoKindCommand:
    case protoKindEnum: return t;
    case protoKindString:
    case protoKindStringable: t = std::string("const ") + (utf16 ? "char16_t" : "char") + "* "; break;
    // The type hint counts only for a single number; a repeated one is taken as VarLenDouble
    // whatever the hint says.
    case protoKindDouble:
        t = r.repeated ? "const VarLenDouble&" : numberType(r.typeName.text);
        t += " ";
        break;
    case protoKindVector: t = r.repeated ? "const VarLenVector& " : "const Vector& "; break;
    case protoKindAxes: t = r.repeated ? "const VarLenAxes& " : "const Axes& "; break;
    case protoKindCoordSys: t = r.repeated ? "const VarLenCoordSys& " : "const CoordSys& "; break;
    // The one symbol parameter that is not const: the generated body calls registerSymbol() on it
    // once the command has been parsed.
    case protoKindNewSymbol: t = "Symbol& "; break;
    case 13: t = "const MeshSymbol& "; break;
    case 14: t = "const BitmapSymbol& "; break;
    case 17: t = "const VertexMapSymbol& "; break;
    default: t = r.repeated ? "const VarLenSymbol& " : "const Symbol& "; break;
    }
    return t + name;
}

}  // namespace

ParseCppPrototyper::ParseCppPrototyper(PGTextStream& stream, uint32_t generationFlags)
    : PrototyperDelayed(stream, nullptr), flags(generationFlags)
{
}

ParseCppPrototyper::~ParseCppPrototyper() = default;

// Passes 1 and 2 of listKeywords: first the enums with their string tables, then the operators
// that use them. Pass 0 appears only in listingBoundary, as the frame around both.
int32_t ParseCppPrototyper::passCount() { return 2; }

void ParseCppPrototyper::line(const std::string& text) { out.print(text.c_str()).endl(lineEndFinish); }

void ParseCppPrototyper::include(const char* header) { line(std::string("#include \"") + header + "\""); }

void ParseCppPrototyper::commentBlock(const char* file, const char* title)
{
    line("/*");
    line(title);
    line("  generated from Zorv");
    line("  use");
    // The flags go in as a decimal number, so a header made with flags 5 shows "commandsprotos
    // 2,5,'zprotos.h';" and can be made again with the same options.
    line("   zorv -c \"commandsprotos 2," + std::to_string(flags) + ",'" + file + "';\"");
    line("  to regenerate");
    line("*/");
    line("");
}

void ParseCppPrototyper::commandBoundary(bool begin, const char* name)
{
    // Only the whole listing frames the document; commands write nothing.
    if (name) return;
    // The implementation flag is tested first and wins when both are set. With neither flag the
    // result is the class header.
    const bool impl = flags & cppFlagImplementation;
    const bool decl = flags & cppFlagDeclarations;
    if (begin) {
        if (impl) {
            commentBlock("zprotos.cpp", " Zorv script prototypes implementation");
            include("zprotosimp.h");
            if (flags & cppFlagExported) include("zprotosexp.h");
            line("");
            line("using namespace Zorv;");
            line("");
            return;
        }
        // The two header forms have different guards, so including one does not blank out the
        // other.
        line(decl ? "#ifndef ZORV_COMMANDS_PROTOS_DECLARE_H" : "#ifndef ZORV_COMMANDS_PROTOS_H");
        line(decl ? "#define ZORV_COMMANDS_PROTOS_DECLARE_H" : "#define ZORV_COMMANDS_PROTOS_H");
        line("");
        commentBlock("zprotos.h", " Zorv script prototypes header");
        include("zprotosinc.h");
        if ((flags & cppFlagExported) && decl) include("zprotosexp.h");
        line("");
        if (decl) {
            line("using namespace Zorv;");
            line("");
        } else {
            line("namespace Zorv{");
            line("");
            line(std::string("class ") + kProtos + " : public ProtoBase{");
            line("protected:");
            line(std::string(" ") + kProtos + "(){");
            line(" }");
            line("public:");
        }
        return;
    }
    // The implementation opened no guard, namespace or class, so it has nothing to close.
    if (impl) return;
    // Closes the class and namespace that the opening call left open; the member declarations were
    // written between the two calls.
    if (!decl) {
        line("};");
        line("");
        line("}; // namespace Zorv");
    }
    line("");
    line("#endif");
}

void ParseCppPrototyper::endVariant(const PrototypeVariant& variant)
{
    // Writes nothing for a variant that reads code or arguments, or that has no records.
    if (readsCode || readsArguments || recordCount == 0) return;
    // Parameter names: unique identifiers, in record order.
    for (int32_t i = 0; i < recordCount; ++i) {
        std::string n = identifier(records[i].name.c_str());
        bool clash = n.empty() || isReservedParam(n);
        // Only earlier records that become parameters can clash; a keyword record has a name here
        // too, but it does not appear in the signature.
        for (int32_t j = 0; j < i && !clash; ++j)
            if (isValueRecord(records[j]) && paramNames[j] == n) clash = true;
        // The record's position makes the name differ: an argument "int" at position 2 becomes
        // "int2", and a second "size" at position 4 becomes "size4".
        if (clash) n += std::to_string(records[i].position);
        paramNames[i] = n;
    }
    // Writes the wrappers for the first `length` records. Lengths up to visibleFrom are skipped:
    // with cuts 2 and 3, visibleFrom 2 and five records, wrappers come out for 3 and 5.
    auto writeLength = [&](int32_t length) {
        if (length <= variant.visibleFrom) return;
        bool hasString = false;
        // Only strings within this length count, so a short form that ends before the first string
        // gets one wrapper, while a longer form can get a char16_t and a char one.
        for (int32_t i = 0; i < length; ++i) hasString = hasString || isStringRecord(records[i]);
        if (hasString) {
            if (!(flags & cppFlagNoUtf16)) writeWrapper(length, true);
            if (!(flags & cppFlagOnlyUtf16)) writeWrapper(length, false);
        } else {
            writeWrapper(length, false);
        }
    };
    for (int32_t c = 0; c < cutCount; ++c) writeLength(cuts[c]);
    writeLength(recordCount);
}

void ParseCppPrototyper::writeWrapper(int32_t length, bool utf16)
{
    const bool impl = flags & cppFlagImplementation;
    const bool decl = flags & cppFlagDeclarations;
    const bool free = flags & cppFlagFree;
    const bool exported = flags & cppFlagExported;
    const std::string command = commandName.c_str();

    // Keywords are not parameters, so two forms that differ only in a keyword would have the same
    // signature. Putting the keywords into the name keeps them apart.
    std::string keywords;
    int32_t keywordCount = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (records[i].kind != protoKindEnum) continue;
        keywords += "_";
        keywords += records[i].typeName.c_str();
        ++keywordCount;
    }
    // The count covers value parameters only: the length less the keywords and the command record
    // itself. A command with keyword "fast" and two numbers has length 4, so 4 - 1 - 1 gives
    // "2_fast", or "2u_fast" for the char16_t form.
    std::string counted = std::to_string(length - keywordCount - 1) + (utf16 ? "u" : "") + keywords;
    // The reserved check looks at the finished name, so "if" becomes "if_" while "if1" stays. The
    // command text passed to ZorvCmd in the body keeps its own spelling.
    auto nameOf = [&](bool withCount) {
        std::string n = command + (withCount ? counted : keywords);
        for (const char* w : kReservedNames)
            if (n == w) return n + "_";
        return n;
    };

    // Head
    std::string s;
    if (impl || decl) {
        if ((flags & cppFlagInline) && !decl) s += "inline ";
        if (free) s += exported ? "ZORVCEXPORT(void) " : "void ";
        else s += std::string("void ") + kProtos + "::";
    } else {
        s += " void ";
    }
    // Exported functions carry the count in their names. The inline class members that forward to
    // them leave it out and rely on overloading.
    s += nameOf(exported && !(free && !impl && !decl));

    // Parameters
    s += "(";
    bool first = true;
    // A free function has no object, so the handle comes first and stands for it; the forwarding
    // member passes its own `this` there.
    if ((impl && free) || decl) {
        s += std::string(kHandle) + " kph";
        first = false;
    }
    for (int32_t i = 0; i < length; ++i) {
        std::string p = parameterText(records[i], paramNames[i], utf16);
        if (p.empty()) continue;
        if (!first) s += ",";
        s += p;
        first = false;
    }
    s += ")";

    // Body
    if (impl) {
        line(s + "{");
        // Builds one expression, for example " (((Protos*)kph)->buffer() + ZorvCmd(move) +
        // Enums::mode_fast + x).parse();". The outer parentheses make parse() apply to the whole
        // sum instead of the last operand.
        std::string b = " (";
        if (free) b += std::string("((") + kProtos + "*)kph)->";
        b += "buffer()";
        b += " + ZorvCmd(" + command + ")";
        for (int32_t i = 0; i < length; ++i) {
            const PrototypeArg& r = records[i];
            if (r.kind == protoKindCommand) continue;
            b += " + ";
            // The enumerator is the list name, "_" and the keyword, the same spelling that
            // listKeywords gives it in the enum. Changing one side alone stops the generated code
            // from compiling.
            if (r.kind == protoKindEnum)
                b += std::string(kEnums) + "::" + r.name.c_str() + "_" + r.typeName.c_str();
            else
                b += paramNames[i];
        }
        line(b + ").parse();");
        // Registration is emitted after the parse() statement, one call per new symbol within this
        // length.
        for (int32_t i = 0; i < length; ++i)
            if (records[i].kind == protoKindNewSymbol) line(" " + paramNames[i] + ".registerSymbol();");
        line("}");
    } else if (free && !decl) {
        line(s + "{");
        // The leading "::" reaches the free function at global scope; without it a member of the
        // same name would be found first.
        std::string b = "   ::" + nameOf(exported) + "((" + kHandle + ")this";
        for (int32_t i = 0; i < length; ++i)
            if (isValueRecord(records[i])) b += "," + paramNames[i];
        line(b + ");");
        line(" }");
    } else {
        line(s + ";");
    }
}

void ParseCppPrototyper::listingBoundary(bool begin, int32_t pass)
{
    const bool impl = flags & cppFlagImplementation;
    if (pass == 0) {
        if (begin && impl) {
            commentBlock("zcmds.cpp", " Zorv script commands list implementation");
            include("zcmdsimp.h");
            line("");
            line("using namespace Zorv;");
            line("");
        } else if (begin) {
            line("#ifndef ZORV_COMMANDS_ENUMS_H");
            line("#define ZORV_COMMANDS_ENUMS_H");
            line("");
            commentBlock("zcmds.h", " Zorv script keywords header");
            include("zcmdsinc.h");
            line("");
            line("namespace Zorv{");
            line("");
        } else if (!impl) {
            line("};");
            line("");
            line("#endif");
        }
        return;
    }
    // Only the header needs the class around the enums; the implementation defines its string
    // arrays with qualified names.
    if (pass != 1 || impl) return;
    if (begin) {
        line(std::string("class ") + kEnums + "{");
        line("public:");
    } else {
        line("};");
        line("");
    }
}

void ParseCppPrototyper::listKeywords(const KeywordNames& list, const char* name, int32_t pass)
{
    const bool impl = flags & cppFlagImplementation;
    const std::string L = name;
    if (pass == 1 && !impl) {
        line(" enum " + L + "_code{");
        // At least one element, so that an empty list still gives data() real storage to point at.
        std::vector<int32_t> ids(list.count > 0 ? size_t(list.count) : 1);
        int32_t n = sortedKeywordIds(list, ids.data(), list.count);
        // Ids start at 1 and names at index 0, hence the - 1. The value is written out explicitly,
        // so the order of the enumerators does not affect it.
        for (int32_t i = 0; i < n; ++i)
            line("  " + L + "_" + list.names[ids[i] - 1] + "=" + std::to_string(ids[i]) + (i + 1 < n ? "," : ""));
        line(" };");
        line("");
        line(" static const char* " + L + "_strings[];");
        line("");
        // A list without names has no code to look up (and no string to index).
        if (n == 0) {
            line(" static const char* toString(" + L + "_code){");
            line("  return nullptr;");
        } else {
            line(" static const char* toString(" + L + "_code code){");
            // The enum value is the id, so the table index is one less, matching the order in
            // which the implementation writes the strings.
            line("  return " + L + "_strings[(int)code-1];");
        }
        line(" }");
        line("");
    } else if (pass == 1) {
        line(std::string("const char* ") + kEnums + "::" + L + "_strings[]={");
        // Finds the last id that has a name. Trailing empty ids are dropped, but gaps are written
        // as 0 so later strings keep their index: "on", empty, "off", empty gives last = 3 and the
        // entries "on", 0, "off".
        int32_t last = 0;
        for (int32_t id = 1; id <= list.count; ++id)
            if (list.names[id - 1] && list.names[id - 1][0]) last = id;
        for (int32_t id = 1; id <= last; ++id) {
            const char* k = list.names[id - 1];
            if (!k || !*k) line(" 0,");
            else line(std::string(" \"") + k + "\"" + (id < last ? "," : ""));
        }
        line("};");
        line("");
    } else if (pass == 2) {
        // The implementation defines the operator that the header declared in
        // the namespace, so it is qualified; a plain definition after the
        // using-directive would make a second, global operator and leave the
        // declared one undefined.
        const std::string params = std::string("& b,") + kEnums + "::" + L + "_code c)";
        const std::string body[] = {"{", std::string(" b.addEnum(c,") + kEnums + "::toString(c));", " return b;", "}"};
        if (!impl) {
            std::string head = std::string(kBuffer) + "& operator+(" + kBuffer + params;
            // Without the inline flag the header only declares the operator and the implementation
            // supplies the body.
            if (!(flags & cppFlagInline)) {
                line(head + ";");
                return;
            }
            line("inline " + head + body[0]);
        } else {
            // With the inline flag the header already holds the definition, and a second one here
            // would break the build.
            if (flags & cppFlagInline) return;
            line(std::string(kBuffer) + "& Zorv::operator+(" + kBuffer + params + body[0]);
        }
        // Starts at 1 because the opening brace, body[0], was already added to the head line.
        for (int i = 1; i < 4; ++i) line(body[i]);
        line("");
    }
}
