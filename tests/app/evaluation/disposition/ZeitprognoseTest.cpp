// The driving-time forecast of a driver card from its archived download and the telematics
// service's activity rows, on a database of each engine.

#include "un_Zeitprognose.h"

#include "CardSampleFiles.h"
#include "table_fixture.h"
#include "timeray_events.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <cmath>
#include <vector>

using namespace TestEngines;

namespace {

constexpr double Hour = 1.0 / 24.0;
const QString Karte = QStringLiteral("DRIVER0000000100"); // the sample card: 14 + 2 indexes

// Rounds to whole minutes, so that times which went through day fractions and a database column
// can be compared as integers.
long long minutes(double d)
{
    return std::llround(d * 1440.0);
}

// Runs each test once per database engine. SetUp creates the tables and the archive folder, Datei
// and Telematik add rows through Run, and Events turns the resulting event list into comparable
// values.
class Zeitprognose : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("EINSTELLUNGEN")});
        // A fatal failure or a skip inside Anlegen only leaves that function, so it has to be
        // asked for here before the tables are used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The telematics service's table of activity changes.
        ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE TMKNRD8 ( Mandant INTEGER NOT NULL, "
                                        "KartenNr VARCHAR(20), Datum TIMESTAMP, Status INTEGER, "
                                        "Team INTEGER, Slot INTEGER )")));
        m_dbDir = m_dir.filePath(QStringLiteral("db"));
        ASSERT_TRUE(QDir().mkpath(m_dbDir + QStringLiteral("/archiv/m0001")));
        // The settings are written to the file at the latest when this object is destroyed at the
        // end of SetUp, before the test body runs.
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("System/DBPfad"), m_dbDir);
        // Both tenants own a card with the same number, so a query that forgets the tenant would
        // mix their data. The card's ID equals the tenant number, and Datei relies on that for
        // ID_Karte.
        for (int mandant : {1, 2})
            Run(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                               "Kartennummer, Identnummer) VALUES (:I, :M, 1, 18, :K, :N)"),
                {mandant, mandant, Karte, Karte.left(14)});
    }

    // Binds the values by position to the parameter names in the order ParseParamNames returns
    // them; the list needs a value for each name.
    void Run(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList names = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < names.size(); ++i) {
            const QVariant &v = werte.at(i);
            // A double is taken for a date and time, so times must be passed as TDateTime and
            // never as an integer.
            if (v.typeId() == QMetaType::Double)
                q.ParamByName(names.at(i)).SetAsDateTime(v.toDouble());
            else
                q.ParamByName(names.at(i)).SetValue(v);
        }
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Adds only the database row, covering the 30 days up to bis; a file on disk has to be written
    // by the test itself. Without a blob the column DTCODatei is not set.
    void Datei(int id, int mandant, const QString &name, TDateTime bis, const QByteArray &blob = {})
    {
        Run(QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Dateipfad, Dateiname, "
                           "ID_Karte, AktivitaetVon, AktivitaetBis) "
                           "VALUES (:I, :M, :P, :N, :K, :V, :B)"),
            {id, mandant, QStringLiteral("archiv/m0001"), name, mandant, bis - 30.0, bis});
        if (!blob.isEmpty()) {
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("UPDATE ARCHIVDATEIEN SET DTCODatei = :D WHERE ID = :I"));
            q.ParamByName(QStringLiteral("D")).SetAsBlob(blob);
            q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
    }

    // A row marks a change of activity: its status holds from datum until the next row, so a
    // period needs a second row to end it.
    void Telematik(int mandant, TDateTime datum, int status, int team = 0)
    {
        Run(QStringLiteral("INSERT INTO TMKNRD8 (Mandant, KartenNr, Datum, Status, Team, Slot) "
                           "VALUES (:M, :K, :D, :S, :T, 0)"),
            {mandant, Karte, datum, status, team});
    }

    struct Ev
    {
        int kind;
        long long begin; // minutes from a base
        long long end;
        bool team;
        bool operator==(const Ev &) const = default;
    };
    // Walks the linked list and gives the times in minutes from base; events before base come out
    // negative.
    static std::vector<Ev> Events(TObjZeitprognose &p, TDateTime base)
    {
        std::vector<Ev> out;
        for (const THSEvent *e = p.fDispoInfos->GetEventList()->Head(); e; e = e->Next)
            out.push_back(
                {e->Kind, minutes(e->StartTime - base), minutes(e->EndTime - base), e->Team});
        return out;
    }

    QString m_dbDir;
};

INSTANTIATE_TEST_SUITE_P(Engines, Zeitprognose, AllEngines, PrintEngine);

TEST_P(Zeitprognose, TelematicsRowsAfterAnArchiveOutsideTheWindow)
{
    const TDateTime t = EncodeDateTime(2026, 3, 10, 6);
    // The latest archive file ends 40 days before the latest telematics row: not loaded.
    Datei(1, 1, QStringLiteral("missing.ddd"), std::floor(t) - 40.0 + 0.5);
    Telematik(1, t, 3);
    Telematik(1, t + 4 * Hour, 0);
    Telematik(1, t + 4 * Hour, 2);    // same time: passed over
    Telematik(2, t + 4.5 * Hour, 2);  // another tenant's row
    Telematik(1, t + 5 * Hour, -1);   // unknown counts as rest
    Telematik(1, t + 6 * Hour, 3, 1); // in a crew
    Telematik(1, t + 7 * Hour, 0);    // the last row adds nothing

    TObjZeitprognose p;
    // A fixed clock later than the data keeps the result independent of the day the test runs.
    p.SetClock([] { return EncodeDateTime(2027, 1, 1); });
    p.SetMandant(1);
    // With no reference date given, the forecast refers to the end of the data, here the last row
    // at t + 7:00.
    p.Bezugsdatum = 0;
    p.BerechnePrognose(Karte, true);
    // 4 and above are the statuses of a finished evaluation: within the limits, warning or
    // violation. Which one it is does not matter here.
    EXPECT_GE(p.Status, 4);
    EXPECT_DOUBLE_EQ(p.fDispoInfos->SigniertBis, 0);
    EXPECT_EQ(minutes(p.fDispoInfos->UnsigniertBis - t), 7 * 60);
    // The synthetic rest is 45:00 plus one day, 69 hours. The rest from 240 and the unknown
    // activity from 300 join into one event up to 360, where the crew's driving begins.
    const std::vector<Ev> expected = {
        {0, -69 * 60, 0, false}, // the synthetic weekly rest
        {3, 0, 240, false},
        {0, 240, 360, false},
        {3, 360, 420, true},
    };
    EXPECT_EQ(Events(p, t), expected);
    // Only the last hour counts: the two hours of rest before it are longer than the 45 minutes
    // that end a block, so the first four hours of driving drop out.
    EXPECT_EQ(minutes(p.Ergebnis.Block.Driving), 60);
    EXPECT_EQ(minutes(p.Ergebnis.Bezugszeit - t), 420);
}

TEST_P(Zeitprognose, NoDataIsNotEvaluated)
{
    // Another tenant's rows do not count for this one.
    Telematik(2, EncodeDateTime(2026, 3, 10, 6), 3);
    Telematik(2, EncodeDateTime(2026, 3, 10, 9), 0);
    for (bool mitTelematik : {true, false}) {
        SCOPED_TRACE(mitTelematik);
        TObjZeitprognose p;
        p.SetMandant(1);
        p.Bezugsdatum = 0;
        p.BerechnePrognose(Karte, mitTelematik);
        EXPECT_EQ(p.Status, 0);
        // Berechne would put a synthetic weekly rest into an empty list, so an empty list shows
        // that the evaluation was not started at all.
        EXPECT_EQ(p.fDispoInfos->GetEventList()->Head(), nullptr);
    }
}

TEST_P(Zeitprognose, ArchivedCardFromTheArchiveOrTheDatabase)
{
    const QByteArray datei = CardSampleFiles::SampleCardFile(false, {});
    ASSERT_FALSE(datei.isEmpty());
    // What the card holds, read by the card model.
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    // QBuffer needs a modifiable array and keeps a pointer to it, so the copy must live as long as
    // the buffer.
    QByteArray kopie = datei;
    QBuffer buffer(&kopie);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(karte.LoadFromStream(buffer, false));
    karte.VervollstaendigeTaetigkeiten(false);
    ASSERT_GT(karte.GetTaetigkeitsAnzahl(), 0);
    TDateTime letzte = 0;
    // Takes the latest end over all activities instead of trusting their order; the forecast must
    // arrive at the same time.
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i)
        letzte = std::max(letzte, karte.GetTaetigkeit(i)->Ende);
    // Midnight of the last day. The archive row is given noon of that day, so the exact end
    // expected below can only come from the activities in the download itself.
    const TDateTime bis = std::floor(letzte);

    struct Case
    {
        int ort; // archive location
        bool fileOnDisk;
        bool blob;
        bool evaluated;
    };
    // Location 0 reads the file on disk, 1 and 2 the database column. The last two cases hold the
    // download only in the other place, which must not serve as a substitute.
    const Case cases[] = {
        {0, true, false, true},  {1, false, true, true}, {2, false, true, true},
        {0, false, true, false}, // the file is missing: no data, not "within limits"
        {1, true, false, false}, // no download in the database column
    };
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ort * 100 + c.fileOnDisk * 10 + c.blob);
        // Leaves the row of this case as the only one, so that no earlier download can be picked
        // instead.
        Run(QStringLiteral("DELETE FROM ARCHIVDATEIEN"), {});
        const QString name = QStringLiteral("karte%1.ddd").arg(++id);
        QFile::remove(m_dbDir + QStringLiteral("/archiv/m0001/") + name);
        if (c.fileOnDisk) {
            // The file is closed at the end of this block, which flushes it before the forecast
            // reads it.
            QFile f(m_dbDir + QStringLiteral("/archiv/m0001/") + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(datei);
        }
        Datei(id, 1, name, bis + 0.5, c.blob ? datei : QByteArray());
        {
            // Must come before the forecast object is set up, since that takes over the archive
            // location, as checked below. The record is read first so that the other settings keep
            // their values.
            tuEinstellungen e(&m_connection);
            TRecEinstellungenAllgemein rec = e.GetEinstellungenAllgemein(1, QString());
            rec.Mandant = 1;
            rec.Archivierungsziel = c.ort;
            e.SetEinstellungenAllgemein(rec);
        }
        TObjZeitprognose p;
        p.SetMandant(1);
        EXPECT_EQ(p.Archivierungsort, c.ort);
        p.Bezugsdatum = 0;
        p.BerechnePrognose(Karte, false);
        if (!c.evaluated) {
            EXPECT_EQ(p.Status, 0);
            continue;
        }
        EXPECT_GE(p.Status, 4);
        EXPECT_EQ(minutes(p.fDispoInfos->SigniertBis - letzte), 0);
        EXPECT_EQ(minutes(p.Ergebnis.Bezugszeit - letzte), 0);
        // Nothing that begins more than 35 days before the reference day is loaded; the first
        // event is the synthetic weekly rest ending at the first loaded activity.
        const THSEvent *first = p.fDispoInfos->GetEventList()->Head();
        // Both pointers are checked with assertions that end the test, because the next check
        // reads through them.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->Next, nullptr);
        EXPECT_GE(first->Next->StartTime, bis - 35.0);
        // A second forecast of another card on the same object is refused.
        const TDateTime vorher = p.Ergebnis.Bezugszeit;
        // The refusal shows in the result: Bezugszeit still belongs to the first card. A caller
        // needs a new object for each card.
        p.BerechnePrognose(QStringLiteral("OTHER000000000100"), false);
        EXPECT_DOUBLE_EQ(p.Ergebnis.Bezugszeit, vorher);
    }
}

} // namespace
