/*
 * Provides the common frame of the reports: page header, footer, stored placement and activity
 * code helpers, plus the one-page message report. The constructor builds the bands, InitReport
 * adds a report's own, and the setters only store values. Generate and WritePdf transfer those
 * values into the header just before the engine runs, so the setters must be called earlier. The
 * deleter saves the placement when the report is released.
 */
#include "qr_AbsBasis.h"

#include "propertiesdatei.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

// Maps one running index onto three members: 0 to 18 go to Kriterium0, 19 to 24 to Kriterium19
// from its start, so 20 is its element 1, and 25 stands alone.
TRecAuswahlKriterium &TRecAuswahl::Kriterium(int index)
{
    if (index >= 0 && index < 19)
        return Kriterium0[std::size_t(index)];
    if (index >= 19 && index < 25)
        return Kriterium19[std::size_t(index - 19)];
    if (index == 25)
        return Kriterium25;
    // Any other index gets an emptied spare record, one per thread. Values written to it are lost
    // at the next such call, which also clears references handed out before.
    static thread_local TRecAuswahlKriterium scratch;
    scratch = {};
    return scratch;
}

const TRecAuswahlKriterium &TRecAuswahl::Kriterium(int index) const
{
    // Casting const away is only to share the lookup; it changes no member, and the result is
    // const again.
    return const_cast<TRecAuswahl *>(this)->Kriterium(index);
}

QColor GetGrauFarbe()
{
    return QColor(200, 200, 200);
}

void TqrAbsBasis::Deleter::operator()(TqrAbsBasis *report) const
{
    if (!report)
        return;
    // Saving comes first because it writes through m_properties, which the next line releases.
    // FreeResources then runs while the derived report still exists.
    report->saveFormState();
    report->m_properties.reset();
    report->FreeResources();
    delete report;
}

TqrAbsBasis::TqrAbsBasis()
{
    const QFont normal = ReportFont(8);
    const QFont bold = ReportFont(8, true);
    qbPageHeader = m_engine.AddBand(QStringLiteral("qbPageHeader"), ReportBand::PageHeader, 70);
    qbPageHeader->FrameTop = qbPageHeader->FrameBottom = true;
    qbPageHeader->FrameLeft = qbPageHeader->FrameRight = true;
    auto add = [this](const char *name, double x, double y, double w, const QString &text,
                      const QFont &font, int align = Qt::AlignLeft | Qt::AlignVCenter) {
        ReportItem &item =
            qbPageHeader->AddItem(QString::fromLatin1(name), QRectF(x, y, w, 18), text, font);
        item.alignment = align;
    };
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    add("laTitel", 6, 4, 440, QStringLiteral("HV|ABS"), ReportFont(12, true));
    add("laAnwenderCaption", 6, 26, 70, TranslateText("Anwender:"), bold);
    add("laAnwender", 76, 26, 370, {}, normal);
    add("laMandantCaption", 6, 46, 70, TranslateText("Mandant:"), bold);
    add("laMandant", 76, 46, 370, {}, normal);
    add("laDatumCaption", 461, 6, 70, TranslateText("Datum:"), bold);
    add("laHeaderDatum", 532, 6, 99, {}, normal);
    add("laBenutzerCaption", 461, 26, 70, TranslateText("Benutzer:"), bold);
    add("laHeaderBenutzer", 532, 26, 99, {}, normal);
    add("laZeitCaption", 625, 6, 50, TranslateText("Zeit:"), bold);
    add("laHeaderZeit", 676, 6, 40, {}, normal, right);
    add("laSeiteCaption", 625, 26, 50, TranslateText("Seite:"), bold);
    add("laHeaderSeite", 666, 26, 50, {}, normal, right);
    // The page number changes during the run, so it is filled in as each header is printed and not
    // in FillHeader.
    qbPageHeader->BeforePrint = [this](ReportBand &band, bool &) {
        band.Item(QStringLiteral("laHeaderSeite"))->text = QString::number(m_engine.PageNumber());
    };

    qbFuss = m_engine.AddBand(QStringLiteral("qbFuss"), ReportBand::PageFooter, 18);
    qbFuss->FrameTop = true;
    qbFuss->AddItem(QStringLiteral("laHeaderVersion"), QRectF(6, 2, 500, 14), {}, ReportFont(7));
    qbFuss->BeforePrint = [this](ReportBand &, bool &) { DoOutput(); };
}

TqrAbsBasis::~TqrAbsBasis() = default;

void TqrAbsBasis::Initialize()
{
    // Runs before the two defaults below, so values that InitReport gives to these fields do not
    // last; they have to be set after Initialize.
    InitReport();
    SymbolSpalte = 5;
    Standzeitmodus = false;
}

void TqrAbsBasis::SetReportTitle(const QString &title)
{
    m_reportTitle = title;
    m_engine.SetTitle(title);
}

void TqrAbsBasis::SetSystemEinstellungen(const TRecSystemEinstellungen &einstellungen)
{
    m_system = einstellungen;
    m_programmVersion = einstellungen.ProgramVersion;
    m_kundenname = einstellungen.CustomerName;
    m_kundennummer = einstellungen.CustomerNumber;
}

// Replaces the customer taken from the system settings. Call it after SetSystemEinstellungen,
// which would overwrite both values again.
void TqrAbsBasis::SetAnwender(const QString &name, const QString &nummer)
{
    m_kundenname = name;
    m_kundennummer = nummer;
}

QString TqrAbsBasis::MandantZeile(const TRecMandant &mandant)
{
    QString place = mandant.PLZ + QLatin1Char(' ') + mandant.Ort;
    if (!place.trimmed().isEmpty())
        place = QStringLiteral(", ") + place;
    // The number is padded to four digits, so tenant 7 shows as 0007. Name and place are inserted
    // in one call, so a percent sign followed by a digit in the name is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 %3")
        .arg(mandant.Mandant, 4, 10, QLatin1Char('0'))
        .arg(mandant.Name, place);
}

QString TqrAbsBasis::VersionZeile(const QString &programmVersion, int dbVersion)
{
    // The text is translated with its placeholders still in it, and these are replaced afterwards.
    // A translation must keep "%s (Rev. %s)" in exactly this form, or program version and revision
    // are not filled in.
    return TranslateText("Version: Programm: %s (Rev. %s)  -  Datenbank: %d")
        .replace(QLatin1String("%s (Rev. %s)"),
                 QStringLiteral("%1 (Rev. %2)").arg(programmVersion, Revision()))
        .replace(QLatin1String("%d"), QString::number(dbVersion));
}

void TqrAbsBasis::ArrangeHeader()
{
    struct Place
    {
        const char *name;
        double portrait, landscape;
    };
    // The shift to landscape differs by item (326 for the date, 322 for the time value), so both
    // positions are listed instead of adding one offset.
    static const Place places[] = {
        {"laDatumCaption", 461, 787}, {"laBenutzerCaption", 461, 787},
        {"laHeaderDatum", 532, 858},  {"laHeaderBenutzer", 532, 858},
        {"laZeitCaption", 625, 955},  {"laSeiteCaption", 625, 955},
        {"laHeaderZeit", 676, 998},   {"laHeaderSeite", 666, 990},
    };
    // Read at print time, so an orientation chosen after the constructor still counts.
    const bool landscape = m_engine.Landscape();
    for (const Place &place : places) {
        if (ReportItem *item = HeaderItem(QString::fromLatin1(place.name)))
            item->rect.moveLeft(landscape ? place.landscape : place.portrait);
    }
    HeaderItem(QStringLiteral("laHeaderDatum"))->rect.setWidth(99);
    HeaderItem(QStringLiteral("laHeaderBenutzer"))->rect.setWidth(99);
    qbFuss->Item(QStringLiteral("laHeaderVersion"))->text =
        VersionZeile(m_programmVersion, m_system.DBVersion);
}

void TqrAbsBasis::FillHeader()
{
    HeaderItem(QStringLiteral("laAnwender"))->text =
        m_kundenname + QStringLiteral(" (") + m_kundennummer + QLatin1Char(')');
    HeaderItem(QStringLiteral("laHeaderBenutzer"))->text = m_benutzer.Benutzer;
    HeaderItem(QStringLiteral("laMandant"))->text =
        m_mandant ? MandantZeile(m_mandant->Rec) : TranslateText(QStringLiteral("n/a"));
    // Date and time come from one reading, so they cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    HeaderItem(QStringLiteral("laHeaderDatum"))->text = now.toString(QStringLiteral("dd.MM.yyyy"));
    HeaderItem(QStringLiteral("laHeaderZeit"))->text = now.toString(QStringLiteral("HH:mm"));
}

void TqrAbsBasis::PrepareHeader()
{
    ArrangeHeader();
    FillHeader();
}

const ReportDocument &TqrAbsBasis::Generate()
{
    PrepareHeader();
    return m_engine.Run();
}

bool TqrAbsBasis::WritePdf(const QString &fileName, QString *error)
{
    PrepareHeader();
    return RenderReportPdf(m_engine, fileName, error);
}

TObjPropertiesDatei *TqrAbsBasis::GetPropertiesDatei()
{
    // Created on first use. saveFormState takes an existing object as the sign that a load was
    // attempted, and writes nothing without it.
    if (!m_properties)
        m_properties = std::make_unique<TObjPropertiesDatei>();
    return m_properties.get();
}

void TqrAbsBasis::LoadFormState(bool enable)
{
    m_formStateAktiv = enable;
    if (!enable)
        return;
    if (m_benutzer.Benutzer.isEmpty()) {
        ShowUserMessage(QStringLiteral("Missing username for loading window position and state!"),
                        mtError, {mbOK});
        return;
    }
    TObjPropertiesDatei *store = GetPropertiesDatei();
    if (!store->ReadProperty(m_system.SerialNo, m_benutzer.Benutzer, QStringLiteral("FORMSTATE"),
                             ClassName()))
        return;
    const TRecProperties &row = store->Rec;
    QSize screen(0, 0);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->geometry().size();
    // A stored placement is used only if it lies fully on the primary screen: left 1500 with width
    // 500 needs 2000 pixels and is dropped on a screen 1920 wide. Without a screen the size stays
    // 0 x 0, which refuses every placement with a real extent.
    if (row.VTop >= 0 && row.VLeft >= 0 && screen.width() >= row.VLeft + row.VWidth &&
        screen.height() >= row.VTop + row.VHeight)
        m_placement = QRect(row.VLeft, row.VTop, row.VWidth, row.VHeight);
}

void TqrAbsBasis::saveFormState()
{
    if (!m_properties || !m_formStateAktiv)
        return;
    if (m_benutzer.Benutzer.isEmpty()) {
        ShowUserMessage(QStringLiteral("Missing username for saving window position and state!"),
                        mtError, {mbOK});
        return;
    }
    TRecProperties row;
    TObjPropertiesDatei::InitProperty(row);
    row.SerialNo = m_system.SerialNo;
    row.Benutzer = m_benutzer.Benutzer;
    row.Formular = ClassName();
    row.Komponente = QStringLiteral("FORMSTATE");
    row.VTop = m_placement.top();
    row.VLeft = m_placement.left();
    row.VWidth = m_placement.width();
    row.VHeight = m_placement.height();
    row.VWindowState = 0;
    m_properties->WriteProperty(row);
}

int TqrAbsBasis::GetAnzeigeTaetigkeit(int code) const
{
    // In Standzeitmodus code 0 is shown as 8; other codes pass unchanged.
    return Standzeitmodus && code == 0 ? 8 : code;
}

void TqrAbsBasis::NormalisiereTaetigkeit(int &code) const
{
    // Raises the code until it leaves the set: 1 goes through 2 to 3, 2 becomes 3 and 4 becomes 5.
    // Outside Standzeitmodus nothing changes.
    while (Standzeitmodus && (code == 1 || code == 2 || code == 4))
        ++code;
}

double TqrAbsBasis::SetMemoText(ReportItem &memo, const QString &text) const
{
    memo.text = text;
    const QFontMetricsF metrics(memo.font, ReportMetricsDevice());
    // Only explicit line breaks count, not lines wrapped by the width. Three lines at a spacing of
    // 12.4 give 37.2, rounded up to 38 so the last line is not cut.
    const int lines = std::max<qsizetype>(1, text.split(QLatin1Char('\n')).size());
    const double height = std::ceil(lines * metrics.lineSpacing());
    memo.rect.setHeight(height);
    return height;
}

void TqrNoData::InitReport()
{
    SetReportTitle(TranslateText(QString::fromUtf8("DRO|VANA Tätigkeitsprotokoll Fahrer [04031]")));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText(QString::fromUtf8("DRO|VANA Tätigkeitsprotokoll Fahrer"));
    qbMessageText = Engine().AddBand(QStringLiteral("qbMessageText"), ReportBand::Detail, 40);
    ReportItem &message = qbMessageText->AddItem(QStringLiteral("laMessage"), QRectF(6, 4, 700, 32),
                                                 {}, ReportFont(12));
    message.alignment = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // Resets the flag at the start of a run, so generating the same report again prints the
    // message again.
    Engine().BeforeReport = [this] { m_delivered = false; };
    // Returns the negated old flag while setting it: true on the first request, false on the
    // second, which gives exactly one detail band.
    Engine().NeedData = [this] { return !std::exchange(m_delivered, true); };
}

void TqrNoData::SetMessage(const QString &text)
{
    // InitReport must have run before, as it creates this band and label.
    qbMessageText->Item(QStringLiteral("laMessage"))->text = text;
}
