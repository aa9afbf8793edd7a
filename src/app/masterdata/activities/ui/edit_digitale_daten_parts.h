#pragma once

// What the correction window and its row dialog share: the group "Aktuell" with the activity
// being corrected, the drawn choice of the five activities and the period texts.

#include "tu_hlib.h" // TDateTime

#include <QString>

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;
struct TRecUniEreignis;

namespace KorrekturFenster {

/** The value labels of the group "Aktuell". */
struct Aktuell
{
    QGroupBox *Box = nullptr;
    QLabel *Fahrer = nullptr;
    QLabel *Zeitraum = nullptr;
    QLabel *Dauer = nullptr;
    QLabel *Kennzeichen = nullptr;
    QLabel *KartenNr = nullptr;
    QLabel *Taetigkeit = nullptr;
    QLabel *Bild = nullptr;
};

/** The group "Aktuell" with its captions and value labels (laAktFahrerName ...). */
Aktuell buildCurrent(QWidget *parent);
/** Shows the activity (name and symbol) in the group. */
void showActivity(const Aktuell &a, int typ);

/** The buttons "Speichern" (with the window's text) and "Löschen" of the button panel. */
struct Knoepfe
{
    QPushButton *Speichern = nullptr;
    QPushButton *Loeschen = nullptr;
};
/** Both disabled, "Löschen" hidden, in `panel` (bbSpeichern, bbLoeschen). */
Knoepfe buildButtons(QWidget *panel, const QString &speichernText);
/**
 * Whether the window may close: a change not saved (save enabled, not deleting, `aktion` 2)
 * asks (027) first; a No keeps it open and ignores `event`.
 */
bool mayClose(QCloseEvent *event, int aktion, const QPushButton &speichern);

/** The symbol of an activity code (0-3; any other the unknown activity). */
QPixmap Symbol(int typ);
/** Items 0 to 4 with symbol and name; the selected one black on yellow. */
void fillActivities(QComboBox *box);

/** "%s %s - %s": the day of `tag`, the times of `von` and `bis`. */
QString ZeitraumText(TDateTime tag, TDateTime von, TDateTime bis);
/** Hours and minutes of a duration. */
QString DauerText(TDateTime dauer);
/** The registration the windows show: the event's registration text. */
QString Kennzeichen(const TRecUniEreignis &e);

} // namespace KorrekturFenster
