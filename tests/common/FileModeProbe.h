#pragma once
// A probe of what a run of the programs leaves on disk: every file and folder it created below
// the folders it was given, with its mode, and which of them hold downloads, database rows or
// secrets while another local user could read them.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace FileModeProbe {

/** What marks a file's content as personal data or a secret. */
struct Markers
{
    /** Whole downloads (card and vehicle-unit files): a copy holds a run of their bytes. */
    QList<QByteArray> Downloads;
    /** Texts of database rows that only the data bring (a driver's name, a card number). */
    QList<QByteArray> Rows;
    /** Passwords and keys given to the programs. */
    QList<QByteArray> Secrets;
};

/** One file or folder a run created. */
struct Entry
{
    QString Path;      ///< below its root
    unsigned Mode = 0; ///< the permission bits (07777)
    bool Folder = false;
    QString Holds;        ///< "download", "database", "database rows", "secret" or empty
    bool Exposed = false; ///< another local user can read it: the bits of every folder above
                          ///< it below the root and its own let him
};

/**
 * The probe of some folders (the roots): made before the run, it remembers what they hold; after
 * it, Created() lists what is new. A root itself counts as open to every user (an installation
 * folder usually is), so that only the modes the programs chose decide.
 */
class Probe
{
public:
    explicit Probe(const QStringList &roots);

    /** What the run created below the roots, each with its mode and what it holds. */
    QList<Entry> Created(const Markers &markers) const;

    /** One line per entry: mode, kind and path; the exposed ones marked. */
    static QString Listing(const QList<Entry> &entries);
    /** The lines of the entries that hold personal data or secrets and are exposed. */
    static QStringList Exposed(const QList<Entry> &entries);

private:
    QStringList m_roots;
    QSet<QString> m_before;
};

/** What a file's bytes hold by the markers (see Entry::Holds); empty for nothing known. */
QString Classify(const QString &path, const Markers &markers);

} // namespace FileModeProbe
