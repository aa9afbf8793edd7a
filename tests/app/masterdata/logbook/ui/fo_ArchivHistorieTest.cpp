// The archive history of a card and of a vehicle on every engine: the sample card archived as
// an import does, with further files of the same card under a second tenant; the tenant box,
// the month bounds of a leap February, loading, printing as report type 34 and the right that
// takes loading and export away.
#include "fo_ArchivHistorie.h"

#include "ArchivFixture.h"
#include "C1050C.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_LadeArchivdatei.h"
#include "message_answers.h"
#include "qr_AbsBasis.h"
#include "tu_ArchivDateien.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "view_windows.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

using TestKit::control;

namespace {

class ArchivHistorie : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        SetUnattendedMode(false);
        ASSERT_TRUE(Exec(findTable(QStringLiteral("PROPERTIES"))->CreateSQL));
        auto h = Halter();
        ASSERT_TRUE(
            loadCard(*h, writeOut(QStringLiteral("karte.ddd"), ArchivTestdaten::Kartendatei())));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        m_karte = Anzahl(QStringLiteral("SELECT ID FROM KARTEN"));
        ASSERT_GT(m_karte, 0);
        m_erste = Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN"));
        // The same card's later files under the second tenant: the last moment of a leap
        // February and the first of March.
        datei(2, "M2_FEB29.DDD", EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
        datei(2, "M2_MAR01.DDD", EncodeDateTime(2024, 3, 1));
        datei(1, "M1_FEB01.DDD", EncodeDateTime(2024, 2, 1));
    }

    void TearDown() override
    {
        SetUnattendedMode(true);
        TArchivTest::TearDown();
    }

    void datei(int mandant, const char *name, double wann, int karte = 0, int fahrzeug = -1)
    {
        tuArchivDateien a(&m_connection);
        a.InitSatz();
        a.Rec.Mandant = mandant;
        a.Rec.Dateiname = QString::fromLatin1(name);
        // As a tenant's default folder is stored, in the form the other programs read.
        a.Rec.Dateipfad = QStringLiteral("archiv\\m%1").arg(mandant, 4, 10, QLatin1Char('0'));
        a.Rec.ArchivDatum = wann;
        a.Rec.ArchivBenutzer = QStringLiteral("U%1").arg(mandant);
        a.Rec.Herkunft = fahrzeug > 0 ? 8 : 4;
        a.Rec.ID_Karte = karte == 0 ? m_karte : karte;
        a.Rec.ID_Fahrzeug = fahrzeug;
        a.InsertSatz();
        ASSERT_EQ(a.GetFehlercode(), 0) << a.GetFehlertext().toStdString();
    }

    std::unique_ptr<TfoArchivhistorie> Fenster(int stufe = 9000)
    {
        WindowSession session;
        session.Mandant = m_mandantObj.get();
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoArchivhistorie>(session, nullptr, &m_connection);
        w->KartenID = m_karte;
        w->Kartennummer = ArchivTestdaten::Kartennummer;
        w->Nachname = QStringLiteral("Muster");
        w->Vorname = QStringLiteral("Max");
        w->Vorbereiten();
        return w;
    }

    static QStringList Spalte(const TfoArchivhistorie &w, int spalte)
    {
        QStringList l;
        for (int r = 0; r < w.Zeilen(); ++r)
            l << w.Zelle(r, spalte);
        return l;
    }

    int m_karte = 0;
    QString m_erste;
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivHistorie, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

TEST_P(ArchivHistorie, ACardsFilesUnderTwoTenantsAndALeapFebruary)
{
    auto w = Fenster();
    auto *mandant = control<QComboBox>(w, QStringLiteral("cbMandant"));
    ASSERT_EQ(mandant->count(), 2) << "only the tenants holding files of the card";
    EXPECT_EQ(mandant->itemText(0), QStringLiteral("1 Mandant 1"));
    EXPECT_EQ(mandant->itemText(1), QStringLiteral("2 Mandant 2"));
    EXPECT_TRUE(control<QWidget>(w, QStringLiteral("paFahrer"))->isVisibleTo(w.get()));
    EXPECT_FALSE(control<QWidget>(w, QStringLiteral("paFahrzeug"))->isVisibleTo(w.get()));

    // Every tenant, every month: in the order of archiving (the sample archived today last).
    control<QCheckBox>(w, QStringLiteral("cbMonat"))->setChecked(false);
    control<QCheckBox>(w, QStringLiteral("cbMandantAktiv"))->setChecked(false);
    w->bbAuswahlClick();
    EXPECT_EQ(Spalte(*w, 1),
              QStringList({"M1_FEB01.DDD", "M2_FEB29.DDD", "M2_MAR01.DDD", m_erste}));
    EXPECT_EQ(Spalte(*w, 0), QStringList({"1.", "2.", "3.", "4."}));
    EXPECT_EQ(Spalte(*w, 4), QStringList({"1", "2", "2", "1"}));
    EXPECT_EQ(w->Zelle(1, 3), QStringLiteral("29.02.2024 23:59:59"));
    EXPECT_EQ(w->Zelle(1, 5), QStringLiteral("U2"));
    EXPECT_EQ(w->Zelle(1, 2), QStringLiteral("archiv/m0002")) << "shown as a path of this system";
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());

    // February 2024 of every tenant: the 29th up to its last millisecond, not the 1st of March.
    control<QCheckBox>(w, QStringLiteral("cbMonat"))->setChecked(true);
    EXPECT_EQ(w->Zeilen(), 0) << "a changed selection empties the grid";
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
    control<TMonatJahrEdit>(w, QStringLiteral("edMonat"))->SetValue(EncodeDateTime(2024, 2, 1));
    w->bbAuswahlClick();
    EXPECT_EQ(Spalte(*w, 1), QStringList({"M1_FEB01.DDD", "M2_FEB29.DDD"}));

    // The second tenant only.
    control<QCheckBox>(w, QStringLiteral("cbMandantAktiv"))->setChecked(true);
    mandant->setCurrentIndex(1);
    w->bbAuswahlClick();
    EXPECT_EQ(Spalte(*w, 1), QStringList({"M2_FEB29.DDD"}));

    // A month without files.
    control<TMonatJahrEdit>(w, QStringLiteral("edMonat"))->SetValue(EncodeDateTime(2023, 2, 1));
    w->bbAuswahlClick();
    EXPECT_EQ(w->Zeilen(), 0);
    EXPECT_EQ(w->Fehlertexte(), QStringList({"(111) Keine Daten für Auswahl vorhanden"}));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
}

TEST_P(ArchivHistorie, TheListPrintsAsType34AndTheArchivedFileLoadsInTheCardViewer)
{
    auto w = Fenster();
    control<QCheckBox>(w, QStringLiteral("cbMonat"))->setChecked(false);
    control<QCheckBox>(w, QStringLiteral("cbMandantAktiv"))->setChecked(true);
    w->bbAuswahlClick();
    ASSERT_EQ(Spalte(*w, 1), QStringList({"M1_FEB01.DDD", m_erste}));
    int typ = -1, zeilen = -1;
    TRecAuswahl auswahl;
    TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
        typ = int(d->Order().DruckTyp);
        auswahl = d->Order().Auswahl;
        zeilen = d->Order().Grid->RowCount();
        TestKit::MessageAnswers keinDruck(mrNo);
        d->close();
    });
    w->bbDruckenClick();
    EXPECT_TRUE(druck.came());
    EXPECT_EQ(typ, 34);
    EXPECT_EQ(zeilen, 1 + 2);
    EXPECT_EQ(auswahl.Kriterium(0).Wert, QStringLiteral("1 Mandant 1"));
    EXPECT_EQ(auswahl.Kriterium(2).Wert, QStringLiteral("Muster, Max"));
    EXPECT_EQ(auswahl.Kriterium(3).Wert, ArchivTestdaten::Kartennummer);
    EXPECT_TRUE(auswahl.Kriterium(4).Caption.isEmpty()) << "no vehicle criteria for a card";
    EXPECT_EQ(auswahl.Kriterium(14).Wert, QStringLiteral("Keine Auswahl (alle Daten)"));

    // The archived sample (the last row) in the card viewer.
    auto daten = Halter();
    w->DTGDaten = daten.get();
    w->OnLadeArchivdatei = ShowArchiveFile;
    auto *grid = control<QTableWidget>(w, QStringLiteral("sgDaten"));
    grid->selectRow(1);
    bool karte = false;
    QString name;
    TestKit::ModalAnswer<TfoLadeArchivdatei> laden([&](TfoLadeArchivdatei *l) {
        karte = l->FKFrame() != nullptr && l->FEFrame() == nullptr;
        name = l->Archivdatei();
        l->reject();
    });
    TestKit::MessageAnswers antworten(mrNo);
    w->pmLadenClick();
    EXPECT_TRUE(laden.came());
    EXPECT_TRUE(karte);
    EXPECT_TRUE(name.endsWith(m_erste)) << name.toStdString();
}

TEST_P(ArchivHistorie, WithoutTheExportRightOnlyPrintingRemains)
{
    for (const char *t : {"SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION", "SVACL"})
        ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
    tuBenutzer b(&m_connection);
    b.InitSatz();
    b.Rec.Benutzer = QStringLiteral("DISPO");
    b.Rec.Passwort = QStringLiteral("X");
    b.InsertSatz();
    ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
    TObjACL acl;
    acl.LadeRechte(&b, 1);
    ASSERT_TRUE(acl.IstAktiv());
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    session.ACL = &acl;
    auto w = std::make_unique<TfoArchivhistorie>(session, nullptr, &m_connection);
    w->KartenID = m_karte;
    w->Vorbereiten();
    EXPECT_FALSE(control<QComboBox>(w, QStringLiteral("cbMandant"))->isEnabled())
        << "the tenant box is for administrators";
    control<QCheckBox>(w, QStringLiteral("cbMonat"))->setChecked(false);
    w->bbAuswahlClick();
    EXPECT_EQ(w->Zeilen(), 4);
    EXPECT_EQ(control<QTableWidget>(w, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::NoContextMenu);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
    bool export_ = false;
    TestKit::ModalAnswer<TfoAbsDatenExport> e([&](TfoAbsDatenExport *x) {
        export_ = true;
        x->reject();
    });
    w->pmExportClick();
    EXPECT_FALSE(export_);
}

TEST_P(ArchivHistorie, AVehiclesHistoryListsItsFilesOnly)
{
    datei(1, "FE_1.DDD", EncodeDateTime(2024, 5, 2), -1, 42);
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    session.RecBenutzer.Stufe = 9000;
    auto w = std::make_unique<TfoArchivhistorie>(session, nullptr, &m_connection);
    w->FahrzeugID = 42;
    w->VIN = QStringLiteral("VIN42");
    w->RegNr = QStringLiteral("B-X 42");
    w->Vorbereiten();
    EXPECT_FALSE(control<QWidget>(w, QStringLiteral("paFahrer"))->isVisibleTo(w.get()));
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("cbMandant"))->count(), 1);
    control<QCheckBox>(w, QStringLiteral("cbMonat"))->setChecked(false);
    w->bbAuswahlClick();
    EXPECT_EQ(Spalte(*w, 1), QStringList({"FE_1.DDD"}));
    w->grab().save(QDir::temp().filePath(QStringLiteral("archivhistorie.png")));
}
