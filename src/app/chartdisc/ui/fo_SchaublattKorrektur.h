#pragma once

#include "fo_AbsBasis.h"

class QListWidget;
class QPushButton;
class THvbConnection;
class TObjSchaublatt;

/**
 * "DRO|VANA Korrektur Schaublatt [02202]": lists the stored activities of one disc; the ticked
 * ones are deleted in one transaction with one logbook row each. When every ticked activity
 * was deleted the window closes with the change flag set; the opener then reloads the disc.
 */
class TfoSchaublattKorrektur : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSchaublattKorrektur(const WindowSession &session, const TObjSchaublatt &schaublatt,
                                    THvbConnection *connection = nullptr,
                                    QWidget *parent = nullptr);
    ~TfoSchaublattKorrektur() override;

    /** True when every ticked activity was deleted. */
    bool Geaendert() const { return m_geaendert; }
    /** Reads the disc's activities into the list. */
    void LadeEreignisse();
    int AnzahlMarkiert() const;
    int AnzahlEintraege() const;
    /** Ticks or unticks the entry at a row (the list's own click does the same). */
    void SetMarkiert(int zeile, bool markiert);
    /** Deletes the ticked activities. */
    void bbLoeschenClick();

protected:
    void FormShow() override;

private:
    void clbSBEreignisseClickCheck();

    int m_idKopf;
    THvbConnection *m_connection;
    bool m_geaendert = false;
    bool m_geladen = false;
    QListWidget *clbSBEreignisse = nullptr;
    QPushButton *bbLoeschen = nullptr;
};
