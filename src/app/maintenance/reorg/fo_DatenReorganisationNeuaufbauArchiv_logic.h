#pragma once
// The rebuild of the archive rows from the archive folders, without a window: an optional
// backup first, then per chosen tenant its day rows (but those of other times), day references
// and archive-file rows are deleted and every file of its archive folder is registered again
// where it lies, through the batch import. All tenants of a run share one transaction.

#include "db_params.h"
#include "reorg_common.h"
#include "tu_Einstellungen.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TDTGDaten;
class THvbConnection;
class TObjSerienimport;
class tuBenutzer;
class tuMandant;
struct TRecDateiInfo;

/** The selection and the run of one rebuild from the archive. */
class ArchiveRebuild
{
public:
    explicit ArchiveRebuild(THvbConnection *connection);
    ~ArchiveRebuild();

    /** The user and the window's own tenant (owned by the caller). */
    tuBenutzer *Benutzer = nullptr;
    tuMandant *Mandant = nullptr;
    TRecSystemEinstellungen System;
    /** Every tenant, or only those listed. */
    bool AlleMandanten = true;
    QList<int> Gewaehlt;
    /** The item texts of the listed tenants, for the protocol's head. */
    QStringList GewaehltTexte;
    bool MitDatensicherung = true;
    /** The unattended backup; a negative result fails the run. */
    std::function<int()> Datensicherung;
    /** Where "datenreorg_archiv.log" goes; none when empty. */
    QString ProgramDirectory;

    QString Caption = QStringLiteral("DRO|VANA Datenreorganisation Neuaufbau aus Archiv  [02062]");
    QString VorgabenCaption = QStringLiteral("Vorgaben");
    QString AlleCaption = QStringLiteral("Alle Mandanten");
    QString EinzelneCaption = QStringLiteral("nur einzelne Mandanten");
    QString BackupCaption = QStringLiteral("Datensicherung vor Neuaufbau durchführen");

    ReorgProtocol Protocol;
    /** Handed to the batch import: called with each new download holder. */
    std::function<void(TDTGDaten &)> OnHolderCreated;
    /** The cancel flag; the window sets it while events are processed. */
    bool Abbruch = false;
    std::function<void()> ProcessEvents;
    /** Progress over the tenants in per cent, over the files of the current tenant. */
    std::function<void(int percent)> OnGesamt;
    std::function<void(int done, int total)> OnDateien;

    /** The tenants' ids ("Select Mandant from Mandant"), in order of the number. */
    QList<int> MandantenNummern() const;
    /** The tenant's folder: relative ones lie below the database folder. */
    static QString MandantVerzeichnis(const QString &archivVerzeichnis);
    /** The ordinary files of a folder, by name; sub-folders are not searched. */
    static QStringList Dateien(const QString &verzeichnis);
    /** The files in the chosen tenants' folders. */
    int ZaehleArchivdateien() const;
    /** The check before a run: (264) when no chosen tenant has a file; empty when fine. */
    QString CheckPlausibilitaet() const;

    enum class Result { Done, Failed, Cancelled };
    /** The run: shows (131) or (132), none when cancelled. */
    Result Run();
    /** One tenant: 0 success, -1 failure, 1 cancelled. */
    int NeuaufbauMandant(int mandant);

    /** Files found and imported without error in the last tenant. */
    int DateienGefunden = 0;
    int DateienImportiert = 0;

    /** The handler of the batch import's events (public for tests). */
    void DateiStatus(std::uint8_t phase, std::uint8_t status, bool &abbruch,
                     const TRecDateiInfo &info);

private:
    QString Verweigerung(int mandant, const QString &verzeichnis,
                         const TRecEinstellungenAllgemein &einstellungen) const;
    int Loeschen(const QString &sql, int mandant);
    void logbuch(const QString &text);
    void events();
    TObjSerienimport &Import();

    THvbConnection *m_connection;
    std::unique_ptr<TObjSerienimport> m_import;
};
