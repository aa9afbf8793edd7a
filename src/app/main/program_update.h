#pragma once

// The copy-in of a newer program version that an administrator has put into the database
// folder. A file is copied only when its detached signature ("<file>.sig", a raw Ed25519
// signature of the whole file) verifies against the maker's public key: anyone who can write
// into a shared database folder could otherwise make every workstation run his program.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

/**
 * The public key (32 bytes) that program files are checked against: the setting
 * System/ProgrammSchluessel (base64) when it holds a key of the right length, else the key built
 * into the program.
 */
QByteArray ProgrammPublicKey();

/** The key built into the program (base64 of the 32 bytes). */
QString EingebauterProgrammSchluessel();

/** True when signatur is a valid Ed25519 signature of daten under publicKey. */
bool SignaturGueltig(const QByteArray &daten, const QByteArray &signatur,
                     const QByteArray &publicKey);

/** True when the file has a "<file>.sig" beside it that verifies against the key. */
bool DateiSigniert(const QString &datei, const QByteArray &publicKey);

/** What UpdateProgramFromDBDir did. */
enum TUpdateErgebnis {
    UpdateKeins = 0,         // no newer program found, or the user declined
    UpdateKopiert = 1,       // the newer program was copied in: restart
    UpdateNichtSigniert = 2, // a newer program lies there, but its signature does not verify
    UpdateFehler = 3,        // copying failed; the program in place is unchanged
};

/**
 * Copies a newer program version of the database folder over the running program, with the
 * further files of the list (";"-separated names, each beside the program in the database
 * folder; missing ones are skipped). Every file copied must carry a valid signature; one file
 * without it stops the whole update. frage asks the user (the message text, with the folder);
 * empty: no question. Files are written beside their target first and renamed into place, so a
 * failed copy leaves the old program working.
 */
TUpdateErgebnis UpdateProgramFromDBDir(const QString &version, const QString &meldung,
                                       const QString &dateiliste,
                                       const std::function<bool(const QString &)> &frage,
                                       QString *fehler = nullptr);

/**
 * The same with the candidate and the target named (the running program's file); used by
 * UpdateProgramFromDBDir and by tests.
 */
TUpdateErgebnis copyNewProgram(const QString &kandidat, const QString &ziel,
                               const QStringList &weitereDateien, const QByteArray &publicKey,
                               QString *fehler = nullptr);
