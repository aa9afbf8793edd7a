/*
 * Shows and stores the program's settings on a set of tab pages for a chosen user and one or more
 * tenants. The constructor builds the pages and wires their controls to Geaendert, which enables
 * the save button. Execute runs loadData, which fills the lists and then reads the stored values
 * through tuEinstellungen while m_laden is false, so that loading does not count as a change.
 * Saving collects the controls into one TEinstellungsSeiten record and hands it to
 * saveTenantSettings with the tenant list. m_mandant, m_zeitGruppen, m_terminal and m_geladenerOrt
 * carry loaded state over to the save.
 */
#include "fo_EditEinstellungen.h"

#include "C1050C.h"
#include "HvbDBSvc.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "settings_logic.h"
#include "sql_dialect.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_CTApi.h"
#include "un_Fehlertexte.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// Takes the literal as UTF-8, so the German texts with umlauts depend on this source file being
// stored in UTF-8.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Returns the widget with its own type, so creation, naming and assignment fit in one expression.
// The names are more than labels: ShowPage, SetStartSeite, SetSeiteSichtbar and InitSeiten find
// widgets by them, so a renamed page has to be renamed there too.
template <typename T> T *Benannt(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The page becomes a tab at the end of the bar, so the order of the build calls in the constructor
// is the order of the tabs. Its object name is the key by which the page is later shown or hidden.
QWidget *Seite(QTabWidget *tabs, const char *name, const char *caption)
{
    auto *seite = Benannt(new QWidget(tabs), name);
    tabs->addTab(seite, Tr(caption));
    return seite;
}

// The range also acts on loading: setValue pulls a stored number into it. With a range of 10 to
// 90, a stored 5 appears as 10 and is written as 10 on the next save.
QSpinBox *Zahl(QWidget *eltern, const char *name, int von, int bis)
{
    auto *box = Benannt(new QSpinBox(eltern), name);
    box->setRange(von, bis);
    return box;
}

QCheckBox *Haken(QWidget *eltern, const char *name, const char *text)
{
    return Benannt(new QCheckBox(Tr(text), eltern), name);
}

// The position of an item is the number that gets stored for most of these boxes, so items may be
// added at the end but not reordered. An empty list gives an empty box to be filled later, as for
// cbArchivierenMandant.
QComboBox *Auswahl(QWidget *eltern, const char *name, std::initializer_list<const char *> items)
{
    auto *box = Benannt(new QComboBox(eltern), name);
    for (const char *item : items)
        box->addItem(Tr(item));
    return box;
}

/** A time of day in hours and minutes; the value keeps what was loaded to the millisecond. */
QTimeEdit *Uhrzeit(QWidget *eltern, const char *name)
{
    auto *edit = Benannt(new SectionTimeEdit(eltern), name);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

/** A code of up to three characters, entered in upper case. */
QLineEdit *Kuerzel(QWidget *eltern, const char *name)
{
    auto *edit = Benannt(new QLineEdit(eltern), name);
    edit->setMaxLength(3);
    // textEdited reports typing but not setText, so the correction inside the handler does not
    // call it again. Text set by loading is not raised here for the same reason; bbSpeichernClick
    // applies toUpper once more when it collects the codes.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (text != text.toUpper()) {
            // setText moves the cursor to the end. Without restoring the position, typing a
            // lower-case letter in the middle of a code would make the next letter land at the
            // end.
            const int pos = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(pos);
        }
    });
    return edit;
}

// Amounts are held to two decimals between 0 and 999999.99; a stored value with more decimals is
// rounded when it is put into the box.
QDoubleSpinBox *Betrag(QWidget *eltern, const char *name)
{
    auto *box = Benannt(new QDoubleSpinBox(eltern), name);
    box->setDecimals(2);
    box->setRange(0, 999999.99);
    return box;
}

/** The time of day of a day fraction (the stored form of times). */
QTime ZeitVonBruchteil(double tage)
{
    // Only the part after the whole days counts: 0.5 gives 43200000 ms and so 12:00, 1.25 gives
    // 06:00. Because floor rounds down, a negative value wraps as well: -0.25 becomes 0.75 and
    // shows 18:00. Exactly 1.0 shows 00:00.
    const double ms = std::round(std::clamp(tage - std::floor(tage), 0.0, 1.0) * 86400000.0);
    // A fraction just under 1 can round up to 86400000 ms, which is no valid time of day. The cap
    // turns it into 23:59:59.999.
    return QTime::fromMSecsSinceStartOfDay(int(std::min(ms, 86399999.0)));
}

// Inverse of ZeitVonBruchteil: 06:00 is 21600000 ms, and divided by 86400000.0 this gives 0.25.
// The result is at least 0 and below 1, so a full 24 hours cannot be expressed. The divisor must
// stay a floating-point number, since an integer division would give 0 for every time.
double BruchteilVonZeit(const QTime &zeit)
{
    return zeit.msecsSinceStartOfDay() / 86400000.0;
}

/** The symbols of the other-time groups: the event pictures 0 to 4. */
QIcon Ereignisbild(int nummer)
{
    // The number indexes this table directly without a check, so callers must pass 0 to 4. A
    // further symbol needs a colour here and a higher bound in the loop of buildOtherTimesPage.
    static const QColor farben[5] = {Qt::white, Qt::darkGreen, Qt::blue, Qt::darkYellow, Qt::red};
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(Qt::black);
    p.setBrush(farben[nummer]);
    // With the one-pixel pen the frame covers pixels 1 to 14 in both directions, which leaves a
    // transparent border of one pixel around the square in the 16 by 16 picture.
    p.drawRect(1, 1, 13, 13);
    return QIcon(bild);
}

/**
 * Draws an item of a symbol list: the cell filled (yellow with black text when selected), the
 * event picture 5 pixels from the left edge, its number beside it.
 */
class SymbolDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool gewaehlt = option.state.testFlag(QStyle::State_Selected);
        // The pen is changed below and the view goes on using the same painter, so its state is
        // saved here and given back at the end.
        painter->save();
        painter->fillRect(option.rect, gewaehlt ? QBrush(Qt::yellow) : option.palette.base());
        // The picture is centred vertically: in a row 20 pixels high it starts 2 pixels below the
        // top edge.
        const QRect bild(option.rect.left() + 5,
                         option.rect.top() + (option.rect.height() - 16) / 2, 16, 16);
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, bild);
        painter->setPen(gewaehlt ? QColor(Qt::black) : option.palette.text().color());
        // The text starts 16 + 10 = 26 pixels from the left edge: 5 pixels of margin, the 16-pixel
        // picture and another 5 pixels of gap.
        painter->drawText(option.rect.adjusted(bild.width() + 10, 0, 0, 0),
                          Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        painter->restore();
    }
};

// Selects a stored number as a position and falls back to the first entry when the list has no
// such position. In a box with three entries, 2 is selected, while 3 and -1 both lead to 0. An
// empty box stays without a selection.
void SetIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

} // namespace

// Builds the whole window but loads no settings; Execute does that. The containers paDaten and
// SpeedPanel must already exist when this body runs, as the controls are placed into them at once.
TfoEditEinstellungen::TfoEditEinstellungen(const WindowSession &session, THvbConnection *connection,
                                           QWidget *parent, SettingsWindowInputs inputs)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("TfoEditEinstellungen"));
    setWindowTitle(QStringLiteral("DRO|VANA Verwaltung Einstellungen [05010]"));
    auto *layout = new QVBoxLayout(paDaten);

    // Selection of user and tenant
    auto *paAuswahl = Benannt(new QWidget(paDaten), "paAuswahl");
    auto *auswahl = new QHBoxLayout(paAuswahl);
    auswahl->setContentsMargins(0, 0, 0, 0);
    auswahl->addWidget(new QLabel(Tr("Für Benutzer"), paAuswahl));
    cbBenutzer = Benannt(new QComboBox(paAuswahl), "cbBenutzer");
    auswahl->addWidget(cbBenutzer, 1);
    cbAuswahlMandant = Haken(paAuswahl, "cbAuswahlMandant", "Mandant");
    cbAuswahlMandant->setProperty("SaveProperty", true); // kept per user
    cbMandant = Benannt(new QComboBox(paAuswahl), "cbMandant");
    cbMandant->setEnabled(false);
    auswahl->addWidget(cbAuswahlMandant);
    auswahl->addWidget(cbMandant, 1);
    bbEinlesen = Benannt(new QPushButton(Tr("&Einlesen"), paAuswahl), "bbEinlesen");
    bbEinlesen->setToolTip(Tr("Einstellungen für gewählten Benutzer einlesen"));
    auswahl->addWidget(bbEinlesen);
    layout->addWidget(paAuswahl);
    // The tenant box can be used only while the check box is set. The same check box decides on
    // saving whether one tenant or the whole list is written.
    connect(cbAuswahlMandant, &QCheckBox::toggled, cbMandant, &QWidget::setEnabled);
    // activated reports a choice made by the user and not setCurrentIndex, so filling the two
    // lists in fillUsers and fillTenants does not start these handlers.
    connect(cbBenutzer, &QComboBox::activated, this, &TfoEditEinstellungen::cbBenutzerChange);
    connect(cbMandant, &QComboBox::activated, this, &TfoEditEinstellungen::Geaendert);

    rcEinstellungen = Benannt(new QTabWidget(paDaten), "rcEinstellungen");
    layout->addWidget(rcEinstellungen, 1);

    // These calls fix the order of the tabs. They must all come before the findChildren loops
    // below, because a control created later would not be connected by them.
    buildGeneralPage();
    buildCardReaderPage();
    buildVehicleUnitPage();
    buildScannerPage();
    buildTerminalPage();
    buildOtherTimesPage();
    buildLogbookPage();
    buildMonthlyEvaluationPage();
    buildTelematicsPage();

    // The save button sits on the button bar beside the close button.
    bbSpeichern = Benannt(new QPushButton(Tr("S&peichern"), SpeedPanel), "bbSpeichern");
    bbSpeichern->setEnabled(false);
    // In a dialog an auto-default button can be pressed by Enter while another control is in use;
    // saving is meant to take a deliberate click.
    bbSpeichern->setAutoDefault(false);
    // The button is inserted directly before Panel1. If Panel1 is not an item of this layout,
    // indexOf gives -1 and insertWidget then appends the button at the end.
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(bar->indexOf(Panel1), bbSpeichern);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoEditEinstellungen::bbSpeichernClick);
    connect(bbEinlesen, &QPushButton::clicked, this, &TfoEditEinstellungen::bbEinlesenClick);

    // Every other control only marks a change.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        if (box != cbAuswahlMandant)
            connect(box, &QCheckBox::clicked, this, &TfoEditEinstellungen::Geaendert);
    // Unlike clicked, the signals of the spin boxes, time fields, line edits and combo boxes also
    // fire when code sets a value. That is why Geaendert has to ask m_laden before it enables
    // saving.
    for (QSpinBox *box : findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, &TfoEditEinstellungen::Geaendert);
    for (QDoubleSpinBox *box : findChildren<QDoubleSpinBox *>())
        connect(box, &QDoubleSpinBox::valueChanged, this, &TfoEditEinstellungen::Geaendert);
    for (QTimeEdit *edit : findChildren<QTimeEdit *>())
        connect(edit, &QTimeEdit::timeChanged, this, &TfoEditEinstellungen::Geaendert);
    // Spin boxes and time fields contain a line edit of their own, which findChildren returns as
    // well. These inner editors are left out, since the field around them already reports its
    // value.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (!qobject_cast<QSpinBox *>(edit->parent()) &&
            !qobject_cast<QAbstractSpinBox *>(edit->parent()))
            connect(edit, &QLineEdit::textChanged, this, &TfoEditEinstellungen::Geaendert);
    // The boxes for mail type and scanner are missing here because their own handlers call
    // Geaendert after switching dependent controls. The symbol boxes are connected where they are
    // created, and the user and tenant boxes react to activated instead.
    for (QComboBox *box : {cbArchivierenMandant, cbArchivierenOrt, cbSerienbrief, cbHintergrund,
                           cbKartenleser, cbLogbuchAutoReorgZeitpunkt, cbLogbuchAutoReorgUmfang})
        connect(box, &QComboBox::currentIndexChanged, this, &TfoEditEinstellungen::Geaendert);
}

// Creates the controls first and lays them out afterwards, so the row order on the page is
// independent of the creation order. Three handlers at the end keep dependent fields in step with
// the control that governs them.
void TfoEditEinstellungen::buildGeneralPage()
{
    QWidget *a = Seite(rcEinstellungen, "rsAllgemein", "&Allgemein");
    auto *allgemein = new QFormLayout(a);
    cbAnzeigeUngesteckterFahrerereignisse =
        Haken(a, "cbAnzeigeUngesteckterFahrerereignisse",
              "Anzeige Zeiten mit ungesteckter Karte bei Fahrerdaten");
    cbAuswertungenInLokalerZeit =
        Haken(a, "cbAuswertungenInLokalerZeit", "Auswertungen und Archivanzeige in lokaler Zeit");
    cbAutoreorgImportdateien =
        Haken(a, "cbAutoreorgImportdateien", "Importierte Dateien autom. löschen nach");
    edAutoReorgTage = Zahl(a, "edAutoReorgTage", 1, 999);
    // The suite's integer edit: a number below the lower bound is refused with its range when
    // the field is left, where a spin box would take the former value back without a word.
    edAutoimportSek = Benannt(new TGanzzahlEdit(a), "edAutoimportSek");
    // This is the starting bound; InitSeiten sets it again on each load according to the level of
    // the logged-in user.
    edAutoimportSek->SetMinValue(120);
    edAutoimportSek->SetMaxValue(99999);
    edAutoimportSek->SetShowButton(false);
    edAutoimportSek->SetShowSpinButton(true);
    // Created empty: its entries are put in by InitSeiten, because the last one depends on a
    // stored setting.
    cbArchivierenMandant = Auswahl(a, "cbArchivierenMandant", {});
    cbShowFormAutoImport =
        Haken(a, "cbShowFormAutoImport", "Formular während automatischen Import anzeigen");
    // The position is stored as the archive place and is also what the question after saving
    // compares, so the order of these three texts must not change.
    cbArchivierenOrt =
        Auswahl(a, "cbArchivierenOrt", {"nur Archiv", "nur Datenbank", "Archiv und Datenbank"});
    cbSerienbrief = Auswahl(a, "cbSerienbrief", {"Blankopapier", "Firmenpapier (Vordruck)"});
    cbShowArchivierungInfo =
        Haken(a, "cbShowArchivierungInfo", "Formular Archivierungs-Information anzeigen");
    edSerienbriefRandOben = Zahl(a, "edSerienbriefRandOben", 10, 90);
    edSerienbriefRandUnten = Zahl(a, "edSerienbriefRandUnten", 10, 90);
    cbCreateFahrerStammsatzFE = Haken(a, "cbCreateFahrerStammsatzFE",
                                      "Fahrerkarten-Stammsatz aus Fahrzeugeinheit-Datei anlegen");
    cbHintergrund = Auswahl(a, "cbHintergrund", {"Standard", "FleetBoard"});
    cbAutoimport =
        Haken(a, "cbAutoimport", "Autom. Datenimport bei Programmstart sofort aktivieren");
    edAutoImportVerzeichnis = Benannt(new QLineEdit(a), "edAutoImportVerzeichnis");
    cbEMailTyp = Auswahl(
        a, "cbEMailTyp",
        {"Versand über installiertes Emailprogramm", "Versand über vorhandenem SMTP-Emailserver"});
    edEmailServer = Benannt(new QLineEdit(a), "edEmailServer");
    edEmailServer->setMaxLength(128);
    cbTerminlisteAutoStart =
        Haken(a, "cbTerminlisteAutoStart", "Terminliste bei Programmstart anzeigen");
    edTerminlisteTageRueckwaerts = Zahl(a, "edTerminlisteTageRueckwaerts", 0, 999);
    edTerminlisteTageVorwaerts = Zahl(a, "edTerminlisteTageVorwaerts", 0, 999);
    cbTerminlisteKompletteMonate =
        Haken(a, "cbTerminlisteKompletteMonate", "Immer kompletten Monat anzeigen");

    allgemein->addRow(cbAnzeigeUngesteckterFahrerereignisse);
    allgemein->addRow(cbAuswertungenInLokalerZeit);
    allgemein->addRow(cbAutoreorgImportdateien, edAutoReorgTage);
    allgemein->addRow(Tr("Prüfung auf Daten alle") + QStringLiteral(" (") + Tr("Sek.") +
                          QStringLiteral(")"),
                      edAutoimportSek);
    allgemein->addRow(Tr("Archivierung"), cbArchivierenMandant);
    allgemein->addRow(Tr("Archivierungsort"), cbArchivierenOrt);
    allgemein->addRow(cbShowFormAutoImport);
    allgemein->addRow(cbShowArchivierungInfo);
    allgemein->addRow(cbCreateFahrerStammsatzFE);
    allgemein->addRow(cbAutoimport);
    allgemein->addRow(Tr("Verzeichnis"), edAutoImportVerzeichnis);
    allgemein->addRow(Tr("Serienbrief"), cbSerienbrief);
    allgemein->addRow(Tr("Rand oben (mm)"), edSerienbriefRandOben);
    allgemein->addRow(Tr("Rand unten (mm)"), edSerienbriefRandUnten);
    allgemein->addRow(Tr("Hintergrund"), cbHintergrund);
    allgemein->addRow(Tr("eMail"), cbEMailTyp);
    allgemein->addRow(Tr("Servername"), edEmailServer);
    allgemein->addRow(cbTerminlisteAutoStart);
    allgemein->addRow(Tr("Tage rückwärts"), edTerminlisteTageRueckwaerts);
    allgemein->addRow(Tr("Tage vorwärts"), edTerminlisteTageVorwaerts);
    allgemein->addRow(cbTerminlisteKompletteMonate);
    paSupervisor = Benannt(new QLabel(a), "paSupervisor");
    allgemein->addRow(paSupervisor);
    // Type 1 is the second entry, sending through an SMTP server, and the one case in which the
    // server name is open for input. The name is still kept and saved when the field is locked.
    connect(cbEMailTyp, &QComboBox::currentIndexChanged, this, [this](int typ) {
        edEmailServer->setEnabled(typ == 1);
        Geaendert();
    });
    // toggled also fires when loading changes the state. The handler therefore works in both
    // cases, and m_laden keeps a load from being taken for a user's change.
    connect(cbAutoreorgImportdateien, &QCheckBox::toggled, this, [this](bool an) {
        edAutoReorgTage->setEnabled(an);
        Geaendert();
    });
    // The two day ranges and the whole-month option have an effect on the appointment list shown
    // at program start, so they are open only while that is switched on.
    connect(cbTerminlisteAutoStart, &QCheckBox::toggled, this, [this](bool an) {
        edTerminlisteTageRueckwaerts->setEnabled(an);
        edTerminlisteTageVorwaerts->setEnabled(an);
        cbTerminlisteKompletteMonate->setEnabled(an);
        Geaendert();
    });
}

// Only the empty box is made here. Its entries come from LeseEinstellungen, since they depend on
// the connected readers and on the stored name.
void TfoEditEinstellungen::buildCardReaderPage()
{
    QWidget *k = Seite(rcEinstellungen, "rsKartenleser", "&Kartenleser");
    auto *leser = new QFormLayout(k);
    cbKartenleser = Benannt(new QComboBox(k), "cbKartenleser");
    leser->addRow(Tr("Kartenleser"), cbKartenleser);
}

void TfoEditEinstellungen::buildVehicleUnitPage()
{
    QWidget *f = Seite(rcEinstellungen, "rsFahrzeugeinheit", "&Fahrzeugeinheit");
    auto *fe = new QFormLayout(f);
    // The lower bound of 1 matches LeseEinstellungen, which raises a stored port of 0 or less to
    // 1.
    edFEPortDirekt = Zahl(f, "edFEPortDirekt", 1, 255);
    bbFEDirektPruefen =
        Benannt(new QPushButton(Tr("Fahrzeugeinheit prüfen"), f), "bbFEDirektPruefen");
    paPruefStatusDirekt = Benannt(new QLabel(f), "paPruefStatusDirekt");
    fe->addRow(QStringLiteral("COM"), edFEPortDirekt);
    fe->addRow(bbFEDirektPruefen);
    fe->addRow(paPruefStatusDirekt);
    // The radio connection of a vehicle unit is not offered: its group stays hidden and idle.
    auto *gbFunkanbindung =
        Benannt(new QGroupBox(Tr("Funkanbindung der Fahrzeugeinheit"), f), "gbFunkanbindung");
    auto *funk = new QFormLayout(gbFunkanbindung);
    // The controls of this group are local variables and not members, so nothing loads or saves
    // them. They live on as children of the group box.
    auto *edFEPortFunk = Zahl(gbFunkanbindung, "edFEPortFunk", 1, 255);
    auto *bbFEFunkPruefen =
        Benannt(new QPushButton(Tr("Fahrzeugeinheit prüfen"), gbFunkanbindung), "bbFEFunkPruefen");
    edFEPortFunk->setEnabled(false);
    bbFEFunkPruefen->setEnabled(false);
    funk->addRow(QStringLiteral("COM"), edFEPortFunk);
    funk->addRow(bbFEFunkPruefen);
    funk->addRow(Benannt(new QLabel(gbFunkanbindung), "paPruefStatusFunk"));
    gbFunkanbindung->hide();
    fe->addRow(gbFunkanbindung);
    connect(bbFEDirektPruefen, &QPushButton::clicked, this,
            &TfoEditEinstellungen::bbFEDirektPruefenClick);
}

// Builds the scanner choice, the two maintenance buttons and the offset group for chart discs. The
// maintenance buttons follow the chosen scanner, and the offset fields follow cbOffsetActive.
void TfoEditEinstellungen::buildScannerPage()
{
    QWidget *s = Seite(rcEinstellungen, "rsScanner", "S&canner");
    auto *scanner = new QFormLayout(s);
    cbDiscReaderScannerTyp = Benannt(new QComboBox(s), "cbDiscReaderScannerTyp");
    // The scanner number goes into the item data, because the position in the offered list need
    // not be the same number. Loading therefore searches with findData, and saving reads
    // currentData.
    for (const TScannerEintrag &e : AngeboteneScanner())
        cbDiscReaderScannerTyp->addItem(e.Scanner, e.Index);
    bbCalibrateOpticSlim =
        Benannt(new QPushButton(Tr("Kalibrieren..."), s), "bbCalibrateOpticSlim");
    bbCalibrateOpticSlim->setToolTip(Tr("Kalibrieren von OpticSlim M12"));
    bbCleanOpticSlim = Benannt(new QPushButton(Tr("Reinigen..."), s), "bbCleanOpticSlim");
    bbCleanOpticSlim->setToolTip(Tr("Reinigen von OpticSlim M12"));
    // The layout has no parent yet; it is taken over when addRow puts it into the form further
    // down.
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bbCalibrateOpticSlim);
    knoepfe->addWidget(bbCleanOpticSlim);
    knoepfe->addStretch();
    cbSBBildSpeichern = Haken(s, "cbSBBildSpeichern",
                              "Schaublattbild speichern (Achtung! Erhöhter Speicherplatzbedarf und "
                              "langsamere Verarbeitung)");
    paOffset = Benannt(new QWidget(s), "paOffset");
    auto *offset = new QFormLayout(paOffset);
    cbOffsetActive = Haken(paOffset, "cbOffsetActive", "Offset für Schaublattauswertung");
    edOffsetTime = Uhrzeit(paOffset, "edOffsetTime");
    edOffsetTimeFrom = Uhrzeit(paOffset, "edOffsetTimeFrom");
    edOffsetTimeTo = Uhrzeit(paOffset, "edOffsetTimeTo");
    cbShowOffsetDlg =
        Haken(paOffset, "cbShowOffsetDlg", "Bestätigungsdialog bei Schaublattübernahme anzeigen");
    auto *zeitraum = new QHBoxLayout;
    zeitraum->addWidget(edOffsetTimeFrom);
    zeitraum->addWidget(new QLabel(Tr("bis"), paOffset));
    zeitraum->addWidget(edOffsetTimeTo);
    offset->addRow(cbOffsetActive);
    offset->addRow(Tr("Offset:"), edOffsetTime);
    offset->addRow(Tr("Zeitraum:"), zeitraum);
    offset->addRow(cbShowOffsetDlg);
    scanner->addRow(Tr("Scanner"), cbDiscReaderScannerTyp);
    scanner->addRow(knoepfe);
    scanner->addRow(cbSBBildSpeichern);
    scanner->addRow(paOffset);
    // Calibrating and cleaning are offered for scanner number 0, the OpticSlim M12 named in the
    // tooltips. The test uses the number in the item data and not the position in the list.
    connect(cbDiscReaderScannerTyp, &QComboBox::currentIndexChanged, this, [this] {
        const bool m12 = cbDiscReaderScannerTyp->currentData().toInt() == 0;
        bbCalibrateOpticSlim->setEnabled(m12);
        bbCleanOpticSlim->setEnabled(m12);
        Geaendert();
    });
    // The initializer list needs its explicit type, because time fields and a check box have to be
    // handled as plain QWidget pointers.
    connect(cbOffsetActive, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{edOffsetTime, edOffsetTimeFrom,
                                                           edOffsetTimeTo, cbShowOffsetDlg})
            w->setEnabled(an);
        Geaendert();
    });
    // The argument selects the kind of maintenance: false calibrates, true cleans.
    connect(bbCalibrateOpticSlim, &QPushButton::clicked, this, [this] { ScannerWartung(false); });
    connect(bbCleanOpticSlim, &QPushButton::clicked, this, [this] { ScannerWartung(true); });
}

// Builds the waiting times and retry limits for fetching from terminals. InitSeiten hides the
// whole tab unless m_inputs.TerminalSeite is set; the controls exist all the same and take part in
// loading and saving.
void TfoEditEinstellungen::buildTerminalPage()
{
    QWidget *t = Seite(rcEinstellungen, "rsTerminalstamm", "Ter&minalstamm");
    auto *terminal = new QFormLayout(t);
    edRouterWartezeit = Zahl(t, "edRouterWartezeit", 0, 30);
    edRASWarteZeit = Zahl(t, "edRASWarteZeit", 0, 30);
    edRASGesamtZeit = Zahl(t, "edRASGesamtZeit", 0, 1800);
    edErrAnzVersuche = Zahl(t, "edErrAnzVersuche", 1, 10);
    edErrWartenUebertragung = Zahl(t, "edErrWartenUebertragung", 0, 900);
    terminal->addRow(Tr("Wartezeit bis zum nächsten Abruf") + QStringLiteral(" ") +
                         Tr("(in Sekunden)"),
                     edRouterWartezeit);
    terminal->addRow(Tr("Verbindung erst nach ") + QStringLiteral("… ") +
                         Tr("Sekunden und Trennaufforderung trennen"),
                     edRASWarteZeit);
    terminal->addRow(Tr("Verbindung trennen nach Gesamtverbindungszeit von maximal") +
                         QStringLiteral(" … ") + Tr("Sekunden ohne Trennaufforderung"),
                     edRASGesamtZeit);
    terminal->addRow(Tr("Anzahl Übertragungsversuche"), edErrAnzVersuche);
    terminal->addRow(Tr("Wartezeit bis zum nächsten Übertragungsversuch") + QStringLiteral(" ") +
                         Tr("(in Sekunden)"),
                     edErrWartenUebertragung);
    paTerminalAllgemein = Benannt(new QWidget(t), "paTerminalAllgemein");
    auto *terminalAllgemein = new QHBoxLayout(paTerminalAllgemein);
    cbTerminalDataSpeed = Haken(paTerminalAllgemein, "cbTerminalDataSpeed", "DataSpeed");
    cbTerminalFTPServer = Haken(paTerminalAllgemein, "cbTerminalFTPServer", "FTP-Server");
    cbTerminalIndoor = Haken(paTerminalAllgemein, "cbTerminalIndoor", "Indoor-Terminal");
    for (QCheckBox *box : {cbTerminalDataSpeed, cbTerminalFTPServer, cbTerminalIndoor})
        terminalAllgemein->addWidget(box);
    // The group stays out of sight, yet its boxes are filled by LeseEinstellungen. Two of them are
    // read back on saving, so they carry stored values and must not be removed as mere decoration.
    paTerminalAllgemein->hide();
    terminal->addRow(paTerminalAllgemein);
}

// Lays out ten rows of name, code and symbol. The pointers are kept in the arrays edZeitart,
// edKuerzel and edSymbol, whose index is also the index into m_zeitGruppen.Gruppen on loading and
// saving.
void TfoEditEinstellungen::buildOtherTimesPage()
{
    QWidget *z = Seite(rcEinstellungen, "rsZeitarten", "Definition Sonstige &Zeiten");
    auto *zeiten = new QGridLayout(z);
    zeiten->addWidget(new QLabel(Tr("Bezeichnung"), z), 0, 1);
    zeiten->addWidget(new QLabel(Tr("Kürzel"), z), 0, 2);
    zeiten->addWidget(new QLabel(Tr("Symbol"), z), 0, 3);
    // The ten time groups: name, short code and symbol.
    static const char *const namen[10][3] = {
        {"edZeitart01", "edKuerzel01", "edSymbol01"}, {"edZeitart02", "edKuerzel02", "edSymbol02"},
        {"edZeitart03", "edKuerzel03", "edSymbol03"}, {"edZeitart04", "edKuerzel04", "edSymbol04"},
        {"edZeitart05", "edKuerzel05", "edSymbol05"}, {"edZeitart06", "edKuerzel06", "edSymbol06"},
        {"edZeitart07", "edKuerzel07", "edSymbol07"}, {"edZeitart08", "edKuerzel08", "edSymbol08"},
        {"edZeitart09", "edKuerzel09", "edSymbol09"}, {"edZeitart10", "edKuerzel10", "edSymbol10"}};
    // Grid row 0 holds the headings, so group i sits in row i + 1. The label shows the index
    // itself, which means that the first row reads 0 while its fields are named with 01.
    for (int i = 0; i < 10; ++i) {
        auto *name = new QLineEdit(z);
        name->setObjectName(QString::fromLatin1(namen[i][0]));
        name->setMaxLength(50);
        auto *kuerzel = new QLineEdit(z);
        kuerzel->setObjectName(QString::fromLatin1(namen[i][1]));
        kuerzel->setMaxLength(3);
        auto *symbol = new QComboBox(z);
        symbol->setObjectName(QString::fromLatin1(namen[i][2]));
        // The entries are added in ascending order, so position, shown number and item data agree.
        // Loading and saving rely on this and use the position as the symbol number.
        for (int b = 0; b < 5; ++b)
            symbol->addItem(Ereignisbild(b), QString::number(b), b);
        // The delegate draws the rows of the opened list; the closed box is still drawn by the
        // widget style.
        symbol->setItemDelegate(new SymbolDelegate(symbol));
        zeiten->addWidget(new QLabel(QString::number(i), z), i + 1, 0);
        zeiten->addWidget(name, i + 1, 1);
        zeiten->addWidget(kuerzel, i + 1, 2);
        zeiten->addWidget(symbol, i + 1, 3);
        edZeitart[size_t(i)] = name;
        edKuerzel[size_t(i)] = kuerzel;
        edSymbol[size_t(i)] = symbol;
        connect(name, &QLineEdit::textChanged, this, &TfoEditEinstellungen::Geaendert);
        connect(kuerzel, &QLineEdit::textChanged, this, &TfoEditEinstellungen::Geaendert);
        connect(symbol, &QComboBox::currentIndexChanged, this, &TfoEditEinstellungen::Geaendert);
    }
    cbSZErfassungInUTC =
        Haken(z, "cbSZErfassungInUTC",
              "Erfassung der manuellen Zeiten in UTC-Zeit (sonst in lokaler Zeit)");
    // Hidden from the user, but its state is loaded and saved with the time groups, so a stored
    // value survives a save.
    cbSZErfassungInUTC->hide();
    zeiten->addWidget(cbSZErfassungInUTC, 11, 0, 1, 4);
    zeiten->setRowStretch(12, 1);
}

// Builds the rights and the schedule for clearing the logbook. The four fields of the automatic
// run depend on cbLogbuchAutoReorg; the two dates of the last run are display only and are not
// collected on saving.
void TfoEditEinstellungen::buildLogbookPage()
{
    QWidget *lb = Seite(rcEinstellungen, "rsLogbuch", "&Logbuch");
    auto *logbuch = new QFormLayout(lb);
    cbLogbuchAnzeigeDruck = Haken(lb, "cbLogbuchAnzeigeDruck", "Anzeige/Druck");
    cbLogbuchManuellReorg = Haken(lb, "cbLogbuchManuellReorg", "Manuelle Reorganisation");
    cbLogbuchAutoReorg = Haken(lb, "cbLogbuchAutoReorg", "Automatische Reorganisation");
    edLogbuchAutoReorgInterval = Zahl(lb, "edLogbuchAutoReorgInterval", 0, 90);
    // The positions of the entries in this box and the next are the stored numbers for point in
    // time and scope, so their order is fixed.
    cbLogbuchAutoReorgZeitpunkt = Auswahl(lb, "cbLogbuchAutoReorgZeitpunkt",
                                          {"beim Programmstart (vor automatischem Dateiimport)",
                                           "beim Programmende (nach Datensicherung)"});
    cbLogbuchAutoReorgUmfang =
        Auswahl(lb, "cbLogbuchAutoReorgUmfang",
                {"nur Logbuch-Einträge des Benutzers für aktuellen Mandanten",
                 "nur Logbuch-Einträge des Benutzers für alle Mandanten",
                 "alle Logbuch-Einträge (alle Benutzer und alle Mandanten)"});
    edLogbuchMinAnzTage = Zahl(lb, "edLogbuchMinAnzTage", 0, 366);
    cbLogbuchFleetBoard =
        Haken(lb, "cbLogbuchFleetBoard", "Beim Programmstart Logbuch-Einträge prüfen");
    logbuch->addRow(cbLogbuchAnzeigeDruck);
    logbuch->addRow(cbLogbuchManuellReorg);
    logbuch->addRow(cbLogbuchAutoReorg);
    logbuch->addRow(Tr("Interval"), edLogbuchAutoReorgInterval);
    logbuch->addRow(Tr("Zeitpunkt"), cbLogbuchAutoReorgZeitpunkt);
    logbuch->addRow(Tr("Umfang"), cbLogbuchAutoReorgUmfang);
    logbuch->addRow(Tr("Anzahl Tage, die nach Reorganisation im Logbuch verbleiben"),
                    edLogbuchMinAnzTage);
    // When the last reorganisation ran and up to which day it deleted; the reorganisation
    // writes them, the page shows them.
    for (QLineEdit **e : {&edLogbuchLtzReorgAm, &edLogbuchLtzReorgBis}) {
        *e = new QLineEdit(lb);
        (*e)->setReadOnly(true);
    }
    // The loop above creates both fields through pointers to the members, so their names are given
    // one by one here.
    edLogbuchLtzReorgAm->setObjectName(QStringLiteral("edLogbuchLtzReorgAm"));
    edLogbuchLtzReorgBis->setObjectName(QStringLiteral("edLogbuchLtzReorgBis"));
    logbuch->addRow(Tr("Letzte Reorganisation am"), edLogbuchLtzReorgAm);
    logbuch->addRow(Tr("Letzte Reorganisation bis"), edLogbuchLtzReorgBis);
    logbuch->addRow(cbLogbuchFleetBoard);
    // Switches off the interval, point in time, scope and number of days to keep together with the
    // automatic run. The manual run has no fields of its own and is not affected.
    connect(cbLogbuchAutoReorg, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 edLogbuchAutoReorgInterval, cbLogbuchAutoReorgZeitpunkt, cbLogbuchAutoReorgUmfang,
                 edLogbuchMinAnzTage})
            w->setEnabled(an);
        Geaendert();
    });
}

// Builds three groups for the monthly lists. Most time fields here hold a duration and not a time
// of day: 12:30 stands for twelve and a half hours and is stored as 45000000 / 86400000, about
// 0.5208 of a day. A duration can therefore be 23:59 at most.
void TfoEditEinstellungen::buildMonthlyEvaluationPage()
{
    QWidget *m = Seite(rcEinstellungen, "rsEinstellungenMarvenna", "Monatsauswertung");
    auto *monat = new QVBoxLayout(m);
    auto *gbMonatsliste = new QGroupBox(Tr("Monatsliste"), m);
    auto *monatsliste = new QFormLayout(gbMonatsliste);
    edAmplitude = Uhrzeit(gbMonatsliste, "edAmplitude");
    edAmplitudeStd = Uhrzeit(gbMonatsliste, "edAmplitudeStd");
    edMehrzeitAmplitude = Uhrzeit(gbMonatsliste, "edMehrzeitAmplitude");
    edAnzWoche = Zahl(gbMonatsliste, "edAnzWoche", 0, 7);
    edMaxStunden = Uhrzeit(gbMonatsliste, "edMaxStunden");
    edMehrzeitAmplitudeMin = Uhrzeit(gbMonatsliste, "edMehrzeitAmplitudeMin");
    // Start and end of night work are two independent times with no order demanded between them,
    // so a night from 22:00 to 06:00 can be entered as it is.
    edNachtstundenVon = Uhrzeit(gbMonatsliste, "edNachtstundenVon");
    edNachtstundenBis = Uhrzeit(gbMonatsliste, "edNachtstundenBis");
    monatsliste->addRow(Tr("Amplitude") + QStringLiteral(" <"), edAmplitude);
    monatsliste->addRow(Tr("Std."), edAmplitudeStd);
    monatsliste->addRow(Tr("Mehrzeit Amplitude") + QStringLiteral(" >="), edMehrzeitAmplitude);
    monatsliste->addRow(new QLabel(Tr("verbesserte Mehrzeit"), gbMonatsliste));
    monatsliste->addRow(Tr("x pro Woche kann die Mehrzeit der Amplitude um max."), edAnzWoche);
    monatsliste->addRow(Tr("Std. gekürzt werden,"), edMaxStunden);
    monatsliste->addRow(Tr("darf aber nicht unter") + QStringLiteral(" … ") +
                            Tr("Std. Amplitude kommen."),
                        edMehrzeitAmplitudeMin);
    monatsliste->addRow(Tr("Nachtarbeit") + QStringLiteral(" ") + Tr("von"), edNachtstundenVon);
    monatsliste->addRow(Tr("bis"), edNachtstundenBis);
    monatsliste->addRow(new QLabel(Tr("Hinweis:") + QStringLiteral(" ") +
                                       Tr("Arbeitsform für Fahrer ist in Stammdaten hinterlegt."),
                                   gbMonatsliste));
    auto *gbFahrerliste = new QGroupBox(Tr("Fahrerliste"), m);
    auto *fahrerliste = new QFormLayout(gbFahrerliste);
    edBeiKrankheit = Uhrzeit(gbFahrerliste, "edBeiKrankheit");
    edBeiKrankheitKZ = Kuerzel(gbFahrerliste, "edBeiKrankheitKZ");
    edBeiUrlaub = Uhrzeit(gbFahrerliste, "edBeiUrlaub");
    edBeiUrlaubKZ1 = Kuerzel(gbFahrerliste, "edBeiUrlaubKZ1");
    edBeiUrlaubKZ2 = Kuerzel(gbFahrerliste, "edBeiUrlaubKZ2");
    edBeiFeiertagen = Uhrzeit(gbFahrerliste, "edBeiFeiertagen");
    edBeiFeiertagenKZ = Kuerzel(gbFahrerliste, "edBeiFeiertagenKZ");
    edNormaleArbeitszeitKZ = Kuerzel(gbFahrerliste, "edNormaleArbeitszeitKZ");
    edRuhetagKZ = Kuerzel(gbFahrerliste, "edRuhetagKZ");
    // Puts several controls into one form row. The layout is created without a parent and must be
    // handed to addRow, which takes it over, as the calls below do.
    const auto zeile = [](std::initializer_list<QWidget *> widgets) {
        auto *l = new QHBoxLayout;
        for (QWidget *w : widgets)
            l->addWidget(w);
        return l;
    };
    const auto label = [](QWidget *eltern, const char *text) {
        return new QLabel(Tr(text), eltern);
    };
    fahrerliste->addRow(Tr("Bei Krankheit"),
                        zeile({edBeiKrankheit, label(gbFahrerliste, "Kürzel"), edBeiKrankheitKZ}));
    fahrerliste->addRow(Tr("Bei Urlaub"),
                        zeile({edBeiUrlaub, label(gbFahrerliste, "Kürzel"), edBeiUrlaubKZ1,
                               label(gbFahrerliste, "oder"), edBeiUrlaubKZ2}));
    fahrerliste->addRow(
        Tr("Bei Feiertagen"),
        zeile({edBeiFeiertagen, label(gbFahrerliste, "Kürzel"), edBeiFeiertagenKZ}));
    fahrerliste->addRow(new QLabel(Tr("Arbeitstypen"), gbFahrerliste));
    fahrerliste->addRow(Tr("Normale Arbeitszeit"), edNormaleArbeitszeitKZ);
    fahrerliste->addRow(Tr("Ruhetag"), edRuhetagKZ);
    auto *gbBuchhaltungsliste = new QGroupBox(Tr("Buchhaltungsliste"), m);
    auto *buchhaltung = new QFormLayout(gbBuchhaltungsliste);
    edStreckenkostenAb = Uhrzeit(gbBuchhaltungsliste, "edStreckenkostenAb");
    edStreckenkosten = Betrag(gbBuchhaltungsliste, "edStreckenkosten");
    edPraemie1Ab = Uhrzeit(gbBuchhaltungsliste, "edPraemie1Ab");
    edPraemie1 = Betrag(gbBuchhaltungsliste, "edPraemie1");
    edPraemie2Ab = Uhrzeit(gbBuchhaltungsliste, "edPraemie2Ab");
    edPraemie2 = Betrag(gbBuchhaltungsliste, "edPraemie2");
    // The suffix is part of the display; value() still returns the bare number that is saved.
    for (QDoubleSpinBox *betrag : {edStreckenkosten, edPraemie1, edPraemie2})
        betrag->setSuffix(QStringLiteral(" €"));
    buchhaltung->addRow(Tr("Streckenkosten"),
                        zeile({label(gbBuchhaltungsliste, "ab"), edStreckenkostenAb,
                               label(gbBuchhaltungsliste, "Std."), edStreckenkosten}));
    buchhaltung->addRow(Tr("Prämie 1"), zeile({label(gbBuchhaltungsliste, "ab"), edPraemie1Ab,
                                               label(gbBuchhaltungsliste, "Std."), edPraemie1}));
    buchhaltung->addRow(Tr("Prämie 2"), zeile({label(gbBuchhaltungsliste, "ab"), edPraemie2Ab,
                                               label(gbBuchhaltungsliste, "Std."), edPraemie2}));
    buchhaltung->addRow(new QLabel(Tr("Basisgehalt für Fahrer ist in Stammdaten hinterlegt."),
                                   gbBuchhaltungsliste));
    monat->addWidget(gbMonatsliste);
    monat->addWidget(gbFahrerliste);
    monat->addWidget(gbBuchhaltungsliste);
    monat->addStretch();
}

// Builds the host name and port of the telematics server. Both are read for m_mandant and are
// written with the other pages.
void TfoEditEinstellungen::buildTelematicsPage()
{
    QWidget *tm = Seite(rcEinstellungen, "rsTelematik", "Telematik");
    auto *gbService = new QGroupBox(Tr("Serviceeinstellungen"), tm);
    auto *telematik = new QFormLayout(gbService);
    edTMKundenServerName = Benannt(new QLineEdit(gbService), "edTMKundenServerName");
    // The upper bound is the largest value an int can hold, so the box itself sets no tighter
    // limit than the type.
    edTMKundenServerPort = Zahl(gbService, "edTMKundenServerPort", 0, 2147483647);
    telematik->addRow(Tr("Servername oder IP-Adresse"), edTMKundenServerName);
    telematik->addRow(Tr("Port"), edTMKundenServerPort);
    auto *tmLayout = new QVBoxLayout(tm);
    tmLayout->addWidget(gbService);
    tmLayout->addStretch();
}

// m_laden has to be read the other way round from its name: it is false while values are being
// filled in and true once loading is done. Changes made by the code are thereby ignored. Repeated
// calls do no more than the first, so a control may be connected twice.
void TfoEditEinstellungen::Geaendert()
{
    if (m_laden)
        bbSpeichern->setEnabled(true);
}

// Expects the object name given to the page in Seite, not its caption. An empty or unknown name
// leaves the current page as it is.
void TfoEditEinstellungen::ShowPage(const QString &objectName)
{
    if (objectName.isEmpty())
        return;
    if (QWidget *page = rcEinstellungen->findChild<QWidget *>(objectName))
        rcEinstellungen->setCurrentWidget(page);
}

// Turns a start number from 0 to 7 into a page: 6 opens rsLogbuch, for example, and both 0 and 3
// open rsAllgemein. Any other number is ignored and m_startSeite stays unchanged. The bound 7
// belongs to the eight entries of the table and must move with it.
void TfoEditEinstellungen::SetStartSeite(int seite)
{
    static const char *const seiten[] = {
        "rsAllgemein", "rsKartenleser", "rsFahrzeugeinheit", "rsAllgemein",
        "rsZeitarten", "rsScanner",     "rsLogbuch",         "rsEinstellungenMarvenna"};
    if (seite < 0 || seite > 7)
        return;
    m_startSeite = seite;
    if (QWidget *page = rcEinstellungen->findChild<QWidget *>(QString::fromLatin1(seiten[seite])))
        rcEinstellungen->setCurrentWidget(page);
}

// Hides the tab without removing the page. Its controls go on existing, so LeseEinstellungen and
// bbSpeichernClick can use them without asking whether the page is shown.
void TfoEditEinstellungen::SetSeiteSichtbar(const char *name, bool sichtbar)
{
    if (QWidget *page = rcEinstellungen->findChild<QWidget *>(QString::fromLatin1(name)))
        rcEinstellungen->setTabVisible(rcEinstellungen->indexOf(page), sichtbar);
}

// Returns the name from the item data, because the shown text also contains the description. When
// the user list is empty, the logged-in user takes its place.
QString TfoEditEinstellungen::GewaehlterBenutzer() const
{
    const QString name =
        cbBenutzer->currentData().toMap().value(QStringLiteral("Benutzer")).toString();
    return cbBenutzer->count() > 0 ? name : RecBenutzer.Benutzer;
}

// Gives the level of the chosen user, not of the person at the screen. It decides how the logbook
// rights are read, whereas the right to edit depends on RecBenutzer.Stufe.
int TfoEditEinstellungen::GewaehlteStufe() const
{
    return cbBenutzer->count() > 0
               ? cbBenutzer->currentData().toMap().value(QStringLiteral("Stufe")).toInt()
               : RecBenutzer.Stufe;
}

// Brings the pages in line with language, rights, database and connected devices. It runs on every
// load before any value is read, since LeseEinstellungen needs the filled lists, m_readers and the
// enabled state of cbArchivierenOrt.
void TfoEditEinstellungen::InitSeiten()
{
    // An empty language code is taken as German. The texts and options tied to this flag appear in
    // that language alone.
    const bool deutsch = GetLanguageCode().isEmpty();
    if (deutsch)
        cbAnzeigeUngesteckterFahrerereignisse->setText(
            Tr("Anzeige unbekannte Zeiten (?) mit ungesteckter Karte bei Fahrerdaten"));

    // The list is rebuilt from nothing each time, so opening the window again does not double the
    // entries.
    cbArchivierenMandant->clear();
    cbArchivierenMandant->addItems({Tr("Mandant lt. Anmeldung"), Tr("Mandant lt. Download-Datei")});
    // The third entry, position 2, is offered only while sv.Aktiv is not set. If 2 is stored and
    // the entry is missing, SetIndex shows position 0 instead.
    TRecEinstellungenSV sv;
    tuEinstellungen(m_connection).GetSVEinstellungen(0, sv);
    if (!sv.Aktiv)
        cbArchivierenMandant->addItem(Tr("Mandant lt. Whitelist"));
    cbArchivierenMandant->setCurrentIndex(0);

    // A reader list handed in by the caller replaces the query of the devices. Otherwise the card
    // interface is switched on just for the query and off again; if it does not become active,
    // m_readers keeps its former content.
    if (m_inputs.Kartenleser) {
        m_readers = *m_inputs.Kartenleser;
    } else {
        TCTApi api;
        api.SetActive(true);
        if (api.Active())
            m_readers = api.ReaderList();
        api.SetActive(false);
    }
    SetSeiteSichtbar("rsTerminalstamm", m_inputs.TerminalSeite);
    SetSeiteSichtbar("rsLogbuch", IsErweitertesSystem());
    SetSeiteSichtbar("rsEinstellungenMarvenna", RecBenutzer.Stufe >= 9000);

    // Below level 9000 everything is shown read-only.
    const bool darf = EinstellungenBearbeitbar(RecBenutzer.Stufe);
    findChild<QWidget *>(QStringLiteral("paAuswahl"))->setEnabled(darf);
    // Each page is locked separately instead of the whole tab widget, so a user without the right
    // to edit can still switch between the tabs and read them.
    for (int i = 0; i < rcEinstellungen->count(); ++i)
        rcEinstellungen->widget(i)->setEnabled(darf);
    bbSpeichern->setVisible(darf);
    bbEinlesen->setVisible(darf);

    cbShowArchivierungInfo->setVisible(deutsch);
    cbHintergrund->setVisible(deutsch);
    cbLogbuchFleetBoard->setVisible(deutsch);
    // Sets the state directly, because the toggled connection acts only when the check box
    // changes, not when the window is opened again with the same state.
    cbMandant->setEnabled(cbAuswahlMandant->isChecked());
    // Level 10000 may go down to 20 seconds between two checks for new files; for other levels the
    // bound is 120.
    edAutoimportSek->SetMinValue(RecBenutzer.Stufe == 10000 ? 20 : 120);
    cbTerminalDataSpeed->setEnabled(m_inputs.TerminalSeite);
    cbTerminalIndoor->setEnabled(m_inputs.TerminalSeite);
    // With an embedded database there is no choice of archive place. LeseEinstellungen and the
    // question at the end of bbSpeichernClick both test this enabled state, so it must be set
    // before values are loaded.
    cbArchivierenOrt->setEnabled(!SqlDialect::forKind(RecSystemEinstellungen.DBParam.DB)
                                      .has(SqlDialect::Capability::Embedded));
}

// Lists the users up to the level of the logged-in one and selects that user. Each entry carries
// ID, name and level in a map, from which fillTenants, GewaehlterBenutzer and GewaehlteStufe take
// what they need.
void TfoEditEinstellungen::fillUsers()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cbBenutzer->clear();
    for (const TBenutzerEintrag &b : BenutzerBisStufe(m_connection, RecBenutzer.Stufe)) {
        QVariantMap daten;
        daten.insert(QStringLiteral("ID"), b.ID);
        daten.insert(QStringLiteral("Benutzer"), b.Benutzer);
        daten.insert(QStringLiteral("Stufe"), b.Stufe);
        cbBenutzer->addItem(b.Benutzer + QStringLiteral("  ") + b.Beschreibung, daten);
    }
    // Position 0 is the fallback when the logged-in user is not in the list.
    int gefunden = 0;
    for (int i = 0; i < cbBenutzer->count(); ++i)
        if (cbBenutzer->itemData(i).toMap().value(QStringLiteral("Benutzer")).toString() ==
            RecBenutzer.Benutzer)
            gefunden = i;
    if (cbBenutzer->count() > 0)
        cbBenutzer->setCurrentIndex(gefunden);
    // Override cursors form a stack, so each one set has to be taken back exactly once.
    QApplication::restoreOverrideCursor();
}

// Lists the tenants of the chosen user, or of the logged-in one when there is no user list. It may
// change m_mandant, so it has to run after fillUsers and before LeseEinstellungen.
void TfoEditEinstellungen::fillTenants()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int benutzerId =
        cbBenutzer->count() > 0
            ? cbBenutzer->currentData().toMap().value(QStringLiteral("ID")).toInt()
            : RecBenutzer.ID;
    cbMandant->clear();
    for (const TMandantEintrag &m : MandantenDesBenutzers(m_connection, benutzerId))
        cbMandant->addItem(QStringLiteral("%1 %2").arg(m.Mandant).arg(m.Name), m.Mandant);
    // The current tenant stays selected if the user has it; otherwise the first one is taken and
    // m_mandant follows. With m_mandant 5 and a list of 2 and 7, the window goes on with 2. For an
    // empty list m_mandant is left alone.
    const int aktuell = cbMandant->findData(m_mandant);
    cbMandant->setCurrentIndex(aktuell >= 0 ? aktuell : 0);
    if (cbMandant->count() > 0)
        m_mandant = cbMandant->currentData().toInt();
    QApplication::restoreOverrideCursor();
}

// Reads every page from the database into the controls for m_mandant and the chosen user. Callers
// must set m_laden to false first, as the setters fire change signals. Some settings are read with
// tenant 0 instead of m_mandant: the terminal, logbook and monthly evaluation values.
void TfoEditEinstellungen::LeseEinstellungen()
{
    tuEinstellungen e(m_connection);
    const QString benutzer = GewaehlterBenutzer();

    const TRecEinstellungenAllgemein allgemein = e.GetEinstellungenAllgemein(m_mandant, benutzer);
    cbAnzeigeUngesteckterFahrerereignisse->setChecked(allgemein.OhneKarteAnzeigen);
    cbAuswertungenInLokalerZeit->setChecked(allgemein.Ortszeit);
    cbAutoreorgImportdateien->setChecked(allgemein.ImportDateienLoeschen);
    edAutoReorgTage->setValue(allgemein.LoeschenNachTagen);
    // Dependent fields are switched here as well as in the toggled handlers, because toggled stays
    // silent when the check box already had the loaded state. The same holds for the other
    // setEnabled calls in this method.
    edAutoReorgTage->setEnabled(allgemein.ImportDateienLoeschen);
    edAutoimportSek->SetValue(allgemein.PruefintervallSekunden);
    SetIndex(cbArchivierenMandant, allgemein.MandantArchivierung);
    cbShowFormAutoImport->setChecked(allgemein.FormularAnzeigen);
    if (cbArchivierenOrt->isEnabled()) {
        SetIndex(cbArchivierenOrt, allgemein.Archivierungsziel);
        // Remembers the place as loaded. After a save it is compared with the selected one to
        // decide whether moving archived files is offered.
        m_geladenerOrt = cbArchivierenOrt->currentIndex();
    } else {
        cbArchivierenOrt->setCurrentIndex(0);
    }
    SetIndex(cbSerienbrief, allgemein.Serienbriefpapier);
    cbShowArchivierungInfo->setChecked(allgemein.ArchivInfoAnzeigen);
    edSerienbriefRandOben->setValue(allgemein.RandOben);
    edSerienbriefRandUnten->setValue(allgemein.RandUnten);
    cbCreateFahrerStammsatzFE->setChecked(allgemein.KartenstammAusFE);
    SetIndex(cbHintergrund, allgemein.Hintergrund);
    cbAutoimport->setChecked(allgemein.AutoimportAktiv);
    edAutoImportVerzeichnis->setText(allgemein.AutoimportVerzeichnis);

    TRecLeserEinstellungen gespeichert;
    e.GetLeserEinstellungen(gespeichert);
    // The offered names result from the connected readers, the stored name and the known models
    // together. The result also says which name to select and whether there is anything to choose.
    const TKartenleserAuswahl auswahl =
        filterCardReaders(m_readers, gespeichert.Name, KartenleserModelle());
    cbKartenleser->clear();
    cbKartenleser->addItems(auswahl.Liste);
    // The box cannot be typed into, so this selects the entry with exactly this text and changes
    // nothing if there is none.
    cbKartenleser->setCurrentText(auswahl.Auswahl);
    // The right to edit is asked again, since this call sets the box's own state independently of
    // the lock on its page.
    cbKartenleser->setEnabled(auswahl.Aktiv && EinstellungenBearbeitbar(RecBenutzer.Stufe));

    TRecVUPort port;
    e.GetVUPort(port);
    edFEPortDirekt->setValue(std::max(1, port.Port));

    TRecEinstellungenEMail mail;
    e.GetEMailServer(mail);
    SetIndex(cbEMailTyp, mail.Typ);
    edEmailServer->setText(mail.Server);

    // The whole record is kept in m_zeitGruppen, not just the ten shown groups, so that saving can
    // start from it and hand back the rest unchanged. Names are read for the current language.
    e.GetZeitGruppen(m_mandant, GetLanguageNumber(), m_zeitGruppen);
    for (size_t i = 0; i < 10; ++i) {
        edZeitart[i]->setText(m_zeitGruppen.Gruppen[i].Name);
        edKuerzel[i]->setText(m_zeitGruppen.Gruppen[i].Kuerzel);
        SetIndex(edSymbol[i], m_zeitGruppen.Gruppen[i].Symbol);
    }
    cbSZErfassungInUTC->setChecked(m_zeitGruppen.ManuellUTC);

    TRecEinstellungenTerminliste terminliste;
    e.GetTerminlisteAutostart(m_mandant, terminliste);
    cbTerminlisteAutoStart->setChecked(terminliste.Anzeigen);
    edTerminlisteTageRueckwaerts->setValue(terminliste.TageZurueck);
    edTerminlisteTageVorwaerts->setValue(terminliste.TageVoraus);
    cbTerminlisteKompletteMonate->setChecked(terminliste.GanzeMonate);
    for (QWidget *w :
         std::initializer_list<QWidget *>{edTerminlisteTageRueckwaerts, edTerminlisteTageVorwaerts,
                                          cbTerminlisteKompletteMonate})
        w->setEnabled(terminliste.Anzeigen);

    // findData gives -1 for a number that is not offered; the first scanner is selected then.
    const int scanner = cbDiscReaderScannerTyp->findData(e.GetScannertyp());
    cbDiscReaderScannerTyp->setCurrentIndex(scanner >= 0 ? scanner : 0);
    // Repeats the work of the currentIndexChanged handler, which does not run when the selected
    // scanner stays the same.
    const bool m12 = cbDiscReaderScannerTyp->currentData().toInt() == 0;
    bbCalibrateOpticSlim->setEnabled(m12);
    bbCleanOpticSlim->setEnabled(m12);
    TRecSBEinstellungen sb;
    e.GetSBEinstellungen(m_mandant, sb);
    cbSBBildSpeichern->setChecked(sb.BildSpeichern);
    cbOffsetActive->setChecked(sb.OffsetAktiv);
    edOffsetTime->setTime(ZeitVonBruchteil(sb.Offset));
    edOffsetTimeFrom->setTime(ZeitVonBruchteil(sb.OffsetVon));
    edOffsetTimeTo->setTime(ZeitVonBruchteil(sb.OffsetBis));
    cbShowOffsetDlg->setChecked(sb.OffsetDialog);
    for (QWidget *w : std::initializer_list<QWidget *>{edOffsetTime, edOffsetTimeFrom,
                                                       edOffsetTimeTo, cbShowOffsetDlg})
        w->setEnabled(sb.OffsetAktiv);

    // Kept in m_terminal for the same reason as the time groups: saving copies this record and
    // overwrites only some of its fields.
    e.GetTerminalEinstellungen(0, m_terminal);
    edRouterWartezeit->setValue(m_terminal.Wartezeit);
    edRASWarteZeit->setValue(m_terminal.RASTrennenNach);
    edRASGesamtZeit->setValue(m_terminal.RASMaxVerbindung);
    edErrAnzVersuche->setValue(m_terminal.Uebertragungsversuche);
    edErrWartenUebertragung->setValue(m_terminal.WartezeitVersuch);
    cbTerminalDataSpeed->setChecked(m_terminal.DataSpeed);
    cbTerminalFTPServer->setChecked(m_terminal.FTPServer);
    cbTerminalIndoor->setChecked(m_terminal.IndoorTerminal);

    // The second argument tells whether the chosen user has level 9000 or more, so the rights are
    // read for the person being edited.
    const TRecEinstellungenLogbuch lb =
        e.GetLogbuchEinstellungen(0, GewaehlteStufe() >= 9000, benutzer);
    cbLogbuchAnzeigeDruck->setChecked(lb.AnzeigeErlaubt);
    cbLogbuchManuellReorg->setChecked(lb.ManuelleReorganisation);
    cbLogbuchAutoReorg->setChecked(lb.AutomatischeReorganisation);
    edLogbuchAutoReorgInterval->setValue(lb.IntervallTage);
    SetIndex(cbLogbuchAutoReorgZeitpunkt, lb.Zeitpunkt);
    SetIndex(cbLogbuchAutoReorgUmfang, lb.Umfang);
    edLogbuchMinAnzTage->setValue(lb.TageBehalten);
    cbLogbuchFleetBoard->setChecked(lb.PruefenBeiStart);
    edLogbuchLtzReorgAm->setText(DatumToStrLeer(lb.LetzteReorganisation));
    edLogbuchLtzReorgBis->setText(DatumToStrLeer(lb.EndeLetzteReorganisation));
    for (QWidget *w :
         std::initializer_list<QWidget *>{edLogbuchAutoReorgInterval, cbLogbuchAutoReorgZeitpunkt,
                                          cbLogbuchAutoReorgUmfang, edLogbuchMinAnzTage})
        w->setEnabled(lb.AutomatischeReorganisation);

    TRecEinstellungenMarvenna mv;
    e.GetEinstellungenMarvenna(0, mv);
    edAmplitude->setTime(ZeitVonBruchteil(mv.Amplitude));
    edAmplitudeStd->setTime(ZeitVonBruchteil(mv.AmplitudeStunden));
    edMehrzeitAmplitude->setTime(ZeitVonBruchteil(mv.ZusatzAmplitude));
    edAnzWoche->setValue(mv.KuerzungenProWoche);
    edMaxStunden->setTime(ZeitVonBruchteil(mv.MaxKuerzung));
    edMehrzeitAmplitudeMin->setTime(ZeitVonBruchteil(mv.MinZusatzAmplitude));
    edNachtstundenVon->setTime(ZeitVonBruchteil(mv.NachtVon));
    edNachtstundenBis->setTime(ZeitVonBruchteil(mv.NachtBis));
    edBeiKrankheit->setTime(ZeitVonBruchteil(mv.StundenKrank));
    edBeiKrankheitKZ->setText(mv.KuerzelKrank);
    edBeiUrlaub->setTime(ZeitVonBruchteil(mv.StundenUrlaub));
    edBeiUrlaubKZ1->setText(mv.KuerzelUrlaub1);
    edBeiUrlaubKZ2->setText(mv.KuerzelUrlaub2);
    edBeiFeiertagen->setTime(ZeitVonBruchteil(mv.StundenFeiertag));
    edBeiFeiertagenKZ->setText(mv.KuerzelFeiertag);
    edNormaleArbeitszeitKZ->setText(mv.KuerzelNormal);
    edRuhetagKZ->setText(mv.KuerzelRuhe);
    edStreckenkostenAb->setTime(ZeitVonBruchteil(mv.StreckenkostenAb));
    edStreckenkosten->setValue(mv.Streckenkosten);
    edPraemie1Ab->setTime(ZeitVonBruchteil(mv.Bonus1Ab));
    edPraemie1->setValue(mv.Bonus1);
    edPraemie2Ab->setTime(ZeitVonBruchteil(mv.Bonus2Ab));
    edPraemie2->setValue(mv.Bonus2);

    TRecEinstellungenTM tm;
    e.GetTMServer(m_mandant, tm);
    edTMKundenServerName->setText(tm.Host);
    edTMKundenServerPort->setValue(tm.Port);

    // Stands after the mail type has been selected and covers the case that its position did not
    // change and no signal was sent.
    edEmailServer->setEnabled(cbEMailTyp->currentIndex() == 1);
}

// Fills the window from the start. The order matters: InitSeiten prepares lists and states,
// fillUsers settles the user, fillTenants settles m_mandant for that user, and LeseEinstellungen
// reads with both. Saving is disabled and m_laden set back to true only at the very end.
void TfoEditEinstellungen::loadData()
{
    m_laden = false;
    InitSeiten();
    fillUsers();
    fillTenants();
    LeseEinstellungen();
    // Where the suite's other programs reach this one, said when it is not where they look.
    const ThSupervisor *supervisor = GetSupervisor();
    bool warnung = false;
    paSupervisor->setText(SupervisorZustand(supervisor->Port(), supervisor->WantedPort(),
                                            supervisor->PortFixed(), &warnung));
    // The style sheet is also set when there is no warning, which takes away a red left over from
    // an earlier load.
    paSupervisor->setStyleSheet(warnung ? QStringLiteral("color: red") : QString());
    bbSpeichern->setEnabled(false);
    m_laden = true;
}

// Starts with the tenant the program is working with; if there is none, m_mandant keeps its value.
// Loading is finished before the base class runs the window, so no empty pages are seen.
int TfoEditEinstellungen::Execute()
{
    ClearFehler();
    m_mandant = Mandant ? Mandant->Rec.Mandant : m_mandant;
    loadData();
    return TfoAbsCustomSub::Execute();
}

// Reloads just the tenant list. The values on the pages stay as they are until bbEinlesen is
// pressed, and a save before that writes them under the newly chosen user's name. This is how
// settings can be copied from one user to another.
void TfoEditEinstellungen::cbBenutzerChange()
{
    fillTenants();
    Geaendert();
}

// Reads the settings of the chosen user and tenant over whatever is on the pages; unsaved input is
// replaced without a question. The lists themselves are not rebuilt, so the choice stays. An empty
// tenant box gives tenant 0.
void TfoEditEinstellungen::bbEinlesenClick()
{
    m_laden = false;
    m_mandant = cbMandant->currentData().toInt();
    LeseEinstellungen();
    m_laden = true;
    // The values just read may now be saved to other tenants.
    bbSpeichern->setEnabled(true);
}

// Checks the directory for the automatic import, the one input tested here. Errors are collected
// with the field they belong to, and the result is true when none were added. The list is cleared
// first, so that errors of an earlier attempt do not block a new one.
bool TfoEditEinstellungen::CheckPlausibilitaet()
{
    ClearFehler();
    const QString verzeichnis = edAutoImportVerzeichnis->text().trimmed();
    if (verzeichnis.isEmpty()) {
        AddFehler(MessageText(220), edAutoImportVerzeichnis);
    } else if (!QDir(verzeichnis).exists()) {
        // The directory is created only after a yes, including missing parent directories. Both a
        // no and a failed creation end in the same error and stop the save.
        if (ShowUserMessage(222, mtConfirmation, {mbYes, mbNo}) != mrYes ||
            !QDir().mkpath(verzeichnis))
            AddFehler(MessageText(221), edAutoImportVerzeichnis);
    }
    return Fehlertexte().isEmpty();
}

// Collects the pages, writes them for the selected tenants and returns whether that worked. The
// right to edit is tested here too and not left to the hidden button. The check comes before the
// wait cursor and the lock, because it may ask the user a question.
bool TfoEditEinstellungen::bbSpeichernClick()
{
    if (!EinstellungenBearbeitbar(RecBenutzer.Stufe) || !CheckPlausibilitaet())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Input and buttons are locked until the data is written; both locks and the cursor are taken
    // back below.
    paDaten->setEnabled(false);
    SpeedPanel->setEnabled(false);
    // With a single tenant chosen, m_mandant moves to it and becomes the one entry in the list
    // below.
    if (cbAuswahlMandant->isChecked() && cbMandant->count() > 0)
        m_mandant = cbMandant->currentData().toInt();

    TEinstellungsSeiten seiten;
    TRecEinstellungenAllgemein &a = seiten.Allgemein;
    a.Benutzer = GewaehlterBenutzer();
    a.OhneKarteAnzeigen = cbAnzeigeUngesteckterFahrerereignisse->isChecked();
    a.Ortszeit = cbAuswertungenInLokalerZeit->isChecked();
    a.ImportDateienLoeschen = cbAutoreorgImportdateien->isChecked();
    a.LoeschenNachTagen = edAutoReorgTage->value();
    a.PruefintervallSekunden = edAutoimportSek->Value();
    a.MandantArchivierung = cbArchivierenMandant->currentIndex();
    a.FormularAnzeigen = cbShowFormAutoImport->isChecked();
    a.Archivierungsziel = cbArchivierenOrt->currentIndex();
    a.Serienbriefpapier = cbSerienbrief->currentIndex();
    a.ArchivInfoAnzeigen =
        cbShowArchivierungInfo->isChecked() && cbShowArchivierungInfo->isVisibleTo(this);
    a.RandOben = edSerienbriefRandOben->value();
    a.RandUnten = edSerienbriefRandUnten->value();
    a.KartenstammAusFE = cbCreateFahrerStammsatzFE->isChecked();
    a.Hintergrund = cbHintergrund->currentIndex();
    a.AutoimportAktiv = cbAutoimport->isChecked();
    a.AutoimportVerzeichnis = edAutoImportVerzeichnis->text().trimmed();

    seiten.EMail.Typ = cbEMailTyp->currentIndex();
    seiten.EMail.Server = edEmailServer->text().trimmed();
    seiten.Terminliste.Anzeigen = cbTerminlisteAutoStart->isChecked();
    seiten.Terminliste.TageZurueck = edTerminlisteTageRueckwaerts->value();
    seiten.Terminliste.TageVoraus = edTerminlisteTageVorwaerts->value();
    seiten.Terminliste.GanzeMonate = cbTerminlisteKompletteMonate->isChecked();

    seiten.ZeitGruppen = m_zeitGruppen; // keeps the kinds the page does not show
    seiten.ZeitGruppen.ManuellUTC = cbSZErfassungInUTC->isChecked();
    for (size_t i = 0; i < 10; ++i) {
        seiten.ZeitGruppen.Gruppen[i].Name = edZeitart[i]->text();
        seiten.ZeitGruppen.Gruppen[i].Kuerzel = edKuerzel[i]->text();
        // The position serves as the symbol number, which holds because the entries were added as
        // 0 to 4 in that order.
        seiten.ZeitGruppen.Gruppen[i].Symbol = edSymbol[i]->currentIndex();
    }
    seiten.Sprache = GetLanguageNumber();

    seiten.Scannertyp = cbDiscReaderScannerTyp->currentData().toInt();
    seiten.Schaublatt.BildSpeichern = cbSBBildSpeichern->isChecked();
    seiten.Schaublatt.OffsetSichtbar = true;
    seiten.Schaublatt.OffsetAktiv = cbOffsetActive->isChecked();
    seiten.Schaublatt.Offset = BruchteilVonZeit(edOffsetTime->time());
    seiten.Schaublatt.OffsetVon = BruchteilVonZeit(edOffsetTimeFrom->time());
    seiten.Schaublatt.OffsetBis = BruchteilVonZeit(edOffsetTimeTo->time());
    seiten.Schaublatt.OffsetDialog = cbShowOffsetDlg->isChecked();

    // Starts from the loaded record, so fields that are not set below, such as FTPServer, keep
    // their stored value.
    seiten.Terminal = m_terminal;
    seiten.Terminal.Wartezeit = edRouterWartezeit->value();
    seiten.Terminal.RASTrennenNach = edRASWarteZeit->value();
    seiten.Terminal.RASMaxVerbindung = edRASGesamtZeit->value();
    seiten.Terminal.Uebertragungsversuche = edErrAnzVersuche->value();
    seiten.Terminal.WartezeitVersuch = edErrWartenUebertragung->value();
    seiten.Terminal.DataSpeed = cbTerminalDataSpeed->isChecked();
    seiten.Terminal.IndoorTerminal = cbTerminalIndoor->isChecked();

    tuEinstellungen e(m_connection);
    // The record is read afresh and then overlaid with the page, so the values that are not
    // entered here, such as the dates of the last reorganisation, are handed on from the database
    // and not from the time of loading.
    seiten.Logbuch = e.GetLogbuchEinstellungen(0, GewaehlteStufe() >= 9000, a.Benutzer);
    seiten.Logbuch.AnzeigeErlaubt = cbLogbuchAnzeigeDruck->isChecked();
    seiten.Logbuch.ManuelleReorganisation = cbLogbuchManuellReorg->isChecked();
    seiten.Logbuch.AutomatischeReorganisation = cbLogbuchAutoReorg->isChecked();
    seiten.Logbuch.IntervallTage = edLogbuchAutoReorgInterval->value();
    seiten.Logbuch.Zeitpunkt = cbLogbuchAutoReorgZeitpunkt->currentIndex();
    seiten.Logbuch.Umfang = cbLogbuchAutoReorgUmfang->currentIndex();
    seiten.Logbuch.TageBehalten = edLogbuchMinAnzTage->value();
    seiten.Logbuch.PruefenBeiStart = cbLogbuchFleetBoard->isChecked();

    TRecEinstellungenMarvenna &mv = seiten.Marvenna;
    mv.Amplitude = BruchteilVonZeit(edAmplitude->time());
    mv.AmplitudeStunden = BruchteilVonZeit(edAmplitudeStd->time());
    mv.ZusatzAmplitude = BruchteilVonZeit(edMehrzeitAmplitude->time());
    mv.KuerzungenProWoche = edAnzWoche->value();
    mv.MaxKuerzung = BruchteilVonZeit(edMaxStunden->time());
    mv.MinZusatzAmplitude = BruchteilVonZeit(edMehrzeitAmplitudeMin->time());
    mv.NachtVon = BruchteilVonZeit(edNachtstundenVon->time());
    mv.NachtBis = BruchteilVonZeit(edNachtstundenBis->time());
    mv.StundenKrank = BruchteilVonZeit(edBeiKrankheit->time());
    // Codes that came from the database and were never edited may still contain lower-case
    // letters, so they are raised here as well.
    mv.KuerzelKrank = edBeiKrankheitKZ->text().toUpper();
    mv.StundenUrlaub = BruchteilVonZeit(edBeiUrlaub->time());
    mv.KuerzelUrlaub1 = edBeiUrlaubKZ1->text().toUpper();
    mv.KuerzelUrlaub2 = edBeiUrlaubKZ2->text().toUpper();
    mv.StundenFeiertag = BruchteilVonZeit(edBeiFeiertagen->time());
    mv.KuerzelFeiertag = edBeiFeiertagenKZ->text().toUpper();
    mv.KuerzelNormal = edNormaleArbeitszeitKZ->text().toUpper();
    mv.KuerzelRuhe = edRuhetagKZ->text().toUpper();
    mv.StreckenkostenAb = BruchteilVonZeit(edStreckenkostenAb->time());
    mv.Streckenkosten = edStreckenkosten->value();
    mv.Bonus1Ab = BruchteilVonZeit(edPraemie1Ab->time());
    mv.Bonus1 = edPraemie1->value();
    mv.Bonus2Ab = BruchteilVonZeit(edPraemie2Ab->time());
    mv.Bonus2 = edPraemie2->value();

    seiten.TMServer.Host = edTMKundenServerName->text().trimmed();
    seiten.TMServer.Port = edTMKundenServerPort->value();

    // Without the check mark the same values go to every tenant in the list. If the box holds 1, 3
    // and 7, all three are written; with the mark set and 3 chosen, it is 3 alone.
    QList<int> mandanten;
    if (cbAuswahlMandant->isChecked())
        mandanten << m_mandant;
    else
        for (int i = 0; i < cbMandant->count(); ++i)
            mandanten << cbMandant->itemData(i).toInt();
    const bool ok = saveTenantSettings(m_connection, mandanten, seiten, RecBenutzer.Benutzer);
    // Card reader and port are stored without a tenant or user, so they are written once, and only
    // after the tenant settings were saved.
    if (ok) {
        TRecLeserEinstellungen leser;
        leser.Name = cbKartenleser->currentText();
        e.SetLeserEinstellungen(leser);
        TRecVUPort port;
        port.Port = edFEPortDirekt->value();
        e.SetVUPort(port);
    }
    bbSpeichern->setEnabled(false);
    // This must happen before the enabled test on cbArchivierenOrt below: a control inside a
    // disabled parent counts as disabled, and the question about moving the archive would never
    // come up.
    paDaten->setEnabled(true);
    SpeedPanel->setEnabled(true);
    QApplication::restoreOverrideCursor();

    // The follow-up: a changed archive place offers to move the archived files now.
    if (ok && cbArchivierenOrt->isEnabled()) {
        // Compares the loaded place with the saved one; 0 means that nothing is to be moved. The
        // wait cursor has already been taken back, so a question can be answered normally.
        const int art =
            FrageArchivierungsortNachSpeichern(m_geladenerOrt, cbArchivierenOrt->currentIndex());
        // The move itself is done by the caller through a callback, which may be missing; then
        // nothing more happens.
        if (art != 0 && m_inputs.OnArchivReorganisation)
            m_inputs.OnArchivReorganisation(art);
    }
    return ok;
}

// Starts calibrating or cleaning and shows the text handed back through the pointer if the start
// fails.
void TfoEditEinstellungen::ScannerWartung(bool reinigen)
{
    QString fehler;
    if (!startScannerMaintenance(reinigen, &fehler))
        AddFehler(fehler);
}

// Tests the entered COM port and, if no vehicle unit answers there, offers a search over other
// ports. Returns true when a unit was found, even if the user then declines the found port.
bool TfoEditEinstellungen::bbFEDirektPruefenClick()
{
    ClearFehler();
    // Clears the mark of an earlier search stopped with Esc; otherwise the new search would end at
    // its first port.
    m_abbruch = false;
    paPruefStatusDirekt->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The search processes events while it runs, so the close button and the pages are locked to
    // keep the user from leaving or from starting a second search.
    bbClose->setEnabled(false);
    rcEinstellungen->setEnabled(false);
    SetStatusText(Tr("Anschluß wird geprüft! Bitte warten ..."));
    TDTCOReader reader;
    const int port = edFEPortDirekt->value();
    bool gefunden = checkVuPort(reader, port);
    if (gefunden) {
        // Enables saving even though the number was not changed, so that the confirmed port can be
        // stored.
        Geaendert();
        ShowUserMessage(107, mtInformation, {mbOK}, {QString::number(port)});
    } else if (ShowUserMessage(108, mtConfirmation, {mbYes, mbNo}, {QString::number(port)}) ==
               mrYes) {
        // Tells keyPressEvent that Esc now means stopping the search. It is set for the duration
        // of the search only.
        m_suche = true;
        const int gefundenAn = findVuPort(reader, [this](int p) {
            paPruefStatusDirekt->setText(
                FillMessage(Tr("Port %d wird geprüft"), {QString::number(p)}) +
                QStringLiteral("  ") + Tr("<ESC> = Abbruch"));
            // Shows the new status text and lets a pending Esc through to keyPressEvent, which
            // sets m_abbruch. Without this call the flag could not change during the search, and
            // the return value below would stay true.
            QApplication::processEvents();
            return !m_abbruch;
        });
        m_suche = false;
        if (gefundenAn > 0) {
            gefunden = true;
            // The wait cursor is swapped for an arrow while the question is open. One cursor is
            // removed and one set, so the single restore at the end still matches.
            QApplication::restoreOverrideCursor();
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            // The question comes first in the condition, so it is asked even if the found port is
            // the one already entered. The field changes only after a yes and with a different
            // number.
            if (ShowUserMessage(35, mtConfirmation, {mbYes, mbNo}, {QString::number(gefundenAn)}) ==
                    mrYes &&
                gefundenAn != edFEPortDirekt->value()) {
                edFEPortDirekt->setValue(gefundenAn);
                Geaendert();
            }
        }
        paPruefStatusDirekt->clear();
    }
    SetStatusText(QString());
    bbClose->setEnabled(true);
    rcEinstellungen->setEnabled(true);
    QApplication::restoreOverrideCursor();
    // Also reached when the user declines the search or stops it before a unit is found.
    if (!gefunden)
        ShowUserMessage(36, mtError, {mbOK});
    return gefunden;
}

// The enabled save button doubles as the mark for unsaved changes. If it is disabled, the window
// may close without a question; otherwise the user has to agree.
bool TfoEditEinstellungen::FormCloseQuery()
{
    return !bbSpeichern->isEnabled() || ShowUserMessage(27, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TfoEditEinstellungen::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        // Ignoring the event keeps the window open with its input.
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}

void TfoEditEinstellungen::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // Comes after the base class: m_laden is already true at this point, so a value changed while
    // the window is being shown would enable saving without any input from the user.
    bbSpeichern->setEnabled(false);
}

void TfoEditEinstellungen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc stops a running port search and never closes the window.
        if (m_suche) {
            // Only sets the flag; the search ends when its callback next returns false, so the
            // port being tested is still finished. The message tells the user about this wait.
            m_abbruch = true;
            paPruefStatusDirekt->setText(Tr("Verarbeitung wird abgebrochen - bitte warten ..."));
            QApplication::processEvents();
        }
        // The key is used up here and does not reach the base class, whose handling of Esc could
        // close the window.
        event->accept();
        return;
    }
    TfoAbsCustomSub::keyPressEvent(event);
}
