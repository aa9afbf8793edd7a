// The database tools of the options menu that open a window of their own, run from the menu.

#include "MainWindowFixture.h"

#include "HvbMain.h"
#include "un_ArchivHilfen.h"

#include <QAction>
#include <QFileInfo>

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

// "Datenbank neu erstellen": after the long question the window copies every table into a new
// file under the maintenance marker "Create"; the program works on with the same data, shared
// again, and the old file is parked.
TEST_F(MainWindowTest, RecreatingTheDatabaseKeepsTheDataUnderTheMarkerCreate)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    THvbConnection *c = DM->Connection();
    {
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe) VALUES (1, 1, 'ADMIN', 'TEST', 'vorher', 0)"));
        ASSERT_TRUE(q.ExecSQL());
    }
    const int benutzer = Zahl(c, QStringLiteral("SELECT COUNT(*) FROM BENUTZER"));
    const int tabellen = int(c->GetTableNames().size());
    const QString datei = QDir(Ordner()).filePath(QStringLiteral("drovana.abs"));

    SetUnattendedMode(false);
    QStringList meldungen;
    QString marker;
    SetUserMessageHandler([&](const QString &text, int, const TMsgDlgButtons &) {
        meldungen << text;
        if (text == QStringLiteral("Datenbank erfolgreich erstellt !"))
            marker = LeseDBWartungLog(datei);
        return int(mrYes);
    });
    w.Ausloesen(w.Aktion(QStringLiteral("mmExtrasDatenbankErstellen")));
    SetUserMessageHandler({});
    SetUnattendedMode(true);

    ASSERT_EQ(meldungen.size(), 2) << meldungen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(meldungen[0].startsWith(
        QStringLiteral("Datenbank neu erstellen ?\n\nFolgende Wartungsarbeiten werden "
                       "durchgeführt\n- Erstellen einer neuen, leeren Datenbank")));
    EXPECT_TRUE(
        meldungen[0].endsWith(QStringLiteral("\n\nSoll die Datenbank neu erstellt werden ?")));
    EXPECT_EQ(meldungen[1], QStringLiteral("Datenbank erfolgreich erstellt !"));
    EXPECT_EQ(marker, QStringLiteral("Create"));
    EXPECT_FALSE(QFile::exists(GetDBWartungLogName(datei))) << "the marker is removed";
    ASSERT_TRUE(c->Connected());
    EXPECT_FALSE(c->Exclusive());
    EXPECT_EQ(int(c->GetTableNames().size()), tabellen);
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM BENUTZER")), benutzer);
    EXPECT_EQ(Zahl(c, QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Meldung = 'vorher'")), 1);
    EXPECT_TRUE(
        QFileInfo::exists(QDir(Ordner()).filePath(QStringLiteral("drovana_old.sqlite.tmp"))));
}
