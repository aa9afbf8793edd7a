#pragma once

#include "un_DTCO_list.h"
#include "un_DTCO_objects.h"
#include "un_Signaturpruefung.h"
#include "un_UniEreignis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

class QIODevice;

/**
 * Frees a record object of the model: one made alone is deleted, one made in the model's record
 * blocks is only destroyed (its block stays for the next load).
 */
struct RecordDeleter
{
    bool InBlock = false;
    void operator()(TDTCO_Obj_Basis *record) const noexcept
    {
        if (InBlock)
            std::destroy_at(record);
        else
            delete record;
    }
};
using RecordPtr = std::unique_ptr<TDTCO_Obj_Basis, RecordDeleter>;

/**
 * The storage of the record objects a load makes: they are placed one after another in large
 * blocks instead of one heap block each. The blocks are kept over Reset and filled again by the
 * next load, so that loading into the same model again allocates nothing for its records.
 */
class RecordBlocks final
{
public:
    /** Room for an object of the size and alignment (at most BlockSize bytes); never null. */
    void *Allocate(std::size_t size, std::size_t alignment);
    /** Every block free again; the objects placed in them must have been destroyed. */
    void Reset();

    static constexpr std::size_t BlockSize = 16 * 1024;

private:
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::size_t m_block = 0; // the block being filled
    std::size_t m_used = 0;  // bytes of it in use
};

/** Per-kind counters of the objects of a parse. */
struct TRecStatistik
{
    std::int32_t Wert1 = 0;
    std::int32_t Wert2 = 0;
    QString Text;
    std::int32_t Anzahl0 = 0;
    std::int32_t Anzahl1000 = 0;
    std::int32_t Anzahl1020 = 0;
    std::int32_t Anzahl1010 = 0;
    std::int32_t Anzahl2000 = 0;
    std::int32_t Anzahl2010 = 0;
    std::int32_t Anzahl2020 = 0;
    std::int32_t Anzahl2030 = 0;
    std::int32_t Anzahl2040 = 0;
    std::int32_t Anzahl3000 = 0;
    std::int32_t Anzahl3020 = 0;
    std::int32_t Anzahl3010 = 0;
    std::int32_t Anzahl3030 = 0;
    std::int32_t Anzahl3040 = 0;
    std::int32_t Anzahl4000 = 0;
    std::int32_t Anzahl4010 = 0;
    std::int32_t Anzahl5000 = 0;
    std::int32_t Anzahl5010 = 0;
    std::int32_t Anzahl6000 = 0;
    std::int32_t Wert3 = 0;
    std::int32_t AnzahlSonstige = 0;
    std::int32_t Gesamt = 0;
};

/** Sets every counter and value of the record to zero. */
void ClearDTCOStatistik(TRecStatistik &rec);

/**
 * False when the first two bytes of a file rule out a vehicle-unit download or status file:
 * they are no start of such a block (0x76 and a block type the model reads). Such a file is
 * neither loaded by TObjDTCO (its first block fails) nor repaired as one. True when the file may
 * be one, and when it cannot be read or holds fewer than two bytes (its load decides then).
 */
bool MayBeVehicleUnitFile(const QString &fileName);

/** Sums of activities of one card, or of one slot without card. */
struct TRecSummeTaetigkeiten
{
    QString Nachname;
    QString Vorname;
    QString Text;
    QString KartenSchluessel;
    TDTCO_Rec_CardIdent Karte;
    TDTCODateTime SummeSonstige = 0;
    TDTCODateTime SummeRuhe = 0;
    TDTCODateTime SummeBereitschaft = 0;
    TDTCODateTime SummeArbeit = 0;
    TDTCODateTime SummeLenken = 0;
    TDTCODateTime SummeTeam = 0;
    std::int32_t Km = 0;
};

void ClearRecSummeTaetigkeiten(TRecSummeTaetigkeiten &rec);

/** Entry of the sums list: Art 9 for a card, 1 or 2 for the driver or co-driver slot. */
class TDTCO_Summe_Taetigkeiten final
{
public:
    std::int32_t Art = 0;
    TRecSummeTaetigkeiten Daten;
};

/**
 * An activity as the day entries take it, made once for the day of the file and the day of its
 * driver: its key in a day's activity list, its duration cut to the minute and that in minutes.
 */
struct DayActivity
{
    TDTCO_Obj_Taetigkeiten *Activity = nullptr;
    QStringView Key; // into the buffer of the one who made it
    TDTCODateTime Duration = 0;
    std::int64_t Minutes = 0;
};

/** One day of the file or of a driver, with the day's activities and sums. */
class TObjTagesEintrag final
{
public:
    TObjTagesEintrag() : Taetigkeiten(true) {}

    int GetCount() const { return Taetigkeiten.Count(); }
    /** Back to the state of a new entry; the activity list keeps its entries for reuse. */
    void Clear();
    /** Records an activity: key, begin and end of the day, sums per kind. */
    void AddTaetigkeit(TDTCO_Obj_Taetigkeiten *taetigkeit);
    /** The same with the stamp of the activity's begin already made. */
    void AddTaetigkeit(TDTCO_Obj_Taetigkeiten *taetigkeit, QStringView stempel);
    /** The same with what every day makes of the activity made already. */
    void addActivity(const DayActivity &activity);

    TDTCODateTime Datum = 0;
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    std::int32_t KmBeginn = 0;
    std::int32_t KmEnde = 0;
    std::int32_t Strecke = 0;
    TDTCODateTime SummeSonstige = 0;
    TDTCODateTime SummeRuhe = 0;
    TDTCODateTime SummeBereitschaft = 0;
    TDTCODateTime SummeArbeit = 0;
    TDTCODateTime SummeLenken = 0;
    TDTCODateTime SummeKurzpausen = 0;
    TDTCODateTime SummeLangeLenkzeiten = 0;
    std::int32_t AnzahlKurzpausen = 0;
    std::int32_t AnzahlLangeLenkzeiten = 0;
    TDTCOListe<TDTCO_Obj_Taetigkeiten> Taetigkeiten;
};

class TObjDTCO;

/** A driver met in the file (a card) or the entry "OHNEKARTE", with its days. */
class TObjFahrerEintrag final
{
public:
    TObjFahrerEintrag() : Tage(true) {}

    int GetCount() const { return Tage.Count(); }
    /** Back to the state of a new entry; the day list keeps its entries for reuse. */
    void Clear();
    void SetKarte(TDTCO_Obj_Kartensteckdaten *karte);
    /** Records an activity under its day; a new day takes its odometers from the model. */
    void AddTaetigkeit(TDTCO_Obj_Taetigkeiten *taetigkeit, const TObjDTCO &objekte);
    void AddTaetigkeit(TDTCO_Obj_Taetigkeiten *taetigkeit, const TObjDTCO &objekte,
                       QStringView stempel);
    /** The same with the day's key (the stamp's first eight characters) given. */
    void addActivity(const DayActivity &activity, const TObjDTCO &objekte, QStringView dayKey);

    TDTCO_Obj_Kartensteckdaten *Karte = nullptr;
    std::int32_t KmEinstecken = 0;
    std::int32_t KmEntnahme = 0;
    std::int32_t Strecke = 0;
    TDTCOListe<TObjTagesEintrag, std::unique_ptr<TObjTagesEintrag>> Tage;
};

/** One place of a daily work period. */
struct TRecOrtsdaten
{
    TDTCODateTime Zeit = 0;
    std::int32_t Eintragsart = 0;
    QString Ort;
    std::int32_t Km = 0;
    QString KartenSchluessel;
};

/** Begin and end of one daily work period. */
class TFahrerOrtsdatenObj final
{
public:
    TRecOrtsdaten Beginn;
    TRecOrtsdaten Ende;
};

/**
 * The model of one first-generation vehicle-unit download (EU Regulation 3821/85 Annex IB,
 * Appendix 7): the record objects in file order, what is derived from them (time line, sums,
 * drivers, days, universal events, places, status-file lists) and the queries on them.
 *
 * Loading never raises: a damaged file gives false with the reason in FehlerText(), and the
 * records read up to the damage stay in the model.
 */
class TObjDTCO final
{
public:
    /** Checks signatures with the keys of the settings file and the module of the program. */
    TObjDTCO();
    /** Checks signatures through the given binding. */
    explicit TObjDTCO(std::unique_ptr<TDTCOSignatures> signaturen);
    ~TObjDTCO();

    TObjDTCO(const TObjDTCO &) = delete;
    TObjDTCO &operator=(const TObjDTCO &) = delete;

    // --- loading -------------------------------------------------------------------------
    /**
     * Loads a download file. With nurDateiInfo only size, date and CRC are taken. False when
     * the file is missing or cannot be read, or when its content is damaged (FehlerText).
     */
    bool LoadFromFile(const QString &fileName, bool nurDateiInfo = false,
                      bool processMessages = false);
    /** Loads a download from a stream (for example an archived blob), read to its end. */
    bool LoadFromStream(QIODevice &stream, bool processMessages = false);
    /** Loads a download held in memory. */
    bool LoadFromBytes(const QByteArray &bytes, bool processMessages = false);

    // --- record objects and iterator ----------------------------------------------------
    int AddObjekt(std::unique_ptr<TDTCO_Obj_Basis> objekt);
    int GetObjektAnzahl() const { return int(m_besitz.size() + m_segmentAnzahl); }
    bool HatDaten() const { return !m_besitz.empty() || m_segmentAnzahl > 0; }
    TDTCO_Obj_Basis *GetObjekt(int index) const;
    /** Entry text of an object: kind code in six digits and running number in eight. */
    QString GetObjektSchluessel(int index) const;
    TDTCO_Obj_Basis *First();
    TDTCO_Obj_Basis *Next();
    TDTCO_Obj_Basis *Last();
    TDTCO_Obj_Basis *Prior();
    bool Clear();
    void ResetVerweise();

    // --- notes and signature results ----------------------------------------------------
    const QStringList &GetMeldungen() const { return m_meldungen; }
    int GetSignaturPruefergebnisAnzahl() const;
    /** The failed checks of the last load; nullptr outside the range. */
    const TDTCOSignaturPruefergebnis *GetSignaturPruefergebnis(int index) const;
    void AddSignaturPruefergebnis(int block, int art, const QString &text, int code,
                                  TDTCODateTime tag);
    void ClearSignaturPruefergebnisse();
    /** Signature checks on (the default) or off, as for archived files. */
    bool SignaturPruefung() const;
    void SetSignaturPruefung(bool an);
    /** Which European key verified last: 0 none yet, 1 root key, 2 test key. */
    std::uint8_t ErcaSchluessel() const;

    // --- time line, drivers and days ----------------------------------------------------
    /**
     * Builds the time line with the activities' ends, the sums and the last activity. The
     * drivers, the days and the universal events follow from it: they are made on the first
     * request of any of them (lists, OhneKarte, counters), with the clock reading of this call.
     */
    void BuildLists(int modus, bool processMessages = false);
    /** Makes the drivers, days and universal events of the time line now. */
    void BuildFahrerTage();
    const TDTCOListe<TDTCO_Obj_Basis> &GetZeitachse() const { return m_zeitachse; }
    int GetZeitachseAnzahl() const { return m_zeitachse.Count(); }
    TDTCO_Obj_Basis *FirstZeitachse();
    TDTCO_Obj_Basis *NextZeitachse();
    const TDTCOListe<TDTCO_Summe_Taetigkeiten, std::unique_ptr<TDTCO_Summe_Taetigkeiten>> &
    GetSummen() const
    {
        return m_summen;
    }
    TDTCO_Summe_Taetigkeiten *FirstSumme();
    TDTCO_Summe_Taetigkeiten *NextSumme();
    void AddSumme(const TDTCO_Obj_Taetigkeiten *taetigkeit, std::int32_t km,
                  const QString &nachname, const QString &vorname, const QString &kartenSchluessel,
                  const TDTCO_Rec_CardIdent &karte);
    void ClearSummen() { m_summen.Clear(); }
    void GetSummeTaetigkeiten(std::uint8_t steckplatz, TRecSummeTaetigkeiten &rec) const;
    const TDTCOListe<TObjFahrerEintrag, std::unique_ptr<TObjFahrerEintrag>> &GetFahrerListe() const
    {
        FahrerTageBereitstellen();
        return m_fahrer;
    }
    const TDTCOListe<TObjTagesEintrag, std::unique_ptr<TObjTagesEintrag>> &GetTageListe() const
    {
        FahrerTageBereitstellen();
        return m_tage;
    }
    const TDTCOListe<TObjUniEreignis, std::unique_ptr<TObjUniEreignis>> &GetUniEreignisListe() const
    {
        FahrerTageBereitstellen();
        return m_uniEreignisse;
    }
    /** The entry of the times without card among the drivers, nullptr when there are none. */
    TObjFahrerEintrag *OhneKarte() const
    {
        FahrerTageBereitstellen();
        return m_ohneKarte;
    }
    /** Activities, days, card insertions, ended insertions and drivers of the driver lists. */
    std::int32_t AnzahlTaetigkeiten() const
    {
        FahrerTageBereitstellen();
        return m_anzahlTaetigkeiten;
    }
    std::int32_t AnzahlTage() const
    {
        FahrerTageBereitstellen();
        return m_anzahlTage;
    }
    std::int32_t AnzahlKartenBeendet() const
    {
        FahrerTageBereitstellen();
        return m_anzahlKartenBeendet;
    }
    std::int32_t AnzahlKarten() const
    {
        FahrerTageBereitstellen();
        return m_anzahlKarten;
    }
    std::int32_t AnzahlFahrer() const
    {
        FahrerTageBereitstellen();
        return m_anzahlFahrer;
    }
    TDTCODateTime GetLetzteAktivitaet();
    /** KmMitternacht of the first day header of the day of zeit; false when there is none. */
    bool KmMitternachtAm(TDTCODateTime zeit, std::int32_t &km) const;

    // --- status-file data ---------------------------------------------------------------
    void BuildSDatenListen();
    void BuildEingangszustandListe();
    const TDTCOListe<TDTCO_Obj_Basis> &GetDrehzahlprofilListe() const { return m_drehzahlprofile; }
    const TDTCOListe<TDTCO_Obj_Basis> &GetGeschwindigkeitsprofilListe() const
    {
        return m_geschwindigkeitsprofile;
    }
    const TDTCOListe<TDTCO_Obj_Basis> &GetUnfallListe() const { return m_unfallaufzeichnungen; }
    const TDTCOListe<TDTCO_Obj_Basis> &GetEingangszustandListe() const
    {
        return m_eingangszustaende;
    }
    void ClearDrehzahlprofilListe() { m_drehzahlprofile.Clear(); }
    void ClearGeschwindigkeitsprofilListe() { m_geschwindigkeitsprofile.Clear(); }
    void ClearUnfallListe() { m_unfallaufzeichnungen.Clear(); }
    void ClearEingangszustandListe() { m_eingangszustaende.Clear(); }
    bool IsSDatei();
    TDTCODateTime GetGeschwindigkeitVon() const { return GeschwindigkeitVon; }
    TDTCODateTime GetGeschwindigkeitBis() const { return GeschwindigkeitBis; }

    // --- queries ------------------------------------------------------------------------
    QString GetVIN() const;
    std::int32_t GetZulassungsland() const;
    QString GetKennzeichen() const;
    QString GetKennzeichenMitLand() const;
    QString GetNameFahrer() const;
    QString GetNameBeifahrer() const;
    TDTCO_Rec_CardIdent GetKarteFahrer() const;
    TDTCO_Rec_CardIdent GetKarteBeifahrer() const;
    QString GetSperreFirmenkarte() const;
    QString GetHersteller() const;
    QString GetTeilenummer() const;
    TDTCODateTime GetKalibrierungZeitNeu() const;
    QString GetKalibrierungDatum() const;
    QString GetWerkstatt() const;
    TDTCO_Rec_CardIdent GetWerkstattkarte() const;
    QString GetKontrollArt() const;
    QString GetKontrollZeit() const;
    TDTCO_Rec_CardIdent GetKontrollkarte() const;

    void BuildEreignisListe(bool alle, TDTCODateTime tag);
    const TDTCOListe<TDTCO_Obj_StoerungBasis> &GetEreignisListe() const { return m_ereignisse; }
    TDTCO_Obj_StoerungBasis *FirstEreignis();
    TDTCO_Obj_StoerungBasis *NextEreignis();

    void BuildOrtsdatenListe();
    void BuildOrtsdatenAusKarten();
    const TDTCOListe<TFahrerOrtsdatenObj, std::unique_ptr<TFahrerOrtsdatenObj>> &
    GetOrtsdatenListe() const
    {
        return m_ortsdaten;
    }
    TDTCO_Obj_Ortsdaten *FindeOrtsdaten(const QString &kartenSchluessel);
    TDTCO_Obj_Ortsdaten *FindeNaechsteOrtsdaten();

    void GetKartensteckZeilen(const QString &kartennummer, QStringList &zeilen, TDTCODateTime bis,
                              TDTCODateTime von);
    void GetKmImZeitraum(const QString &kartennummer, std::int32_t &kmVon, std::int32_t &kmBis,
                         TDTCODateTime bis, TDTCODateTime von);
    void GetFahrerImZeitraum(QString &nachname, QString &vorname, TDTCODateTime bis,
                             TDTCODateTime von);

    // --- state --------------------------------------------------------------------------
    std::uint8_t FehlerCode() const { return m_fehlerCode; }
    const QString &FehlerText() const { return m_fehlerText; }
    bool Eof() const { return m_eof; }
    bool ZeitachseEof() const { return m_zeitachseEof; }
    bool SummenEof() const { return m_summenEof; }
    bool EreignisEof() const { return m_ereignisEof; }
    const TRecStatistik &Statistik() const { return m_statistik; }

    bool TagesendeMitternacht = true;

    TDTCO_Obj_Header_Lesung *Lesung = nullptr;
    TDTCO_Obj_Header_Ueberblick *Ueberblick = nullptr;
    TDTCO_Obj_Unternehmenssperreintrag *LetzteSperre = nullptr;
    TDTCO_Obj_Kartensteckdaten *LetzteKarteFahrer = nullptr;
    TDTCO_Obj_Kartensteckdaten *LetzteKarteBeifahrer = nullptr;
    TDTCO_Obj_Header_TechnischeDaten *TechnischeDaten = nullptr;
    TDTCO_Obj_Kontrolleintrag *LetzteKontrolle = nullptr;
    TDTCO_Obj_Kalibrierungsaufzeichnung *LetzteKalibrierung = nullptr;
    TDTCO_Obj_Taetigkeiten *LetzteAktivitaet = nullptr;
    TDTCO_Obj_Header_NullUhrDaten *LetzterTag = nullptr;

    std::int32_t BuildModus = 0;
    std::int32_t AlleEreignisse = 0;
    QString OrtKartenSchluessel;
    std::int64_t DateiGroesse = 0;
    std::int32_t DateiCRC = 0;
    TDTCODateTime DateiDatum = 0;
    TDTCODateTime DatenVon = 0;
    TDTCODateTime DatenBis = 0;
    std::int64_t GelesenGesamt = 0;
    QByteArray MSZertifikat;
    QByteArray VUZertifikat;
    TDTCODateTime GeschwindigkeitVon = 0;
    TDTCODateTime GeschwindigkeitBis = 0;

private:
    friend class TDTCOParser;

    TDTCO_Obj_Basis *Schritt(bool vorwaerts);
    /**
     * The records in file order without the detailed speed segments: for the walks over card,
     * place and activity records, which would otherwise make tens of thousands of segments they
     * never look at.
     */
    const std::vector<RecordPtr> &GelesenerSatzbestand() const { return m_besitz; }
    /** Takes a record made by the parser; its index, or -1 (FehlerText) when it cannot. */
    int addRecord(RecordPtr record);
    /**
     * The next n places of the objects are the segments of the minutes of detailed speed noted
     * last in m_minuten; they are made when one of them is asked for.
     */
    void NeueSegmente(std::size_t n);
    /** A minute of detailed speed in a download: its TimeReal and 60 speeds. */
    static constexpr qsizetype SpeedMinuteSize = 4 + 60;
    /** Makes the segments of the minutes read so far. */
    void SegmenteAnlegen() const;
    /** The segment of the given number, made if it is not yet. */
    TDTCO_Obj_Geschwindigkeitsaufzeichnung *Segment(std::size_t nummer) const;
    void ZaehleObjekt(std::int32_t art);
    /** The start of every load: no certificates, results or statistics of the last file. */
    void beginFile();
    /** The start of a load from bytes: no file size, checksum or date either. */
    void beginBytes();
    /**
     * Loads the bytes; storage, when given, holds them (bytes then only points into it) and is
     * kept with them.
     */
    bool LadeDaten(const QByteArray &bytes, bool processMessages,
                   std::shared_ptr<const void> storage = {});
    void SetDatenZeitraum(TDTCODateTime zeit);
    void setError(std::uint8_t code, const QString &text);
    void BerechneEnden();
    TDTCODateTime BerechneEnde(int index, int slot);
    TObjFahrerEintrag *FahrerEintragFuer(TDTCO_Obj_Kartensteckdaten *karte) const;
    /** Makes the drivers, days and universal events when BuildLists left them to be made. */
    void FahrerTageBereitstellen() const
    {
        if (m_fahrerTageOffen.load(std::memory_order_acquire))
            FahrerTageAufbauen();
    }
    void FahrerTageAufbauen() const;
    /** Exchanges the kept storage of two cleared models (records, segments, lists). */
    void tauscheSpeicher(TObjDTCO &anderes) noexcept;
    void FahrerTageVormerken();
    void FahrerTageVerwerfen();
    /** Empties the drivers, days, events and counters (the caller holds the lock). */
    void clearDriverDays() const;
    void fillStatusDataLists(bool nurEingangszustaende);

    // The objects in file order are the records, read one by one, with runs of detailed speed
    // segments between them: a run holds the places ErsterIndex .. ErsterIndex + Anzahl - 1
    // and the segments ErstesSegment .. ErstesSegment + Anzahl - 1 (numbered over the load).
    // A place of a record is its number among the records plus the segments before it.
    struct TSegmentLauf
    {
        std::size_t ErsterIndex = 0;
        std::size_t Anzahl = 0;
        std::size_t ErstesSegment = 0;
    };
    RecordBlocks m_recordBlocks;               // destroyed after the records placed in them
    std::vector<RecordPtr> m_besitz;           // the records
    std::vector<TSegmentLauf> m_segmentLaeufe; // in the order of their places
    std::size_t m_segmentAnzahl = 0;
    std::vector<TDTCO_Obj_Basis *>
        m_zeitachsenObjekte; // the records of the kinds the timeline takes
    // Detailed speed gives tens of thousands of small segments, which loading, checking and
    // archiving never look at: a minute is noted with its place in the loaded bytes, which are
    // kept until its segments are made on the first request of any segment. They live in
    // blocks, which are kept over Clear and reused by the next load of the same model.
    mutable std::vector<const std::uint8_t *> m_minuten; // in m_daten, segments not made yet
    mutable QByteArray m_daten; // the bytes of the load while m_minuten points into them
    mutable std::shared_ptr<const void> m_datenSpeicher; // holds m_daten's bytes when it does not
    mutable std::atomic<bool> m_segmenteOffen{false};
    mutable std::mutex m_segmentSperre;
    static constexpr int SegmentBlockGroesse = 1024;
    mutable std::vector<std::unique_ptr<TDTCO_Obj_Geschwindigkeitsaufzeichnung[]>> m_segmentBloecke;
    mutable std::size_t m_segmentBenutzt = 0;                   // segments handed out
    std::vector<TDTCO_Obj_Header_NullUhrDaten *> m_tagesKoepfe; // day headers in file order
    TDTCOListe<TDTCO_Obj_Basis> m_zeitachse{true};
    TDTCOListe<TDTCO_Summe_Taetigkeiten, std::unique_ptr<TDTCO_Summe_Taetigkeiten>> m_summen{true};
    TDTCOListe<TDTCO_Obj_StoerungBasis> m_ereignisse{true};
    // Drivers, days and universal events, made from the time line on their first request.
    mutable TDTCOListe<TObjFahrerEintrag, std::unique_ptr<TObjFahrerEintrag>> m_fahrer{false};
    mutable TDTCOListe<TObjTagesEintrag, std::unique_ptr<TObjTagesEintrag>> m_tage{true};
    mutable TDTCOListe<TObjUniEreignis, std::unique_ptr<TObjUniEreignis>> m_uniEreignisse{true};
    mutable TObjFahrerEintrag *m_ohneKarte = nullptr;
    mutable std::int32_t m_anzahlTaetigkeiten = 0;
    mutable std::int32_t m_anzahlTage = 0;
    mutable std::int32_t m_anzahlKartenBeendet = 0;
    mutable std::int32_t m_anzahlKarten = 0;
    mutable std::int32_t m_anzahlFahrer = 0;
    mutable std::atomic<bool> m_fahrerTageOffen{false};
    mutable std::mutex m_fahrerTageSperre;
    QStringList m_meldungen;
    TDTCOListe<TFahrerOrtsdatenObj, std::unique_ptr<TFahrerOrtsdatenObj>> m_ortsdaten{false};
    QStringList m_offeneMeldungen;
    TDTCOListe<TDTCO_Obj_Basis> m_drehzahlprofile{false};
    TDTCOListe<TDTCO_Obj_Basis> m_geschwindigkeitsprofile{false};
    TDTCOListe<TDTCO_Obj_Basis> m_unfallaufzeichnungen{false};
    TDTCOListe<TDTCO_Obj_Basis> m_eingangszustaende{false};
    std::uint8_t m_fehlerCode = 0;
    bool m_eof = true;
    bool m_zeitachseEof = true;
    bool m_summenEof = true;
    bool m_ereignisEof = true;
    int m_position = 0;
    int m_zeitachsePosition = 0;
    int m_summenPosition = 0;
    int m_ereignisPosition = 0;
    QString m_fehlerText;
    TRecStatistik m_statistik;
    std::unique_ptr<TDTCOSignatures> m_signaturen;
    TDTCODateTime m_jetzt = 0; // local time of the BuildLists the driver lists come from
    QString m_summenKeyKarte;  // card key of the last sums key made
    QString m_summenKey;
};
