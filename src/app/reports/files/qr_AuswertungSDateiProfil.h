#pragma once

#include "qr_Listen.h"

class QPainter;
class QRect;

/**
 * What the status-file profile report needs of a vehicle-unit file frame: its tree's selected
 * node, that node's days, and the frame's drawing of the RPM or speed profile of the selected
 * day onto a canvas. Nodes are opaque handles of the frame.
 */
class TFEDateiProfilFrame
{
public:
    virtual ~TFEDateiProfilFrame() = default;
    /** The selected node of the tree; null when none is selected. */
    virtual const void *GewaehlterKnoten() const = 0;
    /** 1 for the RPM profile section, 2 for the speed profile section, else another number. */
    virtual int Abschnitt(const void *knoten) const = 0;
    virtual int Kinder(const void *knoten) const = 0;
    /** Selects a child of the node (the frame shows that day). */
    virtual void chooseChild(const void *knoten, int index) = 0;
    /** Selects the node again and collapses it. */
    virtual void selectBack(const void *knoten) = 0;
    /** Draws the profile of the selected day onto the canvas in the rectangle. */
    virtual void ZeichneDrehzahlprofil(QPainter &canvas, QRect &rechteck) = 0;
    virtual void ZeichneGeschwindigkeitsprofil(QPainter &canvas, QRect &rechteck) = 0;
    /** The loaded file (path and name). */
    virtual QString Dateipfad() const = 0;
};

/**
 * The RPM or speed profiles of a status file (report types 18 and 19): one page per day of
 * the section selected in the frame, order 0 from the last day to the first, 1 from the first
 * to the last; any other order, or no selected node, prints no pages.
 */
class TqrAuswertungSDateiProfil final : public TqrListBasis
{
public:
    ~TqrAuswertungSDateiProfil() override;
    QString ClassName() const override { return QStringLiteral("TqrAuswertungSDateiProfil"); }
    void InitReport() override;
    void FreeResources() override;
    void SetFrame(TFEDateiProfilFrame *frame);
    void SetAuswahl(const TRecAuswahl &auswahl);

    ReportBand *qbFussProfil = nullptr;

protected:
    void Gestalten() override;

private:
    bool naechsteDaten();
    void detail(ReportBand &band);
    void zurueck();

    TFEDateiProfilFrame *m_frame = nullptr;
    const void *m_knoten = nullptr;
    int m_tage = 0;
    int m_index = 0;
    int m_reihenfolge = 0;
};
