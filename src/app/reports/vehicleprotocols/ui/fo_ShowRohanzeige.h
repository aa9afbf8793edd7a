#pragma once

#include "fr_AbsBasis.h"

class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class TObjDTCO;

/**
 * "Rohanzeige der eingelesenen Daten": the card insertion and activity records of a
 * vehicle-unit download as one text line each, in file order and sorted.
 */
class TfoShowRohanzeige final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoShowRohanzeige(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoShowRohanzeige() override;

    /** The file model to show (not owned); set before Execute. */
    TObjDTCO *DTCO = nullptr;

    /** Fills both pages and shows the window modally; without a model it shows nothing. */
    int Execute() override;
    /** Fills both pages from the model (Execute does it before showing). */
    void Fuellen();

    QStringList Unsortiert() const;
    QStringList Sortiert() const;

private:
    QTabWidget *ReiterControl1 = nullptr;
    QPlainTextEdit *meAnzeige = nullptr;
    QListWidget *lbAnzeige = nullptr;
};
