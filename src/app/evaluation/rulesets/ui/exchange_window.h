#pragma once

// What the import and export windows of rule sets and texts share: the file choice on the left,
// options and statistics on the right, a status line, a progress bar and the start button.

#include "fo_AbsBasis.h"

#include <QList>

#include <array>

class ExchangeFileChooser;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class THCheckBox;
class THvbConnection;
struct TAZKExportErgebnis;
struct TAZKMeldung;

class ExchangeWindow : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    ~ExchangeWindow() override;

    void SetStatus(int art, const QString &text);

protected:
    explicit ExchangeWindow(const WindowSession &session, QWidget *parent,
                            THvbConnection *connection, const QString &name, const QString &titel,
                            const QString &startText);

    /** The right column: the window adds its options and statistics here, top to bottom. */
    QVBoxLayout *Rechts() const { return m_rechts; }
    /**
     * Only a system administrator (level 9000) may start a run; anyone else gets `verweigert`
     * as status and error and a disabled start button. True when a run may start.
     */
    bool checkRights(const QString &verweigert);
    /** Clears the errors; (341) without an existing folder, with `mitDatei` (342) without a file.
     */
    void checkSelection(bool mitDatei);
    /** Locks the controls during a run (start, close, file choice); windows add their own. */
    virtual void sperren(bool gesperrt);
    /** Start of a run: wait cursor, controls locked, `status` shown, progress running. */
    void BeginneLauf(const QString &status);
    /** End of a run: progress full, controls free, the errors listed, the last one as status. */
    void finishRun(const QList<TAZKMeldung> &fehler);

    THvbConnection *m_connection;

private:
    QVBoxLayout *m_rechts = nullptr;

protected:
    ExchangeFileChooser *gbAuswahl = nullptr;
    QGroupBox *gbStatistik = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbStart = nullptr;
};

/**
 * What the exports of rule sets and of texts add: the option to encrypt the file, the statistic
 * of the first kind, the parameters and the total, the folder "Export" of the program data to
 * start in, and the outcome of a run shown.
 */
class ExportWindow : public ExchangeWindow
{
    Q_OBJECT
public:
    ~ExportWindow() override;

protected:
    using ExchangeWindow::ExchangeWindow;

    /** The group "Optionen" with the ticked "Exportdatei verschlüsseln" in the right column. */
    void baueOptionen();
    /** The statistic in the right column; its first row `zeile0` with the field `name0`. */
    void baueStatistik(const QString &zeile0, const QString &name0);
    /** On show: the export folder (else the program data), the rights checked. */
    void zeigeExportAuswahl();
    /** The start of a run: the statistic at 0, `status` shown. */
    void beginneExport(const QString &status);
    /** The counts of a run, the folder listed again, the run's end. */
    void zeigeErgebnis(const TAZKExportErgebnis &ergebnis);
    void sperren(bool gesperrt) override;
    bool verschluesseln() const;

private:
    THCheckBox *cbVerschluesseln = nullptr;
    std::array<QLineEdit *, 3> m_statistik{};
};

/** A box named `name` with the text `text` in `parent`, added to `layout`. */
THCheckBox *buildExchangeCheckBox(QWidget *parent, QVBoxLayout *layout, const char *name,
                                  const QString &text);

/** The disabled group "Statistik" of an export: rows `zeile0`, "Parameter" and "Gesamt". */
QGroupBox *buildExportStatistics(QWidget *parent, const QString &zeile0, const QString &name0,
                                 std::array<QLineEdit *, 3> &felder);
