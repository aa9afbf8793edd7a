#pragma once

// What the reduced reader's two file frames show, without the frames: the smaller section trees
// of a vehicle-unit file and of a card, laid over the main program's section and row builders,
// and the card record and picture texts from the card's images.

#include "fr_FEDateiLesen_logic.h"
#include "fr_FKDateiLesen_logic.h"
#include "viewtree.h"

#include <QString>

#include <map>
#include <memory>

class TObjDTCO;
class TObjDTGKarte;
struct TRecKarten;

/**
 * The vehicle-unit file view of the reduced reader: sections 0 to 9 ("Allgemein" to
 * "Fahrertätigkeiten", and "Signaturfehler" when the file has signature results), no
 * status-file sections and no database look-ups. Its nodes show the rows the main program's
 * view builds for the same section.
 */
class VuDisplaySK
{
public:
    VuDisplaySK();
    ~VuDisplaySK();

    void SetDTCO(TObjDTCO *dtco);
    /** Loads the file and builds the tree; false leaves the empty sections. */
    bool LoadFromFile(const QString &dateiname, bool flag);
    void Clear();
    /** Shows a node of the tree. */
    void Auswahl(ViewNode *node);

    ViewTree Baum;
    ViewNode *Gewaehlt = nullptr;
    /** The red "Signaturfehler" node, when the file has signature results. */
    ViewNode *Signaturknoten = nullptr;
    QString Fehlertext;
    /** The main view underneath: list, diagram, titles and speed runs. */
    VuDisplay &Basis() { return *m_basis; }
    ViewList &Liste() { return m_basis->Liste; }

private:
    void baueLeerenBaum();
    void kopiere(const ViewNode &von, ViewNode &nach);
    std::unique_ptr<VuDisplay> m_basis;
    std::map<const ViewNode *, ViewNode *> m_zuBasis;
};

/**
 * The card file view of the reduced reader: driver and workshop cards with the sections
 * "Führerschein" to "Fahrertätigkeiten" (and "Signaturfehler"), control and company cards
 * without a tree; the card record from the images (`tuKartenSK`) and the picture texts.
 */
class CardFileDisplaySK
{
public:
    CardFileDisplaySK();
    ~CardFileDisplaySK();

    void SetDTGKarte(TObjDTGKarte *karte);
    bool LoadFromFile(const QString &dateiname, bool flag);
    void Clear();
    void Auswahl(ViewNode *node);

    /**
     * Whether the card picture is shown: asked for by the card, a driver or workshop card, and
     * the picture panel's right edge at most 2 pixels beyond the parent's width.
     */
    bool BildSichtbar(int panelRechts, int elternBreite) const;

    ViewTree Baum;
    ViewNode *Gewaehlt = nullptr;
    ViewNode *Aktivitaetsknoten = nullptr;
    ViewNode *Signaturknoten = nullptr;
    int Kartentyp = 0;
    QString Titel = QStringLiteral("Detaildaten");
    QString Fehlertext;
    KartenbildTexte Kartenbild;
    const TRecKarten &Karte() const { return *m_karte; }
    ViewList &Liste() { return m_basis->Liste; }
    CardFileDisplay &Basis() { return *m_basis; }

private:
    void baueBaum();
    std::unique_ptr<CardFileDisplay> m_basis;
    std::unique_ptr<TRecKarten> m_karte;
    TObjDTGKarte *m_dtgKarte = nullptr;
};
