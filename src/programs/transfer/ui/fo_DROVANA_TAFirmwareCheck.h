#pragma once

#include "firmwarecheck.h"
#include "fo_AbsBasis.h"
#include "tu_Terminal.h"

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class TfoAbsDMBasis;

/**
 * The firmware check of the VDO download terminals: reads the terminals' firmware versions,
 * compares them with the newest firmware file of the program and sends that file to the
 * terminals the user marks.
 */
class TfoDROVANATAFirmwareCheck final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /**
     * rows: the tenant's terminal rows (VDO download terminals are listed). dm: the data
     * module with its settings (not owned). programDir: where ETC/VDODTUPD and the language
     * files lie; services: the folder of the terminal service.
     */
    explicit TfoDROVANATAFirmwareCheck(const WindowSession &session,
                                       const std::vector<TRecTerminal> &rows, TfoAbsDMBasis *dm,
                                       int mandant, const QString &benutzer,
                                       const QString &programDir, const QString &services,
                                       QWidget *parent = nullptr);
    ~TfoDROVANATAFirmwareCheck() override;

    const std::vector<TFirmwareTerminal> &Terminals() const { return m_terminals; }
    int NeuesteVersion() const { return m_neueste; }

private:
    void FuelleListe();
    void HoleVersion(const TRecTerminal &row, bool senden);
    void SetzeVersion(int index, int farbe, int version);
    void SetzeMarkierungen();
    void showMark(int index);
    void MeldeFehler(const QString &terminal, const QStringList &lines);
    int Index(const QString &terminal) const;

    std::vector<TRecTerminal> m_rows;
    TfoAbsDMBasis *m_dm;
    int m_mandant;
    QString m_benutzer;
    QString m_programDir;
    QString m_services;
    std::vector<TFirmwareTerminal> m_terminals;
    int m_neueste = -1;
    QString m_datei;

    QPushButton *bbTerminalFirmwareInitialisieren;
    QPushButton *bbAlleVersionenHolen;
    QPushButton *bbEineVersionenHolen;
    QLabel *paLatestVersion;
    QTableWidget *gdTerminal;
};
