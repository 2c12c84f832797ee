#include "secamcoder/frame_sequence.h"

int main() { return tvlab::runProgram("secamcoder", secamcoder::run); }
