/*
 * Turns a monitor row into what the user reads: the cells of the driver and vehicle grids and the
 * HTML of the info window. The grids start from dashes and replace them where the row has data,
 * while the info window leaves out some lines or shows the word for unknown. Telematics values are
 * paired with a field ending in Da, which is tested before the value is shown. Text from the row
 * passes through EscapeHtml before it enters the HTML, because the helpers that build lines and
 * colours insert their values as they are.
 */
#include "un_MonitorStatus.h"

#include "tu_hcomplib_text.h"

#include <QRegularExpression>

namespace {

const QString Strich = QStringLiteral("-");

// An invalid colour, the default, means that the cell has no colour of its own.
TStatusCell Zelle(const QString &text, const QColor &farbe = QColor())
{
    return {text, farbe};
}

// The text goes in as it is, so callers escape it first. Yellow (255, 255, 0) becomes #FFFF00, and
// an invalid colour adds no span.
QString FarbText(const QString &text, const QColor &farbe)
{
    if (!farbe.isValid())
        return text;
    return QStringLiteral("<span style='background-color:") +
           QString::asprintf("#%.2X%.2X%.2X", farbe.red(), farbe.green(), farbe.blue()) +
           QStringLiteral("'>") + text + QStringLiteral("</span>");
}

QString SpeedText(double speed)
{
    return QString::number(speed, 'f', 1) + QStringLiteral(" km/h");
}

// The label is translated here, so callers pass the German source text; the value must be finished
// HTML.
QString Zeile(const QString &label, const QString &value)
{
    return QStringLiteral("<tr><td colspan=2><span style='font-size:75%; font-weight:bold'>") +
           TranslateText(label) +
           QStringLiteral("&nbsp;&nbsp;&nbsp;</span></td><td colspan=1><span "
                          "style='font-size:75%; font-weight:normal'>") +
           value + QStringLiteral("</span></td></tr>");
}

QString Unbekannt()
{
    return EscapeHtml(TranslateText(QStringLiteral("unbekannt")));
}

} // namespace

QString ActivityText(int code)
{
    static const char *const t[] = {"RZ", "BE", "AR", "LZ", "??", "Man", "Sum", "LZ", "SZ"};
    return code >= 0 && code < 9 ? QString::fromLatin1(t[code]) : QStringLiteral("??");
}

QString DrivingStatusText(int code)
{
    static const char *const t[] = {"Ok.",
                                    "15 min bis Pause",
                                    "Pause erforderlich",
                                    "15 min bis Tageslimit",
                                    "Tageslimit erreicht",
                                    "15 min bis Schichtende",
                                    "Schichtende erreicht"};
    return code >= 0 && code < 7 ? QString::fromUtf8(t[code]) : QStringLiteral("??");
}

// Odd codes warn of a limit 15 minutes ahead and are yellow, even ones from 2 on report it reached
// and are red. Code 3 is yellow, code 4 red; 0 and unknown codes have no colour.
QColor DrivingStatusColour(int code)
{
    switch (code) {
    case 1:
    case 3:
    case 5:
        return QColor(255, 255, 0);
    case 2:
    case 4:
    case 6:
        return QColor(255, 0, 0);
    default:
        return QColor();
    }
}

TDriverGrid BuildDriverGrid(const TMonitorData *row)
{
    TDriverGrid g;
    for (int d = 0; d < 2; ++d) {
        // No row and no resolved driver end the same way, with dashes in the driver's whole set of
        // cells.
        const TMonitorDriverRec *fahrer = row ? (d == 0 ? &row->Driver1 : &row->Driver2) : nullptr;
        if (!fahrer || !fahrer->Found) {
            for (TStatusCell &c : g.Cells[d])
                c = Zelle(Strich);
            continue;
        }
        const T_TMDTCDatenRec &s = row->State;
        g.Cells[d][0] = Zelle(DriverDisplayName(fahrer->Nachname, fahrer->Vorname));
        const bool aktDa = (d == 0 ? s.dtcAFahrer1Da : s.dtcAFahrer2Da) != 0;
        g.Cells[d][1] = Zelle(aktDa ? ActivityText(d == 0 ? s.dtcAFahrer1 : s.dtcAFahrer2)
                                    : QStringLiteral("??"));
        const bool lzDa = (d == 0 ? s.dtcLZF1StatusDa : s.dtcLZF2StatusDa) != 0;
        const int lz = d == 0 ? s.dtcLZF1Status : s.dtcLZF2Status;
        g.Cells[d][2] = lzDa ? Zelle(TranslateText(DrivingStatusText(lz)), DrivingStatusColour(lz))
                             : Zelle(QStringLiteral("??"));
    }
    return g;
}

TVehicleGrid BuildVehicleGrid(const TMonitorData *row)
{
    // The dashes remain wherever no value is found below, for example for a moving state of 2 or a
    // speed of -1.
    TVehicleGrid g{Zelle(Strich), Zelle(Strich), Zelle(Strich), Zelle(Strich)};
    if (!row)
        return g;
    const T_TMDTCDatenRec &s = row->State;
    const int bewegung = GetMovingStatus(*row);
    if (bewegung == 1)
        g.Moving = Zelle(TranslateText(QStringLiteral("Ja")), QColor(0, 255, 0));
    else if (bewegung == 0)
        g.Moving = Zelle(TranslateText(QStringLiteral("Nein")));
    const double speed = GetSpeed(*row);
    // Red needs both the overspeed value and its Da field to be at least 1.
    if (speed >= 0)
        g.Speed = Zelle(TranslateText(SpeedText(speed)),
                        s.dtcGeschwUeberschr >= 1 && s.dtcGeschwUeberschrDa >= 1 ? QColor(255, 0, 0)
                                                                                 : QColor());
    // A reading of 0 counts as none. Shorter readings are padded to six digits: 1234 shows as
    // 001234.
    if (s.dtcKMStand != 0)
        g.Odometer = Zelle(QString::asprintf("%.6d", s.dtcKMStand));
    // The factor 60 turns a value per second into one per minute: 25 shows as 1500 U/min.
    if (s.dtcUPSDa != 0)
        g.EngineSpeed = Zelle(QString::number(s.dtcUPS * 60, 'f', 0) + QLatin1Char(' ') +
                              TranslateText(QStringLiteral("U/min")));
    return g;
}

QString EscapeHtml(const QString &text)
{
    // Qt leaves the apostrophe alone, but the attributes built here stand in single quotes, which
    // an apostrophe in a name or path would end early.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString ImageAttributes(const QString &path, int width, int height)
{
    return QStringLiteral(" src='file:///") +
           EscapeHtml(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))) +
           QStringLiteral("' width=%1 height=%2 ").arg(width).arg(height);
}

QString BuildInfoHtml(const TMonitorData &row, const QString &caption, const TInfoContext &c)
{
    QString h;
    h += QStringLiteral("<h4><font face=Arial>");
    if (row.Kind == 1)
        h += EscapeHtml(row.NationText) + QStringLiteral("  ");
    h += EscapeHtml(caption) + QStringLiteral("</font></h4>");
    static const QRegularExpression komma(QStringLiteral(","),
                                          QRegularExpression::CaseInsensitiveOption);
    // The address is escaped first; its commas stay commas and become line breaks.
    const QString adresse = EscapeHtml(row.Address).replace(komma, QStringLiteral("<br />"));
    // The avatar attributes enter the tag unescaped and must be finished attribute text, such as
    // ImageAttributes returns.
    h += QStringLiteral("<table cellpadding=0 cellspacing=5>") + QStringLiteral(" <tr><td>") +
         QStringLiteral("   <a><img ") + c.AvatarAttributes +
         QStringLiteral(" border=0 align=center valign=center hspace=25 /></a>") +
         QStringLiteral("  </td>") + QStringLiteral("  <td>") +
         QStringLiteral("   <span style='font-size:75%; font-weight:normal'>") + adresse +
         QStringLiteral("</span>") + QStringLiteral("  </td></tr>") + QStringLiteral("</table>");
    h += QStringLiteral("<table cellpadding=0 cellspacing=1>");
    const bool fahrerObjekt = row.Kind == 2;
    // A row that is itself a driver skips these lines. Other rows have a driver line even when
    // nobody was found, but a co-driver only when one was resolved.
    if (!fahrerObjekt) {
        h += Zeile(QStringLiteral("Fahrer"),
                   row.Driver1.Found
                       ? EscapeHtml(DriverDisplayName(row.Driver1.Nachname, row.Driver1.Vorname))
                       : Unbekannt());
        if (row.Driver1.Found)
            h += Zeile(QStringLiteral("Telefon"),
                       row.Driver1.Mobil.isEmpty() ? Unbekannt() : EscapeHtml(row.Driver1.Mobil));
        if (row.Driver2.Found) {
            h += Zeile(QStringLiteral("Beifahrer"),
                       EscapeHtml(DriverDisplayName(row.Driver2.Nachname, row.Driver2.Vorname)));
            h += Zeile(QStringLiteral("Telefon"),
                       row.Driver2.Mobil.isEmpty() ? Unbekannt() : EscapeHtml(row.Driver2.Mobil));
        }
    }
    // Recognises a missing fix by its text, so the context must carry NoValueText unchanged.
    h += Zeile(QStringLiteral("letzte bekannte Lokalisierung"),
               c.LastFixText == NoValueText ? Unbekannt() : EscapeHtml(c.LastFixText));
    // The fix is moved to local time first, so Now must be local too. With a fix at 10:00 UTC, an
    // offset of two hours and Now at 12:05, five minutes are shown; a negative difference shows as
    // zero.
    h += Zeile(QStringLiteral("Zeit seit letzter Lokalisierung"),
               row.PositionTime > 0
                   ? EscapeHtml(FormatDauer(c.Now - (row.PositionTime + c.LocalOffsetDays)))
                   : Unbekannt());
    h += Zeile(QStringLiteral("nahegelegenste Kundenadresse"), Unbekannt());
    if (fahrerObjekt)
        h += Zeile(QStringLiteral("verbleibende Lenkzeit"), Unbekannt());
    // Uses the first driver's status only. The text is escaped before FarbText wraps it, since
    // escaping afterwards would destroy the span.
    if (row.State.dtcLZF1StatusDa != 0)
        h += Zeile(QStringLiteral("Lenkzeitstatus"),
                   FarbText(EscapeHtml(TranslateText(DrivingStatusText(row.State.dtcLZF1Status))),
                            DrivingStatusColour(row.State.dtcLZF1Status)));
    h += Zeile(QStringLiteral("Fahrzeugbewegung"),
               QStringLiteral("<a><img ") + c.MovingAttributes +
                   QStringLiteral(" border=0 hspace=0 vspace=0 /></a>"));
    const double speed = GetSpeed(row);
    // Without a known speed the whole line is left out, unlike the lines above that show the word
    // for unknown.
    if (speed >= 0)
        h += Zeile(QStringLiteral("Geschwindigkeit"),
                   FarbText(EscapeHtml(TranslateText(SpeedText(speed))),
                            row.State.dtcGeschwUeberschrDa != 0 && row.State.dtcGeschwUeberschr > 0
                                ? QColor(255, 0, 0)
                                : QColor()));
    h += QStringLiteral("</table>");
    return h;
}
