#pragma once

#include "fo_AbsBasis.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class THStringGrid;
class THStringGridView;
class THvbConnection;
class TfrKfzStatusAuswahl;

/**
 * The window that lists the status inputs of a tenant's vehicles, filtered by their groups, and
 * opens the serial change of the inputs of one or of all listed vehicles.
 */
class TfoKfzStatusEdit final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoKfzStatusEdit(const WindowSession &session, QWidget *parent = nullptr,
                              THvbConnection *connection = nullptr);
    ~TfoKfzStatusEdit() override;

    /** Fills the tenant, sort and value lists and shows the window modally. */
    int Execute() override;

    /** "Auswahl": clears the error list and loads the list when it is to be read again. */
    void bbAuswahlClick();
    /** "Abbrechen": asks (137) and, on Yes, stops the reading. */
    void bbAbbruchClick();
    /** "Serienänderung": the serial change of all listed vehicles. */
    void bbSerienUpdateClick();
    /** "Ändern": the serial change of the selected vehicle (a row with a VIN). */
    void AendernClick();
    /** "Löschen": deletes the status inputs of the selected vehicle after asking. */
    void LoeschenClick();
    /** Prints the grid; with `pdfDatei` into that PDF. False on failure. */
    bool Drucke(const QString &pdfDatei = QString());
    /** Selects a grid row (1 the first vehicle). */
    void SelectRow(int zeile);
    const THStringGrid &Grid() const { return *m_grid; }
    /** Whether the list is to be read again. */
    bool NeuLaden() const { return m_neuLaden; }

private:
    void baueAuswahl();
    void baueDaten();
    void fuelleWertlisten();
    void markiereNeuLaden();
    void lade();
    void setzeStatus(int art, const QString &text);
    void oeffneSerienEdit(int modus);
    QString zeilenVIN() const;
    int mandantNr() const;

    THvbConnection *m_connection;
    std::unique_ptr<THStringGrid> m_grid;
    bool m_neuLaden = true;
    bool m_abbrechen = false;
    bool m_laeuft = false;
    int m_anzahl = 0;

    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbSerienUpdate = nullptr;
    QTabWidget *pcDaten = nullptr;
    QWidget *rsAuswahl = nullptr;
    QWidget *rsDaten = nullptr;
    QComboBox *edMandant = nullptr;
    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbGruppe[7] = {};
    QComboBox *edGruppe[7] = {};
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    THStringGridView *sgDaten = nullptr;
    QMenu *pmDaten = nullptr;
    QAction *pmAendern = nullptr;
    QAction *pmLoeschen = nullptr;
    QAction *pmDrucken = nullptr;
    QAction *pmExport = nullptr;
};

/**
 * The serial change of status inputs: the two inputs chosen once are written to every listed
 * vehicle (mode 1) or to the selected one (mode 2), with a protocol of the old and new inputs.
 */
class TfoKfzStatusSerienEdit final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoKfzStatusSerienEdit(const WindowSession &session, QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
    ~TfoKfzStatusSerienEdit() override;

    /** Mode 1 all rows of the grid, 2 its selected row; set before Execute. */
    void SetAuftrag(int modus, int mandant, const THStringGrid *grid);
    int Execute() override;

    /** "Ändern": asks and runs the serial or single update. */
    void bbSerienUpdateClick();
    void bbAbbruchClick();
    /** True when at least one vehicle was changed (read by the opener). */
    bool Geaendert() const { return m_geaendert; }
    QString Protokoll() const;

private:
    void setzeStatus(int art, const QString &text);
    void sperren(bool laeuft);
    void serienUpdate();
    void einzelUpdate();

    THvbConnection *m_connection;
    int m_modus = 1;
    int m_mandant = 0;
    const THStringGrid *m_grid = nullptr;
    bool m_abbrechen = false;
    bool m_geaendert = false;

    QPushButton *bbSerienUpdate = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QTabWidget *pcDaten = nullptr;
    TfrKfzStatusAuswahl *frStatus1 = nullptr;
    TfrKfzStatusAuswahl *frStatus2 = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QTextEdit *meProtokoll = nullptr;
};
