// The client-source writer of the command prototypers: it turns every
// described command variant into the client library's command wrappers
// (the "zprotos" documents) and every named keyword list into an enum with
// its string table and append operator (the "zcmds" documents).
//
// Flags (mode 2 of "commandsProtos"): 0x1 keyword lists instead of commands;
// 0x2 implementation, else header; 0x4 inline definitions in the header;
// 0x8 free functions taking a ZorvProtoHandle, else members of Protos;
// 0x10 exported, counted names (about0, about1u); 0x20 declarations-only
// header; 0x100 no UTF-16 ("u") wrappers; 0x200 only the UTF-16 wrapper of
// a syntax that takes a string.
//
// UTF-16 strings are written `const char16_t*`: wchar_t is 32 bits here.
// Parameter names are the names the handlers describe, made into unique C
// identifiers (a keyword or a clash gets the record's position appended), so
// every handler's description compiles.
#pragma once

#include <cstdint>
#include <string>

#include "engine/script/prototyper.h"

enum : uint32_t {
    cppFlagKeywords = 0x1,
    cppFlagImplementation = 0x2,
    cppFlagInline = 0x4,
    cppFlagFree = 0x8,
    cppFlagExported = 0x10,
    cppFlagDeclarations = 0x20,
    cppFlagNoUtf16 = 0x100,
    cppFlagOnlyUtf16 = 0x200
};

class ParseCppPrototyper : public PrototyperDelayed {
public:
    ParseCppPrototyper(PGTextStream& out, uint32_t flags);
    ~ParseCppPrototyper() override;

    void commandBoundary(bool begin, const char* name) override;
    void endVariant(const PrototypeVariant& variant) override;
    void listingBoundary(bool begin, int32_t pass) override;
    void listKeywords(const KeywordNames& list, const char* name, int32_t pass) override;
    int32_t passCount() override;

private:
    void writeWrapper(int32_t length, bool utf16);
    void line(const std::string& text);
    void commentBlock(const char* file, const char* title);
    void include(const char* header);

    uint32_t flags;
    std::string paramNames[protoMaxRecords];
};
