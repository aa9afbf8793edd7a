#pragma once

// What the reorganisation windows share beside their ranges: the translated texts and labels,
// and the run controls below the criteria (protocol, status line with progress, the buttons).

#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QGridLayout;
class QLabel;
class QObject;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;
class ReorgProtocol;
class TDatumEdit;
class TfoAbsBasis;
struct ReorgCriteria;
struct ReorgRange;

/** The text in the user's language. */
QString ReorgText(const char *text);
/** A label with the translated text and the object name. */
QLabel *ReorgLabel(QWidget *parent, const char *name, const char *text);

/**
 * What every reorganisation window fills alike into its run's criteria: the window's tenant,
 * user and the program folder, the period of `zeitraum` from `von` to `bis`, and the captions
 * of the window, of its criteria box `vorgaben` and of the period.
 */
void FillReorgCriteria(ReorgCriteria &in, const TfoAbsBasis &window, const QGroupBox &vorgaben,
                       const QCheckBox &zeitraum, const TDatumEdit &von, const TDatumEdit &bis);
/**
 * The period row `row` of a criteria grid in the columns of the range rows: `box`, the "von"
 * label and date in columns 1 and 2, the "bis" label and date in columns 5 and 6.
 */
void AddReorgPeriodRow(QGridLayout *grid, int row, QWidget *box, QLabel *von, TDatumEdit *vonDatum,
                       QLabel *bis, TDatumEdit *bisDatum);
/** The criteria box "Vorgaben" (gbVorgaben) of `page`, added to its `layout`. */
QGroupBox *AddReorgCriteriaBox(QWidget *page, QVBoxLayout *layout);
/** Both dates of the period at today. */
void SetReorgPeriodToday(TDatumEdit &von, TDatumEdit &bis);
/** Checks the range and the period; the errors at their controls. True without errors. */
bool CheckReorgCriteria(TfoAbsBasis &window, const ReorgRange &range, const QCheckBox &zeitraum,
                        TDatumEdit &von, const TDatumEdit &bis);

/** The protocol, the hidden status line and the buttons "Daten auswählen", start and cancel. */
struct ReorgRunControls
{
    QPlainTextEdit *edProtokoll = nullptr;
    QFrame *paStatus = nullptr;
    QLabel *paStatusText = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbrechen = nullptr;

    /** Adds protocol and status line to `layout` of `page`, the buttons to `buttonPanel`. */
    void Build(QWidget *page, QVBoxLayout *layout, QWidget *buttonPanel);

    /** The buttons call `auswahl`, `start` and `abbrechen` (in `context`'s life). */
    void Connect(QObject *context, const std::function<void()> &auswahl,
                 const std::function<void()> &start, const std::function<void()> &abbrechen);
    /** A run's protocol into the protocol view, its progress into the bar, events in between. */
    void Follow(ReorgProtocol &protocol, std::function<void(int)> &onProgress,
                std::function<void()> &processEvents);
    /**
     * The choice of the data: `count` counts them under the wait cursor; start only with any,
     * none is reported (111) to `window`.
     */
    int Choose(TfoAbsBasis &window, const std::function<int()> &count);
    /**
     * A run over `count` rows under the wait cursor: criteria and buttons but cancel off and the
     * status shown while `run` works; then the status hidden, criteria and choice back, start
     * and cancel off.
     */
    void Run(QWidget *criteria, int count, const QString &statusText,
             const std::function<void()> &run);
};
