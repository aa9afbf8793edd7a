/*
 * The settings dialog of the import, built in code and working on its own copy of the settings.
 * FormShow puts the copy into the controls, the change handlers enable or lock controls according
 * to mode, variant and source, and bbSpeichernClick checks the input, copies it back and closes
 * with mrOk. Nothing is written to disk here. The handlers all end in cbMandantChange, which
 * enables the save button unless m_zeigt says that the dialog itself is filling the controls.
 */
#include "fo_DROVANA_IMP_Einstellungen.h"

#include "C1050C.h"
#include "C1060C.h"
#include "c0150c.h"
#include "import_protocol.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the control in its own type, so creating, naming and assigning
// fit in one expression.
template <class T> T *benannt(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The caption comes as UTF-8 because several of them contain umlauts.
QCheckBox *pruefbox(QWidget *eltern, const char *name, const char *text)
{
    return benannt(new QCheckBox(TranslateText(QString::fromUtf8(text)), eltern), name);
}

} // namespace

TfoDROVANA_IMP_Einstellungen::TfoDROVANA_IMP_Einstellungen(
    const WindowSession &session, const TRecImpEinstellungen &einstellungen, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_einstellungen(einstellungen)
{
    setObjectName(QStringLiteral("TfoDROVANA_IMP_Einstellungen"));
    setWindowTitle(QStringLiteral("DRO|VANA_IMP Einstellungen [00010]"));

    auto *spalten = new QVBoxLayout(paDaten);
    auto *allgemein =
        benannt(new QGroupBox(TranslateText(QStringLiteral("Allgemein")), paDaten), "gbAllgemein");
    auto *form = new QFormLayout(allgemein);
    cbMandant = benannt(new QComboBox(allgemein), "cbMandant");
    cbVariante = benannt(new QComboBox(allgemein), "cbVariante");
    cbModus = benannt(new QComboBox(allgemein), "cbModus");
    edModusUhrzeit = benannt(new TZeitEdit(allgemein), "edModusUhrzeit");
    cbModusStart = pruefbox(allgemein, "cbModusStart", "sofort starten");
    cbModusClose = pruefbox(allgemein, "cbModusClose", "nach Import Programm beenden");
    form->addRow(TranslateText(QStringLiteral("Mandant aus")), cbMandant);
    form->addRow(TranslateText(QStringLiteral("Variante")), cbVariante);
    form->addRow(TranslateText(QStringLiteral("Modus")), cbModus);
    auto *zeit = new QHBoxLayout;
    zeit->addWidget(edModusUhrzeit);
    zeit->addWidget(cbModusStart);
    zeit->addWidget(cbModusClose);
    zeit->addStretch();
    form->addRow(TranslateText(QStringLiteral("Uhrzeit")), zeit);
    auto *umfang = new QGridLayout;
    cbImportMandanten = pruefbox(allgemein, "cbImportMandanten", "Mandanten");
    cbImportFahrer = pruefbox(allgemein, "cbImportFahrer", "Fahrer");
    cbImportFahrzeuge = pruefbox(allgemein, "cbImportFahrzeuge", "Fahrzeuge");
    cbImportWhitelist = pruefbox(allgemein, "cbImportWhitelist", "Whitelist");
    cbImportSBEvents = pruefbox(allgemein, "cbImportSBEvents", "Schaublätter/Fahrertätigkeiten");
    cbImportSBBmp = pruefbox(allgemein, "cbImportSBBmp", "Schaublatt-Fotos (Bitmap)");
    cbImportSZ = pruefbox(allgemein, "cbImportSZ", "Sonstige Zeiten");
    cbImportFK = pruefbox(allgemein, "cbImportFK", "Fahrerkarten (C-Dateien)");
    cbImportFE = pruefbox(allgemein, "cbImportFE", "Massenspeicher (M-Dateien)");
    cbImportEditDDD = pruefbox(allgemein, "cbImportEditDDD", "Manuell geänderte Digitale Daten");
    const QList<QCheckBox *> boxen = {cbImportMandanten, cbImportFahrer, cbImportFahrzeuge,
                                      cbImportSBEvents,  cbImportSBBmp,  cbImportSZ,
                                      cbImportFK,        cbImportFE,     cbImportEditDDD};
    // Filled column by column with five rows each: box 7 lands in row 2 of column 1. Nine boxes
    // leave the last cell free, and a tenth would fit without changing the formula; an eleventh
    // would open a third column.
    for (int i = 0; i < boxen.size(); ++i)
        umfang->addWidget(boxen[i], i % 5, i / 5);
    umfang->addWidget(cbImportWhitelist, 5, 0);
    form->addRow(TranslateText(QStringLiteral("Umfang")), umfang);
    // Master data and chart discs are always imported; the whitelist has no function.
    for (QCheckBox *b : {cbImportMandanten, cbImportFahrer, cbImportFahrzeuge, cbImportSBEvents}) {
        b->setChecked(true);
        b->setEnabled(false);
    }
    cbImportWhitelist->setVisible(false);
    cbImportWhitelist->setEnabled(false);

    auto *importdatei = benannt(
        new QGroupBox(TranslateText(QStringLiteral("Importdatei")), paDaten), "gbImportdatei");
    auto *quelle = new QGridLayout(importdatei);
    rbVerzeichnis =
        benannt(new QRadioButton(TranslateText(QStringLiteral("Verzeichnis")), importdatei),
                "rbVerzeichnis");
    rbDatei =
        benannt(new QRadioButton(TranslateText(QStringLiteral("Datei")), importdatei), "rbDatei");
    // The same numbers as Typ in the settings: 0 folder, 1 file.
    rbVerzeichnis->setProperty("Tag", 0);
    rbDatei->setProperty("Tag", 1);
    edVerzeichnis = benannt(new THVerzeichnisEdit(importdatei), "edVerzeichnis");
    edVerzeichnis->SetAcceptFiles(true);
    edDatei = benannt(new THDateiEdit(importdatei), "edDatei");
    edDatei->DefaultExt = QStringLiteral("txt");
    edDatei->Filter =
        TranslateText(QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"));
    edDatei->DialogTitle = TranslateText(QStringLiteral("Datei auswählen ..."));
    edDatei->OnBeforeDialog = [this](QString &name, bool &action) {
        edDateiBeforeDialog(name, action);
    };
    cbDateiStatus = benannt(new THRadioGroup(importdatei), "cbDateiStatus");
    cbDateiStatus->SetColumns(3);
    cbDateiStatus->setTitle(
        TranslateText(QStringLiteral("Datei(en) nach erfolgreichem Import...")));
    cbIndexFehler =
        pruefbox(importdatei, "cbIndexFehler", "Doppelte Datensätze ignorieren (Index-Fehler)");
    quelle->addWidget(rbVerzeichnis, 0, 0);
    quelle->addWidget(edVerzeichnis, 0, 1);
    quelle->addWidget(rbDatei, 1, 0);
    quelle->addWidget(edDatei, 1, 1);
    quelle->addWidget(cbDateiStatus, 2, 0, 1, 2);
    quelle->addWidget(cbIndexFehler, 3, 0, 1, 2);
    quelle->setColumnStretch(1, 1);
    spalten->addWidget(allgemein);
    spalten->addWidget(importdatei);

    bbSpeichern = benannt(new QPushButton(TranslateText(QStringLiteral("S&peichern")), SpeedPanel),
                          "bbSpeichern");
    bbSpeichern->setToolTip(TranslateText(QStringLiteral("Einstellungen speichern")));
    // Without a layout the button is still a child of SpeedPanel, only not arranged by it.
    if (SpeedPanel->layout())
        SpeedPanel->layout()->addWidget(bbSpeichern);
    connect(bbSpeichern, &QPushButton::clicked, this,
            &TfoDROVANA_IMP_Einstellungen::bbSpeichernClick);

    // Comes before the connections below: the first entry added to an empty combo box changes its
    // index and would otherwise run the handlers.
    FuelleListen();
    connect(cbModus, &QComboBox::currentIndexChanged, this,
            &TfoDROVANA_IMP_Einstellungen::cbModusChange);
    connect(cbVariante, &QComboBox::currentIndexChanged, this,
            &TfoDROVANA_IMP_Einstellungen::cbVarianteChange);
    // clicked is sent for a click by the user but not for setChecked, so code that sets a radio
    // button has to call rbVerzeichnisClick itself.
    for (QRadioButton *rb : {rbVerzeichnis, rbDatei})
        connect(rb, &QRadioButton::clicked, this,
                &TfoDROVANA_IMP_Einstellungen::rbVerzeichnisClick);
    // Every other control only marks the values as changed.
    connect(cbMandant, &QComboBox::currentIndexChanged, this,
            &TfoDROVANA_IMP_Einstellungen::cbMandantChange);
    // toggled and textChanged also fire when the program sets a value; this is what m_zeigt is
    // there to filter out. The boxes for master data and chart discs are missing from the list
    // because they are locked.
    for (QCheckBox *b : {cbModusStart, cbModusClose, cbImportSBBmp, cbImportSZ, cbImportFK,
                         cbImportFE, cbImportEditDDD, cbIndexFehler})
        connect(b, &QCheckBox::toggled, this, &TfoDROVANA_IMP_Einstellungen::cbMandantChange);
    // The casts give the three different edit classes the common type the list needs.
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(edModusUhrzeit), static_cast<QLineEdit *>(edVerzeichnis),
          static_cast<QLineEdit *>(edDatei)})
        connect(e, &QLineEdit::textChanged, this, &TfoDROVANA_IMP_Einstellungen::cbMandantChange);
    connect(cbDateiStatus, &THRadioGroup::Click, this,
            &TfoDROVANA_IMP_Einstellungen::cbMandantChange);
}

TfoDROVANA_IMP_Einstellungen::~TfoDROVANA_IMP_Einstellungen() = default;

void TfoDROVANA_IMP_Einstellungen::FormShow()
{
    TfoAbsCustomSub::FormShow();
    ZeigeWerte();
    // After ZeigeWerte, so the dialog opens with nothing to save.
    bbSpeichern->setEnabled(false);
}

// For tenant rule and mode the position in the list is the stored number, so the order of entries
// must not change. The variant carries its number as item data and is found by that instead.
void TfoDROVANA_IMP_Einstellungen::FuelleListen()
{
    cbMandant->clear();
    for (int i = 0; i < 3; ++i)
        cbMandant->addItem(MandantAusText(i));
    cbVariante->clear();
    for (int i = 0; i < 3; ++i)
        cbVariante->addItem(VarianteText(i), i);
    cbModus->clear();
    for (int i = 0; i < 3; ++i)
        cbModus->addItem(ModusText(i));
    cbDateiStatus->SetItems({DateiStatusText(0), DateiStatusText(1), DateiStatusText(2)});
    cbDateiStatus->SetItemIndex(1);
}

// Shows the stored values. Numbers outside a list's range, as a hand-edited file may hold, fall
// back to a valid entry, for example a Mandant of 5 to entry 0.
void TfoDROVANA_IMP_Einstellungen::ZeigeWerte()
{
    const TRecImpEinstellungen &e = m_einstellungen;
    // Held until the end of the method, since nearly every setter below sends a change signal.
    m_zeigt = true;
    cbMandant->setCurrentIndex(e.Mandant >= 0 && e.Mandant < 3 ? e.Mandant : 0);
    const int variante = cbVariante->findData(e.Variante);
    // findData gives -1 for an unknown variant, which would leave the combo box empty.
    cbVariante->setCurrentIndex(variante >= 0 ? variante : 0);
    cbImportMandanten->setChecked(true);
    cbImportFahrer->setChecked(true);
    cbImportFahrzeuge->setChecked(true);
    cbImportSBEvents->setChecked(true);
    cbImportSBBmp->setChecked(e.SchaublattBmp);
    cbImportSZ->setChecked(e.SonstigeZeiten);
    cbImportFK->setChecked(e.Fahrerkarten);
    cbImportFE->setChecked(e.Massenspeicher);
    cbImportEditDDD->setChecked(e.EditDigitaleDaten);
    cbModus->setCurrentIndex(e.Modus >= 0 && e.Modus < 3 ? e.Modus : 0);
    edModusUhrzeit->SetValue(e.ModusUhrzeit);
    cbModusStart->setChecked(e.ModusStart == 1);
    cbModusClose->setChecked(e.ModusClose == 1);
    edVerzeichnis->SetVerzeichnisName(e.Verzeichnis);
    // Each variant remembers its own file. qBound keeps the index inside the three entries: -1
    // gives 0, and 7 gives 2.
    edDatei->SetText(e.DateiVariante[std::size_t(qBound(0, e.Variante, 2))]);
    (e.Typ == 1 ? rbDatei : rbVerzeichnis)->setChecked(true);
    // Needed because setChecked sends no clicked; it opens the edit of the chosen source and locks
    // the other.
    rbVerzeichnisClick();
    // An unknown status becomes 1, rename, and so never leads to deletion.
    cbDateiStatus->SetItemIndex(e.Status >= 0 && e.Status < 3 ? e.Status : 1);
    cbIndexFehler->setChecked(e.Index == 1);
    // Both are called directly, because setting a combo box to the index it already has sends no
    // signal and the locked state of the controls would not follow.
    cbVarianteChange();
    cbModusChange();
    m_zeigt = false;
}

// Locks or opens an edit and shows it by colour: white when open, the dialog's window colour when
// locked, so that it blends into the background.
void TfoDROVANA_IMP_Einstellungen::setzeFarbe(QWidget *edit, bool aktiv)
{
    edit->setEnabled(aktiv);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, aktiv ? QColor(Qt::white) : palette().color(QPalette::Window));
    edit->setPalette(p);
}

// Locks the three dependent controls first, then opens those of the chosen mode. Automatic (1)
// opens cbModusClose and clears cbModusStart; daily (2) opens the time and cbModusStart and clears
// cbModusClose, so the two ticks are not carried from one mode into the other. By hand (0) opens
// none and leaves the ticks as they stand.
void TfoDROVANA_IMP_Einstellungen::cbModusChange()
{
    setzeFarbe(edModusUhrzeit, false);
    cbModusStart->setEnabled(false);
    cbModusClose->setEnabled(false);
    switch (cbModus->currentIndex()) {
    case 1:
        cbModusClose->setEnabled(true);
        cbModusStart->setChecked(false);
        break;
    case 2:
        cbModusStart->setEnabled(true);
        setzeFarbe(edModusUhrzeit, true);
        cbModusClose->setChecked(false);
        break;
    default:
        break;
    }
    cbMandantChange();
}

// Puts the scope boxes into a base state and then applies the variant. Variant 0 opens the photos
// only, variant 1 opens and ticks the four movement boxes as well, variant 2 ticks other times but
// keeps it locked. The user's own ticks do not survive a change: going from 1 to 0 and back ticks
// all four again.
void TfoDROVANA_IMP_Einstellungen::cbVarianteChange()
{
    for (QCheckBox *b : {cbImportSZ, cbImportFK, cbImportFE, cbImportEditDDD}) {
        b->setEnabled(false);
        b->setChecked(false);
    }
    cbImportSBBmp->setEnabled(false);
    // Undoes the locks of variant 2 when the user leaves it.
    cbIndexFehler->setEnabled(true);
    rbVerzeichnis->setEnabled(true);
    switch (cbVariante->currentData().toInt()) {
    case 0:
        cbImportSBBmp->setEnabled(true);
        break;
    case 1:
        for (QCheckBox *b : {cbImportSZ, cbImportFK, cbImportFE, cbImportEditDDD}) {
            b->setEnabled(true);
            b->setChecked(true);
        }
        cbImportSBBmp->setEnabled(true);
        break;
    case 2:
        // Delivered other-times files come one at a time.
        rbDatei->setChecked(true);
        // Locked only after the file button above has taken over the selection, so the choice does
        // not rest on a locked button.
        rbVerzeichnis->setEnabled(false);
        // The switch was made by code, so the two edits have to be updated by hand.
        rbVerzeichnisClick();
        cbImportSZ->setChecked(true);
        cbIndexFehler->setEnabled(false);
        break;
    default:
        break;
    }
    cbMandantChange();
}

// The two buttons exclude each other, so the state of one decides both edits: exactly one is open.
void TfoDROVANA_IMP_Einstellungen::rbVerzeichnisClick()
{
    const bool verzeichnis = rbVerzeichnis->isChecked();
    setzeFarbe(edVerzeichnis, verzeichnis);
    setzeFarbe(edDatei, !verzeichnis);
    cbMandantChange();
}

// The common end of all change handlers. While ZeigeWerte runs, changes come from the program and
// do not count.
void TfoDROVANA_IMP_Einstellungen::cbMandantChange()
{
    if (!m_zeigt)
        bbSpeichern->setEnabled(true);
}

void TfoDROVANA_IMP_Einstellungen::edDateiBeforeDialog(QString &name, bool &action)
{
    Q_UNUSED(name);
    action = true;
    const QFileInfo datei(edDatei->FileName());
    // Opens in the folder of the entered file if that folder exists; the file itself may be
    // missing. The test for an empty name is needed because an empty path stands for the current
    // folder, which exists, and would hide the program folder.
    edDatei->InitialDir = !edDatei->FileName().isEmpty() && datei.absoluteDir().exists()
                              ? datei.absolutePath()
                              : GetProgramDir();
}

// Checks only the source that is selected, so the other edit may stay empty. Text made of blanks
// counts as empty; whether the folder or file exists is not tested.
bool TfoDROVANA_IMP_Einstellungen::CheckPlausibilitaet()
{
    // Removes the entries of the previous attempt, which would otherwise make KeineFehler fail
    // again.
    ClearFehler();
    if (rbVerzeichnis->isChecked() && edVerzeichnis->text().trimmed().isEmpty())
        AddFehler(TranslateText(QStringLiteral("(003) Keine Importverzeichnis ausgewählt")),
                  edVerzeichnis);
    if (rbDatei->isChecked() && edDatei->text().trimmed().isEmpty())
        AddFehler(TranslateText(QStringLiteral("(004) Keine Importdatei ausgewählt")), edDatei);
    return KeineFehler();
}

void TfoDROVANA_IMP_Einstellungen::bbSpeichernClick()
{
    // With errors the dialog stays open and m_einstellungen keeps its old values.
    if (!CheckPlausibilitaet())
        return;
    // Only fields with a control of their own are overwritten. Others, such as ImportMandant and
    // Datei, keep what the constructor received. Locked boxes are taken over with the tick they
    // show.
    TRecImpEinstellungen &e = m_einstellungen;
    e.Mandant = cbMandant->currentIndex();
    // Read from the item data, matching findData in ZeigeWerte.
    e.Variante = cbVariante->currentData().toInt();
    e.SchaublattBmp = cbImportSBBmp->isChecked();
    e.SonstigeZeiten = cbImportSZ->isChecked();
    e.Fahrerkarten = cbImportFK->isChecked();
    e.Massenspeicher = cbImportFE->isChecked();
    e.EditDigitaleDaten = cbImportEditDDD->isChecked();
    e.Modus = cbModus->currentIndex();
    e.ModusUhrzeit = edModusUhrzeit->Value();
    e.ModusStart = cbModusStart->isChecked() ? 1 : 0;
    e.ModusClose = cbModusClose->isChecked() ? 1 : 0;
    e.Verzeichnis = edVerzeichnis->text().trimmed();
    // The file edit's text becomes the file of the variant chosen now.
    e.DateiVariante[std::size_t(qBound(0, e.Variante, 2))] = edDatei->text().trimmed();
    e.Typ = rbVerzeichnis->isChecked() ? 0 : 1;
    e.Status = cbDateiStatus->ItemIndex();
    e.Index = cbIndexFehler->isChecked() ? 1 : 0;
    // Comes last, so whoever reacts to the end of the dialog finds the record complete.
    done(mrOk);
}
