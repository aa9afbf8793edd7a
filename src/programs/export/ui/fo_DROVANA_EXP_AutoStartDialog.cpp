/*
 * Shows a modal countdown and ends it either with accept(), when the export should start, or with
 * reject(), when the user cancels. FormShow copies the configured seconds into m_zaehler and
 * starts a one-second timer; each tick lowers the counter and rewrites the message. Reaching zero
 * takes the same path as the start button, so both outcomes are decided in one place each. The
 * caller can read the result from the dialog code or from Abgebrochen().
 */
#include "fo_DROVANA_EXP_AutoStartDialog.h"

#include "tu_hcomplib_text.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoDROVANA_EXP_AutoStartDialog::TfoDROVANA_EXP_AutoStartDialog(
    const WindowSession &session, const DrovanaExp::TRecEinstellungen &einstellungen,
    QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_einstellungen(einstellungen)
{
    setObjectName(QStringLiteral("foDROVANA_EXP_AutoStartDialog"));
    setWindowTitle(Tr("DRO|VANA_EXP Automatischer Export [00020]"));
    // CustomizeWindowHint switches off the default title bar buttons, and no close button hint is
    // added back, so the title bar carries only the title.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto *inhalt = new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout();
    laVariante = new QLabel(Tr("Variante"), paDaten);
    laVariante->setObjectName(QStringLiteral("laVariante"));
    laUmfang = new QLabel(Tr("Umfang"), paDaten);
    laUmfang->setObjectName(QStringLiteral("laUmfang"));
    oben->addWidget(laVariante, 1);
    oben->addWidget(laUmfang, 1);
    inhalt->addLayout(oben);
    laInfo = new QLabel(Tr("Export wird in 20 Sekunden automatisch gestartet..."), paDaten);
    laInfo->setObjectName(QStringLiteral("laInfo"));
    laInfo->setAlignment(Qt::AlignCenter);
    laInfo->setWordWrap(true);
    // A QLabel does not paint its Window colour by itself; without this the cyan set below would
    // not show.
    laInfo->setAutoFillBackground(true);
    QPalette p = laInfo->palette();
    p.setColor(QPalette::Window, Qt::cyan);
    laInfo->setPalette(p);
    laInfo->setMinimumHeight(60);
    inhalt->addWidget(laInfo, 1);

    bbExportStarten = new QPushButton(Tr("&Export sofort starten"), SpeedPanel);
    bbExportStarten->setObjectName(QStringLiteral("bbExportStarten"));
    bbExportStarten->setToolTip(Tr("Export starten"));
    // Position 0 puts the button ahead of those already in the panel. If the panel has no box
    // layout, the button stays an unplaced child.
    if (auto *knoepfe = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        knoepfe->insertWidget(0, bbExportStarten);
    connect(bbExportStarten, &QPushButton::clicked, this,
            &TfoDROVANA_EXP_AutoStartDialog::bbExportStartenClick);
    bbClose->setText(Tr("Abbrechen"));
    bbClose->setToolTip(Tr("Export abbrechen"));
    MarkCancelButton(bbClose); // "Abbrechen mit <Esc>"
    if (lbFehler)
        lbFehler->hide();
    SetFehlerlisteAutoHide(true);
    if (QLabel *panel = StatusPanels().value(1)) {
        panel->setFixedWidth(150);
        panel->setAlignment(Qt::AlignCenter);
        panel->setText(Tr("Abbrechen mit <Esc>"));
    }
    tiExportStarten = new QTimer(this);
    tiExportStarten->setObjectName(QStringLiteral("tiExportStarten"));
    // One tick per second is what lets m_zaehler be shown as seconds; another interval would make
    // the message wrong.
    tiExportStarten->setInterval(1000);
    connect(tiExportStarten, &QTimer::timeout, this,
            &TfoDROVANA_EXP_AutoStartDialog::tiExportStartenTimer);
    // "Abbrechen" and Esc close through the close action: the countdown ends with them.
    connect(ActAppClose, &QAction::triggered, this,
            &TfoDROVANA_EXP_AutoStartDialog::ActAppCloseExecute);
    resize(420, 220);
}

void TfoDROVANA_EXP_AutoStartDialog::FormShow()
{
    TfoAbsCustomSub::FormShow();
    ZeigeEinstellungen();
    // Reloaded at every show, so a dialog shown again starts with the full time.
    m_zaehler = m_einstellungen.ModusCountdown;
    // The countdown of the settings from the start, not the form's "20".
    laInfo->setText(Tr("Export wird in %1 Sekunden automatisch gestartet...").arg(m_zaehler));
    tiExportStarten->start();
}

void TfoDROVANA_EXP_AutoStartDialog::ZeigeEinstellungen()
{
    laVariante->setText(QStringLiteral("%1: %2").arg(
        Tr("Variante"), TranslateText(VariantenName(m_einstellungen.Variante))));
    laUmfang->setText(QStringLiteral("%1: %2").arg(
        Tr("Umfang"), TranslateText(UmfangText(m_einstellungen.Umfang))));
}

void TfoDROVANA_EXP_AutoStartDialog::tiExportStartenTimer()
{
    // Lowered before the test: a start value of 3 shows 2, then 1, and starts the export on the
    // third tick. A value of 0 becomes -1 on the first tick and starts after one second.
    --m_zaehler;
    if (m_zaehler <= 0) {
        tiExportStarten->stop();
        bbExportStartenClick();
        return;
    }
    laInfo->setText(Tr("Export wird in %1 Sekunden automatisch gestartet...").arg(m_zaehler));
}

void TfoDROVANA_EXP_AutoStartDialog::bbExportStartenClick()
{
    // The click can arrive while the timer still runs, and a later tick must not accept a second
    // time. Coming from the timer, this second stop has no effect.
    tiExportStarten->stop();
    // The flag starts as true and becomes false only here, so leaving the dialog by another way
    // counts as cancelled.
    m_abgebrochen = false;
    accept();
}

void TfoDROVANA_EXP_AutoStartDialog::ActAppCloseExecute()
{
    tiExportStarten->stop();
    m_abgebrochen = true;
    reject();
}
