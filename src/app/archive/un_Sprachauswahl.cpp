/*
 * Reads the semicolon-separated language list sprache.cfg into entries, filters them by a
 * callback, and switches the program's language for the length of a print. readLanguageChoice
 * supplies the filter for prints, readLanguageList puts German in front, and ParseSprachCfg hands
 * each line to ParseSprachauswahl. The parsing keeps no state; PrintLanguageGuard alone changes
 * the program-wide language code and folder, which its destructor puts back.
 */
#include "un_Sprachauswahl.h"

#include "upCodepage.h"
#include "uplang.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// True for an empty text as well, which lets the empty code of German through ParseSprachauswahl.
bool nurZiffern(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool hatDatei(const QDir &dir, const QString &name)
{
    // The folder is listed and compared name by name because a direct lookup would miss
    // "form348.LNG" on a case-sensitive file system.
    const QStringList files = dir.entryList(QDir::Files);
    return std::any_of(files.begin(), files.end(),
                       [&](const QString &f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

bool ParseSprachauswahl(const QString &line, TObjSprachauswahl &entry)
{
    const QString text = line.trimmed();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return false;
    const QStringList fields = text.split(QLatin1Char(';'));
    if (fields.size() < 2)
        return false;
    QString code = fields.at(0).trimmed();
    if (code.size() > 3 || !nurZiffern(code))
        return false;
    // Padding makes "48" into "048", the form used for the folder and file names; an empty code
    // stays empty and does not become "000".
    if (!code.isEmpty())
        code = code.rightJustified(3, QLatin1Char('0'));
    // value() gives an empty string past the last field, so a short line falls back to 1 just as a
    // bad number does: with a maximum of 6, "4" stays 4 and "7" becomes 1.
    const auto zahl = [&fields](int index, int maximum) {
        bool ok = false;
        const int value = fields.value(index).trimmed().toInt(&ok);
        return ok && value >= 1 && value <= maximum ? value : 1;
    };
    TObjSprachauswahl result;
    result.Code = code;
    result.Name = fields.at(1).trimmed();
    result.Land = fields.value(2).trimmed();
    result.DatumFormat = zahl(3, 6);
    result.TrennerDatum = zahl(4, 3);
    result.TrennerZeit = zahl(5, 1);
    result.TrennerDatumZeit = zahl(6, 1);
    result.TrennerDezimal = zahl(7, 2);
    entry = result;
    return true;
}

bool IstDruckSprache(const QString &code)
{
    static const QStringList codes = {QStringLiteral("348"), QStringLiteral("203"),
                                      QStringLiteral("826"), QStringLiteral("250"),
                                      QStringLiteral("792"), QStringLiteral("208")};
    return codes.contains(code);
}

std::vector<TObjSprachauswahl> ParseSprachCfg(QByteArrayView content,
                                              const std::function<bool(const QString &)> &offered)
{
    std::vector<TObjSprachauswahl> entries;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    // The error state is known only after decoding, so the whole content is decoded again as
    // Windows-1252 if one byte sequence was invalid.
    if (utf8.hasError())
        text = Windows1252ToStr(content);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        TObjSprachauswahl entry;
        // An empty offered function keeps no entry at all.
        if (ParseSprachauswahl(line, entry) && offered && offered(entry.Code))
            entries.push_back(entry);
    }
    return entries;
}

bool SprachdateienVorhanden(const QString &lngDir, const QString &code)
{
    // German has no language files of its own to look for.
    if (code.isEmpty())
        return true;
    const QDir dir(QDir(lngDir).filePath(code));
    return dir.exists() && hatDatei(dir, QStringLiteral("Form") + code + QStringLiteral(".lng")) &&
           hatDatei(dir, QStringLiteral("Text") + code + QStringLiteral(".lng"));
}

std::vector<TObjSprachauswahl> readLanguageList(const QString &lngDir,
                                                const std::function<bool(const QString &)> &offered,
                                                const QString &deutsch)
{
    std::vector<TObjSprachauswahl> list;
    TObjSprachauswahl german;
    ParseSprachauswahl(QStringLiteral(";%1;;1;1;1;1;1;").arg(deutsch), german);
    list.push_back(german);
    QFile file(QDir(lngDir).filePath(QStringLiteral("sprache.cfg")));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    // A language list is a few lines; anything beyond 1 MB is not one.
    const QByteArray content = file.read(1 << 20);
    const auto entries = ParseSprachCfg(content, offered);
    list.insert(list.end(), entries.begin(), entries.end());
    return list;
}

std::vector<TObjSprachauswahl> readLanguageChoice(const QString &lngDir)
{
    return readLanguageList(
        lngDir,
        [&](const QString &code) {
            // The code test comes first and spares the folder listing for other codes; it also
            // drops an entry with an empty code, so German is not listed twice.
            return IstDruckSprache(code) && SprachdateienVorhanden(lngDir, code);
        },
        QStringLiteral("Deutsch"));
}

QString PrintLanguageFolder(const QString &lngDir)
{
    if (!lngDir.isEmpty())
        return lngDir;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lng"));
}

PrintLanguageGuard::PrintLanguageGuard(const QString &code, const QString &lngDir)
    : m_code(LanguageCode()), m_dir(LanguageDir())
{
    // Code and folder both use the trimmed text, so they cannot disagree; the previous values were
    // already taken by the initializers.
    const QString trimmed = code.trimmed();
    SetLanguageCode(trimmed);
    SetLanguageDir(QDir(lngDir).filePath(trimmed));
}

PrintLanguageGuard::~PrintLanguageGuard()
{
    SetLanguageCode(m_code);
    SetLanguageDir(m_dir);
}
