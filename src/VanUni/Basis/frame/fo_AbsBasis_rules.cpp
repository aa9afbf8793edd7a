/*
 * Holds decisions of the base form that need no widget: cleaning error texts, choosing which
 * stored placement values apply, writing a logbook row, naming the placement file, formatting an
 * unexpected error and checking the service password. The functions keep no state and do not call
 * one another. They work from their arguments and, where tables are involved, an optional
 * connection.
 */
#include "fo_AbsBasis_rules.h"

#include "tu_Benutzer.h"
#include "tu_Logbuch.h"
#include "tu_Properties.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFileInfo>

QString FehlerlistenText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QString();
    // Translated before the breaks go, so the lookup gets the text as the caller wrote it. Pairs
    // are replaced ahead of single characters, so "a\r\nb" becomes "a b" with one blank rather
    // than two.
    QString t = TranslateText(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QStringLiteral("\n\r"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

FormStatePlacement PlacementFromRow(const TRecProperties &row, bool dialogBorder, int currentState,
                                    int screenWidth, int screenHeight)
{
    FormStatePlacement p;
    // A dialog is judged by the state it has now, a resizable window by the stored one.
    int state = currentState;
    if (!dialogBorder) {
        p.SetState = true;
        p.WindowState = row.VWindowState;
        state = row.VWindowState;
    }
    if (state != wsNormal)
        return p;
    if (row.VTop < 0 || row.VLeft < 0)
        return p;
    // The stored rectangle must fit the screen, also for a dialog that takes only its position.
    if (qint64(row.VLeft) + row.VWidth > screenWidth ||
        qint64(row.VTop) + row.VHeight > screenHeight)
        return p;
    // Reached only by a rectangle that fits: on a screen 1920 wide, left 1800 with width 640 ends
    // at 2440 and has already returned above with at most the state set.
    p.SetPosition = true;
    p.Top = row.VTop;
    p.Left = row.VLeft;
    if (!dialogBorder && row.VWidth > 0 && row.VHeight > 0) {
        p.SetSize = true;
        p.Width = row.VWidth;
        p.Height = row.VHeight;
    }
    return p;
}

bool WriteLogbuchEintrag(int Mandant, const QString &Benutzer, int Stufe, const QString &Meldung,
                         const QString &Bereich, THvbConnection *connection)
{
    try {
        tuLogbuch logbuch(connection);
        logbuch.Mandant = Mandant;
        logbuch.Benutzer = Benutzer;
        logbuch.Bereich = Bereich;
        logbuch.Meldung = Meldung;
        logbuch.Stufe = Stufe;
        return logbuch.InsertMeldung();
    } catch (...) {
        return false;
    }
}

QString FormPlacementDatei(const QString &programFile)
{
    if (!programFile.contains(QStringLiteral("Nolvo")) &&
        !programFile.contains(QStringLiteral("_VPN"), Qt::CaseInsensitive))
        return QString();
    // Just the last extension is dropped: "C:/app/drovana_vpn.exe" gives
    // "C:/app/drovana_vpnFP.INI".
    const QFileInfo info(programFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("FP.INI"));
}

QString ApplicationExceptionText(const QString &message, std::uintptr_t address)
{
    // The low 32 bits are shown, padded to eight digits: 0x1A2B3C4D5E gives 2B3C4D5E and 0x1A2B
    // gives 00001A2B. Upper case applies to the number alone, not to the message.
    return QStringLiteral("DRO|VANA ") + TranslateText(QStringLiteral("Fehler!")) +
           QStringLiteral("\r\n") + TranslateText(QStringLiteral("Adresse")) +
           QStringLiteral(": ") +
           QStringLiteral("%1").arg(quint32(address), 8, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral(" => ") + message;
}

bool ServicePasswortPasst(const QString &Benutzer, const QString &Passwort,
                          THvbConnection *connection)
{
    // A blank user or an empty password is refused before the user table is asked. Below, the
    // level is looked at only after the password check has succeeded.
    if (Benutzer.trimmed().isEmpty() || Passwort.isEmpty())
        return false;
    tuBenutzer benutzer(connection);
    // As at the login, the password counts in upper case; the level comes from the table, not
    // from the window's copy of the user.
    return benutzer.PruefeAnmeldung(Benutzer, Passwort.left(30).toUpper()) > 0 &&
           benutzer.Rec.Stufe >= ServiceModusStufe;
}
