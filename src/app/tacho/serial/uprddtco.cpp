/*
 * Downloads tachograph data from a vehicle unit over a serial line and writes it to files or into
 * an overview record. The public operations share one Engine and one sequence: BeginOperation
 * resets the state, the link is opened, StartSession makes three requests, RequestData fetches the
 * blocks wanted, and EndOperation ends the session and closes the link. Below that, Request sends
 * one frame and ReceiveMessage joins the answer from the frames that ReceiveFrame parses byte by
 * byte. Failures leave an error code; a progress handler's abort travels as an exception up to the
 * public operation.
 */
#include "uprddtco.h"

#include "Serial.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upByteReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

// Frames and services: Regulation (EEC) No 3821/85, Annex IB, appendix 7 (data downloading
// protocols), sections 2.2 (message structure) and 2.2.2 (services).

namespace {

// A positive response carries the SID of the request plus 0x40, so 0x81 is answered by 0xC1 and
// 0x36 by 0x76. A negative response has 0x7F in that place.
constexpr std::uint8_t SidStartCommunication = 0x81;
constexpr std::uint8_t SidStartDiagnosticSession = 0x10;
constexpr std::uint8_t SidRequestUpload = 0x35;
constexpr std::uint8_t SidTransferData = 0x36;
constexpr std::uint8_t SidTransferExit = 0x37;
constexpr std::uint8_t SidStopCommunication = 0x82;
constexpr std::uint8_t SidAcknowledge = 0x83;
constexpr std::uint8_t SidNegative = 0x7F;
constexpr std::uint8_t SidTransferDataPositive = 0x76;
constexpr std::uint8_t ResponsePending = 0x78;
// ResponseTimeout, FrameTimeout and PendingTimeout are counted in ticks of this length: 9000 ticks
// are 90 s.
constexpr std::int64_t TickMs = 10;
constexpr std::int64_t IdleNoticeMs = 2000;
constexpr std::uint32_t SecondsPerDay = 86400;

// Stage numbers handed to the progress handler: 1 when the unit reports its response as pending, 2
// when the line stayed silent for IdleNoticeMs, 3 before a day's activities are requested, 4 after
// an accepted frame.
constexpr std::uint8_t StagePending = 1;
constexpr std::uint8_t StageWaiting = 2;
constexpr std::uint8_t StageInformation = 3;
constexpr std::uint8_t StageReceived = 4;

struct ErrorRow
{
    std::int32_t code;
    const char *text;
};

// The rows from 0xFF10 on are negative responses: ReceiveMessage adds the response's code byte to
// 0xFF00, so the answer 7F 36 22 is looked up as 0xFF22. The texts stay German here and are
// translated at look-up.
const ErrorRow ErrorTable[] = {
    {1, "(TIMEOUT) Fahrzeugeinheit antwortet nicht"},
    {2, "(CHECKSUM) Prüfsumme eines Datenblocks stimmt nicht"},
    {3, "(WRONGMSGNO) Datenblocknummer stimmt nicht"},
    {4, "(WRONGANSWER) Fahrzeugeinheit antwortet nicht korrekt"},
    {5, "(CREATEFILE) Abrufdatei kann nicht angelegt werden"},
    {6, "(WRITEFILE) In Abrufdatei kann nicht geschrieben werden"},
    {7, "(OPENPORT) Datenschnittstelle kann nicht geöffnet werden"},
    {8, "(TRANSBLOCK) Datenschnittstelle kann Block nicht übermitteln"},
    {9, "(OPENCARDREADER) Kartenleser oder Chipkarte nicht ansprechbar"},
    {0xFF10, "(VU_ERR_10) Fehlermeldung von FE: generell abgewiesen"},
    {0xFF11, "(VU_ERR_11) Fehlermeldung von FE: Service wird nicht unterstützt"},
    {0xFF12, "(VU_ERR_12) Fehlermeldung von FE: Unterfunktion wird nicht unterstützt"},
    {0xFF13, "(VU_ERR_13) Fehlermeldung von FE: Unkorrekte Nachrichtenlänge"},
    {0xFF22, "(VU_ERR_22) Fehlermeldung von FE: Bedingungen nicht erfüllt oder "
             "Anforderungssequenzfehler"},
    {0xFF31, "(VU_ERR_31) Fehlermeldung von FE: Anforderung ist nicht im erwarteten Bereich"},
    {0xFF50, "(VU_ERR_50) Fehlermeldung von FE: Upload nicht akzeptiert"},
    {0xFF78, "(VU_ERR_78) Antwort erfolgt"},
    {0xFFFA, "(VU_ERR_FA) Fehlermeldung von FE: Keine Daten vorhanden"},
};

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The silent abort of an operation by its progress handler. */
struct ReaderAbort
{
};

/** The serial port as the reader's line: 100 ms read time-out, DTR on, even parity. */
class SerialVuLink final : public VuLink
{
public:
    explicit SerialVuLink(TSerial &serial) : m_serial(serial) { m_clock.start(); }

    bool Open() override
    {
        // Settings take effect only when the port is opened, so they have to be made before Open.
        // The 100 ms bound how long one ReadByte blocks, which lets NextByte check its deadline
        // and the idle notice between attempts.
        m_serial.SetRecTimeOut(100);
        m_serial.SetDTRActive(true);
        m_serial.SetParityBit(TParityBit::even);
        return m_serial.Open();
    }
    void Close() override { m_serial.Close(); }
    // False leaves the byte unchanged and means only that nothing came within the read time-out;
    // NextByte keeps asking until its own deadline.
    bool ReadByte(std::uint8_t &byte) override
    {
        char c = 0;
        if (m_serial.Read(&c, 1) != 1)
            return false;
        byte = std::uint8_t(c);
        return true;
    }
    std::int32_t Write(const QByteArray &bytes) override
    {
        return m_serial.Write(bytes.constData(), std::int32_t(bytes.size()));
    }
    std::int64_t NowMs() override { return m_clock.elapsed(); }

private:
    TSerial &m_serial;
    QElapsedTimer m_clock; // monotonic
};

// Rejected is a frame whose checksum is right but whose length is smaller than its own header
// fields.
enum class FrameResult { Ok, Timeout, Checksum, Rejected };

// One parsed frame. The length is the value from the line and counts SID, parameter, counter and
// data, but not the checksum. A param of -1 means that the frame had none; a counter of 0 means a
// single frame or the last sub-message.
struct Frame
{
    std::uint8_t format = 0;
    std::uint8_t target = 0;
    std::uint8_t source = 0;
    int length = 0;
    std::uint8_t sid = 0;
    int param = -1;
    std::uint16_t counter = 0;
    QByteArray data;
};

/** How the last request ended (the decisions on a failed request look at this). */
enum class Outcome { Success, Timeout, Negative, Other };

// Big-endian bytes, as the day of an activities request is sent: 0x01020304 becomes 01 02 03 04.
QByteArray Be32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * (3 - i))) & 0xFF);
    return b;
}

// Formatted in UTC so that the local time zone cannot move the date: 86400 gives "02.01.1970".
QString DayText(std::uint32_t day)
{
    return QDateTime::fromSecsSinceEpoch(day, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy"));
}

// Layouts of the TREP data for the progress reporters: fixed sections and counted records.
struct Section
{
    const char *text;
    int countBytes; // 0: a fixed section of `size` bytes
    // Bytes of the whole fixed section, or of one record of a counted section.
    int size;
};

// The sections have to stand in the order in which the data arrive, because ReportBlock walks them
// from the start of the block.
struct Layout
{
    const char *group;
    std::vector<Section> sections;
};

// The table is indexed directly by the TREP number; entry 0 is an empty layout, and a number
// outside 0 to 5 is clamped to the nearest entry.
const Layout &LayoutOf(int trep)
{
    // The sizes for TREP 1 are sums of the field widths that LoadFromBuffer reads and must change
    // with them: a company lock has 4 + 4 + 36 + 36 + 18 = 98 bytes, a control activity 1 + 4 + 18
    // + 4 + 4 = 31.
    static const Layout layouts[] = {
        {"", {}},
        {"FE-Datenüberblick",
         {{"FE-Sicherheitszertifikate", 0, 388},
          {"Fahrzeugkennung", 0, 32},
          {"aktuelle(s) Datum/Uhrzeit", 0, 4},
          {"Herunterladbarer Zeitraum", 0, 8},
          {"Art der in der FE eingesteckten Karte", 0, 1},
          {"Vorhergehender FE-Download", 0, 58},
          {"Unternehmenssperren", 1, 98},
          {"Kontrollaktivitäten", 1, 31}}},
        {"Aktivitäten",
         {{"Datum des heruntergeladenen Tages", 0, 4},
          {"Tageskilometerstand", 0, 3},
          {"Einsteck-/Entnahmevorgänge", 2, 129},
          {"Tätigkeitsänderungen", 2, 2},
          {"Ortsdaten", 1, 28},
          {"spezifische Bedingungen", 2, 5}}},
        {"Störungen und Ereignisse",
         {{"Störungen", 1, 82},
          {"Ereignisse", 1, 83},
          {"letzte Kontrolle Geschwindigkeitsüberschreitung", 0, 9},
          {"Geschwindigkeitsüberschreitungen", 1, 31},
          {"Zeiteinstellungen", 1, 98}}},
        {"Geschwindigkeitsdaten", {{"Geschwindigkeiten", 2, 64}}},
        {"Technische Daten",
         {{"FE-Identifikation", 0, 116},
          {"Sensor-Daten", 0, 20},
          {"Kalibrierungsdatensätze", 1, 167}}},
    };
    return layouts[std::clamp(trep, 0, 5)];
}

// Names a card file for the progress display. An identifier without a case of its own is shown as
// unknown with four upper-case hex digits, for example C10A.
QString CardSection(std::uint16_t fid)
{
    const auto area = [](const char *name) {
        return Tr("Kartenbereich '%s'").replace(QLatin1String("%s"), QLatin1String(name));
    };
    switch (fid) {
    case 0x0002:
        return area("EF_ICC");
    case 0x0005:
        return area("EF_IC");
    case 0x0501:
        return area("EF_Application_Identification");
    case 0x0502:
        return Tr("Ereignisse");
    case 0x0503:
        return Tr("Störungen");
    case 0x0504:
        return Tr("Aktivitäten");
    case 0x0505:
        return Tr("benutzte Fahrzeuge");
    case 0x0506:
        return Tr("Ortsdaten");
    case 0x0507:
        return Tr("aktuelles Fahrzeug");
    case 0x0508:
        return Tr("Kontrollaktivitäten");
    case 0x050A:
        return Tr("Kalibrierungsdatensätze");
    case 0x050D:
        return Tr("Unternehmenssperren");
    case 0x050E:
        return area("EF_Card_Download");
    case 0x0520:
        return area("EF_Identification");
    case 0x0521:
        return Tr("Führerscheininformationen");
    case 0x0522:
        return Tr("spezifische Bedingungen");
    case 0xC100:
        return area("EF_Card_Certificate");
    case 0xC108:
        return area("EF_CA_Certificate");
    default:
        break;
    }
    return Tr("%s (FID: %4.4X)")
        .replace(QLatin1String("%s"), Tr("unbekannt"))
        .replace(QLatin1String("%4.4X"),
                 QStringLiteral("%1").arg(fid, 4, 16, QLatin1Char('0')).toUpper());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Overview

std::uint32_t TDTCOReader_DataOverview::TimeOf(const QByteArray &field)
{
    // Four bytes, most significant first: 00 01 51 80 gives 86400. A shorter field gives 0, which
    // callers cannot tell from a stored 0.
    TByteReader reader(field);
    const std::uint32_t seconds = reader.ReadU32BE();
    return reader.Ok() ? seconds : 0;
}

void TDTCOReader_DataOverview::Clear()
{
    *this = TDTCOReader_DataOverview();
}

bool TDTCOReader_DataOverview::LoadFromBuffer(const char *data, qsizetype length)
{
    // The old content goes first, so records of an earlier answer cannot mix with the new ones. A
    // null pointer or a negative length is treated as empty data.
    Clear();
    TByteReader reader(QByteArrayView(data, data ? std::max<qsizetype>(length, 0) : 0));
    // A field the data no longer holds keeps what there is of it and is filled up with zeros,
    // and a missing count counts 0, so that every field has its width; the answer says whether
    // the data held them all.
    bool complete = true;
    // With 10 bytes left, a field of 17 gets those 10 and 7 zeros, and complete turns false for
    // good.
    const auto take = [&](qsizetype n) {
        const qsizetype there = std::min(n, reader.Remaining());
        complete = complete && there == n;
        QByteArray field = reader.ReadBytes(there);
        field.resize(n, '\0');
        return field;
    };
    const auto count = [&] {
        const std::uint8_t n = reader.ReadU8();
        complete = complete && reader.Ok();
        return reader.Ok() ? int(n) : 0;
    };
    MemberStateCertificate = take(194);
    VuCertificate = take(194);
    VehicleIdentificationNumber = take(17);
    VehicleRegistrationIdentification = take(15);
    CurrentDateTime = take(4);
    MinDownloadableTime = take(4);
    MaxDownloadableTime = take(4);
    CardSlotsStatus = take(1);
    VuDownloadActivityData = take(58);
    // The count is one byte, so even a cut-off block adds at most 255 records, the missing ones
    // filled with zeros.
    const int locks = count();
    for (int i = 0; i < locks; ++i) {
        TDTCOReader_InfoVuCompanyLocksRecord r;
        r.LockInTime = take(4);
        r.LockOutTime = take(4);
        r.CompanyName = take(36);
        r.CompanyAddress = take(36);
        r.CompanyCardNumber = take(18);
        CompanyLocks.push_back(std::move(r));
    }
    const int controls = count();
    for (int i = 0; i < controls; ++i) {
        TDTCOReader_InfoVuControlActivityRecord r;
        r.ControlType = take(1);
        r.ControlTime = take(4);
        r.ControlCardNumber = take(18);
        r.DownloadPeriodBegin = take(4);
        r.DownloadPeriodEnd = take(4);
        ControlActivities.push_back(std::move(r));
    }
    // Bytes behind the last control activity are neither read nor counted against the answer.
    return complete;
}

// ---------------------------------------------------------------------------------------------
// The protocol engine

struct TDTCOReader::Engine
{
    // serialLink keeps a reference to serial, and link points into this object. The engine must
    // therefore stay at its address, and serial has to be declared before serialLink.
    explicit Engine(TDTCOReader &reader) : q(reader), serialLink(serial) {}

    TDTCOReader &q;
    TSerial serial;
    TDTCOReader_DataOverview overview;
    SerialVuLink serialLink;
    // Never owned: either the built-in serial link or the one given to SetLink.
    VuLink *link = &serialLink;
    std::int32_t errorCode = 0;
    bool aborted = false;
    // Grows frame by frame while a response arrives, so that the reporters can tell from it how
    // far the download is. ReceiveMessage empties it at the start and at its regular ends.
    QByteArray received; // data of the response being received
    int hookTrep = 0;    // the reporter of this TREP is the progress hook; 0 none
    // RequestData, StopCommunication and the day loop of DownloadToFile decide by this value, not
    // by errorCode, which may still hold an earlier failure.
    Outcome lastOutcome = Outcome::Success;
    // Code byte of the latest negative response; meaningful only while lastOutcome is Negative.
    std::uint8_t lastNegative = 0;

    // The first error of an operation is kept, so follow-up failures such as those while ending
    // the session do not hide its cause.
    void SetError(std::int32_t code)
    {
        if (errorCode == 0)
            errorCode = code;
    }

    // A handler that returns true aborts the operation. The exception passes through all receiving
    // code and is caught in the public operation, which still runs EndOperation.
    void DoProgress(std::uint8_t stage, std::int32_t kind, const QString &group,
                    const QString &section, std::int32_t index, std::int32_t count)
    {
        if (q.OnProgress && q.OnProgress(stage, kind, group, section, index, count))
            throw ReaderAbort();
    }

    // Does nothing while hookTrep is 0, so session start and end are not reported.
    void Hook(std::uint8_t stage)
    {
        if (hookTrep == 6)
            ReportCard(stage);
        else if (hookTrep >= 1 && hookTrep <= 5)
            ReportBlock(stage);
    }

    // Finds out from the data received so far which section is arriving. Example for TREP 1 with
    // 700 bytes: the fixed sections take 491 and the count of company locks 1, which leaves 208.
    // If 5 locks of 98 bytes are announced, 208 / 98 + 1 = 3, and the handler is told lock 3 of 5.
    void ReportBlock(std::uint8_t stage)
    {
        const Layout &layout = LayoutOf(hookTrep);
        QString group = Tr(layout.group);
        TByteReader day(received);
        // An activities block begins with its day, so the date can be shown as soon as four bytes
        // are there.
        const std::uint32_t dayTime = day.ReadU32BE();
        if (hookTrep == 2 && day.Ok())
            group = Tr("Aktivitäten (%s)").replace(QLatin1String("%s"), DayText(dayTime));
        // The first section that the data received so far does not hold whole is reported.
        TByteReader r(received);
        for (const Section &s : layout.sections) {
            if (s.countBytes == 0) {
                r.Skip(s.size);
                if (!r.Ok())
                    return DoProgress(stage, hookTrep, group, Tr(s.text), 1, 1);
                continue;
            }
            const qsizetype n = s.countBytes == 1 ? r.ReadU8() : r.ReadU16BE();
            if (!r.Ok())
                return DoProgress(stage, hookTrep, group, Tr(s.text), 1, 1);
            const qsizetype have = r.Remaining();
            if (!r.CanHold(n, s.size))
                return DoProgress(stage, hookTrep, group, Tr(s.text),
                                  std::int32_t(have / s.size + 1), std::int32_t(n));
            r.Skip(n * s.size);
        }
        // All sections are complete, so what still arrives is the signature.
        DoProgress(stage, hookTrep, group, Tr("Signatur"), 1, 1);
    }

    // Reports the last card record found in the data, with its received and announced bytes in
    // place of a record number.
    void ReportCard(std::uint8_t stage)
    {
        const QString group = Tr("Herunterladen Fahrerkarte");
        QString section = Tr("<noch keine Daten erhalten>");
        std::int32_t index = 0, count = 1;
        // Walks the records {FID 2, type 1, length 2, data} to the one the data end in.
        TByteReader r(received);
        while (r.Remaining() >= 5) {
            const std::uint16_t fid = r.ReadU16BE();
            const std::uint8_t type = r.ReadU8();
            const qsizetype length = r.ReadU16BE();
            section = CardSection(fid);
            if (type == 1)
                section += Tr(" (%s)").replace(QLatin1String("%s"), Tr("Signatur"));
            count = std::int32_t(length);
            // An empty record has no bytes to show progress with and is reported as 1 of 1.
            if (length == 0) {
                index = 1;
                count = 1;
                continue;
            }
            const qsizetype got = std::min(length, r.Remaining());
            // A record with 100 bytes announced and 40 received is reported as 40 of 100; one that
            // ends exactly with the data is reported with index 0.
            index = std::int32_t(got == length && got == r.Remaining() ? 0 : got);
            r.Skip(got);
        }
        DoProgress(stage, 6, group, section, index, count);
        // Reading a card takes long, so pending events are handled here. Their handlers therefore
        // run in the middle of a receive. Without an application object there is no event loop to
        // serve.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }

    // -- Sending --------------------------------------------------------------------------

    bool SendFrame(std::uint8_t format, std::uint8_t sid, int param, int counter,
                   const QByteArray &data)
    {
        // Builds format, target 0xEE, source 0xF0, optional length, SID, optional parameter,
        // optional counter, data and checksum. A negative param or counter leaves that field out.
        // The overview request becomes 80 EE F0 02 36 01 97.
        QByteArray frame;
        frame.append(char(format)).append(char(0xEE)).append(char(0xF0));
        // Counts from the SID to the last data byte, without the checksum. Only format 0x80 sends
        // it; a frame of format 0x81 has no length byte.
        const int length = 1 + (param >= 0 ? 1 : 0) + (counter >= 0 ? 2 : 0) + int(data.size());
        if (format == 0x80)
            frame.append(char(length));
        frame.append(char(sid));
        if (param >= 0)
            frame.append(char(param));
        if (counter >= 0)
            frame.append(char((counter >> 8) & 0xFF)).append(char(counter & 0xFF));
        frame.append(data);
        // The checksum is the low byte of the sum over all bytes before it, including the header:
        // for the overview request the sum is 0x297, so 0x97 is sent.
        std::uint32_t sum = 0;
        for (const char c : std::as_const(frame))
            sum += std::uint8_t(c);
        frame.append(char(sum & 0xFF));
        if (link->Write(frame) < frame.size()) {
            SetError(ErrTransBlock);
            return false;
        }
        return true;
    }

    // Acknowledging means asking: n is the number of the sub-message wanted next. The SID of the
    // response travels as the parameter, so the frame for SID 0x76 and n = 2 carries 83 76 00 02.
    bool SendAck(std::uint8_t sid, std::uint32_t n)
    {
        return SendFrame(0x80, SidAcknowledge, sid, int(n & 0xFFFF), {});
    }

    // -- Receiving -------------------------------------------------------------------------

    /** One byte before the deadline; the idle notice every 2 s without a byte. */
    bool NextByte(std::uint8_t &b, std::int64_t deadline, std::int64_t &idleDeadline)
    {
        for (;;) {
            // The deadline is tested before each attempt, so a byte is not accepted by an attempt
            // begun after it. The clock is the link's own, which lets another link supply its own
            // time.
            const std::int64_t now = link->NowMs();
            if (now >= deadline)
                return false;
            if (link->ReadByte(b)) {
                idleDeadline = link->NowMs() + IdleNoticeMs;
                return true;
            }
            // The hook may throw ReaderAbort; this is how a user can abort while the unit stays
            // silent.
            if (link->NowMs() >= idleDeadline) {
                Hook(StageWaiting);
                idleDeadline = link->NowMs() + IdleNoticeMs;
            }
        }
    }

    // Parses one frame with a state machine: 0 format, 1 target, 2 source, 3 length, 4 SID, 5
    // parameter, 6 and 7 counter without a parameter, 8 and 9 counter after one. The state in
    // which the header ends tells how many header fields the length includes.
    FrameResult ReceiveFrame(bool counterExpected, Frame &f)
    {
        f = Frame();
        // ResponseTimeout covers the whole header, not each byte, and includes the time the unit
        // takes to begin its answer.
        std::int64_t deadline = link->NowMs() + std::int64_t(q.ResponseTimeout) * TickMs;
        std::int64_t idle = link->NowMs() + IdleNoticeMs;
        int state = 0;
        std::uint32_t sum = 0;
        int headerState = -1; // the state in which the header was completed
        std::uint8_t b = 0;
        const auto isFormat = [](std::uint8_t x) { return x == 0x80 || x == 0x81; };
        while (headerState < 0) {
            if (!NextByte(b, deadline, idle))
                return FrameResult::Timeout;
            // Bytes before the first format byte are noise and stay out of the sum; the format
            // byte itself starts it.
            if (state != 0)
                sum += b;
            switch (state) {
            case 0:
                if (isFormat(b)) {
                    f.format = b;
                    sum = b;
                    state = 1;
                }
                break;
            case 1:
                // A second format byte means that the first was noise, so the frame begins anew
                // here with a fresh sum.
                if (isFormat(b)) {
                    f.format = b;
                    sum = b;
                } else {
                    f.target = b;
                    state = 2;
                }
                break;
            case 2: {
                const bool pair =
                    (f.target == 0xF0 && b == 0xEE) || (f.target == 0xEE && b == 0xF0);
                if (isFormat(b)) {
                    f.format = b;
                    sum = b;
                    state = 1;
                } else if (!pair && (b == 0xEE || b == 0xF0)) {
                    // ignored; still waiting for the source
                } else {
                    f.source = b;
                    // Format 0x81 has no length byte. Its length is set to 1, for the SID alone,
                    // and the length state is skipped.
                    if (f.format == 0x81) {
                        f.length = 1;
                        state = 4;
                    } else {
                        state = 3;
                    }
                }
                break;
            }
            case 3:
                f.length = b;
                state = 4;
                break;
            case 4:
                f.sid = b;
                // The SID decides what follows. A negative response has no further header field;
                // 0x10, 0x36 and their responses 0x50 and 0x76 carry a parameter. A counter
                // follows when the length is 0xFF or when sub-messages are already running.
                if (b == SidNegative)
                    headerState = 4;
                else if (b == 0x10 || b == 0x36 || b == 0x50 || b == 0x76)
                    state = 5;
                else if (counterExpected || f.length == 0xFF)
                    state = 6;
                else
                    headerState = 4;
                break;
            case 5:
                f.param = b;
                if (counterExpected || f.length == 0xFF)
                    state = 8;
                else
                    headerState = 5;
                break;
            case 6:
            case 8:
                // The high byte comes first. Moving from 6 to 7 or from 8 to 9 keeps the two paths
                // apart, so the final state still shows whether a parameter was read.
                f.counter = std::uint16_t(b << 8);
                ++state;
                break;
            case 7:
            case 9:
                f.counter = std::uint16_t(f.counter | b);
                headerState = state;
                break;
            default:
                break;
            }
        }
        // A full sub-message has length 0xFF, so a shorter one ends the response. Its number is
        // replaced by 0, which ReceiveMessage takes as the end.
        if (counterExpected && f.length < 0xFF)
            f.counter = 0; // the last sub-message
        // SID, parameter and the two counter bytes are part of the length: a full sub-message of a
        // data transfer has 4 such bytes and 255 - 4 = 251 data bytes.
        const int headerFields = headerState == 4   ? 1
                                 : headerState == 5 ? 2
                                 : headerState == 7 ? 3
                                                    : 4;
        const int dataCount = f.length - headerFields;
        // From here FrameTimeout limits the rest of the frame as a whole, data and checksum
        // together.
        deadline = link->NowMs() + std::int64_t(q.FrameTimeout) * TickMs;
        if (dataCount > 0) {
            f.data.reserve(dataCount);
            for (int i = 0; i < dataCount; ++i) {
                if (!NextByte(b, deadline, idle))
                    return FrameResult::Timeout;
                sum += b;
                f.data.append(char(b));
            }
        }
        if (!NextByte(b, deadline, idle))
            return FrameResult::Timeout;
        if (b != (sum & 0xFF))
            return FrameResult::Checksum;
        // Tested after the checksum, so a length damaged on the line is reported as a checksum
        // error and not as a wrong answer.
        if (dataCount < 0)
            return FrameResult::Rejected;
        return FrameResult::Ok;
    }

    /**
     * One response, single frame or sub-messages. The error of a frame that is requested again
     * and then arrives is not recorded: only the failure that ends the response is.
     */
    bool ReceiveMessage(QByteArray &out, std::uint8_t &sid, int &param)
    {
        out.clear();
        received.clear();
        // e is the number of the sub-message expected next, 0 until the first has arrived; s is
        // the SID to acknowledge.
        std::uint32_t e = 0;
        // Failures allowed for the whole response. A good frame does not restore it: two repeats
        // are requested, and the third failure ends the response.
        int r = 3;
        std::uint8_t s = 0;
        // Without a PendingTimeout of its own, the unit may report pending for three response
        // time-outs: with 9000 ticks that is 270 s.
        const std::int64_t pendingTicks =
            q.PendingTimeout > 0 ? q.PendingTimeout : std::int64_t(q.ResponseTimeout) * 3;
        const std::int64_t pendingEnd = link->NowMs() + pendingTicks * TickMs;
        // Each failed end goes through here so that lastOutcome is set and received is emptied.
        // Code 0 is for a failed acknowledgement, whose error SendFrame has already recorded.
        const auto fail = [&](std::int32_t code, Outcome outcome) {
            if (code != 0)
                SetError(code);
            lastOutcome = outcome;
            received.clear();
            return false;
        };
        // The data are appended before the hook runs, because the reporter looks at received. If
        // the hook throws, the response is dropped as a whole.
        const auto append = [&](const Frame &f) {
            lastSid = f.sid;
            lastParam = f.param;
            received.append(f.data);
            Hook(StageReceived);
        };
        for (;;) {
            Frame f;
            const FrameResult res = ReceiveFrame(e > 0, f);
            if (res != FrameResult::Ok) {
                // A frame shorter than its own header ends the response as a wrong answer:
                // a failure always comes with its code.
                const std::int32_t code = res == FrameResult::Timeout    ? ErrTimeout
                                          : res == FrameResult::Checksum ? ErrChecksum
                                                                         : ErrWrongAnswer;
                const Outcome outcome =
                    res == FrameResult::Timeout ? Outcome::Timeout : Outcome::Other;
                // Before the first accepted sub-message there is nothing to ask for again, so the
                // error ends the response at once. Later, the acknowledgement for e is repeated to
                // get the same sub-message again.
                if (e == 0 || --r == 0)
                    return fail(code, outcome);
                if (!SendAck(s, e))
                    return fail(0, Outcome::Other);
                continue;
            }
            if (f.sid == SidNegative) {
                // The data of a negative response are the refused SID and the code, so 7F 36 78
                // gives 0x78. If the code is missing, 0 is used.
                const auto rc = std::uint8_t(f.data.size() >= 2 ? f.data.at(1) : 0);
                // Pending is no failure: the real answer follows without a new request, and
                // ReceiveFrame starts its time-out afresh. Only pendingEnd, fixed when the
                // response began, keeps a unit from holding the reader here forever.
                if (rc == ResponsePending) {
                    Hook(StagePending);
                    if (link->NowMs() >= pendingEnd)
                        return fail(ErrTimeout, Outcome::Timeout);
                    continue;
                }
                lastNegative = rc;
                return fail(0xFF00 + rc, Outcome::Negative);
            }
            // An answer that fits into one frame has no counter and is not acknowledged.
            if (e == 0 && f.counter == 0) {
                append(f);
                break;
            }
            // The first of several sub-messages. An answer with 600 data bytes comes as 251, 251
            // and 98: number 1 is acknowledged with 2, number 2 with 3, and the short third frame
            // ends it.
            if (e == 0 && f.counter == 1) {
                append(f);
                s = f.sid;
                e = 2;
                if (!SendAck(s, e))
                    return fail(0, Outcome::Other);
                continue;
            }
            // A numbered frame other than 1 cannot begin a response; number 1 is requested, with
            // the SID of this frame since s is not set yet.
            if (e == 0) {
                if (--r == 0)
                    return fail(ErrWrongMsgNo, Outcome::Other);
                if (!SendAck(f.sid, 1))
                    return fail(0, Outcome::Other);
                continue;
            }
            // The last sub-message is not acknowledged.
            if (f.counter == 0) {
                append(f);
                break;
            }
            if (f.counter == e) {
                append(f);
                if (++e > 0xFFFF) // the counter has 16 bits: no response is longer
                    return fail(ErrWrongMsgNo, Outcome::Other);
                if (!SendAck(s, e))
                    return fail(0, Outcome::Other);
                continue;
            }
            // A repeated or skipped sub-message is not appended, which keeps the data free of
            // duplicates and gaps; the expected number is requested again.
            if (--r == 0)
                return fail(ErrWrongMsgNo, Outcome::Other);
            if (!SendAck(s, e))
                return fail(0, Outcome::Other);
        }
        // The caller gets data only from a complete response; after a failure out stays empty.
        out = received;
        received.clear();
        // SID and parameter of the last accepted frame.
        sid = lastSid;
        param = lastParam;
        lastOutcome = Outcome::Success;
        return true;
    }

    // Set by append and handed out by ReceiveMessage, since the frame itself no longer exists once
    // the loop has ended.
    std::uint8_t lastSid = 0;
    int lastParam = -1;

    /** Sends a request and checks the positive response. */
    bool Request(std::uint8_t format, std::uint8_t sid, int param, const QByteArray &data,
                 std::uint8_t expectSid, int expectParam, const QByteArray *expectData,
                 QByteArray *out = nullptr)
    {
        // Set before sending, so that a failed write or an abort during the answer cannot leave
        // the outcome of an earlier request, in particular not a time-out.
        lastOutcome = Outcome::Other;
        if (!SendFrame(format, sid, param, -1, data))
            return false;
        QByteArray response;
        std::uint8_t rsid = 0;
        int rparam = -1;
        if (!ReceiveMessage(response, rsid, rparam))
            return false;
        // An expectParam of -1 and a null expectData mean that this part of the answer is not
        // compared.
        if (rsid != expectSid || (expectParam >= 0 && rparam != expectParam) ||
            (expectData && response != *expectData)) {
            SetError(ErrWrongAnswer);
            lastOutcome = Outcome::Other;
            return false;
        }
        if (out)
            *out = response;
        return true;
    }

    bool StartSession()
    {
        // The lengths are given explicitly because two of these byte strings contain zeros, at
        // which a plain C string would end.
        static const QByteArray keys("\xEA\x8F", 2);
        static const QByteArray upload("\x00\xFF", 2);
        static const QByteArray uploadRequest("\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF", 9);
        // The order is fixed and each step needs the one before; && stops at the first that fails,
        // with its error already recorded.
        return Request(0x81, SidStartCommunication, -1, {}, 0xC1, -1, &keys) &&
               Request(0x80, SidStartDiagnosticSession, 0x81, {}, 0x50, 0x81, nullptr) &&
               Request(0x80, SidRequestUpload, -1, uploadRequest, 0x75, -1, &upload);
    }

    void StopCommunication()
    {
        // After a time-out each closing request would only wait for another full ResponseTimeout.
        // An abort leaves a different outcome, so the session is still ended properly then.
        if (lastOutcome == Outcome::Timeout)
            return; // the vehicle unit is not listening
        if (Request(0x80, SidTransferExit, -1, {}, 0x77, -1, nullptr))
            Request(0x80, SidStopCommunication, -1, {}, 0xC2, -1, nullptr);
    }

    // The response has to repeat the requested number as its parameter, or the answer counts as
    // wrong.
    bool TransferData(int trtp, const QByteArray &data, QByteArray &out)
    {
        return Request(0x80, SidTransferData, trtp, data, SidTransferDataPositive, trtp, nullptr,
                       &out);
    }

    /** A data request; after a time-out the session is started again and it is sent once more. */
    bool RequestData(int trtp, const QByteArray &data, QByteArray &out)
    {
        // Switches the reporter off on each way out, including a ReaderAbort, so that the closing
        // requests are not reported as part of this block.
        struct HookGuard
        {
            int &hook;
            ~HookGuard() { hook = 0; }
        } guard{hookTrep};
        hookTrep = trtp;
        // The first time-out is recorded as an error at once and would block later ones, so the
        // old value is kept for the case that the repeat succeeds.
        const std::int32_t before = errorCode;
        if (TransferData(trtp, data, out))
            return true;
        // Only silence is worth a new session. A negative answer goes back to the caller, which
        // finds its code in lastNegative.
        if (lastOutcome != Outcome::Timeout)
            return false;
        // Restarting the session is not part of the block and is not reported.
        hookTrep = 0;
        if (!StartSession())
            return false;
        hookTrep = trtp;
        if (!TransferData(trtp, data, out))
            return false;
        errorCode = before; // the repeated request succeeded
        return true;
    }

    bool OpenPort()
    {
        if (link->Open())
            return true;
        SetError(ErrOpenPort);
        return false;
    }

    void BeginOperation()
    {
        // Clears what the previous operation left, so that ErrorCode and Aborted describe the
        // current one. The overview is kept until ReadOverview loads a new one.
        errorCode = 0;
        aborted = false;
        lastOutcome = Outcome::Success;
        received.clear();
        hookTrep = 0;
        // Takes effect because it comes before the port is opened; it replaces a rate set earlier.
        q.SetBaudrate(9600);
    }

    /** Session end and port close, whatever happened before. */
    void EndOperation(bool started, bool opened)
    {
        try {
            if (started)
                StopCommunication();
        } catch (const ReaderAbort &) {
            aborted = true;
        }
        // Outside the try block, so the port is closed even if ending the session fails or is
        // aborted.
        if (opened)
            link->Close();
        received.clear();
    }
};

// ---------------------------------------------------------------------------------------------

TDTCOReader::TDTCOReader()
{
    // Has to run before the engine is made: its TSerial member could otherwise start a smaller
    // scan, and only the first scan in a process counts.
    if (TCustomSerial::ScannedPortCount() == 0)
        TCustomSerial::DetectComPorts(98);
    d = std::make_unique<Engine>(*this);
}

TDTCOReader::~TDTCOReader() = default;

void TDTCOReader::SetComPort(std::int32_t port)
{
    d->serial.SetCOMPort(port);
}

void TDTCOReader::SetDevicePath(const QString &path)
{
    d->serial.SetDevicePath(path);
}

void TDTCOReader::SetBaudrate(std::int32_t rate)
{
    // A rate missing from the table, for example 12345, falls back to 9600.
    TBaudrate value = TBaudrate::br_009600;
    for (int i = 0; i < BaudrateCount; ++i)
        if (BaudrateValue(TBaudrate(i)) == rate)
            value = TBaudrate(i);
    d->serial.SetBaudrate(value);
}

std::int32_t TDTCOReader::ErrorCode() const
{
    return d->errorCode;
}

bool TDTCOReader::Aborted() const
{
    return d->aborted;
}

TDTCOReader_DataOverview &TDTCOReader::DataOverview()
{
    return d->overview;
}

TSerial &TDTCOReader::Serial()
{
    return d->serial;
}

void TDTCOReader::SetLink(VuLink *link)
{
    // The caller keeps ownership and must keep the link alive while it is set; null returns to the
    // serial port.
    d->link = link ? link : &d->serialLink;
}

QString TDTCOReader::ErrorText(std::int32_t code)
{
    if (code == 0)
        return {};
    for (const ErrorRow &row : ErrorTable)
        if (row.code == code)
            return Tr(row.text);
    // A code without a row is shown in decimal: the negative response 0x33 gives 0xFF33 and the
    // text "(65331)".
    return QStringLiteral("(%1)").arg(code);
}

void TDTCOReader::GetErrorText(QString &text) const
{
    text = ErrorText(d->errorCode);
}

bool TDTCOReader::ReadOverview()
{
    d->BeginOperation();
    bool opened = false, started = false, ok = false;
    try {
        // Both flags are set step by step, so that EndOperation undoes only what was reached, also
        // after an abort in between.
        opened = d->OpenPort();
        if (opened)
            started = d->StartSession();
        QByteArray data;
        if (started && d->RequestData(1, {}, data)) {
            // An answer that ends inside the overview's fields is not the overview.
            ok = d->overview.LoadFromBuffer(data.constData(), data.size());
            if (!ok)
                d->SetError(ErrWrongAnswer);
        }
    } catch (const ReaderAbort &) {
        d->aborted = true;
        ok = false;
    }
    d->EndOperation(started, opened);
    return ok;
}

bool TDTCOReader::TestConnection()
{
    d->BeginOperation();
    bool opened = false, started = false;
    try {
        opened = d->OpenPort();
        if (opened)
            started = d->StartSession();
    } catch (const ReaderAbort &) {
        d->aborted = true;
    }
    d->EndOperation(started, opened);
    // Checks only that a session could be started; how its end went does not change the answer.
    return started && !d->aborted;
}

bool TDTCOReader::DownloadToFile(bool overview, bool activities, bool eventsFaults,
                                 bool detailedSpeed, bool technicalData, double startDate,
                                 double endDate, const QString &fileName)
{
    d->BeginOperation();
    // Whole days as seconds, the unit of the day loop and of the requests. Both values are
    // replaced below when startDate is negative.
    const std::int64_t startDay = std::int64_t(DateTimeToTimeReal(std::floor(startDate)));
    const std::int64_t endDay = std::int64_t(DateTimeToTimeReal(std::floor(endDate)));
    // Written under a temporary name in the same folder; renamed only on success.
    QSaveFile file(fileName);
    // The port has not been opened yet, and an existing file of that name stays untouched on this
    // way out.
    if (!file.open(QIODevice::WriteOnly)) {
        d->SetError(ErrCreateFile);
        return false;
    }
    // Each block is preceded by 0x76 and its TREP number, the SID and parameter of the response,
    // which Request has removed. Without them a reader of the file could not tell the blocks
    // apart. Empty data leave no trace in the file.
    const auto writeBlock = [&](int trep, const QByteArray &data) {
        if (data.isEmpty())
            return true;
        const char header[2] = {char(0x76), char(trep)};
        if (file.write(header, 2) != 2 || file.write(data) != data.size()) {
            d->SetError(ErrWriteFile);
            return false;
        }
        return true;
    };
    bool opened = false, started = false, ok = false;
    try {
        opened = d->OpenPort();
        if (opened)
            started = d->StartSession();
        ok = started;
        // 64 bits, so that adding a day near the end of the 32-bit time range cannot wrap around
        // and restart the loop.
        std::int64_t first = startDay, last = endDay;
        // The overview is also fetched when it is not wanted in the file, because a negative
        // startDate takes the days from its downloadable period.
        if (ok && (overview || (activities && startDate < 0))) {
            QByteArray data;
            ok = d->RequestData(1, {}, data);
            if (ok && startDate < 0) {
                // A local record, so a download does not change what DataOverview returns.
                TDTCOReader_DataOverview days;
                if (!days.LoadFromBuffer(data.constData(), data.size())) {
                    d->SetError(ErrWrongAnswer); // no period to take the days from
                    ok = false;
                }
                first = TDTCOReader_DataOverview::TimeOf(days.MinDownloadableTime);
                const std::int64_t max = TDTCOReader_DataOverview::TimeOf(days.MaxDownloadableTime);
                // Here endDate is a number of days and not a date: 28 gives first + 27 * 86400,
                // thus 28 days including the first, but no later than the unit offers. A negative
                // endDate takes the whole period.
                last = endDate < 0
                           ? max
                           : std::min(first + (std::int64_t(endDate) - 1) * SecondsPerDay, max);
            }
            if (ok && overview)
                ok = writeBlock(1, data);
        }
        if (ok && activities) {
            for (std::int64_t day = first; ok && day <= last; day += SecondsPerDay) {
                // The handler can abort here between two days, before the next request is sent.
                d->DoProgress(StageInformation, 2,
                              Tr("Aktivitäten (%s)")
                                  .replace(QLatin1String("%s"), DayText(std::uint32_t(day))),
                              Tr("Anfrage Aktivitäten"), 1, 1);
                const std::int32_t before = d->errorCode;
                QByteArray data;
                if (d->RequestData(2, Be32(std::uint32_t(day)), data)) {
                    ok = writeBlock(2, data);
                } else if (d->lastOutcome == Outcome::Negative &&
                           (d->lastNegative == 0xFA || d->lastNegative == 0x31)) {
                    d->errorCode = before; // no data for that day: skipped
                } else {
                    ok = false;
                }
            }
        }
        // The order of the blocks in the file is fixed: 1, the days as 2, then 3, 4 and 5. A 0
        // stands for a block not wanted.
        const int blocks[] = {eventsFaults ? 3 : 0, detailedSpeed ? 4 : 0, technicalData ? 5 : 0};
        for (const int trep : blocks) {
            if (!ok || trep == 0)
                continue;
            QByteArray data;
            ok = d->RequestData(trep, {}, data) && writeBlock(trep, data);
        }
    } catch (const ReaderAbort &) {
        d->aborted = true;
        ok = false;
    }
    d->EndOperation(started, opened);
    // The session has ended and the port is closed before the file gets its final name; a failed
    // rename turns the download into a failure.
    if (ok && !file.commit()) {
        d->SetError(ErrWriteFile);
        ok = false;
    }
    if (!ok) {
        // The temporary file is discarded first; the removal then also deletes a file left by an
        // earlier download.
        file.cancelWriting();
        QFile::remove(fileName); // no file of that name stays after a failed download
    }
    return ok;
}

bool TDTCOReader::DownloadCardToFile(const QString &fileName)
{
    d->BeginOperation();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        d->SetError(ErrCreateFile);
        return false;
    }
    bool opened = false, started = false, ok = false;
    // ResponseTimeout is a setting of the caller and is only borrowed here.
    const std::int32_t savedTimeout = ResponseTimeout;
    try {
        opened = d->OpenPort();
        if (opened)
            started = d->StartSession();
        if (started) {
            ResponseTimeout = 9000; // the vehicle unit reads the card first
            QByteArray data;
            ok = d->RequestData(6, {}, data);
            // Card data are written without the two header bytes of DownloadToFile; they consist
            // of records that each begin with their file identifier.
            if (ok && file.write(data) != data.size()) {
                d->SetError(ErrWriteFile);
                ok = false;
            }
        }
    } catch (const ReaderAbort &) {
        d->aborted = true;
        ok = false;
    }
    // Restored behind the try block, so an abort cannot skip it, and before EndOperation, so that
    // the closing requests wait only the normal time.
    ResponseTimeout = savedTimeout;
    d->EndOperation(started, opened);
    if (ok && !file.commit()) {
        d->SetError(ErrWriteFile);
        ok = false;
    }
    if (!ok) {
        file.cancelWriting();
        QFile::remove(fileName);
    }
    return ok;
}

bool ReadWithRetries(TDTCOReader &reader, const std::function<bool()> &read, int versuche,
                     int &letzterFehler, bool &abgebrochen)
{
    // If abgebrochen is already true, nothing is read, so a caller can pass the same flag through
    // several reads and stop them all with one abort.
    for (int versuch = 0; versuch < versuche && !abgebrochen; ++versuch) {
        if (read())
            return true;
        // Fetched right after the failure because the next attempt resets it. A later success
        // leaves the last failure's code in letzterFehler.
        letzterFehler = reader.ErrorCode();
        if (reader.Aborted())
            abgebrochen = true;
    }
    return false;
}

bool DownloadWithRetries(TDTCOReader &reader, bool activities, bool eventsFaults,
                         bool detailedSpeed, bool technicalData, double von, double bis,
                         const QString &datei, int &letzterFehler, bool &abgebrochen)
{
    return ReadWithRetries(
        reader,
        [&] {
            // Each of the three attempts starts the download from the beginning, as a failed one
            // leaves no file behind. The overview is always included.
            return reader.DownloadToFile(true, activities, eventsFaults, detailedSpeed,
                                         technicalData, von, bis, datei);
        },
        3, letzterFehler, abgebrochen);
}
