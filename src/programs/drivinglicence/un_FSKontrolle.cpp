#include "un_FSKontrolle.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_EditFSSichtkontrolle.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

struct TFeldZeile
{
    const char *Spalte;
    const char *Caption;
};

constexpr TFeldZeile FeldZeilen[] = {
    {"nachname", "Nachname"},
    {"vorname", "Vorname"},
    {"fs_nummer", "FS-Nr."},
    {"fs_ausgeber", "Ausgeber"},
    {"FSSKRFID", "RFID"},
    {"sprache", "Sprache"},
    {"", ""},
    {"FSSKTAGE", "Kontrolle in Tagen"},
    {"FSSKDATUM", "Kontrolldatum"},
    {"FSSKLTZDATUM", "ltz. Kontrolldatum"},
    {"FSSKLTZBENUTZER", "durchgeführt von"},
    {"ID", "ID Fahrer"},
};

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString DatumText(double wert)
{
    return wert == 0 ? QString() : DateTimeToQDateTime(wert).toString(QStringLiteral("dd.MM.yyyy"));
}

void setField(TArFelder &felder, const char *spalte, std::uint8_t typ, const QString &wert)
{
    for (TFeldRec &f : felder)
        if (f.Name.compare(QLatin1String(spalte), Qt::CaseInsensitive) == 0) {
            f.Typ = typ;
            f.Wert = wert;
        }
}

/** The stored remark's column, and the longest remark the memo takes. */
constexpr int BemerkungSpalte = 256;
constexpr int BemerkungEingabeMax = 250;

/** Lock conflicts of two stations writing at once are tried again this often. */
constexpr int SchreibVersuche = 20;

} // namespace

TArFelder FahrerFeldtabelle()
{
    TArFelder t;
    for (const TFeldZeile &z : FeldZeilen)
        t.push_back({QString::fromLatin1(z.Spalte), 0, QString()});
    return t;
}

QString FahrerFeldCaption(const QString &spalte)
{
    for (const TFeldZeile &z : FeldZeilen)
        if (spalte.compare(QLatin1String(z.Spalte), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(z.Caption);
    return QString();
}

TFahrerSuche findDriver(THvbConnection *connection, int mandant, const QString &uid,
                        TArFelder &felder, QString &fehler)
{
    tuKarten karten(connection);
    int id = -1;
    const int gefunden = karten.FindFSSKRFID(mandant, uid, id, fehler);
    if (gefunden < 0)
        return TFahrerSuche::Fehler;
    if (gefunden == 0)
        return TFahrerSuche::KeinFahrer;
    if (gefunden == 2)
        return TFahrerSuche::Mehrdeutig;
    karten.ID = id;
    karten.ReadSatz();
    if (karten.GetFehlercode() != 0) {
        fehler = karten.GetFehlertext();
        return TFahrerSuche::Fehler;
    }
    const TRecKarten &r = karten.Rec;
    using namespace FeldTyp;
    setField(felder, "nachname", String, r.Nachname);
    setField(felder, "vorname", String, r.Vorname);
    setField(felder, "fs_nummer", String, r.FS_Nummer);
    setField(felder, "fs_ausgeber", String, r.FS_Ausgeber);
    setField(felder, "FSSKRFID", String, r.FSSKRFID);
    setField(felder, "sprache", String, r.Sprache);
    setField(felder, "FSSKTAGE", Integer, QString::number(r.FSSKTage));
    setField(felder, "FSSKDATUM", DateTime, DatumText(r.FSSKDatum));
    setField(felder, "FSSKLTZDATUM", DateTime, DatumText(r.FSSKLtzDatum));
    setField(felder, "FSSKLTZBENUTZER", String, r.FSSKLtzBenutzer);
    setField(felder, "ID", Integer, QString::number(karten.ID));
    return TFahrerSuche::Gefunden;
}

bool AktualisiereFahrer(THvbConnection *connection, int idKarte, const QString &benutzer,
                        double jetzt, const QString *uid, QString &fehler)
{
    tuKarten karten(connection);
    if (karten.setLicenceCheckSettings(idKarte, benutzer.trimmed(), jetzt, uid))
        return true;
    fehler = karten.GetFehlertext();
    return false;
}

TSchreibFehler writeCheck(THvbConnection *connection, const TRecEditFSSichtkontrolle &rec,
                          bool fahrer, const QString &benutzer, QString &fehler)
{
    tuEditFSSichtkontrolle tabelle(connection);
    for (int versuch = 1;; ++versuch) {
        TransactionGuard transaktion(connection);
        if (transaktion.beginFailed()) {
            fehler = transaktion.errorText();
            return TSchreibFehler::Vorgang;
        }
        tabelle.InitSatz();
        tabelle.Rec = rec;
        tabelle.InsertSatz();
        // Inside this transaction the table class does not try again itself: a lock on the
        // counter row, or two stations making the counter's first row at once, end the insert.
        bool gesperrt = tabelle.GetFehlercode() != 0;
        TSchreibFehler ergebnis = TSchreibFehler::Keiner;
        if (tabelle.GetFehlercode() != 0) {
            fehler = tabelle.GetFehlertext();
            ergebnis = TSchreibFehler::Vorgang;
        } else if (fahrer) {
            tuKarten karten(connection);
            if (!karten.setLicenceCheckSettings(rec.ID_Karte, benutzer.trimmed(), rec.ErfDatum)) {
                fehler = karten.GetFehlertext();
                gesperrt = karten.GetFehlercode() == TuFehler::Gesperrt;
                ergebnis = TSchreibFehler::Fahrer;
            }
        }
        if (ergebnis == TSchreibFehler::Keiner) {
            if (transaktion.commit())
                return ergebnis;
            fehler = transaktion.errorText();
            gesperrt = transaktion.lockConflict();
            ergebnis = TSchreibFehler::Vorgang;
        }
        transaktion.rollback();
        if (!gesperrt || versuch >= SchreibVersuche)
            return ergebnis;
        QThread::msleep(unsigned(5 * versuch)); // about 1 s over all attempts
    }
}

// ---------------------------------------------------------------------------------------------

InspectionFlow::InspectionFlow() : m_felder(FahrerFeldtabelle()) {}

double InspectionFlow::Jetzt() const
{
    return OnJetzt ? OnJetzt() : Now();
}

void InspectionFlow::Fehler(const QString &text) const
{
    if (OnFehlerDialog)
        OnFehlerDialog(text);
    else
        ShowUserMessage(text, mtError, {mbOK});
}

QString InspectionFlow::RestzeitText() const
{
    return m_countdown && m_rest > 0
               ? FillMessage(Tr("Restzeit: %d Sekunden"), {QString::number(m_rest)})
               : QString();
}

void InspectionFlow::SetVorgang(int code)
{
    m_vorgang = code;
    m_vorgangZeilen.clear();
    const QString text = VorgangText(code);
    if (text.isEmpty())
        return;
    if (code == VorgangAkzeptiert && Einstellungen.RFIDZuordnung != ZuordnungManuell)
        m_vorgangZeilen << Tr("Automatisch ") + TranslateText(text);
    else
        m_vorgangZeilen << TranslateText(text);
}

void InspectionFlow::SetVorgangOhneFahrer()
{
    SetVorgang(VorgangRFIDFehlt);
    m_vorgangZeilen << Tr("Fahrer konnte nicht zugewiesen werden!");
}

int InspectionFlow::BemerkungMax() const
{
    // Each line is stored followed by "|": the longest text any code puts in front, and the
    // remark's lines one character longer than the memo shows them.
    int vorne = 0;
    for (int code = VorgangAkzeptiert; code <= VorgangTimeOutAbgelehnt; ++code) {
        int n = int(TranslateText(VorgangText(code)).size()) + 1;
        if (code == VorgangAkzeptiert)
            n += int(Tr("Automatisch ").size());
        if (code == VorgangRFIDFehlt)
            n += int(Tr("Fahrer konnte nicht zugewiesen werden!").size()) + 1;
        vorne = std::max(vorne, n);
    }
    return std::clamp(BemerkungSpalte - vorne - 1, 0, BemerkungEingabeMax);
}

void InspectionFlow::StarteRestzeit(int sekunden)
{
    m_rest = sekunden;
    m_countdown = sekunden > 0;
}

void InspectionFlow::LoescheFeldwerte()
{
    for (TFeldRec &f : m_felder)
        f.Wert.clear();
}

bool InspectionFlow::ZeigeFahrer(const QString &uid)
{
    if (uid == m_uid)
        return false;
    m_uid = uid;
    m_vorgangZeilen.clear();
    m_anmerkung.clear();
    if (uid.isEmpty()) {
        LoescheFeldwerte();
        return false;
    }
    m_akzeptieren = false;
    m_ablehnen = true;
    m_erfasst = false;
    if (OnOeffnen)
        OnOeffnen();
    LoescheFeldwerte();
    QString fehler;
    const TFahrerSuche suche = findDriver(Connection, Mandant, uid, m_felder, fehler);
    bool gefunden = false;
    if (suche == TFahrerSuche::Gefunden) {
        m_akzeptieren = true;
        m_fahrerGefunden = true;
        gefunden = true;
    } else {
        m_fahrerGefunden = false;
        LoescheFeldwerte();
        if (suche == TFahrerSuche::Fehler)
            Fehler(FillMessage(Tr("Fehler beim Lesen des Fahrers: %s"), {fehler}));
        if (suche == TFahrerSuche::Mehrdeutig && OnFehlerListe)
            OnFehlerListe(Tr("RFID ist mehreren Fahrerkarten zugeordnet!"));
        SetVorgangOhneFahrer();
        m_erfasst = SchreibeVorgang();
    }
    if (OnSchliessen)
        OnSchliessen();
    StarteRestzeit(Einstellungen.Sekunden);
    return gefunden;
}

bool InspectionFlow::SchreibeVorgang()
{
    if (m_uid.isEmpty())
        return false;
    if (OnOeffnen)
        OnOeffnen();
    const double jetzt = Jetzt();
    TRecEditFSSichtkontrolle rec;
    rec.Mandant = Mandant;
    rec.RFID = m_uid.left(20);
    rec.Datum = std::floor(jetzt);
    rec.Vorgang = m_vorgang;
    QString bemerkung;
    for (const QString &zeile : m_vorgangZeilen + m_anmerkung)
        bemerkung += zeile + QLatin1Char('|');
    rec.Bemerkung = bemerkung.left(BemerkungSpalte);
    rec.KZ_Akzeptiert = m_vorgang == VorgangAkzeptiert ? 1 : 0;
    QString id;
    for (const TFeldRec &f : m_felder)
        if (f.Name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            id = f.Wert;
    rec.ID_Karte = id.trimmed().isEmpty() ? -1 : StrToIntDefTrim(id, -1);
    rec.Ident_Station = Station.left(50);
    rec.ErfDatum = jetzt;
    rec.UpdDatum = jetzt;
    rec.ErfBenutzer = Benutzer.trimmed().left(10);
    const bool fahrer = m_vorgang == VorgangAkzeptiert && rec.ID_Karte >= 0;
    QString fehler;
    const TSchreibFehler ergebnis = writeCheck(Connection, rec, fahrer, Benutzer, fehler);
    if (ergebnis == TSchreibFehler::Vorgang)
        Fehler(FillMessage(Tr("Fehler beim Speichern des Vorgangs: %s"), {fehler}));
    else if (ergebnis == TSchreibFehler::Fahrer)
        Fehler(FillMessage(Tr("Fehler beim Aktualisieren Stammdaten Fahrer: %s"), {fehler}));
    const bool ok = ergebnis == TSchreibFehler::Keiner;
    // A check that could not be written stays pending: the staff can decide again.
    m_akzeptieren = !ok && m_fahrerGefunden;
    m_ablehnen = !ok;
    if (OnSchliessen)
        OnSchliessen();
    return ok;
}

InspectionFlow::TSicht InspectionFlow::LeserAktualisieren(const QString &uid, bool fensterSichtbar)
{
    if (!m_erfasst)
        return Bleibt;
    const QString vorher = m_uid;
    if (ZeigeFahrer(uid)) {
        if (Einstellungen.RFIDZuordnung == ZuordnungBeimSchliessen) {
            m_erfasst = false;
        } else if (Einstellungen.RFIDZuordnung == ZuordnungSofort) {
            SetVorgang(VorgangAkzeptiert);
            m_erfasst = SchreibeVorgang();
            if (!m_erfasst && OnFehlerListe)
                OnFehlerListe(Tr("Fahrer konnte nicht modifiziert werden!"));
        }
    }
    if (uid.isEmpty() && !vorher.isEmpty())
        return Verbergen;
    if (!fensterSichtbar && !uid.isEmpty())
        return Zeigen;
    return Bleibt;
}

InspectionFlow::TSicht InspectionFlow::Akzeptieren()
{
    SetVorgang(VorgangAkzeptiert);
    if (SchreibeVorgang()) {
        m_erfasst = true;
        return Verbergen;
    }
    if (OnFehlerListe)
        OnFehlerListe(Tr("Fahrer konnte nicht modifiziert werden!"));
    return Bleibt;
}

InspectionFlow::TSicht InspectionFlow::Ablehnen()
{
    SetVorgang(VorgangManuellAbgelehnt);
    if (SchreibeVorgang()) {
        m_erfasst = true;
        return Verbergen;
    }
    return Bleibt;
}

void InspectionFlow::BemerkungGeaendert(const QString &text)
{
    QStringList zeilen = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (zeilen.mid(0, m_vorgangZeilen.size()) == m_vorgangZeilen)
        zeilen.remove(0, m_vorgangZeilen.size());
    else
        m_vorgangZeilen.clear(); // the staff changed the code's lines: all of it is the remark
    QString anmerkung = zeilen.join(QLatin1Char('\n'));
    if (anmerkung.size() > BemerkungMax()) {
        anmerkung.truncate(BemerkungMax());
        zeilen = anmerkung.split(QLatin1Char('\n'));
    }
    m_anmerkung = zeilen;
    StarteRestzeit(Einstellungen.Sekunden);
}

InspectionFlow::TSicht InspectionFlow::Tick()
{
    if (!m_countdown)
        return Bleibt;
    --m_rest;
    if (m_rest > 0)
        return Bleibt;
    if (!m_erfasst) {
        if (!m_fahrerGefunden && m_vorgang == VorgangRFIDFehlt)
            SetVorgangOhneFahrer(); // a tag without driver keeps its code when written again
        else if (m_fahrerGefunden && Einstellungen.RFIDZuordnung != ZuordnungManuell)
            SetVorgang(VorgangAkzeptiert);
        else
            SetVorgang(VorgangTimeOutAbgelehnt);
        // No tick runs while the row is written (an error dialog may be open meanwhile).
        m_countdown = false;
        m_erfasst = SchreibeVorgang();
    }
    if (m_erfasst || m_uid.isEmpty()) {
        StarteRestzeit(0);
        return Verbergen;
    }
    // Not written: the step repeats a second later.
    m_rest = 0;
    m_countdown = true;
    return Bleibt;
}

void InspectionFlow::Verborgen()
{
    StarteRestzeit(0);
    m_akzeptieren = false;
    m_ablehnen = false;
}

QString FSKartenUebersichtSQL(const QString &where, int suchfeld, bool absteigend)
{
    static const char *const ordnung[] = {" order by Mitgliedsstaat", " order by Kartennummer",
                                          " order by Nachname, Vorname", " order by FSSKRFID"};
    const int art = suchfeld >= 0 && suchfeld <= 3 ? suchfeld : 0;
    return QStringLiteral("Select ID, Mitgliedsstaat, Kartentyp, Kartennummer, Name, Nachname, "
                          "Vorname, FSSKRFID from KARTEN where ( Mandant = :Mandant or "
                          "PublicKarte = 1 ) and (Kartentyp = 1)") +
           where + QLatin1String(ordnung[art]) +
           (absteigend ? QStringLiteral(" desc ") : QStringLiteral(" "));
}
