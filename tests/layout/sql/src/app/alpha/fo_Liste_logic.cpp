// The logic of the list window: its statements belong here.
#include "fo_Liste_logic.h"

QString ListeSQL()
{
    return QStringLiteral("Select ID, Name from LISTE order by Name");
}

void Leeren(THvbQuery &q)
{
    auto *neu = new QObject;
    q.SetSQL(QStringLiteral("Delete from LISTE"));
    delete neu;
}
