/*
 * Edits one piece of a split activity in a modal dialog that works directly on the caller's
 * object. Execute fills the widgets from the inputs and the piece; what the user enters stays in
 * the widgets until it passes the check against the event's period, and only then is the piece
 * written. The action number decides whether values are entered or a removal is confirmed. Both
 * buttons end the dialog with mrOk, so the caller tells them apart by the result number.
 */
#include "fo_EditDigitaleDatenSplitting.h"

#include "edit_digitale_daten_parts.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The piece is held by reference and has to outlive the dialog, while the inputs are copied. The
// layout is built here because Prepare writes to the widgets without testing them for null.
TfoEditDigitaleDatenSplitting::TfoEditDigitaleDatenSplitting(const WindowSession &session,
                                                             const EditAufteilungInputs &inputs,
                                                             TObjEvent &stueck, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_inputs(inputs), m_stueck(stueck)
{
    setObjectName(QStringLiteral("foEditDigitaleDatenSplitting"));
    setWindowTitle(TranslateText("DRO|VANA Tätigkeit aufteilen [04028]"));
    buildLayout();
}

TfoEditDigitaleDatenSplitting::~TfoEditDigitaleDatenSplitting() = default;

void TfoEditDigitaleDatenSplitting::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    const KorrekturFenster::Aktuell a = KorrekturFenster::buildCurrent(paDaten);
    gbAktFahrer = a.Box;
    laAktFahrerName = a.Fahrer;
    laAktDatumVonBis = a.Zeitraum;
    laAktDauer = a.Dauer;
    laAktKennzeichen = a.Kennzeichen;
    laAktFahrerKartenNr = a.KartenNr;
    laAktTaetigkeit = a.Taetigkeit;
    imAktTaetigkeit = a.Bild;
    layout->addWidget(gbAktFahrer);

    gbEditFahrerEreignis = new QGroupBox(TranslateText("ändern in..."), paDaten);
    gbEditFahrerEreignis->setObjectName(QStringLiteral("gbEditFahrerEreignis"));
    auto *g = new QGridLayout(gbEditFahrerEreignis);
    cbTaetigkeit = new QComboBox(gbEditFahrerEreignis);
    cbTaetigkeit->setObjectName(QStringLiteral("cbTaetigkeit"));
    KorrekturFenster::fillActivities(cbTaetigkeit);
    edBeginn = new SectionDateTimeEdit(gbEditFahrerEreignis);
    edBeginn->setObjectName(QStringLiteral("edBeginn"));
    edEnde = new SectionDateTimeEdit(gbEditFahrerEreignis);
    edEnde->setObjectName(QStringLiteral("edEnde"));
    // The upper limit is the clock at construction and does not move on while the dialog is open.
    // Qt also bounds setDateTime to it, so a later end proposed by Prepare would be cut back.
    for (QDateTimeEdit *e : {edBeginn, edEnde}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        e->setCalendarPopup(true);
        // No value in the future.
        e->setMaximumDateTime(QDateTime::currentDateTime());
    }
    g->addWidget(new QLabel(TranslateText("Tätigkeit"), gbEditFahrerEreignis), 0, 0);
    g->addWidget(cbTaetigkeit, 0, 1);
    g->addWidget(new QLabel(TranslateText("Beginn"), gbEditFahrerEreignis), 1, 0);
    g->addWidget(edBeginn, 1, 1);
    g->addWidget(new QLabel(TranslateText("Ende"), gbEditFahrerEreignis), 2, 0);
    g->addWidget(edEnde, 2, 1);
    g->setColumnStretch(1, 1);
    layout->addWidget(gbEditFahrerEreignis);
    layout->addStretch(1);

    const KorrekturFenster::Knoepfe knoepfe =
        KorrekturFenster::buildButtons(Panel1, TranslateText("Übernehmen"));
    bbSpeichern = knoepfe.Speichern;
    bbLoeschen = knoepfe.Loeschen;
    connect(bbSpeichern, &QPushButton::clicked, this,
            &TfoEditDigitaleDatenSplitting::bbSpeichernClick);
    connect(bbLoeschen, &QPushButton::clicked, this,
            &TfoEditDigitaleDatenSplitting::bbLoeschenClick);
    // With action 2 an edit must not enable the button, which Prepare has hidden and disabled.
    const auto geaendert = [this] {
        if (m_inputs.Aktion != 2)
            bbSpeichern->setEnabled(true);
    };
    connect(cbTaetigkeit, &QComboBox::currentIndexChanged, this, geaendert);
    for (QDateTimeEdit *e : {edBeginn, edEnde})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, geaendert);
}

void TfoEditDigitaleDatenSplitting::Prepare()
{
    const bool loeschen = m_inputs.Aktion == 2;
    bbSpeichern->setVisible(!loeschen);
    bbLoeschen->setVisible(loeschen);
    bbLoeschen->setEnabled(loeschen);
    const TRecUniEreignis &e = m_inputs.Ereignis;
    laAktFahrerName->setText(e.Name);
    laAktFahrerKartenNr->setText(e.Kartennummer);
    laAktKennzeichen->setText(KorrekturFenster::Kennzeichen(e));
    laAktDatumVonBis->setText(
        KorrekturFenster::ZeitraumText(e.Datum, m_stueck.TypBeginn, m_stueck.TypEnde));
    laAktDauer->setText(KorrekturFenster::DauerText(e.Dauer));
    // The braces fill the struct by position, in the order in which buildLayout read its members.
    // Most of them are labels, so two swapped entries would still compile.
    KorrekturFenster::showActivity({gbAktFahrer, laAktFahrerName, laAktDatumVonBis, laAktDauer,
                                    laAktKennzeichen, laAktFahrerKartenNr, laAktTaetigkeit,
                                    imAktTaetigkeit},
                                   e.Typ);
    {
        // Filling the fields is not user input, so the change handlers stay silent until the block
        // ends.
        const QSignalBlocker b1(cbTaetigkeit), b2(edBeginn), b3(edEnde);
        const bool neu = m_inputs.Aktion == 0;
        const int typ = neu ? e.Typ : m_stueck.Typ;
        // A type outside 0 to 4 is shown as 4: type 7 selects the entry with data 4.
        cbTaetigkeit->setCurrentIndex(cbTaetigkeit->findData(typ >= 0 && typ <= 4 ? typ : 4));
        // A new piece proposes the rest of the period.
        edBeginn->setDateTime(DateTimeToQDateTime(neu ? m_stueck.Ende : m_stueck.Beginn));
        // With a piece ending at 09:30 in a period ending at 12:00, action 0 proposes 09:30 to
        // 12:00; the other actions show the piece's own times.
        edEnde->setDateTime(DateTimeToQDateTime(neu ? e.Ende : m_stueck.Ende));
    }
    gbEditFahrerEreignis->setEnabled(m_inputs.Aktion != 2);
    // A visible "Übernehmen" is enabled when the dialog shows.
    bbSpeichern->setEnabled(!loeschen);
}

int TfoEditDigitaleDatenSplitting::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

// Starts from a copy of the piece, so fields without a widget here keep their values, and the
// piece itself stays unchanged while the input is being checked.
TObjEvent TfoEditDigitaleDatenSplitting::eingabe() const
{
    TObjEvent s = m_stueck;
    s.Typ = cbTaetigkeit->currentData().toInt();
    s.Beginn = QDateTimeToDateTime(edBeginn->dateTime());
    s.Ende = QDateTimeToDateTime(edEnde->dateTime());
    return s;
}

void TfoEditDigitaleDatenSplitting::bbSpeichernClick()
{
    ClearFehler();
    const TObjEvent s = eingabe();
    // The limits are those of the event being split, not of the piece. A number other than 0 is a
    // message number: its text is shown and the dialog stays open with the piece untouched.
    const int meldung = checkSplitPiece(s, m_inputs.Ereignis.TypBeginn, m_inputs.Ereignis.TypEnde);
    if (meldung != 0) {
        AddFehler(MessageText(meldung));
        return;
    }
    m_stueck.Typ = s.Typ;
    m_stueck.Beginn = s.Beginn;
    m_stueck.Ende = s.Ende;
    // closeEvent hands this button to mayClose, so its state is settled before the dialog ends.
    bbSpeichern->setEnabled(false);
    m_ergebnis = 1;
    done(mrOk);
}

// Leaves the piece as it is and only reports 3; taking it out of the split is up to the caller.
void TfoEditDigitaleDatenSplitting::bbLoeschenClick()
{
    ClearFehler();
    m_ergebnis = 3;
    done(mrOk);
}

// When mayClose returns false, the base class does not get to handle the event.
void TfoEditDigitaleDatenSplitting::closeEvent(QCloseEvent *event)
{
    if (!KorrekturFenster::mayClose(event, m_inputs.Aktion, *bbSpeichern))
        return;
    TfoAbsCustomSub::closeEvent(event);
}
