#pragma once

#include "fo_AbsBasis.h"

#include <QStringList>

class QPrinter;
class QPushButton;
class QTextEdit;

/** Shows the protocol lines of the recalls, read-only, and prints them. */
class TfoDROVANA_TALogEntryViewer final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoDROVANA_TALogEntryViewer(const WindowSession &session, const QStringList &zeilen,
                                         QWidget *parent = nullptr);

    QStringList GetZeilen() const;
    /** Prints the lines as a document titled "DRO|VANA Datentransferprotokoll". */
    void Drucken(QPrinter &printer) const;

private:
    void bbDruckenClick();

    QPushButton *bbDrucken;
    QTextEdit *meAnzeige;
};
