#pragma once

// What the master tables of cards and vehicles ask about the archive of a tenant.

class TuAbsFBasis;

/**
 * Whether the tenant has archived days (TAGE) or chart discs (SBKOPF), asked on the table's
 * connection.
 */
bool TenantHasArchivedData(TuAbsFBasis &table, int mandant);
