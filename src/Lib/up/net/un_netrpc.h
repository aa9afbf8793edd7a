#pragma once

// The values, groups and lists of the socket remote-procedure calls, the text form in which a
// group tree travels and the reader that turns arriving characters back into a group tree.

#include "un_netrpcty.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TNetRPCGroupClass;

/** Common base of the library's classes; it holds nothing. */
class TNetRPCBaseClass
{
};

/** A byte payload shared between copies of a BINARY field. */
class TNetRPCStreamClass : public TNetRPCBaseClass
{
public:
    QByteArray &Data() { return m_data; }
    const QByteArray &Data() const { return m_data; }

private:
    QByteArray m_data;
};

/** One named, typed value of a group. */
class TNetRPCFieldClass : public TNetRPCBaseClass
{
public:
    TNetRPCFieldClass() = default;
    explicit TNetRPCFieldClass(const QString &name) : m_name(name) {}

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    TNetRPCGroupClass *Group() const { return m_group; }
    void SetGroup(TNetRPCGroupClass *group) { m_group = group; }

    std::uint8_t GetValueType() const { return m_type; }
    /** "NIL" to "BINARY"; empty for an unknown code. */
    QString TypeName() const;
    /** Sets the type without converting; leaving BINARY lets go of the payload. */
    void SetType(std::uint8_t type);
    /** Sets the type by its name (trimmed, any case); false and a diagnostic when unknown. */
    bool SetValueTypeByString(const QString &name);
    /** Becomes BINARY with the declared length and a new, empty payload. */
    void SetBinary(qint64 length);
    /** The payload of a BINARY field, else nothing. */
    std::shared_ptr<TNetRPCStreamClass> GetBinary() const;
    /** The declared length of a BINARY field. */
    qint64 DeclaredLength() const { return m_declaredLength; }
    /** Becomes BINARY holding these bytes. */
    void SetAsBinary(const QByteArray &bytes);

    std::int32_t GetAsInteger() const;
    /** The value as text; STRING values are 8-bit characters (Latin-1). */
    QString GetAsString() const;
    /** The value's text form as bytes. */
    QByteArray GetAsBytes() const;
    double GetAsFloat() const;
    void SetAsInteger(std::int32_t value);
    void SetAsString(const QString &text);
    /** SetAsString with the text already as 8-bit characters. */
    void SetAsBytes(const QByteArray &text);
    /** NIL becomes FLOAT; FLOAT and DATETIME take it; INTEGER truncates; STRING its text form. */
    void SetAsFloat(double value);
    /** As SetAsFloat, a NIL field becoming DATETIME. */
    void SetAsDateTime(double value);
    /** Reads a number in any of the text forms; see the writer. */
    double GetFloatValue(const QByteArray &text) const;
    /** Copies name, type and values; shares the byte payload. */
    void Assign(const TNetRPCFieldClass &other);

    /** Selects how FLOAT and DATETIME are written (0: the hexadecimal form). */
    int TextForm() const { return m_textForm; }
    void SetTextForm(int form) { m_textForm = form; }

private:
    bool TypeKnown(const char *routine) const;
    QByteArray NumberText() const;

    std::uint8_t m_type = NetRPCTypeNil;
    std::int32_t m_int = 0;
    double m_double = 0;
    QByteArray m_text;
    std::shared_ptr<TNetRPCStreamClass> m_payload;
    qint64 m_declaredLength = 0;
    int m_textForm = 0;
    TNetRPCGroupClass *m_group = nullptr;
    QString m_name;
};

/** The ordered, owned fields of one group. */
class TNetRPCFieldListClass : public TNetRPCBaseClass
{
public:
    explicit TNetRPCFieldListClass(TNetRPCGroupClass *group) : m_group(group) {}

    TNetRPCFieldClass *Add(const QString &name);
    TNetRPCFieldClass *AddField(std::unique_ptr<TNetRPCFieldClass> field);
    TNetRPCFieldClass *AddInteger(const QString &name, std::int32_t value);
    TNetRPCFieldClass *SetField(const QString &name, const QString &text);
    /** The first field of that name (any case), else nothing. */
    TNetRPCFieldClass *FieldByName(const QString &name) const;
    bool FindField(const QString &name, TNetRPCFieldClass *&field) const;
    std::int32_t GetInteger(const QString &name, std::int32_t def) const;
    int Count() const { return int(m_fields.size()); }
    TNetRPCFieldClass *Item(int index) const { return m_fields[size_t(index)].get(); }
    void Clear() { m_fields.clear(); }

private:
    std::vector<std::unique_ptr<TNetRPCFieldClass>> m_fields;
    TNetRPCGroupClass *m_group;
};

/** The ordered, owned child groups of one group. */
class TNetRPCGroupListClass
{
public:
    explicit TNetRPCGroupListClass(TNetRPCGroupClass *group) : m_group(group) {}

    TNetRPCGroupClass *Add(std::unique_ptr<TNetRPCGroupClass> group);
    /** Takes the group out of the list without freeing it. */
    std::unique_ptr<TNetRPCGroupClass> Remove(TNetRPCGroupClass *group);
    TNetRPCGroupClass *GroupByName(const QString &name) const;
    int Count() const { return int(m_groups.size()); }
    TNetRPCGroupClass *Item(int index) const { return m_groups[size_t(index)].get(); }
    void Clear() { m_groups.clear(); }

private:
    std::vector<std::unique_ptr<TNetRPCGroupClass>> m_groups;
    TNetRPCGroupClass *m_group;
};

/** A whole copied tree and the copy of the group it was made for. */
struct TNetRPCTreeCopy
{
    std::unique_ptr<TNetRPCGroupClass> Root;
    TNetRPCGroupClass *Group = nullptr;
};

/** Receives the written text piece by piece; false stops the writing. */
using TNetRPCSink = std::function<bool(QByteArrayView text)>;

/** A named group of fields and child groups; owns both. */
class TNetRPCGroupClass : public TNetRPCBaseClass
{
public:
    TNetRPCGroupClass() : m_groups(this), m_fields(this) {}
    explicit TNetRPCGroupClass(const QString &name) : m_name(name), m_groups(this), m_fields(this)
    {
    }
    TNetRPCGroupClass(const TNetRPCGroupClass &) = delete;
    TNetRPCGroupClass &operator=(const TNetRPCGroupClass &) = delete;

    const QString &Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    TNetRPCGroupClass *Parent() const { return m_parent; }
    void SetParent(TNetRPCGroupClass *parent) { m_parent = parent; }
    TNetRPCGroupListClass &Groups() { return m_groups; }
    const TNetRPCGroupListClass &Groups() const { return m_groups; }
    TNetRPCFieldListClass &Fields() { return m_fields; }
    const TNetRPCFieldListClass &Fields() const { return m_fields; }

    /** A separate copy: of the whole tree the group is in, or of its own subtree. */
    TNetRPCTreeCopy CopyTree(bool wholeTree) const;
    /** Writes the tree as text at the given depth; false at the first failing sink call. */
    bool Write(const TNetRPCSink &sink, int depth = 0) const;
    /** The tree as one text (for tests and small frames). */
    QByteArray ToText(int depth = 0) const;

private:
    QString m_name;
    TNetRPCGroupClass *m_parent = nullptr;
    TNetRPCGroupListClass m_groups;
    TNetRPCFieldListClass m_fields;
};

/** Escapes text or payload bytes for the wire, appending to out. */
void NetRPCEscape(QByteArrayView bytes, QByteArray &out);

/** Reader of one incoming stream: characters in, a group tree out. */
class TNetRPCStructClass : public TNetRPCBaseClass
{
public:
    /** Outcome of one character. */
    enum class Step { Continue, Done, Failed };

    TNetRPCStructClass();
    virtual ~TNetRPCStructClass();
    TNetRPCStructClass(const TNetRPCStructClass &) = delete;
    TNetRPCStructClass &operator=(const TNetRPCStructClass &) = delete;

    /** Reads through Read until the root group closes (true), input ends or is refused. */
    bool ReadStruct();
    /** The three parts of ReadStruct, for a caller that has the characters itself. */
    void BeginRead();
    Step Feed(char c);
    /** Feed for a block of characters; how many were taken comes back in used. */
    Step FeedBlock(const char *data, qsizetype size, qsizetype &used);
    bool EndRead(bool success);

    void GetParseState(QString &context, int &lineNumber, int &state) const;
    TNetRPCGroupClass *Root() const { return m_root.get(); }
    /** Diagnostic and false when no group is current. */
    bool CheckGroup(const TNetRPCGroupClass *group) const;

    std::function<void(char)> OnChar;
    std::function<void()> OnStart;
    std::function<void(const QString &context, int lineNumber, bool success, int state)> OnDone;

    /** Class name in diagnostics. */
    virtual QString ClassName() const { return QStringLiteral("TNetRPCStructClass"); }

protected:
    virtual void DoChar(char c);
    virtual void DoStart();
    virtual void DoDone(const QString &context, int lineNumber, bool success, int state);
    virtual bool Read(char &c);
    /**
     * Hands out the next characters in a block the reader takes in one go; the base reads one
     * character through Read. False when the input has ended.
     */
    virtual bool ReadBlock(const char *&data, qsizetype &size);
    virtual bool Write(const char *bytes, qint64 length);
    virtual void SignalGroupBegin(TNetRPCGroupClass *group);
    virtual void SignalGroupFinished(TNetRPCGroupClass *group);

    /** Drops the reader's tree below the root of a long stream (closed frames are freed). */
    int Depth() const { return m_depth; }

private:
    Step Fail(const char *message = nullptr);
    /** Goes to `state` and reads on. */
    Step Next(int state);
    /** Opens a group and reads its name next; `failure` when the limit is reached. */
    Step EnterGroup(const char *failure = "limit exceeded: groups");
    /** Closes the group and reads its next field. */
    Step LeaveGroup();
    /** After a field's name or type: '=' its value, '(' a group in it, else ')' its end. */
    Step AfterType(char c);
    /** Adds to the token up to `limit` characters. */
    Step ExtendToken(char c, std::size_t limit, const char *failure);
    /** Adds to the value up to its limit. */
    Step AddValue(char c);
    bool OpenGroup();
    void NameGroup();
    Step CloseGroup();
    bool MakeField(std::uint8_t type, bool setType);
    void EnterValue();
    bool AddValueContent(char c);
    void FinishValue();
    bool SetBinaryLength();

    static constexpr int LineKeep = 256;
    void StartToken(char c);
    char m_one = 0;
    QByteArray Context() const;
    char m_line[LineKeep] = {};
    qint64 m_lineLength = 0;
    int m_lineNumber = 1;
    int m_state = 0;
    int m_depth = 0;
    qint64 m_frameBytes = 0;
    TNetRPCLimits m_limits;
    std::unique_ptr<TNetRPCGroupClass> m_root;
    TNetRPCGroupClass *m_group = nullptr;
    TNetRPCFieldClass *m_lastField = nullptr;
    TNetRPCFieldClass *m_valueField = nullptr;
    std::string m_value; // inline appends: the reader's hot path
    std::string m_token;
    char m_quote = 0;
    qint64 m_binRemaining = 0;
    bool m_binTooLongReported = false;
    int m_charCode = 0;
};
