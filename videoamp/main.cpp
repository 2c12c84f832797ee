#include "services/screen.h"
#include "videoamp/dialogue.h"

int main() { return tvlab::runProgram("videoamp", videoamp::run); }
