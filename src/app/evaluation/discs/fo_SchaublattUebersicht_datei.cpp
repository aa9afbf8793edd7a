/*
 * Turns one downloaded driver card into events of an ActivityGathering. The record is first
 * checked for kind, existence and readability, each failure with its own result. The gathering's
 * selection is then narrowed to the card's number and, given a connection, the database is read
 * before the card's visible activities are appended. The selection stays changed for the caller
 * afterwards.
 */
#include "fo_SchaublattUebersicht_datei.h"

#include "activity_gathering.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"
#include "un_UniEreignis.h"

#include <QFileInfo>

DispositionFileResult readDispositionFile(ActivityGathering &gathering,
                                          const DispositionArchiveFile &datei,
                                          bool ungesteckteZeiten, THvbConnection *connection,
                                          QString *kartennummer)
{
    // Comes before the checks, so a refused or unreadable file does not leave the events of an
    // earlier call in the list.
    gathering.Clear();
    if (datei.Satzart < 3 || datei.Satzart > 6)
        return DispositionFileResult::KeineKarte;
    if (!QFileInfo::exists(datei.Dateiname))
        return DispositionFileResult::Fehlt;
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    if (!karte.LoadFromFile(datei.Dateiname, false))
        return DispositionFileResult::Unlesbar;
    karte.VervollstaendigeTaetigkeiten(false);
    const QString nummer = karte.GetKartennummer().trimmed();
    // Written once the card has loaded; on the early returns the caller's string keeps its old
    // value.
    if (kartennummer)
        *kartennummer = nummer;

    // The archive's other times and chart discs of the card and period (no archived days: the
    // file is the card's data).
    GatheringSelection auswahl = gathering.Selection();
    auswahl.KartenNr = true;
    auswahl.Name = false;
    // Both ends of the range carry the same number, so it covers this one card. The period and
    // Mandant stay as the caller had selected them.
    auswahl.KartenNrVon = nummer;
    auswahl.KartenNrBis = nummer;
    auswahl.Satzart = {-1, -1, -1, -1};
    auswahl.Schaublatt = true;
    gathering.SetSelection(auswahl);
    if (connection) {
        gathering.SetVeraltet();
        gathering.LeseDaten(connection);
    }

    TRecUniEreignis basis;
    basis.Mandant = auswahl.Mandant;
    basis.Kartennummer = nummer;
    basis.Nachname = karte.GetNachname();
    basis.Vorname = karte.GetVorname();
    basis.Herkunft = 4;
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj *a = karte.GetTaetigkeit(i);
        if (!a || a->Ende <= a->Zeit)
            continue;
        if (!TObjDTGKarte::IsEreignisSichtbar(*a, ungesteckteZeiten, false))
            continue;
        TRecUniEreignis e = basis;
        karte.GetSpezifischeBedingungen(e.Bedingung, e.BedingungZeit, a->Zeit, a->Ende);
        const bool gesteckt = a->Kartenstatus == 0;
        // Fahrstatus 0 without an inserted card gives kind 4; with Fahrstatus 1 the activity is
        // kept and flagged below as a manual entry.
        e.Typ = !gesteckt && a->Fahrstatus == 0 ? 4 : a->Aktivitaet;
        e.Datum = DateOnly(a->Zeit);
        e.Beginn = a->Zeit;
        e.Ende = a->Ende;
        e.Dauer = a->Dauer;
        // Fahrstatus has two readings: team driving with the card inserted, a manual entry without
        // it.
        e.Team = gesteckt && a->Fahrstatus == 1 ? 1 : 0;
        e.KarteGesteckt = gesteckt ? 1 : 0;
        if (!gesteckt && a->Fahrstatus == 1)
            e.Flags[0] = 1; // entered by hand
        if (gesteckt)
            e.RegNr = a->Kennzeichen.trimmed().isEmpty() ? a->Fahrzeug.trimmed()
                                                         : a->Kennzeichen.trimmed();
        gathering.AddEreignis(e);
    }
    return DispositionFileResult::Gelesen;
}
