/*
 * Talks to chip cards in PC/SC readers through a library loaded at run time and turns the
 * resulting codes into German-keyed, translatable texts. Control runs from OpenReader through
 * SetActive (library, context, reader list) to ConnectReader. After that the card operations build
 * a command and pass it through Command and SendCommand to Transmit. The steps share the
 * entry-point table, the context, the card handle and the negotiated protocol, and are undone in
 * reverse: card first, then context, then library. m_LastError holds the outcome of the latest
 * step, which may be a card status word, a PC/SC result or one of the negative codes;
 * m_LastPcscResult keeps the raw result of the last service call that was recorded.
 */
#include "un_CTApi.h"

#include "Errcode.h"
#include "tu_hcomplib_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <algorithm>
#include <cstring>

using namespace PCSC;

namespace {

const QString DefaultLibraryName = QStringLiteral("libpcsclite.so.1");

// Returned by reference so that SetLibraryName can write through it. There is one setting per
// process, shared by all TCTApi objects.
QString &LibraryNameSetting()
{
    static QString name = DefaultLibraryName;
    return name;
}

// Codes from three ranges share one signed field: card status words such as 0x6A82, PC/SC results
// and small negative codes. PC/SC results have the top bit set and so become negative, 0x80100069
// being stored as -2146434967; lookups must use the same conversion.
struct TFehlerEintrag
{
    std::int32_t Code;
    // UTF-8, and at the same time the key under which TextOfCode looks up the translation:
    // changing the wording here loses the translated text.
    const char *Text;
};

// Searched from the top; the first entry of a code wins (0x6400 is listed twice on purpose:
// the card-terminal meaning is shown, the ISO/IEC 7816-4 one never).
const TFehlerEintrag tCTAPI_MSG[] = {
    {0x6200, "Karte wurde nicht entfernt/Keine Karte gesteckt"},
    {0x6201, "Karte wurde entfernt"},
    {0x6281, "Zurückgegebene Daten können fehlerhaft sein"},
    {0x62A7, "Warnung - Zustand des nichtflüchtigen Speichers unverändert"},
    {0x6400, "Ungültiger ATR"},
    {0x64A1, "Keine Karte vorhanden"},
    {0x64A2, "Karte konnte nicht aktiviert werden"},
    {0x6400, "Ausführungsfehler - Zustand des nichtflüchtigen Speichers unverändert. "
             "Integritätsfehler."},
    {0x6500, "Ausführungsfehler - Zustand des nichtflüchtigen Speichers verändert"},
    {0x6581, "Speicherfehler"},
    {0x6688, "Sicherheitsfehler - Prüfsumme falsch"},
    {0x6700, "Falsche Länge (falsche Le oder Lc)"},
    {0x6900, "Kommando nicht erlaubt"},
    {0x6982, "Sicherheitszustand nicht erfüllt"},
    {0x6983, "Authentisierungsmethode gesperrt"},
    {0x6985, "Benutzungsbedingungen nicht erfüllt"},
    {0x6986, "Kommando nicht erlaubt (kein EF ausgewählt)"},
    {0x6987, "Secure-Messaging-Datenobjekte fehlen"},
    {0x6988, "Secure-Messaging-Datenobjekte fehlerhaft"},
    {0x6A00, "Falsche Parameter P1-P2"},
    {0x6A82, "Datei nicht gefunden (B1 Kommandos)"},
    {0x6A86, "Falsche Parameter P1-P2 (B1 Kommandos)"},
    {0x6A88, "Referenzierte Daten nicht gefunden"},
    {0x6B00, "Falsche Parameter (Offset außerhalb des EF)"},
    {0x6D00, "Kommando (INS) nicht unterstützt"},
    {0x6E00, "Klasse (CLA) nicht unterstützt"},
    {0x9000, "Erfolgreiche Verarbeitung des Kommandos (Generisch oder Memorykarte, I2C, 2W, 3W)"},
    {0x9001, "Erfolgreiche Verarbeitung des Kommandos (Prozessor-Chipkarte, T0/T1)"},
    {0xF080, "Power low/fail Erkennung bei Terminals mit Akkumulator"},
    {0xFF01, "EF_Application_Identification noch nicht eingelesen"},
    {0xFF02, "Unbekannte Kartenart"},
    {0xFF03, "Struktur nicht in dieser Kartenart vorhanden"},
    {0xFF04, "Struktur paßt nicht in den vorgesehenen Speicherplatz"},
    {0xFF05, "Datei kann nicht erstellt werden"},
    {0xFF06, "Datei kann nicht geöffnet werden"},
    {0xFF07, "Aus datei kann nicht gelesen werden oder Datei fehlerhaft"},
    {0xFF08, "In Datei kann nicht geschrieben werden (Datenträger voll?)"},
    {std::int32_t(0x80100001), "Interner Fehler des Kartenleser-Dienstes"},
    {std::int32_t(0x80100002), "Aktion wurde abgebrochen"},
    {std::int32_t(0x80100003), "Ungültiges Handle"},
    {std::int32_t(0x80100004), "Ungültiger Parameter"},
    {std::int32_t(0x80100005), "Ungültige Konfiguration des Kartenleser-Dienstes"},
    {std::int32_t(0x80100006), "Nicht genügend Speicher"},
    {std::int32_t(0x80100007), "Interne Wartezeit überschritten"},
    {std::int32_t(0x80100008), "Datenpuffer zu klein"},
    {std::int32_t(0x80100009), "Kartenleser unbekannt"},
    {std::int32_t(0x8010000A), "Zeitüberschreitung"},
    {std::int32_t(0x8010000B), "Karte wird von einer anderen Anwendung benutzt"},
    {std::int32_t(0x8010000C), "Keine Karte im Kartenleser"},
    {std::int32_t(0x8010000D), "Unbekannte Karte"},
    {std::int32_t(0x8010000E), "Karte kann nicht wie verlangt behandelt werden"},
    {std::int32_t(0x8010000F), "Protokoll wird von der Karte nicht unterstützt"},
    {std::int32_t(0x80100010), "Kartenleser oder Karte nicht bereit"},
    {std::int32_t(0x80100011), "Ungültiger Wert"},
    {std::int32_t(0x80100012), "Aktion vom System abgebrochen"},
    {std::int32_t(0x80100013), "Interner Kommunikationsfehler"},
    {std::int32_t(0x80100014), "Unbekannter interner Fehler"},
    {std::int32_t(0x80100015), "Ungültiger ATR der Karte"},
    {std::int32_t(0x80100016), "Transaktion nicht durchgeführt"},
    {std::int32_t(0x80100017), "Kartenleser nicht verfügbar"},
    {std::int32_t(0x80100018), "Aktion wegen Programmende abgebrochen"},
    {std::int32_t(0x80100019), "Puffer für die Protokollinformation zu klein"},
    {std::int32_t(0x8010001A), "Kartenleser-Treiber unterstützt die Anforderung nicht"},
    {std::int32_t(0x8010001B), "Kartenleser-Name mehrfach vorhanden"},
    {std::int32_t(0x8010001C), "Karte wird vom Kartenleser nicht unterstützt"},
    {std::int32_t(0x8010001D), "Kartenleser-Dienst läuft nicht"},
    {std::int32_t(0x8010001E), "Kartenleser-Dienst wurde beendet"},
    {std::int32_t(0x8010001F), "Unerwarteter Fehler der Karte"},
    {std::int32_t(0x80100020), "Kein Anbieter für die Karte gefunden"},
    {std::int32_t(0x80100021), "Reihenfolge der Objekterzeugung nicht unterstützt"},
    {std::int32_t(0x80100022), "Funktion wird nicht unterstützt"},
    {std::int32_t(0x80100023), "Verzeichnis auf der Karte nicht gefunden"},
    {std::int32_t(0x80100024), "Datei auf der Karte nicht gefunden"},
    {std::int32_t(0x80100025), "Pfad ist kein Verzeichnis"},
    {std::int32_t(0x80100026), "Pfad ist keine Datei"},
    {std::int32_t(0x80100027), "Zugriff verweigert"},
    {std::int32_t(0x80100028), "Karte ist voll"},
    {std::int32_t(0x80100029), "Fehler beim Setzen des Dateizeigers"},
    {std::int32_t(0x8010002A), "PIN ungültig"},
    {std::int32_t(0x8010002B), "Unbekannter Fehler des Ressourcenverwalters"},
    {std::int32_t(0x8010002C), "Zertifikat nicht vorhanden"},
    {std::int32_t(0x8010002D), "Zertifikat nicht verfügbar"},
    {std::int32_t(0x8010002E), "Kein Kartenleser gefunden"},
    {std::int32_t(0x8010002F), "Kommunikationsdaten verloren"},
    {std::int32_t(0x80100030), "Schlüsselcontainer nicht vorhanden"},
    {std::int32_t(0x80100065), "Karte wird wegen ihres ATR nicht unterstützt"},
    {std::int32_t(0x80100066), "Karte antwortet nicht auf Reset"},
    {std::int32_t(0x80100067), "Karte ist nicht mit Spannung versorgt"},
    {std::int32_t(0x80100068), "Karte wurde zurückgesetzt"},
    {std::int32_t(0x80100069), "Karte wurde entfernt"},
    {std::int32_t(0x8010006A), "Zugriff wegen Sicherheitsverletzung verweigert"},
    {std::int32_t(0x8010006B), "Falsche PIN"},
    {std::int32_t(0x8010006C), "PIN gesperrt"},
    {std::int32_t(0x8010006D), "Dateiende erreicht"},
    {std::int32_t(0x8010006E), "Vom Benutzer abgebrochen"},
    {std::int32_t(0x8010006F), "Keine PIN angegeben"},
    {-1, "übergebene Parameter oder Daten falsch"},
    {-8, "CT-Fehler aufgetreten"},
    {-127, "Kartenoperation vom Host abgebrochen"},
    {-128, "HTSI-Fehler aufgetreten"},
    {-129, "Kartenleser-Treiber anscheinend nicht installiert"},
    {-130, "Kartenleser-Treiber unvollständig"},
    {-131, "Kein Kartenleser-Kontext vorhanden"},
    {-132, "Speicherfehler im Kartenleser-Treiber"},
    {-133, "Portangabe falsch"},
    {-134, "Port wurde nicht geöffnet"},
};
// Adding or removing an entry has to change this number too, so that a line lost or doubled by
// accident stops the build.
static_assert(std::size(tCTAPI_MSG) == 106);

// A linear search, so the order of the table decides between equal codes: 0x6400 gives "Ungültiger
// ATR". A code not in the table gets its text from ErrorCodeText.
QString TextOfCode(std::int32_t code)
{
    for (const TFehlerEintrag &entry : tCTAPI_MSG) {
        if (entry.Code == code)
            return TranslateText(QString::fromUtf8(entry.Text));
    }
    return ErrorCodeText(code);
}

QByteArray Apdu(std::initializer_list<std::uint8_t> bytes)
{
    QByteArray apdu;
    apdu.reserve(int(bytes.size()));
    for (const std::uint8_t b : bytes)
        apdu.append(char(b));
    return apdu;
}

} // namespace

// Addresses inside the loaded library. They are valid only while m_Library stays loaded, so
// FreeLibrary drops this table before it unloads.
struct TCTApi::TEntryPoints
{
    FnSCardEstablishContext EstablishContext = nullptr;
    FnSCardReleaseContext ReleaseContext = nullptr;
    FnSCardListReaders ListReaders = nullptr;
    FnSCardConnect Connect = nullptr;
    FnSCardDisconnect Disconnect = nullptr;
    FnSCardTransmit Transmit = nullptr;
    FnSCardGetStatusChange GetStatusChange = nullptr;
    FnSCardGetAttrib GetAttrib = nullptr;
    // Data symbols of the library, not functions. Either may stay null; Transmit then sends
    // protocol information it fills in itself.
    const SCARD_IO_REQUEST *T0Pci = nullptr;
    const SCARD_IO_REQUEST *T1Pci = nullptr;
};

TCTApi::TCTApi() = default;

// The card must go first: DisconnectReader reaches the service only while m_Active is set and the
// entry points exist, and SetActive(false) ends both.
TCTApi::~TCTApi()
{
    DisconnectReader();
    SetActive(false);
}

QString TCTApi::LibraryName()
{
    return LibraryNameSetting();
}

// Returns the previous name so that a caller can put it back. An empty name selects the default. A
// library already loaded stays in use; the new name counts from the next LoadLibrary on.
QString TCTApi::SetLibraryName(const QString &name)
{
    const QString before = LibraryNameSetting();
    LibraryNameSetting() = name.isEmpty() ? DefaultLibraryName : name;
    return before;
}

// On true the library is loaded and m_Entry is filled; on false neither is left behind. It sets no
// error code itself, SetActive does that.
bool TCTApi::LoadLibrary()
{
    // A library left from an earlier activation attempt would make the test of m_Library after the
    // loop succeed even when no candidate loads.
    FreeLibrary();
    // As the dynamic loader finds it (its search path), then beside the program.
    const QString name = LibraryName();
    // The second candidate needs the application object, because the program's directory is only
    // known through it. A name with a slash is already a path and is tried just as given.
    QStringList candidates{name};
    if (QCoreApplication::instance() && !name.contains(QLatin1Char('/')))
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    for (const QString &candidate : candidates) {
        auto library = std::make_unique<QLibrary>(candidate);
        if (library->load()) {
            m_Library = std::move(library);
            break;
        }
    }
    if (!m_Library)
        return false;

    // Every function the card-terminal interface may need must be there, even those the
    // operations here do not call, so an incomplete library is refused as a whole.
    static const char *const required[] = {
        "SCardEstablishContext", "SCardReleaseContext",   "SCardListReaders",    "SCardConnect",
        "SCardControl",          "SCardDisconnect",       "SCardReconnect",      "SCardStatus",
        "SCardTransmit",         "SCardBeginTransaction", "SCardEndTransaction", "SCardGetAttrib",
        "SCardSetAttrib"};
    // SCardGetStatusChange and the two protocol symbols are not in this list, so a library without
    // them is accepted and their users have to test for null.
    for (const char *function : required) {
        if (!m_Library->resolve(function)) {
            FreeLibrary();
            return false;
        }
    }
    m_Entry = std::make_unique<TEntryPoints>();
    m_Entry->EstablishContext =
        reinterpret_cast<FnSCardEstablishContext>(m_Library->resolve("SCardEstablishContext"));
    m_Entry->ReleaseContext =
        reinterpret_cast<FnSCardReleaseContext>(m_Library->resolve("SCardReleaseContext"));
    m_Entry->ListReaders =
        reinterpret_cast<FnSCardListReaders>(m_Library->resolve("SCardListReaders"));
    m_Entry->Connect = reinterpret_cast<FnSCardConnect>(m_Library->resolve("SCardConnect"));
    m_Entry->Disconnect =
        reinterpret_cast<FnSCardDisconnect>(m_Library->resolve("SCardDisconnect"));
    m_Entry->Transmit = reinterpret_cast<FnSCardTransmit>(m_Library->resolve("SCardTransmit"));
    // May be null, as it is not among the required functions; TCTApi::GetStatusChange checks it
    // before the call.
    m_Entry->GetStatusChange =
        reinterpret_cast<FnSCardGetStatusChange>(m_Library->resolve("SCardGetStatusChange"));
    m_Entry->GetAttrib = reinterpret_cast<FnSCardGetAttrib>(m_Library->resolve("SCardGetAttrib"));
    m_Entry->T0Pci =
        reinterpret_cast<const SCARD_IO_REQUEST *>(m_Library->resolve("g_rgSCardT0Pci"));
    m_Entry->T1Pci =
        reinterpret_cast<const SCARD_IO_REQUEST *>(m_Library->resolve("g_rgSCardT1Pci"));
    return true;
}

// With nothing loaded this does nothing, so LoadLibrary can call it both at its start and after a
// missing function.
void TCTApi::FreeLibrary()
{
    m_Entry.reset();
    if (m_Library) {
        m_Library->unload();
        m_Library.reset();
    }
}

// Switching on counts only when library, context and reader list were all obtained; otherwise
// m_Active stays false and m_LastError tells which step failed. Switching off does not disconnect
// a card, so callers run DisconnectReader first.
void TCTApi::SetActive(bool on)
{
    // The reader list is read only on the change to active. A reader plugged in later appears
    // after switching off and on again. m_LastError is left as it was on this path.
    if (m_Active == on)
        return;
    if (on) {
        if (!LoadLibrary()) {
            m_LastError = CT_ERR_NO_DRIVER;
            return;
        }
        SCARDCONTEXT context = 0;
        m_LastPcscResult =
            m_Entry->EstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context);
        if (m_LastPcscResult != SCARD_S_SUCCESS) {
            m_LastError = std::int32_t(m_LastPcscResult);
            return;
        }
        m_Context = context;
        m_HasContext = true;

        // The usual PC/SC pair of calls: without a buffer the service reports the size needed, the
        // second call fills it. If the list grows in between, the second call fails and so does
        // the activation.
        DWORD size = 0;
        m_LastPcscResult = m_Entry->ListReaders(m_Context, nullptr, nullptr, &size);
        QByteArray names;
        if (m_LastPcscResult == SCARD_S_SUCCESS) {
            names.resize(qsizetype(size));
            m_LastPcscResult = m_Entry->ListReaders(m_Context, nullptr, names.data(), &size);
            // The second call may report fewer bytes than the first when a reader has gone; the
            // rest of the buffer must not be parsed as names. The minimum keeps a larger report
            // from extending the array.
            names.truncate(qsizetype(std::min<DWORD>(size, DWORD(names.size()))));
        }
        // Also the way out when no reader is attached: pcsc-lite reports that as an error
        // (0x8010002E), not as an empty list. The context is given back here because m_Active is
        // still false, and a later SetActive(false) would return at once.
        if (m_LastPcscResult != SCARD_S_SUCCESS) {
            m_Entry->ReleaseContext(m_Context);
            m_Context = 0;
            m_HasContext = false;
            m_LastError = std::int32_t(m_LastPcscResult);
            return;
        }
        // A multi-string: names end at a zero byte, the list at an empty name or the end.
        m_ReaderList.clear();
        // Example with the six bytes "A", 0, "BC", 0, 0: start 0 and end 1 give "A", start 2 and
        // end 4 give "BC", then start and end are both 5, which is the empty name that ends the
        // list.
        qsizetype start = 0;
        while (start < names.size()) {
            qsizetype end = names.indexOf('\0', start);
            if (end < 0)
                end = names.size();
            if (end == start)
                break;
            m_ReaderList << QString::fromUtf8(names.constData() + start, end - start);
            start = end + 1;
        }
        m_Active = true;
        m_LastError = 0;
    } else {
        // Must come before FreeLibrary, since the call goes through the entry table that
        // FreeLibrary deletes.
        if (m_HasContext && m_Entry)
            m_Entry->ReleaseContext(m_Context);
        m_Context = 0;
        m_HasContext = false;
        FreeLibrary();
        m_Active = false;
        m_ReaderList.clear();
        m_LastError = 0;
    }
}

// The port counts from 1. When only the connection fails, the context stays active, so another
// port can be tried without loading the library again; CloseReader ends it.
bool TCTApi::OpenReader(int port)
{
    // SetActive leaves the error untouched when already active, so an old code has to be cleared
    // here.
    m_LastError = 0;
    SetActive(true);
    return m_Active && ConnectReader(port) == 0;
}

bool TCTApi::CloseReader()
{
    DisconnectReader();
    SetActive(false);
    return true;
}

// Returns 0 on success, -1 when not active or the port is out of range, and CT_ERR_CT when the
// service refuses; m_LastError has the reason in each case. The port is remembered even if the
// attempt fails.
int TCTApi::ConnectReader(int port)
{
    m_Port = port;
    if (!m_Active) {
        m_LastError = CT_ERR_PORT_NOT_OPEN;
        return -1;
    }
    if (port < 1 || port > m_ReaderList.size()) {
        m_LastError = CT_ERR_PORT;
        return -1;
    }
    // Port 1 is entry 0 of the list. The name is turned back into the UTF-8 bytes the service
    // listed, and the array has to outlive the call that gets its pointer.
    const QByteArray reader = m_ReaderList.at(port - 1).toUtf8();
    SCARDHANDLE handle = 0;
    DWORD protocol = 0;
    // Exclusive access keeps other programs from selecting another file between two commands; if
    // one already uses the card, the call fails. Both protocols are offered, and the one agreed
    // with the card comes back in protocol, which Transmit needs later.
    m_LastPcscResult = m_Entry->Connect(m_Context, reader.constData(), SCARD_SHARE_EXCLUSIVE,
                                        SCARD_PROTOCOL_T0 | SCARD_PROTOCOL_T1, &handle, &protocol);
    m_LastError = std::int32_t(m_LastPcscResult);
    if (m_LastPcscResult != SCARD_S_SUCCESS)
        return CT_ERR_CT;
    m_CardHandle = handle;
    m_Connected = true;
    m_ActiveProtocol = protocol;
    return 0;
}

// Needs only the active context, no connected card, so it can wait for one to be inserted. The
// service's result goes to the return value and m_LastPcscResult; m_LastError changes only when
// the call cannot be made.
PCSC::LONG TCTApi::GetStatusChange(PCSC::SCARD_READERSTATE *states, PCSC::DWORD count,
                                   PCSC::DWORD timeoutMs)
{
    if (!m_Active || !m_Entry || !m_Entry->GetStatusChange) {
        m_LastError = CT_ERR_PORT_NOT_OPEN;
        return PCSC::LONG(CT_ERR_PORT_NOT_OPEN);
    }
    m_LastPcscResult = m_Entry->GetStatusChange(m_Context, timeoutMs, states, count);
    return m_LastPcscResult;
}

// Calls the service only for a connected card but clears the fields in any case, so a second call
// has no effect. m_LastError is kept, which leaves the reason of an earlier failure readable.
int TCTApi::DisconnectReader()
{
    if (m_Active && m_Connected && m_Entry)
        m_Entry->Disconnect(m_CardHandle, SCARD_EJECT_CARD);
    m_CardHandle = 0;
    m_Connected = false;
    m_ActiveProtocol = 0;
    return 0;
}

// True means only that the exchange took place: the card's verdict is then in m_LastError, and
// callers must still compare it with 0x9000. On false the code set by Transmit is replaced by
// CT_ERR_INVALID, while m_LastPcscResult is not touched here.
bool TCTApi::Command(const QByteArray &command, QByteArray &response)
{
    if (SendCommand(1, 1, 2, ResponseCapacity, response, command) != 0) {
        m_LastError = CT_ERR_INVALID;
        return false;
    }
    m_LastError = GetStatusWord(response);
    return true;
}

// Sends two commands of the terminal class 0x90, the second only after the first returned 0x9000.
// The second may also end in 0xF080, the low-battery notice of the table, which does not stop the
// card from being used.
bool TCTApi::ActivateCard()
{
    QByteArray response;
    if (!Command(Apdu({0x90, 0x21, 0x01, 0x00, 0x00}), response))
        return false;
    // A processor card answers the terminal's class with "class not supported": the reader
    // has already powered it, so it is ready.
    if (m_LastError == 0x6E00)
        return true;
    if (m_LastError != 0x9000)
        return false;
    if (!Command(Apdu({0x90, 0x22, 0x01, 0x00, 0x00}), response))
        return false;
    return m_LastError == 0x9000 || m_LastError == 0xF080;
}

// Unlike ActivateCard, this does not accept 0x6E00, so it returns false for a card that rejects
// the terminal's class.
bool TCTApi::FinishCard()
{
    QByteArray response;
    return Command(Apdu({0x90, 0x20, 0x01, 0x00, 0x00}), response) && m_LastError == 0x9000;
}

// Makes the file current; ReadBinary and UpdateBinary name no file and work on the one selected
// last. The identifier is sent high byte first: 0x0005 gives 00 A4 02 0C 02 00 05. P2 0x0C asks
// for no file description, so a status word is enough of an answer.
bool TCTApi::SelectEF(std::uint16_t fid)
{
    QByteArray response;
    const QByteArray command =
        Apdu({0x00, 0xA4, 0x02, 0x0C, 0x02, std::uint8_t(fid >> 8), std::uint8_t(fid & 0xFF)});
    return Command(command, response) && m_LastError == 0x9000;
}

// Reads from the start of the selected file in pieces of at most MaxPiece and returns count, or -1
// with the reason in m_LastError. After a failure the target may already hold earlier pieces. A
// count of 0 sends no command and allows a null target.
int TCTApi::ReadBinary(int count, std::uint8_t *target)
{
    // The offset travels in P1 and P2 with 15 usable bits, because a set top bit of P1 would mean
    // a short file identifier. With count at most 0x8000, each offset sent stays below that.
    if (count < 0 || count > 0x8000 || (count > 0 && !target)) {
        m_LastError = CT_ERR_INVALID;
        return -1;
    }
    DoReadProgress(0, count);
    int offset = 0;
    int remaining = count;
    while (remaining > 0) {
        const int piece = std::min(MaxPiece, remaining);
        const QByteArray command = Apdu({0x00, 0xB0, std::uint8_t(offset >> 8),
                                         std::uint8_t(offset & 0xFF), std::uint8_t(piece)});
        QByteArray response;
        if (!Command(command, response))
            return -1;
        if (m_LastError != 0x9000)
            return -1;
        // Never more than asked for, whatever the card sends: the target holds `count` bytes.
        const int received = int(response.size()) - 2;
        // A response of the single byte 0x90 is read by GetStatusWord as 0x9000 and gives received
        // = -1. Without the lower bound in the copy below, that would become a huge size_t.
        const int taken = std::min(received, piece);
        std::memcpy(target + offset, response.constData(), size_t(std::max(taken, 0)));
        if (taken < piece) {
            // A card that ends a piece early with 0x9000 would leave a gap of zero bytes in
            // the image that nothing else notices.
            m_LastError = 0x6700;
            return -1;
        }
        // Steps by MaxPiece even after a shorter last piece: remaining then drops to 0 or below
        // and ends the loop, and offset reaches or passes count. The test below thus skips the
        // last piece, whose progress is reported once after the loop.
        offset += MaxPiece;
        remaining -= MaxPiece;
        if (offset < count)
            DoReadProgress(offset, count);
    }
    DoReadProgress(count, count);
    return count;
}

// The counterpart of ReadBinary with the same limits and return values. Pieces written before a
// failure stay on the card, and nothing is read back for comparison.
int TCTApi::UpdateBinary(int count, const std::uint8_t *source)
{
    if (count < 0 || count > 0x8000 || (count > 0 && !source)) {
        m_LastError = CT_ERR_INVALID;
        return -1;
    }
    DoWriteProgress(0, count);
    int offset = 0;
    int remaining = count;
    while (remaining > 0) {
        const int piece = std::min(MaxPiece, remaining);
        QByteArray command = Apdu({0x00, 0xD6, std::uint8_t(offset >> 8),
                                   std::uint8_t(offset & 0xFF), std::uint8_t(piece)});
        // The number of bytes appended must equal the length byte just written; that byte holds at
        // most 255, which bounds MaxPiece.
        command.append(reinterpret_cast<const char *>(source + offset), piece);
        QByteArray response;
        if (!Command(command, response))
            return -1;
        if (m_LastError != 0x9000)
            return -1;
        offset += MaxPiece;
        remaining -= MaxPiece;
        if (offset < count)
            DoWriteProgress(offset, count);
    }
    DoWriteProgress(count, count);
    return count;
}

// The three address parameters have no effect here, since a PC/SC connection already determines
// the card. The result is that of Transmit, 0 or 0xFF.
int TCTApi::SendCommand(int terminal, int destination, int source, int responseCapacity,
                        QByteArray &response, const QByteArray &command)
{
    Q_UNUSED(terminal)
    Q_UNUSED(destination)
    Q_UNUSED(source)
    const QByteArray copy = command;
    // Transmit clears the response before it reads the command. The copy keeps the bytes alive
    // when a caller passes the same array for both.
    return Transmit(copy, response, responseCapacity);
}

// Needs a connected card, not just an active context. An empty result can be a failure or an empty
// attribute; m_LastError is 0 only in the second case.
QByteArray TCTApi::GetAttrib(PCSC::DWORD attrId)
{
    if (!m_Active || !m_Connected || !m_Entry || !m_Entry->GetAttrib) {
        m_LastError = CT_ERR_PORT_NOT_OPEN;
        return QByteArray();
    }
    QByteArray buffer(qsizetype(MAX_ATTRIBUTE_SIZE), '\0');
    // Goes in as the room available and comes back as the length delivered, hence the truncation
    // afterwards.
    DWORD length = DWORD(buffer.size());
    m_LastPcscResult = m_Entry->GetAttrib(
        m_CardHandle, attrId, reinterpret_cast<unsigned char *>(buffer.data()), &length);
    m_LastError = std::int32_t(m_LastPcscResult);
    if (m_LastPcscResult != SCARD_S_SUCCESS)
        return QByteArray();
    buffer.truncate(qsizetype(std::min<DWORD>(length, DWORD(buffer.size()))));
    return buffer;
}

// Returns 0 with the whole answer, status word included, or 0xFF with an empty response and the
// reason in m_LastError. It does not judge the status word; Command does.
int TCTApi::Transmit(const QByteArray &command, QByteArray &response, int responseCapacity)
{
    response.clear();
    if (!m_Active || !m_Connected || !m_Entry) {
        m_LastError = CT_ERR_PORT_NOT_OPEN;
        return 0xFF;
    }
    // The protocol control information must name the protocol the card negotiated: pcsc-lite
    // refuses T=1 information on a T=0 connection (SCARD_E_PROTO_MISMATCH).
    SCARD_IO_REQUEST pci;
    // Stands in when the library does not export the ready-made structure for the protocol in use.
    pci.dwProtocol = m_ActiveProtocol;
    pci.cbPciLength = sizeof(SCARD_IO_REQUEST);
    const SCARD_IO_REQUEST *sendPci = &pci;
    if (m_ActiveProtocol == SCARD_PROTOCOL_T0 && m_Entry->T0Pci)
        sendPci = m_Entry->T0Pci;
    else if (m_ActiveProtocol == SCARD_PROTOCOL_T1 && m_Entry->T1Pci)
        sendPci = m_Entry->T1Pci;

    // The capacity has to cover the two status bytes as well as the data. A negative one becomes
    // 0, as an array cannot have a negative size.
    QByteArray buffer(std::max(responseCapacity, 0), '\0');
    DWORD length = DWORD(buffer.size());
    m_LastPcscResult = m_Entry->Transmit(
        m_CardHandle, sendPci, reinterpret_cast<const unsigned char *>(command.constData()),
        DWORD(command.size()), nullptr, reinterpret_cast<unsigned char *>(buffer.data()), &length);
    m_LastError = std::int32_t(m_LastPcscResult);
    if (m_LastPcscResult != SCARD_S_SUCCESS)
        return 0xFF;
    buffer.truncate(qsizetype(std::min<DWORD>(length, DWORD(buffer.size()))));
    response = buffer;
    return 0;
}

// The status word is the last two bytes, high byte first: an answer ending in 6A 82 gives 0x6A82.
// A single byte counts as the high one, and an empty answer gives 0, which no caller here takes
// for success.
std::uint16_t TCTApi::GetStatusWord(const QByteArray &response)
{
    const qsizetype n = response.size();
    if (n >= 2)
        return std::uint16_t(std::uint8_t(response.at(n - 2)) << 8 |
                             std::uint8_t(response.at(n - 1)));
    if (n == 1)
        return std::uint16_t(std::uint8_t(response.at(0)) << 8);
    return 0;
}

QString TCTApi::GetFehlerText() const
{
    return FehlerText(m_LastError);
}

QString TCTApi::FehlerText(std::int32_t code)
{
    // The cast to unsigned shows negative codes as eight hex digits, -1 as FFFFFFFF; 0x6A82
    // becomes "(0x00006A82)" and its text. Passing both arguments in one arg call keeps a percent
    // sequence inside the text from being replaced in turn.
    return QStringLiteral("(0x%1) %2")
        .arg(QString::number(std::uint32_t(code), 16).toUpper().rightJustified(8, QLatin1Char('0')),
             TextOfCode(code));
}

// Runs the callback inside ReadBinary, between two card commands, so a slow one delays the
// reading. It has no way to stop the reading through a return value, and without a callback
// nothing happens.
void TCTApi::DoReadProgress(int done, int total)
{
    if (m_OnReadProgress)
        m_OnReadProgress(done, total);
}

// Called by UpdateBinary in the same pattern: first 0, then the offset after each piece but the
// last, finally the full count. A failed write ends without that final report.
void TCTApi::DoWriteProgress(int done, int total)
{
    if (m_OnWriteProgress)
        m_OnWriteProgress(done, total);
}
