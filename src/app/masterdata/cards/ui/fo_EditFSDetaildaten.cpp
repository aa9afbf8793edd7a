/*
 * Lets a user edit the validity dates and restriction text of one licence class belonging to one
 * card. The caller passes the card, class and licence texts in an FSKlassenAuswahl, and the row is
 * found from card and class instead of a row id. Data runs from LeseSatz into m_tabelle, through
 * ZeigeSatz into the fields, back through UebernehmeSatz, and out through InsertSatz or
 * UpdateSatz. ZeigeModus creates m_tabelle, so it has to run before any of those methods.
 */
#include "fo_EditFSDetaildaten.h"

#include "HvbMain.h"
#include "main_connection.h"
#include "sectiondateedit.h"
#include "sub_edit_result.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Stands for "no date" in the two date fields. It is also their minimum, so a real date has to be
// later than 1 January 1900.
const QDate LeerDatum(1900, 1, 1);

QLineEdit *Anzeige(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// Builds a date field that can look empty. Qt shows the special value text whenever the value
// equals the minimum, so minimum date and initial date must both be LeerDatum.
QDateEdit *Datum(QWidget *parent, const char *name)
{
    auto *e = new SectionDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setMinimumDate(LeerDatum);
    // The text has to be a blank and not an empty string, because Qt treats an empty special value
    // as "feature off" and would then display 01.01.1900.
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(LeerDatum);
    return e;
}

// Converts the field to the stored number, at midnight so that no time of day gets in. A blank
// field gives 0, which Setze turns back into a blank field.
double Wert(const QDateEdit *e)
{
    return e->date() > LeerDatum ? QDateTimeToDateTime(QDateTime(e->date(), QTime(0, 0))) : 0;
}

// Counterpart of Wert. Numbers up to 10 count as "no date": 0 leads to LeerDatum and a blank
// field, and Wert then returns 0 again, so an untouched empty date stays 0 in the record.
void Setze(QDateEdit *e, double wert)
{
    e->setDate(wert > 10 ? DateTimeToQDateTime(wert).date() : LeerDatum);
}

} // namespace

// Builds the widgets by hand inside paSatzDaten. The change signals are connected last, after the
// date fields have received their blank start value, so construction itself does not report a
// changed record.
TfoEditFSDetaildaten::TfoEditFSDetaildaten(const WindowSession &session,
                                           const FSKlassenAuswahl &auswahl, QWidget *parent,
                                           THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_auswahl(auswahl),
      m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditFSDetaildaten"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Führerscheindaten [03014]"));
    CaptionStart = windowTitle();
    auto *aussen = new QVBoxLayout(paSatzDaten);
    auto *fahrer = new QGroupBox(Tr("Fahrer"), paSatzDaten);
    auto *ff = new QFormLayout(fahrer);
    edKartennummer = Anzeige(fahrer, "edKartennummer");
    edNachname = Anzeige(fahrer, "edNachname");
    edVorname = Anzeige(fahrer, "edVorname");
    edGebDatum = Anzeige(fahrer, "edGebDatum");
    edAusgeber = Anzeige(fahrer, "edAusgeber");
    ff->addRow(Tr("Kartennummer"), edKartennummer);
    ff->addRow(Tr("Nachname"), edNachname);
    ff->addRow(Tr("Vorname"), edVorname);
    ff->addRow(Tr("Geburtsdatum"), edGebDatum);
    ff->addRow(Tr("Ausstellende Behörde"), edAusgeber);
    auto *fs = new QGroupBox(Tr("Führerschein"), paSatzDaten);
    auto *fsf = new QFormLayout(fs);
    edFSAusgeber = Anzeige(fs, "edFSAusgeber");
    edFSAusgabeland = Anzeige(fs, "edFSAusgabeland");
    edFSNummer = Anzeige(fs, "edFSNummer");
    fsf->addRow(Tr("Ausgeber"), edFSAusgeber);
    fsf->addRow(Tr("Ausgabeland"), edFSAusgabeland);
    fsf->addRow(Tr("Nummer"), edFSNummer);
    aussen->addWidget(fahrer);
    aussen->addWidget(fs);

    pcDaten = new QTabWidget(paSatzDaten);
    pcDaten->setObjectName(QStringLiteral("pcDaten"));
    paDatenFS = new QWidget(pcDaten);
    paDatenFS->setObjectName(QStringLiteral("paDatenFS"));
    auto *g = new QGridLayout(paDatenFS);
    paFSKlasse = new QLabel(paDatenFS);
    paFSKlasse->setObjectName(QStringLiteral("paFSKlasse"));
    paFSKlasse->setFrameShape(QFrame::Panel);
    paFSKlasse->setAlignment(Qt::AlignCenter);
    imFSKlasse = new QLabel(paDatenFS);
    imFSKlasse->setObjectName(QStringLiteral("imFSKlasse"));
    edFSGueltigAb = Datum(paDatenFS, "edFSGueltigAb");
    edFSGueltigBis = Datum(paDatenFS, "edFSGueltigBis");
    edFSZusatzangaben = new QLineEdit(paDatenFS);
    edFSZusatzangaben->setObjectName(QStringLiteral("edFSZusatzangaben"));
    edFSZusatzangaben->setMaxLength(50);
    // Adds one row: title, field number in brackets, input widget. Row 0 gives its widget a single
    // column because imFSKlasse takes column 3 there; the other rows span columns 2 and 3.
    const auto zeile = [&](int r, const char *titel, int feld, QWidget *w) {
        g->addWidget(new QLabel(Tr(titel), paDatenFS), r, 0);
        g->addWidget(new QLabel(QStringLiteral("(%1)").arg(feld), paDatenFS), r, 1);
        g->addWidget(w, r, 2, 1, r == 0 ? 1 : 2);
    };
    zeile(0, "Fahrerlaubnisklasse", 9, paFSKlasse);
    g->addWidget(imFSKlasse, 0, 3);
    zeile(1, "Erteilungsdatum", 10, edFSGueltigAb);
    zeile(2, "Gültig bis", 11, edFSGueltigBis);
    zeile(3, "Beschränkungen/Zusatzangaben", 12, edFSZusatzangaben);
    g->setColumnStretch(2, 1);
    // Row 4 holds no widget. It takes up the spare height, so the four input rows stay together at
    // the top.
    g->setRowStretch(4, 1);
    pcDaten->addTab(paDatenFS, Tr("Allgemein"));
    auto *weiterbildung = new QWidget(pcDaten);
    weiterbildung->setObjectName(QStringLiteral("tsWeiterbildung"));
    pcDaten->addTab(weiterbildung, Tr("Weiterbildung"));
    aussen->addWidget(pcDaten, 1);
    connect(edFSGueltigAb, &QDateEdit::dateChanged, this, [this] { SatzGeaendert(); });
    connect(edFSGueltigBis, &QDateEdit::dateChanged, this, [this] { SatzGeaendert(); });
    connect(edFSZusatzangaben, &QLineEdit::textChanged, this, [this] { SatzGeaendert(); });
    resize(560, 532);
}

TfoEditFSDetaildaten::~TfoEditFSDetaildaten() = default;

// Passes 0 as the id because the caller does not know the row; LeseSatz looks it up and sets
// SatzID. The mode is edit even for a class without a row, and UpdateSatz sorts that case out on
// saving.
int TfoEditFSDetaildaten::Execute()
{
    SetModus(smEdit);
    return TfoAbsCustomSubEdit::Execute(0);
}

// Hides the tab bar, which leaves only the first page reachable, and sets the height back to 532
// after the base class has handled the event. The width is kept as it is.
void TfoEditFSDetaildaten::showEvent(QShowEvent *event)
{
    TfoAbsCustomSubEdit::showEvent(event);
    pcDaten->tabBar()->hide();
    resize(width(), 532);
}

// Fills the read-only header. The card is read afresh by its id, and if that read reports an error
// the five driver fields are emptied. The licence fields come from m_auswahl and are filled either
// way.
void TfoEditFSDetaildaten::fuelleKopf()
{
    tuKarten karten(m_connection);
    karten.ID = m_auswahl.Karte;
    karten.ReadSatz();
    const bool da = karten.GetFehlercode() == 0;
    edKartennummer->setText(da ? karten.Rec.Kartennummer.trimmed() : QString());
    edNachname->setText(da ? karten.Rec.Nachname.trimmed() : QString());
    edVorname->setText(da ? karten.Rec.Vorname.trimmed() : QString());
    edGebDatum->setText(da ? DatumToStrLeer(karten.Rec.GebDatum) : QString());
    edAusgeber->setText(da ? karten.Rec.Ausgeber.trimmed() : QString());
    edFSAusgeber->setText(m_auswahl.Ausgeber);
    edFSAusgabeland->setText(m_auswahl.Ausgabeland);
    edFSNummer->setText(m_auswahl.Nummer);
}

void TfoEditFSDetaildaten::ZeigeModus()
{
    // Created on first use and kept afterwards, so a later mode change does not discard the record
    // already loaded.
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuEditFSDetaildaten>(m_connection);
    TfoAbsCustomSubEdit::ZeigeModus();
    fuelleKopf();
    pcDaten->setCurrentIndex(0);
    pcDaten->setTabEnabled(1, false);
    paDatenFS->setEnabled(Modus != smDelete);
    if (Modus == smEdit)
        edFSGueltigAb->setFocus();
}

// Looks up the row by card and class. A result above 0 is the row's id and goes into both SatzID
// and the table object. Otherwise the record is initialised a second time, so nothing from the
// failed lookup reaches the fields.
void TfoEditFSDetaildaten::LeseSatz()
{
    m_tabelle->InitSatz();
    m_tabelle->ID = 0;
    const int id = m_tabelle->ReadByKlasse(m_auswahl.Karte, m_auswahl.Klasse);
    if (id > 0) {
        SatzID = id;
        m_tabelle->ID = id;
    } else {
        m_tabelle->InitSatz();
    }
}

// Setting the fields fires the change signals connected in the constructor, so Bereit is lowered
// meanwhile. The earlier value is put back instead of a plain true, which keeps the state of a
// caller that had already lowered it.
void TfoEditFSDetaildaten::ZeigeSatz()
{
    const bool bereit = Bereit;
    Bereit = false;
    paFSKlasse->setText(m_auswahl.Klasse);
    imFSKlasse->setPixmap(m_auswahl.Bild);
    Setze(edFSGueltigAb, m_tabelle->Rec.FSGueltigAb);
    Setze(edFSGueltigBis, m_tabelle->Rec.FSGueltigBis);
    edFSZusatzangaben->setText(m_tabelle->Rec.FSZusatzangaben.trimmed());
    Bereit = bereit;
}

void TfoEditFSDetaildaten::UebernehmeSatz()
{
    // Text that is not a number becomes 0 through toInt, and UpdateSatz treats an id of 0 as "no
    // row yet".
    m_tabelle->ID = edID ? edID->text().toInt() : SatzID;
    TRecEditFSDetaildaten &r = m_tabelle->Rec;
    // Card and class are written from the selection and not from a field, so a record about to be
    // inserted carries its key.
    r.ID_Karte = m_auswahl.Karte;
    r.FSKlasse = m_auswahl.Klasse;
    r.FSGueltigAb = Wert(edFSGueltigAb);
    r.FSGueltigBis = Wert(edFSGueltigBis);
    r.FSZusatzangaben = edFSZusatzangaben->text();
}

// Has no rules of its own: it clears earlier messages and accepts the input, blank dates included.
bool TfoEditFSDetaildaten::PruefeSatz()
{
    ClearFehler();
    return true;
}

void TfoEditFSDetaildaten::InsertSatz()
{
    TRecEditFSDetaildaten &r = m_tabelle->Rec;
    r.ErfDatum = Now();
    r.ErfBenutzer = RecBenutzer.Benutzer;
    // Copies the creation time instead of calling Now() again, so both stamps of a new row are
    // identical.
    r.UpdDatum = r.ErfDatum;
    r.UpdBenutzer = RecBenutzer.Benutzer;
    m_tabelle->InsertSatz();
    TakeSaveResult(*this, *m_tabelle);
}

// Saves a changed row, or switches to insert when the id taken over by UebernehmeSatz is not
// positive. The insert path returns early and leaves the export fields alone.
void TfoEditFSDetaildaten::UpdateSatz()
{
    // A class without row yet is saved as a new one.
    if (m_tabelle->ID <= 0) {
        SetModus(smNew);
        InsertSatz();
        return;
    }
    TRecEditFSDetaildaten &r = m_tabelle->Rec;
    r.UpdDatum = Now();
    r.UpdBenutzer = RecBenutzer.Benutzer;
    // Sets the fifteen export fields to 0 with the change, so no value from before the edit
    // survives the update.
    for (int *e : {&r.Export1, &r.Export2, &r.Export3, &r.Export4, &r.Export5, &r.Export6,
                   &r.Export7, &r.Export8, &r.Export9, &r.Export10, &r.Export11, &r.Export12,
                   &r.Export13, &r.Export14, &r.Export15})
        *e = 0;
    m_tabelle->UpdateSatz();
    TakeSaveResult(*this, *m_tabelle);
}
