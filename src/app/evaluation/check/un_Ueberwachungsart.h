#pragma once

#include <QString>

#include <memory>

class THvbConnection;
class tuUAPosition;

/** One parameter of the catalogue (texts of record kind 100) as the rule-set editor lists it. */
struct TUAKatalogZeile
{
    int TextNr = 0;
    QString Text;
    int KZTyp = 0; // 0 duration in hours, 1 count
    int TYPPruefung = 0;
    int TYPToleranz = 0;
};

/**
 * One catalogue parameter within one rule set, as one row of the rule-set editor: the catalogue's
 * designation and kinds with the stored position's values, when there is one.
 */
class TObjUAPos final
{
public:
    /** Takes the catalogue row and reads the stored position of the rule set, if any. */
    TObjUAPos(const QString &uaNr, const TUAKatalogZeile &katalog, THvbConnection *connection);
    ~TObjUAPos();
    TObjUAPos(const TObjUAPos &) = delete;
    TObjUAPos &operator=(const TObjUAPos &) = delete;

    /** Reads the position (UANr, ParameterNr) when UANr is set; check and tolerance kinds stay. */
    void LesePosition();
    /**
     * Updates the stored position (limit, tolerance, active) or inserts a new one with every
     * field and takes its ID. True when the table reported no error.
     */
    bool SpeicherePosition();
    tuUAPosition &GetPositionTabelle();

    QString UANr;
    int ID = -1;
    int ParameterNr = 0;
    QString Text;
    int KZTyp = 0;
    double Sollwert = 0;
    double Toleranz = 0;
    int TypPruefung = 0;
    int TypToleranz = 0;
    int KZAktiv = 1;
    int Zeile = -1; // grid row showing the object

private:
    THvbConnection *m_connection;
    std::unique_ptr<tuUAPosition> m_tabelle;
};
