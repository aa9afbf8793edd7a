/*
 * Gives the reorganisation windows their common ground: checks of ranges and periods, an in-memory
 * run protocol, the selects behind the range boxes and the binding of criteria to queries. The
 * range check and the query binding take their bounds from the same ReorgRange, drivers by name
 * key and vehicles by registration. The protocol tells a listener after each change of its lines
 * and reaches the disk only through Save. Dates are doubles whose whole part is the day, so
 * std::floor cuts off the time.
 */
#include "reorg_common.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "tenant_rows.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

QString ReorgRange::VonName() const
{
    return GetNamensSchluessel(VonNachname, VonVorname);
}

QString ReorgRange::BisName() const
{
    return GetNamensSchluessel(BisNachname, BisVorname);
}

QString ReorgRange::NameText(const QString &nachname, const QString &vorname)
{
    // A first name of blanks counts as missing: "Muster" with "  " gives "Muster", without a
    // comma.
    return vorname.trimmed().isEmpty()
               ? nachname.trimmed()
               : QStringLiteral("%1, %2").arg(nachname.trimmed(), vorname.trimmed());
}

std::vector<ReorgCheckError> CheckReorgRange(const ReorgRange &range)
{
    std::vector<ReorgCheckError> errors;
    // Equal bounds pass, so a range may hold a single driver. With Kind::None neither check
    // applies and the result is empty.
    if (range.Art == ReorgRange::Kind::Driver &&
        QString::compare(range.VonName(), range.BisName(), Qt::CaseSensitive) > 0)
        errors.push_back({TranslateText("(082) \"Name von\" ist größer als \"Name bis\""),
                          QStringLiteral("cbNameVon")});
    // The comparison goes character by character, not by number: "B-AB 9" to "B-AB 12" is an error
    // because "9" sorts after "1". An empty upper bound fails as soon as the lower one is filled.
    if (range.Art == ReorgRange::Kind::Vehicle &&
        QString::compare(range.VonRegNr, range.BisRegNr, Qt::CaseSensitive) > 0)
        errors.push_back(
            {TranslateText("(091) \"Kennzeichen von\" ist größer als \"Kennzeichen bis\""),
             QStringLiteral("cbRegNrVon")});
    return errors;
}

std::vector<ReorgCheckError> CheckReorgPeriod(bool aktiv, double von, double bis,
                                              const QString &control)
{
    // Only whole days count: from 45000.9 to 45000.1 is the same day and passes, while a period
    // that is not active is never checked.
    if (aktiv && std::floor(bis) < std::floor(von))
        return {{TranslateText("(050) \"Datum von\" ist größer als \"Datum bis\""), control}};
    return {};
}

double ReorgProtocol::now() const
{
    return Now ? Now() : QDateTimeToDateTime(QDateTime::currentDateTime());
}

void ReorgProtocol::changed()
{
    if (Changed)
        Changed();
}

void ReorgProtocol::Add(const QString &text, bool error)
{
    QString line = TranslateText(text);
    if (error) {
        line = TranslateText("Fehler!") + QLatin1Char(' ') + line;
        m_error = true;
    }
    // An empty text stays an empty line without a stamp and so can serve as a spacer. With `error`
    // set the line already holds the prefix and is stamped in any case.
    if (!line.isEmpty())
        line = FormatDateTimePattern(QStringLiteral("dd/mm/yyyy hh:nn:ss"), now()) +
               QLatin1Char(' ') + line;
    m_lines << line;
    changed();
}

void ReorgProtocol::AddLine(const QString &text, bool stamp, bool error)
{
    QString line = TranslateText(text);
    if (error)
        line = TranslateText("Fehler!") + QLatin1Char(' ') + line;
    // The stamp goes on last and so stands before the error prefix. Unlike in Add, an empty text
    // is stamped too.
    if (stamp)
        line = FormatDateTimePattern(GetDatumZeitSekFormat(), now()) + QLatin1Char(' ') + line;
    m_lines << line;
    changed();
}

void ReorgProtocol::AddRaw(const QString &text)
{
    m_lines << text;
    changed();
}

void ReorgProtocol::ReplaceLast(const QString &text)
{
    // The text is taken untranslated, and the new stamp replaces the old one along with the rest
    // of the line. With no line yet, the text becomes the first one.
    const QString line =
        FormatDateTimePattern(GetDatumZeitSekFormat(), now()) + QLatin1Char(' ') + text;
    if (m_lines.isEmpty())
        m_lines << line;
    else
        m_lines.last() = line;
    changed();
}

void ReorgProtocol::Clear()
{
    m_lines.clear();
    // The error mark goes with the lines, otherwise a failed run would still mark the next one.
    m_error = false;
    changed();
}

bool ReorgProtocol::Save(const QString &dir, const QString &name) const
{
    QFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString &line : m_lines)
        out << line << '\n';
    return out.status() == QTextStream::Ok;
}

namespace {

/** The field `name` of a listed row. */
THvbField feld(const THvbRow &row, const char *name)
{
    return row.Field(row.Index(QLatin1String(name)));
}

} // namespace

std::vector<ReorgDriverEntry> LoadReorgDrivers(THvbConnection *connection, int mandant,
                                               const AccessListFilter &acl)
{
    // The brackets around the "or" make a condition put in at {WHEREACL} hold for the tenant's own
    // cards and the public ones alike. Sorting by NachVorname gives the box the order of the name
    // keys.
    const QString sql = QStringLiteral(
        "Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, KartenTyp from KARTEN "
        "{FROMACL} where (( Mandant = :Mandant ) or ( PublicKarte = 1 )) {WHEREACL} order by "
        "NachVorname");
    return ReadTenantRows<ReorgDriverEntry>(
        connection, acl.Cards(sql), mandant, [](const THvbRow &row) {
            return ReorgDriverEntry{feld(row, "ID").AsInteger(), feld(row, "Nachname").AsString(),
                                    feld(row, "Vorname").AsString()};
        });
}

std::vector<ReorgVehicleEntry> LoadReorgVehicles(THvbConnection *connection, int mandant,
                                                 const AccessListFilter &acl)
{
    // Unlike the cards, vehicles have no shared rows: only those of the tenant are read.
    const QString sql = QStringLiteral(
        "Select ID, Mandant, RegLand, RegNr, VIN, Matchcode, FahrzeugNr from "
        "FAHRZEUGE {FROMACL} where ( Mandant = :Mandant ) {WHEREACL} order by RegNr");
    return ReadTenantRows<ReorgVehicleEntry>(
        connection, acl.Vehicles(sql), mandant, [](const THvbRow &row) {
            return ReorgVehicleEntry{feld(row, "ID").AsInteger(), feld(row, "RegLand").AsInteger(),
                                     feld(row, "RegNr").AsString()};
        });
}

bool ConfirmReorganisation()
{
    return ShowUserMessage(TranslateText("(110) Soll die Datenreorganisation durchgeführt werden?"),
                           mtConfirmation, {mbYes, mbNo}) == mrYes;
}

bool WriteReorgLogbuch(THvbConnection *connection, int mandant, const QString &benutzer,
                       const QString &text)
{
    return WriteLogbuchEintrag(mandant, benutzer, 0, text, QStringLiteral("DATAREORG"), connection);
}

QString ReorgLabel(const QString &text, int width)
{
    return PadRight(TranslateText(text), QLatin1Char('.'), width);
}

void BindReorgPeriod(THvbQuery &query, bool zeitraum, double von, double bis)
{
    if (zeitraum) {
        // The start moves to midnight and the end to the close of its day: 45000.6 to 45002.3
        // binds 45000.0 and 45002 plus EndOfDayTime(), so rows from the last afternoon are
        // included.
        query.ParamByName(QStringLiteral("VonDatum")).SetAsDateTime(std::floor(von));
        query.ParamByName(QStringLiteral("BisDatum"))
            .SetAsDateTime(std::floor(bis) + EndOfDayTime());
    } else {
        query.ParamByName(QStringLiteral("VonDatum")).SetAsDateTime(0);
        query.ParamByName(QStringLiteral("BisDatum")).SetAsDateTime(EncodeDateTime(2999, 12, 31));
    }
}

std::vector<int> ReorgIDs(THvbQuery &query)
{
    // The query must already be open. All IDs are read before it is closed, so the caller works on
    // the vector without an open cursor; no rows give an empty vector.
    std::vector<int> ids;
    for (query.First(); !query.Eof(); query.Next())
        ids.push_back(query.FieldByName(QStringLiteral("ID")).AsInteger());
    query.Close();
    return ids;
}

void BindReorgRange(THvbQuery &query, const ReorgRange &range)
{
    // Only the pair of the chosen kind is bound, so the SQL must carry just these parameter names.
    // Kind::None binds nothing and needs a query without range parameters.
    if (range.Art == ReorgRange::Kind::Driver) {
        query.ParamByName(QStringLiteral("VonName")).SetAsString(range.VonName());
        query.ParamByName(QStringLiteral("BisName")).SetAsString(range.BisName());
    } else if (range.Art == ReorgRange::Kind::Vehicle) {
        query.ParamByName(QStringLiteral("VonRegNr")).SetAsString(range.VonRegNr);
        query.ParamByName(QStringLiteral("BisRegNr")).SetAsString(range.BisRegNr);
    }
}
