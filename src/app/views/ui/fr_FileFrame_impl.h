/*
 * Ties a display object, the controls from ViewFrame::buildView and a FileFrameActions object
 * together. The constructor makes them in that order, because each step takes pointers or
 * references to what came before. Later events arrive as Qt signals or menu callbacks and go
 * through one-line members to the actions, which work on the display and call the frame's refresh
 * where the shown state may have changed.
 */
#pragma once

// The members of the file frames' shared part; included by the frames that instantiate it.

#include "c1030c_view.h"
#include "fr_FileFrame.h"
#include "viewframe_actions.h"
#include "viewlistmodel.h"

#include <utility>

template <typename Display>
TfrFileFrame<Display>::TfrFileFrame(QWidget *owner, ViewFrame::Inputs inputs,
                                    const QString &rahmenName)
    : TfrAbsCustom(owner), m_logik(std::make_unique<Display>()), m_inputs(std::move(inputs))
{
    m_modell = new ViewListModel(this);
    m_modell->SetListe(&m_logik->Liste);
    // Both callbacks use m_actions, which is created only further down. That works because they
    // run on a menu choice, and the day list title is then read afresh from the group box.
    m_controls = ViewFrame::buildView(
        *this, rahmenName, m_modell, m_logik->Tagesliste(), m_logik->Tagessumme(),
        [this] { printShownList(); },
        [this] {
            ViewFrame::printDayListWithDialog(this, m_logik->Tagesliste(),
                                              m_actions->dayListTitle(m_inputs.FensterTitel));
        });
    // The actions keep references to m_controls and *m_logik, so neither may be replaced while
    // they exist.
    m_actions = std::make_unique<ViewFrame::FileFrameActions<Display>>(*this, m_controls, *m_logik,
                                                                       [this] { refresh(); });
    tvDaten = m_controls.tvDaten;
    gbDetaildaten = m_controls.gbDetaildaten;
    lvDaten = m_controls.lvDaten;
    sgTagesliste = m_controls.sgTagesliste;
    sgTagessumme = m_controls.sgTagessumme;
    paTagessumme = m_controls.paTagessumme;
    pcZeitstrahl = m_controls.pcZeitstrahl;
    // refresh is still pure virtual during this constructor, so nothing here may set off a
    // selection change.
    QObject::connect(tvDaten, &QTreeWidget::currentItemChanged, this, [this] { tvDatenChange(); });
    QObject::connect(sgTagesliste, &QAbstractItemView::doubleClicked, this,
                     [this] { sgTageslisteDblClick(); });
    QObject::connect(lvDaten, &QAbstractItemView::doubleClicked, this,
                     [this] { lvDatenDblClick(); });
}

template <typename Display> TfrFileFrame<Display>::~TfrFileFrame()
{
    // Called in this destructor's body, while m_logik and m_actions still exist; by the time the
    // base destructor runs they are gone.
    FinishFrame();
}

template <typename Display> QString TfrFileFrame<Display>::Fehlertext() const
{
    return m_logik->Fehlertext;
}

template <typename Display> void TfrFileFrame<Display>::tvDatenChange()
{
    m_actions->treeRowChanged();
}

template <typename Display> void TfrFileFrame<Display>::sgTageslisteDblClick()
{
    m_actions->dayListDoubleClicked();
}

template <typename Display> void TfrFileFrame<Display>::lvDatenDblClick()
{
    m_actions->listDoubleClicked();
}

template <typename Display> void TfrFileFrame<Display>::printShownList()
{
    m_actions->print(m_inputs.Druckhandler);
}

template <typename Display> bool TfrFileFrame<Display>::printTableList(const QString &pdfDatei)
{
    return m_actions->printDayList(m_inputs.FensterTitel, pdfDatei);
}

template <typename Display>
void TfrFileFrame<Display>::LoadProperties(const QString &Formular, const QString &Benutzer)
{
    // The width is looked up by the frame's FormularKey and BenutzerKey and skipped while either
    // is empty, so the base class gets both names first.
    TfrAbsCustom::LoadProperties(Formular, Benutzer);
    m_actions->loadTreeWidth();
}

template <typename Display> void TfrFileFrame<Display>::SaveProperties()
{
    TfrAbsCustom::SaveProperties();
    m_actions->saveTreeWidth();
}
