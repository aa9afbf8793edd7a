/*
 * Checks a driver-day export from the bottom up: first the text of one fixed-width line, then the
 * file name and parameter messages, then the text form of the update list, and last whole runs
 * against a database. The fixture stores one driver's days, builds a list entry for each of them
 * and puts the export rows in a grid that points into objects the fixture owns. An export run
 * reads the grid for its lines and the update list for the stored rows to mark, so the two may
 * differ: a row left out of the file is still marked. Marked rows are counted by their Export6
 * value, and files are compared byte for byte.
 */
#include "fo_TagesprotokollFahrerKolmar_export.h"

#include "DebugOutput.h"
#include "c1030c.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_DruckTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace TestEngines;

namespace {

// Without hour and minute this gives midnight, so the same helper serves for a plain date and for
// a starting time.
TDateTime tag(int y, int m, int d, int h = 0, int n = 0)
{
    return EncodeDateTime(y, m, d, h, n);
}

// Builds a row with a fixed driver, whose name and card come back as "Zander, Anna (DF1)" wherever
// the export names a cut field.
TRecFahrerTageswert wert(TDateTime datum, const QString &personal, int km, int lenkMinuten,
                         const QString &fahrzeug)
{
    TRecFahrerTageswert w;
    w.Nachname = QStringLiteral("Zander");
    w.Vorname = QStringLiteral("Anna");
    w.Kartennummer = QStringLiteral("DF1");
    w.Datum = datum;
    w.PersonalNr = personal;
    w.Werte[2] = km;
    // A duration is a fraction of a day: 570 minutes become 570 / 1440.0 = 0.3958. The divisor
    // must be floating point, since the integer division 570 / 1440 would give 0.
    w.Summe[3].Dauer = lenkMinuten / 1440.0;
    w.Zusatztext6 = fahrzeug;
    return w;
}

} // namespace

// Fields fitted to 6: a longer text keeps its first 6 characters, a shorter one gets leading
// zeros; the line is 34 characters and CR LF in Windows-1252.
TEST(KolmarExportZeile, FitsEveryFieldToSixCharacters)
{
    EXPECT_EQ(FormatFeld6(QStringLiteral("4711")), QStringLiteral("004711"));
    EXPECT_EQ(FormatFeld6(QStringLiteral("12345678")), QStringLiteral("123456"));
    EXPECT_EQ(FormatFeld6(QString()), QStringLiteral("000000"));

    // A line is the date (10 characters) followed by personnel number, kilometres, driving minutes
    // and vehicle at 6 each. 4711 with 1234 km and 570 minutes gives 05.03.2009, 004711, 001234,
    // 000570, 000000. Zeros go before a minus sign too, so -5 becomes 0000-5.
    const struct
    {
        // Read as UTF-8, unlike the vehicle text. The two bytes C3 84 are one character, which
        // takes one of the six places and leaves as the single byte C4. The literals are split
        // before the B because a hex escape would otherwise take it as another digit.
        const char *Personal;
        int Km, Minuten;
        const char *Fahrzeug;
        QByteArray Zeile;
        QStringList Ueberlauf; ///< the fields named as cut
    } faelle[] = {
        {"4711", 1234, 570, "", "05.03.2009004711001234000570000000\r\n", {}},
        {"4711", 0, 45, "17", "05.03.2009004711000000000045000017\r\n", {}},
        {"4711", -5, 60, "17", "05.03.20090047110000-5000060000017\r\n", {}},
        {"12345678",
         1234567,
         60,
         "WAGEN-1234",
         "05.03.2009123456123456000060WAGEN-\r\n",
         {QStringLiteral("Personalnummer:12345678"), QStringLiteral("Kilometer:1234567"),
          QStringLiteral("Fahrzeugnummer:WAGEN-1234")}},
        {"\xC3\x84"
         "B",
         10,
         1,
         "",
         "05.03.20090000\xC4"
         "B000010000001000000\r\n",
         {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Personal);
        std::vector<KolmarUeberlauf> ueberlauf;
        const QByteArray zeile =
            KolmarExportZeile(wert(tag(2009, 3, 5), QString::fromUtf8(f.Personal), f.Km, f.Minuten,
                                   QString::fromLatin1(f.Fahrzeug)),
                              &ueberlauf);
        EXPECT_EQ(zeile, f.Zeile);
        // 34 characters plus CR LF; the count in bytes holds for the umlaut case as well, because
        // Windows-1252 uses one byte per character.
        EXPECT_EQ(zeile.size(), 36);
        // The cut fields are compared in the order they stand in the line, each with its full text
        // before the cut.
        QStringList genannt;
        for (const auto &u : ueberlauf) {
            EXPECT_EQ(u.Fahrer, QStringLiteral("Zander, Anna (DF1)"));
            genannt << u.Feld + QLatin1Char(':') + u.Wert;
        }
        EXPECT_EQ(genannt, f.Ueberlauf);
    }
    // Kilometres or driving time alone are enough for a row to be exported; only a row with
    // neither is left out.
    EXPECT_FALSE(IstKolmarExportZeile(wert(tag(2009, 3, 5), QStringLiteral("1"), 0, 0, {})));
    EXPECT_TRUE(IstKolmarExportZeile(wert(tag(2009, 3, 5), QStringLiteral("1"), 0, 45, {})));
    EXPECT_TRUE(IstKolmarExportZeile(wert(tag(2009, 3, 5), QStringLiteral("1"), 3, 0, {})));
}

// The file name: constant, "MMYY" of the period's end and the variant letter; the constant keeps
// letters and digits only, upper case, at most three.
TEST(KolmarExportDateiname, NamesTheFileByConstantEndMonthAndVariant)
{
    // Month and year come from the end of the period, whatever its day: 14 and 30 June both give
    // 0609. Adding the end-of-day time must not push 30 June into July. Dots and slashes in the
    // constant are dropped, so "../x" cannot change the folder. A constant with nothing left still
    // yields a name, "0609V.txt"; refusing it is the job of the parameter check below.
    const struct
    {
        const char *Konstante;
        TDateTime Bis;
        KolmarVariante Variante;
        const char *Name;
    } faelle[] = {
        {"FZ", tag(2009, 6, 30), KolmarVariante::Vorlaeufig, "FZ0609V.txt"},
        {"AB", tag(2009, 6, 14), KolmarVariante::Endgueltig, "AB0609E.txt"},
        {"fz", tag(2010, 1, 31), KolmarVariante::Wiederholung, "FZ0110W.txt"},
        {"FZ", tag(2009, 6, 30) + EndOfDayTime(), KolmarVariante::Vorlaeufig, "FZ0609V.txt"},
        {"abcd", tag(2009, 6, 30), KolmarVariante::Vorlaeufig, "ABC0609V.txt"},
        {"../x", tag(2009, 6, 30), KolmarVariante::Vorlaeufig, "X0609V.txt"},
        {"/\\", tag(2009, 6, 30), KolmarVariante::Vorlaeufig, "0609V.txt"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.Konstante);
        const QString pfad = KolmarExportDateiname(
            QStringLiteral("/srv/export"), QString::fromLatin1(f.Konstante), f.Bis, f.Variante);
        EXPECT_EQ(pfad, QStringLiteral("/srv/export/") + QString::fromLatin1(f.Name));
    }
    // A constant of nothing but separators is no constant.
    QTemporaryDir dir;
    EXPECT_EQ(CheckKolmarExportParameter(dir.path(), QStringLiteral("/\\")),
              QStringList{QStringLiteral("(400) Konstante leer")});
    // A directory of blanks counts as empty, and the check goes on after its first finding, so
    // both messages come back, the directory's first.
    EXPECT_EQ(CheckKolmarExportParameter(QStringLiteral("  "), QString()),
              (QStringList{QStringLiteral("(397) Exportverzeichnis leer"),
                           QStringLiteral("(400) Konstante leer")}));
    EXPECT_EQ(
        CheckKolmarExportParameter(dir.filePath(QStringLiteral("fehlt")), QStringLiteral("FZ")),
        QStringList{QStringLiteral("(398) Exportverzeichnis nicht vorhanden")});
    EXPECT_TRUE(CheckKolmarExportParameter(dir.path(), QStringLiteral("FZ")).isEmpty());
}

// The update list's texts read back, and their text order handles card days first.
TEST(KolmarUpdateListe, EntriesReadBackAndSortByType)
{
    // Satzart is not set here and shows up as the 0 in second place of the text.
    KolmarUpdateEintrag e;
    e.Typ = 3;
    e.Mandant = 2;
    e.Karte = 17;
    e.Fahrzeug = 5;
    e.Datum = tag(2009, 5, 4);
    e.Beginn = tag(2009, 5, 4, 6, 15);
    const QString text = KolmarUpdateText(e);
    // Order of the fields: type, Satzart, Mandant, card, vehicle, date, beginning. Dates are
    // written from year to second in fixed width, so comparing them as text gives their order in
    // time.
    EXPECT_EQ(text, QStringLiteral("3;0;2;17;5;20090504000000;20090504061500;"));
    const KolmarUpdateEintrag z = KolmarUpdateAusText(text);
    EXPECT_EQ(z.Typ, 3);
    EXPECT_EQ(z.Karte, 17);
    EXPECT_EQ(z.Fahrzeug, 5);
    EXPECT_DOUBLE_EQ(z.Datum, e.Datum);
    // 6:15 is not an exact binary fraction of a day, so the beginning may differ a little after
    // the round trip; 1e-9 days is under a tenth of a millisecond.
    EXPECT_NEAR(z.Beginn, e.Beginn, 1e-9);
    // Text that holds no numbers is read without failing and leaves the type at 0.
    EXPECT_EQ(KolmarUpdateAusText(QStringLiteral("x;y;")).Typ, 0);
}

namespace {

/**
 * One driver's days of June 2009 as stored: a card day (300), a vehicle-unit day (210), a day of
 * other times (400) with its entry and a chart disc; and the grid rows of the export.
 */
class KolmarExport : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen(
            {QStringLiteral("TAGE"), QStringLiteral("SONSTIGEZEITEN"), QStringLiteral("SBKOPF")});
        // Returning here does not keep the test body from running, which is why each test asks
        // Stopped() again.
        if (Stopped())
            return;
        // Mandant, card, vehicle, date and beginning must agree with the list entries built below,
        // as these are all an entry carries to find its stored row.
        tage(1, 300, 5, tag(2009, 6, 2), tag(2009, 6, 2, 6));
        tage(2, 210, 5, tag(2009, 6, 3), tag(2009, 6, 3, 7));
        tage(3, 400, 0, tag(2009, 6, 4), tag(2009, 6, 4, 8));
        binde(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, "
                             "Ende, Zeitgruppe, Export6) values (1, 1, 17, :D, :B, :E, 2, 0)"),
              {tag(2009, 6, 4), tag(2009, 6, 4, 8), tag(2009, 6, 4, 16)});
        binde(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                             "Beginn, Ende, Satzart) values (1, 1, 17, 5, :D, :B, :E, 1000)"),
              {tag(2009, 6, 5), tag(2009, 6, 5, 5), tag(2009, 6, 5, 15)});
        // The first number is the entry's type: 0 card day, 1 vehicle-unit day, 2 other times, 3
        // chart disc. Four entries stand for five stored rows, since the other times have a row in
        // TAGE and one in SONSTIGEZEITEN.
        m_liste = {eintrag(0, 300, 5, tag(2009, 6, 2), tag(2009, 6, 2, 6)),
                   eintrag(1, 210, 5, tag(2009, 6, 3), tag(2009, 6, 3, 7)),
                   eintrag(2, 400, 0, tag(2009, 6, 4), tag(2009, 6, 4, 8)),
                   eintrag(3, 0, 5, tag(2009, 6, 5), tag(2009, 6, 5, 5))};
        // The type leads each text, so sorting puts the chart disc last. The test of a failing
        // mark depends on this.
        m_liste.sort();
        // Rows: 1234 km and 9:30 driving; nothing (not written); 0 km and 0:45 driving.
        zeile(wert(tag(2009, 6, 2), QStringLiteral("4711"), 1234, 570, QStringLiteral("17")));
        zeile(wert(tag(2009, 6, 3), QStringLiteral("4711"), 0, 0, QStringLiteral("17")));
        zeile(wert(tag(2009, 6, 5), QStringLiteral("4711"), 0, 45, QString()));
        // Row 0 is left free for the header, so the data starts at row 1 and the grid needs one
        // row more than there are values.
        m_grid.SetRowCount(int(m_werte.size()) + 1);
        for (std::size_t i = 0; i < m_werte.size(); ++i)
            m_grid.SetRowObject(int(i) + 1, m_werte[i].get());
    }

    // Pairs the times with the statement's parameter names by position and stops at the shorter
    // list, so the times must be given in the order :D, :B, :E.
    void binde(const QString &sql, const QList<TDateTime> &zeiten)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size() && i < zeiten.size(); ++i)
            q.ParamByName(namen[i]).SetAsDateTime(zeiten[i]);
        // A failed assertion leaves only this helper, not SetUp; gtest then skips the test body
        // because the failure is fatal.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    void tage(int id, int satzart, int fahrzeug, TDateTime datum, TDateTime beginn)
    {
        binde(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                             "Datum, Beginn) values (%1, 1, %2, 17, %3, :D, :B)")
                  .arg(id)
                  .arg(satzart)
                  .arg(fahrzeug),
              {datum, beginn});
    }
    // Uses the same Mandant 1 and card 17 as the inserts, so that an entry matches its row.
    static QString eintrag(int typ, int satzart, int fahrzeug, TDateTime datum, TDateTime beginn)
    {
        return KolmarUpdateText({typ, satzart, 1, 17, fahrzeug, datum, beginn});
    }
    void zeile(const TRecFahrerTageswert &w)
    {
        auto obj = std::make_unique<TObjFahrerTageswertKolmar>();
        obj->Rec = w;
        m_werte.push_back(std::move(obj));
    }
    // Counts the rows with the export mark 9. Rows inserted without a value for Export6 do not
    // match and count as unmarked. The table name is put into the text because a parameter cannot
    // stand for it.
    int markiert(const char *tabelle)
    {
        return Anzahl(QStringLiteral("select count(*) from %1 where Export6 = 9")
                          .arg(QLatin1String(tabelle)));
    }
    // Each call builds a new input with its own copy of the update list, while grid and connection
    // are the fixture's. A test can therefore set callbacks or another file name without affecting
    // the next run.
    KolmarExportInput input(KolmarVariante variante)
    {
        KolmarExportInput in;
        in.Grid = &m_grid;
        in.Variante = variante;
        in.Dateiname = KolmarExportDateiname(m_ordner.path(), QStringLiteral("FZ"),
                                             tag(2009, 6, 30), variante);
        in.UpdateListe = m_liste;
        in.Connection = &m_connection;
        return in;
    }
    // A file that cannot be opened reads as empty, so a missing export shows up as a failed
    // comparison.
    static QByteArray lies(const QString &datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_ordner;
    QStringList m_liste;
    THStringGrid m_grid;
    // Owns the objects the grid refers to. Changing a Rec through this list changes what the next
    // export reads, with no need to fill the grid again.
    std::vector<std::unique_ptr<TObjFahrerTageswertKolmar>> m_werte;
};

// The rows of 2 and 5 June; 3 June has neither kilometres nor driving time and is missing. The
// last field of the second line is all zeros because its row names no vehicle.
const QByteArray kDatei = "02.06.2009004711001234000570000017\r\n"
                          "05.06.2009004711000000000045000000\r\n";

} // namespace

// The preliminary export writes the lines and marks nothing; the final one writes the same
// lines under its own letter and marks every stored row read, written or not.
TEST_P(KolmarExport, PreliminaryAndFinalExportWriteTheSameLinesAndOnlyTheFinalMarks)
{
    if (Stopped())
        return;
    // The preliminary run has to come first: after the final one the marks could no longer be
    // shown to be absent.
    const KolmarExportResult v = ExportKolmar(input(KolmarVariante::Vorlaeufig));
    EXPECT_TRUE(v.Exportiert) << v.Fehler.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(v.Zeilen, 2);
    EXPECT_EQ(lies(m_ordner.filePath(QStringLiteral("FZ0609V.txt"))), kDatei);
    for (const char *t : {"TAGE", "SONSTIGEZEITEN", "SBKOPF"})
        EXPECT_EQ(markiert(t), 0) << t;

    KolmarExportInput endgueltig = input(KolmarVariante::Endgueltig);
    QStringList status;
    endgueltig.Status = [&status](const QString &text) { status << text; };
    QStringList trace;
    DebugOutput::SetSystemSink([&trace](const QString &line) { trace << line; });
    const KolmarExportResult e = ExportKolmar(endgueltig);
    // The sink is global and holds a reference to the local list, so it is removed before the
    // assertion below, which could leave the test and with it end the list's life.
    DebugOutput::SetSystemSink({});
    ASSERT_TRUE(e.Exportiert) << e.Fehler.join(QLatin1Char('|')).toStdString();
    // Marking is told while it runs, and traced with the number of entries.
    EXPECT_EQ(status, QStringList{QStringLiteral(
                          "Exportierte Daten werden aktualisiert. Bitte warten...")});
    const QString spur = trace.join(QLatin1Char('\n'));
    EXPECT_TRUE(spur.contains(QStringLiteral("Update Tage/Sonstige Zeiten/Schaublätter")));
    EXPECT_TRUE(
        spur.contains(QStringLiteral("Anzahl UpdateListe: %1").arg(endgueltig.UpdateListe.size())))
        << spur.toStdString();
    EXPECT_EQ(lies(m_ordner.filePath(QStringLiteral("FZ0609E.txt"))), kDatei);
    // The entry for other times marks its day here as well as its row in SONSTIGEZEITEN, hence 3
    // rows from the entries of type 0, 1 and 2.
    EXPECT_EQ(markiert("TAGE"), 3); // card, vehicle-unit and other-times days
    EXPECT_EQ(markiert("SONSTIGEZEITEN"), 1);
    EXPECT_EQ(markiert("SBKOPF"), 1);
    // Card and vehicle-unit days are counted together. The result counts entries, 2 + 1 + 1 = 4,
    // not the five rows marked.
    EXPECT_EQ(e.DigitaleDaten, 2);
    EXPECT_EQ(e.SonstigeZeiten, 1);
    EXPECT_EQ(e.Schaublattdaten, 1);
    // The summary is the last line but one of the protocol; only its beginning is compared.
    EXPECT_TRUE(
        e.Protokoll.last(2).first().startsWith(QStringLiteral("  => Aktualisiert 4 Gesamt 4")))
        << e.Protokoll.join(QLatin1Char('\n')).toStdString();

    // An over-long personnel number is cut to its first six characters and named.
    m_werte[0]->Rec.PersonalNr = QStringLiteral("12345678");
    // Replaces the preliminary file written at the start of this test.
    const KolmarExportResult l = ExportKolmar(input(KolmarVariante::Vorlaeufig));
    ASSERT_TRUE(l.Exportiert);
    EXPECT_TRUE(lies(m_ordner.filePath(QStringLiteral("FZ0609V.txt")))
                    .startsWith("02.06.2009123456001234000570000017\r\n"));
    EXPECT_TRUE(l.Protokoll.contains(QStringLiteral(
        "Wert zu lang, gekürzt auf 6 Zeichen: Zander, Anna (DF1), Personalnummer: 12345678")))
        << l.Protokoll.join(QLatin1Char('\n')).toStdString();
}

// A failing mark statement, a stopped run and an unwritable folder: nothing is marked, no file
// is left (an earlier export of that name stays as it was), and the run says why.
TEST_P(KolmarExport, AFailedOrStoppedExportMarksNothingAndLeavesNoFile)
{
    if (Stopped())
        return;
    const QString datei = m_ordner.filePath(QStringLiteral("FZ0609E.txt"));
    // The chart-disc entry comes last in the list: the day marks before it are taken back.
    // (Firebird keeps a table the connection has used until the connection ends.)
    if (GetParam() != TEngine::Firebird) {
        // Without the table the entry of type 3 fails after the three before it have been carried
        // out, so zero marks afterwards mean they were undone.
        ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE SBKOPF")));
        const KolmarExportResult r = ExportKolmar(input(KolmarVariante::Endgueltig));
        EXPECT_FALSE(r.Exportiert);
        EXPECT_EQ(markiert("TAGE"), 0);
        EXPECT_EQ(markiert("SONSTIGEZEITEN"), 0);
        EXPECT_FALSE(QFile::exists(datei));
        ASSERT_FALSE(r.Fehler.isEmpty());
        EXPECT_TRUE(r.Fehler.front().startsWith(
            QStringLiteral("Die exportierten Daten konnten nicht markiert werden")));
        // Puts the table back, without its row, so that the cases below fail for their own reason
        // and not for a missing table.
        ASSERT_TRUE(Exec(findTable(QStringLiteral("SBKOPF"))->CreateSQL));
    }
    {
        QFile alt(datei);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt\r\n");
        // Closed before the run so that the old content is on disk and the file is not held open.
        alt.close();
        KolmarExportInput in = input(KolmarVariante::Endgueltig);
        // Asks to stop once one line is written, that is, in the middle of the two-line export.
        in.Abbruch = [](int geschrieben, int) { return geschrieben >= 1; };
        const KolmarExportResult r = ExportKolmar(in);
        EXPECT_TRUE(r.Abgebrochen);
        EXPECT_FALSE(r.Exportiert);
        EXPECT_EQ(r.Fehler,
                  QStringList{QStringLiteral("(067) Vorgang durch Benutzer abgebrochen!")});
        EXPECT_EQ(markiert("TAGE"), 0);
        EXPECT_EQ(lies(datei), QByteArray("alt\r\n"));
    }
    {
        KolmarExportInput in = input(KolmarVariante::Endgueltig);
        // The subfolder is never created, so the file cannot be opened for writing.
        in.Dateiname = m_ordner.filePath(QStringLiteral("fehlt/FZ0609E.txt"));
        const KolmarExportResult r = ExportKolmar(in);
        EXPECT_FALSE(r.Exportiert);
        EXPECT_EQ(markiert("TAGE"), 0);
        ASSERT_FALSE(r.Fehler.isEmpty());
        EXPECT_TRUE(r.Fehler.front().startsWith(QStringLiteral("(399) Fehler beim Erstellen")));
    }
    {
        // Rows without kilometres and driving time only: "Keine Daten exportiert !".
        for (auto &w : m_werte)
            w->Rec = wert(w->Rec.Datum, QStringLiteral("1"), 0, 0, {});
        const KolmarExportResult r = ExportKolmar(input(KolmarVariante::Endgueltig));
        EXPECT_FALSE(r.Exportiert);
        // Shares number 399 with the unwritable folder above, so the whole text is compared to
        // tell the two apart.
        EXPECT_EQ(r.Fehler, QStringList{QStringLiteral(
                                "(399) Fehler beim Erstellen des Exportsatzes: Keine Daten "
                                "exportiert !")});
        EXPECT_EQ(markiert("TAGE"), 0);
    }
}

// Runs both fixture tests once for each engine in AllEngines, with PrintEngine supplying the name
// suffix.
INSTANTIATE_TEST_SUITE_P(Engines, KolmarExport, TestEngines::AllEngines, TestEngines::PrintEngine);
