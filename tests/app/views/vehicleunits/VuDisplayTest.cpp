// The vehicle-unit views on the real download vu-gen1-a.ddd (values from tests/data/README.md
// and the bytes decoded along Annex IB Appendix 7) and on copies of it with fields blanked.
#include "fr_FEDateiLesen_logic.h"

#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
#include "table_fixture.h"
#include "tu_Fahrzeuge.h"
#include "un_DTCO.h"
#include "un_Drucken.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

QString Sample()
{
    return TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"));
}

// Connects a view to its own data object without a database connection or tenant, and collects
// each reported message with its flag. Tests load a file or pass notes themselves.
class VuDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dtco.SetSignaturPruefung(false);
        anzeige.SetDTCO(&dtco);
        anzeige.SetListenModus(0);
        anzeige.OnMeldung = [this](const QString &t, bool h) { meldungen.append({t, h}); };
    }
    // Finds the first row whose column 1 equals the label, or -1 if there is none. With repeated
    // labels the topmost row wins.
    int Zeile(const QString &label) const
    {
        for (int r = 0; r < anzeige.Liste.RowCount(); ++r) {
            if (anzeige.Liste.Text(r, 1) == label)
                return r;
        }
        return -1;
    }
    QString Wert(const char *label) const
    {
        return anzeige.Liste.Text(Zeile(QString::fromUtf8(label)), 2);
    }

    // Declared before anzeige, so it is destroyed after the view that was given its address.
    TObjDTCO dtco;
    VuDisplay anzeige;
    QList<QPair<QString, bool>> meldungen;
};

} // namespace

TEST_F(VuDisplayTest, SampleTreeSectionsAndDays)
{
    ASSERT_TRUE(anzeige.LoadFromFile(Sample(), false));
    EXPECT_TRUE(meldungen.isEmpty());
    QStringList oben;
    for (int i = 0; i < anzeige.Baum.Count(); ++i)
        oben << anzeige.Baum.Top(i)->Text;
    // The order matters beyond this check: the tests below address sections by index, such as
    // Top(4) for the events and Top(9) for the driver activities.
    EXPECT_EQ(oben, (QStringList{QStringLiteral("Allgemein"), QStringLiteral("Letzte Kontrollen"),
                                 QStringLiteral("Technische Daten"),
                                 QStringLiteral("Letzte Kalibrierung des Kontrollgerätes"),
                                 QStringLiteral("Ereignisse"), QStringLiteral("Störungen"),
                                 QStringLiteral("Spezifische Bedingungen"),
                                 QStringLiteral("Geschwindigkeiten"),
                                 QStringLiteral("Geschwindigkeitsüberschreitungen"),
                                 QStringLiteral("Fahrertätigkeiten")}));
    // The first node is shown after the load.
    ASSERT_EQ(anzeige.Gewaehlt, anzeige.Baum.Top(0));
    EXPECT_EQ(anzeige.Titel, QStringLiteral("Detaildaten Allgemein"));
    EXPECT_EQ(Wert("Fahrzeugkennung"), QStringLiteral("LZYTCTE60F1047099"));
    // Only the beginning is compared, so further text after the registration is accepted.
    EXPECT_TRUE(Wert("Zul.Land/Kennzeichen").startsWith(QStringLiteral("E/5104JNL")));
    EXPECT_EQ(Wert("Akt. Datum/Uhrzeit (UTC)"), QStringLiteral("07.09.2022 10:09"));
    EXPECT_EQ(Wert("Letzter Download am"), QStringLiteral("30.08.2022 17:30"));
    EXPECT_EQ(Wert("Letzter Download durch"), QStringLiteral("HERMANOS BRAVO VAZQUEZ SL"));
    EXPECT_EQ(Wert("Letzter Download mit Karte"), QStringLiteral("E  /EB781639870001 0 3"));
    // The company lock of 23.11.2020, still in force: no end shown.
    EXPECT_EQ(Wert("von"), QStringLiteral("23.11.2020 09:11"));
    EXPECT_EQ(anzeige.Liste.Text(Zeile(QStringLiteral("bis")), 2), QString());

    // No controls and no faults: the single "no data" line under "Bereich"/"Daten".
    for (int i : {1, 5}) {
        SCOPED_TRACE(i);
        anzeige.Auswahl(anzeige.Baum.Top(i));
        ASSERT_EQ(anzeige.Liste.RowCount(), 1);
        EXPECT_EQ(anzeige.Liste.Text(0, 1), QStringLiteral("Keine Daten vorhanden"));
        EXPECT_EQ(anzeige.Liste.Columns()[1].Caption, QStringLiteral("Bereich"));
    }
    // 28 event records; identical lines are shown once, newest first.
    anzeige.Auswahl(anzeige.Baum.Top(4));
    EXPECT_GT(anzeige.Liste.RowCount(), 0);
    // An upper bound rather than an exact count, since equal records collapse into one line.
    EXPECT_LE(anzeige.Liste.RowCount(), 28);
    EXPECT_EQ(anzeige.Liste.Columns()[3].Caption, QStringLiteral("Ereignis"));
    // The cells are parsed because the day comes first in the text: as strings, "30.08.2022" would
    // sort after "07.09.2022" although it is earlier.
    const auto stempel = [](const QString &t) {
        return QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy HH:mm"));
    };
    for (int r = 1; r < anzeige.Liste.RowCount(); ++r)
        EXPECT_GE(stempel(anzeige.Liste.Text(r - 1, 1)), stempel(anzeige.Liste.Text(r, 1)));

    anzeige.Auswahl(anzeige.Baum.Top(9));
    EXPECT_EQ(Wert("Anzahl Tage"), QStringLiteral("30"));

    // Two drivers with cards (see the sample's insertion records), each with days.
    ViewNode *mit = anzeige.Baum.Top(9)->Child(1);
    // The driver count must equal the children of the second node under the driver activities, one
    // child per driver with a card.
    ASSERT_EQ(anzeige.AnzahlFahrer, mit->Count());
    QStringList namen;
    for (int i = 0; i < mit->Count(); ++i)
        namen << mit->Child(i)->Text;
    EXPECT_TRUE(namen.contains(QStringLiteral("ORTEGA SANCHEZ, JUAN JESUS")))
        << namen.join(QLatin1Char('|')).toStdString();

    // Every node of the tree shows something, and every day view's marks follow the rules.
    int tage = 0;
    // Visits a node and then its children. A lambda cannot name itself, so it receives itself as
    // self; the explicit void return type is needed because the recursive call comes before a
    // return type could be deduced.
    const auto alle = [&](auto &self, ViewNode *n) -> void {
        anzeige.Auswahl(n);
        // The speed days show the speed diagram in place of the list.
        EXPECT_TRUE(anzeige.Liste.RowCount() > 0 || anzeige.DiagrammSichtbar)
            << n->Text.toStdString();
        // A non-zero Tag is taken as the mark of a day node; these must also show the daily total.
        if (n->Tag) {
            ++tage;
            EXPECT_TRUE(anzeige.TagessummeSichtbar);
            for (int r = 0; r < anzeige.Liste.RowCount(); ++r) {
                const TObjItemData *d = anzeige.Liste.Data(r);
                // Rows without item data carry no mark and are skipped.
                if (!d)
                    continue;
                // Durations are fractions of a day. Mark 1 belongs to activity 0 below 15 minutes
                // (15 / 1440, about 0.0104), mark 2 to activity 3 above 270 minutes (270 / 1440 =
                // 0.1875). A row with data but any other mark fails.
                if (d->Markierung == 1) {
                    EXPECT_EQ(d->Aktivitaet, 0);
                    EXPECT_LT(d->Dauer, 15.0 / 1440);
                } else {
                    EXPECT_EQ(d->Markierung, 2);
                    EXPECT_EQ(d->Aktivitaet, 3);
                    EXPECT_GT(d->Dauer, 270.0 / 1440);
                }
            }
        }
        // The children come last because each visit changes the selection and refills the list
        // that the checks above read.
        for (int i = 0; i < n->Count(); ++i)
            self(self, n->Child(i));
    };
    for (int i = 0; i < anzeige.Baum.Count(); ++i)
        alle(alle, anzeige.Baum.Top(i));
    // The bound is the 30 days shown under "Anzahl Tage"; more day nodes than that are accepted.
    EXPECT_GE(tage, 30);
}

TEST_F(VuDisplayTest, DriverDayListJumpsAndPrintHandOver)
{
    ASSERT_TRUE(anzeige.LoadFromFile(Sample(), false));
    ViewNode *fahrer = anzeige.Baum.Top(9)->Child(1)->Child(0);
    ASSERT_NE(fahrer, nullptr);
    anzeige.Auswahl(fahrer);
    EXPECT_TRUE(anzeige.FahrerAnsicht);
    EXPECT_TRUE(anzeige.TageslisteSichtbar);
    EXPECT_EQ(anzeige.Liste.Text(2, 1), QStringLiteral("Fahrertätigkeiten"));
    EXPECT_EQ(anzeige.Liste.Text(2, 3), QStringLiteral("Nein"));
    THStringGrid &tl = anzeige.Tagesliste();
    // One row per day plus the header in row 0, so day list row r stands for child r - 1.
    ASSERT_EQ(tl.RowCount(), fahrer->Count() + 1);
    // Mind the argument order: the grid's Cells and GetCell take column, then row, whereas
    // Liste.Text takes row, then column.
    EXPECT_EQ(tl.Cells(1, 0), QStringLiteral("Datum"));
    EXPECT_EQ(tl.Cells(8, 0), QStringLiteral("<15m"));
    // Days of 2022: working time of work and driving only (mode 2 header).
    EXPECT_EQ(tl.GetCell(7, 0)->Tag, 2);

    // Day list row 1 is the newest day: a double click opens its node; back again.
    ASSERT_TRUE(anzeige.TageslisteDoppelklick(1));
    ASSERT_EQ(anzeige.Gewaehlt, fahrer->Child(0));
    EXPECT_TRUE(anzeige.Titel.contains(fahrer->Text));
    // From a day node, the double click on the list leads back up to the driver and reports this
    // with 1.
    EXPECT_EQ(anzeige.ListeDoppelklick(), 1);
    EXPECT_EQ(anzeige.Gewaehlt, fahrer);

    // "Tabellenliste"/"Standardliste" without a selected row: the day list, Detail 9.
    TDruckAuftrag auftrag;
    // The print order only points to this grid, as the Grid check below shows, so the grid must
    // live as long as the order is used.
    THStringGrid grid;
    // Row -1 stands for no selected row.
    ASSERT_TRUE(anzeige.DruckAuftrag(auftrag, grid, -1));
    EXPECT_EQ(int(auftrag.DruckTyp), 26);
    EXPECT_EQ(auftrag.Grid, &grid);
    EXPECT_EQ(auftrag.Auswahl.Detail, 9);
    EXPECT_EQ(auftrag.Auswahl.Abschnitt, 9);
    EXPECT_EQ(grid.RowCount(), tl.RowCount());
    EXPECT_EQ(grid.Cells(1, 1), tl.Cells(1, 1));
    EXPECT_EQ(grid.GetCell(5, 0)->Tag, 3);

    // "&Drucken..." of a list section: the list's cells without the icon column.
    anzeige.Auswahl(anzeige.Baum.Top(0));
    // The order and grid are reused on purpose: values of the first call, such as section 9 and
    // Detail 9, must be replaced by 0 and -1. Passing row 0 does not set Detail for a list
    // section.
    ASSERT_TRUE(anzeige.DruckAuftrag(auftrag, grid, 0));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(0).Caption, QStringLiteral("Dateiname"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(0).Wert, QStringLiteral("vu-gen1-a.ddd"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(1).Caption, QStringLiteral("Allgemein"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(2).Wert, QStringLiteral("E/5104JNL"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(3).Wert, QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(14).Wert, QStringLiteral("Detaildaten Allgemein"));
    EXPECT_EQ(auftrag.Auswahl.Datenart, QStringLiteral("M"));
    EXPECT_EQ(auftrag.Auswahl.Abschnitt, 0);
    EXPECT_EQ(auftrag.Auswahl.Unterabschnitt, -1);
    EXPECT_EQ(auftrag.Auswahl.Detail, -1);
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Bereich"));
    // The header moves list row 0 to grid row 1, and leaving out the icon column moves list column
    // 1 to grid column 0.
    EXPECT_EQ(grid.Cells(0, 1), anzeige.Liste.Text(0, 1));
}

TEST_F(VuDisplayTest, DamagedAndForeignFilesLeaveTheFixedTree)
{
    QTemporaryDir dir;
    const QByteArray echt = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    // Each case must fail to load, yet leave the ten fixed top nodes, an empty list and an error
    // text.
    const struct
    {
        const char *why;
        QByteArray bytes;
    } faelle[] = {
        {"empty file", QByteArray()},
        {"cut in the overview", echt.left(300)},
        {"a card file", ViewTestSupport::KartenDatei({})},
        {"text", QByteArray("hello world\n")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const QString pfad = dir.filePath(QStringLiteral("f.ddd"));
        ASSERT_TRUE(ViewTestSupport::writeOut(pfad, f.bytes));
        // A new data object per case keeps anything read from the previous file out of this one.
        TObjDTCO frisch;
        frisch.SetSignaturPruefung(false);
        anzeige.SetDTCO(&frisch);
        anzeige.SetListenModus(0);
        EXPECT_FALSE(anzeige.LoadFromFile(pfad, false));
        EXPECT_EQ(anzeige.Baum.Count(), 10);
        EXPECT_EQ(anzeige.Liste.RowCount(), 0);
        EXPECT_FALSE(anzeige.Fehlertext.isEmpty());
        // frisch ends with this pass of the loop, so the view is pointed back to the fixture's
        // object before that.
        anzeige.SetDTCO(&dtco);
    }
}

namespace {

// Creates the vehicle and status reference tables for the load checks that need a database; runs
// once per engine.
class VuDisplayFindings : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF")});
    }
};

} // namespace

TEST_P(VuDisplayFindings, MissingIdentityAndRegistrationOfAnotherVehicle)
{
    QTemporaryDir dir;
    QByteArray ohne = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    // The blanks have exactly the length of the text they replace, 17 here and 13 for the padded
    // registration. A different length would shift every later field of the file.
    ohne.replace(QByteArray("LZYTCTE60F1047099"), QByteArray(17, ' '));
    ohne.replace(QByteArray("5104JNL      "), QByteArray(13, ' '));
    const QString leer = dir.filePath(QStringLiteral("ohne.ddd"));
    ASSERT_TRUE(ViewTestSupport::writeOut(leer, ohne));

    // Another VIN of the tenant holds E 5104JNL.
    tuFahrzeuge f(&m_connection);
    tuFahrzeuge::InitRecFahrzeuge(f.Rec);
    // Must equal the tenant set on the view below, or the vehicle would belong to another tenant
    // and the conflict would not arise.
    f.Rec.Mandant = 1;
    f.Rec.VIN = QStringLiteral("WDB9634031L123456");
    // This nation number reappears in the expected message as "15/5104JNL".
    f.Rec.RegLand = 15;
    f.Rec.RegNr = QStringLiteral("5104JNL");
    f.InsertSatz();
    ASSERT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();

    // erwartet and hinweis run in parallel, one flag per message. The load result does not follow
    // from the flags alone: the conflict (231) and the missing VIN (052) both carry false, but
    // only the first makes the load return false.
    const struct
    {
        const char *why;
        QString datei;
        QStringList erwartet;
        QList<bool> hinweis;
        bool ergebnis;
    } faelle[] = {
        {"registration of another VIN",
         Sample(),
         {QStringLiteral(
             "(231) Amtl. Kennzeichen \"15/5104JNL\" bereits für andere FE-Kennung verhanden")},
         {false},
         false},
        {"no VIN and no registration",
         leer,
         {QStringLiteral("(052) Fahrzeugkennung fehlt"),
          QStringLiteral("(054) Amtl. Kennzeichen fehlt")},
         {false, true},
         true},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.why);
        TObjDTCO dtco;
        dtco.SetSignaturPruefung(false);
        VuDisplay anzeige;
        anzeige.SetDTCO(&dtco);
        anzeige.Mandant = 1;
        // With a connection and a tenant the load also reports findings; the same sample raises no
        // message in VuDisplayTest, which sets neither.
        anzeige.Verbindung = &m_connection;
        QStringList texte;
        QList<bool> hinweise;
        // Set before the load, since the messages arrive while LoadFromFile runs.
        anzeige.OnMeldung = [&](const QString &t, bool h) {
            texte << t;
            hinweise << h;
        };
        EXPECT_EQ(anzeige.LoadFromFile(c.datei, false), c.ergebnis);
        EXPECT_EQ(texte, c.erwartet);
        EXPECT_EQ(hinweise, c.hinweis);
        // The tree is built and shown all the same.
        EXPECT_GE(anzeige.Baum.Count(), 10);
        EXPECT_GT(anzeige.Liste.RowCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEngines, VuDisplayFindings, AllEngines, PrintEngine);

TEST_F(VuDisplayTest, NotesStopOnce500NumberedRowsExist)
{
    QStringList notes;
    for (int i = 1; i <= 499; ++i)
        notes << QStringLiteral("Hinweis %1").arg(i);
    // Entries starting with " -" continue the note before them and take no number of their own.
    notes << QStringLiteral(" -Fortsetzung von 499") << QStringLiteral("Hinweis 500")
          << QStringLiteral(" -Fortsetzung von 500") << QStringLiteral("Hinweis 501")
          << QStringLiteral(" -Fortsetzung von 501");
    anzeige.showRemarks(notes);
    // 499 numbered notes, one continuation and note 500 make 501 rows. The list ends right at the
    // 500th number, so even the continuation of note 500 is dropped.
    ASSERT_EQ(anzeige.Liste.RowCount(), 501);
    // Trimmed, so that a short number may be padded; "500." below is compared as it stands.
    EXPECT_EQ(anzeige.Liste.Text(0, 1).trimmed(), QStringLiteral("1."));
    EXPECT_EQ(anzeige.Liste.Text(0, 2), QStringLiteral("Hinweis 1"));
    // Row 499 is the 500th row, the continuation: its number cell stays empty and its text loses
    // the leading blank.
    EXPECT_EQ(anzeige.Liste.Text(499, 1), QString());
    EXPECT_EQ(anzeige.Liste.Text(499, 2), QStringLiteral("-Fortsetzung von 499"));
    EXPECT_EQ(anzeige.Liste.Text(500, 1), QStringLiteral("500."));
    EXPECT_EQ(anzeige.Liste.Text(500, 2), QStringLiteral("Hinweis 500"));
}
