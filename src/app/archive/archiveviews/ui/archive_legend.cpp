/*
 * Builds the coloured labels that explain the day cells and places them in a two-row grid. Eintrag
 * makes each label, and BaueArchivLegende then applies the chosen narrow-window style and fills
 * the grid. The labels belong to the parent widget, while the grid comes back unattached, so the
 * caller has to put it into a layout and decide which of the entries sharing a cell is visible.
 */
#include "archive_legend.h"

#include "tu_hcomplib_text.h"
#include "un_ArchivAnzeige.h"

#include <QGridLayout>
#include <QLabel>

using namespace ArchivAnzeige;

namespace {

QLabel *Eintrag(QWidget *parent, const char *name, const QString &text, std::uint32_t farbe,
                const char *schrift = "black")
{
    // The caller's kalibrierungVorlauf takes this path too, so it is looked up for translation
    // like the fixed texts.
    auto *l = new QLabel(TranslateText(text), parent);
    l->setObjectName(QLatin1String(name));
    // The colour is written as six hex digits padded with zeros: 0xE6E6E6 becomes "#e6e6e6" and
    // 0xFF becomes "#0000ff". Without the padding the latter would be "#ff", which a style sheet
    // does not accept as a colour.
    l->setStyleSheet(QStringLiteral("background-color: #%1; color: %2; padding: 1px 4px;")
                         .arg(farbe, 6, 16, QLatin1Char('0'))
                         .arg(QLatin1String(schrift)));
    return l;
}

} // namespace

ArchivLegende BaueArchivLegende(QWidget *parent, const QString &kalibrierungVorlauf,
                                ArchivLegendenArt art)
{
    ArchivLegende l;
    l.ArchivDaten = Eintrag(parent, "stArchivDaten", QStringLiteral("FE-/Kartendaten"), FarbeGelb);
    l.MehrereDownloads =
        Eintrag(parent, "stMehrereDownloads", QStringLiteral("mehrere Downloads vorhanden"),
                FarbeGruen, "white");
    l.AusLeser = Eintrag(parent, "stKartendatenAusLeser",
                         QStringLiteral("Kartendaten aus Kartenleser"), FarbeOliv, "white");
    l.AusFE = Eintrag(parent, "stKartendatenAusFE", QStringLiteral("Kartendaten aus FE-Download"),
                      FarbeTeal, "white");
    l.Aktivitaet = Eintrag(parent, "StaticText4", QStringLiteral("A = letzte Aktivität"), 0xE6E6E6);
    l.GueltigBis =
        Eintrag(parent, "stGueltigBis", QStringLiteral("X = Kartenverfalldatum"), FarbeFuchsia);
    l.GueltigBisVorlauf = Eintrag(parent, "stGueltigBisMitVorlauf",
                                  QStringLiteral("> = Karte läuft ab"), FarbeFuchsia);
    l.Kalibrierung =
        Eintrag(parent, "stNextKalDatum", QStringLiteral("X = Termin Kalibrierung"), FarbeFuchsia);
    l.KalibrierungVorlauf =
        Eintrag(parent, "stNextKalDatumMitVorlauf", kalibrierungVorlauf, FarbeFuchsia);
    l.Faellig = Eintrag(parent, "StaticText5", QStringLiteral("! = Archivierung fällig"), FarbeRot,
                        "white");
    l.SonstigeZeiten =
        Eintrag(parent, "stSonstigeZeiten", QStringLiteral("M = Sonstige Zeiten"), FarbeAqua);
    l.Schaublatt =
        Eintrag(parent, "stSchaublatt", QStringLiteral("S = Schaublatt"), FarbeGrau, "white");
    l.FE_SDateien =
        Eintrag(parent, "paFE_SDateien", QStringLiteral("FE-/S-Dateien"), FarbeBlau, "#FFFF00");
    l.NichtEUkonform = Eintrag(parent, "stArchivdateiNichtEUkonform",
                               QStringLiteral("Nicht EU-konforme Datei"), FarbeMaroon, "white");
    // A new entry must be added to this list as well, or it gets neither the word wrap nor the
    // filled background.
    for (QLabel *e : {l.ArchivDaten, l.MehrereDownloads, l.AusLeser, l.AusFE, l.Aktivitaet,
                      l.GueltigBis, l.GueltigBisVorlauf, l.Kalibrierung, l.KalibrierungVorlauf,
                      l.Faellig, l.SonstigeZeiten, l.Schaublatt, l.FE_SDateien, l.NichtEUkonform}) {
        if (art == ArchivLegendenArt::Umbrechen)
            e->setWordWrap(true);
        else
            e->setAutoFillBackground(true);
    }
    l.Raster = new QGridLayout;
    l.Raster->addWidget(l.ArchivDaten, 0, 0);
    l.Raster->addWidget(l.MehrereDownloads, 1, 0);
    l.Raster->addWidget(l.AusLeser, 0, 1);
    // QGridLayout puts both widgets into cell (0, 1), so this entry and AusLeser overlap unless
    // one of them is hidden. The same holds for GueltigBis and Kalibrierung in (1, 2) and for
    // their two Vorlauf entries in (0, 3).
    l.Raster->addWidget(l.FE_SDateien, 0, 1);
    l.Raster->addWidget(l.AusFE, 1, 1);
    l.Raster->addWidget(l.Aktivitaet, 0, 2);
    l.Raster->addWidget(l.GueltigBis, 1, 2);
    l.Raster->addWidget(l.Kalibrierung, 1, 2);
    l.Raster->addWidget(l.GueltigBisVorlauf, 0, 3);
    l.Raster->addWidget(l.KalibrierungVorlauf, 0, 3);
    l.Raster->addWidget(l.Faellig, 1, 3);
    l.Raster->addWidget(l.SonstigeZeiten, 0, 4);
    l.Raster->addWidget(l.Schaublatt, 1, 4);
    l.Raster->addWidget(l.NichtEUkonform, 0, 5);
    return l;
}
