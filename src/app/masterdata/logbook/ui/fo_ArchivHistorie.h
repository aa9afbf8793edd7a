#pragma once

#include "fo_AbsBasis.h"
#include "fo_ArchivHistorie_logic.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDTGDaten;
class THStringGrid;
class THvbConnection;
class TMonatJahrEdit;

/**
 * The archive history: every archive file stored for one driver card or one vehicle, of one
 * month and one tenant or all, in the order of archiving; a file loads into the file viewer,
 * the list prints and exports.
 */
class TfoArchivhistorie final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoArchivhistorie(const WindowSession &session, QWidget *parent = nullptr,
                               THvbConnection *connection = nullptr);
    ~TfoArchivhistorie() override;

    // What the opener sets before Execute: a card (KartenID > 0) or a vehicle.
    int KartenID = 0;
    QString Kartennummer, Nachname, Vorname;
    int FahrzeugID = 0;
    QString VIN, RegNr;
    TDTGDaten *DTGDaten = nullptr; // not owned
    /**
     * "Laden": shows the archived file modally over this window and loads it into `DTGDaten`
     * (the window, the holder, the tenant's archive directory, the file's origin, the file);
     * unset, the window that the host running this one registered as "foLadeArchivdatei".
     */
    std::function<void(TfoAbsBasis &, TDTGDaten *, const QString &verzeichnis, int herkunft,
                       const QString &datei)>
        OnLadeArchivdatei;

    /** Fills the tenant box, the panels, the rights and the grid, then shows modally. */
    int Execute() override;
    /** Everything Execute does before showing (the tests call it alone). */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    /** "Auswahl": reads the list. */
    void bbAuswahlClick();
    /** "Laden" (and a double click): the selected row's file in the file viewer. */
    void pmLadenClick();
    /** "Daten exportieren". */
    void pmExportClick();
    /** "Anzeige/Druck": report type 34 with the selection. */
    void bbDruckenClick();

    int Zeilen() const { return int(m_zeilen.size()); }
    QString Zelle(int zeile, int spalte) const;
    /** The selection of the controls as the reading takes it. */
    ArchiveHistorySelection Auswahl() const;

private:
    void auswahlGeaendert();
    void popupStatus();
    std::unique_ptr<THStringGrid> alsGrid() const;

    THvbConnection *m_connection;
    std::vector<ArchiveHistoryTenant> m_mandanten;
    std::vector<ArchiveHistoryRow> m_zeilen;

    QWidget *paFahrer = nullptr;
    QLineEdit *edNachname = nullptr;
    QLineEdit *edVorname = nullptr;
    QLineEdit *edKartennummer = nullptr;
    QWidget *paFahrzeug = nullptr;
    QLineEdit *edVIN = nullptr;
    QLineEdit *edRegNr = nullptr;
    TMonatJahrEdit *edMonat = nullptr;
    QCheckBox *cbMonat = nullptr;
    QComboBox *cbMandant = nullptr;
    QCheckBox *cbMandantAktiv = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbDrucken = nullptr;
    QTableWidget *sgDaten = nullptr;
    QAction *pmLaden = nullptr;
    QAction *pmExport = nullptr;
};
