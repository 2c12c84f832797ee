#include "secamdecoder/dialogue.h"
#include "services/screen.h"

int main() { return tvlab::runProgram("secamdecoder", secamdecoder::run); }
