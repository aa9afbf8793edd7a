#include "upGPSData.h"

#include "settings_file.h"
#include "upConsoleTools.h"
#include "upProcListCls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QThread>

#include <array>

namespace {

/** Tested from the last entry to the first. */
const std::array<const char *, 3> Prefixe = {"Reading device", "Read params", "Erasing"};

} // namespace

QString UnquoteText(const QString &text, QChar quote)
{
    const QString t = text.trimmed();
    QString ergebnis;
    if (t.startsWith(quote)) {
        for (qsizetype i = 1; i < t.size(); ++i) {
            if (t[i] == quote) {
                if (i + 1 < t.size() && t[i + 1] == quote) {
                    ergebnis += quote;
                    ++i;
                    continue;
                }
                break;
            }
            ergebnis += t[i];
        }
    }
    if (ergebnis.isEmpty() && t.size() > 2)
        return t;
    return ergebnis;
}

void TGPSProgressParser::Feed(const QByteArray &text)
{
    m_rest += text;
    qsizetype start = 0;
    for (;;) {
        // A spinner has no line end: a backspace and the turning sign form a line of their own.
        if (m_rest.size() - start >= 2 && m_rest[start] == '\b') {
            Line(QString::fromLatin1(m_rest.mid(start, 2)));
            start += 2;
            continue;
        }
        qsizetype ende = -1;
        for (qsizetype i = start; i < m_rest.size(); ++i)
            if (m_rest[i] == '\n' || m_rest[i] == '\r' || (m_rest[i] == '\b' && i > start)) {
                ende = i;
                break;
            }
        if (ende < 0)
            break;
        Line(QString::fromLocal8Bit(m_rest.mid(start, ende - start)));
        start = m_rest[ende] == '\b' ? ende : ende + 1;
    }
    m_rest.remove(0, start);
    if (m_rest.size() > 4096) // a line without end never grows without bound
        m_rest.clear();
}

void TGPSProgressParser::Line(const QString &line)
{
    int prefix = -1;
    for (int i = int(Prefixe.size()) - 1; i >= 0; --i)
        if (line.startsWith(QLatin1String(Prefixe[size_t(i)]), Qt::CaseInsensitive)) {
            prefix = i;
            break;
        }
    const bool spinner = line.size() == 2 && line[0] == QLatin1Char('\b') &&
                         QStringLiteral("-/\\|").contains(line[1]);
    if (prefix == 2)
        Aktivitaet = 0;
    if (prefix == 0) {
        const QString rest = line.mid(qsizetype(qstrlen(Prefixe[0])));
        Geraetetext = UnquoteText(UnquoteText(rest, QLatin1Char('\'')), QLatin1Char('"'));
    } else if (prefix == 1) {
        QString rest = line;
        for (;;) {
            const qsizetype p = rest.indexOf(QLatin1Char('%'));
            if (p <= 0)
                break;
            qsizetype a = p;
            while (a > 0 && (rest[a - 1].isDigit() || rest[a - 1] == QLatin1Char('.')))
                --a;
            bool ok = false;
            const double wert = rest.mid(a, p - a).toDouble(&ok);
            Werte.push_back(ok ? wert : -1.0);
            rest = rest.mid(p + 1);
        }
    } else if (prefix == 2 || spinner) {
        ++Aktivitaet;
        Werte.push_back(-(Aktivitaet * 100.0) / (Aktivitaet + 2));
    }
}

// ---------------------------------------------------------------------------------------------

TGPSData::TGPSData() : m_process(std::make_unique<TConsoleProcess>())
{
    Programm = ReadIniString(QStringLiteral("GPS"), QStringLiteral("GPSBabel"),
                             QStringLiteral("/usr/bin/gpsbabel"));
    m_process->SetShowWindow(false);
    m_process->SetHookIO(true);
    m_process->OnStdOut = [this](const QByteArray &t) { ausgabe(t); };
    m_process->OnStdErr = [this](const QByteArray &t) { ausgabe(t); };
}

TGPSData::~TGPSData() = default;

QStringList TGPSData::ReadArguments(const QString &format, const QString &port, bool erase,
                                    const QString &file)
{
    return {QStringLiteral("-r"),
            QStringLiteral("-t"),
            QStringLiteral("-w"),
            QStringLiteral("-D"),
            QStringLiteral("2"),
            QStringLiteral("-i"),
            erase ? format + QStringLiteral(",erase") : format,
            QStringLiteral("-f"),
            port,
            QStringLiteral("-o"),
            QStringLiteral("nmea,date"),
            QStringLiteral("-F"),
            file};
}

QStringList TGPSData::EraseArguments(const QString &format, const QString &port)
{
    return {QStringLiteral("-D"), QStringLiteral("2"),
            QStringLiteral("-i"), format + QStringLiteral(",erase_only"),
            QStringLiteral("-f"), port};
}

void TGPSData::ausgabe(const QByteArray &text)
{
    m_parser.Feed(text);
    const std::vector<double> werte = std::move(m_parser.Werte);
    m_parser.Werte.clear();
    if (m_progress)
        for (double w : werte)
            m_progress(this, w);
    m_rest = m_timeout; // the time-out bounds silence, not the whole run
}

bool TGPSData::lauf(const QStringList &arguments, int timeoutMs)
{
    m_fehler.clear();
    m_parser = TGPSProgressParser();
    m_timeout = m_rest = timeoutMs;
    // A run of this very program left over from an earlier import holds the logger's port:
    // it is ended first. Only that program file of this user matches, nothing else.
    TProcList().EndProcess(Programm, 10000);
    m_process->SetProgram(Programm);
    m_process->SetArguments(arguments);
    m_process->SetCurrentDir(QCoreApplication::applicationDirPath());
    if (m_progress)
        m_progress(this, 0);
    if (!m_process->Start()) {
        m_fehler = m_process->ErrorText();
        return false;
    }
    while (m_process->Running() && m_rest > 0) {
        QThread::msleep(10);
        m_rest -= 10;
        QCoreApplication::processEvents();
    }
    if (m_process->Running()) {
        m_process->Terminate(0);
        while (m_process->Running())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return false;
    }
    return true;
}

bool TGPSData::ReadLogger(const QString &format, const QString &port, int timeoutMs, bool erase,
                          QByteArray &stream)
{
    QTemporaryFile datei(QDir::temp().filePath(QStringLiteral("GPSData_XXXXXX")));
    if (!datei.open()) {
        m_fehler = datei.errorString();
        return false;
    }
    datei.close();
    bool ok = lauf(ReadArguments(format, port, erase, datei.fileName()), timeoutMs) &&
              m_process->ExitCode() == 0;
    if (ok) {
        QFile f(datei.fileName());
        ok = f.open(QIODevice::ReadOnly);
        if (ok)
            stream += f.readAll();
        if (m_progress)
            m_progress(this, 100);
    }
    return ok; // the temporary file goes with `datei`
}

bool TGPSData::EraseLogger(const QString &format, const QString &port, int timeoutMs)
{
    const bool ok = lauf(EraseArguments(format, port), timeoutMs);
    if (m_progress)
        m_progress(this, 100);
    return ok;
}
