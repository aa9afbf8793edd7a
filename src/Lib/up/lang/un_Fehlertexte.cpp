#include "un_Fehlertexte.h"

#include <array>

extern const char MessagesTsv[];

namespace {

/** The texts by number (index 0 unused), split once from the compiled-in table. */
const std::array<QString, MessageCount + 1> &Table()
{
    static const std::array<QString, MessageCount + 1> table = [] {
        std::array<QString, MessageCount + 1> t;
        const QString all = QString::fromUtf8(MessagesTsv);
        for (const QStringView line : QStringView(all).split(u'\n')) {
            const qsizetype tab = line.indexOf(u'\t');
            if (tab <= 0)
                continue;
            bool ok = false;
            const int number = line.left(tab).toInt(&ok);
            if (!ok || number < 1 || number > MessageCount)
                continue; // the head line
            QStringView text = line.mid(tab + 1);
            if (text.endsWith(u'\r'))
                text.chop(1);
            t[std::size_t(number)] = text.toString();
        }
        // A number whose wording is not known shows at least its number.
        for (int n = 1; n <= MessageCount; ++n)
            if (t[std::size_t(n)].isEmpty())
                t[std::size_t(n)] = QStringLiteral("(%1)").arg(n, 3, 10, QLatin1Char('0'));
        return t;
    }();
    return table;
}

bool IsConversionLetter(QChar c)
{
    return c == u's' || c == u'd' || c == u'u' || c == u'x' || c == u'X' || c == u'f' ||
           c == u'g' || c == u'n' || c == u'm' || c == u'e';
}

} // namespace

QString MessageKey(int number)
{
    if (number < 1 || number > MessageCount)
        return QString();
    return Table()[std::size_t(number)];
}

QString FillMessage(const QString &text, const QStringList &args)
{
    QString result;
    result.reserve(text.size());
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'%') {
            result += c;
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        // %[-][width][.precision]letter
        qsizetype j = i + 1;
        while (j < text.size() &&
               (text.at(j) == u'-' || text.at(j) == u'.' || text.at(j).isDigit()))
            ++j;
        if (j < text.size() && IsConversionLetter(text.at(j))) {
            if (next < args.size())
                result += args.at(next);
            ++next;
            i = j;
        } else {
            result += c; // not a conversion: kept as written
        }
    }
    return result;
}

QString MessageText(int number, const QStringList &args)
{
    const QString key = MessageKey(number);
    if (key.isEmpty())
        return QString();
    const QString text = TranslateText(key);
    return args.isEmpty() ? text : FillMessage(text, args);
}

int ShowUserMessage(int number, int kind, const TMsgDlgButtons &buttons, const QStringList &args)
{
    const QString key = MessageKey(number);
    if (args.isEmpty())
        return ShowUserMessage(key, kind, buttons); // translated where it is shown
    // The dialog translates what it is given once more: the filled values must come through
    // that unchanged, so their backslashes are doubled for its escape step.
    QStringList escaped;
    escaped.reserve(args.size());
    for (const QString &a : args)
        escaped.append(QString(a).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
    return ShowUserMessage(FillMessage(TranslateText(key), escaped), kind, buttons);
}
