// The raw display of a vehicle-unit download: the lines of hand-made records checked to the
// character, the sample download's lines in file order and sorted, and no model, no window.
#include "fo_ShowRohanzeige.h"

#include "TestSupport.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds an empty model with signature checking switched off, so that records put together by
// hand, which carry no signatures, can be added and listed. The caller owns the model.
std::unique_ptr<TObjDTCO> Modell()
{
    auto m = std::make_unique<TObjDTCO>(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), QStringLiteral("/nonexistent")));
    m->SetSignaturPruefung(false);
    return m;
}

} // namespace

TEST(ShowRohanzeige, CardAndActivityRecordsGiveTheirLines)
{
    auto m = Modell();
    auto karte = std::make_unique<TDTCO_Obj_Kartensteckdaten>();
    karte->Nachname = QStringLiteral("MUSTER");
    karte->Einsteckzeit = EncodeDateTime(2024, 3, 4, 6, 5);
    karte->KmEinstecken = 12345;
    karte->Entnahmezeit = EncodeDateTime(2024, 3, 4, 17, 30);
    karte->KmEntnahme = 12600;
    // The model takes the record over here and karte is null afterwards, so every field has to be
    // set before this line.
    m->AddObjekt(std::move(karte));
    // A withdrawal before the insertion: 23:59 of the insertion day, no odometer.
    auto falsch = std::make_unique<TDTCO_Obj_Kartensteckdaten>();
    falsch->Nachname = QStringLiteral("BEIFAHRER");
    // Slots count from 0 in the record but from 1 in the display: this record's lines begin with
    // "2-", those of the first card with "1-".
    falsch->SetSteckplatz(1);
    falsch->Einsteckzeit = EncodeDateTime(2024, 3, 5, 9, 0);
    falsch->KmEinstecken = 7;
    falsch->Entnahmezeit = EncodeDateTime(2024, 3, 5, 8, 0);
    m->AddObjekt(std::move(falsch));
    // The later activity goes in first, so file order and sorted order differ and the two lists
    // can't pass for each other.
    for (int minute : {480, 0}) {
        auto t = std::make_unique<TDTCO_Obj_Taetigkeiten>();
        // Times are fractions of a day: 480 / 1440.0 is a third of a day, 08:00, and 90 minutes
        // more give the end 09:30.
        t->Beginn = EncodeDateTime(2024, 3, 4) + minute / 1440.0;
        t->Ende = t->Beginn + 90 / 1440.0;
        t->Minute = minute;
        t->KarteNichtGesteckt = minute == 0 ? 1 : 0;
        m->AddObjekt(std::move(t));
    }
    TfoShowRohanzeige w(WindowSession{});
    // The window gets a plain pointer; m keeps ownership and must still exist when Fuellen reads
    // the records.
    w.DTCO = m.get();
    w.Fuellen();
    // The name column is 36 characters wide: MUSTER (6) is padded with 30 blanks, BEIFAHRER (9)
    // with 27, and an activity, having no name, leaves all 36 blank.
    const QString blanks(36, QLatin1Char(' '));
    const QStringList erwartet = {QStringLiteral("1-20240304 0605-00/km 12345: MUSTER") +
                                      QString(30, QLatin1Char(' ')) + QStringLiteral(" Stecken"),
                                  QStringLiteral("1-20240304 1730-00/km 12600: MUSTER") +
                                      QString(30, QLatin1Char(' ')) + QStringLiteral(" Entnahme"),
                                  QStringLiteral("2-20240305 0900-00/km 7: BEIFAHRER") +
                                      QString(27, QLatin1Char(' ')) + QStringLiteral(" Stecken"),
                                  QStringLiteral("2-20240305 2359-00: BEIFAHRER") +
                                      QString(27, QLatin1Char(' ')) + QStringLiteral(" Entnahme"),
                                  QStringLiteral("1-20240304 0800-01: -0304 0930 ") + blanks +
                                      QStringLiteral(" Tätigkeit mit Karte  0480"),
                                  QStringLiteral("1-20240304 0000-01: -0304 0130 ") + blanks +
                                      QStringLiteral(" Tätigkeit ohne Karte 0000")};
    EXPECT_EQ(w.Unsortiert(), erwartet);
    QStringList sortiert = erwartet;
    // Plain text order is also order by slot and time, because each line starts with the slot,
    // then year, month, day and time in fixed width.
    sortiert.sort();
    EXPECT_EQ(w.Sortiert(), sortiert);
    EXPECT_TRUE(w.Sortiert().first().startsWith(QStringLiteral("1-20240304 0000-01")))
        << "by slot and time";
}

TEST(ShowRohanzeige, TheSampleDownloadAndNoRecordsAndNoModel)
{
    QFile f(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    auto m = Modell();
    ASSERT_TRUE(m->LoadFromBytes(f.readAll()));
    m->BuildLists(1);
    TfoShowRohanzeige w(WindowSession{});
    w.DTCO = m.get();
    w.Fuellen();
    const QStringList zeilen = w.Unsortiert();
    // Two empty lists would compare equal below, so the sample must yield lines first.
    ASSERT_FALSE(zeilen.isEmpty());
    QStringList sortiert = zeilen;
    sortiert.sort();
    EXPECT_EQ(w.Sortiert(), sortiert);
    EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [](const QString &z) {
        return z.endsWith(QStringLiteral(" Stecken"));
    }));
    // An unset time of 0 is 30 December 1899, 00:00, and would print as "-1230 0000" in the end
    // field.
    EXPECT_FALSE(std::any_of(zeilen.begin(), zeilen.end(), [](const QString &z) {
        return z.contains(QStringLiteral("-01: -1230 0000"));
    })) << "every activity ends on the time line";
    w.grab().save(QDir::temp().filePath(QStringLiteral("rohanzeige.png")));

    auto leer = Modell();
    w.DTCO = leer.get();
    // The same window is filled a second time, so the sample's lines must be gone and not merely
    // added to.
    w.Fuellen();
    EXPECT_TRUE(w.Unsortiert().isEmpty());
    EXPECT_TRUE(w.Sortiert().isEmpty());
    TfoShowRohanzeige ohne(WindowSession{});
    EXPECT_EQ(ohne.Execute(), 0) << "no model: nothing shows";
}
