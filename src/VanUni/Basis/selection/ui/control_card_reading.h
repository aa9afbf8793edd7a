#pragma once

#include <functional>

class TfoAbsBasis;
class THvbConnection;

/**
 * The reading of a control or company card in the card reader with the storing of its control
 * activities: the import area offers it at start-up, the control-card windows of the master
 * data use it (their libraries know nothing of each other).
 */
class ControlCardReading
{
public:
    /** Chooses (or creates) the card row of a card kind over the opener; 0 when none. */
    using Chooser = std::function<int(TfoAbsBasis &opener, int kartentyp)>;
    /**
     * Reads the card over `opener` and stores its control activities for the card row
     * `kartenID` (0: `chooser` gives the row after the read); gives the row it stored to, or
     * `kartenID` when nothing was stored.
     */
    using Reader = std::function<int(TfoAbsBasis &opener, THvbConnection *connection, int kartenID,
                                     const Chooser &chooser)>;

    static void SetReader(Reader reader);
    /** The reader set at start-up; unset when no area offers one. */
    static Reader GetReader();
};
