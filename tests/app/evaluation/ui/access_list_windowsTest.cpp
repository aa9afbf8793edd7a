// The organisation structure's access list in every window that lists drivers or vehicles: with
// the structure administration on, a user sees in the pickers and in the read data only the
// cards and vehicles of the units where one of his groups holds the read right.

#include "ActivityCardFile.h"
#include "HComboBox.h"
#include "HvbMain.h"
#include "RuleSetWindowFixture.h"
#include "c1010c.h"
#include "c1030c.h"
#include "fo_AZPruefungFahrer.h"
#include "fo_AuswertungSDateien.h"
#include "fo_BescheinigungFahrer.h"
#include "fo_DM_tables.h"
#include "fo_NachtstundenprotokollFahrer.h"
#include "fo_SchaublattUebersicht.h"
#include "fo_TaetigkeitsprotokollFahrer.h"
#include "fo_TagesprotokollFahrer.h"
#include "structure_rows.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using Names = std::set<QString>;

/** The known drivers and vehicles that occur in any of the texts. */
Names Seen(const QStringList &texts)
{
    // A name counts when it occurs anywhere inside a text, and being a set, the result ignores how
    // often. The comparison respects case, so the stored "NORDMANNMAX" does not count as
    // "Nordmann".
    Names seen;
    for (const char *name : {"Nordmann", "Suedmann", "Ohnekarte", "N-NORD 1", "S-SUED 2"})
        for (const QString &t : texts)
            if (t.contains(QString::fromLatin1(name)))
                seen.insert(QString::fromLatin1(name));
    return seen;
}

QStringList Items(const QComboBox *box)
{
    // Collects the data behind an entry as well as its visible text, so a name kept in just one of
    // them is found. Data that is a plain string becomes a list of one, data that is no text adds
    // nothing.
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i) << box->itemData(i).toStringList();
    return texts;
}

QStringList Cells(const THStringGrid &grid)
{
    // Starts at 1 because row 0 holds the titles.
    QStringList texts;
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            texts << grid.Cells(c, r);
    return texts;
}

/** Chooses the origin of both card kinds ("von FE und Kartenleser") where a window has it. */
void BothCardOrigins(QComboBox *herkunft)
{
    // The days of the fixture come from a card-reader file, so the origin has to include the card
    // reader before a window reads its data. findText returns -1 if the window does not offer this
    // entry.
    const int i =
        herkunft->findText(QStringLiteral("Alle Fahrerkartendaten von FE und Kartenleser"));
    ASSERT_GE(i, 0);
    herkunft->setCurrentIndex(i);
}

/** What a window showed: its pickers and the data its reading listed. */
struct Shown
{
    Names lists;
    std::optional<Names> data; ///< none where the window reads only the driver chosen
};

/**
 * One tenant in two units under the root "Firma": "Nord" holds the card of Nordmann and the
 * vehicle N-NORD 1, "Süd" the card of Suedmann and S-SUED 2; the card of Ohnekarte belongs to no
 * unit. Group 1 (member ANNA) holds the read rights of cards and vehicles in "Nord", group 2
 * (member BERT) in "Süd". Every card has an archived card-reader day of the same card file and
 * every vehicle an archived status file.
 */
class AccessListWindows : public TRuleSetWindows
{
protected:
    // Builds the data in the order of its references: tables, tenant, users, units, groups and
    // rights, then the archive file, the cards with their days and the vehicles with their status
    // files.
    void SetUp() override
    {
        TRuleSetWindows::SetUp();
        // The base can stop a test during its own set-up; then nothing more is created. The test
        // body asks again, since returning from here does not keep it from running.
        if (Stopped())
            return;
        // Each table is created from its own definition. The name is added to the assertion, so a
        // failure tells which one was refused.
        for (const char *t :
             {"BENUTZER", "SVSTRUKTUR", "SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION",
              "SVACL", "KARTEN", "TAGE", "ARCHIVDATEIEN", "SONSTIGEZEITEN", "KARTENFAHRERINFO",
              "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "EDITDIGITALEDATEN", "MANDANT",
              "KFZSTATUSTEXTE", "KFZSTATUSREF", "TERMINAL"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
        // Needs the rights tables created just above and comes before any right is granted.
        TObjACL::PruefeMethodenTabelle(&m_connection);
        ASSERT_TRUE(Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name, Ort) values "
                                        "(1, 1, 'Spedition', 'Kassel')")));
        // Loads the tenant row just inserted. The sessions later point to this member, so it has
        // to be filled before the first window opens.
        ASSERT_GE(m_mandant.LeseMandant(1), 0);
        m_anna = Benutzer(QStringLiteral("ANNA"));
        m_bert = Benutzer(QStringLiteral("BERT"));
        // The root has parent -1; 11 and 12 hang below it. These IDs are used again for the
        // assignments of groups, cards and vehicles.
        const struct
        {
            int id, parent;
            const char *name;
        } einheiten[] = {{10, -1, "Firma"}, {11, 10, "Nord"}, {12, 10, "Süd"}};
        for (const auto &e : einheiten)
            Exec(QStringLiteral("insert into SVSTRUKTUR (ID, Mandant, Ebene, ID_Parent, "
                                "Bezeichnung, Kuerzel) values (%1, 1, 0, %2, '%3', '')")
                     .arg(e.id)
                     .arg(e.parent)
                     .arg(QString::fromUtf8(e.name)));
        for (const int g : {1, 2})
            Exec(QStringLiteral("insert into SVBENUTZERGRUPPE (ID, Mandant, Gruppe, Bezeichnung) "
                                "values (%1, 1, %1, 'G%1')")
                     .arg(g));
        // Two steps link a user to a unit: a group contains the user, and a unit contains the
        // group. ANNA reaches "Nord" through unit 11, group 1 and her user ID; BERT reaches "Süd"
        // through unit 12 and group 2.
        Acl(1, svoGruppeBenutzer, m_anna);
        Acl(2, svoGruppeBenutzer, m_bert);
        Acl(11, svoEinheitGruppe, 1);
        Acl(12, svoEinheitGruppe, 2);
        // Both groups get the same rights, so a difference between what ANNA and BERT see can come
        // from their units alone.
        for (const int g : {1, 2}) {
            Recht(g, 120, 10); // cards: read
            Recht(g, 110, 10); // vehicles: read
        }

        // 10 March 2026: rest, driving 06:00-09:00, rest.
        const QByteArray datei = ActivityCardFile::CardFile(
            {{QDate(2026, 3, 10), {{0, 0}, {360, 3}, {540, 0}}}, {QDate(2026, 3, 11), {{0, 0}}}});
        const QString archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(archiv));
        QFile f(QDir(archiv).filePath(QStringLiteral("CR.ddd")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datei);
        // Closed before any window runs, so the content has been written to disk by the time it is
        // read.
        f.close();
        // Archive row 1 is the file that the days of all three cards point to. The drivers thus
        // share the same activities and differ in their card rows and unit.
        Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                            "Herkunft) values (1, 1, 'CR.ddd', '%1', 3)")
                 .arg(archiv));
        // Unit 0 means that the card is assigned nowhere.
        const struct
        {
            int id;
            const char *nachname, *karte;
            int einheit;
        } karten[] = {{1, "Nordmann", "DRIVER0000000100", 11},
                      {2, "Suedmann", "DRIVER0000000200", 12},
                      {3, "Ohnekarte", "DRIVER0000000300", 0}};
        for (const auto &k : karten) {
            const QString name = QString::fromLatin1(k.nachname);
            // The Identnummer is the first 14 of the 16 characters of the card number:
            // DRIVER0000000100 gives DRIVER00000001. The digits that differ lie within these 14,
            // so the three cards remain three holders.
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                                "ArchivKarte) values (%1, 1, 1, 18, '%2', '%3', '%4', 'Max', "
                                "'%5', 1)")
                     .arg(k.id)
                     .arg(QString::fromLatin1(k.karte), QString::fromLatin1(k.karte).left(14), name,
                          name.toUpper() + QStringLiteral("MAX")));
            // Ohnekarte gets no assignment here. With the structure on, neither user may see this
            // card; with it off, both do.
            if (k.einheit)
                Acl(k.einheit, svoKarte, k.id);
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, ID_ArchivDatei) values (%1, 1, 300, %1, "
                                    "-1, :D, 1)")
                         .arg(k.id));
            // Bound as a parameter, so the statement needs no date literal in the notation of a
            // particular engine.
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2026, 3, 10));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        // The archive row of a vehicle has its ID plus 10: vehicle 5 gets row 15 with S15.ddd,
        // vehicle 6 gets row 16 with S16.ddd. SDateien() recognises the vehicles by these file
        // names, and row 1 stays with the card file.
        const struct
        {
            int id;
            const char *regNr;
            int einheit;
        } fahrzeuge[] = {{5, "N-NORD 1", 11}, {6, "S-SUED 2", 12}};
        for (const auto &v : fahrzeuge) {
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "KfzStatus) values (%1, 1, 'VIN%1', 13, '%2', 0)")
                     .arg(v.id)
                     .arg(QString::fromLatin1(v.regNr)));
            Acl(v.einheit, svoFahrzeug, v.id);
            // A status file that is not on disk still counts as selected.
            Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                                "Herkunft, ID_Fahrzeug) values (%1, 1, 'S%1.ddd', '%2', 12, %3)")
                     .arg(10 + v.id)
                     .arg(archiv)
                     .arg(v.id));
        }
    }

    void TearDown() override
    {
        // The tree was created on the connection of the base, so it is released before the base
        // takes its database down.
        m_baum.reset();
        TRuleSetWindows::TearDown();
    }

    int Benutzer(const QString &name) { return StructureRows::AddUser(m_connection, name); }
    void Acl(int container, int typ, int objekt)
    {
        StructureRows::Assign(m_connection, container, typ, objekt);
    }
    void Recht(int gruppe, int rechtegruppe, int recht)
    {
        StructureRows::Grant(m_connection, gruppe, rechtegruppe, recht);
    }

    /** The structure administration of the tenant on or off, the tree loaded as at a login. */
    void Struktur(bool aktiv)
    {
        // The switch is stored first and the tree loaded afterwards, so the tree is read under the
        // new setting. A previous tree is replaced, which means that sessions are to be made after
        // this call and not before.
        tuEinstellungen e(&m_connection);
        TRecEinstellungenSV sv;
        sv.Aktiv = aktiv;
        e.SetSVEinstellungen(1, sv);
        m_baum = std::make_unique<tuStrukturBaum>(&m_connection);
        ASSERT_TRUE(m_baum->LadeStruktur(1));
    }

    /** A window's session: the user, the tenant and the access list of the loaded tree. */
    WindowSession Session(int benutzer)
    {
        // Both users get the same level, so the windows can tell them apart by their ID and the
        // access list made from it.
        WindowSession session = Anmelden(9);
        session.RecBenutzer.ID = benutzer;
        session.Mandant = &m_mandant;
        // Built from the tree loaded last; Struktur() must have run before, as m_baum is empty
        // until then.
        session.AccessList = MakeAccessListFilter(*m_baum, benutzer);
        return session;
    }

    /** Runs the window's Execute and acts on it once it shows; then it closes. */
    template <typename W, typename Run>
    void Modal(W &w, Run run, const std::function<void(W *)> &act)
    {
        // Set up before run(), which blocks until the window closes. The closing after act() is
        // what lets run() return.
        TestKit::ModalAnswer<W> answer([&](W *f) {
            act(f);
            f->close();
        });
        run();
        // Without the window act() would not have run, and the empty result would look like a list
        // without drivers.
        EXPECT_TRUE(answer.came());
    }

    Shown Taetigkeitsprotokoll(int benutzer)
    {
        Shown s;
        TfoTaetigkeitsprotokollFahrer w(Session(benutzer));
        Modal<TfoTaetigkeitsprotokollFahrer>(
            w, [&] { w.Execute(false, false); },
            [&](TfoTaetigkeitsprotokollFahrer *f) {
                // The picker is read first, as the window offers it on opening, before the origin
                // is changed and the data is read.
                s.lists = Seen(Items(TestKit::control<QComboBox>(f, QStringLiteral("cbNameVon"))));
                BothCardOrigins(TestKit::control<QComboBox>(f, QStringLiteral("cbHerkunft")));
                f->LeseDaten();
                s.data = Seen(Cells(*f->Grid()));
            });
        return s;
    }

    Shown Pruefung(int benutzer)
    {
        Shown s;
        TfoAZPruefungFahrer w(Session(benutzer));
        // Names a file that the fixture does not create, so the result does not depend on a check
        // library being installed. The selected drivers are listed all the same.
        w.Bibliothek = m_dir.filePath(QStringLiteral("keine-bibliothek.so"));
        Modal<TfoAZPruefungFahrer>(
            w, [&] { w.Execute(); },
            [&](TfoAZPruefungFahrer *f) {
                s.lists = Seen(Items(TestKit::control<QComboBox>(f, QStringLiteral("cbNameVon"))));
                BothCardOrigins(TestKit::control<QComboBox>(f, QStringLiteral("cbHerkunft")));
                TestKit::control<QPushButton>(f, QStringLiteral("bbAuswahl"))->click();
                s.data = Seen(Cells(*f->GridDaten()));
            });
        return s;
    }

    // Serves the windows that share the control names cbNameVon, cbHerkunft and bbAuswahl and
    // offer their rows through Grid(). A window that names them differently needs a helper of its
    // own.
    template <typename W> Shown Fahrerprotokoll(int benutzer)
    {
        Shown s;
        W w(Session(benutzer));
        Modal<W>(
            w, [&] { w.Execute(); },
            [&](W *f) {
                s.lists = Seen(Items(TestKit::control<QComboBox>(f, QStringLiteral("cbNameVon"))));
                BothCardOrigins(TestKit::control<QComboBox>(f, QStringLiteral("cbHerkunft")));
                TestKit::control<QPushButton>(f, QStringLiteral("bbAuswahl"))->click();
                s.data = Seen(Cells(*f->Grid()));
            });
        return s;
    }

    Shown Bescheinigung(int benutzer)
    {
        Shown s;
        TfoBescheinigungFahrer w(Session(benutzer));
        // Directs the window to a folder below the test's own directory, so no installed language
        // files are involved.
        w.SprachVerzeichnis = m_dir.filePath(QStringLiteral("lng"));
        Modal<TfoBescheinigungFahrer>(
            w, [&] { w.Execute(); },
            [&](TfoBescheinigungFahrer *f) {
                s.lists = Seen(Items(TestKit::control<QComboBox>(f, QStringLiteral("cbNameVon"))));
                TestKit::control<QPushButton>(f, QStringLiteral("bbAuswahl"))->click();
                s.data = Seen(Cells(*f->Grid()));
            });
        return s;
    }

    Shown SDateien(int benutzer)
    {
        Shown s;
        TfoAuswertungSDateien w(Session(benutzer), &m_connection, 1);
        // This window is prepared and shown without a modal loop, so the steps run here one after
        // another and the pending events are processed by hand.
        w.Vorbereiten();
        w.show();
        QApplication::processEvents();
        auto *regNr = TestKit::control<THValComboBox>(&w, QStringLiteral("cbRegNrVon"));
        QStringList texte;
        // Reads the RegNr field of the records behind the box, so the result does not depend on
        // how an entry is worded.
        for (int i = 0; i < regNr->GetRecordCount(); ++i)
            texte << regNr->GetValueAt(QStringLiteral("RegNr"), i).GetAsString();
        s.lists = Seen(texte);
        w.bbAuswahlClick();
        // The status files are not on disk: each selected one is named by message (133).
        s.data.emplace();
        // The messages are the evidence of the selection: S15.ddd can be named just when vehicle
        // 5, N-NORD 1, was selected, and S16.ddd stands for vehicle 6 in the same way.
        for (const QString &fehler : w.Fehlertexte()) {
            if (fehler.contains(QStringLiteral("S15.ddd")))
                s.data->insert(QStringLiteral("N-NORD 1"));
            if (fehler.contains(QStringLiteral("S16.ddd")))
                s.data->insert(QStringLiteral("S-SUED 2"));
        }
        // The window's own count has to agree with the vehicles named: 2 files with the structure
        // off, 1 with it on.
        EXPECT_EQ(w.Ergebnis().Dateien, int(s.data->size()));
        return s;
    }

    Shown Disposition(int benutzer)
    {
        // The window is not shown; filling its selection is enough for the picker. No data is
        // returned, which the test takes as nothing further to compare.
        TfoSchaublattUebersicht w(Session(benutzer), &m_connection);
        w.FuelleAuswahl();
        return {Seen(Items(TestKit::control<QComboBox>(&w, QStringLiteral("cbNameVon")))),
                std::nullopt};
    }

    tuMandant m_mandant;
    std::unique_ptr<tuStrukturBaum> m_baum;
    int m_anna = 0, m_bert = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, AccessListWindows, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

// Opens seven windows for two users with the structure off and on, 28 runs in all. Each run gets a
// new window and session, while the tree is loaded once for each setting. The runs with the
// structure off show that the missing names are held back by the access list and not by the test
// data.
TEST_P(AccessListWindows, EachWindowListsOnlyTheDriversAndVehiclesOfTheUsersUnits)
{
    if (Stopped())
        return;
    const Names fahrer{"Nordmann", "Suedmann", "Ohnekarte"};
    const Names fahrzeuge{"N-NORD 1", "S-SUED 2"};
    const Names nord{"Nordmann"}, sued{"Suedmann"};
    const Names nordKfz{"N-NORD 1"}, suedKfz{"S-SUED 2"};
    // The window's helper and the names expected without the structure, for ANNA and for BERT. The
    // status-file evaluation lists vehicles, so its expected names are registration numbers
    // instead of drivers.
    const struct
    {
        const char *window;
        std::function<Shown(int benutzer)> show;
        Names all, anna, bert;
    } cases[] = {
        {"activity protocol", [this](int b) { return Taetigkeitsprotokoll(b); }, fahrer, nord,
         sued},
        {"check run", [this](int b) { return Pruefung(b); }, fahrer, nord, sued},
        {"status-file evaluation", [this](int b) { return SDateien(b); }, fahrzeuge, nordKfz,
         suedKfz},
        {"day protocol", [this](int b) { return Fahrerprotokoll<TfoTagesprotokollFahrer>(b); },
         fahrer, nord, sued},
        {"night hours protocol",
         [this](int b) { return Fahrerprotokoll<TfoNachtstundenprotokollFahrer>(b); }, fahrer, nord,
         sued},
        {"attestation", [this](int b) { return Bescheinigung(b); }, fahrer, nord, sued},
        {"disposition", [this](int b) { return Disposition(b); }, fahrer, nord, sued},
    };
    for (const bool aktiv : {false, true}) {
        Struktur(aktiv);
        for (const auto &c : cases) {
            for (const int benutzer : {m_anna, m_bert}) {
                // Names window, setting and user in a failure message, which the shared
                // comparisons below could not tell apart.
                SCOPED_TRACE(std::string(c.window) + (aktiv ? ", structure on, " : ", off, ") +
                             (benutzer == m_anna ? "ANNA" : "BERT"));
                const Shown s = c.show(benutzer);
                // Without the structure everything is listed; with it the user's unit only, and
                // the card of no unit nobody.
                const Names &soll = !aktiv ? c.all : benutzer == m_anna ? c.anna : c.bert;
                EXPECT_EQ(s.lists, soll);
                // Skipped for the disposition, which returns no data; there the picker alone is
                // compared.
                if (s.data)
                    EXPECT_EQ(*s.data, soll);
            }
        }
    }
}
