// An assignment on a run of the built programs (--assignment FILE): its file read before anything
// is shown, and what the run shows of it beside the session. In the window and the terminal the
// assignment has screens of its own, before the dialogue and after it, whose keys are none of the
// session's: a screen of the harness, on the display's device, that the session's screen borrows in
// between. Internal to services/ and its tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/report/assignment.h"
#include "services/screen.h"

namespace tvlab {

// A teacher's file is a few kilobytes; a file beyond this is none.
inline constexpr size_t kLongestAssignmentFile = 1 << 20;

// The assignment of FILE for `program`, or the one line (without its line end) that refuses it:
// "FILE:LINE:COLUMN: message" for a file that is no assignment of the program (the message in the
// run's language), "--assignment FILE cannot be read: reason" for one that cannot be read (the
// harness names the program before it).
struct AssignmentFile {
    std::optional<Assignment> assignment;
    std::string refusal;      // empty when read
    bool unreadable = false;  // the file could not be read (else it is no assignment)
};
AssignmentFile readAssignmentFile(const std::string& path, const ProgramInfo& program, Language language);

// Shows `lines` on `screen` a screen at a time, the assignment before the dialogue or the goals
// after it: the first 24 rows hold text, the last row a notice to press a key (that more follows,
// where it does), and a key leaves each screen.
void showAssignmentScreens(Screen& screen, const std::vector<std::string>& lines);

// Writes `lines` to standard error, each ended by a line end, in the character set of the locale.
void sayOnStandardError(const std::vector<std::string>& lines);

// The display's device, shown in turn by the harness's own screen, which owns it, and by the
// session's screen, which borrows it (lend()). A display device keeps the model it was handed last
// and may show it again until it is given back: when the borrowed device goes, the display is
// handed a copy of the session's last model that lives as long as the harness's screen.
class DisplayInTurn {
public:
    explicit DisplayInTurn(std::unique_ptr<Device> device, Language language);
    DisplayInTurn(const DisplayInTurn&) = delete;
    DisplayInTurn& operator=(const DisplayInTurn&) = delete;

    // The harness's own screen, on the display's device.
    Screen& own() { return own_; }
    // The device for the session's screen: the display's, borrowed.
    std::unique_ptr<Device> lend();
    // The display's device itself (what it observes, the name it has).
    Device& device() { return *device_; }

private:
    class Lent;
    ScreenModel kept_;  // the session's last model, once its screen has gone
    Device* device_;    // owned by own_
    Screen own_;
};

}  // namespace tvlab
