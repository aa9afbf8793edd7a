#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class THvbConnection;
struct TRecArchivDateien;
struct ArchiveReorganisationLoeschliste;

/**
 * The reorganisation of the archive: takes the archived files of every tenant from the archive
 * folder tree into the blob column of their ArchivDateien rows (and may delete the files), or
 * writes the blobs out as files (and may empty the blobs). One run is one transaction: a
 * cancel or an error leaves every row as it was. A file is deleted only when its row's blob
 * holds the same bytes, and nothing is written or deleted outside the archive root.
 */
class ArchiveReorganisation
{
public:
    /** The four variants. */
    enum : int {
        Importieren = 1,
        ImportierenLoeschen = 2,
        exportGrid = 3,
        ExportierenLoeschen = 4,
    };
    /** Archive locations of the general settings. */
    enum : int { NurArchiv = 0, NurDatenbank = 1, ArchivUndDatenbank = 2 };
    /** How a run ended. */
    enum class Ende { Fertig, Abgebrochen, Fehler, NichtAllesGeloescht };

    struct Zaehler
    {
        int Mandanten = 0;
        int Dateien = 0;
        int Aktualisiert = 0;
        int Vorhanden = 0;
        int NichtVorhanden = 0;
        int Fehler = 0;
    };

    explicit ArchiveReorganisation(THvbConnection *connection);
    ~ArchiveReorganisation();

    /** The variants offered for an opening mode (0 menu, 1 to 3 from the settings window). */
    static QList<int> Varianten(int modus, int archivort);
    /** The text of a variant. */
    static QString VariantenText(int variante);
    static bool IstExport(int variante)
    {
        return variante == exportGrid || variante == ExportierenLoeschen;
    }

    /** The archive root (folder edit); relative row paths lie below it. */
    QString ArchivVerzeichnis;
    bool Ueberschreiben = false;
    /** Polled between rows; true ends the run with a rollback. */
    std::function<bool()> Abbruch;
    /** Progress: rows done and total. */
    std::function<void(int erledigt, int gesamt)> OnFortschritt;
    /** Progress of the deletion of variant 2: files handled and listed. */
    std::function<void(int erledigt, int gesamt)> OnLoeschen;

    /**
     * The file of a row: a path with a drive, a network path or an absolute path is taken as it
     * stands, any other below the archive root.
     */
    QString GetArchivDateiname(const TRecArchivDateien &rec) const;
    /** Whether a path lies inside the archive root (after resolving "." and ".."). */
    bool InnerhalbArchiv(const QString &pfad) const;

    /** Runs a variant; the counters, the error list and the tenants moved tell what happened. */
    Ende Ausfuehren(int variante);

    /**
     * After a finished run of variant 2 or 4: every tenant whose files moved gets the new
     * archive location in its general settings; the settings row of the run keeps date and
     * user.
     */
    void SpeichereErgebnis(int variante, int aktuellerMandant, const QString &benutzer);

    Zaehler Z;
    QStringList Fehlerliste;
    /** The exception text of a run that stopped on an error. */
    QString Fehlertext;
    /** The tenants whose rows the last run changed or whose files it found. */
    QSet<int> Mandanten;

private:
    bool Zeile(int variante, int id);
    bool LoescheDateien();
    bool RestlicheDDD() const;

    THvbConnection *m_connection;
    std::unique_ptr<ArchiveReorganisationLoeschliste> m_loeschliste;
    int m_zeile = 0;
};
