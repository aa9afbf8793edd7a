#pragma once

// Reading the number of an RFID tag without a window: the card UID that a contactless PC/SC
// reader gives for GET DATA (PC/SC interoperability standard, volume 3, 3.2.2.1.3), shown as
// upper-case hexadecimal.

#include <QByteArray>
#include <QString>

class TCTApi;

/** GET DATA for the card UID: class FF, instruction CA, P1 P2 00 00, Le 00 (all bytes). */
QByteArray RfidUidKommando();
/** The receive buffer the UID is read into; a longer answer is refused. */
constexpr int RfidAntwortPuffer = 127;

/**
 * The UID in a GET DATA answer: the answer without its two status bytes when it ends with
 * 90 00. Empty when the answer is shorter than the status, ends with another status, holds no
 * UID or is longer than the receive buffer.
 */
QByteArray RfidUidAusAntwort(const QByteArray &antwort);
/** The number shown and stored: two upper-case hexadecimal digits per byte, no separators. */
QString RfidNummer(const QByteArray &uid);

/**
 * Connects to the card in the reader at `port` (1-based), asks for its UID and disconnects.
 * Empty when there is no reader, no card, or the answer gives no UID.
 */
QString readRfidNumber(TCTApi &api, int port);
