/*
 * Shows drivers or vehicles as a list with check boxes and returns the marked ones as a text of
 * IDs. Type, previous selection and select-all have to be set before Execute, because it fills the
 * list from them; GetAuswahl then reads the check marks back. The enabled state of the take-over
 * button doubles as the sign of an unsaved change: a changed mark enables it, and closing asks the
 * user while it is on. Code that sets marks itself therefore blocks the list's signals and sets
 * the button on its own.
 */
#include "fo_Stammsatzauswahl.h"

#include "HvbMain.h"
#include "main_connection.h"
#include "masterdata_window_parts.h"
#include "panel_buttons.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The record's ID is stored at the entry under this role, so GetAuswahl needs no look-up by row.
constexpr int RoleID = Qt::UserRole + 1;

} // namespace

TfoStammsatzauswahl::TfoStammsatzauswahl(const WindowSession &session, QWidget *parent,
                                         THvbConnection *connection)
    : TfoVANCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foStammsatzauswahl"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Datensätze auswählen [90010]")));
    CaptionStart = windowTitle();

    lbDaten = new QListWidget(paDaten);
    lbDaten->setObjectName(QStringLiteral("lbDaten"));
    lbDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    layout->addWidget(lbDaten);
    // The button is created further down; the lambda reaches it through this, so no entry may be
    // added before the constructor has built it.
    connect(lbDaten, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *) { bbUebernahme->setEnabled(true); });

    pmMarkierungen = new QMenu(lbDaten);
    pmMarkierungen->setObjectName(QStringLiteral("pmMarkierungen"));
    pmAlleAn = pmMarkierungen->addAction(TranslateText(QStringLiteral("Alle auswählen")));
    pmAlleAn->setObjectName(QStringLiteral("pmAlleAn"));
    pmAlleAus = pmMarkierungen->addAction(TranslateText(QStringLiteral("Keine auswählen")));
    pmAlleAus->setObjectName(QStringLiteral("pmAlleAus"));
    connect(pmAlleAn, &QAction::triggered, this, [this]() { pmAlleAnClick(1); });
    connect(pmAlleAus, &QAction::triggered, this, [this]() { pmAlleAnClick(0); });
    connect(lbDaten, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmMarkierungen->popup(lbDaten->mapToGlobal(p)); });

    bbUebernahme = new QPushButton(TranslateText(QStringLiteral("Ü&bernehmen")), SpeedPanel);
    bbUebernahme->setObjectName(QStringLiteral("bbUebernahme"));
    bbUebernahme->setDefault(true);
    bbUebernahme->setEnabled(false);
    bbAlleAn = new QPushButton(TranslateText(QStringLiteral("&alle markieren")), SpeedPanel);
    bbAlleAn->setObjectName(QStringLiteral("bbAlleAn"));
    bbAlleAus = new QPushButton(TranslateText(QStringLiteral("keine markieren")), SpeedPanel);
    bbAlleAus->setObjectName(QStringLiteral("bbAlleAus"));
    InsertPanelButtons(SpeedPanel, {bbUebernahme, bbAlleAn, bbAlleAus});
    connect(bbUebernahme, &QPushButton::clicked, this, [this]() { bbUebernahmeClick(); });
    connect(bbAlleAn, &QPushButton::clicked, this, [this]() { pmAlleAnClick(1); });
    connect(bbAlleAus, &QPushButton::clicked, this, [this]() { pmAlleAnClick(0); });
}

TfoStammsatzauswahl::~TfoStammsatzauswahl() = default;

// Only stores the kind and sets the caption; a list already filled stays until the next Execute.
// Any other number keeps the general caption and leads to an empty list.
void TfoStammsatzauswahl::SetAuswahlTyp(int typ)
{
    m_typ = typ;
    if (typ == StammsatzFahrer)
        setWindowTitle(QStringLiteral("DRO|VANA ") +
                       TranslateText(QStringLiteral("Fahrer auswählen")));
    else if (typ == StammsatzFahrzeuge)
        setWindowTitle(QStringLiteral("DRO|VANA ") +
                       TranslateText(QStringLiteral("Fahrzeuge auswählen")));
    CaptionStart = windowTitle();
}

// Reads Auswahl for the check mark, so that must be set beforehand. The entry is already in the
// list when its data is set, which sends itemChanged and enables the take-over button unless the
// caller blocks the signals as fillList does.
void TfoStammsatzauswahl::AddDatensatz(int id, const QString &text1, const QString &text2)
{
    const TObjDatensatz satz{id, text1, text2};
    auto *item = new QListWidgetItem(DatensatzText(satz), lbDaten);
    item->setData(RoleID, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(IstAusgewaehlt(Auswahl, id) ? Qt::Checked : Qt::Unchecked);
    m_datensaetze.push_back(satz);
}

void TfoStammsatzauswahl::fillList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out of the function, also when an exception is thrown.
    struct Cursor
    {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const QSignalBlocker blocker(lbDaten);
    lbDaten->clear();
    m_datensaetze.clear();
    std::vector<TObjDatensatz> liste;
    QString fehler;
    // Without a tenant the query runs with number 0. If it fails, the error is recorded and the
    // list stays empty.
    if (!readRecords(m_connection, m_typ, Mandant ? Mandant->Rec.Mandant : 0, AccessList, liste,
                     &fehler))
        AddFehler(MessageText(125) + QLatin1Char(' ') + fehler);
    for (const TObjDatensatz &s : liste)
        AddDatensatz(s.ID, s.Text1, s.Text2);
}

int TfoStammsatzauswahl::Execute()
{
    fillList();
    if (m_alleAuswaehlen) {
        const QSignalBlocker blocker(lbDaten);
        for (int i = 0; i < lbDaten->count(); ++i)
            lbDaten->item(i)->setCheckState(Qt::Checked);
    }
    // Must follow the filling and marking: the opening state counts as unchanged, so closing it at
    // once asks nothing.
    bbUebernahme->setEnabled(false);
    m_schliessen = false;
    return TfoVANCustomSub::Execute();
}

QString TfoStammsatzauswahl::GetAuswahl()
{
    QList<int> markiert;
    for (int i = 0; i < lbDaten->count(); ++i)
        if (lbDaten->item(i)->checkState() == Qt::Checked)
            markiert << lbDaten->item(i)->data(RoleID).toInt();
    Auswahl = AuswahlText(markiert, lbDaten->count());
    return Auswahl;
}

// Stops at the first marked entry. An empty list fails as well, as nothing in it can be marked.
bool TfoStammsatzauswahl::CheckPlausibilitaet()
{
    ClearFehler();
    bool eines = false;
    for (int i = 0; i < lbDaten->count() && !eines; ++i)
        eines = lbDaten->item(i)->checkState() == Qt::Checked;
    if (!eines)
        AddFehler(MessageText(90), lbDaten);
    return KeineFehler();
}

void TfoStammsatzauswahl::pmAlleAnClick(int tag)
{
    {
        const QSignalBlocker blocker(lbDaten);
        for (int i = 0; i < lbDaten->count(); ++i)
            lbDaten->item(i)->setCheckState(tag == 1 ? Qt::Checked : Qt::Unchecked);
    }
    // The signals were blocked above, so the button is enabled here by hand, even if no mark has
    // really changed.
    bbUebernahme->setEnabled(true);
}

// The flag has to be set before done, which would otherwise treat the closing as a cancel with
// open changes. If the check fails, the window stays open and the button enabled.
void TfoStammsatzauswahl::bbUebernahmeClick()
{
    if (!CheckPlausibilitaet())
        return;
    bbUebernahme->setEnabled(false);
    m_schliessen = true;
    done(mrOk);
}

// Asks only when a change is pending and the closing does not come from the take-over. If the
// question returns false, the window stays open with its marks. The flag is reset so that it holds
// for one closing only.
void TfoStammsatzauswahl::done(int result)
{
    if (!m_schliessen && bbUebernahme->isEnabled() &&
        !MasterdataWindow::askTakeOverBeforeClose(*this, result))
        return;
    m_schliessen = false;
    TfoVANCustomSub::done(result);
}

void TfoStammsatzauswahl::keyPressEvent(QKeyEvent *event)
{
    // Escape presses "keine markieren", the form's cancel button: it unmarks, it does not close.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted here and not passed on, since the dialog's own handling of Escape would close
        // the window. The click also enables the take-over button.
        event->accept();
        bbAlleAus->click();
        return;
    }
    TfoVANCustomSub::keyPressEvent(event);
}

// The caller's text changes only on OK. An empty text then means that every entry was marked, not
// that none was.
bool chooseMasterRecords(TfoAbsBasis &opener, int typ, QString &auswahl, bool alleAuswaehlen)
{
    TfoStammsatzauswahl window(opener.session(), &opener);
    window.LoadFormState(true);
    window.SetAuswahlTyp(typ);
    window.Auswahl = auswahl;
    window.SetAlleAuswaehlen(alleAuswaehlen);
    if (window.Execute() != mrOk)
        return false;
    auswahl = window.GetAuswahl();
    return true;
}
