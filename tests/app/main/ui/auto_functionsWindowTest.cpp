#include "MainWindowFixture.h"

#include "HvbMain.h"
#include "auto_functions.h"
#include "db_params.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"

#include <QAction>
#include <QDate>
#include <QLabel>

namespace {

int Zahl(THvbConnection *c, const QString &sql)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    if (!q.Open() || q.Eof())
        return -1;
    return q.FieldByName(q.GetFieldNames().value(0)).AsInteger();
}

} // namespace

TEST_F(MainWindowTest, StartUpReorganisesTheLogbookAndLeavesTheImportAsSet)
{
    const TDateTime heute = DateOnly(Now());
    {
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = Ordner();
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(dm.CheckDatenbank(false, true));
        tuEinstellungen e(dm.Connection());
        TRecEinstellungenLogbuch l = e.GetLogbuchEinstellungen(1, true, QStringLiteral("ADMIN"));
        l.AutomatischeReorganisation = true;
        l.Zeitpunkt = 0; // at program start
        l.IntervallTage = 30;
        l.TageBehalten = 90;
        l.Umfang = 0;
        l.LetzteReorganisation = heute - 30;
        e.SetLogbuchEinstellungen(l);
        THvbQuery q;
        q.SetConnection(dm.Connection());
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe) VALUES (:D, 1, 'ADMIN', 'TEST', 'alt', 0)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(heute - 120);
        ASSERT_TRUE(q.ExecSQL());
        dm.CloseDatabase();
    }

    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = 'alt'")), 0);
    const QString bis = QDate::currentDate().addDays(-90).toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DBREORG' AND "
                                     "Meldung = 'Logbuch reorganisiert bis: ") +
                          bis + QStringLiteral("'")),
              1);
    EXPECT_TRUE(w.laAutodateiimport->text().isEmpty()) << "the label is emptied afterwards";

    // The automatic import is offered; the user's setting leaves it off.
    QAction *eintrag = w.Aktion(QStringLiteral("mmDatenAutoDateiimport"));
    EXPECT_TRUE(eintrag->isEnabled());
    EXPECT_TRUE(eintrag->isCheckable());
    EXPECT_FALSE(eintrag->isChecked());
    ASSERT_NE(w.GetAutoImport(), nullptr);
    EXPECT_FALSE(w.GetAutoImport()->TimerAktiv());
    EXPECT_FALSE(w.IsUnterformularAktiv());
}
