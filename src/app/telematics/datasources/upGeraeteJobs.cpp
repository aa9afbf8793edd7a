#include "upGeraeteJobs.h"

#include "HvbMain.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_netrpc_manager.h"

#include <algorithm>
#include <cmath>

namespace {

/** Day counts travel in DL_ActivitiesTo below this value, tachograph times above it. */
constexpr std::int32_t HoechsteTageszahl = 36600;

int Sekunden(double zeit)
{
    const double teil = std::fabs(zeit - std::trunc(zeit));
    return int(std::llround(teil * 86400.0)) % 86400;
}

} // namespace

QString JobModeText(int index)
{
    if (index == 0)
        return QStringLiteral("einmalig/sofort");
    if (index == 1)
        return QStringLiteral("täglich");
    if (index >= 2 && index < JobModeAnzahl)
        return QStringLiteral("jeden ") + QString::number(index) + QStringLiteral(". Tag");
    return QString();
}

int JobModeIndex(const QString &text)
{
    for (int i = 0; i < JobModeAnzahl; ++i)
        if (JobModeText(i) == text)
            return i;
    return -1;
}

QString ClientTypeName(int clientType)
{
    static const char *const namen[] = {"", "ZIRIRE", "RUBICON", "OWASYS", "FILE"};
    return clientType >= 0 && clientType < 5 ? QString::fromLatin1(namen[clientType]) : QString();
}

QString JobStateAnzeige(std::uint8_t state)
{
    static const char *const texte[] = {"Unbekannt", "Aktiv", "Neu", "Löschen", "Erledigt"};
    return TranslateText(QString::fromUtf8(texte[state <= JobStateFinished ? state : 0]));
}

bool AuftragAusSatz(const TRecGeraeteJobs &satz, THSvcRemoteJobInfoClass &auftrag)
{
    auftrag.Reset();
    const int modus = JobModeIndex(satz.ZEITRAUM);
    if (modus < 0)
        return false;
    auftrag.JobMode = modus;
    auftrag.JobID = satz.JOBID;
    const int checks[] = {satz.ZEITPUNKT1_CHECK, satz.ZEITPUNKT2_CHECK, satz.ZEITPUNKT3_CHECK,
                          satz.ZEITPUNKT4_CHECK};
    const double zeiten[] = {satz.ZEITPUNKT1, satz.ZEITPUNKT2, satz.ZEITPUNKT3, satz.ZEITPUNKT4};
    for (int i = 0; i < 4; ++i)
        auftrag.JobExecTime[i] = checks[i] == 1 ? Sekunden(zeiten[i]) : 0;
    auftrag.State = JobStateFromText(satz.JOBSTATUS);
    auftrag.JobType = std::uint8_t(satz.DIENST & 0xFF);
    THSvcRemoteJobDownloadInfoClass &d = auftrag.Download;
    d.Overview = satz.UEBERSICHT != 0;
    d.Activities = satz.AKTIVITAETEN != 0;
    d.ActivitiesFrom = satz.A_VONDATUM > 0 ? DateTimeToTimeReal(satz.A_VONDATUM) : 0;
    // The end of the period is the day count while "letzten" is ticked, else the end date.
    if (satz.AKTLTZTAGE == 1)
        d.ActivitiesTo = std::clamp(satz.A_TAGE, 0, HoechsteTageszahl);
    else
        d.ActivitiesTo = satz.A_BISDATUM > 0 ? DateTimeToTimeReal(satz.A_BISDATUM) : 0;
    d.EventsFaults = satz.STATUS_EREIGNIS_FEHLER != 0;
    d.DetailedSpeed = satz.STATUS_GESCHW != 0;
    d.TechnicalData = satz.STATUS_TECHNDATEN != 0;
    d.CardData = satz.STATUS_FAHRERKARTE != 0;
    d.SystemData = satz.STATUS_SYSTEMDATEN != 0;
    d.RemoteAuthorisation = satz.STATUS_AUTORISIEREN != 0;
    return true;
}

TRecGeraeteJobs SatzAusAuftrag(const THSvcRemoteJobInfoClass &auftrag, int geraetId, int geraeteTyp)
{
    TRecGeraeteJobs s;
    s.ID_GERAETE = geraetId;
    s.JOBID = auftrag.JobID;
    s.AKTIV = 1;
    s.GERAETETYP = geraeteTyp;
    s.BEZEICHNUNG = QStringLiteral("activ");
    s.ZEITRAUM = JobModeText(auftrag.JobMode);
    s.JOBSTATUS = JobStateText(auftrag.State);
    int *checks[] = {&s.ZEITPUNKT1_CHECK, &s.ZEITPUNKT2_CHECK, &s.ZEITPUNKT3_CHECK,
                     &s.ZEITPUNKT4_CHECK};
    double *zeiten[] = {&s.ZEITPUNKT1, &s.ZEITPUNKT2, &s.ZEITPUNKT3, &s.ZEITPUNKT4};
    for (int i = 0; i < 4; ++i) {
        const bool gesetzt = auftrag.JobExecTime[i] > 0;
        *checks[i] = gesetzt ? 1 : 0;
        *zeiten[i] = gesetzt ? (auftrag.JobExecTime[i] % 86400) / 86400.0 : 0;
    }
    s.DIENST = auftrag.JobType;
    const THSvcRemoteJobDownloadInfoClass &d = auftrag.Download;
    s.UEBERSICHT = d.Overview ? 1 : 0;
    s.AKTIVITAETEN = d.Activities ? 1 : 0;
    s.A_VONDATUM = d.ActivitiesFrom > 0 ? TimeRealToDateTime(d.ActivitiesFrom) : 0;
    if (d.ActivitiesTo > 0 && d.ActivitiesTo <= HoechsteTageszahl) {
        s.A_TAGE = d.ActivitiesTo;
        s.AKTLTZTAGE = 1;
    } else if (d.ActivitiesTo > HoechsteTageszahl) {
        s.A_BISDATUM = TimeRealToDateTime(d.ActivitiesTo);
    }
    s.STATUS_EREIGNIS_FEHLER = d.EventsFaults ? 1 : 0;
    s.STATUS_GESCHW = d.DetailedSpeed ? 1 : 0;
    s.STATUS_TECHNDATEN = d.TechnicalData ? 1 : 0;
    s.STATUS_FAHRERKARTE = d.CardData ? 1 : 0;
    s.STATUS_SYSTEMDATEN = d.SystemData ? 1 : 0;
    s.STATUS_AUTORISIEREN = d.RemoteAuthorisation ? 1 : 0;
    return s;
}

bool AuftragGleich(const THSvcRemoteJobInfoClass *a, const THSvcRemoteJobInfoClass *b)
{
    if (!a || !b)
        return false;
    if (a->JobID != b->JobID || a->JobMode != b->JobMode || a->State != b->State ||
        a->JobType != b->JobType)
        return false;
    for (int i = 0; i < 4; ++i)
        if (std::max(a->JobExecTime[i], 0) % 86400 != std::max(b->JobExecTime[i], 0) % 86400)
            return false;
    const THSvcRemoteJobDownloadInfoClass &x = a->Download;
    const THSvcRemoteJobDownloadInfoClass &y = b->Download;
    return x.Overview == y.Overview && x.Activities == y.Activities &&
           x.ActivitiesFrom == y.ActivitiesFrom && x.ActivitiesTo == y.ActivitiesTo &&
           x.EventsFaults == y.EventsFaults && x.DetailedSpeed == y.DetailedSpeed &&
           x.TechnicalData == y.TechnicalData && x.CardData == y.CardData &&
           x.SystemData == y.SystemData && x.RemoteAuthorisation == y.RemoteAuthorisation;
}

QList<GeraeteFehler> checkJob(const TRecGeraeteJobs &s)
{
    QList<GeraeteFehler> fehler;
    const bool keineZeit = s.ZEITPUNKT1_CHECK != 1 && s.ZEITPUNKT2_CHECK != 1 &&
                           s.ZEITPUNKT3_CHECK != 1 && s.ZEITPUNKT4_CHECK != 1;
    if (JobModeIndex(s.ZEITRAUM) != 0 && keineZeit)
        fehler << GeraeteFehler{458, QStringLiteral("cbJobExec1")};
    const bool von = s.AKTVONDATUM == 1;
    const bool bis = s.AKTBISDATUM == 1;
    if (von && s.A_VONDATUM <= 0)
        fehler << GeraeteFehler{174, QStringLiteral("edDLActivitiesFrom")};
    if ((von || bis) && s.A_BISDATUM > 0 && s.A_BISDATUM < s.A_VONDATUM)
        fehler << GeraeteFehler{172, QStringLiteral("edDLActivitiesTo")};
    if ((von || bis) && s.A_BISDATUM <= 0)
        fehler << GeraeteFehler{175, QStringLiteral("edDLActivitiesTo")};
    return fehler;
}

// ---------------------------------------------------------------------------------------------

void TTelematikDienst::LadeTelematikEinstellungen(THvbConnection *connection, int mandant)
{
    TRecEinstellungenTM rec;
    tuEinstellungen einstellungen(connection);
    einstellungen.GetTMServer(mandant, rec);
    Host = rec.Gefunden ? rec.Host.trimmed() : QStringLiteral("localhost");
    Port = rec.Gefunden ? rec.Port : 9001;
}

bool TTelematikDienst::Austausch(const QString &methode, const THSvcRemoteJobInfoClass *auftrag,
                                 bool loeschen,
                                 const std::function<void(const TNetRPCGroupClass &)> &antwort)
{
    Verbindungsstatus = vsNichts;
    if (OnStatus)
        OnStatus(TranslateText(
                     QStringLiteral("Verbindung zum Telematikservice auf \"%s %d\" wird aufgebaut! "
                                    "Bitte warten ..."))
                     .replace(QStringLiteral("%s"), Host)
                     .replace(QStringLiteral("%d"), QString::number(Port)));
    // The manager owns the agent and its connection; its end closes them on every path.
    TNetRPCMethodsPublisherManagerClass manager;
    TNetRPCMethodsPublisherSocketAgentClass *agent = manager.Connect(Host, QString::number(Port));
    if (OnStatus)
        OnStatus(QString());
    if (!agent) {
        Verbindungsstatus = vsKeineVerbindung;
        return false;
    }
    Verbindungsstatus = vsVerbunden;
    TNetRPCGroupClass gruppe;
    gruppe.Fields().SetField(QStringLiteral("ID"), Identifikation);
    gruppe.Fields().SetField(QStringLiteral("Type"), ClientTypeName(ClientType));
    if (auftrag && !loeschen)
        auftrag->WriteToGroup(&gruppe);
    else if (auftrag)
        gruppe.Fields().AddInteger(QStringLiteral("JobID"), auftrag->JobID);
    bool beantwortet = false;
    const std::int32_t handle = agent->CallMethod(methode, &gruppe);
    if (handle != 0) {
        // Bounded: a service that takes the call and never answers ends the wait.
        if (const auto ergebnis = agent->WaitForResult(handle, TimeoutMs)) {
            antwort(*ergebnis);
            beantwortet = true;
        } else {
            Verbindungsstatus = vsKeineAntwort;
        }
    } else if (auftrag) {
        Verbindungsstatus = vsKeineAntwort;
    }
    agent->Disconnect();
    return beantwortet;
}

bool TTelematikDienst::SendeAuftrag(bool loeschen, const THSvcRemoteJobInfoClass &auftrag,
                                    QStringList &fehler)
{
    return Austausch(loeschen ? QStringLiteral("DeleteJob") : QStringLiteral("AddJob"), &auftrag,
                     loeschen, [&](const TNetRPCGroupClass &ergebnis) {
                         const std::int32_t result =
                             ergebnis.Fields().GetInteger(QStringLiteral("Result"), -1);
                         if (result != 0)
                             fehler << MessageText(loeschen ? 449 : 448)
                                           .replace(QStringLiteral("%d"), QString::number(result));
                     });
}

bool TTelematikDienst::LadeAuftragsliste()
{
    return Austausch(QStringLiteral("EnumJobs"), nullptr, false,
                     [this](const TNetRPCGroupClass &ergebnis) {
                         Dienstliste.clear();
                         const TNetRPCGroupListClass &gruppen = ergebnis.Groups();
                         for (int i = 0; i < gruppen.Count(); ++i) {
                             const TNetRPCGroupClass *g = gruppen.Item(i);
                             if (g->Name().compare(QLatin1String("Job"), Qt::CaseInsensitive))
                                 continue;
                             THSvcRemoteJobInfoClass auftrag;
                             if (auftrag.ReadFromGroup(g))
                                 Dienstliste[auftrag.JobID] = auftrag;
                         }
                         DienstAnzahl = int(Dienstliste.size());
                     });
}

// ---------------------------------------------------------------------------------------------

TGeraeteJobLogik::TGeraeteJobLogik(THvbConnection *connection)
    : m_connection(connection), m_tabelle(std::make_unique<tuGeraete_jobs>(connection))
{
}

void TGeraeteJobLogik::SetGeraet(int geraetId, const QString &identifikation, int typIndex)
{
    GeraetID = geraetId;
    Dienst.Identifikation = identifikation;
    GeraetetypIndex = typIndex >= 0 && typIndex < int(std::size(Geraetetypen)) ? typIndex : 0;
    Dienst.ClientType = Geraetetypen[GeraetetypIndex].Art;
    if (Dienst.Port < 0)
        Dienst.LadeTelematikEinstellungen(m_connection, Mandant);
}

void TGeraeteJobLogik::sende(const TRecGeraeteJobs &satz, bool loeschen, QStringList &fehler)
{
    THSvcRemoteJobInfoClass auftrag;
    if (!AuftragAusSatz(satz, auftrag))
        return;
    if (Dienst.Port < 0)
        Dienst.LadeTelematikEinstellungen(m_connection, Mandant);
    Dienst.SendeAuftrag(loeschen, auftrag, fehler);
}

bool TGeraeteJobLogik::InsertSatz(QStringList &fehler)
{
    TRecGeraeteJobs &r = m_tabelle->Rec;
    r.ID_GERAETE = GeraetID;
    r.ERFDATUM = r.UPDDATUM = Now();
    r.ERFBENUTZER = r.UPDBENUTZER = Benutzer.left(8);
    if (NummerNeueAuftraege)
        m_tabelle->InsertMitNaechsterJobID();
    else
        m_tabelle->InsertSatz();
    if (m_tabelle->GetFehlercode() != 0) {
        fehler << MessageText(125) + QLatin1Char(' ') + m_tabelle->GetFehlertext();
        return false;
    }
    sende(r, false, fehler);
    return true;
}

bool TGeraeteJobLogik::UpdateSatz(QStringList &fehler)
{
    TRecGeraeteJobs &r = m_tabelle->Rec;
    r.UPDDATUM = Now();
    r.UPDBENUTZER = Benutzer.left(8);
    m_tabelle->UpdateSatz();
    if (m_tabelle->GetFehlercode() != 0) {
        fehler << MessageText(125) + QLatin1Char(' ') + m_tabelle->GetFehlertext();
        return false;
    }
    const bool gelistet = Dienst.Dienstliste.count(r.JOBID) > 0;
    sende(r, r.AKTIV != 1 && gelistet, fehler);
    return true;
}

bool TGeraeteJobLogik::DeleteSatz(int id, QStringList &fehler)
{
    m_tabelle->ID = id;
    m_tabelle->ReadSatz();
    const int jobId = m_tabelle->GetFehlercode() == 0 ? m_tabelle->Rec.JOBID : -1;
    m_tabelle->ID = id;
    m_tabelle->DeleteSatz();
    if (m_tabelle->GetFehlercode() != 0) {
        fehler << MessageText(125) + QLatin1Char(' ') + m_tabelle->GetFehlertext();
        return false;
    }
    const auto it = Dienst.Dienstliste.find(jobId);
    if (it != Dienst.Dienstliste.end()) {
        Dienst.SendeAuftrag(true, it->second, fehler);
        Dienst.Dienstliste.erase(it);
    }
    return true;
}

TAbgleichErgebnis TGeraeteJobLogik::Abgleich()
{
    TAbgleichErgebnis e;
    e.Verbindungsstatus = Dienst.Verbindungsstatus;
    e.DienstLeer = Dienst.Dienstliste.empty();
    if (Dienst.Verbindungsstatus != vsVerbunden || Dienst.DienstAnzahl < 0)
        return e;
    // The rows of the device, read in one select before any change.
    struct Zeile
    {
        int ID;
        TRecGeraeteJobs Satz;
    };
    std::vector<Zeile> zeilen;
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("select * from GERAETE_JOBS where ID_GERAETE = :geraete_id"));
        q.ParamByName(QStringLiteral("geraete_id")).SetAsInteger(GeraetID);
        if (q.Open())
            for (; !q.Eof(); q.Next()) {
                m_tabelle->GetSatz(q);
                zeilen.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(), m_tabelle->Rec});
            }
    }
    std::vector<int> gefunden;
    const int typ = Geraetetypen[GeraetetypIndex].Typ;
    for (const Zeile &z : zeilen) {
        const auto it = Dienst.Dienstliste.find(z.Satz.JOBID);
        if (it == Dienst.Dienstliste.end())
            continue;
        gefunden.push_back(z.Satz.JOBID);
        THSvcRemoteJobInfoClass ausSatz;
        if (AuftragAusSatz(z.Satz, ausSatz) && AuftragGleich(&it->second, &ausSatz))
            continue;
        m_tabelle->Rec = SatzAusAuftrag(it->second, GeraetID, typ);
        m_tabelle->Rec.ERFDATUM = z.Satz.ERFDATUM;
        m_tabelle->Rec.ERFBENUTZER = z.Satz.ERFBENUTZER;
        m_tabelle->Rec.UPDDATUM = Now();
        m_tabelle->Rec.UPDBENUTZER = Benutzer.left(8);
        m_tabelle->ID = z.ID;
        m_tabelle->UpdateSatz();
        if (m_tabelle->GetFehlercode() == 0)
            ++e.Modifiziert;
        else
            e.Fehler << MessageText(125) + QLatin1Char(' ') + m_tabelle->GetFehlertext();
    }
    std::sort(gefunden.begin(), gefunden.end());
    // The service's jobs the database lacks, under the service's numbers.
    const std::map<int, THSvcRemoteJobInfoClass> liste = Dienst.Dienstliste;
    NummerNeueAuftraege = false;
    for (const auto &[jobId, auftrag] : liste) {
        if (std::binary_search(gefunden.begin(), gefunden.end(), jobId))
            continue;
        m_tabelle->InitSatz();
        m_tabelle->Rec = SatzAusAuftrag(auftrag, GeraetID, typ);
        if (InsertSatz(e.Fehler))
            ++e.Uebernommen;
    }
    NummerNeueAuftraege = true;
    return e;
}

QString AbgleichMeldung(int uebernommen, int modifiziert)
{
    QString text =
        TranslateText(uebernommen == 1
                          ? QStringLiteral("%d Auftrag wurde in die Datenbank übernommen")
                          : QStringLiteral("%d Aufträge wurden in die Datenbank übernommen"))
            .replace(QStringLiteral("%d"), QString::number(uebernommen));
    if (modifiziert > 0)
        text +=
            QLatin1Char('\n') +
            TranslateText(modifiziert == 1
                              ? QStringLiteral("%d Auftrag wurde in der Datenbank modifiziert")
                              : QStringLiteral("%d Aufträge wurden in der Datenbank modifiziert"))
                .replace(QStringLiteral("%d"), QString::number(modifiziert));
    return text;
}
