#pragma once

// One running main program per installation: a lock file held while the program runs, and a
// local socket through which a second start asks the running one to close ("/CloseAll").

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

/**
 * The single-instance guard of the main program. The lock file and the socket are named after
 * the program's internal name and the settings file, so that each installation (each settings
 * file) runs once per user.
 */
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    /** Requests a running instance receives over the socket. */
    enum TAnfrage { CloseMain, CloseMessage };

    /** name: the program's internal name ("DRO|VANA"); schluessel: what tells installations apart.
     */
    TSingleInstance(const QString &name, const QString &schluessel, QObject *parent = nullptr);
    ~TSingleInstance() override;

    /** Takes the lock; false when another process holds it (a second instance). */
    bool Erwerben();
    /** Releases the lock and stops listening. */
    void Freigeben();
    bool Gehalten() const;

    /** Listens for requests of later starts; the handler runs in the main thread. */
    bool Lauschen(std::function<void(TAnfrage)> handler);

    /**
     * The "/CloseAll" handling of a second instance: asks the running instance to close its
     * main window for up to 1 second, then its message dialogs for up to 3 seconds, then the
     * main window again for up to 30 seconds, every 100 ms, and stops as soon as the running
     * instance has ended (its lock is free). True when it has ended.
     */
    bool SchliesseLaufendeInstanz(int sekundenHaupt1 = 1, int sekundenMeldung = 3,
                                  int sekundenHaupt2 = 30);

    QString LockDatei() const { return m_lockDatei; }
    QString ServerName() const { return m_serverName; }

private:
    bool SendeAnfrage(TAnfrage anfrage);
    bool InstanzBeendet();

    QString m_lockDatei;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void(TAnfrage)> m_handler;
};

/** The command line switch "/CloseAll" (whole argument, any case). */
bool HatSchalter(const QStringList &argumente, const QString &schalter);
