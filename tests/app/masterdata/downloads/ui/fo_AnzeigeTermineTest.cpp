// The appointment calendar on every engine with today fixed on Friday 15 March 2024: the due
// dates by the tenant's intervals, the vehicles and cards never shown, the cells' colours and
// a driver and a workshop card expiring on one day.
#include "fo_AnzeigeTermine.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "list_pictures.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

using TestKit::control;

namespace {

// Midnight of a day in 2024 as a day number, so that the difference of two results counts days:
// Tag(4, 20) - Tag(3, 1) is 50.
double Tag(int m, int d)
{
    return EncodeDateTime(2024, m, d);
}

// Fills the tables with vehicles and cards that differ in one property or another that decides
// whether they show, and opens the calendar on them. The expected rows and colours in the tests
// rest on these dates and on the two intervals in m_mandant.
class Terminkalender : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("FAHRZEUGE"), QStringLiteral("KARTEN"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        // The tests answer the window's questions through MessageAnswers, so the unattended mode
        // is off while they run; TearDown turns it on again for whatever follows in the process.
        SetUnattendedMode(false);
        m_mandant.Rec.Mandant = 1;
        // 90 days for the vehicle units and 28 for the cards: 20.12.2023 plus 90 falls on
        // 19.3.2024, 1.3. plus 28 on 29.3.
        m_mandant.Rec.IntervalFE = 90;
        m_mandant.Rec.IntervalFK = 28;
        // Due 90 days after the later of download and activity (19.3.), calibration 16.3.
        fahrzeug(1, 0, 0, 1, EncodeDateTime(2023, 12, 20), EncodeDateTime(2023, 12, 17),
                 Tag(3, 16));
        // Vehicles 2 to 4 carry the same calibration date as vehicle 1. If one of them slipped
        // through, the cell of 16.3. would count more than one.
        fahrzeug(2, 1, 0, 1, Tag(3, 1), 0, Tag(3, 16)); // analog
        fahrzeug(3, 0, 1, 1, Tag(3, 1), 0, Tag(3, 16)); // out of service
        fahrzeug(4, 0, 0, 0, Tag(3, 1), 0, Tag(3, 16)); // not monitored
        fahrzeug(5, 0, 0, 1, 0, 0, 0);                  // never downloaded
        // A driver card downloaded 1.3. (due 29.3.) expiring 20.4., a workshop card without
        // dates created 23.3. (due 20.4.) expiring 20.4., a card not monitored, another
        // tenant's public card expiring 5.3., a control card.
        karte(11, 1, 1, 1, 0, Tag(3, 1), 0, Tag(4, 20));
        karte(12, 1, 2, 1, 0, 0, Tag(3, 23), Tag(4, 20));
        karte(13, 1, 1, 0, 0, Tag(3, 1), 0, Tag(4, 2));
        karte(14, 2, 1, 1, 1, Tag(1, 1), 0, Tag(3, 5));
        karte(15, 1, 3, 1, 0, Tag(3, 1), 0, Tag(4, 3));
    }

    void TearDown() override
    {
        // Runs even where SetUp returned early, since GoogleTest calls TearDown after a failed or
        // skipped set-up too.
        SetUnattendedMode(true);
        TTabellenTest::TearDown();
    }

    // Inserts one vehicle of tenant 1, with VIN and plate derived from the ID. A date of 0 stands
    // for none, as with vehicle 5, which has neither a download nor a calibration to fall due.
    void fahrzeug(int id, int analog, int status, int archiv, double ausgelesen, double aktiv,
                  double kalibrierung)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "KontrollgeraeteTyp, KfzStatus, ArchivFahrzeug, LtzAuslesedatum, "
                                "LtzAktivitaet, NextKalDatum) values (:ID, 1, :VIN, 1, :VIN2, :A, "
                                ":S, :M, :L, :T, :K)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("VIN")).SetAsString(QStringLiteral("VIN%1").arg(id));
        q.ParamByName(QStringLiteral("VIN2")).SetAsString(QStringLiteral("R %1").arg(id));
        q.ParamByName(QStringLiteral("A")).SetAsInteger(analog);
        q.ParamByName(QStringLiteral("S")).SetAsInteger(status);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(archiv);
        q.ParamByName(QStringLiteral("L")).SetAsDateTime(ausgelesen);
        q.ParamByName(QStringLiteral("T")).SetAsDateTime(aktiv);
        q.ParamByName(QStringLiteral("K")).SetAsDateTime(kalibrierung);
        // ASSERT_TRUE leaves just this helper; the failure is recorded, but SetUp goes on with its
        // next insert.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Inserts one card whose number and identity number are both K plus the ID. Type 1 is a driver
    // card, 2 a workshop card and 3 a control card. Of the four dates of last download and
    // activity only LtzAuslesedatum_FK comes from the caller, so the due date depends on it or,
    // where it is 0, on the creation date.
    void karte(int id, int mandant, int typ, int archiv, int oeffentlich, double ausgelesen,
               double erfasst, double gueltig)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, ArchivKarte, PublicKarte, LtzAuslesedatum_FK, LtzAuslesedatum_FE, "
            "LtzAktivitaet_FK, LtzAktivitaet_FE, ErfDatum, GueltigBis) values (:ID, :Mandant, "
            ":Typ, 1, :Nr, :Nr2, :Archiv, :Public, :L, :Z, :Z2, :Z3, :E, :G)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("Typ")).SetAsInteger(typ);
        q.ParamByName(QStringLiteral("Nr")).SetAsString(QStringLiteral("K%1").arg(id));
        q.ParamByName(QStringLiteral("Nr2")).SetAsString(QStringLiteral("K%1").arg(id));
        q.ParamByName(QStringLiteral("Archiv")).SetAsInteger(archiv);
        q.ParamByName(QStringLiteral("Public")).SetAsInteger(oeffentlich);
        q.ParamByName(QStringLiteral("L")).SetAsDateTime(ausgelesen);
        // The three remaining dates have a parameter name apiece and are bound to 0, so none of
        // them can move a card's due date.
        for (const char *n : {"Z", "Z2", "Z3"})
            q.ParamByName(QString::fromLatin1(n)).SetAsDateTime(0);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(erfasst);
        q.ParamByName(QStringLiteral("G")).SetAsDateTime(gueltig);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Opens the calendar for tenant 1 and fills it for 1.3. to 30.4., which is 31 + 30 = 61 rows.
    // The session holds a pointer to m_mandant, so the window must not outlive the fixture.
    std::unique_ptr<TfoAnzeigeTermine> Fenster()
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoAnzeigeTermine>(session, nullptr, &m_connection);
        // Today carries a time of day, 0.4 or 09:36, so the tests also show that the calendar
        // finds today's row by the day alone. It is set before the click, which builds the rows
        // and colours from it.
        w->Heute = Tag(3, 15) + 0.4;
        w->SetZeitraum(Tag(3, 1), Tag(4, 30));
        w->bbAnzeigenClick();
        return w;
    }

    // Reads the cell of a day; the row is the distance from 1.3., so 19.3. is row 18. This holds
    // only while the period begins on 1.3. A missing item gives "?", which keeps it apart from a
    // cell that is there but empty.
    static QString Text(TfoAnzeigeTermine &w, int m, int d, int spalte)
    {
        const auto *item = control<QTableWidget>(&w, QStringLiteral("sgDaten"))
                               ->item(int(Tag(m, d) - Tag(3, 1)), spalte);
        return item ? item->text() : QStringLiteral("?");
    }
    // Finds the cell as Text does; a missing item gives an invalid colour, which matches none of
    // the expected ones.
    static QColor Farbe(TfoAnzeigeTermine &w, int m, int d, int spalte)
    {
        const auto *item = control<QTableWidget>(&w, QStringLiteral("sgDaten"))
                               ->item(int(Tag(m, d) - Tag(3, 1)), spalte);
        return item ? item->background().color() : QColor();
    }

    tuMandant m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, Terminkalender, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

TEST_P(Terminkalender, DueDatesByTheIntervalsWithTheirColours)
{
    auto w = Fenster();
    ASSERT_EQ(w->Kalender().Zeilen.size(), 61u);
    // 15.3. is index 14, so row 15 counted from one, and M is 16. Row 16 is 16.3., the last red
    // day, which is why the calibration due tomorrow is red while the download on 19.3. is yellow.
    EXPECT_EQ(w->Kalender().M, 16) << "today's row 15 plus one";
    // Only the digital, active, monitored vehicle: download 19.3. (yellow), calibration 16.3.
    EXPECT_EQ(Text(*w, 3, 19, 2), QStringLiteral("1 fällig"));
    EXPECT_EQ(Farbe(*w, 3, 19, 2), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(Text(*w, 3, 16, 5), QStringLiteral("1 fällig"));
    EXPECT_EQ(Farbe(*w, 3, 16, 5), QColor(0xFF, 0x00, 0x00)) << "up to the day after today";
    // Adds up the vehicle appointments of the whole period. Zellen starts behind the table's first
    // two columns, so its indexes 0 and 3 are the table columns 2 and 5. The sum of 2 is vehicle
    // 1's download and calibration, wherever a wrongly counted vehicle might have landed.
    int faellig = 0;
    for (const AppointmentRow &z : w->Kalender().Zeilen)
        for (int c : {0, 3})
            faellig += z.Zellen[std::size_t(c)] ? z.Zellen[std::size_t(c)]->Anzahl : 0;
    EXPECT_EQ(faellig, 2) << "analog, stopped, unmonitored and undated vehicles never show";
    // Cards: the download on 29.3. (yellow), another tenant's public card expiring 5.3. (red).
    EXPECT_EQ(Text(*w, 3, 29, 3), QStringLiteral("1 Fahrer/0 Werkstatt"));
    EXPECT_EQ(Farbe(*w, 3, 29, 3), QColor(0xFF, 0xFF, 0x00));
    // Card 14 belongs to tenant 2 and shows for tenant 1 because it is public. Its day lies before
    // today, and past days are red as well.
    EXPECT_EQ(Text(*w, 3, 5, 4), QStringLiteral("1 Fahrer/0 Werkstatt"));
    EXPECT_EQ(Farbe(*w, 3, 5, 4), QColor(0xFF, 0x00, 0x00));
    // An empty text, not "?", is expected: the item exists and has nothing to say.
    EXPECT_EQ(Text(*w, 4, 2, 4), QString()) << "not monitored";
    EXPECT_EQ(Text(*w, 4, 3, 4), QString()) << "a control card";
    // The workshop card counts from its creation: due 20.4., the day both cards expire.
    EXPECT_EQ(Text(*w, 4, 20, 3), QStringLiteral("0 Fahrer/1 Werkstatt"));
    EXPECT_EQ(Text(*w, 4, 20, 4), QStringLiteral("1 Fahrer/1 Werkstatt"));
    EXPECT_EQ(Farbe(*w, 4, 20, 4), QColor(0xD6, 0xD6, 0xD6)) << "a Saturday beyond the yellow";
    EXPECT_EQ(Farbe(*w, 3, 2, 2), QColor(0xD6, 0xD6, 0xD6)) << "Saturday";
    EXPECT_EQ(Farbe(*w, 3, 15, 3), QColor(0xA6, 0xCA, 0xF0)) << "today";
    // QLocale counts the weekdays from Monday as 1, so 5 is Friday.
    EXPECT_EQ(Text(*w, 3, 15, 1), QLocale().dayName(5, QLocale::ShortFormat)) << "a Friday";
    w->grab().save(QDir::temp().filePath(QStringLiteral("terminkalender.png")));
}

// The headers of columns 2 to 5 show what falls due as a picture centred above their text: the
// vehicle unit's download for the downloads and calibrations of the units, the card's download,
// the card for its expiry.
TEST_P(Terminkalender, TheDueColumnsShowTheirPicturesAboveTheirTexts)
{
    auto w = Fenster();
    w->resize(900, 500);
    // The header needs its final layout before its sections are measured and grabbed, and the grab
    // holds only what is visible: the compared columns must fit into the 900 pixels.
    w->show();
    auto *tabelle = control<QTableWidget>(w, QStringLiteral("sgDaten"));
    QHeaderView *kopf = tabelle->horizontalHeader();
    // Both sides of the comparison are brought to one pixel format, so that equal pixels have
    // equal values.
    const QImage gerendert = kopf->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const struct
    {
        int spalte;
        const char *text;
        DuePictureKind bild;
    } faelle[] = {{2, "FE-Download", DuePictureKind::VehicleUnitDownload},
                  {3, "Kartendownload", DuePictureKind::CardDownload},
                  {4, "Kartenablauf", DuePictureKind::Card},
                  {5, "Kalibrierung", DuePictureKind::VehicleUnitDownload}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        const QTableWidgetItem *item = tabelle->horizontalHeaderItem(f.spalte);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QString::fromUtf8(f.text));
        const QImage soll = DuePicture(f.bild).convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(item->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32),
                  soll);
        // On the screen: centred in the section, at its top; the text below it.
        const int links = kopf->sectionViewportPosition(f.spalte) +
                          (kopf->sectionSize(f.spalte) - soll.width()) / 2;
        int gleich = 0, deckend = 0;
        for (int y = 0; y < soll.height(); ++y)
            for (int x = 0; x < soll.width(); ++x) {
                // Pixels that are not fully opaque blend with the header's background on the
                // screen and cannot be compared with the picture itself.
                if (qAlpha(soll.pixel(x, y)) < 255)
                    continue;
                ++deckend;
                // The picture is expected two pixels below the header's upper edge.
                gleich += gerendert.pixel(links + x, 2 + y) == soll.pixel(x, y) ? 1 : 0;
            }
        // Without this lower bound an empty picture would pass, as 0 equal pixels of 0 opaque ones
        // agree.
        EXPECT_GT(deckend, 40);
        EXPECT_EQ(gleich, deckend);
    }
    // The picture's 16 pixels, one line of text and 4 pixels of spacing.
    EXPECT_GE(kopf->height(), 16 + kopf->fontMetrics().height() + 4) << "room for both";
    for (int c : {0, 1, 6})
        EXPECT_TRUE(tabelle->horizontalHeaderItem(c)->icon().isNull()) << c;
    // The three pictures must differ, or the comparison above would not notice a column with the
    // wrong one.
    EXPECT_NE(DuePicture(DuePictureKind::VehicleUnitDownload),
              DuePicture(DuePictureKind::CardDownload));
    EXPECT_NE(DuePicture(DuePictureKind::CardDownload), DuePicture(DuePictureKind::Card));
    w->grab().save(QDir::temp().filePath(QStringLiteral("terminkalender_kopf.png")));
}

// The weekday column names the days in the program's language.
TEST_P(Terminkalender, TheWeekdaysAreNamedInTheProgramsLanguage)
{
    // A default-constructed QLocale takes over the current default. It is kept because setDefault
    // acts on the whole process and later tests read the default too.
    const QLocale vorher;
    for (const QLocale::Language sprache : {QLocale::English, QLocale::French, QLocale::German}) {
        SCOPED_TRACE(QLocale::languageToString(sprache).toStdString());
        QLocale::setDefault(QLocale(sprache));
        // A new window for each language, opened after the default has changed, so its weekday
        // texts are made under that language.
        auto w = Fenster();
        const QLocale l(sprache);
        EXPECT_EQ(Text(*w, 3, 15, 1), l.dayName(5, QLocale::ShortFormat)) << "a Friday";
        EXPECT_EQ(Text(*w, 3, 16, 1), l.dayName(6, QLocale::ShortFormat)) << "a Saturday";
        EXPECT_EQ(Text(*w, 3, 4, 1), l.dayName(1, QLocale::ShortFormat)) << "a Monday";
    }
    QLocale::setDefault(vorher);
}

TEST_P(Terminkalender, ADoubleClickAsksForTheAreaAndTheNextAppointmentWraps)
{
    auto w = Fenster();
    int bereich = -1;
    double tag = 0;
    // Records the area and the day the window hands over. The areas seen here are 0 for the
    // vehicles and 2 for the workshop cards.
    w->OnArchivUebersicht = [&](int b, double t) {
        bereich = b;
        tag = t;
    };
    const int zeile = int(Tag(4, 20) - Tag(3, 1));
    // Answers No to each question and notes its message number.
    TestKit::MessageAnswers nein(mrNo);
    // On 20.4. a driver and a workshop card expire together, so the window has to ask which of
    // them is meant.
    w->zelleDoppelklick(zeile, 4);
    EXPECT_EQ(nein.numbers(), QList<int>({146}));
    EXPECT_EQ(bereich, 2) << "No: the workshop cards";
    EXPECT_EQ(tag, Tag(4, 20));
    w->zelleDoppelklick(zeile, 3);
    // The area was 2 already, so the value alone proves little; the count of one question at the
    // end of this block shows that none was asked here.
    EXPECT_EQ(bereich, 2) << "only a workshop card: no question";
    w->zelleDoppelklick(int(Tag(3, 16) - Tag(3, 1)), 5);
    EXPECT_EQ(bereich, 0);
    EXPECT_EQ(nein.numbers().size(), 1);

    auto *grid = control<QTableWidget>(w, QStringLiteral("sgDaten"));
    // 20.4. is the last day with appointments. The search starts at column 0, and as it finds
    // nothing although columns 3 and 4 of this row are filled, it looks at later rows only.
    grid->setCurrentCell(int(Tag(4, 20) - Tag(3, 1)), 0);
    w->bbNaechsterClick();
    EXPECT_EQ(nein.numbers().last(), 69) << "nothing after the last appointment";
    // From here the question whether to start over is answered with Yes, and the search goes on to
    // the first appointment of the period, the card expiring on 5.3. in row 4.
    TestKit::MessageAnswers ja(mrYes);
    w->bbNaechsterClick();
    EXPECT_EQ(grid->currentRow(), int(Tag(3, 5) - Tag(3, 1)));
    EXPECT_EQ(grid->currentColumn(), 4);

    // A period that ends before it begins is refused with a message, and the 61 rows of the last
    // valid period remain.
    w->SetZeitraum(Tag(4, 30), Tag(3, 1));
    w->bbAnzeigenClick();
    EXPECT_EQ(w->Fehlertexte(), QStringList({"(050) \"Datum von\" ist größer als \"Datum bis\""}));
    EXPECT_EQ(grid->rowCount(), 61) << "the grid stays";
}

// Calls BuildAppointments directly, without window or database. Both vehicles have just a
// calibration date, 13.5. and 14.5., which are the indexes 12 and 13 of a period from 1.5.
TEST(TerminkalenderOhneHeute, OutsideThePeriodNoCellIsRedAndOnlyTheFirst13RowsYellow)
{
    std::vector<AppointmentVehicle> f(2);
    f[0].NextKalDatum = EncodeDateTime(2024, 5, 13);
    f[1].NextKalDatum = EncodeDateTime(2024, 5, 14);
    const AppointmentCalendar k =
        BuildAppointments(f, {}, EncodeDateTime(2024, 5, 1), EncodeDateTime(2024, 5, 31),
                          EncodeDateTime(2024, 3, 15), 90, 28);
    // Today, 15.3., lies outside May, so there is no row for it and M is -1.
    EXPECT_EQ(k.M, -1);
    EXPECT_EQ(k.Zeilen[12].Farbe[3], QColor(0xFF, 0xFF, 0x00)) << "row 13";
    // An ordinary weekday keeps the weekend's grey out of the check: the cell has no colour of its
    // own at all.
    EXPECT_FALSE(k.Zeilen[13].Farbe[3].isValid()) << "row 14, a Tuesday";
    // Start after end gives no rows instead of an endless or negative count.
    EXPECT_TRUE(
        BuildAppointments(f, {}, EncodeDateTime(2024, 5, 2), EncodeDateTime(2024, 5, 1), 0, 90, 28)
            .Zeilen.empty());
}
