/*
 * Runs the modal reading of a card: it prepares the logic object and the buttons, starts the read
 * on a click and mirrors the outcome into status line, error list and card picture. Execute goes
 * through Vorbereiten before the window shows, so that reader, tenant and user are set before a
 * click can start a read. The state lives in m_logik; Zeige refills the widgets from it after a
 * read and after a take-over that returned false. A take-over that returns true closes the window
 * with Accepted, and the getters go on answering from m_logik.
 */
#include "fo_KarteLesen.h"

#include "HvbMain.h"
#include "fo_KarteLesen_logic.h"
#include "hKontrollgeraeteKarte.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_registry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfoKarteLesen::TfoKarteLesen(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_logik(std::make_unique<CardReading>())
{
    setObjectName(QStringLiteral("foKarteLesen"));
    setWindowTitle(QStringLiteral("DRO|VANA Karte lesen [03012]"));
    auto *layout = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    paKarte = new TKontrollgeraeteKarte(paDaten);
    layout->addWidget(paKarte);
    laStatus = new QLabel(paDaten);
    laStatus->setObjectName(QStringLiteral("laStatus"));
    layout->addWidget(laStatus);
    auto *knoepfe = new QHBoxLayout();
    bbAuslesen = new QPushButton(TranslateText(QStringLiteral("&Karte auslesen")), paDaten);
    bbAuslesen->setObjectName(QStringLiteral("bbAuslesen"));
    bbAuslesen->setEnabled(false);
    bbLeserpruefen =
        new QPushButton(TranslateText(QStringLiteral("Kartenleser einstellen")), paDaten);
    bbLeserpruefen->setObjectName(QStringLiteral("bbLeserpruefen"));
    // The settings window is the host's: without one the button stays disabled.
    bbLeserpruefen->setEnabled(false);
    bbUebernahme =
        new QPushButton(TranslateText(QStringLiteral("Karte &anlegen/ergänzen")), paDaten);
    bbUebernahme->setObjectName(QStringLiteral("bbUebernahme"));
    bbUebernahme->setToolTip(TranslateText(QStringLiteral("Karte anlegen/ergänzen")));
    bbUebernahme->setEnabled(false);
    knoepfe->addWidget(bbAuslesen);
    knoepfe->addWidget(bbLeserpruefen);
    knoepfe->addWidget(bbUebernahme);
    // Precondition: a layout that paDaten already has must be a QBoxLayout, because the cast is
    // unchecked.
    static_cast<QBoxLayout *>(layout)->addLayout(knoepfe);
    connect(bbAuslesen, &QPushButton::clicked, this, &TfoKarteLesen::bbAuslesenClick);
    connect(bbLeserpruefen, &QPushButton::clicked, this, &TfoKarteLesen::bbLeserpruefenClick);
    connect(bbUebernahme, &QPushButton::clicked, this, &TfoKarteLesen::bbUebernahmeClick);
}

// Defaulted here and not in the header, where CardReading is only forward declared: unique_ptr
// needs the complete type to delete it.
TfoKarteLesen::~TfoKarteLesen() = default;

bool TfoKarteLesen::Uebernommen() const
{
    return m_logik->Uebernommen;
}

void TfoKarteLesen::Vorbereiten()
{
    CardReading &l = *m_logik;
    // Values already set on the logic object are kept; only empty ones, or a tenant of 0, are
    // filled from connection, settings, tenant and user.
    if (!l.Verbindung)
        l.Verbindung = THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
    if (l.Leser.isEmpty())
        l.Leser = konfigurierterLeser();
    if (Mandant && l.Mandant == 0)
        l.Mandant = Mandant->Rec.Mandant;
    if (l.Benutzer.isEmpty())
        l.Benutzer = RecBenutzer.Benutzer;
    laStatus->setText(TranslateText(QStringLiteral("Bitte Karte in Leser einstecken")));
    bbAuslesen->setEnabled(!l.Leser.isEmpty());
    bbLeserpruefen->setEnabled(HostOf(this) != nullptr);
    // Reset so that a window prepared again does not report the take-over of its previous run.
    l.Uebernommen = false;
    l.Uebernahmemodus = Uebernahmemodus;
    if (Uebernahmemodus) {
        bbUebernahme->setText(TranslateText(QStringLiteral("&Übernehmen")));
        bbUebernahme->setToolTip(TranslateText(QStringLiteral("Kartennummer übernehmen")));
    }
}

QString TfoKarteLesen::konfigurierterLeser() const
{
    TRecLeserEinstellungen leser;
    tuEinstellungen(THvbConnection::FindConnection(QStringLiteral("dbHVABS")))
        .GetLeserEinstellungen(leser);
    return leser.Name;
}

void TfoKarteLesen::bbLeserpruefenClick()
{
    WindowHost *host = HostOf(this);
    if (!host)
        return;
    // The name is read from the settings again once this call returns, replacing even one the
    // opener had set, which Vorbereiten would have kept.
    host->ShowSettings(QStringLiteral("rsKartenleser"));
    // Reading needs a configured reader.
    m_logik->Leser = konfigurierterLeser();
    bbAuslesen->setEnabled(!m_logik->Leser.isEmpty());
}

int TfoKarteLesen::Execute()
{
    Vorbereiten();
    return TfoAbsCustomSub::Execute();
}

void TfoKarteLesen::bbAuslesenClick()
{
    // The previous card is wiped from the picture first, so that its data do not stand beside the
    // text announcing a new read.
    paKarte->SetKartenartWert(0);
    for (int i = 0; i < TKontrollgeraeteKarte::FeldAnzahl; ++i)
        paKarte->SetText(i, QString());
    paKarte->SetKartenart();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Locked before processEvents, which also delivers waiting clicks: a second click could
    // otherwise start a nested read.
    bbAuslesen->setEnabled(false);
    bbClose->setEnabled(false);
    laStatus->setText(TranslateText(QStringLiteral("Karte wird gelesen! Bitte warten ...")));
    // Paints the emptied picture and the waiting text now, since Auslesen is called synchronously
    // and holds up the event loop.
    QApplication::processEvents();
    ClearFehler();
    m_logik->Auslesen();
    Zeige();
    bbAuslesen->setEnabled(true);
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoKarteLesen::Zeige()
{
    const CardReading &l = *m_logik;
    laStatus->setText(l.Status);
    for (const QString &f : l.Fehler)
        AddFehler(f);
    bbUebernahme->setEnabled(l.UebernahmeAktiv);
    paKarte->SetKartenartWert(l.KartenbildArt);
    for (int i = 0; i < TKontrollgeraeteKarte::FeldAnzahl; ++i)
        paKarte->SetText(i, l.Kartenbild[std::size_t(i)]);
    // The setters above only store their values; this call draws kind and texts in one go.
    paKarte->SetKartenart();
}

void TfoKarteLesen::bbUebernahmeClick()
{
    if (m_logik->Uebernahme()) {
        done(Accepted);
        return;
    }
    Zeige();
}

QString TfoKarteLesen::GetKartennummer() const
{
    return m_logik->GetKartennummer();
}

QString TfoKarteLesen::GetNachname() const
{
    return m_logik->GetNachname();
}

QString TfoKarteLesen::GetVorname() const
{
    return m_logik->GetVorname();
}

double TfoKarteLesen::GetGeburtsdatum() const
{
    return m_logik->GetGeburtsdatum();
}
