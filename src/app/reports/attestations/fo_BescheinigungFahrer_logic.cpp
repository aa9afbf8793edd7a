/*
 * Turns the selection of the attestation window into a bound select on the driver cards, reads the
 * result into a grid and builds the record for printing. AttestationSelect produces the statement
 * and its parameters together, and AttestationDrivers::Read binds and runs them. The grid columns
 * come from one table that both the header and the data rows use, so captions, alignment and cell
 * kinds stay in step. Read works in the caller's thread and relies on the Yield callback to let a
 * cancel request in.
 */
#include "fo_BescheinigungFahrer_logic.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QElapsedTimer>
#include <QFontMetrics>

#include <cmath>

std::vector<SelectionError> CheckAttestationSelection(const AttestationSelection &auswahl,
                                                      THvbConnection *connection)
{
    // The driver protocols' check without a period: the window has none.
    DriverProtocolSelection a = auswahl;
    // The assignment above copied only the base part of the selection, so switching the period off
    // leaves the caller's data unchanged.
    a.Datum = false;
    return CheckPlausibilitaet(a, connection);
}

ProtocolSelect AttestationSelect(const AttestationSelection &a)
{
    // The tenant and public conditions are bracketed as one term, so each "and" appended below
    // narrows the public cards as well. The two markers in braces hold the places for the access
    // restriction.
    ProtocolSelect s;
    // All columns of the card table, whatever table the access list joins.
    s.sql = QStringLiteral("Select KARTEN.* from KARTEN {FROMACL} where (( Mandant = :Mandant ) "
                           "or ( PublicKarte = 1 )) {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    if (a.Name) {
        s.sql +=
            QStringLiteral("and upper( NachVorname ) between :VonNachVorname and :BisNachVorname ");
        s.params[QStringLiteral("VonNachVorname")] =
            GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname);
        s.params[QStringLiteral("BisNachVorname")] =
            GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname);
    }
    if (a.KartenNr) {
        s.sql += QStringLiteral("and Kartennummer between :VonKartennummer and :BisKartennummer ");
        s.params[QStringLiteral("VonKartennummer")] = a.KartenNrVon;
        s.params[QStringLiteral("BisKartennummer")] = a.KartenNrBis;
    }
    if (a.KartenAuswahl) {
        // The stored list never becomes statement text: its IDs are parsed and bound.
        bool ok = true;
        const std::vector<int> ids = ParseFahrerIDs(a.SelectedFahrerIDs, &ok);
        if (!ok)
            WriteDebug(QStringLiteral("card selection list dropped (not a list of IDs): %1")
                           .arg(a.SelectedFahrerIDs.left(80)),
                       DebugError, TDebugSender::Named(QStringLiteral("TfoBescheinigungFahrer")));
        // Each ID gets its own parameter: 7 and 12 give "(ID = :KartenID1) or (ID = :KartenID2)"
        // inside one outer bracket, which keeps the "or" from loosening the other conditions. With
        // no IDs, no card condition is added.
        if (!ids.empty()) {
            QStringList teile;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const QString name = QStringLiteral("KartenID%1").arg(i + 1);
                teile << QStringLiteral("(ID = :%1) ").arg(name);
                s.params[name] = ids[i];
            }
            s.sql += QStringLiteral(" and (") + teile.join(QStringLiteral("or ")) +
                     QStringLiteral(" ) ");
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!a.Gruppe[std::size_t(i)])
            continue;
        const QString n = QString::number(i + 1);
        // The number fills all three places of the text, so index 0 yields Gruppe1, :VonGruppe1
        // and :BisGruppe1, matching the parameter names bound below.
        s.sql += QStringLiteral("and Gruppe%1 between :VonGruppe%1 and :BisGruppe%1 ").arg(n);
        s.params[QStringLiteral("VonGruppe") + n] = a.GruppeVon[std::size_t(i)];
        s.params[QStringLiteral("BisGruppe") + n] = a.GruppeBis[std::size_t(i)];
    }
    if (a.NurArchivFahrer) {
        s.sql += QStringLiteral("and ArchivKarte = :ArchivKarte ");
        s.params[QStringLiteral("ArchivKarte")] = 1;
    }
    if (a.Sortierung == 1)
        s.sql += QStringLiteral("Order By Kartennummer ");
    else if (a.Sortierung == 2)
        s.sql += QStringLiteral("Order By PersonalNr ");
    else
        s.sql += QStringLiteral("Order By Nachname, Vorname ");
    // The callback gets the complete statement, order clause included. It has to run before the
    // two replacements, which remove whatever markers are left, including both when no callback is
    // set.
    if (a.ReplaceACL)
        s.sql = a.ReplaceACL(s.sql);
    s.sql.replace(QLatin1String("{FROMACL}"), QString());
    s.sql.replace(QLatin1String("{WHEREACL}"), QString());
    return s;
}

// The order of the entries is a contract with Read, which fills its array of eleven texts by the
// same index. A column added or moved here needs the same change there.
const std::vector<TRecGridColumn> &AttestationColumns()
{
    // Caption, -1 (no activity), width in "M", alignment (0 left, 2 centre), cell kind
    // (0 integer, 9 text, 4 date).
    static const std::vector<TRecGridColumn> spalten = {
        {"Mandant", -1, 8, 0, 0},
        {"Nachname", -1, 25, 0, 9},
        {"Vorname", -1, 25, 0, 9},
        {"Geburtsdatum", -1, 10, 0, 4},
        {"Karte", -1, 16, 0, 9},
        {"Führerschein-Nummer", -1, 20, 0, 9},
        {"im Unternehmen seit", -1, 15, 2, 4},
        {"Gruppe 1", -1, 15, 0, 9},
        {"Gruppe 2", -1, 15, 0, 9},
        {"Gruppe 3", -1, 15, 0, 9},
        {"Personalnummer", -1, 15, 0, 9},
    };
    return spalten;
}

void BuildAttestationGrid(THStringGrid &grid)
{
    const auto &spalten = AttestationColumns();
    grid.DeleteRowsFrom(0);
    grid.SetColCount(int(spalten.size()));
    grid.SetRowCount(2);
    grid.SetFixedRows(1);
    grid.SetFixedCols(0);
    const int m = QFontMetrics(grid.Font()).horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < int(spalten.size()); ++c) {
        const TRecGridColumn &s = spalten[std::size_t(c)];
        THColumnInfo *cell = grid.GetCell(c, 0);
        cell->Text = TranslateText(QString::fromUtf8(s.Caption));
        cell->Alignment = std::uint8_t(s.Ausrichtung);
        cell->Kind = std::uint8_t(s.Zellart);
        // Widths are counted in the letter M of the grid font, so a column of 25 with an M of 10
        // pixels becomes 250 pixels wide.
        grid.SetColWidths(c, s.Breite * m);
    }
}

bool AttestationDrivers::Read(THvbConnection *connection, const AttestationSelection &auswahl,
                              THStringGrid &grid)
{
    // A cancel counts only for the running read; one requested earlier is cleared here.
    m_abbruch = false;
    m_datensaetze = 0;
    m_zeilen = 0;
    m_fehler.clear();
    // Built before the query runs, so a failed select leaves the header and one empty row instead
    // of the previous result.
    BuildAttestationGrid(grid);
    const ProtocolSelect select = AttestationSelect(auswahl);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(select.sql);
    for (auto it = select.params.cbegin(); it != select.params.cend(); ++it) {
        // The type of the stored variant decides the binding: integers such as the card IDs are
        // bound as integers, everything else as text.
        if (it.value().typeId() == QMetaType::Int)
            q.ParamByName(it.key()).SetAsInteger(it.value().toInt());
        else
            q.ParamByName(it.key()).SetAsString(it.value().toString());
    }
    // The connection is tested first, so Open is not tried without one.
    if (!connection || !q.Open()) {
        m_fehler = q.LastErrorText();
        return false;
    }
    m_datensaetze = q.RecordCount();
    const auto &spalten = AttestationColumns();
    auto datum = [&q](const char *feld) {
        return DatumToStrLeer(q.FieldByName(QString::fromLatin1(feld)).AsDateTime());
    };
    QElapsedTimer takt;
    takt.start();
    for (; !q.Eof() && !m_abbruch; q.Next()) {
        ++m_zeilen;
        // Row 0 is the header, so card n stands in row n: three cards give four rows. When no card
        // is found, the empty row from BuildAttestationGrid remains.
        grid.SetRowCount(m_zeilen + 1);
        const QString texte[11] = {
            QString::number(q.FieldByName(QStringLiteral("Mandant")).AsInteger()),
            q.FieldByName(QStringLiteral("Nachname")).AsString(),
            q.FieldByName(QStringLiteral("Vorname")).AsString(),
            datum("GebDatum"),
            q.FieldByName(QStringLiteral("Kartennummer")).AsString(),
            q.FieldByName(QStringLiteral("FS_Nummer")).AsString(),
            datum("ImUnternehmenSeit"),
            q.FieldByName(QStringLiteral("Gruppe1")).AsString(),
            q.FieldByName(QStringLiteral("Gruppe2")).AsString(),
            q.FieldByName(QStringLiteral("Gruppe3")).AsString(),
            q.FieldByName(QStringLiteral("PersonalNr")).AsString(),
        };
        for (int c = 0; c < 11; ++c) {
            THColumnInfo *cell = grid.GetCell(c, m_zeilen);
            cell->Text = texte[c];
            cell->Alignment = std::uint8_t(spalten[std::size_t(c)].Ausrichtung);
            cell->Kind = std::uint8_t(spalten[std::size_t(c)].Zellart);
        }
        // The check also prevents a division by zero. With three records the reported values are
        // 33, 67 and 100.
        if (Progress && m_datensaetze > 0)
            Progress(int(std::lround(100.0 * m_zeilen / m_datensaetze)));
        // Cancel can be called from within Yield; the loop condition then ends the fill before the
        // next card. The timer restarts after the call, so time spent in Yield does not count
        // towards the next interval.
        if (Yield && takt.elapsed() > 250) {
            Yield();
            takt.restart();
        }
    }
    q.Close();
    // A cancelled read also returns true; Cancelled tells it apart from a complete one.
    return true;
}

TRecBescheinigung AttestationRecord(const AttestationEntry &e)
{
    TRecBescheinigung b;
    b.Art = 2;
    b.DatumVon = e.DatumVon;
    b.DatumBis = e.DatumBis;
    b.MitUhrzeit = e.MitUhrzeit;
    if (e.MitUhrzeit) {
        b.ZeitVon = e.ZeitVon;
        b.ZeitBis = e.ZeitBis;
    } else {
        b.ZeitVon = 0;
        // Times are fractions of a day: 86399.999 seconds divided by 86400 is just below 1, so the
        // last day counts in full without reaching the next date.
        b.ZeitBis = (23 * 3600 + 59 * 60 + 59.999) / 86400.0;
    }
    b.Grund1 = e.Grund[0];
    b.Grund2 = e.Grund[1];
    b.Grund3 = e.Grund[2];
    b.Grund4 = e.Grund[3];
    b.Grund5 = e.Grund[4];
    b.Grund6 = e.Grund[5];
    b.Grund7 = e.Grund[6];
    b.Ort = e.Ort;
    b.Datum = e.Datum;
    return b;
}
