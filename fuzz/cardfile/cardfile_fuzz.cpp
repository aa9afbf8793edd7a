// libFuzzer target: a card download file through the card data object, with every derived
// list built and the file written back.

#include "un_DTGKarte.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// Loads the input as a card file from memory and, if it is accepted, runs the calls that complete,
// assign, list and look up its data, then saves the card to a second buffer. The application
// object is created once, before the first input, and lives until the process ends. Nothing is
// compared, so the target looks for crashes and sanitizer reports.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv); // the signature binding asks for the program folder
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), qsizetype(size));
    buffer.open(QIODevice::ReadOnly);

    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    // Input that the loader refuses ends here; the calls below work on a loaded card.
    if (!karte.LoadFromStream(buffer, false))
        return 0;
    karte.VervollstaendigeTaetigkeiten(false);
    karte.OrdneKilometerstaendeZu();
    // A loaded card may hold no activities, and then there is no entry 0 to fetch.
    if (karte.GetTaetigkeitsAnzahl() > 0) {
        const TFahrerEventsObj *e = karte.GetTaetigkeit(0);
        karte.OrdneFahrzeugZu(0, e->Kennzeichen, e->Tag);
        (void)e->Schluessel();
        (void)e->TagText();
    }
    karte.BuildOrtsdaten();
    QStringList liste;
    karte.BuildFahrzeugListe(liste, false);
    karte.GetFahrzeugeDesTages(liste, karte.ErsteZeit());
    QString text;
    karte.GetLandRegionText(1, karte.ErsteZeit(), text);
    std::int32_t typ = 0;
    double zeit = 0;
    karte.GetSpezifischeBedingungen(typ, zeit, karte.ErsteZeit(), karte.LetzteZeit());
    (void)karte.GetKartennummer();
    (void)karte.GetNachname();
    (void)karte.GetGeburtsdatum();
    (void)karte.GetLetzterDownload();
    for (const TKontrollaktivitaet &k : karte.GetKontrollaktivitaeten())
        (void)k.Kennzeichen.size();

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    karte.GetCard().SaveToStream(out);
    return 0;
}
