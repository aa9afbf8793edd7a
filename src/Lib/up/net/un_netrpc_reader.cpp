#include "un_netrpc.h"

#include "un_netrpc_p.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

bool IsWhite(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}
bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsNameStart(char c)
{
    return IsLetter(c) || c == '_';
}
bool IsNameChar(char c)
{
    return IsNameStart(c) || IsDigit(c);
}
bool IsNamed(const TNetRPCGroupClass *group, const char *name)
{
    return group->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

TNetRPCStructClass::TNetRPCStructClass() = default;
TNetRPCStructClass::~TNetRPCStructClass() = default;

void TNetRPCStructClass::DoChar(char c)
{
    if (OnChar)
        OnChar(c);
}

void TNetRPCStructClass::DoStart()
{
    if (OnStart)
        OnStart();
}

void TNetRPCStructClass::DoDone(const QString &context, int lineNumber, bool success, int state)
{
    if (OnDone)
        OnDone(context, lineNumber, success, state);
}

bool TNetRPCStructClass::Read(char &)
{
    return false;
}

bool TNetRPCStructClass::Write(const char *, qint64)
{
    return false;
}

void TNetRPCStructClass::SignalGroupBegin(TNetRPCGroupClass *) {}
void TNetRPCStructClass::SignalGroupFinished(TNetRPCGroupClass *) {}

void TNetRPCStructClass::GetParseState(QString &context, int &lineNumber, int &state) const
{
    context = QString::fromLatin1(Context());
    lineNumber = m_lineNumber;
    state = m_state;
}

bool TNetRPCStructClass::CheckGroup(const TNetRPCGroupClass *group) const
{
    if (group)
        return true;
    NetRPCDiagnostic(QStringLiteral("-"), "CheckGroup",
                     QStringLiteral("NULL pointer in parameter"));
    return false;
}

void TNetRPCStructClass::StartToken(char c)
{
    m_token.clear(); // keeps its capacity
    m_token.push_back(c);
}

QByteArray TNetRPCStructClass::Context() const
{
    // The end of the current line, kept short: a line beyond 128 characters keeps the part
    // from the fourth blank or tab counted from its end, or its newer half, after "... ".
    const qint64 kept = std::min<qint64>(m_lineLength, LineKeep);
    QByteArray line;
    line.reserve(kept);
    for (qint64 i = m_lineLength - kept; i < m_lineLength; ++i)
        line.append(m_line[i % LineKeep]);
    if (m_lineLength <= 128)
        return line;
    line = line.right(128);
    int seen = 0;
    qsizetype cut = -1;
    for (qsizetype i = line.size() - 1; i >= 0; --i) {
        if ((line[i] == ' ' || line[i] == '\t') && ++seen == 4) {
            cut = i;
            break;
        }
    }
    return "... " + line.mid(cut < 0 ? line.size() / 2 : cut);
}

bool TNetRPCStructClass::ReadBlock(const char *&data, qsizetype &size)
{
    if (!Read(m_one))
        return false;
    data = &m_one;
    size = 1;
    return true;
}

bool TNetRPCStructClass::ReadStruct()
{
    BeginRead();
    Step step = Step::Continue;
    const char *data = nullptr;
    qsizetype size = 0;
    while (step == Step::Continue && ReadBlock(data, size)) {
        qsizetype used = 0;
        step = FeedBlock(data, size, used);
    }
    return EndRead(step == Step::Done);
}

TNetRPCStructClass::Step TNetRPCStructClass::FeedBlock(const char *data, qsizetype size,
                                                       qsizetype &used)
{
    used = 0;
    while (used < size) {
        // Inside a text value most characters are taken as they are: a run of them goes
        // into the value at once.
        if (m_state == 60 && m_valueField && m_valueField->GetValueType() != NetRPCTypeBinary) {
            qsizetype end = used;
            while (end < size) {
                const char c = data[end];
                if (c == '&' || c == '^' || c == '\n' || c == '\f' ||
                    (m_quote ? c == m_quote : IsWhite(c)))
                    break;
                ++end;
            }
            const qsizetype run = end - used;
            if (run > 1) {
                if (qint64(m_value.size()) + run > m_limits.MaxValueBytes)
                    return Fail("limit exceeded: value size");
                if (m_depth >= 2 && (m_frameBytes += run) > m_limits.MaxFrameBytes)
                    return Fail("limit exceeded: frame size");
                for (qsizetype i = used; i < end; ++i) {
                    DoChar(data[i]);
                    m_line[m_lineLength++ % LineKeep] = data[i];
                }
                m_value.append(data + used, size_t(run));
                used = end;
                continue;
            }
        }
        const Step step = Feed(data[used++]);
        if (step != Step::Continue)
            return step;
    }
    return Step::Continue;
}

void TNetRPCStructClass::BeginRead()
{
    m_limits = NetRPCLimits();
    DoStart();
    m_state = 0;
    m_lineLength = 0;
    m_lineNumber = 1;
    m_group = nullptr;
    m_lastField = nullptr;
    m_valueField = nullptr;
    m_depth = 0;
}

bool TNetRPCStructClass::EndRead(bool success)
{
    FinishValue();
    const QString context = QString::fromLatin1(Context());
    if (!success)
        NetRPCDiagnostic(ClassName(), "ReadStruct",
                         QStringLiteral("state %1 lineno %2 line '%3'")
                             .arg(m_state)
                             .arg(m_lineNumber)
                             .arg(context));
    DoDone(context, m_lineNumber, success, m_state);
    return success;
}

TNetRPCStructClass::Step TNetRPCStructClass::Fail(const char *message)
{
    if (message)
        NetRPCDiagnostic(ClassName(), "ReadStruct", QString::fromLatin1(message));
    return Step::Failed;
}

bool TNetRPCStructClass::OpenGroup()
{
    if (m_depth >= m_limits.MaxDepth)
        return false;
    auto group = std::make_unique<TNetRPCGroupClass>();
    if (!m_root) {
        m_root = std::move(group);
        m_group = m_root.get();
    } else {
        if (!m_group || m_group->Groups().Count() >= m_limits.MaxGroupsPerGroup)
            return false;
        m_group = m_group->Groups().Add(std::move(group));
    }
    ++m_depth;
    if (m_depth == 2)
        m_frameBytes = 0;
    m_lastField = nullptr;
    m_token.clear();
    return true;
}

void TNetRPCStructClass::NameGroup()
{
    if (!CheckGroup(m_group))
        return;
    m_group->SetName(QString::fromLatin1(m_token.data(), qsizetype(m_token.size())));
    m_token.clear();
    SignalGroupBegin(m_group);
}

TNetRPCStructClass::Step TNetRPCStructClass::CloseGroup()
{
    FinishValue();
    m_lastField = nullptr;
    if (!CheckGroup(m_group))
        return Step::Failed;
    TNetRPCGroupClass *closed = m_group;
    SignalGroupFinished(closed);
    m_group = closed->Parent();
    --m_depth;
    if (!m_group)
        return Step::Done;
    if (closed->Groups().GroupByName(QStringLiteral("X")) || IsNamed(closed, "R") ||
        IsNamed(closed, "E"))
        m_group->Groups().Remove(closed); // frees the closed frame
    return Step::Continue;
}

bool TNetRPCStructClass::MakeField(std::uint8_t type, bool setType)
{
    if (!CheckGroup(m_group) || m_group->Fields().Count() >= m_limits.MaxFieldsPerGroup)
        return false;
    FinishValue();
    m_lastField =
        m_group->Fields().Add(QString::fromLatin1(m_token.data(), qsizetype(m_token.size())));
    m_token.clear();
    if (setType)
        m_lastField->SetType(type);
    return true;
}

void TNetRPCStructClass::EnterValue()
{
    if (m_valueField != m_lastField) {
        FinishValue();
        m_valueField = m_lastField;
        m_binTooLongReported = false;
    }
}

bool TNetRPCStructClass::AddValueContent(char c)
{
    EnterValue();
    if (!m_valueField)
        return false;
    if (m_valueField->GetValueType() == NetRPCTypeBinary) {
        const auto payload = m_valueField->GetBinary();
        if (payload && m_binRemaining > 0) {
            payload->Data().append(c);
            --m_binRemaining;
        } else if (!m_binTooLongReported) {
            m_binTooLongReported = true;
            NetRPCDiagnostic(ClassName(), "AddValueContent", QStringLiteral("binary too long"));
        }
        return true;
    }
    if (qint64(m_value.size()) >= m_limits.MaxValueBytes)
        return false;
    m_value.push_back(c);
    return true;
}

void TNetRPCStructClass::FinishValue()
{
    if (m_valueField && m_valueField->GetValueType() != NetRPCTypeBinary)
        m_valueField->SetAsBytes(QByteArray(m_value.data(), qsizetype(m_value.size())));
    m_value.clear();
    m_valueField = nullptr;
}

bool TNetRPCStructClass::SetBinaryLength()
{
    bool ok = false;
    const qint64 length = QByteArray(m_token.data(), qsizetype(m_token.size())).toLongLong(&ok);
    m_token.clear();
    if (!ok || length > m_limits.MaxBinaryBytes || !m_lastField)
        return false;
    m_lastField->SetBinary(length);
    m_binRemaining = length;
    return true;
}

TNetRPCStructClass::Step TNetRPCStructClass::Next(int state)
{
    m_state = state;
    return Step::Continue;
}

TNetRPCStructClass::Step TNetRPCStructClass::EnterGroup(const char *failure)
{
    if (!OpenGroup())
        return Fail(failure);
    return Next(10);
}

TNetRPCStructClass::Step TNetRPCStructClass::LeaveGroup()
{
    m_state = 20;
    return CloseGroup();
}

TNetRPCStructClass::Step TNetRPCStructClass::AfterType(char c)
{
    if (c == '=')
        return Next(50);
    if (c == '(')
        return EnterGroup();
    return LeaveGroup();
}

TNetRPCStructClass::Step TNetRPCStructClass::ExtendToken(char c, std::size_t limit,
                                                         const char *failure)
{
    if (m_token.size() >= limit)
        return Fail(failure);
    m_token.push_back(c);
    return Step::Continue;
}

TNetRPCStructClass::Step TNetRPCStructClass::AddValue(char c)
{
    return AddValueContent(c) ? Step::Continue : Fail("limit exceeded: value size");
}

TNetRPCStructClass::Step TNetRPCStructClass::Feed(char c)
{
    DoChar(c);
    if (c == '\n' || c == '\f') {
        m_lineLength = 0;
        ++m_lineNumber;
    } else {
        m_line[m_lineLength++ % LineKeep] = c;
    }
    if (m_depth >= 2 && ++m_frameBytes > m_limits.MaxFrameBytes)
        return Fail("limit exceeded: frame size");

    const bool white = IsWhite(c);
    switch (m_state) {
    case 0:
        if (white)
            return Step::Continue;
        if (c == '(')
            return EnterGroup(nullptr);
        return Fail();
    case 10:
        if (white)
            return Step::Continue;
        if (IsNameStart(c)) {
            StartToken(c);
            return Next(11);
        }
        return Fail();
    case 11:
        if (!white && c != '(' && c != ')')
            return IsNameChar(c) ? ExtendToken(c, 1024, "limit exceeded: name") : Fail();
        NameGroup();
        if (white)
            return Next(20);
        return c == '(' ? EnterGroup() : LeaveGroup();
    case 20:
        if (white)
            return Step::Continue;
        if (c == '(')
            return EnterGroup();
        if (c == ')')
            return CloseGroup();
        if (IsNameStart(c)) {
            StartToken(c);
            return Next(21);
        }
        return Fail();
    case 21:
    case 30: {
        const bool named = m_state == 30;
        if (!named && IsNameChar(c))
            return ExtendToken(c, 1024, "limit exceeded: name");
        if (!white && c != ':' && c != '=' && c != '(' && c != ')')
            return Fail();
        if (!named && !MakeField(0, false))
            return Fail("limit exceeded: fields");
        if (white)
            return Next(30);
        if (c == ':')
            return Next(40);
        if (m_lastField)
            m_lastField->SetType(NetRPCTypeString);
        return AfterType(c);
    }
    case 40:
        if (white)
            return Step::Continue;
        if (IsLetter(c)) {
            StartToken(c);
            return Next(41);
        }
        if (IsDigit(c)) {
            StartToken(c);
            return Next(45);
        }
        return Fail();
    case 41:
        if (IsLetter(c))
            return ExtendToken(c, 64, "limit exceeded: name");
        if (!white && c != '=' && c != '(' && c != ')')
            return Fail();
        if (m_lastField)
            m_lastField->SetValueTypeByString(
                QString::fromLatin1(m_token.data(), qsizetype(m_token.size())));
        m_token.clear();
        return white ? Next(42) : AfterType(c);
    case 42:
        if (white)
            return Step::Continue;
        if (c == '=' || c == '(' || c == ')')
            return AfterType(c);
        return Fail();
    case 45:
        if (IsDigit(c))
            return ExtendToken(c, 32, "limit exceeded: binary size");
        if (white || c == '=') {
            if (!SetBinaryLength())
                return Fail("limit exceeded: binary size");
            return Next(white ? 42 : 50);
        }
        if (c == '(' || c == ')') {
            m_token.clear();
            return AfterType(c);
        }
        return Fail();
    case 50:
        if (white)
            return Step::Continue;
        if (c == '"' || c == '\'') {
            m_quote = c;
            EnterValue();
            return Next(60);
        }
        if (c == '(' || c == ')')
            return AfterType(c);
        m_quote = 0;
        m_state = 60;
        return AddValue(c);
    case 60:
        if (white && !m_quote) {
            FinishValue();
            return Next(20);
        }
        if (m_quote && c == m_quote) {
            EnterValue();
            FinishValue();
            return Next(20);
        }
        if (c == '&')
            return Next(70);
        if (c == '^')
            return Next(73);
        return AddValue(c);
    case 70:
        if (IsLetter(c)) {
            StartToken(c);
            return Next(71);
        }
        if (c == '#') {
            m_charCode = 0;
            return Next(72);
        }
        m_state = 60;
        return AddValue(c);
    case 71:
        if (IsLetter(c))
            return ExtendToken(c, 32, "limit exceeded: name");
        if (c == ';') {
            const QByteArray bytes =
                NetRPCEntityBytes(QByteArray(m_token.data(), qsizetype(m_token.size())));
            m_token.clear();
            m_state = 60;
            for (const char b : bytes) {
                if (!AddValueContent(b))
                    return Fail("limit exceeded: value size");
            }
            return Step::Continue;
        }
        return Fail("mysterious deadkey failure: bad character: must be alpha");
    case 72:
        if (IsDigit(c)) {
            m_charCode = (m_charCode * 10 + (c - '0')) & 0xFF; // only the low 8 bits count
            return Step::Continue;
        }
        if (c == ';') {
            m_state = 60;
            return AddValue(char(m_charCode));
        }
        return Fail("mysterious deadkey failure: bad character: must be numeric");
    case 73:
        if (IsLetter(c)) {
            m_state = 60;
            return AddValue(char(c - 65));
        }
        return Fail("mysterious control charater failure: must be alpha");
    default:
        return Fail();
    }
}
