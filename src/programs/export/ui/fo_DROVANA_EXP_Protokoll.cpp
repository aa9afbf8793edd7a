// The protocol page and the data grid of the export program's main window.
#include "fo_DROVANA_EXP_Main.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "list_pictures.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpLeselauf.h"
#include "un_ExpProtokoll.h"
#include "un_ExpTageszeilen.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
// Gives ProtokollKopf a translator it can call through a plain function address, so the header
// lines get their labels translated while they are being put together.
QString Uebersetze(const QString &text)
{
    return TranslateText(text);
}
} // namespace

// Appends at the end as a new paragraph. A text with line breaks becomes several text blocks, so
// ProtokollZeilen later returns it as several lines.
void TfoDROVANA_EXP_Main::Protokoll(const QString &text)
{
    meProtokoll->appendPlainText(text);
}

QStringList TfoDROVANA_EXP_Main::ProtokollZeilen() const
{
    QStringList z;
    for (QTextBlock b = meProtokoll->document()->begin(); b.isValid(); b = b.next())
        z << b.text();
    // An empty QTextDocument still holds one empty block. Without this check a cleared protocol
    // would come back as one blank line instead of an empty list.
    if (z.size() == 1 && z.first().isEmpty())
        return {};
    return z;
}

// Starts a new protocol: the old text is dropped first, so it has to be saved before this call if
// it is still needed. The values come from the settings, the user record and the system record;
// ProtokollKopf turns them into lines, which go through Protokoll one by one.
void TfoDROVANA_EXP_Main::SchreibeProtokollKopf()
{
    meProtokoll->clear();
    const DrovanaExp::TRecEinstellungen &e = m_einstellungen;
    ExportProtocolHead h;
    h.caption = windowTitle();
    h.vom = TranslateText(QStringLiteral("vom"));
    h.jetzt = DateTimeToQDateTime(m_opt.now()).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    h.benutzer = RecBenutzer.Benutzer;
    h.nachname = RecBenutzer.Nachname;
    h.vorname = RecBenutzer.Vorname;
    h.datenbankArt = RecSystemEinstellungen.DBParam.DB;
    h.dbPfad = RecSystemEinstellungen.DBPfad;
    h.dbServer = RecSystemEinstellungen.DBParam.Server;
    h.dbName = RecSystemEinstellungen.DBParam.Datenbank;
    h.version =
        m_versionText + QStringLiteral(" / ") + QString::number(RecSystemEinstellungen.DBVersion);
    h.variante = e.Variante;
    h.modus = e.Modus;
    h.varianteName = TranslateText(VariantenName(e.Variante));
    h.umfangName = TranslateText(UmfangText(e.Umfang));
    h.modusName = TranslateText(ExpModusText(e.Modus));
    h.uhrzeit = DateTimeToQDateTime(e.ModusUhrzeit).toString(QStringLiteral("HH:mm:ss"));
    h.modusStart = e.ModusStart;
    h.modusClose = e.ModusClose;
    h.option = e.Option;
    h.modusCountdown = e.ModusCountdown;
    h.modusZeitraum = e.ModusZeitraum;
    h.modusZeitraumAb = e.ModusZeitraumAb;
    h.zeitraumName = TranslateText(ZeitraumText(e.ModusZeitraum));
    // The variant is used as an array index, so it is held within the array: -1 reads entry 0, and
    // ExportVariantCount reads the last entry.
    h.exportDatei = e.Datei[std::clamp(e.Variante, 0, ExportVariantCount - 1)];
    h.statusText = TranslateText(::StatusText(e.Status));
    h.auswahl = AuswahlProtokoll();
    for (const QString &z : ProtokollKopf(h, &Uebersetze))
        Protokoll(z);
}

void TfoDROVANA_EXP_Main::SpeichereProtokoll()
{
    const DrovanaExp::TRecEinstellungen &e = m_einstellungen;
    // Variant 3 keeps folder and file name apart and has to join them here; the other variants use
    // their Datei entry as it stands.
    const QString datei = e.Variante == 3 ? AddBackslash(e.Verzeichnis) + e.Datei[3]
                                          : e.Datei[std::clamp(e.Variante, 0, 6)];
    // The leading :: is needed because this method has the same name as the free function and
    // would hide it.
    const ExportLogResult r =
        ::SpeichereProtokoll(ProtokollZeilen(), datei, m_opt.programDir, m_opt.now());
    if (!r.ok)
        ApplicationException(this, TranslateText(QStringLiteral("Protokoll nicht gespeichert: ")) +
                                       r.error);
}

// Lays the grid out for the variant currently in the settings, with one header row and one blank
// data row. The blank row is not counted, hence AnzahlZeilen is 0 at the end.
void TfoDROVANA_EXP_Main::InitDatenGrid()
{
    const std::vector<DrovanaExp::TRecGridColumn> spalten = GridSpalten(m_einstellungen.Variante);
    m_grid->SetRowCount(2);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetColCount(int(spalten.size()));
    const QFontMetrics fm(sgDaten->font());
    for (int c = 0; c < int(spalten.size()); ++c) {
        const DrovanaExp::TRecGridColumn &s = spalten[c];
        // Breite counts characters, not pixels: a value of 10 gives the width of ten letters M in
        // the grid's font.
        m_grid->SetColWidths(c, fm.horizontalAdvance(QString(s.Breite, QLatin1Char('M'))));
        // The header cell stores the picture's address, not a copy, so the picture must outlive
        // its use there. Kind 0 is a valid activity; a negative one clears the picture a previous
        // variant may have left in this column.
        THColumnInfo *kopf = m_grid->GetCell(c, 0);
        kopf->Alignment = s.Ausrichtung;
        m_grid->SetCells(c, 0, TranslateText(s.Caption));
        // An activity column shows the kind's picture beside its short name.
        kopf->Graphic =
            s.Taetigkeit >= 0 ? &ActivityPicture(ActivityPictureKind(s.Taetigkeit)) : nullptr;
        kopf->PictureAlignment = 0;
        kopf->PictureOffset = 2;
    }
    sgDaten->verticalHeader()->setDefaultSectionSize(20);
    AnzahlZeilen = 0;
}

// With mitZellen the texts are blanked too and the columns are rebuilt for the current variant, so
// a new variant must be set before the call. Without it the column layout stays.
void TfoDROVANA_EXP_Main::LoescheDatenGrid(bool mitZellen)
{
    // The rows point at the day values and events of the last run: detached, then freed.
    for (int r = 1; r < m_grid->RowCount(); ++r) {
        if (mitZellen)
            for (int c = 0; c < m_grid->ColCount(); ++c)
                m_grid->SetCells(c, r, QString());
        m_grid->SetRowObject(r, nullptr);
    }
    m_grid->SetRowCount(2);
    sgDaten->verticalHeader()->reset();
    // Clearing the days and the run comes after the loop above, since until then the rows still
    // refer to their objects. Either pointer may be null, in which case there is nothing to free.
    if (m_tage)
        m_tage->Clear();
    if (m_lauf)
        m_lauf->Clear();
    AnzahlZeilen = 0;
    if (mitZellen)
        InitDatenGrid();
}

void TfoDROVANA_EXP_Main::pmDatenexportClick()
{
    TfoAbsDatenExport dialog(session(), this);
    dialog.LoadFormState(true);
    QString bereich = windowTitle();
    // The prefix is nine characters long including the blank, so "DRO|VANA Export" becomes
    // "Export". A title without it is passed on whole.
    if (bereich.startsWith(QStringLiteral("DRO|VANA "), Qt::CaseInsensitive))
        bereich = bereich.mid(9);
    dialog.SetBereich(bereich);
    // Cuts the two letters "fo" off the object name to get the default name: "foListe" would give
    // "Liste".
    dialog.SetDefaultName(objectName().startsWith(QStringLiteral("fo")) ? objectName().mid(2)
                                                                        : objectName());
    // The dialog gets a plain pointer while m_grid keeps ownership; the dialog is a local object
    // and is gone before the grid.
    dialog.SetStringGrid(m_grid.get());
    dialog.Execute();
}
