/*
 * Builds and runs the window that exports violation texts and their parameters into a folder,
 * optionally encrypted. The frame comes from ExchangeWindow, while this class adds the encryption
 * box, three count fields and the call of ExportTexts. A run goes from the input check through
 * BeginneLauf to the export, then fills the counts and hands the errors to finishRun.
 */
#include "fo_ExportTexte.h"

#include "C1060C.h"
#include "c0150c.h"
#include "exchange_panel.h"
#include "ruleset_exchange.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoExportTexte::TfoExportTexte(const WindowSession &session, QWidget *parent,
                               THvbConnection *connection)
    : ExchangeWindow(session, parent, connection, QStringLiteral("foExportTexte"),
                     TranslateText(QStringLiteral("DRO|VANA Export Texte [02033]")),
                     TranslateText(QStringLiteral("Export starten")))
{
    auto *optionen = new QGroupBox(TranslateText(QStringLiteral("Optionen")), paDaten);
    auto *optLayout = new QVBoxLayout(optionen);
    cbVerschluesseln = new THCheckBox(optionen);
    cbVerschluesseln->setObjectName(QStringLiteral("cbVerschluesseln"));
    cbVerschluesseln->setText(TranslateText(QStringLiteral("Exportdatei verschlüsseln")));
    cbVerschluesseln->setChecked(true);
    optLayout->addWidget(cbVerschluesseln);
    Rechts()->addWidget(optionen);
    std::array<QLineEdit *, 3> felder{};
    gbStatistik = buildExportStatistics(paDaten, TranslateText(QStringLiteral("Verstöße")),
                                        QStringLiteral("edVerstoesse"), felder);
    // The builder fills the array by position, so these indexes must follow its order.
    edVerstoesse = felder[0];
    edParameter = felder[1];
    edGesamt = felder[2];
    Rechts()->addWidget(gbStatistik);
    Rechts()->addStretch(1);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
}

TfoExportTexte::~TfoExportTexte() = default;

void TfoExportTexte::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // Set anew on each showing, so a folder chosen earlier is replaced; the data folder steps in
    // when Export is refused.
    if (!gbAuswahl->SetVerzeichnis(ProgramDataDir() + QStringLiteral("Export")))
        gbAuswahl->SetVerzeichnis(ProgramDataDir());
    checkRights(
        TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Export möglich")));
}

bool TfoExportTexte::PruefeEingaben()
{
    checkSelection(false);
    return KeineFehler();
}

void TfoExportTexte::sperren(bool gesperrt)
{
    // The base class cannot know the encryption box, so it is locked and released here alongside
    // the shared controls.
    ExchangeWindow::sperren(gesperrt);
    cbVerschluesseln->setEnabled(!gesperrt);
}

void TfoExportTexte::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    // Keeps counts of an earlier run from standing there while the new one works.
    for (QLineEdit *e : {edVerstoesse, edParameter, edGesamt})
        e->setText(QStringLiteral("0"));
    BeginneLauf(TranslateText(QStringLiteral("Texte werden exportiert. Bitte warten...")));
    const TAZKExportErgebnis e = ExportTexts(m_connection, gbAuswahl->Verzeichnis(),
                                             GetLanguageNumber(), cbVerschluesseln->isChecked());
    // Counts are shown even when the run reports errors.
    edVerstoesse->setText(QString::number(e.Vorschriften));
    edParameter->setText(QString::number(e.Parameter));
    edGesamt->setText(QString::number(e.Gesamt));
    // Has to come after the export, which may have changed the folder's contents.
    gbAuswahl->refresh();
    finishRun(e.Fehler);
}
