/*
 * Shows the loaded vehicle-unit or card data in a frame that is created on first use. Execute()
 * calls Vorbereiten(), which picks the kind of data, sets the origin text and hands the data to
 * the matching frame. If there is nothing to show, the window closes without entering the base
 * class's Execute(). The data object comes from the caller and is only borrowed.
 */
#include "fo_AnzeigeDatenuebersicht.h"

#include "fr_FEDateiLesen.h"
#include "fr_FKDateiLesen.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TfoAnzeigeDatenuebersicht::TfoAnzeigeDatenuebersicht(const WindowSession &session, TDTGDaten *daten,
                                                     QWidget *parent)
    : TfoVANCustomSub(session, parent), m_daten(daten)
{
    setObjectName(QStringLiteral("foAnzeigeDatenuebersicht"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Anzeige Datenübersicht [04010]")));
    CaptionStart = windowTitle();
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    layout->setContentsMargins(2, 2, 2, 2);
    paBereich = new QLabel(paDaten);
    paBereich->setObjectName(QStringLiteral("paBereich"));
    QFont f = paBereich->font();
    f.setBold(true);
    paBereich->setFont(f);
    paBereich->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paBereich->setAlignment(Qt::AlignCenter);
    paBereich->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    paBereich->setMinimumHeight(paBereich->fontMetrics().height() + 12);
    layout->addWidget(paBereich);
    paDatenFrame = new QWidget(paDaten);
    paDatenFrame->setObjectName(QStringLiteral("paDatenFrame"));
    new QVBoxLayout(paDatenFrame);
    paDatenFrame->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(paDatenFrame, 1);
    resize(1000, 700);
}

TfoAnzeigeDatenuebersicht::~TfoAnzeigeDatenuebersicht() = default;

QString TfoAnzeigeDatenuebersicht::Herkunft() const
{
    return paBereich->text();
}

bool TfoAnzeigeDatenuebersicht::Vorbereiten()
{
    if (!m_daten)
        return false;
    const bool fe = m_daten->StatusFE.Geladen && m_daten->DTCO;
    const bool fk = m_daten->StatusFK.Geladen && m_daten->Karte;
    // Kartendaten is a preference, not a condition. Vehicle data is shown unless cards are wanted
    // and a card is loaded; with only one kind loaded, that kind is shown whatever the flag says.
    if (fe && (!Kartendaten || !fk)) {
        paBereich->setText(GetHerkunftText(m_daten->StatusFE.Herkunft));
        // The frame is built and its properties are loaded only once; later calls just give it the
        // current data.
        if (!m_fe) {
            ViewFrame::Inputs inputs;
            inputs.FensterTitel = windowTitle();
            inputs.Besitzerformular = this;
            m_fe = new TfrFEDateiLesen(paDatenFrame, std::move(inputs));
            paDatenFrame->layout()->addWidget(m_fe);
            m_fe->LoadProperties(FormularName(), RecBenutzer.Benutzer);
        }
        // Only a bare pointer is passed on. The object stays owned by m_daten and has to live as
        // long as the frame uses it.
        m_fe->SetDTCO(m_daten->DTCO.get());
        m_fe->show();
        m_fe->ZeigeDTCO();
        return true;
    }
    if (!fk)
        return false;
    paBereich->setText(GetHerkunftText(m_daten->StatusFK.Herkunft));
    if (!m_fk) {
        m_fk = new TfrFKDateiLesen(paDatenFrame, {windowTitle(), nullptr, {}, {}});
        paDatenFrame->layout()->addWidget(m_fk);
        m_fk->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    }
    // The card is set before the deferred Anzeigen() call is queued. That call has the frame as
    // its context, so Qt drops it if the frame is destroyed first.
    m_fk->SetDTGKarte(m_daten->Karte.get());
    m_fk->show();
    // The section tree is built once the window shows.
    QTimer::singleShot(0, m_fk, [this] { m_fk->Anzeigen(); });
    return true;
}

int TfoAnzeigeDatenuebersicht::Execute()
{
    // Returning 0 here tells the caller that no data was shown.
    if (!Vorbereiten()) {
        close();
        return 0;
    }
    return TfoVANCustomSub::Execute();
}
