// A stream display that also keeps the screen as it was at the start of every wait, pixels and all:
// for the tests and benchmarks that look at an animation's states. Header only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/stream/stream_device.h"

namespace tvlab::testing {

class RecordingStream : public tvlab::StreamDevice {
public:
    struct Pause {
        double seconds;
        tvlab::ScreenModel model;
    };
    // Keys from `keys`; only the waits of `seconds` are kept when it is given.
    explicit RecordingStream(std::string keys, double seconds = 0)
        : tvlab::StreamDevice([this] { return pos_ < keys_.size() ? static_cast<unsigned char>(keys_[pos_++]) : -1; },
                              [](std::string_view) {}),
          keys_(std::move(keys)),
          only_(seconds) {}
    // It keeps the pixels of every wait.
    bool shows() const override { return true; }
    void sleep(double seconds, const tvlab::ScreenModel& model) override {
        if (only_ == 0 || seconds == only_) pauses.push_back({seconds, model});
        tvlab::StreamDevice::sleep(seconds, model);
    }
    std::vector<Pause> pauses;

private:
    std::string keys_;
    size_t pos_ = 0;
    double only_;
};

}  // namespace tvlab::testing
