#include "fo_TrackingBase.h"

#include "DebugOutput.h"
#include "tm_symbols.h"
#include "tu_Monitore.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_MonitorData.h"
#include "un_MonitorStatus.h"
#include "un_TrackingQueries.h"
#include "upHvbMap.h"

#include <QDateTime>
#include <QDir>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>

void TfoTrackingBase::StartLocationSearch()
{
    if (m_search || m_searchPending) {
        m_searchPending = true;
        return;
    }
    m_locations.clear();
    for (int i = 0; i < lvItems->RowCount(); ++i) {
        const TMonitorData &d = Data(lvItems->Row(i));
        if (d.AddressValid || !RowHasPosition(d))
            continue;
        TLocationRec l;
        l.Position = GeoPoint(d.Latitude, d.Longitude);
        m_locations.push_back(l);
    }
    m_locationDone.assign(m_locations.size(), false);
    m_searchPending = false;
    if (m_locations.empty())
        return;
    const MapPage::TMapSettings settings = m_mapSettings;
    // One address worker per window; it reports to this window's thread.
    m_search = std::make_unique<TGeoSearchThread>(
        m_locations,
        [settings](const TGeoPoint &p, std::vector<MapPage::TAddressLine> &lines) {
            return MapPage::FindAddress(settings, p, lines);
        },
        0, 9, RecSystemEinstellungen.MapKind == 1);
    connect(
        m_search.get(), &TGeoSearchThread::Gefunden, this,
        [this](int index) {
            if (index >= 0 && index < int(m_locationDone.size()))
                m_locationDone[std::size_t(index)] = true;
            AddCommand(cmdUpdateGeoLocations, {false});
        },
        Qt::QueuedConnection);
    connect(
        m_search.get(), &QThread::finished, this,
        [this] { AddCommand(cmdUpdateGeoLocations, {true}); }, Qt::QueuedConnection);
    m_search->start();
}

void TfoTrackingBase::StopLocationSearch()
{
    if (m_search) {
        m_search->disconnect(this);
        m_search->Stoppen();
        m_search->wait();
        m_search.reset();
    }
    m_locations.clear();
    m_locationDone.clear();
}

void TfoTrackingBase::UpdateGeoLocations(bool finished)
{
    for (std::size_t n = 0; n < m_locations.size(); ++n) {
        if (!m_locationDone[n])
            continue;
        const TLocationRec *l = &m_locations[n];
        for (int i = 0; i < lvItems->RowCount(); ++i) {
            QTreeWidgetItem *zeile = lvItems->Row(i);
            TMonitorData &d = Data(zeile);
            if (d.AddressValid || d.Latitude != l->Position.Lat || d.Longitude != l->Position.Lon)
                continue;
            d.Address =
                l->Genauigkeit >= 0 ? l->Adresse : TranslateText(QStringLiteral("unbekannt"));
            d.AddressValid = true;
            UpdateRow(zeile, false);
            trace(QStringLiteral("Location found: ") + d.Address);
        }
    }
    if (finished) {
        StopLocationSearch();
        if (m_searchPending) {
            m_searchPending = false;
            StartLocationSearch();
        }
    }
}

void TfoTrackingBase::ZoomAndMarkers()
{
    THvbMap *m = Map();
    if (!m)
        return;
    TGeoPointArray punkte;
    for (int i = 0; i < lvItems->RowCount(); ++i) {
        const TMonitorData &d = Data(lvItems->Row(i));
        if (RowHasPosition(d))
            punkte.push_back(GeoPoint(d.Latitude, d.Longitude));
    }
    if (punkte.size() > 1 && btnAutoZoom->isChecked())
        m->ShowPoints(punkte);
    else if (punkte.size() == 1)
        m->SetCenter(punkte.front());
    for (int i = 0; i < lvItems->RowCount(); ++i)
        PlaceMarker(lvItems->Row(i), false);
}

QString TfoTrackingBase::SaveImage(const QString &name, const QIcon &icon, int size)
{
    THvbMap *m = Map();
    const QString ordner = m && !m->GetWorkDir().isEmpty() ? m->GetWorkDir() : QDir::tempPath();
    const QString datei = QDir(ordner).filePath(name + QStringLiteral(".png"));
    icon.pixmap(size, size).save(datei, "PNG");
    return datei;
}

QString TfoTrackingBase::MarkerIcon(const TMonitorData &d)
{
    // A marker in the row's colour with its texts, as a file of the map's folder.
    const int groesse = 64;
    QImage bild(groesse, groesse, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor farbe(d.IconColor & 0xFF, (d.IconColor >> 8) & 0xFF, (d.IconColor >> 16) & 0xFF);
    p.setBrush(farbe);
    p.setPen(Qt::black);
    p.drawEllipse(QPoint(groesse / 2, groesse / 2 + 8), 10, 10);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    const QString text = d.Kind == 1   ? d.NationText + QLatin1Char(' ') + d.RegNr
                         : d.Kind == 2 ? QLatin1Char(' ') + d.DriverName + QLatin1Char(' ')
                                       : QString();
    p.drawText(QRect(0, 0, groesse, 20), Qt::AlignCenter, text);
    p.end();
    THvbMap *m = Map();
    const QString ordner = m && !m->GetWorkDir().isEmpty() ? m->GetWorkDir() : QDir::tempPath();
    const QString datei =
        QDir(ordner).filePath(QStringLiteral("CustomPositionMarker%1.png").arg(++m_markerNumber));
    bild.save(datei, "PNG");
    return datei;
}

void TfoTrackingBase::PlaceMarker(QTreeWidgetItem *zeile, bool recreate)
{
    THvbMap *m = Map();
    TMonitorData &d = Data(zeile);
    if (!m)
        return;
    if (recreate && !d.MarkerID.isEmpty()) {
        m->RemoveOverlay(d.MarkerID);
        d.MarkerID.clear();
    }
    const TGeoPoint p = GeoPoint(d.Latitude, d.Longitude);
    if (!d.MarkerID.isEmpty()) {
        if (d.InfoOpened > 0 &&
            (Now() - d.InfoOpened > 10.0 / 86400 || d.Latitude != d.MarkerLatitude ||
             d.Longitude != d.MarkerLongitude))
            CloseInfoWindow(zeile);
        if (RowHasPosition(d))
            m->MoveOverlay(p, d.MarkerID);
    } else if (RowHasPosition(d)) {
        d.MarkerID = m->AddMarker(p, MarkerIcon(d), 64, QStringLiteral("TM"), OverlayKind::Marker);
    }
    if (d.AutoTracking && !btnAutoZoom->isChecked() && RowHasPosition(d))
        m->PanTo(p);
    d.MarkerLatitude = d.Latitude;
    d.MarkerLongitude = d.Longitude;
    d.MarkerAltitude = d.Altitude;
}

QString TfoTrackingBase::InfoHtml(int zuweisung)
{
    QTreeWidgetItem *zeile = ItemOf(zuweisung);
    if (!zeile)
        return QString();
    const TMonitorData &d = Data(zeile);
    TInfoContext c;
    c.LastFixText = zeile->text(2);
    c.LocalOffsetDays = m_localOffset;
    c.Now = Now();
    c.AvatarAttributes = ImageAttributes(
        SaveImage(
            QStringLiteral("Avatar_Icon%1").arg(TrackingSymbols::GroupBase(d.Kind) + d.AvatarIndex),
            zeile->icon(0), 32),
        32, 32);
    c.MovingAttributes =
        ImageAttributes(SaveImage(QStringLiteral("MovingStatus_Icon%1").arg(GetMovingStatus(d)),
                                  zeile->icon(1), 20),
                        20, 20);
    return BuildInfoHtml(d, zeile->text(0), c);
}

void TfoTrackingBase::ToggleInfoWindow(int zuweisung)
{
    QTreeWidgetItem *zeile = ItemOf(zuweisung);
    if (!zeile)
        return;
    for (int i = 0; i < lvItems->RowCount(); ++i) {
        QTreeWidgetItem *andere = lvItems->Row(i);
        if (andere != zeile && Data(andere).InfoOpened > 0)
            CloseInfoWindow(andere);
    }
    if (Data(zeile).InfoOpened > 0)
        CloseInfoWindow(zeile);
    else
        OpenInfoWindow(zeile);
}

void TfoTrackingBase::OpenInfoWindow(QTreeWidgetItem *zeile)
{
    TMonitorData &d = Data(zeile);
    THvbMap *m = Map();
    if (m && !btnAutoZoom->isChecked() && RowHasPosition(d))
        m->PanTo(GeoPoint(d.Latitude, d.Longitude));
    const QString html = InfoHtml(d.Zuweisung);
    if (m && !d.MarkerID.isEmpty())
        m->OpenOverlayInfoWindow(d.MarkerID, html, false, false);
    d.InfoOpened = Now();
}

void TfoTrackingBase::CloseInfoWindow(QTreeWidgetItem *zeile)
{
    TMonitorData &d = Data(zeile);
    d.InfoOpened = 0;
    if (THvbMap *m = Map())
        m->CloseOverlayInfoWindow(d.MarkerID);
}
