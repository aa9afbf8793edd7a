#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class THvbConnection;

/**
 * The rules of the public-holiday windows without a window: the region tree, the holiday list
 * of a region and year, the checks before saving, saving and deleting regions, holiday names
 * and a year's movable holidays, and the determination of a year's holidays by the built-in
 * calendar rules. Failures carry the table's own error text.
 */
class HolidayManager
{
public:
    explicit HolidayManager(THvbConnection *connection = nullptr);
    ~HolidayManager();

    /** A region node and its year nodes (years > 0 holding holidays, newest first). */
    struct Region
    {
        int ID = 0;
        QString Kuerzel;
        std::vector<int> Jahre;
    };
    /** Regions of the language whose Aktiv lies between von and bis, by short name. */
    std::vector<Region> Baum(int sprache, int aktivVon = 0, int aktivBis = 1) const;

    /** One line of the holiday list. */
    struct Zeile
    {
        int ID = 0, Jahr = 0, Monat = 0, Tag = 0;
        QString Wochentag; ///< of the selected year's date; empty for a day that does not exist
        QString Datum;     ///< "dd.mm."
        QString Bezeichnung;
        QString Typ;   ///< "F" or "B"
        QString Aktiv; ///< "Ja" or "Nein"
    };
    /**
     * The holidays of a region for a year (filter 0 all, 1 fixed, 2 movable), ordered by month
     * and day; only names of the language are listed.
     */
    std::vector<Zeile> Feiertage(int idRegion, int jahr, int filter, int sprache) const;

    /**
     * The checks before saving: on the region tab (namesTab false) outside delete mode an
     * empty short name gives (370), a new region whose short name exists in the language (upper
     * case, first 10 characters) (371); on the names tab a new empty name gives (373).
     */
    QStringList check(bool namesTab, int modus, const QString &text, int sprache) const;

    /** Inserts (id 0 or mode 1) or updates a region; the new ID in id. False with the error. */
    bool saveRegion(int &id, int modus, int sprache, const QString &kuerzel, const QString &bez,
                    bool aktiv, const QString &benutzer, QString *fehler = nullptr);
    /** Deletes a region with all its holidays. */
    bool deleteRegion(int id, QString *fehler = nullptr);
    /** Deletes the movable holidays of one year (> 0) of a region; the fixed ones stay. */
    bool LoescheJahr(int idRegion, int jahr, QString *fehler = nullptr);
    /** Inserts or updates a holiday name. */
    bool saveName(int &id, int modus, int sprache, const QString &bez, QString *fehler = nullptr);
    bool deleteName(int id, QString *fehler = nullptr);
    /** A holiday name. */
    struct Name
    {
        int ID = 0;
        QString Bez;
    };
    /** The holiday names by text: of the language, or of every language without one. */
    std::vector<Name> Namen(std::optional<int> sprache) const;

    /** Adds the missing holidays of a year by the built-in rules (teil 0 all, 1 fixed, 2 movable).
     */
    bool determine(int teil, int sprache, int jahr, int idRegion);

    /** Users below level 9000 only view holidays and delete no region or year. */
    static bool DarfBearbeiten(int stufe) { return stufe >= 9000; }

private:
    THvbConnection *m_connection;
};
