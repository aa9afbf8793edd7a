/*
 * Keeps the one printer list pointer that all callers share, null at first.
 */
#include "printer_list.h"

namespace {

PrinterList *&current()
{
    static PrinterList *printers = nullptr;
    return printers;
}

} // namespace

PrinterList *InstalledPrinters()
{
    return current();
}

void SetInstalledPrinters(PrinterList *printers)
{
    current() = printers;
}
