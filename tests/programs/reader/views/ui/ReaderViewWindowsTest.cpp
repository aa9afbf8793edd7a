// The reader's file frames, speed windows and help system offscreen: the vehicle-unit sample,
// a download without calibration built along Annex IB Appendix 7, the sample card file.
#include "fo_AbsHilfeSystem.h"
#include "fo_AnzeigeFEGeschwindigkeitenSK.h"
#include "fo_DTCOGeschwindigkeitsListeSK.h"
#include "fr_DateiLesenSK_logic.h"
#include "fr_FEDateiLesenSK.h"
#include "fr_FKDateiLesenSK.h"

#include "../../../../app/tacho/DTCOFixture.h"
#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "upspeedviewer.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

// Runs the reader's real windows and checks them through their named child controls. The two file
// frames get a data object, load a file, and are then examined by selecting tree items, resizing,
// grabbing and printing to PDF, whose text is read back. Modal windows block the call that opens
// them, so the object that answers them is created beforehand. The help tests build a small tree
// of pages in a temporary folder and ask for help on a form of their own, whose class and control
// names decide which page is found. Warte() lets queued events run between an action and its
// check.
constexpr TDateTime Sec = 1.0 / 86400;

// Creates missing folders first, because the help pages lie several levels deep, as in
// hlp/etc/msg/msg0000.htm. An existing file is replaced. The file is closed on return, so another
// process can read or run it straight away.
QString Schreibe(const QTemporaryDir &dir, const QString &name, const QByteArray &inhalt)
{
    const QString pfad = dir.filePath(name);
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

// Relies on the external program pdftotext; the final "-" sends its text to standard output. If
// the program can't be started the result is empty, so a check that some text is absent proves
// something only next to one that finds text.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // Ligatures as plain letters.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

QStringList TopTexte(QTreeWidget *t)
{
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i)
        r << t->topLevelItem(i)->text(0);
    return r;
}

// Handles events in ms / 5 rounds with a pause of 5 ms each, so 50 gives 10 rounds. A value below
// 5 does nothing at all.
void Warte(int ms = 50)
{
    for (int i = 0; i < ms / 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

} // namespace

TEST(TfrFEDateiLesenSK, SampleShowsItsSectionsAndTheDiagram)
{
    TObjDTCO dtco;
    // With the signature check off no error node can be added, so the tree has exactly the nine
    // sections.
    dtco.SetSignaturPruefung(false);
    QWidget fenster;
    // A child on the stack is fine here because it is declared after its parent: it is destroyed
    // first and leaves the parent's child list, so the parent doesn't delete it again. Swapping
    // the two declarations would break this.
    TfrFEDateiLesenSK frame(&fenster, &fenster, QStringLiteral("Drucktext"));
    frame.SetDTCO(&dtco);
    fenster.resize(1000, 700);
    frame.resize(1000, 700);
    // isVisible() is true only when all parents are shown as well, so the checks below need the
    // outer window on screen.
    fenster.show();
    ASSERT_TRUE(frame.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), false));
    auto *tv = control<QTreeWidget>(&frame, QStringLiteral("tvDaten"));
    EXPECT_EQ(tv->topLevelItemCount(), 9);
    EXPECT_EQ(TopTexte(tv).at(6), QStringLiteral("Geschwindigkeiten"));
    // Makes a child of section 6 current rather than the section itself; the Detaildaten button
    // then refers to that day.
    tv->setCurrentItem(tv->topLevelItem(6)->child(0));
    Warte();
    EXPECT_TRUE(control<QWidget>(&frame, QStringLiteral("scGrafik"))->isVisible());
    EXPECT_FALSE(control<QWidget>(&frame, QStringLiteral("lvDaten"))->isVisible());
    EXPECT_EQ(control<QLabel>(&frame, QStringLiteral("laTitel"))->text(),
              QStringLiteral("Geschwindigkeitsprofil"));
    // "Detaildaten..." lists that day's runs of section 6 over the tree.
    {
        bool gekommen = false;
        // Has to exist before the click, because click() doesn't return until the list is closed,
        // and it is the callback that closes it with reject(). The flag shows that the list really
        // opened.
        TestKit::ModalAnswer<TfoDTCOGeschwindigkeitslisteSK> liste(
            [&](TfoDTCOGeschwindigkeitslisteSK *w) {
                gekommen = true;
                EXPECT_GT(w->Grid().RowCount(), 2);
                const QString erste = w->Grid().Cells(1, 1);
                EXPECT_TRUE(erste.startsWith(QStringLiteral("04.09.2022"))) << erste.toStdString();
                w->reject();
            });
        control<QPushButton>(&frame, QStringLiteral("bbDetaildaten"))->click();
        EXPECT_TRUE(gekommen);
    }
    frame.grab().save(QDir::temp().filePath(QStringLiteral("reader_fe_frame.png")));
    // An optional second copy of the picture goes to the folder named by this environment
    // variable; unset or empty, the step is skipped.
    if (const QByteArray z = qgetenv("READER_SCREENSHOTS"); !z.isEmpty())
        frame.grab().save(QString::fromLocal8Bit(z) + QStringLiteral("/fe_frame.png"));
    // The diagram prints with its heading and the owner's text.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grafik.pdf"));
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    // The page must carry the title of the shown section and the text given to the frame's
    // constructor, both checked in the PDF below.
    ASSERT_TRUE(frame.printGraphic(drucker));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Geschwindigkeitsprofil"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Drucktext")));
}

TEST(TfrFEDateiLesenSK, WithoutCalibrationTheLimitLineSitsAt90)
{
    // One minute of detailed speed at 100 km/h; no calibration block.
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    // A block of detailed speed: its two identifying bytes, a count of 1, the start minute 10:00,
    // then sixty values of 100, one for each second, and a signature. The signature needn't be
    // genuine because the check is switched off below.
    b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 10, 10, 0, 0);
    b.Fuellung(60, char(100)).Signatur();
    QTemporaryDir dir;
    const QString datei = Schreibe(dir, QStringLiteral("M_ohne.DDD"), b);
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    TfrFEDateiLesenSK frame;
    frame.SetDTCO(&dtco);
    ASSERT_TRUE(frame.LoadFromFile(datei, false));
    VuDisplaySK &l = frame.Logik();
    // No calibration supplies a limit, so the preset of 90 applies and the limit line has to be
    // drawn there.
    EXPECT_EQ(l.Basis().Geschwindigkeitsgrenze, 90);
    l.Auswahl(l.Baum.Top(6));
    ASSERT_TRUE(l.Basis().DiagrammSichtbar);
    SpeedViewerCore &core = l.Basis().Diagramm;
    // The size is fixed so that the expected pixel row can be calculated from the plot area.
    core.Resize(QRect(0, 0, 660, 335)); // plot 5..304 vertically
    core.ShowAll();
    QImage img(660, 335, QImage::Format_RGB32);
    QPainter p(&img);
    core.Paint(p, Qt::white);
    p.end();
    // The plot is 304 - 5 = 299 pixels high and the row number grows downwards. With a scale
    // maximum of 130, for example, 299 * 90 / 130 is 207 and the line lies on row 97.
    const int y = 304 - 299 * 90 / core.GetScaleMax();
    EXPECT_EQ(img.pixel(300, y), qRgb(0, 0, 255)) << core.GetScaleMax();
    // Three pixels lower must have another colour, which proves a thin line and not a blue area.
    EXPECT_NE(img.pixel(300, y + 3), qRgb(0, 0, 255));
}

TEST(TfrFEDateiLesenSK, SignatureErrorsShowTheRedNode)
{
    QTemporaryDir dir;
    QByteArray bytes = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    bytes[0x1800] = char(bytes[0x1800] ^ 0x55);
    const QString datei = Schreibe(dir, QStringLiteral("M_manipuliert.DDD"), bytes);
    // Unlike the tests around it, this one needs the signature check, so it passes the keys and
    // the module folder.
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral("src/app/main"))));
    TfrFEDateiLesenSK frame;
    frame.SetDTCO(&dtco);
    ASSERT_TRUE(frame.LoadFromFile(datei, false));
    auto *tv = control<QTreeWidget>(&frame, QStringLiteral("tvDaten"));
    // Asserted because topLevelItem(9) would return null with fewer entries, and the next lines
    // dereference it.
    ASSERT_EQ(tv->topLevelItemCount(), 10);
    QTreeWidgetItem *sig = tv->topLevelItem(9);
    EXPECT_EQ(sig->text(0), QStringLiteral("Signaturfehler"));
    EXPECT_EQ(sig->background(0).color(), QColor(Qt::red));
}

TEST(TfrFKDateiLesenSK, CardFileShowsTreeFieldsAndHidesThePictureWhenNarrow)
{
    QTemporaryDir dir;
    const QString datei =
        Schreibe(dir, QStringLiteral("C_karte.DDD"), CardSampleFiles::SampleCardFile());
    TObjDTGKarte karte;
    QWidget fenster;
    // Allocated with a parent, so fenster deletes the frame. karte is declared before fenster and
    // therefore still exists at that moment.
    auto *frame = new TfrFKDateiLesenSK(&fenster);
    frame->SetDTGKarte(&karte);
    fenster.resize(1100, 700);
    frame->resize(1100, 700);
    fenster.show();
    ASSERT_TRUE(frame->LoadFromFile(datei, false)) << frame->Fehlertext().toStdString();
    Warte();
    auto *tv = control<QTreeWidget>(frame, QStringLiteral("tvDaten"));
    EXPECT_EQ(TopTexte(tv).mid(0, 2),
              (QStringList{QStringLiteral("Führerschein"), QStringLiteral("Letzte Kontrollen")}));
    EXPECT_EQ(frame->Logik().Kartenbild[8], QStringLiteral("DRIVER0000000100"));
    auto *bild = control<QWidget>(frame, QStringLiteral("paImage"));
    // The picture needs card data as well as room, so its visibility is compared with this value
    // and not simply with true.
    const bool gewuenscht = frame->Logik().Basis().KartendatenVorhanden;
    EXPECT_EQ(bild->isVisible(), gewuenscht);
    frame->grab().save(QDir::temp().filePath(QStringLiteral("reader_fk_frame.png")));
    if (const QByteArray z = qgetenv("READER_SCREENSHOTS"); !z.isEmpty())
        frame->grab().save(QString::fromLocal8Bit(z) + QStringLiteral("/fk_frame.png"));
    // At 420 pixels the picture has to go, and widening the frame again must restore the earlier
    // state; hiding is no one-way step.
    frame->resize(420, 700);
    Warte();
    EXPECT_FALSE(bild->isVisible());
    frame->resize(1100, 700);
    Warte();
    EXPECT_EQ(bild->isVisible(), gewuenscht);
}

TEST(TfoDTCOGeschwindigkeitslisteSK, MarksFiltersSearchesAndPrints)
{
    const TDateTime t0 = EncodeDateTime(2023, 3, 10, 10, 0, 0);
    TGeschwLaufListe l;
    // The first element has to name std::tuple: the type of the list is deduced from it, and the
    // bare braces after it are then converted to that type.
    for (const auto &[v, a, b] :
         {std::tuple{90, 0, 10}, {91, 10, 20}, {50, 20, 30}, {95, 30, 40}}) {
        TGeschwObj o;
        o.Start = t0 + a * Sec;
        o.Ende = t0 + b * Sec;
        o.Dauer = o.Ende - o.Start;
        o.Wert = v;
        l.emplace_back(DateTimeToStampStr(o.Start), o);
    }
    SpeedListStateSK daten;
    // The state holds only a pointer to the runs, so l is declared before the form and outlives
    // it.
    daten.Laeufe = &l;
    daten.Starttag = std::floor(t0);
    TEinstellungen e;
    TfoDTCOGeschwindigkeitslisteSK f(daten, e);
    f.show();
    Warte();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("DRO|VANA_VPN Geschwindigkeiten [02051]"));
    EXPECT_EQ(f.StatusText(1), QStringLiteral(">> 2/4"));
    EXPECT_EQ(f.Grid().FindCell(0, 1)->Tag, -1);
    EXPECT_EQ(f.Grid().FindCell(0, 2)->Tag, 6);
    // The search moves the selected row of the window: from the first row to 2 (91 km/h), then to
    // 4 (95 km/h).
    f.sbSearchKMHClick();
    EXPECT_EQ(f.Zeile(), 2);
    f.sbSearchKMHClick();
    EXPECT_EQ(f.Zeile(), 4);
    f.sbSearchKMHClick(); // wraps
    EXPECT_EQ(f.Zeile(), 2);
    auto *filter = control<QAction>(&f, QStringLiteral("pmListeNurKmH"));
    filter->trigger();
    // The header and the two overspeed runs; the status below still counts all four runs.
    EXPECT_EQ(f.Grid().RowCount(), 3);
    EXPECT_EQ(f.StatusText(1), QStringLiteral(">> 2/4"));
    EXPECT_FALSE(control<QToolButton>(&f, QStringLiteral("sbSearchKMH"))->isEnabled());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    // Prints with the filter still on, so the PDF holds 91 and 95 but not the run at 50.
    ASSERT_TRUE(f.printList(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("DRO|VANA_VPN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Geschwindigkeiten")));
    EXPECT_TRUE(text.contains(QStringLiteral("91")));
    EXPECT_TRUE(text.contains(QStringLiteral("95")));
    // The blanks around the number restrict the match to a value standing alone; 50 could also
    // occur as part of a longer number.
    EXPECT_FALSE(text.contains(QStringLiteral(" 50 ")));
}

TEST(TfoAnzeigeFEGeschwindigkeitenSK, ExportsThroughTheExportWindow)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    TEinstellungen e;
    TfoAnzeigeFEGeschwindigkeitenSK f(e);
    f.SetDTCO(&dtco);
    bool exportiert = false;
    // Set up before Execute(), which blocks until the callback calls reject().
    TestKit::ModalAnswer<TfoAnzeigeFEGeschwindigkeitenSK> anzeige(
        [&](TfoAnzeigeFEGeschwindigkeitenSK *w) {
            EXPECT_EQ(w->windowTitle(),
                      QStringLiteral("DRO|VANA_VPN Anzeige Geschwindigkeitsdaten [02052]"));
            w->bbAnzeigeClick();
            EXPECT_EQ(w->Grid().RowCount(), 440);
            EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbExport"))->isEnabled());
            // The export window (and, outside the reader's program file, the note that asks for a
            // user to keep its place) are closed as they come.
            TestKit::ModalCloser schliesser(w, [&](QWidget *modal) {
                if (dynamic_cast<TfoAbsDatenExport *>(modal))
                    exportiert = true;
            });
            w->pmDatenexportClick();
            w->reject();
        });
    f.Execute();
    EXPECT_TRUE(anzeige.came());
    EXPECT_TRUE(exportiert);
}

namespace {

/** A form of its own below the base form: bbClose is the base form's control. */
class TfoHilfeTest : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    // Q_OBJECT gives the form its own class name at run time, and the help system uses that name
    // as a folder: the button's page is TfoHilfeTest/bbEigen.htm. Because the class is declared in
    // a .cpp file, the moc include at the end is required.
    explicit TfoHilfeTest(QWidget *parent = nullptr) : TfoAbsCustomSub(parent)
    {
        setObjectName(QStringLiteral("foHilfeTest"));
        LoadPropertiesAktiv = false;
        SavePropertiesAktiv = false;
        setWindowTitle(QStringLiteral("Testfenster"));
        // The button sits on the base form's panel, so its parent chain starts with paDaten; the
        // test of the chooser depends on that.
        edEigen = new QPushButton(QStringLiteral("&Eigener Knopf"), paDaten);
        edEigen->setObjectName(QStringLiteral("bbEigen"));
    }
    QPushButton *Schliessen() const { return bbClose; }
    QPushButton *edEigen = nullptr;
};

} // namespace

TEST(TfoAbsHilfeSystem, F1FindsTheBaseFormsPageElseTheDefaultAndEscCloses)
{
    QTemporaryDir dir;
    const QString hlp = dir.filePath(QStringLiteral("hlp"));
    Schreibe(dir, QStringLiteral("hlp/drovana_vpn/TfoAbsBasis/bbClose.htm"),
             "<html><body>Schliessen</body></html>");
    Schreibe(dir, QStringLiteral("hlp/etc/msg/msg0000.htm"), "<html><body>Standard</body></html>");
    // The ini file named here is never written, so this also shows that pages are found without
    // one.
    TfoAbsHilfeSystem hilfe(hlp, QStringLiteral("drovana_vpn"),
                            dir.filePath(QStringLiteral("DROVANA_VPN.INI")));
    TfoHilfeTest form;
    form.show();
    Warte();
    // bbClose is created by a base class, so its page is looked up under TfoAbsBasis and not under
    // the class of the form.
    hilfe.HilfeAnfrage(form.Schliessen(), Qt::NoModifier);
    EXPECT_EQ(hilfe.GezeigteSeite(),
              QDir(hlp).filePath(QStringLiteral("drovana_vpn/TfoAbsBasis/bbClose.htm")));
    EXPECT_TRUE(hilfe.isVisible());
    EXPECT_TRUE(hilfe.windowTitle().startsWith(QStringLiteral("DRO|VANA Hilfe (")));
    hilfe.hide();
    // F1 pressed: the page of the control with the focus; none for it: the default page.
    form.edEigen->setFocus();
    // Goes through real key handling, unlike the direct call above, so it also covers how F1
    // reaches the help system.
    QTest::keyClick(form.edEigen, Qt::Key_F1);
    Warte();
    EXPECT_EQ(hilfe.GezeigteSeite(), QDir(hlp).filePath(QStringLiteral("etc/msg/msg0000.htm")));
    // The default page has the plain title; a page found for a control adds text in brackets.
    EXPECT_EQ(hilfe.windowTitle(), QStringLiteral("DRO|VANA Hilfe"));
    // F1 inside the help window does nothing.
    Schreibe(dir, QStringLiteral("hlp/etc/msg/msg0000.htm"), "<html>x</html>");
    const QString vorher = hilfe.GezeigteSeite();
    // The request comes from a control of the help window itself and must leave the shown page as
    // it is.
    hilfe.HilfeAnfrage(control<QWidget>(&hilfe, QStringLiteral("fvDaten")), Qt::NoModifier);
    EXPECT_EQ(hilfe.GezeigteSeite(), vorher);
    // Esc closes the help window, not the window it helps with.
    ASSERT_TRUE(hilfe.isVisible());
    control<QWidget>(&hilfe, QStringLiteral("fvDaten"))->setFocus();
    TestKit::pressKey(&hilfe);
    EXPECT_FALSE(hilfe.isVisible());
    EXPECT_TRUE(form.isVisible());
}

TEST(TfoAbsHilfeSystem, ShiftF1FillsTheTemplateAndStartsTheEditor)
{
    QTemporaryDir dir;
    // The blanks in the folder name are deliberate: the path has to reach the editor as one
    // argument, not three.
    const QString hlp = dir.filePath(QStringLiteral("hilfe mit blank"));
    const QString ausgabe = dir.filePath(QStringLiteral("editor.txt"));
    const QString skript = Schreibe(dir, QStringLiteral("editor.sh"),
                                    "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" +
                                        ausgabe.toUtf8() + ".tmp\" && mv \"" + ausgabe.toUtf8() +
                                        ".tmp\" \"" + ausgabe.toUtf8() + "\"\n");
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The script path is quoted and %d marks the place where the path of the page goes.
    const QString ini = Schreibe(dir, QStringLiteral("DROVANA_VPN.INI"),
                                 "[System]\nHelpEditor=\"" + skript.toUtf8() + "\" %d\n");
    TfoAbsHilfeSystem hilfe(hlp, QStringLiteral("drovana_vpn"), ini);
    TfoHilfeTest form;
    form.show();
    Warte();
    // Shift creates the missing page from the template and opens it in the editor instead of
    // showing the help window.
    hilfe.HilfeAnfrage(form.edEigen, Qt::ShiftModifier);
    const QString seite =
        QDir(hlp).filePath(QStringLiteral("drovana_vpn/TfoHilfeTest/bbEigen.htm"));
    ASSERT_TRUE(QFile::exists(seite));
    EXPECT_FALSE(hilfe.isVisible());
    QFile f(seite);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The caption goes into the title unchanged, with its & and a CRLF line end.
    EXPECT_TRUE(text.contains("<title>&Eigener Knopf</title>\r\n"));
    EXPECT_TRUE(text.contains("Testfenster:"));
    EXPECT_TRUE(text.contains("igener Knopf:")); // the caption without its first two characters
    // The editor is a separate process, so its output is polled for: up to 200 rounds of 10 ms,
    // about 2 seconds at least, ending as soon as the file exists.
    for (int i = 0; i < 200 && !QFile::exists(ausgabe); ++i)
        Warte(10);
    QFile aus(ausgabe);
    ASSERT_TRUE(aus.open(QIODevice::ReadOnly));
    // The count 1 proves that the path with blanks was not split.
    EXPECT_EQ(QString::fromUtf8(aus.readAll()),
              QStringLiteral("1\n") + seite + QStringLiteral("\n"));
}

TEST(TfoAbsHilfeSystem, AltF1ChoosesTheControlOfTheParentChainAndDeletesItsPage)
{
    QTemporaryDir dir;
    const QString hlp = dir.filePath(QStringLiteral("hlp"));
    // The only page in the tree belongs to the panel, so the button's own row has none and the
    // choice must fall on its parent.
    const QString basis = Schreibe(dir, QStringLiteral("hlp/drovana_vpn/TfoAbsBasis/paDaten.htm"),
                                   "<html>Daten</html>");
    TfoAbsHilfeSystem hilfe(hlp, QStringLiteral("drovana_vpn"),
                            dir.filePath(QStringLiteral("DROVANA_VPN.INI")));
    TfoHilfeTest form;
    form.show();
    Warte();
    // The chooser lists the button and its parents (the data panel is the base form's); the
    // parent with a page is taken over.
    TestKit::ModalAnswer<TfoAbsHilfeSystemEltern> waehlen([&](TfoAbsHilfeSystemEltern *e) {
        auto *grid = control<QTableWidget>(e, QStringLiteral("sgEltern"));
        ASSERT_GE(grid->rowCount(), 2);
        // Row 0 is the control itself and row 1 its parent; column 0 names class and object,
        // column 1 holds the path of an existing page.
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("QPushButton::bbEigen"));
        EXPECT_EQ(grid->item(1, 1)->text(), basis);
        grid->selectRow(1);
        e->bbUebernehmenClick();
    });
    hilfe.HilfeAnfrage(form.edEigen, Qt::AltModifier);
    EXPECT_TRUE(waehlen.came());
    EXPECT_EQ(hilfe.GezeigteSeite(), basis);
    // "&Löschen" asks (112) and deletes the page of the row.
    TestKit::MessageAnswers ja(mrYes);
    TfoAbsHilfeSystemEltern eltern(form.edEigen, hlp, QStringLiteral("drovana_vpn"));
    auto *grid = control<QTableWidget>(&eltern, QStringLiteral("sgEltern"));
    grid->selectRow(1);
    eltern.bbLoeschenClick();
    // Comparing the whole list proves that exactly one question was asked.
    EXPECT_EQ(ja.numbers(), QList<int>{112});
    EXPECT_FALSE(QFile::exists(basis));
    // The row stays in the chooser after the deletion and only its path is emptied.
    EXPECT_TRUE(grid->item(1, 1)->text().isEmpty());
}

#include "ReaderViewWindowsTest.moc"
