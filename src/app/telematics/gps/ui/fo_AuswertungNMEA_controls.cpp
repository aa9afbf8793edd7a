// The controls of the GPS evaluation window that its form places: the detail group with the
// accuracy legend, and the popup menus of the grids and the diagram.
#include "fo_AuswertungNMEA.h"
#include "fo_AuswertungNMEA_p.h"

#include <QAction>
#include <QActionGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using namespace AuswertungNMEA;

namespace {

// The label starts with the same "---" that ResetDetails writes, so a value looks empty in the
// same way before the first cursor position and after a reset. The name goes through QLatin1String
// and therefore has to be plain ASCII.
QLabel *wertLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(QStringLiteral("---"), parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// Lays the group out as a grid: the row titles in column 0, the archive values (paG1) in column 1,
// the GPS values (paG2) in column 2, the cursor's date and time below, and the accuracy legend
// across the bottom. It has to run before the first cursor update, because ResetDetails, showGroup
// and ProcessTimeBarView use these labels without a null check.
void TfoAuswertungNMEA::CreateDetails(QWidget *parent)
{
    gbDaten = new QGroupBox(uebersetzt(" Details "), parent);
    gbDaten->setObjectName(QStringLiteral("gbDaten"));
    auto *g = new QGridLayout(gbDaten);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    // The titles and the values stand in separate vertical layouts that are joined by nothing but
    // their order and equal spacing. A new or moved title therefore needs the same change in the
    // label list of paG2, and, among the first four, in that of paG1.
    const char *zeilen[] = {"Von",
                            "Bis",
                            "Dauer",
                            "Art",
                            "Strecke in km",
                            "akt. Tempo in km/h",
                            "Temposchnitt  in km/h",
                            "markierte Strecke in km"};
    auto *laDTCO = new QLabel(uebersetzt("(D)TCO"), gbDaten);
    laDTCO->setObjectName(QStringLiteral("laDTCO"));
    auto *laGPS = new QLabel(uebersetzt("GPS"), gbDaten);
    laGPS->setObjectName(QStringLiteral("laGPS"));
    for (QLabel *t : {laDTCO, laGPS}) {
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }
    paG1 = new QWidget(gbDaten);
    paG1->setObjectName(QStringLiteral("paG1"));
    paG2 = new QWidget(gbDaten);
    paG2->setObjectName(QStringLiteral("paG2"));
    paG3 = new QWidget(gbDaten);
    paG3->setObjectName(QStringLiteral("paG3"));
    auto *l1 = new QVBoxLayout(paG1);
    auto *l2 = new QVBoxLayout(paG2);
    // The margins and the spacing of 1 match those of the title layout below; a different value
    // here would shift the values against their titles.
    for (QVBoxLayout *l : {l1, l2}) {
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(1);
    }
    l1->addWidget(laDTCO);
    laVonTCO = wertLabel(paG1, "laVonTCO");
    laBisTCO = wertLabel(paG1, "laBisTCO");
    laDauerTCO = wertLabel(paG1, "laDauerTCO");
    laStatusTCO = wertLabel(paG1, "laStatusTCO");
    for (QLabel *l : {laVonTCO, laBisTCO, laDauerTCO, laStatusTCO})
        l1->addWidget(l);
    // This column has four values beside eight titles. The stretch takes up the free height at the
    // bottom, so the four stay level with "Von" to "Art" instead of spreading out.
    l1->addStretch(1);
    l2->addWidget(laGPS);
    laVonGPS = wertLabel(paG2, "laVonGPS");
    laBisGPS = wertLabel(paG2, "laBisGPS");
    laDauerGPS = wertLabel(paG2, "laDauerGPS");
    laStatusGPS = wertLabel(paG2, "laStatusGPS");
    laKmGPS = wertLabel(paG2, "laKmGPS");
    laKmhGPS = wertLabel(paG2, "laKmhGPS");
    laKmhAverageGPS = wertLabel(paG2, "laKmhAverageGPS");
    laMarkerKmGPS = wertLabel(paG2, "laMarkerKmGPS");
    // The order follows the titles: four values shared with the archive column, then distance,
    // current speed, average speed and the distance from the route-start line.
    for (QLabel *l : {laVonGPS, laBisGPS, laDauerGPS, laStatusGPS, laKmGPS, laKmhGPS,
                      laKmhAverageGPS, laMarkerKmGPS})
        l2->addWidget(l);
    auto *titel = new QVBoxLayout;
    titel->setSpacing(1);
    // An empty label stands level with the headings "(D)TCO" and "GPS"; without it each title
    // would sit one row too high.
    titel->addWidget(new QLabel(QString(), gbDaten));
    for (const char *z : zeilen)
        titel->addWidget(new QLabel(uebersetzt(z), gbDaten));
    g->addLayout(titel, 0, 0);
    g->addWidget(paG1, 0, 1);
    g->addWidget(paG2, 0, 2);
    auto *l3 = new QHBoxLayout(paG3);
    l3->setContentsMargins(0, 0, 0, 0);
    laDatumBoth = wertLabel(paG3, "laDatumBoth");
    laZeitBoth = wertLabel(paG3, "laZeitBoth");
    l3->addWidget(laDatumBoth);
    l3->addWidget(laZeitBoth, 1);
    auto *fuss = new QHBoxLayout;
    auto *datum =
        new QLabel(uebersetzt("Datum") + QStringLiteral(" / ") + uebersetzt("Uhrzeit"), gbDaten);
    fuss->addWidget(datum);
    g->addLayout(fuss, 1, 0);
    // Spans the two value columns, since the cursor time holds for both sources.
    g->addWidget(paG3, 1, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    imAmpel = new QLabel(gbDaten);
    imAmpel->setObjectName(QStringLiteral("paAmpel"));
    // The size is that of the pixmap which buildAccuracy paints: three lamps of 17 pixels each, 51
    // in all. The image spans three grid rows without vertical spacing, so each text stands beside
    // its lamp.
    imAmpel->setFixedSize(17, 51);
    laStatusRed = new QLabel(uebersetzt("sehr grobe Lokalisierung"), gbDaten);
    laStatusRed->setObjectName(QStringLiteral("laStatusRed"));
    laStatusYellow = new QLabel(uebersetzt("mäßige Lokalisierung"), gbDaten);
    laStatusYellow->setObjectName(QStringLiteral("laStatusYellow"));
    laStatusGreen = new QLabel(uebersetzt("präzise Lokalisierung"), gbDaten);
    laStatusGreen->setObjectName(QStringLiteral("laStatusGreen"));
    auto *ampel = new QGridLayout;
    ampel->setVerticalSpacing(0);
    ampel->addWidget(imAmpel, 0, 0, 3, 1);
    ampel->addWidget(laStatusRed, 0, 1);
    ampel->addWidget(laStatusYellow, 1, 1);
    ampel->addWidget(laStatusGreen, 2, 1);
    g->addLayout(ampel, 2, 0, 1, 3);
    // The legend stays hidden until buildAccuracy has painted the lamps and filled the tooltips,
    // which needs a map.
    for (QWidget *w :
         {static_cast<QWidget *>(imAmpel), static_cast<QWidget *>(laStatusRed),
          static_cast<QWidget *>(laStatusYellow), static_cast<QWidget *>(laStatusGreen)})
        w->setVisible(false);
}

// Builds both popup menus once; what depends on the state of the animation is set each time the
// diagram menu opens.
void TfoAuswertungNMEA::CreateMenus()
{
    const auto aktion = [](QMenu *m, const char *name, const char *text) {
        QAction *a = m->addAction(uebersetzt(text));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    pmGrid = new QMenu(this);
    pmGrid->setObjectName(QStringLiteral("pmGrid"));
    connect(aktion(pmGrid, "pmmDruck", "Tätigkeitsprotokoll drucken ..."), &QAction::triggered,
            this, &TfoAuswertungNMEA::pmmDruckClick);
    connect(aktion(pmGrid, "pmmExport", "Tätigkeitsprotokoll exportieren ..."), &QAction::triggered,
            this, &TfoAuswertungNMEA::pmmExportClick);

    pmDiagramm = new QMenu(this);
    pmDiagramm->setObjectName(QStringLiteral("pmDiagramm"));
    connect(aktion(pmDiagramm, "pmmShowPosition", "&Position auf der Karte anzeigen"),
            &QAction::triggered, this, &TfoAuswertungNMEA::pmmShowPositionClick);
    pmmStartAnimation = aktion(pmDiagramm, "pmmStartAnimation", "&Starte Animation (Doppel-Klick)");
    pmmStopAnimation = aktion(pmDiagramm, "pmmStopAnimation", "St&oppe Animation (Doppel-Klick)");
    // Both entries call the same toggle. That works because the menu shows just the one that fits
    // m_animation at the moment it opens.
    for (QAction *a : {pmmStartAnimation, pmmStopAnimation})
        connect(a, &QAction::triggered, this, &TfoAuswertungNMEA::StartStopAnimation);
    QMenu *tempo = pmDiagramm->addMenu(uebersetzt("&Geschwindigkeit der Animation"));
    tempo->setObjectName(QStringLiteral("pmmSpeed"));
    // An action group is exclusive by default, so choosing one speed unchecks the one before.
    auto *gruppe = new QActionGroup(this);
    // The number is the factor AnimationsRate takes as pixels per second. With 50 and a map scale
    // of 10 m per pixel, the marker covers 500 m of route per second at the day's average speed.
    const std::pair<const char *, int> stufen[] = {{"sehr l&angsam", 5},
                                                   {"&langsam", 15},
                                                   {"&normal", 50},
                                                   {"&schnell", 150},
                                                   {"sehr s&chnell", 450}};
    for (const auto &[text, tag] : stufen) {
        QAction *a = tempo->addAction(uebersetzt(text));
        a->setObjectName(QStringLiteral("pmmSpeed%1").arg(tag));
        a->setCheckable(true);
        // The checked entry has to agree with the initial value of m_faktor, which is also 50; the
        // menu does not read that member.
        a->setChecked(tag == 50);
        a->setData(tag);
        gruppe->addAction(a);
        // The tag is copied into the lambda because the loop variable is gone by the time the
        // entry is chosen.
        connect(a, &QAction::triggered, this, [this, t = tag] { pmmSpeedClick(t); });
    }
    QMenu *richtung = pmDiagramm->addMenu(uebersetzt("&Fahrtrichtung"));
    auto *rg = new QActionGroup(this);
    QAction *vor = richtung->addAction(uebersetzt("&vorwärts"));
    vor->setObjectName(QStringLiteral("pmmVorwaerts"));
    pmmRueckwaerts = richtung->addAction(uebersetzt("&rückwärts"));
    pmmRueckwaerts->setObjectName(QStringLiteral("pmmRueckwaerts"));
    // The direction is read from pmmRueckwaerts at each animation tick, so a change takes effect
    // while the animation runs. The forward action needs no member: not backwards means forwards.
    for (QAction *a : {vor, pmmRueckwaerts}) {
        a->setCheckable(true);
        rg->addAction(a);
    }
    vor->setChecked(true);
    pmmEndlos = aktion(pmDiagramm, "pmmEndlos", "Animation endlos abspielen");
    pmmEndlos->setCheckable(true);
    pmmMarkierungSetzen =
        aktion(pmDiagramm, "pmmMarkierungSetzen", "Streckenanfangs-Markierung setzen");
    pmmMarkierungEntfernen =
        aktion(pmDiagramm, "pmmMarkierungEntfernen", "Streckenanfangs-Markierung entfernen");
    connect(pmmMarkierungSetzen, &QAction::triggered, this, [this] { pmMarkierungOnOff(true); });
    connect(pmmMarkierungEntfernen, &QAction::triggered, this,
            [this] { pmMarkierungOnOff(false); });
    // Runs before each opening. Starting is disabled without an average speed, since
    // StartStopAnimation would return at once and the entry would do nothing.
    connect(pmDiagramm, &QMenu::aboutToShow, this, [this] {
        pmmStartAnimation->setVisible(!m_animation);
        pmmStopAnimation->setVisible(m_animation);
        pmmStartAnimation->setEnabled(m_durchschnitt > 0);
    });
}
