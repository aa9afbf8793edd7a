// The reorganisation of chart discs on every engine: scope 0 empties the pictures and keeps
// the activities, scope 1 deletes the discs of a driver range with their activities.

#include "fo_DatenReorganisationSchaublatt_logic.h"

#include "HvbMain.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

// Runs ChartDiscReorganisation against a small set of discs and checks by SQL what is left. SetUp
// builds two cards, three discs and six activities for the engine under test, and Reorg hands out
// a run object for client 1 with the wanted scope. A test counts with Zaehle first, then calls Run
// while a MessageAnswers object is alive to answer the messages. Both tests lean on the numbers of
// SetUp, so a change to the discs there changes the expected counts.
class DiscReorg : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("BENUTZER"), QStringLiteral("SBKOPF"),
                 QStringLiteral("SBEREIGNISSE")});
        // A failed assertion or a skip inside Anlegen leaves only Anlegen, so SetUp has to check
        // for it before it fills the tables.
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        for (int k : {1, 2}) {
            const QString nach = k == 1 ? QStringLiteral("ALPHA") : QStringLiteral("BETA");
            // The five placeholders have four values because :N stands twice. This works as long
            // as ParseParamNames lists each name once, in the order of first use: I, N, NN, K.
            exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) "
                                "VALUES (:I, 1, 1, 1, :N, :N, :NN, 'X', :K)"),
                 {k, QStringLiteral("K%1").arg(k), nach,
                  GetNamensSchluessel(nach, QStringLiteral("X"))});
        }
        // Disc 1 and 2 with pictures (cards 1 and 2), disc 3 of card 1 without; two
        // activities each.
        const struct
        {
            int id, karte;
            bool bild;
        } scheiben[] = {{1, 1, true}, {2, 2, true}, {3, 1, false}};
        for (const auto &s : scheiben) {
            // This insert does not go through exec because the picture needs SetAsBlob, or a null
            // that still carries the byte array type.
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, "
                                    "Datum, Beginn, Ende, Bild) VALUES (:I, 1, :K, -1, :D, :B, "
                                    ":E, :P)"));
            q.ParamByName(QStringLiteral("I")).SetAsInteger(s.id);
            q.ParamByName(QStringLiteral("K")).SetAsInteger(s.karte);
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2025, 3, s.id));
            q.ParamByName(QStringLiteral("B")).SetAsDateTime(EncodeDateTime(2025, 3, s.id, 6));
            q.ParamByName(QStringLiteral("E")).SetAsDateTime(EncodeDateTime(2025, 3, s.id, 18));
            if (s.bild)
                q.ParamByName(QStringLiteral("P")).SetAsBlob(QByteArray(5000, 'x'));
            else
                q.ParamByName(QStringLiteral("P"))
                    .SetValue(QVariant(QMetaType(QMetaType::QByteArray)));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
            // The ID is built from the disc and the counter: disc 2 gets activities 20 and 21,
            // beginning at 7 and 8 o'clock.
            for (int e = 0; e < 2; ++e)
                exec(QStringLiteral("INSERT INTO SBEREIGNISSE (ID, ID_SBKopf, Beginn, Typ) VALUES "
                                    "(:I, :S, :B, 3)"),
                     {s.id * 10 + e, s.id, EncodeDateTime(2025, 3, s.id, 7 + e)});
        }
    }

    void exec(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size(); ++i) {
            // A double is taken as a date-time, so a plain floating-point number cannot be passed
            // through exec.
            if (werte[i].typeId() == QMetaType::Double)
                q.ParamByName(namen[i]).SetAsDateTime(werte[i].toDouble());
            else
                q.ParamByName(namen[i]).SetValue(werte[i]);
        }
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    ChartDiscReorganisation Reorg(int umfang)
    {
        ChartDiscReorganisation r(&m_connection);
        r.Input.Mandant = 1;
        r.Input.Benutzer = QStringLiteral("TESTER");
        r.Input.Umfang = umfang;
        return r;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, DiscReorg, AllEngines, PrintEngine);

} // namespace

TEST_P(DiscReorg, ScopeZeroEmptiesThePicturesOnly)
{
    ChartDiscReorganisation r = Reorg(0);
    // Scope 0 counts discs 1 and 2; disc 3 has no picture to empty.
    EXPECT_EQ(r.Zaehle(), 2);
    // Read before the run, to show afterwards that emptying the picture left the other disc data
    // alone.
    const QString beginn = Wert(QStringLiteral("SELECT Beginn FROM SBKOPF WHERE ID = 1"));
    TestKit::MessageAnswers answers(mrOk);
    int changed = 0;
    EXPECT_EQ(r.Run(changed), ChartDiscReorganisation::Result::Done);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(answers.numbers(), QList<int>{131});
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE Bild IS NOT NULL")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 6);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Beginn FROM SBKOPF WHERE ID = 1")), beginn);
    EXPECT_EQ(r.BilderGeloescht, 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'DATAREORG'")),
              2);
}

TEST_P(DiscReorg, ScopeOneDeletesTheDiscsOfADriverRange)
{
    ChartDiscReorganisation r = Reorg(1);
    r.Input.Range.Art = ReorgRange::Kind::Driver;
    r.Input.Range.VonNachname = r.Input.Range.BisNachname = QStringLiteral("ALPHA");
    r.Input.Range.VonVorname = r.Input.Range.BisVorname = QStringLiteral("X");
    // Card 1 owns discs 1 and 3. Disc 3 counts here although it has no picture, unlike in scope 0.
    EXPECT_EQ(r.Zaehle(), 2);
    TestKit::MessageAnswers answers(mrOk);
    int changed = 0;
    EXPECT_EQ(r.Run(changed), ChartDiscReorganisation::Result::Done);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
    // The query selects the ID itself, so the 2 is the number of the remaining disc, not a count.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT ID FROM SBKOPF")), 2);
    // Four of the six activities went with discs 1 and 3; 20 and 21 of disc 2 stay.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 2);

    // A cancel after the first disc rolls it back.
    ChartDiscReorganisation c = Reorg(1);
    // This run has its own input without the ALPHA range. Disc 2 is the one disc left, so a count
    // of 1 afterwards means that it survived the cancelled run.
    c.ProcessEvents = [&] { c.Abbrechen = true; };
    EXPECT_EQ(c.Run(changed), ChartDiscReorganisation::Result::Cancelled);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 1);
}
