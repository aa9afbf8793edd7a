#pragma once

#include "tu_UAKopf.h"
#include "un_Ueberwachungsart.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class THvbConnection;

/** A numbered message with the control that takes the focus. */
struct TAZKMeldung
{
    int Nummer = 0;
    QString Text;
    QString Feld;
};

/** What the print of one rule set hands to the print dispatcher (report type 25). */
struct TRuleSetDruck
{
    int DruckTyp = 25;
    int Berichtsflag = 1;      // one rule set, without the captions of the daily and weekly check
    QList<QStringList> Zeilen; // twelve cells per stored position
    QList<QPair<QString, QString>> Auswahl; // caption and value pairs of the selection record
};

/** The designation of a rule-set kind, translated ("EU 561/2006"); empty for unknown kinds. */
QString UATypText(int uaTyp);
/** The short form of a kind in printed lists ("561/2006"); empty for unknown kinds. */
QString UATypKurztext(int uaTyp);
/** The designation of a working-time law, translated. */
QString KZAZGText(int kzAZG);

/**
 * What the rule-set editor decides and stores, without its window: the head of a rule set and
 * one TObjUAPos per catalogue parameter, the kind and law defaults, the checks before saving,
 * and the insert, update (with renumbering) and delete of a rule set.
 */
class RuleSetEditLogic final
{
public:
    enum Modus { Bearbeiten = 0, Neu = 1, Kopie = 2, Loeschen = 3 };

    explicit RuleSetEditLogic(THvbConnection *connection);
    ~RuleSetEditLogic();

    void SetModus(int modus) { m_modus = modus; }
    int GetModus() const { return m_modus; }
    /** The language number of the catalogue rows offered. */
    void SetSprachcode(int sprachcode) { m_sprachcode = sprachcode; }

    /** Reads the head of the ID and lists its parameters; false when there is none. */
    bool LeseSatz(int id);
    /** A new head (active, kind 2, German working-time law) with every catalogue parameter. */
    void NeuerSatz();
    /** Lists every active catalogue parameter of the language with the rule set's values. */
    void LadeParameter(const QString &uaNr);

    /** The kinds the kind list offers in this mode, in list order. */
    QList<int> UATypen() const;
    /** Applies the fixed limits of a newly selected kind and law to the listed parameters. */
    void SetzeStandardwerte(int uaTyp, int kzAZG);
    /** Switches to copy mode; the listed parameters stay. */
    void Kopieren();

    /** The checks before saving; empty when the head may be stored. */
    QList<TAZKMeldung> PruefeSatz() const;
    /** Whether the parameter dialog may open; (235) for a rule set not saved yet. */
    bool DarfParameterBearbeiten(TAZKMeldung *meldung) const;

    /** Inserts head and positions in one transaction; false (nothing stored) on any error. */
    bool InsertSatz(QString *fehler = nullptr);
    /**
     * Updates head and shown positions in one transaction. A changed number moves every stored
     * position of the rule set with it; a number in use leaves everything unchanged.
     */
    bool UpdateSatz(QString *fehler = nullptr);
    /** Deletes the head and its positions in one transaction. */
    bool DeleteSatz(QString *fehler = nullptr);

    /**
     * The stored data of the rule set numbered in the head, for its print; false with (111)
     * when it has no stored position.
     */
    bool buildPrintText(TRuleSetDruck &druck, TAZKMeldung *meldung) const;

    /** A limit or tolerance as shown: counts "%1.0f", durations hours and minutes. */
    static QString FormatWert(int kzTyp, double wert);

    TRecUAKopf Kopf;
    int KopfID = 0;
    std::vector<std::unique_ptr<TObjUAPos>> Positionen;

private:
    bool InsertPositionen(const QString &uaNr);
    THvbConnection *m_connection;
    int m_modus = Bearbeiten;
    int m_sprachcode = 0;
    QString m_gelesenUANr; // the number as read, to move positions on renumbering
};
