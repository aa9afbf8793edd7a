/*
 * Carries one archiving run from the stored settings to the closing message number. Start copies
 * the tenant's settings into the shared holder, lets the holder archive its data and reduces
 * result and error code to one of three outcomes. Meldung reads that stored outcome, so it belongs
 * after Start; before the first run it gives 127. NichtEUHinweis likewise looks at what the holder
 * recorded while archiving.
 */
#include "archivingrun.h"

#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

ArchivingRun::ArchivingRun(TDTGDaten &halter, THvbConnection *connection)
    : m_halter(halter), m_connection(connection)
{
}

QString ArchivingRun::Titel() const
{
    // Vehicle-unit data takes precedence; the card's origin is the fallback, even when no card is
    // loaded.
    const int herkunft =
        m_halter.StatusFE.Geladen ? m_halter.StatusFE.Herkunft : m_halter.StatusFK.Herkunft;
    return TranslateText(QStringLiteral("Archivierung")) + QLatin1Char(' ') +
           GetHerkunftText(herkunft);
}

ArchivingRun::Outcome ArchivingRun::Start()
{
    const auto protokoll = [this](bool mitZeit, const QString &text) {
        if (Protokoll)
            Protokoll(mitZeit, text);
    };
    m_whitelist.clear();
    tuEinstellungen einstellungen(m_connection);
    const TRecEinstellungenAllgemein rec =
        einstellungen.GetEinstellungenAllgemein(Mandant, Benutzer);
    // The switch chooses only the protocol line. The rule value itself goes to the holder
    // unchanged below, including values that land in the default branch.
    switch (rec.MandantArchivierung) {
    case TDTGDaten::RegelDownloadDatei:
        protokoll(true, TranslateText(QStringLiteral("Mandant lt. Download-Datei")));
        break;
    case TDTGDaten::RegelWhitelist:
        protokoll(true, TranslateText(QStringLiteral("Mandant lt. Whitelist")));
        break;
    default:
        protokoll(true, TranslateText(QStringLiteral("Mandant lt. Anmeldung")));
        break;
    }
    // The holder writes into a list owned by this object, so the pointer is lent only for the
    // duration of Archiviere and taken back on both ways out.
    m_halter.WhitelistNeu = &m_whitelist;
    m_halter.MandantRegel = rec.MandantArchivierung;
    m_halter.Archivierungsmodus = rec.Archivierungsziel;
    m_halter.KartenAnlegen = rec.KartenstammAusFE;
    m_halter.AutoImportVerzeichnis = rec.AutoimportVerzeichnis;
    try {
        m_ergebnis = m_halter.Archiviere();
    } catch (...) {
        // On an exception the result and outcome members keep their previous values, since neither
        // assignment is reached.
        m_halter.WhitelistNeu = nullptr;
        throw;
    }
    m_halter.WhitelistNeu = nullptr;

    if (m_ergebnis == ArchiveResult::Archived) {
        m_outcome = Outcome::Archived;
    } else if (m_ergebnis == ArchiveResult::RefusedByTenantRule ||
               (m_ergebnis == ArchiveResult::Failed && m_halter.LetzterFehler.Code == -6)) {
        // A plain Failed with error code -6 is handled like a refusal by the tenant rule.
        protokoll(true, MessageText(244));
        m_outcome = Outcome::Whitelist;
    } else {
        // A failed vehicle-unit run and a failed card run are both reported: a card
        // that was not archived must not end the run without a word.
        if (m_halter.LetzterFehler.Code == -7)
            protokoll(true,
                      TranslateText(QStringLiteral("Fehler Archivdateientabelle/Satzzähler")));
        m_outcome = Outcome::Failed;
    }
    return m_outcome;
}

int ArchivingRun::Meldung() const
{
    switch (m_outcome) {
    case Outcome::Archived:
        return 126;
    case Outcome::Whitelist:
        return 244;
    case Outcome::Failed:
        break;
    }
    return 127;
}

bool ArchivingRun::NichtEUHinweis() const
{
    if (!Protokoll || !m_halter.NichtEUKonform || !GetLanguageCode().isEmpty())
        return false;
    const QString linie(190, QLatin1Char('='));
    // The six texts go into one arg call, which replaces all placeholders in a single pass. A file
    // name that contains "%1" is therefore not expanded.
    const QString zeile =
        QStringLiteral("%1: %2 %3 (%4 %5 %6)")
            .arg(TranslateText(QStringLiteral("Hinweis")).toUpper(),
                 TranslateText(QStringLiteral("Nicht EU-konforme Datei archiviert")),
                 m_halter.LetzteImportdatei, TranslateText(QStringLiteral("Originaldatei")),
                 TranslateText(QStringLiteral("in")), RepariertVerzeichnis);
    Protokoll(false, linie);
    Protokoll(true, zeile);
    Protokoll(false, linie);
    return true;
}
