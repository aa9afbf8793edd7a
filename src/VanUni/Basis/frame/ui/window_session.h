#pragma once

// The session a window works in: the logged-in user, the tenant, the system settings, the
// rights and the access-list filter. The opener hands it to a window's constructor as one value.

#include "access_list.h"
#include "db_params.h"
#include "tu_Benutzer.h"

class tuMandant;

/**
 * The logged-in user, the tenant, the system settings and the rights a window works with. The
 * main window (or a side program) fills it at the login; every window it opens takes a copy.
 * The default session has no user, no tenant and no rights.
 */
struct WindowSession
{
    TRecBenutzer RecBenutzer;
    tuMandant *Mandant = nullptr; // not owned
    TRecSystemEinstellungen RecSystemEinstellungen;
    TObjACL *ACL = nullptr; // not owned
    /** Fills the access-list placeholders of card and vehicle selects for the user. */
    AccessListFilter AccessList;
};
