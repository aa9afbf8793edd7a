/*
 * Prepares what a list of recorded checks needs: it turns settings and user into the query filter,
 * formats rows and counts for display, and carries out the changes to marked rows. The functions
 * keep no state between calls. Deleting and late acceptance go through the table classes on the
 * caller's connection, and the acceptance changes check and card under one transaction.
 */
#include "un_FSVorgaenge.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "transaction_guard.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QDateTime>

TFSVorgangFilter VorgangFilter(const TEinstellRec &e, bool administrator, const QString &benutzer,
                               int mandant, int code)
{
    TFSVorgangFilter f;
    f.Mandant = mandant;
    f.Vorgang = code;
    // A user who is no administrator is filtered by his own name whatever the settings say; an
    // administrator gets the name from the settings, which counts only when the filter is ticked.
    f.NachBenutzer = e.FilterBenutzer != 0 || !administrator;
    f.Benutzer = administrator ? e.FilterBenutzerName : benutzer;
    f.NachDatum = e.FilterDatum != 0;
    f.Von = e.DatumVon;
    f.Bis = e.DatumBis;
    return f;
}

QString BemerkungAnzeige(const QString &bemerkung)
{
    QStringList teile = bemerkung.split(QLatin1Char('|'));
    // A closing separator leaves an empty last part: "A|B|" shows as "A, B", not "A, B, ".
    if (!teile.isEmpty() && teile.last().isEmpty())
        teile.removeLast();
    return teile.join(QStringLiteral(", "));
}

QString FahrerAnzeige(const TFSVorgangZeile &z)
{
    if (z.Nachname.isEmpty() && z.Vorname.isEmpty())
        return QString();
    return z.Nachname + QStringLiteral(", ") + z.Vorname;
}

QString ErfDatumAnzeige(double erfDatum)
{
    // In Qt's format MM is the month and mm the minute.
    return DateTimeToQDateTime(erfDatum).toString(QStringLiteral("dd.MM.yy hh:mm"));
}

QStringList StatistikZeilen(const std::map<int, int> &anzahl)
{
    QStringList zeilen;
    for (const auto &[code, n] : anzahl) {
        const QString text = VorgangText(code);
        // Codes without a text get no line; a count of 7 is padded to "0007".
        if (!text.isEmpty())
            zeilen
                << QStringLiteral("%1 %2").arg(n, 4, 10, QLatin1Char('0')).arg(TranslateText(text));
    }
    return zeilen;
}

QString MarkiertText(int anzahl)
{
    if (anzahl <= 0)
        return QString();
    if (anzahl == 1)
        return TranslateText(QStringLiteral("1 Vorgang markiert"));
    return FillMessage(TranslateText(QStringLiteral("%d Vorgänge markiert")),
                       {QString::number(anzahl)});
}

int LoescheMarkierte(THvbConnection *connection, int mandant, const std::vector<int> &ids, int code,
                     const QString &benutzer)
{
    tuEditFSSichtkontrolle tabelle(connection);
    const int n = tabelle.deleteChecks(mandant, ids);
    // code only names the checks in the logbook text; which rows go is decided by ids alone.
    if (n > 0)
        WriteLogbuchEintrag(mandant, benutzer, 0,
                            FillMessage(TranslateText(QStringLiteral("Vorgänge (%s) gelöscht")),
                                        {TranslateText(VorgangText(code))}),
                            QStringLiteral("ALLGEMEIN"), connection);
    return n;
}

bool NachtraeglichAkzeptieren(THvbConnection *connection, int mandant, int id, int idKarte,
                              const QString &benutzer, const QString *uid, double jetzt,
                              QString &fehler)
{
    // The guard comes before both writes, and every failure returns before commit, so a check is
    // not accepted without its card being updated.
    TransactionGuard transaktion(connection);
    if (transaktion.beginFailed()) {
        fehler = transaktion.errorText();
        return false;
    }
    tuEditFSSichtkontrolle tabelle(connection);
    if (!tabelle.setAcceptedLater(mandant, id, idKarte, benutzer.trimmed(), jetzt)) {
        fehler = tabelle.GetFehlertext();
        return false;
    }
    tuKarten karten(connection);
    // The card gets the same time and trimmed user name as the check, so the two records agree.
    if (!karten.setLicenceCheckSettings(idKarte, benutzer.trimmed(), jetzt, uid)) {
        fehler = karten.GetFehlertext();
        return false;
    }
    if (!transaktion.commit()) {
        fehler = transaktion.errorText();
        return false;
    }
    return true;
}

TZuordnung KarteZuordnenArt(const QString &vorgangRFID, const QString &kartenRFID)
{
    // Tested first, so a card without a tag takes the check's without a question. Otherwise the
    // trimmed tags are compared exactly, including upper and lower case.
    if (kartenRFID.trimmed().isEmpty())
        return TZuordnung::MitUID;
    return kartenRFID.trimmed() == vorgangRFID.trimmed() ? TZuordnung::OhneUID : TZuordnung::Frage;
}
