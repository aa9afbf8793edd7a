#include "fo_DatenArchivierung.h"

#include "app_config.h"
#include "archivingrun.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

TfoDatenArchivierung::TfoDatenArchivierung(const WindowSession &session, TDTGDaten &held,
                                           THvbConnection *connection, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_held(held), m_connection(connection)
{
    setObjectName(QStringLiteral("foDatenArchivierung"));
    setWindowTitle(QStringLiteral("DRO|VANA Archivierung [01020]"));
    auto *leiste = qobject_cast<QBoxLayout *>(SpeedPanel->layout());
    if (!leiste)
        leiste = new QHBoxLayout(SpeedPanel);
    bbStart = new QPushButton(TranslateText(QStringLiteral("&Archivierung starten")), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    leiste->insertWidget(0, bbStart);
    connect(bbStart, &QPushButton::clicked, this, &TfoDatenArchivierung::bbStartClick);

    auto *daten = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    auto *oben = new QWidget(paDaten);
    auto *raster = new QGridLayout(oben);
    paVorgang = new QLabel(oben);
    paVorgang->setObjectName(QStringLiteral("paVorgang"));
    QFont fett = paVorgang->font();
    fett.setBold(true);
    paVorgang->setFont(fett);
    raster->addWidget(paVorgang, 0, 0, 1, 2);
    const auto panel = [&](const char *name, const char *titel, int zeile) {
        raster->addWidget(new QLabel(TranslateText(QString::fromUtf8(titel)), oben), zeile, 0);
        auto *p = new QLabel(oben);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setMinimumWidth(420);
        raster->addWidget(p, zeile, 1);
        return p;
    };
    paStatus = panel("paStatus", "Status", 1);
    paLtzFehler = panel("paLtzFehler", "letzter Fehler", 2);
    paStempel = new QFrame(oben);
    paStempel->setObjectName(QStringLiteral("paStempel"));
    auto *stempel = new QVBoxLayout(paStempel);
    auto *bild = new QLabel(TranslateText(QStringLiteral("Archiviert")), paStempel);
    bild->setObjectName(QStringLiteral("imStempel"));
    bild->setAlignment(Qt::AlignCenter);
    bild->setStyleSheet(QStringLiteral("QLabel { color: #c00000; border: 3px solid #c00000; "
                                       "border-radius: 8px; padding: 6px; font-weight: bold; }"));
    stempel->addWidget(bild);
    raster->addWidget(paStempel, 0, 2, 3, 1);
    raster->setColumnStretch(1, 1);
    daten->addWidget(oben);
    reProtokoll = new QPlainTextEdit(paDaten);
    reProtokoll->setObjectName(QStringLiteral("reProtokoll"));
    reProtokoll->setReadOnly(true);
    reProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    daten->addWidget(reProtokoll);
    paStempel->hide();
    setFixedSize(760, 460);
}

TfoDatenArchivierung::~TfoDatenArchivierung() = default;

int TfoDatenArchivierung::Ausfuehren(bool autoStart)
{
    Vorbereiten();
    m_autoStart = autoStart;
    return Execute();
}

void TfoDatenArchivierung::Vorbereiten()
{
    reProtokoll->clear();
    paStempel->hide();
    m_gestartet = false;
    {
        ArchivingRun lauf(m_held, m_connection);
        paVorgang->setText(lauf.Titel());
        Protokoll(false, lauf.Titel());
    }
    paStatus->clear();
    paLtzFehler->clear();
    bbStart->setEnabled(true);
}

void TfoDatenArchivierung::Protokoll(bool mitZeit, const QString &text)
{
    QString zeile = text;
    if (mitZeit)
        zeile = FormatDateTimePattern(GetDatumZeitSekFormat(), Now()) + QStringLiteral("  ") + text;
    reProtokoll->appendPlainText(zeile);
    // The protocol grows visibly while the run lasts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfoDatenArchivierung::StatusAnzeige(const QString &status, const QString &fehler)
{
    if (!status.isEmpty()) {
        paStatus->setText(status);
        Protokoll(true, status);
    }
    if (!fehler.isEmpty()) {
        paLtzFehler->setText(fehler);
        Protokoll(true, fehler);
    }
}

void TfoDatenArchivierung::showEvent(QShowEvent *event)
{
    TfoVANCustomSub::showEvent(event);
    // The run starts after the window has appeared (the window's own message 5028).
    if (m_autoStart && !m_gestartet)
        QMetaObject::invokeMethod(this, &TfoDatenArchivierung::Start, Qt::QueuedConnection);
}

void TfoDatenArchivierung::Start()
{
    if (m_gestartet)
        return;
    m_gestartet = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbStart->setEnabled(false);
    bbClose->setEnabled(false);
    ArchivingRun lauf(m_held, m_connection);
    lauf.Mandant = m_held.Mandant ? m_held.Mandant->Rec.Mandant : 0;
    lauf.Benutzer = RecBenutzer.Benutzer;
    lauf.RepariertVerzeichnis = GetRepairedFilesVerzeichnis(RecBenutzer.Benutzer);
    lauf.Protokoll = [this](bool mitZeit, const QString &t) { Protokoll(mitZeit, t); };
    m_held.OnStatus = [this](const QString &s, const QString &f) { StatusAnzeige(s, f); };
    const auto aufraeumen = [this] {
        m_held.OnStatus = nullptr;
        bbClose->setEnabled(true);
        QApplication::restoreOverrideCursor();
    };
    try {
        const ArchivingRun::Outcome ende = lauf.Start();
        // The cursor is the normal one while a message waits for the user.
        aufraeumen();
        if (ende == ArchivingRun::Outcome::Archived) {
            paStempel->show();
            ++m_toene;
            PlayResSound(QStringLiteral("stempel.wav"));
            lauf.NichtEUHinweis();
            ShowUserMessage(lauf.Meldung(), mtInformation, {mbOK});
        } else if (ende == ArchivingRun::Outcome::Whitelist) {
            ShowUserMessage(lauf.Meldung(), mtWarning, {mbOK});
        } else {
            ShowUserMessage(lauf.Meldung(), mtError, {mbOK});
        }
    } catch (const std::exception &e) {
        aufraeumen();
        ApplicationException(this, e);
    }
}

void TfoDatenArchivierung::done(int result)
{
    if (m_held.HatDaten() && !m_held.IsArchiviert() &&
        ShowUserMessage(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    m_autoStart = false;
    TfoVANCustomSub::done(result);
}
