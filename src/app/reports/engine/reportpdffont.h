#pragma once

#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <vector>

struct hb_face_t;

/**
 * One TrueType face embedded in a report PDF as a CID font (Identity-H, glyph ids as character
 * codes): collects the glyphs the document shows and the characters each stands for, then gives
 * the pieces of the font's dictionaries and a font program that holds only those glyphs and the
 * glyphs they are composed of (glyph ids kept, so the page contents need no renumbering). The
 * program is made by HarfBuzz's subsetter from the face's tables.
 *
 * The metrics are what the glyphs' outlines and the face's header tables say, scaled to the
 * thousandth of an em that PDF font dictionaries use (ISO 32000-1, 9.7.4 and 9.8).
 */
class ReportPdfFont
{
public:
    /** Reads the face's tables; valid() tells whether it can be embedded (TrueType outlines). */
    explicit ReportPdfFont(const QRawFont &font);
    ~ReportPdfFont();
    ReportPdfFont(const ReportPdfFont &) = delete;
    ReportPdfFont &operator=(const ReportPdfFont &) = delete;

    bool valid() const { return m_valid; }
    /** The face's weight class from its OS/2 table (400 regular, 700 bold), 0 when unknown. */
    int weightClass() const { return m_weightClass; }
    /** Whether the face's own outlines are slanted (an italic or oblique face). */
    bool italic() const { return m_italic; }
    /** The face's PostScript name, as a PDF name (without the slash). */
    QByteArray postScriptName() const { return m_postScriptName; }

    /** Marks a glyph as shown, standing for the given characters (the first given stays). */
    void useGlyph(quint32 glyph, const QString &characters);
    /** Whether the glyph is shown already and its characters are known. */
    bool hasCharacters(quint32 glyph) const { return glyph < m_mapped.size() && m_mapped[glyph]; }
    /** Marks a glyph as shown when no characters are known for it. */
    void useGlyph(quint32 glyph);

    /** The font program: the face's tables with every glyph outline not shown left empty. */
    QByteArray subsetProgram() const;
    /** The CID font's /W array of the glyphs in the program. */
    QByteArray widths() const;
    /** The /ToUnicode CMap: each shown glyph's characters. */
    QByteArray toUnicode() const;

    double ascent() const;  ///< in thousandths of an em
    double descent() const; ///< negative, in thousandths of an em
    double bboxLeft() const { return m_xMin * scale(); }
    double bboxBottom() const { return m_yMin * scale(); }
    double bboxRight() const { return m_xMax * scale(); }
    double bboxTop() const { return m_yMax * scale(); }
    double stemV() const { return m_underlineThickness * scale(); }

private:
    double scale() const { return 1000.0 / m_unitsPerEm; }
    QByteArray table(const char *tag) const;
    /** Makes the subset once the glyphs are known: the program and the glyphs it holds. */
    void makeSubset() const;

    QRawFont m_font;
    hb_face_t *m_face = nullptr; ///< the face's tables, as HarfBuzz reads them
    bool m_valid = false;
    int m_unitsPerEm = 1000;
    int m_numGlyphs = 0;
    int m_xMin = 0, m_yMin = 0, m_xMax = 0, m_yMax = 0;
    int m_ascender = 0, m_descender = 0;
    int m_underlineThickness = 0;
    int m_weightClass = 0;
    bool m_italic = false;
    QByteArray m_postScriptName;
    std::vector<char> m_used;   ///< by glyph id: shown
    std::vector<char> m_mapped; ///< by glyph id: its characters are known
    QHash<quint32, QString> m_characters;
    mutable bool m_subsetMade = false;
    mutable QByteArray m_program;
    mutable std::vector<char> m_kept;    ///< by glyph id: in the program (shown or a component)
    mutable std::vector<int> m_advances; ///< of the glyphs kept, in font units
};
