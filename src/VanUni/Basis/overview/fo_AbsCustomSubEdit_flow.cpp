/*
 * Runs one edit of a record from start to finish. ExecuteFlow resets the state, ZeigeModus reads
 * the record and sets the view for the mode, and RunModal hands control to the window. The action
 * button then leads to AktionAusfuehren, and an attempt to close to CloseAllowed. The record steps
 * return nothing: a save or delete counts as done when Gespeichert is true afterwards.
 * m_view.ActionEnabled doubles as the mark of unsaved input.
 */
#include "fo_AbsCustomSubEdit_flow.h"

#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

int SubEditFlow::ExecuteFlow(int id)
{
    Gespeichert = false;
    ClearErrorList();
    SatzID = id;
    m_modalResult = 0;
    BeforeExecute();
    ZeigeModus();
    return RunModal();
}

void SubEditFlow::ZeigeModus()
{
    // While Bereit is false, SatzGeaendert ignores changes, so filling the widgets does not enable
    // the button for an untouched record.
    Bereit = false;
    switch (Modus) {
    case smEdit:
        LeseSatz();
        ZeigeSatz();
        m_view.ShownID = SatzID;
        m_view.ActionIsDelete = false;
        m_view.HeaderEnabled = false;
        m_view.DataEnabled = Bearbeitbar;
        m_view.ActionEnabled = false; // a change enables it
        break;
    case smNew:
        NeuerSatz();
        m_view.ActionIsDelete = false;
        m_view.HeaderEnabled = true;
        m_view.DataEnabled = true;
        m_view.ActionEnabled = true;
        break;
    case smCopy:
        LeseSatz();
        ZeigeSatz();
        // The copy is shown as a new record with ID 0, while SatzID keeps the ID of its source.
        m_view.ShownID = 0;
        m_view.ActionIsDelete = false;
        m_view.HeaderEnabled = true;
        m_view.DataEnabled = true;
        m_view.ActionEnabled = true;
        break;
    case smDelete:
        LeseSatz();
        ZeigeSatz();
        m_view.ShownID = SatzID;
        m_view.ActionIsDelete = true;
        m_view.HeaderEnabled = false;
        m_view.DataEnabled = false;
        if (LoeschenErlaubt()) {
            m_view.ActionEnabled = true;
        } else {
            // An override of LoeschenErlaubt can leave its reason in LoeschHinweis; without one,
            // message 176 is used.
            AddErrorText(LoeschHinweis.isEmpty() ? MessageText(176) : LoeschHinweis);
            m_view.ActionEnabled = false;
        }
        break;
    default:
        break;
    }
    ApplyView();
    Bereit = true;
}

void SubEditFlow::NeuerSatz()
{
    m_view.ShownID = 0;
}

bool SubEditFlow::PruefeSatz()
{
    ClearErrorList();
    return ErrorListCount() == 0;
}

bool SubEditFlow::LoeschenErlaubt()
{
    LoeschHinweis.clear();
    return true;
}

void SubEditFlow::SatzGeaendert()
{
    // The first change enables the button; further ones end here and do not repeat ApplyView.
    if (Modus == smEdit && Bereit && !m_view.ActionEnabled) {
        m_view.ActionEnabled = true;
        ApplyView();
    }
}

void SubEditFlow::AktionAusfuehren()
{
    switch (Modus) {
    case smEdit:
        if (PruefeSatz()) {
            UebernehmeSatz();
            UpdateSatz();
        }
        break;
    case smNew:
    case smCopy:
        if (PruefeSatz()) {
            UebernehmeSatz();
            InsertSatz();
        }
        break;
    case smDelete:
        if (AskYesNo(MessageKey(12)))
            DeleteSatz();
        break;
    default:
        break;
    }
    // After a refused check, a No or a failed step Gespeichert is still false, and the window
    // stays open for another try.
    if (Gespeichert) {
        m_view.ActionEnabled = false;
        ApplyView();
        CloseWithOk();
    }
}

bool SubEditFlow::CloseAllowed()
{
    // smDelete (3) lies above smCopy (2), so leaving a delete never asks. New and copy start with
    // the button enabled and therefore ask even when nothing was typed.
    if (!m_view.ActionEnabled || Modus > smCopy)
        return true;
    return AskYesNo(MessageKey(27));
}

void SubEditFlow::AddVerarbeitungsfehler(const QString &detail)
{
    // The escaped line break is expanded by the translation; the error list shows one line.
    AddErrorText(MessageText(125) + QStringLiteral("\\r\\n ") + detail);
}

bool SubEditFlow::AskYesNo(const QString &text)
{
    return ShowUserMessage(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}
