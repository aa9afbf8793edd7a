#include "un_Sprachauswahl.h"

#include "upCodepage.h"
#include "uplang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool nurZiffern(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool hatDatei(const QDir &dir, const QString &name)
{
    const QStringList files = dir.entryList(QDir::Files);
    return std::any_of(files.begin(), files.end(),
                       [&](const QString &f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

bool ParseSprachauswahl(const QString &line, TObjSprachauswahl &entry)
{
    const QStringList fields = line.split(QLatin1Char(';'));
    if (fields.size() < 2)
        return false;
    QString code = fields.at(0).trimmed();
    if (code.size() > 3 || !nurZiffern(code))
        return false;
    if (!code.isEmpty())
        code = code.rightJustified(3, QLatin1Char('0'));
    TObjSprachauswahl result;
    result.Code = code;
    result.Name = fields.at(1);
    result.Text = fields.value(2);
    static constexpr int maxima[5] = {6, 3, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const int value = fields.value(3 + i).trimmed().toInt(&ok);
        result.Werte[i] = ok && value >= 1 && value <= maxima[i] ? value : 1;
    }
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
                                              const std::function<bool(const QString &)> &available)
{
    std::vector<TObjSprachauswahl> entries;
    const QString text = Windows1252ToStr(content);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        TObjSprachauswahl entry;
        if (!ParseSprachauswahl(line, entry))
            continue;
        if (!IstDruckSprache(entry.Code) || !available || !available(entry.Code))
            continue;
        entries.push_back(entry);
    }
    return entries;
}

bool SprachdateienVorhanden(const QString &lngDir, const QString &code)
{
    if (code.isEmpty())
        return true;
    const QDir dir(QDir(lngDir).filePath(code));
    return dir.exists() && hatDatei(dir, QStringLiteral("Form") + code + QStringLiteral(".lng")) &&
           hatDatei(dir, QStringLiteral("Text") + code + QStringLiteral(".lng"));
}

std::vector<TObjSprachauswahl> LeseSprachauswahl(const QString &lngDir)
{
    std::vector<TObjSprachauswahl> list;
    TObjSprachauswahl deutsch;
    ParseSprachauswahl(QStringLiteral(";%1;;1;1;1;1;1;").arg(QStringLiteral("Deutsch")), deutsch);
    list.push_back(deutsch);
    QFile file(QDir(lngDir).filePath(QStringLiteral("sprache.cfg")));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    // A language list is a few lines; anything beyond 1 MB is not one.
    const QByteArray content = file.read(1 << 20);
    const auto entries = ParseSprachCfg(
        content, [&](const QString &code) { return SprachdateienVorhanden(lngDir, code); });
    list.insert(list.end(), entries.begin(), entries.end());
    return list;
}

PrintLanguageGuard::PrintLanguageGuard(const QString &code, const QString &lngDir)
    : m_code(LanguageCode()), m_dir(LanguageDir())
{
    const QString trimmed = code.trimmed();
    SetLanguageCode(trimmed);
    SetLanguageDir(QDir(lngDir).filePath(trimmed));
}

PrintLanguageGuard::~PrintLanguageGuard()
{
    SetLanguageCode(m_code);
    SetLanguageDir(m_dir);
}
