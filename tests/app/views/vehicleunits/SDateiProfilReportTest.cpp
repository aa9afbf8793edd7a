// The status-file profile report (types 18 and 19) on the vehicle-unit view of a status file
// with speed profiles on two days, built field by field.
#include "fr_FEDateiLesen_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "ViewTestSupport.h"
#include "qr_AuswertungSDateiProfil.h"
#include "un_DTCO.h"
#include "un_Drucken.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** Speed profiles of 1 and 2 March 2023 (minutes in classes 3 and 5). */
QByteArray ZweiTage()
{
    TDTCOBytes b;
    // The final 2 matches the two day blocks appended by the loop; change both together.
    b.U8(0x76).U8(0x11).Fuellung(16, '\x0A').U8(2);
    for (int tag : {1, 2}) {
        b.Fahrerkarte(13, "DF1").Zeit(2023, 3, tag, 6).Zeit(2023, 3, tag, 18);
        // Sixteen 16-bit values per day: class 3 holds 120 on the first day and 240 on the second,
        // class 5 holds 60 on both, and the rest are 0.
        for (int i = 0; i < 16; ++i)
            b.U16(i == 3 ? 120 * tag : i == 5 ? 60 : 0);
    }
    return b;
}

// What the print hook records for one detail band: the page, the text of the node selected at that
// moment and the number of red pixels.
struct Seite
{
    int page;
    QString tag;
    int rot;
};

} // namespace

TEST(TqrAuswertungSDateiProfil, OnePagePerDayInTheChosenOrder)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("s.ddd"));
    ASSERT_TRUE(ViewTestSupport::writeOut(pfad, ZweiTage()));
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    VuDisplay anzeige;
    anzeige.SetDTCO(&dtco);
    ASSERT_TRUE(anzeige.LoadFromFile(pfad, false)) << anzeige.Fehlertext.toStdString();
    ViewNode *profile = anzeige.Baum.Top(2);
    ASSERT_EQ(profile->Count(), 2);
    const QString neuester = profile->Child(0)->Text;
    const QString aeltester = profile->Child(1)->Text;

    // Order 0 is expected to walk the section's children from the last to the first, Child(1) then
    // Child(0); order 1 follows the tree.
    const struct
    {
        const char *why;
        int reihenfolge;
        bool knoten;
        std::vector<QString> tage;
    } faelle[] = {
        {"order 0: last day first", 0, true, {aeltester, neuester}},
        {"order 1: first day first", 1, true, {neuester, aeltester}},
        {"another order prints nothing", 5, true, {}},
        {"no selected node prints nothing", 0, false, {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        anzeige.Auswahl(f.knoten ? profile : nullptr);
        TDruckAuftrag auftrag;
        auftrag.DruckTyp = DruckTyp(18);
        auftrag.FEDateiFrame = &anzeige;
        auftrag.Auswahl.Unterabschnitt = f.reihenfolge;
        auto report = createReport(auftrag);
        ASSERT_TRUE(report);
        auto *profil = dynamic_cast<TqrAuswertungSDateiProfil *>(report.get());
        ASSERT_NE(profil, nullptr);
        std::vector<Seite> seiten;
        // The hook must be set before Generate(). The report moves the view's selection while it
        // prints, so reading Gewaehlt here tells which day the band belongs to.
        profil->qbDetail->AfterPrint = [&](ReportBand &band) {
            const ReportItem *bild = band.Item(QStringLiteral("imGrafikSDatei"));
            int rot = 0;
            for (int y = 0; y < bild->image.height(); ++y)
                for (int x = 0; x < bild->image.width(); ++x)
                    rot += bild->image.pixel(x, y) == qRgb(255, 0, 0);
            seiten.push_back({profil->Engine().PageNumber(),
                              anzeige.Gewaehlt ? anzeige.Gewaehlt->Text : QString(), rot});
        };
        profil->Generate();
        // A fatal check, because the loop below indexes f.tage by the number of recorded bands.
        ASSERT_EQ(seiten.size(), f.tage.size());
        for (std::size_t i = 0; i < seiten.size(); ++i) {
            EXPECT_EQ(seiten[i].tag, f.tage[i]);
            EXPECT_EQ(seiten[i].page, int(i) + 1);
            EXPECT_GT(seiten[i].rot, 100); // the red bars
        }
        // Afterwards the section node is selected again.
        if (f.knoten) {
            EXPECT_EQ(anzeige.Gewaehlt, profile);
        }
        // The hook refers to seiten, which is declared after report and would be destroyed before
        // it. Dropping the report here ends the hook while seiten still exists.
        report.reset();
    }
    // Type 19 is the same report.
    anzeige.Auswahl(profile);
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(19);
    auftrag.FEDateiFrame = &anzeige;
    auto report = createReport(auftrag);
    // Only the created type is checked; nothing is printed for this order.
    EXPECT_NE(dynamic_cast<TqrAuswertungSDateiProfil *>(report.get()), nullptr);
}
