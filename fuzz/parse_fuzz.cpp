// Fuzzes the parsing of typed lines: the first byte chooses how many numbers are asked for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "services/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    int count = data[0] % 4 + 1;
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<float> out;
    if (tvlab::parseNumbers(line, count, out) == tvlab::ParseOutcome::Ok) {
        if (out.size() != static_cast<std::size_t>(count)) std::abort();
        for (float v : out)
            if (!std::isfinite(v)) std::abort();
    }
    return 0;
}
