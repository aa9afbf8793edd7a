#pragma once
// Throw-away databases on the three engines for the database tests: SQLite files in a
// temporary folder, Firebird files in the server's test folder, uniquely named MariaDB
// databases. Each is removed when its TTestDatabase ends.

#include "HvbMain.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestEngines {

enum class TEngine { SQLite, Firebird, MariaDB };

inline const char *EngineName(TEngine engine)
{
    switch (engine) {
    case TEngine::SQLite:
        return "SQLite";
    case TEngine::Firebird:
        return "Firebird";
    case TEngine::MariaDB:
        return "MariaDB";
    }
    return "?";
}

inline std::string PrintEngine(const ::testing::TestParamInfo<TEngine> &info)
{
    return EngineName(info.param);
}

inline const char *EngineVariable(TEngine engine)
{
    return engine == TEngine::Firebird ? "DROVANA_TEST_FIREBIRD" : "DROVANA_TEST_MYSQL";
}

inline QString UniqueName(const QString &prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

/** One throw-away database; Configure() sets a connection up to reach it. */
class TTestDatabase
{
public:
    explicit TTestDatabase(TEngine engine) : m_engine(engine)
    {
        if (engine != TEngine::SQLite)
            m_config = TestSupport::ServerConfig(EngineVariable(engine));
    }

    ~TTestDatabase() { Drop(); }

    /** False when the engine's server is not configured (the test then skips or fails). */
    bool Available() const { return m_engine == TEngine::SQLite || !m_config.isEmpty(); }
    TEngine Engine() const { return m_engine; }
    const QMap<QString, QString> &Config() const { return m_config; }

    std::uint8_t Kind() const
    {
        switch (m_engine) {
        case TEngine::SQLite:
            return HvbDBTy::DBKindEmbedded;
        case TEngine::Firebird:
            return HvbDBTy::DBKindFirebird;
        case TEngine::MariaDB:
            return HvbDBTy::DBKindMySQL;
        }
        return 0;
    }

    /** Sets kind, server, user, password and the database of the connection. */
    void Configure(THvbConnection &connection)
    {
        connection.SetDatabaseTyp(Kind());
        switch (m_engine) {
        case TEngine::SQLite:
            // Named once with its folder: later calls only read it, so that stations on
            // threads of their own may configure their connections at the same time.
            if (!m_dir) {
                m_dir = std::make_unique<QTemporaryDir>();
                m_database = m_dir->filePath(QStringLiteral("drovana.sqlite"));
            }
            break;
        case TEngine::Firebird:
            if (m_database.isEmpty())
                m_database =
                    QDir(m_config.value(QStringLiteral("folder")))
                        .filePath(UniqueName(QStringLiteral("t_")) + QStringLiteral(".fdb"));
            break;
        case TEngine::MariaDB:
            if (m_database.isEmpty())
                m_database = UniqueName(QStringLiteral("drovana_t_"));
            break;
        }
        connection.SetDatabase(m_database);
        if (m_engine != TEngine::SQLite) {
            connection.SetServer(m_config.value(QStringLiteral("server")));
            connection.SetPort(m_config.value(QStringLiteral("port")).toInt());
            connection.SetUsername(m_config.value(QStringLiteral("user")));
            connection.SetPassword(m_config.value(QStringLiteral("password")));
        }
    }

    /** Creates the database and opens the connection on it. */
    bool CreateAndOpen(THvbConnection &connection)
    {
        Configure(connection);
        if (!connection.CreateDatabase())
            return false;
        m_created = true;
        return connection.Connect();
    }

    QString Database() const { return m_database; }
    void SetCreated() { m_created = true; }

    void Drop()
    {
        if (!m_created)
            return;
        m_created = false;
        switch (m_engine) {
        case TEngine::SQLite:
            m_dir.reset();
            break;
        case TEngine::Firebird:
            QFile::remove(m_database);
            break;
        case TEngine::MariaDB: {
            THvbConnection admin;
            admin.SetDatabaseTyp(HvbDBTy::DBKindMySQL);
            admin.SetServer(m_config.value(QStringLiteral("server")));
            admin.SetPort(m_config.value(QStringLiteral("port")).toInt());
            admin.SetUsername(m_config.value(QStringLiteral("user")));
            admin.SetPassword(m_config.value(QStringLiteral("password")));
            admin.SetDatabase(m_config.value(QStringLiteral("database")));
            if (admin.Connect()) {
                QSqlQuery q(admin.SqlDatabase());
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
            }
            break;
        }
        }
    }

private:
    TEngine m_engine;
    QMap<QString, QString> m_config;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_database;
    bool m_created = false;
};

inline const auto AllEngines =
    ::testing::Values(TEngine::SQLite, TEngine::Firebird, TEngine::MariaDB);

} // namespace TestEngines

/** Skips (or fails under CI) a parameterised test whose server is not configured. */
#define DROVANA_REQUIRE_ENGINE(db)                                                                 \
    do {                                                                                           \
        if ((db).Engine() != TestEngines::TEngine::SQLite)                                         \
            DROVANA_REQUIRE_SERVER((db).Config(), TestEngines::EngineVariable((db).Engine()));     \
    } while (false)

namespace TestEngines {

/**
 * A test run on each engine against its own throw-away database, opened on m_connection by
 * OpenDatabase() (call it from SetUp; the test is skipped, or fails under CI, when the engine's
 * server is not configured).
 */
class TEngineTest : public ::testing::TestWithParam<TEngine>
{
protected:
    void OpenDatabase()
    {
        m_db = std::make_unique<TTestDatabase>(GetParam());
        DROVANA_REQUIRE_ENGINE(*m_db);
        ASSERT_TRUE(m_db->CreateAndOpen(m_connection))
            << m_connection.LastErrorText().toStdString();
    }

    /** True when SetUp of a derived fixture should stop: skipped or already failed. */
    bool Stopped() const { return IsSkipped() || HasFatalFailure(); }

    /** Runs a statement on m_connection; a failure's text is kept in m_lastError. */
    bool Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const bool ok = q.ExecSQL();
        m_lastError = ok ? QString() : q.LastErrorText();
        return ok;
    }

    /** The first column of the first row of a query, as text ("" when there is none). */
    QString Value(const QString &sql, const QVariantList &values = {})
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList names = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < names.size() && i < values.size(); ++i)
            q.ParamByName(names.at(i)).SetValue(values.at(i));
        if (!q.Open() || q.Eof())
            return QString();
        return q.FieldByName(q.GetFieldNames().value(0)).AsString();
    }

    THvbConnection m_connection;
    std::unique_ptr<TTestDatabase> m_db;
    QString m_lastError;
};

} // namespace TestEngines
