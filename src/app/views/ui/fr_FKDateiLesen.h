#pragma once

#include "fr_AbsBasis.h"
#include "viewframe.h"

#include <functional>
#include <memory>

class CardFileDisplay;
class QFrame;
namespace ViewFrame {
template <typename Display> class FileFrameActions;
}
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class TKontrollgeraeteKarte;
class THStringGridView;
class TObjDTGKarte;
class TZeitStrahl;
class ViewListModel;
struct TDruckAuftrag;

/**
 * The embeddable view of one tachograph card: the section tree, the section list, the card
 * picture and, for driver and workshop cards, the day list, the day sums and two time bars per
 * day. What it shows is decided by `CardFileDisplay`; the frame mirrors it into its controls.
 */
class TfrFKDateiLesen : public TfrAbsCustom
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
    QString Fehlertext() const;
    QString Dateiname() const;

    void LoadProperties(const QString &Formular, const QString &Benutzer) override;
    void SaveProperties() override;

    /** Prints the shown list through the print dispatcher (type 26). */
    void printShownList();
    /** Prints the day list through the grid printer into the PDF file. */
    bool printTableList(const QString &pdfDatei);

    CardFileDisplay &Logik() { return *m_logik; }
    /** Shows the node of the tree row; the tree's change event. */
    void tvDatenChange();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    /** Shows the photo of the card's kind while card data are present and the panel fits. */
    void showPhoto();
    void sgTageslisteDblClick();
    void lvDatenDblClick();

    std::unique_ptr<CardFileDisplay> m_logik;
    ViewListModel *m_modell = nullptr;
    ViewFrame::Controls m_controls;
    const ViewFrame::Inputs m_inputs;
    std::unique_ptr<ViewFrame::FileFrameActions<CardFileDisplay>> m_actions;

    QGroupBox *gbFrameFKDateiLesen = nullptr;
    QTreeWidget *tvDaten = nullptr;
    QSplitter *spMain = nullptr;
    TKontrollgeraeteKarte *paKarte = nullptr;
    /** The card photo beside the card picture, shown while card data are present. */
    QFrame *paImage = nullptr;
    QLabel *imFahrerKarte = nullptr;
    QLabel *imWerkstattKarte = nullptr;
    QLabel *imKontrollkarte = nullptr;
    QLabel *imUnternehmenskarte = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTreeView *lvDaten = nullptr;
    THStringGridView *sgTagesliste = nullptr;
    THStringGridView *sgTagessumme = nullptr;
    QSplitter *spDaten = nullptr;
    QTabWidget *pcZeitstrahl = nullptr;
    TZeitStrahl *szZeitstrahl1 = nullptr;
    TZeitStrahl *szZeitstrahl2 = nullptr;
    QMenu *pmDruckenListView = nullptr;
    QMenu *pmDruckenTagesliste = nullptr;
};
