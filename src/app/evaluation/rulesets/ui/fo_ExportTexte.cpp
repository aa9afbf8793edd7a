/*
 * Runs the text export from a single button: the folder is checked, the run is announced, and the
 * result of ExportTexts goes straight to the display. The layout, the folder choice and the
 * encryption option come from ExportWindow.
 */
#include "fo_ExportTexte.h"

#include "exchange_panel.h"
#include "ruleset_exchange.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QPushButton>
#include <QVBoxLayout>

TfoExportTexte::TfoExportTexte(const WindowSession &session, QWidget *parent,
                               THvbConnection *connection)
    : ExportWindow(session, parent, connection, QStringLiteral("foExportTexte"),
                   TranslateText(QStringLiteral("DRO|VANA Export Texte [02033]")),
                   TranslateText(QStringLiteral("Export starten")))
{
    baueOptionen();
    baueStatistik(TranslateText(QStringLiteral("Verstöße")), QStringLiteral("edVerstoesse"));
    Rechts()->addStretch(1);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
}

TfoExportTexte::~TfoExportTexte() = default;

void TfoExportTexte::FormShow()
{
    TfoAbsCustomSub::FormShow();
    zeigeExportAuswahl();
}

bool TfoExportTexte::PruefeEingaben()
{
    checkSelection(false);
    return KeineFehler();
}

// A failed check ends the click before the run is announced. ExportTexts is evaluated as an
// argument, so it has returned before zeigeErgebnis starts.
void TfoExportTexte::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    beginneExport(TranslateText(QStringLiteral("Texte werden exportiert. Bitte warten...")));
    zeigeErgebnis(
        ExportTexts(m_connection, gbAuswahl->Verzeichnis(), GetLanguageNumber(), verschluesseln()));
}
