#pragma once

#include "fr_FileFrame.h"

#include <functional>
#include <memory>

class CardFileDisplay;
class QFrame;
class QLabel;
class TKontrollgeraeteKarte;
class TObjDTGKarte;

/**
 * The embeddable view of one tachograph card: the section tree, the section list, the card
 * picture and, for driver and workshop cards, the day list, the day sums and two time bars per
 * day. What it shows is decided by `CardFileDisplay`; the frame mirrors it into its controls.
 */
class TfrFKDateiLesen : public TfrFileFrame<CardFileDisplay>
{
    Q_OBJECT
public:
    explicit TfrFKDateiLesen(QWidget *owner = nullptr, ViewFrame::Inputs inputs = {});
    ~TfrFKDateiLesen() override;

    /** Binds the card object (owned by the caller); before any other call. */
    void SetDTGKarte(TObjDTGKarte *karte);
    void Clear();
    /** Loads and shows a card file; false with `Fehlertext()` on a failure. */
    bool LoadFromFile(const QString &dateiname, bool nurInfo);
    /** Shows what the card object holds. */
    void Anzeigen();
    QString Dateiname() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void refresh() override;

private:
    /** Shows the photo of the card's kind while card data are present and the panel fits. */
    void showPhoto();
    TKontrollgeraeteKarte *paKarte = nullptr;
    /** The card photo beside the card picture, shown while card data are present. */
    QFrame *paImage = nullptr;
    QLabel *imFahrerKarte = nullptr;
    QLabel *imWerkstattKarte = nullptr;
    QLabel *imKontrollkarte = nullptr;
    QLabel *imUnternehmenskarte = nullptr;
};
