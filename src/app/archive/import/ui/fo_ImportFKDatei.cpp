/*
 * Supplies the driver-card side of the file import: title, file filters, the card view and an
 * extra button for the disposition. The base window loads and clears through the overridden
 * methods, which bind the holder's card to the view first when loading. The extra button follows
 * the state of the archiving button.
 */
#include "fo_ImportFKDatei.h"

#include "C1060C.h"
#include "fr_FKDateiLesen.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfoImportFKDatei::TfoImportFKDatei(const WindowSession &session, const DownloadWindowInputs &inputs,
                                   QWidget *parent)
    : DownloadFileImportWindow(session, FileImport::Kind::Card, inputs, parent),
      m_openDisposition(inputs.openDisposition)
{
    setObjectName(QStringLiteral("foImportFKDatei"));
    setWindowTitle(QStringLiteral("DRO|VANA Dateiimport Kontrollgerätekarte [02020]"));
    edImportDatei->Filter = QStringLiteral(
        "Fahrerdateien(C*.DDD,*.C1B,C*.TGD,*.CRD)|C*.DDD;*.C1B;C*.TGD;*.CRD|Alle "
        "DTG-Dateien(*.DDD,*.C1B,C*.TGD,*.CRD)|*.DDD;*.C1B;C*.TGD;*.CRD|Alle Dateien(*.*)|*.*");
    bbZeitstrahl = new QPushButton(TranslateText(QStringLiteral("Disposition...")), SpeedPanel);
    bbZeitstrahl->setObjectName(QStringLiteral("bbZeitstrahl"));
    bbZeitstrahl->setEnabled(false);
    // Position 3 counts from 0, so the button becomes the fourth item of the bar; without a box
    // layout it isn't inserted.
    if (auto *leiste = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        leiste->insertWidget(3, bbZeitstrahl);
    connect(bbZeitstrahl, &QPushButton::clicked, this, &TfoImportFKDatei::bbZeitstrahlClick);
    paKartenDateiLesen = paFrame;
    paKartenDateiLesen->setObjectName(QStringLiteral("paKartenDateiLesen"));
}

TfoImportFKDatei::~TfoImportFKDatei() = default;

// Creates the view once, in the base window's frame, and loads the user's saved properties only
// then.
TfrFKDateiLesen *TfoImportFKDatei::GetDateiLesen()
{
    if (!m_frame) {
        m_frame = new TfrFKDateiLesen(paKartenDateiLesen, {windowTitle(), nullptr, {}, {}});
        paKartenDateiLesen->layout()->addWidget(m_frame);
        m_frame->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    }
    return m_frame;
}

void TfoImportFKDatei::bindView()
{
    // The view gets a plain pointer; the card still belongs to the holder.
    GetDateiLesen()->SetDTGKarte(m_held->Karte.get());
}

bool TfoImportFKDatei::loadIntoView(const QString &datei, bool nurInfo, QString &fehler)
{
    bindView();
    // Only a full load may ask questions; reading just the file's info leaves the setting alone.
    if (!nurInfo)
        m_held->Karte->SetMeldungen(true); // the card asks about invalid activity entries
    if (GetDateiLesen()->LoadFromFile(datei, nurInfo))
        return true;
    fehler = GetDateiLesen()->Fehlertext();
    return false;
}

void TfoImportFKDatei::clearView()
{
    GetDateiLesen()->Clear();
}

void TfoImportFKDatei::refreshButtons()
{
    // The base class comes first, because the next line reads the state of the archiving button.
    DownloadFileImportWindow::refreshButtons();
    // Needs both a file ready for archiving and a callback that can open the disposition.
    bbZeitstrahl->setEnabled(bbArchivierung->isEnabled() && m_openDisposition);
}

// Hands over the origin, the file name and the card's last download; without a callback the click
// does nothing.
void TfoImportFKDatei::bbZeitstrahlClick()
{
    if (m_openDisposition)
        m_openDisposition(*this, m_held->StatusFK.Herkunft, edImportDatei->FileName(),
                          m_held->Karte->GetLetzterDownload());
}
