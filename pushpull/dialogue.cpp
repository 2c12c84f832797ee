// The characteristics are entered once; the transfer characteristic is then computed on them for
// as many biases, resistances and input voltages as the student asks.
#include "pushpull/dialogue.h"

#include "pushpull/characteristics.h"
#include "pushpull/stage.h"
#include "pushpull/transfer.h"

namespace pushpull {

void run(tvlab::Screen& screen) {
    PushPull p;
    enterCharacteristics(screen, p);
    transferCharacteristic(screen, p);
}

}  // namespace pushpull
