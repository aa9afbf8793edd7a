/*
 * Builds a tree of tags and text pieces from an XML text held in memory. `Parse` hands the text to
 * `ParseAt`, which cuts off one text piece or tag at a time, lets `FindClosingTag` find where an
 * element's content stops, and calls itself on that content with the new tag as parent. `Create`
 * puts each piece into its parent's items, which own it, so the caller's root tag keeps the whole
 * tree alive. Text pieces pass through `Codec` when one is set; attribute values are stored as
 * they stand.
 */
#include "hXML.h"

#include "hXMLLib.h"

namespace hXML {

TXMLText *TXMLText::Create(TXMLTag *parent, const QString &text)
{
    auto item = std::make_unique<TXMLText>();
    item->Text = text;
    // Taken before the move, which leaves `item` empty; the pointer stays valid because the
    // parent's list holds the object itself on the heap.
    TXMLText *raw = item.get();
    if (parent)
        parent->Items.Add(std::move(item));
    else
        item.release(); // stands alone: the caller owns it
    return raw;
}

TXMLTag *TXMLTag::Create(TXMLTag *parent, const QString &name)
{
    auto item = std::make_unique<TXMLTag>(name);
    TXMLTag *raw = item.get();
    if (parent)
        parent->Items.Add(std::move(item));
    else
        item.release(); // stands alone: the caller owns it
    return raw;
}

// Text inside child tags is not included: for the content "a<b>c</b>d" the result is "ad".
QString TXMLTag::Text() const
{
    QString text;
    for (int i = 0; i < Items.Count(); ++i)
        if (const auto *piece = dynamic_cast<const TXMLText *>(Items.Item(i)))
            text += piece->Text;
    return text;
}

// ---------------------------------------------------------------------------------------------

int TXMLAttributes::IndexOfName(const QString &name) const
{
    // Only the part before the first "=" is the name, so a value may itself contain "=".
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TXMLAttributes::SetAttribute(const QString &name, const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('"'), QLatin1Char('\''));
    const int i = IndexOfName(name);
    // No line with an empty value is ever stored, so `GetAttribute` gives the same empty text for
    // an attribute set to "" and for one that is absent.
    if (v.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
        return;
    }
    const QString line = name + QLatin1Char('=') + v;
    if (i >= 0)
        m_lines[i] = line;
    else
        m_lines.append(line);
}

// Cuts after the first "=" only: the line "q=a=b" gives "a=b" for "q".
QString TXMLAttributes::GetAttribute(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : m_lines[i].mid(m_lines[i].indexOf(QLatin1Char('=')) + 1);
}

// Each part goes through `SetAttribute`, so a repeated name keeps its last value and a part
// without "=" leaves no entry. Quotes do not hold a value together: `city="New York"` stores "New"
// for city, and the rest, `York"`, has no "=" and is dropped.
void TXMLAttributes::ParseText(const QString &text)
{
    Clear();
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const QString part = blank < 0 ? rest : rest.left(blank);
        // Trimming the rest swallows runs of blanks, which would otherwise yield empty parts.
        rest = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? part : part.left(eq)).trimmed();
        QString value = eq < 0 ? QString() : part.mid(eq + 1).trimmed();
        if (value.startsWith(QLatin1Char('"')))
            value.remove(0, 1);
        if (value.endsWith(QLatin1Char('"')))
            value.chop(1);
        SetAttribute(name, value);
    }
}

// ---------------------------------------------------------------------------------------------

int TXMLItems::Add(std::unique_ptr<TXMLBase> item)
{
    m_items.push_back(std::move(item));
    return Count() - 1;
}

TXMLBase *TXMLItems::Item(int index) const
{
    return index >= 0 && index < Count() ? m_items[std::size_t(index)].get() : nullptr;
}

// `n` counts down on tags only, so text pieces between them do not shift the numbering; a tag's
// number here can differ from its index in `Item`.
TXMLTag *TXMLItems::Tag(int n) const
{
    for (const auto &item : m_items)
        if (auto *tag = dynamic_cast<TXMLTag *>(item.get()))
            if (n-- == 0)
                return tag;
    return nullptr;
}

TXMLTag *TXMLItems::FindTag(const QString &name) const
{
    const int i = IndexOfTag(name);
    // The static cast holds because `IndexOfTag` returns only positions whose item passed the
    // dynamic cast to a tag.
    return i < 0 ? nullptr : static_cast<TXMLTag *>(Item(i));
}

int TXMLItems::IndexOfTag(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (auto *tag = dynamic_cast<TXMLTag *>(m_items[std::size_t(i)].get()))
            if (tag->Name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------

QString TXMLCodec::Decode(const QString &text, bool *ok) const
{
    return hXMLLib::DecodeEntities(text, ok);
}

QString TXMLCodec::Encode(const QString &text) const
{
    return hXMLLib::EncodeEntities(text);
}

int TXMLParser::FindClosingTag(const QString &text, const QString &name)
{
    const QString open = QLatin1Char('<') + name;
    const QString close = QStringLiteral("</") + name;
    // Starts at 1 because the caller has already cut off the opening tag. In "x<a>y</a></a>z" with
    // name "a", the depth goes to 2 at index 1, back to 1 at index 5 and to 0 at index 9, so the
    // result is 10.
    int depth = 1;
    for (int pos = 0; pos < text.size(); ++pos) {
        if (QStringView(text).mid(pos).startsWith(open, Qt::CaseInsensitive))
            ++depth;
        else if (QStringView(text).mid(pos).startsWith(close, Qt::CaseInsensitive))
            --depth;
        if (depth == 0)
            return pos + 1;
    }
    return int(text.size());
}

bool TXMLParser::Parse(const QString &text, TXMLTag *parent)
{
    // A flag left from an earlier run would make `ParseAt` give up after its first element with
    // content.
    m_tooDeep = false;
    const bool result = ParseAt(text, parent, 0);
    return result && !m_tooDeep;
}

// Takes the text by value because it consumes it from the front; each round of the loop removes
// one text piece or one tag with its content.
bool TXMLParser::ParseAt(QString text, TXMLTag *parent, int depth)
{
    if (depth > MaxDepth) {
        m_tooDeep = true;
        return false;
    }
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    bool result = false;
    // Sets `ok` before decoding, so that without a codec the piece passes unchanged and counts as
    // good.
    const auto decode = [this](const QString &piece, bool *ok) {
        *ok = true;
        return Codec ? Codec->Decode(piece, ok) : piece;
    };
    while (!text.isEmpty()) {
        bool ok = true;
        const qsizetype lt = text.indexOf(QLatin1Char('<'));
        if (lt < 0) {
            const QString piece = decode(text, &ok);
            text.clear();
            if (ok)
                TXMLText::Create(parent, piece);
            result = ok;
            continue;
        }
        // Trimmed so that mere indentation in front of a tag makes no text item.
        const QString before = text.left(lt).trimmed();
        if (!before.isEmpty()) {
            const QString piece = decode(before, &ok);
            if (ok)
                TXMLText::Create(parent, piece);
        }
        text = text.mid(lt);
        const qsizetype gt = text.indexOf(QLatin1Char('>'));
        QString tagText = (gt < 0 ? text.mid(1) : text.mid(1, gt - 1)).trimmed();
        text = gt < 0 ? QString() : text.mid(gt + 1).trimmed();
        // Marks tags that have no content: "<br/>", "<?xml ...?>" and "<!DOCTYPE ...>". Without it
        // the code below would look for an end tag that does not exist and take the following text
        // as their content.
        bool empty = false;
        if (tagText.endsWith(QLatin1Char('/'))) {
            tagText.chop(1);
            empty = true;
        } else if (tagText.startsWith(QLatin1Char('?'))) {
            tagText.remove(0, 1);
            if (tagText.endsWith(QLatin1Char('?')))
                tagText.chop(1);
            empty = true;
        } else if (tagText.startsWith(QLatin1Char('!'))) {
            tagText.remove(0, 1);
            empty = true;
        }
        const qsizetype blank = tagText.indexOf(QLatin1Char(' '));
        const QString name = (blank < 0 ? tagText : tagText.left(blank)).trimmed();
        const QString attributes = blank < 0 ? QString() : tagText.mid(blank + 1).trimmed();
        TXMLTag *tag = TXMLTag::Create(parent, name);
        tag->Attributes.ParseText(attributes);
        if (!empty) {
            const int pos = FindClosingTag(text, name);
            // `pos` counts from 1, so `pos - 1` is both the length of the content and the index of
            // the end tag's "<". For "x</a>y" after "<a>", `pos` is 2, the content is "x", the ">"
            // lies at 4 and "y" remains.
            const QString content = text.left(pos - 1);
            const qsizetype end = text.indexOf(QLatin1Char('>'), pos - 1);
            text = end < 0 ? QString() : text.mid(end + 1);
            // The result is left aside because empty content also gives false, and "<a></a>" is no
            // failure. Excess depth is therefore passed up through `m_tooDeep`, which ends the
            // loop on every level above.
            ParseAt(content, tag, depth + 1);
            if (m_tooDeep)
                return false;
        }
        result = ok;
    }
    return result;
}

} // namespace hXML
