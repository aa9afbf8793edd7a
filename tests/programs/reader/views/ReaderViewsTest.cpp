// The reader's card record from the card images, its two file views and its speed list. The
// card's expected values come from the independent decoder's output in tests/data/card-efs; the
// vehicle-unit sample is signed under the European root key (tests/data/README.md).
#include "fo_DTCOGeschwindigkeitsListeSK_logic.h"
#include "fr_DateiLesenSK_logic.h"
#include "tu_Karten_SK.h"

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "tu_Karten.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the reader's view logic directly and compares the results with known card and
// vehicle-unit data. SetKartendaten() turns a set of card images into a TRecKarten record. The two
// display classes must first be given their data object; LoadFromFile() then fills the tree, and
// Auswahl() decides what the list, title or diagram shows. Damaged input is made by altering bytes
// and writing them to a temporary folder. The speed list works on runs built in its test, so its
// counts, row tags and button states can be worked out by hand.
const QString ModulOrdner = TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR));
// A TDateTime counts days, so a whole day is 1.0 and one second is 1/86400; run times are made by
// adding multiples of this to a start time.
constexpr TDateTime Sec = 1.0 / 86400;
// Passed in as the current day, so that ArchivBeginn has one known value on whatever day the tests
// run.
const TDateTime Heute = EncodeDateTime(2024, 3, 5);

// Each call builds a new set, so a test can change bytes in its own images without affecting
// another test.
TKartenAbbilder Abbilder()
{
    using CardSampleFiles::SampleEF;
    TKartenAbbilder a;
    a.ApplicationIdentification = SampleEF(QStringLiteral("application_identification"));
    a.Identification = SampleEF(QStringLiteral("identification"));
    a.DrivingLicenceInfo = SampleEF(QStringLiteral("driving_licence"));
    a.ControlActivityData = SampleEF(QStringLiteral("control_activity"));
    a.ICC = SampleEF(QStringLiteral("icc"));
    a.IC = SampleEF(QStringLiteral("ic"));
    return a;
}

// The QFile destructor closes the file on return, so the content is written out before a caller
// loads the path. The path is good only while dir lives, because QTemporaryDir removes its folder
// when it is destroyed.
QString Schreibe(const QTemporaryDir &dir, const char *name, const QByteArray &inhalt)
{
    const QString pfad = dir.filePath(QLatin1String(name));
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

QStringList TopTexte(const ViewTree &t)
{
    QStringList r;
    for (int i = 0; i < t.Count(); ++i)
        r << t.Top(i)->Text;
    return r;
}

} // namespace

TEST(tuKartenSK, DriverCardRecordFromTheImages)
{
    TRecKarten r;
    tuKartenSK::SetKartendaten(Abbilder(), r, Heute);
    EXPECT_EQ(r.Kartentyp, 1);
    EXPECT_EQ(r.Identnummer, QStringLiteral("DRIVER00000001"));
    EXPECT_TRUE(r.ConsIndex.isEmpty());
    // The 14 characters of Identnummer are followed by two more, here 00, which gives the 16 of
    // the full number. A driver card has no consecutive index, so ConsIndex is empty.
    EXPECT_EQ(r.Kartennummer, QStringLiteral("DRIVER0000000100"));
    EXPECT_EQ(r.Kartennummer.size(), 16);
    // The 35 characters as they stand in the image.
    EXPECT_EQ(r.Ausgeber, QStringLiteral("TEST_AUTHORITY").leftJustified(35, u' '));
    EXPECT_EQ(r.Nachname, QStringLiteral("TEST_SURNAME").leftJustified(35, u' '));
    EXPECT_EQ(r.FS_Ausgeber.size(), 35);
    EXPECT_TRUE(r.FS_Ausgeber.startsWith(QStringLiteral("TEST AUTHORITY")));
    EXPECT_TRUE(r.FS_Nummer.startsWith(QStringLiteral("TEST-DL-123")));
    EXPECT_EQ(r.FS_Nummer.size(), 16);
    // The card is valid to the last second of its final day, whereas the issue date below is
    // stored as midnight.
    EXPECT_EQ(r.GueltigBis, EncodeDateTime(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(r.AusgabeDatum, EncodeDateTime(2020, 1, 1));
    // The reader's preset, not the main program's: no working hours, no control data.
    EXPECT_EQ(r.ArbeitsstundenTag, 0);
    EXPECT_EQ(r.StreckenkostenKZ, 0);
    EXPECT_EQ(r.PublicKarte, 1);
    EXPECT_EQ(r.ArchivKarte, 1);
    EXPECT_EQ(r.ArchivBeginn, Heute);
    EXPECT_EQ(r.ArchivEnde, EncodeDateTime(3999, 12, 31));
    EXPECT_EQ(r.LtzKontrDatum, 0);
}

// The same record r goes through call after call, so this also proves that SetKartendaten() clears
// what an earlier card left: FS_Nummer is filled by the driver card and must be empty once the
// images are read as a workshop card.
TEST(tuKartenSK, TypesChipBytesAndBadDates)
{
    TKartenAbbilder a = Abbilder();
    // Replaces bytes 1 to 8 and leaves byte 0 alone. The expected text is these eight bytes as
    // upper-case hex with leading zeros kept, so the byte 0A appears as "0A" and 00 as "00".
    a.ICC.replace(1, 8, QByteArray::fromHex("01020AFF0010203C"));
    TRecKarten r;
    tuKartenSK::SetKartendaten(a, r, Heute);
    EXPECT_EQ(r.ICCExtSerialNr, QStringLiteral("01020AFF0010203C"));
    // Birth date digits that form no date.
    a.Identification.replace(65 + 72, 4, QByteArray::fromHex("20231341"));
    // The four bytes read as year 2023, month 13, day 41; an impossible date ends as 0 in the
    // record.
    tuKartenSK::SetKartendaten(a, r, Heute);
    EXPECT_EQ(r.GebDatum, 0);
    // As a workshop card: 13 characters, the consecutive index, name and address.
    TKartenAbbilder w = Abbilder();
    // The first byte of this image selects the card type. Read as type 2, the unchanged number
    // splits differently: DRIVER0000000 is the identification (13), 1 the consecutive index, and
    // two more characters again make 16.
    w.ApplicationIdentification[0] = char(2);
    tuKartenSK::SetKartendaten(w, r, Heute);
    EXPECT_EQ(r.Kartentyp, 2);
    EXPECT_EQ(r.Identnummer, QStringLiteral("DRIVER0000000"));
    EXPECT_EQ(r.ConsIndex, QStringLiteral("1"));
    EXPECT_EQ(r.Kartennummer.size(), 16);
    EXPECT_EQ(r.Name.size(), 35);
    EXPECT_TRUE(r.FS_Nummer.isEmpty());
    EXPECT_EQ(r.GebDatum, 0);
    // Another type, or no images: the preset alone.
    w.ApplicationIdentification[0] = char(7);
    tuKartenSK::SetKartendaten(w, r, Heute);
    EXPECT_EQ(r.Kartentyp, 0);
    EXPECT_TRUE(r.Kartennummer.isEmpty());
    tuKartenSK::SetKartendaten(TKartenAbbilder(), r, Heute);
    EXPECT_EQ(r.ArchivKarte, 1);
    // Cut images leave the missing parts empty.
    TKartenAbbilder kurz = Abbilder();
    // Twenty bytes end before the surname, yet the type is still 1 because it comes from
    // ApplicationIdentification, which is left whole.
    kurz.Identification = kurz.Identification.left(20);
    kurz.ICC.clear();
    tuKartenSK::SetKartendaten(kurz, r, Heute);
    EXPECT_EQ(r.Kartentyp, 1);
    EXPECT_TRUE(r.Nachname.isEmpty());
    EXPECT_TRUE(r.ICCExtSerialNr.isEmpty());
}

TEST(VuDisplaySK, SampleShowsSectionsZeroToNine)
{
    // The signature checker is handed over as a unique_ptr, so dtco owns it. The view only
    // receives the address of dtco; declaring dtco first makes it outlive the view.
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(), ModulOrdner));
    VuDisplaySK v;
    v.SetDTCO(&dtco);
    ASSERT_TRUE(v.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), false))
        << v.Fehlertext.toStdString();
    EXPECT_EQ(TopTexte(v.Baum),
              (QStringList{QStringLiteral("Allgemein"), QStringLiteral("Letzte Kontrollen"),
                           QStringLiteral("Technische Daten"),
                           QStringLiteral("Letzte Kalibrierung des Kontrollgerätes"),
                           QStringLiteral("Ereignisse"), QStringLiteral("Störungen"),
                           QStringLiteral("Geschwindigkeiten"),
                           QStringLiteral("Geschwindigkeitsüberschreitungen"),
                           QStringLiteral("Fahrertätigkeiten")}));
    // The pointer stays null when no signature error was found, so code that uses it has to test
    // it first.
    EXPECT_EQ(v.Signaturknoten, nullptr);
    EXPECT_EQ(v.Gewaehlt, v.Baum.Top(0));
    EXPECT_GT(v.Liste().RowCount(), 3);
    // Section 6 shows the diagram of the runs; 8 counts the drivers.
    ASSERT_GT(v.Baum.Top(6)->Count(), 0);
    // The list and the diagram are shared by all sections, so a section has to be selected before
    // its content can be checked.
    v.Auswahl(v.Baum.Top(6));
    EXPECT_TRUE(v.Basis().DiagrammSichtbar);
    v.Auswahl(v.Baum.Top(8));
    EXPECT_EQ(v.Liste().Text(0, 1), QStringLiteral("Anzahl Fahrer"));
    EXPECT_EQ(v.Baum.Top(8)->Child(0)->Text, QStringLiteral("ohne Karte"));
}

TEST(VuDisplaySK, SignatureErrorsAddTheNode)
{
    QTemporaryDir dir;
    QByteArray bytes = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_GT(bytes.size(), 0x2000);
    // XOR with 0x55 flips four bits, so the byte changes whatever its value was. The file can
    // still be read, which is why LoadFromFile() returns true and the damage shows only as a
    // signature error. The size check above keeps index 0x1800 (6144) in range.
    bytes[0x1800] = char(bytes[0x1800] ^ 0x55); // inside the activities of a day
    const QString datei = Schreibe(dir, "manipuliert.ddd", bytes);
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(), ModulOrdner));
    VuDisplaySK v;
    v.SetDTCO(&dtco);
    ASSERT_TRUE(v.LoadFromFile(datei, false)) << v.Fehlertext.toStdString();
    ASSERT_NE(v.Signaturknoten, nullptr);
    EXPECT_EQ(v.Baum.Count(), 10);
    // The error node comes after the nine sections, so the indexes 0 to 8 keep their meaning with
    // or without it.
    EXPECT_EQ(v.Baum.Top(9), v.Signaturknoten);
    EXPECT_EQ(v.Signaturknoten->Text, QStringLiteral("Signaturfehler"));
    EXPECT_FALSE(v.Baum.Top(0)->Expanded);
    v.Auswahl(v.Signaturknoten);
    EXPECT_GT(v.Liste().RowCount(), 0);
}

TEST(VuDisplaySK, ADamagedFileLeavesTheEmptySections)
{
    QTemporaryDir dir;
    // The letter g is no hex digit, so the escape ends at \x01 and the array holds 2 + 7 = 9
    // bytes.
    const QString datei = Schreibe(dir, "kaputt.ddd", QByteArray("\x76\x01garbage", 9));
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    VuDisplaySK v;
    v.SetDTCO(&dtco);
    EXPECT_FALSE(v.LoadFromFile(datei, false));
    EXPECT_FALSE(v.Fehlertext.isEmpty());
    // The sections exist even after a failed load, so an index from 0 to 8 stays usable.
    EXPECT_EQ(v.Baum.Count(), 9);
}

TEST(CardFileDisplaySK, CardFileShowsTreeAndFields)
{
    QTemporaryDir dir;
    const QString datei = Schreibe(dir, "C_karte.DDD", CardSampleFiles::SampleCardFile());
    TObjDTGKarte karte;
    CardFileDisplaySK v;
    v.SetDTGKarte(&karte);
    ASSERT_TRUE(v.LoadFromFile(datei, false)) << v.Fehlertext.toStdString();
    EXPECT_EQ(v.Kartentyp, 1);
    const QStringList top = TopTexte(v.Baum);
    // More entries may follow the nine named ones, so only the first nine are compared.
    ASSERT_GE(top.size(), 9);
    EXPECT_EQ(top.mid(0, 9),
              (QStringList{QStringLiteral("Führerschein"), QStringLiteral("Letzte Kontrollen"),
                           QStringLiteral("Ereignisse"), QStringLiteral("Störungen"),
                           QStringLiteral("Spezifische Bedingungen"),
                           QStringLiteral("Kalibrierung"), QStringLiteral("Fahrzeuge"),
                           QStringLiteral("Ortsdaten"), QStringLiteral("Fahrertätigkeiten")}));
    EXPECT_GT(v.Aktivitaetsknoten->Count(), 0);
    EXPECT_NE(v.Aktivitaetsknoten->Child(0)->Text, QStringLiteral("<Tage/Ereignisse>"));
    // Fields 1 to 8 of the card picture.
    EXPECT_EQ(v.Kartenbild[0].trimmed(), QStringLiteral("TEST_SURNAME"));
    // Trimmed because the licence number keeps its fixed width of 16 characters.
    EXPECT_EQ(v.Kartenbild[7].trimmed(), QStringLiteral("TEST-DL-123"));
    EXPECT_EQ(v.Kartenbild[8], QStringLiteral("DRIVER0000000100"));
    EXPECT_TRUE(v.Kartenbild[9].isEmpty());
    EXPECT_EQ(v.Titel, QStringLiteral("Detaildaten Führerschein"));
    v.Auswahl(v.Aktivitaetsknoten->Child(0));
    EXPECT_TRUE(v.Titel.startsWith(QStringLiteral("Detaildaten Fahrertätigkeiten: ")));
    // The picture fits up to 2 pixels beyond its parent.
    EXPECT_EQ(v.BildSichtbar(402, 400), v.Basis().KartendatenVorhanden);
    // At 3 pixels over, the answer is false whatever the card holds; at exactly 2 over it still
    // depends on KartendatenVorhanden.
    EXPECT_FALSE(v.BildSichtbar(403, 400));
}

TEST(CardFileDisplaySK, AFileOfAnotherFormatGivesItsMessage)
{
    QTemporaryDir dir;
    const QString datei = Schreibe(dir, "C_kaputt.DDD", QByteArray(300, '\x01'));
    TObjDTGKarte karte;
    CardFileDisplaySK v;
    v.SetDTGKarte(&karte);
    EXPECT_FALSE(v.LoadFromFile(datei, false));
    EXPECT_TRUE(v.Fehlertext.startsWith(QStringLiteral("(079)")) ||
                v.Fehlertext.startsWith(QStringLiteral("(080)")))
        << v.Fehlertext.toStdString();
}

TEST(TfoDTCOGeschwindigkeitslisteSK, MarksFiltersAndWraps)
{
    const TDateTime t0 = EncodeDateTime(2023, 3, 10, 10, 0, 0);
    TGeschwLaufListe l;
    // Adds a run at v km/h from a to b seconds after t0, keyed by the stamp of its start.
    const auto lauf = [&](int v, int a, int b) {
        TGeschwObj o;
        o.Start = t0 + a * Sec;
        o.Ende = t0 + b * Sec;
        o.Dauer = o.Ende - o.Start;
        o.Wert = v;
        l.emplace_back(DateTimeToStampStr(o.Start), o);
    };
    lauf(90, 0, 10);
    lauf(91, 10, 20);
    lauf(50, 20, 30);
    lauf(95, 86400 + 5, 86400 + 15); // the next day
    SpeedListStateSK s;
    s.Laeufe = &l;
    // Cutting off the fraction leaves midnight of the day, which limits the list to runs of 10
    // March; the run at 95 falls out.
    s.Starttag = std::floor(t0);
    THStringGrid grid;
    // The status gives overspeed runs over listed runs: of 90, 91 and 50 only 91 exceeds the
    // limit. The grid has one row more than the runs, for the header.
    EXPECT_EQ(s.fill(grid), QStringLiteral(">> 1/3"));
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.FindCell(0, 1)->Tag, -1); // 90 at a limit of 90
    EXPECT_EQ(grid.FindCell(0, 2)->Tag, 6);  // 91
    s.NurUeberschreitungen = true;
    // The filter removes rows from the grid but not from the counts, so the status stays 1/3 while
    // only the header and the 91 remain.
    EXPECT_EQ(s.fill(grid), QStringLiteral(">> 1/3"));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("91"));
    // All days, and the search wraps from the last overspeed row to the first.
    s.NurUeberschreitungen = false;
    s.Starttag = 0;
    // A start day of 0 lists all days, which brings in the 95 and makes it two of four.
    EXPECT_EQ(s.fill(grid), QStringLiteral(">> 2/4"));
    EXPECT_EQ(s.ErsteZeile(grid), 1);
    // The overspeed rows are 2 (91) and 4 (95). The search starts behind the given row, so 0 finds
    // 2, 2 finds 4, and 4 starts over at 2.
    EXPECT_EQ(SpeedListStateSK::NaechsteUeberschreitung(grid, 0), 2);
    EXPECT_EQ(SpeedListStateSK::NaechsteUeberschreitung(grid, 2), 4);
    EXPECT_EQ(SpeedListStateSK::NaechsteUeberschreitung(grid, 4), 2);
    using K = SpeedListStateSK::Knopf;
    const struct
    {
        K knopf;
        // The current row, the row count including the header, and the expected new row. With 5
        // rows the data rows are 1 to 4, so Ende leads to 4.
        int zeile, zeilen, neu;
        // Expected state of the two button pairs. Anfang or a click on row 1 switches the backward
        // pair off, but Zurueck keeps it on even when it stays at row 1. With a single data row
        // both pairs are off.
        bool anfang, weiter;
    } faelle[] = {
        {K::Anfang, 3, 5, 1, false, true}, {K::Zurueck, 1, 5, 1, true, true},
        {K::Zurueck, 3, 5, 2, true, true}, {K::Weiter, 3, 5, 4, true, false},
        {K::Ende, 2, 5, 4, true, false},   {K::Klick, 1, 5, 1, false, true},
        {K::Klick, 4, 5, 4, true, false},  {K::Anfang, 1, 2, 1, false, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto z = SpeedListStateSK::Navigation(f.knopf, f.zeile, f.zeilen);
        EXPECT_EQ(z.Zeile, f.neu);
        EXPECT_EQ(z.AnfangZurueck, f.anfang);
        EXPECT_EQ(z.WeiterEnde, f.weiter);
    }
}
