/*
 * Takes up to three chart discs through entry, scanning, correction and saving, with one input
 * line for each disc. The edits are checked and copied into the disc headers by
 * CheckPlausibilitaet, StartSchaublattauswertung fills the discs, and saveDisc stores them one
 * after the other. Status 1 marks a disc as evaluated and not yet saved; the arrays beside it
 * remember which were saved and which could not be evaluated. Once a disc has been received, the
 * buttons for count, evaluation and import stay locked until the results are saved or discarded.
 * Line numbers run from 1 to 3, while the arrays start at 0.
 */
#include "fo_Schaublattauswertung.h"

#include "VersionInfo.h"
#include "disc_saving.h"
#include "driver_selection_box.h"
#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattImport.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "vehicle_selection_box.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace SBAuswertung;

namespace {

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
template <typename W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Puts the line number into a name pattern: "sbSB%1TagPlus" with 2 becomes "sbSB2TagPlus".
QString lineName(const char *pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

// Taken at the start of the day, so that two edits showing the same date give the same number
// whatever the time.
double dateValue(const QDateEdit *e)
{
    return QDateTimeToDateTime(e->date().startOfDay());
}

void setDate(QDateEdit *e, double value)
{
    e->setDate(DateTimeToQDateTime(value).date());
}

// An evaluated disc wins over the flag. The flag only decides between "nicht ausgewertet" and
// "neu" for discs that have no result.
QString statusText(const TObjSchaublatt &d, bool nichtAusgewertet)
{
    if (d.Status == 1)
        return TranslateText("ausgewertet");
    return nichtAusgewertet ? TranslateText("nicht ausgewertet") : TranslateText("neu");
}

} // namespace

// The connection may be null; LoadEinstellungen and Init then skip reading the stored settings.
// Colours and reader parameters get their starting values here, so they are set even in that case.
TfoSchaublattAuswertung::TfoSchaublattAuswertung(const WindowSession &session,
                                                 THvbConnection *connection,
                                                 SchaublattauswertungInputs inputs, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("foSchaublattAuswertung"));
    setWindowTitle(TranslateText("DRO|VANA Schaublattauswertung [02200]"));
    if (m_inputs.Programmordner.isEmpty())
        m_inputs.Programmordner = GetProgramDir();
    InitTaetigkeitsFarben(m_farben);
    InitParamDiscReader(m_param);
    buildLayout();
    // Four status panels of 300, 150, 300 and 50 pixels.
    const QList<QLabel *> panels = StatusPanels();
    // The base class supplies the first panels, and the one at index 2 later shows whether
    // pictures are saved. The fourth is added by this window itself.
    if (panels.size() > 2)
        panels[2]->setFixedWidth(300);
    auto *panel3 = new QLabel(StatusBar);
    panel3->setObjectName(QStringLiteral("paStatus3"));
    panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel3->setFixedWidth(50);
    StatusBar->addWidget(panel3);
    setMinimumSize(850, 380);
}

TfoSchaublattAuswertung::~TfoSchaublattAuswertung() = default;

// Builds the button row, the three input lines and the processing label, then connects the
// buttons. Called once from the constructor, before anything touches m_lines or sbSB.
void TfoSchaublattAuswertung::buildLayout()
{
    auto *v = new QVBoxLayout(paDaten);
    auto *top = new QHBoxLayout;
    // An empty hint leaves the button without a tool tip. The buttons stand in the row in the
    // order of these calls.
    const auto button = [&](const char *name, const char *text, const char *hint) {
        auto *b = named(new QPushButton(TranslateText(text), paDaten), QString::fromLatin1(name));
        if (*hint)
            b->setToolTip(TranslateText(hint));
        top->addWidget(b);
        return b;
    };
    bbAuswerten = button("bbAuswerten", "Scannen und &Auswerten", "Ausgewählte Scheiben scannen");
    bbSpeichern =
        button("bbSpeichern", "Schaublätter s&peichern", "ausgewertete Schaublätter speichern");
    bbVerwerfen = button("bbVerwerfen", "Auswertung &verwerfen", "Auswertung verwerfen");
    bbTwain = button("bbTwain", "TWAIN...", "");
    bbTwain->hide();
    bbSBImport = button("bbSBImport", "Schaublatt-Import...", "");
    top->addSpacing(20);
    // A button group is exclusive by default, so exactly one of the counts 1 to 3 stays pressed
    // after the first choice.
    auto *gruppe = new QButtonGroup(this);
    const char *hints[3] = {"1 Schaublatt auswerten", "2 Schaublätter auswerten",
                            "3 Schaublätter auswerten"};
    for (int k = 1; k <= 3; ++k) {
        auto *b = named(new QToolButton(paDaten), lineName("sbSB%1", k));
        b->setText(QString::number(k));
        b->setToolTip(TranslateText(hints[k - 1]));
        b->setCheckable(true);
        gruppe->addButton(b, k);
        top->addWidget(b);
        sbSB[std::size_t(k - 1)] = b;
        // clicked fires for the user but not for setChecked, which is why Init calls sbSB1Click
        // itself after pressing the first button.
        connect(b, &QToolButton::clicked, this, [this, k] { sbSB1Click(k); });
    }
    cbLetzteGescannte =
        named(new QCheckBox(TranslateText("letzte gescannte Schaublätter auswerten"), paDaten),
              QStringLiteral("cbLetzteGescannte"));
    top->addWidget(cbLetzteGescannte);
    top->addStretch();
    v->addLayout(top);

    for (int n = 1; n <= 3; ++n)
        v->addWidget(buildLine(n));
    paVerarbeitung = named(new QLabel(paDaten), QStringLiteral("paVerarbeitung"));
    paVerarbeitung->setAutoFillBackground(true);
    v->addWidget(paVerarbeitung);
    v->addStretch();

    connect(bbAuswerten, &QPushButton::clicked, this, &TfoSchaublattAuswertung::bbAuswertenClick);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoSchaublattAuswertung::bbSpeichernClick);
    connect(bbVerwerfen, &QPushButton::clicked, this, &TfoSchaublattAuswertung::bbVerwerfenClick);
    connect(bbSBImport, &QPushButton::clicked, this, &TfoSchaublattAuswertung::bbSBImportClick);
    connect(bbTwain, &QPushButton::clicked, this, &TfoSchaublattAuswertung::bbTwainClick);
    // bbTwain is hidden, so the shortcut is the way to the source selection, and it does nothing
    // for a user whose Stufe is below 9000. The action has to be added to the window for its
    // shortcut to work.
    auto *twain = new QAction(this);
    twain->setObjectName(QStringLiteral("acTwain"));
    twain->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F2));
    connect(twain, &QAction::triggered, this, [this] {
        if (RecBenutzer.Stufe >= 9000)
            bbTwainClick();
    });
    addAction(twain);
    // There is nothing to save or discard until an evaluation has received at least one disc.
    bbSpeichern->setEnabled(false);
    bbVerwerfen->setEnabled(false);
    MarkCancelButton(bbVerwerfen);
}

// Builds line n, with n from 1 to 3, and stores its widgets in m_lines[n - 1]. The lambdas
// connected at the end carry n, so one set of handlers serves all three lines.
QWidget *TfoSchaublattAuswertung::buildLine(int n)
{
    Line &l = m_lines[std::size_t(n - 1)];
    static const char *const lineNames[] = {"paSB1", "paSB2", "paSB3"};
    l.pa = named(new QWidget(paDaten), QString::fromLatin1(lineNames[n - 1]));
    auto *g = new QGridLayout(l.pa);
    g->setContentsMargins(0, 2, 0, 2);
    // The column titles stand above the first line; all lines share the column widths.
    const int r0 = n == 1 ? 1 : 0;
    if (n == 1) {
        const char *titel[] = {"Schaublattdatum",
                               "Fahrer (Karten-Nr.)",
                               "Fahrzeug (FE-Kennung)",
                               "KM Beginn",
                               "KM Ende",
                               "Gef.KM"};
        for (int i = 0; i < 6; ++i)
            g->addWidget(new QLabel(TranslateText(titel[i]), l.pa), 0, i + 1);
    }
    l.sbTagPlus = named(new QToolButton(l.pa), lineName("sbSB%1TagPlus", n));
    l.sbTagPlus->setText(TranslateText("+1 Tag"));
    l.sbTagPlus->setToolTip(TranslateText("nächsten Tag einstellen"));
    g->addWidget(l.sbTagPlus, r0, 0);
    l.edDatum = named(new SectionDateEdit(QDate::currentDate(), l.pa), lineName("edSB%1Datum", n));
    l.edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    l.edDatum->setCalendarPopup(true);
    g->addWidget(l.edDatum, r0, 1);
    // Makes an edit with a search button beside it. The box goes into the grid and the edit is
    // returned with it, while the button comes back through the reference parameter.
    const auto edit = [&](const char *pattern, int len, const char *hint, QToolButton *&button) {
        auto *box = new QWidget(l.pa);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = named(new QLineEdit(box), lineName(pattern, n));
        e->setMaxLength(len);
        // The longest value stands whole: a card number or a standard VIN is never cut.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(len, QLatin1Char('W'))) + 12);
        // textEdited is sent for typing and not for setText, so changing the text here does not
        // call the handler again. setText moves the cursor to the end, so its position is put
        // back; otherwise a correction in the middle of a number would jump after each key.
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
        button = named(new QToolButton(box), lineName(pattern, n) + QStringLiteral("Button"));
        button->setText(QStringLiteral("..."));
        button->setToolTip(TranslateText(hint));
        h->addWidget(e);
        h->addWidget(button);
        return std::pair{box, e};
    };
    auto [kbox, kedit] = edit("edSB%1KartenNr", 16, "Fahrer suchen", l.sbKartenNr);
    l.edKartenNr = kedit;
    g->addWidget(kbox, r0, 2);
    auto [vbox, vedit] = edit("edSB%1VIN", VinLength, "Fahrzeug suchen", l.sbVIN);
    l.edVIN = vedit;
    g->addWidget(vbox, r0, 3);
    // The upper limit is a limit of the display too: edKMChange reads the maximum of edGefKM and
    // cuts the distance to it.
    const auto km = [&](const char *pattern, int max) {
        auto *s = named(new QSpinBox(l.pa), lineName(pattern, n));
        s->setRange(0, max);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setAlignment(Qt::AlignRight);
        return s;
    };
    l.edKMBeginn = km("edSB%1KMBeginn", 99999999);
    l.edKMEnde = km("edSB%1KMEnde", 99999999);
    l.edGefKM = km("edSB%1GefKM", 99999);
    // The distance is calculated by edKMChange from the two readings and cannot be typed.
    l.edGefKM->setReadOnly(true);
    for (QSpinBox *s : {l.edKMBeginn, l.edKMEnde, l.edGefKM})
        s->setFixedWidth(90);
    l.edDatum->setFixedWidth(120);
    l.sbTagPlus->setFixedWidth(60);
    g->addWidget(l.edKMBeginn, r0, 4);
    g->addWidget(l.edKMEnde, r0, 5);
    g->addWidget(l.edGefKM, r0, 6);
    l.cbTeam = named(new QCheckBox(TranslateText("Team"), l.pa), lineName("cbSB%1Team", n));
    g->addWidget(l.cbTeam, r0, 7);
    l.bbDetails =
        named(new QPushButton(TranslateText("Details"), l.pa), lineName("bbSB%1Details", n));
    l.bbDetails->setEnabled(false);
    g->addWidget(l.bbDetails, r0, 8);
    if (n < 3) {
        static const char *const passOnNames[] = {"sbSB1DatenWeitergeben", "sbSB2DatenWeitergeben"};
        l.sbDatenWeitergeben =
            named(new QToolButton(l.pa), QString::fromLatin1(passOnNames[n - 1]));
        l.sbDatenWeitergeben->setText(QStringLiteral("↓"));
        l.sbDatenWeitergeben->setToolTip(TranslateText("Angaben auf Folgetage übertragen"));
        g->addWidget(l.sbDatenWeitergeben, r0 + 1, 0);
        connect(l.sbDatenWeitergeben, &QToolButton::clicked, this,
                [this, n] { DatenWeitergeben(n); });
    }
    l.paFahrer = named(new QLabel(l.pa), lineName("paSB%1Fahrer", n));
    l.paFahrzeug = named(new QLabel(l.pa), lineName("paSB%1Fahrzeug", n));
    l.paStatus = named(new QLabel(l.pa), lineName("paSB%1Status", n));
    g->addWidget(l.paStatus, r0 + 1, 1);
    g->addWidget(l.paFahrer, r0 + 1, 2);
    g->addWidget(l.paFahrzeug, r0 + 1, 3);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(3, 2);
    g->setColumnMinimumWidth(0, 60);
    g->setColumnMinimumWidth(1, 130);
    for (int c = 4; c <= 6; ++c)
        g->setColumnMinimumWidth(c, 95);
    g->setColumnMinimumWidth(7, 70);
    g->setColumnMinimumWidth(8, 90);

    // Kept per user: the date of every line, and all edits of line 1.
    KeepPerUser({l.edDatum});
    if (n == 1)
        KeepPerUser({l.edKartenNr, l.edVIN, l.edKMBeginn, l.edKMEnde, l.edGefKM});
    // The captured reference points into m_lines, so its elements must stay in place as long as
    // the button exists. Setting the date sends dateChanged, so edDatumChange runs for this button
    // as it does for a typed date.
    connect(l.sbTagPlus, &QToolButton::clicked, this,
            [this, n, &l] { l.edDatum->setDate(l.edDatum->date().addDays(1)); });
    connect(l.edDatum, &QDateEdit::dateChanged, this, [this, n] { edDatumChange(n); });
    connect(l.edKMBeginn, &QSpinBox::valueChanged, this, [this, n] { edKMChange(n); });
    connect(l.edKMEnde, &QSpinBox::valueChanged, this, [this, n] { edKMChange(n); });
    connect(l.sbKartenNr, &QToolButton::clicked, this, [this, n] { edKartenNrButtonClick(n); });
    connect(l.sbVIN, &QToolButton::clicked, this, [this, n] { edVINButtonClick(n); });
    // Old errors are cleared first, so that what is shown after Enter belongs to this one check.
    connect(l.edKartenNr, &QLineEdit::returnPressed, this, [this, n] {
        ClearFehler();
        checkDriver(n, true);
    });
    connect(l.edVIN, &QLineEdit::returnPressed, this, [this, n] {
        ClearFehler();
        checkVehicle(n, true);
    });
    connect(l.bbDetails, &QPushButton::clicked, this, [this, n] { bbDetailsClick(n); });
    // Keeps the header in step at once, including for a disc already evaluated.
    // CheckPlausibilitaet copies the box again before evaluating and saving.
    connect(l.cbTeam, &QCheckBox::toggled, this,
            [this, n](bool on) { Schaublatt(n).Header.Team = on; });
    return l.pa;
}

// Creates the disc of line n on first use, so callers never meet a null pointer. Discs are held by
// pointer and reused, not replaced, so an address handed to the evaluation or the detail window
// stays valid while this window lives. n must be from 1 to 3.
TObjSchaublatt &TfoSchaublattAuswertung::Schaublatt(int n)
{
    auto &d = m_discs[std::size_t(n - 1)];
    if (!d)
        d = std::make_unique<TObjSchaublatt>(n);
    return *d;
}

// Settings and rows are made ready before the base class takes over, so each call starts with
// freshly read parameters.
int TfoSchaublattAuswertung::Execute()
{
    LoadEinstellungen();
    Init();
    return TfoAbsCustomSub::Execute();
}

void TfoSchaublattAuswertung::LoadEinstellungen()
{
    Debug(QStringLiteral("TfoSchaublattAuswertung.LoadEinstellungen"));
    // Without a connection m_sb keeps the values it had.
    if (m_connection) {
        tuEinstellungen settings(m_connection);
        settings.GetSBEinstellungen(RecBenutzer.Mandant, m_sb);
    }
    Debug(m_sb.BildSpeichern
              ? QStringLiteral(
                    "TfoSchaublattAuswertung.LoadEinstellungen: Parameter Bild speichern AN")
              : QStringLiteral(
                    "TfoSchaublattAuswertung.LoadEinstellungen: Parameter Bild speichern AUS"));
    if (GetLanguageCode().isEmpty())
        SetStatusText(FillMessage(TranslateText("Bild in Datenbank speichern: %s"),
                                  {JaNeinText(m_sb.BildSpeichern)}),
                      2);
}

// Brings the window to its starting state with one disc selected. The reader parameters are read
// first, because the TWAIN source and the count buttons below depend on them.
void TfoSchaublattAuswertung::Init()
{
    paVerarbeitung->clear();
    if (m_connection) {
        tuEinstellungen settings(m_connection);
        settings.GetParamDiscReader(RecBenutzer.Mandant, m_param);
    }
    SetTwainStandardquelle(m_param);
    InitTaetigkeitsFarben(m_farben);
    m_empfangen = 0;
    sbSB[0]->setChecked(true);
    // Sets m_anzahl, which showRow reads further down, so it has to come before that loop.
    sbSB1Click(1);
    // With Scannertyp 0 the count cannot be changed and stays at the 1 set just above.
    for (QToolButton *b : sbSB)
        b->setEnabled(m_param.Scannertyp != 0);
    bbSBImport->setVisible(IsErweitertesSystem());
    for (int n = 1; n <= 3; ++n)
        showRow(n);
}

void TfoSchaublattAuswertung::FormShow()
{
    TfoAbsCustomSub::FormShow();
    if (width() < 850)
        resize(850, height());
}

void TfoSchaublattAuswertung::sbSB1Click(int k)
{
    m_anzahl = k;
    for (int n = 1; n <= 3; ++n) {
        const bool an = n <= k;
        Line &l = m_lines[std::size_t(n - 1)];
        for (QWidget *w : std::initializer_list<QWidget *>{
                 l.sbTagPlus, l.edDatum, l.edKartenNr, l.edVIN, l.sbKartenNr, l.sbVIN, l.edKMBeginn,
                 l.edKMEnde, l.cbTeam, l.paFahrer, l.paFahrzeug, l.paStatus})
            w->setEnabled(an);
        for (QWidget *w : std::initializer_list<QWidget *>{l.edDatum, l.edKartenNr, l.edVIN})
            w->setStyleSheet(an ? QStringLiteral("background: white") : QString());
        l.edGefKM->setEnabled(an);
    }
    m_lines[0].sbDatenWeitergeben->setEnabled(k >= 2);
    m_lines[1].sbDatenWeitergeben->setEnabled(k >= 3);
}

// Shows the state of disc n. Details need an evaluated disc. The +1 day button is open for lines
// in use whose disc is not evaluated, so it has to follow both m_anzahl and Status.
void TfoSchaublattAuswertung::showRow(int n)
{
    Line &l = m_lines[std::size_t(n - 1)];
    const TObjSchaublatt &d = Schaublatt(n);
    l.bbDetails->setEnabled(d.Status == 1);
    l.sbTagPlus->setEnabled(d.Status != 1 && n <= m_anzahl);
    l.paStatus->setText(statusText(d, m_nichtAusgewertet[std::size_t(n - 1)]));
}

// Drops all three discs and returns to the state before scanning. The entries in the edits stay,
// so the user can evaluate again without typing. Each disc and its two flags are reset before
// showRow, which reads them.
void TfoSchaublattAuswertung::ResetAuswertung()
{
    for (int n = 1; n <= 3; ++n) {
        Schaublatt(n).Clear();
        m_gespeichert[std::size_t(n - 1)] = false;
        m_nichtAusgewertet[std::size_t(n - 1)] = false;
        showRow(n);
    }
    for (QToolButton *b : sbSB)
        b->setEnabled(m_param.Scannertyp != 0);
    m_empfangen = 0;
    bbSpeichern->setEnabled(false);
    bbVerwerfen->setEnabled(false);
    bbAuswerten->setEnabled(true);
    bbSBImport->setEnabled(true);
}

// Looks up the card number of line n and lets the helper fill the disc header. On success the
// number is written back from the header, so edit and header agree, and the name is shown. On
// failure the typed text stays for correction, and the error is reported only if meldungen is set.
void TfoSchaublattAuswertung::checkDriver(int n, bool meldungen)
{
    Line &l = m_lines[std::size_t(n - 1)];
    // The qualified name is needed because the member function of the same name hides the one in
    // the namespace.
    const QString fehler = SBAuswertung::checkDriver(m_connection, RecBenutzer.Mandant,
                                                     l.edKartenNr->text(), n, Schaublatt(n).Header);
    if (fehler.isEmpty()) {
        l.edKartenNr->setText(Schaublatt(n).Header.Kartennummer);
        l.paFahrer->setText(Schaublatt(n).GetFahrerName());
    } else if (meldungen) {
        AddFehler(fehler, l.edKartenNr);
    }
}

// Works like checkDriver, for the VIN: the header is filled, then edit and licence plate are
// refreshed from it. A failed check leaves both displays as they were.
void TfoSchaublattAuswertung::checkVehicle(int n, bool meldungen)
{
    Line &l = m_lines[std::size_t(n - 1)];
    const QString fehler = SBAuswertung::checkVehicle(m_connection, RecBenutzer.Mandant,
                                                      l.edVIN->text(), n, Schaublatt(n).Header);
    if (fehler.isEmpty()) {
        l.edVIN->setText(Schaublatt(n).Header.VIN);
        l.paFahrzeug->setText(Schaublatt(n).Header.Kennzeichen);
    } else if (meldungen) {
        AddFehler(fehler, l.edVIN);
    }
}

// Lets the user choose a card instead of typing it. With no picker set, or an id of 0 or less, the
// line stays unchanged.
void TfoSchaublattAuswertung::edKartenNrButtonClick(int n)
{
    const auto picker = DriverSelectionBox::DefaultCardPicker();
    if (!picker)
        return;
    const int id = picker(this, QStringLiteral("Kartennummer"));
    if (id <= 0)
        return;
    Line &l = m_lines[std::size_t(n - 1)];
    // The header is filled first and the widgets are then set from it. If the chosen card cannot
    // be taken over, the edits stay as they are and the error is attached to the card number.
    if (!UebernehmeKarte(m_connection, id, Schaublatt(n).Header)) {
        AddFehler(MessageText(198, {QString::number(n)}), l.edKartenNr);
        return;
    }
    l.edKartenNr->setText(Schaublatt(n).Header.Kartennummer);
    l.paFahrer->setText(Schaublatt(n).GetFahrerName());
}

// The same steps as for the driver card, with the vehicle picker and the VIN.
void TfoSchaublattAuswertung::edVINButtonClick(int n)
{
    const auto picker = VehicleSelectionBox::DefaultPicker();
    if (!picker)
        return;
    const int id = picker(this, QStringLiteral("VIN"));
    if (id <= 0)
        return;
    Line &l = m_lines[std::size_t(n - 1)];
    if (!UebernehmeFahrzeug(m_connection, id, Schaublatt(n).Header)) {
        AddFehler(MessageText(199, {QString::number(n)}), l.edVIN);
        return;
    }
    l.edVIN->setText(Schaublatt(n).Header.VIN);
    l.paFahrzeug->setText(Schaublatt(n).Header.Kennzeichen);
}

// Readings of 1000 and 1450 show 450; an end at or below the start shows 0, never a negative
// distance. The display is capped at the maximum of edGefKM: 0 and 250000 show 99999. The header
// is not affected by the cap, since CheckPlausibilitaet subtracts the readings itself.
void TfoSchaublattAuswertung::edKMChange(int n)
{
    Line &l = m_lines[std::size_t(n - 1)];
    const int b = l.edKMBeginn->value(), e = l.edKMEnde->value();
    l.edGefKM->setValue(e > b ? std::min(e - b, l.edGefKM->maximum()) : 0);
}

// A date changed after the evaluation has to move the evaluated disc as well. For other discs
// nothing is done, because bbAuswertenClick reads the date from the edit when it starts.
void TfoSchaublattAuswertung::edDatumChange(int n)
{
    TObjSchaublatt &d = Schaublatt(n);
    const double neu = dateValue(m_lines[std::size_t(n - 1)].edDatum);
    if (neu <= 0 || d.Status != 1)
        return;
    moveDisc(d, neu);
}

void TfoSchaublattAuswertung::DatenWeitergeben(int n)
{
    // The last line in use has no target. This test also keeps the index n below within the array.
    if (n >= m_anzahl)
        return;
    const Line &von = m_lines[std::size_t(n - 1)];
    Line &nach = m_lines[std::size_t(n)];
    nach.edKartenNr->setText(von.edKartenNr->text());
    nach.paFahrer->setText(von.paFahrer->text());
    nach.edVIN->setText(von.edVIN->text());
    nach.paFahrzeug->setText(von.paFahrzeug->text());
    nach.edDatum->setDate(von.edDatum->date().addDays(1));
    nach.edKMBeginn->setValue(von.edKMEnde->value());
    nach.edKMEnde->setValue(von.edKMEnde->value());
    nach.edGefKM->setValue(0);
    nach.paStatus->setText(von.paStatus->text());
    if (nach.sbDatenWeitergeben && nach.sbDatenWeitergeben->isEnabled())
        DatenWeitergeben(n + 1);
}

// Checks the lines in use and fills their headers on the way, so it must run before evaluating and
// before saving. It does not stop at the first error; the user sees the errors of all lines
// together.
bool TfoSchaublattAuswertung::CheckPlausibilitaet()
{
    ClearFehler();
    for (int n = 1; n <= m_anzahl; ++n) {
        Line &l = m_lines[std::size_t(n - 1)];
        checkDriver(n, true);
        checkVehicle(n, true);
        TRecSBHeader &h = Schaublatt(n).Header;
        // Equal readings are accepted and give a distance of 0. If the end is below the start, the
        // error is added and the readings in the header are left alone.
        if (l.edKMEnde->value() < l.edKMBeginn->value()) {
            AddFehler(MessageText(206, {QString::number(n)}), l.edKMBeginn);
        } else {
            h.KMBeginn = l.edKMBeginn->value();
            h.KMEnde = l.edKMEnde->value();
            h.GefKM = h.KMEnde - h.KMBeginn;
        }
        h.Team = l.cbTeam->isChecked();
    }
    return KeineFehler();
}

// The reset has to come before the check, because it clears the discs whose headers the check then
// fills. If the check finds an error, nothing is scanned and the window stays ready for another
// try.
void TfoSchaublattAuswertung::bbAuswertenClick()
{
    ResetAuswertung();
    if (!CheckPlausibilitaet())
        return;
    TAuswertungsEingaben in;
    in.Programmordner = m_inputs.Programmordner;
    in.Param = m_param;
    in.Benutzer = RecBenutzer.Benutzer;
    in.Mandant = RecBenutzer.Mandant;
    // The dates of all three lines are passed, including those of disabled ones; Anzahl says how
    // many count.
    for (int n = 1; n <= 3; ++n)
        in.Datum[std::size_t(n - 1)] = dateValue(m_lines[std::size_t(n - 1)].edDatum);
    in.Anzahl = m_anzahl;
    in.LetzteGescannte = cbLetzteGescannte->isChecked();
    in.Farben = m_farben;
    in.Skin = RecBenutzer.Layout;
    in.Saettigung = RecBenutzer.Saturation;
    in.Farbton = RecBenutzer.HueOffset;
    in.Versionstext = BuildVersionText();
    in.BildSpeichern = m_sb.BildSpeichern;
    const TAuswertungsErgebnis r = StartSchaublattauswertung(
        in, m_connection, this, {&Schaublatt(1), &Schaublatt(2), &Schaublatt(3)});
    // Takes back the parameters as the evaluation left them, so the next evaluation and the import
    // window start from the same values.
    m_param = in.Param;
    for (const QString &f : r.Fehler)
        AddFehler(f);
    // Both results must be stored before the rows are redrawn, as showRow takes the "nicht
    // ausgewertet" text from the flags.
    m_empfangen = r.Empfangen;
    m_nichtAusgewertet = r.NichtAusgewertet;
    for (int n = 1; n <= 3; ++n)
        showRow(n);
    // One received disc is enough to lock the count, a new evaluation and the import, so that
    // results are not overwritten before they are saved or discarded. With none received, the
    // buttons stay as ResetAuswertung left them.
    if (m_empfangen > 0) {
        for (QToolButton *b : sbSB)
            b->setEnabled(false);
        bbSpeichern->setEnabled(true);
        bbVerwerfen->setEnabled(true);
        bbAuswerten->setEnabled(false);
        bbSBImport->setEnabled(false);
    }
}

// Saves disc n and returns 0 if it is stored, now or by an earlier attempt. Any other value makes
// bbSpeichernClick stop: -1 for wrong sums, -2 for a disc that is not evaluated or was refused, or
// the result code of the failed write.
int TfoSchaublattAuswertung::saveDisc(int n)
{
    TObjSchaublatt &d = Schaublatt(n);
    // This makes a second attempt possible. If disc 1 was saved and disc 2 failed, the next click
    // finds m_gespeichert set for disc 1, gets 0 and goes on to disc 2 without storing disc 1
    // twice.
    if (d.Status != 1)
        return m_gespeichert[std::size_t(n - 1)] ? 0 : -2; // a disc saved before is skipped
    TSchreibErgebnis r;
    const DiscSaving saved = SaveDisc(*this, m_connection, d, CheckSummen(d, n), m_anzahl,
                                      m_antwort, m_sb.BildSpeichern, r);
    if (saved == DiscSaving::SumsWrong)
        return -1;
    if (saved == DiscSaving::Refused) {
        ShowUserMessage(225, mtWarning, {mbOK}, {QString::number(n)});
        return -2;
    }
    if (saved == DiscSaving::WriteFailed) {
        ShowUserMessage(MessageText(208, {QString::number(n)}) + QStringLiteral("\r\n") +
                            TranslateText(r.Meldung) + QStringLiteral(": ") + r.Fehlertext,
                        mtError, {mbOK});
        return r.Ergebnis;
    }
    // The disc is emptied only after the write has succeeded, so a failed one keeps its data for
    // another try. The flag then tells this empty disc from one that was never evaluated.
    d.Clear();
    m_gespeichert[std::size_t(n - 1)] = true;
    showRow(n);
    return 0;
}

// Ends what bbSpeichernClick began. After a complete save the window is ready for the next scan.
// Otherwise saving and discarding are offered again, while bbAuswerten stays locked because
// unsaved results remain.
void TfoSchaublattAuswertung::updateButtonsAfterSave(bool alle)
{
    if (alle) {
        bbAuswerten->setEnabled(true);
        bbSpeichern->setEnabled(false);
        bbVerwerfen->setEnabled(false);
        for (QToolButton *b : sbSB)
            b->setEnabled(m_param.Scannertyp > 0);
    } else {
        bbSpeichern->setEnabled(true);
        bbVerwerfen->setEnabled(true);
    }
    bbSBImport->setEnabled(true);
    if (bbClose)
        bbClose->setEnabled(true);
    // Matches the wait cursor set in bbSpeichernClick, so this method must run exactly once for
    // each save that was started.
    QApplication::restoreOverrideCursor();
}

// The edits can change after the evaluation, so they are checked and copied into the headers once
// more before anything is written. An error ends the method before the cursor and buttons are
// touched.
void TfoSchaublattAuswertung::bbSpeichernClick()
{
    if (!CheckPlausibilitaet())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The buttons are locked before the loop because processEvents below would otherwise let a
    // second click start another save inside this one.
    for (QPushButton *b : {bbAuswerten, bbSpeichern, bbVerwerfen, bbSBImport, bbClose})
        if (b)
            b->setEnabled(false);
    bool alle = true;
    try {
        for (int n = 1; n <= m_anzahl; ++n) {
            paVerarbeitung->setText(
                FillMessage(TranslateText("Schaublatt %d wird gespeichert"), {QString::number(n)}));
            paVerarbeitung->setStyleSheet(QStringLiteral("background: cyan"));
            // Lets the label be painted before saveDisc blocks the window.
            QCoreApplication::processEvents();
            // Stops at the first disc that is not stored; the ones after it keep their results and
            // are reached by the next attempt.
            if (saveDisc(n) != 0) {
                alle = false;
                break;
            }
        }
    } catch (...) {
        // Releases the cursor and the buttons before the exception is passed on; otherwise the
        // window would stay locked under a wait cursor.
        updateButtonsAfterSave(true);
        throw;
    }
    paVerarbeitung->clear();
    paVerarbeitung->setStyleSheet(QStringLiteral("background: silver"));
    // A failed disc says so in its message box; a complete save is told here.
    if (alle)
        SetStatusText(FillMessage(m_anzahl == 1 ? TranslateText("%d Schaublatt gespeichert")
                                                : TranslateText("%d Schaublätter gespeichert"),
                                  {QString::number(m_anzahl)}));
    updateButtonsAfterSave(alle);
}

// Results not yet saved are lost here, so the user is asked first.
void TfoSchaublattAuswertung::bbVerwerfenClick()
{
    if (ShowUserMessage(207, mtConfirmation, {mbYes, mbNo}) == mrYes)
        ResetAuswertung();
}

// The detail window works on the disc itself and not on a copy, while m_discs remains the owner.
// showRow enables the button for evaluated discs only.
void TfoSchaublattAuswertung::bbDetailsClick(int n)
{
    TfoSchaublattDetailansicht detail(session(), m_connection, this);
    detail.LoadFormState(true);
    detail.SetFarben(m_farben);
    detail.SetSchaublatt(&Schaublatt(n), 0);
    detail.Execute();
}

void TfoSchaublattAuswertung::bbTwainClick()
{
    SBAuswertung::WaehleScannerquelle(m_inputs.Programmordner);
}

// Hands the import the same folder, reader parameters, colours and picture setting that an
// evaluation uses here. The inputs are moved into the window, so they must not be read after that.
void TfoSchaublattAuswertung::bbSBImportClick()
{
    SchaublattImportInputs in;
    in.Programmordner = m_inputs.Programmordner;
    in.Param = m_param;
    in.Farben = m_farben;
    in.BildSpeichern = m_sb.BildSpeichern;
    TfoSchaublattImport window(session(), m_connection, std::move(in), this);
    window.LoadFormState(true);
    window.Execute();
}
