#pragma once

// The base of every window that edits one database record: record-ID header, data area, one
// action button that follows the mode. The flow (modes, record steps, questions) is
// SubEditFlow's; this window wires it to its widgets.

#include "fo_AbsBasis.h"
#include "fo_AbsCustomSubEdit_flow.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

/** Base edit form: edit, new, copy and delete one record. */
class TfoAbsCustomSubEdit : public TfoAbsCustomSub, public SubEditFlow
{
    Q_OBJECT
public:
    explicit TfoAbsCustomSubEdit(const WindowSession &session, QWidget *parent = nullptr);

    /** Runs the window for the record (0 for a new one); the modal result comes back. */
    int Execute(int id) { return ExecuteFlow(id); }
    using TfoAbsCustomSub::Execute;

    /** The main window's skin manager, handed down by openers (not owned). */
    QObject *SkinManager = nullptr;

    void done(int result) override;

protected:
    void ApplyView() override;
    void ClearErrorList() override { ClearFehler(); }
    void AddErrorText(const QString &text) override { AddFehler(text); }
    int ErrorListCount() const override { return int(Fehlertexte().size()); }
    int RunModal() override { return TfoAbsCustomSub::Execute(); }
    void CloseWithOk() override;

    QFrame *paSpeichern = nullptr;
    QPushButton *bbAktion = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbLoeschen = nullptr;
    QFrame *paKopfanzeige = nullptr;
    QFrame *paSatzKopf = nullptr;
    QFrame *Panel4 = nullptr;
    QLabel *laSatzID = nullptr;
    QLineEdit *edID = nullptr;
    QFrame *paSatzDaten = nullptr;

private:
    bool m_closingWithOk = false;
};
