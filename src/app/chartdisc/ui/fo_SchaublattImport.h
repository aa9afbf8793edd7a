#pragma once

// The import window of scanned chart discs: the disc files of an import directory by stack,
// the picture of the selected file, its evaluation through the scan module, the disc header,
// the saving with the file renamed, deleted or kept, and the protocol of every step.

#include "fo_AbsBasis.h"
#include "fo_SchaublattImport_logic.h"
#include "fo_Schaublattauswertung_logic.h"
#include "un_SBTypes.h"

#include <QImage>

#include <memory>

class QAction;
class QMenu;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class THvbConnection;

/** What the opener hands the import window. */
struct SchaublattImportInputs
{
    QString Programmordner;
    TRecParamDiscReader Param;
    TRecTaetigkeitsFarben Farben;
    int Zeitanzeige = 0;
    bool BildSpeichern = true;
};

/** Window "Schaublattimport" [02210]. */
class TfoSchaublattImport final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSchaublattImport(const WindowSession &session, THvbConnection *connection,
                                 SchaublattImportInputs inputs, QWidget *parent = nullptr);
    ~TfoSchaublattImport() override;

    /** Lists the import directory. */
    void bbAnzeigeClick();
    /** Loads the selected row's picture (a separator empties it). */
    void LadeSchaublattDatei();
    void lvDateienClick();
    void lvDateienDblClick();
    void bbAuswertenClick();
    void bbSpeichernClick();
    void pmPruefenSBClick(bool nachBeginn);
    /** Loads the selected file when it is not the loaded one, then evaluates it. */
    void AuswertenSB();
    /** The evaluate and delete commands are offered exactly for a selected file row. */
    void pmAuswertenPopup();
    /** The mouse wheel on the picture: scale + delta × scale / 2500, within 0.05 and 5. */
    void Zoom(int delta);
    double Massstab() const { return m_scale; }
    const QImage &Bild() const { return m_bild; }
    TObjSchaublatt &Schaublatt() { return m_disc; }
    int Gespeichert() const { return m_gespeichert; }
    QString Protokoll() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildHeader(QWidget *parent);
    void ZeigeStatistik();
    void ZeigeSBStatus();
    void showPicture();
    void AddProtokoll(const QString &text);
    void SchreibeProtokoll(const QString &name);
    bool CheckSchaublattKopf(int modus);
    int SpeichernSchaublatt();
    void ProtokollSchaublatt(const QString &titel);
    void ProtokollDateiaktion();
    void VerwerfeAuswertung();
    void NaechsteDatei(bool gespeichert);
    void bbLoeschenClick();
    void updateButtons(bool auswerten, bool speichern, bool verwerfen, bool loeschen);
    bool IstTrenner(int row) const;
    QString ImportVerzeichnis() const;
    QString SelektierteDatei() const;

    THvbConnection *m_connection;
    SchaublattImportInputs m_inputs;
    TObjSchaublatt m_disc{1};
    SBAuswertung::TAntwort m_antwort = SBAuswertung::TAntwort::Start;
    QImage m_bild;
    QByteArray m_jpeg;
    double m_scale = 1;
    int m_geladen = -1;
    bool m_dateiGeladen = false;
    bool m_imKlick = false;
    bool m_doppelklick = false;
    int m_gespeichert = 0;
    int m_gelistet = 0;
    QString m_arbeitspfad;
    QString m_zielpfad;

    QTabWidget *pcSeiten = nullptr;
    QLineEdit *edImportVerzeichnis = nullptr;
    QComboBox *cbDateiFilter = nullptr, *cbDateiStatus = nullptr, *cbMandant = nullptr;
    QPushButton *bbAnzeige = nullptr, *bbAuswerten = nullptr, *bbSpeichern = nullptr,
                *bbVerwerfen = nullptr, *bbLoeschen = nullptr, *bbSB1Details = nullptr;
    QTreeWidget *lvDateien = nullptr;
    QLabel *imSchaublatt = nullptr;
    QLineEdit *edAnzSB = nullptr, *edAnzStapel = nullptr, *edAnzNeu = nullptr, *edAnzAlt = nullptr;
    QDateEdit *edSB1Datum = nullptr;
    QLineEdit *edSB1KartenNr = nullptr, *edSB1VIN = nullptr;
    QSpinBox *edSB1KMBeginn = nullptr, *edSB1KMEnde = nullptr, *edSB1GefKM = nullptr;
    QLabel *paSB1Fahrer = nullptr, *paSB1Fahrzeug = nullptr, *paSB1Status = nullptr,
           *paVerarbeitungsstatus = nullptr;
    QCheckBox *cbSB1Team = nullptr, *cbAutoSpeichern = nullptr, *cbAutoDatum = nullptr;
    QToolButton *sbSB1TagPlus = nullptr;
    QPlainTextEdit *mmProtokoll = nullptr;
    QMenu *pmAuswerten = nullptr;
    QAction *pmAuswertenSB = nullptr, *pmLoeschenSB = nullptr, *pmPruefenSB = nullptr;
    QAction *pmPruefenSB_ID = nullptr, *pmPruefenSB_Beginn = nullptr;
    QTimer *tmShow = nullptr;
};
