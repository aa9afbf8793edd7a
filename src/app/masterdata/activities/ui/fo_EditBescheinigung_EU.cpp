/*
 * Collects the data of one driver's attestation and turns it into a record for the print window.
 * The caller fills the window through the setters, then Execute sets today's date and shows it.
 * SetKarte brings personal data that has no field on screen and is therefore kept in members; all
 * else lives in the widgets alone. Choosing a reason unlocks the print button, whose handler has
 * Bescheinigung read the widgets at that moment.
 */
#include "fo_EditBescheinigung_EU.h"

#include "HvbMain.h"
#include "fo_Drucken.h"
#include "panel_buttons.h"
#include "qr_AbsBasis.h"
#include "sectiondateedit.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Gives the time of day in whole minutes for the time fields; 390 minutes become 06:30. The modulo
// folds 1440 minutes to 00:00, because QTime knows no hour 24 and would be invalid.
QTime ZeitVon(TDateTime t)
{
    const int minuten = DateTimeToMinutes(TruncToMinute(false, CombineDateAndTime(t, 0)));
    return QTime(minuten / 60 % 24, minuten % 60);
}

// Turns a field's time into a fraction of a day: 06:30 gives 390 / 1440 = 0.270833. The divisor
// must stay a floating-point number, as integer division would yield 0 for every time of day.
TDateTime ZeitAus(const QTime &t)
{
    return (t.hour() * 60 + t.minute()) / 1440.0;
}

TDateTime TagAus(const QDate &d)
{
    return EncodeDateTime(d.year(), d.month(), d.day());
}

QDate DatumVon(TDateTime t)
{
    return DateTimeToQDateTime(t).date();
}

} // namespace

TfoEditBescheinigung::TfoEditBescheinigung(const WindowSession &session, THvbConnection *connection,
                                           QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection)
{
    setObjectName(QStringLiteral("foEditBescheinigung"));
    setWindowTitle(TranslateText("DRO|VANA Bescheinigung [04025]"));
    buildLayout();
}

TfoEditBescheinigung::~TfoEditBescheinigung() = default;

void TfoEditBescheinigung::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    auto *gbFahrer = new QGroupBox(TranslateText("Fahrer"), paDaten);
    gbFahrer->setObjectName(QStringLiteral("gbFahrer"));
    // Disabling the group locks both fields for the user, while SetKartenNr and SetFahrername can
    // still write to them.
    gbFahrer->setEnabled(false);
    auto *f = new QGridLayout(gbFahrer);
    f->addWidget(new QLabel(TranslateText("Kartennummer"), gbFahrer), 0, 0);
    edKarteNr = new QLineEdit(gbFahrer);
    edKarteNr->setObjectName(QStringLiteral("edKarteNr"));
    f->addWidget(edKarteNr, 0, 1);
    f->addWidget(new QLabel(TranslateText("Fahrer"), gbFahrer), 1, 0);
    edFahrername = new QLineEdit(gbFahrer);
    edFahrername->setObjectName(QStringLiteral("edFahrername"));
    f->addWidget(edFahrername, 1, 1);
    layout->addWidget(gbFahrer);

    auto *gbGrund = new QGroupBox(paDaten);
    gbGrund->setObjectName(QStringLiteral("gbGrund"));
    auto *g = new QGridLayout(gbGrund);
    // Counts the grid rows and is raised with the last cell of a row, so cells added to a row must
    // come before that increment.
    int z = 0;
    g->addWidget(new QLabel(TranslateText("war am/vom"), gbGrund), z, 0);
    edDatumVon = new SectionDateEdit(QDate::currentDate(), gbGrund);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(QDate::currentDate(), gbGrund);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    g->addWidget(edDatumVon, z, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbGrund), z, 2);
    g->addWidget(edDatumBis, z++, 3);
    cbZeit = new QCheckBox(TranslateText("in der Zeit vom"), gbGrund);
    cbZeit->setObjectName(QStringLiteral("cbZeit"));
    edZeitVon = new SectionTimeEdit(QTime(0, 0), gbGrund);
    edZeitVon->setObjectName(QStringLiteral("edZeitVon"));
    edZeitBis = new SectionTimeEdit(QTime(0, 0), gbGrund);
    edZeitBis->setObjectName(QStringLiteral("edZeitBis"));
    for (QTimeEdit *e : {edZeitVon, edZeitBis})
        e->setDisplayFormat(QStringLiteral("HH:mm"));
    g->addWidget(cbZeit, z, 0);
    auto *von = new QHBoxLayout;
    von->addWidget(edZeitVon);
    von->addWidget(new QLabel(TranslateText("Uhr"), gbGrund));
    g->addLayout(von, z, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbGrund), z, 2);
    auto *bis = new QHBoxLayout;
    bis->addWidget(edZeitBis);
    bis->addWidget(new QLabel(TranslateText("Uhr"), gbGrund));
    g->addLayout(bis, z++, 3);
    static const char *const gruende[] = {
        "im Krankheitsurlaub",
        "im Erholungsurlaub",
        "im Urlaub bzw. in Ruhezeit",
        "hat ein vom Anwendungsbereich der Vo. EG Nr. 561/2006 - des AETR ausgenommenes "
        "Fahrzeug gelenkt",
        "andere Tätigkeiten als Lenktätigkeiten ausgeführt",
        "zur Verfügung stand",
        "hat aus anderen Gründen kein Fahrzeug gelenkt"};
    // The index ties button i to text i above and to the flag Grund(i + 1) in Bescheinigung, so
    // the three orders must stay in step. Sharing gbGrund as parent makes the radio buttons
    // exclude one another.
    for (std::size_t i = 0; i < cbOption.size(); ++i) {
        cbOption[i] = new QRadioButton(TranslateText(gruende[i]), gbGrund);
        cbOption[i]->setObjectName(QStringLiteral("cbOption%1").arg(i + 1));
        g->addWidget(cbOption[i], z++, 0, 1, 4);
        // No reason is checked at the start, so printing stays locked until the user picks one.
        // The print button is created further down; that works because the handler reads the
        // member only when it runs.
        connect(cbOption[i], &QRadioButton::clicked, this,
                [this] { bbEUDrucken->setEnabled(true); });
    }
    // The seventh reason is not offered.
    cbOption[6]->setVisible(false);
    g->addWidget(new QLabel(TranslateText("Ort"), gbGrund), z, 0);
    edOrt = new QLineEdit(gbGrund);
    edOrt->setObjectName(QStringLiteral("edOrt"));
    edOrt->setProperty("SaveProperty", true);
    g->addWidget(edOrt, z++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("Datum"), gbGrund), z, 0);
    edDatum = new SectionDateEdit(QDate::currentDate(), gbGrund);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    g->addWidget(edDatum, z++, 1);
    for (QDateEdit *e : {edDatumVon, edDatumBis, edDatum})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    layout->addWidget(gbGrund);
    layout->addStretch(1);

    bbEUDrucken = new QPushButton(TranslateText("&EU"), Panel1);
    bbEUDrucken->setObjectName(QStringLiteral("bbEUDrucken"));
    bbEUDrucken->setToolTip(
        TranslateText("Drucken Bescheinigung Fahrpersonalverordnung (EU \"neutral\")"));
    bbEUDrucken->setEnabled(false);
    InsertPanelButtons(Panel1, {bbEUDrucken});
    connect(bbEUDrucken, &QPushButton::clicked, this,
            &TfoEditBescheinigung::bbMehrsprachigDruckenClick);
    connect(cbZeit, &QCheckBox::toggled, this, &TfoEditBescheinigung::cbZeitClick);
    // Called by hand once, since toggled does not fire for the initial unticked state and the time
    // fields would otherwise start enabled.
    cbZeitClick();
    edZeitVon->setFocus();
}

void TfoEditBescheinigung::cbZeitClick()
{
    edZeitVon->setEnabled(cbZeit->isChecked());
    edZeitBis->setEnabled(cbZeit->isChecked());
}

void TfoEditBescheinigung::SetKartenNr(const QString &nummer)
{
    edKarteNr->setText(nummer);
}

void TfoEditBescheinigung::SetFahrername(const QString &name)
{
    edFahrername->setText(name);
}

// The three values are cleared first, so a missing connection, an id below 1 or a failed read
// leaves nothing of an earlier card in the attestation.
void TfoEditBescheinigung::SetKarte(int id)
{
    m_gebDatum = 0;
    m_fsNummer.clear();
    m_imUnternehmenSeit = 0;
    if (!m_connection || id <= 0)
        return;
    tuKarten karten(m_connection);
    karten.ID = id;
    karten.ReadSatz();
    if (karten.GetFehlercode() != 0)
        return;
    m_gebDatum = karten.Rec.GebDatum;
    m_fsNummer = karten.Rec.FS_Nummer;
    m_imUnternehmenSeit = karten.Rec.ImUnternehmenSeit;
}

void TfoEditBescheinigung::SetDatum(TDateTime datum)
{
    edDatumVon->setDate(DatumVon(datum));
    edDatumBis->setDate(DatumVon(datum));
}

void TfoEditBescheinigung::SetZeitVon(TDateTime zeit)
{
    edZeitVon->setTime(ZeitVon(zeit));
}

// Has to be called after SetZeitVon, because it compares the two fields. 08:00 to 16:30 ticks the
// box; equal times such as 00:00 and 00:00 leave it unticked, and the record then covers whole
// days.
void TfoEditBescheinigung::SetZeitBis(TDateTime zeit)
{
    edZeitBis->setTime(ZeitVon(zeit));
    cbZeit->setChecked(edZeitVon->time() < edZeitBis->time());
    cbZeitClick();
}

void TfoEditBescheinigung::Prepare()
{
    edDatum->setDate(QDate::currentDate());
}

int TfoEditBescheinigung::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

// Only a blank place is filled, so text already in the field is kept. Without a tenant object it
// stays blank.
void TfoEditBescheinigung::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // The saved place of the user first, else the tenant's town.
    if (edOrt->text().trimmed().isEmpty() && Mandant)
        edOrt->setText(Mandant->Rec.Ort);
}

// Builds the record afresh from the widgets on each call, so a second print after an edit carries
// the new entries.
TRecBescheinigung TfoEditBescheinigung::Bescheinigung() const
{
    TRecBescheinigung r;
    r.Art = 1;
    r.Fahrername = edFahrername->text();
    r.Geburtsdatum = m_gebDatum;
    r.Ausweisnummern = m_fsNummer;
    r.ImUnternehmenSeit = m_imUnternehmenSeit;
    r.DatumVon = TagAus(edDatumVon->date());
    r.DatumBis = TagAus(edDatumBis->date());
    r.MitUhrzeit = cbZeit->isChecked();
    // Without the tick the period runs from 0 to the end of the day, and whatever the disabled
    // time fields still show is ignored.
    r.ZeitVon = r.MitUhrzeit ? ZeitAus(edZeitVon->time()) : 0;
    r.ZeitBis = r.MitUhrzeit ? ZeitAus(edZeitBis->time()) : EndOfDayTime();
    // The pointers let the separate flags be set by index. Grund7 stays false, as its hidden
    // button cannot be clicked.
    bool *gruende[] = {&r.Grund1, &r.Grund2, &r.Grund3, &r.Grund4, &r.Grund5, &r.Grund6, &r.Grund7};
    for (std::size_t i = 0; i < cbOption.size(); ++i)
        *gruende[i] = cbOption[i]->isChecked();
    r.Ort = edOrt->text();
    r.Datum = TagAus(edDatum->date());
    return r;
}

// The order takes the record as it stands at the click. The print window is a local object, so it
// exists only until Execute returns.
void TfoEditBescheinigung::bbMehrsprachigDruckenClick()
{
    TDruckAuftrag order;
    order.Bescheinigung = Bescheinigung();
    order.DruckTyp = DruckTyp::AttestationEu;
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}
