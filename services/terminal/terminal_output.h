// What the terminal display writes, paced to the link. Internal to the terminal display.
//
// Behind a slow link (ssh at 9600 B/s, or 100 KB/s) a picture takes seconds to go out. The writes
// never block: what the terminal does not take now waits here, and the display draws nothing new
// while anything waits (it draws the latest state when the link frees). The kernel's queue of a
// pseudo-terminal (about 18 KB) is all that lies between; its count of queued bytes reads 0 there,
// so the pace is taken from the writes themselves.
#pragma once

#include <string>
#include <string_view>

namespace tvlab {

class TerminalOutput {
public:
    // Writes to a description of its own of the terminal that `fd` is (so that making it
    // non-blocking does not change the shell's); to `fd` itself, blocking, where none can be opened.
    explicit TerminalOutput(int fd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    int fd() const { return fd_; }
    void append(std::string_view bytes) { pending_ += bytes; }
    // Writes what the terminal takes now; true when nothing waits any longer. A terminal that is
    // gone (hung up) takes everything.
    bool pump();
    bool idle() const { return pending_.empty(); }
    // Waits until everything is written, or until the terminal has taken nothing for `patience`
    // seconds (a link that stalls, a terminal stopped with XOFF); true when everything was written.
    bool drain(double patience);
    // Gives up what waits (the end, when the link stalls): a control string cut short is cancelled.
    void abandon();

private:
    int fd_;
    bool own_ = false;
    std::string pending_;
    size_t done_ = 0;  // bytes of pending_ already written
};

}  // namespace tvlab
