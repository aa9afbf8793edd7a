/*
 * Edits one tenant's choices for the batch download: FormShow copies a settings record into the
 * controls, and bbSpeichernClick copies the controls back into a record and stores it. In between,
 * an edit runs through Geaendert, which has Freigaben enable or grey out the dependent controls
 * and then enables the save button. That button doubles as the mark for unsaved edits, since
 * DarfSchliessen looks at nothing else before it asks the user. While FormShow fills the controls,
 * m_laden keeps those changes from counting as edits.
 */
#include "fo_SerienimportFEEinstellungen.h"

#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The literals hold umlauts, as in "Anzahl Kanäle", so they are decoded as UTF-8 before
// TranslateText gets them.
QString Tr(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

// Hands back the same pointer with its own type, so a control can be created, named and assigned
// in one expression.
template <typename T> T *Benannt(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TfoSerienimportFEEinstellungen::TfoSerienimportFEEinstellungen(const WindowSession &session,
                                                               THvbConnection *connection,
                                                               QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection)
{
    setWindowTitle(QStringLiteral("DRO|VANA Einstellungen Serienabruf FE [02091]"));
    auto *haupt = new QVBoxLayout(paDaten);
    cbFEAbruf = Benannt(new QCheckBox(Tr("Abruf Fahrzeugeinheit"), paDaten), "cbFEAbruf");
    haupt->addWidget(cbFEAbruf);
    cbFEBlock2 = Benannt(new QCheckBox(Tr("Block 2"), paDaten), "cbFEBlock2");
    haupt->addWidget(cbFEBlock2);
    auto *zeitraum = new QVBoxLayout;
    cbFEAbrufAlles = Benannt(
        new QRadioButton(Tr("Auslesen des gesamten Zeitraumes lt. FE"), paDaten), "cbFEAbrufAlles");
    cbFEAbrufLtFE = Benannt(
        new QRadioButton(Tr("Auslesen ab dem letzten Download lt. FE"), paDaten), "cbFEAbrufLtFE");
    cbFEAbrufLtStamm = Benannt(
        new QRadioButton(Tr("Auslesen ab dem letzten Download lt. Fahrzeugstammsatz"), paDaten),
        "cbFEAbrufLtStamm");
    cbFEAbrufAnzTage =
        Benannt(new QRadioButton(Tr("Auslesen der letzten "), paDaten), "cbFEAbrufAnzTage");
    edFEAbrufAnzTage = Benannt(new QSpinBox(paDaten), "edFEAbrufAnzTage");
    edFEAbrufAnzTage->setRange(1, 999);
    m_zeitraum = new QButtonGroup(this);
    int id = 0;
    // The ids follow this order and are what Zeitraum stores: 0 whole period, 1 last download
    // according to the unit, 2 last download according to the vehicle record, 3 the last days.
    // Reordering the list would change the meaning of saved records.
    for (QRadioButton *r : {cbFEAbrufAlles, cbFEAbrufLtFE, cbFEAbrufLtStamm, cbFEAbrufAnzTage})
        m_zeitraum->addButton(r, id++);
    zeitraum->addWidget(cbFEAbrufAlles);
    zeitraum->addWidget(cbFEAbrufLtFE);
    zeitraum->addWidget(cbFEAbrufLtStamm);
    auto *tage = new QHBoxLayout;
    tage->addWidget(cbFEAbrufAnzTage);
    tage->addWidget(edFEAbrufAnzTage);
    tage->addWidget(new QLabel(Tr("Tage"), paDaten));
    tage->addStretch();
    zeitraum->addLayout(tage);
    haupt->addLayout(zeitraum);
    cbFEBlock3 = Benannt(new QCheckBox(Tr("Block 3"), paDaten), "cbFEBlock3");
    cbFEBlock4 = Benannt(new QCheckBox(Tr("Block 4"), paDaten), "cbFEBlock4");
    cbFEBlock5 = Benannt(new QCheckBox(Tr("Block 5"), paDaten), "cbFEBlock5");
    cbFKAbruf = Benannt(new QCheckBox(Tr("Abruf Fahrerkarte"), paDaten), "cbFKAbruf");
    for (QCheckBox *c : {cbFEBlock3, cbFEBlock4, cbFEBlock5, cbFKAbruf})
        haupt->addWidget(c);
    // The block check boxes keep their values per user.
    for (QCheckBox *c : {cbFEBlock2, cbFEBlock3, cbFEBlock4, cbFEBlock5})
        c->setProperty("SaveProperty", true);
    auto *signatur = new QGroupBox(Tr("Bei Signaturfehler"), paDaten);
    auto *sl = new QVBoxLayout(signatur);
    cbVASignaturfehler = Benannt(new QComboBox(signatur), "cbVASignaturfehler");
    // The index is stored as BeiSignaturfehler: 0 archives anyway, 1 puts the file into the import
    // folder. New entries belong at the end.
    cbVASignaturfehler->addItems({Tr("Daten trotzdem archivieren"),
                                  Tr("Daten als Datei in Importverzeichnis ablegen (zur weiteren "
                                     "manuellen Verarbeitung)")});
    sl->addWidget(cbVASignaturfehler);
    haupt->addWidget(signatur);
    auto *kanaele = new QHBoxLayout;
    kanaele->addWidget(new QLabel(Tr("Anzahl Kanäle"), paDaten));
    edAnzahlKanaele = Benannt(new QSpinBox(paDaten), "edAnzahlKanaele");
    edAnzahlKanaele->setRange(1, 6);
    // The user can't change the number of channels here; the loaded value is only shown and
    // written back on saving, held within 1 to 6 by the range.
    edAnzahlKanaele->setEnabled(false);
    kanaele->addWidget(edAnzahlKanaele);
    kanaele->addStretch();
    haupt->addLayout(kanaele);
    bbSpeichern = Benannt(new QPushButton(Tr("S&peichern"), paDaten), "bbSpeichern");
    haupt->addWidget(bbSpeichern);

    // toggled also fires when code calls setChecked, so loading a record reaches Geaendert just as
    // a click does.
    for (QCheckBox *c : {cbFEAbruf, cbFEBlock2, cbFEBlock3, cbFEBlock4, cbFEBlock5, cbFKAbruf})
        connect(c, &QCheckBox::toggled, this, &TfoSerienimportFEEinstellungen::Geaendert);
    connect(m_zeitraum, &QButtonGroup::idToggled, this, [this] { Geaendert(); });
    connect(edFEAbrufAnzTage, &QSpinBox::valueChanged, this,
            &TfoSerienimportFEEinstellungen::Geaendert);
    connect(cbVASignaturfehler, &QComboBox::currentIndexChanged, this,
            &TfoSerienimportFEEinstellungen::Geaendert);
    connect(bbSpeichern, &QPushButton::clicked, this,
            &TfoSerienimportFEEinstellungen::bbSpeichernClick);
}

void TfoSerienimportFEEinstellungen::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // Must be set before the first setter below, or loading would enable the save button. Without
    // a tenant the controls show the record's initial values.
    m_laden = true;
    TRecEinstellungenSerienimportFE rec;
    if (Mandant) {
        tuEinstellungen e(m_connection);
        e.GetSerienimportFE(Mandant->Rec.Mandant, rec);
    }
    cbFEAbruf->setChecked(rec.AbrufFahrzeugeinheit);
    cbFEBlock2->setChecked(rec.Block2);
    // An id outside 0 to 3 has no button; the choice already shown then stays.
    if (QAbstractButton *b = m_zeitraum->button(rec.Zeitraum))
        b->setChecked(true);
    // The spin box clamps to its range, so a stored 0 appears as 1 and 1500 as 999.
    edFEAbrufAnzTage->setValue(rec.Tage);
    cbFEBlock3->setChecked(rec.Block3);
    cbFEBlock4->setChecked(rec.Block4);
    cbFEBlock5->setChecked(rec.Block5);
    cbFKAbruf->setChecked(rec.AbrufFahrerkarte);
    edAnzahlKanaele->setValue(rec.Kanaele);
    cbVASignaturfehler->setCurrentIndex(rec.BeiSignaturfehler == 1 ? 1 : 0);
    m_laden = false;
    // Freigaben is called once more because setters that change nothing emit no signal, and the
    // enabled states would then not be worked out.
    bbSpeichern->setEnabled(false);
    Freigaben();
}

// Disabled controls keep their values and are still saved, so switching the vehicle unit off and
// on again loses no choices. The driver card box does not depend on the vehicle unit.
void TfoSerienimportFEEinstellungen::Freigaben()
{
    const bool fe = cbFEAbruf->isChecked();
    for (QCheckBox *c : {cbFEBlock2, cbFEBlock3, cbFEBlock4, cbFEBlock5})
        c->setEnabled(fe);
    // The period belongs to block 2 alone. With the unit on but block 2 off, the four radio
    // buttons and the day count are all disabled.
    const bool zeitraum = fe && cbFEBlock2->isChecked();
    for (QAbstractButton *b : m_zeitraum->buttons())
        b->setEnabled(zeitraum);
    edFEAbrufAnzTage->setEnabled(zeitraum && cbFEAbrufAnzTage->isChecked());
}

void TfoSerienimportFEEinstellungen::Geaendert()
{
    Freigaben();
    if (!m_laden)
        bbSpeichern->setEnabled(true);
}

void TfoSerienimportFEEinstellungen::bbSpeichernClick()
{
    TRecEinstellungenSerienimportFE rec;
    rec.AbrufFahrzeugeinheit = cbFEAbruf->isChecked();
    rec.Block2 = cbFEBlock2->isChecked();
    // checkedId is -1 when no button is checked; that is stored as 0, the whole period.
    rec.Zeitraum = std::max(0, m_zeitraum->checkedId());
    rec.Tage = edFEAbrufAnzTage->value();
    rec.Block3 = cbFEBlock3->isChecked();
    rec.Block4 = cbFEBlock4->isChecked();
    rec.Block5 = cbFEBlock5->isChecked();
    rec.AbrufFahrerkarte = cbFKAbruf->isChecked();
    rec.Kanaele = edAnzahlKanaele->value();
    rec.BeiSignaturfehler = cbVASignaturfehler->currentIndex();
    if (Mandant) {
        tuEinstellungen e(m_connection);
        e.SetSerienimportFE(Mandant->Rec.Mandant, rec);
    }
    // Clears the mark for unsaved edits before the window closes, so DarfSchliessen has nothing
    // left to ask about.
    bbSpeichern->setEnabled(false);
    accept();
}

// Any answer other than Yes keeps the window open.
bool TfoSerienimportFEEinstellungen::DarfSchliessen()
{
    if (!bbSpeichern->isEnabled())
        return true;
    return ShowUserMessage(27, mtConfirmation, {mbNo, mbYes}) == mrYes;
}

void TfoSerienimportFEEinstellungen::closeEvent(QCloseEvent *event)
{
    if (!DarfSchliessen()) {
        // An ignored close event leaves the window open with its edits.
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}

// Cancelling a dialog, for instance with Escape, arrives here and not first at closeEvent, so the
// question is needed in both places.
void TfoSerienimportFEEinstellungen::reject()
{
    if (DarfSchliessen())
        TfoAbsCustomSub::reject();
}
