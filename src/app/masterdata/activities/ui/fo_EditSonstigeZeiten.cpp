/*
 * Edits, adds or deletes one entry in a caller's list of other times for one driver card and day.
 * The caller sets the parameters, groups and entry first; Execute then fills the form, and the
 * action button checks the input, builds a record and puts it into the shared list, or deletes the
 * entry. Times are handled as fractions of a day in whole minutes. The settings and printing are
 * reached through callbacks that may be unset.
 */
#include "fo_EditSonstigeZeiten.h"

#include "HvbMain.h"
#include "fo_Drucken.h"
#include "fo_SonstigeZeiten_logic.h"
#include "panel_buttons.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_SonstigeZeiten.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Drops the date and the seconds, then splits the minutes of the day: 510 gives 08:30. The modulo
// turns 1440 into 00:00, because QTime has no hour 24.
QTime UhrVon(TDateTime t)
{
    const int minuten = DateTimeToMinutes(TruncToMinute(false, ZeitAnteil(t)));
    return QTime(minuten / 60 % 24, minuten % 60);
}

// The inverse of UhrVon, as a fraction of a day without a date: 08:30 is 510 minutes, so 510 /
// 1440 = 0.354. Seconds are ignored.
TDateTime ZeitAus(const QTime &t)
{
    return (t.hour() * 60 + t.minute()) / 1440.0;
}

} // namespace

// Trimming removes the separating blank when one of the two names is empty.
QString TRecSZParameter::Fahrername() const
{
    return (Vorname + QLatin1Char(' ') + Nachname).trimmed();
}

// Creates the head fields and keeps their pointers, so it has to run before Zeige. The returned
// layout has no parent yet; the caller must add it to one of its own. `spalten` is the number of
// columns the card number and the name span.
QGridLayout *SonstigeZeitenKopf::Baue(QWidget *parent, int spalten)
{
    auto *kopf = new QGridLayout;
    edKarteNr = new QLineEdit(parent);
    edKarteNr->setObjectName(QStringLiteral("edKarteNr"));
    edFahrername = new QLineEdit(parent);
    edFahrername->setObjectName(QStringLiteral("edFahrername"));
    edDatum = new SectionDateEdit(QDate::currentDate(), parent);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    laWochentag = new QLabel(parent);
    laWochentag->setObjectName(QStringLiteral("laWochentag"));
    // The element type is spelled out because the pointers have different widget types, from which
    // no common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{edKarteNr, edFahrername, edDatum})
        w->setEnabled(false);
    kopf->addWidget(new QLabel(TranslateText("Kartennummer"), parent), 0, 0);
    kopf->addWidget(edKarteNr, 0, 1, 1, spalten);
    kopf->addWidget(new QLabel(TranslateText("Fahrer"), parent), 1, 0);
    kopf->addWidget(edFahrername, 1, 1, 1, spalten);
    kopf->addWidget(new QLabel(TranslateText("Datum"), parent), 2, 0);
    kopf->addWidget(edDatum, 2, 1);
    kopf->addWidget(laWochentag, 2, 2);
    return kopf;
}

void SonstigeZeitenKopf::Zeige(const TRecSZParameter &parameter)
{
    edKarteNr->setText(parameter.Kartennummer);
    edFahrername->setText(parameter.Fahrername());
    const QDate tag = DateTimeToQDateTime(parameter.Datum).date();
    edDatum->setDate(tag);
    // Qt counts weekdays from 1 for Monday to 7 for Sunday in both calls, so no conversion is
    // needed. The name follows the application's default locale.
    laWochentag->setText(QLocale().dayName(tag.dayOfWeek()));
}

// The list is held by reference: entries are changed in the caller's list itself, which has to
// outlive the window.
TfoEditSonstigeZeiten::TfoEditSonstigeZeiten(const WindowSession &session,
                                             THvbConnection *connection, TObjSonstigeZeiten &liste,
                                             QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_liste(liste)
{
    setObjectName(QStringLiteral("foEditSonstigeZeiten"));
    setWindowTitle(TranslateText("DRO|VANA Verwaltung sonstige Zeiten [04024]"));
    setMinimumSize(386, 365);
    buildLayout();
}

TfoEditSonstigeZeiten::~TfoEditSonstigeZeiten() = default;

void TfoEditSonstigeZeiten::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    layout->addLayout(m_kopf.Baue(paDaten, 2));
    m_kopf.edDatum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));

    gbDaten = new QGroupBox(TranslateText("Daten"), paDaten);
    gbDaten->setObjectName(QStringLiteral("gbDaten"));
    auto *g = new QGridLayout(gbDaten);
    edBeginn = new SectionTimeEdit(QTime(0, 0), gbDaten);
    edBeginn->setObjectName(QStringLiteral("edBeginn"));
    edEnde = new SectionTimeEdit(QTime(0, 0), gbDaten);
    edEnde->setObjectName(QStringLiteral("edEnde"));
    edDauer = new SectionTimeEdit(QTime(0, 0), gbDaten);
    edDauer->setObjectName(QStringLiteral("edDauer"));
    // The duration is calculated from begin and end by edBeginnChange and cannot be entered.
    edDauer->setEnabled(false);
    for (QTimeEdit *e : {edBeginn, edEnde, edDauer})
        e->setDisplayFormat(QStringLiteral("HH:mm"));
    g->addWidget(new QLabel(TranslateText("Beginn"), gbDaten), 0, 0);
    g->addWidget(edBeginn, 0, 1);
    g->addWidget(new QLabel(TranslateText("Ende"), gbDaten), 1, 0);
    g->addWidget(edEnde, 1, 1);
    g->addWidget(new QLabel(TranslateText("Dauer"), gbDaten), 2, 0);
    g->addWidget(edDauer, 2, 1);
    g->addWidget(new QLabel(TranslateText("Zeitgruppe"), gbDaten), 3, 0);
    cbZeitgruppe = new QComboBox(gbDaten);
    cbZeitgruppe->setObjectName(QStringLiteral("cbZeitgruppe"));
    g->addWidget(cbZeitgruppe, 3, 1, 1, 2);
    g->addWidget(new QLabel(TranslateText("Bemerkungen"), gbDaten), 4, 0);
    edBemerkung1 = new QLineEdit(gbDaten);
    edBemerkung1->setObjectName(QStringLiteral("edBemerkung1"));
    edBemerkung2 = new QLineEdit(gbDaten);
    edBemerkung2->setObjectName(QStringLiteral("edBemerkung2"));
    for (QLineEdit *e : {edBemerkung1, edBemerkung2})
        e->setMaxLength(256);
    g->addWidget(edBemerkung1, 4, 1, 1, 2);
    g->addWidget(edBemerkung2, 5, 1, 1, 2);
    layout->addWidget(gbDaten);
    auto *laZeitdarstellung = new QLabel(TranslateText("Zeiten in lokaler Zeit"), paDaten);
    laZeitdarstellung->setObjectName(QStringLiteral("laZeitdarstellung"));
    layout->addWidget(laZeitdarstellung);
    layout->addStretch(1);

    bbAktion = new QPushButton(TranslateText("Speichern"), Panel1);
    bbAktion->setObjectName(QStringLiteral("bbAktion"));
    bbAktion->setDefault(true);
    bbAktion->setEnabled(false);
    bbZeitgruppen = new QPushButton(TranslateText("Zeitgruppen..."), Panel1);
    bbZeitgruppen->setObjectName(QStringLiteral("bbZeitgruppen"));
    bbZeitgruppen->setToolTip(TranslateText("Verwaltung Zeitgruppen"));
    bbDrucken = new QPushButton(Panel1);
    bbDrucken->setObjectName(QStringLiteral("bbDrucken"));
    bbDrucken->setIcon(PrintButtonIcon(palette().color(QPalette::ButtonText)));
    bbDrucken->setToolTip(TranslateText("Drucken Bescheinigung Fahrpersonalverordnung"));
    InsertPanelButtons(Panel1, {bbAktion, bbZeitgruppen, bbDrucken});
    connect(bbDrucken, &QPushButton::clicked, this, &TfoEditSonstigeZeiten::bbDruckenClick);
    connect(bbAktion, &QPushButton::clicked, this, &TfoEditSonstigeZeiten::bbAktionClick);
    connect(bbZeitgruppen, &QPushButton::clicked, this, &TfoEditSonstigeZeiten::bbZeitgruppenClick);
    for (QTimeEdit *e : {edBeginn, edEnde})
        connect(e, &QTimeEdit::timeChanged, this, &TfoEditSonstigeZeiten::edBeginnChange);
    connect(cbZeitgruppe, &QComboBox::currentIndexChanged, this,
            [this] { bbAktion->setEnabled(true); });
    // textEdited fires only for typing, not for setText. Prepare can therefore fill the remarks
    // without a signal blocker.
    for (QLineEdit *e : {edBemerkung1, edBemerkung2})
        connect(e, &QLineEdit::textEdited, this, [this] { bbAktion->setEnabled(true); });
}

void TfoEditSonstigeZeiten::SetZeitGruppen(const TRecZeitGruppen &gruppen)
{
    m_gruppen = gruppen;
    // Clearing and refilling would otherwise emit index changes and enable the action button
    // without any input.
    const QSignalBlocker block(cbZeitgruppe);
    cbZeitgruppe->clear();
    for (int i = 0; i < 10; ++i) {
        const TRecZeitGruppe &g = gruppen.Gruppen[std::size_t(i)];
        // Groups with a blank name are left out, so a row is not the group number; that is stored
        // as item data. With only groups 0 and 2 named, row 1 carries the number 2.
        if (!g.Name.trimmed().isEmpty())
            cbZeitgruppe->addItem(g.Name + QLatin1Char(';') + g.Kuerzel, i);
    }
    // Qt selects the first item added to an empty box. This undoes that, so a group is never
    // preset; after a refill the choice has to be made again.
    cbZeitgruppe->setCurrentIndex(-1);
}

// The callback comes first, because the groups are read back only after the settings have been
// worked on. Without a connection the box keeps its present groups.
void TfoEditSonstigeZeiten::bbZeitgruppenClick()
{
    if (!OnZeitgruppen)
        return;
    OnZeitgruppen();
    // The groups may have changed in the settings: read them again.
    if (!m_connection)
        return;
    TRecZeitGruppen gruppen;
    tuEinstellungen einstellungen(m_connection);
    einstellungen.GetZeitGruppen(m_parameter.Mandant, GetLanguageNumber(), gruppen);
    SetZeitGruppen(gruppen);
}

void TfoEditSonstigeZeiten::bbDruckenClick()
{
    // The period comes from the list, so times typed into the form but not yet stored are not part
    // of it.
    const auto [beginn, ende] = BescheinigungZeitraum(m_liste);
    if (OnBescheinigung)
        OnBescheinigung(m_parameter.ID_Karte, m_parameter.Datum, beginn, ende);
}

std::pair<TDateTime, TDateTime> BescheinigungZeitraum(const TObjSonstigeZeiten &liste)
{
    const auto &eintraege = liste.GetListe();
    if (eintraege.empty())
        return {0, 0};
    // Relies on the order of the list. Entries 08:00 to 10:00 and 13:00 to 15:30 give 08:00 to
    // 15:30, with the gap included; an empty list gives two zeros.
    return {ZeitAnteil(eintraege.front()->Rec.Beginn), ZeitAnteil(eintraege.back()->Rec.Ende)};
}

// Has to be called before Execute, since Prepare reads both values. Mode 0 replaces the entry at
// the index, 3 deletes it, and the other modes add a new one.
void TfoEditSonstigeZeiten::SetEintrag(int index, int modus)
{
    m_index = index;
    m_modus = modus;
}

void TfoEditSonstigeZeiten::Prepare()
{
    m_kopf.Zeige(m_parameter);
    const auto &liste = m_liste.GetListe();
    // An index outside the list, such as -1, means no template: the times start at 00:00 and the
    // group and remarks empty. The mode plays no part, so a new entry can start from an existing
    // one.
    const TObjSatz *satz =
        m_index >= 0 && m_index < int(liste.size()) ? liste[std::size_t(m_index)].get() : nullptr;
    {
        const QSignalBlocker b1(edBeginn), b2(edEnde), b3(cbZeitgruppe);
        edBeginn->setTime(satz ? UhrVon(satz->Rec.Beginn) : QTime(0, 0));
        edEnde->setTime(satz ? UhrVon(satz->Rec.Ende) : QTime(0, 0));
        // findData gives -1 for a group number that is not in the box, which leaves it without a
        // selection. The groups therefore have to be set before this runs.
        cbZeitgruppe->setCurrentIndex(satz ? cbZeitgruppe->findData(satz->Rec.Zeitgruppe) : -1);
        edBemerkung1->setText(satz ? satz->Rec.Bemerkung1 : QString());
        edBemerkung2->setText(satz ? satz->Rec.Bemerkung2 : QString());
    }
    // The blocked signals did not update the duration, so it is done by hand. The call also
    // enables the action button, which is why the button's state is set after it.
    edBeginnChange();
    gbDaten->setEnabled(m_modus != 3);
    bbAktion->setText(m_modus == 3 ? TranslateText("Löschen") : TranslateText("Speichern"));
    // In mode 0 the button stays disabled until something is changed; in modes 1 to 3 it can be
    // used at once.
    bbAktion->setEnabled(m_modus == 1 || m_modus == 2 || m_modus == 3);
    bbZeitgruppen->setEnabled(OnZeitgruppen != nullptr);
    edBeginn->setFocus();
}

int TfoEditSonstigeZeiten::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

void TfoEditSonstigeZeiten::edBeginnChange()
{
    const TDateTime dauer = SonstigeZeitDauer(ZeitAus(edBeginn->time()), ZeitAus(edEnde->time()));
    // On a negative result the field keeps the last duration shown. Otherwise 0.3125 days are 450
    // minutes and appear as 07:30.
    if (dauer >= 0) {
        const int m = DateTimeToMinutes(dauer);
        edDauer->setTime(QTime(m / 60 % 24, m % 60));
    }
    bbAktion->setEnabled(true);
}

// Collects all messages of the check rather than stopping at the first, and returns true when
// there are none.
bool TfoEditSonstigeZeiten::CheckPlausibilitaet()
{
    ClearFehler();
    SonstigeZeitEingabe e;
    e.Tag = m_parameter.Datum;
    e.Beginn = ZeitAus(edBeginn->time());
    e.Ende = ZeitAus(edEnde->time());
    // No selection has to be passed as -1, because toInt on empty data would give 0, which is a
    // valid group number.
    e.Zeitgruppe = cbZeitgruppe->currentIndex() >= 0 ? cbZeitgruppe->currentData().toInt() : -1;
    // The index is passed only when an entry is being replaced, otherwise -1. Feld is looked up as
    // an object name, so the names set in buildLayout must match those the check reports.
    for (const SonstigeZeitMeldung &m :
         checkOtherTime(m_connection, m_liste, m_modus == 0 ? m_index : -1, m_parameter.Mandant,
                        m_parameter.ID_Karte, e))
        AddFehler(m.Text, findChild<QWidget *>(m.Feld));
    return KeineFehler();
}

void TfoEditSonstigeZeiten::bbAktionClick()
{
    // Deleting needs no plausibility check, as the form is disabled in this mode and its values
    // are not used.
    if (m_modus == 3) {
        m_liste.Loeschen(m_index);
        done(mrOk);
        return;
    }
    if (!CheckPlausibilitaet())
        return;
    SonstigeZeitEingabe e;
    e.Tag = m_parameter.Datum;
    e.Beginn = ZeitAus(edBeginn->time());
    e.Ende = ZeitAus(edEnde->time());
    e.Zeitgruppe = cbZeitgruppe->currentData().toInt();
    e.Bemerkung1 = edBemerkung1->text();
    e.Bemerkung2 = edBemerkung2->text();
    // When replacing, the stored record is the base, so that fields the form does not show are
    // handed on to makeOtherTime; a new entry starts from a default record.
    TRecSonstigeZeiten basis;
    if (m_modus == 0 && m_index >= 0 && m_index < int(m_liste.GetListe().size()))
        basis = m_liste.GetListe()[std::size_t(m_index)]->Rec;
    basis.Mandant = m_parameter.Mandant;
    basis.ID_Karte = m_parameter.ID_Karte;
    const TRecSonstigeZeiten rec = makeOtherTime(basis, e, RecBenutzer.Benutzer);
    // The list can still refuse the record after the check has passed. The window then stays open
    // with the input intact.
    const bool ok = m_modus == 0 ? m_liste.Ersetzen(m_index, rec) : m_liste.Hinzufuegen(rec);
    if (!ok) {
        // Another entry begins in the same minute.
        AddFehler(MessageText(157), edBeginn);
        return;
    }
    done(mrOk);
}
