// The batch import window: listing, collecting and wrapping rules, an automatic run over a
// folder with its protocol and log file, and the window offscreen with its lock and questions.

#include "ArchivFixture.h"

#include "C1060C.h"
#include "c1030c.h"
#include "fo_Drucken.h"
#include "fo_Serienimport.h"
#include "fo_Serienimport_logic.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "upAES.h"
#include "upContainer.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TestEngines;
using namespace ArchivTestdaten;

// Declared by hand here. The two tests that drive a BatchImportRun directly hand it to
// OnHolderCreated, and a definition with other parameter types would show up only at link time.
void SerienimportMitSignaturpruefung(TDTGDaten &halter);

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in QString's own
// namespace, also where Qt is built inside one. With it, a failed comparison shows the text in
// quotes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

using TestKit::control;

namespace {

// Creates the file or cuts an existing one to nothing, then writes the content, by default none.
// The data is on disk once the local QFile closes at the return, so a caller may check size or
// time at once. Returning the path lets calls be nested.
QString Leer(const QString &pfad, const QByteArray &inhalt = {})
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

// Keeps order and duplicates, so a comparison with the result also checks the sequence of the
// masks and files listed twice.
QStringList Namen(const QList<BatchImportFile> &liste)
{
    QStringList out;
    for (const auto &f : liste)
        out << f.Name;
    return out;
}

class BatchImportWindow : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // A fatal failure or a skip in the base class leaves only the base's SetUp, so it has to
        // be asked for here before anything else is built on it.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Unless a test calls setAnswer, message boxes are answered with No, so no question can
        // hold up a run.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrNo);
    }
    void TearDown() override
    {
        // Released before the base fixture is taken down, in the reverse order of SetUp.
        m_answers.reset();
        TArchivTest::TearDown();
    }
    /** The session of the window: user TESTER of the test's tenant. */
    WindowSession Session() const
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        // A bare pointer: the fixture keeps the tenant, which has to outlive each window or run
        // made with this session.
        session.Mandant = m_mandantObj.get();
        return session;
    }
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

// Each TEST_P of this fixture runs once for each engine in AllEngines, with PrintEngine naming the
// instance. The plain TEST cases above run once.
INSTANTIATE_TEST_SUITE_P(Engines, BatchImportWindow, AllEngines, PrintEngine);

} // namespace

// "Dateien anzeigen": the masks in order, ordinary files only, no "_SB_" containers; a file that
// two masks match is listed twice. The automatic mode deletes empty download files and
// collects encrypted files, containers and RFID files only.
TEST(BatchImportRules, ListingAndCollecting)
{
    QTemporaryDir dir;
    for (const char *n : {"M1.DDD", "c2.ddd", "S3.DDD", "a.hvc", "X_SB_1.hvc", "RFID7.CSV",
                          "notes.txt", ".hidden.ddd"})
        Leer(dir.filePath(QLatin1String(n)), "x");
    // A directory whose name matches *.DDD, to show that the listing checks the kind of entry and
    // not just the name.
    QDir(dir.path()).mkdir(QStringLiteral("sub.ddd"));
    // The order is by mask first, then by name without regard to case. In the first row *.DDD
    // gives c2, M1, S3, and a.hvc follows because *.HVC is the last mask. In the second row M*.DDD
    // gives M1 and *.DDD gives c2, M1, S3, so M1 appears twice. In the last row the empty mask
    // between the two semicolons ends the list: *.DDD after it adds nothing.
    const struct
    {
        const char *masken;
        QStringList erwartet;
    } faelle[] = {
        {"*.DDD;*.*1B;*.TGD;*.CRD;*.ESM;*.HVC",
         {QStringLiteral("c2.ddd"), QStringLiteral("M1.DDD"), QStringLiteral("S3.DDD"),
          QStringLiteral("a.hvc")}},
        {"M*.DDD;*.DDD",
         {QStringLiteral("M1.DDD"), QStringLiteral("c2.ddd"), QStringLiteral("M1.DDD"),
          QStringLiteral("S3.DDD")}},
        {"RFID*.CSV", {QStringLiteral("RFID7.CSV")}},
        {"*.txt;;*.DDD", {QStringLiteral("notes.txt")}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.masken);
        EXPECT_EQ(Namen(BatchImport::ListFiles(
                      dir.path(), BatchImport::SplitMasks(QString::fromLatin1(f.masken)))),
                  f.erwartet);
    }
    EXPECT_EQ(BatchImport::FilterMasks(0), QStringLiteral("*.DDD;*.*1B;*.TGD;*.CRD;*.ESM;*.HVC"));
    EXPECT_EQ(BatchImport::FilterMasks(9), QStringLiteral("*.*"));
    // The string form is split at semicolons. Left out are the name that does not exist, the one
    // that leads out of the folder, and the empty piece after the last semicolon. The rest keep
    // the order given.
    EXPECT_EQ(Namen(BatchImport::ListNamedFiles(dir.path(), QStringLiteral("S3.DDD;fehlt.ddd;../"
                                                                           "x;a.hvc;"))),
              (QStringList{QStringLiteral("S3.DDD"), QStringLiteral("a.hvc")}));

    QTemporaryDir autoDir;
    Leer(autoDir.filePath(QStringLiteral("leer.ddd")));
    Leer(autoDir.filePath(QStringLiteral("voll.ddd")), "x");
    Leer(autoDir.filePath(QStringLiteral("_k.ddd")), "x");
    Leer(autoDir.filePath(QStringLiteral("_leer.ddd")));
    Leer(autoDir.filePath(QStringLiteral("b.hvc")), "x");
    Leer(autoDir.filePath(QStringLiteral("RFID1.csv")), "x");
    QStringList geloescht;
    // The callback only records the deleted paths; its size argument is ignored. The list grows
    // over both calls below, so its size has to be checked between them.
    const auto sammeln = [&](int wahl) {
        return BatchImport::CollectAutoImportFiles(
            autoDir.path(), wahl, [&](const QString &p, qint64) { geloescht << p; });
    };
    // Choice 3 collects nothing, yet the empty files are cleared away all the same: leer.ddd and
    // _leer.ddd are both reported.
    EXPECT_EQ(sammeln(3), QStringList());
    EXPECT_EQ(geloescht.size(), 2) << "both empty files match *.ddd";
    // Of the .ddd files only the one with a leading underscore is collected; voll.ddd is neither
    // collected here nor deleted, as the last check shows.
    EXPECT_EQ(sammeln(2), (QStringList{QStringLiteral("_k.ddd"), QStringLiteral("b.hvc"),
                                       QStringLiteral("RFID1.csv")}));
    EXPECT_TRUE(QFileInfo::exists(autoDir.filePath(QStringLiteral("voll.ddd"))));
}

// Status texts of 56 characters or more break at a blank between positions 36 and 56, else
// after 35 characters; archiving failures have their texts.
TEST(BatchImportRules, StatusTextsAndTheirWrapping)
{
    // A tilde marks the break. It replaces the last blank in the range: in the container text
    // blanks stand at positions 45 and 52, and 52 is taken. The format text has exactly 56
    // characters, the shortest that is wrapped, and breaks at 47 rather than 40. The 60 letters
    // have no blank, so the tilde is inserted and the result is 61 long.
    const struct
    {
        QString text;
        QString erwartet;
        int zeilen;
    } faelle[] = {
        {QStringLiteral("Lesefehler"), QStringLiteral("Lesefehler"), 1},
        {QStringLiteral("Container defekt! Datei konnte aus Container (.HVC) nicht entpackt "
                        "werden !"),
         QStringLiteral("Container defekt! Datei konnte aus Container (.HVC)~nicht entpackt "
                        "werden !"),
         2},
        {QStringLiteral("Format ungültig: Datei entspricht nicht Anhang 1B-Format"),
         QStringLiteral("Format ungültig: Datei entspricht nicht Anhang~1B-Format"), 2},
        {QString(60, QLatin1Char('A')),
         QString(35, QLatin1Char('A')) + QLatin1Char('~') + QString(25, QLatin1Char('A')), 2},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        // Starts at 0, which no row expects, so the call has to set the line count even for a text
        // it leaves unbroken.
        int zeilen = 0;
        EXPECT_EQ(BatchImport::WrapStatus(f.text, &zeilen), f.erwartet);
        EXPECT_EQ(zeilen, f.zeilen);
    }
    // With code -1 the area picks the text; in area 0 the code does. A pair without a text of its
    // own, such as area 2 with -9, falls back to the general "nicht archiviert".
    const struct
    {
        int bereich, code;
        QString text;
        bool ohneMandant;
    } fehler[] = {
        {1, -1, QStringLiteral("Karte konnte nicht angelegt werden"), false},
        {2, -1, QStringLiteral("Fahrzeug konnte nicht angelegt werden"), false},
        {3, -1, QStringLiteral("Tag(e) konnte(n) nicht angelegt werden"), false},
        {0, -1, QStringLiteral("Archivdateisatz bereits vorhanden"), false},
        {0, -3, QStringLiteral("Archivdatei bereits vorhanden/Datei gelöscht"), false},
        {0, -5, QStringLiteral("Keine Daten vorhanden, nicht archiviert"), false},
        {0, -6, QStringLiteral("nicht archiviert: Kein Mandant zugewiesen (Whitelist)"), true},
        {2, -9, QStringLiteral("nicht archiviert"), false},
    };
    for (const auto &f : fehler) {
        // Preset to the opposite of what is expected, so a call that leaves the flag untouched
        // fails in both directions.
        bool ohne = !f.ohneMandant;
        EXPECT_EQ(BatchImport::ArchiveFailureText(f.bereich, f.code, &ohne), f.text);
        EXPECT_EQ(ohne, f.ohneMandant);
    }
    // Single digits are padded with zeros: 4 March, 05:06:07 becomes 20260304_050607, which lets
    // the names sort by time.
    EXPECT_EQ(BatchImport::LogFileName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
              QStringLiteral("DROVANA_IMPORT_20260304_050607.log"));
}

// After a run, "*.AAA" files older than the configured days are deleted and counted, then old
// log files without a count.
TEST(BatchImportRules, OldImportedFilesAreDeleted)
{
    QTemporaryDir dir;
    // A fixed day instead of the system date keeps the limit the same on every run: 31 May less 30
    // days is 1 May 2026.
    const QDate heute(2026, 5, 31);
    const auto datei = [&](const char *name, int tageAlt) {
        const QString p = Leer(dir.filePath(QLatin1String(name)), "x");
        QFile f(p);
        // The modification time can only be set on an open file. ReadWrite opens it without
        // cutting the content.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime(heute.addDays(-tageAlt), QTime(12, 0)),
                      QFileDevice::FileModificationTime);
    };
    // At 31 days alt.AAA dates from 30 April, before the limit, and goes. grenze.AAA dates from
    // the limit day itself, 1 May, and stays: only files older than the limit are deleted.
    datei("alt.AAA", 31);
    datei("grenze.AAA", 30);
    datei("neu.AAA", 1);
    datei("alt.log", 40);
    datei("neu.log", 2);
    QDate grenze;
    // Returns 1 although two files go, because alt.log is not counted. The limit day comes back
    // through the last argument.
    EXPECT_EQ(BatchImport::DeleteOldImportedFiles(dir.path(), 30, heute, &grenze), 1);
    EXPECT_EQ(grenze, QDate(2026, 5, 1));
    QStringList rest = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(rest, (QStringList{QStringLiteral("grenze.AAA"), QStringLiteral("neu.AAA"),
                                 QStringLiteral("neu.log")}));
}

// An automatic run over a folder: one protocol row per file with its status, the info rows,
// the counters and the log file in the import directory.
TEST_P(BatchImportWindow, AutomaticRunWritesProtocolAndLogFile)
{
    // The usual mask of a session, under which a plain file is readable by every local user.
    const struct Maske
    {
        // The mask belongs to the whole process, so the destructor puts the old one back, also
        // when an ASSERT leaves the test early. Under 022 a file created the plain way would get
        // 0644, which is what makes the check for 0600 below meaningful.
        mode_t vorher = ::umask(022);
        ~Maske() { ::umask(vorher); }
    } maske;
    // The plain file is written outside the import folder, so that only its encrypted copy is
    // found there. The card file below is likewise kept out and reaches the import only inside its
    // container.
    const QString fe =
        writeOut(QStringLiteral("fe.ddd"), Datei(QStringLiteral("vu-gen1-a.ddd")), m_dir.path());
    ASSERT_TRUE(EncryptFileAES(QDir(m_import).filePath(QStringLiteral("_M_fe.ddd")), fe));
    const QString karte = writeOut(QStringLiteral("C_20230101_120000_k.DDD"),
                                   Kartendatei(QByteArray("DRIVER00000042")), m_dir.path());
    {
        // The block ends the container object's life before the run opens k.hvc for reading.
        thContainer c(QDir(m_import).filePath(QStringLiteral("k.hvc")),
                      thContainer::TOpenMode::Create);
        ASSERT_GE(c.AddFile(karte, TContainerFileType::DDD_C), 0);
    }
    writeOut(QStringLiteral("kaputt.hvc"), QByteArray("PK"));
    writeOut(QStringLiteral("RFID1.csv"), "NIEMAND;10.01.2025;08:30;L\r\n");

    BatchImportRun lauf(&m_connection);
    lauf.Modus = 2;
    lauf.Caption = QStringLiteral("DRO|VANA Serienimport von Dateien [02070]");
    lauf.Benutzer.Benutzer = QStringLiteral("TESTER");
    lauf.Mandant = m_mandantObj.get();
    lauf.Einstellungen.ImportDateienLoeschen = false;
    lauf.Einstellungen.AutoimportVerzeichnis = m_autoImport;
    // Has to be set before startImport, since the holders are created during the run.
    lauf.Importobjekt().OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
    // No callback for deletions is passed; none of the four files is empty. The order checked here
    // is also the one that numbers the protocol rows 1 to 4.
    const QStringList namen = BatchImport::CollectAutoImportFiles(m_import, 0, {});
    EXPECT_EQ(namen, (QStringList{QStringLiteral("_M_fe.ddd"), QStringLiteral("k.hvc"),
                                  QStringLiteral("kaputt.hvc"), QStringLiteral("RFID1.csv")}));
    lauf.startImport(m_import, namen, QStringLiteral("Dateifilter"), QStringLiteral("*.*"));

    EXPECT_EQ(lauf.ErgebnisImportiert, 2);
    EXPECT_EQ(lauf.ErgebnisNichtImportiert, 2);
    const THStringGrid &g = lauf.Protokoll();
    QStringList zeilen;
    // Data rows count from 1 up to and including Protokollzeilen; row 0 is left out. The four
    // cells are joined with bars so that one string comparison covers a whole row.
    for (int r = 1; r <= lauf.Protokollzeilen; ++r)
        zeilen << QStringLiteral("%1|%2|%3|%4")
                      .arg(g.Cells(0, r), g.Cells(1, r), g.Cells(2, r), g.Cells(3, r));
    // Info rows have no number in the first cell. The encrypted file appears without its leading
    // underscore, and the container's row names the card file inside it, not k.hvc.
    const QStringList erwartet = {
        QStringLiteral("|Dateien werden importiert von: %1||").arg(m_import),
        QStringLiteral("|Dateifilter: *.*||"),
        QStringLiteral("|Version: Programm: " DROVANA_PROJECT_VERSION
                       ".0 (Rev. 1074)  -  Datenbank: 0||"),
        QStringLiteral("1.|M_fe.ddd|OK|M"),
        QStringLiteral("2.|C_20230101_120000_k.DDD|OK|C"),
        QStringLiteral("3.|kaputt.hvc|Lesefehler|"),
        QStringLiteral("4.|RFID1.csv|RFID NIEMAND in Stammdaten nicht vorhanden|"),
    };
    ASSERT_GE(zeilen.size(), erwartet.size()) << zeilen.join(QLatin1Char('\n')).toStdString();
    // Only the leading rows are compared, as the summary follows after them.
    EXPECT_EQ(zeilen.mid(0, erwartet.size()), erwartet)
        << zeilen.join(QLatin1Char('\n')).toStdString();
    // Index 8, so one row between the last file and this count is passed over.
    EXPECT_EQ(zeilen.value(erwartet.size() + 1), QStringLiteral("|4 Datei(en) ausgewählt||"));
    // Row 6 is the third file, kaputt.hvc: three info rows come first, and grid rows count from 1
    // where the list counts from 0. A cell may be absent, hence the null check before its colour
    // is read.
    ASSERT_NE(g.FindCell(1, 6), nullptr);
    EXPECT_EQ(g.FindCell(1, 6)->Color, QColor(255, 0, 0)) << "a failed file is red";

    ASSERT_FALSE(lauf.Logdatei.isEmpty());
    EXPECT_TRUE(QFileInfo(lauf.Logdatei).fileName().startsWith(QStringLiteral("DROVANA_IMPORT_")));
    // It names cards, vehicles and files: its owner's alone, whatever the mask of the session.
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(lauf.Logdatei).constData(), &info), 0);
    // The mode also carries the file type; 0777 keeps only the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A name is appended to the folder so that path() cuts both sides in the same way.
    EXPECT_EQ(QFileInfo(lauf.Logdatei).path(), QFileInfo(m_import + QStringLiteral("/x")).path());
    QFile log(lauf.Logdatei);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // The value() calls below give an empty string for a missing line, so a short log fails the
    // comparison instead of stopping the program.
    const QStringList logZeilen = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(logZeilen.value(0).endsWith(
        QStringLiteral("   DRO|VANA Serienimport von Dateien [02070]")));
    EXPECT_EQ(logZeilen.value(1), QStringLiteral("Version: Programm: " DROVANA_PROJECT_VERSION
                                                 ".0 (Rev. 1074)  -  Datenbank: 0"))
        << "the program's version as the build gives it";
    // The activity days of the sample download run from 31 July to 29 August 2022.
    EXPECT_EQ(logZeilen.value(5),
              QStringLiteral("1.: \"M_fe.ddd\" Status: OK Typ: M Karte/VIN: \"LZYTCTE60F1047099\" "
                             "Zeitraum: 31.07.2022-29.08.2022"));
    // A failed file keeps the layout of its line, with type and number empty and a bare dash for
    // the period. It is the third file, two lines after the first one at index 5.
    EXPECT_EQ(logZeilen.value(7),
              QStringLiteral("3.: \"kaputt.hvc\" Status: Lesefehler Typ:  Karte/VIN: \"\" "
                             "Zeitraum: -"));
    // The unknown RFID number leaves its logbook row.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'CONTAINER'")),
              1);
}

// A name holding ";" is one file, listed and archived whole; a name that is no UTF-8 (written by
// a system in another code page) cannot be handed back to the system: the run names it in red
// with the reason, and the log file keeps the line.
TEST_P(BatchImportWindow, AwkwardFileNamesAreArchivedOrNamed)
{
    const QString mitSemikolon = QStringLiteral("C_20230102_120000_a;b.DDD");
    writeOut(mitSemikolon, Kartendatei(QByteArray("DRIVER00000043")));
    // "Müller" in Windows-1252: 0xFC is no UTF-8 on its own.
    const QByteArray roh = QFile::encodeName(m_import) + "/C_20230103_120000_M\xFCller.DDD";
    {
        // A name Qt cannot spell: written through its bytes.
        const int fd = ::open(roh.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray inhalt = Kartendatei(QByteArray("DRIVER00000044"));
        ASSERT_EQ(::write(fd, inhalt.constData(), size_t(inhalt.size())), inhalt.size());
        ::close(fd);
    }
    const QStringList masken = BatchImport::SplitMasks(BatchImport::FilterMasks(0));
    EXPECT_EQ(Namen(BatchImport::ListFiles(m_import, masken)), QStringList{mitSemikolon});
    // Given as a list, a name is taken whole. The string form would split this one at its
    // semicolon.
    EXPECT_EQ(Namen(BatchImport::ListNamedFiles(m_import, QStringList{mitSemikolon})),
              QStringList{mitSemikolon});
    // The byte is spelled out as the four characters \xFC, which makes the name printable in the
    // protocol and in the log.
    EXPECT_EQ(BatchImport::UnreadableNames(m_import, masken),
              QStringList{QStringLiteral("C_20230103_120000_M\\xFCller.DDD")});

    BatchImportRun lauf(&m_connection);
    lauf.Modus = 2;
    lauf.Benutzer.Benutzer = QStringLiteral("TESTER");
    lauf.Mandant = m_mandantObj.get();
    lauf.Einstellungen.ImportDateienLoeschen = false;
    lauf.Einstellungen.AutoimportVerzeichnis = m_autoImport;
    lauf.Importobjekt().OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
    // Only the readable name is handed over; the run has to come upon the other one in the folder
    // by itself.
    lauf.startImport(m_import, {mitSemikolon}, QStringLiteral("Dateifilter"),
                     BatchImport::FilterMasks(0));
    EXPECT_EQ(lauf.ErgebnisImportiert, 1);
    const THStringGrid &g = lauf.Protokoll();
    QStringList zeilen;
    // Stays at -1 if no row names the file. Rows count from 1, so the check for more than 0 below
    // proves that one was found before it is used as a row number.
    int fehlerZeile = -1;
    for (int r = 1; r <= lauf.Protokollzeilen; ++r) {
        zeilen << QStringLiteral("%1|%2|%3").arg(g.Cells(0, r), g.Cells(1, r), g.Cells(2, r));
        if (g.Cells(1, r).contains(QStringLiteral("M\\xFCller")))
            fehlerZeile = r;
    }
    EXPECT_TRUE(zeilen.contains(QStringLiteral("1.|%1|OK").arg(mitSemikolon)))
        << zeilen.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(fehlerZeile, 0) << zeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g.Cells(1, fehlerZeile),
              QStringLiteral("C_20230103_120000_M\\xFCller.DDD: Dateiname ist kein gültiges "
                             "UTF-8, Datei nicht importiert"));
    ASSERT_NE(g.FindCell(1, fehlerZeile), nullptr);
    EXPECT_EQ(g.FindCell(1, fehlerZeile)->Color, QColor(255, 0, 0));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1);
    // Asked through the raw bytes, as QFile could not spell this name.
    EXPECT_TRUE(::access(roh.constData(), F_OK) == 0) << "the file is left as it is";

    QFile log(lauf.Logdatei);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("M\\xFCller.DDD: Dateiname ist kein gültiges UTF-8")));
}

// The window lists a directory, refuses a tenant's archive directory (336), refuses to start
// while another station holds the import lock, and asks (136) after a run.
TEST_P(BatchImportWindow, WindowListsRunsAndRespectsTheLock)
{
    writeOut(QStringLiteral("C_20230101_120000_w.DDD"), Kartendatei(QByteArray("DRIVER00000077")));
    WindowSession session = Session();
    TfoSerienimport w(session, nullptr, &m_connection);
    QStringList fehler336, liste;
    bool startOhneAuswahl = true;
    // Execute blocks until the window closes, so the steps are queued beforehand and run once its
    // event loop starts. What they find is kept in locals and checked after Execute returns.
    QTimer::singleShot(0, &w, [&]() {
        control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(Archiv());
        // The folder is created first, so that the refusal comes from its being the archive and
        // not from its being missing.
        QDir().mkpath(Archiv());
        w.bbAnzeigeClick();
        // Copied before the next listing, so that it holds the messages of the refused folder
        // only.
        fehler336 = w.Fehlertexte();
        control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(m_import);
        w.bbAnzeigeClick();
        for (int i = 0;
             i < control<QTreeWidget>(&w, QStringLiteral("lvDateien"))->topLevelItemCount(); ++i)
            liste
                << control<QTreeWidget>(&w, QStringLiteral("lvDateien"))->topLevelItem(i)->text(0);
        // Read before anything is selected: without a selection the start button has to be
        // disabled.
        startOhneAuswahl = control<QPushButton>(&w, QStringLiteral("bbStart"))->isEnabled();
        control<QTreeWidget>(&w, QStringLiteral("lvDateien"))->selectAll();

        // Another station holds the lock.
        int andere = 0;
        ASSERT_TRUE(BelegeAutoImport(&m_connection, andere, QStringLiteral("ANDERE")));
        // This click meets the held lock: it brings a message and no protocol row. The lock is
        // then released under the same station name, so the second click can run the import to its
        // end.
        control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        GibAutoImportFrei(&m_connection, QStringLiteral("ANDERE"));
        EXPECT_EQ(w.Lauf().Protokollzeilen, 0);

        control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        w.close();
    });
    w.Execute(0);
    EXPECT_EQ(fehler336, QStringList{MessageText(336)});
    EXPECT_EQ(liste, QStringList{QStringLiteral("C_20230101_120000_w.DDD")});
    EXPECT_FALSE(startOhneAuswahl);
    // Exactly two boxes, the refusal and the print question. Text 336 is not among them; it is
    // read from the window's own Fehlertexte.
    ASSERT_EQ(m_answers->texts().size(), 2)
        << m_answers->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_answers->texts()[0],
              QStringLiteral("Archivierung aktiv. Bitte warten...")); // the other holds kind 0
    EXPECT_EQ(m_answers->texts()[1], MessageText(136));
    EXPECT_EQ(w.ErgebnisImportiert(), 1);
    EXPECT_TRUE(w.Gedruckt()) << "answering No needs no print";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1);
}

// The folder is typed, chosen with its button or dropped, and has room at the smallest size.
TEST_P(BatchImportWindow, TheFolderFieldTakesADropAndShowsAPathWhole)
{
    writeOut(QStringLiteral("C_20230101_120000_w.DDD"), Kartendatei(QByteArray("DRIVER00000077")));
    WindowSession session = Session();
    TfoSerienimport w(session, nullptr, &m_connection);
    QString gefallen;
    int breite = 0, bedarf = 0;
    bool knopf = false, nimmtAn = false;
    QTimer::singleShot(0, &w, [&]() {
        auto *feld = control<THVerzeichnisEdit>(&w, QStringLiteral("edImportVerzeichnis"));
        // isVisible is true only while the window itself is shown, so it is read here and not
        // after Execute.
        knopf = feld->EditButton() && feld->EditButton()->isVisible();
        nimmtAn = feld->acceptDrops();
        // A file is dropped, not a folder; the field is expected to take the folder the file lies
        // in.
        feld->DropNames({QDir(m_import).filePath(QStringLiteral("C_20230101_120000_w.DDD"))});
        gefallen = feld->text();
        w.resize(w.minimumSize());
        // The layout reacts to the new size through events, so these have to be handled before the
        // width is read.
        QApplication::processEvents();
        breite = feld->width();
        // Measured in the field's own font, so the comparison holds whatever font the platform
        // supplies.
        bedarf = feld->fontMetrics().horizontalAdvance(QStringLiteral("/home/disponent/Import"));
        w.close();
    });
    w.Execute(0);
    EXPECT_TRUE(knopf);
    EXPECT_TRUE(nimmtAn);
    EXPECT_EQ(QDir::cleanPath(gefallen), QDir::cleanPath(m_import));
    EXPECT_GT(breite, bedarf);
}

// The abort question (135) stops the run before the next file; printing the protocol goes to
// the print window with report type 31, which leaves the protocol unprinted, so closing asks
// (184).
TEST_P(BatchImportWindow, AbortPrintAndClosingQuestion)
{
    writeOut(QStringLiteral("C_20230101_120000_a.DDD"), Kartendatei(QByteArray("DRIVER00000081")));
    writeOut(QStringLiteral("C_20230102_120000_b.DDD"), Kartendatei(QByteArray("DRIVER00000082")));
    WindowSession session = Session();
    session.RecSystemEinstellungen.SerialNo =
        QStringLiteral("TEST"); // the print window's placement
    TfoSerienimport w(session, nullptr, &m_connection);
    QString reportKlasse;
    int seiten = 0;
    int zeilen = 0;
    m_answers->setAnswer(mrYes); // abort, then print
    QTimer::singleShot(0, &w, [&]() {
        control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(m_import);
        w.bbAnzeigeClick();
        control<QTreeWidget>(&w, QStringLiteral("lvDateien"))->selectAll();
        // The user presses "Import abbrechen" once, while the first file is read.
        w.Lauf().OnNachrichten = [&w, gedrueckt = false]() mutable {
            if (!std::exchange(gedrueckt, true))
                w.bbAbbruchClick();
        };
        // Has to exist before the click, which does not return while the print window is open. The
        // second function tells when the report is generated; only then does the first read class
        // and page count and close the window.
        TestKit::ModalAnswer<TfoDrucken> druck(
            [&](TfoDrucken *d) {
                reportKlasse = d->Report() ? d->Report()->ClassName() : QString();
                seiten = d->SeitenAnzahl();
                d->close();
            },
            [](TfoDrucken *d) { return d->Generiert(); });
        control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        EXPECT_TRUE(druck.came());
        zeilen = w.Lauf().Protokollzeilen;
        // Changed only now, because the abort and print questions during the click needed Yes.
        m_answers->setAnswer(mrNo); // do not print on closing
        w.close();
    });
    w.Execute(0);
    EXPECT_EQ(w.ErgebnisImportiert(), 1) << "the second file is left after the abort";
    EXPECT_TRUE(
        QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("C_20230102_120000_b.DDD"))));
    EXPECT_EQ(reportKlasse, QStringLiteral("TqrProtokollSerienimport"));
    EXPECT_GE(seiten, 1);
    EXPECT_GT(zeilen, 4);
    // The first two and the last are fixed; messages in between are allowed.
    ASSERT_GE(m_answers->texts().size(), 3)
        << m_answers->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_answers->texts()[0], MessageText(135));
    EXPECT_EQ(m_answers->texts()[1], MessageText(136));
    EXPECT_EQ(m_answers->texts().last(), MessageText(184));
}

// The protocol printed from the print window's preview (into a PDF file through the print
// dialog) counts as printed: closing the window does not claim otherwise with (184).
TEST_P(BatchImportWindow, ProtocolPrintedFromThePreviewIsNotAskedForAgain)
{
    writeOut(QStringLiteral("C_20230101_120000_a.DDD"), Kartendatei(QByteArray("DRIVER00000091")));
    const QString pdf = m_dir.filePath(QStringLiteral("protokoll.pdf"));
    WindowSession session = Session();
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("TEST");
    TfoSerienimport w(session, nullptr, &m_connection);
    m_answers->setAnswer(mrYes); // print the protocol after the run
    bool gedruckt = false;
    // Ticks also inside the nested event loops of modal windows, which is how the test reaches the
    // print window and the dialog on top of it while the start click is still waiting.
    QTimer druck;
    druck.setInterval(20);
    QObject::connect(&druck, &QTimer::timeout, [&]() {
        QWidget *m = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QPrintDialog *>(m)) {
            // Into a file: the printer named "Print to File" is chosen by a file name.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                name->setText(pdf);
            // The output file is set on the printer as well, so the target does not depend on the
            // dialog having a field of that name.
            dialog->printer()->setOutputFileName(pdf);
            dialog->accept();
        } else if (auto *d = qobject_cast<TfoDrucken *>(m); d && d->Generiert()) {
            // The flag lets the print button be pressed once only. Later ticks wait for Printed()
            // before closing, so the window is not shut while the protocol is still unprinted.
            if (!gedruckt) {
                gedruckt = true;
                // The click opens the print dialog and blocks. Queued like this, it runs after the
                // handler has returned, so that the timer can tick again and serve the dialog.
                QTimer::singleShot(
                    0, d, [d] { control<QToolButton>(d, QStringLiteral("sbDrucken"))->click(); });
            } else if (d->Printed()) {
                d->close();
            }
        }
    });
    druck.start();
    QTimer::singleShot(0, &w, [&]() {
        control<QLineEdit>(&w, QStringLiteral("edImportVerzeichnis"))->setText(m_import);
        w.bbAnzeigeClick();
        control<QTreeWidget>(&w, QStringLiteral("lvDateien"))->selectAll();
        control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        // Drops the messages of the run, so the last check sees only what closing the window
        // brings up.
        m_answers->clear();
        w.close();
    });
    w.Execute(0);
    druck.stop();
    EXPECT_TRUE(gedruckt);
    // A missing file has size 0 too, so this covers both existence and content.
    EXPECT_GT(QFileInfo(pdf).size(), 0) << "the protocol is in the file";
    // The window's own state, unlike the local gedruckt, which only says that the button was
    // pressed.
    EXPECT_TRUE(w.Gedruckt());
    EXPECT_FALSE(m_answers->texts().contains(MessageText(184)))
        << m_answers->texts().join(u'|').toStdString();
}
