/*
 * Small helpers of the rule-set and text windows, which resolve the connection in their
 * constructors, load the form state of a child window before it runs and colour a status label by
 * one of three states.
 */
#include "evaluation_ui_common.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"

#include <QLabel>

THvbConnection *DatenVerbindung(THvbConnection *gesetzt)
{
    return gesetzt ? gesetzt : THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

void UebernehmeEinstellungen(TfoAbsBasis &ziel, const TfoAbsBasis &quelle)
{
    ziel.LoadFormState(true);
}

void setStatusPanel(QLabel *panel, TStatusArt art, const QString &text)
{
    QString farben;
    switch (art) {
    case TStatusArt::Normal:
        farben = QStringLiteral("background-color: silver; color: black;");
        break;
    case TStatusArt::Arbeit:
        farben = QStringLiteral("background-color: cyan; color: blue;");
        break;
    case TStatusArt::Fehler:
        farben = QStringLiteral("background-color: red; color: yellow;");
        break;
    }
    panel->setStyleSheet(farben);
    // Normal empties the panel: a text passed with it is dropped.
    panel->setText(art == TStatusArt::Normal ? QString() : text);
}
