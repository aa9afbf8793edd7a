// The card overview's search over 20,000 cards of a tenant on SQLite: a surname pattern in name
// order and a card-number prefix (main() is StrukturBench's).
#include "HvbMain.h"
#include "access_list.h"
#include "fo_AbsUebersichtBasis_search.h"
#include "fo_DM_tables.h"
#include "fo_Karten_logic.h"
#include "tu_Karten.h"
#include "tu_Registry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

/** A file database with `anzahl` driver cards of tenant 1 (one in ten public of tenant 2). */
struct TKartenDatenbank
{
    QTemporaryDir dir;
    // Destroyed before dir, as it is declared after it, so the connection ends before its file is
    // removed.
    THvbConnection connection;

    explicit TKartenDatenbank(int anzahl)
    {
        TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
        connection.SetDatabase(dir.filePath(QStringLiteral("bench.sqlite")));
        connection.CreateDatabase();
        connection.Connect();
        for (const QString &t : {QStringLiteral("SATZZAEHLER"), QStringLiteral("KARTEN")}) {
            THvbQuery q;
            q.SetConnection(&connection);
            q.SetSQL(findTable(t)->CreateSQL);
            q.ExecSQL();
        }
        static const char *const namen[] = {"Meier", "Schmidt", "Berg",   "Adler", "Zander",
                                            "Huber", "Wagner",  "Becker", "Koch",  "Richter"};
        // A single transaction around the inserts; a commit for each of the 20,000 cards would
        // make the filling very slow.
        connection.StartTransaction();
        tuKarten k(&connection);
        for (int i = 0; i < anzahl; ++i) {
            k.InitSatz();
            // The rule i % 10 == 9 falls together with the last surname, so tenant 2 holds only
            // cards named Richter (Richter9, Richter19), and these are public. A search for
            // another name therefore meets tenant 1's cards alone.
            k.Rec.Mandant = i % 10 == 9 ? 2 : 1;
            k.Rec.PublicKarte = i % 10 == 9 ? 1 : 0;
            k.Rec.Kartentyp = 1;
            k.Rec.Mitgliedsstaat = 13;
            // Two letters, twelve digits and "00" make 16 characters: i = 10000 gives
            // DF00000001000000.
            k.Rec.Kartennummer =
                QStringLiteral("DF%1").arg(i, 12, 10, QLatin1Char('0')) + QStringLiteral("00");
            k.Rec.Nachname = QString::fromLatin1(namen[i % 10]) + QString::number(i);
            k.Rec.Vorname = QStringLiteral("Vorname");
            k.InsertSatz();
        }
        connection.Commit();
    }
};

/** The overview's search without the window. */
class KartenSuche : public OverviewSearch
{
public:
    // Searches as tenant 1. Public cards of tenant 2 are still found, as the unfiltered search
    // below expects the full 20,000.
    explicit KartenSuche(THvbConnection *connection)
    {
        Daten().SetConnection(connection);
        MandantGebunden = true;
        MandantNr = 1;
        Verbindung = QStringLiteral(" and ");
    }
    // Builds the statement from the state that the base class holds: condition, search field and
    // sort order. The access-list filter is a default one, so no organisation structure takes
    // part.
    QString GetSQL() override
    {
        return KartenUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2, AccessListFilter());
    }
    // The base class binds its own parameters first, then the ones that only the card statement
    // has. Both archive values, 0 and 1, are bound, as are card types 1 and 2; the fixture holds
    // type 1 only.
    void SetParameter(bool leer) override
    {
        OverviewSearch::SetParameter(leer);
        Daten().ParamByName(QStringLiteral("Kartentyp")).SetAsInteger(1);
        Daten().ParamByName(QStringLiteral("Kartentyp2")).SetAsInteger(2);
        Daten().ParamByName(QStringLiteral("ArchivKarte1")).SetAsInteger(0);
        Daten().ParamByName(QStringLiteral("ArchivKarte2")).SetAsInteger(1);
    }
};

void Suche(benchmark::State &state, int suchfeld, const QString &begriff, int erwartet)
{
    // Static, because the library may call a benchmark several times while it looks for the number
    // of rounds; the 20,000 cards are inserted once and serve the three searches.
    static TKartenDatenbank db(20000);
    KartenSuche s(&db.connection);
    chooseCardSearchField(s, suchfeld);
    s.SetSearchEdit(begriff, GetKartenSuchfeld(suchfeld).Laenge);
    for (auto _ : state) {
        // The hit count is part of the check, so a search that is quick because it finds too
        // little counts as failed.
        if (!s.Suche(false) || s.Daten().RecordCount() != erwartet)
            state.SkipWithError("search failed");
    }
}

void BM_KartenSuche_Nachname(benchmark::State &state)
{
    // "MEIER1*": Meier10, Meier100 to Meier190, Meier1000 to ... (every tenth card is a Meier).
    Suche(state, 3, QStringLiteral("MEIER1*"), 1111);
}
BENCHMARK(BM_KartenSuche_Nachname)->Unit(benchmark::kMillisecond);

void BM_KartenSuche_AlleKarten(benchmark::State &state)
{
    // An empty term sets no restriction: tenant 1's 18,000 cards and the 2,000 public ones of
    // tenant 2.
    Suche(state, 3, QString(), 20000);
}
BENCHMARK(BM_KartenSuche_AlleKarten)->Unit(benchmark::kMillisecond);

void BM_KartenSuche_Kartennummer(benchmark::State &state)
{
    // The prefix fixes the first eight of the twelve digits and leaves four open, so it matches i
    // = 10000 to 19999.
    Suche(state, 1, QStringLiteral("DF00000001*"), 10000);
}
BENCHMARK(BM_KartenSuche_Kartennummer)->Unit(benchmark::kMillisecond);

} // namespace
