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
class THvbConnection;

/**
 * Batch import window: lists the download, container and RFID files of a directory, imports
 * the chosen ones in one run with a protocol row per file, and prints the protocol or, in the
 * automatic mode, writes it as a log file into the import directory.
 */
class TfoSerienimport : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoSerienimport(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoSerienimport() override;

    /** 0 interactive, 1 files named by the opener, 2 automatic. */
    std::uint8_t Modus = 0;
    bool Verborgen = false;
    bool ListeSammeln = true;
    QString VorgabeVerzeichnis;
    QString VorgabeDateiliste;
    TRecEinstellungenAllgemein Einstellungen;
    bool Gedruckt = true;
    /**
     * The station and kind of the import lock. An opener that holds the lock itself (the
     * automatic import cycle) names its own claim, so that the run renews it.
     */
    QString SperrStation;
    int SperrKennung = 1;
    bool SperreVomOeffner = false;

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

    void bbAnzeigeClick();
    void bbStartClick();
    void StartSerienimport();
    void bbAbbruchClick();
    void bbDownloadKeyClick();
    void pmDateiauswahlAlleAnClick(bool an);
    void pmProtokollDruckClick();
    /** The closing question; the window always closes. */
    void FormCloseQuery();

    QLineEdit *edImportVerzeichnis = nullptr;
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

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill(const QList<BatchImportFile> &dateien, bool anhaengen);
    void Bereit(bool bereit);
    void refreshStartButton();
    bool Frage(int nummer);
    QString Masken() const;

    THvbConnection *m_connection;
    std::unique_ptr<BatchImportRun> m_lauf;
    std::function<void(TfoSerienimport *)> m_onProtokoll;
    QString m_logdatei;
};
