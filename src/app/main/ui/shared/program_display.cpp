#include "program_display.h"

#include <QByteArray>

bool DisplayVorhanden()
{
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (!plattform.isEmpty() && !plattform.startsWith("xcb") && !plattform.startsWith("wayland"))
        return true; // offscreen, vnc and the like need no display
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}
