/*
 * Turns the rows of the export grid into the text lines of three CSV variants. Each writer walks
 * the grid from row 1, skips the rows it cannot use, builds one semicolon-separated line and
 * passes it to Schreibe, which ends, delivers and counts it. The writers open no file and keep
 * nothing between calls; what happens to a line is up to the callbacks in CsvZiel.
 */
#include "un_ExpCSV.h"

#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"
#include "un_UniEreignis.h"

namespace DrovanaExp {

namespace {

const QString Trenner = QStringLiteral(";");
const QString Zeilenende = QStringLiteral("\r\n");

QString Tag(double datum)
{
    return FormatDateTimePattern(QStringLiteral("dd.mm.yyyy"), datum);
}

// Both callbacks are optional, since calling an empty std::function would throw. The count rises
// even without a line sink, so the writers' results mean rows processed, not lines stored.
void Schreibe(const CsvZiel &ziel, const QString &zeile, int &anzahl)
{
    if (ziel.zeile)
        ziel.zeile(zeile + Zeilenende);
    if (ziel.geschrieben)
        ziel.geschrieben();
    ++anzahl;
}

} // namespace

QString DauerToStr(double dauer)
{
    return FormatDurationHMS(QStringLiteral("%2.2d:%2.2d"), dauer);
}

int ExportiereZeiterfassung(const THStringGrid &grid, const CsvZiel &ziel)
{
    int anzahl = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const auto *e = grid.RowObject<TObjUniEreignis>(r);
        if (!e || e->Kartennummer.isEmpty())
            continue;
        Schreibe(ziel,
                 JoinValues({e->Kartennummer, Tag(e->Datum), GetTypTextEreignis(*e),
                             ZeitToStr(e->Beginn), ZeitToStr(e->Ende), ZeitToStr(e->Dauer),
                             KennzeichenText(*e)},
                            Trenner, true),
                 anzahl);
    }
    return anzahl;
}

int ExportierePersonalnummer(const THStringGrid &grid, const CsvZiel &ziel)
{
    int anzahl = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        const auto *e = grid.RowObject<TObjUniEreignis>(r);
        if (!e || e->PersonalNr.isEmpty())
            continue;
        // "1234" becomes "00001234" and "1234567890" becomes "12345678". The length test below
        // looks at the original number, because the result no longer shows that something was cut.
        const QString nummer = PadLeft(e->PersonalNr, QLatin1Char('0'), 8);
        if (e->PersonalNr.size() > 8 && ziel.protokoll)
            // A cut number may be another driver's: never silent.
            ziel.protokoll(ProtokollZeile(
                TranslateText(QStringLiteral("Personalnummer gekürzt")),
                QStringLiteral("%1: %2 -> %3")
                    .arg(UniEreignisName(e->Nachname, e->Vorname), e->PersonalNr, nummer)));
        Schreibe(ziel,
                 JoinValues({nummer, Tag(e->Datum), GetTypTextEreignis(*e), ZeitToStr(e->Beginn),
                             ZeitToStr(e->Ende)},
                            Trenner, true),
                 anzahl);
    }
    return anzahl;
}

int ExportiereFahrerTaetigkeiten(const THStringGrid &grid, const CsvZiel &ziel)
{
    int anzahl = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (!grid.GetRowObject(r))
            continue;
        // Every column adds its own separator, the last one too: three columns A, B and C give
        // "A;B;C;". The layout follows the grid, so adding or moving a grid column changes the
        // file.
        QString zeile;
        for (int c = 0; c < grid.ColCount(); ++c)
            zeile += EscapeChar(grid.Cells(c, r), QLatin1Char('\\'), QLatin1Char(';'),
                                QLatin1Char('~')) +
                     Trenner;
        Schreibe(ziel, zeile, anzahl);
    }
    return anzahl;
}

} // namespace DrovanaExp
