#include "transabruf.h"

#include "transmain.h"

#include "fo_AbsDMBasis.h"
#include "tu_Einstellungen.h"
#include "tu_Terminal.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

const QString SchluesselUmfang = QStringLiteral("DROVANA_TA.UMFANG");
const QString SchluesselAuswahl = QStringLiteral("DROVANA_TA.TERMAUSWAHL.");
const QString SchluesselFirmware = QStringLiteral("DROVANA_TA.VDODTFIRMWARECHECK");
constexpr int AlleWochentage = 127;

bool Gelistet(int typ)
{
    return typ == TerminalTyp::DataSpeed || typ == TerminalTyp::VdoDownloadterminal ||
           typ == TerminalTyp::FtpServer;
}

QString ZeitText(TDateTime t)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(t, y, mo, d, h, mi, s, ms);
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0'));
}

/** The time of day of a stored date-time. */
TDateTime Tageszeit(TDateTime t)
{
    return std::fabs(t - std::trunc(t));
}

} // namespace

TTransAbruf::TTransAbruf(TfoAbsDMBasis *dm, int mandant, const QString &benutzer,
                         const QString &dbPfad)
    : m_dm(dm), m_mandant(mandant), m_benutzer(benutzer), m_dbPfad(dbPfad)
{
}

TTransAbruf::~TTransAbruf() = default;

bool TTransAbruf::Oeffne()
{
    if (!m_dm)
        return false;
    m_dm->ConfigDatabase();
    if (!m_dm->OpenDatabase())
        return false;
    m_dm->StartTransactionIfNone();
    return true;
}

void TTransAbruf::Schliesse()
{
    if (!m_dm)
        return;
    m_dm->CommitIfActive();
    m_dm->CloseDatabase();
}

bool TTransAbruf::Lade(QString *fehler)
{
    const auto misslungen = [&](const QString &text) {
        if (fehler)
            *fehler = text;
        Schliesse();
        return false;
    };
    if (!Oeffne())
        return misslungen(FillPlaceholders(TranslateText("S016 %s konnte nicht geöffnet werden!"),
                                           {QStringLiteral("TERMINAL")}));
    tuTerminal terminal(m_dm->Connection());
    if (!terminal.readTerminals(m_mandant, m_rows))
        return misslungen(QStringLiteral("%1 (%2)").arg(
            FillPlaceholders(TranslateText("S016 %s konnte nicht geöffnet werden!"),
                             {QStringLiteral("TERMINAL")}),
            terminal.GetFehlertext()));
    m_infos.clear();
    m_vdo = false;
    for (const TRecTerminal &row : m_rows) {
        if (!Gelistet(row.TerminalTyp))
            continue;
        TTermInfos info;
        info.Zeile = int(m_infos.size()) + 1;
        info.Terminal = row.Terminal;
        info.TerminalBez = row.TerminalBez;
        info.Typ = row.TerminalTyp;
        m_infos.push_back(info);
        m_vdo = m_vdo || row.TerminalTyp == TerminalTyp::VdoDownloadterminal;
    }
    tuEinstellungen einstellungen(m_dm->Connection());
    if (einstellungen.LeseSchluessel(m_mandant, SchluesselUmfang))
        SetTransferumfang(einstellungen.Rec.Wert_Char);
    const QStringList markiert =
        einstellungen.readTextValuesWithPrefix(m_mandant, SchluesselAuswahl);
    for (TTermInfos &info : m_infos)
        info.Auswahl = markiert.contains(info.Terminal) ? 1 : 0;
    m_einstellungen = LeseTerminalEinstellungen(0, einstellungen);
    Schliesse();
    return true;
}

TTermInfos *TTransAbruf::Info(const QString &terminal)
{
    for (TTermInfos &info : m_infos)
        if (info.Terminal == terminal)
            return &info;
    return nullptr;
}

const TRecTerminal *TTransAbruf::Zeile(const QString &terminal) const
{
    for (const TRecTerminal &row : m_rows)
        if (row.Terminal == terminal)
            return &row;
    return nullptr;
}

void TTransAbruf::SetTransferumfang(const QString &umfang)
{
    m_archiv = umfang.size() > 0 && umfang[0] == u'1';
    m_whitelist = umfang.size() > 1 && umfang[1] == u'1';
}

QString TTransAbruf::GetTransferumfang() const
{
    return QString(m_archiv ? u'1' : u'0') + QString(m_whitelist ? u'1' : u'0');
}

bool TTransAbruf::IstEinTerminalMarkiert() const
{
    return std::any_of(m_infos.begin(), m_infos.end(),
                       [](const TTermInfos &i) { return i.Auswahl > 0; });
}

void TTransAbruf::MarkiereAlle(bool on)
{
    for (TTermInfos &info : m_infos)
        info.Auswahl = on ? 1 : 0;
}

bool TTransAbruf::saveTransferScope()
{
    if (!Oeffne())
        return false;
    tuEinstellungen einstellungen(m_dm->Connection());
    const bool ok = einstellungen.writeCharValue(m_mandant, SchluesselUmfang, GetTransferumfang());
    Schliesse();
    return ok;
}

bool TTransAbruf::SpeichereTerminalauswahl()
{
    if (!Oeffne())
        return false;
    tuEinstellungen einstellungen(m_dm->Connection());
    bool ok = einstellungen.deleteWithPrefix(m_mandant, SchluesselAuswahl);
    for (const TTermInfos &info : m_infos)
        if (ok && info.Auswahl > 0)
            ok = einstellungen.writeCharValue(m_mandant, SchluesselAuswahl + info.Terminal,
                                              info.Terminal);
    Schliesse();
    return ok;
}

int TTransAbruf::PruefeFirmwareVersion(int version)
{
    if (version < 0 || !Oeffne())
        return -1;
    tuEinstellungen einstellungen(m_dm->Connection());
    int melden = -1;
    if (!einstellungen.LeseSchluessel(m_mandant, SchluesselFirmware))
        einstellungen.writeIntValue(m_mandant, SchluesselFirmware, version);
    else if (einstellungen.Rec.Wert_Int < version) {
        einstellungen.writeIntValue(m_mandant, SchluesselFirmware, version);
        melden = version;
    }
    Schliesse();
    return melden;
}

bool TTransAbruf::Einbezogen(const TRecTerminal &row) const
{
    const TTermInfos *info = const_cast<TTransAbruf *>(this)->Info(row.Terminal);
    if (!info)
        return false;
    if (m_modus == TAbrufModus::AlleSofort || m_modus == TAbrufModus::AlleZeit)
        return Gelistet(row.TerminalTyp);
    return info->Auswahl > 0;
}

void TTransAbruf::StarteAbruf(TAbrufModus modus)
{
    m_modus = modus;
    if (modus == TAbrufModus::EinzelZeit || modus == TAbrufModus::AlleZeit)
        PlaneAbrufe();
    else
        PlaneWiederholung();
}

void TTransAbruf::PlaneWiederholung()
{
    std::unique_ptr<THSchedule> plan;
    const std::vector<TRecTerminal> rows = m_rows;
    for (const TRecTerminal &row : rows) {
        if (!Einbezogen(row))
            continue;
        if (AbrufTerminal(row) && m_einstellungen.Versuche >= 2) {
            if (!plan)
                plan = std::make_unique<THSchedule>(m_uhr);
            plan->AddInterval(row.Terminal, 1, m_einstellungen.Versuche - 1,
                              m_einstellungen.Wiederholintervall);
        }
    }
    if (plan && m_anzeige)
        m_anzeige(*plan);
}

void TTransAbruf::PlaneAbrufe()
{
    THSchedule plan(m_uhr);
    bool einer = false;
    for (const TRecTerminal &row : m_rows) {
        if (!Einbezogen(row))
            continue;
        einer = true;
        plan.AddTime(row.Terminal, AlleWochentage, 0, Tageszeit(row.AbrufZeit1));
        if (ZeitText(Tageszeit(row.AbrufZeit2)) != ZeitText(Tageszeit(row.AbrufZeit1)))
            plan.AddTime(row.Terminal, AlleWochentage, 0, Tageszeit(row.AbrufZeit2));
        if (row.AbrufIntervall > 0)
            plan.AddInterval(row.Terminal, 0, -1, row.AbrufIntervall * 60);
    }
    if (einer && m_anzeige)
        m_anzeige(plan);
}

void TTransAbruf::PlaneIntervall(THSchedule &plan, const TRecTerminal &row)
{
    if ((m_modus == TAbrufModus::EinzelZeit || m_modus == TAbrufModus::AlleZeit) &&
        row.AbrufIntervall > 0)
        plan.AddInterval(row.Terminal, 0, -1, row.AbrufIntervall * 60);
}

void TTransAbruf::AbrufFaellig(THSchedule &plan, const QString &terminal, int kind)
{
    const TRecTerminal *found = Zeile(terminal);
    if (!found)
        return;
    const TRecTerminal row = *found;
    if (AbrufTerminal(row)) {
        if (plan.HasPeriodicInterval(terminal))
            plan.RemoveInterval(terminal);
        if (m_einstellungen.Versuche < 2 ||
            !plan.AddInterval(terminal, 1, m_einstellungen.Versuche - 1,
                              m_einstellungen.Wiederholintervall))
            PlaneIntervall(plan, row);
        return;
    }
    if (kind >= 1 && kind <= 3)
        plan.RemoveInterval(terminal);
    PlaneIntervall(plan, row);
}

bool TTransAbruf::AbrufTerminal(const TRecTerminal &row)
{
    m_fehlgeschlagen = m_ausnahme = false;
    TTermInfos *info = Info(row.Terminal);
    if (!info)
        return false;
    info->LetzterAbruf = m_uhr ? m_uhr() : Now();
    info->Farbe = 0;
    if (m_onAenderung)
        m_onAenderung(*info);
    const QString marker = QDir(m_dbPfad).filePath(QStringLiteral("drovana.abs"));
    if (!Oeffne()) {
        Protokoll(row.Terminal,
                  {FillPlaceholders(TranslateText("S016 %s konnte nicht geöffnet werden!"),
                                    {QStringLiteral("TERMINAL")})});
        m_fehlgeschlagen = true;
    } else if (!CreateDBWartungLog(marker, QStringLiteral("TerminalRecall"))) {
        // Without the marker the main program could start its own work meanwhile.
        Protokoll(row.Terminal, {FillPlaceholders(TranslateText("Kann '%s' nicht erstellen."),
                                                  {GetDBWartungLogName(marker)})});
        m_fehlgeschlagen = true;
    } else {
        tuTerminal terminal(m_dm->Connection());
        const int id = terminal.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
                                         {m_mandant, row.Terminal});
        if (id <= 0) {
            Protokoll(row.Terminal,
                      {QStringLiteral("TERMINAL '%1' nicht gefunden").arg(row.Terminal)});
            m_fehlgeschlagen = true;
        } else {
            TTransDatenbankUmgebung umgebung(m_dm->Connection(), m_mandant, m_benutzer);
            std::unique_ptr<TTransMain> job =
                m_fabrik ? m_fabrik(terminal.Rec, &umgebung) : nullptr;
            if (!job) {
                Protokoll(row.Terminal, {FillPlaceholders(FehlerText(TransferFehler::KeinText),
                                                          {QString::number(row.TerminalTyp)})});
                m_fehlgeschlagen = true;
            } else {
                job->SetArchiv(m_archiv);
                job->SetWhitelist(row.TerminalTyp == TerminalTyp::DataSpeed && m_whitelist);
                job->SetSystemparameter(row.TerminalTyp != TerminalTyp::FtpServer &&
                                        info->Init > 0);
                m_fehlgeschlagen = LaufeJob(*job);
            }
        }
        DeleteDBWartungLog(marker);
    }
    Schliesse();
    info->Farbe = m_fehlgeschlagen || m_ausnahme ? 2 : 1;
    if (m_onAenderung)
        m_onAenderung(*info);
    return m_fehlgeschlagen;
}

bool TTransAbruf::LaufeJob(TTransMain &job)
{
    const QString terminal = job.Terminal().Terminal;
    if (!job.Prepare()) {
        // A job that cannot even be prepared ends this terminal's recall as failed.
        Protokoll(terminal, {job.Meldung()});
        m_ausnahme = true;
        return true;
    }
    bool failed = false;
    if (!job.AbrufNoetig()) {
        Protokoll(terminal,
                  {TranslateText("(00/001) Es ist z.Z. nicht notwendig, das Terminal abzurufen")});
    } else {
        if (!job.Execute()) {
            m_ausnahme = true;
            job.ProtokollFehler(job.Meldung());
            Protokoll(terminal, {job.Meldung()});
        }
        failed = job.Ergebnis() != 0;
        job.Finish();
    }
    if (!job.Hinweise().isEmpty())
        Protokoll(terminal, job.Hinweise());
    return failed;
}

void TTransAbruf::Protokoll(const QString &terminal, const QStringList &lines)
{
    if (m_onProtokoll && !lines.isEmpty())
        m_onProtokoll(terminal, lines);
}
