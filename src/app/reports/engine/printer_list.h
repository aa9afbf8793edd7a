#pragma once

// The installed printers as the unattended prints see them: their names, and printing a finished
// report on one of them at once, without a dialog and without a preview.

#include <QString>
#include <QStringList>

struct ReportDocument;

/** The installed printers and the unattended print on one of them. */
class PrinterList
{
public:
    virtual ~PrinterList() = default;
    /** The names of the installed printers; empty when none is installed. */
    virtual QStringList Names() const = 0;
    /** Prints every page on the named printer; false when the printer failed. */
    virtual bool Print(const QString &printer, const ReportDocument &document) = 0;
};

/** The printer list in use (not owned); null until the program or a test sets one. */
PrinterList *InstalledPrinters();
/** Sets the printer list (not owned); null: no printer is installed. */
void SetInstalledPrinters(PrinterList *printers);
