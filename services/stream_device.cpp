// The stream display: every input byte is a key, LF or CR LF is ENTER, waits take no time, and the
// transcript goes out in UTF-8.
#include "services/stream_device.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "services/devices.h"

namespace tvlab {

StreamDevice::StreamDevice(std::function<int()> nextByte, std::function<void(std::string_view)> write)
    : nextByte_(std::move(nextByte)), write_(std::move(write)) {}

int StreamDevice::nextKey() {
    int b = pending_ != -2 ? pending_ : nextByte_();
    pending_ = -2;
    if (b < 0) throw InputEnded{};
    if (b == '\r') {
        int after = nextByte_();
        if (after != '\n') pending_ = after;
        return kKeyEnter;
    }
    if (b == '\n') return kKeyEnter;
    return b;
}

int StreamDevice::readKey(const ScreenModel&) { return nextKey(); }

void StreamDevice::sleep(double seconds, const ScreenModel&) {
    virtualSeconds_ += seconds;
    ++waits_;
}

void StreamDevice::text(std::string_view cp866) {
    write_(fromCp866(cp866));
}

void StreamDevice::typedLine(std::string_view cp866) {
    std::string printable;
    for (char c : cp866) printable.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    write_(fromCp866(printable));
}

void StreamDevice::lineBreak() {
    write_("\n");
}

namespace {

// Standard input and output through their own buffers; the output is flushed before every read so
// that a program on a pipe answers line by line.
class StdioStream : public StreamDevice {
public:
    StdioStream()
        : StreamDevice([this] { return readByte(); },
                       [](std::string_view s) { std::fwrite(s.data(), 1, s.size(), stdout); }) {}

private:
    int readByte() {
        if (pos_ == len_) {
            std::fflush(stdout);
            ssize_t n;
            do n = ::read(0, buf_, sizeof buf_);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return -1;
            len_ = static_cast<size_t>(n);
            pos_ = 0;
        }
        return static_cast<unsigned char>(buf_[pos_++]);
    }
    char buf_[4096];
    size_t pos_ = 0, len_ = 0;
};

}  // namespace

std::unique_ptr<Device> makeStdioStreamDevice() { return std::make_unique<StdioStream>(); }

StreamRun runStream(const std::function<void(Screen&)>& dialogue, std::string_view keys, bool keepSnapshots) {
    StreamRun run;
    size_t pos = 0;
    std::string input(keys);
    auto device = std::make_unique<StreamDevice>(
        [&] { return pos < input.size() ? static_cast<unsigned char>(input[pos++]) : -1; },
        [&](std::string_view s) { run.transcript += s; });
    StreamDevice* stream = device.get();
    Screen screen(std::move(device));
    if (keepSnapshots) screen.observeSnapshots([&](const ScreenModel& m) { run.snapshots.push_back(m); });
    run.status = runDialogue(screen, dialogue);
    run.model = screen.model();
    run.virtualSeconds = stream->virtualSeconds();
    run.waits = stream->waits();
    return run;
}

}  // namespace tvlab
