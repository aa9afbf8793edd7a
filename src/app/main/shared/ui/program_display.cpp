/*
 * Decides from environment variables alone whether windows can be shown; no connection is
 * attempted and no QApplication is needed yet.
 */
#include "program_display.h"

#include <QByteArray>

#include <cstdio>

bool DisplayVorhanden()
{
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    // "offscreen" returns true at once, while "xcb" or an unset variable goes on to require
    // DISPLAY or WAYLAND_DISPLAY.
    if (!plattform.isEmpty() && !plattform.startsWith("xcb") && !plattform.startsWith("wayland"))
        return true; // offscreen, vnc and the like need no display
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

bool DisplayOrReason(int argc, char **argv, const char *programm, const char *grund)
{
    if (DisplayVorhanden())
        return true;
    std::fprintf(stderr, "%s: no display: %s\n", argc > 0 ? argv[0] : programm, grund);
    return false;
}
