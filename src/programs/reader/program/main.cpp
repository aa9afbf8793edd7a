/*
 * Passes the command line to ReaderMain and returns its result as exit code.
 */
#include "reader_program.h"

int main(int argc, char **argv)
{
    return ReaderMain(argc, argv);
}
