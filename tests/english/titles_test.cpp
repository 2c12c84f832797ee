// Each program's title in both languages is the name its desktop menu entry gives it, so that a
// session's report and the menu name the program alike.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "suite_programs.h"

namespace {

std::string entryValue(const std::string& program, const std::string& key) {
    std::ifstream in(std::string(TVLAB_SOURCE_DIR) + "/packaging/desktop/" + program + ".desktop");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return "(no " + key + ")";
}

TEST(ProgramTitles, AreTheNamesOfTheMenuEntries) {
    for (const tvlab::SuiteProgram& suiteProgram : tvlab::kSuitePrograms) {
        const std::string program(suiteProgram.about->name);
        SCOPED_TRACE(program);
        EXPECT_EQ(suiteProgram.about->title(tvlab::Language::English), entryValue(program, "Name"));
        EXPECT_EQ(suiteProgram.about->title(tvlab::Language::Russian), entryValue(program, "Name[ru]"));
    }
}

}  // namespace
