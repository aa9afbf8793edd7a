// Digital data as chart discs: card download files whose activity days the tests write (the
// other EFs are a real anonymised card's, its vehicle and place values as an independent
// decoder read them) and a real vehicle-unit download, each turned into the disc of one day.

#include "ActivityCardFile.h"
#include "TestSupport.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_SchaublattDetailansicht.h"
#include "un_UniEreignis.h"

#include <QFile>

#include <cmath>

using namespace TestEngines;
using ActivityCardFile::Change;
using ActivityCardFile::Day;

namespace {

// Times are day numbers with the time as a fraction, so one hour is 1/24. Um(2, 1, 30) is 01:30 on
// 2 January 2020.
double Um(int tag, int stunde, int minute = 0)
{
    return EncodeDateTime(2020, 1, tag, stunde, minute);
}

/**
 * A day after the tested one: the card's last day lasts until its download, so the tested day
 * needs a successor to end at midnight.
 */
Day Folgetag(int tag)
{
    return {QDate(2020, 1, tag), {{0, 0}}};
}

// One expected period of a disc: its activity type and its begin and end as day numbers.
struct TErwartet
{
    int typ;
    double beginn, ende;
};

/** The sample card's vehicles EF with a second vehicle from 12:00 of 1 January 2020 on. */
QByteArray ZweiFahrzeugeAmErsten()
{
    // The EF starts with two bytes, followed by records of 31 bytes. Within a record the first use
    // is at offset 6, the last use at 10 and the registration at 16.
    QByteArray ef = CardSampleFiles::SampleEF(QStringLiteral("vehicles"));
    const auto setzeZeit = [&ef](int satz, int feld, const QDateTime &t) {
        const quint32 s = quint32(t.toSecsSinceEpoch());
        // The first use of the second record, for example, starts at byte 2 + 31 + 6 = 39.
        const int o = 2 + satz * 31 + feld;
        // The seconds are stored with the highest byte first, hence the shifts 24, 16, 8 and 0.
        for (int i = 0; i < 4; ++i)
            ef[o + i] = char((s >> (24 - 8 * i)) & 0xFF);
    };
    const auto utc = [](int h, int m) {
        return QDateTime(QDate(2020, 1, 1), QTime(h, m), QTimeZone::utc());
    };
    // The first vehicle ends one minute before the second begins, so the two periods do not
    // overlap.
    setzeZeit(0, 10, utc(11, 59));
    setzeZeit(1, 6, utc(12, 0));
    setzeZeit(1, 10, utc(23, 59));
    // Padded with blanks to the 13 bytes it replaces; another length would shift all bytes behind
    // it.
    const QByteArray reg = QByteArray("SECOND-VRN   ");
    ef.replace(2 + 31 + 16, 13, reg);
    return ef;
}

class DTGSchaublatt : public TTabellenTest
{
protected:
    // The vehicle table is the only one created, as the disc takes its VIN from there.
    void SetUp() override { Anlegen({QStringLiteral("FAHRZEUGE")}); }

    // Writes a card file and returns its path. The activities come from the given days and the
    // vehicles from the argument if there is one; every other EF is the sample card's.
    QString Karte(const std::vector<Day> &tage, const QByteArray &fahrzeuge = {})
    {
        const QByteArray activity = ActivityCardFile::ActivityEF(tage);
        const QByteArray datei = CardSampleFiles::BuildCardFile(
            [&](const QString &name) {
                if (name == QLatin1String("activity"))
                    return activity;
                if (name == QLatin1String("vehicles") && !fahrzeuge.isEmpty())
                    return fahrzeuge;
                return CardSampleFiles::SampleEF(name);
            },
            false, {});
        // The counter gives each card of a test its own file, so a second one does not overwrite
        // the first.
        const QString pfad = m_dir.filePath(QStringLiteral("karte%1.DDD").arg(++m_nummer));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datei);
        return pfad;
    }

    // The defaults stand for a card file (kind 4), UTC and periods without card left out. The
    // result is empty when no disc can be made.
    std::unique_ptr<TObjSchaublatt> Scheibe(const QString &pfad, double tag, int zeit = 0,
                                            bool ungesteckt = false, std::uint8_t art = 4)
    {
        return GetDTGDateiAsSchaublatt({art, pfad, tag}, zeit, ungesteckt, nullptr, &m_connection);
    }

    static void Vergleiche(const TObjSchaublatt &sb, const std::vector<TErwartet> &erwartet)
    {
        // Printed when the number of periods differs, to show what the disc holds instead.
        std::string liste;
        for (const auto &[k, t] : sb.GetTaetigkeiten())
            liste += k.toStdString() + "-" + DateTimeToStampStr(t->Rec.Ende).toStdString() + ":" +
                     std::to_string(t->Rec.Typ) + " ";
        // Has to be fatal: the loop below steps through the disc's periods once per expected one
        // and would run past the end of a shorter list.
        ASSERT_EQ(sb.GetTaetigkeiten().size(), erwartet.size()) << liste;
        // The keys are begin times such as 20200101080000, so the map's order is the order in
        // time.
        auto it = sb.GetTaetigkeiten().begin();
        for (const TErwartet &e : erwartet) {
            const TRecSBTaetigkeit &t = (it++)->second->Rec;
            EXPECT_EQ(t.Typ, e.typ);
            // The tolerance of 1e-7 day is about 9 milliseconds.
            EXPECT_NEAR(t.Beginn, e.beginn, 1e-7);
            EXPECT_NEAR(t.Ende, e.ende, 1e-7);
        }
    }

    int m_nummer = 0;
};

INSTANTIATE_TEST_SUITE_P(SQLite, DTGSchaublatt, ::testing::Values(TEngine::SQLite), PrintEngine);

} // namespace

TEST_P(DTGSchaublatt, ACardDayBecomesADisc)
{
    // A change is given as the minute of the day and the activity, which lasts until the next
    // change: 360 is 06:00, 480 is 08:00 and 600 is 10:00.
    const QString pfad =
        Karte({{QDate(2020, 1, 2), {{0, 0}, {360, 3}, {480, 2}, {600, 0}}}, Folgetag(3)});
    auto sb = Scheibe(pfad, Um(2, 0));
    ASSERT_TRUE(sb);
    // The disc is made from a file, so it carries -1 where an ID would be.
    EXPECT_EQ(sb->Nummer, -1);
    EXPECT_EQ(sb->Header.ID, -1);
    EXPECT_EQ(sb->Header.ID_Karte, -1);
    EXPECT_DOUBLE_EQ(sb->Header.Datum, Um(2, 0));
    EXPECT_EQ(sb->Header.Name, QStringLiteral("TEST_SURNAME"));
    EXPECT_EQ(sb->Header.Vorname, QStringLiteral("TEST_FIRSTNAME"));
    EXPECT_TRUE(sb->Header.Kartennummer.startsWith(QStringLiteral("DRIVER00000001")));
    // The last activity of the day ends at the next midnight, not a millisecond before.
    Vergleiche(*sb, {{0, Um(2, 0), Um(2, 6)},
                     {3, Um(2, 6), Um(2, 8)},
                     {2, Um(2, 8), Um(2, 10)},
                     {0, Um(2, 10), Um(3, 0)}});
    // From 10:00 to midnight are 14 hours. At 1e-9 day, less than 0.1 millisecond, an end one
    // millisecond early would be noticed.
    EXPECT_NEAR(sb->GetTaetigkeiten().rbegin()->second->Rec.Dauer, 14.0 / 24, 1e-9);
    EXPECT_EQ(sb->Header.Kennzeichen, QStringLiteral("TEST-VRN"));
    EXPECT_EQ(sb->Header.VIN, QStringLiteral("n/a")) << "no vehicle row for the registration";
    EXPECT_EQ(sb->Header.AusgewKM, 100); // the day's recorded distance
    EXPECT_EQ(sb->Header.GefKM, 100);
    EXPECT_EQ(sb->GetFahrzeugListe().size(), 1);
    EXPECT_TRUE(sb->GetFahrzeugListe().value(0).contains(QStringLiteral("TEST-VRN")));
    EXPECT_TRUE(sb->Header.Bemerkung1.startsWith(QStringLiteral("FIN")));
    EXPECT_TRUE(sb->GetFahrerListe().isEmpty());
    EXPECT_NEAR(sb->Header.Beginn, Um(2, 0), 1e-9);
    EXPECT_NEAR(sb->Header.Ende, Um(3, 0), 1e-9);

    // With the vehicle in the master data its VIN is shown.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr) VALUES "
                                    "(1, 1, 'VIN-OF-TEST', 'TEST-VRN')")));
    // The disc has to be built again, because the VIN is looked up while building; the one above
    // keeps its "n/a".
    EXPECT_EQ(Scheibe(pfad, Um(2, 0))->Header.VIN, QStringLiteral("VIN-OF-TEST"));
}

TEST_P(DTGSchaublatt, LocalTimeBringsTheEveningBeforeOntoTheDisc)
{
    // Pins the zone so that the result does not depend on the machine. In January Berlin is one
    // hour ahead of UTC.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    const QString pfad = Karte({{QDate(2020, 1, 1), {{0, 0}, {1320, 3}}},
                                {QDate(2020, 1, 2), {{0, 0}, {30, 2}}},
                                Folgetag(3)});
    // The same file read in UTC starts the day with activity 0; the driving of the evening before
    // stays on the 1st.
    auto utc = Scheibe(pfad, Um(2, 0), 0);
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->GetTaetigkeiten().begin()->second->Rec.Typ, 0);
    // 22:00 UTC on the 1st is 23:00 in Berlin: the driving shows from 00:00 to 01:00.
    auto lokal = Scheibe(pfad, Um(2, 0), 1);
    ASSERT_TRUE(lokal);
    // The driving runs from 23:00 to 01:00 local time and is cut at midnight. The change at 00:30
    // UTC shows at 01:30, and the last activity, which goes on until 01:00 on the 3rd, is cut at
    // the end of the day.
    Vergleiche(*lokal,
               {{3, Um(2, 0), Um(2, 1)}, {0, Um(2, 1), Um(2, 1, 30)}, {2, Um(2, 1, 30), Um(3, 0)}});
}

TEST_P(DTGSchaublatt, PeriodsWithoutCardShowOnlyWithTheSwitch)
{
    // 10:00 to 12:00 without card, not entered by hand.
    const QString pfad =
        Karte({{QDate(2020, 1, 2), {{0, 3}, {600, 0, 1, 0}, {720, 2}}}, Folgetag(3)});
    auto ohne = Scheibe(pfad, Um(2, 0), 0, false);
    ASSERT_TRUE(ohne);
    // The two hours stay open: the neighbouring periods are not stretched to close the gap.
    Vergleiche(*ohne, {{3, Um(2, 0), Um(2, 10)}, {2, Um(2, 12), Um(3, 0)}});
    auto mit = Scheibe(pfad, Um(2, 0), 0, true);
    ASSERT_TRUE(mit);
    // With the switch the period comes out as type 4, although the file records activity 0 for it.
    Vergleiche(*mit,
               {{3, Um(2, 0), Um(2, 10)}, {4, Um(2, 10), Um(2, 12)}, {2, Um(2, 12), Um(3, 0)}});
    const auto &liste = mit->GetTaetigkeiten();
    // The vehicle's registration is set for the period without card as well.
    EXPECT_EQ(std::next(liste.begin())->second->Rec.Kennzeichen, QStringLiteral("TEST-VRN"));
}

TEST_P(DTGSchaublatt, TwoVehiclesOfADay)
{
    const QString pfad =
        Karte({{QDate(2020, 1, 1), {{0, 0}, {480, 3}, {840, 3}, {960, 0}}}, Folgetag(2)},
              ZweiFahrzeugeAmErsten());
    auto sb = Scheibe(pfad, Um(1, 0));
    ASSERT_TRUE(sb);
    // The header names the later vehicle of the day, while the list holds both in the order of
    // use.
    EXPECT_EQ(sb->Header.Kennzeichen, QStringLiteral("SECOND-VRN"));
    ASSERT_EQ(sb->GetFahrzeugListe().size(), 2);
    EXPECT_TRUE(sb->GetFahrzeugListe()[0].contains(QStringLiteral("TEST-VRN")));
    EXPECT_TRUE(sb->GetFahrzeugListe()[1].contains(QStringLiteral("SECOND-VRN")));
    // The activities keep the registration of their time.
    EXPECT_EQ(sb->GetTaetigkeiten().at(QStringLiteral("20200101080000"))->Rec.Kennzeichen,
              QStringLiteral("TEST-VRN"));
}

TEST_P(DTGSchaublatt, WhatDoesNotLoadGivesNoDisc)
{
    const QString pfad = Karte({{QDate(2020, 1, 2), {{0, 0}}}});
    EXPECT_FALSE(Scheibe(pfad, Um(2, 0), 0, false, 2)) << "kind outside 3 to 8";
    EXPECT_FALSE(Scheibe(pfad, Um(2, 0), 0, false, 9));
    EXPECT_FALSE(Scheibe(m_dir.filePath(QStringLiteral("fehlt.DDD")), Um(2, 0)));
    QFile kaputt(m_dir.filePath(QStringLiteral("kaputt.DDD")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write(QByteArray(300, '\x7f'));
    // Closed by hand because the object lives on: the bytes must be on disk before the file is
    // read below.
    kaputt.close();
    EXPECT_FALSE(Scheibe(kaputt.fileName(), Um(2, 0)));
    // The same broken bytes are tried as another kind, which must refuse them too.
    EXPECT_FALSE(Scheibe(kaputt.fileName(), Um(2, 0), 0, false, 7));
}

TEST_P(DTGSchaublatt, AVehicleUnitDayBecomesADisc)
{
    const QString pfad = TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"));
    const double tag = EncodeDateTime(2022, 8, 14);
    auto sb = Scheibe(pfad, tag, 0, false, 8);
    ASSERT_TRUE(sb);
    // Vehicle values as the fixture's description gives them.
    EXPECT_EQ(sb->Header.VIN, QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(sb->Header.Kennzeichen, QStringLiteral("5104JNL"));
    ASSERT_FALSE(sb->GetTaetigkeiten().empty());

    // Every activity lies on the day and is one of the driver slot's.
    TObjDTCO dtco;
    // Only the activities are compared here, so the signatures need not be checked.
    dtco.SetSignaturPruefung(false);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dtco.LoadFromBytes(f.readAll()));
    // Fills the event list read below, so it has to follow the loading.
    dtco.BuildLists(0);
    const auto &ue = dtco.GetUniEreignisListe();
    QString ersteKarte;
    for (int i = 0; i < ue.Count(); ++i) {
        const TObjUniEreignis *e = ue.Object(i);
        // Takes the first event of type 2 or 3 in the driver slot that overlaps the day; one that
        // began the day before counts if it ends after midnight.
        if (e->Beifahrer == 0 && (e->Typ == 2 || e->Typ == 3) && e->Ende > tag &&
            e->Beginn < tag + 1 && ersteKarte.isEmpty())
            ersteKarte = e->Kartennummer.mid(3);
    }
    for (const auto &[schluessel, t] : sb->GetTaetigkeiten()) {
        EXPECT_GE(t->Rec.Beginn, tag);
        EXPECT_LE(t->Rec.Ende, tag + 1);
        EXPECT_TRUE(t->Rec.Kennzeichen.isEmpty());
        bool fahrer = false;
        for (int i = 0; i < ue.Count(); ++i) {
            const TObjUniEreignis *e = ue.Object(i);
            // The event must enclose the disc's period rather than equal it, because a period
            // reaching over midnight is cut to the day. The 1e-9 allows for rounding.
            if (e->Beifahrer == 0 && e->Typ == t->Rec.Typ && e->Beginn <= t->Rec.Beginn + 1e-9 &&
                e->Ende >= t->Rec.Ende - 1e-9)
                fahrer = true;
        }
        EXPECT_TRUE(fahrer) << schluessel.toStdString();
    }
    EXPECT_EQ(sb->GetTaetigkeiten().size(), 16u); // the driver slot's periods of that day
    // Without this the comparison below would also hold for two empty numbers.
    EXPECT_FALSE(ersteKarte.isEmpty());
    EXPECT_EQ(sb->Header.Kartennummer, ersteKarte);
    EXPECT_FALSE(sb->GetFahrerListe().isEmpty());
    // Nine parts mean exactly eight semicolons in each driver line.
    for (const QString &z : sb->GetFahrerListe())
        EXPECT_EQ(z.split(QLatin1Char(';')).size(), 9) << z.toStdString();
}
