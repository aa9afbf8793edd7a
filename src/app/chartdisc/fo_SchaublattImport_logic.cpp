/*
 * Turns the files of an import directory into a list, reads the picture out of one of them,
 * renames it after saving, and checks stored discs for overlapping km ranges and activities.
 * DateiMuster supplies the patterns that ListeImportVerzeichnis walks one by one, using
 * GetStapelNr to split the files into stacks. The two overlap listings share one rule: an event is
 * compared with the end of the last event that was not marked. The functions keep no state between
 * calls.
 */
#include "fo_SchaublattImport_logic.h"

#include "HvbMain.h"
#include "fo_Schaublattauswertung_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upContainer.h"
#include "upZipAES.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace SBImport {

namespace {

int stackPosition(const QString &name)
{
    // 1-based position of the first "SB_", 0 without one.
    return int(name.indexOf(QStringLiteral("SB_"), 0, Qt::CaseInsensitive)) + 1;
}

QString withoutUnderscore(const QString &text)
{
    // One underscore among the cut characters drops them all: from "SB_12_345.jpg" the stack cut
    // is "12_3", so the result is empty and not "12".
    return text.contains(QLatin1Char('_')) ? QString() : text;
}

void bindQuery(THvbQuery &q, THvbConnection *connection)
{
    // A null connection is allowed: the query then goes by the database name.
    if (connection)
        q.SetConnection(connection);
    else
        q.SetDatabaseName(QStringLiteral("dbHVABS"));
}

QString dateTimeText(double value)
{
    return FormatDateTimePattern(GetDatumZeitSekFormat(), value);
}

QString eventText(int typ)
{
    // Code 2 gives "(2) Arbeit"; a code without a name keeps its number, as in "(7) ".
    return QStringLiteral("(%1) %2").arg(typ).arg(TaetigkeitsName(typ));
}

} // namespace

QString GetStapelNr(const QString &dateiname)
{
    // The position is 1-based while mid() counts from 0, so adding 2 lands just behind "SB_": for
    // "SB_001203.jpg" position 1 gives mid(3, 4) = "0012". A name that is too short gives fewer
    // characters or none, without an error.
    return withoutUnderscore(dateiname.mid(stackPosition(dateiname) + 2, 4));
}

QString GetLfdNr(const QString &dateiname)
{
    // For "SB_001203.jpg" this is mid(7, 2) = "03", the two characters right after the stack
    // number.
    return withoutUnderscore(dateiname.mid(stackPosition(dateiname) + 6, 2));
}

QString DateiMuster(int filterIndex, bool nurMandant, int mandant)
{
    // At least four digits, filled with zeros: tenant 1 gives "*0001*", tenant 12345 gives
    // "*12345*".
    const QString maske = nurMandant ? QStringLiteral("*%1*").arg(mandant, 4, 10, QLatin1Char('0'))
                                     : QStringLiteral("*");
    switch (filterIndex) {
    case 0:
        return maske + QStringLiteral(".hvc;") + maske + QStringLiteral(".jpg");
    case 1:
        return maske + QStringLiteral(".aaa");
    default:
        return maske + QStringLiteral(".*");
    }
}

TImportListe ListeImportVerzeichnis(const QString &verzeichnis, const QString &muster)
{
    TImportListe l;
    const QDir dir(verzeichnis);
    // The empty path needs its own test, since QDir takes it for the current directory, which
    // would then be listed.
    if (verzeichnis.isEmpty() || !dir.exists())
        return l;
    QString offen = muster;
    QString stapel;
    // The loop relies on ExtractToken taking the token it returns out of `offen`.
    while (!offen.isEmpty()) {
        const QString m = ExtractToken(offen, QStringLiteral(";"));
        if (m.isEmpty())
            continue;
        // The file system's order: no sorting of our own.
        const QFileInfoList dateien = dir.entryInfoList({m}, QDir::Files, QDir::Unsorted);
        for (const QFileInfo &f : dateien) {
            const QString ext = f.suffix().toLower();
            const bool jpgHvc = ext == QLatin1String("jpg") || ext == QLatin1String("hvc");
            const bool aaa = ext == QLatin1String("aaa");
            // Needed for patterns such as "*.*", which match other files as well.
            if (!jpgHvc && !aaa)
                continue;
            const QString nr = GetStapelNr(f.fileName());
            // The number is kept across patterns, so the first ".jpg" continues the stack of the
            // last ".hvc" when both have the same one. The test on l.Stapel opens the first stack
            // even when its number is empty and so equals the initial `stapel`. Only neighbours
            // are compared: the numbers 0001, 0002, 0001 make three stacks and two separators.
            if (nr != stapel || l.Stapel == 0) {
                if (l.Stapel > 0)
                    l.Zeilen.push_back(TImportZeile{true, {}, {}, 0, false});
                ++l.Stapel;
                stapel = nr;
            }
            ++l.Schaublaetter;
            // A file goes to exactly one of the two counters, so Neu + Alt equals Schaublaetter.
            ++(aaa ? l.Alt : l.Neu);
            l.Zeilen.push_back(TImportZeile{false, f.fileName(), f.lastModified(), f.size(), aaa});
        }
    }
    return l;
}

TImportBild loadImportPicture(const QString &pfad)
{
    TImportBild b;
    const QString ext = QFileInfo(pfad).suffix().toLower();
    // A ".hvc" is taken for a container by its name alone; an ".aaa" may be a renamed container or
    // a renamed plain picture, so its content decides.
    b.Container =
        ext == QLatin1String("hvc") || (ext == QLatin1String("aaa") && IsContainerValid(pfad));
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    if (b.Container) {
        thContainer container(pfad, thContainer::TOpenMode::ReadOnly);
        // This return and those below leave Jpeg empty, while Container already tells which way
        // was tried.
        if (!container.IsOpen() || container.Count() < 1 ||
            container.ExtractToStream(0, &stream, true) != 0)
            return b;
    } else if (!FileToDecryptedStream(pfad, &stream, false)) {
        return b;
    }
    // Writing left the position at the end, but the JFIF check has to read from the start.
    stream.seek(0);
    if (!IsJFIFStream(stream))
        return b;
    b.Jpeg = stream.data();
    return b;
}

QString VerarbeitetName(const QString &pfad, double datum)
{
    // Only the last extension goes: "SB_001203.jpg" with 5 March 2024 becomes
    // "SB_001203_05_03_2024.aaa" in the same folder, and "a.b.jpg" keeps "a.b".
    const QFileInfo f(pfad);
    // Joined by hand: QDir::filePath takes a name beginning with ":" for a resource path and
    // would leave the folder out.
    return f.path() + QLatin1Char('/') + f.completeBaseName() + QLatin1Char('_') +
           FormatDateTimePattern(QStringLiteral("dd_mm_yyyy"), datum) + QStringLiteral(".aaa");
}

int UmbenennenVerarbeitet(const QString &pfad, double datum, QString *ziel)
{
    const QString target = VerarbeitetName(pfad, datum);
    // Set before the move, so the caller learns the name even when the move is refused.
    if (ziel)
        *ziel = target;
    const QByteArray von = QFile::encodeName(pfad);
    const QByteArray nach = QFile::encodeName(target);
    // The kernel tests for the target and renames in one step; a separate test beforehand would
    // leave a gap in which another process could create the file. errno must be read before a
    // further call can change it.
    if (::renameat2(AT_FDCWD, von.constData(), AT_FDCWD, nach.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EEXIST)
        return -2;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without the flag: a hard link refuses an existing name as well.
        if (::link(von.constData(), nach.constData()) != 0)
            return errno == EEXIST ? -2 : -1;
        ::unlink(von.constData());
        return 0;
    }
    return -1;
}

QString ProtokollZeile(const char *label, const QString &wert)
{
    return PadRight(TranslateText(label), QLatin1Char('.'), 25) + QStringLiteral(": ") + wert;
}

QString TaetigkeitsName(int typ)
{
    switch (typ) {
    case 0:
        return TranslateText("Pause");
    case 1:
        return TranslateText("Bereit");
    case 2:
        return TranslateText("Arbeit");
    case 3:
        return TranslateText("Fahrt");
    default:
        return QString();
    }
}

QStringList ProtokollUeberschneidung(const TObjSchaublatt &disc)
{
    QStringList z;
    z << QString()
      << QStringLiteral("=> ") +
             TranslateText("Schaublatt-Fehler: Zeitüberschneidung in Ereignisreihenfolge !");
    z << QStringLiteral("%1 %2 %3")
             .arg(TranslateText("Beginn"), -20)
             .arg(TranslateText("Ende"), -20)
             .arg(TranslateText("Ereignis"), -15)
      << QString(65, QLatin1Char('-'));
    // 0 stands for "no end yet", so the first event is not marked.
    double vorherigesEnde = 0;
    for (const auto &[key, t] : disc.GetTaetigkeiten()) {
        bool markiert = false;
        // A marked event must not replace the end: if 09:00-09:30 is marked after 08:00-10:00, the
        // next event is still compared with 10:00 and not with 09:30.
        if (vorherigesEnde == 0)
            vorherigesEnde = t->Rec.Ende;
        else if (SBAuswertung::UeberschneidetVorgaenger(vorherigesEnde, t->Rec.Beginn))
            markiert = true; // the previous end stays for the following ones
        else
            vorherigesEnde = t->Rec.Ende;
        z << QStringLiteral("%1 %2 %3 %4")
                 .arg(dateTimeText(t->Rec.Beginn), -20)
                 .arg(dateTimeText(t->Rec.Ende), -20)
                 .arg(eventText(t->Rec.Typ), -15)
                 .arg(markiert ? QStringLiteral("!!!") : QString());
    }
    z << QString();
    return z;
}

int countKmOverlaps(THvbConnection *connection, int mandant, int karte, int fahrzeug, int kmBeginn,
                    int kmEnde)
{
    THvbQuery q;
    bindQuery(q, connection);
    // A stored range counts when it begins inside the asked one, ends inside it or encloses it.
    // With 150 to 250 asked, a stored 100 to 200 counts, as 200 lies between; with 200 to 300
    // asked it does not, because 200 > 200 is false.
    q.SetSQL(QStringLiteral(
        "Select count( * ) Anzahl from SBKOPF where Mandant = :Mandant and ID_Karte = :ID_Karte "
        "and ID_Fahrzeug = :ID_Fahrzeug and ( ( (KMBeginn > :KMBeginn1) and (KMBeginn < "
        ":KMEnde1) ) or ( (KMEnde > :KMBeginn2) and (KMEnde < :KMEnde2) ) or ( (KMBeginn < "
        ":KMBeginn3) and (KMEnde > :KMEnde3) ) )"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(fahrzeug);
    for (const char *n : {"1", "2", "3"}) {
        q.ParamByName(QStringLiteral("KMBeginn") + QLatin1String(n)).SetAsInteger(kmBeginn);
        q.ParamByName(QStringLiteral("KMEnde") + QLatin1String(n)).SetAsInteger(kmEnde);
    }
    // -1 keeps a failed select apart from 0, which means no overlap.
    if (!q.Open())
        return -1;
    const int n = q.Eof() ? 0 : q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    q.Close();
    return n;
}

bool checkAllDiscs(THvbConnection *connection, bool nachBeginn, QStringList &zeilen,
                   QString *fehler, const std::function<void()> &zwischendurch)
{
    THvbQuery q;
    bindQuery(q, connection);
    // The join leaves out discs without events. ID_SBKopf has to be the first sort key: the loop
    // below compares neighbouring rows only and needs the events of a disc to stand together.
    q.SetSQL(QStringLiteral(
                 "Select SBKopf.Mandant, SBKopf.ID_Karte, SBKopf.ID_Fahrzeug, SBKopf.ErfBenutzer, "
                 "SBKopf.ErfDatum,  SBEreignisse.ID, SBEreignisse.ID_SBKopf, SBEreignisse.Beginn, "
                 "SBEreignisse.Ende, SBEreignisse.Typ from SBKOPF SBKopf, SBEREIGNISSE "
                 "SBEreignisse Where SBKopf.ID = SBEreignisse.ID_SBKopf Order By "
                 "SBEreignisse.ID_SBKopf, %1 ")
                 .arg(nachBeginn ? QStringLiteral("SBEreignisse.Beginn")
                                 : QStringLiteral("SBEreignisse.ID")));
    if (!q.Open()) {
        if (fehler)
            *fehler = q.LastErrorText();
        return false;
    }
    zeilen << QStringLiteral("%1 %2 %3 %4  %5 %6 %7 %8 %9 %10 %11")
                  .arg(QStringLiteral("SB"), -8)
                  .arg(TranslateText("Mandant"), -8)
                  .arg(TranslateText("Fahrer"), -8)
                  .arg(TranslateText("Fahrzeug"), -8)
                  .arg(QStringLiteral("EVENT"), -8)
                  .arg(TranslateText("Beginn"), -20)
                  .arg(TranslateText("Ende"), -20)
                  .arg(TranslateText("Ereignis"), -15)
                  .arg(QStringLiteral("ERR"), -3)
                  .arg(TranslateText("Benutzer"), -10)
                  .arg(TranslateText("Datum"))
           << QString(90, QLatin1Char('-'));
    int karte = 0, mandant = 0, kopf = 0;
    // Needed because karte, mandant and kopf start at 0, values that a first row could hold as
    // well.
    bool erste = true;
    double vorherigesEnde = 0;
    for (; !q.Eof(); q.Next()) {
        const auto i = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsInteger(); };
        const auto d = [&](const char *n) { return q.FieldByName(QLatin1String(n)).AsDateTime(); };
        const double beginn = d("Beginn"), ende = d("Ende");
        bool markiert = false;
        // Within one disc the end is carried on as in ProtokollUeberschneidung; a change of card,
        // tenant or disc starts afresh with this row's end, so the first event of a disc is not
        // marked.
        if (!erste && i("ID_Karte") == karte && i("Mandant") == mandant && i("ID_SBKopf") == kopf) {
            if (SBAuswertung::UeberschneidetVorgaenger(vorherigesEnde, beginn))
                markiert = true;
            else
                vorherigesEnde = ende;
        } else {
            erste = false;
            karte = i("ID_Karte");
            mandant = i("Mandant");
            kopf = i("ID_SBKopf");
            vorherigesEnde = ende;
        }
        zeilen << QStringLiteral("%1 %2 %3 %4  %5 %6 %7 %8 %9 %10 %11")
                      .arg(kopf, -8)
                      .arg(mandant, -8)
                      .arg(karte, -8)
                      .arg(i("ID_Fahrzeug"), -8)
                      .arg(i("ID"), -8)
                      .arg(dateTimeText(beginn), -20)
                      .arg(dateTimeText(ende), -20)
                      .arg(eventText(i("Typ")), -15)
                      .arg(markiert ? QStringLiteral("!!!") : QString(), -3)
                      .arg(q.FieldByName(QStringLiteral("ErfBenutzer")).AsString().trimmed(), -10)
                      .arg(dateTimeText(d("ErfDatum")));
        if (zwischendurch)
            zwischendurch();
    }
    q.Close();
    return true;
}

} // namespace SBImport
