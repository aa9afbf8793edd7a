/*
 * Entry point that hands the command line to TMProgramMain and returns its result.
 */
#include "tm_program.h"

int main(int argc, char **argv)
{
    return TMProgramMain(argc, argv);
}
