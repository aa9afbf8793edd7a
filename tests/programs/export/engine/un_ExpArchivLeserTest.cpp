#include "un_ExpArchivLeser.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpEreignisse.h"
#include "un_ExpLeselauf.h"

#include "ActivityCardFile.h"
#include "ArchivFixture.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QMap>

using namespace DrovanaExp;

namespace {

using ActivityCardFile::Day;

TDateTime Zeit(int tag, int h, int m = 0)
{
    return EncodeDateTime(2026, 3, tag, h, m);
}

/** Rest, driving from 22:00 UTC to midnight, then driving to 01:00 and rest (Annex IB codes). */
std::vector<Day> NachtTage()
{
    return {{QDate(2026, 3, 2), {{0, 0}, {1320, 3}}},
            {QDate(2026, 3, 3), {{0, 3}, {60, 0}}},
            {QDate(2026, 3, 4), {{0, 0}}}};
}

class ExportArchive : public TArchivTest
{
protected:
    /** Archives the card file as an import does. */
    void ArchiviereKarte()
    {
        auto h = Halter();
        const QString datei = writeOut(QStringLiteral("karte.ddd"),
                                       ActivityCardFile::CardFile(NachtTage(), "DF000000000042"));
        ASSERT_TRUE(loadCard(*h, datei));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    /** Runs a statement with bound values (dates as date-times). */
    void Schreibe(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.value(i));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    int KartenID()
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("select ID from KARTEN"));
        EXPECT_TRUE(q.Open());
        return q.FieldByName(QStringLiteral("ID")).AsInteger();
    }

    /** Runs the variant's day select through the reader, as the reading run does. */
    void Lies(ExportArchivLeser &leser, ExportEventList &liste, int variante = 2)
    {
        ExportQueryContext ctx;
        ctx.variante = variante;
        ctx.umfang = 2;
        ctx.mandant = 1;
        ctx.lokaleZeit = false;
        const ExportSelection sel;
        const ExportStatement st = BuildExportStatement(ctx, sel, ExportSelect::Days, 1, true);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(st.sql);
        SetzeParameter(q, ctx, sel, false, 1, true);
        ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        for (; q.Active() && !q.Eof(); q.Next())
            leser.takeCardDay(q, liste);
        q.Close();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ExportArchive, TestEngines::AllEngines, TestEngines::PrintEngine);

} // namespace

// The same card days once from the card reader (300) and once through a vehicle unit (200):
// every activity is one event, with the later end and both record kinds counted; the file is
// parsed once for all rows.
TEST_P(ExportArchive, CardDaysOfBothKindsMergeIntoOneEventEach)
{
    if (IsSkipped())
        return;
    ArchiviereKarte();
    ASSERT_TRUE(Exec(QStringLiteral(
        "insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, "
        "ID_ArchivDatei) select ID + 1000, Mandant, 200, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
        "Ende, ID_ArchivDatei from TAGE where Satzart = 300")));
    ExportArchivLeser leser;
    QStringList fehler, schluessel;
    leser.AddFehler = [&](const QString &f) { fehler << f; };
    leser.ExportSchluessel = &schluessel;
    leser.ArchivVerzeichnis = Archiv();
    ExportEventList liste;
    liste.Sortierung = 1;
    Lies(leser, liste);
    EXPECT_EQ(fehler, QStringList());
    EXPECT_EQ(leser.Ladevorgaenge(), 1);
    const std::vector<TObjUniEreignis *> e = liste.Ereignisse();
    QStringList zeiten;
    for (const TObjUniEreignis *x : e) {
        zeiten << QStringLiteral("%1 %2-%3 %4/%5/%6")
                      .arg(x->Typ)
                      .arg(FormatDateTimePattern(QStringLiteral("dd hh:nn"), x->Beginn),
                           FormatDateTimePattern(QStringLiteral("dd hh:nn"), x->Ende))
                      .arg(x->Zaehler[0])
                      .arg(x->Zaehler[1])
                      .arg(x->Zaehler[2]);
        EXPECT_EQ(x->Herkunft, 3);
        EXPECT_EQ(x->Kartennummer.left(14), QStringLiteral("DF000000000042").left(14));
    }
    // The card's changes of 2 to 4 March: rest from 00:00, driving from 22:00, driving from
    // 00:00 of the 3rd, rest from 01:00, rest on the 4th; each seen by both record kinds.
    ASSERT_EQ(zeiten.size(), 5) << zeiten.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zeiten.at(0).startsWith(QStringLiteral("0 02 00:00-02 22:00 1/1/0")))
        << zeiten.at(0).toStdString();
    EXPECT_TRUE(zeiten.at(1).startsWith(QStringLiteral("3 02 22:00-")))
        << zeiten.at(1).toStdString();
    EXPECT_TRUE(zeiten.at(2).startsWith(QStringLiteral("3 03 00:00-03 01:00 1/1/0")))
        << zeiten.at(2).toStdString();
    // Every day row is recorded once for the export flags.
    EXPECT_EQ(schluessel.size(), 6);
    EXPECT_TRUE(std::all_of(schluessel.begin(), schluessel.end(),
                            [](const QString &s) { return s.startsWith(QStringLiteral("1;")); }));
}

// A missing file, a stored path leading out of the tenant's archive folder and a missing blob
// in database storage each give (133) with the path; those rows add nothing, the run goes on.
TEST_P(ExportArchive, AnUnloadableArchiveFileGivesItsMessageAndAddsNothing)
{
    if (IsSkipped())
        return;
    ArchiviereKarte();
    struct Fall
    {
        const char *why;
        QString update;
        int speicherart;
        bool archivOrdner = true; ///< the reader keeps to the tenant's archive folder
    } faelle[] = {
        {"outside the archive",
         QStringLiteral("update ARCHIVDATEIEN set Dateipfad = '%1'").arg(m_import), 0},
        {"missing file", QStringLiteral("update ARCHIVDATEIEN set Dateiname = 'fehlt.ddd'"), 0,
         false},
        {"no blob", QString(), 1},
    };
    // The archived files copied beside the archive: readable, but not the tenant's.
    const QStringList archiviert = Dateien(Archiv());
    ASSERT_FALSE(archiviert.isEmpty());
    for (const QString &d : archiviert)
        QFile::copy(QDir(Archiv()).filePath(d), QDir(m_import).filePath(QFileInfo(d).fileName()));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.why);
        if (!f.update.isEmpty())
            ASSERT_TRUE(Exec(f.update));
        ExportArchivLeser leser;
        leser.ArchivSpeicherart = f.speicherart;
        leser.ArchivVerzeichnis = f.archivOrdner ? Archiv() : QString();
        QStringList fehler;
        leser.AddFehler = [&](const QString &t) { fehler << t; };
        ExportEventList liste;
        Lies(leser, liste);
        EXPECT_EQ(liste.Count(), 0);
        if (f.speicherart == 0 && f.archivOrdner) {
            // Without the folder to keep to, the same rows read the copy.
            ExportArchivLeser ohne;
            ExportEventList alle;
            Lies(ohne, alle);
            EXPECT_GT(alle.Count(), 0);
        }
        ASSERT_FALSE(fehler.isEmpty());
        EXPECT_TRUE(fehler.front().startsWith(QStringLiteral("(133) Archivdatei \"")))
            << fehler.front().toStdString();
        EXPECT_TRUE(fehler.front().endsWith(QStringLiteral("\" nicht vorhanden!")));
        EXPECT_TRUE(leser.FKDateiPfad().isEmpty());
    }
}

// Other times and corrections join the card days: the other time of 4 March as kind 5 with its
// time group, the correction of the driving of 3 March 00:00 as work with its remark; each
// source row is recorded for the export flags.
TEST_P(ExportArchive, OtherTimesAndCorrectionsJoinTheCardDays)
{
    if (IsSkipped())
        return;
    for (const char *t : {"SONSTIGEZEITEN", "EDITDIGITALEDATEN"}) {
        const TRecTabellen *entry = findTable(QString::fromLatin1(t));
        ASSERT_NE(entry, nullptr) << t;
        ASSERT_TRUE(Exec(entry->CreateSQL)) << t;
    }
    ArchiviereKarte();
    const int karte = KartenID();
    const auto zeit = [](int tag, int h, int m = 0) {
        return QVariant(DateTimeToQDateTime(Zeit(tag, h, m)));
    };
    Schreibe(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, "
                            "Ende, Zeitgruppe) values (1, 1, :K, :D, :B, :E, 0)"),
             {karte, zeit(4, 0), zeit(4, 8), zeit(4, 12)});
    Schreibe(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                            "Datum, Beginn, Ende) values (900, 1, 400, :K, 0, :D, :B, :E)"),
             {karte, zeit(4, 0), zeit(4, 8), zeit(4, 12)});
    Schreibe(QStringLiteral("insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                            "ID_Fahrzeug, Datum, Beginn, Ende, LfdNr, Typ, TypEdit, TypBeginn, "
                            "TypEnde, Herkunft, Bemerkung) values (50, 1, 300, :K, 0, :D, :B, "
                            ":E, 1, 3, 2, :TB, :TE, 9, 'Werkstatt')"),
             {karte, zeit(3, 0), zeit(3, 0), zeit(3, 0, 30), zeit(3, 0), zeit(3, 1)});
    for (const int variante : {2, 4}) {
        SCOPED_TRACE(variante);
        ExportLeselauf lauf(&m_connection);
        lauf.Kontext.variante = variante;
        lauf.Kontext.umfang = 2;
        lauf.Kontext.mandant = 1;
        lauf.Kontext.lokaleZeit = false;
        lauf.Ereignisse.Variante = variante;
        lauf.Leser.ArchivVerzeichnis = Archiv();
        QStringList protokoll;
        lauf.Protokoll = [&](const QString &z) { protokoll << z; };
        ASSERT_TRUE(lauf.LeseTage(1)) << lauf.Fehlertext().toStdString();
        ASSERT_TRUE(lauf.LeseEditDigitaleDaten(1)) << lauf.Fehlertext().toStdString();
        const TObjUniEreignis *korrigiert = nullptr;
        const TObjUniEreignis *sonst = nullptr;
        for (const TObjUniEreignis *e : lauf.Ereignisse.Ereignisse()) {
            if (e->Beginn == Zeit(3, 0))
                korrigiert = e;
            if (e->Typ == 5)
                sonst = e;
        }
        ASSERT_NE(korrigiert, nullptr);
        EXPECT_EQ(korrigiert->Bearbeitet, 1);
        EXPECT_EQ(GetTypTextEreignis(*korrigiert), QStringLiteral("AR"));
        EXPECT_EQ(GetBemerkungEreignis(*korrigiert),
                  QStringLiteral("Ursprünglicher Typ LZ: Werkstatt"));
        EXPECT_EQ(korrigiert->Ende, Zeit(3, 1)); // the card's end stays
        ASSERT_NE(sonst, nullptr);
        EXPECT_EQ(sonst->Beginn, Zeit(4, 8));
        EXPECT_EQ(sonst->Ende, Zeit(4, 12));
        EXPECT_EQ(sonst->Herkunft, 9);
        EXPECT_TRUE(lauf.ExportSchluessel.contains(QStringLiteral("12;50")));
        // The other-time day row is an export row of the activity variants only.
        EXPECT_EQ(lauf.ExportSchluessel.contains(QStringLiteral("1;900")), variante == 4);
        EXPECT_TRUE(protokoll.contains(QStringLiteral("Editierte Digitale Daten") +
                                       QString(36, QLatin1Char('.')) +
                                       QStringLiteral(":      1 Datensätze")));
    }
}

// A vehicle-unit download archived as a file and then as a blob: the drivers' days of kind 210
// become their activities from the file, which is loaded once; each such row is recorded with
// kind 10. Without the file in the archive, the blob storage still reads the days.
TEST_P(ExportArchive, DriverDaysOfAVehicleUnitDownloadFromFileAndBlob)
{
    if (IsSkipped())
        return;
    auto h = Halter();
    const QByteArray daten = ArchivTestdaten::Datei("vu-gen1-a.ddd");
    ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("vu.ddd"), daten)));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    const int tage = Anzahl(QStringLiteral("select count(*) from TAGE where Satzart = 210"));
    ASSERT_GT(tage, 1);
    const auto lies = [&](int speicherart, QStringList &fehler) {
        ExportLeselauf lauf(&m_connection);
        lauf.Kontext.variante = 6;
        lauf.Kontext.umfang = 2;
        lauf.Kontext.mandant = 1;
        lauf.Kontext.lokaleZeit = false;
        lauf.Ereignisse.Variante = 6;
        lauf.Leser.ArchivSpeicherart = speicherart;
        lauf.Leser.ArchivVerzeichnis = Archiv();
        lauf.Leser.AddFehler = [&](const QString &t) { fehler << t; };
        EXPECT_TRUE(lauf.LeseTage(1)) << lauf.Fehlertext().toStdString();
        EXPECT_LE(lauf.Leser.Ladevorgaenge(), 1);
        std::vector<TObjUniEreignis *> e = lauf.Ereignisse.Ereignisse();
        for (const TObjUniEreignis *x : e) {
            EXPECT_EQ(x->Herkunft, 7);
            EXPECT_EQ(x->Zaehler, (std::array<std::int32_t, 3>{0, 0, 1}));
            EXPECT_FALSE(x->Kartennummer.isEmpty());
            EXPECT_GT(x->Ende, x->Beginn);
        }
        EXPECT_EQ(lauf.ExportSchluessel.isEmpty(), e.empty());
        for (const QString &k : lauf.ExportSchluessel)
            EXPECT_TRUE(k.startsWith(QStringLiteral("10;"))) << k.toStdString();
        return int(e.size());
    };
    QStringList fehler;
    const int ausDatei = lies(0, fehler);
    EXPECT_EQ(fehler, QStringList());
    EXPECT_GT(ausDatei, 0);

    // The file's bytes as the row's blob, the file itself gone from the archive.
    Schreibe(QStringLiteral("update ARCHIVDATEIEN set DTCODatei = :B"), {daten});
    for (const QString &d : Dateien(Archiv()))
        QFile::remove(QDir(Archiv()).filePath(d));
    fehler.clear();
    EXPECT_EQ(lies(1, fehler), ausDatei);
    EXPECT_EQ(fehler, QStringList());
    fehler.clear();
    EXPECT_EQ(lies(0, fehler), 0);
    EXPECT_FALSE(fehler.isEmpty());
}

// The day protocol reads the vehicle's own events from the archived download (VIN
// LZYTCTE60F1047099, 5104JNL, activity days 31 July to 29 August 2022): per day only the first
// event carries a begin mileage, no event an end mileage; the card-times choice keeps the
// periods without a card apart from those with one.
TEST_P(ExportArchive, TheDayProtocolTakesTheVehicleEventsOfEachDownloadDay)
{
    if (IsSkipped())
        return;
    auto h = Halter();
    ASSERT_TRUE(
        LadeFE(*h, writeOut(QStringLiteral("vu.ddd"), ArchivTestdaten::Datei("vu-gen1-a.ddd"))));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(Anzahl(QStringLiteral("select count(*) from TAGE where Satzart = 100")), 1);
    const auto lies = [&](int zeiten, int &mitKarte, int &ohneKarte) {
        ExportLeselauf lauf(&m_connection);
        lauf.Kontext.variante = 0;
        lauf.Kontext.umfang = 2;
        lauf.Kontext.mandant = 1;
        lauf.Kontext.lokaleZeit = false;
        lauf.Auswahl.general.timesIndex = zeiten;
        lauf.Auswahl.general.withCoDriver = true;
        lauf.Ereignisse.Variante = 0;
        lauf.Leser.ArchivVerzeichnis = Archiv();
        QStringList fehler;
        lauf.Leser.AddFehler = [&](const QString &t) { fehler << t; };
        EXPECT_TRUE(lauf.LeseTage(1)) << lauf.Fehlertext().toStdString();
        EXPECT_EQ(fehler, QStringList());
        EXPECT_EQ(lauf.Leser.Ladevorgaenge(), 1);
        mitKarte = ohneKarte = 0;
        QMap<TDateTime, int> mitKm;
        for (const TObjUniEreignis *x : lauf.Ereignisse.Ereignisse()) {
            EXPECT_EQ(x->Herkunft, 7);
            EXPECT_EQ(x->VIN, QStringLiteral("LZYTCTE60F1047099"));
            EXPECT_EQ(x->RegNr.trimmed(), QStringLiteral("5104JNL"));
            EXPECT_EQ(x->KMEnde, -1);
            EXPECT_GE(x->Datum, EncodeDateTime(2022, 7, 31));
            EXPECT_LT(x->Datum, EncodeDateTime(2022, 8, 30));
            if (x->KMBeginn != -1)
                ++mitKm[x->Datum];
            (x->KarteGesteckt ? mitKarte : ohneKarte) += 1;
        }
        for (auto it = mitKm.cbegin(); it != mitKm.cend(); ++it)
            EXPECT_EQ(it.value(), 1)
                << FormatDateTimePattern(QStringLiteral("dd.mm.yyyy"), it.key()).toStdString();
        for (const QString &k : lauf.ExportSchluessel)
            EXPECT_TRUE(k.startsWith(QStringLiteral("1;"))) << k.toStdString();
        return lauf.Ereignisse.Count();
    };
    int alleMit = 0, alleOhne = 0, mit = 0, ohne = 0, x = 0;
    const int alle = lies(0, alleMit, alleOhne);
    EXPECT_GT(alleMit, 0);
    EXPECT_EQ(lies(1, mit, x), alleMit);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(lies(2, x, ohne), alleOhne);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(alle, alleMit + alleOhne);
}
