#pragma once

// One logged-in conversation with FleetBoard: login, server properties, the count pass and the
// download pass over the combinations of the search parameters, page by page.

#include "fleetboard_soap.h"
#include "soap_bindings.h"
#include "tu_hlib.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QIODevice;

/** One search parameter: a kind, a span and five filter lists (an empty entry: no filter). */
struct FBSearchParam
{
    std::uint8_t Kind = 1; ///< 1 driver-card files, 2 vehicle-unit files
    TDateTime Begin = 0;   ///< 0 = open
    TDateTime End = 0;     ///< 0 = open
    QStringList DriverCardIDs{QString()};
    QStringList VINs{QString()};
    QStringList DriverGroupIDs{QString()};
    QStringList DriverNameIDs{QString()};
    QStringList VehicleIDs{QString()};
};

/** Owning list of search parameters. */
class FBSearchParamList
{
public:
    /**
     * Appends a parameter; each list may be absent (nullptr). A given empty list first receives
     * one empty entry (in the caller's list), then is copied.
     */
    void AddSearchParam(std::uint8_t kind, QStringList *driverCardIDs, QStringList *vins,
                        QStringList *driverGroupIDs, QStringList *driverNameIDs,
                        QStringList *vehicleIDs, TDateTime begin, TDateTime end);
    /** The same with one text for each of the three id filters. */
    void AddSearchParamText(std::uint8_t kind, QStringList *driverCardIDs, QStringList *vins,
                            const QString &driverGroupID, const QString &driverNameID,
                            const QString &vehicleID, TDateTime begin, TDateTime end);
    void Assign(const FBSearchParamList &other);
    void Clear() { m_params.clear(); }
    void DeleteParam(int index);
    int Count() const { return static_cast<int>(m_params.size()); }
    const FBSearchParam &operator[](int index) const { return *m_params.at(index); }

private:
    std::vector<std::unique_ptr<FBSearchParam>> m_params;
};

/** A master-data code the service gave for one combination, which is then skipped. */
struct FBSkippedCombination
{
    int Code = 0;
    std::uint8_t Kind = 0;
    QString DriverCardID;
    QString VIN;
};

/** The kind of a downloaded file: 1 driver card, 2 vehicle unit, 0 otherwise. */
int DownloadKind(const DownloadData &item);
/** `ServerTimestamp` as a date-time ("yyyy-MM-dd hh:mm:ss"), 0 when it does not parse. */
TDateTime DownloadTimestamp(const DownloadData &item);
/**
 * The decoded file of the item (MIME Base64, line breaks allowed): true when at least one byte
 * came out; false for another kind or a payload that is no Base64.
 */
bool DecodeDownload(const DownloadData &item, QByteArray &file);
/** "yyyy-MM-dd hh:mm:ss". */
QString FormatTimestamp(TDateTime t);

/**
 * The download session. Every operation returns an error code: 0 success, -1 a failure without
 * a number, -2 logout not confirmed, a FleetBoard error number of a fault, or a positive
 * transport number (the HTTP status, else the network error number). No failure ever gives 0.
 */
class FleetBordDownloadData
{
public:
    using Event = std::function<void(FleetBordDownloadData &)>;

    explicit FleetBordDownloadData(const TSoapNamespaces &namespaces);
    ~FleetBordDownloadData();

    int Login(const FBConnectionParam &param);
    int Logout();
    int TestConnection(const FBConnectionParam &param);
    int GetServerProperties();
    int StartDownload(const FBConnectionParam &param, const FBSearchParamList &list,
                      std::optional<DownloadData> &item);
    int NextDownload(std::optional<DownloadData> &item);
    int CloseSession();

    const QString &SessionID() const { return m_sessionId; }
    TDateTime ServerTime() const { return m_serverTime; }
    const QString &ServerVersion() const { return m_serverVersion; }
    const QString &ErrorText() const { return m_errorText; }
    int HTTPStatus() const { return m_httpStatus; }
    std::int64_t ExpectedCount() const { return m_expected; }
    std::int64_t DeliveredCount() const { return m_delivered; }
    std::int64_t CombinationItems() const { return m_combinationItems; }
    bool EndOfData() const { return m_endOfData; }
    /** True once the position has passed the last search parameter. */
    bool Finished() const { return m_param >= m_list.Count(); }
    /** The combinations skipped after a master-data code, in the order they were met. */
    const std::vector<FBSkippedCombination> &SkippedCombinations() const { return m_skipped; }

    /** The base URL composed from the connection (after Login). */
    const QString &BaseURL() const { return m_connection.URL; }
    /** The URL of the Basic (0) or Download (1) service. */
    QString ServiceURL(int kind) const;
    /** Copies the parameters and composes the base URL. */
    void BuildBaseURL(const FBConnectionParam &param);

    Event OnCountDone;
    Event OnFinished;
    Event OnBeforeRequest;
    Event OnAfterResponse;
    Event OnItem;
    std::function<void(FleetBordDownloadData &, const GetDownloadDataResponse &)> OnCombinationDone;
    Event OnCombinationStart;
    Event OnCombinationCounted;

private:
    enum class Mode { Count, Download };
    int FetchItem(Mode mode, std::optional<DownloadData> &item);
    void NextCombination();
    void ResetPosition();
    GetDownloadDataRequest BuildDownloadRequest() const;
    /** One call on a service; the error code of a failure (ErrorText, HTTPStatus set). */
    int Call(int service, const char *operation, const QByteArray &envelope, QByteArray &body);
    int Failure(int code, const QString &text, int httpStatus = 0);
    std::vector<std::int64_t> CombinationKey() const;
    bool IsSkipped() const;

    TSoapNamespaces m_ns;
    FBConnectionParam m_connection;
    FBSearchParamList m_list;
    QString m_sessionId;
    TDateTime m_serverTime = 0;
    QString m_serverVersion;
    QString m_errorText;
    int m_httpStatus = 0;
    std::unique_ptr<GetDownloadDataResponse> m_page;
    int m_param = 0;
    std::int64_t m_index[5] = {0, 0, 0, 0, 0}; // DriverCardIDs, VINs, groups, names, vehicles
    std::int64_t m_pageIndex = 0;
    std::int64_t m_offset = 0;
    std::int64_t m_expected = 0;
    std::int64_t m_delivered = 0;
    std::int64_t m_combinationItems = 0;
    bool m_endOfData = true;
    std::set<std::vector<std::int64_t>> m_skippedKeys;
    std::vector<FBSkippedCombination> m_skipped;
};

/** True for the master-data codes 7000001, 7000006 and 7000052. */
bool IstStammdatenCode(int code);
