// The chart-disc detail view [02201] and its manual correction [02202] offscreen: a stored disc
// of three activities (rows the test writes) and card download files as discs; rights,
// kilometres, paging, picture, deleting and both corrections through the window's operations,
// the circle and the bar probed at the activities' angles and columns.

#include "ActivityCardFile.h"
#include "C0201C.h"
#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "fo_SchaublattKorrektur.h"
#include "list_pictures.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <cmath>

using namespace TestEngines;
using TestKit::control;
using TestKit::MessageAnswers;

namespace {

// Runs the detail window against a small test database and compares its widgets, the disc in
// memory and the stored rows after each operation. SetUp writes one disc and reads it into m_sb;
// Fenster gives a window a pointer to that same object, so a correction made through the window
// shows up in m_sb as well as in the tables. The tests call the window's handlers directly, and
// objects that answer a dialog or message are created before the call that raises it. Date values
// count in days, so an hour is 1/24.
constexpr double Stunde = 1.0 / 24;

// A moment on 4 March 2024, the day of the stored disc. The result carries the date; the circle is
// probed with bare times of day such as 9 * Stunde instead.
double Um(int stunde, int minute = 0)
{
    return EncodeDateTime(2024, 3, 4, stunde, minute);
}

class Detailansicht : public TTabellenTest
{
protected:
    // The order matters: tables first, then the card and vehicle with the IDs 7 and 8 that the
    // disc row refers to, then the activities, and readDisc last, because m_sb only holds what was
    // stored by then.
    void SetUp() override
    {
        Anlegen({QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"),
                 QStringLiteral("LOGBUCH"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("EINSTELLUNGEN")});
        // A stop inside Anlegen only leaves that helper, so SetUp has to ask for it and return
        // itself before it touches the tables.
        if (Stopped())
            return;
        ASSERT_TRUE(Exec(QStringLiteral(
            "INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname) VALUES (7, 1, 1, 1, 'D123', 'D123', 'Muster', "
            "'Max')")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr) VALUES "
                                        "(8, 1, 'WDB0000000001', 'B-X 1')")));
        // Work 08:00-10:00, driving 09:30-11:00, availability 10:30-12:00: the second overlaps.
        ASSERT_TRUE(Exec(QStringLiteral(
            "INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, "
            "KMBeginn, KMEnde, GefKM, AusgewKM, Satzart) VALUES (1, 1, 7, 8, '2024-03-04', "
            "'2024-03-04 08:00:00', '2024-03-04 12:00:00', 1000, 1100, 100, 103, 1000)")));
        Zeile(11, Um(8), Um(10), 2);
        Zeile(12, Um(9, 30), Um(11), 3);
        Zeile(13, Um(10, 30), Um(12), 1);
        ASSERT_TRUE(SBDetail::readDisc(&m_connection, 1, false, m_sb));
    }

    // Adds one activity to disc 1. It returns void because the ASSERT macros need that; a failed
    // insert ends this helper but not the caller.
    void Zeile(int id, double beginn, double ende, int typ)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ, "
                                "GefKM) VALUES (:ID, 1, :B, :E, :T, 0)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        q.ParamByName(QStringLiteral("T")).SetAsInteger(typ);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Builds a shown window on m_sb for a user of the given level. Mode and kilometre permission
    // are set before Execute, which fills the controls, so a test that changes m_sb or a setting
    // later calls Execute again. The window keeps working on the fixture's disc, which therefore
    // has to outlive it.
    std::unique_ptr<TfoSchaublattDetailansicht> Fenster(int stufe, int modus = 0,
                                                        bool kmBearbeitbar = true)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ANNA");
        session.RecBenutzer.Mandant = 1;
        session.RecBenutzer.Stufe = stufe;
        auto w = std::make_unique<TfoSchaublattDetailansicht>(session, &m_connection);
        w->SetKMBearbeitbar(kmBearbeitbar);
        w->SetSchaublatt(&m_sb, modus);
        w->resize(900, 700);
        w->show();
        w->Execute(false);
        // Lets the event loop run so that pending show, layout and paint events are handled before
        // a test looks at the controls.
        QTest::qWait(30);
        return w;
    }

    // The colour checks use wide limits rather than exact values, so blended edge pixels and
    // slightly different shades still count. They are static so that they can be passed as plain
    // function pointers to the column search of the bar.
    static bool Rot(QRgb c) { return qRed(c) > 180 && qGreen(c) < 120 && qBlue(c) < 120; }
    static bool Blau(QRgb c) { return qBlue(c) > 180 && qRed(c) < 120 && qGreen(c) < 120; }
    // Grey means three nearly equal channels; the limits 80 and 200 keep black lines and a white
    // background from passing as grey.
    static bool Grau(QRgb c)
    {
        return std::abs(qRed(c) - qGreen(c)) < 20 && std::abs(qGreen(c) - qBlue(c)) < 20 &&
               qRed(c) > 80 && qRed(c) < 200;
    }

    TObjSchaublatt m_sb;
};

INSTANTIATE_TEST_SUITE_P(SQLite, Detailansicht, ::testing::Values(TEngine::SQLite), PrintEngine);

} // namespace

TEST_P(Detailansicht, OnlyAdministratorsEditKilometresAndCorrect)
{
    // 8999 and 9000 lie on either side of the level limit. The third case takes away only the
    // kilometre fields and leaves the correction menu; the fourth shows that mode 1 takes away
    // both, even from an administrator, and brings the delete button.
    const struct
    {
        int stufe, modus;
        bool kmBearbeitbar, editierbar, korrektur;
    } faelle[] = {{8999, 0, true, false, false},
                  {9000, 0, true, true, true},
                  {9000, 0, false, false, true},
                  {9000, 1, true, false, false}};
    for (const auto &f : faelle) {
        auto w = Fenster(f.stufe, f.modus, f.kmBearbeitbar);
        // isHidden reports the control's own flag, whereas isVisible would also be false if a
        // parent or tab page were not showing.
        EXPECT_EQ(!control<QLineEdit>(w, QStringLiteral("edKMEnde"))->isHidden(), f.editierbar)
            << f.stufe;
        EXPECT_EQ(!control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isHidden(),
                  f.editierbar);
        EXPECT_EQ(control<TSchaublatt>(w, QStringLiteral("szSchaublatt"))->contextMenuPolicy() ==
                      Qt::CustomContextMenu,
                  f.korrektur)
            << f.stufe;
        EXPECT_EQ(control<QPushButton>(w, QStringLiteral("bbLoeschen"))->isVisible(), f.modus == 1);
    }
}

TEST_P(Detailansicht, EvaluatedKilometresTurnRedWhenMoreThanTwoOff)
{
    // The driven distance is 100: 103 is three off and turns red, 102 is exactly two off and stays
    // silver. 0 stays silver too although it is 100 off, so it must not be treated as an ordinary
    // reading.
    for (const auto &[ausgew, rot] : {std::pair{103, true}, {102, false}, {0, false}}) {
        m_sb.Header.AusgewKM = ausgew;
        auto w = Fenster(9000);
        const QColor c =
            control<QLabel>(w, QStringLiteral("paAusgewKM"))->palette().color(QPalette::Window);
        EXPECT_EQ(c, rot ? QColor(255, 0, 0) : QColor(192, 192, 192)) << ausgew;
    }
    // Below the administrator level the kilometres appear in plain labels, so the values are read
    // from there.
    auto w = Fenster(8999);
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("paKMEnde"))->text(), QStringLiteral("1100"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("paGefKM"))->text(), QStringLiteral("100"));
}

TEST_P(Detailansicht, CircleBarAndSumsShowTheActivities)
{
    auto w = Fenster(9000);
    auto *kreis = control<TSchaublatt>(w, QStringLiteral("szSchaublatt"));
    const QImage bild = kreis->Render();
    const auto &p = kreis->Params();
    // Reads the pixel at a time of day on a fixed ring, a little beyond 0.37 of the circle's
    // radius. Only the angle changes between probes, so a changed ring layout in the drawing means
    // adjusting this one radius.
    const auto punkt = [&](double zeit, int code) {
        double x = 0, y = 0;
        kreis->Circle().TimeToPoint(zeit, (0.36 + 0.39 * 0.03) * p.CircleRadius + 2, x, y);
        (void)code;
        return bild.pixel(int(x), int(y));
    };
    // Each probe lies where a single activity runs: 09:00 is before driving begins, 10:15 falls
    // between the end of work and the start of availability, 11:30 is after driving ends. The
    // result so does not depend on which overlapping activity is painted on top. 15:00 lies
    // outside the disc's activities.
    EXPECT_TRUE(Grau(punkt(9 * Stunde, 2))) << std::hex << punkt(9 * Stunde, 2);
    EXPECT_TRUE(Rot(punkt(10 * Stunde + 15.0 / 1440, 3))) << std::hex << punkt(10.25 * Stunde, 3);
    EXPECT_TRUE(Blau(punkt(11.5 * Stunde, 1))) << std::hex << punkt(11.5 * Stunde, 1);
    EXPECT_FALSE(Rot(punkt(15 * Stunde, 3)));

    // The sums: one activity of each kind shown, with its duration.
    auto *summen = control<QTableWidget>(w, QStringLiteral("sgEreignissummen"));
    EXPECT_EQ(summen->item(4, 2)->text(), QStringLiteral("1"));              // driving
    // Work counts its full 08:00 to 10:00, although driving already begins at 09:30; the overlap
    // is not deducted.
    EXPECT_EQ(summen->item(3, 3)->text().trimmed(), QStringLiteral("2:00")); // work
    // Each row shows its activity's picture on silver.
    const struct
    {
        int row;
        ActivityPictureKind kind;
    } bilder[] = {{1, ActivityPictureKind::Rest},
                  {2, ActivityPictureKind::Availability},
                  {3, ActivityPictureKind::Work},
                  {4, ActivityPictureKind::Driving},
                  {5, ActivityPictureKind::Unknown}};
    for (const auto &b : bilder) {
        SCOPED_TRACE(b.row);
        QTableWidgetItem *item = summen->item(b.row, 1);
        EXPECT_EQ(item->data(Qt::DecorationRole).value<QImage>(), ActivityPicture(b.kind));
        EXPECT_EQ(item->background().color(), QColor(192, 192, 192));
    }

    // The bar, on its page: the columns of the activities carry their colours.
    control<QTabWidget>(w, QStringLiteral("rcSeiten"))
        ->setCurrentWidget(control<QWidget>(w, QStringLiteral("rsZeitstrahl")));
    QTest::qWait(30);
    auto *balken = control<TZeitStrahl>(w, QStringLiteral("szZeitstrahl"));
    balken->Repaint();
    QTest::qWait(30);
    const int index = balken->Core().IndexOfArea(ttbGraph);
    ASSERT_GE(index, 0);
    tTB_Area *graph = balken->AreaControl(index);
    const QImage streifen = graph->Picture();
    // Searches the whole pixel column at a moment, because the height at which an activity is
    // drawn is not fixed here; one matching pixel is enough. Unlike the circle, the bar takes the
    // full date and time.
    const auto spalteHat = [&](double zeit, bool (*farbe)(QRgb)) {
        const int x = int(std::lround(balken->Core().TimeToX(zeit, streifen.width())));
        for (int y = 0; y < streifen.height(); ++y)
            if (farbe(streifen.pixel(x, y)))
                return true;
        return false;
    };
    EXPECT_TRUE(spalteHat(Um(10, 15), Rot));
    EXPECT_TRUE(spalteHat(Um(11, 30), Blau));
    EXPECT_FALSE(spalteHat(Um(8, 30), Rot));
}

TEST_P(Detailansicht, ManualCorrectionDeletesTheTickedAndMovesTheBegin)
{
    auto w = Fenster(9000);
    // The handler below opens the dialog modally and returns only when it is closed, so the answer
    // has to be waiting beforehand; its steps run while the dialog is open.
    TestKit::ModalAnswer<TfoSchaublattKorrektur> antwort([](TfoSchaublattKorrektur *k) {
        auto *loeschen = control<QPushButton>(k, QStringLiteral("bbLoeschen"));
        EXPECT_EQ(k->AnzahlEintraege(), 3);
        EXPECT_FALSE(loeschen->isEnabled());
        k->SetMarkiert(1, true);
        EXPECT_TRUE(loeschen->isEnabled());
        k->SetMarkiert(1, false);
        EXPECT_FALSE(loeschen->isEnabled()) << "unticking the last one";
        // Entry 0 is the work activity with ID 11, as the log text checked below confirms.
        k->SetMarkiert(0, true);
        k->bbLoeschenClick();
    });
    w->pmKorrekturManuellClick();
    // Without this check the test could go on although the dialog never opened and none of the
    // expectations inside it ran.
    ASSERT_TRUE(antwort.came());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                    "'DELETESBEVENTSMANUELL' AND Meldung LIKE 'SB 11: %'")),
              1);
    EXPECT_EQ(m_sb.GetTaetigkeiten().size(), 2u);
    // With work gone, the disc begins with driving at 09:30 instead of 08:00, while the end stays
    // at 12:00. The tolerance of 1e-6 days is just under a tenth of a second.
    EXPECT_NEAR(m_sb.Header.Beginn, Um(9, 30), 1e-6);
    EXPECT_NEAR(m_sb.Header.Ende, Um(12), 1e-6);
    // The duration spans begin to end, 09:30 to 12:00. Adding up the two remaining activities
    // would give 3:00, because they overlap from 10:30 to 11:00.
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("paSBDauer"))->text().trimmed(),
              QStringLiteral("2:30"));
}

TEST_P(Detailansicht, AutomaticCorrectionAsksAndRemovesTheOverlap)
{
    auto w = Fenster(9000);
    {
        // The inner scopes end one prepared answer before the next is set up, so No and Yes cannot
        // mix.
        MessageAnswers nein(mrNo);
        w->pmKorrekturAutoClick();
        ASSERT_EQ(nein.texts().size(), 1);
        EXPECT_TRUE(nein.texts()[0].startsWith(QStringLiteral("Schaublatt automatisch")));
    }
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 3);
    {
        MessageAnswers ja(mrYes);
        w->pmKorrekturAutoClick();
    }
    // The driving activity goes because it begins at 09:30, before work ends at 10:00. What is
    // left, 08:00 to 10:00 and 10:30 to 12:00, no longer overlaps.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID = 12")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                    "'DELETESBEVENTSAUTO'")),
              1);
    EXPECT_EQ(m_sb.GetTaetigkeiten().size(), 2u);
    auto *summen = control<QTableWidget>(w, QStringLiteral("sgEreignissummen"));
    EXPECT_EQ(summen->item(4, 2)->text(), QStringLiteral("0")); // no driving left
    // Nothing more to remove: no question answered yes changes anything.
    {
        MessageAnswers ja(mrYes);
        w->pmKorrekturAutoClick();
    }
    // Counts every log row, whatever its area, so a second run that deleted and logged anything
    // would show up here.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH")), 1);
}

TEST_P(Detailansicht, PagingSetsTheButtons)
{
    auto w = Fenster(9000);
    w->SetBlaetternAktiv(true);
    // Fenster has already executed the window without paging, so it is executed again to take up
    // the new setting.
    w->Execute(false);
    std::vector<std::pair<int, double>> aufrufe;
    w->OnBlaettern = [&](int tag, double datum) {
        aufrufe.emplace_back(tag, datum);
        // Stands in for the owner of the disc list: tag 3 is answered with -1, all other tags with
        // 0. After the -1 the next and last buttons are disabled while the first and previous ones
        // stay usable.
        return tag == 3 ? -1 : 0;
    };
    w->bbVorherigerClick(3);
    ASSERT_EQ(aufrufe.size(), 1u);
    // The handler receives the whole day, not the disc's begin at 08:00.
    EXPECT_DOUBLE_EQ(aufrufe[0].second, std::floor(Um(0)));
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbErster"))->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbVorheriger"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbNaechster"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbLetzter"))->isEnabled());
}

TEST_P(Detailansicht, DeletingTheDiscAsksAndDeletesItsRows)
{
    // Mode 1 is the one in which the delete button is shown.
    auto w = Fenster(9000, 1);
    {
        MessageAnswers nein(mrNo);
        w->bbLoeschenClick();
        EXPECT_EQ(nein.numbers(), QList<int>{209});
    }
    // The refusal must leave the window's deleted flag unset; it turns true only after the
    // confirmed call below.
    EXPECT_FALSE(w->Geloescht());
    MessageAnswers ja(mrYes);
    w->bbLoeschenClick();
    EXPECT_TRUE(w->Geloescht());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
    // The activities must go along with the header row, or they would stay behind pointing to a
    // disc that no longer exists.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbLoeschen"))->isEnabled());
}

TEST_P(Detailansicht, KilometresAndTeamAreSaved)
{
    auto w = Fenster(9000);
    auto *speichern = control<QPushButton>(w, QStringLiteral("bbSpeichern"));
    EXPECT_FALSE(speichern->isEnabled());
    control<QLineEdit>(w, QStringLiteral("edKMEnde"))->setText(QStringLiteral("1250"));
    EXPECT_TRUE(speichern->isEnabled());
    // The distance follows the input at once, before saving: 1250 - 1000 = 250. The stored row is
    // checked separately after the save.
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("paGefKM"))->text(), QStringLiteral("250"));
    w->bbSpeichernClick();
    EXPECT_FALSE(speichern->isEnabled());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT GefKM FROM SBKOPF WHERE ID = 1")), 250);
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("edUpdBenutzer"))->text(), QStringLiteral("ANNA"));
}

TEST_P(Detailansicht, ThePicturePageComesOnlyWithAPicture)
{
    auto w = Fenster(9000);
    auto *seiten = control<QTabWidget>(w, QStringLiteral("rcSeiten"));
    const QWidget *bildseite = control<QWidget>(w, QStringLiteral("rsSchaublattbild"));
    // The page widget exists from the start but is not in the tab widget, which is what -1 means;
    // looking it up by name therefore proves nothing about its being shown.
    EXPECT_EQ(seiten->indexOf(bildseite), -1);
    const double vorher = w->BildSkalierung();
    w->ZoomBild(120); // no picture: nothing happens
    EXPECT_EQ(w->BildSkalierung(), vorher);

    QImage scheibe(200, 100, QImage::Format_RGB32);
    scheibe.fill(Qt::white);
    // The buffer writes straight into the picture data of m_sb, so the window finds the JPEG there
    // on its next Execute.
    QBuffer puffer(&m_sb.GetBildStream());
    puffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(scheibe.save(&puffer, "JPEG"));
    w->Execute(false);
    EXPECT_GE(seiten->indexOf(bildseite), 0);
    const double skala = w->BildSkalierung();
    w->ZoomBild(120);
    // One wheel notch is 120 in Qt, which enlarges the scale by the factor 1.012.
    EXPECT_NEAR(w->BildSkalierung(), skala * (1 + 120 / 10000.0), 1e-9);
}

TEST_P(Detailansicht, ACardDayWithTwoVehicles)
{
    // The sample card's second vehicle record moved to the afternoon of 1 January 2020.
    QByteArray fahrzeuge = CardSampleFiles::SampleEF(QStringLiteral("vehicles"));
    // Overwrites a time in a vehicle record: records of 31 bytes follow a 2-byte head, and the
    // time is stored as UTC seconds since 1970, highest byte first. For example, setze(1, 6, 12,
    // 0) writes bytes 39 to 42. UTC keeps the result independent of the machine's time zone.
    const auto setze = [&fahrzeuge](int satz, int feld, int h, int m) {
        const quint32 s =
            quint32(QDateTime(QDate(2020, 1, 1), QTime(h, m), QTimeZone::utc()).toSecsSinceEpoch());
        for (int i = 0; i < 4; ++i)
            fahrzeuge[2 + satz * 31 + feld + i] = char((s >> (24 - 8 * i)) & 0xFF);
    };
    // The first vehicle now ends at 11:59 and the second runs from 12:00 to 23:59, so the two
    // records share the day without overlapping.
    setze(0, 10, 11, 59);
    setze(1, 6, 12, 0);
    setze(1, 10, 23, 59);
    // The entries are minutes of the day with an activity code: code 3 runs from 480 (08:00) to
    // 960 (16:00), across the vehicle change at noon. The entry at 840 repeats the code without
    // changing it.
    const QByteArray activity =
        ActivityCardFile::ActivityEF({{QDate(2020, 1, 1), {{0, 0}, {480, 3}, {840, 3}, {960, 0}}},
                                      {QDate(2020, 1, 2), {{0, 0}}}});
    const QByteArray datei = CardSampleFiles::BuildCardFile(
        [&](const QString &name) {
            // Only the two prepared parts are replaced; the rest of the card comes from the
            // sample.
            return name == QLatin1String("activity")   ? activity
                   : name == QLatin1String("vehicles") ? fahrzeuge
                                                       : CardSampleFiles::SampleEF(name);
        },
        false, {});
    const QString pfad = m_dir.filePath(QStringLiteral("M_REP_karte.DDD"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datei);
    // Closing writes out buffered data, so the window reads a complete file.
    f.close();

    WindowSession session;
    session.RecBenutzer.Stufe = 9000;
    TfoSchaublattDetailansicht w(session, &m_connection);
    // This window gets its disc from the file rather than from m_sb, and the disc is there before
    // Execute fills the controls.
    w.SetDTGDaten({4, pfad, EncodeDateTime(2020, 1, 1)});
    ASSERT_TRUE(w.Schaublatt());
    EXPECT_EQ(w.Modus(), 2);
    EXPECT_TRUE(w.IstDigital());
    EXPECT_EQ(w.StatusText(2), QStringLiteral("Datei nicht EU-konform !"));
    w.resize(900, 700);
    w.show();
    w.Execute(false);
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paKMEnde"))->text(), QStringLiteral("n/a"));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paKMBeginn"))->text(), QStringLiteral("n/a"));
    EXPECT_EQ(control<QTableWidget>(&w, QStringLiteral("sgDetaildaten"))->rowCount(), 2);
    EXPECT_EQ(control<QTabWidget>(&w, QStringLiteral("rcSeiten"))
                  ->indexOf(control<QWidget>(&w, QStringLiteral("rsSchaublattbild"))),
              -1);
    EXPECT_EQ(control<TSchaublatt>(&w, QStringLiteral("szSchaublatt"))->contextMenuPolicy(),
              Qt::NoContextMenu)
        << "no corrections of digital data";

    // A file that is gone: (068), the disc shown stays.
    MessageAnswers ok(mrOk);
    w.SetDTGDaten({4, m_dir.filePath(QStringLiteral("fehlt.DDD")), EncodeDateTime(2020, 1, 1)});
    EXPECT_EQ(ok.numbers(), QList<int>{68});
    EXPECT_TRUE(w.Schaublatt());
}

TEST_P(Detailansicht, TheWindowIsPrintedOntoOnePage)
{
    auto w = Fenster(9000);
    const QString datei = m_dir.filePath(QStringLiteral("scheibe.pdf"));
    {
        // The scope matters: the PDF is completed only when the writer is destroyed, and the file
        // is read back after that.
        QPdfWriter pdf(datei);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_TRUE(w->Drucke(pdf));
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.startsWith("%PDF"));
    // The line end belongs to the search text, so that the page tree's "/Type /Pages" is not
    // counted as a page; both kinds of line end are accepted.
    EXPECT_EQ(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page\r"), 1);
}
