// The FTP service started as a real child over its standard input and output, against
// pyftpdlib; the test's endpoint serves the INFO calls the service makes while it works.
#include "ftp_server.h"

#include "tu_rpcbasis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Info
{
    qint32 Status = 0;
    QString Meldung, Untermeldung;
    qint32 Bytes = 0, Total = 0, PatternStructSize = 0;
};

/** The transfer program's side: records every INFO call. */
class InfoRecorder final : public TRemoteProcedureCall
{
public:
    std::vector<Info> Infos;

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override
    {
        if (!session || procName != QLatin1String("INFO"))
            return false;
        Info info;
        info.Status = session->ParamByName(QStringLiteral("FISTATUS")).AsInteger();
        info.Meldung = session->ParamByName(QStringLiteral("FIMELDUNG")).AsString();
        info.Untermeldung = session->ParamByName(QStringLiteral("FIUNTERMELDUNG")).AsString();
        info.Bytes = session->ParamByName(QStringLiteral("FIANZBYTES")).AsInteger();
        info.Total = session->ParamByName(QStringLiteral("FIANZGESAMTBYTES")).AsInteger();
        info.PatternStructSize =
            session->ParamByName(QStringLiteral("FIANZPATTERN")).GetStructSize();
        Infos.push_back(info);
        return true;
    }
};

template <typename T>
T Call(TRemoteProcedureCall &rpc, const char *proc,
       const std::function<void(TRemoteProcedureCall_Session &)> &args = {}, bool *done = nullptr)
{
    const auto s = rpc.NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    if (args)
        args(*s);
    T result{};
    bool ok = false;
    if constexpr (std::is_same_v<T, bool>)
        ok = rpc.CallBoolFunction(s.get(), &result);
    else if constexpr (std::is_same_v<T, qint32>)
        ok = rpc.CallIntFunction(s.get(), &result);
    else
        ok = rpc.CallStrFunction(s.get(), &result);
    if (done)
        *done = ok;
    else
        EXPECT_TRUE(ok) << proc;
    return result;
}

auto Str(const char *name, const QString &value)
{
    return [=](TRemoteProcedureCall_Session &s) {
        s.AddParamString(QString::fromLatin1(name), value);
    };
}

} // namespace

TEST(TRemoteFTP, FetchesThroughTheChildWithInfoProgress)
{
    FtpServerProcess server;
    ASSERT_NE(server.Port(), 0) << "pyftpdlib did not start";
    QByteArray content(3000, 'x');
    for (int k = 0; k < content.size(); k += 100)
        content[k] = '\n';
    {
        QFile file(QDir(server.Root()).filePath(QStringLiteral("a.ddd")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QTemporaryDir local;
    InfoRecorder rpc;
    rpc.SetCommandLine(QStringLiteral("\"%1\"").arg(QStringLiteral(HVFTP_PATH)));
    rpc.SetReadTimeout(30000);
    ASSERT_TRUE(rpc.StartServer());
    ASSERT_TRUE(rpc.Connect());

    const auto noResult = [&](const char *proc,
                              const std::function<void(TRemoteProcedureCall_Session &)> &args) {
        const auto s = rpc.NewSession();
        s->SetProcName(QString::fromLatin1(proc));
        args(*s);
        EXPECT_TRUE(rpc.CallProcedure(s.get())) << proc;
    };
    noResult("SETPORT", Str("APORT", QString::number(server.Port())));
    noResult("SETBENUTZER", Str("ABENUTZER", QString::fromLatin1(FtpServerProcess::User)));
    noResult("SETPASSWORT", Str("APASSWORT", QString::fromLatin1(FtpServerProcess::Password)));
    noResult("SETPFAD", Str("APFAD", local.path()));
    noResult("SETPASSIV", [](TRemoteProcedureCall_Session &s) {
        s.AddParamBoolean(QStringLiteral("APASSIV"), true);
    });
    EXPECT_TRUE(Call<bool>(rpc, "GETPASSIV"));
    ASSERT_TRUE(Call<bool>(rpc, "VERBINDEN"));
    ASSERT_TRUE(Call<bool>(rpc, "ANMELDEN"));
    rpc.Infos.clear();
    EXPECT_TRUE(Call<bool>(rpc, "HOLDATEI", Str("ADATEI", QStringLiteral("a.ddd"))));

    QFile fetched(local.filePath(QStringLiteral("a.ddd")));
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), content);
    bool sawPassive = false;
    qint32 lastBytes = 0;
    int progress = 0;
    for (const Info &info : rpc.Infos) {
        EXPECT_EQ(info.PatternStructSize, 44);
        if (info.Status == 6 && info.Untermeldung == QStringLiteral("Passiv setzen"))
            sawPassive = true;
        if (info.Status == 6 && info.Untermeldung.isEmpty()) {
            ++progress;
            EXPECT_GE(info.Bytes, lastBytes);
            EXPECT_EQ(info.Total, 3000);
            lastBytes = info.Bytes;
        }
    }
    EXPECT_TRUE(sawPassive);
    EXPECT_GT(progress, 0);
    EXPECT_EQ(lastBytes, 3000);
    EXPECT_EQ(Call<qint32>(rpc, "GETANZBYTES"), 3000);
    EXPECT_EQ(Call<qint32>(rpc, "GETBYTESUEBERTRAGEN"), 3000);
    EXPECT_EQ(Call<qint32>(rpc, "GETANZSAETZE"), Call<qint32>(rpc, "GETSAETZEUEBERTRAGEN"));
    // A record starts at the first byte and after each of the 30 LFs, all followed by more.
    EXPECT_EQ(Call<qint32>(rpc, "GETANZSAETZE"), 31);

    ASSERT_TRUE(Call<bool>(rpc, "HOLLISTE"));
    EXPECT_EQ(Call<qint32>(rpc, "GETDATEILISTECOUNT"), 1);
    EXPECT_EQ(Call<qint32>(rpc, "DATEILISTEINDEXOF", Str("ANAME", QStringLiteral("a.ddd"))), 0);
    EXPECT_EQ(Call<qint32>(rpc, "DATEILISTEINDEXOF", Str("ANAME", QStringLiteral("b"))), -1);
    {
        QString name;
        qint32 size = 0;
        const auto s = rpc.NewSession();
        s->SetProcName(QStringLiteral("GETDATEILISTEELEM"));
        s->AddParamInteger(QStringLiteral("AIDX"), 0);
        s->AddParamString(QStringLiteral("LENAME"), &name, true);
        s->AddParamInteger(QStringLiteral("LEGROESSE"), &size, true);
        EXPECT_FALSE(rpc.CallProcedure(s.get())) << "the other fields were not asked for";
        EXPECT_EQ(name, QStringLiteral("a.ddd"));
        EXPECT_EQ(size, 3000);
    }
    // A missing parameter answers the call as failed; the service goes on.
    bool done = true;
    EXPECT_FALSE(Call<bool>(rpc, "HOLDATEI", {}, &done));
    EXPECT_FALSE(done);
    EXPECT_EQ(Call<qint32>(rpc, "UNBEKANNT"), 0);
    EXPECT_TRUE(Call<bool>(rpc, "SENDENOOP"));

    // ENDSERVER while logged in ends the service at once with exit code 0.
    rpc.EndServer();
    int code = -1;
    EXPECT_TRUE(rpc.WaitForPartnerExit(10000, &code));
    EXPECT_EQ(code, 0);
}
