#pragma once

// The access-list placeholders "{FROMACL}" and "{WHEREACL}" of the selects that list cards and
// vehicles: the window's session carries one filter that fills them for the logged-in user.

#include <QString>

#include <functional>

/**
 * Fills the placeholders of a select with the access condition of the logged-in user's
 * organisation units, or removes them while no organisation structure restricts the user.
 * A default filter restricts nothing; the main window sets one for the session.
 */
class AccessListFilter
{
public:
    /** Replaces both placeholders for a table alias, object type, right group and right. */
    using Replace = std::function<QString(const QString &select, const QString &alias,
                                          int objektTyp, int gruppe, int recht)>;

    AccessListFilter() = default;
    explicit AccessListFilter(Replace replace) : m_replace(std::move(replace)) {}

    /** True when the filter restricts the selects (the structure administration is on). */
    bool Active() const { return bool(m_replace); }

    /** The select for cards: object type 4, right 10 of group 120 ("lesen" of cards). */
    QString Cards(const QString &select, const QString &alias = QStringLiteral("KARTEN")) const;
    /** The select for vehicles: object type 3, right 10 of group 110 ("lesen" of vehicles). */
    QString Vehicles(const QString &select,
                     const QString &alias = QStringLiteral("FAHRZEUGE")) const;
    /** The select with both placeholders filled, or removed while the filter is inactive. */
    QString Apply(const QString &select, const QString &alias, int objektTyp, int gruppe,
                  int recht) const;

private:
    Replace m_replace;
};
