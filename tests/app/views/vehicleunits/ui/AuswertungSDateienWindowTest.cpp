// The status-file evaluation window offscreen on a SQLite database: its value lists from the
// vehicles, status texts and tenants, the tenant switch, its selection checks, and the user's
// stored selection that a preset run of an archive window leaves as it was.
#include "fo_AuswertungSDateien.h"

#include "HComboBox.h"
#include "c1010c.h"
#include "c1030c_view.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

/** The texts of one field of every record of a value list. */
QStringList Feld(THValComboBox *box, const char *feld)
{
    QStringList texte;
    for (int i = 0; i < box->GetRecordCount(); ++i)
        texte << box->GetValueAt(QString::fromLatin1(feld), i).GetAsString();
    return texte;
}

QStringList Eintraege(const QComboBox *box)
{
    QStringList texte;
    for (int i = 0; i < box->count(); ++i)
        texte << box->itemText(i);
    return texte;
}

class AuswertungSDateienFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSTEXTE"),
                 QStringLiteral("MANDANT"), QStringLiteral("PROPERTIES"),
                 QStringLiteral("EINSTELLUNGEN")});
        if (Stopped())
            return;
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (1, 1, 'Nord')"));
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (2, 2, 'Sued')"));
        m_b = Fahrzeug(1, QStringLiteral("M-B 2"), QStringLiteral("VIN-A"), QString(), "bau");
        m_a = Fahrzeug(1, QStringLiteral("M-A 1"), QStringLiteral("VIN-C"), QStringLiteral("ZETA"),
                       "zentrale");
        m_c = Fahrzeug(1, QStringLiteral("M-C 3"), QStringLiteral("VIN-B"), QStringLiteral("ALPHA"),
                       "zentrale");
        Fahrzeug(2, QStringLiteral("S-X 9"), QStringLiteral("VIN-S"), QString(), "");
        const struct
        {
            int id;
            const char *kuerzel, *bez;
            int aktiv;
        } texte[] = {{1, "K", "Kran", 1},
                     {2, "H", "Heizung", 1},
                     {3, "", "Ohne Kürzel", 1},
                     {4, "A", "Alt", 0}};
        for (const auto &t : texte)
            Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Kuerzel, StatusBez, KZAktiv) "
                                "values (%1, '%2', '%3', %4)")
                     .arg(t.id)
                     .arg(QString::fromUtf8(t.kuerzel), QString::fromUtf8(t.bez))
                     .arg(t.aktiv));
    }
    int Fahrzeug(int mandant, const QString &regNr, const QString &vin, const QString &matchcode,
                 const char *abteilung)
    {
        tuFahrzeuge f(&m_connection);
        tuFahrzeuge::InitRecFahrzeuge(f.Rec);
        f.Rec.Mandant = mandant;
        f.Rec.VIN = vin;
        f.Rec.RegLand = 1;
        f.Rec.RegNr = regNr;
        f.InsertSatz();
        EXPECT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        const int id = f.GetIDByRegNr(mandant, 1, regNr);
        Exec(QStringLiteral("update FAHRZEUGE set Matchcode = '%1', Abteilung = '%2' where ID = %3")
                 .arg(matchcode, QString::fromLatin1(abteilung))
                 .arg(id));
        return id;
    }
    /** A window of user TESTER (level 1000 unless told) of tenant 1, lists filled. */
    std::unique_ptr<TfoAuswertungSDateien> Fenster(int stufe = 1000)
    {
        WindowSession fSession;
        fSession.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        fSession.RecBenutzer.Stufe = stufe;
        fSession.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto f = std::make_unique<TfoAuswertungSDateien>(fSession, &m_connection, 1);
        return f;
    }
    /** A window as Fenster() makes it, prepared and shown. */
    std::unique_ptr<TfoAuswertungSDateien> GezeigtesFenster()
    {
        auto f = Fenster();
        f->Vorbereiten();
        f->show();
        return f;
    }
    int m_a = 0, m_b = 0, m_c = 0;
};

} // namespace

TEST_P(AuswertungSDateienFenster, ListsComeFromTheTenantsVehiclesAndActiveStatusTexts)
{
    if (Stopped())
        return;
    {
        tuEinstellungen einstellungen(&m_connection);
        TRecEinstellungenAllgemein rec =
            einstellungen.GetEinstellungenAllgemein(1, QStringLiteral("TESTER"));
        rec.Ortszeit = true;
        einstellungen.SetEinstellungenAllgemein(rec);
    }
    auto f = Fenster();
    f->Vorbereiten();
    EXPECT_EQ(f->StatusText(1), QStringLiteral("Zeiten in lokaler Zeit"));
    EXPECT_EQ(f->Zeitmodus(), 1);
    // Each list in its order, "von" at the first record and "bis" at the last.
    const struct
    {
        THValComboBox *von, *bis;
        const char *feld;
        QStringList werte;
    } listen[] = {
        {TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrVon")),
         TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrBis")),
         "RegNr",
         {"M-A 1", "M-B 2", "M-C 3"}},
        {TestKit::control<THValComboBox>(f, QStringLiteral("cbVINVon")),
         TestKit::control<THValComboBox>(f, QStringLiteral("cbVINBis")),
         "VIN",
         {"VIN-A", "VIN-B", "VIN-C"}},
        // A vehicle without a search field is left out.
        {TestKit::control<THValComboBox>(f, QStringLiteral("cbMatchcodeVon")),
         TestKit::control<THValComboBox>(f, QStringLiteral("cbMatchcodeBis")),
         "MATCHCODE",
         {"ALPHA", "ZETA"}},
        // Only active texts with a short name, by designation.
        {TestKit::control<THValComboBox>(f, QStringLiteral("cbEingangszustandVon")),
         TestKit::control<THValComboBox>(f, QStringLiteral("cbEingangszustandBis")),
         "StatusBez",
         {"Heizung", "Kran"}},
    };
    for (const auto &l : listen) {
        SCOPED_TRACE(l.feld);
        EXPECT_EQ(Feld(l.von, l.feld), l.werte);
        EXPECT_EQ(Feld(l.bis, l.feld), l.werte);
        EXPECT_EQ(l.von->currentIndex(), 0);
        EXPECT_EQ(l.bis->currentIndex(), l.werte.size() - 1);
    }
    // The registration list shows the nation as a number, the VIN list as its letters
    // (numeric nation code 01 is Austria, "A").
    EXPECT_EQ(
        Feld(TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrVon")), "RegLand").value(0),
        QStringLiteral("1"));
    EXPECT_EQ(
        Feld(TestKit::control<THValComboBox>(f, QStringLiteral("cbVINVon")), "RegLand").value(0),
        QStringLiteral("A"));
    // Group lists: the tenant's distinct values in capitals; the criterion gets the stored value.
    EXPECT_EQ(Eintraege(TestKit::control<THComboBox>(f, QStringLiteral("edAbteilungVon"))),
              (QStringList{"BAU", "ZENTRALE"}));
    EXPECT_EQ(Eintraege(TestKit::control<THComboBox>(f, QStringLiteral("edAbteilungBis"))),
              (QStringList{"BAU", "ZENTRALE"}));
    TestKit::control<QCheckBox>(f, QStringLiteral("cbAbteilung"))->setChecked(true);
    TestKit::control<THComboBox>(f, QStringLiteral("edAbteilungVon"))->setCurrentIndex(0);
    TestKit::control<THComboBox>(f, QStringLiteral("edAbteilungBis"))->setCurrentIndex(0);
    EXPECT_EQ(f->Auswahl().Abteilung.Von, QStringLiteral("bau"));
    // The range values are the fields of the chosen records; the copy button copies "von".
    TestKit::control<QCheckBox>(f, QStringLiteral("cbKennzeichen"))->setChecked(true);
    TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrVon"))->setCurrentIndex(1);
    QTest::mouseClick(TestKit::control<QToolButton>(f, QStringLiteral("sbRegNrVonBis")),
                      Qt::LeftButton);
    EXPECT_EQ(f->Auswahl().RegNr.Von, QStringLiteral("M-B 2"));
    EXPECT_EQ(f->Auswahl().RegNr.Bis, QStringLiteral("M-B 2"));
    // The choose buttons follow the check box of their range.
    EXPECT_TRUE(TestKit::control<QToolButton>(f, QStringLiteral("sbRegNrVon"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QToolButton>(f, QStringLiteral("sbRegNrBis"))->isEnabled());
    EXPECT_EQ(TestKit::control<QToolButton>(f, QStringLiteral("sbVINVon"))->isEnabled(),
              TestKit::control<QCheckBox>(f, QStringLiteral("cbFEKennung"))->isChecked());
    EXPECT_EQ(TestKit::control<QToolButton>(f, QStringLiteral("sbVINBis"))->toolTip(),
              QStringLiteral("Fahrzeuge auswählen"));

    // The grid's export needs a user level of 5000 without a structure administration.
    EXPECT_EQ(TestKit::control<THStringGridView>(f, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::NoContextMenu);
    // Only an administrator may switch the tenant; the lists follow it.
    EXPECT_FALSE(TestKit::control<THValComboBox>(f, QStringLiteral("edMandant"))->isEnabled());
    EXPECT_EQ(f->GewaehlterMandant(), 1);
    auto admin = Fenster(9000);
    admin->Vorbereiten();
    THValComboBox *const mandanten =
        TestKit::control<THValComboBox>(admin, QStringLiteral("edMandant"));
    EXPECT_TRUE(mandanten->isEnabled());
    EXPECT_EQ(
        TestKit::control<THStringGridView>(admin, QStringLiteral("sgDaten"))->contextMenuPolicy(),
        Qt::CustomContextMenu);
    ASSERT_EQ(Feld(mandanten, "Name"), (QStringList{"Nord", "Sued"}));
    mandanten->setCurrentIndex(1);
    Q_EMIT mandanten->activated(1);
    EXPECT_EQ(admin->GewaehlterMandant(), 2);
    EXPECT_EQ(Feld(TestKit::control<THValComboBox>(admin, QStringLiteral("cbRegNrVon")), "RegNr"),
              QStringList{"S-X 9"});
    EXPECT_EQ(admin->Auswahl().Mandant, 2);
}

// Esc presses "Abbrechen", the window's cancel button, while a reading runs (the button
// enabled); otherwise it does nothing.
TEST_P(AuswertungSDateienFenster, EscPressesAbbrechenWhileReading)
{
    if (Stopped())
        return;
    auto f = GezeigtesFenster();
    TestKit::MessageAnswers antworten(mrNo);
    EXPECT_EQ(TestKit::escPresses(f.get(),
                                  TestKit::control<QPushButton>(f, QStringLiteral("bbAbbrechen"))),
              std::make_pair(0, 1));
    EXPECT_TRUE(f->isVisible());
}

TEST_P(AuswertungSDateienFenster, ReversedRangesAreRefused)
{
    if (Stopped())
        return;
    auto f = GezeigtesFenster();
    TestKit::control<QCheckBox>(f, QStringLiteral("cbKennzeichen"))->setChecked(true);
    TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrVon"))->setCurrentIndex(2);
    TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrBis"))->setCurrentIndex(0);
    TestKit::control<QCheckBox>(f, QStringLiteral("cbFEKennung"))->setChecked(true);
    TestKit::control<THValComboBox>(f, QStringLiteral("cbVINVon"))->setCurrentIndex(1);
    TestKit::control<THValComboBox>(f, QStringLiteral("cbVINBis"))->setCurrentIndex(0);
    TestKit::control<QCheckBox>(f, QStringLiteral("cbDatum"))->setChecked(true);
    TestKit::control<QDateEdit>(f, QStringLiteral("edDatumVon"))->setDate(QDate(2023, 3, 2));
    TestKit::control<QDateEdit>(f, QStringLiteral("edDatumBis"))->setDate(QDate(2023, 3, 1));
    EXPECT_FALSE(f->bbAuswahlClick());
    EXPECT_EQ(
        f->Fehlertexte(),
        (QStringList{QStringLiteral("(091) \"Kennzeichen von\" ist größer als \"Kennzeichen bis\""),
                     QStringLiteral("(092) \"FE-Kennung von\" ist größer als \"FE-Kennung bis\""),
                     QStringLiteral("(050) \"Datum von\" ist größer als \"Datum bis\"")}));
    EXPECT_TRUE(f->AuswertungNoetig());
    EXPECT_FALSE(TestKit::control<QPushButton>(f, QStringLiteral("bbDruck"))->isEnabled());
    // The tab "Daten" is refused while the checks fail.
    TestKit::control<QTabWidget>(f, QStringLiteral("pcAuswahl"))->setCurrentIndex(1);
    EXPECT_EQ(TestKit::control<QTabWidget>(f, QStringLiteral("pcAuswahl"))->currentIndex(), 0);
    // Set right, the evaluation runs; no archive rows: (111), nothing to print.
    TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrBis"))->setCurrentIndex(2);
    TestKit::control<THValComboBox>(f, QStringLiteral("cbVINBis"))->setCurrentIndex(1);
    TestKit::control<QDateEdit>(f, QStringLiteral("edDatumBis"))->setDate(QDate(2023, 3, 2));
    EXPECT_TRUE(f->bbAuswahlClick());
    EXPECT_TRUE(
        f->Fehlertexte().contains(QStringLiteral("(111) Keine Daten für Auswahl vorhanden")));
    EXPECT_FALSE(TestKit::control<QPushButton>(f, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_TRUE(TestKit::control<QGroupBox>(f, QStringLiteral("gbAuswahl"))->isEnabled());
    EXPECT_EQ(TestKit::control<QLabel>(f, QStringLiteral("paStatus"))->text(),
              QStringLiteral("Dateneinlesen beendet!"));
    f->close();
}

TEST_P(AuswertungSDateienFenster, APresetRunKeepsTheStoredSelection)
{
    if (Stopped())
        return;
    // The user's own selection: registrations from M-B 2, sorted by search field.
    {
        auto f = GezeigtesFenster();
        TestKit::control<QCheckBox>(f, QStringLiteral("cbKennzeichen"))->setChecked(true);
        TestKit::control<THValComboBox>(f, QStringLiteral("cbRegNrVon"))->setCurrentIndex(1);
        TestKit::control<QCheckBox>(f, QStringLiteral("cbEingangszustand"))->setChecked(true);
        TestKit::control<THComboBox>(f, QStringLiteral("cbSortierung"))->setCurrentIndex(2);
        f->close();
    }
    // An archive window opens it with vehicle M-C 3 (VIN-B) and March 2023.
    {
        auto f = Fenster();
        f->SetVorgabe(m_c, EncodeDateTime(2023, 3, 1), EncodeDateTime(2023, 3, 31, 12, 0, 0));
        bool gesehen = false;
        QTimer::singleShot(0, f.get(), [&] {
            // Runs after the queued preset: the window shows the preset.
            QTimer::singleShot(0, f.get(), [&] {
                gesehen = true;
                const SDateiAuswahl a = f->Auswahl();
                EXPECT_FALSE(a.RegNr.Aktiv);
                EXPECT_FALSE(a.Eingangszustand.Aktiv);
                EXPECT_EQ(a.Sortierung, 0);
                EXPECT_TRUE(a.VIN.Aktiv);
                EXPECT_EQ(a.VIN.Von, QStringLiteral("VIN-B"));
                EXPECT_EQ(a.VIN.Bis, QStringLiteral("VIN-B"));
                EXPECT_TRUE(a.Datum);
                EXPECT_EQ(TestKit::control<QDateEdit>(f, QStringLiteral("edDatumVon"))->date(),
                          QDate(2023, 3, 1));
                EXPECT_EQ(TestKit::control<QDateEdit>(f, QStringLiteral("edDatumBis"))->date(),
                          QDate(2023, 3, 31));
                f->close();
            });
        });
        f->Ausfuehren(true);
        EXPECT_TRUE(gesehen);
    }
    // Opened again without preset: the user's selection as it was stored.
    auto f = GezeigtesFenster();
    EXPECT_TRUE(TestKit::control<QCheckBox>(f, QStringLiteral("cbKennzeichen"))->isChecked());
    EXPECT_TRUE(TestKit::control<QCheckBox>(f, QStringLiteral("cbEingangszustand"))->isChecked());
    EXPECT_FALSE(TestKit::control<QCheckBox>(f, QStringLiteral("cbFEKennung"))->isChecked());
    EXPECT_EQ(f->Auswahl().RegNr.Von, QStringLiteral("M-B 2"));
    EXPECT_EQ(TestKit::control<THComboBox>(f, QStringLiteral("cbSortierung"))->currentIndex(), 2);
    f->close();
}

INSTANTIATE_TEST_SUITE_P(SQLite, AuswertungSDateienFenster,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);
