// The real first-generation download vu-gen1-a.ddd. Expected values come from the sample's
// README and from the bytes decoded by hand along Annex IB Appendix 7 (offsets noted).
#include "un_DTCO.h"
#include "un_NationTexte.h"

#include "DTCOFixture.h"
#include "TestSupport.h"
#include "VeritorTestSupport.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Dates are compared as day counts with the time of day as a fraction. Hours, minutes and seconds
// are added as whole numbers and divided once by 86400.0, so Dt(2022, 7, 31, 12) is 44773 + 43200
// / 86400 = 44773.5.
double Dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // Day zero is 30.12.1899; with another base day every expected date in the tests would be off
    // by a constant.
    return double(QDate(1899, 12, 30).daysTo(QDate(y, mo, d))) + (h * 3600 + mi * 60 + s) / 86400.0;
}

QByteArray SampleBytes()
{
    return TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
}

// Seventeen significant digits are enough to tell any two different doubles apart, so comparing
// these texts is as strict as comparing the values themselves. Fewer digits would let small drifts
// in times and durations pass.
QString Zahl(double v)
{
    return QString::number(v, 'g', 17);
}

/** Every list BuildLists makes, one line per entry with its key and values. */
QStringList Listen(TObjDTCO &dtco)
{
    // The order of the sections is fixed: time line, events, days, drivers with their days, then
    // five counts. Results are compared entry by entry, and the recorded dump holds the same
    // lines, so reordering or adding a field here makes that dump out of date.
    QStringList z;
    const auto &achse = dtco.GetZeitachse();
    for (int i = 0; i < achse.Count(); ++i) {
        const TDTCO_Obj_Basis *o = achse.Object(i);
        QString zeile = QStringLiteral("Z ") + achse.Key(i) + u' ' + QString::number(int(o->Art));
        // Only activities carry begin, end and duration; for any other kind the cast gives null
        // and the line ends after key and kind. The const_cast serves the cast helper alone, the
        // object is only read.
        if (auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(const_cast<TDTCO_Obj_Basis *>(o)))
            zeile += u' ' + Zahl(t->Beginn) + u' ' + Zahl(t->Ende) + u' ' + Zahl(t->Dauer);
        z << zeile;
    }
    const auto &ue = dtco.GetUniEreignisListe();
    for (int i = 0; i < ue.Count(); ++i) {
        // The fields are joined with a bar, so an empty text still takes up its place and a value
        // that moves from one field to its neighbour shows as a difference.
        const TObjUniEreignis &e = *ue.Object(i);
        z << QStringList{QStringLiteral("U"),
                         ue.Key(i),
                         e.Kartennummer,
                         e.VIN,
                         e.Nachname,
                         e.Vorname,
                         e.Name,
                         QString::number(e.RegLand),
                         e.RegNr,
                         Zahl(e.Datum),
                         Zahl(e.Beginn),
                         Zahl(e.Ende),
                         Zahl(e.Dauer),
                         QString::number(e.Typ),
                         e.TypText,
                         QString::number(e.Team),
                         QString::number(e.Beifahrer),
                         QString::number(e.KarteGesteckt),
                         QString::number(e.Bedingung),
                         Zahl(e.BedingungZeit),
                         QString::number(e.Zahl6),
                         QString::number(e.Objektwert)}
                 .join(u'|');
    }
    // Used for the days of the vehicle and for the days of each driver; the first column (D or FD)
    // tells them apart. A change in the day entry therefore shows in both sections.
    const auto tag = [&](const QString &wer, const QString &key, const TObjTagesEintrag &t) {
        z << QStringList{wer,
                         key,
                         Zahl(t.Datum),
                         Zahl(t.Beginn),
                         Zahl(t.Ende),
                         QString::number(t.KmBeginn),
                         QString::number(t.KmEnde),
                         QString::number(t.Strecke),
                         Zahl(t.SummeSonstige),
                         Zahl(t.SummeRuhe),
                         Zahl(t.SummeBereitschaft),
                         Zahl(t.SummeArbeit),
                         Zahl(t.SummeLenken),
                         Zahl(t.SummeKurzpausen),
                         Zahl(t.SummeLangeLenkzeiten),
                         QString::number(t.AnzahlKurzpausen),
                         QString::number(t.AnzahlLangeLenkzeiten)}
                 .join(u'|');
        // The activities of a day follow it with key and begin only, which is enough to see which
        // ones were assigned to the day and in what order.
        for (int i = 0; i < t.Taetigkeiten.Count(); ++i)
            z << QStringLiteral("T ") + t.Taetigkeiten.Key(i) + u' ' +
                     Zahl(t.Taetigkeiten.Object(i)->Beginn);
    };
    const auto &tage = dtco.GetTageListe();
    for (int i = 0; i < tage.Count(); ++i)
        tag(QStringLiteral("D"), tage.Key(i), *tage.Object(i));
    const auto &fahrer = dtco.GetFahrerListe();
    for (int i = 0; i < fahrer.Count(); ++i) {
        const TObjFahrerEintrag &f = *fahrer.Object(i);
        z << QStringList{QStringLiteral("F"),
                         fahrer.Key(i),
                         f.Karte ? f.Karte->Nachname : QStringLiteral("-"),
                         QString::number(f.KmEinstecken),
                         QString::number(f.KmEntnahme),
                         QString::number(f.Strecke)}
                 .join(u'|');
        for (int j = 0; j < f.Tage.Count(); ++j)
            tag(QStringLiteral("FD"), f.Tage.Key(j), *f.Tage.Object(j));
    }
    // The counts come last, after the lists, so a counter that disagrees with its list changes the
    // text even when the list itself is right.
    for (const int n : {dtco.AnzahlTaetigkeiten(), dtco.AnzahlTage(), dtco.AnzahlKarten(),
                        dtco.AnzahlKartenBeendet(), dtco.AnzahlFahrer()})
        z << QString::number(n);
    return z;
}

/** A small download of another vehicle: one day of one card, with a specific condition. */
QByteArray AndererFahrzeugDownload()
{
    // The card is in from 06:00 to 18:00 UTC on 1.8.2022. That day also lies within the period of
    // the sample, so entries left over from this file could not be told by their date alone; the
    // names ANDERER and ZWEITER make them visible.
    TIWRecord karte;
    karte.Nachname = "ANDERER";
    karte.Vorname = "ZWEITER";
    karte.Einstecken = Utc(2022, 8, 1, 6);
    karte.Entnahme = Utc(2022, 8, 1, 18);
    // The condition is a time followed by one byte. 09:00 falls between the activity changes at
    // minute 510 (08:30) and minute 600 (10:00), so it lies inside the card session and inside an
    // activity.
    const QByteArray bedingung = TDTCOBytes().Zeit(2022, 8, 1, 9).U8(2);
    return Ueberblicksblock(Utc(2022, 8, 5), Utc(2022, 8, 5)) +
           Tagesblock(QDate(2022, 8, 1), {karte},
                      {Wechsel(0, 3, 360), Wechsel(0, 2, 500), Wechsel(1, 1, 510, true),
                       Wechsel(0, 0, 600), Wechsel(0, 3, 1200)},
                      {}, 0, bedingung, 1);
}

// Loads the sample afresh for every test, since the test framework makes a new fixture object each
// time. Tests may therefore rebuild lists, move the cursors or load another file into the model
// without affecting each other.
class DTCOSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the load, because the signatures are checked while loading. These
        // tests look at decoding alone and need neither keys nor the crypto module.
        dtco.SetSignaturPruefung(false);
        const QString path = TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // model without asking again whether it was loaded.
        ASSERT_TRUE(dtco.LoadFromFile(path))
            << path.toStdString() << ": " << dtco.FehlerText().toStdString();
    }
    TObjDTCO dtco;
};

} // namespace

TEST_F(DTCOSample, OverviewVehicleAndDownload)
{
    EXPECT_EQ(dtco.DateiGroesse, 103348);
    ASSERT_NE(dtco.Ueberblick, nullptr);
    EXPECT_EQ(dtco.GetVIN(), QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(dtco.GetZulassungsland(), 15);
    // The registration number is trimmed before comparing because the field may carry padding; the
    // form with the country below is compared as it is, and there nation 15 appears as the letter
    // E.
    EXPECT_EQ(dtco.GetKennzeichen().trimmed(), QStringLiteral("5104JNL"));
    EXPECT_EQ(dtco.GetKennzeichenMitLand(), QStringLiteral("E 5104JNL"));
    EXPECT_DOUBLE_EQ(dtco.Ueberblick->AktuelleZeit, Dt(2022, 9, 7, 10, 9, 25));
    // Downloadable period at 0x1AA: 6109D880 .. 6317DF00.
    EXPECT_DOUBLE_EQ(dtco.Ueberblick->DownloadVon, Dt(2021, 8, 4));
    // 6317DF00 is 1662508800 seconds since 1970, which is exactly 19242 days, so the period ends
    // at 00:00 of the download day although the clock of the unit stood at 10:09:25.
    EXPECT_DOUBLE_EQ(dtco.Ueberblick->DownloadBis, Dt(2022, 9, 7));
    // Last download (0x1B3): 630E4928 by the company card E EB78163987000 1 0 3.
    const TDTCO_Rec_DownloadActivityData &dl = dtco.Ueberblick->DownloadAktivitaet;
    EXPECT_DOUBLE_EQ(dl.Downloadzeit, Dt(2022, 8, 30, 17, 30, 16));
    EXPECT_EQ(dl.Karte.Kartentyp, 4);
    EXPECT_EQ(dl.Karte.Nummer, QStringLiteral("EB78163987000"));
    // The nation is padded to three places before the slash, and the three index characters follow
    // the number directly: EB78163987000 and "1 0 3" give EB781639870001 0 3.
    EXPECT_EQ(FormatKartenIdent(dl.Karte), QStringLiteral("E  /EB781639870001 0 3"));
    EXPECT_EQ(dl.Firma.trimmed(), QStringLiteral("HERMANOS BRAVO VAZQUEZ SL"));
    // One company lock from 23.11.2020 09:11:03, still open; no controls.
    ASSERT_NE(dtco.LetzteSperre, nullptr);
    EXPECT_DOUBLE_EQ(dtco.LetzteSperre->SperreVon, Dt(2020, 11, 23, 9, 11, 3));
    EXPECT_EQ(dtco.GetSperreFirmenkarte(), QStringLiteral("EB78163987000"));
    // Only the ends are trimmed; the double space inside the address belongs to the stored text
    // and must survive decoding.
    EXPECT_EQ(dtco.LetzteSperre->Firma.Adresse.trimmed(),
              QStringLiteral("MANUEL DE FALLA 12  ALCOBENDAS ( MA"));
    // With no control in the file the kind of control is still four characters long, one dot for
    // each.
    EXPECT_EQ(dtco.GetKontrollArt(), QStringLiteral("...."));
    EXPECT_EQ(dtco.MSZertifikat.size(), 194);
    EXPECT_EQ(dtco.VUZertifikat.size(), 194);
}

TEST_F(DTCOSample, ActivityDaysAndCards)
{
    // One per day block: 31.07. to 29.08. is 1 + 29 = 30 days, the same number the day list has to
    // reach later.
    EXPECT_EQ(dtco.Statistik().Anzahl6000, 30);
    ASSERT_NE(dtco.LetzterTag, nullptr);
    // A day header carries 23:59:59 as its time, so the fraction is cut off before comparing with
    // the plain date.
    EXPECT_EQ(std::floor(dtco.LetzterTag->Datum), Dt(2022, 8, 29));
    // Objects 0 to 2: file header, overview, company lock. First day block (0x2D1): 31.07.2022,
    // odometer at midnight 040D5B, two insertions.
    const auto *kopf = DTCOAs<TDTCO_Obj_Header_NullUhrDaten>(dtco.GetObjekt(3));
    ASSERT_NE(kopf, nullptr);
    EXPECT_DOUBLE_EQ(kopf->Datum, Dt(2022, 7, 31, 23, 59, 59));
    // 040D5B is 4 * 65536 + 3419 = 265563. The three bytes are read with the highest first.
    EXPECT_EQ(kopf->KmMitternacht, 265563);
    const auto *iw = DTCOAs<TDTCO_Obj_Kartensteckdaten>(dtco.GetObjekt(4));
    ASSERT_NE(iw, nullptr);
    EXPECT_EQ(iw->Nachname.trimmed(), QStringLiteral("ORTEGA SANCHEZ"));
    EXPECT_EQ(iw->Vorname.trimmed(), QStringLiteral("JUAN JESUS"));
    // The key starts with the nation as three digits, here 015 for E, followed by the full card
    // number. The driver list uses the same key.
    EXPECT_EQ(GetKartenSchluessel(iw->Karte), QStringLiteral("015E51372045G000001"));
    // This session crosses midnight: the card went in on 30.07. and came out on 31.07. The record
    // keeps its own full times and must not be cut to the day of the block it stands in.
    EXPECT_DOUBLE_EQ(iw->Einsteckzeit, Dt(2022, 7, 30, 14, 45, 38));
    EXPECT_DOUBLE_EQ(iw->Entnahmezeit, Dt(2022, 7, 31, 3, 45, 20));
    EXPECT_EQ(iw->KmEinstecken, 265382);
    EXPECT_EQ(iw->KmEntnahme, 265549);
    EXPECT_EQ(iw->VorherigesFahrzeug.Kennzeichen.trimmed(), QStringLiteral("5104JNL"));
    const auto *iw2 = DTCOAs<TDTCO_Obj_Kartensteckdaten>(dtco.GetObjekt(5));
    ASSERT_NE(iw2, nullptr);
    // Code page 1 (ISO/IEC 8859-1): byte D1 is N with tilde.
    EXPECT_EQ(iw2->Nachname.trimmed(), QStringLiteral("NUÑEZ FERNANDEZ"));
    // The hex text keeps the raw bytes before the code page is applied: 4E 55 D1 45 are N, U, N
    // with tilde and E. Eight hex digits are four bytes.
    EXPECT_EQ(iw2->NachnameHex.left(8), QStringLiteral("4E55D145"));
    // First activity change of the day (0x1000): driver slot, inserted, work, minute 0.
    const auto *t = DTCOAs<TDTCO_Obj_Taetigkeiten>(dtco.GetObjekt(6));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Taetigkeit, 2);
    EXPECT_EQ(t->Steckplatz, 0);
    // A change stores only its minute of the day; the date comes from the day header, so minute 0
    // gives exactly midnight of 31.07.
    EXPECT_DOUBLE_EQ(t->Beginn, Dt(2022, 7, 31));
    EXPECT_TRUE(dtco.GetMeldungen().isEmpty());
}

TEST_F(DTCOSample, TimelineDriversAndDays)
{
    // Loading alone leaves the lists empty; they exist only after this call.
    dtco.BuildLists(1);
    const auto &tage = dtco.GetTageListe();
    ASSERT_EQ(tage.Count(), 30);
    // Keys are year, month and day without separators, so their text order is also the order in
    // time.
    EXPECT_EQ(tage.Key(0), QStringLiteral("20220731"));
    EXPECT_EQ(tage.Key(29), QStringLiteral("20220829"));
    EXPECT_EQ(dtco.AnzahlTage(), 30);
    const auto &fahrer = dtco.GetFahrerListe();
    EXPECT_GE(fahrer.IndexOf(QStringLiteral("015E51372045G000001")), 0);
    EXPECT_GE(fahrer.IndexOf(QStringLiteral("015E50956355Q000001")), 0);
    EXPECT_GT(dtco.GetZeitachseAnzahl(), 0);
    // Each activity counted has one entry in the event list; the thread test further down relies
    // on these two numbers being equal.
    EXPECT_EQ(dtco.GetUniEreignisListe().Count(), dtco.AnzahlTaetigkeiten());
    // Every activity ends after it begins, and no later than the download.
    for (int i = 0; i < dtco.GetZeitachseAnzahl(); ++i) {
        if (auto *a = DTCOAs<TDTCO_Obj_Taetigkeiten>(dtco.GetZeitachse().Object(i))) {
            // Strictly greater, so an activity of zero length on the time line is an error too.
            EXPECT_GT(a->Ende, a->Beginn);
            EXPECT_LE(a->Ende, Dt(2022, 9, 7, 10, 9, 25));
        }
    }
    const int anzahl = dtco.GetZeitachseAnzahl();
    const int ereignisse = dtco.GetUniEreignisListe().Count();
    // A second build has to replace the lists; if it appended to them, both counts would double.
    dtco.BuildLists(1);
    EXPECT_EQ(dtco.GetZeitachseAnzahl(), anzahl);
    EXPECT_EQ(dtco.GetUniEreignisListe().Count(), ereignisse);
}

TEST_F(DTCOSample, EventsAndFaults)
{
    // TREP 03 at 0x1D57: no faults, 28 events, 10 overspeeding events, no time adjustments.
    EXPECT_EQ(dtco.Statistik().Anzahl3010, 0);
    EXPECT_EQ(dtco.Statistik().Anzahl3020, 28);
    EXPECT_EQ(dtco.Statistik().Anzahl3030, 10);
    EXPECT_EQ(dtco.Statistik().Anzahl3040, 0);
    const TDTCO_Obj_Ereignis *erstes = nullptr;
    const TDTCO_Obj_GeschwindigkeitUeberschreitungen *ueber = nullptr;
    const TDTCO_Obj_Header_EreignisseStoerungen *kopf = nullptr;
    // The walk uses a cursor kept in the model, so nothing inside the loop may call First or Next
    // on the same model. Each pointer is set once and keeps the first object of its kind.
    for (TDTCO_Obj_Basis *o = dtco.First(); !dtco.Eof(); o = dtco.Next()) {
        if (!erstes)
            erstes = DTCOAs<TDTCO_Obj_Ereignis>(o);
        if (!ueber)
            ueber = DTCOAs<TDTCO_Obj_GeschwindigkeitUeberschreitungen>(o);
        if (!kopf)
            kopf = DTCOAs<TDTCO_Obj_Header_EreignisseStoerungen>(o);
    }
    // Checked together and fatally, because all three pointers are followed below.
    ASSERT_TRUE(erstes && ueber && kopf);
    EXPECT_EQ(erstes->Typ, 4); // power supply interruption
    EXPECT_EQ(erstes->Zweck, 1);
    EXPECT_DOUBLE_EQ(erstes->Beginn, Dt(2022, 7, 7, 10, 14, 53));
    EXPECT_EQ(erstes->AnzahlAehnliche, 3);
    // All card numbers of the event are unset (FF): driver card, nation 52, "unbekannt".
    EXPECT_EQ(erstes->KarteFahrerBeginn.Kartentyp, 1);
    EXPECT_EQ(erstes->KarteFahrerBeginn.Nation, 52);
    EXPECT_EQ(erstes->KarteFahrerBeginn.Nummer, QStringLiteral("unbekannt"));
    EXPECT_EQ(ueber->Typ, 7);
    EXPECT_EQ(ueber->MaxGeschwindigkeit, 110);
    EXPECT_EQ(ueber->DurchschnittGeschwindigkeit, 104);
    EXPECT_EQ(ueber->KarteFahrerBeginn.Nummer, QStringLiteral("E53405331K0000"));
    EXPECT_DOUBLE_EQ(ueber->Beginn, Dt(2021, 5, 12, 7, 44, 7));
    EXPECT_EQ(kopf->AnzahlUeberschreitungen, 6);
    // The year is 3999, so no code may assume that a decoded date lies near the download. The time
    // of day is left unchecked.
    EXPECT_DOUBLE_EQ(std::floor(kopf->LetzteUeberschreitungsKontrolle), Dt(3999, 12, 31));

    dtco.BuildEreignisListe(true, Dt(2022, 7, 7));
    ASSERT_GE(dtco.GetEreignisListe().Count(), 1);
    // The pointers are compared, not the contents: the event list refers to the objects of the
    // model and makes no copies. The event began at 10:14:53 on the day passed in, so it has to be
    // included.
    EXPECT_EQ(dtco.GetEreignisListe().Object(0), erstes);
}

TEST_F(DTCOSample, TechnicalData)
{
    // TREP 05 at 0x190B4.
    const TDTCO_Obj_Header_TechnischeDaten *t = dtco.TechnischeDaten;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(dtco.GetHersteller(),
              QStringLiteral("Continental Automotive GmbH H.-Hertz-Str.45 78052 VS-Villingen"));
    EXPECT_EQ(dtco.GetTeilenummer().trimmed(), QStringLiteral("1381.7550303002"));
    // Serial numbers are held as doubles; whole numbers of this size are exact there, so plain
    // equality is enough.
    EXPECT_EQ(t->Seriennummer, 596586.0);
    EXPECT_EQ(t->SerieMonat, 5);
    // The year of manufacture has two digits, 20 for 2020, which agrees with the date of
    // manufacture checked below.
    EXPECT_EQ(t->SerieJahr, 20);
    EXPECT_EQ(t->SerieTyp, 6);
    EXPECT_EQ(t->SerieHersteller, 0xA1);
    EXPECT_EQ(t->SoftwareVersion, QStringLiteral("3037"));
    EXPECT_DOUBLE_EQ(t->SoftwareInstallation, Dt(2020, 5, 11, 14, 56, 38));
    EXPECT_DOUBLE_EQ(t->Herstellungsdatum, Dt(2020, 5, 11));
    EXPECT_EQ(t->Zulassungsnummer.trimmed(), QStringLiteral("e1-84"));
    EXPECT_EQ(t->SensorSeriennummer, 13120935.0);
    EXPECT_EQ(t->SensorMonat, 4);
    EXPECT_EQ(t->SensorJahr, 15);
    EXPECT_EQ(t->SensorTyp, 7);
    EXPECT_EQ(t->SensorZulassungsnummer.trimmed(), QStringLiteral("e1-175"));
    EXPECT_DOUBLE_EQ(t->SensorErstePaarung, Dt(2016, 4, 28, 8, 50, 36));
    EXPECT_EQ(dtco.Statistik().Anzahl5010, 3);
    // First calibration record (0x1913F): activation by the workshop card E EB86731296000 0 0 5.
    const TDTCO_Obj_Kalibrierungsaufzeichnung *k = nullptr;
    // The loop ends as soon as one record is found. Three exist in the file, and the values below
    // belong to the first.
    for (TDTCO_Obj_Basis *o = dtco.First(); !dtco.Eof() && !k; o = dtco.Next())
        k = DTCOAs<TDTCO_Obj_Kalibrierungsaufzeichnung>(o);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Zweck, 1);
    EXPECT_EQ(k->Fahrzeug.VIN, QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(k->W, 8831);
    EXPECT_EQ(k->K, 8831);
    EXPECT_EQ(k->L, 21200);
    EXPECT_EQ(k->Reifengroesse.trimmed(), QStringLiteral("265-70R19.5"));
    EXPECT_EQ(k->ZulGeschwindigkeit, 100);
    EXPECT_EQ(k->KmAlt, 219761);
    EXPECT_DOUBLE_EQ(k->ZeitAlt, Dt(2020, 11, 13, 12, 16, 40));
    EXPECT_DOUBLE_EQ(k->NaechsteKalibrierung, Dt(2022, 11, 13, 18, 0, 0));
    EXPECT_EQ(FormatKartenIdent(k->Werkstattkarte), QStringLiteral("E  /EB867312960000 0 5"));
    EXPECT_EQ(dtco.GetWerkstatt(), QStringLiteral("SOLUCIONES TECNICAS PARA VEHICULOS CALLE DE "
                                                  "GUILLERMO MESA, 14 PARACUE"));
}

// Runs without the fixture, since its model has checking switched off and no signature object of
// its own.
TEST(DTCOSampleSignatures, AllBlocksVerify)
{
    auto signaturen = std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR)));
    // The model takes over the signature object; the local pointer is empty afterwards. Checking
    // is not switched on here, so this also shows that it is on by default.
    TObjDTCO dtco(std::move(signaturen));
    const QString path = TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_TRUE(dtco.LoadFromFile(path))
        << path.toStdString() << ": " << dtco.FehlerText().toStdString();
    // The results list failures only, so zero means that every block passed.
    EXPECT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 0);
    EXPECT_EQ(dtco.ErcaSchluessel(), 1);

    // One changed byte in the first day block (its odometer at midnight) fails that block only.
    QByteArray bytes = SampleBytes();
    // 721 is 0x2D1, the start of the first day block; two bytes of block identifier and four of
    // date come before the odometer. The change turns 04 0D 5B into 05 0D 5B, so 265563 becomes
    // 331099: still a readable file, but the signature no longer fits.
    bytes[721 + 6] = char(bytes[721 + 6] ^ 0x01);
    ASSERT_TRUE(dtco.LoadFromBytes(bytes));
    ASSERT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 1);
    EXPECT_EQ(dtco.GetSignaturPruefergebnis(0)->Block, 1);
    // The failure carries the time stamp of the day header, which tells the user which of the
    // thirty days is affected.
    EXPECT_DOUBLE_EQ(dtco.GetSignaturPruefergebnis(0)->Tag, Dt(2022, 7, 31, 23, 59, 59));

    // The same damaged bytes loaded without checking give no result, and the failure of the load
    // before must be gone as well.
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromBytes(bytes));
    EXPECT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 0);
}

TEST_F(DTCOSample, ListsOfAModelUsedBeforeMatchAFreshOne)
{
    // The lists of a small file of another vehicle are built first, then those of the sample
    // in the same model: nothing of the first file may show, whatever the model keeps.
    TObjDTCO benutzt;
    benutzt.SetSignaturPruefung(false);
    ASSERT_TRUE(benutzt.LoadFromBytes(AndererFahrzeugDownload()));
    benutzt.BuildLists(1);
    // Makes sure the first file really filled the lists; with nothing in them there would be
    // nothing to leave behind and the comparison below would prove little.
    ASSERT_GT(benutzt.GetUniEreignisListe().Count(), 2);
    ASSERT_TRUE(benutzt.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    benutzt.BuildLists(1);

    dtco.BuildLists(1);
    const QStringList frisch = Listen(dtco);
    // Guards against two empty models being found equal.
    ASSERT_GT(frisch.size(), 500);
    EXPECT_EQ(Listen(benutzt), frisch);
    // A second build of the same model gives the same lists again.
    dtco.BuildLists(1);
    EXPECT_EQ(Listen(dtco), frisch);
}

TEST_F(DTCOSample, ListsOfAModelMadeAfterAFreedOneMatchAFreshOne)
{
    // A model freed after the lists of another vehicle's file leaves its storage to the next
    // model made: nothing of that file may show in the sample's lists there.
    const QByteArray anderer = AndererFahrzeugDownload();
    dtco.BuildLists(1);
    const QStringList frisch = Listen(dtco);
    ASSERT_GT(frisch.size(), 500);
    QStringList andereListen;
    // Whether freed storage is handed out again is up to the allocator, so the sequence is
    // repeated to give that more chances.
    for (int runde = 0; runde < 3; ++runde) {
        {
            // The inner block ends the life of this model before the next one is made; without it
            // both would exist at once and no storage could pass from one to the other.
            auto vorher = std::make_unique<TObjDTCO>();
            vorher->SetSignaturPruefung(false);
            ASSERT_TRUE(
                vorher->LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
            vorher->BuildLists(1);
            // The small file comes second, so the long lists of the sample are replaced by short
            // ones before the model is freed.
            ASSERT_TRUE(vorher->LoadFromBytes(anderer));
            vorher->BuildLists(1);
            ASSERT_GT(vorher->GetUniEreignisListe().Count(), 2);
            if (runde == 0)
                andereListen = Listen(*vorher);
            // In round 0 this reads the same model twice and shows that reading changes nothing;
            // in later rounds it compares with the lists of round 0.
            EXPECT_EQ(Listen(*vorher), andereListen) << "round " << runde;
        }
        TObjDTCO danach;
        danach.SetSignaturPruefung(false);
        ASSERT_TRUE(danach.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
        danach.BuildLists(1);
        EXPECT_EQ(Listen(danach), frisch) << "round " << runde;
    }
}

TEST_F(DTCOSample, DriverListsMadeOnRequestAreThoseMadeAtOnce)
{
    TObjDTCO sofort;
    sofort.SetSignaturPruefung(false);
    ASSERT_TRUE(sofort.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    sofort.BuildLists(1);
    // Makes the driver and day lists right away. The other model in this test gets them when one
    // of their getters is first called, and both ways must give the same text.
    sofort.BuildFahrerTage();
    const QStringList erwartet = Listen(sofort);

    // The time line is walked part of the way before the driver lists are asked for: they
    // come out the same, and the walk goes on where it was.
    dtco.BuildLists(1);
    // After a build the cursor of the time line stands at the end, so a walk has to begin with
    // FirstZeitachse.
    EXPECT_TRUE(dtco.ZeitachseEof());
    ASSERT_GT(dtco.GetZeitachseAnzahl(), 3);
    ASSERT_NE(dtco.FirstZeitachse(), nullptr);
    ASSERT_NE(dtco.NextZeitachse(), nullptr);
    // The first question about days since the build, so the lists are made here, in the middle of
    // the walk. The cursor stands on entry 1 and must stay there.
    EXPECT_EQ(dtco.AnzahlTage(), 30);
    // First gave entry 0 and the next call entry 1, so this one must give entry 2. If making the
    // lists moved the shared cursor, another entry would come back.
    EXPECT_EQ(dtco.NextZeitachse(), dtco.GetZeitachse().Object(2));
    EXPECT_EQ(Listen(dtco), erwartet);

    // Two threads asking at once are given the same lists.
    dtco.BuildLists(1);
    // Each thread writes its own element and both are read only after the joins, so the array
    // needs no lock.
    int anzahl[2] = {};
    std::thread a([&] { anzahl[0] = dtco.GetUniEreignisListe().Count(); });
    std::thread b([&] { anzahl[1] = dtco.AnzahlTaetigkeiten(); });
    a.join();
    b.join();
    EXPECT_EQ(anzahl[0], anzahl[1]);
    EXPECT_EQ(Listen(dtco), erwartet);

    // A file loaded after them shows nothing of theirs before its own lists are built.
    TIWRecord karte;
    karte.Einstecken = Utc(2022, 8, 1, 6);
    karte.Entnahme = Utc(2022, 8, 1, 18);
    ASSERT_TRUE(dtco.LoadFromBytes(Ueberblicksblock(Utc(2022, 8, 5), Utc(2022, 8, 5)) +
                                   Tagesblock(QDate(2022, 8, 1), {karte}, {Wechsel(0, 3, 360)})));
    // Asked before BuildLists on purpose: a request at this point must not bring back the lists of
    // the earlier file, nor make new ones from the file just loaded.
    EXPECT_EQ(dtco.GetUniEreignisListe().Count(), 0);
    EXPECT_EQ(dtco.GetFahrerListe().Count(), 0);
    EXPECT_EQ(dtco.OhneKarte(), nullptr);
    EXPECT_EQ(dtco.AnzahlTage(), 0);
    EXPECT_EQ(dtco.AnzahlFahrer(), 0);
    dtco.BuildLists(1);
    // One activity change in the day gives one activity, and the one card gives one driver.
    EXPECT_EQ(dtco.AnzahlTaetigkeiten(), 1);
    EXPECT_EQ(dtco.AnzahlFahrer(), 1);
}

namespace {

/** The check results of a load, one line each. */
QStringList Verdicts(const TObjDTCO &dtco)
{
    // The first line is written even when no check failed, so a load without failures still leaves
    // a trace in the dump.
    QStringList z{QStringLiteral("ERCA %1 RESULTS %2")
                      .arg(dtco.ErcaSchluessel())
                      .arg(dtco.GetSignaturPruefergebnisAnzahl())};
    for (int i = 0; i < dtco.GetSignaturPruefergebnisAnzahl(); ++i) {
        const TDTCOSignaturPruefergebnis &r = *dtco.GetSignaturPruefergebnis(i);
        z << QStringList{QStringLiteral("R"),    QString::number(r.Block), Zahl(r.Tag),
                         QString::number(r.Art), QString::number(r.Code),  r.Text}
                 .join(u'|');
    }
    return z;
}

// The bytes are taken by value, and writing detaches the copy, so the caller's file stays intact
// for the next change. Toggling one bit always gives a different byte.
QByteArray Flipped(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
}

} // namespace

// The sample decoded with every signature checked, its lists, and the verdicts on copies with
// one changed byte in each signed block, each signature and each certificate, against a dump
// recorded before the verified load was made faster: loading and checking must keep them, line
// for line.
TEST(DTCOSampleDump, DecodedValuesListsAndVerdictsAreThoseRecorded)
{
    const QByteArray file = SampleBytes();
    QByteArray ms, vu;
    const std::vector<VeritorTest::TVuBlock> blocks = VeritorTest::VuBlocks(file, &ms, &vu);
    // Thirty of the blocks are days, the other four are not. The number sets the length of the
    // dump: three changed copies per block and four for the certificates are 34 * 3 + 4 = 106
    // further loads.
    ASSERT_EQ(blocks.size(), 34u);
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR))));
    dtco.SetSignaturPruefung(true);

    QStringList dump;
    ASSERT_TRUE(dtco.LoadFromBytes(file)) << dtco.FehlerText().toStdString();
    dump << QStringList{QStringLiteral("FILE"),
                        QString::number(dtco.GetObjektAnzahl()),
                        dtco.GetVIN(),
                        dtco.GetKennzeichenMitLand(),
                        Zahl(dtco.DatenVon),
                        Zahl(dtco.DatenBis),
                        Zahl(dtco.GetGeschwindigkeitVon()),
                        QString::fromLatin1(dtco.MSZertifikat.toHex()),
                        QString::fromLatin1(dtco.VUZertifikat.toHex())}
                .join(u'|');
    QString arten;
    // Ends on the null pointer that Next gives after the last object. The kinds are written in
    // file order, so a lost, added or moved object changes this line.
    for (TDTCO_Obj_Basis *o = dtco.First(); o; o = dtco.Next())
        arten += QString::number(int(o->Art)) + u' ';
    dump << QStringLiteral("KINDS ") + arten.trimmed();
    dump << Verdicts(dtco);
    dtco.BuildLists(1);
    dump << Listen(dtco);
    dump << QStringLiteral("LAST ") + Zahl(dtco.GetLetzteAktivitaet());

    // A changed byte may also break the structure: whether the load held is part of the dump.
    const auto changed = [&](const QString &why, const QByteArray &bytes) {
        const bool geladen = dtco.LoadFromBytes(bytes);
        dump << QStringLiteral("CHANGED %1 LOADED %2 %3")
                    .arg(why)
                    .arg(geladen ? 1 : 0)
                    .arg(geladen ? QString() : dtco.FehlerText());
        // Written after a failed load too, because what the model reports then is part of the
        // recorded behaviour.
        dump << Verdicts(dtco);
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const VeritorTest::TVuBlock &b = blocks[i];
        changed(QStringLiteral("data of block %1").arg(i), Flipped(file, b.Daten + b.Length / 2));
        // The last byte shows that the hash covers the signed data to its very end; a range one
        // byte short would still notice the change in the middle.
        changed(QStringLiteral("last data byte of block %1").arg(i),
                Flipped(file, b.Daten + b.Length - 1));
        changed(QStringLiteral("signature of block %1").arg(i), Flipped(file, b.Signatur + 64));
    }
    // The certificates are found by their content. A missing one gives -1 and an empty one gives
    // 0, so the checks for more than zero stop the test in both cases before a wrong byte is
    // changed.
    const qsizetype msAt = file.indexOf(ms);
    const qsizetype vuAt = file.indexOf(vu);
    ASSERT_GT(msAt, 0);
    ASSERT_GT(vuAt, 0);
    changed(QStringLiteral("Member State certificate Sign"), Flipped(file, msAt + 10));
    // A certificate of 194 bytes is 128 of signature, 58 of Cn' and 8 of authority reference.
    // Offset 10 therefore lies in the signature, while 140 and 180 lie in Cn', which runs from 128
    // to 185.
    changed(QStringLiteral("Member State certificate Cn'"), Flipped(file, msAt + 140));
    changed(QStringLiteral("vehicle-unit certificate Sign"), Flipped(file, vuAt + 10));
    changed(QStringLiteral("vehicle-unit certificate Cn'"), Flipped(file, vuAt + 180));

    const QString text = dump.join(u'\n') + u'\n';
    QFile f(QStringLiteral(TACHO_EXPECTED_DIR "/vu-gen1-a.dump.txt"));
    // In this mode the present output becomes the expectation and nothing is compared, so the
    // difference to the former dump has to be read by a person. The skip leaves the test at once
    // and keeps such a run from counting as passed.
    if (qEnvironmentVariableIsSet("DROVANA_RECORD_VU_DUMP")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        GTEST_SKIP() << "dump recorded";
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList soll = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList ist = text.split(u'\n');
    // Line by line, so that a difference names its line.
    for (qsizetype i = 0; i < qMin(ist.size(), soll.size()); ++i)
        ASSERT_EQ(ist[i].toStdString(), soll[i].toStdString()) << "line " << i + 1;
    // The loop stops at the shorter of the two, so lines added or lost at the end are noticed only
    // here.
    EXPECT_EQ(ist.size(), soll.size());
}
