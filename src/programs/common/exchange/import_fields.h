/*
 * Fills a table row from an exchange record, led by lists that pair a field number with a column
 * name. ColumnsOf fetches a table's column list, readFields looks up each named column with
 * ColumnFor, and the kind of that column picks the typed read of ExchangeRecord and the member to
 * set. Nothing is returned: values land in the row, a failure in the record, so Ok() has to be
 * asked before the row is used. The numbers in the lists are positions in the layouts of
 * exchange_layout.cpp and have to change together with them.
 */
#pragma once
// The field lists of the exchange records and the reading of a record into a table row by
// them: each field is written into the column of the same name.

#include "exchange_record.h"
#include "table_columns.h"

#include <cmath>

/** One field of an exchange record and the column it fills. */
struct ExchangeField
{
    // Counted from 1 as in ExchangeRecord::Text. The explicit number lets a list leave gaps:
    // kFahrerFelder goes from 72 to 79, because the layout of record 010 writes Export1 to Export6
    // in fields 73 to 78. A wrong number compiles and puts another field's value into the column;
    // it shows as a problem only where that value does not fit the column's kind.
    int feld;
    // A string literal in the lists below, so the pointer stays valid for the whole run. It is
    // matched against the table's columns at run time: a misspelt name compiles, and its field is
    // then left out without a message.
    const char *spalte;
};

/** The column list of a table object (the lists are the classes' own, kept protected). */
template <class T> const auto &ColumnsOf(const T &table)
{
    // A derived class may form a pointer to a protected member of its base only through its own
    // name, hence &Access::columns and not &T::columns. The pointer still refers to the inherited
    // member and can be applied to a plain T. No Access object is created, so T may be abstract or
    // lack a default constructor, but it must not be final.
    struct Access : T
    {
        // This needs columns to be a single non-static member function callable on a const object;
        // an overload would make the address ambiguous. If it is virtual, the call still reaches
        // the override of t's real class. The result is passed on as a reference, so columns has
        // to return a reference to a list that outlives the call, not a list by value.
        static const auto &get(const T &t) { return (t.*(&Access::columns))(); }
    };
    // ColumnsOf itself has no right to the protected member; code inside Access does, hence the
    // detour through a static function.
    return Access::get(table);
}

/** The column of that name (any case), or null. */
template <class R> const Column<R> *ColumnFor(const Columns<R> &columns, const char *name)
{
    const QString n = QString::fromLatin1(name);
    // A linear search in which the first match wins. Ignoring case matters for the lists:
    // kMandantFelder names Dateimaske_KartenLeser where the layout of record 005 has
    // Dateimaske_Kartenleser, and an exact comparison could succeed for just one of the spellings.
    // The returned pointer aims into columns and is valid only as long as that list exists
    // unchanged.
    for (const Column<R> &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    // Null is an expected answer, not an error: readFields passes over the field and
    // AlsGespeichert falls back to width 0.
    return nullptr;
}

/**
 * Reads the listed fields of a record into rec by the kind of their column. A field that is
 * missing or empty keeps the new-row value of its column (older exports write fewer trailing
 * fields); a field that stands but cannot be read becomes the record's problem. Fields whose
 * name no column has are skipped. Texts are taken as they stand.
 */
template <class R, std::size_t N>
void readFields(ExchangeRecord &r, R &rec, const Columns<R> &columns,
                const ExchangeField (&felder)[N])
{
    // N comes from the array itself, so a list can grow without a count to maintain. Since each
    // entry carries its number, the order does not affect the values as long as no column is named
    // twice. It does decide which failure is kept: the record remembers the first one, and with
    // ascending lists that is the lowest unreadable field.
    for (const ExchangeField &f : felder) {
        const Column<R> *c = ColumnFor(columns, f.spalte);
        if (!c)
            continue;
        // Texts are handled before the test for empty fields, so an empty or absent text field
        // sets the member to an empty string, whatever stood there before. The text is neither
        // trimmed nor cut to the column's width.
        if (c->kind == Column<R>::Text) {
            // The kind tells which type of member pointer the column's field holds, and std::get
            // asks for exactly that type. The two therefore have to match in a column's
            // definition, here and for each case of the switch.
            rec.*std::get<QString R::*>(c->field) = r.Text(f.feld);
            continue;
        }
        // Must come before the typed reads, which treat an empty text as unreadable: a shorter
        // line would otherwise get a problem for the fields it lacks. A 010 line that ends at
        // field 78 leaves the non-text columns of fields 79 to 103 as they were, so rec has to
        // arrive with its new-row values. A field of blanks counts as empty too.
        if (r.Text(f.feld).trimmed().isEmpty())
            continue;
        // From here on the field holds something. If a number or stamp cannot be read, the member
        // gets the default 0 and the record gets the problem: "12a" in an integer column stores 0.
        // The loop goes on with the next field, so after a failure the row is a mix of read values
        // and zeros.
        switch (c->kind) {
        case Column<R>::Integer:
            rec.*std::get<int R::*>(c->field) = r.Integer(f.feld);
            break;
        // The member is an int, but the field may carry a fraction, which r.Integer would refuse.
        // lround takes halves away from zero, so "12,5" becomes 13 and "-2,5" becomes -3; a bare
        // conversion to int would cut them to 12 and -2.
        case Column<R>::RoundedNumber:
            rec.*std::get<int R::*>(c->field) = int(std::lround(r.Decimal(f.feld)));
            break;
        // Both kinds expect the full stamp of fourteen digits; a bare date of eight digits is
        // unreadable. The time of day is not removed for a day column: "20240301060000" arrives as
        // 45352.25, the days since 30 December 1899 plus a quarter day.
        case Column<R>::DateTime:
        case Column<R>::Day:
            rec.*std::get<double R::*>(c->field) = r.Stamp(f.feld);
            break;
        case Column<R>::Number:
            rec.*std::get<double R::*>(c->field) = r.Decimal(f.feld);
            break;
        // This read cannot fail: "1" is true and any other text, such as "2" or "ja", is false
        // without a problem. Since blank fields were passed over above, an absent flag keeps its
        // new-row value instead of the false that r.Boolean alone would give.
        case Column<R>::Boolean:
            rec.*std::get<bool R::*>(c->field) = r.Boolean(f.feld);
            break;
        // Text does not get here, as it was dealt with above. A blob column is left untouched even
        // when the field holds something, and no problem is recorded. Naming both instead of using
        // a default lets a compiler warn when a kind is added without a case.
        case Column<R>::Text:
        case Column<R>::Blob:
            break;
        }
    }
}

// The fields of each record type from field 3 on (field 2, the row ID of the exporting
// database, is read by the handlers; the export flags are not carried, every row starts with
// them at 0).

// Record 005.
inline const ExchangeField kMandantFelder[] = {{3, "Mandant"},
                                               {4, "Name"},
                                               {5, "KZIdent"},
                                               {6, "IdentKennung"},
                                               {7, "IdentDatum"},
                                               {8, "IdentBenutzer"},
                                               {9, "Strasse"},
                                               {10, "Land"},
                                               {11, "PLZ"},
                                               {12, "Ort"},
                                               {13, "Tel"},
                                               {14, "Fax"},
                                               {15, "Email"},
                                               {16, "PublicKartenstamm"},
                                               {17, "IntervalFE"},
                                               {18, "IntervalFK"},
                                               {19, "VorlaufKartenablauf"},
                                               {20, "VorlaufNeukalibrierung"},
                                               {21, "Aufbewahrungsfrist"},
                                               {22, "ArchivVerzeichnis"},
                                               {23, "Dateimaske_FEDownload"},
                                               {24, "Dateimaske_FEKartenDownload"},
                                               {25, "Dateimaske_KartenLeser"},
                                               {26, "Gruppe1"},
                                               {27, "Gruppe2"},
                                               {28, "Gruppe3"},
                                               {29, "ErfDatum"},
                                               {30, "ErfBenutzer"},
                                               {31, "UpdDatum"},
                                               {32, "UpdBenutzer"}};

// Record 010.
inline const ExchangeField kFahrerFelder[] = {{3, "Mandant"},
                                              {4, "Kartentyp"},
                                              {5, "Mitgliedsstaat"},
                                              {6, "Kartennummer"},
                                              {7, "Identnummer"},
                                              {8, "ConsIndex"},
                                              {9, "ReplIndex"},
                                              {10, "RenewIndex"},
                                              {11, "Name"},
                                              {12, "Adresse"},
                                              {13, "Nachname"},
                                              {14, "Vorname"},
                                              {15, "NachVorname"},
                                              {16, "GebDatum"},
                                              {17, "Sprache"},
                                              {18, "KZGueltig"},
                                              {19, "ICCClockStop"},
                                              {20, "ICCExtSerialNr"},
                                              {21, "ICCApprovalNr"},
                                              {22, "ICCPersonaliserID"},
                                              {23, "ICCAssemblerID"},
                                              {24, "ICCIdentifier"},
                                              {25, "ICSerialNumber"},
                                              {26, "ICManuReferenz"},
                                              {27, "Ausgeber"},
                                              {28, "AusgabeDatum"},
                                              {29, "GueltigAb"},
                                              {30, "GueltigBis"},
                                              {31, "FS_Ausgeber"},
                                              {32, "FS_AusgabeLand"},
                                              {33, "FS_Nummer"},
                                              {34, "Telefon"},
                                              {35, "Telefax"},
                                              {36, "Mobil"},
                                              {37, "EMail"},
                                              {38, "Strasse"},
                                              {39, "Land"},
                                              {40, "PLZ"},
                                              {41, "Ort"},
                                              {42, "Anrede"},
                                              {43, "Gruppe1"},
                                              {44, "Gruppe2"},
                                              {45, "Gruppe3"},
                                              {46, "LtzAktivitaet_FK"},
                                              {47, "LtzAktivitaet_FE"},
                                              {48, "LtzAusleseDatum_FK"},
                                              {49, "LtzAusleseDatum_FE"},
                                              {50, "LtzKontrTyp"},
                                              {51, "LtzKontrDatum"},
                                              {52, "LtzKontrKarteTyp"},
                                              {53, "LtzKontrKarteAusgLand"},
                                              {54, "LtzKontrKarteNr"},
                                              {55, "LtzKontrVehRegLand"},
                                              {56, "LtzKontrVehRegNr"},
                                              {57, "LtzKontrBeginn"},
                                              {58, "LtzKontrEnde"},
                                              {59, "PublicKarte"},
                                              {60, "ArchivKarte"},
                                              {61, "ArchivBeginn"},
                                              {62, "ArchivEnde"},
                                              {63, "LtzArchivDatum_FK"},
                                              {64, "LtzArchivDatum_FE"},
                                              {65, "KZSperre"},
                                              {66, "ErfDatum"},
                                              {67, "ErfBenutzer"},
                                              {68, "ErfGrund"},
                                              {69, "UpdDatum"},
                                              {70, "UpdBenutzer"},
                                              {71, "UpdGrund"},
                                              {72, "TresorDataSpeed"},
                                              {79, "PersonalNr"},
                                              {80, "Matchcode"},
                                              {81, "Abteilung"},
                                              {82, "Kostenstelle"},
                                              {83, "Hauptgruppe"},
                                              {84, "Untergruppe"},
                                              {85, "AutoDruckEnabled"},
                                              {86, "LtzAutoDruck"},
                                              {87, "Basisgehalt"},
                                              {88, "ArbeitsstundenTag"},
                                              {89, "StreckenkostenKZ"},
                                              {90, "BonusKZ"},
                                              {91, "FSShowTerminliste"},
                                              {92, "FSShowTerminlisteMonate"},
                                              {93, "FSADRBescheinigung"},
                                              {94, "FSADRGueltigBis"},
                                              {95, "FahrerZuschlagKZ"},
                                              {96, "TourismusfahrtenKZ"},
                                              {97, "ImUnternehmenSeit"},
                                              {98, "FSSKShowTerminliste"},
                                              {99, "FSSKTage"},
                                              {100, "FSSKDatum"},
                                              {101, "FSSKRFID"},
                                              {102, "FSSKLtzDatum"},
                                              {103, "FSSKLtzBenutzer"}};

// Record 011.
inline const ExchangeField kFSDetaildatenFelder[] = {
    {3, "ID_Karte"},     {4, "FSKlasse"},        {5, "FSGueltigAb"},
    {6, "FSGueltigBis"}, {7, "FSZusatzangaben"}, {8, "ErfDatum"},
    {9, "ErfBenutzer"},  {10, "UpdDatum"},       {11, "UpdBenutzer"}};

// Record 012.
inline const ExchangeField kFahrerInfoFelder[] = {
    {3, "ID_Karte"},  {4, "DatumVon"}, {5, "DatumBis"},     {6, "Sprachcode"}, {7, "AnzVerstoesse"},
    {8, "AnzUpdate"}, {9, "ErfDatum"}, {10, "ErfBenutzer"}, {11, "UpdDatum"},  {12, "UpdBenutzer"}};

// Record 020.
inline const ExchangeField kFahrzeugFelder[] = {{3, "Mandant"},
                                                {4, "VIN"},
                                                {5, "RegLand"},
                                                {6, "RegNr"},
                                                {7, "RegNrCodePage"},
                                                {8, "VuManuName"},
                                                {9, "VuManuAdresse"},
                                                {10, "VuPartNr"},
                                                {11, "VuSerialNr"},
                                                {12, "VuManuJJJJMM"},
                                                {13, "VuType"},
                                                {14, "VuManuCode"},
                                                {15, "VuSwVersion"},
                                                {16, "VuSwInstDatum"},
                                                {17, "VuManuDatum"},
                                                {18, "VuApprNr"},
                                                {19, "SsSerialNr"},
                                                {20, "SsManuJJJJMM"},
                                                {21, "SsType"},
                                                {22, "SsManuCode"},
                                                {23, "SsApprNr"},
                                                {24, "SsPairingErstDatum"},
                                                {25, "ArchivFahrzeug"},
                                                {26, "ArchivBeginn"},
                                                {27, "ArchivEnde"},
                                                {28, "LtzAusleseDatum"},
                                                {29, "LtzArchivDatum"},
                                                {30, "LtzAktivitaet"},
                                                {31, "LtzKalGrund"},
                                                {32, "LtzKalWsName"},
                                                {33, "LtzKalWsAdresse"},
                                                {34, "LtzKalWsKartentyp"},
                                                {35, "LtzKalWsKartenMitgliedsstaat"},
                                                {36, "LtzKalWsKartenNr"},
                                                {37, "LtzKalWegdrehzahl"},
                                                {38, "LtzKalKontrGeraeteKonst"},
                                                {39, "LtzKalReifenumfang"},
                                                {40, "LtzKalReifengroesse"},
                                                {41, "LtzKalZulKMH"},
                                                {42, "LtzKalAltKMStand"},
                                                {43, "LtzKalNeuKMStand"},
                                                {44, "LtzKalAltZeit"},
                                                {45, "LtzKalNeuZeit"},
                                                {46, "NextKalDatum"},
                                                {47, "AktDatum"},
                                                {48, "AktKMStand"},
                                                {49, "F1040KfzNr"},
                                                {50, "FremdRef"},
                                                {51, "Gruppe1"},
                                                {52, "Gruppe2"},
                                                {53, "Gruppe3"},
                                                {54, "ErfDatum"},
                                                {55, "ErfBenutzer"},
                                                {56, "ErfGrund"},
                                                {57, "UpdDatum"},
                                                {58, "UpdBenutzer"},
                                                {59, "UpdGrund"},
                                                {60, "PublicFahrzeug"},
                                                {61, "KontrollgeraeteTyp"},
                                                {62, "KfzStatus"},
                                                {63, "KfzStatusDatum"},
                                                {70, "FahrzeugNr"},
                                                {71, "Matchcode"},
                                                {72, "Abteilung"},
                                                {73, "Kostenstelle"},
                                                {74, "Hauptgruppe"},
                                                {75, "Untergruppe"},
                                                {76, "Mobil"}};

// Record 110.
inline const ExchangeField kSBKopfFelder[] = {
    {3, "Mandant"},   {4, "ID_Karte"},    {5, "ID_Fahrzeug"}, {6, "Datum"},       {7, "Beginn"},
    {8, "Ende"},      {9, "Dauer"},       {10, "KMBeginn"},   {11, "KMEnde"},     {12, "GefKM"},
    {13, "AusgewKM"}, {14, "Team"},       {15, "Bemerkung1"}, {16, "Bemerkung2"}, {17, "Satzart"},
    {18, "ErfDatum"}, {19, "ErfBenutzer"}};

// Record 111.
inline const ExchangeField kSBEreignisFelder[] = {{3, "ID_SBKopf"}, {4, "Beginn"}, {5, "Ende"},
                                                  {6, "Dauer"},     {7, "Typ"},    {8, "GefKM"}};

// Record 130.
inline const ExchangeField kArchivdateiFelder[] = {
    {3, "Mandant"},          {4, "Dateiname"},           {5, "Dateipfad"},
    {6, "Herkunft"},         {7, "ImportDateiname"},     {8, "ImportDateipfad"},
    {9, "ImportDateiDatum"}, {10, "ImportDateiGroesse"}, {11, "ImportDateiCheckSum"},
    {12, "ArchivDatum"},     {13, "ArchivBenutzer"},     {14, "BackupDatum"},
    {15, "BackupBenutzer"},  {16, "LtzVersandDatum"},    {17, "LtzVersandBenutzer"},
    {18, "LtzVersandart"},   {19, "LtzEmpfaenger"},      {20, "LtzEMailEmpfaenger"},
    {21, "KZSignatur"},      {22, "AktivitaetVon"},      {23, "AktivitaetBis"},
    {24, "ID_Karte"},        {25, "ID_Fahrzeug"}};

// Record 150.
inline const ExchangeField kEditDigitaleDatenFelder[] = {
    {3, "Mandant"},      {4, "Satzart"},   {5, "ID_Karte"},     {6, "ID_Fahrzeug"},
    {7, "Datum"},        {8, "Beginn"},    {9, "Ende"},         {10, "Typ"},
    {11, "TypEdit"},     {12, "Herkunft"}, {13, "Bemerkung"},   {14, "ErfDatum"},
    {15, "ErfBenutzer"}, {16, "UpdDatum"}, {17, "UpdBenutzer"}, {24, "LfdNr"},
    {25, "TypBeginn"},   {26, "TypEnde"}};

/** A text as its column stores it (cut to the width, without trailing blanks). */
template <class R>
QString AlsGespeichert(const Columns<R> &columns, const char *spalte, const QString &text)
{
    // A text straight from a record can differ from the value its column holds, since readFields
    // neither trims nor cuts it. Pass it through here before comparing it with stored rows;
    // otherwise a text with trailing blanks or beyond the width would not equal the stored one.
    const Column<R> *c = ColumnFor(columns, spalte);
    // The null test is needed because spalte may name no column of the table; the width handed
    // over is then 0.
    return TuAbsFBasis::ParamString(text, c ? c->width : 0);
}
