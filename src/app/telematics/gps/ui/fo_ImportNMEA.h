#pragma once

#include "fo_TelematikBase.h"
#include "upComDetect.h"

#include <QByteArray>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class TGPSData;
class THvbConnection;

/** The GPS data import of one device: from a GPS logger through gpsbabel or an NMEA file. */
class TfoImportNMEA final : public TfoTelematikBase
{
    Q_OBJECT
public:
    /** The serial ports as the port detection finds them (tests give their own). */
    using TPortQuelle = std::function<std::vector<TComPortInfos>()>;

    explicit TfoImportNMEA(const WindowSession &session, QWidget *parent = nullptr,
                           THvbConnection *connection = nullptr, TPortQuelle ports = {});
    ~TfoImportNMEA() override;

    void bbEinlesenClick();
    void bbSpeichernClick();
    void bbVerwerfenClick();
    void rbImportClick();
    /** Detects the loggers again (the 1 s poll). */
    void tiGpsUpdateTimer();

    /** The step shown (0 to 5). */
    int Schritt() const { return m_schritt; }
    /** Every step shown, in order (for the protocol of a run). */
    const std::vector<int> &Schritte() const { return m_schritte; }
    bool DatenGelesen() const { return m_datenGelesen; }
    QString Identifikation() const { return m_ident; }
    /** The longest silence of gpsbabel while reading and erasing. */
    int TimeoutLesen = 20000;
    int TimeoutLoeschen = 30000;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void reset();
    void schrittWeiter();
    void zeigeSchritt();
    void zeigeIdent();
    void fortschritt(const QObject *sender, double wert, bool liste);
    void buttons(bool gelesen);

    THvbConnection *m_connection;
    TPortQuelle m_ports;
    std::unique_ptr<TGPSData> m_gps;
    QByteArray m_daten;
    QString m_ident;
    int m_typ = 0;
    int m_schritt = 0;
    std::vector<int> m_schritte;
    int m_phase = 0;
    int m_phasen = 1;
    bool m_datenGelesen = false;
    QPushButton *bbEinlesen = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbVerwerfen = nullptr;
    QLabel *laSchritt_ = nullptr;
    QLabel *laSchritt = nullptr;
    QLabel *laIdent = nullptr;
    QLabel *laStartTime = nullptr;
    QLabel *laEndTime = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QRadioButton *rbDataLoggerImport = nullptr;
    QRadioButton *rbFileImport = nullptr;
    QRadioButton *rbServerImport = nullptr;
    QComboBox *cbDataLogger = nullptr;
    QLineEdit *deFileImport = nullptr;
    QPushButton *bbDatei = nullptr;
    QLineEdit *edServerImport = nullptr;
    QCheckBox *cbShowTracks = nullptr;
    QCheckBox *cbAutoSave = nullptr;
    QDoubleSpinBox *fkeLatitude = nullptr;
    QDoubleSpinBox *fkeLongitude = nullptr;
    QTimer *tiGpsUpdate = nullptr;
};
