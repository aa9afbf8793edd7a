/*
 * Gives the master-data windows shared helpers for widths measured in letters, the data panel's
 * layout, printing with listed errors, and the question about an open choice before closing.
 */
#include "masterdata_window_parts.h"

#include "fo_AbsBasis.h"
#include "un_Fehlertexte.h"
#include "upprtgrd.h"

#include <QFontMetrics>
#include <QVBoxLayout>
#include <QWidget>

namespace MasterdataWindow {

int Breite(const QWidget *w, int n)
{
    return QFontMetrics(w->font()).horizontalAdvance(QString(n, QLatin1Char('M')));
}

QBoxLayout *DatenLayout(QWidget *paDaten)
{
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    // A QVBoxLayout built on a panel without layout becomes its layout, so the next call finds it.
    return layout ? layout : new QVBoxLayout(paDaten);
}

bool Drucke(TPrintGrid &druck, TfoAbsBasis &fenster)
{
    try {
        druck.Print();
    } catch (const TPrintGridError &e) {
        fenster.AddFehler(e.text());
        return false;
    }
    return true;
}

bool askTakeOverBeforeClose(TfoAbsBasis &fenster, int &result)
{
    const int antwort = ShowUserMessage(89, mtConfirmation, {mbYes, mbNo, mbCancel});
    if (antwort == mrYes) {
        if (!fenster.CheckPlausibilitaet())
            return false;
        result = mrOk;
    } else if (antwort == mrNo) {
        result = mrCancel;
    } else if (antwort == mrCancel) {
        // Here `result` keeps the value the caller gave it.
        return false;
    }
    return true;
}

} // namespace MasterdataWindow
