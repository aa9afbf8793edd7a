/*
 * Shows a vehicle-unit file as a section tree beside either a list of rows or a speed diagram. A
 * selection in the tree goes to the logic object, which rebuilds its list and diagram data, and
 * `refresh` then carries its state into the widgets. Diagram changes take the shorter way through
 * `refreshGraphic`. The zoom or move mode passes through `setZoom`, so that buttons, menu and
 * logic agree. The diagram's menu also leads to the day list, the speed display and printing.
 */
#include "fr_FEDateiLesenSK.h"

#include "fo_AnzeigeFEGeschwindigkeitenSK.h"
#include "fo_DTCOGeschwindigkeitsListeSK.h"
#include "fr_DateiLesenSK_logic.h"
#include "reader_file_frame.h"
#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "upspeedviewer.h"
#include "viewframe.h"
#include "viewlistmodel.h"
#include "window_hardcopy.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using readerkit::Tr;

TfrFEDateiLesenSK::TfrFEDateiLesenSK(QWidget *owner, QWidget *besitzer, QString drucktext)
    : TfrAbsCustom(owner), m_logik(std::make_unique<VuDisplaySK>()), m_besitzer(besitzer),
      m_drucktext(std::move(drucktext))
{
    setObjectName(QStringLiteral("frFEDateiLesenSK"));
    const ReaderFrame::Rahmen rahmen =
        ReaderFrame::buildFrame(*this, QStringLiteral("gbFrameFEDateiLesen"));
    gbFrameFEDateiLesen = rahmen.Box;
    QSplitter *split = rahmen.Split;
    tvDaten = rahmen.Baum;
    m_modell = new ViewListModel(this);
    // The model reads the logic's own list, as the diagram widget below reads its core. `m_logik`
    // must therefore not be replaced while these widgets are in use.
    m_modell->SetListe(&m_logik->Liste());
    const ReaderFrame::Details details = ReaderFrame::buildDetails(split, m_modell);
    gbDetaildaten = details.Box;
    QVBoxLayout *dl = details.Layout;
    lvDaten = details.Liste;

    scGrafik = new QWidget(gbDetaildaten);
    scGrafik->setObjectName(QStringLiteral("scGrafik"));
    // Without automatic filling the white set in the palette would not be painted, as a plain
    // child widget leaves its background to the parent.
    scGrafik->setAutoFillBackground(true);
    QPalette weiss = scGrafik->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    scGrafik->setPalette(weiss);
    auto *gl = new QVBoxLayout(scGrafik);
    auto *leiste = new QHBoxLayout();
    gl->addLayout(leiste);
    leiste->addWidget(new QLabel(Tr("Modus"), scGrafik));
    rbZoom = new QRadioButton(Tr("Vergrößern"), scGrafik);
    rbZoom->setObjectName(QStringLiteral("rbZoom"));
    rbZoom->setToolTip(Tr("Grafik zoomen"));
    rbZoom->setChecked(true);
    rbVerschieben = new QRadioButton(Tr("Verschieben"), scGrafik);
    rbVerschieben->setObjectName(QStringLiteral("rbVerschieben"));
    rbVerschieben->setToolTip(Tr("Grafik verschieben"));
    leiste->addWidget(rbZoom);
    leiste->addWidget(rbVerschieben);
    // Creates a button and appends it to the bar, so the order of the calls below is the order on
    // screen.
    const auto knopf = [this, leiste](const char *name, const char *text, const char *hint) {
        auto *b = new QPushButton(Tr(text), scGrafik);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(Tr(hint));
        leiste->addWidget(b);
        return b;
    };
    bbUnzoom = knopf("bbUnzoom", "Zurücksetzen", "Vergrößerung zurücksetzen");
    bbUnfall = knopf("bbUnfall", "Unfall", "Ltz. Unfall ermitteln");
    bbDrucken = knopf("bbDrucken", "Drucken", "Grafik drucken");
    bbDetaildaten = knopf("bbDetaildaten", "Detaildaten...", "Tagesliste anzeigen");
    leiste->addStretch(1);
    laTitel = new QLabel(scGrafik);
    laFahrzeug = new QLabel(scGrafik);
    laDatum = new QLabel(scGrafik);
    laTitel->setObjectName(QStringLiteral("laTitel"));
    laFahrzeug->setObjectName(QStringLiteral("laFahrzeug"));
    laDatum->setObjectName(QStringLiteral("laDatum"));
    QFont fett = laTitel->font();
    fett.setBold(true);
    laTitel->setFont(fett);
    for (QLabel *l : {laTitel, laFahrzeug, laDatum}) {
        l->setAlignment(Qt::AlignCenter);
        gl->addWidget(l);
    }
    paGrafik = new QWidget(scGrafik);
    paGrafik->setObjectName(QStringLiteral("paGrafik"));
    auto *pl = new QVBoxLayout(paGrafik);
    pl->setContentsMargins(0, 0, 0, 0);
    Diagramm = new THSpeedViewerClass(paGrafik);
    Diagramm->setObjectName(QStringLiteral("Diagramm"));
    Diagramm->SetCore(&m_logik->Basis().Diagramm);
    pl->addWidget(Diagramm);
    gl->addWidget(paGrafik, 1);
    auto *unten = new QHBoxLayout();
    unten->addWidget(new QLabel(Tr("Aktuelle Geschwindigkeit"), scGrafik));
    laAktKmH = new QLabel(QStringLiteral("0"), scGrafik);
    laAktKmH->setObjectName(QStringLiteral("laAktKmH"));
    unten->addWidget(laAktKmH);
    unten->addSpacing(20);
    unten->addWidget(new QLabel(Tr("Aktuelle Uhrzeit"), scGrafik));
    laAktUhrzeit = new QLabel(QStringLiteral("00:00:00"), scGrafik);
    laAktUhrzeit->setObjectName(QStringLiteral("laAktUhrzeit"));
    unten->addWidget(laAktUhrzeit);
    unten->addStretch(1);
    gl->addLayout(unten);
    // The list is shown first; `refreshGraphic` exchanges the two once a section with a diagram is
    // selected.
    scGrafik->hide();
    dl->addWidget(scGrafik, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 600});

    // The popup menu of the diagram.
    pmGrafik = new QMenu(this);
    QMenu *modus = pmGrafik->addMenu(Tr("&Modus"));
    // The two menu entries form no exclusive group, so `setZoom` has to set both check marks
    // itself.
    pmZoom = modus->addAction(Tr("&Vergrößern"), this, [this] { setZoom(true); });
    pmZoom->setObjectName(QStringLiteral("pmZoom"));
    pmZoom->setCheckable(true);
    pmZoom->setChecked(true);
    pmVerschieben = modus->addAction(Tr("V&erschieben"), this, [this] { setZoom(false); });
    pmVerschieben->setObjectName(QStringLiteral("pmVerschieben"));
    pmVerschieben->setCheckable(true);
    modus->addSeparator();
    // Goes through the button, so that menu and button run the same two steps.
    modus->addAction(Tr("Verkleinern/&Zurücksetzen"), this, [this] { bbUnzoom->click(); });
    pmUnfall = pmGrafik->addAction(Tr("&Ltz. Unfall ermitteln"), this, [this] {
        if (bbUnfall->isEnabled())
            bbUnfall->click();
    });
    QMenu *drucken = pmGrafik->addMenu(Tr("Dr&ucken"));
    drucken->addAction(Tr("&Grafik..."), this, [this] { druckeGrafik(false); });
    drucken->addAction(Tr("&Hardcopy..."), this, [this] { druckeGrafik(true); });
    pmGrafik->addAction(Tr("&Detaildaten..."), this, [this] { tbDetaildatenClick(); });
    pmGrafik->addSeparator();
    // Selects the current tree node again, which makes the logic build its data anew.
    pmGrafik->addAction(Tr("&Grafik neu anzeigen"), this, [this] { tvDatenChange(); });
    pmGrafik->addSeparator();
    QAction *exportieren =
        pmGrafik->addAction(Tr("&Exportieren..."), this, [this] { pmExportierenClick(); });
    exportieren->setObjectName(QStringLiteral("pmExportieren"));
    Diagramm->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the diagram's coordinates, while a popup needs those of the screen.
    connect(Diagramm, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmGrafik->popup(Diagramm->mapToGlobal(p)); });

    connect(tvDaten, &QTreeWidget::currentItemChanged, this, &TfrFEDateiLesenSK::tvDatenChange);
    // Connected to `clicked`, which a `setChecked` from the program does not send. `setZoom` can
    // therefore set the radio buttons without calling itself again.
    connect(rbZoom, &QRadioButton::clicked, this, [this] { setZoom(true); });
    connect(rbVerschieben, &QRadioButton::clicked, this, [this] { setZoom(false); });
    connect(bbUnzoom, &QPushButton::clicked, this, [this] {
        // The logic resets the enlargement first; `setZoom` then returns to zoom mode and redraws.
        m_logik->Basis().bbUnzoomClick();
        setZoom(true);
    });
    connect(bbUnfall, &QPushButton::clicked, this, [this] {
        m_logik->Basis().bbUnfallClick();
        refreshGraphic();
    });
    connect(bbDrucken, &QPushButton::clicked, this, [this] { druckeGrafik(false); });
    connect(bbDetaildaten, &QPushButton::clicked, this, [this] { tbDetaildatenClick(); });
    // The diagram widget reports changes through this callback, so speed, time and button states
    // follow it without a new selection in the tree.
    Diagramm->OnGeaendert = [this] { refreshGraphic(); };
    InitFrame();
}

TfrFEDateiLesenSK::~TfrFEDateiLesenSK()
{
    FinishFrame();
}

void TfrFEDateiLesenSK::SetDTCO(TObjDTCO *dtco)
{
    m_logik->SetDTCO(dtco);
}

bool TfrFEDateiLesenSK::LoadFromFile(const QString &dateiname, bool flag)
{
    bool ok = false;
    {
        // The inner block ends the wait cursor before the widgets are refreshed, which is why `ok`
        // is declared outside it.
        const readerkit::WaitCursor sanduhr;
        ok = m_logik->LoadFromFile(dateiname, flag);
    }
    // Needed after a failed load as well, as the tree then has to show the empty sections in place
    // of the previous file.
    refresh();
    return ok;
}

void TfrFEDateiLesenSK::Clear()
{
    m_logik->Clear();
    // The logic's Clear sets its own zoom flag; this brings cursor, hint and check marks into line
    // with it.
    setZoom(true);
    refresh();
}

void TfrFEDateiLesenSK::tvDatenChange()
{
    {
        const readerkit::WaitCursor sanduhr;
        // The list takes no input while the logic rewrites the rows it displays.
        lvDaten->setEnabled(false);
        m_logik->Auswahl(ViewFrame::Knoten(tvDaten->currentItem()));
        lvDaten->setEnabled(true);
    }
    refresh();
}

void TfrFEDateiLesenSK::refresh()
{
    VuDisplaySK &l = *m_logik;
    // The tree comes first, with the logic's selected node and its signature node handed over, so
    // that the widget follows the logic's tree after a load or a Clear.
    ReaderFrame::refreshTree(*tvDaten, l.Baum, l.Gewaehlt, l.Signaturknoten);
    gbDetaildaten->setTitle(l.Basis().Titel.isEmpty() ? Tr("Detaildaten") : l.Basis().Titel);
    // The model has to announce the new list before the widths are set, since sections can differ
    // in their columns.
    m_modell->Neu(ViewListModel::Normal);
    const ViewList &liste = l.Liste();
    for (int c = 0; c < liste.ColumnCount(); ++c)
        lvDaten->setColumnWidth(c, liste.Columns()[std::size_t(c)].Width);
    refreshGraphic();
}

void TfrFEDateiLesenSK::refreshGraphic()
{
    const VuDisplay &b = m_logik->Basis();
    // List and diagram hang on the same flag in opposite ways, so exactly one of them is set
    // visible.
    lvDaten->setVisible(!b.DiagrammSichtbar);
    scGrafik->setVisible(b.DiagrammSichtbar);
    laTitel->setText(b.GrafikTitel);
    laFahrzeug->setText(b.GrafikTitelFahrzeug);
    laDatum->setText(b.GrafikTitelDatum);
    // An empty value keeps what the label last showed, at first "0" and "00:00:00".
    if (!b.AktKmH.isEmpty())
        laAktKmH->setText(b.AktKmH);
    if (!b.AktUhrzeit.isEmpty())
        laAktUhrzeit->setText(b.AktUhrzeit);
    // Button and menu entry take the same flag, so that neither offers the accident search when
    // the other does not.
    bbUnfall->setEnabled(b.UnfallAktiv);
    pmUnfall->setEnabled(b.UnfallAktiv);
    rbVerschieben->setEnabled(b.VerschiebenAktiv);
    pmVerschieben->setEnabled(b.VerschiebenAktiv);
    Diagramm->update();
}

// Every mode change ends here: the logic is told first, then cursor, hint and the four check marks
// follow, and the redraw picks up the logic's new state.
void TfrFEDateiLesenSK::setZoom(bool zoom)
{
    VuDisplay &b = m_logik->Basis();
    if (zoom) {
        b.rbZoomClick();
        Diagramm->setCursor(Qt::CrossCursor);
        paGrafik->setToolTip(Tr("Bereich zum Vergrößern mit der Maus markieren"));
    } else {
        b.rbVerschiebenClick();
        Diagramm->setCursor(Qt::SizeHorCursor);
        paGrafik->setToolTip(Tr("Grafik mit der Maus verschieben!"));
    }
    rbZoom->setChecked(zoom);
    rbVerschieben->setChecked(!zoom);
    pmZoom->setChecked(zoom);
    pmVerschieben->setChecked(!zoom);
    refreshGraphic();
}

void TfrFEDateiLesenSK::tbDetaildatenClick()
{
    const VuDisplay &b = m_logik->Basis();
    const ViewNode *gewaehlt = m_logik->Gewaehlt;
    SpeedListStateSK daten;
    // The run list of the selected section (6 or 7), also when a day of it is selected.
    const ViewNode *top = gewaehlt;
    // The climb ends at the node whose parent has no parent of its own. From a day this is one
    // step up to its section; a selected section stays as it is.
    while (top && top->Parent() && top->Parent()->Parent())
        top = top->Parent();
    // A count above 7 makes both indices below valid. They count in this tree, where one section
    // of the main view is left out, so they are the main view's sections 7 and 8.
    if (top && m_logik->Baum.Count() > 7) {
        if (top == m_logik->Baum.Top(6))
            daten.Laeufe = &b.Geschwindigkeitslaeufe;
        else if (top == m_logik->Baum.Top(7))
            daten.Laeufe = &b.Ueberschreitungslaeufe;
    }
    daten.Geschwindigkeitsgrenze = b.Geschwindigkeitsgrenze;
    // A selected day limits the list to it: a node starting at 45000.6 gives 45000. On a section
    // the value is 0, which lists all days.
    daten.Starttag = gewaehlt && gewaehlt->Level() == 1 ? std::floor(gewaehlt->Von) : 0;
    // The window copies `daten`, but its run list is still a pointer into the logic's data. That
    // data has to stay unchanged until `exec` returns.
    TfoDTCOGeschwindigkeitslisteSK liste(daten, Einstellungen, this);
    // The dialog is a window of its own, so the tree's corner is converted to screen coordinates
    // to lay the dialog exactly over the tree.
    liste.setGeometry(QRect(tvDaten->mapToGlobal(QPoint(0, 0)), tvDaten->size()));
    liste.exec();
}

void TfrFEDateiLesenSK::pmExportierenClick()
{
    TfoAnzeigeFEGeschwindigkeitenSK anzeige(Einstellungen, this);
    // The vehicle-unit object has to be set before Execute, which does nothing without one.
    anzeige.SetDTCO(m_logik->Basis().DTCO());
    anzeige.Execute();
}

bool TfrFEDateiLesenSK::printGraphic(QPagedPaintDevice &device)
{
    const readerkit::WaitCursor sanduhr;
    VuDisplay &b = m_logik->Basis();
    SpeedViewerCore &core = b.Diagramm;
    // Header and footer are set anew for each print, so they match the section shown now and the
    // current time.
    core.HeaderLines = b.DiagrammKopfzeilen();
    QStringList fuss;
    // The footer has one line or two: the print text comes first if there is one, and the line
    // with the time of printing follows.
    if (!m_drucktext.isEmpty())
        fuss << m_drucktext;
    fuss << Tr("Ausdruck vom %s")
                .replace(QStringLiteral("%s"),
                         FormatDateTimePattern(GetDatumZeitSekFormat(), Now()));
    core.FooterLines = fuss;
    return core.PrintDiagram(device);
}

void TfrFEDateiLesenSK::druckeGrafik(bool hardcopy)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Cancelling ends here, before anything is drawn or the wait cursor appears.
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        if (hardcopy) {
            const readerkit::WaitCursor sanduhr;
            // The hardcopy shows the owner window given to the constructor, or the window around
            // this frame if none was given.
            PrintWindowHardcopy(m_besitzer ? *m_besitzer : *window(), printer);
        } else {
            printGraphic(printer);
        }
    } catch (...) {
        // Print errors are swallowed.
    }
}
