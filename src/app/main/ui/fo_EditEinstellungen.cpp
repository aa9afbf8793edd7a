#include "fo_EditEinstellungen.h"

#include "settings_logic.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_CTApi.h"
#include "un_Fehlertexte.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QWidget *Seite(QTabWidget *tabs, const char *name, const char *caption)
{
    auto *seite = new QWidget(tabs);
    seite->setObjectName(QString::fromLatin1(name));
    tabs->addTab(seite, Tr(caption));
    return seite;
}

QSpinBox *Zahl(QWidget *eltern, const char *name, int von, int bis)
{
    auto *box = new QSpinBox(eltern);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(von, bis);
    return box;
}

} // namespace

TfoEditEinstellungen::TfoEditEinstellungen(THvbConnection *connection, QWidget *parent)
    : TfoAbsCustomSub(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TfoEditEinstellungen"));
    setWindowTitle(QStringLiteral("DRO|VANA Verwaltung Einstellungen [05010]"));
    auto *layout = new QVBoxLayout(paDaten);
    auto *auswahl = new QHBoxLayout;
    cbAuswahlMandant = new QCheckBox(Tr("Mandant"), paDaten);
    cbAuswahlMandant->setObjectName(QStringLiteral("cbAuswahlMandant"));
    cbMandant = new QComboBox(paDaten);
    cbMandant->setObjectName(QStringLiteral("cbMandant"));
    cbMandant->setEnabled(false);
    auswahl->addWidget(cbAuswahlMandant);
    auswahl->addWidget(cbMandant, 1);
    layout->addLayout(auswahl);
    connect(cbAuswahlMandant, &QCheckBox::toggled, cbMandant, &QWidget::setEnabled);

    rcEinstellungen = new QTabWidget(paDaten);
    rcEinstellungen->setObjectName(QStringLiteral("rcEinstellungen"));
    layout->addWidget(rcEinstellungen, 1);

    auto *allgemein = new QFormLayout(Seite(rcEinstellungen, "rsAllgemein", "&Allgemein"));
    QWidget *a = rcEinstellungen->widget(0);
    edAutoimportSek = Zahl(a, "edAutoimportSek", 120, 99999);
    allgemein->addRow(Tr("Prüfung auf Daten alle") + QStringLiteral(" (") + Tr("Sek.") +
                          QStringLiteral(")"),
                      edAutoimportSek);
    cbArchivierenMandant = new QComboBox(a);
    cbArchivierenMandant->setObjectName(QStringLiteral("cbArchivierenMandant"));
    cbArchivierenMandant->addItems({Tr("Mandant lt. Anmeldung"), Tr("Mandant lt. Download-Datei"),
                                    Tr("Mandant lt. Whitelist")});
    allgemein->addRow(cbArchivierenMandant);
    cbShowFormAutoImport = new QCheckBox(Tr("Formular während automatischen Import anzeigen"), a);
    cbShowFormAutoImport->setObjectName(QStringLiteral("cbShowFormAutoImport"));
    allgemein->addRow(cbShowFormAutoImport);
    cbAutoimport = new QCheckBox(Tr("Autom. Datenimport bei Programmstart sofort aktivieren"), a);
    cbAutoimport->setObjectName(QStringLiteral("cbAutoimport"));
    allgemein->addRow(cbAutoimport);
    edAutoImportVerzeichnis = new QLineEdit(a);
    edAutoImportVerzeichnis->setObjectName(QStringLiteral("edAutoImportVerzeichnis"));
    allgemein->addRow(Tr("Verzeichnis"), edAutoImportVerzeichnis);

    auto *leser = new QFormLayout(Seite(rcEinstellungen, "rsKartenleser", "&Kartenleser"));
    cbKartenleser = new QComboBox(rcEinstellungen->widget(1));
    cbKartenleser->setObjectName(QStringLiteral("cbKartenleser"));
    leser->addRow(Tr("Kartenleser"), cbKartenleser);

    auto *fe = new QFormLayout(Seite(rcEinstellungen, "rsFahrzeugeinheit", "&Fahrzeugeinheit"));
    edFEPortDirekt = Zahl(rcEinstellungen->widget(2), "edFEPortDirekt", 1, 255);
    bbFEDirektPruefen = new QPushButton(Tr("Fahrzeugeinheit prüfen"), rcEinstellungen->widget(2));
    bbFEDirektPruefen->setObjectName(QStringLiteral("bbFEDirektPruefen"));
    fe->addRow(QStringLiteral("COM"), edFEPortDirekt);
    fe->addRow(bbFEDirektPruefen);
    connect(bbFEDirektPruefen, &QPushButton::clicked, this,
            &TfoEditEinstellungen::bbFEDirektPruefenClick);

    auto *terminal = new QFormLayout(Seite(rcEinstellungen, "rsTerminalstamm", "Ter&minalstamm"));
    edErrAnzVersuche = Zahl(rcEinstellungen->widget(3), "edErrAnzVersuche", 1, 10);
    edErrWartenUebertragung = Zahl(rcEinstellungen->widget(3), "edErrWartenUebertragung", 0, 900);
    terminal->addRow(Tr("Anzahl Übertragungsversuche"), edErrAnzVersuche);
    terminal->addRow(Tr("Wartezeit bis zum nächsten Übertragungsversuch"), edErrWartenUebertragung);

    QWidget *lb = Seite(rcEinstellungen, "rsLogbuch", "&Logbuch");
    auto *logbuch = new QFormLayout(lb);
    const auto haken = [lb](const char *name, const char *text) {
        auto *box = new QCheckBox(Tr(text), lb);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    cbLogbuchAnzeigeDruck = haken("cbLogbuchAnzeigeDruck", "Anzeige/Druck");
    cbLogbuchManuellReorg = haken("cbLogbuchManuellReorg", "Manuelle Reorganisation");
    cbLogbuchAutoReorg = haken("cbLogbuchAutoReorg", "Automatische Reorganisation");
    edLogbuchAutoReorgInterval = Zahl(lb, "edLogbuchAutoReorgInterval", 0, 90);
    cbLogbuchAutoReorgZeitpunkt = new QComboBox(lb);
    cbLogbuchAutoReorgZeitpunkt->setObjectName(QStringLiteral("cbLogbuchAutoReorgZeitpunkt"));
    cbLogbuchAutoReorgZeitpunkt->addItems({Tr("beim Programmstart (vor automatischem Dateiimport)"),
                                           Tr("beim Programmende (nach Datensicherung)")});
    cbLogbuchAutoReorgUmfang = new QComboBox(lb);
    cbLogbuchAutoReorgUmfang->setObjectName(QStringLiteral("cbLogbuchAutoReorgUmfang"));
    cbLogbuchAutoReorgUmfang->addItems(
        {Tr("nur Logbuch-Einträge des Benutzers für aktuellen Mandanten"),
         Tr("nur Logbuch-Einträge des Benutzers für alle Mandanten"),
         Tr("alle Logbuch-Einträge (alle Benutzer und alle Mandanten)")});
    edLogbuchMinAnzTage = Zahl(lb, "edLogbuchMinAnzTage", 0, 366);
    cbLogbuchFleetBoard =
        haken("cbLogbuchFleetBoard", "Beim Programmstart Logbuch-Einträge prüfen");
    logbuch->addRow(cbLogbuchAnzeigeDruck);
    logbuch->addRow(cbLogbuchManuellReorg);
    logbuch->addRow(cbLogbuchAutoReorg);
    logbuch->addRow(Tr("Interval"), edLogbuchAutoReorgInterval);
    logbuch->addRow(Tr("Zeitpunkt"), cbLogbuchAutoReorgZeitpunkt);
    logbuch->addRow(Tr("Umfang"), cbLogbuchAutoReorgUmfang);
    logbuch->addRow(Tr("Anzahl Tage, die nach Reorganisation im Logbuch verbleiben"),
                    edLogbuchMinAnzTage);
    logbuch->addRow(cbLogbuchFleetBoard);
    connect(cbLogbuchAutoReorg, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 edLogbuchAutoReorgInterval, cbLogbuchAutoReorgZeitpunkt, cbLogbuchAutoReorgUmfang,
                 edLogbuchMinAnzTage})
            w->setEnabled(an);
        Geaendert();
    });
    for (QCheckBox *box : {cbLogbuchAnzeigeDruck, cbLogbuchManuellReorg, cbLogbuchFleetBoard})
        connect(box, &QCheckBox::toggled, this, &TfoEditEinstellungen::Geaendert);
    for (QSpinBox *box : {edLogbuchAutoReorgInterval, edLogbuchMinAnzTage})
        connect(box, &QSpinBox::valueChanged, this, &TfoEditEinstellungen::Geaendert);
    for (QComboBox *box : {cbLogbuchAutoReorgZeitpunkt, cbLogbuchAutoReorgUmfang})
        connect(box, &QComboBox::currentIndexChanged, this, &TfoEditEinstellungen::Geaendert);

    bbSpeichern = new QPushButton(Tr("S&peichern"), SpeedPanel);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbSpeichern->setEnabled(false);
    bbEinlesen = new QPushButton(Tr("&Einlesen"), SpeedPanel);
    bbEinlesen->setObjectName(QStringLiteral("bbEinlesen"));
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoEditEinstellungen::bbSpeichernClick);
    connect(bbEinlesen, &QPushButton::clicked, this, [this] {
        m_mandant = cbMandant->currentData().toInt();
        Laden();
        bbSpeichern->setEnabled(true);
    });
    for (QSpinBox *box :
         {edAutoimportSek, edFEPortDirekt, edErrAnzVersuche, edErrWartenUebertragung})
        connect(box, &QSpinBox::valueChanged, this, &TfoEditEinstellungen::Geaendert);
    for (QCheckBox *box : {cbShowFormAutoImport, cbAutoimport})
        connect(box, &QCheckBox::toggled, this, &TfoEditEinstellungen::Geaendert);
    for (QComboBox *box : {cbArchivierenMandant, cbKartenleser})
        connect(box, &QComboBox::currentIndexChanged, this, &TfoEditEinstellungen::Geaendert);
    connect(edAutoImportVerzeichnis, &QLineEdit::textChanged, this,
            &TfoEditEinstellungen::Geaendert);
}

void TfoEditEinstellungen::Geaendert()
{
    if (m_laden)
        bbSpeichern->setEnabled(true);
}

void TfoEditEinstellungen::Laden()
{
    m_laden = false;
    const bool darf = EinstellungenBearbeitbar(RecBenutzer.Stufe);
    for (int i = 0; i < rcEinstellungen->count(); ++i)
        rcEinstellungen->widget(i)->setEnabled(darf);
    cbAuswahlMandant->setEnabled(darf);
    bbSpeichern->setVisible(darf);
    bbEinlesen->setVisible(darf);
    edAutoimportSek->setMinimum(RecBenutzer.Stufe == 10000 ? 20 : 120);

    if (cbMandant->count() == 0) {
        for (const TMandantEintrag &m : MandantenDesBenutzers(m_connection, RecBenutzer.ID))
            cbMandant->addItem(QStringLiteral("%1 %2").arg(m.Mandant).arg(m.Name), m.Mandant);
        const int aktuell = cbMandant->findData(m_mandant);
        cbMandant->setCurrentIndex(aktuell >= 0 ? aktuell : 0);
    }

    tuEinstellungen e(m_connection);
    const TRecEinstellungenAllgemein allgemein =
        e.GetEinstellungenAllgemein(m_mandant, RecBenutzer.Benutzer);
    edAutoimportSek->setValue(allgemein.PruefintervallSekunden);
    cbArchivierenMandant->setCurrentIndex(
        std::clamp(allgemein.MandantArchivierung, 0, cbArchivierenMandant->count() - 1));
    cbShowFormAutoImport->setChecked(allgemein.FormularAnzeigen);
    cbAutoimport->setChecked(allgemein.AutoimportAktiv);
    edAutoImportVerzeichnis->setText(allgemein.AutoimportVerzeichnis);

    if (!KartenleserGesetzt) {
        TCTApi api;
        api.SetActive(true);
        if (api.Active())
            Kartenleser = api.ReaderList();
        api.SetActive(false);
    }
    TRecLeserEinstellungen gespeichert;
    e.GetLeserEinstellungen(gespeichert);
    const TKartenleserAuswahl auswahl =
        FiltereKartenleser(Kartenleser, gespeichert.Name, KartenleserModelle());
    cbKartenleser->clear();
    cbKartenleser->addItems(auswahl.Liste);
    cbKartenleser->setCurrentText(auswahl.Auswahl);
    cbKartenleser->setEnabled(auswahl.Aktiv);

    TRecVUPort port;
    e.GetVUPort(port);
    edFEPortDirekt->setValue(std::max(1, port.Port));
    TRecEinstellungenTerminal terminal;
    e.GetTerminalEinstellungen(0, terminal);
    edErrAnzVersuche->setValue(terminal.Uebertragungsversuche);
    edErrWartenUebertragung->setValue(terminal.WartezeitVersuch);
    const TRecEinstellungenLogbuch lb =
        e.GetLogbuchEinstellungen(0, RecBenutzer.Stufe > 8999, RecBenutzer.Benutzer);
    cbLogbuchAnzeigeDruck->setChecked(lb.AnzeigeErlaubt);
    cbLogbuchManuellReorg->setChecked(lb.ManuelleReorganisation);
    cbLogbuchAutoReorg->setChecked(lb.AutomatischeReorganisation);
    edLogbuchAutoReorgInterval->setValue(lb.IntervallTage);
    cbLogbuchAutoReorgZeitpunkt->setCurrentIndex(std::clamp(lb.Zeitpunkt, 0, 1));
    cbLogbuchAutoReorgUmfang->setCurrentIndex(std::clamp(lb.Umfang, 0, 2));
    edLogbuchMinAnzTage->setValue(lb.TageBehalten);
    cbLogbuchFleetBoard->setChecked(lb.PruefenBeiStart);
    for (QWidget *w :
         std::initializer_list<QWidget *>{edLogbuchAutoReorgInterval, cbLogbuchAutoReorgZeitpunkt,
                                          cbLogbuchAutoReorgUmfang, edLogbuchMinAnzTage})
        w->setEnabled(lb.AutomatischeReorganisation);
    // The logbook page exists only in the extended system.
    rcEinstellungen->setTabVisible(rcEinstellungen->indexOf(rcEinstellungen->findChild<QWidget *>(
                                       QStringLiteral("rsLogbuch"))),
                                   IsErweitertesSystem());

    bbSpeichern->setEnabled(false);
    m_laden = true;
}

int TfoEditEinstellungen::Execute()
{
    ClearFehler();
    m_mandant = Mandant ? Mandant->Rec.Mandant : m_mandant;
    Laden();
    return TfoAbsCustomSub::Execute();
}

bool TfoEditEinstellungen::CheckPlausibilitaet()
{
    ClearFehler();
    const QString verzeichnis = edAutoImportVerzeichnis->text().trimmed();
    if (verzeichnis.isEmpty()) {
        AddFehler(MessageText(220), edAutoImportVerzeichnis);
    } else if (!QDir(verzeichnis).exists()) {
        if (ShowUserMessage(222, mtConfirmation, {mbYes, mbNo}) != mrYes ||
            !QDir().mkpath(verzeichnis))
            AddFehler(MessageText(221), edAutoImportVerzeichnis);
    }
    return Fehlertexte().isEmpty();
}

bool TfoEditEinstellungen::bbSpeichernClick()
{
    if (!EinstellungenBearbeitbar(RecBenutzer.Stufe) || !CheckPlausibilitaet())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tuEinstellungen e(m_connection);
    TEinstellungsSeiten seiten;
    const int mandantJetzt = m_mandant;
    seiten.Allgemein = e.GetEinstellungenAllgemein(mandantJetzt, RecBenutzer.Benutzer);
    seiten.Allgemein.Benutzer = RecBenutzer.Benutzer;
    seiten.Allgemein.PruefintervallSekunden = edAutoimportSek->value();
    seiten.Allgemein.MandantArchivierung = cbArchivierenMandant->currentIndex();
    seiten.Allgemein.FormularAnzeigen = cbShowFormAutoImport->isChecked();
    seiten.Allgemein.AutoimportAktiv = cbAutoimport->isChecked();
    seiten.Allgemein.AutoimportVerzeichnis = edAutoImportVerzeichnis->text().trimmed();
    e.GetTerminlisteAutostart(mandantJetzt, seiten.Terminliste);
    e.GetTerminalEinstellungen(0, seiten.Terminal);
    seiten.Terminal.Uebertragungsversuche = edErrAnzVersuche->value();
    seiten.Terminal.WartezeitVersuch = edErrWartenUebertragung->value();
    seiten.Logbuch = e.GetLogbuchEinstellungen(0, RecBenutzer.Stufe > 8999, RecBenutzer.Benutzer);
    seiten.Logbuch.AnzeigeErlaubt = cbLogbuchAnzeigeDruck->isChecked();
    seiten.Logbuch.ManuelleReorganisation = cbLogbuchManuellReorg->isChecked();
    seiten.Logbuch.AutomatischeReorganisation = cbLogbuchAutoReorg->isChecked();
    seiten.Logbuch.IntervallTage = edLogbuchAutoReorgInterval->value();
    seiten.Logbuch.Zeitpunkt = cbLogbuchAutoReorgZeitpunkt->currentIndex();
    seiten.Logbuch.Umfang = cbLogbuchAutoReorgUmfang->currentIndex();
    seiten.Logbuch.TageBehalten = edLogbuchMinAnzTage->value();
    seiten.Logbuch.PruefenBeiStart = cbLogbuchFleetBoard->isChecked();
    e.GetSBEinstellungen(mandantJetzt, seiten.Schaublatt);
    e.GetSerienimportFE(mandantJetzt, seiten.SerienimportFE);
    QList<int> mandanten;
    if (cbAuswahlMandant->isChecked())
        mandanten << cbMandant->currentData().toInt();
    else
        for (int i = 0; i < cbMandant->count(); ++i)
            mandanten << cbMandant->itemData(i).toInt();
    const bool ok =
        SpeichereEinstellungenMandanten(m_connection, mandanten, seiten, RecBenutzer.Benutzer);
    if (ok) {
        TRecLeserEinstellungen leser;
        leser.Name = cbKartenleser->currentText();
        e.SetLeserEinstellungen(leser);
        TRecVUPort port;
        port.Port = edFEPortDirekt->value();
        e.SetVUPort(port);
    }
    bbSpeichern->setEnabled(false);
    QApplication::restoreOverrideCursor();
    return ok;
}

bool TfoEditEinstellungen::bbFEDirektPruefenClick()
{
    ClearFehler();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TDTCOReader reader;
    const int port = edFEPortDirekt->value();
    bool gefunden = TesteFEPortMitMeldung(reader, port);
    QApplication::restoreOverrideCursor();
    if (gefunden) {
        Geaendert();
        return true;
    }
    if (ShowUserMessage(108, mtConfirmation, {mbYes, mbNo}, {QString::number(port)}) == mrYes) {
        m_abbruch = false;
        const int gefundenAn = SucheFEPort(reader, [this](int p) {
            rcEinstellungen->setStatusTip(
                FillMessage(Tr("Port %d wird geprüft"), {QString::number(p)}) +
                QStringLiteral("  ") + Tr("<ESC> = Abbruch"));
            QApplication::processEvents();
            return !m_abbruch;
        });
        if (gefundenAn > 0) {
            gefunden = true;
            if (ShowUserMessage(35, mtConfirmation, {mbYes, mbNo}, {QString::number(gefundenAn)}) ==
                mrYes) {
                edFEPortDirekt->setValue(gefundenAn);
                Geaendert();
            }
        }
    }
    if (!gefunden)
        ShowUserMessage(36, mtError, {mbOK});
    return gefunden;
}

void TfoEditEinstellungen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_abbruch = true; // stops a running port search
        event->accept();
        return;
    }
    TfoAbsCustomSub::keyPressEvent(event);
}
