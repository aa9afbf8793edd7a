/*
 * Decides which terminals are marked for a firmware upload, either for the whole list at once or
 * for one terminal on a click. Both ways follow one rule: a mark needs a known newest version, a
 * known terminal version, and the latter must be older.
 */
#include "firmwarecheck.h"

#include "transtexts.h"

#include "tu_hcomplib_text.h"

void setFirmwareMarks(std::vector<TFirmwareTerminal> &terminals, int neueste)
{
    // Earlier marks are overwritten. With newest 5, version 4 is marked, while 5 and -1 are not.
    for (TFirmwareTerminal &t : terminals)
        t.Auswahl = t.Version >= 0 && neueste >= 0 && t.Version < neueste ? 1 : 0;
}

QString WechsleFirmwareMarkierung(TFirmwareTerminal &terminal, int neueste)
{
    const bool vorher = terminal.Auswahl > 0;
    terminal.Auswahl = vorher ? 0 : 1;
    QString meldung;
    // The mark is toggled first and then forced off in each refusing case. A message arises only
    // when the click tried to set the mark; clearing one is silent. The missing file is tested
    // first, so its message wins over that of an unread version.
    if (neueste < 0) {
        if (!vorher)
            meldung = TranslateText("(327) Kein Firmwareaktualisierung möglich, da keine "
                                    "Firmwaredateien für das Indoorterminal gefunden wurde.");
        terminal.Auswahl = 0;
    } else if (terminal.Version < 0) {
        if (terminal.Auswahl)
            meldung = FillPlaceholders(
                TranslateText("(329) Bitte zuerst Firmwareversion des Terminals \"%s\" ermitteln."),
                {terminal.Terminal});
        terminal.Auswahl = 0;
    } else if (terminal.Version >= neueste) {
        if (terminal.Auswahl)
            meldung = FillPlaceholders(
                TranslateText("(328) Keine Firmwareaktualisierung nötig, da die Version der "
                              "Firmware des Terminals \"%s\" aktuell ist."),
                {terminal.Terminal});
        terminal.Auswahl = 0;
    }
    return meldung;
}
