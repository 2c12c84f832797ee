#include "pushpull/about.h"
#include "pushpull/dialogue.h"
#include "services/screen.h"

int main(int argc, char** argv) { return tvlab::runProgram(pushpull::kAbout, argc, argv, pushpull::run); }
