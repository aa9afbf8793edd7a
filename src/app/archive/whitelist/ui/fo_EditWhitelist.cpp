/*
 * Builds and runs the edit window for one whitelist entry, a card or a vehicle, and reuses it to
 * assign a tenant to many entries at once. For a single entry the record in Eintrag().Tabelle() is
 * the meeting point: LeseSatz or NeuerSatz fills it, ZeigeSatz copies it to the fields and
 * UebernehmeSatz copies the fields back. InsertSatz and UpdateSatz read that record, so
 * PruefeSatz, which calls UebernehmeSatz, has to run before them. The series run takes another
 * path: ExecuteSerienzuweisung shows the caller's list in a table, and bbAktionClick checks the
 * input and starts Serienlauf.
 */
#include "fo_EditWhitelist.h"

#include "HvbMain.h"
#include "fo_WhitelistUebersicht_logic.h"
#include "main_connection.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "window_registry.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLineEdit *Edit(QWidget *parent, const char *name, int laenge, bool nurLesen = false)
{
    auto *e = new QLineEdit(parent);
    // The object name is more than a label: PruefeSatz looks up the field to focus by this name,
    // so renaming a field here means renaming it in the checks too.
    e->setObjectName(QString::fromLatin1(name));
    // A length of 0 keeps Qt's default limit; the read-only display fields use this.
    if (laenge > 0)
        e->setMaxLength(laenge);
    e->setReadOnly(nurLesen);
    return e;
}

QString DatumText(double datum)
{
    // A value of 0 or less stands for "no date" and gives an empty text instead of a formatted
    // day.
    return datum > 0 ? DateTimeToQDateTime(datum).date().toString(QStringLiteral("dd.MM.yyyy"))
                     : QString();
}

QString ZeitText(double zeit)
{
    return zeit > 0 ? DateTimeToQDateTime(zeit).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                    : QString();
}

double DatumWert(const QString &text)
{
    // An untouched date mask returns "..", which does not parse and gives 0, the value DatumText
    // shows as empty. An impossible day such as 31.02.2020 gives 0 as well, while 01.02.2020
    // becomes that day at midnight.
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    return d.isValid() ? QDateTimeToDateTime(QDateTime(d, QTime(0, 0))) : 0;
}

} // namespace

TfoEditWhitelist::TfoEditWhitelist(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditWhitelist"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Verwaltung Whitelist [03031]")));
    auto *layout = new QVBoxLayout(paSatzDaten);
    rcSeiten = new QTabWidget(paSatzDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    rcSeiten->tabBar()->hide(); // one page at a time
    layout->addWidget(rcSeiten);

    tsAllgemein = new QWidget(rcSeiten);
    tsAllgemein->setObjectName(QStringLiteral("tsAllgemein"));
    rcSeiten->addTab(tsAllgemein, TranslateText(QStringLiteral("Allgemein")));
    auto *seite = new QVBoxLayout(tsAllgemein);
    auto *kopf = new QFormLayout;
    // The tenant and number rows go above the tab widget and belong to paSatzDaten, not to a page.
    // They therefore stay visible and usable in the series run, where tsAllgemein is disabled.
    layout->insertLayout(0, kopf);
    edMandant = Edit(paSatzDaten, "edMandant", 4);
    edMandant->setValidator(new QIntValidator(0, 9999, edMandant));
    edMandantName = Edit(paSatzDaten, "edMandantName", 0, true);
    bbMandantSuchen = new QPushButton(QStringLiteral("..."), paSatzDaten);
    bbMandantSuchen->setObjectName(QStringLiteral("bbMandantSuchen"));
    auto *mandant = new QHBoxLayout;
    mandant->addWidget(edMandant);
    mandant->addWidget(bbMandantSuchen);
    mandant->addWidget(edMandantName, 1);
    kopf->addRow(TranslateText(QStringLiteral("Mandant")), mandant);
    edIdentKennung = Edit(paSatzDaten, "edIdentKennung", 13);
    auto *ident = new QHBoxLayout;
    ident->addWidget(edIdentKennung);
    ident->addWidget(new QLabel(
        TranslateText(QStringLiteral("(Stelle 1-13 der Unternehmerkarten-Nr)")), paSatzDaten));
    kopf->addRow(TranslateText(QStringLiteral("Unternehmer-Nr.")), ident);

    paFahrer = new QWidget(tsAllgemein);
    paFahrer->setObjectName(QStringLiteral("paFahrer"));
    auto *fahrer = new QFormLayout(paFahrer);
    edKartenNr = Edit(paFahrer, "edKartenNr", 16);
    bbFahrerSuchen = new QPushButton(TranslateText(QStringLiteral("Fahrer suchen")), paFahrer);
    bbFahrerSuchen->setObjectName(QStringLiteral("bbFahrerSuchen"));
    auto *karte = new QHBoxLayout;
    karte->addWidget(edKartenNr);
    karte->addWidget(bbFahrerSuchen);
    fahrer->addRow(TranslateText(QStringLiteral("Kartennummer")), karte);
    edNachname = Edit(paFahrer, "edNachname", 36);
    edVorname = Edit(paFahrer, "edVorname", 36);
    edGebDatum = Edit(paFahrer, "edGebDatum", 10);
    // The mask fixes the dots and admits digits only; text() leaves out the blanks, so DatumWert
    // sees an incomplete date as one that does not parse.
    edGebDatum->setInputMask(QStringLiteral("99.99.9999;_"));
    edAusgeber = Edit(paFahrer, "edAusgeber", 36);
    fahrer->addRow(TranslateText(QStringLiteral("Nachname")), edNachname);
    fahrer->addRow(TranslateText(QStringLiteral("Vorname")), edVorname);
    fahrer->addRow(TranslateText(QStringLiteral("Geburtsdatum")), edGebDatum);
    fahrer->addRow(TranslateText(QStringLiteral("Ausstellende Behörde")), edAusgeber);
    bbKarteAuslesen = new QPushButton(TranslateText(QStringLiteral("&Karte auslesen")), paFahrer);
    bbKarteAuslesen->setObjectName(QStringLiteral("bbKarteAuslesen"));
    fahrer->addRow(QString(), bbKarteAuslesen);
    seite->addWidget(paFahrer);

    paFahrzeug = new QWidget(tsAllgemein);
    paFahrzeug->setObjectName(QStringLiteral("paFahrzeug"));
    auto *fahrzeug = new QFormLayout(paFahrzeug);
    edKfzNr = Edit(paFahrzeug, "edKfzNr", 13);
    // The VIN is read-only because it follows from the vehicle: it is looked up by registration in
    // ZeigeSatz or taken over from the vehicle overview.
    edKfzVIN = Edit(paFahrzeug, "edKfzVIN", 17, true);
    bbFahrzeugSuchen =
        new QPushButton(TranslateText(QStringLiteral("Fahrzeug suchen")), paFahrzeug);
    bbFahrzeugSuchen->setObjectName(QStringLiteral("bbFahrzeugSuchen"));
    auto *kfz = new QHBoxLayout;
    kfz->addWidget(edKfzNr);
    kfz->addWidget(edKfzVIN, 1);
    kfz->addWidget(bbFahrzeugSuchen);
    fahrzeug->addRow(TranslateText(QStringLiteral("Fahrzeug")), kfz);
    seite->addWidget(paFahrzeug);

    auto *erf = new QFormLayout;
    edErfDatum = Edit(tsAllgemein, "edErfDatum", 0, true);
    edErfBenutzer = Edit(tsAllgemein, "edErfBenutzer", 0, true);
    edUpdDatum = Edit(tsAllgemein, "edUpdDatum", 0, true);
    edUpdBenutzer = Edit(tsAllgemein, "edUpdBenutzer", 0, true);
    auto *neu = new QHBoxLayout;
    neu->addWidget(edErfDatum);
    neu->addWidget(new QLabel(TranslateText(QStringLiteral("von Benutzer")), tsAllgemein));
    neu->addWidget(edErfBenutzer);
    auto *upd = new QHBoxLayout;
    upd->addWidget(edUpdDatum);
    upd->addWidget(new QLabel(TranslateText(QStringLiteral("von Benutzer")), tsAllgemein));
    upd->addWidget(edUpdBenutzer);
    erf->addRow(TranslateText(QStringLiteral("Neuanlage")), neu);
    erf->addRow(TranslateText(QStringLiteral("Ltz. Änderung")), upd);
    seite->addLayout(erf);
    seite->addStretch(1);

    tsSerienaenderung = new QWidget(rcSeiten);
    tsSerienaenderung->setObjectName(QStringLiteral("tsSerienaenderung"));
    rcSeiten->addTab(tsSerienaenderung, TranslateText(QStringLiteral("Serienänderung")));
    auto *serie = new QVBoxLayout(tsSerienaenderung);
    sgDaten = new QTableWidget(tsSerienaenderung);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->verticalHeader()->hide();
    sgDaten->horizontalHeader()->hide();
    serie->addWidget(sgDaten, 1);
    paStatus = new QLabel(tsSerienaenderung);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    serie->addWidget(paStatus);
    pbFortschritt = new QProgressBar(tsSerienaenderung);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    serie->addWidget(pbFortschritt);

    // Upper case where the numbers are upper case.
    for (QLineEdit *e : {edKartenNr, edKfzNr})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            // setText moves the cursor to the end, so its position is saved and put back;
            // otherwise typing in the middle of a number would jump. setText does not emit
            // textEdited, so the handler does not call itself.
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    // textEdited reports typing only. Code that fills these fields with setText has to call
    // SatzGeaendert itself, as the search and card-read methods do.
    for (QLineEdit *e :
         {edMandant, edKartenNr, edNachname, edVorname, edGebDatum, edAusgeber, edKfzNr})
        connect(e, &QLineEdit::textEdited, this, [this]() { SatzGeaendert(); });
    connect(edIdentKennung, &QLineEdit::textEdited, this, [this]() {
        if (edIdentKennung->isEnabled())
            SatzGeaendert();
    });
    // textChanged also fires for setText, so a tenant set by code loads its name and number too.
    // m_zeige holds this back while ZeigeSatz or ExecuteSerienzuweisung fills the field, since
    // both call ZeigeMandant themselves afterwards.
    connect(edMandant, &QLineEdit::textChanged, this, [this]() {
        if (!m_zeige)
            ZeigeMandant();
    });
    connect(edKartenNr, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Emptying the card number by hand also drops the holder's data, so that names of one card
        // are not left beside the number of the next.
        if (t.isEmpty()) {
            edNachname->clear();
            edVorname->clear();
            edGebDatum->clear();
            edAusgeber->clear();
        }
    });
    connect(edKfzNr, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.isEmpty())
            edKfzVIN->clear();
    });
    connect(bbAktion, &QPushButton::clicked, this, [this]() { bbAktionClick(); });
    connect(bbMandantSuchen, &QPushButton::clicked, this, [this]() { bbMandantSuchenClick(); });
    connect(bbFahrerSuchen, &QPushButton::clicked, this, [this]() { bbFahrerSuchenClick(); });
    connect(bbFahrzeugSuchen, &QPushButton::clicked, this, [this]() { bbFahrzeugSuchenClick(); });
    connect(bbKarteAuslesen, &QPushButton::clicked, this, [this]() { bbKarteAuslesenClick(); });
}

// Defined here because the unique_ptr member needs the complete WhitelistEintrag type to delete
// it, and the header only declares that class.
TfoEditWhitelist::~TfoEditWhitelist() = default;

WhitelistEintrag &TfoEditWhitelist::Eintrag()
{
    // Created on first use and then kept, so that reading, checking and saving all work on the
    // same table object and its record.
    if (!m_eintrag)
        m_eintrag = std::make_unique<WhitelistEintrag>(m_connection);
    return *m_eintrag;
}

void TfoEditWhitelist::ZeigeMandant()
{
    QString name, ident;
    // Text that is not a number counts as tenant 0 in this lookup.
    Eintrag().LeseMandant(edMandant->text().toInt(), name, ident);
    edMandantName->setText(name);
    edIdentKennung->setText(ident);
    // The number can be typed only when the tenant has none of its own. A number that came from
    // the tenant is locked.
    edIdentKennung->setEnabled(ident.trimmed().isEmpty());
    // The card-read window is opened for a tenant, so the button needs a tenant number above 0.
    bbKarteAuslesen->setEnabled(edMandant->text().toInt() > 0);
}

void TfoEditWhitelist::ZeigeModus()
{
    // The window object may have been used for a series run before, which leaves the other page
    // showing and tsAllgemein disabled; these lines undo that.
    m_serienliste = nullptr;
    rcSeiten->setCurrentWidget(tsAllgemein);
    tsAllgemein->setEnabled(true);
    tsSerienaenderung->setEnabled(false);
    const bool karte = m_bereich == WhitelistBereich::Karten;
    const bool berechtigt = RecBenutzer.Stufe >= 5000;
    paFahrer->setVisible(karte);
    paFahrzeug->setVisible(!karte);
    bbKarteAuslesen->setVisible(karte && berechtigt && Modus != smDelete);
    // A user below level 5000 may only look at an entry.
    Bearbeitbar = Modus != smEdit || berechtigt;
    TfoAbsCustomSubEdit::ZeigeModus();
    if (Modus == smNew || Modus == smCopy) {
        // A new or copied entry starts with the current tenant, or with an empty field if there is
        // none. A changed text triggers ZeigeMandant through textChanged.
        edMandant->setText(Mandant ? QString::number(Mandant->Rec.Mandant) : QString());
        FocusControl(karte ? edKartenNr : edKfzNr);
    } else if (Modus == smEdit && berechtigt) {
        FocusControl(edMandant);
    }
}

void TfoEditWhitelist::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    tuWhitelistAutoimport &w = Eintrag().Tabelle();
    w.InitSatz();
    w.ID = 0;
    // Set after InitSatz so that initialising the record cannot overwrite the kind of entry.
    w.Rec.Bereich = m_bereich;
    ZeigeSatz();
}

void TfoEditWhitelist::LeseSatz()
{
    tuWhitelistAutoimport &w = Eintrag().Tabelle();
    w.ID = SatzID;
    w.ReadSatz();
    // The change time as read is kept for PruefeSatz, which passes it to the check together with
    // the record.
    m_gelesenAm = w.Rec.UpdDatum;
}

void TfoEditWhitelist::ZeigeSatz()
{
    const TRecWhitelistAutoimport &r = Eintrag().Tabelle().Rec;
    // Without this flag, setting the tenant would already load its data through textChanged, and
    // the explicit ZeigeMandant call below would load it a second time.
    m_zeige = true;
    edKartenNr->setText(r.KartenNr);
    edNachname->setText(r.Nachname);
    edVorname->setText(r.Vorname);
    edGebDatum->setText(DatumText(r.GebDatum));
    edAusgeber->setText(r.Ausgeber);
    edKfzNr->setText(r.KfzNr);
    // The VIN shown comes from a lookup by registration, not from the entry's record.
    edKfzVIN->setText(Eintrag().VINZuKfzNr(r.KfzNr));
    edMandant->setText(r.Mandant > 0 ? QString::number(r.Mandant) : QStringLiteral("0"));
    m_zeige = false;
    // Called directly because textChanged stays silent when the tenant text is the same as before.
    // It also fills edIdentKennung, so the number shown is the tenant's.
    ZeigeMandant();
    edErfDatum->setText(ZeitText(r.ErfDatum));
    edErfBenutzer->setText(r.ErfBenutzer);
    edUpdDatum->setText(ZeitText(r.UpdDatum));
    edUpdBenutzer->setText(r.UpdBenutzer);
}

void TfoEditWhitelist::UebernehmeSatz()
{
    tuWhitelistAutoimport &w = Eintrag().Tabelle();
    // Only an edit keeps the ID of the stored entry; every other mode works with 0.
    w.ID = Modus == smEdit ? SatzID : 0;
    TRecWhitelistAutoimport &r = w.Rec;
    r.KartenNr = edKartenNr->text();
    r.Nachname = edNachname->text();
    r.Vorname = edVorname->text();
    r.GebDatum = DatumWert(edGebDatum->text());
    r.Ausgeber = edAusgeber->text();
    r.KfzNr = edKfzNr->text();
    r.Mandant = edMandant->text().toInt();
    // The VIN field is not copied to the record here; PruefeSatz, InsertSatz and UpdateSatz pass
    // its text along separately.
    r.IdentKennung = edIdentKennung->text();
    r.Bereich = m_bereich;
}

bool TfoEditWhitelist::PruefeSatz()
{
    // Messages of an earlier attempt are dropped first, since the result depends on KeineFehler at
    // the end.
    ClearFehler();
    const int id = SatzID;
    UebernehmeSatz();
    for (const WhitelistPruefung &p : Eintrag().check(Modus, m_bereich, Eintrag().Tabelle().Rec, id,
                                                      edKfzVIN->text(), m_gelesenAm)) {
        // A finding may name the field it concerns. Without a name, the message is added with no
        // field to focus.
        QWidget *fokus = p.Fokus.isEmpty() ? nullptr : findChild<QWidget *>(p.Fokus);
        AddFehler(p.Text, fokus);
    }
    return KeineFehler();
}

void TfoEditWhitelist::InsertSatz()
{
    // Works on a copy, and the same copy then goes to the follow-up updates.
    TRecWhitelistAutoimport rec = Eintrag().Tabelle().Rec;
    int id = 0;
    Gespeichert = Eintrag().Insert(rec, RecBenutzer.Benutzer, id);
    if (!Gespeichert) {
        AddVerarbeitungsfehler(Eintrag().Tabelle().GetFehlertext());
        return;
    }
    // Reached only after a successful insert: the window now refers to the new entry, and the
    // follow-up updates run. A failed insert leaves SatzID as it was.
    SatzID = id;
    Eintrag().Folgeaktualisierungen(rec, m_bereich, edIdentKennung->text(), edKfzVIN->text());
}

void TfoEditWhitelist::UpdateSatz()
{
    // VIN, status columns and export state are kept as stored: read the entry again.
    tuWhitelistAutoimport gespeichert(m_connection);
    gespeichert.ID = SatzID;
    gespeichert.ReadSatz();
    TRecWhitelistAutoimport rec =
        gespeichert.GetFehlercode() == 0 ? gespeichert.Rec : Eintrag().Tabelle().Rec;
    const TRecWhitelistAutoimport &neu = Eintrag().Tabelle().Rec;
    // These nine fields are the ones UebernehmeSatz fills. A new input field has to be added in
    // both places, or an edit of it would not reach the stored entry.
    rec.KartenNr = neu.KartenNr;
    rec.Nachname = neu.Nachname;
    rec.Vorname = neu.Vorname;
    rec.GebDatum = neu.GebDatum;
    rec.Ausgeber = neu.Ausgeber;
    rec.KfzNr = neu.KfzNr;
    rec.Mandant = neu.Mandant;
    rec.IdentKennung = neu.IdentKennung;
    rec.Bereich = neu.Bereich;
    Gespeichert = Eintrag().Update(SatzID, rec, RecBenutzer.Benutzer);
    if (!Gespeichert) {
        AddVerarbeitungsfehler(Eintrag().Tabelle().GetFehlertext());
        return;
    }
    Eintrag().Folgeaktualisierungen(rec, m_bereich, edIdentKennung->text(), edKfzVIN->text());
}

void TfoEditWhitelist::DeleteSatz()
{
    Gespeichert = Eintrag().Delete(SatzID);
    if (!Gespeichert)
        AddVerarbeitungsfehler(Eintrag().Tabelle().GetFehlertext());
}

void TfoEditWhitelist::ExecuteSerienzuweisung(QStringList &liste)
{
    Modus = smSerienzuweisung;
    Gespeichert = false;
    ClearFehler();
    // The pointer refers to the caller's list and is valid only during this call, which is why it
    // is reset after Execute returns.
    m_serienliste = &liste;
    resize(width(), 615);
    tsSerienaenderung->setEnabled(true);
    rcSeiten->setCurrentWidget(tsSerienaenderung);
    tsAllgemein->setEnabled(false);
    bbKarteAuslesen->hide();
    pbFortschritt->setValue(0);
    // Tenant 0 is the neutral start. With the automatic lookup held back, ZeigeMandant runs
    // exactly once, even if the field already showed 0.
    m_zeige = true;
    edMandant->setText(QStringLiteral("0"));
    m_zeige = false;
    ZeigeMandant();
    edMandant->setEnabled(true);
    // Must match the number of values the overview writes per entry: ID plus five card fields, or
    // ID plus the registration.
    const int spalten = m_bereich == WhitelistBereich::Karten ? 6 : 2;
    sgDaten->clear();
    sgDaten->setColumnCount(spalten);
    sgDaten->setRowCount(int(liste.size()));
    for (int r = 0; r < liste.size(); ++r) {
        // A line such as "17;ABC;" splits into "17", "ABC" and an empty rest; with two columns the
        // rest is ignored. value(c) gives an empty text where a line is too short. The title line
        // becomes row 0.
        const QStringList werte = liste[r].split(QLatin1Char(';'));
        for (int c = 0; c < spalten; ++c)
            sgDaten->setItem(r, c, new QTableWidgetItem(werte.value(c)));
    }
    // The ID column gets no width but keeps its items, because Serienlauf reads the IDs from it.
    sgDaten->setColumnWidth(0, 0);
    bbAktion->setText(TranslateText(QStringLiteral("S&peichern")));
    bbAktion->setEnabled(true);
    paSatzDaten->setEnabled(true);
    // Runs the window without a record ID, unlike the Execute(id) call used for single entries.
    TfoAbsCustomSub::Execute();
    m_serienliste = nullptr;
}

bool TfoEditWhitelist::waehle(const char *uebersicht, int modus, TuAbsFBasis &tabelle, int meldung,
                              QWidget *fokus)
{
    WindowPreset preset;
    preset.Mode = modus;
    // A result of 0 or less means that no row was chosen; this ends quietly, without a message.
    if (PickRow(*this, QString::fromLatin1(uebersicht), tabelle, preset) <= 0)
        return false;
    if (tabelle.GetFehlercode() == 0)
        return true;
    if (meldung > 0) {
        // The chosen record cannot be read: the message replaces the error list.
        ClearFehler();
        AddFehler(MessageText(meldung, {QStringLiteral("1")}), fokus);
    }
    return false;
}

void TfoEditWhitelist::bbMandantSuchenClick()
{
    tuMandant mandant(m_connection);
    if (!waehle("foMandantUebersicht", 0, mandant, 0, nullptr))
        return;
    // This loads the tenant's name and number through textChanged, but it does not count as
    // typing, so the change is reported separately below.
    edMandant->setText(QString::number(mandant.Rec.Mandant));
    SatzGeaendert();
}

void TfoEditWhitelist::bbFahrerSuchenClick()
{
    tuKarten karte(m_connection);
    if (!waehle("foKartenUebersicht", 1, karte, 198, edKartenNr)) // driver cards
        return;
    const TRecKarten &k = karte.Rec;
    edKartenNr->setText(k.Kartennummer.trimmed());
    edNachname->setText(k.Nachname.trimmed());
    edVorname->setText(k.Vorname.trimmed());
    edGebDatum->setText(DatumText(k.GebDatum));
    edAusgeber->setText(k.Ausgeber.trimmed());
    // Setting the tenant last also refreshes the company name, the number field and the card-read
    // button.
    edMandant->setText(QString::number(k.Mandant));
    SatzGeaendert();
}

void TfoEditWhitelist::bbFahrzeugSuchenClick()
{
    tuFahrzeuge fahrzeug(m_connection);
    if (!waehle("foFahrzeugUebersicht", 0, fahrzeug, 199, edKfzNr))
        return;
    edKfzNr->setText(fahrzeug.Rec.RegNr.trimmed());
    edKfzVIN->setText(fahrzeug.Rec.VIN.trimmed());
    edMandant->setText(QString::number(fahrzeug.Rec.Mandant));
    SatzGeaendert();
}

void TfoEditWhitelist::bbKarteAuslesenClick()
{
    // The card-read window takes the card over for the tenant shown.
    WindowPreset preset;
    preset.Mode = 1;
    preset.Selection.ID = edMandant->text().toInt();
    preset.OnCardTaken = [this](const QString &nummer, const QString &nachname,
                                const QString &vorname, double geburtsdatum) {
        // Only these four fields change: the issuer and the tenant keep what the form shows.
        edKartenNr->setText(nummer.trimmed());
        edNachname->setText(nachname.trimmed());
        edVorname->setText(vorname.trimmed());
        edGebDatum->setText(DatumText(geburtsdatum));
        SatzGeaendert();
    };
    RunWindowOver(*this, QStringLiteral("foKarteLesen"), preset);
}

void TfoEditWhitelist::bbAktionClick()
{
    // The button has its own job only in the series run; in the other modes this handler does
    // nothing.
    if (Modus != smSerienzuweisung)
        return;
    ClearFehler();
    UebernehmeSatz();
    if (!PruefeSatz())
        return;
    Serienlauf();
}

void TfoEditWhitelist::Serienlauf()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<int> ids;
    // Row 0 holds the titles, so the entries start at 1: a list of four lines gives three IDs.
    for (int r = 1; r < sgDaten->rowCount(); ++r)
        if (QTableWidgetItem *i = sgDaten->item(r, 0))
            ids << i->text().toInt();
    // With a range of 0 to 0 the bar would show a busy animation, so the maximum is at least 1.
    pbFortschritt->setMaximum(std::max(1, int(ids.size())));
    paStatus->setStyleSheet(QStringLiteral("background-color: aqua;"));
    paStatus->setText(
        TranslateText(QStringLiteral("Serienupdate wird durchgeführt. Bitte warten...")));
    Eintrag().Serienzuweisung(ids, m_bereich, edMandant->text().toInt(), edIdentKennung->text(),
                              RecBenutzer.Benutzer, [this](int erledigt) {
                                  pbFortschritt->setValue(erledigt);
                                  // The run occupies the event loop, so pending events are handled
                                  // here to let the progress bar repaint.
                                  QCoreApplication::processEvents();
                              });
    // An emptied list is the signal to the caller that the run took place; the overview reloads
    // only then.
    if (m_serienliste)
        m_serienliste->clear();
    Gespeichert = true;
    paStatus->setStyleSheet(QStringLiteral("background-color: silver;"));
    paStatus->clear();
    // Restored before accept closes the window, so that the wait cursor does not outlast the run.
    QApplication::restoreOverrideCursor();
    accept();
}
