#pragma once

#include "table_columns.h"

#include <QByteArray>

/** One archived download file: where it came from, its periods, its sending and its content. */
struct TRecArchivDateien
{
    int Mandant = 0;
    QString Dateiname;
    QString Dateipfad;
    int Herkunft = 0;
    QString ImportDateiname;
    QString ImportDateipfad;
    double ImportDateiDatum = 0;
    double ImportDateiGroesse = 0;
    int ImportdateiChecksum = 0;
    double ArchivDatum = 0;
    QString ArchivBenutzer;
    double BackupDatum = 0;
    QString BackupBenutzer;
    double LtzVersandDatum = 0;
    QString LtzVersandBenutzer;
    int LtzVersandart = 0;
    QString LtzEmpfaenger;
    QString LtzEMailEmpfaenger;
    int KZSignatur = -1; // no signature state set yet
    double AktivitaetVon = 0;
    double AktivitaetBis = 0;
    int ID_Karte = -1;    // -1: no card
    int ID_Fahrzeug = -1; // -1: no vehicle
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0;
    int KZKorrektur = 0;
    int BackupWeb = 0;
    int Export7 = 0, Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0,
        Export13 = 0, Export14 = 0, Export15 = 0;
};

/** Table class of the archived files (table ArchivDateien), with the file content in memory. */
class tuArchivDateien : public ColumnTable<TRecArchivDateien>
{
public:
    explicit tuArchivDateien(THvbConnection *connection = nullptr);

    /** The file's content (column DTCODatei); empty: no content. */
    QByteArray DTCODatei;

    QString GetTabellenname() const override { return QStringLiteral("ARCHIVDATEIEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;

    /**
     * Sets the card and the vehicle of the stored file with the key: one statement, without
     * reading the row and writing it back with its content. False when the statement fails.
     */
    bool setReferences(int id, int idKarte, int idFahrzeug);

    /** Replaces the content with a file's bytes; false when it cannot be read. */
    bool LadeDatei(const QString &dateiname);
    /** Writes the content into a file; false when it cannot be written. */
    bool saveFile(const QString &dateiname) const;

protected:
    const Columns<TRecArchivDateien> &columns() const override;
    QStringList extraColumnNames() const override;
};
