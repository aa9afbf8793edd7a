// The selects of the exchange-file writer and the names of its companion files.
#include "un_ExpAustausch.h"

#include "HvbMain.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>

#include <cmath>

namespace DrovanaExp {

namespace {

/** The flag column a variant's writer selects by: 1 Export2, 2 Export3. */
QString flagSpalte(int variante)
{
    return QStringLiteral("Export%1").arg(variante == 1 ? 2 : 3);
}

/** A select's conditions joined after its base. */
class Bedingungen
{
public:
    // Holds the caller's select by reference: the parameters land in it at once, while the texts
    // stay here until text() joins them. The select must therefore outlive this object.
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
        // The closing blank matters, because the access-list placeholder is put directly behind
        // this text.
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
    // The column name also serves as the parameter name. In variant 2 with scope 0, KARTEN gives
    // ((KARTEN.Export3 = :Export3) or (KARTEN.Export3 Is Null)) with 0 bound, so rows whose flag
    // was never filled count as new. Scope 1 asks for 9, and scope 2 adds no condition.
    const QString spalte = flagSpalte(k.variante);
    if (k.umfang == 0)
        b.add(QStringLiteral("((%1.%2 = :%2) or (%1.%2 Is Null))").arg(tabelle, spalte),
              {{spalte, 0}});
    else if (k.umfang == 1)
        b.add(QStringLiteral("(%1.%2 = :%2)").arg(tabelle, spalte), {{spalte, 9}});
}

// Only index 1 lifts the tenant limit; any other index keeps the selects on the logged-in tenant.
bool alleMandanten(const AustauschKontext &k)
{
    return k.auswahl.tenantIndex == 1;
}

// The select must have KARTEN joined. With a range on, rows without a driver drop out, because a
// Null name or card number is never between two bounds.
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

// Needs FAHRZEUGE in the select's from part, so the other times, which join KARTEN alone, do not
// call it. Rows without a vehicle drop out when the range is on.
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
    // A TDateTime counts days, so this adds one day less a millisecond: day 45001 ends at
    // 45001.99999999.
    TDateTime bis = DateOnly(d.to) + (86400000.0 - 1.0) / 86400000.0;
    // The bounds are set to whole local days first and shifted afterwards; cutting to the day
    // after the shift would lose the offset.
    if (k.lokaleZeit) {
        von = LocalTimeToUTC(von);
        bis = LocalTimeToUTC(bis);
    }
    // One hour ahead of UTC, the single local day 45000 runs from 44999.958 to 45000.958; rounding
    // up and down gives 45000 for both bounds, the one day wanted. The half millisecond taken off
    // first keeps a lower bound that arithmetic left a hair after midnight from jumping to the
    // next day.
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
    // The page's name, plate and date ranges are not looked at here: these rows go out by tenant,
    // flag and access list alone.
    AustauschSelect s;
    Bedingungen b(s);
    if (!alleMandanten(k))
        b.add(karten
                  ? QStringLiteral("((%1.Mandant = :Mandant) or (%1.PublicKarte = 1))").arg(tabelle)
                  : QStringLiteral("(%1.Mandant = :Mandant)").arg(tabelle),
              {{QStringLiteral("Mandant"), k.mandant}});
    flag(b, k, tabelle);
    const bool acl = k.accessList.Active();
    // All tenants with scope 2 leaves no condition at all; this one, which is always true, gives
    // {WHEREACL} a where clause to stand in.
    if (acl && b.empty())
        b.add(QStringLiteral("(1 = 1)"));
    s.sql = QStringLiteral("Select * from %1%2%3%4 Order by %1.ID")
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
    // s arrives as a copy that must already hold its parameters, so the callers add all conditions
    // before this call. b still points to the caller's select, but only its text is read here.
    const bool acl = k.accessList.Active();
    QString text = b.text();
    if (acl && text.isEmpty())
        text = QStringLiteral(" where (1 = 1) ");
    s.sql = basis + (acl ? QStringLiteral(" {FROMACL}") : QString()) + text +
            (acl ? QStringLiteral("{WHEREACL} ") : QString()) + u' ' + order;
    // Access is decided by the card for all four selects, also where a vehicle is joined.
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
        // A disc counts when its start or its end lies in the period, so one that runs from 22:00
        // to 06:00 is found for either of its two days. The same two bounds are bound twice, under
        // a name of their own for each place.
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
    // The bounds keep their time of day here, unlike those for the Datum columns of the other
    // times and the edited data.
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
    // Site 12 and disc 345 give drovana_000012_SB00345_ followed by the time stamp; with site 0
    // the site part is left out. The widths are minimums: an ID above 99999 makes the name longer
    // and is not cut.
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
    // Both kinds of slash end a path, whatever system wrote the name. Without a slash both
    // searches give -1, and mid(0) keeps the whole text. Trimming has to come before the test
    // below, or a blank beside the dots would slip past it.
    basis = basis.mid(std::max(basis.lastIndexOf(u'/'), basis.lastIndexOf(u'\\')) + 1).trimmed();
    if (basis.isEmpty() || basis == QLatin1String(".") || basis == QLatin1String(".."))
        return QString();
    // A name that already carries the site number is not given it again: for site 12, x_000012.ddd
    // becomes drovana_x_000012.ddd, while x.ddd becomes drovana_000012_x.ddd.
    const QString site = QStringLiteral("_%1").arg(standort, 6, 10, QLatin1Char('0'));
    // The stored name is filled in last, so a percent sign followed by a digit in it stays as it
    // is.
    const QString name =
        standort > 0 && !basis.contains(site)
            ? QStringLiteral("drovana_%1_%2").arg(standort, 6, 10, QLatin1Char('0')).arg(basis)
            : QStringLiteral("drovana_%1").arg(basis);
    return QDir(verzeichnis).filePath(prefix + name);
}

} // namespace DrovanaExp
