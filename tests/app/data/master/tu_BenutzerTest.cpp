/*
 * Exercises the user table class against real tables: password check, work areas, tenant list,
 * deletion, rights and tracing. Users are mostly stored through the class itself, and the rows are
 * then read or altered with plain SQL, so that what a method reports can be compared with what the
 * table holds. A password check also loads the user into the object, and later saves, logins and
 * logouts in a test act on that loaded row, so the steps inside a test build on one another.
 * Application name and trace observer belong to the whole process, and the tests that set them put
 * them back.
 */
#include "tu_Benutzer.h"
#include "db_log.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_BenutzerStati.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace TestEngines;

namespace {

class BenutzerEngine : public TTabellenTest
{
protected:
    // Runs before each test. The tables beside BENUTZER are needed because saving, logging in or
    // deleting a user reaches into them, and the rights test reads the SV tables and the settings.
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("BENUTZERREF"), QStringLiteral("BENUTZERSTATI"),
                 QStringLiteral("MANDANT"), QStringLiteral("PROPERTIES"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("SVBENUTZERGRUPPE"),
                 QStringLiteral("SVMETHODE"), QStringLiteral("SVMETHODENRELATION"),
                 QStringLiteral("SVACL")});
    }

    // Stores the user through the table class, so the password is converted as in a normal save. A
    // failed insert is reported by EXPECT, which lets the test go on. Level 0 stands for an
    // ordinary user, 9000 for an administrator.
    int NeuerBenutzer(const QString &name, const QString &passwort, int stufe = 0)
    {
        tuBenutzer b;
        b.InitSatz();
        b.Rec.Benutzer = name;
        b.Rec.Passwort = passwort;
        b.Rec.Stufe = stufe;
        b.InsertSatz();
        EXPECT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        return b.ID;
    }

    // Returns the row ID, not the tenant number passed in. The tenant list of a user needs both,
    // as number and ID joined by a bar.
    int NeuerMandant(int nummer)
    {
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = nummer;
        m.InsertSatz();
        return m.ID;
    }

    // Reads the column past the table class: it gives the stored check value, whereas Rec.Passwort
    // can hold the entered password after a login.
    QString Pruefwert(int id)
    {
        return Wert(QStringLiteral("Select Passwort from BENUTZER where ID = :I"), {id});
    }
};

} // namespace

// PruefeAnmeldung returns the user's ID on success, -1 for an unknown name, -2 when a password has
// to be chosen and -3 for a wrong one. One administrator row passes through hash, old text coding,
// hash, marker and new password, so the sections cannot change places.
TEST_P(BenutzerEngine, LoginResults)
{
    const int admin = NeuerBenutzer(QStringLiteral("admin"), QStringLiteral("GEHEIM"), 9000);
    const int neu = NeuerBenutzer(QStringLiteral("NEU"), tuBenutzer::NeuerBenutzerKennung());
    EXPECT_FALSE(Pruefwert(admin).contains(QStringLiteral("GEHEIM"))) << "never stored in clear";
    // Two users with the same password must have different check values, so equal passwords cannot
    // be recognised by comparing rows.
    EXPECT_NE(Pruefwert(admin),
              Pruefwert(NeuerBenutzer(QStringLiteral("ZWEI"), QStringLiteral("GEHEIM"))))
        << "salted";

    tuBenutzer b;
    // Name and password are treated differently: a lower-case name is found, but a lower-case
    // password gives -3. A caller therefore has to pass the password in upper case.
    const struct
    {
        const char *why;
        const char *name;
        const char *passwort;
        int erwartet;
    } cases[] = {
        {"the name is found in any case", "admin", "GEHEIM", admin},
        {"only the upper-case form matches", "ADMIN", "geheim", -3},
        {"wrong password", "ADMIN", "FALSCH", -3},
        {"no such user", "NIEMAND", "GEHEIM", -1},
        {"no password yet, whatever is entered", "neu", "IRGENDWAS", -2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const int result =
            b.PruefeAnmeldung(QString::fromLatin1(c.name), QString::fromLatin1(c.passwort));
        EXPECT_EQ(result, c.erwartet == admin ? admin : c.erwartet);
    }
    // An empty entry also gives -2 while the marker is stored. The object is nevertheless left on
    // that user's row, with the marker in Rec and the ID set, ready for a new password to be
    // saved.
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("NEU"), QString()), -2);
    EXPECT_EQ(b.Rec.Passwort, tuBenutzer::NeuerBenutzerKennung());
    EXPECT_EQ(neu, b.ID);

    // A password in the old text coding is accepted, then the row holds a hash.
    ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Passwort = '%1' where ID = %2")
                         .arg(EncodeText64(QStringLiteral("Alt7")))
                         .arg(admin)));
    // The old coding holds the password in mixed case, yet its upper-case form is the one that
    // matches. The refused entry is tried first, while the row is still in the old coding, because
    // the accepted one rewrites the row.
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("alt7")), -3);
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("ALT7")), admin);
    // After a successful login Rec carries the password as entered, while the column holds the
    // hash.
    EXPECT_EQ(b.Rec.Passwort, QStringLiteral("ALT7"));
    EXPECT_TRUE(tuBenutzer::IstHashwert(Pruefwert(admin)));
    // The same login once more, this time checked against the new hash instead of the old coding.
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("ALT7")), admin);

    // Written back unchanged the check value stays; a reset to the marker asks for a new password.
    const QString vorher = Pruefwert(admin);
    // Hashing the same password again would draw another salt and change the column. An equal
    // value after the save shows that the unchanged password was recognised and left alone.
    b.Rec.Beschreibung = QStringLiteral("geändert");
    b.UpdateSatz();
    EXPECT_EQ(Pruefwert(admin), vorher);
    b.Rec.Passwort = tuBenutzer::NeuerBenutzerKennung();
    b.UpdateSatz();
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("ALT7")), -2);
    b.Rec.Passwort = QStringLiteral("NEU2");
    b.UpdateSatz();
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("NEU2")), admin);
    // 0 is the tenant of a user stored without one and is no error; -1 reports an unknown name.
    EXPECT_EQ(b.GetMandantVonBenutzer(QStringLiteral("admin")), 0);
    EXPECT_EQ(b.GetMandantVonBenutzer(QStringLiteral("KEINER")), -1);

    // Anmelden acts on the row that the last password check loaded into b. A second object reads
    // the row back, so the checks see what reached the table and not merely what b holds in
    // memory.
    b.Anmelden(3, QStringLiteral("10.0.0.7"));
    tuBenutzer c;
    c.ID = admin;
    c.ReadSatz();
    EXPECT_EQ(c.Rec.Aktiv, 1);
    EXPECT_EQ(c.Rec.Mandant, 3);
    EXPECT_EQ(c.Rec.IPAdresse, QStringLiteral("10.0.0.7"));
    b.Abmelden();
    c.ReadSatz();
    EXPECT_EQ(c.Rec.Aktiv, 0);
    EXPECT_TRUE(c.Rec.IPAdresse.isEmpty());
}

// A login ends the work areas of an earlier session and registers the running program's;
// the logout and the deletion of the user end them; the areas of another user stay.
TEST_P(BenutzerEngine, WorkAreasBeginAtLoginAndEndAtLogout)
{
    // The application name decides which work area a login registers: drovana gives area 1,
    // drovana_exp area 2. The former name is kept because the setting outlives this test.
    const QString programm = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("drovana"));
    const int id = NeuerBenutzer(QStringLiteral("DISPO"), QStringLiteral("GEHEIM1"));
    NeuerBenutzer(QStringLiteral("ANDERER"), QStringLiteral("GEHEIM2"));
    tuBenutzerStati stati;
    ASSERT_TRUE(stati.Melde(QStringLiteral("DISPO"), 4)) << "left over from an earlier session";
    ASSERT_TRUE(stati.Melde(QStringLiteral("ANDERER"), 2));
    tuBenutzer b;
    // Setting the ID is enough here; Anmelden is called without reading the row first.
    b.ID = id;
    b.Anmelden(1, QStringLiteral("127.0.0.1:9090"));
    EXPECT_EQ(stati.Bereiche(QStringLiteral("DISPO")), QList<int>{1});
    EXPECT_EQ(tuBenutzerStati::BereichText(1), QStringLiteral("Archivierung"));
    QCoreApplication::setApplicationName(QStringLiteral("drovana_exp"));
    // A second login without a logout replaces the area, so the result is 2 alone and not 1 and 2.
    // The look-up with a lower-case name must find the same user.
    b.Anmelden(1, QStringLiteral("127.0.0.1:9090"));
    EXPECT_EQ(stati.Bereiche(QStringLiteral("dispo")), QList<int>{2});
    b.Abmelden();
    EXPECT_TRUE(stati.Bereiche(QStringLiteral("DISPO")).isEmpty());
    EXPECT_EQ(stati.Bereiche(QStringLiteral("ANDERER")), QList<int>{2});
    // The logout above removed the area, so the user logs in again to give the deletion something
    // to remove.
    b.Anmelden(1, QStringLiteral("127.0.0.1:9090"));
    b.DeleteSatz();
    EXPECT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
    EXPECT_TRUE(stati.Bereiche(QStringLiteral("DISPO")).isEmpty());
    EXPECT_EQ(Wert(QStringLiteral("Select count(*) from BENUTZERREF where ID_Benutzer = :I"), {id}),
              QStringLiteral("0"));
    QCoreApplication::setApplicationName(programm);
}

// A password that others may know only proves who is logging in: the result is -2 instead of the
// ID, and Rec.Passwort is set to the marker. A password of the user's own gives the ID at once.
TEST_P(BenutzerEngine, KnownPasswordsMustBeReplacedAtTheFirstLogin)
{
    {
        // The block ends the life of the QSettings object, whose destructor writes pending
        // changes, before a login reads the file. The value is written in mixed case while the
        // case below uses upper case, so the comparison must not depend on the case in the file.
        QSettings ini(GetIniFileName(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("System/InitialPasswort"),
                     EncodeText64(QStringLiteral("Start1")));
    }
    const struct
    {
        const char *why;
        const char *gespeichert;
        const char *eingabe;
        bool eigenes;
    } cases[] = {
        {"the former built-in administrator password", "DROVANA", "DROVANA", false},
        {"the former built-in support password", "HVBSUPPORT", "HVBSUPPORT", false},
        {"the installation's initial password from the settings", "START1", "START1", false},
        {"an empty password", "", "", false},
        {"a password of the user's own", "GEHEIM", "GEHEIM", true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = QStringLiteral("U%1").arg(++n);
        const int id = NeuerBenutzer(name, QString::fromLatin1(c.gespeichert), 9000);
        tuBenutzer b;
        EXPECT_EQ(b.PruefeAnmeldung(name, QString::fromLatin1(c.eingabe)), c.eigenes ? id : -2);
        EXPECT_EQ(b.Rec.Passwort == tuBenutzer::NeuerBenutzerKennung(), !c.eigenes);
        // With the marker in the table any entry would give -2. The -3 therefore shows that the
        // marker was set in Rec alone and that the stored password stays in force until a new one
        // is saved.
        EXPECT_EQ(b.PruefeAnmeldung(name, QStringLiteral("FALSCH")), -3)
            << "only who knows the password is asked for a new one";
    }

    // A locked account: no password matches until an administrator sets one.
    const int support = NeuerBenutzer(QStringLiteral("HVB"), QStringLiteral("HVBSUPPORT"), 10000);
    tuBenutzer admin;
    admin.ID = support;
    admin.ReadSatz();
    ASSERT_TRUE(admin.lockPassword());
    tuBenutzer b;
    // The result has to be -3 and not -2, because -2 would invite whoever is logging in to choose
    // a password. The former password, an empty entry and the marker itself are among the entries
    // tried.
    for (const QString &versuch :
         {QStringLiteral("HVBSUPPORT"), QString(), tuBenutzer::NeuerBenutzerKennung().toUpper(),
          QStringLiteral("!")})
        EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("HVB"), versuch), -3) << versuch.toStdString();
    // The row is read again after locking, so Rec holds the locked state when another field is
    // saved. That save must not turn the state into a usable password or into the marker.
    admin.ReadSatz();
    admin.Rec.Beschreibung = QStringLiteral("geändert");
    admin.UpdateSatz();
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("HVB"), QString()), -3)
        << "a change of other fields keeps it locked";
    admin.Rec.Passwort = QStringLiteral("SUPPORT9");
    admin.UpdateSatz();
    EXPECT_EQ(b.PruefeAnmeldung(QStringLiteral("HVB"), QStringLiteral("SUPPORT9")), support);
}

// The tenant list is a text of number|ID entries with a semicolon before, between and after them.
// With row IDs 7 and 9, tenants 1 and 3 give ;1|7;3|9; and DarfMandant looks for the number
// between semicolon and bar. An empty list means no restriction.
TEST_P(BenutzerEngine, TenantListIsSavedAsOneTransaction)
{
    const int m1 = NeuerMandant(1);
    const int m3 = NeuerMandant(3);
    // Tenant 13 contains the digits of both permitted tenants, so a search without the delimiters
    // would wrongly find it.
    NeuerMandant(13);
    const int id = NeuerBenutzer(QStringLiteral("FAHRER"), QStringLiteral("X"));
    tuBenutzer b;
    b.ID = id;
    b.ReadSatz();
    EXPECT_TRUE(b.Mandantenliste.isEmpty()) << "no rows: every tenant";
    EXPECT_TRUE(b.DarfMandant(13));
    b.Mandantenliste = QStringLiteral(";1|%1;3|%2;").arg(m1).arg(m3);
    b.UpdateSatz();
    ASSERT_EQ(b.GetFehlercode(), 0);
    tuBenutzer c;
    c.ID = id;
    c.ReadSatz();
    EXPECT_EQ(c.Mandantenliste, QStringLiteral(";1|%1;3|%2;").arg(m1).arg(m3));
    EXPECT_TRUE(c.DarfMandant(1));
    EXPECT_TRUE(c.DarfMandant(3));
    EXPECT_FALSE(c.DarfMandant(13)) << "the text ;13| is not contained";

    // A failing insert (the same pair twice) leaves the rows stored before: never unrestricted.
    c.Mandantenliste = QStringLiteral(";3|%1;3|%1;").arg(m3);
    // The second copy of the pair fails, and the rollback has to undo everything the save did
    // before it. The count of 2 stands for the old rows of tenants 1 and 3; a half-finished save
    // would leave 0 or 1.
    c.UpdateSatz();
    EXPECT_EQ(c.GetFehlercode(), TuFehler::SQLFehler);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from BENUTZERMANDREF where ID_Benutzer = :I"), {id}),
        2);
    // A new object is needed because c still holds the rejected list in memory.
    tuBenutzer d;
    d.ID = id;
    d.ReadSatz();
    EXPECT_FALSE(d.DarfMandant(13));
    EXPECT_TRUE(d.DarfMandant(1));

    // A login loads the stored list; an unreadable row allows nothing.
    tuBenutzer e;
    ASSERT_EQ(e.PruefeAnmeldung(QStringLiteral("FAHRER"), QStringLiteral("X")), id);
    EXPECT_FALSE(e.DarfMandant(13));
    // No user has this ID. An empty list would mean every tenant, so a failed read puts in a text
    // that contains no valid entry and makes DarfMandant refuse.
    e.ID = 4711;
    e.ReadSatz();
    EXPECT_EQ(e.Mandantenliste, QStringLiteral("x"));
    EXPECT_FALSE(e.DarfMandant(1));

    // An administrator has no list; saving him removes his rows.
    d.Rec.Stufe = 9000;
    // d still holds the list with tenants 1 and 3, but the level decides: the rows go, and the
    // empty list read afterwards means unrestricted.
    d.UpdateSatz();
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from BENUTZERMANDREF where ID_Benutzer = :I"), {id}),
        0);
    d.ReadSatz();
    EXPECT_TRUE(d.Mandantenliste.isEmpty());
}

TEST_P(BenutzerEngine, DeleteRemovesAssignmentsPropertiesAndTemporaryFolder)
{
    const struct
    {
        const char *name;
        bool gueltig;
    } namen[] = {{"MAX", true},   {"../ETC", false}, {"A/B", false}, {"..", false},
                 {"A\\B", false}, {"", false},       {"C:X", false}};
    // Deleting a user removes this folder with its contents, so the name has to be a single folder
    // name. Separators, a parent reference, a colon or an empty name give an empty path instead of
    // one leading outside temp.
    for (const auto &n : namen) {
        SCOPED_TRACE(n.name);
        const QString ordner = tuBenutzer::TempVerzeichnis(QString::fromLatin1(n.name));
        EXPECT_EQ(!ordner.isEmpty(), n.gueltig);
        if (n.gueltig) {
            // Among the working folders, beside the settings file.
            EXPECT_EQ(QDir::cleanPath(ordner + QStringLiteral("/..")),
                      QFileInfo(GetIniFileName()).absolutePath() + QStringLiteral("/temp"));
        }
    }

    const int m1 = NeuerMandant(1);
    const int id = NeuerBenutzer(QStringLiteral("LOESCH"), QStringLiteral("X"));
    tuBenutzer b;
    b.ID = id;
    b.ReadSatz();
    b.Mandantenliste = QStringLiteral(";1|%1;").arg(m1);
    b.UpdateSatz();
    // PROPERTIES refers to the user by name and not by ID, so the deletion needs the name as well.
    ASSERT_TRUE(Exec(QStringLiteral("Insert into PROPERTIES ( ID, SerialNo, Benutzer, Formular, "
                                    "Komponente ) values ( 1, 'A', 'LOESCH', 'F', 'K' )")));
    const QString ordner = tuBenutzer::TempVerzeichnis(QStringLiteral("LOESCH"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The path ends with a separator, which is why the file name is simply appended. The file
    // makes the folder non-empty, so removing just an empty directory would not be enough.
    QFile datei(ordner + QStringLiteral("a.tmp"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Closed before the deletion, since Windows does not remove a file that is still open.
    datei.close();
    b.DeleteSatz();
    ASSERT_EQ(b.GetFehlercode(), 0);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from BENUTZERMANDREF where ID_Benutzer = :I"), {id}),
        0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 0);
    EXPECT_FALSE(QDir(ordner).exists());
}

TEST_P(BenutzerEngine, RightsAreCheckedOnlyWhileTheStructureAdministrationIsActive)
{
    const int id = NeuerBenutzer(QStringLiteral("DISPO"), QStringLiteral("X"), 9000);
    TObjACL::PruefeMethodenTabelle(&m_connection);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SVMETHODE")), 75);
    EXPECT_EQ(Wert(QStringLiteral("Select Beschreibung from SVMETHODE where ID = 23")),
              QStringLiteral("Fahrzeug Einlesen digitale Daten"));
    // Group 5 of tenant 2 holds the user and the methods 23 (110/50) and 58 (1010/9110).
    ASSERT_TRUE(Exec(
        QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe ) values ( 5, 2, 1 )")));
    // A right takes two links: SVACL puts the user into group 5, and SVMETHODENRELATION gives that
    // group its methods.
    ASSERT_TRUE(Exec(QStringLiteral("Insert into SVACL ( ID_Struktur, Objekttyp, ID_Objekt, "
                                    "StammTyp, ID_Stamm ) values ( 5, 2, %1, 0, 0 )")
                         .arg(id)));
    for (int methode : {23, 58})
        ASSERT_TRUE(Exec(QStringLiteral("Insert into SVMETHODENRELATION ( ObjektTyp, ID_Objekt, "
                                        "ID_Methode ) values ( 1, 5, %1 )")
                             .arg(methode)));

    tuBenutzer b;
    b.ID = id;
    b.ReadSatz();
    TObjACL acl;
    // Tenant 2 has no activation in the settings yet, so the object stays inactive and HatRecht
    // says yes even to a pair the group was not given.
    acl.loadRightsIfActive(&b, 2);
    EXPECT_FALSE(acl.IstAktiv()) << "structure administration off";
    EXPECT_TRUE(acl.HatRecht(9010, 9930));

    tuEinstellungen e;
    TRecEinstellungenSV sv;
    // The settings are read before they are written back, so only the activation changes.
    e.GetSVEinstellungen(2, sv);
    sv.Aktiv = true;
    e.SetSVEinstellungen(2, sv);
    acl.loadRightsIfActive(&b, 2);
    ASSERT_TRUE(acl.IstAktiv());
    // Both numbers must belong to the same granted method, so 120/50 fails although 110/50 is
    // granted. 0 stands for any value on its side: 0/9110 and 1010/0 succeed through 1010/9110,
    // while 9010/0 finds nothing.
    const struct
    {
        int gruppe, recht;
        bool erwartet;
    } paare[] = {{110, 50, true},  {120, 50, false}, {1010, 9110, true}, {0, 9110, true},
                 {0, 9120, false}, {1010, 0, true},  {9010, 0, false},   {10, 9010, false}};
    for (const auto &p : paare) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(p.gruppe).arg(p.recht).toStdString());
        EXPECT_EQ(acl.HatRecht(p.gruppe, p.recht), p.erwartet);
    }
    bool l, i, a, d, any;
    EXPECT_FALSE(acl.ObjektRechte(110, -1, l, i, a, d, any))
        << "no read, insert, change or delete right";

    // An administrator is treated like any other user while AdminHatAlleRechte is off.
    acl.LadeRechte(&b, 3);
    // Tenant 3 was not activated in the settings, yet LadeRechte makes the object active. The pair
    // granted in tenant 2 is then refused.
    EXPECT_TRUE(acl.IstAktiv());
    EXPECT_FALSE(acl.HatRecht(110, 50)) << "no rights in tenant 3";
    // Both values are set after the load, and the same question is now answered with yes without
    // loading again.
    acl.AdminHatAlleRechte = true;
    b.Rec.StrukturAdmin = 1;
    EXPECT_TRUE(acl.HatRecht(110, 50));
    acl.LadeRechte(&b, 0);
    EXPECT_FALSE(acl.IstAktiv());
    EXPECT_TRUE(acl.HatRecht(9010, 9930)) << "tenant 0 leaves the object inactive";

    // The method table is rebuilt when it does not hold the 75 methods.
    ASSERT_TRUE(Exec(QStringLiteral("Delete from SVMETHODE where ID > 70")));
    TObjACL::PruefeMethodenTabelle(&m_connection);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SVMETHODE")), 75);
    EXPECT_EQ(TObjACL::RechteBezeichnung(TObjACL::Objekte, 140), QStringLiteral("Gerät"));
    EXPECT_FALSE(TObjACL::IstZuweisbar(510));
    EXPECT_TRUE(TObjACL::IstZuweisbar(4242));
}

TEST_P(BenutzerEngine, NoPasswordReachesTheTraceOrTheTables)
{
    QStringList zeilen;
    // The observer writes into a local list by reference, so it has to be removed before the test
    // ends. No ASSERT stands between here and the reset, so no early return can skip it.
    DbLog::SetObserver([&](const QString &line, std::uint8_t) { zeilen << line; });
    const QString geheim = QStringLiteral("STRENGGEHEIM");
    NeuerBenutzer(QStringLiteral("ERSTER"), geheim);
    tuBenutzer doppelt;
    doppelt.InitSatz();
    doppelt.Rec.Benutzer = QStringLiteral("ERSTER");
    doppelt.Rec.Passwort = geheim;
    doppelt.InsertSatz(); // fails on the unique name and traces its statement
    EXPECT_NE(doppelt.GetFehlercode(), 0);
    tuMandant m;
    // The first pass stores tenant 5, the second repeats the number and fails, so the error code
    // checked after the loop belongs to the second insert.
    for (int i = 0; i < 2; ++i) {
        m.InitSatz();
        m.Rec.Mandant = 5;
        m.Rec.WebPasswort = geheim;
        m.Rec.WebProxyPasswort = geheim;
        m.InsertSatz(); // the second fails on the unique tenant number
    }
    EXPECT_NE(m.GetFehlercode(), 0);
    DbLog::SetObserver(nullptr);
    // With an empty trace the loop below would pass without having looked at anything.
    EXPECT_FALSE(zeilen.isEmpty()) << "the failures were traced";
    for (const QString &z : zeilen)
        EXPECT_FALSE(z.contains(geheim, Qt::CaseInsensitive)) << z.toStdString();
    for (const char *sql : {"Select Passwort from BENUTZER", "Select WebPasswort from MANDANT",
                            "Select WebProxyPasswort from MANDANT"})
        EXPECT_FALSE(Wert(QString::fromLatin1(sql)).contains(geheim, Qt::CaseInsensitive)) << sql;
}

INSTANTIATE_TEST_SUITE_P(Engines, BenutzerEngine, AllEngines, PrintEngine);
