// A small command set for the prototyper and help-writer tests. Commands:
// 1 "about" (no arguments), 2 "pick" (one keyword of three, then a number for
// "beta" only), 3 "order" (two keywords; "alpha" after "gamma" is rejected),
// 4 "deep" (eleven one-keyword choices in one form), 5 "many" (reads numbers while
// there are more), 6 "shapes" (an axes at position 3, an optional tail),
// 7 "gone" (unknown in describe mode), 8 "block" (a code block).
#pragma once

#include <cstring>
#include <vector>

#include "core/containers.h"
#include "engine/script/prototyper.h"
#include "engine/script/scriptparser.h"
#include "engine/script/textscanner.h"

class ProtoTestCommands : public ScriptCommandDispatcher {
public:
    ProtoTestCommands()
    {
        index.build(names, nullptr, "cmd", 1, true, false);
        list = {names, 8, &index};
        choiceIndex.build(choices, nullptr, "choice", 1, true, false);
        choiceList = {choices, 4, &choiceIndex};
        onlyIndex.build(only, nullptr, "only", 1, true, false);
        onlyList = {only, 1, &onlyIndex};
    }
    const KeywordNames* commandNames() override { return &list; }

    int32_t runCommand(ZorvScriptParser& p, int32_t number) override
    {
        ParserInterface* r = p.currentReader();
        switch (number) {
        case 1:
            p.describeArg(5, "Shows the version");
            return 1;
        case 2: {
            p.describeArg(5, "Picks one");
            int32_t k = r->readKeyword(&choiceList);
            if (k == 2) p.describeArg(5, "First letter");
            if (k == 4) {
                p.describeArg(5, "Second letter");
                double d;
                r->readDouble(d);
                p.describeArg(1, "int");
                p.describeArg(0, "count");
                p.describeArg(2, "3");
            }
            return 1;
        }
        case 3: {
            int32_t a = r->readKeyword(&choiceList);
            int32_t b = r->readKeyword(&choiceList);
            if (a == 1 && b == 2) p.reportErrorCode(parseWrongAttributeOrder);
            return 1;
        }
        case 4:
            for (int i = 0; i < 11; ++i) r->readKeyword(&onlyList);
            return 1;
        case 5: {
            double d;
            while (p.hasMoreArgs()) r->readDouble(d);
            return 1;
        }
        case 6: {
            double d;
            Zorv::Axes a;
            r->readDouble(d);
            p.describeArg(0, "size");
            OwnedString s;
            r->readString(s);
            r->readAxes(a);
            if (p.hasMoreArgs()) {
                r->readDouble(d);
                p.describeArg(0, "scale<&>");
            }
            return 1;
        }
        case 7:
            return -4;
        case 8:
            p.describeArg(5, "Runs a block.\nExample:\nblock { echo \"x\"; }\nSee:\nabout\nnothing here");
            r->readBlock(blockStatements);
            return 3;
        }
        return -4;
    }

    const char* names[9] = {"about", "pick", "order", "deep", "many", "shapes", "gone", "block", nullptr};
    // One empty entry: never offered.
    const char* choices[5] = {"gamma", "alpha", "", "beta", nullptr};
    const char* only[2] = {"one", nullptr};
    NameIndex index, choiceIndex, onlyIndex;
    KeywordNames list{}, choiceList{}, onlyList{};
};
