// The structure tree window on every engine: the new top unit, units and moves saved, the search
// of a vehicle, the popup menu by level, the structure file exported, imported and refused, and
// the question on closing with unsaved edits.

#include "fo_StrukturUebersicht.h"

#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "window_test_kit.h"

#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace TestEngines;
using TestKit::control;

namespace {

class SVStrukturFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SVSTRUKTUR"), QStringLiteral("SVACL"),
                 QStringLiteral("SVBENUTZERGRUPPE"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("KARTEN"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("MANDANT")});
        if (Stopped())
            return;
        Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (9001, 1, 'Erst')"));
        for (const char *f : {"(101, 1, 'WDB00000000000101', 13, 'K-AB 101', 0)",
                              "(102, 1, 'WDB00000000000102', 13, 'K-AB 102', 0)"})
            Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "PublicFahrzeug) values ") +
                 QLatin1String(f));
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, PublicKarte) values "
                            "(201, 1, 1, 13, 'DF00000000000201', 'DF000000000201', 'Muster', "
                            "'Max', 0)"));
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->LeseMandant(1);
        ASSERT_EQ(m_mandant->GetFehlercode(), 0);
    }

    std::unique_ptr<TfoStrukturUebersicht> Fenster(TSVUebersichtDienste dienste = {})
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        session.RecBenutzer.Mandant = 1;
        session.Mandant = m_mandant.get();
        auto w =
            std::make_unique<TfoStrukturUebersicht>(session, &m_connection, std::move(dienste));
        EXPECT_TRUE(w->Vorbereiten());
        return w;
    }

    static QStringList Texte(const QListWidget *l)
    {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }

    static QStringList Knoten(const QTreeWidget *t)
    {
        QStringList k;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(t)); *it; ++it) {
            int tiefe = 0;
            for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                ++tiefe;
            k << QString(tiefe, QLatin1Char('>')) + (*it)->text(0);
        }
        return k;
    }

    std::unique_ptr<tuMandant> m_mandant;
    QTemporaryDir m_dateien;
};

} // namespace

TEST_P(SVStrukturFenster, UnitsAndMovesAreSavedAndTheSearchFindsTheUnitOfAVehicle)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrNo);
    auto w = Fenster();
    auto *baum = control<QTreeWidget>(w, QStringLiteral("tvStruktur"));
    // A tenant without units: only the new top unit, named after level 0.
    EXPECT_EQ(Knoten(baum), QStringList{QStringLiteral("Unternehmen (1)")});
    auto *speichern = control<QPushButton>(w, QStringLiteral("bbSpeichern"));
    EXPECT_FALSE(speichern->isEnabled());
    // The top unit offers a new unit of level 1 and no delete.
    TSVStrukturMenue m = w->SetzeMenue();
    EXPECT_TRUE(m.NeuSichtbar);
    EXPECT_EQ(m.NeuText, QStringLiteral("&Neuer Eintrag: Standort"));
    EXPECT_FALSE(m.LoeschenSichtbar);
    w->pmStrukturNewClick();
    w->pmStrukturNewClick(); // below the new one: level 2
    EXPECT_EQ(Knoten(baum),
              (QStringList{QStringLiteral("Unternehmen (1)"), QStringLiteral(">neu: Standort 1"),
                           QStringLiteral(">>neu: Fuhrparkhauptgruppe 2")}));
    EXPECT_TRUE(speichern->isEnabled());
    m = w->SetzeMenue();
    EXPECT_TRUE(m.LoeschenSichtbar);
    EXPECT_TRUE(m.LoeschenAktiv);
    EXPECT_EQ(m.LoeschenText, QStringLiteral("Fuhrparkhauptgruppe löschen"));
    // The unit with a child cannot be deleted.
    w->chooseUnit(w->Baum().Wurzeln()[0]->Kinder[0].get());
    EXPECT_FALSE(w->SetzeMenue().LoeschenAktiv);

    // Vehicle 102 to "neu: Standort 1", then the card, by the buttons.
    auto *frei = control<QListWidget>(w, QStringLiteral("lvFreieFahrzeuge"));
    ASSERT_EQ(Texte(frei), (QStringList{QStringLiteral("D K-AB 101 - WDB00000000000101 (101)"),
                                        QStringLiteral("D K-AB 102 - WDB00000000000102 (102)")}));
    auto *eins = control<QToolButton>(w, QStringLiteral("spFahrzeugZufuegen"));
    EXPECT_FALSE(eins->isEnabled());
    frei->item(1)->setSelected(true);
    EXPECT_TRUE(eins->isEnabled());
    eins->click();
    EXPECT_EQ(Texte(control<QListWidget>(w, QStringLiteral("lvFahrzeuge"))),
              QStringList{QStringLiteral("D K-AB 102 - WDB00000000000102 (102)")});
    EXPECT_EQ(control<QGroupBox>(w, QStringLiteral("gbFreieFahrzeuge"))->title(),
              QStringLiteral("freie Fahrzeuge (1)"));
    control<QToolButton>(w, QStringLiteral("spKarteAlleZufuegen"))->click();
    ASSERT_TRUE(w->bbSpeichernClick());
    EXPECT_FALSE(speichern->isEnabled());
    const QString standort = Wert(QStringLiteral("select ID from SVSTRUKTUR where Ebene = 1"));
    EXPECT_EQ(Wert(QStringLiteral("select ID_Parent from SVSTRUKTUR where Ebene = 0")),
              QStringLiteral("-1"));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR")), 3);
    EXPECT_EQ(Wert(QStringLiteral("select ID_Struktur from SVACL where ObjektTyp = 3 and "
                                  "ID_Objekt = 102")),
              standort);
    EXPECT_EQ(Wert(QStringLiteral("select ID_Struktur from SVACL where ObjektTyp = 4 and "
                                  "ID_Objekt = 201")),
              standort);

    // A second window loads what was saved; the search finds the vehicle's unit, or the free
    // entry.
    TSVUebersichtDienste dienste;
    int gesucht = 102;
    dienste.Auswahl = [&gesucht](TfoAbsBasis &, int art) { return art == 3 ? gesucht : 0; };
    auto zweites = Fenster(std::move(dienste));
    auto *baum2 = control<QTreeWidget>(zweites, QStringLiteral("tvStruktur"));
    EXPECT_EQ(Knoten(baum2).size(), 3);
    control<QToolButton>(zweites, QStringLiteral("sbFahrzeugSuchen"))->click();
    ASSERT_EQ(baum2->selectedItems().size(), 1);
    EXPECT_EQ(baum2->selectedItems().front()->text(0), QStringLiteral("neu: Standort 1"));
    auto *zugewiesen = control<QListWidget>(zweites, QStringLiteral("lvFahrzeuge"));
    ASSERT_EQ(zugewiesen->selectedItems().size(), 1);
    EXPECT_TRUE(zugewiesen->selectedItems().front()->text().endsWith(QLatin1String("(102)")));
    gesucht = 101;
    control<QToolButton>(zweites, QStringLiteral("sbFahrzeugSuchen"))->click();
    auto *frei2 = control<QListWidget>(zweites, QStringLiteral("lvFreieFahrzeuge"));
    ASSERT_EQ(frei2->selectedItems().size(), 1);
    EXPECT_TRUE(frei2->selectedItems().front()->text().endsWith(QLatin1String("(101)")));
    EXPECT_TRUE(zugewiesen->selectedItems().isEmpty());

    // The vehicle moves to the top unit; taking the card off frees it.
    zweites->findObject(3, 102);
    control<QToolButton>(zweites, QStringLiteral("spFahrzeugAlleEntfernen"))->click();
    control<QToolButton>(zweites, QStringLiteral("spKarteAlleEntfernen"))->click();
    zweites->chooseUnit(zweites->Baum().Wurzeln()[0].get());
    frei2->clearSelection();
    for (int i = 0; i < frei2->count(); ++i)
        frei2->item(i)->setSelected(frei2->item(i)->text().endsWith(QLatin1String("(102)")));
    control<QToolButton>(zweites, QStringLiteral("spFahrzeugZufuegen"))->click();
    // Closing asks; Yes saves and closes.
    zweites->show();
    antworten.setAnswer(mrYes);
    zweites->reject();
    EXPECT_EQ(antworten.numbers(), QList<int>{305});
    EXPECT_FALSE(zweites->isVisible());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ObjektTyp = 3 and "
                                    "ID_Objekt = 102")),
              1);
    EXPECT_EQ(Wert(QStringLiteral("select ID_Struktur from SVACL where ObjektTyp = 3")),
              Wert(QStringLiteral("select ID from SVSTRUKTUR where Ebene = 0")));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVACL where ObjektTyp = 4")), 0);
}

TEST_P(SVStrukturFenster, TheStructureFileIsWrittenReadAndABadOneLeavesEverythingUnchanged)
{
    if (Stopped())
        return;
    ASSERT_TRUE(m_dateien.isValid());
    const QString gut = m_dateien.filePath(QStringLiteral("gut.hvs"));
    const QString schlecht = m_dateien.filePath(QStringLiteral("schlecht.hvs"));
    const QString export_ = m_dateien.filePath(QStringLiteral("export.hvs"));
    const auto schreibe = [](const QString &pfad, const QByteArray &inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    };
    schreibe(gut, "A\r\n\tB\r\n\t\tC\r\nD\r\n");
    schreibe(schlecht, "A\r\n\t\tB\r\n");
    QString datei;
    TSVUebersichtDienste dienste;
    dienste.Datei = [&datei](bool, const QString &) { return datei; };
    TestKit::MessageAnswers antworten(mrYes);
    {
        auto w = Fenster(dienste);
        ASSERT_TRUE(w->bbSpeichernClick()); // the top unit is stored
    }
    auto w = Fenster(dienste);
    auto *baum = control<QTreeWidget>(w, QStringLiteral("tvStruktur"));
    datei = schlecht;
    w->pmStrukturImportClick();
    // The question on the stored structure, then the refusal of the file.
    ASSERT_EQ(antworten.numbers().size(), 2);
    EXPECT_EQ(antworten.numbers()[0], 306);
    EXPECT_TRUE(antworten.texts()[1].contains(QLatin1String("Ebene")))
        << antworten.texts()[1].toStdString();
    EXPECT_EQ(Knoten(baum), QStringList{QStringLiteral("Unternehmen (1)")});
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbSpeichern"))->isEnabled());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR")), 1);

    antworten.clear();
    datei = gut;
    w->pmStrukturImportClick();
    EXPECT_EQ(antworten.numbers(), QList<int>{306});
    EXPECT_EQ(Knoten(baum), (QStringList{QStringLiteral("A"), QStringLiteral(">B"),
                                         QStringLiteral(">>C"), QStringLiteral("D")}));
    // Nothing is replaced before the save.
    EXPECT_EQ(Wert(QStringLiteral("select Bezeichnung from SVSTRUKTUR")),
              QStringLiteral("Unternehmen (1)"));
    ASSERT_TRUE(w->bbSpeichernClick());
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR where Ebene = 0")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from SVSTRUKTUR")), 4);

    datei = export_;
    w->pmStrukturExportClick();
    QFile f(export_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("A\r\n\tB\r\n\t\tC\r\nD\r\n"));
    w->show();
    w->resize(1000, 700);
    w->chooseUnit(w->Baum().Wurzeln()[0].get());
    w->grab().save(QStringLiteral("/tmp/s76_struktur_%1.png").arg(EngineName(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Engines, SVStrukturFenster, AllEngines, PrintEngine);
