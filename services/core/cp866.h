// Code page 866 for the devices, which turn typed characters into keys. Internal to services/.
#pragma once

#include <cstdint>
#include <optional>

namespace tvlab {

// The CP866 code of a Unicode character; nothing when code page 866 has none (then it is no key).
std::optional<std::uint8_t> cp866Code(char32_t character);

}  // namespace tvlab
