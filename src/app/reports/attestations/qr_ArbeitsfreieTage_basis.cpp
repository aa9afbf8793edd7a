/*
 * Holds what the attestation forms share: helpers that add named items to the detail band, and the
 * run that fills them page by page. InitReport prepares the bands, lets the derived form create
 * its items through Gestalten and sets the engine's callbacks. During the run NeedData checks
 * Zeilenzaehler for a further row; BeforePrint then calls naechste, which advances the counter and
 * collects the values, and fill, which writes them into the items. Rows whose tenant cannot be
 * read are left out and gathered in m_ohneMandant for one message at the end. A form with NurSatz
 * set takes a shorter path that prints a single page without naechste.
 */
#include "qr_ArbeitsfreieTage_basis.h"

#include "DebugOutput.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Report units per millimetre, as an inch has 25.4 mm.
constexpr double mm = kReportDpi / 25.4;

// Joins the parts with commas and drops blank ones, so that no stray separators appear: "Weg 1",
// "", "Ulm" and " " give "Weg 1, Ulm". Trimming serves the test only; a kept part goes in
// unchanged.
QString ohneLeere(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            kept << part;
    }
    return kept.join(QStringLiteral(", "));
}

} // namespace

QString ArbeitsfreieTageBasis::Adresse(const TRecMandant &mandant)
{
    return ohneLeere({mandant.Strasse, mandant.PLZ, mandant.Ort, mandant.Land});
}

QString ArbeitsfreieTageBasis::Unterzeichner(const TRecBenutzer &benutzer)
{
    return ohneLeere({benutzer.Nachname, benutzer.Vorname});
}

// Time and date are separate values; the time comes first, matching the order named in the labels
// of items 11 and 12.
QString ArbeitsfreieTageBasis::ZeitUndDatum(double zeit, double datum)
{
    return FormatDateTimePattern(GetZeitFormat(), zeit) + QLatin1Char(' ') + DatumToStr(datum);
}

QFont ArbeitsfreieTageBasis::Schrift(double punkte, bool fett)
{
    return ReportFont(punkte, fett);
}

QFont ArbeitsfreieTageBasis::WertFont()
{
    QFont font = ReportFont(11, true);
    font.setItalic(true);
    return font;
}

// Measures the wrapped text at width w, with a height limit of 100000 that is meant never to bind.
// The result is rounded up to whole units and is at least h, so a short label keeps the normal row
// height. The font is measured against the report's metrics device, not the screen.
double ArbeitsfreieTageBasis::LabelHoehe(const QString &text, const QFont &font, double w, double h)
{
    const QFontMetricsF metrics(font, ReportMetricsDevice());
    const QRectF noetig = metrics.boundingRect(
        QRectF(0, 0, w, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return std::max(h, std::ceil(noetig.height()));
}

ReportItem &ArbeitsfreieTageBasis::Text(const QString &name, double x, double y, double w, double h,
                                        const QString &text, const QFont &font, int align)
{
    ReportItem &item = qbDetaildaten->AddItem(name, QRectF(x, y, w, h), text, font);
    // Callers pass just the horizontal alignment; top alignment and word wrap are added for every
    // text.
    item.alignment = align | Qt::AlignTop | Qt::TextWordWrap;
    return item;
}

ReportItem &ArbeitsfreieTageBasis::Wert(const QString &name, double x, double y, double w, double h)
{
    return Text(name, x, y, w, h, {}, WertFont());
}

// Creates two items on the same square: the frame under name + "Rahmen", and an empty centred
// label under the plain name. Kreuz addresses the label, so the frame stays untouched.
void ArbeitsfreieTageBasis::Kaestchen(const QString &name, double x, double y)
{
    ReportItem &box =
        qbDetaildaten->AddItem(name + QStringLiteral("Rahmen"), QRectF(x, y, 16, 16), {}, {});
    box.shape = ReportItem::Frame;
    ReportItem &label =
        qbDetaildaten->AddItem(name, QRectF(x, y, 16, 16), {}, ReportFont(10, true));
    label.alignment = Qt::AlignCenter;
}

// Writes the empty text as well as the X, because the items are reused for every page and would
// otherwise keep the cross of the previous one. A name the form did not create is ignored.
void ArbeitsfreieTageBasis::Kreuz(const QString &name, bool gesetzt)
{
    if (ReportItem *label = qbDetaildaten->Item(name))
        label->text = gesetzt ? QStringLiteral("X") : QString();
}

void ArbeitsfreieTageBasis::Linie(const QString &name, double x, double y, double w)
{
    ReportItem &line = qbDetaildaten->AddItem(name, QRectF(x, y, w, 1), {}, {});
    line.shape = ReportItem::HLine;
}

void ArbeitsfreieTageBasis::Hinweise(double &y, double breite, const QFont &letzte)
{
    const char *hinweise[] = {
        "Vor jeder Fahrt maschinenschriftlich ausfüllen und zu unterschreiben",
        "Zusammen mit den Original-Fahrtenschreiberaufzeichnungen aufzubewahren",
        "Falsche Bescheinigungen stellen einen Verstoss gegen geltendes Recht dar",
    };
    for (int i = 0; i < 3; ++i) {
        Text(QStringLiteral("laHinweis%1").arg(i + 1), 0, y, breite, 14, TranslateText(hinweise[i]),
             i < 2 ? Schrift(8) : letzte, Qt::AlignHCenter);
        y += 14;
    }
}

// Adds a label and its value side by side and moves y below them. The row grows with the label: a
// label measured at 32 instead of the minimum 20 moves y by 34 instead of 22.
void ArbeitsfreieTageBasis::Punkt(double &y, const char *name, const char *text, double wertX,
                                  double breite)
{
    const QFont label = Schrift(10);
    const QString t = TranslateText(text);
    const double h = LabelHoehe(t, label, wertX - 5, 20);
    Text(QStringLiteral("la") + QString::fromLatin1(name), 0, y, wertX - 5, h, t, label);
    Wert(QStringLiteral("ed") + QString::fromLatin1(name), wertX, y, breite - wertX);
    y += h + 2;
}

void ArbeitsfreieTageBasis::Ueberschrift(double &y, const char *name, const char *text,
                                         double breite, double h, const QFont &font)
{
    y += 4;
    Text(QString::fromLatin1(name), 0, y, breite, h, TranslateText(text), font);
    y += h + 4;
}

// The place field starts at x + w and is 200 wide, while the date column is fixed at 430, so x + w
// must not exceed 230 if they are to stay apart. With x = 0 and w = 220 the place ends at 420. y
// moves by 66 in total.
void ArbeitsfreieTageBasis::FirmaUnterschrift(double &y, double x, double w, const QString &caption)
{
    const QFont label = Schrift(10);
    Text(QStringLiteral("laFirmaOrtCaption"), x, y, w, 20, caption, label);
    Wert(QStringLiteral("edFirmaOrt"), x + w, y, 200);
    Text(QStringLiteral("laFirmaDatumCaption"), 430, y, 50, 20, TranslateText("Datum"), label);
    Wert(QStringLiteral("edFirmaDatum"), 480, y, 200);
    y += 40;
    Linie(QStringLiteral("liFirmaUnterschrift"), 430, y, 260);
    Text(QStringLiteral("laFirmaUnterschrift"), 430, y + 2, 260, 16, TranslateText("Unterschrift"),
         label);
    y += 26;
}

void ArbeitsfreieTageBasis::Bestaetigung(double &y, double x, double breite, const QString &zeile1,
                                         const QString &zeile2)
{
    Text(QStringLiteral("laBestaetigung1"), x, y, breite - x, 18, zeile1, Schrift(9));
    y += 16;
    Text(QStringLiteral("laBestaetigung2"), x, y, breite - x, 18, zeile2, Schrift(9));
    y += 26;
}

// Here the date follows the place field: with x = 0 and w = 60 the place takes 60 to 260, the
// caption starts at 270 and the date takes 320 to 440. The signature caption is right-aligned so
// that it ends at 430, where the signature line begins.
void ArbeitsfreieTageBasis::FahrerUnterschrift(double &y, double x, double w,
                                               const QString &caption, double breite)
{
    const QFont label = Schrift(10);
    Text(QStringLiteral("laFahrerOrtCaption"), x, y, w, 20, caption, label);
    Wert(QStringLiteral("edFahrerOrt"), x + w, y, 200);
    Text(QStringLiteral("laFahrerDatumCaption"), x + w + 210, y, 50, 20, TranslateText("Datum"),
         label);
    Wert(QStringLiteral("edFahrerDatum"), x + w + 260, y, 120);
    y += 40;
    Text(QStringLiteral("laFahrerUnterschrift"), 180, y - 16, 250, 16,
         TranslateText("Unterschrift des Fahrers/der Fahrerin:"), label, Qt::AlignRight);
    Linie(QStringLiteral("liFahrerUnterschrift"), 430, y, 260);
    y += 14;
    Linie(QStringLiteral("liAbschluss"), 0, y, breite);
}

// Serves all forms with one list: a name without an item on the form is skipped, as happens with
// edSeit on forms that do not show it. firmaOrt is a parameter because the forms differ in which
// place the company signs at. Both signatures get the same date.
void ArbeitsfreieTageBasis::FillFelder(const Werte &w, const QString &firmaOrt)
{
    const std::pair<const char *, QString> werte[] = {
        {"edFirma", w.FirmaName},
        {"edAdresse", w.FirmaAdresse},
        {"edTel", w.FirmaTel},
        {"edFax", w.FirmaFax},
        {"edEMail", w.FirmaEMail},
        {"edUnterzeichner", w.Unterzeichner},
        {"edPosition", w.Position},
        {"edFahrer", w.Fahrer},
        {"edGeburtsdatum", w.Geburtsdatum},
        {"edAusweis", w.Ausweis},
        {"edSeit", w.Seit},
        {"edVon", w.Von},
        {"edBis", w.Bis},
        {"edFirmaOrt", firmaOrt},
        {"edFirmaDatum", w.Datum},
        {"edFahrerOrt", m_bescheinigung.Ort},
        {"edFahrerDatum", w.Datum},
    };
    for (const auto &[name, text] : werte) {
        if (ReportItem *item = qbDetaildaten->Item(QString::fromLatin1(name)))
            item->text = text;
    }
}

// Converts the margins from millimetres and gives the detail band the height left between header
// and footer, less one unit. It reads the heights of both bands, so these have to be final before
// Gestalten calls it.
void ArbeitsfreieTageBasis::SeiteEinrichten(double oben, double unten, double links, double rechts)
{
    ReportEngine &engine = Engine();
    engine.MarginTop = oben * mm;
    engine.MarginBottom = unten * mm;
    engine.MarginLeft = links * mm;
    engine.MarginRight = rechts * mm;
    const double header = qbPageHeader->Height;
    qbDetaildaten->Height = engine.PageSize().height() - engine.MarginTop - engine.MarginBottom -
                            qbFuss->Height - header - 1;
}

void ArbeitsfreieTageBasis::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Bescheinigung über arbeitsfreie Tage [04026]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text = TranslateText("DRO|VANA Sonstige Zeiten");
    // The height of 900 is a starting value that SeiteEinrichten replaces.
    qbDetaildaten = Engine().AddBand(QStringLiteral("qbDetaildaten"), ReportBand::Detail, 900);
    if (NurSatz()) {
        Gestalten();
        // NeedData only tests the counter and BeforePrint advances it, which yields exactly one
        // page. The counter is reset here so that a further run of the same report prints again.
        Engine().BeforeReport = [this] { Zeilenzaehler = 0; };
        Engine().NeedData = [this] { return Zeilenzaehler < 1; };
        qbDetaildaten->BeforePrint = [this](ReportBand &, bool &) {
            ++Zeilenzaehler;
            fill(Werte());
        };
        return;
    }
    // The attestation forms print without the page header of the base.
    qbPageHeader->Height = 0;
    qbPageHeader->BeforePrint = [](ReportBand &, bool &print) { print = false; };

    // Header and footer heights are set before Gestalten, because the form computes its band
    // height from them through SeiteEinrichten.
    qbFuss->Height = 62;
    qbFuss->FrameTop = false;
    qbFuss->Item(QStringLiteral("laHeaderVersion"))->rect = QRectF(0, 48, 500, 12);
    const QFont klein = ReportFont(7);
    qbFuss->AddItem(QStringLiteral("laFussNotiz"), QRectF(0, 2, 400, 44), {}, klein).alignment =
        Qt::AlignLeft | Qt::AlignTop;
    qbFuss->AddItem(QStringLiteral("laFussTitel"), QRectF(430, 2, 270, 14),
                    TranslateText("DRO|VANA Sonstige Zeiten"), ReportFont(8, true));
    qbFuss->AddItem(QStringLiteral("laFussAnwenderCaption"), QRectF(430, 16, 60, 14),
                    TranslateText("Anwender:"), klein);
    qbFuss->AddItem(QStringLiteral("laFussAnwender"), QRectF(490, 16, 220, 14), {}, klein);
    qbFuss->AddItem(QStringLiteral("laFussBenutzerCaption"), QRectF(430, 30, 60, 14),
                    TranslateText("Benutzer:"), klein);
    qbFuss->AddItem(QStringLiteral("laFussBenutzer"), QRectF(490, 30, 220, 14), {}, klein);

    Gestalten();
    qbDetaildaten->ForceNewPage = true; // one attestation per page
    qbFuss->Item(QStringLiteral("laFussNotiz"))->text = FussNotiz().join(QLatin1Char('\n'));

    Engine().BeforeReport = [this] {
        Zeilenzaehler = 0;
        m_ohneMandant.clear();
    };
    // Art 1 prints one attestation from the record alone. Art 2 prints one per grid row after row
    // 0: with a RowCount of 4 the counter passes for 0, 1 and 2, and naechste then reads rows 1 to
    // 3. Any other value prints nothing.
    Engine().NeedData = [this] {
        switch (m_bescheinigung.Art) {
        case 1:
            return Zeilenzaehler < 1;
        case 2:
            return m_grid && Zeilenzaehler < m_grid->RowCount() - 1;
        default:
            return false;
        }
    };
    qbDetaildaten->BeforePrint = [this](ReportBand &, bool &print) {
        Werte werte;
        // naechste has already advanced the counter when it fails, so a skipped row cannot be
        // asked for again and the run goes on with the next one.
        if (!naechste(werte)) {
            print = false;
            return;
        }
        fill(werte);
    };
    // A band of height 0 that never prints; its callback serves as a hook after the detail rows to
    // report the skipped ones together, instead of interrupting the run for each row.
    if (ReportBand *summary = Engine().AddBand(QStringLiteral("qbEnde"), ReportBand::Summary, 0))
        summary->BeforePrint = [this](ReportBand &, bool &print) {
            print = false;
            if (m_ohneMandant.empty())
                return;
            QStringList zeilen;
            for (const int row : m_ohneMandant)
                zeilen << QString::number(row);
            ShowUserMessage(
                TranslateText("Für %1 Fahrer wurde keine Bescheinigung gedruckt, weil ihr "
                              "Mandant nicht vorhanden ist (Zeilen %2).")
                    .arg(m_ohneMandant.size())
                    .arg(zeilen.join(QStringLiteral(", "))),
                mtWarning, {mbOK});
        };
}

void ArbeitsfreieTageBasis::DoOutput()
{
    // The footer items filled below are created only on the full path of InitReport, so a NurSatz
    // form must leave here.
    if (NurSatz())
        return;
    // The page header is not printed on these forms, but its item still holds the text and serves
    // as the source.
    qbFuss->Item(QStringLiteral("laFussAnwender"))->text =
        qbPageHeader->Item(QStringLiteral("laAnwender"))->text;
    qbFuss->Item(QStringLiteral("laFussBenutzer"))->text = Benutzer().Benutzer;
}

// Creates the table object on first use and keeps it for later rows. A negative result of
// LeseMandant counts as not found; m_firma then keeps its old content, so the caller has to mark
// it as invalid.
bool ArbeitsfreieTageBasis::readTenant(int nummer)
{
    if (!m_mandantTabelle) {
        THvbConnection *connection = MandantObjekt() ? MandantObjekt()->GetConnection() : nullptr;
        m_mandantTabelle = std::make_unique<tuMandant>(connection);
    }
    if (m_mandantTabelle->LeseMandant(nummer) < 0)
        return false;
    m_firma = m_mandantTabelle->Rec;
    return true;
}

bool ArbeitsfreieTageBasis::naechste(Werte &werte)
{
    ++Zeilenzaehler;
    const int row = Zeilenzaehler;
    const TRecBescheinigung &b = m_bescheinigung;
    // Starts from the tenant record already loaded, which spares a table read for rows of that
    // tenant. It runs again after a failed lookup, as that clears m_firmaGelesen.
    if (!m_firmaGelesen && MandantObjekt()) {
        m_firma = MandantObjekt()->Rec;
        m_firmaGelesen = true;
    }
    if (b.Art == 1 || !m_grid) {
        AktuellerMandant = MandantObjekt() ? MandantObjekt()->Rec.Mandant : 0;
    } else {
        bool ok = false;
        // A cell that is not a number becomes tenant 0 and goes through the same check as any
        // other number.
        AktuellerMandant = m_grid->Cells(0, row).trimmed().toInt(&ok);
        if (!ok)
            AktuellerMandant = 0;
    }
    // Reads the table only when the tenant changes. For rows with tenants 1, 1, 2, 2 and tenant 1
    // already loaded, there is one read, at the third row.
    if (!m_firmaGelesen || AktuellerMandant != m_firma.Mandant) {
        if (!readTenant(AktuellerMandant)) {
            m_firmaGelesen = false;
            m_ohneMandant.push_back(row);
            WriteDebug(QStringLiteral("attestation of row %1 not printed: tenant %2 does not exist")
                           .arg(row)
                           .arg(AktuellerMandant),
                       DebugError, TDebugSender::Named(ClassName()));
            return false;
        }
        m_firmaGelesen = true;
    }
    werte.FirmaName = m_firma.Name;
    werte.FirmaAdresse = Adresse(m_firma);
    werte.FirmaTel = m_firma.Tel;
    werte.FirmaFax = m_firma.Fax;
    werte.FirmaEMail = m_firma.Email;
    werte.FirmaOrt = m_firma.Ort;
    werte.Unterzeichner = Unterzeichner(Benutzer());
    werte.Position = Benutzer().Beschreibung;
    if (b.Art == 1 || !m_grid) {
        werte.Fahrer = b.Fahrername;
        werte.Geburtsdatum = DatumToStrLeer(b.Geburtsdatum);
        werte.Ausweis = b.Ausweisnummern;
        werte.Seit = DatumToStrLeer(b.ImUnternehmenSeit);
    } else {
        // Passing both names to one arg call replaces the markers in a single pass, so a percent
        // sign in the surname is not taken for a marker.
        werte.Fahrer = QStringLiteral("%1, %2").arg(m_grid->Cells(1, row), m_grid->Cells(2, row));
        werte.Geburtsdatum = m_grid->Cells(3, row);
        werte.Ausweis = m_grid->Cells(5, row);
        werte.Seit = m_grid->Cells(6, row);
    }
    // Period and date come from the record in both modes, so all drivers of a grid run get the
    // same ones.
    werte.Von = ZeitUndDatum(b.ZeitVon, b.DatumVon);
    werte.Bis = ZeitUndDatum(b.ZeitBis, b.DatumBis);
    werte.Datum = DatumToStrLeer(b.Datum);
    return true;
}
