#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class THvbConnection;
class TDTGDaten;

/**
 * What the window that reads a tachograph card in the PC/SC reader decides: the check of the
 * configured reader, the read into the holder's card object, the card download file in the
 * user's temporary folder, its load as origin 3 and whether it may be archived.
 */
class CardReaderImport
{
public:
    CardReaderImport(TDTGDaten &halter, THvbConnection *connection);

    QString Benutzer;
    /** 0 driver and workshop cards, 1 control and company cards. */
    int Modus = 0;
    QString Leser;
    QStringList Fehler;

    /** The card download file of the user: temp folder of the user, "CR_Download.DDD". */
    static QString TempKartendatei(const QString &benutzer);
    /**
     * Checks the configured reader against the readers PC/SC offers; an empty setting takes the
     * first reader and stores it. False with (168) or (167) in the error list.
     */
    bool PruefeKartenleser();
    /**
     * Reads the card, writes the card file and loads it into the holder (origin 3). False when
     * nothing was loaded; the card's own errors are in the error list.
     */
    bool Auslesen();
    /** Loads the temporary card file into the holder and fills its status record. */
    bool LadeKartendatei();
    /** Held, not archived and without failed signature check. */
    bool ArchivierungErlaubt() const;
    /**
     * Stores the control activities of the held control or company card for the card row
     * `kartenID` of tenant `mandant`: the row of that tenant, card and control time is updated,
     * or a new one inserted; `fortschritt` gets each activity's number and their count. After
     * the last one the held card counts as archived. False, with the table's error in the
     * error list, when a row could not be written (the rows before it stay).
     */
    bool
    SpeichereKontrollkarte(int mandant, int kartenID,
                           const std::function<void(int nummer, int anzahl)> &fortschritt = {});
    /** "Dauer: mm:ss" of the last read. */
    QString Dauer() const { return m_dauer; }
    /** The readers PC/SC offers (default: the card object's list). */
    std::function<QStringList()> Leserliste;
    /** Loads a file into the view (the window's frame); default: the holder's card object. */
    std::function<bool(const QString &datei, QString &fehler)> Loader;

private:
    TDTGDaten &m_halter;
    THvbConnection *m_connection;
    QString m_dauer;
};
