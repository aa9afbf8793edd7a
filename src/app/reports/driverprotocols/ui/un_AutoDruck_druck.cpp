/*
 * Prints the activity protocol of an imported card unattended and records the outcome in the
 * logbook. The import callback set by InstallAutomaticPrint opens a hidden window and passes it to
 * DruckeImportierteFahrerdaten, which finds the printer and the card, then runs one protocol
 * window per day. When no day printed and none failed, DruckeKeineDaten prints a message page
 * instead. The card's last print date ties the runs together: it selects the days and moves on
 * only after a run without failure.
 */
#include "un_AutoDruck_druck.h"

#include "fo_TaetigkeitsprotokollFahrer.h"
#include "grid_print_dialog.h"
#include "printer_list.h"
#include "qr_AbsBasis.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_AutoDruck.h"
#include "un_Fehlertexte.h"
#include "un_Serienimport.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

const QString kBereich = QStringLiteral("DRUCK");

QString tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The printers of the system, printing through Qt's print support. */
class SystemPrinterList final : public PrinterList
{
public:
    QStringList Names() const override { return QPrinterInfo::availablePrinterNames(); }
    bool Print(const QString &name, const ReportDocument &document) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        // The printer may have gone since its name was listed; a null info ends as a failed print.
        if (info.isNull())
            return false;
        QPrinter printer(info, QPrinter::HighResolution);
        return PrintReportDocument(document, printer);
    }
};

} // namespace

bool DruckeKeineDaten(const QString &text, const QString &drucker, const TRecBenutzer &benutzer,
                      const TRecSystemEinstellungen &einstellungen, tuMandant *mandant)
{
    // Both a missing list and a name not in it, compared case-sensitively, count as failure, so
    // the caller logs the page as not printed.
    PrinterList *liste = InstalledPrinters();
    if (!liste || !liste->Names().contains(drucker))
        return false;
    auto report = TqrAbsBasis::Create<TqrNoData>();
    report->SetBenutzer(benutzer);
    report->SetMandant(mandant);
    report->SetSystemEinstellungen(einstellungen);
    // Comes after SetBenutzer and SetSystemEinstellungen because the stored state is looked up by
    // user and serial number. Without a user it stays off, since loading would otherwise raise an
    // error message in an unattended run.
    report->LoadFormState(!benutzer.Benutzer.isEmpty());
    report->SetMessage(text);
    // The report must outlive this call, as the document is handed over by reference.
    return liste->Print(drucker, report->Generate());
}

void DruckeImportierteFahrerdaten(TfoAutoDruck &autoDruckWindow, const TRecDateiInfo &fileInfo,
                                  const TRecBenutzer &benutzer,
                                  const TRecSystemEinstellungen &einstellungen, tuMandant *mandant,
                                  TDateTime jetzt)
{
    if (jetzt <= 0)
        jetzt = Now();
    // The terminal is derived from the file name, so the source file goes first and the working
    // file is used only when no source is recorded.
    const QString datei =
        fileInfo.Quelldatei.isEmpty() ? fileInfo.Arbeitsdatei : fileInfo.Quelldatei;
    const QString terminal = GetTerminalEndung(datei);
    QString drucker;
    if (!GetTerminalDrucker(terminal, drucker)) {
        autoDruckWindow.WriteLogbuch(
            kBereich,
            FillMessage(tr("keine Druckerzuordnung für Terminal \"%s\" gefunden"), {terminal}), 20);
        return;
    }
    if (fileInfo.Endstatus != 0) {
        autoDruckWindow.WriteLogbuch(
            kBereich, tr("keine Druck wegen fehlerhafter, importierter Fahrerdaten"), 20);
        return;
    }
    tuKarten karten;
    // Several records for one card number are accepted, so only a search that fails for another
    // reason ends here.
    if (karten.FindSatz({QStringLiteral("Kartennummer")}, {fileInfo.KarteVIN}) <= 0 &&
        karten.GetFehlercode() != TuFehler::MehrereSaetze) {
        autoDruckWindow.WriteLogbuch(
            kBereich,
            FillMessage(tr("keine Fahrerdaten für die Karte \"%s\" gefunden"), {fileInfo.KarteVIN}),
            20);
        return;
    }
    const std::vector<AutoDruckTag> tage = AutoDruckTage(karten.Rec.LtzAutoDruck, jetzt);
    if (tage.empty())
        return; // the last print lies in the future: nothing printed, nothing logged
    // An empty last print counts as today: the texts name the day printed from.
    const TDateTime letzter =
        karten.Rec.LtzAutoDruck > 0 ? karten.Rec.LtzAutoDruck : tage.front().Von;
    bool gedruckt = false;
    bool fehler = false;
    WindowSession session;
    session.RecBenutzer = benutzer;
    session.Mandant = mandant;
    session.RecSystemEinstellungen = einstellungen;
    // A failed day does not stop the loop, so the later days are still printed. Results 1, 0 and
    // -1 set both flags: the run counts as failed although one day was printed.
    for (const AutoDruckTag &tag : tage) {
        TfoTaetigkeitsprotokollFahrer fenster(session, nullptr,
                                              {karten.ID, tag.Von, tag.Bis, drucker});
        // Never shown: no placement to restore or keep.
        fenster.LoadFormState(false);
        const int ergebnis = fenster.ExecuteAutoDruck();
        gedruckt = gedruckt || ergebnis > 0;
        fehler = fehler || ergebnis < 0;
    }
    // The order matches the placeholders of both closing messages: surname, first name, from, to,
    // printer.
    const QStringList werte{karten.Rec.Nachname, karten.Rec.Vorname, DatumToStr(letzter),
                            DatumToStr(jetzt), drucker};
    if (!fehler && !gedruckt) {
        const QString text =
            FillMessage(tr("Keine neuen Fahrerdaten seit dem %s für \"%s, %s\" vorhanden!"),
                        {FormatDateTimePattern(GetDatumZeitFormat(), letzter), karten.Rec.Nachname,
                         karten.Rec.Vorname});
        // A message page that does not print is a failure like a protocol that does not.
        fehler = !DruckeKeineDaten(text, drucker, benutzer, einstellungen, mandant);
    }
    if (fehler) {
        autoDruckWindow.WriteLogbuch(
            kBereich,
            FillMessage(tr("Fahrerdaten-Ausdruck von \"%s, %s\" (%s - %s) auf Drucker \"%s\" "
                           "fehlgeschlagen"),
                        werte),
            20);
        return;
    }
    autoDruckWindow.WriteLogbuch(
        kBereich,
        FillMessage(tr("Fahrerdaten von \"%s, %s\" (%s - %s) auf Drucker \"%s\" ausgedruckt"),
                    werte),
        10);
    // Also reached when only the message page was printed, so the next run starts from this date
    // rather than reporting the same empty days again.
    karten.Rec.LtzAutoDruck = jetzt;
    karten.UpdateSatz();
}

void InstallAutomaticPrint()
{
    // Static because SetInstalledPrinters keeps only a pointer. A list that is already set stays
    // in use.
    static SystemPrinterList system;
    if (!InstalledPrinters())
        SetInstalledPrinters(&system);
    TObjSerienimport::SetAutomaticPrint([](const TRecDateiInfo &info, tuBenutzer *benutzer,
                                           const TRecSystemEinstellungen &einstellungen,
                                           tuMandant *mandant) {
        TfoAutoDruck fenster;
        // An import without a user passes an empty record, which also keeps the form state off in
        // DruckeKeineDaten.
        DruckeImportierteFahrerdaten(fenster, info, benutzer ? benutzer->Rec : TRecBenutzer(),
                                     einstellungen, mandant);
    });
}
