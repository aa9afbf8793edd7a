#pragma once
// The monitor windows of the tracking monitor (table Monitore, created only by this class): one
// row per object of a monitor, and the monitor as a whole with its window and map options.

#include "table_columns.h"
#include "upBasisNMEA.h"

#include <QSize>

#include <memory>
#include <vector>

#include <QStringList>

struct TRecMonitore
{
    int Benutzer = 0;
    int Mandant = 0;
    int Zuweisung = 0;
    int ItemIndex = 0;
    int Gruppe = 0;
    QString Bezeichnung;
    QString Kuerzel;
    QString FormOptions;
    /** Colour value, stored in a floating-point column and rounded when read. */
    int IconColor = 255;
    int AvatarIndex = 0;
    double ErfDatum = 0;
};

/** One object of a monitor: the assignment it shows with its symbol, colour and place. */
struct TMonitorItem
{
    int Zuweisung = -1;
    int Gruppe = -1;
    /** Colour of the map marker (0x00BBGGRR); red when new. */
    int IconColor = 255;
    int AvatarIndex = 0;
    int ItemIndex = -1;
};

/** The objects of a monitor, owned. */
using TMonitorItemList = std::vector<std::unique_ptr<TMonitorItem>>;

/** One monitor of the tracking monitor: its key, objects, window and map options. */
struct TObjMonitor
{
    int Benutzer = 0;
    int Mandant = 0;
    QString Name;
    QString Kuerzel;
    TMonitorItemList Items;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Zoom = 10;
    TGeoPoint Center = NoGeoPoint();
    QString MapType;
    bool OverviewMap = true;
    /** Assignment the window follows automatically; 0 for none. */
    int TrackedZuweisung = 0;
    /** Read from and written back to the options unchanged. */
    bool Carried = true;
    bool AutoZoom = true;
    int PanelWidth = 100;
    bool AutoHide = true;
    bool Grouped = true;
    /** 0 icons, 1 small icons, 2 list, 3 report. */
    int ViewStyle = 0;

    /** Index of the last item; -1 for none. */
    int HighItem() const { return int(Items.size()) - 1; }
};

/** The centre a monitor falls back to when its stored one is missing or unreadable. */
TGeoPoint MonitorFallbackCenter();

class tuMonitore : public ColumnTable<TRecMonitore>
{
public:
    explicit tuMonitore(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("MONITORE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;

    /** The distinct monitor names of a user and tenant, in the database's order. */
    bool GetMonitorNames(QStringList &names, int benutzer, int mandant);
    /**
     * The monitor of the key with its items; defaults (for a screen of that size) and no items
     * when the store has none. True unless a statement failed.
     */
    bool LoadMonitor(TObjMonitor &monitor, int benutzer, const QString &name, int mandant,
                     const QSize &screen);
    /**
     * Replaces the stored rows of the monitor by one row per item, all in one transaction: a
     * failing insert rolls back, and the rows stored before stay as they were. An empty item
     * list removes the monitor from the store.
     */
    bool SaveMonitor(const TObjMonitor &monitor);
    bool DeleteMonitor(int benutzer, int mandant, const QString &name);

    /**
     * Reads the options text into the monitor: fields up to each ";", an empty field taking its
     * default and ending the reading; unreadable values give their defaults; a missing or
     * unusable centre gives the fallback centre.
     */
    static void ParseFormOptions(TObjMonitor &monitor, const QString &text, const QSize &screen);
    static QString BuildFormOptions(const TObjMonitor &monitor);
    /** Copies the object columns of the current row into an item. */
    void GetMonitorItem(TMonitorItem &item) const;

protected:
    const Columns<TRecMonitore> &columns() const override;
};
