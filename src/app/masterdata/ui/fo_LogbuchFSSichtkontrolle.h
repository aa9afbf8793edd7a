#pragma once

#include "fo_AbsBasis.h"
#include "fo_LogbuchFSSichtkontrolle_logic.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class THvbConnection;

/**
 * The recorded driving-licence visual checks by tenant, recording user, acceptance and time
 * span; in the acceptance layout the listed checks are marked read.
 */
class TfoLogbuchFSSichtkontrolle final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoLogbuchFSSichtkontrolle(const WindowSession &session, QWidget *parent = nullptr,
                                        THvbConnection *connection = nullptr);
    ~TfoLogbuchFSSichtkontrolle() override;

    // What the opener sets before Execute with the preset.
    QString VorgabeBenutzer;
    int VorgabeMandant = 0;
    double VorgabeVon = 0;
    double VorgabeBis = 0;
    int VorgabeUmfang = 0;

    int Execute() override { return Execute(false); }
    /** Shows the window; with the preset it reads the user's open checks for acceptance. */
    int Execute(bool Vorgabe);
    bool CheckPlausibilitaet() override;
    /** Reads the selection into the grid ((111) when nothing is found). */
    bool LeseDaten();
    /** Marks every listed check accepted after asking. */
    void Akzeptieren();
    int Zeilen() const { return int(m_zeilen.size()); }

private:
    SichtkontrolleAuswahl auswahl() const;
    void vorbereiten();

    THvbConnection *m_connection;
    std::vector<SichtkontrolleZeile> m_zeilen;
    QCheckBox *cbMandant = nullptr;
    QComboBox *edMandant = nullptr;
    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbBenutzer = nullptr;
    QListWidget *lbBenutzer = nullptr;
    QCheckBox *cbUmfang = nullptr;
    QComboBox *edUmfang = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateTimeEdit *edVon = nullptr;
    QDateTimeEdit *edBis = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAkzeptieren = nullptr;
    QTableWidget *sgDaten = nullptr;
};
