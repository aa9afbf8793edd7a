#pragma once

// The legend of the archive views: what the colours and letters of a day cell mean.

class QGridLayout;
class QLabel;
class QString;
class QWidget;

/** The entries of the legend that the archive overview and the archive calendar share. */
struct ArchivLegende
{
    /** Two rows of entries in columns 0 to 5; a window adds its pictures after them. */
    QGridLayout *Raster = nullptr;
    QLabel *ArchivDaten = nullptr, *MehrereDownloads = nullptr, *AusLeser = nullptr,
           *AusFE = nullptr, *Aktivitaet = nullptr, *GueltigBis = nullptr,
           *GueltigBisVorlauf = nullptr, *Kalibrierung = nullptr, *KalibrierungVorlauf = nullptr,
           *Faellig = nullptr, *SonstigeZeiten = nullptr, *Schaublatt = nullptr,
           *FE_SDateien = nullptr, *NichtEUkonform = nullptr;
};

/** How the entries meet a narrow window: broken between words, or filled in their colour. */
enum class ArchivLegendenArt { Umbrechen, Gefuellt };

/**
 * Makes the legend's entries in `parent` and places them in its grid; `kalibrierungVorlauf` is
 * the text of the entry of a calibration due soon. Entries that share a cell are shown in turn.
 */
ArchivLegende BaueArchivLegende(QWidget *parent, const QString &kalibrierungVorlauf,
                                ArchivLegendenArt art);
