// An assignment file read and refused with its line and column, and evaluated on a session's report:
// the given data as entered, each goal with the value that met it, the weighted score.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "services/report/assignment.h"
#include "services/report/session_report.h"
#include "services/stream/stream_device.h"

namespace tvlab {
namespace {

// A program of the tests: two plain results, one a bar's, a test line, and a characteristic.
constexpr ProgramInfo kLab{"lab", "Lab", "Лаб", "", "", "bars ER* EG* EB* Kn Q", "input"};

// The tests below share this fixture and lean on its numbers. The goal weights are 2, 1 and 1, the
// last two by leaving weight out, so a score moves in steps of 25. Session's default values agree
// with the given data here, so a change on either side needs the same change on the other. The raw
// string would end at the first closing parenthesis followed by a double quote, so the text must
// not contain that pair.
const char* const kGood = R"(program = "lab"
title = { ru = "Каскад", en = "The stage" }
variant = 3
pass = 60
text = """
Рассчитайте каскад.
"""

[given]
Q = 15.5
bars = [[1, 1, 1], [0.75, 0, 0.75]]

[[given.points]]
figure = "input"
points = [[1, 0.6], [2, 0.635]]

[[goal]]
result = "Kn"
at_most = 0.15
weight = 2

[[goal]]
result = "Q#2"
near = 20
percent = 2.5

[[goal]]
result = "EG2"
reached = true
text = '''Вторая "полоса"'''  # комментарий: знаки кодовой страницы 866, "ё" и ° тоже
)";

// Hands each test a fresh copy of the fixture as read. The language passed in is the one used for
// the reader's refusals.
Assignment goodAssignment(Language language = Language::Russian) {
    auto read = readAssignment(kGood, kLab, language);
    // ADD_FAILURE is used because the ASSERT macros need a void function. It records where the
    // reading stopped and goes on, and std::get below then throws std::bad_variant_access, so no
    // test continues with a half-read assignment.
    if (const auto* error = std::get_if<AssignmentError>(&read))
        ADD_FAILURE() << error->line << ":" << error->column << ": " << error->message;
    return std::get<Assignment>(std::move(read));
}

TEST(Assignment, ReadsEveryPartOfTheFile) {
    const Assignment a = goodAssignment();
    EXPECT_EQ(a.program, "lab");
    EXPECT_EQ(a.title.in(Language::Russian), "Каскад");
    EXPECT_EQ(a.title.in(Language::English), "The stage");
    EXPECT_EQ(a.variant, "3");
    EXPECT_EQ(a.pass, 60);
    // A text in one language serves both.
    EXPECT_EQ(a.text.in(Language::English), "Рассчитайте каскад.\n");
    // The flattened order is fixed: Q at 0, bars at 1, ER1 EG1 EB1 at 2 to 4, ER2 EG2 EB2 at 5 to
    // 7. The indexes used below depend on it.
    ASSERT_EQ(a.givenValues.size(), 8u);  // Q, bars, then each bar's three primaries
    EXPECT_EQ(a.givenValues[1].result, "bars");
    // The value of bars is the number of rows in the list, here 2, which is also what a session
    // notes under that name.
    EXPECT_EQ(a.givenValues[1].value, 2);
    EXPECT_EQ(a.givenValues[5].result, "ER2");
    EXPECT_EQ(a.givenValues[5].index, 2);
    EXPECT_EQ(a.givenValues[7].value, 0.75);
    ASSERT_EQ(a.givenPoints.size(), 1u);
    // The comparison is with the double 0.635, so a coordinate narrowed to float on the way in
    // would fail here.
    EXPECT_EQ(a.givenPoints[0].points[1].y, 0.635);
    ASSERT_EQ(a.goals.size(), 3u);
    EXPECT_EQ(a.goals[0].weight, 2);
    // The key Q#2 is split into the name Q and the repeat 2, the second value the session gives
    // for Q. A bar's number goes into index instead, as EG2 shows below.
    EXPECT_EQ(a.goals[1].name, "Q");
    EXPECT_EQ(a.goals[1].repeat, 2);
    EXPECT_EQ(a.goals[1].b, 2.5);
    EXPECT_EQ(a.goals[2].index, 2);
    EXPECT_EQ(a.goals[2].kind, GoalKind::Reached);
    EXPECT_EQ(a.source, kGood);
}

// Each refusal names the place a teacher finds the fault at: the line and the column of the key or
// the value, counted from 1.
TEST(Assignment, RefusesAWrongFileWithItsLineAndColumn) {
    const std::string head = "program = \"lab\"\ntitle = \"T\"\nvariant = \"1\"\n";  // lines 1 to 3
    // A complete, valid goal, so that in the cases using it the only fault is the one put beside
    // it.
    const std::string goal = "[[goal]]\nresult = \"Kn\"\nat_most = 1\n";
    struct Case {
        std::string file;
        int line, column;
        std::string message;
    } cases[] = {
        {head + "[[goal]\n", 4, 8, "не читается как TOML"},  // where the missing ']' was due
        {head + goal + "colour = 1\n", 7, 1, "неизвестный ключ colour"},
        {"program = \"videoamp\"\ntitle = \"T\"\nvariant = \"1\"\n[[goal]]\nresult = \"IKmin\"\nat_most = 1\n", 1, 11,
         "задание для программы videoamp, а не для lab"},
        {head + "[[goal]]\nresult = \"Kx\"\nat_most = 1\n", 5, 10, "нет результата Kx у программы lab"},
        {head + "[[goal]]\nresult = \"ER0\"\nat_most = 1\n", 5, 10, "нет результата ER0 у программы lab"},
        {head + "[[goal]]\nresult = \"Kn2\"\nat_most = 1\n", 5, 10, "нет результата Kn2 у программы lab"},
        {head + "[[goal]]\nresult = \"Kn\"\nat_most = 1\nat_least = 0\n", 7, 1, "у цели два условия: at_most и at_least"},
        {head + "[[goal]]\nresult = \"Kn\"\n", 4, 1, "у цели нет условия"},
        {head + "[[goal]]\nresult = \"Kn\"\nnear = 1\n", 4, 1, "near и percent задаются вместе"},
        {head + "[[goal]]\nresult = \"Kn\"\nbetween = [2, 1]\n", 6, 11, "нижняя граница between больше верхней"},
        {head + goal + "weight = 0\n", 7, 10, "weight должен быть больше нуля"},
        {head + "tЫitle = 1\n" + goal, 4, 2, "не читается как TOML"},
        {head + "# Kn ≤ 0.15\n" + goal, 4, 6, "знака ≤ (U+2264) нет на экране программы"},
        {head + "text = \"\\u2264\"\n" + goal, 4, 8, "знака ≤ (U+2264) нет на экране программы"},
        {head + "text = 'a\x01'\n" + goal, 4, 10, "управляющий знак"},
        {head + "text = 'a\xff'\n" + goal, 4, 10, "не UTF-8"},
        {head + "pass = 120\n" + goal, 4, 8, "pass должен быть от 0 до 100"},
        {head + "text = \"Kn ≤ 0.15\"\n" + goal, 4, 12, "знака ≤ (U+2264) нет на экране программы"},
        {head + "[given]\nQ = \"15\"\n" + goal, 5, 5, "Q должен быть числом"},
        {head + "[given]\n\"Kn#2\" = 1\n" + goal, 5, 1, "нет результата Kn#2 у программы lab"},
        {head + "[[given.points]]\nfigure = \"output\"\npoints = [[1, 2]]\n" + goal, 5, 10,
         "нет характеристики output у программы lab"},
        {head + "[[given.points]]\nfigure = \"input\"\npoints = [[1, 2, 3]]\n" + goal, 6, 11,
         "points должен быть списком из двух чисел"},
        {head, 1, 1, "в задании нет целей"},
        {"title = \"T\"\nvariant = \"1\"\n" + goal, 1, 1, "нет ключа program"},
    };
    for (const Case& c : cases) {
        const auto read = readAssignment(c.file, kLab, Language::Russian);
        const auto* error = std::get_if<AssignmentError>(&read);
        // Null means that the faulty file was accepted. The assertion ends the whole test before
        // error is dereferenced, so the remaining cases are not run.
        ASSERT_NE(error, nullptr) << c.file;
        EXPECT_EQ(error->line, c.line) << c.file << error->message;
        EXPECT_EQ(error->column, c.column) << c.file << error->message;
        // Only a fragment is looked for, since a message may say more than the table gives.
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
    // A program without a test line takes no bars; English words in an English run.
    constexpr ProgramInfo noBars{"lab", "Lab", "Лаб", "", "", "Kn", ""};
    const auto read = readAssignment(head + "[given]\nbars = [[1, 1, 1]]\n" + goal, noBars, Language::English);
    const auto* error = std::get_if<AssignmentError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->line, 5);
    EXPECT_EQ(error->message, "the program has no test line: bars");
}

// A session of the test program: the test line of `bars`, then Q set twice and Kn computed twice,
// and the input characteristic's points.
struct Session {
    // The defaults describe a session that was given the right data and meets every goal of the
    // fixture; a test overrides only what it wants to go wrong. Designated initializers must
    // follow declaration order, so reordering these fields breaks the callers.
    std::vector<std::array<float, 3>> bars = {{1, 1, 1}, {0.75f, 0, 0.75f}};
    // Q1 is the value entered and is checked against the given data; Q2 is printed later and
    // becomes Q#2 for the second goal. Kn1 misses the limit of 0.15 and Kn2 meets it.
    float Q1 = 15.5f, Q2 = 20.4f, Kn1 = 0.2975f, Kn2 = 0.15f;
    // Listed in the reverse of the file's order and rounded to float, yet these must still count
    // as the given points.
    std::vector<PlotPoint> points = {{2, 0.635f}, {1, 0.6f}};
    bool ends = false;  // before the test line
};

// Plays a session through a real Screen and returns what the report gathered. The report is
// declared before the screen, so the screen that it observes is destroyed first, and the heap
// object stays at one address when the pointer is returned.
std::unique_ptr<SessionReport> reportOf(const Session& session) {
    auto report = std::make_unique<SessionReport>(
        [](const std::uint8_t*, const std::array<std::uint32_t, 16>&) { return std::string(); });
    // Input always yields -1 and output is dropped: the values reach the report through the calls
    // on the screen below, not through typed or printed text.
    auto device = std::make_unique<StreamDevice>([] { return -1; }, [](std::string_view) {});
    Screen screen(std::move(device));
    // Attached before the dialogue runs, so that the first result noted already has its observer.
    screen.observe(*report);
    runDialogue(screen, [&](Screen& s) {
        s.noteResult({.name = "Q"}, "15.5", session.Q1);
        s.plot({.figure = "input", .points = session.points});
        // Leaving here means that bars, the primaries, both Kn values and the second Q never
        // occur, while the first Q and the plot do.
        if (session.ends) return;
        s.noteResult({.name = "bars"}, std::to_string(session.bars.size()), static_cast<double>(session.bars.size()));
        for (size_t k = 0; k < session.bars.size(); ++k) {
            // Bars count from 1, as in the keys ER1 and EG2; the reader refuses ER0.
            const int bar = static_cast<int>(k + 1);
            s.noteResult({.name = "ER", .index = bar}, "", session.bars[k][0]);
            s.noteResult({.name = "EG", .index = bar}, "", session.bars[k][1]);
            s.noteResult({.name = "EB", .index = bar}, "", session.bars[k][2]);
        }
        // The order of these calls decides the repeat numbers: Kn1 becomes the first Kn and Kn2
        // becomes Kn#2, while this Q is the second after the one noted at the start.
        s.printResult({.name = "Kn"}, session.Kn1);
        s.printResult({.name = "Q"}, session.Q2);
        s.printResult({.name = "Kn"}, session.Kn2);
    });
    return report;
}

TEST(Assignment, ScoresTheGoalsTheSessionMet) {
    const Assignment a = goodAssignment();
    // Kn met by its second value, compared in single precision (0.15 as the program keeps it is
    // above the double 0.15); Q#2 within 2.5 % of 20; the second bar's EG reached.
    AssignmentOutcome out = evaluate(a, *reportOf({}));
    // The report was a temporary and is gone by now, so the outcome has to hold its own copies of
    // everything read here.
    EXPECT_EQ(out.given, GivenState::Given) << out.notGiven;
    ASSERT_EQ(out.goals.size(), 3u);
    EXPECT_TRUE(out.goals[0].met);
    EXPECT_EQ(out.goals[0].key, "Kn#2");
    EXPECT_EQ(out.goals[0].shown, ".15");  // as formatFree shows it
    EXPECT_TRUE(out.goals[1].met);
    EXPECT_EQ(out.goals[1].key, "Q#2");
    EXPECT_TRUE(out.goals[2].met);
    EXPECT_EQ(out.score, 100);
    EXPECT_TRUE(out.passed);

    // Neither Kn below 0.15 (the last value said), Q#2 2.55 % off: 1 of 4 weights met, 25.
    out = evaluate(a, *reportOf({.Q2 = 20.51f, .Kn1 = 0.3f, .Kn2 = 0.1501f}));
    EXPECT_FALSE(out.goals[0].met);
    // Reached and met are separate: Kn was computed, but no value satisfied the condition.
    EXPECT_TRUE(out.goals[0].reached);
    EXPECT_EQ(out.goals[0].key, "Kn#2");
    EXPECT_FALSE(out.goals[1].met);
    EXPECT_EQ(out.score, 25);
    EXPECT_FALSE(out.passed);

    // Only the weight-2 goal and the bar missed: 1 of 4 again; the Q#2 goal alone: 2 of 4 weights
    // met gives 50, and with the pass mark of 60 not passed.
    out = evaluate(a, *reportOf({.bars = {{1, 1, 1}}, .Kn2 = 0.16f}));
    // With a single bar there is no EG2 at all. Kn stays at 0.2975 and 0.16, both above 0.15, so
    // only Q#2 scores: 20.4 is 2 % off 20, within 2.5 %.
    EXPECT_FALSE(out.goals[2].reached);
    EXPECT_EQ(out.score, 25);
    out = evaluate(a, *reportOf({.Kn2 = 0.16f}));
    EXPECT_EQ(out.score, 50);
    EXPECT_FALSE(out.passed);
}

// The name reported is the first given item that disagrees, in the order of the file. A session
// with one bar is therefore told about bars, not about the absent ER2, and counts as Other because
// bars was noted with a different number. Missing is for an item that was never noted. The later Q
// of 20.4 does not spoil the entered 15.5.
TEST(Assignment, TellsTheGivenDataFromAnotherVariantsAndFromNone) {
    const Assignment a = goodAssignment();
    struct Case {
        Session session;
        GivenState given;
        std::string notGiven;
    } cases[] = {
        {{.points = {{1, 0.6f}, {2, 0.635f}}}, GivenState::Given, ""},  // points in another order
        {{.bars = {{1, 1, 1}, {0.75f, 0.01f, 0.75f}}}, GivenState::Other, "EG2"},
        {{.bars = {{1, 1, 1}, {0.75f, 0, 0.75f}, {0, 0, 0}}}, GivenState::Other, "bars"},
        {{.Q1 = 15.6f}, GivenState::Other, "Q"},
        {{.points = {{1, 0.6f}, {2, 0.636f}}}, GivenState::Other, "input"},
        {{.ends = true}, GivenState::Missing, "bars"},
        {{.bars = {{1, 1, 1}}}, GivenState::Other, "bars"},
    };
    for (const Case& c : cases) {
        const AssignmentOutcome out = evaluate(a, *reportOf(c.session));
        EXPECT_EQ(out.given, c.given) << c.notGiven;
        EXPECT_EQ(out.notGiven, c.notGiven);
    }
}

TEST(Assignment, SaysItselfAndItsOutcomeInLinesOfTheScreen) {
    const Assignment a = goodAssignment();
    const std::vector<std::string> lines = assignmentLines(a, Language::Russian);
    const std::vector<std::string> expected = {
        "Задание: Каскад, вариант 3",
        "",
        "Рассчитайте каскад.",
        "",
        "Исходные данные:",
        "  Q = 15.5",
        "  Полоса 1: ER = 1, EG = 1, EB = 1",
        "  Полоса 2: ER = 0.75, EG = 0, EB = 0.75",
        "  Входная характеристика: 1,0.6; 2,0.635",
        "",
        "Цели (зачёт от 60 из 100):",
        "  1. Kn <= 0.15 (вес 2)",
        "  2. Q#2 = 20 с точностью 2.5 %",
        "  3. получено EG2: Вторая \"полоса\"",
    };
    // The whole list is compared, blank lines included. The count of bars gets no line of its own,
    // the primaries are gathered by bar, and a weight is shown only where it differs from 1.
    EXPECT_EQ(lines, expected);

    const AssignmentOutcome out = evaluate(a, *reportOf({.Kn2 = 0.16f}));
    const std::vector<std::string> said = outcomeLines(a, out, Language::English);
    // One line for the score and one for each of the three goals.
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[0], "Assignment \"The stage\", variant 3: score 50 of 100, not passed");
    // The limit is written as 0.15 but the session's value as .16, in the form the program's
    // screen uses. No Kn met the goal, so the last one is quoted.
    EXPECT_EQ(said[1], "  1. Kn <= 0.15: not met, Kn#2 = .16");
    EXPECT_EQ(said[2], "  2. Q#2 = 20 within 2.5 %: met, Q#2 = 20.4");
}

// Covers both ways a line can be too long: twelve words of 15 characters with their spaces, 180 in
// all, can break at spaces, while the run of 100 x has none and must be cut inside.
TEST(Assignment, WrapsALongTextToTheScreensWidth) {
    std::string file = kGood;
    const std::string word = "характеристика ";
    std::string longLine;
    for (int k = 0; k < 12; ++k) longLine += word;
    // Both find and size work in bytes, so they agree on the Cyrillic text. If the fixture's
    // sentence changes, find returns npos and replace throws std::out_of_range.
    file.replace(file.find("Рассчитайте каскад."), std::string("Рассчитайте каскад.").size(), longLine + std::string(100, 'x'));
    const auto read = readAssignment(file, kLab, Language::Russian);
    ASSERT_TRUE(std::holds_alternative<Assignment>(read));
    for (const std::string& line : assignmentLines(std::get<Assignment>(read), Language::Russian)) {
        size_t characters = 0;
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes, which have the form
        // 10xxxxxx. The letter х is D1 85: D1 masks to C0 and counts, 85 masks to 80 and does not.
        // In bytes a full Cyrillic line would measure nearly twice its width.
        for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        EXPECT_LE(characters, 80u) << line;
    }
}

}  // namespace
}  // namespace tvlab
