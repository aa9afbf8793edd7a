#include "fr_FEDateiLesen.h"

#include "C0201C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "fr_FEDateiLesen_logic.h"
#include "tu_hcomplib_text.h"
#include "un_Drucken.h"
#include "upprtgrd.h"
#include "viewframe.h"
#include "viewlistmodel.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrFEDateiLesen::TfrFEDateiLesen(QWidget *owner)
    : TfrAbsCustom(owner), m_logik(std::make_unique<VuDisplay>())
{
    setObjectName(QStringLiteral("frFEDateiLesen"));
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    gbFrameFEDateiLesen = new QGroupBox(TranslateText(QStringLiteral("Zeiten in UTC-Zeit")), this);
    gbFrameFEDateiLesen->setObjectName(QStringLiteral("gbFrameFEDateiLesen"));
    aussen->addWidget(gbFrameFEDateiLesen);
    auto *gb = new QVBoxLayout(gbFrameFEDateiLesen);

    spMain = new QSplitter(Qt::Horizontal, gbFrameFEDateiLesen);
    spMain->setObjectName(QStringLiteral("spMain"));
    spMain->setChildrenCollapsible(false);
    gb->addWidget(spMain);
    tvDaten = new QTreeWidget(spMain);
    tvDaten->setObjectName(QStringLiteral("tvDaten"));
    tvDaten->setHeaderHidden(true);
    tvDaten->setMinimumWidth(100);
    tvDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvDaten->setIndentation(19);

    auto *rechts = new QWidget(spMain);
    rechts->setMinimumWidth(378);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    spDaten = new QSplitter(Qt::Vertical, rechts);
    spDaten->setObjectName(QStringLiteral("spDaten"));
    rl->addWidget(spDaten, 1);
    gbDetaildaten = new QGroupBox(TranslateText(QStringLiteral("Detaildaten")), spDaten);
    gbDetaildaten->setObjectName(QStringLiteral("gbDetaildaten"));
    gbDetaildaten->setMinimumHeight(150); // the time bars leave 150 pixels above them
    auto *dl = new QVBoxLayout(gbDetaildaten);
    lvDaten = new QTreeView(gbDetaildaten);
    lvDaten->setObjectName(QStringLiteral("lvDaten"));
    lvDaten->setRootIsDecorated(false);
    lvDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    m_modell = new ViewListModel(this);
    m_modell->SetListe(&m_logik->Liste);
    lvDaten->setModel(m_modell);
    dl->addWidget(lvDaten, 1);
    sgTagesliste = new THStringGridView(gbDetaildaten);
    sgTagesliste->setObjectName(QStringLiteral("sgTagesliste"));
    sgTagesliste->SetGrid(&m_logik->Tagesliste());
    sgTagesliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgTagesliste->setContextMenuPolicy(Qt::CustomContextMenu);
    sgTagesliste->hide();
    dl->addWidget(sgTagesliste, 3);
    sgTagessumme = new THStringGridView(gbDetaildaten);
    sgTagessumme->setObjectName(QStringLiteral("sgTagessumme"));
    sgTagessumme->SetGrid(&m_logik->Tagessumme());
    sgTagessumme->setEnabled(false);
    sgTagessumme->setFixedHeight(50);
    sgTagessumme->hide();
    dl->addWidget(sgTagessumme);

    pcZeitstrahl = new QTabWidget(spDaten);
    pcZeitstrahl->setObjectName(QStringLiteral("pcZeitstrahl"));
    pcZeitstrahl->setTabPosition(QTabWidget::West);
    szZeitstrahl1 = new TZeitStrahl(pcZeitstrahl);
    szZeitstrahl1->setObjectName(QStringLiteral("szZeitstrahl1"));
    szZeitstrahl2 = new TZeitStrahl(pcZeitstrahl);
    szZeitstrahl2->setObjectName(QStringLiteral("szZeitstrahl2"));
    ViewFrame::RichteZeitstrahlEin(*szZeitstrahl1);
    ViewFrame::RichteZeitstrahlEin(*szZeitstrahl2);
    pcZeitstrahl->addTab(szZeitstrahl1, QStringLiteral("1"));
    pcZeitstrahl->addTab(szZeitstrahl2, QStringLiteral("2"));
    pcZeitstrahl->setMinimumHeight(100);
    pcZeitstrahl->hide();
    spMain->setStretchFactor(1, 1);

    pmDruckenListView = new QMenu(this);
    pmDruckenListView->addAction(TranslateText(QStringLiteral("&Drucken...")), this,
                                 &TfrFEDateiLesen::Drucken);
    pmDruckenProfilliste = new QMenu(this);
    QMenu *drucken = pmDruckenProfilliste->addMenu(TranslateText(QStringLiteral("Drucken")));
    drucken->addAction(TranslateText(QStringLiteral("Standardliste...")), this,
                       &TfrFEDateiLesen::Drucken);
    drucken->addAction(TranslateText(QStringLiteral("Tabellenliste...")), this, [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            DruckeTabellenliste(printer.outputFileName());
    });
    connect(lvDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmDruckenListView->popup(lvDaten->viewport()->mapToGlobal(p));
    });
    connect(sgTagesliste, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmDruckenProfilliste->popup(sgTagesliste->viewport()->mapToGlobal(p));
    });
    connect(tvDaten, &QTreeWidget::currentItemChanged, this, &TfrFEDateiLesen::tvDatenChange);
    connect(sgTagesliste, &QAbstractItemView::doubleClicked, this,
            &TfrFEDateiLesen::sgTageslisteDblClick);
    connect(lvDaten, &QAbstractItemView::doubleClicked, this, &TfrFEDateiLesen::lvDatenDblClick);
    InitFrame();
}

TfrFEDateiLesen::~TfrFEDateiLesen()
{
    FinishFrame();
}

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
    Aktualisiere();
}

bool TfrFEDateiLesen::LoadFromFile(const QString &dateiname, bool nurInfo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_logik->OnMeldung = OnMeldung;
    m_logik->FensterTitel = FensterTitel;
    bool ok = false;
    try {
        ok = m_logik->LoadFromFile(dateiname, nurInfo);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    Aktualisiere();
    return ok;
}

void TfrFEDateiLesen::ZeigeDTCO()
{
    m_logik->ZeigeDTCO();
    Aktualisiere();
}

QString TfrFEDateiLesen::Fehlertext() const
{
    return m_logik->Fehlertext;
}

void TfrFEDateiLesen::tvDatenChange()
{
    ViewNode *node = ViewFrame::Knoten(tvDaten->currentItem());
    if (!node)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_logik->Auswahl(node);
    QApplication::restoreOverrideCursor();
    Aktualisiere();
}

void TfrFEDateiLesen::Aktualisiere()
{
    VuDisplay &l = *m_logik;
    const ViewNode *gewaehlt = l.Gewaehlt;
    if (tvDaten->topLevelItemCount() != l.Baum.Count() ||
        ViewFrame::Knoten(tvDaten->currentItem()) != gewaehlt ||
        (gewaehlt && !ViewFrame::Item(*tvDaten, gewaehlt)))
        ViewFrame::BaueBaum(*tvDaten, l.Baum, gewaehlt,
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
    ViewFrame::SetzeSymbole(l.Tagesliste(), 1);
    ViewFrame::SetzeSymbole(l.Tagessumme(), 2);
    sgTagesliste->setVisible(l.TageslisteSichtbar);
    lvDaten->setMaximumHeight(l.TageslisteSichtbar ? 80 : QWIDGETSIZE_MAX);
    sgTagessumme->setVisible(l.TagessummeSichtbar);
    sgTagessumme->setFixedHeight(l.TagessummeHoehe + 4);
    if (tag) {
        ViewFrame::FuelleZeitstrahl(*szZeitstrahl1, l.Zeitstrahl[0]);
        ViewFrame::FuelleZeitstrahl(*szZeitstrahl2, l.Zeitstrahl[1]);
        pcZeitstrahl->setTabEnabled(0, l.TabAktiv[0]);
        pcZeitstrahl->setTabEnabled(1, l.TabAktiv[1]);
        pcZeitstrahl->setCurrentIndex(l.AktiverTab);
    }
    pcZeitstrahl->setVisible(tag && l.ZeitstrahlSichtbar);
}

void TfrFEDateiLesen::sgTageslisteDblClick()
{
    const int zeile = sgTagesliste->currentIndex().row();
    if (m_logik->TageslisteDoppelklick(zeile))
        Aktualisiere();
}

void TfrFEDateiLesen::lvDatenDblClick()
{
    if (!lvDaten->currentIndex().isValid())
        return;
    const int zeile = m_logik->ListeDoppelklick();
    Aktualisiere();
    if (zeile > 0) {
        sgTagesliste->selectRow(zeile);
        sgTagesliste->scrollTo(sgTagesliste->model()->index(std::max(0, zeile - 5), 0),
                               QAbstractItemView::PositionAtTop);
    }
}

void TfrFEDateiLesen::Drucken()
{
    THStringGrid grid;
    TDruckAuftrag auftrag;
    const int zeile = lvDaten->currentIndex().isValid() ? lvDaten->currentIndex().row() : -1;
    if (!m_logik->DruckAuftrag(auftrag, grid, zeile))
        return;
    if (Druckhandler) {
        Druckhandler(auftrag);
        return;
    }
    TfoDrucken drucken(this);
    drucken.DruckTyp = auftrag.DruckTyp;
    drucken.Zeitdarstellung = auftrag.Zeitdarstellung;
    drucken.Grid = auftrag.Grid;
    drucken.Auswahl = auftrag.Auswahl;
    drucken.Execute();
}

bool TfrFEDateiLesen::DruckeTabellenliste(const QString &pdfDatei)
{
    TPrintGrid drucker;
    drucker.SetGrid(&m_logik->Tagesliste());
    const QString titel = QStringLiteral("%1: %2").arg(FensterTitel, gbDetaildaten->title());
    drucker.Kopftext = titel;
    drucker.SetTitle(titel);
    drucker.Skalierung = 1;
    drucker.KopfSchattiert = true;
    drucker.PdfDatei = pdfDatei;
    try {
        drucker.Print();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TfrFEDateiLesen::LoadProperties(const QString &Formular, const QString &Benutzer)
{
    TfrAbsCustom::LoadProperties(Formular, Benutzer);
    ViewFrame::LadeBaumbreite(*this, *tvDaten, *spMain);
}

void TfrFEDateiLesen::SaveProperties()
{
    TfrAbsCustom::SaveProperties();
    ViewFrame::SpeichereBaumbreite(*this, *tvDaten);
}
