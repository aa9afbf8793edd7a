#pragma once

// A small reader of rich-text files (the release notes): text, paragraphs, tabs, bold, italic
// and underline become HTML for a read-only text view; everything else (fonts, colours,
// pictures, objects, document information) is left out. Damaged or hostile files give what
// could be read, never more than a fixed size and nesting.

#include <QByteArray>
#include <QString>

/** The result of reading: the HTML of the text and whether the file was rich text at all. */
struct TRtfText
{
    bool IstRtf = false;
    QString Html;
};

/**
 * Reads a rich-text file. A file that does not begin with "{\rtf" is shown as plain text
 * (Windows-1252). Text is escaped for HTML; the output is cut at 4 million characters and
 * groups nested deeper than 200 are ignored.
 */
TRtfText readRtf(const QByteArray &inhalt);
