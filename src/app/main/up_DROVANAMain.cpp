#include "up_DROVANAMain.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "VersionInfo.h"
#include "db_params.h"
#include "fo_AbsBasis_rules.h"
#include "maintenance_marker.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "uplang.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>
#include <utility>

namespace {

struct TWartungWort
{
    const char *Wort;
    const char *Text;
    int Sekunden;
    bool NurAutoImport;
};

// The order of the search: the first word that occurs in the line decides.
const TWartungWort WartungWoerter[] = {
    {"Backup", "Datensicherung DROVANA aktiv.", 60, false},
    {"Restore", "Datenrücksicherung DROVANA aktiv.", 0, false},
    {"DBReorg", "Datenbankreorganisation DROVANA aktiv.", 0, false},
    {"Compact", "Datenbankkomprimierung DROVANA aktiv.", 0, false},
    {"DBUpdate", "Datenbankaktualisierung DROVANA aktiv.", 0, false},
    {"Create", "Datenbankerstellung DROVANA aktiv.", 0, false},
    {"TerminalRecall", "Terminalabruf DROVANA_TA aktiv.", 30, true},
};

// The marker's first line is short; anything longer is damaged content and read only in part.
constexpr qint64 MaxMarkerZeile = 256;
// The whole marker: the operation word and the line naming its machine, process and start.
constexpr qint64 MaxMarkerInhalt = 4096;

/** Notes of stale markers removed, for the logbook once the database is open. */
QStringList &Wartungsnotizen()
{
    static QStringList notizen;
    return notizen;
}

QString SeitText(const MaintenanceMarkerOrigin &herkunft)
{
    return herkunft.since.isValid()
               ? QLocale().toString(herkunft.since, QStringLiteral("dd.MM.yyyy HH:mm:ss"))
               : QStringLiteral("?");
}

/** "(Vorgang: <word>, Rechner: <host>, seit: <time>)", translated. */
QString WartungsmarkerHerkunftText(const QString &wort, const MaintenanceMarkerOrigin &herkunft)
{
    return FillMessage(TranslateText(QStringLiteral("(Vorgang: %s, Rechner: %s, seit: %s)")),
                       {wort, herkunft.host, SeitText(herkunft)});
}

QString WartungsmarkerNotiz(const QString &wort, const MaintenanceMarkerOrigin &herkunft)
{
    return FillMessage(
        TranslateText(QStringLiteral("Wartungsmarker eines beendeten Vorgangs entfernt "
                                     "(Vorgang: %s, Rechner: %s, Prozess: %s, seit: %s)")),
        {wort, herkunft.host, QString::number(herkunft.pid), SeitText(herkunft)});
}

TWartungHinweisAnzeige &WartungAnzeige()
{
    static TWartungHinweisAnzeige anzeige;
    return anzeige;
}

TLoginDialog &LoginDialog()
{
    static TLoginDialog dialog;
    return dialog;
}

} // namespace

TWartungBefund BewerteWartungsmarker(const QString &ersteZeile, int zweck)
{
    TWartungBefund befund;
    if (ersteZeile.trimmed().isEmpty())
        return befund;
    for (const TWartungWort &w : WartungWoerter) {
        if (!ersteZeile.contains(QLatin1String(w.Wort)))
            continue;
        befund.Wort = QLatin1String(w.Wort);
        if (w.NurAutoImport && zweck != WartungZweckAutoImport)
            continue; // a terminal recall never stops the login: look on for another word
        befund.Gesperrt = true;
        befund.Text = QString::fromUtf8(w.Text);
        befund.Sekunden = w.Sekunden;
        return befund;
    }
    if (!befund.Wort.isEmpty())
        return befund; // only "TerminalRecall", at the login
    // An operation this program does not know ("Repair", "ArchivUpdate", damaged content):
    // it may still be changing the database, so it refuses as well.
    befund.Gesperrt = true;
    befund.Wort = ersteZeile.trimmed();
    befund.Text = QStringLiteral("Datenbankwartung DROVANA aktiv.");
    return befund;
}

QString WartungHinweisText(const QString &text, int sekunden, int zweck, const QString &herkunft)
{
    const QString achtung = TranslateText(QStringLiteral("ACHTUNG")).toUpper();
    const QString zweiteZeile =
        zweck == WartungZweckLogin
            ? TranslateText(QStringLiteral("Keine Anmeldung möglich !"))
            : TranslateText(
                  QStringLiteral("Automatischer Dateiimport kann nicht durchgeführt werden !"));
    const QString was = herkunft.isEmpty() ? TranslateText(text)
                                           : TranslateText(text) + QLatin1Char(' ') + herkunft;
    QString meldung = QStringLiteral("%1: %2 %3").arg(achtung, was, zweiteZeile);
    if (sekunden > 0)
        meldung += QStringLiteral("\n\r\n\r") +
                   TranslateText(QStringLiteral("(Dieses Fenster wird nach %d Sekunden automatisch "
                                                "geschlossen.)"))
                       .replace(QStringLiteral("%d"), QString::number(sekunden));
    return meldung;
}

void SetWartungHinweisAnzeige(TWartungHinweisAnzeige anzeige)
{
    WartungAnzeige() = std::move(anzeige);
}

bool upDROVANA_CheckKeineWartungAktiv(int zweck, const TRecSystemEinstellungen &einstellungen,
                                      bool dialogModus, const TTraceCallback &trace)
{
    const auto spur = [&](const QString &text) {
        if (trace)
            trace(text);
    };
    const auto zeige = [&](const QString &meldung, int sekunden) {
        spur(meldung);
        if (dialogModus) {
            if (WartungAnzeige())
                WartungAnzeige()(meldung, sekunden);
            else
                ShowUserMessage(meldung, mtWarning, {mbOK});
        }
    };
    spur(QStringLiteral("upDROVANA_CheckKeineWartungAktiv"));
    bool result = true;
    // Read in every language: a maintenance operation changes the database whatever language
    // this workstation speaks.
    const QString marker =
        GetDBWartungLogName(AddBackslash(einstellungen.DBPfad) + QStringLiteral("drovana.abs"));
    QFile file(marker);
    if (file.exists() && file.open(QIODevice::ReadOnly)) {
        const QByteArray inhalt = file.read(MaxMarkerInhalt);
        file.close();
        const qsizetype ende = inhalt.indexOf('\n');
        QByteArray zeile = inhalt.left(ende < 0 ? MaxMarkerZeile : qMin(ende, MaxMarkerZeile));
        while (zeile.endsWith('\r'))
            zeile.chop(1);
        const std::optional<MaintenanceMarkerOrigin> herkunft =
            ende < 0 ? std::nullopt
                     : parseMaintenanceMarkerOrigin(inhalt.mid(ende + 1).split('\n').value(0));
        const TWartungBefund befund = BewerteWartungsmarker(QString::fromUtf8(zeile), zweck);
        if (befund.Gesperrt && herkunft &&
            maintenanceMarkerProcess(*herkunft) == MarkerProcess::Gone &&
            removeStaleMaintenanceMarker(marker, inhalt)) {
            // Left by an operation whose process has ended (killed, or its machine restarted):
            // nothing runs any more, so the start goes on.
            const QString notiz = WartungsmarkerNotiz(befund.Wort, *herkunft);
            WriteDebug(notiz, DebugError,
                       TDebugSender::Named(QStringLiteral("upDROVANA_CheckKeineWartungAktiv")));
            spur(notiz);
            Wartungsnotizen() << notiz;
        } else if (befund.Gesperrt) {
            // The operation, the machine and since when, where the marker names them.
            const QString woher =
                herkunft ? WartungsmarkerHerkunftText(befund.Wort, *herkunft) : QString();
            const QString meldung = WartungHinweisText(befund.Text, befund.Sekunden, zweck, woher);
            WriteDebug(woher.isEmpty() ? TranslateText(befund.Text)
                                       : TranslateText(befund.Text) + QLatin1Char(' ') + woher,
                       DebugError,
                       TDebugSender::Named(QStringLiteral("upDROVANA_CheckKeineWartungAktiv")));
            zeige(meldung, befund.Sekunden);
            result = false;
        }
    } else if (file.exists()) {
        // A marker that cannot be read still says that an operation runs.
        zeige(WartungHinweisText(QStringLiteral("Datenbankwartung DROVANA aktiv."), 0, zweck), 0);
        result = false;
    }
    spur(QStringLiteral("upDROVANA_CheckKeineWartungAktiv"));
    return result;
}

void WriteWartungsmarkerNotizen(THvbConnection *connection)
{
    const QStringList notizen = std::exchange(Wartungsnotizen(), {});
    for (const QString &notiz : notizen)
        WriteLogbuchEintrag(0, QString(), 20, notiz, QStringLiteral("DATABASE"), connection);
}

QString GetFileVersionText()
{
    // The values the version block of the program is made from; reading them back from the
    // program file would cost a scan of the whole file at every start.
    return BuildVersionText();
}

bool GetShowIntro()
{
    if (!QFileInfo::exists(GetIniFileName()))
        return true;
    return ReadIniInteger(QStringLiteral("System"), QStringLiteral("ShowIntro"), 1) == 1;
}

void SetLanguage()
{
    const QString code = GetLanguageCode();
    SetLanguageIni(GetIniFileName());
    SetLanguageCode(code);
    if (!code.isEmpty())
        SetLanguageDir(GetProgramDir() + QStringLiteral("lng/") + code);
    // Names of weekdays and months and Qt's own dialogs follow the language setting, not the
    // locale of the machine (often "C", which would show English names in German windows).
    const QLocale locale = LanguageLocale(code);
    QLocale::setDefault(locale);
    InstallQtTranslation(locale);
}

bool InstallQtTranslation(const QLocale &locale)
{
    static std::unique_ptr<QTranslator> installed;
    if (!QCoreApplication::instance())
        return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // Qt's texts are English: an English (or the plain "C") locale needs no file.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

int MenuZeilenProSpalte(int n)
{
    if (n >= 20 && n <= 60)
        return n / 2;
    if (n >= 61 && n <= 99)
        return n / 3;
    if (n >= 101 && n <= 150)
        return n / 4;
    if (n >= 151 && n <= 200)
        return n / 5;
    if (n > 200)
        return n / 6;
    return 10;
}

void SetLoginDialog(TLoginDialog dialog)
{
    LoginDialog() = std::move(dialog);
}

bool RunLogin(const TRecSystemEinstellungen &einstellungen, tuBenutzer &benutzer,
              tuMandant &mandant, const TTraceCallback &trace, std::uint8_t modus,
              bool &ersteAnmeldung)
{
    int result = -1;
    if (LoginDialog())
        result = LoginDialog()(benutzer, mandant, einstellungen, ersteAnmeldung, modus);
    ersteAnmeldung = false;
    if (trace)
        trace(QStringLiteral("Loginresult = %1").arg(result));
    return result == 0 || result == 1;
}

int AnzahlAngemeldet(THvbConnection *connection, const QString &benutzer, const QString &adresse)
{
    THvbQuery query;
    if (connection)
        query.SetConnection(connection);
    else
        query.SetDatabaseName(QStringLiteral("dbHVABS"));
    query.SetSQL(QStringLiteral("Select count( Benutzer ) Anzahl from Benutzer where Aktiv = 1 "
                                "and Benutzer = :Benutzer and IPAdresse = :IPAdresse"));
    query.ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    query.ParamByName(QStringLiteral("IPAdresse")).SetAsString(adresse);
    if (!query.Open())
        return -1;
    const int n = query.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    query.Close();
    return n;
}

int AnzahlAndereBenutzerAktiv(THvbConnection *connection, const QString &benutzer)
{
    THvbQuery query;
    if (connection)
        query.SetConnection(connection);
    else
        query.SetDatabaseName(QStringLiteral("dbHVABS"));
    query.SetSQL(QStringLiteral(
        "Select count(*) Anzahl from BENUTZER where Aktiv=1 and Benutzer <> :AktBenutzer"));
    query.ParamByName(QStringLiteral("AktBenutzer")).SetAsString(benutzer);
    if (!query.Open())
        return -1;
    const int n = query.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    query.Close();
    return n;
}
