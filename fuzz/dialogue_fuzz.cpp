// Fuzzes a whole program: its dialogue runs on an arbitrary key stream through the stream display
// until the keys run out, in Russian and again in English (the texts of each path in both). Any exit status is fine; a crash, a sanitizer report, a hang or a
// programming error (a text without a CP866 code) is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/stream/stream_device.h"
#include TVLAB_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view keys(reinterpret_cast<const char*>(data), size);
    for (tvlab::Language language : {tvlab::Language::Russian, tvlab::Language::English})
        tvlab::runStream(TVLAB_FUZZ_RUN, keys, false, language);
    return 0;
}
