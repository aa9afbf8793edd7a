#pragma once

// The day grids of the archive views on screen: table models over the calendar and the overview
// grid, and the delegate that paints a day cell (background, letters, the maroon band of a
// repaired file, the GPS and D8 stripes and the edit mark).

#include "un_ArchivAnzeige.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStyledItemDelegate>

#include <functional>

class QAction;
class QBoxLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;

class TArchivKalender;
class TArchivUebersichtGitter;
class TObjTag;

namespace ArchivTagGrid {

/** Roles a day cell answers besides text and colours. */
enum TRolle {
    RolleREP = Qt::UserRole + 1, ///< the day's file list holds "_REP"
    RolleGPS,
    RolleD8,
    RolleEdit,
    RolleTag, ///< the day object as a pointer (quintptr), 0 without
};

/**
 * Paints what a day object adds over a cell's background: the maroon band (cell height minus
 * trunc(default row height / 1.3) high), the GPS and D8 stripe patterns and the navy edit
 * triangle in the top left corner (40 % of the cell width).
 */
void drawDay(QPainter *painter, const QRect &zelle, bool rep, bool gps, bool d8, bool edit,
             int standardZeilenhoehe);

/** The flags of a day object for painting. */
void Merkmale(const TObjTag *tag, bool &rep, bool &gps, bool &d8, bool &edit);

/**
 * The busy line of both views, added to `layout`: "Daten werden ermittelt. Bitte warten..." beside
 * a progress bar (0 to 100), both hidden until a load runs.
 */
void buildStatusLine(QWidget *parent, QBoxLayout *layout, QLabel *&status,
                     QProgressBar *&fortschritt);
/**
 * The day grid of both views over `model`: cells painted by the day delegate, no headers, rows of
 * `zeilenhoehe`, hover details, a context menu, read-only.
 */
QTableView *buildDayGrid(QWidget *parent, QAbstractItemModel *model, int zeilenhoehe);
/**
 * The width of a day column of `grid`: at least `mindestens` pixels and wide enough for every
 * day number in the grid's font with the painted margins and a free pixel between neighbours.
 */
int DayColumnWidth(const QWidget &grid, int mindestens);

} // namespace ArchivTagGrid

/** Paints the day cells of both archive views. */
class TArchivTagDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TArchivTagDelegate(int standardZeilenhoehe, QObject *parent = nullptr)
        : QStyledItemDelegate(parent), m_hoehe(standardZeilenhoehe)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int m_hoehe;
};

/** The calendar of one card or vehicle as a table: rows and columns as the calendar has them. */
class TArchivKalenderModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TArchivKalenderModel(TArchivKalender *kalender, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_kalender(kalender)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    /** Tells the views that the whole calendar changed. */
    void Neu();

private:
    TArchivKalender *m_kalender;
};

/** The overview grid as a table: row 0 the header, then the data rows. */
class TArchivUebersichtModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TArchivUebersichtModel(TArchivUebersichtGitter *gitter, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_gitter(gitter)
    {
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void Neu();
    QString Eckzelle;

private:
    TArchivUebersichtGitter *m_gitter;
};

/**
 * The day menu of both archive views: the fixed items, and per opening the day's file items
 * (each with "Laden" and, when the file suits the view, "als Schaublatt anzeigen") and chart
 * discs. Items whose windows the view was not given stay disabled.
 */
class TArchivTagMenue
{
public:
    explicit TArchivTagMenue(QWidget *owner);

    QMenu *pmArchiv = nullptr;
    QMenu *pmSchaublatt = nullptr;
    QMenu *pmSBAnzeigen = nullptr;
    QMenu *pmSBLoeschen = nullptr;
    QAction *pmSonstigeZeiten = nullptr;
    QAction *pmEditDigitaleDaten = nullptr;
    QAction *pmTrenner1 = nullptr;
    QAction *pmTaetigkeitsprotokoll = nullptr;
    QAction *pmDisposition = nullptr;
    QAction *pmAuswertungSDateien = nullptr;
    QAction *pmAuswertungGPSDaten = nullptr;
    QAction *pmTrenner2 = nullptr;
    QString GPSCaption;

    /** Sets the visibility of the fixed items for a view. */
    void Sichtbarkeit(bool fahrzeug, bool digitaleDaten, bool disposition);
    /**
     * Removes the entries of the last opening and fills the menu for a day. With `schaublatt`
     * (disc ID, mode 0 show or 1 delete) the chart-disc entries work, with `alsSchaublatt`
     * (origin, path) the files' "als Schaublatt anzeigen"; without them they stay disabled.
     */
    void fill(const ArchivAnzeige::TTagMenue &m,
              const std::function<void(int, const QString &)> &laden,
              const std::function<void(int, int)> &schaublatt = {},
              const std::function<void(int, const QString &)> &alsSchaublatt = {});
    /** The file items of the current opening. */
    QList<QAction *> Dateien;
};
