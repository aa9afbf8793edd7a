#include "fo_DROVANA_TATransStatus.h"

#include "tu_hcomplib_text.h"
#include "uplang_forms.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel *Panel(QWidget *parent, const char *name, Qt::Alignment alignment)
{
    auto *panel = new QLabel(alignment & Qt::AlignRight ? QStringLiteral("0") : QString(), parent);
    panel->setObjectName(QLatin1String(name));
    panel->setAlignment(alignment | Qt::AlignVCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(alignment & Qt::AlignRight ? 70 : 260);
    return panel;
}

QLabel *Text(QWidget *parent, const char *german)
{
    return new QLabel(TranslateText(german), parent);
}

} // namespace

TfoDROVANA_TATransStatus::TfoDROVANA_TATransStatus(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("foDROVANA_TATransStatus"));
    setWindowTitle(QStringLiteral("Status [80002]"));
    auto *layout = new QVBoxLayout(this);

    auto *gbGesamtStat = new QGroupBox(QStringLiteral("Gesamtstatus"), this);
    gbGesamtStat->setObjectName(QStringLiteral("gbGesamtStat"));
    auto *gesamt = new QGridLayout(gbGesamtStat);
    gesamt->addWidget(Text(gbGesamtStat, "gesendet"), 0, 1, Qt::AlignRight);
    gesamt->addWidget(Text(gbGesamtStat, "empfangen"), 0, 2, Qt::AlignRight);
    gesamt->addWidget(Text(gbGesamtStat, "Soll"), 0, 3, Qt::AlignRight);
    gesamt->addWidget(Text(gbGesamtStat, "Archivdateien"), 1, 0);
    gesamt->addWidget(Text(gbGesamtStat, "Zulassungen"), 2, 0);
    paRcvArchiveFiles = Panel(gbGesamtStat, "paRcvArchiveFiles", Qt::AlignRight);
    paTgtArchiveFiles = Panel(gbGesamtStat, "paTgtArchiveFiles", Qt::AlignRight);
    paSndWhitelist = Panel(gbGesamtStat, "paSndWhitelist", Qt::AlignRight);
    paTgtWhitelist = Panel(gbGesamtStat, "paTgtWhitelist", Qt::AlignRight);
    gesamt->addWidget(paRcvArchiveFiles, 1, 2);
    gesamt->addWidget(paTgtArchiveFiles, 1, 3);
    gesamt->addWidget(paSndWhitelist, 2, 1);
    gesamt->addWidget(paTgtWhitelist, 2, 3);
    layout->addWidget(gbGesamtStat);

    auto *gbMomStatus = new QGroupBox(QStringLiteral("momentaner Status"), this);
    gbMomStatus->setObjectName(QStringLiteral("gbMomStatus"));
    auto *moment = new QGridLayout(gbMomStatus);
    paStatus = Panel(gbMomStatus, "paStatus", Qt::AlignLeft);
    paTerminal = Panel(gbMomStatus, "paTerminal", Qt::AlignLeft);
    paTerminalDesc = Panel(gbMomStatus, "paTerminalDesc", Qt::AlignLeft);
    moment->addWidget(Text(gbMomStatus, "Status"), 0, 0);
    moment->addWidget(paStatus, 0, 1);
    moment->addWidget(Text(gbMomStatus, "Terminal"), 1, 0);
    moment->addWidget(paTerminal, 1, 1);
    moment->addWidget(Text(gbMomStatus, "Bezeichnung"), 2, 0);
    moment->addWidget(paTerminalDesc, 2, 1);
    moment->setColumnStretch(1, 1);
    layout->addWidget(gbMomStatus);

    TranslateForm(this);
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfoDROVANA_TATransStatus::SetZaehler(int &counter, QLabel *panel, int value)
{
    if (value == counter)
        return;
    counter = value;
    panel->setText(QString::number(value));
    Zeige();
}

void TfoDROVANA_TATransStatus::Zeige()
{
    show();
    QCoreApplication::processEvents();
}

void TfoDROVANA_TATransStatus::SetEmpfangeneArchivdateien(int value)
{
    SetZaehler(m_empfangeneArchivdateien, paRcvArchiveFiles, value);
}

void TfoDROVANA_TATransStatus::SetSollArchivdateien(int value)
{
    SetZaehler(m_sollArchivdateien, paTgtArchiveFiles, value);
}

void TfoDROVANA_TATransStatus::SetGesendeteZulassungen(int value)
{
    SetZaehler(m_gesendeteZulassungen, paSndWhitelist, value);
}

void TfoDROVANA_TATransStatus::SetSollZulassungen(int value)
{
    SetZaehler(m_sollZulassungen, paTgtWhitelist, value);
}

void TfoDROVANA_TATransStatus::SetStatus(const QString &text)
{
    paStatus->setText(text);
    Zeige();
}

void TfoDROVANA_TATransStatus::SetTerminal(const QString &text)
{
    paTerminal->setText(text);
    Zeige();
}

void TfoDROVANA_TATransStatus::SetTerminalBez(const QString &text)
{
    paTerminalDesc->setText(text);
    Zeige();
}
