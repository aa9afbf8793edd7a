/*
 * Covers the list, the serial update and the deletion of the two status inputs of vehicles, on
 * each database engine. An input is off (type 0), a status text (type 1, with the ID of a text) or
 * fuel (type 2, with litres), and its row is found through vehicle and input number. The list
 * turns these rows into table cells, the update writes both inputs and returns a protocol of old
 * and new values, and the deletion takes both rows away. Every step is bound to a tenant, and the
 * tests try a vehicle of the wrong one.
 */
#include "fo_KfzStatusEdit_logic.h"

#include "access_list.h"
#include "table_fixture.h"
#include "tu_KfzStatus.h"

using namespace TestEngines;

namespace {

/**
 * Tenant 1: vehicle 1 (group "NORD") with a status text on input 1 and fuel on input 2,
 * vehicle 2 (group "SUED") and vehicle 3 (group "NORD") without status rows; tenant 2: vehicle 4.
 */
class KfzStatusEditEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KFZSTATUSTEXTE")});
        if (Stopped())
            return;
        // The order by plate is vehicle 2, 3, 1 and the order by VIN is 1, 2, 3, so the two
        // sortings can be told apart.
        const struct
        {
            int id, mandant, land;
            const char *regNr, *vin, *gruppe;
        } fahrzeuge[] = {{1, 1, 13, "M-AB 1", "VIN1", "NORD"},
                         {2, 1, 1, "A-12", "VIN2", "SUED"},
                         {3, 1, 13, "B-XY 3", "VIN3", "NORD"},
                         {4, 2, 13, "C-CD 2", "VIN4", "NORD"}};
        for (const auto &f : fahrzeuge)
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN, Gruppe1) "
                                "values (%1, %2, %3, '%4', '%5', '%6')")
                     .arg(f.id)
                     .arg(f.mandant)
                     .arg(f.land)
                     .arg(QString::fromLatin1(f.regNr), QString::fromLatin1(f.vin),
                          QString::fromLatin1(f.gruppe)));
        Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                            "KZAktiv) values (7, 0, 'KUEHL', 'Kühlung', 1)"));
        Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                            "KZAktiv) values (8, 0, 'TUER', 'Tür', 1)"));
        // The status rows through their table class, which hands out the IDs.
        tuKfzStatusRef ref(&m_connection);
        // Input 1 gets text 7, "Kühlung", and input 2 gets 15 litres of fuel. StatusNr can be
        // taken from Typ only because type 1 happens to sit on input 1 and type 2 on input 2 here;
        // otherwise type and input are independent.
        for (const TRecKfzStatusRef &r : {Status(1, 7, 0), Status(2, 0, 15)}) {
            ref.InitSatz();
            // Replaces the whole record, so the key fields have to be set after it.
            ref.Rec = r;
            ref.Rec.Satzart = 1;
            ref.Rec.ID_Stammsatz = 1;
            ref.Rec.StatusNr = r.Typ;
            // A fatal failure in SetUp keeps the test body from running, so no test works on half
            // of the status rows.
            ASSERT_TRUE(ref.SpeichereStatusRef()) << ref.GetFehlertext().toStdString();
        }
    }

    // Builds the part of a row that describes an input. Every type but 0 is active. Satzart,
    // vehicle and input number are left to the caller.
    static TRecKfzStatusRef Status(int typ, int idText, int liter)
    {
        TRecKfzStatusRef r;
        r.Typ = typ;
        r.KZAktiv = typ == 0 ? 0 : 1;
        r.ID_KfzStatus = idText;
        r.Liter = liter;
        return r;
    }
};

// Reads the texts as UTF-8, because "Kühlung" and "Tür" would not match if each byte were taken as
// a character.
QStringList S(std::initializer_list<const char *> texte)
{
    QStringList l;
    for (const char *t : texte)
        l << QString::fromUtf8(t);
    return l;
}

} // namespace

TEST_P(KfzStatusEditEngine, ListsTheTenantsVehiclesWithBothStatusInputs)
{
    if (Stopped())
        return;
    KfzStatusEditListe liste(&m_connection);
    KfzStatusEditAuswahl auswahl;
    auswahl.Mandant = 1;
    int anzahl = -1;
    // Receives the number of rows. The start value -1 shows whether it was called at all.
    liste.Anzahl = [&anzahl](int n) { anzahl = n; };
    ASSERT_TRUE(liste.Run(auswahl, AccessListFilter())) << liste.Fehler.toStdString();
    EXPECT_EQ(anzahl, 3);
    // Must stop the test on failure, as the next lines index into the rows.
    ASSERT_EQ(liste.Zeilen.size(), 3u);
    // By plate; the country as its three-letter text (13 is Germany: "D"), groups at the end.
    EXPECT_EQ(liste.Zeilen[0].mid(1, 8), S({"A-12", "VIN2", "Nein", "Aus", "", "Nein", "Aus", ""}))
        << "no status rows: \"Nein\" and \"Aus\"";
    EXPECT_EQ(liste.Zeilen[2].mid(1, 8),
              S({"M-AB 1", "VIN1", "Ja", "Status 1", "Kühlung", "Ja", "Kraftstoff", "15 Liter"}));
    EXPECT_EQ(liste.Zeilen[2].size(), 16);
    EXPECT_EQ(liste.Zeilen[2][9], QStringLiteral("NORD"));

    // By plate vehicle 3 ("B-XY 3") would come before vehicle 1 ("M-AB 1"), so the result VIN1,
    // VIN3 proves the change of sorting.
    auswahl.Sortierung = 1;
    auswahl.Gruppen[0] = QStringLiteral("NORD");
    ASSERT_TRUE(liste.Run(auswahl, AccessListFilter()));
    QStringList vins;
    for (const QStringList &z : liste.Zeilen)
        vins << z[2];
    EXPECT_EQ(vins, S({"VIN1", "VIN3"})) << "group filter, order by VIN, other tenant absent";

    // Cancelling is no error: Run still returns true and reports it in Abgebrochen. The rows of
    // the run before are gone, so a cancelled list is empty, not outdated.
    liste.Abbrechen = [] { return true; };
    ASSERT_TRUE(liste.Run(auswahl, AccessListFilter()));
    EXPECT_TRUE(liste.Abgebrochen);
    EXPECT_TRUE(liste.Zeilen.empty());
}

TEST_P(KfzStatusEditEngine, TheSerialUpdateSavesBothInputsAndWritesTheProtocol)
{
    if (Stopped())
        return;
    KfzStatusSerienUpdate update(&m_connection);
    QStringList protokoll;
    // Swaps the kinds: input 1 changes from a text to 30 litres, input 2 from fuel to text 8,
    // "Tür".
    ASSERT_TRUE(update.updateVehicle(1, QStringLiteral("VIN1"), Status(2, 0, 30), Status(1, 8, 0),
                                     protokoll));
    // The old values are those from before the save. Which line follows "Aktiv" depends on the
    // type, not on the input: a status text or litres.
    EXPECT_EQ(protokoll,
              S({"Fahrzeugkennung: VIN1", "Kennzeichen: M-AB 1", "",
                 "Aktuelle Statuseingänge:", "Status 1", "- Aktiv: Ja", "- Statuseingang: Kühlung",
                 "Status 2", "- Aktiv: Ja", "- Kraftstoff: 15 Liter", "",
                 "Geänderte Statuseingänge:", "Status 1", "- Aktiv: Ja", "- Kraftstoff: 30 Liter",
                 "Status 2", "- Aktiv: Ja", "- Statuseingang: Tür", ""}));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KFZSTATUSREF where ID_Stammsatz = 1")), 2)
        << "the rows are updated, not added";
    EXPECT_EQ(Anzahl(QStringLiteral("select Liter from KFZSTATUSREF where ID_Stammsatz = 1 and "
                                    "StatusNr = 1")),
              30);

    protokoll.clear();
    ASSERT_TRUE(update.updateVehicle(1, QStringLiteral("VIN2"), Status(0, 0, 0), Status(2, 0, 5),
                                     protokoll));
    // Skips the VIN, the plate and the blank line. Missing rows are reported as inactive inputs
    // without a further line.
    EXPECT_EQ(protokoll.mid(3, 5), S({"Aktuelle Statuseingänge:", "Status 1", "- Aktiv: Nein",
                                      "Status 2", "- Aktiv: Nein"}));
    // Input 1 was saved as switched off and still has a row, so both inputs are stored even if
    // only one is active.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KFZSTATUSREF where ID_Stammsatz = 2")),
              2);

    // Emptied first, so the check below shows that the refused call has written no line.
    protokoll.clear();
    EXPECT_FALSE(update.updateVehicle(1, QStringLiteral("VIN4"), Status(0, 0, 0), Status(0, 0, 0),
                                      protokoll))
        << "another tenant's vehicle is not found";
    EXPECT_TRUE(protokoll.isEmpty());
}

TEST_P(KfzStatusEditEngine, DeletingTheConfigurationRemovesBothInputs)
{
    if (Stopped())
        return;
    // VIN1 belongs to tenant 1, so tenant 2 finds nothing to delete. The call after it must still
    // succeed.
    EXPECT_FALSE(deleteVehicleStatusConfiguration(&m_connection, 2, QStringLiteral("VIN1")));
    ASSERT_TRUE(deleteVehicleStatusConfiguration(&m_connection, 1, QStringLiteral("VIN1")));
    // Counts the whole table: the set-up wrote rows for vehicle 1 only.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KFZSTATUSREF")), 0);
    KfzStatusEditListe liste(&m_connection);
    // After the deletion the input reads the same as for a vehicle that was never configured.
    EXPECT_EQ(liste.StatusZellen(1, 1), S({"Nein", "Aus", ""}));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KfzStatusEditEngine, AllEngines, PrintEngine);
