/*
 * Supplies the vehicle-unit side of the file import: window title, file filters and the view. The
 * base window calls bindView, loadIntoView and clearView, and each of them reaches the view
 * through GetDateiLesen, which creates it on first use.
 */
#include "fo_ImportFEDatei.h"

#include "C1060C.h"
#include "fr_FEDateiLesen.h"
#include "tu_Mandant.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"

#include <QLayout>
#include <QPushButton>

TfoImportFEDatei::TfoImportFEDatei(const WindowSession &session, const DownloadWindowInputs &inputs,
                                   QWidget *parent)
    : DownloadFileImportWindow(session, FileImport::Kind::Vu, inputs, parent)
{
    setObjectName(QStringLiteral("foImportFEDatei"));
    setWindowTitle(QStringLiteral("DRO|VANA Dateiimport Fahrzeugeinheit [02040]"));
    // Entries alternate between the shown text and its patterns, separated by "|"; patterns within
    // one entry are separated by ";".
    edImportDatei->Filter =
        QStringLiteral("Fahrzeugdateien(M*.DDD,*.V1B,V*.TGD,*.ESM)|M*.DDD;*.V1B;V*.TGD;*.ESM|Alle "
                       "DTG-Dateien(*.DDD,*.V1B,V*.TGD,*.ESM)|*.DDD;*.V1B;V*.TGD;*.ESM|S-Dateien "
                       "(S*.DDD,S*.V1G,S*.TGD)|S*.DDD;S*.V1B;S*.TGD|Alle Dateien(*.*)|*.*");
    bbEinlesen->setDefault(true);
    // The base window's frame takes the view; only its name is specific to this window.
    paFEDatenStatistik = paFrame;
    paFEDatenStatistik->setObjectName(QStringLiteral("paFEDatenStatistik"));
}

TfoImportFEDatei::~TfoImportFEDatei() = default;

TfrFEDateiLesen *TfoImportFEDatei::GetDateiLesen()
{
    if (!m_frame) {
        ViewFrame::Inputs inputs;
        inputs.FensterTitel = windowTitle();
        inputs.Besitzerformular = this;
        // Findings of the view go through DateiHinweis to the shared import logic.
        inputs.OnMeldung = [this](const QString &text, bool hinweis) {
            DateiHinweis(text, hinweis);
        };
        m_frame = new TfrFEDateiLesen(paFEDatenStatistik, std::move(inputs));
        paFEDatenStatistik->layout()->addWidget(m_frame);
        m_frame->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    }
    return m_frame;
}

void TfoImportFEDatei::DateiHinweis(const QString &text, bool archivierbar)
{
    logic().DateiHinweis(text, archivierbar);
}

// Points the view at the holder's current data, which the holder still owns; without a tenant it
// gets 0.
void TfoImportFEDatei::bindView()
{
    GetDateiLesen()->SetDTCO(m_held->DTCO.get());
    GetDateiLesen()->SetMandant(m_held->Mandant ? m_held->Mandant->Rec.Mandant : 0, m_connection);
    GetDateiLesen()->SetListenModus(1);
}

// Binds anew before each load, so the view works on what the holder has now. The error text is
// written only on failure.
bool TfoImportFEDatei::loadIntoView(const QString &datei, bool nurInfo, QString &fehler)
{
    bindView();
    if (GetDateiLesen()->LoadFromFile(datei, nurInfo))
        return true;
    fehler = GetDateiLesen()->Fehlertext();
    return false;
}

void TfoImportFEDatei::clearView()
{
    // List mode 0 is the counterpart to mode 1 in bindView.
    GetDateiLesen()->SetListenModus(0);
}
