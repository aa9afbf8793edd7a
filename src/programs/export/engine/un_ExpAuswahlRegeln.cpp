/*
 * Applies the rules of the selection pages to plain values. The range check and the settings
 * record read the page that belongs to the variant; the period and yes/no functions work on their
 * arguments alone. Apart from the two functions that write into the caller's TRecEinstellungen,
 * nothing is changed, and no state is kept between calls.
 */
#include "un_ExpAuswahlRegeln.h"

#include "tu_Karten.h"
#include "tu_hlib.h"
#include "un_ExpEinstellungen.h"

#include <cmath>

std::vector<ExportCheckError> checkSelectionRanges(int variante, const ExportSelection &sel)
{
    std::vector<ExportCheckError> fehler;
    if (variante == 3 || variante == 5)
        return fehler;
    const bool fahrer = variante == 6;
    const ExportNameRange &n = NameRangeOf(sel, variante);
    // Surname and first name are compared as one key, built the way the selects build their
    // bounds. A switched-off range is not checked.
    if (n.on && GetNamensSchluessel(n.surnameFrom, n.firstNameFrom) >
                    GetNamensSchluessel(n.surnameTo, n.firstNameTo))
        fehler.push_back(
            {82, fahrer ? QStringLiteral("cbAuswahlFahrerNameVon") : QStringLiteral("cbNameVon")});
    const ExportTextRange &k = CardRangeOf(sel, variante);
    // This compares texts, not numbers: from 9 to 10 is reported, because the character 9 sorts
    // after 1.
    if (k.on && k.from > k.to)
        fehler.push_back({83, fahrer ? QStringLiteral("cbAuswahlFahrerKartenNrVon")
                                     : QStringLiteral("cbKartenNrVon")});
    const ExportTextRange &r = sel.general.registration;
    if (!fahrer && r.on && r.from > r.to)
        fehler.push_back({91, QStringLiteral("cbRegNrVon")});
    const ExportDateRange &d = DateRangeOf(sel, variante);
    // Only the days count: the same day with an earlier time in the to field is accepted.
    if (d.on && std::floor(d.to) < std::floor(d.from))
        fehler.push_back({50, fahrer ? QStringLiteral("edAuswahlFahrerDatumVon")
                                     : QStringLiteral("edDatumVon")});
    return fehler;
}

std::pair<TDateTime, TDateTime> FragezeitraumEditDaten(const ExportDateRange &range,
                                                       bool lokaleZeit, TDateTime jetzt)
{
    // Without a range the end is jetzt as passed in; it is not shifted to UTC.
    if (!range.on)
        return {0, jetzt};
    // From day 45000 to 45001 this gives 44999 to 45001.99999999 before any shift, one day more at
    // the start than the period the selects use.
    TDateTime von = std::floor(range.from) - 1;
    TDateTime bis = std::floor(range.to) + (86400000.0 - 1.0) / 86400000.0;
    if (lokaleZeit) {
        von = LocalTimeToUTC(von);
        bis = LocalTimeToUTC(bis);
    }
    return {von, bis};
}

bool FrageNachEditDaten(int modus, int variante, const ExportSelection &sel)
{
    if (modus != 0)
        return false;
    return (variante == 2 && !sel.general.editedData) || (variante == 3 && !sel.tervo.editedData);
}

void BeschraenkeEinstellungen(DrovanaExp::TRecEinstellungen &rec, int stufe)
{
    if (stufe >= 9000)
        return;
    rec.Umfang = 0;
    rec.Modus = 0;
    rec.Status = 2;
    // 0 is the page's entry for the logged-in tenant, not a tenant number.
    rec.Mandant = 0;
}

bool MitExportKennzeichnung(int variante, int umfang, const ExportSelection &sel, int anzahl)
{
    switch (variante) {
    case 3:
        // A test output leaves the flags alone, so its rows keep the state they had before the
        // run.
        return !sel.tervo.testOutput && anzahl > 0;
    case 5:
        return false;
    case 6:
        // Only a run over new rows sets flags here; scopes 1 and 2 leave them as they are.
        return umfang == 0 && anzahl > 0;
    default:
        return anzahl > 0;
    }
}

namespace {
int flag(bool on)
{
    return on ? 1 : 0;
}

void nameInRecord(DrovanaExp::TRecEinstellungen &rec, const ExportNameRange &n)
{
    rec.Name = flag(n.on);
    rec.NameVon = n.surnameFrom;
    rec.VornameVon = n.firstNameFrom;
    rec.NameBis = n.surnameTo;
    rec.VornameBis = n.firstNameTo;
}

void rangeInRecord(int &on, QString &von, QString &bis, const ExportTextRange &r)
{
    on = flag(r.on);
    von = r.from;
    bis = r.to;
}
} // namespace

void storeSelectionInRecord(DrovanaExp::TRecEinstellungen &rec, int variante, int mandant,
                            const ExportSelection &sel)
{
    // Fields a branch does not set keep what the record held. rec.Mandant changes its meaning with
    // the variant: the on/off state of the tenant list in 3, a real tenant number in 5, and the
    // index of the tenant choice otherwise.
    switch (variante) {
    case 3:
        rec.Sortierung = sel.tervo.sortIndex;
        rec.Mandant = flag(sel.tervo.tenants);
        rec.AuswahlDatum = flag(sel.tervo.date.on);
        rec.DatumVon = sel.tervo.date.from;
        rec.DatumBis = sel.tervo.date.to;
        return;
    case 5: {
        const ExportLinviaPage &p = sel.linvia;
        rec.Sortierung = p.sortIndex;
        rec.Mandant = mandant;
        rangeInRecord(rec.RegNr, rec.RegNrVon, rec.RegNrBis, p.registration);
        rangeInRecord(rec.VIN, rec.VINVon, rec.VINBis, p.vin);
        rangeInRecord(rec.Matchcode, rec.MatchcodeVon, rec.MatchcodeBis, p.matchcode);
        rangeInRecord(rec.FahrzeugNr, rec.FahrzeugNrVon, rec.FahrzeugNrBis, p.vehicleNumber);
        // This page has no check box for its period, so the record always says the date is on.
        rec.AuswahlDatum = 1;
        rec.DatumVon = p.month;
        rec.DatumBis = p.month;
        rec.KMStandKartendaten = flag(p.odometerFromCards);
        rec.KMStandMassenspeicherdaten = flag(p.odometerFromVehicleUnits);
        rec.KMStandHerkunft = p.odometerSource;
        return;
    }
    case 6: {
        const ExportDriverPage &p = sel.driver;
        rec.Sortierung = p.sortIndex;
        rec.Mandant = p.tenantIndex;
        nameInRecord(rec, p.name);
        rangeInRecord(rec.KartenNr, rec.KartenNrVon, rec.KartenNrBis, p.cardNumber);
        rec.AuswahlDatum = flag(p.date.on);
        rec.DatumVon = p.date.from;
        rec.DatumBis = p.date.to;
        return;
    }
    default: {
        const ExportGeneralPage &p = sel.general;
        rec.Sortierung = p.sortIndex;
        rec.Mandant = p.tenantIndex;
        nameInRecord(rec, p.name);
        rangeInRecord(rec.KartenNr, rec.KartenNrVon, rec.KartenNrBis, p.cardNumber);
        rangeInRecord(rec.RegNr, rec.RegNrVon, rec.RegNrBis, p.registration);
        rec.AuswahlDatum = flag(p.date.on);
        rec.DatumVon = p.date.from;
        rec.DatumBis = p.date.to;
        rec.Zeiten = p.timesIndex;
        rec.Beifahrer = flag(p.withCoDriver);
        return;
    }
    }
}
