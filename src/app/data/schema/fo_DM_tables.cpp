// The tables of the database, written once in the embedded dialect (converted per
// database kind by the query layer). Table names are spelled in upper case everywhere, as
// the schema list names them: MariaDB on Linux compares table names case-sensitively.
#include "fo_DM_tables.h"

// Defined before the creation statements that use it (one unit: in this order).
const QString KartenUebersichtIndex =
    QStringLiteral("IDX_KARTEN_UEBERSICHT ( NachVorname, Nachname, Vorname, Name, Kartennummer, "
                   "Mitgliedsstaat, Kartentyp, Mandant, PublicKarte, ArchivKarte )");

// Yields bare column definitions with no separator at either end, unlike the blocks further down
// that end with ", ". A caller has to join them with ", " and supply the comma before the next
// column itself, as CreateMandant and CreateMandantfleetboard do. Standing outside the unnamed
// namespace, the function has external linkage and can be called from other units.
QStringList WebBackupSpalten()
{
    // Twelve columns in table order. Both tables that join this list take the change when a column
    // is added, renamed or widened here, but only for tables created afterwards: a CREATE TABLE
    // text does nothing to a table that already exists. Numbers default to 0, while the VARCHAR
    // columns have no default and so start as NULL.
    return {QStringLiteral("WebBackup INTEGER DEFAULT 0"),
            QStringLiteral("WebMandant INTEGER DEFAULT 0"),
            QStringLiteral("WebPort INTEGER DEFAULT 0"),
            QStringLiteral("WebUser VARCHAR(100)"),
            QStringLiteral("WebPasswort VARCHAR(100)"),
            QStringLiteral("WebURL VARCHAR(255)"),
            QStringLiteral("WebSubURL VARCHAR(255)"),
            QStringLiteral("WebProtokoll INTEGER DEFAULT 0"),
            QStringLiteral("WebProxyIPAdresse VARCHAR(15)"),
            QStringLiteral("WebProxyPort INTEGER DEFAULT 0"),
            QStringLiteral("WebProxyUser VARCHAR(100)"),
            QStringLiteral("WebProxyPasswort VARCHAR(100)")};
}

namespace {

// Columns that many tables repeat, defined once. Each ends with ", " like the column lines of
// the statements it is placed between.

enum class Stamp { Created, Changed };
// Selects whether StampColumns appends the Grund column. FAHRZEUGE, KARTEN and TERMINAL ask for
// With; the other tables built with these helpers rely on the default, Without.
enum class Reason { Without, With };
// The SQL type of the Datum column in a stamp. EDITDIGITALEDATEN is the one table here that passes
// DateTime, in line with its other date columns, which are DATETIME too.
enum class DateType { Timestamp, DateTime };
// Zero makes a new row start with 0 in the export marks; None writes no DEFAULT clause, so a row
// inserted without a value holds NULL there. The two differ in queries: a condition such as
// Export1 = 0 does not match NULL.
enum class Default { Zero, None };

/**
 * When and by whom a row was created ("Erf") or last changed ("Upd"); with a reason code after
 * them when `reason` asks for it.
 */
QString StampColumns(Stamp stamp, int userWidth, Reason reason = Reason::Without,
                     DateType dateType = DateType::Timestamp)
{
    // Both possible values are string literals, which live as long as the program, so the
    // QLatin1String view needs no copy. The same prefix goes in front of two or three column
    // names, which keeps the created and changed columns of one table apart.
    const QLatin1String prefix(stamp == Stamp::Created ? "Erf" : "Upd");
    // Applies to the Datum column alone. Benutzer is always VARCHAR and Grund always INTEGER,
    // whatever dateType says.
    const QLatin1String type(dateType == DateType::Timestamp ? "TIMESTAMP" : "DATETIME");
    // The arguments are replaced in one pass, and both occurrences of %1 get the prefix. The width
    // goes through QString::number because this form of arg() takes strings only. Example: Created
    // with width 8 gives "ErfDatum TIMESTAMP, ErfBenutzer VARCHAR(8), ".
    QString columns = QStringLiteral("%1Datum %2, %1Benutzer VARCHAR(%3), ")
                          .arg(prefix, type, QString::number(userWidth));
    // Grund comes after Benutzer and carries its own trailing ", ", so the result can be followed
    // by another column whether or not it was added. For Changed this appends "UpdGrund INTEGER,
    // ".
    if (reason == Reason::With)
        columns += QStringLiteral("%1Grund INTEGER, ").arg(prefix);
    // The text ends with ", " on both paths, so something must follow it in the statement. The
    // tables here close with a PRIMARY KEY clause or further columns, never directly with the
    // bracket.
    return columns;
}

/** The audit columns: the creation stamp followed by the change stamp. */
QString AuditColumns(int userWidth, Reason reason = Reason::Without,
                     DateType dateType = DateType::Timestamp)
{
    // Each stamp is complete before the next begins, so with a reason the order is ErfDatum,
    // ErfBenutzer, ErfGrund, UpdDatum, UpdBenutzer, UpdGrund. Width and types are the same for
    // both halves. A table that needs other columns between the two stamps must call StampColumns
    // twice instead, as SBKOPF does.
    return StampColumns(Stamp::Created, userWidth, reason, dateType) +
           StampColumns(Stamp::Changed, userWidth, reason, dateType);
}

/** The export marks Export<first> to Export<last>: integers, by default 0. */
QString ExportColumns(int first, int last, Default byDefault = Default::Zero)
{
    // Stays empty when first is greater than last. An empty result still fits between two column
    // blocks, because the block before it already ends with ", " and no extra comma is added here.
    QString columns;
    // Both bounds are included: ExportColumns(1, 6) gives six columns and ExportColumns(7, 15)
    // nine, together the fifteen marks Export1 to Export15. Two calls for one table must not
    // overlap, or the statement would name the same column twice.
    for (int n = first; n <= last; ++n)
        columns += QStringLiteral("Export%1 INTEGER%2, ")
                       .arg(QString::number(n),
                            byDefault == Default::Zero ? QStringLiteral(" DEFAULT 0") : QString());
    // Example: first 1 and last 2 with Default::Zero give "Export1 INTEGER DEFAULT 0, Export2
    // INTEGER DEFAULT 0, "; with Default::None the same range gives "Export1 INTEGER, Export2
    // INTEGER, ". In the second case %2 is filled with an empty string, so no stray blank is left
    // before the comma.
    return columns;
}

/** How the device and position block of a telematics table reads: the tables differ in detail. */
enum class TelematicsBlock {
    // Used for TMGPSDATEN. Its numbers are EXTENDED, as in Standard.
    Position,  ///< no gpsDatenDa; Datum as DATETIME
    // Used for TMCANDATEN, TMTEMPERATUR and TMSTARTSTOP, which all go through
    // CreateTelematicsTable. Datum is a TIMESTAMP and the numbers are EXTENDED.
    Standard,  ///< gpsRC, gpsDatenDa, tmeTelemetrie, tmeDatenDa
    // Used for TMDTCDATEN. It has the same four closing columns as Standard but in another order,
    // which is why the two cannot share one text.
    TachoData, ///< FLOAT numbers; gpsDatenDa, tmeTelemetrie, gpsRC, tmeDatenDa
};

/** The key, device and time and the position block every telematics table begins with. */
QString TelematicsBlockColumns(TelematicsBlock block)
{
    // Fills the five measured values gpsLat, gpsLng, gpsAlt, gpsGeschw and gpsGrad. The satellite
    // count and the status stay INTEGER in every variant.
    const QLatin1String number(block == TelematicsBlock::TachoData ? "FLOAT" : "EXTENDED");
    // Each arg() belongs to the literal directly before it, because the member call binds tighter
    // than the +. So %1 means the type of Datum in the first literal and the number type in the
    // second. Joining the literals before calling arg() would put one type into both places.
    // gpsDatum is TIMESTAMP in all variants, also where Datum is DATETIME.
    QString columns =
        QStringLiteral("ID INTEGER NOT NULL, ID_Geraete INTEGER, Datum %1, ")
            .arg(QLatin1String(block == TelematicsBlock::Position ? "DATETIME" : "TIMESTAMP")) +
        QStringLiteral("gpsLat %1, gpsLng %1, gpsAlt %1, gpsDatum TIMESTAMP, gpsGeschw %1, "
                       "gpsGrad %1, gpsSateliten INTEGER, gpsStatus INTEGER, ")
            .arg(number);
    // The switch has no default label, so a compiler that checks enum switches can report an
    // enumerator added later without a case. A value without its own case would get the closing
    // columns of TachoData from the return below.
    switch (block) {
    case TelematicsBlock::Position:
        // Three closing columns instead of four; a query that covers several telematics tables
        // cannot expect gpsDatenDa in this one.
        return columns +
               QStringLiteral("gpsRC INTEGER, tmeTelemetrie INTEGER, tmeDatenDa INTEGER, ");
    case TelematicsBlock::Standard:
        // gpsRC stands before gpsDatenDa here and after tmeTelemetrie in the TachoData text. The
        // names are the same, so code that selects by name sees no difference, while code that
        // counts positions would.
        return columns + QStringLiteral("gpsRC INTEGER, gpsDatenDa INTEGER, tmeTelemetrie INTEGER, "
                                        "tmeDatenDa INTEGER, ");
    case TelematicsBlock::TachoData:
        // Leaves the switch for the return after it, so the function ends with a return that all
        // remaining paths reach.
        break;
    }
    // The closing columns of TachoData. Like the other two variants the text ends with ", ", so
    // the table's own columns or the audit columns can follow directly.
    return columns + QStringLiteral("gpsDatenDa INTEGER, tmeTelemetrie INTEGER, gpsRC INTEGER, "
                                    "tmeDatenDa INTEGER, ");
}

/**
 * A telematics table: the block, the table's own columns, the audit columns, the key and the
 * two indexes by device and time and by device and position time.
 */
QString CreateTelematicsTable(const QString &table, TelematicsBlock block, const QString &own)
{
    // The parts are appended with +, and the last arg() works on the last literal only, so percent
    // signs in `own` would not be touched. `own` must end with ", " or be empty, since
    // AuditColumns follows at once. The table name becomes part of both index names: TMCANDATEN
    // yields IDX_TMCANDATEN_GIDDATUM and IDX_TMCANDATEN_GIDGPSDATUM. ID_Geraete leads in both, so
    // they serve queries for one device over a period.
    return QStringLiteral("CREATE TABLE %1 ( ").arg(table) + TelematicsBlockColumns(block) + own +
           AuditColumns(10) +
           QStringLiteral("PRIMARY KEY IndexName (ID), "
                          "INDEX IDX_%1_GIDDATUM ( ID_Geraete, Datum ), "
                          "INDEX IDX_%1_GIDGPSDATUM ( ID_Geraete, gpsDatum ) )")
               .arg(table);
}

// IndexName after PRIMARY KEY is literal text of the dialect here, not a placeholder that this
// unit fills. ID defaults to 0, so an insert has to supply its own ID: the first row without one
// gets 0 and the second then breaks the primary key. Both further indexes are not unique, so a
// Mandant may hold several rows with the same Name or the same address for mail.
const QString CreateAdressen = QStringLiteral("CREATE TABLE ADRESSEN ( "
                                              "ID INTEGER DEFAULT 0 NOT NULL, "
                                              "Mandant INTEGER, "
                                              "Name VARCHAR(50), "
                                              "Anschrift1 VARCHAR(50), "
                                              "Anschrift2 VARCHAR(50), "
                                              "Anschrift3 VARCHAR(50), "
                                              "Land VARCHAR(5), "
                                              "PLZ VARCHAR(10), "
                                              "Ort VARCHAR(50), "
                                              "Anrede VARCHAR(30), "
                                              "KontaktPerson VARCHAR(60), "
                                              "Tel VARCHAR(30), "
                                              "Fax VARCHAR(30), "
                                              "Mobil VARCHAR(30), "
                                              "Email VARCHAR(128), "
                                              "CCEmail VARCHAR(128), "
                                              "EMail_Betreff VARCHAR(128), "
                                              "Anhaenge_Gepackt INTEGER, "
                                              "Anhaenge_Verschluesselt INTEGER, "
                                              "Anhaenge_Passwort VARCHAR(20), "
                                              "Datenverzeichnis VARCHAR(250), ") +
                               AuditColumns(10) +
                               QStringLiteral("PRIMARY KEY IndexName (ID), "
                                              "INDEX IDX_Adressen_Name ( Mandant, Name ), "
                                              "INDEX IDX_Adressen_EMail ( Mandant, EMail ) )");

// A Dateiname occurs at most once per Mandant, while the same name under two values of Mandant is
// allowed. ImportDateiname may repeat, so importing a file of the same name again does not break a
// constraint. The export marks are written in two calls because DTCODatei, BackupWeb and
// KZKorrektur stand between Export6 and Export7; one call for 1 to 15 would move these three
// columns.
const QString CreateArchivdateien =
    QStringLiteral("CREATE TABLE ARCHIVDATEIEN ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Dateiname VARCHAR(128), "
                   "Dateipfad VARCHAR(128), "
                   "Herkunft INTEGER, "
                   "ImportDateipfad VARCHAR(128), "
                   "ImportDateiDatum TIMESTAMP, "
                   "ImportDateiname VARCHAR(128), "
                   "ImportDateiGroesse EXTENDED, "
                   "ImportdateiChecksum INTEGER, "
                   "ArchivDatum TIMESTAMP, "
                   "ArchivBenutzer VARCHAR(8), "
                   "BackupDatum TIMESTAMP, "
                   "BackupBenutzer VARCHAR(8), "
                   "LtzVersandDatum TIMESTAMP, "
                   "LtzVersandBenutzer VARCHAR(8), "
                   "LtzVersandart INTEGER, "
                   "LtzEmpfaenger VARCHAR(128), "
                   "LtzEMailEmpfaenger VARCHAR(128), "
                   "KZSignatur INTEGER, "
                   "ID_Karte INTEGER, "
                   "ID_Fahrzeug INTEGER, "
                   "AktivitaetVon TIMESTAMP, "
                   "AktivitaetBis TIMESTAMP, ") +
    ExportColumns(1, 6) +
    QStringLiteral("DTCODatei BLOB, "
                   "BackupWeb INTEGER DEFAULT 0, "
                   "KZKorrektur INTEGER DEFAULT 0, ") +
    ExportColumns(7, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_DATEINAME ( Mandant, Dateiname ), "
                   "INDEX IDX_IMPORTDATEINAME ( Mandant, ImportDateiname ) )");

// The unique index contains Sprachcode, so one Kuerzel can exist once per language within a
// Bereich. With Bereich 0, the rows (0, 0, 'A') and (0, 1, 'A') can stand side by side, but a
// second (0, 0, 'A') is refused. KZAktiv defaults to 0, so a row inserted without it carries 0 and
// not 1 as in TEXTE.
const QString CreateBaustein =
    QStringLiteral("CREATE TABLE BAUSTEIN ( "
                   "ID INTEGER NOT NULL, "
                   "Bereich INTEGER DEFAULT 0, "
                   "Sprachcode INTEGER DEFAULT 0, "
                   "Kuerzel VARCHAR(20), "
                   "KZAktiv INTEGER DEFAULT 0, ") +
    AuditColumns(8) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_BAUSTEIN_BEREICH ( Bereich, Sprachcode, Kuerzel ) )");

// Statements without shared column blocks are plain literals and become a QString in the table
// list below. Longer text is spread over rows of up to 100 characters, numbered by LfdNr; the
// unique index allows each number once per ID_Baustein and returns the rows in order. No foreign
// key ties ID_Baustein to BAUSTEIN, so code that deletes there must delete here as well.
const char *const CreateBausteintexte = "CREATE TABLE BAUSTEINTEXTE ( "
                                        "ID INTEGER NOT NULL, "
                                        "ID_Baustein INTEGER NOT NULL, "
                                        "LfdNr INTEGER NOT NULL, "
                                        "Text VARCHAR(100), "
                                        "PRIMARY KEY IndexName (ID), "
                                        "UNIQUE INDEX IDX_BAUSTEIN_TEXTE ( ID_Baustein, LfdNr ) )";

// Benutzer is unique over the whole table, not per Mandant: the index holds this column alone, so
// two tenants cannot both have a user of the same name. MINVALUE and MAXVALUE limit Mandant to 0
// to 9999 and Stufe to 0 to 999999. Benutzer and Passwort are NOT NULL without a default, so each
// insert has to give both. Aktiv starts at 0 unless the insert sets it.
const QString CreateBenutzer = QStringLiteral("CREATE TABLE BENUTZER ( "
                                              "ID INTEGER NOT NULL, "
                                              "Benutzer VARCHAR(10) NOT NULL, "
                                              "Passwort VARCHAR(30) NOT NULL, "
                                              "Mandant INTEGER DEFAULT 0 MINVALUE 0 MAXVALUE 9999, "
                                              "Beschreibung VARCHAR(50), "
                                              "Nachname VARCHAR(30), "
                                              "Vorname VARCHAR(30), "
                                              "Stufe INTEGER DEFAULT 0 MINVALUE 0 MAXVALUE 999999, "
                                              "Rechte VARCHAR(30), "
                                              "MGruppe1 VARCHAR(20), "
                                              "MGruppe2 VARCHAR(20), "
                                              "MGruppe3 VARCHAR(20), "
                                              "CGruppe1 VARCHAR(20), "
                                              "CGruppe2 VARCHAR(20), "
                                              "CGruppe3 VARCHAR(20), "
                                              "Aktiv INTEGER DEFAULT 0, "
                                              "LtzAnmeldung TIMESTAMP, "
                                              "LtzAbmeldung TIMESTAMP, "
                                              "Layout INTEGER, "
                                              "StrukturAdmin INTEGER, "
                                              "IPAdresse VARCHAR(20), "
                                              "Saturation INTEGER, "
                                              "HueOffset INTEGER, ") +
                               AuditColumns(8) +
                               QStringLiteral("PRIMARY KEY IndexName (ID), "
                                              "UNIQUE INDEX IDX_BENUTZER_BENUTZER ( Benutzer ) )");

// The pair itself is the key, so the table needs no ID and a user can be linked to a Mandant once
// only; inserting the pair again fails. ID_Benutzer comes first in the key, so reading all links
// of one user can use it, while a search by ID_Mandant alone cannot use its leading column.
const char *const CreateBenutzermandref = "CREATE TABLE BENUTZERMANDREF ( "
                                          "ID_Benutzer INTEGER NOT NULL, "
                                          "ID_Mandant INTEGER NOT NULL, "
                                          "PRIMARY KEY IndexName (ID_Benutzer, ID_Mandant) )";

// ID_Benutzer has no index and no unique rule, so the table accepts several rows for the same
// user. Code that expects one row has to see to that itself.
const char *const CreateBenutzerref = "CREATE TABLE BENUTZERREF ( "
                                      "ID INTEGER NOT NULL, "
                                      "ID_Benutzer INTEGER NOT NULL, "
                                      "PRIMARY KEY IndexName (ID) )";

// Holds the user by name, with the same width of 10 as BENUTZER.Benutzer, and not by ID. Renaming
// a user therefore means changing the rows here too. Several rows for the same Benutzer and
// Bereich are accepted.
const char *const CreateBenutzerstati = "CREATE TABLE BENUTZERSTATI ( "
                                        "ID INTEGER NOT NULL, "
                                        "Benutzer VARCHAR(10) NOT NULL, "
                                        "Bereich INTEGER NOT NULL, "
                                        "PRIMARY KEY IndexName (ID) )";

// The seven columns of the unique index include LfdNr, which defaults to 0. A second row for the
// same Mandant, Satzart, card, vehicle, Datum and Beginn is accepted only with another LfdNr, for
// example 1 after 0. The audit dates are DATETIME like Beginn and Ende, so all dates of this table
// have one type.
const QString CreateEditdigitaledaten =
    QStringLiteral("CREATE TABLE EDITDIGITALEDATEN ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Satzart INTEGER NOT NULL, "
                   "ID_Karte INTEGER, "
                   "ID_Fahrzeug INTEGER, "
                   "Datum DATETIME, "
                   "Beginn DATETIME, "
                   "Ende DATETIME, "
                   "LfdNr INTEGER DEFAULT 0, "
                   "Typ INTEGER, "
                   "TypEdit INTEGER, "
                   "TypBeginn DATETIME, "
                   "TypEnde DATETIME, "
                   "Herkunft INTEGER, "
                   "Bemerkung VARCHAR(255), ") +
    AuditColumns(8, Reason::Without, DateType::DateTime) + ExportColumns(1, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_EDIT_DDD_DATUM ( MANDANT, SATZART, "
                   "ID_KARTE, ID_FAHRZEUG, DATUM, BEGINN, LFDNR ) )");

// FSKlasse is in the index but the index is not unique, so a card may have several rows for one
// class, for instance with different FSGueltigAb and FSGueltigBis. ID and ID_Karte both default to
// 0: an insert that omits ID_Karte succeeds and leaves a row that belongs to card 0.
const QString CreateEditfsdetaildaten =
    QStringLiteral("CREATE TABLE EDITFSDETAILDATEN ( "
                   "ID INTEGER DEFAULT 0 NOT NULL, "
                   "ID_Karte INTEGER DEFAULT 0, "
                   "FSKlasse VARCHAR(5), "
                   "FSGueltigAb TIMESTAMP, "
                   "FSGueltigBis TIMESTAMP, "
                   "FSZusatzangaben VARCHAR(50), ") +
    AuditColumns(10) + ExportColumns(1, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "INDEX IDX_EDITFSDETAILDATEN_KARTE ( ID_Karte, FSKlasse ) )");

// Every check is a row of its own, and the statement sets no limit per ID_Karte. RFID has the same
// width of 20 as KARTEN.FSSKRFID, so a value fits in both; widen the two together. There is no
// index besides the key.
const QString CreateEditfssichtkontrolle = QStringLiteral("CREATE TABLE EDITFSSICHTKONTROLLE ( "
                                                          "ID INTEGER DEFAULT 0 NOT NULL, "
                                                          "ID_Karte INTEGER DEFAULT 0, "
                                                          "Mandant INTEGER, "
                                                          "RFID VARCHAR(20), "
                                                          "Datum TIMESTAMP, "
                                                          "Vorgang INTEGER, "
                                                          "Bemerkung VARCHAR(256), "
                                                          "KZ_Akzeptiert INTEGER, "
                                                          "Ident_Station VARCHAR(50), ") +
                                           AuditColumns(10) +
                                           QStringLiteral("PRIMARY KEY IndexName (ID) )");

// A store of keys and values: one row per Mandant and Schluessel, with one value column for each
// type. Reader and writer must agree on the column, because a number put into Wert_Int is not
// found in Wert_Zahl. Wert_Bool is an INTEGER. Mandant may be NULL, and in MariaDB NULL values do
// not collide in a unique index, so the rule of one row per key needs a Mandant value.
const char *const CreateEinstellungen =
    "CREATE TABLE EINSTELLUNGEN ( "
    "ID INTEGER NOT NULL, "
    "Mandant INTEGER, "
    "Schluessel VARCHAR(50) NOT NULL, "
    "Wert_Char VARCHAR(128), "
    "Wert_Int INTEGER, "
    "Wert_Bool INTEGER, "
    "Wert_Datum TIMESTAMP, "
    "Wert_Zahl EXTENDED, "
    "PRIMARY KEY IndexName (ID), "
    "UNIQUE INDEX IDX_EINSTELLUNGEN_SCHLUESSEL ( Mandant, Schluessel ) )";

// Two separate rules per Mandant apply: a VIN occurs once, and a pair of RegLand and RegNr occurs
// once. When a plate moves to another vehicle, the old row has to give up the plate before the new
// row can take it, or the second index refuses the write. VIN is NOT NULL, so a vehicle known by
// its plate alone still needs a value there. Export6 and Export7 are separated by eight master
// data columns, hence the two export calls.
const QString CreateFahrzeuge =
    QStringLiteral("CREATE TABLE FAHRZEUGE ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER, "
                   "VIN VARCHAR(17) NOT NULL, "
                   "RegLand INTEGER, "
                   "RegNr VARCHAR(13), "
                   "RegNrCodePage INTEGER, "
                   "VuManuName VARCHAR(36), "
                   "VuManuAdresse VARCHAR(36), "
                   "VuPartNr VARCHAR(16), "
                   "VuSerialNr VARCHAR(10), "
                   "VuManuJJJJMM INTEGER, "
                   "VuType INTEGER, "
                   "VuManuCode INTEGER, "
                   "VuSwVersion VARCHAR(4), "
                   "VuSwInstDatum TIMESTAMP, "
                   "VuManuDatum TIMESTAMP, "
                   "VuApprNr VARCHAR(8), "
                   "SsSerialNr VARCHAR(10), "
                   "SsManuJJJJMM INTEGER, "
                   "SsType INTEGER, "
                   "SsManuCode INTEGER, "
                   "SsApprNr VARCHAR(8), "
                   "SsPairingErstDatum TIMESTAMP, "
                   "ArchivFahrzeug INTEGER, "
                   "ArchivBeginn TIMESTAMP, "
                   "ArchivEnde TIMESTAMP, "
                   "LtzAusleseDatum TIMESTAMP, "
                   "LtzArchivDatum TIMESTAMP, "
                   "LtzAktivitaet TIMESTAMP, "
                   "LtzKalGrund INTEGER, "
                   "LtzKalWsName VARCHAR(36), "
                   "LtzKalWsAdresse VARCHAR(36), "
                   "LtzKalWsKartentyp INTEGER, "
                   "LtzKalWsKartenMitgliedsstaat INTEGER, "
                   "LtzKalWsKartenNr VARCHAR(16), "
                   "LtzKalWegdrehzahl INTEGER, "
                   "LtzKalKontrGeraeteKonst INTEGER, "
                   "LtzKalReifenumfang INTEGER, "
                   "LtzKalReifengroesse VARCHAR(15), "
                   "LtzKalZulKMH INTEGER, "
                   "LtzKalAltKMStand INTEGER, "
                   "LtzKalNeuKMStand INTEGER, "
                   "LtzKalAltZeit TIMESTAMP, "
                   "LtzKalNeuZeit TIMESTAMP, "
                   "NextKalDatum TIMESTAMP, "
                   "AktDatum TIMESTAMP, "
                   "AktKMStand INTEGER, "
                   "F1040KfzNr VARCHAR(15), "
                   "FremdRef VARCHAR(20), "
                   "Gruppe1 VARCHAR(20), "
                   "Gruppe2 VARCHAR(20), "
                   "Gruppe3 VARCHAR(20), ") +
    AuditColumns(8, Reason::With) +
    QStringLiteral("PublicFahrzeug INTEGER, "
                   "KontrollgeraeteTyp INTEGER, "
                   "KfzStatus INTEGER, "
                   "KfzStatusDatum DATE, ") +
    ExportColumns(1, 6) +
    QStringLiteral("FahrzeugNr VARCHAR(15), "
                   "Matchcode VARCHAR(20), "
                   "Abteilung VARCHAR(20), "
                   "Kostenstelle VARCHAR(10), "
                   "Hauptgruppe VARCHAR(10), "
                   "Untergruppe VARCHAR(10), "
                   "Mobil VARCHAR(20), "
                   "EMail VARCHAR(128), ") +
    ExportColumns(7, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_VIN ( Mandant, VIN ), "
                   "UNIQUE INDEX IDX_REGNR ( Mandant, RegLand, RegNr ) )");

// One row packs a stretch of records into the BLOB Data, with their time span and number kept
// beside it, so that rows can be chosen without unpacking. The index ends with EndDateTime: for
// one ID_Source it finds the rows that end after a given moment. Code that rewrites Data must
// update StartDateTime, EndDateTime and RecordCount along with it. Overlapping spans are not
// refused.
const QString CreateGeodaten = QStringLiteral("CREATE TABLE GEODATEN ( "
                                              "ID INTEGER NOT NULL, "
                                              "ID_Source INTEGER NOT NULL, "
                                              "Satzart INTEGER NOT NULL, "
                                              "Data BLOB, "
                                              "StartDateTime DATETIME NOT NULL, "
                                              "EndDateTime DATETIME NOT NULL, "
                                              "RecordCount INTEGER NOT NULL, ") +
                               AuditColumns(8) +
                               QStringLiteral("PRIMARY KEY IndexName (ID), "
                                              "INDEX IDX_GEODATEN_SOURCEENDE ( ID_Source, "
                                              "EndDateTime ) )");

// Identifikation is unique across all values of Mandant, since the index has no other column. A
// device can thus belong to one Mandant at a time, and moving it means changing its row, not
// adding a second. Its ID is what the telematics tables and GERAETE_JOBS hold in ID_Geraete.
const QString CreateGeraete =
    QStringLiteral("CREATE TABLE GERAETE ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Typ INTEGER NOT NULL, "
                   "Identifikation VARCHAR(50) NOT NULL, "
                   "Bezeichnung VARCHAR(80), "
                   "Kuerzel VARCHAR(20), ") +
    AuditColumns(8) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_GERAETE_GERAETE ( Identifikation ) )");

// The four audit columns are written out in upper case here; their order and the width of 8 match
// what AuditColumns(8) gives. JOBID is unique per device and not overall, so a job is addressed by
// ID or by ID_GERAETE and JOBID together. Each ZEITPUNKT has a _CHECK column of its own beside it,
// and neither of the two has a default.
const char *const CreateGeraeteJobs =
    "CREATE TABLE GERAETE_JOBS ( "
    "ID INTEGER NOT NULL, "
    "ID_GERAETE INTEGER NOT NULL, "
    "JOBID INTEGER, "
    "AKTIV INTEGER, "
    "BEZEICHNUNG VARCHAR(50), "
    "JOBSTATUS VARCHAR(30), "
    "GERAETETYP INTEGER, "
    "ZEITRAUM VARCHAR(30), "
    "ZEITPUNKT1_CHECK INTEGER, "
    "ZEITPUNKT1 TIMESTAMP, "
    "ZEITPUNKT2_CHECK INTEGER, "
    "ZEITPUNKT2 TIMESTAMP, "
    "ZEITPUNKT3_CHECK INTEGER, "
    "ZEITPUNKT3 TIMESTAMP, "
    "ZEITPUNKT4_CHECK INTEGER, "
    "ZEITPUNKT4 TIMESTAMP, "
    "DIENST VARCHAR(30), "
    "UEBERSICHT INTEGER, "
    "AKTIVITAETEN INTEGER, "
    "AKTVONDATUM INTEGER, "
    "AKTBISDATUM INTEGER, "
    "AKTLTZTAGE INTEGER, "
    "A_VONDATUM TIMESTAMP, "
    "A_BISDATUM TIMESTAMP, "
    "A_TAGE INTEGER, "
    "STATUS_EREIGNIS_FEHLER INTEGER, "
    "STATUS_GESCHW INTEGER, "
    "STATUS_TECHNDATEN INTEGER, "
    "STATUS_FAHRERKARTE INTEGER, "
    "STATUS_SYSTEMDATEN INTEGER, "
    "STATUS_AUTORISIEREN INTEGER, "
    "ERFDATUM TIMESTAMP, "
    "ERFBENUTZER VARCHAR(8), "
    "UPDDATUM TIMESTAMP, "
    "UPDBENUTZER VARCHAR(8), "
    "PRIMARY KEY IndexName (ID), "
    "UNIQUE INDEX GERAETE_Jobs_IDX_GERAETJOB ( ID_GERAETE, JOBID ), "
    "INDEX GERAETE_Jobs_IDX_ID_GERAET ( ID_GERAETE ) )";

// A card is identified by Mandant, Kartentyp, Mitgliedsstaat and Kartennummer. The index on
// Identnummer is not unique, so several cards with the same Identnummer but different Kartennummer
// can coexist. NachVorname is 72 wide, the sum of Nachname and Vorname at 36 each, and has to grow
// with them. KartenUebersichtIndex supplies both the name and the bracketed columns of the
// covering index, which lets a query on just those columns be answered from the index. The final "
// )" closes the table.
const QString CreateKarten =
    QStringLiteral("CREATE TABLE KARTEN ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Kartentyp INTEGER NOT NULL, "
                   "Mitgliedsstaat INTEGER NOT NULL, "
                   "Kartennummer VARCHAR(16) NOT NULL, "
                   "Identnummer VARCHAR(14) NOT NULL, "
                   "ConsIndex VARCHAR(1), "
                   "ReplIndex VARCHAR(1), "
                   "RenewIndex VARCHAR(1), "
                   "Name VARCHAR(36), "
                   "Adresse VARCHAR(36), "
                   "Nachname VARCHAR(36), "
                   "Vorname VARCHAR(36), "
                   "NachVorname VARCHAR(72), "
                   "GebDatum DATE, "
                   "Sprache VARCHAR(2), "
                   "KZGueltig INTEGER, "
                   "ICCClockStop INTEGER, "
                   "ICCExtSerialNr VARCHAR(16), "
                   "ICCApprovalNr VARCHAR(10), "
                   "ICCPersonaliserID INTEGER, "
                   "ICCAssemblerID VARCHAR(10), "
                   "ICCIdentifier INTEGER, "
                   "ICSerialNumber INTEGER, "
                   "ICManuReferenz INTEGER, "
                   "Ausgeber VARCHAR(36), "
                   "AusgabeDatum DATE, "
                   "GueltigAb DATE, "
                   "GueltigBis DATE, "
                   "FS_Ausgeber VARCHAR(36), "
                   "FS_AusgabeLand INTEGER, "
                   "FS_Nummer VARCHAR(16), "
                   "Telefon VARCHAR(30), "
                   "Telefax VARCHAR(30), "
                   "Mobil VARCHAR(30), "
                   "EMail VARCHAR(128), "
                   "Strasse VARCHAR(50), "
                   "Land VARCHAR(3), "
                   "PLZ VARCHAR(10), "
                   "Ort VARCHAR(50), "
                   "Anrede VARCHAR(50), "
                   "Gruppe1 VARCHAR(20), "
                   "Gruppe2 VARCHAR(20), "
                   "Gruppe3 VARCHAR(20), "
                   "LtzAktivitaet_FK TIMESTAMP, "
                   "LtzAktivitaet_FE TIMESTAMP, "
                   "LtzAusleseDatum_FK TIMESTAMP, "
                   "LtzAusleseDatum_FE TIMESTAMP, "
                   "LtzKontrTyp INTEGER, "
                   "LtzKontrDatum TIMESTAMP, "
                   "LtzKontrKarteTyp INTEGER, "
                   "LtzKontrKarteAusgLand INTEGER, "
                   "LtzKontrKarteNr VARCHAR(16), "
                   "LtzKontrVehRegLand INTEGER, "
                   "LtzKontrVehRegNr VARCHAR(14), "
                   "LtzKontrBeginn TIMESTAMP, "
                   "LtzKontrEnde TIMESTAMP, "
                   "PublicKarte INTEGER, "
                   "ArchivKarte INTEGER, "
                   "ArchivBeginn TIMESTAMP, "
                   "ArchivEnde TIMESTAMP, "
                   "LtzArchivDatum_FK TIMESTAMP, "
                   "LtzArchivDatum_FE TIMESTAMP, "
                   "KZSperre INTEGER, ") +
    AuditColumns(8, Reason::With) + QStringLiteral("TresorDataSpeed INTEGER, ") +
    ExportColumns(1, 6) +
    QStringLiteral("PersonalNr VARCHAR(15), "
                   "Matchcode VARCHAR(20), "
                   "Abteilung VARCHAR(20), "
                   "Kostenstelle VARCHAR(10), "
                   "Hauptgruppe VARCHAR(10), "
                   "Untergruppe VARCHAR(10), "
                   "AutoDruckEnabled INTEGER DEFAULT 0, "
                   "LtzAutoDruck TIMESTAMP DEFAULT 0, "
                   "Basisgehalt EXTENDED, "
                   "ArbeitsstundenTag TIMESTAMP, "
                   "StreckenkostenKZ INTEGER, "
                   "BonusKZ INTEGER, "
                   "FSShowTerminliste INTEGER DEFAULT 0, "
                   "FSShowTerminlisteMonate INTEGER DEFAULT 0, "
                   "FSADRBescheinigung INTEGER DEFAULT 0, "
                   "FSADRGueltigBis TIMESTAMP, "
                   "FahrerZuschlagKZ INTEGER DEFAULT 0, "
                   "TourismusfahrtenKZ INTEGER DEFAULT 0, "
                   "ImUnternehmenSeit DATE, "
                   "FSSKShowTerminliste INTEGER DEFAULT 1, "
                   "FSSKTage INTEGER DEFAULT 90, "
                   "FSSKDatum TIMESTAMP, "
                   "FSSKRFID VARCHAR(20), "
                   "FSSKLtzDatum TIMESTAMP, "
                   "FSSKLtzBenutzer VARCHAR(8), ") +
    ExportColumns(7, 15) +
    QStringLiteral(
        "PRIMARY KEY IndexName (ID), "
        "UNIQUE INDEX IDX_KARTEN_KARTE ( MANDANT, KARTENTYP, MITGLIEDSSTAAT, KARTENNUMMER ), "
        "INDEX IDX_KARTEN_IDENT ( MANDANT, KARTENTYP, MITGLIEDSSTAAT, IDENTNUMMER ), "
        "COVERING INDEX ") +
    KartenUebersichtIndex + QStringLiteral(" )");

// The index covers card, period and Sprachcode but is not unique, so the same period may be
// recorded more than once per card and language. A reader that wants one row has to choose, for
// example by ErfDatum or UpdDatum.
const QString CreateKartenfahrerinfo =
    QStringLiteral("CREATE TABLE KARTENFAHRERINFO ( "
                   "ID INTEGER NOT NULL, "
                   "ID_Karte INTEGER NOT NULL, "
                   "DatumVon TIMESTAMP, "
                   "DatumBis TIMESTAMP, "
                   "Sprachcode INTEGER, "
                   "AnzVerstoesse INTEGER, "
                   "AnzUpdate INTEGER, ") +
    AuditColumns(8) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "INDEX IDX_FAHRERINFO_KARTE ( ID_KARTE, DatumVon, DatumBis, Sprachcode ) )");

// Links a row of KFZSTATUSTEXTE, through ID_KfzStatus, with a master record. Satzart belongs to
// the unique index, so the same number in ID_Stammsatz can stand for records of different kinds
// without colliding; a query on ID_Stammsatz must therefore name Satzart as well. Within such a
// link each StatusNr occurs once.
const char *const CreateKfzstatusref =
    "CREATE TABLE KFZSTATUSREF ( "
    "ID INTEGER NOT NULL, "
    "Satzart INTEGER NOT NULL, "
    "ID_KfzStatus INTEGER NOT NULL, "
    "ID_Stammsatz INTEGER NOT NULL, "
    "StatusNr INTEGER NOT NULL, "
    "Typ INTEGER DEFAULT 0, "
    "Liter INTEGER DEFAULT 0, "
    "KZStatus1 INTEGER DEFAULT 0, "
    "KZStatus2 INTEGER DEFAULT 0, "
    "KZStatus3 INTEGER DEFAULT 0, "
    "KZStatus4 INTEGER DEFAULT 0, "
    "KZStatus5 INTEGER DEFAULT 0, "
    "KZAktiv INTEGER DEFAULT 0, "
    "PRIMARY KEY IndexName (ID), "
    "UNIQUE INDEX IDX_KFZSTATUSREF_Nr ( Satzart, ID_KfzStatus, ID_Stammsatz, StatusNr ) )";

// The unique index has StatusBez as its third column, so one Kuerzel may occur several times in a
// language as long as the StatusBez differs. ColorAn and ColorAus stand after the audit columns
// and belong to the literal that also holds the key. Both start at 0 when an insert leaves them
// out.
const QString CreateKfzstatustexte =
    QStringLiteral("CREATE TABLE KFZSTATUSTEXTE ( "
                   "ID INTEGER NOT NULL, "
                   "Sprachcode INTEGER DEFAULT 0, "
                   "Kuerzel VARCHAR(10), "
                   "StatusBez VARCHAR(30), "
                   "StatusAn VARCHAR(15), "
                   "StatusAus VARCHAR(15), "
                   "KZStatus1 INTEGER DEFAULT 0, "
                   "KZStatus2 INTEGER DEFAULT 0, "
                   "KZStatus3 INTEGER DEFAULT 0, "
                   "KZStatus4 INTEGER DEFAULT 0, "
                   "KZStatus5 INTEGER DEFAULT 0, "
                   "KZAktiv INTEGER DEFAULT 0, ") +
    AuditColumns(10) +
    QStringLiteral("ColorAn INTEGER DEFAULT 0, "
                   "ColorAus INTEGER DEFAULT 0, "
                   "PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_KFZSTATUSTEXTE_Bez ( Sprachcode, Kuerzel, StatusBez ) )");

// Stores any number of checks per card; the index on ID_KARTE only speeds up the search and
// refuses nothing. There are no audit columns, so the table itself does not show when or by whom a
// row was written. KONTROLLDATUM and the two ends of the period are DATETIME and may be NULL.
const char *const CreateKontrollkartendetails = "CREATE TABLE KONTROLLKARTENDETAILS ( "
                                                "ID INTEGER NOT NULL, "
                                                "MANDANT INTEGER, "
                                                "ID_KARTE INTEGER, "
                                                "KONTROLLDATUM DATETIME, "
                                                "KONTROLLKARTENNR VARCHAR(20), "
                                                "KONTROLLKENNZEICHEN VARCHAR(15), "
                                                "KONTROLLTYP INTEGER, "
                                                "KONTROLLDATEN VARCHAR(80), "
                                                "KONTROLLZEITRAUMVON DATETIME, "
                                                "KONTROLLZEITRAUMBIS DATETIME, "
                                                "PRIMARY KEY IndexName (ID), "
                                                "INDEX IDX_ID_KARTE ( ID_KARTE ) )";

// The one statement here without a primary key and without an ID. Entries with the same DatumZeit
// are all kept, and none can be addressed by a number. An update that accepts an entry through
// Akzeptiert, AkzeptVon and AkzeptDatum must therefore compare enough columns to hit the intended
// row; DatumZeit alone may match several. The index serves reading by time.
const char *const CreateLogbuch = "CREATE TABLE LOGBUCH ( "
                                  "DatumZeit TIMESTAMP, "
                                  "Mandant INTEGER DEFAULT 0, "
                                  "Benutzer VARCHAR(10), "
                                  "Bereich VARCHAR(30), "
                                  "Meldung VARCHAR(256), "
                                  "Stufe INTEGER DEFAULT 0 MINVALUE 0 MAXVALUE 9999, "
                                  "Akzeptiert INTEGER DEFAULT 0, "
                                  "AkzeptVon VARCHAR(10), "
                                  "AkzeptDatum TIMESTAMP, "
                                  "INDEX IDX_LOGBUCH_DATUMZEIT ( DatumZeit ) )";

// A row has two numbers: the key ID and the Mandant number, unique and limited to 0 to 9999. Both
// default to 0, so a second insert that leaves them out fails. Do not use one in place of the
// other. The joined web columns have no comma at their end, so the literal after them has to begin
// with ", ". KZIdent accepts 0 and 1.
const QString CreateMandant =
    QStringLiteral("CREATE TABLE MANDANT ( "
                   "ID INTEGER DEFAULT 0 NOT NULL, "
                   "Mandant INTEGER DEFAULT 0 NOT NULL MINVALUE 0 MAXVALUE 9999, "
                   "Name VARCHAR(50), "
                   "KZIdent INTEGER DEFAULT 0 MINVALUE 0 MAXVALUE 1, "
                   "IdentKennung VARCHAR(30), "
                   "IdentDatum TIMESTAMP, "
                   "IdentBenutzer VARCHAR(10), "
                   "Strasse VARCHAR(50), "
                   "Land VARCHAR(5), "
                   "PLZ VARCHAR(10), "
                   "Ort VARCHAR(50), "
                   "Tel VARCHAR(30), "
                   "Fax VARCHAR(30), "
                   "EMail VARCHAR(100), "
                   "PublicKartenstamm INTEGER, "
                   "IntervalFE INTEGER, "
                   "IntervalFK INTEGER, "
                   "VorlaufKartenablauf INTEGER, "
                   "VorlaufNeukalibrierung INTEGER, "
                   "Aufbewahrungsfrist INTEGER, "
                   "ArchivVerzeichnis VARCHAR(128), "
                   "Dateimaske_FEDownload VARCHAR(255), "
                   "Dateimaske_FEKartendownload VARCHAR(255), "
                   "Dateimaske_Kartenleser VARCHAR(255), "
                   "Gruppe1 VARCHAR(20), "
                   "Gruppe2 VARCHAR(20), "
                   "Gruppe3 VARCHAR(20), ") +
    AuditColumns(10) +
    QStringLiteral("Dateimaske_FEDownload_SDatei VARCHAR(255), "
                   "KfzStatusRefAktiv INTEGER DEFAULT 0, ") +
    WebBackupSpalten().join(QStringLiteral(", ")) +
    QStringLiteral(", PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_Mandant_Mandant ( Mandant ) )");

// Takes the same web columns as MANDANT from WebBackupSpalten, so the names have to stay free of
// clashes with the columns of both tables. Again the comma after the joined list comes from the
// next literal. A Mandant may have several rows, one for each Flottenname. The settings with Von
// and Bis in their names come in pairs, and nothing in the statement checks their order.
const QString CreateMandantfleetboard =
    QStringLiteral("CREATE TABLE MANDANTFLEETBOARD ( "
                   "ID INTEGER DEFAULT 0 NOT NULL, "
                   "Mandant INTEGER, "
                   "Flottenname VARCHAR(40), "
                   "FlottennameBez VARCHAR(80), "
                   "Aktiv INTEGER DEFAULT 0, "
                   "Modus INTEGER DEFAULT 0, "
                   "ModusZeit TIMESTAMP, "
                   "ModusAutoSek INTEGER DEFAULT 0, "
                   "Benutzer VARCHAR(10), "
                   "UmfangZeit INTEGER DEFAULT 0, "
                   "UmfangZeitVon TIMESTAMP, "
                   "UmfangZeitBis TIMESTAMP, "
                   "UmfangZeitBisDatum INTEGER DEFAULT 0, "
                   "UmfangFahrer INTEGER DEFAULT 0, "
                   "UmfangFahrerVon VARCHAR(80), "
                   "UmfangFahrerBis VARCHAR(80), "
                   "UmfangFahrzeug INTEGER DEFAULT 0, "
                   "UmfangFahrzeugVon VARCHAR(20), "
                   "UmfangFahrzeugBis VARCHAR(20), ") +
    WebBackupSpalten().join(QStringLiteral(", ")) +
    QStringLiteral(", "
                   "Verbindung INTEGER DEFAULT 0, "
                   "VerbindungZeit INTEGER DEFAULT 0, ") +
    AuditColumns(10) +
    QStringLiteral("LtzDownload TIMESTAMP, "
                   "LtzDownloadVon TIMESTAMP, "
                   "LtzDownloadBis TIMESTAMP, "
                   "PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_MandantFleetboard_Flotte ( Mandant, Flottenname ) )");

// Remembers position, size and further values of a component, one row per SerialNo, Benutzer,
// Formular and Komponente. Renaming a form or component in the program leaves its old rows unused
// under the old name. Values are kept by type in VString, VInteger, VDouble and VBoolean, and the
// last one is an INTEGER. Text is limited to 128 characters.
const char *const CreateProperties =
    "CREATE TABLE PROPERTIES ( "
    "ID INTEGER NOT NULL, "
    "SerialNo VARCHAR(20) NOT NULL, "
    "Benutzer VARCHAR(10) NOT NULL, "
    "Formular VARCHAR(64) NOT NULL, "
    "Komponente VARCHAR(64) NOT NULL, "
    "VTop INTEGER, "
    "VLeft INTEGER, "
    "VWidth INTEGER, "
    "VHeight INTEGER, "
    "VWindowState INTEGER, "
    "VString VARCHAR(128), "
    "VInteger INTEGER, "
    "VDouble EXTENDED, "
    "VBoolean INTEGER, "
    "PRIMARY KEY IndexName (ID), "
    "UNIQUE INDEX IDX_SerialNo_Benutzer ( SerialNo, Benutzer, Formular, Komponente ) )";

// Region is unique within a Sprachcode, so the same short name can be used once in each language
// group. REGIONFEIERTAGE refers to a row by its ID, which already fixes the language group. Aktiv
// has no default and stays NULL when an insert does not set it.
const QString CreateRegion =
    QStringLiteral("CREATE TABLE REGION ( "
                   "ID INTEGER NOT NULL, "
                   "Sprachcode INTEGER DEFAULT 0, "
                   "Region VARCHAR(10), "
                   "RegionBez VARCHAR(50), "
                   "Aktiv INTEGER, ") +
    AuditColumns(8) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_REGION_NAME ( Sprachcode, Region ) )");

// Each holiday name is stored once per Sprachcode and shared by the dates in REGIONFEIERTAGE
// through ID_FeiertagBez. Code that adds a date should look up the name first and insert it only
// when absent, because the unique index refuses a repeated name. Changing Bez here changes it for
// each date that refers to it.
const char *const CreateRegionfeiertagebez =
    "CREATE TABLE REGIONFEIERTAGEBEZ ( "
    "ID INTEGER NOT NULL, "
    "Sprachcode INTEGER DEFAULT 0, "
    "Bez VARCHAR(50), "
    "PRIMARY KEY IndexName (ID), "
    "UNIQUE INDEX IDX_REGIONFEIERTAGEBEZ_BEZ ( Sprachcode, Bez ) )";

// The day is held twice, as Datum and as Jahr, Monat and Tag, and the unique index uses the three
// numbers. A writer must keep both forms equal: 25 December 2024 needs Datum 2024-12-25 together
// with 2024, 12 and 25. A region can have one holiday per day; a second for the same day is
// refused, whatever its name.
const QString CreateRegionfeiertage =
    QStringLiteral("CREATE TABLE REGIONFEIERTAGE ( "
                   "ID INTEGER NOT NULL, "
                   "ID_Region INTEGER, "
                   "Datum DATE, "
                   "Jahr INTEGER, "
                   "Monat INTEGER, "
                   "Tag INTEGER, "
                   "ID_FeiertagBez INTEGER, "
                   "Typ INTEGER, "
                   "Aktiv INTEGER, ") +
    AuditColumns(8) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_REGIONFEIERTAGE_DATUM ( ID_Region, Jahr, Monat, Tag ) )");

// One counter row per table name, which is itself the key. The ID columns of the other statements
// carry no automatic numbering, so a new ID has to come from the inserting code. Names of up to 30
// characters fit; the longest in this unit, KONTROLLKARTENDETAILS, has 21. LastID has no default
// and may be NULL in a new row.
const char *const CreateSatzzaehler = "CREATE TABLE SATZZAEHLER ( "
                                      "Tabelle VARCHAR(30) NOT NULL, "
                                      "LastID INTEGER, "
                                      "PRIMARY KEY IndexName (Tabelle) )";

// The events that belong to one row of SBKOPF. Within it two events cannot begin at the same
// moment, as the unique index covers ID_SBKopf and Beginn. Ende and Dauer may be NULL, so an event
// with no known end can be stored. Dauer is a TIMESTAMP like the two moments, so it is read as a
// time value and not as a number of minutes.
const char *const CreateSbereignisse = "CREATE TABLE SBEREIGNISSE ( "
                                       "ID INTEGER NOT NULL, "
                                       "ID_SBKopf INTEGER NOT NULL, "
                                       "Beginn TIMESTAMP NOT NULL, "
                                       "Ende TIMESTAMP, "
                                       "Dauer TIMESTAMP, "
                                       "Typ INTEGER, "
                                       "GefKM INTEGER, "
                                       "PRIMARY KEY IndexName (ID), "
                                       "UNIQUE INDEX IDX_SBKopf ( ID_SBKopf, Beginn ) )";

// The stamps are split here: created, Export1 to Export6, changed, Export7 to Export15.
// AuditColumns would put both stamps side by side and change the column order. A card can have one
// row per Datum and Beginn. The index by vehicle is not unique, so two rows with different cards
// may start on the same vehicle at the same time.
const QString CreateSbkopf =
    QStringLiteral("CREATE TABLE SBKOPF ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "ID_Karte INTEGER NOT NULL, "
                   "ID_Fahrzeug INTEGER NOT NULL, "
                   "Datum DATE NOT NULL, "
                   "Beginn TIMESTAMP NOT NULL, "
                   "Ende TIMESTAMP, "
                   "Dauer TIMESTAMP, "
                   "KMBeginn INTEGER, "
                   "KMEnde INTEGER, "
                   "GefKM INTEGER, "
                   "AusgewKM INTEGER, "
                   "Team INTEGER, "
                   "Bild BLOB, "
                   "Bemerkung1 VARCHAR(256), "
                   "Bemerkung2 VARCHAR(256), "
                   "Satzart INTEGER, ") +
    StampColumns(Stamp::Created, 8) + ExportColumns(1, 6) + StampColumns(Stamp::Changed, 8) +
    ExportColumns(7, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_Karte ( Mandant, ID_Karte, Datum, Beginn ), "
                   "INDEX IDX_Fahrzeug ( Mandant, ID_Fahrzeug, Datum, Beginn ) )");

// Has a creation stamp but no change stamp, so UpdDatum and UpdBenutzer must not be used in
// queries on this table. Export1 to Export6 carry no default and are NULL in a row that does not
// set them, while Export7 to Export15 start at 0. A filter for rows not yet exported has to treat
// NULL and 0 alike. The second index leaves out Datum and so suits searches by Beginn across
// several days.
const QString CreateSonstigezeiten =
    QStringLiteral("CREATE TABLE SONSTIGEZEITEN ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "ID_Karte INTEGER NOT NULL, "
                   "Datum DATE NOT NULL, "
                   "Beginn TIMESTAMP, "
                   "Ende TIMESTAMP, "
                   "Zeitgruppe INTEGER, "
                   "Bemerkung1 VARCHAR(256), "
                   "Bemerkung2 VARCHAR(256), ") +
    StampColumns(Stamp::Created, 8) + ExportColumns(1, 6, Default::None) + ExportColumns(7, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_Beginn ( Mandant, ID_Karte, Datum, Beginn ), "
                   "INDEX IDX_SZ_KARTE_BEGINN ( Mandant, ID_Karte, Beginn ) )");

// A tree: ID_Parent names the row above, Ebene its depth. The unique index ends with ID, which is
// unique already, so it refuses nothing more than the key does and serves to read the children of
// one parent on one level. Nothing here stops a loop or an ID_Parent without a row, so moving or
// deleting a node must take its children into account.
const QString CreateSvstruktur =
    QStringLiteral("CREATE TABLE SVSTRUKTUR ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER, "
                   "Ebene INTEGER, "
                   "ID_Parent INTEGER, "
                   "Bezeichnung VARCHAR(50), "
                   "Kuerzel VARCHAR(15), ") +
    AuditColumns(10) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_STRUKTUR_EBENE ( Mandant, Ebene, ID_Parent, ID ), "
                   "INDEX IDX_STRUKTUR_PARENT ( Mandant, ID_Parent ) )");

// The five columns together are the key, so a combination exists once and only ObjektStatus
// carries a value. Setting a right again needs an update and not another insert. The numbers in
// ID_Objekt and ID_Stamm have a meaning only with Objekttyp and StammTyp beside them; a query on
// the number alone can mix records of different kinds.
const char *const CreateSvacl =
    "CREATE TABLE SVACL ( "
    "ID_Struktur INTEGER NOT NULL, "
    "Objekttyp INTEGER NOT NULL, "
    "ID_Objekt INTEGER NOT NULL, "
    "StammTyp INTEGER NOT NULL, "
    "ID_Stamm INTEGER NOT NULL, "
    "ObjektStatus INTEGER, "
    "PRIMARY KEY Indexname (ID_Struktur, Objekttyp, ID_Objekt, StammTyp, ID_Stamm) )";

// Gruppe is numbered separately for each Mandant: group 1 can exist under Mandant 1 and under
// Mandant 2, but not twice under one of them. The ID is unique over all, so it identifies a group
// without the Mandant.
const QString CreateSvbenutzergruppe =
    QStringLiteral("CREATE TABLE SVBENUTZERGRUPPE ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Gruppe INTEGER NOT NULL, "
                   "Bezeichnung VARCHAR(50), "
                   "Kuerzel VARCHAR(10), ") +
    AuditColumns(10) +
    QStringLiteral("PRIMARY KEY Indexname (ID), "
                   "UNIQUE INDEX IDX_BENUTZERGRUPPE_MANDANT ( Mandant, Gruppe ) )");

// The rights have no Mandant column, so the list is common to all tenants. A right is identified
// by Gruppe and Recht together; the number in Recht may repeat in another Gruppe.
const char *const CreateSvmethode = "CREATE TABLE SVMETHODE ( "
                                    "ID INTEGER NOT NULL, "
                                    "Gruppe INTEGER NOT NULL, "
                                    "Recht INTEGER NOT NULL, "
                                    "Beschreibung VARCHAR(50), "
                                    "Kuerzel VARCHAR(10), "
                                    "PRIMARY KEY Indexname (ID), "
                                    "UNIQUE INDEX IDX_METHODE_GRUPPE ( Gruppe, Recht ) )";

// Grants or denies a method from SVMETHODE to an object, with one row per combination. Allowed has
// no default and may be NULL, so a reader has three cases besides a set value of 0 or 1 to settle
// in one place: no row, a row with NULL, and which of them counts as not allowed.
const char *const CreateSvmethodenrelation =
    "CREATE TABLE SVMETHODENRELATION ( "
    "ObjektTyp INTEGER NOT NULL, "
    "ID_Objekt INTEGER NOT NULL, "
    "ID_Methode INTEGER NOT NULL, "
    "Allowed INTEGER, "
    "PRIMARY KEY Indexname (ObjektTyp, ID_Objekt, ID_Methode) )";

// The two unique indexes hold the same five columns in different order and so express one rule:
// one row per Mandant, Satzart, card, vehicle and Datum. The first suits searches for one Satzart,
// the second searches by day over all of them. A change to the rule has to be made in both.
// Bemerkung sits between Export6 and Export7, which is why the marks are written in two calls.
const QString CreateTage =
    QStringLiteral("CREATE TABLE TAGE ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER, "
                   "Satzart INTEGER, "
                   "ID_Karte INTEGER, "
                   "ID_Fahrzeug INTEGER, "
                   "Datum DATE, "
                   "Beginn TIMESTAMP, "
                   "Ende TIMESTAMP, "
                   "Status INTEGER, "
                   "StatusAbgleich INTEGER, "
                   "Anz_ArchivDateien INTEGER, "
                   "ID_ArchivDatei INTEGER, ") +
    AuditColumns(8) +
    QStringLiteral("VersandDatum TIMESTAMP, "
                   "VersandBenutzer VARCHAR(8), ") +
    ExportColumns(1, 6) + QStringLiteral("Bemerkung VARCHAR(512), ") + ExportColumns(7, 15) +
    QStringLiteral(
        "PRIMARY KEY IndexName (ID), "
        "UNIQUE INDEX IDX_TAGE_SA_DATUM ( Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum ), "
        "UNIQUE INDEX IDX_TAGE_DATUM_SA ( Mandant, Datum, Satzart, ID_Karte, ID_Fahrzeug ), "
        "INDEX IDX_TAGE_KARTE_BEGINN ( Mandant, ID_Karte, ID_Fahrzeug, Beginn ) )");

// Connects days and archive files in both directions: a day can have several files and a file can
// cover several days. Each pair is allowed once. The two unique indexes contain the same pair in
// reverse order, so the files of a day and the days of a file are both found through a leading
// column.
const char *const CreateTagedateienref = "CREATE TABLE TAGEDATEIENREF ( "
                                         "ID INTEGER NOT NULL, "
                                         "ID_Tage INTEGER NOT NULL, "
                                         "ID_ArchivDateien INTEGER NOT NULL, "
                                         "PRIMARY KEY IndexName (ID), "
                                         "UNIQUE INDEX IDX_TAGE ( ID_Tage, ID_ArchivDateien ), "
                                         "UNIQUE INDEX IDX_DATEIEN ( ID_ArchivDateien, ID_Tage ) )";

const QString CreateTerminal =
    QStringLiteral("CREATE TABLE TERMINAL ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Terminal VARCHAR(10) NOT NULL, "
                   "TerminalBez VARCHAR(30) NOT NULL, "
                   "TerminalTyp INTEGER, "
                   "IPAdresse VARCHAR(15), "
                   "VerbindungsTyp INTEGER, "
                   "FTPBenutzer VARCHAR(20), "
                   "FTPPasswort VARCHAR(30), "
                   "FTPPfad VARCHAR(255), "
                   "FTPPort INTEGER, "
                   "CtrlPort INTEGER, "
                   "RASVerbindung VARCHAR(30), "
                   "RASTelNr VARCHAR(30), "
                   "RASBenutzer VARCHAR(20), "
                   "RASPasswort VARCHAR(30), "
                   "RouterWarten INTEGER, "
                   "AbrufZeit1 TIMESTAMP, "
                   "AbrufZeit2 TIMESTAMP, "
                   "LtzAbruf TIMESTAMP, "
                   "AbrufIntervall INTEGER, "
                   "AdressAusricht INTEGER, "
                   "AdressText1 VARCHAR(32), "
                   "AdressText2 VARCHAR(32), "
                   "AdressText3 VARCHAR(32), "
                   "AdressText4 VARCHAR(32), "
                   "TALandID INTEGER, "
                   "TASpracheID INTEGER, "
                   "TASpracheISOID INTEGER, "
                   "TAGruppenID INTEGER, "
                   "TATerminalID INTEGER, "
                   "TAFLAGS INTEGER, "
                   "TuerAktivierZeit INTEGER, "
                   "LogAutoLoeschen INTEGER, "
                   "LogAnzBehalten INTEGER, "
                   "LogExport INTEGER, "
                   "ZeitzoneBias INTEGER, "
                   "ZeitzoneSommerzeit INTEGER, "
                   "ZeitzoneID INTEGER, "
                   "ZeitSchema INTEGER, "
                   "TrennerDezimal VARCHAR(1), "
                   "TrennerTausender VARCHAR(1), "
                   "Status1 INTEGER, "
                   "Status2 INTEGER, "
                   "Status3 INTEGER, "
                   "Status4 INTEGER, "
                   "Status5 INTEGER, ") +
    AuditColumns(8, Reason::With) +
    QStringLiteral("IndoorMacAdresse VARCHAR(17), "
                   "IndoorIPAdresse VARCHAR(15), "
                   "IndoorSubnetMaske VARCHAR(15), "
                   "IndoorGateway VARCHAR(15), "
                   "IndoorMaxTageArchiv INTEGER, "
                   "IndoorMinSpeicherFrei INTEGER, "
                   "IndoorSprachKz VARCHAR(3), "
                   "IndoorGPRSAccessPoint VARCHAR(30), "
                   "IndoorGPRSBenutzer VARCHAR(30), "
                   "IndoorGPRSPasswort VARCHAR(30), "
                   "IndoorGPRSHostAdresse VARCHAR(30), "
                   "IndoorGPRSHostPort INTEGER, "
                   "IndoorGPRSDnsServer VARCHAR(30), "
                   "IndoorGPRSAccessVon TIMESTAMP, "
                   "IndoorGPRSAccessBis TIMESTAMP, "
                   "IndoorAbrufMethode INTEGER, "
                   "IndoorComPort INTEGER, "
                   "IndoorTCPDatenport INTEGER, ") +
    ExportColumns(1, 6) +
    QStringLiteral("AssociatedPrinter VARCHAR(255), "
                   "IndoorDisplayOptions INTEGER DEFAULT 0, "
                   "IndoorDisplayDuration INTEGER DEFAULT 5, "
                   "IndoorDisplayNextDL INTEGER DEFAULT 28, "
                   "IndoorUSBULIdent VARCHAR(10), ") +
    ExportColumns(7, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_TERMINAL ( Mandant, Terminal ), "
                   "UNIQUE INDEX IDX_TERMINALTYP ( Mandant, TerminalTyp, Terminal ) )");

// A text is found by Satzart, Sprachcode, TextNr and UATyp, so the same TextNr exists once per
// language and can exist again under another UATyp. A lookup without UATyp may return more than
// one row. KZAktiv defaults to 1, so new texts are active at once, and UATyp defaults to 0. Text
// holds 50 characters; Text2, with 100, is a separate column placed after the audit columns.
const QString CreateTexte =
    QStringLiteral("CREATE TABLE TEXTE ( "
                   "ID INTEGER NOT NULL, "
                   "Satzart INTEGER, "
                   "TextNr INTEGER, "
                   "Wertigkeit INTEGER, "
                   "Sprachcode INTEGER DEFAULT 0, "
                   "Text VARCHAR(50), "
                   "Kuerzel VARCHAR(10), "
                   "Rechtsnorm VARCHAR(50), "
                   "KZVerstoss INTEGER, "
                   "KZStatistik INTEGER, "
                   "KZBussgeld INTEGER, "
                   "KZAktiv INTEGER DEFAULT 1, "
                   "KZTyp INTEGER, "
                   "TYPPruefung INTEGER, "
                   "TYPToleranz INTEGER, "
                   "Freigabe INTEGER, "
                   "Gruppe1 INTEGER DEFAULT 0, "
                   "Gruppe2 INTEGER DEFAULT 0, "
                   "Gruppe3 INTEGER DEFAULT 0, ") +
    AuditColumns(10) +
    QStringLiteral("UATyp INTEGER DEFAULT 0, "
                   "Text2 VARCHAR(100), "
                   "Baustein VARCHAR(20), "
                   "EUCode VARCHAR(20), "
                   "LaenderCode VARCHAR(50), "
                   "Artikel VARCHAR(50), "
                   "KZAZG INTEGER DEFAULT 0, "
                   "PRIMARY KEY IndexName (ID), "
                   "UNIQUE INDEX IDX_TEXTE_TextNr ( Satzart, Sprachcode, TextNr, UATyp ) )");

// Translations of the Bez and Kommentar of UAKOPF, with the same width of 50, one row per
// ID_UAKOPF and Sprachcode. The table stands before UAKOPF in the list below; this works because
// no foreign key is declared, so neither has to exist first.
const char *const CreateUakopfbez = "CREATE TABLE UAKOPFBEZ ( "
                                    "ID INTEGER NOT NULL, "
                                    "ID_UAKOPF INTEGER NOT NULL, "
                                    "Sprachcode INTEGER, "
                                    "Bez VARCHAR(50), "
                                    "Kommentar VARCHAR(50), "
                                    "PRIMARY KEY IndexName (ID), "
                                    "UNIQUE INDEX IDX_UAKOPFBEZ_LNG ( ID_UAKOPF, SPRACHCODE ) )";

// UANr is text of up to 4 characters and unique in the table. As text, '1' and '0001' are two
// different values, so all writers must use one form. The flags differ in their defaults: KZAktiv
// starts at 1, KZAZG and KZPersBefoerd at 0.
const char *const CreateUakopf = "CREATE TABLE UAKOPF ( "
                                 "ID INTEGER NOT NULL, "
                                 "UANr VARCHAR(4) NOT NULL, "
                                 "Bez VARCHAR(50), "
                                 "Kommentar VARCHAR(50), "
                                 "KZAktiv INTEGER DEFAULT 1, "
                                 "UATyp INTEGER DEFAULT 0, "
                                 "KZAZG INTEGER DEFAULT 0, "
                                 "KZPersBefoerd INTEGER DEFAULT 0, "
                                 "PRIMARY KEY IndexName (ID), "
                                 "UNIQUE INDEX IDX_UAKOPF_UANR ( UANR ) )";

// The parameters refer to UAKOPF by UANR and not by its ID, which is why both columns are
// VARCHAR(4). Changing the number of a head row means changing it here in the same step. Each
// PARAMETERNR occurs once per UANR. SOLLWERT and TOLERANZ are EXTENDED and may be NULL.
const char *const CreateUaposition = "CREATE TABLE UAPOSITION ( "
                                     "ID INTEGER NOT NULL, "
                                     "UANR VARCHAR(4) NOT NULL, "
                                     "PARAMETERNR INTEGER NOT NULL, "
                                     "SOLLWERT EXTENDED, "
                                     "TOLERANZ EXTENDED, "
                                     "TYPPRUEFUNG INTEGER, "
                                     "TYPTOLERANZ INTEGER, "
                                     "KZAKTIV INTEGER DEFAULT 1, "
                                     "PRIMARY KEY INDEXNAME (ID), "
                                     "UNIQUE INDEX IDX_AUPOSITION_PARAMNR ( UANR, PARAMETERNR ) )";

// The columns for comparison have the widths of their counterparts: KartenNr 16 and the names 36
// as in KARTEN, VIN 17 and KfzNr 13 as in FAHRZEUGE. Widen them together, or longer values no
// longer fit here. In all three indexes the identifier comes before Mandant, so an entry can be
// found while its Mandant is still unknown. None of them is unique: the same card may be listed
// for several tenants.
const QString CreateWhitelistautoimport =
    QStringLiteral("CREATE TABLE WHITELISTAUTOIMPORT ( "
                   "ID INTEGER DEFAULT 0 NOT NULL, "
                   "KartenNr VARCHAR(16), "
                   "Nachname VARCHAR(36), "
                   "Vorname VARCHAR(36), "
                   "GebDatum DATE, "
                   "Ausgeber VARCHAR(36), "
                   "VIN VARCHAR(17), "
                   "KfzNr VARCHAR(13), "
                   "IdentKennung VARCHAR(13), "
                   "Mandant INTEGER DEFAULT 0 NOT NULL MINVALUE 0 MAXVALUE 9999, "
                   "Bereich INTEGER DEFAULT 0, "
                   "Status1 INTEGER DEFAULT 0, "
                   "Status2 INTEGER DEFAULT 0, "
                   "Status3 INTEGER DEFAULT 0, ") +
    AuditColumns(10) + ExportColumns(1, 15) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "INDEX IDX_WHITELIST_KARTEN_IDENT ( KartenNr, Mandant ), "
                   "INDEX IDX_WHITELIST_KFZNR ( KfzNr, Mandant ), "
                   "INDEX IDX_WHITELIST_IDENTKENNUNG ( IdentKennung, Mandant ) )");

// The period from DatumAb to DatumBis is not part of the unique index. The same device can
// therefore be assigned to the same master record only once within a Bereich; a later, second
// period needs a change to the existing row. Mandant is not in the index either, so the rule holds
// across all tenants. ID_Stammsatz is to be read together with Bereich.
const QString CreateZuweisungen =
    QStringLiteral("CREATE TABLE ZUWEISUNGEN ( "
                   "ID INTEGER NOT NULL, "
                   "Mandant INTEGER NOT NULL, "
                   "Bereich INTEGER NOT NULL, "
                   "Bezeichnung VARCHAR(80), "
                   "Kuerzel VARCHAR(20), "
                   "ID_Stammsatz INTEGER NOT NULL, "
                   "ID_Geraet INTEGER NOT NULL, "
                   "DatumAb TIMESTAMP, "
                   "DatumBis TIMESTAMP, ") +
    AuditColumns(8) +
    QStringLiteral(
        "PRIMARY KEY IndexName (ID), "
        "UNIQUE INDEX IDX_Zuweisungen_Zuweisungen ( Bereich, ID_Stammsatz, ID_Geraet ) )");

// Written out instead of using CreateTelematicsTable because a third index follows, by device,
// gpsRC and position time. It lets a query pick one gpsRC value and still use the order of
// gpsDatum. The table has no columns of its own, so the audit columns come straight after the
// position block.
const QString CreateTmgpsdaten =
    QStringLiteral("CREATE TABLE TMGPSDATEN ( ") +
    TelematicsBlockColumns(TelematicsBlock::Position) + AuditColumns(10) +
    QStringLiteral("PRIMARY KEY Indexname (ID), "
                   "INDEX IDX_TMGPSDATEN_GIDDATUM ( ID_Geraete, Datum ), "
                   "INDEX IDX_TMGPSDATEN_GIDGPSDATUM ( ID_Geraete, gpsDatum ), "
                   "INDEX IDX_TMGPSDATEN_GIDRCGPSDATUM ( ID_Geraete, gpsRC, gpsDatum ) )");

// The index names begin with IDXTMDTCDATEN, without the underscore that CreateTelematicsTable
// would put in, so the statement is written out to keep them. Each dtc value is followed by an
// INTEGER column of the same name plus Da; a new value should come with its partner. The card
// numbers have 16 characters like KARTEN.Kartennummer, and measured numbers are FLOAT as in the
// block before them.
const QString CreateTmdtcdaten =
    QStringLiteral("CREATE TABLE TMDTCDATEN ( ") +
    TelematicsBlockColumns(TelematicsBlock::TachoData) +
    QStringLiteral("dtcDatumUTC DATETIME, "
                   "dtcDatumUTCDa INTEGER, "
                   "dtcDatumETA DATETIME, "
                   "dtcDatumETADa INTEGER, "
                   "dtcKMStand INTEGER, "
                   "dtcKMStandDa INTEGER, "
                   "dtcGeschw FLOAT, "
                   "dtcGeschwDa INTEGER, "
                   "dtcUPS FLOAT, "
                   "dtcUPSDa INTEGER, "
                   "dtcKNrFahrer1 VARCHAR(16), "
                   "dtcKNrFahrer1Da INTEGER, "
                   "dtcKNrFahrer2 VARCHAR(16), "
                   "dtcKNrFahrer2Da INTEGER, "
                   "dtcAFahrer1 INTEGER, "
                   "dtcAFahrer1Da INTEGER, "
                   "dtcAFahrer2 INTEGER, "
                   "dtcAFahrer2Da INTEGER, "
                   "dtcFahrzBewegung INTEGER, "
                   "dtcFahrzBewegungDa INTEGER, "
                   "dtcLZF1Status INTEGER, "
                   "dtcLZF1StatusDa INTEGER, "
                   "dtcKFahrer1Vorh INTEGER, "
                   "dtcKFahrer1VorhDa INTEGER, "
                   "dtcGeschwUeberschr INTEGER, "
                   "dtcGeschwUeberschrDa INTEGER, "
                   "dtcLZF2Status INTEGER, "
                   "dtcLZF2StatusDa INTEGER, "
                   "dtcKFahrer2Vorh INTEGER, "
                   "dtcKFahrer2VorhDa INTEGER, ") +
    AuditColumns(10) +
    QStringLiteral("PRIMARY KEY IndexName (ID), "
                   "INDEX IDXTMDTCDATEN_GIDDATUM ( ID_GERAETE, DATUM ), "
                   "INDEX IDXTMDTCDATEN_GIDGPSDATUM ( ID_GERAETE, GPSDATUM ) )");

// Passes its own columns as pairs of a value and the same name plus Da, thirteen pairs in all. The
// last one ends with ", " because the audit columns are appended directly. Values that can have
// fractions are EXTENDED; mileage and switch states are INTEGER.
const QString CreateTmcandaten =
    CreateTelematicsTable(QStringLiteral("TMCANDATEN"), TelematicsBlock::Standard,
                          QStringLiteral("canTreibstVerbr EXTENDED, "
                                         "canTreibstVerbrDa INTEGER, "
                                         "canTreibstFuellst EXTENDED, "
                                         "canTreibstFuellstDa INTEGER, "
                                         "canKMStand INTEGER, "
                                         "canKMStandDa INTEGER, "
                                         "canKMStandWerkst INTEGER, "
                                         "canKMStandWerkstDa INTEGER, "
                                         "canTempMotor EXTENDED, "
                                         "canTempMotorDa INTEGER, "
                                         "canGeschw EXTENDED, "
                                         "canGeschwDa INTEGER, "
                                         "canUPS EXTENDED, "
                                         "canUPSDa INTEGER, "
                                         "canAchsenLast EXTENDED, "
                                         "canAchsenLastDa INTEGER, "
                                         "canBetrStunden EXTENDED, "
                                         "canBetrStundenDa INTEGER, "
                                         "canTempomat INTEGER, "
                                         "canTempomatDa INTEGER, "
                                         "canBremse INTEGER, "
                                         "canBremseDa INTEGER, "
                                         "canKupplung INTEGER, "
                                         "canKupplungDa INTEGER, "
                                         "canGeschwUeberschr INTEGER, "
                                         "canGeschwUeberschrDa INTEGER, "));

// Four temperature values, each followed by its Da column. A fifth sensor would need another pair
// here, and a table that already exists would need an ALTER TABLE as well, since this text is used
// for creation.
const QString CreateTmtemperatur =
    CreateTelematicsTable(QStringLiteral("TMTEMPERATUR"), TelematicsBlock::Standard,
                          QStringLiteral("tmpTemp1 EXTENDED, "
                                         "tmpTemp1Da INTEGER, "
                                         "tmpTemp2 EXTENDED, "
                                         "tmpTemp2Da INTEGER, "
                                         "tmpTemp3 EXTENDED, "
                                         "tmpTemp3Da INTEGER, "
                                         "tmpTemp4 EXTENDED, "
                                         "tmpTemp4Da INTEGER, "));

// Two columns of its own, and unlike the other telematics tables these have no Da partner. NULL is
// the one way in which a row can show that sstKMStand was not delivered.
const QString CreateTmstartstop =
    CreateTelematicsTable(QStringLiteral("TMSTARTSTOP"), TelematicsBlock::Standard,
                          QStringLiteral("sstStartStop INTEGER, "
                                         "sstKMStand INTEGER, "));

// Belongs to KlassenTabellen and not to the main list. A source is identified by IDENTIFICATION,
// TYP and MODUL together, so the same identification may occur again for another module.
// LASTACCESS and CRC may be NULL.
const char *const CreateDatenquellen =
    "CREATE TABLE DATENQUELLEN ( "
    "ID INTEGER NOT NULL, "
    "IDENTIFICATION VARCHAR(8), "
    "NAME VARCHAR(80), "
    "TYP INTEGER, "
    "MODUL INTEGER, "
    "ARCHIVER VARCHAR(20), "
    "ARCHIVERVERSION VARCHAR(20), "
    "LASTACCESS TIMESTAMP, "
    "CRC INTEGER, "
    "PRIMARY KEY IndexName (ID), "
    "UNIQUE INDEX IDX_Datenquellen_Datenquellen ( IDENTIFICATION, TYP, MODUL ) )";

// Benutzer is an INTEGER here, while it is a VARCHAR name in the other tables that have a column
// of this name, so a join has to go through BENUTZER.ID and not through the name. ErfDatum stands
// alone, without ErfBenutzer, and is therefore written out. Apart from the key there is no index
// and no limit on the number of rows per user.
const char *const CreateMonitore = "CREATE TABLE MONITORE ( "
                                   "ID INTEGER NOT NULL, "
                                   "Bezeichnung VARCHAR(80), "
                                   "Kuerzel VARCHAR(20), "
                                   "FormOptions VARCHAR(256), "
                                   "ErfDatum TIMESTAMP, "
                                   "Benutzer INTEGER NOT NULL, "
                                   "Mandant INTEGER NOT NULL, "
                                   "Zuweisung INTEGER NOT NULL, "
                                   "ItemIndex INTEGER, "
                                   "Gruppe INTEGER, "
                                   "IconColor EXTENDED, "
                                   "AvatarIndex INTEGER, "
                                   "PRIMARY KEY IndexName (ID) )";

} // namespace

// Each entry holds the table name, the CREATE text and the DROP text; the name must agree in all
// three. The size 51 has to follow each addition or removal: too many entries do not compile, too
// few leave empty ones at the end. The strings are copied when the program starts, so the
// constants above must be defined first. Code in other units that runs during static
// initialisation cannot count on the list being filled.
const std::array<TRecTabellen, 51> Tabellen = {{
    {QStringLiteral("ADRESSEN"), CreateAdressen, QStringLiteral("DROP TABLE ADRESSEN")},
    {QStringLiteral("ARCHIVDATEIEN"), CreateArchivdateien,
     QStringLiteral("DROP TABLE ARCHIVDATEIEN")},
    {QStringLiteral("BAUSTEIN"), CreateBaustein, QStringLiteral("DROP TABLE BAUSTEIN")},
    {QStringLiteral("BAUSTEINTEXTE"), QString::fromUtf8(CreateBausteintexte),
     QStringLiteral("DROP TABLE BAUSTEINTEXTE")},
    {QStringLiteral("BENUTZER"), CreateBenutzer, QStringLiteral("DROP TABLE BENUTZER")},
    {QStringLiteral("BENUTZERMANDREF"), QString::fromUtf8(CreateBenutzermandref),
     QStringLiteral("DROP TABLE BENUTZERMANDREF")},
    {QStringLiteral("BENUTZERREF"), QString::fromUtf8(CreateBenutzerref),
     QStringLiteral("DROP TABLE BENUTZERREF")},
    {QStringLiteral("BENUTZERSTATI"), QString::fromUtf8(CreateBenutzerstati),
     QStringLiteral("DROP TABLE BENUTZERSTATI")},
    {QStringLiteral("EDITDIGITALEDATEN"), CreateEditdigitaledaten,
     QStringLiteral("DROP TABLE EDITDIGITALEDATEN")},
    {QStringLiteral("EDITFSDETAILDATEN"), CreateEditfsdetaildaten,
     QStringLiteral("DROP TABLE EDITFSDETAILDATEN")},
    {QStringLiteral("EDITFSSICHTKONTROLLE"), CreateEditfssichtkontrolle,
     QStringLiteral("DROP TABLE EDITFSSICHTKONTROLLE")},
    {QStringLiteral("EINSTELLUNGEN"), QString::fromUtf8(CreateEinstellungen),
     QStringLiteral("DROP TABLE EINSTELLUNGEN")},
    {QStringLiteral("FAHRZEUGE"), CreateFahrzeuge, QStringLiteral("DROP TABLE FAHRZEUGE")},
    {QStringLiteral("GEODATEN"), CreateGeodaten, QStringLiteral("DROP TABLE GEODATEN")},
    {QStringLiteral("GERAETE"), CreateGeraete, QStringLiteral("DROP TABLE GERAETE")},
    {QStringLiteral("GERAETE_JOBS"), QString::fromUtf8(CreateGeraeteJobs),
     QStringLiteral("DROP TABLE GERAETE_JOBS")},
    {QStringLiteral("KARTEN"), CreateKarten, QStringLiteral("DROP TABLE KARTEN")},
    {QStringLiteral("KARTENFAHRERINFO"), CreateKartenfahrerinfo,
     QStringLiteral("DROP TABLE KARTENFAHRERINFO")},
    {QStringLiteral("KFZSTATUSREF"), QString::fromUtf8(CreateKfzstatusref),
     QStringLiteral("DROP TABLE KFZSTATUSREF")},
    {QStringLiteral("KFZSTATUSTEXTE"), CreateKfzstatustexte,
     QStringLiteral("DROP TABLE KFZSTATUSTEXTE")},
    {QStringLiteral("KONTROLLKARTENDETAILS"), QString::fromUtf8(CreateKontrollkartendetails),
     QStringLiteral("DROP TABLE KONTROLLKARTENDETAILS")},
    {QStringLiteral("LOGBUCH"), QString::fromUtf8(CreateLogbuch),
     QStringLiteral("DROP TABLE LOGBUCH")},
    {QStringLiteral("MANDANT"), CreateMandant, QStringLiteral("DROP TABLE MANDANT")},
    {QStringLiteral("MANDANTFLEETBOARD"), CreateMandantfleetboard,
     QStringLiteral("DROP TABLE MANDANTFLEETBOARD")},
    {QStringLiteral("PROPERTIES"), QString::fromUtf8(CreateProperties),
     QStringLiteral("DROP TABLE PROPERTIES")},
    {QStringLiteral("REGION"), CreateRegion, QStringLiteral("DROP TABLE REGION")},
    {QStringLiteral("REGIONFEIERTAGEBEZ"), QString::fromUtf8(CreateRegionfeiertagebez),
     QStringLiteral("DROP TABLE REGIONFEIERTAGEBEZ")},
    {QStringLiteral("REGIONFEIERTAGE"), CreateRegionfeiertage,
     QStringLiteral("DROP TABLE REGIONFEIERTAGE")},
    {QStringLiteral("SATZZAEHLER"), QString::fromUtf8(CreateSatzzaehler),
     QStringLiteral("DROP TABLE SATZZAEHLER")},
    {QStringLiteral("SBEREIGNISSE"), QString::fromUtf8(CreateSbereignisse),
     QStringLiteral("DROP TABLE SBEREIGNISSE")},
    {QStringLiteral("SBKOPF"), CreateSbkopf, QStringLiteral("DROP TABLE SBKOPF")},
    {QStringLiteral("SONSTIGEZEITEN"), CreateSonstigezeiten,
     QStringLiteral("DROP TABLE SONSTIGEZEITEN")},
    {QStringLiteral("SVSTRUKTUR"), CreateSvstruktur, QStringLiteral("DROP TABLE SVSTRUKTUR")},
    {QStringLiteral("SVACL"), QString::fromUtf8(CreateSvacl), QStringLiteral("DROP TABLE SVACL")},
    {QStringLiteral("SVBENUTZERGRUPPE"), CreateSvbenutzergruppe,
     QStringLiteral("DROP TABLE SVBENUTZERGRUPPE")},
    {QStringLiteral("SVMETHODE"), QString::fromUtf8(CreateSvmethode),
     QStringLiteral("DROP TABLE SVMETHODE")},
    {QStringLiteral("SVMETHODENRELATION"), QString::fromUtf8(CreateSvmethodenrelation),
     QStringLiteral("DROP TABLE SVMETHODENRELATION")},
    {QStringLiteral("TAGE"), CreateTage, QStringLiteral("DROP TABLE TAGE")},
    {QStringLiteral("TAGEDATEIENREF"), QString::fromUtf8(CreateTagedateienref),
     QStringLiteral("DROP TABLE TAGEDATEIENREF")},
    {QStringLiteral("TERMINAL"), CreateTerminal, QStringLiteral("DROP TABLE TERMINAL")},
    {QStringLiteral("TEXTE"), CreateTexte, QStringLiteral("DROP TABLE TEXTE")},
    {QStringLiteral("UAKOPFBEZ"), QString::fromUtf8(CreateUakopfbez),
     QStringLiteral("DROP TABLE UAKOPFBEZ")},
    {QStringLiteral("UAKOPF"), QString::fromUtf8(CreateUakopf),
     QStringLiteral("DROP TABLE UAKOPF")},
    {QStringLiteral("UAPOSITION"), QString::fromUtf8(CreateUaposition),
     QStringLiteral("DROP TABLE UAPOSITION")},
    {QStringLiteral("WHITELISTAUTOIMPORT"), CreateWhitelistautoimport,
     QStringLiteral("DROP TABLE WHITELISTAUTOIMPORT")},
    {QStringLiteral("ZUWEISUNGEN"), CreateZuweisungen, QStringLiteral("DROP TABLE ZUWEISUNGEN")},
    {QStringLiteral("TMGPSDATEN"), CreateTmgpsdaten, QStringLiteral("DROP TABLE TMGPSDATEN")},
    {QStringLiteral("TMDTCDATEN"), CreateTmdtcdaten, QStringLiteral("DROP TABLE TMDTCDATEN")},
    {QStringLiteral("TMCANDATEN"), CreateTmcandaten, QStringLiteral("DROP TABLE TMCANDATEN")},
    {QStringLiteral("TMTEMPERATUR"), CreateTmtemperatur, QStringLiteral("DROP TABLE TMTEMPERATUR")},
    {QStringLiteral("TMSTARTSTOP"), CreateTmstartstop, QStringLiteral("DROP TABLE TMSTARTSTOP")},
}};

// Kept apart from Tabellen, so a loop over the main list does not create or drop these two. The
// entries have the same three fields, which allows findTable to return them through the same type.
const std::array<TRecTabellen, 2> KlassenTabellen = {{
    {QStringLiteral("DATENQUELLEN"), QString::fromUtf8(CreateDatenquellen),
     QStringLiteral("DROP TABLE DATENQUELLEN")},
    {QStringLiteral("MONITORE"), QString::fromUtf8(CreateMonitore),
     QStringLiteral("DROP TABLE MONITORE")},
}};

// Looks up the entry for a table name in both lists, ignoring case, so "karten" finds KARTEN. The
// result points into a constant array: the caller must not delete it, and it stays valid while the
// program runs. An unknown or empty name has no match, as all entries carry a name, and gives
// nullptr, so test the result before using it.
const TRecTabellen *findTable(const QString &name)
{
    // The loop variable has to be a reference: its address is returned, and with a copy the
    // pointer would refer to a local variable that is gone after the return. The search goes from
    // entry to entry, at most 51 here and 2 in the loop below.
    for (const TRecTabellen &t : Tabellen)
        if (t.Tabelle.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    // Reached only when the main list has no match, so for a name in both lists the entry of
    // Tabellen would win. At present no name occurs twice: DATENQUELLEN and MONITORE stand here
    // alone.
    for (const TRecTabellen &t : KlassenTabellen)
        if (t.Tabelle.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    // Not an error in itself: the name simply belongs to neither list. The function logs nothing,
    // so reporting an unknown table is up to the caller.
    return nullptr;
}
