#pragma once

#include "ruleset_edit.h"
#include "tu_Texte.h"

#include <QList>
#include <QString>

class THvbConnection;

/** Record kinds of the evaluation texts kept by the text windows. */
enum TTextSatzart : int {
    SatzartVerstoss = 10,   ///< infringement texts, one per result code and rule-set kind
    SatzartParameter = 100, ///< names of the rule-set parameters (the catalogue)
};

/**
 * What the editors of the infringement texts and of the parameter names decide and store,
 * without their windows: the row of table Texte, the checks before saving, insert, update and
 * delete. The record kind decides which of the two editors' rules apply.
 */
class TextEditLogic final
{
public:
    enum Modus { Bearbeiten = 0, Neu = 1, Kopie = 2, Loeschen = 3 };

    TextEditLogic(THvbConnection *connection, int satzart);

    void SetModus(int modus) { m_modus = modus; }
    int Satzart() const { return m_satzart; }
    void SetSprachcode(int sprachcode) { m_sprachcode = sprachcode; }

    /** Reads the row of the ID; false when there is none. */
    bool LeseSatz(int id);
    /** The new-record values of the editor's kind and language (catalogue rows: kind 0). */
    void NeuerSatz(int uaTyp = 2);

    /**
     * (228) a number outside 1-9999 and (227) a number in use, in new and copy mode; (229) an
     * empty text. Infringement texts count as in use within the same kind and language (of
     * any rule-set kind), parameter names within the same kind in any language.
     */
    QList<TAZKMeldung> PruefeSatz() const;

    /** Stores the row; false with the table's error text when nothing changed. */
    bool InsertSatz(QString *fehler = nullptr);
    bool UpdateSatz(QString *fehler = nullptr);
    bool DeleteSatz(QString *fehler = nullptr);

    TRecTexte Rec;
    int ID = 0;

private:
    THvbConnection *m_connection;
    int m_satzart;
    int m_modus = Bearbeiten;
    int m_sprachcode = 0;
};

/** The rule-set kinds the text editor offers: 2, 1, 0; 0 only in edit mode or preset. */
QList<int> TextUATypen(int modus, int vorgabe);

/** One search column of the text overview. */
struct TTexteSuchfeld
{
    const char *Label;
    int Laenge;
    bool Gross; ///< upper-case input
    bool Zahl;  ///< number search (else text)
    const char *Feld;
    const char *Ordnung;
};

/** Search column 0 to 7 of the text overview; column 0 for other numbers. */
const TTexteSuchfeld &TexteSuchfeld(int index);
/** The search column whose field is the grid's field name; -1 for none. */
int TexteSuchfeldDesFeldes(const QString &field);
/** The select of the text overview with the search condition and the order of the column. */
QString TexteUebersichtSQL(const QString &where, int suchfeld, bool absteigend);
