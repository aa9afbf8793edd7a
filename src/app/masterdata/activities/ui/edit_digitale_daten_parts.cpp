/*
 * Assembles the group of value labels and the two buttons and hands them back as plain structs of
 * pointers. The structs own nothing: each widget belongs to its Qt parent, so the pointers are
 * valid only as long as that parent lives. Activity codes reach their picture through one
 * function, Symbol, so the label and the drop-down list show the same one. The save button's
 * enabled state is the mark of an unsaved change that mayClose reads, so callers must disable it
 * once the data is stored.
 */
#include "edit_digitale_daten_parts.h"

#include "fo_EditDigitaleDaten_logic.h"
#include "panel_buttons.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"
#include "un_UniEreignis.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace KorrekturFenster {

namespace {

// The value spans columns 1 and 2 because the activity row of buildCurrent uses these two
// separately, for the symbol and the name.
QLabel *Wert(QGroupBox *box, QGridLayout *g, int zeile, const char *titel, const char *name)
{
    g->addWidget(new QLabel(TranslateText(titel), box), zeile, 0);
    auto *label = new QLabel(box);
    label->setObjectName(QString::fromLatin1(name));
    g->addWidget(label, zeile, 1, 1, 2);
    return label;
}

} // namespace

Aktuell buildCurrent(QWidget *parent)
{
    Aktuell a;
    a.Box = new QGroupBox(TranslateText("Aktuell"), parent);
    a.Box->setObjectName(QStringLiteral("gbAktFahrer"));
    auto *g = new QGridLayout(a.Box);
    a.Fahrer = Wert(a.Box, g, 0, "Fahrer", "laAktFahrerName");
    a.Zeitraum = Wert(a.Box, g, 1, "Zeitraum", "laAktDatumVonBis");
    a.Dauer = Wert(a.Box, g, 2, "Dauer", "laAktDauer");
    a.Kennzeichen = Wert(a.Box, g, 3, "Kennzeichen", "laAktKennzeichen");
    a.KartenNr = Wert(a.Box, g, 4, "Karten-Nr.", "laAktFahrerKartenNr");
    g->addWidget(new QLabel(TranslateText("Tätigkeit"), a.Box), 5, 0);
    a.Bild = new QLabel(a.Box);
    a.Bild->setObjectName(QStringLiteral("imAktTaetigkeit"));
    g->addWidget(a.Bild, 5, 1);
    a.Taetigkeit = new QLabel(a.Box);
    a.Taetigkeit->setObjectName(QStringLiteral("laAktTaetigkeit"));
    g->addWidget(a.Taetigkeit, 5, 2);
    g->setColumnStretch(2, 1);
    return a;
}

void showActivity(const Aktuell &a, int typ)
{
    a.Taetigkeit->setText(KorrekturTaetigkeitName(typ));
    a.Bild->setPixmap(Symbol(typ));
}

QPixmap Symbol(int typ)
{
    return QPixmap::fromImage(Fahrerprotokoll::TaetigkeitsBild(typ >= 0 && typ <= 3 ? typ : 4));
}

void fillActivities(QComboBox *box)
{
    box->clear();
    // Each code is also stored as the item's data, so callers can select with findData and read
    // with currentData without relying on the position.
    for (int typ = 0; typ <= 4; ++typ)
        box->addItem(Symbol(typ), KorrekturTaetigkeitName(typ), typ);
    box->setStyleSheet(QStringLiteral(
        "QComboBox QAbstractItemView::item:selected { background: yellow; color: black; }"));
}

QString ZeitraumText(TDateTime tag, TDateTime von, TDateTime bis)
{
    return QStringLiteral("%1 %2 - %3").arg(DatumToStr(tag), ZeitToStr(von), ZeitToStr(bis));
}

QString DauerText(TDateTime dauer)
{
    return FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), dauer);
}

QString Kennzeichen(const TRecUniEreignis &e)
{
    return e.RegNr;
}

Knoepfe buildButtons(QWidget *panel, const QString &speichernText)
{
    Knoepfe k;
    k.Speichern = new QPushButton(speichernText, panel);
    k.Speichern->setObjectName(QStringLiteral("bbSpeichern"));
    k.Speichern->setEnabled(false);
    k.Loeschen = new QPushButton(TranslateText("&Löschen"), panel);
    k.Loeschen->setObjectName(QStringLiteral("bbLoeschen"));
    k.Loeschen->setEnabled(false);
    k.Loeschen->hide();
    InsertPanelButtons(panel, {k.Loeschen, k.Speichern});
    return k;
}

bool mayClose(QCloseEvent *event, int aktion, const QPushButton &speichern)
{
    // The question stands last in the condition, so it appears only when there is something to
    // lose. Any answer but Yes keeps the window open.
    if (aktion != 2 && speichern.isEnabled() &&
        ShowUserMessage(27, mtConfirmation, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return false;
    }
    return true;
}

} // namespace KorrekturFenster
