#include "fo_EditArchivdateien.h"

#include "C1060C.h"
#include "archivereorg.h"
#include "db_params.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QString Dauer(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QString::asprintf("%2.2lld:%2.2lld:%2.2lld", s / 3600, (s / 60) % 60, s % 60);
}

} // namespace

TfoEditArchivdateien::TfoEditArchivdateien(const WindowSession &session, THvbConnection *connection,
                                           int modus, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection), m_modus(modus)
{
    setObjectName(QStringLiteral("foEditArchivdateien"));
    setWindowTitle(QStringLiteral("DRO|VANA Reorganisation Archiv [01063]"));
    auto *leiste = qobject_cast<QBoxLayout *>(SpeedPanel->layout());
    if (!leiste)
        leiste = new QHBoxLayout(SpeedPanel);
    bbEdit = new QPushButton(TranslateText(QStringLiteral("Übernehmen")), SpeedPanel);
    bbEdit->setObjectName(QStringLiteral("bbEdit"));
    leiste->insertWidget(0, bbEdit);
    bbAbbruch = new QPushButton(TranslateText(QStringLiteral("Abbrechen")), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    leiste->insertWidget(1, bbAbbruch);
    connect(bbEdit, &QPushButton::clicked, this, &TfoEditArchivdateien::bbEditClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoEditArchivdateien::bbAbbruchClick);

    auto *daten = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    gbAuswahl = new QGroupBox(TranslateText(QStringLiteral("Auswahl")), paDaten);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    auto *auswahl = new QFormLayout(gbAuswahl);
    edArchivVerzeichnis = new THVerzeichnisEdit(gbAuswahl);
    edArchivVerzeichnis->setObjectName(QStringLiteral("edArchivVerzeichnis"));
    auswahl->addRow(TranslateText(QStringLiteral("Archivverzeichnis")), edArchivVerzeichnis);
    daten->addWidget(gbAuswahl);
    gbOptionen = new QGroupBox(TranslateText(QStringLiteral("Optionen")), paDaten);
    gbOptionen->setObjectName(QStringLiteral("gbOptionen"));
    auto *optionen = new QFormLayout(gbOptionen);
    cbVariante = new QComboBox(gbOptionen);
    cbVariante->setObjectName(QStringLiteral("cbVariante"));
    optionen->addRow(TranslateText(QStringLiteral("Variante")), cbVariante);
    cbOverwrite = new QCheckBox(TranslateText(QStringLiteral("vorhandene Dateien überschreiben")),
                                gbOptionen);
    cbOverwrite->setObjectName(QStringLiteral("cbOverwrite"));
    optionen->addRow(cbOverwrite);
    daten->addWidget(gbOptionen);
    connect(cbVariante, &QComboBox::currentIndexChanged, this,
            &TfoEditArchivdateien::cbVarianteChange);
    auto *statistik = new QGroupBox(TranslateText(QStringLiteral("Statistik")), paDaten);
    auto *raster = new QGridLayout(statistik);
    int n = 0;
    const auto zaehler = [&](const char *name, const char *text) {
        auto *e = new QLineEdit(statistik);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        raster->addWidget(new QLabel(TranslateText(QString::fromUtf8(text)), statistik), n / 3,
                          (n % 3) * 2);
        raster->addWidget(e, n / 3, (n % 3) * 2 + 1);
        ++n;
        return e;
    };
    edAnzMandant = zaehler("edAnzMandant", "Anzahl Mandanten");
    edAnzDateien = zaehler("edAnzDateien", "Dateien");
    edAnzUpdate = zaehler("edAnzUpdate", "Aktualisiert");
    edAnzVorhanden = zaehler("edAnzVorhanden", "Nicht aktualisiert");
    edAnzNichtVorhanden = zaehler("edAnzNichtVorhanden", "Nicht vorhanden");
    edAnzFehler = zaehler("edAnzFehler", "Fehler");
    daten->addWidget(statistik);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    daten->addWidget(pbFortschritt);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    daten->addWidget(paStatus);
    // Status bar: the base's three panels and two more (widths 350, 160, 160, 160, 50).
    Statuspanels = StatusPanels();
    for (int i = 0; i < 2; ++i) {
        auto *p = new QLabel(StatusBar);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(p);
        Statuspanels << p;
    }
    const int breiten[] = {350, 160, 160, 160, 50};
    for (int i = 0; i < Statuspanels.size() && i < 5; ++i)
        Statuspanels[i]->setFixedWidth(breiten[i]);
    m_logik = std::make_unique<ArchiveReorganisation>(nullptr);
    SetStatus(0, QString());
    setFixedSize(900, 470);
}

TfoEditArchivdateien::~TfoEditArchivdateien() = default;

int TfoEditArchivdateien::Ausfuehren()
{
    Vorbereiten();
    return Execute();
}

void TfoEditArchivdateien::Vorbereiten()
{
    m_logik = std::make_unique<ArchiveReorganisation>(m_connection);
    FuelleVarianten();
    edArchivVerzeichnis->SetVerzeichnisName(GetDBPfad());
    edArchivVerzeichnis->setEnabled(m_modus != 1);
    cbVarianteChange();
}

void TfoEditArchivdateien::FuelleVarianten()
{
    tuEinstellungen einstellungen(m_connection);
    const int ort =
        einstellungen
            .GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer)
            .Archivierungsziel;
    const QSignalBlocker sperre(cbVariante);
    cbVariante->clear();
    for (const int v : ArchiveReorganisation::Varianten(m_modus, ort))
        cbVariante->addItem(ArchiveReorganisation::VariantenText(v), v);
    cbVariante->setCurrentIndex(0);
}

int TfoEditArchivdateien::Variante() const
{
    return cbVariante->currentData().toInt();
}

void TfoEditArchivdateien::cbVarianteChange()
{
    const bool export_ = ArchiveReorganisation::IstExport(Variante());
    bbEdit->setText(
        TranslateText(export_ ? QStringLiteral("Ausspielen") : QStringLiteral("&Übernehmen")));
    edArchivVerzeichnis->setEnabled(export_ && m_modus != 1);
}

bool TfoEditArchivdateien::CheckPlausibilitaet()
{
    ClearFehler();
    const QString ordner = edArchivVerzeichnis->VerzeichnisName().trimmed();
    if (ordner.isEmpty())
        AddFehler(MessageText(64), edArchivVerzeichnis);
    else if (!QFileInfo(ordner).isDir())
        AddFehler(MessageText(42), edArchivVerzeichnis);
    return KeineFehler();
}

void TfoEditArchivdateien::SetStatus(int stil, const QString &text)
{
    m_stil = stil;
    QString farbe;
    switch (stil) {
    case 2:
        farbe = QStringLiteral("background: aqua; color: blue;");
        break;
    case 8:
        farbe = QStringLiteral("background: yellow; color: red;");
        break;
    case 9:
        farbe = QStringLiteral("background: red; color: yellow;");
        break;
    default:
        farbe = QStringLiteral("background: silver; color: black;");
        break;
    }
    paStatus->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(farbe));
    paStatus->setText(text);
    paStatus->repaint();
}

void TfoEditArchivdateien::Zaehler()
{
    const ArchiveReorganisation::Zaehler &z = m_logik->Z;
    edAnzMandant->setText(QString::number(z.Mandanten));
    edAnzDateien->setText(QString::number(z.Dateien));
    edAnzUpdate->setText(QString::number(z.Aktualisiert));
    edAnzVorhanden->setText(QString::number(z.Vorhanden));
    edAnzNichtVorhanden->setText(QString::number(z.NichtVorhanden));
    edAnzFehler->setText(QString::number(z.Fehler));
}

void TfoEditArchivdateien::Sperren(bool laeuft)
{
    bbEdit->setEnabled(!laeuft);
    bbClose->setEnabled(!laeuft);
    gbAuswahl->setEnabled(!laeuft);
    gbOptionen->setEnabled(!laeuft);
    bbAbbruch->setEnabled(laeuft);
}

void TfoEditArchivdateien::bbAbbruchClick()
{
    QApplication::restoreOverrideCursor();
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbruch = true;
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TfoEditArchivdateien::bbEditClick()
{
    if (!CheckPlausibilitaet())
        return;
    const int variante = Variante();
    const bool export_ = ArchiveReorganisation::IstExport(variante);
    if (ShowUserMessage(
            TranslateText(export_ ? QStringLiteral("Archivdateien aus Datenbank exportieren ?")
                                  : QStringLiteral("Archivdateien in Datenbank importieren ?")),
            mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_abbruch = false;
    m_logik = std::make_unique<ArchiveReorganisation>(m_connection);
    Zaehler();
    for (const QLabel *p : std::as_const(Statuspanels))
        const_cast<QLabel *>(p)->clear();
    Sperren(true);
    SetStatus(2, TranslateText(export_ ? QStringLiteral("Archivdateien werden aus der Datenbank "
                                                        "exportiert. Bitte warten...")
                                       : QStringLiteral("Archivdateien werden in Datenbank "
                                                        "importiert. Bitte warten...")));
    ArchiveReorganisation &r = *m_logik;
    r.ArchivVerzeichnis = edArchivVerzeichnis->VerzeichnisName().trimmed();
    r.Ueberschreiben = cbOverwrite->isChecked();
    QElapsedTimer uhr;
    uhr.start();
    // Messages (the cancel button) get through at the first row and then every 250 ms.
    QElapsedTimer takt;
    r.Abbruch = [this, &takt] {
        if (!takt.isValid() || takt.elapsed() >= 250) {
            QCoreApplication::processEvents();
            takt.start();
        }
        return m_abbruch;
    };
    r.OnFortschritt = [&, this](int erledigt, int gesamt) {
        Zaehler();
        pbFortschritt->setValue(gesamt > 0 ? int(qint64(erledigt) * 100 / gesamt) : 0);
        Statuspanels[1]->setText(QStringLiteral("%1 %2/%3")
                                     .arg(TranslateText(export_ ? QStringLiteral("Dateien")
                                                                : QStringLiteral("Importieren")))
                                     .arg(export_ ? r.Z.Dateien : erledigt)
                                     .arg(gesamt));
        if (erledigt % 10 == 0 && erledigt > 0)
            Statuspanels[3]->setText(TranslateText(QStringLiteral("Dauer ca.")) + u' ' +
                                     Dauer(uhr.elapsed() * gesamt / erledigt));
    };
    r.OnLoeschen = [this](int erledigt, int gesamt) {
        bbAbbruch->setEnabled(false);
        SetStatus(2, TranslateText(QStringLiteral(
                         "Dateien im Verzeichnis werden gelöscht. Bitte warten...")));
        Statuspanels[2]->setText(QStringLiteral("%1 %2/%3")
                                     .arg(TranslateText(QStringLiteral("Löschen")))
                                     .arg(erledigt)
                                     .arg(gesamt));
        pbFortschritt->setValue(gesamt > 0 ? erledigt * 100 / gesamt : 0);
        IsIntervallAbgelaufen(250, true);
    };
    const ArchiveReorganisation::Ende ende = r.Ausfuehren(variante);
    Zaehler();
    Sperren(false);
    QApplication::restoreOverrideCursor();
    const QString bereich = QStringLiteral("ALLGEMEIN");
    for (const QString &f : std::as_const(r.Fehlerliste))
        AddFehler(f);
    switch (ende) {
    case ArchiveReorganisation::Ende::Fertig: {
        const QString text = TranslateText(
            export_ ? QStringLiteral("Archivdateien erfolgreich aus Datenbank exportiert !")
                    : QStringLiteral("Archivdateien erfolgreich in Datenbank übernommen !"));
        const QString log =
            variante == ArchiveReorganisation::ImportierenLoeschen
                ? TranslateText(QStringLiteral(
                      "Archivdateien erfolgreich in Datenbank übernommen und Archiv gelöscht !"))
            : variante == ArchiveReorganisation::ExportierenLoeschen
                ? TranslateText(QStringLiteral("Archivdateien erfolgreich aus Datenbank "
                                               "exportiert und in Datenbank gelöscht !"))
                : text;
        WriteLogbuch(bereich, log, 10);
        SetStatus(0, QString());
        r.SpeichereErgebnis(variante, Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
        ShowUserMessage(text, mtInformation, {mbOK});
        break;
    }
    case ArchiveReorganisation::Ende::NichtAllesGeloescht: {
        const QString text = TranslateText(
            QStringLiteral("Es konnten nicht alle Dateien gelöscht werden. Bitte kontrollieren !"));
        SetStatus(0, text);
        WriteLogbuch(bereich, text, 30);
        break;
    }
    case ArchiveReorganisation::Ende::Abgebrochen: {
        const QString text = TranslateText(
            export_ ? QStringLiteral("Archivdateienexport vom Benutzer abgebrochen !")
                    : QStringLiteral("Archivdateienimport vom Benutzer abgebrochen !"));
        SetStatus(8, text);
        WriteLogbuch(bereich, text, 20);
        break;
    }
    case ArchiveReorganisation::Ende::Fehler: {
        if (!r.Fehlertext.isEmpty()) {
            ShowUserMessage(383, mtError, {mbOK},
                            {ArchiveReorganisation::VariantenText(variante), r.Fehlertext});
        }
        const QString text = TranslateText(
            export_ ? QStringLiteral("Fehler beim Exportieren der Archivdateien !")
                    : QStringLiteral("Archivdateien konnten nicht übernommen werden !"));
        SetStatus(9, export_ ? text
                             : TranslateText(
                                   QStringLiteral("Fehler beim Importieren der Archivdateien !")));
        WriteLogbuch(bereich, text, 30);
        ShowUserMessage(text, mtError, {mbOK});
        break;
    }
    }
}
