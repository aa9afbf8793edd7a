// Loaded into "drovana_exp" when EXP_PROBE_REPORT names a report file: every 20 ms it writes one
// line per window it sees for the first time ("WINDOW <objectName>" with, for the settings
// dialog, whether the start timer has ticked yet), the text of each message box ("MESSAGE
// <text>") which it then answers with its first button, and "MAIN" once the main window stands.
// With EXP_PROBE_CANCEL the settings dialog is closed unchanged; the countdown of an automatic
// run is never answered.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

class Probe final : public QObject
{
public:
    explicit Probe(const QString &report) : QObject(qApp), m_file(report)
    {
        m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        auto *t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { tick(); });
        t->start(20);
    }

private:
    void line(const QString &text)
    {
        m_file.write(text.toUtf8() + '\n');
        m_file.flush();
    }

    void tick()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || m_seen.contains(w))
                continue;
            m_seen.insert(w);
            QString extra;
            if (w->objectName() == QLatin1String("foDROVANA_EXP_Einstellungen")) {
                const QWidget *main = w->parentWidget();
                const QTimer *start =
                    main ? main->findChild<QTimer *>(QStringLiteral("tiAutoStart")) : nullptr;
                extra = start && start->isActive() ? QStringLiteral(" timer=running")
                                                   : QStringLiteral(" timer=waiting");
            }
            line(QStringLiteral("WINDOW ") + w->objectName() + extra);
            if (w->objectName() == QLatin1String("foDROVANA_EXP_Main"))
                line(QStringLiteral("MAIN"));
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered)
            return;
        // The countdown of an automatic run is left to run out.
        if (modal->objectName() == QLatin1String("foDROVANA_EXP_AutoStartDialog"))
            return;
        if (modal->objectName() == QLatin1String("foDROVANA_EXP_Einstellungen")) {
            if (qEnvironmentVariableIsSet("EXP_PROBE_CANCEL")) {
                m_answered = modal;
                if (auto *d = qobject_cast<QDialog *>(modal))
                    d->reject();
            }
            return;
        }
        QStringList texte;
        for (const QLabel *l : modal->findChildren<QLabel *>())
            if (!l->text().isEmpty())
                texte << l->text();
        const QList<QAbstractButton *> knoepfe = modal->findChildren<QAbstractButton *>();
        if (knoepfe.isEmpty() && texte.isEmpty())
            return;
        m_answered = modal;
        line(QStringLiteral("MESSAGE ") + texte.join(QLatin1Char('|')));
        for (QAbstractButton *b : knoepfe)
            if (b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    }

    QFile m_file;
    QSet<QWidget *> m_seen;
    QWidget *m_answered = nullptr;
};

void start()
{
    const QString report = qEnvironmentVariable("EXP_PROBE_REPORT");
    if (report.isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    new Probe(report);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
