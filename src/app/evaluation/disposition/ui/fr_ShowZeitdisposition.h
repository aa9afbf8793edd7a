#pragma once

// The display of one driving and rest time disposition: labelled value boxes in six groups and
// a header; what each box shows is decided by DispositionDisplay.

#include "fr_AbsBasis.h"

#include <QStringList>

#include <map>
#include <memory>

class DispositionDisplay;
class QLabel;
class QGroupBox;
class QTextEdit;
class TObjZeitdisposition;
class TZeitStrahl;

class TfrShowZeitdisposition : public TfrAbsCustom
{
public:
    explicit TfrShowZeitdisposition(QWidget *owner = nullptr);
    ~TfrShowZeitdisposition() override;

    /** Sets the local-time flag and the caption flag. */
    void SetAnzeigeFlag(bool flag);
    void SetModus(int modus);
    /** The disposition to show (not owned). */
    TObjZeitdisposition *Disposition = nullptr;
    /** Fills every control from the disposition. */
    void ZeigeDisposition();
    /** Appends the seven export lines of the shown values. */
    void ExportZeilen(QStringList &zeilen) const;

    /** The value box or label of a control name; none when unknown. */
    QLabel *Control(const QString &name) const;
    const DispositionDisplay &Anzeige() const { return *m_display; }

private:
    QLabel *AddBox(class QGridLayout *grid, int row, int column, const QString &caption,
                   const QString &name);
    std::unique_ptr<DispositionDisplay> m_display;
    std::map<QString, QLabel *> m_controls;
    QLabel *m_paZeitDarstellung = nullptr;

    QTextEdit *edVerstoesse = nullptr;
    /** The time bar over the disposition's range; a caller may link its events to it. */
    TZeitStrahl *zsZeitstrahl = nullptr;
};
