// The key log of a session, and the device that replays and keeps it. Internal to services/.
//
// A session is a function of its keys: no program polls the keyboard or reads the clock to decide
// anything. So a session is kept as the keys the program took, and replayed by handing them to the
// program again before any key of the display, with the waits skipped. A log has the bytes of an
// example session file (`<program>/example-session.txt`): a key is its CP866 code, one byte, and
// ENTER is a line end (LF; CR LF and a lone CR read as ENTER too, as on the stream display).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/screen.h"

namespace tvlab {

// The longest log that is replayed, in bytes (a key is a byte, and CR LF one ENTER). A student's
// longest session is a few thousand keys; a log of this length replays in at most a few seconds, so
// a larger one (a million keys from a damaged or hostile file) is refused at once, by its length
// alone, instead of holding the program for minutes.
inline constexpr size_t kKeyLogLimit = 65536;

// Whether every display can type the key: ENTER, Backspace and the printable CP866 codes (32 to
// 255 but 127). Control characters and Escape are no keys in the window, the terminal or the page.
bool isLogKey(int key);

// The byte that stands for a key in a log: ENTER is a line feed, any other key its own code.
char logByteOf(int key);

enum class KeyLogFault {
    NoFault,
    NotAKey,  // a byte that no display types
    TooLong,  // longer than kKeyLogLimit bytes
};

// What is wrong with a log, where it is first wrong.
struct KeyLogProblem {
    KeyLogFault fault = KeyLogFault::NoFault;
    size_t position = 0;  // NotAKey: the offending byte's place in the file, from 1
    size_t line = 0;      // ... and its line and column, from 1
    size_t column = 0;
    std::uint8_t byte = 0;
    explicit operator bool() const { return fault != KeyLogFault::NoFault; }
};

struct KeyLog {
    std::vector<std::uint8_t> keys;  // ENTER is kKeyEnter; empty when the log is refused
    KeyLogProblem problem;
};

// The keys of a log. A UTF-8 byte-order mark at its start is skipped. A log that is too long or
// holds a byte that is not a key is refused whole: none of its keys is passed on.
KeyLog readKeyLog(std::string_view bytes);

// The refusal in English, for standard error: "byte 7 (line 2, column 3) is 0x1B, which is not a
// key", "it is longer than 65536 bytes" (with the services' other texts, service_texts.cpp).
std::string describeProblem(const KeyLogProblem& problem);

// A device in front of the display's own: it replays a key log and then hands over, and it keeps
// the session's keys (replayed and typed) with the places where each answer ended.
//
// While keys of the log remain, they are the program's keys and its waits take no time; the
// display is told nothing, so that it neither shows the frames the replay runs through nor waits.
// The first call after the last log key goes to the display with the whole screen as it then is,
// which every display shows whole: the window and the page paint the plane, the terminal draws the
// cells that differ from what it shows and the picture of a graphics frame. A program that ends
// before the log runs out has its last screen handed to the display too.
class KeyLogDevice final : public Device {
public:
    struct Key {
        int code;         // as the program took it: ENTER is kKeyEnter
        bool replayed;    // from the log, not typed
        bool endsAnswer;  // a key at a key wait, or the ENTER that ends a line
    };
    // `taken`, when given, hears every key the program takes, as it takes it.
    KeyLogDevice(std::unique_ptr<Device> display, std::vector<std::uint8_t> replay,
                 std::function<void(const Key&)> taken = {});
    ~KeyLogDevice() override;

    int readKey(const ScreenModel& model) override;
    void sleep(double seconds, const ScreenModel& model) override;
    void changed(const ScreenModel& model) override;
    // While it replays, the display is told nothing, and the plane need not be painted.
    bool shows() const override { return !replaying() && display_->shows(); }

    bool replaying() const { return next_ < replay_.size(); }
    // Keys of the log not taken yet; at the end of a program, those it ended before.
    size_t keysLeft() const { return replay_.size() - next_; }
    // The session's keys so far, replayed and typed, as a log.
    const std::string& keys() const { return keys_; }
    // The length of keys() after each answer, in order.
    const std::vector<size_t>& answerEnds() const { return answerEnds_; }
    // The log of the session as it was before its last answer (and before any keys of an answer
    // begun after it): what "step back" replays. The empty log when no answer was given.
    std::string_view withoutLastAnswer() const;

private:
    int take(int key, bool replayed, const ScreenModel& model);
    Device& display(const ScreenModel& model);

    std::unique_ptr<Device> display_;
    std::vector<std::uint8_t> replay_;
    size_t next_ = 0;
    std::function<void(const Key&)> taken_;
    std::string keys_;
    std::vector<size_t> answerEnds_;
    const ScreenModel* model_ = nullptr;  // the screen's model, as the last call passed it
    bool displayTold_ = true;             // the display was called since the replay began
};

}  // namespace tvlab
