#pragma once

// One running main program per installation: lock files held while the program runs, and a
// local socket through which a second start asks the running one to close ("/CloseAll").

#include <QObject>
#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLockFile;

/**
 * The single-instance guard of the main program. The lock is keyed on the settings file's
 * identity, not on the spelling of its path: on its path as resolved at start (symbolic links
 * followed), on the file itself (device and inode, so a hard link to it is the same
 * installation) and on its folder's identity with its name (so the installation stays one while
 * the file is replaced by a save, or before it exists). The running instance records the path it
 * resolved: a name linked to the file after a save has replaced it is found through that path.
 * Both locks and the socket lie in a folder of the user's own (PrivateUserFolder), where no other
 * local user can create a name first.
 */
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    /** Requests a running instance receives over the socket. */
    enum TAnfrage { CloseMain, CloseMessage, ShowMain };

    /** name: the program's internal name ("DRO|VANA"); schluessel: the settings file. */
    TSingleInstance(const QString &name, const QString &schluessel, QObject *parent = nullptr);
    ~TSingleInstance() override;

    /**
     * Takes the lock; false when another process holds it (a second instance) or when the
     * user's folder for it is refused (ErrorText() then says why).
     */
    bool Erwerben();
    /** Releases the lock and stops listening. */
    void Freigeben();
    bool Gehalten() const;
    /** Why the lock could not be taken at all; empty when another instance holds it. */
    QString ErrorText() const { return m_fehler; }

    /** Listens for requests of later starts; the handler runs in the main thread. */
    bool Lauschen(std::function<void(TAnfrage)> handler);

    /**
     * The "/CloseAll" handling of a second instance: asks the running instance to close its
     * main window for up to 1 second, then its message dialogs for up to 3 seconds, then the
     * main window again for up to 30 seconds, every 100 ms, and stops as soon as the running
     * instance has ended (its lock is free). True when it has ended.
     */
    bool closeRunningInstance(int sekundenHaupt1 = 1, int sekundenMeldung = 3,
                              int sekundenHaupt2 = 30);

    /** Asks the running instance to bring its main window to the front; true when sent. */
    bool requestShowMain() { return sendRequest(ShowMain); }
    /** Asks the running instance to close its main window once; true when sent. */
    bool requestCloseMain() { return sendRequest(CloseMain); }

    /** The lock files (one per identity key); empty when the folder was refused. */
    QStringList LockDateien() const { return m_lockDateien; }

private:
    bool sendRequest(TAnfrage anfrage);
    bool InstanzBeendet();

    QString m_fehler;
    QString m_pfadDatei; // the record of the resolved path, while the lock is held
    QByteArray m_pfad;   // the settings file's path as resolved at start
    QStringList m_lockDateien;
    QStringList m_serverNamen;
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    std::vector<QLocalServer *> m_server;
    std::function<void(TAnfrage)> m_handler;
    int m_pinnedFile = -1;
};

/** The command line switch "/CloseAll" (whole argument, any case). */
bool HatSchalter(const QStringList &argumente, const QString &schalter);
