#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

/** The streaming XML parser with numbered errors that reads the XML table files. */
namespace UpPXML {

/** One collected field: group path, name and value. */
class TXMLValuesItem
{
public:
    TXMLValuesItem(const QString &path, const QString &name) : m_path(path), m_name(name) {}

    const QString &Name() const { return m_name; }
    const QString &Path() const { return m_path; }
    const QString &AsString() const { return m_value; }
    void SetValue(const QString &value) { m_value = value; }

    /** Typed readers (defined with the unit UpPXMLFt); `ok` tells whether the text converted. */
    int AsInteger(bool *ok = nullptr) const;
    double AsFloat(bool *ok = nullptr) const;
    double AsDateTime(bool *ok = nullptr) const;

private:
    QString m_path;
    QString m_name;
    QString m_value;
};

/** The fields collected by the parser, in the order of storing. */
class TXMLValues
{
public:
    /** A new item with an empty value, or none when the field exists already. */
    TXMLValuesItem *AddValue(const QString &name, const QString &groupPath);
    /** The first item of the name (ignoring case) and, unless the path is empty, of the path. */
    TXMLValuesItem *Find(const QString &name, const QString &groupPath) const;
    /**
     * Like `Find`; a missing field gives none and, in `error`, the message
     * "Das Feld '%s' wurde nicht gefunden" with the name (or group path + "::" + name).
     */
    TXMLValuesItem *ValueByName(const QString &name, const QString &groupPath,
                                QString *error = nullptr) const;
    /** Removes every item of the path or below it (ignoring case). */
    void ClearGroup(const QString &path);
    void Clear();
    int Count() const { return int(m_items.size()); }
    TXMLValuesItem *Item(int index) const { return m_items.at(std::size_t(index)).get(); }

private:
    std::vector<std::unique_ptr<TXMLValuesItem>> m_items;
};

/**
 * Reads an XML file character by character through a state machine, collects attribute values
 * and element texts as fields addressed by the path of their element (".T.RECORDS.VALUES") and
 * hands them to `OnElementEnd` whenever an element ends. The first syntax error stops the run
 * with a numbered message; line, column and line text tell where.
 */
class TXMLParser
{
public:
    /** Called when an element ends; returning true lets the parser drop the element's fields. */
    using TElementEndEvent = std::function<bool(const QString &path, TXMLValues &values)>;
    /** Called for every character read, and once with `atEnd` set at the end of the input. */
    using TCharReadEvent = std::function<void(QChar c, bool atEnd)>;

    TXMLParser();
    virtual ~TXMLParser();
    TXMLParser(const TXMLParser &) = delete;
    TXMLParser &operator=(const TXMLParser &) = delete;

    /** Parses a file (Windows-1252); false when it cannot be opened or does not parse. */
    bool ParseFile(const QString &fileName);
    /** Parses bytes in memory (Windows-1252), as `ParseFile` does a file. */
    bool ParseData(const QByteArray &data);

    /** The message of the last run's error, empty when none. */
    const QString &ErrorText() const { return m_errorText; }
    /** The number of that message (1 to 14), 0 when none or when the file could not be read. */
    int ErrorNumber() const { return m_errorNumber; }
    int Line() const { return m_line; }
    int Column() const { return m_column; }
    const QString &LineText() const { return m_lineText; }
    TXMLValues &Values() { return m_values; }

    /**
     * Stops the running parse after the current element handler returns: the parse then gives
     * false with this text as its error (number 0). For handlers that find a value they cannot use.
     */
    void Abort(const QString &errorText);

    static QString JoinPath(const QString &path, const QString &name);
    /** Splits off the last name: returns it, and the parent path in `parent`. */
    static QString SplitPath(const QString &path, QString *parent);
    static bool IsBlank(QChar c);

    TElementEndEvent OnElementEnd;
    TCharReadEvent OnCharRead;

protected:
    struct TInput;
    bool ParseOpenInput(TInput &input);
    bool ReadChar(TInput &input, QChar &c);
    bool StoreValue(const QString &groupPath, const QString &name, const QString &value);
    bool FireElementEnd(const QString &path);
    bool Fail(int number, const QString &a = QString(), const QString &b = QString());

private:
    int m_line = 1;
    QString m_lineText;
    int m_column = 1;
    QString m_errorText;
    int m_errorNumber = 0;
    bool m_aborted = false;
    TXMLValues m_values;
};

} // namespace UpPXML
