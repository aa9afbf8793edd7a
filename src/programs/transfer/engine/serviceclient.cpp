#include "serviceclient.h"

#include <QCoreApplication>
#include <QDir>

QString ServiceCommandLine(const char *program)
{
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(program));
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
}

TServiceClient::TServiceClient(QObject *parent) : TRemoteProcedureCall(parent)
{
    SetRole(RpcRoleParent);
}

void TServiceClient::Call(const char *proc, const TRpcArgs &args)
{
    const auto s = NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    if (args)
        args(*s);
    CallProcedure(s.get());
}

bool TServiceClient::BoolCall(const char *proc, const TRpcArgs &args)
{
    const auto s = NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    if (args)
        args(*s);
    bool result = false;
    if (!CallBoolFunction(s.get(), &result))
        return false;
    return result;
}

qint32 TServiceClient::IntCall(const char *proc, const TRpcArgs &args)
{
    const auto s = NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    if (args)
        args(*s);
    qint32 result = 0;
    CallIntFunction(s.get(), &result);
    return result;
}

QString TServiceClient::StrCall(const char *proc, const TRpcArgs &args)
{
    const auto s = NewSession();
    s->SetProcName(QString::fromLatin1(proc));
    if (args)
        args(*s);
    QString result;
    CallStrFunction(s.get(), &result);
    return result;
}

void TServiceClient::SetString(const char *proc, const char *param, const QString &value)
{
    Call(proc, [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(QString::fromLatin1(param), value);
    });
}

void TServiceClient::SetBool(const char *proc, const char *param, bool value)
{
    Call(proc, [&](TRemoteProcedureCall_Session &s) {
        s.AddParamBoolean(QString::fromLatin1(param), value);
    });
}
