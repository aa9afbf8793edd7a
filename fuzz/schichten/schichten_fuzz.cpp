// libFuzzer target: any file through the driver-card and the vehicle-unit loaders; whatever one
// accepts goes day by day through the shift protocol's readers (the way of cutting taken from the
// input's first byte), the shift engine and the grid rows.

#include "c1030c.h"
#include "fo_SchaublattprotokollFahrer_logic.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

/** At most this many days of a file are read (a damaged file may claim centuries). */
constexpr int kMaxTage = 400;

void schichten(Schichtprotokoll::ShiftEvents &events)
{
    THStringGrid grid;
    Schichtprotokoll::ShiftGrid rows(grid);
    rows.InitGrid();
    const Schichtprotokoll::Optionen o;
    events.BildeSchichten(o, [&](const TObjFahrerTageswert &s) { rows.AddSchichtZeile(s, o); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // the grid model's fonts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Schichtprotokoll::ShiftSelection auswahl;
    auswahl.Herkunft = size > 0 ? data[0] % 7 : 0;
    auswahl.HerkunftInfo = size > 0 ? (data[0] >> 3) % 2 : 0;
    TRecUniEreignis fahrer;
    fahrer.Kartennummer = QStringLiteral("D0000000000001");
    fahrer.Nachname = QStringLiteral("Muster");

    {
        TObjDTGKarte karte;
        karte.SetSignaturPruefung(false);
        QByteArray kopie = bytes;
        QBuffer puffer(&kopie);
        puffer.open(QIODevice::ReadOnly);
        if (karte.LoadFromStream(puffer, false)) {
            karte.VervollstaendigeTaetigkeiten(false);
            Schichtprotokoll::ShiftEvents events;
            Schichtprotokoll::ShiftReader reader(events);
            reader.SetSelection(auswahl);
            if (karte.GetTaetigkeitsAnzahl() > 0) {
                const double erster = std::floor(karte.GetTaetigkeit(0)->Zeit);
                for (int t = 0; t < kMaxTage; ++t)
                    reader.readCardDay(karte, erster + t, fahrer);
            }
            schichten(events);
        }
    }
    {
        TObjDTCO dtco;
        dtco.SetSignaturPruefung(false);
        if (dtco.LoadFromBytes(bytes)) {
            dtco.BuildLists(1, false);
            Schichtprotokoll::ShiftEvents events;
            Schichtprotokoll::ShiftReader reader(events);
            reader.SetSelection(auswahl);
            const auto &liste = dtco.GetFahrerListe();
            for (int f = 0; f < liste.Count(); ++f) {
                const TObjFahrerEintrag &eintrag = *liste.Object(f);
                if (!eintrag.Karte || eintrag.Tage.Count() == 0)
                    continue;
                const QString schluessel = GetKartenSchluessel(eintrag.Karte->Karte);
                const int tage = std::min(eintrag.Tage.Count(), kMaxTage);
                for (int t = 0; t < tage; ++t)
                    reader.readVehicleUnitDay(dtco, std::floor(eintrag.Tage.Object(t)->Datum),
                                              schluessel, fahrer);
            }
            schichten(events);
        }
    }
    return 0;
}
