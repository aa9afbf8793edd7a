#include "program_download.h"

#include "app_config.h"
#include "program_update.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** More than any set-up the maker ships; a server that sends more is not the maker's. */
constexpr qint64 MaxDownloadBytes = qint64(1) << 30;

} // namespace

TDownloadVersion readVersionFile(const QByteArray &inhalt)
{
    TDownloadVersion v;
    // The first line only; a NUL or a line break ends it.
    QByteArray zeile = inhalt.left(4096);
    for (const char ende : {'\n', '\r', '\0'}) {
        const qsizetype i = zeile.indexOf(ende);
        if (i >= 0)
            zeile.truncate(i);
    }
    const QStringList teile = QString::fromLatin1(zeile).split(QLatin1Char(';'));
    v.Version = teile.value(0).trimmed();
    v.Revision = teile.value(1).trimmed();
    bool ok = false;
    const int db = teile.value(2).trimmed().toInt(&ok);
    v.DBVersion = ok && db >= 0 ? db : 0;
    return v;
}

TVersionsvergleich compareVersion(const TDownloadVersion &angeboten, const QString &laufendeVersion,
                                  int laufendeDBVersion)
{
    const QString neu = ComparableVersion(angeboten.Version);
    const QString alt = ComparableVersion(laufendeVersion);
    if (neu > alt || laufendeDBVersion < angeboten.DBVersion)
        return TVersionsvergleich::Neuer;
    if (neu < alt)
        return TVersionsvergleich::Aelter;
    return TVersionsvergleich::Gleich;
}

bool DownloadAdresseErlaubt(const QUrl &adresse)
{
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    const QString schema = adresse.scheme().toLower();
    if (schema == QLatin1String("https"))
        return true;
    if (schema != QLatin1String("http"))
        return false;
    const QString host = adresse.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

// ---------------------------------------------------------------------------------------------

ProgramDownloader::ProgramDownloader(const QString &basisAdresse, const QString &zielVerzeichnis)
    : m_basis(basisAdresse), m_verzeichnis(zielVerzeichnis)
{
    if (!m_basis.isEmpty() && !m_basis.endsWith(QLatin1Char('/')))
        m_basis += QLatin1Char('/');
}

ProgramDownloader::~ProgramDownloader() = default;

QUrl ProgramDownloader::Adresse(const QString &datei) const
{
    return QUrl(m_basis + QStringLiteral("downloads/drovanasetupv32/") + datei);
}

void ProgramDownloader::SetStatus(int stil, const QString &text)
{
    m_status.Stil = stil;
    m_status.Text = text;
}

bool ProgramDownloader::Download(const QString &datei)
{
    m_abgebrochen = false;
    const QString ziel = QDir(m_verzeichnis).filePath(datei);
    const QUrl adresse = Adresse(datei);
    bool ok = false;
    if (DownloadAdresseErlaubt(adresse) && QDir().mkpath(m_verzeichnis)) {
        QSaveFile out(ziel);
        if (out.open(QIODevice::WriteOnly)) {
            QNetworkAccessManager netz;
            QNetworkRequest anfrage(adresse);
            anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                 QNetworkRequest::NoLessSafeRedirectPolicy);
            anfrage.setTransferTimeout(30000);
            std::unique_ptr<QNetworkReply> antwort(netz.get(anfrage));
            QEventLoop schleife;
            bool zuGross = false;
            QObject::connect(antwort.get(), &QNetworkReply::readyRead, &schleife, [&] {
                out.write(antwort->readAll());
                if (out.size() > MaxDownloadBytes) {
                    zuGross = true;
                    antwort->abort();
                }
            });
            QObject::connect(antwort.get(), &QNetworkReply::downloadProgress, &schleife,
                             [&](qint64 empfangen, qint64 gesamt) {
                                 if (Fortschritt)
                                     Fortschritt(empfangen, gesamt);
                                 if (Abbrechen && Abbrechen()) {
                                     m_abgebrochen = true;
                                     antwort->abort();
                                 }
                             });
            QObject::connect(antwort.get(), &QNetworkReply::finished, &schleife, &QEventLoop::quit);
            if (!antwort->isFinished())
                schleife.exec();
            out.write(antwort->readAll());
            const int http = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            ok = antwort->error() == QNetworkReply::NoError && !zuGross && !m_abgebrochen &&
                 (http == 0 || (http >= 200 && http < 300));
            if (ok)
                ok = out.commit();
            else
                out.cancelWriting();
        }
    }
    if (!ok && !m_abgebrochen) {
        const QString grund = Tr("Internet-Verbindung konnte nicht hergestellt werden!");
        const QString meldung = MessageText(445, {grund});
        if (Fehlermeldung)
            Fehlermeldung(meldung);
        SetStatus(9, grund);
    }
    return ok;
}

TVersionsvergleich ProgramDownloader::Versionspruefung(const QString &laufendeVersion,
                                                       int laufendeDBVersion,
                                                       TDownloadVersion &angeboten, bool &gelesen)
{
    angeboten = {};
    gelesen = false;
    SetStatus(1, Tr("Download-Version wird ermittelt. Bitte warten..."));
    const QString name = QStringLiteral("DrovanaVersion.txt");
    const bool geladen = Download(name);
    const QString datei = QDir(m_verzeichnis).filePath(name);
    if (!QFileInfo::exists(datei)) {
        // A failed connection keeps its own status: "no new version" would hide it.
        if (geladen || m_abgebrochen)
            SetStatus(9, Tr("Keine neue Version verfügbar !"));
        return TVersionsvergleich::Gleich;
    }
    QFile f(datei);
    if (f.open(QIODevice::ReadOnly))
        angeboten = readVersionFile(f.read(4096));
    f.close();
    QFile::remove(datei);
    gelesen = !angeboten.Version.isEmpty();
    if (!gelesen) {
        SetStatus(9, Tr("Keine neue Version verfügbar !"));
        return TVersionsvergleich::Gleich;
    }
    const TVersionsvergleich v = compareVersion(angeboten, laufendeVersion, laufendeDBVersion);
    switch (v) {
    case TVersionsvergleich::Neuer:
        SetStatus(0, Tr("Neue Download-Version verfügbar"));
        break;
    case TVersionsvergleich::Aelter:
        SetStatus(0, Tr("Keine neue Version verfügbar !"));
        break;
    case TVersionsvergleich::Gleich:
        SetStatus(2, Tr("Ihr Programm ist auf dem neuesten Stand"));
        break;
    }
    return v;
}

QString ProgramDownloader::loadSetup(const QByteArray &publicKey)
{
    SetStatus(1, Tr("Setup wird heruntergeladen. Bitte warten..."));
    const QString name = QStringLiteral("UpdateDROVANA.exe");
    const QString setup = QDir(m_verzeichnis).filePath(name);
    const QString signatur = setup + QStringLiteral(".sig");
    // A set-up left from an earlier download is never trusted by its presence alone.
    QFile::remove(setup);
    QFile::remove(signatur);
    if (!Download(name)) {
        if (m_abgebrochen)
            SetStatus(0, Tr("Download von Benutzer abgebrochen"));
        return QString();
    }
    if (!Download(name + QStringLiteral(".sig")) || !DateiSigniert(setup, publicKey)) {
        const bool abgebrochen = m_abgebrochen;
        QFile::remove(setup);
        QFile::remove(signatur);
        if (abgebrochen)
            SetStatus(0, Tr("Download von Benutzer abgebrochen"));
        else
            SetStatus(9, Tr("Die Signatur des Setups ist ungültig. Das Setup wurde gelöscht."));
        return QString();
    }
    SetStatus(0, QString());
    return setup;
}
