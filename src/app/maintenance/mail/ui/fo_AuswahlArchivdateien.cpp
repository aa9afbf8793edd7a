/*
 * Lets the user search archive files by period, scope and chosen drivers or vehicles, tick them in
 * a list and send them by e-mail or copy them into a data archive directory. The mode given to the
 * constructor decides which of the two ways is offered. Init has to run before the window is used,
 * as it reads the archive place that search, copy and clean-up depend on. The list and m_dateien
 * are filled and cleared together: row i of the list is entry i of the vector, and both ways of
 * sending rely on it. A change of the criteria empties both, so that the list does not show files
 * of an older search.
 */
#include "fo_AuswahlArchivdateien.h"

#include "fo_AuswahlArchivdateien_logic.h"
#include "fo_EMailVersand.h"
#include "sectiondateedit.h"
#include "selection_box_parts.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using ArchiveMail::TObjDatei;

namespace {

QString SelectTx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Midnight at the start of the day. The search itself extends the end of the period to the end of
// its last day.
TDateTime DayOf(const QDate &d)
{
    return QDateTimeToDateTime(QDateTime(d, QTime(0, 0)));
}

} // namespace

// Builds the controls and connects them but reads no settings; that is left to Init. Mode 1 copies
// into a data archive, any other mode sends by e-mail.
TfoAuswahlArchivdateien::TfoAuswahlArchivdateien(const WindowSession &session,
                                                 THvbConnection *connection, int mode,
                                                 QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection), m_mode(mode)
{
    setObjectName(QStringLiteral("foAuswahlArchivdateien"));
    setWindowTitle(SelectTx("DRO|VANA Auswahl von Archivdaten [01060]"));
    setMinimumSize(820, 560);
    auto *layout = new QVBoxLayout(paDaten);
    auto *kriterien = new QGroupBox(paDaten);
    auto *grid = new QGridLayout(kriterien);
    layout->addWidget(kriterien);
    laDatumVon = new QLabel(SelectTx("Zeitraum von"), kriterien);
    laDatumBis = new QLabel(SelectTx("bis"), kriterien);
    // The period starts as the month up to today.
    edDatumVon = new SectionDateEdit(QDate::currentDate().addMonths(-1), kriterien);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumVon->setCalendarPopup(true);
    edDatumBis = new SectionDateEdit(QDate::currentDate(), kriterien);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    edDatumBis->setCalendarPopup(true);
    grid->addWidget(laDatumVon, 0, 0);
    grid->addWidget(edDatumVon, 0, 1);
    grid->addWidget(laDatumBis, 0, 2);
    grid->addWidget(edDatumBis, 0, 3);
    laUmfang = new QLabel(SelectTx("Umfang"), kriterien);
    cbUmfang = new QComboBox(kriterien);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    cbUmfang->addItems({SelectTx("alle Archivdateien"),
                        SelectTx("nur Fahrzeugeinheit-Archivdateien"),
                        SelectTx("nur Karten-Archivdateien")});
    grid->addWidget(laUmfang, 1, 0);
    grid->addWidget(cbUmfang, 1, 1, 1, 3);
    // Makes one row of label, read-only text and button, used for drivers and for vehicles. The
    // text only shows whether a choice exists; the IDs themselves are held in the members and
    // change through SetAuswahl.
    const auto auswahl = [&](const char *edit, const char *button, const QString &label, int row) {
        auto *e = new QLineEdit(SelectTx("Alle"), kriterien);
        e->setObjectName(QString::fromLatin1(edit));
        e->setReadOnly(true);
        auto *b = new QPushButton(SelectTx("Auswahl"), kriterien);
        b->setObjectName(QString::fromLatin1(button));
        grid->addWidget(new QLabel(label, kriterien), row, 0);
        grid->addWidget(e, row, 1, 1, 2);
        grid->addWidget(b, row, 3);
        return std::pair{e, b};
    };
    std::tie(cbKartenAuswahl, bbKartenauswahl) =
        auswahl("cbKartenAuswahl", "bbKartenauswahl", SelectTx("Fahrer"), 2);
    std::tie(cbFEAuswahl, bbFEAuswahl) =
        auswahl("cbFEAuswahl", "bbFEAuswahl", SelectTx("Fahrzeuge"), 3);

    lvDateien = new QTreeWidget(paDaten);
    lvDateien->setObjectName(QStringLiteral("lvDateien"));
    lvDateien->setRootIsDecorated(false);
    lvDateien->setHeaderLabels({SelectTx("Dateiname"), SelectTx("Herkunft"), SelectTx("Von Datum"),
                                SelectTx("Bis Datum"), SelectTx("Verzeichnis"),
                                SelectTx("Hinweis")});
    lvDateien->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvDateien->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lvDateien, 1);

    gbDatenarchiv = new QGroupBox(SelectTx("Verzeichnis Datenarchiv"), paDaten);
    auto *archiv = new QVBoxLayout(gbDatenarchiv);
    edDatenarchiv = new QLineEdit(gbDatenarchiv);
    edDatenarchiv->setObjectName(QStringLiteral("edDatenarchiv"));
    // The chosen driver and vehicle IDs are not held by a control, so they are absent here and are
    // read and written in AfterPropertiesLoaded and FormClose.
    KeepPerUser({edDatumVon, edDatumBis, cbUmfang, edDatenarchiv});
    archiv->addWidget(edDatenarchiv);
    laCopyStatus = new QLabel(gbDatenarchiv);
    laCopyStatus->setObjectName(QStringLiteral("laCopyStatus"));
    archiv->addWidget(laCopyStatus);
    pbCopyProgress = new QProgressBar(gbDatenarchiv);
    pbCopyProgress->setObjectName(QStringLiteral("pbCopyProgress"));
    archiv->addWidget(pbCopyProgress);
    layout->addWidget(gbDatenarchiv);

    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    layout->addWidget(paStatus);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    bbDateienAuswaehlen = new QPushButton(SelectTx("Archivdateien auswählen"), paDaten);
    bbDateienAuswaehlen->setObjectName(QStringLiteral("bbDateienAuswaehlen"));
    bbSendenAnEmailEmpfaenger = new QPushButton(SelectTx("Senden an Email-Empfänger"), paDaten);
    bbSendenAnEmailEmpfaenger->setObjectName(QStringLiteral("bbSendenAnEmailEmpfaenger"));
    bbSendenAnDatenarchiv = new QPushButton(SelectTx("Senden an Datenarchiv"), paDaten);
    bbSendenAnDatenarchiv->setObjectName(QStringLiteral("bbSendenAnDatenarchiv"));
    bbKopierenAbbrechen = new QPushButton(SelectTx("Abbrechen"), paDaten);
    bbKopierenAbbrechen->setObjectName(QStringLiteral("bbKopierenAbbrechen"));
    MarkCancelButton(bbKopierenAbbrechen);
    buttons->addWidget(bbDateienAuswaehlen);
    buttons->addStretch(1);
    buttons->addWidget(bbSendenAnEmailEmpfaenger);
    buttons->addWidget(bbSendenAnDatenarchiv);
    buttons->addWidget(bbKopierenAbbrechen);
    auto *panels = new QHBoxLayout;
    layout->addLayout(panels);
    laPanel1 = new QLabel(paDaten);
    laPanel1->setObjectName(QStringLiteral("laPanel1"));
    laPanel2 = new QLabel(paDaten);
    laPanel2->setObjectName(QStringLiteral("laPanel2"));
    panels->addWidget(laPanel1);
    panels->addWidget(laPanel2, 1);

    connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this] { cbUmfangChange(); });
    // A different period makes the listed files stale, so they are removed at once and the send
    // buttons go off until the next search.
    connect(edDatumVon, &QDateEdit::dateChanged, this, [this] { ListeLeeren(); });
    connect(edDatumBis, &QDateEdit::dateChanged, this, [this] { ListeLeeren(); });
    connect(bbKartenauswahl, &QPushButton::clicked, this, [this] { Auswahlknopf(true); });
    connect(bbFEAuswahl, &QPushButton::clicked, this, [this] { Auswahlknopf(false); });
    connect(bbDateienAuswaehlen, &QPushButton::clicked, this,
            &TfoAuswahlArchivdateien::bbDateienAuswaehlenClick);
    connect(bbSendenAnEmailEmpfaenger, &QPushButton::clicked, this,
            &TfoAuswahlArchivdateien::bbSendenAnEmailEmpfaengerClick);
    connect(bbSendenAnDatenarchiv, &QPushButton::clicked, this,
            &TfoAuswahlArchivdateien::bbSendenAnDatenarchivClick);
    // Runs while the copy loop in KopiereInDatenarchiv processes events. A yes only sets a flag,
    // which the loop tests before its next row, so a file being copied is finished first.
    connect(bbKopierenAbbrechen, &QPushButton::clicked, this, [this] {
        // The wait cursor is taken off for the question. After a no it is put back, to match the
        // restore at the end of the copy; after a yes that restore finds no override cursor and
        // does nothing.
        QApplication::restoreOverrideCursor();
        if (ShowUserMessage(SelectTx("(137) Verarbeitung wirklich abbrechen?"), mtConfirmation,
                            {mbYes, mbNo}) == mrYes)
            m_abbrechen = true;
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    // Ticking a row by hand arrives here. Code that changes many rows blocks the list's signals
    // and calls UpdateMarkiert once itself.
    connect(lvDateien, &QTreeWidget::itemChanged, this, [this] { UpdateMarkiert(); });
    connect(lvDateien, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(SelectTx("Alle markieren"), this, [this] { AlleMarkieren(true); });
        menu.addAction(SelectTx("Alle Markierungen aufheben"), this,
                       [this] { AlleMarkieren(false); });
        // The position is relative to the viewport, not to the whole widget with its header, so it
        // is mapped from there.
        menu.exec(lvDateien->viewport()->mapToGlobal(p));
    });
}

TfoAuswahlArchivdateien::~TfoAuswahlArchivdateien()
{
    // The copies of stored files in the e-mail working directory go with the list.
    if (m_archivierungsort == 1 || m_archivierungsort == 2) {
        // All files directly in the folder go and subfolders stay, so nothing lasting may be kept
        // there. With archive place 1 the attachments of a mail lie in this folder too, so the
        // window has to outlive the dispatch.
        const QDir dir(GetEMailVerzeichnis(RecBenutzer.Benutzer));
        for (const QString &f : dir.entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
    }
}

// A date that really changes clears the list through dateChanged; setting the same date again
// leaves it as it is.
void TfoAuswahlArchivdateien::SetZeitraum(const QDate &von, const QDate &bis)
{
    edDatumVon->setDate(von);
    edDatumBis->setDate(bis);
}
void TfoAuswahlArchivdateien::SetUmfang(int umfang)
{
    cbUmfang->setCurrentIndex(umfang);
    // Needed although the signal is connected: the combo box stays silent when the index does not
    // change.
    cbUmfangChange();
}
// Takes ";"-separated IDs, where an empty text means no restriction and shows as "Alle". It is the
// one place that brings IDs, shown texts and list into line, so new IDs should come in through it.
void TfoAuswahlArchivdateien::SetAuswahl(const QString &fahrerIDs, const QString &fahrzeugIDs)
{
    m_fahrerIDs = fahrerIDs;
    m_fahrzeugIDs = fahrzeugIDs;
    cbKartenAuswahl->setText(m_fahrerIDs.isEmpty() ? SelectTx("Alle") : SelectTx("laut Auswahl"));
    cbFEAuswahl->setText(m_fahrzeugIDs.isEmpty() ? SelectTx("Alle") : SelectTx("laut Auswahl"));
    ListeLeeren();
}
namespace {

// The names the chosen IDs are stored under. Reading and writing share them; a changed name would
// no longer find the choices stored so far.
const QString kFahrerIDs = QStringLiteral("fSelectedFahrerIDs");
const QString kFahrzeugIDs = QStringLiteral("fSelectedFEIDs");

} // namespace

void TfoAuswahlArchivdateien::AfterPropertiesLoaded()
{
    // Going through SetAuswahl also updates the two texts and clears a list that belongs to other
    // IDs.
    SetAuswahl(ReadSelectedIDs(*this, kFahrerIDs, m_fahrerIDs),
               ReadSelectedIDs(*this, kFahrzeugIDs, m_fahrzeugIDs));
}

void TfoAuswahlArchivdateien::FormClose()
{
    TfoVANCustomSub::FormClose();
    WriteSelectedIDs(*this, kFahrerIDs, m_fahrerIDs);
    WriteSelectedIDs(*this, kFahrzeugIDs, m_fahrzeugIDs);
}

void TfoAuswahlArchivdateien::SetDatenarchiv(const QString &directory)
{
    edDatenarchiv->setText(directory);
}

// Sets up the window for its mode and reads the settings of the tenant and user. Execute calls it
// before the window is run.
void TfoAuswahlArchivdateien::Init()
{
    const bool datenarchiv = m_mode == 1;
    bbSendenAnEmailEmpfaenger->setVisible(!datenarchiv);
    bbSendenAnDatenarchiv->setVisible(datenarchiv);
    bbKopierenAbbrechen->setVisible(datenarchiv);
    // Cancelling makes sense only while a copy runs, so KopiereInDatenarchiv switches the button
    // on and off.
    bbKopierenAbbrechen->setEnabled(false);
    laCopyStatus->clear();
    gbDatenarchiv->setVisible(datenarchiv);
    // A directory that is already set, for example by SetDatenarchiv, is kept; only an empty field
    // gets the default.
    if (edDatenarchiv->text().trimmed().isEmpty())
        // Beside the program's other working folders, not among its program files.
        edDatenarchiv->setText(ProgramDataDir() + QStringLiteral("Datenarchiv/"));
    // Without a tenant the number 0 is used, here and in the search.
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    // The archive place is held for the life of the window, so that search, copy and the clean-up
    // in the destructor work with the same value.
    m_archivierungsort = tuEinstellungen(m_connection)
                             .GetEinstellungenAllgemein(mandant, RecBenutzer.Benutzer)
                             .Archivierungsziel;
    // Service type 1 starts with the vehicle-unit files, any other with the card files. The scope
    // "all" is left for the user to choose.
    cbUmfang->setCurrentIndex(RecSystemEinstellungen.ServiceTyp == 1 ? 1 : 2);
    cbUmfangChange();
}

int TfoAuswahlArchivdateien::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

void TfoAuswahlArchivdateien::cbUmfangChange()
{
    const int u = cbUmfang->currentIndex();
    // The buttons follow the rule of the statement: the driver choice counts for the scopes 0 and
    // 2, the vehicle choice for 0 and 1. IDs chosen earlier are kept while their button is off and
    // count again when the scope returns.
    bbKartenauswahl->setEnabled(u == 0 || u == 2);
    bbFEAuswahl->setEnabled(u == 0 || u == 1);
    ListeLeeren();
}

// List and vector must be emptied together, as the row number is the index into the vector. The
// count is then 0, which also disables both send buttons.
void TfoAuswahlArchivdateien::ListeLeeren()
{
    lvDateien->clear();
    m_dateien.clear();
    UpdateMarkiert();
}

// Serves both choice buttons: true for drivers, false for vehicles. The selection window itself
// comes from outside through OnStammsatzauswahl; without that callback the button has no effect.
void TfoAuswahlArchivdateien::Auswahlknopf(bool fahrer)
{
    QString &ids = fahrer ? m_fahrerIDs : m_fahrzeugIDs;
    // The callback works on a copy, so a cancelled selection changes neither the IDs nor the list.
    QString gewaehlt = ids;
    if (!OnStammsatzauswahl || !OnStammsatzauswahl(fahrer, gewaehlt))
        return;
    ListeLeeren();
    ids = gewaehlt;
    SetAuswahl(m_fahrerIDs, m_fahrzeugIDs);
}

void TfoAuswahlArchivdateien::bbDateienAuswaehlenClick()
{
    ClearFehler();
    // The same day at both ends is allowed and searches that one day.
    if (edDatumBis->date() < edDatumVon->date()) {
        AddFehler(QStringLiteral("(050) \"") + SelectTx("Datum von") + QStringLiteral("\"") +
                      SelectTx(" ist größer als ") + QStringLiteral("\"") + SelectTx("Datum bis") +
                      QStringLiteral("\""),
                  edDatumVon);
        return;
    }
    paStatus->setText(SelectTx("Daten werden ermittelt. Bitte warten..."));
    ListeLeeren();
    ArchiveMail::Auswahl a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    a.Von = DayOf(edDatumVon->date());
    a.Bis = DayOf(edDatumBis->date());
    a.Umfang = cbUmfang->currentIndex();
    a.FahrerIDs = m_fahrerIDs;
    a.FahrzeugIDs = m_fahrzeugIDs;
    a.Archivierungsort = m_archivierungsort;
    a.EMailVerzeichnis = GetEMailVerzeichnis(RecBenutzer.Benutzer);
    // Without a tenant the archive directory stays empty, and so does the fallback folder of
    // places 0 and 2 unless the path expansion supplies one.
    a.ArchivVerzeichnis = Mandant ? Mandant->Rec.ArchivVerzeichnis : QString();
    // The working folder has to be emptied before the search: SucheDateien does not overwrite an
    // existing file, so with place 1 an old copy of the same name would otherwise be listed and
    // sent instead of the stored one.
    if (a.Archivierungsort == 1 || a.Archivierungsort == 2) {
        paStatus->setText(SelectTx("Dateien im Verzeichnis werden gelöscht. Bitte warten..."));
        const QDir dir(a.EMailVerzeichnis);
        for (const QString &f : dir.entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
    }
    QString fehler;
    // The outcome is read from the text, which is filled when the statement fails. The vector is
    // empty then and the loop below adds no rows.
    ArchiveMail::SucheDateien(m_connection, a, m_dateien, fehler);
    if (!fehler.isEmpty())
        AddFehler(fehler);
    // Each new check state would otherwise raise itemChanged and make UpdateMarkiert count the
    // whole list again for every row.
    QSignalBlocker block(lvDateien);
    QElapsedTimer takt;
    takt.start();
    for (const TObjDatei &d : m_dateien) {
        // A row without a start of activity shows its archive date in both columns, since its end
        // of activity would mean nothing alone.
        const TDateTime von = d.AktivitaetVon != 0 ? d.AktivitaetVon : d.ArchivDatum;
        const TDateTime bis = d.AktivitaetVon != 0 ? d.AktivitaetBis : d.ArchivDatum;
        auto *item =
            new QTreeWidgetItem(lvDateien, {d.Dateiname, ArchiveMail::HerkunftText(d.Herkunft),
                                            DatumToStr(von), DatumToStr(bis), d.Verzeichnis,
                                            d.Vorhanden ? QString() : SelectTx("nicht vorhanden")});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Rows start ticked, including those marked "nicht vorhanden"; a missing file is dealt
        // with when it is sent or copied.
        item->setCheckState(0, Qt::Checked);
        if (takt.elapsed() > 250) {
            QCoreApplication::processEvents();
            takt.restart();
        }
    }
    block.unblock();
    // Makes up for the blocked signals with a single count.
    UpdateMarkiert();
    // An empty result is reported only when the search itself worked; after a database error the
    // error text alone is shown.
    if (m_dateien.empty() && fehler.isEmpty())
        AddFehler(SelectTx("(111) Keine Daten für Auswahl vorhanden"));
    paStatus->clear();
}

// Changes all rows with signals blocked and counts once at the end, as filling the list does.
void TfoAuswahlArchivdateien::AlleMarkieren(bool on)
{
    QSignalBlocker block(lvDateien);
    for (int i = 0; i < lvDateien->topLevelItemCount(); ++i)
        lvDateien->topLevelItem(i)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    block.unblock();
    UpdateMarkiert();
}

int TfoAuswahlArchivdateien::MarkierteAnzahl() const
{
    int n = 0;
    for (int i = 0; i < lvDateien->topLevelItemCount(); ++i)
        n += lvDateien->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    return n;
}

// Brings the send buttons and both counters into line with the ticks. The left panel shows all
// files found, the right one those ticked.
void TfoAuswahlArchivdateien::UpdateMarkiert()
{
    const int n = MarkierteAnzahl();
    bbSendenAnDatenarchiv->setEnabled(n > 0);
    bbSendenAnEmailEmpfaenger->setEnabled(n > 0);
    laPanel1->setText(QStringLiteral("%1 %2").arg(m_dateien.size()).arg(SelectTx("Archivdateien")));
    // The number is put in after the translation, so a translated text has to keep the "%d".
    laPanel2->setText(
        SelectTx("%d Datei(en) ausgewählt").replace(QStringLiteral("%d"), QString::number(n)));
}

// Describes the search for the mail text: two line breaks, a line with the scope and a line with
// the period. It reuses the labels of the window, so the mail has the same translated wording.
QString TfoAuswahlArchivdateien::UmfangZeile() const
{
    return QStringLiteral("\n\n") + laUmfang->text() + QStringLiteral(": ") +
           cbUmfang->currentText() + QLatin1Char('\n') + laDatumVon->text() + QLatin1Char(' ') +
           edDatumVon->date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
           laDatumBis->text() + QLatin1Char(' ') +
           edDatumBis->date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\n');
}

void TfoAuswahlArchivdateien::bbSendenAnEmailEmpfaengerClick()
{
    QStringList anhaenge;
    for (int i = 0; i < lvDateien->topLevelItemCount(); ++i)
        if (lvDateien->topLevelItem(i)->checkState(0) == Qt::Checked)
            anhaenge << m_dateien[std::size_t(i)].GetDateiname();
    TfoEMailVersand mail(session(), m_connection, this);
    mail.SetBereich(SelectTx("Versenden Archivdateien"));
    mail.SetAnhaenge(anhaenge.join(QLatin1Char('\n')));
    mail.SetText(UmfangZeile());
    // A set callback takes over the prepared mail window in place of the dialog. The window lives
    // on the stack, so the callback must not keep a reference to it after it returns.
    if (OnEMailVersand)
        OnEMailVersand(mail);
    else
        mail.Execute();
}

void TfoAuswahlArchivdateien::bbSendenAnDatenarchivClick()
{
    ClearFehler();
    const QString dir = edDatenarchiv->text().trimmed();
    // Also true when the path names a plain file; creating the directory then fails and ends in
    // message 165.
    if (!QFileInfo(dir).isDir()) {
        if (ShowUserMessage(SelectTx("(164) Das Verzeichnis für das Datenarchiv ist nicht "
                                     "vorhanden! \r\nSoll das Verzeichnis angelegt werden?"),
                            mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        // Missing parent directories are created as well. A refusal or a failure leaves before
        // anything is copied.
        if (!QDir().mkpath(dir)) {
            AddFehler(SelectTx("(165) Das Verzeichnis konnte nicht angelegt werden! \r\nBitte "
                               "überprüfen Sie die Pfadangabe und Schreibrechte!"),
                      edDatenarchiv);
            return;
        }
    }
    KopiereInDatenarchiv();
}

// Copies the ticked files one after the other and counts the successes. A file that fails is noted
// and the loop goes on, so one missing file does not stop the rest.
void TfoAuswahlArchivdateien::KopiereInDatenarchiv()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    // Reset for each run, or a cancelled copy would end the next one before its first file.
    m_abbrechen = false;
    // Search, a second start and the ticks are locked while the loop processes events, because it
    // reads the ticks row by row against a count taken at the start.
    for (QWidget *w :
         {static_cast<QWidget *>(bbDateienAuswaehlen),
          static_cast<QWidget *>(bbSendenAnDatenarchiv), static_cast<QWidget *>(lvDateien)})
        w->setEnabled(false);
    bbKopierenAbbrechen->setEnabled(true);
    const int markiert = MarkierteAnzahl();
    // A range of 0 to 0 would make the progress bar show a busy animation, so the maximum is at
    // least 1.
    pbCopyProgress->setRange(0, std::max(1, markiert));
    pbCopyProgress->setValue(0);
    int kopiert = 0;
    QElapsedTimer takt;
    takt.start();
    // The cancel flag is tested before each row, so files copied up to then remain in the target
    // directory.
    for (int i = 0; i < lvDateien->topLevelItemCount() && !m_abbrechen; ++i) {
        if (lvDateien->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        const TObjDatei &d = m_dateien[std::size_t(i)];
        laCopyStatus->setText(d.Dateiname);
        if (takt.elapsed() > 250) {
            QCoreApplication::processEvents();
            takt.restart();
        }
        if (ArchiveMail::KopiereDatei(m_connection, m_archivierungsort, d,
                                      edDatenarchiv->text().trimmed())) {
            ++kopiert;
            // Progress counts copied files only. With 10 ticked and 2 failed the bar ends at 8.
            pbCopyProgress->setValue(kopiert);
        } else {
            AddFehler(SelectTx("(166) Achtung! Datei nicht kopiert: ") + d.Dateiname);
        }
    }
    // Undoes the lock from above; it has to name the same three controls.
    for (QWidget *w :
         {static_cast<QWidget *>(bbDateienAuswaehlen),
          static_cast<QWidget *>(bbSendenAnDatenarchiv), static_cast<QWidget *>(lvDateien)})
        w->setEnabled(true);
    bbKopierenAbbrechen->setEnabled(false);
    QApplication::restoreOverrideCursor();
    // The list of errors decides which closing message appears, not the counts. A cancelled run
    // without a failed file therefore ends here as well, for example with 3 of 10 copied.
    if (Fehlertexte().isEmpty())
        ShowUserMessage(
            SelectTx("(159) Verarbeitung abgeschlossen") + QLatin1Char('\r') +
                QStringLiteral("%1 Datei(en) von %2 Datei(en) kopiert").arg(kopiert).arg(markiert),
            mtInformation, {mbOK});
    else
        ShowUserMessage(SelectTx("(160) Verarbeitung fehlerhaft") + QLatin1Char('\r') +
                            QStringLiteral("%1 Datei(en) von %2 Datei(en) kopiert; %3 Datei(en) "
                                           "nicht kopiert")
                                .arg(kopiert)
                                .arg(markiert)
                                .arg(markiert - kopiert),
                        mtError, {mbOK});
}
