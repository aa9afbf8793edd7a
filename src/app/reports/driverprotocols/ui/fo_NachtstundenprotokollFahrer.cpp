/*
 * Adds a group of night periods, one each for driving, work and rest, and a page break option to
 * the shared driver protocol window. The constructor builds the controls into the base window's
 * extra area and marks the selection changed whenever one of them changes. FormShow fills in
 * default periods once the base has shown its part, and completeSelection passes the inputs on
 * with the shared selection. Reading, grid and printing stay with the base class.
 */
#include "fo_NachtstundenprotokollFahrer.h"

#include "fo_TagesprotokollFahrer_logic.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Gives the time as a fraction of a day, counted in whole minutes: 06:00 is 360 / 1440 = 0.25 and
// 18:00 is 0.75. Seconds are dropped.
TDateTime tageszeit(const QTimeEdit *edit)
{
    return (edit->time().hour() * 60 + edit->time().minute()) / 1440.0;
}

} // namespace

TfoNachtstundenprotokollFahrer::TfoNachtstundenprotokollFahrer(const WindowSession &session,
                                                               QWidget *parent)
    : DriverProtocolWindow(session, true, parent)
{
    setObjectName(QStringLiteral("foNachtstundenprotokollFahrer"));
    setWindowTitle(TranslateText("DRO|VANA Nachtstundenprotokoll Fahrerkarte [04045]"));
    setMinimumSize(670, 665);
    gbNachtstunden = new QGroupBox(TranslateText("Zeitraum Nachtstunden"), rsAuswahl);
    gbNachtstunden->setObjectName(QStringLiteral("gbNachtstunden"));
    auto *g = new QGridLayout(gbNachtstunden);
    // Each row holds the addresses of the member pointers, so the loop below can create the
    // widgets and store them in the members.
    struct Zeile
    {
        QCheckBox **check;
        const char *name, *text;
        QTimeEdit **von, **bis;
    };
    const Zeile zeilen[] = {
        {&cbLZ, "LZ", "Lenkzeit", &edLZVon, &edLZBis},
        {&cbAZ, "AZ", "Arbeitszeit", &edAZVon, &edAZBis},
        {&cbRZ, "RZ", "Ruhezeit", &edRZVon, &edRZBis},
    };
    int row = 0;
    for (const Zeile &z : zeilen) {
        const QString n = QString::fromLatin1(z.name);
        *z.check = new QCheckBox(TranslateText(z.text), gbNachtstunden);
        (*z.check)->setObjectName(QStringLiteral("cb") + n);
        *z.von = new SectionTimeEdit(QTime(0, 0), gbNachtstunden);
        (*z.von)->setObjectName(QStringLiteral("ed") + n + QStringLiteral("Von"));
        *z.bis = new SectionTimeEdit(QTime(0, 0), gbNachtstunden);
        (*z.bis)->setObjectName(QStringLiteral("ed") + n + QStringLiteral("Bis"));
        g->addWidget(*z.check, row, 0);
        g->addWidget(new QLabel(TranslateText("von"), gbNachtstunden), row, 1);
        g->addWidget(*z.von, row, 2);
        g->addWidget(new QLabel(TranslateText("bis"), gbNachtstunden), row, 3);
        g->addWidget(*z.bis, row++, 4);
        for (QTimeEdit *e : {*z.von, *z.bis}) {
            e->setDisplayFormat(QStringLiteral("HH:mm"));
            connect(e, &QTimeEdit::timeChanged, this, [this] { SetGeaendert(); });
        }
        connect(*z.check, &QCheckBox::toggled, this, &TfoNachtstundenprotokollFahrer::cbLZClick);
    }
    // Ticking the box fires toggled and so runs cbLZClick, which touches the edits of all three
    // rows. It must therefore stay behind the loop that creates them.
    cbLZ->setChecked(true);
    m_extra->addWidget(gbNachtstunden);
    cbOptionen = new QCheckBox(TranslateText("Neue Seite bei Fahrerwechsel"), rsAuswahl);
    cbOptionen->setObjectName(QStringLiteral("cbOptionen"));
    connect(cbOptionen, &QCheckBox::toggled, this, [this] { SetGeaendert(); });
    m_extra->addWidget(cbOptionen);
    KeepPerUser(
        {cbLZ, edLZVon, edLZBis, cbAZ, edAZVon, edAZBis, cbRZ, edRZVon, edRZBis, cbOptionen});
    cbLZClick();
}

// Serves all three check boxes despite its name: it sets the enabled state of every pair again,
// whichever box was clicked.
void TfoNachtstundenprotokollFahrer::cbLZClick()
{
    SetGeaendert();
    const std::pair<QCheckBox *, std::pair<QTimeEdit *, QTimeEdit *>> paare[] = {
        {cbLZ, {edLZVon, edLZBis}}, {cbAZ, {edAZVon, edAZBis}}, {cbRZ, {edRZVon, edRZBis}}};
    for (const auto &[check, edits] : paare) {
        edits.first->setEnabled(check->isChecked());
        edits.second->setEnabled(check->isChecked());
    }
}

// The base goes first because showing the window restores the saved times; the 22:00 to 06:00
// default may only fill pairs that are still at 00:00 after that.
void TfoNachtstundenprotokollFahrer::FormShow()
{
    DriverProtocolWindow::FormShow();
    gbNachtstunden->setTitle(QStringLiteral("%1 (%2)").arg(
        gbNachtstunden->title(), Fahrerprotokoll::ZeitdarstellungText(Auswahl().Zeitdarstellung)));
    // A pair with both times at 00:00 opens as 22:00 to 06:00; a pair with one set keeps both.
    for (auto [von, bis] :
         {std::pair{edLZVon, edLZBis}, std::pair{edAZVon, edAZBis}, std::pair{edRZVon, edRZBis}}) {
        if (von->time() == QTime(0, 0) && bis->time() == QTime(0, 0)) {
            von->setTime(QTime(22, 0));
            bis->setTime(QTime(6, 0));
        }
    }
    if (height() < 665)
        resize(width(), 665);
}

// The times are passed on for unticked kinds too, with the tick beside them. A period over
// midnight keeps its start above its end: 22:00 to 06:00 becomes about 0.917 and 0.25.
void TfoNachtstundenprotokollFahrer::completeSelection(DriverProtocolSelection &auswahl) const
{
    // The selection keeps rest, work and driving in this order.
    auswahl.Nacht[0] = {cbRZ->isChecked(), tageszeit(edRZVon), tageszeit(edRZBis)};
    auswahl.Nacht[1] = {cbAZ->isChecked(), tageszeit(edAZVon), tageszeit(edAZBis)};
    auswahl.Nacht[2] = {cbLZ->isChecked(), tageszeit(edLZVon), tageszeit(edLZBis)};
    auswahl.NeueSeite = cbOptionen->isChecked();
}

void showNightHoursProtocol(const TfoAbsBasis &aufrufer)
{
    TfoNachtstundenprotokollFahrer fenster(aufrufer.session());
    fenster.LoadFormState(true);
    fenster.Execute();
}
