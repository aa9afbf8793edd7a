/*
 * Connects the controls of a download view to a display logic object that holds the tree, the
 * lists, the titles and the visibility flags. User actions and host calls change that object
 * first; a single refresh routine then copies its state into the controls. Code that changes the
 * logic without a refresh therefore leaves the old picture standing. Printing also takes its data
 * from the logic and leaves the output to the shared view helpers. The host's message handler and
 * window title are passed on when a file is loaded.
 */
#include "fr_FEDateiLesen.h"

#include "C0201C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fr_FEDateiLesen_logic.h"
#include "tu_hcomplib_text.h"
#include "un_Drucken.h"
#include "viewframe.h"
#include "viewlistmodel.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrFEDateiLesen::TfrFEDateiLesen(QWidget *owner)
    : TfrAbsCustom(owner), m_logik(std::make_unique<VuDisplay>())
{
    setObjectName(QStringLiteral("frFEDateiLesen"));
    m_modell = new ViewListModel(this);
    m_modell->SetListe(&m_logik->Liste);
    // Builds the controls and returns their pointers as one set. The set is kept for the time line
    // helper, and the fields below are shortcuts to the same widgets. The signals can be connected
    // only after this.
    const ViewFrame::Controls c = ViewFrame::BaueAnsicht(
        *this, QStringLiteral("gbFrameFEDateiLesen"), m_modell, m_logik->Tagesliste(),
        m_logik->Tagessumme(), [this] { Drucken(); },
        [this](const QString &pdf) { return DruckeTabellenliste(pdf); });
    m_controls = c;
    gbFrameFEDateiLesen = c.rahmen;
    spMain = c.spMain;
    tvDaten = c.tvDaten;
    spDaten = c.spDaten;
    gbDetaildaten = c.gbDetaildaten;
    lvDaten = c.lvDaten;
    sgTagesliste = c.sgTagesliste;
    sgTagessumme = c.sgTagessumme;
    pcZeitstrahl = c.pcZeitstrahl;
    szZeitstrahl1 = c.szZeitstrahl1;
    szZeitstrahl2 = c.szZeitstrahl2;
    pmDruckenListView = c.pmListe;
    pmDruckenProfilliste = c.pmTagesliste;
    connect(tvDaten, &QTreeWidget::currentItemChanged, this, &TfrFEDateiLesen::tvDatenChange);
    connect(sgTagesliste, &QAbstractItemView::doubleClicked, this,
            &TfrFEDateiLesen::sgTageslisteDblClick);
    connect(lvDaten, &QAbstractItemView::doubleClicked, this, &TfrFEDateiLesen::lvDatenDblClick);
    InitFrame();
}

// The closing step runs in the destructor body, while the logic and the other members still exist.
TfrFEDateiLesen::~TfrFEDateiLesen()
{
    FinishFrame();
}

// Only passes the object on; the controls follow with ZeigeDTCO() or another call that refreshes.
void TfrFEDateiLesen::SetDTCO(TObjDTCO *dtco)
{
    m_logik->SetDTCO(dtco);
}

void TfrFEDateiLesen::SetMandant(int mandant, THvbConnection *verbindung)
{
    m_logik->Mandant = mandant;
    m_logik->Verbindung = verbindung;
}

void TfrFEDateiLesen::SetListenModus(std::uint8_t modus)
{
    m_logik->SetListenModus(modus);
    Aktualisiere();
}

bool TfrFEDateiLesen::LoadFromFile(const QString &dateiname, bool nurInfo)
{
    // Override cursors are stacked, so each one set needs exactly one restore. The catch block
    // does this for a throwing load and passes the exception on; otherwise the wait cursor would
    // remain for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Copied just before the load, so a handler or title assigned by the host after construction
    // still takes effect.
    m_logik->OnMeldung = OnMeldung;
    m_logik->FensterTitel = FensterTitel;
    bool ok = false;
    try {
        ok = m_logik->LoadFromFile(dateiname, nurInfo);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Refreshes after a failed load too, so the controls show whatever state the logic is left in.
    Aktualisiere();
    return ok;
}

void TfrFEDateiLesen::ZeigeDTCO()
{
    m_logik->ZeigeDTCO();
    Aktualisiere();
}

QString TfrFEDateiLesen::Fehlertext() const
{
    return m_logik->Fehlertext;
}

void TfrFEDateiLesen::tvDatenChange()
{
    ViewNode *node = ViewFrame::Knoten(tvDaten->currentItem());
    // Without a node behind the current item there is nothing to select, and the present display
    // stays.
    if (!node)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_logik->Auswahl(node);
    QApplication::restoreOverrideCursor();
    Aktualisiere();
}

void TfrFEDateiLesen::Aktualisiere()
{
    VuDisplay &l = *m_logik;
    const ViewNode *gewaehlt = l.Gewaehlt;
    // The tree is rebuilt only if the number of top-level entries differs, the current item is not
    // the selected node, or that node has no item yet. A plain click on an existing item thus
    // keeps the tree as it is.
    if (tvDaten->topLevelItemCount() != l.Baum.Count() ||
        ViewFrame::Knoten(tvDaten->currentItem()) != gewaehlt ||
        (gewaehlt && !ViewFrame::Item(*tvDaten, gewaehlt)))
        ViewFrame::BaueBaum(*tvDaten, l.Baum, gewaehlt,
                            TranslateText(QStringLiteral("Signaturfehler")));
    gbDetaildaten->setTitle(l.Titel);
    const bool tag = gewaehlt && gewaehlt->Tag;
    // Recognised by its translated caption, so the node text must come from the same translation
    // key. It counts only at the top level.
    const bool bemerkung = gewaehlt && gewaehlt->Level() == 0 &&
                           gewaehlt->Text == TranslateText(QStringLiteral("Bemerkung"));
    // The first match wins: a day node takes a day layout even if the driver view flag is set, and
    // the remarks layout comes after both.
    m_modell->Neu(tag               ? (l.OhneKarteAnsicht ? ViewListModel::TagesansichtOhneKarte
                                                          : ViewListModel::Tagesansicht)
                  : l.FahrerAnsicht ? ViewListModel::Signaturzeile
                  : bemerkung       ? ViewListModel::Bemerkungen
                                    : ViewListModel::Normal,
                  3);
    for (int c = 0; c < l.Liste.ColumnCount(); ++c)
        lvDaten->setColumnWidth(c, l.Liste.Columns()[std::size_t(c)].Width);
    ViewFrame::SetzeSymbole(l.Tagesliste(), 1);
    ViewFrame::SetzeSymbole(l.Tagessumme(), 2);
    sgTagesliste->setVisible(l.TageslisteSichtbar);
    // With the day list visible the section list is capped at 80 pixels; QWIDGETSIZE_MAX lifts the
    // cap again.
    lvDaten->setMaximumHeight(l.TageslisteSichtbar ? 80 : QWIDGETSIZE_MAX);
    sgTagessumme->setVisible(l.TagessummeSichtbar);
    sgTagessumme->setFixedHeight(l.TagessummeHoehe + 4);
    if (tag) {
        ViewFrame::ZeigeZeitstrahlen(m_controls, l.Zeitstrahl, l.TabAktiv, l.AktiverTab);
    }
    // Needs both a day node and the logic's flag. For other nodes the bars are not refilled, so
    // they have to be hidden.
    pcZeitstrahl->setVisible(tag && l.ZeitstrahlSichtbar);
}

void TfrFEDateiLesen::sgTageslisteDblClick()
{
    const int zeile = sgTagesliste->currentIndex().row();
    if (m_logik->TageslisteDoppelklick(zeile))
        Aktualisiere();
}

void TfrFEDateiLesen::lvDatenDblClick()
{
    if (!lvDaten->currentIndex().isValid())
        return;
    const int zeile = m_logik->ListeDoppelklick();
    // The refresh comes before the row is selected, so that the selection applies to the day list
    // of the new state.
    Aktualisiere();
    if (zeile > 0)
        ViewFrame::WaehleTageszeile(*sgTagesliste, zeile);
}

void TfrFEDateiLesen::Drucken()
{
    // Grid and print job are locals that live until the print call returns.
    THStringGrid grid;
    TDruckAuftrag auftrag;
    // -1 stands for no current row in the section list.
    const int zeile = lvDaten->currentIndex().isValid() ? lvDaten->currentIndex().row() : -1;
    if (!m_logik->DruckAuftrag(auftrag, grid, zeile))
        return;
    ViewFrame::Drucke(this, auftrag, Druckhandler);
}

bool TfrFEDateiLesen::DruckeTabellenliste(const QString &pdfDatei)
{
    // The heading joins window title and section title: "A" and "B" give "A: B".
    return ViewFrame::DruckeTagesliste(
        m_logik->Tagesliste(), QStringLiteral("%1: %2").arg(FensterTitel, gbDetaildaten->title()),
        pdfDatei);
}

void TfrFEDateiLesen::LoadProperties(const QString &Formular, const QString &Benutzer)
{
    TfrAbsCustom::LoadProperties(Formular, Benutzer);
    ViewFrame::LadeBaumbreite(*this, *tvDaten, *spMain);
}

void TfrFEDateiLesen::SaveProperties()
{
    TfrAbsCustom::SaveProperties();
    ViewFrame::SpeichereBaumbreite(*this, *tvDaten);
}
