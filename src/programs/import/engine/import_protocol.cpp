/*
 * Turns the import settings into readable protocol lines, works out which folder and files a run
 * uses, and saves the finished protocol. The head is built from label lines whose choices are
 * looked up by number in short lists of texts. Saving shortens overlong lines first, then tries
 * the import folder and after it the program folder. Folder mode (Typ 0) and single-file mode are
 * told apart in the same way for the head, the folder and the file list, so a change to one has to
 * be made in all three.
 */
#include "import_protocol.h"

#include "exchange_file.h"
#include "private_files.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The setting's number is an index into the texts, so their order carries the meaning: file status
// 1 gives "umbenennen". A number outside the list, negative ones included, gives an empty text
// instead of a read past the end.
QString auswahl(int wert, std::initializer_list<const char *> texte)
{
    if (wert < 0 || wert >= int(texte.size()))
        return QString();
    return TranslateText(QString::fromUtf8(texte.begin()[wert]));
}

QString tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

bool schreibe(const QString &pfad, const QStringList &zeilen)
{
    QFile f(pfad);
    // NewOnly: a log of the same moment is never overwritten. The log names drivers and
    // vehicles: its owner's alone.
    if (!OpenPrivate(f, QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray text = (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // A short write or a failed flush counts as failure. QFile buffers its output, so without the
    // flush a full disk could go unnoticed here.
    return f.write(text) == text.size() && f.flush();
}

} // namespace

QString MandantAusText(int mandant)
{
    return auswahl(mandant, {"Schnittstelle", "Anmeldung", "Auswahl"});
}

QString VarianteText(int variante)
{
    return auswahl(variante, {"Schaublätter", "Schaublätter/Sonstige Zeiten/Digitale Daten",
                              "Sonstige Zeiten (ORLIX-Format)"});
}

QString ModusText(int modus)
{
    return auswahl(modus, {"Manuell starten", "Automatisch starten", "Zeitgesteuert"});
}

QString DateiStatusText(int status)
{
    return auswahl(status, {"nicht ändern", "umbenennen", "löschen"});
}

QString ProtokollLabel(const QString &label, const QString &wert)
{
    // "Fahrer" has 6 characters, so 29 dots follow it before the colon.
    return QStringLiteral("%1: %2").arg(PadRight(label, u'.', 35), wert);
}

QStringList ProtokolliereKopf(const ProtokollKopfDaten &d)
{
    const TRecImpEinstellungen &e = d.Einstellungen;
    QStringList p;
    p << QStringLiteral("%1 %2 %3")
             .arg(d.Fenstertitel, tr("vom"),
                  FormatDateTimePattern(GetDatumZeitSekFormat(), d.Jetzt))
      << QString();
    QString benutzer = d.Benutzer + u' ' + d.Nachname;
    if (!d.Vorname.isEmpty())
        benutzer += QStringLiteral(", ") + d.Vorname;
    p << ProtokollLabel(tr("Benutzer"), benutzer);
    p << ProtokollLabel(tr("Datenbank"), d.Datenbank);
    p << ProtokollLabel(tr("Version"),
                        QStringLiteral("%1 / %2").arg(d.Programmversion).arg(d.DBVersion))
      << QString();
    p << tr("Einstellungen");
    p << ProtokollLabel(tr("Mandant aus"), MandantAusText(e.Mandant));
    p << ProtokollLabel(tr("Variante"), VarianteText(e.Variante));
    p << tr("Umfang");
    p << ProtokollLabel(tr("Mandanten"), JaNeinText(e.Mandanten));
    p << ProtokollLabel(tr("Fahrer"), JaNeinText(e.Fahrer));
    p << ProtokollLabel(tr("Fahrzeuge"), JaNeinText(e.Fahrzeug));
    p << ProtokollLabel(tr("Schaublätter"), JaNeinText(e.Schaublatt));
    p << ProtokollLabel(QStringLiteral("- %1").arg(tr("Bitmaps")), JaNeinText(e.SchaublattBmp));
    p << ProtokollLabel(tr("Modus"), ModusText(e.Modus));
    // The time of day is shown for mode 2 only, the immediate start for modes 1 and 2, and closing
    // the program for mode 1 only.
    if (e.Modus == 2)
        p << ProtokollLabel(tr("Uhrzeit"),
                            FormatDateTimePattern(GetZeitSekFormat(), e.ModusUhrzeit));
    if (e.Modus == 1 || e.Modus == 2)
        p << ProtokollLabel(tr("Sofort starten"), JaNeinText(e.ModusStart == 1));
    if (e.Modus == 1)
        p << ProtokollLabel(tr("Programm beenden"), JaNeinText(e.ModusClose == 1));
    if (e.Typ == 0)
        p << ProtokollLabel(tr("Importverzeichnis"), e.Verzeichnis);
    else
        p << ProtokollLabel(tr("Importdatei"),
                            e.DateiVariante[std::size_t(qBound(0, e.Variante, 2))]);
    p << ProtokollLabel(tr("Status"),
                        QStringLiteral("%1 %2").arg(tr("Datei(en) nach erfolgreichem Import"),
                                                    DateiStatusText(e.Status)));
    p << ProtokollLabel(tr("Doppelte Datensätze ignorieren"), JaNeinText(e.Index == 1))
      << QString();
    // With setting 0 the tenant comes from the records, so there is no single one to name.
    // Otherwise its number is padded to four digits: 7 is shown as "0007".
    if (e.Mandant != 0) {
        p << tr("Anzahl");
        p << ProtokollLabel(d.MandantLabel, QStringLiteral("%1 %2")
                                                .arg(d.MandantNummer, 4, 10, QLatin1Char('0'))
                                                .arg(d.MandantName));
        p << QString();
    }
    return p;
}

QString GetImportVerzeichnis(const TRecImpEinstellungen &e)
{
    // The clamp keeps an unknown variant within slots 0 to 2: -1 reads slot 0 and 7 reads slot 2.
    QString ordner =
        e.Typ == 0
            ? e.Verzeichnis
            : QFileInfo(e.DateiVariante[std::size_t(qBound(0, e.Variante, 2))]).absolutePath();
    // An empty folder stays empty instead of becoming "/", which lets SpeichereProtokoll skip it
    // rather than write to the root.
    if (!ordner.isEmpty() && !ordner.endsWith(u'/'))
        ordner += u'/';
    return ordner;
}

QStringList GetImportDateien(const TRecImpEinstellungen &e)
{
    if (e.Typ == 0)
        return ImportDateien(e.Verzeichnis);
    const QString datei = e.DateiVariante[std::size_t(qBound(0, e.Variante, 2))];
    return datei.isEmpty() ? QStringList() : QStringList{datei};
}

QStringList BegrenzteProtokollzeilen(const QStringList &zeilen)
{
    QStringList out;
    out.reserve(zeilen.size());
    // A line of exactly 1000 characters stays whole. One of 1200 keeps its first 1000 and ends in
    // " ... (1200 Zeichen)", so the saved line is slightly longer than the limit.
    for (const QString &z : zeilen)
        out << (z.size() <= ProtokollZeileMax
                    ? z
                    : z.left(ProtokollZeileMax) +
                          QStringLiteral(" ... (%1 Zeichen)").arg(z.size()));
    return out;
}

QString SpeichereProtokoll(const QStringList &protokoll, const TRecImpEinstellungen &einstellungen,
                           const QString &programmOrdner, TDateTime jetzt)
{
    if (protokoll.isEmpty())
        return QString();
    const QString name = GetProtokollDateiname(jetzt);
    // Both attempts use the same file name. If the log of that moment already exists in the import
    // folder, the new one goes to the program folder.
    for (const QString &ordner : {GetImportVerzeichnis(einstellungen), programmOrdner}) {
        if (ordner.isEmpty())
            continue;
        const QString pfad = QDir(ordner).filePath(name);
        if (schreibe(pfad, BegrenzteProtokollzeilen(protokoll)))
            return pfad;
    }
    return QString();
}
