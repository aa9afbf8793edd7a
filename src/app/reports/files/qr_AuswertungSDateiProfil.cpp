/*
 * Prints one picture page per child of the frame's selected node by steering the frame itself:
 * naechsteDaten selects the next child there, and detail has the frame draw it into an image. Both
 * share m_index, which naechsteDaten tests and detail moves on after drawing. SetFrame fills
 * labels that Gestalten creates, so it has to run later. When the days run out or the report is
 * released, the frame is asked to select the node again.
 */
#include "qr_AuswertungSDateiProfil.h"

#include "customreport_p.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

using namespace customreport;

namespace {

// The picture is drawn at twice the document resolution, so that print and preview are sharp.
constexpr int Aufloesung = 2;

} // namespace

TqrAuswertungSDateiProfil::~TqrAuswertungSDateiProfil()
{
    zurueck();
}

void TqrAuswertungSDateiProfil::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Auswertung S-Dateien [04046]"),
             TranslateText("DRO|VANA Auswertung S-Dateien"));
    qbTitel->ForceNewPage = true;
    AuswahlKopf(false);
    AddStatusdateiAuswahlZeilen();
    qbSpalten->Height = 0;
    qbSpalten->FrameBottom = false;
    qbDetail->Height = 600;
    qbDetail->ForceNewPage = true;
    label(qbDetail, QStringLiteral("imGrafikSDatei"), 0, 0, Engine().PrintWidth(), qbDetail->Height,
          {}, ReportFont(8));
    qbFussProfil = Engine().AddBand(QStringLiteral("qbFussProfil"), ReportBand::Summary, 34);
    const QFont font = ReportFont(8);
    label(qbFussProfil, QStringLiteral("laDateiCaption"), 6, 2, 60, 14, TranslateText("Datei:"),
          font);
    label(qbFussProfil, QStringLiteral("laDatei"), 70, 2, 600, 14, {}, font);
    label(qbFussProfil, QStringLiteral("laArchivCaption"), 6, 18, 60, 14, TranslateText("Archiv:"),
          font);
    label(qbFussProfil, QStringLiteral("laArchiv"), 70, 18, 600, 14, {}, font);
}

void TqrAuswertungSDateiProfil::InitReport()
{
    TqrListBasis::InitReport();
    Engine().BeforeReport = [this] {
        m_tage = m_frame && m_knoten ? m_frame->Kinder(m_knoten) : 0;
        // With 3 days, order 0 visits 2, 1, 0 and stops at -1; order 1 visits 0, 1, 2 and stops at
        // 3.
        m_index = m_reihenfolge == 0 ? m_tage - 1 : 0;
    };
    Engine().NeedData = [this] { return naechsteDaten(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &) { detail(band); };
}

void TqrAuswertungSDateiProfil::SetFrame(TFEDateiProfilFrame *frame)
{
    m_frame = frame;
    m_knoten = nullptr;
    if (!frame)
        return;
    m_knoten = frame->GewaehlterKnoten();
    const QFileInfo datei(frame->Dateipfad());
    setItemText(*qbFussProfil, "laDatei", datei.fileName());
    setItemText(*qbFussProfil, "laArchiv", datei.path());
}

void TqrAuswertungSDateiProfil::SetAuswahl(const TRecAuswahl &auswahl)
{
    TqrListBasis::SetAuswahl(auswahl);
    m_reihenfolge = auswahl.Unterabschnitt;
}

bool TqrAuswertungSDateiProfil::naechsteDaten()
{
    bool weiter = false;
    if (m_frame && m_knoten) {
        if (m_reihenfolge == 0)
            weiter = m_index >= 0;
        else if (m_reihenfolge == 1)
            weiter = m_index < m_tage;
    }
    // The child has to be selected before the band prints, since the drawing calls in detail pass
    // no day and show the selected one.
    if (weiter)
        m_frame->chooseChild(m_knoten, m_index);
    else
        zurueck();
    return weiter;
}

void TqrAuswertungSDateiProfil::detail(ReportBand &band)
{
    ReportItem *bild = band.Item(QStringLiteral("imGrafikSDatei"));
    bild->rect.setHeight(band.Height);
    QImage image(int(bild->rect.width()) * Aufloesung, int(band.Height) * Aufloesung,
                 QImage::Format_RGB32);
    // A new QImage has undefined pixels; the fill also gives a blank white page when the section
    // is neither 1 nor 2.
    image.fill(Qt::white);
    QRect rechteck = image.rect();
    {
        // The inner block ends the painter before the image is handed to the item.
        QPainter painter(&image);
        switch (m_frame->Abschnitt(m_knoten)) {
        case 1:
            m_frame->ZeichneDrehzahlprofil(painter, rechteck);
            break;
        case 2:
            m_frame->ZeichneGeschwindigkeitsprofil(painter, rechteck);
            break;
        default:
            break;
        }
    }
    bild->image = image;
    m_index += m_reihenfolge == 0 ? -1 : 1;
}

void TqrAuswertungSDateiProfil::zurueck()
{
    if (!m_frame || !m_knoten)
        return;
    // The frame may be gone or its tree changed: failures here are of no concern to the print.
    try {
        m_frame->selectBack(m_knoten);
    } catch (...) {
    }
}

void TqrAuswertungSDateiProfil::FreeResources()
{
    // Has to come before m_frame is cleared, because it needs the pointer; afterwards the
    // destructor's call does nothing.
    zurueck();
    m_frame = nullptr;
    TqrListBasis::FreeResources();
}
