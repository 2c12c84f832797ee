#include "secamcoder/dialogue.h"

int main(int argc, char** argv) { return tvlab::runProgram("secamcoder", argc, argv, secamcoder::run); }
