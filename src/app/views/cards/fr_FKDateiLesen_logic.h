#pragma once

#include "un_DTGKarte_anzeige.h"
#include "viewlist.h"
#include "viewtree.h"

#include <QString>

#include <array>
#include <memory>

class THStringGrid;
class TObjDTGKarte;
struct TDruckAuftrag;
struct TRecKarten;

/** The ten printed fields of a card picture: 1, 2, 3, 4a, 4b, 4c, 4d, 5a, 5b, 8. */
using KartenbildTexte = std::array<QString, 10>;

/**
 * The fields of a card picture from a card master record. `leser` follows the card reading
 * window (a company card has no person; birth and validity dates always written), otherwise
 * the card file view (a driver card's dates not greater than 1 stay empty).
 */
KartenbildTexte buildCardPictureTexts(const TRecKarten &rec, int kartentyp, bool leser);

/**
 * What the card file frame shows, without the frame: the section tree by card type, the
 * card-object bindings and callbacks, the load with its failure text, the section and day
 * views, the card picture texts, the jumps between day list and day view and the print
 * hand-over.
 */
class CardFileDisplay
{
public:
    CardFileDisplay();
    ~CardFileDisplay();
    CardFileDisplay(const CardFileDisplay &) = delete;
    CardFileDisplay &operator=(const CardFileDisplay &) = delete;

    /** Binds the card object (owned by the host) and registers the callbacks on it. */
    void SetDTGKarte(TObjDTGKarte *karte);
    TObjDTGKarte *DTGKarte() const { return m_karte; }
    /** Empties the view: tree, list, picture, day list header, day sums, time bars. */
    void Clear();
    /** Loads a card download file; false with `Fehlertext` on a failure. */
    bool LoadFromFile(const QString &dateiname, bool nurInfo);
    /** Shows what the card object holds already. */
    void Anzeigen();
    /** Shows a tree node (the tree's change event). */
    void Auswahl(ViewNode *node);

    // Callbacks of the card object.
    void SetKartentyp(int typ);
    void SetKartendatenVorhanden(bool vorhanden) { KartendatenVorhanden = vorhanden; }
    void AktualisiereKartenbild(int typ);
    void SetArbeitszeitModus(int modus);

    // State the window shows.
    ViewTree Baum;
    ViewList Liste;
    THStringGrid &Tagesliste() { return *m_tagesliste; }
    THStringGrid &Tagessumme() { return *m_tagessumme; }
    ViewTimeBar Zeitstrahl[2];
    ViewNode *Gewaehlt = nullptr;
    ViewNode *Aktivitaetsknoten = nullptr;
    ViewNode *Signaturknoten = nullptr;
    int Kartentyp = 0;
    bool KartendatenVorhanden = false;
    QString Dateiname;
    QString Fehlertext;
    QString FensterTitel;
    QString Titel = QStringLiteral("Detaildaten");
    bool TageslisteSichtbar = false;
    bool TagessummeSichtbar = false;
    bool ZeitstrahlSichtbar = false;
    bool TabAktiv[2] = {false, false};
    int AktiverTab = 0;
    /** The card picture: kind and the ten texts. */
    int KartenbildArt = 1;
    KartenbildTexte Kartenbild;
    /** The general setting: show times with the card not inserted. */
    bool AlleZeiten = false;

    /** Double click on a day-list row: shows that day's node; false when there is none. */
    bool TageslisteDoppelklick(int zeile);
    /** Double click in a day view: back to the day list; the remembered day's row or -1. */
    int ListeDoppelklick();

    /** The print of the shown list or day list (type 26); fills `grid`. */
    bool DruckAuftrag(TDruckAuftrag &auftrag, THStringGrid &grid, int gewaehlteZeile) const;

    CardDisplay &Anzeige() { return *m_anzeige; }

private:
    void buildTree();
    void TageslistenKopf();
    void fillCardPicture();
    void TagesKnoten();
    void showActivityNode();

    TObjDTGKarte *m_karte = nullptr;
    std::unique_ptr<CardDisplay> m_anzeige;
    std::unique_ptr<THStringGrid> m_tagesliste;
    std::unique_ptr<THStringGrid> m_tagessumme;
    std::unique_ptr<TRecKarten> m_inhaber;
    QString m_tagSchluessel;
};
