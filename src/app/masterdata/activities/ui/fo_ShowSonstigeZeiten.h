#pragma once

// The other times of one driver card on one day: the list of entries, their edit dialog on a
// working copy, the save of the day, its copy to a range of days, the attestation print.

#include "fo_EditSonstigeZeiten.h" // TRecSZParameter

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class THStringGrid;
class THStringGridView;
class THvbConnection;
class TObjSonstigeZeiten;

/** Window "Sonstige Zeiten" [04023]. */
class TfoShowSonstigeZeiten final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoShowSonstigeZeiten(const WindowSession &session, THvbConnection *connection,
                                   QWidget *parent = nullptr);
    ~TfoShowSonstigeZeiten() override;

    void SetParameter(const TRecSZParameter &p) { m_parameter = p; }
    /** Told after a copy run (the opener rereads its list). */
    std::function<void(TfoShowSonstigeZeiten *)> OnAktualisieren;
    /** Passed on to the edit dialog's "Zeitgruppen..." button. */
    std::function<void()> OnZeitgruppen;

    /** Reads the groups and the day and shows the window; mrOk after "Übernehmen". */
    int Execute() override;
    void Prepare();

    /** Opens the edit dialog: mode 0 change, 1 new, 3 delete for the current row. */
    void Bearbeiten(int modus);
    /** Saves the day; a failed save is shown and the window stays open. */
    void bbUebernahmeClick();
    /** Copies the saved day to the working days of the range (message 158 first). */
    void bbDatenKopierenClick();
    /** Opens the attestation with the period of the day's entries. */
    void bbDruckenClick();

    TObjSonstigeZeiten &Liste() { return *m_liste; }
    THStringGrid &Grid() const { return *m_grid; }
    /** The edit dialog (created on first use, reused). */
    TfoEditSonstigeZeiten &Dialog();
    /** How the attestation is opened (the test replaces it): card ID, day, begin, end. */
    std::function<void(int karte, TDateTime tag, TDateTime beginn, TDateTime ende)> OnBescheinigung;

private:
    void buildLayout();
    void fillGrid();
    void setCopyControls();
    void pmBearbeitenPopup();

    THvbConnection *const m_connection;
    TRecSZParameter m_parameter;
    TRecZeitGruppen m_gruppen;
    std::unique_ptr<TObjSonstigeZeiten> m_liste;
    std::unique_ptr<THStringGrid> m_grid;
    TfoEditSonstigeZeiten *m_dialog = nullptr;

    QPushButton *bbUebernahme = nullptr;
    QPushButton *bbDrucken = nullptr;
    SonstigeZeitenKopf m_kopf;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QPushButton *bbDatenKopieren = nullptr;
    QCheckBox *cbMitSamstag = nullptr;
    QCheckBox *cbMitSonntag = nullptr;
    THStringGridView *sgZeiten = nullptr;
    QMenu *pmBearbeiten = nullptr;
    QAction *pmEigenschaften = nullptr;
    QAction *pmNeu = nullptr;
    QAction *pmLoeschen = nullptr;
};
