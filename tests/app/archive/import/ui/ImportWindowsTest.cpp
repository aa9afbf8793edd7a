// The file import windows and the archiving dialog offscreen: a signed card file and the real
// vehicle-unit download read, shown and archived end to end; the signature rules on the
// buttons; the repaired file; the questions before data are dropped; the clean-up on closing.
#include "ArchivFixture.h"
#include "ImportTestSupport.h"

#include "C1060C.h"
#include "fo_DatenArchivierung.h"
#include "fo_ImportFEDatei.h"
#include "fo_ImportFKDatei.h"
#include "fo_SchaublattUebersicht.h"
#include "fr_FEDateiLesen.h"
#include "fr_FKDateiLesen.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUuid>

using namespace TestEngines;
using namespace ImportTestdaten;
using ArchivTestdaten::Datei;

namespace {

class ImportWindows : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        VertraueTestkette(GetIniFileName());
        m_benutzerObj->Rec.Benutzer =
            QStringLiteral("fenster-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // The notes that open a window (the print of the import) close that window.
        m_answers = std::make_unique<TestKit::MessageAnswers>([this](const QString &text, int,
                                                                     const TMsgDlgButtons &) {
            if (text.startsWith(QLatin1String("(008)")))
                return antwort008;
            if (text.startsWith(QLatin1String("(126)")) ||
                text.startsWith(QLatin1String("(127)")) || text.startsWith(QLatin1String("(244)")))
                TestKit::closeNextModalDialog();
            return int(mrOk);
        });
        m_halter = Halter();
        m_halter->OnStatus = nullptr;
        WindowSession dialogSession;
        dialogSession.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
        m_dialog = std::make_unique<TfoDatenArchivierung>(dialogSession, *m_halter, &m_connection);
    }
    void TearDown() override
    {
        m_answers.reset();
        SetUnattendedMode(true);
        m_dialog.reset();
        m_halter.reset();
        if (m_benutzerObj)
            QDir(GetTempVerzeichnis(m_benutzerObj->Rec.Benutzer)).removeRecursively();
        TArchivTest::TearDown();
    }

    template <class W> std::unique_ptr<W> Fenster()
    {
        DownloadWindowInputs inputs{*m_halter, m_dialog.get(), &m_connection};
        // "Disposition..." opens the evaluation's disposition window on the file, as the
        // program's registration does.
        inputs.openDisposition = [this](TfoAbsBasis &opener, int origin, const QString &file,
                                        double lastDownload) {
            showDispositionOverviewFile(opener, &m_connection, {origin, file, lastDownload},
                                        &opener);
        };
        WindowSession session;
        session.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
        session.Mandant = m_mandantObj.get();
        auto w = std::make_unique<W>(session, inputs);
        w->show();
        QApplication::processEvents();
        return w;
    }

    static void readValue(DownloadFileImportWindow &w, const QString &datei)
    {
        TestKit::control<THDateiEdit>(&w, QStringLiteral("edImportDatei"))->SetText(datei);
        w.bbEinlesenClick();
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
    int antwort008 = mrYes;
    std::unique_ptr<TDTGDaten> m_halter;
    std::unique_ptr<TfoDatenArchivierung> m_dialog;
};

class ImportWindowsEngine : public ImportWindows
{
};
// One end-to-end run on the embedded database and one on the Firebird server.
INSTANTIATE_TEST_SUITE_P(Engines, ImportWindowsEngine,
                         ::testing::Values(TEngine::SQLite, TEngine::Firebird), PrintEngine);
INSTANTIATE_TEST_SUITE_P(SQLite, ImportWindows, ::testing::Values(TEngine::SQLite), PrintEngine);

const QString Text126 = QStringLiteral("(126) Archivierung abgeschlossen");

} // namespace

// The signed card file: read, shown in the card view, archived from "Archivierung" with the
// stamp and (126); the rows, the archive file and the source renamed ".AAA" follow.
TEST_P(ImportWindowsEngine, CardFileIsShownAndArchived)
{
    const QByteArray karte = SignierteKartendatei();
    const QString datei = writeOut(QStringLiteral("C_20230101_1200_TEST.DDD"), karte);
    auto w = Fenster<TfoImportFKDatei>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA Dateiimport Kontrollgerätekarte [02020]"));
    readValue(*w, datei);
    EXPECT_TRUE(w->Fehlertexte().isEmpty()) << w->Fehlertexte().join(u'\n').toStdString();
    ASSERT_TRUE(m_halter->StatusFK.Geladen);
    EXPECT_GT(TestKit::control<QTreeWidget>(w->GetDateiLesen(), QStringLiteral("tvDaten"))
                  ->topLevelItemCount(),
              0)
        << "the view shows the card";
    EXPECT_EQ(TestKit::control<QLabel>(w.get(), QStringLiteral("paImportdateiGroesse"))->text(),
              QLocale().toString(qint64(karte.size())) + u' ');
    EXPECT_TRUE(
        TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QPushButton>(w.get(), QStringLiteral("bbZeitstrahl"))->isEnabled())
        << "disposition follows Archivierung";
    {
        const TestKit::ModalCloser schliesser(w.get());
        TestKit::control<QPushButton>(w.get(), QStringLiteral("bbZeitstrahl"))->click();
        // The disposition window opens on the file (its own notes on a database without
        // rule sets may come first).
        EXPECT_TRUE(schliesser.titles().contains(QStringLiteral("DRO|VANA Disposition [04044]")))
            << schliesser.titles().join(u'|').toStdString();
    }

    TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->click();
    EXPECT_TRUE(m_answers->texts().contains(Text126))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_FALSE(TestKit::control<QFrame>(m_dialog.get(), QStringLiteral("paStempel"))->isHidden());
    EXPECT_EQ(m_dialog->Stempeltoene(), 1);
    EXPECT_EQ(TestKit::control<QPlainTextEdit>(m_dialog.get(), QStringLiteral("reProtokoll"))
                  ->toPlainText()
                  .section(u'\n', 0, 0),
              QStringLiteral("Archivierung ") + GetHerkunftText(6));
    EXPECT_TRUE(m_halter->StatusFK.Archiviert);
    EXPECT_FALSE(
        TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->isEnabled());
    EXPECT_FALSE(
        TestKit::control<QPushButton>(w.get(), QStringLiteral("bbZeitstrahl"))->isEnabled())
        << "both off after the archiving";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Herkunft = 6")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN")), 1);
    EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE")), 0);
    EXPECT_EQ(Dateien(Archiv(1)).size(), 1);
    EXPECT_TRUE(
        QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("C_20230101_1200_TEST.AAA"))));

    // Read again from the renamed name's original: the archive knows it now (046).
    writeOut(QStringLiteral("C_20230101_1200_TEST.DDD"), karte);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QFileInfo(QDir(m_import).filePath(QStringLiteral("C_20230101_1200_TEST.AAA")))
                          .lastModified(),
                      QFileDevice::FileModificationTime));
    f.close();
    readValue(*w, datei);
    EXPECT_EQ(w->Fehlertexte(),
              QStringList{QStringLiteral("(046) Eine Datei mit gleichem Namen, Erstelldatum, Größe "
                                         "und Kontrollsumme ist bereits archiviert worden!")});
    EXPECT_FALSE(m_halter->HatDaten());
    w->done(0);
}

// The vehicle-unit window: the signature rule decides the button and the message.
TEST_P(ImportWindows, VuSignatureRuleSetsTheButton)
{
    const struct
    {
        const char *why;
        QByteArray daten;
        QStringList fehler;
        bool erlaubt;
    } faelle[] = {
        {"as downloaded", Datei(QStringLiteral("vu-gen1-a.ddd")), {}, true},
        {"speed block changed",
         DownloadMitGeaendertemBlock(4),
         {QStringLiteral(
             "(441) Signaturfehler in Geschwindigkeitsaufzeichnung. Archivierung möglich !")},
         true},
        {"day block changed",
         DownloadMitGeaendertemBlock(2),
         {QStringLiteral("(374) Signaturfehler. Keine Archivierung möglich !")},
         false},
    };
    auto w = Fenster<TfoImportFEDatei>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA Dateiimport Fahrzeugeinheit [02040]"));
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        m_halter->Clear();
        readValue(*w,
                  writeOut(QStringLiteral("M_%1.DDD").arg(QLatin1String(c.why).left(3)), c.daten));
        ASSERT_TRUE(m_halter->StatusFE.Geladen) << w->Fehlertexte().join(u'\n').toStdString();
        EXPECT_EQ(w->Fehlertexte(), c.fehler);
        EXPECT_EQ(
            TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->isEnabled(),
            c.erlaubt);
        EXPECT_EQ(w->SignaturAkzeptiert(), c.erlaubt);
    }
    // The last one with the changed speed block is archivable: archive it.
    m_halter->Clear();
    readValue(*w, writeOut(QStringLiteral("M_speed.DDD"), DownloadMitGeaendertemBlock(4)));
    TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->click();
    EXPECT_TRUE(m_answers->texts().contains(Text126))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Herkunft = 8")), 1);
    EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM FAHRZEUGE")), 0);
    w->done(0);
}

// A damaged download is read from its repaired copy: the edit names it, status panel 2 says so,
// and the archiving protocol carries the note on the not EU-conformant file.
TEST_P(ImportWindows, RepairedFileIsMarkedAndNoted)
{
    auto w = Fenster<TfoImportFEDatei>();
    readValue(*w, writeOut(QStringLiteral("M_20220907_1009.DDD"), BeschaedigterDownload()));
    ASSERT_TRUE(m_halter->StatusFE.Geladen) << w->Fehlertexte().join(u'\n').toStdString();
    EXPECT_EQ(
        QFileInfo(
            TestKit::control<THDateiEdit>(w.get(), QStringLiteral("edImportDatei"))->FileName())
            .fileName(),
        QStringLiteral("M_20220907_1009_REP.DDD"));
    EXPECT_EQ(w->StatusText(2), QStringLiteral("Datei nicht EU-konform !"));
    EXPECT_EQ(w->StatusText(1), QString()) << "set only by Ausfuehren";
    TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->click();
    EXPECT_TRUE(m_answers->texts().contains(Text126))
        << m_answers->texts().join(u'\n').toStdString();
    const QStringList zeilen =
        TestKit::control<QPlainTextEdit>(m_dialog.get(), QStringLiteral("reProtokoll"))
            ->toPlainText()
            .split(u'\n');
    const QString linie(190, u'=');
    const qsizetype at = zeilen.indexOf(linie);
    ASSERT_GE(at, 0) << zeilen.join(u'\n').toStdString();
    ASSERT_LT(at + 2, zeilen.size());
    EXPECT_TRUE(zeilen[at + 1].endsWith(
        QStringLiteral("HINWEIS: Nicht EU-konforme Datei archiviert M_20220907_1009_REP.DDD "
                       "(Originaldatei in %1)")
            .arg(GetRepairedFilesVerzeichnis(m_benutzerObj->Rec.Benutzer))))
        << zeilen[at + 1].toStdString();
    EXPECT_EQ(zeilen[at + 2], linie);
    w->done(0);
}

// (008) guards held data: a second read and closing ask, "Nein" keeps everything; closing
// deletes old imported files and says so with (224).
TEST_P(ImportWindows, HeldDataAreDroppedOnlyAfterYesAndClosingCleansUp)
{
    auto w = Fenster<TfoImportFEDatei>();
    w->Heute = QDateTimeToDateTime(QDateTime(QDate(2024, 3, 31), QTime(9, 0)));
    const QString alt = writeOut(QStringLiteral("alt.AAA"), "x");
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(8, 0)),
                                  QFileDevice::FileModificationTime));
    }
    readValue(*w, writeOut(QStringLiteral("M_erste.DDD"), Datei(QStringLiteral("vu-gen1-a.ddd"))));
    ASSERT_TRUE(m_halter->StatusFE.Geladen);
    antwort008 = mrNo;
    m_answers->clear();
    readValue(*w, writeOut(QStringLiteral("M_zweite.DDD"), Datei(QStringLiteral("vu-gen1-a.ddd"))));
    EXPECT_EQ(m_answers->texts().size(), 1);
    EXPECT_TRUE(m_answers->texts().value(0).startsWith(
        QLatin1String("(008) Es sind bereits Daten eingelesen!")));
    EXPECT_EQ(m_halter->StatusFE.Importdatei.Importdateiname, QStringLiteral("M_erste.DDD"));

    w->done(0);
    EXPECT_TRUE(w->isVisible()) << "closing with unarchived data needs Ja";
    EXPECT_TRUE(QFileInfo::exists(alt));
    antwort008 = mrYes;
    m_answers->clear();
    w->done(0);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(alt));
    EXPECT_EQ(
        m_answers->texts().value(1),
        QStringLiteral("(224) 1 importierte Dateien (*.AAA) älter als %1 wurden gelöscht")
            .arg(FormatDateTimePattern(
                GetDatumFormat(), QDateTimeToDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0))))));
    EXPECT_TRUE(m_halter->HatDaten()) << "closing does not empty the holder";
}

// The dialog started at once: the run begins after the window shows, its first line is the
// title; a failed card run shows (127) and never the stamp.
TEST_P(ImportWindows, FailedCardRunSays127WithoutStamp)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Archiv(1)).path()));
    writeOut(QFileInfo(Archiv(1)).fileName(), "x", QFileInfo(Archiv(1)).path());
    auto w = Fenster<TfoImportFKDatei>();
    readValue(*w, writeOut(QStringLiteral("C_20230101_1200_X.DDD"), SignierteKartendatei()));
    ASSERT_TRUE(
        TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->isEnabled());
    w->bbArchivierungClick();
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("(127) Archivierung fehlerhaft!")))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_TRUE(TestKit::control<QFrame>(m_dialog.get(), QStringLiteral("paStempel"))->isHidden());
    EXPECT_EQ(m_dialog->Stempeltoene(), 0);
    EXPECT_FALSE(
        TestKit::control<QPushButton>(m_dialog.get(), QStringLiteral("bbStart"))->isEnabled());
    EXPECT_TRUE(
        TestKit::control<QPushButton>(m_dialog.get(), QStringLiteral("bbClose"))->isEnabled());
    EXPECT_FALSE(bool(m_halter->OnStatus)) << "the callback is removed after the run";
    EXPECT_TRUE(
        TestKit::control<QPushButton>(w.get(), QStringLiteral("bbArchivierung"))->isEnabled())
        << "still held and not archived";
    antwort008 = mrYes;
    w->done(0);
}

// Bad input through both windows: a download cut short, a file of another kind and an empty
// file each give a message in the error list, leave "Archivierung" off (nothing usable to
// archive), archive nothing and leave the user's file where it was, byte for byte.
TEST_P(ImportWindows, BadFilesAreRefusedAndStayUntouched)
{
    const QByteArray karte = SignierteKartendatei();
    const QByteArray download = Datei(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(karte.isEmpty());
    ASSERT_FALSE(download.isEmpty());
    // Ends inside the first record after the card's identification: no activity day is left.
    const QByteArray fremd = QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< >>\n");
    const struct
    {
        const char *why;
        bool karteFenster;
        QString name;
        QByteArray daten;
    } cases[] = {
        {"card window, card file cut short", true, QStringLiteral("C_20230101_1200_KURZ.DDD"),
         karte.left(karte.size() / 3)},
        {"card window, file of another kind", true, QStringLiteral("C_20230101_1200_PDF.DDD"),
         fremd},
        {"card window, empty file", true, QStringLiteral("C_20230101_1200_LEER.DDD"), {}},
        {"vu window, download cut short", false, QStringLiteral("M_20230101_1200_KURZ.DDD"),
         download.left(400)},
        {"vu window, file of another kind", false, QStringLiteral("M_20230101_1200_PDF.DDD"),
         fremd},
        {"vu window, empty file", false, QStringLiteral("M_20230101_1200_LEER.DDD"), {}},
    };
    auto kw = Fenster<TfoImportFKDatei>();
    auto fw = Fenster<TfoImportFEDatei>();
    const QString vorher = Zeilen();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        m_halter->Clear();
        m_answers->clear();
        const QString ordner = QDir(m_import).filePath(QLatin1String(c.why).left(24));
        ASSERT_TRUE(QDir().mkpath(ordner));
        const QString datei = writeOut(c.name, c.daten, ordner);
        const QDateTime geaendert = QFileInfo(datei).lastModified();
        DownloadFileImportWindow &w = c.karteFenster ? static_cast<DownloadFileImportWindow &>(*kw)
                                                     : static_cast<DownloadFileImportWindow &>(*fw);
        readValue(w, datei);
        EXPECT_FALSE(w.Fehlertexte().isEmpty()) << "a message says why";
        EXPECT_FALSE(
            TestKit::control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled())
            << w.Fehlertexte().join(u'\n').toStdString();
        EXPECT_FALSE(c.karteFenster ? m_halter->StatusFK.Geladen : m_halter->StatusFE.Geladen);
        w.bbArchivierungClick();
        EXPECT_EQ(Zeilen(), vorher) << "nothing archived";
        EXPECT_EQ(Dateien(Archiv(1)), QStringList());
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the file stays where it was";
        EXPECT_EQ(f.readAll(), c.daten);
        EXPECT_EQ(QFileInfo(datei).lastModified(), geaendert);
    }
    kw->done(0);
    fw->done(0);
}
