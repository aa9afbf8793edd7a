// A window of a made-up area: its list select is split over two literals.
// A comment may say "select ID from LISTE" without being SQL text.
#include "fo_Liste.h"

QString TfoListe::GetSQL()
{
    return QStringLiteral("Select ID, Name "
                          "from LISTE order by Name");
}

QString TfoListe::Titel()
{
    return QStringLiteral("Auswahl aus der Liste");
}
