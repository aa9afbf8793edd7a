/*
 * Supplies the shared parts of the reader's windows: free helpers for text, status line, cursor
 * and the discard question, and a base class that adds speed-bar buttons and guards closing. A
 * derived window builds its buttons through the base and overrides mayClose, which closeEvent
 * consults before passing the event on. runSettingsWindow ties the edited settings to the global
 * logged-in user.
 */
#include "reader_window_sk.h"

#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"
#include "un_FehlertexteSK.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace readerkit {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// The colour goes into the palette's Window role, so the label must have autoFillBackground set
// for it to show.
void showStatus(QLabel *line, const QString &text, const QColor &colour)
{
    if (!text.isNull())
        line->setText(text);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
}

bool unarchivedMayGo(const TDTGDaten *daten)
{
    return !(daten && daten->HatDaten() && !daten->IsArchiviert() &&
             ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes);
}

// Qt keeps override cursors on a stack, so nested guards work: each destructor removes one entry,
// also on an early return or an exception.
WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

// Block n stands at index n - 1, so block 3 is VuBlockTexts[2]. The texts are untranslated UTF-8
// keys; the trailing spaces inside the split literals keep the joined words apart.
const VuBlockText VuBlockTexts[5] = {
    {"cbBlock1", "Übersicht",
     "Fahrzeugkennung; Datum und Zeit; herunterladbarer Zeitraum; Art der in der FE "
     "gesteckten Karten; vorhergehender Download; Unternehmenssperreinträge; Kontrolldaten"},
    {"cbBlock2", "Block 2",
     "Tagesdaten mit Datum; KM-Stand am Tagesende; Kartensteckdaten; Fahrertätigkeiten; "
     "Ortsdaten;spezifische Bedingungen"},
    {"cbBlock3", "Block 3",
     "Ereignisse; Störungen; Geschwindigkeitsüberschreitung; Zeiteinstellungsereignisse"},
    {"cbBlock4", "Block 4", "Geschwindigkeitsdaten"},
    {"cbBlock5", "Block 5", "Kalibrierungsdaten"},
};

} // namespace readerkit

using readerkit::named;
using readerkit::Tr;

ReaderWindowSK::ReaderWindowSK(QWidget *parent) : TfoAbsCustomSub(parent) {}

QPushButton *ReaderWindowSK::addSpeedButton(const char *name, const char *text)
{
    auto *b = named(new QPushButton(Tr(text), SpeedPanel), name);
    b->setAutoDefault(false);
    // Inserts before the last two items: in a bar of four the button lands at index 2. Without a
    // QHBoxLayout the button still exists as a child of SpeedPanel but gets no place in a layout.
    if (auto *speed = qobject_cast<QHBoxLayout *>(SpeedPanel->layout()))
        speed->insertWidget(speed->count() - 2, b);
    return b;
}

QPushButton *ReaderWindowSK::addSpeedButtonOnPanel(const char *panel, const char *name,
                                                   const char *text)
{
    QPushButton *b = addSpeedButton(name, text);
    auto *pa = named(new QWidget(SpeedPanel), panel);
    auto *zeile = new QHBoxLayout(pa);
    zeile->setContentsMargins(0, 0, 0, 0);
    // The button is first placed in the bar so that the panel can take over its exact position.
    // replaceWidget hands back the old layout item, which the caller owns; deleting it does not
    // delete the button, which then moves into the panel's layout.
    if (auto *speed = qobject_cast<QHBoxLayout *>(SpeedPanel->layout()))
        delete speed->replaceWidget(b, pa);
    zeile->addWidget(b);
    return b;
}

QPushButton *ReaderWindowSK::addCopyServerButton()
{
    QPushButton *b = addSpeedButton("bbArchivierung", "K&opieren Server");
    b->setToolTip(Tr("Datei in Server-Verzeichnis kopieren"));
    b->setEnabled(false);
    b->hide();
    return b;
}

// With an empty fenster the settings stay as they are, but the tenant of e is still applied to the
// user. The returned text is read from RecBenutzer after SetLoggedInUser, so that order matters.
QString ReaderWindowSK::runSettingsWindow(const Einstellungsfenster &fenster, TEinstellungen &e)
{
    if (fenster)
        fenster(e, RecBenutzer);
    TRecBenutzer user = RecBenutzer;
    user.Benutzer = MandantText(e.MandantNr);
    SetLoggedInUser(user);
    return RecBenutzer.Benutzer;
}

void ReaderWindowSK::closeEvent(QCloseEvent *event)
{
    // An ignored event leaves the window open, and the base class never sees the close.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}
