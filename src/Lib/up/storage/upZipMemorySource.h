#pragma once

#include <QByteArray>

#include <zip.h>

#include <ctime>

/**
 * A libzip source over bytes in memory that reports `mtime` as its modification time. With
 * traditional encryption libzip takes the header's check byte from the source's time, and a reader
 * compares it with the member's stored time: both must be the same moment. Null on failure.
 */
zip_source_t *CreateZipMemorySource(zip_t *za, const QByteArray &bytes, time_t mtime);
