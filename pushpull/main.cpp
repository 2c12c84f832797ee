#include "pushpull/dialogue.h"
#include "services/screen.h"

int main() { return tvlab::runProgram("pushpull", pushpull::run); }
