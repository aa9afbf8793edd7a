#pragma once

#include "table_columns.h"

#include <memory>

/** A text of the driving-time evaluation: an event or infringement text, or a parameter name. */
struct TRecTexte
{
    int Satzart = 0;
    int TextNr = 0;
    int Wertigkeit = 0;
    int Sprachcode = 0;
    QString Text;
    QString Kuerzel;
    QString Rechtsnorm;
    int KZVerstoss = 0;
    int KZStatistik = 0;
    int KZBussgeld = 0;
    int KZAktiv = 1;
    int KZTyp = 0;
    int TYPPruefung = 0;
    int TYPToleranz = 0;
    int Freigabe = 0;
    int Gruppe1 = 0;
    int Gruppe2 = 0;
    int Gruppe3 = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    QString Baustein;
    QString EUCode;
    QString LaenderCode;
    QString Artikel;
    QString Text2;
    int UATyp = 2;
    int KZAZG = 0;
};

/** One entry of the built-in infringement and event texts (record kind 10). */
struct TRecUAVerstosstexteParameter
{
    int Satzart = 10;
    int TextNr = 0;
    int KZStatistik = 0;
    int KZBussgeld = 0;
    int KZVerstoss = 0;
    int KZAktiv = 0;
    int KZTyp = 0;
    int TYPPruefung = 0;
    int TYPToleranz = 0;
    int KZAZG = 0;
    QString Kuerzel;
    QString Baustein;
};

/** The German default texts of one infringement entry for one rule family (0, 1 or 2). */
struct TRecVerstosstextSprache
{
    QString Text, Text2, Rechtsnorm, EUCode, LaenderCode, Artikel;
};

/** One entry of the built-in parameter names (record kind 100). */
struct TRecParametertext
{
    int Satzart = 100;
    int TextNr = 0;
    int KZTyp = 0;
    int TYPToleranz = 0;
    int TYPPruefung = 0;
    int Freigabe = 0;
    int KZAZG = 0;
    QString Text; // German name
};

namespace TexteStandard {
constexpr int AnzahlVerstosstexte = 39;
constexpr int AnzahlParametertexte = 35;
/** Entry 0..38 of the infringement texts. */
TRecUAVerstosstexteParameter Verstosseintrag(int index);
/** German texts of entry 0..38 for rule family 0 (Regulation 3820/85), 1 (AETR) or 2 (561/2006). */
TRecVerstosstextSprache Verstosstext(int index, int uaTyp);
/** The index of a text number; a number not in the table selects the last entry. */
int VerstossIndex(int textNr);
/** Entry 0..34 of the parameter names. */
TRecParametertext Parametereintrag(int index);
} // namespace TexteStandard

/** Table class of the evaluation texts per language (table Texte). */
class tuTexte : public ColumnTable<TRecTexte>
{
public:
    explicit tuTexte(THvbConnection *connection = nullptr);
    ~tuTexte() override;

    QString GetTabellenname() const override { return QStringLiteral("TEXTE"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void InitSatz() override;
    void ClearSatz() override;
    void GetSatz(THvbQuery &query) override;

    /** Reads the row of the buffer's Satzart, Sprachcode, TextNr and UATyp; code -1 when none. */
    void LeseText();
    void SchreibeVerstosstexte(int sprache);
    void ErgaenzeVerstosstextAETR(int index, int sprache);
    void ErgaenzeVerstosstextEG(int index, int sprache);
    void SchreibeParametertexte(int sprache);
    void ErgaenzeParametertext(int index, int sprache);
    /** Brings the texts of a language up to date; the flags of existing rows stay. */
    void AktualisiereTexte(int sprache);

protected:
    const Columns<TRecTexte> &columns() const override;

private:
    void ErgaenzeVerstosstext(int index, int sprache, int uaTyp);
    void setInfringementTexts(int index, int uaTyp);
    bool openText(int satzart, int textNr, int uaTyp, int sprache);
    std::unique_ptr<THvbQuery> m_leseQuery;
};
