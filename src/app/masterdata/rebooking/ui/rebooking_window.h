#pragma once

// What the two rebooking windows share: the buttons to check, start and cancel, the protocol
// of the run, its status line, the check for other users, the counts of the statistic, and
// the start and end of a run with its session.

#include "fo_AbsBasis.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class THvbConnection;
class tuBenutzer;
struct RebookingCounts;
struct RebookingResult;
struct RebookingSession;

/** The base of the rebooking windows of a driver and between tenants. */
class TfoUmbuchenBasis : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    ~TfoUmbuchenBasis() override;

    /** The logged-in user with his tenants (not owned). */
    const tuBenutzer *BenutzerTabelle = nullptr;
    /** True after a committed run: the opener searches its list again. */
    bool Ausgefuehrt = false;

    virtual void bbPruefenClick() = 0;
    virtual void bbStartClick() = 0;
    /** Asks "(267)" while a run goes and, on Yes, stops it at its next step. */
    void bbAbbrechenClick();
    QStringList Protokoll() const;

protected:
    /** The buttons with the start's tool tip (`startBereit`: enabled before a check). */
    explicit TfoUmbuchenBasis(const WindowSession &session, QWidget *parent,
                              THvbConnection *connection, const char *startHinweis,
                              bool startBereit);

    /** A German text in the language of the program. */
    static QString Tr(const char *german);
    /** A read-only line of the shown data, named `name`. */
    static QLineEdit *Feld(QWidget *parent, const char *name);
    /** A date in the date format of the settings; empty without one. */
    static QString DatumText(double d);

    /** The archive place of the user's settings. */
    void leseArchivModus();
    /** No other user may be logged in: the error otherwise. */
    void pruefeAndereBenutzer();
    void zeile(const QString &text);
    /** The statistic's first line: now and "Umbuchungsstatistik:". */
    void statistikKopf();
    /** A count of the statistic: the number four wide and its text. */
    void zaehlerZeile(int anzahl, const char *text);
    /** The days' count with their period. */
    void tageZeilen(const RebookingCounts &n);
    /** The session of a run for `benutzer`, its lines into the protocol. */
    RebookingSession sitzung(const tuBenutzer *benutzer);
    /** The start of a run: the buttons but cancel off, the status shown, the protocol's head. */
    void laufBeginn();
    /** The end of a run: the buttons back, the outcome told. */
    void laufEnde(const RebookingResult &ergebnis);

    THvbConnection *m_connection;
    int m_archivModus = 0;
    bool m_abbrechen = false;
    bool m_laeuft = false;

    QPlainTextEdit *edProtokoll = nullptr;
    /** Shown during a run: its text, the bar of the run's steps and that of the step's rows. */
    QWidget *paStatus = nullptr;
    QLabel *paStatusText = nullptr;
    QProgressBar *pbFortschrittGesamt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbPruefen = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbrechen = nullptr;
};
