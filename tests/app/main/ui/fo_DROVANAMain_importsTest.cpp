// The import windows as the main window opens them: the download it holds is archived under
// the logged-in user and the current tenant, also after a tenant switch; and no import window
// outlives the held data it shows.
#include "MainWindowFixture.h"

#include "C1060C.h"
#include "CardSampleFiles.h"
#include "HvbMain.h"
#include "ImportTestSupport.h"
#include "TestSupport.h"
#include "fo_DatenArchivierung.h"
#include "fo_ImportFEDatei.h"
#include "fo_ImportFKDatei.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivDateinamen.h"
#include "un_DTGDaten.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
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

/**
 * Writes a download into `pfad`, making its folder. The downloads of these tests lie in a
 * folder of their own: the installation folder lies above the tenants' archives, and a file
 * from a folder above an archive is refused (336).
 */
QString writeOut(const QString &pfad, const QByteArray &inhalt)
{
    EXPECT_TRUE(QDir().mkpath(QFileInfo(pfad).path()));
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    return pfad;
}

/**
 * Runs one import command of the main window as a user would: once its window runs, the file
 * is typed into the file field and read with "Einlesen" and, when asked, archived with
 * "Archivierung"; then the window is closed. The messages and the window's error list are kept.
 */
class Importlauf
{
public:
    Importlauf(const QString &datei, bool archivieren)
        : m_antworten([](const QString &text, int, const TMsgDlgButtons &) {
              // The end of the archiving run: the user closes the archiving dialog.
              if (text.startsWith(QLatin1String("(126)")) ||
                  text.startsWith(QLatin1String("(127)")))
                  TestKit::closeNextModalDialog(0);
              return int(mrYes);
          }),
          m_fenster([this, datei, archivieren](DownloadFileImportWindow *f) {
              // Outside the timer's slot: the archiving dialog runs its own loop.
              QTimer::singleShot(0, f, [this, f, datei, archivieren] {
                  TestKit::control<THDateiEdit>(f, QStringLiteral("edImportDatei"))->SetText(datei);
                  TestKit::control<QPushButton>(f, QStringLiteral("bbEinlesen"))->click();
                  Fehler = f->Fehlertexte();
                  if (archivieren)
                      TestKit::control<QPushButton>(f, QStringLiteral("bbArchivierung"))->click();
                  f->done(0);
              });
          })
    {
    }
    /** The texts of the messages shown, oldest first. */
    const QStringList &Meldungen() const { return m_antworten.texts(); }
    /** Whether an import window ran. */
    bool FensterKam() const { return m_fenster.came(); }
    /** The window's error list after the read. */
    QStringList Fehler;

private:
    TestKit::MessageAnswers m_antworten;
    TestKit::ModalAnswer<DownloadFileImportWindow> m_fenster;
};

} // namespace

TEST_F(MainWindowTest, ImportWindowsArchiveUnderTheLoggedInUserAndTenant)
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
        const QString datei =
            writeOut(Pfad(QLatin1String("Downloads/") + QLatin1String(c.name)), c.daten);
        QStringList meldungen;
        {
            Importlauf lauf(datei, true);
            w.Aktion(QLatin1String(c.aktion))->trigger();
            ASSERT_TRUE(lauf.FensterKam());
            EXPECT_TRUE(lauf.Fehler.isEmpty()) << lauf.Fehler.join(u'\n').toStdString();
            meldungen = lauf.Meldungen();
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

// "Disposition..." of the card file window, opened from the menu: the evaluation's disposition
// window comes over the import window, on the file read (a card file whose signatures verify).
TEST_F(MainWindowTest, TheCardFileWindowOpensTheDispositionOnItsFile)
{
    TfoDROVANAMain &w = Neu();
    ImportTestdaten::VertraueTestkette(GetIniFileName());
    ASSERT_EQ(w.FormCreate(), -1);
    const QString datei = writeOut(Pfad(QStringLiteral("Downloads/C_20230101_1200_D.DDD")),
                                   ImportTestdaten::SignierteKartendatei());
    QStringList titel;
    QString eltern;
    bool bereit = false;
    TestKit::MessageAnswers ja(mrYes);
    TestKit::ModalAnswer<TfoImportFKDatei> fenster([&](TfoImportFKDatei *f) {
        QTimer::singleShot(0, f, [&, f] {
            TestKit::control<THDateiEdit>(f, QStringLiteral("edImportDatei"))->SetText(datei);
            TestKit::control<QPushButton>(f, QStringLiteral("bbEinlesen"))->click();
            auto *knopf = TestKit::control<QPushButton>(f, QStringLiteral("bbZeitstrahl"));
            bereit = knopf->isEnabled();
            {
                const TestKit::ModalCloser schliesser(f, [&](QWidget *modal) {
                    if (modal->windowTitle() == QLatin1String("DRO|VANA Disposition [04044]") &&
                        modal->parentWidget())
                        eltern = modal->parentWidget()->objectName();
                });
                knopf->click();
                titel = schliesser.titles();
            }
            f->done(0);
        });
    });
    w.Aktion(QStringLiteral("acDatenFKDatei"))->trigger();
    ASSERT_TRUE(fenster.came());
    EXPECT_TRUE(bereit) << "Disposition... follows the read";
    EXPECT_TRUE(titel.contains(QStringLiteral("DRO|VANA Disposition [04044]")))
        << titel.join(u'|').toStdString();
    EXPECT_EQ(eltern, QStringLiteral("foImportFKDatei"));
    EXPECT_EQ(w.ModalCounter(), 0);
}

// A card read in the import window, then a user switch whose login fails: the import window
// goes with the held data it showed, and the main window ends cleanly.
TEST_F(MainWindowTest, ImportWindowsGoWithTheHeldDataTheyShow)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const QString datei = writeOut(Pfad(QStringLiteral("Downloads/C_20230101_1200_X.DDD")),
                                   CardSampleFiles::SampleCardFile(false));
    {
        Importlauf lauf(datei, false);
        w.Aktion(QStringLiteral("acDatenFKDatei"))->trigger();
        ASSERT_TRUE(lauf.FensterKam());
    }
    ASSERT_TRUE(w.GetDTGDaten()->StatusFK.Geladen);
    QPointer<TfoImportFKDatei> fenster = w.findChild<TfoImportFKDatei *>();
    ASSERT_FALSE(fenster.isNull());

    SetLoginDialog([](tuBenutzer &, tuMandant &, const TRecSystemEinstellungen &, bool,
                      std::uint8_t) { return -1; }); // the user cancels the login
    {
        TestKit::MessageAnswers ja(mrYes);
        w.mmBenutzerWechselClick();
    }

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
