#include "fo_Logbuch_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <algorithm>
#include <array>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString KeineAuswahl()
{
    return Tr("Keine Auswahl (alle Daten)");
}

bool IstAdministrator(int stufe)
{
    return stufe >= 9000;
}

bool EnthaeltGross(const QStringList &liste, const QString &wert)
{
    const QString gross = wert.toUpper();
    return std::any_of(liste.cbegin(), liste.cend(),
                       [&gross](const QString &s) { return s.toUpper() == gross; });
}

} // namespace

const std::array<LogbuchBereich, 21> &LogbuchBereiche()
{
    static const std::array<LogbuchBereich, 21> bereiche = {{
        {"Datenbank", "DATABASE"},
        {"Edit Benutzer", "EDITUSER"},
        {"Login", "LOGIN"},
        {"Datensicherung", "BACKUP"},
        {"Datenrücksicherung", "RESTORE"},
        {"Datenbankreorganisation", "DBREORG"},
        {"Datenreorganisation", "DATAREORG"},
        {"Datentransfer", "TRANSFER"},
        {"Aktualisierung Whitelist", "UPDWHITELIST"},
        {"Umbuchen", "UMBUCHEN"},
        {"Fahrerkarte gelöscht", "DELETEKARTE"},
        {"Kontrollkarten-Reorganisation", "CONTROLCARDREORG"},
        {"Schaublatt-Events automatisch gelöscht", "DELETESBEVENTSAUTO"},
        {"Schaublatt-Events manuell gelöscht", "DELETESBEVENTSMANUELL"},
        {"Fahrerkarten-Druck", "DRUCK"},
        {"Allgemein", "ALLGEMEIN"},
        {"Logbuch-Reorganisation", "DELETELOGBUCH"},
        {"Importieren Texte", "IMPORTTEXTE"},
        {"Importieren Vorschriften", "IMPORTVORSCHRIFTEN"},
        {"FleetBoard", "FLEETBOARD"},
        {"Container", "CONTAINER"},
    }};
    return bereiche;
}

QString LogbuchBereichText(const QString &code)
{
    const QString gross = code.toUpper();
    for (const LogbuchBereich &b : LogbuchBereiche())
        if (gross == QLatin1String(b.Code))
            return Tr(b.Text);
    return code;
}

const std::array<LogbuchStufe, 5> &LogbuchStufen()
{
    // The last class is labelled "9000" but holds every level from 100 up.
    static const std::array<LogbuchStufe, 5> stufen = {{
        {"00-09 %s", "Hinweis", 0, 9},
        {"10-19 %s", "Info", 10, 19},
        {"20-29 %s", "Warnung", 20, 29},
        {"30-99 %s", "Fehler!", 30, 99},
        {"9000  %s", "Sonstige", 100, 9999},
    }};
    return stufen;
}

QString LogbuchZelle(const LogbuchZeile &zeile, int spalte)
{
    switch (spalte) {
    case 0:
        return HvbMain::DateTimeToReading(zeile.DatumZeit)
            .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case 1:
        return QString::number(zeile.Mandant);
    case 2:
        return zeile.Benutzer;
    case 3:
        return LogbuchBereichText(zeile.Bereich);
    case 4:
        return TranslateText(
            QString::fromUtf8(LogbuchStufen()[std::size_t(LogbuchStufenKlasse(zeile.Stufe))].Name));
    case 5:
        return zeile.Meldung;
    default:
        return QString();
    }
}

QStringList LogbuchSpaltentitel()
{
    QStringList titel;
    for (const char *t : {"Datum/Uhrzeit", "Mandant", "Benutzer", "Bereich", "Stufe", "Meldung"})
        titel << TranslateText(QString::fromUtf8(t));
    return titel;
}

void FuelleLogbuchGrid(THStringGrid &grid, const std::vector<LogbuchZeile> &zeilen)
{
    const QStringList titel = LogbuchSpaltentitel();
    grid.SetColCount(int(titel.size()));
    grid.SetRowCount(int(zeilen.size()) + 1);
    grid.SetFixedRows(1);
    for (int c = 0; c < int(titel.size()); ++c)
        grid.SetCells(c, 0, titel[c]);
    for (int r = 0; r < int(zeilen.size()); ++r)
        for (int c = 0; c < int(titel.size()); ++c)
            grid.SetCells(c, r + 1, LogbuchZelle(zeilen[std::size_t(r)], c));
}

int LogbuchStufenKlasse(int stufe)
{
    if (stufe < 10)
        return 0;
    if (stufe < 20)
        return 1;
    if (stufe < 30)
        return 2;
    if (stufe < 100)
        return 3;
    return 4;
}

QString LogbuchStufenText(int klasse)
{
    const LogbuchStufe &s = LogbuchStufen().at(std::size_t(klasse));
    return QString::fromUtf8(s.Text).replace(QStringLiteral("%s"), Tr(s.Name));
}

bool LogbuchReorganisationErlaubt(int benutzerstufe)
{
    return benutzerstufe >= 5000;
}

QStringList checkLogbookSelection(const LogbuchAuswahl &auswahl, int variante,
                                  const TRecEinstellungenLogbuch &einstellungen)
{
    QStringList fehler;
    if (auswahl.Benutzer && auswahl.Benutzer->isEmpty())
        fehler << MessageText(337);
    if (auswahl.Bereiche && auswahl.Bereiche->isEmpty())
        fehler << MessageText(338);
    if (auswahl.Stufen && auswahl.Stufen->isEmpty())
        fehler << MessageText(339);
    if (auswahl.Zeitraum && DateOnly(auswahl.Zeitraum->second) < DateOnly(auswahl.Zeitraum->first))
        fehler << MessageText(50);
    // The permissions hold whatever language the program speaks.
    if (variante == 0 && !einstellungen.AnzeigeErlaubt)
        fehler << MessageText(365);
    if (variante == 1 && !einstellungen.ManuelleReorganisation)
        fehler << MessageText(366);
    return fehler;
}

namespace {

/** The conditions of a read: the acceptance mode's area and the time span. */
QString LogbuchBedingung(const LogbuchAuswahl &auswahl)
{
    QString sql;
    if (auswahl.AkzeptierModus)
        sql += QStringLiteral("Where Bereich = :Bereich and Akzeptiert = :Akzeptiert ");
    if (auswahl.Zeitraum) {
        sql += auswahl.AkzeptierModus ? QStringLiteral(" and ") : QStringLiteral(" where ");
        sql += QStringLiteral("DatumZeit between :DatumVon and :DatumBis ");
    }
    return sql;
}

} // namespace

QString LogbuchSQL(const LogbuchAuswahl &auswahl)
{
    static const char *const sortierung[] = {
        "Order by DatumZeit",           "Order by Mandant, DatumZeit",
        "Order by Benutzer, DatumZeit", "Order by Bereich, DatumZeit",
        "Order by Stufe, DatumZeit",    "Order by Meldung, DatumZeit",
    };
    const int s = std::clamp(auswahl.Sortierung, 0, 5);
    return QStringLiteral("Select * from LOGBUCH ") + LogbuchBedingung(auswahl) +
           QLatin1String(sortierung[s]);
}

std::vector<std::pair<QString, double>> LogbuchZeitParameter(const LogbuchAuswahl &auswahl)
{
    if (!auswahl.Zeitraum)
        return {};
    return {{QStringLiteral("DatumVon"), auswahl.Zeitraum->first},
            {QStringLiteral("DatumBis"), auswahl.Zeitraum->second}};
}

bool LogbuchZeilePasst(const LogbuchAuswahl &auswahl, const LogbuchZeile &zeile)
{
    const bool admin = IstAdministrator(auswahl.Benutzerstufe);
    if (admin && auswahl.Mandant) {
        if (zeile.Mandant != *auswahl.Mandant)
            return false;
    } else if (!admin && zeile.Mandant != auswahl.AktuellerMandant) {
        return false;
    }
    if (admin && auswahl.Benutzer) {
        if (!EnthaeltGross(*auswahl.Benutzer, zeile.Benutzer))
            return false;
    } else if (!admin && zeile.Benutzer.toUpper() != auswahl.Login.toUpper()) {
        return false;
    }
    if (auswahl.Bereiche && !EnthaeltGross(*auswahl.Bereiche, zeile.Bereich))
        return false;
    if (auswahl.Stufen) {
        const auto &stufen = LogbuchStufen();
        const bool drin = std::any_of(auswahl.Stufen->cbegin(), auswahl.Stufen->cend(), [&](int k) {
            return k >= 0 && k < int(stufen.size()) && zeile.Stufe >= stufen[k].Von &&
                   zeile.Stufe <= stufen[k].Bis;
        });
        if (!drin)
            return false;
    }
    return true;
}

LogbuchErgebnis readLogbook(THvbConnection *connection, const LogbuchAuswahl &auswahl,
                            const std::function<bool(int, int)> &weiter)
{
    LogbuchErgebnis e;
    const auto binde = [&](THvbQuery &q) {
        if (auswahl.AkzeptierModus) {
            q.ParamByName(QStringLiteral("Bereich")).SetAsString(auswahl.VorgabeBereich);
            q.ParamByName(QStringLiteral("Akzeptiert")).SetAsInteger(0);
        }
        for (const auto &[name, wert] : LogbuchZeitParameter(auswahl))
            q.ParamByName(name).SetAsDateTime(wert);
    };
    // The count first, then the rows walked once: 200,000 rows are neither kept by the query
    // nor looked up by name row after row.
    THvbQuery zaehlen;
    zaehlen.SetConnection(connection);
    zaehlen.SetSQL(QStringLiteral("Select count(*) Anzahl from LOGBUCH ") +
                   LogbuchBedingung(auswahl));
    binde(zaehlen);
    if (!zaehlen.Open()) {
        e.Fehler = zaehlen.LastErrorText();
        return e;
    }
    e.Anzahl = zaehlen.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    zaehlen.Close();
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(LogbuchSQL(auswahl));
    binde(q);
    int gelesen = 0;
    std::array<int, 9> spalte{};
    const auto ok = q.ForEachRow([&](const THvbRow &row) {
        if (gelesen == 0) {
            static const char *const namen[] = {"DatumZeit",  "Mandant",   "Benutzer",
                                                "Bereich",    "Meldung",   "Stufe",
                                                "Akzeptiert", "AkzeptVon", "AkzeptDatum"};
            for (std::size_t i = 0; i < spalte.size(); ++i)
                spalte[i] = row.Index(QLatin1String(namen[i]));
        }
        if (weiter && !weiter(gelesen, e.Anzahl)) {
            e.Abgebrochen = true;
            return false;
        }
        ++gelesen;
        LogbuchZeile z;
        z.DatumZeit = row.Field(spalte[0]).AsDateTime();
        z.Mandant = row.Field(spalte[1]).AsInteger();
        z.Benutzer = row.Field(spalte[2]).AsString();
        z.Bereich = row.Field(spalte[3]).AsString();
        z.Meldung = row.Field(spalte[4]).AsString();
        z.Stufe = row.Field(spalte[5]).AsInteger();
        z.Akzeptiert = row.Field(spalte[6]).AsInteger();
        z.AkzeptVon = row.Field(spalte[7]).AsString();
        z.AkzeptDatum = row.Field(spalte[8]).AsDateTime();
        if (LogbuchZeilePasst(auswahl, z))
            e.Zeilen.push_back(std::move(z));
        return true;
    });
    if (!ok) {
        e.Fehler = q.LastErrorText();
        return e;
    }
    e.Ok = true;
    return e;
}

namespace {

/** Binds the columns that find one written row again (as tuLogbuch writes them). */
void BindeZeile(THvbQuery &q, const LogbuchZeile &z)
{
    q.ParamByName(QStringLiteral("DatumZeit")).SetAsDateTime(z.DatumZeit);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(z.Mandant);
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(z.Benutzer);
    q.ParamByName(QStringLiteral("Bereich")).SetAsString(z.Bereich);
    q.ParamByName(QStringLiteral("Meldung")).SetAsString(z.Meldung);
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(z.Stufe);
}

const QString &ZeilenBedingung()
{
    static const QString text =
        QStringLiteral(" where DatumZeit = :DatumZeit and Mandant = :Mandant and Benutzer = "
                       ":Benutzer and Bereich = :Bereich and Meldung = :Meldung and Stufe = "
                       ":Stufe ");
    return text;
}

/** Runs a statement per row in one transaction; what ran before a failure is committed. */
std::optional<int> ProZeile(THvbConnection *connection, const QString &sql,
                            const std::vector<LogbuchZeile> &zeilen,
                            const std::function<void(THvbQuery &)> &mehr, QString *fehler,
                            const std::function<void(int)> &fortschritt)
{
    const bool eigene = !connection->InTransaction() && connection->StartTransaction();
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    int treffer = 0;
    for (const LogbuchZeile &z : zeilen) {
        BindeZeile(q, z);
        if (mehr)
            mehr(q);
        if (!q.ExecSQL()) {
            if (fehler)
                *fehler = q.LastErrorText();
            if (eigene)
                connection->Commit();
            return std::nullopt;
        }
        if (q.RowsAffected() > 0)
            ++treffer;
        if (fortschritt)
            fortschritt(treffer);
    }
    if (eigene && !connection->Commit()) {
        if (fehler)
            *fehler = connection->LastErrorText();
        return std::nullopt;
    }
    return treffer;
}

} // namespace

std::optional<int> deleteLogbookRows(THvbConnection *connection,
                                     const std::vector<LogbuchZeile> &zeilen, QString *fehler,
                                     const std::function<void(int)> &fortschritt)
{
    return ProZeile(connection, QStringLiteral("Delete from LOGBUCH") + ZeilenBedingung(), zeilen,
                    {}, fehler, fortschritt);
}

std::optional<int> AkzeptiereLogbuchZeilen(THvbConnection *connection,
                                           const std::vector<LogbuchZeile> &zeilen,
                                           const QString &login, double jetzt)
{
    const QString sql = QStringLiteral("Update LOGBUCH Set Akzeptiert = :Akzeptiert, AkzeptVon = "
                                       ":AkzeptVon, AkzeptDatum = :AkzeptDatum") +
                        ZeilenBedingung();
    return ProZeile(connection, sql, zeilen,
                    [&](THvbQuery &q) {
                        q.ParamByName(QStringLiteral("Akzeptiert")).SetAsInteger(9);
                        q.ParamByName(QStringLiteral("AkzeptVon")).SetAsString(login.left(10));
                        q.ParamByName(QStringLiteral("AkzeptDatum")).SetAsDateTime(jetzt);
                    },
                    nullptr, {});
}

QStringList LogbuchReorgTexte(const LogbuchReorgAngaben &a)
{
    const auto zeile = [](const QString &caption, const QString &wert) {
        return QStringLiteral("- %1: %2").arg(caption, wert);
    };
    const auto liste = [](const std::optional<QStringList> &l) {
        return l ? l->join(QStringLiteral(", ")) : KeineAuswahl();
    };
    return {Tr("Löschen Logbuch"),
            zeile(a.MandantCaption, a.Mandant.isEmpty() ? KeineAuswahl() : a.Mandant),
            zeile(a.BenutzerCaption, liste(a.Benutzer)),
            zeile(a.StufeCaption, liste(a.Stufen)),
            zeile(a.DatumCaption, a.Zeitraum.isEmpty() ? KeineAuswahl() : a.Zeitraum),
            QStringLiteral("- %1 %2").arg(a.Geloescht).arg(Tr("Datensätze gelöscht !"))};
}

std::vector<LogbuchEintrag> LogbuchMandanten(THvbConnection *connection)
{
    std::vector<LogbuchEintrag> liste;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select ID, Mandant, Name from MANDANT Order by Mandant"));
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next())
        liste.push_back({q.FieldByName(QStringLiteral("Mandant")).AsInteger(), QString(),
                         q.FieldByName(QStringLiteral("Name")).AsString()});
    return liste;
}

std::vector<LogbuchEintrag> LogbuchBenutzer(THvbConnection *connection, int stufe,
                                            const QString &login)
{
    std::vector<LogbuchEintrag> liste;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral(
        "Select Benutzer, Nachname from BENUTZER where Stufe <= :Stufe Order by Benutzer"));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(stufe);
    if (!q.Open())
        return liste;
    for (; !q.Eof(); q.Next()) {
        const QString benutzer = q.FieldByName(QStringLiteral("Benutzer")).AsString();
        if (!IstAdministrator(stufe) && benutzer != login)
            continue;
        liste.push_back({0, benutzer, q.FieldByName(QStringLiteral("Nachname")).AsString()});
    }
    return liste;
}

LogbuchKompression KomprimiereLogbuchDatenbank(THvbConnection *connection,
                                               const QString &datenbankdatei)
{
    const auto geteilt = [connection] {
        connection->Disconnect();
        connection->SetExclusive(false);
        connection->Connect();
    };
    connection->Disconnect();
    connection->SetExclusive(true);
    // The exclusive lock is taken by the first write; a connection that still has the file
    // open keeps it from being granted.
    bool allein = connection->Connect();
    if (allein) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("BEGIN EXCLUSIVE"));
        allein = q.ExecSQL();
        q.SetSQL(QStringLiteral("COMMIT"));
        allein = q.ExecSQL() && allein;
    }
    if (!allein) {
        geteilt();
        return LogbuchKompression::Belegt;
    }
    connection->Disconnect();
    CreateDBWartungLog(datenbankdatei, QStringLiteral("Compact"));
    const bool ok = connection->CompactDatabase();
    DeleteDBWartungLog(datenbankdatei);
    geteilt();
    return ok ? LogbuchKompression::Komprimiert : LogbuchKompression::Fehlgeschlagen;
}
