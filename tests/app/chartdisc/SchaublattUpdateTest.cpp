// The check and the update of the chart-disc tables on every engine: discs without activities,
// activities without a disc, periods of discs against their activities, the take-over of discs
// from a table of an older layout, and the rollback of a cancelled update.

#include "fo_SchaublattUpdate_logic.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_hcomplib_text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace TestEngines;

// GoogleTest finds this function through the namespace of QString, so it has to stand in the one
// Qt is built with. Without it a failed comparison would list a string character by character
// instead of as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Goes through the conversion of the program, so the tests store times in the same form as the
// program does.
TDateTime Um(int tag, int stunde, int minute = 0)
{
    return HvbMain::QDateTimeToDateTime(QDateTime(QDate(2024, 3, tag), QTime(stunde, minute)));
}

// Fills the tables with one example of each state the run has to tell apart, so that both the
// check and the update can be tested with the same rows. Because the tests compare exact counts,
// four discs and seven activities, a row added here changes the expectations in several of them.
class SchaublattUpdate : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen(
            {QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"), QStringLiteral("LOGBUCH")});
        // A failure while the tables are created does not end this function by itself, so it has
        // to be asked for before rows are inserted.
        if (Stopped())
            return;
        SetUnattendedMode(true);
        // Disc 1 begins at 06:00, its activities at 05:00; disc 2 has no activities; the
        // activities of disc 9 have no disc; disc 3 is wider than its activities on both
        // sides; disc 4 matches its activity to the second.
        Scheibe(1, Um(4, 6), Um(4, 18));
        Taetigkeit(1, 1, Um(4, 5), Um(4, 5, 40));
        // This activity crosses the beginning of the disc at 06:00. It separates a deletion of
        // what lies completely before the disc from one of everything that begins before it.
        Taetigkeit(2, 1, Um(4, 5, 50), Um(4, 6, 10));
        Taetigkeit(3, 1, Um(4, 6, 10), Um(4, 17));
        Scheibe(2, Um(5, 6), Um(5, 18));
        // Disc 9 is never created, which makes these two activities orphans. They share one disc
        // number so that the protocol can be seen to combine them in one line.
        Taetigkeit(4, 9, Um(6, 7), Um(6, 8));
        Taetigkeit(5, 9, Um(6, 8), Um(6, 9));
        Scheibe(3, Um(7, 6), Um(7, 18));
        Taetigkeit(6, 3, Um(7, 7), Um(7, 17));
        Scheibe(4, Um(8, 8), Um(8, 10));
        Taetigkeit(7, 4, Um(8, 8), Um(8, 10));
        // The record counter knows the numbers given above.
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO SATZZAEHLER (Tabelle, LastID) VALUES "
                                        "('SBKOPF', 4)")));
    }

    // The table name is put into the text of the statement because a name cannot be bound as a
    // parameter. This lets the same helper fill the older table, whose columns include all those
    // used here. The card matters for the take-over, where it helps to tell the discs apart.
    void Scheibe(int id, TDateTime beginn, TDateTime ende, const QString &tabelle = "SBKOPF",
                 int karte = 7)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO %1 (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende) VALUES (:ID, 1, :K, -1, :D, :B, :E)")
                     .arg(tabelle));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // The disc number is stored without a look at SBKOPF, so activities can be given to a disc
    // that is missing or that stands in the older table.
    void Taetigkeit(int id, int scheibe, TDateTime beginn, TDateTime ende)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) "
                                "VALUES (:ID, :S, :B, :E, 3)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("S")).SetAsInteger(scheibe);
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** A run on the test's connection whose log goes into the test folder. */
    std::unique_ptr<SchaublattUpdateRun> Lauf()
    {
        // The run keeps the address of the connection and its callback keeps the fixture, so it
        // must not outlive the test.
        auto l = std::make_unique<SchaublattUpdateRun>(&m_connection);
        l->Caption = QStringLiteral("DRO|VANA Schaublätter prüfen und aktualisieren [05075]");
        l->ProgrammVerzeichnis = m_dir.path();
        l->Benutzer = QStringLiteral("TESTER");
        l->Mandant = 1;
        // Switched on for the common case. The test of the take-over turns it off again.
        l->CheckZeitraum = true;
        // Each report overwrites the one before, so after a run the two members hold its final
        // status.
        l->OnStatus = [this](int art, const QString &text) {
            m_status = art;
            m_statustext = text;
        };
        return l;
    }

    /** The protocol lines from the one beginning with `von` up to the next empty line. */
    static QStringList Abschnitt(const QStringList &p, const QString &von)
    {
        // The heading must match a whole line. If it is missing, a line naming it is returned, so
        // that the comparison fails with a readable reason instead of against an empty list.
        const qsizetype i = p.indexOf(von);
        if (i < 0)
            return {QStringLiteral("missing: ") + von};
        // The search starts at the heading, and the empty line itself is not part of the result. A
        // null string equals an empty one in Qt, so it finds such lines.
        const qsizetype ende = p.indexOf(QString(), i);
        return p.mid(i, ende - i);
    }

    int m_status = 0;
    QString m_statustext;
};

// Each test below runs once for every engine in the list, with names built by PrintEngine, so a
// failure shows which engine it belongs to.
INSTANTIATE_TEST_SUITE_P(Engines, SchaublattUpdate, AllEngines, PrintEngine);

// Builds the expected protocol line with the number right-aligned to seven places: 101 gets four
// blanks in front and 1 gets six. The three texts are replaced in one call, so a percent sign in
// one of them would not be taken for a placeholder.
QString Sb(int id, const QString &von, const QString &bis, const QString &rest)
{
    return QStringLiteral("SB: %1 %2 - %3 %4").arg(id, 7).arg(von, bis, rest);
}

} // namespace

// The figures follow from the rows of the fixture: of four discs only disc 2 has no activities,
// and it is counted again under its year and its month.
TEST_P(SchaublattUpdate, CheckReportsWhatTheUpdateWouldRepair)
{
    auto lauf = Lauf();
    ASSERT_TRUE(lauf->Pruefen()) << lauf->Protokoll().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_status, SchaublattUpdateRun::StatusRuhe);
    EXPECT_EQ(m_statustext, QStringLiteral("Prüfung erfolgreich durchgeführt"));
    const QStringList &p = lauf->Protokoll();
    EXPECT_EQ(p.value(0), QStringLiteral("DRO|VANA Schaublätter prüfen und aktualisieren [05075]"));
    EXPECT_EQ(Abschnitt(p, QStringLiteral("Schaublätter mit / ohne Tätigkeiten")),
              QStringList({
                  QStringLiteral("Schaublätter mit / ohne Tätigkeiten"),
                  Sb(1, "04.03.2024 06:00:00", "04.03.2024 18:00:00", "(=   3 Tätigkeiten)"),
                  Sb(2, "05.03.2024 06:00:00", "05.03.2024 18:00:00", "(OHNE TÄTIGKEITEN)"),
                  Sb(3, "07.03.2024 06:00:00", "07.03.2024 18:00:00", "(=   1 Tätigkeiten)"),
                  Sb(4, "08.03.2024 08:00:00", "08.03.2024 10:00:00", "(=   1 Tätigkeiten)"),
                  QStringLiteral("Anzahl Schaublätter......: 4"),
                  QStringLiteral("- davon mit Tätigkeiten..: 3"),
                  QStringLiteral("- davon ohne Tätigkeiten.: 1"),
                  QStringLiteral("  - davon aus 2024.......: 1"),
                  QStringLiteral("    - davon aus Mär......: 1"),
              }));
    // The first five lines, the heading and one line for each disc number found, are skipped. The
    // total of 4 counts those numbers, 1, 3, 4 and 9, and not the seven rows of the table.
    EXPECT_EQ(Abschnitt(p, QStringLiteral("Tätigkeiten mit / ohne Schaublätter")).mid(5),
              QStringList({
                  QStringLiteral("Anzahl Tätigkeiten.......: 4"),
                  QStringLiteral("- davon mit Schaublatt...: 3"),
                  QStringLiteral("- davon ohne Schaublatt..: 1"),
                  QStringLiteral("  - davon aus 2024.......: 1"),
                  QStringLiteral("    - davon aus Mär......: 1"),
              }));
    // The period of an orphan is taken from its activities: 07:00 to 08:00 and 08:00 to 09:00 give
    // 07:00 to 09:00.
    EXPECT_TRUE(
        p.contains(Sb(9, "06.03.2024 07:00:00", "06.03.2024 09:00:00", "(OHNE SCHAUBLATT)")));
    // The period in brackets is that of the activities and the one before it that of the disc.
    // Disc 2 has no activities to compare with, so three discs are checked: 4 agrees, while 1 and
    // 3 do not.
    const QStringList zeitraum = Abschnitt(p, QStringLiteral("Zeitraumprüfung"));
    EXPECT_EQ(zeitraum.mid(3), QStringList({
                                   Sb(1, "04.03.2024 06:00:00", "04.03.2024 18:00:00",
                                      "(04.03.2024 05:00:00 - 04.03.2024 17:00:00)"),
                                   Sb(3, "07.03.2024 06:00:00", "07.03.2024 18:00:00",
                                      "(07.03.2024 07:00:00 - 07.03.2024 17:00:00)"),
                                   QStringLiteral("Anzahl Schaublätter......: 3"),
                                   QStringLiteral("- davon Zeitraum korrekt.: 1"),
                                   QStringLiteral("- davon Zeitraum falsch..: 2"),
                                   QStringLiteral("  - davon aus 2024.......: 2"),
                                   QStringLiteral("    - davon aus Mär......: 2"),
                               }));
    // "nur fehlerhafte Daten protokollieren": discs with activities give no lines.
    lauf->AllesProtokollieren = false;
    // The same object runs a second time. As the line of disc 4 was in the first protocol, its
    // absence also shows that a run begins with a fresh protocol.
    ASSERT_TRUE(lauf->Pruefen());
    EXPECT_FALSE(lauf->Protokoll().contains(
        Sb(4, "08.03.2024 08:00:00", "08.03.2024 10:00:00", "(=   1 Tätigkeiten)")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 7)
        << "a check changes nothing";
}

// The repairs depend on the kind of fault: a disc without activities and activities without a disc
// are deleted, and a disc whose activities begin too early loses those before it.
TEST_P(SchaublattUpdate, UpdateDeletesOrphansAndTheEarlyActivitiesInOneTransaction)
{
    auto lauf = Lauf();
    ASSERT_TRUE(lauf->Aktualisieren()) << lauf->Protokoll().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_status, SchaublattUpdateRun::StatusErfolg);
    EXPECT_EQ(m_statustext, QStringLiteral("Schaublattaktualisierung erfolgreich durchgeführt"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE ID = 2")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID_SBKopf = 9")), 0);
    // Of disc 1 only the activity lying completely before 06:00 goes; 05:50 to 06:10 stays.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID_SBKopf = 1")), 2);
    // The deleted activity is the one from 05:00 to 05:40.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID = 1")), 0);
    // Disc 3, wider on both sides, is left as it is.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID_SBKopf = 3")), 1);
    const QStringList &p = lauf->Protokoll();
    EXPECT_TRUE(p.contains(Sb(2, "05.03.2024 06:00:00", "05.03.2024 18:00:00", "(GELÖSCHT)")));
    // One line stands for both deleted activities of disc 9, with their number in brackets.
    EXPECT_TRUE(p.contains(
        Sb(9, "06.03.2024 07:00:00", "06.03.2024 09:00:00", "(=   2 Tätigkeiten gelöscht)")));
    EXPECT_TRUE(p.contains(
        Sb(1, "04.03.2024 06:00:00", "04.03.2024 18:00:00", "(=   1 Tätigkeiten gelöscht)")));
    // The check counts two wrong periods, the update only one, because disc 3 is not repaired and
    // so must not be reported as updated.
    EXPECT_TRUE(p.contains(QStringLiteral("- davon Zeitraum falsch..: 1 (AKTUALISIERT)")));
    EXPECT_TRUE(p.contains(QStringLiteral("Aktualisierung erfolgreich durchgeführt.")));
    // Exactly one entry is expected in the logbook table for the whole update, however many rows
    // it changed.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DBREORG' AND "
                                    "Meldung = 'Aktualisierung Schaublatt-Tabelle durchgeführt' "
                                    "AND Stufe = 10")),
              1);
    QFile log(QDir(m_dir.path()).filePath(QStringLiteral("SchaublattUpdate.log")));
    EXPECT_TRUE(log.exists());
}

// The cancel comes in the middle of the work, when rows have already been deleted, so unchanged
// counts can only come from the rollback.
TEST_P(SchaublattUpdate, CancelledUpdateRollsEverythingBack)
{
    auto lauf = Lauf();
    int zeilen = 0;
    // The third progress call sets the flag on the running object, as a user would while the
    // update is under way. The position depends on how often the run reports progress: if that
    // changes, the cancel might come before anything was deleted and the test would prove less.
    lauf->OnFortschritt = [&](int, int) {
        if (++zeilen == 3) // after disc 2 was deleted
            lauf->Abbruch = true;
    };
    lauf->OnNachrichten = [] {};
    EXPECT_FALSE(lauf->Aktualisieren());
    EXPECT_TRUE(lauf->Protokoll().contains(QStringLiteral("Aktualisierung abgebrochen.")));
    // Four discs and seven activities are the numbers of the fixture, so disc 2 is back.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 4);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 7);
    // The log file belongs to a completed update, and a cancelled one leaves none behind.
    EXPECT_FALSE(
        QFile::exists(QDir(m_dir.path()).filePath(QStringLiteral("SchaublattUpdate.log"))));
}

// The older table holds one disc for each outcome: 100 is already present, 101 is taken over, and
// 102 is left out because it has no activities.
TEST_P(SchaublattUpdate, DiscsOfAnOlderTableAreTakenOverWithTheirActivities)
{
    // This table is not among those the fixture creates, so the test makes it itself, and the
    // update is expected to remove it.
    ASSERT_TRUE(Exec(QStringLiteral(
        "CREATE TABLE OLD_SBKopf_1 (ID INTEGER NOT NULL, Mandant INTEGER, ID_Karte INTEGER, "
        "ID_Fahrzeug INTEGER, Datum DATE, Beginn TIMESTAMP, Ende TIMESTAMP, Dauer TIMESTAMP, "
        "KMBeginn INTEGER, KMEnde INTEGER, GefKM INTEGER, AusgewKM INTEGER, Team INTEGER, "
        "ErfDatum TIMESTAMP, ErfBenutzer VARCHAR(8), PRIMARY KEY (ID))")));
    Scheibe(100, Um(8, 8), Um(8, 10), QStringLiteral("OLD_SBKopf_1")); // = disc 4
    Scheibe(101, Um(11, 6), Um(11, 14), QStringLiteral("OLD_SBKopf_1"));
    // These activities stand in the current table and name disc 101, which SBKOPF does not know.
    // To the update they look like orphans until the disc is taken over, so the take-over must
    // come before the deletion or they would be lost.
    Taetigkeit(20, 101, Um(11, 6), Um(11, 10));
    Taetigkeit(21, 101, Um(11, 10), Um(11, 14));
    Scheibe(102, Um(12, 6), Um(12, 14), QStringLiteral("OLD_SBKopf_1"), 8); // no activities

    auto lauf = Lauf();
    // Leaves out the comparison of periods, which plays no part in the take-over.
    lauf->CheckZeitraum = false;
    ASSERT_TRUE(lauf->Pruefen());
    const QStringList pruefung =
        Abschnitt(lauf->Protokoll(), QStringLiteral("Schaublätter aus alter Tabelle übernehmen"));
    // Only the disc to be taken over gets a line of its own. The three kinds, one of each, add up
    // to the total of 3, and the year and month lines break down the disc without activities.
    EXPECT_EQ(pruefung.mid(1), QStringList({
                                   QStringLiteral("SB:     101 11.03.2024 06:00:00 - "
                                                  "11.03.2024 14:00:00"),
                                   QStringLiteral("Anzahl Schaublätter......: 3"),
                                   QStringLiteral("- davon bereits vorhanden: 1"),
                                   QStringLiteral("- davon werden übernommen: 1"),
                                   QStringLiteral("- davon ohne Tätigkeiten.: 1"),
                                   QStringLiteral("  - davon aus 2024.......: 1"),
                                   QStringLiteral("    - davon aus Mär......: 1"),
                               }));

    // The update follows the check on the same object, so the check must have left the older table
    // in place.
    ASSERT_TRUE(lauf->Aktualisieren()) << lauf->Protokoll().join(QLatin1Char('\n')).toStdString();
    // The taken-over disc has a new number and its two activities.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID_SBKopf = 101")), 0);
    // The record counter stands at 4, so a number above that can only have been given by the
    // take-over. The join yields a row for each activity, and 2 proves that both were moved to the
    // new number.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF K, SBEREIGNISSE E WHERE "
                                    "E.ID_SBKopf = K.ID AND K.ID_Karte = 7 AND K.ID > 4")),
              2);
    // Card 8 was used for disc 102 alone, so no row means that it was not taken over.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE ID_Karte = 8")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = "
                                    "'Datenübernahme aus \"alter\" Schaublatt-Tabelle "
                                    "durchgeführt'")),
              1);
    // The older table is dropped afterwards, whatever case the engine gives its name.
    bool alteDa = false;
    // The names are read again after the update, and the search ignores case because engines may
    // store an unquoted name in another one.
    for (const QString &t : m_connection.GetTableNames())
        alteDa = alteDa || t.contains(QStringLiteral("OLD_"), Qt::CaseInsensitive);
    EXPECT_FALSE(alteDa);
}
