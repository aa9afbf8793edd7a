/*
 * Loads the activities of one driver card into the event list of the limits holder it owns, then
 * lets the inherited Berechne evaluate that list. BerechnePrognose runs the steps in order: the
 * card number is checked, the newest archive file is read, and on request the telematics rows are
 * added behind it. Bezugsdatum and the 35 days before it bound what both sources deliver.
 * SetMandant has to run first, because the queries bind the tenant and the archive location
 * decides where a file is read from.
 */
#include "un_Zeitprognose.h"

#include "HvbMain.h"
#include "timeray_events.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

#include <cmath>

namespace {

// The queries carry the tenant: the same card may be archived by several tenants. Table names
// are written as the schema creates them: MariaDB on Linux compares them case-sensitively.
const char *const SqlDateien =
    "Select a.ID, a.Dateipfad, a.Dateiname, a.DTCODatei, a.AktivitaetVon, a.AktivitaetBis "
    "from ARCHIVDATEIEN a left join KARTEN k on a.ID_Karte = k.ID "
    "where k.Identnummer = :Identnummer and a.AktivitaetBis >= :AbDatum "
    "and a.Mandant = :Mandant order by a.AktivitaetBis desc ";
const char *const SqlLetzteDatei =
    "Select max( a.AktivitaetBis ) LastDatum from ARCHIVDATEIEN a left join KARTEN k "
    "on a.ID_Karte = k.ID where k.Identnummer = :Identnummer and a.Mandant = :Mandant ";
// The card number is compared with like because the table holds full numbers; the caller binds the
// 14 leading characters followed by a percent sign.
const char *const SqlLetzteTelematik =
    "Select max( Datum ) LastDatum from TMKNRD8 where KartenNr like :Identnummer "
    "and Mandant = :Mandant ";
const char *const SqlTelematik =
    "Select Datum, Status, Team, Slot from TMKNRD8 where KartenNr like :Identnummer "
    "and Datum >= :AbDatum and Mandant = :Mandant order by Datum ";

// Days before the reference day from which activities are taken: a Bezugsdatum of 45000.6 gives
// 44965.
constexpr double Horizont = 35.0;

void pump()
{
    // processEvents needs an application object; without one the loading simply runs on.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

TObjZeitprognose::TObjZeitprognose() : m_infos(std::make_unique<TObjZeitDispositionInfos>())
{
    // A plain pointer to the holder that m_infos owns; it must not be deleted by callers.
    fDispoInfos = m_infos.get();
    // Because this is preset, the reference date is taken from the data only after a caller has
    // set it to 0.
    Bezugsdatum = TruncToMinute(false, GetUTCNow());
}

// Defined here because the header only declares THvbQuery and TObjDTGKarte, and unique_ptr needs
// the full types to destroy them.
TObjZeitprognose::~TObjZeitprognose() = default;

void TObjZeitprognose::SetMandant(int mandant)
{
    Mandant = mandant;
    tuEinstellungen e(THvbConnection::FindConnection(QStringLiteral("dbHVABS")));
    EinstellungenAllgemein = e.GetEinstellungenAllgemein(mandant, QString());
    LokaleZeit = EinstellungenAllgemein.Ortszeit ? 1 : 0;
    Archivierungsort = EinstellungenAllgemein.Archivierungsziel;
}

QString TObjZeitprognose::Identnummer() const
{
    return KartenNr.left(14);
}

// Creates the query on first use and reuses it afterwards. The SQL is set only on creation, so a
// slot must keep being called with the same statement. Closing first lets new parameters take
// effect at the next Open.
THvbQuery &TObjZeitprognose::Query(std::unique_ptr<THvbQuery> &slot, const char *sql)
{
    if (!slot) {
        slot = std::make_unique<THvbQuery>();
        slot->SetDatabaseName(QStringLiteral("dbHVABS"));
        slot->SetSQL(QString::fromLatin1(sql));
    }
    slot->Close();
    slot->ParamByName(QStringLiteral("Mandant")).SetAsInteger(Mandant);
    return *slot;
}

// Without loaded data Berechne is not called, so Status and Ergebnis keep the values of an earlier
// run.
void TObjZeitprognose::BerechnePrognose(const QString &kartenNr, bool mitTelematik)
{
    Infos = fDispoInfos;
    bool geladen = false;
    if (mitTelematik) {
        geladen = KartenSchritt(kartenNr) && loadComplete();
    } else if (KartenSchritt(kartenNr)) {
        // A latest file that cannot be read is no data: the evaluation of the synthetic weekly
        // rest alone would report the driver as within the limits.
        geladen = ArchivSchritt() && DateiGelesen && fDispoInfos->GetEventList()->Head();
    }
    if (geladen)
        Berechne(true);
}

TDateTime TObjZeitprognose::LetzterTagAus(THvbQuery &query, const QString &identnummer)
{
    query.ParamByName(QStringLiteral("Identnummer")).SetAsString(identnummer);
    if (!query.Open() || query.Eof())
        return 0;
    const THvbField f = query.FieldByName(QStringLiteral("LastDatum"));
    // A max() over no rows still returns one row, holding NULL, so the end-of-data test alone does
    // not catch an unknown card.
    if (f.IsNull())
        return 0;
    return std::floor(f.AsDateTime());
}

bool TObjZeitprognose::loadComplete()
{
    fDispoInfos->GetEventList()->ClearEvents();
    pump();
    LetzterArchivtag = LetzterTagAus(Query(m_qLetzteDatei, SqlLetzteDatei), Identnummer());
    LetzterTelematiktag = LetzterTagAus(Query(m_qLetzteTelematik, SqlLetzteTelematik),
                                        Identnummer() + QLatin1Char('%'));
    LetzterTag = std::max(LetzterArchivtag, LetzterTelematiktag);
    pump();
    if (!(Bezugsdatum > 0))
        Bezugsdatum = LetzterTag;
    // The list was cleared above; forgetting the file ID makes ArchivSchritt read the file again
    // even if it is the same one.
    GeladeneDateiID = -1;
    ArchivSchritt();
    pump();
    // Must follow the archive step, since it starts from the end of the last archived activity.
    TelematikSchritt();
    pump();
    return fDispoInfos->GetEventList()->Head() != nullptr;
}

// The first call fixes the card for this object. Later calls pass only if the first 14 characters
// agree, so a number differing just in its last two characters is accepted while KartenNr keeps
// the first one.
bool TObjZeitprognose::KartenSchritt(const QString &kartenNr)
{
    if (KartenNr.isEmpty()) {
        if (kartenNr.isEmpty())
            return false;
        KartenNr = kartenNr;
        return true;
    }
    return kartenNr.left(14) == KartenNr.left(14) && !kartenNr.isEmpty();
}

bool TObjZeitprognose::ArchivSchritt()
{
    // Without a reference date every file counts; the least date is one every engine can bind.
    const TDateTime ab =
        Bezugsdatum > 0 ? std::floor(Bezugsdatum) - Horizont : EncodeDateTime(1900, 1, 1);
    THvbQuery &q = Query(m_qDateien, SqlDateien);
    q.ParamByName(QStringLiteral("Identnummer")).SetAsString(Identnummer());
    q.ParamByName(QStringLiteral("AbDatum")).SetAsDateTime(ab);
    if (!q.Open() || q.Eof())
        return false;
    // Has to be set before the file is loaded, because loadArchiveFile derives its own lower bound
    // from it.
    if (!(Bezugsdatum > 0))
        Bezugsdatum = std::floor(q.FieldByName(QStringLiteral("AktivitaetBis")).AsDateTime()) +
                      EndOfDayTime();
    // The rows come newest first and only the first is used. If that file is already loaded, its
    // events and DateiGelesen stay as they are.
    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    if (id != GeladeneDateiID) {
        fDispoInfos->GetEventList()->ClearEvents();
        GeladeneDateiID = id;
        DateiGelesen = loadArchiveFile(q);
    }
    return true;
}

bool TObjZeitprognose::loadArchiveFile(THvbQuery &row)
{
    QString pfad = row.FieldByName(QStringLiteral("Dateipfad")).AsString().trimmed();
    if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('\\')) && !pfad.endsWith(QLatin1Char('/')))
        pfad += QLatin1Char('\\');
    pfad += row.FieldByName(QStringLiteral("Dateiname")).AsString().trimmed();
    const QString datei = ExpandArchivPfad(pfad);

    if (!m_karte) {
        m_karte = std::make_unique<TObjDTGKarte>();
        m_karte->SetSignaturPruefung(false);
    }
    m_karte->Clear();
    bool ok = false;
    if (Archivierungsort == 1 || Archivierungsort == 2) {
        QByteArray daten = GetDTCODateiStream(row);
        QBuffer buffer(&daten);
        ok = !daten.isEmpty() && buffer.open(QIODevice::ReadOnly) &&
             m_karte->LoadFromStream(buffer, false);
    } else {
        ok = m_karte->LoadFromFile(datei, false);
    }
    if (!ok)
        return false;
    m_karte->VervollstaendigeTaetigkeiten(false);
    const TDateTime ab = std::floor(Bezugsdatum) - Horizont;
    for (int i = 0; i < m_karte->GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj *t = m_karte->GetTaetigkeit(i);
        if (!t || t->Tag < ab || !TObjDTGKarte::IsEreignisSichtbar(*t, true, false))
            continue;
        // Counts as team driving only when both status values match; other combinations are passed
        // on as single driving.
        const bool team = t->Kartenstatus == 0 && t->Fahrstatus == 1;
        fDispoInfos->AddEvent(t->Aktivitaet, team ? 1 : 0, t->Zeit, t->Ende, 1);
    }
    return true;
}

// Each row reports a change, so an activity lasts from its row to the next later one. Rows at
// 08:00 with status 3, 08:00 with status 2 and 10:00 with status 0 give one event of kind 3 from
// 08:00 to 10:00: the second is skipped as not later, the last has no known end and is not added.
void TObjZeitprognose::TelematikSchritt()
{
    const TDateTime start =
        std::max(fDispoInfos->GetLetztesAktivitaetsende(), std::floor(Bezugsdatum) - Horizont);
    THvbQuery &q = Query(m_qTelematik, SqlTelematik);
    q.ParamByName(QStringLiteral("Identnummer")).SetAsString(Identnummer() + QLatin1Char('%'));
    q.ParamByName(QStringLiteral("AbDatum")).SetAsDateTime(std::floor(start));
    if (!q.Open() || q.Eof())
        return;
    TDateTime datum = q.FieldByName(QStringLiteral("Datum")).AsDateTime();
    // A negative status is treated as 0, which is rest.
    int status = std::max(0, q.FieldByName(QStringLiteral("Status")).AsInteger());
    bool team = q.FieldByName(QStringLiteral("Team")).AsInteger() > 0;
    for (q.Next(); !q.Eof(); q.Next()) {
        const TDateTime d = q.FieldByName(QStringLiteral("Datum")).AsDateTime();
        if (!(d > datum))
            continue;
        fDispoInfos->AddEvent(status, team ? 1 : 0, datum, d, 2);
        datum = d;
        status = std::max(0, q.FieldByName(QStringLiteral("Status")).AsInteger());
        team = q.FieldByName(QStringLiteral("Team")).AsInteger() > 0;
    }
}
