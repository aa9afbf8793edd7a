#include "upDBOX_split.h"

#include "un_NationTexte.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

namespace {

constexpr std::uint32_t Bit(int tag)
{
    return 1u << (tag - 0xA0);
}

constexpr std::uint32_t StandardVu = Bit(0xA2) | Bit(0xA3) | Bit(0xA4) | Bit(0xA5);
constexpr std::uint32_t Manufacturer = Bit(0xAB) | Bit(0xAC) | Bit(0xAD) | Bit(0xAE) | Bit(0xAF);

bool IsElement(int tag)
{
    return (tag >= 0xA1 && tag <= 0xA7) || (tag >= 0xAB && tag <= 0xAF);
}

QString Latin1(const QByteArray &value, qsizetype at, qsizetype size)
{
    return QString::fromLatin1(value.mid(at, size));
}

std::uint32_t FileError(const QFile &f)
{
    // QFile keeps no errno; the one of the failed call is still current.
    return errno != 0 ? std::uint32_t(errno) : std::uint32_t(f.error());
}

} // namespace

void ParseOverview(const QByteArray &value, DBoxIdentification &id)
{
    if (value.size() < 2 || std::uint8_t(value.at(0)) != 0x76 || std::uint8_t(value.at(1)) != 0x01)
        return;
    qsizetype at = 2 + 194 + 194;
    if (value.size() - at >= 17) {
        id.Vin = Latin1(value, at, 17);
        at += 17;
    }
    if (value.size() - at >= 1) {
        id.Nation = std::uint8_t(value.at(at));
        at += 1;
    }
    if (value.size() - at >= 14) {
        id.RegistrationCodePage = std::uint8_t(value.at(at));
        id.Registration = Latin1(value, at + 1, 13);
    }
}

void ParseCardIdentification(const QByteArray &value, bool throughVehicleUnit,
                             DBoxIdentification &id)
{
    qsizetype at = 0;
    if (throughVehicleUnit) {
        if (value.size() < 2 || std::uint8_t(value.at(0)) != 0x76 ||
            std::uint8_t(value.at(1)) != 0x06)
            return;
        at = 2;
    }
    auto u8 = [&value](qsizetype p) { return int(std::uint8_t(value.at(p))); };
    while (value.size() - at >= 5) {
        const int fid = (u8(at) << 8) | u8(at + 1);
        const int type = u8(at + 2);
        const int length = (u8(at + 3) << 8) | u8(at + 4);
        at += 5;
        if (type == 1) {
            at += 128;
            continue;
        }
        if (type != 0)
            return;
        if (fid != 0x0520) {
            at += length;
            continue;
        }
        at += 1; // issuing nation
        if (value.size() - at < 16)
            return;
        id.CardNumber = Latin1(value, at, 16);
        at += 16 + 48;
        if (value.size() - at >= 36) {
            id.SurnameCodePage = std::uint8_t(value.at(at));
            id.Surname = Latin1(value, at + 1, 35);
            at += 36;
            if (value.size() - at >= 36) {
                id.FirstNamesCodePage = std::uint8_t(value.at(at));
                id.FirstNames = Latin1(value, at + 1, 35);
            }
        }
        return;
    }
}

QString NationText(std::uint8_t nation)
{
    if (nation == 0xFF)
        return QStringLiteral("WLD"); // the nation table of the card views stops at "EUR"
    return GetNationText(nation);
}

QString SafeNamePart(const QString &text)
{
    QString s = text;
    for (QChar &c : s) {
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') ||
            c == QLatin1Char(':') || c == QLatin1Char('*') || c == QLatin1Char('?') ||
            c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('|'))
            c = QLatin1Char('_');
    }
    return s;
}

DBoxSplitter::DBoxSplitter(const QString &targetDir)
    : m_dir(targetDir), m_clock([] { return QDateTime::currentDateTime(); })
{
    if (!m_dir.isEmpty() && !m_dir.endsWith(QLatin1Char('/')))
        m_dir += QLatin1Char('/');
}

DBoxSplitter::~DBoxSplitter() = default;

bool DBoxSplitter::Fail(int code, std::uint32_t osError)
{
    m_error = code;
    m_osError = osError;
    if (m_out) {
        m_out->close(); // the file being written stays under its temporary name
        m_out.reset();
    }
    while (!m_files.isEmpty()) {
        QFile::remove(m_files.last());
        m_files.removeLast();
    }
    return false;
}

bool DBoxSplitter::WriteAll(const QByteArray &data)
{
    if (!m_out)
        return Fail(-2);
    errno = 0;
    if (m_out->write(data) != data.size())
        return Fail(-2, FileError(*m_out));
    return true;
}

QString DBoxSplitter::FinalName(const QString &pattern, const QStringList &values)
{
    QString name = pattern;
    for (const QString &v : values)
        name = name.arg(SafeNamePart(v));
    return name.replace(QLatin1Char(' '), QLatin1Char('-'));
}

void DBoxSplitter::NameFile(const QString &tempPath)
{
    const std::uint32_t held = m_held;
    const bool card = !(held & Manufacturer) &&
                      ((!(held & StandardVu) && (held & Bit(0xA6)) && !(held & Bit(0xA7))) ||
                       (!(held & (Bit(0xA1) | StandardVu | Bit(0xA6))) && (held & Bit(0xA7))));
    const bool vehicle =
        (held & Bit(0xA1)) && !(held & (Bit(0xA6) | Bit(0xA7))) && !(held & Manufacturer);
    const bool status = (held & Bit(0xA1)) && (held & Manufacturer);
    QString pattern;
    QStringList values;
    if (card) {
        pattern = QStringLiteral("C_%1_%2_%3_%4_%5.DDD");
        values = {m_id.FirstNames, m_id.Surname, m_id.CardNumber};
    } else if (vehicle || status) {
        pattern =
            vehicle ? QStringLiteral("M_%1_%2_%3_%4.DDD") : QStringLiteral("S_%1_%2_%3_%4.DDD");
        values = {NationText(m_id.Nation) + QLatin1Char(' ') + m_id.Registration, m_id.Vin};
    } else {
        m_files.append(tempPath);
        return;
    }
    QDateTime when = m_clock();
    when.setTime(QTime(when.time().hour(), when.time().minute()));
    // Files named alike in this split: start after the minute the last of them took.
    const QString key = pattern + QLatin1Char('\n') + values.join(QLatin1Char('\n'));
    if (const auto taken = m_lastMinute.constFind(key); taken != m_lastMinute.constEnd())
        when = std::max(when, taken.value().addSecs(60));
    for (int tries = 0; tries < 100000; ++tries, when = when.addSecs(60)) {
        QStringList all{when.toString(QStringLiteral("yyyyMMdd")),
                        when.toString(QStringLiteral("HHmm"))};
        all += values;
        const QString target = m_dir + FinalName(pattern, all);
        if (QFile::exists(target))
            continue;
        if (QFile::rename(tempPath, target)) {
            m_lastMinute.insert(key, when);
            m_files.append(target);
            return;
        }
        break;
    }
    m_files.append(tempPath);
}

bool DBoxSplitter::NextFile(bool closeForGood)
{
    if (m_out) {
        const QString path = m_out->fileName();
        m_out->close();
        m_out.reset();
        NameFile(path);
    }
    if (closeForGood)
        return true;
    m_held = 0;
    while (m_tempNumber < 999) {
        ++m_tempNumber;
        auto f = std::make_unique<QFile>(
            m_dir + QStringLiteral("DBOX_%1.DDD").arg(m_tempNumber, 3, 10, QLatin1Char('0')));
        if (f->exists())
            continue;
        errno = 0;
        if (!f->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_osError = FileError(*f);
            return false;
        }
        m_out = std::move(f);
        return true;
    }
    return false;
}

bool DBoxSplitter::Extract(const QString &tlvFile)
{
    m_files.clear();
    m_lastMinute.clear();
    m_id = DBoxIdentification();
    m_overview.clear();
    m_error = 0;
    m_osError = 0;
    QFile in(tlvFile);
    if (!in.exists())
        return true;
    errno = 0;
    if (!in.open(QIODevice::ReadOnly))
        return Fail(-1, FileError(in));
    // The whole download is read at once (a few megabytes at most) and cut in memory.
    const qint64 size = in.size();
    errno = 0;
    const QByteArray all = in.readAll();
    if (all.size() != size)
        return Fail(-1, FileError(in));
    const char *bytes = all.constData();
    qint64 pos = 0;
    auto getByte = [&](int &value) {
        if (pos >= size)
            return false;
        value = std::uint8_t(bytes[pos++]);
        return true;
    };
    while (true) {
        int tag = 0;
        if (!getByte(tag))
            break; // end of the input
        if (!IsElement(tag) && tag != 0xF0 && tag != 0xF1)
            return Fail(-9);
        int c = 0;
        if (!getByte(c))
            return Fail(-1);
        std::int64_t length = c;
        if (length >= 0x80) {
            const int n = int(length - 0x80);
            if (n > 4)
                return Fail(-9);
            length = 0;
            for (int i = 0; i < n; ++i) {
                if (!getByte(c))
                    return Fail(-1);
                length = (length << 8) | c;
            }
        }
        if (tag == 0xF0)
            continue;
        if (tag == 0xF1) {
            if (!NextFile(false))
                return Fail(-3, m_osError);
            continue;
        }
        if (!m_out && !NextFile(false)) // an element before any file container
            return Fail(-3, m_osError);
        if ((Manufacturer & Bit(tag)) && (m_held & (StandardVu | Bit(0xA6) | Bit(0xA7)))) {
            if (!NextFile(false))
                return Fail(-3, m_osError);
            if (!m_overview.isEmpty()) {
                if (!WriteAll(m_overview))
                    return false;
                m_held |= Bit(0xA1);
            }
        }
        m_held |= Bit(tag);
        if (length > size - pos)
            return Fail(-1); // the length promises more than the file holds
        const QByteArray value = QByteArray::fromRawData(bytes + pos, qsizetype(length));
        pos += length;
        if (!WriteAll(value))
            return false;
        if (tag == 0xA1) {
            ParseOverview(value, m_id);
            m_overview = QByteArray(value.constData(), value.size()); // outlives the view
        } else if (tag == 0xA6 || tag == 0xA7) {
            ParseCardIdentification(value, tag == 0xA6, m_id);
        }
    }
    NextFile(true);
    return true;
}
