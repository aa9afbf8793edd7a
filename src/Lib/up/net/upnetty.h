#pragma once

// The constant table of MIME types: type name and its file extensions separated by blanks.

/** One row of the MIME type table. */
struct TNetMimeTypes
{
    const char *MimeType;
    const char *Extensions; // separated by single blanks; empty when the type has none
};

/** Rows of the table. */
inline constexpr int NetMimeTypeCount = 122;
/** The rows the mail sender uses, counted from 0. */
inline constexpr int NetMimeOctetStream = 15;
inline constexpr int NetMimeMultipartMixed = 101;
inline constexpr int NetMimeTextPlain = 105;

/** Row 0 to NetMimeTypeCount - 1 of the table. */
const TNetMimeTypes &NetMimeType(int row);
