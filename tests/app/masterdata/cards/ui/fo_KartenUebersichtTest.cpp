/*
 * Drives the card overview window and the card dialog it opens against database tables, with the
 * whole suite repeated for each engine parameter. The fixture creates the tables and six cards,
 * and hands every window a session that points to its tenant record. Windows run modally: a test
 * first registers a handler, then calls Execute, and the handler reads or operates the open window
 * from inside. Handlers therefore copy what they see into locals of the test, and most checks
 * follow once the window has closed. Where the dialog writes, refuses or deletes, the result is
 * read back from its error texts or with plain SQL.
 */
#include "fo_KartenUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "archive_view_windows.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_Drucken.h"
#include "fo_EditFSDetaildaten.h"
#include "fo_EditKarte.h"
#include "fo_RFIDLesen.h"
#include "fo_ShowArchiv.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_ArchivAnzeige.h"
#include "un_CTApi.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace TestEngines;
using TestKit::control;

namespace {

/**
 * Cards of tenant 1 (drivers, one without a first name, a workshop card) and of tenant 2 (one
 * public driver card, one private).
 */
class KartenFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("TAGEDATEIENREF"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("WHITELISTAUTOIMPORT"),
                 QStringLiteral("KARTENFAHRERINFO"), QStringLiteral("SBKOPF"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("EDITFSDETAILDATEN"), QStringLiteral("PROPERTIES")});
        // When this returns early, neither the cards nor the tenant record exist, which is why
        // each test repeats the check before it builds a window.
        if (Stopped())
            return;
        SetUnattendedMode(false);
        // The driver cards go in by ascending number but not by ascending name, so a list sorted
        // by name cannot be mistaken for one sorted by number.
        Karte(1, 1, "DF00000000000110", "Zander", "Anna", 0);
        Karte(1, 1, "DF00000000000210", "Berg", "", 0);
        Karte(1, 1, "DF00000000000310", "Meier", "Carl", 0);
        Karte(1, 2, "DW00000000001100", "Werkstatt Nord", "", 0);
        Karte(2, 1, "DF00000000000410", "Albers", "Otto", 1);
        // Adam would sort ahead of every other driver, so this card shows up in the first row if
        // the private card of another tenant ever gets into the list.
        Karte(2, 1, "DF00000000000510", "Adam", "Eva", 0);
        // The tenant record is only filled in memory; the windows reach it through the session
        // pointer.
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    // Inserts one card through the table class and returns its ID. A failed insert is reported but
    // does not end the test, so the returned ID is meaningful only if that check passed.
    int Karte(int mandant, int typ, const char *nummer, const char *nachname, const char *vorname,
              int oeffentlich)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = mandant;
        k.Rec.Kartentyp = typ;
        k.Rec.Mitgliedsstaat = 13;
        k.Rec.Kartennummer = QString::fromLatin1(nummer);
        k.Rec.Nachname = QString::fromUtf8(nachname);
        k.Rec.Vorname = QString::fromUtf8(vorname);
        // Drivers (type 1) carry their name in Nachname and Vorname alone; other types repeat the
        // surname argument in Name.
        k.Rec.Name = typ == 1 ? QString() : QString::fromUtf8(nachname);
        k.Rec.PublicKarte = oeffentlich;
        // The change stamp lies a day back, so a later update with Now() is sure to differ from
        // the one a dialog has loaded.
        k.Rec.UpdDatum = Now() - 1;
        k.InsertSatz();
        EXPECT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        return k.ID;
    }

    // Builds a window on the fixture's connection without showing it. The session itself is a
    // local, but its tenant pointer leads to m_mandant, which outlives any window held in a test
    // body. Changes to m_mandant that a window should see belong before this call.
    std::unique_ptr<TfoKartenUebersicht> Fenster(int typ)
    {
        WindowSession session;
        session.Mandant = &m_mandant;
        session.RecBenutzer.Benutzer = QStringLiteral("DISPONENT12");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoKartenUebersicht>(session, nullptr, &m_connection);
        w->SetKartenTyp(typ);
        return w;
    }

    /** What the visible column of that field shows, row by row. */
    static QStringList Spalte(TfoAbsUebersichtBasis *w, const char *feld)
    {
        // Grid and model share column positions: the grid supplies the field name for index c and
        // the model the cell text at the same index. An unknown field gives an empty list, just as
        // a list without rows does.
        auto *grid = control<THDBGrid>(w, QStringLiteral("dgDaten"));
        QStringList werte;
        for (int c = 0; c < w->dsDaten->columnCount(); ++c)
            if (grid->FieldName(c).compare(QLatin1String(feld), Qt::CaseInsensitive) == 0)
                for (int r = 0; r < w->dsDaten->rowCount(); ++r)
                    werte << w->dsDaten->data(w->dsDaten->index(r, c), Qt::DisplayRole)
                                 .toString()
                                 .trimmed();
        return werte;
    }

    static bool Sichtbar(TfoAbsUebersichtBasis *w, const char *feld)
    {
        // A field without a column gives false as well as a hidden one, so only a true result
        // proves that the column is there.
        auto *grid = control<THDBGrid>(w, QStringLiteral("dgDaten"));
        for (int c = 0; c < w->dsDaten->columnCount(); ++c)
            if (grid->FieldName(c).compare(QLatin1String(feld), Qt::CaseInsensitive) == 0)
                return !grid->isColumnHidden(c);
        return false;
    }

    /** Runs the dialog in a mode on a card and acts in it while it is open. */
    void Dialog(TfoKartenUebersicht &w, std::uint8_t modus, int id, int typ,
                const std::function<void(TfoEditKarte *)> &tun)
    {
        // The dialog belongs to the window, so repeated calls go through the same accessor. The
        // handler has to be registered before Execute, which does not return until the dialog is
        // closed.
        TfoEditKarte *e = w.Edit();
        TestKit::ModalAnswer<TfoEditKarte> antwort([&](TfoEditKarte *f) {
            tun(f);
            // A successful action may have closed the dialog already. If it is still open, it is
            // cancelled here, and a question about unsaved input is answered with yes; otherwise
            // Execute would not return.
            if (f->isVisible()) {
                TestKit::MessageAnswers verwerfen(mrYes);
                f->reject();
            }
        });
        // Mode and card type are set before Execute, which then gets the card's ID, or 0 for a new
        // card.
        e->SetModus(modus);
        e->SetKartenTyp(typ);
        e->Execute(id);
    }

    int IdVon(const char *nummer)
    {
        // Anzahl returns the single integer a query selects, so it serves for an ID as well as for
        // a count.
        return Anzahl(QStringLiteral("select ID from KARTEN where Kartennummer = '%1'")
                          .arg(QLatin1String(nummer)));
    }

    // Shared by every session that Fenster builds; the archive test also sets its download
    // interval.
    tuMandant m_mandant;
};

} // namespace

TEST_P(KartenFenster, DriverCardsStartByNameWithPublicCardsOfOtherTenants)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    QStringList namen, absteigend, werkstatt;
    QString label, titel;
    // Both flags start as the opposite of what is expected, so a handler that never ran makes the
    // checks fail.
    bool nameSichtbar = true, nachnameSichtbar = false;
    int nummernBreite = 0, nummernBedarf = 0;
    {
        TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
            namen = Spalte(f, "NACHNAME");
            // The card numbers show whole in their column.
            auto *grid = control<THDBGrid>(f, QStringLiteral("dgDaten"));
            for (int c = 0; c < f->dsDaten->columnCount(); ++c)
                if (grid->FieldName(c).compare(QLatin1String("KARTENNUMMER"),
                                               Qt::CaseInsensitive) == 0)
                    nummernBreite = grid->columnWidth(c);
            // The needed width is that of the widest number in the grid's own font, so the
            // comparison holds for whatever font the platform picks.
            for (const QString &nummer : Spalte(f, "KARTENNUMMER"))
                nummernBedarf =
                    std::max(nummernBedarf, grid->fontMetrics().horizontalAdvance(nummer));
            label = control<QLabel>(f, QStringLiteral("laSuchfeld"))->text();
            titel = f->windowTitle();
            nameSichtbar = Sichtbar(f, "NAME");
            nachnameSichtbar = Sichtbar(f, "NACHNAME");
            // The title of the current search column sorts the other way round.
            f->SetSuchfeld(3);
            f->Suche(false);
            absteigend = Spalte(f, "NACHNAME");
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(titel, QStringLiteral("DRO|VANA Übersicht Fahrerkarte [03010]"));
    EXPECT_EQ(label, QStringLiteral("Nachname"));
    // Three drivers of tenant 1 plus the public card of tenant 2. Adam is missing because that
    // card is private, the workshop because of its type. Berg has no first name and so gets no
    // comma.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Albers, Otto"), QStringLiteral("Berg"),
                                  QStringLiteral("Meier, Carl"), QStringLiteral("Zander, Anna")}));
    EXPECT_EQ(absteigend,
              (QStringList{QStringLiteral("Zander, Anna"), QStringLiteral("Meier, Carl"),
                           QStringLiteral("Berg"), QStringLiteral("Albers, Otto")}));
    EXPECT_FALSE(nameSichtbar);
    EXPECT_TRUE(nachnameSichtbar);
    // An empty number column would leave the need at 0 and let the width check below pass without
    // having measured anything.
    EXPECT_GT(nummernBedarf, 0);
    EXPECT_GT(nummernBreite, nummernBedarf);

    // The same window object is opened a second time with another card type, to tell what it keeps
    // from what it loads anew.
    w->SetKartenTyp(2);
    {
        TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
            werkstatt = Spalte(f, "KARTENNUMMER");
            label = control<QLabel>(f, QStringLiteral("laSuchfeld"))->text();
            f->reject();
        });
        w->Execute();
    }
    EXPECT_EQ(label, QStringLiteral("Nachname")) << "the kept window keeps its search column";
    EXPECT_EQ(werkstatt, QStringList{QStringLiteral("DW00000000001100")});

    // A window created for workshop cards starts with the card number instead, which shows that
    // the surname above was carried over and not the default for this type.
    auto neu = Fenster(2);
    {
        TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
            label = control<QLabel>(f, QStringLiteral("laSuchfeld"))->text();
            f->reject();
        });
        neu->Execute();
    }
    EXPECT_EQ(label, QStringLiteral("Kartennummer"));
}

TEST_P(KartenFenster, ThePickerGivesTheChosenCardOfDriversAndWorkshops)
{
    if (Stopped())
        return;
    auto opener = Fenster(1);
    QStringList nummern;
    TestKit::ModalAnswer<TfoKartenUebersicht> antwort([&](TfoKartenUebersicht *f) {
        nummern = Spalte(f, "KARTENNUMMER");
        auto *grid = control<THDBGrid>(f, QStringLiteral("dgDaten"));
        // Row 1 is the second row; with the list sorted by number that is DF00000000000210, the
        // card whose ID has to come back.
        grid->setCurrentIndex(f->dsDaten->index(1, 0));
        control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
    });
    // The opener is set to drivers only, yet the picker also has to list the workshop card,
    // because the types come from the arguments 1 and 2. The public card of tenant 2 appears here
    // too, the private one does not.
    const int id = chooseCard(*opener, 1, 2, QStringLiteral("Kartennummer"), &m_connection);
    EXPECT_EQ(nummern,
              (QStringList{QStringLiteral("DF00000000000110"), QStringLiteral("DF00000000000210"),
                           QStringLiteral("DF00000000000310"), QStringLiteral("DF00000000000410"),
                           QStringLiteral("DW00000000001100")}));
    EXPECT_EQ(id, IdVon("DF00000000000210"));
}

TEST_P(KartenFenster, ANewCardNeedsSixteenCharactersAndANumberNotTaken)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    QStringList kurz, doppelt;
    QString repl, renew, cons;
    bool consSichtbar = true;
    Dialog(*w, smNew, 0, 1, [&](TfoEditKarte *f) {
        auto *ms = control<QComboBox>(f, QStringLiteral("edMitgliedsstaat"));
        ms->setCurrentIndex(ms->findData(13));
        auto *nr = control<QLineEdit>(f, QStringLiteral("edKartennummer"));
        // The first seeded number without its last digit, which makes fifteen characters.
        nr->setText(QStringLiteral("DF0000000000011"));
        f->AktionAusfuehren();
        kurz = f->Fehlertexte();
        // Full length now, but already taken by the first card of the fixture. The dialog stayed
        // open after the first refusal, so the same input field is used again.
        nr->setText(QStringLiteral("DF00000000000110"));
        f->AktionAusfuehren();
        doppelt = f->Fehlertexte();
        // The index fields are filled from the end of the number: in DF00000000000110 the
        // fifteenth character is 1 and the sixteenth is 0. The third index field stays hidden for
        // driver cards.
        repl = control<QLineEdit>(f, QStringLiteral("edReplIndex"))->text();
        renew = control<QLineEdit>(f, QStringLiteral("edRenewIndex"))->text();
        consSichtbar = control<QLineEdit>(f, QStringLiteral("edConsIndex"))->isVisibleTo(f);
    });
    // The size is asserted before the first element is read, and it also shows that each attempt
    // produced exactly one error and not a growing list.
    ASSERT_EQ(kurz.size(), 1);
    EXPECT_TRUE(kurz[0].startsWith(QStringLiteral("(040)")));
    ASSERT_EQ(doppelt.size(), 1);
    EXPECT_TRUE(doppelt[0].startsWith(QStringLiteral("(041)")));
    EXPECT_EQ(repl, QStringLiteral("1"));
    EXPECT_EQ(renew, QStringLiteral("0"));
    EXPECT_FALSE(consSichtbar);

    int ergebnis = 0;
    bool sichtkontrolle = false;
    int tage = 0;
    {
        // The helper Dialog is not used here because the return value of Execute is part of the
        // check.
        TfoEditKarte *e = w->Edit();
        TestKit::ModalAnswer<TfoEditKarte> antwort([&](TfoEditKarte *f) {
            auto *ms = control<QComboBox>(f, QStringLiteral("edMitgliedsstaat"));
            ms->setCurrentIndex(ms->findData(13));
            f->bbNaechsteKartenNrClick();
            const QString nummer = control<QLineEdit>(f, QStringLiteral("edKartennummer"))->text();
            cons = control<QLineEdit>(f, QStringLiteral("edConsIndex"))->text();
            // The earlier value of repl has been checked by now, so the variable is reused to
            // carry the generated number out of the handler.
            repl = nummer;
            sichtkontrolle =
                control<QCheckBox>(f, QStringLiteral("cbFSSKShowTerminliste"))->isChecked();
            tage = control<QSpinBox>(f, QStringLiteral("edFSSKTage"))->value();
            control<QLineEdit>(f, QStringLiteral("edName"))->setText(QStringLiteral("Prüfstand"));
            f->AktionAusfuehren();
        });
        e->SetModus(smNew);
        e->SetKartenTyp(2);
        ergebnis = e->Execute(0);
    }
    EXPECT_EQ(ergebnis, 1);
    // The counter value 1 fills thirteen digits, 0000000000001, and three index digits 000 follow.
    // The fourteenth character is thus the 0 expected in edConsIndex.
    EXPECT_EQ(repl, QStringLiteral("0000000000001000"));
    EXPECT_EQ(cons, QStringLiteral("0"));
    // The counter is kept per tenant in the settings, so the first generated number leaves a 1
    // there.
    EXPECT_EQ(Anzahl(QStringLiteral("select Wert_Int from EINSTELLUNGEN where Mandant = 1 and "
                                    "Schluessel = 'MANUELLEKARTENNUMMER1'")),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("select ErfGrund from KARTEN where Kartennummer = "
                                    "'0000000000001000' and Mandant = 1 and Kartentyp = 2")),
              9);
    EXPECT_TRUE(sichtkontrolle) << "a new card is listed for the visual checks";
    EXPECT_EQ(tage, 90);
    // One integer query checks two columns at once: a set flag gives 1 * 1000, plus 90 days makes
    // 1090.
    EXPECT_EQ(Anzahl(QStringLiteral("select FSSKShowTerminliste * 1000 + FSSKTage from KARTEN "
                                    "where Kartennummer = '0000000000001000'")),
              1090);
}

TEST_P(KartenFenster, AnEditAfterAnotherUserChangedOrDeletedTheCardIsRefused)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    const int id = IdVon("DF00000000000310");
    QStringList geaendert, geloescht;
    Dialog(*w, smEdit, id, 1, [&](TfoEditKarte *f) {
        {
            // The change has to come from outside the dialog's connection, so a second one is
            // opened under its own name. At the end of the block the table object is destroyed
            // before the connection it points to.
            THvbConnection zweite;
            m_db->Configure(zweite);
            zweite.SetDatabaseName(QStringLiteral("zweite"));
            // An ASSERT inside a lambda leaves only the lambda. Dialog then still closes the
            // window, and the lists stay empty, so the checks after it fail too.
            ASSERT_TRUE(zweite.Connect()) << zweite.LastErrorText().toStdString();
            tuKarten andere(&zweite);
            andere.ID = id;
            // The full record is read first so that the update below changes nothing but the
            // stamp.
            andere.ReadSatz();
            // The dialog loaded a stamp from yesterday when it opened; from here on the row
            // carries a newer one, and that difference alone must block the save.
            andere.Rec.UpdDatum = Now();
            andere.UpdateSatz();
            ASSERT_EQ(andere.GetFehlercode(), 0) << andere.GetFehlertext().toStdString();
        }
        control<QLineEdit>(f, QStringLiteral("edNachname"))->setText(QStringLiteral("Maier"));
        f->AktionAusfuehren();
        geaendert = f->Fehlertexte();
        // The dialog is still open after the refusal, so the second attempt meets a row that no
        // longer exists instead of one that changed.
        Exec(QStringLiteral("delete from KARTEN where ID = %1").arg(id));
        f->AktionAusfuehren();
        geloescht = f->Fehlertexte();
    });
    ASSERT_FALSE(geaendert.isEmpty());
    EXPECT_TRUE(geaendert[0].startsWith(QStringLiteral("(117)")));
    ASSERT_FALSE(geloescht.isEmpty());
    EXPECT_TRUE(geloescht[0].startsWith(QStringLiteral("(118)")));
}

TEST_P(KartenFenster, ACardWithOnlyVehicleDownloadDaysGoesWithThemAndIsLogged)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    const int id = IdVon("DF00000000000110");
    // Both days below refer to this file by ID 7, and its name is expected in the log entry.
    Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname) values (7, 1, "
                        "'FE_20260101.DDD')"));
    // The first arg replaces both places of %1, the second fills %2: day 1 belongs to vehicle 1
    // and day 2 to vehicle 2, both on the same card.
    for (int t = 1; t <= 2; ++t)
        Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                            "ID_ArchivDatei) values (%1, 1, 210, %2, %1, 7)")
                 .arg(t)
                 .arg(id));
    Exec(QStringLiteral("insert into KARTENFAHRERINFO (ID, ID_Karte, Sprachcode) values (1, %1, "
                        "0)")
             .arg(id));
    // This table refers to the card by number, not by ID, so the deletion has to clear it by
    // another key than the tables above.
    Exec(QStringLiteral("insert into WHITELISTAUTOIMPORT (ID, Mandant, KartenNr) values (1, 1, "
                        "'DF00000000000110')"));
    // A card with days of its own and chart discs stays.
    const int andere = IdVon("DF00000000000310");
    Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug) values "
                        "(3, 1, 100, %1, -1)")
             .arg(andere));
    {
        // The dates are bound as a parameter, which avoids a date literal whose syntax differs
        // between engines. The one value of D fills all three date columns.
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende, Satzart) values (1, 1, :K, -1, :D, :D, :D, 1000)"));
        q.ParamByName(QStringLiteral("K")).SetAsInteger(andere);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(46000);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    QStringList sperre;
    bool aktion = true;
    Dialog(*w, smDelete, andere, 1, [&](TfoEditKarte *f) {
        // The refusal is already there when the dialog opens; no action is triggered, and the
        // button has to be disabled as well.
        sperre = f->Fehlertexte();
        aktion = control<QPushButton>(f, QStringLiteral("bbAktion"))->isEnabled();
    });
    EXPECT_FALSE(aktion);
    ASSERT_FALSE(sperre.isEmpty());
    EXPECT_TRUE(sperre[0].startsWith(QStringLiteral("(211)")));

    Dialog(*w, smDelete, id, 1, [&](TfoEditKarte *f) {
        // The answer object must live while the action runs, since it confirms the question asked
        // before deleting.
        TestKit::MessageAnswers ja(mrYes);
        f->AktionAusfuehren();
    });
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTEN where ID = %1").arg(id)), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from TAGE where ID_Karte = %1").arg(id)), 0);
    // Only the deleted card had rows in this table and the next, so counting without a condition
    // is enough.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTENFAHRERINFO")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from WHITELISTAUTOIMPORT")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KARTEN where ID = %1").arg(andere)), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from LOGBUCH where Bereich = 'DELETEKARTE'")),
              1);
    // Two deleted days refer to the same archive file, yet its name is expected only once in the
    // message.
    EXPECT_EQ(
        Wert(QStringLiteral("select Meldung from LOGBUCH where Bereich = 'DELETEKARTE'")).trimmed(),
        QStringLiteral("00000001 / 1=DF00000000000110 / Zander,Anna / FE_20260101.DDD"));
}

TEST_P(KartenFenster, OtherLanguagesHideTheGermanTabs)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    const int id = IdVon("DF00000000000110");
    // Each call opens the dialog again from the same window, so a language change between two
    // calls has to take effect without building a new window.
    const auto tabs = [&] {
        QStringList sichtbar;
        Dialog(*w, smEdit, id, 1, [&](TfoEditKarte *f) {
            auto *pc = control<QTabWidget>(f, QStringLiteral("pcKarte"));
            for (int i = 0; i < pc->count(); ++i)
                if (pc->isTabVisible(i))
                    sichtbar << pc->tabText(i);
        });
        return sichtbar;
    };
    const QStringList deutsch = tabs();
    const auto sprache = [](const QString &code) {
        TRegistryIni registry;
        ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), true));
        registry.WriteString(QStringLiteral("Language"), code);
    };
    sprache(QStringLiteral("826"));
    const QStringList englisch = tabs();
    // The language is stored outside the window, so it is set back before the checks and does not
    // stay on the other value for later tests.
    sprache(QStringLiteral("276"));
    EXPECT_TRUE(deutsch.contains(QStringLiteral("Anschrift")));
    EXPECT_TRUE(deutsch.contains(QStringLiteral("Fahrer-Informationen")));
    EXPECT_FALSE(englisch.contains(QStringLiteral("Anschrift")));
    EXPECT_FALSE(englisch.contains(QStringLiteral("Fahrer-Informationen")));
    // A tab that must remain visible shows that the list was really read; an empty list would
    // satisfy the two negative checks above.
    EXPECT_TRUE(englisch.contains(QStringLiteral("Basisdaten")));
}

TEST_P(KartenFenster, ALicenceClassIsInsertedThenUpdatedAndTheTagNumberTaken)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    const int id = IdVon("DF00000000000110");
    // No PC/SC library: the RFID window lists no reader and leaves the shared one alone.
    const QString bibliothek = TCTApi::SetLibraryName(QStringLiteral("libkeinpcsc.so.0"));
    // Edits the licence class of the selected grid row. The same steps run twice: the first call
    // finds no stored row and inserts one, the second must update it.
    const auto klasse = [&](TfoEditKarte *f, const QString &zusatz) {
        TestKit::ModalAnswer<TfoEditFSDetaildaten> antwort([&](TfoEditFSDetaildaten *d) {
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("edNachname"))->text(), "Zander");
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("paFSKlasse"))->text(), "CE");
            control<QDateEdit>(d, QStringLiteral("edFSGueltigBis"))->setDate(QDate(2030, 5, 31));
            control<QLineEdit>(d, QStringLiteral("edFSZusatzangaben"))->setText(zusatz);
            control<QPushButton>(d, QStringLiteral("bbAktion"))->click();
        });
        f->pmFSDetaildatenUpdClick();
        // The checks in the handler count only if the window really opened, which this line makes
        // sure of.
        EXPECT_TRUE(antwort.came());
    };
    const auto rfid = [](TfoEditKarte *f, bool uebernehmen) {
        TestKit::ModalAnswer<TfoRFIDLesen> antwort([&](TfoRFIDLesen *r) {
            // With no reader available, the number is placed directly in the window; only the way
            // it is closed decides whether the card dialog takes it over.
            r->RFID = QStringLiteral("04A1B2C3");
            if (uebernehmen)
                r->done(mrOk);
            else
                r->reject();
        });
        f->bbFSSKRFIDErmittelnClick();
    };
    Dialog(*w, smEdit, id, 1, [&](TfoEditKarte *f) {
        auto *grid = control<QTableWidget>(f, QStringLiteral("sgFSDetaildaten"));
        ASSERT_EQ(grid->item(5, 0)->text(), "CE");
        // The update acts on the current row, so CE in row 5 has to be selected before the first
        // call.
        grid->setCurrentCell(5, 0);
        klasse(f, QStringLiteral("95"));
        // The expected text comes from the formatting function itself, so the check does not
        // depend on a particular date format.
        EXPECT_EQ(grid->item(5, 3)->text(),
                  DatumToStrLeer(QDateTimeToDateTime(QDateTime(QDate(2030, 5, 31), QTime(0, 0)))));
        EXPECT_EQ(grid->item(5, 4)->text(), "95");
        // The selection must survive the refresh of the grid, because the second call relies on it
        // and does not select the row again.
        EXPECT_EQ(grid->currentRow(), 5);
        klasse(f, QStringLiteral("95.31.05.2030"));
        EXPECT_EQ(grid->item(5, 4)->text(), "95.31.05.2030");
        auto *nummer = control<QLineEdit>(f, QStringLiteral("edFSSKRFID"));
        // Cancelling comes first, while the field is still empty, so a number taken over by
        // mistake would show.
        rfid(f, false);
        EXPECT_EQ(nummer->text(), "");
        rfid(f, true);
        EXPECT_EQ(nummer->text(), "04A1B2C3");
        control<QPushButton>(f, QStringLiteral("bbAktion"))->click();
    });
    // Puts back the name that the first call returned. A failed ASSERT in the handler leaves only
    // the handler, so this line is reached even then.
    TCTApi::SetLibraryName(bibliothek);
    // Two edits of the same class leave one row, which tells an update from a second insert.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from EDITFSDETAILDATEN")), 1);
    EXPECT_EQ(
        Anzahl(QStringLiteral("select ID_Karte from EDITFSDETAILDATEN where FSKlasse = 'CE'")), id);
    EXPECT_EQ(Wert(QStringLiteral("select FSZusatzangaben from EDITFSDETAILDATEN")).trimmed(),
              "95.31.05.2030");
    EXPECT_EQ(Wert(QStringLiteral("select FSSKRFID from KARTEN where ID = %1").arg(id)).trimmed(),
              "04A1B2C3");
}

TEST_P(KartenFenster, TheDriverInformationSheetsArePrintedAndExported)
{
    if (Stopped())
        return;
    auto w = Fenster(1);
    const int id = IdVon("DF00000000000110");
    const double von = QDateTimeToDateTime(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    for (int i = 0; i < 2; ++i) {
        tuKartenFahrerInfo info(&m_connection);
        info.InitSatz();
        info.Rec.ID_Karte = id;
        // Dates count in days, so the sheets cover 2 to 8 March and 9 to 15 March 2026, with 0 and
        // 3 violations. Each is recorded on the day after its period ends.
        info.Rec.DatumVon = von + 7 * i;
        info.Rec.DatumBis = von + 7 * i + 6;
        info.Rec.AnzVerstoesse = 3 * i;
        info.Rec.ErfDatum = von + 7 * i + 7;
        info.Rec.ErfBenutzer = QStringLiteral("DISPO");
        info.InsertSatz();
        ASSERT_EQ(info.GetFehlercode(), 0) << info.GetFehlertext().toStdString();
    }
    int typ = -1, zeilen = -1;
    TRecAuswahl auswahl;
    QString bereich, name;
    int exportZeilen = -1;
    Dialog(*w, smEdit, id, 1, [&](TfoEditKarte *f) {
        // A row is selected first, as printing is then asserted to be possible.
        control<QTableWidget>(f, QStringLiteral("sgFahrerInfo"))->setCurrentCell(1, 1);
        ASSERT_TRUE(f->FahrerInfoDruckbar());
        TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
            // The order is read while the print window is open, and the values are copied into
            // locals for the checks below.
            typ = int(d->Order().DruckTyp);
            zeilen = d->Order().Grid->RowCount();
            auswahl = d->Order().Auswahl;
            TestKit::MessageAnswers keinDruck(mrNo); // not printed on closing
            d->close();
        });
        f->pmFahrerInfoDruckenClick();
        EXPECT_TRUE(druck.came());
        auto *pc = control<QTabWidget>(f, QStringLiteral("pcKarte"));
        // The export is started by the handler named after the licence details, so the driver
        // information tab must be in front for its sheets to be exported.
        pc->setCurrentWidget(control<QWidget>(f, QStringLiteral("tsFahrerInfo")));
        TestKit::ModalAnswer<TfoAbsDatenExport> export_([&](TfoAbsDatenExport *e) {
            bereich = e->Rules().Bereich;
            name = e->Rules().DefaultName;
            exportZeilen = e->Rules().RecordCount();
            e->reject();
        });
        f->pmFSDetaildatenExportClick();
        EXPECT_TRUE(export_.came());
    });
    EXPECT_EQ(typ, 36);
    // The print grid counts the two sheets without a header, unlike the export, which counts three
    // records.
    EXPECT_EQ(zeilen, 2);
    EXPECT_EQ(auswahl.Kriterium(2).Wert, "Zander, Anna");
    EXPECT_EQ(auswahl.Kriterium(3).Wert, "DF00000000000110");
    EXPECT_EQ(bereich, "Verwaltung Kontrollgerätekarte [03011]");
    EXPECT_EQ(name, "EditKarte");
    EXPECT_EQ(exportZeilen, 1 + 2) << "the header and the two sheets";
}

TEST_P(KartenFenster, TheArchivedDaysOfADriverCardAreShownWithItsDueDates)
{
    if (Stopped())
        return;
    // This card is inserted directly because Karte does not set the validity, activity and
    // download dates needed here.
    tuKarten k(&m_connection);
    k.InitSatz();
    k.Rec.Mandant = 1;
    k.Rec.Kartentyp = 1;
    k.Rec.Mitgliedsstaat = 13;
    k.Rec.Kartennummer = QStringLiteral("DF00000000000910");
    k.Rec.Nachname = QStringLiteral("Abel");
    k.Rec.Vorname = QStringLiteral("Ida");
    k.Rec.GueltigBis = EncodeDateTime(2030, 5, 31);
    k.Rec.LtzAktivitaet_FK = EncodeDateTime(2026, 3, 10);
    k.Rec.LtzAktivitaet_FE = EncodeDateTime(2026, 3, 12);
    k.Rec.LtzAusleseDatum_FK = EncodeDateTime(2026, 3, 14);
    k.Rec.UpdDatum = Now() - 1;
    k.InsertSatz();
    ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    // Set before the window is built. With the last download on 14 March 2026, 28 days give 11
    // April 2026 as the due date.
    m_mandant.Rec.IntervalFK = 28;
    auto w = Fenster(1);
    // The archived-data window of the archive area, as its registration opens it.
    w->OnArchivAnzeigen = [this](TfoAbsBasis &opener, const TRecAnzeigedaten &d) {
        ShowArchivedDays(opener, &m_connection, {}, d);
    };
    // Answers a message box with OK, so that an unexpected one does not hold up the modal run.
    TestKit::MessageAnswers fehler(mrOk);
    // Filled by two handlers in a fixed order: first the call from the overview, then the one from
    // the card dialog. The checks by index depend on this.
    std::vector<TRecAnzeigedaten> gezeigt;
    TestKit::ModalAnswer<TfoShowArchiv> archiv([&](TfoShowArchiv *a) {
        gezeigt.push_back(a->Anzeigedaten());
        a->reject();
    });
    bool imDialog = false;
    TestKit::ModalAnswer<TfoKartenUebersicht> uebersicht([&](TfoKartenUebersicht *f) {
        auto *grid = control<THDBGrid>(f, QStringLiteral("dgDaten"));
        // The row is found by ID, so the selection does not depend on how the list is sorted.
        for (int r = 0; r < f->dsDaten->rowCount(); ++r)
            if (f->dsDaten->Value(r, QStringLiteral("ID")).toInt() == k.ID)
                grid->setCurrentIndex(f->dsDaten->index(r, 0));
        // Confirms that the loop found the card; otherwise the archive would be opened for
        // whatever row happened to be current.
        ASSERT_EQ(f->GetID(), k.ID);
        f->checkCardRights();
        f->pmShowArchivClick();
        // The dialog is opened from within the handler, so it runs while the overview is still
        // open, as it does in use.
        Dialog(*f, smEdit, k.ID, 1, [&](TfoEditKarte *e) {
            auto *knopf = control<QPushButton>(e, QStringLiteral("bbArchivAnzeige"));
            imDialog = knopf->isEnabled();
            TestKit::ModalAnswer<TfoShowArchiv> ausDialog([&](TfoShowArchiv *a) {
                gezeigt.push_back(a->Anzeigedaten());
                a->reject();
            });
            e->bbArchivAnzeigeClick();
        });
        f->reject();
    });
    w->Execute();
    ASSERT_TRUE(uebersicht.came());
    // Both windows must have reported before elements 0 and 1 are read.
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_TRUE(imDialog);
    for (const TRecAnzeigedaten &d : gezeigt) {
        EXPECT_EQ(d.VonSatzart, 200);
        EXPECT_EQ(d.ID, k.ID);
        EXPECT_EQ(d.Art, 1);
        EXPECT_EQ(d.Schluessel, QStringLiteral("DF00000000000910"));
        EXPECT_EQ(d.Bezeichnung, QStringLiteral("Abel, Ida"));
        EXPECT_DOUBLE_EQ(d.TerminDatum, EncodeDateTime(2030, 5, 31));
        // The card has two activity dates, 10 and 12 March; the later one is expected.
        EXPECT_DOUBLE_EQ(d.LetzteAktivitaet, EncodeDateTime(2026, 3, 12));
        EXPECT_DOUBLE_EQ(d.ArchivFaellig, EncodeDateTime(2026, 3, 14) + 28)
            << "the latest download plus the tenant's interval";
    }
    // The upper record type is the one checked field that differs between the two ways in; the
    // loop above holds both to the same values.
    EXPECT_EQ(gezeigt[0].BisSatzart, 400) << "from the overview";
    EXPECT_EQ(gezeigt[1].BisSatzart, 300) << "from the card dialog";
}

// Without this line the parameterised tests above would not run at all. PrintEngine forms the name
// suffix, so a failure shows which engine it belongs to.
INSTANTIATE_TEST_SUITE_P(AllEngines, KartenFenster, AllEngines, PrintEngine);
