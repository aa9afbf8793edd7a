#pragma once

// The correction of one activity period from an activity protocol: the whole period changed
// into another activity, or split into consecutive pieces, or an earlier correction removed.
// The archive stays as it is; the corrections are rows of their own.

#include "fo_AbsBasis.h"
#include "fo_EditDigitaleDaten_logic.h"

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class THStringGrid;
class THStringGridView;
class THvbConnection;

/** What the opener hands the correction window. */
struct EditDigitaleDatenInputs
{
    /** The protocol row's event, its times in display time. */
    TRecUniEreignis Ereignis;
    /** 1 card activity, 2 vehicle-unit activity. */
    int Satzart = 1;
    /** 0 new correction, 1 change, 2 delete. */
    int Aktion = 0;
    /** The event's times are local times (stored in UTC). */
    bool Lokal = false;
};

/**
 * Runs the correction window over `opener` (its session copied) on `ereignis`; returns its
 * result and, after result 1, leaves the changed event in `ereignis`.
 */
int KorrigiereTaetigkeit(THvbConnection *connection, TfoAbsBasis &opener, TRecUniEreignis &ereignis,
                         int satzart, int aktion, bool lokal);

/** Window "Ändern Tätigkeiten" [04027]. */
class TfoEditDigitaleDaten final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoEditDigitaleDaten(const WindowSession &session, THvbConnection *connection,
                                  const EditDigitaleDatenInputs &inputs, QWidget *parent = nullptr);
    ~TfoEditDigitaleDaten() override;

    /** Shows the event, prepares the action and the protocol head, then runs modally. */
    int Execute() override;
    void Prepare();
    /**
     * 0 nothing stored; 1 the one activity changed or its header correction removed (Ereignis
     * then carries the new state); 2 split rows written or removed (the opener rereads).
     */
    int Ergebnis() const { return m_ergebnis; }
    /** The event as the window holds it. */
    const TRecUniEreignis &Ereignis() const;

    /** "S&peichern": the check of a split, then the change or the split is stored. */
    void bbSpeichernClick();
    /** "&Löschen": the correction is removed without a question. */
    void bbLoeschenClick();

    /** The split grid. */
    THStringGrid &Grid() const { return *m_grid; }
    /** The pieces of the split grid in grid order. */
    const std::vector<TObjEvent> &Aufteilung() const { return m_stuecke; }
    /** Empties the split grid. */
    void LeereAufteilung();
    /** Appends a piece (sorted when asked) and enables "S&peichern". */
    void AddAufteilung(const TObjEvent &stueck, bool sortieren);
    /** Orders the pieces by begin. */
    void SortiereAufteilung();
    /** The chronological check; false (426, the protocol page shown) when it fails. */
    bool PruefeAufteilung();

    /** The split grid's popup: a new piece, a change, a removal of the current row's piece. */
    void pmEditTaetigkeitSplittingNeuClick();
    void pmEditTaetigkeitSplittingAendernClick();
    void pmEditTaetigkeitSplittngLoeschenClick();
    /** "Prüfen": asks, then runs the chronological check. */
    void pmEditTaetigkeitSplittingPruefenClick();
    /** The popup's items by the current row. */
    void pmEditTaetigkeitSplittingPopup();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLayout();
    void zeigeAufteilung();
    void rbNeuTaetigkeitClick();
    void schreibeProtokollkopf();
    int zeileDialog(int aktion, TObjEvent &stueck);
    int aktuellesStueck() const;

    THvbConnection *const m_connection;
    EditDigitaleDatenInputs m_inputs;
    std::unique_ptr<KorrekturSpeicher> m_speicher;
    std::unique_ptr<THStringGrid> m_grid;
    std::vector<TObjEvent> m_stuecke;
    int m_ergebnis = 0;

    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbLoeschen = nullptr;
    QTabWidget *rcDaten = nullptr;
    QGroupBox *gbAktFahrer = nullptr;
    QLabel *laAktFahrerName = nullptr;
    QLabel *laAktDatumVonBis = nullptr;
    QLabel *laAktDauer = nullptr;
    QLabel *laAktKennzeichen = nullptr;
    QLabel *laAktFahrerKartenNr = nullptr;
    QLabel *laAktTaetigkeit = nullptr;
    QLabel *imAktTaetigkeit = nullptr;
    QGroupBox *gbEditFahrerEreignis = nullptr;
    QRadioButton *rbNeuTaetigkeit = nullptr;
    QComboBox *cbNeuTaetigkeit = nullptr;
    QRadioButton *rbNeuTaetigkeitSplitting = nullptr;
    THStringGridView *sgEditTaetigkeitenSplitting = nullptr;
    QMenu *pmEditTaetigkeitSplitting = nullptr;
    QAction *pmEditTaetigkeitSplittingNeu = nullptr;
    QAction *pmEditTaetigkeitSplittingAendern = nullptr;
    QAction *pmEditTaetigkeitSplittingPruefen = nullptr;
    QAction *pmEditTaetigkeitSplittngLoeschen = nullptr;
    QPlainTextEdit *edBemerkung = nullptr;
    QCheckBox *cbAutoFill = nullptr;
    QGroupBox *gbStatus = nullptr;
    QLineEdit *edErfDatum = nullptr;
    QLineEdit *edErfBenutzer = nullptr;
    QLineEdit *edUpdDatum = nullptr;
    QLineEdit *edUpdBenutzer = nullptr;
    QPlainTextEdit *meProtokoll = nullptr;
};
