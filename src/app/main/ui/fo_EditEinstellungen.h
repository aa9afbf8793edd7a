#pragma once

// The settings window of the main program: the general settings of the automatic import, the
// card reader, the vehicle-unit port and the terminal recall, for one tenant or all tenants of
// a user at once.

#include "fo_AbsBasis.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class THvbConnection;

/** Window "DRO|VANA Verwaltung Einstellungen [05010]". */
class TfoEditEinstellungen : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    explicit TfoEditEinstellungen(THvbConnection *connection = nullptr, QWidget *parent = nullptr);

    /** The readers PC/SC lists (the window asks PC/SC when none are given). */
    QStringList Kartenleser;
    bool KartenleserGesetzt = false;

    /** Loads the settings of the tenant (Execute does it first). */
    void Laden();
    int Execute() override;
    /** The check before saving (import folder given and present). */
    bool CheckPlausibilitaet();
    /** Saves to the tenant ticked, or to every tenant of the list; false when nothing was. */
    bool bbSpeichernClick();
    /** The port test of the vehicle unit at the port in edFEPortDirekt. */
    bool bbFEDirektPruefenClick();

    QTabWidget *rcEinstellungen = nullptr;
    QComboBox *cbMandant = nullptr;
    QCheckBox *cbAuswahlMandant = nullptr;
    QSpinBox *edAutoimportSek = nullptr;
    QComboBox *cbArchivierenMandant = nullptr;
    QCheckBox *cbShowFormAutoImport = nullptr;
    QCheckBox *cbAutoimport = nullptr;
    QLineEdit *edAutoImportVerzeichnis = nullptr;
    QComboBox *cbKartenleser = nullptr;
    QSpinBox *edFEPortDirekt = nullptr;
    QPushButton *bbFEDirektPruefen = nullptr;
    QSpinBox *edErrAnzVersuche = nullptr;
    QSpinBox *edErrWartenUebertragung = nullptr;
    QCheckBox *cbLogbuchAnzeigeDruck = nullptr;
    QCheckBox *cbLogbuchManuellReorg = nullptr;
    QCheckBox *cbLogbuchAutoReorg = nullptr;
    QSpinBox *edLogbuchAutoReorgInterval = nullptr;
    QComboBox *cbLogbuchAutoReorgZeitpunkt = nullptr;
    QComboBox *cbLogbuchAutoReorgUmfang = nullptr;
    QSpinBox *edLogbuchMinAnzTage = nullptr;
    QCheckBox *cbLogbuchFleetBoard = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbEinlesen = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Geaendert();

    THvbConnection *m_connection;
    int m_mandant = 0;
    bool m_laden = false;
    bool m_abbruch = false;
};
