// The maintenance windows keep their choices per user: each is opened as its menu entry opens
// it, its kept controls are changed, and opened again they show what they were closed with.
// Esc presses the cancel button of the archive copy.
#include "fo_AuswahlArchivdateien.h"
#include "fo_DatenReorganisation.h"
#include "fo_DatenReorganisationSonstigeZeiten.h"
#include "fo_EMailVersand.h"
#include "fo_RechercheKalibrierungsdatenHALDOR.h"
#include "fo_TerminListe.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Opens maintenance windows through their own Execute, changes or presses something in them and
// looks at what a later window shows. Fenster builds a window and Ausfuehren runs it, which lets
// one table cover windows of different types. The archive file selection gets two tests of its
// own, since its chosen drivers and vehicles and its cancel button need steps inside the open
// window. The values can pass from one window to the next because both use the same connection and
// the same user.
class KeptValuesWindow : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"), QStringLiteral("TAGE"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("SONSTIGEZEITEN"),
                 QStringLiteral("EDITFSDETAILDATEN"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("LOGBUCH"), QStringLiteral("PROPERTIES")});
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        ASSERT_TRUE(m_mandant->LegeStandardmandantAn());
        ASSERT_GT(m_mandant->LeseMandant(1), 0);
        // Two drivers, two workshop cards and two vehicles: every range has a second entry.
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values "
                            "(1, 1, 1, 1, 'D1', 'D1', 'Alt', 'Anna', 'ALTANNA'), (2, 1, 1, 1, "
                            "'D2', 'D2', 'Berg', 'Bodo', 'BERGBODO'), (3, 1, 2, 1, 'W3', 'W3', "
                            "'Christ', 'Carl', 'CHRISTCARL'), (4, 1, 2, 1, 'W4', 'W4', 'Dorn', "
                            "'Dora', 'DORNDORA')"));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, Matchcode) "
                            "values (1, 1, 'VIN1', 1, 'B-A 1', 'A'), (2, 1, 'VIN2', 1, 'B-B 2', "
                            "'B')"));
    }

    // Each call makes a new session with the same user name. Choices are kept per user, so a
    // different name for the second window would hide what the first one stored. The client is
    // passed as a raw pointer and remains owned by the fixture.
    WindowSession Session() const
    {
        WindowSession session;
        session.Mandant = m_mandant.get();
        session.RecBenutzer.Benutzer = QStringLiteral("DISPO");
        session.RecBenutzer.Stufe = 9000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        return session;
    }

    /** The window as the menu makes it, run by its own Execute. */
    template <typename T, typename... Args> auto Fenster(Args... args)
    {
        // Returns a factory, not a window: nothing is built until it is called, and each call
        // yields a fresh window with a fresh session. The arguments are captured by value and
        // handed to the constructor after the connection; the captured fixture must still exist at
        // the call.
        return [this, args...]() -> std::unique_ptr<QWidget> {
            return std::make_unique<T>(Session(), &m_connection, args...);
        };
    }

    std::unique_ptr<tuMandant> m_mandant;
};

INSTANTIATE_TEST_SUITE_P(Engines, KeptValuesWindow, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

// Gives back the type that Fenster drops by returning a QWidget. The cast is unchecked, so T must
// be the same type in both columns of a table row.
template <typename T> void Ausfuehren(QWidget &w)
{
    static_cast<T &>(w).Execute();
}

} // namespace

TEST_P(KeptValuesWindow, TheMaintenanceWindowsKeepTheirChoicesPerUser)
{
    TestKit::MessageAnswers antworten(mrOk);
    const QStringList bereiche{QStringLiteral("cbNameVon"), QStringLiteral("cbNameBis")};
    QStringList kriterien;
    // Five criteria with three parts each give 15 names. The empty part stands for the check box
    // itself: "Name" yields cbName, cbNameVon and cbNameBis.
    for (const char *k : {"Name", "KartenNr", "RegNr", "VIN", "Matchcode"})
        for (const char *teil : {"", "Von", "Bis"})
            kriterien << QStringLiteral("cb") + QLatin1String(k) + QLatin1String(teil);
    // One row per window: a label for failure messages, how to make it, how to run it, and the
    // object names of the controls whose values must survive. A newly kept control is covered by
    // adding its name here.
    const struct
    {
        const char *fenster;
        std::function<std::unique_ptr<QWidget>()> machen;
        std::function<void(QWidget &)> ausfuehren;
        QStringList steuerelemente;
    } faelle[] = {
        {"reorganisation of digital data", Fenster<TfoDatenReorganisation>(),
         Ausfuehren<TfoDatenReorganisation>,
         bereiche + QStringList{QStringLiteral("cbRegNrVon"), QStringLiteral("cbRegNrBis"),
                                QStringLiteral("cbArchivdateienSichern")}},
        {"reorganisation of other times", Fenster<TfoDatenReorganisationSonstigeZeiten>(),
         Ausfuehren<TfoDatenReorganisationSonstigeZeiten>, bereiche},
        {"due-date list",
         Fenster<TfoTerminListe>(),
         Ausfuehren<TfoTerminListe>,
         {QStringLiteral("edDatumVon"), QStringLiteral("edDatumBis"), QStringLiteral("cbUmfang"),
          QStringLiteral("cbUmfangFS")}},
        {"extended calibration search", Fenster<TfoRechercheKalibrierungsdatenHALDOR>(),
         Ausfuehren<TfoRechercheKalibrierungsdatenHALDOR>,
         kriterien + QStringList{QStringLiteral("cbDatum"), QStringLiteral("edDatumVon"),
                                 QStringLiteral("edDatumBis"), QStringLiteral("cbSortierung"),
                                 QStringLiteral("rbOptionMatchcode")}},
        {"archive file selection",
         Fenster<TfoAuswahlArchivdateien>(1),
         Ausfuehren<TfoAuswahlArchivdateien>,
         {QStringLiteral("edDatumVon"), QStringLiteral("edDatumBis"), QStringLiteral("cbUmfang"),
          QStringLiteral("edDatenarchiv")}},
        {"e-mail",
         Fenster<TfoEMailVersand>(),
         Ausfuehren<TfoEMailVersand>,
         {QStringLiteral("edEMailEmpfaenger"), QStringLiteral("edEMailCC"),
          QStringLiteral("cbAnhaengeGepackt")}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fenster);
        // Takes the factory because the window has to be made more than once. The result lists the
        // controls that lost their value, so an empty list is a pass and the names go into the
        // failure message.
        const QStringList nichtBehalten =
            TestKit::controlsNotKept(f.machen, f.steuerelemente, f.ausfuehren);
        EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
    }
}

// The drivers and vehicles chosen in the archive file selection are kept for the user too.
TEST_P(KeptValuesWindow, TheArchiveFileSelectionKeepsTheChosenDriversAndVehicles)
{
    TestKit::MessageAnswers antworten(mrOk);
    {
        // The inner block destroys the first window before the second is made, so the second
        // cannot take the selection from a living one.
        TfoAuswahlArchivdateien w(Session(), &m_connection, 0);
        // Has to be set up before Execute, which blocks until the window is closed from within
        // this answer.
        TestKit::ModalAnswer<TfoAuswahlArchivdateien> waehlen([](TfoAuswahlArchivdateien *f) {
            // IDs are framed by semicolons: ";2;" is the single ID 2, ";1;2;" the IDs 1 and 2.
            // SetUp has created cards and vehicles with these IDs.
            f->SetAuswahl(QStringLiteral(";2;"), QStringLiteral(";1;2;"));
            f->close();
        });
        w.Execute();
        ASSERT_TRUE(waehlen.came());
    }
    TfoAuswahlArchivdateien w(Session(), &m_connection, 0);
    QString fahrer, fahrzeuge;
    TestKit::ModalAnswer<TfoAuswahlArchivdateien> ansehen([&](TfoAuswahlArchivdateien *f) {
        fahrer = TestKit::control<QLineEdit>(f, QStringLiteral("cbKartenAuswahl"))->text();
        fahrzeuge = TestKit::control<QLineEdit>(f, QStringLiteral("cbFEAuswahl"))->text();
        f->close();
    });
    w.Execute();
    // Both texts start out empty, so the comparison also fails if the window did not open. The
    // wording shows that a selection is in force, not which IDs it holds.
    EXPECT_EQ(fahrer, QStringLiteral("laut Auswahl"));
    EXPECT_EQ(fahrzeuge, QStringLiteral("laut Auswahl"));
}

// Esc presses the cancel button of the copy into the data archive while a copy runs.
TEST_P(KeptValuesWindow, EscPressesTheCancelOfTheCopyIntoTheDataArchive)
{
    TestKit::MessageAnswers antworten(mrYes); // Yes: no copy waits for the busy cursor
    TfoAuswahlArchivdateien w(Session(), &m_connection, 1);
    int gedrueckt = 0;
    TestKit::ModalAnswer<TfoAuswahlArchivdateien> druecken([&gedrueckt](
                                                               TfoAuswahlArchivdateien *f) {
        auto *abbrechen = TestKit::control<QPushButton>(f, QStringLiteral("bbKopierenAbbrechen"));
        QObject::connect(abbrechen, &QPushButton::clicked, [&gedrueckt] { ++gedrueckt; });
        // The first press meets a disabled button and must not count; the second comes after
        // enabling it, so the total is 0 + 1 = 1. A count of 2 would mean the key ignores the
        // button's state.
        TestKit::pressKey(f);
        abbrechen->setEnabled(true); // copying
        TestKit::pressKey(f);
        f->close();
    });
    w.Execute();
    EXPECT_EQ(gedrueckt, 1);
    // One message 137 matches the one press that took effect; neither the first key press nor the
    // closing adds another.
    EXPECT_EQ(antworten.numbers(), QList<int>{137});
}
