#pragma once

// The calling side's routines for the records of the scan module (DiscReader.h): allocation,
// defaults and release of the wide texts, the calibration info, the result buffers and the
// options, and the processor flags the module is told about. The caller owns every block it
// allocates here until it calls the matching free routine.

#include "DiscReader.h"

#include <QString>

/** The processor features the options pass on; all false where they cannot be asked for. */
struct TRecCPUFeatures
{
    bool Has3DNow = false;
    bool Has3DNowExt = false;
};

/** Reads the extended feature word (leaf 0x80000001, EDX bits 31 and 30) where there is one. */
TRecCPUFeatures DetectCPUFeatures();

/** Room for capacity + 1 UTF-16 characters and an empty text. */
void AllocWideBuffer(TRecWideBuffer &buffer, int capacity);
/** Copies at most the capacity; true when the whole text fitted (longer texts are cut). */
bool SetWideBufferText(TRecWideBuffer &buffer, const QString &text);
/** The text of a buffer, read up to its terminator or its capacity, whichever comes first. */
QString WideBufferText(const TRecWideBuffer &buffer);
void FreeWideBuffer(TRecWideBuffer &buffer);

/** A zero-filled results record with six zero-filled result buffers. */
TRecDiscResults *NewDiscResults();
/** Zero-fills the six buffers; a null record throws "CalibrateInfo Pointer can't be null!". */
void ClearDiscResults(TRecDiscResults *results);
void FreeDiscResults(TRecDiscResults *results);

/** A zero-filled calibration info with its seven common texts (260, 260, 3, 260, 256, 128, 256). */
TRecCalibrateInfo *NewCalibrateInfo();
/** The six per-disc texts (capacity 1024); a null record throws. */
void InitCalibrateInfo(TRecCalibrateInfo *info);
void FreeCalibrateInfo(TRecCalibrateInfo *info);

/** A zero-filled options record. */
TRecDiscOptions *NewDiscOptions();
/** The defaults and the processor flags; a null record throws "Options Pointer can't be null!". */
void InitDiscOptions(TRecDiscOptions *options);
void FreeDiscOptions(TRecDiscOptions *options);

/** The three records of one call, freed together whatever happens. */
class DiscReaderRecords
{
public:
    /** Allocates and prepares all three (New…, then Init…/Clear…). */
    DiscReaderRecords();
    ~DiscReaderRecords();
    DiscReaderRecords(const DiscReaderRecords &) = delete;
    DiscReaderRecords &operator=(const DiscReaderRecords &) = delete;

    TRecDiscResults *Results = nullptr;
    TRecCalibrateInfo *Info = nullptr;
    TRecDiscOptions *Options = nullptr;
};
