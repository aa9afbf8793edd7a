#pragma once

#include "TCardEmulator.h"

#include <QString>

/**
 * The virtual reader of vsmartcard-vpcd with an emulated card on it, for one test. Tests of
 * several people share the one reader, so the reader is held under an exclusive lock on
 * /tmp/drovana-vpcd.lock from Insert() until the card is removed again.
 */
class TVirtualReader
{
public:
    TVirtualReader();
    ~TVirtualReader();

    /** False when DROVANA_TEST_PCSC names no reader. */
    bool Configured() const { return !m_ReaderName.isEmpty(); }
    QString ReaderName() const { return m_ReaderName; }

    /**
     * Takes the lock, attaches the emulator to the reader and waits until PC/SC reports the
     * card present (SCardGetStatusChange). Returns an empty text or what went wrong.
     */
    QString Insert(TCardEmulator &card);
    /** Detaches the card, waits until PC/SC reports the reader empty and frees the lock. */
    void Remove();

private:
    /** Waits until the reader's state has `wanted` set; returns an empty text or the error. */
    QString WaitForState(unsigned long wanted, int timeoutMs) const;

    QString m_ReaderName;
    int m_Port = 0;
    int m_LockFile = -1;
    TCardEmulator *m_Card = nullptr;
};
