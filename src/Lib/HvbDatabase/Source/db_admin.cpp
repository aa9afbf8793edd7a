#include "db_admin.h"

#include "HvbDBTy.h"
#include "HvbMain.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

bool CreateFirebirdUser(THvbConnection &admin, const QString &user, const QString &password,
                        QString &error)
{
    error.clear();
    const QString name = user.trimmed().toUpper();
    const bool validName =
        !name.isEmpty() && name.size() <= 31 && name.at(0).isLetter() &&
        std::all_of(name.begin(), name.end(), [](QChar c) {
            return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_');
        });
    if (!validName) {
        error = QStringLiteral("The user name \"%1\" is not a plain identifier").arg(user);
        return false;
    }
    if (password.isEmpty() ||
        std::any_of(password.begin(), password.end(), [](QChar c) { return c.unicode() < 32; })) {
        error = QStringLiteral("The password is empty or holds control characters");
        return false;
    }
    if (admin.DatabaseTyp() != HvbDBTy::DBKindFirebird) {
        error = QStringLiteral("Database users are created on a Firebird server only");
        return false;
    }
    if (!admin.Connected() && !admin.Connect()) {
        error = admin.LastErrorText();
        return false;
    }
    // DDL takes no bound values: the password goes in as a string literal with its quotes
    // doubled, the name was checked above.
    // Firebird carries a user statement out at commit, which is where a name already taken
    // fails: the statement runs in a transaction of its own whose commit is checked.
    QSqlDatabase db = admin.SqlDatabase();
    if (admin.InTransaction() || !db.transaction()) {
        error =
            QStringLiteral("No transaction for the user statement: %1").arg(db.lastError().text());
        return false;
    }
    QSqlQuery q(db);
    const QString literal = QString(password).replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!q.exec(QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(name, literal))) {
        error = q.lastError().text();
        q.finish();
        db.rollback();
        return false;
    }
    q.finish();
    if (!db.commit()) {
        error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

QStringList ReadTnsNames(const QString &text)
{
    QStringList names;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.isEmpty())
            continue;
        const QChar first = l.at(0);
        if (first == QLatin1Char(' ') || first == QLatin1Char('\t') || first == QLatin1Char('#') ||
            first == QLatin1Char('(') || first == QLatin1Char(')'))
            continue;
        const QString name = l.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}
