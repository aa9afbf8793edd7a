#pragma once

#include "table_columns.h"

/** A saved property of a window or control, per installation, user, form and component. */
struct TRecProperties
{
    QString SerialNo;
    QString Benutzer;
    QString Formular;
    QString Komponente;
    int VTop = -1;
    int VLeft = -1;
    int VWidth = -1;
    int VHeight = -1;
    int VWindowState = -1;
    QString VString;
    int VInteger = -1;
    double VDouble = 0;
    bool VBoolean = false;
};

/**
 * Table class of the window and control properties (table Properties). A row is found by its
 * four key texts, not by ID; an empty key text is stored as "A" repeated to its width.
 */
class tuProperties : public ColumnTable<TRecProperties>
{
public:
    explicit tuProperties(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("PROPERTIES"); }
    QString GetSelectSQL() override;
    QString GetUpdateSQL() override;
    QString GetDeleteSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void SetPrimary(THvbQuery &query) override;

    /** False when the held row equals the given one in every key text and value. */
    bool IstGeaendert(const TRecProperties &row) const;

    /** A key text as stored: "A" repeated to the width when blank, else cut and right-trimmed. */
    static QString SchluesselText(const QString &text, int width);

protected:
    /** The value columns; the four key texts are bound by SetPrimary. */
    const Columns<TRecProperties> &columns() const override;
    QStringList extraColumnNames() const override;
};

/** A data source: a device or program whose data the system takes in. */
struct TRecDatenquellen
{
    QString Identification;
    QString Name;
    int Typ = 0;
    int Modul = 0;
    QString Archiver;
    QString ArchiverVersion;
    double LastAccess = 0;
    int CRC = 0;
};

/** Table class of the data sources (table Datenquellen); Identification, Typ and Modul are unique.
 */
class tuDatenquellen : public ColumnTable<TRecDatenquellen>
{
public:
    explicit tuDatenquellen(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("DATENQUELLEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override;
    void InitSatz() override;

    /** The values of a new row; LastAccess is now without milliseconds. */
    void InitDaten();

protected:
    const Columns<TRecDatenquellen> &columns() const override;
};
