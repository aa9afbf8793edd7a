#include "fo_Stammsatzauswahl_logic.h"

#include "access_list.h"
#include "table_fixture.h"

using namespace TestEngines;

TEST(Stammsatzauswahl, FindsAnIdOnlyAsAWholeEntry)
{
    const struct
    {
        const char *auswahl;
        int id;
        bool enthalten;
    } cases[] = {
        {";12;", 12, true},      {";12;", 112, false}, {";12;", 123, false}, {";112;", 12, false},
        {";17;4;230;", 4, true}, {"", 12, false},      {";", 0, false},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.auswahl);
        EXPECT_EQ(IstAusgewaehlt(QString::fromLatin1(t.auswahl), t.id), t.enthalten);
    }
}

TEST(Stammsatzauswahl, GivesTheEmptyTextWhenEveryEntryIsMarked)
{
    EXPECT_EQ(AuswahlText({17, 4, 230}, 5), QStringLiteral(";17;4;230;"));
    EXPECT_EQ(AuswahlText({17, 4, 230}, 3), QString());
    EXPECT_EQ(AuswahlText({}, 0), QString());
    EXPECT_EQ(AuswahlText({}, 2), QStringLiteral(";"));
    EXPECT_EQ(DatensatzText({7, QStringLiteral(" Muster, Max "), QStringLiteral("D123 ")}),
              QStringLiteral("Muster, Max (D123)"));
}

namespace {

class StammsatzauswahlEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE")});
        if (Stopped())
            return;
        const struct
        {
            int id, mandant, typ, oeffentlich;
            const char *nachname, *vorname, *nummer;
        } karten[] = {
            {1, 1, 1, 0, "Zander", "Eva", "K1"}, {2, 1, 1, 0, "Albers", "", "K2"},
            {3, 2, 1, 1, "Meyer", "Jan", "K3"},  {4, 2, 1, 0, "Fremd", "Otto", "K4"},
            {5, 1, 2, 0, "Werkstatt", "", "W5"},
        };
        for (const auto &k : karten)
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "PublicKarte, Nachname, Vorname, NachVorname, Kartennummer, "
                                "Identnummer) values (%1, %2, %3, 13, %4, '%5', '%6', '%5%6', "
                                "'%7', '%7')")
                     .arg(k.id)
                     .arg(k.mandant)
                     .arg(k.typ)
                     .arg(k.oeffentlich)
                     .arg(QString::fromLatin1(k.nachname), QString::fromLatin1(k.vorname),
                          QString::fromLatin1(k.nummer)));
        const struct
        {
            int id, mandant;
            const char *regNr, *vin;
        } fahrzeuge[] = {
            {11, 1, "HH-B 2", "VIN11"}, {12, 1, "HH-A 1", "VIN12"}, {13, 2, "B-C 3", "VIN13"}};
        for (const auto &f : fahrzeuge)
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, RegLand, RegNr, VIN) values "
                                "(%1, %2, 13, '%3', '%4')")
                     .arg(f.id)
                     .arg(f.mandant)
                     .arg(QString::fromLatin1(f.regNr), QString::fromLatin1(f.vin)));
    }

    QStringList Texte(int typ, const AccessListFilter &acl = AccessListFilter())
    {
        std::vector<TObjDatensatz> liste;
        QString fehler;
        EXPECT_TRUE(readRecords(&m_connection, typ, 1, acl, liste, &fehler))
            << fehler.toStdString();
        QStringList texte;
        for (const TObjDatensatz &s : liste)
            texte << QStringLiteral("%1 %2").arg(s.ID).arg(DatensatzText(s));
        return texte;
    }
};

} // namespace

TEST_P(StammsatzauswahlEngine, ListsTheTenantsAndPublicDriversButOnlyOwnVehicles)
{
    if (Stopped())
        return;
    EXPECT_EQ(Texte(StammsatzFahrer),
              (QStringList{QStringLiteral("2 Albers (K2)"), QStringLiteral("3 Meyer, Jan (K3)"),
                           QStringLiteral("1 Zander, Eva (K1)")}));
    EXPECT_EQ(Texte(StammsatzFahrzeuge), (QStringList{QStringLiteral("12 HH-A 1 (VIN12)"),
                                                      QStringLiteral("11 HH-B 2 (VIN11)")}));
    EXPECT_TRUE(Texte(7).isEmpty());
}

TEST_P(StammsatzauswahlEngine, BothListsPassTheAccessLists)
{
    if (Stopped())
        return;
    QList<QList<int>> aufrufe;
    const AccessListFilter acl(
        [&](const QString &select, const QString &alias, int typ, int gruppe, int recht) {
            aufrufe << QList<int>{typ, gruppe, recht};
            QString s = select;
            // The user's units hold the card 2 and the vehicle 12 only.
            return s.replace(QStringLiteral("{WHEREACL}"),
                             QStringLiteral(" and %1.ID in (2, 12) ").arg(alias));
        });
    EXPECT_EQ(Texte(StammsatzFahrer, acl), QStringList{QStringLiteral("2 Albers (K2)")});
    EXPECT_EQ(Texte(StammsatzFahrzeuge, acl), QStringList{QStringLiteral("12 HH-A 1 (VIN12)")});
    EXPECT_EQ(aufrufe, (QList<QList<int>>{{4, 120, 10}, {3, 110, 10}}));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, StammsatzauswahlEngine, AllEngines, PrintEngine);
