#include "un_ArchivDateinamen.h"

#include "db_params.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QDir>

namespace {

/** A date-time as text; the format's letters y, M, d, H, m, s are filled with leading zeros. */
QString FormatDatum(double wert, const char *format)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (!DecodeDateTime(wert, y, mo, d, h, mi, s, ms))
        y = mo = d = h = mi = s = 0;
    const auto zwei = [](int v) {
        return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
    };
    QString out;
    for (const char *p = format; *p; ++p) {
        switch (*p) {
        case 'Y': // four-digit year
            out += QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
            break;
        case 'y':
            out += zwei(y);
            break;
        case 'M':
            out += zwei(mo);
            break;
        case 'd':
            out += zwei(d);
            break;
        case 'H':
            out += zwei(h);
            break;
        case 'm':
            out += zwei(mi);
            break;
        case 's':
            out += zwei(s);
            break;
        default:
            out += QLatin1Char(*p);
        }
    }
    return out;
}

bool IstVerboten(char32_t c)
{
    return c <= 34 || c == U'*' || c == U'/' || c == U':' || c == U'<' || c == U'>' || c == U'?' ||
           c == U'\\' || c == U'|' || c >= 127;
}

/** The cleaned form of a file name (no directory part: every "/" is replaced as well). */
QString BereinigeName(const QString &name, const QString &ersatz)
{
    QString out;
    out.reserve(name.size());
    for (const char32_t c : name.toUcs4()) {
        if (IstVerboten(c))
            out += ersatz;
        else
            out += QChar(char16_t(c));
    }
    return out;
}

} // namespace

QString GetPlatzhalterWert(const QString &platzhalter, std::uint8_t herkunft,
                           const TRecImportdatei &rec)
{
    QString schluessel = platzhalter;
    int laenge = 0;
    const int doppelpunkt = platzhalter.indexOf(QLatin1Char(':'));
    if (doppelpunkt >= 0) {
        schluessel = platzhalter.left(doppelpunkt);
        bool ok = false;
        laenge = platzhalter.mid(doppelpunkt + 1).trimmed().toInt(&ok);
        if (!ok)
            laenge = 0;
    }

    QString wert;
    if (schluessel == QLatin1String("FEDATUM") || schluessel == QLatin1String("DATUM")) {
        double datum = rec.FEDatum;
        if (herkunft >= 3 && herkunft <= 6)
            datum = rec.DownloadDatum > 1.0 ? rec.DownloadDatum : rec.ImportdateiDatum;
        wert = FormatDatum(datum, "YMd_Hms");
    } else if (schluessel == QLatin1String("LAKTDATUM")) {
        wert = FormatDatum(rec.LtzAktivitaet > 1.0 ? rec.LtzAktivitaet : rec.ImportdateiDatum,
                           "YMd_Hms");
    } else if (schluessel == QLatin1String("DATUMZEIT")) {
        wert = FormatDatum(rec.ImportdateiDatum, "yMdHm");
    } else if (schluessel == QLatin1String("VRN")) {
        wert = rec.VRN.trimmed();
    } else if (schluessel == QLatin1String("VRN2")) {
        wert = rec.VRN2.trimmed();
    } else if (schluessel == QLatin1String("VIN")) {
        wert = rec.VIN.trimmed();
    } else if (schluessel == QLatin1String("VORNAME")) {
        wert = rec.Vorname.trimmed();
    } else if (schluessel == QLatin1String("NACHNAME")) {
        wert = rec.Nachname.trimmed();
    } else if (schluessel == QLatin1String("KARTENNR")) {
        wert = rec.KartenNr;
    } else if (schluessel == QLatin1String("MANDANT")) {
        wert = QStringLiteral("%1").arg(rec.Mandant, 4, 10, QLatin1Char('0'));
        if (rec.Mandant < 0) // "%4.4d" of a negative number: the sign, then four digits
            wert = QStringLiteral("-%1").arg(-qint64(rec.Mandant), 4, 10, QLatin1Char('0'));
    } else if (schluessel == QLatin1String("LAND")) {
        wert = GetNationText(rec.Land).leftJustified(3, QLatin1Char('_'), true);
    } else if (schluessel == QLatin1String("LAND2")) {
        wert = GetNationText(rec.Land);
    } else {
        wert = QLatin1Char('<') +
               (doppelpunkt >= 0 ? platzhalter.mid(doppelpunkt + 1) : platzhalter) +
               QLatin1Char('>');
    }
    if (laenge > 0)
        wert = wert.left(laenge);
    return wert;
}

QString BuildDateiname(std::uint8_t herkunft, const QString &verzeichnis,
                       const TRecImportdatei &rec)
{
    QString ergebnis;
    QStringView rest(rec.Dateimaske);
    while (!rest.isEmpty()) {
        const qsizetype auf = rest.indexOf(QLatin1Char('<'));
        if (auf < 0) {
            ergebnis += rest;
            break;
        }
        ergebnis += rest.left(auf);
        rest = rest.mid(auf);
        const qsizetype zu = rest.indexOf(QLatin1Char('>'));
        if (zu < 0) {
            ergebnis += rest;
            break;
        }
        const QString platzhalter = rest.mid(1, zu - 1).toString().toUpper();
        rest = rest.mid(zu + 1);
        ergebnis += GetPlatzhalterWert(platzhalter, herkunft, rec);
    }

    // The whole expansion is one file name: values from the file or the tenant can name no
    // folder, and a name that would mean the folder itself or its parent is refused.
    const QString name = BereinigeName(ergebnis, QStringLiteral("-"));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    if (verzeichnis.isEmpty())
        return name;
    return AddBackslash(verzeichnis) + name;
}

QString BereinigeDateiname(const QString &pfad, const QString &ersatz)
{
    const qsizetype trenner = pfad.lastIndexOf(QLatin1Char('/'));
    const QString name = BereinigeName(pfad.mid(trenner + 1), ersatz);
    if (trenner < 0)
        return name;
    return AddBackslash(pfad.left(trenner)) + name;
}

QString GetStandardArchivVerzeichnis(int mandant)
{
    return QStringLiteral("archiv/m%1").arg(mandant, 4, 10, QLatin1Char('0'));
}

QString ExpandArchivPfad(const QString &pfad)
{
    if (pfad.isEmpty())
        return GetDBPfad();
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/')); // the stored notation of older rows
    if (QDir::isAbsolutePath(p))
        return p;
    return AddBackslash(GetDBPfad()) + p;
}
