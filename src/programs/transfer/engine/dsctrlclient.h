#pragma once

#include "serviceclient.h"

#include <QByteArray>

/**
 * Client of the download-station control service. The records travel both ways: the caller's
 * bytes go out, the station's reply bytes come back over them (only as many as it sent).
 */
class THDSCtrlClient final : public TServiceClient
{
    Q_OBJECT

public:
    explicit THDSCtrlClient(QObject *parent = nullptr);

    void SetAdresse(const QString &address);
    QString GetAdresse();
    /** The station's control port as text (the service's default unless set). */
    void SetPort(const QString &port);
    void SetTraceEin(bool on);
    void SetTraceDatei(const QString &file);
    bool Verbinden();
    void Auflegen();
    /** Each gives the station's result (0 ok) and fills its record of the protocol's size. */
    qint32 PutTimeInfo(const QByteArray &setTimeInfo, QByteArray &timeInfo);
    qint32 GetStateInfo(QByteArray &stateInfo);
    qint32 StartExportJob(const QString &company, QByteArray &jobStatus);
    qint32 GetExportJobStatus(QByteArray &jobStatus);
    qint32 StartImportJob(QByteArray &jobStatus);
    qint32 GetImportJobStatus(QByteArray &jobStatus);
    qint32 DBQueryItem(const QByteArray &mode, quint16 modeLength, QByteArray &record);
    qint32 DBUpdateItem(const QByteArray &record);
    QString GetFehlermeldung();

private:
    /** One call with var records that keep their protocol sizes. */
    qint32 RecordCall(const char *proc, const TRpcArgs &args);
};
