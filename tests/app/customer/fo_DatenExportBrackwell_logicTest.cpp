/*
 * Writes the expense workbook from a small two-driver protocol and reads it back from the zipped
 * XML, so formulas, stored values and page breaks are checked as they stand in the file. The
 * protocol rows are numbered into groups by NummeriereGruppen before the export, which builds one
 * block per group on the first sheet and booking rows on the second that point back to it. Further
 * tests cover how the sort mode changes the grouping and what is left behind when the target
 * cannot be written.
 */
#include "fo_DatenExportBrackwell_logic.h"

#include "c1030c.h"
#include "customer_protocol.h"
#include "fo_TagesprotokollFahrerBrackwell_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <zip.h>

namespace {

// Returns the unpacked bytes of one archive member. A missing archive or entry gives an empty
// array, which leads to an empty sheet and so to failing value checks, not to a crash.
QByteArray zipEntry(const QString &zipFile, const char *entry)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(archive, entry, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(archive, entry, 0)) {
            // The buffer takes the uncompressed size from zip_stat, so a single read can fetch the
            // whole entry.
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(archive);
    return out;
}

/** A sheet read back: per cell reference its formula (without "=") and its value text. */
struct Sheet
{
    QMap<QString, QString> formel, wert;
    QList<int> umbrueche;
};

Sheet readSheet(const QString &datei, const char *entry)
{
    // Shared strings are referred to by position, so they are collected in file order. One si
    // element may hold several t runs, which are joined until the element ends.
    QStringList shared;
    QXmlStreamReader s(zipEntry(datei, "xl/sharedStrings.xml"));
    QString text;
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == u"si")
            text.clear();
        else if (s.isStartElement() && s.name() == u"t")
            text += s.readElementText();
        else if (s.isEndElement() && s.name() == u"si")
            shared << text;
    }
    Sheet sheet;
    QXmlStreamReader x(zipEntry(datei, entry));
    // Reference and type come from the c element and are kept for the f and v elements inside it,
    // which carry neither.
    QString ref, typ;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            typ = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.name() == u"f") {
            sheet.formel[ref] = x.readElementText();
        } else if (x.name() == u"v") {
            const QString v = x.readElementText();
            // Type "s" means that the value is an index into the shared strings; other values are
            // taken as written.
            sheet.wert[ref] = typ == u"s" ? shared.value(v.toInt()) : v;
        } else if (x.name() == u"brk") {
            sheet.umbrueche << x.attributes().value(QStringLiteral("id")).toInt();
        }
    }
    return sheet;
}

// Here d is the day of March itself and must stay within 1 to 31.
TDateTime at(int d, int h, int m = 0)
{
    return QDateTimeToDateTime(QDateTime(QDate(2027, 3, d), QTime(0, 0))) + (h * 60 + m) / 1440.0;
}

TRecUniEreignis event(const char *personal, const char *karte, int typ, TDateTime b, TDateTime e)
{
    TRecUniEreignis r;
    r.PersonalNr = QString::fromLatin1(personal);
    r.Kartennummer = QString::fromLatin1(karte);
    r.Nachname = QStringLiteral("Fahrer ") + r.PersonalNr;
    r.Vorname = QStringLiteral("V");
    r.Typ = typ;
    r.Beginn = b;
    r.Ende = e;
    r.Dauer = TruncToMinute(false, e - b);
    return r;
}

/** Driver 1 (personnel "100012345678") on three days, driver 2 on one day. */
struct Protokoll
{
    Protokoll()
    {
        BrackwellProtocol::InitGrid(grid);
        auto urlaub = event("100012345678", "DF1", 5, at(3, 8), at(3, 16));
        urlaub.Zahl1 = 0;
        auto urlaub2 = event("100012345678", "DF1", 5, at(3, 16), at(3, 17));
        urlaub2.Zahl1 = 0;
        // All events of driver 1 come before those of driver 2. The night shift is cut into two
        // rows, both vacation entries share the row of the 3rd, and driver 2 adds one, giving four
        // rows.
        const std::vector<TRecUniEreignis> events = {
            event("100012345678", "DF1", 2, at(1, 21), at(2, 1)), // 3:00 + 1:00 of night work
            urlaub,
            urlaub2,
            event("7", "DF2", 3, at(1, 8), at(1, 16, 30)),
        };
        for (const TRecUniEreignis &e : events)
            SplitEreignisNachTagen(e, false, [&](const TRecUniEreignis &piece) {
                p.AddTageswertTeil(piece, &grid);
                return true;
            });
        p.Abschliessen(&grid);
        // One more than the day rows, because row 0 holds the headings.
        grid.SetRowCount(p.Zeilen() + 1);
    }
    BrackwellProtocol p;
    THStringGrid grid;
};

} // namespace

TEST(BrackwellWorkbook, TwoDriversWithSumsFormulasPageBreaksAndBookings)
{
    Protokoll prot;
    ASSERT_EQ(prot.p.Zeilen(), 4);
    // Assigns the group numbers before the export, with the same sort mode that is passed as
    // Sortierung below.
    NummeriereGruppen(prot.grid, 2);
    // The folder is deleted with this object, so it must outlive the reading of both sheets.
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("Spesenauswertung.xlsx"));
    BrackwellExportInput input;
    input.Grid = &prot.grid;
    input.Von = at(1, 0);
    input.Bis = at(31, 0);
    input.Sortierung = 2;
    QString fehler;
    std::vector<BrackwellGroup> gruppen;
    ASSERT_TRUE(WriteBrackwellWorkbook(input, datei, fehler, &gruppen)) << fehler.toStdString();
    ASSERT_EQ(gruppen.size(), 2u);

    const Sheet fa = readSheet(datei, "xl/worksheets/sheet1.xml");
    // Driver 1: header row 1, days in rows 2 to 4, footer row 5; driver 2: rows 6, 7, 8.
    EXPECT_EQ(fa.wert.value("B1"), QStringLiteral("Nachname"));
    EXPECT_EQ(fa.wert.value("A2"), QStringLiteral("100012345678"));
    EXPECT_EQ(fa.wert.value("E2"), DatumToStr(at(1, 0)));
    EXPECT_EQ(fa.wert.value("I2").toDouble(), 3.0); // 21:00 to midnight
    EXPECT_EQ(fa.wert.value("K2").toDouble(), 3.0); // night work
    EXPECT_EQ(fa.wert.value("Q3").toDouble(), 1.0); // 0-4 hours of the continued work
    EXPECT_FALSE(fa.wert.contains("AG4"));          // two vacation entries: no day mark
    // The sum covers just the day rows of its own driver; heading and footer stay outside the
    // range.
    EXPECT_EQ(fa.formel.value("J5"), QStringLiteral("SUM(J2:J4)"));
    EXPECT_EQ(fa.formel.value("AH5"), QStringLiteral("SUM(AH2:AH4)"));
    // The footer also stores a value, 3 + 1 = 4 hours.
    EXPECT_EQ(fa.wert.value("K5").toDouble(), 4.0);
    // The footer shows the period of the export input, not the driver's own days: it ends on the
    // 31st although the last entry is on the 3rd.
    EXPECT_EQ(fa.wert.value("E5"), DatumToStr(at(1, 0)));
    EXPECT_EQ(fa.wert.value("F5"), QStringLiteral("-"));
    EXPECT_EQ(fa.wert.value("G5"), DatumToStr(at(31, 0)));
    EXPECT_EQ(fa.formel.value("AO5"), QStringLiteral("(0.25*AN5*R5)"));
    EXPECT_EQ(fa.formel.value("AQ5"), QStringLiteral("(0.5*AN5*Y5)+(0.5*AN5*AF5)"));
    EXPECT_EQ(fa.formel.value("AT5"), QStringLiteral("AR5+AS5"));
    EXPECT_EQ(fa.wert.value("B6"), QStringLiteral("Nachname"));
    EXPECT_EQ(fa.wert.value("I7").toDouble(), 8.5);
    EXPECT_EQ(fa.formel.value("J8"), QStringLiteral("SUM(J7:J7)"));
    EXPECT_EQ(fa.formel.value("AS8"), QStringLiteral("AQ8-AJ8"));
    // A break follows each footer row, so every driver starts on a new page.
    EXPECT_EQ(fa.umbrueche, (QList<int>{5, 8}));

    const Sheet hr = readSheet(datei, "xl/worksheets/sheet2.xml");
    EXPECT_EQ(hr.wert.value("A1"), QStringLiteral("Personalnummer"));
    // Account and source column belong together by position, for example 1078 with AL.
    const char *const konten[] = {"1078", "2023", "2024", "2025", "3405"};
    const char *const spalten[] = {"AL", "AI", "AJ", "AK", "AM"};
    for (int i = 0; i < 5; ++i) {
        // Each driver takes five booking rows, 2 to 6 and 7 to 11, which is why row 12 must be
        // empty.
        const QString z1 = QString::number(2 + i), z2 = QString::number(7 + i);
        EXPECT_EQ(hr.wert.value("B" + z1), QString::fromLatin1(konten[i]));
        // Keeps the last eight characters of the personnel number: "100012345678" becomes
        // 12345678. Number and date come from the first day row, the amount from the footer.
        EXPECT_EQ(hr.formel.value("A" + z1), QStringLiteral("RIGHT(FA!A2,8)"));
        EXPECT_EQ(hr.formel.value("C" + z1), QStringLiteral("FA!E2"));
        EXPECT_EQ(hr.formel.value("D" + z1), QStringLiteral("FA!%1%2").arg(spalten[i]).arg(5));
        EXPECT_EQ(hr.wert.value("B" + z2), QString::fromLatin1(konten[i]));
        EXPECT_EQ(hr.formel.value("D" + z2), QStringLiteral("FA!%1%2").arg(spalten[i]).arg(8));
    }
    EXPECT_FALSE(hr.wert.contains("B12"));
}

TEST(BrackwellWorkbook, DriversOfOneNameAreOneGroupWhenSortedByName)
{
    Protokoll prot;
    // Both drivers get the same name: sorted by name they are one group.
    for (int r = 1; r < prot.grid.RowCount(); ++r) {
        auto *w = prot.grid.RowObject<TObjSpesenTageswert>(r);
        // Changes the row object itself, which the numbering reads, and not the text in the grid
        // cell.
        w->Rec.Texte[2] = QStringLiteral("Gleich");
    }
    NummeriereGruppen(prot.grid, 0);
    std::set<int> nummern;
    for (int r = 1; r < prot.grid.RowCount(); ++r)
        nummern.insert(prot.grid.RowObject<TObjSpesenTageswert>(r)->Rec.Kennung);
    EXPECT_EQ(nummern, (std::set<int>{1}));
    // Numbers the same rows again in another mode, which tells the drivers apart despite the equal
    // name and replaces the earlier numbers.
    NummeriereGruppen(prot.grid, 1);
    nummern.clear();
    for (int r = 1; r < prot.grid.RowCount(); ++r)
        nummern.insert(prot.grid.RowObject<TObjSpesenTageswert>(r)->Rec.Kennung);
    EXPECT_EQ(nummern, (std::set<int>{1, 2}));
}

TEST(BrackwellWorkbook, UnwritablePathGivesAMessageAndNoFile)
{
    Protokoll prot;
    NummeriereGruppen(prot.grid, 2);
    QTemporaryDir dir;
    BrackwellExportInput input;
    input.Grid = &prot.grid;
    QString fehler;
    // The folder "fehlt" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(
        WriteBrackwellWorkbook(input, dir.filePath(QStringLiteral("fehlt/x.xlsx")), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // A target that cannot be replaced (a folder of that name): the workbook written beside
    // it is removed again, the folder holds nothing new.
    const QString ordner = dir.filePath(QStringLiteral("ausgabe"));
    // mkpath creates x.xlsx itself as a folder, which a file cannot replace.
    ASSERT_TRUE(QDir().mkpath(QDir(ordner).filePath(QStringLiteral("x.xlsx"))));
    // Without this, the message of the first failure would satisfy the second check.
    fehler.clear();
    EXPECT_FALSE(
        WriteBrackwellWorkbook(input, QDir(ordner).filePath(QStringLiteral("x.xlsx")), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // Hidden entries are listed too, so a leftover working file would be noticed whatever its
    // name.
    EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"x.xlsx"});
    EXPECT_TRUE(QFileInfo(QDir(ordner).filePath(QStringLiteral("x.xlsx"))).isDir());
}
