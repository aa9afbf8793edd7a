/*
 * Puts a disc about to be saved beside the stored items that overlap it in time and returns the
 * user's decision as the dialog result. The constructor only builds the widgets; Execute fills
 * them through prepare, which shows the first item, and each change of tab then calls showEntry to
 * read the chosen item from the database. Nothing is cached between tabs: the labels hold only the
 * item shown last. Execute also reads these labels back to decide whether the window needs to
 * appear at all.
 */
#include "fo_SchaublattPruefung.h"

#include "fo_Schaublattauswertung_logic.h"
#include "settings_file.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_SBKopf.h"
#include "tu_Tage.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Zero or a negative value counts as no time and gives an empty text, not a date from the start of
// the calendar.
QString zeit(double v)
{
    return v > 0 ? FormatDateTimePattern(GetDatumZeitSekFormat(), v) : QString();
}

QString datum(double v)
{
    return v > 0 ? FormatDateTimePattern(GetDatumFormat(), v) : QString();
}

} // namespace

TfoSchaublattPruefung::TfoSchaublattPruefung(const WindowSession &session,
                                             THvbConnection *connection, const QStringList &liste,
                                             const TRecSBHeader &disc, int anzahl, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_liste(liste), m_disc(disc),
      m_anzahl(anzahl)
{
    setObjectName(QStringLiteral("foSchaublattPruefung"));
    setWindowTitle(TranslateText("DRO|VANA Schaublatt prüfen [02203]"));
    if (bbClose)
        bbClose->hide();
    auto *v = new QVBoxLayout(paDaten);
    auto *titel = new QLabel(TranslateText("Aktuelles Schaublatt"), paDaten);
    titel->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold; padding: 3px"));
    v->addWidget(titel);
    // Builds one two-column grid of captions and values and stores each value label through the
    // pointer given with its caption. prepare and showEntry write through those members, so a row
    // left out here would leave its member null.
    const auto block = [&](const std::vector<std::pair<const char *, QLabel **>> &rows) {
        auto *g = new QGridLayout;
        int r = 0;
        for (const auto &[caption, target] : rows) {
            auto *l = new QLabel(TranslateText(caption), paDaten);
            g->addWidget(l, r, 0);
            *target = field(paDaten, caption);
            g->addWidget(*target, r++, 1);
            // The caption label of this one row is kept because prepare may change its text later.
            if (QByteArray(caption) == "Herkunft")
                lbHerkunft = l;
        }
        g->setColumnStretch(1, 1);
        v->addLayout(g);
    };
    block({{"Name", &laName},
           {"Vorname", &laVorname},
           {"Geburtsdatum", &laGebDatum},
           {"Beginn", &laBeginn},
           {"Ende", &laEnde},
           {"Kfz-Kennzeichen", &laKennzeichen}});
    paUeberschneidung = new QLabel(TranslateText("Zeitüberschneidung mit Schaublatt"), paDaten);
    paUeberschneidung->setObjectName(QStringLiteral("paUeberschneidung"));
    paUeberschneidung->setStyleSheet(
        QStringLiteral("background: red; color: white; font-weight: bold; padding: 3px"));
    v->addWidget(paUeberschneidung);
    tcEintraege = new QTabBar(paDaten);
    tcEintraege->setObjectName(QStringLiteral("tcEintraege"));
    tcEintraege->setShape(QTabBar::RoundedNorth);
    tcEintraege->setExpanding(false);
    v->addWidget(tcEintraege);
    block({{"Beginn", &laUBeginn},
           {"Ende", &laUEnde},
           {"Kfz-Kennzeichen", &laUKennzeichen},
           {"Name", &laUName},
           {"Vorname", &laUVorname},
           {"Geburtsdatum", &laUGebDatum},
           {"Schaublatt-Nr.", &laUNr},
           {"Herkunft", &laUHerkunft}});
    auto *warnung = new QLabel(TranslateText("Es wurden Zeitüberschneidungen mit bereits "
                                             "vorhandenen Schaublättern festgestellt! ") +
                                   QLatin1Char('\n') +
                                   TranslateText("WARNUNG: Bei Zeitüberschneidungen innerhalb der "
                                                 "Verstoßprüfung kann es u.U. zu fehlerhaften "
                                                 "Ergebnissen kommen ! "),
                               paDaten);
    warnung->setWordWrap(true);
    warnung->setStyleSheet(QStringLiteral("border: 2px solid red; padding: 4px"));
    v->addWidget(warnung);
    paFrage = new QWidget(paDaten);
    paFrage->setObjectName(QStringLiteral("paFrage"));
    auto *f = new QVBoxLayout(paFrage);
    f->addWidget(new QLabel(TranslateText("Schaublatt trotzdem speichern?"), paFrage));
    auto *knoepfe = new QHBoxLayout;
    // Each button ends the dialog with its own result code, so the caller of Execute gets the
    // answer directly and no separate state is kept.
    const auto knopf = [&](const char *name, const char *text, const char *hint, int result) {
        auto *b = new QPushButton(TranslateText(text), paFrage);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(TranslateText(hint));
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        return b;
    };
    namespace K = SBAuswertung::Knopf;
    bbJa = knopf("bbJa", "&Ja", "Aktuelles Schaublatt speichern", K::Ja);
    bbAlleJa =
        knopf("bbAlleJa", "Alle Ja", "Alle Schaublätter ohne Nachfrage speichern", K::AlleJa);
    bbNein = knopf("bbNein", "&Nein", "Schaublatt nicht speichern", K::Nein);
    bbAlleNein = knopf("bbAlleNein", "Alle N&ein", "Alle Schaublatt nicht speichern", K::AlleNein);
    bbAbbrechen = knopf("bbAbbrechen", "&Abbrechen", "Speichern abbrechen", K::Abbrechen);
    f->addLayout(knoepfe);
    v->addWidget(paFrage);
    connect(tcEintraege, &QTabBar::currentChanged, this, &TfoSchaublattPruefung::showEntry);
    setMinimumWidth(480);
    // A dialog: no error list, no status bar.
    SetFehlerlisteAutoHide(true);
    for (QWidget *w :
         findChildren<QWidget *>(QStringLiteral("StatusBar"), Qt::FindDirectChildrenOnly))
        w->hide();
}

TfoSchaublattPruefung::~TfoSchaublattPruefung() = default;

// Makes an empty bold value label whose object name is "la" plus the caption without spaces; the
// caption "Name" gives "laName".
QLabel *TfoSchaublattPruefung::field(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("la") + QString::fromUtf8(name).remove(QLatin1Char(' ')));
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// Takes effect at the next Execute, where prepare shows or hides the answer panel.
void TfoSchaublattPruefung::SetFragen(bool fragen)
{
    m_fragen = fragen;
}

// Several record kinds share one text, for example 110 and 1000. An unknown kind gives an empty
// text, so the origin label stays blank.
QString TfoSchaublattPruefung::HerkunftText(int satzart)
{
    switch (satzart) {
    case 100:
        return TranslateText("FE-Downloaddatei");
    case 110:
    case 1000:
        return TranslateText("Schaublatt Scanner");
    case 120:
        return TranslateText("S-Datei");
    case 200:
    case 210:
        return TranslateText("Kartenleser-Datei");
    case 300:
        return TranslateText("Kartenleser");
    case 400:
    case 700:
        return TranslateText("manuell");
    case 500:
        return TranslateText("GPS");
    default:
        return QString();
    }
}

void TfoSchaublattPruefung::prepare()
{
    if (!GetLanguageCode().isEmpty() && lbHerkunft)
        lbHerkunft->setText(TranslateText("Hk"));
    // The two answers for all discs make sense only when more than one disc is being saved; with a
    // count of 1 they stay disabled.
    bbAlleJa->setEnabled(m_anzahl > 1);
    bbAlleNein->setEnabled(m_anzahl > 1);
    paFrage->setVisible(m_fragen);
    laName->setText(m_disc.Name);
    laVorname->setText(m_disc.Vorname);
    laGebDatum->setText(datum(m_disc.Geburtsdatum));
    laBeginn->setText(zeit(m_disc.Beginn));
    laEnde->setText(zeit(m_disc.Ende));
    laKennzeichen->setText(m_disc.Kennzeichen);
    // Adding the first tab and setting the index would raise currentChanged and read the item from
    // the database. With the signals blocked, the call at the end loads it exactly once.
    const QSignalBlocker block(tcEintraege);
    while (tcEintraege->count() > 0)
        tcEintraege->removeTab(0);
    // One item needs no tabs. With 3 items the tabs read 1, 2 and 3, while their indexes 0 to 2
    // address the list.
    if (m_liste.size() <= 1) {
        paUeberschneidung->setText(TranslateText("Zeitüberschneidung mit 1 Schaublatt"));
        tcEintraege->hide();
    } else {
        paUeberschneidung->setText(
            FillMessage(TranslateText("Zeitüberschneidung mit %d Schaublättern"),
                        {QString::number(m_liste.size())}));
        for (int i = 0; i < m_liste.size(); ++i)
            tcEintraege->addTab(QString::number(i + 1));
        tcEintraege->setCurrentIndex(0);
    }
    showEntry(0);
}

// Clears all item labels first, so an entry that is malformed or cannot be read leaves blanks and
// not the values of the item shown before.
void TfoSchaublattPruefung::showEntry(int i)
{
    for (QLabel *l :
         {laUBeginn, laUEnde, laUKennzeichen, laUName, laUVorname, laUGebDatum, laUNr, laUHerkunft})
        l->clear();
    // An index outside the list yields an empty string, which splits into a single part and ends
    // here. An entry "1;4711;" splits into "1", "4711" and an empty third part; only the first two
    // are used.
    const QStringList teile = m_liste.value(i).split(QLatin1Char(';'));
    if (teile.size() < 2)
        return;
    const int art = teile[0].toInt();
    const int id = teile[1].toInt();
    int karte = -1, fahrzeug = -1;
    double beginn = 0, ende = 0;
    // Kind 1 is read from the disc headers, any other kind from the day records. Both branches
    // deliver the same four values, so the card and vehicle lookups below serve both; the disc
    // number is filled only for a disc.
    if (art == 1) {
        tuSBKopf kopf(m_connection);
        kopf.ID = id;
        kopf.ReadSatz();
        if (kopf.GetFehlercode() != 0)
            return;
        karte = kopf.Rec.ID_Karte;
        fahrzeug = kopf.Rec.ID_Fahrzeug;
        beginn = kopf.Rec.Beginn;
        ende = kopf.Rec.Ende;
        laUNr->setText(QString::number(id));
        laUHerkunft->setText(TranslateText("Schaublatt"));
    } else {
        tuTage tage(m_connection);
        tage.ID = id;
        tage.ReadSatz();
        if (tage.GetFehlercode() != 0)
            return;
        karte = tage.Rec.ID_Karte;
        fahrzeug = tage.Rec.ID_Fahrzeug;
        beginn = tage.Rec.Beginn;
        ende = tage.Rec.Ende;
        laUHerkunft->setText(HerkunftText(tage.Rec.Satzart));
    }
    // Stored times are converted from UTC, while prepare shows the times of the current disc
    // unchanged. Execute compares the two, so the header passed to the constructor must already
    // hold local times.
    laUBeginn->setText(zeit(UTCToLocalTimeChecked(beginn)));
    laUEnde->setText(zeit(UTCToLocalTimeChecked(ende)));
    tuKarten karten(m_connection);
    karten.ID = karte;
    karten.ReadSatz();
    // The card and the vehicle are looked up independently: if one is not found, only its own
    // labels stay empty.
    if (karten.GetFehlercode() == 0) {
        laUName->setText(karten.Rec.Nachname);
        laUVorname->setText(karten.Rec.Vorname);
        laUGebDatum->setText(datum(karten.Rec.GebDatum));
    }
    tuFahrzeuge fahrzeuge(m_connection);
    fahrzeuge.ID = fahrzeug;
    fahrzeuge.ReadSatz();
    if (fahrzeuge.GetFehlercode() == 0)
        laUKennzeichen->setText(fahrzeuge.Rec.RegNr);
}

int TfoSchaublattPruefung::Execute()
{
    // Must run before the comparison, which works on the label texts. Times therefore count as
    // equal when they look the same in the display format, and only the first item of the list is
    // compared.
    prepare();
    // The same period as the first stored item: that is the disc itself, nothing to ask.
    if (laBeginn->text() == laUBeginn->text() && laEnde->text() == laUEnde->text())
        return -1;
    return exec();
}

void TfoSchaublattPruefung::keyPressEvent(QKeyEvent *event)
{
    // Escape answers No for this disc while the question is visible. Left to the dialog, the key
    // would end in reject and cancel the saving; without the question it takes that normal way.
    if (event->key() == Qt::Key_Escape && paFrage->isVisible()) {
        done(SBAuswertung::Knopf::Nein);
        return;
    }
    TfoAbsCustomSub::keyPressEvent(event);
}

// Gives a rejected dialog the result of the cancel button in place of Qt's 0, which is none of the
// codes the answer buttons return.
void TfoSchaublattPruefung::reject()
{
    done(SBAuswertung::Knopf::Abbrechen);
}
