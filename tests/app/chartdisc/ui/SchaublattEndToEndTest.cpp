// Discs of a drawn day through the real scan module and into the database, from the import
// window and from the scan-and-evaluate window: the module's window is worked as a user works
// it, the discs are saved, and the stored events are compared with the drawn activities,
// under a zone east of Greenwich and under UTC. Disc times are stored in UTC; the detail view's
// local display gives back what the disc shows.

#include "disc_import_fixture.h"
#include "discpictures.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "fo_SchaublattImport.h"
#include "fo_Schaublattauswertung.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "un_SBTypes.h"
#include "upDllVersion.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

using namespace TestEngines;
using namespace TestKit;

namespace {

/** The drawn day: activity (0 rest, 1 availability, 2 work, 3 driving), from, to in minutes. */
const struct
{
    int typ, von, bis;
} Tag[] = {{0, 0, 360},   {3, 360, 510},  {0, 510, 555},   {2, 555, 600},  {1, 600, 645},
           {3, 645, 780}, {0, 780, 1040}, {3, 1040, 1070}, {0, 1070, 1440}};

/** The drawn day's disc, upright, with a plain printed scale, at `centre`. */
DiscPictures::Disc GezeichneteScheibe(QPointF centre)
{
    DiscPictures::Disc disc;
    disc.Centre = centre;
    disc.Traces = false;
    disc.ScaleGap = false;
    for (const auto &t : Tag) {
        if (t.typ == 0)
            continue;
        const double hoehe = t.typ == 3 ? 25.0 : t.typ == 2 ? 16.0 : 8.0;
        disc.Activity.push_back({(t.von - 720) / 4.0, (t.bis - 720) / 4.0, hoehe});
    }
    return disc;
}

/** The date-time number in UTC of `minuten` after local midnight of `tag`. */
double UtcVon(QDate tag, int minuten)
{
    const QDateTime utc = tag.startOfDay().addSecs(minuten * 60LL).toUTC();
    return QDate(1899, 12, 30).daysTo(utc.date()) + utc.time().msecsSinceStartOfDay() / 86400000.0;
}

/** The date-time number of `minuten` after midnight of `tag` as a wall-clock reading. */
double LokalVon(QDate tag, int minuten)
{
    return QDate(1899, 12, 30).daysTo(tag) + minuten / 1440.0;
}

class SchaublattEndToEnd : public DiscImportFixture
{
protected:
    void SetUp() override
    {
        if (!MakeTablesAndProgramFolder())
            return;
        qunsetenv("DROVANA_TEST_DISCREADER");
        const QString ziel = SBAuswertung::DiscReaderDatei(m_program);
        ASSERT_TRUE(QFile::copy(TestSupport::BinaryPath(QStringLiteral(REAL_DISCREADER)), ziel));
        {
            // The least version the calling side asks for.
            QLibrary module(ziel);
            ASSERT_TRUE(module.load()) << module.errorString().toStdString();
            EXPECT_TRUE(CheckDllVersion(module, 3, 2, 249, 0));
            module.unload();
        }
        InsertDriverAndVehicle();
        if (HasFatalFailure())
            return;
        tuEinstellungen settings(&m_connection);
        TRecParamDiscReader p;
        settings.GetParamDiscReader(1, p);
        p.Bibliotheksordner = m_dir.filePath(QStringLiteral("data/discreader"));
        settings.SetParamDiscReader(1, p);
    }

    /**
     * Works the module's window while `run` runs: each disc in use evaluated, then "Fertig";
     * any other window is closed and named in `andere`.
     */
    void Auswerten(const std::function<void()> &run, QStringList &andere)
    {
        bool ausgewertet = false;
        QTimer fahrer;
        fahrer.setInterval(20);
        QObject::connect(&fahrer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (modal->objectName() != QLatin1String("frmEvaluateMain")) {
                andere << modal->windowTitle();
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                return;
            }
            // "Alle Schaublätter auswerten", which one disc alone does not offer: then
            // "Schaublatt auswerten".
            auto *alle = modal->findChild<QAction *>(QStringLiteral("actEvaluateAll"));
            auto *eines = modal->findChild<QAction *>(QStringLiteral("actEvaluate"));
            auto *fertig = modal->findChild<QAction *>(QStringLiteral("actCloseOK"));
            if (!alle || !eines || !fertig)
                return;
            if (!ausgewertet && (alle->isEnabled() || eines->isEnabled())) {
                ausgewertet = true;
                (alle->isEnabled() ? alle : eines)->trigger();
            } else if (ausgewertet && fertig->isEnabled()) {
                fertig->trigger();
            }
        });
        fahrer.start();
        run();
        fahrer.stop();
    }

    /** The stored events of the header `kopf` against the drawn day on `tag`. */
    void VergleicheMitTag(int kopf, QDate tag)
    {
        // A minute, and what rounding to whole minutes adds to it.
        const double minute = 1.01 / 1440.0;
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT Typ, Beginn, Ende FROM SBEREIGNISSE WHERE ID_SBKopf = :K "
                                "ORDER BY Beginn"));
        q.ParamByName(QStringLiteral("K")).SetAsInteger(kopf);
        ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        std::vector<std::tuple<int, double, double>> gespeichert;
        for (; !q.Eof(); q.Next())
            gespeichert.emplace_back(q.FieldByName(QStringLiteral("Typ")).AsInteger(),
                                     q.FieldByName(QStringLiteral("Beginn")).AsDateTime(),
                                     q.FieldByName(QStringLiteral("Ende")).AsDateTime());
        std::string alle;
        for (const auto &[typ, b, e] : gespeichert)
            alle += std::to_string(typ) + " " + std::to_string((b - LokalVon(tag, 0)) * 1440) +
                    "-" + std::to_string((e - LokalVon(tag, 0)) * 1440) + "\n";
        ASSERT_EQ(gespeichert.size(), std::size(Tag)) << alle;
        // Stored in UTC, each boundary within a minute.
        for (std::size_t i = 0; i < gespeichert.size(); ++i) {
            SCOPED_TRACE(i);
            const auto &[typ, b, e] = gespeichert[i];
            EXPECT_EQ(typ, Tag[i].typ) << alle;
            EXPECT_NEAR(b, UtcVon(tag, Tag[i].von), minute) << alle;
            EXPECT_NEAR(e, UtcVon(tag, Tag[i].bis), minute) << alle;
        }
        // Shown in local time, the disc's own times of day.
        TObjSchaublatt gelesen(1);
        ASSERT_TRUE(SBDetail::readDisc(&m_connection, kopf, true, gelesen));
        ASSERT_EQ(gelesen.GetTaetigkeiten().size(), std::size(Tag));
        std::size_t i = 0;
        for (const auto &[key, t] : gelesen.GetTaetigkeiten()) {
            SCOPED_TRACE(i);
            EXPECT_EQ(t->Rec.Typ, Tag[i].typ);
            EXPECT_NEAR(t->Rec.Beginn, LokalVon(tag, Tag[i].von), minute);
            EXPECT_NEAR(t->Rec.Ende, LokalVon(tag, Tag[i].bis), minute);
            ++i;
        }
    }

    /** The import window evaluating a drawn disc's JPEG through the real module and saving. */
    void ImportUnter(const char *zone)
    {
        const TestSupport::TimeZoneGuard guard(zone);
        const QString ordner = m_dir.filePath(QStringLiteral("ImportSB"));
        QDir().mkpath(ordner);
        {
            DiscPictures::Scene scene;
            scene.Seed = 44;
            scene.Discs.push_back(GezeichneteScheibe(QPointF(726.0, 726.0)));
            ASSERT_TRUE(DiscPictures::Draw(scene).save(ordner + QStringLiteral("/SB_000101.jpg"),
                                                       "JPG", 95));
        }
        const SchaublattImportInputs in = ImportInputs();
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
        session.RecBenutzer.Mandant = 1;
        TfoSchaublattImport w(session, &m_connection, in);
        FillImport(w, ordner);
        const QDate tag(2024, 3, 4);
        control<QDateEdit>(&w, QStringLiteral("edSB1Datum"))->setDate(tag);
        w.show();
        // Saved by hand below, not at once after the evaluation.
        control<QCheckBox>(&w, QStringLiteral("cbAutoSpeichern"))->setChecked(false);
        w.bbAnzeigeClick();
        ASSERT_EQ(control<QTreeWidget>(&w, QStringLiteral("lvDateien"))->topLevelItemCount(), 1);
        QStringList andere;
        Auswerten([&] { w.bbAuswertenClick(); }, andere);
        EXPECT_TRUE(andere.isEmpty()) << andere.join(QLatin1Char(',')).toStdString();
        ASSERT_EQ(w.Schaublatt().Status, 1)
            << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
        MessageAnswers messages(mrYes);
        w.bbSpeichernClick();
        ASSERT_EQ(w.Gespeichert(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
        w.hide();
        const int kopf = Anzahl(QStringLiteral("SELECT MAX(ID) FROM SBKOPF"));
        VergleicheMitTag(kopf, tag);
    }

    /**
     * The scan-and-evaluate window on the last scan, a drawn disc, through the real module;
     * the line saved.
     */
    void ScanUnter(const char *zone)
    {
        const TestSupport::TimeZoneGuard guard(zone);
        const QString scans = GetScanVerzeichnis(QStringLiteral("ANNA"));
        ASSERT_FALSE(scans.isEmpty());
        QDir().mkpath(scans);
        QFile::setPermissions(scans, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
        {
            DiscPictures::Scene scene;
            scene.Seed = 45;
            scene.Discs.push_back(GezeichneteScheibe(QPointF(726.0, 726.0)));
            ASSERT_TRUE(DiscPictures::Draw(scene).save(scans + QStringLiteral("scan.bmp"), "BMP"));
        }
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
        session.RecBenutzer.Mandant = 1;
        TfoSchaublattAuswertung w(session, &m_connection, SchaublattauswertungInputs{m_program});
        w.LoadEinstellungen();
        w.Init();
        const QDate tag(2024, 3, 5);
        control<QLineEdit>(&w, QStringLiteral("edSB1KartenNr"))
            ->setText(QStringLiteral("D0000000000007"));
        control<QLineEdit>(&w, QStringLiteral("edSB1VIN"))
            ->setText(QStringLiteral("WDB0000000001"));
        control<QSpinBox>(&w, QStringLiteral("edSB1KMBeginn"))->setValue(100);
        control<QSpinBox>(&w, QStringLiteral("edSB1KMEnde"))->setValue(200);
        control<QDateEdit>(&w, QStringLiteral("edSB1Datum"))->setDate(tag);
        control<QCheckBox>(&w, QStringLiteral("cbLetzteGescannte"))->setChecked(true);
        QStringList andere;
        Auswerten([&] { w.bbAuswertenClick(); }, andere);
        EXPECT_TRUE(andere.isEmpty()) << andere.join(QLatin1Char(',')).toStdString();
        ASSERT_EQ(w.Empfangen(), 1) << w.Fehlertexte().join(QLatin1Char('\n')).toStdString();
        // The folder of the scans, made open to all by the test, is its owner's alone now.
        EXPECT_EQ(QFileInfo(scans).permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        MessageAnswers messages(mrOk);
        w.bbSpeichernClick();
        EXPECT_TRUE(messages.texts().isEmpty())
            << messages.texts().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
        VergleicheMitTag(Anzahl(QStringLiteral("SELECT MAX(ID) FROM SBKOPF")), tag);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, SchaublattEndToEnd, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST_P(SchaublattEndToEnd, ImportedDiscJpegEvaluatedByTheRealModuleAndSavedUnderBerlinTime)
{
    ImportUnter("Europe/Berlin");
}

TEST_P(SchaublattEndToEnd, ImportedDiscJpegEvaluatedByTheRealModuleAndSavedUnderUtc)
{
    ImportUnter("UTC");
}

TEST_P(SchaublattEndToEnd, ScannedDiscEvaluatedByTheRealModuleAndSavedUnderBerlinTime)
{
    ScanUnter("Europe/Berlin");
}

TEST_P(SchaublattEndToEnd, ScannedDiscEvaluatedByTheRealModuleAndSavedUnderUtc)
{
    ScanUnter("UTC");
}
