/*
 * Turns archive rows, each naming a file and a day, into driver events for an export list.
 * takeCardDay reads driver card files and takeVehicleUnitDay vehicle unit files; both load the
 * file, copy a base event filled from the row for every activity of the day, and remember the
 * row's key once something was taken. The last file of each kind stays loaded, so rows of the same
 * file that follow each other share one load. The content comes from the database or from the
 * archive directory, depending on ArchivSpeicherart.
 */
#include "un_ExpArchivLeser.h"

#include "HvbMain.h"
#include "activity_gathering.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_DTGKarte.h"
#include "un_ExpEreignisse.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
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
    // canonicalFilePath is empty for a path that does not exist; the fallback then tidies the text
    // of the path without following links.
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

/**
 * True when `objekt` holds the file `pfad` already (`geladen`); otherwise the object, made on
 * first use without signature checks, is emptied for the next file.
 */
template <typename T>
bool alreadyLoaded(std::unique_ptr<T> &objekt, const QString &geladen, const QString &pfad)
{
    // An empty geladen means that the last load failed or none took place, so the object's content
    // must not be reused even if the path is the same.
    if (objekt && !geladen.isEmpty() && pfad == geladen)
        return true;
    if (!objekt) {
        objekt = std::make_unique<T>();
        objekt->SetSignaturPruefung(false);
    }
    // Emptied before the load, so nothing of the previous file mixes with the next one.
    objekt->Clear();
    return false;
}

} // namespace

// Defaulted here, where the card and vehicle unit classes are complete, as the unique_ptr members
// need to delete them.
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
    // Both paths are resolved before they are compared, so a ".." or a link counts by where it
    // really leads.
    const QString ordner = Aufgeloest(ArchivVerzeichnis);
    const QString datei = Aufgeloest(pfad);
    // The added slash keeps a neighbour with the same beginning out: "/data/archiv2/x" does not
    // lie in "/data/archiv".
    return datei.startsWith(ordner + QLatin1Char('/'));
}

void ExportArchivLeser::MerkeExportSatz(int art, int id)
{
    if (!ExportSchluessel)
        return;
    // The kind is part of the key because IDs of different kinds may coincide: "1;42" and "10;42"
    // are two records.
    const QString s = QStringLiteral("%1;%2").arg(art).arg(id);
    // The list may come filled; the set knows what it holds without searching it.
    if (m_gemerktListe != ExportSchluessel || m_gemerkt.size() != ExportSchluessel->size()) {
        m_gemerkt = QSet<QString>(ExportSchluessel->cbegin(), ExportSchluessel->cend());
        m_gemerktListe = ExportSchluessel;
    }
    if (m_gemerkt.contains(s))
        return;
    m_gemerkt.insert(s);
    ExportSchluessel->append(s);
}

bool ExportArchivLeser::loadArchiveFile(const THvbQuery &q, QString &geladen,
                                        const std::function<bool(QIODevice &)> &ausStrom,
                                        const std::function<bool(const QString &)> &ausDatei)
{
    const QString datei = ArchivDateiPfad(q);
    // Cleared before the attempt, so a failed load leaves no path behind that alreadyLoaded would
    // take for a loaded file.
    geladen.clear();
    bool ok = false;
    if (ArchivSpeicherart == 1 || ArchivSpeicherart == 2) {
        QByteArray inhalt = GetDTCODateiStream(q);
        // An empty content leaves ok false and ends in the same error message as a file that
        // cannot be read.
        if (!inhalt.isEmpty()) {
            QBuffer puffer(&inhalt);
            puffer.open(QIODevice::ReadOnly);
            ok = ausStrom(puffer);
        }
    } else if (ImArchiv(datei)) {
        ok = ausDatei(datei);
    }
    if (!ok) {
        // The path is forgotten: the next row of the file tries again.
        if (AddFehler)
            AddFehler(MessageText(133, {datei}));
        return false;
    }
    ++m_ladungen;
    // The path serves as the key for content from the database too, since alreadyLoaded compares
    // nothing else.
    geladen = datei;
    return true;
}

bool ExportArchivLeser::LadeKartendatei(const THvbQuery &q)
{
    if (alreadyLoaded(m_karte, m_datei, ArchivDateiPfad(q)))
        return true;
    if (!loadArchiveFile(
            q, m_datei, [this](QIODevice &strom) { return m_karte->LoadFromStream(strom, false); },
            [this](const QString &datei) { return m_karte->LoadFromFile(datei, false); }))
        return false;
    // Runs only after a fresh load, as a file already held returns above. The activities are
    // completed before the vehicles are assigned to them.
    m_karte->VervollstaendigeTaetigkeiten(false);
    // The vehicle in use at every activity, once per file.
    m_karte->OrdneFahrzeugeZu();
    return true;
}

bool ExportArchivLeser::LadeFEDatei(const THvbQuery &q)
{
    if (alreadyLoaded(m_dtco, m_feDatei, ArchivDateiPfad(q)))
        return true;
    if (!loadArchiveFile(
            q, m_feDatei, [this](QIODevice &strom) { return m_dtco->LoadFromStream(strom); },
            [this](const QString &datei) { return m_dtco->LoadFromFile(datei); }))
        return false;
    // Like the steps after a card load, this runs once per file and not once per row.
    m_dtco->BuildLists(1);
    return true;
}

void ExportArchivLeser::takeVehicleUnitDay(const THvbQuery &q, ExportEventList &liste)
{
    if (!LadeFEDatei(q))
        return;
    const auto text = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsString();
    };
    TDTCO_Rec_CardIdent karte;
    karte.Kartentyp = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
    karte.Nation = q.FieldByName(QStringLiteral("Mitgliedsstaat")).AsInteger();
    karte.Nummer = text("Identnummer");
    karte.Folgeindex = text("ConsIndex");
    karte.Ersatzindex = text("ReplIndex");
    karte.Erneuerungsindex = text("RenewIndex");
    // Row and file are matched by the key built from all card fields, so the file's entries have
    // to go through the same function.
    const QString schluessel = GetKartenSchluessel(karte);
    const TDateTime tag = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
    // Holds what all activities of the row share; each event starts as a copy of it.
    TRecUniEreignis basis;
    basis.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
    basis.ID = id;
    FahrerAusKartenzeile(q, basis);
    basis.Name = UniEreignisName(basis.Nachname, basis.Vorname);
    basis.Datum = tag;
    basis.Herkunft = 7;
    basis.Text1 = m_dtco->GetKennzeichenMitLand().trimmed();
    basis.Zaehler[2] = 1;
    const auto &fahrer = m_dtco->GetFahrerListe();
    for (int i = 0; i < fahrer.Count(); ++i) {
        const TObjFahrerEintrag *f = fahrer.Object(i);
        if (!f || !f->Karte || GetKartenSchluessel(f->Karte->Karte) != schluessel)
            continue;
        for (int t = 0; t < f->Tage.Count(); ++t) {
            const TObjTagesEintrag *eintrag = f->Tage.Object(t);
            if (!eintrag || DateOnly(eintrag->Datum) < tag)
                continue;
            // Relies on the days being in ascending order: once a later day appears, the wanted
            // one is not in the file.
            if (DateOnly(eintrag->Datum) > tag)
                return;
            bool genommen = false;
            for (int a = 0; a < eintrag->Taetigkeiten.Count(); ++a) {
                const TDTCO_Obj_Taetigkeiten *x = eintrag->Taetigkeiten.Object(a);
                // Periods recorded while the card was not in its slot are not the driver's.
                if (!x || x->KarteNichtGesteckt != 0)
                    continue;
                TRecUniEreignis e = basis;
                e.Typ = x->Taetigkeit;
                e.Beginn = x->Beginn;
                e.Ende = x->Ende;
                e.Dauer = x->Dauer;
                e.Beifahrer = x->Steckplatz;
                liste.UebernehmeFahrerEreignis(e);
                genommen = true;
            }
            // A day whose periods were all skipped records no key, so the row does not count as
            // exported.
            if (genommen)
                MerkeExportSatz(10, id);
            return;
        }
        // The card was found but has no entry from the wanted day on; further drivers are not
        // searched.
        return;
    }
}

void ExportArchivLeser::takeCardDay(const THvbQuery &q, ExportEventList &liste)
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
    FahrerAusKartenzeile(q, basis);
    basis.Name = UniEreignisName(basis.Nachname, basis.Vorname);
    basis.Herkunft = 3;
    SetZaehlerFuerSatzart(basis, satzart);

    // From the day's first activity to the next day.
    const int anzahl = m_karte->GetTaetigkeitsAnzahl();
    const int unten = m_karte->ErsteTaetigkeitAm(tag);
    // The vehicles used on the day pass their mileage to the day's activities.
    QStringList kennzeichenDesTages;
    // Relies on the activities being in order of time, so the first one after the day ends the
    // search.
    for (int i = unten; i < anzahl && DateOnly(m_karte->GetTaetigkeit(i)->Zeit) <= tag; ++i) {
        const QString &kz = m_karte->GetTaetigkeit(i)->Kennzeichen;
        if (!kz.isEmpty() && !kennzeichenDesTages.contains(kz))
            kennzeichenDesTages << kz;
    }
    // The plates are collected first, each once, so the assignment runs once per vehicle and not
    // once per activity.
    for (const QString &kz : kennzeichenDesTages)
        m_karte->OrdneFahrzeugZu(unten, kz, tag);
    bool genommen = false;
    for (int i = unten; i < anzahl; ++i) {
        const TFahrerEventsObj &a = *m_karte->GetTaetigkeit(i);
        const TDateTime aTag = DateOnly(a.Zeit);
        if (aTag > tag)
            break;
        // Inserted: always; without card: known (entered) activities, unknown ones by choice.
        const bool ohneKarte = a.Kartenstatus == 1;
        // Without a card, Fahrstatus separates unknown time (0) from entered time. With
        // Kartenstatus 1 and Fahrstatus 0 the activity is dropped unless MitUnbekanntenZeiten is
        // set, and then it gets type 4 instead of its own.
        const bool unbekannt = ohneKarte && a.Fahrstatus == 0;
        if (unbekannt && !MitUnbekanntenZeiten)
            continue;
        // A fresh copy for each activity, so the vehicle of one does not carry over to the next
        // without a plate.
        TRecUniEreignis e = basis;
        e.Typ = unbekannt ? 4 : a.Aktivitaet;
        e.Datum = aTag;
        e.Beginn = a.Zeit;
        e.Ende = a.Ende;
        e.Dauer = a.Dauer;
        e.Beifahrer = std::uint8_t(a.Slot);
        // Fahrstatus 1 means a crew only while a card is inserted; without one the same value
        // marks an entered activity, so Team stays 0.
        e.Team = std::uint8_t(!ohneKarte && a.Fahrstatus == 1);
        // Without a plate the vehicle and mileage fields keep the values of basis. With one,
        // 120350 at the beginning and 120500 at the end give 150 km.
        if (!a.Kennzeichen.isEmpty()) {
            e.RegLand = a.Nation;
            e.RegNr = a.Kennzeichen;
            e.Text1 = GetNationText(a.Nation) + QLatin1Char(' ') + a.Kennzeichen;
            e.KMBeginn = a.KMBeginn;
            e.KMEnde = a.KMEnde;
            e.KM = a.KMEnde - a.KMBeginn;
        }
        liste.UebernehmeFahrerEreignis(e);
        genommen = true;
    }
    // A day without activities in the file records no key.
    if (genommen)
        MerkeExportSatz(1, id);
}

} // namespace DrovanaExp
