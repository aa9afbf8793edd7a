/*
 * Builds the selects that read the export data, as text with named parameters, and tells for
 * single events whether they fall in the chosen ranges. BuildExportStatement hands the work to a
 * fresh Builder, which takes a base text, appends conditions and an order, and collects the
 * matching values beside it. A caller either takes both together or gets the text from
 * BildeSQLAuswahl or BildeSQLEditDigitaleDaten and has SetzeParameter build the statement again
 * for the values, so context and selection must not change in between. With an active access list
 * the texts carry placeholders and go through AccessListFilter last.
 */
#include "un_ExpAuswahlSQL.h"

#include "HvbMain.h"
#include "tu_Karten.h"
#include "tu_hlib.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// %1 and %2 mark where the access list goes, behind the from part and behind the first condition.
// Both joins are left joins, so a day without a vehicle or archive file still gives a row.
const QString kTageV0 = QStringLiteral(
    "Select Fahrzeuge.RegLand, Fahrzeuge.RegNr, Fahrzeuge.VIN, Fahrzeuge.Gruppe1, "
    "Fahrzeuge.Gruppe2, Fahrzeuge.Gruppe3, Fahrzeuge.FahrzeugNr, Tage.ID, Tage.Mandant, "
    "Tage.Datum, Tage.Beginn, Tage.Ende, Archivdateien.Dateiname, Archivdateien.Dateipfad, "
    "Archivdateien.DTCODatei from Tage left join Fahrzeuge on Fahrzeuge.ID = Tage.ID_Fahrzeug "
    "left join Archivdateien on Archivdateien.ID = Tage.ID_Archivdatei%1 where Tage.Satzart = "
    ":Satzart %2");

// The four record kinds stand in brackets so that the conditions appended with "and" apply to all
// of them; "and" binds tighter than "or".
const QString kTageKarten = QStringLiteral(
    "Select Karten.Nachname, Karten.Vorname, Karten.NachVorname, Karten.Kartennummer, "
    "Karten.Kartentyp, Karten.Mitgliedsstaat, Karten.Identnummer, Karten.ConsIndex, "
    "Karten.ReplIndex, Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, Karten.Gruppe3, "
    "Karten.PersonalNr, Karten.Basisgehalt, Karten.ArbeitsstundenTag, Karten.StreckenkostenKZ, "
    "Karten.BonusKZ, Karten.FahrerZuschlagKZ, Karten.TourismusfahrtenKZ, Tage.ID, Tage.Mandant, "
    "Tage.Satzart, Tage.ID_Karte, Tage.ID_Fahrzeug, Tage.Datum, Tage.Beginn, Tage.Ende, "
    "Archivdateien.Dateiname, Archivdateien.Dateipfad, Archivdateien.DTCODatei from Tage left "
    "join Karten on Karten.ID = Tage.ID_Karte left join Fahrzeuge on Fahrzeuge.ID = "
    "Tage.ID_Fahrzeug left join Archivdateien on Archivdateien.ID = Tage.ID_Archivdatei%1 where "
    "( Tage.Satzart = :Satzart1 or Tage.Satzart = :Satzart2 or Tage.Satzart = :Satzart3 or "
    "Tage.Satzart = :Satzart4 ) %2");

// One row per event, with the disc's head data repeated. SBEreignisse is joined through the where
// clause, so a disc without events gives no row.
const QString kSBV0 = QStringLiteral(
    "Select SBKopf.ID, SBKopf.Satzart, SBKopf.ID_Karte, SBKopf.ID_Fahrzeug, SBKopf.Datum, "
    "SBKopf.KMBeginn, SBKopf.KMEnde, SBKopf.Team, SBKopf.Mandant, SBEreignisse.Beginn, "
    "SBEreignisse.Ende, SBEreignisse.Dauer, SBEreignisse.Typ, SBEreignisse.GefKM, "
    "Karten.Nachname, Karten.Vorname, Karten.Kartennummer, Karten.Kartentyp, "
    "Karten.Mitgliedsstaat, Karten.Identnummer, Karten.ConsIndex, Karten.ReplIndex, "
    "Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, Karten.Gruppe3, Karten.PersonalNr,  "
    "Karten.Basisgehalt, Karten.ArbeitsstundenTag, Karten.StreckenkostenKZ, Karten.BonusKZ, "
    "Karten.FahrerZuschlagKZ, Karten.TourismusfahrtenKZ, Fahrzeuge.VIN, Fahrzeuge.RegLand, "
    "Fahrzeuge.RegNr, Fahrzeuge.FahrzeugNr from SBKopf left join Karten on SBKopf.ID_Karte = "
    "Karten.ID left join Fahrzeuge on SBKopf.ID_Fahrzeug = Fahrzeuge.ID, SBEreignisse%1 Where "
    "SBKopf.ID = SBEreignisse.ID_SBKopf %2");

const QString kSBKarten = QStringLiteral(
    "Select SBKopf.ID, SBKopf.Satzart, SBKopf.ID_Karte, SBKopf.ID_Fahrzeug, SBKopf.Datum, "
    "SBKopf.KMBeginn, SBKopf.KMEnde, SBKopf.Mandant, SBKopf.GefKM, SBKopf.AusgewKM, "
    "SBKopf.Team, SBEreignisse.Beginn, SBEreignisse.Ende, SBEreignisse.Dauer, "
    "SBEreignisse.Typ,Karten.Nachname, Karten.Vorname, Karten.Kartennummer, Karten.Kartentyp, "
    "Karten.Mitgliedsstaat, Karten.Identnummer, Karten.ConsIndex, Karten.ReplIndex, "
    "Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, Karten.Gruppe3, Karten.PersonalNr, "
    "Karten.Basisgehalt, Karten.ArbeitsstundenTag, Karten.StreckenkostenKZ, Karten.BonusKZ, "
    "Karten.FahrerZuschlagKZ, Karten.TourismusfahrtenKZ, Fahrzeuge.VIN, Fahrzeuge.RegLand, "
    "Fahrzeuge.RegNr, Fahrzeuge.FahrzeugNr from SBKopf left join Karten on SBKopf.ID_Karte = "
    "Karten.ID left join Fahrzeuge on SBKopf.ID_Fahrzeug = Fahrzeuge.ID, SBEreignisse%1 where "
    "SBKopf.ID = SBEreignisse.ID_SBKopf %2");

// Variant 5 has a text of its own for each case, as the access-list form has no tenant condition
// and so no :Mandant to bind.
const QString kFahrzeugeV5 =
    QStringLiteral("Select ID, Mandant, VIN, RegNr, RegLand, Matchcode, FahrzeugNr, AktDatum, "
                   "AktKMStand from Fahrzeuge Where (KfzStatus = 0) and Mandant = :Mandant ");
const QString kFahrzeugeV5ACL =
    QStringLiteral("Select ID, Mandant, VIN, RegNr, RegLand, Matchcode, FahrzeugNr, AktDatum, "
                   "AktKMStand from Fahrzeuge {FROMACL} Where (KfzStatus = 0) {WHEREACL} ");

// The vehicle is required and the card optional here. %2 follows the bracket without a blank, so
// whoever fills it has to bring one along.
const QString kEditV0 = QStringLiteral(
    "Select Fahrzeuge.ID, Fahrzeuge.RegLand, Fahrzeuge.RegNr, Fahrzeuge.VIN, Fahrzeuge.Gruppe1, "
    "Fahrzeuge.Gruppe2, Fahrzeuge.Gruppe3, Fahrzeuge.Matchcode, Fahrzeuge.FahrzeugNr, "
    "EditDigitaleDaten.ID EditDDD_ID, EditDigitaleDaten.Mandant,EditDigitaleDaten.Satzart, "
    "EditDigitaleDaten.ID_Karte, EditDigitaleDaten.Datum, EditDigitaleDaten.Beginn, "
    "EditDigitaleDaten.Ende, EditDigitaleDaten.LfdNr, EditDigitaleDaten.Typ, "
    "EditDigitaleDaten.TypEdit, EditDigitaleDaten.TypBeginn, EditDigitaleDaten.TypEnde, "
    "EditDigitaleDaten.Herkunft, EditDigitaleDaten.Bemerkung, Karten.PersonalNr, "
    "Karten.Kartennummer, Karten.Nachname, Karten.Vorname from EditDigitaleDaten left join "
    "Karten on Karten.ID = EditDigitaleDaten.ID_Karte, Fahrzeuge%1 Where "
    "(EditDigitaleDaten.ID_Fahrzeug = Fahrzeuge.ID )%2");

// Here the card is required: corrected data without a matching card give no row.
const QString kEditKarten = QStringLiteral(
    "Select Karten.id, Karten.Nachname, Karten.Vorname, Karten.NachVorname, Karten.GebDatum, "
    "Karten.Kartennummer, Karten.Kartentyp, Karten.Mitgliedsstaat, Karten.Identnummer, "
    "Karten.ConsIndex, Karten.ReplIndex, Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, "
    "Karten.Gruppe3, Karten.PersonalNr, Karten.Basisgehalt, Karten.ArbeitsstundenTag, "
    "Karten.StreckenkostenKZ, Karten.BonusKZ, Karten.FahrerZuschlagKZ, "
    "Karten.TourismusfahrtenKZ, EditDigitaleDaten.ID EditDDD_ID, "
    "EditDigitaleDaten.Mandant,EditDigitaleDaten.Satzart, EditDigitaleDaten.ID_Karte, "
    "EditDigitaleDaten.Datum, EditDigitaleDaten.Beginn, EditDigitaleDaten.Ende, "
    "EditDigitaleDaten.LfdNr, EditDigitaleDaten.Typ, EditDigitaleDaten.TypEdit, "
    "EditDigitaleDaten.TypBeginn, EditDigitaleDaten.TypEnde, EditDigitaleDaten.Herkunft, "
    "EditDigitaleDaten.Bemerkung from EditDigitaleDaten, Karten%1 where "
    "(EditDigitaleDaten.id_karte = Karten.id) %2");

/**
 * The tables named as the schema creates them: MariaDB tells the case of table names (and of
 * their aliases) apart, the other engines do not.
 */
QString schemaNames(QString sql)
{
    // Only whole words match: Karten is changed, Kartennummer and ID_Karte are not, since letters,
    // digits and underscores all count as part of a word.
    static const QRegularExpression tabellen(
        QStringLiteral("\\b(Tage|Fahrzeuge|Karten|Archivdateien|SBKopf|SBEreignisse|"
                       "EditDigitaleDaten)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    // Copies the text between two names as it is and each name in capitals; last marks how far the
    // input has been copied. Karten.ID becomes KARTEN.ID.
    for (auto it = tabellen.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sql).mid(last, m.capturedStart() - last);
        out += m.captured().toUpper();
        last = m.capturedEnd();
    }
    out += QStringView(sql).mid(last);
    return out;
}

/** The base text in its plain form or with the placeholders where the access list goes. */
QString base(const QString &text, bool acl)
{
    // The blank after {WHEREACL} separates it from the conditions, several of which begin directly
    // with "and".
    return acl ? text.arg(QStringLiteral(" {FROMACL}"), QStringLiteral("{WHEREACL} "))
               : text.arg(QString(), QString());
}

int exportColumn(int variante)
{
    // Indexed by variant: 0 uses Export1 and 6 uses Export7. Variant 5 has no flag column here,
    // and 0 stands for that as well as for numbers outside the table.
    static const int spalten[] = {1, 2, 3, 4, 5, 0, 7};
    return variante >= 0 && variante < 7 ? spalten[variante] : 0;
}

/** The name and card-number conditions of the card-based selects. */
const QString kName =
    QStringLiteral("and upper( Karten.NachVorname ) between :VonNachVorname and :BisNachVorname ");
const QString kKarte =
    QStringLiteral("and Karten.Kartennummer between :VonKartennummer and :BisKartennummer ");

// Puts one statement together. add() and param() only append to m_st, so an object is good for one
// build() call, and a placeholder and its value must be added under the same condition. It keeps
// references to the context and the selection, which have to outlive it.
class Builder
{
public:
    Builder(const ExportQueryContext &ctx, const ExportSelection &sel)
        : m_ctx(ctx), m_sel(sel), m_acl(ctx.accessList.Active())
    {
    }

    // Chooses the select by kind and variant. Some pairs have none, such as days in variant 1,
    // chart discs in variant 4 and edited data in variant 5; the result then has an empty text and
    // no parameters.
    ExportStatement build(ExportSelect kind, int tenant, bool withRecordKinds)
    {
        const int v = m_ctx.variante;
        if (v < 0 || v > 6)
            return {};
        // Edited data are sorted out first, because variant 5 otherwise answers with its vehicles
        // whatever the kind.
        if (kind == ExportSelect::EditedData)
            edited(tenant);
        else if (v == 5)
            vehicles();
        else if (kind == ExportSelect::ChartDiscs)
            discs(tenant);
        else
            days(tenant, withRecordKinds);
        if (m_st.sql.isEmpty())
            return {};
        // The names are changed before the access list is put in, so text that AccessListFilter
        // adds is not touched.
        m_st.sql = schemaNames(m_st.sql);
        if (m_acl)
            m_st.sql = vehicleBased(kind) ? m_ctx.accessList.Vehicles(m_st.sql)
                                          : m_ctx.accessList.Cards(m_st.sql);
        return m_st;
    }

private:
    // Variants 0 and 5 are limited by vehicle, the rest by card; the kind of select makes no
    // difference.
    bool vehicleBased(ExportSelect) const { return m_ctx.variante == 0 || m_ctx.variante == 5; }

    void add(const QString &text) { m_st.sql += text; }
    void param(const QString &name, const QVariant &value)
    {
        m_st.params.emplace_back(name, value);
    }

    // when decides whether the tenant limits the select at all; number is the value bound. The
    // text stays the same whichever tenant is meant.
    void tenantCondition(const QString &table, bool when, int number)
    {
        if (!when)
            return;
        add(QStringLiteral(" and %1.mandant = :Mandant ").arg(table));
        param(QStringLiteral("Mandant"), number);
    }

    // Index 0 stands for the logged-in tenant; with any other index no tenant condition is added.
    // Variant 3 does not ask this, as it gets its tenant passed in.
    bool tenantChosen() const
    {
        return (m_ctx.variante == 6 ? m_sel.driver.tenantIndex : m_sel.general.tenantIndex) == 0;
    }

    // Works only for texts that join Karten. Where Karten is left-joined, a row without a card
    // drops out as soon as one of the ranges is on.
    void names()
    {
        const ExportNameRange &n = NameRangeOf(m_sel, m_ctx.variante);
        if (n.on) {
            add(kName);
            param(QStringLiteral("VonNachVorname"),
                  GetNamensSchluessel(n.surnameFrom, n.firstNameFrom));
            param(QStringLiteral("BisNachVorname"),
                  GetNamensSchluessel(n.surnameTo, n.firstNameTo));
        }
        const ExportTextRange &k = CardRangeOf(m_sel, m_ctx.variante);
        if (k.on) {
            add(kKarte);
            param(QStringLiteral("VonKartennummer"), k.from);
            param(QStringLiteral("BisKartennummer"), k.to);
        }
    }

    // The text comes from the caller but must use :VonRegNr and :BisRegNr, the names bound here.
    // The range is that of the general page, so only variants 0, 1 and 2 call it.
    void registration(const QString &text)
    {
        const ExportTextRange &r = m_sel.general.registration;
        if (!r.on)
            return;
        add(text);
        param(QStringLiteral("VonRegNr"), r.from);
        param(QStringLiteral("BisRegNr"), r.to);
    }

    /** The period of the page: from 00:00 to 23:59:59.999, in UTC when local time is on. */
    std::pair<TDateTime, TDateTime> period() const
    {
        // Reads the range without looking at its check box; the callers test that first.
        const ExportDateRange &d = DateRangeOf(m_sel, m_ctx.variante);
        TDateTime von = DateOnly(d.from);
        TDateTime bis = DateOnly(d.to) + (86400000.0 - 1.0) / 86400000.0;
        if (m_ctx.lokaleZeit) {
            von = LocalTimeToUTC(von);
            bis = LocalTimeToUTC(bis);
        }
        return {von, bis};
    }

    /**
     * The period condition of days or corrected data. Days carry a DATE: an engine that types
     * the parameters after the column (Firebird) would cut the bounds to their days, so the
     * bounds are given as the days that hold the same rows on every engine (the first day from
     * the lower bound on, the last day up to the upper bound).
     */
    void dayPeriod(const QString &text, bool dateColumn = false)
    {
        if (!DateRangeOf(m_sel, m_ctx.variante).on)
            return;
        auto [von, bis] = period();
        // Two hours ahead of UTC, the days 45000 to 45001 become 44999.917 to 45001.917 and are
        // rounded back to 45000 and 45001. Half a millisecond is taken off so that a lower bound
        // just past midnight through rounding stays on its day.
        if (dateColumn) {
            von = std::ceil(von - 0.5 / 86400000.0);
            bis = std::floor(bis);
        }
        add(text);
        param(QStringLiteral("VonDatum"), QVariant::fromValue(HvbMain::DateTimeToReading(von)));
        param(QStringLiteral("BisDatum"), QVariant::fromValue(HvbMain::DateTimeToReading(bis)));
    }

    void discPeriod()
    {
        if (!DateRangeOf(m_sel, m_ctx.variante).on)
            return;
        const auto [von, bis] = period();
        // One end inside the period is enough, so a disc across midnight belongs to both days.
        // Each placeholder has its own name, and each bound is therefore bound twice.
        add(QStringLiteral("and ( ( SBKopf.Beginn between :VonDatum1 and :BisDatum1 ) or ( "
                           "SBKopf.Ende between :VonDatum2 and :BisDatum2 ) ) "));
        const QVariant v = QVariant::fromValue(HvbMain::DateTimeToReading(von));
        const QVariant b = QVariant::fromValue(HvbMain::DateTimeToReading(bis));
        param(QStringLiteral("VonDatum1"), v);
        param(QStringLiteral("BisDatum1"), b);
        param(QStringLiteral("VonDatum2"), v);
        param(QStringLiteral("BisDatum2"), b);
    }

    /** The flag condition; the table is spelt as the select spells it. */
    void flag(const QString &tableNew, const QString &tableOld, const QString &tableOnly,
              const char *onlyGap = "  ")
    {
        // The column number is never 0 here, as variant 5 builds its select without this
        // condition.
        const int n = exportColumn(m_ctx.variante);
        const QString spalte = QStringLiteral("Export%1").arg(n);
        if (m_ctx.umfang == 0) {
            // For the days of variant 4 this reads ((Tage.Export5 = :Export5) or (Tage.Export5 Is
            // Null)) with 0 bound. Scope 2 adds nothing, so new and exported rows both come.
            add(QStringLiteral(" and ((%1.%3 = :%3) or (%2.%3 Is Null)) ")
                    .arg(tableNew, tableOld, spalte));
            param(spalte, 0);
        } else if (m_ctx.umfang == 1) {
            add(QStringLiteral(" and%1(%2.%3 = :%3) ")
                    .arg(QString::fromLatin1(onlyGap), tableOnly, spalte));
            param(spalte, 9);
        }
    }

    void order(int index, const QStringList &orders)
    {
        // The last entry is both the choice for its own index and the fallback: with three orders,
        // 0 and 1 pick theirs, while 2, 7 or -1 all give the third. The list must not be empty.
        add(index >= 0 && index < orders.size() - 1 ? orders.at(index) : orders.last());
    }

    int sortIndex() const
    {
        switch (m_ctx.variante) {
        case 3:
            return m_sel.tervo.sortIndex;
        case 5:
            return m_sel.linvia.sortIndex;
        case 6:
            return m_sel.driver.sortIndex;
        default:
            return m_sel.general.sortIndex;
        }
    }

    static QStringList dayOrdersByName()
    {
        // The third order leaves out the tenant, so with all tenants chosen the days of one driver
        // name come together across them. It can begin without a blank because the text before it
        // ends with one.
        return {QStringLiteral(" Order by Tage.Mandant, Karten.NachVorname, Karten.Kartennummer, "
                               "Tage.Datum "),
                QStringLiteral(" Order by Tage.Mandant, Karten.Kartennummer, Tage.Datum"),
                QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, Tage.Datum ")};
    }
    static QStringList discOrdersByName()
    {
        return {QStringLiteral(" Order by SBKopf.Mandant, Karten.NachVorname, "
                               "Karten.Kartennummer, SBKopf.Datum "),
                QStringLiteral(" Order by SBKopf.Mandant, Karten.Kartennummer, SBKopf.Datum"),
                QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, SBKopf.Datum ")};
    }

    void days(int tenant, bool withRecordKinds)
    {
        const int v = m_ctx.variante;
        if (v == 1)
            return;
        if (v == 0) {
            add(base(kTageV0, m_acl));
            // The text contains :Satzart in either case; without this the caller has to set the
            // value itself.
            if (withRecordKinds)
                param(QStringLiteral("Satzart"), 100);
            tenantCondition(QStringLiteral("Tage"), tenantChosen(), m_ctx.mandant);
            registration(QStringLiteral("and Fahrzeuge.RegNr between :VonRegNr and :BisRegNr "));
            dayPeriod(QStringLiteral("and Tage.Datum between :VonDatum and :BisDatum "), true);
            flag(QStringLiteral("Tage"), QStringLiteral("Tage"), QStringLiteral("Tage"));
            order(sortIndex(),
                  {QStringLiteral("order by Tage.Mandant, Tage.id_karte, Fahrzeuge.RegLand, "
                                  "Fahrzeuge.RegNr, Fahrzeuge.VIN, Tage.Datum, Tage.Beginn"),
                   QStringLiteral("order by Tage.Mandant, Tage.id_karte, Fahrzeuge.VIN, "
                                  "Tage.Datum, Tage.Beginn "),
                   QStringLiteral("order by Fahrzeuge.RegLand, Fahrzeuge.RegNr, Fahrzeuge.VIN, "
                                  "Tage.Datum, Tage.Beginn ")});
            return;
        }
        add(base(kTageKarten, m_acl));
        if (withRecordKinds) {
            param(QStringLiteral("Satzart1"), 200);
            param(QStringLiteral("Satzart2"), 210);
            param(QStringLiteral("Satzart3"), 300);
            param(QStringLiteral("Satzart4"), 400);
        }
        // Variant 3 is asked for one tenant at a time through the argument; the others compare
        // with the logged-in tenant, if that is chosen.
        if (v == 3)
            tenantCondition(QStringLiteral("Tage"), true, tenant);
        else
            tenantCondition(QStringLiteral("Tage"), tenantChosen(), m_ctx.mandant);
        if (v != 3)
            names();
        if (v == 2)
            registration(QStringLiteral("and Fahrzeuge.RegNr between :VonRegNr and :BisRegNr "));
        dayPeriod(QStringLiteral("and Tage.Datum between :VonDatum and :BisDatum "), true);
        flag(QStringLiteral("Tage"), QStringLiteral("Tage"), QStringLiteral("Tage"));
        // Variant 4 sorts by personnel number where the others drop the tenant, and that is also
        // what an index out of range gets.
        if (v == 4)
            order(sortIndex(),
                  {QStringLiteral(" Order by Tage.Mandant, Karten.NachVorname, "
                                  "Karten.Kartennummer, Tage.Datum "),
                   QStringLiteral(" Order by Tage.Mandant, Karten.Kartennummer, Tage.Datum"),
                   QStringLiteral(" Order by Tage.Mandant, Karten.PersonalNr, Tage.Datum")});
        else
            order(sortIndex(), dayOrdersByName());
    }

    void discs(int tenant)
    {
        const int v = m_ctx.variante;
        if (v == 4)
            return;
        const QString sb = QStringLiteral("SBKopf");
        if (v == 0) {
            add(base(kSBV0, m_acl));
            tenantCondition(sb, tenantChosen(), m_ctx.mandant);
            registration(QStringLiteral("and Fahrzeuge.RegNr between :VonRegNr and :BisRegNr "));
            discPeriod();
            flag(sb, sb, sb, " ");
            order(sortIndex(),
                  {QStringLiteral("order by SBKopf.Mandant, SBKopf.id_karte, Fahrzeuge.RegLand, "
                                  "Fahrzeuge.RegNr, Fahrzeuge.VIN, SBKopf.Datum, SBKopf.Beginn"),
                   QStringLiteral("order by SBKopf.Mandant, SBKopf.id_karte, Fahrzeuge.VIN, "
                                  "SBKopf.Datum, SBKopf.Beginn "),
                   QStringLiteral("order by Fahrzeuge.RegLand, Fahrzeuge.RegNr, Fahrzeuge.VIN, "
                                  "SBKopf.Datum, SBKopf.Beginn ")});
            return;
        }
        add(base(kSBKarten, m_acl));
        if (v == 3)
            tenantCondition(sb, true, tenant);
        else
            tenantCondition(sb, tenantChosen(), m_ctx.mandant);
        if (v != 3)
            names();
        if (v == 1 || v == 2)
            registration(QStringLiteral(" and Fahrzeuge.RegNr between :VonRegNr and :BisRegNr "));
        discPeriod();
        flag(sb, sb, sb);
        order(sortIndex(), discOrdersByName());
    }

    void vehicles()
    {
        add(m_acl ? kFahrzeugeV5ACL : kFahrzeugeV5);
        // Bound only when the text names it, since SetzeParameter looks up each value collected
        // here by its name in the query.
        if (!m_acl)
            param(QStringLiteral("Mandant"), m_ctx.mandant);
        const ExportLinviaPage &p = m_sel.linvia;
        // The column name also makes the parameter names: with the registration range on, the
        // condition is RegNr between :VonRegNr and :BisRegNr. A further range needs just one more
        // row here.
        const struct
        {
            const ExportTextRange &range;
            const char *column;
        } rows[] = {{p.registration, "RegNr"},
                    {p.vin, "VIN"},
                    {p.matchcode, "Matchcode"},
                    {p.vehicleNumber, "FahrzeugNr"}};
        for (const auto &r : rows) {
            if (!r.range.on)
                continue;
            const QString c = QString::fromLatin1(r.column);
            add(QStringLiteral(" and %1 between :Von%1 and :Bis%1 ").arg(c));
            param(QStringLiteral("Von") + c, r.range.from);
            param(QStringLiteral("Bis") + c, r.range.to);
        }
        order(p.sortIndex, {QStringLiteral(" Order by Mandant, RegNr "),
                            QStringLiteral(" Order by Mandant, VIN"),
                            QStringLiteral(" Order by Mandant, Matchcode, RegNr"),
                            QStringLiteral(" Order by Mandant, FahrzeugNr, RegNr"),
                            QStringLiteral(" Order by Mandant, RegNr")});
    }

    void edited(int tenant)
    {
        const int v = m_ctx.variante;
        if (v == 5)
            return;
        const QString e = QStringLiteral("EditDigitaleDaten");
        const QString periode =
            QStringLiteral("and (EditDigitaleDaten.Datum between :VonDatum and :BisDatum ) ");
        if (v == 0) {
            // base() is not used because its {WHEREACL} comes without the leading blank this text
            // needs.
            add(m_acl ? kEditV0.arg(QStringLiteral(" {FROMACL}"), QStringLiteral(" {WHEREACL} "))
                      : kEditV0.arg(QString(), QString()));
            tenantCondition(e, tenantChosen(), m_ctx.mandant);
            registration(QStringLiteral("and Fahrzeuge.RegNr between :VonRegNr and :BisRegNr "));
            dayPeriod(periode);
            flag(e, e, e);
            // Variant 0 gets no order, so the rows come as the database returns them.
            return;
        }
        add(base(kEditKarten, m_acl));
        // Tenant 0 or below leaves the condition out and reads all tenants, unlike the days and
        // discs of variant 3. The tenant thus changes the text here, and SetzeParameter must get
        // one that falls on the same side of 0.
        if (v == 3)
            tenantCondition(e, tenant > 0, tenant);
        else
            tenantCondition(e, tenantChosen(), m_ctx.mandant);
        if (v != 3)
            names();
        dayPeriod(periode);
        flag(e, e, e);
        // The shared end of all four orders: whatever leads, the entries then follow by day,
        // start, end and LfdNr.
        const QString tail = QStringLiteral(
            "EditDigitaleDaten.Datum, EditDigitaleDaten.Beginn, EditDigitaleDaten.Ende, "
            "EditDigitaleDaten.LfdNr ");
        order(sortIndex(),
              {QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, ") + tail,
               QStringLiteral("order by Karten.Kartennummer, ") + tail + QStringLiteral(" "),
               QStringLiteral("order by Karten.PersonalNr, ") + tail,
               QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, ") + tail});
    }

    const ExportQueryContext &m_ctx;
    const ExportSelection &m_sel;
    const bool m_acl;
    ExportStatement m_st;
};

bool zwischen(const QString &wert, const QString &von, const QString &bis)
{
    // Both bounds belong to the range and case makes no difference: meier lies between Maier and
    // Meyer. The comparison goes character by character, without the sorting rules of a language.
    const QString w = UpperStr(wert);
    return QString::compare(w, UpperStr(von)) >= 0 && QString::compare(w, UpperStr(bis)) <= 0;
}

} // namespace

ExportStatement BuildExportStatement(const ExportQueryContext &ctx, const ExportSelection &sel,
                                     ExportSelect kind, int tenant, bool withRecordKinds)
{
    return Builder(ctx, sel).build(kind, tenant, withRecordKinds);
}

QString BildeSQLAuswahl(const ExportQueryContext &ctx, const ExportSelection &sel, bool chartDiscs)
{
    // Only the text is kept. The tenant number does not show in it, because the text holds
    // :Mandant; it matters when SetzeParameter binds the values.
    return BuildExportStatement(ctx, sel,
                                chartDiscs ? ExportSelect::ChartDiscs : ExportSelect::Days,
                                ctx.mandant, true)
        .sql;
}

QString BildeSQLEditDigitaleDaten(const ExportQueryContext &ctx, const ExportSelection &sel,
                                  int tenant)
{
    return BuildExportStatement(ctx, sel, ExportSelect::EditedData, tenant, false).sql;
}

// Builds the statement anew and binds its values by name; the new text itself is not used.
// Context, selection, kind and tenant must be those the query's text was made with, or names and
// placeholders no longer match.
void SetzeParameter(THvbQuery &query, const ExportQueryContext &ctx, const ExportSelection &sel,
                    bool chartDiscs, int tenant, bool withRecordKinds)
{
    // The text tells which select the query holds: the corrected data are the only select
    // of that table.
    const bool edited =
        query.SQLText().contains(QStringLiteral("from EditDigitaleDaten"), Qt::CaseInsensitive);
    // What the text shows goes before the chartDiscs argument. The search ignores case because
    // schemaNames() has put the table name in capitals.
    const ExportSelect kind = edited       ? ExportSelect::EditedData
                              : chartDiscs ? ExportSelect::ChartDiscs
                                           : ExportSelect::Days;
    for (const auto &[name, value] :
         BuildExportStatement(ctx, sel, kind, tenant, withRecordKinds).params)
        query.ParamByName(name).SetValue(value);
}

bool IstNameImBereich(int variante, const ExportSelection &sel, const ExportEventKey &event)
{
    // Variants 3, 5 and 6 do not choose names on the general page, so every event passes; the same
    // goes for a switched-off range.
    if (variante == 3 || variante == 5 || variante == 6 || !sel.general.name.on)
        return true;
    const ExportNameRange &n = sel.general.name;
    return zwischen(event.nachname, n.surnameFrom, n.surnameTo) ||
           zwischen(event.vorname, n.firstNameFrom, n.firstNameTo);
}

bool IstKarteImBereich(int variante, const ExportSelection &sel, const ExportEventKey &event)
{
    if (variante == 3 || variante == 5 || variante == 6 || !sel.general.cardNumber.on)
        return true;
    const ExportTextRange &k = sel.general.cardNumber;
    // Card numbers are compared as texts, so A10 lies before A9.
    return zwischen(event.kartennummer, k.from, k.to);
}

bool MitUnbekanntenZeiten(int variante, bool zeitenOhneKarte)
{
    return (variante == 3 || variante == 4) && zeitenOhneKarte;
}

namespace {
QString auswahlListe(int nummer, const QString &karten, const QString &fahrzeuge,
                     const QString &aktiv, const QString &where, const AccessListFilter &accessList)
{
    // 1 and 2 list cards, 3 the vehicles whatever their status, 51 to 54 only those with KfzStatus
    // 0. The card text already holds the access-list part, while for vehicles it is added here,
    // after the status condition. An unknown number gives an empty text.
    switch (nummer) {
    case 1:
        return accessList.Cards(karten + QStringLiteral("NachVorname "));
    case 2:
        return accessList.Cards(karten + QStringLiteral("Kartennummer "));
    case 3:
        return accessList.Vehicles(fahrzeuge + where + QStringLiteral(" order by RegNr "));
    case 51:
        return accessList.Vehicles(fahrzeuge + aktiv + where + QStringLiteral(" order by RegNr "));
    case 52:
        return accessList.Vehicles(fahrzeuge + aktiv + where + QStringLiteral(" order by VIN "));
    case 53:
        return accessList.Vehicles(fahrzeuge + aktiv + where +
                                   QStringLiteral(" order by Matchcode "));
    case 54:
        return accessList.Vehicles(fahrzeuge + aktiv + where +
                                   QStringLiteral(" order by FahrzeugNr "));
    default:
        return QString();
    }
}
} // namespace

QString GetAuswahlSQL(int nummer, const AccessListFilter &accessList)
{
    const bool acl = accessList.Active();
    const QString from = acl ? QStringLiteral(" {FROMACL}") : QString();
    const QString where = acl ? QStringLiteral(" {WHEREACL}") : QString();
    // Ends in "order by", and auswahlListe() appends the column. Cards with PublicKarte 1 come
    // whatever their tenant; :Mandant is left for the caller to bind.
    const QString karten =
        QStringLiteral("Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, "
                       "KartenTyp from Karten%1 where (( Mandant = :Mandant ) or ( PublicKarte "
                       "= 1 ))%2 order by ")
            .arg(from, where);
    // Stops after the tenant condition so that the status condition can still be put in before the
    // access list and the order.
    const QString fahrzeuge = QStringLiteral("Select ID, Mandant, RegLand, RegNr, VIN, Matchcode, "
                                             "FahrzeugNr from Fahrzeuge%1 where ( Mandant = "
                                             ":Mandant )")
                                  .arg(from);
    const QString aktiv = QStringLiteral(" and (KfzStatus = 0)");
    return auswahlListe(nummer, schemaNames(karten), schemaNames(fahrzeuge), aktiv, where,
                        accessList);
}
