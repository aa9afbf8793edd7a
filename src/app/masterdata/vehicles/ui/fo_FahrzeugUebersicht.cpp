/*
 * Lists the vehicles of a tenant in a searchable grid and opens one reused dialog to create,
 * change or delete them, as far as the user's rights on the organisation structure allow. In the
 * dialog, m_tabelle->Rec holds the record: NeuerSatz or LeseSatz fills it, ZeigeSatz moves it to
 * the widgets, UebernehmeSatz takes it back, and the insert and update methods stamp and write it.
 * ZeigeModus has to run before these, since it creates m_tabelle. The overview lends the dialog
 * its structure tree and its archive display handler, and searches again after a save. Both
 * windows build the data for the archive display with FahrzeugAnzeigedaten.
 */
#include "fo_FahrzeugUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_FahrzeugUebersicht_logic.h"
#include "fo_RechercheKalibrierungsdaten.h"
#include "fr_KfzStatusAuswahl.h"
#include "history_windows.h"
#include "main_connection.h"
#include "sectiondateedit.h"
#include "sub_edit_result.h"
#include "tu_Fahrzeuge.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivAnzeige.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The literals hold umlauts, so they are decoded as UTF-8 before the lookup; read as Latin-1,
// "für" would turn into other characters and no longer equal the German text.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Edit dialog
// ---------------------------------------------------------------------------------------------

QLineEdit *TfoEditFahrzeug::text(const char *name, int laenge, bool gross)
{
    // Builds an input whose user edits mark the record as changed. textEdited fires for typing but
    // not for setText, so filling the field in ZeigeSatz reports no change and the upper-casing
    // below does not call itself again.
    auto *e = new QLineEdit(paSatzDaten);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(laenge);
    connect(e, &QLineEdit::textEdited, this, [this, e, gross](const QString &t) {
        if (gross) {
            // setText moves the cursor to the end. Without restoring it, a letter typed at
            // position 2 of "AB123" would send the next one behind the 3.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
        SatzGeaendert();
    });
    return e;
}

// Builds all widgets first and connects the change signals last, so that setting ranges, items and
// defaults here does not count as an edit. The table object is not created yet; that is left to
// ZeigeModus.
TfoEditFahrzeug::TfoEditFahrzeug(const WindowSession &session, QWidget *parent,
                                 THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditFahrzeug"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Fahrzeuge [03021]"));
    CaptionStart = windowTitle();
    auto *seiten = new QTabWidget(paSatzDaten);
    seiten->setObjectName(QStringLiteral("rcSeiten"));
    (new QVBoxLayout(paSatzDaten))->addWidget(seiten);
    auto *fahrzeug = new QWidget(seiten);
    seiten->addTab(fahrzeug, Tr("Fahrzeug"));
    auto *aussen = new QHBoxLayout(fahrzeug);
    auto *form = new QFormLayout;
    aussen->addLayout(form, 1);
    // Every input holds no more than its column: the table is the limit (Matchcode 20, Mobil 20,
    // Kostenstelle 10).
    edVIN = text("edVIN", 17, true);
    cbRegLand = new QComboBox(paSatzDaten);
    cbRegLand->setObjectName(QStringLiteral("cbRegLand"));
    // The nation code goes in as item data besides the visible text. ZeigeSatz finds the entry by
    // this data and UebernehmeSatz reads it back, so neither depends on the order or the language
    // of the list.
    for (int i = 0; i < GetNationCount(); ++i) {
        const int code = GetNationCode(i);
        cbRegLand->addItem(QStringLiteral("%1  %2  %3")
                               .arg(code)
                               .arg(GetNationText(code), TranslateText(GetNationName(code))),
                           code);
    }
    edRegNr = text("edRegNr", 13, true);
    edFahrzeugNr = text("edFahrzeugNr", 15, true);
    edMatchcode = text("edMatchcode", 20, true);
    edMobil = text("edMobil", 20, false);
    edEMail = text("edEMail", 128, false);
    edGruppe1 = text("edGruppe1", 20, true);
    edGruppe2 = text("edGruppe2", 20, true);
    edGruppe3 = text("edGruppe3", 20, true);
    edAbteilung = text("edAbteilung", 20, false);
    edKostenstelle = text("edKostenstelle", 10, false);
    edHauptgruppe = text("edHauptgruppe", 10, false);
    edUntergruppe = text("edUntergruppe", 10, false);
    cbArchivFahrzeug =
        new QCheckBox(Tr("Archivierung für dieses Fahrzeug kontrollieren"), paSatzDaten);
    cbArchivFahrzeug->setObjectName(QStringLiteral("cbArchivFahrzeug"));
    cbKontrollgeraeteTyp = new QComboBox(paSatzDaten);
    cbKontrollgeraeteTyp->setObjectName(QStringLiteral("cbKontrollgeraeteTyp"));
    // The position is the stored value: UebernehmeSatz writes currentIndex() to
    // KontrollgeraeteTyp, so digital must stay 0 and analog 1. New entries may only go behind
    // these, and ZeigeSatz would have to learn them too.
    cbKontrollgeraeteTyp->addItems({Tr("digital"), Tr("analog")});
    cbKfzStatus = new QComboBox(paSatzDaten);
    cbKfzStatus->setObjectName(QStringLiteral("cbKfzStatus"));
    // Here too the index is what is stored: 0 active, 1 out of service. cbKfzStatusChange,
    // ZeigeSatz and UebernehmeSatz all compare with 1.
    cbKfzStatus->addItems({Tr("Aktiv"), Tr("Stillgelegt")});
    edKfzStatusDatum = new SectionDateEdit(paSatzDaten);
    edKfzStatusDatum->setObjectName(QStringLiteral("edKfzStatusDatum"));
    edKfzStatusDatum->setCalendarPopup(true);
    // Qt shows the special value text when the date equals the minimum, so 1 January 1900 stands
    // for "no date" and appears blank. The other methods test against minimumDate() for this
    // reason; moving the minimum moves the marker with it.
    edKfzStatusDatum->setSpecialValueText(QStringLiteral(" "));
    edKfzStatusDatum->setMinimumDate(QDate(1900, 1, 1));
    form->addRow(Tr("Fahrzeugkennung"), edVIN);
    form->addRow(Tr("Zulassungsland"), cbRegLand);
    form->addRow(Tr("Amtl. Kennzeichen"), edRegNr);
    form->addRow(Tr("Fahrzeug-Nr."), edFahrzeugNr);
    form->addRow(Tr("Suchfeld"), edMatchcode);
    form->addRow(Tr("Mobiltelefon"), edMobil);
    form->addRow(Tr("EMail-Adresse"), edEMail);
    form->addRow(Tr("Gruppe 1"), edGruppe1);
    form->addRow(Tr("Gruppe 2"), edGruppe2);
    form->addRow(Tr("Gruppe 3"), edGruppe3);
    form->addRow(QString(), cbArchivFahrzeug);
    form->addRow(Tr("Kontrollgerätetyp"), cbKontrollgeraeteTyp);
    form->addRow(Tr("Fahrzeugstatus"), cbKfzStatus);
    form->addRow(Tr("am"), edKfzStatusDatum);
    gbErweiterteGruppierung = new QGroupBox(Tr("Erweiterte Gruppierung"), fahrzeug);
    gbErweiterteGruppierung->setObjectName(QStringLiteral("gbErweiterteGruppierung"));
    auto *gruppierung = new QFormLayout(gbErweiterteGruppierung);
    static const char *const gruppierungen[] = {"Abteilung", "Kostenstelle", "Hauptgruppe",
                                                "Untergruppe"};
    static const char *const gruppierungsLabels[] = {"laAbteilung", "laKostenstelle",
                                                     "laHauptgruppe", "laUntergruppe"};
    // The three arrays run in parallel: entry i gives the caption, the object name and the input
    // of the same row. A change of order in one has to be made in all of them, and the count 4 is
    // also the size of laGruppierung and m_gruppierungLabels.
    QLineEdit *gruppierungsFelder[] = {edAbteilung, edKostenstelle, edHauptgruppe, edUntergruppe};
    for (std::size_t i = 0; i < 4; ++i) {
        m_gruppierungLabels[i] = Tr(gruppierungen[i]);
        laGruppierung[i] = new QLabel(m_gruppierungLabels[i], gbErweiterteGruppierung);
        laGruppierung[i]->setObjectName(QString::fromLatin1(gruppierungsLabels[i]));
        gruppierung->addRow(laGruppierung[i], gruppierungsFelder[i]);
    }
    auto *status = new QVBoxLayout;
    aussen->addLayout(status);
    status->addWidget(gbErweiterteGruppierung);
    frameStatus1 = new TfrKfzStatusAuswahl(fahrzeug, m_connection);
    frameStatus1->setObjectName(QStringLiteral("frameStatus1"));
    frameStatus1->setTitle(Tr("Status 1"));
    frameStatus1->Tag = 1;
    frameStatus2 = new TfrKfzStatusAuswahl(fahrzeug, m_connection);
    frameStatus2->setObjectName(QStringLiteral("frameStatus2"));
    frameStatus2->setTitle(Tr("Status 2"));
    frameStatus2->Tag = 2;
    status->addWidget(frameStatus1);
    status->addWidget(frameStatus2);
    status->addStretch(1);
    // On the button bar beside the action button: shown in the modes whose panels are disabled.
    bbArchivAnzeige = new QPushButton(Tr("Archiv anzeigen"), SpeedPanel);
    bbArchivAnzeige->setObjectName(QStringLiteral("bbArchivAnzeige"));
    // Keeps Enter in an input from pressing this button, which Qt otherwise allows for buttons in
    // a dialog.
    bbArchivAnzeige->setAutoDefault(false);
    bbArchivAnzeige->setEnabled(false);
    // Without a box layout the button stays a child of SpeedPanel but is not placed. If
    // paSpeichern is not in the layout, indexOf gives -1 and the button lands at position 0.
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(bar->indexOf(paSpeichern) + 1, bbArchivAnzeige);
    connect(bbArchivAnzeige, &QPushButton::clicked, this, [this] { bbArchivAnzeigeClick(); });
    for (TfrKfzStatusAuswahl *f : {frameStatus1, frameStatus2})
        f->OnChange = [this] { SatzGeaendert(); };
    baueVerwaltungsSeiten(seiten);
    // activated fires only when the user picks an entry, whereas toggled and dateChanged also fire
    // when the program sets a value. The latter two are why ZeigeSatz has to raise m_laden while
    // it fills the page.
    connect(cbRegLand, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    connect(cbKontrollgeraeteTyp, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    connect(cbArchivFahrzeug, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    connect(cbKfzStatus, &QComboBox::activated, this, [this] { cbKfzStatusChange(); });
    connect(edKfzStatusDatum, &QDateEdit::dateChanged, this, [this] { SatzGeaendert(); });
}

TfoEditFahrzeug::~TfoEditFahrzeug() = default;

// Swallows changes while ZeigeSatz fills the widgets. A real edit also switches off the archive
// button, because its click handler works from m_tabelle->Rec, which no longer matches what the
// inputs show.
void TfoEditFahrzeug::SatzGeaendert()
{
    if (m_laden)
        return;
    TfoAbsCustomSubEdit::SatzGeaendert();
    bbArchivAnzeige->setEnabled(false);
}

void TfoEditFahrzeug::bbArchivAnzeigeClick()
{
    // Needs a handler, a stored record (an ID above 0) and the table object, which does not exist
    // before the first ZeigeModus.
    if (!OnArchivAnzeigen || SatzID <= 0 || !m_tabelle)
        return;
    // Without a tenant the download interval counts as 0 days. The search field is left out here,
    // unlike in the overview's archive display.
    OnArchivAnzeigen(*this, FahrzeugAnzeigedaten(SatzID, m_tabelle->Rec,
                                                 Mandant ? Mandant->Rec.IntervalFE : 0, false));
}

// Lets KfzStatusDatumFuer pick the date that belongs to the newly chosen status, shows it and
// unlocks the date input only for "out of service".
void TfoEditFahrzeug::cbKfzStatusChange()
{
    const double heute = Now();
    const QDate gezeigt = edKfzStatusDatum->date();
    // Translates the blank marker date into 0, the value for "no date" in the record; a real date
    // becomes midnight of that day.
    const double datum =
        gezeigt > edKfzStatusDatum->minimumDate() ? QDateTimeToDateTime(gezeigt.startOfDay()) : 0;
    const double neu = KfzStatusDatumFuer(cbKfzStatus->currentIndex(), datum, heute);
    edKfzStatusDatum->setEnabled(cbKfzStatus->currentIndex() == 1);
    edKfzStatusDatum->setDate(neu > 0 ? DateTimeToQDateTime(neu).date()
                                      : edKfzStatusDatum->minimumDate());
    // Needed although setDate can report a change itself: dateChanged stays silent if the date
    // remains the same, for example when "active" is chosen while the date is already blank.
    SatzGeaendert();
}

void TfoEditFahrzeug::ZeigeModus()
{
    // Created once and kept for later openings, since the dialog is reused. The other record
    // methods use m_tabelle without a check of their own.
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuFahrzeuge>(m_connection);
    frameStatus1->LeseStatusTexte();
    frameStatus2->LeseStatusTexte();
    TfoAbsCustomSubEdit::ZeigeModus();
    // Set after the base class has applied the mode, so this has the last word. The VIN can be
    // entered for a new or copied vehicle only; an existing one keeps it, which is why the focus
    // goes to the nation when editing.
    edVIN->setEnabled(Modus == smNew || Modus == smCopy);
    if (Modus == smEdit)
        cbRegLand->setFocus();
    else if (Modus <= smCopy)
        edVIN->setFocus();
    zeigeStrukturPfad();
}

// InitSatz comes before the defaults, as it would otherwise reset them. A new vehicle starts with
// archive control switched on and with the three groups from the current user's record.
void TfoEditFahrzeug::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_tabelle->InitSatz();
    m_tabelle->Rec.ArchivFahrzeug = 1;
    m_tabelle->Rec.Gruppe1 = RecBenutzer.MGruppe1;
    m_tabelle->Rec.Gruppe2 = RecBenutzer.MGruppe2;
    m_tabelle->Rec.Gruppe3 = RecBenutzer.MGruppe3;
    ZeigeSatz();
}

// Only loads into m_tabelle->Rec; the widgets stay as they are until ZeigeSatz runs.
void TfoEditFahrzeug::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
}

void TfoEditFahrzeug::ZeigeSatz()
{
    // Held until all widgets are filled, because the check box, the date and possibly the status
    // frames report changes made by the program. Every path out of this method has to lower it
    // again, or later edits would go unnoticed.
    m_laden = true;
    const TRecFahrzeuge &r = m_tabelle->Rec;
    edVIN->setText(r.VIN.trimmed());
    // findData gives -1 for a code that is not in the list; the first nation is then shown instead
    // of an empty box.
    cbRegLand->setCurrentIndex(std::max(0, cbRegLand->findData(r.RegLand)));
    const std::pair<QLineEdit *, const QString *> felder[] = {{edRegNr, &r.RegNr},
                                                              {edFahrzeugNr, &r.FahrzeugNr},
                                                              {edMatchcode, &r.Matchcode},
                                                              {edMobil, &r.Mobil},
                                                              {edEMail, &r.EMail},
                                                              {edGruppe1, &r.Gruppe1},
                                                              {edGruppe2, &r.Gruppe2},
                                                              {edGruppe3, &r.Gruppe3},
                                                              {edAbteilung, &r.Abteilung},
                                                              {edKostenstelle, &r.Kostenstelle},
                                                              {edHauptgruppe, &r.Hauptgruppe},
                                                              {edUntergruppe, &r.Untergruppe}};
    for (const auto &[edit, wert] : felder)
        edit->setText(wert->trimmed());
    cbArchivFahrzeug->setChecked(r.ArchivFahrzeug == 1);
    // Any stored value other than 1 is shown as the first entry, here and for the vehicle status.
    cbKontrollgeraeteTyp->setCurrentIndex(r.KontrollgeraeteTyp == 1 ? 1 : 0);
    cbKfzStatus->setCurrentIndex(r.KfzStatus == 1 ? 1 : 0);
    edKfzStatusDatum->setEnabled(r.KfzStatus == 1);
    // A stored date of 0 becomes the minimum date and so appears blank; UebernehmeSatz turns it
    // back into 0.
    edKfzStatusDatum->setDate(r.KfzStatusDatum > 0 ? DateTimeToQDateTime(r.KfzStatusDatum).date()
                                                   : edKfzStatusDatum->minimumDate());
    frameStatus1->SetStatus(r.StatusSlot[0]);
    frameStatus2->SetStatus(r.StatusSlot[1]);
    zeigeVerwaltung();
    // Only these modes work on a stored vehicle, so new and copied records get no archive button.
    // SatzGeaendert switches it off again on the first edit.
    bbArchivAnzeige->setEnabled(OnArchivAnzeigen && (Modus == smEdit || Modus == smDelete));
    m_laden = false;
}

// Counterpart of ZeigeSatz: whatever is shown there has to be collected here, otherwise an edit is
// lost on saving.
void TfoEditFahrzeug::UebernehmeSatz()
{
    TRecFahrzeuge &r = m_tabelle->Rec;
    r.VIN = edVIN->text().trimmed();
    r.RegLand = cbRegLand->currentData().toInt();
    r.RegNr = edRegNr->text();
    r.FahrzeugNr = edFahrzeugNr->text();
    r.Matchcode = edMatchcode->text();
    r.Mobil = edMobil->text();
    r.EMail = edEMail->text();
    r.Gruppe1 = edGruppe1->text();
    r.Gruppe2 = edGruppe2->text();
    r.Gruppe3 = edGruppe3->text();
    r.Abteilung = edAbteilung->text();
    r.Kostenstelle = edKostenstelle->text();
    r.Hauptgruppe = edHauptgruppe->text();
    r.Untergruppe = edUntergruppe->text();
    r.ArchivFahrzeug = cbArchivFahrzeug->isChecked() ? 1 : 0;
    r.KontrollgeraeteTyp = cbKontrollgeraeteTyp->currentIndex();
    r.KfzStatus = cbKfzStatus->currentIndex();
    const QDate d = edKfzStatusDatum->date();
    // The date survives only together with status 1. Status 1 with 5 March 2024 stores midnight of
    // that day, status 1 with the blank marker stores 0, and status 0 stores 0 whatever the input
    // shows.
    r.KfzStatusDatum = r.KfzStatus == 1 && d > edKfzStatusDatum->minimumDate()
                           ? QDateTimeToDateTime(d.startOfDay())
                           : 0;
    r.StatusSlot[0] = frameStatus1->GetStatus();
    r.StatusSlot[1] = frameStatus2->GetStatus();
    uebernehmeVerwaltung();
}

// The checks against VIN, nation and plate run for new and copied vehicles only. Errors of an
// earlier attempt are cleared first, so that the result reflects the present input alone.
bool TfoEditFahrzeug::PruefeSatz()
{
    ClearFehler();
    // Each finding is attached to an input: those naming edVIN to the VIN, all others to the
    // plate. Without a tenant the check runs with number 0.
    if (Modus == smNew || Modus == smCopy)
        for (const FeldFehler &f :
             checkNewVehicle(m_connection, Mandant ? Mandant->Rec.Mandant : 0, edVIN->text(),
                             cbRegLand->currentData().toInt(), edRegNr->text()))
            AddFehler(MessageText(f.Nummer), f.Feld == QLatin1String("edVIN") ? edVIN : edRegNr);
    return KeineFehler();
}

// FahrzeugLoeschSperre turns the two lookups into a message number. 0 allows the deletion and
// empties the hint; any other number forbids it and its text becomes LoeschHinweis. The ID is set
// first because the lookups run on the table object, not on the dialog.
bool TfoEditFahrzeug::LoeschenErlaubt()
{
    m_tabelle->ID = SatzID;
    const int sperre = FahrzeugLoeschSperre(m_tabelle->HatTage(), m_tabelle->HatSBKopf());
    LoeschHinweis = sperre ? MessageText(sperre) : QString();
    return sperre == 0;
}

// Hands the outcome of the table operation to the dialog. Each writing method calls it directly
// after its operation, before the table object is used for anything else.
void TfoEditFahrzeug::ergebnis()
{
    TakeSaveResult(*this, *m_tabelle);
}

// The creation mark is put into the record before the insert, so it is written in the same step;
// UpdateSatz does likewise with the change mark.
void TfoEditFahrzeug::InsertSatz()
{
    markManualCreation(m_tabelle->Rec, Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer,
                       Now());
    m_tabelle->InsertSatz();
    ergebnis();
}

void TfoEditFahrzeug::UpdateSatz()
{
    markManualChange(m_tabelle->Rec, RecBenutzer.Benutzer, Now());
    m_tabelle->UpdateSatz();
    ergebnis();
}

// Sets the ID itself and does not rely on LoeschenErlaubt having run before.
void TfoEditFahrzeug::DeleteSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    ergebnis();
}

// ---------------------------------------------------------------------------------------------
// Overview
// ---------------------------------------------------------------------------------------------

TfoFahrzeugUebersicht::TfoFahrzeugUebersicht(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foFahrzeugUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Fahrzeuge [03020]"));
    CaptionStart = windowTitle();
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    MandantGebunden = true;
    Verbindung = QStringLiteral(" and ");
    pmBearbeiten->addSeparator();
    pmAnzeigeArchiv = pmBearbeiten->addAction(Tr("Anzeige archivierter Daten"));
    pmAnzeigeArchiv->setObjectName(QStringLiteral("pmAnzeigeArchiv"));
    pmArchivierungshistorie = pmBearbeiten->addAction(Tr("Archivierungshistorie"));
    pmArchivierungshistorie->setObjectName(QStringLiteral("pmArchivierungshistorie"));
    // Both archive entries start disabled; popupRechte decides on them each time the menu is about
    // to open, as they depend on the current vehicle.
    pmAnzeigeArchiv->setEnabled(false);
    pmArchivierungshistorie->setEnabled(false);
    connect(pmAnzeigeArchiv, &QAction::triggered, this, [this] { pmAnzeigeArchivClick(); });
    connect(pmArchivierungshistorie, &QAction::triggered, this, [this] {
        // An empty list has no current vehicle, so GetID() may not be used for it.
        if (!ListEmpty())
            ShowVehicleArchiveHistory(*this, m_connection, DTGDaten, GetID());
    });
    pmBearbeiten->addSeparator();
    pmSucheKalibrierungsdaten = pmBearbeiten->addAction(Tr("Suche Kalibrierungsdaten"));
    pmSucheKalibrierungsdaten->setObjectName(QStringLiteral("pmSucheKalibrierungsdaten"));
    pmSucheKalibrierungsdaten->setEnabled(false);
    pmBearbeiten->addSeparator();
    connect(pmSucheKalibrierungsdaten, &QAction::triggered, this,
            [this] { pmSucheKalibrierungsdatenClick(); });
    connect(pmBearbeiten, &QMenu::aboutToShow, this, [this] { popupRechte(); });
    // The registration nation shows its letters; it is searched and sorted by its number.
    dsDaten->DisplayText = [this](const QString &feld, int zeile) -> QVariant {
        if (feld.compare(QLatin1String("REGLAND"), Qt::CaseInsensitive) != 0)
            return {};
        const QVariant code = dsDaten->Value(zeile, QStringLiteral("RegLand"));
        return code.isNull() ? QVariant() : QVariant(GetNationText(code.toInt()));
    };
    Suchfeld = -1;
    // The window starts with search field 2. Going through SetSuchfeld also sets the label and the
    // input length that belong to it.
    SetSuchfeld(2);
    // The handler already installed is kept and runs first, so a title click still does its usual
    // work before the search field changes and the list is read again.
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        static const char *const felder[] = {"VIN", "REGLAND", "REGNR", "MATCHCODE"};
        for (int i = 0; i < 4; ++i)
            if (field.compare(QLatin1String(felder[i]), Qt::CaseInsensitive) == 0) {
                // The position in the array is the column number handed to the mapping, so its
                // order has to match FahrzeugSuchfeldDerSpalte. A click on MATCHCODE, for example,
                // passes 3.
                SetSuchfeld(FahrzeugSuchfeldDerSpalte(i));
                Suche(false);
            }
    };
}

TfoFahrzeugUebersicht::~TfoFahrzeugUebersicht() = default;

int TfoFahrzeugUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    Verbindung = QStringLiteral(" and ");
    return TfoAbsUebersichtBasis::Execute();
}

// Keeps choice, label and input length in step. The length limit follows the chosen field, so no
// search term can be typed that is longer than the field allows.
void TfoFahrzeugUebersicht::SetSuchfeld(int index)
{
    chooseVehicleSearchField(*this, index);
    const FahrzeugSuchfeld &f = GetFahrzeugSuchfeld(index);
    laSuchfeld->setText(Tr(f.Label));
    edSuchbegriff->setMaxLength(f.Laenge);
}

// Put together from the current state at each call: the search condition, the field chosen in
// SetSuchfeld, the sorting and the user's access list.
QString TfoFahrzeugUebersicht::GetSQL()
{
    return FahrzeugUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2, AccessList);
}

void TfoFahrzeugUebersicht::SearchDone()
{
    // The base class finishes the search first. The titles are set before the widths are computed,
    // since resizing earlier would measure the old titles.
    TfoAbsUebersichtBasis::SearchDone();
    SetzeSpaltentitel({{"VIN", "Fahrzeugkennung"},
                       {"REGLAND", "Zul.Land"},
                       {"REGNR", "Amtl. Kennzeichen"},
                       {"MATCHCODE", "Suchfeld"}});
    // The titles are longer than the columns' default width.
    dgDaten->resizeColumnsToContents();
    // This entry depends only on the list having rows, so it is set here and not in popupRechte.
    pmSucheKalibrierungsdaten->setEnabled(!ListEmpty());
}

// Gives the text as displayed, not the stored value, from the current row or from row 0 if no cell
// is current. An unknown column yields an empty string; case does not matter in the name.
QString TfoFahrzeugUebersicht::wert(const QString &feld) const
{
    const int zeile = dgDaten->currentIndex().isValid() ? dgDaten->currentIndex().row() : 0;
    for (int c = 0; c < dsDaten->columnCount(); ++c)
        if (dgDaten->FieldName(c).compare(feld, Qt::CaseInsensitive) == 0)
            return dsDaten->data(dsDaten->index(zeile, c), Qt::DisplayRole).toString();
    return QString();
}

FahrzeugRechte TfoFahrzeugUebersicht::rechte()
{
    // Without the structure administration the lists and rights restrict nothing.
    if (!AccessList.Active())
        return {};
    // The tree is loaded once and kept for the life of the window, so later changes to the
    // structure are not picked up. With an inactive access list it is never loaded and m_struktur
    // stays null.
    if (!m_struktur) {
        m_struktur = std::make_unique<tuStrukturBaum>(m_connection);
        m_struktur->LadeStruktur(Mandant ? Mandant->Rec.Mandant : 0);
    }
    // ID 0 stands for "no vehicle" when the list is empty, so rights can still be determined then,
    // such as the one to create a vehicle.
    return readVehicleRights(*m_struktur, RecBenutzer.ID, ListEmpty() ? 0 : GetID());
}

// An entry is enabled only if both the general menu permission and the right on the current
// vehicle allow it.
void TfoFahrzeugUebersicht::popupRechte()
{
    if (!MenueAktiv)
        return;
    const FahrzeugRechte r = rechte();
    pmNeu->setEnabled(Menu().Neu && r.Neu);
    pmLoeschen->setEnabled(Menu().Loeschen && r.Loeschen);
    pmAnzeigeArchiv->setEnabled(!ListEmpty() && r.ArchivAnzeigen && OnArchivAnzeigen != nullptr);
    // The conditions are ordered by cost: the lookup for archive files runs last and is skipped if
    // the list is empty or the right is lacking.
    pmArchivierungshistorie->setEnabled(
        !ListEmpty() && r.ArchivAnzeigen &&
        HatArchivdateien(m_connection, GetID(), QStringLiteral("ID_Fahrzeug")));
}

// Creates the dialog on first use with this window as its parent and returns the same one
// afterwards. The archive handler is passed on at each call, because it is a public field that may
// be set after the dialog was created.
TfoEditFahrzeug *TfoFahrzeugUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditFahrzeug(session(), this, m_connection);
    }
    m_edit->OnArchivAnzeigen = OnArchivAnzeigen;
    return m_edit;
}

// Common path for creating, changing and deleting. The rights are checked here again because the
// menu state is refreshed only when the popup opens, while Neu() and Loeschen() can be called
// without it.
void TfoFahrzeugUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditFahrzeug *e = Edit();
    e->SkinManager = SkinManager;
    const FahrzeugRechte r = rechte();
    if ((modus == smNew && !r.Neu) || (modus == smDelete && !r.Loeschen))
        return;
    // The data are editable where the vehicle's units give the right to change them.
    e->Bearbeitbar = modus != smEdit || r.Bearbeiten;
    // Has to come after rechte(), which loads the tree on first use; taken earlier, the pointer
    // would still be null at the first opening. The dialog only borrows it.
    e->Struktur = m_struktur.get();
    e->SetModus(modus);
    // The list is read again only if the dialog was confirmed and something was written; a
    // cancelled dialog leaves it untouched.
    if (e->Execute(id) == 1 && e->Gespeichert)
        Suche(false);
}

void TfoFahrzeugUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoFahrzeugUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoFahrzeugUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}

// Opens the calibration search preset with VIN, nation and plate of the current row. The preset is
// set after the form state is loaded, so the vehicle's values are applied last.
void TfoFahrzeugUebersicht::pmSucheKalibrierungsdatenClick()
{
    if (ListEmpty())
        return;
    TfoRechercheKalibrierungsdaten suche(session(), this, m_connection);
    suche.LoadFormState(true);
    TRecFahrzeugParameter fahrzeug;
    fahrzeug.VIN = wert(QStringLiteral("VIN"));
    // The nation is read with Value() and not with wert(), because the displayed text consists of
    // the nation's letters, which toInt() would turn into 0.
    fahrzeug.RegLand =
        dsDaten
            ->Value(dgDaten->currentIndex().isValid() ? dgDaten->currentIndex().row() : 0,
                    QStringLiteral("RegLand"))
            .toInt();
    fahrzeug.RegNr = wert(QStringLiteral("REGNR"));
    suche.SetFahrzeug(fahrzeug);
    suche.Execute();
}

// Reads the full record first, since the archive display needs dates that are not among the titled
// list columns. If reading fails, the error is reported and nothing is opened.
void TfoFahrzeugUebersicht::pmAnzeigeArchivClick()
{
    if (ListEmpty() || !OnArchivAnzeigen)
        return;
    tuFahrzeuge fahrzeug(m_connection);
    fahrzeug.ID = GetID();
    fahrzeug.ReadSatz();
    if (fahrzeug.GetFehlercode() != 0) {
        AddFehler(fahrzeug.GetFehlertext(), nullptr, true);
        return;
    }
    OnArchivAnzeigen(*this, FahrzeugAnzeigedaten(fahrzeug.ID, fahrzeug.Rec,
                                                 Mandant ? Mandant->Rec.IntervalFE : 0, true));
}

TRecAnzeigedaten FahrzeugAnzeigedaten(int id, const TRecFahrzeuge &fahrzeug, int intervallFE,
                                      bool matchcode)
{
    TRecAnzeigedaten d;
    d.VonSatzart = 100;
    d.BisSatzart = 100;
    d.ID = id;
    d.Art = -1;
    d.Schluessel = fahrzeug.VIN.trimmed();
    d.Bezeichnung = fahrzeug.RegNr.trimmed();
    if (matchcode)
        d.Matchcode = fahrzeug.Matchcode.trimmed();
    d.LetzteAktivitaet = fahrzeug.LtzAktivitaet;
    d.TerminDatum = fahrzeug.NextKalDatum;
    // Dates are day numbers, so the interval can simply be added. With activity 45000, download
    // 45010 and 90 days, the due date is 45100.
    double letzte = std::max(fahrzeug.LtzAktivitaet, fahrzeug.LtzAusleseDatum);
    // A value below 1 means neither date is set. With a creation date of 44900 and 90 days, the
    // download is then due on 44990.
    if (letzte < 1)
        letzte = fahrzeug.ErfDatum;
    d.ArchivFaellig = letzte + intervallFE;
    return d;
}
