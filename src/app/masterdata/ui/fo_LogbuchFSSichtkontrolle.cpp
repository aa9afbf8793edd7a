/*
 * Builds the window that lists driving-licence visual checks and runs it in two layouts, free
 * selection or acceptance. Execute refills the tenant and user lists, applies the preset if asked,
 * and hands over to the base class. A read goes from the controls through auswahl() to
 * CheckPlausibilitaet() and then to readLicenceChecks(), whose rows land in m_zeilen and the grid.
 * Akzeptieren() works on m_zeilen, so it covers what the last successful check and read left
 * there, whatever is selected in the grid.
 */
#include "fo_LogbuchFSSichtkontrolle.h"

#include "HvbMain.h"
#include "fo_Logbuch_logic.h"
#include "main_connection.h"
#include "sectiondateedit.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The literals are UTF-8, so they are decoded as such before the lookup; otherwise umlauts would
// not match the German source text.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// Builds the controls in code and wires them up; the tenant and user lists stay empty until
// vorbereiten() fills them.
TfoLogbuchFSSichtkontrolle::TfoLogbuchFSSichtkontrolle(const WindowSession &session,
                                                       QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foLogbuchFSSichtkontrolle"));
    setWindowTitle(Tr("DRO|VANA Logbuch Führerschein-Sichtkontrolle [01081]"));
    CaptionStart = windowTitle();
    setMinimumSize(650, 600);
    auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout());
    bbAuswahl = new QPushButton(Tr("Auswahl"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAkzeptieren = new QPushButton(Tr("Akzeptieren"), SpeedPanel);
    bbAkzeptieren->setObjectName(QStringLiteral("bbAkzeptieren"));
    // Hidden from the start, because accepting is offered only after Execute ran with the preset.
    bbAkzeptieren->hide();
    if (bar) {
        bar->insertWidget(0, bbAuswahl);
        bar->insertWidget(1, bbAkzeptieren);
    }
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { LeseDaten(); });
    connect(bbAkzeptieren, &QPushButton::clicked, this, [this] { Akzeptieren(); });
    // A widget can hold only one layout, so one that paDaten already has is reused instead of
    // adding a second.
    auto *v = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                : new QVBoxLayout(paDaten);
    auto *gb = new QGroupBox(Tr("Auswahl"), paDaten);
    auto *g = new QGridLayout(gb);
    const auto haken = [gb](const char *name, const char *text) {
        auto *c = new QCheckBox(Tr(text), gb);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    cbMandant = haken("cbMandant", "Mandant");
    edMandant = new QComboBox(gb);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    cbSortierung = new QComboBox(gb);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    // auswahl() passes on the index of the entry, not its text, so the order of these items is
    // part of the selection's meaning.
    cbSortierung->addItems({Tr("Datum/Zeit"), Tr("Mandant"), Tr("Benutzer"), Tr("Fahrer")});
    cbBenutzer = haken("cbBenutzer", "Benutzer");
    lbBenutzer = new QListWidget(gb);
    lbBenutzer->setObjectName(QStringLiteral("lbBenutzer"));
    lbBenutzer->setMaximumHeight(110);
    cbUmfang = haken("cbUmfang", "Umfang");
    edUmfang = new QComboBox(gb);
    edUmfang->setObjectName(QStringLiteral("edUmfang"));
    // The index counts here as well: 0 asks for checks not yet accepted, 1 for those already
    // accepted, and VorgabeUmfang uses the same numbers.
    edUmfang->addItems({Tr("nur noch nicht akzeptierte Sichtkontrollen"),
                        Tr("nur bereits akzeptierte Sichtkontrollen")});
    cbDatum = haken("cbDatum", "Datum");
    const QDateTime heute(QDate::currentDate(), QTime(0, 0));
    edVon = new SectionDateTimeEdit(heute, gb);
    edVon->setObjectName(QStringLiteral("edVon"));
    // 86399 seconds are one short of 24 hours, so on a normal day the default period runs from
    // 00:00:00 to 23:59:59 of today.
    edBis = new SectionDateTimeEdit(heute.addSecs(86399), gb);
    edBis->setObjectName(QStringLiteral("edBis"));
    for (QDateTimeEdit *e : {edVon, edBis}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    // The check boxes, the sort box, the scope and the period are kept per user.
    KeepPerUser({cbMandant, cbSortierung, cbBenutzer, cbUmfang, edUmfang, cbDatum, edVon, edBis});
    g->addWidget(cbMandant, 0, 0);
    g->addWidget(edMandant, 0, 1);
    g->addWidget(new QLabel(Tr("Sortierung"), gb), 1, 0);
    g->addWidget(cbSortierung, 1, 1);
    g->addWidget(cbBenutzer, 2, 0, Qt::AlignTop);
    g->addWidget(lbBenutzer, 2, 1);
    g->addWidget(cbUmfang, 3, 0);
    g->addWidget(edUmfang, 3, 1);
    g->addWidget(cbDatum, 4, 0);
    auto *datum = new QHBoxLayout;
    datum->addWidget(edVon);
    datum->addWidget(new QLabel(QStringLiteral("-"), gb));
    datum->addWidget(edBis);
    g->addLayout(datum, 4, 1);
    g->setColumnStretch(1, 1);
    v->addWidget(gb);
    sgDaten = new QTableWidget(0, 7, paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDaten->verticalHeader()->hide();
    // Titles and widths in characters; LeseDaten() fills its values in this same order, so a new
    // column has to be added in both places and in the column counts of 7.
    const struct
    {
        const char *Titel;
        int Breite;
    } spalten[] = {{"Datum/Uhrzeit", 15}, {"Mandant", 10},        {"Benutzer", 10},  {"RFID", 25},
                   {"Fahrer", 10},        {"Stationsnummer", 30}, {"Bemerkung", 255}};
    const int m = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < 7; ++c) {
        sgDaten->setHorizontalHeaderItem(c, new QTableWidgetItem(Tr(spalten[c].Titel)));
        // Widths are measured in the letter M and capped at 40 of them: the remark's 255 becomes
        // 40, while the station number keeps its 30.
        sgDaten->setColumnWidth(c, std::min(spalten[c].Breite, 40) * m);
    }
    v->addWidget(sgDaten, 1);
    // Each box switches the control that holds its value; cbDatum appears twice because it governs
    // both ends of the period.
    const std::pair<QCheckBox *, QWidget *> folgen[] = {{cbMandant, edMandant},
                                                        {cbBenutzer, lbBenutzer},
                                                        {cbUmfang, edUmfang},
                                                        {cbDatum, edVon},
                                                        {cbDatum, edBis}};
    for (const auto &[box, ziel] : folgen) {
        // toggled is emitted only on a change, so the disabled start state has to be set
        // explicitly.
        ziel->setEnabled(false);
        connect(box, &QCheckBox::toggled, ziel, &QWidget::setEnabled);
    }
    resize(900, 650);
}

TfoLogbuchFSSichtkontrolle::~TfoLogbuchFSSichtkontrolle() = default;

// Resets the lists for the current user before each showing. Below level 9000 the tenant and user
// boxes are locked, and for the user box auswahl() takes that lock as "no user filter".
void TfoLogbuchFSSichtkontrolle::vorbereiten()
{
    const bool admin = RecBenutzer.Stufe >= 9000;
    edMandant->clear();
    for (const LogbuchEintrag &e : LogbuchMandanten(m_connection))
        edMandant->addItem(QStringLiteral("%1 %2").arg(e.Nummer).arg(e.Name), e.Nummer);
    const int aktuell = Mandant ? Mandant->Rec.Mandant : 0;
    // findData() gives -1 for an unknown tenant; the maximum turns that into the first entry.
    edMandant->setCurrentIndex(std::max(0, edMandant->findData(aktuell)));
    cbMandant->setEnabled(admin);
    lbBenutzer->clear();
    for (const LogbuchEintrag &e :
         LogbuchBenutzer(m_connection, RecBenutzer.Stufe, RecBenutzer.Benutzer)) {
        // Passing the list to the constructor appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(e.Kuerzel, lbBenutzer);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    cbBenutzer->setEnabled(admin);
    sgDaten->setRowCount(0);
}

// Shows the window. vorbereiten() must run before the preset is applied, since it rebuilds the
// lists in which the preset tenant and user are looked up.
int TfoLogbuchFSSichtkontrolle::Execute(bool Vorgabe)
{
    SetStatusText(QString());
    vorbereiten();
    if (Vorgabe) {
        cbMandant->setChecked(false);
        edMandant->setCurrentIndex(std::max(0, edMandant->findData(VorgabeMandant)));
        cbBenutzer->setChecked(true);
        cbBenutzer->setEnabled(RecBenutzer.Stufe >= 9000);
        for (int i = 0; i < lbBenutzer->count(); ++i) {
            QListWidgetItem *item = lbBenutzer->item(i);
            // Ticks just the preset user, ignoring case; if the list does not contain that user,
            // no entry stays ticked.
            item->setCheckState(
                item->text().toUpper() == VorgabeBenutzer.toUpper() ? Qt::Checked : Qt::Unchecked);
        }
        // Ticking the box enables edUmfang through the toggled connection, so the scope is locked
        // only afterwards; the other order could leave it open to change.
        cbUmfang->setChecked(true);
        cbUmfang->setEnabled(false);
        edUmfang->setCurrentIndex(VorgabeUmfang);
        edUmfang->setEnabled(false);
        cbDatum->setChecked(true);
        edVon->setDateTime(DateTimeToQDateTime(VorgabeVon));
        edBis->setDateTime(DateTimeToQDateTime(VorgabeBis));
        if (CheckPlausibilitaet())
            LeseDaten();
        // Swaps reading for accepting. The button is enabled again because Akzeptieren() switches
        // it off after use.
        bbAuswahl->hide();
        bbAkzeptieren->show();
        bbAkzeptieren->setEnabled(true);
    }
    return TfoAbsCustomSub::Execute();
}

// Turns the controls into the selection used for both the check and the read. A filter whose box
// is not ticked is left at the default of its field.
SichtkontrolleAuswahl TfoLogbuchFSSichtkontrolle::auswahl() const
{
    SichtkontrolleAuswahl a;
    a.Benutzerstufe = RecBenutzer.Stufe;
    a.Login = RecBenutzer.Benutzer;
    a.AktuellerMandant = Mandant ? Mandant->Rec.Mandant : 0;
    if (cbMandant->isChecked())
        a.Mandant = edMandant->currentData().toInt();
    // A locked box does not count even if it is ticked, so below level 9000 no user list is passed
    // on; level and login are part of the selection in any case.
    if (cbBenutzer->isEnabled() && cbBenutzer->isChecked()) {
        QStringList benutzer;
        for (int i = 0; i < lbBenutzer->count(); ++i)
            if (lbBenutzer->item(i)->checkState() == Qt::Checked)
                benutzer << lbBenutzer->item(i)->text();
        a.Benutzer = benutzer;
    }
    if (cbUmfang->isChecked())
        a.Umfang = edUmfang->currentIndex();
    if (cbDatum->isChecked())
        a.Zeitraum = std::make_pair(QDateTimeToDateTime(edVon->dateTime()),
                                    QDateTimeToDateTime(edBis->dateTime()));
    a.Sortierung = cbSortierung->currentIndex();
    return a;
}

// Clears the old errors first, so that a repeated check does not pile them up, and then judges the
// current state of the controls.
bool TfoLogbuchFSSichtkontrolle::CheckPlausibilitaet()
{
    ClearFehler();
    AddFehlerListe(checkLicenceCheckSelection(auswahl()));
    return KeineFehler();
}

// Replaces the listed rows by a fresh read. If the selection is not plausible, the rows and the
// grid stay as they were. The result is true in every case, so callers learn of a failure from the
// error list and not from the return value.
bool TfoLogbuchFSSichtkontrolle::LeseDaten()
{
    if (!CheckPlausibilitaet())
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    const auto zeilen = readLicenceChecks(m_connection, auswahl(), &fehler);
    // Override cursors are stacked, so each one set needs its own restore; it comes before any
    // message appears.
    QApplication::restoreOverrideCursor();
    // A failed read counts as an empty list here, so that old rows cannot be accepted later; the
    // two cases are told apart again below.
    m_zeilen = zeilen ? *zeilen : std::vector<SichtkontrolleZeile>();
    sgDaten->setRowCount(int(m_zeilen.size()));
    const QString format = GetDatumZeitSekFormat();
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        // Grid row r and m_zeilen[r] belong together, as both are filled in the order of the read.
        const SichtkontrolleZeile &z = m_zeilen[std::size_t(r)];
        const QString werte[] = {FormatDateTimePattern(format, z.Datum),
                                 QString::number(z.Mandant),
                                 z.ErfBenutzer,
                                 z.RFID,
                                 z.Fahrer,
                                 z.Ident_Station,
                                 z.Bemerkung};
        for (int c = 0; c < 7; ++c)
            sgDaten->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    SetStatusText(QStringLiteral("%1 %2").arg(m_zeilen.size()).arg(Tr("Datensätze selektiert")), 2);
    // No result means the read failed and its own text is shown; an empty result is reported with
    // message 111.
    if (!zeilen)
        AddFehler(fehler, nullptr, true);
    else if (m_zeilen.empty())
        AddFehler(MessageText(111), nullptr, true);
    return true;
}

// Marks the rows of the last read as accepted under the current login. Any answer but yes leaves
// everything unchanged.
void TfoLogbuchFSSichtkontrolle::Akzeptieren()
{
    if (ShowUserMessage(Tr("Alle Logbucheinträge als \"Gelesen\" akzeptieren ?\n\nHinweis: Als "
                           "\"Gelesen\" markierte Einträge werden nicht wieder angezeigt !"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    SetStatusText(Tr("Logbucheinträge werden als \"Gelesen\" markiert. Bitte warten..."));
    std::vector<int> ids;
    for (const SichtkontrolleZeile &z : m_zeilen)
        ids.push_back(z.ID);
    // Now() is taken once, so the whole batch is passed on with a single time.
    AkzeptiereSichtkontrollen(m_connection, ids, RecBenutzer.Benutzer, Now());
    // Stops a second run over the same IDs; the next Execute with the preset enables the button
    // again.
    bbAkzeptieren->setEnabled(false);
    SetStatusText(QString());
}
