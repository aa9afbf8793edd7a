#pragma once

#include "un_CTCard.h"
#include "un_DTCO_types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

class QIODevice;
struct TRecUniEreignis;

/**
 * One activity change of a driver or workshop card (EF Driver_Activity_Data). Date, time and
 * activity texts are formed when asked for, so that loading a card stays cheap.
 */
class TFahrerEventsObj
{
public:
    /** The day in the configured date format. */
    QString DatumText() const;
    /** The time of the change in the configured "hh:nn" format. */
    QString ZeitText() const;
    /** The day text of the completion, before it the date and time of the change. */
    QString TagText() const;
    void SetTagText(const QString &text) { m_TagText = text; }
    /** Translated "UNTERBRECHUNG/RUHE", "BEREITSCHAFT", "ARBEIT" or "LENKEN". */
    QString AktivitaetName() const;
    /** List key: "yyyymmddhhnnss" of the time and the change's number in its record ("%3.3d"). */
    QString Schluessel() const;

    std::int64_t SchluesselWert = 0; ///< the key as a number (same order as the text)
    TDTCODateTime Tag = 0;           ///< the day (whole-day value)
    std::int32_t Aktivitaet = 0;     ///< 0 break/rest, 1 availability, 2 work, 3 driving
    TDTCODateTime Zeit = 0;          ///< day plus the minute of the change
    TDTCODateTime Ende = 0;          ///< 0 until completed
    TDTCODateTime Dauer = 0;         ///< 0 until completed
    std::int32_t KMBeginn = 0;
    std::int32_t KMEnde = 0;
    std::int32_t Distanz = 0;      ///< -1 marks another vehicle of the day
    std::int32_t Kartenstatus = 0; ///< 0 inserted, 1 not inserted
    std::int32_t Fahrstatus = 0;   ///< 0 single, 1 crew; not inserted: 0 unknown, 1 entered by hand
    std::int32_t Slot = 0;         ///< 0 driver, 1 co-driver
    QString Fahrzeug;              ///< vehicle text
    std::int32_t Nation = 0;       ///< registration nation of the vehicle in use
    QString Kennzeichen;           ///< registration number of the vehicle in use
    QString Bemerkung;
    std::int32_t Bedingung = 0; ///< specific condition within the activity
    TDTCODateTime BedingungZeit = 0;

private:
    QString m_TagText;
};

/** One daily record of EF Driver_Activity_Data: day, distance and presence counter. */
struct TFahrerDistanceObj
{
    TDTCODateTime Tag = 0;
    std::int32_t Distanz = 0;     ///< km
    std::int32_t Anwesenheit = 0; ///< daily presence counter (decoded from BCD)
};

/** A vehicle used (EF Vehicles_Used). */
struct TObjVehicle
{
    std::int32_t Nation = 0;
    QString Kennzeichen;             ///< 13 characters
    TDTCODateTime ErsteNutzung = 0;  ///< cut to the minute
    TDTCODateTime LetzteNutzung = 0; ///< cut to the minute
};
using tListVehicleObj = TObjVehicle;

// The card's place records share their names with the vehicle unit's (un_DTCO.h) but not their
// members: they live in the card unit's namespace, so both can meet in one program.
namespace DTGKarte {

/** The begin of a work period while its end is looked for. */
struct TRecOrtsdaten
{
    TDTCODateTime Zeit = 0;
    std::int32_t Eintragstyp = 0;
    QString Ort;
    std::int32_t KM = 0;
};

/** A work period from EF Places: begin record and end record. */
struct TFahrerOrtsdatenObj
{
    TDTCODateTime BeginnZeit = 0;
    std::int32_t BeginnTyp = 0;
    QString BeginnOrt;
    std::int32_t BeginnKM = 0;
    TDTCODateTime EndeZeit = 0;
    std::int32_t EndeTyp = 0;
    QString EndeOrt;
    std::int32_t EndeKM = 0;
};

} // namespace DTGKarte

/**
 * One control of a control card (EF Controller_Activity_Data) or one activity of a company card
 * (EF Company_Activity_Data): what the control-card administration stores of it.
 */
struct TKontrollaktivitaet
{
    TDTCODateTime Zeit = 0; ///< time of the control or of the company activity
    /**
     * The card concerned: card type and issuing state ("%d%3.3d", when both are 1 to 254)
     * before the 16 characters of number and indices; trimmed.
     */
    QString Kartennummer;
    /** The vehicle: its registration, with "%-3s/" of the nation text before it where known. */
    QString Kennzeichen;
    /** Control type bits (card, vehicle unit, print, display) or the company activity type. */
    std::int32_t Typ = 0;
    /** The translated text of the activity. */
    QString Aktivitaet;
    TDTCODateTime ZeitraumVon = 0; ///< begin of the downloaded period; 0 when none
    TDTCODateTime ZeitraumBis = 0; ///< end of the downloaded period; 0 when none
};

/**
 * The in-memory model of one generation-1 tachograph card (driver, workshop, control or company
 * card), loaded from a card download file or stream: the EF images in a `TCTCard`, the card
 * holder's identification and the lists derived from the activity, vehicle and place records.
 */
class TObjDTGKarte
{
public:
    /** Outcome of the last load (`LadeStatus`). */
    enum : std::uint8_t {
        LadeFehler = 0,
        LadeKarteAbgelehnt = 1,
        LadeFalschesFormat = 2,
        LadeOk = 3
    };

    TObjDTGKarte();
    ~TObjDTGKarte();
    TObjDTGKarte(const TObjDTGKarte &) = delete;
    TObjDTGKarte &operator=(const TObjDTGKarte &) = delete;

    // Notifications (each raised only when set).
    std::function<void(int kartentyp)> OnKartentyp;
    std::function<void(bool lesestatus)> OnDatenVorhanden;
    std::function<void(int kartentyp)> OnKarteUebernommen;
    std::function<void(int regel)> OnArbeitszeitRegel;
    std::function<void(const QString &text)> OnFehler;
    std::function<void()> OnFortschritt;
    /**
     * Asks the user about an invalid activity time while `Meldungen` is set; returns the
     * dialog result (1 OK, 2 Cancel, 5 Ignore). Unset, the entry is skipped silently.
     */
    std::function<int(const QString &text)> OnMeldungsDialog;

    /** Frees the card object and the activity and distance lists; places stay. */
    void Clear();
    /** The card object, created on first use. */
    TCTCard &GetCard();
    bool HatKarte() const { return m_Card != nullptr; }
    /** Progress of the card object: raises `OnFortschritt`. */
    void KartenFortschritt(int done, int total);

    /** Loads a card download file; with `nurInfo` only the file information is read. */
    bool LoadFromFile(const QString &path, bool nurInfo);
    /** Loads a card download file from `stream` (an archive member, for example). */
    bool LoadFromStream(QIODevice &stream, bool nurInfo);
    /** Takes the card type over from the images and builds the activity lists. */
    bool UebernehmeKarte();
    /** Writes the images as a card download file. */
    bool SaveCardFile(const QString &path);
    /** Stores size, modification date, check value and name time of a file (0 when missing). */
    void SetDateiInfo(const QString &path);
    void SetSignaturPruefung(bool on) { m_SignaturPruefung = on; }

    /** Resolves a relative file name (the archive directory's rule); unset: the current folder. */
    static void SetPfadAufloesung(std::function<QString(const QString &)> aufloesung);
    /** Reads the download time from a file name; unset: 0. */
    static void SetNamenszeit(std::function<TDTCODateTime(const QString &)> namenszeit);

    // Identification (EF Identification).
    QString GetKartennummer() const;
    std::int32_t GetAusgabeland() const;
    TDTCODateTime GetAblaufdatum() const;
    QString GetNachname() const;
    QString GetVorname() const;
    TDTCODateTime GetGeburtsdatum() const;
    QString GetName() const;
    static QString GetNationMitNummer(int code);
    TDTCODateTime GetLetzterDownload() const;
    void Fehler(const QString &text);

    // Reading the card in a PC/SC card reader (un_DTGKarte_reading.cpp). The display controls of
    // a reading window are bound through the three callbacks below (each used only when set).

    /** Status panel and text: colour kind (1 idle, 2 reading, 3 note, 9 error) and text. */
    std::function<void(int art, const QString &text)> OnStatus;
    /** First progress bar: the transfer of the current EF (bytes done of total). */
    std::function<void(int position, int maximum)> OnEFFortschritt;
    /** Second progress bar: the new position of the overall progress of a card read. */
    std::function<void(int position)> OnGesamtFortschritt;

    /** The name of the PC/SC reader that `ReadCard` reads from. */
    void SetLeser(const QString &name) { m_LeserName = name; }
    const QString &Leser() const { return m_LeserName; }
    /** The reader names of the card object (filled while its PC/SC layer is active). */
    QStringList GetLeserListe();
    /**
     * Opens the card in the set reader, activates it and reads every EF of its card type
     * with the card's signatures; failures are raised through `OnFehler` or written to the
     * protocol. In `Modus` 0 a card read completely gets the download time of the read's
     * start as its last card download.
     */
    bool ReadCard();
    /** Clears the status, raises `OnKartentyp` and `OnDatenVorhanden` for a read by the owner. */
    void PrepareRead();

    // State.
    std::int32_t Kartentyp() const { return m_Kartentyp; }
    bool Lesestatus() const { return m_Lesestatus; }
    bool Meldungen() const { return m_Meldungen; }
    void SetMeldungen(bool on) { m_Meldungen = on; }
    bool Geladen() const { return m_Geladen; }
    std::uint8_t LadeStatus() const { return m_LadeStatus; }
    int RecordAnzahl() const { return m_RecordAnzahl; }
    TDTCODateTime ErsteZeit() const { return m_ErsteZeit; }
    TDTCODateTime LetzteZeit() const { return m_LetzteZeit; }
    bool Signaturfehler() const { return m_Signaturfehler; }
    bool SignaturPruefung() const { return m_SignaturPruefung; }
    bool SignaturHinweis() const { return m_SignaturHinweis; }
    void SetSignaturHinweis(bool on) { m_SignaturHinweis = on; }
    int UngueltigeDaten() const { return m_UngueltigeDaten; }
    bool UnbekannteZeitenZaehlen() const { return m_UnbekannteZeitenZaehlen; }
    void SetUnbekannteZeitenZaehlen(bool on) { m_UnbekannteZeitenZaehlen = on; }
    std::uint8_t Modus() const { return m_Modus; }
    void SetModus(std::uint8_t modus) { m_Modus = modus; }
    qint64 Dateigroesse() const { return m_Dateigroesse; }
    TDTCODateTime Dateidatum() const;
    TDTCODateTime NamensZeit() const { return m_NamensZeit; }
    /** CRC-16/KERMIT of the file as the last load read it (worked out when first asked). */
    std::int32_t Pruefsumme() const;
    /**
     * The bytes of the file the last load read whole from the file system, and that file's
     * path; both empty after any other load or Clear.
     */
    const QByteArray &Dateiinhalt() const { return m_Dateiinhalt; }
    const QString &DateiinhaltPfad() const { return m_DateiinhaltPfad; }
    const QStringList &Protokoll() const { return m_Protokoll; }
    /** Text of the last damage found in the activity records; empty when none. */
    const QString &Aktivitaetsfehler() const { return m_Aktivitaetsfehler; }

    // Activities, distances, vehicles, places and specific conditions.
    void BuildTaetigkeiten();
    void OrdneFahrzeugeZu();
    bool BuildFahrzeugListe(QStringList &liste, bool alsObjekte,
                            std::vector<std::unique_ptr<TObjVehicle>> *objekte = nullptr) const;
    void GetKennzeichenZurZeit(int mode, TDTCODateTime zeit, QString &text) const;
    void GetKennzeichen(int mode, TDTCODateTime zeit, QString &text) const;
    void GetFahrzeugeDesTages(QStringList &liste, TDTCODateTime tag) const;
    void OrdneKilometerstaendeZu();
    void OrdneFahrzeugZu(int startIndex, const QString &kennzeichen, TDTCODateTime tag);
    std::int32_t GetDistanz(TDTCODateTime tag) const;
    std::int32_t GetTageAnzahl() const;
    std::int32_t GetTaetigkeitsAnzahl() const
    {
        return std::int32_t(m_Gepackt.empty() ? m_Taetigkeiten.size() : m_Gepackt.size());
    }
    /** The times and states of an activity, as `GetTaetigkeit` gives them. */
    struct TTaetigkeitsWerte
    {
        TDTCODateTime Zeit = 0;
        TDTCODateTime Ende = 0; ///< 0 until completed
        std::int32_t Kartenstatus = 0;
        std::int32_t Fahrstatus = 0;
    };
    /**
     * The times and states of the activity at position `index` in time order (nothing for a
     * position outside the list), read without forming the entry objects: a caller that needs
     * no more than these leaves a freshly loaded card's entries in their packed form.
     */
    TTaetigkeitsWerte GetTaetigkeitsWerte(int index) const
    {
        if (index < 0 || index >= GetTaetigkeitsAnzahl())
            return {};
        if (!m_Gepackt.empty()) {
            const TGepackt &p = m_Gepackt[std::size_t(index)];
            return {p.Zeit, p.Ende, p.Kartenstatus, p.Fahrstatus};
        }
        const TFahrerEventsObj &e = *m_Taetigkeiten[std::size_t(index)];
        return {e.Zeit, e.Ende, e.Kartenstatus, e.Fahrstatus};
    }
    /** The position of the first activity on or after the day `tag` (the count when none is). */
    std::int32_t ErsteTaetigkeitAm(TDTCODateTime tag) const;
    /** Activity at position `index` in time order. */
    TFahrerEventsObj *GetTaetigkeit(int index);
    const TFahrerEventsObj *GetTaetigkeit(int index) const;
    std::int32_t GetDistanzAnzahl() const { return std::int32_t(m_Distanzen.size()); }
    const TFahrerDistanceObj *GetDistanzObj(int index) const;
    void BuildOrtsdaten();
    std::int32_t GetOrtsdatenAnzahl() const { return std::int32_t(m_Ortsdaten.size()); }
    const DTGKarte::TFahrerOrtsdatenObj *GetOrtsdaten(int index) const;
    void GetLandRegionText(int kind, TDTCODateTime tag, QString &text) const;
    void GetSpezifischeBedingungen(std::int32_t &typ, TDTCODateTime &zeit, TDTCODateTime von,
                                   TDTCODateTime bis) const;
    void ClearTaetigkeiten();
    void ClearDistanzen();
    void ClearOrtsdaten();

    /** Completes every activity: vehicle text, end, duration and day text. */
    void VervollstaendigeTaetigkeiten(bool nachrichten);
    /** Whether evaluations take a completed activity. */
    static bool IsEreignisSichtbar(const TFahrerEventsObj &entry, bool manuelleZeiten,
                                   bool unbekannteZeiten);
    /** A completed activity as a universal event: day, begin, end, duration and kind. */
    static void TaetigkeitAlsUniEreignis(const TFahrerEventsObj &entry, TRecUniEreignis &ereignis);

    /**
     * The control activities of a control card or the activities of a company card, in storage
     * order: the records up to the count of the application identification with a time other
     * than 0. Empty for other card types and without card data.
     */
    std::vector<TKontrollaktivitaet> GetKontrollaktivitaeten() const;

private:
    friend class TObjDTGKarte_GepacktListe;
    friend class TObjDTGKarte_ObjektListe;

    // Reading a card (un_DTGKarte_reading.cpp).
    bool ReadAllEFs();
    void ClearStatus();
    void SetStatus(int art, const QString &text);
    void Schritt(const char *text);
    void Protokolliere(const QString &zeile);
    void ProtokolliereFehler(const char *format);
    void FirmenProtokoll();
    void KontrollProtokoll();
    int m_LeserIndex = 0;
    QString m_LeserName;
    int m_Gesamtfortschritt = 0;

    /** A file's bytes and status, read at once. */
    struct TDateiDaten
    {
        QByteArray Inhalt;
        qint64 Groesse = 0;
        qint64 ZeitMs = 0; ///< modification time, milliseconds since 1970
    };
    bool loadData(QIODevice *stream, const QString &path, bool nurInfo,
                  const TDateiDaten *gelesen = nullptr);
    void setDateizeit(qint64 zeitMs);
    /** The check value of `inhalt` (taken when asked), or of the file at `path` when null. */
    void setPruefsumme(const QByteArray *inhalt, const QString &path);
    /** SetDateiInfo; the check value of `inhalt` when given (the file's bytes just read). */
    void setDateiInfo(const QString &path, const QByteArray *inhalt);
    void AddTaetigkeit(std::uint32_t datum, int stunden, int minuten, int aktivitaet,
                       int kartenstatus, int fahrstatus, int slot, int nummer, bool &stop);
    /** Day of a change word into the day cache; false (the word skipped) for an invalid time. */
    bool TaetigkeitsTag(std::uint32_t datum, int stunden, bool &stop)
    {
        return stunden < 24 &&
                       std::int64_t(datum) - std::int64_t(datum) % 86400 == m_LetzterTagSekunden
                   ? true
                   : neuerTaetigkeitsTag(datum, stunden, stop);
    }
    bool neuerTaetigkeitsTag(std::uint32_t datum, int stunden, bool &stop);
    void takeOverPacked();
    /** OrdneFahrzeugeZu; `frisch`: the packed entries are just decoded (none has a vehicle). */
    void ordneFahrzeugeZu(bool frisch);
    /** Turns the packed list into the entry objects (once a caller asks for an entry). */
    void materialise() const;
    void materialiseEntries();
    template <class Liste> void vervollstaendige(Liste &liste, bool nachrichten);
    void AddDistanz(std::uint32_t datum, int anwesenheit, int distanz);
    void takeOverNewActivities();
    QString OrtText(int land, int region) const;

    std::unique_ptr<TCTCard> m_Card;
    QStringList m_Protokoll;
    std::int32_t m_Kartentyp = 0;
    bool m_Lesestatus = false;
    bool m_Meldungen = false;
    qint64 m_Dateigroesse = 0;
    static constexpr qint64 DateizeitKeine = std::numeric_limits<qint64>::min();
    /** The file's modification time not yet turned into `m_Dateidatum`, else DateizeitKeine. */
    mutable qint64 m_Dateizeit = DateizeitKeine;
    mutable TDTCODateTime m_Dateidatum = 0;
    TDTCODateTime m_NamensZeit = 0;
    mutable std::int32_t m_Pruefsumme = 0;
    /** The bytes read whose check value is not yet in `m_Pruefsumme` (null when it is). */
    mutable QByteArray m_PruefsummeOffen;
    QByteArray m_Dateiinhalt;
    QString m_DateiinhaltPfad;
    bool m_Geladen = false;
    int m_RecordAnzahl = 0;
    std::uint8_t m_LadeStatus = LadeFehler;
    TDTCODateTime m_ErsteZeit = 0;
    TDTCODateTime m_LetzteZeit = 0;
    bool m_Signaturfehler = false;
    bool m_SignaturPruefung = true;
    bool m_SignaturHinweis = false;
    int m_UngueltigeDaten = 0;
    bool m_UnbekannteZeitenZaehlen = false;
    std::uint8_t m_Modus = 0;
    bool m_Stop = false;
    QString m_Aktivitaetsfehler;

    /** Activities in key (time) order; keys are unique. The entries live in `m_Bloecke`. */
    std::vector<TFahrerEventsObj *> m_Taetigkeiten;
    /** Changes of the running walk in walk order, merged into the list when it ends. */
    std::vector<TFahrerEventsObj *> m_NeueTaetigkeiten;
    /** Storage of the activity entries, in blocks, so a card's thousands cost few allocations. */
    std::vector<std::unique_ptr<TFahrerEventsObj[]>> m_Bloecke;
    std::size_t m_Block = 0;       // block in use
    std::size_t m_BlockBelegt = 0; // entries taken of that block
    TFahrerEventsObj *NeueTaetigkeit();
    // The day of the last change word: its stamp and date-time, so each day is converted once.
    std::int64_t m_LetzterTagSekunden = -1;
    std::int64_t m_LetzterTagStamp = 0;
    TDTCODateTime m_LetzterTag = 0;
    /**
     * The activities as a load decodes them, before any caller has asked for an entry: plain
     * values in key order, texts as their number in `m_GepacktKennzeichen` (the registration)
     * or `m_GepacktTexte` (vehicle and day text of the completion), `KeinText` for none, the
     * day as its number in `m_GepacktTagWerte`. While it holds entries, `m_Taetigkeiten` is
     * empty; the first call that hands out an entry turns them into the entry objects, with the
     * same values. Kept to 32 bytes: a load walks its thousands of entries several times.
     */
    struct TGepackt
    {
        static constexpr std::uint8_t KeinText = 0xFF; ///< a card has at most 200 vehicles

        // No member has a default: the walk sets every one where it makes an entry, so that
        // the list grows without values written first (see TOhneVorgabe).
        std::int64_t Schluessel;
        TDTCODateTime Zeit;
        TDTCODateTime Ende;      ///< 0 until completed
        std::uint16_t TagNummer; ///< the day: number in `m_GepacktTagWerte`
        std::int16_t TagText;    ///< number in `m_GepacktTage`, -1 for none
        std::uint8_t Kennzeichen;
        std::uint8_t Fahrzeug;
        std::uint8_t Nation;
        std::uint8_t Aktivitaet : 2;
        std::uint8_t Kartenstatus : 1;
        std::uint8_t Fahrstatus : 1;
        std::uint8_t Slot : 1;
        bool Vollendet : 1;    ///< completed: the duration is `Ende - Zeit`, else 0
        std::uint8_t Frei : 2; ///< 0: the byte is set whole, never read first to be changed

        TDTCODateTime Dauer() const { return Vollendet ? Ende - Zeit : 0; }
    };
    /**
     * The day text of packed entries, made when the entries are: weekday, the day, the first
     * begin (when there is one) and the end, "%1 %2 %3-%4" of weekday, date and the two times.
     */
    struct TTagRezept
    {
        QString Wochentag;
        TDTCODateTime Tag = 0;
        TDTCODateTime Erster = 0;
        TDTCODateTime Ende = 0;
        bool HatErster = false;
    };
    /** An allocator that leaves an element made without a value as it is (default-initialised). */
    template <class T> struct TOhneVorgabe : std::allocator<T>
    {
        template <class U> struct rebind
        {
            using other = TOhneVorgabe<U>;
        };
        TOhneVorgabe() = default;
        template <class U> TOhneVorgabe(const TOhneVorgabe<U> &) noexcept {}
        template <class U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
        template <class U, class... A> void construct(U *p, A &&...a)
        {
            ::new (static_cast<void *>(p)) U(std::forward<A>(a)...);
        }
    };
    using TGepacktListe = std::vector<TGepackt, TOhneVorgabe<TGepackt>>;
    TGepacktListe m_Gepackt;
    /** The days of the packed entries (a day's date-time), by `TGepackt::TagNummer`. */
    std::vector<TDTCODateTime> m_GepacktTagWerte;
    std::vector<QString> m_GepacktKennzeichen;
    std::vector<QString> m_GepacktTexte;   ///< vehicle texts of the completion
    std::vector<TTagRezept> m_GepacktTage; ///< day texts of the completion, by `TGepackt::TagText`
    /** The daily records by their day's stamp, ascending; the first record of a day stays. */
    std::vector<std::pair<std::int64_t, TFahrerDistanceObj>> m_Distanzen;
    std::map<std::int64_t, std::unique_ptr<DTGKarte::TFahrerOrtsdatenObj>> m_Ortsdaten;
};
