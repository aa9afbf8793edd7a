#pragma once

// The reorganisation of digital data without a window: the archive files of a tenant archived
// up to a cut-off day (optionally of a driver or vehicle range), packed into a zip when asked,
// and deleted with their day rows and day references in one transaction. The files on disk
// are deleted only after the commit, so that a rollback leaves rows and files as they were.

#include "reorg_common.h"

#include <QString>

#include <functional>
#include <vector>

class THvbConnection;

/** One listed archive file. */
struct TObjDatei
{
    int ID = 0;
    QString Dateiname;
    /** The folder, absolute. */
    QString Dateipfad;
    double Archivdatum = 0;
    double DatumVon = 0;
    double DatumBis = 0;

    QString GetPfadname() const;
};

/** The criteria and surroundings of one reorganisation of digital data. */
struct DigitalReorgInput
{
    int Mandant = 0;
    /** The tenant's archive directory as stored (relative to the database folder or absolute). */
    QString ArchivVerzeichnis;
    /** 0 only the archive, 1 only the database, 2 both. */
    int Archivierungsort = 0;
    double BisDatum = 0;
    ReorgRange Range;
    QString Benutzer;
    /** Where "datenreorg.log" goes. */
    QString ProgramDirectory;
    /** Texts of the protocol's head: the cut-off label and date text, the pack box caption. */
    QString BisDatumLabel = QStringLiteral("Daten löschen die älter sind als ");
    QString BisDatumText;
    QString PackenLabel = QStringLiteral("Archivdateien vor dem Löschen packen und sichern");
};

/** The selection and the run of the reorganisation of digital data. */
class DigitalDataReorganisation
{
public:
    explicit DigitalDataReorganisation(THvbConnection *connection);

    DigitalReorgInput Input;
    ReorgProtocol Protocol;
    /** Status bar text, progress in per cent and a turn of the event loop. */
    std::function<void(const QString &)> OnStatus;
    std::function<void(int percent)> OnProgress;
    std::function<void()> ProcessEvents;
    /** Asked before each deleted file's rows; false makes the run fail (tests inject with it). */
    std::function<bool(const TObjDatei &file)> BeforeDelete;

    /** Whether archive files lie on disk (locations 0 and 2), so that packing is offered. */
    bool FilesOnDisk() const { return Input.Archivierungsort == 0 || Input.Archivierungsort == 2; }
    /** The listing: the archive files of the criteria; false when none (or the select failed). */
    bool LadeDateiliste(std::vector<TObjDatei> &files);

    /** The pack file of a run started at `now`. */
    QString ZipName(double now) const;

    enum class Result { Done, Failed };
    /**
     * One run over the listed files: the marked ones are deleted; with `pack` every listed file
     * that exists goes into the zip first. Shows (131) or (132) unless the packing failed.
     */
    Result Run(const std::vector<TObjDatei> &files, const std::vector<bool> &marked, bool pack,
               double now);
    /** The zip the last run wrote (empty when it packed nothing). */
    const QString &LastZip() const { return m_zip; }

private:
    bool packeDateien(const std::vector<TObjDatei> &files, const QString &zipName);
    void loescheZeilen(const std::vector<const TObjDatei *> &files);
    void loescheDateien(const std::vector<const TObjDatei *> &files);
    void status(const QString &text);
    void progress(int percent);
    void events();

    THvbConnection *m_connection;
    QString m_zip;
};
