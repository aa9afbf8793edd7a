/*
 * Turns gathered activity events into protocol rows in one pass over the event list, skipping
 * filtered events and marking where the driver changes. FillActivityCells supplies the cells taken
 * straight from the event, and fillProtocol adds the type text, flags and remark. The remark runs
 * from GetBemerkung through UmbrecheBemerkung to BreakRemark, which splits it by a cut rule passed
 * in.
 */
#include "activity_protocol.h"

#include "activitycode.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "uplang.h"

#include <QDateTime>

namespace {

QString tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

QString GetBemerkung(const TRecUniEreignis &e)
{
    if (e.Bearbeitet == 0)
        return {};
    const QString kopf =
        tr("Ursprünglicher Typ %s").replace(QLatin1String("%s"), GetTypText(e.Typ));
    // A remark of blanks only counts as none, so no dangling ": " is left.
    const QString bemerkung = e.Bemerkung.trimmed();
    return bemerkung.isEmpty() ? kopf : kopf + QStringLiteral(": ") + bemerkung;
}

// Leaves cells 5, 6 and 19 untouched; fillProtocol sets 6 and 19 itself.
void FillActivityCells(QString *zellen, const TRecUniEreignis &e)
{
    QString *c = zellen;
    c[0] = e.Nachname;
    c[1] = e.Vorname;
    c[2] = e.Kartennummer;
    c[3] = DatumToStr(e.Datum);
    c[4] = ShortDayName(e.Datum);
    c[7] = QString::number(e.LfdNr);
    c[8] = ZeitToStr(e.Beginn);
    c[9] = ZeitToStr(e.Ende);
    c[10] = FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), e.Dauer);
    c[11] = JaNeinText(e.Team != 0);
    c[12] = e.Uebernahmetext;
    const auto &n = e.Zaehler;
    // The counts are stored as C, CR, M but shown as C/M/CR: {1, 0, 2} gives "1/2/0". With all
    // three zero the cell keeps what the caller had in it.
    if (n[0] != 0 || n[1] != 0 || n[2] != 0)
        c[13] = QStringLiteral("%1/%2/%3").arg(n[0]).arg(n[2]).arg(n[1]);
    c[14] = GetHkText(e.Herkunft);
    c[15] = e.Gruppe1;
    c[16] = e.Gruppe2;
    c[17] = e.Gruppe3;
    c[18] = e.PersonalNr;
}

QString BreakRemark(const QString &text, int kurz,
                    const std::function<int(const QString &rest)> &schnitt, int *zeilen)
{
    if (text.size() <= kurz) {
        if (zeilen)
            *zeilen = 1;
        return text;
    }
    QStringList teile;
    QString rest = text;
    // Ends only if `schnitt` returns at least 1. A text longer than `kurz` but within 45
    // characters skips the loop and stays one line.
    while (rest.size() > 45) {
        const int laenge = schnitt(rest);
        teile << rest.left(laenge).trimmed();
        rest = rest.mid(laenge).trimmed();
    }
    if (!rest.isEmpty())
        teile << rest;
    if (zeilen)
        *zeilen = int(teile.size());
    return teile.join(QLatin1Char('~'));
}

QString UmbrecheBemerkung(const QString &text, int *zeilen)
{
    int schnitt = 45; // kept from line to line
    return BreakRemark(
        text, 30,
        [&schnitt](const QString &rest) {
            const auto blank = [&rest](int pos) {
                return pos >= 0 && pos < rest.size() && rest.at(pos) == QLatin1Char(' ');
            };
            // Positions count from 1: the character at position p is rest.at(p - 1).
            if (!blank(schnitt - 1) && !blank(schnitt)) {
                // Reached when neither the character at the cut nor the one after it is blank.
                // With the nearest blank at position 40 the cut drops from 45 to 40, and the next
                // line starts its search at 40, so the width never grows again within a text.
                int p = schnitt;
                while (p > 25 && !blank(p - 1))
                    --p;
                schnitt = p > 25 ? p : 25;
            }
            return schnitt;
        },
        zeilen);
}

std::vector<ProtokollZeile> fillProtocol(const ActivityGathering &gathering, bool nurEineDatei,
                                         std::vector<ProtokollSprung> *sprung)
{
    std::vector<ProtokollZeile> zeilen;
    if (sprung)
        sprung->clear();
    const int sort = gathering.Selection().Sortierung;
    QString nach, vor, karte, personal;
    bool erste = true;
    for (TObjUniEreignis *e : gathering.Ereignisliste()) {
        const auto &n = e->Zaehler; // C, CR, M
        if (nurEineDatei) {
            const int eins = (n[0] == 1) + (n[1] == 1) + (n[2] == 1);
            const int null = (n[0] == 0) + (n[1] == 0) + (n[2] == 0);
            if (eins != 1 || null != 2)
                continue;
        }
        ProtokollZeile z;
        // Compares with the last listed row only, so a driver who returns after another one starts
        // a new block.
        const bool wechsel = erste || (sort == 1   ? e->Kartennummer != karte
                                       : sort == 2 ? e->PersonalNr != personal
                                                   : (e->Nachname != nach || e->Vorname != vor));
        erste = false;
        if (wechsel) {
            nach = e->Nachname;
            vor = e->Vorname;
            karte = e->Kartennummer;
            personal = e->PersonalNr;
            // The row is not yet appended, so the current size is its index.
            if (sprung)
                sprung->push_back({nach, vor, karte, personal, int(zeilen.size())});
        }
        z.Silber = wechsel;
        const int art = e->Bearbeitet != 0 ? e->TypEdit : e->Typ;
        // Types 0 to 3 are their own picture, 5 to 14 share 5, and the rest, negative ones
        // included, get 4.
        z.Bild = art >= 0 && art <= 3 ? art : (art >= 5 && art <= 14 ? 5 : 4);
        auto &c = z.Zellen;
        FillActivityCells(c.data(), *e);
        c[6] = e->Bearbeitet != 0                  ? GetTypText(e->TypEdit)
               : e->Typ == ActivityCode::OtherTime ? e->TypText
                                                   : GetTypText(e->Typ);
        // Found only on the card through a vehicle unit and with a card reader, or only in the
        // vehicle unit's own data: the other download is missing.
        const bool einseitig =
            (n[0] == 1 && n[2] == 0 && n[1] == 1) || (n[0] == 0 && n[2] == 1 && n[1] == 0);
        z.Gelb = e->Herkunft != 0 && e->Herkunft != 2 && e->Herkunft != 9 &&
                 e->Typ < ToInt(ActivityCode::OtherTime) && e->Bearbeitet == 0 && einseitig;
        c[19] = UmbrecheBemerkung(GetBemerkung(*e), &z.Zeilen);
        // Must follow the line above, which still reads the uncombined remark. This changes the
        // gathered event itself.
        e->Bemerkung = e->Bearbeitet != 0 ? c[19] : e->Bemerkung;
        z.Ereignis = e;
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}
