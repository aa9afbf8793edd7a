/*
 * Tests the rules behind the export window without opening it. A rules object gets a grid or a
 * query as its source, plus a format and a file name; ExportAusfuehren then checks these, asks
 * about large amounts, writes the file and reports the end. Failed checks come back in the error
 * list, while a failure during writing is shown as a message. The remaining tests cover how file
 * names, the export folder, the settings key and the header text are made.
 */
#include "fo_AbsDatenExport_rules.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The row count includes the heading in row 0, so the data runs from 1 to rows - 1.
void FillRows(THStringGrid &grid, int rows)
{
    grid.SetColCount(2);
    grid.SetRowCount(rows);
    grid.SetCells(0, 0, QStringLiteral("Nr"));
    grid.SetCells(1, 0, QStringLiteral("Name"));
    for (int r = 1; r < rows; ++r) {
        grid.SetCells(0, r, QString::number(r));
        grid.SetCells(1, r, QStringLiteral("Fahrer %1").arg(r));
    }
}

} // namespace

TEST(TfoAbsDatenExport, MoreThan10000RowsAskFirst)
{
    QTemporaryDir dir;
    // The two cases sit on either side of the limit. It is compared with the grid's row count,
    // heading included: 10001 rows ask, and the message names 10001.
    const struct
    {
        int rows;
        bool asks;
    } cases[] = {{10000, false}, {10001, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rows);
        THStringGrid grid;
        FillRows(grid, c.rows);
        DataExportRules rules;
        rules.SetStringGrid(&grid);
        rules.Format = int(TExportFormat::Csv);
        rules.Ausgabedatei = dir.filePath(QStringLiteral("gross%1.csv").arg(c.rows));
        // The same answer serves both cases: it cancels at the question, and in the smaller case
        // it merely closes the final message.
        TestKit::MessageAnswers no(mrNo);
        std::vector<TExportError> errors;
        const bool written = rules.ExportAusfuehren(errors);
        EXPECT_TRUE(errors.empty());
        // The empty check comes first because first() must not be called on an empty list.
        const bool asked = !no.texts().isEmpty() &&
                           no.texts().first().startsWith(QStringLiteral("(173) Es sollen"));
        EXPECT_EQ(asked, c.asks);
        if (c.asks) {
            EXPECT_TRUE(no.texts().first().contains(QStringLiteral("10001 Datensätze")));
            EXPECT_FALSE(written) << "No cancels";
            EXPECT_FALSE(QFile::exists(rules.Ausgabedatei));
        } else {
            EXPECT_TRUE(written);
            EXPECT_EQ(no.texts().last(), QStringLiteral("(124) Ausgabe der Daten abgeschlossen"));
        }
    }
}

TEST(TfoAbsDatenExport, FailedChecksWriteNothing)
{
    QTemporaryDir dir;
    TestKit::MessageAnswers yes(mrYes);
    DataExportRules rules;
    rules.Format = int(TExportFormat::Csv);
    rules.Ausgabedatei = dir.filePath(QStringLiteral("leer.csv"));
    std::vector<TExportError> errors;
    EXPECT_FALSE(rules.ExportAusfuehren(errors));
    // Format and file are filled in, so the missing source is the single error, and no file may be
    // left behind.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text, QStringLiteral("(087) Keine Daten für Export vorhanden"));
    EXPECT_FALSE(QFile::exists(rules.Ausgabedatei));
    EXPECT_FALSE(rules.ExportEnabled());

    THStringGrid grid;
    FillRows(grid, 3);
    rules.SetStringGrid(&grid);
    rules.Format = -1;
    rules.Ausgabedatei.clear();
    // Now there is a source but neither format nor file. Both errors are collected in one pass,
    // and Field tells which input each belongs to.
    errors = rules.CheckPlausibilitaet();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].Text, QStringLiteral("(085) Ausgabeformat nicht ausgewählt"));
    EXPECT_EQ(errors[0].Field, TExportField::Format);
    EXPECT_EQ(errors[1].Text, QStringLiteral("(086) Ausgabedatei nicht angegeben"));
    EXPECT_EQ(errors[1].Field, TExportField::File);
}

TEST(TfoAbsDatenExport, AWriterFailureIsReported)
{
    THStringGrid grid;
    FillRows(grid, 3);
    DataExportRules rules;
    rules.SetStringGrid(&grid);
    rules.Format = int(TExportFormat::Excel);
    // The folder does not exist, so the checks pass and the writer fails when it creates the file.
    rules.Ausgabedatei = QStringLiteral("/nonexistent-folder/x.xlsx");
    TestKit::MessageAnswers ok(mrOk);
    std::vector<TExportError> errors;
    EXPECT_FALSE(rules.ExportAusfuehren(errors));
    ASSERT_EQ(ok.texts().size(), 1);
    EXPECT_TRUE(ok.texts()[0].startsWith(QStringLiteral("(088) Fehler beim Datenexport!\r")));
}

TEST(TfoAbsDatenExport, ChangingTheFormatRenamesTheExtension)
{
    DataExportRules rules;
    rules.Ausgabedatei = QStringLiteral("/daten/export/FahrzeugUebersicht.csv");
    const struct
    {
        TExportFormat format;
        const char *file;
        bool options;
    } cases[] = {
        {TExportFormat::Excel, "/daten/export/FahrzeugUebersicht.xlsx", false},
        {TExportFormat::Word, "/daten/export/FahrzeugUebersicht.doc", true},
        {TExportFormat::Rtf, "/daten/export/FahrzeugUebersicht.rtf", true},
        {TExportFormat::Pdf, "/daten/export/FahrzeugUebersicht.pdf", true},
        {TExportFormat::Html, "/daten/export/FahrzeugUebersicht.html", false},
        {TExportFormat::Xml, "/daten/export/FahrzeugUebersicht.xml", false},
        {TExportFormat::Text, "/daten/export/FahrzeugUebersicht.txt", false},
        {TExportFormat::Csv, "/daten/export/FahrzeugUebersicht.csv", false},
    };
    // The object is not reset between cases, so each renaming starts from the name the previous
    // one left. The result is true for Word, Rtf and Pdf, the formats with options.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(rules.FormatGewaehlt(int(c.format)), c.options);
        EXPECT_EQ(rules.Ausgabedatei, QString::fromUtf8(c.file));
    }
    // A name without an extension gets one appended, and the dot-free folder part stays as it is.
    rules.Ausgabedatei = QStringLiteral("/daten/ohne");
    rules.FormatGewaehlt(int(TExportFormat::Pdf));
    EXPECT_EQ(rules.Ausgabedatei, QStringLiteral("/daten/ohne.pdf"));
}

TEST(TfoAbsDatenExport, DefaultFileNameAndAMissingFolder)
{
    QTemporaryDir dir;
    const QString exportFolder = dir.filePath(QStringLiteral("export"));
    QDir().mkpath(exportFolder);
    DataExportRules rules;
    rules.DefaultName = QStringLiteral("FahrzeugUebersicht");
    rules.Format = int(TExportFormat::Csv);

    // The folder exists and is kept, but the file name is replaced by DefaultName with the
    // extension of the format: alt.pdf becomes FahrzeugUebersicht.csv.
    rules.Ausgabedatei = dir.filePath(QStringLiteral("alt.pdf"));
    rules.AfterPropertiesLoaded(exportFolder);
    EXPECT_EQ(rules.Ausgabedatei, dir.filePath(QStringLiteral("FahrzeugUebersicht.csv")));

    // The folder "weg" was not created, so the passed export folder takes its place; the empty
    // name below ends there too.
    rules.Ausgabedatei = dir.filePath(QStringLiteral("weg/alt.csv"));
    rules.AfterPropertiesLoaded(exportFolder);
    EXPECT_EQ(rules.Ausgabedatei, exportFolder + QStringLiteral("/FahrzeugUebersicht.csv"));

    rules.Ausgabedatei.clear();
    rules.Format = int(TExportFormat::Excel);
    rules.AfterPropertiesLoaded(exportFolder);
    EXPECT_EQ(rules.Ausgabedatei, exportFolder + QStringLiteral("/FahrzeugUebersicht.xlsx"));
}

// The export window's folder is the "Export" folder the program makes beside its settings file,
// not a second "export" beside it.
TEST(TfoAbsDatenExport, TheExportFolderIsTheProgramsExportFolder)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    SetIniFileName(ini);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Export"))));
    // canonicalPath resolves links and gives an empty text for a missing folder, so the spelling
    // of the temporary path does not matter and a folder that is not there fails the comparison.
    EXPECT_EQ(QDir(DataExportRules::ExportFolder()).canonicalPath(),
              QDir(dir.filePath(QStringLiteral("Export"))).canonicalPath());
    // Where file names are case-sensitive, a second folder "export" would appear in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Export")});
    SetIniFileName(QString());
}

TEST(TfoAbsDatenExport, EachCallingWindowHasItsOwnKeyAndHeader)
{
    DataExportRules a;
    a.Kopf = QStringLiteral("DRO|VANA");
    a.SetBereich(QStringLiteral("Fahrzeuge [03020]"));
    DataExportRules b;
    b.SetBereich(QStringLiteral("Karten [03010]"));
    // The key takes the bracketed number from the end of the text, so each window keeps settings
    // of its own. Without a number the key ends after the dot, as the last check shows.
    EXPECT_EQ(a.PropertiesFormKey(), QStringLiteral("TfoAbsDatenExport.[03020]"));
    EXPECT_EQ(b.PropertiesFormKey(), QStringLiteral("TfoAbsDatenExport.[03010]"));
    EXPECT_EQ(a.HeaderText(), QStringLiteral("DRO|VANA Fahrzeuge [03020]"));
    DataExportRules none;
    none.SetBereich(QStringLiteral("Ohne Nummer"));
    EXPECT_EQ(none.PropertiesFormKey(), QStringLiteral("TfoAbsDatenExport."));
}

TEST(TfoAbsDatenExport, AQueryIsExportedWithTypedColumns)
{
    QTemporaryDir dir;
    THvbConnection connection;
    // Kind and file name are set before CreateDatabase, which makes the file that Connect then
    // opens.
    connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
    connection.SetDatabase(dir.filePath(QStringLiteral("q.sqlite")));
    ASSERT_TRUE(connection.CreateDatabase());
    ASSERT_TRUE(connection.Connect());
    THvbQuery q;
    q.SetConnection(&connection);
    q.SetSQL(QStringLiteral("select 12 as Nummer, 'A;B' as Name"));
    // The query is opened before it is handed over, so the record count can be asked for straight
    // away.
    ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
    DataExportRules rules;
    rules.SetQuery(&q);
    EXPECT_EQ(rules.RecordCount(), 1);
    EXPECT_EQ(rules.StatusText(), QStringLiteral(" 1 Sätze"));
    rules.Format = int(TExportFormat::Csv);
    rules.Ausgabedatei = dir.filePath(QStringLiteral("q.csv"));
    TestKit::MessageAnswers ok(mrOk);
    std::vector<TExportError> errors;
    ASSERT_TRUE(rules.ExportAusfuehren(errors));
    QFile f(rules.Ausgabedatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The number stands without quotes, and the text has them because it contains the separator.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBFNummer;Name\r\n12;\"A;B\"\r\n"));
    const TQueryExportSource source(q);
    // The kinds come from the query's result: the literal 12 gives a big integer column and 'A;B'
    // a text column.
    EXPECT_EQ(source.Column(0).Kind, ckBigint);
    EXPECT_EQ(source.Column(1).Kind, ckText);
}
