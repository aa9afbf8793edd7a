#pragma once

// The rules of the data export window without the window: the source (a list query or a
// string grid), the checks before an export, the file name and its extension, the key under
// which each calling window keeps its page settings, the size question and the run of the
// writer with its messages.

#include "export_writers.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class THvbQuery;
class THStringGrid;

/** A list query as export source: the rows are read once, field names are the captions. */
class TQueryExportSource final : public TExportSource
{
public:
    explicit TQueryExportSource(THvbQuery &query);
    int ColumnCount() const override { return int(m_columns.size()); }
    TExportColumn Column(int col) const override { return m_columns.at(col); }
    int RowCount() const override { return int(m_rows.size()); }
    QString Text(int row, int col) const override { return m_rows.at(row).value(col); }

private:
    std::vector<TExportColumn> m_columns;
    std::vector<QStringList> m_rows;
};

/** Where a check error belongs (the control the error list focuses). */
enum class TExportField {
    None,
    Format,
    File,
};

struct TExportError
{
    QString Text;
    TExportField Field = TExportField::None;
};

/** Kinds of source. */
enum TExportSourceKind : int {
    eskQuery = 0,
    eskGrid = 4,
    eskNone = 5,
};

/**
 * The data export. The window fills the settings from its controls, calls the rules and shows
 * what they return; the rules ask and tell the user through ShowUserMessage.
 */
class DataExportRules
{
public:
    /** Above this many records the export asks first. */
    static constexpr int GrosseAnzahl = 10000;

    QString Bereich;       ///< area text
    QString Kopf;          ///< header prefix, the product name
    QString DefaultName;   ///< default file name without folder and extension
    int Format = 0;        ///< -1: none chosen
    QString Ausgabedatei;  ///< the output file
    int Orientation = 0;   ///< 0 portrait, 1 landscape
    int FontSize = 10;     ///< 6..99
    bool Anzeigen = false; ///< show the file afterwards

    void SetBereich(const QString &text) { Bereich = text; }
    void SetQuery(THvbQuery *query);
    void SetStringGrid(THStringGrid *grid);
    int SourceKind() const { return m_kind; }
    int RecordCount() const { return m_count; }
    /** The second status panel: " n Sätze"; empty when there is nothing to export. */
    QString StatusText() const;
    /** The export button may be used. */
    bool ExportEnabled() const { return m_count > 0; }

    /** The header of the documents: prefix, blank, area, trimmed. */
    QString HeaderText() const;
    /** Key of the calling window's saved orientation and font size. */
    QString PropertiesFormKey() const;

    /** The file name after the saved values were restored (folder, default name, extension). */
    void AfterPropertiesLoaded(const QString &exportFolder);
    /** A format was chosen: the extension follows it; true when the options apply to it. */
    bool FormatGewaehlt(int format);
    static bool OptionsApply(int format) { return format >= 1 && format <= 3; }

    std::vector<TExportError> CheckPlausibilitaet() const;
    /** The size question's text with the count filled in. */
    QString SizeQuestion() const;

    /**
     * The export button: checks (errors come back, nothing is written), asks the size question
     * above 10000 records, writes the file and says so. True when the file was written.
     */
    bool ExportAusfuehren(std::vector<TExportError> &errors);

    /** Usable file name: a name without * ? " < > | in an existing folder. */
    static bool IsDateinameGueltig(const QString &fileName);
    /** The folder "export" beside the program, created when missing. */
    static QString ExportFolder();

    /** The last writer's failure text (after a failed ExportAusfuehren). */
    QString LastError() const { return m_lastError; }

private:
    THvbQuery *m_query = nullptr;
    THStringGrid *m_grid = nullptr;
    int m_kind = eskNone;
    int m_count = 0;
    QString m_lastError;
};
