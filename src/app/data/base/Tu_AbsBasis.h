#pragma once

#include "HvbMain.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

/** A date-time passed as a search value to FindSatz/FindID (days since 30.12.1899). */
struct TAbsDateTime
{
    double Value = 0.0;
};
Q_DECLARE_METATYPE(TAbsDateTime)

/** Error codes of the table operations. */
namespace TuFehler {
constexpr int OK = 0;
constexpr int NichtVorhanden = -1;
constexpr int BereitsVorhanden = -2;
constexpr int SQLFehler = -3;
constexpr int PrimaerSchluessel = -4;
constexpr int Referenzdaten = -5;
constexpr int Lesefehler = -6;
constexpr int MehrereSaetze = -7;
constexpr int Referenzen = -8;
constexpr int Gesperrt = -9;
constexpr int EngineAllgemein = 30379;
} // namespace TuFehler

/** Error code and raw error text of the last operation. */
class TuAbsBasis
{
public:
    virtual ~TuAbsBasis() = default;

    int GetFehlercode() const { return m_fehlercode; }
    /** Setting 0 also clears the error text. */
    void SetFehlercode(int code);
    QString GetFehlertext() const { return m_fehlertext; }
    void SetFehlertext(const QString &text) { m_fehlertext = text; }

private:
    int m_fehlercode = 0;
    QString m_fehlertext;
};

class TuAbsFBasis;

/**
 * Hands out record keys from the counter table Satzzaehler: one row per table, keyed by the
 * upper-case table name, holding the last key given. The increment and the read run inside
 * the caller's transaction, so the engine's row lock keeps two writers apart.
 */
class tuSatzID
{
public:
    explicit tuSatzID(THvbConnection *connection);
    ~tuSatzID();

    /**
     * Steps the counter of the table by anzahl keys and gives the last of them (the next key
     * when anzahl is 1); false (with the engine's text) when the counter failed.
     */
    bool GetNextID(const QString &table, int &id, QString &error, int anzahl = 1);

private:
    THvbConnection *m_connection;
    std::unique_ptr<THvbQuery> m_increment, m_create, m_read, m_step;
};

/**
 * Base of every table class: one object reads and writes rows of one table through cached
 * queries, numbers new rows from Satzzaehler, wraps each write in an automatic transaction
 * and reports failures as error codes, never as exceptions.
 *
 * A table class overrides the statement builders and the row mapping and calls Initialize()
 * at the end of its constructor (C++ dispatches no virtual call from the base constructor):
 * it binds the connection, resets the buffer and creates the table when it is missing.
 */
class TuAbsFBasis : public TuAbsBasis
{
public:
    TuAbsFBasis();
    ~TuAbsFBasis() override;
    TuAbsFBasis(const TuAbsFBasis &) = delete;
    TuAbsFBasis &operator=(const TuAbsFBasis &) = delete;

    /** Binds "dbHVABS", InitSatz, and creates the table when it is missing. */
    void Initialize();

    /** Key of the current row. */
    int ID = 0;
    /** ExecInsert takes a new key from Satzzaehler. */
    bool AutoID = true;

    THvbConnection *GetConnection();
    void SetDatabaseName(const QString &name);
    void SetConnection(THvbConnection *connection);
    QString GetDatabaseName() const;
    bool TabelleVorhanden(const QString &name);

    QString GetFehlermeldung() const;
    void LogText(const QString &text, std::uint8_t kind) const;
    void LogSQLFehler(const QString &prefix, const THvbQuery *query, const QString &error,
                      std::uint8_t kind) const;

    // Statement builders and hooks.
    virtual QString GetSelectSQL();
    virtual QString GetUpdateSQL();
    virtual QString GetInsertSQL();
    virtual QString GetDeleteSQL();
    virtual QString GetExistsSQL();
    /** The table's creation statement; by default the one the schema list holds for it. */
    virtual QString GetCreateSQL();
    virtual QString GetMaxIDSQL();
    virtual bool CreateTable();
    virtual void PruefeTabelle() {}
    virtual void InitSatz() {}
    virtual void ClearSatz() {}
    virtual void GetSatz(THvbQuery &query) { Q_UNUSED(query) }
    virtual void SetSatz(THvbQuery &query) { Q_UNUSED(query) }
    virtual void SetPrimary(THvbQuery &query);
    virtual void ReadSatz();
    virtual bool SatzVorhanden();
    virtual void UpdateSatz();
    virtual void InsertSatz();
    virtual void DeleteSatz();
    virtual void SaveSatz();
    virtual void ReadSatzVonQuery(THvbQuery &query);
    virtual void OpenSatz(THvbQuery *query);
    virtual QString GetTabellenname() const;
    virtual bool ReferenzVorhanden(const QString &table, const QString &field);
    virtual bool LoescheReferenzen() { return true; }
    virtual bool LoescheReferenz(const QString &table, const QString &field);
    virtual void BeforeUpdate() {}
    virtual void BeforeInsert() {}
    virtual void BeforeDelete() {}
    virtual void AfterUpdate() {}
    virtual void AfterInsert() {}
    virtual void AfterDelete() {}

    /** Finds rows whose named columns equal the values; reads the first; returns its key. */
    int FindSatz(const QStringList &fields, const QVariantList &values);
    int FindID(const QStringList &fields, const QVariantList &values);
    THvbQuery *GetOffeneSuchQuery();

    tuSatzID &GetSatzIDObjekt();
    void GetNextMaxID();
    /**
     * Takes anzahl keys from Satzzaehler in one step for inserts about to run in the open
     * transaction: InsertSatz uses them before it asks the counter again. They are good for
     * that transaction only (a rollback takes the counter back with them); keys left over at
     * its end stay unused. False (nothing reserved) outside a transaction or when the counter
     * failed.
     */
    bool ReserviereIDs(int anzahl);

    // Statement execution inside the automatic transaction; false after a failure (code -3).
    bool ExecInsert();
    bool ExecUpdate();
    bool ExecDelete();
    /**
     * Starts a transaction unless one is open; true when this call started it. A start the
     * engine refuses sets code -3: the caller must then write nothing.
     */
    bool StartAutoTransaktion();
    /** Ends a transaction this operation started: commit, or roll back after a failure. */
    void CommitAutoTransaktion(bool started, bool failed);
    /**
     * Runs a group of writes in one automatic transaction: committed when the work leaves no
     * error code, rolled back otherwise (the work's code and text stay). When the transaction
     * cannot be begun the work does not run and the result is code -3. True on success;
     * rolledBack tells whether a transaction of this call's own was undone.
     */
    bool runInAutoTransaction(const std::function<void()> &work, bool *rolledBack = nullptr);

    THvbQuery &GetSelectQuery();
    THvbQuery &GetSuchQuery();
    THvbQuery &GetUpdateQuery();
    THvbQuery &GetInsertQuery();
    THvbQuery &GetDeleteQuery();
    THvbQuery &GetExistsQuery();
    THvbQuery &GetCreateQuery();
    THvbQuery &GetMaxIDQuery();
    THvbQuery &GetReferenzQuery();
    THvbQuery &GetReferenzLoeschQuery();

    static int GetFeldInteger(const THvbQuery &query, const QString &field);
    static QString GetFeldString(const THvbQuery &query, const QString &field, bool trim = true);
    static double GetFeldDatum(const THvbQuery &query, const QString &field);
    static double GetFeldZahl(const THvbQuery &query, const QString &field);
    static QString ParamString(const QString &text, int maxLength, bool trim = true);
    static int ParamInteger(int value) { return value; }
    static double ParamDatum(double value) { return value; }
    static double ParamZahl(double value) { return value; }

    /** The message of an error code, translated. */
    static QString FehlermeldungFuerCode(int code);

protected:
    /** The run-time class name used in trace lines. */
    QString ClassName() const;
    /**
     * Runs one writing statement in the automatic transaction; false (code -3, engine text,
     * a trace line with the prefix) on failure.
     */
    bool execInAutoTransaction(THvbQuery &query, const QString &logPrefix);

private:
    THvbQuery &MakeQuery(std::unique_ptr<THvbQuery> &slot, const QString &sql);
    int Find(const QStringList &fields, const QVariantList &values, bool read);
    bool BindValue(THvbQuery &query, const QString &name, const QVariant &value);
    bool RunInsertOnce(bool &retry);
    bool VorgemerkteIDGueltig() const;

    THvbConnection *m_connection = nullptr;
    std::unique_ptr<tuSatzID> m_satzID;
    std::unique_ptr<THvbQuery> m_select, m_such, m_update, m_insert, m_delete, m_exists, m_create,
        m_maxIDQuery, m_referenz, m_referenzLoesch;
    int m_maxID = 0;
    // Keys reserved for the transaction of that number: next to use and last.
    int m_vorgemerktNaechste = 0;
    int m_vorgemerktLetzte = 0;
    std::uint64_t m_vorgemerktTransaktion = 0;
};
