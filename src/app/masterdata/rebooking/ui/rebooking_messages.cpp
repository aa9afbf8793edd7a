/*
 * Turns a RebookingResult into one message box. Ok is tested first, then Abgebrochen, and what
 * remains counts as a failure. The failure text also goes to addFehler before the box opens; an
 * empty addFehler is skipped.
 */
#include "rebooking_messages.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_Umbuchen.h"

void ShowRebookingResult(const RebookingResult &r,
                         const std::function<void(const QString &)> &addFehler)
{
    if (r.Ok) {
        ShowUserMessage(TranslateText("Umbuchen erfolgreich durchgeführt !"), mtInformation,
                        {mbOK});
        return;
    }
    if (r.Abgebrochen) {
        ShowUserMessage(TranslateText("Umbuchen durch Anwender abgebrochen. Verarbeitung wird "
                                      "zurückgesetzt"),
                        mtWarning, {mbOK});
        return;
    }
    const QString text = MessageText(268, {r.Fehler});
    if (addFehler)
        addFehler(text);
    ShowUserMessage(text, mtError, {mbOK});
}
