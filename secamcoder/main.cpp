#include "secamcoder/frame_sequence.h"

int main(int argc, char** argv) { return tvlab::runProgram("secamcoder", argc, argv, secamcoder::run); }
