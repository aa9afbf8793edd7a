/*
 * Lets the user export all rule sets or a ticked selection. Each time the window is shown, the
 * list is filled afresh with every entry ticked and the scope is set back to all. The list can be
 * used only while the scope is the selection, a rule that fillRuleSetList, cbUmfangChange and
 * sperren each apply. A start turns the ticks into a list of numbers, where an empty list stands
 * for all rule sets.
 */
#include "fo_ExportVorschriften.h"

#include "C1060C.h"
#include "HvbMain.h"
#include "c0150c.h"
#include "exchange_panel.h"
#include "ruleset_exchange.h"
#include "ruleset_lists.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfoExportVorschriften::TfoExportVorschriften(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : ExportWindow(session, parent, connection, QStringLiteral("foExportVorschriften"),
                   TranslateText(QStringLiteral("DRO|VANA Export Vorschriften [02044]")),
                   TranslateText(QStringLiteral("Export starten")))
{
    baueOptionen();
    auto *ua = new QGroupBox(TranslateText(QStringLiteral("Überwachungsarten")), paDaten);
    auto *uaLayout = new QVBoxLayout(ua);
    cbUmfang = new QComboBox(ua);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    cbUmfang->addItem(TranslateText(QStringLiteral("Alle Überwachungsarten")));
    cbUmfang->addItem(TranslateText(QStringLiteral("nur ausgewählte Überwachungsarten")));
    clbUA = new QListWidget(ua);
    clbUA->setObjectName(QStringLiteral("clbUA"));
    uaLayout->addWidget(cbUmfang);
    uaLayout->addWidget(clbUA, 1);
    Rechts()->addWidget(ua, 1);
    baueStatistik(TranslateText(QStringLiteral("Vorschriften")), QStringLiteral("edVorschriften"));
    // Connected after both widgets exist, because addItem already selects the first entry and the
    // handler uses clbUA.
    connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this]() { cbUmfangChange(); });
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
    SetStatus(0, QString());
}

TfoExportVorschriften::~TfoExportVorschriften() = default;

void TfoExportVorschriften::FormShow()
{
    TfoAbsCustomSub::FormShow();
    zeigeExportAuswahl();
    fillRuleSetList();
}

void TfoExportVorschriften::LeereUAListe()
{
    clbUA->clear();
}

void TfoExportVorschriften::fillRuleSetList()
{
    LeereUAListe();
    for (const RuleSetEntry &e : AllRuleSets(m_connection)) {
        // The two-argument arg replaces both markers in one pass, so a percent sign in the number
        // cannot swallow the name. Passing clbUA adds the item to the list, which owns it.
        auto *item = new QListWidgetItem(QStringLiteral("%1 %2").arg(e.UANr, e.Bez), clbUA);
        // The number is kept apart from the visible text, so the export need not parse it back
        // out.
        item->setData(Qt::UserRole, e.UANr);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    cbUmfang->setCurrentIndex(0);
    cbUmfang->setEnabled(clbUA->count() > 0);
    // Needed although the index is set to 0 above: if it was 0 already, no change signal comes and
    // cbUmfangChange does not run.
    clbUA->setEnabled(false);
}

void TfoExportVorschriften::cbUmfangChange()
{
    clbUA->setEnabled(cbUmfang->currentIndex() == 1);
}

bool TfoExportVorschriften::PruefeEingaben()
{
    checkSelection(false);
    return KeineFehler();
}

void TfoExportVorschriften::sperren(bool gesperrt)
{
    ExportWindow::sperren(gesperrt);
    // Unlocking works the state out again instead of enabling everything: with an empty list the
    // scope stays disabled, and with scope 0 the list does.
    cbUmfang->setEnabled(!gesperrt && clbUA->count() > 0);
    clbUA->setEnabled(!gesperrt && cbUmfang->currentIndex() == 1);
}

void TfoExportVorschriften::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    beginneExport(TranslateText(QStringLiteral("Vorschriften werden exportiert. Bitte warten...")));

    QStringList auswahl;
    // With scope 0 the list stays empty and the ticks are ignored. With scope 1 and two of five
    // entries ticked, it holds those two numbers.
    if (cbUmfang->currentIndex() == 1) {
        for (int i = 0; i < clbUA->count(); ++i)
            if (clbUA->item(i)->checkState() == Qt::Checked)
                auswahl << clbUA->item(i)->data(Qt::UserRole).toString();
        // Nothing ticked exports no rule set (only the catalogue), never all of them.
        if (auswahl.isEmpty())
            auswahl << QString();
    }
    zeigeErgebnis(
        ExportRuleSets(m_connection, gbAuswahl->Verzeichnis(), auswahl, verschluesseln()));
}
