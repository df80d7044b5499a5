// The Markdown command reference (docs/reference/): an index of every
// command grouped by topic and one page per topic, each command's section
// holding exactly what "help <command>;" prints.
#pragma once

#include <string>
#include <vector>

class ZorvScriptParser;

struct ReferencePage {
    std::string file;   // name inside docs/reference/
    std::string text;
};

// The topic of every command, in index order; a command missing from the
// table lands in the last topic.
struct ReferenceTopic {
    const char* file;
    const char* title;
    const char* intro;
    const char* commands;   // names separated by blanks
};
const std::vector<ReferenceTopic>& referenceTopics();

// The help text of one command as "help <command>;" prints it.
std::string commandHelpText(ZorvScriptParser& parser, int32_t number);

// The pages of the reference, index.md first.
std::vector<ReferencePage> markdownReference(ZorvScriptParser& parser);

// The code lines of every "example:" or "code:" section of a help text,
// one entry per section.
std::vector<std::string> helpExamples(const std::string& helpText);
