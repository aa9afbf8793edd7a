/*
 * Checks tenants, their status references, fleets and addresses on the engines in AllEngines. One
 * object often serves several rows in turn, so InitSatz, LeseMandant or LeseFlotte has to come
 * before its fields are relied on. Readable values are checked through the objects and the stored
 * form by direct SQL, because the two differ for passwords. The ini file links the parts outside
 * the database: it holds the base folder for archive paths, written by the fixture, and the key
 * for the passwords.
 */
#include "tu_Mandant.h"
#include "table_fixture.h"
#include "tu_hlib.h"

#include <QDir>
#include <QSettings>

using namespace TestEngines;

namespace {

class MandantEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("MANDANTFLEETBOARD"),
                 QStringLiteral("ADRESSEN"), QStringLiteral("KFZSTATUSREF")});
        // PruefeMandant looks for the archive directory below this folder, so using the test's own
        // directory lets a test decide whether it exists. The temporary QSettings object writes
        // the value at the latest when it is destroyed at the end of the statement.
        QSettings(GetIniFileName(), QSettings::IniFormat)
            .setValue(QStringLiteral("System/DBPfad"), m_dir.path());
    }

    // Inserts a tenant and returns its new ID. The object still belongs to that row afterwards, so
    // the caller can change fields and call UpdateSatz. Errors are reported with EXPECT, because
    // ASSERT cannot be used in a function that returns a value.
    int NeuerMandant(tuMandant &m, int nummer)
    {
        m.InitSatz();
        m.Rec.Mandant = nummer;
        m.Rec.Name = QStringLiteral("Mandant %1").arg(nummer);
        // The number is padded with zeros to four digits: 7 gives archiv\m0007.
        m.Rec.ArchivVerzeichnis =
            QStringLiteral("archiv\\m%1").arg(nummer, 4, 10, QLatin1Char('0'));
        m.InsertSatz();
        EXPECT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        return m.ID;
    }
};

} // namespace

TEST_P(MandantEngine, DefaultTenantAndTenantCheck)
{
    tuMandant m;
    EXPECT_TRUE(m.KeineMandantenVorhanden());
    ASSERT_TRUE(m.LegeStandardmandantAn());
    const int id = m.ID;
    // Overwrites the record and the ID, so the lookups below have to get their answer from the
    // table and not from what the object still holds.
    m.InitSatz();
    m.ID = 99;
    EXPECT_EQ(m.GetMandantID(1), id);
    EXPECT_EQ(m.GetMandantID(2), -1);
    // LeseMandant returns the ID like GetMandantID but also loads the row, which the field checks
    // below depend on.
    ASSERT_EQ(m.LeseMandant(1), id);
    EXPECT_EQ(m.Rec.Name, QStringLiteral("Mandant 1 (Unternehmen)"));
    EXPECT_EQ(m.Rec.ArchivVerzeichnis, QStringLiteral("archiv\\m0001"));
    EXPECT_EQ(m.Rec.Dateimaske_FEDownload, QStringLiteral("M_<FEDATUM>_<VRN>_<VIN>.DDD"));
    EXPECT_EQ(m.Rec.Dateimaske_FEKartenDownload,
              QStringLiteral("C_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD"));
    EXPECT_EQ(m.Rec.Dateimaske_KartenLeser,
              QStringLiteral("CR_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD"));
    EXPECT_EQ(m.Rec.Dateimaske_FEDownload_SDatei, QStringLiteral("S_<FEDATUM>_<VRN>_<VIN>.DDD"));
    EXPECT_EQ(m.Rec.WebPort, 443);
    EXPECT_EQ(m.Rec.WebProtokoll, 0);
    EXPECT_EQ(m.Rec.ErfBenutzer, QStringLiteral("HVB"));
    EXPECT_EQ(m.Rec.Aufbewahrungsfrist, 366);
    EXPECT_FALSE(m.KeineMandantenVorhanden());

    // The archive directory lies below the base folder; missing it gives -3.
    EXPECT_EQ(m.PruefeMandant(1), -3);
    // The record spells the path with a backslash and the directory is made with a slash. Both
    // must name the same place for the next check to return the ID.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("archiv/m0001"))));
    EXPECT_EQ(m.PruefeMandant(1), id);
    // The result tells the cases apart: the tenant's ID when all is well, -3 for a missing archive
    // directory and -1 when there is no tenant with the number, as for 0 and 7.
    EXPECT_EQ(m.PruefeMandant(0), -1);
    EXPECT_EQ(m.PruefeMandant(7), -1);

    // A 60-character name keeps its first 50 characters.
    m.Rec.Name = QString(60, QLatin1Char('N'));
    m.UpdateSatz();
    // Read back first, so that the length compared is that of the stored name.
    m.LeseMandant(1);
    EXPECT_EQ(m.Rec.Name.size(), 50);
}

TEST_P(MandantEngine, PasswordsAreStoredProtectedNeverInClear)
{
    tuMandant m;
    m.InitSatz();
    m.Rec.Mandant = 2;
    // The protected form of this value has to fit its column uncut, otherwise the read below could
    // not give back all 100 characters.
    m.Rec.WebPasswort = QString(100, QChar(0x00E4)); // the longest password, all non-ASCII
    m.Rec.WebProxyPasswort = QStringLiteral("proxy-geheim");
    m.InsertSatz();
    ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    // Goes past the table class, which would return the password in readable form.
    const QString gespeichert =
        Wert(QStringLiteral("Select WebProxyPasswort from MANDANT where Mandant = 2"));
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("ENC1:")));
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("geheim")));
    EXPECT_FALSE(Wert(QStringLiteral("Select WebPasswort from MANDANT where Mandant = 2"))
                     .contains(QChar(0x00E4)));
    // The test has set no key up to this point, so the insert above relies on one being present or
    // made for it.
    EXPECT_FALSE(QSettings(GetIniFileName(), QSettings::IniFormat)
                     .value(QStringLiteral("Crypt/PasswortSchluessel"))
                     .toString()
                     .isEmpty())
        << "the installation key is a setting outside the database";
    // A new object, so the passwords must come from the row and be opened with the key.
    tuMandant n;
    ASSERT_GT(n.LeseMandant(2), 0);
    EXPECT_EQ(n.Rec.WebPasswort, QString(100, QChar(0x00E4)));
    EXPECT_EQ(n.Rec.WebProxyPasswort, QStringLiteral("proxy-geheim"));

    // A plain value of an older database reads as the password and is protected at the next save.
    ASSERT_TRUE(
        Exec(QStringLiteral("Update MANDANT set WebPasswort = 'alt123' where Mandant = 2")));
    n.LeseMandant(2);
    EXPECT_EQ(n.Rec.WebPasswort, QStringLiteral("alt123"));
    // The password itself is not changed here. Saving the record is enough to replace the plain
    // text with a value that starts with ENC1:.
    n.UpdateSatz();
    EXPECT_TRUE(Wert(QStringLiteral("Select WebPasswort from MANDANT where Mandant = 2"))
                    .startsWith(QStringLiteral("ENC1:")));

    // Another installation's key cannot open the value: the password reads empty.
    Passwortschutz::SetSchluessel(QByteArray(32, 'k'));
    n.LeseMandant(2);
    EXPECT_TRUE(n.Rec.WebPasswort.isEmpty());
}

TEST_P(MandantEngine, StatusReferencesFleetsAndDelete)
{
    tuMandant m;
    NeuerMandant(m, 7);
    m.Rec.StatusRef1.ID_KfzStatus = 11;
    m.Rec.StatusRef2.ID_KfzStatus = 12;
    // Saving the tenant also writes its references as rows of KFZSTATUSREF, with Satzart 2, the
    // tenant's ID in ID_Stammsatz and the slot in StatusNr.
    m.UpdateSatz();
    ASSERT_EQ(
        Anzahl(QStringLiteral(
                   "Select count(*) from KFZSTATUSREF where Satzart = 2 and ID_Stammsatz = :I"),
               {m.ID}),
        2);
    // Kept now, because m is reused for tenant 8 and its ID then belongs to that row.
    const int idA = m.ID;
    m.Rec.StatusRef1 = m.Rec.StatusRef2 = TRecKfzStatusRef(); // InitSatz keeps them
    NeuerMandant(m, 8);
    tuMandant r;
    ASSERT_EQ(r.LeseMandant(7), idA);
    EXPECT_EQ(r.Rec.StatusRef2.ID_KfzStatus, 12);
    // r still holds tenant 7's references 11 and 12 at this moment. The zeros expected below mean
    // that reading a tenant must clear slots for which no row exists.
    r.LeseMandant(8);
    EXPECT_EQ(r.Rec.StatusRef1.ID_KfzStatus, 0) << "tenant B has no references";
    EXPECT_EQ(r.Rec.StatusRef2.ID_KfzStatus, 0);

    // Emptying reference 2 keeps the row stored for it.
    r.LeseMandant(7);
    r.Rec.StatusRef2 = TRecKfzStatusRef();
    r.UpdateSatz();
    EXPECT_EQ(
        Anzahl(QStringLiteral(
                   "Select count(*) from KFZSTATUSREF where StatusNr = 2 and ID_Stammsatz = :I"),
               {idA}),
        1);

    tuMandantFleetboard f;
    // Tenant 7 gets the fleets A, B and C and tenant 8 also an A. The same name is accepted for
    // different tenants and refused within one.
    for (const auto &[mandant, flotte] :
         {std::pair{7, "A"}, std::pair{7, "B"}, std::pair{7, "C"}, std::pair{8, "A"}}) {
        f.InitSatz();
        f.Rec.Mandant = mandant;
        f.Rec.Flottenname = QString::fromLatin1(flotte);
        f.Rec.WebPasswort = QStringLiteral("fb");
        f.InsertSatz();
        ASSERT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
    }
    f.InitSatz();
    f.Rec.Mandant = 7;
    f.Rec.Flottenname = QStringLiteral("A");
    f.InsertSatz();
    EXPECT_NE(f.GetFehlercode(), 0) << "a second fleet of the same name";

    // SpeichereFlotte copies the settings to the other fleets of the tenant only.
    ASSERT_GT(f.LeseFlotte(7, QStringLiteral("A")), 0);
    f.Rec.ModusAutoSek = 1234;
    f.Rec.WebPasswort = QStringLiteral("neu");
    ASSERT_TRUE(f.SpeichereFlotte()) << f.GetFehlertext().toStdString();
    // The two rows are B and C of tenant 7. Neither A itself nor the A of tenant 8 takes the new
    // value.
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from MANDANTFLEETBOARD where ModusAutoSek = 1234")),
        2);
    f.LeseFlotte(7, QStringLiteral("C"));
    EXPECT_EQ(f.Rec.WebPasswort, QStringLiteral("neu"));
    // ModusAutoSek was not assigned when the fleets were inserted, so 600 is its default and shows
    // that A's row is untouched. A caller that wants A saved as well has to call UpdateSatz.
    f.LeseFlotte(7, QStringLiteral("A"));
    EXPECT_EQ(f.Rec.ModusAutoSek, 600) << "the fleet itself is saved by its caller";
    f.LeseFlotte(8, QStringLiteral("A"));
    EXPECT_EQ(f.Rec.ModusAutoSek, 600);

    // Tenant 7 has three fleets by now, but the test has switched none of them active, and having
    // fleets is not enough.
    tuMandant fuerFlotte;
    fuerFlotte.LeseMandant(7);
    EXPECT_FALSE(fuerFlotte.HatFleetboardAktiv());

    r.LeseMandant(7);
    // The delete takes dependent rows along by two different keys: fleets by the tenant number in
    // Mandant, status references by the tenant's ID in ID_Stammsatz. Tenant 8's fleet must remain.
    r.DeleteSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from MANDANTFLEETBOARD where Mandant = 7")),
              0);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from MANDANTFLEETBOARD where Mandant = 8")),
              1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("Select count(*) from KFZSTATUSREF where ID_Stammsatz = :I"), {idA}),
        0);
}

TEST_P(MandantEngine, AddressesFoundByNameWithoutCase)
{
    tuAdressen a;
    for (const auto &[mandant, name] :
         {std::pair{1, "Spedition Meier"}, std::pair{2, "Spedition Meier"}}) {
        a.InitSatz();
        a.Rec.Mandant = mandant;
        a.Rec.Name = QString::fromLatin1(name);
        a.Rec.Anhaenge_Verschluesselt = 1;
        a.Rec.Anhaenge_Passwort = QStringLiteral("zwanzig-zeichen-lang");
        a.InsertSatz();
        ASSERT_EQ(a.GetFehlercode(), 0) << a.GetFehlertext().toStdString();
    }
    // After the loop a.ID belongs to the row of tenant 2, which has the same name. A search that
    // ignored the tenant could return that row.
    const int id = a.FindeAdresse(1, QStringLiteral("spedition meier"));
    ASSERT_GT(id, 0);
    EXPECT_NE(id, a.ID) << "the recipient of tenant 1, not of tenant 2";
    EXPECT_EQ(a.FindeAdresse(3, QStringLiteral("spedition meier")), -1);
    a.ID = id;
    a.ReadSatz();
    EXPECT_EQ(a.Rec.Anhaenge_Verschluesselt, 1);
    // Anhaenge_Gepackt was not set before the insert, so 0 is its default.
    EXPECT_EQ(a.Rec.Anhaenge_Gepackt, 0);
    EXPECT_EQ(a.Rec.Anhaenge_Passwort, QStringLiteral("zwanzig-zeichen-lang"));
    // The object returns the readable password, while the column must not contain even its first
    // part.
    EXPECT_FALSE(Wert(QStringLiteral("Select Anhaenge_Passwort from ADRESSEN where ID = :I"), {id})
                     .contains(QStringLiteral("zwanzig")));
}

INSTANTIATE_TEST_SUITE_P(Engines, MandantEngine, AllEngines, PrintEngine);
