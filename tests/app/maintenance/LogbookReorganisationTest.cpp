// The automatic reorganisation of the logbook on every engine: due after its interval, it
// deletes the rows older than the keep days in the scope of the settings and notes its run.

#include "logbook_reorg.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"

#include <QDate>
#include <QDateTime>

using namespace TestEngines;

namespace {

TDateTime Zeitpunkt(int jahr, int monat, int tag, int h, int m, int s)
{
    return QDateTimeToDateTime(QDateTime(QDate(jahr, monat, tag), QTime(h, m, s)));
}

class LogbookReorganisation : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")}); }

    void LogbuchZeile(TDateTime wann, int mandant, const char *benutzer)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe) VALUES (:D, :M, :B, 'TEST', 'alt', 0)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(wann);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(benutzer));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, LogbookReorganisation, AllEngines, PrintEngine);

} // namespace

TEST_P(LogbookReorganisation, RunsAfterTheIntervalInTheScopeOfTheSettings)
{
    const TDateTime jetzt = Zeitpunkt(2026, 12, 17, 10, 0, 0);
    const QString erwartetBis =
        QDate(2026, 12, 17).addDays(-90).toString(QStringLiteral("dd.MM.yyyy"));
    const struct
    {
        const char *why;
        int tageSeitLetztem;
        int umfang;
        QString sprache;
        bool strukturverwaltung;
        int bleiben; // of the five old rows and one young row
    } cases[] = {
        {"29 days after the last run", 29, 0, {}, false, 6},
        {"30 days, own user and tenant", 30, 0, {}, false, 4},
        {"30 days, own user, all tenants", 30, 1, {}, false, 3},
        {"30 days, everything", 30, 2, {}, false, 1},
        {"another language", 45, 2, QStringLiteral("EN"), false, 6},
        {"structure administration", 45, 2, {}, true, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM LOGBUCH")));
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM EINSTELLUNGEN")));
        const TDateTime alt = jetzt - 91;
        LogbuchZeile(alt, 1, "ADMIN");
        LogbuchZeile(alt, 1, "ADMIN");
        LogbuchZeile(alt, 2, "ADMIN");
        LogbuchZeile(alt, 1, "OTTO");
        LogbuchZeile(alt, 2, "OTTO");
        LogbuchZeile(jetzt - 89, 1, "ADMIN");

        tuEinstellungen einstellungen(&m_connection);
        TRecEinstellungenLogbuch e =
            einstellungen.GetLogbuchEinstellungen(1, true, QStringLiteral("ADMIN"));
        e.AutomatischeReorganisation = true;
        e.IntervallTage = 30;
        e.TageBehalten = 90;
        e.Umfang = c.umfang;
        e.LetzteReorganisation = DateOnly(jetzt) - c.tageSeitLetztem;
        einstellungen.SetLogbuchEinstellungen(e);

        TLogbuchReorgKontext k;
        k.Sprache = c.sprache;
        k.Strukturverwaltung = c.strukturverwaltung;
        k.Mandant = 1;
        k.Benutzer = QStringLiteral("ADMIN");
        k.Jetzt = jetzt;
        const bool laeuft = c.bleiben != 6;
        EXPECT_EQ(ReorganisiereLogbuch(&m_connection, e, k),
                  laeuft ? TLogbuchReorg::Reorganisiert : TLogbuchReorg::NichtFaellig);
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'TEST'")),
                  c.bleiben);
        const QString notiz = Wert(QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Bereich = "
                                                  "'DBREORG' AND Mandant = 1 AND Benutzer = "
                                                  "'ADMIN' AND Stufe = 0"));
        const TRecEinstellungenLogbuch gelesen =
            tuEinstellungen(&m_connection)
                .GetLogbuchEinstellungen(1, true, QStringLiteral("ADMIN"));
        if (laeuft) {
            EXPECT_EQ(notiz, QStringLiteral("Logbuch reorganisiert bis: ") + erwartetBis);
            EXPECT_NEAR(gelesen.LetzteReorganisation, DateOnly(jetzt), 1e-6);
        } else {
            EXPECT_TRUE(notiz.isEmpty());
            EXPECT_NEAR(gelesen.LetzteReorganisation, DateOnly(jetzt) - c.tageSeitLetztem, 1e-6);
        }
    }
}
