/*
 * Finds the calibration records in a tenant's archived workshop-card files, filters and sorts
 * them, and turns them into a tree. Run() selects the files in SQL by holder name and card number,
 * loads one after the other through lade(), and tests the other criteria on the decoded records.
 * The hits stay in m_treffer in SortKey() order, and Baum() relies on that order to group
 * neighbours. The tree holds plain pointers to those hits, so it is valid until the next Run().
 * loadExtendedCalibrationLists() is independent of this and supplies the pickers.
 */
#include "fo_RechercheKalibrierungsdatenHALDOR_logic.h"

#include "HvbMain.h"
#include "fo_RechercheKalibrierungsdaten_logic.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_CTCard.h"
#include "un_DTGKarte.h"

#include <QBuffer>
#include <QDir>
#include <QHash>

#include <algorithm>

namespace {

// Gives text a fixed width so that joined fields compare column by column: " Abc " at width 5
// becomes "Abc" and two blanks, and longer text is cut. Unpadded, a short surname would run into
// the first name behind it.
QString feld(const QString &text, int breite)
{
    return text.trimmed().leftJustified(breite, QLatin1Char(' '), true);
}

} // namespace

ErwKalibrierungSuche::ErwKalibrierungSuche(THvbConnection *connection) : m_connection(connection) {}

ErwKalibrierungSuche::~ErwKalibrierungSuche() = default;

// A range is tested only while its criterion is switched on, and equal ends pass. Registrations
// and VINs are compared as text, so "9" counts as greater than "10".
QStringList ErwKalibrierungSuche::Pruefe(const ErwKalibrierungAuswahl &a)
{
    QStringList f;
    if (a.RegNr && a.RegNrVon > a.RegNrBis)
        f << TranslateText("(091) \"Kennzeichen von\" ist größer als \"Kennzeichen bis\"");
    if (a.VIN && a.VINVon > a.VINBis)
        f << TranslateText("(092) \"FE-Kennung von\" ist größer als \"FE-Kennung bis\"");
    // Both dates lose their time of day first: 45000.75 to 45000.25 is one day and passes, while
    // 45001 to 45000 is reported.
    if (a.Datum && std::floor(a.DatumBis) < std::floor(a.DatumVon))
        f << TranslateText("(050) \"Datum von\" ist größer als \"Datum bis\"");
    return f;
}

// Both orders begin with holder and card number, which keeps the hits of a card together for
// Baum(). Order 2 continues with time and VIN, other values with VIN and time. The time is written
// year first, so text order is time order.
QString ErwKalibrierungSuche::SortKey(const TObjKalibrierungsdaten &k, int sortierung)
{
    const QString zeit = FormatDateTimePattern(QStringLiteral("yyyymmddhhnn"), k.ZeitAlt);
    const QString kopf = feld(k.Nachname, 30) + feld(k.Vorname, 30) + feld(k.Kartennummer, 20);
    return sortierung == 2 ? kopf + zeit + feld(k.VIN, 20) : kopf + feld(k.VIN, 20) + zeit;
}

// Lists the VINs of the vehicles whose column spalte lies in the range, ends included. The column
// name goes into the SQL text because a parameter cannot stand for one; Run() passes the literals
// RegNr and Matchcode. An empty list makes Run() reject every record for that criterion.
QStringList ErwKalibrierungSuche::vins(const QString &spalte, const QString &von,
                                       const QString &bis) const
{
    // Without a tenant condition: a vehicle of another tenant with a matching value counts.
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("Select VIN from FAHRZEUGE Where %1 between :Von and :Bis Order by VIN")
                 .arg(spalte));
    q.ParamByName(QStringLiteral("Von")).SetAsString(von);
    q.ParamByName(QStringLiteral("Bis")).SetAsString(bis);
    QStringList out;
    q.ForEachRow([&out](const THvbRow &row) {
        out << row.Field(0).AsString().trimmed();
        return true;
    });
    return out;
}

// Loads one archived card into m_karte: from the file at pfad in mode 0, otherwise from the
// DTCODatei column of the row with this name and path. A failed query, a missing row and empty
// content all give false.
bool ErwKalibrierungSuche::lade(const QString &pfad, const QString &name, const QString &dateipfad,
                                int modus)
{
    m_karte->Clear();
    if (modus == 0)
        return m_karte->LoadFromFile(pfad, false);
    THvbQuery inhalt;
    inhalt.SetConnection(m_connection);
    inhalt.SetSQL(QStringLiteral("Select DTCODatei from ARCHIVDATEIEN where Dateiname = :N and "
                                 "DateiPfad = :P"));
    inhalt.ParamByName(QStringLiteral("N")).SetAsString(name);
    inhalt.ParamByName(QStringLiteral("P")).SetAsString(dateipfad);
    if (!inhalt.Open() || inhalt.Eof())
        return false;
    QBuffer puffer;
    puffer.setData(GetDTCODateiStream(inhalt));
    if (puffer.data().isEmpty())
        return false;
    puffer.open(QIODevice::ReadOnly);
    return m_karte->LoadFromStream(puffer, false);
}

bool ErwKalibrierungSuche::Run(const ErwKalibrierungAuswahl &a)
{
    m_treffer.clear();
    m_fehler.clear();
    m_dateien = 0;
    m_abgebrochen = false;
    m_sortierung = a.Sortierung;
    if (!m_karte) {
        m_karte = std::make_unique<TObjDTGKarte>();
        m_karte->SetSignaturPruefung(false);
    }
    // TAGE can hold many rows for one archive file; the group by clause reduces them to one row
    // per name and path. The optional conditions have to be appended before that clause.
    QString sql = QStringLiteral(
        "Select ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.DateiPfad from TAGE left join "
        "ARCHIVDATEIEN on ARCHIVDATEIEN.ID = TAGE.ID_Archivdatei left join KARTEN on KARTEN.ID = "
        "TAGE.ID_Karte {FROMACL} where KARTEN.Kartentyp = 2 and (TAGE.Satzart = 200 or "
        "TAGE.Satzart = 300) and KARTEN.Mandant = :Mandant {WHEREACL} ");
    if (a.Name)
        sql += QStringLiteral("and upper( KARTEN.NachVorname ) between :VonNachVorname and "
                              ":BisNachVorname ");
    if (a.KartenNr)
        sql += QStringLiteral("and KARTEN.Kartennummer between :VonKartennummer and "
                              ":BisKartennummer ");
    sql += QStringLiteral("group by ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.DateiPfad ");
    THvbQuery dateien;
    dateien.SetConnection(m_connection);
    dateien.SetSQL(AccessList.Cards(sql));
    dateien.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
    // A parameter is set under the same condition that put its name into the SQL above, so the two
    // places must change together.
    if (a.Name) {
        dateien.ParamByName(QStringLiteral("VonNachVorname"))
            .SetAsString(GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname));
        dateien.ParamByName(QStringLiteral("BisNachVorname"))
            .SetAsString(GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname));
    }
    if (a.KartenNr) {
        dateien.ParamByName(QStringLiteral("VonKartennummer")).SetAsString(a.KartenNrVon);
        dateien.ParamByName(QStringLiteral("BisKartennummer")).SetAsString(a.KartenNrBis);
    }
    if (!dateien.Open())
        return false;
    m_dateien = dateien.RecordCount();
    if (OnDateien)
        OnDateien(m_dateien);
    const QStringList regVins =
        a.RegNr ? vins(QStringLiteral("RegNr"), a.RegNrVon, a.RegNrBis) : QStringList();
    const QStringList matchVins =
        a.Matchcode ? vins(QStringLiteral("Matchcode"), a.MatchcodeVon, a.MatchcodeBis)
                    : QStringList();
    QHash<QString, QString> matchcodes;
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Select VIN, Matchcode from FAHRZEUGE"));
        q.ForEachRow([&matchcodes](const THvbRow &row) {
            const QString vin = row.Field(0).AsString().trimmed();
            // The select has no tenant condition and may return a VIN more than once; the first
            // row read supplies the search field.
            if (!matchcodes.contains(vin))
                matchcodes.insert(vin, row.Field(1).AsString().trimmed());
            return true;
        });
    }
    QString zuletzt;
    int lfd = 0;
    for (dateien.First(); !dateien.Eof(); dateien.Next()) {
        // Cancelling ends just the loop: the hits so far are still sorted and Run() returns true,
        // so callers recognise a cancelled run by Abgebrochen().
        if (Abbrechen && Abbrechen()) {
            m_abgebrochen = true;
            break;
        }
        const QString name = dateien.FieldByName(QStringLiteral("Dateiname")).AsString();
        const QString dateipfad = dateien.FieldByName(QStringLiteral("DateiPfad")).AsString();
        const QString pfad = QDir(ExpandArchivPfad(dateipfad)).filePath(name);
        if (pfad != zuletzt) {
            zuletzt = pfad;
            if (!lade(pfad, name, dateipfad, a.Archivmodus) || m_karte->Kartentyp() != 2 ||
                !m_karte->HatKarte()) {
                m_fehler << TranslateText("(133) Archivdatei \"%s\" nicht vorhanden!")
                                .replace(QStringLiteral("%s"), pfad);
                // Forgetting the path makes a following row with the same path load again instead
                // of using the card that failed.
                zuletzt.clear();
                continue;
            }
        }
        TCTCard &card = m_karte->GetCard();
        for (TObjKalibrierungsdaten &k :
             DecodeKalibrierungen(card.ImageBytes(efIdentification), card.ImageBytes(efCalibration),
                                  m_karte->GetKartennummer())) {
            const QString vin = k.VIN.trimmed();
            if (vin.isEmpty())
                continue;
            if (a.VIN && (vin < a.VINVon.trimmed() || vin > a.VINBis.trimmed()))
                continue;
            if (a.RegNr && !regVins.contains(vin))
                continue;
            if (a.Matchcode && !matchVins.contains(vin))
                continue;
            if (k.ZeitAlt <= 0)
                continue;
            // The range covers whole days: with DatumVon 45000.3 the limit is 45000, so a record
            // of 45000.1 stays and one of 44999.9 is dropped. The upper limit is the start of the
            // last day plus EndOfDayTime().
            if (a.Datum && (k.ZeitAlt < std::floor(a.DatumVon) ||
                            k.ZeitAlt > std::floor(a.DatumBis) + EndOfDayTime()))
                continue;
            // The trimmed VIN is stored so that Baum() does not split a vehicle over padding.
            // LfdNr counts the hits in reading order, before the sort below.
            k.VIN = vin;
            k.LfdNr = ++lfd;
            k.Matchcode = matchcodes.value(vin);
            m_treffer.push_back(std::make_unique<TObjKalibrierungsdaten>(std::move(k)));
        }
    }
    // The sort moves the owning pointers, not the records. It is stable, so hits with the same
    // key, such as two of one vehicle within a minute, keep their reading order.
    std::stable_sort(m_treffer.begin(), m_treffer.end(), [this](const auto &x, const auto &y) {
        return SortKey(*x, m_sortierung) < SortKey(*y, m_sortierung);
    });
    return true;
}

// Walks the sorted hits once and opens a new holder or vehicle node when the value differs from
// the hit before. For one card, the VINs A, B, A in date order give three vehicle nodes, while A,
// A, B in VIN order gives two.
ErwKalibrierungKnoten ErwKalibrierungSuche::Baum(const QString &wurzel) const
{
    ErwKalibrierungKnoten root;
    root.Text = wurzel;
    QString karte, vin;
    for (const auto &t : m_treffer) {
        if (root.Kinder.empty() || t->Kartennummer != karte) {
            karte = t->Kartennummer;
            vin.clear();
            ErwKalibrierungKnoten k;
            k.Ebene = 1;
            k.Treffer = t.get();
            k.Text =
                t->Nachname.trimmed() +
                (t->Vorname.trimmed().isEmpty() ? QString()
                                                : QStringLiteral(", ") + t->Vorname.trimmed()) +
                QStringLiteral(" (") + t->Kartennummer.trimmed() + QLatin1Char(')');
            root.Kinder.push_back(std::move(k));
        }
        ErwKalibrierungKnoten &kartenKnoten = root.Kinder.back();
        if (kartenKnoten.Kinder.empty() || t->VIN != vin) {
            vin = t->VIN;
            ErwKalibrierungKnoten v;
            v.Ebene = 2;
            v.Treffer = t.get();
            v.Text = t->VIN;
            kartenKnoten.Kinder.push_back(std::move(v));
        }
        ErwKalibrierungKnoten c;
        c.Ebene = 3;
        c.Treffer = t.get();
        c.Text = FormatDateTimePattern(GetDatumZeitFormat(), t->ZeitAlt);
        kartenKnoten.Kinder.back().Kinder.push_back(std::move(c));
    }
    return root;
}

// Each list has its own query, so that it comes sorted by the column its range runs over. The card
// lists also take in public cards of other tenants, the vehicle lists just the vehicles of
// mandant.
ErwKalibrierungListen loadExtendedCalibrationLists(THvbConnection *connection, int mandant,
                                                   const AccessListFilter &acl)
{
    ErwKalibrierungListen l;
    const auto karten = [&](const char *order, std::vector<ErwKalibrierungListen::Karte> &out) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(acl.Cards(
            QStringLiteral(
                "Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, KartenTyp from "
                "KARTEN {FROMACL} where (Mandant = :Mandant or PublicKarte = 1) and Kartentyp = 2 "
                "{WHEREACL} order by %1")
                .arg(QLatin1String(order))));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        q.ForEachRow([&](const THvbRow &r) {
            out.push_back({r.Field(r.Index(QStringLiteral("Nachname"))).AsString().trimmed(),
                           r.Field(r.Index(QStringLiteral("Vorname"))).AsString().trimmed(),
                           r.Field(r.Index(QStringLiteral("Kartennummer"))).AsString().trimmed()});
            return true;
        });
    };
    karten("NachVorname", l.Namen);
    karten("Kartennummer", l.Kartennummern);
    const auto fahrzeuge = [&](const char *order, std::vector<ErwKalibrierungListen::Fahrzeug> &out,
                               bool ohneLeerenMatchcode) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(acl.Vehicles(
            QStringLiteral(
                "Select ID, Mandant, RegLand, RegNr, VIN, Matchcode, FahrzeugNr from FAHRZEUGE "
                "{FROMACL} where Mandant = :Mandant {WHEREACL} order by %1")
                .arg(QLatin1String(order))));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        q.ForEachRow([&](const THvbRow &r) {
            ErwKalibrierungListen::Fahrzeug f;
            f.RegNr = r.Field(r.Index(QStringLiteral("RegNr"))).AsString().trimmed();
            f.VIN = r.Field(r.Index(QStringLiteral("VIN"))).AsString().trimmed();
            f.Matchcode = r.Field(r.Index(QStringLiteral("Matchcode"))).AsString().trimmed();
            f.RegLand = r.Field(r.Index(QStringLiteral("RegLand"))).AsInteger();
            // Vehicles without a search field are left out of the Matchcode list alone; the
            // registration and VIN lists keep them.
            if (!ohneLeerenMatchcode || !f.Matchcode.isEmpty())
                out.push_back(f);
            return true;
        });
    };
    fahrzeuge("RegNr", l.Kennzeichen, false);
    fahrzeuge("VIN", l.VINs, false);
    fahrzeuge("Matchcode", l.Matchcodes, true);
    return l;
}
