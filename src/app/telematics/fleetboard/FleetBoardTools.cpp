#include "FleetBoardTools.h"

#include <QDateTime>
#include <QRegularExpression>

#include <array>

namespace {

constexpr std::int64_t PageSize = 100;

void copyList(QStringList *given, QStringList &target)
{
    if (!given)
        return;
    if (given->isEmpty())
        given->append(QString());
    target = *given;
}

} // namespace

bool IstStammdatenCode(int code)
{
    return code == 7000001 || code == 7000006 || code == 7000052;
}

// ---------------------------------------------------------------------------------------------
void FBSearchParamList::AddSearchParam(std::uint8_t kind, QStringList *driverCardIDs,
                                       QStringList *vins, QStringList *driverGroupIDs,
                                       QStringList *driverNameIDs, QStringList *vehicleIDs,
                                       TDateTime begin, TDateTime end)
{
    auto p = std::make_unique<FBSearchParam>();
    p->Kind = kind;
    p->Begin = begin;
    p->End = end;
    copyList(driverCardIDs, p->DriverCardIDs);
    copyList(vins, p->VINs);
    copyList(driverGroupIDs, p->DriverGroupIDs);
    copyList(driverNameIDs, p->DriverNameIDs);
    copyList(vehicleIDs, p->VehicleIDs);
    m_params.push_back(std::move(p));
}

void FBSearchParamList::AddSearchParamText(std::uint8_t kind, QStringList *driverCardIDs,
                                           QStringList *vins, const QString &driverGroupID,
                                           const QString &driverNameID, const QString &vehicleID,
                                           TDateTime begin, TDateTime end)
{
    QStringList groups{driverGroupID};
    QStringList names{driverNameID};
    QStringList vehicles{vehicleID};
    AddSearchParam(kind, driverCardIDs, vins, &groups, &names, &vehicles, begin, end);
}

void FBSearchParamList::Assign(const FBSearchParamList &other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto &p : other.m_params) {
        FBSearchParam c = *p;
        AddSearchParam(c.Kind, &c.DriverCardIDs, &c.VINs, &c.DriverGroupIDs, &c.DriverNameIDs,
                       &c.VehicleIDs, c.Begin, c.End);
    }
}

void FBSearchParamList::DeleteParam(int index)
{
    if (index >= 0 && index < Count())
        m_params.erase(m_params.begin() + index);
}

// ---------------------------------------------------------------------------------------------
int DownloadKind(const DownloadData &item)
{
    if (item.DownloadType == QLatin1String("DTCODriverCard"))
        return 1;
    if (item.DownloadType == QLatin1String("DTCOMassMemory"))
        return 2;
    return 0;
}

TDateTime DownloadTimestamp(const DownloadData &item)
{
    const QString t = item.ServerTimestamp.trimmed();
    QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? QDateTimeToDateTime(d) : 0;
}

QString FormatTimestamp(TDateTime t)
{
    return DateTimeToQDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

/**
 * Strict MIME Base64 (RFC 2045 alphabet): line breaks, blanks and tabs are skipped, padding
 * only at the end, any other character fails. One pass over pages of some megabytes.
 */
bool DecodeBase64(const QByteArray &text, QByteArray &out)
{
    static const auto table = [] {
        std::array<std::int8_t, 256> t{};
        t.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[std::uint8_t(alphabet[i])] = std::int8_t(i);
        for (const char c : {'\r', '\n', ' ', '\t'})
            t[std::uint8_t(c)] = -2;
        t[std::uint8_t('=')] = -3;
        return t;
    }();
    out.resize(text.size() / 4 * 3 + 3);
    char *o = out.data();
    std::uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    for (const char ch : text) {
        const std::int8_t v = table[std::uint8_t(ch)];
        if (v >= 0) {
            if (padding > 0)
                return false; // data after the padding
            acc = (acc << 6) | std::uint32_t(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                *o++ = char((acc >> bits) & 0xFF);
            }
        } else if (v == -3) {
            ++padding;
        } else if (v != -2) {
            return false;
        }
    }
    // A whole number of quads: leftover bits are the padding's zero bits only.
    const qsizetype quads = (qsizetype(o - out.data()) * 8 + bits) / 6 + padding;
    if (padding > 2 || quads % 4 != 0 || bits >= 6)
        return false;
    out.resize(o - out.data());
    return true;
}

} // namespace

bool DecodeDownload(const DownloadData &item, QByteArray &file)
{
    file.clear();
    const int kind = DownloadKind(item);
    if (kind != 1 && kind != 2)
        return false;
    const QByteArray &text = kind == 1 ? item.DriverCardData : item.MassMemoryData;
    if (!DecodeBase64(text, file)) {
        file.clear();
        return false;
    }
    return !file.isEmpty();
}

// ---------------------------------------------------------------------------------------------
FleetBordDownloadData::FleetBordDownloadData(const TSoapNamespaces &namespaces) : m_ns(namespaces)
{
}

FleetBordDownloadData::~FleetBordDownloadData() = default;

void FleetBordDownloadData::BuildBaseURL(const FBConnectionParam &param)
{
    m_connection.Assign(param);
    QString url = param.Protocol == 1 ? QStringLiteral("https") : QStringLiteral("http");
    url += QStringLiteral("://") + param.URL;
    if (param.Port != 0 && param.Port != 80)
        url += QLatin1Char(':') + QString::number(param.Port);
    url += QLatin1Char('/') + param.SubURL;
    m_connection.URL = url;
}

QString FleetBordDownloadData::ServiceURL(int kind) const
{
    return m_connection.URL + (kind == 0 ? QStringLiteral("soap_v1_1/services/BasicService")
                                         : QStringLiteral("ddsoap_v1_0/services/DownloadService"));
}

int FleetBordDownloadData::Failure(int code, const QString &text, int httpStatus)
{
    m_errorText = text;
    m_httpStatus = httpStatus;
    return code;
}

int FleetBordDownloadData::Call(int service, const char *operation, const QByteArray &envelope,
                                QByteArray &body)
{
    FBHttpRequest q;
    q.Url = ServiceURL(service);
    q.SoapAction = service == 0 ? QByteArray(operation) : QByteArrayLiteral("getDownloadData");
    q.Envelope = envelope;
    q.TimeoutMs = m_connection.TimeoutMs;
    if (UsesProxy(m_connection)) {
        q.ProxyHost = m_connection.ProxyAddress.trimmed();
        q.ProxyPort = m_connection.ProxyPort;
        q.ProxyUser = m_connection.ProxyUser;
        q.ProxyPassword = m_connection.ProxyPassword;
    }
    const FBCallResult r = CallFleetboard(q, body);
    m_httpStatus = 0;
    switch (r.kind) {
    case FBCallResult::Kind::Ok:
        return 0;
    case FBCallResult::Kind::Fault:
        return Failure(FaultErrorCode(r.Detail), r.Message);
    case FBCallResult::Kind::Transport:
    case FBCallResult::Kind::BadAnswer:
        break;
    }
    // A transport failure is never 0: the HTTP status when one came, else the network error.
    const int code = r.HttpStatus > 0 ? r.HttpStatus : (r.NetworkError > 0 ? r.NetworkError : -1);
    return Failure(code, r.Message, r.HttpStatus);
}

int FleetBordDownloadData::Login(const FBConnectionParam &param)
{
    if (!m_sessionId.isEmpty())
        Logout();
    BuildBaseURL(param);
    if (param.URL.trimmed().isEmpty())
        return Failure(-1, QStringLiteral("Keine Adresse des FleetBoard-Servers angegeben"));
    QByteArray body;
    const int rc = Call(0, "login",
                        WriteLoginRequest(m_ns, param.Fleetname, param.User, param.Password), body);
    if (rc != 0)
        return rc;
    QString session, error;
    if (!ReadLoginResponse(body, session, error))
        return Failure(-1, error);
    m_sessionId = session;
    return 0;
}

int FleetBordDownloadData::Logout()
{
    if (m_sessionId.isEmpty())
        return 0;
    QByteArray body;
    const int rc = Call(0, "logout", WriteLogoutRequest(m_ns, m_sessionId), body);
    if (rc != 0)
        return rc;
    QString ok, error;
    if (!ReadLogoutResponse(body, ok, error))
        return Failure(-1, error);
    m_sessionId.clear();
    return ok.isEmpty() ? 0 : -2;
}

int FleetBordDownloadData::TestConnection(const FBConnectionParam &param)
{
    const int rc = Login(param);
    if (rc != 0)
        return rc;
    return Logout();
}

int FleetBordDownloadData::GetServerProperties()
{
    QByteArray body;
    const int rc =
        Call(0, "getServerProperties", WriteGetServerPropertiesRequest(m_ns, m_sessionId), body);
    if (rc != 0)
        return rc;
    std::vector<PropertyType> props;
    QString error;
    if (!ReadGetServerPropertiesResponse(body, props, error))
        return Failure(-1, error);
    m_serverTime = 0;
    m_serverVersion.clear();
    for (const PropertyType &p : props) {
        if (p.Name.compare(QLatin1String("TIME"), Qt::CaseInsensitive) == 0) {
            DownloadData probe;
            probe.ServerTimestamp = p.Value;
            m_serverTime = DownloadTimestamp(probe);
        } else if (p.Name.compare(QLatin1String("VERSION"), Qt::CaseInsensitive) == 0) {
            m_serverVersion = p.Value;
        }
    }
    return 0;
}

void FleetBordDownloadData::ResetPosition()
{
    m_param = 0;
    for (auto &i : m_index)
        i = 0;
    m_pageIndex = 0;
    m_offset = 0;
    m_combinationItems = 0;
    m_endOfData = false;
}

int FleetBordDownloadData::StartDownload(const FBConnectionParam &param,
                                         const FBSearchParamList &list,
                                         std::optional<DownloadData> &item)
{
    item.reset();
    m_page.reset();
    int rc = Login(param);
    if (rc != 0)
        return rc;
    rc = GetServerProperties();
    if (rc != 0)
        return rc;
    m_list.Assign(list);
    m_expected = 0;
    m_delivered = 0;
    m_skippedKeys.clear();
    m_skipped.clear();
    ResetPosition();
    // A combination answering a master-data code is noted, skipped here and never asked again;
    // the first such code is returned once counting is complete, so that the caller notes it.
    int stammdatenCode = 0;
    do {
        rc = FetchItem(Mode::Count, item);
        if (IstStammdatenCode(rc)) {
            if (stammdatenCode == 0)
                stammdatenCode = rc;
            rc = 0;
        }
    } while (rc == 0 && !m_endOfData);
    if (rc != 0)
        return rc;
    if (OnCountDone)
        OnCountDone(*this);
    ResetPosition();
    rc = FetchItem(Mode::Download, item);
    return rc != 0 ? rc : stammdatenCode;
}

int FleetBordDownloadData::NextDownload(std::optional<DownloadData> &item)
{
    return FetchItem(Mode::Download, item);
}

int FleetBordDownloadData::CloseSession()
{
    m_page.reset();
    return Logout();
}

std::vector<std::int64_t> FleetBordDownloadData::CombinationKey() const
{
    return {m_param, m_index[0], m_index[1], m_index[2], m_index[3], m_index[4]};
}

bool FleetBordDownloadData::IsSkipped() const
{
    return m_skippedKeys.count(CombinationKey()) > 0;
}

void FleetBordDownloadData::NextCombination()
{
    const FBSearchParam &p = m_list[m_param];
    // The vehicle ids turn fastest, the driver card ids slowest.
    const QStringList *lists[5] = {&p.VehicleIDs, &p.DriverNameIDs, &p.DriverGroupIDs, &p.VINs,
                                   &p.DriverCardIDs};
    const int slot[5] = {4, 3, 2, 1, 0};
    bool carry = true;
    for (int i = 0; i < 5 && carry; ++i) {
        std::int64_t &idx = m_index[slot[i]];
        const std::int64_t n = std::max<qsizetype>(1, lists[i]->size());
        idx = (idx + 1) % n;
        carry = idx == 0;
    }
    if (carry)
        ++m_param;
    m_offset = 0;
    m_pageIndex = 0;
    m_combinationItems = 0;
}

GetDownloadDataRequest FleetBordDownloadData::BuildDownloadRequest() const
{
    const FBSearchParam &p = m_list[m_param];
    GetDownloadDataRequest q;
    q.sessionid = m_sessionId;
    q.DownloadType = p.Kind == 1   ? QStringLiteral("DTCODriverCard")
                     : p.Kind == 2 ? QStringLiteral("DTCOMassMemory")
                                   : QString();
    q.DownloadTransportType = QStringLiteral("INLINE");
    q.limit = PageSize;
    q.offset = m_offset;
    const QString card = p.DriverCardIDs.value(m_index[0]);
    const QString vin = p.VINs.value(m_index[1]);
    const QString group = p.DriverGroupIDs.value(m_index[2]);
    const QString name = p.DriverNameIDs.value(m_index[3]);
    const QString vehicle = p.VehicleIDs.value(m_index[4]);
    if (!card.isEmpty())
        q.DriverCardID = card;
    if (!vin.isEmpty())
        q.VIN = vin;
    if (!name.isEmpty())
        q.DriverNameID = name.toLongLong();
    if (!group.isEmpty())
        q.DriverGroupID = group.toLongLong();
    if (!vehicle.isEmpty())
        q.VehicleID = vehicle.toLongLong();
    TPDate range;
    if (p.Begin != 0)
        range.Begin = FormatTimestamp(p.Begin);
    if (p.End != 0)
        range.End = FormatTimestamp(p.End);
    q.TimeRange = range;
    return q;
}

int FleetBordDownloadData::FetchItem(Mode mode, std::optional<DownloadData> &item)
{
    item.reset();
    // Skipped combinations are passed without a request.
    while (m_param < m_list.Count() && IsSkipped())
        NextCombination();
    if (m_param >= m_list.Count()) {
        m_endOfData = true;
        if (mode == Mode::Download && OnFinished)
            OnFinished(*this);
        return 0;
    }
    m_endOfData = false;
    if (m_pageIndex == 0) {
        if (mode == Mode::Download) {
            if (m_offset == 0 && OnCombinationStart)
                OnCombinationStart(*this);
            if (OnBeforeRequest)
                OnBeforeRequest(*this);
        }
        GetDownloadDataRequest q = BuildDownloadRequest();
        if (mode == Mode::Count)
            q.limit = 0;
        m_page.reset();
        QByteArray body;
        int rc = Call(1, "getDownloadData", WriteGetDownloadDataRequest(m_ns, q), body);
        auto page = std::make_unique<GetDownloadDataResponse>();
        if (rc == 0) {
            QString error;
            if (!ReadGetDownloadDataResponse(body, *page, error))
                rc = Failure(-1, error);
            else if (mode == Mode::Download && page->Downloads.empty() &&
                     page->offset < page->resultSize) {
                // An empty page inside the announced results would be asked for forever.
                rc = Failure(-1, QStringLiteral("Leere Seite bei Position %1 von %2")
                                     .arg(page->offset)
                                     .arg(page->resultSize));
            }
        }
        if (rc != 0) {
            if (IstStammdatenCode(rc)) {
                // Noted once and never asked again, in either pass.
                const FBSearchParam &p = m_list[m_param];
                m_skippedKeys.insert(CombinationKey());
                m_skipped.push_back(
                    {rc, p.Kind, p.DriverCardIDs.value(m_index[0]), p.VINs.value(m_index[1])});
                NextCombination();
            } else if (rc > 0) {
                m_pageIndex = 0; // the next fetch asks for the same page again
            }
            return rc;
        }
        m_page = std::move(page);
        if (mode == Mode::Download && OnAfterResponse)
            OnAfterResponse(*this);
        m_offset = m_page->offset + static_cast<std::int64_t>(m_page->Downloads.size());
    }
    if (mode == Mode::Count) {
        m_expected += m_page->resultSize;
        NextCombination();
        if (OnCombinationCounted)
            OnCombinationCounted(*this);
        return 0;
    }
    const auto n = static_cast<std::int64_t>(m_page->Downloads.size());
    m_endOfData = n == 0;
    if (n == 0) {
        // An empty combination is complete at once: the next fetch goes on with the next one.
        if (OnCombinationDone)
            OnCombinationDone(*this, *m_page);
        NextCombination();
        return 0;
    }
    item = m_page->Downloads[m_pageIndex];
    m_pageIndex = (m_pageIndex + 1) % n;
    ++m_delivered;
    ++m_combinationItems;
    if (OnItem)
        OnItem(*this);
    if (m_pageIndex == 0 && m_page->offset + n >= m_page->resultSize) {
        if (OnCombinationDone)
            OnCombinationDone(*this, *m_page);
        NextCombination();
    }
    return 0;
}
