#include "un_ExpArchivLeser.h"

#include "HvbMain.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTGKarte.h"
#include "un_ExpEreignisse.h"
#include "un_Fehlertexte.h"
#include "un_UniEreignis.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace DrovanaExp {

namespace {

/** The path with "." and ".." resolved and links followed where the file exists. */
QString Aufgeloest(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

} // namespace

ExportArchivLeser::ExportArchivLeser() = default;
ExportArchivLeser::~ExportArchivLeser() = default;

QString ExportArchivLeser::ArchivDateiPfad(const THvbQuery &q)
{
    return ExpandArchivPfad(AddBackslash(q.FieldByName(QStringLiteral("Dateipfad")).AsString()) +
                            q.FieldByName(QStringLiteral("Dateiname")).AsString());
}

bool ExportArchivLeser::ImArchiv(const QString &pfad) const
{
    if (ArchivVerzeichnis.isEmpty())
        return true;
    const QString ordner = Aufgeloest(ArchivVerzeichnis);
    const QString datei = Aufgeloest(pfad);
    return datei.startsWith(ordner + QLatin1Char('/'));
}

void ExportArchivLeser::MerkeExportSatz(int art, int id)
{
    if (!ExportSchluessel)
        return;
    const QString s = QStringLiteral("%1;%2").arg(art).arg(id);
    if (!ExportSchluessel->contains(s))
        ExportSchluessel->append(s);
}

bool ExportArchivLeser::LadeKartendatei(const THvbQuery &q)
{
    const QString datei = ArchivDateiPfad(q);
    if (datei == m_datei && m_karte)
        return true;
    if (!m_karte) {
        m_karte = std::make_unique<TObjDTGKarte>();
        m_karte->SetSignaturPruefung(false);
    }
    m_karte->Clear();
    m_datei.clear();
    bool ok = false;
    if (ArchivSpeicherart == 1 || ArchivSpeicherart == 2) {
        QByteArray inhalt = GetDTCODateiStream(q);
        if (!inhalt.isEmpty()) {
            QBuffer puffer(&inhalt);
            puffer.open(QIODevice::ReadOnly);
            ok = m_karte->LoadFromStream(puffer, false);
        }
    } else if (ImArchiv(datei)) {
        ok = m_karte->LoadFromFile(datei, false);
    }
    if (!ok) {
        if (AddFehler)
            AddFehler(MessageText(133, {datei}));
        return false;
    }
    m_karte->VervollstaendigeTaetigkeiten(false);
    ++m_ladungen;
    m_datei = datei;
    return true;
}

void ExportArchivLeser::UebernehmeKartentag(const THvbQuery &q, ExportEventList &liste)
{
    if (!LadeKartendatei(q))
        return;
    const auto text = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsString();
    };
    const TDateTime tag = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    const int satzart = q.FieldByName(QStringLiteral("Satzart")).AsInteger();
    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    TRecUniEreignis basis;
    basis.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
    basis.ID = id;
    basis.Kartennummer = text("Kartennummer");
    basis.Nachname = text("Nachname");
    basis.Vorname = text("Vorname");
    basis.Name = UniEreignisName(basis.Nachname, basis.Vorname);
    basis.Gruppe1 = text("Gruppe1");
    basis.Gruppe2 = text("Gruppe2");
    basis.Gruppe3 = text("Gruppe3");
    basis.PersonalNr = text("PersonalNr");
    basis.Herkunft = 3;
    if (satzart == 200)
        basis.Zaehler[0] = 1;
    else if (satzart == 300)
        basis.Zaehler[1] = 1;
    else if (satzart == 210)
        basis.Zaehler[2] = 1;

    const int anzahl = m_karte->GetTaetigkeitsAnzahl();
    for (int i = 0; i < anzahl; ++i) {
        const TFahrerEventsObj &a = *m_karte->GetTaetigkeit(i);
        const TDateTime aTag = DateOnly(a.Zeit);
        if (aTag < tag)
            continue;
        if (aTag > tag)
            break;
        // Inserted: always; without card: known (entered) activities, unknown ones by choice.
        const bool ohneKarte = a.Kartenstatus == 1;
        const bool unbekannt = ohneKarte && a.Fahrstatus == 0;
        if (unbekannt && !MitUnbekanntenZeiten)
            continue;
        TRecUniEreignis e = basis;
        e.Typ = unbekannt ? 4 : a.Aktivitaet;
        e.Datum = aTag;
        e.Beginn = a.Zeit;
        e.Ende = a.Ende;
        e.Dauer = a.Dauer;
        e.Beifahrer = std::uint8_t(a.Slot);
        e.Team = std::uint8_t(!ohneKarte && a.Fahrstatus == 1);
        QString kennzeichen;
        m_karte->GetKennzeichen(1, a.Zeit, kennzeichen);
        kennzeichen = kennzeichen.trimmed();
        e.Text1 = kennzeichen;
        if (!kennzeichen.isEmpty()) {
            m_karte->OrdneFahrzeugZu(i, kennzeichen, a.Zeit);
            const TFahrerEventsObj &mitKm = *m_karte->GetTaetigkeit(i);
            e.KMBeginn = mitKm.KMBeginn;
            e.KMEnde = mitKm.KMEnde;
            e.KM = mitKm.KMEnde - mitKm.KMBeginn;
        }
        liste.UebernehmeFahrerEreignis(e);
        MerkeExportSatz(1, id);
    }
}

} // namespace DrovanaExp
