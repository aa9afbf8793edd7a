/*
 * Edits one holiday of a region, which is either fixed, with month and day and the year 0, or
 * movable, with a full date. The record lives in the Rec of the single table object behind
 * Tabelle(): ZeigeSatz copies it to the fields, and UebernehmeSatz must copy the fields back
 * before an insert or update writes it. While code sets fields, m_laden is true, so that only the
 * user's changes reach SatzGeaendert.
 */
#include "fo_EditFeiertage.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "settings_file.h"
#include "tu_Region.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Feiertage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Limits both the value and the number of characters, for example 1 to 12 with two characters for
// the month.
TGanzzahlEdit *Zahl(QWidget *parent, const char *name, int von, int bis, int laenge)
{
    auto *edit = new TGanzzahlEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetMinValue(von);
    edit->SetMaxValue(bis);
    edit->SetMaxLength(laenge);
    return edit;
}

} // namespace

TfoEditFeiertage::TfoEditFeiertage(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(connection)
{
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Verwaltung Feiertage [05201]")));

    auto *kopf = new QFormLayout(paKopfanzeige);
    auto *region = new QHBoxLayout;
    edRegionKuerzel = HolidayReadOnlyEdit(paKopfanzeige, "edRegionKuerzel");
    edRegionBez = HolidayReadOnlyEdit(paKopfanzeige, "edRegionBez");
    region->addWidget(edRegionKuerzel);
    region->addWidget(edRegionBez, 1);
    kopf->addRow(TranslateText(QStringLiteral("Region")), region);
    // The region is shown for information only and is not edited here.
    paKopfanzeige->setEnabled(false);

    auto *daten = new QVBoxLayout(paSatzDaten);
    auto *form = new QFormLayout;
    daten->addLayout(form);
    // The lower limit is 0 because a fixed holiday has the year 0. cbTypChange raises it to 2000
    // for a movable one.
    edJahr = Zahl(paSatzDaten, "edJahr", 0, 2999, 4);
    edDatum = new TDatumEdit(paSatzDaten);
    edDatum->setObjectName(QStringLiteral("edDatum"));
    auto *jahr = new QHBoxLayout;
    jahr->addWidget(edJahr);
    jahr->addWidget(edDatum);
    form->addRow(TranslateText(QStringLiteral("Jahr")), jahr);
    edMonat = Zahl(paSatzDaten, "edMonat", 1, 12, 2);
    form->addRow(TranslateText(QStringLiteral("Monat")), edMonat);
    edTag = Zahl(paSatzDaten, "edTag", 1, 31, 2);
    form->addRow(TranslateText(QStringLiteral("Tag")), edTag);
    cbBezeichnung = new QComboBox(paSatzDaten);
    cbBezeichnung->setObjectName(QStringLiteral("cbBezeichnung"));
    form->addRow(TranslateText(QStringLiteral("Bezeichnung")), cbBezeichnung);
    cbTyp = new QComboBox(paSatzDaten);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    // The order matters: index 1 is tested as "movable" throughout the class, and the index
    // corresponds to the stored Typ, 0 for fixed and 1 for movable.
    cbTyp->addItem(TranslateText(QStringLiteral("F=Fester Feiertag")));
    cbTyp->addItem(TranslateText(QStringLiteral("B=Beweglicher Feiertag")));
    form->addRow(TranslateText(QStringLiteral("Typ")), cbTyp);
    cbKZAktiv = new QCheckBox(TranslateText(QStringLiteral("Aktiv")), paSatzDaten);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    form->addRow(QString(), cbKZAktiv);

    daten->addWidget(BuildHolidayStamps(this, m_stempel));
    daten->addStretch(1);

    // FormCreate: a new holiday starts fixed; the names of every language to choose from.
    cbTyp->setCurrentIndex(0);
    fillNames();
    // Called directly because activated fires only for a choice made by the user, not for
    // setCurrentIndex.
    cbTypChange();

    // The fields are adapted first, with reporting held back, and then the choice is reported as
    // one change.
    connect(cbTyp, &QComboBox::activated, this, [this] {
        cbTypChange();
        edKuerzelChange();
    });
    // textChanged also fires when code sets the date, so edDatumChange has to look at m_laden. The
    // number fields use textEdited, which only typing triggers.
    connect(edDatum, &QLineEdit::textChanged, this, [this] { edDatumChange(); });
    for (QLineEdit *edit : {static_cast<QLineEdit *>(edJahr), static_cast<QLineEdit *>(edMonat),
                            static_cast<QLineEdit *>(edTag)})
        connect(edit, &QLineEdit::textEdited, this, [this] { edKuerzelChange(); });
    connect(cbBezeichnung, &QComboBox::activated, this, [this] { edKuerzelChange(); });
    connect(cbKZAktiv, &QCheckBox::toggled, this, [this] { edKuerzelChange(); });
}

TfoEditFeiertage::~TfoEditFeiertage() = default;

// The table is created at first use and then kept. Reading, showing, taking over and saving all
// depend on getting the same object, since the record is passed between them in its Rec.
tuRegionFeiertage &TfoEditFeiertage::Tabelle()
{
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuRegionFeiertage>(m_connection);
    return *m_tabelle;
}

// Each entry carries the ID of its name as item data, and this ID is what the record stores. An
// empty list ends with no selection, index -1.
void TfoEditFeiertage::fillNames()
{
    cbBezeichnung->clear();
    // The names of every language.
    for (const HolidayManager::Name &n : HolidayManager(m_connection).Namen(std::nullopt))
        cbBezeichnung->addItem(n.Bez, n.ID);
    cbBezeichnung->setCurrentIndex(cbBezeichnung->count() > 0 ? 0 : -1);
}

void TfoEditFeiertage::SetRegion(const QString &kuerzel)
{
    edRegionKuerzel->setText(kuerzel);
}

void TfoEditFeiertage::SetRegionBez(const QString &bez)
{
    edRegionBez->setText(bez);
}

void TfoEditFeiertage::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    edID->setText(QStringLiteral("0"));
    Tabelle().InitSatz();
    // Ticking the box would otherwise count as a change by the user and mark the untouched new
    // record as changed.
    m_laden = true;
    cbKZAktiv->setChecked(true);
    for (QLineEdit *e :
         {m_stempel.ErfDatum, m_stempel.ErfBenutzer, m_stempel.UpdDatum, m_stempel.UpdBenutzer})
        e->clear();
    m_laden = false;
}

void TfoEditFeiertage::ZeigeModus()
{
    TfoAbsCustomSubEdit::ZeigeModus();
    if (Modus == smNew) {
        const QDate heute = QDate::currentDate();
        m_laden = true;
        // A fixed holiday keeps the year 0; a movable one is proposed with today's full date.
        edJahr->SetValue(cbTyp->currentIndex() == 1 ? heute.year() : 0);
        edMonat->SetValue(heute.month());
        edTag->SetValue(heute.day());
        m_laden = false;
        // The year is disabled for a fixed holiday, so the focus then goes to the month.
        FocusControl(edJahr->isEnabled() ? static_cast<QWidget *>(edJahr) : edMonat);
    } else if (Modus == smEdit || Modus == smCopy) {
        FocusControl(cbBezeichnung);
    }
}

void TfoEditFeiertage::ApplyView()
{
    TfoAbsCustomSubEdit::ApplyView();
    // Users below level 9000 only view the holiday.
    const bool darf = RecBenutzer.Stufe >= 9000;
    bbAktion->setVisible(darf);
    // The fields are only ever switched off here; when the user may edit, the state left by the
    // base class stands.
    if (!darf)
        paSatzDaten->setEnabled(false);
    paKopfanzeige->setEnabled(false);
}

// The ID has to be set before the read. The result stays in Rec, where ZeigeSatz picks it up.
void TfoEditFeiertage::LeseSatz()
{
    Tabelle().ID = SatzID;
    Tabelle().ReadSatz();
}

void TfoEditFeiertage::ZeigeSatz()
{
    const TRecRegionFeiertage &rec = Tabelle().Rec;
    m_laden = true;
    edDatum->SetValue(rec.Datum);
    edJahr->SetValue(rec.Jahr);
    edMonat->SetValue(rec.Monat);
    edTag->SetValue(rec.Tag);
    // findData gives -1 for a name that is not in the list; the first name is then shown, or none
    // if the list is empty.
    const int name = cbBezeichnung->findData(rec.ID_FeiertagBez);
    cbBezeichnung->setCurrentIndex(name >= 0 ? name : (cbBezeichnung->count() > 0 ? 0 : -1));
    cbTyp->setCurrentIndex(rec.Typ == 1 ? 1 : 0);
    cbKZAktiv->setChecked(rec.Aktiv == 1);
    ShowHolidayStamps(m_stempel, rec.ErfDatum, rec.ErfBenutzer, rec.UpdDatum, rec.UpdBenutzer);
    // Setting the type by code does not emit activated, so the year and date fields must be
    // adapted here, still under m_laden.
    cbTypChange();
    m_laden = false;
}

void TfoEditFeiertage::cbTypChange()
{
    const bool beweglich = cbTyp->currentIndex() == 1;
    // ZeigeSatz calls this with the flag already set, so the former value is put back at the end.
    // Simply clearing it would let the caller's remaining steps count as user changes.
    const bool vorher = m_laden;
    m_laden = true;
    edJahr->setEnabled(beweglich);
    edDatum->setEnabled(beweglich);
    if (beweglich) {
        edJahr->SetMinValue(2000);
        // A year from 2000 on is kept. Below that, m_jahr is proposed if it is at least 2000,
        // otherwise the current year.
        if (edJahr->Value() < 2000)
            edJahr->SetValue(m_jahr >= 2000 ? m_jahr : QDate::currentDate().year());
    } else {
        // The limit is lowered first, since 0 lies below the minimum of a movable holiday.
        edJahr->SetMinValue(0);
        edJahr->SetValue(0);
    }
    m_laden = vorher;
}

// Spreads a chosen date over the number fields: 24.12.2025 sets day 24 and month 12, and the year
// 2025 only for a movable holiday. An empty or undecodable date changes nothing. The flag is held
// during the three settings, and one change is reported at the end.
void TfoEditFeiertage::edDatumChange()
{
    if (m_laden || edDatum->Value() <= 0)
        return;
    int jahr = 0, monat = 0, tag = 0, h = 0, m = 0, s = 0, ms = 0;
    if (!DecodeDateTime(edDatum->Value(), jahr, monat, tag, h, m, s, ms))
        return;
    m_laden = true;
    if (cbTyp->currentIndex() == 1)
        edJahr->SetValue(jahr);
    edMonat->SetValue(monat);
    edTag->SetValue(tag);
    m_laden = false;
    edKuerzelChange();
}

void TfoEditFeiertage::edKuerzelChange()
{
    if (!m_laden)
        SatzGeaendert();
}

// The number fields decide, not edDatum, which does not follow when they are typed in. A movable
// holiday gets its date encoded from them, which relies on a day that exists, as tested by
// PruefeSatz. A fixed one stores 0 for year and date. Without a chosen name the ID becomes 0.
void TfoEditFeiertage::UebernehmeSatz()
{
    TRecRegionFeiertage &rec = Tabelle().Rec;
    rec.ID_Region = m_regionID;
    rec.Monat = edMonat->Value();
    rec.Tag = edTag->Value();
    if (cbTyp->currentIndex() == 1) {
        rec.Jahr = edJahr->Value();
        rec.Datum = EncodeDateTime(rec.Jahr, rec.Monat, rec.Tag);
    } else {
        rec.Jahr = 0;
        rec.Datum = 0;
    }
    rec.ID_FeiertagBez = cbBezeichnung->currentData().toInt();
    rec.Typ = cbTyp->currentIndex() == 1 ? 1 : 0;
    rec.Aktiv = cbKZAktiv->isChecked() ? 1 : 0;
}

bool TfoEditFeiertage::PruefeSatz()
{
    ClearFehler();
    // A day that does not exist is refused: a movable holiday needs a real date of its year, a
    // fixed one a day its month has in some year (29 February included).
    const int monat = edMonat->Value(), tag = edTag->Value();
    const bool beweglich = cbTyp->currentIndex() == 1;
    // The leap year 2000 stands for every year of a fixed holiday: 29 February passes, 31 April
    // does not. As a movable holiday, 29 February 2025 is refused. Deleting skips this test, so a
    // record with an impossible day can still be removed.
    const bool gibtEs = beweglich ? QDate(edJahr->Value(), monat, tag).isValid()
                                  : QDate(2000, monat, tag).isValid();
    if (Modus != smDelete && !gibtEs)
        AddFehler(TranslateText(QStringLiteral("Ungültiges Datum")), edTag);
    return KeineFehler();
}

// Gespeichert starts as false and turns true only when the table reports error code 0, so both an
// error code and an exception leave it false with a message added.
void TfoEditFeiertage::InsertSatz()
{
    Gespeichert = false;
    try {
        TRecRegionFeiertage &rec = Tabelle().Rec;
        // One call of Now() serves both stamps, so a new record shows the same moment for creation
        // and last change.
        rec.ErfDatum = rec.UpdDatum = Now();
        rec.ErfBenutzer = rec.UpdBenutzer = RecBenutzer.Benutzer;
        Tabelle().ID = 0;
        Tabelle().InsertSatz();
        if (Tabelle().GetFehlercode() != 0)
            AddVerarbeitungsfehler(Tabelle().GetFehlertext());
        else
            Gespeichert = true;
    } catch (const std::exception &e) {
        AddVerarbeitungsfehler(QString::fromUtf8(e.what()));
    }
}

void TfoEditFeiertage::UpdateSatz()
{
    Gespeichert = false;
    try {
        TRecRegionFeiertage &rec = Tabelle().Rec;
        // Only the change stamps are renewed; those of the creation stay as they were read.
        rec.UpdDatum = Now();
        rec.UpdBenutzer = RecBenutzer.Benutzer;
        Tabelle().ID = SatzID;
        Tabelle().UpdateSatz();
        Gespeichert = Tabelle().GetFehlercode() == 0;
    } catch (const std::exception &e) {
        AddVerarbeitungsfehler(QString::fromUtf8(e.what()));
    }
}

void TfoEditFeiertage::DeleteSatz()
{
    Gespeichert = false;
    try {
        // The ID is set again right before the call, so the record removed is the one the window
        // was opened for.
        Tabelle().ID = SatzID;
        Tabelle().DeleteSatz();
        if (Tabelle().GetFehlercode() != 0)
            AddVerarbeitungsfehler(Tabelle().GetFehlertext());
        else
            Gespeichert = true;
    } catch (const std::exception &e) {
        AddVerarbeitungsfehler(QString::fromUtf8(e.what()));
    }
}
