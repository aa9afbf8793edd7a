/*
 * Shows one day of a vehicle-unit download as rows of a four-column grid, with numbered buttons
 * that jump to the printout's blocks. Vorbereiten loads the list of days into m_tage and the combo
 * box, whose indexes run in parallel. Picking a day calls edTageChange, which clears the display,
 * asks FEPrintoutRows for the rows, copies them into the grid and stores each block's first row in
 * the "tag" property of its button. sb1Click reads that property to move the current row. Printing
 * takes the grid as it stands, while the raw display gets the whole download.
 */
#include "fo_AnzeigeFEFahrertaetigkeiten.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AnzeigeFEFahrertaetigkeiten_logic.h"
#include "fo_ShowRohanzeige.h"
#include "grid_print_dialog.h"
#include "panel_buttons.h"
#include "tu_hcomplib_text.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "upprtgrd.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One block button. Name becomes the object name and is also the key by which edTageChange finds
// the block's row in Bloecke, so renaming a button cuts it off from its block.
struct Knopf
{
    const char *Name;
    const char *Caption;
    const char *Hint;
};

// Captions may repeat, names may not: sb3 and sb3b both show "3". The first entry is the button
// FormShow passes to sb1Click.
const Knopf kKnoepfe[] = {
    {"sb1", "1", "Datum/Uhrzeit Ausdruck"},
    {"sb2", "2", "Ausdruckart"},
    {"sb3", "3", "Angaben Kontrolleur"},
    {"sb3b", "3", "Angaben Fahrer"},
    {"sb4", "4", "Angaben Fahrzeug"},
    {"sb5", "5", "Angaben Fahrzeugeinheit"},
    {"sb6", "6", "Letzte Kalibrierung"},
    {"sb7", "7", "Letzte Kontrolle"},
    {"sb8", "8", "Fahrertätigkeiten (Ereignissse)"},
    {"sb11", "11", "Tageszusammenfassung"},
    {"sb12", "12", "Ereignisse"},
    {"sb13", "13", "Störungen"},
    {"sb21", "21", "Handschriftliche Angaben"},
};

/** The symbol each pictogram is drawn from: a letter or sign in the printout's style. */
QString Zeichen(const QString &name)
{
    // The pictograms by name (the window's paGlyphs): signs of the printout's pictograms.
    static const QHash<QString, QString> paGlyphs = {
        {QStringLiteral("imTagesdatum"), QStringLiteral("▦")},
        {QStringLiteral("imTagesausdruckFahrerAusFE"), QStringLiteral("24h▾")},
        {QStringLiteral("imFahrer"), QStringLiteral("☺")},
        {QStringLiteral("imWerkstatt"), QStringLiteral("T")},
        {QStringLiteral("imKontrolle"), QStringLiteral("⚲")},
        {QStringLiteral("imUnternehmen"), QStringLiteral("⌂")},
        {QStringLiteral("imFahrzeugeinheit"), QStringLiteral("◫")},
        {QStringLiteral("imFahrzeugkennung"), QStringLiteral("▣")},
        {QStringLiteral("imKarte"), QStringLiteral("▭")},
        {QStringLiteral("imFahrerkarte"), QStringLiteral("☺▭")},
        {QStringLiteral("imSlot1"), QStringLiteral("①")},
        {QStringLiteral("imSlot2"), QStringLiteral("②")},
        {QStringLiteral("imPause"), QStringLiteral("⌴")},
        {QStringLiteral("imBereitschaft"), QStringLiteral("⊠")},
        {QStringLiteral("imArbeitszeit"), QStringLiteral("⚒")},
        {QStringLiteral("imLenkzeit"), QStringLiteral("◎")},
        {QStringLiteral("imEventUnbekannt"), QStringLiteral("?")},
        {QStringLiteral("imTeam"), QStringLiteral("ꝏ")},
        {QStringLiteral("imRuhezeitStern"), QStringLiteral("*")},
        {QStringLiteral("imLtzFahrzeug"), QStringLiteral("?▣")},
        {QStringLiteral("imDownloadFE"), QStringLiteral("▾")},
        {QStringLiteral("imDruck"), QStringLiteral("▤")},
        {QStringLiteral("imAnzeige"), QStringLiteral("▢")},
        {QStringLiteral("imNoControlBegin"), QStringLiteral("OUT▸")},
        {QStringLiteral("imNoControlEnd"), QStringLiteral("▸OUT")},
        {QStringLiteral("imFaehre"), QStringLiteral("≈")},
        {QStringLiteral("imTageszusammenfassung"), QStringLiteral("Σ")},
        {QStringLiteral("imBeginnOrt"), QStringLiteral("▸⌂")},
        {QStringLiteral("imEndeOrt"), QStringLiteral("⌂◂")},
        {QStringLiteral("imAnfangszeit"), QStringLiteral("▸◷")},
        {QStringLiteral("imEndezeit"), QStringLiteral("◷◂")},
        {QStringLiteral("imEreignis"), QStringLiteral("!")},
        {QStringLiteral("imStoerung"), QStringLiteral("✕")},
        {QStringLiteral("imZeit"), QStringLiteral("◷")},
        {QStringLiteral("imGeschwindigkeitsueberschreitung"), QStringLiteral("!>")},
        {QStringLiteral("imStromversorgung"), QStringLiteral("+")},
        {QStringLiteral("imSicherheit"), QStringLiteral("⚿")},
        {QStringLiteral("imSensor"), QStringLiteral("Л")},
    };
    // An unknown name gives an empty string, which Glyph turns into a blank image.
    return paGlyphs.value(name);
}

} // namespace

// daten is borrowed and may be null; the methods that read it check both it and its DTCO first.
TfoAnzeigeFEFahrertaetigkeiten::TfoAnzeigeFEFahrertaetigkeiten(const WindowSession &session,
                                                               TDTGDaten *daten, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_daten(daten), m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foAnzeigeFEFahrertaetigkeiten"));
    setWindowTitle(
        TranslateText(QString::fromUtf8("DRO|VANA Anzeige Fahrzeugeinheit - Fahrertätigkeiten")));
    CaptionStart = windowTitle();
    buildLayout();
}

// Defined here because the header only forward-declares THStringGrid and FEPrintoutDay, and
// destroying the unique_ptr and the vector needs the complete types.
TfoAnzeigeFEFahrertaetigkeiten::~TfoAnzeigeFEFahrertaetigkeiten() = default;

void TfoAnzeigeFEFahrertaetigkeiten::buildLayout()
{
    // A layout already present on paDaten must be a box layout, since the static_cast does not
    // check it.
    auto *layout =
        paDaten->layout() ? static_cast<QBoxLayout *>(paDaten->layout()) : new QVBoxLayout(paDaten);
    auto *tool = new QHBoxLayout;
    tool->addWidget(
        new QLabel(TranslateText(QString::fromUtf8("Zur Verfügung stehende Tage")), paDaten));
    edTage = new QComboBox(paDaten);
    edTage->setObjectName(QStringLiteral("edTage"));
    edTage->setMinimumContentsLength(30);
    tool->addWidget(edTage, 1);
    layout->addLayout(tool);

    paDetaildatenButtons = new QWidget(paDaten);
    paDetaildatenButtons->setObjectName(QStringLiteral("paDetaildatenButtons"));
    auto *knoepfe = new QHBoxLayout(paDetaildatenButtons);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    for (const Knopf &k : kKnoepfe) {
        auto *b = new QToolButton(paDetaildatenButtons);
        b->setObjectName(QLatin1String(k.Name));
        b->setText(QLatin1String(k.Caption));
        b->setToolTip(TranslateText(QString::fromUtf8(k.Hint)));
        b->setAutoRaise(true);
        // -1 marks a button without a block row. Buttons start disabled and are enabled by
        // edTageChange for the blocks the picked day has.
        b->setProperty("tag", -1);
        b->setEnabled(false);
        // sb21 takes part in the row assignment like the others but stays hidden.
        b->setVisible(qstrcmp(k.Name, "sb21") != 0);
        connect(b, &QToolButton::clicked, this, [this, b] { sb1Click(b); });
        knoepfe->addWidget(b);
        m_buttons << b;
    }
    knoepfe->addStretch(1);
    layout->addWidget(paDetaildatenButtons);

    // Four columns are assumed throughout: by the widths below, by resetDisplay and by the cell
    // loop in edTageChange.
    m_grid->SetColCount(4);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(0);
    const int breiten[] = {4, 67, 325, 303};
    for (int c = 0; c < 4; ++c)
        m_grid->SetColWidths(c, breiten[c]);
    m_grid->DefaultRowHeight = 22;
    m_grid->GridLineWidth = 0;
    m_grid->SetRowCount(1);
    sgDaten = new THStringGridView(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    layout->addWidget(sgDaten, 1);
    pmTest = new QMenu(sgDaten);
    pmTest->setObjectName(QStringLiteral("pmTest"));
    QAction *roh =
        pmTest->addAction(TranslateText(QString::fromUtf8("Rohanzeige Fahrertätigkeiten")));
    roh->setObjectName(QStringLiteral("RohanzeigeFahrerttigkeiten1"));
    connect(roh, &QAction::triggered, this,
            &TfoAnzeigeFEFahrertaetigkeiten::RohanzeigeFahrerttigkeiten1Click);
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDaten, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmTest->popup(sgDaten->viewport()->mapToGlobal(p)); });

    bbDruck = new QPushButton(TranslateText(QStringLiteral("Ausdruck")), Panel1);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    connect(bbDruck, &QPushButton::clicked, this, &TfoAnzeigeFEFahrertaetigkeiten::bbDruckClick);
    InsertPanelButtons(Panel1, {bbDruck});
    // activated reports a choice by the user, not a setCurrentIndex call, so filling the combo box
    // in Vorbereiten builds no rows.
    connect(edTage, &QComboBox::activated, this, [this] { edTageChange(); });
    resize(780, 640);
}

// Draws a pictogram on first use and keeps it in m_glyphs, so later days reuse the image. The
// cache owns it; callers must not delete the pointer.
const QImage *TfoAnzeigeFEFahrertaetigkeiten::Glyph(const QString &name)
{
    auto it = m_glyphs.find(name);
    if (it != m_glyphs.end())
        return &*it;
    const QString zeichen = Zeichen(name);
    // imTeamLeer is blank on purpose and 18 wide, the same as the one-character imTeam, so it can
    // hold that place in a row of pictograms.
    const bool leer = name == QLatin1String("imTeamLeer") || zeichen.isEmpty();
    // Ten pixels per character plus 6, at least 18: one character gives 16 and is raised to 18,
    // the four of "24h▾" give 46.
    QImage bild(leer ? 18 : std::max(18, 10 * int(zeichen.size()) + 6), 18,
                QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    if (!leer) {
        // The painter ends with this block, before the finished image is put into the cache.
        QPainter p(&bild);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f = font();
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(bild.rect(), Qt::AlignCenter, zeichen);
    }
    return &*m_glyphs.insert(name, bild);
}

// Brings buttons and grid back to the empty state: no block rows, one blank row. Button tags must
// go with the rows, otherwise a button would point into a day that is no longer shown.
void TfoAnzeigeFEFahrertaetigkeiten::resetDisplay()
{
    for (QToolButton *b : m_buttons) {
        b->setProperty("tag", -1);
        b->setEnabled(false);
    }
    m_grid->DeleteRowsFrom(0);
    m_grid->SetRowCount(1);
    for (int c = 0; c < 4; ++c) {
        THColumnInfo *cell = m_grid->GetCell(c, 0);
        cell->Reset(0);
        cell->Color = palette().color(QPalette::Base);
        cell->PictureAlignment = 2;
    }
    m_grid->Repaint();
    // Lets the cleared display appear before the rows are built. Pending input is handled here
    // too, so callers should read widget state afterwards.
    QApplication::processEvents();
}

bool TfoAnzeigeFEFahrertaetigkeiten::Vorbereiten()
{
    ClearFehler();
    // Covers both a missing download and a download without vehicle-unit data.
    if (!m_daten || !m_daten->DTCO)
        return false;
    m_tage = FEPrintoutDays(*m_daten->DTCO);
    edTage->clear();
    for (const FEPrintoutDay &t : m_tage)
        edTage->addItem(t.Datum + QStringLiteral("  ") + t.WoTag + QStringLiteral("  ") +
                        t.KMStand);
    // Preselects the last day of the list; without days the index is -1, which means no selection
    // in Qt.
    edTage->setCurrentIndex(int(m_tage.size()) - 1);
    resetDisplay();
    return true;
}

// The result tells whether the window was shown: 0 after closing for lack of data, 1 otherwise,
// whatever the base class returns.
int TfoAnzeigeFEFahrertaetigkeiten::Execute()
{
    if (!Vorbereiten()) {
        close();
        return 0;
    }
    TfoVANCustomSub::Execute();
    return 1;
}

void TfoAnzeigeFEFahrertaetigkeiten::FormShow()
{
    TfoVANCustomSub::FormShow();
    // While no day has been built the first button's tag is -1, so this sets the button colours
    // and leaves the current row alone.
    sb1Click(m_buttons.front());
}

void TfoAnzeigeFEFahrertaetigkeiten::edTageChange()
{
    resetDisplay();
    // Read after resetDisplay, because that processes events and the selection may have changed
    // meanwhile.
    const int i = edTage->currentIndex();
    if (i < 0 || i >= int(m_tage.size()) || !m_daten || !m_daten->DTCO)
        return;
    const FEPrintout p = FEPrintoutRows(*m_daten->DTCO, m_tage[std::size_t(i)]);
    // Keeps at least one row; for a day without lines it is the blank one from resetDisplay.
    m_grid->SetRowCount(std::max<int>(1, int(p.Zeilen.size())));
    const QColor info = palette().color(QPalette::ToolTipBase);
    for (int r = 0; r < int(p.Zeilen.size()); ++r) {
        for (int c = 0; c < 4; ++c) {
            const FEPrintoutCell &z = p.Zeilen[std::size_t(r)].Zellen[c];
            THColumnInfo *cell = m_grid->GetCell(c, r);
            cell->Reset(0);
            cell->Text = z.Text;
            cell->Alignment = std::uint8_t(z.Ausrichtung);
            cell->Color = z.Info ? info : palette().color(QPalette::Base);
            cell->PictureAlignment = std::uint8_t(z.BildAusrichtung);
            cell->PictureOffset = z.BildRand;
            for (const QString &b : z.Bilder)
                cell->Images.AddImage(Glyph(b));
            // The combined picture is built after all images of the cell have been added.
            if (!z.Bilder.isEmpty())
                cell->Images.BuildBitmap();
            if (z.Linie) {
                cell->LinePosition = 3;
                cell->LineStyle = Qt::DashLine;
                cell->LineIndentLeft = z.LinieEinzug;
            }
        }
    }
    for (QToolButton *b : m_buttons) {
        // If Bloecke gives row 12 for sb5, its tag becomes 12 and a click goes there; a block
        // missing from the day gives -1 and a disabled button.
        const int row = p.Bloecke.value(b->objectName(), -1);
        b->setProperty("tag", row);
        b->setEnabled(row >= 0);
    }
    m_grid->Repaint();
}

// Also accepts null, which just resets the colours. The row is checked against the current grid,
// so a tag of -1 or one past the end moves nothing.
void TfoAnzeigeFEFahrertaetigkeiten::sb1Click(QToolButton *button)
{
    for (QToolButton *b : m_buttons) {
        b->setStyleSheet(QStringLiteral("color: black;"));
        b->setAutoRaise(true);
    }
    const int row = button ? button->property("tag").toInt() : -1;
    if (row >= 0 && row < m_grid->RowCount()) {
        m_grid->SetRow(row);
        button->setStyleSheet(QStringLiteral("color: blue;"));
    }
}

// Prints what the grid holds now: the picked day, or the blank row if none has been built. The
// window title serves as title and header text.
void TfoAnzeigeFEFahrertaetigkeiten::bbDruckClick()
{
    TPrintGrid drucker;
    drucker.SetTitle(windowTitle());
    drucker.Titel = windowTitle();
    drucker.Kopftext = windowTitle();
    drucker.SetGrid(m_grid.get());
    drucker.Skalierung = 1;
    drucker.KopfSchattiert = false;
    PrintWithDialog(drucker, this);
}

// Hands over the whole download, independent of the day picked. The window borrows the pointer;
// ownership stays with m_daten.
void TfoAnzeigeFEFahrertaetigkeiten::RohanzeigeFahrerttigkeiten1Click()
{
    if (!m_daten || !m_daten->DTCO)
        return;
    TfoShowRohanzeige roh(session(), this);
    roh.DTCO = m_daten->DTCO.get();
    roh.Execute();
}
