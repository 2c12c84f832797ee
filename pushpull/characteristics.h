// Entry of the two transistors' characteristics and the choice of the output model.
#pragma once

#include "pushpull/stage.h"
#include "services/screen.h"

namespace pushpull {

// The title, the input characteristics, the output model and its entry; fills p.model.
void enterCharacteristics(tvlab::Screen& screen, PushPull& p);

}  // namespace pushpull
