#include "un_ExpAustausch.h"

#include "HvbMain.h"
#include "exchange_file.h"
#include "exchange_layout.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_ExpArchivLeser.h"
#include "un_ExpProtokoll.h"
#include "upAES.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace DrovanaExp {

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The flag column a variant's writer selects by: 1 Export2, 2 Export3. */
QString flagSpalte(int variante)
{
    return QStringLiteral("Export%1").arg(variante == 1 ? 2 : 3);
}

/** A select's conditions joined after its base. */
class Bedingungen
{
public:
    explicit Bedingungen(AustauschSelect &s) : m_s(s) {}
    void add(const QString &text, std::initializer_list<std::pair<QString, QVariant>> params = {})
    {
        m_teile << text;
        for (const auto &p : params)
            m_s.params.push_back(p);
    }
    /** " where a and b ..." (empty without conditions). */
    QString text() const
    {
        return m_teile.isEmpty()
                   ? QString()
                   : QStringLiteral(" where ") + m_teile.join(QStringLiteral(" and ")) + u' ';
    }
    bool empty() const { return m_teile.isEmpty(); }

private:
    AustauschSelect &m_s;
    QStringList m_teile;
};

/** The flag condition of a step's table by the scope. */
void flag(Bedingungen &b, const AustauschKontext &k, const QString &tabelle)
{
    const QString spalte = flagSpalte(k.variante);
    if (k.umfang == 0)
        b.add(QStringLiteral("((%1.%2 = :%2) or (%1.%2 Is Null))").arg(tabelle, spalte),
              {{spalte, 0}});
    else if (k.umfang == 1)
        b.add(QStringLiteral("(%1.%2 = :%2)").arg(tabelle, spalte), {{spalte, 9}});
}

bool alleMandanten(const AustauschKontext &k)
{
    return k.auswahl.tenantIndex == 1;
}

void namen(Bedingungen &b, const AustauschKontext &k)
{
    const ExportNameRange &n = k.auswahl.name;
    if (n.on)
        b.add(
            QStringLiteral("upper( KARTEN.NachVorname ) between :VonNachVorname and "
                           ":BisNachVorname"),
            {{QStringLiteral("VonNachVorname"),
              GetNamensSchluessel(n.surnameFrom, n.firstNameFrom)},
             {QStringLiteral("BisNachVorname"), GetNamensSchluessel(n.surnameTo, n.firstNameTo)}});
    const ExportTextRange &c = k.auswahl.cardNumber;
    if (c.on)
        b.add(QStringLiteral("KARTEN.Kartennummer between :VonKartennummer and :BisKartennummer"),
              {{QStringLiteral("VonKartennummer"), c.from},
               {QStringLiteral("BisKartennummer"), c.to}});
}

void kennzeichen(Bedingungen &b, const AustauschKontext &k)
{
    const ExportTextRange &r = k.auswahl.registration;
    if (r.on)
        b.add(QStringLiteral("FAHRZEUGE.RegNr between :VonRegNr and :BisRegNr"),
              {{QStringLiteral("VonRegNr"), r.from}, {QStringLiteral("BisRegNr"), r.to}});
}

/** The page's period from 00:00 to 23:59:59.999, in UTC when local time is on. */
std::pair<TDateTime, TDateTime> zeitraum(const AustauschKontext &k, bool tagesSpalte)
{
    const ExportDateRange &d = k.auswahl.date;
    TDateTime von = DateOnly(d.from);
    TDateTime bis = DateOnly(d.to) + (86400000.0 - 1.0) / 86400000.0;
    if (k.lokaleZeit) {
        von = LocalTimeToUTC(von);
        bis = LocalTimeToUTC(bis);
    }
    if (tagesSpalte) {
        // A DATE column: the bounds as the days that hold the same rows on every engine.
        von = std::ceil(von - 0.5 / 86400000.0);
        bis = std::floor(bis);
    }
    return {von, bis};
}

QVariant zeit(TDateTime t)
{
    return QVariant::fromValue(HvbMain::DateTimeToReading(t));
}

void datum(Bedingungen &b, const AustauschKontext &k, const QString &spalte, bool tagesSpalte)
{
    if (!k.auswahl.date.on)
        return;
    const auto [von, bis] = zeitraum(k, tagesSpalte);
    b.add(QStringLiteral("( %1 between :VonDatum and :BisDatum )").arg(spalte),
          {{QStringLiteral("VonDatum"), zeit(von)}, {QStringLiteral("BisDatum"), zeit(bis)}});
}

/** Drivers and vehicles: by their flag; with one tenant chosen, only its (and public) rows. */
AustauschSelect stamm(const AustauschKontext &k, const QString &tabelle, bool karten)
{
    AustauschSelect s;
    Bedingungen b(s);
    if (!alleMandanten(k))
        b.add(karten
                  ? QStringLiteral("((%1.Mandant = :Mandant) or (%1.PublicKarte = 1))").arg(tabelle)
                  : QStringLiteral("(%1.Mandant = :Mandant)").arg(tabelle),
              {{QStringLiteral("Mandant"), k.mandant}});
    flag(b, k, tabelle);
    const bool acl = k.accessList.Active();
    if (acl && b.empty())
        b.add(QStringLiteral("(1 = 1)"));
    s.sql = QStringLiteral("Select * from %1%2%3%4Order by %1.ID")
                .arg(tabelle, acl ? QStringLiteral(" {FROMACL}") : QString(), b.text(),
                     acl ? QStringLiteral("{WHEREACL} ") : QString());
    if (acl)
        s.sql = karten ? k.accessList.Cards(s.sql) : k.accessList.Vehicles(s.sql);
    return s;
}

/** The selects led by drivers: base, conditions, access list, order. */
AustauschSelect gefuehrt(const AustauschKontext &k, const QString &basis, AustauschSelect s,
                         const Bedingungen &b, const QString &order)
{
    const bool acl = k.accessList.Active();
    QString text = b.text();
    if (acl && text.isEmpty())
        text = QStringLiteral(" where (1 = 1) ");
    s.sql = basis + (acl ? QStringLiteral(" {FROMACL}") : QString()) + text +
            (acl ? QStringLiteral("{WHEREACL} ") : QString()) + order;
    if (acl)
        s.sql = k.accessList.Cards(s.sql);
    return s;
}

} // namespace

AustauschSelect GetFahrerSQL(const AustauschKontext &k)
{
    return stamm(k, QStringLiteral("KARTEN"), true);
}

AustauschSelect GetFahrzeugSQL(const AustauschKontext &k)
{
    return stamm(k, QStringLiteral("FAHRZEUGE"), false);
}

AustauschSelect GetSchaublattSQL(const AustauschKontext &k)
{
    // Every disc once, also one without events (its events follow from their own select).
    AustauschSelect s;
    Bedingungen b(s);
    if (!alleMandanten(k))
        b.add(QStringLiteral("SBKOPF.Mandant = :Mandant"),
              {{QStringLiteral("Mandant"), k.mandant}});
    namen(b, k);
    kennzeichen(b, k);
    if (k.auswahl.date.on) {
        const auto [von, bis] = zeitraum(k, false);
        b.add(QStringLiteral("( ( SBKOPF.Beginn between :VonDatum1 and :BisDatum1 ) or ( "
                             "SBKOPF.Ende between :VonDatum2 and :BisDatum2 ) )"),
              {{QStringLiteral("VonDatum1"), zeit(von)},
               {QStringLiteral("BisDatum1"), zeit(bis)},
               {QStringLiteral("VonDatum2"), zeit(von)},
               {QStringLiteral("BisDatum2"), zeit(bis)}});
    }
    flag(b, k, QStringLiteral("SBKOPF"));
    return gefuehrt(k,
                    QStringLiteral("Select SBKOPF.* from SBKOPF left join KARTEN on "
                                   "SBKOPF.ID_Karte = KARTEN.ID left join FAHRZEUGE on "
                                   "SBKOPF.ID_Fahrzeug = FAHRZEUGE.ID"),
                    s, b, QStringLiteral("Order by SBKOPF.ID"));
}

AustauschSelect GetSonstigeZeitenSQL(const AustauschKontext &k)
{
    AustauschSelect s;
    Bedingungen b(s);
    if (!alleMandanten(k))
        b.add(QStringLiteral("SONSTIGEZEITEN.Mandant = :Mandant"),
              {{QStringLiteral("Mandant"), k.mandant}});
    namen(b, k);
    datum(b, k, QStringLiteral("SONSTIGEZEITEN.Datum"), true);
    flag(b, k, QStringLiteral("SONSTIGEZEITEN"));
    return gefuehrt(k,
                    QStringLiteral("Select SONSTIGEZEITEN.* from SONSTIGEZEITEN left join KARTEN "
                                   "on SONSTIGEZEITEN.ID_Karte = KARTEN.ID"),
                    s, b, QStringLiteral("Order by SONSTIGEZEITEN.ID"));
}

AustauschSelect GetArchivdateienSQL(const AustauschKontext &k)
{
    AustauschSelect s;
    Bedingungen b(s);
    if (!alleMandanten(k))
        b.add(QStringLiteral("ARCHIVDATEIEN.Mandant = :Mandant"),
              {{QStringLiteral("Mandant"), k.mandant}});
    namen(b, k);
    kennzeichen(b, k);
    datum(b, k, QStringLiteral("ARCHIVDATEIEN.ArchivDatum"), false);
    flag(b, k, QStringLiteral("ARCHIVDATEIEN"));
    return gefuehrt(k,
                    QStringLiteral("Select ARCHIVDATEIEN.* from ARCHIVDATEIEN left join KARTEN on "
                                   "KARTEN.ID = ARCHIVDATEIEN.ID_Karte left join FAHRZEUGE on "
                                   "FAHRZEUGE.ID = ARCHIVDATEIEN.ID_Fahrzeug"),
                    s, b, QStringLiteral("Order by ARCHIVDATEIEN.ID"));
}

AustauschSelect GetEditDigitaleDatenSQL(const AustauschKontext &k)
{
    AustauschSelect s;
    Bedingungen b(s);
    if (!alleMandanten(k))
        b.add(QStringLiteral("EDITDIGITALEDATEN.Mandant = :Mandant"),
              {{QStringLiteral("Mandant"), k.mandant}});
    namen(b, k);
    kennzeichen(b, k);
    datum(b, k, QStringLiteral("EDITDIGITALEDATEN.Datum"), true);
    flag(b, k, QStringLiteral("EDITDIGITALEDATEN"));
    return gefuehrt(k,
                    QStringLiteral("Select EDITDIGITALEDATEN.* from EDITDIGITALEDATEN left join "
                                   "KARTEN on KARTEN.ID = EDITDIGITALEDATEN.ID_Karte left join "
                                   "FAHRZEUGE on FAHRZEUGE.ID = EDITDIGITALEDATEN.ID_Fahrzeug"),
                    s, b, QStringLiteral("Order by EDITDIGITALEDATEN.ID"));
}

QString GetSchaublattBildname(const QString &verzeichnis, const QString &prefix, int standort,
                              int id, TDateTime zeitpunkt)
{
    const QString stempel = FormatDateTimePattern(QStringLiteral("yyyymmdd_hhnnss"), zeitpunkt);
    const QString name =
        standort <= 0
            ? QStringLiteral("drovana_SB%1_%2.jpg").arg(id, 5, 10, QLatin1Char('0')).arg(stempel)
            : QStringLiteral("drovana_%1_SB%2_%3.jpg")
                  .arg(standort, 6, 10, QLatin1Char('0'))
                  .arg(id, 5, 10, QLatin1Char('0'))
                  .arg(stempel);
    return QDir(verzeichnis).filePath(prefix + name);
}

QString GetArchivdateiKopiename(const QString &verzeichnis, const QString &prefix, int standort,
                                const QString &dateiname)
{
    QString basis = dateiname;
    basis = basis.mid(std::max(basis.lastIndexOf(u'/'), basis.lastIndexOf(u'\\')) + 1).trimmed();
    if (basis.isEmpty() || basis == QLatin1String(".") || basis == QLatin1String(".."))
        return QString();
    const QString site = QStringLiteral("_%1").arg(standort, 6, 10, QLatin1Char('0'));
    const QString name =
        standort > 0 && !basis.contains(site)
            ? QStringLiteral("drovana_%1_%2").arg(standort, 6, 10, QLatin1Char('0')).arg(basis)
            : QStringLiteral("drovana_%1").arg(basis);
    return QDir(verzeichnis).filePath(prefix + name);
}

ExportAustauschSchreiber::ExportAustauschSchreiber(THvbConnection *verbindung,
                                                   ExchangeFileWriter &datei,
                                                   AustauschKontext kontext)
    : m_verbindung(verbindung), m_datei(datei), m_k(std::move(kontext))
{
    m_takt.start();
}

ExportAustauschSchreiber::~ExportAustauschSchreiber() = default;

void ExportAustauschSchreiber::pumpen()
{
    if (Pumpe && m_takt.elapsed() >= 250) {
        Pumpe();
        m_takt.restart();
    }
}

void ExportAustauschSchreiber::merke(int art, int id)
{
    const QString s = QStringLiteral("%1;%2").arg(art).arg(id);
    if (m_gemerkt.contains(s))
        return;
    m_gemerkt.insert(s);
    ExportSchluessel.append(s);
}

bool ExportAustauschSchreiber::fehler(const QString &text)
{
    if (m_fehler.isEmpty())
        m_fehler = text;
    return false;
}

bool ExportAustauschSchreiber::fehler(const THvbQuery &q)
{
    return fehler(q.LastErrorText());
}

bool ExportAustauschSchreiber::schreibe(const QStringList &felder)
{
    if (m_datei.WriteRecord(felder))
        return true;
    return fehler(Tr("Exportdatei kann nicht geschrieben werden: %1").arg(m_datei.FileName()));
}

bool ExportAustauschSchreiber::oeffne(THvbQuery &q, const AustauschSelect &s)
{
    q.SetConnection(m_verbindung);
    q.SetSQL(s.sql);
    for (const auto &[name, wert] : s.params)
        if (q.HasParam(name))
            q.ParamByName(name).SetValue(wert);
    return q.Open() || fehler(q);
}

void ExportAustauschSchreiber::zaehlzeile(const QString &label, int anzahl, const QString &einheit)
{
    if (Protokoll)
        Protokoll(QStringLiteral("%1: %2 %3")
                      .arg(ProtokollLabel(label))
                      .arg(anzahl, 6)
                      .arg(TranslateText(einheit)));
}

bool ExportAustauschSchreiber::schritt(const QString &status, const AustauschSelect &s,
                                       const std::function<bool(const THvbQuery &)> &zeile)
{
    if (!status.isEmpty() && Status)
        Status(3, TranslateText(status));
    if (FortschrittStart)
        FortschrittStart(0);
    THvbQuery q;
    if (!oeffne(q, s))
        return false;
    if (q.Eof())
        return true;
    if (FortschrittStart)
        FortschrittStart(q.RecordCount());
    for (; !q.Eof() && !abbruch(); q.Next()) {
        if (!zeile(q))
            return false;
        if (FortschrittSchritt)
            FortschrittSchritt();
        pumpen();
    }
    return true;
}

bool ExportAustauschSchreiber::nachId(THvbQuery &q, const QString &tabelle, int id, bool &ok)
{
    q.SetConnection(m_verbindung);
    q.SetSQL(QStringLiteral("Select * from %1 Where ID = :ID ").arg(tabelle));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    ok = q.Open() || fehler(q);
    return ok && !q.Eof();
}

bool ExportAustauschSchreiber::IstMandantGewaehlt(int mandant) const
{
    return alleMandanten(m_k) || mandant == m_k.mandant;
}

bool ExportAustauschSchreiber::SchreibeKopfsatz()
{
    return m_datei.WriteHeader() ||
           fehler(Tr("Exportdatei kann nicht geschrieben werden: %1").arg(m_datei.FileName()));
}

bool ExportAustauschSchreiber::SchreibeMandanten()
{
    int gelesen = 0;
    const bool ok =
        schritt(QStringLiteral("Mandantenstammdaten werden exportiert. Bitte warten..."),
                {QStringLiteral("Select * from MANDANT Order by ID"), {}},
                [this, &gelesen](const THvbQuery &q) {
                    ++gelesen;
                    ++AnzahlDatensaetze;
                    if (!IstMandantGewaehlt(q.FieldByName(QStringLiteral("Mandant")).AsInteger()))
                        return true;
                    return schreibe(ExchangeFields(QStringLiteral("005"), q));
                });
    if (gelesen > 0)
        zaehlzeile(QStringLiteral("Mandant"), gelesen, QStringLiteral("Datensätze"));
    return ok;
}

bool ExportAustauschSchreiber::details(const QString &sql, const char *param, int id,
                                       const QString &satzart, int art)
{
    THvbQuery q;
    q.SetConnection(m_verbindung);
    q.SetSQL(sql);
    q.ParamByName(QString::fromLatin1(param)).SetAsInteger(id);
    if (!q.Open())
        return fehler(q);
    for (; !q.Eof() && !abbruch(); q.Next()) {
        if (!schreibe(ExchangeFields(satzart, q)))
            return false;
        if (art > 0)
            merke(art, q.FieldByName(QStringLiteral("ID")).AsInteger());
        pumpen();
    }
    return true;
}

bool ExportAustauschSchreiber::SchreibeFahrer()
{
    const bool v1 = m_k.variante == 1;
    int anzahl = 0;
    const bool ok =
        schritt(QStringLiteral("Fahrerstammdaten werden exportiert. Bitte warten..."),
                GetFahrerSQL(m_k), [&](const THvbQuery &q) {
                    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
                    if (!schreibe(ExchangeFields(QStringLiteral("010"), q)))
                        return false;
                    if (!details(QStringLiteral("Select * from EDITFSDETAILDATEN Where ID_Karte = "
                                                ":ID_Karte Order by ID"),
                                 "ID_Karte", id, QStringLiteral("011"), v1 ? 13 : 14) ||
                        !details(QStringLiteral("Select * from KARTENFAHRERINFO Where ID_Karte = "
                                                ":ID_Karte Order by ID"),
                                 "ID_Karte", id, QStringLiteral("012"), v1 ? 15 : 16))
                        return false;
                    merke(v1 ? 3 : 6, id);
                    ++AnzahlDatensaetze;
                    ++anzahl;
                    return true;
                });
    if (anzahl > 0)
        zaehlzeile(QStringLiteral("Fahrer"), anzahl, QStringLiteral("Datensätze"));
    return ok;
}

bool ExportAustauschSchreiber::SchreibeFahrzeuge()
{
    int anzahl = 0;
    const bool ok = schritt(QStringLiteral("Fahrzeugstammdaten werden exportiert. Bitte warten..."),
                            GetFahrzeugSQL(m_k), [&](const THvbQuery &q) {
                                if (!schreibe(ExchangeFields(QStringLiteral("020"), q)))
                                    return false;
                                merke(m_k.variante == 1 ? 4 : 7,
                                      q.FieldByName(QStringLiteral("ID")).AsInteger());
                                ++AnzahlDatensaetze;
                                ++anzahl;
                                return true;
                            });
    if (anzahl > 0)
        zaehlzeile(QStringLiteral("Fahrzeuge"), anzahl, QStringLiteral("Datensätze"));
    return ok;
}

QString ExportAustauschSchreiber::verschluessele(const QString &klar)
{
    const QFileInfo info(klar);
    const QString ziel = info.dir().filePath(u'_' + info.fileName());
    Begleitdateien << ziel;
    if (EncryptFileAES(ziel, klar) && QFileInfo::exists(ziel) && QFile::remove(klar))
        return ziel;
    return QString();
}

QString ExportAustauschSchreiber::schreibeBild(const THvbQuery &kopf)
{
    if (m_k.schaublatt != 1)
        return QString();
    const QByteArray bild = kopf.FieldByName(QStringLiteral("Bild")).AsBytes();
    if (bild.isEmpty())
        return QString();
    const QString name = GetSchaublattBildname(m_k.verzeichnis, QString(), m_k.standort,
                                               kopf.FieldByName(QStringLiteral("ID")).AsInteger(),
                                               m_k.exportZeitpunkt);
    // The stored image is a JPEG image of the disc; its bytes are written as they are.
    QFile f(name);
    Begleitdateien << name;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bild) != bild.size()) {
        fehler(Tr("Schaublattbild kann nicht geschrieben werden: %1").arg(name));
        return QString();
    }
    f.close();
    if (m_k.option == 1) {
        const QString verschluesselt = verschluessele(name);
        if (verschluesselt.isEmpty())
            return QFileInfo(name).fileName();
        ++m_bilder;
        return QFileInfo(verschluesselt).fileName();
    }
    ++m_bilder;
    return QFileInfo(name).fileName();
}

bool ExportAustauschSchreiber::schreibeEreignisse(int id)
{
    return details(QStringLiteral("Select * from SBEREIGNISSE Where ID_SBKopf = :SBNr Order By "
                                  "Beginn"),
                   "SBNr", id, QStringLiteral("111"), 0);
}

bool ExportAustauschSchreiber::SchreibeSchaublaetter()
{
    int anzahl = 0;
    const bool ok = schritt(QStringLiteral("Schaublattdaten werden exportiert. Bitte warten..."),
                            GetSchaublattSQL(m_k), [&](const THvbQuery &zeile) {
                                const int id = zeile.FieldByName(QStringLiteral("ID")).AsInteger();
                                THvbQuery q;
                                bool gut = true;
                                if (!nachId(q, QStringLiteral("SBKOPF"), id, gut))
                                    return gut;
                                const QString bild = schreibeBild(q);
                                if (!m_fehler.isEmpty())
                                    return false;
                                if (!schreibe(ExchangeFields(QStringLiteral("110"), q, bild)) ||
                                    !schreibeEreignisse(id))
                                    return false;
                                merke(m_k.variante == 1 ? 5 : 8, id);
                                ++AnzahlDatensaetze;
                                ++anzahl;
                                return true;
                            });
    if (anzahl > 0) {
        zaehlzeile(QStringLiteral("Schaublätter"), anzahl, QStringLiteral("Datensätze"));
        zaehlzeile(QStringLiteral("Schaublätter (.jpg)"), m_bilder, QStringLiteral("Dateien"));
    }
    return ok;
}

int ExportAustauschSchreiber::schreibeTage(int modus, int id, TDateTime datum, bool &ok)
{
    if (Status)
        Status(3, Tr("Tage werden exportiert. Bitte warten..."));
    THvbQuery q;
    q.SetConnection(m_verbindung);
    if (modus == 1) {
        q.SetSQL(QStringLiteral("Select * from TAGE Where ID_Archivdatei = :ID_Archivdatei Order "
                                "By Mandant, Datum"));
        q.ParamByName(QStringLiteral("ID_Archivdatei")).SetAsInteger(id);
    } else {
        q.SetSQL(QStringLiteral("Select * from TAGE Where ID_Karte = :ID_Karte  and Satzart    = "
                                ":Satzart   and Datum = :Datum Order By Mandant, Datum "));
        q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(400);
        q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(datum);
    }
    if (!q.Open()) {
        ok = fehler(q);
        return 0;
    }
    int anzahl = 0;
    for (; !q.Eof() && !abbruch(); q.Next()) {
        if (!schreibe(ExchangeFields(QStringLiteral("140"), q))) {
            ok = false;
            return anzahl;
        }
        merke(10, q.FieldByName(QStringLiteral("ID")).AsInteger());
        ++AnzahlDatensaetze;
        ++anzahl;
        pumpen();
    }
    return anzahl;
}

bool ExportAustauschSchreiber::SchreibeSonstigeZeiten()
{
    int anzahl = 0;
    int tage = 0;
    int letzte = -1;
    const bool ok =
        schritt(QStringLiteral("Sonstige Zeiten werden exportiert. Bitte warten..."),
                GetSonstigeZeitenSQL(m_k), [&](const THvbQuery &zeile) {
                    const int id = zeile.FieldByName(QStringLiteral("ID")).AsInteger();
                    if (id == letzte)
                        return true;
                    letzte = id;
                    THvbQuery q;
                    bool gut = true;
                    if (!nachId(q, QStringLiteral("SONSTIGEZEITEN"), id, gut))
                        return gut;
                    if (!schreibe(ExchangeFields(QStringLiteral("120"), q)))
                        return false;
                    ++AnzahlDatensaetze;
                    tage += schreibeTage(2, q.FieldByName(QStringLiteral("ID_Karte")).AsInteger(),
                                         q.FieldByName(QStringLiteral("Datum")).AsDateTime(), gut);
                    merke(11, id);
                    ++anzahl;
                    return gut;
                });
    if (anzahl > 0) {
        zaehlzeile(QStringLiteral("Sonstige Zeiten"), anzahl, QStringLiteral("Datensätze"));
        zaehlzeile(QStringLiteral("- Tage"), tage, QStringLiteral("Datensätze"));
    }
    return ok;
}

QString ExportAustauschSchreiber::schreibeKopie(const THvbQuery &datei)
{
    const QString dateiname = datei.FieldByName(QStringLiteral("Dateiname")).AsString();
    const bool inDatenbank = m_k.archivSpeicherart == 1 || m_k.archivSpeicherart == 2;
    const QString ohne = inDatenbank ? QString() : dateiname;
    const QString kopie =
        GetArchivdateiKopiename(m_k.verzeichnis, QString(), m_k.standort, dateiname);
    if (kopie.isEmpty())
        return ohne;
    if (inDatenbank) {
        const QByteArray inhalt = GetDTCODateiStream(datei);
        if (inhalt.isEmpty())
            return ohne;
        QFile f(kopie);
        Begleitdateien << kopie;
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(inhalt) != inhalt.size()) {
            fehler(Tr("Kopie der Archivdatei kann nicht geschrieben werden: %1").arg(kopie));
            return ohne;
        }
    } else {
        const QString quelle = ExportArchivLeser::ArchivDateiPfad(datei);
        if (dateiname.isEmpty() || !QFileInfo(quelle).isFile())
            return ohne;
        Begleitdateien << kopie;
        if (!CopyFileBuffered(quelle, kopie, 1024, false)) {
            fehler(Tr("Kopie der Archivdatei kann nicht geschrieben werden: %1").arg(kopie));
            return ohne;
        }
    }
    if (!QFileInfo::exists(kopie))
        return ohne;
    if (m_k.option == 1) {
        const QString verschluesselt = verschluessele(kopie);
        if (verschluesselt.isEmpty())
            return ohne;
        ++m_kopien;
        return QFileInfo(verschluesselt).fileName();
    }
    ++m_kopien;
    return QFileInfo(kopie).fileName();
}

bool ExportAustauschSchreiber::SchreibeArchivdateien()
{
    int anzahl = 0;
    int tage = 0;
    int letzte = -1;
    const bool ok = schritt(QStringLiteral("Archivdateien werden exportiert. Bitte warten..."),
                            GetArchivdateienSQL(m_k), [&](const THvbQuery &zeile) {
                                const int id = zeile.FieldByName(QStringLiteral("ID")).AsInteger();
                                if (id == letzte)
                                    return true;
                                letzte = id;
                                THvbQuery q;
                                bool gut = true;
                                if (!nachId(q, QStringLiteral("ARCHIVDATEIEN"), id, gut))
                                    return gut;
                                const QString kopie = schreibeKopie(q);
                                if (!m_fehler.isEmpty())
                                    return false;
                                if (!schreibe(ExchangeFields(QStringLiteral("130"), q, kopie)))
                                    return false;
                                ++AnzahlDatensaetze;
                                tage += schreibeTage(1, id, 0, gut);
                                merke(9, id);
                                ++anzahl;
                                return gut;
                            });
    if (anzahl > 0) {
        zaehlzeile(QStringLiteral("Archivdaten"), anzahl, QStringLiteral("Datensätze"));
        zaehlzeile(QStringLiteral("- Dateien (.ddd)"), m_kopien, QStringLiteral("Dateien"));
        zaehlzeile(QStringLiteral("- Tage"), tage, QStringLiteral("Datensätze"));
    }
    return ok;
}

bool ExportAustauschSchreiber::SchreibeEditDigitaleDaten()
{
    int anzahl = 0;
    int letzte = -1;
    const bool ok = schritt(QString(), GetEditDigitaleDatenSQL(m_k), [&](const THvbQuery &zeile) {
        const int id = zeile.FieldByName(QStringLiteral("ID")).AsInteger();
        if (id == letzte)
            return true;
        letzte = id;
        if (!schreibe(ExchangeFields(QStringLiteral("150"), zeile)))
            return false;
        merke(12, id);
        ++AnzahlDatensaetze;
        ++anzahl;
        return true;
    });
    if (anzahl > 0)
        zaehlzeile(QStringLiteral("Manuell geänderte Digitale Daten"), anzahl,
                   QStringLiteral("Datensätze"));
    return ok;
}

bool ExportAustauschSchreiber::ExportiereSchaublaetter()
{
    return SchreibeKopfsatz() && SchreibeMandanten() && SchreibeFahrer() && SchreibeFahrzeuge() &&
           SchreibeSchaublaetter();
}

bool ExportAustauschSchreiber::ExportiereDigitaleDaten()
{
    return ExportiereSchaublaetter() && SchreibeSonstigeZeiten() && SchreibeArchivdateien() &&
           SchreibeEditDigitaleDaten();
}

} // namespace DrovanaExp
