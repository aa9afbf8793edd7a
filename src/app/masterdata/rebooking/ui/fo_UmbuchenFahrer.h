#pragma once

#include "rebooking_window.h"
#include "un_Umbuchen.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class THvbConnection;
class tuBenutzer;

/**
 * The rebooking of a driver: everything archived for one card moved onto another card of the
 * same kind (of its tenant or a public one), then the old card removed; merges duplicates.
 */
class TfoUmbuchenFahrer final : public TfoUmbuchenBasis
{
    Q_OBJECT
public:
    explicit TfoUmbuchenFahrer(const WindowSession &session, QWidget *parent = nullptr,
                               THvbConnection *connection = nullptr);
    ~TfoUmbuchenFahrer() override;

    // What the opener sets before Execute.
    int KartenID = 0;
    int Kartentyp = 1;

    int Execute() override;
    /** Everything Execute does before showing (the tests call it alone). */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void bbPruefenClick() override;
    void bbStartClick() override;
    /** Fills the candidates in the order of the sort box. */
    void fillCandidates();

private:
    const MergeCandidate *kandidat() const;
    void zaehlerZeilen(int mandant, int karte, const QString &nummer);

    int m_altMandant = 0;
    int m_summe = 0;
    QString m_kartennummer, m_nachname, m_vorname;
    double m_gebDatum = 0;
    std::vector<MergeCandidate> m_kandidaten;

    QGroupBox *gbAktFahrer = nullptr;
    QLineEdit *edNachname = nullptr;
    QLineEdit *edVorname = nullptr;
    QLineEdit *edKartenNr = nullptr;
    QLineEdit *edGebDatum = nullptr;
    QLineEdit *edMandant = nullptr;
    QLineEdit *edAktMandant = nullptr;
    QLineEdit *edAktMandantName = nullptr;
    QGroupBox *gbNeuFahrer = nullptr;
    QComboBox *cbNeuFahrer = nullptr;
    QComboBox *cbSortierung = nullptr;
};
