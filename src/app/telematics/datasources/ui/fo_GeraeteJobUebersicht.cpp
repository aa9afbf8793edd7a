#include "fo_GeraeteJobUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_Geraete_logic.h"
#include "main_connection.h"
#include "sectiondateedit.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "upGeraeteJobs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QCheckBox *Box(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QCheckBox(Tr(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

/** A date edit that can show "no date" (its minimum). */
QDateEdit *Datum(QWidget *parent, const char *name)
{
    auto *e = new SectionDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setMinimumDate(QDate(1899, 12, 30));
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

double AusDatum(const QDateEdit *e)
{
    if (e->date() <= e->minimumDate())
        return 0;
    return QDateTimeToDateTime(QDateTime(e->date(), QTime(0, 0)));
}

void showDate(QDateEdit *e, double wert)
{
    e->setDate(wert > 0 ? DateTimeToQDateTime(wert).date() : e->minimumDate());
}

double AusZeit(const QTimeEdit *e)
{
    const QTime t = e->time();
    return (t.hour() * 3600 + t.minute() * 60) / 86400.0;
}

const char *const ListenSpalten[][2] = {{"BEZEICHNUNG", "Auftragsbezeichnung"},
                                        {"AKTIV", "Aktiv"},
                                        {"ZEITRAUM", "Zeitraum"},
                                        {"JOBSTATUS", "Status"}};

} // namespace

// ---------------------------------------------------------------------------------------------
// Job dialog
// ---------------------------------------------------------------------------------------------

TfoEditGeraete_Job::TfoEditGeraete_Job(const WindowSession &session, QWidget *parent,
                                       THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection)),
      m_logik(std::make_unique<TGeraeteJobLogik>(m_connection))
{
    setObjectName(QStringLiteral("foEditGeraete_Job"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Geräte-Eigenschaften [03081]"));
    CaptionStart = windowTitle();
    auto *aussen = new QVBoxLayout(paSatzDaten);
    auto *kopf = new QFormLayout;
    aussen->addLayout(kopf);
    edJobID = new QLineEdit(paSatzDaten);
    edJobID->setObjectName(QStringLiteral("edJobID"));
    edJobID->setReadOnly(true);
    cbActiv = Box(paSatzDaten, "cbActiv", "Aktiv");
    edBezeichnung = new QLineEdit(paSatzDaten);
    edBezeichnung->setObjectName(QStringLiteral("edBezeichnung"));
    edBezeichnung->setMaxLength(50);
    cbState = new QComboBox(paSatzDaten);
    cbState->setObjectName(QStringLiteral("cbState"));
    for (std::uint8_t s = 0; s <= JobStateFinished; ++s)
        cbState->addItem(JobStateAnzeige(s), JobStateText(s));
    cbState->setEnabled(false);
    cbType = new QComboBox(paSatzDaten);
    cbType->setObjectName(QStringLiteral("cbType"));
    for (int i = 0; i < 5; ++i)
        cbType->addItem(ClientTypeName(i));
    cbType->setEnabled(false);
    edGeraeteTyp = new QLineEdit(paSatzDaten);
    edGeraeteTyp->setObjectName(QStringLiteral("edGeraeteTyp"));
    edGeraeteTyp->setReadOnly(true);
    kopf->addRow(Tr("Auftrags-Nr."), edJobID);
    kopf->addRow(QString(), cbActiv);
    kopf->addRow(Tr("Bezeichnung"), edBezeichnung);
    kopf->addRow(Tr("Status"), cbState);
    kopf->addRow(Tr("Typ"), cbType);
    kopf->addRow(Tr("Gerätetyp"), edGeraeteTyp);

    auto *gbZeit = new QGroupBox(Tr(" Ausführung "), paSatzDaten);
    auto *zeit = new QGridLayout(gbZeit);
    cbJobMode = new QComboBox(gbZeit);
    cbJobMode->setObjectName(QStringLiteral("cbJobMode"));
    for (int i = 0; i < JobModeAnzahl; ++i)
        cbJobMode->addItem(TranslateText(JobModeText(i)), JobModeText(i));
    zeit->addWidget(new QLabel(Tr("Zeitraum"), gbZeit), 0, 0);
    zeit->addWidget(cbJobMode, 0, 1, 1, 3);
    static const char *const zeitpunkte[4][2] = {{"cbJobExec1", "edJobExecTime1"},
                                                 {"cbJobExec2", "edJobExecTime2"},
                                                 {"cbJobExec3", "edJobExecTime3"},
                                                 {"cbJobExec4", "edJobExecTime4"}};
    for (int i = 0; i < 4; ++i) {
        cbJobExec[i] = new QCheckBox(Tr("Ausführzeitpunkt %1").arg(i + 1), gbZeit);
        cbJobExec[i]->setObjectName(QString::fromLatin1(zeitpunkte[i][0]));
        edJobExecTime[i] = new SectionTimeEdit(gbZeit);
        edJobExecTime[i]->setObjectName(QString::fromLatin1(zeitpunkte[i][1]));
        edJobExecTime[i]->setDisplayFormat(QStringLiteral("HH:mm"));
        zeit->addWidget(cbJobExec[i], 1 + i / 2, (i % 2) * 2);
        zeit->addWidget(edJobExecTime[i], 1 + i / 2, (i % 2) * 2 + 1);
    }
    aussen->addWidget(gbZeit);

    auto *gbDienst = new QGroupBox(Tr(" Dienst "), paSatzDaten);
    auto *dienst = new QGridLayout(gbDienst);
    cbJobType = new QComboBox(gbDienst);
    cbJobType->setObjectName(QStringLiteral("cbJobType"));
    cbJobType->addItem(QStringLiteral("-"));
    cbJobType->addItem(Tr("Remote Download"));
    dienst->addWidget(cbJobType, 0, 0, 1, 4);
    cbDLOverview = Box(gbDienst, "cbDLOverview", "Übersicht");
    cbDLActivities = Box(gbDienst, "cbDLActivities", "Aktivitäten");
    cbDLActivitiesFrom = Box(gbDienst, "cbDLActivitiesFrom", "von Datum");
    cbDLActivitiesTo = Box(gbDienst, "cbDLActivitiesTo", "bis Datum");
    cbDLActivitiesLastDays = Box(gbDienst, "cbDLActivitiesLastDays", "letzten");
    edDLActivitiesFrom = Datum(gbDienst, "edDLActivitiesFrom");
    edDLActivitiesTo = Datum(gbDienst, "edDLActivitiesTo");
    edDLActivitiesLastDays = new QSpinBox(gbDienst);
    edDLActivitiesLastDays->setObjectName(QStringLiteral("edDLActivitiesLastDays"));
    edDLActivitiesLastDays->setRange(0, 9999);
    laTage = new QLabel(Tr("Tage"), gbDienst);
    dienst->addWidget(cbDLOverview, 1, 0);
    dienst->addWidget(cbDLActivities, 2, 0);
    dienst->addWidget(cbDLActivitiesFrom, 3, 0);
    dienst->addWidget(edDLActivitiesFrom, 3, 1);
    dienst->addWidget(cbDLActivitiesTo, 3, 2);
    dienst->addWidget(edDLActivitiesTo, 3, 3);
    dienst->addWidget(cbDLActivitiesLastDays, 4, 0);
    dienst->addWidget(edDLActivitiesLastDays, 4, 1);
    dienst->addWidget(laTage, 4, 2);
    const char *const status[][2] = {{"cbDLEventsFaults", "Ereignisse und Fehler"},
                                     {"cbDLDetailedSpeed", "detaillierte Geschwindigkeit"},
                                     {"cbDLTechnicalData", "technische Daten"},
                                     {"cbDLCardData", "Fahrerkarte"},
                                     {"cbDLSystemData", "Systemdaten"},
                                     {"cbDLRemoteAutorisation", "Fernautorisierung"}};
    for (int i = 0; i < 6; ++i) {
        cbDLStatus[i] = Box(gbDienst, status[i][0], status[i][1]);
        dienst->addWidget(cbDLStatus[i], 5 + i / 2, (i % 2) * 2, 1, 2);
    }
    aussen->addWidget(gbDienst);
    aussen->addStretch(1);

    const auto geaendert = [this] {
        if (m_laden)
            return;
        steuerung();
        SatzGeaendert();
    };
    connect(edBezeichnung, &QLineEdit::textEdited, this, geaendert);
    connect(cbJobType, &QComboBox::activated, this, geaendert);
    connect(cbJobMode, &QComboBox::activated, this, [this, geaendert](int index) {
        if (index == 0)
            for (QCheckBox *b : cbJobExec)
                b->setChecked(false);
        geaendert();
    });
    for (int i = 0; i < 4; ++i) {
        connect(cbJobExec[i], &QCheckBox::toggled, this, geaendert);
        connect(edJobExecTime[i], &QTimeEdit::timeChanged, this, geaendert);
    }
    for (QCheckBox *b : {cbActiv, cbDLOverview, cbDLActivities})
        connect(b, &QCheckBox::toggled, this, geaendert);
    for (QCheckBox *b : cbDLStatus)
        connect(b, &QCheckBox::toggled, this, geaendert);
    // "von Datum" and "bis Datum" move together; "letzten" is their opposite.
    const auto vonBis = [this, geaendert](bool an) {
        const QSignalBlocker a(cbDLActivitiesFrom), b(cbDLActivitiesTo), c(cbDLActivitiesLastDays);
        cbDLActivitiesFrom->setChecked(an);
        cbDLActivitiesTo->setChecked(an);
        if (an)
            cbDLActivitiesLastDays->setChecked(false);
        geaendert();
    };
    connect(cbDLActivitiesFrom, &QCheckBox::clicked, this, vonBis);
    connect(cbDLActivitiesTo, &QCheckBox::clicked, this, vonBis);
    connect(cbDLActivitiesLastDays, &QCheckBox::clicked, this, [vonBis](bool an) { vonBis(!an); });
    connect(cbDLActivitiesLastDays, &QCheckBox::clicked, this, [this](bool an) {
        const QSignalBlocker c(cbDLActivitiesLastDays);
        cbDLActivitiesLastDays->setChecked(an);
        steuerung();
    });
    for (QDateEdit *e : {edDLActivitiesFrom, edDLActivitiesTo})
        connect(e, &QDateEdit::dateChanged, this, geaendert);
    connect(edDLActivitiesLastDays, &QSpinBox::valueChanged, this, geaendert);
    resize(560, 620);
}

TfoEditGeraete_Job::~TfoEditGeraete_Job() = default;

TRecGeraeteJobs &TfoEditGeraete_Job::satz()
{
    return m_logik->Tabelle().Rec;
}

void TfoEditGeraete_Job::SetIdentifikation(const QString &identifikation)
{
    m_logik->Dienst.Identifikation = identifikation;
}

void TfoEditGeraete_Job::SetGeraetID(int id)
{
    m_logik->GeraetID = id;
}

void TfoEditGeraete_Job::SetGeraetetyp(int index)
{
    const bool neu = index != m_logik->GeraetetypIndex || m_logik->Dienst.Port < 0;
    m_logik->Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    m_logik->Benutzer = RecBenutzer.Benutzer;
    m_logik->SetGeraet(m_logik->GeraetID, m_logik->Dienst.Identifikation, index);
    edGeraeteTyp->setText(
        TranslateText(QString::fromUtf8(Geraetetypen[m_logik->GeraetetypIndex].Name)));
    cbType->setCurrentIndex(m_logik->Dienst.ClientType);
    if (neu) {
        m_logik->Dienst.DienstAnzahl = -1;
        if (!m_logik->Dienst.Identifikation.isEmpty()) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            m_logik->Dienst.LadeAuftragsliste();
            QApplication::restoreOverrideCursor();
        }
    }
}

void TfoEditGeraete_Job::SetStatusPanel(std::function<void(const QString &)> panel)
{
    m_logik->Dienst.OnStatus = std::move(panel);
}

void TfoEditGeraete_Job::ZeigeModus()
{
    m_logik->Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    m_logik->Benutzer = RecBenutzer.Benutzer;
    TfoAbsCustomSubEdit::ZeigeModus();
}

void TfoEditGeraete_Job::ApplyView()
{
    TfoAbsCustomSubEdit::ApplyView();
    cbType->setCurrentIndex(m_logik->Dienst.ClientType);
    steuerung();
}

void TfoEditGeraete_Job::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_logik->Tabelle().InitSatz();
    ZeigeSatz();
}

void TfoEditGeraete_Job::LeseSatz()
{
    m_logik->Tabelle().ID = SatzID;
    m_logik->Tabelle().ReadSatz();
}

void TfoEditGeraete_Job::zeigeStatus(const QString &status)
{
    const int i = cbState->findData(status.trimmed().toUpper());
    cbState->setCurrentIndex(i >= 0 ? i : 0);
}

void TfoEditGeraete_Job::ZeigeSatz()
{
    m_laden = true;
    const TRecGeraeteJobs &r = satz();
    edJobID->setText(r.JOBID > 0 ? QString::number(r.JOBID) : QString());
    cbActiv->setChecked(r.AKTIV == 1);
    edBezeichnung->setText(r.BEZEICHNUNG.trimmed());
    const int modus = JobModeIndex(r.ZEITRAUM);
    cbJobMode->setCurrentIndex(modus);
    const int checks[] = {r.ZEITPUNKT1_CHECK, r.ZEITPUNKT2_CHECK, r.ZEITPUNKT3_CHECK,
                          r.ZEITPUNKT4_CHECK};
    const double zeiten[] = {r.ZEITPUNKT1, r.ZEITPUNKT2, r.ZEITPUNKT3, r.ZEITPUNKT4};
    for (int i = 0; i < 4; ++i) {
        cbJobExec[i]->setChecked(checks[i] == 1);
        edJobExecTime[i]->setTime(DateTimeToQDateTime(zeiten[i]).time());
    }
    cbJobType->setCurrentIndex(std::clamp(r.DIENST, 0, 1));
    cbDLOverview->setChecked(r.UEBERSICHT != 0);
    cbDLActivities->setChecked(r.AKTIVITAETEN != 0);
    cbDLActivitiesFrom->setChecked(r.AKTVONDATUM != 0);
    cbDLActivitiesTo->setChecked(r.AKTBISDATUM != 0);
    cbDLActivitiesLastDays->setChecked(r.AKTLTZTAGE != 0);
    showDate(edDLActivitiesFrom, r.A_VONDATUM);
    showDate(edDLActivitiesTo, r.A_BISDATUM);
    edDLActivitiesLastDays->setValue(r.A_TAGE);
    const int status[] = {r.STATUS_EREIGNIS_FEHLER, r.STATUS_GESCHW,      r.STATUS_TECHNDATEN,
                          r.STATUS_FAHRERKARTE,     r.STATUS_SYSTEMDATEN, r.STATUS_AUTORISIEREN};
    for (int i = 0; i < 6; ++i)
        cbDLStatus[i]->setChecked(status[i] != 0);
    if (Modus == smNew || Modus == smCopy)
        zeigeStatus(QStringLiteral("ADD"));
    else if (Modus == smDelete)
        zeigeStatus(QStringLiteral("DELETE"));
    else
        zeigeStatus(r.JOBSTATUS);
    m_laden = false;
    steuerung();
}

void TfoEditGeraete_Job::steuerung()
{
    for (int i = 0; i < 4; ++i)
        edJobExecTime[i]->setEnabled(cbJobExec[i]->isChecked());
    const bool von = cbDLActivitiesFrom->isChecked();
    edDLActivitiesFrom->setEnabled(von);
    edDLActivitiesTo->setEnabled(von);
    const bool letzte = cbDLActivitiesLastDays->isChecked();
    edDLActivitiesLastDays->setEnabled(letzte);
    laTage->setEnabled(letzte);
}

void TfoEditGeraete_Job::SatzGeaendert()
{
    if (Bereit && Modus == smEdit)
        zeigeStatus(QStringLiteral("ADD"));
    TfoAbsCustomSubEdit::SatzGeaendert();
}

void TfoEditGeraete_Job::UebernehmeSatz()
{
    TRecGeraeteJobs &r = satz();
    r.ID_GERAETE = m_logik->GeraetID;
    r.AKTIV = cbActiv->isChecked() ? 1 : 0;
    r.BEZEICHNUNG = edBezeichnung->text().trimmed();
    r.JOBSTATUS = cbState->currentData().toString();
    r.GERAETETYP = Geraetetypen[m_logik->GeraetetypIndex].Typ;
    r.ZEITRAUM = cbJobMode->currentIndex() >= 0 ? cbJobMode->currentData().toString() : QString();
    int *checks[] = {&r.ZEITPUNKT1_CHECK, &r.ZEITPUNKT2_CHECK, &r.ZEITPUNKT3_CHECK,
                     &r.ZEITPUNKT4_CHECK};
    double *zeiten[] = {&r.ZEITPUNKT1, &r.ZEITPUNKT2, &r.ZEITPUNKT3, &r.ZEITPUNKT4};
    for (int i = 0; i < 4; ++i) {
        *checks[i] = cbJobExec[i]->isChecked() ? 1 : 0;
        *zeiten[i] = AusZeit(edJobExecTime[i]);
    }
    r.DIENST = cbJobType->currentIndex();
    r.UEBERSICHT = cbDLOverview->isChecked() ? 1 : 0;
    r.AKTIVITAETEN = cbDLActivities->isChecked() ? 1 : 0;
    r.AKTVONDATUM = cbDLActivitiesFrom->isChecked() ? 1 : 0;
    r.AKTBISDATUM = cbDLActivitiesTo->isChecked() ? 1 : 0;
    r.AKTLTZTAGE = cbDLActivitiesLastDays->isChecked() ? 1 : 0;
    r.A_VONDATUM = AusDatum(edDLActivitiesFrom);
    r.A_BISDATUM = AusDatum(edDLActivitiesTo);
    r.A_TAGE = edDLActivitiesLastDays->value();
    int *status[] = {&r.STATUS_EREIGNIS_FEHLER, &r.STATUS_GESCHW,      &r.STATUS_TECHNDATEN,
                     &r.STATUS_FAHRERKARTE,     &r.STATUS_SYSTEMDATEN, &r.STATUS_AUTORISIEREN};
    for (int i = 0; i < 6; ++i)
        *status[i] = cbDLStatus[i]->isChecked() ? 1 : 0;
}

bool TfoEditGeraete_Job::PruefeSatz()
{
    ClearFehler();
    UebernehmeSatz();
    for (const GeraeteFehler &f : checkJob(satz()))
        AddFehler(MessageText(f.Nummer), findChild<QWidget *>(f.Feld));
    return KeineFehler();
}

void TfoEditGeraete_Job::fehler(const QStringList &texte)
{
    for (const QString &t : texte)
        AddFehler(t);
    // Saved, but refused by the service: the dialog closes, so the refusal is told here; the
    // row keeps its state "ADD" until the service takes it.
    if (Gespeichert && !texte.isEmpty())
        ShowUserMessage(texte.join(QLatin1Char('\n')), mtWarning, {mbOK});
}

void TfoEditGeraete_Job::InsertSatz()
{
    QStringList f;
    Gespeichert = m_logik->InsertSatz(f);
    fehler(f);
}

void TfoEditGeraete_Job::UpdateSatz()
{
    QStringList f;
    Gespeichert = m_logik->UpdateSatz(f);
    fehler(f);
}

void TfoEditGeraete_Job::DeleteSatz()
{
    QStringList f;
    Gespeichert = m_logik->DeleteSatz(SatzID, f);
    fehler(f);
}

// ---------------------------------------------------------------------------------------------
// Jobs overview
// ---------------------------------------------------------------------------------------------

TfoGeraeteJobUebersicht::TfoGeraeteJobUebersicht(const WindowSession &session, QWidget *parent,
                                                 THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foGeraeteJobUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Geräteaufträge [03080]"));
    m_designCaption = windowTitle();
    CaptionStart = windowTitle();
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    laGeraetename = new QLabel(paDaten);
    laGeraetename->setObjectName(QStringLiteral("laGeraetename"));
    if (auto *box = qobject_cast<QBoxLayout *>(paDaten->layout()))
        box->insertWidget(0, laGeraetename);
    acJobImport = new QAction(Tr("Aufträge vom Gerät importieren/abgleichen"), this);
    acJobImport->setObjectName(QStringLiteral("acJobImport"));
    pmBearbeiten->insertAction(pmExportierenTrenner, acJobImport);
    connect(acJobImport, &QAction::triggered, this, [this] { acJobImportExecute(); });
    connect(pmBearbeiten, &QMenu::aboutToShow, this, [this] { popupRechte(); });
    dsDaten->DisplayText = [this](const QString &feld, int zeile) -> QVariant {
        if (feld.compare(QLatin1String("AKTIV"), Qt::CaseInsensitive) != 0)
            return {};
        const QVariant v = dsDaten->Value(zeile, feld);
        return v.toInt() == 1 ? Tr("Ja") : v.toInt() == 0 && !v.isNull() ? Tr("Nein") : QString();
    };
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        int index = 0;
        for (int i = 0; i < 4; ++i)
            if (field.compare(QLatin1String(ListenSpalten[i][0]), Qt::CaseInsensitive) == 0)
                index = i;
        SetSuchfeld(index);
        Suche(false);
    };
    resize(600, 420);
}

TfoGeraeteJobUebersicht::~TfoGeraeteJobUebersicht() = default;

void TfoGeraeteJobUebersicht::SetGeraet(int id, const QString &identifikation, const QString &name,
                                        const QString &kuerzel, int typIndex)
{
    m_geraetId = id;
    m_identifikation = identifikation;
    m_typIndex = typIndex;
    laGeraetename->setText(Tr("Gerätename") + QStringLiteral(": ") + name);
    setWindowTitle(m_designCaption + QStringLiteral(" - (") + kuerzel + QLatin1Char(')'));
    CaptionStart = windowTitle();
}

int TfoGeraeteJobUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    Verbindung = QStringLiteral(" and ");
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoGeraeteJobUebersicht::SetSuchfeld(int index)
{
    index = std::clamp(index, 0, 3);
    static const TelematikSuchfeld felder[] = {
        {"Auftragsbezeichnung", "g.BEZEICHNUNG", 50, false, ""},
        {"Aktiv", "g.AKTIV", 5, true, ""},
        {"Zeitraum", "g.ZEITRAUM", 30, false, ""},
        {"Status", "g.JOBSTATUS", 30, false, ""}};
    chooseSearchField(*this, index, felder[index]);
    SetSearchField(Tr(felder[index].Label), felder[index].Laenge);
}

bool TfoGeraeteJobUebersicht::leserecht()
{
    // The jobs take the rights of their device.
    if (!AccessList.Active())
        return true;
    if (!m_struktur) {
        m_struktur = std::make_unique<tuStrukturBaum>(m_connection);
        m_struktur->LadeStruktur(Mandant ? Mandant->Rec.Mandant : 0);
    }
    if (!m_struktur->IsStrukturverwaltungAktiv())
        return true;
    return tuStrukturBaum::HatRecht(
        m_struktur->GetObjektRechte(ObjektTypGeraet, RecBenutzer.ID, m_geraetId), RecBenutzer.ID,
        RechteGeraete, 10);
}

QString TfoGeraeteJobUebersicht::GetSQL()
{
    return GeraeteJobUebersichtSQL(m_geraetId, leserecht(), GetWhere(), SuchSpalte,
                                   Sortierung == 2);
}

void TfoGeraeteJobUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    QHeaderView *kopf = dgDaten->horizontalHeader();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        bool sichtbar = false;
        for (int i = 0; i < 4; ++i)
            if (f == QLatin1String(ListenSpalten[i][0])) {
                sichtbar = true;
                dsDaten->setHeaderData(c, Qt::Horizontal, Tr(ListenSpalten[i][1]), Qt::DisplayRole);
                kopf->moveSection(kopf->visualIndex(c), i);
            }
        dgDaten->setColumnHidden(c, !sichtbar);
    }
    popupRechte();
}

void TfoGeraeteJobUebersicht::popupRechte()
{
    if (!MenueAktiv)
        return;
    const bool recht = leserecht();
    if (AccessList.Active() && m_struktur && m_struktur->IsStrukturverwaltungAktiv()) {
        const TelematikRechte r =
            readDeviceRights(*m_struktur, RecBenutzer.ID, m_geraetId, RechteGeraete);
        pmNeu->setEnabled(Menu().Neu && r.Neu && recht);
        pmLoeschen->setEnabled(Menu().Loeschen && r.Loeschen && recht);
    }
}

TfoEditGeraete_Job *TfoGeraeteJobUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditGeraete_Job(session(), this, m_connection);
        m_edit->LoadFormState(true);
    }
    m_edit->Logik().Dienst.TimeoutMs = DienstTimeoutMs;
    m_edit->SetIdentifikation(m_identifikation);
    m_edit->SetGeraetID(m_geraetId);
    m_edit->SetGeraetetyp(m_typIndex);
    return m_edit;
}

void TfoGeraeteJobUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TelematikRechte r;
    if (AccessList.Active()) {
        leserecht();
        if (m_struktur)
            r = readDeviceRights(*m_struktur, RecBenutzer.ID, m_geraetId, RechteGeraete);
    }
    if ((modus == smNew && !r.Neu) || (modus == smDelete && !r.Loeschen))
        return;
    TfoEditGeraete_Job *e = Edit();
    e->Bearbeitbar = modus != smEdit || r.Bearbeiten;
    e->SetModus(modus);
    if (e->Execute(id) == 1 && e->Gespeichert)
        Suche(false);
}

void TfoGeraeteJobUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoGeraeteJobUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoGeraeteJobUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}

void TfoGeraeteJobUebersicht::acJobImportExecute()
{
    ClearFehler();
    if (Importsperre <= 0) {
        TGeraeteJobLogik logik(m_connection);
        logik.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
        logik.Benutzer = RecBenutzer.Benutzer;
        logik.Dienst.TimeoutMs = DienstTimeoutMs;
        logik.Dienst.OnStatus = [this](const QString &text) {
            SetStatusText(text, 0);
            QCoreApplication::processEvents();
        };
        logik.SetGeraet(m_geraetId, m_identifikation, m_typIndex);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        logik.Dienst.LadeAuftragsliste();
        QApplication::restoreOverrideCursor();
        switch (logik.Dienst.Verbindungsstatus) {
        case vsVerbunden: {
            Importsperre = 0;
            if (!ListEmpty() && logik.Dienst.Dienstliste.empty())
                ShowUserMessage(MessageText(457), mtInformation, {mbOK});
            const TAbgleichErgebnis e = logik.Abgleich();
            for (const QString &t : e.Fehler)
                AddFehler(t);
            ShowUserMessage(AbgleichMeldung(e.Uebernommen, e.Modifiziert), mtInformation, {mbOK});
            break;
        }
        case vsKeineAntwort:
            ShowUserMessage(MessageText(456), mtError, {mbOK});
            Importsperre = 10;
            break;
        default:
            ShowUserMessage(MessageText(455), mtError, {mbOK});
            Importsperre = 10;
            break;
        }
    }
    --Importsperre;
    Suche(false);
}
