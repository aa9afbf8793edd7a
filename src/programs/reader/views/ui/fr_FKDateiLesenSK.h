#pragma once

// The reduced reader's card file frame: the section tree, the card picture with its printed
// fields and the list of the selected section.

#include "fr_AbsBasis.h"

#include <memory>

class CardFileDisplaySK;
class QFrame;
class QGroupBox;
class QLabel;
class QTreeView;
class QTreeWidget;
class TKontrollgeraeteKarte;
class TObjDTGKarte;
class ViewListModel;

/** Card file frame of the reduced reader. */
class TfrFKDateiLesenSK : public TfrAbsCustom
{
    Q_OBJECT
public:
    explicit TfrFKDateiLesenSK(QWidget *owner = nullptr);
    ~TfrFKDateiLesenSK() override;

    void SetDTGKarte(TObjDTGKarte *karte);
    /** Loads a card download file; false with Fehlertext() on a failure. */
    bool LoadFromFile(const QString &dateiname, bool flag);
    void Clear();
    QString Fehlertext() const;
    CardFileDisplaySK &Logik() { return *m_logik; }

    // The frame keeps no control values.
    void LoadProperties(const QString &, const QString &) override {}
    void SaveProperties() override {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void showPicture();
    void tvDatenChange();

    std::unique_ptr<CardFileDisplaySK> m_logik;
    ViewListModel *m_modell = nullptr;
    QGroupBox *gbFrameFKDateiLesen = nullptr;
    QTreeWidget *tvDaten = nullptr;
    QFrame *paImage = nullptr;
    QLabel *imFahrerKarte = nullptr;
    QLabel *imWerkstattKarte = nullptr;
    TKontrollgeraeteKarte *paKarte = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTreeView *lvDaten = nullptr;
};
