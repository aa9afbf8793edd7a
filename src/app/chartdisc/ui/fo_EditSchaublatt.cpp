/*
 * Edits the header of one stored chart disc, with its picture beside the fields. Execute loads the
 * time display, the selection lists and the disc, in that order, before the dialog opens. The
 * loaded record stays unchanged as the reference: date shifts, plausibility checks and the change
 * log all compare with it. User input goes through SetGeaendert, whose one visible result, the
 * enabled save button, also serves as the mark for unsaved changes. Saving checks the input,
 * writes the disc, logs the differences and then closes the dialog.
 */
#include "fo_EditSchaublatt.h"

#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <exception>

namespace {

constexpr int kMaxKM = 999999999;

// Gives midnight of the chosen day as a day count, so that differences between two results are
// whole days.
double dayOf(const QDateEdit *date)
{
    return QDateTimeToDateTime(date->date().startOfDay());
}

// Gives the time as a fraction of a day, to be added to a day count: 06:00 is 21600000 / 86400000
// = 0.25.
double timeOf(const QTimeEdit *time)
{
    return time->time().msecsSinceStartOfDay() / 86400000.0;
}

// The range has to be set before any value: a QSpinBox starts with 0 to 99 and would clamp an
// odometer reading of 250000 to 99.
QSpinBox *kmEdit(QWidget *parent, const char *name)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(0, kMaxKM);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

// Builds the empty form and reads nothing from the database; the data comes with Vorbereiten.
// Status field 1 stays blank until the time display is known.
TfoEditSchaublatt::TfoEditSchaublatt(const WindowSession &session, THvbConnection *connection,
                                     EditSchaublattInputs inputs, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("foEditSchaublatt"));
    setWindowTitle(TranslateText("DRO|VANA Ändern Schaublatt [02226]"));
    buildLayout();
    SetStatusText(QString(), 1);
}

TfoEditSchaublatt::~TfoEditSchaublatt() = default;

void TfoEditSchaublatt::buildLayout()
{
    auto *outer = new QHBoxLayout(paDaten);
    auto *fields = new QWidget(paDaten);
    fields->setObjectName(QStringLiteral("paFelder"));
    outer->addWidget(fields);
    auto *g = new QGridLayout(fields);
    int row = 0;
    // Puts the caption into the current row without moving on. The row advances with the row++ of
    // the last widget placed in it, so a new field needs exactly one row++.
    const auto label = [&](const char *text) {
        g->addWidget(new QLabel(TranslateText(text), fields), row, 0);
    };

    // The tenant is shown, not chosen.
    label("Mandant");
    cbMandant = new QComboBox(fields);
    cbMandant->setObjectName(QStringLiteral("cbMandant"));
    cbMandant->setEnabled(false);
    g->addWidget(cbMandant, row++, 1, 1, 3);

    label("Fahrer");
    cbName = new QComboBox(fields);
    cbName->setObjectName(QStringLiteral("cbName"));
    g->addWidget(cbName, row, 1, 1, 2);
    sbNameVon = new QToolButton(fields);
    sbNameVon->setObjectName(QStringLiteral("sbNameVon"));
    sbNameVon->setText(QStringLiteral("..."));
    // Without a callback for picking a card there is nothing to open, so the button stays
    // disabled. The vehicle button below follows the same rule.
    sbNameVon->setEnabled(bool(m_inputs.PickCard));
    g->addWidget(sbNameVon, row++, 3);

    label("Fahrzeug");
    cbRegNr = new QComboBox(fields);
    cbRegNr->setObjectName(QStringLiteral("cbRegNr"));
    g->addWidget(cbRegNr, row, 1, 1, 2);
    sbRegNrVon = new QToolButton(fields);
    sbRegNrVon->setObjectName(QStringLiteral("sbRegNrVon"));
    sbRegNrVon->setText(QStringLiteral("..."));
    sbRegNrVon->setEnabled(bool(m_inputs.PickVehicle));
    g->addWidget(sbRegNrVon, row++, 3);

    label("Datum");
    edDatum = new SectionDateEdit(QDate::currentDate(), fields);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    g->addWidget(edDatum, row++, 1);

    // Begin and end follow the date; they are not edited themselves.
    paBeginnEnde = new QWidget(fields);
    paBeginnEnde->setObjectName(QStringLiteral("paBeginnEnde"));
    paBeginnEnde->setEnabled(false);
    auto *be = new QGridLayout(paBeginnEnde);
    be->setContentsMargins(0, 0, 0, 0);
    be->addWidget(new QLabel(TranslateText("Beginn"), paBeginnEnde), 0, 0);
    edBeginn = new SectionDateEdit(paBeginnEnde);
    edBeginn->setObjectName(QStringLiteral("edBeginn"));
    edBeginnZeit = new SectionTimeEdit(paBeginnEnde);
    edBeginnZeit->setObjectName(QStringLiteral("edBeginnZeit"));
    be->addWidget(new QLabel(TranslateText("Ende"), paBeginnEnde), 1, 0);
    edEnde = new SectionDateEdit(paBeginnEnde);
    edEnde->setObjectName(QStringLiteral("edEnde"));
    edEndeZeit = new SectionTimeEdit(paBeginnEnde);
    edEndeZeit->setObjectName(QStringLiteral("edEndeZeit"));
    for (QDateEdit *d : {edBeginn, edEnde})
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    for (QTimeEdit *t : {edBeginnZeit, edEndeZeit})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    be->addWidget(edBeginn, 0, 1);
    be->addWidget(edBeginnZeit, 0, 2);
    be->addWidget(edEnde, 1, 1);
    be->addWidget(edEndeZeit, 1, 2);
    g->addWidget(paBeginnEnde, row++, 0, 1, 4);

    label("KM Beginn");
    edKMBeginn = kmEdit(fields, "edKMBeginn");
    g->addWidget(edKMBeginn, row++, 1);
    label("KM Ende");
    edKMEnde = kmEdit(fields, "edKMEnde");
    g->addWidget(edKMEnde, row++, 1);
    label("gef. KM");
    edGefKM = kmEdit(fields, "edGefKM");
    // Widens the range that kmEdit has set, because a lower limit of 0 would turn a negative
    // distance into 0.
    edGefKM->setRange(-kMaxKM, kMaxKM);
    edGefKM->setReadOnly(true);
    g->addWidget(edGefKM, row++, 1);
    label("ausgew. KM");
    edAusgewKM = kmEdit(fields, "edAusgewKM");
    edAusgewKM->setReadOnly(true);
    g->addWidget(edAusgewKM, row++, 1);

    cbTeam = new QCheckBox(TranslateText("Team"), fields);
    cbTeam->setObjectName(QStringLiteral("cbTeam"));
    g->addWidget(cbTeam, row++, 1);

    label("Bemerkung");
    edBemerkung = new QPlainTextEdit(fields);
    edBemerkung->setObjectName(QStringLiteral("edBemerkung"));
    g->addWidget(edBemerkung, row++, 1, 1, 3);

    auto *stamps = new QGroupBox(fields);
    stamps->setObjectName(QStringLiteral("gbAenderung"));
    stamps->setEnabled(false);
    auto *sg = new QGridLayout(stamps);
    sg->addWidget(new QLabel(TranslateText("Neuanlage"), stamps), 0, 0);
    sg->addWidget(new QLabel(TranslateText("Ltz. Änderung"), stamps), 1, 0);
    sg->addWidget(new QLabel(TranslateText("am"), stamps), 0, 1);
    sg->addWidget(new QLabel(TranslateText("am"), stamps), 1, 1);
    edErfDatum = new QLineEdit(stamps);
    edErfDatum->setObjectName(QStringLiteral("edErfDatum"));
    edUpdDatum = new QLineEdit(stamps);
    edUpdDatum->setObjectName(QStringLiteral("edUpdDatum"));
    sg->addWidget(edErfDatum, 0, 2);
    sg->addWidget(edUpdDatum, 1, 2);
    sg->addWidget(new QLabel(TranslateText("von Benutzer"), stamps), 0, 3);
    sg->addWidget(new QLabel(TranslateText("von Benutzer"), stamps), 1, 3);
    edErfBenutzer = new QLineEdit(stamps);
    edErfBenutzer->setObjectName(QStringLiteral("edErfBenutzer"));
    edUpdBenutzer = new QLineEdit(stamps);
    edUpdBenutzer->setObjectName(QStringLiteral("edUpdBenutzer"));
    sg->addWidget(edErfBenutzer, 0, 4);
    sg->addWidget(edUpdBenutzer, 1, 4);
    g->addWidget(stamps, row++, 0, 1, 4);
    g->setRowStretch(row, 1);

    ivBild = new QScrollArea(paDaten);
    ivBild->setObjectName(QStringLiteral("ivBild"));
    ivBild->setToolTip(TranslateText("Mausrad dient zum vergrößern/verkleinern"));
    m_picture = new QLabel(ivBild);
    m_picture->setObjectName(QStringLiteral("laBild"));
    ivBild->setWidget(m_picture);
    // Wheel events of a scroll area arrive at its viewport, so the filter has to sit there and not
    // on ivBild itself.
    ivBild->viewport()->installEventFilter(this);
    outer->addWidget(ivBild, 1);

    bbSpeichern = new QPushButton(TranslateText("S&peichern"), SpeedPanel);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setToolTip(TranslateText("angezeigtes Schaublatt speichern"));
    bbSpeichern->setEnabled(false);
    if (auto *layout = SpeedPanel->layout())
        layout->addWidget(bbSpeichern);

    // Also fires when code changes a value. LadeSchaublatt keeps such signals from counting as
    // user input through m_loading.
    const auto changed = [this] { SetGeaendert(true); };
    for (QComboBox *c : {cbName, cbRegNr, cbMandant})
        connect(c, &QComboBox::currentIndexChanged, this, changed);
    connect(edBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // At most 512 characters, as the two remark columns hold.
        if (edBemerkung->toPlainText().size() > 512) {
            // Without the blocker setPlainText would emit textChanged again and enter this handler
            // a second time. A text of 520 characters loses its last 8; the cursor then goes to
            // the end, since setPlainText puts it at the start.
            const QSignalBlocker block(edBemerkung);
            edBemerkung->setPlainText(edBemerkung->toPlainText().left(512));
            edBemerkung->moveCursor(QTextCursor::End);
        }
        SetGeaendert(true);
    });
    connect(cbTeam, &QCheckBox::toggled, this, changed);
    connect(edDatum, &QDateEdit::dateChanged, this, &TfoEditSchaublatt::edDatumChange);
    connect(edKMBeginn, &QSpinBox::valueChanged, this, &TfoEditSchaublatt::edKMEndeChange);
    connect(edKMEnde, &QSpinBox::valueChanged, this, &TfoEditSchaublatt::edKMEndeChange);
    connect(sbNameVon, &QToolButton::clicked, this, &TfoEditSchaublatt::sbNameVonClick);
    connect(sbRegNrVon, &QToolButton::clicked, this, &TfoEditSchaublatt::sbRegNrVonClick);
    connect(bbSpeichern, &QPushButton::clicked, this, [this] { bbSpeichernClick(); });
}

// The data has to be in place before the base class runs the dialog.
int TfoEditSchaublatt::Execute()
{
    Vorbereiten();
    return TfoAbsCustomSub::Execute();
}

// The order matters: LadeSchaublatt converts its times according to m_zeitanzeige and selects
// driver and vehicle by ID, which needs the filled lists.
void TfoEditSchaublatt::Vorbereiten()
{
    LadeZeitanzeige();
    FuelleAuswahllisten();
    LadeSchaublatt();
}

// Sets m_zeitanzeige to 1 for local time and 0 for times as stored. Without a connection it stays
// 0; without a tenant object the settings are read for tenant 1.
void TfoEditSchaublatt::LadeZeitanzeige()
{
    m_zeitanzeige = 0;
    if (m_connection) {
        tuEinstellungen einstellungen(m_connection);
        const TRecEinstellungenAllgemein rec = einstellungen.GetEinstellungenAllgemein(
            Mandant ? Mandant->Rec.Mandant : 1, RecBenutzer.Benutzer);
        m_zeitanzeige = rec.Ortszeit ? 1 : 0;
    }
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitanzeige), 1);
}

void TfoEditSchaublatt::FuelleAuswahllisten()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int mandant = Mandant ? Mandant->Rec.Mandant : 1;
    m_mandanten = SBEdit::readTenants(m_connection);
    const ::AccessListFilter acl = AccessList;
    m_fahrer = SBEdit::readDrivers(m_connection, mandant,
                                   [acl](const QString &sql) { return acl.Cards(sql); });
    m_fahrzeuge = SBEdit::LeseFahrzeuge(m_connection, mandant,
                                        [acl](const QString &sql) { return acl.Vehicles(sql); });
    // Filling the lists changes the current index, which would count as an edit. The blockers hold
    // until the end of the method and so cover the preselection below as well.
    const QSignalBlocker b1(cbMandant), b2(cbName), b3(cbRegNr);
    cbMandant->clear();
    for (const auto &m : m_mandanten)
        cbMandant->addItem(QStringLiteral("%1  %2").arg(m.Mandant).arg(m.Name), m.ID);
    cbName->clear();
    // The entries have to be added in the order of m_fahrer, because selectedEntry uses the index
    // of the box as the index into the list. The same holds for the vehicles and for the tenants,
    // which are looked up by index when checking and saving.
    for (const auto &f : m_fahrer)
        cbName->addItem(QStringLiteral("%1  %2  %3  %4")
                            .arg(f.Mandant)
                            .arg(f.Nachname, f.Vorname, f.Kartennummer),
                        f.ID);
    cbRegNr->clear();
    for (const auto &f : m_fahrzeuge)
        cbRegNr->addItem(
            QStringLiteral("%1  %2  %3  %4").arg(f.Mandant).arg(f.RegNr, f.RegLand, f.VIN), f.ID);
    for (QComboBox *c : {cbMandant, cbName, cbRegNr})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    QApplication::restoreOverrideCursor();
}

// An ID that is not in the list, for example one the access filter has left out, gives index -1
// and clears the selection. selectedId then falls back to the stored ID, so saving does not
// replace it.
void TfoEditSchaublatt::selectById(QComboBox *box, int id)
{
    box->setCurrentIndex(box->findData(id));
}

void TfoEditSchaublatt::LadeSchaublatt()
{
    tuSBKopf kopf(m_connection);
    kopf.ID = m_inputs.HeaderId;
    kopf.ReadSatz();
    // m_loaded stays as it was, so after a failed first load the save button cannot be enabled and
    // bbSpeichernClick refuses.
    if (kopf.GetFehlercode() != 0)
        return;
    m_loading = true;
    m_geladen = kopf.Rec;
    const bool lokal = m_zeitanzeige == 1;
    {
        const QSignalBlocker block(edDatum);
        edDatum->setDate(DateTimeToQDateTime(m_geladen.Datum).date());
    }
    // Begin and end are kept in the displayed time, as the fixed base from which edDatumChange
    // shifts the dates.
    m_geladenBeginn = UTCToLocalWenn(lokal, m_geladen.Beginn);
    m_geladenEnde = UTCToLocalWenn(lokal, m_geladen.Ende);
    edBeginn->setDate(DateTimeToQDateTime(m_geladenBeginn).date());
    edBeginnZeit->setTime(DateTimeToQDateTime(m_geladenBeginn).time());
    edEnde->setDate(DateTimeToQDateTime(m_geladenEnde).date());
    edEndeZeit->setTime(DateTimeToQDateTime(m_geladenEnde).time());
    for (int i = 0; i < int(m_mandanten.size()); ++i) {
        // Compares the tenant number and not the item data, which holds the ID of the tenant
        // entry.
        if (m_mandanten[std::size_t(i)].Mandant == m_geladen.Mandant)
            cbMandant->setCurrentIndex(i);
    }
    selectById(cbName, m_geladen.ID_Karte);
    const SBEdit::ListEntry *fahrer = selectedEntry(cbName, m_fahrer);
    // The texts of the old driver and vehicle have to be taken now; after an edit the boxes show
    // the new selection, while the change log needs both.
    m_geladenerFahrer = fahrer ? SBEdit::FahrerText(*fahrer) : QString();
    selectById(cbRegNr, m_geladen.ID_Fahrzeug);
    const SBEdit::ListEntry *fahrzeug = selectedEntry(cbRegNr, m_fahrzeuge);
    m_geladenesFahrzeug = fahrzeug ? SBEdit::FahrzeugText(*fahrzeug) : QString();
    // In this order, so that the stored "gef. KM" is shown even though the odometers derive it.
    edKMBeginn->setValue(m_geladen.KMBeginn);
    edKMEnde->setValue(m_geladen.KMEnde);
    edGefKM->setValue(m_geladen.GefKM);
    edAusgewKM->setValue(m_geladen.AusgewKM);
    cbTeam->setChecked(m_geladen.Team == 1);
    edBemerkung->setPlainText(m_geladen.Bemerkung1 + m_geladen.Bemerkung2);
    edErfDatum->setText(DatumZeitToStrLeer(m_geladen.ErfDatum));
    edErfBenutzer->setText(m_geladen.ErfBenutzer);
    edUpdDatum->setText(DatumZeitToStrLeer(m_geladen.UpdDatum));
    edUpdBenutzer->setText(m_geladen.UpdBenutzer);
    m_bild = m_geladen.Bild;
    showPicture();
    // The flag has to fall before SetGeaendert(false), which does nothing while loading.
    m_loading = false;
    m_loaded = true;
    SetGeaendert(false);
}

// Shows the picture, or hides its area and narrows the dialog. Empty data and data that cannot be
// decoded as JPEG both leave the image null and take the second path.
void TfoEditSchaublatt::showPicture()
{
    QImage image;
    if (!m_bild.isEmpty())
        image.loadFromData(m_bild, "JPEG");
    if (!image.isNull()) {
        m_picture->setPixmap(QPixmap::fromImage(image));
        m_picture->resize(image.size() * m_scale);
        // Makes the pixmap fill the label, so that Zoom just has to resize the label and the
        // original pixels are kept.
        m_picture->setScaledContents(true);
        ivBild->setVisible(true);
        setMinimumSize(990, 695);
        // Lifts the width limit of 567 that the other branch may have set earlier; otherwise the
        // resize to 1010 would have no effect.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(1010, std::max(height(), 695));
    } else {
        m_picture->clear();
        ivBild->setVisible(false);
        // A fixed dialog without the picture.
        setMinimumSize(567, 695);
        setMaximumWidth(567);
        resize(567, std::max(height(), 695));
    }
}

// Asks for isHidden and not isVisible, because a child of a dialog that is not yet shown is not
// visible even when it is meant to appear.
bool TfoEditSchaublatt::BildAngezeigt() const
{
    return !ivBild->isHidden();
}

// Multiplies the scale by 1 + delta / 10000. A usual wheel notch of 120 enlarges by 1.2 percent,
// so 1.0 becomes 1.012; -120 gives the factor 0.988. The limit is tested before the step, so the
// last enlargement may end slightly above 5. Shrinking remains possible there.
void TfoEditSchaublatt::Zoom(int delta)
{
    if (!BildAngezeigt() || m_picture->pixmap().isNull())
        return;
    if (delta > 0 && m_scale > 5)
        return;
    m_scale = m_scale * (1.0 + delta / 10000.0);
    m_picture->resize(m_picture->pixmap().size() * m_scale);
}

bool TfoEditSchaublatt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ivBild->viewport() && event->type() == QEvent::Wheel) {
        Zoom(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // The event ends here, so the scroll area does not scroll while the picture is zoomed.
        return true;
    }
    return TfoAbsCustomSub::eventFilter(watched, event);
}

void TfoEditSchaublatt::FormShow()
{
    TfoAbsCustomSub::FormShow();
    SetGeaendert(false);
}

// Calls during loading are ignored. Before a disc has been loaded the button stays disabled even
// when a field changes.
void TfoEditSchaublatt::SetGeaendert(bool geaendert)
{
    if (m_loading)
        return;
    bbSpeichern->setEnabled(geaendert && m_loaded);
}

// Moves begin and end by the days between the loaded and the chosen date. With a disc of the 10th
// that runs until the 11th, choosing the 12th gives d = 2 and a period from the 12th to the 13th.
// The shift starts from the loaded values and not from the shown ones, so repeated changes do not
// add up, and the times of day stay.
void TfoEditSchaublatt::edDatumChange()
{
    if (!m_loaded)
        return;
    const QDate datum = edDatum->date();
    if (!datum.isValid()) {
        edBeginn->setDate(DateTimeToQDateTime(m_geladenBeginn).date());
        edEnde->setDate(DateTimeToQDateTime(m_geladenEnde).date());
        return;
    }
    const int d = int(std::floor(dayOf(edDatum)) - std::floor(m_geladen.Datum));
    edBeginn->setDate(DateTimeToQDateTime(m_geladenBeginn).date().addDays(d));
    edEnde->setDate(DateTimeToQDateTime(m_geladenEnde).date().addDays(d));
    SetGeaendert(true);
}

// Serves both odometer fields, so the distance is derived anew whichever of them changes.
void TfoEditSchaublatt::edKMEndeChange()
{
    edGefKM->setValue(SBEdit::GefahreneKM(edKMBeginn->value(), edKMEnde->value()));
    SetGeaendert(true);
}

void TfoEditSchaublatt::sbNameVonClick()
{
    if (!m_inputs.PickCard)
        return;
    const int id = m_inputs.PickCard(3);
    if (id > 0) {
        // Picking the entry that is already selected sends no index signal, which is why the
        // change is marked explicitly below. An ID of 0 or less leaves the selection alone.
        selectById(cbName, id);
        SetGeaendert(true);
    }
}

void TfoEditSchaublatt::sbRegNrVonClick()
{
    if (!m_inputs.PickVehicle)
        return;
    const int id = m_inputs.PickVehicle(2);
    if (id > 0) {
        selectById(cbRegNr, id);
        SetGeaendert(true);
    }
}

// Joins date and time into one value in the displayed time: noon adds 0.5 to the day count.
// Callers that need UTC convert it themselves.
double TfoEditSchaublatt::shownBegin() const
{
    return std::floor(dayOf(edBeginn)) + timeOf(edBeginnZeit);
}

double TfoEditSchaublatt::shownEnd() const
{
    return std::floor(dayOf(edEnde)) + timeOf(edEndeZeit);
}

QString TfoEditSchaublatt::periodText() const
{
    return QStringLiteral("%1 %2 - %3 %4")
        .arg(edBeginn->text(), edBeginnZeit->text(), edEnde->text(), edEndeZeit->text());
}

int TfoEditSchaublatt::selectedId(const QComboBox *box, int fallback) const
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : fallback;
}

// The pointer refers into the given list and becomes invalid when FuelleAuswahllisten fills that
// list again. It is null without a selection.
const SBEdit::ListEntry *
TfoEditSchaublatt::selectedEntry(const QComboBox *box,
                                 const std::vector<SBEdit::ListEntry> &list) const
{
    const int index = box->currentIndex();
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return &list[std::size_t(index)];
}

// Tells whether the shown period meets other stored discs, of the driver for art 1 and of the
// vehicle for other values. The collected hits are not shown; it just matters whether there are
// some.
bool TfoEditSchaublatt::DatenVorhanden(int art)
{
    double beginn = shownBegin(), ende = shownEnd();
    // The fields show local time in this mode, while the search works with UTC as the disc is
    // stored.
    if (m_zeitanzeige == 1) {
        beginn = LocalTimeToUTC(beginn);
        ende = LocalTimeToUTC(ende);
    }
    const int mandant = cbMandant->currentIndex() >= 0
                            ? m_mandanten[std::size_t(cbMandant->currentIndex())].Mandant
                            : m_geladen.Mandant;
    const int id = art == 1 ? selectedId(cbName, m_geladen.ID_Karte)
                            : selectedId(cbRegNr, m_geladen.ID_Fahrzeug);
    QStringList treffer;
    SBEdit::SammleUeberschneidungen(
        m_connection, art == 1 ? SBEdit::Pruefart::Fahrer : SBEdit::Pruefart::Fahrzeug, mandant, id,
        beginn, ende, m_inputs.HeaderId, treffer);
    QCoreApplication::processEvents();
    return !treffer.isEmpty();
}

// Collects the errors instead of stopping at the first one, so the user sees them together. Equal
// odometer readings pass.
bool TfoEditSchaublatt::CheckPlausibilitaet()
{
    ClearFehler();
    if (edKMEnde->value() < edKMBeginn->value())
        AddFehler(MessageText(424), edKMEnde);
    const int mandant = cbMandant->currentIndex() >= 0
                            ? m_mandanten[std::size_t(cbMandant->currentIndex())].Mandant
                            : m_geladen.Mandant;
    const bool datumGleich = std::floor(dayOf(edDatum)) == std::floor(m_geladen.Datum);
    const bool fahrerGleich = selectedId(cbName, m_geladen.ID_Karte) == m_geladen.ID_Karte;
    // The search runs just when date, tenant or card differ from the loaded disc. A disc that
    // already overlaps another can thus still get a new remark. A cleared driver box counts as
    // unchanged, because selectedId returns the stored card.
    if (!(datumGleich && mandant == m_geladen.Mandant && fahrerGleich) && DatenVorhanden(1))
        AddFehler(MessageText(423, {periodText()}), cbName);
    if (selectedId(cbRegNr, m_geladen.ID_Fahrzeug) != m_geladen.ID_Fahrzeug && DatenVorhanden(2))
        AddFehler(MessageText(425, {periodText()}), cbRegNr);
    return KeineFehler();
}

// Returns true once the disc is written, even if the change log fails afterwards; false means that
// nothing was accepted and the dialog stays open.
bool TfoEditSchaublatt::bbSpeichernClick()
{
    if (!m_loaded || !CheckPlausibilitaet())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SBEdit::TSchaublattAenderung neu;
    neu.Mandant = cbMandant->currentIndex() >= 0
                      ? m_mandanten[std::size_t(cbMandant->currentIndex())].Mandant
                      : m_geladen.Mandant;
    neu.Datum = std::floor(dayOf(edDatum));
    neu.Beginn = shownBegin();
    neu.Ende = shownEnd();
    neu.ID_Karte = selectedId(cbName, m_geladen.ID_Karte);
    neu.ID_Fahrzeug = selectedId(cbRegNr, m_geladen.ID_Fahrzeug);
    neu.KMBeginn = edKMBeginn->value();
    neu.KMEnde = edKMEnde->value();
    neu.GefKM = edGefKM->value();
    neu.AusgewKM = edAusgewKM->value();
    neu.Team = cbTeam->isChecked();
    neu.Bemerkung = edBemerkung->toPlainText();
    // Begin and end are passed as shown, so saveDisc has to be told whether they are local times.
    neu.Lokal = m_zeitanzeige == 1;
    neu.Benutzer = RecBenutzer.Benutzer;
    // Both dates are whole day counts here, so the cast loses nothing: 45002 - 45000 gives 2, and
    // an earlier date gives a negative number.
    const int tage = int(neu.Datum - std::floor(m_geladen.Datum));
    const SBEdit::TSpeicherErgebnis r =
        SBEdit::saveDisc(m_connection, m_inputs.HeaderId, neu, tage);
    QApplication::restoreOverrideCursor();
    // The save button is still enabled on this path, so the user can correct the input and try
    // again.
    if (r.Meldung != 0) {
        AddFehler(r.Text);
        return false;
    }
    m_gespeichert = true;
    // Has to come before close(), since closeEvent takes an enabled button for unsaved changes and
    // would ask.
    bbSpeichern->setEnabled(false);
    m_gespeichertRec = r.Gespeichert;
    if (SchreibeAenderungen())
        close();
    return true;
}

// Compares the loaded record with the saved one and writes the differences to the logbook. The
// disc is already stored at this point, so an exception becomes a message and keeps the dialog
// open for it to be read.
bool TfoEditSchaublatt::SchreibeAenderungen()
{
    try {
        SBEdit::TAenderungsTexte texte;
        texte.AlterFahrerText = m_geladenerFahrer;
        texte.AlterFahrzeugText = m_geladenesFahrzeug;
        if (const SBEdit::ListEntry *f = selectedEntry(cbName, m_fahrer)) {
            texte.NeuerNachname = f->Nachname;
            texte.NeuerVorname = f->Vorname;
        }
        if (const SBEdit::ListEntry *f = selectedEntry(cbRegNr, m_fahrzeuge))
            texte.NeuesFahrzeug = *f;
        texte.NeuesDatumText = edDatum->text();
        for (const QString &zeile : SBEdit::Aenderungsprotokoll(m_geladen, m_gespeichertRec, texte))
            WriteLogbuch(QStringLiteral("ALLGEMEIN"), zeile, 10);
    } catch (const std::exception &e) {
        AddFehler(MessageText(422, {QString::fromLocal8Bit(e.what())}));
        return false;
    }
    return true;
}

// Asks before unsaved changes are dropped; an answer other than yes keeps the dialog open. The
// question does not appear after a successful save or when nothing was changed.
void TfoEditSchaublatt::closeEvent(QCloseEvent *event)
{
    if (bbSpeichern->isEnabled() && ShowUserMessage(27, mtConfirmation, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}
