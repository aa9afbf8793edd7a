#pragma once

#include "qr_AbsBasis.h"

#include <QString>

#include <functional>

class QFont;
class THStringGrid;
class TObjUniEreignis;
struct TRecUniEreignis;

/**
 * The texts the working-time check window looks up for a result and stores in its result
 * event, and the driver's infringement count it stores on the driver's first result row.
 */
struct AZKErgebnisTexte
{
    QString Text1, Text2, Rechtsnorm, EUCode, Artikel;
};
/** Where the result texts sit in the universal event: Texte[0] to Texte[4]. */
AZKErgebnisTexte GetAZKErgebnisTexte(const TRecUniEreignis &event);
void SetAZKErgebnisTexte(TRecUniEreignis &event, const AZKErgebnisTexte &texte);
/** The infringement count of the driver (first row of each driver; 0 on the others): Zahl4. */
int GetAZKVerstossAnzahl(const TRecUniEreignis &event);
void SetAZKVerstossAnzahl(TRecUniEreignis &event, int anzahl);

/** How the result lines of the check reports format target, actual value and difference. */
namespace AZKZeile {
/** Date and time texts of a begin or end; both empty for a value not above 10. */
QString Datum(double value);
QString Zeit(double value);
/** "Soll": empty for codes 10-12 (when leer1012), else "%4d:%2.2d" when not zero. */
QString Soll(int code, double soll, bool leer1012 = true);
/**
 * "Ist": nothing for codes 1 and 2 (and 10-12 when leer1012); for codes from 9000 the count
 * cut to an integer in five places; else "%4d:%2.2d".
 */
QString Ist(int code, double ist, bool leer1012 = true);
/** "Diff": nothing for codes 1, 2, 4, 5 (10-12), 9000 and more; |soll - ist| when soll > 0. */
QString Diff(int code, double soll, double ist, bool leer1012 = true);

/**
 * Name, first name, card number and birth date of the driver of a result into the labels
 * laNachname, laVorname, laKarte and laGebDatum of a header band.
 */
void FahrerLabels(ReportBand &band, const TRecUniEreignis &event);
/**
 * The driver line at the top of a header band (y 2, 14 high): the captions "Fahrer:",
 * "Vorname:", "Geburtsdatum" and "Fahrerkarte:" in `fett` with the labels FahrerLabels fills.
 */
void FahrerKopf(ReportBand &band, const QFont &fett, const QFont &normal);
/**
 * The labels of a result line: the dotted line liCode1 above a main result, begin, end, actual
 * and target value, difference, the text and the registration in the first row, the second
 * text, the legal norm, EU code and article under it (font 7, 718 wide).
 */
void buildRow(ReportBand &band);
/**
 * Fills a result line laid out by buildRow: one row (19 high) or three (52 high, an
 * infringement with legal norm and text). The result texts go through text; kennzeichen is the
 * registration as printed; the driver labels are not touched.
 */
void fillRow(ReportBand &band, const TRecUniEreignis &event, bool leer1012,
             const std::function<QString(const QString &)> &text, const QString &kennzeichen);
} // namespace AZKZeile

/**
 * Report form of the result list of the working-time check of drivers (print type 6): one
 * line per result, grouped by driver card with a new page for each card, narrowed by the result
 * filter of the check window. The grid's rows carry the result events; only they are read.
 */
class TqrAZPruefungFahrer final : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrAZPruefungFahrer"); }

    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int index);
    std::int32_t FilterID = 0;

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbColHeader = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    void reset();

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    TObjUniEreignis *m_objekt = nullptr;
    QString m_karte;
    int m_bandZaehler = 0;
    TRecAuswahl m_auswahl;
    int m_zeitdarstellung = 0;
};
