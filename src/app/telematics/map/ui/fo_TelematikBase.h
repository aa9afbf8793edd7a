#pragma once
// The base form of every window that shows a map: a map panel and a control panel; the map is
// created some 200 to 1200 ms after the window is first activated, by the map kind of the
// system settings.

#include "fo_AbsBasis.h"
#include "upBasisNMEA.h"
#include "upWBGoogleMaps_geocode.h"

#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QSplitter;
class QTimer;
class THvbMap;

/** A window kept on top of the map: its title and class name. */
struct tTopMostWindowEntry
{
    QString Title;
    QString ClassName;
};

/** Base form of the map windows. */
class TfoTelematikBase : public TfoAbsCustom
{
    Q_OBJECT

public:
    explicit TfoTelematikBase(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoTelematikBase() override;

    /** Where the map's tiles and addresses come from; read from the settings when not set. */
    void SetMapSettings(const MapPage::TMapSettings &settings);

    std::function<void(TfoTelematikBase *)> OnMapInit;
    std::function<void(THvbMap *)> OnInfoWindowOpened;
    std::function<void(THvbMap *)> OnInfoWindowClosed;

    /** The map; none until it was created (and never for an unknown map kind). */
    THvbMap *Map() const { return m_map.get(); }
    bool MapReady() const { return m_mapReady; }
    /** 0 after the map's creation; -1 until then. */
    int MapResultCode() const { return m_mapResult; }
    /** Milliseconds from the first activation to the map's creation; -1 before. */
    qint64 MapCreatedAfterMs() const { return m_createdAfter; }
    /** How many maps this window created (one at most). */
    int MapsCreated() const { return m_mapsCreated; }

    void SetStartCenter(const TGeoPoint &p) { m_startCenter = p; }
    void SetMapTypeName(const QString &name) { m_mapTypeName = name; }
    QString GetMapApiText();

    void AddTopMostWindow(const QString &title, const QString &className);
    void RemoveTopMostWindow(const QString &title, const QString &className);
    int FindTopMostWindow(const QString &title, const QString &className) const;
    void SetTopMostWatch(bool on);

    /** Shows the window without modality; the map waits for ReleaseMapInit. */
    virtual void ShowNonModal();
    virtual void ReleaseMapInit();

protected:
    virtual void ZoomStart(THvbMap *map, int direction, bool recentering, const TGeoPoint &pivot);
    virtual void ZoomEnd(THvbMap *map, int oldZoom, int newZoom);
    virtual void InfoWindowOpened(THvbMap *map);
    virtual void InfoWindowClosed(THvbMap *map);

    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QSplitter *spMain = nullptr;
    QWidget *paMap = nullptr;
    QWidget *paControl = nullptr;

private:
    void FormActivate();
    void DoMapInit();
    void ShowMessagePanel(const QString &text);
    void HideMessagePanel();
    void paMapResize();
    void topMostTick();

    std::unique_ptr<THvbMap> m_map;
    bool m_activated = false;
    bool m_mapReady = false;
    std::vector<tTopMostWindowEntry> m_topMostWindows;
    QTimer *m_topMostTimer = nullptr;
    QTimer *m_initTimer = nullptr;
    bool m_topMostWatch = false;
    QLabel *m_messagePanel = nullptr;
    bool m_initDeferred = false;
    TGeoPoint m_startCenter{0, 0};
    TGeoPoint m_savedCenter = NoGeoPoint();
    int m_mapResult = -1;
    QString m_mapTypeName;
    MapPage::TMapSettings m_mapSettings;
    bool m_mapSettingsGiven = false;
    QElapsedTimer m_sinceActivation;
    qint64 m_createdAfter = -1;
    int m_mapsCreated = 0;
};
