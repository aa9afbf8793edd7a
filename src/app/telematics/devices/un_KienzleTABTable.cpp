/*
 * Reads the quoted, comma-separated terminal table and works out where it lies on disk.
 * TABFilePath joins the service folder from the settings with a version from an INI file;
 * LoadDevices takes a path and turns the rows into items. Within the table class, OpenData
 * consumes the name line first, then each ReadRecord moves m_pos on and replaces the current
 * values. Names and values are parallel lists matched by index, and both the table and the items
 * search them through ValueOf.
 */
#include "un_KienzleTABTable.h"

#include "settings_file.h"
#include "upCodepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// When a name occurs twice, the first one wins. A name with no value at its index gives an empty
// string, because QStringList::value accepts an index past the end.
QString ValueOf(const QStringList &names, const QStringList &values, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return values.value(i);
    return {};
}

// An empty folder stays empty so that callers can still test for "not set"; a slash added to it
// would name the root directory.
QString WithSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

TKienzleTABTable::TKienzleTABTable() = default;

TKienzleTABTable::~TKienzleTABTable()
{
    Close();
}

bool TKienzleTABTable::Open(const QString &path)
{
    if (m_open)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return OpenData(f.readAll());
}

bool TKienzleTABTable::OpenData(const QByteArray &data)
{
    if (m_open)
        return false;
    m_data = data;
    m_pos = 0;
    // Has to be set before the name line is read, because ReadLine refuses to work on a closed
    // table.
    m_open = true;
    m_names.clear();
    m_values.clear();
    if (!ReadLine(m_names)) {
        Close();
        return false;
    }
    return true;
}

// The names and the last row's values survive a close and can still be queried; the next OpenData
// clears them.
void TKienzleTABTable::Close()
{
    m_open = false;
    m_data.clear();
    m_pos = 0;
}

// One line as a state machine over single bytes: 0 before a field, 1 inside quotes, 2 after a
// closing quote, 3 after a comma. A field counts once its comma is read.
bool TKienzleTABTable::ReadLine(QStringList &fields)
{
    fields.clear();
    if (!m_open)
        return false;
    QByteArray current;
    int state = 0;
    auto add = [&fields, &current] {
        fields << Windows1252ToStr(current);
        current.clear();
    };
    while (m_pos < m_data.size()) {
        const char c = m_data.at(m_pos++);
        const bool blank = c == ' ' || c == '\b';
        const bool lineEnd = c == '\r' || c == '\n';
        switch (state) {
        // Line breaks are skipped here, which drops empty lines and also the LF of a CR LF pair:
        // the CR ended the previous line, so the LF is the first byte this call sees.
        case 0:
            if (c == ',') {
                add();
                state = 3;
            } else if (c == '"') {
                state = 1;
            } else if (!blank && !lineEnd) {
                return false;
            }
            break;
        // A comma between quotes is plain data, while a line break there makes the line malformed.
        case 1:
            if (c == '"')
                state = 2;
            else if (lineEnd)
                return false;
            else
                current.append(c);
            break;
        case 2:
            // A second quote directly after a closing one stands for a literal quote, so "a""b",
            // yields the field a"b.
            if (c == '"') {
                current.append(c);
                state = 1;
            } else if (c == ',') {
                add();
                state = 3;
            } else if (blank) {
                state = 3; // the field waits for its comma
            } else if (lineEnd) {
                return true;
            } else {
                return false;
            }
            break;
        default:
            if (c == ',')
                add();
            else if (c == '"')
                state = 1;
            else if (lineEnd)
                return true;
            else if (!blank)
                return false;
            break;
        }
    }
    // A last line without its line break still counts (an editor may have dropped it).
    return state == 2 || state == 3;
}

bool TKienzleTABTable::ReadRecord()
{
    if (!ReadLine(m_values))
        return false;
    // Short rows are filled up with empty values so that each name has one: 5 names and 3 values
    // add 2 empty strings. Surplus values are kept but have no name to be found by.
    while (m_values.size() < m_names.size())
        m_values << QString();
    return true;
}

QString TKienzleTABTable::FieldValue(const QString &name) const
{
    return ValueOf(m_names, m_values, name);
}

void TKienzleTABTable::GetFields(QStringList &names, QStringList &values) const
{
    names = m_names;
    values = m_values;
}

QString TDownloadTerminalDeviceItem::Value(const QString &name) const
{
    return ValueOf(Names, Values, name);
}

QDateTime ParseTABDateTime(const QString &text)
{
    // The length test comes first because at() needs an index inside the text. Anything after the
    // 19th character is ignored.
    if (text.size() < 19 || text.at(2) != QLatin1Char('/') || text.at(5) != QLatin1Char('/') ||
        text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') ||
        text.at(16) != QLatin1Char(':'))
        return {};
    auto number = [&text](int from, int count) { return text.mid(from, count).toInt(); };
    // "05/03/2024 14:07:09" gives 5 March 2024, 14:07:09. Letters in place of the day, month or
    // year convert to 0, which makes the date and so the result invalid.
    return QDateTime(QDate(number(6, 4), number(3, 2), number(0, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2)));
}

bool GetGhostServiceFolder(QString &folder)
{
    folder = WithSlash(
        ReadIniString(QStringLiteral("DownloadTerminal"), QStringLiteral("GhostServiceFolder"), {})
            .trimmed());
    return !folder.isEmpty();
}

bool ReadTABVersion(const QString &folder, QString &version)
{
    version.clear();
    const QString file = WithSlash(folder) + QStringLiteral("CurrentVersion.INI");
    if (!QFileInfo::exists(file))
        return false;
    const QSettings ini(file, QSettings::IniFormat);
    version = ini.value(QStringLiteral("Version/Current")).toString().trimmed();
    return !version.isEmpty();
}

QString GetTerminalDownloadFolder()
{
    return WithSlash(ReadIniString(QStringLiteral("DownloadTerminal"),
                                   QStringLiteral("TerminalDownloadFolder"), {})
                         .trimmed());
}

QString TABFilePath()
{
    QString folder;
    QString version;
    if (!GetGhostServiceFolder(folder))
        return {};
    // Only the version may come from the fallback folder; the table itself is still expected in
    // the service folder.
    if (!ReadTABVersion(folder, version)) {
        const QString fallback = GetTerminalDownloadFolder();
        if (fallback.isEmpty() || !ReadTABVersion(fallback, version))
            return {};
    }
    return folder + QStringLiteral("GhostTerminals%1.TAB").arg(version);
}

bool TABFileExists()
{
    const QString path = TABFilePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

std::vector<std::unique_ptr<TDownloadTerminalDeviceItem>> LoadDevices(const QString &path)
{
    std::vector<std::unique_ptr<TDownloadTerminalDeviceItem>> items;
    TKienzleTABTable table;
    if (path.isEmpty() || !table.Open(path))
        return items;
    while (table.ReadRecord()) {
        auto item = std::make_unique<TDownloadTerminalDeviceItem>();
        table.GetFields(item->Names, item->Values);
        // The umlaut matches because ReadLine has already decoded the column names from
        // Windows-1252. The item holds its own lists, so it outlives the table.
        item->DeviceId = item->Value(QStringLiteral("Geräte-ID"));
        items.push_back(std::move(item));
    }
    return items;
}
