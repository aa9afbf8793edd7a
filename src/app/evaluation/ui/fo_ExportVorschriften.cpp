/*
 * Exports all or only the ticked rule sets into a folder the user picks. FormShow sets the start
 * folder, checks the user's level and loads the rule sets into a list with check boxes. The scope
 * box decides whether that list can be used. On start, bbStartClick turns both into a list of
 * numbers for ExportRuleSets, with the controls locked until the counts and messages are shown.
 */
#include "fo_ExportVorschriften.h"

#include "C1060C.h"
#include "HvbMain.h"
#include "c0150c.h"
#include "evaluation_ui_common.h"
#include "exchange_panel.h"
#include "ruleset_exchange.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoExportVorschriften::TfoExportVorschriften(QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(QStringLiteral("foExportVorschriften"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Export Vorschriften [02044]")));
    // An existing layout of paDaten is extended, since a widget accepts no second one.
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
    auto *ua = new QGroupBox(TranslateText(QStringLiteral("Überwachungsarten")), paDaten);
    auto *uaLayout = new QVBoxLayout(ua);
    cbUmfang = new QComboBox(ua);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    // The order matters: index 0 means all rule sets and index 1 the ticked ones, and the code
    // below compares with these numbers.
    cbUmfang->addItem(TranslateText(QStringLiteral("Alle Überwachungsarten")));
    cbUmfang->addItem(TranslateText(QStringLiteral("nur ausgewählte Überwachungsarten")));
    clbUA = new QListWidget(ua);
    clbUA->setObjectName(QStringLiteral("clbUA"));
    uaLayout->addWidget(cbUmfang);
    uaLayout->addWidget(clbUA, 1);
    rechts->addWidget(ua, 1);
    gbStatistik = new QGroupBox(TranslateText(QStringLiteral("Statistik")), paDaten);
    gbStatistik->setEnabled(false);
    auto *stat = new QFormLayout(gbStatistik);
    // Makes the three count fields alike: right-aligned, read-only and "0" until a run has
    // finished.
    const auto zahl = [this](const char *name) {
        auto *e = new QLineEdit(QStringLiteral("0"), gbStatistik);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        return e;
    };
    edVorschriften = zahl("edVorschriften");
    edParameter = zahl("edParameter");
    edGesamt = zahl("edGesamt");
    stat->addRow(TranslateText(QStringLiteral("Vorschriften")), edVorschriften);
    stat->addRow(TranslateText(QStringLiteral("Parameter")), edParameter);
    stat->addRow(TranslateText(QStringLiteral("Gesamt")), edGesamt);
    rechts->addWidget(gbStatistik);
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
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbStart);

    // Connected only after both entries are in: adding the first one moves the index from -1 to 0
    // and would otherwise already call the handler.
    connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this]() { cbUmfangChange(); });
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
    SetStatus(0, QString());
}

TfoExportVorschriften::~TfoExportVorschriften() = default;

void TfoExportVorschriften::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // Falls back to the program folder when its subfolder "Export" cannot be set.
    if (!gbAuswahl->SetVerzeichnis(AddBackslash(GetProgramDir()) + QStringLiteral("Export")))
        gbAuswahl->SetVerzeichnis(GetProgramDir());
    // Below level 9000 the window still opens and shows its list, but no export can be started
    // from the button.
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
    // The list is read anew at each showing, so ticks from an earlier showing are not kept.
    FuelleUAListe();
}

void TfoExportVorschriften::LeereUAListe()
{
    // Clearing a QListWidget also deletes its items, so no pointer to one may be kept beyond this
    // call.
    clbUA->clear();
}

void TfoExportVorschriften::FuelleUAListe()
{
    LeereUAListe();
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("select * from UAKOPF order by UANr"));
    // If the query cannot be opened, the list stays empty, and the scope box is disabled below
    // just as with no rule sets.
    if (q.Open())
        for (; !q.Eof(); q.Next()) {
            const QString nr = q.FieldByName(QStringLiteral("UANr")).AsString().trimmed();
            auto *item = new QListWidgetItem(
                QStringLiteral("%1 %2").arg(
                    nr, q.FieldByName(QStringLiteral("Bez")).AsString().trimmed()),
                clbUA);
            // The trimmed number is kept apart from the label; the export reads it from here and
            // need not take the label apart.
            item->setData(Qt::UserRole, nr);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows its check box only once a check state is set. All start ticked, so
            // switching to the selection at first covers the same rule sets as "all".
            item->setCheckState(Qt::Checked);
        }
    // Every filling starts with the scope "all", which makes the list itself unusable.
    cbUmfang->setCurrentIndex(0);
    cbUmfang->setEnabled(clbUA->count() > 0);
    // Set explicitly, because no change signal comes when the index was already 0 and
    // cbUmfangChange then does not run.
    clbUA->setEnabled(false);
}

void TfoExportVorschriften::cbUmfangChange()
{
    clbUA->setEnabled(cbUmfang->currentIndex() == 1);
}

bool TfoExportVorschriften::PruefeEingaben()
{
    ClearFehler();
    const QString ordner = gbAuswahl->Verzeichnis();
    // An empty path is refused first, as QDir would read it as the current directory and find it
    // existing.
    if (ordner.isEmpty() || !QDir(ordner).exists())
        AddFehler(MessageText(341), gbAuswahl->edVerzeichnis);
    return KeineFehler();
}

void TfoExportVorschriften::SetStatus(int art, const QString &text)
{
    // The values 0, 1 and 2 follow the order Normal, Arbeit, Fehler of TStatusArt.
    SetzeStatusPanel(paStatus, TStatusArt(art), text);
}

void TfoExportVorschriften::sperren(bool gesperrt)
{
    bbStart->setEnabled(!gesperrt);
    bbClose->setEnabled(!gesperrt);
    gbAuswahl->setEnabled(!gesperrt);
    cbVerschluesseln->setEnabled(!gesperrt);
    // Unlocking must bring back the rules of the window, not just enable everything: the scope box
    // needs at least one rule set, the list also needs scope 1. With three rule sets and scope 0,
    // the box is enabled again and the list stays disabled.
    cbUmfang->setEnabled(!gesperrt && clbUA->count() > 0);
    clbUA->setEnabled(!gesperrt && cbUmfang->currentIndex() == 1);
}

void TfoExportVorschriften::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sperren(true);
    for (QLineEdit *e : {edVorschriften, edParameter, edGesamt})
        e->setText(QStringLiteral("0"));
    SetStatus(1, TranslateText(QStringLiteral("Vorschriften werden exportiert. Bitte warten...")));
    pbFortschritt->setRange(0, 0);
    // Paints the locked window once before the export blocks the event loop.
    QApplication::processEvents();

    // An empty list stands for all rule sets and is what scope 0 passes on. With scope 1 and only
    // the numbers 3 and 7 ticked, it holds "3" and "7", in the order of the list.
    QStringList auswahl;
    if (cbUmfang->currentIndex() == 1) {
        for (int i = 0; i < clbUA->count(); ++i)
            if (clbUA->item(i)->checkState() == Qt::Checked)
                auswahl << clbUA->item(i)->data(Qt::UserRole).toString();
        // Nothing ticked exports no rule set (only the catalogue), never all of them.
        if (auswahl.isEmpty())
            auswahl << QString();
    }
    const TAZKExportErgebnis e = ExportRuleSets(m_connection, gbAuswahl->Verzeichnis(), auswahl,
                                                cbVerschluesseln->isChecked());
    edVorschriften->setText(QString::number(e.Vorschriften));
    edParameter->setText(QString::number(e.Parameter));
    edGesamt->setText(QString::number(e.Gesamt));
    // PruefeEingaben cleared the error list before the run, so it now holds only the messages of
    // this one.
    for (const TAZKMeldung &m : e.Fehler)
        AddFehler(m.Text);

    // Leaves the busy display and shows the bar as full, whether or not messages came back.
    pbFortschritt->setRange(0, 1);
    pbFortschritt->setValue(1);
    // The chooser reads its folder again, so that it also lists what the run has written.
    gbAuswahl->Aktualisiere();
    sperren(false);
    SetStatus(0, QString());
    // Takes back the wait cursor set at the start; every way out after that point needs this call.
    QApplication::restoreOverrideCursor();
}
