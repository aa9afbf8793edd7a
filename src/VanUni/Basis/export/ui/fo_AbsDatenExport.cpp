/*
 * Builds the export window and moves values between its controls and a DataExportRules object,
 * which makes the decisions. TakeControls copies the controls into the rules, and a file name the
 * rules change is written back to the edit. The caller sets area, default name and source first
 * and then calls Execute. Page settings are read before the window opens, and the file name is
 * settled once the saved values are restored. The export button runs the check, the export and,
 * after success, the saving of the page settings.
 */
#include "fo_AbsDatenExport.h"

#include "c0150c.h"
#include "c1070c.h"
#include "filedialogs.h"
#include "propertiesdatei.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfoAbsDatenExport::TfoAbsDatenExport(const WindowSession &session, QWidget *parent)
    : TfoAbsCustom(session, parent)
{
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Datenexport [04900]")));
    auto *data = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout()) : nullptr;
    if (!data)
        data = new QVBoxLayout(paDaten);
    paBereich = new QLabel(paDaten);
    paBereich->setObjectName(QStringLiteral("paBereich"));
    data->addWidget(paBereich);

    rcSeiten = new TReiterControl(paDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    rsFormat = new TReiterSheet(TranslateText(QStringLiteral("Ausgabeformat")));
    rsFormat->setObjectName(QStringLiteral("rsFormat"));
    rsOptionen = new TReiterSheet(TranslateText(QStringLiteral("Optionen")));
    rsOptionen->setObjectName(QStringLiteral("rsOptionen"));
    rcSeiten->AddSheet(rsFormat);
    rcSeiten->AddSheet(rsOptionen);
    rcSeiten->SetActivePage(rsFormat);
    data->addWidget(rcSeiten, 1);

    auto *formatPage = new QVBoxLayout(rsFormat);
    rgAusgabeformat = new THRadioGroup(rsFormat);
    rgAusgabeformat->setObjectName(QStringLiteral("rgAusgabeformat"));
    rgAusgabeformat->setTitle(TranslateText(QStringLiteral("Ausgabeformat")));
    rgAusgabeformat->SetColumns(2);
    // The position of an entry is its TExportFormat number, as the index is cast straight to that
    // type. OptionsApply is true for indices 1 to 3, here Word, RTF and PDF, so reordering the
    // entries changes both.
    rgAusgabeformat->SetItems(
        {QStringLiteral("MS Excel"), QStringLiteral("MS Word"), QStringLiteral("RTF"),
         QStringLiteral("PDF (Acrobat Reader)"), QStringLiteral("HTML"), QStringLiteral("XML"),
         QStringLiteral("Text"), QStringLiteral("CSV (Semikolon-separiert)")});
    // Format, output file and the show-at-once box are marked for the base form's general saving.
    // Orientation and font size are not, since ReadPageSettings and WritePageSettings keep them
    // per area.
    rgAusgabeformat->SetSaveProperty(true);
    rgAusgabeformat->SetItemIndex(0);
    formatPage->addWidget(rgAusgabeformat);
    auto *fileGroup = new QGroupBox(TranslateText(QStringLiteral("Ausgabedatei")), rsFormat);
    auto *fileRow = new QHBoxLayout(fileGroup);
    edAusgabedatei = new QLineEdit(fileGroup);
    edAusgabedatei->setObjectName(QStringLiteral("edAusgabedatei"));
    edAusgabedatei->setProperty("SaveProperty", true);
    btAusgabedatei = new QPushButton(QStringLiteral("..."), fileGroup);
    btAusgabedatei->setObjectName(QStringLiteral("btAusgabedatei"));
    fileRow->addWidget(edAusgabedatei, 1);
    fileRow->addWidget(btAusgabedatei);
    formatPage->addWidget(fileGroup);
    cbAnzeige = new THCheckBox(rsFormat);
    cbAnzeige->setObjectName(QStringLiteral("cbAnzeige"));
    cbAnzeige->setText(TranslateText(QStringLiteral("Datei sofort anzeigen")));
    cbAnzeige->SetSaveProperty(true);
    cbAnzeige->adjustSize();
    formatPage->addWidget(cbAnzeige);

    auto *optionsPage = new QVBoxLayout(rsOptionen);
    rgPageOrientation = new THRadioGroup(rsOptionen);
    rgPageOrientation->setObjectName(QStringLiteral("rgPageOrientation"));
    rgPageOrientation->setTitle(TranslateText(QStringLiteral("Seitenformat")));
    rgPageOrientation->SetItems(
        {QStringLiteral("Hochformat (Portrait)"), QStringLiteral("Querformat (Landscape)")});
    rgPageOrientation->SetItemIndex(0);
    optionsPage->addWidget(rgPageOrientation);
    auto *fontGroup = new QGroupBox(TranslateText(QStringLiteral("Zeichengröße")), rsOptionen);
    auto *fontRow = new QHBoxLayout(fontGroup);
    fontRow->addWidget(new QLabel(TranslateText(QStringLiteral("Größe")), fontGroup));
    edFontSize = new QSpinBox(fontGroup);
    edFontSize->setObjectName(QStringLiteral("edFontSize"));
    edFontSize->setRange(6, 99);
    edFontSize->setValue(10);
    fontRow->addWidget(edFontSize);
    optionsPage->addWidget(fontGroup);
    optionsPage->addStretch(1);

    auto *bar = SpeedPanel->layout() ? qobject_cast<QBoxLayout *>(SpeedPanel->layout()) : nullptr;
    if (!bar)
        bar = new QHBoxLayout(SpeedPanel);
    bbExport = new QPushButton(TranslateText(QStringLiteral("Export")), SpeedPanel);
    bbExport->setObjectName(QStringLiteral("bbExport"));
    // Index 0 puts the button ahead of what the panel's layout already holds, such as the stretch
    // and the close button.
    bar->insertWidget(0, bbExport);

    connect(bbExport, &QPushButton::clicked, this, &TfoAbsDatenExport::bbExportClick);
    connect(rgAusgabeformat, &THRadioGroup::Click, this, &TfoAbsDatenExport::rgAusgabeformatClick);
    connect(btAusgabedatei, &QPushButton::clicked, this, [this]() {
        const QString chosen =
            ChooseSaveFileName(this, TranslateText(QStringLiteral("Datei auswählen ...")),
                               edAusgabedatei->text(), ExportFileFilter());
        if (!chosen.isEmpty())
            edAusgabedatei->setText(chosen);
    });
}

void TfoAbsDatenExport::SetBereich(const QString &text)
{
    m_rules.SetBereich(text);
    paBereich->setText(text);
}

void TfoAbsDatenExport::TakeControls()
{
    // The format may be -1 when nothing is chosen and stays so for the check to report. The
    // orientation is raised to 0, so no choice means portrait.
    m_rules.Format = rgAusgabeformat->ItemIndex();
    m_rules.Ausgabedatei = edAusgabedatei->text().trimmed();
    m_rules.Orientation = std::max(rgPageOrientation->ItemIndex(), 0);
    m_rules.FontSize = edFontSize->value();
    m_rules.Anzeigen = cbAnzeige->isChecked();
}

// The rules work on the restored text, and their result must be back in the edit before
// rgAusgabeformatClick, which reads the controls again and would otherwise bring the old name
// back. That last call also sets whether the options page is usable.
void TfoAbsDatenExport::AfterPropertiesLoaded()
{
    TfoAbsCustom::AfterPropertiesLoaded();
    TakeControls();
    m_rules.AfterPropertiesLoaded(DataExportRules::ExportFolder());
    edAusgabedatei->setText(m_rules.Ausgabedatei);
    rgAusgabeformatClick();
}

// Gives the file name the extension of the chosen format and opens or locks the options: index 3,
// PDF, opens them, index 4, HTML, locks them.
void TfoAbsDatenExport::rgAusgabeformatClick()
{
    TakeControls();
    const bool options = m_rules.FormatGewaehlt(rgAusgabeformat->ItemIndex());
    edAusgabedatei->setText(m_rules.Ausgabedatei);
    rsOptionen->SetEnabled(options);
    edFontSize->setEnabled(options);
}

// Refills the error list from the rules and ties each message to the control it belongs to. An
// error without a field, such as a missing source, gets no control.
bool TfoAbsDatenExport::CheckPlausibilitaet()
{
    ClearFehler();
    TakeControls();
    for (const TExportError &e : m_rules.CheckPlausibilitaet()) {
        QWidget *control = e.Field == TExportField::Format ? static_cast<QWidget *>(rgAusgabeformat)
                           : e.Field == TExportField::File ? edAusgabedatei
                                                           : nullptr;
        AddFehler(e.Text, control);
    }
    return KeineFehler();
}

// Needs the area to be set already, because the key is built from it. Without a store or a
// matching row the controls keep their designed values.
void TfoAbsDatenExport::ReadPageSettings()
{
    const QString key = m_rules.PropertiesFormKey();
    TObjPropertiesDatei *store = GetPropertiesDatei();
    if (!store)
        return;
    const QString user = RecBenutzer.Benutzer;
    const QString serial = RecSystemEinstellungen.SerialNo;
    if (store->ReadProperty(serial, user, QStringLiteral("rgPageOrientation"), key))
        rgPageOrientation->SetItemIndex(store->Rec.VInteger);
    // A stored size below 6 is ignored so that the designed 10 stays; the spin box would otherwise
    // raise it to 6. Sizes above 99 are cut by its range.
    if (store->ReadProperty(serial, user, QStringLiteral("edFontSize"), key) &&
        store->Rec.VInteger >= 6)
        edFontSize->setValue(store->Rec.VInteger);
}

void TfoAbsDatenExport::WritePageSettings()
{
    TObjPropertiesDatei *store = GetPropertiesDatei();
    if (!store)
        return;
    const struct
    {
        const char *component;
        int value;
    } values[] = {{"rgPageOrientation", rgPageOrientation->ItemIndex()},
                  {"edFontSize", edFontSize->value()}};
    // Each value becomes a row of its own under the same serial number, user and area key that
    // ReadPageSettings looks up.
    for (const auto &v : values) {
        TRecProperties row;
        TObjPropertiesDatei::InitProperty(row);
        row.SerialNo = RecSystemEinstellungen.SerialNo;
        row.Benutzer = RecBenutzer.Benutzer;
        row.Komponente = QString::fromUtf8(v.component);
        row.Formular = m_rules.PropertiesFormKey();
        row.VInteger = v.value;
        store->WriteProperty(row);
    }
}

// Without records the window still opens, but with the button disabled, no status text and the
// page settings unread.
int TfoAbsDatenExport::Execute()
{
    if (!m_rules.ExportEnabled()) {
        bbExport->setEnabled(false);
    } else {
        SetStatusText(m_rules.StatusText(), 1);
        ReadPageSettings();
        bbExport->setEnabled(true);
    }
    return TfoAbsCustom::Execute();
}

void TfoAbsDatenExport::bbExportClick()
{
    // The check also runs TakeControls, so ExportAusfuehren works with what the window shows now.
    if (!CheckPlausibilitaet())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabled for the length of the run, so a second click cannot start another export meanwhile.
    bbExport->setEnabled(false);
    std::vector<TExportError> errors;
    const bool written = m_rules.ExportAusfuehren(errors);
    // A cancelled or failed export leaves the stored page settings untouched.
    if (written)
        WritePageSettings();
    bbExport->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

int exportStringGrid(TfoAbsBasis *owner, THStringGrid *grid, const QString &defaultName)
{
    TfoAbsDatenExport exportFenster(owner->session(), owner);
    exportFenster.LoadFormState(true);
    exportFenster.SetKopf(QStringLiteral("DRO|VANA"));
    QString bereich = owner->windowTitle();
    const qsizetype at = bereich.indexOf(QLatin1String("DRO|VANA "), 0, Qt::CaseInsensitive);
    // Nine characters are "DRO|VANA" and its blank: "DRO|VANA Kunden [01234]" becomes "Kunden
    // [01234]". The search ignores case, and a caption without the prefix is used whole.
    if (at >= 0)
        bereich.remove(at, 9);
    exportFenster.SetBereich(bereich);
    exportFenster.SetDefaultName(defaultName);
    exportFenster.SetStringGrid(grid);
    return exportFenster.Execute();
}
