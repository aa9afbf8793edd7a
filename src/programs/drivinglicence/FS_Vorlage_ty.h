#pragma once

// The types of the driving-licence inspection program: the field table of a driver, the
// name/value pairs of a settings save, the program's settings record and the check codes.

#include "tu_hlib.h"

#include <QString>

#include <cstdint>
#include <vector>

/** One column of a row: its name, the data-set field type code and the value as text. */
struct TFeldRec
{
    QString Name;
    std::uint8_t Typ = 0; // 1 string, 2/3/4/43 integers, 6/7/8 numbers, 9 date, 11 date-time, 24
    QString Wert;
};
using TArFelder = std::vector<TFeldRec>;

struct TNameValueRec
{
    QString Name;
    QString Wert;
};
using TArOpenString = std::vector<TNameValueRec>;

/** Field type codes of the field table. */
namespace FeldTyp {
constexpr std::uint8_t String = 1;
constexpr std::uint8_t SmallInt = 2;
constexpr std::uint8_t Integer = 3;
constexpr std::uint8_t Word = 4;
constexpr std::uint8_t Float = 6;
constexpr std::uint8_t Currency = 7;
constexpr std::uint8_t BCD = 8;
constexpr std::uint8_t Date = 9;
constexpr std::uint8_t DateTime = 11;
constexpr std::uint8_t WideString = 24;
constexpr std::uint8_t ShortInt = 43;
} // namespace FeldTyp

/** The program's settings, stored as one text under FS_VORLAGE. */
struct TEinstellRec
{
    int Sekunden = 60;
    std::uint8_t Zusatzdaten = 0;
    std::uint8_t FilterBenutzer = 0;
    QString FilterBenutzerName;
    int FilterDatum = 0;
    TDateTime DatumVon = 0;
    TDateTime DatumBis = 0;
    int VorgangIndex = 0;
    std::uint8_t RFIDZuordnung = 0;
};

/** The settings key of the program. */
inline const QString FS_VORLAGE = QStringLiteral("FS_VORLAGE");

/** Check codes (column Vorgang). */
enum TFSVorgang : int {
    VorgangAkzeptiert = 0,
    VorgangRFIDFehlt = 1,
    VorgangManuellAbgelehnt = 2,
    VorgangTimeOutAbgelehnt = 3,
    VorgangNachtraeglich = 4,
};
constexpr int AnzahlVorgaenge = 5;

/** RFID assignment modes. */
enum TFSZuordnung : int {
    ZuordnungManuell = 0,
    ZuordnungBeimSchliessen = 1,
    ZuordnungSofort = 2,
};

/** The untranslated text of a check code; empty for a code outside the table. */
QString VorgangText(int code);
/** KZ_Akzeptiert of a code: 1 for codes 0 and 4. */
inline int KZAkzeptiert(int code)
{
    return code == VorgangAkzeptiert || code == VorgangNachtraeglich ? 1 : 0;
}
