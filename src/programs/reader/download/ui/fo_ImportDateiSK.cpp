#include "fo_ImportDateiSK.h"

#include "C1060C.h"
#include "fo_ImportFESK_logic.h"
#include "reader_window_sk.h"
#include "server_copy_sk.h"
#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using readerkit::named;
using readerkit::Tr;

namespace {

/** "%1.0n ": thousands separators, no decimals, one trailing blank. */
QString Zahl(double wert)
{
    return QLocale(QLocale::German).toString(wert, 'f', 0) + QLatin1Char(' ');
}

} // namespace

TfoImportDateiSK::TfoImportDateiSK(const Art &art, TDTGDaten *daten,
                                   Einstellungsfenster einstellungen, QWidget *parent)
    : ReaderWindowSK(parent), m_daten(daten), m_art(art),
      m_einstellungsfenster(std::move(einstellungen))
{
    setObjectName(QString::fromLatin1(art.Objektname));
    baue();
}

TfoImportDateiSK::~TfoImportDateiSK() = default;

void TfoImportDateiSK::baue()
{
    bbEinlesen = addSpeedButton("bbEinlesen", "&Einlesen");
    bbEinlesen->setDefault(m_art.EinlesenStandard);
    sbDownloadKey = addSpeedButton("sbDownloadKey", "&Download-Key");
    bbArchivierung = addCopyServerButton();
    bbLeserpruefen = addSpeedButtonOnPanel("paKartenleser", "bbLeserpruefen", "Einstellungen...");
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbEinlesen, &QPushButton::clicked, this, &TfoImportDateiSK::bbEinlesenClick);
    connect(sbDownloadKey, &QPushButton::clicked, this, &TfoImportDateiSK::sbDownloadKeyClick);
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportDateiSK::bbArchivierungClick);
    connect(bbLeserpruefen, &QPushButton::clicked, this, &TfoImportDateiSK::bbLeserpruefenClick);

    auto *haupt = new QVBoxLayout(paDaten);
    auto *zeile = new QHBoxLayout();
    edImportDatei = named(new THDateiEdit(paDaten), "edImportDatei");
    KeepPerUser({edImportDatei}); // the file read last is offered again
    edImportDatei->Filter = QString::fromLatin1(m_art.Filter);
    edImportDatei->DialogTitle = Tr("Datei auswählen ...");
    zeile->addWidget(new QLabel(Tr("DTG-Datei"), paDaten));
    zeile->addWidget(edImportDatei, 1);
    haupt->addLayout(zeile);
    connect(edImportDatei, &QLineEdit::textChanged, this, [this] {
        bbArchivierung->setEnabled(false);
        LeereAnsicht();
    });

    auto *gb = named(new QGroupBox(Tr("Importdatei"), paDaten), "gbDateiStatistik");
    auto *form = new QFormLayout(gb);
    const auto wert = [&](const char *name, const char *text) {
        auto *l = named(new QLabel(gb), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(Tr(text), l);
        return l;
    };
    paImportdateiAnzahl = wert("paImportdateiAnzahl", " Anzahl Datensätze");
    paImportdateiGroesse = wert("paImportdateiGroesse", " Dateigröße in Bytes");
    paImportdateiErstelltAm = wert("paImportdateiErstelltAm", " Erstellt am");
    haupt->addWidget(gb);
    m_ansichtpanel = named(new QWidget(paDaten), m_art.Ansichtpanel);
    auto *ansicht = new QVBoxLayout(m_ansichtpanel);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(m_ansichtpanel, 1);
    resize(900, 650);
}

void TfoImportDateiSK::SetKopierenServerVisible(bool sichtbar)
{
    bbArchivierung->setVisible(sichtbar);
}

void TfoImportDateiSK::SetImportdatei(const QString &pfad)
{
    edImportDatei->setText(pfad);
}

bool TfoImportDateiSK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    SetLoggedInUser(benutzer);
    m_einstellungen = e;
    paImportdateiAnzahl->setText(QStringLiteral("0 "));
    paImportdateiGroesse->setText(QStringLiteral("0 "));
    paImportdateiErstelltAm->clear();
    if (!m_daten)
        return false;
    BindeAnsicht(m_ansichtpanel, e);
    if (edImportDatei->text().isEmpty())
        edImportDatei->setText(GetImportVerzeichnis());
    setWindowTitle(ErsetzeEditionsname(e.Edition, Tr(m_art.Titel)));
    return true;
}

bool TfoImportDateiSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!Vorbereiten(e, benutzer))
        return false;
    TfoAbsCustomSub::Execute();
    return Status().Geladen;
}

bool TfoImportDateiSK::CheckPlausibilitaet()
{
    ClearFehler();
    const QString datei = edImportDatei->FileName();
    if (QFileInfo(datei).isFile()) {
        // The test mode only opens the file and takes its size and date.
        if (!PruefeDatei(datei))
            AddFehler(MessageTextSK(49), edImportDatei);
        LeereAnsicht();
        m_daten->Clear();
    } else {
        AddFehler(MessageTextSK(9), edImportDatei);
    }
    return KeineFehler();
}

void TfoImportDateiSK::bbEinlesenClick()
{
    if (!m_daten || !CheckPlausibilitaet())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbEinlesen->setEnabled(false);
    bbArchivierung->setEnabled(false);
    bbClose->setEnabled(false);
    m_datei = BereiteImportdateiVor(edImportDatei->FileName());
    {
        const QSignalBlocker still(edImportDatei);
        edImportDatei->setText(m_datei.Angegeben);
    }
    m_daten->Clear();
    LeereAnsicht();
    if (LadeDatei(m_datei.Gelesen)) {
        const QFileInfo info(m_datei.Gelesen);
        TRecStatusdaten &status = Status();
        TRecImportdatei &rec = status.Importdatei;
        rec.Importdateiname = info.fileName();
        rec.Importdateipfad = info.path();
        rec.ImportdateiDatum = QDateTimeToDateTime(info.lastModified());
        rec.ImportdateiGroesse = double(info.size());
        rec.ObjektAnzahl = ObjektAnzahl();
        status.Geladen = HatDaten();
        paImportdateiAnzahl->setText(Zahl(rec.ObjektAnzahl));
        paImportdateiGroesse->setText(Zahl(rec.ImportdateiGroesse));
        paImportdateiErstelltAm->setText(DatumZeitToStr(rec.ImportdateiDatum) + QLatin1Char(' '));
        if (status.Geladen || !m_art.NurMitDaten) {
            m_container = ImportArchivnameSK(m_einstellungen.ArchivVerzeichnis,
                                             RecBenutzer.Benutzer, m_datei);
            if (FuegeDateiInContainer(m_container, m_datei.Angegeben, m_art.Containerart) &&
                QFileInfo::exists(m_container)) {
                const bool signaturfehler = Signaturfehler();
                bbArchivierung->setEnabled(m_einstellungen.ServerKopieren == 1 && !signaturfehler);
                ++m_einstellungen.AnzahlGelesen;
                if (signaturfehler)
                    AddFehler(Tr("Signaturfehler ! Keine Archivierung möglich."), edImportDatei);
            }
        }
    } else {
        // Nothing of an earlier file stays in the header or the holder's record.
        TRecStatusdaten &status = Status();
        status.Importdatei = TRecImportdatei();
        status.Geladen = false;
        paImportdateiAnzahl->setText(QStringLiteral("0 "));
        paImportdateiGroesse->setText(QStringLiteral("0 "));
        paImportdateiErstelltAm->clear();
        const QString fehler = Ladefehler();
        AddFehler(fehler.isEmpty() ? MessageTextSK(49) : fehler, edImportDatei);
    }
    bbEinlesen->setEnabled(true);
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoImportDateiSK::sbDownloadKeyClick()
{
    ClearFehler();
    QString verzeichnis;
    if (!FindeDownloadKey(verzeichnis, m_art.Downloadkey)) {
        AddFehler(MessageTextSK(100), edImportDatei);
        return;
    }
    const QStringList dateien =
        QDir(verzeichnis).entryList({QString::fromLatin1(m_art.Maske)}, QDir::Files, QDir::Name);
    if (dateien.size() == 1) {
        edImportDatei->setText(QDir(verzeichnis).filePath(dateien.first()));
    } else {
        edImportDatei->setText(AddBackslash(verzeichnis));
        edImportDatei->ButtonClicked();
    }
}

void TfoImportDateiSK::bbArchivierungClick()
{
    const auto kopiert = [this] {
        const int modus = m_einstellungen.DownloadkeyModus;
        if (m_datei.Entschluesselt) {
            MarkiereImportierteDatei(modus, m_datei.Angegeben);
            const QString weg = m_art.EntschluesselteLoeschen ? m_datei.Gelesen : m_datei.Angegeben;
            if (QFileInfo::exists(weg))
                QFile::remove(weg);
        } else {
            MarkiereImportierteDatei(modus, m_container);
            MarkiereImportierteDatei(modus, m_datei.Gelesen);
        }
        Status().Archiviert = true;
    };
    CopyToServerFolderAsked(m_einstellungen, m_container, kopiert, m_art.Grossschreiben);
}

void TfoImportDateiSK::bbLeserpruefenClick()
{
    runSettingsWindow(m_einstellungsfenster, m_einstellungen);
    EinstellungenGeaendert(m_einstellungen);
}

bool TfoImportDateiSK::mayClose()
{
    return readerkit::unarchivedMayGo(m_daten);
}
