#pragma once

// The tables of the structure administration: the units of a tenant's tree, the user groups,
// the membership relation SVACL and the rights granted to groups.

#include "table_columns.h"

/** A unit of a tenant's organisation tree (table SVStruktur). */
struct TRecStruktur
{
    int Mandant = 0;
    int Ebene = -1;
    int ID_Parent = -1;
    QString Bezeichnung;
    QString Kuerzel;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

class tuStruktur : public ColumnTable<TRecStruktur>
{
public:
    explicit tuStruktur(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("SVSTRUKTUR"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    /** ID 0, tenant 0, level -1, no parent, empty texts, both dates now. */
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }

protected:
    const Columns<TRecStruktur> &columns() const override;
};

/** A user group of a tenant (table SVBenutzergruppe). */
struct TRecBenutzerGruppe
{
    int Mandant = 0;
    int Gruppe = 0;
    QString Bezeichnung;
    QString Kuerzel;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

class tuBenutzerGruppe : public ColumnTable<TRecBenutzerGruppe>
{
public:
    explicit tuBenutzerGruppe(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("SVBENUTZERGRUPPE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    /** ID and number 0, empty texts, both dates now, both user names "SYS999". */
    void InitSatz() override;
    void ClearSatz() override;
    /** Reads the row; the short name comes back in upper case. */
    void GetSatz(THvbQuery &query) override;
    /** Removes the group's members first; a failure keeps the group row (code -5). */
    void BeforeDelete() override;

    /** The highest group number of the tenant, 0 without groups (or when it cannot be read). */
    int GetMaxGruppe(int mandant);
    /** Deletes the member rows (SVACL kind 2) of the current group: code 0, or -5. */
    void LoescheMitglieder();

protected:
    const Columns<TRecBenutzerGruppe> &columns() const override;
};

/** Kinds of members in SVACL. */
namespace SVObjekt {
constexpr int Benutzergruppe = 1; ///< a user group in a unit
constexpr int Benutzer = 2;       ///< a user in a user group
constexpr int Fahrzeug = 3;       ///< a vehicle in a unit
constexpr int Karte = 4;          ///< a card in a unit
constexpr int Sonstige = 5;       ///< written by nobody; deleted with its unit
} // namespace SVObjekt

/**
 * One row of the membership relation SVACL, addressed by container, kind and member. It has no
 * record number; a failing insert or update gives code -2 (-9 for another writer's lock).
 */
class tuACL : public TuAbsFBasis
{
public:
    explicit tuACL(THvbConnection *connection = nullptr);

    int ID_Struktur = 0;
    int ObjektTyp = 0;
    int ID_Objekt = 0;
    int StammTyp = -1;
    int ID_Stamm = -1;
    int ObjektStatus = -1;

    QString GetTabellenname() const override { return QStringLiteral("SVACL"); }
    QString GetSelectSQL() override;
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    QString GetDeleteSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void SetPrimary(THvbQuery &query) override;
    void InsertSatz() override;
    void UpdateSatz() override;

private:
    // The key the row had when read: an update may move it.
    int m_altStruktur = 0;
    int m_altTyp = 0;
    int m_altObjekt = 0;
};

/** A right granted: a method of the catalogue held by a user group (SVMethodenRelation). */
class tuMethodenRelation : public TuAbsFBasis
{
public:
    explicit tuMethodenRelation(THvbConnection *connection = nullptr);

    int ObjektTyp = 0;
    int ID_Objekt = 0;
    int ID_Methode = 0;
    int Allowed = 1;

    QString GetTabellenname() const override { return QStringLiteral("SVMETHODENRELATION"); }
    QString GetSelectSQL() override;
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    QString GetDeleteSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void SetPrimary(THvbQuery &query) override;
    void InsertSatz() override;
    void UpdateSatz() override;

private:
    int m_altTyp = 0;
    int m_altObjekt = 0;
    int m_altMethode = 0;
};

/**
 * Creates the five tables of the structure administration that the database lacks, one
 * statement each from the schema list; tables present keep their rows. False with the engine's
 * text when a statement failed (the tables made before it stay).
 */
bool ErstelleStrukturTabellen(THvbConnection *connection, QString &fehler);
