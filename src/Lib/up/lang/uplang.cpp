#include "uplang.h"

#include "settings_file.h"
#include "tu_hclasslib.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "tu_localty.h"
#include "upCodepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace {

constexpr int LngArten = 5;
constexpr int CacheLimit = 50;

std::atomic<std::int64_t> recordReads{0};

/** One record with its checked fields. */
struct TLngSatz
{
    int Art = 0;      // 1..8 ("01".."08"); other numbers are records of unknown kind
    int Position = 0; // position inside the entry, from 1
    int Eintrag = 0;
    QByteArray Text;
};

/** A two-digit number field; false for anything but two ASCII digits. */
bool TwoDigits(const char *p, int &value)
{
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return false;
    value = (p[0] - '0') * 10 + (p[1] - '0');
    return true;
}

/**
 * Decodes one record. A record whose kind, position or length is not two digits, or whose
 * length exceeds the text field, is damaged: the file cannot be trusted there.
 */
bool DecodeSatz(const char *raw, TLngSatz &satz)
{
    int length = 0;
    if (!TwoDigits(raw, satz.Art) || !TwoDigits(raw + 2, satz.Position) ||
        !TwoDigits(raw + 6, length) || length > LngRecordText)
        return false;
    satz.Eintrag = 0;
    if (satz.Art == 1 && !TwoDigits(raw + 4, satz.Eintrag))
        return false;
    satz.Text = QByteArray(raw + 8, length);
    return true;
}

/** Records of a language file, read one at a time from an open file. */
class FileRecords
{
public:
    explicit FileRecords(QFile &file) : m_file(file) {}
    std::int64_t Count() const { return m_file.size() / LngRecordSize; }
    bool Read(std::int64_t index, TLngSatz &satz)
    {
        if (index < 0 || index >= Count())
            return false;
        char raw[LngRecordSize];
        ++recordReads;
        if (!m_file.seek(index * LngRecordSize) || m_file.read(raw, LngRecordSize) != LngRecordSize)
            return false;
        return DecodeSatz(raw, satz);
    }

private:
    QFile &m_file;
};

/** Records of a language file held in memory. */
class ByteRecords
{
public:
    explicit ByteRecords(const QByteArray &bytes) : m_bytes(bytes) {}
    std::int64_t Count() const { return m_bytes.size() / LngRecordSize; }
    bool Read(std::int64_t index, TLngSatz &satz)
    {
        if (index < 0 || index >= Count())
            return false;
        ++recordReads;
        return DecodeSatz(m_bytes.constData() + index * LngRecordSize, satz);
    }

private:
    const QByteArray &m_bytes;
};

/**
 * The key of the entry that holds record index, and that entry's start; -1 when the records
 * cannot be read, hold no entry start before index, or the key runs into the end of the file.
 */
template <typename Records>
std::int64_t ReadLngKey(Records &records, std::int64_t index, QByteArray &key)
{
    TLngSatz satz;
    if (!records.Read(index, satz))
        return -1;
    std::int64_t start = index;
    if (satz.Art != 1 && satz.Position > 0) {
        start = index + 1 - satz.Position; // never after index: position counts from 1
        if (!records.Read(start, satz))
            return -1;
    }
    while (satz.Art != 1) {
        if (--start < 0 || !records.Read(start, satz))
            return -1;
    }
    key = satz.Text;
    for (std::int64_t i = start + 1;; ++i) {
        if (!records.Read(i, satz))
            return -1;
        if (satz.Art != 2)
            break;
        key += satz.Text;
    }
    return start;
}

/**
 * Index of the entry with the key, or -1. A binary search whose number of steps is fixed by
 * the file size, then a walk back over the remaining range: both end even in a file whose
 * keys are not sorted (the key is then simply not found).
 */
template <typename Records> std::int64_t FindLngKey(Records &records, const QByteArray &key)
{
    const std::int64_t n = records.Count();
    std::int64_t lo = 0;
    std::int64_t hi = n - 1;
    QByteArray found;
    for (std::int64_t step = 2 * n; step > 0; step /= 2) {
        if (lo > hi)
            return -1;
        const std::int64_t mid = (lo + hi) / 2;
        const std::int64_t s = ReadLngKey(records, mid, found);
        if (s < 0)
            return -1;
        const int c = std::memcmp(key.constData(), found.constData(),
                                  std::size_t(qMin(key.size(), found.size())));
        const int order = c != 0 ? c : (key.size() < found.size() ? -1 : key.size() > found.size());
        if (order == 0)
            return s;
        if (order > 0)
            lo = s;
        else
            hi = s - 1;
    }
    while (lo < hi) {
        const std::int64_t s = ReadLngKey(records, hi, found);
        if (s < 0)
            return -1;
        if (found == key)
            return s;
        hi = s - 1;
    }
    return -1;
}

/** Reads the entry starting at index; false when a record of it cannot be read. */
template <typename Records>
bool ReadLngEntry(Records &records, std::int64_t index, TLangRecord &entry)
{
    entry = TLangRecord();
    TLngSatz satz;
    bool started = false;
    for (std::int64_t i = index; i < records.Count(); ++i) {
        if (!records.Read(i, satz))
            return false;
        if (satz.Art == 1) {
            if (started)
                return true; // the next entry
            started = true;
            entry.Eintrag = satz.Eintrag;
            entry.Key = satz.Text;
            continue;
        }
        if (!started)
            continue;
        switch (satz.Art) {
        case 2:
            entry.Key += satz.Text;
            break;
        case 3:
            entry.Text1 = satz.Text;
            break;
        case 4:
            entry.Text1 += satz.Text;
            break;
        case 5:
            entry.Uebersetzung = satz.Text;
            break;
        case 6:
            entry.Uebersetzung += satz.Text;
            break;
        case 7:
            entry.Text3 = satz.Text;
            break;
        case 8:
            entry.Text3 += satz.Text;
            break;
        default:
            break; // other kinds are skipped
        }
    }
    return started;
}

struct TLangCacheText
{
    QString Text;
    bool Found = false;
};

enum class FileState { Untested, Present, Missing };

/** Files up to this size are held in memory while open. */
constexpr qint64 MaxLoadedFile = 64 * 1024 * 1024;

/** An open language file: the handle, and the content when it was read at once. */
struct TOpenLngFile
{
    QFile file;
    QByteArray content;
    bool loaded = false;
};

struct TLangState
{
    std::mutex lock;
    bool ending = false;
    bool settingsRead = false;
    QString code;
    QString folder;
    QString iniFile;
    QHash<QString, TLangCacheText> primary[LngArten];
    QHash<QString, TLangCacheText> secondary[LngArten];
    FileState fileState[LngArten] = {};
    QString resolved[LngArten];
    QHash<QString, std::shared_ptr<TOpenLngFile>> openFiles; // by upper-case full file name
    int datumFormat = 1;
    int trennerDatum = 1;
    int trennerZeit = 1;
    int trennerDatumZeit = 1;
    int trennerDezimal = 1;
    bool lngTest = false;

    ~TLangState() { ending = true; }

    void CloseAndForget()
    {
        openFiles.clear();
        for (int i = 0; i < LngArten; ++i) {
            primary[i].clear();
            secondary[i].clear();
            fileState[i] = FileState::Untested;
            resolved[i].clear();
        }
    }
};

TLangState &State()
{
    static TLangState state;
    return state;
}

/**
 * The file of that name in the folder, its name compared ignoring case ("Text826.lng" is
 * "TEXT826.LNG"); empty when there is none.
 */
QString FindFileIgnoringCase(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

void PutLngCache(TLangState &s, int art, const QString &key, const QString &text, bool found)
{
    if (s.primary[art].size() > CacheLimit) {
        s.primary[art] = std::move(s.secondary[art]);
        s.secondary[art] = QHash<QString, TLangCacheText>();
    }
    s.primary[art].insert(key, TLangCacheText{text, found});
}

QByteArray KeyBytes(const QString &key)
{
    return StrToWindows1252(key);
}

/** Reads key from the open file; false when not found (text unchanged). */
bool ReadLngText(TLangState &s, const QString &fileName, const QString &key, QString &text)
{
    const QString id = fileName.toUpper();
    std::shared_ptr<TOpenLngFile> open = s.openFiles.value(id);
    if (!open) {
        open = std::make_shared<TOpenLngFile>();
        open->file.setFileName(fileName);
        if (!open->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return false;
        // A file of usual size is read once: the search then costs no system call per record.
        if (open->file.size() <= MaxLoadedFile) {
            open->content = open->file.readAll();
            open->loaded = open->content.size() == open->file.size();
        }
        s.openFiles.insert(id, open);
    }
    const QByteArray wanted = KeyBytes(key);
    TLangRecord entry;
    bool found = false;
    if (open->loaded) {
        ByteRecords records(open->content);
        const std::int64_t start = FindLngKey(records, wanted);
        found = start >= 0 && ReadLngEntry(records, start, entry);
    } else {
        FileRecords records(open->file);
        const std::int64_t start = FindLngKey(records, wanted);
        found = start >= 0 && ReadLngEntry(records, start, entry);
    }
    if (!found)
        return false;
    text = Windows1252ToStr(entry.Uebersetzung);
    if (s.lngTest && text.isEmpty()) {
        text = key.toUpper();
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        if (bar >= 0)
            text = text.mid(bar + 1);
    }
    return true;
}

void ReadSettingsLocked(TLangState &s)
{
    s.settingsRead = true;
    for (int i = 0; i < LngArten; ++i) {
        s.primary[i].clear();
        s.secondary[i].clear();
        s.fileState[i] = FileState::Untested;
        s.resolved[i].clear();
    }
    const THVelmoraPathExpander expander;
    QString code = QStringLiteral("$(COUNTRY)");
    s.code = expander.Expand(code) && code != QStringLiteral("$(COUNTRY)") ? code : QString();
    QString folder = QStringLiteral("$(LNG)");
    s.folder = expander.Expand(folder) && folder != QStringLiteral("$(LNG)") && !folder.isEmpty()
                   ? QDir::fromNativeSeparators(folder) + QLatin1Char('/')
                   : QString();
    const THVelmoraIni ini(s.iniFile);
    const QString section = QStringLiteral("SYSTEM");
    s.datumFormat = ini.ReadInteger(section, QStringLiteral("DATUMFORMAT"), 1);
    s.trennerDatum = ini.ReadInteger(section, QStringLiteral("TRENNERDATUM"), 1);
    s.trennerZeit = ini.ReadInteger(section, QStringLiteral("TRENNERZEIT"), 1);
    s.trennerDatumZeit = ini.ReadInteger(section, QStringLiteral("TRENNERDATUMZEIT"), 1);
    s.trennerDezimal = ini.ReadInteger(section, QStringLiteral("TRENNERDEZIMAL"), 1);
    s.lngTest = ini.ReadInteger(section, QStringLiteral("LNGTEST"), 0) == 1;
}

void EnsureSettings(TLangState &s)
{
    if (!s.settingsRead)
        ReadSettingsLocked(s);
}

std::optional<QString> LookupForTranslateText(int art, const QString &key)
{
    QString text;
    if (GetLanguageText(art, key, text))
        return text;
    return std::nullopt;
}

int HexValue(QChar c)
{
    // Looked up in "123456789ABCDEF": "0" and anything that is no hexadecimal digit count as 0.
    static const QString Digits = QStringLiteral("123456789ABCDEF");
    return int(Digits.indexOf(c.toUpper())) + 1;
}

} // namespace

void SetLanguageCode(const QString &code)
{
    {
        TLangState &s = State();
        const std::lock_guard guard(s.lock);
        EnsureSettings(s);
        s.code = code.trimmed();
        s.CloseAndForget();
    }
    // TranslateText asks the language files from now on; without a code they answer nothing.
    SetLanguageTextLookup(code.trimmed().isEmpty() ? TLanguageTextLookup()
                                                   : TLanguageTextLookup(LookupForTranslateText));
}

QLocale LanguageLocale(const QString &code)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    bool ok = false;
    const int country = code.trimmed().toInt(&ok);
    if (!ok)
        return german;
    for (const THLocalCountry &row : THLocalCountryTable()) {
        if (row.Code != country)
            continue;
        const char letters[] = {char(row.Language >> 8), char(row.Language & 0xFF)};
        const QLocale::Language language = QLocale::codeToLanguage(QString::fromLatin1(letters, 2));
        if (language == QLocale::AnyLanguage)
            return german;
        // The country by its English name, as Qt names it; else the language's main country.
        for (const QLocale &l :
             QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory)) {
            if (QLocale::territoryToString(l.territory()) == QLatin1String(row.Name))
                return l;
        }
        return QLocale(language);
    }
    return german;
}

QString ShortDayName(TDateTime date)
{
    const int d = DayOfWeekISO(date);
    return d >= 1 && d <= 7 ? QLocale().dayName(d, QLocale::ShortFormat) : QString();
}

QString LanguageCode()
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    return s.code;
}

void SetLanguageDir(const QString &folder)
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    s.folder = folder;
    s.CloseAndForget();
}

QString LanguageDir()
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    return s.folder;
}

void SetLanguageIni(const QString &iniFile)
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    s.iniFile = iniFile;
    s.CloseAndForget();
    ReadSettingsLocked(s);
}

void ReadLngSettings()
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    s.CloseAndForget();
    ReadSettingsLocked(s);
}

QString LngFileName(int art, const QString &code)
{
    switch (art) {
    case lngText:
        return QStringLiteral("TEXT%1.LNG").arg(code);
    case lngForm:
        return QStringLiteral("FORM%1.LNG").arg(code);
    case lngDict:
        return QStringLiteral("DICT%1_%2.LNG").arg(code, QStringLiteral("000"));
    case lngExpl:
        return QStringLiteral("EXPL%1.LNG").arg(code);
    case lngSyst:
        return QStringLiteral("SYST%1.LNG").arg(code);
    default:
        return QString();
    }
}

bool GetLanguageText(int art, const QString &key, QString &text)
{
    TLangState &s = State();
    if (art < 0 || art >= LngArten)
        return false;
    const std::lock_guard guard(s.lock);
    if (s.ending)
        return false;
    EnsureSettings(s);
    if (s.code.isEmpty() || s.folder.isEmpty())
        return false;
    const auto hit = s.primary[art].constFind(key);
    if (hit != s.primary[art].constEnd()) {
        if (hit->Found)
            text = hit->Text;
        if (!s.secondary[art].contains(key))
            s.secondary[art].insert(key, *hit);
        return hit->Found;
    }
    if (s.fileState[art] == FileState::Untested) {
        s.resolved[art] = FindFileIgnoringCase(s.folder, LngFileName(art, s.code));
        s.fileState[art] = s.resolved[art].isEmpty() ? FileState::Missing : FileState::Present;
    }
    if (s.fileState[art] == FileState::Missing)
        return false;
    QString found;
    const bool ok = ReadLngText(s, s.resolved[art], key, found);
    PutLngCache(s, art, key, found, ok);
    if (ok)
        text = found;
    return ok;
}

QString EscapeLngText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == 9)
            result += QStringLiteral("\\t");
        else if (u == 10)
            result += QStringLiteral("\\n");
        else if (u == 13)
            result += QStringLiteral("\\r");
        else if (u == '\\')
            result += QStringLiteral("\\\\");
        else if (u < 32)
            result += QStringLiteral("\\x") +
                      QStringLiteral("%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            result += c;
    }
    return result;
}

QString UnescapeLngText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 >= text.size()) {
            result += c;
            continue;
        }
        const QChar e = text.at(++i);
        switch (e.toUpper().unicode()) {
        case 'N':
            result += QChar(u'\n');
            break;
        case 'R':
            result += QChar(u'\r');
            break;
        case 'T':
            result += QChar(u'\t');
            break;
        case 'X': {
            int v = 0;
            for (int k = 0; k < 2; ++k)
                v = v * 16 + (i + 1 < text.size() ? HexValue(text.at(++i)) : 0);
            result += QChar(v);
            break;
        }
        case '$': {
            int v = 0;
            for (int k = 0; k < 4; ++k)
                v = v * 16 + (i + 1 < text.size() ? HexValue(text.at(++i)) : 0);
            result += QChar(v >> 8);
            result += QChar(v & 0xFF);
            break;
        }
        default:
            result += e; // "\\" gives one backslash, any other character itself
            break;
        }
    }
    return result;
}

QChar GetDatumFormatZeichen(int position)
{
    static const char *const Orders[6] = {"DMY", "YMD", "MDY", "YDM", "MYD", "DYM"};
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    if (position < 1 || position > 3 || s.datumFormat < 1 || s.datumFormat > 6)
        return QLatin1Char(' ');
    return QLatin1Char(Orders[s.datumFormat - 1][position - 1]);
}

QChar GetTrennerDatum()
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    switch (s.trennerDatum) {
    case 2:
        return QLatin1Char('/');
    case 3:
        return QLatin1Char('-');
    default:
        return QLatin1Char('.');
    }
}

QChar GetTrennerZeit()
{
    return QLatin1Char(':');
}

QChar GetTrennerDatumZeit()
{
    return QLatin1Char(' ');
}

bool LngTestMode()
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    return s.lngTest;
}

void SetDatumFormat(int datumFormat, int trennerDatum)
{
    TLangState &s = State();
    const std::lock_guard guard(s.lock);
    EnsureSettings(s);
    s.datumFormat = datumFormat;
    s.trennerDatum = trennerDatum;
}

std::int64_t LngRecordReads()
{
    return recordReads.load();
}

bool FindLngEntryInBytes(const QByteArray &content, const QByteArray &key, TLangRecord &entry)
{
    ByteRecords records(content);
    const std::int64_t start = FindLngKey(records, key);
    return start >= 0 && ReadLngEntry(records, start, entry);
}
