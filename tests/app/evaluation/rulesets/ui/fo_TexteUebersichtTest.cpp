// The overview, editors and exchange windows of the evaluation texts, offscreen.
#include "fo_TexteUebersicht.h"
#include "C1050C.h"
#include "C1060C.h"
#include "C1080C.h"
#include "RuleSetWindowFixture.h"
#include "c0150c.h"
#include "c1010c.h"
#include "exchange_panel.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditTexte.h"
#include "fo_EditUAParameter.h"
#include "fo_ExportTexte.h"
#include "fo_ImportTexte.h"
#include "upxmltable.h"
#include "window_test_kit.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace TestEngines;

using TestKit::control;

namespace {

class TextWindows : public TRuleSetWindows
{
protected:
    QString Ordner(const char *name)
    {
        const QString path = m_files.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }
    QStringList Logbuch()
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("select Meldung, Stufe from LOGBUCH where Bereich = "
                                "'IMPORTTEXTE'"));
        QStringList zeilen;
        if (q.Open())
            for (; !q.Eof(); q.Next())
                zeilen << QStringLiteral("%1|%2").arg(
                    q.FieldByName(QStringLiteral("Meldung")).AsString(),
                    q.FieldByName(QStringLiteral("Stufe")).AsString());
        return zeilen;
    }
    QTemporaryDir m_files;
};

int SichtbareSpalten(const TfoTexteUebersicht &o)
{
    int n = 0;
    for (int c = 0; c < o.dsDaten->columnCount(); ++c)
        n += control<THDBGrid>(&o, QStringLiteral("dgDaten"))->isColumnHidden(c) ? 0 : 1;
    return n;
}

} // namespace

TEST_P(TextWindows, InfringementTextsOpenOnKind2AndKind0IsMarkedOutdated)
{
    TfoTexteUebersicht o(Anmelden(9000), nullptr, &m_connection);
    o.SetSatzart(10);
    EXPECT_EQ(o.windowTitle(), QStringLiteral("DRO|VANA Verwaltung Texte (Regelverstöße) [05060]"));
    int zeilen = -1, zeilen0 = -1, spalten = 0;
    QString info;
    TestKit::ModalAnswer<TfoTexteUebersicht> offen([&](TfoTexteUebersicht *w) {
        EXPECT_TRUE(control<THValComboBox>(w, QStringLiteral("cbUATyp"))->isVisible());
        EXPECT_EQ(w->GewaehlterUATyp(), 2);
        EXPECT_EQ(w->minimumWidth(), 1000);
        zeilen = w->dsDaten->rowCount();
        spalten = SichtbareSpalten(*w);
        control<THValComboBox>(w, QStringLiteral("cbUATyp"))
            ->setCurrentIndex(2); // "EG 3820/85 (bis 30.04.2007)"
        info = control<QLabel>(w, QStringLiteral("laInfo"))->text();
        zeilen0 = w->dsDaten->rowCount();
        w->close();
    });
    o.Execute();
    ASSERT_TRUE(offen.came());
    EXPECT_EQ(zeilen, 39) << "the delivered texts of kind 2";
    EXPECT_EQ(spalten, 8);
    EXPECT_EQ(info, QStringLiteral("Überwachungsart veraltet !!"));
    EXPECT_EQ(zeilen0, 0) << "no texts of the outdated kind are delivered";
}

TEST_P(TextWindows, ParameterNamesShowWithoutKindAndAddANewNameAtOnce)
{
    TfoTexteUebersicht o(Anmelden(9000), nullptr, &m_connection);
    o.SetSatzart(100);
    int vorher = -1, nachher = -1, spalten = 0, breite = 0;
    bool selektor = true;
    TestKit::ModalAnswer<TfoTexteUebersicht> offen([&](TfoTexteUebersicht *w) {
        selektor = control<THValComboBox>(w, QStringLiteral("cbUATyp"))->isVisible();
        breite = w->minimumWidth();
        vorher = w->dsDaten->rowCount();
        spalten = SichtbareSpalten(*w);
        TestKit::ModalAnswer<TfoEditUAParameter> editor([](TfoEditUAParameter *e) {
            EXPECT_EQ(control<QLabel>(e, QStringLiteral("laKopf"))->text(),
                      QStringLiteral("Überwachungsartenparameter"));
            control<TGanzzahlEdit>(e, QStringLiteral("edTextNr"))->SetValue(9100);
            control<QLineEdit>(e, QStringLiteral("edText"))
                ->setText(QStringLiteral("Testparameter"));
            control<QComboBox>(e, QStringLiteral("cbKZTyp"))->setCurrentIndex(1);
            control<QPushButton>(e, QStringLiteral("bbAktion"))->click();
        });
        w->Neu();
        EXPECT_TRUE(editor.came());
        nachher = w->dsDaten->rowCount();
        w->close();
    });
    o.Execute();
    ASSERT_TRUE(offen.came());
    EXPECT_FALSE(selektor);
    EXPECT_EQ(breite, 505);
    EXPECT_EQ(spalten, 2) << "no columns from \"Text 2\" on";
    EXPECT_EQ(vorher, 35);
    EXPECT_EQ(nachher, 36);
    EXPECT_EQ(Wert(QStringLiteral("select KZTyp from TEXTE where Satzart = 100 and TextNr = 9100 "
                                  "and UATyp = 0 and Sprachcode = 0")),
              QStringLiteral("1"));
}

TEST_P(TextWindows, TheTextEditorRefusesANumberInUseForAnotherKind)
{
    class Editor final : public TfoEditTexte
    {
    public:
        using TfoEditTexte::TfoEditTexte;

    protected:
        int RunModal() override
        {
            show();
            return 0;
        }
    };
    const int nr = Anzahl(QStringLiteral("select min(TextNr) from TEXTE where Satzart = 10 and "
                                         "UATyp = 1 and Sprachcode = 0"));
    ASSERT_GT(nr, 0);
    Editor e(Anmelden(9000), nullptr, &m_connection);
    e.UATypVorgabe = 1;
    e.SetModus(smNew);
    e.Execute(0);
    EXPECT_EQ(control<THValComboBox>(&e, QStringLiteral("cbUATyp"))->count(), 2)
        << "no outdated kind for a new text of kind 1";
    EXPECT_EQ(
        control<THValComboBox>(&e, QStringLiteral("cbUATyp"))
            ->GetValueAt(QStringLiteral("ID"),
                         control<THValComboBox>(&e, QStringLiteral("cbUATyp"))->currentIndex())
            .GetAsInteger(),
        1);
    control<THValComboBox>(&e, QStringLiteral("cbUATyp"))
        ->setCurrentIndex(0); // kind 2: the number exists for kind 1
    control<TGanzzahlEdit>(&e, QStringLiteral("edTextNr"))->SetValue(nr);
    control<QLineEdit>(&e, QStringLiteral("edText"))->setText(QStringLiteral("Neu"));
    control<QPushButton>(&e, QStringLiteral("bbAktion"))->click();
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(e.Fehlertexte(), QStringList{QStringLiteral("(227) Text-Nr. ist bereits vorhanden")});
    EXPECT_EQ(e.FehlerControl(0), control<TGanzzahlEdit>(&e, QStringLiteral("edTextNr")));
    control<TGanzzahlEdit>(&e, QStringLiteral("edTextNr"))->SetValue(9200);
    control<QLineEdit>(&e, QStringLiteral("edText"))->clear();
    control<QPushButton>(&e, QStringLiteral("bbAktion"))->click();
    EXPECT_EQ(e.Fehlertexte(), QStringList{QStringLiteral("(229) Text darf nicht leer sein")});
    control<QLineEdit>(&e, QStringLiteral("edText"))->setText(QStringLiteral("Neu"));
    control<QLineEdit>(&e, QStringLiteral("edKuerzel"))->setText(QStringLiteral("NEU"));
    control<QPushButton>(&e, QStringLiteral("bbAktion"))->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(Wert(QStringLiteral("select Kuerzel from TEXTE where Satzart = 10 and TextNr = 9200 "
                                  "and UATyp = 2")),
              QStringLiteral("NEU"));
}

TEST_P(TextWindows, TextsGoOutEncryptedAndComeBackWithTheirLogbook)
{
    const QString ordner = Ordner("aus");
    {
        TfoExportTexte w(Anmelden(9000), nullptr, &m_connection);
        w.show();
        ASSERT_TRUE(
            control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))->SetVerzeichnis(ordner));
        control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join(u'\n').toStdString();
        EXPECT_EQ(control<QLineEdit>(&w, QStringLiteral("edVerstoesse"))->text(),
                  QStringLiteral("78"))
            << "39 texts for kinds 1 and 2";
        EXPECT_EQ(control<QLineEdit>(&w, QStringLiteral("edParameter"))->text(),
                  QStringLiteral("35"));
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files),
                  QStringList{QStringLiteral("_DROVANA_02033.xml")});
    }
    Exec(QStringLiteral("update TEXTE set Text = 'anders' where Satzart = 10"));
    TfoImportTexte w(Anmelden(9000), nullptr, &m_connection);
    w.Arbeitsordner = Ordner("temp");
    w.show();
    ASSERT_TRUE(
        control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))->SetVerzeichnis(ordner));
    ASSERT_TRUE(control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                    ->chooseFile(QStringLiteral("_DROVANA_02033.xml")));
    EXPECT_FALSE(control<THCheckBox>(&w, QStringLiteral("cbVerstosstexte"))->isChecked());
    EXPECT_FALSE(control<THCheckBox>(&w, QStringLiteral("cbParametertexte"))->isChecked());
    control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
    EXPECT_EQ(w.Fehlertexte(), QStringList{QStringLiteral(
                                   "(345) Keinen Umfang ausgewählt, Import nicht möglich !")});
    EXPECT_EQ(w.FehlerControl(0), control<THCheckBox>(&w, QStringLiteral("cbVerstosstexte")));
    control<THCheckBox>(&w, QStringLiteral("cbVerstosstexte"))->setChecked(true);
    control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
    EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_TRUE(w.Importiert);
    EXPECT_EQ(w.edStatistik[1][0]->text(), QStringLiteral("78"));
    EXPECT_EQ(w.edStatistik[0][0]->text(), QStringLiteral("0"));
    EXPECT_EQ(w.edStatistik[2][2]->text(), QStringLiteral("78"));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from TEXTE where Text = 'anders'")), 0);
    EXPECT_EQ(
        Logbuch(),
        (QStringList{QStringLiteral("Texte importiert|10"), QStringLiteral("- Verstöße|10"),
                     QStringLiteral("  => Neu: 0|10"), QStringLiteral("  => Update: 78|10")}));
}

TEST_P(TextWindows, AnUnreadableTextFileIsLoggedAsAnErrorAndChangesNothing)
{
    const QString ordner = Ordner("ein");
    {
        // A text record without its number: the reader's error, nothing imported.
        THXMLTableClass t;
        t.SetTableName(QStringLiteral("DROVANA_02033"));
        t.Open(QDir(ordner).filePath(QStringLiteral("DROVANA_02033.xml")));
        t.FieldDefs().AddField(QStringLiteral("Programm"), TXMLFieldType::STRING);
        t.FieldDefs().AddField(QStringLiteral("SA"), TXMLFieldType::INTEGER);
        auto *r = t.Records().Append();
        r->FieldByName(QStringLiteral("Programm"))->SetAsString(QStringLiteral("010"));
        r->FieldByName(QStringLiteral("SA"))->SetAsInteger(10);
        t.Save();
    }
    const QString vorher = Wert(QStringLiteral("select count(*) from TEXTE"));
    TfoImportTexte w(Anmelden(9000), nullptr, &m_connection);
    w.Arbeitsordner = Ordner("temp");
    w.show();
    ASSERT_TRUE(
        control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))->SetVerzeichnis(ordner));
    ASSERT_TRUE(control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                    ->chooseFile(QStringLiteral("DROVANA_02033.xml")));
    control<THCheckBox>(&w, QStringLiteral("cbVerstosstexte"))->setChecked(true);
    control<THCheckBox>(&w, QStringLiteral("cbParametertexte"))->setChecked(true);
    control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
    ASSERT_EQ(w.Fehlertexte().size(), 1);
    EXPECT_TRUE(w.Fehlertexte().first().startsWith(
        QStringLiteral("(343) Fehler beim Einlesen der Importdatei: ")));
    EXPECT_FALSE(w.Importiert);
    const QStringList log = Logbuch();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("(343)")));
    EXPECT_TRUE(log.first().endsWith(QStringLiteral("|30")));
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from TEXTE")), vorher);
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbStart"))->isEnabled())
        << "the controls are enabled again";
}

INSTANTIATE_TEST_SUITE_P(Engines, TextWindows, ::testing::Values(TEngine::SQLite), PrintEngine);
