/*
 * Turns the current row of a query into an exchange record, either as a list of fields or as one
 * finished line. The layouts are kept as compact strings that parse expands into vectors, and
 * ExchangeLayout hands out the one for a record type. From it spalten finds the position of each
 * column in the query; felder or Line then walks the layout and those positions side by side, so
 * both must have the same length and order. ExchangeFieldMap keeps the positions after its first
 * row, which ties one map to one shape of result.
 */
#include "exchange_layout.h"

#include "HvbMain.h"
#include "exchange_file.h"

#include <QHash>

namespace {

/**
 * A layout from its compact form: fields from 2 on, each "Column/K" with K one of I, T, D, F;
 * "-" for a field no column fills; "ExportA..B" for the export flags A to B.
 */
std::vector<ExchangeColumn> parse(const char *text)
{
    std::vector<ExchangeColumn> out;
    // Numbering starts at 2 because field 1 is the record type, which the writers put in front
    // themselves. The entry at index i therefore has number i + 2: in layout 010, PersonalNr has
    // index 77 and is field 79.
    int feld = 2;
    // Blanks are the only separator, so a literal that continues on the next line has to end with
    // one. Without the blank after "IdentBenutzer/T" in 005 the token would be
    // "IdentBenutzer/TStrasse/T": it yields IdentBenutzer alone, Strasse is lost and the later
    // fields move one number down.
    for (const QString &token :
         QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = token.section(QLatin1Char('/'), 0, 0);
        const QString art = token.section(QLatin1Char('/'), 1, 1);
        const QChar k = art.isEmpty() ? QChar() : art.at(0);
        // Any other letter, and a token with no letter at all such as "-", comes out as Integer
        // without an error, so a new kind needs its own branch here.
        const ExchangeKind kind = k == u'T'   ? ExchangeKind::Text
                                  : k == u'D' ? ExchangeKind::Stamp
                                  : k == u'F' ? ExchangeKind::Decimal
                                              : ExchangeKind::Integer;
        if (name.startsWith(QLatin1String("Export")) && name.contains(QLatin1String(".."))) {
            // mid(6) drops "Export", so "Export7..15" gives von 7 and bis 15, and the loop appends
            // nine entries, Export7 to Export15, each with its own field number. The letter after
            // the slash plays no part for them.
            const int von = name.mid(6).section(QLatin1String(".."), 0, 0).toInt();
            const int bis = name.section(QLatin1String(".."), 1, 1).toInt();
            for (int n = von; n <= bis; ++n)
                out.push_back({feld++, QStringLiteral("Export%1").arg(n), ExchangeKind::Integer});
            continue;
        }
        // The "-" becomes an empty column name, the mark by which spalten, felder and Line
        // recognise a field filled from extra; its kind is then not looked at.
        out.push_back({feld++, name == QLatin1String("-") ? QString() : name, kind});
    }
    return out;
}

const QHash<QString, std::vector<ExchangeColumn>> &layouts()
{
    // Built on the first call and unchanged from then on, which lets ExchangeLayout return
    // references into it. The order of the tokens is the order in the file: a token inserted in
    // the middle renumbers the fields after it, and the numbers in import_fields.h have to follow.
    static const QHash<QString, std::vector<ExchangeColumn>> all = {
        {QStringLiteral("005"),
         parse("ID/I Mandant/I Name/T KZIdent/I IdentKennung/T IdentDatum/D IdentBenutzer/T "
               "Strasse/T Land/T PLZ/T Ort/T Tel/T Fax/T Email/T PublicKartenstamm/I "
               "IntervalFE/I IntervalFK/I VorlaufKartenablauf/I VorlaufNeukalibrierung/I "
               "Aufbewahrungsfrist/I ArchivVerzeichnis/T Dateimaske_FEDownload/T "
               "Dateimaske_FEKartenDownload/T Dateimaske_Kartenleser/T Gruppe1/T Gruppe2/T "
               "Gruppe3/T ErfDatum/D ErfBenutzer/T UpdDatum/D UpdBenutzer/T")},
        {QStringLiteral("010"),
         parse("ID/I Mandant/I Kartentyp/I Mitgliedsstaat/I Kartennummer/T Identnummer/T "
               "ConsIndex/T ReplIndex/T RenewIndex/T Name/T Adresse/T Nachname/T Vorname/T "
               "NachVorname/T GebDatum/D Sprache/T KZGueltig/I ICCClockStop/I ICCExtSerialNr/T "
               "ICCApprovalNr/T ICCPersonaliserID/I ICCAssemblerID/T ICCIdentifier/I "
               "ICSerialNumber/I ICManuReferenz/I Ausgeber/T AusgabeDatum/D GueltigAb/D "
               "GueltigBis/D FS_Ausgeber/T FS_AusgabeLand/I FS_Nummer/T Telefon/T Telefax/T "
               "Mobil/T EMail/T Strasse/T Land/T PLZ/T Ort/T Anrede/T Gruppe1/T Gruppe2/T "
               "Gruppe3/T LtzAktivitaet_FK/D LtzAktivitaet_FE/D LtzAusleseDatum_FK/D "
               "LtzAusleseDatum_FE/D LtzKontrTyp/I LtzKontrDatum/D LtzKontrKarteTyp/I "
               "LtzKontrKarteAusgLand/I LtzKontrKarteNr/T LtzKontrVehRegLand/I "
               "LtzKontrVehRegNr/T LtzKontrBeginn/D LtzKontrEnde/D PublicKarte/I ArchivKarte/I "
               "ArchivBeginn/D ArchivEnde/D LtzArchivDatum_FK/D LtzArchivDatum_FE/D KZSperre/I "
               "ErfDatum/D ErfBenutzer/T ErfGrund/I UpdDatum/D UpdBenutzer/T UpdGrund/I "
               "TresorDataSpeed/I Export1..6/I PersonalNr/T Matchcode/T Abteilung/T "
               "Kostenstelle/T Hauptgruppe/T Untergruppe/T AutoDruckEnabled/I LtzAutoDruck/D "
               "Basisgehalt/F ArbeitsstundenTag/D StreckenkostenKZ/I BonusKZ/I "
               "FSShowTerminliste/I FSShowTerminlisteMonate/I FSADRBescheinigung/I "
               "FSADRGueltigBis/D FahrerZuschlagKZ/I TourismusfahrtenKZ/I ImUnternehmenSeit/D "
               "FSSKShowTerminliste/I FSSKTage/I FSSKDatum/D FSSKRFID/T FSSKLtzDatum/D "
               "FSSKLtzBenutzer/T Export7..15/I")},
        {QStringLiteral("011"),
         parse("ID/I ID_Karte/I FSKlasse/T FSGueltigAb/D FSGueltigBis/D FSZusatzangaben/T "
               "ErfDatum/D ErfBenutzer/T UpdDatum/D UpdBenutzer/T Export1..15/I")},
        {QStringLiteral("012"),
         parse("ID/I ID_Karte/I DatumVon/D DatumBis/D Sprachcode/I AnzVerstoesse/I AnzUpdate/I "
               "ErfDatum/D ErfBenutzer/T UpdDatum/D UpdBenutzer/T")},
        {QStringLiteral("020"),
         parse("ID/I Mandant/I VIN/T RegLand/I RegNr/T RegNrCodePage/I VuManuName/T "
               "VuManuAdresse/T VuPartNr/T VuSerialNr/T VuManuJJJJMM/I VuType/I VuManuCode/I "
               "VuSwVersion/T VuSwInstDatum/D VuManuDatum/D VuApprNr/T SsSerialNr/T "
               "SsManuJJJJMM/I SsType/I SsManuCode/I SsApprNr/T SsPairingErstDatum/D "
               "ArchivFahrzeug/I ArchivBeginn/D ArchivEnde/D LtzAusleseDatum/D LtzArchivDatum/D "
               "LtzAktivitaet/D LtzKalGrund/I LtzKalWsName/T LtzKalWsAdresse/T "
               "LtzKalWsKartentyp/I LtzKalWsKartenMitgliedsstaat/I LtzKalWsKartenNr/T "
               "LtzKalWegdrehzahl/I LtzKalKontrGeraeteKonst/I LtzKalReifenumfang/I "
               "LtzKalReifengroesse/T LtzKalZulKMH/I LtzKalAltKMStand/I LtzKalNeuKMStand/I "
               "LtzKalAltZeit/D LtzKalNeuZeit/D NextKalDatum/D AktDatum/D AktKMStand/I "
               "F1040KfzNr/T FremdRef/T Gruppe1/T Gruppe2/T Gruppe3/T ErfDatum/D ErfBenutzer/T "
               "ErfGrund/I UpdDatum/D UpdBenutzer/T UpdGrund/I PublicFahrzeug/I "
               "KontrollgeraeteTyp/I KfzStatus/I KfzStatusDatum/D Export1..6/I FahrzeugNr/T "
               "Matchcode/T Abteilung/T Kostenstelle/T Hauptgruppe/T Untergruppe/T Mobil/T "
               "EMail/T Export7..15/I")},
        {QStringLiteral("110"),
         parse("ID/I Mandant/I ID_Karte/I ID_Fahrzeug/I Datum/D Beginn/D Ende/D Dauer/D "
               "KMBeginn/I KMEnde/I GefKM/I AusgewKM/I Team/I Bemerkung1/T Bemerkung2/T "
               "Satzart/I ErfDatum/D ErfBenutzer/T Export1..3/I -/T Export4..6/I UpdDatum/D "
               "UpdBenutzer/T Export7..15/I")},
        {QStringLiteral("111"), parse("ID/I ID_SBKopf/I Beginn/D Ende/D Dauer/D Typ/I GefKM/I")},
        {QStringLiteral("120"),
         parse("ID/I Mandant/I ID_Karte/I Datum/D Beginn/D Ende/D Zeitgruppe/I Bemerkung1/T "
               "Bemerkung2/T ErfDatum/D ErfBenutzer/T Export1..15/I")},
        {QStringLiteral("130"),
         parse("ID/I Mandant/I Dateiname/T Dateipfad/T Herkunft/I ImportDateiname/T "
               "ImportDateipfad/T ImportDateiDatum/D ImportDateiGroesse/F ImportDateiCheckSum/I "
               "ArchivDatum/D ArchivBenutzer/T BackupDatum/D BackupBenutzer/T LtzVersandDatum/D "
               "LtzVersandBenutzer/T LtzVersandart/I LtzEmpfaenger/T LtzEMailEmpfaenger/T "
               "KZSignatur/I AktivitaetVon/D AktivitaetBis/D ID_Karte/I ID_Fahrzeug/I "
               "Export1..3/I -/T Export4..15/I")},
        {QStringLiteral("140"),
         parse("ID/I Mandant/I Satzart/I ID_Karte/I ID_Fahrzeug/I Datum/D Beginn/D Ende/D "
               "Status/I StatusAbgleich/I Anz_ArchivDateien/I ID_ArchivDatei/I ErfDatum/D "
               "ErfBenutzer/T UpdDatum/D UpdBenutzer/T VersandDatum/D VersandBenutzer/T "
               "Export1..6/I Bemerkung/T Export7..15/I")},
        {QStringLiteral("150"),
         parse("ID/I Mandant/I Satzart/I ID_Karte/I ID_Fahrzeug/I Datum/D Beginn/D Ende/D Typ/I "
               "TypEdit/I Herkunft/I Bemerkung/T ErfDatum/D ErfBenutzer/T UpdDatum/D "
               "UpdBenutzer/T Export1..6/I LfdNr/I TypBeginn/D TypEnde/D Export7..15/I")},
    };
    return all;
}

} // namespace

const std::vector<ExchangeColumn> &ExchangeLayout(const QString &satzart)
{
    static const std::vector<ExchangeColumn> none;
    const auto &all = layouts();
    const auto it = all.constFind(satzart);
    // Both branches are lvalues of the same type, so a reference is returned and no vector is
    // copied. An unknown type gets the shared empty vector, and its record then consists of the
    // type field alone.
    return it == all.constEnd() ? none : *it;
}

namespace {

// Serves ExchangeFields, which looks the columns up for each call, and ExchangeFieldMap::Fields,
// which passes stored positions. The conversions here and in Line have to stay alike, or the two
// ways of writing a record would differ.
QStringList felder(const QString &satzart, const std::vector<ExchangeColumn> &layout,
                   const THvbQuery &query, const std::vector<int> &index, const QString &extra)
{
    QStringList out;
    // One more than the layout, for the record type: record 111 has seven columns and eight
    // fields.
    out.reserve(int(layout.size()) + 1);
    out << satzart;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ExchangeColumn &c = layout[i];
        if (c.spalte.isEmpty()) {
            out << extra;
            continue;
        }
        // A negative position stands for a column the query does not deliver. It gives a default
        // field, so a query that selects fewer columns still yields a record with its fields in
        // their places.
        const THvbField f = index[i] >= 0 ? query.FieldByIndex(index[i]) : THvbField();
        // The order matters: IsNull is reached only for a valid field. As NULL is written as 0, a
        // reader of the file cannot tell a NULL integer from a real 0.
        const bool leer = !f.IsValid() || f.IsNull();
        switch (c.kind) {
        case ExchangeKind::Integer:
            out << ExchangeInteger(leer ? 0 : f.AsInteger());
            break;
        case ExchangeKind::Text:
            out << (leer ? QString() : f.AsString());
            break;
        case ExchangeKind::Stamp:
            out << ExchangeStamp(leer ? 0 : f.AsDateTime());
            break;
        case ExchangeKind::Decimal:
            out << ExchangeDecimal(leer ? 0 : f.AsFloat());
            break;
        }
    }
    return out;
}

std::vector<int> spalten(const std::vector<ExchangeColumn> &layout, const THvbQuery &query)
{
    std::vector<int> index;
    index.reserve(layout.size());
    // Fields without a column get an entry too, so that the layout's index fits the result.
    for (const ExchangeColumn &c : layout)
        index.push_back(c.spalte.isEmpty() ? -1 : query.FieldIndex(c.spalte));
    return index;
}

} // namespace

QStringList ExchangeFields(const QString &satzart, const THvbQuery &query, const QString &extra)
{
    const std::vector<ExchangeColumn> &layout = ExchangeLayout(satzart);
    return felder(satzart, layout, query, spalten(layout, query), extra);
}

QString ExchangeFieldMap::Line(const THvbQuery &query, const QString &extra)
{
    const std::vector<ExchangeColumn> &layout = ExchangeLayout(m_satzart);
    // A flag rather than a test for an empty m_index, because an unknown type has an empty layout
    // and would be looked up again at each row. Fields shares the flag, so both methods can be
    // mixed on one result; a query with other column positions needs a map of its own, since the
    // binding is not renewed.
    if (!m_gebunden) {
        m_index = spalten(layout, query);
        m_gebunden = true;
    }
    QString line;
    // An estimate of eight characters per field, 72 in all for the seven columns of record 111. It
    // only spares reallocations; a longer line makes the string grow.
    line.reserve(int(layout.size()) * 8 + 16);
    AppendExchangeField(line, m_satzart);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const ExchangeColumn &c = layout[i];
        if (c.spalte.isEmpty()) {
            AppendExchangeField(line, extra);
            continue;
        }
        const THvbField f = m_index[i] >= 0 ? query.FieldByIndex(m_index[i]) : THvbField();
        const bool leer = !f.IsValid() || f.IsNull();
        switch (c.kind) {
        case ExchangeKind::Integer:
            AppendExchangeInteger(line, leer ? 0 : f.AsInteger());
            break;
        case ExchangeKind::Text:
            AppendExchangeField(line, leer ? QString() : f.AsString());
            break;
        case ExchangeKind::Stamp:
            AppendExchangeStamp(line, leer ? 0 : f.AsDateTime());
            break;
        case ExchangeKind::Decimal:
            AppendExchangeField(line, ExchangeDecimal(leer ? 0 : f.AsFloat()));
            break;
        }
    }
    return line;
}

QStringList ExchangeFieldMap::Fields(const THvbQuery &query, const QString &extra)
{
    const std::vector<ExchangeColumn> &layout = ExchangeLayout(m_satzart);
    // The query must know its columns by the first call, as a position not found then stays
    // negative for the life of the map.
    if (!m_gebunden) {
        m_index = spalten(layout, query);
        m_gebunden = true;
    }
    return felder(m_satzart, layout, query, m_index, extra);
}
