/*
 * Shows speed segments as an interactive diagram with value labels, mouse modes and two ways of
 * printing. ShowDiagram takes the hand-over, clears the labels, loads the diagram core and opens
 * the window. The core reports through OnInfo, and Info carries the values into the labels. Radio
 * buttons and context menu lead to the same click methods, which set cursor, mouse mode, tool tip
 * and radio button together. Printing takes its header and footer from the data of the last
 * ShowDiagram.
 */
#include "fo_DTCOUnfallauswertungGrafik.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upcrashviewer.h"
#include "window_hardcopy.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

// Decodes the literal as UTF-8, since many of the captions contain umlauts, and translates it.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoDTCOUnfallauswertungGrafik::TfoDTCOUnfallauswertungGrafik(const WindowSession &session,
                                                             QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    setObjectName(QStringLiteral("foDTCOUnfallauswertungGrafik"));
    setWindowTitle(Tr("DRO|VANA Unfallauswertung") + QStringLiteral(" [02051]"));
    setMinimumSize(685, 590);
    auto *haupt = new QVBoxLayout(paDaten);
    auto *leiste = new QHBoxLayout();
    haupt->addLayout(leiste);
    laModus = new QLabel(Tr("Modus"), paDaten);
    // The three radio buttons share the parent paDaten, so Qt makes them exclude each other:
    // checking one unchecks the one checked before.
    rbZoom = new QRadioButton(Tr("Vergrößern"), paDaten);
    rbZoom->setObjectName(QStringLiteral("rbZoom"));
    rbZoom->setToolTip(Tr("Grafik zoomen"));
    // Has to be set before the menu is built below, which copies the checked state into its
    // entries.
    rbZoom->setChecked(true);
    rbVerschieben = new QRadioButton(Tr("Verschieben"), paDaten);
    rbVerschieben->setObjectName(QStringLiteral("rbVerschieben"));
    rbVerschieben->setToolTip(Tr("Grafik verschieben"));
    rbNullposition = new QRadioButton(Tr("Nullposition"), paDaten);
    rbNullposition->setObjectName(QStringLiteral("rbNullposition"));
    rbNullposition->setToolTip(Tr("Nullposition neu setzen"));
    bbUnzoom = new QPushButton(Tr("Zurücksetzen"), paDaten);
    bbUnzoom->setObjectName(QStringLiteral("bbUnzoom"));
    bbUnzoom->setToolTip(Tr("Vergrößerung zurücksetzen"));
    bbGrafikDrucken = new QPushButton(paDaten);
    bbGrafikDrucken->setObjectName(QStringLiteral("bbGrafikDrucken"));
    bbGrafikDrucken->setToolTip(Tr("Grafik drucken"));
    bbGrafikDrucken->setText(Tr("Drucken"));
    for (QWidget *w : std::initializer_list<QWidget *>{laModus, rbZoom, rbVerschieben,
                                                       rbNullposition, bbUnzoom, bbGrafikDrucken})
        leiste->addWidget(w);
    leiste->addStretch(1);
    laGrafikTitel = new QLabel(Tr("Unfallauswertung"), paDaten);
    laGrafikTitelFahrzeug = new QLabel(paDaten);
    laGrafikTitelDatum = new QLabel(paDaten);
    for (QLabel *l : {laGrafikTitel, laGrafikTitelFahrzeug, laGrafikTitelDatum}) {
        l->setAlignment(Qt::AlignCenter);
        haupt->addWidget(l);
    }
    paGrafik = new QWidget(paDaten);
    paGrafik->setObjectName(QStringLiteral("paGrafik"));
    // A plain child widget does not paint its own background unless this is set; without it the
    // white palette colour would have no effect.
    paGrafik->setAutoFillBackground(true);
    QPalette weiss = paGrafik->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    paGrafik->setPalette(weiss);
    auto *grafik = new QVBoxLayout(paGrafik);
    grafik->setContentsMargins(0, 0, 0, 0);
    Diagramm = new THCrashViewerClass(paGrafik);
    Diagramm->setObjectName(QStringLiteral("Diagramm"));
    grafik->addWidget(Diagramm);
    haupt->addWidget(paGrafik, 1);
    auto *werte = new QHBoxLayout();
    haupt->addLayout(werte);
    gbAktWerte = new QGroupBox(Tr("Aktuelle Werte"), paDaten);
    auto *akt = new QHBoxLayout(gbAktWerte);
    laMeterVon = new QLabel(gbAktWerte);
    laMeterBis = new QLabel(gbAktWerte);
    akt->addWidget(new QLabel(Tr("Gesamte Wegstrecke:"), gbAktWerte));
    akt->addWidget(laMeterVon);
    akt->addWidget(new QLabel(Tr("bis"), gbAktWerte));
    akt->addWidget(laMeterBis);
    gbDetaildaten = new QGroupBox(Tr("Detailinfo"), paDaten);
    auto *detail = new QFormLayout(gbDetaildaten);
    laDatumZeit = new QLabel(gbDetaildaten);
    laGeschw = new QLabel(gbDetaildaten);
    laBeschl = new QLabel(gbDetaildaten);
    laMeter = new QLabel(gbDetaildaten);
    detail->addRow(Tr("Zeit:"), laDatumZeit);
    detail->addRow(Tr("Geschwindigkeit:"), laGeschw);
    detail->addRow(Tr("Beschleunigung:"), laBeschl);
    detail->addRow(Tr("Wegstrecke:"), laMeter);
    werte->addWidget(gbAktWerte);
    werte->addWidget(gbDetaildaten);
    // The underscores only fill the labels until ShowDiagram clears them.
    for (QLabel *l : {laMeterVon, laMeterBis, laDatumZeit, laGeschw, laBeschl, laMeter})
        l->setText(QStringLiteral("_______________"));
    const std::pair<QWidget *, const char *> namen[] = {
        {laModus, "laModus"},
        {laGrafikTitel, "laGrafikTitel"},
        {laGrafikTitelFahrzeug, "laGrafikTitelFahrzeug"},
        {laGrafikTitelDatum, "laGrafikTitelDatum"},
        {gbAktWerte, "gbAktWerte"},
        {gbDetaildaten, "gbDetaildaten"},
        {laMeterVon, "laMeterVon"},
        {laMeterBis, "laMeterBis"},
        {laDatumZeit, "laDatumZeit"},
        {laGeschw, "laGeschw"},
        {laBeschl, "laBeschl"},
        {laMeter, "laMeter"}};
    // Gives an object name to the controls that did not get one when they were created.
    for (const auto &[control, name] : namen)
        control->setObjectName(QLatin1String(name));

    auto *pmGrafik = new QMenu(this);
    pmGrafik->setObjectName(QStringLiteral("pmGrafik"));
    QMenu *modus = pmGrafik->addMenu(Tr("&Modus"));
    // Ties each menu entry to its radio button and to the method that the button's click runs too.
    // A further mouse mode needs a row here, a radio button and a connection of its clicked
    // signal.
    const struct
    {
        const char *name;
        QString text;
        QRadioButton *knopf;
        void (TfoDTCOUnfallauswertungGrafik::*lauf)();
    } modi[] = {
        {"pmZoom", Tr("&Vergrößern"), rbZoom, &TfoDTCOUnfallauswertungGrafik::rbZoomClick},
        {"pmVerschieben", Tr("V&erschieben"), rbVerschieben,
         &TfoDTCOUnfallauswertungGrafik::rbVerschiebenClick},
        {"pmNullposition", Tr("&Nullposition"), rbNullposition,
         &TfoDTCOUnfallauswertungGrafik::rbNullpositionClick},
    };
    // The menu ticks the mouse mode the radio buttons hold.
    for (const auto &m : modi) {
        // This connects the click method first, so it runs before the handler that corrects the
        // tick below.
        QAction *aktion = modus->addAction(m.text, this, m.lauf);
        aktion->setObjectName(QLatin1String(m.name));
        aktion->setCheckable(true);
        aktion->setChecked(m.knopf->isChecked());
        // Keeps the entry in step when the mode changes by any other way, such as the radio
        // buttons or a reset.
        connect(m.knopf, &QRadioButton::toggled, aktion, &QAction::setChecked);
        // Qt flips a checkable entry before it reports the click. Choosing the mode that is
        // already active would untick its entry, and as the radio button does not change, toggled
        // would not put the tick back. Reading the button's state again restores it.
        connect(aktion, &QAction::triggered, aktion,
                [aktion, knopf = m.knopf] { aktion->setChecked(knopf->isChecked()); });
    }
    modus->addSeparator();
    modus->addAction(Tr("Verkleinern/&Zurücksetzen"), this, [this] { bbUnzoomClick(); });
    QMenu *drucken = pmGrafik->addMenu(Tr("Dr&ucken"));
    // The numbers are the tags pmDruckGrafikClick tells apart: 1 for the diagram, 2 for the
    // window. The print button of the toolbar sends 1 as well.
    drucken->addAction(Tr("&Grafik..."), this, [this] { pmDruckGrafikClick(1); });
    drucken->addAction(Tr("&Hardcopy..."), this, [this] { pmDruckGrafikClick(2); });
    pmGrafik->addSeparator();
    pmGrafik->addAction(Tr("&Grafik neu anzeigen"), this, [this] { pmAktualisierenClick(); });
    Diagramm->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Diagramm, &QWidget::customContextMenuRequested, this,
            [this, pmGrafik](const QPoint &p) { pmGrafik->popup(Diagramm->mapToGlobal(p)); });

    // The clicked signal comes from the user's click and not from setChecked, so the click methods
    // can check their own button without being called again.
    connect(rbZoom, &QRadioButton::clicked, this, [this] { rbZoomClick(); });
    connect(rbVerschieben, &QRadioButton::clicked, this, [this] { rbVerschiebenClick(); });
    connect(rbNullposition, &QRadioButton::clicked, this, [this] { rbNullpositionClick(); });
    connect(bbUnzoom, &QPushButton::clicked, this, [this] { bbUnzoomClick(); });
    connect(bbGrafikDrucken, &QPushButton::clicked, this, [this] { pmDruckGrafikClick(1); });
    // Set here so that the handler is in place before ShowDiagram loads the first segments.
    Diagramm->Core().OnInfo = [this](const TCrashViewerInfo &i) { Info(i); };
}

TfoDTCOUnfallauswertungGrafik::~TfoDTCOUnfallauswertungGrafik() = default;

// m_texte lives as long as the window because an event updates only some of the texts. All six
// labels are written each time, and those the event does not concern get their previous text
// again.
void TfoDTCOUnfallauswertungGrafik::Info(const TCrashViewerInfo &info)
{
    AccidentState::Info(info, m_texte);
    laMeterVon->setText(m_texte.MeterVon);
    laMeterBis->setText(m_texte.MeterBis);
    laDatumZeit->setText(m_texte.DatumZeit);
    laGeschw->setText(m_texte.Geschw);
    laBeschl->setText(m_texte.Beschl);
    laMeter->setText(m_texte.Meter);
}

void TfoDTCOUnfallauswertungGrafik::ShowDiagram(const AccidentState &daten, bool modeless)
{
    // The copy still points to the opener's run list. Only Lade reads it, so the list has to exist
    // until the loading below is done.
    m_daten = daten;
    laGrafikTitelFahrzeug->setText(m_daten.FahrzeugZeile);
    laGrafikTitelDatum->setText(m_daten.DatumZeile);
    // Texts and labels are emptied before loading, so nothing of an earlier diagram remains and
    // values reported during the loading are not wiped afterwards.
    m_texte = {};
    for (QLabel *l : {laMeterVon, laMeterBis, laDatumZeit, laGeschw, laBeschl, laMeter})
        l->clear();
    // The core gets the widget's current size before Lade, which already sets the visible range.
    Diagramm->Core().Resize(Diagramm->rect());
    // The result is not evaluated: the window also opens when there is no segment to draw.
    m_daten.Lade(Diagramm->Core());
    // show returns at once and leaves the window open, while exec returns only after it has been
    // closed.
    if (modeless)
        show();
    else
        exec();
}

// Each time the window is shown it starts in zoom mode, whichever mode was active before.
void TfoDTCOUnfallauswertungGrafik::showEvent(QShowEvent *event)
{
    TfoAbsCustomSub::showEvent(event);
    rbZoomClick();
}

// Also runs without a click on the button, from the menu, showEvent and bbUnzoomClick, and
// therefore checks the radio button itself. That in turn moves the tick in the menu.
void TfoDTCOUnfallauswertungGrafik::rbZoomClick()
{
    Diagramm->setCursor(Qt::CrossCursor);
    Diagramm->Core().SetMouseMode(1);
    paGrafik->setToolTip(Tr("Bereich zum Vergrößern mit der Maus markieren"));
    rbZoom->setChecked(true);
}

void TfoDTCOUnfallauswertungGrafik::rbVerschiebenClick()
{
    Diagramm->setCursor(Qt::SizeHorCursor);
    Diagramm->Core().SetMouseMode(0);
    // The tip is set on the surrounding paGrafik; Qt passes a tool tip request on to the parent
    // when the child does not handle it.
    paGrafik->setToolTip(Tr("Grafik mit der Maus verschieben!"));
    rbVerschieben->setChecked(true);
}

void TfoDTCOUnfallauswertungGrafik::rbNullpositionClick()
{
    Diagramm->setCursor(Qt::CrossCursor);
    Diagramm->Core().SetMouseMode(3);
    paGrafik->setToolTip(Tr("mit Mausklick Nullposition neu festlegen"));
    rbNullposition->setChecked(true);
}

// Besides undoing the zoom, this switches back to zoom mode, even if moving or setting the zero
// position was active.
void TfoDTCOUnfallauswertungGrafik::bbUnzoomClick()
{
    Diagramm->Core().ZoomBack();
    rbZoomClick();
}

// Shows the segments already loaded in full, so the view is no longer narrowed to the opener's
// range. The run list is not read again and the mouse mode stays.
void TfoDTCOUnfallauswertungGrafik::pmAktualisierenClick()
{
    Diagramm->Core().ShowAll();
}

// Header and footer are set anew for every print, with the title label and the window title as
// they read now. The caller supplies the time for the footer; false means that the print failed.
bool TfoDTCOUnfallauswertungGrafik::printGraphic(QPagedPaintDevice &device, TDateTime jetzt)
{
    CrashViewerCore &core = Diagramm->Core();
    core.HeaderLines = m_daten.Kopfzeilen(laGrafikTitel->text());
    core.FooterLines = m_daten.Fusszeilen(windowTitle(), jetzt);
    return core.PrintDiagram(device);
}

void TfoDTCOUnfallauswertungGrafik::pmDruckGrafikClick(int tag)
{
    // The dialog works on this printer object, so the choices made in it apply to the print below.
    // Cancelling returns before the wait cursor is set.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    setCursor(Qt::WaitCursor);
    // Catching the exception here turns it into an entry of the error list and lets the code go on
    // to unsetCursor, so the wait cursor does not stay.
    try {
        // Tag 1 prints the diagram with its lines, tag 2 the window as shown (hard copy).
        const bool ok =
            tag == 2 ? PrintWindowHardcopy(*this, printer) : printGraphic(printer, Now());
        if (!ok)
            AddFehler(Tr("Der Druck konnte nicht begonnen werden"));
    } catch (const std::exception &e) {
        AddFehler(QString::fromLocal8Bit(e.what()));
    }
    unsetCursor();
}
