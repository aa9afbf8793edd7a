#pragma once

// The two serial-change dialogs of the automatic print: the drivers' switch and date of the
// last print [05501], and the printer of the download terminals [05502].

#include "fo_AbsBasis.h"
#include "fo_AutoDruck_liste.h"

#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class THvbConnection;
struct AutoDruckLauf;

/** What both dialogs share: the status panel, the progress bar, the protocol and the run. */
class TfoAutoDruckSerienBasis : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoAutoDruckSerienBasis(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection, const QString &caption,
                                     const QString &name);

    /** The protocol lines of the last run. */
    QStringList Protokoll() const;
    /** "Ändern": checks, asks and runs. */
    void bbSerienUpdateClick();
    void bbAbbruchClick();

protected:
    /** The check before the run: the message and its control, or an empty text. */
    virtual std::pair<QString, QWidget *> Pruefe() const = 0;
    /** The protocol header of the run. */
    virtual QStringList Kopf() const = 0;
    /** The change of the rows (abort asked before each). */
    virtual AutoDruckLauf Lauf(const std::function<bool()> &abbruch) = 0;
    virtual int Zeilen() const = 0;
    /** After the run, also after a failure. */
    virtual void NachLauf() {}
    void SetzeStatus(int art, const QString &text);

    THvbConnection *m_connection;
    QWidget *rsAuswahl = nullptr;
    QPushButton *bbSerienUpdate = nullptr;
    QPushButton *bbAbbruch = nullptr;

private:
    QTabWidget *pcDaten = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QTextEdit *meProtokoll = nullptr;
    bool m_abbruch = false;
};

/** [05501]: switches the automatic print and sets the last print of the listed drivers. */
class TfoAutoDruckSerienEdit final : public TfoAutoDruckSerienBasis
{
    Q_OBJECT
public:
    /** The drivers to change: one row of the list or all of them. */
    explicit TfoAutoDruckSerienEdit(const WindowSession &session, QWidget *parent,
                                    THvbConnection *connection, std::vector<AutoDruckFahrer> fahrer,
                                    std::function<QDateTime()> jetzt = {});
    ~TfoAutoDruckSerienEdit() override;
    int Execute() override;

protected:
    std::pair<QString, QWidget *> Pruefe() const override;
    QStringList Kopf() const override;
    AutoDruckLauf Lauf(const std::function<bool()> &abbruch) override;
    int Zeilen() const override { return int(m_fahrer.size()); }
    void NachLauf() override;

private:
    void Freigeben();

    std::vector<AutoDruckFahrer> m_fahrer;
    std::function<QDateTime()> m_jetzt;
    QGroupBox *rgDatum = nullptr;
    QButtonGroup *m_datum = nullptr;
    QDateTimeEdit *edDatum = nullptr;
    QGroupBox *rgAutoEnable = nullptr;
    QButtonGroup *m_autoEnable = nullptr;
};

/** [05502]: assigns an installed printer to the listed terminals, or removes it. */
class TfoPrinterAssociationSerienEdit final : public TfoAutoDruckSerienBasis
{
    Q_OBJECT
public:
    explicit TfoPrinterAssociationSerienEdit(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection,
                                             std::vector<AutoDruckTerminal> terminals);
    ~TfoPrinterAssociationSerienEdit() override;
    int Execute() override;

protected:
    std::pair<QString, QWidget *> Pruefe() const override;
    QStringList Kopf() const override;
    AutoDruckLauf Lauf(const std::function<bool()> &abbruch) override;
    int Zeilen() const override { return int(m_terminals.size()); }

private:
    std::vector<AutoDruckTerminal> m_terminals;
    QGroupBox *gbStatus = nullptr;
    QComboBox *cbPrinter = nullptr;
    QCheckBox *cbDeletePrinter = nullptr;
};
