#pragma once

#include "serviceclient.h"
#include "upvdodt.h"

#include <vector>

/** Client of the VDO download-terminal service; INFO calls come as progress events. */
class TVDODownloadTerminalClient final : public TServiceClient
{
    Q_OBJECT

public:
    explicit TVDODownloadTerminalClient(QObject *parent = nullptr);

    /** 1 serial line, 2 TCP/IP. */
    void SetTransferMode(qint32 mode);
    void SetAddress(const QString &address);
    QString GetAddress();
    void SetPort(const QString &port);
    QString GetPort();
    bool Open();
    void Close();
    bool QueryDeviceId(QString *id, quint16 *version);
    /** A UTC date-time. */
    bool SetSystemTime(TDateTime time);
    /** Reads the directory and keeps every entry, whatever the directory read gave. */
    bool GetDirectory();
    qint32 GetDirectoryContentCount();
    /** The 270-byte record of an entry (as sent back: zero bytes when the call failed). */
    QByteArray GetDirectoryContentItem(qint32 index);
    bool TransferFileFromDT(const QString &name, qint32 size, const QString &target);
    bool TransferFileToDT(const QString &name, const QString &source);
    bool TransferBufferToDT(const QString &name, const QByteArray &bytes);
    bool ArchiveFile(const QString &name);
    bool ActivateUpload();
    bool SystemRestart();
    qint32 GetErrNo();
    qint32 GetDosErrNo();

    int GetEintragCount() const { return int(m_entries.size()); }
    /** The kept entry; nullptr outside the list. */
    const TDT_DirectoryItem *GetEintrag(int index) const;

    void SetOnProgress(std::function<void(const TDTProgress &)> handler)
    {
        m_onProgress = std::move(handler);
    }

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;

private:
    std::vector<TDT_DirectoryItem> m_entries;
    std::function<void(const TDTProgress &)> m_onProgress;
};
