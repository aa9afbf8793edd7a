#include "fo_LogbuchFSSichtkontrolle.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "check_list_popup.h"
#include "message_answers.h"
#include "print_export_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Open checks of OTTO in tenant 1 (one without a card row), one of ADMIN. */
class SichtkontrolleFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("EDITFSSICHTKONTROLLE"),
                 QStringLiteral("MANDANT"), QStringLiteral("BENUTZER"),
                 QStringLiteral("PROPERTIES")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname) values (1, 1, 1, 13, "
                            "'DF1', 'DF1', 'Meier', 'Eva')"));
        m_t = EncodeDateTime(2024, 5, 2, 8);
        Pruefung(1, 1, "OTTO", m_t, "a");
        Pruefung(2, 99, "OTTO", m_t + 1, "ohne Karte");
        Pruefung(3, 1, "ADMIN", m_t + 2, "c");
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (1, 1, 'Nord')"));
        Exec(QStringLiteral("insert into BENUTZER (ID, Benutzer, Passwort, Nachname, Stufe) "
                            "values (1, 'ADMIN', 'x', 'Chef', 9000)"));
        Exec(QStringLiteral("insert into BENUTZER (ID, Benutzer, Passwort, Nachname, Stufe) "
                            "values (2, 'OTTO', 'x', 'Ottmann', 100)"));
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    void TearDown() override
    {
        SetUnattendedMode(true);
        TTabellenTest::TearDown();
    }

    std::unique_ptr<TfoLogbuchFSSichtkontrolle> Fenster(const char *login, int stufe)
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QString::fromLatin1(login);
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoLogbuchFSSichtkontrolle>(session, nullptr, &m_connection);
        // As its opener shows it, without waiting for the modal loop.
        TestKit::ModalAnswer<TfoLogbuchFSSichtkontrolle> zu(
            [](TfoLogbuchFSSichtkontrolle *f) { f->reject(); });
        w->Execute(false);
        w->show();
        return w;
    }

    void Pruefung(int id, int karte, const char *benutzer, double datum, const char *bemerkung)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "insert into EDITFSSICHTKONTROLLE (ID, ID_Karte, Mandant, RFID, Datum, Bemerkung, "
            "KZ_Akzeptiert, Ident_Station, ErfBenutzer) values (:I, :K, 1, 'A1B2', :D, :T, 0, "
            "'Tor 3', :B)"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(datum);
        q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(bemerkung));
        q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(benutzer));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    double m_t = 0;
    tuMandant m_mandant;
};

} // namespace

TEST_P(SichtkontrolleFenster, ThePresetListsTheUsersOpenChecksAndAcceptsThem)
{
    if (Stopped())
        return;
    WindowSession session;
    session.Mandant = &m_mandant;
    session.RecBenutzer.Benutzer = QStringLiteral("OTTO");
    session.RecBenutzer.Stufe = 1000;
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoLogbuchFSSichtkontrolle w(session, nullptr, &m_connection);
    w.VorgabeBenutzer = QStringLiteral("otto");
    w.VorgabeMandant = 1;
    w.VorgabeVon = m_t - 1;
    w.VorgabeBis = m_t + 5;
    int zeilen = -1;
    bool akzeptierbar = false, auswahl = true;
    QString bemerkung;
    TestKit::ModalAnswer<TfoLogbuchFSSichtkontrolle> antwort([&](TfoLogbuchFSSichtkontrolle *f) {
        zeilen = f->Zeilen();
        bemerkung = control<QTableWidget>(f, QStringLiteral("sgDaten"))->item(0, 6)->text();
        akzeptierbar = control<QPushButton>(f, QStringLiteral("bbAkzeptieren"))->isVisible();
        auswahl = control<QPushButton>(f, QStringLiteral("bbAuswahl"))->isVisible();
        TestKit::MessageAnswers ja(mrYes);
        f->Akzeptieren();
        f->reject();
    });
    w.Execute(true);
    EXPECT_EQ(zeilen, 1) << "the check without card and ADMIN's check are not listed";
    EXPECT_EQ(bemerkung, QStringLiteral("a"));
    EXPECT_TRUE(akzeptierbar);
    EXPECT_FALSE(auswahl);
    EXPECT_EQ(Anzahl(QStringLiteral("select KZ_Akzeptiert from EDITFSSICHTKONTROLLE where ID = "
                                    "1")),
              9);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from EDITFSSICHTKONTROLLE where "
                                    "KZ_Akzeptiert = 0")),
              2);
    EXPECT_EQ(Wert(QStringLiteral("select Ident_Station from EDITFSSICHTKONTROLLE where ID = 1"))
                  .trimmed(),
              QStringLiteral("Tor 3"));
}

// The visual-check logbook keeps its switches, sort order, scope and period per user.
TEST_P(SichtkontrolleFenster, TheSwitchesTheSortTheScopeAndThePeriodAreKeptPerUser)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrOk);
    const QStringList nichtBehalten = TestKit::controlsNotKept(
        [this]() -> std::unique_ptr<QWidget> {
            WindowSession session;
            session.Mandant = &m_mandant;
            session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
            session.RecBenutzer.Stufe = 9000;
            session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
            return std::make_unique<TfoLogbuchFSSichtkontrolle>(session, nullptr, &m_connection);
        },
        {QStringLiteral("cbMandant"), QStringLiteral("cbSortierung"), QStringLiteral("cbBenutzer"),
         QStringLiteral("cbUmfang"), QStringLiteral("edUmfang"), QStringLiteral("cbDatum"),
         QStringLiteral("edVon"), QStringLiteral("edBis")},
        [](QWidget &w) { static_cast<TfoLogbuchFSSichtkontrolle &>(w).Execute(); });
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
}

TEST_P(SichtkontrolleFenster, TheWindowHasItsSheetsButtonsAndTheUsersWithTheirLastNames)
{
    if (Stopped())
        return;
    // The export pop-up of the grid is offered from level 5000 on.
    const struct
    {
        const char *Login;
        int Stufe;
        Qt::ContextMenuPolicy Export;
        QStringList Benutzer;
    } faelle[] = {
        {"ADMIN", 9000, Qt::ActionsContextMenu, {"ADMIN      Chef", "OTTO       Ottmann"}},
        {"OTTO", 4999, Qt::NoContextMenu, {"OTTO       Ottmann"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Login);
        auto w = Fenster(f.Login, f.Stufe);
        auto *reiter = control<QTabWidget>(w, QStringLiteral("pcAuswahl"));
        ASSERT_EQ(reiter->count(), 2);
        EXPECT_EQ(reiter->tabText(0), QStringLiteral("Auswahl"));
        EXPECT_EQ(reiter->tabText(1), QStringLiteral("Daten"));
        const std::pair<const char *, const char *> knoepfe[] = {
            {"bbAuswahl", "Auswahl"}, {"bbAbbrechen", "Abbrechen"}, {"bbDrucken", "Anzeige/Druck"}};
        for (const auto &[name, text] : knoepfe) {
            auto *b = control<QPushButton>(w, QLatin1String(name));
            EXPECT_EQ(b->text(), QString::fromUtf8(text));
            EXPECT_TRUE(b->isVisible()) << name;
        }
        EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbAbbrechen"))->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
        auto *grid = control<QTableWidget>(w, QStringLiteral("sgDaten"));
        EXPECT_EQ(grid->contextMenuPolicy(), f.Export);
        EXPECT_EQ(control<QAction>(grid, QStringLiteral("pmExport"))->text(),
                  QStringLiteral("Daten exportieren"));
        auto *liste = control<QListWidget>(w, QStringLiteral("lbBenutzer"));
        QStringList texte;
        for (int i = 0; i < liste->count(); ++i)
            texte << liste->item(i)->text();
        EXPECT_EQ(texte, f.Benutzer);
    }
}

TEST_P(SichtkontrolleFenster, TheUserListsPopupTicksAllOrNone)
{
    if (Stopped())
        return;
    auto w = Fenster("ADMIN", 9000);
    auto *liste = control<QListWidget>(w, QStringLiteral("lbBenutzer"));
    EXPECT_EQ(liste->contextMenuPolicy(), Qt::ActionsContextMenu);
    const CheckListPopup popup(liste);
    EXPECT_EQ(popup.aus->text(), QStringLiteral("Alle aus"));
    EXPECT_EQ(popup.an->text(), QStringLiteral("Alle an"));
    popup.aus->trigger();
    EXPECT_EQ(popup.Angehakt(), 0);
    control<QCheckBox>(w, QStringLiteral("cbBenutzer"))->setChecked(true);
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w->Fehlertexte(), QStringList({"(337) Keinen Benutzer ausgewählt"}));
    popup.an->trigger();
    EXPECT_EQ(popup.Angehakt(), 2);
}

TEST_P(SichtkontrolleFenster, ReadingShowsItsStatusAndProgressThenTheDataSheetAndOffersPrint)
{
    if (Stopped())
        return;
    auto w = Fenster("ADMIN", 9000);
    auto *reiter = control<QTabWidget>(w, QStringLiteral("pcAuswahl"));
    auto *status = control<QLabel>(w, QStringLiteral("paStatus"));
    auto *fortschritt = control<QProgressBar>(w, QStringLiteral("pbFortschritt"));
    auto *drucken = control<QPushButton>(w, QStringLiteral("bbDrucken"));
    QString waehrendLesen;
    bool abbrechbar = false, schliessbar = true;
    QTimer::singleShot(0, status, [&] {
        waehrendLesen = status->text();
        abbrechbar = control<QPushButton>(w, QStringLiteral("bbAbbrechen"))->isEnabled();
        schliessbar = control<QPushButton>(w, QStringLiteral("bbAuswahl"))->isEnabled();
    });
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(waehrendLesen, QStringLiteral("Daten werden eingelesen! Bitte warten ..."));
    EXPECT_TRUE(abbrechbar);
    EXPECT_FALSE(schliessbar);
    EXPECT_EQ(status->text(), QStringLiteral("Dateneinlesen beendet!"));
    EXPECT_EQ(w->StatusText(2), QStringLiteral("2 Datensätze selektiert"))
        << "the two checks with a card";
    EXPECT_EQ(fortschritt->value(), 100);
    EXPECT_EQ(reiter->currentIndex(), 1);
    EXPECT_EQ(w->Zeilen(), 2);
    EXPECT_TRUE(drucken->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbAbbrechen"))->isEnabled());

    // Any filter change makes the list stale: no print until it is read again.
    control<QComboBox>(w, QStringLiteral("cbSortierung"))->setCurrentIndex(3);
    EXPECT_FALSE(drucken->isEnabled());
    EXPECT_TRUE(w->StatusText(2).isEmpty());
    reiter->setCurrentIndex(0);
    reiter->setCurrentIndex(1); // the sheet "Daten" reads again
    EXPECT_TRUE(drucken->isEnabled());
}

TEST_P(SichtkontrolleFenster, AnAbortedReadShowsNoRowsAndOffersNoPrint)
{
    if (Stopped())
        return;
    auto w = Fenster("ADMIN", 9000);
    TestKit::MessageAnswers ja(mrYes);
    auto *abbrechen = control<QPushButton>(w, QStringLiteral("bbAbbrechen"));
    QTimer::singleShot(0, abbrechen, [abbrechen] { abbrechen->click(); });
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(ja.numbers(), QList<int>({137}));
    EXPECT_EQ(w->Fehlertexte(), QStringList({"(067) Vorgang durch Benutzer abgebrochen!"}));
    EXPECT_EQ(w->Zeilen(), 0);
    EXPECT_EQ(control<QTableWidget>(w, QStringLiteral("sgDaten"))->rowCount(), 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDrucken"))->isEnabled());
    EXPECT_FALSE(abbrechen->isEnabled());
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("pcAuswahl"))->currentIndex(), 0);
}

TEST_P(SichtkontrolleFenster, TheListIsPrintedWithTheSelectionAndExported)
{
    if (Stopped())
        return;
    auto w = Fenster("ADMIN", 9000);
    control<QCheckBox>(w, QStringLiteral("cbUmfang"))->setChecked(true);
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    ASSERT_EQ(w->Zeilen(), 2);
    const TestKit::PrintOrderSeen druck = TestKit::TakePrintOrder(
        [&] { control<QPushButton>(w, QStringLiteral("bbDrucken"))->click(); }, 6);
    const TRecAuswahl &auswahl = druck.auswahl;
    ASSERT_TRUE(druck.came);
    EXPECT_EQ(druck.typ, 24);
    EXPECT_EQ(druck.column, QStringList({"Bemerkung", "a", "c"}));
    const QString keine = QStringLiteral("Keine Auswahl (alle Daten)");
    EXPECT_EQ(auswahl.Kriterium(0).Caption, QStringLiteral("Benutzer"));
    EXPECT_EQ(auswahl.Kriterium(0).Wert, keine);
    EXPECT_EQ(auswahl.Kriterium(1).Caption, QStringLiteral("Sortierung"));
    EXPECT_EQ(auswahl.Kriterium(1).Wert, QStringLiteral("Datum/Zeit"));
    EXPECT_EQ(auswahl.Kriterium(2).Wert, QStringLiteral("1 Nord"));
    EXPECT_TRUE(auswahl.Kriterium(3).Caption.isEmpty());
    EXPECT_EQ(auswahl.Kriterium(3).Wert, keine);
    EXPECT_EQ(auswahl.Kriterium(4).Caption, QStringLiteral("Umfang"));
    EXPECT_EQ(auswahl.Kriterium(4).Wert,
              QStringLiteral("nur noch nicht akzeptierte Sichtkontrollen"));
    EXPECT_EQ(auswahl.Kriterium(14).Wert, keine);

    const TestKit::ExportRulesSeen exportiert = TestKit::TakeExportRules(
        [&] { control<QAction>(w, QStringLiteral("pmExport"))->trigger(); });
    ASSERT_TRUE(exportiert.came);
    EXPECT_EQ(exportiert.bereich, QStringLiteral("Logbuch Führerschein-Sichtkontrolle [01081]"));
    EXPECT_EQ(exportiert.name, QStringLiteral("LogbuchFSSichtkontrolle"));
    EXPECT_EQ(exportiert.zeilen, 1 + 2);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, SichtkontrolleFenster, AllEngines, PrintEngine);
