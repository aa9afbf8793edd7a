#include "fo_DatenReorganisationNeuaufbauArchiv_logic.h"

#include "HvbMain.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_Serienimport.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

ArchiveRebuild::ArchiveRebuild(THvbConnection *connection) : m_connection(connection) {}

ArchiveRebuild::~ArchiveRebuild() = default;

void ArchiveRebuild::events()
{
    if (ProcessEvents)
        ProcessEvents();
}

void ArchiveRebuild::logbuch(const QString &text)
{
    WriteReorgLogbuch(m_connection, Mandant ? Mandant->Rec.Mandant : 0,
                      Benutzer ? Benutzer->Rec.Benutzer : QString(), text);
}

QList<int> ArchiveRebuild::MandantenNummern() const
{
    QList<int> out;
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("Select Mandant from MANDANT Order By Mandant"));
    q.ForEachRow([&](const THvbRow &row) {
        out << row.Field(row.Index(QStringLiteral("Mandant"))).AsInteger();
        return true;
    });
    return out;
}

QString ArchiveRebuild::MandantVerzeichnis(const QString &archivVerzeichnis)
{
    return ExpandArchivPfad(archivVerzeichnis);
}

QStringList ArchiveRebuild::Dateien(const QString &verzeichnis)
{
    if (verzeichnis.isEmpty())
        return {};
    return QDir(verzeichnis).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
}

int ArchiveRebuild::ZaehleArchivdateien() const
{
    int summe = 0;
    const QList<int> nummern = AlleMandanten ? MandantenNummern() : Gewaehlt;
    for (int nummer : nummern) {
        if (nummer <= 0)
            continue;
        tuMandant m(m_connection);
        if (m.LeseMandant(nummer) > 0)
            summe += int(Dateien(MandantVerzeichnis(m.Rec.ArchivVerzeichnis)).size());
    }
    return summe;
}

QString ArchiveRebuild::CheckPlausibilitaet() const
{
    if (ZaehleArchivdateien() == 0)
        return T("(264) Keine Dateien im Archiv vorhanden. Reorganisation nicht möglich !");
    return {};
}

// The rebuild finds only what lies in the tenant's folder: where the archive holds files kept
// in the database alone or in another folder, deleting the rows would lose them for good.
QString ArchiveRebuild::Verweigerung(int mandant, const QString &verzeichnis,
                                     const TRecEinstellungenAllgemein &einstellungen) const
{
    if (einstellungen.Archivierungsziel == 1)
        return T(
            "Archivdateien werden nur in der Datenbank gespeichert. Neuaufbau nicht möglich !");
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(
        QStringLiteral("Select Dateiname, Dateipfad from ARCHIVDATEIEN where Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    int fremd = 0;
    const QString eigen = QDir::cleanPath(verzeichnis);
    const bool ok = q.ForEachRow([&](const THvbRow &row) {
        const QString pfad = QDir::cleanPath(
            ExpandArchivPfad(row.Field(row.Index(QStringLiteral("Dateipfad"))).AsString()));
        const QString name = row.Field(row.Index(QStringLiteral("Dateiname"))).AsString();
        if (pfad != eigen || !QFileInfo(QDir(eigen).filePath(name)).isFile())
            ++fremd;
        return true;
    });
    if (!ok)
        return q.LastErrorText();
    if (fremd > 0)
        return QStringLiteral("%1 %2").arg(fremd).arg(
            T("Archivdatei(en) liegen nicht im Archivverzeichnis des Mandanten. Neuaufbau "
              "nicht möglich !"));
    return {};
}

int ArchiveRebuild::Loeschen(const QString &sql, int mandant)
{
    events();
    if (Abbruch)
        return 0;
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!q.ExecSQL()) {
        Protocol.Add(QStringLiteral("- %1").arg(q.LastErrorText()), true);
        return -1;
    }
    if (q.RowsAffected() > 0)
        Protocol.Add(
            QStringLiteral("  => %1 %2 %3").arg(q.RowsAffected()).arg(T("Sätze"), T("gelöscht")));
    return 0;
}

TObjSerienimport &ArchiveRebuild::Import()
{
    if (!m_import) {
        m_import = std::make_unique<TObjSerienimport>(m_connection);
        m_import->SystemEinstellungen = System;
        m_import->BenutzerDaten = Benutzer;
        m_import->OnDateiEreignis = [this](std::uint8_t phase, std::uint8_t status, bool &abbruch,
                                           const TRecDateiInfo &info) {
            DateiStatus(phase, status, abbruch, info);
        };
        m_import->OnFortschritt = [this](int done) {
            if (OnDateien)
                OnDateien(done, DateienGefunden);
        };
    }
    return *m_import;
}

int ArchiveRebuild::NeuaufbauMandant(int mandant)
{
    int result = -1;
    DateienGefunden = 0;
    DateienImportiert = 0;
    if (OnDateien)
        OnDateien(0, 0);
    const int eigener = Mandant ? Mandant->Rec.Mandant : 0;
    tuMandant m(m_connection);
    const auto ende = [&](int r) {
        if (Mandant && eigener > 0)
            Mandant->LeseMandant(eigener);
        return Abbruch ? 1 : r;
    };
    if (m.LeseMandant(mandant) <= 0)
        return ende(-1);
    const QString verzeichnis = MandantVerzeichnis(m.Rec.ArchivVerzeichnis);
    const QString kopf = QStringLiteral("%1: %2 %3")
                             .arg(T("Mandant"))
                             .arg(mandant, 4, 10, QLatin1Char('0'))
                             .arg(m.Rec.Name);
    Protocol.AddRaw(kopf);
    events();
    logbuch(kopf);
    tuEinstellungen einstellungen(m_connection);
    const TRecEinstellungenAllgemein allgemein = einstellungen.GetEinstellungenAllgemein(
        mandant, Benutzer ? Benutzer->Rec.Benutzer : QString());

    const QString verweigert = Verweigerung(mandant, verzeichnis, allgemein);
    if (!verweigert.isEmpty()) {
        Protocol.Add(QStringLiteral("- %1").arg(verweigert), true);
        logbuch(verweigert);
        return ende(-1);
    }

    Protocol.Add(QStringLiteral("- %1").arg(T("Löschen der Tage")));
    if (Loeschen(QStringLiteral("Delete from TAGE Where Mandant = :Mandant and Satzart <> 400"),
                 mandant) != 0)
        return ende(-1);
    Protocol.Add(QStringLiteral("- %1").arg(T("Löschen der Archivdateien")));
    if (Loeschen(QStringLiteral("Delete from TAGEDATEIENREF where (TAGEDATEIENREF.ID_Archivdateien "
                                "in (select ARCHIVDATEIEN.ID from ARCHIVDATEIEN where "
                                "ARCHIVDATEIEN.Mandant = :Mandant))"),
                 mandant) != 0 ||
        Loeschen(QStringLiteral("Delete from ARCHIVDATEIEN where Mandant = :Mandant"), mandant) !=
            0)
        return ende(-1);
    if (Abbruch)
        return ende(1);

    const QStringList dateien = Dateien(verzeichnis);
    DateienGefunden = int(dateien.size());
    TObjSerienimport &s = Import();
    s.Importverzeichnis = verzeichnis;
    s.MandantDaten = &m;
    s.Dateiliste.clear();
    s.Dateinamen = dateien;
    for (const QString &d : dateien)
        s.Dateiliste += d + QLatin1Char(';');
    s.ImportModus = 3;
    s.Neuaufbau = true;
    s.Abbruch = false;
    s.OnHolderCreated = OnHolderCreated;
    s.MandantenAuswahl = allgemein.MandantArchivierung;
    s.ArchivOrt = allgemein.Archivierungsziel;
    s.FahrerAusFE = allgemein.KartenstammAusFE;
    s.AutoImportVerzeichnis = allgemein.AutoimportVerzeichnis;
    if (OnDateien)
        OnDateien(0, DateienGefunden);
    if (!dateien.isEmpty())
        s.Import();
    s.MandantDaten = nullptr;

    const QString gewaehlt = TranslateText("%d Datei(en) ausgewählt")
                                 .replace(QLatin1String("%d"), QString::number(DateienGefunden));
    const QString importiert =
        TranslateText("%d Datei(en) fehlerfrei importiert")
            .replace(QLatin1String("%d"), QString::number(DateienImportiert));
    Protocol.AddRaw(gewaehlt);
    Protocol.AddRaw(importiert);
    Protocol.AddRaw(
        TranslateText("%d Datei(en) nicht importiert")
            .replace(QLatin1String("%d"), QString::number(DateienGefunden - DateienImportiert)));
    logbuch(gewaehlt);
    logbuch(importiert);
    Protocol.AddRaw(QString());
    if (DateienGefunden == 0 || DateienImportiert > 0)
        result = 0;
    return ende(result);
}

void ArchiveRebuild::DateiStatus(std::uint8_t phase, std::uint8_t status, bool &abbruch,
                                 const TRecDateiInfo &info)
{
    QString zeile;
    bool log = false;
    if (status == SerienStatus::Ok) {
        switch (phase) {
        case SerienPhase::Lesen:
            zeile = QStringLiteral("- %1").arg(info.Quelldatei);
            log = true;
            break;
        case SerienPhase::Fahrzeugeinheit:
        case SerienPhase::SDatei:
            zeile = QStringLiteral("  => %1").arg(T("Fahrzeugeinheit"));
            break;
        case SerienPhase::Karte:
            zeile = QStringLiteral("  => %1").arg(T("Kartenleser-Datei"));
            break;
        case SerienPhase::Fertig:
            zeile = QStringLiteral("  => %1 %2").arg(T("Archivierung"), T("OK"));
            ++DateienImportiert;
            log = true;
            break;
        default:
            break;
        }
    } else {
        switch (status) {
        case SerienStatus::FehltDatei:
            zeile = T("nicht vorhanden");
            break;
        case SerienStatus::KeinDownload:
            zeile = QStringLiteral("%1: %2").arg(T("Format ungültig"),
                                                 T("Datei entspricht nicht Anhang 1B-Format"));
            break;
        case SerienStatus::Unlesbar:
            zeile = T("Lesefehler");
            break;
        case SerienStatus::BereitsArchiviert:
            zeile = T("bereits archiviert");
            break;
        case SerienStatus::Signaturfehler:
            zeile = QStringLiteral("  => %1, %2").arg(T("Signaturfehler"), T("nicht archiviert"));
            break;
        case SerienStatus::ArchivierungFehler: {
            const int bereich = m_import ? m_import->Fehlerbereich : -1;
            const int code = m_import ? m_import->Fehlercode : 0;
            if (bereich == 0 && code == -5)
                zeile = QStringLiteral("  => %1, %2")
                            .arg(T("Keine Daten vorhanden"), T("nicht archiviert"));
            else if (bereich == 0 && code == -4)
                zeile =
                    QStringLiteral("  => %1").arg(T("Archivdatei konnte nicht angelegt werden"));
            else if (bereich == 0 && code == -3)
                zeile = QStringLiteral("  => %1").arg(T("Archivdatei bereits vorhanden"));
            else if (bereich == 0 && code == -2)
                zeile = QStringLiteral("  => %1").arg(T("Archivverzeichnis ungültig"));
            else if (bereich == 0 && code == -1)
                zeile = QStringLiteral("  => %1").arg(T("Archivdateisatz bereits vorhanden"));
            else if (bereich == 1 && code == -1)
                zeile = T("Karte konnte nicht angelegt werden");
            else if (bereich == 2 && code == -1)
                zeile = T("Fahrzeug konnte nicht angelegt werden");
            else if (bereich == 3 && code == -1)
                zeile = T("Tag(e) konnte(n) nicht angelegt werden");
            else
                zeile = T("nicht archiviert");
            break;
        }
        default:
            break;
        }
    }
    if (!zeile.isEmpty()) {
        Protocol.AddRaw(zeile);
        if (log)
            logbuch(zeile);
    }
    events();
    abbruch = Abbruch;
}

ArchiveRebuild::Result ArchiveRebuild::Run()
{
    Abbruch = false;
    int fehler = 0;
    Protocol.Clear();
    Protocol.AddRaw(Caption);
    Protocol.AddRaw(VorgabenCaption);
    if (AlleMandanten) {
        Protocol.AddRaw(QStringLiteral("- %1").arg(AlleCaption));
        logbuch(AlleCaption);
    } else {
        Protocol.AddRaw(QStringLiteral("- %1").arg(EinzelneCaption));
        logbuch(EinzelneCaption);
        for (const QString &t : GewaehltTexte) {
            Protocol.AddRaw(QStringLiteral("  - %1").arg(t));
            logbuch(t);
        }
    }
    Protocol.AddRaw(QStringLiteral("- %1: %2").arg(BackupCaption, JaNeinText(MitDatensicherung)));
    logbuch(QStringLiteral("%1: %2").arg(BackupCaption, JaNeinText(MitDatensicherung)));
    Protocol.AddRaw(QString());

    Result result = Result::Failed;
    try {
        if (MitDatensicherung && Datensicherung && Datensicherung() < 0)
            fehler = -1;
        if (fehler == 0 && !Abbruch) {
            if (OnGesamt)
                OnGesamt(0);
            if (m_connection->InTransaction())
                m_connection->Commit(true);
            m_connection->AutoTransaction = false;
            m_connection->StartTransaction();
            const QList<int> nummern = AlleMandanten ? MandantenNummern() : Gewaehlt;
            int fertig = 0;
            for (int nummer : nummern) {
                if (fehler != 0 || Abbruch)
                    break;
                ++fertig;
                if (nummer > 0)
                    fehler = NeuaufbauMandant(nummer);
                if (OnGesamt)
                    OnGesamt(int(double(fertig) / double(nummern.size()) * 100.0));
                events();
            }
        }
        if (fehler == 0 || Abbruch) {
            if (Abbruch) {
                Protocol.AddRaw(QStringLiteral(
                    "Reorganisation vom Anwender abgebrochen. Datenbank wird zurückgesetzt !"));
                m_connection->Rollback();
                result = Result::Cancelled;
            } else {
                Protocol.Add(
                    QStringLiteral("Datenreorganisation Neuaufbau aus Archiv abgeschlossen"));
                logbuch(T("Datenreorganisation Neuaufbau aus Archiv abgeschlossen"));
                if (m_connection->Commit(true)) {
                    result = Result::Done;
                } else {
                    Protocol.Add(QStringLiteral("Datenreorganisation fehlerhaft!"), true);
                    Protocol.AddRaw(m_connection->LastErrorText());
                    m_connection->Rollback();
                }
            }
        } else {
            Protocol.Add(QStringLiteral("Datenreorganisation fehlerhaft!"), true);
            if (m_connection->InTransaction())
                m_connection->Rollback();
        }
    } catch (const std::exception &e) {
        Protocol.Add(QStringLiteral("Datenreorganisation fehlerhaft!"), true);
        Protocol.AddRaw(QString::fromUtf8(e.what()));
        if (m_connection->InTransaction())
            m_connection->Rollback();
        result = Result::Failed;
    }
    m_connection->AutoTransaction = true;
    if (!ProgramDirectory.isEmpty())
        Protocol.Save(ProgramDirectory, QStringLiteral("datenreorg_archiv.log"));
    if (result == Result::Done)
        ShowUserMessage(T("(131) Datenreorganisation abgeschlossen"), mtInformation, {mbOK});
    else if (result == Result::Failed)
        ShowUserMessage(T("(132) Datenreorganisation fehlerhaft!"), mtConfirmation, {mbOK});
    return result;
}
