/*
 * Refills the box from the language list and selects the entry whose code equals the program's;
 * without a match the first entry added to the emptied box stays selected.
 */
#include "print_language_box.h"

#include "list_pictures.h"
#include "settings_file.h"
#include "un_Sprachauswahl.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>

void FillPrintLanguages(QComboBox *box, const QString &lngDir)
{
    box->clear();
    const QString aktuell = GetLanguageCode();
    for (const TObjSprachauswahl &e : readLanguageChoice(lngDir)) {
        box->addItem(QIcon(QPixmap::fromImage(CountryFlag(e.Code))), e.Name, e.Code);
        if (e.Code == aktuell)
            box->setCurrentIndex(box->count() - 1);
    }
}
