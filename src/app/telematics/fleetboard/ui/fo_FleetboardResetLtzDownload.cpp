#include "fo_FleetboardResetLtzDownload.h"

#include "fleetboard_pickers.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TfoFleetboardResetLtzDownload::TfoFleetboardResetLtzDownload(const WindowSession &session,
                                                             TDateTime ltzDownload, TDateTime von,
                                                             TDateTime bis, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_werte{ltzDownload, von, bis}
{
    setObjectName(QStringLiteral("foFleetboardResetLtzDownload"));
    setWindowTitle(T("DRO|VANA Zeitraum zurücksetzen [05037]"));
    auto *layout = new QVBoxLayout(paDaten);
    const char *const namen[3] = {"LtzDownload", "LtzDownloadVon", "LtzDownloadBis"};
    const char *const texte[3] = {"Letzter Download", "von", "bis"};
    auto *alt = new QGroupBox(T("Letzter Download"), paDaten);
    auto *ga = new QGridLayout(alt);
    auto *neu = new QGroupBox(T("Neuer Zeitraum"), paDaten);
    auto *gn = new QGridLayout(neu);
    for (int i = 0; i < 3; ++i) {
        auto *e = new SectionDateTimeEdit(DateTimeToQDateTime(m_werte[i]), alt);
        e->setObjectName(QStringLiteral("ed") + QLatin1String(namen[i]));
        e->setReadOnly(true);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        FleetboardPickers::showNoDateEmpty(e);
        ga->addWidget(new QLabel(T(texte[i]), alt), i, 0);
        ga->addWidget(e, i, 1);
        edNeu[i] = new SectionDateTimeEdit(DateTimeToQDateTime(m_werte[i]), neu);
        edNeu[i]->setObjectName(QStringLiteral("edNeu") + QLatin1String(namen[i]));
        edNeu[i]->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        FleetboardPickers::showNoDateEmpty(edNeu[i]);
        gn->addWidget(edNeu[i], i, 1);
    }
    gn->addWidget(new QLabel(T("Letzter Download"), neu), 0, 0);
    cbVon = new QCheckBox(T("von"), neu);
    cbVon->setObjectName(QStringLiteral("cbVon"));
    cbVon->setChecked(true);
    cbBis = new QCheckBox(T("bis"), neu);
    cbBis->setObjectName(QStringLiteral("cbBis"));
    cbBis->setChecked(true);
    gn->addWidget(cbVon, 1, 0);
    gn->addWidget(cbBis, 2, 0);
    connect(cbVon, &QCheckBox::toggled, edNeu[1], &QWidget::setEnabled);
    connect(cbBis, &QCheckBox::toggled, edNeu[2], &QWidget::setEnabled);
    layout->addWidget(alt);
    layout->addWidget(neu);
    auto *knoepfe = new QHBoxLayout;
    auto *aendern = new QPushButton(T("&Zeitraum ändern"), paDaten);
    aendern->setObjectName(QStringLiteral("bbZeitraumAendern"));
    aendern->setToolTip(T("Download fortsetzen"));
    auto *abbrechen = new QPushButton(T("Abbrechen"), paDaten);
    abbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    abbrechen->setToolTip(T("Zeitraumänderung abbrechen"));
    knoepfe->addWidget(aendern);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(aendern, &QPushButton::clicked, this,
            &TfoFleetboardResetLtzDownload::bbZeitraumAendernClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TfoFleetboardResetLtzDownload::bbZeitraumAendernClick()
{
    m_werte[0] = QDateTimeToDateTime(edNeu[0]->dateTime());
    if (cbVon->isChecked())
        m_werte[1] = QDateTimeToDateTime(edNeu[1]->dateTime());
    if (cbBis->isChecked())
        m_werte[2] = QDateTimeToDateTime(edNeu[2]->dateTime());
    accept();
}
