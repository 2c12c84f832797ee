// The transcript of a session: what a program printed and what was typed, in UTF-8, as the
// stream display writes it to standard output. Internal to services/ and its devices.
#pragma once

#include <functional>
#include <string_view>

#include "services/screen.h"

namespace tvlab {

class Transcript : public ScreenObserver {
public:
    // write takes each piece of the transcript in UTF-8. typedLineShown, when given, tells at each
    // accepted line whether the student already sees that line and its ENTER where the transcript
    // goes (a terminal's own echo): the transcript then leaves both out.
    explicit Transcript(std::function<void(std::string_view)> write, std::function<bool()> typedLineShown = {});
    void text(std::string_view cp866) override;
    // A typed line shows control characters as blanks.
    void typedLine(std::string_view cp866) override;
    void lineBreak() override;
    // The transcript takes no frames.
    bool takesFrames() const override { return false; }

private:
    std::function<void(std::string_view)> write_;
    std::function<bool()> typedLineShown_;
    bool lineBreakShown_ = false;  // the echo of ENTER has already ended the line
};

}  // namespace tvlab
