#pragma once

// The rules of the base edit window without the window: the four modes, the order of the
// record steps, the confirmation questions and what the window shows in each state. The edit
// window derives from SubEditFlow and overrides the record steps and the hooks to its widgets;
// tests derive from it directly.

#include <QString>
#include <QStringList>

#include <cstdint>

/** The modes of the edit window. */
enum TSubEditModus : std::uint8_t {
    smEdit = 0,
    smNew = 1,
    smCopy = 2,
    smDelete = 3,
};

/** What the edit window shows; the window copies it into its widgets in ApplyView. */
struct SubEditView
{
    int ShownID = 0;             ///< the record ID in the header
    bool ActionIsDelete = false; ///< the action button looks like "&Löschen" (else "S&peichern")
    bool ActionEnabled = false;
    bool HeaderEnabled = false; ///< panel of the record header
    bool DataEnabled = false;   ///< panel of the record's fields
};

/**
 * The flow of the base edit window. The twelve record steps are virtual (empty in the base
 * unless noted); the hooks at the end connect the flow to a window, and default to a plain
 * error list and a modal run that does nothing, so that the flow runs without one.
 */
class SubEditFlow
{
public:
    virtual ~SubEditFlow() = default;

    std::uint8_t Modus = smEdit;
    int SatzID = 0;
    bool Bereit = false;
    bool Gespeichert = false;
    QString LoeschHinweis;
    bool Bearbeitbar = true;

    void SetModus(std::uint8_t modus) { Modus = modus; }
    /** Runs the window for a record: resets, applies the mode, shows it modally. */
    int ExecuteFlow(int id);
    /** The action button was pressed. */
    void AktionAusfuehren();
    /** The window is about to close: false keeps it open. */
    bool CloseAllowed();
    /** The action button enabled after a change in edit mode. */
    virtual void SatzGeaendert();

    const SubEditView &View() const { return m_view; }

    // The record steps, in slot order.
    virtual void BeforeExecute() {}
    virtual void ZeigeModus();
    virtual void NeuerSatz();
    virtual void ZeigeSatz() {}
    virtual void UebernehmeSatz() {}
    virtual void LeseSatz() {}
    virtual void InsertSatz() {}
    virtual void UpdateSatz() {}
    virtual void DeleteSatz() {}
    virtual bool PruefeSatz();
    virtual bool LoeschenErlaubt();

    /** Adds "(125) Verarbeitungsfehler!" with the detail to the error list. */
    void AddVerarbeitungsfehler(const QString &detail);

protected:
    // Hooks to the window.
    /** Copies View() into the widgets. */
    virtual void ApplyView() {}
    virtual void ClearErrorList() { m_errors.clear(); }
    virtual void AddErrorText(const QString &text) { m_errors << text; }
    virtual int ErrorListCount() const { return int(m_errors.size()); }
    /** Shows the window modally and returns its modal result. */
    virtual int RunModal() { return m_modalResult; }
    /** Ends the modal run with OK. */
    virtual void CloseWithOk() { m_modalResult = 1; }
    /** Asks a yes/no question (the German key; translated when shown); true on Yes. */
    virtual bool AskYesNo(const QString &text);

public:
    /** The error texts of the default error list (when the window does not keep its own). */
    const QStringList &Errors() const { return m_errors; }
    int ModalResult() const { return m_modalResult; }

private:
    SubEditView m_view;
    QStringList m_errors;
    int m_modalResult = 0;
};
