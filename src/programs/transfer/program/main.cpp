#include "transfer_program.h"

int main(int argc, char **argv)
{
    return TransferMain(argc, argv);
}
