/*
 * Presents the archive's day cells and builds the menu of a day. Two table models turn the
 * calendar and the overview data into item roles, and TArchivTagDelegate paints background, day
 * marks, text and focus from those roles alone, so it works with either model. The models read
 * their data on every call, and Neu must be called after that data has changed. TArchivTagMenue
 * creates its fixed entries once; fill then replaces the file and disc entries for each day and
 * resets the rest.
 */
#include "archivtaggrid.h"

#include "fo_ArchivUebersicht_logic.h"
#include "fo_ShowArchiv_logic.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QBoxLayout>
#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace ArchivTagGrid {

void buildStatusLine(QWidget *parent, QBoxLayout *layout, QLabel *&status,
                     QProgressBar *&fortschritt)
{
    auto *zeile = new QHBoxLayout;
    // The leading blank stays outside TranslateText, so the lookup uses the bare sentence.
    status = new QLabel(
        QLatin1Char(' ') + TranslateText(QStringLiteral("Daten werden ermittelt. Bitte warten...")),
        parent);
    status->setObjectName(QStringLiteral("paStatus"));
    status->setStyleSheet(QStringLiteral("background-color: #00FFFF; color: #0000FF;"));
    fortschritt = new QProgressBar(parent);
    fortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    fortschritt->setRange(0, 100);
    zeile->addWidget(status, 1);
    zeile->addWidget(fortschritt, 1);
    layout->addLayout(zeile);
    // Hidden widgets take no room in the layout, so the line only occupies space once the caller
    // shows it.
    status->hide();
    fortschritt->hide();
}

QTableView *buildDayGrid(QWidget *parent, QAbstractItemModel *model, int zeilenhoehe)
{
    auto *gitter = new QTableView(parent);
    gitter->setObjectName(QStringLiteral("sgArchiv"));
    gitter->setModel(model);
    // setItemDelegate does not take ownership, so the grid is also made the delegate's parent and
    // deletes it.
    gitter->setItemDelegate(new TArchivTagDelegate(zeilenhoehe, gitter));
    gitter->horizontalHeader()->hide();
    gitter->verticalHeader()->hide();
    gitter->verticalHeader()->setDefaultSectionSize(zeilenhoehe);
    // With the style's default minimum, narrow day columns could not be set to the width that
    // DayColumnWidth computes.
    gitter->horizontalHeader()->setMinimumSectionSize(0);
    gitter->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, the view would notice the mouse over a cell only while a button is
    // pressed, and details that follow the mouse would stand still.
    gitter->setMouseTracking(true);
    gitter->setContextMenuPolicy(Qt::CustomContextMenu);
    gitter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return gitter;
}

int DayColumnWidth(const QWidget &grid, int mindestens)
{
    // The numbers are painted with 2 pixels of margin on either side (TArchivTagDelegate); the
    // grid line and one pixel more keep two neighbours apart.
    const QFontMetrics metrics = grid.fontMetrics();
    int breitester = 0;
    // All numbers are measured because in a proportional font the widest one need not be the
    // highest.
    for (int tag = 1; tag <= 31; ++tag)
        breitester = std::max(breitester, metrics.horizontalAdvance(QString::number(tag)));
    // If the widest number takes 14 pixels, the column needs 14 + 4 + 2 = 20, unless `mindestens`
    // is larger.
    return std::max(mindestens, breitester + 2 * 2 + 2);
}

// A null day gives four false flags, so callers can pass a cell without a day. The first flag
// comes from the file list, the others from the slots of the day.
void Merkmale(const TObjTag *tag, bool &rep, bool &gps, bool &d8, bool &edit)
{
    rep = gps = d8 = edit = false;
    if (!tag)
        return;
    rep = tag->Dateiliste.contains(QLatin1String("_REP"));
    gps = tag->Slots[TObjTag::SlotGPS].Vorhanden;
    d8 = tag->Slots[TObjTag::SlotD8].Vorhanden;
    edit = tag->Slots[TObjTag::SlotManuell].Vorhanden;
}

void drawDay(QPainter *painter, const QRect &zelle, bool rep, bool gps, bool d8, bool edit,
             int standardZeilenhoehe)
{
    painter->save();
    if (rep) {
        // The band is what remains above the text's share of the standard row height. For a
        // standard height of 20 that share is trunc(15.38) = 15, so a 20-pixel cell gets a band of
        // 5 and a cell of 15 pixels or less gets none.
        const int band = zelle.height() - int(std::trunc(standardZeilenhoehe / 1.3));
        if (band > 0) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0x80, 0x00, 0x00));
            painter->drawRect(QRect(zelle.left(), zelle.top(), zelle.width(), band));
        }
    }
    // The GPS pattern: green diagonal stripes over the lower half; D8: purple ones rising the
    // other way. Both leave every other pixel line free so that the background shows through.
    painter->setClipRect(zelle);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const int unten = zelle.bottom();
    const int mitte = zelle.top() + zelle.height() / 2;
    if (gps) {
        painter->setPen(QPen(QColor(0x00, 0xA0, 0x00), 1));
        // The lines lean to the right, so the loop starts one cell height left of the cell to
        // cover its left edge as well. In a 20-pixel cell with top 0, `unten` is 19 and `mitte` is
        // 10, so each line moves 9 pixels sideways while rising 9.
        for (int x = zelle.left() - zelle.height(); x <= zelle.right(); x += 4)
            painter->drawLine(x, unten, x + (unten - mitte), mitte);
    }
    if (d8) {
        painter->setPen(QPen(QColor(0x80, 0x00, 0x80), 1));
        // The mirror image of the loop above: these lines lean to the left, so the overrun is on
        // the right.
        for (int x = zelle.left(); x <= zelle.right() + zelle.height(); x += 4)
            painter->drawLine(x, unten, x - (unten - mitte), mitte);
    }
    if (edit) {
        painter->setPen(QPen(QColor(0x00, 0x00, 0x80), 1));
        // Parallel diagonals fill a triangle in the upper left corner whose legs are 40 percent of
        // the cell width: a width of 20 gives 8 lines and legs of 8 pixels. Each line ends one
        // pixel above the cell, where the clip cuts it off.
        const int n = zelle.width() * 40 / 100;
        for (int i = 0; i < n; ++i)
            painter->drawLine(zelle.left(), zelle.top() + i, zelle.left() + i + 1, zelle.top() - 1);
    }
    painter->restore();
}

} // namespace ArchivTagGrid

using namespace ArchivTagGrid;

void TArchivTagDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QRect r = option.rect;
    painter->save();
    const QVariant hg = index.data(Qt::BackgroundRole);
    if (hg.isValid())
        painter->fillRect(r, hg.value<QColor>());
    // The role carries the day's address as a number; here it only matters whether it is zero. The
    // marks are painted after the background and before the text, so the text stays readable on
    // top.
    const bool tag = index.data(RolleTag).toULongLong() != 0;
    if (tag)
        drawDay(painter, r, index.data(RolleREP).toBool(), index.data(RolleGPS).toBool(),
                index.data(RolleD8).toBool(), index.data(RolleEdit).toBool(), m_hoehe);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QVariant vg = index.data(Qt::ForegroundRole);
        painter->setPen(vg.isValid() ? vg.value<QColor>() : QColor(Qt::black));
        const QVariant ausrichtung = index.data(Qt::TextAlignmentRole);
        painter->drawText(r.adjusted(2, 0, -2, 0),
                          ausrichtung.isValid() ? ausrichtung.toInt() : int(Qt::AlignCenter), text);
    }
    // The selection state is not read, so this dotted frame is the only sign of the current cell.
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the -1,
    // which keeps the frame inside the cell.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

namespace {

QColor Farbe(std::uint32_t rgb)
{
    // fromRgb ignores the alpha byte, so a plain 0xRRGGBB value gives an opaque colour.
    return QColor::fromRgb(QRgb(rgb));
}

// Answers the grid's own roles for both models and gives an empty value for any other role. A null
// cell is treated like a cell without a day.
QVariant TagDaten(const TArchivZelle *z, int role)
{
    const TObjTag *tag = z ? z->Tag.get() : nullptr;
    bool rep, gps, d8, edit;
    Merkmale(tag, rep, gps, d8, edit);
    switch (role) {
    case RolleTag:
        // Passes the bare address without ownership, so a receiver may use it only as long as the
        // day object lives.
        return QVariant::fromValue(quintptr(tag));
    case RolleREP:
        return rep;
    case RolleGPS:
        return gps;
    case RolleD8:
        return d8;
    case RolleEdit:
        return edit;
    default:
        return {};
    }
}

} // namespace

int TArchivKalenderModel::rowCount(const QModelIndex &parent) const
{
    // Items of a table have no children, so a valid parent must report no rows; Qt relies on this
    // for flat models.
    return parent.isValid() ? 0 : m_kalender->Zeilen();
}

int TArchivKalenderModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TArchivKalender::Spalten;
}

QVariant TArchivKalenderModel::data(const QModelIndex &index, int role) const
{
    const int zeile = index.row();
    const int spalte = index.column();
    if (zeile == 0) {
        switch (role) {
        case Qt::DisplayRole:
            // Column c stands for day c - 1: column 2 shows "1" and column 32 shows "31". The
            // first two columns have no number.
            return spalte >= 2 ? QVariant(QString::number(spalte - 1)) : QVariant();
        case Qt::BackgroundRole:
            return QColor(0xD4, 0xD0, 0xC8);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
        }
    }
    if (spalte == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return m_kalender->MonatText(zeile);
        case Qt::BackgroundRole:
            return QColor(0xD4, 0xD0, 0xC8);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    const TArchivZelle *z = m_kalender->Zelle(zeile, spalte);
    // Positions without a cell answer no role at all, so the delegate leaves them unpainted.
    if (!z)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return z->Text;
    case Qt::BackgroundRole:
        return Farbe(z->Farbe);
    case Qt::ForegroundRole:
        // Colour 0 is black, on which black text would vanish.
        return z->Farbe == 0 ? QColor(Qt::white) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return TagDaten(z, role);
    }
}

// The data lives outside the model and has already changed when this is called, so nothing happens
// between begin and end; the reset just makes the views ask for everything again. It also drops
// the current cell and the selection, which a caller has to restore if it needs them.
void TArchivKalenderModel::Neu()
{
    beginResetModel();
    endResetModel();
}

int TArchivUebersichtModel::rowCount(const QModelIndex &parent) const
{
    // One row for the heading plus at least one below it: three records give 4 rows, and an empty
    // list still gives 2, the second being a blank row.
    return parent.isValid() ? 0 : 1 + std::max<int>(1, int(m_gitter->Zeilen.size()));
}

int TArchivUebersichtModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_gitter->Spalten();
}

QVariant TArchivUebersichtModel::data(const QModelIndex &index, int role) const
{
    const int zeile = index.row();
    const int spalte = index.column();
    if (zeile == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return spalte == 0 ? Eckzelle : m_gitter->Kopftext(spalte);
        case Qt::BackgroundRole:
            return QColor(0x80, 0x80, 0x80);
        case Qt::ForegroundRole:
            // The || binds more tightly than the ?:, so the corner cell and the columns for which
            // IstMonatstag holds are white and the others yellow.
            return m_gitter->IstMonatstag(spalte) || spalte == 0 ? QColor(Qt::white)
                                                                 : QColor(Qt::yellow);
        case Qt::TextAlignmentRole:
            return int(spalte == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        default:
            return {};
        }
    }
    // Grid row 1 is the first record, Zeilen[0].
    const int daten = zeile - 1;
    // This is the blank row of an empty list: it has only the base colours from column 2 on, and
    // no text or day.
    if (daten >= int(m_gitter->Zeilen.size()))
        return role == Qt::BackgroundRole && spalte >= 2
                   ? QVariant(Farbe(m_gitter->Grundfarbe(spalte)))
                   : QVariant();
    const TUebersichtZeile &z = m_gitter->Zeilen[std::size_t(daten)];
    if (spalte == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return z.Name;
        case Qt::BackgroundRole:
            return QColor(0xD4, 0xD0, 0xC8);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    // Column 1 stays empty. Zellen is indexed by the grid column itself, without an offset, and
    // the upper bound covers records with fewer cells than the grid has columns.
    if (spalte < 2 || spalte >= int(z.Zellen.size()))
        return {};
    const TArchivZelle &c = z.Zellen[std::size_t(spalte)];
    switch (role) {
    case Qt::DisplayRole:
        return c.Text;
    case Qt::BackgroundRole:
        return Farbe(c.Farbe);
    case Qt::ForegroundRole:
        return c.Farbe == 0 ? QColor(Qt::white) : QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return TagDaten(&c, role);
    }
}

void TArchivUebersichtModel::Neu()
{
    beginResetModel();
    endResetModel();
}

// Creates the fixed entries in the order they are shown. The file entries are appended by fill and
// therefore land below pmTrenner2.
TArchivTagMenue::TArchivTagMenue(QWidget *owner)
{
    pmArchiv = new QMenu(owner);
    pmArchiv->setObjectName(QStringLiteral("pmArchiv"));
    pmSchaublatt = pmArchiv->addMenu(TranslateText(QStringLiteral("Schaublatt")));
    pmSchaublatt->setObjectName(QStringLiteral("pmSchaublatt"));
    pmSBAnzeigen = pmSchaublatt->addMenu(TranslateText(QStringLiteral("Anzeigen")));
    pmSBAnzeigen->setObjectName(QStringLiteral("pmSBAnzeigen"));
    pmSchaublatt->addSeparator();
    pmSBLoeschen = pmSchaublatt->addMenu(TranslateText(QStringLiteral("Löschen")));
    pmSBLoeschen->setObjectName(QStringLiteral("pmSBLoeschen"));
    const auto aktion = [this](const char *name, const char *text) {
        QAction *a = pmArchiv->addAction(TranslateText(QString::fromUtf8(text)));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    pmSonstigeZeiten = aktion("pmSonstigeZeiten", "Sonstige Zeiten");
    pmEditDigitaleDaten = aktion("pmEditDigitaleDaten", "Digitale Daten ändern");
    // The number is the tag that pmTaetigkeitsprotokollClick tells apart: 1 for changing the
    // digital data, 0 for the protocol below.
    pmEditDigitaleDaten->setData(1);
    pmTrenner1 = pmArchiv->addSeparator();
    pmTaetigkeitsprotokoll = aktion("pmTaetigkeitsprotokoll", "Tätigkeitsprotokoll");
    pmTaetigkeitsprotokoll->setData(0);
    pmDisposition = aktion("pmDisposition", "Disposition");
    pmAuswertungSDateien = aktion("pmAuswertungSDateien", "Auswertung S-Dateien");
    pmAuswertungGPSDaten = aktion("pmAuswertungGPSDaten", "GPS-Routendaten");
    // fill may replace the text with one for the day, so the translated original is kept for
    // putting it back.
    GPSCaption = pmAuswertungGPSDaten->text();
    pmTrenner2 = pmArchiv->addSeparator();
}

// Decides only which entries are shown for the kind of row; whether they can be used is settled
// separately for each day, starting with fill. For a vehicle with `digitaleDaten` false, the chart
// disc, protocol, status file and GPS entries remain.
void TArchivTagMenue::Sichtbarkeit(bool fahrzeug, bool digitaleDaten, bool disposition)
{
    pmSchaublatt->menuAction()->setVisible(true);
    pmSonstigeZeiten->setVisible(!fahrzeug);
    pmTrenner1->setVisible(!fahrzeug);
    pmEditDigitaleDaten->setVisible(digitaleDaten);
    pmTaetigkeitsprotokoll->setVisible(true);
    pmDisposition->setVisible(!fahrzeug && disposition);
    pmAuswertungSDateien->setVisible(fahrzeug);
    pmAuswertungGPSDaten->setVisible(true);
    pmTrenner2->setVisible(true);
}

void TArchivTagMenue::fill(const ArchivAnzeige::TTagMenue &m,
                           const std::function<void(int, const QString &)> &laden,
                           const std::function<void(int, int)> &schaublatt,
                           const std::function<void(int, const QString &)> &alsSchaublatt)
{
    // removeAction only takes the entry out of the menu. Deleting the submenu also destroys its
    // menu action `a` and the actions inside it with their connections, so the pointers in Dateien
    // are invalid afterwards and the list is cleared at once.
    for (QAction *a : std::as_const(Dateien)) {
        pmArchiv->removeAction(a);
        delete a->menu();
    }
    Dateien.clear();
    pmSBAnzeigen->clear();
    pmSBLoeschen->clear();
    // Undoes what the previous day left here, so that a day without GPS data does not inherit
    // another day's file.
    pmAuswertungGPSDaten->setText(GPSCaption);
    pmAuswertungGPSDaten->setData(0);
    pmAuswertungGPSDaten->setStatusTip(QString());
    // Items of windows the view was not given stay disabled; the view enables the others.
    for (QAction *a :
         {pmSchaublatt->menuAction(), pmSonstigeZeiten, pmEditDigitaleDaten, pmTaetigkeitsprotokoll,
          pmDisposition, pmAuswertungSDateien, pmAuswertungGPSDaten})
        a->setEnabled(false);
    for (const ArchivAnzeige::TMenueDatei &d : m.Dateien) {
        auto *unter = new QMenu(d.Caption, pmArchiv);
        QAction *eintrag = pmArchiv->addMenu(unter);
        eintrag->setData(d.Herkunft);
        eintrag->setStatusTip(d.Pfad);
        QAction *l = unter->addAction(TranslateText(QStringLiteral("Laden")));
        l->setObjectName(QStringLiteral("pmLaden"));
        l->setData(d.Herkunft);
        l->setStatusTip(d.Pfad);
        // The callback, origin and path are captured by value because the click comes after fill
        // has returned and its arguments may be gone. `laden` must hold a function, since it is
        // connected without a test, unlike the two other callbacks.
        QObject::connect(l, &QAction::triggered, pmArchiv,
                         [laden, h = d.Herkunft, p = d.Pfad] { laden(h, p); });
        if (d.AlsSchaublatt) {
            QAction *sb =
                unter->addAction(TranslateText(QStringLiteral("als Schaublatt anzeigen")));
            sb->setObjectName(QStringLiteral("pmAlsSchaublatt"));
            sb->setData(d.Herkunft);
            sb->setStatusTip(d.Pfad);
            sb->setEnabled(alsSchaublatt != nullptr);
            if (alsSchaublatt)
                QObject::connect(
                    sb, &QAction::triggered, pmArchiv,
                    [alsSchaublatt, h = d.Herkunft, p = d.Pfad] { alsSchaublatt(h, p); });
        }
        Dateien << eintrag;
    }
    // Needs both discs on this day and a callback; without the callback the disc entries are still
    // listed, but under a disabled menu.
    pmSchaublatt->menuAction()->setEnabled(m.Schaublatt && schaublatt != nullptr);
    for (const ArchivAnzeige::TMenueSchaublatt &s : m.Schaublaetter) {
        QAction *anzeigen = pmSBAnzeigen->addAction(s.Caption);
        anzeigen->setData(s.ID);
        QAction *loeschen = pmSBLoeschen->addAction(s.Caption);
        loeschen->setData(s.ID);
        // The second argument is the mode: 0 shows the disc and 1 deletes it. The ID is copied
        // into each connection, so the entries do not depend on `m` later.
        if (schaublatt) {
            QObject::connect(anzeigen, &QAction::triggered, pmArchiv,
                             [schaublatt, id = s.ID] { schaublatt(id, 0); });
            QObject::connect(loeschen, &QAction::triggered, pmArchiv,
                             [schaublatt, id = s.ID] { schaublatt(id, 1); });
        }
    }
    // Sets only the text, origin and path; the entry stays disabled until the view enables it.
    // Without a path it keeps the neutral state set above.
    if (m.GPS && !m.GPSPfad.isEmpty()) {
        pmAuswertungGPSDaten->setText(m.GPSCaption);
        pmAuswertungGPSDaten->setData(m.GPSHerkunft);
        pmAuswertungGPSDaten->setStatusTip(m.GPSPfad);
    }
}
