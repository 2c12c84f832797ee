/* The baseline of a program's start-up: a C program on the C library alone that prints a version
   line, as --version does. */
#include <stdio.h>

int main(int argc, char** argv) {
    (void)argc;
    printf("%s (tvlab) 1.0.0\n", argv[0]);
    return 0;
}
