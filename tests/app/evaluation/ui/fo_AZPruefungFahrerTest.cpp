// The check run window offscreen: drivers read from archived card days, listed, checked,
// filtered, the jump from an infringement to its activity, "+ 28"/"- 28" and the cancel button
// of the progress window.

#include "fo_AZPruefungFahrer.h"

#include "ActivityCardFile.h"
#include "HvbMain.h"
#include "RuleSetWindowFixture.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AZPruefungFahrer_logic.h"
#include "fo_AbsDatenExport.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The time of day is added as a fraction of a day: 06:30 gives 390 / 1440, about 0.27. Left out,
// it means midnight, the form in which the day rows and the comparisons below use a date.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0)
{
    return EncodeDateTime(y, mo, d) + (h * 60 + mi) / 1440.0;
}

// Gives each test one driver card with three archived days and the window set up to read them. On
// the middle day driving runs from minute 360 to minute 690, which is 330 minutes against the 270
// allowed, so a check has an infringement to find.
class AZPruefungFenster : public TRuleSetWindows
{
protected:
    void SetUp() override
    {
        // The base set-up can end early; nothing below may touch the database then.
        TRuleSetWindows::SetUp();
        if (Stopped())
            return;
        for (const char *t :
             {"KARTEN", "TAGE", "ARCHIVDATEIEN", "SONSTIGEZEITEN", "KARTENFAHRERINFO"})
            ASSERT_TRUE(Exec(FindeTabelle(QString::fromLatin1(t))->CreateSQL));
        // 10 March 2026: driving 06:00-11:30 without a break, more than the 4 h 30 min of
        // Art. 7 of Regulation (EC) 561/2006.
        const QByteArray datei =
            ActivityCardFile::CardFile({{QDate(2026, 3, 9), {{0, 0}}},
                                        {QDate(2026, 3, 10), {{0, 0}, {360, 3}, {690, 0}}},
                                        {QDate(2026, 3, 11), {{0, 0}}}});
        const QString archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(archiv));
        // Name and directory must match the ARCHIVDATEIEN row below, which stores them in two
        // separate columns.
        QFile f(QDir(archiv).filePath(QStringLiteral("C.ddd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datei);
        // Closing writes the buffered bytes out, so that the window finds a complete file on disk.
        f.close();
        ASSERT_TRUE(Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Kartennummer, "
                                        "Nachname, Vorname, NachVorname, Mitgliedsstaat, "
                                        "Identnummer) values (1, 1, 1, 'DRIVER0000000100', "
                                        "'Muster', 'Max', 'MUSTERMAX', 18, 'DRIVER00000001')")));
        ASSERT_TRUE(Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, "
                                        "Dateipfad) values (1, 1, 'C.ddd', '%1')")
                             .arg(archiv)));
        int id = 1;
        // Three day rows with IDs 1 to 3, all pointing to card 1 and archive file 1. The date is
        // bound as a parameter, which keeps engine-specific date literals out of the statement.
        for (int tag : {9, 10, 11}) {
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, ID_ArchivDatei) values (%1, 1, 300, 1, "
                                    "-1, :D, 1)")
                         .arg(id++));
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(at(2026, 3, tag));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
    }

    // Hands over a window that is logged in, shown and limited to 9 to 11 March, but has read
    // nothing yet. The caller owns it and starts the reading, either with the check button or with
    // LeseDaten().
    std::unique_ptr<TfoAZPruefungFahrer> fenster()
    {
        auto w = std::make_unique<TfoAZPruefungFahrer>();
        Anmelden(*w, 9);
        // The path names a file that this fixture doesn't create; the first test confirms through
        // the module label that the built-in check ran.
        w->Bibliothek = m_dir.filePath(QStringLiteral("keine-bibliothek.so")); // built-in engine
        w->show();
        QApplication::processEvents();
        w->cbHerkunft->setCurrentIndex(1); // "Fahrerkartendaten vom Kartenleser"
        w->cbDatum->setChecked(true);
        w->edDatumVon->setDate(QDate(2026, 3, 9));
        w->edDatumBis->setDate(QDate(2026, 3, 11));
        return w;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AZPruefungFenster, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

// Follows one infringement through the window: check everything, reduce the list to infringements,
// find the one of 10 March and double-click it to reach the matching row of the driver data.
TEST_P(AZPruefungFenster, ReadsChecksFiltersAndJumpsToTheActivity)
{
    auto w = fenster();
    w->bbPruefen->click();
    QApplication::processEvents();
    EXPECT_EQ(w->GridDaten()->ColCount(), 22);
    EXPECT_EQ(w->GridVerstoesse()->ColCount(), 16);
    // Row 0 is the heading, so more than 2 rows means at least two rows of data.
    EXPECT_GT(w->GridDaten()->RowCount(), 2);
    EXPECT_EQ(w->rcDaten->currentIndex(), 2);
    EXPECT_TRUE(w->laModul->text().contains(QStringLiteral("eingebaute Prüfung")))
        << w->laModul->text().toStdString();
    EXPECT_TRUE(w->bbDruck->isEnabled());
    EXPECT_TRUE(w->bbDruckVerstossliste->isEnabled());

    // Filter 1: infringements only, listed again without a new check.
    w->cbNurVerstoesse->setCurrentIndex(1);
    QApplication::processEvents();
    THStringGrid &vs = *w->GridVerstoesse();
    // -1 stands for "not found". Since row 0 is the heading, the later check for a value above 0
    // covers both cases.
    int zeile = -1;
    // Rows with an empty column 10 are passed over; where it is filled it must hold "x". The first
    // such row whose column 3 begins with the date of 10 March is kept.
    for (int r = 1; r < vs.RowCount(); ++r) {
        if (vs.Cells(10, r).isEmpty())
            continue;
        EXPECT_EQ(vs.Cells(10, r), QStringLiteral("x")) << r;
        if (zeile < 0 && vs.Cells(3, r).startsWith(DatumToStr(at(2026, 3, 10))))
            zeile = r;
    }
    ASSERT_GT(zeile, 0) << "no infringement on 10 March";
    // index() takes the row first, whereas Cells() takes the column first. The row must be current
    // before the double-click handler is called, as the handler gets no argument.
    w->sgVerstoesse->setCurrentIndex(vs.index(zeile, 0));
    w->sgVerstoesseDblClick();
    EXPECT_EQ(w->rcDaten->currentIndex(), 1);
    const int aktiv = w->sgDaten->currentIndex().row();
    // Without a current row this would be -1, and the cell comparisons below would have no row to
    // look at.
    ASSERT_GT(aktiv, 0);
    EXPECT_EQ(w->GridDaten()->Cells(0, aktiv), QStringLiteral("Muster"));
    // Compared as a prefix, because the infringement's column 3 may carry more text after what the
    // data row shows.
    EXPECT_TRUE(vs.Cells(3, zeile).startsWith(w->GridDaten()->Cells(3, aktiv)));
}

TEST_P(AZPruefungFenster, TwentyEightDayButtonsAndTheCancelOfTheProgressWindow)
{
    auto w = fenster();
    // "+ 28" counts from the start date and sets the end: 1 February plus 28 days is 1 March, as
    // February 2026 has 28 days. "- 28" counts back from the end and sets the start: 29 March
    // becomes 1 March.
    w->edDatumVon->setDate(QDate(2026, 2, 1));
    w->bbAdd28->click();
    EXPECT_EQ(w->edDatumBis->date(), QDate(2026, 3, 1));
    w->edDatumBis->setDate(QDate(2026, 3, 29));
    w->bbSub28->click();
    EXPECT_EQ(w->edDatumVon->date(), QDate(2026, 3, 1));

    // Back to the days that have card data, so that the check has something to work on.
    w->edDatumVon->setDate(QDate(2026, 3, 9));
    w->edDatumBis->setDate(QDate(2026, 3, 11));
    ASSERT_TRUE(w->LeseDaten());
    // "&Abbrechen" of the progress window as soon as it is shown.
    QTimer::singleShot(0, w.get(), [&w] {
        if (w->Status())
            w->Status()->bbClose->click();
    });
    // A cancelled check reports false, leaves its result marked as outdated and keeps the
    // infringement list from being printed.
    EXPECT_FALSE(w->Pruefen());
    EXPECT_TRUE(w->Logik().PruefungVeraltet());
    EXPECT_FALSE(w->bbDruckVerstossliste->isEnabled());
}

TEST_P(AZPruefungFenster, DriverInformationAndRuleSetPrintsAreHandedOver)
{
    auto w = fenster();
    EXPECT_EQ(w->cbSprache->itemText(0), QStringLiteral("Deutsch"));
    w->bbPruefen->click();
    QApplication::processEvents();
    ASSERT_TRUE(w->bbDruckFahrerinfo->isEnabled());

    // The driver information: handed to the print window, then written for every driver.
    w->cbFahrerInfoStammdaten->setCurrentIndex(1);
    int typ = -1;
    {
        // Set up before the click, because a modal window holds the click until it is closed. The
        // type is read first, then reject() lets the click return.
        BeiModal<TfoDrucken> schliessen([&typ](TfoDrucken *d) {
            typ = d->DruckTyp;
            d->reject();
        });
        w->bbDruckFahrerinfo->click();
    }
    // The type is compared only if the print window came. The row count below is checked either
    // way: one card, hence one row.
    if (typ >= 0)
        EXPECT_EQ(typ, 23);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTENFAHRERINFO")), 1);

    // The rule sets' parameters: one row per stored parameter of the daily rule set.
    const int parameter = Anzahl(QStringLiteral(
        "select count(*) from UAPOSITION, TEXTE where UAPOSITION.UANr = '0050' and "
        "TEXTE.Satzart = 100 and TEXTE.TextNr = UAPOSITION.ParameterNr and TEXTE.Sprachcode = 0"));
    int zeilen = -1;
    typ = -1;
    {
        BeiModal<TfoDrucken> schliessen([&](TfoDrucken *d) {
            typ = d->DruckTyp;
            // A missing grid gives -1, which no count from the database can equal.
            zeilen = d->Grid ? d->Grid->RowCount() : -1;
            d->reject();
        });
        w->bbDruckVerstossParam->click();
        EXPECT_TRUE(schliessen.Gekommen());
    }
    EXPECT_EQ(typ, 25);
    EXPECT_EQ(zeilen, parameter);

    // The export of the result list names its file after the window and the results.
    QString name;
    {
        BeiModal<TfoAbsDatenExport> schliessen([&name](TfoAbsDatenExport *e) {
            name = e->Rules().DefaultName;
            e->reject();
        });
        // The list on this tab is the one exported, and the expected default name ends in
        // "Verstoesse" accordingly.
        w->rcDaten->setCurrentIndex(2);
        w->pmDatenexportClick();
        EXPECT_TRUE(schliessen.Gekommen());
    }
    EXPECT_EQ(name, QStringLiteral("AZPruefungFahrerVerstoesse"));
}

} // namespace
