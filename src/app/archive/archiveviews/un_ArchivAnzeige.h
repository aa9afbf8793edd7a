#pragma once

// What the calendar of one card or vehicle and the archive overview share: the record the
// openers hand over, day pieces, deadline marks, the lists of a day object, hint and detail
// texts, the rights of the day actions, the day menu and the temporary copies of stored files.

#include "list_preset.h"
#include "un_ArchivHilfen.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class THvbQuery;
class TObjACL;

/** What the opener of the calendar hands over. */
struct TRecAnzeigedaten
{
    std::int32_t VonSatzart = 0;
    std::int32_t BisSatzart = 0;
    std::int32_t ID = 0;
    std::int32_t Art = 0; ///< -1 vehicle; 1 driver, 2 workshop, 3 control, 4 company card
    QString Schluessel;
    QString Bezeichnung;
    double LetzteAktivitaet = 0;
    double TerminDatum = 0;
    double ArchivFaellig = 0;
    QString Matchcode;

    bool IstFahrzeug() const { return Art < 1 || Art > 4; }
};

/** One cell of a day grid: its letters, background and the day object. */
struct TArchivZelle
{
    QString Text;
    std::uint32_t Farbe = 0xE6E6E6;
    std::unique_ptr<TObjTag> Tag;
};

namespace ArchivAnzeige {

constexpr double Millisekunde = 1.0 / 86400000.0;
/** 23:59:59.999 as a part of a day. */
constexpr double TagesrestMs = 1.0 - Millisekunde;

constexpr std::uint32_t FarbeGelb = 0xFFFF00;
constexpr std::uint32_t FarbeGruen = 0x008000;
constexpr std::uint32_t FarbeOliv = 0x808000;
constexpr std::uint32_t FarbeTeal = 0x008080;
constexpr std::uint32_t FarbeAqua = 0x00FFFF;
constexpr std::uint32_t FarbeGrau = 0x808080;
constexpr std::uint32_t FarbeFuchsia = 0xFF00FF;
constexpr std::uint32_t FarbeRot = 0xFF0000;
constexpr std::uint32_t FarbeBlau = 0x0000FF;
constexpr std::uint32_t FarbeMaroon = 0x800000;
constexpr std::uint32_t FarbeNavy = 0x000080;
constexpr std::uint32_t FarbeWerktag = 0xE6E6E6;
constexpr std::uint32_t FarbeWochenende = 0xD6D6D6;

/** Whole days of a date-time (its midnight). */
double Tag(double zeit);
/** First day of the month of a date, at 00:00. */
double Monatsanfang(double datum);
/** Last day of the month of a date, at 00:00. */
double Monatsende(double datum);
/** The first day of the month shifted by a number of months. */
double MonatVerschoben(double datum, int monate);
/** Year × 12 + month of a date. */
int MonatsIndex(double datum);
/** "mmm yy" with the translated short month name. */
QString MonatKurz(double datum);

/**
 * A record split at midnight: the first piece from its begin to 23:59:59.999 of that day, each
 * following one from 00:00, the last one up to the end. Pieces whose end is not after their
 * begin are dropped, so a record that ends where it begins gives none.
 */
std::vector<TRecTagesdaten> splitIntoDays(const TRecTagesdaten &satz);

/**
 * Adds a day's piece to its cell: the cell's day object (made on first use) takes it, "M" for
 * other times and "S" for chart discs are added once each, and the cell takes the day's colour
 * (blue for a day of an S file).
 */
void AddDayPart(TArchivZelle &zelle, const TRecTagesdaten &teil);

/**
 * Archive folders expanded once per load: the expansion reads the settings file, which a load
 * of many rows would otherwise do for every row.
 */
class TPfade
{
public:
    /** The folder expanded under the archive root (absolute folders stay). */
    QString Expandiert(const QString &pfad);

private:
    QHash<QString, QString> m_pfade;
};

/** A deadline mark: its day, letter and colour. */
struct TMarke
{
    double Datum = 0;
    QChar Zeichen;
    std::uint32_t Farbe = 0;
};

/**
 * The deadline marks in the order they are placed ("A", ">", "X", "!"), each only with a date
 * above 1; dates converted to local time when asked. ">" only with lead days above 0.
 */
std::vector<TMarke> Termine(double letzteAktivitaet, double terminDatum, int vorlauf,
                            double archivFaellig, bool lokal);

/** One archive file of a day. */
struct TDateiEintrag
{
    int Herkunft = 0;
    QString Pfad; ///< folder and name
};
std::vector<TDateiEintrag> Dateien(const TObjTag &tag);

/** One chart disc of a day. */
struct TSchaublattEintrag
{
    int ID = 0;
    double Beginn = 0;
    double Ende = 0;
};
std::vector<TSchaublattEintrag> Schaublaetter(const TObjTag &tag);

/** "CR:", "C:", "M:", "S:" or "?:" by origin, then the file name without folder and blanks. */
QString DateiAnzeigename(int herkunft, const QString &pfad);

/** The texts that tell what a day holds. */
struct TTagesdetails
{
    QString Wochentag;
    QString Von;
    QString Bis;
    QString Dateien; ///< one display name per line
    QString Hinweis;
};

/**
 * The hint of a day cell: without archive data what else the cell holds, then the deadline
 * texts of its marks, each later rule replacing the earlier text.
 */
QString HinweisText(const QString &zelltext, bool ohneArchivdaten, bool nurGpsD8, bool fahrzeug,
                    int vorlauf);

/**
 * The details of a day cell: with a day object its weekday, earliest begin, latest end and
 * files; without one the weekday and date of the cell. `ohneArchivdaten` decides the hint.
 */
TTagesdetails Tagesdetails(const TObjTag *tag, double datum, const QString &zelltext,
                           bool ohneArchivdaten, bool fahrzeug, int vorlauf, QChar trenner);

/** Kinds of day actions the rights govern. */
enum TRechtArt {
    RechtSonstigeZeiten = 1,
    RechtSchaublatt = 2,
    RechtProtokoll = 3,
    RechtSDateien = 4
};

/**
 * The rights of the day actions: without an active structure administration every action is
 * allowed; with it the object and right pair of the view is tested (vehicles object 110, cards
 * 120; other times right 70 for cards only, chart discs 60, protocols 210; the S-file
 * evaluation for vehicles only).
 */
bool HatRecht(const TObjACL *acl, bool fahrzeug, int art);

/** A file entry of the day menu. */
struct TMenueDatei
{
    QString Caption;
    int Herkunft = 0;
    QString Pfad;
    int Bild = -1;
    bool AlsSchaublatt = false;
};

/** A chart-disc entry of the day menu. */
struct TMenueSchaublatt
{
    QString Caption;
    int ID = 0;
};

/** What the day menu offers for a cell. */
struct TTagMenue
{
    bool Schaublatt = false;
    bool SonstigeZeiten = false;
    bool DigitaleDaten = false;
    bool Protokoll = false;
    bool Disposition = false;
    bool SDateien = false;
    bool GPS = false;
    std::vector<TMenueDatei> Dateien;
    std::vector<TMenueSchaublatt> Schaublaetter;
    QString GPSCaption;
    int GPSHerkunft = 0;
    QString GPSPfad;
};

/**
 * The day menu of a cell. Off the day cells every day action is disabled; on a day cell the
 * rights decide, and with a day object its files (entries without folder and name skipped),
 * its chart discs (when "Schaublatt" is enabled) and the GPS file are listed.
 */
TTagMenue buildDayMenu(bool fahrzeug, bool tageszelle, const TObjTag *tag,
                       const std::function<bool(int)> &hatRecht, const QString &gpsCaption);

/** True when the file suits the view for "als Schaublatt anzeigen". */
bool PasstAlsSchaublatt(bool fahrzeug, int herkunft);

/** Where the navigation of the chart-disc view leads. */
struct TNavigation
{
    int Ergebnis = -1;    ///< 0 a day was found, -1 none in that direction
    int Spalte = -1;      ///< the column of the day found
    int SchaublattID = 0; ///< its first chart disc, 0 when it has none
    int Herkunft = 0;     ///< else its first file that suits the view
    QString Datei;        ///< empty when the day has no such file
};

/**
 * The navigation of the chart-disc view along one grid row from a start column: direction 1
 * first (from the first day column up to the one before the start), 2 previous (down from the
 * one before the start), 3 next (up from the one after the start), 4 last (down from the last
 * column to the one after the start). The first cell with a day object decides. `zeile` holds the
 * day object of each column (null for none); columns before `ersteSpalte` are no days.
 */
TNavigation Navigiere(const std::vector<const TObjTag *> &zeile, int ersteSpalte, int start,
                      int richtung, bool fahrzeug);

/**
 * Copies of archive files stored in the database, written into the user's temporary folder.
 * Only a bare file name is written (a name with a folder separator or ".." is refused, as is an
 * empty copy). What was written is removed again by Aufraeumen and by the destructor; a file
 * that was there before (the copy of another open window) is left to its writer.
 */
class TTempKopien
{
public:
    explicit TTempKopien(QString benutzer = QString());
    ~TTempKopien();
    TTempKopien(const TTempKopien &) = delete;
    TTempKopien &operator=(const TTempKopien &) = delete;

    void SetBenutzer(const QString &benutzer) { m_benutzer = benutzer; }
    /**
     * Writes the stored copy of the query's row (columns Dateiname and DTCODatei). When a
     * non-empty file was written, name and folder take its place; otherwise they stay.
     */
    bool takeOver(const THvbQuery &query, QString &dateiname, QString &dateipfad);
    /** Removes the copies written so far. */
    void Aufraeumen();
    QStringList Geschrieben() const { return m_dateien; }

private:
    QString m_benutzer;
    QStringList m_dateien;
};

// The reading of day parts that both views do alike.

/**
 * Runs the select `q` and hands each row to `zeile`, telling `fortschritt` (if set) the
 * percentage of rows done, first 0 with `neu`; false with the database's message in `fehler`.
 */
bool LaufeTagesteile(THvbQuery &q, const std::function<void(int)> &fortschritt, bool neu,
                     QString &fehler, const std::function<void(THvbQuery &)> &zeile);
/** The time in field `feld` of the row, converted to local time with `lokal`. */
double TeilZeit(const THvbQuery &r, const char *feld, bool lokal);
/**
 * A part of a day from the row of a select: the kind `satzart` (0: the row's Satzart), the
 * record of field `stamm`, Beginn and Ende in local time with `lokal`, the origin of field
 * `herkunft` if one is named.
 */
TRecTagesdaten Tagesteil(const THvbQuery &r, std::int32_t satzart, const QString &stamm, bool lokal,
                         const char *herkunft = nullptr);
/** Binds the tenant (Mandant) and the period (VonDatum, BisDatum) of a select. */
void BindeZeitraum(THvbQuery &q, int mandant, double von, double bis);
/**
 * The select of the GPS parts (Satzart 500 to 599) of the devices assigned to records of the
 * area: parameters Bereich, the tenant and the period; `filter` narrows it to the records shown.
 */
QString GpsTeileSQL(const QString &filter);
/** Binds the GPS parts' select for the area, the tenant and the period. */
void BindeGpsTeile(THvbQuery &q, int bereich, int mandant, double von, double bis);
/** The select of the hand-made corrections of digital data: Satzart, the tenant, the period. */
QString KorrekturenSQL(const QString &filter);
/** The select of the other times of cards (Satzart 400): the tenant and the period. */
QString SonstigeZeitenSQL(const QString &filter);
/**
 * The archive file of the row's part: name, expanded folder and origin; the stored copy is
 * written when `kopien` is given and then takes the name's and folder's place.
 */
void DateiDesTeils(const THvbQuery &r, TRecTagesdaten &teil, TPfade &pfade, TTempKopien *kopien);
/**
 * The select of a vehicle's status files (origin 12) of the tenant with activity in the
 * period: parameters Mandant, Herkunft and the period's AktivitaetVon1/2 and AktivitaetBis1/2;
 * `filter` narrows it to the vehicles shown.
 */
QString SDateienSQL(const QString &filter);
/** Binds the status files' select for the tenant and the period. */
void BindeSDateien(THvbQuery &q, int mandant, double von, double bis);
/** A status file (Satzart 120) of the vehicle of its row in ARCHIVDATEIEN. */
TRecTagesdaten SDateiTeil(const THvbQuery &r, bool lokal, TPfade &pfade, TTempKopien *kopien);

} // namespace ArchivAnzeige
