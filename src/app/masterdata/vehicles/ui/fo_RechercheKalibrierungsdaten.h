#pragma once

#include "fo_AbsBasis.h"
#include "fo_RechercheKalibrierungsdaten_logic.h"
#include "un_ArchivHilfen.h"

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;
class THStringGrid;
class THStringGridView;
class THvbConnection;

/** The window that shows every value of one calibration record and prints them. */
class TfoAnzeigeKalibrierungsdaten final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoAnzeigeKalibrierungsdaten(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoAnzeigeKalibrierungsdaten() override;

    /** The record shown (not owned); set before Execute. */
    void SetKalibrierungsdaten(const TObjKalibrierungsdaten *daten) { m_daten = daten; }
    /** Fills the table and shows the window modally. */
    int Execute() override;
    /** Fills the table for the record set. */
    void Fuelle();
    /** Prints the table; with `pdfDatei` the pages also go into that PDF. False on failure. */
    bool Drucke(const QString &pdfDatei = QString());
    /** The value cell of a row (0 to 25), as shown. */
    QString Wert(int zeile) const;

private:
    const TObjKalibrierungsdaten *m_daten = nullptr;
    std::unique_ptr<THStringGrid> m_grid;
    THStringGridView *sgDaten = nullptr;
    QPushButton *bbDrucken = nullptr;
};

/**
 * The search of the calibrations recorded for a vehicle on the tenant's archived workshop
 * cards, with the display of one found record.
 */
class TfoRechercheKalibrierungsdaten final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoRechercheKalibrierungsdaten(const WindowSession &session, QWidget *parent = nullptr,
                                            THvbConnection *connection = nullptr);
    ~TfoRechercheKalibrierungsdaten() override;

    /** The vehicle the search starts with (its VIN and plate fill the fields). */
    void SetFahrzeug(const TRecFahrzeugParameter &fahrzeug);
    int Execute() override;
    bool CheckPlausibilitaet() override;

    void bbSucheClick();
    void bbSucheAbbrechenClick();
    void DetailsAnzeigen();
    /** The button of the VIN field: a vehicle chosen in the vehicle overview gives its VIN. */
    void sbVINClick();
    /** The found records in grid order. */
    int Anzahl() const { return int(m_ergebnisse.size()); }
    const THStringGrid &Grid() const { return *m_grid; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void leeren();
    void setzeSpalten();
    void fuelleZeilen();
    void sperren(bool laeuft);

    THvbConnection *m_connection;
    TRecFahrzeugParameter m_fahrzeug;
    bool m_abbrechen = false;
    bool m_laeuft = false;
    std::vector<std::unique_ptr<TObjKalibrierungsdaten>> m_ergebnisse;
    std::unique_ptr<THStringGrid> m_grid;
    TfoAnzeigeKalibrierungsdaten *m_anzeige = nullptr;

    QPushButton *bbSuche = nullptr;
    QPushButton *bbSucheAbbrechen = nullptr;
    QLineEdit *edVIN = nullptr;
    QToolButton *sbVIN = nullptr;
    QLineEdit *edRegNr = nullptr;
    QCheckBox *cbVonDatum = nullptr;
    QDateEdit *edVonDatum = nullptr;
    QDateEdit *edBisDatum = nullptr;
    THStringGridView *sgDaten = nullptr;
    QAction *pmDetails = nullptr;
};
