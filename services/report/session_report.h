// The report of a session: what it showed at its waits for input, the answers given there, the
// whole session text and its keys, kept as the session goes; and the one HTML file made of them.
// Internal to services/: the harnesses install it, the tests read it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/transcript.h"
#include "services/report/report_words.h"
#include "services/screen.h"

namespace tvlab {

struct Assignment;

// The PNG file of a 640x350 plane of palette indices in a palette (the snapshots' format).
using PngEncoder = std::function<std::string(const std::uint8_t* plane, const std::array<std::uint32_t, 16>& palette)>;

// The screen's colours as a printed report draws them: the black background white, the white and
// grey text black (the dark grey of axes a mid grey), the other colours kept, the three light ones
// that would not show on white paper (yellow, light cyan, light green) as darker shades of their
// own, so that the curves stay apart and the texts that name them by colour still do.
extern const std::array<std::uint32_t, 16> kPaperPalette;

// What the student gave at a wait: a line accepted by ENTER, or a key at a key wait.
struct ReportAnswer {
    bool line = true;
    std::string typed;  // the line in UTF-8 (control characters as blanks), when `line`
    int key = 0;        // the CP866 code, when not `line`
};

// A distinct screen of the session at a wait for input.
struct ReportFrame {
    std::string png;                  // the picture as a PNG file; empty until it is encoded
    std::string paperPng;             // the picture in the colours for paper (kPaperPalette)
    std::vector<std::uint8_t> plane;  // the picture, two pixels a byte (the left one high), until encoded
    std::string rows;                 // the 25 text rows in UTF-8, each ended by '\n'
    std::vector<ReportAnswer> answers;
    std::uint64_t picture = 0;  // a digest of the picture (FNV-1a of the plane), to tell alike pictures apart
    std::string name;         // the program's name of the frame (Screen::nameFrame), empty where it gave none
    bool firstOfName = true;  // the first frame kept since that name was given
};

// A result the session reached, as the program printed it (Screen::printResult).
struct ReportResult {
    std::string key;   // the name, its index and the number of its repeat: "Kn", "EY3", "Kn#2"
    std::string name;  // the stable name
    int index = 0;
    int repeat = 1;      // 1 the first time the name and index come, then 2, 3, ...
    std::string symbol;  // as the program writes it
    std::string unit;    // as the program writes it, without the blanks around it
    UnitOf of = UnitOf::Stated;
    std::string shown;  // the value exactly as the screen shows it
    double value = 0;   // the program's number
    size_t frame = 0;   // the frame that shows it first (the frames kept before it was printed)
};

// A series of a figure: points, joined in the order of x where no curve is fitted to them.
struct ReportSeries {
    std::string label;
    size_t frame = 0;  // the frames kept before its first points: where the session entered them
    std::vector<PlotPoint> points;
    Curve curve = Curve::Computed;
    double A = 0, B = 0;
};

// A figure of characteristics the program plotted (Screen::plot).
struct ReportFigure {
    std::string name;  // the stable name
    int repeat = 1;    // 1 for the first figure of the name, then 2, 3, ...
    std::string title, x, y;
    UnitOf xOf = UnitOf::Stated, yOf = UnitOf::Stated;
    std::vector<ReportSeries> series;
};

// Follows a screen as its observer. A frame is kept wherever the screen hands one over (every wait
// for input at which it changed, and the end), unless it shows exactly what the frame before it
// showed: an animation is kept as the state it ended in, a screen drawn again the same is kept once.
class SessionReport : public ScreenObserver {
public:
    // With an encoder each frame becomes its PNG as it comes and its plane is let go; without one
    // the planes wait for setPng (the page encodes them when the report is asked for).
    explicit SessionReport(PngEncoder encodeNow = {});
    SessionReport(const SessionReport&) = delete;
    SessionReport& operator=(const SessionReport&) = delete;

    void text(std::string_view cp866) override;
    void typedLine(std::string_view cp866) override;
    void lineBreak() override;
    void snapshot(const ScreenModel& model) override;
    void key(int cp866, bool atKeyWait) override;
    void result(const Result& result, std::string_view shown, double value) override;
    void plot(const Plot& plot) override;
    void frameName(std::string_view utf8) override;

    const std::vector<ReportFrame>& frames() const { return frames_; }
    const std::vector<ReportResult>& results() const { return results_; }
    const std::vector<ReportFigure>& figures() const { return figures_; }
    // The session text in UTF-8, exactly as the stream display writes it.
    const std::string& transcript() const { return transcript_; }
    // The key log: every key the program took, a byte each (CP866), ENTER as a line feed; the
    // format of the example sessions, which the stream display replays.
    const std::string& keys() const { return keys_; }

    // The plane of a frame (palette indices, 640x350), for a frame still to be encoded.
    std::vector<std::uint8_t> plane(size_t frame) const;
    // A frame's PNG files: in the screen's colours and in those for paper.
    void setPng(size_t frame, std::string png, std::string paperPng);

private:
    PngEncoder encodeNow_;
    std::vector<ReportFrame> frames_;
    std::vector<std::uint8_t> lastPlane_;  // the latest frame's plane, to see a repeat
    std::string transcript_;
    Transcript transcriptWriter_;
    std::string keys_;
    std::vector<ReportResult> results_;
    std::vector<ReportFigure> figures_;
    std::string frameName_;      // the name of the frames from now on
    bool frameNameNew_ = false;  // no frame has been kept since it was given
};

// The head of a report: whose session, when, and which suite made it. The times are local, ISO 8601
// with the offset of their time zone ("2025-03-14T21:30:05+03:00").
struct ReportHead {
    std::string program;  // the command name
    std::string version;  // the suite's version
    std::string began;    // when the session began (its first key), or empty where that is not known
    std::string written;  // when the report was made
    Language language = Language::Russian;  // of the run: the report's words
    std::string title;  // the program's title in the run's language; none: the command name
    // Who made the session and on which variant of the assignment, as given (one line each, UTF-8);
    // empty where not known, and the head leaves a line to write it on by hand.
    std::string student = {}, group = {}, variant = {};
    // The assignment the session was made on (--assignment, the page's), or none: the report's
    // section "Задание" evaluates it on the session and keeps its file.
    const Assignment* assignment = nullptr;
};

// The local date and time now, as a report's head keeps it ("2025-03-14T21:30:05+03:00"). Only the
// head shows it: nothing in a session depends on the clock.
std::string reportTimeNow();
// Whether `text` is such a time, as a side file or the page hands it over.
bool isReportTime(std::string_view text);

// The report as one self-contained HTML file (UTF-8): the head, a table of contents, every frame as
// its picture (a PNG data address) with its text rows and answers, the session text and the key
// log, with a print stylesheet for A4, two frames a page. Every frame must have its PNG.
std::string reportHtml(const SessionReport& report, const ReportHead& head);

}  // namespace tvlab
