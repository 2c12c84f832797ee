// Fuzzes a whole program: its dialogue runs on an arbitrary key stream through the stream display
// until the keys run out. Any exit status is fine; a crash, a sanitizer report, a hang or a
// programming error (a text without a CP866 code) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/stream/stream_device.h"
#include TVLAB_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view keys(reinterpret_cast<const char*>(data), size);
    tvlab::runStream(TVLAB_FUZZ_RUN, keys, false);
    return 0;
}
