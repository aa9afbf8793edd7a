#include "MainWindowFixture.h"

#include "HvbMain.h"
#include "auto_functions.h"
#include "db_params.h"
#include "program_links.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrl>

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
        TRecEinstellungenLogbuch l = e.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN"));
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

TEST_F(MainWindowTest, TerminalTransferEntryStartsOneProgramAndClosingWaitsForIt)
{
    QTemporaryDir programm;
    ASSERT_TRUE(QFile::link(QStringLiteral(DROVANA_BINARY_DIR "/tests/app/main/linkstub/linkstub"),
                            programm.filePath(QStringLiteral("drovana_ta"))));
    const QString log = programm.filePath(QStringLiteral("log"));
    qputenv("DROVANA_LINKSTUB_LOG", log.toLocal8Bit());
    qputenv("DROVANA_RPC_DIR", programm.path().toLocal8Bit());

    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    ASSERT_NE(w.Links(), nullptr);
    w.Links()->ProgrammVerzeichnis = programm.path();
    QAction *eintrag = w.Aktion(QStringLiteral("mmTerminalDatentransfer"));
    ASSERT_TRUE(eintrag->isEnabled());
    w.Ausloesen(eintrag);
    w.Ausloesen(eintrag);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen =
        QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(zeilen.count(QStringLiteral("INITFINISHED")), 1) << "one program was started";
    EXPECT_EQ(zeilen.last(), QStringLiteral("ACTIVATEPROGRAM"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("SETBENUTZER ADMIN")));

    SetUnattendedMode(false);
    QStringList meldungen;
    SetUserMessageHandler([&](const QString &text, int, const TMsgDlgButtons &) {
        meldungen << text;
        return int(mrNo);
    });
    EXPECT_FALSE(w.close()) << "the window stays while the program runs";
    EXPECT_EQ(meldungen.value(0),
              QStringLiteral("(265) Programme noch aktiv. Bitte zuvor beenden!"));
    SetUserMessageHandler({});
    SetUnattendedMode(true);
    w.Links()->FreeLinkedPrograms();
    qunsetenv("DROVANA_LINKSTUB_LOG");
    qunsetenv("DROVANA_RPC_DIR");
}

namespace {

/** Takes the addresses the program hands to the desktop instead of a browser. */
class UrlFaenger : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> Geoeffnet;
public Q_SLOTS:
    void oeffne(const QUrl &url) { Geoeffnet << url; }
};

} // namespace

TEST_F(MainWindowTest, InternetEntryOpensTheConfiguredWebAddressOnly)
{
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "InternetAdresse=https://partner.example.com/drovana\n")
                    .arg(Ordner())
                    .toUtf8());
    UrlFaenger faenger;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &faenger, "oeffne");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &faenger, "oeffne");
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    w.Ausloesen(w.Aktion(QStringLiteral("pmInfoInternet")));
    EXPECT_EQ(faenger.Geoeffnet,
              QList<QUrl>({QUrl(QStringLiteral("https://partner.example.com/drovana"))}));

    // A setting that is no web address falls back to the maker's address.
    SchreibeIni(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n"
                               "InternetAdresse=file:///etc/passwd\n")
                    .arg(Ordner())
                    .toUtf8());
    faenger.Geoeffnet.clear();
    w.Ausloesen(w.Aktion(QStringLiteral("pmInfoInternet")));
    EXPECT_EQ(faenger.Geoeffnet, QList<QUrl>({QUrl(QStringLiteral("https://www.drovana.de/"))}));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

#include "auto_functionsWindowTest.moc"
