#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

/**
 * A lightweight reader that turns a short XML text (such as a geocoding answer) into a tree of
 * tags and text pieces. Nothing is validated: line breaks are dropped, attributes are split at
 * blanks, a missing closing tag lets the content run to the end of the text.
 */
namespace hXML {

class TXMLTag;

/** Common base of tree items. */
class TXMLBase
{
public:
    virtual ~TXMLBase() = default;
};

/** A text piece between tags. */
class TXMLText final : public TXMLBase
{
public:
    /** Creates the text; with a parent it is appended to the parent's items (which own it). */
    static TXMLText *Create(TXMLTag *parent, const QString &text = QString());
    QString Text;
};

/** The attributes of a tag, as lines name=value. */
class TXMLAttributes
{
public:
    /** Double quotes in the value become single quotes; an empty value removes the name. */
    void SetAttribute(const QString &name, const QString &value);
    /** The value, empty when absent (names compared ignoring case). */
    QString GetAttribute(const QString &name) const;
    /** Clears the list and reads attributes split at blanks from the text. */
    void ParseText(const QString &text);
    void Clear() { m_lines.clear(); }
    const QStringList &Lines() const { return m_lines; }

private:
    int IndexOfName(const QString &name) const;
    QStringList m_lines;
};

/** The children of a tag, in document order. */
class TXMLItems
{
public:
    int Add(std::unique_ptr<TXMLBase> item);
    int Count() const { return int(m_items.size()); }
    TXMLBase *Item(int index) const;
    /** The n-th tag among the items (from 0), none when there are fewer. */
    TXMLTag *Tag(int n) const;
    TXMLTag *FindTag(const QString &name) const;
    int IndexOfTag(const QString &name) const;
    bool HasTag(const QString &name) const { return IndexOfTag(name) != -1; }
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TXMLBase>> m_items;
};

/** One element: name, attributes and children. */
class TXMLTag final : public TXMLBase
{
public:
    explicit TXMLTag(const QString &name = QString()) : Name(name) {}
    /** Creates a tag; with a parent it is appended to the parent's items (which own it). */
    static TXMLTag *Create(TXMLTag *parent, const QString &name = QString());

    /** The texts of the direct text children joined in order. */
    QString Text() const;

    QString Name;
    TXMLAttributes Attributes;
    TXMLItems Items;
};

/** Entity coding: `Decode` gives `DecodeEntities`, `Encode` gives `EncodeEntities`. */
class TXMLCodec : public QObject
{
public:
    explicit TXMLCodec(QObject *owner = nullptr) : QObject(owner) {}
    virtual QString Decode(const QString &text, bool *ok = nullptr) const;
    virtual QString Encode(const QString &text) const;
};

/** The reader. Unrelated to the streaming parser of the XML table files (UpPXML). */
class TXMLParser : public QObject
{
public:
    explicit TXMLParser(QObject *owner = nullptr) : QObject(owner) {}

    /**
     * Reads the text into the parent tag. False when the text is empty or the last piece failed
     * (for instance a numeric entity that is no number while a codec is set), or when tags nest
     * deeper than `MaxDepth`.
     */
    bool Parse(const QString &text, TXMLTag *parent);

    TXMLCodec *Codec = nullptr;

    /** Nesting beyond this depth is not followed (a hostile answer must not exhaust the stack). */
    static constexpr int MaxDepth = 200;

    /** Position (from 1) of the end tag matching an open tag of the name; the length when none. */
    static int FindClosingTag(const QString &text, const QString &name);

private:
    bool ParseAt(QString text, TXMLTag *parent, int depth);
    bool m_tooDeep = false;
};

} // namespace hXML
