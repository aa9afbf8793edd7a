/*
 * Edits single devices in a dialog, lists them in an overview and leads from both to the jobs of a
 * device. The overview's oeffnen asks for the rights of the current row, clears the preset and
 * hands the dialog to zeigeSatz. In the dialog the input fields stand between the user and
 * m_tabelle->Rec: ZeigeSatz fills them, PruefeSatz checks them and UebernehmeSatz writes them
 * back. Device types are held as type numbers in the record, the list and the combo box data; only
 * the jobs window gets a type index. That window must receive its device through SetGeraet before
 * Execute runs.
 */
#include "fo_GeraeteUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_GeraeteJobUebersicht.h"
#include "fo_Geraete_logic.h"
#include "sub_edit_result.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The titles hold umlauts as UTF-8 bytes, so they are decoded before TranslateText sees them.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Device dialog
// ---------------------------------------------------------------------------------------------

TfoEditGeraet::TfoEditGeraet(const WindowSession &session, QWidget *parent,
                             THvbConnection *connection)
    : TelematicsEditDialog(session, parent, connection)
{
    setObjectName(QStringLiteral("foEditGeraet"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Geräte [03051]"));
    CaptionStart = windowTitle();
    cbTyp = new QComboBox(paKopf);
    cbTyp->setObjectName(QStringLiteral("cbTyp"));
    cbTyp->setMaxVisibleItems(20);
    // Each entry carries its type number as item data. zeigeTyp and gewaehlterTyp work with that
    // number, so the order of Geraetetypen can change without touching stored devices.
    for (const auto &t : Geraetetypen)
        cbTyp->addItem(TranslateText(QString::fromUtf8(t.Name)), t.Typ);
    edIdentifikation = TelematikTextfeld(paKopf, "edIdentifikation", 50);
    m_kopf->addRow(Tr("Typ"), cbTyp);
    m_kopf->addRow(Tr("Identifikation"), edIdentifikation);
    auto *felder = new QFormLayout(paFelder);
    felder->setContentsMargins(0, 0, 0, 0);
    edBezeichnung = TelematikTextfeld(paFelder, "edBezeichnung", 80);
    edKuerzel = TelematikTextfeld(paFelder, "edKuerzel", 20);
    felder->addRow(Tr("Gerätename"), edBezeichnung);
    felder->addRow(Tr("Kürzel"), edKuerzel);
    auto *knoepfe = new QHBoxLayout;
    bbAuftragsuebersicht = new QPushButton(Tr("Auftragsübersicht"), paSatzDaten);
    bbAuftragsuebersicht->setObjectName(QStringLiteral("bbAuftragsuebersicht"));
    bbTelematikprotokolle = new QPushButton(Tr("Telematikprotokolle"), paSatzDaten);
    bbTelematikprotokolle->setObjectName(QStringLiteral("bbTelematikprotokolle"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(bbAuftragsuebersicht);
    knoepfe->addWidget(bbTelematikprotokolle);
    m_aussen->addWidget(paKopf);
    m_aussen->addWidget(paFelder);
    m_aussen->addLayout(knoepfe);
    m_aussen->addStretch(1);
    // textEdited and activated fire for user input only, so the setText and setCurrentIndex calls
    // of ZeigeSatz do not mark the record as changed.
    for (QLineEdit *e : {edIdentifikation, edBezeichnung, edKuerzel})
        connect(e, &QLineEdit::textEdited, this, [this] { SatzGeaendert(); });
    connect(cbTyp, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    connect(bbAuftragsuebersicht, &QPushButton::clicked, this, [this] { oeffneAuftraege(); });
    resize(520, 380);
    setFixedHeight(380);
}

// Takes effect only in smNew: ZeigeSatz then shows its type and identification, and enablePanels
// may lock them. It stays in force until ClearPreset.
void TfoEditGeraet::SetPreset(const TRecGeraete &preset)
{
    m_preset = preset;
    m_hatPreset = true;
}

void TfoEditGeraet::ClearPreset()
{
    m_preset = TRecGeraete();
    m_hatPreset = false;
}

// Gives 0 while there is no table object.
int TfoEditGeraet::GespeicherteID() const
{
    return m_tabelle ? m_tabelle->ID : 0;
}

// Gives 0 when nothing is selected, which can only happen with an empty list.
int TfoEditGeraet::gewaehlterTyp() const
{
    return cbTyp->currentIndex() >= 0 ? cbTyp->currentData().toInt() : 0;
}

// A type number that is not in the list shows the first entry, and gewaehlterTyp then returns the
// number of that entry.
void TfoEditGeraet::zeigeTyp(int typ)
{
    const int i = cbTyp->findData(typ);
    cbTyp->setCurrentIndex(i >= 0 ? i : 0);
}

// Decides whether type and identification can still be changed. Without admin only the two buttons
// are made visible and the focus stays where it is.
void TfoEditGeraet::enablePanels(bool admin, bool changeable)
{
    bbAuftragsuebersicht->setVisible(true);
    bbTelematikprotokolle->setVisible(true);
    if (!admin)
        return;
    // A preset locks the head only when it is complete. For example, a new device preset with type
    // 3 and an empty identification stays editable, because the user still has to enter the
    // identification; with both values given, the head is locked.
    const bool gesperrt = Modus == smEdit || (Modus == smNew && m_hatPreset && m_preset.Typ != 0 &&
                                              !m_preset.Identifikation.isEmpty());
    paKopf->setEnabled(changeable && !gesperrt);
    // A disabled head cannot take the focus, so it goes to the first field below it.
    if (gesperrt)
        edBezeichnung->setFocus();
    else
        cbTyp->setFocus();
}

void TfoEditGeraet::ZeigeSatz()
{
    const TRecGeraete &r = m_tabelle->Rec;
    int typ = r.Typ;
    QString ident = r.Identifikation.trimmed();
    // The preset replaces only type and identification; name and short name still come from the
    // record. It has to be applied before the buttons are set, because their state depends on the
    // type that is shown.
    if (Modus == smNew && m_hatPreset) {
        typ = m_preset.Typ;
        ident = m_preset.Identifikation;
    }
    edIdentifikation->setText(ident);
    edBezeichnung->setText(r.Bezeichnung.trimmed());
    edKuerzel->setText(r.Kuerzel.trimmed());
    zeigeTyp(typ);
    const bool auftraege = GeraetZeigtAuftragsuebersicht(Modus, typ);
    bbAuftragsuebersicht->setEnabled(auftraege);
    bbTelematikprotokolle->setEnabled(auftraege);
}

void TfoEditGeraet::UebernehmeSatz()
{
    TRecGeraete &r = m_tabelle->Rec;
    // Type and identification are read from the fields even when the head is locked. This is the
    // way a preset gets into the record, as ZeigeSatz puts it into the fields only.
    r.Typ = gewaehlterTyp();
    r.Identifikation = edIdentifikation->text().trimmed();
    r.Bezeichnung = edBezeichnung->text().trimmed();
    r.Kuerzel = edKuerzel->text().trimmed();
}

bool TfoEditGeraet::PruefeSatz()
{
    ClearFehler();
    // checkDevice gets the field contents and not the record, so the check does not depend on
    // UebernehmeSatz having run before.
    for (const GeraeteFehler &f :
         checkDevice(gewaehlterTyp(), edIdentifikation->text(), edBezeichnung->text()))
        ZeigeTelematikFehler(*this, f);
    return KeineFehler();
}

void TfoEditGeraet::oeffneAuftraege()
{
    // The window lives on the stack and is gone when Execute returns. It gets the texts as they
    // stand in the fields, including changes not saved yet, together with the ID of the record.
    TfoGeraeteJobUebersicht jobs(session(), this, m_connection);
    jobs.LoadFormState(true);
    jobs.SetUebernahme(false);
    jobs.MenueAktiv = true;
    jobs.SetGeraet(SatzID, edIdentifikation->text().trimmed(), edBezeichnung->text().trimmed(),
                   edKuerzel->text().trimmed(), GetGeraetetypIndex(gewaehlterTyp()));
    jobs.Execute();
}

// ---------------------------------------------------------------------------------------------
// Devices overview
// ---------------------------------------------------------------------------------------------

TfoGeraeteUebersicht::TfoGeraeteUebersicht(const WindowSession &session, QWidget *parent,
                                           THvbConnection *connection)
    : OverviewWithEditWindow(session, parent, connection,
                             {2,
                              {{"TYP", "Typ"},
                               {"CALCTYP", "Typ (Detail)"},
                               {"KUERZEL", "Kürzel"},
                               {"BEZEICHNUNG", "Name"},
                               {"IDENTIFIKATION", "Identifikation"}},
                              1,
                              false})
{
    setObjectName(QStringLiteral("foGeraeteUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Geräte [03050]"));
    CaptionStart = windowTitle();
    dsDaten->CalcFields = QStringList{QStringLiteral("calcTyp")};
    // calcTyp is not a column of the select: its text is made from the type number in the Typ
    // column of the same row. For other columns the handler returns an invalid QVariant.
    dsDaten->DisplayText = [this](const QString &feld, int zeile) -> QVariant {
        if (feld != QLatin1String("calcTyp"))
            return {};
        return TranslateText(GeraeteTypName(dsDaten->Value(zeile, QStringLiteral("Typ")).toInt()));
    };
    pmAuftraege = new QAction(Tr("&Aufträge"), this);
    pmAuftraege->setObjectName(QStringLiteral("pmAuftraege"));
    pmBearbeiten->insertAction(pmExportierenTrenner, pmAuftraege);
    connect(pmAuftraege, &QAction::triggered, this, [this] { Auftraege(); });
    // The empty second entry stands at the place of the computed CALCTYP column and keeps this
    // list in step with the column order given to the base class.
    sucheNachTitel({"TYP", "", "KUERZEL", "BEZEICHNUNG", "IDENTIFIKATION"},
                   [](int spalte) { return GeraeteSuchfeldDerSpalte(spalte); });
    resize(640, 480);
}

// A negative index leaves the current search field as it is.
void TfoGeraeteUebersicht::SetSuchfeld(int index)
{
    if (index >= 0)
        waehleSuchfeld(index, GetGeraeteSuchfeld(index));
}

QString TfoGeraeteUebersicht::GetSQL()
{
    return GeraeteUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2, AccessList);
}

// Without a current row the first row is read, so callers check ListEmpty() first.
QString TfoGeraeteUebersicht::wert(const QString &feld) const
{
    const int zeile = dgDaten->currentIndex().row();
    return dsDaten->Value(zeile < 0 ? 0 : zeile, feld).toString();
}

// With an active access list an empty list still asks for rights, using device ID 0; otherwise the
// ID of the current row counts.
TelematikRechte TfoGeraeteUebersicht::rechte()
{
    if (!AccessList.Active())
        return {};
    return geraeteRechte(ListEmpty() ? 0 : GetID(), RechteGeraete);
}

void TfoGeraeteUebersicht::rechteGesetzt()
{
    pmAuftraege->setEnabled(!ListEmpty() &&
                            GeraetHatAuftraege(wert(QStringLiteral("Typ")).toInt()));
}

void TfoGeraeteUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditGeraet *e = Edit();
    const TelematikRechte r = rechte();
    if (!erlaubt(modus, r))
        return;
    // A preset left in the dialog would fill the next new device and could lock its type and
    // identification.
    e->ClearPreset();
    zeigeSatz(*e, modus, id, r);
}

void TfoGeraeteUebersicht::Auftraege()
{
    // The same condition enables the menu entry, but this method is public and can be called
    // without the menu.
    if (ListEmpty() || !GeraetHatAuftraege(wert(QStringLiteral("Typ")).toInt()))
        return;
    // The window is created once, on first use, and then kept. Its form state is therefore loaded
    // once, while the device and the Uebernahme setting are passed again on each call because the
    // row may have changed.
    if (!m_jobs) {
        m_jobs = new TfoGeraeteJobUebersicht(session(), this, m_connection);
        m_jobs->LoadFormState(true);
    }
    m_jobs->SetUebernahme(Uebernahme);
    m_jobs->MenueAktiv = true;
    m_jobs->SetGeraet(GetID(), wert(QStringLiteral("Identifikation")).trimmed(),
                      wert(QStringLiteral("Bezeichnung")).trimmed(),
                      wert(QStringLiteral("Kuerzel")).trimmed(),
                      GetGeraetetypIndex(wert(QStringLiteral("Typ")).toInt()));
    m_jobs->Execute();
}
