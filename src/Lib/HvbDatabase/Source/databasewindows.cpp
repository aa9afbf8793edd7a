#include "databasewindows.h"

namespace {

DatabaseWindows &Installed()
{
    static DatabaseWindows windows;
    return windows;
}

} // namespace

void SetDatabaseWindows(DatabaseWindows windows)
{
    Installed() = std::move(windows);
}

const DatabaseWindows &GetDatabaseWindows()
{
    return Installed();
}
