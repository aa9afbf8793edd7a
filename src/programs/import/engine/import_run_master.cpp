// The master-data records of an import: tenants, driver cards with their licence details and
// driver information, vehicles. Master data are only added, never changed.

#include "import_fields.h"
#include "import_run.h"

#include "tu_EditFSDetaildaten.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"

namespace {

QString keineFahrerID(int id, const QString &was)
{
    return QStringLiteral("%1: %2. %3")
        .arg(QStringLiteral("Keine gültige Fahrerstammsatz-ID"))
        .arg(id)
        .arg(was);
}

} // namespace

bool ImportRun::mandant(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.Mandanten)
        return true;
    status(3, modus == Pruefen ? QStringLiteral("Mandantstammdaten werden geprüft. Bitte warten...")
                               : QStringLiteral("Mandantstammdaten werden importiert. Bitte "
                                                "warten..."));
    m_mandanten->InitSatz();
    TRecMandant &rec = m_mandanten->Rec;
    const int nummer = r.Integer(3);
    readFields(r, rec, ColumnsOf(*m_mandanten), kMandantFelder);
    if (r.FieldCount() >= 16)
        rec.PublicKartenstamm = r.Boolean(16) ? 1 : 0;
    if (!r.Ok()) {
        reject(ImportGroup::Mandanten, r, true);
        return true;
    }
    ImportCounter &c = m_state[ImportGroup::Mandanten];
    // The tenant keeps its number whatever the tenant rule says.
    rec.Mandant = nummer;
    const int n =
        count(QStringLiteral("Select count(ID) Anzahl from MANDANT Where Mandant = :p0"), {nummer});
    if (n < 0)
        return false;
    if (n > 0) {
        ++c.Vorhanden;
        if (modus == Importieren) {
            m_state.AddIDZuordnung(QStringLiteral("005"), nummer, nummer, nummer);
            fortschritt();
        }
        return true;
    }
    if (modus == Pruefen) {
        ++c.Neu;
        return true;
    }
    einfuegen(*m_mandanten);
    const int code = m_mandanten->GetFehlercode();
    if (code == 0) {
        m_state.AddIDZuordnung(QStringLiteral("005"), nummer, nummer, nummer);
        ++c.Neu;
    } else {
        insertFehler(ImportGroup::Mandanten, QStringLiteral("Indexfehler beim Insert Mandant"),
                     QStringLiteral("Fehler beim Insert Mandant"), code,
                     m_mandanten->GetFehlertext());
    }
    fortschritt();
    return true;
}

bool ImportRun::fahrer(Modus modus, ExchangeRecord &r)
{
    // Only a card inserted by this record gives the following 011 and 012 records a driver.
    m_fahrerID = 0;
    if (!m_einstellungen.Fahrer)
        return true;
    status(3, modus == Pruefen
                  ? QStringLiteral("Fahrerstammdaten werden geprüft. Bitte warten...")
                  : QStringLiteral("Fahrerstammdaten werden importiert. Bitte warten..."));
    m_karten->InitSatz();
    TRecKarten &rec = m_karten->Rec;
    const Columns<TRecKarten> &spalten = ColumnsOf(*m_karten);
    const int quelle = r.Integer(2);
    const int dateiMandant = r.Integer(3);
    r.Integer(4);
    r.Integer(5);
    readFields(r, rec, spalten, kFahrerFelder);
    if (!r.Ok()) {
        reject(ImportGroup::Fahrer, r, true);
        return true;
    }
    rec.Mandant = mandantFuer(dateiMandant);
    const QString sql = QStringLiteral("Select ID from KARTEN Where Mandant = :p0 and Kartentyp = "
                                       ":p1 and Mitgliedsstaat = :p2 and Kartennummer = :p3");
    const QVariantList schluessel = {rec.Mandant, rec.Kartentyp, rec.Mitgliedsstaat,
                                     AlsGespeichert(spalten, "Kartennummer", rec.Kartennummer)};
    const int neu = stammsatz(modus, *m_karten, ImportGroup::Fahrer, QStringLiteral("010"), quelle,
                              rec.Mandant, sql, schluessel, QStringLiteral("Fahrerstamm"), true);
    if (neu < 0)
        return false;
    m_fahrerID = neu;
    return true;
}

bool ImportRun::fuehrerscheindaten(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.Fahrer)
        return true;
    if (m_fahrerID <= 0) {
        m_state.AddImportFehler(
            keineFahrerID(m_fahrerID, QStringLiteral("Fahrer/Führerscheindetaildaten nicht "
                                                     "eingefügt")));
        fortschritt();
        return true;
    }
    m_fsDetails->InitSatz();
    TRecEditFSDetaildaten &rec = m_fsDetails->Rec;
    readFields(r, rec, ColumnsOf(*m_fsDetails), kFSDetaildatenFelder);
    if (!r.Ok()) {
        reject(ImportGroup::FSDetaildaten, r, true);
        return true;
    }
    ImportCounter &c = m_state[ImportGroup::FSDetaildaten];
    rec.ID_Karte = m_fahrerID;
    const int n = count(
        QStringLiteral("Select count(ID) Anzahl from EDITFSDETAILDATEN Where ID_Karte = :p0 and "
                       "FSKlasse = :p1 and (FSGueltigAb >= :p2 and FSGueltigBis <= :p3)"),
        {rec.ID_Karte, AlsGespeichert(ColumnsOf(*m_fsDetails), "FSKlasse", rec.FSKlasse),
         rec.FSGueltigAb, rec.FSGueltigBis});
    if (const std::optional<bool> done = alreadyPresent(modus, n, c))
        return *done;
    storeRow(*m_fsDetails, c, ImportGroup::FSDetaildaten,
             QStringLiteral("Indexfehler beim Insert der Fahrer/Führerscheindetaildaten:"),
             QStringLiteral("Fehler beim Insert der Fahrer/Führerscheindetaildaten"));
    return true;
}

bool ImportRun::fahrerInfo(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.Fahrer)
        return true;
    if (m_fahrerID < 1) {
        m_state.AddImportFehler(
            keineFahrerID(m_fahrerID, QStringLiteral("Fahrer/Fahrer-Information nicht eingefügt")));
        fortschritt();
        return true;
    }
    m_fahrerInfos->InitSatz();
    TRecKartenFahrerInfo &rec = m_fahrerInfos->Rec;
    readFields(r, rec, ColumnsOf(*m_fahrerInfos), kFahrerInfoFelder);
    if (!r.Ok()) {
        reject(ImportGroup::FahrerInfo, r, true);
        return true;
    }
    ImportCounter &c = m_state[ImportGroup::FahrerInfo];
    rec.ID_Karte = m_fahrerID;
    const int n =
        count(QStringLiteral("Select count(ID) Anzahl from KARTENFAHRERINFO Where ID_Karte = :p0 "
                             "and (DatumVon >= :p1 and DatumBis <= :p2) and Sprachcode = :p3"),
              {rec.ID_Karte, rec.DatumVon, rec.DatumBis, rec.Sprachcode});
    if (const std::optional<bool> done = alreadyPresent(modus, n, c))
        return *done;
    storeRow(*m_fahrerInfos, c, ImportGroup::FahrerInfo,
             QStringLiteral("Indexfehler beim Insert der Fahrer/Fahrer-Information:"),
             QStringLiteral("Fehler beim Insert der Fahrer/Fahrer-Informationen"));
    return true;
}

bool ImportRun::fahrzeug(Modus modus, ExchangeRecord &r)
{
    if (!m_einstellungen.Fahrzeug)
        return true;
    status(3, modus == Pruefen
                  ? QStringLiteral("Fahrzeugstammdaten werden geprüft. Bitte warten...")
                  : QStringLiteral("Fahrzeugstammdaten werden importiert. Bitte warten..."));
    m_fahrzeuge->InitSatz();
    TRecFahrzeuge &rec = m_fahrzeuge->Rec;
    const Columns<TRecFahrzeuge> &spalten = ColumnsOf(*m_fahrzeuge);
    const int quelle = r.Integer(2);
    const int dateiMandant = r.Integer(3);
    readFields(r, rec, spalten, kFahrzeugFelder);
    if (!r.Ok()) {
        reject(ImportGroup::Fahrzeuge, r, true);
        return true;
    }
    rec.Mandant = mandantFuer(dateiMandant);
    const QString sql =
        QStringLiteral("Select ID from FAHRZEUGE Where Mandant = :p0 and VIN = :p1");
    const QVariantList schluessel = {rec.Mandant, AlsGespeichert(spalten, "VIN", rec.VIN)};
    return stammsatz(modus, *m_fahrzeuge, ImportGroup::Fahrzeuge, QStringLiteral("020"), quelle,
                     rec.Mandant, sql, schluessel, QStringLiteral("Fahrzeugstamm"), false) >= 0;
}

int ImportRun::stammsatz(Modus modus, TuAbsFBasis &tabelle, ImportGroup gruppe,
                         const QString &satzart, int quelle, int mandant, const QString &sql,
                         const QVariantList &schluessel, const QString &stamm,
                         bool fortschrittNachInsert)
{
    ImportCounter &c = m_state[gruppe];
    const int id = ersteID(sql, schluessel);
    if (id < 0)
        return -1;
    if (id > 0) {
        ++c.Vorhanden;
        m_state.AddIDZuordnung(satzart, quelle, id, mandant);
        if (modus == Importieren)
            fortschritt();
        return 0;
    }
    if (modus == Pruefen) {
        ++c.Neu;
        return 0;
    }
    einfuegen(tabelle);
    int neu = 0;
    const int code = tabelle.GetFehlercode();
    if (code == 0) {
        m_state.AddIDZuordnung(satzart, quelle, tabelle.ID, mandant);
        ++c.Neu;
        neu = tabelle.ID;
    } else {
        insertFehler(gruppe, QStringLiteral("Indexfehler beim Insert ") + stamm,
                     QStringLiteral("Fehler beim Insert ") + stamm, code, tabelle.GetFehlertext());
        // A duplicate refers to the row that is there, never to an ID without a row.
        if (m_einstellungen.Index == 1) {
            const int vorhanden = ersteID(sql, schluessel);
            if (vorhanden < 0)
                return -1;
            if (vorhanden > 0)
                m_state.AddIDZuordnung(satzart, quelle, vorhanden, mandant);
        }
    }
    if (fortschrittNachInsert)
        fortschritt();
    return neu;
}
