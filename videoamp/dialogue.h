// The video amplifier calculator's dialogue, from the title to the end.
#pragma once

#include "services/screen.h"

namespace videoamp {

void run(tvlab::Screen& screen);

}  // namespace videoamp
