#pragma once

// The extended calibration search without a window: the archived workshop-card files of a
// tenant (by holder name and card number), each read again from its file or from the stored
// content as the tenant archives, their calibration records filtered by VIN range, by the
// registrations and search fields of vehicles and by date, sorted and made into a tree of
// holders, vehicles and calibrations.

#include "access_list.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class THvbConnection;
class TObjDTGKarte;
struct TObjKalibrierungsdaten;

/** The criteria of one extended search. */
struct ErwKalibrierungAuswahl
{
    int Mandant = 0;
    /** The eighth value of the general settings: 0 files, 1 and 2 the stored content. */
    int Archivmodus = 0;
    bool Name = false;
    QString NameVonNachname, NameVonVorname, NameBisNachname, NameBisVorname;
    bool KartenNr = false;
    QString KartenNrVon, KartenNrBis;
    bool RegNr = false;
    QString RegNrVon, RegNrBis;
    bool VIN = false;
    QString VINVon, VINBis;
    bool Matchcode = false;
    QString MatchcodeVon, MatchcodeBis;
    bool Datum = false;
    double DatumVon = 0, DatumBis = 0;
    /** 1 "nach FE-Kennung", 2 "Datum". */
    int Sortierung = 1;
};

/** The entries of the five picker pairs: workshop cards and the tenant's vehicles. */
struct ErwKalibrierungListen
{
    struct Karte
    {
        QString Nachname, Vorname, Kartennummer;
    };
    struct Fahrzeug
    {
        QString RegNr, VIN, Matchcode;
        int RegLand = 0;
    };
    std::vector<Karte> Namen, Kartennummern;
    std::vector<Fahrzeug> Kennzeichen, VINs, Matchcodes;
};
/** Fills the picker lists as the structure administration allows. */
ErwKalibrierungListen loadExtendedCalibrationLists(THvbConnection *connection, int mandant,
                                                   const AccessListFilter &acl);

/** A node of the result tree: 0 root, 1 card holder, 2 vehicle, 3 calibration. */
struct ErwKalibrierungKnoten
{
    int Ebene = 0;
    QString Text;
    const TObjKalibrierungsdaten *Treffer = nullptr;
    std::vector<ErwKalibrierungKnoten> Kinder;
};

/** The extended search over the archived workshop-card files. */
class ErwKalibrierungSuche
{
public:
    explicit ErwKalibrierungSuche(THvbConnection *connection);
    ~ErwKalibrierungSuche();

    /** Asked between files; true stops the search (the hits so far stay). */
    std::function<bool()> Abbrechen;
    std::function<void(int dateien)> OnDateien;
    AccessListFilter AccessList;

    /** The checks (091), (092) and (050); the names and card numbers take any order. */
    static QStringList Pruefe(const ErwKalibrierungAuswahl &a);
    /** The sort key of a hit. */
    static QString SortKey(const TObjKalibrierungsdaten &k, int sortierung);

    /** Runs the search; false when the file select failed. */
    bool Run(const ErwKalibrierungAuswahl &a);
    bool Abgebrochen() const { return m_abgebrochen; }
    /** The hits in sort-key order. */
    const std::vector<std::unique_ptr<TObjKalibrierungsdaten>> &Treffer() const
    {
        return m_treffer;
    }
    /** One "(133) ..." line per file that could not be read. */
    const QStringList &Fehler() const { return m_fehler; }
    int Dateien() const { return m_dateien; }
    /** The tree of the hits under the root text. */
    ErwKalibrierungKnoten Baum(const QString &wurzel) const;

private:
    QStringList vins(const QString &spalte, const QString &von, const QString &bis) const;
    bool lade(const QString &pfad, const QString &name, const QString &dateipfad, int modus);

    THvbConnection *m_connection;
    std::unique_ptr<TObjDTGKarte> m_karte;
    std::vector<std::unique_ptr<TObjKalibrierungsdaten>> m_treffer;
    QStringList m_fehler;
    int m_dateien = 0;
    int m_sortierung = 1;
    bool m_abgebrochen = false;
};
