#include "MainWindowFixture.h"

#include "HvbMain.h"
#include "db_params.h"
#include "fo_EditEinstellungen.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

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

TEST_F(MainWindowTest, SettingsWindowSavesToEveryTenantAndIsReadOnlyBelowAdministrators)
{
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = Ordner();
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    ASSERT_TRUE(dm.CheckDatenbank(false, true));
    THvbConnection *c = dm.Connection();
    {
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(QStringLiteral("INSERT INTO MANDANT (ID, Mandant, Name) VALUES (900, 2, 'Zwei')"));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    QTemporaryDir autoDir;

    const struct
    {
        const char *why;
        int stufe;
        bool bearbeitbar;
    } cases[] = {{"level 8999 reads only", 8999, false}, {"administrator", 9000, true}};
    for (const auto &f : cases) {
        SCOPED_TRACE(f.why);
        TfoEditEinstellungen w(c);
        w.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        w.RecBenutzer.Stufe = f.stufe;
        w.RecBenutzer.ID = -1; // no tenant assignment: every tenant is listed
        w.Kartenleser = {QStringLiteral("Virtual PCD 00 00"),
                         QStringLiteral("OMNIKEY CardMan 3x21 00 00")};
        w.KartenleserGesetzt = true;
        w.Laden();
        EXPECT_EQ(w.rcEinstellungen->widget(0)->isEnabled(), f.bearbeitbar);
        EXPECT_EQ(w.bbSpeichern->isVisibleTo(&w), f.bearbeitbar);
        EXPECT_EQ(w.bbEinlesen->isVisibleTo(&w), f.bearbeitbar);
        EXPECT_EQ(w.cbMandant->count(), 2);
        EXPECT_EQ(w.cbKartenleser->count(), 1) << "the virtual reader is no supported model";
        if (!f.bearbeitbar) {
            EXPECT_FALSE(w.bbSpeichernClick());
            continue;
        }
        w.edAutoimportSek->setValue(300);
        EXPECT_FALSE(w.edLogbuchAutoReorgInterval->isEnabled() &&
                     !w.cbLogbuchAutoReorg->isChecked());
        w.cbLogbuchAutoReorg->setChecked(true);
        EXPECT_TRUE(w.edLogbuchAutoReorgInterval->isEnabled());
        w.cbLogbuchAutoReorgZeitpunkt->setCurrentIndex(0);
        w.edLogbuchMinAnzTage->setValue(45);
        w.edAutoImportVerzeichnis->setText(autoDir.path());
        EXPECT_TRUE(w.bbSpeichern->isEnabled());
        ASSERT_TRUE(w.bbSpeichernClick()) << w.Fehlertexte().join(QLatin1Char('|')).toStdString();
        tuEinstellungen e(c);
        EXPECT_EQ(e.GetEinstellungenAllgemein(1, QString()).PruefintervallSekunden, 300);
        EXPECT_EQ(e.GetEinstellungenAllgemein(2, QString()).PruefintervallSekunden, 300);
        const TRecEinstellungenLogbuch lb =
            e.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN"));
        EXPECT_TRUE(lb.AutomatischeReorganisation);
        EXPECT_EQ(lb.Zeitpunkt, 0);
        EXPECT_EQ(lb.TageBehalten, 45);
        EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                         "'ALLGEMEIN' AND Meldung = 'Einstellungen geändert von "
                                         "Benutzer ADMIN'")),
                  1);
        // An empty import folder is refused before anything is written.
        w.edAutoImportVerzeichnis->clear();
        EXPECT_FALSE(w.bbSpeichernClick());
        EXPECT_EQ(w.Fehlertexte(),
                  QStringList({QStringLiteral("(220) Verzeichnis für autom. Dateiimport darf nicht "
                                              "leer sein")}));
    }
    dm.CloseDatabase();
}

TEST_F(MainWindowTest, PortTestWithoutUnitAsksForTheSearchAndEndsWith036)
{
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "[COMPorts]\nCOM1=/nonexistent/tty1\n")
                    .arg(Ordner())
                    .toUtf8());
    TfoEditEinstellungen w;
    w.RecBenutzer.Stufe = 9000;
    w.edFEPortDirekt->setValue(1);
    SetUnattendedMode(false);
    QStringList meldungen;
    SetUserMessageHandler([&](const QString &text, int, const TMsgDlgButtons &) {
        meldungen << text;
        return int(mrNo);
    });
    EXPECT_FALSE(w.bbFEDirektPruefenClick());
    SetUserMessageHandler({});
    SetUnattendedMode(true);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(
        QStringLiteral("(108) An COM1 wurde keine Fahrzeugeinheit gefunden!")));
    EXPECT_EQ(meldungen[1], QStringLiteral("(036) Es wurde keine Fahrzeugeinheit gefunden!"));
}
