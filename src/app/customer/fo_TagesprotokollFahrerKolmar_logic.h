#pragma once

// What the driver data export window decides and computes without a window: its variants by
// user level, the proposed period, its 22 columns, the rows per driver, day and vehicle with
// the kilometres of each source, and the update list of the stored rows read.

#include "customer_day_rows.h"
#include "fo_TagesprotokollFahrerKolmar_export.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "un_DruckTypes.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class THStringGrid;
class THvbQuery;
struct TRecUniEreignis;

/** The 22 columns of the export window's grid. */
const std::vector<TRecGridColumn> &KolmarSpalten();

/** An export variant as "Variante" offers it. */
struct KolmarVariantenEintrag
{
    KolmarVariante Wert;
    QString Text;
};
/**
 * The variants a user level is offered, in list order: from 5000 on all three, below only
 * the final export.
 */
std::vector<KolmarVariantenEintrag> KolmarVarianten(int stufe);
/** The export mark the variant reads: 9 for a repetition, else 0. */
int KolmarExport6(KolmarVariante variante);
/** The proposed period: the whole month before the one of `heute`. */
void KolmarVorschlagZeitraum(QDate heute, QDate &von, QDate &bis);

/**
 * The update entry of a stored row read (record kind as the reading reports it, 1000 for a
 * chart-disc event); the fields are read from the query row.
 */
KolmarUpdateEintrag KolmarUpdateFuerSatz(const THvbQuery &query, int satzart, int mandant);
/** The lines the load run writes about the update list, by type, with the counts. */
QStringList KolmarUpdateProtokoll(const std::vector<KolmarUpdateEintrag> &eintraege);

/**
 * The rows of the driver data export: one per driver, day and vehicle. The day value's fields
 * as the export and its protocol read them: `Werte` odometer at begin and end and the
 * kilometres driven, `Zusatzwerte1[0]` the evaluated kilometres, `Zusatztext1` the
 * registration, `Zusatztext6` the vehicle number.
 */
class KolmarProtocol final : public CustomerDriverRows<TObjFahrerTageswertKolmar>
{
public:
    /** Chart-disc kilometres from the single driving events, summed per row. */
    bool SchaublattGefKM = false;
    /** The vehicle number of a registration (tenant, registration); unset: none. */
    std::function<QString(int mandant, const QString &kennzeichen)> FahrzeugNr;
    /** The export tenant (the lookup's first try). */
    int Mandant = 1;

    void InitGrid(THStringGrid &grid);
    void AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid) override;
    void Clear() override;

protected:
    void initGrid(THStringGrid &grid) override { InitGrid(grid); }
    /** An event's kilometres count for the pieces of a chart disc that follow. */
    void beforeEvent(const TRecUniEreignis &) override { m_kmFlag = true; }
    void AddZeile(THStringGrid *grid) override;

private:
    void NewTageswert(const TRecUniEreignis &piece);

    bool m_kmFlag = false;
    std::vector<QImage> m_bilder;
};

class THvbConnection;
/** The vehicle number of a tenant's vehicle with the registration (first found); empty: none. */
QString KolmarFahrzeugNr(THvbConnection *connection, int mandant, const QString &kennzeichen);
