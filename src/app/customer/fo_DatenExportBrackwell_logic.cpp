/*
 * Turns the rows of the expense protocol grid into an Excel workbook for payroll, using
 * libxlsxwriter. NummeriereGruppen has to run first, because WriteBrackwellWorkbook splits the
 * rows into drivers solely by the Kennung it leaves in the row objects. The writer walks the grid
 * once, producing a header, the day rows and a sum footer per driver on "FA", and remembers where
 * each driver's block lies. From those remembered row numbers it then writes the formulas on "HR".
 * The result goes to a temporary file, and the target is touched only after the workbook has
 * closed without error.
 */
#include "fo_DatenExportBrackwell_logic.h"

#include "c1030c.h"
#include "fo_TagesprotokollFahrerBrackwell_logic.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DruckTypes.h"
#include "uplang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>

namespace {

/** The header band of "FA", columns A to AT. */
const char *const kKopf[] = {
    "Personal              nummer",
    "Nachname",
    "Vorname",
    "Karte",
    "Datum",
    "Tg",
    "von",
    "bis",
    "Dauer",
    "RZ",
    "AR   20:00-06:00",
    "LZ  20:00-06:00",
    "BR  20:00-06:00",
    "BR<2 Std.  20:00-06:00",
    "RZ  15/30/45   20:00-06:00",
    "Gesamt 20:00-06:00",
    "AR\nLZ\nBR<2Std.\n0-4 Uhr",
    "Zuschlagfähige Nacht-AZ",
    "So-AR  00:00-23:59",
    "So-LZ  00:00-23:59",
    "So-BR  00:00-23:59",
    "SoBR<2 Std.  00:00-23:59",
    "So-RZ  15/30/45   00:00-23:59",
    "So-ges.       00:00-23:59",
    "Zuschlagfähige Sonntags-AZ",
    "Fe-AR  00:00-23:59",
    "Fe-LZ  00:00-23:59",
    "Fe-BR  00:00-23:59",
    "FeBR<2 Std.  00:00-23:59",
    "Fe-RZ  15/30/45   00:00-23:59",
    "Fe-ges.       00:00-23:59",
    "Zuschlagfähige Feiertags-AZ",
    "Tage                Urlaub              ",
    "Tage            Krank",
    "Nacht zulage     2023",
    "Sonntags zulage    2024",
    "Samstags zulage    2025",
    "Sonstige    1078",
    "Spesen     3405",
    "Std-Lohn",
    "Summe NZ 25%",
    "Summe NZ 40%",
    "Summe SZ 50%",
    "Differenz\nNacht",
    "Differenz\nSonntag",
    "pauschal zu versteuern (negativ = nachzu-\nversteuern)",
};
// Has to equal the number of entries in kKopf, because the header loop indexes that array up to
// this bound.
constexpr int kSpalten = 46; // A to AT

/** Booking lines of "HR": account and the "FA" footer column of its amount. */
const struct
{
    int Konto;
    const char *Spalte;
} kBuchungen[] = {{1078, "AL"}, {2023, "AI"}, {2024, "AJ"}, {2025, "AK"}, {3405, "AM"}};

// The bytes behind constData() live only as long as the returned array, so callers either keep it
// in a variable or use it within one expression.
QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

/**
 * Decimal hours of the time-of-day part of a duration, rounded to millionths of an hour
 * (under 4 ms): whole minutes have no exact decimal form, and the short number texts keep the
 * sheet small and quick to write.
 */
double stunden(TDateTime dauer)
{
    return std::round((dauer - std::floor(dauer)) * 24.0 * 1e6) / 1e6;
}

// Owns the libxlsxwriter handle and collects write errors. Closing is what writes the file and
// frees the handle, so the writer calls close() itself to get the result; the destructor covers
// only the ways out before that.
class Workbook
{
public:
    explicit Workbook(const QByteArray &path)
    {
        lxw_workbook_options options = {};
        m_book = workbook_new_opt(path.constData(), &options);
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    lxw_workbook *get() const { return m_book; }
    lxw_error close()
    {
        // The member is cleared first because workbook_close frees the book even when it fails;
        // otherwise the destructor would close it a second time.
        lxw_workbook *book = m_book;
        m_book = nullptr;
        return workbook_close(book);
    }
    void check(lxw_error e)
    {
        // Keeps the first error, as later ones are often only its consequences.
        if (e != LXW_NO_ERROR && m_error == LXW_NO_ERROR)
            m_error = e;
    }
    lxw_error error() const { return m_error; }

private:
    lxw_workbook *m_book = nullptr;
    lxw_error m_error = LXW_NO_ERROR;
};

} // namespace

// Counts in base 26 without a zero digit, hence the n - 1 in both steps. For 45, n starts at 46:
// 45 % 26 = 19 gives "T", then n = 45 / 26 = 1 gives "A" in front, so "AT". A negative column
// gives an empty text.
QString SpaltenName(int spalte)
{
    QString name;
    for (int n = spalte + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Compares each row only with the previous one that has a value, so the grid must already be
// sorted by the same criterion. With card numbers A, A, B, A the rows get 1, 1, 2, 3: the
// returning card counts as a new driver. Rows without an object are skipped and do not end a
// group.
void NummeriereGruppen(THStringGrid &grid, int sortierung)
{
    int nummer = 0;
    const TRecSpesenTageswert *vorher = nullptr;
    for (int row = 1; row < grid.RowCount(); ++row) {
        auto *wert = grid.RowObject<TObjSpesenTageswert>(row);
        if (!wert)
            continue;
        TRecSpesenTageswert &w = wert->Rec;
        if (sortierung < 0 || sortierung > 2) {
            w.Kennung = 0;
            continue;
        }
        bool neu = !vorher;
        if (vorher) {
            switch (sortierung) {
            case 0:
                // Texte holds personnel number, card number, surname and first name at 0 to 3, as
                // BrackwellProtocol fills it.
                neu = w.Texte[2] != vorher->Texte[2] || w.Texte[3] != vorher->Texte[3];
                break;
            case 1:
                neu = w.Texte[1] != vorher->Texte[1];
                break;
            default:
                neu = w.Texte[0] != vorher->Texte[0];
                break;
            }
        }
        if (neu)
            ++nummer;
        w.Kennung = nummer;
        vorher = &w;
    }
}

bool WriteBrackwellWorkbook(const BrackwellExportInput &input, const QString &fileName,
                            QString &fehler, std::vector<BrackwellGroup> *gruppenAus)
{
    fehler.clear();
    if (!input.Grid) {
        fehler = TranslateText("Keine Daten");
        return false;
    }
    const QFileInfo ziel(fileName);
    if (!ziel.absoluteDir().exists()) {
        fehler = TranslateText("Verzeichnis nicht vorhanden: %1")
                     .arg(QDir::toNativeSeparators(ziel.absolutePath()));
        return false;
    }
    // The workbook is written beside the target and takes its place only when complete.
    QString temp;
    {
        // Opening the file reserves a unique name in the target folder. Auto-removal is off so
        // that the file outlasts this block, and the block ends here so that the handle is closed
        // before libxlsxwriter opens the same path.
        QTemporaryFile platz(
            ziel.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(ziel.fileName())));
        platz.setAutoRemove(false);
        if (!platz.open()) {
            fehler = TranslateText("Datei kann nicht geschrieben werden: %1")
                         .arg(QDir::toNativeSeparators(ziel.absoluteFilePath()));
            return false;
        }
        temp = platz.fileName();
    }
    // Shared way out after a failure once the temporary file exists. It is called only when no
    // workbook is open, either because none was created or because it has been closed.
    auto aufgeben = [&](const QString &text) {
        QFile::remove(temp);
        fehler = text;
        return false;
    };
    Workbook book(QFile::encodeName(temp));
    if (!book.get())
        return aufgeben(TranslateText("Datei kann nicht geschrieben werden: %1")
                            .arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
    lxw_workbook *wb = book.get();
    lxw_worksheet *fa = workbook_add_worksheet(wb, "FA");
    lxw_worksheet *hr = workbook_add_worksheet(wb, "HR");
    worksheet_set_landscape(fa);

    lxw_format *kopf = workbook_add_format(wb);
    format_set_bold(kopf);
    format_set_text_wrap(kopf);
    format_set_align(kopf, LXW_ALIGN_CENTER);
    format_set_align(kopf, LXW_ALIGN_VERTICAL_TOP);
    lxw_format *text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    lxw_format *zeit = workbook_add_format(wb);
    format_set_num_format(zeit, "h:mm");
    format_set_align(zeit, LXW_ALIGN_RIGHT);
    lxw_format *dezimal = workbook_add_format(wb);
    format_set_num_format(dezimal, "0.00");
    lxw_format *ganz = workbook_add_format(wb);
    format_set_num_format(ganz, "0");
    lxw_format *geld = workbook_add_format(wb);
    format_set_num_format(geld, "#,##0.00 \"\xE2\x82\xAC\"");
    // Unlike the format above, the underscore leaves a blank as wide as the currency sign instead
    // of printing it, so the figures still line up.
    lxw_format *geldFrei = workbook_add_format(wb);
    format_set_num_format(geldFrei, "#,##0.00 _\xE2\x82\xAC");
    lxw_format *summe = workbook_add_format(wb);
    format_set_num_format(summe, "0.00");
    format_set_bold(summe);
    format_set_top(summe, LXW_BORDER_THIN);

    worksheet_set_column(fa, 0, 0, 12, nullptr);
    worksheet_set_column(fa, 1, 2, 16, nullptr);
    worksheet_set_column(fa, 3, 3, 18, nullptr);
    worksheet_set_column(fa, 4, 4, 10, nullptr);
    worksheet_set_column(fa, 5, 7, 6, nullptr);
    worksheet_set_column(fa, 8, 33, 10, nullptr);
    // The money columns are left for the user's entries (paid supplements, hourly wage).
    worksheet_set_column(fa, 34, 39, 12, geldFrei);
    worksheet_set_column(fa, 40, kSpalten - 1, 12, nullptr);
    worksheet_set_column(hr, 0, 3, 16, nullptr);

    THStringGrid &grid = *input.Grid;
    std::vector<BrackwellGroup> gruppen;
    std::vector<lxw_row_t> umbrueche;
    lxw_row_t zeile = 0; // 0-based row of "FA"
    int aktuelleGruppe = -1;
    int erste = 0;
    std::vector<double> summen(kSpalten, 0.0);
    QStringList letzte(4);

    auto schreibeKopf = [&] {
        worksheet_set_row(fa, zeile, 60, nullptr);
        for (int c = 0; c < kSpalten; ++c)
            book.check(worksheet_write_string(fa, zeile, lxw_col_t(c), kKopf[c], kopf));
        ++zeile;
    };
    auto schreibeFuss = [&] {
        // zeile counts from 0 while formulas count from 1. A first driver with three days has the
        // header in row 1, days in rows 2 to 4 and erste = 2; zeile is then 4, so r = 5 and column
        // J gets =SUM(J2:J4).
        const int r = int(zeile) + 1; // 1-based footer row
        const int letzteZeile = r - 1;
        for (int c = 0; c < 4; ++c)
            book.check(
                worksheet_write_string(fa, zeile, lxw_col_t(c), utf8(letzte[c]).constData(), text));
        if (input.Von > 0)
            book.check(worksheet_write_string(fa, zeile, 4, utf8(DatumToStr(input.Von)).constData(),
                                              text));
        book.check(worksheet_write_string(fa, zeile, 5, "-", text));
        book.check(
            worksheet_write_string(fa, zeile, 6, utf8(DatumToStr(input.Bis)).constData(), text));
        for (int c = 9; c <= 33; ++c) {
            const QString name = SpaltenName(c);
            const QByteArray formel =
                utf8(QStringLiteral("=SUM(%1%2:%1%3)").arg(name).arg(erste).arg(letzteZeile));
            // The sum is stored along with the formula, so programs that show a sheet without
            // recalculating it still display the right value.
            book.check(worksheet_write_formula_num(fa, zeile, lxw_col_t(c), formel.constData(),
                                                   summe, summen[std::size_t(c)]));
        }
        for (int c = 34; c <= 39; ++c)
            book.check(worksheet_write_blank(fa, zeile, lxw_col_t(c), geld));
        const QString n = QString::number(r);
        // AN is the hourly wage and AI and AJ are the supplements already paid, all entered by the
        // user. With a wage of 20, R = 10 and Q = 2 hours, AO is 50 and AP is 16; if AI is 60, the
        // night difference AR is 6. R already excludes the hours in Q, so no hour earns both night
        // rates.
        const QString formeln[] = {
            QStringLiteral("=(0.25*AN%1*R%1)").arg(n),
            QStringLiteral("=(0.4*AN%1*Q%1)").arg(n),
            QStringLiteral("=(0.5*AN%1*Y%1)+(0.5*AN%1*AF%1)").arg(n),
            QStringLiteral("=AO%1+AP%1-AI%1").arg(n),
            QStringLiteral("=AQ%1-AJ%1").arg(n),
            QStringLiteral("=AR%1+AS%1").arg(n),
        };
        for (int i = 0; i < 6; ++i)
            book.check(worksheet_write_formula_num(fa, zeile, lxw_col_t(40 + i),
                                                   utf8(formeln[i]).constData(), geld, 0));
        gruppen.push_back({aktuelleGruppe, erste, r});
        // Every driver starts a new page (a sheet holds at most 1023 breaks).
        if (umbrueche.size() < 1023)
            umbrueche.push_back(zeile + 1);
        ++zeile;
    };

    for (int row = 1; row < grid.RowCount(); ++row) {
        const auto *wert = grid.RowObject<TObjSpesenTageswert>(row);
        if (!wert)
            continue;
        const TRecSpesenTageswert &w = wert->Rec;
        // The value -1 means that no driver is open yet, so the first row writes a header but no
        // footer. On a change the old footer must come first, since it still needs the old sums,
        // first row and driver texts.
        if (aktuelleGruppe != w.Kennung || aktuelleGruppe < 0) {
            if (aktuelleGruppe >= 0)
                schreibeFuss();
            aktuelleGruppe = w.Kennung;
            std::fill(summen.begin(), summen.end(), 0.0);
            schreibeKopf();
            erste = int(zeile) + 1;
        }
        for (int c = 0; c < 8; ++c) {
            const QByteArray zelle = utf8(grid.Cells(c, row));
            book.check(worksheet_write_string(fa, zeile, lxw_col_t(c), zelle.constData(),
                                              c == 6 || c == 7 ? zeit : text));
        }
        for (int c = 8; c <= 31; ++c) {
            // The number is taken from the day value and not from the cell text, which holds hours
            // and hundredths as formatted text that Excel could not add up.
            const double h = stunden(BrackwellWert(w, c));
            // The Sunday and holiday amounts the protocol leaves empty stay empty here too.
            if (BrackwellNurPositiv(c) && !(h > 0))
                continue;
            summen[std::size_t(c)] += h;
            book.check(worksheet_write_number(fa, zeile, lxw_col_t(c), h, dezimal));
        }
        if (w.SonstZeitenFlag0 == 1) {
            summen[32] += 1;
            book.check(worksheet_write_number(fa, zeile, 32, 1, ganz));
        }
        if (w.SonstZeitenFlag1 == 1) {
            summen[33] += 1;
            book.check(worksheet_write_number(fa, zeile, 33, 1, ganz));
        }
        letzte = QStringList{grid.Cells(0, row), grid.Cells(1, row), grid.Cells(2, row),
                             grid.Cells(3, row)};
        ++zeile;
    }
    // The loop writes a footer only when the next driver begins, so the last one is closed here.
    if (aktuelleGruppe >= 0)
        schreibeFuss();
    // libxlsxwriter reads the breaks up to a terminating 0. A list holding only that 0 means no
    // driver was written.
    umbrueche.push_back(0);
    if (umbrueche.size() > 1)
        book.check(worksheet_set_h_pagebreaks(fa, umbrueche.data()));

    // "HR": the header once, then five booking lines per driver.
    static const char *const hrKopf[] = {"Personalnummer", "Konto", "Datum", "Betrag"};
    for (int c = 0; c < 4; ++c)
        book.check(worksheet_write_string(hr, 0, lxw_col_t(c), hrKopf[c], kopf));
    lxw_row_t hrZeile = 1;
    for (const BrackwellGroup &g : gruppen) {
        for (const auto &b : kBuchungen) {
            // The booking lines hold references, not values, so amounts the user enters later in
            // the "FA" footer reach "HR" by themselves. The personnel number is the last eight
            // characters of the cell, and the date is that of the driver's first day.
            book.check(worksheet_write_formula(
                hr, hrZeile, 0,
                utf8(QStringLiteral("=RIGHT(FA!A%1,8)").arg(g.ErsteZeile)).constData(), nullptr));
            book.check(worksheet_write_number(hr, hrZeile, 1, b.Konto, nullptr));
            book.check(worksheet_write_formula(
                hr, hrZeile, 2, utf8(QStringLiteral("=FA!E%1").arg(g.ErsteZeile)).constData(),
                nullptr));
            book.check(worksheet_write_formula(
                hr, hrZeile, 3,
                utf8(QStringLiteral("=FA!%1%2").arg(QLatin1String(b.Spalte)).arg(g.Fusszeile))
                    .constData(),
                geld));
            ++hrZeile;
        }
    }
    const lxw_error geschlossen = book.close();
    // An error from a single cell takes precedence over the result of closing, because it came
    // first and names the cause more closely.
    const lxw_error fehlerCode = book.error() != LXW_NO_ERROR ? book.error() : geschlossen;
    if (fehlerCode != LXW_NO_ERROR)
        return aufgeben(QString::fromUtf8(lxw_strerror(fehlerCode)));
    if (ziel.exists() && !QFile::remove(ziel.absoluteFilePath()))
        return aufgeben(TranslateText("Datei kann nicht geschrieben werden: %1")
                            .arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
    if (!QFile::rename(temp, ziel.absoluteFilePath()))
        return aufgeben(TranslateText("Datei kann nicht geschrieben werden: %1")
                            .arg(QDir::toNativeSeparators(ziel.absoluteFilePath())));
    if (gruppenAus)
        *gruppenAus = std::move(gruppen);
    return true;
}
