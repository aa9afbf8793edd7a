#pragma once

// The overlay icon over the program icon while the database supervisor holds the program.

#include <QIcon>
#include <QString>

/**
 * The overlay drawn over a copy of the base icon, in every size of the base icon (32 x 32
 * when it has none): where the overlay is opaque it replaces the base, elsewhere the base
 * shows through.
 */
QIcon CombineIcons(const QIcon &Overlay, const QIcon &Basis);

/** The small padlock shown over the program icon while the supervisor holds the database. */
QIcon SupervisorLockIcon();

/** The first IPv4 address of a running network interface other than loopback; empty offline. */
QString LocalIPAddress();
