#pragma once

// The row dialog of a split activity: one piece with its activity, begin and end, checked
// against the period of the activity being split.

#include "fo_AbsBasis.h"
#include "fo_EditDigitaleDaten_logic.h" // TObjEvent

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;

/** What the correction window hands the row dialog. */
struct EditAufteilungInputs
{
    /** The correction window's event (display time). */
    TRecUniEreignis Ereignis;
    int Satzart = 1;
    /** 0 new piece, 1 change, 2 remove. */
    int Aktion = 0;
    bool Lokal = false;
};

/** Window "Tätigkeit aufteilen" [04028]. */
class TfoEditDigitaleDatenSplitting final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** The dialog for `stueck` (not owned; taken over only with result 1). */
    explicit TfoEditDigitaleDatenSplitting(const WindowSession &session,
                                           const EditAufteilungInputs &inputs, TObjEvent &stueck,
                                           QWidget *parent = nullptr);
    ~TfoEditDigitaleDatenSplitting() override;

    /** Fills the dialog for its action, then shows it modally. */
    int Execute() override;
    void Prepare();
    /** 0 nothing, 1 taken over, 3 removed. */
    int Ergebnis() const { return m_ergebnis; }

    /** "Übernehmen": the checks (435, 436, 437), then the piece takes the values. */
    void bbSpeichernClick();
    /** "&Löschen": result 3. */
    void bbLoeschenClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    TObjEvent eingabe() const;

    EditAufteilungInputs m_inputs;
    TObjEvent &m_stueck;
    int m_ergebnis = 0;

    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbLoeschen = nullptr;
    QGroupBox *gbAktFahrer = nullptr;
    QLabel *laAktFahrerName = nullptr;
    QLabel *laAktDatumVonBis = nullptr;
    QLabel *laAktDauer = nullptr;
    QLabel *laAktKennzeichen = nullptr;
    QLabel *laAktFahrerKartenNr = nullptr;
    QLabel *laAktTaetigkeit = nullptr;
    QLabel *imAktTaetigkeit = nullptr;
    QGroupBox *gbEditFahrerEreignis = nullptr;
    QComboBox *cbTaetigkeit = nullptr;
    QDateTimeEdit *edBeginn = nullptr;
    QDateTimeEdit *edEnde = nullptr;
};
