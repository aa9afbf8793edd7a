#pragma once

// The export flags of a finished export: each remembered row ("kind;ID" of the export key
// list) gets the flag column of its kind and the variant set to 9, one statement per row,
// inside the run's transaction.

#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;

namespace DrovanaExp {

/**
 * The table and flag column a remembered kind sets in a variant, as "Table.ExportN"; empty
 * when the kind sets nothing there (kinds 15 and 16, variant 5, unknown kinds). The rows the
 * reading runs remember (kinds 1, 2, 10 and 12) set the variant's own column.
 */
QString KennzeichenSpalte(int art, int variante);

/** What the update reports to the window. */
struct KennzeichenRueckmeldung
{
    /** Asked after every entry: true ends the update as cancelled. */
    std::function<bool()> abbruch;
    /** The window's message processing, at most every 250 ms. */
    std::function<void()> pumpe;
    /** The progress: maximum once (entries - 1), then every step. */
    std::function<void(int maximum)> start;
    std::function<void()> schritt;
    /** A protocol line. */
    std::function<void(const QString &)> protokoll;
    /** The status panel. */
    std::function<void(int art, const QString &text)> status;
};

/** How an update ended. */
enum class KennzeichenErgebnis {
    Gesetzt,     ///< every flag that was due is set (also: none were due)
    Abgebrochen, ///< the user cancelled; the caller rolls back
    Fehler,      ///< a statement failed (its text in `fehler`); the caller rolls back
};

/**
 * Sets the flags of the list's entries in text order when `mitKennzeichnung`; writes the
 * "Datenbankaktualisierung" lines and the count of handled entries to the protocol.
 */
KennzeichenErgebnis AktualisiereExportkennzeichen(THvbConnection *verbindung, int variante,
                                                  bool mitKennzeichnung, QStringList schluessel,
                                                  const KennzeichenRueckmeldung &r,
                                                  QString *fehler = nullptr);

} // namespace DrovanaExp
