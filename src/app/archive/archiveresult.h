#pragma once

/** The result of an archiving run of the download holder. */
enum class ArchiveResult : int {
    Archived = 0,
    /**
     * Written inside an archive group and waiting for its commit: not archived yet. The
     * group's commit tells the outcome to whoever asked to be told (ArchiveGroup::whenSettled).
     */
    Pending = 1,
    /** The tenant rule refused the file; it was handed to the automatic import. */
    RefusedByTenantRule = -1,
    /** No tenant could be chosen, or the vehicle-unit run failed. */
    Failed = -2,
    /** The card run failed. */
    CardFailed = -3,
};

/** The number the result is reported and logged with. */
constexpr int ToInt(ArchiveResult result)
{
    return static_cast<int>(result);
}
