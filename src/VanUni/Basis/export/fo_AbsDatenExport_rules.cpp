/*
 * Turns a list query or a string grid into an export file without needing a window of its own. A
 * caller hands over one source, fills the public settings, lets AfterPropertiesLoaded and
 * FormatGewaehlt settle the file name, and then calls ExportAusfuehren, which checks, asks, writes
 * and reports. SetQuery and SetStringGrid replace each other, so one source is current at a time.
 * The rules keep a plain pointer to it, so the query or grid must live until the export is done.
 * The record count is taken when the source is set and is not refreshed later.
 */
#include "fo_AbsDatenExport_rules.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

// ---------------------------------------------------------------------------------------------
// Query source

namespace {

// The kind rests on the QVariant's type, not on its content. Types without a case of their own,
// such as strings and byte arrays, count as text.
std::uint8_t KindOfValue(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ckInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ckBigint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ckFloat;
    case QMetaType::QDate:
        return ckDate;
    case QMetaType::QTime:
        return ckTime;
    case QMetaType::QDateTime:
        return ckDateTime;
    case QMetaType::Bool:
        return ckBoolean;
    default:
        return ckText;
    }
}

QString TextOfValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    static const QLocale german(QLocale::German, QLocale::Germany);
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits are what a double carries reliably, so 0.1 gives 0,1 without
        // binary noise. The group separators are removed because 1234.5 would otherwise read
        // 1.234,5 instead of 1234,5.
        QString t = german.toString(value.toDouble(), 'g', 15);
        t.remove(german.groupSeparator());
        return t;
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace

TQueryExportSource::TQueryExportSource(THvbQuery &query)
{
    const QStringList names = query.GetFieldNames();
    for (const QString &name : names) {
        TExportColumn column;
        column.Caption = name;
        column.Name = ExportColumnName(name);
        m_columns.push_back(column);
    }
    // An inactive query still yields its columns as headings, but no rows.
    if (!query.Active())
        return;
    std::vector<bool> typed(names.size(), false);
    query.First();
    while (!query.Eof()) {
        QStringList row;
        row.reserve(names.size());
        for (int c = 0; c < names.size(); ++c) {
            const QVariant value = query.FieldByName(names.at(c)).Value();
            // The first non-null value fixes the column's kind. Leading nulls leave it open, and a
            // column of nulls keeps the kind that TExportColumn starts with.
            if (!typed[c] && !value.isNull()) {
                m_columns[c].Kind = KindOfValue(value);
                typed[c] = true;
            }
            row << TextOfValue(value);
        }
        m_rows.push_back(row);
        query.Next();
    }
    // Reading moved the query's own cursor to the end. It goes back to the first record, not to
    // the one that was current before.
    query.First();
}

// ---------------------------------------------------------------------------------------------
// Rules

void DataExportRules::SetQuery(THvbQuery *query)
{
    m_query = query;
    m_grid = nullptr;
    m_kind = query ? eskQuery : eskNone;
    m_count = query && query->Active() ? query->RecordCount() : 0;
}

void DataExportRules::SetStringGrid(THStringGrid *grid)
{
    m_grid = grid;
    m_query = nullptr;
    m_kind = grid ? eskGrid : eskNone;
    m_count = grid ? grid->RowCount() : 0;
}

QString DataExportRules::StatusText() const
{
    if (m_count <= 0)
        return {};
    return QStringLiteral(" %1 %2").arg(m_count).arg(TranslateText(QStringLiteral("Sätze")));
}

QString DataExportRules::HeaderText() const
{
    // Trimming drops the joining blank when Kopf or Bereich is empty.
    return (Kopf + u' ' + Bereich).trimmed();
}

QString DataExportRules::PropertiesFormKey() const
{
    // Keeps the first bracketed part of the area: "Kundenliste [01234]" gives
    // "TfoAbsDatenExport.[01234]". Areas without a closed pair of brackets share the bare prefix
    // as their key. The prefix takes 18 of the 63 characters, so 45 remain for the bracket part.
    QString part;
    const qsizetype open = Bereich.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = Bereich.indexOf(u']', open);
        if (close >= 0)
            part = Bereich.mid(open, close - open + 1);
    }
    return (QStringLiteral("TfoAbsDatenExport.") + part).left(63);
}

bool DataExportRules::IsDateinameGueltig(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (QStringLiteral("*?\"<>|").contains(c))
            return false;
    if (!fileName.contains(u'/'))
        return false; // a name without a folder is not usable
    return QDir(info.absolutePath()).exists();
}

QString DataExportRules::ExportFolder()
{
    // The export folder the main program makes at its start ("Export"): on a file system that
    // tells the cases apart, "export" would be a second one beside it.
    const QString folder = ProgramDataDir() + QStringLiteral("Export");
    QDir().mkpath(folder);
    return folder;
}

void DataExportRules::AfterPropertiesLoaded(const QString &exportFolder)
{
    const QString saved = Ausgabedatei.trimmed();
    QString name = DefaultName;
    // A default name replaces the saved file name while the saved folder stays:
    // "C:/Listen/alt.pdf" with the default "Kunden" gives "C:/Listen/Kunden". Without a default
    // the saved name is kept whole.
    if (!saved.isEmpty() && !DefaultName.isEmpty()) {
        Ausgabedatei = QFileInfo(saved).path() + u'/' + DefaultName;
    } else if (saved.isEmpty()) {
        if (name.isEmpty())
            name = QFileInfo(GetModuleName()).completeBaseName();
        Ausgabedatei = exportFolder + u'/' + name;
    }
    // When the saved folder is gone, the file moves to exportFolder under its own name.
    if (!IsDateinameGueltig(Ausgabedatei)) {
        QString base = QFileInfo(Ausgabedatei).fileName();
        if (base.isEmpty())
            base = name;
        Ausgabedatei = exportFolder + u'/' + base;
    }
    // Comes last because the names built above may still lack an extension.
    FormatGewaehlt(Format);
}

bool DataExportRules::FormatGewaehlt(int format)
{
    Format = format;
    if (format >= 0 && format < ExportFormatCount && !Ausgabedatei.isEmpty()) {
        const QFileInfo info(Ausgabedatei);
        const QString suffix = info.suffix();
        QString stem = Ausgabedatei;
        // The suffix is cut together with its dot, so "liste.pdf" loses four characters. A name
        // that starts with a dot is left whole, since for ".config" QFileInfo reports "config" as
        // the suffix and nothing would remain.
        if (!suffix.isEmpty() && !info.fileName().startsWith(u'.') &&
            info.fileName() != QStringLiteral(".") + suffix)
            stem.chop(suffix.size() + 1);
        Ausgabedatei = stem + ExportExtension(TExportFormat(format));
    }
    return OptionsApply(format);
}

std::vector<TExportError> DataExportRules::CheckPlausibilitaet() const
{
    std::vector<TExportError> errors;
    if (m_kind == eskNone)
        errors.push_back({MessageText(87), TExportField::None});
    if (Format < 0 || Format >= ExportFormatCount)
        errors.push_back({MessageText(85), TExportField::Format});
    if (Ausgabedatei.trimmed().isEmpty())
        errors.push_back({MessageText(86), TExportField::File});
    return errors;
}

QString DataExportRules::SizeQuestion() const
{
    return MessageText(173, {QString::number(m_count)});
}

bool DataExportRules::ExportAusfuehren(std::vector<TExportError> &errors)
{
    m_lastError.clear();
    errors = CheckPlausibilitaet();
    // A failed check stops here: nothing is written without a source, format and file.
    if (!errors.empty())
        return false;
    // Exactly 10000 records go through unasked. An answer other than yes ends the run with false
    // while errors and LastError are both empty.
    if (m_count > GrosseAnzahl &&
        ShowUserMessage(SizeQuestion(), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;

    TExportSettings settings;
    settings.FileName = Ausgabedatei;
    settings.HeaderText = HeaderText();
    settings.Title = Bereich;
    settings.Landscape = Orientation == 1;
    settings.FontSize = FontSize;
    TExportResult result;
    if (m_kind == eskGrid && m_grid) {
        const TStringGridExportSource source(*m_grid);
        result = ExportData(TExportFormat(Format), source, settings);
    } else if (m_kind == eskQuery && m_query) {
        // The source copies the rows before the writer starts, which moves the query's cursor.
        const TQueryExportSource source(*m_query);
        result = ExportData(TExportFormat(Format), source, settings);
    }
    if (!result.Ok) {
        // A cancelled run ends without a message and leaves LastError empty.
        if (result.Cancelled)
            return false;
        m_lastError = result.Error;
        ShowUserMessage(MessageText(88) + u'\r' + result.Error, mtError, {mbOK});
        return false;
    }
    if (Anzeigen)
        QDesktopServices::openUrl(QUrl::fromLocalFile(Ausgabedatei));
    else
        ShowUserMessage(MessageKey(124), mtInformation, {mbOK});
    return true;
}
