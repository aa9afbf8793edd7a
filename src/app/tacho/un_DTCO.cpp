#include "un_DTCO.h"

#include "regularfile_p.h"
#include "tachotexts_p.h"
#include "tu_hlib.h"
#include "un_KartenDecoder.h"
#include "upByteReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Under AddressSanitizer the free room of the record blocks is marked unaddressable, so that a
// record of an earlier load used after its Clear is found as a heap object freed would be.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DROVANA_RECORD_POISONING 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DROVANA_RECORD_POISONING 1
#endif
#if defined(DROVANA_RECORD_POISONING)
#include <sanitizer/asan_interface.h>
#endif

namespace {

const QString ErrHeader = QStringLiteral("DTCO-Header: Fileheader invalid");
const QString ErrStructure = QStringLiteral("DTCO-File: invalid structure");
const QString ErrCertificate = QStringLiteral("DTCO-File: invalid certification");

constexpr std::uint8_t BlockMarker = 0x76;
/** The block types the parser reads: the download's TREP 01..05 and the status file's. */
constexpr bool IsReadBlockType(std::uint8_t trep)
{
    return (trep >= 0x01 && trep <= 0x05) || (trep >= 0x11 && trep <= 0x15);
}
constexpr std::uint32_t OdometerUnset = 0xFFFFFF;
constexpr int CertificateSize = 194;
constexpr int SignatureSize = 128;

/** n seconds as a fraction of a day, n = 0..60: the same quotients, divided once. */
const std::array<double, 61> Sekunden = [] {
    std::array<double, 61> a{};
    for (std::size_t n = 0; n < a.size(); ++n)
        a[n] = double(n) / 86400.0;
    return a;
}();

/**
 * The runs of equal speed in one minute of detailed speed, as TDTCOGeschwKomp::Komprimieren(0)
 * merges them: a run ends where the next second's speed differs. starts holds the first second
 * of each run and, after the last, 60; the number of runs is returned.
 */
int SpeedRuns(const std::uint8_t *v, std::array<std::uint8_t, 61> &starts)
{
    int anzahl = 0;
    starts[0] = 0;
    for (int i = 1; i < 60; ++i) {
        // Written always, kept only where the speed changes: no branch to mispredict.
        starts[std::size_t(anzahl) + 1] = std::uint8_t(i);
        anzahl += v[i] != v[i - 1] ? 1 : 0;
    }
    ++anzahl;
    starts[std::size_t(anzahl)] = 60;
    return anzahl;
}

/** The number of runs SpeedRuns finds, without their places. */
int SpeedRunCount(const std::uint8_t *v)
{
#if defined(__SSE2__)
    // The 59 neighbouring pairs, sixteen at a time: a byte of 1 for a pair of equal speeds.
    // The last load overlaps the third by five pairs, which are masked out. The bytes are
    // summed across by one sum of absolute differences against zero.
    const __m128i eins = _mm_set1_epi8(1);
    const auto gleich = [v, eins](int i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i + 1));
        return _mm_and_si128(_mm_cmpeq_epi8(a, b), eins);
    };
    const __m128i ohneUeberlappung = _mm_set_epi8(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0);
    const __m128i summe =
        _mm_add_epi8(_mm_add_epi8(gleich(0), gleich(16)),
                     _mm_add_epi8(gleich(32), _mm_and_si128(gleich(43), ohneUeberlappung)));
    const __m128i halbe = _mm_sad_epu8(summe, _mm_setzero_si128());
    const int paareGleich = _mm_cvtsi128_si32(halbe) + _mm_cvtsi128_si32(_mm_srli_si128(halbe, 8));
    return 1 + 59 - paareGleich;
#else
    int anzahl = 1;
    for (int i = 1; i < 60; ++i)
        anzahl += v[i] != v[i - 1] ? 1 : 0;
    return anzahl;
#endif
}

/** Raised inside the parser; the load operations turn it into false and FehlerText. */
class TDTCOFehler final : public std::exception
{
public:
    explicit TDTCOFehler(QString text) : m_text(std::move(text)) {}
    const char *what() const noexcept override { return "DTCO parse error"; }
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

// Notes on unset values (message table numbers 275 to 285).
QString Meldung(int nr)
{
    switch (nr) {
    case 275:
        return TachoTr("(275) Problem bei An- und Abmeldedaten vom %s:");
    case 276:
        return TachoTr("(276) Nachname des Fahrers nicht vorhanden (Zeichensatznummer nicht "
                       "gesetzt, wird auf \"Westeuropäisch\" gesetzt)");
    case 277:
        return TachoTr("(277) Nachname des Fahrers nicht vorhanden (Namensfeld nicht gesetzt, wird "
                       "auf \"Unbekannt\" gesetzt)");
    case 278:
        return TachoTr("(278) Vorname des Fahrers nicht vorhanden (Zeichensatznummer nicht "
                       "gesetzt, wird auf \"Westeuropäisch\" gesetzt)");
    case 279:
        return TachoTr("(279) Vorname des Fahrers nicht vorhanden (Namensfeld nicht gesetzt, wird "
                       "auf \"Unbekannt\" gesetzt)");
    case 280:
        return TachoTr("(280) Km-Stand der Karteneinführung nicht gesetzt. Wird auf Km-Stand bei "
                       "Kartenentnahme gesetzt.");
    case 281:
        return TachoTr("(281) Datum/Zeit der Karteneinführung nicht gesetzt. Wird auf Datum/Zeit "
                       "der Kartenentnahme gesetzt.");
    case 282:
        return TachoTr("(282) Steckplatznummer nicht gesetzt. Wird auf Fahrersteckplatz gesetzt.");
    case 283:
        return TachoTr("(283) Kartentyp nicht gesetzt. Wird auf Fahrerkarte gesetzt.");
    case 284:
        return TachoTr(
            "(284) Mitgliedsstaatennummer nicht gesetzt. Wird auf \"Unbekannt\" gesetzt.");
    case 285:
        return TachoTr("(285) Kartennummer nicht gesetzt. Wird auf \"Unbekannt gesetzt.");
    default:
        return {};
    }
}

QString hexText(QByteArrayView data)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out(data.size() * 2, Qt::Uninitialized);
    QChar *p = out.data();
    for (const char c : data) {
        const auto b = std::uint8_t(c);
        *p++ = QLatin1Char(digits[b >> 4]);
        *p++ = QLatin1Char(digits[b & 0x0F]);
    }
    return out;
}

#if defined(MAP_POPULATE) && !defined(DROVANA_RECORD_POISONING)
#define DROVANA_MAPPED_FILES 1

/**
 * The mapping of a file's bytes that are no longer needed, kept for the next file (its pages
 * are made already, as a heap buffer's freed pages would be reused): one, the largest, up to
 * KeptMappingSize.
 */
struct KeptMapping
{
    std::mutex Lock;
    void *Address = nullptr;
    std::size_t Size = 0;
};

constexpr std::size_t KeptMappingSize = 8 * 1024 * 1024;

KeptMapping &Kept()
{
    static KeptMapping *kept = new KeptMapping; // never destroyed: bytes may outlive statics
    return *kept;
}

void ReleaseMapping(void *address, std::size_t size)
{
    if (size <= KeptMappingSize) {
        KeptMapping &kept = Kept();
        const std::lock_guard lock(kept.Lock);
        if (kept.Size < size) {
            std::swap(kept.Address, address);
            std::swap(kept.Size, size);
        }
    }
    if (address)
        munmap(address, size);
}
#endif

/**
 * Memory of at least the given size for a file's bytes, mapped with all its pages made in one
 * step (or kept from an earlier file), or null when there is none. The pages of fresh memory
 * are otherwise made one by one as a read first writes to each, which costs over twice as much
 * a page in a fresh process. Under AddressSanitizer the bytes stay on the heap, where reads past
 * their end are found.
 */
std::shared_ptr<void> MappedBytes(std::size_t size)
{
#if defined(DROVANA_MAPPED_FILES)
    void *p = nullptr;
    std::size_t groesse = 0;
    {
        KeptMapping &kept = Kept();
        const std::lock_guard lock(kept.Lock);
        if (kept.Address && kept.Size >= size) {
            p = std::exchange(kept.Address, nullptr);
            groesse = std::exchange(kept.Size, 0);
        }
    }
    if (!p) {
        groesse = size;
        p = mmap(nullptr, groesse, PROT_READ | PROT_WRITE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
    }
    return std::shared_ptr<void>(p, [groesse](void *q) { ReleaseMapping(q, groesse); });
#else
    (void)size;
    return nullptr;
#endif
}

// Files from this size on are read into mapped memory (below it the mapping costs more than it
// saves).
constexpr qint64 MappedReadSize = 32 * 1024;

/**
 * The whole of an open file, read into one buffer of its size (readAll grows its buffer past
 * the end to look for more, which copies the file once more). A file that grew since its size
 * was taken is read on to its end, one that shrank to where it ends. The way of a file that
 * ReadDownloadFile could not read.
 */
QByteArray ReadWholeFile(QFile &file)
{
    const qint64 groesse = file.size();
    if (groesse <= 0 || groesse > std::numeric_limits<qsizetype>::max() / 2)
        return file.readAll();
    QByteArray bytes(qsizetype(groesse), Qt::Uninitialized);
    const qint64 gelesen = file.read(bytes.data(), groesse);
    bytes.truncate(qsizetype(std::max<qint64>(gelesen, 0)));
    if (gelesen == groesse && !file.atEnd())
        bytes += file.readAll();
    return bytes;
}

/**
 * A regular file read whole with the C library: its bytes (in MappedBytes from MappedReadSize
 * on, held by storage), its size and its modification time in milliseconds since 1970, as
 * ReadWholeFile reads it. False for anything else (no file, no regular file, no right to read
 * it, a read error): the caller then takes the way of the file information and the file object,
 * which tells those apart.
 */
bool ReadDownloadFile(const QString &path, QByteArray &bytes, std::shared_ptr<const void> &storage,
                      qint64 &groesse, qint64 &zeitMs)
{
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0)
        return false;
    bool ok = st.st_size >= 0 && st.st_size <= std::numeric_limits<qsizetype>::max() / 2;
    if (ok) {
        groesse = qint64(st.st_size);
        zeitMs = ModificationMs(st);
        std::shared_ptr<void> speicher =
            groesse >= MappedReadSize ? MappedBytes(std::size_t(groesse)) : nullptr;
        if (!speicher)
            bytes.resize(qsizetype(groesse));
        char *daten = speicher ? static_cast<char *>(speicher.get()) : bytes.data();
        const qint64 gelesen = ReadUpTo(fd, daten, groesse);
        ok = gelesen >= 0;
        if (ok && gelesen == groesse) {
            // A file that grew since its size was taken is read on to its end.
            char mehr[4096];
            for (qint64 n; ok && (n = ReadUpTo(fd, mehr, qint64(sizeof mehr))) != 0;) {
                ok = n > 0;
                if (ok && speicher) {
                    bytes = QByteArray(daten, qsizetype(gelesen));
                    speicher.reset();
                }
                if (ok)
                    bytes.append(mehr, qsizetype(n));
            }
        }
        if (ok && speicher) {
            bytes = QByteArray::fromRawData(daten, qsizetype(gelesen));
            storage = std::move(speicher);
        } else if (ok && gelesen < groesse) {
            bytes.truncate(qsizetype(gelesen)); // shorter than its status said: what it holds
        }
    }
    ::close(fd);
    return ok;
}

bool isAllFF(QByteArrayView raw)
{
    for (const char c : raw) {
        if (static_cast<unsigned char>(c) != 0xFF)
            return false;
    }
    return true;
}

TDTCODateTime wholeDay(TDTCODateTime t)
{
    return std::floor(t);
}

} // namespace

/**
 * The reader of one download image: a checked cursor over the bytes, the start of the signed
 * data of the current block, and one reader per block type (Annex IB Appendix 7, TREP 01..05
 * and the status-file blocks 0x11..0x15).
 */
class TDTCOParser final
{
public:
    TDTCOParser(TObjDTCO &model, const QByteArray &bytes, bool processMessages)
        : m(model), m_reader(bytes), m_processMessages(processMessages)
    {
    }

    void Parse()
    {
        m.Lesung = Neu<TDTCO_Obj_Header_Lesung>();
        for (;;) {
            if (m_reader.Remaining() == 0)
                return; // clean end at a block boundary
            const std::uint8_t marker = ReadByte(ErrHeader);
            const std::uint8_t trep = ReadByte(ErrHeader);
            if (marker != BlockMarker)
                throw TDTCOFehler(ErrHeader);
            m_signaturStart = m_reader.Offset();
            switch (trep) {
            case 0x01:
                ReadUeberblick();
                break;
            case 0x02:
                ReadTaetigkeiten();
                break;
            case 0x03:
                ReadEreignisseStoerungen();
                break;
            case 0x04:
                ReadGeschwindigkeit();
                break;
            case 0x05:
                ReadTechnischeDaten();
                break;
            case 0x11:
                ReadGeschwindigkeitsprofil();
                break;
            case 0x12:
                ReadUnfallaufzeichnung();
                break;
            case 0x13:
                ReadDrehzahlprofil();
                break;
            case 0x14:
                ReadEingangszustand();
                break;
            case 0x15:
                ReadSystemlogbuch();
                break;
            default:
                throw TDTCOFehler(ErrHeader);
            }
            ProcessMessages();
        }
    }

private:
    /** A new record object of the model, placed in its record blocks. */
    template <typename T> T *Neu()
    {
        static_assert(sizeof(T) <= RecordBlocks::BlockSize &&
                      alignof(T) <= alignof(std::max_align_t));
        T *raw = new (m.m_recordBlocks.Allocate(sizeof(T), alignof(T))) T();
        if (m.addRecord(RecordPtr(raw, RecordDeleter{true})) < 0)
            throw TDTCOFehler(m.FehlerText());
        return raw;
    }

    void ProcessMessages()
    {
        if (m_processMessages && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }

    // --- counting reads ---------------------------------------------------------------
    /** Raises `fehler` on a short read, otherwise counts the n bytes just taken. */
    template <typename V> V Counted(V value, qsizetype n, const QString &fehler = ErrStructure)
    {
        if (!m_reader.Ok())
            throw TDTCOFehler(fehler);
        m.GelesenGesamt += n;
        return value;
    }

    QByteArrayView ReadView(qsizetype n, const QString &fehler = ErrStructure)
    {
        return Counted(m_reader.ReadView(n), n, fehler);
    }

    std::uint8_t ReadByte(const QString &fehler = ErrStructure)
    {
        return Counted(m_reader.ReadU8(), 1, fehler);
    }

    std::uint32_t ReadWord() { return Counted<std::uint32_t>(m_reader.ReadU16BE(), 2); }

    std::uint32_t ReadOdometer() { return Counted(m_reader.ReadU24BE(), 3); }

    std::uint32_t ReadTimeRealRaw() { return Counted(m_reader.ReadU32BE(), 4); }

    TDTCODateTime ReadTimeReal() { return TimeRealToDateTime(ReadTimeRealRaw()); }

    /** Text(n): the bytes up to the first 0 byte; the rest of the n bytes is dropped. */
    QByteArrayView ReadTextView(int n)
    {
        const QByteArrayView p = ReadView(n);
        const qsizetype len = p.indexOf('\0');
        return len < 0 ? p : p.first(len);
    }

    QByteArray ReadTextRaw(int n) { return ReadTextView(n).toByteArray(); }

    QString ReadText(int n) { return Windows1252ToStr(ReadTextView(n)); }

    /** BCD(n): packed decimal digits, high nibble first (at most the last nine digits). */
    std::int32_t ReadBCD(int n)
    {
        const QByteArrayView bytes = ReadView(n);
        const auto p = [&bytes](int i) { return std::uint8_t(bytes[i]); };
        const int first = n > 5 ? n - 5 : 0;
        std::int32_t value = 0;
        for (int i = first; i < n; ++i) {
            if (!(n >= 5 && i == first))
                value = value * 10 + (p(i) >> 4);
            value = value * 10 + (p(i) & 0x0F);
        }
        return value;
    }

    QByteArray ReadCertificate() { return ReadView(CertificateSize, ErrCertificate).toByteArray(); }

    void AddNote(int nr)
    {
        QString &text = m_notenTexte[std::size_t(nr - 275)];
        if (text.isEmpty())
            text = Meldung(nr); // translated once per file
        m.m_offeneMeldungen.append(text);
    }

    const QString &Unbekannt()
    {
        if (m_unbekannt.isEmpty())
            m_unbekannt = TachoTr("unbekannt");
        return m_unbekannt;
    }

    std::int32_t PruefeCodepage(std::uint8_t codepage, int note)
    {
        if (codepage == 255) {
            AddNote(note);
            return 1;
        }
        return codepage;
    }

    QString PruefeNamensfeld(QByteArrayView raw, const QString &text, int note)
    {
        if (raw.isEmpty() || isAllFF(raw)) {
            AddNote(note);
            return Unbekannt();
        }
        return text;
    }

    /**
     * FullCardNumber (Annex IB 2.73): the same 18 bytes give the same number and the same
     * notes, so the last few numbers read are kept with their notes: a driver's card, met in
     * hundreds of records, and the empty number of records without card are decoded once.
     */
    TDTCO_Rec_CardIdent ReadFullCardNumber()
    {
        if (m_reader.Remaining() < FullCardNumberSize)
            return DecodeFullCardNumber(); // fails where the bytes end, as it always did
        TByteReader vorschau = m_reader;
        const QByteArrayView roh = vorschau.ReadView(FullCardNumberSize);
        for (const TGelesenenummer &n : m_letzteNummern) {
            if (n.Belegt && roh == QByteArrayView(n.Roh.data(), FullCardNumberSize)) {
                ReadView(FullCardNumberSize);
                m.m_offeneMeldungen.append(n.Noten);
                return n.Ident;
            }
        }
        TGelesenenummer &n = m_letzteNummern[m_naechsteNummer];
        m_naechsteNummer = (m_naechsteNummer + 1) % m_letzteNummern.size();
        std::copy_n(roh.data(), FullCardNumberSize, n.Roh.data());
        const qsizetype noten = m.m_offeneMeldungen.size();
        n.Belegt = false; // until its decoding is through
        n.Ident = DecodeFullCardNumber();
        n.Noten = m.m_offeneMeldungen.mid(noten);
        n.Belegt = true;
        return n.Ident;
    }

    TDTCO_Rec_CardIdent DecodeFullCardNumber()
    {
        TDTCO_Rec_CardIdent ident;
        ident.Kartentyp = ReadByte();
        if (ident.Kartentyp == 255) {
            ident.Kartentyp = 1;
            AddNote(283);
        }
        ident.Nation = ReadByte();
        if (ident.Nation == 255) {
            ident.Nation = 52;
            AddNote(284);
        }
        QByteArrayView raw;
        if (ident.Kartentyp == 1) {
            raw = ReadTextView(14);
        } else {
            raw = ReadTextView(13);
            ident.Folgeindex = ReadText(1);
        }
        ident.Ersatzindex = ReadText(1);
        ident.Erneuerungsindex = ReadText(1);
        ident.Nummer = PruefeNamensfeld(raw, Windows1252ToStr(raw), 285);
        return ident;
    }

    TDTCO_Rec_VehicleIdent ReadVehicleRegistration(bool mitVIN)
    {
        TDTCO_Rec_VehicleIdent v;
        if (mitVIN)
            v.VIN = ReadText(17);
        v.Nation = ReadByte();
        v.Codepage = ReadByte();
        v.Kennzeichen = ReadText(13);
        return v;
    }

    /** A Name without checks: code page, converted text, raw text as hexadecimal. */
    void ReadName(std::int32_t &codepage, QString &text, QString &hex)
    {
        codepage = ReadByte();
        const QByteArray raw = ReadTextRaw(35);
        text = CodepageTextToStr(codepage, raw);
        hex = hexText(raw);
    }

    void ReadAdresse(TDTCO_Rec_Adressdata &a)
    {
        ReadName(a.Codepage, a.Name, a.NameHex);
        ReadName(a.Codepage, a.Adresse, a.AdresseHex);
    }

    void ReadSignature(int block, TDTCODateTime tag)
    {
        const QByteArrayView signiert = m_reader.ReadSince(m_signaturStart);
        const QByteArrayView signatur = ReadView(SignatureSize);
        m.m_signaturen->PruefeSignatur(block, signiert, signatur, tag);
    }

    void Widen(TDTCODateTime zeit)
    {
        TDTCO_Obj_Header_Lesung *l = m.Lesung;
        if (l->Von == 0 || zeit < l->Von)
            l->Von = zeit;
        if (zeit > l->Bis)
            l->Bis = zeit;
    }

    // --- block readers ----------------------------------------------------------------
    void ReadUeberblick()
    {
        auto *u = Neu<TDTCO_Obj_Header_Ueberblick>();
        m.Ueberblick = u;
        u->MSZertifikat.Daten = ReadCertificate();
        u->MSZertifikat.Hex = hexText(u->MSZertifikat.Daten);
        u->VUZertifikat.Daten = ReadCertificate();
        u->VUZertifikat.Hex = hexText(u->VUZertifikat.Daten);
        m.MSZertifikat = u->MSZertifikat.Daten;
        m.VUZertifikat = u->VUZertifikat.Daten;
        m.m_signaturen->SetCertificates(m.MSZertifikat, m.VUZertifikat);
        m_signaturStart = m_reader.Offset(); // the signed data begin with the VIN
        u->Fahrzeug = ReadVehicleRegistration(true);
        u->AktuelleZeit = ReadTimeReal();
        u->DownloadVon = ReadTimeReal();
        u->DownloadBis = ReadTimeReal();
        u->SteckplatzStatus = ReadByte();
        u->DownloadAktivitaet.Downloadzeit = ReadTimeReal();
        u->DownloadAktivitaet.Karte = ReadFullCardNumber();
        ReadName(u->DownloadAktivitaet.Codepage, u->DownloadAktivitaet.Firma,
                 u->DownloadAktivitaet.FirmaHex);

        const int sperren = ReadByte();
        for (int i = 0; i < sperren; ++i) {
            auto *s = Neu<TDTCO_Obj_Unternehmenssperreintrag>();
            s->SperreVon = ReadTimeReal();
            s->SperreBis = ReadTimeReal();
            ReadAdresse(s->Firma);
            s->Firmenkarte = ReadFullCardNumber();
            if (!m.LetzteSperre || s->SperreVon > m.LetzteSperre->SperreVon)
                m.LetzteSperre = s;
        }
        const int kontrollen = ReadByte();
        for (int i = 0; i < kontrollen; ++i) {
            auto *k = Neu<TDTCO_Obj_Kontrolleintrag>();
            k->Kontrolltyp = ReadByte();
            k->Kontrollzeit = ReadTimeReal();
            k->Kontrollkarte = ReadFullCardNumber();
            k->ZeitraumVon = ReadTimeReal();
            k->ZeitraumBis = ReadTimeReal();
            if (!m.LetzteKontrolle || k->Kontrollzeit > m.LetzteKontrolle->Kontrollzeit)
                m.LetzteKontrolle = k;
        }
        ReadSignature(0, 0);
    }

    void FlushMeldungen(TDTCODateTime entnahme)
    {
        if (m.m_offeneMeldungen.isEmpty())
            return;
        m.m_meldungen.append(
            QString(Meldung(275)).replace(QLatin1String("%s"), TachoDatumZeitToStr(entnahme)));
        for (const QString &note : std::as_const(m.m_offeneMeldungen))
            m.m_meldungen.append(QStringLiteral(" -") + note);
        m.m_offeneMeldungen.clear();
    }

    /**
     * A holder name of 35 bytes after its code page: the text checked (notes `codepageNote`
     * and `nameNote`) and its bytes in hex; gives the code page.
     */
    std::int32_t ReadPruefName(QString &name, QString &hex, int codepageNote, int nameNote)
    {
        const std::int32_t codepage = PruefeCodepage(ReadByte(), codepageNote);
        const QByteArray raw = ReadTextRaw(35);
        name = PruefeNamensfeld(raw, CodepageTextToStr(codepage, raw), nameNote);
        hex = hexText(raw);
        return codepage;
    }

    void ReadKartensteckdaten()
    {
        auto *k = Neu<TDTCO_Obj_Kartensteckdaten>();
        ReadPruefName(k->Nachname, k->NachnameHex, 276, 277);
        k->Codepage = ReadPruefName(k->Vorname, k->VornameHex, 278, 279);
        k->Karte = ReadFullCardNumber();
        k->Ablaufdatum = ReadTimeReal();
        k->Einsteckzeit = ReadTimeReal();
        const std::uint32_t kmEin = ReadOdometer();
        const std::uint8_t slot = ReadByte();
        k->Entnahmezeit = ReadTimeReal();
        k->KmEntnahme = std::int32_t(ReadOdometer());
        k->VorherigesFahrzeug = ReadVehicleRegistration(false);
        k->VorherigeEntnahme = ReadTimeReal();
        k->ManuelleEingabe = ReadByte();

        k->KmEinstecken = std::int32_t(kmEin);
        if (kmEin == OdometerUnset) {
            k->KmEinstecken = k->KmEntnahme;
            AddNote(280);
        }
        if (k->Einsteckzeit > k->Entnahmezeit) {
            k->Einsteckzeit = k->Entnahmezeit;
            AddNote(281);
        }
        if (slot == 0 || slot == 255) {
            if (slot == 255)
                AddNote(282);
            k->SetSteckplatz(0);
            if (!m.LetzteKarteFahrer || k->Einsteckzeit > m.LetzteKarteFahrer->Einsteckzeit)
                m.LetzteKarteFahrer = k;
        } else if (slot == 1) {
            k->SetSteckplatz(1);
            if (!m.LetzteKarteBeifahrer || k->Einsteckzeit > m.LetzteKarteBeifahrer->Einsteckzeit)
                m.LetzteKarteBeifahrer = k;
        } else {
            throw TDTCOFehler(ErrStructure);
        }
        Widen(k->Einsteckzeit);
        Widen(k->Entnahmezeit);
        FlushMeldungen(k->Entnahmezeit);
    }

    void SetzeBeginn(TDTCO_Obj_Taetigkeiten *t, TDTCODateTime tag)
    {
        // A minute of 1440 or more that a later usable change follows keeps its minute; its
        // begin stays at the start of the day.
        const int minute = (t->Minute >= 0 && t->Minute < 1440) ? t->Minute : 0;
        t->Beginn = tag + double(minute) / 1440.0;
        m.SetDatenZeitraum(t->Beginn);
        Widen(t->Beginn);
    }

    void ReadTaetigkeiten()
    {
        m.m_offeneMeldungen.clear();
        auto *kopf = Neu<TDTCO_Obj_Header_NullUhrDaten>();
        kopf->Datum = ReadTimeReal();
        kopf->KmMitternacht = std::int32_t(ReadOdometer());
        m.m_tagesKoepfe.push_back(kopf);
        if (!m.LetzterTag || kopf->Datum > m.LetzterTag->Datum)
            m.LetzterTag = kopf;
        const TDTCODateTime tag = wholeDay(kopf->Datum);

        const int karten = int(ReadWord());
        for (int i = 0; i < karten; ++i)
            ReadKartensteckdaten();

        const int wechsel = int(ReadWord());
        std::array<int, 2> unbrauchbar{0, 0};
        std::array<std::vector<TDTCO_Obj_Taetigkeiten *>, 2> offen;
        for (int i = 0; i < wechsel; ++i) {
            auto *t = Neu<TDTCO_Obj_Taetigkeiten>();
            const std::uint32_t w = ReadWord();
            // ActivityChangeInfo 'scpaattttttttttt' (Annex IB 2.1).
            t->Steckplatz = std::uint8_t((w >> 15) & 1);
            t->Team = std::int32_t((w >> 14) & 1);
            t->KarteNichtGesteckt = std::uint8_t((w >> 13) & 1);
            t->Taetigkeit = std::uint8_t((w >> 11) & 3);
            t->Minute = std::int32_t(w & 0x7FF);
            const int s = t->Steckplatz;
            if (t->Minute == 0 || t->Minute >= 1440) {
                if (unbrauchbar[s]++ == 0)
                    t->Minute = 0;
                else
                    offen[s].push_back(t);
            } else {
                offen[s].clear();
            }
            SetzeBeginn(t, tag);
        }
        for (auto &liste : offen) {
            for (TDTCO_Obj_Taetigkeiten *t : liste) {
                t->Minute = 1439;
                SetzeBeginn(t, tag);
            }
        }

        const int orte = ReadByte();
        for (int i = 0; i < orte; ++i) {
            auto *o = Neu<TDTCO_Obj_Ortsdaten>();
            o->Karte = ReadFullCardNumber();
            o->Zeit = ReadTimeReal();
            o->Eintragsart = ReadByte();
            if (o->Eintragsart > 5)
                throw TDTCOFehler(ErrStructure);
            o->Land = ReadByte();
            o->Region = ReadByte();
            o->Km = std::int32_t(ReadOdometer());
        }

        const int bedingungen = int(ReadWord());
        for (int i = 0; i < bedingungen; ++i) {
            auto *b = Neu<TDTCO_Obj_SpecficEvent>();
            b->Zeit = ReadTimeReal();
            b->Bedingung = ReadByte();
            if (b->Bedingung > 3)
                throw TDTCOFehler(ErrStructure);
        }
        ReadSignature(1, kopf->Datum);
    }

    void ReadStoerungFelder(TDTCO_Obj_StoerungBasis *s)
    {
        s->Typ = ReadByte();
        s->Zweck = ReadByte();
        s->Beginn = ReadTimeReal();
        s->Ende = ReadTimeReal();
        s->KarteFahrerBeginn = ReadFullCardNumber();
        s->KarteBeifahrerBeginn = ReadFullCardNumber();
        s->KarteFahrerEnde = ReadFullCardNumber();
        s->KarteBeifahrerEnde = ReadFullCardNumber();
    }

    void ReadEreignisseStoerungen()
    {
        auto *kopf = Neu<TDTCO_Obj_Header_EreignisseStoerungen>();
        const int stoerungen = ReadByte();
        for (int i = 0; i < stoerungen; ++i)
            ReadStoerungFelder(Neu<TDTCO_Obj_Stoerung>());
        const int ereignisse = ReadByte();
        for (int i = 0; i < ereignisse; ++i) {
            auto *e = Neu<TDTCO_Obj_Ereignis>();
            ReadStoerungFelder(e);
            e->AnzahlAehnliche = ReadByte();
        }
        kopf->LetzteUeberschreitungsKontrolle = ReadTimeReal();
        kopf->ErsteUeberschreitungSeit = ReadTimeReal();
        kopf->AnzahlUeberschreitungen = ReadByte();
        const int ueberschreitungen = ReadByte();
        for (int i = 0; i < ueberschreitungen; ++i) {
            auto *u = Neu<TDTCO_Obj_GeschwindigkeitUeberschreitungen>();
            u->Typ = ReadByte();
            u->Zweck = ReadByte();
            u->Beginn = ReadTimeReal();
            u->Ende = ReadTimeReal();
            u->MaxGeschwindigkeit = ReadByte();
            u->DurchschnittGeschwindigkeit = ReadByte();
            u->KarteFahrerBeginn = ReadFullCardNumber();
            u->AnzahlAehnliche = ReadByte();
        }
        const int einstellungen = ReadByte();
        for (int i = 0; i < einstellungen; ++i) {
            auto *z = Neu<TDTCO_Obj_Zeiteinstellungen>();
            z->AlteZeit = ReadTimeReal();
            z->NeueZeit = ReadTimeReal();
            ReadAdresse(z->Werkstatt);
            z->Werkstattkarte = ReadFullCardNumber();
        }
        ReadSignature(2, 0);
    }

    void ReadGeschwindigkeit()
    {
        Neu<TDTCO_Obj_Header_Geschwindigkeitsaufzeichnung>();
        m.GeschwindigkeitVon = 0;
        m.GeschwindigkeitBis = 0;
        const int bloecke = int(ReadWord());
        // The whole minutes there are read from one view of their bytes. A minute cut by the
        // end of the bytes then stops the load where its bytes end, as it always did.
        const qsizetype ganze =
            std::min<qsizetype>(bloecke, m_reader.Remaining() / TObjDTCO::SpeedMinuteSize);
        m.m_minuten.reserve(m.m_minuten.size() + std::size_t(ganze));
        const auto *p = reinterpret_cast<const std::uint8_t *>(
            ReadView(ganze * TObjDTCO::SpeedMinuteSize).data());
        // The period of the block: its first begin and its end. Times grow with their TimeReal,
        // so the smallest and largest TimeReal give them, converted once. A minute without a
        // time counts from its second run (a fraction of a day below any real time).
        std::uint32_t kleinste = 0;
        std::uint32_t groesste = 0;
        TDTCODateTime ohneZeit = 0;
        bool mitZeit = false;
        std::size_t segmente = 0;
        for (qsizetype b = 0; b < ganze; ++b, p += TObjDTCO::SpeedMinuteSize) {
            const std::uint32_t zeit = qFromBigEndian<std::uint32_t>(p);
            const int anzahl = SpeedRunCount(p + 4);
            segmente += std::size_t(anzahl);
            m.m_minuten.push_back(p);
            if (!mitZeit || zeit > groesste)
                groesste = zeit;
            mitZeit = true;
            if (zeit != 0) {
                if (kleinste == 0 || zeit < kleinste)
                    kleinste = zeit;
            } else if (anzahl > 1) {
                std::array<std::uint8_t, 61> starts;
                SpeedRuns(p + 4, starts);
                if (ohneZeit == 0 || Sekunden[starts[1]] < ohneZeit)
                    ohneZeit = Sekunden[starts[1]];
            }
        }
        m.NeueSegmente(segmente);
        if (ohneZeit != 0)
            m.GeschwindigkeitVon = ohneZeit;
        else if (kleinste != 0)
            m.GeschwindigkeitVon = TimeRealToDateTime(kleinste);
        if (mitZeit)
            m.GeschwindigkeitBis = TimeRealToDateTime(groesste) + 60.0 / 86400.0;
        ProcessMessages();
        if (ganze < bloecke) {
            ReadTimeReal();
            ReadView(TObjDTCO::SpeedMinuteSize - 4);
        }
        ReadSignature(3, 0);
    }

    void ReadTechnischeDaten()
    {
        auto *t = Neu<TDTCO_Obj_Header_TechnischeDaten>();
        m.TechnischeDaten = t;
        ReadAdresse(t->Hersteller);
        t->Teilenummer = ReadText(16);
        t->Seriennummer = double(ReadTimeRealRaw());
        t->SerieMonat = ReadBCD(1);
        t->SerieJahr = ReadBCD(1);
        t->SerieTyp = ReadByte();
        t->SerieHersteller = ReadByte();
        t->SoftwareVersion = ReadText(4);
        t->SoftwareInstallation = ReadTimeReal();
        t->Herstellungsdatum = ReadTimeReal();
        t->Zulassungsnummer = ReadText(8);
        t->SensorSeriennummer = double(ReadTimeRealRaw());
        t->SensorMonat = ReadBCD(1);
        t->SensorJahr = ReadBCD(1);
        t->SensorTyp = ReadByte();
        t->SensorHersteller = ReadByte();
        t->SensorZulassungsnummer = ReadText(8);
        t->SensorErstePaarung = ReadTimeReal();
        const int kalibrierungen = ReadByte();
        for (int i = 0; i < kalibrierungen; ++i) {
            auto *k = Neu<TDTCO_Obj_Kalibrierungsaufzeichnung>();
            const std::uint8_t zweck = ReadByte();
            k->Zweck = (zweck >= 1 && zweck <= 4) ? zweck : 0;
            ReadAdresse(k->Werkstatt);
            k->Werkstattkarte = ReadFullCardNumber();
            k->KarteAblauf = ReadTimeReal();
            k->Fahrzeug = ReadVehicleRegistration(true);
            k->W = std::int32_t(ReadWord());
            k->K = std::int32_t(ReadWord());
            k->L = std::int32_t(ReadWord());
            k->Reifengroesse = ReadText(15);
            k->ZulGeschwindigkeit = ReadByte();
            k->KmAlt = std::int32_t(ReadOdometer());
            k->KmNeu = std::int32_t(ReadOdometer());
            k->ZeitAlt = ReadTimeReal();
            k->ZeitNeu = ReadTimeReal();
            k->NaechsteKalibrierung = ReadTimeReal();
            if (!m.LetzteKalibrierung || k->ZeitAlt > m.LetzteKalibrierung->ZeitAlt)
                m.LetzteKalibrierung = k;
        }
        ReadSignature(4, 0);
    }

    void ReadGeschwindigkeitsprofil()
    {
        auto *kopf = Neu<TDTCO_Obj_Header_Geschwindigkeitsprofil>();
        const QByteArrayView klassen = ReadView(16);
        std::copy(klassen.begin(), klassen.end(), kopf->Klassen.begin());
        const int n = ReadByte();
        for (int i = 0; i < n; ++i)
            ReadProfil(Neu<TDTCO_Obj_Geschwindigkeitsprofil>());
    }

    /** A profile of a card's period: card, begin, end and the classes' values. */
    template <typename Profil> void ReadProfil(Profil *p)
    {
        p->Karte = ReadFullCardNumber();
        p->Beginn = ReadTimeReal();
        p->Ende = ReadTimeReal();
        for (auto &w : p->Werte)
            w = std::uint16_t(ReadWord());
        m.SetDatenZeitraum(p->Beginn);
    }

    void ReadUnfallaufzeichnung()
    {
        const int n = ReadByte();
        for (int i = 0; i < n; ++i) {
            auto *kopf = Neu<TDTCO_Obj_Header_GeschwAufzeichnungUnfall>();
            kopf->Kennung = ReadByte();
            kopf->Zeit = ReadTimeReal();
            m.SetDatenZeitraum(kopf->Zeit);
            for (int v = 0; v < 480; ++v)
                Neu<TDTCO_Obj_GeschwAufzeichnungUnfall>()->Wert = ReadByte();
        }
    }

    void ReadDrehzahlprofil()
    {
        auto *kopf = Neu<TDTCO_Obj_Header_Drehzahlprofil>();
        for (auto &k : kopf->Klassen)
            k = std::uint16_t(ReadWord());
        const int n = int(ReadWord());
        for (int i = 0; i < n; ++i)
            ReadProfil(Neu<TDTCO_Obj_Drehzahlprofil>());
    }

    void ReadEingangszustand()
    {
        Neu<TDTCO_Obj_Header_Eingangszustand>();
        const int n = int(ReadWord());
        for (int i = 0; i < n; ++i) {
            auto *e = Neu<TDTCO_Obj_Eingangszustand>();
            e->Zustand = ReadByte();
            e->Zeit = ReadTimeReal();
            m.SetDatenZeitraum(e->Zeit);
        }
    }

    void ReadSystemlogbuch()
    {
        Neu<TDTCO_Obj_Header_Systemlogbuch>();
        const int n = int(ReadWord());
        for (int i = 0; i < n; ++i) {
            auto *s = Neu<TDTCO_Obj_Systemlogbuch>();
            s->Zeit = ReadTimeReal();
            s->Wert1 = std::int32_t(ReadWord());
            s->Text1 = ReadText(13);
            s->Wert2 = std::uint16_t(ReadWord());
            s->Wert3 = std::uint16_t(ReadWord());
            s->Wert4 = std::uint16_t(ReadWord());
            s->Text2 = ReadText(40);
        }
    }

    TObjDTCO &m;
    TByteReader m_reader;
    qsizetype m_signaturStart = 0;
    bool m_processMessages;
    std::array<QString, 11> m_notenTexte; // notes 275 to 285, translated on first use
    static constexpr qsizetype FullCardNumberSize = 18;
    struct TGelesenenummer
    {
        bool Belegt = false;
        std::array<char, FullCardNumberSize> Roh{};
        TDTCO_Rec_CardIdent Ident;
        QStringList Noten; // the notes its decoding gave
    };
    std::array<TGelesenenummer, 4> m_letzteNummern;
    std::size_t m_naechsteNummer = 0;
    QString m_unbekannt;
};

// --- TObjDTCO ------------------------------------------------------------------------------

bool MayBeVehicleUnitFile(const QString &fileName)
{
    // Not blocking on a FIFO: a file that gives no two bytes at once is left to its load.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return true;
    unsigned char kopf[2] = {};
    ssize_t n = 0;
    while (n < 2) {
        const ssize_t r = ::read(fd, kopf + n, std::size_t(2 - n));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        n += r;
    }
    ::close(fd);
    return n < 2 || (kopf[0] == BlockMarker && IsReadBlockType(kopf[1]));
}

void ClearDTCOStatistik(TRecStatistik &rec)
{
    rec = TRecStatistik{};
}

TObjDTCO::TObjDTCO() : TObjDTCO(std::make_unique<TDTCOSignatures>()) {}

namespace {

/**
 * The storage a freed model leaves for the next one: a model made for each file (as the series
 * import makes them) then fills the record blocks, segments and list entries of the one before
 * instead of allocating them anew, and frees none of them at its end. One model's storage is
 * kept at a time; it lives for the whole program.
 */
struct TSpeicherVorrat
{
    std::mutex Sperre;
    std::unique_ptr<TObjDTCO> Modell; // cleared; holds the storage while Voll
    bool Voll = false;
};

TSpeicherVorrat &SpeicherVorrat()
{
    static auto *vorrat = new TSpeicherVorrat; // never freed: models may end after exit
    return *vorrat;
}

thread_local bool t_vorratBauen = false; // the kept model itself is being made or freed

} // namespace

TObjDTCO::TObjDTCO(std::unique_ptr<TDTCOSignatures> signaturen)
    : m_signaturen(std::move(signaturen))
{
    if (!m_signaturen)
        m_signaturen = std::make_unique<TDTCOSignatures>();
    ClearDTCOStatistik(m_statistik);
    ResetVerweise();
    if (t_vorratBauen)
        return;
    TSpeicherVorrat &vorrat = SpeicherVorrat();
    const std::lock_guard sperre(vorrat.Sperre);
    if (vorrat.Voll) {
        tauscheSpeicher(*vorrat.Modell);
        vorrat.Voll = false;
    }
}

TObjDTCO::~TObjDTCO()
{
    if (t_vorratBauen)
        return;
    Clear();
    TSpeicherVorrat &vorrat = SpeicherVorrat();
    const std::lock_guard sperre(vorrat.Sperre);
    if (vorrat.Voll)
        return;
    if (!vorrat.Modell) {
        t_vorratBauen = true;
        vorrat.Modell = std::make_unique<TObjDTCO>(
            std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults()));
        t_vorratBauen = false;
    }
    tauscheSpeicher(*vorrat.Modell);
    vorrat.Voll = true;
}

void TObjDTCO::tauscheSpeicher(TObjDTCO &anderes) noexcept
{
    using std::swap;
    swap(m_recordBlocks, anderes.m_recordBlocks);
    swap(m_besitz, anderes.m_besitz);
    swap(m_segmentLaeufe, anderes.m_segmentLaeufe);
    swap(m_zeitachsenObjekte, anderes.m_zeitachsenObjekte);
    swap(m_minuten, anderes.m_minuten);
    swap(m_segmentBloecke, anderes.m_segmentBloecke);
    swap(m_tagesKoepfe, anderes.m_tagesKoepfe);
    swap(m_zeitachse, anderes.m_zeitachse);
    swap(m_summen, anderes.m_summen);
    swap(m_ereignisse, anderes.m_ereignisse);
    swap(m_fahrer, anderes.m_fahrer);
    swap(m_tage, anderes.m_tage);
    swap(m_uniEreignisse, anderes.m_uniEreignisse);
    swap(m_ortsdaten, anderes.m_ortsdaten);
    swap(m_drehzahlprofile, anderes.m_drehzahlprofile);
    swap(m_geschwindigkeitsprofile, anderes.m_geschwindigkeitsprofile);
    swap(m_unfallaufzeichnungen, anderes.m_unfallaufzeichnungen);
    swap(m_eingangszustaende, anderes.m_eingangszustaende);
}

void TObjDTCO::beginFile()
{
    m_signaturen->StartFile(); // key choice, certificates and results of the last file
    MSZertifikat.clear();
    VUZertifikat.clear();
    ClearDTCOStatistik(m_statistik);
}

bool TObjDTCO::LoadFromFile(const QString &fileName, bool nurDateiInfo, bool processMessages)
{
    beginFile();
    std::shared_ptr<const void> speicher;
    QByteArray bytes;
    qint64 groesse = 0;
    qint64 zeitMs = 0;
    if (ReadDownloadFile(fileName, bytes, speicher, groesse, zeitMs)) {
        DateiGroesse = groesse;
        DateiDatum = QDateTimeToDateTime(QDateTime::fromMSecsSinceEpoch(zeitMs));
    } else {
        const QFileInfo info(fileName);
        if (!info.isFile())
            return false;
        DateiGroesse = info.size();
        DateiDatum = 0;
        const QDateTime modified = info.lastModified();
        if (modified.isValid())
            DateiDatum = QDateTimeToDateTime(modified);
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = ReadWholeFile(file);
    }
    DateiCRC = TachoCRC16(bytes); // GetFileCRC16 of the whole file, from the bytes just read
    if (nurDateiInfo)
        return true;
    return LadeDaten(bytes, processMessages, std::move(speicher));
}

bool TObjDTCO::LoadFromStream(QIODevice &stream, bool processMessages)
{
    beginBytes();
    if (!stream.isSequential())
        stream.seek(0);
    return LadeDaten(stream.readAll(), processMessages);
}

void TObjDTCO::beginBytes()
{
    beginFile();
    DateiGroesse = 0;
    DateiCRC = 0;
    DateiDatum = 0;
}

bool TObjDTCO::LoadFromBytes(const QByteArray &bytes, bool processMessages)
{
    beginBytes();
    return LadeDaten(bytes, processMessages);
}

bool TObjDTCO::LadeDaten(const QByteArray &bytes, bool processMessages,
                         std::shared_ptr<const void> storage)
{
    const auto fehler = [this](const QString &text) {
        if (m_fehlerText.isEmpty())
            m_fehlerText = text;
        return false;
    };
    try {
        Clear();
        m_meldungen.clear();
        m_offeneMeldungen.clear();
        // The minutes of detailed speed point into the bytes: they are kept, shared, with the
        // storage that holds them, or copied where they are only lent (raw data owns no
        // storage: its capacity is 0).
        if (storage) {
            m_daten = bytes;
            m_datenSpeicher = std::move(storage);
        } else {
            m_daten = bytes.capacity() >= bytes.size()
                          ? bytes
                          : QByteArray(bytes.constData(), bytes.size());
        }
        TDTCOParser parser(*this, m_daten, processMessages);
        parser.Parse();
        return true;
    } catch (const TDTCOFehler &e) {
        return fehler(e.Text());
    } catch (const std::bad_alloc &) {
        return fehler(QStringLiteral("DTCO-Signature: out of memory"));
    } catch (const std::exception &e) {
        return fehler(QString::fromLocal8Bit(e.what()));
    }
}

void TObjDTCO::setError(std::uint8_t code, const QString &text)
{
    m_fehlerCode = code;
    m_fehlerText = text;
}

void TObjDTCO::ZaehleObjekt(std::int32_t art)
{
    TRecStatistik &s = m_statistik;
    ++s.Gesamt;
    switch (art) {
    case 0:
        ++s.Anzahl0;
        break;
    case 1000:
        ++s.Anzahl1000;
        break;
    case 1020:
        ++s.Anzahl1020;
        break;
    case 1010:
        ++s.Anzahl1010;
        break;
    case 2000:
        ++s.Anzahl2000;
        break;
    case 2010:
        ++s.Anzahl2010;
        break;
    case 2020:
        ++s.Anzahl2020;
        break;
    case 2030:
        ++s.Anzahl2030;
        break;
    case 2040:
        ++s.Anzahl2040;
        break;
    case 3000:
        ++s.Anzahl3000;
        break;
    case 3020:
        ++s.Anzahl3020;
        break;
    case 3010:
        ++s.Anzahl3010;
        break;
    case 3030:
        ++s.Anzahl3030;
        break;
    case 3040:
        ++s.Anzahl3040;
        break;
    case 4000:
        ++s.Anzahl4000;
        break;
    case 4010:
        ++s.Anzahl4010;
        break;
    case 5000:
        ++s.Anzahl5000;
        break;
    case 5010:
        ++s.Anzahl5010;
        break;
    case 6000:
        ++s.Anzahl6000;
        break;
    default:
        ++s.AnzahlSonstige;
        break;
    }
}

void *RecordBlocks::Allocate(std::size_t size, std::size_t alignment)
{
    Q_ASSERT(size <= BlockSize && alignment <= alignof(std::max_align_t));
    m_used = (m_used + alignment - 1) / alignment * alignment;
    if (m_block < m_blocks.size() && m_used + size > BlockSize) {
        ++m_block;
        m_used = 0;
    }
    if (m_block == m_blocks.size()) {
        // operator new[] gives storage aligned for any object of a fundamental alignment.
        m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(BlockSize));
        m_used = 0;
#if defined(DROVANA_RECORD_POISONING)
        ASAN_POISON_MEMORY_REGION(m_blocks.back().get(), BlockSize);
#endif
    }
    void *platz = m_blocks[m_block].get() + m_used;
    m_used += size;
#if defined(DROVANA_RECORD_POISONING)
    ASAN_UNPOISON_MEMORY_REGION(platz, size);
#endif
    return platz;
}

void RecordBlocks::Reset()
{
#if defined(DROVANA_RECORD_POISONING)
    for (const auto &block : m_blocks)
        ASAN_POISON_MEMORY_REGION(block.get(), BlockSize);
#endif
    m_block = 0;
    m_used = 0;
}

int TObjDTCO::AddObjekt(std::unique_ptr<TDTCO_Obj_Basis> objekt)
{
    return addRecord(RecordPtr(objekt.release(), RecordDeleter{false}));
}

int TObjDTCO::addRecord(RecordPtr objekt)
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    try {
        const std::int32_t art = objekt->Art;
        TDTCO_Obj_Basis *satz = objekt.get();
        m_besitz.push_back(std::move(objekt));
        if (art == DTCOArt::Kartensteckdaten || art == DTCOArt::Taetigkeit ||
            art == DTCOArt::SpecificEvent) {
            try {
                m_zeitachsenObjekte.push_back(satz);
            } catch (...) {
                m_besitz.pop_back();
                throw;
            }
        }
        ZaehleObjekt(art);
        return GetObjektAnzahl() - 1;
    } catch (const std::exception &e) {
        setError(2, QString::fromLocal8Bit(e.what()));
        return -1;
    }
}

void TObjDTCO::NeueSegmente(std::size_t n)
{
    if (n == 0)
        return;
    const std::size_t platz = std::size_t(GetObjektAnzahl());
    if (m_segmentLaeufe.empty() ||
        m_segmentLaeufe.back().ErsterIndex + m_segmentLaeufe.back().Anzahl != platz)
        m_segmentLaeufe.push_back({platz, 0, m_segmentAnzahl});
    m_segmentLaeufe.back().Anzahl += n;
    m_segmentAnzahl += n;
    m_segmenteOffen.store(true, std::memory_order_release);
    m_statistik.Anzahl4010 += std::int32_t(n);
    m_statistik.Gesamt += std::int32_t(n);
}

void TObjDTCO::SegmenteAnlegen() const
{
    const std::lock_guard sperre(m_segmentSperre);
    if (!m_segmenteOffen.load(std::memory_order_acquire))
        return; // another thread made them meanwhile
    for (const std::uint8_t *minute : m_minuten) {
        const TDTCODateTime beginn = TimeRealToDateTime(qFromBigEndian<std::uint32_t>(minute));
        const std::uint8_t *werte = minute + 4;
        std::array<std::uint8_t, 61> starts;
        const int anzahl = SpeedRuns(werte, starts);
        for (int i = 0; i < anzahl; ++i) {
            const std::size_t block = m_segmentBenutzt / SegmentBlockGroesse;
            if (block == m_segmentBloecke.size()) {
                m_segmentBloecke.push_back(
                    std::make_unique<TDTCO_Obj_Geschwindigkeitsaufzeichnung[]>(
                        SegmentBlockGroesse));
            }
            TDTCO_Obj_Geschwindigkeitsaufzeichnung *seg =
                &m_segmentBloecke[block][m_segmentBenutzt % SegmentBlockGroesse];
            ++m_segmentBenutzt;
            const int start = starts[std::size_t(i)];
            seg->Beginn = beginn + Sekunden[start];
            seg->Dauer = Sekunden[starts[std::size_t(i) + 1] - start];
            seg->Geschwindigkeit = werte[std::size_t(start)];
        }
    }
    m_minuten.clear();
    m_daten = QByteArray();
    m_datenSpeicher.reset();
    m_segmenteOffen.store(false, std::memory_order_release);
}

TDTCO_Obj_Geschwindigkeitsaufzeichnung *TObjDTCO::Segment(std::size_t nummer) const
{
    if (m_segmenteOffen.load(std::memory_order_acquire))
        SegmenteAnlegen();
    return &m_segmentBloecke[nummer / SegmentBlockGroesse][nummer % SegmentBlockGroesse];
}

TDTCO_Obj_Basis *TObjDTCO::GetObjekt(int index) const
{
    if (index < 0 || index >= GetObjektAnzahl())
        return nullptr;
    const std::size_t platz = std::size_t(index);
    // The last run of segments that begins at or before the place.
    auto lauf =
        std::upper_bound(m_segmentLaeufe.begin(), m_segmentLaeufe.end(), platz,
                         [](std::size_t p, const TSegmentLauf &l) { return p < l.ErsterIndex; });
    std::size_t segmenteDavor = 0;
    if (lauf != m_segmentLaeufe.begin()) {
        --lauf;
        if (platz - lauf->ErsterIndex < lauf->Anzahl)
            return Segment(lauf->ErstesSegment + (platz - lauf->ErsterIndex));
        segmenteDavor = lauf->ErstesSegment + lauf->Anzahl;
    }
    return m_besitz[platz - segmenteDavor].get();
}

QString TObjDTCO::GetObjektSchluessel(int index) const
{
    const TDTCO_Obj_Basis *obj = GetObjekt(index);
    if (!obj)
        return {};
    return QStringLiteral("%1%2")
        .arg(obj->Art, 6, 10, QLatin1Char('0'))
        .arg(index + 1, 8, 10, QLatin1Char('0'));
}

TDTCO_Obj_Basis *TObjDTCO::Schritt(bool vorwaerts)
{
    if (vorwaerts) {
        if (m_position >= GetObjektAnzahl()) {
            m_eof = true;
            return nullptr;
        }
        TDTCO_Obj_Basis *obj = GetObjekt(m_position);
        if (obj) {
            ++m_position;
            m_eof = false;
        }
        return obj;
    }
    if (m_position >= 0 && m_position < GetObjektAnzahl()) {
        TDTCO_Obj_Basis *obj = GetObjekt(m_position);
        if (obj) {
            --m_position;
            m_eof = false;
        }
        return obj;
    }
    m_eof = true;
    return nullptr;
}

TDTCO_Obj_Basis *TObjDTCO::First()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    m_position = 0;
    return Schritt(true);
}

TDTCO_Obj_Basis *TObjDTCO::Next()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    if (m_eof)
        return nullptr;
    return Schritt(true);
}

TDTCO_Obj_Basis *TObjDTCO::Last()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    m_position = GetObjektAnzahl() - 1;
    return Schritt(false);
}

TDTCO_Obj_Basis *TObjDTCO::Prior()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    if (m_eof)
        return nullptr;
    return Schritt(false);
}

bool TObjDTCO::Clear()
{
    m_fehlerCode = 0;
    m_zeitachse.Clear();
    FahrerTageVerwerfen(); // drivers, days and events of the file before
    m_ortsdaten.Clear();
    m_drehzahlprofile.Clear();
    m_geschwindigkeitsprofile.Clear();
    m_unfallaufzeichnungen.Clear();
    m_eingangszustaende.Clear();
    // Lists that point into the objects go before the objects.
    m_ereignisse.Clear();
    m_tagesKoepfe.clear();
    m_zeitachsenObjekte.clear();
    m_besitz.clear();
    m_recordBlocks.Reset(); // their records are gone
    m_segmentLaeufe.clear();
    m_segmentAnzahl = 0;
    m_minuten.clear();
    m_daten = QByteArray();
    m_datenSpeicher.reset();
    m_segmenteOffen.store(false, std::memory_order_release);
    m_segmentBenutzt = 0; // the blocks stay for the next load
    m_eof = true;
    m_position = 0;
    ResetVerweise();
    return true;
}

void TObjDTCO::ResetVerweise()
{
    Lesung = nullptr;
    Ueberblick = nullptr;
    LetzteSperre = nullptr;
    LetzteKarteFahrer = nullptr;
    LetzteKarteBeifahrer = nullptr;
    TechnischeDaten = nullptr;
    LetzteKontrolle = nullptr;
    LetzteKalibrierung = nullptr;
    LetzteAktivitaet = nullptr;
    LetzterTag = nullptr;
    DatenVon = 0;
    DatenBis = 0;
    GeschwindigkeitVon = 0;
    GeschwindigkeitBis = 0;
}

int TObjDTCO::GetSignaturPruefergebnisAnzahl() const
{
    return m_signaturen->GetSignaturPruefergebnisAnzahl();
}

const TDTCOSignaturPruefergebnis *TObjDTCO::GetSignaturPruefergebnis(int index) const
{
    if (index < 0 || index >= GetSignaturPruefergebnisAnzahl())
        return nullptr;
    return &m_signaturen->GetSignaturPruefergebnis(index);
}

void TObjDTCO::AddSignaturPruefergebnis(int block, int art, const QString &text, int code,
                                        TDTCODateTime tag)
{
    m_signaturen->AddSignaturPruefergebnis(block, art, text, code, tag);
}

void TObjDTCO::ClearSignaturPruefergebnisse()
{
    m_signaturen->ClearSignaturPruefergebnisse();
}

bool TObjDTCO::SignaturPruefung() const
{
    return m_signaturen->SignaturPruefung();
}

void TObjDTCO::SetSignaturPruefung(bool an)
{
    m_signaturen->SetSignaturPruefung(an);
}

std::uint8_t TObjDTCO::ErcaSchluessel() const
{
    return m_signaturen->ErcaSchluessel();
}

void TObjDTCO::SetDatenZeitraum(TDTCODateTime zeit)
{
    if (DatenVon == 0 || DatenVon > zeit)
        DatenVon = zeit;
    if (DatenBis < zeit)
        DatenBis = zeit;
}

void TDTCOGeschwKomp::Add(std::int32_t dauer, std::int32_t wert)
{
    m_items.push_back(TDTCOGeschwItem{dauer > 0 ? dauer : 1, wert});
}

void TDTCOGeschwKomp::Komprimieren(std::int32_t toleranz)
{
    if (m_items.empty())
        return;
    std::size_t ziel = 0;
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        const TDTCOGeschwItem &next = m_items[i];
        TDTCOGeschwItem &cur = m_items[ziel];
        if (next.Wert >= cur.Wert - toleranz && next.Wert <= cur.Wert + toleranz)
            cur.Dauer += next.Dauer;
        else
            m_items[++ziel] = next;
    }
    m_items.resize(ziel + 1);
}
