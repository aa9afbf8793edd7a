#pragma once

#include "fr_AbsBasis.h"

#include <memory>
#include <vector>

class ErwKalibrierungSuche;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDatumEdit;
class THStringGrid;
class THvbConnection;
struct ErwKalibrierungAuswahl;
struct ErwKalibrierungKnoten;

/**
 * Window of the extended calibration search: criteria on the page "Auswahl", the hits as a
 * tree of holders, vehicles and calibrations on the page "Daten", printed as a list or as one
 * record.
 */
class TfoRechercheKalibrierungsdatenHALDOR final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoRechercheKalibrierungsdatenHALDOR(const WindowSession &session,
                                                  THvbConnection *connection,
                                                  QWidget *parent = nullptr);
    ~TfoRechercheKalibrierungsdatenHALDOR() override;

    int Execute() override;
    /** Settings, pickers and columns without showing the window (Execute runs it first). */
    void Init();
    /** "Auswahl": checks, then the search while the result is outdated. */
    void bbAuswahlClick();
    /** "Anzeige/Druck" for the selected node. */
    void bbDruckClick();
    bool CheckPlausibilitaet() override;
    const ErwKalibrierungSuche &Suche() const { return *m_suche; }

private:
    struct Kriterium
    {
        QCheckBox *Box = nullptr;
        QComboBox *Von = nullptr;
        QComboBox *Bis = nullptr;
        QToolButton *VonBis = nullptr;
        QToolButton *PickVon = nullptr;
        QToolButton *PickBis = nullptr;
    };
    Kriterium kriterium(QGroupBox *group, int row, const char *name, const char *caption);
    void fill(Kriterium &k, const QStringList &texte, const QList<QVariant> &werte);
    /** A selection button of a criterion: positions `ziel` on the record the user picks. */
    void waehle(const QString &kriterium, QComboBox *ziel);
    static void collapseFully(QTreeWidgetItem *item);
    void veraltet();
    void suche();
    void baueBaum();
    void addNodes(QTreeWidgetItem *parent, const ErwKalibrierungKnoten &knoten);
    void knotenGewaehlt();
    ErwKalibrierungAuswahl auswahl() const;

    THvbConnection *m_connection;
    std::unique_ptr<ErwKalibrierungSuche> m_suche;
    std::unique_ptr<THStringGrid> m_detailGrid;
    int m_zeitmodus = 0;
    int m_archivmodus = 0;
    bool m_veraltet = true;
    bool m_abbrechen = false;
    bool m_initialised = false;

    QTabWidget *rcDaten = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    Kriterium m_name, m_kartenNr, m_regNr, m_vin, m_matchcode;
    QCheckBox *cbDatum = nullptr;
    TDatumEdit *edDatumVon = nullptr;
    TDatumEdit *edDatumBis = nullptr;
    QComboBox *cbSortierung = nullptr;
    QRadioButton *rbOptionVIN = nullptr;
    QRadioButton *rbOptionMatchcode = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QTreeWidget *tvDaten = nullptr;
    QToolButton *sbBaumAuf = nullptr;
    QToolButton *sbBaumZu = nullptr;
    QToolButton *sbEbeneAuf = nullptr;
    QToolButton *sbEbeneZu = nullptr;
    QTreeWidget *lvDaten = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbDruck = nullptr;
};
