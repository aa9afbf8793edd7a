#include "fo_LadeArchivdatei.h"

#include "fo_LadeArchivdatei_logic.h"
#include "fr_FEDateiLesen.h"
#include "fr_FEDateiLesen_logic.h"
#include "fr_FKDateiLesen.h"
#include "tu_hcomplib_text.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

TfoLadeArchivdatei::TfoLadeArchivdatei(const WindowSession &session, TDTGDaten *daten,
                                       const QString &mandantArchivVerzeichnis, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_daten(daten),
      m_mandantArchivVerzeichnis(mandantArchivVerzeichnis)
{
    setObjectName(QStringLiteral("foLadeArchivdatei"));
    setWindowTitle(QStringLiteral("DRO|VANA Laden einer Archivdatei [04022]"));
    setMinimumWidth(800);
    auto *leiste =
        SpeedPanel->layout() ? qobject_cast<QBoxLayout *>(SpeedPanel->layout()) : nullptr;
    if (!leiste)
        leiste = new QHBoxLayout(SpeedPanel);
    laArchivdatei = new QLabel(TranslateText(QStringLiteral("Archivdatei")), SpeedPanel);
    laArchivdatei->setObjectName(QStringLiteral("laArchivdatei"));
    leiste->addWidget(laArchivdatei);
    paArchivdatei = new QLabel(SpeedPanel);
    paArchivdatei->setObjectName(QStringLiteral("paArchivdatei"));
    paArchivdatei->setProperty("tag", -98);
    paArchivdatei->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    leiste->addWidget(paArchivdatei, 1);
    paDatenFrame = new QWidget(paDaten);
    paDatenFrame->setObjectName(QStringLiteral("paDatenFrame"));
    auto *layout = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(paDatenFrame);
    new QVBoxLayout(paDatenFrame);
    paDatenFrame->layout()->setContentsMargins(0, 0, 0, 0);
    // Status panels: the first takes the rest, the second (centred) carries the EU note.
    if (StatusPanels().size() > 1) {
        StatusPanels()[1]->setFixedWidth(200);
        StatusPanels()[1]->setAlignment(Qt::AlignCenter);
    }
    resize(1000, 700);
}

TfoLadeArchivdatei::~TfoLadeArchivdatei() = default;

void TfoLadeArchivdatei::createVu()
{
    if (m_fe)
        return;
    ViewFrame::Inputs inputs;
    inputs.FensterTitel = windowTitle();
    inputs.Besitzerformular = this;
    m_fe = new TfrFEDateiLesen(paDatenFrame, std::move(inputs));
    paDatenFrame->layout()->addWidget(m_fe);
    m_fe->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    m_fe->show();
}

void TfoLadeArchivdatei::createCardObject()
{
    if (m_fk)
        return;
    m_fk = new TfrFKDateiLesen(paDatenFrame, {windowTitle(), nullptr, {}, {}});
    paDatenFrame->layout()->addWidget(m_fk);
    m_fk->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    m_fk->show();
}

void TfoLadeArchivdatei::SetDateiart(std::uint8_t herkunft)
{
    m_herkunft = herkunft;
    if (m_daten)
        m_daten->Clear();
    if (loadArchiveFile::IstFahrzeugeinheit(herkunft)) {
        createVu();
        m_fe->SetDTCO(m_daten ? m_daten->DTCO.get() : nullptr);
        if (m_fk)
            m_fk->hide();
        m_fe->show();
    } else {
        createCardObject();
        m_fk->SetDTGKarte(m_daten ? m_daten->Karte.get() : nullptr);
        if (m_fe)
            m_fe->hide();
        m_fk->show();
    }
}

void TfoLadeArchivdatei::SetArchivdatei(const QString &dateiname)
{
    m_archivdatei = loadArchiveFile::findArchiveFile(dateiname, m_mandantArchivVerzeichnis);
    paArchivdatei->setText(QFileInfo(dateiname).fileName());
}

int TfoLadeArchivdatei::Anzeigen()
{
    if (m_daten && QFileInfo::exists(m_archivdatei)) {
        // Loading waits until the window is visible (the message 5029 of the window).
        QMetaObject::invokeMethod(this, &TfoLadeArchivdatei::loadData, Qt::QueuedConnection);
        return Execute();
    }
    ShowUserMessage(68, mtError, {mbOK});
    close();
    return 0;
}

void TfoLadeArchivdatei::loadData()
{
    if (!m_daten)
        return;
    m_daten->Clear();
    bool ok = false;
    QString fehler;
    if (loadArchiveFile::IstFahrzeugeinheit(m_herkunft) && m_fe) {
        m_fe->SetDTCO(m_daten->DTCO.get());
        m_fe->SetListenModus(0);
        ok = m_fe->LoadFromFile(m_archivdatei, false);
        fehler = m_fe->Fehlertext();
        if (ok) {
            m_daten->StatusFE.Geladen = true;
            m_daten->StatusFE.Archiviert = true;
            m_daten->StatusFE.Herkunft = m_herkunft;
        }
    } else if (m_fk) {
        m_fk->SetDTGKarte(m_daten->Karte.get());
        m_fk->Clear();
        ok = m_fk->LoadFromFile(m_archivdatei, false);
        fehler = m_fk->Fehlertext();
        if (ok) {
            m_daten->StatusFK.Geladen = true;
            m_daten->StatusFK.Archiviert = true;
            m_daten->StatusFK.Herkunft = m_herkunft;
        }
    }
    // A file that does not load says why instead of leaving an empty frame without a word.
    if (!ok)
        SetStatusText(fehler.isEmpty() ? MessageText(80) : fehler, 0);
}

void TfoLadeArchivdatei::FormShow()
{
    TfoVANCustomSub::FormShow();
    SetStatusText(loadArchiveFile::StatusText(m_archivdatei), 1);
    if (width() < 800)
        resize(800, height());
}
