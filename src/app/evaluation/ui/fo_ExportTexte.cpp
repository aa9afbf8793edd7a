/*
 * Exports the texts of the current language into a folder the user picks. The constructor builds
 * the controls, FormShow then chooses the start folder and checks the user's level, and
 * bbStartClick does the run: it checks the folder, locks the controls, calls ExportTexts, shows
 * counts and messages and unlocks again. The export runs within the click handler, so the window
 * is repainted beforehand by hand.
 */
#include "fo_ExportTexte.h"

#include "C1060C.h"
#include "c0150c.h"
#include "evaluation_ui_common.h"
#include "exchange_panel.h"
#include "ruleset_exchange.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoExportTexte::TfoExportTexte(QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(QStringLiteral("foExportTexte"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Export Texte [02033]")));
    // A widget can hold only one layout, so one that paDaten already has is extended instead of
    // replaced.
    auto *daten = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                    : new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout;
    gbAuswahl = new ExchangeFileChooser(QStringLiteral("*.xml"), paDaten);
    oben->addWidget(gbAuswahl, 1);
    auto *rechts = new QVBoxLayout;
    auto *optionen = new QGroupBox(TranslateText(QStringLiteral("Optionen")), paDaten);
    auto *optLayout = new QVBoxLayout(optionen);
    cbVerschluesseln = new THCheckBox(optionen);
    cbVerschluesseln->setObjectName(QStringLiteral("cbVerschluesseln"));
    cbVerschluesseln->setText(TranslateText(QStringLiteral("Exportdatei verschlüsseln")));
    cbVerschluesseln->setChecked(true);
    optLayout->addWidget(cbVerschluesseln);
    rechts->addWidget(optionen);
    gbStatistik = new QGroupBox(TranslateText(QStringLiteral("Statistik")), paDaten);
    // The group only displays results, so it stays disabled for good; the code fills its fields
    // directly.
    gbStatistik->setEnabled(false);
    auto *stat = new QFormLayout(gbStatistik);
    // Builds one read-only number field starting at "0"; the name serves as its object name.
    const auto zahl = [this](const char *name) {
        auto *e = new QLineEdit(QStringLiteral("0"), gbStatistik);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        return e;
    };
    edVerstoesse = zahl("edVerstoesse");
    edParameter = zahl("edParameter");
    edGesamt = zahl("edGesamt");
    stat->addRow(TranslateText(QStringLiteral("Verstöße")), edVerstoesse);
    stat->addRow(TranslateText(QStringLiteral("Parameter")), edParameter);
    stat->addRow(TranslateText(QStringLiteral("Gesamt")), edGesamt);
    rechts->addWidget(gbStatistik);
    rechts->addStretch(1);
    oben->addLayout(rechts, 1);
    daten->addLayout(oben, 1);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setMinimumHeight(22);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    daten->addWidget(paStatus);
    daten->addWidget(pbFortschritt);
    bbStart = new QPushButton(TranslateText(QStringLiteral("Export starten")), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    // The start button goes in front of the buttons already in the bar.
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbStart);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
    SetStatus(0, QString());
}

TfoExportTexte::~TfoExportTexte() = default;

void TfoExportTexte::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // If the "Export" folder below the program folder cannot be set, the program folder itself is
    // the start.
    if (!gbAuswahl->SetVerzeichnis(AddBackslash(GetProgramDir()) + QStringLiteral("Export")))
        gbAuswahl->SetVerzeichnis(GetProgramDir());
    // The level is checked at each showing. Below 9000 the button is disabled and the reason
    // appears both in the status panel and in the error list; otherwise an earlier refusal is
    // cleared.
    if (RecBenutzer.Stufe < 9000) {
        bbStart->setEnabled(false);
        const QString text =
            TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Export möglich"));
        SetStatus(2, text);
        AddFehler(text);
    } else {
        bbStart->setEnabled(true);
        ClearFehler();
        SetStatus(0, QString());
    }
}

bool TfoExportTexte::PruefeEingaben()
{
    ClearFehler();
    const QString ordner = gbAuswahl->Verzeichnis();
    // The empty path needs its own test, because QDir takes it as the current directory, which
    // would pass as existing.
    if (ordner.isEmpty() || !QDir(ordner).exists())
        AddFehler(MessageText(341), gbAuswahl->edVerzeichnis);
    return KeineFehler();
}

void TfoExportTexte::SetStatus(int art, const QString &text)
{
    // The number is the position in TStatusArt: 0 Normal, 1 Arbeit, 2 Fehler. Reordering that enum
    // would change every call here.
    SetzeStatusPanel(paStatus, TStatusArt(art), text);
}

void TfoExportTexte::sperren(bool gesperrt)
{
    // Unlocking enables the start button without looking at the user's level again, so this
    // belongs only around a run that was allowed to start.
    bbStart->setEnabled(!gesperrt);
    bbClose->setEnabled(!gesperrt);
    gbAuswahl->setEnabled(!gesperrt);
    cbVerschluesseln->setEnabled(!gesperrt);
}

void TfoExportTexte::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sperren(true);
    for (QLineEdit *e : {edVerstoesse, edParameter, edGesamt})
        e->setText(QStringLiteral("0"));
    SetStatus(1, TranslateText(QStringLiteral("Texte werden exportiert. Bitte warten...")));
    // An empty range turns the bar into a busy indicator, as no progress is reported during the
    // run.
    pbFortschritt->setRange(0, 0);
    // Lets the lock, the status text and the bar be painted before the blocking export. The
    // controls are locked by then, so a second click cannot start another run.
    QApplication::processEvents();
    const TAZKExportErgebnis e = ExportTexts(m_connection, gbAuswahl->Verzeichnis(),
                                             GetLanguageNumber(), cbVerschluesseln->isChecked());
    // The result type also serves the rule-set export; here its field Vorschriften supplies the
    // count shown as "Verstöße".
    edVerstoesse->setText(QString::number(e.Vorschriften));
    edParameter->setText(QString::number(e.Parameter));
    edGesamt->setText(QString::number(e.Gesamt));
    for (const TAZKMeldung &m : e.Fehler)
        AddFehler(m.Text);
    // A range of 0 to 1 with value 1 ends the busy display and shows a full bar.
    pbFortschritt->setRange(0, 1);
    pbFortschritt->setValue(1);
    // Reads the folder again so that a newly written file appears in the chooser.
    gbAuswahl->Aktualisiere();
    sperren(false);
    SetStatus(0, QString());
    // Override cursors are stacked, so each one set needs exactly one restore; an early return
    // added above must restore it too.
    QApplication::restoreOverrideCursor();
}
