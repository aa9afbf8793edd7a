#include "reorg_run_controls.h"

#include "panel_buttons.h"
#include "tu_hcomplib_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QString ReorgText(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QLabel *ReorgLabel(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(ReorgText(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void ReorgRunControls::Build(QWidget *page, QVBoxLayout *layout, QWidget *buttonPanel)
{
    edProtokoll = new QPlainTextEdit(page);
    edProtokoll->setObjectName(QStringLiteral("edProtokoll"));
    edProtokoll->setReadOnly(true);
    edProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(edProtokoll, 1);
    paStatus = new QFrame(page);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    auto *sl = new QHBoxLayout(paStatus);
    paStatusText = new QLabel(paStatus);
    paStatusText->setObjectName(QStringLiteral("paStatusText"));
    pbFortschritt = new QProgressBar(paStatus);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    sl->addWidget(paStatusText);
    sl->addWidget(pbFortschritt, 1);
    paStatus->hide();
    layout->addWidget(paStatus);

    bbStart = new QPushButton(ReorgText("Reorganisation starten"), buttonPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setEnabled(false);
    bbAuswahl = new QPushButton(ReorgText("Daten auswählen"), buttonPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAbbrechen = new QPushButton(ReorgText("&Abbrechen"), buttonPanel);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    bbAbbrechen->setEnabled(false);
    InsertPanelButtons(buttonPanel, {bbAuswahl, bbStart, bbAbbrechen});
}
