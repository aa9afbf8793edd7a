#include "remoteftp.h"

#include "upftp.h"

#include <QtEndian>

namespace {

using Session = TRemoteProcedureCall_Session;

QString Name(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

TRemoteFTP::TRemoteFTP(QObject *parent)
    : TRemoteProcedureCall(parent), m_engine(std::make_unique<THFtp>())
{
    m_engine->SetInfoHandler([this](const THFtpInfo &info) { SendeInfo(info); });
}

TRemoteFTP::~TRemoteFTP() = default;

bool TRemoteFTP::ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session)
{
    // A name the service does not serve runs nothing and is answered at once; a missing
    // parameter is recorded in the session and answers the call as failed.
    if (session)
        Dispatch(procName, *session);
    return true;
}

void TRemoteFTP::SendeInfo(const THFtpInfo &info)
{
    QByteArray patterns(4 * FtpCounters::MaxPatterns, '\0');
    for (int k = 0; k < FtpCounters::MaxPatterns; ++k)
        qToLittleEndian(info.AnzPattern[size_t(k)], patterns.data() + 4 * k);
    const auto call = NewSession();
    call->SetProcName(QStringLiteral("INFO"));
    call->AddParamInteger(Name("FISTATUS"), info.Status);
    call->AddParamString(Name("FIMELDUNG"), info.Meldung);
    call->AddParamString(Name("FIUNTERMELDUNG"), info.Untermeldung);
    call->AddParamInteger(Name("FIANZBYTES"), info.AnzBytes);
    call->AddParamInteger(Name("FIANZSAETZE"), info.AnzSaetze);
    call->AddParamStruct(Name("FIANZPATTERN"), patterns.data(), false,
                         static_cast<qint32>(patterns.size()));
    call->AddParamInteger(Name("FIANZGESAMTBYTES"), info.AnzGesamtBytes);
    CallProcedure(call.get());
}

bool TRemoteFTP::Dispatch(const QString &procName, TRemoteProcedureCall_Session &session)
{
    THFtp &ftp = *m_engine;
    const auto is = [&procName](const char *name) { return procName == QLatin1String(name); };
    const auto param = [&session](const char *name) -> TRemoteProcedureCall_Params & {
        return session.ParamByName(Name(name));
    };
    const auto ok = [&session] { return session.GetError() == TRpcError::None; };
    // Boolean and Integer results start as failure, so that a call cut short never reads as
    // success.
    const auto boolResult = [&](const std::function<bool()> &run) {
        auto &result = param("RESULT");
        result.SetBoolean(false);
        if (ok())
            result.SetBoolean(run());
    };
    const auto intResult = [&](qint32 preset, const std::function<qint32()> &run) {
        auto &result = param("RESULT");
        result.SetInteger(preset);
        if (ok())
            result.SetInteger(run());
    };
    const auto setString = [&](const char *name, const std::function<void(const QString &)> &set) {
        const QString value = param(name).AsString();
        if (ok())
            set(value);
    };
    const auto setBool = [&](const char *name, const std::function<void(bool)> &set) {
        const bool value = param(name).AsBoolean();
        if (ok())
            set(value);
    };
    const auto patternIndex = [&] { return param("AIDX").AsInteger(); };

    if (is("GETBENUTZER"))
        param("RESULT").SetString(ftp.Benutzer());
    else if (is("SETBENUTZER"))
        setString("ABENUTZER", [&](const QString &v) { ftp.SetBenutzer(v); });
    else if (is("GETPASSWORT"))
        param("RESULT").SetString(ftp.Passwort());
    else if (is("SETPASSWORT"))
        setString("APASSWORT", [&](const QString &v) { ftp.SetPasswort(v); });
    else if (is("GETADRESSE"))
        param("RESULT").SetString(ftp.Adresse());
    else if (is("SETADRESSE"))
        setString("AADRESSE", [&](const QString &v) { ftp.SetAdresse(v); });
    else if (is("GETPORT"))
        param("RESULT").SetString(ftp.Port());
    else if (is("SETPORT"))
        setString("APORT", [&](const QString &v) { ftp.SetPort(v); });
    else if (is("GETPASSIV"))
        param("RESULT").SetBoolean(ftp.Passiv());
    else if (is("SETPASSIV"))
        setBool("APASSIV", [&](bool v) { ftp.SetPassiv(v); });
    else if (is("GETPFAD"))
        param("RESULT").SetString(ftp.Pfad());
    else if (is("SETPFAD"))
        setString("APFAD", [&](const QString &v) { ftp.SetPfad(v); });
    else if (is("GETGROESSEUEBERLISTE"))
        param("RESULT").SetBoolean(ftp.GroesseUeberListe());
    else if (is("SETGROESSEUEBERLISTE"))
        setBool("AGROESSEUEBERLISTE", [&](bool v) { ftp.SetGroesseUeberListe(v); });
    else if (is("GETFORMATLISTE"))
        param("RESULT").SetString(ftp.FormatListe());
    else if (is("SETFORMATLISTE"))
        setString("AFORMATLISTE", [&](const QString &v) { ftp.SetFormatListe(v); });
    else if (is("GETDATEILISTEELEM")) {
        const qint32 index = param("AIDX").AsInteger();
        if (!ok() || index < 0 || index >= ftp.DateiListe().size())
            return true; // the var parameters go back empty
        const THFtpListeElem &e = ftp.DateiListe()[index];
        param("LERECHTE").SetString(e.Rights);
        param("LEANZELEM").SetInteger(e.ElementCount);
        param("LEBENUTZER").SetString(e.User);
        param("LEGRUPPE").SetString(e.Group);
        param("LEGROESSE").SetInteger(e.Size);
        param("LEDATUM").SetString(e.Date);
        param("LENAME").SetString(e.Name);
    } else if (is("DATEILISTEINDEXOF")) {
        const QString name = param("ANAME").AsString();
        intResult(-1, [&] { return ftp.DateiListeIndexOf(name); });
    } else if (is("GETDATEILISTECOUNT"))
        param("RESULT").SetInteger(static_cast<qint32>(ftp.DateiListe().size()));
    else if (is("GETTRACEEIN"))
        param("RESULT").SetBoolean(ftp.GetTraceEin());
    else if (is("SETTRACEEIN"))
        setBool("ATRACEEIN", [&](bool v) { ftp.SetTraceEin(v); });
    else if (is("GETTRACEDATEI"))
        param("RESULT").SetString(ftp.GetTraceDatei());
    else if (is("SETTRACEDATEI"))
        setString("ATRACEDATEI", [&](const QString &v) { ftp.SetTraceDatei(v); });
    else if (is("GETBYTESUEBERTRAGEN") || is("GETANZBYTES"))
        param("RESULT").SetInteger(static_cast<qint32>(ftp.Counters().Bytes()));
    else if (is("GETSAETZEUEBERTRAGEN") || is("GETANZSAETZE"))
        param("RESULT").SetInteger(ftp.Counters().Records());
    else if (is("GETPATTERNGEFUNDEN") || is("GETANZPATTERN")) {
        const qint32 index = patternIndex();
        intResult(0, [&] { return ftp.Counters().PatternCount(index); });
    } else if (is("GETPATTERN"))
        param("RESULT").SetString(ftp.Counters().Pattern());
    else if (is("SETPATTERN"))
        setString("APATTERN", [&](const QString &v) { ftp.Counters().SetPattern(v); });
    else if (is("VERBINDEN"))
        boolResult([&] { return ftp.Verbinden(); });
    else if (is("AUFLEGEN"))
        ftp.Auflegen();
    else if (is("ANMELDEN"))
        boolResult([&] { return ftp.Anmelden(); });
    else if (is("ABMELDEN"))
        boolResult([&] { return ftp.Abmelden(); });
    else if (is("HOLLISTE"))
        boolResult([&] { return ftp.HolListe(); });
    else if (is("HOLDATEI")) {
        const QString file = param("ADATEI").AsString();
        boolResult([&] { return ftp.HolDatei(file); });
    } else if (is("SENDEDATEI")) {
        const QString file = param("ADATEI").AsString();
        const bool overwrite = param("AUEBERSCHREIBEN").AsBoolean();
        boolResult([&] { return ftp.SendeDatei(file, overwrite); });
    } else if (is("WECHSELVERZEICHNIS") || is("LOESCHVERZEICHNIS") || is("ERSTELLVERZEICHNIS")) {
        const QString dir = param("AVERZ").AsString();
        boolResult([&] {
            return is("WECHSELVERZEICHNIS")  ? ftp.WechselVerzeichnis(dir)
                   : is("LOESCHVERZEICHNIS") ? ftp.LoeschVerzeichnis(dir)
                                             : ftp.ErstellVerzeichnis(dir);
        });
    } else if (is("LOESCHDATEI")) {
        const QString file = param("ADATEI").AsString();
        boolResult([&] { return ftp.LoeschDatei(file); });
    } else if (is("UMBENENNDATEI")) {
        const QString from = param("ADATEINAME").AsString();
        const QString to = param("ADATEINAMENEU").AsString();
        boolResult([&] { return ftp.UmbenennDatei(from, to); });
    } else if (is("DATEIGROESSE")) {
        const QString file = param("ADATEI").AsString();
        intResult(-1, [&] { return static_cast<qint32>(ftp.DateiGroesse(file)); });
    } else if (is("SENDENOOP"))
        boolResult([&] { return ftp.SendeNoop(); });
    else
        return false;
    return true;
}
