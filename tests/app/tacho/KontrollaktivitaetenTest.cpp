// The control activities of control and company cards as the card data object gives them.

#include "CardSampleFiles.h"
#include "ControlCardFile.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace ControlCardFile;

namespace {

bool Load(TObjDTGKarte &karte, const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return karte.LoadFromStream(buffer, false);
}

/** Date-time (days since 30.12.1899) of seconds since 1970. */
double Zeit(std::uint32_t sekunden)
{
    return 25569.0 + double(sekunden) / 86400.0;
}

/** The vehicle of the sample card's current usage (offset 4: nation, code page, number). */
QByteArray SampleVehicle()
{
    return CardSampleFiles::SampleEF(QStringLiteral("current_usage")).mid(4, 15);
}

} // namespace

TEST(TObjDTGKarte, ControlActivitiesOfAControlCard)
{
    // The sample card's vehicle was read by the independent decoder as Finland, "TEST-123".
    const QJsonObject fahrzeug = CardSampleFiles::Expected(QStringLiteral(
        "current_usage"))[QStringLiteral("sessionOpenVehicle")]
                                     .toObject();
    ASSERT_EQ(fahrzeug[QStringLiteral("nation")].toString(), QStringLiteral("FINLAND"));
    ASSERT_EQ(fahrzeug[QStringLiteral("number")].toObject()[QStringLiteral("value")].toString(),
              QStringLiteral("TEST-123"));
    const std::uint32_t t1 = TimeReal(2022, 9, 7, 10, 9, 25);
    const std::uint32_t von = TimeReal(2022, 7, 31, 0, 0);
    const std::uint32_t t2 = TimeReal(2023, 1, 15, 14, 30);
    const std::vector<QByteArray> saetze = {
        // card and vehicle unit downloaded (bits 7 and 6): the card's text wins
        Record(0xC0, t1, FullCardNumber(1, 13, "DF00001234560001"), SampleVehicle(), von, t1),
        // the sample driver card's own control record: never used (time 0), left out
        CardSampleFiles::SampleEF(QStringLiteral("control_activity")),
        // printed and displayed, no card, no nation, no period
        Record(0x30, t2, FullCardNumber(0, 0, ""), Vehicle(0, "M-AB 42"), 0, 0xFFFFFFFFu),
        // beyond the record count of the application identification: not read
        Record(0x80, t2 + 60, FullCardNumber(1, 13, "DF99"), Vehicle(13, "X"), 0, 0),
    };
    ASSERT_EQ(saetze[1].size(), 46);
    TObjDTGKarte karte;
    ASSERT_TRUE(Load(karte, File(3, ActivityEF(saetze, 3), 3)));
    ASSERT_EQ(karte.Kartentyp(), 3);
    const std::vector<TKontrollaktivitaet> liste = karte.GetKontrollaktivitaeten();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_DOUBLE_EQ(liste[0].Zeit, Zeit(t1));
    EXPECT_EQ(liste[0].Kartennummer, QStringLiteral("1013DF00001234560001"));
    EXPECT_EQ(liste[0].Kennzeichen, QStringLiteral("FIN/TEST-123"));
    EXPECT_EQ(liste[0].Typ, 0xC0);
    EXPECT_EQ(liste[0].Aktivitaet,
              QStringLiteral("Karte bei dieser Kontrollaktivität heruntergeladen"));
    EXPECT_DOUBLE_EQ(liste[0].ZeitraumVon, Zeit(von));
    EXPECT_DOUBLE_EQ(liste[0].ZeitraumBis, Zeit(t1));
    EXPECT_DOUBLE_EQ(liste[1].Zeit, Zeit(t2));
    EXPECT_EQ(liste[1].Kartennummer, QString());
    EXPECT_EQ(liste[1].Kennzeichen, QStringLiteral("M-AB 42"));
    EXPECT_EQ(liste[1].Aktivitaet,
              QStringLiteral("Anzeige bei dieser Kontrollaktivität verwendet"));
    EXPECT_EQ(liste[1].ZeitraumVon, 0);
    EXPECT_EQ(liste[1].ZeitraumBis, 0);
}

TEST(TObjDTGKarte, CompanyActivitiesAndCardsWithoutControls)
{
    const std::uint32_t t = TimeReal(2023, 6, 7, 9, 30);
    const std::vector<QByteArray> saetze = {
        Record(3, t, FullCardNumber(0, 0, ""), Vehicle(13, "B-XY 123"), 0, 0),
        Record(9, t + 1, FullCardNumber(0, 0, ""), Vehicle(0, ""), 0, 0)};
    TObjDTGKarte unternehmen;
    ASSERT_TRUE(Load(unternehmen, File(4, ActivityEF(saetze, 2), 2)));
    const auto liste = unternehmen.GetKontrollaktivitaeten();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Aktivitaet, QStringLiteral("Sperren"));
    EXPECT_EQ(liste[0].Kennzeichen, QStringLiteral("D  /B-XY 123"));
    EXPECT_EQ(liste[1].Typ, 9);
    EXPECT_EQ(liste[1].Aktivitaet, QString()); // an activity type beyond the four known

    // A count beyond the 520 records the file can hold ends at its end; a driver card and an
    // empty object hold none.
    TObjDTGKarte gross;
    ASSERT_TRUE(Load(gross, File(3, ActivityEF({saetze[0]}, 1), 0xFFFF)));
    EXPECT_EQ(gross.GetKontrollaktivitaeten().size(), 1u);
    TObjDTGKarte fahrer;
    ASSERT_TRUE(Load(fahrer, CardSampleFiles::SampleCardFile()));
    EXPECT_TRUE(fahrer.GetKontrollaktivitaeten().empty());
    EXPECT_TRUE(TObjDTGKarte().GetKontrollaktivitaeten().empty());
}
