#pragma once

// The question whether a disc that shares time with stored discs or digital days of its driver
// is saved all the same, with the stored items to leaf through.

#include "fo_AbsBasis.h"
#include "un_SBTypes.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTabBar;
class QWidget;
class THvbConnection;

/** Window "Schaublatt prüfen": the current disc, the overlapping items, the answer buttons. */
class TfoSchaublattPruefung final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** `liste` holds "kind;ID;" entries (1 disc, 2 digital day); `anzahl` discs are saved. */
    explicit TfoSchaublattPruefung(const WindowSession &session, THvbConnection *connection,
                                   const QStringList &liste, const TRecSBHeader &disc, int anzahl,
                                   QWidget *parent = nullptr);
    ~TfoSchaublattPruefung() override;

    /** Off: no question, no answer buttons (the window only shows). */
    void SetFragen(bool fragen);
    /**
     * -1 when the window is not shown because the disc has the begin and end of the first
     * item; else shows it modally and gives the pressed button's result (1 Ja, 8 Alle Ja,
     * 7 Nein, 5 Alle Nein, 2 Abbrechen or closed).
     */
    int Execute() override;
    /** Shows item i (0-based). */
    void showEntry(int i);
    /** The origin text of a day row's record kind. */
    static QString HerkunftText(int satzart);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    QLabel *field(QWidget *parent, const char *name);
    void prepare();

    THvbConnection *m_connection;
    QStringList m_liste;
    TRecSBHeader m_disc;
    int m_anzahl;
    bool m_fragen = true;
    QLabel *laName = nullptr, *laVorname = nullptr, *laGebDatum = nullptr, *laBeginn = nullptr,
           *laEnde = nullptr, *laKennzeichen = nullptr;
    QLabel *paUeberschneidung = nullptr;
    QTabBar *tcEintraege = nullptr;
    QLabel *laUBeginn = nullptr, *laUEnde = nullptr, *laUKennzeichen = nullptr, *laUName = nullptr,
           *laUVorname = nullptr, *laUGebDatum = nullptr, *laUNr = nullptr, *laUHerkunft = nullptr,
           *lbHerkunft = nullptr;
    QWidget *paFrage = nullptr;
    QPushButton *bbJa = nullptr, *bbAlleJa = nullptr, *bbNein = nullptr, *bbAlleNein = nullptr,
                *bbAbbrechen = nullptr;
};
