/*
 * Starts the encoder study by handing its dialogue to the runner.
 */
#include "secamcoder/about.h"
#include "secamcoder/dialogue.h"

int main(int argc, char** argv) { return tvlab::runProgram(secamcoder::kAbout, argc, argv, secamcoder::run); }
