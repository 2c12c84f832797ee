#include "pushpull/dialogue.h"
#include "services/screen.h"

int main(int argc, char** argv) { return tvlab::runProgram("pushpull", argc, argv, pushpull::run); }
