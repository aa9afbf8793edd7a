// The user-group windows on every engine: a new group with the proposed number, its checks,
// rights moved by object group and members of another tenant, a copy, a delete, and the list
// with its rights.

#include "fo_Benutzergruppen.h"

#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

using namespace TestEngines;
using TestKit::control;

namespace {

// Takes one user group through its whole life in the edit dialog, once for each engine: refused,
// stored, copied, listed and deleted. SetUp creates the tables, fills the method catalogue and
// adds a tenant and three users, one of them of another tenant. Zeige puts a dialog into a mode,
// Oben and Eintrag read and find entries in its trees, and AktionAusfuehren checks and stores. The
// steps build on each other: the ID left in SatzID by the first save is the source of the copy and
// later the group to delete.
class SVGruppenFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("SVBENUTZERGRUPPE"), QStringLiteral("SVMETHODE"),
                 QStringLiteral("SVMETHODENRELATION"), QStringLiteral("SVACL"),
                 QStringLiteral("MANDANT")});
        // A plain return from SetUp does not skip the test body, so the test has to ask Stopped
        // again itself.
        if (Stopped())
            return;
        // The rights offered by the dialog come from this table, so it is filled before a dialog
        // is made.
        TObjACL::PruefeMethodenTabelle(&m_connection);
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (9001, 1, 'Erst')"));
        for (const char *name : {"MEIER", "ADAM", "ZOLL"}) {
            tuBenutzer b;
            b.InitSatz();
            b.Rec.Benutzer = QString::fromLatin1(name);
            b.Rec.Nachname = QStringLiteral("N");
            b.Rec.Vorname = QStringLiteral("V");
            b.Rec.Passwort = QStringLiteral("x");
            b.Rec.Mandant = name[0] == 'Z' ? 2 : 1; // ZOLL is a user of another tenant
            b.InsertSatz();
            ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        }
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->LeseMandant(1);
    }

    // The session carries a bare pointer to the tenant owned by m_mandant, so it may be used only
    // as long as the fixture lives.
    WindowSession Sitzung() const
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        session.RecBenutzer.Stufe = 9999;
        session.RecBenutzer.Mandant = 1;
        session.Mandant = m_mandant.get();
        return session;
    }

    /** The dialog in a mode for a group, as Execute prepares it. */
    void Zeige(TfoEditBenutzergruppe &d, std::uint8_t modus, int id)
    {
        // Mode and ID come first, because ZeigeModus fills the fields from them. For a new group
        // the ID is 0.
        d.SetModus(modus);
        d.SatzID = id;
        d.ZeigeModus();
    }

    // Texts of the top entries in the order shown, so a comparison checks the sorting too.
    static QStringList Oben(const QTreeWidget *t)
    {
        QStringList k;
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            k << t->topLevelItem(i)->text(0);
        return k;
    }

    // Searches below the top entries as well and wants the whole text. Gives null if nothing
    // matches and the first hit if several do.
    static QTreeWidgetItem *Eintrag(const QTreeWidget *t, const QString &text)
    {
        const auto gefunden = t->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return gefunden.isEmpty() ? nullptr : gefunden.front();
    }

    std::unique_ptr<tuMandant> m_mandant;
};

} // namespace

TEST_P(SVGruppenFenster, ANewGroupIsCheckedAndStoredWithItsRightsAndMembersThenCopied)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrYes);
    TfoEditBenutzergruppe d(Sitzung(), nullptr, &m_connection);
    Zeige(d, smNew, 0);
    // No group exists yet, so the proposed number is 1.
    EXPECT_EQ(control<QSpinBox>(&d, QStringLiteral("edGruppe"))->value(), 1);
    auto *freieRechte = control<QTreeWidget>(&d, QStringLiteral("tvFreieRechte"));
    auto *rechte = control<QTreeWidget>(&d, QStringLiteral("tvRechte"));
    EXPECT_EQ(rechte->topLevelItemCount(), 0);
    // "Tag" (510) is never offered.
    EXPECT_FALSE(Oben(freieRechte).join(QLatin1Char('|')).contains(QLatin1String("(510)")));
    EXPECT_TRUE(Oben(freieRechte).contains(QStringLiteral("Fahrzeug (110)")));
    // Sorted by name although MEIER was inserted first, and ZOLL is offered in spite of belonging
    // to tenant 2.
    EXPECT_EQ(Oben(control<QTreeWidget>(&d, QStringLiteral("tvFreieBenutzer"))),
              (QStringList{QStringLiteral("ADAM: N V"), QStringLiteral("MEIER: N V"),
                           QStringLiteral("ZOLL: N V")}));
    // Empty names are refused.
    d.AktionAusfuehren();
    EXPECT_EQ(d.Fehlertexte(),
              (QStringList{QStringLiteral("(234) Bezeichnung darf nicht leer sein"),
                           QStringLiteral("(297) Kürzel darf nicht leer sein")}));
    EXPECT_FALSE(d.Gespeichert);

    // Every right of "Fahrzeug" and of "Benutzergruppe", then "Fahrzeug" back at once.
    for (const char *gruppe : {"Fahrzeug (110)", "Benutzergruppe (20)"}) {
        // Without this, an entry still selected from the round before could be moved along with
        // the new one.
        freieRechte->clearSelection();
        Eintrag(freieRechte, QString::fromUtf8(gruppe))->setSelected(true);
        control<QToolButton>(&d, QStringLiteral("sbRechtZufuegen"))->click();
    }
    // Counts the single rights, not the tree entries: two object groups are at the top, but more
    // than two rights lie below them.
    const int vergeben = int(d.Listen().Rechte.size());
    EXPECT_GT(vergeben, 2);
    // Benutzergruppe was added second but stands first, so the tree sorts by text.
    EXPECT_EQ(Oben(rechte), (QStringList{QStringLiteral("Benutzergruppe (20)"),
                                         QStringLiteral("Fahrzeug (110)")}));
    Eintrag(rechte, QStringLiteral("Fahrzeug (110)"))->setSelected(true);
    control<QToolButton>(&d, QStringLiteral("sbRechtEntfernen"))->click();
    EXPECT_EQ(Oben(rechte), QStringList{QStringLiteral("Benutzergruppe (20)")});
    // Kept for comparison with the rows stored later, so the test needs no fixed number of rights
    // for object group 20.
    const int rechteGruppe20 = int(d.Listen().Rechte.size());
    // ZOLL of another tenant as member.
    auto *freieBenutzer = control<QTreeWidget>(&d, QStringLiteral("tvFreieBenutzer"));
    Eintrag(freieBenutzer, QStringLiteral("ZOLL: N V"))->setSelected(true);
    control<QToolButton>(&d, QStringLiteral("sbBenutzerZufuegen"))->click();
    EXPECT_EQ(Oben(control<QTreeWidget>(&d, QStringLiteral("tvBenutzer"))),
              QStringList{QStringLiteral("ZOLL: N V")});
    control<QLineEdit>(&d, QStringLiteral("edBezeichnung"))->setText(QStringLiteral("Dispo"));
    control<QLineEdit>(&d, QStringLiteral("edKuerzel"))->setText(QStringLiteral("DISP"));
    d.AktionAusfuehren();
    ASSERT_TRUE(d.Gespeichert) << d.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    // The dialog was opened with ID 0; after saving, SatzID holds the ID of the stored group.
    const int id = d.SatzID;
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVMETHODENRELATION where ObjektTyp = 1 "
                                    "and ID_Objekt = :I"),
                     {id}),
              rechteGruppe20);
    // Counts the members: the group stands in ID_Struktur, and ZOLL is the only one.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ObjektTyp = 2 and "
                                    "ID_Struktur = :I"),
                     {id}),
              1);

    // A copy: the next number, the same rights and members; the number taken is refused.
    TfoEditBenutzergruppe kopie(Sitzung(), nullptr, &m_connection);
    Zeige(kopie, smCopy, id);
    auto *nummer = control<QSpinBox>(&kopie, QStringLiteral("edGruppe"));
    EXPECT_EQ(nummer->value(), 2);
    EXPECT_EQ(control<QLineEdit>(&kopie, QStringLiteral("edBezeichnung"))->text(),
              QStringLiteral("Dispo"));
    // Number 1 belongs to the first group, so this has to be refused.
    nummer->setValue(1);
    kopie.AktionAusfuehren();
    EXPECT_EQ(kopie.Fehlertexte(),
              QStringList{QStringLiteral("(296) Benutzergruppe bereits vorhanden")});
    nummer->setValue(0);
    kopie.AktionAusfuehren();
    // Only the new error is listed, so the texts start afresh with each attempt.
    EXPECT_EQ(kopie.Fehlertexte(),
              QStringList{QStringLiteral("(295) Benutzergruppe darf nicht Null sein")});
    nummer->setValue(2);
    kopie.AktionAusfuehren();
    ASSERT_TRUE(kopie.Gespeichert) << kopie.Fehlertexte().join(QLatin1Char('\n')).toStdString();
    // SatzID pointed to the source before saving and to the copy afterwards.
    const int kopieID = kopie.SatzID;
    EXPECT_NE(kopieID, id);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVMETHODENRELATION where ID_Objekt = :I"),
                     {kopieID}),
              rechteGruppe20);
    // Goes from the membership to the user's name, to show that the very same member was copied
    // and not just one row.
    EXPECT_EQ(Wert(QStringLiteral("select BENUTZER.Benutzer from SVACL, BENUTZER where "
                                  "SVACL.ID_Objekt = BENUTZER.ID and SVACL.ObjektTyp = 2 and "
                                  "SVACL.ID_Struktur = :I"),
                   {kopieID}),
              QStringLiteral("ZOLL"));

    // The list: both groups of the tenant, the copy entry with both rights it needs.
    TfoBenutzergruppenUebersicht liste(Sitzung(), nullptr, &m_connection);
    liste.SetRechte(true, true, true, true);
    liste.InitAnzeige();
    liste.SetSuchfeld(0);
    ASSERT_TRUE(liste.Suche(false));
    EXPECT_EQ(liste.SaetzeText(), QStringLiteral("Sätze: 2"));
    EXPECT_TRUE(control<QAction>(&liste, QStringLiteral("pmKopieren"))->isEnabled());
    // With the second and fourth right taken away, copying and deleting go off while the
    // properties stay open.
    liste.SetRechte(true, false, true, false);
    // The search is run again before the actions are checked, so they are judged with the new
    // rights and a filled list.
    ASSERT_TRUE(liste.Suche(false));
    EXPECT_FALSE(control<QAction>(&liste, QStringLiteral("pmKopieren"))->isEnabled());
    EXPECT_FALSE(control<QAction>(&liste, QStringLiteral("pmLoeschen"))->isEnabled());
    EXPECT_TRUE(control<QAction>(&liste, QStringLiteral("pmEigenschaften"))->isEnabled());

    // Deleting the first group takes its members with it.
    TfoEditBenutzergruppe loeschen(Sitzung(), nullptr, &m_connection);
    Zeige(loeschen, smDelete, id);
    loeschen.AktionAusfuehren();
    EXPECT_TRUE(loeschen.Gespeichert);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVBENUTZERGRUPPE where ID = :I"), {id}),
              0);
    // No member row of the deleted group may stay behind; the copy has rows of its own under
    // another ID.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ID_Struktur = :I"), {id}), 0);

    kopie.show();
    // The engine's name in the file name keeps the runs from overwriting each other's pictures.
    kopie.grab().save(QStringLiteral("/tmp/s76_gruppe_%1.png").arg(EngineName(GetParam())));
    liste.show();
    liste.grab().save(QStringLiteral("/tmp/s76_gruppen_%1.png").arg(EngineName(GetParam())));
}

// Runs the test above for each engine of AllEngines, with PrintEngine forming the name shown for
// it.
INSTANTIATE_TEST_SUITE_P(Engines, SVGruppenFenster, AllEngines, PrintEngine);
