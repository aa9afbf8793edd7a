/*
 * Runs one print job on a grid printer set up on the spot and turns the TPrintGridError of a
 * failed run into a false return, leaving `fehler` untouched on success.
 */
#include "speed_list_print.h"

#include "upprtgrd.h"

bool PrintSpeedList(THStringGrid &grid, const QString &titel, const QString &pdfDatei,
                    QString &fehler)
{
    TPrintGrid druck;
    druck.Titel = titel;
    druck.SetTitle(titel);
    druck.SetGrid(&grid);
    druck.Skalierung = 2;
    druck.KopfSchattiert = true;
    druck.PdfDatei = pdfDatei;
    try {
        druck.Print();
    } catch (const TPrintGridError &e) {
        fehler = e.text();
        return false;
    }
    return true;
}
