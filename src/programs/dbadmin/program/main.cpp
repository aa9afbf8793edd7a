#include "dbadmin_program.h"

int main(int argc, char **argv)
{
    return DBAdminMain(argc, argv);
}
