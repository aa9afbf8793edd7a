// The main window's FleetBoard timers: each pass runs the landed due rules over the user's
// tenants and hands every due fleet row to the takeover window its area registered.

#include "fo_DROVANAMain.h"

#include "auto_functions.h"
#include "fo_DM.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QTimer>

// Creates two timers on the first call and then runs one pass for modus 1 or 2, each of which has
// its own timer. A pass rates the fleet rows of the user's tenants, opens the registered import
// for each due row in turn and shows the result on the start page and in status panels 4 to 8.
// Both timers are started at the end of a completed pass, so the first direct call also sets the
// cycle going.
void TfoDROVANAMain::AutoDownloadFleetBoard(int modus)
{
    if (!tiAutoDownloadFleetboardZeit) {
        tiAutoDownloadFleetboardZeit = new QTimer(this);
        tiAutoDownloadFleetboardZeit->setObjectName(QStringLiteral("tiAutoDownloadFleetboardZeit"));
        tiAutoDownloadFleetboardZeit->setInterval(50000);
        connect(tiAutoDownloadFleetboardZeit, &QTimer::timeout, this,
                [this] { AutoDownloadFleetBoard(1); });
        tiAutoDownloadFleetboardAuto = new QTimer(this);
        tiAutoDownloadFleetboardAuto->setObjectName(QStringLiteral("tiAutoDownloadFleetboardAuto"));
        tiAutoDownloadFleetboardAuto->setInterval(30000);
        connect(tiAutoDownloadFleetboardAuto, &QTimer::timeout, this,
                [this] { AutoDownloadFleetBoard(2); });
    }
    // The import and processEvents below can run the event loop, so a timer tick may enter this
    // method again. The nested call counts 2 and returns, and the destructor takes its count back
    // on every way out.
    ++m_fleetboardZaehler;
    struct Zaehler
    {
        int &n;
        ~Zaehler() { --n; }
    } zaehler{m_fleetboardZaehler};
    if (m_fleetboardZaehler != 1 || !m_dm)
        return;
    // Reads the interval when called: at 10:15:00 with 30000 ms it gives 10:15:30.
    const auto naechste = [this] {
        return QDateTime::currentDateTime()
            .addMSecs(tiAutoDownloadFleetboardAuto->interval())
            .toString(QStringLiteral("HH:mm:ss"));
    };
    if (IsUnterformularAktiv()) {
        if (modus == 2) {
            laAutoDownloadFleetboard->setText(TranslateText(QStringLiteral("Warten auf Prüfung")));
            SetStatus(naechste(), 8);
        }
        // Neither timer is stopped on this path, so a running one simply tries again at its next
        // tick.
        return;
    }
    QTimer *timer = modus == 1 ? tiAutoDownloadFleetboardZeit : tiAutoDownloadFleetboardAuto;
    timer->stop();
    SetStatus(TranslateText(QStringLiteral("FleetBoard")).toUpper(), 4);
    THvbConnection *connection = m_dm->Connection();
    const QString liste =
        FleetboardMandantenliste(connection, GetBenutzer()->Rec.ID, GetMandant()->Rec.Mandant);
    const TFleetboardDurchlauf d =
        BewerteFleetboardZeilen(modus, readFleetboardLines(connection, modus, liste), Now());
    // A value of 0 or less keeps the interval the timer already has.
    if (d.NeuesZeitIntervall > 0)
        tiAutoDownloadFleetboardZeit->setInterval(d.NeuesZeitIntervall);
    if (d.NeuesAutoIntervall > 0)
        tiAutoDownloadFleetboardAuto->setInterval(d.NeuesAutoIntervall);
    for (const TFleetboardZeile &z : d.Faellig) {
        if (modus == 1) {
            SetStatus(TranslateText(QStringLiteral("Zeit")).toUpper(), 5);
            SetStatus(DateTimeToQDateTime(z.ModusZeit).toString(QStringLiteral("HH:mm")), 6);
        } else {
            SetStatus(TranslateText(QStringLiteral("Auto")).toUpper(), 7);
            SetStatus(QString(), 8);
        }
        // The row's ID travels as the preset's mode and tells the import window which row to
        // fetch.
        WindowPreset preset;
        preset.Mode = z.ID;
        const std::optional<int> anzahl =
            RunRegistered(QStringLiteral("acDatenFleetboardImport"), &preset);
        paAutoDownloadFleetboard->show();
        // The number goes in after the translation, because the text is looked up with its %d.
        laAutoDownloadFleetboard->setText(
            TranslateText(QStringLiteral("%d Datei(en) fehlerfrei importiert"))
                .replace(QLatin1String("%d"), QString::number(anzahl.value_or(0))));
        // Without a registered window there is no result: the label shows 0 and no trace is
        // written.
        if (anzahl)
            Trace(QStringLiteral("Automatischer Dateidownload FleetBoard: %1 Datei(en) fehlerfrei "
                                 "importiert")
                      .arg(*anzahl));
        QCoreApplication::processEvents();
    }
    // Rows that exist but are not due leave the panels standing, as Zeilen is tested here and not
    // Faellig.
    if (d.Zeilen == 0) {
        paAutoDownloadFleetboard->hide();
        for (int panel = 5; panel <= 8; ++panel)
            SetStatus(QString(), panel);
    }
    // Starting a running timer restarts it, so both intervals count from the end of this pass.
    tiAutoDownloadFleetboardZeit->start();
    if (modus == 2 && !d.Faellig.empty())
        SetStatus(naechste(), 8);
    tiAutoDownloadFleetboardAuto->start();
}
