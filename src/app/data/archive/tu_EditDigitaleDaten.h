#pragma once

#include "table_columns.h"

/** A correction of a downloaded activity of a driver (kind 1) or a vehicle (kind 2). */
struct TRecEditDigitaleDaten
{
    int Mandant = 0;
    int Satzart = 0;
    int ID_Karte = 0;
    int ID_Fahrzeug = 0;
    double Datum = 0;
    double Beginn = 0;
    double Ende = 0;
    int LfdNr = 0; // 0 the activity as a whole; 1, 2, ... the parts of a split activity
    int Typ = 0;
    int TypEdit = 0;
    double TypBeginn = 0;
    double TypEnde = 0;
    int Herkunft = 0;
    QString Bemerkung;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    int Export1 = 0, Export2 = 0, Export3 = 0, Export4 = 0, Export5 = 0, Export6 = 0, Export7 = 0,
        Export8 = 0, Export9 = 0, Export10 = 0, Export11 = 0, Export12 = 0, Export13 = 0,
        Export14 = 0, Export15 = 0;
};

/** Table class of the corrections of digital data (table EditDigitaleDaten). */
class tuEditDigitaleDaten : public ColumnTable<TRecEditDigitaleDaten>
{
public:
    explicit tuEditDigitaleDaten(THvbConnection *connection = nullptr);

    QString GetTabellenname() const override { return QStringLiteral("EDITDIGITALEDATEN"); }
    QString GetExistsSQL() override { return GetSelectSQL(); }

    /** The ID of the correction of one activity as a whole (row read), 0 when there is none. */
    int FindKorrektur(const TRecEditDigitaleDaten &key);
    /** The number of parts of the split activity TypBeginn..TypEnde of the key's day. */
    int ZaehleKorrekturen(const TRecEditDigitaleDaten &key);
    /**
     * Whether driver corrections lie inside the period. A range counts only with both bounds
     * given. The additional condition may only compare card keys: "( KARTEN.ID = n or ... )".
     */
    bool HatKorrekturenImZeitraum(int mandant, double von, double bis, const QString &nameVon,
                                  const QString &nameBis, const QString &kartennummerVon,
                                  const QString &kartennummerBis, const QString &personalNrVon,
                                  const QString &personalNrBis, const QString &zusatz);
    /** The same for vehicle corrections; the condition compares KARTEN.ID or FAHRZEUGE.ID keys. */
    bool HatFahrzeugKorrekturenImZeitraum(int mandant, double von, double bis,
                                          const QString &regNrVon, const QString &regNrBis,
                                          const QString &vinVon, const QString &vinBis,
                                          const QString &matchcodeVon, const QString &matchcodeBis,
                                          const QString &zusatz);
    /** Deletes the parts of the split activities from..to of one day; false when that failed. */
    bool LoescheKorrekturen(int mandant, int satzart, double tag, double von, double bis, int karte,
                            int fahrzeug);

    /** True when the text is empty or only compares record keys joined by "or" in parentheses. */
    static bool IstSchluesselBedingung(const QString &zusatz);

private:
    bool HatKorrekturen(int mandant, int satzart, double von, double bis, const QString &join,
                        const QList<std::pair<QString, std::pair<QString, QString>>> &bereiche,
                        const QString &zusatz);

protected:
    const Columns<TRecEditDigitaleDaten> &columns() const override;
};
