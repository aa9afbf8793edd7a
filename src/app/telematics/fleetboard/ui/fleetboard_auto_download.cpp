#include "fleetboard_auto_download.h"

#include "auto_functions.h"
#include "fo_AbsBasis.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_registry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTimer>

FleetboardAutoDownload::FleetboardAutoDownload(WindowHost &host, QWidget *parent)
    : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("fleetboardAutoDownload"));
    hide();
    tiAutoDownloadFleetboardZeit = new QTimer(this);
    tiAutoDownloadFleetboardZeit->setObjectName(QStringLiteral("tiAutoDownloadFleetboardZeit"));
    tiAutoDownloadFleetboardZeit->setInterval(50000);
    connect(tiAutoDownloadFleetboardZeit, &QTimer::timeout, this, [this] { Pass(1); });
    tiAutoDownloadFleetboardAuto = new QTimer(this);
    tiAutoDownloadFleetboardAuto->setObjectName(QStringLiteral("tiAutoDownloadFleetboardAuto"));
    tiAutoDownloadFleetboardAuto->setInterval(30000);
    connect(tiAutoDownloadFleetboardAuto, &QTimer::timeout, this, [this] { Pass(2); });
}

void FleetboardAutoDownload::Pass(int modus)
{
    ++m_zaehler;
    struct Zaehler
    {
        int &n;
        ~Zaehler() { --n; }
    } zaehler{m_zaehler};
    THvbConnection *connection = m_host.Connection();
    if (m_zaehler != 1 || !connection)
        return;
    TfoAbsBasis &opener = m_host.Opener();
    auto *panel = opener.findChild<QFrame *>(QStringLiteral("paAutoDownloadFleetboard"));
    auto *zeile = opener.findChild<QLabel *>(QStringLiteral("laAutoDownloadFleetboard"));
    const auto naechste = [this] {
        return QDateTime::currentDateTime()
            .addMSecs(tiAutoDownloadFleetboardAuto->interval())
            .toString(QStringLiteral("HH:mm:ss"));
    };
    if (m_host.OtherWindowShown()) {
        if (modus == 2) {
            if (zeile)
                zeile->setText(TranslateText(QStringLiteral("Warten auf Prüfung")));
            m_host.ShowStatus(naechste(), 8);
        }
        return;
    }
    QTimer *timer = modus == 1 ? tiAutoDownloadFleetboardZeit : tiAutoDownloadFleetboardAuto;
    timer->stop();
    m_host.ShowStatus(TranslateText(QStringLiteral("FleetBoard")).toUpper(), 4);
    const int mandant = opener.Mandant ? opener.Mandant->Rec.Mandant : opener.RecBenutzer.Mandant;
    const QString liste = FleetboardMandantenliste(connection, opener.RecBenutzer.ID, mandant);
    const TFleetboardDurchlauf d =
        BewerteFleetboardZeilen(modus, readFleetboardLines(connection, modus, liste), Now());
    if (d.NeuesZeitIntervall > 0)
        tiAutoDownloadFleetboardZeit->setInterval(d.NeuesZeitIntervall);
    if (d.NeuesAutoIntervall > 0)
        tiAutoDownloadFleetboardAuto->setInterval(d.NeuesAutoIntervall);
    for (const TFleetboardZeile &z : d.Faellig) {
        if (modus == 1) {
            m_host.ShowStatus(TranslateText(QStringLiteral("Zeit")).toUpper(), 5);
            m_host.ShowStatus(DateTimeToQDateTime(z.ModusZeit).toString(QStringLiteral("HH:mm")),
                              6);
        } else {
            m_host.ShowStatus(TranslateText(QStringLiteral("Auto")).toUpper(), 7);
            m_host.ShowStatus(QString(), 8);
        }
        WindowPreset preset;
        preset.Mode = z.ID;
        const std::optional<int> anzahl =
            m_host.RunWindow(QStringLiteral("acDatenFleetboardImport"), preset);
        if (panel)
            panel->show();
        if (zeile)
            zeile->setText(TranslateText(QStringLiteral("%d Datei(en) fehlerfrei importiert"))
                               .replace(QLatin1String("%d"), QString::number(anzahl.value_or(0))));
        if (anzahl)
            opener.Debug(QStringLiteral("Automatischer Dateidownload FleetBoard: %1 Datei(en) "
                                        "fehlerfrei "
                                        "importiert")
                             .arg(*anzahl),
                         1);
        QCoreApplication::processEvents();
    }
    if (d.Zeilen == 0) {
        if (panel)
            panel->hide();
        for (int p = 5; p <= 8; ++p)
            m_host.ShowStatus(QString(), p);
    }
    tiAutoDownloadFleetboardZeit->start();
    if (modus == 2 && !d.Faellig.empty())
        m_host.ShowStatus(naechste(), 8);
    tiAutoDownloadFleetboardAuto->start();
}
