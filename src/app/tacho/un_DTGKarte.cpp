/*
 * Loads the image of a tachograph card from a file or a stream, keeps the facts about that file,
 * and answers questions about the holder by reading fixed offsets of the card images. LoadFromFile
 * and LoadFromStream reset the old status and meet in loadData, which fills the card object and
 * then lets UebernehmeKarte accept the card type and build the activity list. The holder getters
 * test both the card object and the type set there, as one byte position means different things on
 * different cards. The check value and the file date are worked out on first request. The helpers
 * at the top turn times into sortable decimal stamps and display texts.
 */
#include "un_DTGKarte.h"

#include "activitycode.h"
#include "regularfile_p.h"
#include "tachotexts_p.h"
#include "tu_hlib.h"
#include "un_DTGKarte_p.h"
#include "un_KartenDecoder.h"
#include "un_NationTexte.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

using namespace DTGKarte;

namespace {

// Offsets in EF Identification (Annex IB 2.17 CardIdentification, then the holder part:
// 2.62 DriverCardHolderIdentification or 2.181 WorkshopCardHolderIdentification).
constexpr int OffNation = 0;
constexpr int OffCardNumber = 1;
// The expiry is a four-byte time, so it fills bytes 61 to 64 and the holder part follows at 65.
constexpr int OffExpiry = 61;
constexpr int OffHolder = 65; // driver surname, workshop name
constexpr int OffDriverFirstName = 101;
constexpr int OffBirthDate = 137; // driver birth date (BCD)
// Same position as OffBirthDate: from 65 on, a driver card has two names of 36 bytes (65, 101) and
// then the birth date at 137, while a workshop card goes on with further names at 137 and 173. The
// card type must therefore be known before either offset is used.
constexpr int OffWorkshopSurname = 137;
constexpr int OffWorkshopFirstName = 173;
constexpr int NameLength = 36;

// WorkshopCardCalibrationData (Annex IB 2.179): total (2), pointer (1), records of 105 bytes.
constexpr int CalibrationStart = 3;
constexpr int CalibrationRecordSize = 105;
constexpr int MaxCalibrations = 255;
// Counted from the start of a calibration record, not from the start of the EF.
constexpr int OffOldTimeValue = 61;

// One resolver for the whole program, held in a function-local static so that it exists before its
// first use, whatever the order of static initialisation. It is empty until set, so callers test
// it before the call.
std::function<QString(const QString &)> &PathResolver()
{
    static std::function<QString(const QString &)> f;
    return f;
}

std::function<TDTCODateTime(const QString &)> &TimeFromName()
{
    static std::function<TDTCODateTime(const QString &)> f;
    return f;
}

/**
 * A regular file read whole with one open, one status and one read, as a load needs it: its
 * bytes, size and modification time (to the millisecond, as the file information gives it).
 * False for anything else (no file, no regular file, no right to read it, a read error): the
 * caller then takes the way of the file information and the file object, which tells those
 * apart. Opened without waiting, so that a FIFO in the place of a file does not block.
 */
bool ReadRegularFile(const QString &path, QByteArray &bytes, qint64 &groesse, qint64 &zeitMs)
{
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0)
        return false;
    // The descriptor is open from here on, so each outcome runs down to the close instead of
    // returning early. A size of 1 GiB or more is refused, which leaves such a file to the
    // caller's other way of reading.
    bool ok = st.st_size >= 0 && st.st_size < qint64(1) << 30;
    if (ok) {
        bytes.resize(qsizetype(st.st_size));
        const qint64 gelesen = ReadUpTo(fd, bytes.data(), bytes.size());
        ok = gelesen >= 0; // shorter than its status said: what it holds now
        // Cuts the buffer to what was really read; a read error (negative) leaves it empty. The
        // size handed out stays that of the status, so a caller can see a short read by comparing
        // the two.
        bytes.resize(qsizetype(std::max<qint64>(gelesen, 0)));
        groesse = qint64(st.st_size);
        zeitMs = ModificationMs(st);
    }
    ::close(fd);
    return ok;
}

} // namespace

// --- private helpers ----------------------------------------------------------------------

namespace DTGKarte {

// Turns seconds since 1970 into the number yyyymmddhhnnss, so that stamps compare in time order.
// For example, 0 gives 19700101000000.
std::int64_t StampValue(std::int64_t sekunden)
{
    // Civil date of a day count since 1970 (the proleptic Gregorian algorithm of H. Hinnant).
    std::int64_t tage = sekunden >= 0 ? sekunden / 86400 : -((-sekunden + 86399) / 86400);
    // The day count above is rounded down, not towards zero, so the rest is 0 to 86399 for times
    // before 1970 too: -1 gives day -1 and rest 86399, which is 23:59:59.
    const std::int64_t rest = sekunden - tage * 86400;
    // Moves day 0 to 1 March of year 0. With years starting in March the leap day comes last and
    // the month formula needs no special case. Day 0 of 1970 becomes 719468: era 4, year of era
    // 369, day of year 306, month index 10, hence 1 January.
    tage += 719468;
    const std::int64_t era = (tage >= 0 ? tage : tage - 146096) / 146097;
    const std::int64_t doe = tage - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February still belong to the year that began in the March before, so they get
    // one year more: 369 + 1600 + 1 = 1970.
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return ((y * 100 + m) * 100 + d) * 1000000 + (rest / 3600) * 10000 + (rest % 3600 / 60) * 100 +
           rest % 60;
}

// Steps a stamp to the next day without going through seconds. The stamp must be a midnight: a
// step within the month would carry a time of day along, a step into a new month or year would
// drop it. 20240228000000 gives 20240229000000, 20230228000000 gives 20230301000000, and
// 20231231000000 gives 20240101000000.
std::int64_t NextDayStamp(std::int64_t midnight)
{
    constexpr std::int64_t Day = 1000000; // a day in the stamp, below it the time of day
    const std::int64_t date = midnight / Day;
    const std::int64_t d = date % 100;
    if (d < 28) // every month has a day after it
        return midnight + Day;
    const std::int64_t m = date / 100 % 100;
    const std::int64_t y = date / 10000;
    const bool leapYear = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    static constexpr std::int64_t MonthDays[13] = {0,  31, 28, 31, 30, 31, 30,
                                                   31, 31, 30, 31, 30, 31};
    const std::int64_t days = m == 2 && leapYear ? 29 : MonthDays[m];
    if (d < days)
        return midnight + Day;
    if (m < 12)
        return ((y * 100 + m + 1) * 100 + 1) * Day;
    return (((y + 1) * 100 + 1) * 100 + 1) * Day;
}

// Rounds instead of cutting, since a day fraction seldom holds a whole second exactly and cutting
// could give the second before.
std::int64_t Sekunden(TDTCODateTime zeit)
{
    return std::llround((zeit - UnixEpoch) * 86400.0);
}

// The argument type picks the overload: a 64-bit integer is taken as seconds since 1970, a
// date-time as days.
std::int64_t StampValue(TDTCODateTime zeit)
{
    return StampValue(Sekunden(zeit));
}

// Pads with zeros to 14 digits, so that the texts sort like the numbers.
QString StampText(std::int64_t stamp)
{
    return QStringLiteral("%1").arg(stamp, 14, 10, QLatin1Char('0'));
}

// Strips blanks and all control characters from both ends, including NUL padding, which
// QString::trimmed would leave. Characters inside the text stay.
QString TrimText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

QString Tr(const char *german)
{
    return TachoTr(QString::fromUtf8(german));
}

QString DatumText(TDTCODateTime zeit)
{
    return TachoDatumToStr(zeit);
}

QString ZeitText(TDTCODateTime zeit)
{
    return TachoZeitToStr(zeit);
}

QString DatumZeitText(TDTCODateTime zeit)
{
    return TachoDatumZeitToStr(zeit);
}

// Without a first begin the dash stays, so the text then ends in "-" and the end time.
QString TagesText(const QString &wochentag, TDTCODateTime tag, bool hatErster, TDTCODateTime erster,
                  TDTCODateTime ende)
{
    // Put together in one piece: the pattern's parser is not needed for four plain texts.
    const QString datum = DatumText(tag);
    const QString beginn = hatErster ? ZeitText(erster) : QString();
    const QString endeText = ZeitText(ende);
    QString text;
    // The 3 stands for the two blanks and the dash, so the appends below need no further
    // allocation.
    text.reserve(wochentag.size() + datum.size() + beginn.size() + endeText.size() + 3);
    text.append(wochentag)
        .append(QLatin1Char(' '))
        .append(datum)
        .append(QLatin1Char(' '))
        .append(beginn)
        .append(QLatin1Char('-'))
        .append(endeText);
    return text;
}

} // namespace DTGKarte

// --- TFahrerEventsObj ---------------------------------------------------------------------

QString TFahrerEventsObj::DatumText() const
{
    return DTGKarte::DatumText(Tag);
}

QString TFahrerEventsObj::ZeitText() const
{
    return DTGKarte::ZeitText(Zeit);
}

QString TFahrerEventsObj::TagText() const
{
    return m_TagText.isEmpty() ? DatumZeitText(Zeit) : m_TagText;
}

QString TFahrerEventsObj::AktivitaetName() const
{
    // Indexed by the activity code, so the order must stay 0 to 3 as the codes are. The check
    // below comes before the access; other codes give an empty text.
    static const char *const Namen[4] = {"UNTERBRECHUNG/RUHE", "BEREITSCHAFT", "ARBEIT", "LENKEN"};
    return IsRecordedActivity(Aktivitaet) ? Tr(Namen[Aktivitaet]) : QString();
}

// Splits the key number into stamp and change number: 202401020830000005 gives "20240102083000"
// and "005". The change number takes the last four digits of the value.
QString TFahrerEventsObj::Schluessel() const
{
    return StampText(SchluesselWert / 10000) +
           QStringLiteral("%1").arg(SchluesselWert % 10000, 3, 10, QLatin1Char('0'));
}

// --- TObjDTGKarte: life cycle and loading --------------------------------------------------

TObjDTGKarte::TObjDTGKarte() = default;
TObjDTGKarte::~TObjDTGKarte() = default;

// References obtained from GetCard end here, as the card object is destroyed. The card type and
// the facts about the file (size, date, check value) keep their values.
void TObjDTGKarte::Clear()
{
    m_Card.reset();
    m_Dateiinhalt.clear();
    m_DateiinhaltPfad.clear();
    ClearTaetigkeiten();
    ClearDistanzen();
    m_Lesestatus = false;
}

TCTCard &TObjDTGKarte::GetCard()
{
    if (!m_Card) {
        m_Card = std::make_unique<TCTCard>();
        // The callback holds a plain pointer to this object. That works because the object can't
        // be copied and owns the card, so the card does not outlive it.
        m_Card->SetOnReadProgress([this](int done, int total) { KartenFortschritt(done, total); });
    }
    return *m_Card;
}

void TObjDTGKarte::KartenFortschritt(int done, int total)
{
    if (OnEFFortschritt) {
        // The event loop then runs in the middle of a card transfer, so that a window can repaint.
        // Handlers started by it must not clear this object, since the card is still at work.
        OnEFFortschritt(done, total);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    if (OnFortschritt)
        OnFortschritt();
}

// Applies to all card objects at once; an empty function brings back the current folder as the
// base.
void TObjDTGKarte::SetPfadAufloesung(std::function<QString(const QString &)> aufloesung)
{
    PathResolver() = std::move(aufloesung);
}

void TObjDTGKarte::SetNamenszeit(std::function<TDTCODateTime(const QString &)> namenszeit)
{
    TimeFromName() = std::move(namenszeit);
}

bool TObjDTGKarte::LoadFromFile(const QString &path, bool nurInfo)
{
    m_Dateiinhalt.clear();
    m_DateiinhaltPfad.clear();
    // Set to failure first, so that the early returns below need not set a status.
    m_LadeStatus = LadeFehler;
    m_Signaturfehler = false;
    m_RecordAnzahl = 0;
    QString voll = path;
    if (QFileInfo(path).isRelative())
        voll = PathResolver() ? PathResolver()(path) : QFileInfo(path).absoluteFilePath();
    if (!nurInfo) {
        TDateiDaten datei;
        if (ReadRegularFile(voll, datei.Inhalt, datei.Groesse, datei.ZeitMs))
            return loadData(nullptr, voll, nurInfo, &datei);
    }
    // Reached for a pure information request or when the quick read refused the file. What is no
    // regular file ends here, with the facts of the previous file untouched.
    if (!QFileInfo(voll).isFile())
        return false;
    return loadData(nullptr, voll, nurInfo);
}

// Size, date, check value and name time are not touched, as a stream has no file to take them
// from; SetDateiInfo sets them separately.
bool TObjDTGKarte::LoadFromStream(QIODevice &stream, bool nurInfo)
{
    m_Dateiinhalt.clear();
    m_DateiinhaltPfad.clear();
    m_LadeStatus = LadeFehler;
    m_Signaturfehler = false;
    m_RecordAnzahl = 0;
    return loadData(&stream, QString(), nurInfo);
}

// Common end of all loads. The data come from exactly one source: bytes read beforehand, the
// stream, or the file at the path. OnKartentyp is raised with the old type at the start and again
// with the new one after success.
bool TObjDTGKarte::loadData(QIODevice *stream, const QString &path, bool nurInfo,
                            const TDateiDaten *gelesenVorher)
{
    if (OnKartentyp)
        OnKartentyp(m_Kartentyp);
    // A file is read once: its check value is taken of the bytes that are loaded.
    QFile datei;
    QByteArray inhalt;
    bool gelesen = false;
    if (gelesenVorher) {
        inhalt = gelesenVorher->Inhalt;
        gelesen = true;
        m_Dateigroesse = gelesenVorher->Groesse;
        setDateizeit(gelesenVorher->ZeitMs);
        setPruefsumme(&inhalt, path);
        m_NamensZeit = TimeFromName() ? TimeFromName()(QFileInfo(path).fileName()) : 0;
        // A file that shrank while being read is still loaded, but its bytes are not offered as
        // the whole file.
        if (inhalt.size() == gelesenVorher->Groesse) { // the whole file as its status said
            m_Dateiinhalt = inhalt;
            m_DateiinhaltPfad = path;
        }
    } else if (!stream && !nurInfo) {
        datei.setFileName(path);
        if (datei.open(QIODevice::ReadOnly)) {
            inhalt = datei.readAll();
            gelesen = datei.error() == QFileDevice::NoError;
        }
    }
    if (!stream && !gelesenVorher)
        setDateiInfo(path, gelesen ? &inhalt : nullptr);
    // An information request ends here, before a card object is created.
    if (nurInfo)
        return true;

    TCTCard &card = GetCard();
    // If the file could not be read here, the card object gets the path and tries by itself, so
    // that its own error decides the status below.
    const bool ok = stream    ? card.LoadFromStream(*stream, m_SignaturPruefung)
                    : gelesen ? card.LoadFromBytes(inhalt, m_SignaturPruefung)
                              : card.LoadFromFile(path, m_SignaturPruefung);
    if (!ok) {
        m_LadeStatus =
            card.LastError() == CardFehler::FalscherSatztyp ? LadeFalschesFormat : LadeFehler;
        return false;
    }
    m_RecordAnzahl = card.RecordAnzahl();
    if (!UebernehmeKarte()) {
        m_LadeStatus = LadeKarteAbgelehnt;
        return false;
    }
    m_Geladen = true;
    if (OnKartentyp)
        OnKartentyp(m_Kartentyp);
    m_LadeStatus = LadeOk;
    // Signature failures do not make the load fail; they are reported through this flag.
    m_Signaturfehler = card.GetSignaturfehlerAnzahl() > 0;
    return true;
}

// The card type is the first byte of the EF. A value above 7 is refused before any member changes,
// so the previous type stays. The type is set before the lists are built and the callbacks run, so
// handlers already see the new one.
bool TObjDTGKarte::UebernehmeKarte()
{
    const int typ = GetCard().ImageReader(efApplicationIdentification).ReadU8();
    if (typ > 7)
        return false;
    m_Kartentyp = typ;
    if (typ == 1 || typ == 2)
        BuildTaetigkeiten();
    m_Lesestatus = true;
    if (OnDatenVorhanden)
        OnDatenVorhanden(m_Lesestatus);
    if (OnKarteUebernommen)
        OnKarteUebernommen(m_Kartentyp);
    return true;
}

bool TObjDTGKarte::SaveCardFile(const QString &path)
{
    TCTCard &card = GetCard();
    card.SaveToFile(path);
    if (card.LastError() != 0) {
        // The placeholder is filled after the translation, so a translated text must keep its
        // "%s".
        Fehler(Tr("(179) Fehler beim Kartenlesen: %s")
                   .replace(QLatin1String("%s"), card.GetFehlerText()));
        return false;
    }
    return true;
}

void TObjDTGKarte::SetDateiInfo(const QString &path)
{
    setDateiInfo(path, nullptr);
}

void TObjDTGKarte::setDateiInfo(const QString &path, const QByteArray *inhalt)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_Dateigroesse = 0;
        // This marker together with a date of 0 makes Dateidatum return 0 instead of converting a
        // time.
        m_Dateizeit = DateizeitKeine;
        m_Dateidatum = 0;
        m_Pruefsumme = 0;
        m_PruefsummeOffen = QByteArray();
        m_NamensZeit = 0;
        return;
    }
    m_Dateigroesse = info.size();
    setDateizeit(info.lastModified().toMSecsSinceEpoch());
    setPruefsumme(inhalt, path);
    m_NamensZeit = TimeFromName() ? TimeFromName()(info.fileName()) : 0;
}

// With null the file at the path is read at once. Empty content is also worked out at once: a null
// array means that nothing is pending, and an empty one may be null, so its value would never be
// formed. Other content waits for Pruefsumme.
void TObjDTGKarte::setPruefsumme(const QByteArray *inhalt, const QString &path)
{
    // The bytes read are kept (shared, not copied) until the check value is asked for: a load
    // that is only looked at never needs it.
    m_Pruefsumme = 0;
    m_PruefsummeOffen = QByteArray();
    if (!inhalt)
        m_Pruefsumme = GetFileCRC16(path, -1);
    else if (inhalt->isEmpty())
        m_Pruefsumme = std::int32_t(CRC16(QByteArrayView(*inhalt)));
    else
        m_PruefsummeOffen = *inhalt;
}

// Works out a pending value once, then drops the kept bytes. Although const, it writes mutable
// members, so calls from several threads need a lock.
std::int32_t TObjDTGKarte::Pruefsumme() const
{
    if (!m_PruefsummeOffen.isNull()) {
        m_Pruefsumme = std::int32_t(CRC16(QByteArrayView(m_PruefsummeOffen)));
        m_PruefsummeOffen = QByteArray();
    }
    return m_Pruefsumme;
}

void TObjDTGKarte::setDateizeit(qint64 zeitMs)
{
    // Turned into local time when asked: each conversion looks at the time zone's file.
    m_Dateizeit = zeitMs;
    m_Dateidatum = 0;
}

// Converts on the first call and keeps the result, using the time zone in force at that moment.
// The marker is the smallest 64-bit value, not 0, because 0 is a real time (the start of 1970).
TDTCODateTime TObjDTGKarte::Dateidatum() const
{
    if (m_Dateizeit != DateizeitKeine) {
        m_Dateidatum = QDateTimeToDateTime(QDateTime::fromMSecsSinceEpoch(m_Dateizeit));
        m_Dateizeit = DateizeitKeine;
    }
    return m_Dateidatum;
}

void TObjDTGKarte::Fehler(const QString &text)
{
    if (OnFehler)
        OnFehler(text);
}

// --- identification ------------------------------------------------------------------------

namespace {

QString Characters(QByteArrayView bytes)
{
    return TrimText(QString::fromLatin1(bytes));
}

/** The Name (Annex IB 2.99: code page and 35 bytes) at `offset` of EF Identification. */
QString NameAt(const TCTCard &card, qsizetype offset)
{
    return TrimText(
        CodepageNameToStr(card.ImageReader(efIdentification, offset).ReadBytes(NameLength)));
}

} // namespace

QString TObjDTGKarte::GetKartennummer() const
{
    // Both tests are needed: the type outlives the card object after Clear, and other card types
    // are not read with these offsets.
    if (!m_Card || (m_Kartentyp != 1 && m_Kartentyp != 2))
        return QString();
    // Driver: 14-character identification, replacement and renewal index; workshop:
    // 13-character identification, consecutive, replacement and renewal index.
    return Characters(m_Card->ImageReader(efIdentification, OffCardNumber).ReadView(16));
}

std::int32_t TObjDTGKarte::GetAusgabeland() const
{
    if (!m_Card || (m_Kartentyp != 1 && m_Kartentyp != 2))
        return 0;
    return m_Card->ImageReader(efIdentification, OffNation).ReadU8();
}

TDTCODateTime TObjDTGKarte::GetAblaufdatum() const
{
    if (!m_Card || (m_Kartentyp != 1 && m_Kartentyp != 2))
        return 0;
    return TimeRealToDateTime(m_Card->ImageReader(efIdentification, OffExpiry).ReadU32BE());
}

// A workshop card has the workshop's name at offset 65, so the responsible person's surname is
// taken from 137 instead.
QString TObjDTGKarte::GetNachname() const
{
    if (!m_Card)
        return QString();
    if (m_Kartentyp == 1)
        return NameAt(*m_Card, OffHolder);
    if (m_Kartentyp == 2)
        return NameAt(*m_Card, OffWorkshopSurname);
    return QString();
}

QString TObjDTGKarte::GetVorname() const
{
    if (!m_Card)
        return QString();
    if (m_Kartentyp == 1)
        return NameAt(*m_Card, OffDriverFirstName);
    if (m_Kartentyp == 2)
        return NameAt(*m_Card, OffWorkshopFirstName);
    return QString();
}

TDTCODateTime TObjDTGKarte::GetGeburtsdatum() const
{
    // The driver's birth date position, read whatever the card type.
    if (!m_Card)
        return 0;
    // Read big-endian, the BCD digits keep their order: the bytes 19 80 05 12 become 0x19800512,
    // that is 12 May 1980. On a workshop card the surname begins here, so the result has a meaning
    // for driver cards only.
    return BcdDateToDateTime(m_Card->ImageReader(efIdentification, OffBirthDate).ReadU32BE());
}

// Gives whatever name begins the holder part: the surname on a driver card, the workshop on a
// workshop card. The card type is not checked.
QString TObjDTGKarte::GetName() const
{
    if (!m_Card)
        return QString();
    return NameAt(*m_Card, OffHolder);
}

QString TObjDTGKarte::GetNationMitNummer(int code)
{
    return QStringLiteral("%1 (%2)").arg(GetNationText(code)).arg(code);
}

// For a workshop card this is the newest old time value among its calibrations; for other types,
// or when that gives 0, it is m_LetzteZeit.
TDTCODateTime TObjDTGKarte::GetLetzterDownload() const
{
    if (m_Card && m_Kartentyp == 2) {
        std::uint32_t neueste = 0;
        for (int i = 0; i < MaxCalibrations; ++i) {
            // Record 1, for example, starts at 3 + 105 = 108, and its old time value lies at 108 +
            // 61 = 169.
            const qsizetype satz = CalibrationStart + qsizetype(i) * CalibrationRecordSize;
            // calibrationPurpose 0: no more records
            if (m_Card->ImageReader(efCalibration, satz).ReadU8() == 0)
                break;
            // Takes the maximum rather than the last record, so the order of the records does not
            // matter.
            neueste = std::max(
                neueste, m_Card->ImageReader(efCalibration, satz + OffOldTimeValue).ReadU32BE());
        }
        const TDTCODateTime zeit = TimeRealToDateTime(neueste);
        if (zeit != 0)
            return zeit;
    }
    return m_LetzteZeit;
}
