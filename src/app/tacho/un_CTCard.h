#pragma once

#include "tu_hlibTy.h"
#include "un_CTApi.h"
#include "un_CTCardInfo.h"
#include "un_Signaturpruefung.h"
#include "upByteReader.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

/** Codes of the card object itself, kept in `TCTCard::LastError`. */
namespace CardFehler {
inline constexpr std::int32_t KeineApplikation = 0xFF01; ///< EF Application_Identification not read
inline constexpr std::int32_t UnbekannteKartenart = 0xFF02;
inline constexpr std::int32_t StrukturFehlt = 0xFF03;
inline constexpr std::int32_t StrukturZuGross = 0xFF04;
inline constexpr std::int32_t DateiErstellen = 0xFF05;  ///< file cannot be created
inline constexpr std::int32_t DateiOeffnen = 0xFF06;    ///< file cannot be opened
inline constexpr std::int32_t DateiLesen = 0xFF07;      ///< short read or damaged structure
inline constexpr std::int32_t DateiSchreiben = 0xFF08;  ///< short write
inline constexpr std::int32_t FalscherSatztyp = 0xFF09; ///< record type other than 0 and 1
} // namespace CardFehler

/** The elementary files of a generation-1 tachograph card that `TCTCard` holds an image of. */
enum TCTCardEF : int {
    efICC = 0,
    efIC,
    efApplicationIdentification,
    efCardCertificate,
    efCACertificate,
    efIdentification,
    efCardDownload, ///< 050E on driver cards, 0509 on workshop cards; one shared image
    efDrivingLicenceInfo,
    efEventsData,
    efFaultsData,
    efDriverActivityData,
    efVehiclesUsed,
    efPlaces,
    efCurrentUsage,
    efControlActivityData,
    efSpecificConditions,
    efCalibration,
    efCompanyActivityData,
    efControllerActivityData,
    efAnzahl
};

/** Fixed facts of one EF image: file identifier (Annex IB), capacity, signature index or -1. */
struct TCTCardEFInfo
{
    std::uint16_t Fid = 0;
    int Capacity = 0;
    int SignaturIndex = -1;
    const char *Name = "";
};

/** Facts of the image `ef` (0 .. efAnzahl-1). */
const TCTCardEFInfo &CardEFInfo(int ef);

/** Image of a file identifier; -1 for an EF the card object holds no image of (050B among them). */
int CardEFByFid(std::uint16_t fid);

/** Size of a generation-1 RSA signature. */
inline constexpr int CardSignaturLaenge = 128;

/**
 * Callbacks of the activity walk. `datum` is the record date as tachograph time (seconds since
 * 1970); setting `stop` ends the walk.
 */
using TCardTagCallback =
    std::function<void(std::uint32_t datum, int anwesenheit, int distanz, bool &stop)>;
using TCardAktivitaetCallback =
    std::function<void(std::uint32_t datum, int stunden, int minuten, int aktivitaet,
                       int kartenstatus, int fahrstatus, int slot, int nummer, bool &stop)>;

/**
 * A generation-1 tachograph card held as one byte image per elementary file, each with a
 * 128-byte signature area, filled from a card download file (or a card reader) and written back
 * as a card download file. Failures leave a code in `LastError()` (a `CardFehler` code here).
 */
class TCTCard : public TCTApi
{
public:
    TCTCard();
    ~TCTCard();
    TCTCard(const TCTCard &) = delete;
    TCTCard &operator=(const TCTCard &) = delete;

    /** Clears all data and signature present flags. */
    void ClearFlags();
    /** Empties the signed-EF table. */
    void ClearSignedEFTable() { m_Signaturen->ClearSignedEFTable(); }

    /** Opens `fileName` for reading and loads it (`LoadFromStream`); 0xFF06 when unreadable. */
    bool LoadFromFile(const QString &fileName, bool pruefeSignaturen);
    /** Reads a card download file from the start of `stream` into the images. */
    bool LoadFromStream(QIODevice &stream, bool pruefeSignaturen);
    /** Same as `LoadFromStream`, from bytes in memory. */
    bool LoadFromBytes(const QByteArray &bytes, bool pruefeSignaturen);
    /** Writes the present images as a card download file (replacing `fileName`). */
    bool SaveToFile(const QString &fileName);
    /** Writes the present images as a card download file to an open device. */
    bool SaveToStream(QIODevice &stream);

    /**
     * Reads `length` bytes of record data into `target` of `capacity` bytes: the first
     * min(length, capacity) are kept, the rest is skipped. 0xFF07 on a short read.
     */
    bool ReadFileRecord(TByteReader &reader, std::uint16_t fid, std::uint16_t length, int capacity,
                        QByteArray &target);
    /** Writes one record (FID, type, length, data); 0xFF08 on a short write. */
    bool WriteFileRecord(QIODevice &file, std::uint16_t fid, std::uint16_t length,
                         const std::uint8_t *data, std::uint8_t type);

    /** True when any signature present flag is set. */
    bool HasSignatures() const;

    /** Image of `ef`: always its full capacity, zero beyond what was loaded. */
    const std::uint8_t *Image(int ef) const
    {
        return reinterpret_cast<const std::uint8_t *>(m_Images[ef].constData());
    }
    std::uint8_t *Image(int ef) { return reinterpret_cast<std::uint8_t *>(m_Images[ef].data()); }
    const QByteArray &ImageBytes(int ef) const { return m_Images[ef]; }
    /** A checked reader over the image of `ef`, placed at `offset`. */
    TByteReader ImageReader(int ef, qsizetype offset = 0) const
    {
        TByteReader reader(m_Images[ef]);
        reader.Skip(offset);
        return reader;
    }
    const std::uint8_t *SignaturImage(int ef) const
    {
        return reinterpret_cast<const std::uint8_t *>(m_SignaturImages[ef].constData());
    }
    const QByteArray &SignaturBytes(int ef) const { return m_SignaturImages[ef]; }
    bool DatenVorhanden(int ef) const { return m_DatenVorhanden[ef]; }
    bool SignaturVorhanden(int ef) const { return m_SignaturVorhanden[ef]; }
    void SetDatenVorhanden(int ef, bool on) { m_DatenVorhanden[ef] = on; }
    void SetSignaturVorhanden(int ef, bool on) { m_SignaturVorhanden[ef] = on; }
    /** Number of records read by the last load. */
    int RecordAnzahl() const { return m_RecordAnzahl; }

    /** Card type from EF 0501 (1 driver, 2 workshop, 3 control, 4 company); 0 when absent. */
    int Kartentyp() const;
    /** Length of `ef` that the values of EF 0501 give for the card type; 0 when undefined. */
    int StructureLength(int ef) const;

    /**
     * The signed-EF table, the key choice and the signature check results. Every load
     * registers each EF of a signature index with the length kept in its image.
     */
    TCardSignatures &Signaturen() { return *m_Signaturen; }
    const TCardSignatures &Signaturen() const { return *m_Signaturen; }
    int GetSignaturfehlerAnzahl() const { return m_Signaturen->GetSignaturfehlerAnzahl(); }
    bool HatUngueltigeSignaturen() const { return m_Signaturen->HatUngueltigeSignaturen(); }
    /**
     * Checks every signed EF with the card's certificates (EF C108 and C100), corrects the
     * lengths of invalid ones and checks again; without both certificates every signed EF is
     * a result of kind 1 (it cannot verify).
     */
    void PruefeAlleSignaturen();

    /** The vehicle-unit overview read from a file prefix "76 01". */
    const TCTCardInfoDataOverview &Overview() const { return *m_Overview; }

    /**
     * Walks the daily records of the cyclic EF Driver_Activity_Data in time order, calling
     * `tag` once per day and `aktivitaet` once per activity change word. Only for driver and
     * workshop cards with EF 0501 and EF 0504 present. Returns false with `fehler` set when the
     * pointers or a record length do not fit the buffer; the walk then ends before the bad
     * record (nothing is read beyond the buffer).
     */
    bool EnumActivities(const TCardTagCallback &tag, const TCardAktivitaetCallback &aktivitaet,
                        QString *fehler = nullptr) const;
    /**
     * The same walk with callables of the same signatures called directly, for the card
     * object's own decoding of thousands of change words.
     */
    template <class Tag, class Aktivitaet>
    bool WalkActivities(Tag &&tag, Aktivitaet &&aktivitaet, QString *fehler = nullptr) const;
    /**
     * The same walk a daily record at a time: `woerter(datum, bytes, anzahl, stop)` is called
     * after `tag` with the record's `anzahl` change words (two bytes each, most significant
     * first) at `bytes`, also when there are none; `stop` ends the walk there.
     */
    template <class Tag, class Woerter>
    bool WalkActivityRecords(Tag &&tag, Woerter &&woerter, QString *fehler = nullptr) const;

    // Reading a card in a PC/SC reader (un_CTCard_commands.cpp). The card must be connected
    // and activated (OpenReader, ActivateCard). Each EF reader zero-fills its image, checks
    // what EF 0501 says of the card, selects and reads the EF and, for a signed EF, lets the
    // card sign it; failures leave a status word, -1 or a CardFehler code in LastError().

    /** Clears the flags, the signed-EF table and the key choice; selects the tachograph DF. */
    bool SelectTachographDF();
    /** PERFORM HASH OF FILE and PSO: COMPUTE DIGITAL SIGNATURE of the selected EF. */
    bool GetEFSignatur(std::uint8_t *target);
    bool ReadICC();
    bool ReadIC();
    bool ReadApplicationIdentification();
    bool ReadCardCertificate();
    bool ReadCACertificate();
    bool ReadIdentification();
    bool ReadCardDownload();
    bool ReadDrivingLicenceInfo();
    bool ReadEventsData();
    bool ReadFaultsData();
    bool ReadDriverActivityData();
    bool ReadVehiclesUsed();
    bool ReadPlaces();
    bool ReadCurrentUsage();
    bool ReadControlActivityData();
    bool ReadSpecificConditions();
    bool ReadCalibration();
    bool ReadCompanyActivityData();
    bool ReadControllerActivityData();
    /**
     * Writes the download marker: the time to EF 050E of a driver card, the counter to EF 0509
     * of a workshop card. The image of the EF stays as read.
     */
    bool WriteCardDownload(int zaehler, TDateTime zeit);
    /** Activates PC/SC; the 1-based position of a reader name (any case), -1 when absent. */
    int GetReaderIndex(const QString &leserName);

private:
    /**
     * The activity ring of EF 0504 linearised from its oldest record, its structure length and
     * the offset of the newest record in it; `n` 0 when there is nothing to walk. False with
     * `fehler` set when the pointers do not fit the structure.
     */
    bool activityRing(QByteArray &ring, int &n, int &neuesterOffset, QString *fehler) const;
    static bool activityFailure(QString *fehler, const QString &text);
    static QString badRecordHeader(int offset, int n);
    static QString badRecordLength(int offset, int laenge);

    // Card commands (un_CTCard_commands.cpp).
    bool readEF(int ef, int laenge, bool signieren, bool registrieren);
    bool readControlEF(int ef, int kartentyp);
    void clearImage(int ef);
    std::int32_t checkDriverOrWorkshop() const;

    bool LoadRecords(QIODevice &stream, bool pruefeSignaturen);
    bool LoadRecordBytes(const QByteArray &bytes, bool pruefeSignaturen);
    void ResetImages();
    bool WriteEF(QIODevice &file, int ef, std::uint16_t fid, int length);

    std::array<QByteArray, efAnzahl> m_Images;
    std::array<QByteArray, efAnzahl> m_SignaturImages;
    std::array<bool, efAnzahl> m_DatenVorhanden{};
    std::array<bool, efAnzahl> m_SignaturVorhanden{};
    std::unique_ptr<TCardSignatures> m_Signaturen;
    int m_RecordAnzahl = 0;
    std::unique_ptr<TCTCardInfoDataOverview> m_Overview;
};

template <class Tag, class Aktivitaet>
bool TCTCard::WalkActivities(Tag &&tag, Aktivitaet &&aktivitaet, QString *fehler) const
{
    return WalkActivityRecords(
        tag,
        [&aktivitaet](std::uint32_t datum, const std::uint8_t *bytes, int woerter, bool &stop) {
            for (int k = 1; k <= woerter; ++k) {
                const int w = int(bytes[2 * k - 2] << 8 | bytes[2 * k - 1]);
                const int minuten = w & 0x7FF;
                aktivitaet(datum, minuten / 60, minuten % 60, (w >> 11) & 3, (w >> 13) & 1,
                           (w >> 14) & 1, (w >> 15) & 1, k, stop);
                if (stop)
                    return;
            }
        },
        fehler);
}

template <class Tag, class Woerter>
bool TCTCard::WalkActivityRecords(Tag &&tag, Woerter &&woerter, QString *fehler) const
{
    QByteArray ring;
    int n = 0;
    int neuesterOffset = 0;
    if (!activityRing(ring, n, neuesterOffset, fehler))
        return false;
    if (n == 0)
        return true;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(ring.constData());
    const auto u16 = [bytes](int at) { return int(bytes[at] << 8 | bytes[at + 1]); };
    bool stop = false;
    int offset = 0;
    while (true) {
        // CardActivityDailyRecord: previous length, length, date, presence counter, distance.
        if (offset + 12 > n)
            return activityFailure(fehler, badRecordHeader(offset, n));
        const int laenge = u16(offset + 2);
        if (laenge == 0)
            break;
        if (laenge < 12 || offset + laenge > n)
            return activityFailure(fehler, badRecordLength(offset, laenge));
        const std::uint32_t datum =
            std::uint32_t(u16(offset + 4)) << 16 | std::uint32_t(u16(offset + 6));
        tag(datum, u16(offset + 8), u16(offset + 10), stop);
        if (stop)
            break;
        woerter(datum, bytes + offset + 12, (laenge - 12) / 2, stop);
        if (stop)
            return true;
        offset += laenge;
        if (offset > neuesterOffset || offset >= n)
            break;
    }
    return true;
}
