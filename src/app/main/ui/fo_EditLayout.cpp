/*
 * Lets the logged-in user pick a skin and shift its saturation and hue, with a preview beside the
 * controls. The constructor builds the controls and then connects them; a change to the list or a
 * slider runs showPreview, which recolours the preview alone, and enables the save button. That
 * button's enabled state doubles as the mark for unsaved changes: loadData clears it, closeEvent
 * asks because of it, and bbSpeichernClick clears it before closing. Execute calls loadData first,
 * so the window opens with RecBenutzer's values.
 */
#include "fo_EditLayout.h"

#include "ThreadProgressBar_steps.h"
#include "skins.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// The range also limits later setValue calls, and loadData relies on that. The interval sets the
// tick marks: -100 to 100 in steps of 10 gives 21, 0 to 360 in steps of 60 gives 7.
QSlider *Regler(QWidget *eltern, const char *name, int von, int bis, int teilung)
{
    auto *s = new QSlider(Qt::Horizontal, eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(von, bis);
    s->setTickInterval(teilung);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

/** The track bar's popup with one item that sets it back to 0. */
void Zuruecksetzen(QSlider *regler, const char *name)
{
    auto *a = new QAction(Tr("Zurücksetzen"), regler);
    a->setObjectName(QString::fromLatin1(name));
    regler->addAction(a);
    regler->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Setting the value emits valueChanged, so label, preview and save button follow as if the
    // user had dragged the slider; at 0 already, nothing is emitted. The slider is also the
    // context object, so the connection ends with it and the captured pointer is not used
    // afterwards.
    QObject::connect(a, &QAction::triggered, regler, [regler] { regler->setValue(0); });
}

} // namespace

QStringList TfoEditLayout::LayoutTexte()
{
    // The position is the layout number: it is stored in the user's Layout and passed to SkinName.
    // Reordering or inserting entries would give stored numbers another look, and 0 must stay the
    // plain one, since showPreview treats it as no skin.
    return {Tr("Standard"), Tr("Beijing"), Tr("Office 2007 Blau"), Tr("Opera"),
            Tr("Vista"),    Tr("Wood"),    Tr("XP Luna"),          Tr("XP Silver")};
}

TfoEditLayout::TfoEditLayout(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    setObjectName(QStringLiteral("TfoEditLayout"));
    setWindowTitle(QStringLiteral("DRO|VANA Einstellungen Layout [05015]"));
    auto *layout = new QHBoxLayout(paDaten);
    auto *links = new QVBoxLayout;
    auto *paBenutzer = new QWidget(paDaten);
    paBenutzer->setObjectName(QStringLiteral("paBenutzer"));
    auto *benutzer = new QHBoxLayout(paBenutzer);
    benutzer->setContentsMargins(0, 0, 0, 0);
    benutzer->addWidget(new QLabel(Tr("Benutzer"), paBenutzer));
    laBenutzerName = new QLabel(paBenutzer);
    laBenutzerName->setObjectName(QStringLiteral("laBenutzerName"));
    benutzer->addWidget(laBenutzerName, 1);
    links->addWidget(paBenutzer);
    lbLayout = new QListWidget(paDaten);
    lbLayout->setObjectName(QStringLiteral("lbLayout"));
    lbLayout->addItems(LayoutTexte());
    links->addWidget(lbLayout, 1);
    laSaturation = new QLabel(paDaten);
    laSaturation->setObjectName(QStringLiteral("laSaturation"));
    tbSaturation = Regler(paDaten, "tbSaturation", -100, 100, 10);
    Zuruecksetzen(tbSaturation, "pmResetSaturation");
    laHUEOffset = new QLabel(paDaten);
    laHUEOffset->setObjectName(QStringLiteral("laHUEOffset"));
    tbHUEOffset = Regler(paDaten, "tbHUEOffset", 0, 360, 60);
    Zuruecksetzen(tbHUEOffset, "pmResetHUEOffset");
    links->addWidget(laSaturation);
    links->addWidget(tbSaturation);
    links->addWidget(laHUEOffset);
    links->addWidget(tbHUEOffset);
    layout->addLayout(links);

    // The preview has its own palette and style: the running program keeps its look. It sits
    // in its frame and takes no input: its controls only show the look.
    auto *paVorschauR = new QFrame(paDaten);
    paVorschauR->setObjectName(QStringLiteral("paVorschauR"));
    paVorschauR->setFrameShape(QFrame::StyledPanel);
    auto *rahmen = new QVBoxLayout(paVorschauR);
    paVorschau = new QWidget(paVorschauR);
    paVorschau->setAttribute(Qt::WA_TransparentForMouseEvents);
    paVorschau->setFocusPolicy(Qt::NoFocus);
    rahmen->addWidget(paVorschau);
    paVorschau->setObjectName(QStringLiteral("paVorschau"));
    // A child widget does not fill its background by default; without this the palette's Window
    // colour would not show behind the samples.
    paVorschau->setAutoFillBackground(true);
    // Sample controls in the look under test: the states a window shows, enabled and not.
    auto *vorschau = new QVBoxLayout(paVorschau);
    auto *oben = new QHBoxLayout;
    vorschau->addLayout(oben);
    auto *gruppe = new QGroupBox(Tr("Vorschau"), paVorschau);
    gruppe->setObjectName(QStringLiteral("gbVorschau"));
    auto *gl = new QVBoxLayout(gruppe);
    for (int i = 1; i <= 3; ++i) {
        auto *r = new QRadioButton(FillMessage(Tr("Option %d"), {QString::number(i)}), gruppe);
        r->setChecked(i == 1);
        gl->addWidget(r);
    }
    for (int i = 1; i <= 3; ++i) {
        auto *c = new QCheckBox(FillMessage(Tr("Auswahl %d"), {QString::number(i)}), gruppe);
        c->setChecked(i < 3); // one ticked, one ticked and disabled, one not ticked
        c->setEnabled(i != 2);
        gl->addWidget(c);
    }
    gruppe->setEnabled(false);
    oben->addWidget(gruppe);
    for (int p = 1; p <= 2; ++p) {
        auto *panel = new QFrame(paVorschau);
        panel->setObjectName(QStringLiteral("paVorschau%1").arg(p));
        panel->setFrameShape(QFrame::StyledPanel);
        auto *pl = new QVBoxLayout(panel);
        for (int i = 1; i <= 3; ++i) {
            auto *r = new QRadioButton(FillMessage(Tr("Option %d"), {QString::number(i)}), panel);
            // Radio buttons exclude each other per parent, so the group box and both panels each
            // keep their own first option checked.
            r->setChecked(i == 1);
            pl->addWidget(r);
        }
        panel->setEnabled(p == 1);
        oben->addWidget(panel);
    }
    auto *liste = new QListWidget(paVorschau);
    for (int i = 1; i <= 12; ++i)
        liste->addItem(QString::number(i));
    vorschau->addWidget(liste);
    auto *regler = new QSlider(Qt::Horizontal, paVorschau);
    regler->setRange(0, 100);
    regler->setValue(40);
    vorschau->addWidget(regler);
    auto *knoepfe = new QHBoxLayout;
    for (int i = 1; i <= 4; ++i) {
        auto *b =
            new QPushButton(FillMessage(Tr("Schaltfläche %d"), {QString::number(i)}), paVorschau);
        b->setEnabled(false);
        knoepfe->addWidget(b);
    }
    vorschau->addLayout(knoepfe);
    auto *leiste = new QStatusBar(paVorschau);
    leiste->setObjectName(QStringLiteral("sbVorschau"));
    leiste->setSizeGripEnabled(false);
    for (int i = 1; i <= 3; ++i)
        leiste->addWidget(new QLabel(FillMessage(Tr("Feld %d"), {QString::number(i)}), leiste), 1);
    vorschau->addWidget(leiste);
    // Has to run after the last sample control is added: a focus policy is not inherited, so Tab
    // could still reach the children although the mouse attribute already covers them.
    for (QWidget *w : paVorschau->findChildren<QWidget *>())
        w->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(paVorschauR, 1);

    bbSpeichern = new QPushButton(Tr("S&peichern"), SpeedPanel);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setToolTip(Tr("für Benutzer speichern"));
    bbSpeichern->setEnabled(false);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoEditLayout::bbSpeichernClick);
    connect(lbLayout, &QListWidget::currentRowChanged, this, [this] {
        showPreview();
        bbSpeichern->setEnabled(true);
    });
    connect(tbSaturation, &QSlider::valueChanged, this, [this](int wert) {
        laSaturation->setText(FillMessage(Tr("Farbsättigung (%d)"), {QString::number(wert)}));
        showPreview();
        bbSpeichern->setEnabled(true);
    });
    connect(tbHUEOffset, &QSlider::valueChanged, this, [this](int wert) {
        laHUEOffset->setText(FillMessage(Tr("Farbtiefe (%d)"), {QString::number(wert)}));
        showPreview();
        bbSpeichern->setEnabled(true);
    });
}

void TfoEditLayout::showPreview()
{
    // Without a selected row currentRow() is -1, which counts as 0.
    const int nummer = std::max(0, lbLayout->currentRow());
    const bool skin = nummer > 0;
    // Saturation and hue act on skins only. Disabled sliders keep their values, and
    // bbSpeichernClick still saves them.
    tbSaturation->setEnabled(skin);
    tbHUEOffset->setEnabled(skin);
    laSaturation->setEnabled(skin);
    laHUEOffset->setEnabled(skin);
    if (!skin) {
        // The window's own palette replaces a skin palette set earlier, so the preview looks like
        // the running program again.
        paVorschau->setPalette(palette());
        return;
    }
    paVorschau->setPalette(
        SkinManager::SkinPalette(SkinName(nummer), tbSaturation->value(), tbHUEOffset->value()));
}

void TfoEditLayout::loadData()
{
    // Signals stay blocked until the method returns; otherwise filling the controls would run the
    // change handlers, which redraw the preview each time and enable saving. The labels therefore
    // have to be written by hand below.
    const QSignalBlocker a(lbLayout);
    const QSignalBlocker b(tbSaturation);
    const QSignalBlocker c(tbHUEOffset);
    laBenutzerName->setText(RecBenutzer.Benutzer + QLatin1Char(' ') + RecBenutzer.Nachname);
    const int nummer = RecBenutzer.Layout;
    // A stored number outside the list falls back to the first entry: with eight entries 7 selects
    // the last row, while 8 or -1 selects row 0.
    lbLayout->setCurrentRow(nummer >= 0 && nummer < lbLayout->count() ? nummer : 0);
    // The slider clamps what it gets, so a stored 150 becomes 100. The label reads the slider and
    // not the record, and so names the value that saving would take.
    tbSaturation->setValue(RecBenutzer.Saturation);
    tbHUEOffset->setValue(RecBenutzer.HueOffset);
    laSaturation->setText(
        FillMessage(Tr("Farbsättigung (%d)"), {QString::number(tbSaturation->value())}));
    laHUEOffset->setText(
        FillMessage(Tr("Farbtiefe (%d)"), {QString::number(tbHUEOffset->value())}));
    showPreview();
    bbSpeichern->setEnabled(false);
    m_gespeichert = false;
}

int TfoEditLayout::Execute()
{
    loadData();
    return TfoAbsCustomSub::Execute();
}

void TfoEditLayout::bbSpeichernClick()
{
    ClearFehler();
    // A copy of the whole record, so the user's other fields keep their values when it is handed
    // over.
    TRecBenutzer user = RecBenutzer;
    user.Layout = std::max(0, lbLayout->currentRow());
    user.Saturation = tbSaturation->value();
    user.HueOffset = tbHUEOffset->value();
    SetLoggedInUser(user);
    // Must come before close(), which leads to closeEvent: with the button still enabled the user
    // would be asked about changes already taken over.
    bbSpeichern->setEnabled(false);
    m_gespeichert = true;
    close();
}

void TfoEditLayout::closeEvent(QCloseEvent *event)
{
    // The question appears only while changes are unsaved, as && skips it otherwise. An answer
    // other than yes keeps the window open with the changes intact.
    if (bbSpeichern->isEnabled() && ShowUserMessage(27, mtConfirmation, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}
