/*
 * Stores a tracking monitor as several table rows that share user, tenant and name, and puts it
 * together again. LoadMonitor presets defaults, then walks the rows: the first supplies Kuerzel
 * and the options text, and each one supplies an item. SaveMonitor goes the other way, deleting
 * the old rows and inserting one per item, all with the same options text. ParseFormOptions and
 * BuildFormOptions are the two halves of that text format and must agree on the field order.
 * Loading and saving both pass rows through Rec, so they overwrite the row the object held before.
 */
#include "tu_Monitore.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "transaction_guard.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

using R = TRecMonitore;
// The list is built on the first call and shared by all tuMonitore objects, so nothing in it may
// depend on a single object.
const Columns<R> &Spalten()
{
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::text("Bezeichnung", &R::Bezeichnung, 80),
        C::text("Kuerzel", &R::Kuerzel, 20),
        C::text("FormOptions", &R::FormOptions, 256),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::integer("Benutzer", &R::Benutzer),
        C::integer("Mandant", &R::Mandant),
        C::integer("Zuweisung", &R::Zuweisung),
        C::integer("ItemIndex", &R::ItemIndex),
        C::integer("Gruppe", &R::Gruppe),
        C::roundedNumber("IconColor", &R::IconColor),
        C::integer("AvatarIndex", &R::AvatarIndex),
    };
    return spalten;
}

} // namespace

const Columns<TRecMonitore> &tuMonitore::columns() const
{
    return Spalten();
}

tuMonitore::tuMonitore(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Starts a new row: ID 0 and a fresh record, so no value of the previous row leaks into the next
// insert. SaveMonitor relies on this once per item.
void tuMonitore::InitSatz()
{
    ID = 0;
    Rec = R();
    Rec.IconColor = 255;
    Rec.ErfDatum = Now();
}

// ---------------------------------------------------------------------------------------------
// The monitor as a whole.

namespace {

/** "True"/"False" in any case, or a number (0 false); anything else gives the default. */
bool BoolOrDefault(const QString &text, bool def)
{
    // Numbers are tried last: " TRUE " gives true, "0" gives false, "-1" gives true, and "yes" or
    // an empty text gives def.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n != 0 : def;
}

// Writes the spelling that BoolOrDefault recognises, so a flag survives saving and loading.
QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

/** A centre the map can show: both coordinates given, finite and on the globe. */
bool CenterUsable(const TGeoPoint &p)
{
    // The finite test is needed besides the range test because text can yield values that are not
    // numbers. The limits themselves are allowed, so latitude 90 and longitude 180 still count as
    // usable.
    return GeoPointValid(p) && std::isfinite(p.Lat) && std::isfinite(p.Lon) &&
           std::fabs(p.Lat) <= 90 && std::fabs(p.Lon) <= 180;
}

// Sets the one member that belongs to a 1-based field position. The case numbers are the stored
// format: they must follow the order in BuildFormOptions, and renumbering them would misread rows
// already saved.
void ApplyField(TObjMonitor &m, int position, const QString &field, const QSize &screen)
{
    const bool empty = field.isEmpty();
    switch (position) {
    case 1:
        m.Top = empty ? 100 : StrToIntDefTrim(field, 100);
        break;
    case 2:
        m.Left = empty ? 100 : StrToIntDefTrim(field, 100);
        break;
    case 3:
        // The window defaults depend on the screen: with a height of 1080 an unreadable Bottom
        // becomes 980, which leaves the same margin of 100 that Top has by default.
        m.Bottom = StrToIntDefTrim(field, screen.height() - 100);
        break;
    case 4:
        m.Right = StrToIntDefTrim(field, screen.width() - 100);
        break;
    case 5:
        m.Carried = BoolOrDefault(field, true);
        break;
    case 6:
        m.AutoHide = BoolOrDefault(field, true);
        break;
    case 7:
        m.AutoZoom = BoolOrDefault(field, true);
        break;
    case 8:
        m.PanelWidth = StrToIntDefTrim(field, 100);
        break;
    case 9:
        m.ViewStyle = StrToIntDefTrim(field, 0);
        break;
    case 10:
        m.Zoom = StrToIntDefTrim(field, 10);
        break;
    case 11: {
        TGeoPoint p;
        if (!StrToGeoPoint(field, p))
            p = NoGeoPoint();
        // An unreadable centre is marked as missing here and replaced at the end of
        // ParseFormOptions, so the fallback is chosen in one place.
        m.Center = p;
        break;
    }
    case 12:
        m.MapType = field;
        break;
    case 13:
        m.Grouped = BoolOrDefault(field, true);
        break;
    case 14:
        m.TrackedZuweisung = StrToIntDefTrim(field, 0);
        break;
    case 15:
        m.OverviewMap = BoolOrDefault(field, true);
        break;
    default:
        break;
    }
}

} // namespace

TGeoPoint MonitorFallbackCenter()
{
    return GeoPoint(50.1115, 8.6805);
}

// Members whose fields are not reached keep what the caller put there. With "50;60;;" Top becomes
// 50 and Left 60, the empty third field gives Bottom its default, and reading stops, so Right and
// everything after it stay as preset, apart from Center.
void tuMonitore::ParseFormOptions(TObjMonitor &monitor, const QString &text, const QSize &screen)
{
    // Clearing the centre first makes the check at the end cover a text that ends before field 11.
    // The centre preset by LoadMonitor therefore does not survive parsing.
    monitor.Center = NoGeoPoint();
    qsizetype start = 0;
    for (int position = 1; position <= 15; ++position) {
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), start);
        const QString field =
            text.mid(start, semicolon < 0 ? text.size() - start : semicolon - start);
        ApplyField(monitor, position, field, screen);
        // The field is applied before this test, so the last field needs no semicolon after it. An
        // empty text runs through position 1 once, setting Top to 100, and then stops.
        if (field.isEmpty() || semicolon < 0)
            break;
        start = semicolon + 1;
    }
    if (!CenterUsable(monitor.Center))
        monitor.Center = MonitorFallbackCenter();
}

// Joins the fields in the order of the positions in ApplyField. Nothing is escaped, so a semicolon
// inside a field would shift all fields behind it.
QString tuMonitore::BuildFormOptions(const TObjMonitor &m)
{
    const QStringList fields = {QString::number(m.Top),       QString::number(m.Left),
                                QString::number(m.Bottom),    QString::number(m.Right),
                                BoolText(m.Carried),          BoolText(m.AutoHide),
                                BoolText(m.AutoZoom),         QString::number(m.PanelWidth),
                                QString::number(m.ViewStyle), QString::number(m.Zoom),
                                GeoPointToStr(m.Center),      m.MapType,
                                BoolText(m.Grouped),          QString::number(m.TrackedZuweisung),
                                BoolText(m.OverviewMap)};
    return fields.join(QLatin1Char(';'));
}

void tuMonitore::GetMonitorItem(TMonitorItem &item) const
{
    item.Zuweisung = Rec.Zuweisung;
    item.Gruppe = Rec.Gruppe;
    item.IconColor = Rec.IconColor;
    item.AvatarIndex = Rec.AvatarIndex;
    item.ItemIndex = Rec.ItemIndex;
}

// The code -6 stands until the query has been read and 0 replaces it. When opening fails, the
// caller gets an empty list, the code -6 and the database's error text.
bool tuMonitore::GetMonitorNames(QStringList &names, int benutzer, int mandant)
{
    SetFehlercode(-6);
    names.clear();
    THvbQuery q;
    q.SetConnection(GetConnection());
    // DISTINCT is needed because a monitor has one row per item and the name is repeated in each
    // of them.
    q.SetSQL(QStringLiteral("SELECT DISTINCT Bezeichnung FROM ") + GetTabellenname() +
             QStringLiteral(" WHERE Benutzer = :Benutzer AND Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(benutzer);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!q.Open()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    for (; !q.Eof(); q.Next())
        names << q.FieldByName(QStringLiteral("Bezeichnung")).AsString();
    SetFehlercode(0);
    return true;
}

bool tuMonitore::LoadMonitor(TObjMonitor &monitor, int benutzer, const QString &name, int mandant,
                             const QSize &screen)
{
    SetFehlercode(-6);
    monitor.Items.clear();
    monitor.Benutzer = benutzer;
    monitor.Mandant = mandant;
    monitor.Name = name;
    monitor.AutoHide = false;
    // The default window takes two thirds of the screen and is centred. For 1920 x 1080 this gives
    // a width of 1280 and a height of 720, so Left 320, Top 180, Right 1600, Bottom 900 and a
    // panel width of 640. Multiplying before dividing keeps the integer rounding small.
    const int breite = screen.width() * 2 / 3;
    const int hoehe = screen.height() * 2 / 3;
    monitor.PanelWidth = breite / 2;
    monitor.Left = (screen.width() - breite) / 2;
    monitor.Top = (screen.height() - hoehe) / 2;
    monitor.Right = monitor.Left + breite;
    monitor.Bottom = monitor.Top + hoehe;
    monitor.ViewStyle = 3;
    monitor.AutoZoom = true;
    monitor.Grouped = true;
    monitor.Center = GeoPoint(50.048, 8.7962);
    monitor.Zoom = 10;
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("SELECT * FROM ") + GetTabellenname() +
             QStringLiteral(" WHERE Benutzer = :Benutzer AND Mandant = :Mandant AND "
                            "Bezeichnung = :Bezeichnung "));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(benutzer);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Bezeichnung")).SetAsString(name);
    if (!q.Open()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    bool erste = true;
    for (; !q.Eof(); q.Next()) {
        // Fills Rec from the current query row. It has to come before the uses of Rec below,
        // including the one inside GetMonitorItem.
        ReadSatzVonQuery(q);
        // One row is enough for the monitor-wide values, since SaveMonitor writes the same Kuerzel
        // and options text into all rows of a monitor.
        if (erste) {
            monitor.Kuerzel = Rec.Kuerzel;
            ParseFormOptions(monitor, Rec.FormOptions, screen);
            erste = false;
        }
        auto item = std::make_unique<TMonitorItem>();
        GetMonitorItem(*item);
        monitor.Items.push_back(std::move(item));
    }
    // Reached without any rows too: an unknown monitor counts as loaded, with the defaults above
    // and no items.
    SetFehlercode(0);
    return true;
}

bool tuMonitore::DeleteMonitor(int benutzer, int mandant, const QString &name)
{
    SetFehlercode(-6);
    THvbQuery q;
    q.SetConnection(GetConnection());
    q.SetSQL(QStringLiteral("DELETE FROM ") + GetTabellenname() +
             QStringLiteral(" WHERE Benutzer = :Benutzer AND Mandant = :Mandant AND "
                            "Bezeichnung = :Bezeichnung"));
    q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(benutzer);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Bezeichnung")).SetAsString(name);
    if (!q.ExecSQL()) {
        SetFehlertext(q.LastErrorText());
        return false;
    }
    SetFehlercode(0);
    return true;
}

bool tuMonitore::SaveMonitor(const TObjMonitor &monitor)
{
    // The delete and the inserts are one change: a failing insert must not leave the monitor
    // without its rows.
    TransactionGuard transaktion(GetConnection());
    if (transaktion.beginFailed()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(transaktion.errorText());
        return false;
    }
    // The old rows go first because the inserts below do not look for existing ones. On failure
    // DeleteMonitor has already set the error code and text.
    if (!DeleteMonitor(monitor.Benutzer, monitor.Mandant, monitor.Name)) {
        transaktion.rollback();
        return false;
    }
    // DeleteMonitor left the code at 0, so it is set back to -6 before the inserts begin.
    SetFehlercode(-6);
    const QString optionen = BuildFormOptions(monitor);
    for (const auto &item : monitor.Items) {
        InitSatz();
        Rec.Benutzer = monitor.Benutzer;
        Rec.Mandant = monitor.Mandant;
        Rec.Bezeichnung = monitor.Name;
        Rec.Kuerzel = monitor.Kuerzel;
        Rec.ItemIndex = item->ItemIndex;
        Rec.Zuweisung = item->Zuweisung;
        Rec.Gruppe = item->Gruppe;
        Rec.IconColor = item->IconColor;
        Rec.AvatarIndex = item->AvatarIndex;
        Rec.FormOptions = optionen;
        InsertSatz();
        if (GetFehlercode() != 0) {
            // The insert's code is kept across the rollback and set again, so the caller sees why
            // the insert failed whatever the rollback does to the code.
            const int code = GetFehlercode();
            transaktion.rollback();
            SetFehlercode(code);
            return false;
        }
    }
    // Until the commit succeeds nothing counts as saved, so a failing commit is reported like a
    // failing statement.
    if (!transaktion.commit()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(transaktion.errorText());
        return false;
    }
    SetFehlercode(0);
    return true;
}
