/*
 * Passes the arguments to FSProgramMain and returns its exit code.
 */
#include "fs_program.h"

int main(int argc, char **argv)
{
    return FSProgramMain(argc, argv);
}
