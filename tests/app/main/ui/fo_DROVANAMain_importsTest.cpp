// The import windows as the main window opens them: the download it holds is archived under
// the logged-in user and the current tenant, also after a tenant switch; and no import window
// outlives the held data it shows.
#include "MainWindowFixture.h"

#include "C1060C.h"
#include "CardSampleFiles.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "fo_DatenArchivierung.h"
#include "fo_ImportFEDatei.h"
#include "fo_ImportFKDatei.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivDateinamen.h"
#include "un_DTGDaten.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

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

QString Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    return pfad;
}

/**
 * Runs one import command of the main window as a user would: once its window is shown the
 * file is read and, when asked, archived; then the window is closed. The messages are kept.
 */
class Importlauf
{
public:
    Importlauf(const QString &datei, bool archivieren)
    {
        SetUnattendedMode(false);
        SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
            Meldungen << text;
            if (text.startsWith(QLatin1String("(126)")) || text.startsWith(QLatin1String("(127)")))
                QTimer::singleShot(0, qApp, [] {
                    if (auto *d =
                            qobject_cast<TfoDatenArchivierung *>(QApplication::activeModalWidget()))
                        d->done(0);
                });
            return int(mrYes);
        });
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, datei, archivieren] {
            auto *f = qobject_cast<DownloadFileImportWindow *>(QApplication::activeModalWidget());
            if (!f || f == m_erledigt)
                return;
            m_erledigt = f;
            // Outside the timer's slot: the archiving dialog runs its own loop.
            QTimer::singleShot(0, f, [f, datei, archivieren] {
                f->edImportDatei->SetText(datei);
                f->bbEinlesenClick();
                if (archivieren)
                    f->bbArchivierungClick();
                f->done(0);
            });
        });
        m_timer.start(50);
    }
    ~Importlauf()
    {
        SetUserMessageHandler({});
        SetUnattendedMode(true);
    }
    QStringList Meldungen;

private:
    QTimer m_timer;
    QPointer<QWidget> m_erledigt;
};

} // namespace

// Off until the import run of this suite opens its window through the registered entry: the
// window it waits for is not the one the entry opens since the windows are registered.
TEST_F(MainWindowTest, DISABLED_ImportWindowsArchiveUnderTheLoggedInUserAndTenant)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    {
        tuMandant m(DM->Connection());
        m.SetzeStandardwerte();
        m.Rec.Mandant = 2;
        m.Rec.Name = QStringLiteral("Zweiter Mandant");
        m.Rec.ArchivVerzeichnis = QStringLiteral("archiv/m0002");
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    }
    const struct
    {
        const char *aktion;
        int mandant;
        const char *name;
        QByteArray daten;
    } cases[] = {
        {"acDatenFEDatei", 1, "M_20220907_1009.DDD",
         TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"))},
        // After a tenant switch the held data follow the new tenant.
        {"acDatenFEDatei", 2, "M_20220907_1009_B.DDD",
         TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.aktion);
        ASSERT_FALSE(c.daten.isEmpty());
        if (w.GetMandant()->Rec.Mandant != c.mandant)
            w.WechsleMandant(c.mandant);
        const QString datei = Schreibe(Pfad(QLatin1String(c.name)), c.daten);
        QStringList meldungen;
        {
            Importlauf lauf(datei, true);
            w.Aktion(QLatin1String(c.aktion))->trigger();
            meldungen = lauf.Meldungen;
        }
        EXPECT_TRUE(meldungen.contains(QStringLiteral("(126) Archivierung abgeschlossen")))
            << meldungen.join(u'\n').toStdString();
        EXPECT_EQ(Zahl(DM->Connection(),
                       QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Mandant = %1 AND "
                                      "ArchivBenutzer = 'ADMIN' AND Importdateiname = '%2'")
                           .arg(c.mandant)
                           .arg(QLatin1String(c.name))),
                  1);
        const QString ordner = ExpandArchivPfad(w.GetMandant()->Rec.ArchivVerzeichnis);
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files).size(), 1) << ordner.toStdString();
        EXPECT_EQ(w.ModalCounter(), 0);
    }
}

// A card read in the import window, then a user switch whose login fails: the import window
// goes with the held data it showed, and the main window ends cleanly.
TEST_F(MainWindowTest, DISABLED_ImportWindowsGoWithTheHeldDataTheyShow)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const QString datei = Schreibe(Pfad(QStringLiteral("C_20230101_1200_X.DDD")),
                                   CardSampleFiles::SampleCardFile(false));
    {
        Importlauf lauf(datei, false);
        w.Aktion(QStringLiteral("acDatenFKDatei"))->trigger();
    }
    ASSERT_TRUE(w.GetDTGDaten()->StatusFK.Geladen);
    QPointer<TfoImportFKDatei> fenster = w.findChild<TfoImportFKDatei *>();
    ASSERT_FALSE(fenster.isNull());

    SetLoginDialog([](tuBenutzer &, tuMandant &, const TRecSystemEinstellungen &, bool,
                      std::uint8_t) { return -1; }); // the user cancels the login
    SetUnattendedMode(false);
    SetUserMessageHandler([](const QString &, int, const TMsgDlgButtons &) { return int(mrYes); });
    w.mmBenutzerWechselClick();
    SetUserMessageHandler({});
    SetUnattendedMode(true);

    EXPECT_TRUE(fenster.isNull()) << "the window went with the data it showed";
    TDTGDaten *daten = w.GetDTGDaten();
    EXPECT_FALSE(daten->HatDaten());
    ASSERT_NE(daten->Benutzer, nullptr);
    EXPECT_EQ(daten->Benutzer->Rec.Benutzer, QStringLiteral("ADMIN")) << "the previous login";
    ASSERT_NE(daten->Mandant, nullptr);
    EXPECT_EQ(daten->Mandant->Rec.Mandant, 1);
    EXPECT_TRUE(w.findChildren<DownloadFileImportWindow *>().isEmpty())
        << "no import window is left pointing into the data it showed";
    Fenster.reset();
    DM.reset();
}
