// The pages of the card dialog and the controls they are built from.

#include "fo_EditKarte.h"

#include "fo_Karten_logic.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"
#include "un_NationTexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Kept in the unnamed namespace, so the function of the same name in the licence part of the
// dialog does not collide with it when linking.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// One value with three uses that must agree: the minimum of every field made by datum(), the value
// shown as blank, and the limit against which the licence tab decides whether a date was entered.
// 1 January 1900 can therefore not be entered as a real date.
const QDateTime TfoEditKarte::LeerDatum(QDate(1900, 1, 1), QTime(0, 0));

// Creates a text field that reports each change to SatzGeaendert. With gross set the content is
// forced to upper case, whether it is typed, pasted or set by code.
QLineEdit *TfoEditKarte::text(QWidget *parent, const char *name, int laenge, bool gross)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // A length of 0 means no limit of its own; the field then keeps the default of QLineEdit.
    if (laenge > 0)
        e->setMaxLength(laenge);
    // textChanged also fires for setText, so filling a field from a record reaches SatzGeaendert
    // too; textEdited would report only the user's input.
    connect(e, &QLineEdit::textChanged, this, [this, e, gross](const QString &t) {
        // Typing "ab" calls setText("AB"), which enters this handler a second time; that inner
        // call finds nothing to convert and reports the change. The return keeps the outer call
        // from reporting it twice.
        if (gross && t != t.toUpper()) {
            // setText moves the cursor to the end, so its position is saved first. Otherwise
            // typing in the middle of a word would jump to the end after each small letter.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
            return;
        }
        SatzGeaendert();
    });
    return e;
}

// Gives a date field that can look empty, which QDateTimeEdit does not offer directly: the minimum
// stands for "no date" and is displayed as a special text.
QDateTimeEdit *TfoEditKarte::datum(QWidget *parent, const char *name, bool mitZeit)
{
    auto *e = new SectionDateTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setMinimumDateTime(LeerDatum);
    // A single space is needed, since an empty string would switch the special text off and the
    // field would show 01.01.1900.
    e->setSpecialValueText(QStringLiteral(" "));
    // The format affects only the display. Without mitZeit the value can still carry a time of
    // day, so code that wants the pure date has to cut it off.
    e->setDisplayFormat(mitZeit ? QStringLiteral("dd.MM.yyyy hh:mm")
                                : QStringLiteral("dd.MM.yyyy"));
    // Set before the connection is made, so that building the field does not count as a change of
    // the record.
    e->setDateTime(LeerDatum);
    connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] { SatzGeaendert(); });
    return e;
}

// toggled fires for setChecked as well as for clicks, but only if the state really changes.
// Connections added by a caller run after this one.
QCheckBox *TfoEditKarte::haken(QWidget *parent, const char *name, const QString &beschriftung)
{
    auto *c = new QCheckBox(beschriftung, parent);
    c->setObjectName(QString::fromLatin1(name));
    connect(c, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    return c;
}

// The code of the country is kept as item data. Callers should go by currentData and not by the
// index, which is merely the position in the nation list.
QComboBox *TfoEditKarte::land(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < GetNationCount(); ++i) {
        const int code = GetNationCode(i);
        // The last two texts are inserted by one call with two arguments, so a percent sign
        // followed by a digit in the first of them would not be taken for a placeholder.
        c->addItem(QStringLiteral("%1  %2  %3")
                       .arg(code)
                       .arg(TranslateText(GetNationText(code)), TranslateText(GetNationName(code))),
                   code);
    }
    // activated reports only a choice by the user. Unlike the text, date and check fields, a list
    // set by code does not call SatzGeaendert.
    connect(c, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    return c;
}

// Builds the page in a grid of two columns: names, dates and licence on the left, flags, indexes
// and history on the right. Two sets of name fields exist side by side: name and address in a
// frame of their own, surname and first name in the form below.
QWidget *TfoEditKarte::seiteBasisdaten()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsBasisdaten"));
    auto *g = new QGridLayout(s);
    // The frame holds its fields together with their labels, so that hiding or disabling it acts
    // on the whole block at once.
    paNameAdresse = new QFrame(s);
    paNameAdresse->setObjectName(QStringLiteral("paNameAdresse"));
    auto *na = new QFormLayout(paNameAdresse);
    na->setContentsMargins(0, 0, 0, 0);
    edName = text(paNameAdresse, "edName", 36);
    edAdresse = text(paNameAdresse, "edAdresse", 36);
    na->addRow(Tr("Name"), edName);
    na->addRow(Tr("Adresse"), edAdresse);
    g->addWidget(paNameAdresse, 0, 0, 1, 2);
    auto *links = new QFormLayout;
    edNachname = text(s, "edNachname", 36);
    edVorname = text(s, "edVorname", 36);
    edGebDatum = datum(s, "edGebDatum");
    edImUnternehmenSeit = datum(s, "edImUnternehmenSeit");
    edAusgeber = text(s, "edAusgeber", 36);
    edAusgabedatum = datum(s, "edAusgabedatum");
    edGueltigAb = datum(s, "edGueltigAb");
    edGueltigBis = datum(s, "edGueltigBis");
    edSprache = new QComboBox(s);
    edSprache->setObjectName(QStringLiteral("edSprache"));
    // The first entry has an empty code and stands for "no language". It shifts the list by one:
    // language i of the table is at position i + 1.
    edSprache->addItem(Tr("unbekannt"), QString());
    for (int i = 0; i < KartenSprachenAnzahl(); ++i)
        edSprache->addItem(
            QStringLiteral("%1  %2").arg(KartenSpracheCode(i), TranslateText(KartenSpracheName(i))),
            KartenSpracheCode(i));
    connect(edSprache, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    links->addRow(Tr("Nachname"), edNachname);
    links->addRow(Tr("Vorname"), edVorname);
    links->addRow(Tr("Geburtsdatum"), edGebDatum);
    links->addRow(Tr("im Unternehmen seit"), edImUnternehmenSeit);
    links->addRow(Tr("Ausgeber"), edAusgeber);
    links->addRow(Tr("Ausgabedatum"), edAusgabedatum);
    links->addRow(Tr("gültig von"), edGueltigAb);
    links->addRow(Tr("bis"), edGueltigBis);
    links->addRow(Tr("Sprache"), edSprache);
    g->addLayout(links, 1, 0);
    gbFuehrerschein = new QGroupBox(Tr("Führerschein"), s);
    gbFuehrerschein->setObjectName(QStringLiteral("gbFuehrerschein"));
    auto *fs = new QFormLayout(gbFuehrerschein);
    edFS_Ausgeber = text(gbFuehrerschein, "edFS_Ausgeber", 36);
    // The detail dialog of the licence classes gets its country from this list, and issuer and
    // number from the fields beside it, as they stand on screen and even if not saved yet.
    edFS_AusgabeLand = land(gbFuehrerschein, "edFS_AusgabeLand");
    edFS_Nummer = text(gbFuehrerschein, "edFS_Nummer", 36);
    fs->addRow(Tr("Ausgeber"), edFS_Ausgeber);
    fs->addRow(Tr("Ausgabeland"), edFS_AusgabeLand);
    fs->addRow(Tr("Nummer"), edFS_Nummer);
    g->addWidget(gbFuehrerschein, 2, 0);
    auto *rechts = new QVBoxLayout;
    paAllgemein = new QFrame(s);
    paAllgemein->setObjectName(QStringLiteral("paAllgemein"));
    auto *al = new QFormLayout(paAllgemein);
    al->setContentsMargins(0, 0, 0, 0);
    cbPublicKarte = haken(paAllgemein, "cbPublicKarte", Tr("Karte für alle Mandanten sichtbar"));
    cbArchivKarte =
        haken(paAllgemein, "cbArchivKarte", Tr("Archivierung für diese Karte kontrollieren"));
    edArchivBeginn = datum(paAllgemein, "edArchivBeginn");
    edArchivEnde = datum(paAllgemein, "edArchivEnde");
    al->addRow(cbPublicKarte);
    al->addRow(cbArchivKarte);
    al->addRow(Tr("Beginn der Archivierung"), edArchivBeginn);
    al->addRow(Tr("Ende der Archivierung"), edArchivEnde);
    rechts->addWidget(paAllgemein);
    cbTresorDataSpeed = haken(s, "cbTresorDataSpeed", Tr("Sicherheitsfach öffnen (DataSpeed)"));
    rechts->addWidget(cbTresorDataSpeed);
    auto *idx = new QFormLayout;
    laConsIndex = new QLabel(Tr("Fortlaufender Kartenindex"), s);
    // The three index fields hold one character each. They become read-only further down, together
    // with the history fields.
    edConsIndex = text(s, "edConsIndex", 1);
    edReplIndex = text(s, "edReplIndex", 1);
    edRenewIndex = text(s, "edRenewIndex", 1);
    idx->addRow(laConsIndex, edConsIndex);
    idx->addRow(Tr("Kartenersatzindex"), edReplIndex);
    idx->addRow(Tr("Kartenerneuerungsindex"), edRenewIndex);
    rechts->addLayout(idx);
    auto *erf = new QGroupBox(s);
    auto *eg = new QGridLayout(erf);
    eg->addWidget(new QLabel(Tr("Neuanlage"), erf), 0, 1);
    eg->addWidget(new QLabel(Tr("Ltz. Änderung"), erf), 0, 2);
    const char *const zeilen[] = {"am", "von Benutzer", "Herkunft"};
    // The addresses of the member pointers are stored, not the pointers themselves, which are
    // still null here. The loop below can thus create each field and assign its member in one
    // step.
    QLineEdit **felder[3][2] = {
        {&edErfDatum, &edUpdDatum}, {&edErfBenutzer, &edUpdBenutzer}, {&edErfGrund, &edUpdGrund}};
    // Must have the same layout as felder, because the loop uses the same two indexes for the
    // member and for its object name.
    const char *const namen[3][2] = {{"edErfDatum", "edUpdDatum"},
                                     {"edErfBenutzer", "edUpdBenutzer"},
                                     {"edErfGrund", "edUpdGrund"}};
    for (int z = 0; z < 3; ++z) {
        eg->addWidget(new QLabel(Tr(zeilen[z]), erf), z + 1, 0);
        for (int sp = 0; sp < 2; ++sp) {
            *felder[z][sp] = text(erf, namen[z][sp], 0);
            // Row 0 holds the column titles and column 0 the row titles, hence the two offsets: z
            // = 1 and sp = 0 puts edErfBenutzer into row 2, column 1.
            eg->addWidget(*felder[z][sp], z + 1, sp + 1);
        }
    }
    rechts->addWidget(erf);
    rechts->addStretch(1);
    // Has to come after the loop, since the list copies the pointers and six of them are null
    // before it. Read-only stops just the user; setText from code still works and still reports a
    // change.
    for (QLineEdit *e : {edConsIndex, edReplIndex, edRenewIndex, edErfDatum, edErfBenutzer,
                         edErfGrund, edUpdDatum, edUpdBenutzer, edUpdGrund})
        e->setReadOnly(true);
    // The right side spans rows 1 and 2, beside both the form and the licence group.
    g->addLayout(rechts, 1, 1, 2, 1);
    return s;
}

QWidget *TfoEditKarte::seiteVerwaltung()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsVerwaltung"));
    auto *v = new QGridLayout(s);
    // Creates one group with its two date fields and stores all three in members through
    // references to the pointers. Title and object names come in as plain strings; only the title
    // is translated.
    const auto gruppe = [&](QGroupBox *&box, const char *titel, QDateTimeEdit *&fe,
                            const char *nameFe, QDateTimeEdit *&fk, const char *nameFk, int zeile) {
        box = new QGroupBox(Tr(titel), s);
        auto *f = new QFormLayout(box);
        // Both fields are created with the time, because these moments matter to the minute,
        // unlike the pure dates of the first page.
        fe = datum(box, nameFe, true);
        fk = datum(box, nameFk, true);
        f->addRow(Tr("eine Fahrzeugeinheit/Datei"), fe);
        f->addRow(Tr("einen Kartenleser"), fk);
        v->addWidget(box, zeile, 0);
    };
    gruppe(gbLtzArchiv, "Letzte Archivierung über", edLtzArchivDatum_FE, "edLtzArchivDatum_FE",
           edLtzArchivDatum_FK, "edLtzArchivDatum_FK", 0);
    gruppe(gbLtzAktivitaet, "Letzte ausgelesene Aktivität über", edLtzAktivitaet_FE,
           "edLtzAktivitaet_FE", edLtzAktivitaet_FK, "edLtzAktivitaet_FK", 1);
    gruppe(gbLtzAuslese, "Letzter Download über", edLtzAusleseDatum_FE, "edLtzAusleseDatum_FE",
           edLtzAusleseDatum_FK, "edLtzAusleseDatum_FK", 2);
    auto *kontrolle = new QGroupBox(Tr("Letzte Kontrolle"), s);
    kontrolle->setObjectName(QStringLiteral("gbLtzKontrolle"));
    auto *k = new QFormLayout(kontrolle);
    edLtzKontrTyp = new QComboBox(kontrolle);
    edLtzKontrTyp->setObjectName(QStringLiteral("edLtzKontrTyp"));
    // The entries carry no data, so the position is the value: 0 is "keine", 4 is "Anzeige". A new
    // entry belongs at the end, or the existing positions change their meaning.
    edLtzKontrTyp->addItems({Tr("keine"), Tr("Herunterladen Karte"),
                             Tr("Herunterladen Fahrzeugeinheit"), Tr("Ausdruck"), Tr("Anzeige")});
    edLtzKontrDatum = text(kontrolle, "edLtzKontrDatum", 0);
    edLtzKontrKarteTyp = new QComboBox(kontrolle);
    edLtzKontrKarteTyp->setObjectName(QStringLiteral("edLtzKontrKarteTyp"));
    // Card kinds count from 1 but list positions from 0, so kind 1 is at index 0 and kind 4 at
    // index 3. Code that selects an entry has to subtract one.
    for (int t = 1; t <= 4; ++t)
        edLtzKontrKarteTyp->addItem(TranslateText(KartentypName(t)));
    edLtzKontrKarteAusgLand = land(kontrolle, "edLtzKontrKarteAusgLand");
    edLtzKontrKarteNr = text(kontrolle, "edLtzKontrKarteNr", 0);
    edLtzKontrVehRegNr = text(kontrolle, "edLtzKontrVehRegNr", 0);
    edLtzKontrVehRegLand = land(kontrolle, "edLtzKontrVehRegLand");
    edLtzKontrBeginn = text(kontrolle, "edLtzKontrBeginn", 0);
    edLtzKontrEnde = text(kontrolle, "edLtzKontrEnde", 0);
    k->addRow(Tr("Kontrolltyp"), edLtzKontrTyp);
    k->addRow(Tr("Zeitpunkt"), edLtzKontrDatum);
    // A row made of a single widget spans both columns and acts as a subheading for the rows that
    // follow.
    k->addRow(new QLabel(Tr("Kontrolliert durch Karte"), kontrolle));
    k->addRow(Tr("Kartentyp"), edLtzKontrKarteTyp);
    k->addRow(Tr("Mitgliedstaat"), edLtzKontrKarteAusgLand);
    k->addRow(Tr("Kartennnummer"), edLtzKontrKarteNr);
    k->addRow(new QLabel(Tr("Kontrolliert in Fahrzeug"), kontrolle));
    k->addRow(Tr("amtliches Kennzeichen"), edLtzKontrVehRegNr);
    k->addRow(Tr("Registriert in"), edLtzKontrVehRegLand);
    k->addRow(new QLabel(Tr("Kontrollierter Zeitraum"), kontrolle));
    k->addRow(Tr("von"), edLtzKontrBeginn);
    k->addRow(Tr("bis"), edLtzKontrEnde);
    // Shown only, never written.
    kontrolle->setEnabled(false);
    // The group spans four rows although the left column fills just three. The empty fourth row
    // takes the spare height, so the three groups on the left keep their size.
    v->addWidget(kontrolle, 0, 1, 4, 1);
    v->setRowStretch(3, 1);
    return s;
}

QWidget *TfoEditKarte::seiteOrganisation()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsOrganisation"));
    auto *v = new QVBoxLayout(s);
    auto *sonst = new QGroupBox(Tr("Sonstige Fahrerdaten"), s);
    auto *f = new QFormLayout(sonst);
    // Personnel number and search field are forced to upper case, the phone number and mail
    // address below keep what was entered.
    edPersonalNr = text(sonst, "edPersonalNr", 15, true);
    edMatchcode = text(sonst, "edMatchcode", 36, true);
    edMobil = text(sonst, "edMobil", 30);
    edEMail = text(sonst, "edEMail", 128);
    f->addRow(Tr("Personal-Nr."), edPersonalNr);
    f->addRow(Tr("Suchfeld"), edMatchcode);
    f->addRow(Tr("Mobiltelefon"), edMobil);
    f->addRow(Tr("EMail-Adresse"), edEMail);
    v->addWidget(sonst);
    gbErweitert = new QGroupBox(Tr("Erweiterte Gruppierung"), s);
    gbErweitert->setObjectName(QStringLiteral("gbErweitert"));
    auto *e = new QGridLayout(gbErweitert);
    // Creates a label and its field for one level of the grouping and stores both in members, so
    // the captions can still be reached after the page is built.
    const auto ebene = [&](QLabel *&l, const char *titel, QLineEdit *&ed, const char *name,
                           int laenge, int zeile) {
        l = new QLabel(Tr(titel), gbErweitert);
        ed = text(gbErweitert, name, laenge);
        e->addWidget(l, zeile, 0);
        e->addWidget(ed, zeile, 1);
    };
    ebene(laHauptgruppe, "Hauptgruppe", edHauptgruppe, "edHauptgruppe", 10, 0);
    ebene(laUntergruppe, "Untergruppe", edUntergruppe, "edUntergruppe", 10, 1);
    ebene(laAbteilung, "Abteilung", edAbteilung, "edAbteilung", 20, 2);
    ebene(laKostenstelle, "Kostenstelle", edKostenstelle, "edKostenstelle", 20, 3);
    // Starts disabled, which covers the four fields inside as well. They accept no input until
    // gbErweitert itself is enabled; enabling a single field would have no effect.
    gbErweitert->setEnabled(false);
    v->addWidget(gbErweitert);
    auto *gr = new QGroupBox(Tr("Gruppierung"), s);
    auto *gf = new QFormLayout(gr);
    edGruppe1 = text(gr, "edGruppe1", 20, true);
    edGruppe2 = text(gr, "edGruppe2", 20, true);
    edGruppe3 = text(gr, "edGruppe3", 20, true);
    gf->addRow(Tr("Gruppe 1"), edGruppe1);
    gf->addRow(Tr("Gruppe 2"), edGruppe2);
    gf->addRow(Tr("Gruppe 3"), edGruppe3);
    v->addWidget(gr);
    v->addStretch(1);
    return s;
}

QWidget *TfoEditKarte::seiteAnschrift()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsAnschrift"));
    auto *f = new QFormLayout(s);
    edStrasse = text(s, "edStrasse", 50);
    // The country is free text of up to three characters in upper case here, not a choice from the
    // nation list that land() offers.
    edLand = text(s, "edLand", 3, true);
    edPLZ = text(s, "edPLZ", 8);
    edOrt = text(s, "edOrt", 50);
    // The layout has no parent yet. It is taken over by the form in addRow, while its three fields
    // already belong to the page.
    auto *ort = new QHBoxLayout;
    ort->addWidget(edLand);
    ort->addWidget(edPLZ);
    ort->addWidget(edOrt, 1);
    edAnrede = new QComboBox(s);
    edAnrede->setObjectName(QStringLiteral("edAnrede"));
    // Position 0 is the empty entry for "no salutation". There are no item data and the texts vary
    // with the language, so only the position identifies a choice.
    edAnrede->addItems({QString(), Tr("Frau"), Tr("Herrn")});
    connect(edAnrede, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    f->addRow(Tr("Straße"), edStrasse);
    f->addRow(Tr("Land/PLZ/Ort"), ort);
    f->addRow(Tr("Anrede"), edAnrede);
    return s;
}

// Builds the table of the driver-information sheets with its popup. The page only sets up columns
// and actions; the rows come from elsewhere in the dialog, and both the print and the export read
// them back from this table.
QWidget *TfoEditKarte::seiteFahrerInfo()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsFahrerInfo"));
    auto *v = new QVBoxLayout(s);
    sgFahrerInfo = new QTableWidget(1, 11, s);
    sgFahrerInfo->setObjectName(QStringLiteral("sgFahrerInfo"));
    sgFahrerInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFahrerInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgFahrerInfo->verticalHeader()->hide();
    // One entry per column: the two lines of the caption and the width. The entries have to match
    // the 11 columns of the table in number and order, because the loop runs to that fixed count.
    const struct
    {
        const char *Kopf, *Zweite;
        int Breite;
    } spalten[] = {{"", "", 0},
                   {"Lfd.-Nr.", "", 50},
                   {"von Datum", "", 100},
                   {"bis Datum", "", 100},
                   {"Anzahl", "Regelverstöße", 80},
                   {"Erstellt am", "", 100},
                   {"von", "Benutzer", 70},
                   {"Sprache", "", 100},
                   {"Anzahl", "Updates", 80},
                   {"Ltz. Änderung", "", 100},
                   {"von", "Benutzer", 70}};
    for (int c = 0; c < 11; ++c) {
        const QString zweite = QString::fromUtf8(spalten[c].Zweite);
        QString kopf = Tr(spalten[c].Kopf);
        // Captions without a second line get no line break, so they stay on one line. "Benutzer"
        // is used untranslated as a second line, all other second lines go through TranslateText.
        if (!zweite.isEmpty())
            kopf += QLatin1Char('\n') +
                    (zweite == QLatin1String("Benutzer") ? zweite : TranslateText(zweite));
        sgFahrerInfo->setHorizontalHeaderItem(c, new QTableWidgetItem(kopf));
        sgFahrerInfo->setColumnWidth(c, spalten[c].Breite);
    }
    // Column 0 is hidden but still part of the table, so it keeps its index, and AlsGrid copies it
    // into print and export too. The visible columns start at index 1.
    sgFahrerInfo->setColumnHidden(0, true);
    // Leaves room for the two-line captions, with the same height as in the table of the licence
    // classes.
    sgFahrerInfo->horizontalHeader()->setMinimumHeight(42);
    pmFahrerInfo = new QMenu(this);
    pmFahrerInfo->setObjectName(QStringLiteral("pmFahrerInfo"));
    QAction *loeschen = pmFahrerInfo->addAction(Tr("Löschen"));
    loeschen->setObjectName(QStringLiteral("pmFahrerInfoLoeschen"));
    connect(loeschen, &QAction::triggered, this, [this] { pmFahrerInfoLoeschenClick(); });
    QAction *drucken = pmFahrerInfo->addAction(Tr("Drucken"));
    drucken->setObjectName(QStringLiteral("pmFahrerInfoDrucken"));
    connect(drucken, &QAction::triggered, this, [this] { pmFahrerInfoDruckenClick(); });
    QAction *exportieren = pmFahrerInfo->addAction(Tr("Daten exportieren"));
    exportieren->setObjectName(QStringLiteral("pmFahrerInfoExport"));
    // The export handler is shared with the licence tab and chooses the table by the active page,
    // which is this one while its popup is open.
    connect(exportieren, &QAction::triggered, this, [this] { pmFSDetaildatenExportClick(); });
    sgFahrerInfo->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both states are asked for at every opening, since they depend on the selected row and the
    // mode. The actions belong to the menu and the menu to the dialog, so the captured pointers
    // stay valid as long as the popup can open.
    connect(sgFahrerInfo, &QWidget::customContextMenuRequested, this,
            [this, loeschen, drucken](const QPoint &at) {
                loeschen->setEnabled(FahrerInfoLoeschbar());
                drucken->setEnabled(FahrerInfoDruckbar());
                pmFahrerInfo->popup(sgFahrerInfo->viewport()->mapToGlobal(at));
            });
    v->addWidget(sgFahrerInfo);
    return s;
}

QWidget *TfoEditKarte::seiteBuchhaltung()
{
    auto *s = new QWidget;
    s->setObjectName(QStringLiteral("tsBuchhaltung"));
    auto *f = new QFormLayout(s);
    edBasisgehalt = new QDoubleSpinBox(s);
    edBasisgehalt->setObjectName(QStringLiteral("edBasisgehalt"));
    // The decimals come before the range, because the spin box rounds the limits to the decimals
    // in force at that moment. Negative amounts cannot be entered.
    edBasisgehalt->setDecimals(2);
    edBasisgehalt->setRange(0, 99999999.99);
    // The suffix is only displayed; value() returns the bare number.
    edBasisgehalt->setSuffix(QStringLiteral(" €"));
    connect(edBasisgehalt, &QDoubleSpinBox::valueChanged, this, [this] { SatzGeaendert(); });
    // The daily hours are held as a time of day: 8.5 hours are entered as 08:30, and 23:59 is the
    // most the field can take.
    edArbeitsstundenTag = new SectionTimeEdit(s);
    edArbeitsstundenTag->setObjectName(QStringLiteral("edArbeitsstundenTag"));
    edArbeitsstundenTag->setDisplayFormat(QStringLiteral("hh:mm"));
    connect(edArbeitsstundenTag, &QTimeEdit::timeChanged, this, [this] { SatzGeaendert(); });
    // The local name std hides nothing that is needed here: in front of "::" the compiler looks
    // only for namespaces, types and templates, not for variables.
    auto *std = new QHBoxLayout;
    std->addWidget(edArbeitsstundenTag);
    std->addWidget(new QLabel(Tr("Std. pro Tag"), s));
    std->addStretch(1);
    cbStreckenkostenKZ = haken(s, "cbStreckenkostenKZ", Tr("Streckenkosten berechnen"));
    cbBonusKZ = haken(s, "cbBonusKZ", Tr("Bonus (Amplitude) berechnen"));
    cbFahrerZuschlagKZ = haken(s, "cbFahrerZuschlagKZ", Tr("Zuschläge berechnen"));
    cbTourismusfahrtenKZ =
        haken(s, "cbTourismusfahrtenKZ", Tr("Amplitude kürzen (Tourismusfahrten)"));
    // All four options are on until something else sets them. haken has already connected the
    // boxes, so each of these calls reaches SatzGeaendert, which must therefore cope with being
    // called while the page is still being built.
    for (QCheckBox *c : {cbStreckenkostenKZ, cbBonusKZ, cbFahrerZuschlagKZ, cbTourismusfahrtenKZ})
        c->setChecked(true);
    f->addRow(Tr("Basisgehalt"), edBasisgehalt);
    f->addRow(Tr("Arbeitsform lt. Arbeitsvertrag"), std);
    f->addRow(cbStreckenkostenKZ);
    f->addRow(cbBonusKZ);
    f->addRow(cbFahrerZuschlagKZ);
    f->addRow(cbTourismusfahrtenKZ);
    return s;
}
