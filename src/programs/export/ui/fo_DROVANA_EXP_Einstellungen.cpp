/*
 * Lets the user edit the export settings in a modal dialog that works on its own record, m_rec. On
 * showing, the lists are filled first, then the record is loaded into the controls; choosing a
 * variant applies a row of defaults that also decides which controls are enabled. Small change
 * handlers keep dependent controls and the two example labels in step, and they run for changes
 * made by code as well as by the user. Saving checks the input, copies the controls back into
 * m_rec and accepts; m_laden keeps the loading phase from counting as a user change.
 */
#include "fo_DROVANA_EXP_Einstellungen.h"

#include "C1050C.h"
#include "C1060C.h"
#include "c0150c.h"
#include "c1010c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// The literals contain umlauts as UTF-8 bytes, so they are decoded explicitly before the lookup.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** Defaults of a variant: scope, scope enabled, mode, period enabled, start/close, folder
 *  enabled, CSV, tenant in name and its enabling, .jpg and encryption enabled, unticked. */
struct VariantenVorgabe
{
    // The numbers for scope, mode and tenant are list indexes, passed directly to setCurrentIndex,
    // so they depend on the order in which those lists are filled.
    int umfang;
    bool umfangAn;
    int modus;
    bool zeitraumAn;
    bool startClose;
    bool verzeichnisAn;
    bool csv;
    int mandant;
    bool mandantAn;
    bool optionenAn;
    bool optionenAus;
};

// The row number is the variant number, so a new variant needs its row at the same position, and
// ExportVariantCount must not exceed the seven rows. Row 3, for example, preselects mode 1, ticks
// start and close, and is the only one to enable period, folder and tenant. Row 5 sets the scope
// to index 2 and locks it. Rows 4 and 5 disable the two option boxes but leave their ticks as they
// are.
const VariantenVorgabe Vorgaben[7] = {
    {0, true, 0, false, false, false, true, 0, false, false, true},
    {0, true, 0, false, false, false, false, 0, false, true, false},
    {0, true, 0, false, false, false, false, 0, false, true, false},
    {0, true, 1, true, true, true, true, 1, true, true, false},
    {0, true, 1, false, true, false, true, 0, false, false, false},
    {2, false, 1, false, true, false, true, 0, false, false, false},
    {0, true, 0, false, false, false, true, 0, false, false, true},
};

// Sets the edit's background from its enabled state at this moment, so it has to be called again
// after each setEnabled. Enabled edits get the window colour at double brightness, which turns a
// light grey such as 240 into white; disabled ones get the button colour.
void Farbe(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, w->isEnabled() ? w->palette().color(QPalette::Window).lighter(200)
                                              : w->palette().color(QPalette::Button));
    w->setPalette(p);
}

} // namespace

// Builds the controls and connects them, but fills in no settings; that waits for FormShow. An
// empty now falls back to the system clock, while a caller that passes its own function fixes the
// date used in the examples and in the saved record.
TfoDROVANA_EXP_Einstellungen::TfoDROVANA_EXP_Einstellungen(
    const WindowSession &session, const DrovanaExp::TRecEinstellungen &einstellungen,
    const QString &programDir, std::function<TDateTime()> now, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_rec(einstellungen), m_programDir(programDir),
      m_now(now ? std::move(now) : std::function<TDateTime()>([] { return Now(); }))
{
    setObjectName(QStringLiteral("foDROVANA_EXP_Einstellungen"));
    setWindowTitle(QStringLiteral("DRO|VANA_EXP Einstellungen [00010]"));
    auto *spalte = new QVBoxLayout(paDaten);

    auto *gbAllgemein = new QGroupBox(Tr("Allgemein"), paDaten);
    gbAllgemein->setObjectName(QStringLiteral("gbAllgemein"));
    auto *form = new QFormLayout(gbAllgemein);
    cbVariante = new THValComboBox(gbAllgemein);
    cbVariante->setObjectName(QStringLiteral("cbVariante"));
    form->addRow(Tr("Variante"), cbVariante);
    cbUmfang = new QComboBox(gbAllgemein);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    form->addRow(Tr("Umfang"), cbUmfang);
    cbModus = new QComboBox(gbAllgemein);
    cbModus->setObjectName(QStringLiteral("cbModus"));
    form->addRow(Tr("Modus"), cbModus);
    edUhrzeit = new TZeitEdit(gbAllgemein);
    edUhrzeit->setObjectName(QStringLiteral("edUhrzeit"));
    edUhrzeit->SetTrennerZeit(QLatin1Char(':'));
    form->addRow(Tr("Uhrzeit"), edUhrzeit);
    auto *countdown = new QHBoxLayout();
    edCountdown = new TGanzzahlEdit(gbAllgemein);
    edCountdown->setObjectName(QStringLiteral("edCountdown"));
    edCountdown->SetMinValue(0);
    edCountdown->SetMaxValue(180);
    // Only a starting value, as is the 56 for the days further down: LadeEinstellungen replaces
    // both with the record's values.
    edCountdown->SetValue(20);
    countdown->addWidget(edCountdown);
    countdown->addWidget(new QLabel(Tr("Sekunden"), gbAllgemein));
    countdown->addStretch();
    form->addRow(Tr("Countdown"), countdown);
    cbModusStart = new QCheckBox(Tr("sofort starten"), gbAllgemein);
    cbModusStart->setObjectName(QStringLiteral("cbModusStart"));
    cbModusClose = new QCheckBox(Tr("nach Export Programm beenden"), gbAllgemein);
    cbModusClose->setObjectName(QStringLiteral("cbModusClose"));
    form->addRow(QString(), cbModusStart);
    form->addRow(QString(), cbModusClose);
    auto *zeitraum = new QHBoxLayout();
    cbModusZeitraum = new QComboBox(gbAllgemein);
    cbModusZeitraum->setObjectName(QStringLiteral("cbModusZeitraum"));
    edModusZeitraumAb = new TGanzzahlEdit(gbAllgemein);
    edModusZeitraumAb->setObjectName(QStringLiteral("edModusZeitraumAb"));
    edModusZeitraumAb->SetMinValue(0);
    edModusZeitraumAb->SetMaxValue(999);
    edModusZeitraumAb->setMaxLength(3);
    edModusZeitraumAb->SetValue(56);
    zeitraum->addWidget(cbModusZeitraum, 1);
    zeitraum->addWidget(new QLabel(Tr("und"), gbAllgemein));
    zeitraum->addWidget(edModusZeitraumAb);
    zeitraum->addWidget(new QLabel(Tr("Tagen in die Vergangenheit"), gbAllgemein));
    form->addRow(Tr("Zeitraum"), zeitraum);
    laBeispielZeitraum = new QLabel(Tr("Bsp.: 00.00.0000 - 00.00.0000"), gbAllgemein);
    laBeispielZeitraum->setObjectName(QStringLiteral("laBeispielZeitraum"));
    form->addRow(QString(), laBeispielZeitraum);
    spalte->addWidget(gbAllgemein);

    auto *gbExport = new QGroupBox(Tr("Exportdatei"), paDaten);
    gbExport->setObjectName(QStringLiteral("gbExportdatei"));
    auto *ex = new QFormLayout(gbExport);
    edVerzeichnis = new THVerzeichnisEdit(gbExport);
    edVerzeichnis->setObjectName(QStringLiteral("edVerzeichnis"));
    ex->addRow(Tr("Verzeichnis"), edVerzeichnis);
    edDatei = new THDateiEdit(gbExport);
    edDatei->setObjectName(QStringLiteral("edDatei"));
    edDatei->DefaultExt = QStringLiteral("txt");
    edDatei->Filter = Tr("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*");
    edDatei->DialogTitle = Tr("Datei auswählen ...");
    edDatei->SetAcceptFiles(true);
    ex->addRow(Tr("Datei"), edDatei);
    cbDateiMandant = new QComboBox(gbExport);
    cbDateiMandant->setObjectName(QStringLiteral("cbDateiMandant"));
    cbDateiMandant->addItems({Tr("kein Mandant im Dateinamen"), Tr("Mandant im Dateinamen ")});
    ex->addRow(Tr("Mandant"), cbDateiMandant);
    laBeispielDatei = new QLabel(Tr("Bsp.:"), gbExport);
    laBeispielDatei->setObjectName(QStringLiteral("laBeispielDatei"));
    ex->addRow(QString(), laBeispielDatei);
    rgStatus = new THRadioGroup(gbExport);
    rgStatus->setObjectName(QStringLiteral("rgStatus"));
    rgStatus->setTitle(Tr("Falls Datei vorhanden..."));
    // The five texts are fixed: the buttons are made with the window, not when it shows.
    QStringList status;
    // The count has to agree with the range 0 to 4 to which LadeEinstellungen clamps the stored
    // status.
    for (int i = 0; i < 5; ++i)
        status << ::StatusText(i);
    rgStatus->SetItems(status);
    ex->addRow(Tr("Status"), rgStatus);
    auto *optionen = new QVBoxLayout();
    cbSchaublatt = new QCheckBox(Tr("Schaublätter exportieren (.jpg)"), gbExport);
    cbSchaublatt->setObjectName(QStringLiteral("cbSchaublatt"));
    cbOption = new QCheckBox(Tr("Schaublattdateien/Digitale Dateien verschlüsseln"), gbExport);
    cbOption->setObjectName(QStringLiteral("cbOption"));
    // Both stay off until cbVarianteChange enables them for a variant whose defaults allow it.
    cbSchaublatt->setEnabled(false);
    cbOption->setEnabled(false);
    optionen->addWidget(cbSchaublatt);
    optionen->addWidget(cbOption);
    ex->addRow(Tr("Option"), optionen);
    auto *standort = new QHBoxLayout();
    edStandort = new TGanzzahlEdit(gbExport);
    edStandort->setObjectName(QStringLiteral("edStandort"));
    edStandort->SetMinValue(0);
    edStandort->SetMaxValue(999999);
    edStandort->setMaxLength(6);
    edStandort->setAlignment(Qt::AlignRight);
    standort->addWidget(edStandort);
    standort->addWidget(new QLabel(
        Tr("(Standort wird in Dateinamen übernommen, z.B. DROVANA_0011_<Datum/Zeit>.txt)"),
        gbExport));
    standort->addStretch();
    ex->addRow(Tr("Standort"), standort);
    spalte->addWidget(gbExport);

    bbSpeichern = new QPushButton(Tr("S&peichern"), SpeedPanel);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setToolTip(Tr("Einstellungen speichern"));
    bbSpeichern->setEnabled(false);
    // Inserts before the last item, which stays at the end. With an empty layout the index would
    // be -1, which Qt treats as append.
    if (auto *knoepfe = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        knoepfe->insertWidget(knoepfe->count() - 1, bbSpeichern);
    connect(bbSpeichern, &QPushButton::clicked, this,
            &TfoDROVANA_EXP_Einstellungen::bbSpeichernClick);

    // Every edit, list and check box enables "S&peichern" when the user changes it.
    for (QComboBox *c : {cbUmfang, cbModus, cbModusZeitraum, cbDateiMandant})
        connect(c, &QComboBox::activated, this, [this] { Geaendert(); });
    // textEdited fires for typing but not for text set by code, so loading values does not look
    // like a change by the user. The same holds for activated on the lists and clicked on the
    // check boxes.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{
             edUhrzeit, edCountdown, edModusZeitraumAb, edVerzeichnis, edDatei, edStandort})
        connect(e, &QLineEdit::textEdited, this, [this] { Geaendert(); });
    for (QCheckBox *c : {cbModusStart, cbModusClose, cbSchaublatt, cbOption})
        connect(c, &QCheckBox::clicked, this, [this] { Geaendert(); });
    connect(rgStatus, &THRadioGroup::Click, this, [this] { Geaendert(); });
    // Uses activated, because applying the defaults on a change made by code would overwrite
    // values being loaded. LadeEinstellungen calls the handler itself at the right moment.
    connect(cbVariante, &QComboBox::activated, this, [this] { cbVarianteChange(true); });
    // currentIndexChanged also fires when code sets the index, so the dependent controls follow a
    // mode set by the variant defaults. It stays silent when the index is unchanged, which is why
    // the handlers are also called directly.
    connect(cbModus, &QComboBox::currentIndexChanged, this, [this] { cbModusChange(); });
    connect(cbModusZeitraum, &QComboBox::currentIndexChanged, this,
            [this] { cbModusZeitraumChange(); });
    connect(edModusZeitraumAb, &QLineEdit::textChanged, this, [this] { cbModusZeitraumChange(); });
    connect(cbDateiMandant, &QComboBox::currentIndexChanged, this,
            [this] { cbDateiMandantChange(); });
    connect(edDatei, &QLineEdit::textChanged, this, [this] { cbDateiMandantChange(); });
    // Opens the file dialog in the folder of the current file if that folder exists, otherwise in
    // the program folder. A bare file name resolves against the current working directory; an
    // empty one goes to the program folder.
    edDatei->OnBeforeDialog = [this](QString &name, bool &) {
        const QString ordner = QFileInfo(edDatei->FileName()).absolutePath();
        edDatei->InitialDir =
            !edDatei->FileName().isEmpty() && QDir(ordner).exists() ? ordner : m_programDir;
        Q_UNUSED(name);
    };
    edDatei->OnAfterDialog = [this](QString &name, bool &) {
        // Variant 3 keeps its folder in an edit of its own.
        if (m_rec.Variante == 3 &&
            (name.contains(QStringLiteral(":\\")) || name.contains(QStringLiteral("\\\\")) ||
             name.contains(QLatin1Char('/'))))
            name = QFileInfo(name).fileName();
    };
    resize(640, 620);
}

TfoDROVANA_EXP_Einstellungen::~TfoDROVANA_EXP_Einstellungen() = default;

// Returns the dialog code: Accepted after a successful save, Rejected when the dialog is
// cancelled.
int TfoDROVANA_EXP_Einstellungen::Execute()
{
    return exec();
}

// The order matters: an index can only be selected once its list has entries, so filling comes
// before loading. The save button is set last, overriding whatever happened on the way. Settings
// never configured can be saved unchanged, while configured ones need a change first.
void TfoDROVANA_EXP_Einstellungen::FormShow()
{
    TfoAbsCustomSub::FormShow();
    FuelleListen();
    LadeEinstellungen();
    bbSpeichern->setEnabled(!m_rec.Konfiguriert);
}

// Runs at each show, so the lists are cleared before they are filled again. Clearing and refilling
// fire the index handlers, which therefore have to cope with index -1.
void TfoDROVANA_EXP_Einstellungen::FuelleListen()
{
    m_laden = true;
    cbVariante->Clear();
    cbVariante->AddField(QStringLiteral("ID"), ftInteger);
    cbVariante->AddField(QStringLiteral("Bez"), ftString);
    cbVariante->SetVisibleFields(QStringLiteral("Bez"));
    cbVariante->SetTextField(QStringLiteral("Bez"));
    // Rows are appended in variant order, so the row index equals the ID. GewaehlteVariante relies
    // on this and reads only the index.
    for (int v = 0; v < ExportVariantCount; ++v) {
        cbVariante->Append();
        cbVariante->FieldByName(QStringLiteral("ID")).SetAsInteger(v);
        cbVariante->FieldByName(QStringLiteral("Bez")).SetAsString(TranslateText(VariantenName(v)));
    }
    cbVariante->setCurrentIndex(0);
    const auto fuelle = [](QComboBox *c, QString (*text)(int), int n) {
        c->clear();
        for (int i = 0; i < n; ++i)
            c->addItem(TranslateText(text(i)));
        c->setCurrentIndex(0);
    };
    // The three entries in each of these lists match the clamping to 0 to 2 in LadeEinstellungen.
    fuelle(cbUmfang, &UmfangText, 3);
    fuelle(cbModus, &ExpModusText, 3);
    fuelle(cbModusZeitraum, &ZeitraumText, 3);
    rgStatus->SetItemIndex(0);
    // Gets m_rec before LadeEinstellungen reads it, so a file name set here would appear in the
    // edit.
    SetzeStandardDatei(m_rec, m_programDir);
    m_laden = false;
}

// The result is always a valid index for Vorgaben and m_rec.Datei: no selection (-1) or an index
// beyond the variants gives 0.
int TfoDROVANA_EXP_Einstellungen::GewaehlteVariante() const
{
    const int i = cbVariante->currentIndex();
    return i >= 0 && i < ExportVariantCount ? i : 0;
}

// Copies m_rec into the controls. The variant comes first because its defaults overwrite many
// controls; the stored values then replace them. With variant 3 and a stored mode 2, for example,
// the list briefly gets the default 1 and ends on 2. Loading the values before the variant would
// lose them.
void TfoDROVANA_EXP_Einstellungen::LadeEinstellungen()
{
    m_laden = true;
    const int v = m_rec.Variante >= 0 && m_rec.Variante < ExportVariantCount ? m_rec.Variante : 0;
    cbVariante->setCurrentIndex(v);
    cbVarianteChange(false);
    // Clamping keeps an out-of-range stored number from leaving the list without a selection: 7
    // becomes 2, and -1 becomes 0.
    cbUmfang->setCurrentIndex(std::clamp(m_rec.Umfang, 0, 2));
    cbModus->setCurrentIndex(std::clamp(m_rec.Modus, 0, 2));
    // In a TDateTime the whole part counts days and the fraction is the time of day, so 45000.75
    // leaves 0.75, which is 18:00.
    edUhrzeit->SetValue(m_rec.ModusUhrzeit - std::floor(m_rec.ModusUhrzeit));
    edCountdown->SetValue(m_rec.ModusCountdown);
    cbModusStart->setChecked(m_rec.ModusStart == 1);
    cbModusClose->setChecked(m_rec.ModusClose == 1);
    // Called after both ticks are set, so that it can remove those the mode does not allow. A
    // record with mode 2 and both flags at 1 keeps the start tick and loses the close tick.
    cbModusChange();
    cbModusZeitraum->setCurrentIndex(std::clamp(m_rec.ModusZeitraum, 0, 2));
    edModusZeitraumAb->SetValue(m_rec.ModusZeitraumAb);
    cbModusZeitraumChange();
    edStandort->SetValue(m_rec.Standort);
    // Variant 3 is the only one with the folder edit enabled; for the others it is shown empty.
    edVerzeichnis->SetVerzeichnisName(v == 3 ? m_rec.Verzeichnis : QString());
    edDatei->SetText(m_rec.Datei[v]); // also a bare name or a folder still to be made
    rgStatus->SetItemIndex(std::clamp(m_rec.Status, 0, 4));
    cbDateiMandant->setCurrentIndex(std::clamp(m_rec.DateiMandant, 0, 1));
    // Needs the folder, file name and tenant choice above, since the example is built from all
    // three.
    cbDateiMandantChange();
    cbSchaublatt->setChecked(m_rec.Schaublatt == 1);
    cbOption->setChecked(m_rec.Option == 1);
    m_laden = false;
}

// Applies the defaults of the selected variant to the controls; m_rec is only read. vomBenutzer is
// false while loading, so that only a choice by the user enables saving.
void TfoDROVANA_EXP_Einstellungen::cbVarianteChange(bool vomBenutzer)
{
    const int v = GewaehlteVariante();
    // Each variant has its own file name. Text typed for the previous variant is not carried over,
    // because m_rec.Datei changes only on saving.
    edDatei->SetText(m_rec.Datei[v]); // also a bare name or a folder still to be made
    const VariantenVorgabe &d = Vorgaben[v];
    cbUmfang->setCurrentIndex(d.umfang);
    cbUmfang->setEnabled(d.umfangAn);
    cbModus->setCurrentIndex(d.modus);
    // Must come before cbModusZeitraumChange below, which looks at whether this list is enabled.
    cbModusZeitraum->setEnabled(d.zeitraumAn);
    cbModusStart->setChecked(d.startClose);
    cbModusClose->setChecked(d.startClose);
    edVerzeichnis->setEnabled(d.verzeichnisAn);
    if (d.csv) {
        edDatei->DefaultExt = QStringLiteral("csv");
        edDatei->Filter = Tr("Textdateien|*.csv,*.txt|Alle Dateien|*.*");
    } else {
        edDatei->DefaultExt = QStringLiteral("txt");
        edDatei->Filter = Tr("Textdateien|*.txt|Alle Dateien|*.*");
    }
    cbDateiMandant->setCurrentIndex(d.mandant);
    cbDateiMandant->setEnabled(d.mandantAn);
    cbSchaublatt->setEnabled(d.optionenAn);
    cbOption->setEnabled(d.optionenAn);
    if (d.optionenAus) {
        cbSchaublatt->setChecked(false);
        cbOption->setChecked(false);
    }
    cbModusZeitraum->setCurrentIndex(0);
    // Called directly because the index may already have been the default one, in which case no
    // signal came. It also checks the ticks set above against the mode.
    cbModusChange();
    edDatei->setEnabled(true);
    // Comes after setEnabled above, since the colour follows the enabled state.
    Farbe(edVerzeichnis);
    cbModusZeitraumChange();
    if (vomBenutzer)
        Geaendert();
}

// Mode 1 uses the countdown and mode 2 the time; mode 0 uses neither. Ticks the mode does not
// allow are removed, not just disabled, because saving reads them regardless. Going from mode 1
// with both ticked to mode 2 drops close, and going on to mode 0 drops start as well; returning to
// mode 1 does not bring them back.
void TfoDROVANA_EXP_Einstellungen::cbModusChange()
{
    const int m = cbModus->currentIndex();
    edUhrzeit->setEnabled(m == 2);
    edCountdown->setEnabled(m == 1);
    Farbe(edUhrzeit);
    Farbe(edCountdown);
    cbModusStart->setEnabled(m == 1 || m == 2);
    if (m == 0)
        cbModusStart->setChecked(false);
    cbModusClose->setEnabled(m == 1);
    if (m != 1)
        cbModusClose->setChecked(false);
}

void TfoDROVANA_EXP_Einstellungen::cbModusZeitraumChange()
{
    const int art = cbModusZeitraum->currentIndex();
    // The days need both a period type above 0 and a variant that permits a period; the type alone
    // may come from a stored record.
    edModusZeitraumAb->setEnabled(art > 0 && cbModusZeitraum->isEnabled());
    // Index -1 occurs while the list is being cleared and is treated like 0: there is no period to
    // calculate.
    if (art <= 0) {
        laBeispielZeitraum->clear();
        return;
    }
    // Calculated from the current date at each call, so the example shows the period as it would
    // be today.
    const auto [von, bis] = BerechneZeitraum(art, edModusZeitraumAb->Value(), m_now());
    laBeispielZeitraum->setText(
        QStringLiteral("%1: %2 - %3").arg(Tr("Bsp."), DatumToStr(von), DatumToStr(bis)));
}

void TfoDROVANA_EXP_Einstellungen::cbDateiMandantChange()
{
    QString beispiel;
    // With 4 March 2024 and the file daten.txt, the part after the folder reads
    // 0001_2024_03_04_daten.txt. The 1 is a fixed sample number padded to four digits, not the
    // real tenant. For index 0 the example text stays empty.
    if (cbDateiMandant->currentIndex() == 1) {
        const QDate heute = DateTimeToQDateTime(m_now()).date();
        beispiel = AddBackslash(edVerzeichnis->VerzeichnisName()) +
                   QStringLiteral("%1_%2_%3_%4_")
                       .arg(1, 4, 10, QLatin1Char('0'))
                       .arg(heute.year())
                       .arg(heute.month(), 2, 10, QLatin1Char('0'))
                       .arg(heute.day(), 2, 10, QLatin1Char('0')) +
                   edDatei->FileName();
    }
    laBeispielDatei->setText(edDatei->FileName().isEmpty()
                                 ? Tr("Bsp.")
                                 : QStringLiteral("%1: %2 ").arg(Tr("Bsp."), beispiel));
}

// Only ever enables the button: undoing an edit by hand leaves it enabled until the next FormShow.
// The flag matters for handlers that can also run while code sets the values.
void TfoDROVANA_EXP_Einstellungen::Geaendert()
{
    if (!m_laden)
        bbSpeichern->setEnabled(true);
}

bool TfoDROVANA_EXP_Einstellungen::CheckPlausibilitaet()
{
    // Errors from an earlier attempt have to go first, otherwise KeineFehler would still see them
    // after the input was corrected.
    ClearFehler();
    // A name made up only of spaces counts as missing. Trimming serves this test alone; the name
    // is saved as entered.
    if (edDatei->FileName().trimmed().isEmpty())
        AddFehler(QStringLiteral("(001) Keine Exportdatei angegeben"), edDatei);
    return KeineFehler();
}

// A failed check leaves both m_rec and the dialog as they are, so the user can correct the input.
// Otherwise the controls are copied into the record, including disabled ones: the countdown is
// stored in mode 0 too. Nothing is written to a file here.
void TfoDROVANA_EXP_Einstellungen::bbSpeichernClick()
{
    if (!CheckPlausibilitaet())
        return;
    const int v = GewaehlteVariante();
    m_rec.Variante = v;
    m_rec.Umfang = cbUmfang->currentIndex();
    m_rec.Modus = cbModus->currentIndex();
    // Keeps only the day; the time of day is cut off, so 45000.75 is stored as 45000.
    m_rec.Datum = std::floor(m_now());
    m_rec.ModusUhrzeit = edUhrzeit->Value() - std::floor(edUhrzeit->Value());
    m_rec.ModusCountdown = edCountdown->Value();
    m_rec.ModusStart = cbModusStart->isChecked() ? 1 : 0;
    m_rec.ModusClose = cbModusClose->isChecked() ? 1 : 0;
    m_rec.ModusZeitraum = cbModusZeitraum->currentIndex();
    m_rec.ModusZeitraumAb = edModusZeitraumAb->Value();
    m_rec.Standort = edStandort->Value();
    m_rec.Verzeichnis = edVerzeichnis->VerzeichnisName();
    // Only the chosen variant's entry is replaced; the file names of the other variants stay in
    // the record.
    m_rec.Datei[v] = edDatei->FileName();
    m_rec.Status = rgStatus->ItemIndex();
    m_rec.DateiMandant = cbDateiMandant->currentIndex();
    m_rec.Schaublatt = cbSchaublatt->isChecked() ? 1 : 0;
    m_rec.Option = cbOption->isChecked() ? 1 : 0;
    accept();
}
