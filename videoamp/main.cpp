#include "services/screen.h"
#include "videoamp/dialogue.h"

int main(int argc, char** argv) { return tvlab::runProgram("videoamp", argc, argv, videoamp::run); }
