/*
 * Passes the dialogue to tvlab::runProgram as a callback and returns its result.
 */
#include "secamdecoder/about.h"
#include "secamdecoder/dialogue.h"
#include "services/screen.h"

int main(int argc, char** argv) { return tvlab::runProgram(secamdecoder::kAbout, argc, argv, secamdecoder::run); }
