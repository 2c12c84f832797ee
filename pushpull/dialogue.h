// The push-pull stage calculator's dialogue, from the title to the end.
#pragma once

#include "services/screen.h"

namespace pushpull {

void run(tvlab::Screen& screen);

}  // namespace pushpull
