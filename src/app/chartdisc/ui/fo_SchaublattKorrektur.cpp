/*
 * Shows the stored activities of one disc as tickable rows and deletes the ticked ones through the
 * SBDetail functions. The first FormShow fills the list; after that the tick state of the list
 * items is the only record of what is marked, and the delete button follows it. A deletion ends in
 * one of three ways: an error message with the window left open, a closed window with the change
 * flag set, or a freshly read list.
 */
#include "fo_SchaublattKorrektur.h"

#include "fo_SchaublattDetailansicht_logic.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "un_SBTypes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfoSchaublattKorrektur::TfoSchaublattKorrektur(const WindowSession &session,
                                               const TObjSchaublatt &schaublatt,
                                               THvbConnection *connection, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_idKopf(schaublatt.Header.ID), m_connection(connection)
{
    setObjectName(QStringLiteral("foSchaublattKorrektur"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Korrektur Schaublatt [02202]")));
    setMinimumSize(520, 420);
    auto *layout = new QVBoxLayout(paDaten);
    clbSBEreignisse = new QListWidget(paDaten);
    clbSBEreignisse->setObjectName(QStringLiteral("clbSBEreignisse"));
    clbSBEreignisse->setFont(QFont(QStringLiteral("Monospace")));
    layout->addWidget(clbSBEreignisse, 1);
    auto *knoepfe = new QHBoxLayout;
    layout->addLayout(knoepfe);
    bbLoeschen = new QPushButton(TranslateText(QStringLiteral("&Löschen")), paDaten);
    bbLoeschen->setObjectName(QStringLiteral("bbLoeschen"));
    bbLoeschen->setToolTip(TranslateText(QStringLiteral("Markierte Schaublattereignisse löschen")));
    bbLoeschen->setEnabled(false);
    knoepfe->addWidget(bbLoeschen);
    knoepfe->addStretch(1);
    connect(bbLoeschen, &QPushButton::clicked, this, &TfoSchaublattKorrektur::bbLoeschenClick);
    connect(clbSBEreignisse, &QListWidget::itemChanged, this,
            &TfoSchaublattKorrektur::clbSBEreignisseClickCheck);
}

TfoSchaublattKorrektur::~TfoSchaublattKorrektur() = default;

void TfoSchaublattKorrektur::FormShow()
{
    TfoAbsCustomSub::FormShow();
    if (!m_geladen)
        LadeEreignisse();
}

void TfoSchaublattKorrektur::LadeEreignisse()
{
    // Set before the reading starts, so a FormShow that runs while processEvents works below does
    // not begin a second load.
    m_geladen = true;
    // Without the blocker each setCheckState would raise itemChanged and recount the whole list.
    // The button is therefore brought up to date once, by the direct call at the end.
    const QSignalBlocker sperre(clbSBEreignisse);
    clbSBEreignisse->clear();
    std::vector<SBDetail::TSBZeile> zeilen;
    QString fehler;
    // The list is already cleared here, so after a failed read the old entries are gone.
    if (!SBDetail::readEvents(m_connection, m_idKopf, zeilen, &fehler))
        AddFehler(fehler);
    for (const SBDetail::TSBZeile &z : zeilen) {
        auto *item = new QListWidgetItem(SBDetail::EintragText(z), clbSBEreignisse);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The row carries the ID of its activity, which bbLoeschenClick later reads back as the
        // key for deleting.
        item->setData(Qt::UserRole, z.ID);
        // Keeps the window painting during a long list; user input is held back, so nobody can
        // tick or delete in a half-filled list.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    clbSBEreignisseClickCheck();
}

int TfoSchaublattKorrektur::AnzahlEintraege() const
{
    return clbSBEreignisse->count();
}

int TfoSchaublattKorrektur::AnzahlMarkiert() const
{
    int n = 0;
    for (int i = 0; i < clbSBEreignisse->count(); ++i)
        if (clbSBEreignisse->item(i)->checkState() == Qt::Checked)
            ++n;
    return n;
}

void TfoSchaublattKorrektur::SetMarkiert(int zeile, bool markiert)
{
    // A row outside the list gives no item and is ignored. A real change raises itemChanged, which
    // also updates the delete button.
    if (QListWidgetItem *item = clbSBEreignisse->item(zeile))
        item->setCheckState(markiert ? Qt::Checked : Qt::Unchecked);
}

void TfoSchaublattKorrektur::clbSBEreignisseClickCheck()
{
    bbLoeschen->setEnabled(AnzahlMarkiert() > 0);
}

void TfoSchaublattKorrektur::bbLoeschenClick()
{
    std::vector<std::pair<int, QString>> eintraege;
    for (int i = 0; i < clbSBEreignisse->count(); ++i) {
        const QListWidgetItem *item = clbSBEreignisse->item(i);
        if (item->checkState() == Qt::Checked)
            eintraege.emplace_back(item->data(Qt::UserRole).toInt(), item->text());
    }
    if (eintraege.empty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbLoeschen->setEnabled(false);
    bbClose->setEnabled(false);
    const SBDetail::TLoeschErgebnis r = SBDetail::LoescheEreignisse(
        m_connection, m_idKopf, eintraege, QStringLiteral("DELETESBEVENTSMANUELL"),
        Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant, RecBenutzer.Benutzer);
    // With 3 rows ticked and 2 deleted the flag stays false, and the window reloads its list
    // instead of closing.
    m_geaendert = r.Geloescht > 0 && r.Geloescht == int(eintraege.size());
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (r.Fehler) {
        ShowUserMessage(r.Fehlertext, mtError, {mbOK});
        clbSBEreignisseClickCheck();
        return;
    }
    if (m_geaendert) {
        accept();
        return;
    }
    // Some rows were gone already: the list shows what is stored now.
    LadeEreignisse();
}
