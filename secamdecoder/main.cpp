#include "secamdecoder/dialogue.h"
#include "services/screen.h"

int main(int argc, char** argv) { return tvlab::runProgram("secamdecoder", argc, argv, secamdecoder::run); }
