// The reduced reader's main window driven offscreen with scripted answers, in a program folder
// of its own, and the real program started twice.
#include "fo_DROVANA_VPN_Main.h"

#include "TestSupport.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "tu_hlib.h"
#include "upAES.h"
#include "upContainerForm.h"
#include "uplang.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

// Drives the reader's main window offscreen in a temporary program folder, with its message boxes
// answered by MessageAnswers. Ordner supplies the folder, a private place for the instance lock
// and windows whose clock stands at Heute. The tests write the INI and the archive files before
// they create the window, because it reads its settings on creation, and then let Warte run the
// work that follows show(). Two tests stand apart: one starts the built program as two processes,
// the other watches the progress window of the container conversion.
const TDateTime Heute = EncodeDateTime(2024, 3, 5, 14, 7, 9);

// Creates the parent folder first, because tests fill VPN_ARCHIV before a window exists that would
// create it.
void Schreibe(const QString &pfad, const QByteArray &inhalt, TDateTime datum = 0)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    if (datum > 0) {
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(DateTimeToQDateTime(datum), QFileDevice::FileModificationTime);
    }
}

/** A program folder and an instance lock of the test's own. */
struct Ordner
{
    QTemporaryDir dir;
    QTemporaryDir laufzeit;
    // Member initialisers run before the constructor body, so this still reads the value from
    // before the change.
    QByteArray vorher = qgetenv("XDG_RUNTIME_DIR");
    Ordner() { qputenv("XDG_RUNTIME_DIR", laufzeit.path().toLocal8Bit()); }
    ~Ordner() { qputenv("XDG_RUNTIME_DIR", vorher); }
    QString Pfad(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // The window works in the folders of this Ordner, so it must go first. Locals are destroyed in
    // reverse order, hence the tests declare the Ordner before the window.
    std::unique_ptr<TfoDROVANA_VPN_Main> Fenster(QStringList argumente = {QStringLiteral("x")})
    {
        TfoDROVANA_VPN_Main::Optionen o;
        o.ProgrammOrdner = dir.path();
        o.Argumente = argumente;
        o.Uhr = [] { return Heute; };
        o.Programmaktualisierung = false;
        return std::make_unique<TfoDROVANA_VPN_Main>(o);
    }
};

QString Panel(TfoDROVANA_VPN_Main &f, int i)
{
    return f.StatusText(i);
}

// Runs the event loop in slices of 5 ms, ten of them for the default of 50. Work that the window
// puts off until after show() gets its turn here; a value below 5 runs no slice at all.
void Warte(int ms = 50)
{
    for (int i = 0; i < ms / 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

} // namespace

TEST(TfoDROVANA_VPN_Main, FirstStartOpensTheSettingsAfterTheFirstShow)
{
    Ordner o;
    MessageAnswers antworten(mrOk);
    auto f = o.Fenster();
    ASSERT_FALSE(f->Beendet());
    EXPECT_FALSE(f->Einstellungen().EinstellungenVollstaendig);
    EXPECT_TRUE(QDir(o.Pfad("VPN_ARCHIV")).exists());
    EXPECT_TRUE(QDir(o.Pfad("VPN_EMAIL")).exists());
    EXPECT_TRUE(QDir(o.Pfad("VPN_FUNK")).exists());
    EXPECT_EQ(Panel(*f, 1), QStringLiteral("Lokales Archiv: 0 Dateien"));
    EXPECT_EQ(Panel(*f, 2), QStringLiteral("Server-Verzeichnis nicht verfügbar !!"));
    int geoeffnet = 0;
    QString benutzer;
    // Takes the place of the settings window and has to be set before show(). Returning true makes
    // the main window adopt and store the changed settings: MandantNr 7 becomes the user "0007"
    // and is read back from disk below.
    f->SetOeffner(TfoDROVANA_VPN_Main::Fenster::Einstellungen,
                  [&](TfoDROVANA_VPN_Main &, TEinstellungen &e, const TRecBenutzer &b) {
                      ++geoeffnet;
                      benutzer = b.Benutzer;
                      e.MandantNr = 7;
                      return true;
                  });
    EXPECT_EQ(geoeffnet, 0); // not before the window is shown
    f->show();
    Warte();
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(benutzer, QStringLiteral("0001"));
    EXPECT_EQ(f->RecBenutzer.Benutzer, QStringLiteral("0007"));
    TEinstellungen gelesen;
    LeseEinstellungen(gelesen, o.dir.path());
    EXPECT_TRUE(gelesen.EinstellungenVollstaendig);
    EXPECT_EQ(gelesen.MandantNr, 7);
    EXPECT_TRUE(antworten.texts().isEmpty());
    // While it runs, another main window ends at its creation.
    EXPECT_TRUE(o.Fenster()->Beendet());
    f->close();
    f.reset();
    // Started again: complete, no settings window.
    auto zwei = o.Fenster();
    zwei->SetOeffner(TfoDROVANA_VPN_Main::Fenster::Einstellungen,
                     [&](TfoDROVANA_VPN_Main &, TEinstellungen &, const TRecBenutzer &) {
                         ++geoeffnet;
                         return true;
                     });
    zwei->show();
    Warte();
    // The counter stands still because the settings stored by the first start are complete.
    EXPECT_EQ(geoeffnet, 1);
    QImage bild = zwei->grab().toImage();
    bild.save(QDir(o.dir.path()).filePath(QStringLiteral("main.png")));
    // The picture above disappears with the temporary folder; this variable names a place for a
    // copy that stays.
    if (const QByteArray z = qgetenv("READER_SCREENSHOTS"); !z.isEmpty())
        bild.save(QString::fromLocal8Bit(z) + QStringLiteral("/main.png"));
    zwei->close();
}

TEST(TfoDROVANA_VPN_Main, ReorganisationOnTheInjectedClock)
{
    Ordner o;
    // Written before the window is created, or the start would find no settings. Number 7 gives
    // the user "0007", the prefix of the files below.
    Schreibe(EinstellungenDatei(o.dir.path()), "[Mandant]\nNr=7\n[Kartenleser]\nTyp=\n");
    const TDateTime tag = std::floor(Heute);
    // Noon of 4 February is 30 days and about two hours before the clock's 14:07. The file still
    // stays, so the limit counts calendar days and not spans of 24 hours.
    Schreibe(o.Pfad("VPN_ARCHIV/0007_C_30.AAA"), "x", tag - 30 + 0.5);
    Schreibe(o.Pfad("VPN_ARCHIV/0007_C_31.AAA"), "x", tag - 31 + 0.5);
    Schreibe(o.Pfad("VPN_ARCHIV/0007_C_neu.hvc"), "x", tag - 40);
    MessageAnswers antworten(mrYes);
    auto f = o.Fenster();
    f->show();
    Warte();
    EXPECT_TRUE(QFile::exists(o.Pfad("VPN_ARCHIV/0007_C_30.AAA")));
    EXPECT_FALSE(QFile::exists(o.Pfad("VPN_ARCHIV/0007_C_31.AAA")));
    // Exactly one text: the clean-up at the start reports its result but does not ask first,
    // unlike the menu entry.
    EXPECT_EQ(antworten.texts(),
              QStringList{QStringLiteral("1 Dateien aus lokalem Archiv gelöscht !")});
    EXPECT_EQ(Panel(*f, 1), QStringLiteral("Lokales Archiv: 1 Dateien"));
    // The menu entry deletes every processed file; on an empty archive it says so once.
    antworten.clear();
    f->mmReorganisationClick();
    EXPECT_FALSE(QFile::exists(o.Pfad("VPN_ARCHIV/0007_C_30.AAA")));
    EXPECT_TRUE(QFile::exists(o.Pfad("VPN_ARCHIV/0007_C_neu.hvc")));
    antworten.clear();
    f->mmReorganisationClick();
    // The question comes before the search, so it is asked even when nothing is there to delete.
    // The unprocessed container still in the archive does not count as deletable.
    EXPECT_EQ(antworten.texts(),
              (QStringList{QStringLiteral("Alle bereits verarbeiteten Archivdateien und "
                                          "Protokolle löschen ?"),
                           QStringLiteral("Keine Archivdateien zum Löschen vorhanden!")}));
    f->close();
}

TEST(TfoDROVANA_VPN_Main, CloseAsksForFilesNotCopiedAndCopies)
{
    Ordner o;
    QDir().mkpath(o.Pfad("server"));
    Schreibe(EinstellungenDatei(o.dir.path()),
             "[Mandant]\nNr=1\n[Kartenleser]\nTyp=\n[Server]\nKopieren=1\nVerzeichnis=" +
                 o.Pfad("server").toUtf8() + "\n");
    Schreibe(o.Pfad("VPN_ARCHIV/0001_C_a.hvc"), "a");
    auto f = o.Fenster();
    f->show();
    Warte();
    EXPECT_EQ(Panel(*f, 2), QStringLiteral("Server-Verzeichnis: 0 Dateien"));
    // No card is read here, so the counters are set by hand: 2 read against 1 copied, with copying
    // on, makes closing ask.
    f->Einstellungen().AnzahlGelesen = 2;
    f->Einstellungen().AnzahlKopiert = 1;
    {
        // The block ends the cancelling answers before those that say yes are set up.
        MessageAnswers abbrechen(mrCancel);
        f->close();
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(abbrechen.texts().size(), 1);
        EXPECT_TRUE(abbrechen.texts().first().startsWith(QStringLiteral("ACHTUNG: Es wurden")));
    }
    MessageAnswers ja(mrYes);
    f->close();
    EXPECT_FALSE(f->isVisible());
    // The copy is finished when close() returns, so the file can be checked without running
    // events.
    EXPECT_TRUE(QFile::exists(o.Pfad("server/0001_C_a.hvc")));
    EXPECT_TRUE(QFile::exists(o.Pfad("VPN_ARCHIV/0001_C_a.AAA")));
    EXPECT_TRUE(ja.texts().contains(QStringLiteral("1 Dateien ins Server-Verzeichnis kopiert !")));
}

TEST(TfoDROVANA_VPN_Main, SlashMMinimisesTheAutomaticSeriesStart)
{
    for (const bool minimiert : {true, false}) {
        SCOPED_TRACE(minimiert);
        Ordner o;
        Schreibe(EinstellungenDatei(o.dir.path()),
                 "[Mandant]\nNr=1\n[Kartenleser]\nTyp=\n[Serienimport]\nFunk=1\nAutomatisch=1\n");
        MessageAnswers antworten(mrOk);
        auto f = o.Fenster(minimiert ? QStringList{QStringLiteral("x"), QStringLiteral("/m")}
                                     : QStringList{QStringLiteral("x")});
        EXPECT_EQ(f->Einstellungen().MinimiertGestartet, minimiert);
        // The test does not call show(): the minimised state has to be there once the window is
        // created.
        EXPECT_EQ(f->isMinimized() || (f->windowState() & Qt::WindowMinimized), minimiert);
        f->close();
    }
}

// The machine's locale is "C" (English); the program writes its days and months in its
// language, German without a language code: the card's day list reads "Di. 12.01.2016".
TEST(TfoDROVANA_VPN_Main, DaysAndMonthsAreNamedInTheProgramsLanguage)
{
    QLocale::setDefault(QLocale::c());
    {
        Ordner o;
        MessageAnswers antworten(mrOk);
        auto f = o.Fenster();
        EXPECT_EQ(ShortDayName(EncodeDateTime(2016, 1, 12)), QStringLiteral("Di."));
        EXPECT_EQ(ShortDayName(EncodeDateTime(2026, 12, 20)), QStringLiteral("So."));
        // QLocale() takes the default of this moment, which creating the window has changed from
        // "C" to the program's language.
        EXPECT_EQ(QLocale().monthName(12, QLocale::ShortFormat), QStringLiteral("Dez."));
    }
    // The default locale belongs to the whole process; left in German it would reach the tests
    // that run afterwards.
    QLocale::setDefault(QLocale::c());
}

TEST(TfoDROVANA_VPN_Main, LayoutMenuAndInfo)
{
    Ordner o;
    MessageAnswers antworten(mrOk);
    auto f = o.Fenster();
    auto *vista = TestKit::control<QAction>(f.get(), QStringLiteral("mmLayout4"));
    auto *standard = TestKit::control<QAction>(f.get(), QStringLiteral("mmLayout0"));
    EXPECT_TRUE(vista->isChecked());
    standard->trigger();
    EXPECT_TRUE(standard->isChecked());
    EXPECT_FALSE(vista->isChecked());
    EXPECT_EQ(f->Einstellungen().Layout, 0);
    // Has to exist before mmInfoClick(), which does not return until its modal window is closed.
    TestKit::ModalCloser schliesser;
    f->mmInfoClick();
    EXPECT_TRUE(schliesser.titles().contains(QStringLiteral("DRO|VANA_VPN Info [06010]")))
        << schliesser.titles().join(u'|').toStdString();
}

TEST(drovana_vpn, ASecondStartEndsWithoutAWindow)
{
    QTemporaryDir dir;
    QTemporaryDir laufzeit;
    // The program creates its folders beside its own binary, so a copy in the temporary folder
    // keeps the build folder untouched.
    const QString programm = QDir(dir.path()).filePath(QStringLiteral("drovana_vpn"));
    ASSERT_TRUE(
        QFile::copy(TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana_vpn")), programm));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.path());
    // The first start opens the settings window: no INI. It keeps running.
    QProcess erster;
    erster.setProcessEnvironment(env);
    erster.start(programm, {});
    ASSERT_TRUE(erster.waitForStarted(10000));
    // It is set up once its folders exist.
    for (int i = 0; i < 200 && !QDir(dir.filePath(QStringLiteral("VPN_FUNK"))).exists(); ++i)
        QThread::msleep(50);
    // The loop above gives up after 200 rounds of 50 ms, ten seconds; this check tells a timeout
    // from a finished set-up.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("VPN_FUNK"))).exists());
    QThread::msleep(300);
    QProcess zweiter;
    zweiter.setProcessEnvironment(env);
    zweiter.start(programm, {});
    // A second start that opened a window would wait for a user and run into this limit instead of
    // ending.
    ASSERT_TRUE(zweiter.waitForFinished(15000));
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_EQ(erster.state(), QProcess::Running);
    erster.kill();
    erster.waitForFinished(5000);
}

namespace {

/** The progress window, watched when it waits before it goes. */
class BeobachteteForm final : public TContainerForm
{
public:
    // References into the test, because the conversion destroys the form before the test can look
    // at it.
    int &balken;
    bool &sichtbar;
    BeobachteteForm(int &b, bool &s) : balken(b), sichtbar(s) {}
    // Called at the last moment the window still exists. It notes the state and returns at once,
    // so the test does not wait.
    void Warten(int) override
    {
        balken = Balken();
        sichtbar = isVisible();
    }
};

} // namespace

TEST(TContainerForm, ShowsTheConversionAndEndsAtAHundred)
{
    QTemporaryDir dir;
    Schreibe(dir.filePath(QStringLiteral("klar")), "Inhalt");
    ASSERT_TRUE(EncryptFileAES(dir.filePath(QStringLiteral("_0001_C_a.DDD")),
                               dir.filePath(QStringLiteral("klar"))));
    // Starts outside the range of a percentage, so the 100 below can only come from Warten.
    int balken = -1;
    bool sichtbar = false;
    int fenster = 0;
    SetContainerFortschrittFabrik([&]() -> std::unique_ptr<TContainerFortschritt> {
        ++fenster;
        auto f = std::make_unique<BeobachteteForm>(balken, sichtbar);
        f->show();
        return f;
    });
    EXPECT_EQ(KonvertiereAlteDateien(dir.filePath(QStringLiteral("_0002_*.DDD"))), 0);
    EXPECT_EQ(fenster, 0); // nothing to convert: no window
    EXPECT_EQ(KonvertiereAlteDateien(dir.filePath(QStringLiteral("_0001_*.DDD"))), 1);
    EXPECT_EQ(fenster, 1);
    EXPECT_EQ(balken, 100);
    EXPECT_TRUE(sichtbar);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("0001_C_a.hvc"))));
    TContainerForm f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Konvertiere alte Datenformate ..."));
    // The factory outlives this test and holds references to its locals, so it has to be taken out
    // before they go.
    SetContainerFortschrittFabrik({});
}
