#include "direct_statements.h"

#include "HvbMain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <bit>

namespace {

std::atomic<std::uint64_t> generations{0};

// As many statements as the connection keeps prepared for the Qt driver.
constexpr qsizetype Capacity = 256;

bool HasDateAndTime(const QDateTime &value)
{
    return value.date().isValid() && value.time().isValid();
}

bool OnlySpaceFollows(const void *tail)
{
    for (const auto *c = static_cast<const char16_t *>(tail); c && *c; ++c)
        if (!QChar(*c).isSpace())
            return false;
    return true;
}

/**
 * Binds one value that is neither missing nor null as the Qt driver binds it (a null text or
 * bytes is NULL).
 */
int Bind(sqlite3_stmt *s, int slot, const QVariant &value, QString &text)
{
    switch (value.typeId()) {
    case QMetaType::QString: {
        const auto *str = static_cast<const QString *>(value.constData());
        if (str->isNull())
            return sqlite3_bind_null(s, slot);
        return sqlite3_bind_text16(s, slot, str->utf16(), int(str->size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        if (bytes->isNull())
            return sqlite3_bind_null(s, slot);
        return sqlite3_bind_blob(s, slot, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    // The numbers as they are held (what toInt(), toDouble() and toLongLong() give them).
    case QMetaType::Int:
        return sqlite3_bind_int(s, slot, *static_cast<const int *>(value.constData()));
    case QMetaType::Bool:
        return sqlite3_bind_int(s, slot, *static_cast<const bool *>(value.constData()) ? 1 : 0);
    case QMetaType::Double:
        return sqlite3_bind_double(s, slot, *static_cast<const double *>(value.constData()));
    case QMetaType::UInt:
        return sqlite3_bind_int64(s, slot, *static_cast<const uint *>(value.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(s, slot, *static_cast<const qlonglong *>(value.constData()));
    case QMetaType::QDateTime: {
        // A reading is stored as its text; one without date or time as NULL.
        const QDateTime dt = value.toDateTime();
        if (!HasDateAndTime(dt))
            return sqlite3_bind_null(s, slot);
        text = HvbMain::EmbeddedReadingText(dt);
        return sqlite3_bind_text16(s, slot, text.utf16(), int(text.size() * sizeof(QChar)),
                                   SQLITE_STATIC);
    }
    default:
        return SQLITE_MISUSE; // not bindable(): never asked
    }
}

/** Whether a value of the type that is neither missing nor null is bound by Bind(). */
bool BindableType(int typeId)
{
    switch (typeId) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

QSqlError EngineError(sqlite3 *db, int code)
{
    return QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                     QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(db))),
                     QSqlError::ConnectionError, QString::number(code));
}

} // namespace

DirectStatements::DirectStatements(sqlite3 *db) : m_db(db), m_generation(++generations) {}

DirectStatements::~DirectStatements()
{
    forgetAll();
}

void DirectStatements::forgetAll()
{
    for (const auto &k : std::as_const(m_kept))
        sqlite3_finalize(k->statement);
    m_kept.clear();
    m_generation = ++generations;
}

bool DirectStatements::bindable(const QVariant &value)
{
    return !value.isValid() || value.isNull() || BindableType(value.typeId());
}

DirectStatements::Kept *DirectStatements::find(const QString &text, const QStringList &placeholders)
{
    const auto it = m_kept.find(text);
    if (it != m_kept.end())
        return it.value().get();
    sqlite3_stmt *s = nullptr;
    const void *tail = nullptr;
    if (sqlite3_prepare16_v3(m_db, text.utf16(), int((text.size() + 1) * sizeof(QChar)),
                             SQLITE_PREPARE_PERSISTENT, &s, &tail) != SQLITE_OK ||
        !s) {
        sqlite3_finalize(s);
        return nullptr;
    }
    auto k = std::make_shared<Kept>();
    k->statement = s;
    k->text = text;
    // Only single statements without a result, each placeholder once by its name.
    bool ok = OnlySpaceFollows(tail) && sqlite3_column_count(s) == 0 &&
              sqlite3_bind_parameter_count(s) == int(placeholders.size());
    for (qsizetype i = 0; ok && i < placeholders.size(); ++i) {
        const int slot = sqlite3_bind_parameter_index(s, placeholders.at(i).toUtf8().constData());
        ok = slot > 0;
        k->slots.push_back(slot);
    }
    k->held.resize(k->slots.size());
    if (!ok) {
        sqlite3_finalize(s);
        return nullptr;
    }
    if (m_kept.size() >= Capacity)
        forgetAll();
    return m_kept.insert(text, std::move(k)).value().get();
}

DirectStatements::Kind DirectStatements::kindOf(const THvbParam &param)
{
    switch (param.HeldAs()) {
    case THvbParam::Held::Reading:
        return Kind::Reading;
    case THvbParam::Held::Integer:
        return Kind::Integer;
    case THvbParam::Held::Float:
        return Kind::Float;
    case THvbParam::Held::Variant:
        break;
    }
    const QVariant &value = param.Value();
    if (!value.isValid() || value.isNull())
        return Kind::Null;
    return BindableType(value.typeId()) ? Kind::Value : Kind::Other;
}

int DirectStatements::bind(sqlite3_stmt *s, int slot, std::size_t index, const THvbParam &param,
                           Held &held)
{
    const Kind kind = m_kinds[index];
    std::uint64_t bits = 0;
    switch (kind) {
    case Kind::Null:
        break;
    case Kind::Reading: {
        THvbDateTime reading = 0;
        param.IsReading(reading);
        bits = std::bit_cast<std::uint64_t>(reading);
        break;
    }
    case Kind::Integer:
        bits = std::uint64_t(std::int64_t(param.Integer()));
        break;
    case Kind::Float:
        bits = std::bit_cast<std::uint64_t>(param.Float());
        break;
    case Kind::Value:
    case Kind::Other:
        break;
    }
    if (kind != Kind::Value && kind != Kind::Other && held.kind == kind && held.bits == bits)
        return SQLITE_OK; // the place holds it from the run before
    held.kind = Kind::Other;
    int rc = SQLITE_MISUSE;
    switch (kind) {
    case Kind::Null:
        rc = sqlite3_bind_null(s, slot);
        break;
    case Kind::Reading:
        // The text the driver binds for the reading, made without the QDateTime.
        if (!HvbMain::EmbeddedReadingText(std::bit_cast<double>(bits), held.text))
            return sqlite3_bind_null(s, slot);
        rc = sqlite3_bind_text(s, slot, held.text, int(sizeof held.text), SQLITE_STATIC);
        break;
    // As the driver binds the QVariant the int or double would have been.
    case Kind::Integer:
        rc = sqlite3_bind_int(s, slot, param.Integer());
        break;
    case Kind::Float:
        rc = sqlite3_bind_double(s, slot, param.Float());
        break;
    case Kind::Value:
        held.kind = Kind::Value; // unbound after the run
        break;
    case Kind::Other:
        return SQLITE_MISUSE; // never asked: run() does not take such values
    }
    if (kind != Kind::Value) {
        if (rc == SQLITE_OK) {
            held.kind = kind;
            held.bits = bits;
        }
        return rc;
    }
    const QVariant &value = param.Value();
    if (value.typeId() == QMetaType::QString &&
        !static_cast<const QString *>(value.constData())->isNull()) {
        const auto *str = static_cast<const QString *>(value.constData());
        const qsizetype n = str->size();
        const auto *c = reinterpret_cast<const char16_t *>(str->utf16());
        qsizetype i = 0;
        while (i < n && c[i] < 0x80)
            ++i;
        if (i == n) {
            // Plain ASCII is its own UTF-8.
            std::string &bytes = m_texts[index];
            bytes.resize(std::size_t(n));
            for (qsizetype j = 0; j < n; ++j)
                bytes[std::size_t(j)] = char(c[j]);
            return sqlite3_bind_text(s, slot, bytes.data(), int(n), SQLITE_STATIC);
        }
    }
    return Bind(s, slot, value, m_dateTimeTexts[index]);
}

DirectStatements::Outcome DirectStatements::run(const QString &text,
                                                const QStringList &placeholders,
                                                const std::vector<const THvbParam *> &values,
                                                int &rowsAffected, QSqlError &error,
                                                DirectStatementSlot *slot)
{
    if (!m_db || values.size() != std::size_t(placeholders.size()))
        return Outcome::NotTaken;
    if (m_kinds.size() < values.size()) {
        m_kinds.resize(values.size());
        m_texts.resize(values.size());
        m_dateTimeTexts.resize(values.size());
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        m_kinds[i] = kindOf(*values[i]);
        if (m_kinds[i] == Kind::Other)
            return Outcome::NotTaken;
    }
    Kept *k = nullptr;
    if (slot && slot->generation == m_generation && slot->kept) {
        auto *known = static_cast<Kept *>(const_cast<void *>(slot->kept));
        if (known->text.constData() == text.constData() && known->text.size() == text.size())
            k = known;
    }
    if (!k) {
        k = find(text, placeholders);
        if (!k)
            return Outcome::NotTaken;
        if (slot) {
            k->text = text; // shared with the caller's text, so that the slot knows it again
            slot->generation = m_generation;
            slot->kept = k;
        }
    }
    sqlite3_stmt *s = k->statement;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (bind(s, k->slots[i], i, *values[i], k->held[i]) != SQLITE_OK) {
            sqlite3_clear_bindings(s);
            for (Held &h : k->held)
                h.kind = Kind::Null;
            return Outcome::NotTaken;
        }
    }
    const int rc = sqlite3_step(s);
    Outcome outcome = Outcome::Done;
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        rowsAffected = sqlite3_changes(m_db);
        sqlite3_reset(s);
    } else if (rc == SQLITE_ERROR) {
        // The generic code: the reset tells the specific one, as the driver reports it.
        error = EngineError(m_db, sqlite3_reset(s));
        outcome = Outcome::Failed;
    } else {
        error = EngineError(m_db, rc);
        sqlite3_reset(s);
        outcome = Outcome::Failed;
    }
    unbindBorrowed(*k);
    return outcome;
}

void DirectStatements::unbindBorrowed(Kept &k)
{
    for (std::size_t i = 0; i < k.held.size(); ++i) {
        if (k.held[i].kind != Kind::Value)
            continue;
        // A NULL bound in its place cannot fail (the place exists and the statement is reset).
        k.held[i].kind =
            sqlite3_bind_null(k.statement, k.slots[i]) == SQLITE_OK ? Kind::Null : Kind::Other;
    }
}
