#pragma once

#include "transmain.h"
#include "vdokonfig.h"

#include <memory>

class TVDODownloadTerminalClient;
struct TDTProgress;

/**
 * Recall of a VDO download terminal through the terminal service, over the serial line or
 * TCP/IP: identity and firmware version, the archive files fetched and archived on the
 * terminal, then the clock set or, with the system-parameter flag, firmware, language file and
 * configuration record sent and the terminal restarted. After a successful reconfiguration the
 * terminal's new address and port go over into its row.
 */
class TTransVDODT final : public TTransMain
{
public:
    TTransVDODT(const TRecTerminal &terminal, ITransUmgebung *umgebung);
    ~TTransVDODT() override;

    bool Prepare() override;
    bool Execute() override;
    void Finish() override;

    /** The command line of the terminal service (beside the program unless set). */
    void SetServiceCommandLine(const QString &line) { m_commandLine = line; }
    /** The folder of the language files' "lng/VDODT" (the program's folder unless set). */
    void SetProgrammVerzeichnis(const QString &folder) { m_programmVerzeichnis = folder; }
    /** A firmware update: the file and its version. */
    void SetFirmware(const QString &path, int version);

    QString GeraeteId() const { return m_geraeteId; }
    /** The firmware version read at login (0 before). */
    int VersionAngezeigt() const { return m_versionAngezeigt; }
    TVdoAdressWechsel AdressWechsel() const { return m_wechsel; }

    /** The terminal's error text of its error number and system code. */
    static QString FehlerTextVDO(qint32 errNo, qint32 dosErrNo);

private:
    bool Anmelden();
    void Abmelden();
    bool HoleArchivdateien();
    bool ZeitSetzen();
    bool Konfiguration();
    bool SendeFirmware();
    bool SendeSprache();
    bool SendeKonfiguration();
    bool AktiviereUndStarteNeu();
    void Fortschritt(const TDTProgress &progress);
    QString VdoText();
    void Label(const QString &text);

    std::unique_ptr<TVDODownloadTerminalClient> m_dt;
    QString m_commandLine;
    QString m_programmVerzeichnis;
    QString m_label;
    qint64 m_bytesGesamt = 0;
    qint64 m_bytesFertig = 0;
    TVdoAdressWechsel m_wechsel;
    QString m_geraeteId;
    int m_version = 0;
    int m_versionAngezeigt = 0;
    QString m_firmwarePfad;
    int m_firmwareVersion = 0;
};
