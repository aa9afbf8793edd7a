/*
 * Assigns a device to a vehicle or a driver, optionally limited to a period, and lists these
 * assignments. Bereich runs through both windows: 0 means vehicle and 1 means driver, and it
 * decides which master list, which ID and which name applies. In the dialog beforeShow fills the
 * three lists, ZeigeSatz and enablePanels look up their IDs in them, and UebernehmeSatz writes the
 * choice back to the record. While ZeigeSatz runs, m_laden mutes the change handlers. A period
 * without a start or end is stored as the limits DatumAbOffen and DatumBisOffen of the table
 * class, and the overview uses the same limits for its date texts.
 */
#include "fo_ZuweisungsUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "assignment_pickers.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_GeraeteUebersicht.h"
#include "fo_Geraete_logic.h"
#include "sectiondateedit.h"
#include "sub_edit_result.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** Roles of the master lists' items beside the ID (Qt::UserRole). */
enum : int { RolleA = Qt::UserRole + 1, RolleB };

QComboBox *Liste(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(260);
    return c;
}

QToolButton *Picker(QWidget *parent, const char *name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    return b;
}

// Returns the first entry whose data in this role equals the value, or -1. The comparison is
// exact, so callers pass trimmed text.
int Position(const QComboBox *c, const QVariant &wert, int rolle)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i, rolle) == wert)
            return i;
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Assignment dialog
// ---------------------------------------------------------------------------------------------

TfoEditZuweisung::TfoEditZuweisung(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection)
    : TelematicsEditDialog(session, parent, connection)
{
    setObjectName(QStringLiteral("foEditZuweisung"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Zuweisungen [03061]"));
    CaptionStart = windowTitle();
    edBezeichnung = new QLineEdit(paKopf);
    edBezeichnung->setObjectName(QStringLiteral("edBezeichnung"));
    edBezeichnung->setMaxLength(80);
    edKuerzel = new QLineEdit(paKopf);
    edKuerzel->setObjectName(QStringLiteral("edKuerzel"));
    edKuerzel->setMaxLength(20);
    m_kopf->addRow(Tr("Zuweisungsname"), edBezeichnung);
    m_kopf->addRow(Tr("Kürzel"), edKuerzel);
    auto *g = new QGridLayout(paFelder);
    g->setContentsMargins(0, 0, 0, 0);
    rbFahrzeug = new QRadioButton(Tr("Kennzeichen"), paFelder);
    rbFahrzeug->setObjectName(QStringLiteral("rbFahrzeug"));
    rbFahrer = new QRadioButton(Tr("Name"), paFelder);
    rbFahrer->setObjectName(QStringLiteral("rbFahrer"));
    // Set before the signals are connected, so this default does not count as a change. Both
    // buttons share one parent and exclude each other, which is why bereich() needs to look at one
    // of them only.
    rbFahrzeug->setChecked(true);
    cbFahrzeug = Liste(paFelder, "cbFahrzeug");
    cbFahrer = Liste(paFelder, "cbFahrer");
    cbGeraet = Liste(paFelder, "cbGeraet");
    sbFahrzeug = Picker(paFelder, "sbFahrzeug");
    sbFahrer = Picker(paFelder, "sbFahrer");
    sbGeraet = Picker(paFelder, "sbGeraet");
    g->addWidget(rbFahrzeug, 0, 0);
    g->addWidget(cbFahrzeug, 0, 1, 1, 3);
    g->addWidget(sbFahrzeug, 0, 4);
    g->addWidget(rbFahrer, 1, 0);
    g->addWidget(cbFahrer, 1, 1, 1, 3);
    g->addWidget(sbFahrer, 1, 4);
    g->addWidget(new QLabel(Tr("Gerät"), paFelder), 2, 0);
    g->addWidget(cbGeraet, 2, 1, 1, 3);
    g->addWidget(sbGeraet, 2, 4);
    cbGueltigVon = new QCheckBox(Tr("gültig von"), paFelder);
    cbGueltigVon->setObjectName(QStringLiteral("cbGueltigVon"));
    cbGueltigBis = new QCheckBox(Tr("gültig bis"), paFelder);
    cbGueltigBis->setObjectName(QStringLiteral("cbGueltigBis"));
    edDatumVon = new SectionDateEdit(paFelder);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new SectionDateEdit(paFelder);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    edZeitVon = new SectionTimeEdit(paFelder);
    edZeitVon->setObjectName(QStringLiteral("edZeitVon"));
    edZeitBis = new SectionTimeEdit(paFelder);
    edZeitBis->setObjectName(QStringLiteral("edZeitBis"));
    for (QDateEdit *d : {edDatumVon, edDatumBis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    for (QTimeEdit *t : {edZeitVon, edZeitBis})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    g->addWidget(cbGueltigVon, 3, 0);
    g->addWidget(edDatumVon, 3, 1);
    g->addWidget(edZeitVon, 3, 2);
    g->addWidget(cbGueltigBis, 4, 0);
    g->addWidget(edDatumBis, 4, 1);
    g->addWidget(edZeitBis, 4, 2);
    m_aussen->addWidget(paKopf);
    m_aussen->addWidget(paFelder);
    m_aussen->addStretch(1);

    // Common end of the change handlers. During ZeigeSatz it does nothing, as filling the fields
    // would otherwise mark the record as changed; ZeigeSatz calls steuerung() itself afterwards.
    const auto geaendert = [this] {
        if (m_laden)
            return;
        steuerung();
        SatzGeaendert();
    };
    // textEdited and activated report user input only, whereas toggled, timeChanged and
    // dateChanged also fire when code sets a value. Those are the signals that need m_laden.
    for (QLineEdit *e : {edBezeichnung, edKuerzel})
        connect(e, &QLineEdit::textEdited, this, geaendert);
    for (QComboBox *c : {cbFahrzeug, cbFahrer, cbGeraet})
        connect(c, &QComboBox::activated, this, geaendert);
    for (QRadioButton *r : {rbFahrzeug, rbFahrer})
        connect(r, &QRadioButton::toggled, this, geaendert);
    for (QTimeEdit *t : {edZeitVon, edZeitBis})
        connect(t, &QTimeEdit::timeChanged, this, geaendert);
    // A new start begins at the start of its day, a new end ends with its day.
    connect(edDatumVon, &QDateEdit::dateChanged, this, [this, geaendert] {
        // Only a change by the user resets the time; when a record is loaded, its stored time must
        // survive. Choosing a new start day gives 00:00:00, and a new end day gives 23:59:59.999,
        // so start and end on the same day cover that whole day.
        if (!m_laden)
            edZeitVon->setTime(QTime(0, 0));
        geaendert();
    });
    connect(edDatumBis, &QDateEdit::dateChanged, this, [this, geaendert] {
        if (!m_laden)
            edZeitBis->setTime(QTime(23, 59, 59, 999));
        geaendert();
    });
    connect(cbGueltigVon, &QCheckBox::toggled, this, [this, geaendert] {
        if (!m_laden)
            edZeitVon->setTime(QTime(0, 0));
        geaendert();
    });
    connect(cbGueltigBis, &QCheckBox::toggled, this, [this, geaendert] {
        if (!m_laden)
            edZeitBis->setTime(QTime(23, 59, 59, 999));
        geaendert();
    });
    edBezeichnung->installEventFilter(this);
    // Entering an empty name field fills in a suggestion, but only when both a master record and a
    // device are selected, because the suggestion is built from their texts. Text already present
    // is left alone. With this as context object the connection to the application ends with the
    // dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        if (jetzt == edBezeichnung && edBezeichnung->text().trimmed().isEmpty() && Bereit &&
            edBezeichnung->isEnabled() && stammliste()->currentIndex() >= 0 &&
            cbGeraet->currentIndex() >= 0)
            edBezeichnung->setText(vorschlag());
    });
    connect(sbFahrzeug, &QToolButton::clicked, this, [this] { waehle(0); });
    connect(sbFahrer, &QToolButton::clicked, this, [this] { waehle(1); });
    connect(sbGeraet, &QToolButton::clicked, this, [this] { waehle(2); });
    resize(600, 470);
    setFixedHeight(470);
}

// Only the device ID is used. A value above 0 selects and locks the device of a new assignment, so
// a record without a device ID lifts the preset.
void TfoEditZuweisung::SetPreset(const TRecZuweisungen &preset)
{
    m_presetGeraet = preset.ID_Geraet;
}

int TfoEditZuweisung::bereich() const
{
    return rbFahrer->isChecked() ? 1 : 0;
}

// The list that belongs to the chosen kind. The other list keeps its selection, but that selection
// is neither checked nor stored.
QComboBox *TfoEditZuweisung::stammliste() const
{
    return bereich() == 1 ? cbFahrer : cbFahrzeug;
}

// Works on the first text of each entry (RolleA) and not on the visible text, which joins two
// values. A list without a selection contributes an empty text.
QString TfoEditZuweisung::vorschlag() const
{
    return ZuweisungVorschlag(cbGeraet->currentData(RolleA).toString(), bereich(),
                              cbFahrzeug->currentData(RolleA).toString(),
                              cbFahrer->currentData(RolleA).toString());
}

// Loads the three lists anew. This has to happen before ZeigeSatz and enablePanels, since findData
// on an unfilled list finds nothing and the selection would be lost.
void TfoEditZuweisung::beforeShow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a tenant the lists are requested for tenant number 0.
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    const auto lade = [&](QComboBox *c, ZuweisungsListe liste) {
        const QSignalBlocker block(c);
        c->clear();
        for (const ZuweisungsListenEintrag &e :
             ZuweisungsListenEintraege(m_connection, liste, mandant, AccessList)) {
            // The visible text is A and B with two blanks between them, and the ID is the item
            // data. A and B are also kept singly: A "X1" and B "Y2" show as "X1  Y2", while
            // waehle() can still compare "Y2" alone.
            c->addItem(e.A + QStringLiteral("  ") + e.B, e.ID);
            c->setItemData(c->count() - 1, e.A, RolleA);
            c->setItemData(c->count() - 1, e.B, RolleB);
        }
        // An empty list ends at -1, which PruefeSatz and UebernehmeSatz read as nothing selected.
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    };
    lade(cbFahrer, ZuweisungsListe::Fahrer);
    lade(cbFahrzeug, ZuweisungsListe::Fahrzeug);
    lade(cbGeraet, ZuweisungsListe::Geraet);
    QApplication::restoreOverrideCursor();
}

void TfoEditZuweisung::enablePanels(bool admin, bool)
{
    // The preset applies to new assignments only. If the device is not in the list, the selection
    // stays as it was, yet steuerung() locks the list all the same.
    if (admin && Modus == smNew && m_presetGeraet > 0) {
        const int i = cbGeraet->findData(m_presetGeraet);
        if (i >= 0)
            cbGeraet->setCurrentIndex(i);
    }
    steuerung();
    if (admin)
        stammliste()->setFocus();
}

// Derives the enabled state of the fields from the radio buttons, the preset and the two check
// boxes. It changes no values, so it can be called again after each change.
void TfoEditZuweisung::steuerung()
{
    const bool fahrer = bereich() == 1;
    cbFahrer->setEnabled(fahrer);
    sbFahrer->setEnabled(fahrer);
    cbFahrzeug->setEnabled(!fahrer);
    sbFahrzeug->setEnabled(!fahrer);
    const bool preset = Modus == smNew && m_presetGeraet > 0;
    cbGeraet->setEnabled(!preset);
    sbGeraet->setEnabled(!preset);
    edDatumVon->setEnabled(cbGueltigVon->isChecked());
    edZeitVon->setEnabled(cbGueltigVon->isChecked());
    edDatumBis->setEnabled(cbGueltigBis->isChecked());
    edZeitBis->setEnabled(cbGueltigBis->isChecked());
}

// Both comparisons are strict: a value equal to one of the open limits counts as not set. The box
// is then unticked and the fields show the current date and time, which gives the user a sensible
// start when ticking the box later.
void TfoEditZuweisung::zeigeGrenze(double wert, QCheckBox *box, QDateEdit *datum, QTimeEdit *zeit)
{
    const bool gesetzt = wert > m_tabelle->DatumAbOffen && wert < m_tabelle->DatumBisOffen;
    box->setChecked(gesetzt);
    const QDateTime t = gesetzt ? DateTimeToQDateTime(wert) : QDateTime::currentDateTime();
    datum->setDate(t.date());
    zeit->setTime(t.time());
}

void TfoEditZuweisung::ZeigeSatz()
{
    // Must be set before the first field changes and be cleared only after the last one. In
    // between, the date and check box handlers would reset the stored times to the start or end of
    // the day and report a change.
    m_laden = true;
    const TRecZuweisungen &r = m_tabelle->Rec;
    edBezeichnung->setText(r.Bezeichnung.trimmed());
    edKuerzel->setText(r.Kuerzel.trimmed());
    (r.Bereich == 1 ? rbFahrer : rbFahrzeug)->setChecked(true);
    QComboBox *liste = r.Bereich == 1 ? cbFahrer : cbFahrzeug;
    // An ID that is not in the list falls back to the first entry, or to -1 if the list is empty.
    // The device below is treated the same way.
    const int s = liste->findData(r.ID_Stammsatz);
    liste->setCurrentIndex(s >= 0 ? s : (liste->count() > 0 ? 0 : -1));
    const int d = cbGeraet->findData(r.ID_Geraet);
    cbGeraet->setCurrentIndex(d >= 0 ? d : (cbGeraet->count() > 0 ? 0 : -1));
    zeigeGrenze(r.DatumAb, cbGueltigVon, edDatumVon, edZeitVon);
    zeigeGrenze(r.DatumBis, cbGueltigBis, edDatumBis, edZeitBis);
    m_laden = false;
    // The handlers were muted while loading, so the enabled states are brought up to date here.
    steuerung();
}

void TfoEditZuweisung::UebernehmeSatz()
{
    TRecZuweisungen &r = m_tabelle->Rec;
    r.Bezeichnung = edBezeichnung->text().trimmed();
    r.Kuerzel = edKuerzel->text().trimmed();
    r.Bereich = bereich();
    // Only the list of the chosen kind supplies the ID, and without a selection 0 is stored.
    // ID_Stammsatz therefore has a meaning only together with Bereich.
    r.ID_Stammsatz = stammliste()->currentIndex() >= 0 ? stammliste()->currentData().toInt() : 0;
    r.ID_Geraet = cbGeraet->currentIndex() >= 0 ? cbGeraet->currentData().toInt() : 0;
    // The counterpart of zeigeGrenze: an unticked box stores the open limit, whatever date its
    // disabled fields show. Loading and storing an open period thus gives the same limits again.
    r.DatumAb = cbGueltigVon->isChecked()
                    ? QDateTimeToDateTime(QDateTime(edDatumVon->date(), edZeitVon->time()))
                    : m_tabelle->DatumAbOffen;
    r.DatumBis = cbGueltigBis->isChecked()
                     ? QDateTimeToDateTime(QDateTime(edDatumBis->date(), edZeitBis->time()))
                     : m_tabelle->DatumBisOffen;
}

bool TfoEditZuweisung::PruefeSatz()
{
    ClearFehler();
    const auto fehler = checkAssignment(bereich(), stammliste()->currentIndex() >= 0,
                                        cbGeraet->currentIndex() >= 0, edBezeichnung->text());
    for (const GeraeteFehler &f : fehler) {
        // For this error the name field is filled with the suggestion first and the error is shown
        // afterwards, so the user can look at the suggested name before saving again.
        if (f.Nummer == 229)
            edBezeichnung->setText(vorschlag());
        ZeigeTelematikFehler(*this, f);
    }
    return KeineFehler();
}

// Lets the user pick an entry in a separate overview and selects it in the matching list: 0 picks
// a vehicle, 1 a driver, and other values a device. The ID stays 0 if nothing was taken over, and
// then neither the list nor the record changes.
void TfoEditZuweisung::waehle(int picker)
{
    int id = 0;
    // Runs an overview as a picker. The settings must be made before Execute, and only a result of
    // 1 counts as a choice; otherwise the ID remains 0.
    const auto lauf = [&](TfoAbsUebersichtBasis &w) {
        w.SetUebernahme(true);
        w.MenueAktiv = false;
        w.MandantGebunden = true;
        if (w.Execute() == 1)
            id = w.GetID();
    };
    if (picker == 0) {
        // The picker is fetched from AssignmentPickers and called only if one is set; without one
        // the ID stays 0.
        if (const AssignmentPickers::Picker pick = AssignmentPickers::VehiclePicker())
            id = pick(*this, m_connection);
        tuFahrzeuge t(m_connection);
        t.ID = id;
        // The comma expression reads the record first and then tests its error code. Because of
        // the check for id > 0 in front, nothing is read when the user cancelled.
        if (id > 0 && (t.ReadSatz(), t.GetFehlercode() == 0)) {
            const int i = Position(cbFahrzeug, t.Rec.RegNr.trimmed(), RolleA);
            if (i >= 0)
                cbFahrzeug->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, so the change has to be reported here by
            // hand.
            SatzGeaendert();
        }
    } else if (picker == 1) {
        if (const AssignmentPickers::Picker pick = AssignmentPickers::DriverCardPicker())
            id = pick(*this, m_connection);
        // The picker returns the ID of a card, while the list holds the IDs from the driver list.
        // The entry is therefore searched by last name and first name together, and the first
        // match wins.
        tuKarten t(m_connection);
        t.ID = id;
        if (id > 0 && (t.ReadSatz(), t.GetFehlercode() == 0)) {
            for (int i = 0; i < cbFahrer->count(); ++i)
                if (cbFahrer->itemData(i, RolleA).toString() == t.Rec.Nachname.trimmed() &&
                    cbFahrer->itemData(i, RolleB).toString() == t.Rec.Vorname.trimmed()) {
                    cbFahrer->setCurrentIndex(i);
                    break;
                }
            SatzGeaendert();
        }
    } else {
        TfoGeraeteUebersicht w(session(), this, m_connection);
        lauf(w);
        tuGeraete t(m_connection);
        t.ID = id;
        if (id > 0 && (t.ReadSatz(), t.GetFehlercode() == 0)) {
            // Devices are matched by identification, which is compared with the second text of the
            // entry (RolleB); vehicles use the first one.
            const int i = Position(cbGeraet, t.Rec.Identifikation.trimmed(), RolleB);
            if (i >= 0)
                cbGeraet->setCurrentIndex(i);
            SatzGeaendert();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Assignments overview
// ---------------------------------------------------------------------------------------------

TfoZuweisungsUebersicht::TfoZuweisungsUebersicht(const WindowSession &session, QWidget *parent,
                                                 THvbConnection *connection)
    : OverviewWithEditWindow(session, parent, connection,
                             {0,
                              {{"BEZEICHNUNG", "Zuweisungsname"},
                               {"CALCDATUMAB", "gültig ab"},
                               {"CALCDATUMBIS", "gültig bis"},
                               {"BEZ_GERAET", "Gerätename"},
                               {"REGNR", "Fahrzeug"},
                               {"CALCNACHVORNAME", "Fahrername"}},
                              0,
                              true})
{
    setObjectName(QStringLiteral("foZuweisungsUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Zuweisungen [03060]"));
    CaptionStart = windowTitle();
    // This table object serves only to read the two open limits, which the date columns need later
    // for each row.
    const tuZuweisungen grenzen(m_connection);
    m_offenAb = grenzen.DatumAbOffen;
    m_offenBis = grenzen.DatumBisOffen;
    dsDaten->CalcFields = QStringList{QStringLiteral("calcDatumAb"), QStringLiteral("calcDatumBis"),
                                      QStringLiteral("calcNachVorname")};
    // Returns a date column as a number, whatever type the database delivers. A double is taken as
    // it is; a date or an ISO text is converted through QDateTime; anything else is read as a
    // number, so an integer 45000 gives 45000.0.
    const auto datum = [this](int zeile, const char *feld) {
        const QVariant v = dsDaten->Value(zeile, QLatin1String(feld));
        if (v.metaType().id() == QMetaType::Double)
            return v.toDouble();
        QDateTime t = v.toDateTime();
        if (!t.isValid())
            t = QDateTime::fromString(v.toString().trimmed(), Qt::ISODateWithMs);
        return t.isValid() ? QDateTimeToDateTime(t) : v.toDouble();
    };
    // Supplies the text of the three computed columns from the raw columns of the same row. The
    // start is compared with the lower open limit and the end with the upper one, so the two must
    // not be swapped.
    dsDaten->DisplayText = [this, datum](const QString &feld, int zeile) -> QVariant {
        if (feld == QLatin1String("calcDatumAb"))
            return ZuweisungDatumText(datum(zeile, "DatumAb"), m_offenAb);
        if (feld == QLatin1String("calcDatumBis"))
            return ZuweisungDatumText(datum(zeile, "DatumBis"), m_offenBis);
        if (feld == QLatin1String("calcNachVorname"))
            return ZuweisungNachVorname(
                dsDaten->Value(zeile, QStringLiteral("Bereich")).toInt(),
                dsDaten->Value(zeile, QStringLiteral("Nachname")).toString(),
                dsDaten->Value(zeile, QStringLiteral("Vorname")).toString());
        return {};
    };
    // The select joins both master tables whatever the kind: the cell that does not apply is
    // painted over.
    dsDaten->Background = [this](const QString &feld, int zeile) -> QVariant {
        const int bereich = dsDaten->Value(zeile, QStringLiteral("Bereich")).toInt();
        // A driver row (Bereich 1) gets a grey vehicle cell and a vehicle row (Bereich 0) a grey
        // driver cell. The name of the Regnr column is compared without regard to case.
        if ((bereich == 1 && feld.compare(QLatin1String("Regnr"), Qt::CaseInsensitive) == 0) ||
            (bereich == 0 && feld == QLatin1String("calcNachVorname")))
            return QColor(0xC0, 0xC0, 0xC0);
        return {};
    };
    // The six columns and the six search fields have the same order, so the column number is used
    // directly as the search field index. Moving a column means changing both lists.
    sucheNachTitel(
        {"BEZEICHNUNG", "CALCDATUMAB", "CALCDATUMBIS", "BEZ_GERAET", "REGNR", "CALCNACHVORNAME"},
        [](int spalte) { return spalte; });
    resize(760, 480);
}

void TfoZuweisungsUebersicht::showEvent(QShowEvent *event)
{
    TfoAbsUebersichtBasis::showEvent(event);
    if (NeuBeimAnzeigen) {
        // The flag is cleared before the call, so showing the window again does not open a second
        // new record. The zero timer lets the show event finish first; Neu() then runs from the
        // event loop with the window already shown.
        NeuBeimAnzeigen = false;
        QTimer::singleShot(0, this, [this] { Neu(); });
    }
}

void TfoZuweisungsUebersicht::SetSuchfeld(int index)
{
    waehleSuchfeld(std::clamp(index, 0, 5), GetZuweisungSuchfeld(index));
}

QString TfoZuweisungsUebersicht::GetSQL()
{
    return ZuweisungsUebersichtSQL(m_connection->dialect().has(SqlDialect::Capability::Embedded),
                                   GetWhere(), Suchfeld, Sortierung == 2, AccessList);
}

// Without an active access list, or with no rows, the default rights are returned. Without a
// current row the first row counts, which is possible only because the empty list was ruled out
// before.
TelematikRechte TfoZuweisungsUebersicht::rechte()
{
    if (!AccessList.Active() || ListEmpty())
        return {};
    // The row takes the rights of its device.
    const int zeile = std::max(0, dgDaten->currentIndex().row());
    return geraeteRechte(dsDaten->Value(zeile, QStringLiteral("ID_Geraet")).toInt(),
                         RechteZuweisungen);
}

void TfoZuweisungsUebersicht::oeffnen(std::uint8_t modus, int id)
{
    const TelematikRechte r = rechte();
    if (!erlaubt(modus, r))
        return;
    TfoEditZuweisung *e = Edit();
    // An empty record replaces the preset held by the dialog, so that a device set by an earlier
    // caller is not selected and locked again. This has to come before zeigeSatz.
    e->SetPreset(TRecZuweisungen());
    zeigeSatz(*e, modus, id, r);
}
