// The import window's runs: the check and import buttons, cancelling, the protocol file, the
// end of an import and the two timers of the automatic modes.

#include "fo_DROVANA_IMP_Main.h"

#include "TimedMessageBox.h"
#include "fo_AbsDMBasis.h"
#include "import_protocol.h"
#include "import_run.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace {

// The literals hold umlauts in UTF-8, so they are decoded as such before the lookup; a Latin-1
// conversion would garble them.
QString uebersetzt(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

// Typ 1 needs an existing file, every other Typ an existing folder. The old errors are cleared
// first, so Fehlertexte() afterwards describes this call alone. Both click handlers call it before
// laufBeginnt, so a missing source leaves the buttons and the cursor as they were.
bool TfoDROVANA_IMP_Main::CheckPlausibilitaet()
{
    ClearFehler();
    const TRecImpEinstellungen &e = m_einstellungen;
    if (e.Typ == 1) {
        // Variante is clamped before it indexes the array: 7 reads entry 2 and -1 reads entry 0.
        if (!QFileInfo(e.DateiVariante[std::size_t(qBound(0, e.Variante, 2))]).isFile())
            AddFehler(uebersetzt("(002) Importdatei nicht vorhanden !"));
    } else if (!QFileInfo(e.Verzeichnis).isDir()) {
        AddFehler(uebersetzt("(001) Importverzeichnis nicht vorhanden !"));
    }
    return KeineFehler();
}

std::unique_ptr<ImportRun> TfoDROVANA_IMP_Main::neuerLauf()
{
    // The run gets a copy with the tenant now chosen, so the window's own settings keep their
    // ImportMandant.
    TRecImpEinstellungen e = m_einstellungen;
    e.ImportMandant = importMandant();
    auto lauf = std::make_unique<ImportRun>(m_dm->Connection(), e, m_mandant);
    lauf->SetStatusHandler([this](int schema, const QString &text) { SetStatus(schema, text); });
    lauf->SetFortschrittHandler([this](int prozent) { pbFortschritt->setValue(prozent); });
    // The handler shows the run's own figures, because m_zustand is copied only after the run. The
    // raw pointer stays valid when the unique_ptr passes to the caller.
    ImportRun *roh = lauf.get();
    lauf->SetZeilenHandler([this, roh] {
        // The grid follows every line, and the window's events are served between lines, so
        // that Abbrechen can be pressed.
        zeigeZaehler(roh->State());
        // Clicks delivered here arrive while the run is still on the stack; m_laeuft makes
        // bbPruefenClick and bbImportClick return at once.
        QCoreApplication::processEvents();
    });
    if (e.Variante == 2) {
        OrlixContext orlix;
        orlix.Mandant = m_mandant;
        orlix.Benutzer = RecBenutzer.Benutzer;
        // m_karten is dereferenced here, so it must exist before a run of variant 2 is built.
        orlix.FindCard = OrlixCardLookup(*m_karten, m_mandant);
        TRecZeitGruppen gruppen;
        tuEinstellungen(m_dm->Connection()).GetZeitGruppen(m_mandant, 0, gruppen);
        for (std::size_t i = 0; i < orlix.Kuerzel.size(); ++i)
            orlix.Kuerzel[i] = gruppen.Gruppen[i].Kuerzel;
        orlix.Clock = m_umgebung.Uhr;
        lauf->SetOrlixContext(orlix);
    }
    return lauf;
}

// Must be paired with laufEndet, since override cursors are stacked and each needs one restore.
// Both cancel flags are cleared, so an earlier Abbrechen does not count against this run.
void TfoDROVANA_IMP_Main::laufBeginnt()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_laeuft = true;
    m_abgebrochen = false;
    m_abbruchGewuenscht = false;
    bbPruefen->setEnabled(false);
    bbImport->setEnabled(false);
    bbClose->setEnabled(false);
    bbAbbruch->setEnabled(true);
    pbFortschritt->setValue(0);
}

// In mode 2 the timer drives the runs: check and import stay disabled and Abbrechen stays enabled
// between runs. After a check, bbImport is not touched, because bbPruefenClick has set it from the
// result.
void TfoDROVANA_IMP_Main::laufEndet(bool importLauf)
{
    const bool timer = m_einstellungen.Modus == 2;
    bbPruefen->setEnabled(!timer);
    if (importLauf)
        bbImport->setEnabled(!timer);
    bbAbbruch->setEnabled(timer);
    bbClose->setEnabled(true);
    m_laeuft = false;
    // Cleared while the caller's unique_ptr still holds the run, so bbAbbruchClick cannot reach a
    // destroyed one.
    m_lauf = nullptr;
    QApplication::restoreOverrideCursor();
}

bool TfoDROVANA_IMP_Main::endetNachImport() const
{
    return m_einstellungen.Modus == 1 && m_einstellungen.ModusClose == 1;
}

QStringList TfoDROVANA_IMP_Main::protokollKopf() const
{
    ProtokollKopfDaten kopf;
    kopf.Fenstertitel = windowTitle();
    kopf.Jetzt = jetzt();
    kopf.Benutzer = RecBenutzer.Benutzer;
    kopf.Nachname = RecBenutzer.Nachname;
    kopf.Vorname = RecBenutzer.Vorname;
    kopf.Datenbank = m_dm->GetDatenbankBezeichnung();
    kopf.Programmversion = Programmversion();
    kopf.DBVersion = RecSystemEinstellungen.DBVersion;
    kopf.Einstellungen = m_einstellungen;
    kopf.MandantLabel = gbMandant->title();
    kopf.MandantNummer = importMandant();
    // Takes everything after the first semicolon: "12;Nord;Ost" gives "Nord;Ost", and a text
    // without a semicolon gives an empty name.
    kopf.MandantName = cbImportMandant->currentText().section(u';', 1);
    return ProtokolliereKopf(kopf);
}

void TfoDROVANA_IMP_Main::bbPruefenClick()
{
    if (m_laeuft || !CheckPlausibilitaet())
        return;
    laufBeginnt();
    // A check starts a new protocol; bbImportClick appends its lines to whatever stands here.
    m_protokoll = protokollKopf();
    std::unique_ptr<ImportRun> lauf = neuerLauf();
    m_lauf = lauf.get();
    const bool importMoeglich = lauf->Pruefe(GetImportDateien(m_einstellungen));
    m_protokoll << lauf->Protokoll();
    m_zustand = lauf->State();
    // The import is done by a new ImportRun, so the total is kept here and handed over with
    // SetGesamtzahl.
    m_gesamtzahl = lauf->Gesamtzahl();
    zeigeZaehler(m_zustand);
    zeigeProtokoll();
    // The button also carries the result: both timer handlers read isEnabled() to decide whether
    // the import follows.
    bbImport->setEnabled(importMoeglich);
    if (importMoeglich)
        pbFortschritt->setValue(0);
    m_abgebrochen = m_abbruchGewuenscht;
    // In an automatic run the import that follows saves the protocol with the check's lines.
    if (!(m_automatischerLauf && importMoeglich && !m_abgebrochen))
        speichereProtokoll();
    laufEndet(false);
}

void TfoDROVANA_IMP_Main::bbImportClick()
{
    if (m_laeuft)
        return;
    if (!CheckPlausibilitaet()) {
        if (m_einstellungen.Variante == 2)
            nachImport();
        return;
    }
    laufBeginnt();
    std::unique_ptr<ImportRun> lauf = neuerLauf();
    m_lauf = lauf.get();
    lauf->SetGesamtzahl(m_gesamtzahl);
    const int ergebnis = lauf->Importiere(GetImportDateien(m_einstellungen));
    // Comes before the protocol and the state are copied, so that whatever it adds is in both.
    lauf->Abschliessen(ergebnis, jetzt());
    // -1 means cancelled. Like any other value but 0 it also yields EndeNichtImportiert.
    m_abgebrochen = ergebnis == -1;
    // Nothing of a failed run stays in the database: a run that ends the program says so.
    m_endcode = ergebnis == 0 ? EndeOk : EndeNichtImportiert;
    m_protokoll << lauf->Protokoll();
    m_zustand = lauf->State();
    zeigeZaehler(m_zustand);
    zeigeProtokoll();
    // nachImport may end the program, so the cursor, the buttons and m_laeuft are released first.
    laufEndet(true);
    nachImport();
}

void TfoDROVANA_IMP_Main::bbAbbruchClick()
{
    // The arrow is pushed over the run's wait cursor for the question; the restore removes just
    // the arrow, and the wait cursor shows again.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int antwort = ShowUserMessage(MessageText(137), mtConfirmation, {mbYes, mbNo});
    QApplication::restoreOverrideCursor();
    if (antwort != mrYes)
        return;
    m_abbruchGewuenscht = true;
    // Between two timed runs there is no active run, and the click then only stops the timer.
    if (m_lauf)
        m_lauf->Abbrechen();
    SetStatus(4, uebersetzt("Import wird abgebrochen. Bitte warten..."));
    SetTimerAktiv(false);
}

void TfoDROVANA_IMP_Main::nachImport()
{
    // Saved before the program may end. After a cancelled run the window stays open even with
    // ModusClose 1.
    speichereProtokoll();
    if (!m_abgebrochen && m_einstellungen.ModusClose == 1)
        ExitProgramm(this, true, m_endcode);
}

void TfoDROVANA_IMP_Main::speichereProtokoll()
{
    SpeichereProtokoll(m_protokoll, m_einstellungen, m_umgebung.Programmordner, jetzt());
}

void TfoDROVANA_IMP_Main::SetTimerAktiv(bool aktiv)
{
    if (m_einstellungen.Modus == 2) {
        if (aktiv)
            tiAutoImport->start();
        else
            tiAutoImport->stop();
        bbPruefen->setEnabled(!aktiv);
        bbImport->setEnabled(!aktiv);
        bbAbbruch->setEnabled(aktiv);
    } else {
        // Outside mode 2 the argument has no effect: both calls set the buttons for work by hand.
        bbPruefen->setEnabled(true);
        bbImport->setEnabled(true);
        bbAbbruch->setEnabled(false);
    }
    pbFortschritt->setValue(0);
}

void TfoDROVANA_IMP_Main::StarteTimer()
{
    switch (m_einstellungen.Modus) {
    case 1:
        tiAutoImport->setInterval(100);
        tiAutoImport->start();
        break;
    case 2:
        tiAutoImport->setInterval(1000);
        SetTimerAktiv(true);
        break;
    default:
        tiAutoImport->stop();
        break;
    }
}

void TfoDROVANA_IMP_Main::tiAutoImportTimerOnce()
{
    // Stopped first, because the question and the run both serve events, and a further tick would
    // enter this method again.
    tiAutoImport->stop();
    if (m_einstellungen.ModusClose == 1) {
        TimedMessageBox frage(
            uebersetzt("Möchten Sie den automatischen Import starten oder abbrechen ?\r\n\r\nEs "
                       "verbleiben noch %d Sekunden bis zum Start ...")
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            uebersetzt("Start automatischer Import"), 5, QMessageBox::Ok | QMessageBox::Cancel,
            QMessageBox::Question, this);
        frage.setObjectName(QStringLiteral("StartAutomatischerImport"));
        frage.SetTickInterval(m_umgebung.Countdowntakt);
        const int antwort = frage.Run();
        if (antwort == QMessageBox::Cancel)
            return;
    }
    // Variant 2 skips the check, whose laufBeginnt would otherwise clear the flag that is read
    // after the import.
    m_abgebrochen = false;
    // Handled here because bbPruefenClick would just return on a missing source, without a
    // protocol or an exit code.
    if (m_einstellungen.ModusClose == 1 && !CheckPlausibilitaet()) {
        // The file or folder is missing: nothing is imported, and the protocol says why.
        m_protokoll = protokollKopf() << Fehlertexte();
        zeigeProtokoll();
        SetStatus(9, Fehlertexte().join(u' '));
        speichereProtokoll();
        m_endcode = EndeNichtImportiert;
        ExitProgramm(this, true, m_endcode);
        return;
    }
    m_automatischerLauf = true;
    if (m_einstellungen.Variante != 2)
        bbPruefenClick();
    // Remembered before the import, because laufEndet changes the button. If the import ran,
    // nachImport has already dealt with saving and ending.
    const bool importieren = bbImport->isEnabled();
    if (importieren)
        bbImportClick();
    m_automatischerLauf = false;
    if (!importieren && !m_abgebrochen && m_einstellungen.ModusClose == 1) {
        // The check refused the files (or found none): nothing was imported. The check saved
        // its protocol already; a second save would leave a second file of the same run.
        m_endcode = EndeNichtImportiert;
        if (m_einstellungen.Variante == 2)
            speichereProtokoll();
        ExitProgramm(this, true, m_endcode);
    }
}

void TfoDROVANA_IMP_Main::tiAutoImportTimer()
{
    const TDateTime nun = jetzt();
    // A TDateTime counts days, with the time of day as the fraction. A NaechsterTermin of 45000.9
    // and a ModusUhrzeit of 0.25 give 45000.25, which is 06:00 on that day.
    const double uhrzeit = m_einstellungen.ModusUhrzeit - std::floor(m_einstellungen.ModusUhrzeit);
    const TDateTime faellig = std::floor(m_einstellungen.NaechsterTermin) + uhrzeit;
    if (nun < faellig) {
        SetStatus(2, FillMessage(uebersetzt("Aktuelles Datum/Uhrzeit: %s Nächster Import um: %s:00 "
                                            "Dauer: %s"),
                                 {FormatDateTimePattern(GetDatumZeitSekFormat(), nun),
                                  FormatDateTimePattern(GetDatumZeitFormat(), faellig),
                                  FormatDateTimePattern(GetZeitSekFormat(), faellig - nun)}));
        return;
    }
    // The run serves events between lines, so a running timer would start a second pass inside
    // this one.
    tiAutoImport->stop();
    SetStatus(3, uebersetzt("Import wird durchgeführt. Bitte warten..."));
    m_automatischerLauf = true;
    bbPruefenClick();
    // Read before the import, whose laufBeginnt resets this flag; after the import, m_abgebrochen
    // holds the outcome.
    bool abgebrochen = m_abbruchGewuenscht;
    if (!abgebrochen && bbImport->isEnabled()) {
        bbImportClick();
        abgebrochen = m_abgebrochen;
    }
    m_automatischerLauf = false;
    // The date moves on by one day, also when the check refused the files or the import failed:
    // 45000.9 becomes 45001. A cancelled run leaves it unchanged.
    if (!abgebrochen)
        m_einstellungen.NaechsterTermin = std::floor(m_einstellungen.NaechsterTermin) + 1;
    tiAutoImport->start();
    // The check leaves bbImport as its result demands, so the buttons are set back to the state of
    // a running timer.
    bbPruefen->setEnabled(false);
    bbImport->setEnabled(false);
    bbAbbruch->setEnabled(true);
}
