/*
 * Carries out the actions offered on a day cell, as free functions that get the window, its inputs
 * and the day handed in. The inputs hold optional callbacks: EnableArchiveDayMenu disables the
 * entries whose callback is missing, and the opening functions then call them. The two disc
 * functions prepare the detail view with colours and data before they execute it.
 */
#include "archive_day_actions.h"

#include "archive_view_inputs.h"
#include "archivtaggrid.h"
#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "tu_Mandant.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "un_SBTypes.h"

#include <QAction>

TRecVorgabenListenauswahl ArchiveDay(int id, double datum)
{
    TRecVorgabenListenauswahl v;
    v.ID = id;
    v.DatumVon = datum;
    v.DatumBis = datum;
    return v;
}

// An entry needs both the day's flag in m and its callback. The exception is pmSonstigeZeiten,
// which depends on the callback and the kind of record alone.
void EnableArchiveDayMenu(TArchivTagMenue &menue, const ArchivAnzeige::TTagMenue &m,
                          const ArchiveViewInputs &inputs, bool fahrzeug)
{
    menue.pmDisposition->setEnabled(m.Disposition && inputs.OnDisposition != nullptr);
    const bool protokoll = (fahrzeug ? inputs.OnFahrzeugTaetigkeitsprotokoll
                                     : inputs.OnTaetigkeitsprotokoll) != nullptr;
    menue.pmTaetigkeitsprotokoll->setEnabled(m.Protokoll && protokoll);
    menue.pmSonstigeZeiten->setEnabled(inputs.OnSonstigeZeiten != nullptr && !fahrzeug);
    // Editing goes through the same callback as the activity report, hence the shared test.
    menue.pmEditDigitaleDaten->setEnabled(m.DigitaleDaten && protokoll);
    menue.pmAuswertungSDateien->setEnabled(m.SDateien && inputs.OnAuswertungSDateien != nullptr);
    menue.pmAuswertungGPSDaten->setEnabled(m.GPS && inputs.OnGPSRoutendaten != nullptr);
}

// The callback is called without a test, so the caller must have checked it. File origin and text
// are read from the menu action itself, which must therefore still be filled for this day. Without
// a day object the route opens with device -1 and origin 0.
void OpenArchiveGpsRoute(const TArchivTagMenue &menue, const ArchiveViewInputs &inputs, int id,
                         double datum, const TObjTag *tag, bool fahrzeug)
{
    TRecVorgabenListenauswahl v = ArchiveDay(id, datum);
    int geraet = -1;
    int herkunft = 0;
    if (tag) {
        v.Text = menue.pmAuswertungGPSDaten->statusTip();
        herkunft = menue.pmAuswertungGPSDaten->data().toInt();
        geraet = tag->Slots[TObjTag::SlotGPS].ID;
    }
    inputs.OnGPSRoutendaten(v, herkunft, geraet, fahrzeug);
}

void LoadArchiveFile(TfoAbsBasis &window, const ArchiveViewInputs &inputs, int herkunft,
                     const QString &pfad)
{
    if (pfad.isEmpty() || !inputs.DTGDaten || !inputs.OnLadeArchivdatei)
        return;
    // Asks only when the holder has data that are not archived yet; any answer but Yes keeps them
    // and loads nothing.
    if (inputs.DTGDaten->HatDaten() && !inputs.DTGDaten->IsArchiviert() &&
        ShowUserMessage(8, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    inputs.OnLadeArchivdatei(window, inputs.DTGDaten,
                             window.Mandant ? window.Mandant->Rec.ArchivVerzeichnis : QString(),
                             herkunft, pfad);
}

bool ShowStoredDisc(const std::function<TfoSchaublattDetailansicht &()> &view,
                    THvbConnection *connection, bool lokal, int id, int modus, bool anzeigen,
                    std::unique_ptr<TObjSchaublatt> &gezeigt)
{
    auto sb = std::make_unique<TObjSchaublatt>();
    // Reading comes before view(), so a failed read does not make the caller create a window.
    if (!SBDetail::readDisc(connection, id, lokal, *sb))
        return false;
    TfoSchaublattDetailansicht &w = view();
    TRecTaetigkeitsFarben farben;
    InitTaetigkeitsFarben(farben);
    w.SetFarben(farben);
    w.SetKMBearbeitbar(true);
    // The view gets the new disc before gezeigt lets go of the previous one; the other way round
    // it would be left with a destroyed disc. Moving the unique_ptr does not move the disc, so the
    // pointer given here stays valid.
    w.SetSchaublatt(sb.get(), modus);
    // The view shows the disc until the next one (paging keeps the view open).
    gezeigt = std::move(sb);
    w.Execute(anzeigen);
    return modus == 1 && w.Geloescht();
}

void ShowFileAsDisc(TfoSchaublattDetailansicht &w, const TfoAbsBasis &window, bool lokal,
                    int herkunft, const QString &pfad, bool anzeigen, double datum)
{
    if (pfad.isEmpty())
        return;
    window.Debug(QStringLiteral("TfoArchivUebersicht.ZeigeDateiAlsSB"), 0);
    w.SetZeitanzeige(lokal ? 1 : 0);
    TRecTaetigkeitsFarben farben;
    InitTaetigkeitsFarben(farben);
    w.SetFarben(farben);
    window.Debug(QStringLiteral("TfoArchivUebersicht.ZeigeDateiAlsSB.DTGDaten"));
    w.SetDTGDaten({std::uint8_t(herkunft), pfad, datum});
    window.Debug(QStringLiteral("TfoArchivUebersicht.ZeigeDateiAlsSB.Execute"));
    w.Execute(anzeigen);
    window.Debug(QStringLiteral("TfoArchivUebersicht.ZeigeDateiAlsSB"), 2);
}
