#pragma once

#include "fo_Stammsatzauswahl_logic.h"
#include "fr_AbsBasis.h"

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class THvbConnection;

/**
 * The shared check-list window in which drivers or vehicles are marked for a protocol, an
 * evaluation or a selection of archive files; the marked records come back as one text of IDs.
 */
class TfoStammsatzauswahl final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoStammsatzauswahl(const WindowSession &session, QWidget *parent = nullptr,
                                 THvbConnection *connection = nullptr);
    ~TfoStammsatzauswahl() override;

    /** The selection text: the caller's previous one before Execute, GetAuswahl's after it. */
    QString Auswahl;

    /** 0 drivers, 1 vehicles; sets the caption for those two. */
    void SetAuswahlTyp(int typ);
    /** Every entry marked after filling, whatever Auswahl holds. */
    void SetAlleAuswaehlen(bool value) { m_alleAuswaehlen = value; }
    /** Fills the list and shows the window modally; mrOk after a take-over. */
    int Execute() override;
    /** The selection text of the marked entries (empty when all are marked). */
    QString GetAuswahl();
    /** Adds one entry, marked when Auswahl holds its ID. */
    void AddDatensatz(int id, const QString &text1, const QString &text2);
    bool CheckPlausibilitaet() override;

    /** Marks every entry (tag 1) or none (tag 0). */
    void pmAlleAnClick(int tag);
    void bbUebernahmeClick();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fillList();

    THvbConnection *m_connection;
    int m_typ = 0;
    bool m_alleAuswaehlen = false;
    bool m_schliessen = false;
    std::vector<TObjDatensatz> m_datensaetze;

    QListWidget *lbDaten = nullptr;
    QPushButton *bbUebernahme = nullptr;
    QPushButton *bbAlleAn = nullptr;
    QPushButton *bbAlleAus = nullptr;
    QMenu *pmMarkierungen = nullptr;
    QAction *pmAlleAn = nullptr;
    QAction *pmAlleAus = nullptr;
};

/**
 * The record selection run as every caller runs it: session of `opener`, saved state, type,
 * previous selection, select-all; true on OK with the new text in `auswahl`.
 */
bool chooseMasterRecords(TfoAbsBasis &opener, int typ, QString &auswahl, bool alleAuswaehlen);
