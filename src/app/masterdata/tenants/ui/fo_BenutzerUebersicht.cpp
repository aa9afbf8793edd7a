#include "fo_BenutzerUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditBenutzer_logic.h"
#include "fo_Login_logic.h"
#include "main_connection.h"
#include "masterdata_window_parts.h"
#include "panel_buttons.h"
#include "sub_edit_result.h"
#include "tenant_choices.h"
#include "tu_Benutzer.h"
#include "tu_BenutzerStati.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

constexpr int RoleNummer = Qt::UserRole + 1;
constexpr int RoleID = Qt::UserRole + 2;

} // namespace

// ---------------------------------------------------------------------------------------------
// Tenant assignments
// ---------------------------------------------------------------------------------------------

TfoEditBenutzerMandantenReferenzen::TfoEditBenutzerMandantenReferenzen(const WindowSession &session,
                                                                       QWidget *parent,
                                                                       THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditBenutzerMandantenReferenzen"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Mandantenzuweisungen [05022]"));
    CaptionStart = windowTitle();
    lbMandanten = new QListWidget(paDaten);
    lbMandanten->setObjectName(QStringLiteral("lbMandanten"));
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    (layout ? layout : new QVBoxLayout(paDaten))->addWidget(lbMandanten);
    bbUebernahme = new QPushButton(Tr("Übernehmen"), SpeedPanel);
    bbUebernahme->setObjectName(QStringLiteral("bbUebernahme"));
    InsertPanelButtons(SpeedPanel, {bbUebernahme});
    connect(bbUebernahme, &QPushButton::clicked, this, [this] { bbUebernahmeClick(); });
    connect(lbMandanten, &QListWidget::itemChanged, this,
            [this] { bbUebernahme->setEnabled(true); });
    // The list's popup marks or unmarks every tenant; Ctrl+A marks them all.
    auto *alleAn = new QAction(Tr("&alle markieren"), lbMandanten);
    alleAn->setObjectName(QStringLiteral("actMarkAll"));
    alleAn->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    alleAn->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto *alleAus = new QAction(Tr("alle Markierungen aufheben"), lbMandanten);
    alleAus->setObjectName(QStringLiteral("actUnmarkAll"));
    lbMandanten->addActions({alleAn, alleAus});
    lbMandanten->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(alleAn, &QAction::triggered, this, [this] { Markieren(true); });
    connect(alleAus, &QAction::triggered, this, [this] { Markieren(false); });
}

int TfoEditBenutzerMandantenReferenzen::Execute()
{
    {
        const QSignalBlocker blocker(lbMandanten);
        lbMandanten->clear();
        for (const TenantChoice &t : AllTenants(m_connection)) {
            auto *item = new QListWidgetItem(
                QString::asprintf("(%4.4d) ", t.Mandant) + t.Name.trimmed(), lbMandanten);
            item->setData(RoleNummer, t.Mandant);
            item->setData(RoleID, t.ID);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(MandantZugewiesen(m_referenzen, t.Mandant) ? Qt::Checked
                                                                           : Qt::Unchecked);
        }
    }
    bbUebernahme->setEnabled(false);
    m_schliessen = false;
    return TfoAbsCustomSub::Execute();
}

void TfoEditBenutzerMandantenReferenzen::Markieren(bool alle)
{
    {
        const QSignalBlocker blocker(lbMandanten);
        for (int i = 0; i < lbMandanten->count(); ++i)
            lbMandanten->item(i)->setCheckState(alle ? Qt::Checked : Qt::Unchecked);
    }
    bbUebernahme->setEnabled(true);
}

bool TfoEditBenutzerMandantenReferenzen::CheckPlausibilitaet()
{
    ClearFehler();
    bool einer = false;
    for (int i = 0; i < lbMandanten->count() && !einer; ++i)
        einer = lbMandanten->item(i)->checkState() == Qt::Checked;
    if (!einer)
        AddFehler(MessageText(183), lbMandanten);
    return KeineFehler();
}

QString TfoEditBenutzerMandantenReferenzen::GetReferenzen() const
{
    QList<QPair<int, int>> markiert;
    for (int i = 0; i < lbMandanten->count(); ++i)
        if (lbMandanten->item(i)->checkState() == Qt::Checked)
            markiert << qMakePair(lbMandanten->item(i)->data(RoleNummer).toInt(),
                                  lbMandanten->item(i)->data(RoleID).toInt());
    return MandantReferenzen(markiert, lbMandanten->count());
}

void TfoEditBenutzerMandantenReferenzen::bbUebernahmeClick()
{
    if (!CheckPlausibilitaet())
        return;
    m_schliessen = true;
    done(mrOk);
}

void TfoEditBenutzerMandantenReferenzen::done(int result)
{
    if (!m_schliessen && bbUebernahme->isEnabled() &&
        !MasterdataWindow::askTakeOverBeforeClose(*this, result))
        return;
    m_schliessen = false;
    TfoAbsCustomSub::done(result);
}

// ---------------------------------------------------------------------------------------------
// Edit dialog
// ---------------------------------------------------------------------------------------------

TfoEditBenutzer::TfoEditBenutzer(const WindowSession &session, QWidget *parent,
                                 THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditBenutzer"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Benutzer [05021]"));
    CaptionStart = windowTitle();
    auto *aussen = new QVBoxLayout(paSatzDaten);
    auto *form = new QFormLayout;
    aussen->addLayout(form);
    const auto text = [this](const char *name, int laenge, bool gross) {
        auto *e = new QLineEdit(paSatzDaten);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(laenge);
        connect(e, &QLineEdit::textEdited, this, [this, e, gross](const QString &t) {
            if (gross)
                e->setText(t.toUpper());
            SatzGeaendert();
        });
        return e;
    };
    edBenutzer = text("edBenutzer", 10, true);
    edNachname = text("edNachname", 30, false);
    edVorname = text("edVorname", 30, false);
    edBeschreibung = text("edBeschreibung", 30, false);
    edStufe = new QSpinBox(paSatzDaten);
    edStufe->setObjectName(QStringLiteral("edStufe"));
    connect(edStufe, &QSpinBox::valueChanged, this, [this] { SatzGeaendert(); });
    cbStrukturAdmin = new QCheckBox(Tr("Strukturverwalter"), paSatzDaten);
    cbStrukturAdmin->setObjectName(QStringLiteral("cbStrukturAdmin"));
    form->addRow(Tr("Benutzer"), edBenutzer);
    form->addRow(Tr("Nachname"), edNachname);
    form->addRow(Tr("Vorname"), edVorname);
    form->addRow(Tr("Beschreibung"), edBeschreibung);
    form->addRow(Tr("Stufe"), edStufe);
    form->addRow(QString(), cbStrukturAdmin);
    static const char *const namen[] = {"edCGruppe1", "edCGruppe2", "edCGruppe3",
                                        "edMGruppe1", "edMGruppe2", "edMGruppe3"};
    // The preset groupings: a column for driver cards and one for vehicles, a row per group.
    auto *gruppierungen = new QGroupBox(Tr("Voreingestellte Gruppierungen"), paSatzDaten);
    gruppierungen->setObjectName(QStringLiteral("gbGruppierungen"));
    auto *gg = new QGridLayout(gruppierungen);
    gg->addWidget(new QLabel(Tr("für Fahrerkarten"), gruppierungen), 0, 1);
    gg->addWidget(new QLabel(Tr("für Fahrzeuge"), gruppierungen), 0, 2);
    for (int g = 0; g < 3; ++g)
        gg->addWidget(
            new QLabel(QStringLiteral("%1 %2").arg(Tr("Gruppe")).arg(g + 1), gruppierungen), g + 1,
            0);
    for (int i = 0; i < 6; ++i) {
        edGruppe[i] = text(namen[i], 20, true);
        gg->addWidget(edGruppe[i], i % 3 + 1, i / 3 + 1);
    }
    form->addRow(gruppierungen);
    bbPWLoeschen = new QPushButton(Tr("Kennwort löschen"), paSatzDaten);
    bbPWLoeschen->setObjectName(QStringLiteral("bbPWLoeschen"));
    bbMandantenzuweisung = new QPushButton(Tr("Mandantenzuweisungen"), paSatzDaten);
    bbMandantenzuweisung->setObjectName(QStringLiteral("bbMandantenzuweisung"));
    bbAnmeldungLoeschen = new QPushButton(Tr("Anmeldung löschen"), paSatzDaten);
    bbAnmeldungLoeschen->setObjectName(QStringLiteral("bbAnmeldungLoeschen"));
    for (QPushButton *b : {bbPWLoeschen, bbMandantenzuweisung})
        aussen->addWidget(b);
    // The login state, read-only: logged in or not, the last login and the work areas.
    auto *status = new QGroupBox(Tr("Anmeldestatus"), paSatzDaten);
    status->setObjectName(QStringLiteral("gbAnmeldestatus"));
    auto *sl = new QFormLayout(status);
    cbAktiv = new QComboBox(status);
    cbAktiv->setObjectName(QStringLiteral("cbAktiv"));
    cbAktiv->addItems({Tr("nicht angemeldet"), Tr("angemeldet")});
    cbAktiv->setEnabled(false);
    edLtzAnmeldung = new QLineEdit(status);
    edLtzAnmeldung->setObjectName(QStringLiteral("edLtzAnmeldung"));
    edLtzAnmeldung->setReadOnly(true);
    auto *anmeldung = new QHBoxLayout;
    anmeldung->addWidget(edLtzAnmeldung, 1);
    anmeldung->addWidget(bbAnmeldungLoeschen);
    lbAktiveModule = new QListWidget(status);
    lbAktiveModule->setObjectName(QStringLiteral("lbAktiveModule"));
    lbAktiveModule->setSelectionMode(QAbstractItemView::NoSelection);
    lbAktiveModule->setMaximumHeight(80);
    sl->addRow(QString(), cbAktiv);
    sl->addRow(Tr("ltz. Anmeldung"), anmeldung);
    sl->addRow(lbAktiveModule);
    aussen->addWidget(status);
    aussen->addStretch(1);
    connect(bbPWLoeschen, &QPushButton::clicked, this, [this] { bbPWLoeschenClick(); });
    connect(bbAnmeldungLoeschen, &QPushButton::clicked, this,
            [this] { bbAnmeldungLoeschenClick(); });
    connect(bbMandantenzuweisung, &QPushButton::clicked, this,
            [this] { bbMandantenzuweisungClick(); });
    connect(cbStrukturAdmin, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
}

TfoEditBenutzer::~TfoEditBenutzer() = default;

void TfoEditBenutzer::ZeigeModus()
{
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuBenutzer>(m_connection);
    edStufe->setRange(0, std::max(0, RecBenutzer.Stufe));
    TfoAbsCustomSubEdit::ZeigeModus();
    if (Modus == smEdit)
        edNachname->setFocus();
    else if (Modus == smNew)
        edBenutzer->setFocus();
}

void TfoEditBenutzer::ApplyView()
{
    TfoAbsCustomSubEdit::ApplyView();
    const bool admin = RecBenutzer.Stufe >= StufeAdministrator;
    const int stufe = m_tabelle ? m_tabelle->Rec.Stufe : 0;
    // A user above the own level is shown read-only.
    if (Modus == smEdit && m_tabelle && !BenutzerAenderbar(RecBenutzer, SatzID, stufe))
        paSatzDaten->setEnabled(false);
    edStufe->setEnabled(admin);
    cbStrukturAdmin->setEnabled(admin && stufe >= StufeAdministrator);
    bbPWLoeschen->setEnabled(Modus == smEdit && admin && paSatzDaten->isEnabled());
    bbMandantenzuweisung->setEnabled(Modus <= smNew && admin && stufe < StufeAdministrator &&
                                     paSatzDaten->isEnabled());
    bbAnmeldungLoeschen->setEnabled(Modus == smEdit && admin && SatzID != RecBenutzer.ID &&
                                    m_tabelle && m_tabelle->Rec.Aktiv == 1);
}

void TfoEditBenutzer::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_tabelle->InitSatz();
    m_tabelle->ID = 0;
    m_tabelle->Rec.Passwort = tuBenutzer::NeuerBenutzerKennung();
    m_tabelle->Mandantenliste.clear();
    ZeigeSatz();
}

void TfoEditBenutzer::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
    m_gespeicherteStufe = m_tabelle->Rec.Stufe;
}

void TfoEditBenutzer::ZeigeSatz()
{
    const TRecBenutzer &r = m_tabelle->Rec;
    edBenutzer->setText(r.Benutzer.trimmed());
    edNachname->setText(r.Nachname.trimmed());
    edVorname->setText(r.Vorname.trimmed());
    edBeschreibung->setText(r.Beschreibung.trimmed());
    edStufe->setValue(r.Stufe);
    cbStrukturAdmin->setChecked(r.StrukturAdmin > 0 && r.Stufe >= StufeAdministrator &&
                                RecBenutzer.Stufe >= StufeAdministrator);
    const QString *gruppen[] = {&r.CGruppe1, &r.CGruppe2, &r.CGruppe3,
                                &r.MGruppe1, &r.MGruppe2, &r.MGruppe3};
    for (int i = 0; i < 6; ++i)
        edGruppe[i]->setText(gruppen[i]->trimmed());
    cbAktiv->setCurrentIndex(r.Aktiv == 1 ? 1 : 0);
    edLtzAnmeldung->setText(
        r.LtzAnmeldung > 0
            ? FormatDateTimePattern(QStringLiteral("dd.mm.yyyy hh:nn"), r.LtzAnmeldung)
            : QString());
    lbAktiveModule->clear();
    if (SatzID > 0 && !r.Benutzer.trimmed().isEmpty())
        for (const int bereich : tuBenutzerStati(m_connection).Bereiche(r.Benutzer))
            lbAktiveModule->addItem(tuBenutzerStati::BereichText(bereich));
}

void TfoEditBenutzer::UebernehmeSatz()
{
    TRecBenutzer &r = m_tabelle->Rec;
    r.Benutzer = edBenutzer->text().trimmed().toUpper();
    r.Nachname = edNachname->text().trimmed();
    r.Vorname = edVorname->text().trimmed();
    r.Beschreibung = edBeschreibung->text().trimmed();
    r.Stufe = edStufe->value();
    QString *gruppen[] = {&r.CGruppe1, &r.CGruppe2, &r.CGruppe3,
                          &r.MGruppe1, &r.MGruppe2, &r.MGruppe3};
    for (int i = 0; i < 6; ++i)
        *gruppen[i] = edGruppe[i]->text().trimmed();
    r.StrukturAdmin = r.Stufe >= StufeAdministrator && RecBenutzer.Stufe >= StufeAdministrator &&
                              cbStrukturAdmin->isChecked()
                          ? 1
                          : 0;
}

bool TfoEditBenutzer::PruefeSatz()
{
    ClearFehler();
    if (Modus == smNew) {
        const QString name = edBenutzer->text().trimmed().toUpper();
        if (name.isEmpty()) {
            AddFehler(MessageText(20), edBenutzer);
        } else {
            tuBenutzer vorhanden(m_connection);
            if (vorhanden.FindSatz({QStringLiteral("Benutzer")}, {name}) >= 0)
                AddFehler(MessageText(21), edBenutzer);
        }
    }
    if (edNachname->text().trimmed().isEmpty())
        AddFehler(MessageText(15), edNachname);
    // The last administrator guards the own level in every language.
    if (Modus == smEdit && KeineFehler()) {
        const StufenAenderung a =
            checkLevelChange(SatzID == RecBenutzer.ID, m_gespeicherteStufe, edStufe->value(),
                             AndereAdministratoren(m_connection, RecBenutzer.Benutzer));
        if (a == StufenAenderung::KeinWeitererAdmin) {
            ShowUserMessage(
                Tr("ACHTUNG: Es ist kein weiterer Benutzer mit Stufe 9000 vorhanden. Eine "
                   "Änderung ist nicht möglich, da es mindestens 1 Benutzer mit Stufe 9000 im "
                   "System geben muss !"),
                mtInformation, {mbOK});
            edStufe->setValue(m_gespeicherteStufe);
            AddFehler(MessageText(447), edStufe);
        } else if (a == StufenAenderung::Rueckfrage) {
            if (ShowUserMessage(Tr("Wollen Sie die Stufe wirklich ändern ?\n\nHinweis: Nur "
                                   "Benutzer mit Stufe 9000 können andere Benutzer ändern bzw. "
                                   "anlegen !"),
                                mtConfirmation, {mbYes, mbNo}) == mrYes) {
                WriteLogbuch(
                    QStringLiteral("EDITUSER"),
                    FillMessage(Tr("Benutzer %s. Stufe auf %d geändert"),
                                {edBenutzer->text().trimmed(), QString::number(edStufe->value())}),
                    20);
            } else {
                edStufe->setValue(m_gespeicherteStufe);
                AddFehler(MessageText(446), edStufe);
            }
        }
    }
    return KeineFehler();
}

bool TfoEditBenutzer::LoeschenErlaubt()
{
    const int sperre = BenutzerLoeschSperre(RecBenutzer.ID, SatzID);
    LoeschHinweis = sperre ? MessageText(sperre) : QString();
    return sperre == 0;
}

void TfoEditBenutzer::ergebnis()
{
    TakeSaveResult(*this, *m_tabelle);
}

void TfoEditBenutzer::InsertSatz()
{
    m_tabelle->InsertSatz();
    ergebnis();
}

void TfoEditBenutzer::UpdateSatz()
{
    m_tabelle->UpdateSatz();
    ergebnis();
    if (Gespeichert && SatzID == RecBenutzer.ID) {
        const TRecBenutzer &r = m_tabelle->Rec;
        TRecBenutzer user = RecBenutzer;
        user.Beschreibung = r.Beschreibung;
        user.Nachname = r.Nachname;
        user.Vorname = r.Vorname;
        user.Stufe = r.Stufe;
        user.CGruppe1 = r.CGruppe1;
        user.CGruppe2 = r.CGruppe2;
        user.CGruppe3 = r.CGruppe3;
        user.MGruppe1 = r.MGruppe1;
        user.MGruppe2 = r.MGruppe2;
        user.MGruppe3 = r.MGruppe3;
        user.StrukturAdmin = r.StrukturAdmin;
        SetLoggedInUser(user);
    }
}

void TfoEditBenutzer::DeleteSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    ergebnis();
}

void TfoEditBenutzer::bbPWLoeschenClick()
{
    if (ShowUserMessage(180, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // No empty password: the user gets a one-time key, shown here once, and chooses a password
    // with it at the next login.
    tuBenutzer admin(m_connection);
    admin.ID = RecBenutzer.ID;
    admin.Rec = RecBenutzer;
    const QString einmal = VergibEinmalPasswort(admin, SatzID, m_connection);
    if (einmal.isEmpty()) {
        AddVerarbeitungsfehler(Tr("Einmal-Kennwort"));
        return;
    }
    ShowUserMessage(
        FillMessage(Tr("Einmal-Kennwort für \"%s\": %s"), {edBenutzer->text().trimmed(), einmal}),
        mtInformation, {mbOK});
}

void TfoEditBenutzer::bbAnmeldungLoeschenClick()
{
    if (ShowUserMessage(93, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    UebernehmeSatz();
    QString fehler;
    if (deleteLogin(*m_tabelle, Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer,
                    &fehler)) {
        Gespeichert = true;
        bbAnmeldungLoeschen->setEnabled(false);
        ZeigeSatz();
    } else {
        AddVerarbeitungsfehler(fehler);
    }
}

void TfoEditBenutzer::bbMandantenzuweisungClick()
{
    TfoEditBenutzerMandantenReferenzen dialog(session(), this, m_connection);
    dialog.SetReferenzen(m_tabelle->Mandantenliste);
    if (dialog.Execute() != mrOk)
        return;
    const QString neu = dialog.GetReferenzen();
    if (neu != m_tabelle->Mandantenliste) {
        m_tabelle->Mandantenliste = neu;
        SatzGeaendert();
    }
}

// ---------------------------------------------------------------------------------------------
// Overview
// ---------------------------------------------------------------------------------------------

TfoBenutzerUebersicht::TfoBenutzerUebersicht(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foBenutzerUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Benutzer [05020]"));
    CaptionStart = windowTitle();
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    Verbindung = QStringLiteral(" and ");
    // The activity filters below the base items; the chosen one is ticked and named in the
    // status bar.
    pmBearbeiten->addSeparator();
    auto *gruppe = new QActionGroup(this);
    static const char *const filter[] = {"Alle Benutzer", "nur angemeldete Benutzer",
                                         "nur nicht angemeldete Benutzer"};
    static const char *const namen[] = {"pmAlleBenutzer", "pmAngemeldeteBenutzer",
                                        "pmNichtAngemeldeteBenutzer"};
    for (int i = 0; i < 3; ++i) {
        QAction *a = pmBearbeiten->addAction(Tr(filter[i]));
        a->setObjectName(QString::fromLatin1(namen[i]));
        a->setCheckable(true);
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { SetAktivFilter(i); });
        pmAktiv[std::size_t(i)] = a;
    }
    pmAktiv[0]->setChecked(true);
}

void TfoBenutzerUebersicht::SetAktivFilter(int filter)
{
    static const int grenzen[3][2] = {{0, 1}, {1, 1}, {0, 0}};
    const int f = filter >= 0 && filter <= 2 ? filter : 0;
    m_aktiv1 = grenzen[f][0];
    m_aktiv2 = grenzen[f][1];
    pmAktiv[std::size_t(f)]->setChecked(true);
    SetStatusText(pmAktiv[std::size_t(f)]->text().remove(QLatin1Char('&')), 2);
    Suche(false);
}

int TfoBenutzerUebersicht::Execute()
{
    ClearFehler();
    m_eigenerSatzGeaendert = false;
    for (QAction *a : pmAktiv)
        if (a->isChecked())
            SetStatusText(a->text().remove(QLatin1Char('&')), 2);
    InitAnzeige();
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoBenutzerUebersicht::InitAnzeige()
{
    NeuAktiv = BenutzerAnlegenErlaubt(RecBenutzer.Stufe);
    LoeschenAktiv = NeuAktiv;
    TfoAbsUebersichtBasis::InitAnzeige();
    pmNeu->setVisible(NeuAktiv);
    pmLoeschen->setVisible(LoeschenAktiv);
}

void TfoBenutzerUebersicht::SetSuchfeld(int index)
{
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    Suchfeld = index == 1 ? 1 : 0;
    Sortierung = 1;
    Suchart = saText;
    SuchSpalte = Suchfeld == 1 ? QStringLiteral("NACHNAME") : QStringLiteral("BENUTZER");
    laSuchfeld->setText(Tr(Suchfeld == 1 ? "Name" : "Benutzer"));
    edSuchbegriff->setMaxLength(Suchfeld == 1 ? 30 : 10);
}

QString TfoBenutzerUebersicht::GetSQL()
{
    return BenutzerUebersichtSQL(RecBenutzer.Stufe, GetWhere(), Suchfeld, Sortierung == 2);
}

void TfoBenutzerUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    Daten().ParamByName(QStringLiteral("Stufe")).SetAsInteger(RecBenutzer.Stufe);
    Daten().ParamByName(QStringLiteral("Aktiv1")).SetAsInteger(m_aktiv1);
    Daten().ParamByName(QStringLiteral("Aktiv2")).SetAsInteger(m_aktiv2);
    if (RecBenutzer.Stufe < StufeAdministrator)
        Daten().ParamByName(QStringLiteral("Benutzer")).SetAsString(RecBenutzer.Benutzer);
}

void TfoBenutzerUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f == QLatin1String("ID") || f == QLatin1String("AKTIV"));
        if (f == QLatin1String("BENUTZER")) {
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr("Benutzer "), Qt::DisplayRole);
            SpalteGanzZeigen(c, 100);
        } else if (f == QLatin1String("NACHNAME")) {
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr("Name "), Qt::DisplayRole);
            SpalteGanzZeigen(c, 200); // "Systemadministrator" and longer names whole
        }
    }
}

TfoEditBenutzer *TfoBenutzerUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditBenutzer(session(), this, m_connection);
    }
    return m_edit;
}

void TfoBenutzerUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditBenutzer *e = Edit();
    e->SetModus(modus);
    if (e->Execute(id) == 1 && e->Gespeichert) {
        if (id == RecBenutzer.ID && modus == smEdit) {
            SetLoggedInUser(e->RecBenutzer);
            m_eigenerSatzGeaendert = true;
        }
        if (modus != smDelete)
            edSuchbegriff->clear();
        Suche(false);
    }
}

void TfoBenutzerUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoBenutzerUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoBenutzerUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}
