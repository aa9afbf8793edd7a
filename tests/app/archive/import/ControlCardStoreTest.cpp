// The control activities of a control card read in the card reader, stored for a card row:
// rows of the same tenant, card and control time are updated, others inserted, on every engine.
#include "ArchivFixture.h"

#include "ControlCardFile.h"
#include "cardreaderimport.h"
#include "tu_KartenZusatz.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

#include <QBuffer>

using namespace TestEngines;
using namespace ControlCardFile;

namespace {

class KontrollkarteSpeichern : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        Exec(findTable(QStringLiteral("KONTROLLKARTENDETAILS"))->CreateSQL);
    }

    /** The holder with a control card of two controls and one record never used. */
    std::unique_ptr<TDTGDaten> MitKontrollkarte()
    {
        auto h = Halter();
        const std::vector<QByteArray> saetze = {
            Record(0xC0, T1, FullCardNumber(1, 13, "DF00001234560001"), Vehicle(13, "B-XY 123"),
                   TimeReal(2022, 7, 31, 0, 0), T1),
            QByteArray(46, '\0'),
            Record(0x20, T2, FullCardNumber(1, 18, "FIN0000000000100"), Vehicle(0, "ABC-1"), 0, 0)};
        QBuffer buffer;
        buffer.setData(File(3, ActivityEF(saetze, 3), 3));
        buffer.open(QIODevice::ReadOnly);
        EXPECT_TRUE(h->Karte->LoadFromStream(buffer, false));
        h->StatusFK.Geladen = true;
        return h;
    }

    /** Card number, registration, type and text of the row of a tenant's control. */
    QString Zeile(int mandant, double datum)
    {
        tuKontrollkartenDetails d(&m_connection);
        d.Rec.Mandant = mandant;
        d.Rec.ID_Karte = 7;
        d.Rec.KontrollDatum = datum;
        d.ReadByKarteDatum();
        if (d.GetFehlercode() != 0)
            return QStringLiteral("none %1").arg(d.GetFehlercode());
        return QStringList{d.Rec.KontrollKartenNr, d.Rec.KontrollKennzeichen,
                           QString::number(d.Rec.KontrollTyp), d.Rec.KontrollDaten}
            .join(u'|');
    }

    static double Datum(std::uint32_t t) { return 25569.0 + double(t) / 86400.0; }

    const std::uint32_t T1 = TimeReal(2022, 9, 7, 10, 9, 25);
    const std::uint32_t T2 = TimeReal(2023, 1, 15, 14, 30);
};

INSTANTIATE_TEST_SUITE_P(Engines, KontrollkarteSpeichern, AllEngines, PrintEngine);

} // namespace

TEST_P(KontrollkarteSpeichern, UpdatesTheRowOfTheSameControlAndInsertsTheOthers)
{
    // An older row of the first control (tenant 1) and the same control in tenant 2.
    for (int mandant : {1, 2}) {
        tuKontrollkartenDetails d(&m_connection);
        d.InitSatz();
        d.Rec.Mandant = mandant;
        d.Rec.ID_Karte = 7;
        d.Rec.KontrollDatum = Datum(T1);
        d.Rec.KontrollKartenNr = QStringLiteral("ALT");
        d.Rec.KontrollDaten = QStringLiteral("alt");
        d.InsertSatz();
        ASSERT_EQ(d.GetFehlercode(), 0) << d.GetFehlertext().toStdString();
    }
    auto h = MitKontrollkarte();
    CardReaderImport leser(*h, &m_connection);
    std::vector<std::pair<int, int>> schritte;
    ASSERT_TRUE(leser.SpeichereKontrollkarte(1, 7, [&](int nummer, int anzahl) {
        schritte.emplace_back(nummer, anzahl);
    })) << leser.Fehler.join(u'\n').toStdString();
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_TRUE(h->StatusFK.Archiviert);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KONTROLLKARTENDETAILS")), 3);
    EXPECT_EQ(Zeile(1, Datum(T1)),
              QStringLiteral("1013DF00001234560001|D  /B-XY 123|192|Karte bei dieser "
                             "Kontrollaktivität heruntergeladen"));
    EXPECT_EQ(Zeile(1, Datum(T2)),
              QStringLiteral("1018FIN0000000000100|ABC-1|32|Drucken bei dieser Kontrollaktivität"));
    EXPECT_EQ(Zeile(2, Datum(T1)), QStringLiteral("ALT||0|alt"));
    tuKontrollkartenDetails d(&m_connection);
    d.Rec.Mandant = 1;
    d.Rec.ID_Karte = 7;
    d.Rec.KontrollDatum = Datum(T1);
    d.ReadByKarteDatum();
    ASSERT_EQ(d.GetFehlercode(), 0);
    EXPECT_NEAR(d.Rec.KontrollZeitraumVon, Datum(TimeReal(2022, 7, 31, 0, 0)), 1e-6);
    EXPECT_NEAR(d.Rec.KontrollZeitraumBis, Datum(T1), 1e-6);

    // A second read of the same card adds nothing.
    h->StatusFK.Archiviert = false;
    ASSERT_TRUE(leser.SpeichereKontrollkarte(1, 7));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KONTROLLKARTENDETAILS")), 3);
}

TEST_P(KontrollkarteSpeichern, AFailedWriteIsReportedAndTheCardNotMarked)
{
    auto h = MitKontrollkarte();
    // A table without the control columns: the look-up and the write fail.
    Exec(QStringLiteral("DROP TABLE KONTROLLKARTENDETAILS"));
    Exec(QStringLiteral(
        "CREATE TABLE KONTROLLKARTENDETAILS (ID INTEGER NOT NULL, MANDANT INTEGER)"));
    CardReaderImport leser(*h, &m_connection);
    EXPECT_FALSE(leser.SpeichereKontrollkarte(1, 7));
    EXPECT_FALSE(leser.Fehler.isEmpty());
    EXPECT_FALSE(h->StatusFK.Archiviert);
}
