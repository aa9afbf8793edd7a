#include "transumgebung.h"

#include "dsrecords.h"

#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Logbuch.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"

#include <QDir>

TTransTerminalEinstellungen LeseTerminalEinstellungen(int mandant, tuEinstellungen &einstellungen)
{
    TTransTerminalEinstellungen rec;
    if (!einstellungen.LeseSchluessel(mandant, QStringLiteral("TERMINAL01")))
        return rec;
    const QStringList werte = einstellungen.Rec.Wert_Char.split(QLatin1Char(';'));
    int *const ziele[] = {&rec.Routerwartezeit, &rec.RASWartezeit, &rec.RASGesamtzeit,
                          &rec.Versuche, &rec.Wiederholintervall};
    for (int i = 0; i < 5 && i < werte.size(); ++i) {
        bool ok = false;
        const int wert = werte.at(i).trimmed().toInt(&ok);
        if (ok)
            *ziele[i] = wert;
    }
    return rec;
}

QString HoleAutoimportVerzeichnis(int mandant, const QString &benutzer,
                                  tuEinstellungen &einstellungen)
{
    const QString verzeichnis =
        einstellungen.GetEinstellungenAllgemein(mandant, benutzer).AutoimportVerzeichnis;
    if (verzeichnis.trimmed().isEmpty())
        return {};
    return AddBackslash(QDir::fromNativeSeparators(verzeichnis));
}

TTransDatenbankUmgebung::TTransDatenbankUmgebung(THvbConnection *connection, int mandant,
                                                 const QString &benutzer)
    : m_connection(connection), m_mandant(mandant), m_benutzer(benutzer)
{
}

TTransDatenbankUmgebung::~TTransDatenbankUmgebung() = default;

tuEinstellungen &TTransDatenbankUmgebung::Einstellungen()
{
    if (!m_einstellungen)
        m_einstellungen = std::make_unique<tuEinstellungen>(m_connection);
    return *m_einstellungen;
}

void TTransDatenbankUmgebung::Protokoll(const QString &line, int level)
{
    if (!m_logbuch)
        m_logbuch = std::make_unique<tuLogbuch>(m_connection);
    m_logbuch->Mandant = m_mandant;
    m_logbuch->Benutzer = m_benutzer;
    m_logbuch->Bereich = QStringLiteral("TRANSFER");
    m_logbuch->Meldung = line;
    m_logbuch->Stufe = level;
    m_fehler = m_logbuch->InsertMeldung() ? QString() : QStringLiteral("Logbuch: ") + line.left(40);
}

void TTransDatenbankUmgebung::saveTerminal(const TRecTerminal &terminal)
{
    if (!m_terminal)
        m_terminal = std::make_unique<tuTerminal>(m_connection);
    tuTerminal &t = *m_terminal;
    // The row is the one of the key, never another terminal's: tenant and number decide.
    const int id = t.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
                              {terminal.Mandant, terminal.Terminal});
    if (id <= 0) {
        m_fehler = t.GetFehlercode() == TuFehler::NichtVorhanden || t.GetFehlertext().isEmpty()
                       ? QStringLiteral("TERMINAL '%1' nicht gefunden").arg(terminal.Terminal)
                       : t.GetFehlertext();
        return;
    }
    t.ID = id;
    t.Rec = terminal;
    t.UpdateSatz();
    m_fehler = t.GetFehlercode() != 0 ? t.GetFehlertext() : QString();
}

QString TTransDatenbankUmgebung::AutoimportVerzeichnis()
{
    return HoleAutoimportVerzeichnis(m_mandant, m_benutzer, Einstellungen());
}

bool TTransDatenbankUmgebung::Archivkarten(std::vector<TWhitelistKarte> &karten)
{
    karten.clear();
    tuKarten tabelle(m_connection);
    std::vector<TRecArchivkarte> rows;
    if (!tabelle.readArchiveCards(rows)) {
        m_fehler = tabelle.GetFehlertext();
        return false;
    }
    for (const TRecArchivkarte &r : rows) {
        TWhitelistKarte k;
        k.Kartentyp = r.Kartentyp;
        k.Mitgliedsstaat = QString::number(r.Mitgliedsstaat);
        k.Kartennummer = r.Kartennummer;
        k.LtzAusleseDatumFE = r.LtzAusleseDatum_FE;
        k.LtzAusleseDatumFK = r.LtzAusleseDatum_FK;
        k.IdentKennung = r.IdentKennung;
        k.TresorDataSpeed = r.TresorDataSpeed;
        karten.push_back(k);
    }
    m_fehler.clear();
    return true;
}
