#pragma once

#include "fr_AbsBasis.h"
#include "tu_Einstellungen.h"
#include "un_Serienimport.h"

#include <memory>

class BatchImportRun;
struct BatchImportFile;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class THStringGridView;
class THVerzeichnisEdit;
class THvbConnection;

/** What the opener hands the batch import window in its constructor. */
struct BatchImportWindowInputs
{
    /** The automatic run shows no window. */
    bool Verborgen = false;
    /** The automatic run collects the files of the automatic import folder itself. */
    bool ListeSammeln = true;
    /** The folder and the ";"-separated names of the files the opener names (mode 1). */
    QString VorgabeVerzeichnis;
    QString VorgabeDateiliste;
    /**
     * The station and kind of the import lock. An opener that holds the lock itself (the
     * automatic import cycle) names its own claim, so that the run renews it.
     */
    QString SperrStation;
    int SperrKennung = 1;
    bool SperreVomOeffner = false;
};

/**
 * Batch import window: lists the download, container and RFID files of a directory, imports
 * the chosen ones in one run with a protocol row per file, and prints the protocol or, in the
 * automatic mode, writes it as a log file into the import directory.
 */
class TfoSerienimport : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoSerienimport(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr,
                             BatchImportWindowInputs inputs = {});
    ~TfoSerienimport() override;

    /** Runs in mode 0 interactive, 1 files named by the opener, 2 automatic. */
    int Execute(std::uint8_t modus);
    using TfoVANCustomSub::Execute;
    void SetOnProtokollGeaendert(std::function<void(TfoSerienimport *)> handler);
    void SetOnDateiEreignis(TObjSerienimport::TDateiEreignis handler);

    BatchImportRun &Lauf() { return *m_lauf; }
    int ErgebnisImportiert() const;
    int ErgebnisBereitsVorhanden() const;
    int ErgebnisNichtImportiert() const;
    int ErgebnisOhneMandant() const;
    int LetzteKarteID() const;
    /** The log file the last automatic run wrote; empty when none. */
    QString Logdatei() const { return m_logdatei; }
    /** False while a finished run's protocol waits to be printed. */
    bool Gedruckt() const { return m_gedruckt; }

    void bbAnzeigeClick();
    void bbStartClick();
    /** The run over the files selected in the list. */
    void StartSerienimport();
    /** The run over the named files of the folder (a name may hold ";"). */
    void StartSerienimport(const QStringList &namen);
    void bbAbbruchClick();
    void bbDownloadKeyClick();
    void pmDateiauswahlAlleAnClick(bool an);
    void pmProtokollDruckClick();
    /** The closing question; the window always closes. */
    void FormCloseQuery();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill(const QList<BatchImportFile> &dateien, bool anhaengen);
    void Bereit(bool bereit);
    void refreshStartButton();
    bool Frage(int nummer);
    QString Masken() const;

    THvbConnection *m_connection;
    const BatchImportWindowInputs m_inputs;
    std::uint8_t m_modus = 0;
    /** The folder and file list of the run: the opener's, or those the automatic run found. */
    QString m_vorgabeVerzeichnis;
    QString m_vorgabeDateiliste;
    TRecEinstellungenAllgemein m_einstellungen;
    bool m_gedruckt = true;
    std::unique_ptr<BatchImportRun> m_lauf;
    std::function<void(TfoSerienimport *)> m_onProtokoll;
    QString m_logdatei;

    THVerzeichnisEdit *edImportVerzeichnis = nullptr;
    QComboBox *cbDateiFilter = nullptr;
    QLineEdit *edDateifilter = nullptr;
    QPushButton *bbAnzeige = nullptr;
    QTreeWidget *lvDateien = nullptr;
    THStringGridView *sgProtokoll = nullptr;
    QFrame *paFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QTabWidget *rcSeiten = nullptr;
    QWidget *rsDateiAuswahl = nullptr;
    QWidget *rsProtokoll = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbDownloadKey = nullptr;
    QMenu *pmDateiauswahl = nullptr;
    QAction *pmDateiauswahlAlleAn = nullptr;
    QAction *pmDateiauswahlAlleAus = nullptr;
    QMenu *pmProtokoll = nullptr;
    QAction *pmProtokollDruck = nullptr;
};
