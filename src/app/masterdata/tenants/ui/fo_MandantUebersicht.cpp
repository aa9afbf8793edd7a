/*
 * Lists the tenants, restricted to one user's if asked, and opens the edit dialog for changing,
 * creating and deleting them. SetBenutzerID() must come before Execute(), because InitAnzeige()
 * derives the permitted actions and GetSQL() the selection from it. Changes run through oeffnen(),
 * which searches again after a save. Other windows use the list as a picker and read the choice
 * with GetMandant().
 */
#include "fo_MandantUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditMandant_logic.h"
#include "fr_KfzStatusAuswahl.h"
#include "main_connection.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoMandantUebersicht::TfoMandantUebersicht(const WindowSession &session, QWidget *parent,
                                           THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foMandantUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Mandanten [05030]"));
    CaptionStart = windowTitle();
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    pmBearbeiten->addSeparator();
    pmFleetboard = pmBearbeiten->addAction(Tr("FleetBoard..."));
    pmFleetboard->setObjectName(QStringLiteral("pmFleetboard"));
    pmFleetboard->setToolTip(Tr("FleetBoard-Einstellungen verwalten"));
    // Stays disabled until InitAnzeige() finds OnFleetboard set, so a caller has to set the
    // function before Execute().
    pmFleetboard->setEnabled(false);
    connect(pmFleetboard, &QAction::triggered, this, [this] {
        if (OnFleetboard && !ListEmpty())
            OnFleetboard(GetMandant(), wert(QStringLiteral("NAME")).toString().trimmed());
    });
}

// Both conditions must hold: level 5000 with id 17 is restricted, level 9000 with id 17 is not,
// nor is level 5000 with id 0.
void TfoMandantUebersicht::SetBenutzerID(int id)
{
    m_eingeschraenkt = RecBenutzer.Stufe <= 8999 && id > 0;
    m_benutzerId = id;
}

QVariant TfoMandantUebersicht::wert(const QString &feld)
{
    GetID();
    // Without a current row the first one is read. An unknown column gives an invalid QVariant,
    // which GetMandant() turns into 0.
    const int zeile = dgDaten->currentIndex().isValid() ? dgDaten->currentIndex().row() : 0;
    for (int c = 0; c < dsDaten->columnCount(); ++c)
        if (dgDaten->FieldName(c).compare(feld, Qt::CaseInsensitive) == 0)
            return dsDaten->data(dsDaten->index(zeile, c), Qt::DisplayRole);
    return {};
}

int TfoMandantUebersicht::GetMandant()
{
    return wert(QStringLiteral("MANDANT")).toInt();
}

int TfoMandantUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    // Suchfeld is -1 when SetSuchfeld(0) runs, so column 0 differs from the current choice even
    // when the window is executed again.
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoMandantUebersicht::InitAnzeige()
{
    tuEinstellungen e(m_connection);
    // Without a working tenant the settings are read for tenant 0. Edit() passes the archiving
    // location on to the dialog.
    m_archivierungsziel =
        e.GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer)
            .Archivierungsziel;
    // A restricted user may neither create nor delete; the flags are set first so that the base
    // InitAnzeige() already finds them.
    NeuAktiv = !m_eingeschraenkt;
    LoeschenAktiv = !m_eingeschraenkt;
    TfoAbsUebersichtBasis::InitAnzeige();
    // The FleetBoard functions: in German and with dialogs only.
    pmFleetboard->setVisible(GetLanguageCode().isEmpty() &&
                             !RecSystemEinstellungen.Unbeaufsichtigt);
    pmFleetboard->setEnabled(bool(OnFleetboard));
}

void TfoMandantUebersicht::SetSuchfeld(int index)
{
    WaehleSuchspalte(index, {{"Mandant", 4, true, "MANDANT.Mandant"},
                             {"Name", 50, false, "MANDANT.Name"},
                             {"Unternehmer-Nr.", 13, false, "MANDANT.IdentKennung"}});
}

QString TfoMandantUebersicht::GetSQL()
{
    // The base condition starts with its joint; the select joins it itself.
    Verbindung = QString();
    const QString bedingung = GetWhere();
    Verbindung = QStringLiteral(" where ");
    return MandantUebersichtSQL(m_eingeschraenkt, m_benutzerId, bedingung, Suchfeld,
                                Sortierung == 2);
}

// Leaves only number and name visible. The other columns are hidden, not removed, so wert() can
// still read them.
void TfoMandantUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f != QLatin1String("MANDANT") && f != QLatin1String("NAME"));
        if (f == QLatin1String("MANDANT"))
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr(" Mandant"), Qt::DisplayRole);
        else if (f == QLatin1String("NAME"))
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr("Name "), Qt::DisplayRole);
    }
}

// The dialog is created on first use and then reused; as its parent, this window deletes it. The
// archiving location is set on each call because InitAnzeige() may have read a new one since.
TfoEditMandant *TfoMandantUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditMandant(session(), this, m_connection);
    }
    m_edit->Archivierungsziel = m_archivierungsziel;
    return m_edit;
}

void TfoMandantUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditMandant *e = Edit();
    e->SetModus(modus);
    // Only a saved change triggers a new search. If the current row is then the working tenant,
    // its object is read again, so that the program does not go on with old values.
    if (e->Execute(id) == 1 && e->Gespeichert) {
        Suche(false);
        if (Mandant && GetMandant() == Mandant->Rec.Mandant)
            Mandant->LeseMandant(Mandant->Rec.Mandant);
    }
}

void TfoMandantUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoMandantUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

// The working tenant cannot be deleted, since the program still uses its record. The comparison
// uses the tenant number, whereas oeffnen() takes the row's id from GetID().
void TfoMandantUebersicht::Loeschen()
{
    if (Mandant && GetMandant() == Mandant->Rec.Mandant) {
        ShowUserMessage(45, mtError, {mbOK});
        return;
    }
    oeffnen(smDelete, GetID());
}
