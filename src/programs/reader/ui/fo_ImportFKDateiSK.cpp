#include "fo_ImportFKDateiSK.h"

#include "C1060C.h"
#include "fo_ImportFESK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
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

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

template <typename T> T *Benannt(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

/** "%1.0n ": thousands separators, no decimals, one trailing blank. */
QString Zahl(double wert)
{
    return QLocale(QLocale::German).toString(wert, 'f', 0) + QLatin1Char(' ');
}

} // namespace

TfoImportFKDateiSK::TfoImportFKDateiSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                       QWidget *parent)
    : TfoAbsCustomSub(parent), m_daten(daten), m_einstellungsfenster(std::move(einstellungen))
{
    setObjectName(QStringLiteral("foImportFKDateiSK"));
    baue();
}

TfoImportFKDateiSK::~TfoImportFKDateiSK() = default;

void TfoImportFKDateiSK::baue()
{
    auto *speed = qobject_cast<QHBoxLayout *>(SpeedPanel->layout());
    const auto knopf = [&](const char *name, const char *text) {
        auto *b = Benannt(new QPushButton(Tr(text), SpeedPanel), name);
        b->setAutoDefault(false);
        if (speed)
            speed->insertWidget(speed->count() - 2, b);
        return b;
    };
    bbEinlesen = knopf("bbEinlesen", "&Einlesen");
    sbDownloadKey = knopf("sbDownloadKey", "&Download-Key");
    bbArchivierung = knopf("bbArchivierung", "K&opieren Server");
    bbArchivierung->setToolTip(Tr("Datei in Server-Verzeichnis kopieren"));
    bbArchivierung->setEnabled(false);
    bbArchivierung->hide();
    bbLeserpruefen = knopf("bbLeserpruefen", "Einstellungen...");
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbEinlesen, &QPushButton::clicked, this, &TfoImportFKDateiSK::bbEinlesenClick);
    connect(sbDownloadKey, &QPushButton::clicked, this, &TfoImportFKDateiSK::sbDownloadKeyClick);
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFKDateiSK::bbArchivierungClick);
    connect(bbLeserpruefen, &QPushButton::clicked, this, &TfoImportFKDateiSK::bbLeserpruefenClick);

    auto *haupt = new QVBoxLayout(paDaten);
    auto *zeile = new QHBoxLayout();
    edImportDatei = Benannt(new THDateiEdit(paDaten), "edImportDatei");
    edImportDatei->Filter = QStringLiteral("Kartendateien(C*.DDD)|C*.DDD|Alle "
                                           "DTG-Dateien(*.DDD)|*.DDD|Alle Dateien(*.*)|*.*");
    edImportDatei->DialogTitle = Tr("Datei auswählen ...");
    zeile->addWidget(new QLabel(Tr("DTG-Datei"), paDaten));
    zeile->addWidget(edImportDatei, 1);
    haupt->addLayout(zeile);
    connect(edImportDatei, &QLineEdit::textChanged, this, [this] {
        bbArchivierung->setEnabled(false);
        if (m_ansicht)
            m_ansicht->Clear();
    });

    auto *gb = Benannt(new QGroupBox(Tr("Importdatei"), paDaten), "gbDateiStatistik");
    auto *form = new QFormLayout(gb);
    const auto wert = [&](const char *name, const char *text) {
        auto *l = Benannt(new QLabel(gb), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(Tr(text), l);
        return l;
    };
    paImportdateiAnzahl = wert("paImportdateiAnzahl", " Anzahl Datensätze");
    paImportdateiGroesse = wert("paImportdateiGroesse", " Dateigröße in Bytes");
    paImportdateiErstelltAm = wert("paImportdateiErstelltAm", " Erstellt am");
    haupt->addWidget(gb);
    paFKDatenStatistik = Benannt(new QWidget(paDaten), "paFKDatenStatistik");
    auto *ansicht = new QVBoxLayout(paFKDatenStatistik);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paFKDatenStatistik, 1);
    resize(900, 650);
}

void TfoImportFKDateiSK::SetKopierenServerVisible(bool sichtbar)
{
    bbArchivierung->setVisible(sichtbar);
}

void TfoImportFKDateiSK::SetImportdatei(const QString &pfad)
{
    edImportDatei->setText(pfad);
}

bool TfoImportFKDateiSK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    RecBenutzer = benutzer;
    m_einstellungen = e;
    paImportdateiAnzahl->setText(QStringLiteral("0 "));
    paImportdateiGroesse->setText(QStringLiteral("0 "));
    paImportdateiErstelltAm->clear();
    if (!m_daten)
        return false;
    if (!m_ansicht) {
        m_ansicht = new TfrFKDateiLesenSK(paFKDatenStatistik);
        m_ansicht->setObjectName(QStringLiteral("frFKDateiLesen"));
        paFKDatenStatistik->layout()->addWidget(m_ansicht);
    }
    m_ansicht->SetDTGKarte(m_daten->Karte.get());
    m_ansicht->Clear();
    if (edImportDatei->text().isEmpty())
        edImportDatei->setText(GetImportVerzeichnis());
    setWindowTitle(ErsetzeEditionsname(
        e.Edition, Tr("DRO|VANA-WebClient Daten Dateiimport Fahrerkarte [02020]")));
    return true;
}

bool TfoImportFKDateiSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!Vorbereiten(e, benutzer))
        return false;
    TfoAbsCustomSub::Execute();
    return m_daten->StatusFK.Geladen;
}

bool TfoImportFKDateiSK::CheckPlausibilitaet()
{
    ClearFehler();
    const QString datei = edImportDatei->FileName();
    if (QFileInfo(datei).isFile()) {
        // The test mode only opens the file and takes its size and date.
        if (!m_daten->Karte->LoadFromFile(datei, true))
            AddFehler(MessageTextSK(49), edImportDatei);
        m_ansicht->Clear();
        m_daten->Clear();
    } else {
        AddFehler(MessageTextSK(9), edImportDatei);
    }
    return KeineFehler();
}

void TfoImportFKDateiSK::bbEinlesenClick()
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
    m_ansicht->Clear();
    TObjDTGKarte &karte = *m_daten->Karte;
    if (m_ansicht->LoadFromFile(m_datei.Gelesen, false)) {
        const QFileInfo info(m_datei.Gelesen);
        TRecImportdatei &rec = m_daten->StatusFK.Importdatei;
        rec.Importdateiname = info.fileName();
        rec.Importdateipfad = info.path();
        rec.ImportdateiDatum = QDateTimeToDateTime(info.lastModified());
        rec.ImportdateiGroesse = double(info.size());
        rec.ObjektAnzahl = karte.RecordAnzahl();
        m_daten->StatusFK.Geladen = karte.Geladen();
        paImportdateiAnzahl->setText(Zahl(rec.ObjektAnzahl));
        paImportdateiGroesse->setText(Zahl(rec.ImportdateiGroesse));
        paImportdateiErstelltAm->setText(DatumZeitToStr(rec.ImportdateiDatum) + QLatin1Char(' '));
        m_container =
            ImportArchivnameSK(m_einstellungen.ArchivVerzeichnis, RecBenutzer.Benutzer, m_datei);
        if (FuegeDateiInContainer(m_container, m_datei.Angegeben, 1) &&
            QFileInfo::exists(m_container)) {
            bbArchivierung->setEnabled(m_einstellungen.ServerKopieren == 1 &&
                                       !karte.Signaturfehler());
            ++m_einstellungen.AnzahlGelesen;
            if (karte.Signaturfehler())
                AddFehler(Tr("Signaturfehler ! Keine Archivierung möglich."), edImportDatei);
        }
    } else {
        const QString fehler = m_ansicht->Fehlertext();
        AddFehler(fehler.isEmpty() ? MessageTextSK(49) : fehler, edImportDatei);
    }
    bbEinlesen->setEnabled(true);
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoImportFKDateiSK::sbDownloadKeyClick()
{
    ClearFehler();
    QString verzeichnis;
    if (!FindeDownloadKey(verzeichnis, 1)) {
        AddFehler(MessageTextSK(100), edImportDatei);
        return;
    }
    const QStringList dateien =
        QDir(verzeichnis).entryList({QStringLiteral("C*.DDD")}, QDir::Files, QDir::Name);
    if (dateien.size() == 1) {
        edImportDatei->setText(QDir(verzeichnis).filePath(dateien.first()));
    } else {
        edImportDatei->setText(AddBackslash(verzeichnis));
        edImportDatei->ButtonClicked();
    }
}

void TfoImportFKDateiSK::bbArchivierungClick()
{
    if (ShowUserMessage(Tr("Ausgelesene Datei zur automatischen Weiterverarbeitung ins "
                           "Server-Verzeichnis kopieren ?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const ServerKopieSK k = KopiereInServerSK(m_einstellungen, m_container);
    if (k == ServerKopieSK::KeinVerzeichnis) {
        ShowUserMessage(Tr("Server-Verzeichnis nicht verfügbar !!"), mtWarning, {mbOK});
        return;
    }
    if (k != ServerKopieSK::Kopiert)
        return;
    const int modus = m_einstellungen.DownloadkeyModus;
    if (m_datei.Entschluesselt) {
        MarkiereImportierteDatei(modus, m_datei.Angegeben);
        QFile::remove(m_datei.Gelesen);
    } else {
        MarkiereImportierteDatei(modus, m_container);
        MarkiereImportierteDatei(modus, m_datei.Gelesen);
    }
    ++m_einstellungen.AnzahlKopiert;
    m_daten->StatusFK.Archiviert = true;
    ShowUserMessage(Tr("Datei ins Server-Verzeichnis kopiert !"), mtInformation, {mbOK});
}

void TfoImportFKDateiSK::bbLeserpruefenClick()
{
    if (m_einstellungsfenster)
        m_einstellungsfenster(m_einstellungen, RecBenutzer);
    RecBenutzer.Benutzer = MandantText(m_einstellungen.MandantNr);
}

void TfoImportFKDateiSK::closeEvent(QCloseEvent *event)
{
    if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}
