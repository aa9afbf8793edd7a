/*
 * Rewrites a fixed-column file of other times as a semicolon-separated exchange file under the
 * same name. KonvertiereORLIX reads all bytes, stores them under a stamped backup name, passes the
 * text to ConvertOrlixLines and only then replaces the file. A line that cannot be used is
 * reported and counted in OrlixResult while the rest go on. Card lookup, group codes, user and
 * clock come in through OrlixContext, so the conversion itself touches neither database nor disk.
 */
#include "un_KonvertiereORLIX.h"

#include "tu_Karten.h"
#include "tu_hlib.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <map>

namespace {

// Record kind of a day row that carries other times.
constexpr int kTagSatzart = 400;
// 23:59:59.999 as a part of a day: the stamp keeps whole seconds and reads 23:59:59.
constexpr double kTagEnde = (86399.0 + 0.999) / 86400.0;

// Fills the first "%s" with a and the next one, if there is one, with b. The text must hold at
// least one "%s", since its position is used unchecked.
QString fehlerText(const char *text, const QString &a, const QString &b = QString())
{
    QString t = QString::fromUtf8(text);
    t.replace(t.indexOf(QLatin1String("%s")), 2, a);
    if (t.contains(QLatin1String("%s")))
        t.replace(t.indexOf(QLatin1String("%s")), 2, b);
    return t;
}

// Accepts the characters 0 to 9 alone; both length limits are inclusive.
bool allDigits(const QString &text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

TDateTime ParseOrlixDate(const QString &text, TDateTime heute)
{
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || !allDigits(parts[0], 1, 2) || !allDigits(parts[1], 1, 2) ||
        !allDigits(parts[2], 1, 4))
        return 0;
    int year = parts[2].toInt();
    // One or two digits are placed in a window of a hundred years. With heute in 2024, first is
    // 1974 and the century added is 1900: "74" stays 1974, "73" gives 1973, lies below first and
    // becomes 2073. Three or four digits are taken as written.
    if (parts[2].size() <= 2) {
        int y, m, d, h, n, s, z;
        DecodeDateTime(heute, y, m, d, h, n, s, z);
        const int first = y - 50;
        year += first - first % 100;
        if (year < first)
            year += 100;
    }
    bool ok = false;
    const TDateTime date =
        EncodeDateTime(year, parts[1].toInt(), parts[0].toInt(), 0, 0, 0, 0, &ok);
    // A day that does not exist, such as 31.02., passes the digit checks and is refused here by
    // way of ok.
    return ok ? date : 0;
}

OrlixResult ConvertOrlixLines(const QStringList &lines, const OrlixContext &context)
{
    OrlixResult result;
    const QString sep = QStringLiteral(";");
    result.Lines << JoinValues({"000", "DROVANA"}, sep, true);
    // Taken once, so all records of a run carry the same stamp and all dates share one century
    // window.
    const TDateTime jetzt = context.Clock ? context.Clock() : Now();
    const QString jetztStamp = DateTimeToStampStr(jetzt);
    const QString nullStamp = DateTimeToStampStr(0);
    const QString &benutzer = context.Benutzer;
    // Holds found cards only. An unknown number is looked up again on each of its lines, and each
    // of them gets its own error entry.
    std::map<QString, int> karten;
    int nummer = 0;

    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // mid() beyond the end of a line gives a short or empty text: a line cut off before the
        // date fails the date check, one that ends after the date counts as having no code.
        const QString kartennummer = line.mid(0, 16);
        const TDateTime datum = ParseOrlixDate(line.mid(16, 8), jetzt);
        const QString code = line.mid(24, 1).trimmed();
        if (datum <= 0) {
            result.Fehler << fehlerText("Datum fehlerhaft, der Datensatz \"%s\" konnte nicht "
                                        "verarbeitet werden.",
                                        line);
        }
        int karte = -1;
        if (const auto it = karten.find(kartennummer); it != karten.end()) {
            karte = it->second;
        } else {
            karte = context.FindCard ? context.FindCard(kartennummer) : -1;
            if (karte >= 0)
                karten.emplace(kartennummer, karte);
            else
                result.Fehler << fehlerText("Fahrerkarte %s nicht gefunden, der Datensatz \"%s\" "
                                            "konnte nicht verarbeitet werden.",
                                            kartennummer, line);
        }
        int gruppe = -1;
        if (!code.isEmpty()) {
            // Searched from 9 down to the first hit, so if groups 3 and 7 share a code, 7 is
            // taken. An empty group code cannot match, because code is not empty here.
            for (int g = 9; g >= 0 && gruppe < 0; --g) {
                if (context.Kuerzel[g].compare(code, Qt::CaseInsensitive) == 0)
                    gruppe = g;
            }
            if (gruppe < 0)
                result.Fehler << fehlerText("Zeitart \"%s\" nicht definiert, der Datensatz \"%s\" "
                                            "konnte nicht verarbeitet werden.",
                                            code, line);
        }
        // The three checks above all run before this point, so one line can leave up to three
        // entries in Fehler but adds just one to Fehleranzahl.
        if (datum <= 0 || karte < 0 || (!code.isEmpty() && gruppe < 0)) {
            ++result.Fehleranzahl;
            continue;
        }

        const QString von = DateTimeToStampStr(datum);
        const QString bis = DateTimeToStampStr(datum + kTagEnde);
        // Both lambdas take the next value of nummer for each record. A first line with a code
        // uses 0 to 3, a following line without one 4 and 5; rejected lines use none.
        const auto tag = [&](const char *satzart) {
            result.Lines << JoinValues({satzart,     nummer++,   context.Mandant,
                                        kTagSatzart, karte,      -1,
                                        von,         von,        bis,
                                        0,           0,          0,
                                        -1,          jetztStamp, benutzer,
                                        jetztStamp,  benutzer,   nullStamp,
                                        "",          0,          0,
                                        0,           0,          0,
                                        0,           ""},
                                       sep, true);
        };
        const auto zeit = [&](const char *satzart, int g) {
            result.Lines << JoinValues({satzart, nummer++, context.Mandant, karte, von, von, bis, g,
                                        "", "", jetztStamp, benutzer, 0, 0, 0, 0, 0, 0},
                                       sep, true);
        };
        tag("146");
        // Without a code the line yields records 146 and 125, the latter with group -1. With a
        // code it yields 146, 126, 141 and 120, in this order.
        if (code.isEmpty()) {
            zeit("125", -1);
        } else {
            zeit("126", gruppe);
            tag("141");
            zeit("120", gruppe);
        }
    }
    return result;
}

QString GetSicherungsDateiname(const QString &dateiname, TDateTime jetzt)
{
    const QFileInfo info(dateiname);
    const QString suffix = info.suffix();
    QString ohne = dateiname;
    // The extra 1 is the dot. "a/zeiten.txt" becomes "a/zeiten_20240305101500.txt", with the path
    // kept as given.
    if (!suffix.isEmpty())
        ohne.chop(suffix.size() + 1);
    return ohne + u'_' + DateTimeToStampStr(jetzt) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

QString KonvertiereORLIX(const QString &dateiname, const OrlixContext &context, OrlixResult &result)
{
    // Clears what an earlier call left in the caller's object.
    result = OrlixResult();
    QFile in(dateiname);
    if (!in.open(QIODevice::ReadOnly)) {
        result.Fehler << QStringLiteral("Datei %1 kann nicht gelesen werden: %2")
                             .arg(dateiname, in.errorString());
        return QString();
    }
    const QByteArray inhalt = in.readAll();
    in.close();

    const auto clock = context.Clock ? context.Clock : std::function<TDateTime()>(Now);
    QString sicherung = GetSicherungsDateiname(dateiname, clock());
    // The stamp counts whole seconds, so a second run within the same second meets an existing
    // name and waits for the next one. This relies on a clock that moves on.
    while (QFile::exists(sicherung)) {
        QThread::msleep(250);
        sicherung = GetSicherungsDateiname(dateiname, clock());
    }
    // QSaveFile puts the file in place only on commit, so a failed backup leaves no half-written
    // file under that name, and the delivered file is not yet touched.
    QSaveFile backup(sicherung);
    if (!backup.open(QIODevice::WriteOnly) || backup.write(inhalt) != inhalt.size() ||
        !backup.commit()) {
        result.Fehler << QStringLiteral("Sicherungsdatei %1 kann nicht geschrieben werden: %2")
                             .arg(sicherung, backup.errorString());
        return QString();
    }

    // Already in exchange format: result stays empty and the file as it is, though the backup has
    // been written by now.
    if (inhalt.startsWith("000;DROVANA"))
        return sicherung;

    QString text = QString::fromUtf8(inhalt);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result = ConvertOrlixLines(text.split(u'\n'), context);

    QSaveFile out(dateiname);
    const QByteArray neu =
        (result.Lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    // Without a commit the delivered content stays. This failure is counted and the backup name
    // still returned, whereas the two failures above return an empty name and leave Fehleranzahl
    // at 0.
    if (!out.open(QIODevice::WriteOnly) || out.write(neu) != neu.size() || !out.commit()) {
        result.Fehler << QStringLiteral("Datei %1 kann nicht geschrieben werden: %2")
                             .arg(dateiname, out.errorString());
        ++result.Fehleranzahl;
    }
    return sicherung;
}

std::function<int(const QString &)> OrlixCardLookup(tuKarten &karten, int mandant)
{
    // The returned function refers to karten, which must outlive it. Results other than 1 and 2
    // are turned into -1, which ConvertOrlixLines reports as card not found.
    return [&karten, mandant](const QString &kartennummer) {
        int id = -1;
        const int gefunden = karten.FindKartennummerMandant(mandant, kartennummer, id);
        return gefunden == 1 || gefunden == 2 ? id : -1;
    };
}
