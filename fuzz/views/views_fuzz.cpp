// libFuzzer target: any file through the vehicle-unit and the card loader; whatever a loader
// accepts builds every row of its views (all sections, drivers, days, day lists and sums).

#include "c1030c.h"
#include "fr_FEDateiLesen_logic.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_DTGKarte_anzeige.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// libFuzzer calls this once before the first input, so the Qt application is set up one time and
// then shared by the whole run.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // This must come before the application object is built, because its constructor picks the
    // platform plugin from this variable.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so the object outlives this function; Qt keeps a reference to argc for as long as
    // the application exists.
    static QGuiApplication app(*argc, *argv); // fonts of the grid model
    return 0;
}

namespace {

// Walks the subtree below n depth first, parent before children.
void AlleKnoten(VuDisplay &anzeige, ViewNode *n)
{
    anzeige.Auswahl(n);
    anzeige.TageslisteDoppelklick(1);
    // Selecting n again lets the walk go on from n whatever the double click has selected.
    anzeige.Auswahl(n);
    for (int i = 0; i < n->Count(); ++i)
        AlleKnoten(anzeige, n->Child(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A copy of the input; both loaders get the same bytes, whether or not the first accepts them.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    if (dtco.LoadFromBytes(bytes)) {
        dtco.BuildLists(1, false);
        VuDisplay anzeige;
        // The display keeps working on dtco, which is declared first and therefore destroyed last.
        anzeige.SetDTCO(&dtco);
        anzeige.ZeigeDTCO();
        for (int i = 0; i < anzeige.Baum.Count(); ++i)
            AlleKnoten(anzeige, anzeige.Baum.Top(i));
    }

    QBuffer buffer;
    // The data has to be set before open, since QBuffer ignores setData on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    if (karte.LoadFromStream(buffer, false)) {
        ViewList liste;
        THStringGrid tagesliste;
        THStringGrid tagessumme;
        tagessumme.SetColCount(7);
        ViewTimeBar bar1;
        ViewTimeBar bar2;
        CardDisplay anzeige(karte);
        // The widgets are handed over by address and declared before the display, so they outlive
        // it.
        anzeige.Liste = &liste;
        anzeige.Tagesliste = &tagesliste;
        anzeige.Tagessumme = &tagessumme;
        anzeige.Zeitstrahl1 = &bar1;
        anzeige.Zeitstrahl2 = &bar2;
        anzeige.BuildTagesKnoten();
        for (int b = 0; b <= 10; ++b)
            anzeige.ZeigeBereich(b);
        for (const QString &tag : anzeige.TagesKnoten()) {
            anzeige.ZeigeTagesTaetigkeiten(tag, false);
            anzeige.ZeigeTagesTaetigkeiten(tag, true);
        }
        anzeige.ZeigeKontrollkarteBereich(0);
        anzeige.ZeigeUnternehmenskarteBereich(0);
    }
    return 0;
}
