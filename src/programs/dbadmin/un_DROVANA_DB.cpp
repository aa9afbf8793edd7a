#include "un_DROVANA_DB.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "db_admin.h"
#include "db_params.h"
#include "settings_file.h"
#include "sql_dialect.h"
#include "sql_dialect_setup.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "uplang.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace {

const QString System = QStringLiteral("System");

/** The suite's database file name of the embedded kind ("drovana.sqlite"). */
QString EmbeddedFileName()
{
    return DialectSetup::defaultDatabaseFileName(SqlDialect::embedded());
}

/** A tnsnames.ora larger than this is no client configuration. */
constexpr qint64 MaxTnsFileSize = 4 * 1024 * 1024;

/** The first file named tnsnames.ora (any case) in the folder, then depth first below it. */
QString FindTnsFile(const QString &folder, int depth = 0)
{
    const QDir dir(folder);
    if (depth > 16 || !dir.exists())
        return QString();
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Readable))
        if (f.fileName().compare(QLatin1String("tnsnames.ora"), Qt::CaseInsensitive) == 0)
            return f.filePath();
    for (const QFileInfo &sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (const QString found = FindTnsFile(sub.filePath(), depth + 1); !found.isEmpty())
            return found;
    return QString();
}

} // namespace

TDBAdminSchalter LeseParameter(const QStringList &argumente)
{
    TDBAdminSchalter s;
    if (argumente.size() <= 1)
        return s;
    // As GetParamValue reads them: the argument upper-cased, the name before "=", the first
    // match wins.
    const auto lies = [&](QString &text, const QString &name) {
        text.clear();
        for (int i = 1; i < argumente.size(); ++i) {
            const QString arg = UpperStr(argumente.at(i));
            const qsizetype gleich = arg.indexOf(QLatin1Char('='));
            if ((gleich < 0 ? arg : arg.left(gleich)).trimmed() == UpperStr(name)) {
                text = gleich < 0 ? QString() : arg.mid(gleich + 1).trimmed();
                return true;
            }
        }
        return false;
    };
    QString *texte[] = {&s.NeueDB, &s.Skin, &s.Saturation, &s.HUEOffset};
    const char *namen[] = {"/NeueDB", "/Skin", "/Saturation", "/HUEOffset"};
    for (int i = 0; i < 4; ++i) {
        const bool gefunden = lies(*texte[i], QString::fromLatin1(namen[i]));
        if (i == 0)
            s.NeueDBGegeben = gefunden;
        if (!gefunden)
            break;
    }
    return s;
}

QString AnwendungsFehlerText(const QString &meldung)
{
    return QStringLiteral("DRO|VANA ") + TranslateText(QStringLiteral("Fehler!")) +
           QStringLiteral("\n=> ") + meldung;
}

int NeueDBArt(const QString &schalter)
{
    bool zahl = false;
    const int wert = schalter.trimmed().toInt(&zahl);
    return zahl ? DialectSetup::kindOfSwitchNumber(wert) : SqlDialect::embedded().kind();
}

QString DatenbankArtText(int art)
{
    if (!DialectSetup::isOffered(art))
        art = SqlDialect::embedded().kind();
    return HvbDBTy::DatabaseKindNames[std::size_t(art)];
}

bool DatenbankArtVerfuegbar(int art)
{
    return DialectSetup::isOffered(art) &&
           DialectSetup::driverShipped(SqlDialect::forKind(std::uint8_t(art)));
}

QString TDatenbankFelder::Datenbank() const
{
    return DatenbankMaske(Art).Datei ? Datei : Name;
}

TDatenbankMaske DatenbankMaske(int art)
{
    TDatenbankMaske m;
    if (!DialectSetup::isOffered(art))
        return m;
    const SqlDialect &d = SqlDialect::forKind(std::uint8_t(art));
    m.Eingebettet = d.has(SqlDialect::Capability::Embedded);
    m.Benutzer = !m.Eingebettet;
    m.Server = d.addressing() == SqlDialect::Addressing::Host;
    m.Datei = d.has(SqlDialect::Capability::FileDatabase);
    m.Name = !m.Datei;
    m.ServerDatei = DialectSetup::serverFile(d);
    m.Instanz = d.addressing() == SqlDialect::Addressing::ServiceName;
    m.Produktbenutzer = DialectSetup::createsProductUser(d);
    m.GrossBenutzer = !DialectSetup::caseSensitiveUserNames(d);
    m.DateiName = DialectSetup::defaultDatabaseFileName(d);
    m.DateiFilter = DialectSetup::databaseFileFilter(d);
    return m;
}

TDatenbankFelder LeseKonfiguration()
{
    TRecDBParam p;
    GetDBParam(p);
    const TDBAccountDefaults konten = GetDBAccountDefaults();
    TDatenbankFelder f;
    f.Art = DialectSetup::isOffered(p.DB) ? p.DB : SqlDialect::embedded().kind();
    f.Archiv = p.Pfad;
    const TDatenbankMaske maske = DatenbankMaske(f.Art);
    if (maske.Eingebettet) {
        f.Datei = p.Datenbank;
        if (!UpperStr(QFileInfo(f.Datei).fileName()).contains(UpperStr(EmbeddedFileName())))
            f.Datei = QDir(GetDBPfad()).filePath(EmbeddedFileName());
        return f;
    }
    f.Benutzer = p.Benutzer.isEmpty() ? konten.OwnUser : p.Benutzer;
    f.Passwort = p.Passwort.isEmpty() ? konten.OwnPassword : p.Passwort;
    if (maske.Datei) {
        f.Server = ReadIniString(System, QStringLiteral("DBServer"), QStringLiteral("localhost"));
        f.Datei = p.Datenbank.isEmpty()
                      ? QDir(GetProgramDir()).filePath(QStringLiteral("drovana.fdb"))
                      : p.Datenbank;
    } else {
        f.Server = p.Server;
        f.Name = p.Datenbank.isEmpty() ? QStringLiteral("DROVANA") : p.Datenbank;
    }
    return f;
}

void SchreibeKonfiguration(const TDatenbankFelder &neu, TRecDBParam &param)
{
    DatabaseChoice choice;
    choice.kind = neu.Art;
    choice.databaseFile = neu.Datei.isEmpty() ? QString() : QFileInfo(neu.Datei).absoluteFilePath();
    choice.serverDatabase = neu.Name;
    choice.user = neu.Benutzer;
    choice.password = neu.Passwort;
    choice.server = neu.Server;
    choice.archive = neu.Archiv;
    SaveDatabaseChoice(choice, param);
    if (DatenbankMaske(neu.Art).Eingebettet) {
        // The embedded database has no account and no server; its folder is the archive.
        WriteIniString(System, QStringLiteral("DBBenutzer"), QString());
        WriteIniString(System, QStringLiteral("DBPasswort"), QString());
        WriteIniString(System, QStringLiteral("DBServer"), QString());
        WriteIniString(System, QStringLiteral("DBPfad"),
                       AddBackslash(QFileInfo(choice.databaseFile).absolutePath()));
        param.Benutzer.clear();
        param.Passwort.clear();
        param.Server.clear();
    }
}

std::vector<TEingabeFehler> PruefeEingaben(const TDatenbankFelder &neu)
{
    std::vector<TEingabeFehler> fehler;
    const TDatenbankMaske m = DatenbankMaske(neu.Art);
    const auto pruefe = [&](bool gilt, const QString &wert, int nummer, const char *feld) {
        if (gilt && IsEmptyStr(wert))
            fehler.push_back({MessageText(nummer), QString::fromLatin1(feld)});
    };
    pruefe(m.Benutzer, neu.Benutzer, 351, "edNeuBenutzer");
    pruefe(m.Benutzer, neu.Passwort, 352, "edNeuPasswort");
    pruefe(m.Server, neu.Server, 353, "edNeuServer");
    pruefe(m.Datei, neu.Datei, 354, "edNeuDatenbank");
    pruefe(m.Name, neu.Name, 355, "cbNeuServerDatenbank");
    return fehler;
}

void KonfiguriereVerbindung(THvbConnection &verbindung, const TDatenbankFelder &felder)
{
    verbindung.Disconnect();
    verbindung.SetDatabaseTyp(std::uint8_t(felder.Art));
    const TDatenbankMaske maske = DatenbankMaske(felder.Art);
    if (maske.Eingebettet) {
        verbindung.SetUsername(QString());
        verbindung.SetPassword(QString());
        verbindung.SetServer(QString());
        verbindung.SetDatabase(felder.Datei);
        return;
    }
    verbindung.SetUsername(felder.Benutzer);
    verbindung.SetPassword(felder.Passwort);
    if (maske.Instanz) {
        verbindung.SetServer(felder.Name);
        verbindung.SetDatabase(QString());
    } else {
        verbindung.SetServer(felder.Server);
        verbindung.SetDatabase(felder.Datenbank());
    }
}

bool connectDatabase(THvbConnection &verbindung, const TDatenbankFelder &felder, QString &fehler)
{
    fehler.clear();
    KonfiguriereVerbindung(verbindung, felder);
    if (!DatenbankArtVerfuegbar(felder.Art)) {
        fehler = QStringLiteral("The Qt SQL driver for %1 is not installed")
                     .arg(DatenbankArtText(felder.Art));
        return false;
    }
    if (verbindung.Connect())
        return true;
    fehler = verbindung.LastErrorText();
    return false;
}

TErstellung ErstelleFirebirdDatenbank(THvbConnection &verbindung, const TDatenbankFelder &neu,
                                      bool ueberschreiben, QString &fehler)
{
    fehler.clear();
    const TDatenbankFelder &f = neu;
    if (SqlDialect::forKind(std::uint8_t(f.Art)).creation() != SqlDialect::Creation::Tool) {
        fehler = QStringLiteral("A database of kind %1 is not created by its tool")
                     .arg(DatenbankArtText(f.Art));
        return TErstellung::Fehler;
    }
    KonfiguriereVerbindung(verbindung, f);
    const bool vorhanden = verbindung.Connect();
    verbindung.Disconnect();
    if (vorhanden && !ueberschreiben)
        return TErstellung::Vorhanden;
    if (vorhanden || QFileInfo::exists(f.Datei)) {
        // The file of a server on this computer: removed like the embedded file.
        if (!QFile::remove(f.Datei)) {
            fehler = QStringLiteral("The database file %1 cannot be deleted").arg(f.Datei);
            return TErstellung::Fehler;
        }
    }
    if (!verbindung.CreateDatabase()) {
        fehler = verbindung.LastErrorText();
        return TErstellung::Fehler;
    }
    verbindung.Disconnect();
    return TErstellung::Erstellt;
}

bool LegeProduktbenutzerAn(const TDatenbankFelder &neu, QString &fehler)
{
    const TDBAccountDefaults konten = GetDBAccountDefaults();
    if (!DatenbankMaske(neu.Art).Produktbenutzer) {
        fehler = QStringLiteral("The program creates no user on a server of kind %1")
                     .arg(DatenbankArtText(neu.Art));
        return false;
    }
    TDatenbankFelder admin = neu;
    admin.Benutzer = konten.AdminUser;
    admin.Passwort = konten.AdminPassword;
    THvbConnection verbindung;
    KonfiguriereVerbindung(verbindung, admin);
    const bool ok = CreateFirebirdUser(verbindung, konten.OwnUser, konten.OwnPassword, fehler);
    verbindung.Disconnect();
    return ok;
}

QStringList SucheOracleInstanzen()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString datei;
    if (env.contains(QStringLiteral("TNS_ADMIN")))
        datei = FindTnsFile(env.value(QStringLiteral("TNS_ADMIN")), 16);
    if (datei.isEmpty() && env.contains(QStringLiteral("ORACLE_HOME")))
        datei = FindTnsFile(env.value(QStringLiteral("ORACLE_HOME")));
    QFile f(datei);
    if (datei.isEmpty() || f.size() > MaxTnsFileSize || !f.open(QIODevice::ReadOnly))
        return {};
    return ReadTnsNames(QString::fromLocal8Bit(f.readAll()));
}
