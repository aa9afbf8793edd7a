#pragma once

// The about box: program and database versions, serial number and computer, operating
// system, the database in use and its location, the chart-disc scan library, a clock.

#include "fo_AbsBasis.h"

class QLabel;
class QPushButton;
class QTimer;

/** The revision of the program's sources (a constant of the build). */
const char *ProgrammRevision();

/** About box "DRO|VANA Info [06010]". */
class TfoInfo : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    /** The window showing the program version text `programmVersion` the opener hands over. */
    explicit TfoInfo(const WindowSession &session, const QString &programmVersion,
                     QWidget *parent = nullptr);

    /** Database kind names by the kind of the database parameters. */
    static QString DatenbankartName(int kind);

    /** Fills the panels (FillPanels) and shows the window modally. */
    int Execute() override;
    /**
     * Fills the panels without showing the window; "Updateinformationen" shows only with
     * release notes beside the program and the German user interface.
     */
    void FillPanels();

    QTimer *UhrzeitTimer = nullptr;

    void UhrzeitTimerTimer();
    /** "Updateinformationen": the release notes beside the program, modal over the box. */
    void bbUpdateinformationenClick();

private:
    const QString m_programmVersion;

    QPushButton *bbUpdateinformationen = nullptr;
    QLabel *paVersion = nullptr;
    QLabel *paSerienNr = nullptr;
    QLabel *paWindowsVersion = nullptr;
    QLabel *paDatenbank = nullptr;
    QLabel *paDBPfad = nullptr;
    QLabel *paDiscReaderVersion = nullptr;
    QLabel *laDiscReaderVersion = nullptr;
};
