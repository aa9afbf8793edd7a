#pragma once

// The in-memory chart disc and the small types around it: activity colours, one activity, the
// disc header, the disc with its sorted activities, detail lists and picture, the known scanner
// models, the scanner's default source and the scan library's working files.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

struct TRecParamDiscReader;

/**
 * The seven activity colours of every time and disc view, as Windows colour values (red in the
 * low byte, then green, then blue), indexed by activity code: 0 rest, 1 availability, 2 other
 * work, 3 driving, 4 no known activity, 5 and 6 the further colours of the GPS views.
 */
struct TRecTaetigkeitsFarben
{
    std::array<std::uint32_t, 7> Farbe{};
};

/** Fills the record with the default colours. */
void InitTaetigkeitsFarben(TRecTaetigkeitsFarben &farben);
/** A Windows colour value as 0xAARRGGBB, opaque. */
std::uint32_t WindowsFarbeNachRgb(std::uint32_t farbe);

/** One activity of a disc. */
struct TRecSBTaetigkeit
{
    int Typ = -1;      ///< 0 rest, 1 availability, 2 other work, 3 driving, 4 none known
    double Beginn = 0; ///< date-time
    double Ende = 0;
    double Dauer = 0; ///< days, Ende − Beginn
    int GefKM = 0;
    int Reserve = 0;
    QString Kennzeichen;
    bool Team = false;
    int MarkerTyp = 0; ///< a point event drawn with the activity (specific condition); 0 none
    double MarkerZeit = 0;
};

/** Holds one activity of a disc's list. */
class TObjSBTaetigkeit
{
public:
    TObjSBTaetigkeit() = default;
    explicit TObjSBTaetigkeit(const TRecSBTaetigkeit &rec) : Rec(rec) {}
    TRecSBTaetigkeit Rec;
};

/** The header of one disc; fields that become columns of SBKopf bear their names. */
struct TRecSBHeader
{
    int ID = -1;
    double Datum = 0;
    int ID_Karte = -1;
    QString Kartennummer;
    QString Name;
    QString Vorname;
    double Geburtsdatum = 0;
    int ID_Fahrzeug = -1;
    QString VIN;
    QString Kennzeichen;
    double Beginn = 0;
    double Ende = 0;
    double Dauer = 0;
    int KMBeginn = 0;
    int KMEnde = 0;
    int GefKM = 0;
    int AusgewKM = 0;
    bool Team = false;
    QString Bemerkung1;
    QString Bemerkung2;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

/** The activities of a disc, ordered by their key "yyyymmddhhnnss" of the begin. */
using TSBTaetigkeiten = std::map<QString, std::unique_ptr<TObjSBTaetigkeit>>;

/**
 * One chart disc in memory: the header, the activities sorted by begin to the second, the
 * driver and vehicle detail rows of digital data (sorted texts) and the picture as JPEG.
 */
class TObjSchaublatt
{
public:
    explicit TObjSchaublatt(int nummer = 0);
    TObjSchaublatt(const TObjSchaublatt &) = delete;
    TObjSchaublatt &operator=(const TObjSchaublatt &) = delete;

    /** Status 0, header reset, lists and picture emptied. */
    void Clear();
    /** Resets the header; remarks and the creation and change fields stay. */
    void ClearHeader();
    /**
     * Adds a copy of the activity under the key of its begin; false (nothing added) when an
     * activity beginning in the same second is already there: the first one stays.
     */
    bool AddTaetigkeit(const TRecSBTaetigkeit &rec);
    /**
     * Beginn from the first activity, Ende from the last one in list order (0 when none), Dauer
     * the difference, 0 when the begin is later than the end.
     */
    void CalcBeginnEnde();

    TSBTaetigkeiten &GetTaetigkeiten() { return m_taetigkeiten; }
    const TSBTaetigkeiten &GetTaetigkeiten() const { return m_taetigkeiten; }
    /** Sorted ";"-separated detail rows (drivers of vehicle-unit data, vehicles of card data). */
    QStringList &GetFahrerListe() { return m_fahrer; }
    const QStringList &GetFahrerListe() const { return m_fahrer; }
    QStringList &GetFahrzeugListe() { return m_fahrzeuge; }
    const QStringList &GetFahrzeugListe() const { return m_fahrzeuge; }
    /** Adds a row to a sorted detail list (an equal row is not added twice). */
    static void AddSortiert(QStringList &liste, const QString &zeile);

    QByteArray &GetBildStream() { return m_bild; }
    const QByteArray &GetBildStream() const { return m_bild; }
    /**
     * Loads a picture file and keeps it as JPEG; a missing or unreadable file empties the
     * picture. False when nothing was kept.
     */
    bool LoadBild(const QString &datei);

    /** The trimmed surname, with ", " and the trimmed first name when there is one. */
    QString GetFahrerName() const;

    std::uint8_t Status = 0; ///< 0 new, 1 evaluated
    int Nummer = 0;
    TRecSBHeader Header;

private:
    TSBTaetigkeiten m_taetigkeiten;
    QStringList m_fahrer;
    QStringList m_fahrzeuge;
    QByteArray m_bild;
};

/** The key of an activity: its begin as "yyyymmddhhnnss". */
QString SBTaetigkeitsSchluessel(double beginn);

/** One known scanner model. */
struct TRecScannerTypen
{
    const char *Name;
    int Code;
    bool ImAuswahlMenue; ///< offered in the settings' scanner choice
};

/** The seven known scanner models in their order; the third (code 6) is the default. */
const std::array<TRecScannerTypen, 7> &ScannerTypen();

/**
 * The driver file below the system folder of a scanner type code, with the alternative of code
 * 0 chosen when the first file is missing; empty for a code without driver.
 */
QString TwainTreiberPfad(int scannertyp, const QString &systemordner);

/**
 * Points the default scanner source of the workstation user at the driver of the record's
 * scanner type: the first value of the per-user key of the scanner sources takes the driver's
 * path when it differs (ignoring case) and the driver file exists. Reports nothing; without
 * system folder, value or driver the source stays as it was.
 */
void SetTwainStandardquelle(const TRecParamDiscReader &param,
                            const QString &systemordner = QString());

/**
 * The scan working folder of a user in the per-user cache: ".../temp/<user>/", for an empty
 * user the library's own folder. Empty (no folder) for a name that could leave the folder
 * ("/", "\", "..").
 */
QString GetScanVerzeichnis(const QString &benutzer);
/** The part picture of a disc: "part<n>.bmp" in the user's folder, else in the library's. */
QString GetPartBildDatei(int nummer, const QString &benutzer);
