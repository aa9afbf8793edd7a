/*
 * Turns a position into address lines with one blocking HTTP request. FindAddress checks the
 * point, builds the address with GeocodeRequestUrl, lets hostAllowed judge scheme and host, waits
 * in a local event loop and hands the answer to ReadGeocodeReply. Its failures leave through one
 * lambda that masks the key. Nothing is kept between calls; the settings come in from
 * LoadMapSettings or the caller.
 */
#include "upWBGoogleMaps_geocode.h"

#include "hXML.h"
#include "tu_Einstellungen.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace MapPage {

namespace {

/** Largest answer read: an address list is a few kilobytes. */
constexpr qint64 MaxReplySize = 1024 * 1024;

// The key is masked in its plain and its percent-encoded form, because a network error text can
// quote the request address. An empty key is skipped, as an empty search text matches at every
// position.
QString withoutKey(QString text, const QString &key)
{
    if (!key.isEmpty()) {
        text.replace(key, QStringLiteral("***"));
        text.replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), QStringLiteral("***"));
    }
    return text;
}

// A host name that is no numeric address gives a null QHostAddress, which is not loopback; that is
// why localhost is compared by name.
bool hostAllowed(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    // Plain HTTP only to a service on this machine.
    const QHostAddress address(url.host());
    return url.scheme() == QLatin1String("http") &&
           (url.host() == QLatin1String("localhost") || address.isLoopback());
}

} // namespace

TMapSettings LoadMapSettings(THvbConnection *connection)
{
    TMapSettings settings;
    tuEinstellungen table(connection);
    const auto text = [&](const QString &key, QString &value) {
        // A missing row or one of blanks only leaves the value alone, so the default of
        // TMapSettings stays.
        if (table.LeseSchluessel(0, key) && !table.Rec.Wert_Char.trimmed().isEmpty())
            value = table.Rec.Wert_Char.trimmed();
    };
    text(SettingGeocodeHost, settings.GeocodeHost);
    text(SettingGeocodeKey, settings.GeocodeKey);
    text(SettingTileUrl, settings.TileUrl);
    return settings;
}

bool ReadGeocodeReply(const QByteArray &reply, std::vector<TAddressLine> &lines)
{
    lines.clear();
    hXML::TXMLCodec codec;
    hXML::TXMLParser parser;
    parser.Codec = &codec;
    hXML::TXMLTag root;
    if (!parser.Parse(QString::fromUtf8(reply), &root))
        return false;
    const hXML::TXMLTag *kml = root.Items.FindTag(QStringLiteral("kml"));
    const hXML::TXMLTag *response = kml ? kml->Items.FindTag(QStringLiteral("Response")) : nullptr;
    if (!response)
        return false;
    for (int i = 0; i < response->Items.Count(); ++i) {
        // Items that are not tags give nullptr here and are passed over.
        const auto *placemark = dynamic_cast<const hXML::TXMLTag *>(response->Items.Item(i));
        if (!placemark || placemark->Name != QLatin1String("Placemark"))
            continue;
        const hXML::TXMLTag *details = placemark->Items.FindTag(QStringLiteral("AddressDetails"));
        // Stays false when AddressDetails is missing or Accuracy is no number; the placemark is
        // then dropped.
        bool ok = false;
        const int accuracy =
            details ? details->Attributes.GetAttribute(QStringLiteral("Accuracy")).toInt(&ok) : -1;
        const hXML::TXMLTag *address = placemark->Items.FindTag(QStringLiteral("address"));
        if (ok && accuracy >= 0 && address)
            lines.push_back({address->Text(), accuracy});
    }
    return !lines.empty();
}

QUrl GeocodeRequestUrl(const TMapSettings &settings, const TGeoPoint &point)
{
    // A host setting without a scheme is parsed as a path, so the host stays empty and FindAddress
    // refuses it.
    QUrl url(settings.GeocodeHost);
    url.setPath(QStringLiteral("/maps/geo"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"),
                       GeoFloatToStr(point.Lat) + QLatin1Char(',') + GeoFloatToStr(point.Lon));
    query.addQueryItem(QStringLiteral("output"), QStringLiteral("xml"));
    query.addQueryItem(QStringLiteral("key"), settings.GeocodeKey);
    query.addQueryItem(QStringLiteral("hl"), QStringLiteral("de"));
    url.setQuery(query);
    return url;
}

bool FindAddress(const TMapSettings &settings, const TGeoPoint &point,
                 std::vector<TAddressLine> &lines, QString *error)
{
    lines.clear();
    const auto fail = [&](const QString &why) {
        if (error)
            *error = withoutKey(why, settings.GeocodeKey);
        return false;
    };
    if (!GeoPointValid(point))
        return fail(QStringLiteral("no position"));
    const QUrl url = GeocodeRequestUrl(settings, point);
    if (!url.isValid() || url.host().isEmpty())
        return fail(QStringLiteral("no geocoding host set"));
    if (!hostAllowed(url))
        return fail(QStringLiteral("the geocoding host must be reached over https"));

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Declared after the manager, which is the reply's parent, so that the reply is deleted first
    // and not twice.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop,
                     [&](qint64 received, qint64) {
                         if (received > MaxReplySize) {
                             tooLarge = true;
                             // The abort emits finished, which ends the loop below.
                             reply->abort();
                         }
                     });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(std::max(1, settings.GeocodeTimeoutMs));
    // A reply that has already finished would not quit the loop again, and only the timer would
    // end it. While the loop runs, other events of the thread are handled, so the caller can be
    // entered again.
    if (!reply->isFinished())
        loop.exec();
    // Still unfinished after the loop means that the timer ended it.
    if (!reply->isFinished()) {
        reply->abort();
        return fail(QStringLiteral("the geocoding service did not answer in time"));
    }
    // Tested before error(), which after the abort would only report a cancelled operation.
    if (tooLarge)
        return fail(QStringLiteral("the geocoding answer is too large"));
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->errorString());
    if (!ReadGeocodeReply(reply->read(MaxReplySize), lines))
        return fail(QStringLiteral("no address found"));
    return true;
}

} // namespace MapPage
