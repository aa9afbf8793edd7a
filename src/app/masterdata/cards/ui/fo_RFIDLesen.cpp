/*
 * Polls the card reader and shows what it finds in read-only fields coloured by whether they hold
 * text. The constructor builds the fields and starts a timer, and timer ticks, showing the window
 * and picking a reader all lead to Aktualisieren(). That method restarts the API, refreshes the
 * reader list when it changed, reads the tag and enables the accept button only while a number is
 * there. The accept button copies the number to RFID and closes the window.
 */
#include "fo_RFIDLesen.h"

#include "fo_RFIDLesen_logic.h"
#include "tu_hcomplib_text.h"
#include "un_CTApi.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoRFIDLesen::TfoRFIDLesen(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_api(new TCTApi)
{
    setObjectName(QStringLiteral("foRFIDLesen"));
    setWindowTitle(Tr("DRO|VANA RFID lesen [03015]"));
    CaptionStart = windowTitle();
    bbUebernehmen = new QPushButton(Tr("RFID übernehmen"), SpeedPanel);
    bbUebernehmen->setObjectName(QStringLiteral("bbUebernehmen"));
    bbUebernehmen->setToolTip(Tr("RFID übernehmen"));
    bbUebernehmen->setEnabled(false);
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbUebernehmen);
    connect(bbUebernehmen, &QPushButton::clicked, this, [this] { bbUebernehmenClick(); });
    auto *form = new QFormLayout(paDaten);
    cbKartenleser = new QComboBox(paDaten);
    cbKartenleser->setObjectName(QStringLiteral("cbKartenleser"));
    form->addRow(Tr("Kartenleser"), cbKartenleser);
    // Pairs each member pointer with its object name, so that the loop below can create the field
    // and store it in the member. The order must match titel.
    const std::pair<QLineEdit **, const char *> felder[] = {{&edTyp, "edTyp"},
                                                            {&edName, "edName"},
                                                            {&edSeriennummer, "edSeriennummer"},
                                                            {&edRFID, "edRFID"}};
    const char *const titel[] = {"Typ", "Name", "Seriennummer", "RFID-Nr."};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(paDaten);
        e->setObjectName(QString::fromLatin1(felder[i].second));
        e->setReadOnly(true);
        e->setAutoFillBackground(true);
        *felder[i].first = e;
        form->addRow(Tr(titel[i]), e);
    }
    connect(cbKartenleser, &QComboBox::activated, this, [this] { Aktualisieren(); });
    tiCardTimer = new QTimer(this);
    tiCardTimer->setObjectName(QStringLiteral("tiCardTimer"));
    tiCardTimer->setInterval(1000);
    connect(tiCardTimer, &QTimer::timeout, this, [this] { Aktualisieren(); });
    tiCardTimer->start();
    resize(460, 260);
}

TfoRFIDLesen::~TfoRFIDLesen()
{
    // The reader is closed here, while m_api still exists; the unique_ptr frees the object
    // afterwards.
    m_api->CloseReader();
}

void TfoRFIDLesen::showEvent(QShowEvent *event)
{
    TfoAbsCustomSub::showEvent(event);
    Aktualisieren();
}

void TfoRFIDLesen::zeige(QLineEdit *feld, const QString &text)
{
    feld->setText(text);
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, text.isEmpty() ? QColor(Qt::red) : QColor(0x00, 0xFF, 0x00));
    feld->setPalette(p);
}

void TfoRFIDLesen::Aktualisieren()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The reader list is read afresh each time: a reader plugged in later is found.
    m_api->SetActive(false);
    m_api->SetActive(true);
    const QStringList leser = m_api->Active() ? m_api->ReaderList() : QStringList();
    // The box is refilled only when the list differs, so the user's choice survives the refresh
    // each second.
    if (leser != m_leser) {
        m_leser = leser;
        const QSignalBlocker sperre(cbKartenleser);
        cbKartenleser->clear();
        cbKartenleser->addItems(leser);
        // indexOf() gives -1 when the preferred reader is not listed. The box then has no
        // selection, and nothing is read until the user picks a reader.
        cbKartenleser->setCurrentIndex(int(leser.indexOf(BevorzugterLeser())));
    }
    // Ports count from 1, box entries from 0: the first entry gives port 1, no selection gives 0
    // and skips the read.
    const int port = cbKartenleser->currentIndex() + 1;
    const QString nummer = port > 0 ? readRfidNumber(*m_api, port) : QString();
    zeige(edTyp, QString());
    zeige(edName, port > 0 ? cbKartenleser->currentText() : QString());
    zeige(edSeriennummer, QString());
    zeige(edRFID, nummer);
    bbUebernehmen->setEnabled(!nummer.isEmpty());
    QApplication::restoreOverrideCursor();
}

void TfoRFIDLesen::bbUebernehmenClick()
{
    ClearFehler();
    // RFID must be set before done(), as the opener reads it after the window has closed.
    RFID = edRFID->text();
    done(1);
}
