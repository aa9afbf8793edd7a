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

class TTabellenTest : public TestEngines::TEngineTest
{
protected:
    /** Creates the counter table and the named tables of the schema list. */
    void Anlegen(const QStringList &tabellen)
    {
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        Passwortschutz::SetSchluessel(QByteArray());
        OpenDatabase();
        if (Stopped())
            return;
        m_connection.SetDatabaseName(QStringLiteral("dbHVABS"));
        for (const QString &t : QStringList{QStringLiteral("SATZZAEHLER")} + tabellen) {
            const TRecTabellen *entry = findTable(t);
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

    /** Runs a statement; a failure fails the test. */
    bool Exec(const QString &sql)
    {
        const bool ok = TEngineTest::Exec(sql);
        if (!ok)
            ADD_FAILURE() << m_lastError.toStdString() << " in " << sql.toStdString();
        return ok;
    }

    QString Wert(const QString &sql, const QVariantList &werte = {}) { return Value(sql, werte); }

    int Anzahl(const QString &sql, const QVariantList &werte = {})
    {
        return Value(sql, werte).toInt();
    }

    QTemporaryDir m_dir;
};
