// The stream display: keys from a byte source, a UTF-8 transcript to a byte sink, a virtual clock.
// It serves batch use and the tests, which also use runStream to drive a whole dialogue in-process.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/display.h"
#include "services/screen.h"
#include "services/core/transcript.h"

namespace tvlab {

// The device reads the keys and keeps the clock; as the screen's observer (Screen::observe) it
// writes the transcript.
class StreamDevice : public Device, public Transcript {
public:
    // nextByte returns the next input byte (0..255) or -1 at the end of input; write takes UTF-8;
    // typedLineShown as for the Transcript.
    StreamDevice(std::function<int()> nextByte, std::function<void(std::string_view)> write,
                 std::function<bool()> typedLineShown = {});
    int readKey(const ScreenModel& model) override;
    void sleep(double seconds, const ScreenModel& model) override;
    // A signal that ends the run ends it at the next operation too.
    void changed(const ScreenModel& model) override;
    // It shows no pixels: the plane is painted only for the frames its observers take.
    bool shows() const override { return false; }

    double virtualSeconds() const { return virtualSeconds_; }
    int waits() const { return waits_; }

private:
    std::function<int()> nextByte_;
    double virtualSeconds_ = 0;
    int waits_ = 0;
    int pending_ = -2;  // a byte read ahead after CR, -2 when none
};

// The stream display on standard input and output; it always opens.
Display stdioStreamDisplay();
// Flushes standard output; a failure ends the program (StreamFailed, or the quiet end of SIGPIPE).
void flushStandardOutput();
// Writes to standard output (through its buffer); a failure ends the program as for the flush.
void writeStandardOutput(std::string_view bytes);
// Ends the program for a failure of standard input or output with the error's reason. A pipe whose
// reader has gone ends the run as SIGPIPE ends a program, quietly (Interrupted).
[[noreturn]] void standardStreamFailed(std::string_view what, int error);

struct StreamRun {
    int status = 0;                    // the exit status as the shell sees it (an ExitStatus)
    std::string transcript;            // UTF-8
    ScreenModel model;                 // the screen at the end
    double virtualSeconds = 0;         // total time waited
    int waits = 0;                     // number of waits
    std::vector<ScreenModel> snapshots;  // the screen each time the program began waiting for input
};

// Runs a dialogue on the stream display with the given keys, in-process, in the given language.
// keepSnapshots = false skips the copies of the screen (fuzzing and benchmarks).
StreamRun runStream(const std::function<void(Screen&)>& dialogue, std::string_view keys, bool keepSnapshots = true,
                    Language language = Language::Russian);

}  // namespace tvlab
