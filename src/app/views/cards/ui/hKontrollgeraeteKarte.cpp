/*
 * Draws a card face from labels at fixed pixel positions and keeps the card kind and the ten texts
 * apart from them. The setters and LeereTexte only store; the screen changes when SetKartenart
 * copies title, colour, texts and hints into the labels. Leeren does both steps, and the
 * constructor ends with the same drawing call.
 */
#include "hKontrollgeraeteKarte.h"

#include "tu_hcomplib_text.h"

#include <QLabel>
#include <QPalette>

namespace {

// Entry i belongs to value i of the enum Feld. A field added there needs an entry in all four
// tables, because the constructor indexes them up to FeldAnzahl.
const char *const Nummern[] = {"1.", "2.", "3.", "4a.", "4b.", "4c.", "4d.", "5a.", "5b.", "8."};
// The labels of the field numbers and of the field values, in the order of the fields.
const char *const NummerNamen[] = {"laNr1",  "laNr2",  "laNr3",  "laNr4a", "laNr4b",
                                   "laNr4c", "laNr4d", "laNr5a", "laNr5b", "laNr8"};
const char *const WertNamen[] = {"edNr1",  "edNr2",  "edNr3",  "edNr4a", "edNr4b",
                                 "edNr4c", "edNr4d", "edNr5a", "edNr5b", "edNr8"};
// Rows of the fields from the top: 4a and 4b share one.
const int Oben[] = {21, 36, 51, 66, 66, 81, 96, 111, 126, 141};

/** BGR value of the platform colours as a colour. */
QColor Bgr(unsigned bgr)
{
    // The lowest byte is red: 0x746CFC gives red 0xFC, green 0x6C and blue 0x74.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

TKontrollgeraeteKarte::TKontrollgeraeteKarte(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("paKarte"));
    setFixedSize(370, 160);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // Without it a child widget does not paint the Window colour that SetKartenart sets.
    setAutoFillBackground(true);
    const int breite = width();

    laKarteTitel = new QLabel(this);
    laKarteTitel->setObjectName(QStringLiteral("laKarteTitel"));
    laKarteTitel->setGeometry(10, 4, breite - 30, 16);
    QFont titel = laKarteTitel->font();
    titel.setPointSize(10);
    titel.setBold(true);
    titel.setUnderline(true);
    laKarteTitel->setFont(titel);
    laKarteTitel->setTextFormat(Qt::PlainText);

    for (int i = 0; i < FeldAnzahl; ++i) {
        const bool rechts = i == Nr4b;
        QLabel *nr = new QLabel(TranslateText(QString::fromLatin1(Nummern[i])), this);
        nr->setObjectName(QString::fromLatin1(NummerNamen[i]));
        // As wide as the room up to the value: "4a." in bold needs more than 15 pixels.
        nr->setGeometry(rechts ? 206 : 10, Oben[i], 20, 14);
        QFont fett = nr->font();
        fett.setPointSize(8);
        fett.setBold(true);
        nr->setFont(fett);
        nr->setTextFormat(Qt::PlainText);
        laNr[std::size_t(i)] = nr;

        QLabel *wert = new QLabel(this);
        wert->setObjectName(QString::fromLatin1(WertNamen[i]));
        // The value of 4b starts at 226 and is 370 - 226 = 144 wide. The value of 4a spans 340
        // pixels on the same row and so runs below the labels of 4b, which are created later and
        // lie on top.
        wert->setGeometry(rechts ? 226 : 30, Oben[i], rechts ? breite - 226 : breite - 30, 14);
        QFont normal = wert->font();
        normal.setPointSize(8);
        wert->setFont(normal);
        // Plain text keeps a character such as "<" in a field value from being read as markup.
        wert->setTextFormat(Qt::PlainText);
        edNr[std::size_t(i)] = wert;
    }
    // Draws the starting state, kind 1 with empty texts, so an unused panel already carries the
    // driver card title.
    SetKartenart();
}

void TKontrollgeraeteKarte::LeereTexte()
{
    m_kartenart = 1;
    m_texte = {};
}

void TKontrollgeraeteKarte::Leeren()
{
    LeereTexte();
    SetKartenart();
}

void TKontrollgeraeteKarte::SetKartenart()
{
    QString titel;
    // Kind 1 and unknown kinds keep white; unknown kinds also get no title.
    QColor farbe = Qt::white;
    switch (m_kartenart) {
    case 1:
        titel = QStringLiteral("Fahrerkarte");
        break;
    case 2:
        titel = QStringLiteral("Werkstattkarte");
        farbe = Bgr(0x746CFC);
        break;
    case 3:
        titel = QStringLiteral("Kontrollkarte");
        farbe = Bgr(0xF0CAA6);
        break;
    case 4:
        titel = QStringLiteral("Unternehmerkarte");
        farbe = palette().color(QPalette::ToolTipBase);
        break;
    default:
        break;
    }
    laKarteTitel->setText(titel.isEmpty() ? QString() : TranslateText(titel));
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
    // Trimmed for display only; Text() still returns the value as it was set.
    for (int i = 0; i < FeldAnzahl; ++i)
        edNr[std::size_t(i)]->setText(m_texte[std::size_t(i)].trimmed());

    // Hints of the fields that name a person or a body differ by kind.
    static const char *const hinweise[4][4] = {
        {"Name", "Vorname", "Geburtsdatum", "Führerscheinnummer"},
        {"Name der Werkstatt", "Name", "Vorname", ""},
        {"Kontrollstelle", "Name", "Vorname", ""},
        {"Name des Unternehmens", "Name", "Vorname", ""},
    };
    if (m_kartenart >= 1 && m_kartenart <= 4) {
        const auto &h = hinweise[m_kartenart - 1];
        const auto tr = [](const char *t) {
            // An empty entry clears the hint without a translation lookup, as for field 5a on
            // kinds 2 to 4.
            return *t ? TranslateText(QString::fromUtf8(t)) : QString();
        };
        edNr[Nr1]->setToolTip(tr(h[0]));
        edNr[Nr2]->setToolTip(tr(h[1]));
        edNr[Nr3]->setToolTip(tr(h[2]));
        edNr[Nr5a]->setToolTip(tr(h[3]));
    }
    edNr[Nr4a]->setToolTip(TranslateText(QStringLiteral("Gültig ab")));
    edNr[Nr4b]->setToolTip(TranslateText(QStringLiteral("Gültig bis")));
    edNr[Nr4c]->setToolTip(TranslateText(QStringLiteral("Ausstellende Behörde")));
    edNr[Nr4d]->setToolTip(TranslateText(QStringLiteral("Nr. für nationale Zwecke")));
    edNr[Nr5b]->setToolTip(TranslateText(QStringLiteral("Karten-Nr.")));
    edNr[Nr8]->setToolTip(TranslateText(QStringLiteral("Anschrift")));
    update();
}
