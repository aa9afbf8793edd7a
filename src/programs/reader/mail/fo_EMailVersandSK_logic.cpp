#include "fo_EMailVersandSK_logic.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upnet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

bool IstProtokoll(const QString &pfad)
{
    return QFileInfo(pfad).suffix().compare(QLatin1String("LOG"), Qt::CaseInsensitive) == 0;
}

QString Zeile(const char *muster, const QString &wert)
{
    return Tr(muster).replace(QLatin1String("%s"), wert);
}

} // namespace

QStringList AnhangslisteSK(const TEinstellungen &e)
{
    QStringList liste;
    if (e.EMailUmfang == 2)
        return liste;
    const QDir archiv(e.ArchivVerzeichnis);
    const QStringList namen = archiv.entryList(QDir::Files, QDir::Name);
    for (const QString &n : namen)
        if (n.endsWith(QLatin1String(".HVC"), Qt::CaseInsensitive))
            liste << archiv.filePath(n);
    return liste;
}

AnhangZahlenSK countAttachments(const QStringList &liste, const QString &mandantText)
{
    AnhangZahlenSK z;
    const QString fk = mandantText.toUpper() + QStringLiteral("_C");
    const QString fe = mandantText.toUpper() + QStringLiteral("_M");
    for (const QString &pfad : liste) {
        if (IstProtokoll(pfad))
            continue;
        ++z.Gesamt;
        const QString gross = pfad.toUpper();
        z.FK += gross.contains(fk) ? 1 : 0;
        z.FE += gross.contains(fe) ? 1 : 0;
    }
    return z;
}

QStringList VersandprotokollSK(const EMailSK &mail, const QStringList &liste,
                               const QString &mandantText, TDateTime jetzt)
{
    const AnhangZahlenSK z = countAttachments(liste, mandantText);
    QStringList zeilen;
    zeilen << Tr("Protokolldatei eMail-Versand Nolvo Archivierungsservice").toUpper();
    zeilen << Zeile("Mandant.......: %s", mandantText);
    zeilen << Zeile("Erstellt am...: %s", FormatDateTimePattern(GetDatumZeitFormat(), jetzt));
    zeilen << Zeile("Absender......: %s", mail.Absender);
    zeilen << Zeile("Empfänger.....: %s", mail.Empfaenger);
    if (!mail.KopieAn.trimmed().isEmpty())
        zeilen << Zeile("in Kopie an...: %s", mail.KopieAn);
    zeilen << Zeile("Betreff.......: %s", mail.Betreff);
    zeilen << Tr("Anzahl Dateien: %d").replace(QLatin1String("%d"), QString::number(z.Gesamt));
    zeilen << Tr("- davon FK....: %d").replace(QLatin1String("%d"), QString::number(z.FK));
    zeilen << Tr("- davon FE....: %d").replace(QLatin1String("%d"), QString::number(z.FE));
    zeilen << QString();
    zeilen << Tr("Dateiliste:");
    const int stellen = z.Gesamt <= 9 ? 1 : z.Gesamt <= 99 ? 2 : z.Gesamt <= 999 ? 3 : 4;
    int nummer = 0;
    for (const QString &pfad : liste) {
        if (IstProtokoll(pfad))
            continue;
        zeilen << QStringLiteral("%1. %2")
                      .arg(++nummer, stellen, 10, QLatin1Char('0'))
                      .arg(QFileInfo(pfad).fileName().toUpper());
    }
    return zeilen;
}

QString writeDispatchProtocol(const TEinstellungen &e, const EMailSK &mail, QStringList &liste,
                              const QString &mandantText, TDateTime jetzt)
{
    const QString pfad = AddBackslash(e.ArchivVerzeichnis) + mandantText + QLatin1Char('_') +
                         FormatDateTimePattern(QStringLiteral("yyyymmdd"), jetzt) +
                         QLatin1Char('_') + FormatDateTimePattern(QStringLiteral("hhnnss"), jetzt) +
                         QStringLiteral(".LOG");
    QByteArray text;
    for (const QString &z : VersandprotokollSK(mail, liste, mandantText, jetzt))
        text += z.toLatin1() + "\r\n";
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size() ||
        !f.flush())
        return QString();
    f.close();
    for (qsizetype i = liste.size() - 1; i >= 0; --i)
        if (IstProtokoll(liste.at(i))) {
            liste.removeAt(i);
            break;
        }
    liste << pfad;
    CopyFileBuffered(pfad, AddBackslash(e.EMailVerzeichnis) + QFileInfo(pfad).fileName(), 1024,
                     false);
    return pfad;
}

QString ZipnameSK(const QString &programmOrdner, TDateTime jetzt)
{
    return AddBackslash(programmOrdner) +
           (QStringLiteral("drovana_") + FormatDateTimePattern(QStringLiteral("yyyymmdd"), jetzt) +
            QLatin1Char('_') + FormatDateTimePattern(QStringLiteral("hhnnss"), jetzt) +
            QStringLiteral(".zip"))
               .toLower();
}

bool PackeAnhaengeSK(const QStringList &liste, const QString &zip)
{
    int code = 0;
    zip_t *archiv = zip_open(QFile::encodeName(zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archiv)
        return false;
    bool ok = true;
    for (const QString &pfad : liste) {
        if (!QFileInfo(pfad).isFile())
            continue;
        zip_source_t *quelle = zip_source_file(archiv, QFile::encodeName(pfad).constData(), 0, -1);
        const QByteArray name = QFileInfo(pfad).fileName().toUtf8();
        const zip_int64_t index =
            quelle ? zip_file_add(archiv, name.constData(), quelle, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (quelle)
                zip_source_free(quelle);
            ok = false;
            break;
        }
        zip_set_file_compression(archiv, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    }
    if (!ok) {
        zip_discard(archiv);
        QFile::remove(zip);
        return false;
    }
    if (zip_close(archiv) != 0) {
        zip_discard(archiv);
        QFile::remove(zip);
        return false;
    }
    return true;
}

bool VersendeSMTPSK(const TEinstellungen &e, const EMailSK &mail, const QStringList &liste,
                    const QString &zip, QString &fehler)
{
    TNetSendEMail sender;
    QString host = e.EMailServer.trimmed();
    // "host:port" names a server on another port than the standard one.
    const qsizetype doppelpunkt = host.lastIndexOf(QLatin1Char(':'));
    if (doppelpunkt > 0) {
        sender.Port = host.mid(doppelpunkt + 1);
        host.truncate(doppelpunkt);
    }
    sender.Host = host;
    sender.From = mail.Absender;
    sender.To = mail.Empfaenger;
    sender.CC = mail.KopieAn;
    sender.Subject = mail.Betreff;
    if (!mail.Text.isEmpty()) {
        TNetSendEMailContent *teil = sender.AddContent();
        teil->Kind = 1;
        teil->ContentType = QStringLiteral("text/plain");
        teil->Data = mail.Text.toUtf8();
    }
    const auto anhang = [&sender](const QString &pfad) {
        TNetSendEMailContent *teil = sender.AddContent();
        teil->Kind = 0;
        teil->Source = 1;
        teil->ContentType = QStringLiteral("application/octet-stream");
        teil->FileName = pfad;
    };
    if (!zip.isEmpty()) {
        anhang(zip);
    } else {
        for (const QString &pfad : liste)
            if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
                anhang(pfad);
    }
    if (sender.Send())
        return true;
    fehler = sender.LastError();
    return false;
}

int VerarbeiteGesendeteDateienSK(const QStringList &liste, const QString &emailVerzeichnis)
{
    int anzahl = 0;
    for (const QString &pfad : liste) {
        if (IstProtokoll(pfad))
            continue;
        const QFileInfo info(pfad);
        CopyFileBuffered(pfad, AddBackslash(emailVerzeichnis) + info.fileName(), 1024, false);
        const QString ziel =
            QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".AAA"));
        if (QFileInfo::exists(ziel))
            QFile::remove(ziel);
        if (MoveFileNoReplace(pfad, ziel) == 0)
            ++anzahl;
    }
    return anzahl;
}
