#pragma once

// The administration of the automatic print of driver data [05500]: the drivers with their
// automatic-print settings by criteria, the download terminals with their printers, the two
// serial changes and their protocol.

#include "fo_AutoDruck_liste.h"
#include "fr_AbsBasis.h"

#include <QDateTime>

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class DriverSelectionBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class TAnimationThread;
class THStringGrid;
class THStringGridView;
class THvbConnection;

class TfoAutoDruckFahrerKarte final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** `jetzt` is the clock of the driver dialog (the current time without one). */
    explicit TfoAutoDruckFahrerKarte(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection,
                                     std::function<QDateTime()> jetzt = {});
    ~TfoAutoDruckFahrerKarte() override;

    int Execute() override;
    /** Everything Execute prepares before the window is shown (also for a test). */
    void Vorbereiten();
    /** "Auswahl": checks, loads the driver list when outdated and shows it. */
    void bbAuswahlClick();
    /** "Serienänderung": the dialog of the current page for all rows, or one row. */
    void bbSerienEditClick(bool nurZeile = false);
    void bbAbbruchClick();
    bool CheckPlausibilitaet() override;
    QStringList ProtokollZeilen() const;
    int AnzahlFahrer() const { return int(m_fahrer.size()); }
    int AnzahlTerminals() const { return int(m_terminals.size()); }
    /** The moving segment in the progress bar while the driver list loads (none otherwise). */
    TAnimationThread *Animation() const;
    /** How often the driver loading started the animation. */
    int Animationen() const { return m_animationen; }

protected:
    void AfterPropertiesLoaded() override;

private:
    void buildSelection(QWidget *seite);
    void LadeAuswahllisten();
    void loadDrivers();
    void loadTerminals();
    void AuswahlGeaendert();
    void ZeigeFahrer();
    void showTerminals();
    void SetzeStatus(int art, const QString &text);
    void Protokoll(const QString &text);
    void SerienEditFreigeben();
    void startAnimation();
    void stopAnimation();
    void BereicheFreigeben();
    AutoDruckAuswahl Auswahl() const;

    THvbConnection *m_connection;
    std::function<QDateTime()> m_jetzt;
    std::unique_ptr<THStringGrid> m_gridFahrer;
    std::unique_ptr<THStringGrid> m_gridTerminal;
    std::vector<AutoDruckFahrer> m_fahrer;
    std::vector<AutoDruckTerminal> m_terminals;
    bool m_veraltet = true;
    bool m_abbruch = false;
    bool m_laedt = false;
    int m_zeitmodus = 0;
    int m_animationen = 0;
    QPointer<TAnimationThread> m_animation;
    DriverSelectionBox *m_auswahlBox = nullptr;

    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbSerienEdit = nullptr;
    QTabWidget *rcDaten = nullptr;
    QWidget *rsAuswahl = nullptr;
    QWidget *rsDaten = nullptr;
    QWidget *rsTerminal = nullptr;
    QWidget *rsProtokoll = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QToolButton *sbNameVon = nullptr;
    QToolButton *sbNameBis = nullptr;
    QToolButton *sbNameVonBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QToolButton *sbKartenNrVon = nullptr;
    QToolButton *sbKartenNrBis = nullptr;
    QToolButton *sbKartenNrVonBis = nullptr;
    QCheckBox *cbGruppe[3] = {};
    QComboBox *edGruppeVon[3] = {};
    QComboBox *edGruppeBis[3] = {};
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QComboBox *cbSortierung = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    THStringGridView *sgDaten = nullptr;
    THStringGridView *sgTerminal = nullptr;
    QTextEdit *meProtokoll = nullptr;
};
