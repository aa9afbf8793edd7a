#pragma once
// One throw-away database per test on each engine with the tables a table class needs,
// created from the schema list; a private settings file and registry store per test.

#include "HvbMain.h"
#include "TestEngines.h"
#include "db_params.h"
#include "fo_DM_tables.h"
#include "tu_Passwortschutz.h"
#include "tu_Registry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class TTabellenTest : public ::testing::TestWithParam<TestEngines::TEngine>
{
protected:
    /** Creates the counter table and the named tables of the schema list. */
    void Anlegen(const QStringList &tabellen)
    {
        m_db = std::make_unique<TestEngines::TTestDatabase>(GetParam());
        DROVANA_REQUIRE_ENGINE(*m_db);
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        Passwortschutz::SetSchluessel(QByteArray());
        ASSERT_TRUE(m_db->CreateAndOpen(m_connection))
            << m_connection.LastErrorText().toStdString();
        m_connection.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const QString &t : QStringList{QStringLiteral("SATZZAEHLER")} + tabellen) {
            const TRecTabellen *entry = FindeTabelle(t);
            ASSERT_NE(entry, nullptr) << t.toStdString();
            ASSERT_TRUE(Exec(entry->CreateSQL)) << t.toStdString();
        }
    }

    void TearDown() override
    {
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
        Passwortschutz::SetSchluessel(QByteArray());
    }

    bool Exec(const QString &sql)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const bool ok = q.ExecSQL();
        if (!ok)
            ADD_FAILURE() << q.LastErrorText().toStdString() << " in " << sql.toStdString();
        return ok;
    }

    /** The first column of the first row of a query, as text ("" when there is none). */
    QString Wert(const QString &sql, const QVariantList &werte = {})
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList names = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < names.size() && i < werte.size(); ++i)
            q.ParamByName(names.at(i)).SetValue(werte.at(i));
        if (!q.Open() || q.Eof())
            return QString();
        return q.FieldByName(q.GetFieldNames().value(0)).AsString();
    }

    int Anzahl(const QString &sql, const QVariantList &werte = {})
    {
        return Wert(sql, werte).toInt();
    }

    QTemporaryDir m_dir;
    THvbConnection m_connection;
    std::unique_ptr<TestEngines::TTestDatabase> m_db;
};
