// The copy side of the database administration window: the field check, the Firebird database
// made when needed, the copy of every table with live progress and cancel, the protocol and its
// log file, and the new configuration written after a copy without errors.
#include "fo_DROVANA_DB_Main.h"

#include "HvbMain.h"
#include "private_files.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DatenbankKopie.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QString Paar(const char *label, std::int64_t a, std::int64_t b)
{
    return Tr(label) + QStringLiteral(" %1/%2").arg(a).arg(b);
}

int Prozent(std::int64_t a, std::int64_t b)
{
    return b > 0 ? int(a * 100 / b) : 0;
}

} // namespace

QStringList TfoDROVANA_DB_Main::ProtokollZeilen() const
{
    const QString text = meProtokoll->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfoDROVANA_DB_Main::SchreibeProtokoll(const QString &text)
{
    if (text.isEmpty()) {
        meProtokoll->appendPlainText(QString());
        return;
    }
    meProtokoll->appendPlainText(FormatDateTimePattern(GetDatumZeitSekFormat(), Now()) +
                                 QLatin1Char(' ') + text);
}

void TfoDROVANA_DB_Main::SpeichereProtokoll()
{
    const QStringList zeilen = ProtokollZeilen();
    if (zeilen.isEmpty())
        return;
    // Beside the settings file, for the owner alone: the lines name the database and the rows
    // that failed.
    QByteArray text;
    for (const QString &z : zeilen)
        text += z.toUtf8() + "\r\n";
    WritePrivateFile(QDir(ProgramDataDir()).filePath(QStringLiteral("DROVANA_DB.LOG")), text);
}

void TfoDROVANA_DB_Main::ZeigeFortschritt(const TKopieStand &stand)
{
    pbTabellen->setMaximum(std::max(1, stand.Tabellen));
    pbTabellen->setValue(stand.Tabelle);
    pbDaten->setValue(Prozent(stand.Zeilen, stand.Anzahl));
    pbGesamt->setValue(Prozent(stand.Kopiert, stand.Gesamt));
    SetStatusleiste(2, Paar("Tabellen", stand.Tabelle, stand.Tabellen));
    SetStatusleiste(3, Paar("Daten", stand.Zeilen, stand.Anzahl));
    SetStatusleiste(4, Paar("Gesamt", stand.Kopiert, stand.Gesamt));
    SetStatusleiste(5, Tr("Dauer ca.") + QLatin1Char(' ') + stand.Dauer);
}

void TfoDROVANA_DB_Main::bbAbbruchClick()
{
    if (ShowUserMessage(Tr("Datenübernahme abbrechen ?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbruch = true;
}

void TfoDROVANA_DB_Main::bbCreateTableClick()
{
    ClearFehler();
    const TDatenbankFelder neu = NeueFelder();
    const std::vector<TEingabeFehler> fehler = PruefeEingaben(neu);
    for (const TEingabeFehler &f : fehler)
        AddFehler(f.Text, findChild<QWidget *>(f.Feld));
    if (!fehler.empty())
        return;
    meProtokoll->clear();
    meProtokoll->appendPlainText(windowTitle());
    SchreibeProtokoll(QString());
    // A database its engine's tool creates is made first, unless it is the current one's kind.
    if (SqlDialect::forKind(std::uint8_t(neu.Art)).creation() == SqlDialect::Creation::Tool &&
        AktuelleArt() != neu.Art) {
        QString text;
        const TErstellung e = ErstelleFirebirdDatenbank(*m_ziel, neu, false, text);
        if (e == TErstellung::Fehler) {
            SchreibeProtokoll(Tr("Fehler beim Anlegen der Interbase/Firebird-Datenbank:") +
                              QLatin1Char(' ') + text);
            ShowUserMessage(Tr("Fehler beim Anlegen der Interbase/Firebird-Datenbank:") +
                                QLatin1Char(' ') + text,
                            mtError, {mbOK});
            SpeichereProtokoll();
            return;
        }
        if (e == TErstellung::Erstellt) {
            SchreibeProtokoll(QStringLiteral("- ") + Tr("Datenbank erfolgreich erstellt:") +
                              QLatin1Char(' ') + neu.Datei);
            SchreibeProtokoll(QString());
        }
    }
    KopiereTabellen();
}

void TfoDROVANA_DB_Main::KopiereTabellen()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_laeuft = true;
    for (QPushButton *b : {bbCreateTable, bbCreateDatabase, bbWriteKonfigParam, bbClose})
        b->setEnabled(false);
    SchreibeProtokoll(QString());
    const TDatenbankFelder akt = AktuelleFelder();
    const TDatenbankFelder neu = NeueFelder();
    m_quelle->Disconnect();
    m_ziel->Disconnect();
    SchreibeProtokoll(Tr("Neue Datenbank"));
    SchreibeProtokoll(QStringLiteral("- ") + DatenbankArtText(neu.Art));
    if (!DatenbankMaske(neu.Art).Eingebettet)
        SchreibeProtokoll(QStringLiteral("- ") + neu.Server);
    SchreibeProtokoll(QStringLiteral("- ") + neu.Datenbank());
    QString fehler;
    DatabaseCopy::TErgebnis ergebnis = DatabaseCopy::Fehler;
    if (!connectDatabase(*m_quelle, akt, fehler) || !connectDatabase(*m_ziel, neu, fehler)) {
        SchreibeProtokoll(Tr("Fehler bei Verbindung:") + QLatin1Char(' ') + fehler);
        SetzeStatus(9, QStringLiteral("=> ") + Tr("Fehler bei Verbindung:") + QLatin1Char(' ') +
                           fehler);
    } else {
        SchreibeProtokoll(QString());
        SetzeStatus(2, Tr("Tabellen werden erzeugt und Daten übernommen. Bitte warten..."));
        m_abbruch = false;
        bbAbbruch->setEnabled(true);
        tsDatenbank->setEnabled(false);
        pcSeiten->setCurrentWidget(tsProtokoll);
        QCoreApplication::processEvents();

        DatabaseCopy kopie(m_quelle.get(), m_ziel.get());
        // The maintenance marker keeps every program of the suite away from the source.
        const QString ordner =
            RecSystemEinstellungen.DBPfad.isEmpty() ? GetDBPfad() : RecSystemEinstellungen.DBPfad;
        kopie.MarkerDatenbank = AddBackslash(ordner) + QStringLiteral("drovana.abs");
        kopie.OnProtokoll = [this](const QString &zeile) { SchreibeProtokoll(zeile); };
        kopie.OnStatus = [this](const QString &text) { SetzeStatus(2, text); };
        QElapsedTimer takt;
        takt.start();
        kopie.OnFortschritt = [this, &takt](const TKopieStand &stand) {
            ZeigeFortschritt(stand);
            if (takt.elapsed() > 250) {
                QCoreApplication::processEvents();
                takt.restart();
            }
        };
        kopie.OnAbbruch = [this, &takt] {
            if (takt.elapsed() > 250) {
                QCoreApplication::processEvents();
                takt.restart();
            }
            return m_abbruch;
        };
        ergebnis = kopie.KopiereTabellen();
        if (ergebnis == DatabaseCopy::Abgebrochen) {
            bbCreateTable->setEnabled(true);
        } else if (ergebnis == DatabaseCopy::Erfolg) {
            TRecSystemEinstellungen settings = RecSystemEinstellungen;
            SchreibeKonfiguration(neu, settings.DBParam);
            SetSystemSettings(settings);
            SetzeStatus(0, QString());
            QApplication::restoreOverrideCursor();
            ShowUserMessage(Tr("Tabellen erfolgreich in neue Datenbank übernommen"), mtInformation,
                            {mbOK});
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            SetzeStatus(9, QStringLiteral("=> ") +
                               Tr("Globaler SQL-Fehler. Bitte Protokoll kontrollieren"));
        }
    }
    if (ergebnis != DatabaseCopy::Fehler)
        SetzeStatus(0, QString());
    SpeichereProtokoll();
    bbAbbruch->setEnabled(false);
    bbClose->setEnabled(true);
    tsDatenbank->setEnabled(true);
    if (ergebnis == DatabaseCopy::Fehler)
        bbCreateTable->setEnabled(true);
    m_ziel->Disconnect();
    m_quelle->Disconnect();
    m_laeuft = false;
    QApplication::restoreOverrideCursor();
}
