#pragma once

#include "fr_AbsBasis.h"
#include "viewframe.h"

#include <memory>

class QGroupBox;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class THStringGridView;
class ViewListModel;
namespace ViewFrame {
template <typename Display> class FileFrameActions;
}

/**
 * What the vehicle-unit and the card file frame share over their display logic `Display`: the
 * laid-out view, the list model, the actions on tree, lists and prints, and the tree width kept
 * with the frame's properties. A frame adds its own controls and mirrors the display into all of
 * them in `refresh`. The members are defined in fr_FileFrame_impl.h, instantiated by each frame.
 */
template <typename Display> class TfrFileFrame : public TfrAbsCustom
{
public:
    ~TfrFileFrame() override;

    Display &Logik() { return *m_logik; }
    QString Fehlertext() const;
    /** Shows the node of the tree row; the tree's change event. */
    void tvDatenChange();
    /** Prints the shown list through the print dispatcher (type 26). */
    void printShownList();
    /** Prints the day list through the grid printer into the PDF file. */
    bool printTableList(const QString &pdfDatei);

    void LoadProperties(const QString &Formular, const QString &Benutzer) override;
    void SaveProperties() override;

protected:
    /** Lays out the view in the group box `rahmenName` and connects tree and lists. */
    TfrFileFrame(QWidget *owner, ViewFrame::Inputs inputs, const QString &rahmenName);
    /** Mirrors the display's state into the controls. */
    virtual void refresh() = 0;

    std::unique_ptr<Display> m_logik;
    ViewListModel *m_modell = nullptr;
    ViewFrame::Controls m_controls;
    const ViewFrame::Inputs m_inputs;
    std::unique_ptr<ViewFrame::FileFrameActions<Display>> m_actions;

    // The controls of the laid-out view that the frames use by name.
    QTreeWidget *tvDaten = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTreeView *lvDaten = nullptr;
    THStringGridView *sgTagesliste = nullptr, *sgTagessumme = nullptr;
    QWidget *paTagessumme = nullptr;
    QTabWidget *pcZeitstrahl = nullptr;

private:
    void sgTageslisteDblClick();
    void lvDatenDblClick();
};
