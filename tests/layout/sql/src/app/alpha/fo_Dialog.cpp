// A dialog outside a window folder: it builds widgets, so it is a window.
#include "fo_Dialog.h"

#include <QLabel>

TfoDialog::TfoDialog(QWidget *parent) : QDialog(parent)
{
    new QLabel(QStringLiteral("Eintrag löschen"), this);
    m_query.SetSQL(QStringLiteral("delete from LISTE where ID = :ID"));
}
