#include "fr_FEDateiLesen.h"

#include "C0201C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AnzeigeFEGeschwindigkeiten.h"
#include "fo_DTCOGeschwindigkeitsListe.h"
#include "fo_DTCOUnfallauswertungGrafik.h"
#include "fr_FEDateiLesen_logic.h"
#include "fr_FileFrame_impl.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "upspeedviewer.h"
#include "viewframe.h"
#include "viewframe_actions.h"
#include "viewlistmodel.h"
#include "window_hardcopy.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

/** The hourglass for as long as it lives. */
struct Sanduhr
{
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

} // namespace

TfrFEDateiLesen::TfrFEDateiLesen(QWidget *owner, ViewFrame::Inputs inputs)
    : TfrFileFrame(owner, std::move(inputs), QStringLiteral("gbFrameFEDateiLesen"))
{
    setObjectName(QStringLiteral("frFEDateiLesen"));
    auto *dl = static_cast<QVBoxLayout *>(gbDetaildaten->layout());

    // The speed diagram, shown in place of the list.
    paGrafik = new QWidget(gbDetaildaten);
    paGrafik->setObjectName(QStringLiteral("paGrafik"));
    auto *gl = new QVBoxLayout(paGrafik);
    gl->setContentsMargins(0, 0, 0, 0);
    auto *knoepfe = new QHBoxLayout();
    gl->addLayout(knoepfe);
    const auto knopf = [this, knoepfe](const char *name, const char *text) {
        auto *b = new QPushButton(TranslateText(QString::fromUtf8(text)), paGrafik);
        b->setObjectName(QString::fromLatin1(name));
        knoepfe->addWidget(b);
        return b;
    };
    rbZoom = new QRadioButton(TranslateText(QStringLiteral("Vergrößern")), paGrafik);
    rbZoom->setObjectName(QStringLiteral("rbZoom"));
    rbZoom->setChecked(true);
    rbVerschieben = new QRadioButton(TranslateText(QStringLiteral("Verschieben")), paGrafik);
    rbVerschieben->setObjectName(QStringLiteral("rbVerschieben"));
    auto *laModus = new QLabel(TranslateText(QStringLiteral("Modus")), paGrafik);
    laModus->setObjectName(QStringLiteral("laModus"));
    knoepfe->addWidget(laModus);
    knoepfe->addWidget(rbZoom);
    knoepfe->addWidget(rbVerschieben);
    bbUnzoom = knopf("bbUnzoom", "Zurücksetzen");
    bbUnfall = knopf("bbUnfall", "Unfall");
    bbCrashViewer = knopf("bbCrashViewer", "Unfall&auswertung...");
    bbDetaildaten = knopf("bbDetaildaten", "Detaildaten...");
    bbDetaildaten->setToolTip(TranslateText(QStringLiteral("Tagesliste anzeigen")));
    const std::pair<QWidget *, const char *> hinweise[] = {
        {rbZoom, "Grafik zoomen"},
        {rbVerschieben, "Grafik verschieben"},
        {bbUnzoom, "Vergrößerung zurücksetzen"},
        {bbUnfall, "Ltz. Unfall ermitteln"},
        {bbCrashViewer, "Unfallauswertung anzeigen"}};
    for (const auto &[w, hinweis] : hinweise)
        w->setToolTip(TranslateText(QString::fromUtf8(hinweis)));
    bbExportieren = knopf("bbExportieren", "&Exportieren...");
    bbGrafikDrucken = knopf("bbGrafikDrucken", "Drucken");
    bbGrafikDrucken->setToolTip(TranslateText(QStringLiteral("Grafik drucken")));
    knoepfe->addStretch(1);
    laGrafikTitel = new QLabel(paGrafik);
    laGrafikTitelFahrzeug = new QLabel(paGrafik);
    laGrafikTitelDatum = new QLabel(paGrafik);
    laGrafikTitel->setObjectName(QStringLiteral("laGrafikTitel"));
    laGrafikTitelFahrzeug->setObjectName(QStringLiteral("laGrafikTitelFahrzeug"));
    laGrafikTitelDatum->setObjectName(QStringLiteral("laGrafikTitelDatum"));
    for (QLabel *l : {laGrafikTitel, laGrafikTitelFahrzeug, laGrafikTitelDatum}) {
        l->setAlignment(Qt::AlignCenter);
        gl->addWidget(l);
    }
    Diagramm = new THSpeedViewerClass(paGrafik);
    Diagramm->setObjectName(QStringLiteral("Diagramm"));
    Diagramm->SetCore(&m_logik->Diagramm);
    gl->addWidget(Diagramm, 1);
    auto *werte = new QHBoxLayout();
    laAktKmH = new QLabel(paGrafik);
    laAktUhrzeit = new QLabel(paGrafik);
    laAktKmH->setObjectName(QStringLiteral("laAktKmH"));
    laAktUhrzeit->setObjectName(QStringLiteral("laAktUhrzeit"));
    werte->addWidget(
        new QLabel(TranslateText(QStringLiteral("Aktuelle Geschwindigkeit")), paGrafik));
    werte->addWidget(laAktKmH);
    werte->addSpacing(20);
    werte->addWidget(new QLabel(TranslateText(QStringLiteral("Aktuelle Uhrzeit")), paGrafik));
    werte->addWidget(laAktUhrzeit);
    werte->addStretch(1);
    gl->addLayout(werte);
    paGrafik->hide();
    dl->addWidget(paGrafik, 5);

    // The status-file profile and the status-input grid.
    class Profilbild final : public QWidget
    {
    public:
        Profilbild(VuDisplay &logik, QWidget *parent) : QWidget(parent), m_logik(logik) {}

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            const QRect r = rect();
            if (!m_logik.ProfilBalken.isEmpty())
                m_logik.drawProfile(0, &p, &r);
            else
                p.fillRect(r, Qt::white);
        }

    private:
        VuDisplay &m_logik;
    };
    // The header of the status-file profile: title, vehicle, card, driver, begin and end.
    paGrafikSDateiOO = new QFrame(gbDetaildaten);
    paGrafikSDateiOO->setObjectName(QStringLiteral("paGrafikSDateiOO"));
    paGrafikSDateiOO->setAutoFillBackground(true);
    {
        QPalette weiss = paGrafikSDateiOO->palette();
        weiss.setColor(QPalette::Window, Qt::white);
        paGrafikSDateiOO->setPalette(weiss);
    }
    auto *kopf = new QGridLayout(paGrafikSDateiOO);
    laGrafikSDateiTitel = new QLabel(paGrafikSDateiOO);
    laGrafikSDateiTitel->setObjectName(QStringLiteral("laGrafikSDateiTitel"));
    laGrafikSDateiTitel->setAlignment(Qt::AlignCenter);
    QFont titel = laGrafikSDateiTitel->font();
    titel.setBold(true);
    titel.setUnderline(true);
    laGrafikSDateiTitel->setFont(titel);
    kopf->addWidget(laGrafikSDateiTitel, 0, 0, 1, 6);
    const struct
    {
        QLabel **wert;
        const char *name, *caption;
        int zeile, spalte;
    } felder[] = {
        {&laGrafikSDateiFahrzeug, "laGrafikSDateiFahrzeug", "Fahrzeug", 1, 0},
        {&laGrafikSDateiKartennummer, "laGrafikSDateiKartennummer", "Kartennummer", 1, 2},
        {&laGrafikSDateiFahrername, "laGrafikSDateiFahrername", "Fahrer", 1, 4},
        {&laGrafikSDateiBeginn, "laGrafikSDateiBeginn", "Beginn", 2, 0},
        {&laGrafikSDateiEnde, "laGrafikSDateiEnde", "Ende", 2, 2},
    };
    for (const auto &f : felder) {
        kopf->addWidget(new QLabel(TranslateText(QString::fromLatin1(f.caption)), paGrafikSDateiOO),
                        f.zeile, f.spalte);
        *f.wert = new QLabel(paGrafikSDateiOO);
        (*f.wert)->setObjectName(QString::fromLatin1(f.name));
        QFont fett = (*f.wert)->font();
        fett.setBold(true);
        (*f.wert)->setFont(fett);
        QPalette blau = (*f.wert)->palette();
        blau.setColor(QPalette::WindowText, Qt::blue);
        (*f.wert)->setPalette(blau);
        kopf->addWidget(*f.wert, f.zeile, f.spalte + 1);
    }
    paGrafikSDateiOO->hide();
    dl->addWidget(paGrafikSDateiOO);
    paGrafikSDatei = new Profilbild(*m_logik, gbDetaildaten);
    paGrafikSDatei->setObjectName(QStringLiteral("paGrafikSDatei"));
    paGrafikSDatei->hide();
    dl->addWidget(paGrafikSDatei, 5);
    // The profile grid and its sums, each in its panel; the panels show and hide them.
    const auto panel = [gbDetaildaten = gbDetaildaten](const char *name) {
        auto *p = new QWidget(gbDetaildaten);
        p->setObjectName(QString::fromLatin1(name));
        (new QVBoxLayout(p))->setContentsMargins(0, 0, 0, 0);
        p->hide();
        return p;
    };
    paProfil = panel("paProfil");
    sgProfilliste = new THStringGridView(paProfil);
    sgProfilliste->setObjectName(QStringLiteral("sgProfilliste"));
    sgProfilliste->SetGrid(&m_logik->Profilliste());
    paProfil->layout()->addWidget(sgProfilliste);
    dl->addWidget(paProfil, 5);
    paProfilSummen = panel("paProfilSummen");
    sgProfillisteSummen = new THStringGridView(paProfilSummen);
    sgProfillisteSummen->setObjectName(QStringLiteral("sgProfillisteSummen"));
    sgProfillisteSummen->SetGrid(&m_logik->ProfillisteSummen());
    sgProfillisteSummen->setFixedHeight(60);
    paProfilSummen->layout()->addWidget(sgProfillisteSummen);
    dl->addWidget(paProfilSummen);

    connect(rbZoom, &QRadioButton::clicked, this, [this] {
        m_logik->rbZoomClick();
        Diagramm->setCursor(Qt::CrossCursor);
        paGrafik->setToolTip(
            TranslateText(QStringLiteral("Bereich zum Vergrößern mit der Maus markieren")));
    });
    connect(rbVerschieben, &QRadioButton::clicked, this, [this] {
        m_logik->rbVerschiebenClick();
        Diagramm->setCursor(Qt::SizeHorCursor);
        paGrafik->setToolTip(TranslateText(QStringLiteral("Grafik mit der Maus verschieben!")));
    });
    connect(bbUnzoom, &QPushButton::clicked, this, [this] {
        m_logik->bbUnzoomClick();
        rbZoom->setChecked(true);
        refreshGraphic();
    });
    connect(bbUnfall, &QPushButton::clicked, this, [this] {
        m_logik->bbUnfallClick();
        refreshGraphic();
    });
    connect(bbCrashViewer, &QPushButton::clicked, this, [this] { bbCrashViewerClick(); });
    connect(bbDetaildaten, &QPushButton::clicked, this, [this] { tbDetaildatenClick(); });
    connect(bbExportieren, &QPushButton::clicked, this, [this] { mmGeschwExportierenClick(); });
    connect(bbGrafikDrucken, &QPushButton::clicked, this,
            [this] { pmDruckGrafikClick(m_logik->ProfilGrafikSichtbar ? 3 : 1); });

    // The popup menus of the diagram and of the status-file profile.
    const auto eintrag = [this](QMenu *menu, const char *name, const char *text,
                                const std::function<void()> &lauf) {
        QAction *a = menu->addAction(TranslateText(QString::fromUtf8(text)));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, lauf);
        return a;
    };
    pmGrafik = new QMenu(this);
    pmGrafik->setObjectName(QStringLiteral("pmGrafik"));
    QMenu *modus = pmGrafik->addMenu(TranslateText(QStringLiteral("&Modus")));
    QAction *pmZoom = eintrag(modus, "pmZoom", "&Vergrößern", [this] { rbZoom->click(); });
    QAction *pmVerschieben = eintrag(modus, "pmVerschieben", "V&erschieben", [this] {
        if (rbVerschieben->isEnabled())
            rbVerschieben->click();
    });
    // The menu ticks the mouse mode the radio buttons hold.
    for (const auto &[knopf, aktion] :
         {std::pair{rbZoom, pmZoom}, {rbVerschieben, pmVerschieben}}) {
        aktion->setCheckable(true);
        aktion->setChecked(knopf->isChecked());
        connect(knopf, &QRadioButton::toggled, aktion, &QAction::setChecked);
        connect(aktion, &QAction::triggered, aktion,
                [a = aktion, k = knopf] { a->setChecked(k->isChecked()); });
    }
    modus->addSeparator();
    eintrag(modus, "pmUnzoom", "Verkleinern/&Zurücksetzen", [this] { bbUnzoom->click(); });
    eintrag(pmGrafik, "pmUnfall", "&Ltz. Unfall ermitteln", [this] {
        if (bbUnfall->isEnabled())
            bbUnfall->click();
    });
    eintrag(pmGrafik, "pmCrashViewer", "Unfall&auswertung...", [this] {
        if (bbCrashViewer->isEnabled())
            bbCrashViewerClick();
    });
    QMenu *drucken = pmGrafik->addMenu(TranslateText(QStringLiteral("Dr&ucken")));
    eintrag(drucken, "pmDruckGrafik", "&Grafik...", [this] { pmDruckGrafikClick(1); });
    pmDruckHardcopy =
        eintrag(drucken, "pmDruckHardcopy", "&Hardcopy...", [this] { pmDruckGrafikClick(2); });
    eintrag(pmGrafik, "pmGrafikDetaildaten", "&Detaildaten...", [this] { tbDetaildatenClick(); });
    pmGrafik->addSeparator();
    eintrag(pmGrafik, "pmAktualisieren", "&Grafik neu anzeigen", [this] { tvDatenChange(); });
    pmGrafik->addSeparator();
    eintrag(pmGrafik, "mmGeschwExportieren", "&Exportieren...",
            [this] { mmGeschwExportierenClick(); });
    Diagramm->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Diagramm, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmGrafik->popup(Diagramm->mapToGlobal(p)); });
    pmDruckenSDatei = new QMenu(this);
    pmDruckenSDatei->setObjectName(QStringLiteral("pmDruckenSDatei"));
    QMenu *sdatei = pmDruckenSDatei->addMenu(TranslateText(QStringLiteral("Dr&ucken")));
    eintrag(sdatei, "pmDruckenGrafikSDatei", "&Grafik...", [this] { pmDruckGrafikClick(3); });
    eintrag(sdatei, "pmDruckHardcopySDatei", "&Hardcopy...", [this] { pmDruckGrafikClick(2); });
    eintrag(pmDruckenSDatei, "pmExportierenSDatei", "&Exportieren...", [this] {
        mmGeschwExportierenClick();
    })->setVisible(false);
    paGrafikSDatei->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(paGrafikSDatei, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmDruckenSDatei->popup(paGrafikSDatei->mapToGlobal(p)); });
    Diagramm->OnGeaendert = [this] { refreshGraphic(); };
    m_logik->OnUnfallAktualisieren = [this] {
        if (m_unfall && m_unfall->isVisible())
            bbCrashViewerClick();
    };

    InitFrame();
}

TfrFEDateiLesen::~TfrFEDateiLesen() = default;

void TfrFEDateiLesen::SetDTCO(TObjDTCO *dtco)
{
    m_logik->SetDTCO(dtco);
}

void TfrFEDateiLesen::SetMandant(int mandant, THvbConnection *verbindung)
{
    m_logik->Mandant = mandant;
    m_logik->Verbindung = verbindung;
}

void TfrFEDateiLesen::SetListenModus(std::uint8_t modus)
{
    m_logik->SetListenModus(modus);
    refresh();
}

bool TfrFEDateiLesen::LoadFromFile(const QString &dateiname, bool nurInfo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_logik->OnMeldung = m_inputs.OnMeldung;
    m_logik->FensterTitel = m_inputs.FensterTitel;
    bool ok = false;
    try {
        ok = m_logik->LoadFromFile(dateiname, nurInfo);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    refresh();
    return ok;
}

void TfrFEDateiLesen::ZeigeDTCO()
{
    m_logik->ZeigeDTCO();
    refresh();
}

void TfrFEDateiLesen::refresh()
{
    VuDisplay &l = *m_logik;
    const ViewNode *gewaehlt = l.Gewaehlt;
    if (tvDaten->topLevelItemCount() != l.Baum.Count() ||
        ViewFrame::Knoten(tvDaten->currentItem()) != gewaehlt ||
        (gewaehlt && !ViewFrame::Item(*tvDaten, gewaehlt)))
        ViewFrame::buildTree(*tvDaten, l.Baum, gewaehlt,
                             TranslateText(QStringLiteral("Signaturfehler")));
    gbDetaildaten->setTitle(l.Titel);
    const bool tag = gewaehlt && gewaehlt->Tag;
    const bool bemerkung = gewaehlt && gewaehlt->Level() == 0 &&
                           gewaehlt->Text == TranslateText(QStringLiteral("Bemerkung"));
    m_modell->Neu(tag               ? (l.OhneKarteAnsicht ? ViewListModel::TagesansichtOhneKarte
                                                          : ViewListModel::Tagesansicht)
                  : l.FahrerAnsicht ? ViewListModel::Signaturzeile
                  : bemerkung       ? ViewListModel::Bemerkungen
                                    : ViewListModel::Normal,
                  3);
    for (int c = 0; c < l.Liste.ColumnCount(); ++c)
        lvDaten->setColumnWidth(c, l.Liste.Columns()[std::size_t(c)].Width);
    ViewFrame::setSymbols(l.Tagesliste(), 1);
    ViewFrame::setSymbols(l.Tagessumme(), 2);
    sgTagesliste->setVisible(l.TageslisteSichtbar);
    lvDaten->setMaximumHeight(l.TageslisteSichtbar ? 80 : QWIDGETSIZE_MAX);
    paTagessumme->setVisible(l.TagessummeSichtbar);
    sgTagessumme->setFixedHeight(l.TagessummeHoehe + 4);
    if (tag) {
        ViewFrame::showTimeBars(m_controls, l.Zeitstrahl, l.TabAktiv, l.AktiverTab);
    }
    pcZeitstrahl->setVisible(tag && l.ZeitstrahlSichtbar);
    refreshGraphic();
}

void TfrFEDateiLesen::refreshGraphic()
{
    const VuDisplay &l = *m_logik;
    const bool liste = !l.DiagrammSichtbar && !l.ProfilGrafikSichtbar;
    lvDaten->setVisible(liste || l.ProfilPanelSichtbar);
    if (l.ProfilPanelSichtbar)
        lvDaten->setMaximumHeight(1);
    else if (!l.TageslisteSichtbar)
        lvDaten->setMaximumHeight(QWIDGETSIZE_MAX);
    paGrafik->setVisible(l.DiagrammSichtbar);
    paGrafikSDatei->setVisible(l.ProfilGrafikSichtbar);
    paGrafikSDateiOO->setVisible(l.ProfilGrafikSichtbar);
    laGrafikSDateiTitel->setText(l.ProfilTitel);
    laGrafikSDateiFahrzeug->setText(l.ProfilFahrzeug);
    laGrafikSDateiKartennummer->setText(l.ProfilKartennummer);
    laGrafikSDateiFahrername->setText(l.ProfilFahrer);
    laGrafikSDateiBeginn->setText(l.ProfilBeginn);
    laGrafikSDateiEnde->setText(l.ProfilEnde);
    paProfil->setVisible(l.ProfilPanelSichtbar);
    paProfilSummen->setVisible(l.ProfilPanelSichtbar);
    laGrafikTitel->setText(l.GrafikTitel);
    laGrafikTitelFahrzeug->setText(l.GrafikTitelFahrzeug);
    laGrafikTitelDatum->setText(l.GrafikTitelDatum);
    laAktKmH->setText(l.AktKmH);
    laAktUhrzeit->setText(l.AktUhrzeit);
    bbUnfall->setEnabled(l.UnfallAktiv);
    bbCrashViewer->setEnabled(l.CrashViewerAktiv);
    rbVerschieben->setEnabled(l.VerschiebenAktiv);
    if (l.ProfilGrafikSichtbar)
        paGrafikSDatei->update();
}

void TfrFEDateiLesen::bbCrashViewerClick()
{
    if (!m_unfall) {
        m_unfall = new TfoDTCOUnfallauswertungGrafik(WindowSession(), this);
        m_unfall->setWindowFlag(Qt::Window);
    }
    m_unfall->ShowDiagram(AccidentState::ForDisplay(*m_logik, m_inputs.FensterTitel), true);
}

void TfrFEDateiLesen::tbDetaildatenClick()
{
    const TGeschwLaufListe *laeufe = m_logik->LaufListeFuer(m_logik->Gewaehlt);
    SpeedListState daten;
    daten.Laeufe = laeufe;
    daten.Geschwindigkeitsgrenze = m_logik->Geschwindigkeitsgrenze;
    daten.Von = m_logik->Diagramm.GetViewStart();
    daten.Bis = m_logik->Diagramm.GetViewEnd();
    TfoDTCOGeschwindigkeitsliste liste(WindowSession(), daten, this);
    liste.setGeometry(QRect(tvDaten->mapToGlobal(QPoint(0, 0)), tvDaten->size()));
    liste.exec();
}

void TfrFEDateiLesen::mmGeschwExportierenClick()
{
    TfoAnzeigeFEGeschwindigkeiten daten(WindowSession(), this);
    daten.SetDTCO(m_logik->DTCO());
    daten.Execute();
}

void TfrFEDateiLesen::pmDruckGrafikClick(int tag)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Print failures are swallowed; the cursor comes back in every case.
    try {
        if (tag == 2) {
            const Sanduhr sanduhr;
            PrintWindowHardcopy(m_inputs.Besitzerformular ? *m_inputs.Besitzerformular : *window(),
                                printer);
        } else {
            printGraphic(tag, printer);
        }
    } catch (...) {
    }
}

bool TfrFEDateiLesen::printGraphic(int tag, QPagedPaintDevice &device)
{
    const Sanduhr sanduhr;
    if (tag == 3)
        return m_logik->printProfile(device);
    m_logik->FensterTitel = m_inputs.FensterTitel;
    SpeedViewerCore &core = m_logik->Diagramm;
    core.HeaderLines = m_logik->DiagrammKopfzeilen();
    core.FooterLines = m_logik->DiagrammFusszeilen(Now());
    return core.PrintDiagram(device);
}

template class TfrFileFrame<VuDisplay>;
