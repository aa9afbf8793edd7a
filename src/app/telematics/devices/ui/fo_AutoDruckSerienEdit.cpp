/*
 * Builds two dialogs that apply one choice to a whole list of rows, drivers or terminals, on top
 * of a shared frame with a choice page, a log page, a status line and a progress bar. The frame
 * drives each run: it asks the derived dialog for a check, confirms with the user, logs the header
 * lines, runs the change and reports the outcome. The derived dialogs fill the choice page and
 * hand the row IDs to the functions that do the change. While a run is under way, a callback keeps
 * the window responsive and carries the abort flag back to the loop.
 */
#include "fo_AutoDruckSerienEdit.h"

#include "fo_AutoDruck_logic.h"
#include "panel_buttons.h"
#include "printer_list.h"
#include "sectiondateedit.h"
#include "status_panel.h"
#include "text_placeholders.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The source literals hold umlauts, so they are decoded as UTF-8 before the translation lookup.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** A radio group of items; the group's buttons carry the item numbers. */
QButtonGroup *Radiogruppe(QGroupBox *box, const std::vector<const char *> &items,
                          QGridLayout *raster)
{
    // The box needs its object name before this call, because the buttons derive theirs from it:
    // rgDatum yields rgDatum0 and rgDatum1. The list must not be empty, since button 0 is checked
    // at the end without a test. An item's position is both its ID and its grid row, so reordering
    // the items changes what the ID comparisons and the run parameters mean.
    auto *gruppe = new QButtonGroup(box);
    for (int i = 0; i < int(items.size()); ++i) {
        auto *knopf = new QRadioButton(Tr(items[std::size_t(i)]), box);
        knopf->setObjectName(box->objectName() + QString::number(i));
        gruppe->addButton(knopf, i);
        raster->addWidget(knopf, i, 0);
    }
    gruppe->button(0)->setChecked(true);
    return gruppe;
}

// Strips the ampersands that mark keyboard shortcuts in button texts, so that the log shows plain
// wording.
QString Ohne(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Shared frame
// ---------------------------------------------------------------------------------------------

TfoAutoDruckSerienBasis::TfoAutoDruckSerienBasis(const WindowSession &session, QWidget *parent,
                                                 THvbConnection *connection, const QString &caption,
                                                 const QString &name)
    : TfoAbsCustomSub(session, parent), m_connection(connection)
{
    setObjectName(name);
    setWindowTitle(caption);
    CaptionStart = windowTitle();
    bbSerienUpdate = new QPushButton(Tr("Ändern"), SpeedPanel);
    bbSerienUpdate->setObjectName(QStringLiteral("bbSerienUpdate"));
    bbAbbruch = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    // Abort is available during a run alone; bbSerienUpdateClick switches it on and off.
    bbAbbruch->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbSerienUpdate, bbAbbruch});

    // A widget takes just one layout, so a box layout already on the panel is extended instead of
    // replaced.
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    pcDaten = new QTabWidget(paDaten);
    pcDaten->setObjectName(QStringLiteral("pcDaten"));
    layout->addWidget(pcDaten, 1);
    // Left empty here; the constructors of the derived dialogs put their own controls on this
    // page.
    rsAuswahl = new QWidget(pcDaten);
    rsAuswahl->setObjectName(QStringLiteral("rsAuswahl"));
    pcDaten->addTab(rsAuswahl, Tr("Auswahl"));
    auto *protokoll = new QWidget(pcDaten);
    protokoll->setObjectName(QStringLiteral("rsProtokoll"));
    pcDaten->addTab(protokoll, Tr("Protokoll"));
    meProtokoll = new QTextEdit(protokoll);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QTextEdit::NoWrap);
    (new QVBoxLayout(protokoll))->addWidget(meProtokoll);
    paStatus = StatusPanel::New(paDaten);
    layout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setValue(0);
    layout->addWidget(pbFortschritt);
    // The lambda runs at click time, when the derived dialog is fully built, so the virtual calls
    // inside reach its overrides.
    connect(bbSerienUpdate, &QPushButton::clicked, this, [this] { bbSerienUpdateClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, [this] { bbAbbruchClick(); });
}

QStringList TfoAutoDruckSerienBasis::Protokoll() const
{
    // One entry per log line; an empty log gives a list with a single empty string.
    return meProtokoll->toPlainText().split(QLatin1Char('\n'));
}

void TfoAutoDruckSerienBasis::SetzeStatus(int art, const QString &text)
{
    StatusPanel::Show(paStatus, art, text);
}

void TfoAutoDruckSerienBasis::bbSerienUpdateClick()
{
    ClearFehler();
    // The message alone decides whether the check failed: the derived dialogs return their control
    // even when the text is empty.
    const auto [fehler, control] = Pruefe();
    if (!fehler.isEmpty()) {
        AddFehler(fehler, control);
        ShowUserMessage(fehler, mtError, {mbOK});
        if (control)
            control->setFocus();
        return;
    }
    // Answering no leaves before anything is touched, so the log of the previous run stays
    // readable.
    if (ShowUserMessage(Tr("Die Aktualisierung(en) durchführen ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    // Pushed on Qt's cursor stack and popped on the last line. An early return added in between
    // would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    meProtokoll->clear();
    meProtokoll->append(windowTitle());
    meProtokoll->append(QString());
    // Reset for each run; a flag left over from an aborted run would stop the next one at its
    // first row.
    m_abbruch = false;
    // The run processes pending events, so clicks still arrive during it. Both buttons are off to
    // keep a second run from starting inside the first and the close button from ending the dialog
    // under it.
    bbSerienUpdate->setEnabled(false);
    bbClose->setEnabled(false);
    bbAbbruch->setEnabled(true);
    // At least 1, because a range of 0 to 0 makes the Qt bar show an endless busy animation.
    pbFortschritt->setRange(0, std::max(1, Zeilen()));
    SetzeStatus(StatusPanel::Working, Tr("Aktualisierung wird durchgeführt. Bitte warten..."));
    for (const QString &z : Kopf())
        meProtokoll->append(z);
    int zeile = 0;
    // Asked before each row: the progress moves and pending messages run, so that
    // "Abbrechen" can stop the run.
    const AutoDruckLauf lauf = Lauf([this, &zeile] {
        // Counts up before the row is handled: with three rows the bar shows 1, 2, 3. The minimum
        // keeps the value in range should the callback be asked more often than there are rows.
        pbFortschritt->setValue(std::min(++zeile, pbFortschritt->maximum()));
        QCoreApplication::processEvents();
        // Read after the events have run, so an abort confirmed just now already counts for the
        // row about to start.
        return m_abbruch;
    });
    for (const QString &z : lauf.Protokoll)
        meProtokoll->append(z);
    // An error takes precedence over an abort, so a run that had both is reported as failed with
    // its error text.
    if (!lauf.Fehler.isEmpty())
        SetzeStatus(StatusPanel::Failed,
                    FillPercentS(Tr("Fehler beim Aktualisieren: %s"), {lauf.Fehler}));
    else if (m_abbruch)
        SetzeStatus(StatusPanel::Aborted, Tr("Aktualisierung abgebrochen."));
    else
        SetzeStatus(StatusPanel::Idle, Tr("Aktualisierung(en) erfolgreich durchgeführt"));
    pbFortschritt->setValue(0);
    bbSerienUpdate->setEnabled(true);
    bbClose->setEnabled(true);
    bbAbbruch->setEnabled(false);
    // Must follow the re-enabling above, since the driver dialog uses this call to switch the
    // update button off again.
    NachLauf();
    QApplication::restoreOverrideCursor();
}

void TfoAutoDruckSerienBasis::bbAbbruchClick()
{
    // The click arrives while the wait cursor is active, so an arrow is stacked on top for the
    // question and removed afterwards. The run stands still meanwhile, because this handler
    // executes inside its callback. Confirming merely sets the flag; the loop stops when the
    // callback returns it.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbruch = true;
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------------------------
// Drivers [05501]
// ---------------------------------------------------------------------------------------------

TfoAutoDruckSerienEdit::TfoAutoDruckSerienEdit(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection,
                                               std::vector<AutoDruckFahrer> fahrer,
                                               std::function<QDateTime()> jetzt)
    : TfoAutoDruckSerienBasis(session, parent, connection,
                              Tr("DRO|VANA Änderung Automatischer Druck Fahrerdaten [05501]"),
                              QStringLiteral("foAutoDruckSerienEdit")),
      m_fahrer(std::move(fahrer)), m_jetzt(std::move(jetzt))
{
    // Calling an empty std::function throws, so a missing clock is replaced before its first use
    // below.
    if (!m_jetzt)
        m_jetzt = [] { return QDateTime::currentDateTime(); };
    auto *l = new QVBoxLayout(rsAuswahl);
    rgDatum = new QGroupBox(Tr("Datum"), rsAuswahl);
    rgDatum->setObjectName(QStringLiteral("rgDatum"));
    auto *d = new QGridLayout(rgDatum);
    m_datum = Radiogruppe(rgDatum, {"unverändert", "Datum des letzten Ausdruckes ändern auf"}, d);
    // Starts at midnight of the current day; the display format shows the date part alone.
    edDatum = new SectionDateTimeEdit(m_jetzt().date().startOfDay(), rgDatum);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edDatum->setCalendarPopup(true);
    // Row 1, column 1 places the field beside the second radio button, the one that makes use of
    // it.
    d->addWidget(edDatum, 1, 1);
    l->addWidget(rgDatum);
    rgAutoEnable = new QGroupBox(Tr("Aktivierung des automatischen Ausdrucks"), rsAuswahl);
    rgAutoEnable->setObjectName(QStringLiteral("rgAutoEnable"));
    auto *a = new QGridLayout(rgAutoEnable);
    m_autoEnable =
        Radiogruppe(rgAutoEnable,
                    {"unverändert", "Einschalten des automatischen Ausdrucks der Fahrertätigkeiten",
                     "Ausschalten des automatischen Ausdrucks der Fahrertätigkeiten"},
                    a);
    l->addWidget(rgAutoEnable);
    l->addStretch(1);
    // Connected after the groups have their initial choice, so building them triggers nothing. One
    // change toggles two buttons and thus calls Freigeben twice, which is harmless because it
    // derives everything from the current state.
    for (QButtonGroup *g : {m_datum, m_autoEnable})
        connect(g, &QButtonGroup::idToggled, this, [this] { Freigeben(); });
    // A fixed height, as designed, unless the font needs more for the two groups.
    setFixedHeight(std::max(380, sizeHint().height()));
    Freigeben();
}

TfoAutoDruckSerienEdit::~TfoAutoDruckSerienEdit() = default;

void TfoAutoDruckSerienEdit::Freigeben()
{
    // The date field follows its radio button, and an update needs at least one group that differs
    // from "unverändert". With date choice 0 and print choice 2, the field is off but the button
    // is on.
    edDatum->setEnabled(m_datum->checkedId() == 1);
    bbSerienUpdate->setEnabled(m_datum->checkedId() != 0 || m_autoEnable->checkedId() != 0);
}

int TfoAutoDruckSerienEdit::Execute()
{
    // Without rows the window is not opened at all, and the caller gets the same result as for a
    // cancel.
    if (m_fahrer.empty()) {
        ShowUserMessage(Tr("Keine Daten verfügbar !!"), mtInformation, {mbOK});
        return mrCancel;
    }
    Freigeben();
    // Overrides what Freigeben just decided: even if choices from an earlier showing are still
    // set, the button waits for the next toggle.
    bbSerienUpdate->setEnabled(false);
    return TfoAbsCustomSub::Execute();
}

std::pair<QString, QWidget *> TfoAutoDruckSerienEdit::Pruefe() const
{
    // The date counts whatever the date choice says.
    return {CheckAutoDruckSerien(edDatum->dateTime(), m_jetzt()), edDatum};
}

QStringList TfoAutoDruckSerienEdit::Kopf() const
{
    // The log names the chosen option in its on-screen wording and adds the date just when it is
    // going to be changed.
    QString datum = QStringLiteral(" - ") + Ohne(m_datum->checkedButton()->text());
    if (m_datum->checkedId() == 1)
        datum += QLatin1Char(' ') + DatumToStr(QDateTimeToDateTime(edDatum->dateTime()));
    return {rgDatum->title() + QLatin1Char(':'),
            datum,
            QString(),
            rgAutoEnable->title() + QLatin1Char(':'),
            QStringLiteral("- ") + Ohne(m_autoEnable->checkedButton()->text()),
            QString()};
}

AutoDruckLauf TfoAutoDruckSerienEdit::Lauf(const std::function<bool()> &abbruch)
{
    AutoDruckSerienAenderung a;
    // The radio IDs are passed on as modes, with 0 for "unverändert". The date is filled in for
    // mode 0 too, so the mode has to be evaluated with it.
    a.DatumModus = m_datum->checkedId();
    a.Datum = edDatum->dateTime();
    a.AutoEnable = m_autoEnable->checkedId();
    QList<int> ids;
    for (const AutoDruckFahrer &f : m_fahrer)
        ids << f.ID;
    return RunAutoDruckSerienEdit(m_connection, ids, a, m_jetzt(), abbruch);
}

void TfoAutoDruckSerienEdit::NachLauf()
{
    // Returns to "unverändert" after a run, aborted and failed ones included, so the same change
    // is not repeated by a second click.
    m_datum->button(0)->setChecked(true);
    m_autoEnable->button(0)->setChecked(true);
    Freigeben();
    bbSerienUpdate->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Printers of the terminals [05502]
// ---------------------------------------------------------------------------------------------

TfoPrinterAssociationSerienEdit::TfoPrinterAssociationSerienEdit(
    const WindowSession &session, QWidget *parent, THvbConnection *connection,
    std::vector<AutoDruckTerminal> terminals)
    : TfoAutoDruckSerienBasis(session, parent, connection,
                              Tr("DRO|VANA Zuordnung von Druckern zu Terminals [05502]"),
                              QStringLiteral("foPrinterAssociationSerienEdit")),
      m_terminals(std::move(terminals))
{
    auto *l = new QVBoxLayout(rsAuswahl);
    gbStatus = new QGroupBox(Tr("zuzuordnender Drucker"), rsAuswahl);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    auto *g = new QGridLayout(gbStatus);
    cbPrinter = new QComboBox(gbStatus);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->setMaxVisibleItems(20);
    cbPrinter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    g->addWidget(cbPrinter, 0, 0);
    cbDeletePrinter = new QCheckBox(Tr("Drucker löschen"), gbStatus);
    cbDeletePrinter->setObjectName(QStringLiteral("cbDeletePrinter"));
    g->addWidget(cbDeletePrinter, 1, 0);
    l->addWidget(gbStatus);
    l->addStretch(1);
    // Deleting needs no printer name, so ticking the box disables the list.
    connect(cbDeletePrinter, &QCheckBox::toggled, cbPrinter, &QWidget::setDisabled);
}

TfoPrinterAssociationSerienEdit::~TfoPrinterAssociationSerienEdit() = default;

int TfoPrinterAssociationSerienEdit::Execute()
{
    if (m_terminals.empty()) {
        ShowUserMessage(Tr("Keine Daten verfügbar !"), mtInformation, {mbOK});
        return mrCancel;
    }
    // The printer source may be null, which is treated like an empty list. The list is rebuilt at
    // each showing, so the selection returns to the first name in sorted order, or to none.
    QStringList namen = InstalledPrinters() ? InstalledPrinters()->Names() : QStringList();
    namen.sort();
    cbPrinter->clear();
    cbPrinter->addItems(namen);
    cbPrinter->setCurrentIndex(namen.isEmpty() ? -1 : 0);
    // Nothing has to be chosen first, unlike in the driver dialog; an empty printer list is left
    // to the check at click time.
    bbSerienUpdate->setEnabled(true);
    return TfoAbsCustomSub::Execute();
}

std::pair<QString, QWidget *> TfoPrinterAssociationSerienEdit::Pruefe() const
{
    // Collected from the combo box, so the check judges the names the user was offered rather than
    // a fresh query.
    QStringList namen;
    for (int i = 0; i < cbPrinter->count(); ++i)
        namen << cbPrinter->itemText(i);
    return {CheckPrinterAssociation(namen, cbDeletePrinter->isChecked()), cbPrinter};
}

QStringList TfoPrinterAssociationSerienEdit::Kopf() const
{
    // The deletion box wins over the selected printer, which stays selected in the disabled list.
    const QString was =
        cbDeletePrinter->isChecked() ? Ohne(cbDeletePrinter->text()) : cbPrinter->currentText();
    return {gbStatus->title() + QLatin1Char(':'), QStringLiteral("- ") + was, QString()};
}

AutoDruckLauf TfoPrinterAssociationSerienEdit::Lauf(const std::function<bool()> &abbruch)
{
    QList<int> ids;
    for (const AutoDruckTerminal &t : m_terminals)
        ids << t.ID;
    // The current name goes along even when deletion is ticked; the flag tells the two cases
    // apart.
    return RunPrinterAssociation(m_connection, ids, cbPrinter->currentText(),
                                 cbDeletePrinter->isChecked(), abbruch);
}
