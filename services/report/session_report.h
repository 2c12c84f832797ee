// The report of a session: what it showed at its waits for input, the answers given there, the
// whole session text and its keys, kept as the session goes; and the one HTML file made of them.
// Internal to services/: the harnesses install it, the tests read it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/transcript.h"
#include "services/report/report_words.h"
#include "services/screen.h"

namespace tvlab {

// The PNG file of a 640x350 plane of palette indices (the snapshots' format).
using PngEncoder = std::function<std::string(const std::uint8_t* plane)>;

// What the student gave at a wait: a line accepted by ENTER, or a key at a key wait.
struct ReportAnswer {
    bool line = true;
    std::string typed;  // the line in UTF-8 (control characters as blanks), when `line`
    int key = 0;        // the CP866 code, when not `line`
};

// A distinct screen of the session at a wait for input.
struct ReportFrame {
    std::string png;                  // the picture as a PNG file; empty until it is encoded
    std::vector<std::uint8_t> plane;  // the picture, two pixels a byte (the left one high), until encoded
    std::string rows;                 // the 25 text rows in UTF-8, each ended by '\n'
    std::vector<ReportAnswer> answers;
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

    const std::vector<ReportFrame>& frames() const { return frames_; }
    // The session text in UTF-8, exactly as the stream display writes it.
    const std::string& transcript() const { return transcript_; }
    // The key log: every key the program took, a byte each (CP866), ENTER as a line feed; the
    // format of the example sessions, which the stream display replays.
    const std::string& keys() const { return keys_; }

    // The plane of a frame (palette indices, 640x350), for a frame still to be encoded.
    std::vector<std::uint8_t> plane(size_t frame) const;
    void setPng(size_t frame, std::string png);

private:
    PngEncoder encodeNow_;
    std::vector<ReportFrame> frames_;
    std::vector<std::uint8_t> lastPlane_;  // the latest frame's plane, to see a repeat
    std::string transcript_;
    Transcript transcriptWriter_;
    std::string keys_;
};

// The head of a report: whose session, when, and which suite made it.
struct ReportHead {
    std::string program;  // the command name
    std::string version;  // the suite's version
    std::string started;  // the local date and time the session began, as shown
    std::string written;  // the local date and time the report was made
    Language language = Language::Russian;  // of the run: the report's words
    std::string title;  // the program's title in the run's language; none: the command name
};

// The local date and time now, as a report shows it ("2025-03-14 09:26"). The head only shows it:
// nothing in a session depends on the clock.
std::string reportTimeNow();

// The report as one self-contained HTML file (UTF-8): the head, a table of contents, every frame as
// its picture (a PNG data address) with its text rows and answers, the session text and the key
// log, with a print stylesheet for A4, two frames a page. Every frame must have its PNG.
std::string reportHtml(const SessionReport& report, const ReportHead& head);

}  // namespace tvlab
