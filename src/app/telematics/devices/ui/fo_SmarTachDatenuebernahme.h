#pragma once

#include "device_takeover_window.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class THvbConnection;
struct TRecDBOXProgress;

/**
 * The D-Box takeover window: configures the box, fetches its memory into download files and
 * hands them to the batch import.
 */
class TfoSmarTachDatenuebernahme final : public DeviceTakeoverWindow
{
    Q_OBJECT
public:
    /** `archive` archives the files taken over (none: they stay in the target folder). */
    explicit TfoSmarTachDatenuebernahme(const WindowSession &session, THvbConnection *connection,
                                        ArchiveTakenFiles archive = {}, QWidget *parent = nullptr);
    ~TfoSmarTachDatenuebernahme() override;

    /** A device opened in place of the numbered port (empty: the port's own device). */
    void SetDevicePath(const QString &path) { m_devicePath = path; }

    // The operations of the buttons.
    void Initialisieren();
    void DatenHolen();
    void Ermitteln();
    bool CheckPlausibilitaet() override;

    /** The files the last fetch produced (full paths). */
    QStringList Dateien() const { return m_files; }

private:
    /** The port button: the port chosen in the serial port choice. */
    void edPortButtonClick();
    void TransferProgress(const TRecDBOXProgress &progress);
    void ResetAnzeige();
    void SetBusy(bool busy);
    void StartSerienimport(const QString &fileList);

    QString m_devicePath;
    QStringList m_files;

    QSpinBox *edPort = nullptr;
    QPushButton *bbPort = nullptr;
    QPushButton *bbSmartTachDBoxPruefen = nullptr;
    QComboBox *cbSprache = nullptr;
    QCheckBox *cbBlock[5] = {};
    QCheckBox *cbSmarTachDatenLoeschen = nullptr;
    QLabel *laStatus1 = nullptr;
    QLabel *laStatus2 = nullptr;
    QProgressBar *pbGesamt = nullptr;
    QProgressBar *pbDatei = nullptr;
    QProgressBar *pbDatenelement = nullptr;
    QPushButton *bbInit = nullptr;
    QPushButton *bbHolenVonDBox = nullptr;
};
