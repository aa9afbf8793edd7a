/*
 * Supplies the import windows with the question asked before held data are dropped and with the
 * container for the card view.
 */
#include "import_window_parts.h"

#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QVBoxLayout>
#include <QWidget>

namespace ImportWindow {

bool DatenVerwerfen(const TDTGDaten &held)
{
    // Evaluation stops at the first true operand, so the message appears only for unarchived data.
    return !held.HatDaten() || held.IsArchiviert() ||
           ShowUserMessage(8, mtWarning, {mbYes, mbNo}) == mrYes;
}

QWidget *KartenPanel(QWidget *paDaten, QLayout *daten)
{
    auto *panel = new QWidget(paDaten);
    panel->setObjectName(QStringLiteral("paKartenDateiLesen"));
    new QVBoxLayout(panel);
    panel->layout()->setContentsMargins(0, 0, 0, 0);
    daten->addWidget(panel);
    // Only a box layout knows stretch factors; any other keeps its own sizing.
    if (auto *box = qobject_cast<QVBoxLayout *>(daten))
        box->setStretchFactor(panel, 1);
    return panel;
}

} // namespace ImportWindow
