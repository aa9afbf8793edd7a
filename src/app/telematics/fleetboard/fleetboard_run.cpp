#include "fleetboard_run.h"

#include "HvbMain.h"
#include "serienimport/fo_Serienimport_logic.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_Logbuch.h"
#include "tu_Passwortschutz.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivDateinamen.h"
#include "un_NationTexte.h"
#include "un_Serienimport.h"
#include "upContainer.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTime>

#include <map>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString ZeitText(TDateTime t)
{
    return DateTimeToQDateTime(t).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

/** A name part of a file: no path delimiter, no drive colon, nothing a name may not hold. */
QString SichererTeil(QString teil)
{
    teil.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return BereinigeDateiname(teil.trimmed(), QStringLiteral("_"));
}

QString StatusText(std::uint8_t status, const TObjSerienimport &s)
{
    switch (status) {
    case SerienStatus::FehltDatei:
        return T("nicht vorhanden");
    case SerienStatus::KeinDownload:
        return QStringLiteral("%1: %2").arg(T("Format ungültig"),
                                            T("Datei entspricht nicht Anhang 1B-Format"));
    case SerienStatus::Unlesbar:
        return T("Lesefehler");
    case SerienStatus::BereitsArchiviert:
        return T("bereits archiviert");
    case SerienStatus::Signaturfehler:
        return QStringLiteral("%1. %2").arg(T("Signaturfehler"), T("Keine Archivierung"));
    case SerienStatus::ArchivierungFehler:
        return BatchImport::ArchiveFailureText(s.Fehlerbereich, s.Fehlercode);
    case SerienStatus::ContainerDefekt:
        return T("Container defekt! Datei konnte aus Container (.HVC) nicht entpackt werden !");
    default:
        return T("nicht archiviert");
    }
}

} // namespace

FleetboardPeriod SetzeSuchparameterAuto(const TRecMandantFleetboard &row, TDateTime jetzt)
{
    FleetboardPeriod p;
    const TDateTime sekunde = 1.0 / 86400.0;
    p.Von = row.LtzDownloadBis > 0 ? row.LtzDownloadBis + sekunde : row.UmfangZeitVon;
    p.Bis = row.UmfangZeitBisDatum != 0 ? jetzt : row.UmfangZeitBis;
    if (p.Von > p.Bis)
        p.Von = row.LtzDownloadVon;
    if (p.Bis == 0)
        p.Bis = jetzt;
    if (p.Von > p.Bis) {
        p.Von = p.Bis;
        p.Bis = jetzt;
    }
    return p;
}

QString FleetboardDateiname(const DownloadData &item)
{
    const int kind = DownloadKind(item);
    const QString stamp =
        DateTimeToQDateTime(DownloadTimestamp(item)).toString(QStringLiteral("yyyyMMdd_HHmm"));
    if (kind == 1)
        return QStringLiteral("C_%1_%2_%3.DDD")
            .arg(stamp, SichererTeil(item.DriverCardID), SichererTeil(item.VIN));
    if (kind == 2)
        return QStringLiteral("M_%1_%2.DDD").arg(stamp, SichererTeil(item.VIN));
    return QString();
}

// ---------------------------------------------------------------------------------------------
FleetboardUebernahme::FleetboardUebernahme(FleetboardKontext kontext, FleetboardHooks hooks)
    : m_kontext(std::move(kontext)), m_hooks(std::move(hooks))
{
}

TDateTime FleetboardUebernahme::Jetzt() const
{
    return m_hooks.jetzt ? m_hooks.jetzt() : Now();
}

void FleetboardUebernahme::Protokoll(const QString &text) const
{
    if (m_hooks.protokoll)
        m_hooks.protokoll(text);
}

void FleetboardUebernahme::Status(int kind, const QString &text) const
{
    if (m_hooks.status)
        m_hooks.status(kind, text);
}

void FleetboardUebernahme::Panel(int panel, const QString &text) const
{
    if (m_hooks.panel)
        m_hooks.panel(panel, text);
}

void FleetboardUebernahme::Nachrichten() const
{
    if (m_hooks.nachrichten)
        m_hooks.nachrichten();
}

void FleetboardUebernahme::LeseKartenBereich(const QString &von, const QString &bis,
                                             QStringList &ids)
{
    THvbQuery q;
    q.SetConnection(m_kontext.Connection);
    q.SetSQL(QStringLiteral("Select * from KARTEN Where Mandant = :Mandant and NachVorname "
                            "between :NachVornameVon and :NachVornameBis and KartenTyp = 1 "
                            "Order By Nachname, Vorname "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
    q.ParamByName(QStringLiteral("NachVornameVon")).SetAsString(von);
    q.ParamByName(QStringLiteral("NachVornameBis")).SetAsString(bis);
    if (!q.Open())
        return;
    for (; !q.Eof(); q.Next()) {
        const QString nation =
            GetNationText(q.FieldByName(QStringLiteral("Mitgliedsstaat")).AsInteger());
        ids << nation.leftJustified(3, QLatin1Char(' ')) +
                   q.FieldByName(QStringLiteral("Kartennummer")).AsString().trimmed();
    }
}

void FleetboardUebernahme::LeseFahrzeugBereich(const QString &von, const QString &bis,
                                               QStringList &vins)
{
    THvbQuery q;
    q.SetConnection(m_kontext.Connection);
    q.SetSQL(QStringLiteral("Select * from FAHRZEUGE Where Mandant = :Mandant and RegNr between "
                            ":RegNrVon and :RegNrBis Order By RegNr "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
    q.ParamByName(QStringLiteral("RegNrVon")).SetAsString(von);
    q.ParamByName(QStringLiteral("RegNrBis")).SetAsString(bis);
    if (!q.Open())
        return;
    for (; !q.Eof(); q.Next())
        vins << q.FieldByName(QStringLiteral("VIN")).AsString().trimmed();
}

namespace {

/** "Nachname, Vorname" of a card (card id: nation sign padded to 3, then the number). */
QString KartenName(THvbConnection *c, int mandant, const QString &id)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("Select Nachname, Vorname from KARTEN Where Mandant = :Mandant and "
                            "Kartennummer = :Kartennummer "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Kartennummer")).SetAsString(id.mid(3).trimmed());
    if (!q.Open() || q.Eof())
        return QString();
    return QStringLiteral("%1, %2").arg(q.FieldByName(QStringLiteral("Nachname")).AsString(),
                                        q.FieldByName(QStringLiteral("Vorname")).AsString());
}

QString FahrzeugRegNr(THvbConnection *c, int mandant, const QString &vin)
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(
        QStringLiteral("Select RegNr from FAHRZEUGE Where Mandant = :Mandant and VIN = :VIN "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("VIN")).SetAsString(vin);
    if (!q.Open() || q.Eof())
        return QString();
    return q.FieldByName(QStringLiteral("RegNr")).AsString();
}

} // namespace

void FleetboardUebernahme::HinweisStammdaten(int code, const QString &id)
{
    ++m_stammdatenCodes;
    // The entry of the driver or vehicle the service named; no other entry is touched.
    for (QString &e : m_hinweise) {
        if (e.contains(QLatin1Char(';')) || e.trimmed() != id.trimmed())
            continue;
        const QString name = m_kind == 1 ? KartenName(m_kontext.Connection, m_mandant, e)
                                         : FahrzeugRegNr(m_kontext.Connection, m_mandant, e);
        e = QStringLiteral("%1;%2").arg(code).arg(name.isEmpty() ? e : name);
        break;
    }
}

void FleetboardUebernahme::HinweiseAusSession(FleetBordDownloadData &session)
{
    const auto &skipped = session.SkippedCombinations();
    for (; m_skippedSeen < skipped.size(); ++m_skippedSeen) {
        const FBSkippedCombination &s = skipped[m_skippedSeen];
        HinweisStammdaten(s.Code, s.Kind == 1 ? s.DriverCardID : s.VIN);
    }
}

void FleetboardUebernahme::HinweisHeruntergeladen(const DownloadData &item)
{
    const QString id = (m_kind == 1 ? item.DriverCardID : item.VIN).trimmed();
    for (QString &e : m_hinweise) {
        if (e.contains(QLatin1Char(';')) || e.trimmed() != id)
            continue;
        const QString name = m_kind == 1 ? KartenName(m_kontext.Connection, m_mandant, e)
                                         : FahrzeugRegNr(m_kontext.Connection, m_mandant, e);
        e = QStringLiteral("9;%1").arg(name.isEmpty() ? id : name);
        break;
    }
}

bool FleetboardUebernahme::PruefeErgebnis(int rc, FleetBordDownloadData &session)
{
    HinweiseAusSession(session);
    return rc == 0 || IstStammdatenCode(rc);
}

bool FleetboardUebernahme::Wiederholungsabfrage(int rc, const QString &datei,
                                                FleetBordDownloadData &session)
{
    if (rc == 0)
        return false;
    ++m_fehlversuche;
    if (m_retryState == 2 || m_fehlversuche > m_maxFehlversuche) {
        m_retryState = 2;
        m_abbruch = true;
        return true;
    }
    FleetboardRetryFrage f{session.ErrorText(), m_bereich,         m_herkunft, datei, rc,
                           m_fehlversuche,      m_maxFehlversuche, m_countdown};
    const FleetboardRetryAntwort a =
        m_hooks.wiederholung ? m_hooks.wiederholung(f) : FleetboardRetryAntwort{1, f.Maximum};
    if (a.Ergebnis == 1) {
        m_retryState = 1;
        m_maxFehlversuche = a.Maximum;
        if (m_maxFehlversuche < m_fehlversuche) {
            m_retryState = 2;
            m_abbruch = true;
            return true;
        }
    } else if (a.Ergebnis == 2) {
        m_retryState = 2;
        m_abbruch = true;
        return true;
    } else {
        m_retryState = 0;
    }
    Nachrichten();
    return false;
}

bool FleetboardUebernahme::ArchiviereDatei(const QString &container, QStringList &texte)
{
    const QFileInfo info(container);
    TObjSerienimport import(m_kontext.Connection);
    import.BenutzerDaten = m_kontext.Benutzer;
    import.MandantDaten = m_kontext.Mandant;
    import.SystemEinstellungen = m_kontext.SystemEinstellungen;
    import.Importverzeichnis = info.absolutePath();
    import.AutoImportVerzeichnis = m_kontext.AutoImportVerzeichnis;
    import.ImportModus = 3;
    import.MandantenAuswahl = m_kontext.MandantenAuswahl;
    import.ArchivOrt = m_kontext.ArchivOrt;
    import.FahrerAusFE = m_kontext.FahrerAusFE;
    import.OnHolderCreated = m_kontext.OnHolderCreated;
    bool fehler = false;
    bool fertig = false;
    import.OnDateiEreignis = [&](std::uint8_t phase, std::uint8_t status, bool &,
                                 const TRecDateiInfo &) {
        if (status == SerienStatus::Ok) {
            if (phase == SerienPhase::Fertig) {
                fertig = true;
    texte << QStringLiteral("OK");
}
return;
}
fehler = true;
texte << StatusText(status, import);
}
;
import.Dateinamen = {info.fileName()};
import.Dateiliste = info.fileName() + QLatin1Char(';');
import.Import();
return fertig && !fehler;
}

void FleetboardUebernahme::VerarbeiteDatei(const DownloadData &item,
                                           const TRecMandantFleetboard &row)
{
    QByteArray datei;
    if (!DecodeDownload(item, datei)) {
        Protokoll(QStringLiteral("- %1").arg(T("Datei nicht lesbar (Base64)")));
        return;
    }
    const QString name = FleetboardDateiname(item);
    if (name.isEmpty())
        return;
    const QString pfad = QDir(m_kontext.AutoImportVerzeichnis).filePath(name);
    const QString containerPfad = pfad.left(pfad.size() - 4) + QStringLiteral(".hvc");
    {
        thContainer c(containerPfad, thContainer::TOpenMode::Create);
        QBuffer buffer(&datei);
        buffer.open(QIODevice::ReadOnly);
        if (c.IsOpen())
            c.AddFromStream(name, &buffer, -1, // the current time of the machine
                            DownloadKind(item) == 1 ? TContainerFileType::DDD_C
                                                    : TContainerFileType::DDD_M);
    }
    if (!QFileInfo::exists(containerPfad))
        return;
    // DateiArchivieren
    Protokoll(containerPfad);
    Protokoll(QStringLiteral("- %1").arg(T("Datei heruntergeladen")));
    const TDateTime stempel = DownloadTimestamp(item);
    Status(3, T("Datei wird archiviert. Bitte warten..."));
    QStringList texte;
    const bool ok = ArchiviereDatei(containerPfad, texte);
    for (const QString &t : texte)
        if (!t.isEmpty())
            Protokoll(QStringLiteral("- %1").arg(
                t.compare(T("OK"), Qt::CaseInsensitive) == 0 ? T("Datei archiviert") : t));
    if (ok) {
        ++m_archiviert;
        // The span ends at the newest file archived, whatever order the files came in.
        m_bisArchiviert = std::max(m_bisArchiviert, stempel);
        Panel(2, QStringLiteral("%1: %2").arg(T("archiviert")).arg(m_archiviert));
        HinweisHeruntergeladen(item);
        return;
    }
    ++m_nichtArchiviert;
    Panel(3, QStringLiteral("%1: %2").arg(T("nicht archiviert")).arg(m_nichtArchiviert));
    Protokoll(QStringLiteral("- %1").arg(T("Datei nicht archiviert")));
    tuLogbuch log(m_kontext.Connection);
    log.Mandant = row.Mandant;
    log.Benutzer = m_logbuchBenutzer;
    log.Bereich = QStringLiteral("FLEETBOARD");
    log.Stufe = 30;
    for (const QString &m :
         {T("DRO|VANA Daten vom FleetBoard WebService holen [02082]"),
          QStringLiteral("=> %1").arg(QFileInfo(containerPfad).fileName()),
          QStringLiteral("=> %1").arg(texte.isEmpty() ? T("nicht archiviert") : texte.last())}) {
        log.Meldung = m;
        log.InsertMeldung();
    }
}

void FleetboardUebernahme::DownloadFlotte(int kind, bool automatisch, int rowId,
                                          const TRecMandantFleetboard &row,
                                          const FleetboardManuelleAuswahl &manuell)
{
    // 1. Reset.
    m_kind = kind;
    m_mandant = row.Mandant;
    FleetboardPeriod periode{0, Jetzt()};
    int verbindungen = 0;
    m_abbruch = false;
    m_retryState = 0;
    m_fehlversuche = 0;
    m_archiviert = 0;
    m_nichtArchiviert = 0;
    m_start = Jetzt();
    m_maxFehlversuche = row.Verbindung;
    m_countdown = row.VerbindungZeit;
    m_logbuchBenutzer = row.Benutzer.trimmed();
    if (m_logbuchBenutzer.isEmpty() && m_kontext.Benutzer)
        m_logbuchBenutzer = m_kontext.Benutzer->Rec.Benutzer;
    m_hinweise.clear();
    m_stammdatenCodes = 0;
    m_skippedSeen = 0;
    m_bisArchiviert = 0;
    m_vollstaendig = false;
    Panel(1, QStringLiteral("%1 Datensätze von %2 gelesen").arg(0).arg(0));
    Panel(2, QStringLiteral("%1: %2").arg(T("archiviert")).arg(0));
    Panel(3, QStringLiteral("%1: %2").arg(T("nicht archiviert")).arg(0));
    Panel(4, QString());

    // 2. Protocol head.
    Protokoll(T("Mandant") + QLatin1Char(':'));
    Protokoll(QStringLiteral("- %1 %2").arg(m_kontext.MandantNr).arg(m_kontext.MandantName));
    Protokoll(QString());
    Protokoll(T("Flottenname") + QLatin1Char(':'));
    Protokoll(QStringLiteral("- %1 %2").arg(row.Flottenname, row.FlottennameBez));
    Protokoll(QString());

    // 3. Connection, the passwords opened only on their way into it.
    FBConnectionParam c;
    c.URL = row.WebURL.trimmed();
    c.SubURL = row.WebSubURL.trimmed();
    c.Port = row.WebPort;
    c.Protocol = row.WebProtokoll == 0 ? 1 : 0;
    c.Fleetname = row.Flottenname;
    c.User = row.WebUser;
    Passwortschutz::openProtected(row.WebPasswort, c.Password);
    c.ProxyAddress = row.WebProxyIPAdresse;
    c.ProxyPort = row.WebProxyPort;
    c.ProxyUser = row.WebProxyUser;
    Passwortschutz::openProtected(row.WebProxyPasswort, c.ProxyPassword);
    c.TimeoutMs = m_kontext.TimeoutMs;

    // 4. and 5. Kind, period and search parameter.
    Protokoll(T(kind == 1 ? "Fahrer" : "Fahrzeuge").toUpper() + QLatin1Char(':'));
    bool bereichAktiv = false;
    QString von, bis, vonText, bisText;
    if (automatisch) {
        periode = SetzeSuchparameterAuto(row, Jetzt());
        bereichAktiv = kind == 1 ? row.UmfangFahrer == 1 : row.UmfangFahrzeug == 1;
        von = kind == 1 ? row.UmfangFahrerVon : row.UmfangFahrzeugVon;
        bis = kind == 1 ? row.UmfangFahrerBis : row.UmfangFahrzeugBis;
        vonText = von;
        bisText = bis;
    } else {
        if (manuell.UmfangZeit)
            periode = {manuell.Von, manuell.Bis};
        const int u = manuell.Umfang;
        bereichAktiv = kind == 1 ? (u == 1 || u == 3) : (u == 2 || u == 3);
        von = kind == 1 ? manuell.FahrerVon : manuell.RegNrVon;
        bis = kind == 1 ? manuell.FahrerBis : manuell.RegNrBis;
        vonText = kind == 1 ? manuell.FahrerVonText : manuell.RegNrVon;
        bisText = kind == 1 ? manuell.FahrerBisText : manuell.RegNrBis;
    }
    Protokoll(T("Zeitraum") + QLatin1Char(':'));
    if (periode.Von > 0)
        Protokoll(QStringLiteral("- %1: %2").arg(T("von"), ZeitText(periode.Von)));
    Protokoll(QStringLiteral("- %1: %2").arg(T("bis"), ZeitText(periode.Bis)));
    QStringList ids;
    if (bereichAktiv) {
        if (kind == 1)
            LeseKartenBereich(von, bis, ids);
        else
            LeseFahrzeugBereich(von, bis, ids);
        m_hinweise = ids;
        Protokoll(T(kind == 1 ? "Fahrer" : "Fahrzeug") + QLatin1Char(':'));
        Protokoll(QStringLiteral("- %1: %2").arg(T("von"), vonText));
        Protokoll(QStringLiteral("- %1: %2").arg(T("bis"), bisText));
    }
    FBSearchParamList liste;
    liste.AddSearchParamText(static_cast<std::uint8_t>(kind), kind == 1 ? &ids : nullptr,
                             kind == 2 ? &ids : nullptr, QString(), QString(), QString(),
                             periode.Von, periode.Bis);

    // 6. The session.
    FleetBordDownloadData session(m_kontext.Namespaces);
    const auto fortschritt = [this](FleetBordDownloadData &s) {
        Panel(1, QStringLiteral("%1 Datensätze von %2 gelesen")
                     .arg(s.DeliveredCount())
                     .arg(s.ExpectedCount()));
        if (m_hooks.fortschritt)
            m_hooks.fortschritt(s.DeliveredCount(), s.ExpectedCount());
        const int sek = static_cast<int>((Jetzt() - m_start) * 86400.0 + 0.5);
        Panel(4, QTime(0, 0).addSecs(sek).toString(QStringLiteral("HH:mm:ss")));
        Nachrichten();
    };
    session.OnCountDone = [this, fortschritt](FleetBordDownloadData &s) {
        if (m_hooks.fortschrittSichtbar)
            m_hooks.fortschrittSichtbar(true);
        fortschritt(s);
    };
    session.OnFinished = [this, fortschritt](FleetBordDownloadData &s) {
        if (m_hooks.fortschrittSichtbar)
            m_hooks.fortschrittSichtbar(false);
        fortschritt(s);
    };
    session.OnBeforeRequest = [this](FleetBordDownloadData &) {
        Status(2, T("Download wird durchgeführt. Bitte warten..."));
        Nachrichten();
    };
    session.OnAfterResponse = [this](FleetBordDownloadData &) { Nachrichten(); };

    // 7. Connection loop.
    bool fertig = false;
    std::optional<DownloadData> item;
    QString aktuelleDatei;
    while (!fertig && !m_abbruch) {
        ++verbindungen;
        m_bereich = T("Verbindung Web-Server");
        m_herkunft = QStringLiteral("FLEETBOARD");
        std::int64_t stueck = 0;
        int rc = session.StartDownload(c, liste, item);
        if (PruefeErgebnis(rc, session)) {
            Protokoll(QString());
            Protokoll(T("Download"));
            while (!m_abbruch && session.ExpectedCount() > 0) {
                if (item) {
                    ++stueck;
                    fortschritt(session);
                    aktuelleDatei = FleetboardDateiname(*item);
                    VerarbeiteDatei(*item, row);
                } else if (session.EndOfData() &&
                           (stueck >= session.ExpectedCount() ||
                            session.DeliveredCount() >= session.ExpectedCount() ||
                            session.Finished())) {
                    break;
                }
                rc = session.NextDownload(item);
                if (PruefeErgebnis(rc, session))
                    continue;
                ++verbindungen;
                m_bereich = QStringLiteral("%1. %2")
                                .arg(verbindungen)
                                .arg(T("Folgeverbindung FleetBoard Web-Server nach Download"));
                m_herkunft = QStringLiteral("FLEETBOARD");
                if (Wiederholungsabfrage(rc, aktuelleDatei, session))
                    break;
            }
            if (!m_abbruch)
                m_vollstaendig =
                    session.ExpectedCount() > 0 && m_archiviert == session.ExpectedCount();
            fertig = true;
        } else if (!session.EndOfData()) {
            fertig = Wiederholungsabfrage(rc, aktuelleDatei, session);
        } else {
            fertig = true;
        }
    }

    // 8. to 10.
    if (session.ExpectedCount() == 0) {
        if (verbindungen < m_maxFehlversuche)
            Protokoll(T("Keine Daten zum Download vorhanden !"));
        else
            Protokoll(QStringLiteral("Download nach %1 fehlgeschlagenen Verbindungsprüfungen zum "
                                     "Web-Server abgebrochen !")
                          .arg(verbindungen));
    }
    Protokoll(QString());
    if (m_stammdatenCodes > 0 && !m_hinweise.isEmpty()) {
        Protokoll(T("Hinweis"));
        const std::map<int, const char *> texte = {
            {7000001, "Stammdatensatz Fahrer/Fahrzeug nicht in FleetBoard angelegt/verfügbar"},
            {7000006, "Stammdatensatz Fahrzeug nicht in FleetBoard angelegt/verfügbar"},
            {7000052, "Stammdatensatz Fahrerkarte nicht in FleetBoard angelegt/verfügbar"}};
        for (const QString &e : m_hinweise) {
            const int p = e.indexOf(QLatin1Char(';'));
            const int code = p < 0 ? 0 : e.left(p).toInt();
            const auto t = texte.find(code);
            if (t != texte.end())
                Protokoll(QStringLiteral("- %1: %2").arg(T(t->second), e.mid(p + 1)));
        }
    }
    Protokoll(QString());
    session.CloseSession();

    // 11. The span moves only when every expected file was archived.
    if (m_vollstaendig && rowId > 0) {
        tuMandantFleetboard t(m_kontext.Connection);
        t.ID = rowId;
        t.ReadSatz();
        if (t.GetFehlercode() == 0 && t.ID == rowId) {
            t.Rec.LtzDownload = Jetzt();
            t.Rec.LtzDownloadVon = periode.Von;
            t.Rec.LtzDownloadBis = m_bisArchiviert;
            t.UpdateSatz();
        }
    }
}
