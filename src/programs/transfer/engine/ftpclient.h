#pragma once

#include "serviceclient.h"
#include "upftp.h"

#include <memory>
#include <vector>

/** Client of the FTP service: one method per procedure, INFO calls as progress events. */
class THFtpClient final : public TServiceClient
{
    Q_OBJECT

public:
    explicit THFtpClient(QObject *parent = nullptr);
    ~THFtpClient() override;

    void SetAdresse(const QString &address);
    void SetBenutzer(const QString &user);
    void SetPasswort(const QString &password);
    void SetPfad(const QString &localDir);
    void SetPassiv(bool passive);
    void SetFormatListe(const QString &format);
    void SetGroesseUeberListe(bool on);
    void SetPattern(const QString &pattern);
    void SetTraceEin(bool on);
    void SetTraceDatei(const QString &file);
    /** The server port as text ("21" unless the terminal names another). */
    void SetPort(const QString &port);
    QString GetAdresse();
    bool Verbinden();
    bool Anmelden();
    bool Abmelden();
    void Auflegen();
    bool WechselVerzeichnis(const QString &directory);
    /** Fetches the listing; the cached entries are dropped first. */
    bool HolListe();
    qint32 GetDateiListeCount();
    /** The entry of the listing, fetched once and then kept; nullptr when the call failed. */
    const THFtpListeElem *GetDateiListeElem(int index);
    qint32 DateiListeIndexOf(const QString &name);
    bool HolDatei(const QString &name);
    bool SendeDatei(const QString &name, bool overwrite);
    bool LoeschDatei(const QString &name);
    bool UmbenennDatei(const QString &oldName, const QString &newName);

    void SetOnInfo(std::function<void(const THFtpInfo &)> handler)
    {
        m_onInfo = std::move(handler);
    }

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;

private:
    std::vector<std::unique_ptr<THFtpListeElem>> m_cache;
    std::function<void(const THFtpInfo &)> m_onInfo;
};
