/*
 * Moves or copies the data of one driver or one vehicle from its tenant to another. A KartenID
 * above 0 selects the driver, otherwise FahrzeugID names the vehicle; the visible group, the
 * options, the counts and the rebooking call follow from that. Vorbereiten has to run first: it
 * reads the record, sets the current tenant and fills m_mandanten and the tenant box in the same
 * order. The check counts and logs both tenants, and the start turns the controls into a
 * DriverRebooking or a VehicleRebooking and runs it.
 */
#include "fo_UmbuchenMandant.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "panel_buttons.h"
#include "rebooking_messages.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pads the number to four digits: 7 gives "0007 Name", while 12345 stays whole. The name goes in
// last, so a percent sign in it is not read as a placeholder.
QString MandantText(int nummer, const QString &name)
{
    return QStringLiteral("%1 %2").arg(nummer, 4, 10, QLatin1Char('0')).arg(name);
}

} // namespace

TfoUmbuchenMandant::TfoUmbuchenMandant(const WindowSession &session, QWidget *parent,
                                       THvbConnection *connection)
    : TfoUmbuchenBasis(session, parent, connection, "Datenreorganisation starten", true)
{
    setObjectName(QStringLiteral("foUmbuchenMandant"));
    setWindowTitle(Tr("DRO|VANA Umbuchen Mandant  [05035]"));
    CaptionStart = windowTitle();
    setMinimumSize(712, 638);

    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    auto *kopf = new QGridLayout;
    layout->addLayout(kopf);
    paFahrer = new QGroupBox(paDaten);
    paFahrer->setObjectName(QStringLiteral("paFahrer"));
    auto *gf = new QGridLayout(paFahrer);
    edNachname = Feld(paFahrer, "edNachname");
    edVorname = Feld(paFahrer, "edVorname");
    edGebDatum = Feld(paFahrer, "edGebDatum");
    edKartenNr = Feld(paFahrer, "edKartenNr");
    int r = 0;
    for (auto [text, edit] : {std::pair{"Nachname", edNachname},
                              {"Vorname", edVorname},
                              {"Geb.-Datum", edGebDatum},
                              {"Kartennummer", edKartenNr}}) {
        gf->addWidget(new QLabel(Tr(text), paFahrer), r, 0);
        gf->addWidget(edit, r++, 1);
    }
    paFahrer->setEnabled(false);
    paFahrzeug = new QGroupBox(paDaten);
    paFahrzeug->setObjectName(QStringLiteral("paFahrzeug"));
    auto *gv = new QGridLayout(paFahrzeug);
    edRegVIN = Feld(paFahrzeug, "edRegVIN");
    edRegNr = Feld(paFahrzeug, "edRegNr");
    gv->addWidget(new QLabel(Tr("Fahrzeugkennung"), paFahrzeug), 0, 0);
    gv->addWidget(edRegVIN, 0, 1);
    gv->addWidget(new QLabel(Tr("Amtl. Kennzeichen"), paFahrzeug), 1, 0);
    gv->addWidget(edRegNr, 1, 1);
    paFahrzeug->setEnabled(false);
    auto *paAktMandant = new QGroupBox(paDaten);
    paAktMandant->setObjectName(QStringLiteral("paAktMandant"));
    auto *ga = new QGridLayout(paAktMandant);
    laAktMandant = new QLabel(Tr("Aktueller Mandant"), paAktMandant);
    edAktMandant = Feld(paAktMandant, "edAktMandant");
    edAktMandantName = Feld(paAktMandant, "edAktMandantName");
    ga->addWidget(laAktMandant, 0, 0);
    ga->addWidget(edAktMandant, 0, 1);
    ga->addWidget(edAktMandantName, 0, 2);
    ga->setColumnStretch(2, 1);
    paAktMandant->setEnabled(false);
    paNeuerMandant = new QGroupBox(paDaten);
    paNeuerMandant->setObjectName(QStringLiteral("paNeuerMandant"));
    auto *gn = new QGridLayout(paNeuerMandant);
    laNeuMandant = new QLabel(Tr("Neuer Mandant"), paNeuerMandant);
    cbNeuMandant = new QComboBox(paNeuerMandant);
    cbNeuMandant->setObjectName(QStringLiteral("cbNeuMandant"));
    gn->addWidget(laNeuMandant, 0, 0);
    gn->addWidget(cbNeuMandant, 0, 1);
    gn->setColumnStretch(1, 1);
    auto *paOptionen = new QGroupBox(paDaten);
    paOptionen->setObjectName(QStringLiteral("paOptionen"));
    auto *go = new QGridLayout(paOptionen);
    cbOptionen = new QComboBox(paOptionen);
    cbOptionen->setObjectName(QStringLiteral("cbOptionen"));
    edAbDatum = new TDatumEdit(paOptionen);
    edAbDatum->setObjectName(QStringLiteral("edAbDatum"));
    // floor cuts off the time of day: a Now() of 45000.75 gives 45000, the start of that day.
    edAbDatum->SetValue(std::floor(Now()));
    cbDeleteAktMandant = new QCheckBox(paOptionen);
    cbDeleteAktMandant->setObjectName(QStringLiteral("cbDeleteAktMandant"));
    go->addWidget(new QLabel(Tr("Optionen"), paOptionen), 0, 0);
    go->addWidget(cbOptionen, 0, 1, 1, 3);
    go->addWidget(new QLabel(Tr("ab Datum"), paOptionen), 1, 0);
    go->addWidget(edAbDatum, 1, 1);
    go->addWidget(cbDeleteAktMandant, 1, 2, 1, 2);
    go->setColumnStretch(3, 1);
    kopf->addWidget(paFahrer, 0, 0);
    kopf->addWidget(paFahrzeug, 1, 0);
    kopf->addWidget(paAktMandant, 2, 0);
    kopf->addWidget(paNeuerMandant, 3, 0);
    kopf->addWidget(paOptionen, 4, 0);
    // Both boxes are still empty here. Vorbereiten fills them with their signals blocked, so these
    // handlers answer only to later changes.
    connect(cbNeuMandant, &QComboBox::currentIndexChanged, this, [this] { cbNeuMandantChange(); });
    connect(cbOptionen, &QComboBox::currentIndexChanged, this, [this] { cbOptionenChange(); });

    layout->addWidget(edProtokoll, 1);
    layout->addWidget(paStatus);
}

TfoUmbuchenMandant::~TfoUmbuchenMandant() = default;

// Gives the user whose tenants count: BenutzerTabelle if it is set, else an own object built once
// from RecBenutzer. That object stays in m_eigener, so the reference, and the pointer bbStartClick
// hands to sitzung, remain valid after the call; a later change of RecBenutzer does not reach it.
const tuBenutzer &TfoUmbuchenMandant::benutzer()
{
    if (BenutzerTabelle)
        return *BenutzerTabelle;
    if (!m_eigener) {
        m_eigener = std::make_unique<tuBenutzer>(m_connection);
        m_eigener->Rec = RecBenutzer;
        m_eigener->ID = RecBenutzer.ID;
        m_eigener->LadeMandantenliste();
    }
    return *m_eigener;
}

void TfoUmbuchenMandant::Vorbereiten()
{
    // While this is set, cbNeuMandantChange does not ask about a vehicle the target already has.
    m_initialisierung = true;
    leseArchivModus();
    const bool fahrer = KartenID > 0;
    // Declared before the branch because the registration goes into the whitelist lookup further
    // down; it is filled for a vehicle only.
    QString kfzNr, vin;
    if (fahrer) {
        tuKarten karte(m_connection);
        karte.ID = KartenID;
        karte.ReadSatz();
        m_kartennummer = karte.Rec.Kartennummer.trimmed();
        edKartenNr->setText(m_kartennummer);
        edNachname->setText(karte.Rec.Nachname.trimmed());
        edVorname->setText(karte.Rec.Vorname.trimmed());
        edGebDatum->setText(DatumText(karte.Rec.GebDatum));
        m_aktMandant = karte.Rec.Mandant;
    } else {
        tuFahrzeuge fahrzeug(m_connection);
        fahrzeug.ID = FahrzeugID;
        fahrzeug.ReadSatz();
        vin = fahrzeug.Rec.VIN.trimmed();
        kfzNr = fahrzeug.Rec.RegNr.trimmed();
        edRegVIN->setText(vin);
        edRegNr->setText(kfzNr);
        m_aktMandant = fahrzeug.Rec.Mandant;
    }
    tuMandant akt(m_connection);
    akt.LeseMandant(m_aktMandant);
    edAktMandant->setText(QString::number(m_aktMandant));
    edAktMandantName->setText(akt.Rec.Name);
    paFahrer->setVisible(fahrer);
    paFahrzeug->setVisible(!fahrer);
    {
        // clear and addItem could run cbOptionenChange on a half-filled box. It is called once by
        // hand after the block instead, so the dependent controls are set even when no signal
        // would come.
        const QSignalBlocker sperre(cbOptionen);
        cbOptionen->clear();
        if (fahrer) {
            cbOptionen->addItem(Tr("Umbuchen (Stammdaten Fahrer und Archiv)"));
            cbDeleteAktMandant->setText(Tr("Fahrer des aktuellen Mandanten löschen"));
        } else {
            // bbStartClick passes the position as Variante, and cbOptionenChange tests for 0 and
            // 2, so these three must keep their order. A driver has entry 0 only.
            cbOptionen->addItems({Tr("Umbuchen (Stammdaten Fahrzeug/Fahrer und Archiv)"),
                                  Tr("Umbuchen (Stammdaten Fahrzeug und Archiv)"),
                                  Tr("Kopieren (Stammdaten Fahrzeug/Fahrer und Archiv)")});
            cbDeleteAktMandant->setText(Tr("Fahrzeug des aktuellen Mandanten löschen"));
        }
        cbOptionen->setCurrentIndex(0);
    }
    cbOptionenChange();
    // Only the tenants the user may rebook into are offered.
    tuWhitelistAutoimport whitelist(m_connection);
    const int vorschlag = whitelist.GetMandantFuerImport(m_kartennummer, kfzNr, QString());
    {
        const QSignalBlocker sperre(cbNeuMandant);
        cbNeuMandant->clear();
        m_mandanten = RebookingTargets(m_connection, benutzer());
        // The whitelist's tenant is preselected only if it is among the targets, otherwise the
        // first one is. Example: targets 3, 7 and 12 with the suggestion 7 give index 1, as the
        // box holds two entries once 7 is added.
        int index = 0;
        for (const RebookingTenant &t : m_mandanten) {
            cbNeuMandant->addItem(QStringLiteral("%1; %2").arg(t.Mandant).arg(t.Name));
            if (t.Mandant == vorschlag)
                index = cbNeuMandant->count() - 1;
        }
        // With -1 for an empty list, neuMandant() gives 0.
        cbNeuMandant->setCurrentIndex(m_mandanten.empty() ? -1 : index);
    }
    m_initialisierung = false;
    // Without the extended system there is no check: the run may start at once.
    const bool pruefen = IsErweitertesSystem();
    bbPruefen->setVisible(pruefen);
    bbPruefen->setEnabled(true);
    // Stays closed while a check is offered, and bbPruefenClick opens it then. In both cases
    // source and target must differ.
    bbStart->setEnabled(!pruefen && !m_mandanten.empty() && neuMandant() != aktMandant());
    bbAbbrechen->setEnabled(false);
    m_zielStamm = 0;
}

int TfoUmbuchenMandant::Execute()
{
    Vorbereiten();
    return TfoAbsCustomSub::Execute();
}

int TfoUmbuchenMandant::neuMandant() const
{
    // The box and m_mandanten are filled in one loop and there is no prompt entry, so the index
    // fits without a shift. 0 stands for no selection.
    const int i = cbNeuMandant->currentIndex();
    return i >= 0 && i < int(m_mandanten.size()) ? m_mandanten[std::size_t(i)].Mandant : 0;
}

void TfoUmbuchenMandant::cbNeuMandantChange()
{
    // The counts in the log belong to the tenant chosen before.
    edProtokoll->clear();
    m_zielStamm = 0;
    // The order of the conditions matters: the database is counted only for a vehicle, outside the
    // preparation and for a different tenant, and the question comes only if the target already
    // has a master record. Yes switches to entry 1, vehicle and archive without the drivers, and
    // that change runs cbOptionenChange; No leaves the option alone.
    if (KartenID == 0 && !m_initialisierung && neuMandant() != aktMandant() &&
        CountVehicle(m_connection, neuMandant(), 0, edRegVIN->text(), edRegNr->text()).Stamm > 0 &&
        ShowUserMessage(Tr("Fahrzeug für gewählten Mandanten vorhanden !\\n\\r\\n\\r Trotzdem "
                           "umbuchen ?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes)
        cbOptionen->setCurrentIndex(1);
    if (!m_mandanten.empty() && neuMandant() == aktMandant())
        bbStart->setEnabled(false);
}

void TfoUmbuchenMandant::cbOptionenChange()
{
    // Cleared on every change, so that a tick set under entry 0 cannot go on as QuelleLoeschen
    // once the box is disabled. Entry 0 may delete the source, entry 2 copies and takes the date,
    // entry 1 has neither.
    cbDeleteAktMandant->setChecked(false);
    cbDeleteAktMandant->setEnabled(cbOptionen->currentIndex() == 0);
    edAbDatum->setEnabled(cbOptionen->currentIndex() == 2);
}

bool TfoUmbuchenMandant::CheckPlausibilitaet()
{
    ClearFehler();
    pruefeAndereBenutzer();
    return KeineFehler();
}

void TfoUmbuchenMandant::zaehlerZeilen(int mandant)
{
    // A driver is counted by card ID and card number, a vehicle by its ID with the VIN and
    // registration that Vorbereiten put into the fields.
    const RebookingCounts n =
        KartenID > 0
            ? CountDriver(m_connection, mandant, KartenID, m_kartennummer)
            : CountVehicle(m_connection, mandant, FahrzeugID, edRegVIN->text(), edRegNr->text());
    zaehlerZeile(n.Whitelist, "Whitelist");
    tageZeilen(n);
    if (KartenID > 0)
        zaehlerZeile(n.SonstigeZeiten, "Sonstige Zeiten");
    zaehlerZeile(n.Schaublaetter, "Schaublätter");
    zaehlerZeile(n.Stamm, KartenID > 0 ? "Karten-/Fahrerstamm" : "Fahrzeugstamm");
    zaehlerZeile(n.Archivdateien, "Archivdateien");
    // bbPruefenClick calls this for the current tenant first and the new one last, so m_zielStamm
    // ends up with the count of the target.
    m_zielStamm = n.Stamm;
}

void TfoUmbuchenMandant::bbPruefenClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    edProtokoll->clear();
    statistikKopf();
    zeile(laAktMandant->text() + QLatin1Char(':'));
    zeile(MandantText(aktMandant(), edAktMandantName->text()));
    zaehlerZeilen(aktMandant());
    zeile({});
    zeile(laNeuMandant->text() + QLatin1Char(':'));
    const int i = cbNeuMandant->currentIndex();
    // Without tenants the index is -1 and must not reach the vector.
    if (i >= 0)
        zeile(MandantText(neuMandant(), m_mandanten[std::size_t(i)].Name));
    zaehlerZeilen(neuMandant());
    zeile({});
    bbPruefen->setEnabled(true);
    bbStart->setEnabled(!m_mandanten.empty() && neuMandant() != aktMandant());
    QApplication::restoreOverrideCursor();
}

void TfoUmbuchenMandant::bbStartClick()
{
    if (!CheckPlausibilitaet())
        return;
    const QString frage = KartenID > 0 ? Tr("Fahrer auf neuen Mandanten umbuchen ?")
                                       : Tr("Fahrzeug auf neuen Mandanten umbuchen ?");
    if (ShowUserMessage(frage, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const RebookingSession s = sitzung(&benutzer());
    laufBeginn();
    // Keeps the target from being changed in the window during the run; it is released before
    // laufEnde.
    paNeuerMandant->setEnabled(false);
    // Dots fill the label up to 15 characters so that the colons line up: a label of 8 letters
    // gets 7 dots.
    zeile(QStringLiteral("%1: %2").arg(Tr("Optionen").leftJustified(15, QLatin1Char('.')),
                                       cbOptionen->currentText()));
    if (cbOptionen->currentIndex() == 2)
        zeile(QStringLiteral("%1: %2").arg(Tr("ab Datum").leftJustified(15, QLatin1Char('.')),
                                           edAbDatum->text()));
    // Logged only where deleting was a choice at all, that is under entry 0.
    if (cbDeleteAktMandant->isEnabled())
        zeile(QStringLiteral("%1: %2").arg(cbDeleteAktMandant->text(),
                                           JaNeinText(cbDeleteAktMandant->isChecked())));
    zeile({});
    RebookingResult r;
    if (KartenID > 0) {
        DriverRebooking a;
        a.KartenID = KartenID;
        a.Kartennummer = m_kartennummer;
        a.AktMandant = aktMandant();
        a.NeuMandant = neuMandant();
        a.QuelleLoeschen = cbDeleteAktMandant->isChecked();
        r = RebookDriver(s, a);
    } else {
        VehicleRebooking a;
        a.FahrzeugID = FahrzeugID;
        a.VIN = edRegVIN->text();
        a.RegNr = edRegNr->text();
        a.AktMandant = aktMandant();
        a.NeuMandant = neuMandant();
        a.Variante = cbOptionen->currentIndex();
        // The date goes along with every variant, though it can be edited only under entry 2;
        // Variante tells them apart.
        a.AbDatum = edAbDatum->Value();
        a.QuelleLoeschen = cbDeleteAktMandant->isChecked();
        r = RebookVehicle(s, a);
    }
    paNeuerMandant->setEnabled(true);
    laufEnde(r);
}
