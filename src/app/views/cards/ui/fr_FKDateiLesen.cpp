/*
 * Mirrors a CardFileDisplay into the Qt controls. Clear, LoadFromFile and Anzeigen change the
 * logic object first and then call refresh, which copies tree, titles, columns, grids, time bars,
 * card picture and photo from it. SetDTGKarte only passes the card on and draws nothing, so a load
 * or Anzeigen has to follow it. The photo has its own step, showPhoto, because its visibility
 * depends on the width of the panel as well as on the card and is decided again on a resize.
 */
#include "fr_FKDateiLesen.h"

#include "C0201C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "card_photo.h"
#include "fr_FKDateiLesen_logic.h"
#include "fr_FileFrame_impl.h"
#include "hKontrollgeraeteKarte.h"
#include "tu_hcomplib_text.h"
#include "un_Drucken.h"
#include "viewframe.h"
#include "viewframe_actions.h"
#include "viewlistmodel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

TfrFKDateiLesen::TfrFKDateiLesen(QWidget *owner, ViewFrame::Inputs inputs)
    : TfrFileFrame(owner, std::move(inputs), QStringLiteral("gbFrameFKDateiLesen"))
{
    setObjectName(QStringLiteral("frFKDateiLesen"));
    auto *oben = new QHBoxLayout();
    m_controls.rechts->insertLayout(0, oben);
    paKarte = new TKontrollgeraeteKarte(m_controls.rechts->parentWidget());
    oben->addWidget(paKarte, 1);
    paImage = new QFrame(m_controls.rechts->parentWidget());
    paImage->setObjectName(QStringLiteral("paImage"));
    paImage->setFixedWidth(110);
    oben->addWidget(paImage);
    auto *fotos = new QHBoxLayout(paImage);
    fotos->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        QLabel **label;
        const char *name;
    } bilder[] = {{&imFahrerKarte, "imFahrerKarte"},
                  {&imWerkstattKarte, "imWerkstattKarte"},
                  {&imKontrollkarte, "imKontrollkarte"},
                  {&imUnternehmenskarte, "imUnternehmenskarte"}};
    // Kinds 1 to 4 map to entries 0 to 3, so kind 2 creates imWerkstattKarte; the reference stores
    // the new label in the member itself.
    for (int typ = 1; typ <= 4; ++typ) {
        QLabel *&bild = *bilder[typ - 1].label;
        bild = new QLabel(paImage);
        bild->setObjectName(QString::fromLatin1(bilder[typ - 1].name));
        bild->setPixmap(QPixmap::fromImage(CardPhoto(typ, QSize(110, 140))));
        bild->setScaledContents(true);
        bild->hide();
        fotos->addWidget(bild);
    }
    paImage->hide();
    // Comes last, so that a refresh from here on finds paKarte, paImage and the four labels, which
    // it dereferences.
    InitFrame();
}

TfrFKDateiLesen::~TfrFKDateiLesen() = default;

void TfrFKDateiLesen::SetDTGKarte(TObjDTGKarte *karte)
{
    m_logik->SetDTGKarte(karte);
}

void TfrFKDateiLesen::Clear()
{
    m_logik->Clear();
    refresh();
}

bool TfrFKDateiLesen::LoadFromFile(const QString &dateiname, bool nurInfo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_logik->LoadFromFile(dateiname, nurInfo);
    QApplication::restoreOverrideCursor();
    refresh();
    // Checked after refresh, which fills the tree; a failed load or an empty tree leaves the focus
    // where it was.
    if (ok && tvDaten->topLevelItemCount() > 0)
        tvDaten->setFocus();
    return ok;
}

void TfrFKDateiLesen::Anzeigen()
{
    m_logik->Anzeigen();
    refresh();
}

QString TfrFKDateiLesen::Dateiname() const
{
    return m_logik->Dateiname;
}

void TfrFKDateiLesen::refresh()
{
    CardFileDisplay &l = *m_logik;
    const ViewNode *gewaehlt = l.Gewaehlt;
    // Rebuilt when the number of top nodes differs, the current item is not the selected node, or
    // that node has no item yet. If none of these holds, the widget is left alone and keeps its
    // opened branches.
    if (tvDaten->topLevelItemCount() != l.Baum.Count() ||
        ViewFrame::Knoten(tvDaten->currentItem()) != gewaehlt ||
        !ViewFrame::Item(*tvDaten, gewaehlt))
        ViewFrame::buildTree(*tvDaten, l.Baum, gewaehlt,
                             (l.Kartentyp == 1 || l.Kartentyp == 2)
                                 ? TranslateText(QStringLiteral("Signaturfehler"))
                                 : QString());
    gbDetaildaten->setTitle(l.Titel);
    // Only level 1 nodes of kinds 1 and 2 are days; the same depth on another kind is shown as a
    // normal list.
    const bool tag = gewaehlt && gewaehlt->Level() == 1 && (l.Kartentyp == 1 || l.Kartentyp == 2);
    const bool aktivitaeten = gewaehlt && gewaehlt == l.Aktivitaetsknoten;
    m_modell->Neu(tag            ? ViewListModel::Tagesansicht
                  : aktivitaeten ? ViewListModel::Signaturzeile
                                 : ViewListModel::Normal);
    for (int c = 0; c < l.Liste.ColumnCount(); ++c)
        lvDaten->setColumnWidth(c, l.Liste.Columns()[std::size_t(c)].Width);
    ViewFrame::setSymbols(l.Tagesliste(), 1);
    ViewFrame::setSymbols(l.Tagessumme(), 2);
    sgTagesliste->setVisible(l.TageslisteSichtbar);
    // The list shrinks to 80 pixels to leave room for the day list; QWIDGETSIZE_MAX lifts the
    // limit again.
    lvDaten->setMaximumHeight(l.TageslisteSichtbar ? 80 : QWIDGETSIZE_MAX);
    paTagessumme->setVisible(l.TagessummeSichtbar);
    if (tag) {
        ViewFrame::showTimeBars(m_controls, l.Zeitstrahl, l.TabAktiv, l.AktiverTab);
    }
    pcZeitstrahl->setVisible(l.ZeitstrahlSichtbar);
    paKarte->SetKartenartWert(l.KartenbildArt);
    for (int i = 0; i < TKontrollgeraeteKarte::FeldAnzahl; ++i)
        paKarte->SetText(i, l.Kartenbild[std::size_t(i)]);
    paKarte->SetKartenart();
    showPhoto();
}

void TfrFKDateiLesen::showPhoto()
{
    const CardFileDisplay &l = *m_logik;
    const QWidget *eltern = paImage->parentWidget();
    // right() is x + width - 1: a panel 110 wide at x 380 ends at 489 and fits a parent of 488
    // pixels or more.
    const bool passt = eltern && paImage->geometry().right() < eltern->width() + 2;
    const bool zeigen = l.KartendatenVorhanden && passt;
    // Every other photo is hidden, so that a change of kind never leaves two of them shown.
    QLabel *const bilder[] = {imFahrerKarte, imWerkstattKarte, imKontrollkarte,
                              imUnternehmenskarte};
    for (int typ = 1; typ <= 4; ++typ)
        bilder[typ - 1]->setVisible(zeigen && l.Kartentyp == typ);
    paImage->setVisible(zeigen && l.Kartentyp >= 1 && l.Kartentyp <= 4);
}

void TfrFKDateiLesen::resizeEvent(QResizeEvent *event)
{
    TfrAbsCustom::resizeEvent(event);
    // A new width can change whether the photo fits although the card data are the same.
    showPhoto();
}

// Emits the base template's members here, where the implementation header and the complete
// CardFileDisplay are both included.
template class TfrFileFrame<CardFileDisplay>;
