#include "fo_AdressenUebersicht.h"

#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "masterdata_windows.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QLabel>
#include <QLineEdit>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Addresses of tenant 1 and one of tenant 2. */
class AdressenFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("ADRESSEN"), QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        Exec(QStringLiteral("insert into ADRESSEN (ID, Mandant, Name, PLZ, Ort, Anschrift2, "
                            "CCEMail, Datenverzeichnis) values (1, 1, 'Spedition Berg', '80331', "
                            "'München', 'Halle 3', 'cc@berg.example', '/daten/berg')"));
        Exec(QStringLiteral("insert into ADRESSEN (ID, Mandant, Name, PLZ, Ort) values (2, 1, "
                            "'Autohaus Adler', '10115', 'Berlin')"));
        Exec(QStringLiteral("insert into ADRESSEN (ID, Mandant, Name, PLZ, Ort) values (3, 2, "
                            "'Zentrale', '20095', 'Hamburg')"));
        Exec(QStringLiteral("insert into SATZZAEHLER (Tabelle, LastID) values ('ADRESSEN', 3)"));
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    std::unique_ptr<TfoAdressenUebersicht> Fenster()
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoAdressenUebersicht>(session, nullptr, &m_connection);
        return w;
    }

    static QStringList Namen(TfoAbsUebersichtBasis *w)
    {
        QStringList namen;
        for (int r = 0; r < w->dsDaten->rowCount(); ++r)
            namen << w->dsDaten->Value(r, QStringLiteral("Name")).toString().trimmed();
        return namen;
    }

    tuMandant m_mandant;
};

} // namespace

TEST_P(AdressenFenster, ListsTheTenantsAddressesAndTheSameFieldTwiceSortsDescending)
{
    if (Stopped())
        return;
    auto w = Fenster();
    QStringList auf, ab, wieder;
    TestKit::ModalAnswer<TfoAdressenUebersicht> antwort([&](TfoAdressenUebersicht *f) {
        auf = Namen(f);
        f->SetSuchfeld(0);
        f->Suche(false);
        ab = Namen(f);
        f->SetSuchfeld(0);
        f->Suche(false);
        wieder = Namen(f);
        f->reject();
    });
    w->Execute();
    const QStringList erwartet{QStringLiteral("Autohaus Adler"), QStringLiteral("Spedition Berg")};
    EXPECT_EQ(auf, erwartet);
    EXPECT_EQ(ab, (QStringList{erwartet[1], erwartet[0]}));
    EXPECT_EQ(wieder, erwartet);
}

TEST_P(AdressenFenster, ANameTakenInTheTenantInAnyCaseIsRefusedAndAnEditKeepsOtherColumns)
{
    if (Stopped())
        return;
    auto w = Fenster();
    TfoEditAdresse *e = w->Edit();
    QStringList fehler;
    int ergebnis = 0;
    {
        TestKit::ModalAnswer<TfoEditAdresse> antwort([&](TfoEditAdresse *f) {
            control<QLineEdit>(f, QStringLiteral("edName"))
                ->setText(QStringLiteral("SPEDITION berg"));
            f->AktionAusfuehren();
            fehler = f->Fehlertexte();
            control<QLineEdit>(f, QStringLiteral("edName"))->setText(QStringLiteral("Zentrale"));
            f->AktionAusfuehren();
            if (f->isVisible()) {
                TestKit::MessageAnswers verwerfen(mrYes);
                f->reject();
            }
        });
        e->SetModus(smNew);
        ergebnis = e->Execute(0);
    }
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(028)")));
    EXPECT_EQ(ergebnis, 1) << "another tenant's name is free";
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from ADRESSEN where Name = 'Zentrale' and "
                                    "Mandant = 1")),
              1);
    {
        TestKit::ModalAnswer<TfoEditAdresse> antwort([&](TfoEditAdresse *f) {
            control<QLineEdit>(f, QStringLiteral("edOrt"))->setText(QStringLiteral("Freising"));
            f->AktionAusfuehren();
            if (f->isVisible()) {
                TestKit::MessageAnswers verwerfen(mrYes);
                f->reject();
            }
        });
        e->SetModus(smEdit);
        ergebnis = e->Execute(1);
    }
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(Wert(QStringLiteral("select Ort from ADRESSEN where ID = 1")).trimmed(),
              QStringLiteral("Freising"));
    EXPECT_EQ(Wert(QStringLiteral("select Anschrift2 from ADRESSEN where ID = 1")).trimmed(),
              QStringLiteral("Halle 3"));
    EXPECT_EQ(Wert(QStringLiteral("select CCEMail from ADRESSEN where ID = 1")).trimmed(),
              QStringLiteral("cc@berg.example"));
    EXPECT_EQ(Wert(QStringLiteral("select Datenverzeichnis from ADRESSEN where ID = 1")).trimmed(),
              QStringLiteral("/daten/berg"));
    EXPECT_EQ(Wert(QStringLiteral("select UpdBenutzer from ADRESSEN where ID = 1")).trimmed(),
              QStringLiteral("DISPO"));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, AdressenFenster, AllEngines, PrintEngine);

TEST(MasterdataWindows, TheCardEntriesAndTheAddressBookAreRegistered)
{
    WindowRegistry registry;
    RegisterMasterdataWindows(registry);
    for (const char *aktion : {"mmKartenFahrer", "mmKartenWerkstatt", "mmKartenKontrollen",
                               "mmKartenUnternehmen", "acAdressbuch"})
        EXPECT_NE(registry.Find(QString::fromLatin1(aktion)), nullptr) << aktion;
}
