// The driving-licence tab of the card dialog: the classes with their dates, the reminders and
// the schedule of the visual check with the RFID number of the driver's tag; and the print and
// export of the dialog's grids.

#include "fo_EditKarte.h"

#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_EditFSDetaildaten.h"
#include "fo_RFIDLesen.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The German source text is itself the key handed to TranslateText. fromUtf8 keeps umlauts such as
// the "ü" in "gültig bis" intact.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// The order here is the row order of sgFSDetaildaten: row 0 is C1, row 7 is DE. The count of eight
// is repeated as a literal in seiteFuehrerschein and fuelleFSDetaildaten, so a new class needs
// those loops and the minimum height changed too.
const char *const Klassen[] = {"C1", "C", "D1", "D", "C1E", "CE", "D1E", "DE"};

/** The symbol of a class: a lorry (C) or a bus (D), small for the "1" classes, with trailer (E). */
QPixmap KlassenBild(const QString &klasse)
{
    // The canvas has the icon size of the table. The widest symbol, a large vehicle with trailer,
    // ends at 10 + 62 + 34 = 106 of the 120 pixels, and the wheels reach down to 25.5 of 28.
    QPixmap bild(120, 28);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // The picture follows from the letters of the code alone: "D1E" starts with D, contains 1 and
    // ends with E, which gives a short bus with a trailer.
    const bool bus = klasse.startsWith(QLatin1Char('D'));
    const bool klein = klasse.contains(QLatin1Char('1'));
    const int laenge = klein ? 46 : 62;
    if (bus) {
        p.setBrush(QColor(255, 215, 0));
        p.drawRoundedRect(QRectF(4, 4, laenge, 16), 3, 3);
        p.setBrush(Qt::white);
        // Windows are 10 pixels apart and stop before the rear edge: a small bus (length 46) gets
        // four, at 8, 18, 28 and 38, a large one (62) gets five.
        for (int x = 8; x + 8 < 4 + laenge; x += 10)
            p.drawRect(QRectF(x, 7, 7, 5));
    } else {
        // The load box ends at laenge - 12 and the cab starts at laenge - 10, which leaves a gap
        // of two pixels. Both stand on the same lower edge, y = 20.
        p.setBrush(QColor(70, 130, 180));
        p.drawRect(QRectF(4, 4, laenge - 16, 16));
        p.drawRoundedRect(QRectF(4 + laenge - 14, 9, 14, 11), 2, 2);
    }
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(12, 22), 3.5, 3.5);
    p.drawEllipse(QPointF(laenge - 4, 22), 3.5, 3.5);
    // The drawbar starts at the rear edge, 4 + laenge. The single trailer wheel at laenge + 27 is
    // the middle of the 34 pixel wide box that starts at laenge + 10.
    if (klasse.endsWith(QLatin1Char('E'))) {
        p.setBrush(Qt::lightGray);
        p.drawLine(QPointF(4 + laenge, 18), QPointF(10 + laenge, 18));
        p.drawRect(QRectF(10 + laenge, 6, 34, 14));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(laenge + 27, 22), 3.5, 3.5);
    }
    return bild;
}

// The item is created without an owner; the table takes it over in setItem or
// setHorizontalHeaderItem, so each result must be handed to exactly one cell.
QTableWidgetItem *Mittig(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

/** The texts of a table as a string grid; with the header, its captions are row 0. */
std::unique_ptr<THStringGrid> AlsGrid(const QTableWidget &tabelle, bool mitKopf)
{
    auto grid = std::make_unique<THStringGrid>();
    // The header shifts the data down by one: the 8 class rows become 9 grid rows, with table row
    // 0 in grid row 1. Without it the row numbers of table and grid agree.
    const int kopf = mitKopf ? 1 : 0;
    grid->SetColCount(tabelle.columnCount());
    grid->SetRowCount(tabelle.rowCount() + kopf);
    grid->SetFixedRows(kopf);
    for (int c = 0; c < tabelle.columnCount(); ++c) {
        // Header captions may have two lines on screen. In the grid they become one line, so
        // "Anzahl" over "Updates" turns into "Anzahl Updates".
        if (mitKopf && tabelle.horizontalHeaderItem(c))
            grid->SetCells(c, 0,
                           tabelle.horizontalHeaderItem(c)->text().replace(QLatin1Char('\n'),
                                                                           QLatin1Char(' ')));
        // Cells without an item are skipped, since item() returns null for them. Hidden columns
        // are copied as well, because the loop runs over the column count and not over what is
        // visible.
        for (int z = 0; z < tabelle.rowCount(); ++z)
            if (const QTableWidgetItem *item = tabelle.item(z, c))
                grid->SetCells(c, z + kopf, item->text());
    }
    return grid;
}

} // namespace

// Builds the page and fills the member pointers that the other methods of this tab use without a
// null check, so it has to run before zeigeFuehrerschein or uebernehmeFuehrerschein. Columns 0 and
// 1, code and picture, are filled once here; columns 2 to 4 belong to the card and are filled by
// fuelleFSDetaildaten.
QWidget *TfoEditKarte::seiteFuehrerschein()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsFuehrerschein"));
    auto *v = new QVBoxLayout(s);
    sgFSDetaildaten = new QTableWidget(8, 5, s);
    sgFSDetaildaten->setObjectName(QStringLiteral("sgFSDetaildaten"));
    sgFSDetaildaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFSDetaildaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgFSDetaildaten->setSelectionMode(QAbstractItemView::SingleSelection);
    sgFSDetaildaten->verticalHeader()->hide();
    sgFSDetaildaten->horizontalHeader()->setMinimumHeight(42);
    sgFSDetaildaten->setIconSize(QSize(120, 28));
    // The first column takes the widest class code ("D1E") beside its header.
    const int breiten[] = {40, 135, 166, 130, 170};
    // The width of two in the format pads the single digit, so the captions start with "( 9)" and
    // "(10)" and stay aligned.
    const QString koepfe[] = {QString::asprintf("(%2d)", 9), Tr("Fahrerlaubnisklasse"),
                              QString::asprintf("(%2d) ", 10) + Tr("Erteilungsdatum"),
                              QString::asprintf("(%2d) ", 11) + Tr("gültig bis"),
                              QString::asprintf("(%2d) ", 12) + Tr("Beschränkungen") +
                                  QLatin1Char('\n') + Tr("Zusatzangaben")};
    // The caption has to be set before its size is asked for. The larger of the fixed width and
    // the size hint wins, so a longer translation is not cut off.
    for (int c = 0; c < 5; ++c) {
        sgFSDetaildaten->setHorizontalHeaderItem(c, Mittig(koepfe[c]));
        sgFSDetaildaten->setColumnWidth(
            c, std::max(breiten[c], sgFSDetaildaten->horizontalHeader()->sectionSizeHint(c)));
    }
    for (int z = 0; z < 8; ++z) {
        // The text put into column 0 is more than a label: fuelleFSDetaildaten and
        // pmFSDetaildatenUpdClick read it back as the key of the class.
        const QString klasse = Tr(Klassen[z]);
        sgFSDetaildaten->setItem(z, 0, new QTableWidgetItem(klasse));
        auto *bild = new QTableWidgetItem;
        // The pixmap is stored under the decoration role, from which pmFSDetaildatenUpdClick takes
        // it again for the detail dialog.
        bild->setData(Qt::DecorationRole, KlassenBild(klasse));
        sgFSDetaildaten->setItem(z, 1, bild);
        sgFSDetaildaten->setRowHeight(z, 32);
    }
    // Header 42 plus eight rows of 32 makes 298 pixels, plus the frame on both sides, so all
    // classes fit without vertical scrolling. The numbers must follow the header and row heights
    // set above.
    sgFSDetaildaten->setMinimumHeight(42 + 8 * 32 + 2 * sgFSDetaildaten->frameWidth());
    pmFSDetaildaten = new QMenu(this);
    pmFSDetaildaten->setObjectName(QStringLiteral("pmFSDetaildaten"));
    QAction *upd = pmFSDetaildaten->addAction(Tr("Eigenschaften"));
    upd->setObjectName(QStringLiteral("pmFSDetaildatenUpd"));
    connect(upd, &QAction::triggered, this, [this] { pmFSDetaildatenUpdClick(); });
    QAction *drucken = pmFSDetaildaten->addAction(Tr("Drucken"));
    drucken->setObjectName(QStringLiteral("pmFSDetaildatenDrucken"));
    drucken->setEnabled(false);
    QAction *exportieren = pmFSDetaildaten->addAction(Tr("Daten exportieren"));
    exportieren->setObjectName(QStringLiteral("pmFSDetaildatenExport"));
    connect(exportieren, &QAction::triggered, this, [this] { pmFSDetaildatenExportClick(); });
    sgFSDetaildaten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The state is worked out at each opening, since mode and selection can change in between. The
    // position arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the table.
    connect(sgFSDetaildaten, &QWidget::customContextMenuRequested, this,
            [this, upd](const QPoint &at) {
                upd->setEnabled(Modus == smEdit && sgFSDetaildaten->currentRow() >= 0);
                pmFSDetaildaten->popup(sgFSDetaildaten->viewport()->mapToGlobal(at));
            });
    // The clicked cell is ignored here, because the double click has already made its row the
    // current one, and that is the row the handler works on.
    connect(sgFSDetaildaten, &QTableWidget::cellDoubleClicked, this, [this] {
        if (Modus == smEdit)
            pmFSDetaildatenUpdClick();
    });
    v->addWidget(sgFSDetaildaten, 1);

    auto *allgemein = new QGroupBox(Tr("Allgemein"), s);
    auto *ga = new QGridLayout(allgemein);
    cbFSADRBescheinigung = haken(allgemein, "cbFSADRBescheinigung", Tr("ADR-Bescheinigung"));
    edFSADRGueltigBis = datum(allgemein, "edFSADRGueltigBis");
    cbFSShowTerminliste = haken(allgemein, "cbFSShowTerminliste", Tr("in Terminliste anzeigen"));
    edFSShowTerminlisteMonate = new QSpinBox(allgemein);
    edFSShowTerminlisteMonate->setObjectName(QStringLiteral("edFSShowTerminlisteMonate"));
    // A spin box clamps what setValue gives it, so a stored number outside 0 to 999 is shown, and
    // later taken over, as the nearest limit.
    edFSShowTerminlisteMonate->setRange(0, 999);
    ga->addWidget(cbFSADRBescheinigung, 0, 0);
    ga->addWidget(new QLabel(Tr("Gültig bis"), allgemein), 0, 1);
    ga->addWidget(edFSADRGueltigBis, 0, 2);
    ga->addWidget(cbFSShowTerminliste, 1, 0);
    ga->addWidget(new QLabel(Tr("ab"), allgemein), 1, 1);
    ga->addWidget(edFSShowTerminlisteMonate, 1, 2);
    ga->addWidget(new QLabel(Tr("Monate vor Ablauf des Führerscheins anzeigen"), allgemein), 1, 3);
    ga->setColumnStretch(3, 1);
    v->addWidget(allgemein);

    gbSichtkontrolle = new QGroupBox(Tr("Sichtkontrolle"), s);
    gbSichtkontrolle->setObjectName(QStringLiteral("gbSichtkontrolle"));
    auto *gs = new QGridLayout(gbSichtkontrolle);
    cbFSSKShowTerminliste =
        haken(gbSichtkontrolle, "cbFSSKShowTerminliste", Tr("in Terminliste anzeigen"));
    edFSSKDatum = datum(gbSichtkontrolle, "edFSSKDatum");
    edFSSKTage = new QSpinBox(gbSichtkontrolle);
    edFSSKTage->setObjectName(QStringLiteral("edFSSKTage"));
    edFSSKTage->setRange(0, 999);
    edFSSKRFID = text(gbSichtkontrolle, "edFSSKRFID", 20);
    bbFSSKRFIDErmitteln = new QPushButton(Tr("RFID ermitteln"), gbSichtkontrolle);
    bbFSSKRFIDErmitteln->setObjectName(QStringLiteral("bbFSSKRFIDErmitteln"));
    bbFSSKRFIDErmitteln->setToolTip(Tr("RFID über Kartenleser ermitteln"));
    connect(bbFSSKRFIDErmitteln, &QPushButton::clicked, this,
            [this] { bbFSSKRFIDErmittelnClick(); });
    auto *ltz = new QGroupBox(Tr("Ltz. Sichtkontrolle"), gbSichtkontrolle);
    ltz->setObjectName(QStringLiteral("paFSSKLtz"));
    auto *gl = new QHBoxLayout(ltz);
    edFSSKLtzDatum = new QLineEdit(ltz);
    edFSSKLtzDatum->setObjectName(QStringLiteral("edFSSKLtzDatum"));
    edFSSKLtzDatum->setReadOnly(true);
    edFSSKLtzBenutzer = new QLineEdit(ltz);
    edFSSKLtzBenutzer->setObjectName(QStringLiteral("edFSSKLtzBenutzer"));
    edFSSKLtzBenutzer->setReadOnly(true);
    gl->addWidget(new QLabel(Tr("am"), ltz));
    gl->addWidget(edFSSKLtzDatum);
    gl->addWidget(new QLabel(Tr("von Benutzer"), ltz));
    gl->addWidget(edFSSKLtzBenutzer);
    gs->addWidget(cbFSSKShowTerminliste, 0, 0, 1, 2);
    gs->addWidget(new QLabel(Tr("Nächster Termin"), gbSichtkontrolle), 1, 0);
    gs->addWidget(edFSSKDatum, 1, 1);
    gs->addWidget(new QLabel(Tr("Intervall in Tagen"), gbSichtkontrolle), 2, 0);
    gs->addWidget(edFSSKTage, 2, 1);
    gs->addWidget(new QLabel(Tr("(bis zur nächsten Sichtkontrolle)"), gbSichtkontrolle), 2, 2);
    gs->addWidget(new QLabel(Tr("RFID-Nr."), gbSichtkontrolle), 3, 0);
    gs->addWidget(edFSSKRFID, 3, 1);
    gs->addWidget(bbFSSKRFIDErmitteln, 3, 2);
    gs->addWidget(ltz, 4, 0, 1, 3);
    gs->setColumnStretch(2, 1);
    v->addWidget(gbSichtkontrolle);

    // valueChanged also fires for setValue from code, so SatzGeaendert is called while
    // zeigeFuehrerschein loads a record with other numbers, not just on input.
    for (QSpinBox *zahl : {edFSShowTerminlisteMonate, edFSSKTage})
        connect(zahl, &QSpinBox::valueChanged, this, [this] { SatzGeaendert(); });
    // These come in addition to the connection made in haken: a click first reports the change and
    // then updates the dependent field.
    connect(cbFSADRBescheinigung, &QCheckBox::toggled, this,
            [this] { zeigeFuehrerscheinZustand(); });
    connect(cbFSShowTerminliste, &QCheckBox::toggled, this,
            [this] { zeigeFuehrerscheinZustand(); });
    return s;
}

// Disabling a field does not clear it. The date and the months stay in their controls, and
// uebernehmeFuehrerschein takes them over even when the tick is off.
void TfoEditKarte::zeigeFuehrerscheinZustand()
{
    edFSADRGueltigBis->setEnabled(cbFSADRBescheinigung->isChecked());
    edFSShowTerminlisteMonate->setEnabled(cbFSShowTerminliste->isChecked());
    gbSichtkontrolle->setEnabled(true);
}

void TfoEditKarte::fuelleFSDetaildaten()
{
    // setItem deletes the previous item, so dates of the card shown before cannot remain. It also
    // guarantees that the item() calls below find a cell to write into.
    for (int z = 0; z < 8; ++z)
        for (int c = 2; c < 5; ++c)
            sgFSDetaildaten->setItem(z, c, Mittig(QString()));
    // A card that is not stored yet has no ID to look up classes with, so its cells stay blank.
    if (SatzID <= 0)
        return;
    // Override cursors are stacked, so this call needs its restoreOverrideCursor at the end. A
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tuEditFSDetaildaten klassen(m_connection);
    for (int z = 0; z < 8; ++z) {
        klassen.InitSatz();
        // A result of zero or less leaves this row blank and goes on with the next class; it does
        // not end the loop.
        if (klassen.ReadByKlasse(SatzID, sgFSDetaildaten->item(z, 0)->text()) <= 0)
            continue;
        sgFSDetaildaten->item(z, 2)->setText(DatumToStrLeer(klassen.Rec.FSGueltigAb));
        sgFSDetaildaten->item(z, 3)->setText(DatumToStrLeer(klassen.Rec.FSGueltigBis));
        // The new item replaces the centred one, so that the longer free text is left-aligned.
        sgFSDetaildaten->setItem(z, 4, new QTableWidgetItem(klassen.Rec.FSZusatzangaben.trimmed()));
    }
    QApplication::restoreOverrideCursor();
}

void TfoEditKarte::zeigeFuehrerschein(const TRecKarten &r)
{
    // Only the value 1 sets a tick. Any other number shows as off and is written back as 0.
    cbFSADRBescheinigung->setChecked(r.FSADRBescheinigung == 1);
    // Values up to 2 count as "no date" and become LeerDatum, which the field shows as blank. The
    // way back is in uebernehmeFuehrerschein: a stored 0 shows blank and is taken over as 0 again.
    edFSADRGueltigBis->setDateTime(r.FSADRGueltigBis > 2 ? DateTimeToQDateTime(r.FSADRGueltigBis)
                                                         : LeerDatum);
    cbFSShowTerminliste->setChecked(r.FSShowTerminliste == 1);
    edFSShowTerminlisteMonate->setValue(r.FSShowTerminlisteMonate);
    cbFSSKShowTerminliste->setChecked(r.FSSKShowTerminliste == 1);
    edFSSKDatum->setDateTime(r.FSSKDatum > 2 ? DateTimeToQDateTime(r.FSSKDatum) : LeerDatum);
    edFSSKTage->setValue(r.FSSKTage);
    edFSSKRFID->setText(r.FSSKRFID.trimmed());
    // The exact values are kept beside the text fields, which hold just a formatted date and a
    // trimmed name. uebernehmeFuehrerschein returns these members unchanged.
    m_fsskLtzDatum = r.FSSKLtzDatum;
    m_fsskLtzBenutzer = r.FSSKLtzBenutzer;
    edFSSKLtzDatum->setText(DatumZeitToStrLeer(r.FSSKLtzDatum));
    edFSSKLtzBenutzer->setText(r.FSSKLtzBenutzer.trimmed());
    // Needed although the ticks are connected: toggled fires only on a change. On a fresh page a
    // card with both ticks off changes nothing, and the dependent fields would stay enabled.
    zeigeFuehrerscheinZustand();
    fuelleFSDetaildaten();
}

// Counterpart of zeigeFuehrerschein: it fills just the record and stores nothing. The class table
// is left out, because its rows are read separately through tuEditFSDetaildaten.
void TfoEditKarte::uebernehmeFuehrerschein(TRecKarten &r) const
{
    // The comparison is strict, so LeerDatum itself gives 0. floor drops a time of day that the
    // field holds but does not show: 45000.75 becomes 45000.
    const auto wert = [](const QDateTimeEdit *e) {
        return e->dateTime() > LeerDatum ? std::floor(QDateTimeToDateTime(e->dateTime())) : 0.0;
    };
    r.FSADRBescheinigung = cbFSADRBescheinigung->isChecked() ? 1 : 0;
    r.FSADRGueltigBis = wert(edFSADRGueltigBis);
    r.FSShowTerminliste = cbFSShowTerminliste->isChecked() ? 1 : 0;
    r.FSShowTerminlisteMonate = edFSShowTerminlisteMonate->value();
    r.FSSKShowTerminliste = cbFSSKShowTerminliste->isChecked() ? 1 : 0;
    r.FSSKDatum = wert(edFSSKDatum);
    r.FSSKTage = edFSSKTage->value();
    r.FSSKRFID = edFSSKRFID->text();
    r.FSSKLtzDatum = m_fsskLtzDatum;
    r.FSSKLtzBenutzer = m_fsskLtzBenutzer;
}

void TfoEditKarte::pmFSDetaildatenUpdClick()
{
    const int zeile = sgFSDetaildaten->currentRow();
    // Checked again here because the method is public and is reached from the popup as well as
    // from the double click.
    if (Modus != smEdit || zeile < 0)
        return;
    // The classes are stored under the ID of the card, so a new card has to be saved before its
    // classes can be edited.
    if (SatzID <= 0) {
        ClearFehler();
        AddFehler(MessageText(31));
        return;
    }
    FSKlassenAuswahl auswahl;
    auswahl.Karte = SatzID;
    auswahl.Klasse = sgFSDetaildaten->item(zeile, 0)->text();
    auswahl.Bild = sgFSDetaildaten->item(zeile, 1)->data(Qt::DecorationRole).value<QPixmap>();
    auswahl.Ausgeber = edFS_Ausgeber->text();
    // With no country selected the current data are invalid and toInt would give 0, which would be
    // looked up like a real code. The index test yields an empty text instead.
    auswahl.Ausgabeland =
        edFS_AusgabeLand->currentIndex() >= 0
            ? TranslateText(GetNationName(edFS_AusgabeLand->currentData().toInt()))
            : QString();
    auswahl.Nummer = edFS_Nummer->text();
    TfoEditFSDetaildaten dialog(session(), auswahl, nullptr, m_connection);
    dialog.Execute();
    // The table is read again only after a save. The row is then selected once more, so the edited
    // class remains the current one.
    if (dialog.Gespeichert) {
        fuelleFSDetaildaten();
        sgFSDetaildaten->selectRow(zeile);
    }
}

void TfoEditKarte::bbFSSKRFIDErmittelnClick()
{
    TfoRFIDLesen fenster(session());
    fenster.RFID = edFSSKRFID->text();
    // Cancelling leaves the field as it was. On OK, setText fires textChanged, so a different
    // number marks the record as changed just like typing; the limit of 20 characters applies too.
    if (fenster.Execute() == mrOk)
        edFSSKRFID->setText(fenster.RFID);
}

void TfoEditKarte::pmFahrerInfoDruckenClick()
{
    if (!FahrerInfoDruckbar())
        return;
    // Taken without captions, so grid row 0 is the first sheet. The grid is owned here and
    // printGrid gets a plain pointer, so it has to live until that call is over.
    const std::unique_ptr<THStringGrid> grid = AlsGrid(*sgFahrerInfo, false);
    TRecAuswahl auswahl;
    const QString nachname = edNachname->text().trimmed();
    const QString vorname = edVorname->text().trimmed();
    auswahl.Kriterium(2).Caption = Tr("Name");
    // The comma appears only with a first name: "A" and "B" give "A, B", while "A" alone stays
    // "A".
    auswahl.Kriterium(2).Wert =
        vorname.isEmpty() ? nachname : nachname + QStringLiteral(", ") + vorname;
    auswahl.Kriterium(3).Caption = Tr("Kartennnummer");
    auswahl.Kriterium(3).Wert = edKartennummer->text();
    printGrid(*this, grid.get(), auswahl, 0, DruckTyp::CardDriverInfo);
}

// Serves the popups of both tables. The active tab decides which one is exported; every tab other
// than the driver information leads to the licence classes.
void TfoEditKarte::pmFSDetaildatenExportClick()
{
    const QTableWidget *quelle =
        pcKarte->currentWidget() == tsFahrerInfo ? sgFahrerInfo : sgFSDetaildaten;
    const std::unique_ptr<THStringGrid> grid = AlsGrid(*quelle, true);
    QString name = objectName();
    // Only a leading "fo" is cut off: "foEditKarte" would become "EditKarte", while a name without
    // it is used as it is.
    if (name.startsWith(QLatin1String("fo")))
        name.remove(0, 2);
    exportStringGrid(this, grid.get(), name);
}
