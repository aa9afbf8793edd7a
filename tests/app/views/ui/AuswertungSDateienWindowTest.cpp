// The status-file evaluation window offscreen: its selection checks and the presets of an
// archive window.
#include "fo_AuswertungSDateien.h"

#include "tu_hlib.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(TfoAuswertungSDateienWindow, ReversedRangesAreRefused)
{
    TfoAuswertungSDateien f;
    f.cbKennzeichen->setChecked(true);
    f.cbRegNrVon->setText(QStringLiteral("Z"));
    f.cbRegNrBis->setText(QStringLiteral("A"));
    f.cbFEKennung->setChecked(true);
    f.cbVINVon->setText(QStringLiteral("W2"));
    f.cbVINBis->setText(QStringLiteral("W1"));
    EXPECT_FALSE(f.bbAuswahlClick());
    EXPECT_EQ(f.Fehlertexte(),
              (QStringList{
                  QStringLiteral("(091) \"Kennzeichen von\" ist größer als \"Kennzeichen bis\""),
                  QStringLiteral("(092) \"FE-Kennung von\" ist größer als \"FE-Kennung bis\"")}));
    EXPECT_TRUE(f.AuswertungNoetig());
    EXPECT_FALSE(f.bbDruck->isEnabled());
    // The group criteria reach the evaluation's selection; group texts are capitals.
    f.cbGruppe[3]->setChecked(true);
    QTest::keyClicks(f.edGruppeVon[3], QStringLiteral("lager"));
    f.edGruppeBis[3]->setText(QStringLiteral("LAGER"));
    EXPECT_EQ(f.edGruppeVon[3]->text(), QStringLiteral("LAGER"));
    EXPECT_TRUE(f.Auswahl().Abteilung.Aktiv);
    EXPECT_EQ(f.Auswahl().Abteilung.Von, QStringLiteral("LAGER"));
    EXPECT_FALSE(f.Auswahl().Gruppe1.Aktiv);
    // The preset of an archive window: the VIN range at the vehicle, the period ticked.
    f.VorgabeVon = EncodeDateTime(2023, 3, 1);
    f.VorgabeBis = EncodeDateTime(2023, 3, 31);
    f.VorgabenAnwenden(QStringLiteral("WDB1"));
    const SDateiAuswahl a = f.Auswahl();
    EXPECT_FALSE(a.RegNr.Aktiv);
    EXPECT_TRUE(a.VIN.Aktiv);
    EXPECT_EQ(a.VIN.Von, QStringLiteral("WDB1"));
    EXPECT_TRUE(a.Datum);
    EXPECT_FALSE(f.SavePropertiesAktiv);
    EXPECT_FALSE(a.Abteilung.Aktiv);
}
