/*
 * Maps a row of ARCHIVDATEIEN to a record and keeps the file's content beside it in DTCODatei. The
 * column list drives the base class for the plain fields, while GetSatz and SetSatz call the base
 * first and then move the content themselves. LadeDatei and saveFile exchange that content with
 * the disk without touching the database. setReferences goes past the record altogether and
 * updates two columns of a stored row.
 */
#include "tu_ArchivDateien.h"

#include <QFile>
#include <QSaveFile>

namespace {

using C = Column<TRecArchivDateien>;
using A = TRecArchivDateien;

// Every column but ID and the file's content (DTCODatei, a member of the class).
const Columns<A> Spalten = {
    C::integer("Mandant", &A::Mandant),
    C::text("Dateiname", &A::Dateiname, 128),
    C::text("Dateipfad", &A::Dateipfad, 128),
    C::integer("Herkunft", &A::Herkunft),
    C::text("Importdateiname", &A::ImportDateiname, 128),
    C::text("Importdateipfad", &A::ImportDateipfad, 128),
    C::dateTime("ImportdateiDatum", &A::ImportDateiDatum),
    C::number("ImportdateiGroesse", &A::ImportDateiGroesse),
    C::integer("ImportdateiChecksum", &A::ImportdateiChecksum),
    C::dateTime("ArchivDatum", &A::ArchivDatum),
    C::text("ArchivBenutzer", &A::ArchivBenutzer, 8),
    C::dateTime("BackupDatum", &A::BackupDatum),
    C::text("BackupBenutzer", &A::BackupBenutzer, 8),
    C::dateTime("LtzVersandDatum", &A::LtzVersandDatum),
    C::text("LtzVersandBenutzer", &A::LtzVersandBenutzer, 8),
    C::integer("LtzVersandart", &A::LtzVersandart),
    C::text("LtzEmpfaenger", &A::LtzEmpfaenger, 128),
    C::text("LtzEMailEmpfaenger", &A::LtzEMailEmpfaenger, 128),
    C::integer("KZSignatur", &A::KZSignatur),
    C::integer("ID_Karte", &A::ID_Karte),
    C::integer("ID_Fahrzeug", &A::ID_Fahrzeug),
    C::dateTime("AktivitaetVon", &A::AktivitaetVon),
    C::dateTime("AktivitaetBis", &A::AktivitaetBis),
    C::integer("Export1", &A::Export1),
    C::integer("Export2", &A::Export2),
    C::integer("Export3", &A::Export3),
    C::integer("Export4", &A::Export4),
    C::integer("Export5", &A::Export5),
    C::integer("Export6", &A::Export6),
    C::integer("KZKorrektur", &A::KZKorrektur),
    C::integer("BackupWeb", &A::BackupWeb),
    C::integer("Export7", &A::Export7),
    C::integer("Export8", &A::Export8),
    C::integer("Export9", &A::Export9),
    C::integer("Export10", &A::Export10),
    C::integer("Export11", &A::Export11),
    C::integer("Export12", &A::Export12),
    C::integer("Export13", &A::Export13),
    C::integer("Export14", &A::Export14),
    C::integer("Export15", &A::Export15),
};

// Serves as both column and parameter name, so reading, writing and extraColumnNames() have to
// agree on it.
const QString Inhalt = QStringLiteral("DTCODatei");

} // namespace

const Columns<TRecArchivDateien> &tuArchivDateien::columns() const
{
    return Spalten;
}

// Names the content column for the base class, since the list above leaves it out and SetSatz
// binds a parameter of that name.
QStringList tuArchivDateien::extraColumnNames() const
{
    return {Inhalt};
}

// Initialize() is called from this constructor's body because virtual calls reach this class's
// overrides only from here on; in a base constructor they would not.
tuArchivDateien::tuArchivDateien(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// The content is no part of Rec, so it has to be cleared separately or it would stay with the next
// record.
void tuArchivDateien::InitSatz()
{
    ID = 0;
    Rec = TRecArchivDateien();
    DTCODatei.clear();
}

void tuArchivDateien::GetSatz(THvbQuery &q)
{
    // A result without the column Dateiname is rejected before anything is assigned, so record and
    // content keep their earlier values.
    if (!q.FieldByName(QStringLiteral("Dateiname")).IsValid()) {
        SetFehlercode(TuFehler::SQLFehler);
        return;
    }
    ColumnTable::GetSatz(q);
    // The content replaces what an earlier row left.
    DTCODatei = q.FieldByName(Inhalt).AsBytes();
}

void tuArchivDateien::SetSatz(THvbQuery &q)
{
    ColumnTable::SetSatz(q);
    // An empty content is bound through Clear() instead of as a blob of length 0.
    if (DTCODatei.isEmpty())
        q.ParamByName(Inhalt).Clear();
    else
        q.ParamByName(Inhalt).SetAsBlob(DTCODatei);
}

// Works on the row with the given ID, whichever record is loaded; Rec keeps its own ID_Karte and
// ID_Fahrzeug, so a record loaded earlier still holds the old references.
bool tuArchivDateien::setReferences(int id, int idKarte, int idFahrzeug)
{
    SetFehlercode(0);
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("UPDATE ARCHIVDATEIEN SET ID_Karte = :ID_Karte, "
                            "ID_Fahrzeug = :ID_Fahrzeug WHERE ID = :ID"));
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(idKarte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(idFahrzeug);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    return execInAutoTransaction(q, QStringLiteral("tuArchivDateien.setReferences:"));
}

bool tuArchivDateien::LadeDatei(const QString &dateiname)
{
    QFile file(dateiname);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // If the file cannot be opened the old content remains, but a read error shows only after
    // DTCODatei has been replaced.
    DTCODatei = file.readAll();
    return file.error() == QFile::NoError;
}

bool tuArchivDateien::saveFile(const QString &dateiname) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). After a short
    // write commit() is not reached, and an existing file stays as it was.
    QSaveFile file(dateiname);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(DTCODatei) == DTCODatei.size() && file.commit();
}
