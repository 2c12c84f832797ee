// Parsing of typed lines into numbers.
#include <gtest/gtest.h>

#include <cfloat>

#include "services/screen.h"

using tvlab::ParseOutcome;

TEST(ReadNumbersParsing, ItemsCommasAndRefusals) {
    struct Case {
        const char* line;
        int count;
        ParseOutcome outcome;
        std::vector<float> values;
    } cases[] = {
        {"", 1, ParseOutcome::Ok, {0}},
        {"", 2, ParseOutcome::Ok, {0, 0}},
        {"5", 1, ParseOutcome::Ok, {5}},
        {" -2.5 ", 1, ParseOutcome::Ok, {-2.5f}},
        {".5", 1, ParseOutcome::Ok, {0.5f}},
        {"5.", 1, ParseOutcome::Ok, {5}},
        {"+7", 1, ParseOutcome::Ok, {7}},
        {"1e3", 1, ParseOutcome::Ok, {1000}},
        {"2.5D-1", 1, ParseOutcome::Ok, {0.25f}},
        {"1,0.6", 2, ParseOutcome::Ok, {1, 0.6f}},
        {"1,", 2, ParseOutcome::Ok, {1, 0}},
        {",3", 2, ParseOutcome::Ok, {0, 3}},
        {"1", 2, ParseOutcome::Ok, {1, 0}},
        {"1e-50", 1, ParseOutcome::Ok, {0}},
        {"1e-400", 1, ParseOutcome::Ok, {0}},      // below even double's range: still 0
        {"-.000001e-399", 1, ParseOutcome::Ok, {0}},
        {"0e999999999", 1, ParseOutcome::Ok, {0}},
        {"+.5E+1", 1, ParseOutcome::Ok, {5}},
        {"0.1", 1, ParseOutcome::Ok, {0.1f}},
        {"3.4028234e38", 1, ParseOutcome::Ok, {FLT_MAX}},  // nearer to the largest float than below it
        {"00012.50", 1, ParseOutcome::Ok, {12.5f}},
        {"1,5", 1, ParseOutcome::Unreadable, {}},  // a decimal comma
        {"1,2,3", 2, ParseOutcome::Unreadable, {}},
        {"abc", 1, ParseOutcome::Unreadable, {}},
        {"5o", 1, ParseOutcome::Unreadable, {}},
        {"-", 1, ParseOutcome::Unreadable, {}},
        {".", 1, ParseOutcome::Unreadable, {}},
        {"1 2", 1, ParseOutcome::Unreadable, {}},
        {"1e", 1, ParseOutcome::Unreadable, {}},
        {"\t1", 1, ParseOutcome::Unreadable, {}},
        {"1e39", 1, ParseOutcome::OutOfRange, {}},
        {"-4e38", 1, ParseOutcome::OutOfRange, {}},
        {"1e400", 1, ParseOutcome::OutOfRange, {}},  // beyond double's range too
        {"-0.001e312", 1, ParseOutcome::OutOfRange, {}},
        {"1,1e99999999", 2, ParseOutcome::OutOfRange, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> out;
        EXPECT_EQ(tvlab::parseNumbers(c.line, c.count, out), c.outcome) << '"' << c.line << '"';
        if (c.outcome == ParseOutcome::Ok) {
            EXPECT_EQ(out, c.values) << c.line;
        }
    }
    std::vector<float> out;
    EXPECT_EQ(tvlab::parseNumbers(std::string(256, '1'), 1, out), ParseOutcome::TooLong);
}
