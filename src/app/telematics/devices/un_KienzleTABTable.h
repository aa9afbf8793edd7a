#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

/**
 * Reader of the terminal table of the indoor download terminals' service: a comma-separated
 * text table (Windows-1252) whose every field is quoted and followed by a comma, the first line
 * the column names.
 */
class TKienzleTABTable
{
public:
    TKienzleTABTable();
    ~TKienzleTABTable();
    TKienzleTABTable(const TKienzleTABTable &) = delete;
    TKienzleTABTable &operator=(const TKienzleTABTable &) = delete;

    /** False when a table is open already, the file cannot be read or has no name line. */
    bool Open(const QString &path);
    /** The same on bytes in memory (the content of a table file). */
    bool OpenData(const QByteArray &data);
    /** The next row; false at the end or at a malformed line (the rows before it stay valid). */
    bool ReadRecord();
    /** The value of a column of the current row (name in any letter case); empty when none. */
    QString FieldValue(const QString &name) const;
    void GetFields(QStringList &names, QStringList &values) const;
    void Close();
    bool IsOpen() const { return m_open; }

private:
    bool ReadLine(QStringList &fields);

    QStringList m_names;
    QStringList m_values;
    QByteArray m_data;
    qsizetype m_pos = 0;
    bool m_open = false;
};

/** One terminal of the table: its device id ("Geräte-ID") and copies of names and values. */
class TDownloadTerminalDeviceItem
{
public:
    QString DeviceId;
    QStringList Names;
    QStringList Values;

    /** The value of a column (name in any letter case); empty when none. */
    QString Value(const QString &name) const;
};

/** "dd/mm/yyyy hh:nn:ss" as a local date-time; invalid when the text has another form. */
QDateTime ParseTABDateTime(const QString &text);

/**
 * The service's folder, from the setting [DownloadTerminal] GhostServiceFolder (ends with "/");
 * false when it is not set.
 */
bool GetGhostServiceFolder(QString &folder);
/** [Version] Current of "CurrentVersion.INI" in the folder; true when not empty. */
bool ReadTABVersion(const QString &folder, QString &version);
/** The fallback folder of the version file ([DownloadTerminal] TerminalDownloadFolder). */
QString GetTerminalDownloadFolder();
/** The table's path ("GhostTerminals" + version + ".TAB" in the service folder); empty if none. */
QString TABFilePath();
bool TABFileExists();

/** `LoadDevices`: every row of the table in file order (rows before a malformed line). */
std::vector<std::unique_ptr<TDownloadTerminalDeviceItem>> LoadDevices(const QString &path);
