/*
 * Reads a simple XML dialect in one pass and hands its fields to a callback element by element.
 * ParseFile and ParseData wrap their source in a TInput, and ParseOpenInput feeds its characters
 * through a numbered state machine. Attributes and element texts collect in m_values under dotted
 * paths; at the end of an element OnElementEnd sees them, after which that element's group is
 * cleared. Error texts pass through a replaceable translation function that is shared by the whole
 * program.
 */
#include "UpPXML.h"

#include "UpPXMLTx.h"
#include "upCodepage.h"

#include <QFile>

#include <array>

namespace UpPXMLTx {

namespace {
TTranslateFunc translateFunc = nullptr;
}

void SetTranslateFunc(TTranslateFunc func)
{
    translateFunc = func;
}

QString Translate(const char *germanText)
{
    const QString text = QString::fromUtf8(germanText);
    // Without a function set, the German text itself is the result.
    return translateFunc ? translateFunc(text) : text;
}

} // namespace UpPXMLTx

namespace UpPXML {

// ---------------------------------------------------------------------------------------------
// TXMLValues

TXMLValuesItem *TXMLValues::AddValue(const QString &name, const QString &groupPath)
{
    // Names are unique within a group, regardless of case. An empty groupPath makes Find search
    // every group, so then a field of that name anywhere counts as a duplicate.
    if (Find(name, groupPath))
        return nullptr;
    m_items.push_back(std::make_unique<TXMLValuesItem>(groupPath, name));
    // The items are held by pointer, so this address stays valid while the list grows; it ends
    // when ClearGroup or Clear removes the item.
    return m_items.back().get();
}

TXMLValuesItem *TXMLValues::Find(const QString &name, const QString &groupPath) const
{
    // A blank path means "in any group"; the item added first wins.
    const bool anyPath = groupPath.trimmed().isEmpty();
    for (const auto &item : m_items)
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0 &&
            (anyPath || item->Path().compare(groupPath, Qt::CaseInsensitive) == 0))
            return item.get();
    return nullptr;
}

TXMLValuesItem *TXMLValues::ValueByName(const QString &name, const QString &groupPath,
                                        QString *error) const
{
    TXMLValuesItem *item = Find(name, groupPath);
    if (!item && error) {
        // Names the field as it was asked for, for example ".order.item::id", or just "id" without
        // a path. On success the error string is left untouched.
        const QString field =
            groupPath.trimmed().isEmpty() ? name : groupPath + QStringLiteral("::") + name;
        *error = UpPXMLTx::Translate(UpPXMLTx::FieldNotFound).replace(QStringLiteral("%s"), field);
    }
    return item;
}

void TXMLValues::ClearGroup(const QString &path)
{
    // The added dot limits the prefix test to real descendants: clearing ".a" removes ".a" and
    // ".a.b" but keeps ".ab".
    const QString below = path + QLatin1Char('.');
    // Runs backwards because erasing shifts the later items, which have been checked already.
    for (std::size_t i = m_items.size(); i-- > 0;) {
        const QString &p = m_items[i]->Path();
        if (p.compare(path, Qt::CaseInsensitive) == 0 || p.startsWith(below, Qt::CaseInsensitive))
            m_items.erase(m_items.begin() + std::ptrdiff_t(i));
    }
}

void TXMLValues::Clear()
{
    m_items.clear();
}

// ---------------------------------------------------------------------------------------------
// Input: a buffered file or bytes in memory, decoded from Windows-1252 byte by byte.

struct TXMLParser::TInput
{
    QFile *file = nullptr;
    QByteArray buffer;
    qsizetype at = 0;
    bool memory = false;

    bool Next(QChar &c)
    {
        // The buffer is used up: a file is read on in blocks, bytes in memory are at their end. A
        // read error looks the same as the end of the file here, since both give an empty block.
        if (at >= buffer.size()) {
            if (memory || !file)
                return false;
            buffer = file->read(393216); // the reader's default buffer
            at = 0;
            if (buffer.isEmpty())
                return false;
        }
        // The cast matters where char is signed: byte 0xE4 must arrive as 228, not as a negative
        // number.
        c = Windows1252Char(std::uint8_t(buffer[at++]));
        return true;
    }
};

TXMLParser::TXMLParser() = default;
TXMLParser::~TXMLParser() = default;

QString TXMLParser::JoinPath(const QString &path, const QString &name)
{
    // The dot is added even to an empty path, so a root element "a" has the path ".a" and an empty
    // path means that no element is open. Names cannot contain a dot themselves (see IsNameChar),
    // so SplitPath can undo the join.
    return path + QLatin1Char('.') + name;
}

QString TXMLParser::SplitPath(const QString &path, QString *parent)
{
    // Splits ".a.b" into parent ".a" and name "b", and ".a" into an empty parent and "a".
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        if (parent)
            parent->clear();
        return path;
    }
    if (parent)
        *parent = path.left(dot);
    return path.mid(dot + 1);
}

bool TXMLParser::IsBlank(QChar c)
{
    return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char(' ');
}

bool TXMLParser::ParseFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TInput input;
    // The input only borrows the file, which is closed when this function returns, after parsing
    // has ended.
    input.file = &file;
    return ParseOpenInput(input);
}

bool TXMLParser::ParseData(const QByteArray &data)
{
    TInput input;
    input.buffer = data;
    input.memory = true;
    return ParseOpenInput(input);
}

bool TXMLParser::ReadChar(TInput &input, QChar &c)
{
    // Loops until there is a character for the state machine. Line feeds and carriage returns are
    // shown to OnCharRead but not returned, so a text spread over two lines is stored joined,
    // without a separator. The end of input is announced to OnCharRead with a null character and
    // true.
    for (;;) {
        if (!input.Next(c)) {
            if (OnCharRead)
                OnCharRead(QChar(), true);
            return false;
        }
        if (OnCharRead)
            OnCharRead(c, false);
        if (c == QLatin1Char('\n')) {
            m_column = 0;
            ++m_line;
            m_lineText.clear();
            continue;
        }
        if (c == QLatin1Char('\r'))
            continue;
        ++m_column;
        m_lineText.append(c);
        return true;
    }
}

void TXMLParser::Abort(const QString &errorText)
{
    // Only sets the flag; parsing goes on until endElement looks at it after the next element end.
    // Called from within OnElementEnd, it therefore stops the parser right after that handler
    // returns. Error number 0 with a text tells an abort from the numbered messages of Fail.
    m_aborted = true;
    m_errorText = errorText;
    m_errorNumber = 0;
}

bool TXMLParser::Fail(int number, const QString &a, const QString &b)
{
    // The number is an index into Messages and must lie within it. The result is false in every
    // case, so callers can return the call directly.
    QString text = UpPXMLTx::Translate(UpPXMLTx::Messages[number]);
    const int first = text.indexOf(QStringLiteral("%s"));
    if (first >= 0) {
        text.replace(first, 2, a);
        // Searches behind the inserted text, so a "%s" that is part of `a` is not taken for the
        // second placeholder. With the first one at 5 and an `a` of 3 characters, the search
        // starts at 8.
        const int second = text.indexOf(QStringLiteral("%s"), first + int(a.size()));
        if (second >= 0)
            text.replace(second, 2, b);
    }
    m_errorText = text;
    m_errorNumber = number;
    return false;
}

bool TXMLParser::StoreValue(const QString &groupPath, const QString &name, const QString &value)
{
    // A second value for the same name is an error, not an overwrite. Attributes and child texts
    // share a group: in <a b="1"><b>2</b></a> both are field "b" of ".a", so the second is
    // refused.
    TXMLValuesItem *item = m_values.AddValue(name, groupPath);
    if (!item)
        return Fail(11, name, groupPath);
    item->SetValue(value);
    return true;
}

bool TXMLParser::FireElementEnd(const QString &path)
{
    // Without a handler the element counts as accepted. A handler that returns false keeps the
    // values in the store, but does not stop the parser; that takes Abort.
    const bool result = OnElementEnd ? OnElementEnd(path, m_values) : true;
    // Removes the element's attributes and the texts of its children. Its own text lies in the
    // parent's group and stays until the parent ends.
    if (result)
        m_values.ClearGroup(path);
    return result;
}

namespace {

bool IsLetter(QChar c)
{
    // ASCII letters only; a tag or attribute name that begins with an umlaut is refused.
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool IsNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return IsLetter(c) || (u >= '0' && u <= '9') || u == '_';
}

} // namespace

bool TXMLParser::ParseOpenInput(TInput &input)
{
    m_line = 1;
    m_column = 1;
    m_lineText.clear();
    m_errorText.clear();
    m_errorNumber = 0;
    m_aborted = false;
    QString path;
    QString name;
    QString content;
    QString attrName;
    QString attrValue;
    int counter = 0;
    // States: 0 before the first tag, 1 content, 2 just after "<", 3 to 15 a "<?" instruction, 16
    // to 20 a comment, 21 to 31 a start tag with attributes, 32 and 33 an end tag, 34 waiting for
    // ">", 35 to 40 a "<!" declaration. The code computes with these numbers, so the groups for
    // quoted values must keep their order and distance.
    int state = 0;
    bool endTagPending = false; // an end tag whose name was followed by blanks

    // Ends the element at the end of the path; the path becomes its parent.
    const auto endElement = [&] {
        // Must run before the path is shortened, because the handler and ClearGroup need the path
        // of the element that ends.
        FireElementEnd(path);
        QString parent;
        SplitPath(path, &parent);
        path = parent;
        return !m_aborted;
    };
    const auto isQuote = [](QChar c, char q) { return c == QLatin1Char(q); };
    // Whether `c` ends a value opened by a single quote (kind 0), a double quote (1) or
    // without quotes (2, a blank ends it).
    const auto endsValue = [&](int kind, QChar c, bool blank) {
        return (kind == 0 && isQuote(c, '\'')) || (kind == 1 && isQuote(c, '"')) ||
               (kind == 2 && blank);
    };
    // An element closed by "/>": it ends, its fields are complete and ">" must follow.
    const auto emptyElement = [&] {
        // The element end is reported at the "/", before the ">" has been seen.
        if (!endElement())
            return false;
        counter = 0;
        state = 34;
        return true;
    };
    // An end tag names the open element, which it ends.
    const auto endTag = [&] {
        const QString last = SplitPath(path, nullptr);
        // Case is ignored, so </A> closes <a>. The test for an empty path catches an end tag when
        // no element is open.
        if (name.compare(last, Qt::CaseInsensitive) != 0 || path.isEmpty())
            return Fail(12, name, last);
        return endElement();
    };

    QChar c;
    while (ReadChar(input, c)) {
        const bool blank = IsBlank(c);
        switch (state) {
        case 0:
            // Everything before the first "<" is skipped, such as a byte order mark.
            if (c == QLatin1Char('<'))
                state = 2;
            break;
        case 1:
            if (c == QLatin1Char('<')) {
                // Text is stored when the next tag begins, trimmed, and blanks between tags give
                // no field. At path ".r.a" the content " 5 " becomes field "a" of group ".r" with
                // value "5". A child or comment in the middle of a text splits it, and the second
                // part then fails as a duplicate. Entity references stay as written.
                const QString trimmed = content.trimmed();
                content.clear();
                if (!trimmed.isEmpty()) {
                    QString parent;
                    const QString last = SplitPath(path, &parent);
                    if (!StoreValue(parent, last, trimmed))
                        return false;
                    ++counter;
                }
                state = 2;
            } else {
                content.append(c);
            }
            break;
        case 2:
            if (blank)
                break;
            if (c == QLatin1Char('!'))
                state = 16;
            else if (c == QLatin1Char('?'))
                state = 3;
            else if (c == QLatin1Char('/'))
                state = 32;
            else if (IsLetter(c)) {
                name = c;
                state = 21;
            } else
                return Fail(1);
            break;
        case 3:
            if (blank)
                break;
            if (IsLetter(c))
                state = 4;
            else
                return Fail(1);
            break;
        case 4:
            if (IsNameChar(c))
                break;
            if (blank)
                state = 5;
            else if (c == QLatin1Char('?'))
                state = 15;
            break;
        case 5:
            if (blank)
                break;
            if (c == QLatin1Char('?'))
                state = 15;
            else if (IsLetter(c))
                state = 6;
            else
                return Fail(2);
            break;
        case 6:
            if (IsNameChar(c))
                break;
            if (c == QLatin1Char('='))
                state = 8;
            else if (blank)
                state = 7;
            else
                return Fail(2);
            break;
        case 7:
            if (blank)
                break;
            if (c == QLatin1Char('='))
                state = 8;
            else
                return Fail(3);
            break;
        case 8:
            if (blank)
                break;
            // Instructions are checked for form only and their values dropped, so the first
            // character of an unquoted value need not be kept.
            state = isQuote(c, '\'') ? 9 : isQuote(c, '"') ? 10 : 11;
            break;
        case 9:
        case 10:
        case 11:
            // States 9, 10 and 11 map to the kinds 0, 1 and 2 of endsValue. A backslash moves
            // three states on, where the next character is passed over, even a quote, before the
            // state returns.
            if (endsValue(state - 9, c, blank))
                state = 5;
            else if (c == QLatin1Char('\\'))
                state += 3;
            break;
        case 12:
        case 13:
        case 14:
            state -= 3;
            break;
        case 15:
            if (c == QLatin1Char('>'))
                state = 1;
            else
                return Fail(4);
            break;
        case 16:
            if (IsLetter(c))
                state = 35;
            else if (c == QLatin1Char('-'))
                state = 17;
            else
                return Fail(14);
            break;
        case 17:
            if (c == QLatin1Char('-'))
                state = 18;
            else
                return Fail(5);
            break;
        case 18:
            if (c == QLatin1Char('-'))
                state = 19;
            break;
        case 19:
            // Two dashes in a row are needed before ">"; after a single one the comment goes on.
            state = c == QLatin1Char('-') ? 20 : 18;
            break;
        case 20:
            // Further dashes keep this state, so "--->" also closes the comment.
            if (c == QLatin1Char('>'))
                state = 1;
            else if (c != QLatin1Char('-'))
                state = 18;
            break;
        case 21:
            if (IsNameChar(c))
                name.append(c);
            else if (blank) {
                // The element joins the path as soon as its name is complete, so that the
                // attributes that follow are stored in its own group.
                path = JoinPath(path, name);
                state = 22;
            } else if (c == QLatin1Char('/')) {
                path = JoinPath(path, name);
                if (!emptyElement())
                    return false;
            } else if (c == QLatin1Char('>')) {
                path = JoinPath(path, name);
                state = 1;
            }
            break;
        case 22:
            if (blank)
                break;
            if (c == QLatin1Char('/')) {
                if (!emptyElement())
                    return false;
            } else if (c == QLatin1Char('>'))
                state = 1;
            else if (IsLetter(c)) {
                attrName = c;
                state = 23;
            } else
                return Fail(6);
            break;
        case 23:
            if (IsNameChar(c))
                attrName.append(c);
            else if (c == QLatin1Char('=')) {
                attrValue.clear();
                state = 24;
            } else if (blank)
                state = 25;
            else
                return Fail(7);
            break;
        case 24:
            if (blank)
                break;
            attrValue.clear();
            if (isQuote(c, '\''))
                state = 26;
            else if (isQuote(c, '"'))
                state = 27;
            else {
                // There is no opening quote to skip, so this character is already the first of the
                // value.
                attrValue = c;
                state = 28;
            }
            break;
        case 25:
            if (blank)
                break;
            if (c == QLatin1Char('=')) {
                attrValue.clear();
                state = 24;
            } else
                return Fail(8);
            break;
        case 26:
        case 27:
        case 28:
            if (endsValue(state - 26, c, blank)) {
                // Unlike element text, an attribute value is stored untrimmed, and also when it is
                // empty.
                if (!StoreValue(path, attrName, attrValue))
                    return false;
                ++counter;
                state = 22;
            } else if (c == QLatin1Char('\\'))
                state += 3;
            else
                attrValue.append(c);
            break;
        case 29:
        case 30:
        case 31:
            // The character after a backslash is taken literally and the backslash is dropped:
            // "a\"b" is stored as a"b. Subtracting 3 returns to the state of the same quote kind.
            attrValue.append(c);
            state -= 3;
            break;
        case 32:
            if (blank)
                break;
            if (IsLetter(c)) {
                name = c;
                state = 33;
            } else
                return Fail(9);
            break;
        case 33:
            if (IsNameChar(c))
                name.append(c);
            else if (c == QLatin1Char('>') || blank) {
                // An end tag is compared and ended at its ">", also when blanks come first.
                if (blank) {
                    endTagPending = true;
                    state = 34;
                    // Leaves the switch, so the tag is not ended yet; state 34 does that at the
                    // ">".
                    break;
                }
                if (!endTag())
                    return false;
                state = 1;
            } else
                return Fail(10);
            break;
        case 34:
            if (blank)
                break;
            if (c == QLatin1Char('>')) {
                // This state also follows "/>", where the element has already ended. The flag
                // keeps it from being ended twice.
                if (endTagPending) {
                    endTagPending = false;
                    if (!endTag())
                        return false;
                }
                state = 1;
            } else
                return Fail(4);
            break;
        case 35:
            // Only letters may follow "<!" here, so a CDATA section fails at its bracket.
            if (IsLetter(c))
                break;
            if (blank)
                state = 36;
            else if (c == QLatin1Char('>'))
                state = 1;
            else
                return Fail(14);
            break;
        case 36:
            // The declaration is skipped up to the first ">" outside quotes.
            if (c == QLatin1Char('>'))
                state = 1;
            else if (isQuote(c, '\''))
                state = 37;
            else if (isQuote(c, '"'))
                state = 38;
            break;
        case 37:
        case 38:
            // Maps 37 and 38 to the two quote kinds. There is no unquoted kind here, so the escape
            // states lie two further on, not three.
            if (endsValue(state - 37, c, false))
                state = 36;
            else if (c == QLatin1Char('\\'))
                state += 2;
            break;
        case 39:
        case 40:
            state -= 2;
            break;
        }
    }
    // Fields not delivered, or input that stops inside a tag or with elements still open, mean
    // the data were probably not read in full.
    if (counter != 0 || (state != 0 && state != 1) || !path.isEmpty())
        return Fail(13);
    return true;
}

} // namespace UpPXML
