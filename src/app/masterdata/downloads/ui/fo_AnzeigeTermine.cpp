/*
 * Displays the appointment calendar as a table and lets the user move through it. Execute() queues
 * the first build and then runs the window; bbAnzeigenClick() reads vehicles and cards, stores the
 * result in m_kalender and fills the table from it. The buttons for today and the next appointment
 * and the double click all work on this stored calendar, so they follow the period last built, not
 * dates edited since. Table rows start at 0 while the calendar logic counts from 1, hence the
 * offsets in the click handlers.
 */
#include "fo_AnzeigeTermine.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "list_pictures.h"
#include "main_connection.h"
#include "panel_buttons.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "uplang.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

double MonatsAnfang(double tag)
{
    const QDate d = DateTimeToQDateTime(tag).date();
    return EncodeDateTime(d.year(), d.month(), 1);
}

// Gives the start of the month's last day, not its end. February yields the 28th, or the 29th in a
// leap year.
double MonatsEnde(double tag)
{
    const QDate d = DateTimeToQDateTime(tag).date();
    return EncodeDateTime(d.year(), d.month(), d.daysInMonth());
}

/** The calendar's header: a section with a picture shows it centred above its text. */
class BildKopf final : public QHeaderView
{
public:
    explicit BildKopf(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const QIcon bild = model()
                               ? model()
                                     ->headerData(logicalIndex, orientation(), Qt::DecorationRole)
                                     .value<QIcon>()
                               : QIcon();
        // Sections without a picture are left to the base class.
        if (bild.isNull() || !rect.isValid()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        // The text is kept before the option is emptied. The style then draws only the bare
        // section, and picture and text are painted over it at their own places.
        const QString text = opt.text;
        opt.text.clear();
        opt.icon = QIcon();
        // The style leaves the painter clipped to nothing when it had no clip before.
        painter->save();
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
        painter->save();
        bild.paint(painter, BildRechteck(rect));
        painter->setPen(opt.palette.color(QPalette::ButtonText));
        // The text gets the area below the picture: it starts 18 pixels under the top edge (Rand 2
        // plus Bild 16) and leaves 2 pixels free at the other sides.
        painter->drawText(rect.adjusted(2, Rand + Bild, -2, -Rand), Qt::AlignCenter, text);
        painter->restore();
    }
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize groesse = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Makes room for the picture, the text line and both margins. With a font height of 14 the
        // header is at least 2 * 2 + 16 + 14 = 34 pixels high.
        groesse.setHeight(std::max(groesse.height(), 2 * Rand + Bild + fontMetrics().height()));
        return groesse;
    }

public:
    static constexpr int Rand = 2;
    static constexpr int Bild = 16;
    /** Where a section's picture stands: centred, at the top of the section. */
    static QRect BildRechteck(const QRect &abschnitt)
    {
        // In a section 100 pixels wide that starts at 0, the picture stands at x = (100 - 16) / 2
        // = 42 and y = 2.
        return {abschnitt.left() + (abschnitt.width() - Bild) / 2, abschnitt.top() + Rand, Bild,
                Bild};
    }
};

} // namespace

TfoAnzeigeTermine::TfoAnzeigeTermine(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection)
    : TfoVANCustomSub(session, parent), Heute(Now()), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foAnzeigeTermine"));
    setWindowTitle(Tr("DRO|VANA Anzeige Termine [04070]"));
    CaptionStart = windowTitle();
    resize(820, 600);

    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    auto *kopf = new QHBoxLayout;
    edVon = new TDatumEdit(paDaten);
    edVon->setObjectName(QStringLiteral("edVon"));
    edVon->setProperty("SaveProperty", true);
    edBis = new TDatumEdit(paDaten);
    edBis->setObjectName(QStringLiteral("edBis"));
    edBis->setProperty("SaveProperty", true);
    // The default period covers whole months around today. On 15 May, 60 days back is 16 March and
    // 120 days ahead is 12 September, so it runs from 1 March to 30 September.
    edVon->SetValue(MonatsAnfang(Heute - 60));
    edBis->SetValue(MonatsEnde(Heute + 120));
    kopf->addWidget(new QLabel(Tr("Zeitraum von"), paDaten));
    kopf->addWidget(edVon);
    kopf->addWidget(new QLabel(Tr("bis"), paDaten));
    kopf->addWidget(edBis);
    kopf->addStretch();
    layout->addLayout(kopf);
    bbAnzeigen = new QPushButton(Tr("&Anzeigen"), SpeedPanel);
    bbAnzeigen->setObjectName(QStringLiteral("bbAnzeigen"));
    bbHeute = new QPushButton(Tr("Heute"), SpeedPanel);
    bbHeute->setObjectName(QStringLiteral("bbHeute"));
    bbNaechster = new QPushButton(Tr("nächster Termin"), SpeedPanel);
    bbNaechster->setObjectName(QStringLiteral("bbNaechster"));
    InsertPanelButtons(SpeedPanel, {bbAnzeigen, bbHeute, bbNaechster});
    connect(bbAnzeigen, &QPushButton::clicked, this, [this] { bbAnzeigenClick(); });
    connect(bbHeute, &QPushButton::clicked, this, [this] { bbHeuteClick(); });
    connect(bbNaechster, &QPushButton::clicked, this, [this] { bbNaechsterClick(); });

    sgDaten = new QTableWidget(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->setSelectionMode(QAbstractItemView::SingleSelection);
    sgDaten->verticalHeader()->hide();
    sgDaten->verticalHeader()->setDefaultSectionSize(sgDaten->fontMetrics().height() + 6);
    sgDaten->setWordWrap(false);
    // The header is replaced before the widths are set, because the column widths are held by the
    // header view.
    sgDaten->setHorizontalHeader(new BildKopf(sgDaten));
    sgDaten->setColumnCount(7);
    const char *const titel[] = {
        "Datum", "Tg", "FE-Download", "Kartendownload", "Kartenablauf", "Kalibrierung", ""};
    for (int c = 0; c < 7; ++c)
        sgDaten->setHorizontalHeaderItem(c, new QTableWidgetItem(Tr(titel[c])));
    // Columns 2 to 5 show what falls due as a picture above their text.
    const DuePictureKind bilder[] = {DuePictureKind::VehicleUnitDownload,
                                     DuePictureKind::CardDownload, DuePictureKind::Card,
                                     DuePictureKind::VehicleUnitDownload};
    for (int c = 2; c < 6; ++c) {
        QTableWidgetItem *kopf = sgDaten->horizontalHeaderItem(c);
        kopf->setIcon(QIcon(QPixmap::fromImage(DuePicture(bilder[c - 2]))));
        kopf->setTextAlignment(Qt::AlignCenter);
    }
    const int m = sgDaten->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    sgDaten->setColumnWidth(0, 9 * m);
    sgDaten->setColumnWidth(1, 3 * m);
    for (int c = 2; c < 6; ++c)
        sgDaten->setColumnWidth(c, 13 * m);
    // The last column gets no width. bbHeuteClick() places the current cell there, so today's row
    // becomes current without marking one of the visible cells.
    sgDaten->setColumnWidth(6, 0);
    connect(sgDaten, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { zelleDoppelklick(r, c); });
    layout->addWidget(sgDaten, 1);
}

TfoAnzeigeTermine::~TfoAnzeigeTermine() = default;

void TfoAnzeigeTermine::SetZeitraum(double von, double bis)
{
    edVon->SetValue(von);
    edBis->SetValue(bis);
}

int TfoAnzeigeTermine::Execute()
{
    // The zero timer fires once the event loop runs, so the calendar is built after the base class
    // has taken over. The order matters: bbHeuteClick() needs the M that bbAnzeigenClick() has
    // just worked out.
    QTimer::singleShot(0, this, [this] {
        bbAnzeigenClick();
        bbHeuteClick();
    });
    return TfoVANCustomSub::Execute();
}

void TfoAnzeigeTermine::bbAnzeigenClick()
{
    ClearFehler();
    // Only whole days are compared, so a period of a single day is valid. On an error the calendar
    // shown before stays as it is.
    if (std::floor(edBis->Value()) < std::floor(edVon->Value())) {
        AddFehler(MessageText(50), edVon);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both buttons stay locked until the table is filled; the early return above comes before the
    // lock and the wait cursor, so it has nothing to undo.
    bbAnzeigen->setEnabled(false);
    bbClose->setEnabled(false);
    // Without a tenant the queries run with number 0 and both intervals are 0.
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    const auto fahrzeuge = ReadAppointmentVehicles(m_connection, AccessList, mandant);
    const auto karten = ReadAppointmentCards(m_connection, AccessList, mandant);
    m_kalender = BuildAppointments(fahrzeuge, karten, edVon->Value(), edBis->Value(), Heute,
                                   Mandant ? Mandant->Rec.IntervalFE : 0,
                                   Mandant ? Mandant->Rec.IntervalFK : 0);
    fuelleGrid();
    bbAnzeigen->setEnabled(true);
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Mirrors m_kalender into the table. setItem() hands each new item to the table, which deletes the
// one it replaces, so the method can run again after every build.
void TfoAnzeigeTermine::fuelleGrid()
{
    sgDaten->setRowCount(int(m_kalender.Zeilen.size()));
    for (int r = 0; r < int(m_kalender.Zeilen.size()); ++r) {
        const AppointmentRow &z = m_kalender.Zeilen[std::size_t(r)];
        sgDaten->setItem(r, 0,
                         new QTableWidgetItem(FormatDateTimePattern(GetDatumFormat(), z.Datum)));
        // The short weekday name in the program's language.
        sgDaten->setItem(r, 1, new QTableWidgetItem(ShortDayName(z.Datum)));
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(
                z.Zellen[std::size_t(c)] ? z.Zellen[std::size_t(c)]->Text() : QString());
            item->setTextAlignment(Qt::AlignCenter);
            // An invalid colour marks an ordinary day, which keeps the table's own background.
            if (z.Farbe[std::size_t(c)].isValid())
                item->setBackground(z.Farbe[std::size_t(c)]);
            sgDaten->setItem(r, c + 2, item);
        }
        sgDaten->setItem(r, 6, new QTableWidgetItem());
    }
}

void TfoAnzeigeTermine::bbHeuteClick()
{
    // M is -1 as long as no calendar is built or when today lies outside the period; there is no
    // row to go to then.
    if (m_kalender.M < 0)
        return;
    if (isActiveWindow())
        sgDaten->setFocus();
    const int letzte = int(m_kalender.Zeilen.size()) - 1;
    // Scrolling first to a later row brings the coming days into view. With today in row 5, M is
    // 6: the table scrolls to index 15, or to the last row if there are fewer, and index 4 becomes
    // current.
    sgDaten->scrollToItem(sgDaten->item(std::min(m_kalender.M + 10 - 1, letzte), 0));
    sgDaten->setCurrentCell(m_kalender.M - 2, 6);
}

void TfoAnzeigeTermine::bbNaechsterClick()
{
    // Without a current cell currentRow() is -1, which gives 0 and starts the search at the top.
    const int aktuell = sgDaten->currentRow() + 1; // rows counted from 1
    auto n = NextAppointment(m_kalender, aktuell);
    if (!n) {
        if (ShowUserMessage(69, mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // After a Yes the search starts over from the first row. A calendar without due cells ends
        // here quietly, with the current cell unchanged.
        n = NextAppointment(m_kalender, 0);
        if (!n)
            return;
    }
    sgDaten->setCurrentCell(n->first - 1, n->second);
}

void TfoAnzeigeTermine::zelleDoppelklick(int zeile, int spalte)
{
    // Only columns 2 to 5 hold due cells. The check also keeps the array index spalte - 2 within 0
    // to 3.
    if (zeile < 0 || zeile >= int(m_kalender.Zeilen.size()) || spalte < 2 || spalte > 5)
        return;
    const auto &zelle = m_kalender.Zeilen[std::size_t(zeile)].Zellen[std::size_t(spalte - 2)];
    if (!zelle || !OnArchivUebersicht)
        return;
    int bereich = 0;
    if (zelle->Art != 0) {
        // A card cell with one kind of card leads straight to its area. With 4 drivers and 1
        // workshop card the user is asked: Yes opens the drivers (1), any other answer the
        // workshop cards (2).
        if (zelle->Fahrer == 0)
            bereich = 2;
        else if (zelle->Werkstatt == 0)
            bereich = 1;
        else
            bereich = ShowUserMessage(146, mtConfirmation, {mbYes, mbNo}) == mrYes ? 1 : 2;
    }
    OnArchivUebersicht(bereich, zelle->Tag);
}
