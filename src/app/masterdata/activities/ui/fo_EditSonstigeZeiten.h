#pragma once

// The edit dialog of one entry of other times: begin, end, time group and remarks, checked
// against the day's other entries, the card's chart discs and its tachograph days; the entry
// goes into the list window's working copy only.

#include "fo_AbsBasis.h"
#include "tu_Einstellungen.h" // TRecZeitGruppen

#include <functional>
#include <utility>

class QComboBox;
class QGridLayout;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class THvbConnection;
class TObjSonstigeZeiten;

/** What the opener hands over: tenant, card, card number, names and the day. */
struct TRecSZParameter
{
    int Mandant = 0;
    int ID_Karte = -1;
    QString Kartennummer;
    QString Nachname;
    QString Vorname;
    TDateTime Datum = 0;
    /** "Vorname Nachname", trimmed. */
    QString Fahrername() const;
};

/** The head of the other-times windows: card number, driver and the day with its weekday. */
struct SonstigeZeitenKopf
{
    QLineEdit *edKarteNr = nullptr;
    QLineEdit *edFahrername = nullptr;
    QDateEdit *edDatum = nullptr;
    QLabel *laWochentag = nullptr;

    /** Makes the controls (shown only) in `parent` and their grid; the texts span `spalten`. */
    QGridLayout *Baue(QWidget *parent, int spalten);
    /** Shows the card, the driver and the day of the parameter. */
    void Zeige(const TRecSZParameter &parameter);
};

/**
 * The span the attestation of a day's other times covers: the begin of the first entry and the
 * end of the last one (times of day), both 0 without entries.
 */
std::pair<TDateTime, TDateTime> BescheinigungZeitraum(const TObjSonstigeZeiten &liste);

/** Window "Verwaltung sonstige Zeiten" [04024]. */
class TfoEditSonstigeZeiten final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoEditSonstigeZeiten(const WindowSession &session, THvbConnection *connection,
                                   TObjSonstigeZeiten &liste, QWidget *parent = nullptr);
    ~TfoEditSonstigeZeiten() override;

    void SetParameter(const TRecSZParameter &p) { m_parameter = p; }
    /** Stores the groups and refills the choice with every group that has a name. */
    void SetZeitGruppen(const TRecZeitGruppen &gruppen);
    const TRecZeitGruppen &ZeitGruppen() const { return m_gruppen; }
    /** Index of the entry in the list (-1 new) and mode: 0 change, 1 and 2 new, 3 delete. */
    void SetEintrag(int index, int modus);
    /** Opens the time-group settings; the button is disabled without it. */
    std::function<void()> OnZeitgruppen;
    /** "Zeitgruppen...": the settings on their page of time groups, then the groups anew. */
    void bbZeitgruppenClick();
    /** Prints the attestation of activities: card, day and the span of the listed entries. */
    std::function<void(int karte, TDateTime tag, TDateTime beginn, TDateTime ende)> OnBescheinigung;

    /** Fills the dialog for the entry and mode; then shows it modally. */
    int Execute() override;
    void Prepare();
    bool CheckPlausibilitaet() override;
    /** Takes the entry into the list when the checks pass and closes with mrOk. */
    void bbAktionClick();

private:
    void buildLayout();
    void edBeginnChange();
    void bbDruckenClick();

    THvbConnection *const m_connection;
    TObjSonstigeZeiten &m_liste;
    TRecSZParameter m_parameter;
    TRecZeitGruppen m_gruppen;
    int m_index = -1;
    int m_modus = 1;

    SonstigeZeitenKopf m_kopf;
    QGroupBox *gbDaten = nullptr;
    QTimeEdit *edBeginn = nullptr;
    QTimeEdit *edEnde = nullptr;
    QTimeEdit *edDauer = nullptr;
    QComboBox *cbZeitgruppe = nullptr;
    QLineEdit *edBemerkung1 = nullptr;
    QLineEdit *edBemerkung2 = nullptr;
    QPushButton *bbAktion = nullptr;
    QPushButton *bbZeitgruppen = nullptr;
    QPushButton *bbDrucken = nullptr;
};
