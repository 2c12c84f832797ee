/*
 * Hands the dialogue to the shared runner, whose result becomes the exit status.
 */
#include "services/screen.h"
#include "videoamp/about.h"
#include "videoamp/dialogue.h"

int main(int argc, char** argv) { return tvlab::runProgram(videoamp::kAbout, argc, argv, videoamp::run); }
