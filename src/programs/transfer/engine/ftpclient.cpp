/*
 * Translates each client method into a remote procedure call with fixed procedure and parameter
 * names, using the call helpers of the base class. Listing entries are fetched one by one on
 * demand and kept in a cache that lasts until the next listing is requested. In the other
 * direction, the service's progress calls arrive in ExecuteProcedure, which unpacks them and
 * passes them to the registered handler.
 */
#include "ftpclient.h"

#include <QtEndian>

namespace {

// The names go over the wire as written, so each must match the service's spelling exactly.
QString FtpParam(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

THFtpClient::THFtpClient(QObject *parent) : TServiceClient(parent) {}

THFtpClient::~THFtpClient() = default;

void THFtpClient::SetAdresse(const QString &address)
{
    SetString("SETADRESSE", "AADRESSE", address);
}

void THFtpClient::SetBenutzer(const QString &user)
{
    SetString("SETBENUTZER", "ABENUTZER", user);
}

void THFtpClient::SetPasswort(const QString &password)
{
    SetString("SETPASSWORT", "APASSWORT", password);
}

void THFtpClient::SetPfad(const QString &localDir)
{
    SetString("SETPFAD", "APFAD", localDir);
}

void THFtpClient::SetPassiv(bool passive)
{
    SetBool("SETPASSIV", "APASSIV", passive);
}

void THFtpClient::SetFormatListe(const QString &format)
{
    SetString("SETFORMATLISTE", "AFORMATLISTE", format);
}

void THFtpClient::SetGroesseUeberListe(bool on)
{
    SetBool("SETGROESSEUEBERLISTE", "AGROESSEUEBERLISTE", on);
}

void THFtpClient::SetPattern(const QString &pattern)
{
    SetString("SETPATTERN", "APATTERN", pattern);
}

void THFtpClient::SetTraceEin(bool on)
{
    SetBool("SETTRACEEIN", "ATRACEEIN", on);
}

void THFtpClient::SetTraceDatei(const QString &file)
{
    SetString("SETTRACEDATEI", "ATRACEDATEI", file);
}

void THFtpClient::SetPort(const QString &port)
{
    SetString("SETPORT", "APORT", port);
}

QString THFtpClient::GetAdresse()
{
    return StrCall("GETADRESSE");
}

bool THFtpClient::Verbinden()
{
    return BoolCall("VERBINDEN");
}

bool THFtpClient::Anmelden()
{
    return BoolCall("ANMELDEN");
}

bool THFtpClient::Abmelden()
{
    return BoolCall("ABMELDEN");
}

void THFtpClient::Auflegen()
{
    Call("AUFLEGEN");
}

bool THFtpClient::WechselVerzeichnis(const QString &directory)
{
    // The callback adds the parameters to the session of this call. It captures the arguments by
    // reference, so it must not be kept beyond the call; the same holds for the file methods
    // below.
    return BoolCall("WECHSELVERZEICHNIS", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(FtpParam("AVERZ"), directory);
    });
}

bool THFtpClient::HolListe()
{
    // The cache is indexed by listing position, so old entries would answer for the wrong files
    // after a new listing. Clearing destroys the entries, and pointers handed out by
    // GetDateiListeElem become invalid, even when the call then fails.
    m_cache.clear();
    return BoolCall("HOLLISTE");
}

qint32 THFtpClient::GetDateiListeCount()
{
    return IntCall("GETDATEILISTECOUNT");
}

// The returned entry belongs to the client; callers neither delete it nor keep it past the next
// HolListe.
const THFtpListeElem *THFtpClient::GetDateiListeElem(int index)
{
    if (index < 0)
        return nullptr;
    if (size_t(index) < m_cache.size() && m_cache[size_t(index)])
        return m_cache[size_t(index)].get();
    // The parameters below are given the addresses of this entry's members, so it must live until
    // the call has returned. If the call fails, it is discarded and the cache stays unchanged, so
    // a later request for the index asks the service again.
    auto entry = std::make_unique<THFtpListeElem>();
    const auto s = NewSession();
    s->SetProcName(QStringLiteral("GETDATEILISTEELEM"));
    s->AddParamInteger(FtpParam("AIDX"), index);
    s->AddParamString(FtpParam("LERECHTE"), &entry->Rights, true);
    s->AddParamInteger(FtpParam("LEANZELEM"), &entry->ElementCount, true);
    s->AddParamString(FtpParam("LEBENUTZER"), &entry->User, true);
    s->AddParamString(FtpParam("LEGRUPPE"), &entry->Group, true);
    s->AddParamInteger(FtpParam("LEGROESSE"), &entry->Size, true);
    s->AddParamString(FtpParam("LEDATUM"), &entry->Date, true);
    s->AddParamString(FtpParam("LENAME"), &entry->Name, true);
    if (!CallProcedure(s.get()))
        return nullptr;
    // Entries may be requested in any order: index 5 on an empty cache creates six slots, of which
    // 0 to 4 stay null until they are asked for. Growing the vector moves only the owning
    // pointers, so entries already handed out keep their addresses.
    if (m_cache.size() <= size_t(index))
        m_cache.resize(size_t(index) + 1);
    m_cache[size_t(index)] = std::move(entry);
    return m_cache[size_t(index)].get();
}

qint32 THFtpClient::DateiListeIndexOf(const QString &name)
{
    const auto s = NewSession();
    s->SetProcName(QStringLiteral("DATEILISTEINDEXOF"));
    s->AddParamString(FtpParam("ANAME"), name);
    qint32 result = -1;
    // A failed call gives -1, even if something was already written to result.
    if (!CallIntFunction(s.get(), &result))
        return -1;
    return result;
}

bool THFtpClient::HolDatei(const QString &name)
{
    return BoolCall("HOLDATEI", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(FtpParam("ADATEI"), name);
    });
}

bool THFtpClient::SendeDatei(const QString &name, bool overwrite)
{
    return BoolCall("SENDEDATEI", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(FtpParam("ADATEI"), name);
        s.AddParamBoolean(FtpParam("AUEBERSCHREIBEN"), overwrite);
    });
}

bool THFtpClient::LoeschDatei(const QString &name)
{
    return BoolCall("LOESCHDATEI", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(FtpParam("ADATEI"), name);
    });
}

bool THFtpClient::UmbenennDatei(const QString &oldName, const QString &newName)
{
    return BoolCall("UMBENENNDATEI", [&](TRemoteProcedureCall_Session &s) {
        s.AddParamString(FtpParam("ADATEINAME"), oldName);
        s.AddParamString(FtpParam("ADATEINAMENEU"), newName);
    });
}

// Handles calls that come from the service. Only INFO with a registered handler has an effect;
// another procedure, a null session or a missing handler is still answered with true.
bool THFtpClient::ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session)
{
    if (!session || procName != QLatin1String("INFO") || !m_onInfo)
        return true;
    THFtpInfo info;
    info.Status = static_cast<quint8>(session->ParamByName(FtpParam("FISTATUS")).AsInteger());
    info.Meldung = session->ParamByName(FtpParam("FIMELDUNG")).AsString();
    info.Untermeldung = session->ParamByName(FtpParam("FIUNTERMELDUNG")).AsString();
    info.AnzBytes = session->ParamByName(FtpParam("FIANZBYTES")).AsInteger();
    info.AnzSaetze = session->ParamByName(FtpParam("FIANZSAETZE")).AsInteger();
    const auto &patterns = session->ParamByName(FtpParam("FIANZPATTERN"));
    if (const auto *bytes = static_cast<const char *>(patterns.AsStruct())) {
        // The counters arrive as a packed array of four-byte little-endian values. The count is
        // limited by the bytes received and by the array's capacity, and an incomplete value at
        // the end is ignored: 10 bytes give 2 counters. Counters not received keep their initial
        // value.
        const int count = std::min<int>(patterns.GetStructSize() / 4, FtpCounters::MaxPatterns);
        for (int k = 0; k < count; ++k)
            info.AnzPattern[size_t(k)] = qFromLittleEndian<qint32>(bytes + 4 * k);
    }
    info.AnzGesamtBytes = session->ParamByName(FtpParam("FIANZGESAMTBYTES")).AsInteger();
    // The handler runs before the service gets its answer, so a slow one delays the reply. The
    // info is a local object; a handler must copy what it wants to keep.
    m_onInfo(info);
    return true;
}
