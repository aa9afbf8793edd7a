/*
 * Turns the criteria of a search into one parameterised statement, runs it and returns the
 * matching archive rows as list entries that point to a file on disk. BaueSQL writes the text and
 * SucheDateien binds the values, so both derive the ID lists and the scope rules from the same
 * helpers and must stay in step. For the archive places 1 and 2 the search also writes the copy
 * stored in the row to disk, which makes it more than a read. KopiereDatei later takes one of
 * these entries and copies it out, from its folder or again from its row, depending on the archive
 * place.
 */
#include "fo_AuswahlArchivdateien_logic.h"

#include "HvbMain.h"
#include "app_config.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace ArchiveMail {

namespace {

// An empty folder stays empty: a slash added to it would turn "no folder" into the root directory.
QString WithSlash(const QString &dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')))
        return dir;
    return dir + QLatin1Char('/');
}

// Only placeholders go into the text, the IDs are bound later under the same numbers. For the
// column ID_Karte, the prefix Karte and two IDs it gives " and (ID_Karte = :Karte0 or ID_Karte =
// :Karte1)". An empty list would leave an empty bracket, so callers test for that first.
QString IdCondition(const char *column, const char *prefix, const QList<int> &ids)
{
    QStringList alternatives;
    for (int i = 0; i < ids.size(); ++i)
        alternatives << QStringLiteral("%1 = :%2%3")
                            .arg(QString::fromLatin1(column), QString::fromLatin1(prefix))
                            .arg(i);
    return QStringLiteral(" and (") + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// BaueSQL and SucheDateien both ask this, so a :Karte parameter is bound exactly when the
// statement contains it. FahrzeugAuswahlAktiv does the same for :Fahrzeug.
bool KartenAuswahlAktiv(const Auswahl &a)
{
    return a.Umfang == 0 || a.Umfang == 2;
}
bool FahrzeugAuswahlAktiv(const Auswahl &a)
{
    return a.Umfang == 0 || a.Umfang == 1;
}

} // namespace

// Both ends are inclusive, as they feed a "between". A scope other than 1 and 2 gets the full
// range 0 to 9.
void UmfangHerkunft(int umfang, int &von, int &bis)
{
    switch (umfang) {
    case 1:
        von = 7, bis = 8;
        break;
    case 2:
        von = 3, bis = 6;
        break;
    default:
        von = 0, bis = 9;
    }
}

QString HerkunftText(int herkunft)
{
    static const char *const texts[] = {"n/a",    "SB-FMS",   "SB-Sca",  "CR",       "CR-Datei",
                                        "C",      "C-Datei",  "M",       "M-Datei",  "Manuell",
                                        "FormVS", "Ausdruck", "S-Datei", "GPS-Daten"};
    // The origin number is the index into the table, so the order of the texts must not change. A
    // number outside 0 to 13 gives an empty text instead of reading past the end.
    if (herkunft < 0 || herkunft >= int(std::size(texts)))
        return QString();
    return TranslateText(QString::fromLatin1(texts[herkunft]));
}

// Pieces are trimmed and those that are not numbers are dropped: "12; x;;7" gives 12 and 7.
// Duplicates stay and get a placeholder each.
QList<int> GewaehlteIDs(const QString &text)
{
    QList<int> ids;
    for (const QString &piece : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = piece.trimmed().toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

QString BaueSQL(const Auswahl &a)
{
    // A row fits the period when its activity starts in it, ends in it or spans it completely, or
    // when its archive date lies in it. Each use of a bound has its own numbered parameter, 1 to
    // 4, which SucheDateien fills in a loop.
    QString sql = QStringLiteral(
        "select ID, Herkunft, Dateiname, Dateipfad, AktivitaetVon, AktivitaetBis, ArchivDatum, "
        "DTCODatei from Archivdateien where (Mandant = :Mandant) and ((AktivitaetVon between "
        ":AktivitaetVon1 and :AktivitaetBis1)   or (AktivitaetBis between :AktivitaetVon2 and "
        ":AktivitaetBis2)   or (AktivitaetVon < :AktivitaetVon3 and AktivitaetBis > "
        ":AktivitaetBis3)   or (ArchivDatum   between :AktivitaetVon4 and :AktivitaetBis4) ) and "
        "(Herkunft between :HerkunftVon and :HerkunftBis) ");
    // The card and vehicle brackets narrow the origin range further. Scope 2 allows 3 to 6 by
    // range, but only 3 and 6 pass the card bracket; scope 0 leaves 3, 6, 7 and 8. Chosen drivers
    // restrict the card bracket alone, so with scope 0 the vehicle files still all appear.
    QString karte = QStringLiteral("((Herkunft = 3 or Herkunft = 6)");
    const QList<int> fahrer = GewaehlteIDs(a.FahrerIDs);
    if (KartenAuswahlAktiv(a) && !fahrer.isEmpty())
        karte += IdCondition("ID_Karte", "Karte", fahrer);
    karte += QLatin1Char(')');
    QString fahrzeug = QStringLiteral("((Herkunft = 7 or Herkunft = 8)");
    const QList<int> fahrzeuge = GewaehlteIDs(a.FahrzeugIDs);
    if (FahrzeugAuswahlAktiv(a) && !fahrzeuge.isEmpty())
        fahrzeug += IdCondition("ID_Fahrzeug", "Fahrzeug", fahrzeuge);
    fahrzeug += QLatin1Char(')');
    sql += QStringLiteral(" and ( ") + karte + QStringLiteral(" or ") + fahrzeug +
           QStringLiteral(" ) ");
    sql += QStringLiteral("order by Herkunft, Dateiname, Dateipfad, ID ");
    return sql;
}

bool SucheDateien(THvbConnection *connection, const Auswahl &a, std::vector<TObjDatei> &dateien,
                  QString &fehler)
{
    dateien.clear();
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(BaueSQL(a));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
    // The period covers whole days: the time of day is cut from both ends and the last day then
    // runs to its end.
    const TDateTime von = std::floor(a.Von);
    const TDateTime bis = std::floor(a.Bis) + EndOfDayTime();
    for (int i = 1; i <= 4; ++i) {
        q.ParamByName(QStringLiteral("AktivitaetVon%1").arg(i)).SetAsDateTime(von);
        q.ParamByName(QStringLiteral("AktivitaetBis%1").arg(i)).SetAsDateTime(bis);
    }
    int herkunftVon = 0, herkunftBis = 0;
    UmfangHerkunft(a.Umfang, herkunftVon, herkunftBis);
    q.ParamByName(QStringLiteral("HerkunftVon")).SetAsInteger(herkunftVon);
    q.ParamByName(QStringLiteral("HerkunftBis")).SetAsInteger(herkunftBis);
    const QList<int> fahrer = GewaehlteIDs(a.FahrerIDs);
    if (KartenAuswahlAktiv(a))
        for (int i = 0; i < fahrer.size(); ++i)
            q.ParamByName(QStringLiteral("Karte%1").arg(i)).SetAsInteger(fahrer[i]);
    const QList<int> fahrzeuge = GewaehlteIDs(a.FahrzeugIDs);
    if (FahrzeugAuswahlAktiv(a))
        for (int i = 0; i < fahrzeuge.size(); ++i)
            q.ParamByName(QStringLiteral("Fahrzeug%1").arg(i)).SetAsInteger(fahrzeuge[i]);
    // The folder for entries whose own folder does not hold the file: the e-mail working directory
    // for archive place 1, else the tenant's archive directory.
    const QString fallback = WithSlash(ExpandProgramPath(
        ExpandArchivPfad(a.Archivierungsort == 1 ? a.EMailVerzeichnis : a.ArchivVerzeichnis)));
    if (!q.Open()) {
        // The reason is set here alone and left untouched on success, so a caller may also judge
        // the result by an empty text.
        fehler = q.LastErrorText();
        return false;
    }
    while (!q.Eof()) {
        TObjDatei d;
        d.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        d.Herkunft = q.FieldByName(QStringLiteral("Herkunft")).AsInteger();
        d.Dateiname = q.FieldByName(QStringLiteral("Dateiname")).AsString().trimmed();
        d.AktivitaetVon = q.FieldByName(QStringLiteral("AktivitaetVon")).AsDateTime();
        d.AktivitaetBis = q.FieldByName(QStringLiteral("AktivitaetBis")).AsDateTime();
        d.ArchivDatum = q.FieldByName(QStringLiteral("ArchivDatum")).AsDateTime();
        // Only a bare name: a row never names a file outside its folder.
        if (QFileInfo(d.Dateiname).fileName() != d.Dateiname)
            d.Dateiname = QFileInfo(d.Dateiname).fileName();
        d.Verzeichnis = WithSlash(ExpandProgramPath(
            ExpandArchivPfad(q.FieldByName(QStringLiteral("Dateipfad")).AsString().trimmed())));
        if (a.Archivierungsort == 1 || a.Archivierungsort == 2) {
            const QByteArray stored = GetDTCODateiStream(q);
            // The stored copy is written where the entry will look for it: for place 1 into the
            // fallback folder, for place 2 into the row's own folder. A file already there is kept
            // and not overwritten.
            if (!stored.isEmpty() && !d.Dateiname.isEmpty()) {
                const QString target =
                    (a.Archivierungsort == 1 ? fallback : d.Verzeichnis) + d.Dateiname;
                if (!QFileInfo::exists(target)) {
                    QDir().mkpath(QFileInfo(target).path());
                    QFile out(target);
                    if (out.open(QIODevice::WriteOnly))
                        out.write(stored);
                }
            }
        }
        // The row's own folder wins if the file is there. This test must come after the stored
        // copy is written and before Vorhanden is set, because both settle which path GetDateiname
        // gives.
        if (!QFileInfo::exists(d.GetDateiname()))
            d.Verzeichnis = fallback;
        d.Vorhanden = !d.Dateiname.isEmpty() && QFileInfo::exists(d.GetDateiname());
        dateien.push_back(d);
        q.Next();
    }
    return true;
}

bool KopiereDatei(THvbConnection *connection, int archivierungsort, const TObjDatei &datei,
                  const QString &datenarchiv)
{
    const QString target = QDir(datenarchiv).filePath(datei.Dateiname);
    if (datei.Dateiname.isEmpty())
        return false;
    // Places 0 and 2 copy from the path the search settled on. Place 1 reads the row again by its
    // ID and needs no file on disk.
    if (archivierungsort != 1)
        return CopyFileBuffered(datei.GetDateiname(), target, 1024, false);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("select DTCODatei from Archivdateien where ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(datei.ID);
    if (!q.Open() || q.Eof())
        return false;
    const QByteArray stored = GetDTCODateiStream(q);
    if (stored.isEmpty())
        return false;
    QFile out(target);
    // A short write, for example on a full disk, counts as a failure too.
    return out.open(QIODevice::WriteOnly) && out.write(stored) == stored.size();
}

} // namespace ArchiveMail
