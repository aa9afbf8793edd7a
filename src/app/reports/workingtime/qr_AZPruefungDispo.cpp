/*
 * Lays out a one-page sheet of captions and value fields and fills it from ";"-separated lines.
 * The table in felder() drives both halves: InitReport creates one value field per entry, and
 * SetDispositionsliste reads one token per entry into the field of the same name. InitReport has
 * to run first, because filling looks the fields up in the band it creates.
 */
#include "qr_AZPruefungDispo.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

/** The captions of the values of each line type, in the order of the line's values. */
const std::vector<std::vector<const char *>> &felder()
{
    // The outer index is the line type; entry 0 is empty so that types 1 to 7 index directly. An
    // empty caption still stands for a value, so removing it would shift the later tokens of that
    // line into the wrong fields.
    static const std::vector<std::vector<const char *>> f = {
        {},
        {"", "Name", "Karten-Nr.", "Daten liegen vor bis", "Signierte Daten bis",
         "Unsignierte Daten bis"},
        {"Beginn aktueller Lenkabschnitt", "Lenkzeitdauer", "restliche LZ", "", "",
         "Mindestunterbrechung Lenkabschnitt", "längste Unterbrechung"},
        {"letzte eingelegte Tagesruhezeit", "Dauer", "längste Ruhezeit für Splitting", "",
         "Teambetrieb", "spätester Beginn nächste TRZ", "mind. Dauer", "Restzeit bis nächste TRZ",
         "genommene Verkürzungen"},
        {"Beginn aktuelle Tageslenkzeit", "Dauer", "restliche TLZ", "", "",
         "zulässige Gesamtdauer TLZ", "genommene Verlängerungen"},
        {"letzte eingelegte Wochenruhezeit", "Dauer", "spätester Beginn nächste WRZ", "mind. Dauer",
         "Restzeit bis nächster Wochenruhezeit"},
        {"Wochenlenkzeit bisher", "Restlenkzeit", "Doppelwochenlenkzeit bisher"},
        {"1. Verkürzung", "auszugleichen", "bis", "2. Verkürzung", "auszugleichen", "bis",
         "3. Verkürzung", "auszugleichen", "bis"},
    };
    return f;
}

// Indexed by line type like felder(). Types 0 and 1 have no group heading.
const char *const kGruppen[] = {"",
                                "",
                                "Lenkabschnitt (LZA 4,5h)",
                                "Tagesruhezeit (TRZ)",
                                "Tageslenkzeit (TLZ)",
                                "Wochenruhezeit (WRZ)",
                                "Wochenlenkzeit (WLZ/DWLZ)",
                                "Wochenruhezeitverkürzungen"};

// Builds the name shared by creating and filling. The index counts from 0, the name from 1: type
// 2, index 0 is "edWert2_1".
QString feldName(int typ, int index)
{
    return QStringLiteral("edWert%1_%2").arg(typ).arg(index + 1);
}

} // namespace

void TqrAZPruefungDispo::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Disposition [04048]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text = TranslateText("DRO|VANA Zeitdisposition");
    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 900);
    qbTitle->FrameTop = qbTitle->FrameBottom = true;
    const QFont caption = ReportFont(8);
    const QFont wert = ReportFont(8, true);
    const QFont gruppe = ReportFont(9, true);
    qbTitle->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 4, 200, 16), TranslateText("Auswahl"),
                     ReportFont(9, true));
    // Head: time display caption at the right, then the driver and the data state.
    ReportItem &zeit = qbTitle->AddItem(feldName(1, 0), QRectF(450, 4, 262, 16), {}, ReportFont(8));
    zeit.alignment = Qt::AlignRight | Qt::AlignVCenter;
    double y = 24;
    // Starts at 1 because value 0 already stands at the top right, without a caption.
    for (int i = 1; i < 6; ++i) {
        qbTitle->AddItem(QStringLiteral("laCaption1_%1").arg(i + 1), QRectF(6, y, 180, 14),
                         TranslateText(felder()[1][std::size_t(i)]), caption);
        qbTitle->AddItem(feldName(1, i), QRectF(190, y, 300, 14), {}, wert);
        y += 15;
    }
    y += 4;
    ReportItem &linie = qbTitle->AddItem(QStringLiteral("liKopf"), QRectF(0, y, 718, 1), {}, {});
    linie.shape = ReportItem::HLine;
    y += 8;
    // This is the printing order of the groups, not the order of the incoming lines; the fields
    // are found by name, so the lines may arrive in any order.
    for (const int typ : {2, 4, 6, 3, 5, 7}) {
        qbTitle->AddItem(QStringLiteral("laGruppe%1").arg(typ), QRectF(6, y, 400, 16),
                         TranslateText(kGruppen[typ]), gruppe);
        y += 18;
        const auto &f = felder()[std::size_t(typ)];
        for (std::size_t i = 0; i < f.size(); ++i) {
            // Type 7 prints its nine values as three rows of three; the other types use one row
            // per value.
            const bool zweiteSpalte = typ == 7 && i % 3 != 0;
            // For type 7, i = 4 falls into column 1: x is 6 + 236 = 242, and its value field
            // starts at 334.
            const double x = typ == 7 ? 6 + double(i % 3) * 236 : 6;
            if (*f[i] || !zweiteSpalte)
                qbTitle->AddItem(QStringLiteral("laCaption%1_%2").arg(typ).arg(i + 1),
                                 QRectF(x, y, typ == 7 ? 90 : 280, 14), TranslateText(f[i]),
                                 caption);
            ReportItem &value = qbTitle->AddItem(
                feldName(typ, int(i)), QRectF(typ == 7 ? x + 92 : 290, y, typ == 7 ? 140 : 300, 14),
                {}, wert);
            value.color = Qt::black;
            // In type 7, y moves on only after the third column, at i = 2, 5 and 8.
            if (typ != 7 || i % 3 == 2)
                y += 15;
        }
        y += 8;
    }
    // The height follows from the rows placed. With the present tables y ends at 777, so 783
    // replaces the provisional 900.
    qbTitle->Height = y + 6;
}

void TqrAZPruefungDispo::SetDispositionsliste(const QStringList &liste)
{
    // Emptying the fields first keeps values of an earlier list from staying where the new list
    // has no line of that type. Type 0 has no fields.
    for (std::size_t typ = 1; typ < felder().size(); ++typ) {
        for (std::size_t i = 0; i < felder()[typ].size(); ++i)
            qbTitle->Item(feldName(int(typ), int(i)))->text.clear();
    }
    for (const QString &zeile : liste) {
        QString rest = zeile;
        // The first token is the line type. The default 0 makes a line without a number fall under
        // the skip below, and the range check also keeps the type within felder().
        const int typ = StrToIntDefTrim(ExtractToken(rest, QStringLiteral(";")), 0);
        if (typ < 1 || typ > 7)
            continue;
        const auto &f = felder()[std::size_t(typ)];
        // The table decides how many tokens are read, so surplus tokens at the end of a line are
        // ignored. A second line of the same type overwrites the first.
        for (std::size_t i = 0; i < f.size(); ++i) {
            const QString wert = ExtractToken(rest, QStringLiteral(";"));
            // Values of types 2 to 7 get a blank on each side; the head values of type 1 are
            // placed as they come.
            qbTitle->Item(feldName(typ, int(i)))->text =
                typ == 1 ? wert : QLatin1Char(' ') + wert + QLatin1Char(' ');
        }
    }
}
