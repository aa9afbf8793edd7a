#pragma once

#include <QString>

#include <memory>

struct ReportDocument;
struct ReportPage;
namespace reportpdf {
class Writer;
}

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

/**
 * The same PDF written page by page: each page is written when it is handed over and can be
 * dropped then, so that a report of any length needs no more memory than one page. Open, add the
 * pages in order, finish. After Unsupported or Failed nothing more is written and no file is
 * left once the stream is gone.
 */
class ReportPdfStream
{
public:
    ReportPdfStream(const QString &fileName, const QString &title);
    ~ReportPdfStream();
    ReportPdfStream(const ReportPdfStream &) = delete;
    ReportPdfStream &operator=(const ReportPdfStream &) = delete;

    /** Written when the file could be created, else Failed with the system's text in error. */
    ReportPdfResult open(QString *error);
    /** Writes the page; Unsupported when one of its texts needs the general painter. */
    ReportPdfResult addPage(const ReportPage &page);
    /** Completes the file; Unsupported when no page was added. */
    ReportPdfResult finish(QString *error);

private:
    std::unique_ptr<reportpdf::Writer> m_writer;
};
