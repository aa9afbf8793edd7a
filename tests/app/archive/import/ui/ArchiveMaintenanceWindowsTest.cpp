// The reorganisation window and the archiving notice offscreen: the variants by mode and
// archive location, a run with its counters, logbook and settings row, a cancel that leaves
// the rows as they were; the notice's lines, slide and timer.
#include "ArchivFixture.h"

#include "C1060C.h"
#include "fileimport.h"
#include "fo_ArchivierungInfo.h"
#include "fo_EditArchivdateien.h"
#include "tu_ArchivDateien.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

class ReorgWindow : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }
    void TearDown() override
    {
        m_answers.reset();
        SetUnattendedMode(true);
        TArchivTest::TearDown();
    }

    void Archiviere(const QByteArray &nummer)
    {
        QString datei = writeOut(
            QStringLiteral("CR_20230101_120000_%1.DDD").arg(QString::fromLatin1(nummer.right(2))),
            Kartendatei(nummer));
        auto h = Halter();
        FileImport imp(FileImport::Kind::Card, *h, &m_connection);
        ASSERT_TRUE(imp.readIn(datei));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived);
    }

    void SetzeArchivort(int ort)
    {
        tuEinstellungen e(&m_connection);
        TRecEinstellungenAllgemein rec = e.GetEinstellungenAllgemein(1, QString());
        rec.Mandant = 1;
        rec.Archivierungsziel = ort;
        e.SetEinstellungenAllgemein(rec);
    }

    std::unique_ptr<TfoEditArchivdateien> Fenster(int modus)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.Mandant = m_mandantObj.get();
        auto w = std::make_unique<TfoEditArchivdateien>(session, &m_connection, modus);
        w->Vorbereiten();
        w->show();
        return w;
    }

    int LeereBlobs()
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE DTCODatei IS NULL"));
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

INSTANTIATE_TEST_SUITE_P(SQLite, ReorgWindow, ::testing::Values(TEngine::SQLite), PrintEngine);

} // namespace

TEST_P(ReorgWindow, VariantsFolderAndChecksFollowModeAndLocation)
{
    SetzeArchivort(1); // "nur Datenbank"
    auto w = Fenster(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("DRO|VANA Reorganisation Archiv [01063]"));
    ASSERT_EQ(TestKit::control<QComboBox>(w, QStringLiteral("cbVariante"))->count(), 1);
    EXPECT_EQ(w->Variante(), 2);
    EXPECT_EQ(TestKit::control<QPushButton>(w, QStringLiteral("bbEdit"))->text(),
              QStringLiteral("&Übernehmen"));
    EXPECT_FALSE(
        TestKit::control<THVerzeichnisEdit>(w, QStringLiteral("edArchivVerzeichnis"))->isEnabled());

    SetzeArchivort(2); // "Archiv und Datenbank": 1 and 3
    auto w3 = Fenster(0);
    ASSERT_EQ(TestKit::control<QComboBox>(w3, QStringLiteral("cbVariante"))->count(), 2);
    TestKit::control<QComboBox>(w3, QStringLiteral("cbVariante"))->setCurrentIndex(1);
    EXPECT_EQ(w3->Variante(), 3);
    EXPECT_EQ(TestKit::control<QPushButton>(w3, QStringLiteral("bbEdit"))->text(),
              QStringLiteral("Ausspielen"));
    EXPECT_TRUE(TestKit::control<THVerzeichnisEdit>(w3, QStringLiteral("edArchivVerzeichnis"))
                    ->isEnabled());

    auto w1 = Fenster(1);
    EXPECT_EQ(TestKit::control<QComboBox>(w1, QStringLiteral("cbVariante"))->count(), 2);
    EXPECT_FALSE(
        TestKit::control<THVerzeichnisEdit>(w1, QStringLiteral("edArchivVerzeichnis"))->isEnabled())
        << "mode 1 keeps the folder";

    const struct
    {
        QString ordner;
        QString fehler;
    } faelle[] = {
        {QString(), QStringLiteral("(064) Archivverzeichnis ist ungültig!")},
        {m_dir.filePath(QStringLiteral("fehlt")),
         QStringLiteral("(042) Das Archivverzeichnis ist nicht vorhanden!")},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fehler.toStdString());
        TestKit::control<THVerzeichnisEdit>(w3, QStringLiteral("edArchivVerzeichnis"))
            ->SetVerzeichnisName(c.ordner);
        EXPECT_FALSE(w3->CheckPlausibilitaet());
        EXPECT_EQ(w3->Fehlertexte(), QStringList{c.fehler});
    }
}

TEST_P(ReorgWindow, ImportRunShowsCountersAndKeepsItsResult)
{
    Archiviere("DRIVER00000041");
    Archiviere("DRIVER00000042");
    SetzeArchivort(2);
    auto w = Fenster(0);
    ASSERT_EQ(w->Variante(), 1);
    TestKit::control<THVerzeichnisEdit>(w, QStringLiteral("edArchivVerzeichnis"))
        ->SetVerzeichnisName(m_dbDir);
    w->bbEditClick();
    EXPECT_EQ(m_answers->texts().value(0),
              QStringLiteral("Archivdateien in Datenbank importieren ?"));
    EXPECT_EQ(m_answers->texts().value(1),
              QStringLiteral("Archivdateien erfolgreich in Datenbank übernommen !"));
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edAnzMandant"))->text(),
              QStringLiteral("1"));
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edAnzDateien"))->text(),
              QStringLiteral("2"));
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edAnzNichtVorhanden"))->text(),
              QStringLiteral("0"));
    EXPECT_EQ(TestKit::control<QLineEdit>(w, QStringLiteral("edAnzFehler"))->text(),
              QStringLiteral("0"));
    EXPECT_EQ(LeereBlobs(), 0);
    EXPECT_EQ(Dateien(Archiv(1)).size(), 2) << "variant 1 keeps the files";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = :M"),
                     {QStringLiteral("Archivdateien erfolgreich in Datenbank übernommen !")}),
              1);
    tuEinstellungen e(&m_connection);
    ASSERT_TRUE(e.LeseSchluessel(0, QStringLiteral("EDIT_ARCHIVDATEIEN_IMPORT")));
    EXPECT_EQ(e.Rec.Wert_Char, QStringLiteral("TESTER"));
    EXPECT_TRUE(TestKit::control<QPushButton>(w, QStringLiteral("bbEdit"))->isEnabled());
    EXPECT_FALSE(TestKit::control<QPushButton>(w, QStringLiteral("bbAbbruch"))->isEnabled());
}

TEST_P(ReorgWindow, CancelRollsBackAndSaysSo)
{
    Archiviere("DRIVER00000051");
    Archiviere("DRIVER00000052");
    SetzeArchivort(1);
    auto w = Fenster(0); // variant 2: take and delete
    TestKit::control<THVerzeichnisEdit>(w, QStringLiteral("edArchivVerzeichnis"))
        ->SetVerzeichnisName(m_dbDir);
    QTimer::singleShot(0, w.get(), [&] { w->bbAbbruchClick(); });
    w->bbEditClick();
    EXPECT_TRUE(
        m_answers->texts().contains(QStringLiteral("(137) Verarbeitung wirklich abbrechen?")))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_EQ(w->StatusStil(), 8);
    EXPECT_EQ(TestKit::control<QLabel>(w, QStringLiteral("paStatus"))->text(),
              QStringLiteral("Archivdateienimport vom Benutzer abgebrochen !"));
    EXPECT_EQ(LeereBlobs(), 2);
    EXPECT_EQ(Dateien(Archiv(1)).size(), 2);
}

TEST(TfoArchivierungInfo, ShowsTheCountersSlidesInAndLeavesOnItsTimer)
{
    for (const QString &sprache : {QString(), QStringLiteral("en")}) {
        SCOPED_TRACE(sprache.toStdString());
        TfoArchivierungInfo w;
        w.SetLanguage(sprache);
        w.SetAnzahlArchiviert(7);
        w.SetAnzahlBereitsVorhanden(2);
        w.SetAnzahlNichtArchiviert(3);
        w.SetAnzahlNichtInWhitelist(1);
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("edAnzArchiv"))->text(),
                  QStringLiteral("7"));
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("edAnzArchivErr"))->text(),
                  QStringLiteral("3"));
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("edAnzArchivDup"))->text(),
                  QStringLiteral("2"));
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("edAnzArchivWhitelist"))->text(),
                  QStringLiteral("1"));
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("edAnzArchivDup"))->isHidden(),
                  !sprache.isEmpty());
        EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("laAnzArchivWhitelist"))->isHidden(),
                  !sprache.isEmpty());
        EXPECT_EQ(w.size(), QSize(250, 167));
        EXPECT_EQ(TestKit::control<QTimer>(&w, QStringLiteral("tiInfo"))->interval(), 10000);

        w.Zeige();
        EXPECT_TRUE(w.isVisible());
        EXPECT_NE(TestKit::control<QLabel>(&w, QStringLiteral("edArchivDatum"))->text(),
                  QStringLiteral("00.00.0000 00:00:00"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return TestKit::control<QTimer>(&w, QStringLiteral("tiInfo"))->isActive(); },
            5000));
        const QRect s = w.screen()->geometry();
        EXPECT_EQ(w.pos(), QPoint(s.right() + 1 - 250, s.bottom() + 1 - 167));
        // The timer's work, driven here instead of waiting ten seconds.
        w.tiInfoTimer();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
        EXPECT_EQ(w.pos().y(), s.bottom() + 1);
    }
}
