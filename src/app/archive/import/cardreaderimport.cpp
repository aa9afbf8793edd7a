/*
 * Takes a card from the reader to the holder by way of a file: the card is read, saved to the
 * user's temporary folder and loaded again from there. PruefeKartenleser settles the reader name
 * in Leser, which Auslesen then hands to the card object. Messages collect in Fehler, which no
 * method here empties. SpeichereKontrollkarte is a separate step that writes the control
 * activities of the held card to the database.
 */
#include "cardreaderimport.h"

#include "fileimport.h"
#include "tu_Einstellungen.h"
#include "tu_KartenZusatz.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

CardReaderImport::CardReaderImport(TDTGDaten &halter, THvbConnection *connection)
    : m_halter(halter), m_connection(connection)
{
}

QString CardReaderImport::TempKartendatei(const QString &benutzer)
{
    // Auslesen and LadeKartendatei both take the path from here, so the file written is the file
    // loaded. Benutzer must not change between the two.
    return QDir(GetTempVerzeichnis(benutzer)).filePath(QStringLiteral("CR_Download.DDD"));
}

bool CardReaderImport::PruefeKartenleser()
{
    QStringList liste;
    if (Leserliste) {
        liste = Leserliste();
    } else {
        // The card object's PC/SC access is open only for the look at the readers.
        TCTCard &card = m_halter.Karte->GetCard();
        card.SetActive(true);
        liste = card.ReaderList();
        card.SetActive(false);
    }
    tuEinstellungen einstellungen(m_connection);
    TRecLeserEinstellungen rec;
    einstellungen.GetLeserEinstellungen(rec);
    // A setting that holds only blanks counts as not configured.
    QString name = rec.Name.trimmed();
    if (name.isEmpty() && !liste.isEmpty()) {
        name = liste.first();
        rec.Name = name;
        // The record was filled from the settings before, so storing it replaces just the reader
        // name.
        einstellungen.SetLeserEinstellungen(rec);
    }
    // Set before the remaining checks: after a false result Leser still names a configured reader
    // that is not connected.
    Leser = name;
    if (name.isEmpty()) {
        Fehler << MessageText(168);
        return false;
    }
    // The comparison is exact, including upper and lower case.
    if (!liste.contains(name)) {
        Fehler << MessageText(167);
        return false;
    }
    return true;
}

bool CardReaderImport::Auslesen()
{
    TObjDTGKarte &karte = *m_halter.Karte;
    m_halter.Clear();
    karte.SetModus(std::uint8_t(Modus));
    karte.SetLeser(Leser);
    // The handler captures this object, so the previous one is put back once ReadCard has
    // returned.
    const auto fehlerVorher = karte.OnFehler;
    karte.OnFehler = [this](const QString &text) { Fehler << text; };
    QElapsedTimer uhr;
    uhr.start();
    bool gelesen = karte.ReadCard();
    karte.OnFehler = fehlerVorher;
    const int typ = karte.Kartentyp();
    // The card type must fit the mode: 0 accepts types 1 and 2, any other mode 3 and 4. A card of
    // the other group ends in the same reset as a failed read.
    if (gelesen && (Modus == 0 ? (typ == 1 || typ == 2) : (typ == 3 || typ == 4))) {
        const qint64 s = uhr.elapsed() / 1000;
        // Minutes are not carried into hours: 125 seconds give "02:05", 3725 seconds give "62:05".
        m_dauer =
            TranslateText(QStringLiteral("Dauer")) + QStringLiteral(": %1:%2")
                                                         .arg(s / 60, 2, 10, QLatin1Char('0'))
                                                         .arg(s % 60, 2, 10, QLatin1Char('0'));
        const QString datei = TempKartendatei(Benutzer);
        QDir().mkpath(QFileInfo(datei).path());
        if (!karte.SaveCardFile(datei)) {
            m_halter.StatusFK.Herkunft = 0;
            return false;
        }
        if (LadeKartendatei()) {
            // Set after the load has filled the status record, so that 3 is the origin that
            // remains.
            m_halter.StatusFK.Herkunft = 3;
            return true;
        }
    }
    m_halter.StatusFK.Geladen = false;
    m_halter.StatusFK.Herkunft = 0;
    return false;
}

bool CardReaderImport::LadeKartendatei()
{
    const QString datei = TempKartendatei(Benutzer);
    if (!QFileInfo::exists(datei)) {
        Fehler << MessageText(9);
        return false;
    }
    QString fehler;
    const bool ok =
        Loader ? Loader(datei, fehler) : FileImportModel::LoadCard(m_halter, datei, false, fehler);
    if (!ok) {
        Fehler << MessageText(9) + QStringLiteral("\r\n") + datei;
        return false;
    }
    // The status is filled first; last activity and download date are then overwritten with the
    // values of the card object.
    FileImportModel::FillCardStatus(m_halter, datei, false);
    TRecImportdatei &r = m_halter.StatusFK.Importdatei;
    r.LtzAktivitaet = m_halter.Karte->LetzteZeit();
    r.DownloadDatum = m_halter.Karte->GetLetzterDownload();
    return m_halter.StatusFK.Geladen;
}

bool CardReaderImport::ArchivierungErlaubt() const
{
    return m_halter.HatDaten() && !m_halter.IsArchiviert() && !m_halter.Karte->Signaturfehler();
}

bool CardReaderImport::SpeichereKontrollkarte(
    int mandant, int kartenID, const std::function<void(int nummer, int anzahl)> &fortschritt)
{
    const std::vector<TKontrollaktivitaet> liste = m_halter.Karte->GetKontrollaktivitaeten();
    const int anzahl = int(liste.size());
    tuKontrollkartenDetails details(m_connection);
    for (int i = 0; i < anzahl; ++i) {
        const TKontrollaktivitaet &a = liste[std::size_t(i)];
        details.InitSatz();
        details.Rec.Mandant = mandant;
        details.Rec.ID_Karte = kartenID;
        details.Rec.KontrollDatum = a.Zeit;
        details.ReadByKarteDatum();
        const int gelesen = details.GetFehlercode();
        // Two results let the loop go on: 0, the row exists, and NichtVorhanden, it does not. Any
        // other code ends the run before this row is written.
        if (gelesen != 0 && gelesen != TuFehler::NichtVorhanden) {
            Fehler << details.GetFehlertext();
            return false;
        }
        // The key fields are set again so that the write does not depend on what the lookup left
        // in the record.
        details.Rec.Mandant = mandant;
        details.Rec.ID_Karte = kartenID;
        details.Rec.KontrollDatum = a.Zeit;
        details.Rec.KontrollKartenNr = a.Kartennummer;
        details.Rec.KontrollKennzeichen = a.Kennzeichen;
        details.Rec.KontrollTyp = a.Typ;
        details.Rec.KontrollDaten = a.Aktivitaet;
        details.Rec.KontrollZeitraumVon = a.ZeitraumVon;
        details.Rec.KontrollZeitraumBis = a.ZeitraumBis;
        // The lookup code was kept in a variable because GetFehlercode is asked again after the
        // write. Storing the same card twice updates its rows instead of adding new ones.
        if (gelesen == 0)
            details.UpdateSatz();
        else
            details.InsertSatz();
        if (details.GetFehlercode() != 0) {
            Fehler << details.GetFehlertext();
            return false;
        }
        // The number passed on is one-based: three activities report 1, 2 and 3 of 3.
        if (fortschritt)
            fortschritt(i + 1, anzahl);
    }
    // Also reached with an empty activity list, which counts as archived without a row being
    // written.
    m_halter.StatusFK.Archiviert = true;
    return true;
}
