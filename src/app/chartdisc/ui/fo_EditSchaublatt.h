#pragma once

// The record editor of one stored chart disc: driver, vehicle, date, odometers, team and
// remark; the check of the odometers and of data the driver or vehicle already has in the
// disc's period; the save with the move of its activities and the change log.

#include "fo_AbsBasis.h"
#include "fo_EditSchaublatt_logic.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class THvbConnection;

/** What the opener hands the editor. */
struct EditSchaublattInputs
{
    /** The `ID` of the disc header to edit. */
    int HeaderId = -1;
    /** The card overview as a picker (search column given); the chosen card's ID or 0. */
    std::function<int(int suchspalte)> PickCard;
    /** The vehicle overview as a picker; the chosen vehicle's ID or 0. */
    std::function<int(int suchspalte)> PickVehicle;
};

/** Window "Ändern Schaublatt": the header of one stored chart disc. */
class TfoEditSchaublatt final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoEditSchaublatt(const WindowSession &session, THvbConnection *connection,
                               EditSchaublattInputs inputs, QWidget *parent = nullptr);
    ~TfoEditSchaublatt() override;

    /** Prepares the window and shows it modally. */
    int Execute() override;
    /** Time display, selection lists and the disc, in this order. */
    void Vorbereiten();
    /** Enables or disables "Speichern". */
    void SetGeaendert(bool geaendert);
    bool CheckPlausibilitaet() override;
    /** Whether the driver (1) or the vehicle (2) has data in the disc's period. */
    bool DatenVorhanden(int art);
    /** Writes the change log; false when that failed. */
    bool SchreibeAenderungen();
    /** Checks and saves; true when the disc was saved. */
    bool bbSpeichernClick();
    /** Set by a successful save. */
    bool Gespeichert() const { return m_gespeichert; }
    /** The disc's picture is shown (the window is then resizable). */
    bool BildAngezeigt() const;
    double BildMassstab() const { return m_scale; }
    /** The mouse wheel on the picture: scale × (1 + delta / 10000), zoom-in stops above 5. */
    void Zoom(int delta);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void LadeZeitanzeige();
    void FuelleAuswahllisten();
    void LadeSchaublatt();
    void edDatumChange();
    void edKMEndeChange();
    void sbNameVonClick();
    void sbRegNrVonClick();
    void showPicture();
    /** The begin and end as the fields hold them (shown time base). */
    double shownBegin() const;
    double shownEnd() const;
    QString periodText() const;
    int selectedId(const QComboBox *box, int fallback) const;
    const SBEdit::ListEntry *selectedEntry(const QComboBox *box,
                                           const std::vector<SBEdit::ListEntry> &list) const;
    static void selectById(QComboBox *box, int id);

    THvbConnection *const m_connection;
    const EditSchaublattInputs m_inputs;
    int m_zeitanzeige = 0;
    bool m_gespeichert = false;
    bool m_loading = false;
    bool m_loaded = false;
    QString m_geladenerFahrer;
    QString m_geladenesFahrzeug;
    TRecSBKopf m_geladen;
    TRecSBKopf m_gespeichertRec;
    double m_geladenBeginn = 0; ///< begin and end as first shown
    double m_geladenEnde = 0;
    std::vector<SBEdit::ListEntry> m_mandanten, m_fahrer, m_fahrzeuge;
    QByteArray m_bild;
    double m_scale = 1.0;

    QComboBox *cbMandant = nullptr;
    QComboBox *cbName = nullptr;
    QToolButton *sbNameVon = nullptr;
    QComboBox *cbRegNr = nullptr;
    QToolButton *sbRegNrVon = nullptr;
    QDateEdit *edDatum = nullptr;
    QSpinBox *edKMBeginn = nullptr;
    QSpinBox *edKMEnde = nullptr;
    QCheckBox *cbTeam = nullptr;
    QPlainTextEdit *edBemerkung = nullptr;
    QWidget *paBeginnEnde = nullptr;
    QDateEdit *edBeginn = nullptr;
    QTimeEdit *edBeginnZeit = nullptr;
    QDateEdit *edEnde = nullptr;
    QTimeEdit *edEndeZeit = nullptr;
    QSpinBox *edGefKM = nullptr;
    QSpinBox *edAusgewKM = nullptr;
    QLineEdit *edErfDatum = nullptr;
    QLineEdit *edErfBenutzer = nullptr;
    QLineEdit *edUpdDatum = nullptr;
    QLineEdit *edUpdBenutzer = nullptr;
    QScrollArea *ivBild = nullptr;
    QLabel *m_picture = nullptr;
    QPushButton *bbSpeichern = nullptr;
};
