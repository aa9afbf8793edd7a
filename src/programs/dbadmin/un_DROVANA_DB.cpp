#include "un_DROVANA_DB.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "db_admin.h"
#include "db_params.h"
#include "settings_file.h"
#include "sql_dialect.h"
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
    return QStringLiteral("drovana.") +
           SqlDialect::forKind(HvbDBTy::DBKindEmbedded).databaseFileSuffix();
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
    if (!zahl)
        return HvbDBTy::DBKindEmbedded;
    switch (wert) {
    case 1:
    case 2:
        return HvbDBTy::DBKindFirebird;
    case 3:
        return HvbDBTy::DBKindOracle;
    case 4:
        return HvbDBTy::DBKindMSSQL;
    case 5:
        return HvbDBTy::DBKindMySQL;
    default:
        return HvbDBTy::DBKindEmbedded;
    }
}

QString DatenbankArtText(int art)
{
    if (art < HvbDBTy::DBKindEmbedded || art > HvbDBTy::DBKindMySQL)
        art = HvbDBTy::DBKindEmbedded;
    return HvbDBTy::DatabaseKindNames[std::size_t(art)];
}

bool DatenbankArtVerfuegbar(int art)
{
    return art == HvbDBTy::DBKindEmbedded || art == HvbDBTy::DBKindFirebird ||
           art == HvbDBTy::DBKindMySQL;
}

TDatenbankFelder LeseKonfiguration()
{
    TRecDBParam p;
    GetDBParam(p);
    const TDBAccountDefaults konten = GetDBAccountDefaults();
    TDatenbankFelder f;
    f.Art = p.DB >= HvbDBTy::DBKindEmbedded && p.DB <= HvbDBTy::DBKindMySQL
                ? p.DB
                : HvbDBTy::DBKindEmbedded;
    f.Archiv = p.Pfad;
    if (f.Art == HvbDBTy::DBKindEmbedded) {
        f.Datei = p.Datenbank;
        if (!UpperStr(QFileInfo(f.Datei).fileName()).contains(UpperStr(EmbeddedFileName())))
            f.Datei = QDir(GetDBPfad()).filePath(EmbeddedFileName());
        return f;
    }
    f.Benutzer = p.Benutzer.isEmpty() ? konten.OwnUser : p.Benutzer;
    f.Passwort = p.Passwort.isEmpty() ? konten.OwnPassword : p.Passwort;
    if (f.Art == HvbDBTy::DBKindFirebird) {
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
    if (neu.Art == HvbDBTy::DBKindEmbedded) {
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
    const int a = neu.Art;
    const auto pruefe = [&](bool gilt, const QString &wert, int nummer, const char *feld) {
        if (gilt && IsEmptyStr(wert))
            fehler.push_back({MessageText(nummer), QString::fromLatin1(feld)});
    };
    pruefe(a >= 2 && a <= 5, neu.Benutzer, 351, "edNeuBenutzer");
    pruefe(a >= 2 && a <= 5, neu.Passwort, 352, "edNeuPasswort");
    pruefe(a == 2 || a == 3 || a == 5, neu.Server, 353, "edNeuServer");
    pruefe(a == 1 || a == 2, neu.Datei, 354, "edNeuDatenbank");
    pruefe(a >= 3 && a <= 5, neu.Name, 355, "cbNeuServerDatenbank");
    return fehler;
}

void KonfiguriereVerbindung(THvbConnection &verbindung, const TDatenbankFelder &felder)
{
    verbindung.Disconnect();
    verbindung.SetDatabaseTyp(std::uint8_t(felder.Art));
    if (felder.Art == HvbDBTy::DBKindEmbedded) {
        verbindung.SetUsername(QString());
        verbindung.SetPassword(QString());
        verbindung.SetServer(QString());
        verbindung.SetDatabase(felder.Datei);
        return;
    }
    verbindung.SetUsername(felder.Benutzer);
    verbindung.SetPassword(felder.Passwort);
    if (felder.Art == HvbDBTy::DBKindOracle) {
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
    TDatenbankFelder f = neu;
    f.Art = HvbDBTy::DBKindFirebird;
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
    TDatenbankFelder admin = neu;
    admin.Art = HvbDBTy::DBKindFirebird;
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
