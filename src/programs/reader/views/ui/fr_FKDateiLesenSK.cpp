#include "fr_FKDateiLesenSK.h"

#include "card_photo.h"
#include "fr_DateiLesenSK_logic.h"
#include "hKontrollgeraeteKarte.h"
#include "reader_file_frame.h"
#include "tu_hcomplib_text.h"
#include "viewframe.h"
#include "viewlistmodel.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TfrFKDateiLesenSK::TfrFKDateiLesenSK(QWidget *owner)
    : TfrAbsCustom(owner), m_logik(std::make_unique<CardFileDisplaySK>())
{
    setObjectName(QStringLiteral("frFKDateiLesenSK"));
    const ReaderFrame::Rahmen rahmen =
        ReaderFrame::buildFrame(*this, QStringLiteral("gbFrameFKDateiLesen"));
    gbFrameFKDateiLesen = rahmen.Box;
    QSplitter *split = rahmen.Split;
    tvDaten = rahmen.Baum;
    tvDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *rechts = new QWidget(split);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    auto *oben = new QHBoxLayout();
    rl->addLayout(oben);
    paImage = new QFrame(rechts);
    paImage->setObjectName(QStringLiteral("paImage"));
    paImage->setFixedSize(110, 140);
    auto *bilder = new QHBoxLayout(paImage);
    bilder->setContentsMargins(0, 0, 0, 0);
    imFahrerKarte = new QLabel(paImage);
    imFahrerKarte->setObjectName(QStringLiteral("imFahrerKarte"));
    imFahrerKarte->setPixmap(QPixmap::fromImage(CardPhoto(1, QSize(110, 140))));
    imWerkstattKarte = new QLabel(paImage);
    imWerkstattKarte->setObjectName(QStringLiteral("imWerkstattKarte"));
    imWerkstattKarte->setPixmap(QPixmap::fromImage(CardPhoto(2, QSize(110, 140))));
    for (QLabel *b : {imFahrerKarte, imWerkstattKarte}) {
        b->setScaledContents(true);
        bilder->addWidget(b);
        b->hide();
    }
    paImage->hide();
    // The picture stands right of the card panel, outside the layout: a window too narrow for
    // it pushes it beyond its parent, and then it is hidden.
    paKarte = new TKontrollgeraeteKarte(rechts);
    paKarte->setObjectName(QStringLiteral("paKarte"));
    paKarte->setStyleSheet(QStringLiteral("background: white"));
    paKarte->setFixedWidth(std::max(380, paKarte->sizeHint().width()));
    oben->addWidget(paKarte);
    oben->addSpacing(paImage->width() + 8);
    oben->addStretch(1);
    m_modell = new ViewListModel(this);
    m_modell->SetListe(&m_logik->Liste());
    const ReaderFrame::Details details = ReaderFrame::buildDetails(rechts, m_modell);
    gbDetaildaten = details.Box;
    lvDaten = details.Liste;
    rl->addWidget(gbDetaildaten, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({200, 600});
    connect(tvDaten, &QTreeWidget::currentItemChanged, this, &TfrFKDateiLesenSK::tvDatenChange);
    rechts->installEventFilter(this);
    paKarte->installEventFilter(this);
    InitFrame();
}

TfrFKDateiLesenSK::~TfrFKDateiLesenSK()
{
    FinishFrame();
}

void TfrFKDateiLesenSK::SetDTGKarte(TObjDTGKarte *karte)
{
    m_logik->SetDTGKarte(karte);
}

bool TfrFKDateiLesenSK::LoadFromFile(const QString &dateiname, bool flag)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_logik->LoadFromFile(dateiname, flag);
    QApplication::restoreOverrideCursor();
    refresh();
    if (ok && tvDaten->topLevelItemCount() > 0) {
        tvDaten->scrollToTop();
        tvDaten->setFocus();
    }
    return ok;
}

void TfrFKDateiLesenSK::Clear()
{
    m_logik->Clear();
    refresh();
}

QString TfrFKDateiLesenSK::Fehlertext() const
{
    return m_logik->Fehlertext;
}

void TfrFKDateiLesenSK::tvDatenChange()
{
    m_logik->Auswahl(ViewFrame::Knoten(tvDaten->currentItem()));
    refresh();
}

void TfrFKDateiLesenSK::refresh()
{
    CardFileDisplaySK &l = *m_logik;
    ReaderFrame::refreshTree(*tvDaten, l.Baum, l.Gewaehlt, l.Signaturknoten);
    gbDetaildaten->setTitle(l.Titel);
    const bool tag = l.Gewaehlt && l.Gewaehlt->Level() == 1;
    m_modell->Neu(tag ? ViewListModel::Tagesansicht : ViewListModel::Normal);
    const ViewList &liste = l.Liste();
    for (int c = 0; c < liste.ColumnCount(); ++c)
        lvDaten->setColumnWidth(c, liste.Columns()[std::size_t(c)].Width);
    paKarte->SetKartenartWert(l.Kartentyp);
    for (int i = 0; i < TKontrollgeraeteKarte::FeldAnzahl; ++i)
        paKarte->SetText(i, l.Kartenbild[std::size_t(i)]);
    paKarte->SetKartenart();
    showPicture();
}

void TfrFKDateiLesenSK::showPicture()
{
    const QWidget *eltern = paImage->parentWidget();
    const QRect karte = paKarte->geometry();
    paImage->move(karte.right() + 5, karte.top());
    const bool zeigen = m_logik->BildSichtbar(paImage->geometry().right(), eltern->width());
    imFahrerKarte->setVisible(zeigen && m_logik->Kartentyp == 1);
    imWerkstattKarte->setVisible(zeigen && m_logik->Kartentyp == 2);
    paImage->setVisible(zeigen);
    if (zeigen)
        paImage->raise();
}

bool TfrFKDateiLesenSK::eventFilter(QObject *watched, QEvent *event)
{
    // The picture's place follows the card panel and its parent once the layout has run.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        showPicture();
    return TfrAbsCustom::eventFilter(watched, event);
}

void TfrFKDateiLesenSK::resizeEvent(QResizeEvent *event)
{
    TfrAbsCustom::resizeEvent(event);
    showPicture();
}
