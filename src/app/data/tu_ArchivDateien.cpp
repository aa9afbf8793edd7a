#include "tu_ArchivDateien.h"

#include "fo_DM_tables.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Every column but ID, in the order of the insert statement.
const QStringList Spalten = {QStringLiteral("Mandant"),
                             QStringLiteral("Dateiname"),
                             QStringLiteral("Dateipfad"),
                             QStringLiteral("Herkunft"),
                             QStringLiteral("Importdateiname"),
                             QStringLiteral("Importdateipfad"),
                             QStringLiteral("ImportdateiDatum"),
                             QStringLiteral("ImportdateiGroesse"),
                             QStringLiteral("ImportdateiChecksum"),
                             QStringLiteral("ArchivDatum"),
                             QStringLiteral("ArchivBenutzer"),
                             QStringLiteral("BackupDatum"),
                             QStringLiteral("BackupBenutzer"),
                             QStringLiteral("LtzVersandDatum"),
                             QStringLiteral("LtzVersandBenutzer"),
                             QStringLiteral("LtzVersandart"),
                             QStringLiteral("LtzEmpfaenger"),
                             QStringLiteral("LtzEMailEmpfaenger"),
                             QStringLiteral("KZSignatur"),
                             QStringLiteral("ID_Karte"),
                             QStringLiteral("ID_Fahrzeug"),
                             QStringLiteral("AktivitaetVon"),
                             QStringLiteral("AktivitaetBis"),
                             QStringLiteral("Export1"),
                             QStringLiteral("Export2"),
                             QStringLiteral("Export3"),
                             QStringLiteral("Export4"),
                             QStringLiteral("Export5"),
                             QStringLiteral("Export6"),
                             QStringLiteral("DTCODatei"),
                             QStringLiteral("KZKorrektur"),
                             QStringLiteral("BackupWeb"),
                             QStringLiteral("Export7"),
                             QStringLiteral("Export8"),
                             QStringLiteral("Export9"),
                             QStringLiteral("Export10"),
                             QStringLiteral("Export11"),
                             QStringLiteral("Export12"),
                             QStringLiteral("Export13"),
                             QStringLiteral("Export14"),
                             QStringLiteral("Export15")};

} // namespace

tuArchivDateien::tuArchivDateien(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuArchivDateien::GetUpdateSQL()
{
    QStringList sets;
    for (const QString &c : Spalten)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE ARCHIVDATEIEN SET %1 WHERE ( ID = :ID ) ")
        .arg(sets.join(QStringLiteral(", ")));
}

QString tuArchivDateien::GetInsertSQL()
{
    const QStringList all = QStringList{QStringLiteral("ID")} + Spalten;
    return QStringLiteral("INSERT INTO ARCHIVDATEIEN ( %1 ) VALUES ( :%2 )")
        .arg(all.join(QStringLiteral(", ")), all.join(QStringLiteral(", :")));
}

void tuArchivDateien::InitSatz()
{
    ID = 0;
    Rec = TRecArchivDateien();
    DTCODatei.clear();
}

void tuArchivDateien::GetSatz(THvbQuery &q)
{
    if (!q.FieldByName(QStringLiteral("Dateiname")).IsValid()) {
        SetFehlercode(TuFehler::SQLFehler);
        return;
    }
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.Mandant = GetFeldInteger(q, QStringLiteral("Mandant"));
    Rec.Dateiname = GetFeldString(q, QStringLiteral("Dateiname"));
    Rec.Dateipfad = GetFeldString(q, QStringLiteral("Dateipfad"));
    Rec.Herkunft = GetFeldInteger(q, QStringLiteral("Herkunft"));
    Rec.ImportDateiname = GetFeldString(q, QStringLiteral("ImportDateiname"));
    Rec.ImportDateipfad = GetFeldString(q, QStringLiteral("ImportDateipfad"));
    Rec.ImportDateiDatum = GetFeldDatum(q, QStringLiteral("ImportDateiDatum"));
    Rec.ImportDateiGroesse = GetFeldZahl(q, QStringLiteral("ImportDateiGroesse"));
    Rec.ImportdateiChecksum = GetFeldInteger(q, QStringLiteral("ImportdateiChecksum"));
    Rec.ArchivDatum = GetFeldDatum(q, QStringLiteral("ArchivDatum"));
    Rec.ArchivBenutzer = GetFeldString(q, QStringLiteral("ArchivBenutzer"));
    Rec.BackupDatum = GetFeldDatum(q, QStringLiteral("BackupDatum"));
    Rec.BackupBenutzer = GetFeldString(q, QStringLiteral("BackupBenutzer"));
    Rec.LtzVersandDatum = GetFeldDatum(q, QStringLiteral("LtzVersandDatum"));
    Rec.LtzVersandBenutzer = GetFeldString(q, QStringLiteral("LtzVersandBenutzer"));
    Rec.LtzVersandart = GetFeldInteger(q, QStringLiteral("LtzVersandart"));
    Rec.LtzEmpfaenger = GetFeldString(q, QStringLiteral("LtzEmpfaenger"));
    Rec.LtzEMailEmpfaenger = GetFeldString(q, QStringLiteral("LtzEMailEmpfaenger"));
    Rec.KZSignatur = GetFeldInteger(q, QStringLiteral("KZSignatur"));
    Rec.AktivitaetVon = GetFeldDatum(q, QStringLiteral("AktivitaetVon"));
    Rec.AktivitaetBis = GetFeldDatum(q, QStringLiteral("AktivitaetBis"));
    Rec.ID_Karte = GetFeldInteger(q, QStringLiteral("ID_Karte"));
    Rec.ID_Fahrzeug = GetFeldInteger(q, QStringLiteral("ID_Fahrzeug"));
    int *exports[] = {&Rec.Export1,  &Rec.Export2,  &Rec.Export3,  &Rec.Export4,  &Rec.Export5,
                      &Rec.Export6,  &Rec.Export7,  &Rec.Export8,  &Rec.Export9,  &Rec.Export10,
                      &Rec.Export11, &Rec.Export12, &Rec.Export13, &Rec.Export14, &Rec.Export15};
    for (int i = 0; i < 15; ++i)
        *exports[i] = GetFeldInteger(q, QStringLiteral("Export%1").arg(i + 1));
    Rec.KZKorrektur = GetFeldInteger(q, QStringLiteral("KZKorrektur"));
    Rec.BackupWeb = GetFeldInteger(q, QStringLiteral("BackupWeb"));
    // The content replaces what an earlier row left.
    DTCODatei = q.FieldByName(QStringLiteral("DTCODatei")).AsBytes();
    SetFehlercode(0);
}

void tuArchivDateien::SetSatz(THvbQuery &q)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("Dateiname")).SetAsString(ParamString(Rec.Dateiname, 128));
    q.ParamByName(QStringLiteral("Dateipfad")).SetAsString(ParamString(Rec.Dateipfad, 128));
    q.ParamByName(QStringLiteral("Herkunft")).SetAsInteger(Rec.Herkunft);
    q.ParamByName(QStringLiteral("Importdateiname"))
        .SetAsString(ParamString(Rec.ImportDateiname, 128));
    q.ParamByName(QStringLiteral("Importdateipfad"))
        .SetAsString(ParamString(Rec.ImportDateipfad, 128));
    q.ParamByName(QStringLiteral("ImportdateiDatum")).SetAsDateTime(Rec.ImportDateiDatum);
    q.ParamByName(QStringLiteral("ImportdateiGroesse")).SetAsFloat(Rec.ImportDateiGroesse);
    q.ParamByName(QStringLiteral("ImportdateiChecksum")).SetAsInteger(Rec.ImportdateiChecksum);
    q.ParamByName(QStringLiteral("ArchivDatum")).SetAsDateTime(Rec.ArchivDatum);
    q.ParamByName(QStringLiteral("ArchivBenutzer")).SetAsString(ParamString(Rec.ArchivBenutzer, 8));
    q.ParamByName(QStringLiteral("BackupDatum")).SetAsDateTime(Rec.BackupDatum);
    q.ParamByName(QStringLiteral("BackupBenutzer")).SetAsString(ParamString(Rec.BackupBenutzer, 8));
    q.ParamByName(QStringLiteral("LtzVersandDatum")).SetAsDateTime(Rec.LtzVersandDatum);
    q.ParamByName(QStringLiteral("LtzVersandBenutzer"))
        .SetAsString(ParamString(Rec.LtzVersandBenutzer, 8));
    q.ParamByName(QStringLiteral("LtzVersandart")).SetAsInteger(Rec.LtzVersandart);
    q.ParamByName(QStringLiteral("LtzEmpfaenger")).SetAsString(ParamString(Rec.LtzEmpfaenger, 128));
    q.ParamByName(QStringLiteral("LtzEMailEmpfaenger"))
        .SetAsString(ParamString(Rec.LtzEMailEmpfaenger, 128));
    q.ParamByName(QStringLiteral("KZSignatur")).SetAsInteger(Rec.KZSignatur);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(Rec.ID_Karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(Rec.ID_Fahrzeug);
    q.ParamByName(QStringLiteral("AktivitaetVon")).SetAsDateTime(Rec.AktivitaetVon);
    q.ParamByName(QStringLiteral("AktivitaetBis")).SetAsDateTime(Rec.AktivitaetBis);
    const int exports[] = {Rec.Export1,  Rec.Export2,  Rec.Export3,  Rec.Export4,  Rec.Export5,
                           Rec.Export6,  Rec.Export7,  Rec.Export8,  Rec.Export9,  Rec.Export10,
                           Rec.Export11, Rec.Export12, Rec.Export13, Rec.Export14, Rec.Export15};
    for (int i = 0; i < 15; ++i)
        q.ParamByName(QStringLiteral("Export%1").arg(i + 1)).SetAsInteger(exports[i]);
    if (DTCODatei.isEmpty())
        q.ParamByName(QStringLiteral("DTCODatei")).Clear();
    else
        q.ParamByName(QStringLiteral("DTCODatei")).SetAsBlob(DTCODatei);
    q.ParamByName(QStringLiteral("KZKorrektur")).SetAsInteger(Rec.KZKorrektur);
    q.ParamByName(QStringLiteral("BackupWeb")).SetAsInteger(Rec.BackupWeb);
    SetFehlercode(0);
}

bool tuArchivDateien::LadeDatei(const QString &dateiname)
{
    QFile file(dateiname);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DTCODatei = file.readAll();
    return file.error() == QFile::NoError;
}

bool tuArchivDateien::SpeichereDatei(const QString &dateiname) const
{
    QSaveFile file(dateiname);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(DTCODatei) == DTCODatei.size() && file.commit();
}
