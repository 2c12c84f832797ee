// The SECAM decoder study from its title frame to its closing frame.
#pragma once

#include "services/screen.h"

namespace secamdecoder {

void run(tvlab::Screen& s);

}  // namespace secamdecoder
