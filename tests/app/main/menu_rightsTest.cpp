/*
 * Checks the list of component states that MenuRechte computes from a rights context, without
 * opening a window. Each test fills a TMenuRechteKontext, calls MenuRechte and folds the returned
 * entries into one final state per component name with Endzustand. Rechtemodus builds the context
 * for the mode that asks for object and right pairs; the level tests set Stufe and the database
 * fields directly instead. The tests share no state, so they can run in any order.
 */
#include "menu_rights.h"

#include <gtest/gtest.h>

#include <set>

namespace {

/** The last state the list gives a component (later entries win, as the window applies them). */
struct Zustand
{
    // An empty optional means that no entry touched this property, which differs from an entry
    // that set it to false. The tenant menu check further down depends on that difference.
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
    std::optional<QString> Caption;
};

// Walks the list from front to back and merges per property, so an entry that sets just Enabled
// does not erase a Visible or Caption given earlier. A name that does not occur yields three empty
// optionals.
Zustand Endzustand(const std::vector<TMenuZustand> &liste, const QString &name)
{
    Zustand z;
    for (const TMenuZustand &e : liste) {
        if (e.Name != name)
            continue;
        if (e.Visible)
            z.Visible = e.Visible;
        if (e.Enabled)
            z.Enabled = e.Enabled;
        if (e.Caption)
            z.Caption = e.Caption;
    }
    return z;
}

// Switches the context to pair-based rights and grants exactly the pairs passed in; an empty set
// grants nothing.
TMenuRechteKontext Rechtemodus(std::set<std::pair<int, int>> rechte)
{
    TMenuRechteKontext k;
    k.Strukturverwaltung = true;
    // The set is captured by value because the callback outlives this function. A reference to the
    // parameter would dangle once the context is returned.
    k.HatRecht = [rechte](int objekt, int recht) { return rechte.count({objekt, recht}) > 0; };
    return k;
}

} // namespace

TEST(MenuRechte, DatabaseReorganisationNeedsItsRightAndTheEmbeddedDatabase)
{
    // The third row has the same pair as the second and differs in the database kind alone, so it
    // shows that the right by itself is not enough.
    const struct
    {
        const char *why;
        std::set<std::pair<int, int>> rechte;
        bool eingebettet;
        bool aktiv;
    } cases[] = {
        {"without the pair", {{9010, 9910}, {9010, 9920}}, true, false},
        {"with the pair", {{9010, 9930}}, true, true},
        {"with the pair on a server database", {{9010, 9930}}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TMenuRechteKontext k = Rechtemodus(c.rechte);
        k.EingebetteteDatenbank = c.eingebettet;
        const auto liste = MenuRechte(k);
        // An optional compared with a bool is equal only if it holds that value. A missing entry
        // therefore fails the check even where false is expected.
        EXPECT_EQ(Endzustand(liste, QStringLiteral("acDateiDBReorg")).Enabled, c.aktiv);
        // The backup menu is usable as long as one of its three actions is.
        EXPECT_EQ(Endzustand(liste, QStringLiteral("mmDateiDatensicherung")).Enabled,
                  c.aktiv || c.rechte.count({9010, 9910}) > 0);
    }
}

TEST(MenuRechte, RightsModeTiesEntriesToPairs)
{
    // Three pairs are granted; the entries expected to be disabled below belong to none of them,
    // which rules out a list that simply enables everything.
    const auto liste = MenuRechte(Rechtemodus({{120, 50}, {10, 9010}, {610, 10}}));
    EXPECT_EQ(Endzustand(liste, QStringLiteral("acDatenFKKartenleser")).Enabled, true);
    EXPECT_EQ(Endzustand(liste, QStringLiteral("acDatenFE")).Enabled, false);
    // Either pair suffices.
    EXPECT_EQ(Endzustand(liste, QStringLiteral("acDatenSerienimport")).Enabled, true);
    EXPECT_EQ(Endzustand(liste, QStringLiteral("mmBenutzerWechsel")).Visible, true);
    EXPECT_EQ(Endzustand(liste, QStringLiteral("mmExtrasEinstellungen")).Enabled, true);
    EXPECT_EQ(Endzustand(liste, QStringLiteral("mmExtrasBenutzer")).Enabled, false);
    // The tenant menu is left alone while it has no entries.
    EXPECT_FALSE(Endzustand(liste, QStringLiteral("mmMandantWechsel")).Visible.has_value());
}

TEST(MenuRechte, LevelModeAndTheDatabaseKind)
{
    // On a server database, mode 0 shows the rebuild entry, mode 1 the administration entry and
    // mode 2 both. With the embedded database, administration stays hidden even in mode 2, while
    // the rebuild and reorganisation are offered. Level 100 gets none of the three.
    const struct
    {
        const char *why;
        int stufe;
        bool eingebettet;
        int archivmodus;
        bool archivverwaltung;
        bool neuaufbau;
        bool reorg;
    } cases[] = {
        {"administrator, server, archive only", 9000, false, 0, false, true, false},
        {"administrator, server, database only", 9000, false, 1, true, false, false},
        {"administrator, server, both", 9000, false, 2, true, true, false},
        {"administrator, embedded", 9000, true, 2, false, true, true},
        {"user, server, both", 100, false, 2, false, false, false},
        {"system user, embedded", 10000, true, 0, false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Strukturverwaltung and HatRecht stay at their defaults here, so the level in Stufe
        // decides instead of the pairs.
        TMenuRechteKontext k;
        k.Stufe = c.stufe;
        k.EingebetteteDatenbank = c.eingebettet;
        k.Archivmodus = c.archivmodus;
        const auto liste = MenuRechte(k);
        EXPECT_EQ(Endzustand(liste, QStringLiteral("mmDatenReorganisationArchiv")).Visible,
                  c.archivverwaltung);
        EXPECT_EQ(Endzustand(liste, QStringLiteral("mmDatenReorganisationNeuaufbauArchiv")).Visible,
                  c.neuaufbau);
        EXPECT_EQ(Endzustand(liste, QStringLiteral("acDateiDBReorg")).Enabled, c.reorg);
        // The reset entry needs more than administrator level: 9000 hides it, 10000 shows it.
        EXPECT_EQ(Endzustand(liste, QStringLiteral("acOptionenDBReset")).Visible, c.stufe > 9999);
    }
}

TEST(MenuRechte, CertificateCaptionFollowsTheLanguage)
{
    TMenuRechteKontext k;
    k.DeutscheOberflaeche = true;
    EXPECT_EQ(Endzustand(MenuRechte(k), QStringLiteral("mmBescheinigungFahrer")).Caption,
              QStringLiteral("Bescheinigung Sonstige Zeiten"));
    k.DeutscheOberflaeche = false;
    EXPECT_EQ(Endzustand(MenuRechte(k), QStringLiteral("mmBescheinigungFahrer")).Caption,
              QStringLiteral("Bescheinigung über arbeitsfreie Tage"));
}

TEST(MenuRechte, TelematicsButtonHintFollowsTheLanguage)
{
    // Zustand carries no Hint, so this lambda searches the list itself. It keeps the last hint
    // found, the same rule Endzustand follows.
    const auto hinweis = [](bool deutsch) {
        TMenuRechteKontext k;
        k.DeutscheOberflaeche = deutsch;
        std::optional<QString> hint;
        for (const TMenuZustand &e : MenuRechte(k))
            if (e.Name == QLatin1String("sbTelematikUebernahme") && e.Hint)
                hint = e.Hint;
        return hint;
    };
    EXPECT_EQ(hinweis(true), QStringLiteral("Datenübernahme aus Telematik-Systemen"));
    EXPECT_EQ(hinweis(false), QStringLiteral("Datenübernahme von einem Web-Server"));
}
