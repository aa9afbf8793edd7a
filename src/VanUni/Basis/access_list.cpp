#include "access_list.h"

namespace {

QString withoutPlaceholders(QString select)
{
    select.replace(QLatin1String("{FROMACL}"), QString());
    select.replace(QLatin1String("{WHEREACL}"), QString());
    return select;
}

} // namespace

QString AccessListFilter::Cards(const QString &select, const QString &alias) const
{
    return Apply(select, alias, 4, 120, 10);
}

QString AccessListFilter::Vehicles(const QString &select, const QString &alias) const
{
    return Apply(select, alias, 3, 110, 10);
}

QString AccessListFilter::Apply(const QString &select, const QString &alias, int objektTyp,
                                int gruppe, int recht) const
{
    // A placeholder the replacement did not take (a FROM placeholder behind the WHERE one)
    // must not reach the database either.
    return withoutPlaceholders(m_replace ? m_replace(select, alias, objektTyp, gruppe, recht)
                                         : select);
}
