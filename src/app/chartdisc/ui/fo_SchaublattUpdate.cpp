/*
 * Puts a window around a SchaublattUpdateRun and drives it from the buttons. A click copies the
 * options into the run through takeOver and then calls Pruefen or Aktualisieren directly, so the
 * call returns when the work has ended. Meanwhile the run reports through four callbacks set in
 * the constructor, which fill the protocol, the coloured status line and the progress bar and let
 * pending events through. A check has to succeed before the update button is released, and each
 * update locks it again. Cancelling sets the Abbruch flag in the run.
 */
#include "fo_SchaublattUpdate.h"

#include "HvbMain.h"
#include "filedialogs.h"
#include "fo_AbsDMBasis.h"
#include "fo_SchaublattUpdate_logic.h"
#include "sql_dialect.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// The literals here hold umlauts in UTF-8, so they are decoded as UTF-8 before the translation is
// looked up.
QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

// The window keeps a reference to dm and the run gets its address and connection, so dm must
// outlive the window. The run exists before the body starts, which lets the body hang the
// callbacks on it.
TfoSchaublattUpdate::TfoSchaublattUpdate(const WindowSession &session, TfoAbsDMBasis &dm,
                                         QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_dm(dm),
      m_lauf(std::make_unique<SchaublattUpdateRun>(dm.Connection(), &dm))
{
    setObjectName(QStringLiteral("foSchaublattUpdate"));
    setWindowTitle(T("DRO|VANA Schaublätter prüfen und aktualisieren [05075]"));
    setMinimumSize(750, 610);
    // Panel 0 takes the width the progress panel (170, centred) and the last one (30) leave.
    StretchFirstPanel();
    const QList<QLabel *> panels = StatusPanels();
    // The fixed widths are set when there are at least three panels, because indexes 1 and 2 are
    // used without a further test.
    if (panels.size() > 2) {
        panels[1]->setFixedWidth(170);
        panels[1]->setAlignment(Qt::AlignCenter);
        panels[2]->setFixedWidth(30);
    }
    auto *layout = new QVBoxLayout(paDaten);
    auto *optionen = new QGridLayout;
    layout->addLayout(optionen);
    optionen->addWidget(new QLabel(T("Umfang"), paDaten), 0, 0);
    cbUmfang = new QComboBox(paDaten);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    cbUmfang->addItems({T("Alles protokollieren"), T("nur fehlerhafte Daten protokollieren")});
    optionen->addWidget(cbUmfang, 0, 1);
    // Creates a check box under its object name with its starting state; the caller places it in
    // the grid.
    const auto box = [this](const char *name, const QString &text, bool an) {
        auto *b = new QCheckBox(text, paDaten);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(an);
        return b;
    };
    // This choice is left out of the saved properties below, since FormShow sets it anew from the
    // kind of database each time.
    cbDatenbankKomprimieren = box("cbDatenbankKomprimieren", T("Datenbank komprimieren"), true);
    cbDeleteSB = box("cbDeleteSB", T(" Schaublattbilder löschen"), false);
    cbDeleteOldTables =
        box("cbDeleteOldTables", QStringLiteral("\"Alte\"") + T(" Tabelle löschen"), true);
    cbInsertFromOldSBKopf = box(
        "cbInsertFromOldSBKopf",
        T("Daten aus ") + QStringLiteral("\"alter\"") + T(" Schaublatt-Tabelle übernehmen"), true);
    cbCheckZeitraum = box("cbCheckZeitraum", T("Zeitraum prüfen"), false);
    // The scope and three of the choices are kept for the user between uses of the window.
    for (QWidget *w :
         {static_cast<QWidget *>(cbUmfang), static_cast<QWidget *>(cbDeleteSB),
          static_cast<QWidget *>(cbDeleteOldTables), static_cast<QWidget *>(cbCheckZeitraum)})
        w->setProperty("SaveProperty", true);
    optionen->addWidget(cbDatenbankKomprimieren, 1, 0);
    optionen->addWidget(cbDeleteSB, 1, 1);
    optionen->addWidget(cbDeleteOldTables, 2, 0);
    optionen->addWidget(cbInsertFromOldSBKopf, 2, 1);
    optionen->addWidget(cbCheckZeitraum, 3, 0);

    reProtokoll = new QPlainTextEdit(paDaten);
    reProtokoll->setObjectName(QStringLiteral("reProtokoll"));
    reProtokoll->setReadOnly(true);
    reProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    reProtokoll->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(reProtokoll, 1);
    pmProtokoll = new QMenu(this);
    pmProtokoll->setObjectName(QStringLiteral("pmProtokoll"));
    // Called without a file name here, so the menu entry leads to the file dialog.
    pmProtokoll->addAction(T("Speichern unter..."), this, [this] { pmProtokollSpeichernClick(); });
    connect(reProtokoll, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmProtokoll->popup(reProtokoll->mapToGlobal(p)); });
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    layout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    layout->addWidget(pbFortschritt);
    auto *knoepfe = new QHBoxLayout;
    layout->addLayout(knoepfe);
    bbPruefen = new QPushButton(T("Prüfen"), paDaten);
    bbPruefen->setObjectName(QStringLiteral("bbPruefen"));
    bbUpdate = new QPushButton(T("Aktualisieren"), paDaten);
    bbUpdate->setObjectName(QStringLiteral("bbUpdate"));
    bbAbbruch = new QPushButton(T("Abbrechen"), paDaten);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    knoepfe->addWidget(bbPruefen);
    knoepfe->addWidget(bbUpdate);
    knoepfe->addWidget(bbAbbruch);
    knoepfe->addStretch(1);
    connect(bbPruefen, &QPushButton::clicked, this, &TfoSchaublattUpdate::bbPruefenClick);
    connect(bbUpdate, &QPushButton::clicked, this, &TfoSchaublattUpdate::bbUpdateClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoSchaublattUpdate::bbAbbruchClick);

    // The callbacks capture this and write to the window's widgets. That holds because the window
    // owns the run, so the run cannot outlive the window.
    m_lauf->OnZeile = [this](const QString &z) { reProtokoll->appendPlainText(z); };
    m_lauf->OnStatus = [this](int art, const QString &text) { SetStatus(art, text); };
    m_lauf->OnFortschritt = [this](int erledigt, int gesamt) {
        // The product is formed in 64 bits so that a large count times 100 does not overflow. For
        // example, 30 of 120 gives 25, and a total of 0 gives 0 instead of a division by zero.
        pbFortschritt->setValue(gesamt > 0 ? int(qint64(erledigt) * 100 / gesamt) : 0);
        SetStatusText(T("Schaublatt %d von %d")
                          .replace(QStringLiteral("%d"), QString::number(erledigt))
                          .replace(QStringLiteral("%d"), QString::number(gesamt)),
                      1);
    };
    // Handling events in the middle of a run is what lets a click on bbAbbruch reach
    // bbAbbruchClick while Pruefen or Aktualisieren is still on the call stack. Without it the
    // window would not react until the run returns.
    m_lauf->OnNachrichten = [] { QCoreApplication::processEvents(); };
    // Nothing has been checked and nothing is running yet, so neither updating nor cancelling
    // makes sense at this point.
    bbUpdate->setEnabled(false);
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
}

// Defined here because the header only forward-declares SchaublattUpdateRun, and unique_ptr needs
// the complete type to delete it.
TfoSchaublattUpdate::~TfoSchaublattUpdate() = default;

void TfoSchaublattUpdate::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // Each showing starts afresh: a cancel flag from an earlier use is cleared, the protocol is
    // emptied and an update again needs a check first.
    m_lauf->Abbruch = false;
    reProtokoll->clear();
    bbUpdate->setEnabled(false);
    // Compacting is offered when both the open connection and the configured database kind are
    // embedded. If either is not, the box is disabled and unchecked.
    const bool eingebettet = m_dm.Connection()->dialect().has(SqlDialect::Capability::Embedded) &&
                             SqlDialect::forKind(RecSystemEinstellungen.DBParam.DB)
                                 .has(SqlDialect::Capability::Embedded);
    cbDatenbankKomprimieren->setEnabled(eingebettet);
    cbDatenbankKomprimieren->setChecked(eingebettet);
    SetStatus(SchaublattUpdateRun::StatusRuhe, QString());
}

// Colours the status line by the kind of status. StatusRuhe and any value without a case of its
// own keep the silver default.
void TfoSchaublattUpdate::SetStatus(int art, const QString &text)
{
    const char *stil = "QLabel { background: silver; color: black; }";
    switch (art) {
    case SchaublattUpdateRun::StatusSelektieren:
        stil = "QLabel { background: yellow; color: blue; }";
        break;
    case SchaublattUpdateRun::StatusArbeitet:
        stil = "QLabel { background: aqua; color: blue; }";
        break;
    case SchaublattUpdateRun::StatusErfolg:
        stil = "QLabel { background: green; color: white; }";
        break;
    case SchaublattUpdateRun::StatusFehler:
        stil = "QLabel { background: red; color: yellow; }";
        break;
    default:
        break;
    }
    paStatus->setStyleSheet(QString::fromLatin1(stil));
    paStatus->setText(text);
}

// Copies the state of the controls into the run. The run works with these copies, so it must be
// called before every start; a box changed later counts from the next start on.
void TfoSchaublattUpdate::takeOver()
{
    SchaublattUpdateRun &l = *m_lauf;
    l.Caption = windowTitle();
    l.ProgrammVerzeichnis = GetProgramDir();
    // Without a loaded Mandant object the run gets number 0.
    l.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    l.Benutzer = RecBenutzer.Benutzer;
    // Index 0 is the entry for logging everything, so this depends on the order in which the
    // constructor fills cbUmfang.
    l.AllesProtokollieren = cbUmfang->currentIndex() == 0;
    l.DatenbankKomprimieren =
        cbDatenbankKomprimieren->isEnabled() && cbDatenbankKomprimieren->isChecked();
    l.DeleteSB = cbDeleteSB->isChecked();
    l.DeleteOldTables = cbDeleteOldTables->isChecked();
    l.InsertFromOldSBKopf = cbInsertFromOldSBKopf->isChecked();
    l.CheckZeitraum = cbCheckZeitraum->isChecked();
}

// Switches the window between working and idle. Override cursors form a stack, so every call with
// true needs exactly one with false. bbUpdate is locked on the way in but not released on the way
// out; the click handlers decide that from the result.
void TfoSchaublattUpdate::Arbeitet(bool an)
{
    if (an)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    bbPruefen->setEnabled(!an);
    if (an)
        bbUpdate->setEnabled(false);
    if (bbClose)
        bbClose->setEnabled(!an);
    bbAbbruch->setEnabled(an);
}

// Answering no leaves the protocol and the button states as they are. After yes, the old protocol
// goes before the run adds its first line.
void TfoSchaublattUpdate::bbPruefenClick()
{
    if (ShowUserMessage(T("Tabelle Schaublätter/Ereignisse prüfen ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    Arbeitet(true);
    reProtokoll->clear();
    takeOver();
    const bool ok = m_lauf->Pruefen();
    SetStatusText(QString(), 1);
    Arbeitet(false);
    // Comes after Arbeitet(false), which leaves bbUpdate alone. This is the one place that can
    // enable it, and a failed check keeps it locked.
    bbUpdate->setEnabled(ok);
}

// The protocol is not cleared here, so lines of the update follow those of the check. The options
// are read again, so changes made since the check count.
void TfoSchaublattUpdate::bbUpdateClick()
{
    if (ShowUserMessage(T("Tabelle Schaublätter/Ereignisse aktualisieren ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    Arbeitet(true);
    takeOver();
    m_lauf->Aktualisieren();
    SetStatusText(QString(), 1);
    Arbeitet(false);
    bbUpdate->setEnabled(false); // until the next check
}

// Runs nested inside the working call, by way of OnNachrichten. It merely sets a flag, so the work
// goes on until the run itself looks at Abbruch.
void TfoSchaublattUpdate::bbAbbruchClick()
{
    // An arrow is pushed over the wait cursor for the question and popped afterwards, which brings
    // the wait cursor back for the rest of the run.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool abbrechen = ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes;
    QApplication::restoreOverrideCursor();
    if (abbrechen)
        m_lauf->Abbruch = true;
}

void TfoSchaublattUpdate::pmProtokollSpeichernClick(const QString &datei)
{
    QString name = datei;
    if (name.isEmpty())
        name = ChooseSaveFileName(this, T("Protokoll speichern"), GetProgramDir(),
                                  T("Protokolldateien (*.log)") + QStringLiteral(";;") +
                                      T("Alle Dateien (*)"));
    // Still empty here means that the dialog was left without a choice, so nothing is written.
    if (name.isEmpty())
        return;
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&f);
    out << reProtokoll->toPlainText() << '\n';
}
