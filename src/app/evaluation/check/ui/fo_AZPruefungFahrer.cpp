/*
 * Lets the user choose drivers, a period and two rule sets, then reads the activities, checks them
 * and lists, prints or exports the outcome. The path is CheckPlausibilitaet, LeseDaten and
 * Pruefen, started by a button or by changing the tab; the logic object does the data work and
 * remembers whether data and check are out of date. Changing the selection calls ResetErgebnis, so
 * the next step reads again. Long steps handle events while they run, which is why controls are
 * locked and the separate progress dialog merely requests a cancel. Grid row n shows entry n - 1
 * of the row lists kept beside it.
 */
#include "fo_AZPruefungFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "driver_selection_box.h"
#include "driver_selection_lists.h"
#include "elidedlabel.h"
#include "fo_AZPruefungFahrer_logic.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "gathering_window.h"
#include "languageflagdelegate.h"
#include "list_pictures.h"
#include "print_language_box.h"
#include "protocol_pages.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "ruleset_lists.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "un_Sprachauswahl.h"
#include "uplang.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// The German source text is the key for the translation. It is read as UTF-8 because the literals
// contain umlauts and ß.
QString uebersetzt(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Item roles of the rule-set combos beside the UANr (Qt::UserRole).
constexpr int kRoleUATyp = Qt::UserRole + 1;
constexpr int kRoleBez = Qt::UserRole + 2;

// The connection is looked up by name at each use and may be null, which fillLists and the driver
// information print test for.
THvbConnection *verbindung()
{
    return THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

// Without a client record, number 1 is used.
int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

// Gives a widget its object name and passes it on, so that creation and naming fit into one
// expression. The names are more than labels: CheckPlausibilitaet finds the widget at fault by its
// name.
template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

using GatheringWindow::dateOf;

// Other methods address these columns by fixed numbers: 5, 13 and 19 in showData and 20 in
// cbShowEditDDDClick. Inserting or moving a column means changing those numbers too.
const std::vector<GatheringWindow::Column> kDaten = GatheringWindow::activityColumns(
    20, {{"", 5, 2, 9}, {"Spezifische Bedingungen", 20, 0, 9}, {"Bemerkung", 30, 0, 9}});

/** The result grid's column of the result's text, and the least letters it keeps. */
constexpr int kHinweis = 11;
constexpr int kHinweisMindestens = 36;

// The order has to match the cells of AZErgebnisZeile, which showInfringements copies by index.
// The colour marks (columns 0 to 3 and 6 to 8) and kHinweis depend on it as well.
const GatheringWindow::Column kVerstoesse[16] = {{"Nachname~Vorname", 20, 0, 9},
                                                 {"Wo", 3, 2, 9},
                                                 {"Tg", 3, 2, 9},
                                                 {"Beginn", 12, 2, 9},
                                                 {"Tg", 3, 2, 9},
                                                 {"Ende", 12, 2, 9},
                                                 {"Soll", 6, 2, 8},
                                                 {"Ist", 6, 2, 8},
                                                 {"Abw.", 6, 2, 8},
                                                 {"Team", 4, 2, 9},
                                                 {"VS", 4, 2, 9},
                                                 {"Hinweis", 55, 0, 9},
                                                 {"Rechtsnorm", 19, 0, 9},
                                                 {"EU-Code~Artikel", 20, 0, 9},
                                                 {"UA", 5, 0, 9},
                                                 {"Kennzeichen", 13, 0, 9}};

// Brings a grid back to its heading and one blank row, the least it is shown with. Row 1 is
// cleared by hand, including its object pointer, so that nothing of the previous list shines
// through when the new one is empty.
void clearGrid(THStringGrid &grid)
{
    grid.DeleteRowsFrom(1);
    grid.SetRowCount(2);
    for (int c = 0; c < grid.ColCount(); ++c) {
        THColumnInfo *cell = grid.GetCell(c, 1);
        cell->Text.clear();
        cell->Graphic = nullptr;
    }
    grid.SetRowObject(1, nullptr);
}

/** The pictures of the activity list: column 5 the activity, column 19 the specific condition. */
struct ListenBilder
{
    // These are references, and the grid cells store the addresses handed out below. The pictures
    // must therefore outlive the grids.
    const QImage &imPause, &imBereitschaft, &imArbeitszeit, &imLenkzeit, &imEventUnbekannt,
        &imEventManuell;
    const QImage &imOutOfScopeBeginn, &imOutOfScopeEnde, &imFaehreZug;

    /** The activity picture (0 rest … 3 driving, 4 unknown, 5 entered by hand). */
    const QImage *Aktivitaet(int bild) const
    {
        // The position in this array is the picture number, so the order must not change.
        const QImage *bilder[] = {&imPause,    &imBereitschaft,   &imArbeitszeit,
                                  &imLenkzeit, &imEventUnbekannt, &imEventManuell};
        // A number outside 0 to 5 falls back to 4, the picture for an unknown activity; 7 gives
        // the same picture as 4.
        return bilder[bild >= 0 && bild <= 5 ? bild : 4];
    }
    /** The condition picture (1 begin and 2 end of out of scope, 3 ferry or train); none else. */
    const QImage *Bedingung(int kind) const
    {
        return kind == 1   ? &imOutOfScopeBeginn
               : kind == 2 ? &imOutOfScopeEnde
               : kind == 3 ? &imFaehreZug
                           : nullptr;
    }
};

// Built at the first call and kept until the program ends, which gives the cells addresses that
// stay valid and avoids loading pictures before the application exists.
const ListenBilder &Bilder()
{
    static const ListenBilder bilder{ActivityPicture(ActivityPictureKind::Rest),
                                     ActivityPicture(ActivityPictureKind::Availability),
                                     ActivityPicture(ActivityPictureKind::Work),
                                     ActivityPicture(ActivityPictureKind::Driving),
                                     ActivityPicture(ActivityPictureKind::Unknown),
                                     ActivityPicture(ActivityPictureKind::Manual),
                                     ConditionPicture(int(ConditionPictureKind::OutOfScopeBegin)),
                                     ConditionPicture(int(ConditionPictureKind::OutOfScopeEnd)),
                                     ConditionPicture(int(ConditionPictureKind::FerryTrain))};
    return bilder;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfoAZPruefungFahrerStatus::TfoAZPruefungFahrerStatus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("foAZPruefungFahrerStatus"));
    setWindowTitle(uebersetzt("DRO|VANA Arbeitszeitprüfung [04101]"));
    auto *form = new QFormLayout(this);
    // Adds one read-only, named line with its translated caption and returns the field, so that
    // the rows below appear in the order of the calls.
    const auto feld = [this, form](const char *name, const char *titel) {
        auto *e = named(new QLineEdit(this), name);
        e->setReadOnly(true);
        form->addRow(uebersetzt(titel), e);
        return e;
    };
    edStatus = feld("edStatus", "Status");
    edFahrer = feld("edFahrer", "Fahrer");
    edAnzahl = feld("edAnzahl", "Anzahl Ereignisse");
    edAnzVerstoesse = feld("edAnzVerstoesse", "Verstöße");
    edAktDatum = feld("edAktDatum", "Datum");
    pbFahrer = named(new QProgressBar(this), "pbFahrer");
    pbGesamt = named(new QProgressBar(this), "pbGesamt");
    form->addRow(pbFahrer);
    form->addRow(pbGesamt);
    bbClose = named(new QPushButton(uebersetzt("&Abbrechen"), this), "bbClose");
    bbClose->setDefault(true);
    form->addRow(bbClose);
    // The callback is optional and is tested before use. The dialog itself stays open; Pruefen
    // hides it once the check has returned.
    connect(bbClose, &QPushButton::clicked, this, [this] {
        if (OnAbbruch)
            OnAbbruch(true);
    });
    setFixedHeight(203);
    // The check runs under it: the other windows take no input meanwhile.
    setWindowModality(Qt::ApplicationModal);
}

// Escape ends up here in a QDialog. The base method is not called on purpose of keeping the dialog
// visible: the key only asks for a cancel, as the button does.
void TfoAZPruefungFahrerStatus::reject()
{
    if (OnAbbruch)
        OnAbbruch(true);
}

void TfoAZPruefungFahrerStatus::closeEvent(QCloseEvent *event)
{
    // The user closes it: the check is cancelled; the window goes when the check has ended.
    event->ignore();
    if (OnAbbruch)
        OnAbbruch(true);
}

// Values outside 0 to 100 are clamped, so 104 shows as 100. The bar is repainted at once because
// the check handles events only now and then.
void TfoAZPruefungFahrerStatus::SetFortschrittFahrer(int prozent)
{
    pbFahrer->setValue(std::clamp(prozent, 0, 100));
    pbFahrer->repaint();
}

void TfoAZPruefungFahrerStatus::SetFortschrittGesamt(int prozent)
{
    pbGesamt->setValue(std::clamp(prozent, 0, 100));
    pbGesamt->repaint();
}

// The fixed height follows the second bar: 203 with it, as set in the constructor, and 181 without
// it, 22 pixels less.
void TfoAZPruefungFahrerStatus::ZeigeGesamt(bool zeigen)
{
    pbGesamt->setVisible(zeigen);
    setFixedHeight(zeigen ? 203 : 181);
}

// Copies one progress record into the fields. It is called from the progress callback in Pruefen,
// which also handles the events that make the new texts appear.
void TfoAZPruefungFahrerStatus::Zeige(const TProgressDaten &d)
{
    edStatus->setText(d.Gestartet ? uebersetzt("Ereignisse werden geprüft")
                                  : uebersetzt("Ereignisse werden aufbereitet"));
    edFahrer->setText(d.Vorname.isEmpty() ? d.Nachname
                                          : d.Nachname + QStringLiteral(", ") + d.Vorname);
    edAnzahl->setText(QString::number(d.AnzEreignisse));
    edAnzVerstoesse->setText(QString::number(d.AnzVerstoesse));
    // The count turns red from the first infringement on and grey again when a later record has
    // none, so the colour has to be set on each call.
    QPalette p = edAnzVerstoesse->palette();
    p.setColor(QPalette::Base, d.AnzVerstoesse > 0 ? QColor(Qt::red) : QColor(0xC0, 0xC0, 0xC0));
    edAnzVerstoesse->setPalette(p);
    // A time of 0 means that no day is known yet, and the field stays blank instead of showing the
    // zero date.
    edAktDatum->setText(d.Zeit > 0 ? ShortDayName(d.Zeit) + QLatin1Char(' ') + DatumToStr(d.Zeit)
                                   : QString());
}

// ---------------------------------------------------------------------------------------------

TfoAZPruefungFahrer::TfoAZPruefungFahrer(const WindowSession &session,
                                         std::function<void(TfoAbsBasis &window)> openTextModules,
                                         QWidget *parent)
    : TfoVANCustomSub(session, parent), m_logik(std::make_unique<AZPruefungFahrer>()),
      m_openTextModules(std::move(openTextModules)), m_daten(std::make_unique<THStringGrid>()),
      m_verstoesse(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foAZPruefungFahrer"));
    setWindowTitle(uebersetzt("DRO|VANA Arbeitszeitprüfung Fahrer [04100]"));
    buildLayout();
    // Reading runs in the window's own thread. Handling events in between is what lets a click on
    // the cancel button reach bbAbbruchClick during LeseDaten.
    m_logik->Gathering().Yield = [] { QCoreApplication::processEvents(); };
}

// The body runs before the base class deletes the child widgets, so the selection box still exists
// here. AfterPropertiesLoaded is the counterpart that reads the list back.
TfoAZPruefungFahrer::~TfoAZPruefungFahrer()
{
    // The card selection list is kept per user as a property of the form.
    m_auswahlBox->SaveSelectedIDs(*this);
}

// Creates the three pages, binds the grids and connects the signals. The lists filled here are
// filled before their signals are connected, so that adding entries does not already trigger a
// reset or a new listing.
void TfoAZPruefungFahrer::buildLayout()
{
    auto *haupt = new QVBoxLayout(paDaten);
    rcDaten = named(new QTabWidget(paDaten), "rcDaten");
    haupt->addWidget(rcDaten);

    auto *seiteAuswahl = new QWidget(rcDaten);
    rcDaten->addTab(seiteAuswahl, uebersetzt("Auswahl"));
    auto *auswahlLayout = new QVBoxLayout(seiteAuswahl);
    gbAuswahl = named(new QGroupBox(uebersetzt("Auswahl"), seiteAuswahl), "gbAuswahl");
    auswahlLayout->addWidget(gbAuswahl);
    auto *g = new QGridLayout(gbAuswahl);
    // zeile is the current grid row. It is advanced with the last widget of a row, so a new widget
    // in a row belongs before the one that carries the increment.
    int zeile = 0;
    cbHerkunft = named(new QComboBox(gbAuswahl), "cbHerkunft");
    g->addWidget(new QLabel(uebersetzt("Herkunft"), gbAuswahl), zeile, 0);
    g->addWidget(cbHerkunft, zeile++, 1, 1, 2);
    cbSortierung = named(new QComboBox(gbAuswahl), "cbSortierung");
    g->addWidget(new QLabel(uebersetzt("Sortierung"), gbAuswahl), zeile, 0);
    g->addWidget(cbSortierung, zeile++, 1, 1, 2);
    m_auswahlBox = new DriverSelectionBox(gbAuswahl);
    m_auswahlBox->BindSelectedIDs(&fSelectedFahrerIDs);
    m_auswahlBox->AddRangeRows(g, zeile);
    m_auswahlBox->CopyControlsTo(*this);
    cbDatum = named(new QCheckBox(uebersetzt("Datum"), gbAuswahl), "cbDatum");
    // The period starts 28 days back and ends today, which matches the step of the two buttons
    // below.
    edDatumVon =
        named(new SectionDateEdit(QDate::currentDate().addDays(-28), gbAuswahl), "edDatumVon");
    edDatumBis = named(new SectionDateEdit(QDate::currentDate(), gbAuswahl), "edDatumBis");
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    g->addWidget(cbDatum, zeile, 0);
    g->addWidget(edDatumVon, zeile, 1);
    g->addWidget(edDatumBis, zeile++, 2);
    bbAdd28 = named(new QPushButton(QStringLiteral("+ 28"), gbAuswahl), "bbAdd28");
    bbSub28 = named(new QPushButton(QStringLiteral("- 28"), gbAuswahl), "bbSub28");
    g->addWidget(bbSub28, zeile, 1);
    g->addWidget(bbAdd28, zeile++, 2);
    m_auswahlBox->AddGroupRows(g, zeile);
    m_auswahlBox->AddCardListRow(g, zeile);
    // The card check-list belongs to the extended system only.
    const bool erweitert = IsErweitertesSystem();
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbKartenAuswahl, edKartenAuswahl, sbKartenAuswahl})
        w->setVisible(erweitert);
    // Both combos are left empty here and are filled with the same entries by fillLists; the
    // button beside them relies on equal positions.
    cbUWTag = named(new QComboBox(gbAuswahl), "cbUWTag");
    cbUWWoche = named(new QComboBox(gbAuswahl), "cbUWWoche");
    g->addWidget(new QLabel(uebersetzt("Überwachungsart"), gbAuswahl), zeile, 0);
    g->addWidget(cbUWTag, zeile, 1);
    g->addWidget(cbUWWoche, zeile, 2);
    sbUWTag = named(new QToolButton(gbAuswahl), "sbUWTag");
    sbUWTag->setText(QStringLiteral(">"));
    sbUWTag->setToolTip(uebersetzt("Tagesprüfung übernehmen"));
    g->addWidget(sbUWTag, zeile++, 3);
    cbOhneToleranz = named(new QCheckBox(uebersetzt("ohne Toleranz"), gbAuswahl), "cbOhneToleranz");
    cbShowEditDDD =
        named(new QCheckBox(uebersetzt("geänderte Digitale Daten berücksichtigen"), gbAuswahl),
              "cbShowEditDDD");
    // Weekly sums are a matter of the prints only. The box shares the row of "ohne Toleranz":
    // a row more would make the window taller than a screen of 800 lines holds.
    cbWochensumme = named(new QCheckBox(uebersetzt("Wochensumme"), gbAuswahl), "cbWochensumme");
    cbWochensumme->setChecked(true);
    KeepPerUser({cbWochensumme});
    auto *optionen = new QHBoxLayout;
    optionen->setContentsMargins(0, 0, 0, 0);
    optionen->addWidget(cbOhneToleranz);
    optionen->addWidget(cbWochensumme);
    optionen->addStretch();
    g->addLayout(optionen, zeile, 1);
    g->addWidget(cbShowEditDDD, zeile++, 2);
    cbNurVerstoesse = named(new QComboBox(gbAuswahl), "cbNurVerstoesse");
    g->addWidget(cbNurVerstoesse, zeile++, 1, 1, 2);
    cbSprache = named(new QComboBox(gbAuswahl), "cbSprache");
    cbSprache->setMaxVisibleItems(10);
    cbSprache->setItemDelegate(new LanguageFlagDelegate(cbSprache));
    g->addWidget(new QLabel(uebersetzt("Druckausgabe in"), gbAuswahl), zeile, 0);
    g->addWidget(cbSprache, zeile++, 1, 1, 2);
    cbFahrerInfoStammdaten = named(new QComboBox(gbAuswahl), "cbFahrerInfoStammdaten");
    // The positions are the modes read in bbDruckFahrerinfoClick: 0 no update, 1 all drivers, 2
    // drivers with infringements. Reordering the texts would change what is updated.
    cbFahrerInfoStammdaten->addItems({uebersetzt("keine Aktualisierung"),
                                      uebersetzt("mit Aktualisierung: alle Fahrer"),
                                      uebersetzt("mit Aktualisierung: nur Fahrer mit Verstößen")});
    laFahrerInfoStammdaten =
        named(new QLabel(uebersetzt("Stammdaten"), gbAuswahl), "laFahrerInfoStammdaten");
    g->addWidget(laFahrerInfoStammdaten, zeile, 0);
    g->addWidget(cbFahrerInfoStammdaten, zeile++, 1, 1, 2);

    auto *knoepfe = new QHBoxLayout();
    haupt->addLayout(knoepfe);
    bbAuswahl = named(new QPushButton(uebersetzt("Auswahl"), paDaten), "bbAuswahl");
    bbPruefen = named(new QPushButton(uebersetzt("&Prüfen"), paDaten), "bbPruefen");
    bbAbbruch = named(new QPushButton(uebersetzt("Abbrechen"), paDaten), "bbAbbruch");
    MarkCancelButton(bbAbbruch);
    bbDruck = named(new QPushButton(uebersetzt("Tätigkeiten..."), paDaten), "bbDruck");
    bbDruckVerstossliste =
        named(new QPushButton(uebersetzt("Verstoßliste..."), paDaten), "bbDruckVerstossliste");
    bbDruckFahrerinfo =
        named(new QPushButton(uebersetzt("Fahrerinformation..."), paDaten), "bbDruckFahrerinfo");
    bbDruckVerstossParam =
        named(new QPushButton(uebersetzt("Überwachungsarten/Parameter"), paDaten),
              "bbDruckVerstossParam");
    for (QPushButton *b : {bbAuswahl, bbPruefen, bbAbbruch, bbDruck, bbDruckVerstossliste,
                           bbDruckFahrerinfo, bbDruckVerstossParam})
        knoepfe->addWidget(b);
    // Nothing has been read or checked yet, so there is nothing to print. LeseDaten and
    // showInfringements enable these buttons again, and ResetErgebnis disables them.
    bbDruckFahrerinfo->setEnabled(false);
    bbAbbruch->setEnabled(false);
    bbDruck->setEnabled(false);
    bbDruckVerstossliste->setEnabled(false);
    // The module and the count come with a run, on a line of their own below the buttons, so
    // that they show whole at the window's width and never widen it.
    auto *lauf = new QHBoxLayout();
    haupt->addLayout(lauf);
    laModul = named(new ElidedLabel(paDaten), "laModul");
    laAnzahl = named(new ElidedLabel(paDaten), "laAnzahl");
    lauf->addWidget(laModul, 3);
    lauf->addWidget(laAnzahl, 1);
    paStatus = named(new QLabel(paDaten), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(20);
    haupt->addWidget(paStatus);
    SetStatus(1, QString());

    auto *seiteDaten = new QWidget(rcDaten);
    rcDaten->addTab(seiteDaten, uebersetzt("Daten"));
    auto *datenLayout = new QVBoxLayout(seiteDaten);
    cbAnzeigen = named(new QComboBox(seiteDaten), "cbAnzeigen");
    datenLayout->addWidget(cbAnzeigen);
    sgDaten = named(new THStringGridView(seiteDaten), "sgDaten");
    datenLayout->addWidget(sgDaten);
    auto *seiteErgebnis = new QWidget(rcDaten);
    rcDaten->addTab(seiteErgebnis, uebersetzt("Prüfergebnis"));
    auto *ergebnisLayout = new QVBoxLayout(seiteErgebnis);
    cbAnzeigenVerstoesse = named(new QComboBox(seiteErgebnis), "cbAnzeigenVerstoesse");
    ergebnisLayout->addWidget(cbAnzeigenVerstoesse);
    sgVerstoesse = named(new THStringGridView(seiteErgebnis), "sgVerstoesse");
    ergebnisLayout->addWidget(sgVerstoesse);

    // The grids are models owned by the window, the views merely display them. Columns are set up
    // before the models are attached.
    GatheringWindow::initGrid(*m_daten, kDaten);
    m_daten->DefaultRowHeight = 20;
    GatheringWindow::initGrid(*m_verstoesse, kVerstoesse);
    m_verstoesse->DefaultRowHeight = 34;
    sgDaten->SetGrid(m_daten.get());
    sgVerstoesse->SetGrid(m_verstoesse.get());

    cbSortierung->addItem(uebersetzt("nach Name"), 0);
    cbSortierung->addItem(uebersetzt("nach Kartennummer"), 1);
    // The argument 2 is also passed to readSelection in Auswahl, which evaluates this combo; the
    // two have to stay equal.
    for (const TRecHerkunft *h : HerkuenfteFuer(2))
        cbHerkunft->addItem(uebersetzt(h->Text));
    // The position of a text is the filter number given to ZeigeVerstoesse and to the print
    // orders, so the entries must keep the order in which they are delivered.
    for (const QString &t : AZErgebnisfilterTexte(GetLanguageCode().isEmpty()))
        cbNurVerstoesse->addItem(t);

    // Reads the activities without checking them. The cancel mark of an earlier run is removed
    // first, otherwise it would still hold for this one.
    connect(bbAuswahl, &QPushButton::clicked, this, [this] {
        m_logik->ClearCancel();
        if (CheckPlausibilitaet())
            LeseDaten();
    });
    connect(bbPruefen, &QPushButton::clicked, this, [this] {
        // A cancelled run must not block the next one.
        m_logik->ClearCancel();
        // The order matters: the selection is tested, then read, and a cancelled reading is not
        // checked. Marking the check as out of date makes this button check again even when
        // nothing has changed, whereas opening the result tab reuses a valid result.
        if (CheckPlausibilitaet() && LeseDaten() && !m_logik->Cancelled()) {
            m_logik->SetPruefungVeraltet();
            Pruefen();
        }
    });
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoAZPruefungFahrer::bbAbbruchClick);
    connect(bbAdd28, &QPushButton::clicked, this, &TfoAZPruefungFahrer::bbAdd28Click);
    connect(bbSub28, &QPushButton::clicked, this, &TfoAZPruefungFahrer::bbSub28Click);
    connect(bbDruck, &QPushButton::clicked, this, &TfoAZPruefungFahrer::bbDruckClick);
    connect(bbDruckVerstossliste, &QPushButton::clicked, this,
            &TfoAZPruefungFahrer::bbDruckVerstosslisteClick);
    // activated fires on a choice by the user, not when the list is cleared and refilled. With
    // currentIndexChanged, showData would already jump while it fills the combo.
    connect(cbAnzeigen, &QComboBox::activated, this, &TfoAZPruefungFahrer::cbAnzeigenChange);
    connect(cbAnzeigenVerstoesse, &QComboBox::activated, this,
            &TfoAZPruefungFahrer::cbAnzeigenVerstoesseChange);
    for (THStringGridView *grid : {sgDaten, sgVerstoesse}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The right is tested each time the menu is requested; without it no menu appears.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &p) {
            if (!DarfExportieren())
                return;
            QMenu menu(this);
            menu.addAction(uebersetzt("Daten exportieren"), this,
                           &TfoAZPruefungFahrer::pmDatenexportClick);
            menu.exec(grid->viewport()->mapToGlobal(p));
        });
    }
    connect(bbDruckFahrerinfo, &QPushButton::clicked, this,
            &TfoAZPruefungFahrer::bbDruckFahrerinfoClick);
    connect(sbUWTag, &QToolButton::clicked, this, &TfoAZPruefungFahrer::sbUWTagClick);
    connect(rcDaten, &QTabWidget::currentChanged, this, &TfoAZPruefungFahrer::rcDatenChanging);
    connect(cbShowEditDDD, &QCheckBox::toggled, this, &TfoAZPruefungFahrer::cbShowEditDDDClick);
    // Outside the extended system there is no driver information print and no "ohne Toleranz".
    if (!IsErweitertesSystem()) {
        bbDruckFahrerinfo->setVisible(false);
        cbOhneToleranz->setChecked(false);
        cbOhneToleranz->setVisible(false);
    }
    connect(bbDruckVerstossParam, &QPushButton::clicked, this,
            &TfoAZPruefungFahrer::mmDateiDruckVerstossParamClick);
    mmMenue = named(new QMenuBar(this), "mmMenue");
    if (auto *l = layout())
        l->setMenuBar(mmMenue);
    // The prints of the buttons, each entry enabled and shown as its button is.
    QMenu *mmDatei = mmMenue->addMenu(uebersetzt("&Datei"));
    mmDatei->setObjectName(QStringLiteral("mmDatei"));
    // This array and druckTexte run in parallel, and the loop below uses one index for both. A new
    // print needs an entry in each at the same position.
    const std::pair<const char *, QPushButton *> drucke[] = {
        {"mmDateiDruckTaetigkeiten", bbDruck},
        {"mmDateiDruckVerstossliste", bbDruckVerstossliste},
        {"mmDateiDruckFahrerinfo", bbDruckFahrerinfo},
        {"mmDateiDruckVerstossParam", bbDruckVerstossParam},
    };
    const char *const druckTexte[] = {"&Tätigkeiten...", "Verstoßliste...", "&Fahrerinformation...",
                                      "Überwachungsarten/Parameter"};
    QList<std::pair<QAction *, QPushButton *>> eintraege;
    for (std::size_t i = 0; i < std::size(drucke); ++i) {
        // The menu entry clicks the button instead of calling the print method, so both take the
        // same path and a disabled button does nothing here either.
        QAction *a =
            mmDatei->addAction(uebersetzt(druckTexte[i]), drucke[i].second, &QPushButton::click);
        a->setObjectName(QString::fromLatin1(drucke[i].first));
        eintraege.append({a, drucke[i].second});
    }
    QMenu *mmOptionen = mmMenue->addMenu(uebersetzt("&Optionen"));
    mmOptionen->setObjectName(QStringLiteral("mmOptionen"));
    QAction *pruefen = mmOptionen->addAction(uebersetzt("&Prüfen"), bbPruefen, &QPushButton::click);
    pruefen->setObjectName(QStringLiteral("mmOptionenPruefen"));
    eintraege.append({pruefen, bbPruefen});
    // The list is captured by value because it ends with this method, while the function runs
    // later whenever a menu opens. isHidden is asked instead of isVisible, since isVisible is also
    // false when a parent is not shown.
    const auto abgleichen = [eintraege] {
        for (const auto &[eintrag, knopf] : eintraege) {
            eintrag->setEnabled(knopf->isEnabled());
            eintrag->setVisible(!knopf->isHidden());
        }
    };
    connect(mmDatei, &QMenu::aboutToShow, this, abgleichen);
    connect(mmOptionen, &QMenu::aboutToShow, this, abgleichen);
    mmOptionen
        ->addAction(uebersetzt("Bausteine..."), this,
                    &TfoAZPruefungFahrer::mmOptionenBausteineClick)
        ->setObjectName(QStringLiteral("mmOptionenBausteine"));
    // A new print language also discards the result, because showInfringements picks the language
    // of its texts by this combo.
    connect(cbSprache, &QComboBox::currentIndexChanged, this, &TfoAZPruefungFahrer::ResetErgebnis);
    // The filter does not go through ResetErgebnis: the results of the check stay valid and are
    // merely listed again.
    connect(cbNurVerstoesse, &QComboBox::currentIndexChanged, this,
            &TfoAZPruefungFahrer::cbNurVerstoesseChange);
    connect(sgVerstoesse, &QAbstractItemView::doubleClicked, this,
            &TfoAZPruefungFahrer::sgVerstoesseDblClick);
    // From here to the end the controls that define what is read and checked are tied to
    // ResetErgebnis. A new selection control needs the same connection, or old data would pass as
    // current.
    m_auswahlBox->Changed = [this] { ResetErgebnis(); };
    connect(cbDatum, &QCheckBox::toggled, this, &TfoAZPruefungFahrer::datumUmschalten);
    for (QCheckBox *c : {cbDatum, cbOhneToleranz, cbShowEditDDD})
        connect(c, &QCheckBox::toggled, this, &TfoAZPruefungFahrer::ResetErgebnis);
    for (QComboBox *c : {cbHerkunft, cbSortierung, cbUWTag, cbUWWoche})
        connect(c, &QComboBox::currentIndexChanged, this, &TfoAZPruefungFahrer::ResetErgebnis);
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QDateEdit::dateChanged, this, &TfoAZPruefungFahrer::ResetErgebnis);
    // toggled fires only on a change, so the starting state has to be applied once by hand.
    datumUmschalten();
}

void TfoAZPruefungFahrer::datumUmschalten()
{
    // "Datum" enables its two dates and the two 28-day buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{edDatumVon, edDatumBis, bbAdd28, bbSub28})
        w->setEnabled(cbDatum->isChecked());
}

// Stored values are in the controls by now. The enabled states are derived again, because a stored
// value equal to the present one sends no signal.
void TfoAZPruefungFahrer::AfterPropertiesLoaded()
{
    m_auswahlBox->LoadSelectedIDs(*this);
    m_auswahlBox->UpdateEnabled();
    datumUmschalten();
}

// Fills what depends on the database and the user. The print languages come first since they need
// no connection; without one the method ends there and the rule-set combos stay empty.
void TfoAZPruefungFahrer::fillLists()
{
    // The print languages: German first, then those of the language list whose files exist.
    FillPrintLanguages(cbSprache, PrintLanguageFolder(SprachVerzeichnis));
    THvbConnection *db = verbindung();
    if (!db)
        return;
    // These settings go into each selection built by Auswahl and into the prints, so they have to
    // be read before either is used.
    m_einstellungen =
        GatheringWindow::readSettings(db, mandantNummer(Mandant), RecBenutzer.Benutzer);
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_einstellungen.Zeitdarstellung), 1);
    m_auswahlBox->Fill(LoadDriverSelectionLists(db, mandantNummer(Mandant), AccessList));
    // Outside German the rule sets carry the names of the current language where they have one.
    for (const RuleSetEntry &e :
         ActiveRuleSets(db, GetLanguageCode().isEmpty(), GetLanguageNumber())) {
        for (QComboBox *c : {cbUWTag, cbUWWoche}) {
            // The text reads like 0050;name, while the data holds the bare number that SetRegeln
            // receives. Type and name are kept in roles of their own, so that no one has to take
            // the text apart.
            c->addItem(e.UANr + QLatin1Char(';') + e.Bez, e.UANr);
            c->setItemData(c->count() - 1, e.UATyp, kRoleUATyp);
            c->setItemData(c->count() - 1, e.Bez, kRoleBez);
        }
    }
    // Rule set 0050 is preselected for day and week. If it is not in the list, findData returns -1
    // and the first entry is taken.
    const int standard = cbUWTag->findData(QStringLiteral("0050"));
    cbUWTag->setCurrentIndex(std::max(0, standard));
    cbUWWoche->setCurrentIndex(std::max(0, standard));
}

int TfoAZPruefungFahrer::Execute()
{
    return Execute(false);
}

int TfoAZPruefungFahrer::Execute(bool preset)
{
    // The menu bar only with the export right in an extended system.
    mmMenue->setVisible(DarfExportieren() && IsErweitertesSystem());
    fillLists();
    if (preset) // once the window runs, as a message to itself would
        QTimer::singleShot(0, this, &TfoAZPruefungFahrer::PresetAuswahl);
    return TfoVANCustomSub::Execute();
}

// Merely stores the card and the period. They take effect when Execute is called with preset set
// to true.
void TfoAZPruefungFahrer::SetPreset(int kartenId, TDateTime von, TDateTime bis)
{
    m_presetKarte = kartenId;
    m_presetVon = von;
    m_presetBis = bis;
}

// Puts the stored card and period into the controls. Setting them sends the usual change signals,
// so an earlier result is discarded without a further call.
void TfoAZPruefungFahrer::PresetAuswahl()
{
    cbHerkunft->setCurrentIndex(cbHerkunft->count() - 1);
    cbSortierung->setCurrentIndex(0);
    cbKartenNr->setChecked(true);
    m_auswahlBox->SelectCard(m_presetKarte);
    cbDatum->setChecked(true);
    // floor removes the time of day: 45000.75 becomes 45000, the start of the same day.
    edDatumVon->setDate(dateOf(std::floor(m_presetVon)));
    edDatumBis->setDate(dateOf(std::floor(m_presetBis)));
}

int TfoAZPruefungFahrer::ErgebnisSichtbar() const
{
    // The tab's pages share the room of the page shown; the grid has its page's room less the
    // page's margins, its frame and its vertical scroll bar.
    const QWidget *seite = rcDaten->currentWidget();
    // The result page may not have been laid out yet, so the width comes from the page on show.
    // For example, 900 pixels less margins of 9 and 9, a frame of 1 on both sides and a scroll bar
    // of 16 leave 864.
    const QLayout *ergebnis = sgVerstoesse->parentWidget()->layout();
    const QMargins rand = ergebnis ? ergebnis->contentsMargins() : QMargins();
    return (seite ? seite->width() : 0) - rand.left() - rand.right() -
           2 * sgVerstoesse->frameWidth() -
           sgVerstoesse->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sgVerstoesse);
}

// Adds up the widths of columns 0 to 11, including the text column itself.
int TfoAZPruefungFahrer::ErgebnisBisHinweis() const
{
    int breite = 0;
    for (int c = 0; c <= kHinweis; ++c)
        breite += m_verstoesse->ColWidths(c);
    return breite;
}

void TfoAZPruefungFahrer::FormShow()
{
    TfoVANCustomSub::FormShow();
    // At its first size the window is wide enough for the results up to their text, as far
    // as the screen has room (the base fits it into the screen after this); a stored
    // placement keeps its own size.
    if (!m_gezeigt && !PlacementRestored()) {
        // If the columns need 1100 pixels and 864 are visible, the window grows by 236. It is not
        // made narrower when there is room to spare.
        const int fehlt = ErgebnisBisHinweis() - ErgebnisSichtbar();
        if (fehlt > 0)
            resize(width() + fehlt, height());
    }
    // Covers a window that is shown without having gone through Execute. Lists already filled are
    // left alone, because fillLists appends to the rule-set combos and would double their entries.
    if (!m_gezeigt && cbUWTag->count() == 0)
        fillLists();
    m_gezeigt = true;
    setMinimumSize(900, 695);
    // The driver information update exists in German only.
    const bool deutsch = GetLanguageCode().isEmpty();
    laFahrerInfoStammdaten->setVisible(deutsch);
    cbFahrerInfoStammdaten->setVisible(deutsch);
    // bbDruckFahrerinfoClick reads this index without asking whether the combo is visible. Outside
    // German it must therefore stand at 0, or a stored value would start an update the user cannot
    // see.
    if (!deutsch || cbFahrerInfoStammdaten->currentIndex() < 0)
        cbFahrerInfoStammdaten->setCurrentIndex(0);
    // The column width follows the check box, and its signal does not come if loading left the box
    // unchanged.
    cbShowEditDDDClick();
}

// Without an access list there is no restriction, and the export is allowed.
bool TfoAZPruefungFahrer::DarfExportieren() const
{
    return !ACL || ACL->HatRecht(120, 80);
}

// Changes the page without starting a reading or a check. The flag makes rcDatenChanging merely
// record the page; its former value is put back rather than false, because the method is also
// called while the flag is already set.
void TfoAZPruefungFahrer::showPage(int seite)
{
    const bool vorher = m_seitenwechsel;
    m_seitenwechsel = true;
    rcDaten->setCurrentIndex(seite);
    m_seite = rcDaten->currentIndex();
    m_seitenwechsel = vorher;
}

void TfoAZPruefungFahrer::rcDatenChanging(int seite)
{
    // The change comes from the program, or from the user while a reading is under way. Acting on
    // it would start a second run inside the first.
    if (m_seitenwechsel) {
        m_seite = seite;
        return;
    }
    // "Daten" reads the selection, "Prüfergebnis" reads and checks it; a refused selection, a
    // failed reading, a cancel or a check that did not run keep the page shown before.
    bool ok = true;
    if (seite == 1 || seite == 2) {
        m_logik->ClearCancel();
        // LeseDaten and Pruefen change the page themselves. The flag is held over both calls so
        // that those changes, and events handled in between, do not lead back here.
        const bool vorher = m_seitenwechsel;
        m_seitenwechsel = true;
        ok = CheckPlausibilitaet() && LeseDaten();
        // A cancelled reading can still report success, so the cancel mark is tested separately
        // before the check begins.
        if (ok && seite == 2)
            ok = !m_logik->Cancelled() && Pruefen();
        m_seitenwechsel = vorher;
    }
    // LeseDaten sets m_seite to 1 when it has read rows. If the check then fails, the window
    // therefore shows the activities, not the page from before the click.
    showPage(ok ? seite : m_seite);
}

void TfoAZPruefungFahrer::showEvent(QShowEvent *event)
{
    TfoVANCustomSub::showEvent(event);
    // The adjustment is made once. Later shows must not undo a width the user has chosen since.
    if (m_hinweisEingepasst)
        return;
    m_hinweisEingepasst = true;
    // Where the screen gave the window less room than the results up to their text need, the
    // text's column gives up what is missing, down to the letters its longest lines take, so
    // that it stands whole in the list at the window's first size.
    const int fehlt = ErgebnisBisHinweis() - ErgebnisSichtbar();
    if (fehlt <= 0)
        return;
    const int m = QFontMetrics(m_verstoesse->Font()).horizontalAdvance(QLatin1Char('M'));
    const int breite = m_verstoesse->ColWidths(kHinweis);
    // With a letter width of 10 and a column of 550 pixels, 120 missing pixels give 430. With 250
    // missing the result would be 300, but the column stops at 36 letters, that is 360.
    m_verstoesse->SetColWidths(kHinweis, std::max(breite - fehlt, kHinweisMindestens * m));
}

// Copying the position is enough because fillLists puts the same entries into both combos in the
// same order.
void TfoAZPruefungFahrer::sbUWTagClick()
{
    cbUWWoche->setCurrentIndex(cbUWTag->currentIndex());
}

void TfoAZPruefungFahrer::cbShowEditDDDClick()
{
    // The remark column shows the corrections' remarks only while corrections are read.
    const int m = QFontMetrics(m_daten->Font()).horizontalAdvance(QLatin1Char('M'));
    // The first 20 is the column, the second the width in letters. A width of 0 hides the column
    // while its contents stay in the grid.
    m_daten->SetColWidths(20, cbShowEditDDD->isChecked() ? 20 * m : 0);
    m_daten->Repaint();
}

// Builds the selection anew from the controls at each call. Changes made by CheckPlausibilitaet,
// such as switching corrections on, are therefore in effect when LeseDaten asks for it.
GatheringSelection TfoAZPruefungFahrer::Auswahl() const
{
    GatheringSelection a =
        GatheringWindow::readSelection({*cbSortierung, *cbHerkunft, *cbShowEditDDD, *m_auswahlBox,
                                        *cbDatum, *edDatumVon, *edDatumBis},
                                       2, mandantNummer(Mandant), m_einstellungen);
    // The check takes manual entries without a card, never undetermined times.
    a.UngesteckteZeiten = true;
    a.UnbekannteZeiten = false;
    return a;
}

// Tests the selection and may change it after asking the user. The question about corrections
// comes last: it needs a database query, which is skipped when errors were found or corrections
// are already included. A yes checks the box, whose signal discards the old data.
bool TfoAZPruefungFahrer::CheckPlausibilitaet()
{
    ClearFehler();
    // The error names its control by object name. If no widget bears it, findChild gives null and
    // the error is added without one.
    for (const AZSelectionError &f : AZPlausibilitaet(Auswahl()))
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    // A rule set of the regulation valid up to 30.04.2007 is offered to be replaced.
    std::vector<int> typen;
    // The types are collected in the order of the combo, so the positions in the answer can be
    // used directly as combo indexes.
    for (int i = 0; i < cbUWTag->count(); ++i)
        typen.push_back(cbUWTag->itemData(i, kRoleUATyp).toInt());
    const AZRegelsatzWahl wahl =
        AZRegelsatzWaehlen(typen, cbUWTag->currentIndex(), cbUWWoche->currentIndex());
    // An index that really changes sends a signal and so discards the old result; an unchanged
    // index leaves valid data in place.
    cbUWTag->setCurrentIndex(wahl.Tag);
    cbUWWoche->setCurrentIndex(wahl.Woche);
    // Corrections in the period are offered to be taken into the check.
    if (KeineFehler() && !cbShowEditDDD->isChecked() &&
        AZKorrekturenVorhanden(verbindung(), Auswahl(), m_auswahlBox->NameKeyVon(),
                               m_auswahlBox->NameKeyBis(), Now()) &&
        ShowUserMessage(uebersetzt("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                                   "vorhanden.\\n\\nSollen diese für die Auswertung "
                                   "berücksichtigt werden ?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes)
        cbShowEditDDD->setChecked(true);
    return KeineFehler();
}

// Marks the logic's result as out of date and locks the prints that depend on it. The grids keep
// their rows until the next reading. The print of the rule-set parameters stays enabled, as it
// needs only the chosen rule sets.
void TfoAZPruefungFahrer::ResetErgebnis()
{
    m_logik->ResetErgebnis();
    bbDruck->setEnabled(false);
    bbDruckVerstossliste->setEnabled(false);
    bbDruckFahrerinfo->setEnabled(false);
    laAnzahl->clear();
    SetStatus(1, QString());
}

// The line is repainted immediately, because long work often follows before events are handled
// again. State 1 with an empty text is used for rest, 2 while data are being checked or listed, 4
// during the driver update.
void TfoAZPruefungFahrer::SetStatus(int zustand, const QString &text)
{
    ShowStatusLine(*paStatus, text, zustand);
    paStatus->repaint();
}

// Plus28 works on a copy of the selection, and only the end date is written back. The start stays,
// so the period grows instead of moving.
void TfoAZPruefungFahrer::bbAdd28Click()
{
    GatheringSelection a = Auswahl();
    Plus28(a);
    edDatumBis->setDate(dateOf(a.DatumBis));
}

// The mirror image of bbAdd28Click: only the start date is taken over from the copy.
void TfoAZPruefungFahrer::bbSub28Click()
{
    GatheringSelection a = Auswahl();
    Minus28(a);
    edDatumVon->setDate(dateOf(a.DatumVon));
}

// Asks before cancelling. The request stays set in the logic until the next start calls
// ClearCancel.
void TfoAZPruefungFahrer::bbAbbruchClick()
{
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_logik->Cancel();
}

// Reads the activities of the current selection and shows them. True means that usable data are
// present, be they new or still valid from before.
bool TfoAZPruefungFahrer::LeseDaten()
{
    if (!m_logik->DatenVeraltet())
        return true;
    m_logik->SetAuswahl(Auswahl());
    // Puts the user's access restriction into the card queries. The filter is copied into the
    // function, so it does not depend on this window's member later on.
    m_logik->Gathering().ReplaceACL = [filter = AccessList](const QString &sql) {
        return filter.Cards(sql);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are handled during the reading, so the selection and the start buttons are locked to
    // prevent a change or a second run halfway. The cancel button is usable just for this time.
    gbAuswahl->setEnabled(false);
    bbAuswahl->setEnabled(false);
    bbPruefen->setEnabled(false);
    bbAbbruch->setEnabled(true);
    const bool ok = m_logik->LeseDaten(verbindung());
    // The grid is refreshed even after a failure, so that it agrees with what the logic now holds.
    showData();
    for (const QString &f : m_logik->Fehler())
        AddFehler(f);
    gbAuswahl->setEnabled(true);
    bbAuswahl->setEnabled(true);
    bbPruefen->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    // With no rows the present page stays, and the activity print remains locked.
    if (!m_datenZeilen.empty())
        showPage(1);
    bbDruck->setEnabled(!m_datenZeilen.empty());
    return ok;
}

void TfoAZPruefungFahrer::showData()
{
    clearGrid(*m_daten);
    std::vector<AZSprungEintrag> sprung;
    m_datenZeilen = m_logik->ZeigeDaten(&sprung);
    // The heading takes row 0 and at least one row must follow: 0 entries give 2 rows, 5 entries
    // give 6.
    m_daten->SetRowCount(std::max<int>(2, int(m_datenZeilen.size()) + 1));
    for (std::size_t i = 0; i < m_datenZeilen.size(); ++i) {
        const AZAktivitaetsZeile &z = m_datenZeilen[i];
        const int row = int(i) + 1;
        GatheringWindow::setRow(*m_daten, row, kDaten, z.Zellen);
        // Grey in the first three cells marks the row where another driver begins.
        if (z.NeuerFahrer) {
            for (int c = 0; c < 3; ++c)
                m_daten->GetCell(c, row)->Color = QColor(0xC0, 0xC0, 0xC0);
        }
        if (z.Gelb)
            m_daten->GetCell(13, row)->Color = QColor(0xFF, 0xFF, 0x00);
        m_daten->GetCell(5, row)->Graphic = Bilder().Aktivitaet(z.Bild);
        m_daten->GetCell(19, row)->Graphic = Bilder().Bedingung(z.BedingungBild);
        // The row refers to the event in the logic's list and does not own it. The cast is needed
        // because the grid takes a pointer to a non-const object.
        m_daten->SetRowObject(row, const_cast<TObjUniEreignis *>(z.Ereignis));
    }
    cbAnzeigen->clear();
    // Each entry leads to a driver's first row. The stored number is already the grid row, one
    // more than the index in the list.
    for (const AZSprungEintrag &e : sprung)
        cbAnzeigen->addItem(e.Vorname.isEmpty() ? e.Nachname
                                                : e.Nachname + QStringLiteral(", ") + e.Vorname,
                            e.Zeile + 1);
    m_daten->Repaint();
}

// Runs the check over the data read before and shows the results. It returns true at once if the
// last check is still valid; false means that the check did not run properly, and the caller then
// keeps the earlier page.
bool TfoAZPruefungFahrer::Pruefen()
{
    if (!m_logik->PruefungVeraltet())
        return true;
    // The progress dialog is created at the first check and reused afterwards. Its cancel goes
    // straight to the logic, without the question that bbAbbruchClick asks.
    if (!m_status) {
        m_status = new TfoAZPruefungFahrerStatus(this);
        m_status->OnAbbruch = [this](bool) { m_logik->Cancel(); };
    }
    // While the check runs nothing starts another run or changes the selection it checks.
    const QList<QWidget *> gesperrt{bbAuswahl, bbPruefen, bbAbbruch, bbDruck, bbClose, gbAuswahl};
    QList<bool> vorher;
    for (QWidget *w : gesperrt) {
        vorher << w->isEnabled();
        w->setEnabled(false);
    }
    // Afterwards they are as before; "Abbrechen" stays disabled.
    const auto freigeben = qScopeGuard([&] {
        // The guard runs on both ways out below, so a failed check does not leave the window
        // locked.
        for (qsizetype i = 0; i < gesperrt.size(); ++i)
            gesperrt[i]->setEnabled(vorher[i] && gesperrt[i] != bbAbbruch);
    });
    laAnzahl->setText(uebersetzt("Anzahl Datensätze: %1").arg(0));
    m_status->SetFortschrittFahrer(0);
    m_status->SetFortschrittGesamt(0);
    m_status->show();
    m_status->raise();
    SetStatus(2, uebersetzt("Selektierte Daten werden geprüft. Bitte warten..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rule sets are handed over right before the run, so the check uses what the combos show
    // after CheckPlausibilitaet may have changed them.
    m_logik->SetRegeln(cbUWTag->currentData().toString(), cbUWWoche->currentData().toString(),
                       cbOhneToleranz->isChecked());
    const QString pfad = AZKBibliothekFuerLauf(Bibliothek);
    qint64 letzte = 0;
    const TAZKLaufErgebnis lauf =
        m_logik->Pruefen(verbindung(), pfad, [this, &letzte](TProgressDaten &d) {
            m_status->Zeige(d);
            const qint64 jetzt = QDateTime::currentMSecsSinceEpoch();
            // The dialog's fields are updated on each report, but events are handled at most four
            // times a second to keep the check from slowing down. The first report passes because
            // letzte starts at 0. A click on cancel takes effect through this call.
            if (jetzt - letzte >= 250) {
                letzte = jetzt;
                QCoreApplication::processEvents();
            }
        });
    m_status->hide();
    SetStatus(1, QString());
    QApplication::restoreOverrideCursor();
    // The window says which engine checked, or why none did.
    laModul->setText(AZKModulAnzeige(lauf));
    for (const QString &f : m_logik->Fehler())
        AddFehler(f);
    // The old rows stay in the result grid and the page is not changed; the errors added above
    // tell the reason.
    if (!lauf.Ok)
        return false;
    showInfringements();
    showPage(2);
    return true;
}

// Lists the results of the last check under the present filter, without checking again. Pruefen
// calls it after a run, cbNurVerstoesseChange after a new filter choice.
void TfoAZPruefungFahrer::showInfringements()
{
    SetStatus(2, uebersetzt("Prüfergebnis wird eingelesen. Bitte warten..."));
    // Clears the status text when the method ends, whichever way it is left.
    const auto fertig = qScopeGuard([this] { SetStatus(1, QString()); });
    clearGrid(*m_verstoesse);
    int anzahl = 0;
    std::vector<AZSprungEintrag> sprung;
    // The result texts of the current language; language 0 when the print speaks another one.
    const int sprache =
        cbSprache->currentData().toString() == GetLanguageCode() ? GetLanguageNumber() : 0;
    m_ergebnisZeilen = m_logik->ZeigeVerstoesse(verbindung(), cbNurVerstoesse->currentIndex(),
                                                sprache, &anzahl, &sprung);
    m_verstoesse->SetRowCount(std::max<int>(2, int(m_ergebnisZeilen.size()) + 1));
    for (std::size_t i = 0; i < m_ergebnisZeilen.size(); ++i) {
        const AZErgebnisZeile &z = m_ergebnisZeilen[i];
        const int row = int(i) + 1;
        for (int c = 0; c < 16; ++c) {
            THColumnInfo *cell = m_verstoesse->GetCell(c, row);
            // Alignment and kind are set cell by cell, and the colour starts at white so that the
            // marks below are put on a plain row.
            cell->Text = z.Zellen[std::size_t(c)];
            cell->Alignment = std::uint8_t(kVerstoesse[c].Ausrichtung);
            cell->Kind = std::uint8_t(kVerstoesse[c].Art);
            cell->Color = Qt::white;
        }
        if (z.Silber)
            for (int c = 0; c < 4; ++c)
                m_verstoesse->GetCell(c, row)->Color = QColor(0xC0, 0xC0, 0xC0);
        if (z.Rot)
            for (int c = 6; c < 9; ++c)
                m_verstoesse->GetCell(c, row)->Color = Qt::red;
        // Comes after the red marks, so a row with both flags shows the deviation in yellow and
        // the two cells before it in red.
        if (z.AbwGelb)
            m_verstoesse->GetCell(8, row)->Color = Qt::yellow;
        // Points to the result inside the logic's list, which has to stay unchanged as long as
        // these rows are shown.
        m_verstoesse->SetRowObject(
            row, const_cast<TObjUniEreignis *>(&m_logik->Ergebnisliste().At(z.Ergebnis)));
    }
    cbAnzeigenVerstoesse->clear();
    for (const AZSprungEintrag &e : sprung)
        cbAnzeigenVerstoesse->addItem(
            e.Vorname.isEmpty() ? e.Nachname : e.Nachname + QStringLiteral(", ") + e.Vorname,
            e.Zeile + 1);
    laAnzahl->setText(uebersetzt("Anzahl Datensätze: %1").arg(anzahl));
    // The list can be printed even when it is empty, as proof that nothing was found; the driver
    // information needs at least one result.
    bbDruckVerstossliste->setEnabled(true);
    bbDruckFahrerinfo->setEnabled(anzahl > 0);
    m_verstoesse->Repaint();
}

void TfoAZPruefungFahrer::cbNurVerstoesseChange()
{
    // Nothing has been checked so far, so there is nothing to list. Both are tested because a
    // filter can hide all rows although results exist, and a wider filter must then be able to
    // bring them back.
    if (m_logik->Ergebnisliste().Count() == 0 && m_ergebnisZeilen.empty())
        return;
    showInfringements(); // the results are listed again; the check is not repeated
}

// Leads from a result to the activity it belongs to on the second page.
void TfoAZPruefungFahrer::sgVerstoesseDblClick()
{
    const int row = sgVerstoesse->currentIndex().row();
    // Row 0 is the heading. The upper bound also rejects the blank row 1 that an empty result list
    // shows.
    if (row < 1 || row > int(m_ergebnisZeilen.size()))
        return;
    const AZErgebnisZeile &z = m_ergebnisZeilen[std::size_t(row - 1)];
    const int ziel = AZPruefungFahrer::SprungZuAktivitaet(m_datenZeilen, z,
                                                          m_logik->Ergebnisliste().At(z.Ergebnis));
    // A negative answer means that no matching activity is listed; the result page then stays on
    // show.
    if (ziel < 0)
        return;
    showPage(1);
    m_daten->SetRow(ziel + 1);
    sgDaten->selectRow(ziel + 1);
    sgDaten->scrollTo(m_daten->index(ziel + 1, 0), QAbstractItemView::PositionAtTop);
    sgDaten->setFocus();
}

// Collects the selection as text for the head of the prints. The index of Kriterium is a fixed
// slot, and slots without an entry here are left as they are.
TRecAuswahl TfoAZPruefungFahrer::FuelleDruckAuswahl() const
{
    TRecAuswahl r;
    const QString keine = uebersetzt("Keine Auswahl (alle Daten)");
    const auto paar = [](const QString &von, const QString &bis) {
        return von + QStringLiteral(" - ") + bis;
    };
    // The data of a name entry is a list whose first two parts are joined with a comma. value
    // gives an empty string for a missing part, so an empty combo does no harm.
    const auto name = [](const QComboBox *c) {
        const QStringList n = c->currentData().toStringList();
        return n.value(0) + QStringLiteral(", ") + n.value(1);
    };
    r.Kriterium(0) = {uebersetzt("Herkunft"), cbHerkunft->currentText()};
    r.Kriterium(1) = {uebersetzt("Sortierung"), cbSortierung->currentText()};
    r.Kriterium(2) = {uebersetzt("Name"),
                      cbName->isChecked() ? paar(name(cbNameVon), name(cbNameBis)) : keine};
    r.Kriterium(3) = {uebersetzt("Kartennummer"),
                      cbKartenNr->isChecked() ? paar(cbKartenNrVon->currentData().toString(),
                                                     cbKartenNrBis->currentData().toString())
                                              : keine};
    const QCheckBox *gruppen[] = {cbGruppe1, cbGruppe2, cbGruppe3};
    const QComboBox *von[] = {edGruppe1Von, edGruppe2Von, edGruppe3Von};
    const QComboBox *bis[] = {edGruppe1Bis, edGruppe2Bis, edGruppe3Bis};
    // The three groups fill slots 7, 8 and 9. The arrays above run in parallel and must keep the
    // same order.
    for (int i = 0; i < 3; ++i)
        r.Kriterium(7 + i) = {
            gruppen[i]->text(),
            gruppen[i]->isChecked() ? paar(von[i]->currentText(), bis[i]->currentText()) : keine};
    r.Kriterium(14) = {uebersetzt("Datum"),
                       cbDatum->isChecked() ? paar(edDatumVon->text(), edDatumBis->text()) : keine};
    // The card list appears in the print only where the window offers it. isHidden asks for the
    // control's own state, not whether its page happens to be on show.
    if (!cbKartenAuswahl->isHidden())
        r.Kriterium(17) = {cbKartenAuswahl->text(), edKartenAuswahl->text()};
    r.Kriterium(18) = {cbWochensumme->text(), JaNeinText(cbWochensumme->isChecked())};
    r.Abschnitt = cbWochensumme->isChecked() ? 1 : 0;
    // "UANr name (regulation)" of a rule-set combo.
    const auto regel = [](const QComboBox *c) {
        static const char *const vorschriften[] = {"3820/85", "AETR", "561/2006"};
        const int typ = c->currentData(kRoleUATyp).toInt();
        // The type is the index into the names above: type 2 gives a text ending in (561/2006). An
        // unlisted type leaves the brackets empty instead of reading past the array.
        const QString vorschrift =
            typ >= 0 && typ <= 2 ? QString::fromLatin1(vorschriften[typ]) : QString();
        return QStringLiteral("%1 %2 (%3)")
            .arg(c->currentData().toString(), c->currentData(kRoleBez).toString(), vorschrift);
    };
    r.Kriterium(22) = {uebersetzt("Tagesprüfung"), regel(cbUWTag)};
    r.Kriterium(23) = {uebersetzt("Wochenprüfung"), regel(cbUWWoche)};
    return r;
}

void TfoAZPruefungFahrer::bbDruckClick()
{
    printGrid(*this, m_daten.get(), FuelleDruckAuswahl(), m_einstellungen.Zeitdarstellung,
              DruckTyp::DriverActivityProtocol);
}

// Prints the result grid as it stands, with the filter in use. The order holds a plain pointer to
// the grid, which belongs to the window and so outlives the print dialog.
void TfoAZPruefungFahrer::bbDruckVerstosslisteClick()
{
    TDruckAuftrag order;
    order.Auswahl = FuelleDruckAuswahl();
    order.Grid = m_verstoesse.get();
    order.Zeitdarstellung = std::uint8_t(m_einstellungen.Zeitdarstellung);
    order.FilterID = cbNurVerstoesse->currentIndex();
    order.DruckTyp = DruckTyp::InfringementList;
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

void TfoAZPruefungFahrer::bbDruckFahrerinfoClick()
{
    const QString code = cbSprache->currentData().toString();
    const QString lng = PrintLanguageFolder(SprachVerzeichnis);
    const int sprachcode = code.toInt();
    {
        // The print speaks the chosen language; the program's language comes back afterwards.
        const bool abweichend = code != GetLanguageCode();
        PrintLanguageGuard sprache(code, lng);
        TDruckAuftrag order;
        order.Auswahl = FuelleDruckAuswahl();
        order.Grid = m_verstoesse.get();
        order.Zeitdarstellung = std::uint8_t(m_einstellungen.Zeitdarstellung);
        order.FilterID = cbNurVerstoesse->currentIndex();
        order.SpracheAbweichend = abweichend;
        order.Sprachcode = sprachcode;
        // Without a connection the print goes on with the settings the order starts with.
        if (THvbConnection *db = verbindung()) {
            // Paper kind and margins of the letter.
            tuEinstellungen einstellungen(db);
            order.EinstellungenAllgemein = einstellungen.GetEinstellungenAllgemein(
                mandantNummer(Mandant), RecBenutzer.Benutzer);
        }
        order.DruckTyp = DruckTyp::DriverInformation;
        TfoDrucken drucken(session(), order, this);
        drucken.LoadFormState(true);
        drucken.Execute();
    }
    const int modus = cbFahrerInfoStammdaten->currentIndex();
    // The update comes after the block, when the program's own language is back. Mode 0 and an
    // empty combo with index -1 skip it.
    if (modus == 1 || modus == 2) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SetStatus(4, uebersetzt("Stammdaten werden aktualisiert. Bitte warten..."));
        m_logik->refreshDriverInfo(verbindung(), m_ergebnisZeilen, cbNurVerstoesse->currentIndex(),
                                   modus, sprachcode, RecBenutzer.Benutzer);
        SetStatus(1, QString()); // also after an error: the update returns in every case
        QApplication::restoreOverrideCursor();
    }
}

void TfoAZPruefungFahrer::mmOptionenBausteineClick()
{
    // The function is handed in by the creator of the window and may be empty; the menu entry then
    // does nothing.
    if (m_openTextModules)
        m_openTextModules(*this);
}

// Prints the parameters of the two chosen rule sets. It needs no check beforehand and therefore
// passes the present choice to the logic itself.
void TfoAZPruefungFahrer::mmDateiDruckVerstossParamClick()
{
    m_logik->SetRegeln(cbUWTag->currentData().toString(), cbUWWoche->currentData().toString(),
                       cbOhneToleranz->isChecked());
    QList<QStringList> zeilen;
    if (!m_logik->FuelleUADruckliste(verbindung(), GetLanguageNumber(), zeilen)) {
        AddFehler(MessageText(111));
        return;
    }
    // A temporary grid that is shown nowhere and serves only as the print's source. It must exist
    // until Execute below has returned, because the order points to it.
    THStringGrid grid;
    grid.SetColCount(12);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRowCount(int(zeilen.size()));
    // Lines shorter than 12 entries leave the remaining cells blank, and longer ones are cut off
    // after the twelfth.
    for (int r = 0; r < zeilen.size(); ++r)
        for (int c = 0; c < 12 && c < zeilen[r].size(); ++c)
            grid.SetCells(c, r, zeilen[r][c]);
    TDruckAuftrag order;
    order.Auswahl = FuelleDruckAuswahl();
    order.Grid = &grid;
    order.DruckTyp = DruckTyp::RuleSetParameters;
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

// Jumps to the driver chosen above the activity list. An empty combo yields 0, which is raised to
// 1 so that the heading is not selected.
void TfoAZPruefungFahrer::cbAnzeigenChange()
{
    const int ziel = std::max(1, cbAnzeigen->currentData().toInt());
    // The grid and its view keep separate positions, so both are set.
    m_daten->SetRow(ziel);
    sgDaten->selectRow(ziel);
    sgDaten->scrollTo(m_daten->index(ziel, 0), QAbstractItemView::PositionAtTop);
    sgDaten->setFocus();
}

// Works as cbAnzeigenChange does, with the row numbers that showInfringements stored for the
// result list.
void TfoAZPruefungFahrer::cbAnzeigenVerstoesseChange()
{
    const int ziel = std::max(1, cbAnzeigenVerstoesse->currentData().toInt());
    m_verstoesse->SetRow(ziel);
    sgVerstoesse->selectRow(ziel);
    sgVerstoesse->scrollTo(m_verstoesse->index(ziel, 0), QAbstractItemView::PositionAtTop);
    sgVerstoesse->setFocus();
}

void TfoAZPruefungFahrer::pmDatenexportClick()
{
    // One menu serves both grids, so the page on show decides what is exported: page 2 the
    // results, otherwise the activities. The name passed along differs accordingly.
    const bool ergebnis = rcDaten->currentIndex() == 2;
    exportStringGrid(this, ergebnis ? m_verstoesse.get() : m_daten.get(),
                     ergebnis ? QStringLiteral("AZPruefungFahrer") + uebersetzt("Verstoesse")
                              : QStringLiteral("AZPruefungFahrer"));
}
