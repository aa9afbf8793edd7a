#include "reader_windows.h"

#include "fo_DROVANA_VPN_Main.h"
#include "fo_EditEinstellungenSK.h"

#include <QPointer>

#include <memory>

namespace {

/** A window of the main window, created on first use and freed with it. */
template <typename W> struct Einmalig
{
    std::shared_ptr<QPointer<W>> fenster = std::make_shared<QPointer<W>>();

    W &Hole(TfoDROVANA_VPN_Main &haupt) const
    {
        if (!*fenster)
            *fenster = new W(&haupt);
        return **fenster;
    }
};

} // namespace

void RegistriereFensterSK(TfoDROVANA_VPN_Main &haupt)
{
    const Einmalig<TfoEditEinstellungenSK> einstellungen;
    haupt.SetOeffner(TfoDROVANA_VPN_Main::Fenster::Einstellungen,
                     [einstellungen](TfoDROVANA_VPN_Main &h, TEinstellungen &e,
                                     const TRecBenutzer &b) {
                         TfoEditEinstellungenSK &w = einstellungen.Hole(h);
                         w.Execute(e, b);
                         e = w.Einstellungen();
                         return true;
                     });
}
