#include "fo_ArchivierungInfo.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TfoArchivierungInfo::TfoArchivierungInfo(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("foArchivierungInfo"));
    setWindowTitle(QStringLiteral("DRO|VANA Archivierung"));
    setFixedSize(250, 167);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#foArchivierungInfo { background: white; }"));
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto *rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("paRahmen"));
    rahmen->setStyleSheet(QStringLiteral("#paRahmen { background: lime; }"));
    aussen->addWidget(rahmen);
    auto *rahmenLayout = new QVBoxLayout(rahmen);
    rahmenLayout->setContentsMargins(3, 3, 3, 3);
    auto *innen = new QFrame(rahmen);
    innen->setObjectName(QStringLiteral("paInfo"));
    innen->setStyleSheet(QStringLiteral("#paInfo { background: white; }"));
    rahmenLayout->addWidget(innen);
    auto *raster = new QGridLayout(innen);
    auto *kopf = new QLabel(QStringLiteral("DRO|VANA Archivierung"), innen);
    kopf->setObjectName(QStringLiteral("laKopf"));
    kopf->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; }"));
    raster->addWidget(kopf, 0, 0, 1, 2);
    const auto zeile = [&](int nr, const char *name, const char *text, QLabel **label) {
        auto *l = new QLabel(TranslateText(QString::fromUtf8(text)), innen);
        l->setObjectName(QStringLiteral("la") + QString::fromLatin1(name).mid(2));
        raster->addWidget(l, nr, 0);
        auto *w = new QLabel(innen);
        w->setObjectName(QString::fromLatin1(name));
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        raster->addWidget(w, nr, 1);
        if (label)
            *label = l;
        return w;
    };
    edArchivDatum = zeile(1, "edArchivDatum", "Archivierung vom", nullptr);
    edArchivDatum->setText(QStringLiteral("00.00.0000 00:00:00"));
    edAnzArchiv = zeile(2, "edAnzArchiv", "Dateien archiviert", nullptr);
    edAnzArchivErr = zeile(3, "edAnzArchivErr", "Nicht archiviert", nullptr);
    edAnzArchivDup = zeile(4, "edAnzArchivDup", "- davon bereits vorhanden", &laAnzArchivDup);
    edAnzArchivWhitelist =
        zeile(5, "edAnzArchivWhitelist", "- davon nicht in Whitelist", &laAnzArchivWhitelist);
    tiInfo = new QTimer(this);
    tiInfo->setObjectName(QStringLiteral("tiInfo"));
    tiInfo->setInterval(10000);
    tiInfo->setSingleShot(true);
    connect(tiInfo, &QTimer::timeout, this, &TfoArchivierungInfo::tiInfoTimer);
    Gleiten = new QPropertyAnimation(this, "pos", this);
}

TfoArchivierungInfo::~TfoArchivierungInfo() = default;

QRect TfoArchivierungInfo::Bildschirm() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

void TfoArchivierungInfo::SetAnzahlArchiviert(int anzahl)
{
    edAnzArchiv->setText(QString::number(anzahl));
}

void TfoArchivierungInfo::SetAnzahlNichtArchiviert(int anzahl)
{
    edAnzArchivErr->setText(QString::number(anzahl));
}

void TfoArchivierungInfo::SetAnzahlBereitsVorhanden(int anzahl)
{
    edAnzArchivDup->setText(QString::number(anzahl));
    // Lines 4 and 5 only in the default language.
    edAnzArchivDup->setVisible(m_languageCode.isEmpty());
    laAnzArchivDup->setVisible(m_languageCode.isEmpty());
}

void TfoArchivierungInfo::SetAnzahlNichtInWhitelist(int anzahl)
{
    edAnzArchivWhitelist->setText(QString::number(anzahl));
    edAnzArchivWhitelist->setVisible(m_languageCode.isEmpty());
    laAnzArchivWhitelist->setVisible(m_languageCode.isEmpty());
}

void TfoArchivierungInfo::Zeige()
{
    tiInfo->stop();
    Gleiten->stop();
    disconnect(Gleiten, &QPropertyAnimation::finished, nullptr, nullptr);
    const QRect s = Bildschirm();
    const QPoint unten(s.right() + 1 - width(), s.bottom() + 1);
    const QPoint oben(unten.x(), s.bottom() + 1 - height());
    edArchivDatum->setText(FormatDateTimePattern(GetDatumZeitSekFormat(), Now()));
    move(unten);
    show();
    // One pixel every 5 ms, as far as the window is high.
    Gleiten->setDuration(height() * PixelZeit);
    Gleiten->setStartValue(unten);
    Gleiten->setEndValue(oben);
    connect(Gleiten, &QPropertyAnimation::finished, this, [this] {
        raise();
        tiInfo->start();
    });
    Gleiten->start();
}

void TfoArchivierungInfo::tiInfoTimer()
{
    tiInfo->stop();
    Gleiten->stop();
    disconnect(Gleiten, &QPropertyAnimation::finished, nullptr, nullptr);
    const QRect s = Bildschirm();
    const QPoint unten(pos().x(), s.bottom() + 1);
    Gleiten->setDuration(qMax(0, unten.y() - pos().y()) * PixelZeit);
    Gleiten->setStartValue(pos());
    Gleiten->setEndValue(unten);
    connect(Gleiten, &QPropertyAnimation::finished, this, [this] { close(); });
    Gleiten->start();
}
