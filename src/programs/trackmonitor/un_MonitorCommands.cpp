/*
 * Holds the pending commands of a monitor window as pairs of command and parameter text.
 * AddCommand checks the parameter count, turns the values into one text joined by semicolons, and
 * rejects certain duplicates before it inserts. Take hands out the front entry, whose text
 * CommandParameters splits again. Parameters must be read in the order in which they were queued,
 * because each read consumes its field.
 */
#include "un_MonitorCommands.h"

#include "tu_hlib.h"

QString MonitorCommandName(TMonitorCommand command)
{
    // Indexed by the enum value, like the counts below; a new command needs an entry in both
    // tables and a higher bound in both checks.
    static const char *const namen[] = {
        "cmdLoadDevices",        "cmdRefreshDisplay",   "cmdAddItem",       "cmdDeleteItem",
        "cmdInternalDragDrop",   "cmdExternalDragDrop", "cmdChangeSymbols", "cmdChangeIconColor",
        "cmdUpdateGeoLocations", "cmdCloseMonitor"};
    const int i = int(command);
    return i >= 0 && i < 10 ? QString::fromLatin1(namen[i]) : QString::number(i);
}

int MonitorCommandParameterCount(TMonitorCommand command)
{
    static const int anzahl[] = {0, 1, 5, 1, 4, 5, 1, 1, 1, 0};
    const int i = int(command);
    return i >= 0 && i < 10 ? anzahl[i] : -1;
}

QString CommandParameters::take()
{
    // The text "12;;True" yields "12", an empty text and "True"; reads past the end yield empty
    // texts.
    const qsizetype p = m_rest.indexOf(QLatin1Char(';'));
    QString t;
    if (p < 0) {
        t = m_rest;
        m_rest.clear();
    } else {
        t = m_rest.left(p);
        m_rest = m_rest.mid(p + 1);
    }
    return t;
}

int CommandParameters::Integer()
{
    return StrToIntDefTrim(take(), 0);
}

bool CommandParameters::Boolean()
{
    // Anything but "True", in whatever case, reads as false, including a missing field.
    return take().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

double CommandParameters::Float()
{
    bool ok = false;
    const double d = take().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

QString CommandParameters::Text()
{
    return take();
}

QString MonitorCommandQueue::ParameterText(const QVariantList &parameters)
{
    QStringList teile;
    for (const QVariant &v : parameters) {
        switch (v.typeId()) {
        case QMetaType::Bool:
            teile << (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            // Written with a decimal point whatever the locale, which is the form Float reads
            // back.
            teile << QString::number(v.toDouble(), 'g', 15);
            break;
        default:
            teile << v.toString();
            break;
        }
    }
    return teile.join(QLatin1Char(';'));
}

void MonitorCommandQueue::trace(const QString &text, int kind) const
{
    if (OnTrace)
        OnTrace(text, kind);
}

bool MonitorCommandQueue::AddCommand(TMonitorCommand command, const QVariantList &parameters,
                                     int position)
{
    const int soll = MonitorCommandParameterCount(command);
    if (soll < 0 || soll != parameters.size()) {
        trace(QStringLiteral("Anzahl der Parameter falsch, es sind %1 Parameter erforderlich !")
                  .arg(soll),
              3);
        return false;
    }
    const QString text = ParameterText(parameters);
    const int n = int(m_queue.size());
    // A position outside the queue means the end.
    const int pos = position < 0 || position > n ? n : position;
    // Tells whether the entry at an index is the same command; for address updates the text must
    // match too.
    const auto gleich = [&](int i) {
        if (i < 0 || i >= n || m_queue[std::size_t(i)].Command != command)
            return false;
        return command != cmdUpdateGeoLocations || m_queue[std::size_t(i)].Parameters == text;
    };
    // Only the two neighbours of the insert position are compared. Appending a refresh to a queue
    // that ends in a refresh is rejected; with a deletion between them both stay.
    if ((command == cmdLoadDevices || command == cmdRefreshDisplay || command == cmdCloseMonitor ||
         command == cmdUpdateGeoLocations) &&
        (gleich(pos) || gleich(pos - 1))) {
        trace(QStringLiteral("duplicate Command \"") + MonitorCommandName(command) +
                  QStringLiteral("\" rejected"),
              3);
        return false;
    }
    m_queue.insert(m_queue.begin() + pos, TQueuedCommand{command, text});
    return true;
}

bool MonitorCommandQueue::Take(TQueuedCommand &command)
{
    if (m_queue.empty())
        return false;
    command = m_queue.front();
    m_queue.erase(m_queue.begin());
    return true;
}
