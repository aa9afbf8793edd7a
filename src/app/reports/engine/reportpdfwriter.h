#pragma once

#include <QString>

struct ReportDocument;

/** How writing a report document as PDF ended. */
enum class ReportPdfResult {
    Written,    ///< the file is there, whole
    Failed,     ///< the file could not be written (the system's text in error); none is left
    Unsupported ///< a text or font needs the general painter; nothing was written
};

/**
 * Writes a laid-out report as PDF directly from its draw operations, the way QPainter's PDF
 * output would draw them (the same page sizes, coordinates, glyph places and pens), but with
 * each distinct text shaped once and its glyph steps formatted once, texts that follow one
 * another in one text object, the used glyphs of each face embedded as a TrueType subset with a
 * map back to the characters, lossless images, and the page contents compressed at a fast
 * level. The file is written through a save file: whole or not at all.
 */
ReportPdfResult WriteReportPdf(const ReportDocument &document, const QString &fileName,
                               QString *error);
