// The report's record of a session and the HTML made of it: a frame for every distinct screen at a
// wait, with the answers given there; the session text and its keys; the text of the frames kept
// exactly in the document.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "services/report/assignment.h"
#include "services/report/report_check.h"
#include "services/report/session_report.h"
#include "services/snapshot/snapshot.h"
#include "services/stream/stream_device.h"

namespace tvlab {
namespace {

// The snapshots' encoder, in either palette.
const PngEncoder libpng = [](const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette) {
    return pngOf(plane, palette);
};

// A dialogue run on the stream display with `keys`, its report kept as it goes.
struct Reported {
    ExitStatus status = ExitStatus::Normal;
    std::unique_ptr<SessionReport> report;
};

Reported runReported(void (*dialogue)(Screen&), const std::string& keys, PngEncoder encoder = {}) {
    Reported run;
    run.report = std::make_unique<SessionReport>(std::move(encoder));
    size_t pos = 0;
    auto device = std::make_unique<StreamDevice>(
        [&] { return pos < keys.size() ? static_cast<unsigned char>(keys[pos++]) : -1; }, [](std::string_view) {});
    StreamDevice* stream = device.get();
    Screen screen(std::move(device));
    screen.observe(*stream);
    screen.observe(*run.report);
    run.status = runDialogue(screen, dialogue);
    return run;
}

std::string firstRow(const ReportFrame& frame) { return frame.rows.substr(0, frame.rows.find('\n')); }

ReportAnswer key(int code) { return {false, {}, code}; }
ReportAnswer line(std::string typed) { return {true, std::move(typed), 0}; }

void expectAnswers(const ReportFrame& frame, const std::vector<ReportAnswer>& expected) {
    ASSERT_EQ(frame.answers.size(), expected.size()) << frame.rows;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(frame.answers[i].line, expected[i].line) << i;
        EXPECT_EQ(frame.answers[i].typed, expected[i].typed) << i;
        EXPECT_EQ(frame.answers[i].key, expected[i].key) << i;
    }
}

// Key waits: a repeat of the same screen, a screen drawn again alike, an animation, the end.
void keyWaits(Screen& s) {
    s.print("Первый");
    s.waitKey();
    s.waitKey();  // nothing changed: the same frame takes this answer too
    s.cls();
    s.print("Первый");  // drawn again alike: still the one frame
    s.waitKey();
    s.setMode(ScreenMode::Graphics);
    for (int i = 0; i < 5; ++i) {
        s.fillBox(i * 10, 0, i * 10 + 9, 9, Colour::Red);
        s.wait(0.5);
    }
    s.waitKey();
    s.cls();
    s.print("Конец");
}

TEST(SessionReport, AFrameForEachDistinctScreenAtAWaitWithTheKeysPressedThere) {
    const Reported run = runReported(keyWaits, "x \nq");
    EXPECT_EQ(run.status, ExitStatus::Normal);
    const auto& frames = run.report->frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(firstRow(frames[0]), "Первый");
    expectAnswers(frames[0], {key('x'), key(' '), key(kKeyEnter)});
    // The animation as it ended: all five boxes.
    const std::vector<std::uint8_t> plane = run.report->plane(1);
    EXPECT_EQ(plane[5 * kWidth + 45], Colour::Red);
    EXPECT_EQ(plane[5 * kWidth + 55], Colour::Black);
    expectAnswers(frames[1], {key('q')});
    EXPECT_EQ(firstRow(frames[2]), "Конец");
    expectAnswers(frames[2], {});
    EXPECT_EQ(run.report->keys(), "x \nq");
}

// Lines: edited with Backspace, refused and asked again, accepted empty.
void lines(Screen& s) {
    s.readNumber("Число");
    s.readNumber("Ещё");
}

TEST(SessionReport, TypedLinesAsAcceptedAndTheKeysAsTyped) {
    const Reported run = runReported(lines, "12\b3\nabc\n\r\n");
    const auto& frames = run.report->frames();
    ASSERT_EQ(frames.size(), 3u);  // the end shows what the last wait showed
    EXPECT_EQ(firstRow(frames[0]), "Число?");
    expectAnswers(frames[0], {line("13")});
    EXPECT_EQ(frames[1].rows.substr(0, frames[1].rows.find('\n', frames[1].rows.find('\n') + 1)), "Число? 13\nЕщё?");
    expectAnswers(frames[1], {line("abc")});
    expectAnswers(frames[2], {line("")});
    // ENTER is a line feed in the key log, however it came (CR LF here).
    EXPECT_EQ(run.report->keys(), "12\b3\nabc\n\n");
    EXPECT_EQ(run.report->transcript(),
              "Число? 13\nЕщё? abc\nНеверный ввод: нужно одно число, дробная часть отделяется точкой\n"
              "Ещё? \n");
}

TEST(SessionReport, PlanesWaitForTheirPngUnlessAnEncoderTakesThemAtOnce) {
    const StreamRun stream = runStream(keyWaits, "x \nq");
    ASSERT_EQ(stream.snapshots.size(), 4u);  // the screen drawn again alike is a snapshot of its own

    const Reported later = runReported(keyWaits, "x \nq");
    ASSERT_EQ(later.report->frames().size(), 3u);
    const size_t snapshotOf[] = {0, 2, 3};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(later.report->frames()[i].png.empty());
        const std::vector<std::uint8_t> plane = later.report->plane(i);
        EXPECT_TRUE(std::equal(plane.begin(), plane.end(), stream.snapshots[snapshotOf[i]].plane.begin(),
                               stream.snapshots[snapshotOf[i]].plane.end()))
            << "frame " << i + 1;
    }
    // Given its file, a frame lets its plane go.
    later.report->setPng(1, "PNG", "paper PNG");
    EXPECT_EQ(later.report->frames()[1].png, "PNG");
    EXPECT_EQ(later.report->frames()[1].paperPng, "paper PNG");
    EXPECT_THROW(later.report->plane(1), std::logic_error);

    const Reported atOnce = runReported(keyWaits, "x \nq", libpng);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(atOnce.report->frames()[i].png, pngOf(stream.snapshots[snapshotOf[i]]));
        EXPECT_EQ(atOnce.report->frames()[i].paperPng,
                  pngOf(stream.snapshots[snapshotOf[i]].plane.data(), kPaperPalette));
    }
}

// Text that HTML would read as markup, a first row left empty, a control character, and frames
// that grow on the same screen.
void markup(Screen& s) {
    s.locate(2, 1);
    s.print(
        "x < y & z \"q\" a\x7f"
        "b");
    s.waitKey();
    s.locate(3, 1);
    s.print("Второй вопрос");
    s.readNumber();
    s.printLine("Третий вопрос");
    s.readNumber();
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t start = text.find(from);
    if (start == std::string::npos) return "(no " + from + ")";
    const size_t end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end - start - from.size());
}

TEST(ReportHtml, RowsAnswersNamesAndKeysStandInTheDocumentAsTheSessionHadThem) {
    const Reported run = runReported(markup, " \n5\n", libpng);
    ASSERT_EQ(run.report->frames().size(), 4u);
    const std::string html = reportHtml(
        *run.report, {"videoamp", "1.0.0", "2025-03-14T09:26:05+03:00", "2025-03-14T10:02:59-05:30", Language::Russian,
                      "Видеоусилительный каскад", "<b>Иванова</b> & \"Ко\"", "ТВ-31", ""});
    EXPECT_TRUE(html.starts_with("<!doctype html>\n<html lang=\"ru\">\n"));
    EXPECT_NE(html.find("<title>Отчёт о сеансе: Видеоусилительный каскад (videoamp)</title>"), std::string::npos);
    // Who made it, as text; a line to write on where it is not known; the times with their zones.
    EXPECT_NE(
        html.find("<dt>Студент</dt><dd data-fact=\"student\">&lt;b&gt;Иванова&lt;/b&gt; &amp; &quot;Ко&quot;</dd>"),
        std::string::npos);
    EXPECT_NE(html.find("<dt>Группа</dt><dd data-fact=\"group\">ТВ-31</dd>"), std::string::npos);
    EXPECT_NE(html.find("<dt>Вариант</dt><dd data-fact=\"variant\" class=\"blank\"></dd>"), std::string::npos);
    EXPECT_NE(html.find("<dt>Начало сеанса</dt><dd data-fact=\"began\"><time datetime=\"2025-03-14T09:26:05+03:00\">"
                        "2025-03-14 09:26 (UTC+03:00)</time></dd>"),
              std::string::npos);
    EXPECT_NE(html.find("<time datetime=\"2025-03-14T10:02:59-05:30\">2025-03-14 10:02 (UTC-05:30)</time>"),
              std::string::npos);
    EXPECT_NE(html.find("<dd data-fact=\"version\">1.0.0</dd>"), std::string::npos);
    // The rows whole: the line feed after <pre> is the one an HTML parser drops, so the empty first
    // row stays; markup characters as references, DEL as its control picture.
    const std::string rows = "\nx &lt; y &amp; z &quot;q&quot; a\u2421b\n" + std::string(23, '\n');
    EXPECT_NE(between(html, "<section class=\"frame\" id=\"frame-1\"", "</section>")
                  .find("<pre class=\"rows\">\n" + rows + "</pre>"),
              std::string::npos);
    // A frame is named by its first row of text; one that grows on the same screen by its newest,
    // the question before a "?" row (and what was typed after it), without its "?"; a frame that
    // differs from one named alike before it is numbered.
    EXPECT_EQ(between(html, "<h2 id=\"frame-1-heading\">", "</h2>"), "Кадр 1. x &lt; y &amp; z &quot;q&quot; a\u2421b");
    EXPECT_EQ(between(html, "<h2 id=\"frame-2-heading\">", "</h2>"), "Кадр 2. Второй вопрос");
    EXPECT_NE(html.find("<li><a href=\"#frame-2\">Второй вопрос</a></li>"), std::string::npos);
    EXPECT_EQ(between(html, "<h2 id=\"frame-3-heading\">", "</h2>"), "Кадр 3. Третий вопрос");
    EXPECT_EQ(between(html, "<h2 id=\"frame-4-heading\">", "</h2>"), "Кадр 4. Третий вопрос (2)");
    EXPECT_EQ(between(between(html, "id=\"frame-1\"", "</section>"), "<div class=\"answers\">\n", "</div>"),
              "<p class=\"answer\">Нажата клавиша: <kbd>пробел</kbd></p>\n");
    EXPECT_EQ(between(between(html, "id=\"frame-2\"", "</section>"), "<div class=\"answers\">\n", "</div>"),
              "<p class=\"answer\">Введено: <span class=\"empty\">пустая строка</span></p>\n");
    // The key log as a file to save (" ", "\n", "5\n": base64 of 20 0A 35 0A) and as text.
    EXPECT_NE(html.find("<a download=\"videoamp-keys.txt\" href=\"data:text/plain;charset=cp866;base64,IAo1Cg==\">"),
              std::string::npos);
    EXPECT_EQ(between(html, "<pre class=\"keys\">\n", "</pre>"), " \n5\n");
    EXPECT_EQ(between(html, "<pre class=\"transcript\">\n", "</pre>"),
              "x &lt; y &amp; z &quot;q&quot; a\u2421b\n"
              "Второй вопрос? \nТретий вопрос\n? 5\n");
    EXPECT_TRUE(html.ends_with("</body>\n</html>\n"));
}

TEST(ReportHtml, EachFrameIsItsPngAsADataAddress) {
    const Reported run =
        runReported(markup, " \n5\n", [](const std::uint8_t*, const std::array<std::uint32_t, 16>& palette) {
            return std::string("\x89PNG\r\n\x1a\n", 8) + (palette == kPalette ? "?" : "!");
        });
    const std::string html = reportHtml(*run.report, {"test", "1.0.0", "", "", Language::Russian, ""});
    // 89 50 4E 47 0D 0A 1A 0A 3F in base64.
    EXPECT_EQ(between(html, "<img class=\"screen\" width=\"640\" height=\"480\" alt=\"Кадр 1\" src=\"", "\""),
              "data:image/png;base64,iVBORw0KGgo/");
    EXPECT_EQ(between(html, "<img class=\"paper\" width=\"640\" height=\"480\" alt=\"Кадр 1\" src=\"", "\""),
              "data:image/png;base64,iVBORw0KGgoh");
    // A program without a title is named by its command name.
    EXPECT_NE(html.find("<p class=\"program\">test (test)</p>"), std::string::npos);
}

TEST(ReportHtml, InEnglishTheReportsOwnWordsAndTheProgramsTitleAreEnglish) {
    const Reported run = runReported(markup, " \n5\n", libpng);
    const std::string html = reportHtml(
        *run.report, {"secamcoder", "1.0.0", "", "2025-03-14T10:02:00+00:00", Language::English, "SECAM Encoder"});
    EXPECT_TRUE(html.starts_with("<!doctype html>\n<html lang=\"en\">\n"));
    EXPECT_NE(html.find("<title>Session report: SECAM Encoder (secamcoder)</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>Session report</h1>"), std::string::npos);
    EXPECT_NE(html.find("<dt>Session began</dt><dd data-fact=\"began\">not known</dd>"), std::string::npos);
    EXPECT_NE(html.find("2025-03-14 10:02 (UTC)</time>"), std::string::npos);
    EXPECT_NE(html.find("<dt>Student</dt><dd data-fact=\"student\" class=\"blank\"></dd>"), std::string::npos);
    EXPECT_EQ(between(html, "<h2 id=\"frame-3-heading\">", "</h2>"), "Frame 3. Третий вопрос");
    EXPECT_NE(
        html.find("<h2 id=\"results-heading\">Results</h2>\n<p class=\"none\">The session reached no result.</p>"),
        std::string::npos);
    EXPECT_NE(html.find("<p class=\"answer\">Key pressed: <kbd>space</kbd></p>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"answer\">Typed: <span class=\"empty\">an empty line</span></p>"),
              std::string::npos);
    EXPECT_NE(html.find("counter(page) \" of \" counter(pages)"), std::string::npos);
    EXPECT_EQ(html.find("Кадр"), std::string::npos);
}

// Results printed, typed and repeated; frames named by the program, and one without a name.
void results(Screen& s) {
    s.nameFrame("Каскад");
    s.print("Kn=");
    s.printResult({.name = "Kn", .symbol = "Kn"}, 0.5);
    s.newline();
    const std::vector<float> typed = s.readNumbers("Rk, Re", 2);
    s.noteResult({.name = "Re", .symbol = "Rэ", .of = UnitOf::Resistance}, s.typedItem(1), typed[1]);
    s.print("Q=");
    s.printResultUsing({.name = "Q", .symbol = "Q", .unit = " кГц ", .index = 3}, "##.###", 15.5);
    s.newline();
    s.printResult({.name = "Kn", .symbol = "Kn"}, -1.25e-7);
    s.waitKey();
    s.cls();
    s.nameFrame("Каскад");
    s.print("Другой экран");
    s.waitKey();
    s.nameFrame({});
    s.print(" на нём");
    s.waitKey();
}

TEST(SessionReport, ResultsAsShownNumberedInOrderWithTheFrameThatShowsThem) {
    const Reported run = runReported(results, " 1 , 0.75 \n\n\n\n");
    const std::vector<ReportResult>& r = run.report->results();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].key, "Kn");
    EXPECT_EQ(r[0].shown, ".5");
    EXPECT_EQ(r[0].frame, 0u);  // printed before the first wait: the first frame shows it
    EXPECT_EQ(r[1].key, "Re");
    EXPECT_EQ(r[1].shown, "0.75");  // as typed, without the blanks around it
    EXPECT_EQ(r[1].symbol, "Rэ");
    EXPECT_EQ(r[1].of, UnitOf::Resistance);
    EXPECT_EQ(r[1].frame, 1u);
    EXPECT_EQ(r[2].key, "Q3");
    EXPECT_EQ(r[2].shown, "15.500");
    EXPECT_EQ(r[2].unit, "кГц");
    EXPECT_EQ(r[3].key, "Kn#2");
    EXPECT_EQ(r[3].repeat, 2);
    EXPECT_EQ(r[3].shown, "-1.25E-07");
    EXPECT_FLOAT_EQ(static_cast<float>(r[3].value), -1.25e-7f);

    const std::string html = reportHtml(*run.report, {"test", "1.0.0", "", "", Language::Russian, ""});
    EXPECT_NE(html.find("<tr data-result=\"Re\" data-value=\"0.75\"><td><code>Re</code></td><td>Rэ</td><td "
                        "class=\"value\">0.75</td><td>сопротивление*</td><td><a href=\"#frame-2\">2</a></td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr data-result=\"Q3\" data-value=\"15.5\"><td><code>Q3</code></td><td>Q</td><td "
                        "class=\"value\">15.500</td><td>кГц</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<p class=\"typed-units\">* в единицах введённых данных"), std::string::npos);
    // The first frame of a name has the name, the later ones of it what their rows say as well; a
    // new screen given the same name is numbered; a frame without a name is what its rows say.
    EXPECT_EQ(between(html, "<h2 id=\"frame-1-heading\">", "</h2>"), "Кадр 1. Каскад");
    EXPECT_EQ(between(html, "<h2 id=\"frame-2-heading\">", "</h2>"), "Кадр 2. Каскад: -1.25E-07");
    EXPECT_EQ(between(html, "<h2 id=\"frame-3-heading\">", "</h2>"), "Кадр 3. Каскад (2)");
    EXPECT_EQ(between(html, "<h2 id=\"frame-4-heading\">", "</h2>"), "Кадр 4. Другой экран на нём");
}

// The section "Задание" of a report made on an assignment: after the head and before the results,
// its text as paragraphs and its title as text, each goal with the value that met it or the last one
// reached, the weighted score, and the file kept whole.
TEST(ReportHtml, TheAssignmentsSectionEvaluatesItOnTheSessionAndKeepsItsFile) {
    const Reported run = runReported(results, " 1 , 0.75 \n\n\n\n");
    ProgramInfo program = ProgramInfo::named("test");
    program.results = "Kn Re Q* M";
    const std::string source =
        "program = \"test\"\ntitle = \"<b>Каскад</b> & \\\"ВЧ\\\"\"\nvariant = 3\npass = 70\n"
        "text = \"\"\"\nПервый абзац,\nего вторая строка.\n\nВторой абзац.\n\"\"\"\n"
        "[given]\nRe = 0.75\n"
        "[[goal]]\nresult = \"Kn\"\nat_most = 0.6\n"                     // .5: met
        "[[goal]]\nresult = \"Q3\"\nreached = true\nweight = 2\n"        // met
        "[[goal]]\nresult = \"Kn#2\"\nat_least = 0\ntext = \"x < y\"\n"  // -1.25E-07: missed
        "[[goal]]\nresult = \"M\"\nreached = true\n";                    // never reached
    auto read = readAssignment(source, program, Language::Russian);
    ASSERT_TRUE(std::holds_alternative<Assignment>(read)) << std::get<AssignmentError>(read).message;
    const Assignment& assignment = std::get<Assignment>(read);
    ReportHead head{"test", "1.0.0", "", "", Language::Russian, ""};
    head.assignment = &assignment;
    const std::string html = reportHtml(*run.report, head);

    // 1 + 2 of the weights 1 + 2 + 1 + 1: 60, below the pass mark of 70.
    const std::string section = between(html, "<section id=\"assignment\"", "</section>");
    EXPECT_TRUE(
        section.starts_with(" aria-labelledby=\"assignment-heading\" data-score=\"60\" data-passed=\"false\" "
                            "data-given=\"given\">\n<h2 id=\"assignment-heading\">Задание</h2>\n"))
        << section;
    EXPECT_LT(html.find("<header id=\"head\">"), html.find("<section id=\"assignment\""));
    EXPECT_LT(html.find("<section id=\"assignment\""), html.find("<section id=\"results-section\""));
    EXPECT_NE(section.find("<strong data-assignment=\"title\">&lt;b&gt;Каскад&lt;/b&gt; &amp; &quot;ВЧ&quot;</strong>, "
                           "вариант <strong data-assignment=\"variant\">3</strong>"),
              std::string::npos);
    EXPECT_NE(section.find("<p class=\"assignment-text\">Первый абзац,\nего вторая строка.</p>\n"
                           "<p class=\"assignment-text\">Второй абзац.</p>\n"),
              std::string::npos);
    EXPECT_NE(section.find("<tr data-given=\"Re\"><td><code>Re</code></td><td class=\"value\">0.75</td></tr>"),
              std::string::npos);
    EXPECT_NE(section.find("<p class=\"given-state\">Исходные данные варианта введены.</p>"), std::string::npos);
    EXPECT_NE(section.find("<tr data-goal=\"1\" data-met=\"true\" data-key=\"Kn\" data-value=\"0.5\"><td>1</td>"
                           "<td><code>Kn &lt;= 0.6</code></td><td></td><td>1</td><td class=\"value\">.5</td>"
                           "<td class=\"met\">выполнено</td></tr>"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("<tr data-goal=\"2\" data-met=\"true\" data-key=\"Q3\" data-value=\"15.5\">"),
              std::string::npos);
    EXPECT_NE(section.find("<tr data-goal=\"3\" data-met=\"false\" data-key=\"Kn#2\" data-value=\"-1.25e-07\">"
                           "<td>3</td><td><code>Kn#2 &gt;= 0</code></td><td>x &lt; y</td><td>1</td>"
                           "<td class=\"value\">-1.25E-07</td><td class=\"missed\">не выполнено</td></tr>"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("<tr data-goal=\"4\" data-met=\"false\"><td>4</td><td><code>получено M</code></td><td></td>"
                           "<td>1</td><td class=\"value\">не получено</td>"),
              std::string::npos)
        << section;
    EXPECT_NE(section.find("<p class=\"score\">Оценка: 60 из 100, зачёт с 70: не зачтено.</p>"), std::string::npos);
    const std::string kept = between(section, "href=\"data:application/toml;charset=utf-8;base64,", "\"");
    EXPECT_EQ(bytesOfBase64(kept), source);
    EXPECT_NE(html.find("<li><a href=\"#assignment\">Задание</a></li>"), std::string::npos);

    // Without an assignment, none of it.
    const std::string plain = reportHtml(*run.report, {"test", "1.0.0", "", "", Language::Russian, ""});
    EXPECT_EQ(plain.find("<section id=\"assignment\""), std::string::npos);
    EXPECT_EQ(plain.find("href=\"#assignment\""), std::string::npos);
}

// Characteristics: a figure of two series, one of points noted one at a time, the first figure's
// name begun again.
void plots(Screen& s) {
    const PlotPoint measured[] = {{1, 2}, {4, 4}};
    s.plot({.figure = "input",
            .newFigure = true,
            .title = "Входные",
            .x = "Iб",
            .y = "Uбэ",
            .series = "первый",
            .points = measured,
            .curve = Curve::Power,
            .A = 2,
            .B = 0.5});
    s.plot(
        {.figure = "input", .title = "-", .series = "второй", .points = measured, .curve = Curve::Logarithmic, .A = 2});
    for (double u : {0.5, -1.0, 0.0}) {
        const PlotPoint row{u, 10 * u};
        s.plot({.figure = "transfer", .title = "Проходная", .x = "Uвх", .y = "Iэ", .series = "1", .points = {&row, 1}});
    }
    s.plot({.figure = "input", .newFigure = true, .title = "Снова", .points = measured});
}

TEST(SessionReport, FiguresGatherTheirSeriesAndASeriesItsPoints) {
    const Reported run = runReported(plots, "");
    const std::vector<ReportFigure>& f = run.report->figures();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].title, "Входные");
    ASSERT_EQ(f[0].series.size(), 2u);
    EXPECT_EQ(f[0].series[1].label, "второй");
    EXPECT_EQ(f[0].series[1].curve, Curve::Logarithmic);
    ASSERT_EQ(f[1].series.size(), 1u);
    ASSERT_EQ(f[1].series[0].points.size(), 3u);
    EXPECT_EQ(f[1].series[0].points[1].y, -10);
    EXPECT_EQ(f[2].repeat, 2);

    const std::string html = reportHtml(*run.report, {"test", "1.0.0", "", "", Language::Russian, ""});
    const std::string first =
        between(html, "<figure class=\"plot\" id=\"figure-1\" data-figure=\"input\">", "</figure>");
    // The curves as lines, the points as markers, the equations in the legend.
    EXPECT_NE(first.find("первый; Uбэ = 2·Iб^0.5</text>"), std::string::npos);
    EXPECT_NE(first.find("второй; Uбэ = 2 + 0·ln Iб</text>"), std::string::npos);
    EXPECT_EQ(between(first, "<g class=\"points\">", "</g>").find("<circle"), 0u);
    const std::string transfer = between(html, "id=\"figure-2\" data-figure=\"transfer\">", "</figure>");
    // Computed points joined in the order of x.
    const std::string joined = between(transfer, "<polyline stroke=\"#1f5fbf\" points=\"", "\"");
    std::vector<double> xs;
    for (size_t at = 0; at < joined.size();) {
        xs.push_back(std::stod(joined.substr(at)));
        at = joined.find(' ', at);
        at = at == std::string::npos ? joined.size() : at + 1;
    }
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_LT(xs[0], xs[1]);
    EXPECT_LT(xs[1], xs[2]);
    EXPECT_NE(html.find("Рисунок 3. Снова</figcaption>"), std::string::npos);
}

}  // namespace
}  // namespace tvlab
