/*
 * Builds and drives a card-import window whose work runs through m_ablauf and whose data lives in
 * the TDTGDaten object passed in. The constructor only stores its arguments, so baue has to create
 * the controls before any method that touches them. Execute prepares, shows the window modally and
 * reports from m_daten whether card data was loaded. A read is framed by leseBeginn and leseEnde,
 * which lock and release the buttons. Settings changes and the server copy work directly on
 * m_ablauf's settings, and closing asks first while unarchived data is held.
 */
#include "import_card_window_sk.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "server_copy_sk.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_FehlertexteSK.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    // The literals are UTF-8 and hold umlauts and ß, as in "Fenster schließen"; reading them as
    // Latin-1 would change the key that is looked up.
    return TranslateText(QString::fromUtf8(text));
}

template <typename T> T *Benannt(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfoImportFKSK::TfoImportFKSK(TDTGDaten *daten, Einstellungsfenster einstellungen, QWidget *parent)
    : TfoAbsCustomSub(parent), m_daten(daten), m_einstellungsfenster(std::move(einstellungen))
{
}

TfoImportFKSK::~TfoImportFKSK() = default;

// Fills the caller's einstellen and fortschritt pointers and returns the status layout, so the
// caller can add rows below the progress bar. The settings button is not connected here; the
// caller has to do that.
QVBoxLayout *TfoImportFKSK::baue(QPushButton *&einstellen, const char *einstellenName,
                                 const char *einstellenText, QLabel *&fortschritt,
                                 const char *fortschrittName)
{
    auto *speed = qobject_cast<QHBoxLayout *>(SpeedPanel->layout());
    const auto knopf = [&](const char *name, const char *text) {
        auto *b = Benannt(new QPushButton(Tr(text), SpeedPanel), name);
        // Push buttons in a dialog are auto-default, so Enter could trigger whichever has the
        // focus; only the read button is made the default.
        b->setAutoDefault(false);
        // The bar's last two items stay at the end: with five items the new button gets index 3,
        // the next one index 4, so buttons appear in the order of the calls.
        if (speed)
            speed->insertWidget(speed->count() - 2, b);
        return b;
    };
    bbKarteAuslesen = knopf("bbKarteAuslesen", "&Karte auslesen");
    bbKarteAuslesen->setDefault(true);
    einstellen = knopf(einstellenName, einstellenText);
    bbArchivierung = knopf("bbArchivierung", "K&opieren Server");
    bbArchivierung->setToolTip(Tr("Datei in Server-Verzeichnis kopieren"));
    bbArchivierung->setEnabled(false);
    bbArchivierung->hide();
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbKarteAuslesen, &QPushButton::clicked, this, [this] { bbKarteAuslesenClick(); });
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFKSK::bbArchivierungClick);

    auto *haupt = new QVBoxLayout(paDaten);
    paFKDateiLesen = Benannt(new QWidget(paDaten), "paFKDateiLesen");
    auto *ansicht = new QVBoxLayout(paFKDateiLesen);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paFKDateiLesen, 1);

    paGesamtStatus = Benannt(new QWidget(paDaten), "paGesamtStatus");
    auto *gesamt = new QVBoxLayout(paGesamtStatus);
    gesamt->setContentsMargins(0, 0, 0, 0);
    fortschritt = Benannt(new QLabel(paGesamtStatus), fortschrittName);
    pbFortschritt = Benannt(new QProgressBar(paGesamtStatus), "pbFortschritt");
    pbFortschritt->setTextVisible(false);
    gesamt->addWidget(fortschritt);
    gesamt->addWidget(pbFortschritt);
    paGesamtStatus->hide();
    haupt->addWidget(paGesamtStatus);
    paStatus = Benannt(new QLabel(paDaten), "paStatus");
    // Without this the label would not paint the Window colour that Status puts into its palette.
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    haupt->addWidget(paStatus);
    resize(900, 650);
    return gesamt;
}

void TfoImportFKSK::SetKopierenServerVisible(bool sichtbar)
{
    // Changes visibility only; the button stays disabled until something else enables it.
    bbArchivierung->setVisible(sichtbar);
}

const TEinstellungen &TfoImportFKSK::Einstellungen() const
{
    // Gives callers a valid reference before m_ablauf exists. Once it exists the reference points
    // into it, so copy the settings if they must outlive it.
    static const TEinstellungen leer;
    return m_ablauf ? m_ablauf->Einstellungen : leer;
}

// Creates the view once and leaves it to paFKDateiLesen as parent. It has to run before
// leseBeginn, which clears the view through m_ansicht.
void TfoImportFKSK::zeigeAnsicht()
{
    if (!m_ansicht) {
        m_ansicht = new TfrFKDateiLesenSK(paFKDateiLesen);
        m_ansicht->setObjectName(QStringLiteral("frFKDateiLesen"));
        paFKDateiLesen->layout()->addWidget(m_ansicht);
    }
}

bool TfoImportFKSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!Vorbereiten(e, benutzer))
        return false;
    angezeigt(true);
    TfoAbsCustomSub::Execute();
    angezeigt(false);
    return m_daten->StatusFK.Geladen;
}

void TfoImportFKSK::Status(const QString &text, const QColor &farbe)
{
    // A null QString keeps the old text and changes only the colour, while an empty but non-null
    // one clears the line.
    if (!text.isNull())
        paStatus->setText(text);
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, farbe);
    paStatus->setPalette(p);
}

bool TfoImportFKSK::verwerfenErlaubt()
{
    // The question appears only if data is present and not archived, because the conditions stop
    // at the first that fails. Only mrYes then allows discarding; any other answer keeps the
    // window open.
    return !(m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
             ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes);
}

void TfoImportFKSK::leseBeginn(QPushButton *einstellen, const QString &status)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    Status(status, Qt::cyan);
    paGesamtStatus->show();
    for (QPushButton *b : {bbKarteAuslesen, einstellen, bbArchivierung, bbClose})
        b->setEnabled(false);
    m_ansicht->Clear();
}

void TfoImportFKSK::leseEnde(QPushButton *einstellen)
{
    // bbArchivierung stays disabled, unlike the other buttons leseBeginn turned off; the caller
    // decides whether a copy is possible.
    for (QPushButton *b : {bbKarteAuslesen, einstellen, bbClose})
        b->setEnabled(true);
}

// Needs m_ablauf, whose settings the window edits in place. The tenant is applied even without a
// settings window.
void TfoImportFKSK::einstellungenAendern()
{
    if (m_einstellungsfenster)
        m_einstellungsfenster(m_ablauf->Einstellungen, RecBenutzer);
    TRecBenutzer user = RecBenutzer;
    user.Benutzer = MandantText(m_ablauf->Einstellungen.MandantNr);
    SetLoggedInUser(user);
    // Read back only after SetLoggedInUser, so m_ablauf takes the text the global user record
    // holds after that call.
    m_ablauf->MandantText = RecBenutzer.Benutzer;
}

void TfoImportFKSK::bbArchivierungClick()
{
    if (!m_ablauf)
        return;
    TEinstellungen &e = m_ablauf->Einstellungen;
    // Marking the file and setting Archiviert are handed over as a callback, so they depend on the
    // copy routine calling it and do not happen merely because the button was clicked.
    CopyToServerFolderAsked(e, m_ablauf->Kartendatei, [&] {
        MarkiereImportierteDatei(e.DownloadkeyModus, m_ablauf->Kartendatei);
        m_daten->StatusFK.Archiviert = true;
    });
}

void TfoImportFKSK::closeEvent(QCloseEvent *event)
{
    if (!verwerfenErlaubt()) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}
