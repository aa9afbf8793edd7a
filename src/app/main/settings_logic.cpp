/*
 * Supplies the choices of the settings dialog, checks them and carries out its save. The functions
 * hold no settings between calls: input comes from the arguments, the settings file, the registry
 * store or the database. Card reader names pass through one normalisation before they are
 * compared, and the port search repeats the single-port test for one number after another. Order
 * matters most in the save: old registry values are read first, the database writes follow inside
 * one transaction, and a failure puts the registry values back before the error is shown. The
 * scanner type and the logbook row come only after the commit.
 */
#include "settings_logic.h"

#include "HvbMain.h"
#include "settings_file.h"
#include "transaction_guard.h"
#include "tu_Logbuch.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "uprddtco.h"
#include "upstproz.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

// Looks up the literal itself, so callers fill %1 or %s after the translation; filling them before
// would change the text that is looked up. The literals hold umlauts and are therefore decoded as
// UTF-8.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** The name without the slot numbers at its end ("… 00 00", "… 0") and without case. */
QString OhneSlotnummern(const QString &name)
{
    // Each removed group is white space followed by one or two digits, and the groups must reach
    // the end of the name. "OMNIKEY CardMan 3x21 00 00" loses both groups, while "OMNIKEY CardMan
    // 3821" keeps its four-digit model number.
    static const QRegularExpression slots(QStringLiteral("(\\s+\\d{1,2})+\\s*$"));
    QString n = name.trimmed();
    n.remove(slots);
    // Inner runs of white space shrink to one blank, so that a different spacing in the settings
    // file or the driver name does not prevent a match.
    return n.simplified().toCaseFolded();
}

} // namespace

// The entries are compared as plain text, so the "x" in "3x21" is a letter and not a wildcard: it
// does not cover "3821", which has its own entry. A closing " 0" does no harm, because the
// comparison strips it like any slot number.
QStringList StandardKartenleserModelle()
{
    return {QStringLiteral("SCM Microsystems Inc. CHIPDRIVE USB SmartCardReader"),
            QStringLiteral("OMNIKEY CardMan 3x21"),
            QStringLiteral("OMNIKEY CardMan 3821"),
            QStringLiteral("OMNIKEY CardMan 4040"),
            QStringLiteral("SCM Microsystems Inc. SCR33x USB Smart Card Reader"),
            QStringLiteral("SmartBoard XX44"),
            QStringLiteral("OMNIKEY CardMan 4321"),
            QStringLiteral("OMNIKEY CardMan 5x21 0"),
            QStringLiteral("Cherry GmbH SmartTerminal XX7X 0"),
            QStringLiteral("SmartTerminal Twin")};
}

QStringList KartenleserModelle()
{
    const QString wert =
        ReadIniString(QStringLiteral("Kartenleser"), QStringLiteral("Modelle"), QString());
    QStringList modelle;
    // SkipEmptyParts drops only parts without any character; the trim test also drops parts made
    // of blanks. A value such as " ; ;" therefore leaves the list empty and brings back the
    // built-in models.
    for (const QString &m : wert.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!m.trimmed().isEmpty())
            modelle << m.trimmed();
    return modelle.isEmpty() ? StandardKartenleserModelle() : modelle;
}

bool IstUnterstuetzterKartenleser(const QString &leser, const QStringList &modelle)
{
    const QString name = OhneSlotnummern(leser);
    if (name.isEmpty())
        return false;
    for (const QString &m : modelle) {
        const QString modell = OhneSlotnummern(m);
        // An empty text is contained in every string, so without the first test a blank model
        // entry would make all readers count as supported.
        if (!modell.isEmpty() && name.contains(modell))
            return true;
    }
    return false;
}

TKartenleserAuswahl filterCardReaders(const QStringList &leser, const QString &gespeichert,
                                      const QStringList &modelle)
{
    // The stored reader goes to the end of the list, so a reader that is present stays ahead of it
    // when the first entry has to be chosen. It passes the same model filter as the others and can
    // drop out again.
    QStringList liste = leser;
    if (!gespeichert.isEmpty() && !liste.contains(gespeichert))
        liste << gespeichert;
    TKartenleserAuswahl a;
    for (const QString &l : liste)
        if (IstUnterstuetzterKartenleser(l, modelle))
            a.Liste << l;
    a.Aktiv = !a.Liste.isEmpty();
    // Calling first() is allowed only because Aktiv means that the list has an entry. With a
    // stored name that is empty or unsupported, the first supported reader is selected: from "Foo
    // 0" and "OMNIKEY CardMan 3821 0" that is the second one.
    if (a.Aktiv)
        a.Auswahl = a.Liste.contains(gespeichert) ? gespeichert : a.Liste.first();
    return a;
}

bool checkVuPort(TDTCOReader &reader, int port, int versuche)
{
    // A number without a device path ends the test before the reader object is touched.
    const QString geraet = ComPortGeraet(port);
    if (geraet.isEmpty())
        return false;
    // The reader keeps the last path set here, so after a success it already points to the port
    // that answered. With `versuche` at 0 or below no test runs and the result is false.
    for (int i = 0; i < versuche; ++i) {
        reader.SetDevicePath(geraet);
        if (reader.TestConnection())
            return true;
    }
    return false;
}

int findVuPort(TDTCOReader &reader, const std::function<bool(int port)> &weiter)
{
    for (int port = 1; port <= 255; ++port) {
        // An empty `weiter` means that nobody is asked and the search runs on. The question comes
        // before the test, so a refusal at port 5 means that ports 1 to 4 were tested and port 5
        // was not. Each silent port costs up to three connection tests.
        if (weiter && !weiter(port))
            return 0;
        if (checkVuPort(reader, port))
            return port;
    }
    return 0;
}

bool TesteFEPortMitMeldung(TDTCOReader &reader, int port)
{
    if (!checkVuPort(reader, port))
        return false;
    // The port number is the only value handed to message 107. A failed test shows nothing here
    // and leaves the next step to the caller.
    ShowUserMessage(107, mtInformation, {mbOK}, {QString::number(port)});
    return true;
}

// With 9090 wanted, port 9091 gives "Port 9091" followed by the note in brackets that 9090 is
// taken. Port 0 gives "nicht gestartet", and the note is added only when `fest` is true; `fest`
// has no influence on the other cases.
QString SupervisorZustand(int port, int gewuenscht, bool fest, bool *warnung)
{
    const QString kopf = Tr("Datenbank-Supervisor") + QStringLiteral(": ");
    const QString belegt = Tr("Port %1 ist von einem anderen Programm belegt").arg(gewuenscht);
    if (warnung)
        *warnung = port != gewuenscht;
    if (port == gewuenscht)
        return kopf + Tr("Port %1").arg(port);
    if (port > 0)
        return kopf + Tr("Port %1").arg(port) + QStringLiteral(" (") + belegt + QLatin1Char(')');
    return kopf + Tr("nicht gestartet") +
           (fest ? QStringLiteral(" (") + belegt + QLatin1Char(')') : QString());
}

QString StandardInternetAdresse()
{
    const QString gesetzt =
        ReadIniString(QStringLiteral("System"), QStringLiteral("InternetAdresse"), QString());
    const QUrl url(gesetzt.trimmed());
    // The setting must carry its scheme: a bare host name has an empty scheme here and falls back
    // to the built-in address. This differs from GetInternetAdresse, which completes such input.
    if (url.isValid() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
        !url.host().isEmpty())
        return url.toString();
    return QStringLiteral("https://www.drovana.de/");
}

QString GetInternetAdresse(const QString &programmVerzeichnis)
{
    const QString datei = QDir(programmVerzeichnis).filePath(QStringLiteral("email.ini"));
    if (!QFileInfo::exists(datei))
        return StandardInternetAdresse();
    const QSettings ini(datei, QSettings::IniFormat);
    const QString wert =
        ini.value(QStringLiteral("Vertriebspartner/Internet")).toString().trimmed();
    // fromUserInput puts http before a bare host name and turns an absolute path into a file URL.
    // The scheme test below has to look at this result and not at the raw text, as only then is a
    // local path recognised and refused.
    const QUrl url = QUrl::fromUserInput(wert);
    const QString schema = url.scheme().toLower();
    if (wert.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (schema != QLatin1String("http") && schema != QLatin1String("https")))
        return StandardInternetAdresse();
    return url.toString();
}

QList<TMandantEintrag> MandantenDesBenutzers(THvbConnection *connection, int benutzerId)
{
    QList<TMandantEintrag> liste;
    // Runs one statement and appends its rows to the captured `liste`. The flag exists because
    // only the first statement has a :Benutzer parameter to bind. The entry takes the number from
    // the column Mandant, not the record ID, although both are selected.
    const auto lies = [&](const QString &sql, bool mitBenutzer) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(sql);
        if (mitBenutzer)
            q.ParamByName(QStringLiteral("Benutzer")).SetAsInteger(benutzerId);
        if (!q.Open())
            return;
        for (; !q.Eof(); q.Next())
            liste.append({q.FieldByName(QStringLiteral("Mandant")).AsInteger(),
                          q.FieldByName(QStringLiteral("Name")).AsString().trimmed()});
    };
    lies(QStringLiteral("Select Mandant.ID, Mandant.Mandant, Mandant.Name from BENUTZERMANDREF "
                        "BenutzerMandRef, MANDANT Mandant Where BenutzerMandRef.ID_Mandant = "
                        "Mandant.ID and BenutzerMandRef.ID_Benutzer = :Benutzer Order By "
                        "Mandant.Mandant "),
         true);
    if (liste.isEmpty())
        lies(QStringLiteral("Select ID, Mandant, Name from MANDANT Order by Mandant"), false);
    return liste;
}

QList<TBenutzerEintrag> BenutzerBisStufe(THvbConnection *connection, int stufe)
{
    QList<TBenutzerEintrag> liste;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Benutzer, Beschreibung, Stufe from BENUTZER Where Stufe "
                            "<= :Stufe Order By Benutzer "));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(stufe);
    // A query that cannot be opened gives an empty list, which the caller cannot tell from a level
    // without users.
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next())
        liste.append({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                      q.FieldByName(QStringLiteral("Benutzer")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("Beschreibung")).AsString().trimmed(),
                      q.FieldByName(QStringLiteral("Stufe")).AsInteger()});
    return liste;
}

bool EinstellungenBearbeitbar(int stufe)
{
    return stufe >= 9000;
}

bool saveTenantSettings(THvbConnection *connection, const QList<int> &mandanten,
                        const TEinstellungsSeiten &seiten, const QString &angemeldeterBenutzer,
                        QString *fehler)
{
    QString grund;
    // An empty tenant list counts as a failure from the start: no page is written, and the call
    // ends in the error branch.
    bool ok = !mandanten.isEmpty();
    // The registry store takes no part in the transaction: its values of these tenants are
    // kept so that a failed save can put them back.
    struct TAlt
    {
        int Aktiv = 0;
        QString Verzeichnis;
    };
    QList<TAlt> alt;
    {
        TRegistryIni r;
        const bool offen = r.OpenKey(tuEinstellungen::RegistrySchluessel(), false);
        // Exactly one entry is added per tenant, even when the key could not be opened, because
        // the restore below pairs alt[i] with mandanten[i].
        for (const int mandant : mandanten) {
            TAlt a;
            if (offen) {
                r.ReadInteger(QStringLiteral("Autoimport_Aktiv_%1").arg(mandant), a.Aktiv);
                r.ReadString(QStringLiteral("Autoimport_Dir_%1").arg(mandant), a.Verzeichnis);
            }
            alt << a;
        }
        r.CloseKey();
    }
    {
        // The guard lives only in this block, so a rollback is finished before the registry is
        // restored and before the message waits for the user. `einstellungen` is declared after it
        // and is therefore destroyed first, while the guard still exists.
        TransactionGuard transaktion(connection);
        ok = ok && !transaktion.beginFailed();
        tuEinstellungen einstellungen(connection);
        einstellungen.BeginneRegistrySammeln();
        // Called after each write. The first error clears `ok`, and every later step tests `ok`,
        // so `grund` keeps the first cause, with the name of the setting in front, as in
        // "EMAIL.SERVER: " and the error text.
        const auto geprueft = [&](const char *was) {
            if (ok && einstellungen.ErsterFehlercode() != 0) {
                ok = false;
                grund = QString::fromLatin1(was) + QStringLiteral(": ") +
                        einstellungen.ErsterFehlertext();
            }
        };
        // The terminal settings live in tenant 0; the window does not show the FTP-Server flag,
        // so the stored one is kept.
        if (ok) {
            TRecEinstellungenTerminal terminal;
            einstellungen.GetTerminalEinstellungen(0, terminal);
            const bool ftp = terminal.FTPServer;
            terminal = seiten.Terminal;
            terminal.Mandant = 0;
            terminal.FTPServer = ftp;
            einstellungen.SetTerminalEinstellungen(terminal);
            geprueft("TERMINAL01");
        }
        // The logbook settings belong to the user, in tenant 0.
        if (ok) {
            TRecEinstellungenLogbuch logbuch = seiten.Logbuch;
            logbuch.Mandant = 0;
            einstellungen.SetLogbuchEinstellungen(logbuch);
            geprueft("LOGBUCH01");
        }
        if (ok) {
            einstellungen.SetEMailServer(seiten.EMail);
            geprueft("EMAIL.SERVER");
        }
        if (ok) {
            TRecEinstellungenMarvenna marvenna = seiten.Marvenna;
            marvenna.Mandant = 0;
            einstellungen.SetEinstellungenMarvenna(marvenna);
            geprueft("MAR_VENNA");
        }
        for (const int mandant : mandanten) {
            if (!ok)
                break;
            // The record carries its own tenant number, so a copy is stamped for each tenant;
            // `seiten` stays as the window delivered it. The setters below take the tenant as an
            // argument instead.
            TRecEinstellungenAllgemein allgemein = seiten.Allgemein;
            allgemein.Mandant = mandant;
            einstellungen.SetEinstellungenAllgemein(allgemein);
            geprueft("ALLGEMEIN01");
            if (!ok)
                break;
            einstellungen.SetTerminlisteAutostart(mandant, seiten.Terminliste);
            geprueft("TERMINLISTE_AUTOSTART");
            if (!ok)
                break;
            einstellungen.SetSBEinstellungen(mandant, seiten.Schaublatt);
            geprueft("SBEINSTELLUNGEN01");
            if (!ok)
                break;
            einstellungen.SetSerienimportFE(mandant, seiten.SerienimportFE);
            geprueft("SERIENIMPORTFE");
            if (!ok)
                break;
            einstellungen.SetZeitGruppen(mandant, seiten.Sprache, seiten.ZeitGruppen);
            geprueft("SONSTIGEZEIT");
            if (!ok)
                break;
            einstellungen.SetTMServer(mandant, seiten.TMServer);
            geprueft("TM_SERVER");
        }
        // The collection is ended on the failure path too, and before the commit. A commit that
        // fails afterwards is still covered, since it clears `ok` and the old registry values are
        // then written back.
        einstellungen.endRegistryCollection();
        if (ok && !transaktion.commit()) {
            ok = false;
            grund = transaktion.errorText();
        }
        // Without commit the guard rolls every tenant back.
    }
    if (!ok) {
        TRegistryIni r;
        if (r.OpenKey(tuEinstellungen::RegistrySchluessel(), true)) {
            for (int i = 0; i < mandanten.size(); ++i) {
                r.WriteInteger(QStringLiteral("Autoimport_Aktiv_%1").arg(mandanten[i]),
                               alt[i].Aktiv);
                r.WriteString(QStringLiteral("Autoimport_Dir_%1").arg(mandanten[i]),
                              alt[i].Verzeichnis);
            }
        }
        r.CloseKey();
        if (fehler)
            *fehler = grund;
        ShowUserMessage(
            Tr("Einstellungen wurden nicht gespeichert: %s").replace(QStringLiteral("%s"), grund),
            mtError, {mbOK});
        return false;
    }
    // A new object is needed, as the one used for the save ended with its block. From here on the
    // tenants' settings are committed, and nothing below changes the result.
    tuEinstellungen(connection).SetScannertyp(seiten.Scannertyp);
    tuLogbuch logbuch(connection);
    // An empty tenant list has already returned above, so first() has an element. One row is
    // written, under the first tenant, however many tenants were saved.
    logbuch.Mandant = mandanten.first();
    logbuch.Benutzer = angemeldeterBenutzer;
    logbuch.Bereich = QStringLiteral("ALLGEMEIN");
    logbuch.Stufe = 10;
    logbuch.Meldung = Tr("Einstellungen geändert von Benutzer %s")
                          .replace(QStringLiteral("%s"), angemeldeterBenutzer);
    logbuch.InsertMeldung();
    return true;
}

int FrageArchivierungsortNachSpeichern(int geladenerOrt, int neuerOrt)
{
    // An unchanged place and a number outside 0 to 2 ask nothing, so the default branch below can
    // only mean place 2.
    if (neuerOrt == geladenerOrt || neuerOrt < 0 || neuerOrt > 2)
        return 0;
    const auto frage = [](const char *text) {
        return ShowUserMessage(Tr(text), mtConfirmation, {mbYes, mbNo}) == mrYes;
    };
    const auto hinweis = [] {
        ShowUserMessage(Tr("Hinweis: Sie können die \"Reorganisation Archiv\" auch über das Menü "
                           "Daten -> Reorganisation -> Archivverwaltung aufrufen !"),
                        mtInformation, {mbOK});
    };
    switch (neuerOrt) {
    case 0:
        return frage("Sie haben für die Archivierung \"nur Archiv\" gewählt, die Digitalen "
                     "Dateien sind jedoch noch nicht ausgespielt worden. Soll der Export in ein "
                     "Verzeichnis jetzt durchgeführt werden ?")
                   ? 2
                   : 0;
    case 1:
        // Only a move from 0 to 1 asks. From 2 to 1 the && skips the question, and the hint
        // appears at once.
        if (geladenerOrt == 0 &&
            frage("Sie haben für die Archivierung \"nur Datenbank\" gewählt, die Digitalen "
                  "Dateien sind jedoch noch nicht übernommen worden. Soll die Übernahme jetzt "
                  "durchgeführt werden ?"))
            return 1;
        hinweis();
        return 0;
    default:
        // The loaded place selects the wording alone: 0 to 2 asks about taking over, 1 to 2 about
        // exporting. A Yes returns 3 in both cases.
        if (frage(geladenerOrt == 0
                      ? "Sie haben für die Archivierung \"Archiv und Datenbank\" gewählt, die "
                        "Digitalen Dateien sind jedoch noch nicht übernommen worden. Soll die "
                        "Übernahme jetzt durchgeführt werden ?"
                      : "Sie haben für die Archivierung \"Archiv und Datenbank\" gewählt, die "
                        "Digitalen Dateien sind jedoch noch nicht ausgespielt worden. Soll der "
                        "Export in ein Verzeichnis jetzt durchgeführt werden ?"))
            return 3;
        hinweis();
        return 0;
    }
}

// Index is the scanner's own number and not its row: the second row carries 5. A selected row must
// be translated through Index.
QList<TScannerEintrag> AngeboteneScanner()
{
    // "Plustek Unicsan T5" (8) is in the scanner table but not offered.
    return {{QStringLiteral("Plustek Mobile OpticSlim M12"), 0},
            {QStringLiteral("Plustek OpticSlim 2400+"), 5},
            {QStringLiteral("Plustek OpticSlim 2420"), 6},
            {QStringLiteral("Plustek OpticSlim 2420+"), 7},
            {QStringLiteral("Plustek PL806"), 11},
            {QStringLiteral("Plustek OpticSlim 2600"), 12}};
}

bool startScannerMaintenance(bool reinigen, QString *fehler)
{
    QString programm;
    bool gelesen = false;
    {
        TRegistryIni r;
        if (r.OpenKey(QStringLiteral("SOFTWARE\\Scanner Information\\usb"), false))
            gelesen = r.ReadString(QStringLiteral("CALIBRATING PROGRAM"), programm);
        r.CloseKey();
    }
    // An empty text stands for success, so `fehler` is also cleared when the program ran. The
    // tests go from the registry value to the file and then to the start, and a start that fails
    // gives the same message 196 as a missing file.
    QString text;
    if (!gelesen)
        text = MessageText(197);
    else if (programm.trimmed().isEmpty() || !QFileInfo(programm.trimmed()).isFile())
        text = MessageText(196);
    else if (!StartAndWait(programm.trimmed(),
                           {reinigen ? QStringLiteral("Clean") : QStringLiteral("Calibration")}))
        text = MessageText(196);
    if (fehler)
        *fehler = text;
    return text.isEmpty();
}
