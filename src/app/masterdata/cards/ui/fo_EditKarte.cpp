/*
 * Creates, edits and deletes one card record in a tabbed dialog. SetKartenTyp fixes the card type
 * first, and type, language and user level then decide which pages and fields are visible.
 * LeseSatz or NeuerSatz fills the record in m_tabelle, ZeigeSatz copies it to the widgets,
 * UebernehmeSatz copies it back, and PruefeSatz decides whether it may be stored. While m_laden is
 * set, field changes do not count as edits by the user. ZeigeModus creates m_tabelle, so it must
 * run before the record methods.
 */
#include "fo_EditKarte.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "fo_FahrzeugUebersicht_logic.h"
#include "fo_KartenUebersicht.h"
#include "fo_Karten_logic.h"
#include "main_connection.h"
#include "settings_file.h"
#include "sub_edit_result.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Returns the field's date with its time of day, or 0 when the field is at LeerDatum, the marker
// for "empty".
double Wert(const QDateTimeEdit *e)
{
    return e->dateTime() > TfoEditKarte::LeerDatum ? QDateTimeToDateTime(e->dateTime()) : 0;
}

// Numbers up to 2 show as empty, so a stored 0 becomes LeerDatum here and Wert turns it back into
// 0.
void Setze(QDateTimeEdit *e, double wert)
{
    e->setDateTime(wert > 2 ? DateTimeToQDateTime(wert) : TfoEditKarte::LeerDatum);
}

// An unknown code makes findData return -1, and max lifts that to the first entry, so the box does
// not end up without a selection.
void setCountry(QComboBox *c, int code)
{
    c->setCurrentIndex(std::max(0, c->findData(code)));
}

// An empty language code means German here. showEvent uses this to offer some pages only in the
// German program.
bool IstDeutsch()
{
    return GetLanguageCode().isEmpty();
}

} // namespace

// Builds the header and the seven pages. The edit fields are members that the page builders
// create, so the builders have to run before anything fills the dialog.
TfoEditKarte::TfoEditKarte(const WindowSession &session, QWidget *parent,
                           THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditKarte"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Kontrollgerätekarte [03011]"));
    CaptionStart = windowTitle();
    setMinimumWidth(550);
    auto *aussen = new QVBoxLayout(paSatzDaten);
    auto *kopf = new QGridLayout;
    aussen->addLayout(kopf);
    edKartentyp = new QComboBox(paSatzDaten);
    edKartentyp->setObjectName(QStringLiteral("edKartentyp"));
    // The types 1 to 4 are added in order and land on the indexes 0 to 3. kartentypDerAnzeige and
    // ZeigeSatz rely on this offset of one.
    for (int k = 1; k <= 4; ++k)
        edKartentyp->addItem(TranslateText(KartentypName(k)));
    // The user cannot change the type; it is set from the record or from m_kartentyp in ZeigeSatz.
    edKartentyp->setEnabled(false);
    edMitgliedsstaat = land(paSatzDaten, "edMitgliedsstaat");
    edKartennummer = text(paSatzDaten, "edKartennummer", 16);
    // The handler writes to the three index fields, so these must exist before the number's text
    // changes for the first time.
    connect(edKartennummer, &QLineEdit::textChanged, this, [this] { kartennummerGeaendert(); });
    bbNaechsteKartenNr = new QPushButton(Tr("Kartennummer ermitteln"), paSatzDaten);
    bbNaechsteKartenNr->setObjectName(QStringLiteral("bbNaechsteKartenNr"));
    bbNaechsteKartenNr->setToolTip(Tr("Nächste manuelle Kartennummer ermitteln"));
    connect(bbNaechsteKartenNr, &QPushButton::clicked, this, [this] { bbNaechsteKartenNrClick(); });
    bbArchivAnzeige = new QPushButton(Tr("Archiv anzeigen"), paSatzDaten);
    bbArchivAnzeige->setObjectName(QStringLiteral("bbArchivAnzeige"));
    bbArchivAnzeige->setEnabled(false);
    connect(bbArchivAnzeige, &QPushButton::clicked, this, [this] { bbArchivAnzeigeClick(); });
    kopf->addWidget(new QLabel(Tr("Kartentyp"), paSatzDaten), 0, 0);
    kopf->addWidget(edKartentyp, 0, 1);
    kopf->addWidget(new QLabel(Tr("Mitgliedstaat"), paSatzDaten), 1, 0);
    kopf->addWidget(edMitgliedsstaat, 1, 1);
    kopf->addWidget(bbArchivAnzeige, 1, 2);
    kopf->addWidget(new QLabel(Tr("Kartennnummer"), paSatzDaten), 2, 0);
    kopf->addWidget(edKartennummer, 2, 1);
    kopf->addWidget(bbNaechsteKartenNr, 2, 2);
    kopf->setColumnStretch(1, 1);

    pcKarte = new QTabWidget(paSatzDaten);
    pcKarte->setObjectName(QStringLiteral("pcKarte"));
    aussen->addWidget(pcKarte, 1);
    tsBasisdaten = seiteBasisdaten();
    tsVerwaltung = seiteVerwaltung();
    tsOrganisation = seiteOrganisation();
    tsAnschrift = seiteAnschrift();
    tsFuehrerschein = seiteFuehrerschein();
    tsFahrerInfo = seiteFahrerInfo();
    tsBuchhaltung = seiteBuchhaltung();
    const std::pair<QWidget *, const char *> seiten[] = {
        {tsBasisdaten, "Basisdaten"},      {tsVerwaltung, "Verwaltungsdaten"},
        {tsOrganisation, "Organisation"},  {tsAnschrift, "Anschrift"},
        {tsFuehrerschein, "Führerschein"}, {tsFahrerInfo, "Fahrer-Informationen"},
        {tsBuchhaltung, "Buchhaltung"}};
    // The order of this list is the order of the tabs. Other methods find a page through indexOf
    // and its widget, so the order can change without touching them.
    for (const auto &[seite, titel] : seiten)
        pcKarte->addTab(seite, Tr(titel));
}

TfoEditKarte::~TfoEditKarte() = default;

// Accepts 1 to 4 and falls back to 1 for anything else, so 0 or 7 both become 1. Call it before
// the dialog is shown, for existing cards too: showEvent and the archive button read m_kartentyp,
// and loading a record does not set it.
void TfoEditKarte::SetKartenTyp(int kartentyp)
{
    m_kartentyp = kartentyp >= 1 && kartentyp <= 4 ? kartentyp : 1;
}

// Sets the visibility of the pages that depend on language and user level. Address needs German,
// licence and driver information need German and a driver card, and accounting needs a user level
// of at least 9000. The organisation page is handled in zeigeKartenart.
void TfoEditKarte::showEvent(QShowEvent *event)
{
    TfoAbsCustomSubEdit::showEvent(event);
    const bool deutsch = IstDeutsch();
    pcKarte->setTabVisible(pcKarte->indexOf(tsAnschrift), deutsch);
    pcKarte->setTabVisible(pcKarte->indexOf(tsFuehrerschein),
                           deutsch && m_kartentyp == Kartenart::Fahrer);
    pcKarte->setTabVisible(pcKarte->indexOf(tsFahrerInfo),
                           deutsch && m_kartentyp == Kartenart::Fahrer);
    pcKarte->setTabVisible(pcKarte->indexOf(tsBuchhaltung), RecBenutzer.Stufe >= 9000);
}

// Turns the combo index back into the type: index 0 is type 1, index 3 is type 4. Without a
// selection the index is -1 and the result 0.
int TfoEditKarte::kartentypDerAnzeige() const
{
    return edKartentyp->currentIndex() + 1;
}

// Ignores changes made while the dialog fills its own fields. A real edit also disables the
// archive button, so the archive can only be opened while the card shows no unsaved input.
void TfoEditKarte::SatzGeaendert()
{
    if (m_laden)
        return;
    TfoAbsCustomSubEdit::SatzGeaendert();
    bbArchivAnzeige->setEnabled(false);
}

// Works only for a stored card, that is with a positive SatzID, and for types up to
// Kartenart::Werkstatt.
void TfoEditKarte::bbArchivAnzeigeClick()
{
    if (SatzID <= 0 || m_kartentyp > Kartenart::Werkstatt)
        return;
    showCardArchive(*this, m_connection, OnArchivAnzeigen, SatzID, m_kartentyp, 300);
}

// Derives the three index fields from the card number and the displayed type. m_laden is raised so
// that these derived texts do not count as input, then set back to its former value: inside
// ZeigeSatz it stays true, and after typing it returns to false.
void TfoEditKarte::kartennummerGeaendert()
{
    const KartenIndizes i = KartenIndizesAus(edKartennummer->text(), kartentypDerAnzeige());
    const bool laden = m_laden;
    m_laden = true;
    edConsIndex->setText(i.Cons);
    edReplIndex->setText(i.Repl);
    edRenewIndex->setText(i.Renew);
    m_laden = laden;
}

// Adapts the fields to the card type. Driver and workshop cards count as personal: they get the
// date of birth, the organisation page, the administration fields and the button for the next
// number. Only driver cards show the licence group, and only they hide the cons index and the name
// and address block.
void TfoEditKarte::zeigeKartenart(int kartentyp)
{
    const bool fahrer = kartentyp == Kartenart::Fahrer;
    const bool person = fahrer || kartentyp == Kartenart::Werkstatt;
    laConsIndex->setVisible(!fahrer);
    edConsIndex->setVisible(!fahrer);
    paNameAdresse->setVisible(!fahrer);
    edGebDatum->setEnabled(person);
    cbTresorDataSpeed->setVisible(person);
    paAllgemein->setVisible(person);
    pcKarte->setTabVisible(pcKarte->indexOf(tsOrganisation), person);
    gbFuehrerschein->setVisible(fahrer);
    tsVerwaltung->setEnabled(person);
    bbNaechsteKartenNr->setVisible(person);
}

// Prepares the dialog for its mode. The table object must exist first, and the base class runs
// before the settings below so that they have the last word on what is enabled.
void TfoEditKarte::ZeigeModus()
{
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuKarten>(m_connection);
    TfoAbsCustomSubEdit::ZeigeModus();
    // A card that may not be edited can still be opened; the whole data area is locked instead.
    if (Modus == smEdit && !DatenEditierbar)
        paSatzDaten->setEnabled(false);
    if (Modus == smEdit)
        edName->setFocus();
    else if (Modus <= smCopy)
        edMitgliedsstaat->setFocus();
    // Country and number can be entered only for a new or copied card. For a stored card they stay
    // fixed, which is why PruefeSatz checks them only in those two modes.
    edMitgliedsstaat->setEnabled(Modus == smNew || Modus == smCopy);
    edKartennummer->setEnabled(Modus == smNew || Modus == smCopy);
    zeigeKartenart(kartentypDerAnzeige());
    // Presets the checkbox for new driver and workshop cards only. Both of the first two
    // characters of Gruppe3 must be "1": "11" and "110" tick it, "10" does not. Mid beyond the end
    // gives an empty string, so a short or missing value also leaves it unticked.
    if (Modus == smNew && kartentypDerAnzeige() <= Kartenart::Werkstatt) {
        const QString optionen = Mandant ? Mandant->Rec.Gruppe3 : QString();
        cbTresorDataSpeed->setChecked(optionen.mid(0, 1) == QLatin1String("1") &&
                                      optionen.mid(1, 1) == QLatin1String("1"));
    }
    zeigeOrganisation();
    zeigeFuehrerscheinZustand();
}

// Shows the card's place in the organisation tree. The group is disabled before anything can
// return or throw, so it stays locked even if the tree is inactive, has no path for this card or
// fails to load.
void TfoEditKarte::zeigeOrganisation()
{
    gbErweitert->setEnabled(false);
    try {
        tuStrukturBaum *baum = GetStrukturBaum();
        if (!baum->IsStrukturverwaltungAktiv())
            return;
        const QStringList pfad = baum->GetStrukturPfad(4, RecBenutzer.ID, SatzID);
        if (pfad.isEmpty())
            return;
        const TRecEinstellungenSV &sv = baum->Einstellungen();
        const std::pair<QLabel *, QLineEdit *> ebenen[] = {{laAbteilung, edAbteilung},
                                                           {laKostenstelle, edKostenstelle},
                                                           {laHauptgruppe, edHauptgruppe},
                                                           {laUntergruppe, edUntergruppe}};
        // A level is shown only if it is configured and the path reaches it. With Ebenen 3 and a
        // path of two names, levels 0 and 1 appear with their text, level 2 loses its label again
        // in the else branch, and level 3 is hidden by both conditions.
        for (int i = 0; i < 4; ++i) {
            auto [label, edit] = ebenen[i];
            label->setVisible(sv.Ebenen > i);
            label->setText(sv.Bezeichnungen[std::size_t(i)]);
            edit->setVisible(sv.Ebenen > i && pfad.size() > i);
            if (pfad.size() > i)
                edit->setText(pfad[i]);
            else
                label->hide();
        }
    } catch (...) {
        // The organisation levels are a display aid; the card is edited without them.
    }
}

// Starts an empty record with defaults. The defaults must follow InitSatz, which resets the
// record, and come before ZeigeSatz, which shows them. The three groups are taken from the
// logged-in user.
void TfoEditKarte::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_tabelle->InitSatz();
    m_tabelle->Rec.Kartentyp = m_kartentyp;
    m_tabelle->Rec.Gruppe1 = RecBenutzer.CGruppe1;
    m_tabelle->Rec.Gruppe2 = RecBenutzer.CGruppe2;
    m_tabelle->Rec.Gruppe3 = RecBenutzer.CGruppe3;
    // A new card shows up in the due-date list of the visual checks, every 90 days.
    m_tabelle->Rec.FSSKShowTerminliste = 1;
    m_tabelle->Rec.FSSKTage = 90;
    ZeigeSatz();
}

void TfoEditKarte::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
    // Keeps the change stamp as it was when the card was read. PruefeSatz hands it to
    // checkCardChange before an update is stored.
    m_gelesenUpdDatum = m_tabelle->Rec.UpdDatum;
}

// Copies the record into the widgets. m_laden stays set from the first to the last field, so
// filling them neither marks the record as changed nor disables the archive button that is enabled
// here.
void TfoEditKarte::ZeigeSatz()
{
    m_laden = true;
    const TRecKarten &r = m_tabelle->Rec;
    const bool bestehend = Modus == smEdit || Modus == smDelete;
    // A stored card shows its own type, while a new or copied one gets the type set by
    // SetKartenTyp.
    const int typ = bestehend ? r.Kartentyp : m_kartentyp;
    // Clamping keeps a bad type inside the four entries: 0 becomes type 1 at index 0, and 9
    // becomes type 4 at index 3.
    edKartentyp->setCurrentIndex(std::clamp(typ, 1, 4) - 1);
    bbNaechsteKartenNr->setEnabled(!bestehend);
    bbArchivAnzeige->setEnabled(
        bestehend && (r.Kartentyp == Kartenart::Fahrer || r.Kartentyp == Kartenart::Werkstatt));
    setCountry(edMitgliedsstaat, r.Mitgliedsstaat);
    const std::pair<QLineEdit *, const QString *> texte[] = {{edKartennummer, &r.Kartennummer},
                                                             {edName, &r.Name},
                                                             {edAdresse, &r.Adresse},
                                                             {edNachname, &r.Nachname},
                                                             {edVorname, &r.Vorname},
                                                             {edAusgeber, &r.Ausgeber},
                                                             {edFS_Ausgeber, &r.FS_Ausgeber},
                                                             {edFS_Nummer, &r.FS_Nummer},
                                                             {edPersonalNr, &r.PersonalNr},
                                                             {edMatchcode, &r.Matchcode},
                                                             {edMobil, &r.Mobil},
                                                             {edEMail, &r.EMail},
                                                             {edHauptgruppe, &r.Hauptgruppe},
                                                             {edUntergruppe, &r.Untergruppe},
                                                             {edAbteilung, &r.Abteilung},
                                                             {edKostenstelle, &r.Kostenstelle},
                                                             {edGruppe1, &r.Gruppe1},
                                                             {edGruppe2, &r.Gruppe2},
                                                             {edGruppe3, &r.Gruppe3},
                                                             {edStrasse, &r.Strasse},
                                                             {edLand, &r.Land},
                                                             {edPLZ, &r.PLZ},
                                                             {edOrt, &r.Ort},
                                                             {edErfBenutzer, &r.ErfBenutzer},
                                                             {edUpdBenutzer, &r.UpdBenutzer}};
    for (const auto &[edit, wert] : texte)
        edit->setText(wert->trimmed());
    // Called directly because textChanged does not fire when the number is the same as before,
    // although the type may differ. The type box must already be set, since the split of the
    // number depends on it.
    kartennummerGeaendert();
    const std::pair<QDateTimeEdit *, double> daten[] = {
        {edGebDatum, r.GebDatum},
        {edImUnternehmenSeit, r.ImUnternehmenSeit},
        {edAusgabedatum, r.AusgabeDatum},
        {edGueltigAb, r.GueltigAb},
        {edGueltigBis, r.GueltigBis},
        {edArchivBeginn, r.ArchivBeginn},
        {edArchivEnde, r.ArchivEnde},
        {edLtzArchivDatum_FE, r.LtzArchivDatum_FE},
        {edLtzArchivDatum_FK, r.LtzArchivDatum_FK},
        {edLtzAktivitaet_FE, r.LtzAktivitaet_FE},
        {edLtzAktivitaet_FK, r.LtzAktivitaet_FK},
        {edLtzAusleseDatum_FE, r.LtzAusleseDatum_FE},
        {edLtzAusleseDatum_FK, r.LtzAusleseDatum_FK}};
    for (const auto &[edit, wert] : daten)
        Setze(edit, wert);
    edSprache->setCurrentIndex(std::max(0, edSprache->findData(r.Sprache.trimmed())));
    setCountry(edFS_AusgabeLand, r.FS_AusgabeLand);
    cbPublicKarte->setChecked(r.PublicKarte == 1);
    cbArchivKarte->setChecked(r.ArchivKarte == 1);
    cbTresorDataSpeed->setChecked(r.TresorDataSpeed == 1);
    edErfDatum->setText(DatumZeitToStrLeer(r.ErfDatum));
    edUpdDatum->setText(DatumZeitToStrLeer(r.UpdDatum));
    edErfGrund->setText(HerkunftText(r.ErfGrund, false));
    edUpdGrund->setText(HerkunftText(r.UpdGrund, true));
    // Below user level 9000 these three date groups can be read but not changed.
    for (QGroupBox *g : {gbLtzArchiv, gbLtzAktivitaet, gbLtzAuslese})
        g->setEnabled(RecBenutzer.Stufe >= 9000);
    const int kontrolle = KontrolltypIndex(r.LtzKontrTyp);
    edLtzKontrTyp->setCurrentIndex(kontrolle);
    // Index 0 or lower means there is no last inspection. The fields below are then emptied, and
    // the combo boxes get index -1, which clears their selection.
    const bool k = kontrolle > 0;
    edLtzKontrDatum->setText(k ? DatumZeitToStrLeer(r.LtzKontrDatum) : QString());
    // Stored types count from 1 and the list from 0, so type 1 selects index 0, and a stored 0
    // gives -1, no selection.
    edLtzKontrKarteTyp->setCurrentIndex(k ? r.LtzKontrKarteTyp - 1 : -1);
    // Unlike setCountry, an unknown country code leaves the box empty here and does not fall back
    // to the first entry.
    edLtzKontrKarteAusgLand->setCurrentIndex(
        k ? edLtzKontrKarteAusgLand->findData(r.LtzKontrKarteAusgLand) : -1);
    edLtzKontrKarteNr->setText(k ? r.LtzKontrKarteNr.trimmed() : QString());
    edLtzKontrVehRegNr->setText(k ? r.LtzKontrVehRegNr.trimmed() : QString());
    edLtzKontrVehRegLand->setCurrentIndex(k ? edLtzKontrVehRegLand->findData(r.LtzKontrVehRegLand)
                                            : -1);
    edLtzKontrBeginn->setText(k ? DatumZeitToStrLeer(r.LtzKontrBeginn) : QString());
    edLtzKontrEnde->setText(k ? DatumZeitToStrLeer(r.LtzKontrEnde) : QString());
    edAnrede->setCurrentIndex(std::max(0, edAnrede->findText(r.Anrede.trimmed())));
    edBasisgehalt->setValue(r.Basisgehalt);
    // The working time is stored as a fraction of a day. Adding 0.5 rounds to the nearest second:
    // 0.33333 gives 28799.7, which becomes 28800 and shows as 08:00, where plain truncation would
    // show 07:59:59.
    edArbeitsstundenTag->setTime(QTime(0, 0).addSecs(int(r.ArbeitsstundenTag * 86400.0 + 0.5)));
    cbStreckenkostenKZ->setChecked(r.StreckenkostenKZ == 1);
    cbBonusKZ->setChecked(r.BonusKZ == 1);
    cbFahrerZuschlagKZ->setChecked(r.FahrerZuschlagKZ == 1);
    cbTourismusfahrtenKZ->setChecked(r.TourismusfahrtenKZ == 1);
    zeigeFuehrerschein(r);
    fuelleFahrerInfo();
    m_laden = false;
}

// Copies the widgets back into the record already held in m_tabelle. Fields without an entry here,
// such as the creation and change stamps and the last inspection, keep the values they were read
// with.
void TfoEditKarte::UebernehmeSatz()
{
    TRecKarten &r = m_tabelle->Rec;
    r.Kartentyp = kartentypDerAnzeige();
    // With no entry selected, currentData is invalid and toInt gives 0, which
    // bbNaechsteKartenNrClick treats as "no country".
    r.Mitgliedsstaat = edMitgliedsstaat->currentData().toInt();
    r.Sprache = edSprache->currentData().toString();
    r.FS_AusgabeLand = edFS_AusgabeLand->currentData().toInt();
    // Same pairs as in ZeigeSatz, minus the two user names for creation and change, which the mark
    // functions receive when saving. A new text field has to be added to both lists, otherwise it
    // is shown but not stored, or stored but not shown.
    const std::pair<QString *, QLineEdit *> texte[] = {{&r.Kartennummer, edKartennummer},
                                                       {&r.Name, edName},
                                                       {&r.Adresse, edAdresse},
                                                       {&r.Nachname, edNachname},
                                                       {&r.Vorname, edVorname},
                                                       {&r.Ausgeber, edAusgeber},
                                                       {&r.FS_Ausgeber, edFS_Ausgeber},
                                                       {&r.FS_Nummer, edFS_Nummer},
                                                       {&r.PersonalNr, edPersonalNr},
                                                       {&r.Matchcode, edMatchcode},
                                                       {&r.Mobil, edMobil},
                                                       {&r.EMail, edEMail},
                                                       {&r.Hauptgruppe, edHauptgruppe},
                                                       {&r.Untergruppe, edUntergruppe},
                                                       {&r.Abteilung, edAbteilung},
                                                       {&r.Kostenstelle, edKostenstelle},
                                                       {&r.Gruppe1, edGruppe1},
                                                       {&r.Gruppe2, edGruppe2},
                                                       {&r.Gruppe3, edGruppe3},
                                                       {&r.Strasse, edStrasse},
                                                       {&r.Land, edLand},
                                                       {&r.PLZ, edPLZ},
                                                       {&r.Ort, edOrt}};
    for (const auto &[wert, edit] : texte)
        *wert = edit->text();
    const std::pair<double *, QDateTimeEdit *> daten[] = {
        {&r.GebDatum, edGebDatum},
        {&r.ImUnternehmenSeit, edImUnternehmenSeit},
        {&r.AusgabeDatum, edAusgabedatum},
        {&r.GueltigAb, edGueltigAb},
        {&r.GueltigBis, edGueltigBis},
        {&r.LtzArchivDatum_FE, edLtzArchivDatum_FE},
        {&r.LtzArchivDatum_FK, edLtzArchivDatum_FK},
        {&r.LtzAktivitaet_FE, edLtzAktivitaet_FE},
        {&r.LtzAktivitaet_FK, edLtzAktivitaet_FK},
        {&r.LtzAusleseDatum_FE, edLtzAusleseDatum_FE},
        {&r.LtzAusleseDatum_FK, edLtzAusleseDatum_FK}};
    for (const auto &[wert, edit] : daten)
        *wert = Wert(edit);
    // The archive period is kept in whole days, so floor removes the time of day: 45000.75 is
    // stored as 45000. That is why these two dates are not in the list above.
    r.ArchivBeginn = std::floor(Wert(edArchivBeginn));
    r.ArchivEnde = std::floor(Wert(edArchivEnde));
    r.PublicKarte = cbPublicKarte->isChecked() ? 1 : 0;
    r.ArchivKarte = cbArchivKarte->isChecked() ? 1 : 0;
    r.TresorDataSpeed = cbTresorDataSpeed->isChecked() ? 1 : 0;
    r.Anrede = edAnrede->currentText();
    r.Basisgehalt = edBasisgehalt->value();
    // Reverse of the conversion in ZeigeSatz: 07:30 is 27000 seconds and is stored as 0.3125.
    r.ArbeitsstundenTag = QTime(0, 0).secsTo(edArbeitsstundenTag->time()) / 86400.0;
    r.StreckenkostenKZ = cbStreckenkostenKZ->isChecked() ? 1 : 0;
    r.BonusKZ = cbBonusKZ->isChecked() ? 1 : 0;
    r.FahrerZuschlagKZ = cbFahrerZuschlagKZ->isChecked() ? 1 : 0;
    r.TourismusfahrtenKZ = cbTourismusfahrtenKZ->isChecked() ? 1 : 0;
    uebernehmeFuehrerschein(r);
}

// Checks depend on the mode. New and copied cards are tested by country, type and number, edited
// ones by whether the stored card may still be overwritten. Both check functions return a message
// number, with 0 for no objection.
bool TfoEditKarte::PruefeSatz()
{
    ClearFehler();
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    if (Modus == smNew || Modus == smCopy) {
        const int fehler =
            checkNewCard(m_connection, mandant, kartentypDerAnzeige(),
                         edMitgliedsstaat->currentData().toInt(), edKartennummer->text());
        // Message 40 is attached to the number field; other messages belong to the dialog as a
        // whole.
        if (fehler)
            AddFehler(MessageText(fehler), fehler == 40 ? edKartennummer : nullptr);
    } else if (Modus == smEdit && KeineFehler()) {
        const int fehler = checkCardChange(m_connection, SatzID, m_gelesenUpdDatum);
        if (fehler)
            AddFehler(MessageText(fehler));
    }
    return KeineFehler();
}

// Asks for a reason against deleting. The number returned is a message number, and its text goes
// into LoeschHinweis; 0 means deletion is allowed, and the hint is emptied so that no older reason
// remains.
bool TfoEditKarte::LoeschenErlaubt()
{
    m_tabelle->ID = SatzID;
    const int sperre = KartenLoeschSperre(*m_tabelle);
    LoeschHinweis = sperre ? MessageText(sperre) : QString();
    return sperre == 0;
}

// Passes the outcome of the last table call on to the dialog. It must come straight after the
// write, because UpdateSatz and DeleteSatz read Gespeichert next.
void TfoEditKarte::ergebnis()
{
    TakeSaveResult(*this, *m_tabelle);
}

void TfoEditKarte::InsertSatz()
{
    // The record has to be marked before it is written, since the client number, user and time are
    // stored with it.
    markCardNew(m_tabelle->Rec, Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer, Now());
    m_tabelle->InsertSatz();
    ergebnis();
}

void TfoEditKarte::UpdateSatz()
{
    markCardChanged(m_tabelle->Rec, RecBenutzer.Benutzer, Now());
    m_tabelle->UpdateSatz();
    ergebnis();
    // After a successful save the stamp just written becomes the reference. Without this, a second
    // save from the same dialog would be checked against the stamp from before the first one.
    // After a failed save the old reference stays.
    if (Gespeichert)
        m_gelesenUpdDatum = m_tabelle->Rec.UpdDatum;
}

void TfoEditKarte::DeleteSatz()
{
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    m_tabelle->ID = SatzID;
    // Record and archive file text are collected before the deletion because the log entry needs
    // them once the card is gone. The copy also keeps the entry independent of what happens to
    // m_tabelle->Rec.
    const TRecKarten karte = m_tabelle->Rec;
    const QString dateien = KartenArchivdateiText(m_connection, mandant, SatzID);
    // HatTage decides whether the vehicle-download days go with the card.
    m_tabelle->HatTage();
    m_tabelle->DeleteSatz();
    ergebnis();
    // Logged only when the deletion went through, so a failed attempt leaves no entry claiming the
    // card was removed.
    if (Gespeichert)
        WriteLogbuchEintrag(mandant, RecBenutzer.Benutzer, 10, KartenLoeschText(karte, dateien),
                            QStringLiteral("DELETEKARTE"), m_connection);
}

// Fetches the next manual number for the displayed type. A country must be chosen first; without
// one the click ends with message 40 at the number field.
void TfoEditKarte::bbNaechsteKartenNrClick()
{
    ClearFehler();
    if (edMitgliedsstaat->currentData().toInt() < 1) {
        AddFehler(MessageText(40), edKartennummer);
        return;
    }
    QString fehler;
    const QString nummer = NaechsteManuelleKartennummer(
        m_connection, Mandant ? Mandant->Rec.Mandant : 0, kartentypDerAnzeige(), &fehler);
    // An empty result signals failure, and the reason is in fehler. The number already in the
    // field is then left alone.
    if (nummer.isEmpty()) {
        AddVerarbeitungsfehler(fehler);
        return;
    }
    // Setting the text fires textChanged, so kartennummerGeaendert updates the three index fields
    // without a further call.
    edKartennummer->setText(nummer);
}

// Rebuilds the grid from the stored driver information of this card. Without entries one blank row
// remains; it has no items, so FahrerInfoDruckbar reports false for it.
void TfoEditKarte::fuelleFahrerInfo()
{
    sgFahrerInfo->clearContents();
    sgFahrerInfo->setRowCount(1);
    const std::vector<FahrerInfoZeile> zeilen = FahrerInfoZeilen(m_connection, SatzID);
    if (zeilen.empty())
        return;
    sgFahrerInfo->setRowCount(int(zeilen.size()));
    for (int zeile = 0; zeile < int(zeilen.size()); ++zeile) {
        const FahrerInfoZeile &z = zeilen[zeile];
        for (int c = 0; c < 11; ++c) {
            auto *item = new QTableWidgetItem(z.werte.value(c));
            // Column 4 turns red as soon as the entry has at least one violation counted in
            // verstoesse.
            if (c == 4 && z.verstoesse > 0)
                item->setBackground(Qt::red);
            // The table takes ownership of the item and deletes it in the next clearContents, so
            // item pointers must not be kept across a refill.
            sgFahrerInfo->setItem(zeile, c, item);
        }
    }
    // Selects the first row, so that printing and deleting have a current row right after the
    // refill.
    sgFahrerInfo->setCurrentCell(0, 1);
}

// True if the current row holds a real entry, recognised by text in column 5, and the card is open
// for editing. It copes with a missing selection, where currentRow is -1, and with the blank row,
// where item returns null.
bool TfoEditKarte::FahrerInfoDruckbar() const
{
    const int zeile = sgFahrerInfo->currentRow();
    const QTableWidgetItem *erstellt = zeile >= 0 ? sgFahrerInfo->item(zeile, 5) : nullptr;
    return erstellt && !erstellt->text().isEmpty() && Modus == smEdit;
}

// Deleting needs everything printing needs, plus a user level of at least 5000.
bool TfoEditKarte::FahrerInfoLoeschbar() const
{
    return FahrerInfoDruckbar() && RecBenutzer.Stufe >= 5000;
}

// Deletes the selected driver information after a confirmation. The condition is tested again
// here, which also guarantees that the row and its items exist before they are used.
void TfoEditKarte::pmFahrerInfoLoeschenClick()
{
    if (!FahrerInfoLoeschbar())
        return;
    if (ShowUserMessage(Tr("Aktuelle Fahrer-Information löschen ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    const int zeile = sgFahrerInfo->currentRow();
    tuKartenFahrerInfo info(m_connection);
    // Column 0 carries the id of the entry, so its position in the grid's row data must stay in
    // step with this line.
    info.ID = sgFahrerInfo->item(zeile, 0)->text().toInt();
    info.DeleteSatz();
    // On failure the grid is left as it is and nothing is logged.
    if (info.GetFehlercode() != 0) {
        AddVerarbeitungsfehler(info.GetFehlertext());
        return;
    }
    // The log text reads the period from columns 2 and 3 of the deleted row, so it has to be
    // written before fuelleFahrerInfo clears the grid.
    WriteLogbuchEintrag(
        Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer, 10,
        FillMessage(Tr("Fahrer-Information gelöscht: %s %s (%s - %s)"),
                    {edVorname->text(), edNachname->text(), sgFahrerInfo->item(zeile, 2)->text(),
                     sgFahrerInfo->item(zeile, 3)->text()}),
        QStringLiteral("EDITUSER"), m_connection);
    fuelleFahrerInfo();
}
