/*
 * Gives each whitelist test two tenants, of which only the first has an identification, and
 * answers message dialogs with yes until a test sets another answer. The helpers insert rows
 * through the table classes and return the new ID, which a test can hand to the code it checks.
 */
#pragma once
// A database with the tenants, cards, vehicles, whitelist and logbook tables, and the helpers
// that fill them and answer the message dialogs of a test.

#include "fo_WhitelistUebersicht_logic.h"
#include "table_fixture.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <memory>

class TWhitelistTest : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("WHITELISTAUTOIMPORT"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("TAGE"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("KFZSTATUSREF")});
        // A fatal failure or a skip inside Anlegen leaves only that call, so without this check
        // the inserts would go on against tables that may not exist.
        if (HasFatalFailure() || IsSkipped())
            return;
        for (int n : {1, 2}) {
            tuMandant m(&m_connection);
            m.SetzeStandardwerte();
            m.Rec.Mandant = n;
            m.Rec.Name = QStringLiteral("Spedition %1").arg(n);
            // Tests rely on this difference: an identification given for tenant 2 is stored there,
            // while tenant 1 keeps its own.
            m.Rec.IdentKennung = n == 1 ? QStringLiteral("D12345678") : QString();
            m.InsertSatz();
            ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        }
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }

    void TearDown() override
    {
        // The dialog answers go first, while the base fixture is still set up.
        m_answers.reset();
        TTabellenTest::TearDown();
    }

    int Karte(const QString &nummer, int typ, int mandant, const QString &name)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = typ;
        k.Rec.Kartennummer = nummer;
        k.Rec.Nachname = name;
        k.Rec.Vorname = QStringLiteral("Anna");
        k.Rec.Ausgeber = QStringLiteral("KBA");
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        // The ID is read from the table object after the insert, so it is meaningful only if the
        // check above held.
        return k.ID;
    }

    int Fahrzeug(const QString &regNr, const QString &vin, int mandant, int status, int geraet)
    {
        tuFahrzeuge f(&m_connection);
        f.InitSatz();
        f.Rec.Mandant = mandant;
        f.Rec.RegNr = regNr;
        f.Rec.VIN = vin;
        f.Rec.KfzStatus = status;
        f.Rec.KontrollgeraeteTyp = geraet;
        f.InsertSatz();
        EXPECT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        return f.ID;
    }

    // Bereich 0 puts the number into KartenNr, 1 into KfzNr with a VIN derived from it: "B-XY 1"
    // gets "VINB-XY 1".
    int Eintrag(int bereich, const QString &nummer, int mandant)
    {
        WhitelistEintrag e(&m_connection);
        TRecWhitelistAutoimport rec;
        rec.Bereich = bereich;
        rec.Mandant = mandant;
        (bereich == 0 ? rec.KartenNr : rec.KfzNr) = nummer;
        rec.VIN = bereich == 1 ? QStringLiteral("VIN") + nummer : QString();
        int id = 0;
        // The user name differs from those the tests act under, so a row changed later can be told
        // from one only created here.
        EXPECT_TRUE(e.Insert(rec, QStringLiteral("ANLEGER"), id));
        return id;
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the message dialogs shown, answered
};
