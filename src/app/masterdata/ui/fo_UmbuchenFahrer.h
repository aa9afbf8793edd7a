#pragma once

#include "fo_AbsBasis.h"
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
class TfoUmbuchenFahrer final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoUmbuchenFahrer(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoUmbuchenFahrer() override;

    // What the opener sets before Execute.
    int KartenID = 0;
    int Kartentyp = 1;
    /** The logged-in user with his tenants (not owned). */
    const tuBenutzer *BenutzerTabelle = nullptr;
    /** True after a committed run: the opener searches its list again. */
    bool Ausgefuehrt = false;

    int Execute() override;
    /** Everything Execute does before showing (the tests call it alone). */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void bbPruefenClick();
    void bbStartClick();
    void bbAbbrechenClick();
    /** Fills the candidates in the order of the sort box. */
    void fillCandidates();

    QStringList Protokoll() const;

private:
    void zeile(const QString &text);
    const MergeCandidate *kandidat() const;
    void zaehlerZeilen(int mandant, int karte, const QString &nummer);

    THvbConnection *m_connection;
    int m_altMandant = 0;
    int m_archivModus = 0;
    int m_summe = 0;
    bool m_abbrechen = false;
    bool m_laeuft = false;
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
    QPlainTextEdit *edProtokoll = nullptr;
    QWidget *paStatus = nullptr;
    QPushButton *bbPruefen = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbrechen = nullptr;
};
