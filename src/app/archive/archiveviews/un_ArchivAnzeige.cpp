/*
 * Turns rows of the archive tables into coloured day cells, and the contents of a day into texts,
 * a menu and navigation targets. On the reading side a select is built and bound, LaufeTagesteile
 * walks it, Tagesteil or SDateiTeil makes a record of a row, splitIntoDays cuts that at midnight
 * and AddDayPart puts a piece into its cell. On the display side Dateien and Schaublaetter unpack
 * the lists that a day object keeps as delimited strings, and the details, the menu and the
 * navigation build on them. State between calls lives only in TPfade, which remembers expanded
 * folders, and in TTempKopien, whose copies last no longer than the object itself.
 */
#include "un_ArchivAnzeige.h"

#include "HvbMain.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace ArchivAnzeige {

double Tag(double zeit)
{
    return std::floor(zeit);
}

double Monatsanfang(double datum)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(datum, y, m, d, h, n, s, z))
        return 0;
    return EncodeDateTime(y, m, 1);
}

double MonatVerschoben(double datum, int monate)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(datum, y, m, d, h, n, s, z))
        return 0;
    // Months are counted from 0 here so that division and remainder carry across years: January
    // 2024 shifted by -1 is 24288 + 0 - 1 = 24287, which gives year 2023, remainder 11 and so
    // December 2023.
    const int index = y * 12 + (m - 1) + monate;
    return EncodeDateTime(index / 12, index % 12 + 1, 1);
}

double Monatsende(double datum)
{
    // The day before the first of the next month, so month lengths and leap years need no table.
    return MonatVerschoben(datum, 1) - 1;
}

int MonatsIndex(double datum)
{
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(datum, y, m, d, h, n, s, z))
        return 0;
    // The month counts from 1 here, unlike the index in MonatVerschoben. The value is good for
    // comparing and subtracting months, but not for dividing back: December 2023 is 24288, and
    // 24288 / 12 is 2024.
    return y * 12 + m;
}

QString MonatKurz(double datum)
{
    static const char *const namen[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                          "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(datum, y, m, d, h, n, s, z))
        return QString();
    // The names are decoded as UTF-8 because of the umlaut in "Mär". The year is padded to two
    // digits, so 2005 appears as "05".
    return TranslateText(QString::fromUtf8(namen[m - 1])) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0'));
}

// The first piece keeps the record's real begin and the last its real end; all other fields are
// copied into every piece. A record from 10.25 to 12.5 gives 10.25 to the end of day 10, the whole
// of day 11, and 12.0 to 12.5.
std::vector<TRecTagesdaten> splitIntoDays(const TRecTagesdaten &satz)
{
    std::vector<TRecTagesdaten> teile;
    const double start = satz.Beginn;
    const double stop = satz.Ende;
    double i = Tag(start);
    const double letzter = Tag(stop);
    TRecTagesdaten teil = satz;
    teil.Beginn = start;
    teil.Ende = stop;
    // A record of more than a few years is bad data: it would only fill cells outside any grid.
    for (int schritt = 0; schritt < 4000; ++schritt) {
        // While a later day remains, the piece is cut one millisecond before midnight and i moves
        // on to the next day, which becomes the begin of the following piece.
        if (i < letzter) {
            teil.Ende = Tag(teil.Beginn) + TagesrestMs;
            i += 1;
        }
        // Drops the empty piece of a record that ends exactly at midnight: with an end of 12.0 the
        // last piece would run from 12.0 to 12.0 and mark a day without any activity. Records
        // whose end lies before their begin also vanish here.
        if (teil.Ende - teil.Beginn > 0)
            teile.push_back(teil);
        // The second test also ends the loop when the end lies before the cut, or when the values
        // cannot be compared at all.
        if (teil.Ende == stop || !(teil.Ende < stop))
            break;
        teil.Beginn = i;
        teil.Ende = stop;
    }
    return teile;
}

void AddDayPart(TArchivZelle &z, const TRecTagesdaten &teil)
{
    if (!z.Tag)
        z.Tag = std::make_unique<TObjTag>();
    z.Tag->AddTagesdaten(teil);
    // The letters are what HinweisText later searches for, so a change here has to be made there
    // too. The test for an existing letter matters because a day usually receives several pieces.
    if (z.Tag->Slots[TObjTag::SlotSonstigeZeiten].Vorhanden && !z.Text.contains(QLatin1Char('M')))
        z.Text += QLatin1Char('M');
    if (z.Tag->Slots[TObjTag::SlotSchaublatt].Vorhanden && !z.Text.contains(QLatin1Char('S')))
        z.Text += QLatin1Char('S');
    // Worked out anew after each piece, since the colour depends on everything the day object has
    // collected so far. A day of an S file stays blue whatever else is added.
    z.Farbe = z.Tag->IstSDatei ? FarbeBlau : z.Tag->GetFarbe();
}

// The key is the folder as stored in the row. Entries are never dropped, so an object kept beyond
// one load goes on returning the folders of the earlier settings.
QString TPfade::Expandiert(const QString &pfad)
{
    const auto it = m_pfade.constFind(pfad);
    if (it != m_pfade.constEnd())
        return *it;
    const QString voll = ExpandArchivPfad(pfad);
    m_pfade.insert(pfad, voll);
    return voll;
}

std::vector<TMarke> Termine(double letzteAktivitaet, double terminDatum, int vorlauf,
                            double archivFaellig, bool lokal)
{
    std::vector<TMarke> marken;
    // Dates of 1 or less count as not set and give no mark. The test is made on the date as handed
    // over, before the conversion to local time.
    const auto setItemText = [&](double datum, char zeichen, std::uint32_t farbe) {
        if (datum > 1)
            marken.push_back({UTCToLocalWenn(lokal, datum), QLatin1Char(zeichen), farbe});
    };
    setItemText(letzteAktivitaet, 'A', FarbeGelb);
    // With a deadline of 45000 and 30 lead days, ">" falls on 44970 and "X" on 45000. The lead
    // days are taken off first, and each date is then converted on its own.
    if (vorlauf > 0 && terminDatum > 1)
        setItemText(terminDatum - vorlauf, '>', FarbeFuchsia);
    setItemText(terminDatum, 'X', FarbeFuchsia);
    setItemText(archivFaellig, '!', FarbeRot);
    return marken;
}

// Unpacks entries of the form origin~path, separated by "|". Only the first "~" divides an entry,
// so a path may contain further ones. Entries without "~" are skipped, and an origin that is no
// number becomes 0.
std::vector<TDateiEintrag> Dateien(const TObjTag &tag)
{
    std::vector<TDateiEintrag> out;
    const QStringList eintraege = tag.Dateiliste.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &e : eintraege) {
        const qsizetype p = e.indexOf(QLatin1Char('~'));
        if (p < 0)
            continue;
        out.push_back({e.left(p).toInt(), e.mid(p + 1)});
    }
    return out;
}

// Unpacks the chart discs, stored as ID~begin~end and separated by "|". Entries with fewer than
// three fields are skipped, further fields are ignored.
std::vector<TSchaublattEintrag> Schaublaetter(const TObjTag &tag)
{
    std::vector<TSchaublattEintrag> out;
    const QStringList eintraege =
        tag.Slots[TObjTag::SlotSchaublatt].Text1.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &e : eintraege) {
        const QStringList t = e.split(QLatin1Char('~'));
        if (t.size() < 3)
            continue;
        out.push_back({t[0].toInt(), StampStrToDateTime(t[1], 0), StampStrToDateTime(t[2], 0)});
    }
    return out;
}

QString DateiAnzeigename(int herkunft, const QString &pfad)
{
    QString praefix;
    switch (herkunft) {
    case 3:
    case 4:
        praefix = QStringLiteral("CR:");
        break;
    case 5:
    case 6:
        praefix = QStringLiteral("C:");
        break;
    case 7:
    case 8:
        praefix = QStringLiteral("M:");
        break;
    case 12:
        praefix = QStringLiteral("S:");
        break;
    default:
        praefix = QStringLiteral("?:");
        break;
    }
    // Both kinds of separator are looked for, and the later one wins. Without any, lastIndexOf
    // gives -1 and mid(0) keeps the whole name. Origin 12 with "x\a b.ddd" becomes "S:ab.ddd",
    // which is meant for display and can't be used to find the file.
    QString name = pfad;
    const qsizetype p =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(p + 1);
    name.remove(QLatin1Char(' '));
    return praefix + name;
}

// The order of the tests is the ranking: "A" beats "X", then ">", then "!", and each of them beats
// the text about missing archive data. A cell with "S!X" therefore shows the expiry text. With
// archive data and no mark the hint stays empty.
QString HinweisText(const QString &zelltext, bool ohneArchivdaten, bool nurGpsD8, bool fahrzeug,
                    int vorlauf)
{
    QString text;
    if (ohneArchivdaten) {
        if (zelltext.contains(QLatin1Char('S')))
            text = TranslateText(QStringLiteral("Schaublatt Scanner"));
        else if (zelltext.contains(QLatin1Char('M')))
            text = TranslateText(QStringLiteral("Sonstige Zeiten"));
        else if (nurGpsD8)
            text = TranslateText(
                QStringLiteral("Für diesen Tag liegen nur GPS- und/oder D8-Daten vor"));
        else
            text = TranslateText(QStringLiteral("Für diesen Tag liegen keine Archivdaten vor"));
    }
    if (zelltext.contains(QLatin1Char('!')))
        text = TranslateText(QStringLiteral("Archivierung ist fällig!"));
    if (zelltext.contains(QLatin1Char('>')))
        text = FillMessage(TranslateText(fahrzeug
                                             ? QStringLiteral("Kalibrierung ist in %d Tagen fällig")
                                             : QStringLiteral("Karte läuft in %d Tagen ab")),
                           {QString::number(vorlauf)});
    if (zelltext.contains(QLatin1Char('X')))
        text = TranslateText(fahrzeug ? QStringLiteral("Kalibrierung ist fällig!")
                                      : QStringLiteral("Karte verfällt!"));
    if (zelltext.contains(QLatin1Char('A')))
        text = TranslateText(fahrzeug ? QStringLiteral("Letzte Aktivität des Fahrzeuges")
                                      : QStringLiteral("Letzte Aktivität aus der Karte"));
    return text;
}

namespace {

QString OhneSekunden(double zeit)
{
    return DatumZeitTeileToStr(dztDatumZeit, zeit);
}

} // namespace

TTagesdetails Tagesdetails(const TObjTag *tag, double datum, const QString &zelltext,
                           bool ohneArchivdaten, bool fahrzeug, int vorlauf, QChar trenner)
{
    TTagesdetails d;
    if (tag) {
        d.Wochentag = WochentagText(DayOfWeekISO(tag->Beginn));
        d.Von = OhneSekunden(tag->Beginn);
        // An end of 1 or less counts as not set, and the field then stays empty.
        if (tag->Ende > 1)
            d.Bis = OhneSekunden(tag->Ende);
        QStringList zeilen;
        for (const TDateiEintrag &e : Dateien(*tag))
            zeilen << DateiAnzeigename(e.Herkunft, e.Pfad);
        d.Dateien = zeilen.join(trenner);
        const bool gps =
            tag->Slots[TObjTag::SlotGPS].Vorhanden || tag->Slots[TObjTag::SlotD8].Vorhanden;
        d.Hinweis = HinweisText(zelltext, ohneArchivdaten, gps, fahrzeug, vorlauf);
    } else {
        d.Wochentag = WochentagText(DayOfWeekISO(datum));
        d.Von = OhneSekunden(Tag(datum));
        // Without a day object there can be no archive data, so the caller's ohneArchivdaten is
        // not used and the hint always starts from the text about missing data.
        d.Hinweis = HinweisText(zelltext, true, false, fahrzeug, vorlauf);
    }
    return d;
}

// Decides in two stages: with no active rights administration everything is allowed, even actions
// that make no sense for the view, such as other times for a vehicle. Callers that need the view's
// own limits have to test them as well, as buildDayMenu does for other times. Kinds not listed
// here are allowed.
bool HatRecht(const TObjACL *acl, bool fahrzeug, int art)
{
    if (!acl || !acl->IstAktiv())
        return true;
    const int objekt = fahrzeug ? 110 : 120;
    switch (art) {
    case RechtSonstigeZeiten:
        return !fahrzeug && acl->HatRecht(120, 70);
    case RechtSchaublatt:
        return acl->HatRecht(objekt, 60);
    case RechtProtokoll:
        return acl->HatRecht(objekt, 210);
    case RechtSDateien:
        return fahrzeug;
    default:
        return true;
    }
}

// A vehicle accepts only origins 7 and 8. A card accepts everything except 7, 8 and 12, including
// origins that DateiAnzeigename shows with "?:".
bool PasstAlsSchaublatt(bool fahrzeug, int herkunft)
{
    const bool feDatei = herkunft == 7 || herkunft == 8;
    return fahrzeug ? feDatei : herkunft != 7 && herkunft != 8 && herkunft != 12;
}

// Fills the menu step by step, and an early return leaves the remaining entries at their disabled
// defaults. hatRecht must hold a callable, since it is called for every day cell.
TTagMenue buildDayMenu(bool fahrzeug, bool tageszelle, const TObjTag *tag,
                       const std::function<bool(int)> &hatRecht, const QString &gpsCaption)
{
    TTagMenue m;
    m.GPSCaption = gpsCaption;
    if (!tageszelle)
        return m;
    // Other times and protocols don't depend on a day object, so they are also offered on an empty
    // day. The vehicle test is needed because HatRecht allows everything while no rights
    // administration is active.
    m.SonstigeZeiten = !fahrzeug && hatRecht(RechtSonstigeZeiten);
    m.Protokoll = hatRecht(RechtProtokoll);
    m.Disposition = !fahrzeug && m.Protokoll;
    if (!tag)
        return m;
    m.Schaublatt = tag->Slots[TObjTag::SlotSchaublatt].Vorhanden && hatRecht(RechtSchaublatt);
    m.DigitaleDaten = m.Protokoll && tag->AnzahlDateien > 0;
    m.SDateien = hatRecht(RechtSDateien);
    m.GPS = tag->Slots[TObjTag::SlotGPS].Vorhanden;

    const std::vector<TDateiEintrag> dateien = Dateien(*tag);
    for (const TDateiEintrag &e : dateien) {
        // The separators are unified only for this test, as QFileInfo does not take a backslash
        // for a separator on every platform. An entry that is just a folder, such as "a/", has no
        // file name and is left out; the menu keeps the path as it was stored.
        const QString name =
            QFileInfo(QString(e.Pfad).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
        if (name.isEmpty())
            continue;
        TMenueDatei d;
        d.Herkunft = e.Herkunft;
        d.Pfad = e.Pfad;
        d.Caption = FillMessage(TranslateText(QStringLiteral("Datei \"%s\"")),
                                {DateiAnzeigename(e.Herkunft, e.Pfad)});
        if (e.Herkunft >= 3 && e.Herkunft <= 6)
            d.Bild = 34;
        else if (e.Herkunft == 7 || e.Herkunft == 8 || e.Herkunft == 12)
            d.Bild = 31;
        d.AlsSchaublatt = PasstAlsSchaublatt(fahrzeug, e.Herkunft);
        m.Dateien.push_back(d);
    }
    // Discs are listed only when the entry itself is enabled, so a missing right hides the single
    // discs too.
    if (m.Schaublatt) {
        for (const TSchaublattEintrag &s : Schaublaetter(*tag))
            m.Schaublaetter.push_back({FillMessage(TranslateText(QStringLiteral("von %s bis %s")),
                                                   {ZeitToStr(s.Beginn), ZeitToStr(s.Ende)}),
                                       s.ID});
    }
    if (m.GPS && !m.Dateien.empty()) {
        // Points into m.Dateien, so nothing may be added to that list until the chosen entry has
        // been copied below.
        const TMenueDatei *wahl = nullptr;
        // There is no break, so the last suitable file wins: a card's day with origins 3, 7 and 5
        // takes the file of origin 5. If none suits, the first file of the day is used.
        for (const TMenueDatei &d : m.Dateien) {
            const bool passt = fahrzeug ? (d.Herkunft == 7 || d.Herkunft == 8)
                                        : (d.Herkunft >= 3 && d.Herkunft <= 6);
            if (passt)
                wahl = &d;
        }
        if (!wahl)
            wahl = &m.Dateien.front();
        m.GPSHerkunft = wahl->Herkunft;
        m.GPSPfad = wahl->Pfad;
        m.GPSCaption = gpsCaption + QStringLiteral(" + Datei \"") +
                       DateiAnzeigename(wahl->Herkunft, wahl->Pfad) + QLatin1Char('"');
    }
    return m;
}

// Turns the direction into a range of columns and a step, then searches for the first cell with a
// day object. With first column 1, start 5 and 32 columns, direction 1 checks 1 to 4, direction 2
// checks 4 down to 1, direction 3 checks 6 to 31 and direction 4 checks 31 down to 6.
TNavigation Navigiere(const std::vector<const TObjTag *> &zeile, int ersteSpalte, int start,
                      int richtung, bool fahrzeug)
{
    TNavigation n;
    const int letzte = int(zeile.size()) - 1;
    // Also covers an empty row, where the last column is -1 and every start lies beyond it.
    if (start < ersteSpalte || start > letzte)
        return n;
    int von = 0, bis = 0, schritt = 1;
    switch (richtung) {
    case 1:
        von = ersteSpalte, bis = start - 1, schritt = 1;
        break;
    case 2:
        von = start - 1, bis = ersteSpalte, schritt = -1;
        break;
    case 3:
        von = start + 1, bis = letzte, schritt = 1;
        break;
    case 4:
        von = letzte, bis = start + 1, schritt = -1;
        break;
    default:
        return n;
    }
    // The comparison follows the sign of the step. At the edge of the row the range is empty, for
    // example direction 2 from the first day column, and the result stays -1.
    for (int c = von; schritt > 0 ? c <= bis : c >= bis; c += schritt) {
        const TObjTag *tag = zeile[std::size_t(c)];
        if (!tag)
            continue;
        // The day counts as found from here on, even if it has neither a chart disc nor a suitable
        // file. The caller then gets 0 with no disc ID and an empty file name.
        n.Ergebnis = 0;
        n.Spalte = c;
        const std::vector<TSchaublattEintrag> scheiben = Schaublaetter(*tag);
        if (!scheiben.empty()) {
            n.SchaublattID = scheiben.front().ID;
            return n;
        }
        // Reached only by days without chart discs. In contrast to the GPS choice in buildDayMenu,
        // the first suitable file is taken.
        for (const TDateiEintrag &d : Dateien(*tag)) {
            const bool passt = fahrzeug ? (d.Herkunft == 7 || d.Herkunft == 8)
                                        : (d.Herkunft >= 3 && d.Herkunft <= 6);
            if (passt) {
                n.Herkunft = d.Herkunft;
                n.Datei = d.Pfad;
                break;
            }
        }
        return n;
    }
    return n;
}

TTempKopien::TTempKopien(QString benutzer) : m_benutzer(std::move(benutzer)) {}

TTempKopien::~TTempKopien()
{
    Aufraeumen();
}

// Both output strings are written only at the very end, so after any refusal or failure the caller
// still holds its old name and folder.
bool TTempKopien::takeOver(const THvbQuery &query, QString &dateiname, QString &dateipfad)
{
    const QString name = query.FieldByName(QStringLiteral("Dateiname")).AsString().trimmed();
    // Only a bare name may become a file in the temporary folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    // Has to be asked before the export, because afterwards the file exists in any case and a copy
    // made by another window could no longer be told from our own.
    const bool vorher = QFileInfo::exists(GetTempVerzeichnis(m_benutzer) + name);
    const QString voll = ExportDTCODateiTemp(m_benutzer, QString(), query);
    if (voll.isEmpty())
        return false;
    const QFileInfo info(voll);
    if (!info.exists() || info.size() == 0)
        return false;
    // Only files that this object created go on the list. A second row with the same name finds
    // the file already there and adds nothing. Full paths are kept, so a later SetBenutzer does
    // not affect the clean-up.
    if (!vorher && !m_dateien.contains(voll))
        m_dateien << voll;
    dateiname = info.fileName();
    dateipfad = AddBackslash(info.path());
    return true;
}

void TTempKopien::Aufraeumen()
{
    for (const QString &d : std::as_const(m_dateien))
        QFile::remove(d);
    // Emptying the list lets the object be used again and leaves the destructor nothing to repeat.
    m_dateien.clear();
}

// Expects a select whose parameters are already bound. The row function reads the current row and
// must not move the query, since the loop itself advances it. With several selects in a row, only
// the first should pass neu, or the display is set back to 0 explicitly each time.
bool LaufeTagesteile(THvbQuery &q, const std::function<void(int)> &fortschritt, bool neu,
                     QString &fehler, const std::function<void(THvbQuery &)> &zeile)
{
    if (fortschritt && neu)
        fortschritt(0);
    if (!q.Open()) {
        fehler = q.LastErrorText();
        return false;
    }
    const int anzahl = q.RecordCount();
    int n = 0;
    for (; !q.Eof(); q.Next()) {
        zeile(q);
        // Whole percentages, rounded down: row 3 of 8 reports 37. The test for a positive count
        // avoids a division by zero.
        if (fortschritt && anzahl > 0)
            fortschritt(++n * 100 / anzahl);
    }
    q.Close();
    return true;
}

double TeilZeit(const THvbQuery &r, const char *feld, bool lokal)
{
    return UTCToLocalWenn(lokal, r.FieldByName(QLatin1String(feld)).AsDateTime());
}

// The select has to deliver the columns Beginn and Ende under these names, which is why
// GpsTeileSQL renames its own. Without a named origin field the record keeps its default origin.
TRecTagesdaten Tagesteil(const THvbQuery &r, std::int32_t satzart, const QString &stamm, bool lokal,
                         const char *herkunft)
{
    TRecTagesdaten t;
    t.Satzart = satzart ? satzart : r.FieldByName(QStringLiteral("Satzart")).AsInteger();
    t.ID_Stamm = r.FieldByName(stamm).AsInteger();
    t.Beginn = TeilZeit(r, "Beginn", lokal);
    t.Ende = TeilZeit(r, "Ende", lokal);
    if (herkunft)
        t.Herkunft = r.FieldByName(QLatin1String(herkunft)).AsInteger();
    return t;
}

// Binds three parameters only. The selects of KorrekturenSQL and SonstigeZeitenSQL also contain
// :Satzart, which the caller has to bind.
void BindeZeitraum(THvbQuery &q, int mandant, double von, double bis)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("VonDatum")).SetAsDateTime(von);
    q.ParamByName(QStringLiteral("BisDatum")).SetAsDateTime(bis);
}

// The filter is appended behind the finished condition, so it must be empty or go on with "and";
// the same holds for the other selects here. The last bracket keeps only data that overlaps the
// time in which the device was assigned. A device with several matching assignments gives one row
// for each of them.
QString GpsTeileSQL(const QString &filter)
{
    return QStringLiteral(
               "Select ZUWEISUNGEN.ID_Stammsatz, ZUWEISUNGEN.ID_Geraet, "
               "GEODATEN.StartDatetime Beginn, GEODATEN.EndDatetime Ende, GEODATEN.Satzart, "
               "GEODATEN.Recordcount from ZUWEISUNGEN Join GEODATEN on "
               "ZUWEISUNGEN.ID_Geraet = GEODATEN.ID_Source Where ZUWEISUNGEN.Bereich = "
               ":Bereich and ZUWEISUNGEN.Mandant = :Mandant and GEODATEN.Satzart between "
               ":VonSatzart and :BisSatzart and GEODATEN.StartDatetime between :VonDatum and "
               ":BisDatum and (GEODATEN.StartDatetime <= ZUWEISUNGEN.DatumBis and "
               "GEODATEN.EndDatetime >= ZUWEISUNGEN.DatumAb) ") +
           filter;
}

void BindeGpsTeile(THvbQuery &q, int bereich, int mandant, double von, double bis)
{
    q.ParamByName(QStringLiteral("Bereich")).SetAsInteger(bereich);
    q.ParamByName(QStringLiteral("VonSatzart")).SetAsInteger(500);
    q.ParamByName(QStringLiteral("BisSatzart")).SetAsInteger(599);
    BindeZeitraum(q, mandant, von, bis);
}

QString KorrekturenSQL(const QString &filter)
{
    return QStringLiteral("Select EDITDIGITALEDATEN.* from EDITDIGITALEDATEN where Mandant = "
                          ":Mandant and Satzart = :Satzart and (Datum >= :VonDatum and "
                          "Datum <= :BisDatum) ") +
           filter;
}

QString SonstigeZeitenSQL(const QString &filter)
{
    return QStringLiteral("Select TAGE.* from TAGE where TAGE.Mandant = :Mandant and "
                          "TAGE.Satzart = :Satzart and TAGE.Datum between :VonDatum and "
                          ":BisDatum ") +
           filter;
}

void DateiDesTeils(const THvbQuery &r, TRecTagesdaten &teil, TPfade &pfade, TTempKopien *kopien)
{
    teil.Dateiname = r.FieldByName(QStringLiteral("Dateiname")).AsString();
    teil.Dateipfad = pfade.Expandiert(r.FieldByName(QStringLiteral("Dateipfad")).AsString());
    teil.Herkunft = r.FieldByName(QStringLiteral("Herkunft")).AsInteger();
    // The archive's name and folder are set first and serve as the fallback: takeOver replaces
    // them only once a copy was written. The origin remains that of the row.
    if (kopien)
        kopien->takeOver(r, teil.Dateiname, teil.Dateipfad);
}

// It is enough that the begin or the end of the activity falls into the period: for March, a file
// from 20 February to 5 March is found by its end. DTCODatei is selected because the temporary
// copy is written from it.
QString SDateienSQL(const QString &filter)
{
    return QStringLiteral("Select ID_Fahrzeug, AktivitaetVon, AktivitaetBis, Herkunft, "
                          "Dateiname, Dateipfad, DTCODatei from ARCHIVDATEIEN where Mandant "
                          "= :Mandant and Herkunft = :Herkunft and ((AktivitaetVon >= "
                          ":AktivitaetVon1 and AktivitaetVon <= :AktivitaetVon2)  or  "
                          "(AktivitaetBis >= :AktivitaetBis1 and AktivitaetBis <= "
                          ":AktivitaetBis2)) ") +
           filter;
}

// The same two dates are bound twice because the select uses a separate parameter name in each
// place. Origin 12 is the one that DateiAnzeigename marks with "S:".
void BindeSDateien(THvbQuery &q, int mandant, double von, double bis)
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("Herkunft")).SetAsInteger(12);
    q.ParamByName(QStringLiteral("AktivitaetVon1")).SetAsDateTime(von);
    q.ParamByName(QStringLiteral("AktivitaetVon2")).SetAsDateTime(bis);
    q.ParamByName(QStringLiteral("AktivitaetBis1")).SetAsDateTime(von);
    q.ParamByName(QStringLiteral("AktivitaetBis2")).SetAsDateTime(bis);
}

// Tagesteil does not fit here, as this select names its times differently and has no Satzart
// column; the kind is therefore set to a fixed value. The period may span several days, so it
// still has to be split before it goes into day cells.
TRecTagesdaten SDateiTeil(const THvbQuery &r, bool lokal, TPfade &pfade, TTempKopien *kopien)
{
    TRecTagesdaten t;
    t.Satzart = 120;
    t.ID_Stamm = r.FieldByName(QStringLiteral("ID_Fahrzeug")).AsInteger();
    t.Beginn = TeilZeit(r, "AktivitaetVon", lokal);
    t.Ende = TeilZeit(r, "AktivitaetBis", lokal);
    DateiDesTeils(r, t, pfade, kopien);
    return t;
}

} // namespace ArchivAnzeige
