#include "fo_DM.h"

#include "HvbConvertSQL.h"
#include "Tu_AbsBasis.h"
#include "databasewindows.h"
#include "fo_DM_tables.h"
#include "fo_DM_updates.h"
#include "private_files.h"
#include "settings_file.h"
#include "tu_ArchivDateien.h"
#include "tu_Baustein.h"
#include "tu_Benutzer.h"
#include "tu_BenutzerStati.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_EditFSSichtkontrolle.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_GeoDaten.h"
#include "tu_Geraete.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_KfzStatus.h"
#include "tu_Mandant.h"
#include "tu_Monitore.h"
#include "tu_Properties.h"
#include "tu_Region.h"
#include "tu_SBKopf.h"
#include "tu_TMCANDaten.h"
#include "tu_TMDTCDaten.h"
#include "tu_TMGPSDaten.h"
#include "tu_TMStartStop.h"
#include "tu_TMTemperatur.h"
#include "tu_Tage.h"
#include "tu_Terminal.h"
#include "tu_Texte.h"
#include "tu_UAKopf.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

QString Tr(const QString &text)
{
    return TranslateText(text);
}

/** Puts the values in place of the "%s" of a message, each into one placeholder, in order. */
QString FillS(QString text, std::initializer_list<QString> values)
{
    qsizetype from = 0;
    for (const QString &value : values) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

/** One "Alter Table <table> add ( <column> )" per column. */
QString Adds(const QString &table, const QStringList &columns)
{
    QString script;
    for (const QString &column : columns)
        script += QStringLiteral("Alter Table %1 add ( %2 );").arg(table, column);
    return script;
}

QStringList Range(const QString &prefix, int from, int to, const QString &type)
{
    QStringList columns;
    for (int i = from; i <= to; ++i)
        columns << QStringLiteral("%1%2 %3").arg(prefix).arg(i).arg(type);
    return columns;
}

QString Create(const QString &table)
{
    const TRecTabellen *entry = findTable(table);
    return entry ? entry->CreateSQL + QLatin1Char(';') : QString();
}

const QString IntDefault0 = QStringLiteral("INTEGER DEFAULT 0");

// The update scripts of the schema versions 1 to 39, in the embedded dialect with the table
// names spelled as the schema list has them.
QString UpdateScript(int n)
{
    const QStringList exportTables = {QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                                      QStringLiteral("TAGE"),   QStringLiteral("ARCHIVDATEIEN"),
                                      QStringLiteral("SBKOPF"), QStringLiteral("SONSTIGEZEITEN")};
    QString s;
    switch (n) {
    case 1:
        s = Adds(QStringLiteral("MANDANT"),
                 {QStringLiteral("Gruppe1 Varchar(20)"), QStringLiteral("Gruppe2 Varchar(20)"),
                  QStringLiteral("Gruppe3 VarChar(20)")});
        s += Adds(QStringLiteral("KARTEN"),
                  Range(QStringLiteral("Gruppe"), 1, 3, QStringLiteral("Varchar(20)")));
        s += Adds(QStringLiteral("FAHRZEUGE"),
                  Range(QStringLiteral("Gruppe"), 1, 3, QStringLiteral("Varchar(20)")));
        s += Adds(QStringLiteral("BENUTZER"),
                  Range(QStringLiteral("MGruppe"), 1, 3, QStringLiteral("Varchar(20)")) +
                      Range(QStringLiteral("CGruppe"), 1, 3, QStringLiteral("Varchar(20)")));
        return s;
    case 2:
        return Adds(QStringLiteral("ARCHIVDATEIEN"),
                    {QStringLiteral("KZSignatur INTEGER"), QStringLiteral("ID_Karte INTEGER"),
                     QStringLiteral("ID_Fahrzeug INTEGER"),
                     QStringLiteral("AktivitaetVon TimeStamp"),
                     QStringLiteral("AktivitaetBis TimeStamp")}) +
               QStringLiteral(
                   "Update ARCHIVDATEIEN set KZSignatur = -1, ID_Karte = -1, ID_Fahrzeug = -1;");
    case 3:
        return Adds(QStringLiteral("WHITELISTAUTOIMPORT"),
                    {QStringLiteral("Nachname Varchar(36)"), QStringLiteral("Vorname Varchar(36)"),
                     QStringLiteral("GebDatum Date"), QStringLiteral("Ausgeber VarChar(36)"),
                     QStringLiteral("Bereich INTEGER DEFAULT 0"),
                     QStringLiteral("Status1 INTEGER DEFAULT 0"),
                     QStringLiteral("Status2 INTEGER DEFAULT 0"),
                     QStringLiteral("Status3 INTEGER DEFAULT 0")});
    case 4:
        return Adds(QStringLiteral("KARTEN"),
                    {QStringLiteral("TresorDataSpeed INTEGER DEFAULT 0")}) +
               Adds(QStringLiteral("FAHRZEUGE"),
                    {QStringLiteral("PublicFahrzeug INTEGER DEFAULT 0"),
                     QStringLiteral("KontrollgeraeteTyp INTEGER DEFAULT 0"),
                     QStringLiteral("KfzStatus INTEGER DEFAULT 0"),
                     QStringLiteral("KfzStatusDatum DATE")}) +
               QStringLiteral("Update FAHRZEUGE Set ArchivFahrzeug=1;");
    case 5:
        s = Adds(QStringLiteral("TERMINAL"),
                 {QStringLiteral("IndoorMacAdresse Varchar(17)"),
                  QStringLiteral("IndoorIPAdresse Varchar(15)"),
                  QStringLiteral("IndoorSubnetMaske VARCHAR(15)"),
                  QStringLiteral("IndoorGateway VARCHAR(15)"),
                  QStringLiteral("IndoorMaxTageArchiv INTEGER"),
                  QStringLiteral("IndoorMinSpeicherFrei INTEGER"),
                  QStringLiteral("IndoorSprachKz VARCHAR(3)"),
                  QStringLiteral("IndoorGPRSAccessPoint VARCHAR(30)"),
                  QStringLiteral("IndoorGPRSBenutzer VARCHAR(30)"),
                  QStringLiteral("IndoorGPRSPasswort VARCHAR(30)"),
                  QStringLiteral("IndoorGPRSHostAdresse VARCHAR(30)"),
                  QStringLiteral("IndoorGPRSHostPort INTEGER"),
                  QStringLiteral("IndoorGPRSDnsServer VARCHAR(30)"),
                  QStringLiteral("IndoorGPRSAccessVon TimeStamp"),
                  QStringLiteral("IndoorGPRSAccessBis TimeStamp"),
                  QStringLiteral("IndoorAbrufMethode INTEGER DEFAULT 0"),
                  QStringLiteral("IndoorComPort INTEGER DEFAULT 0")});
        for (const QString &t : exportTables)
            s += Adds(t, Range(QStringLiteral("Export"), 1, 3, IntDefault0));
        return s;
    case 6:
        s = Adds(QStringLiteral("TERMINAL"),
                 QStringList{QStringLiteral("IndoorTCPDatenport INTEGER DEFAULT 0")} +
                     Range(QStringLiteral("Export"), 1, 6, IntDefault0));
        for (const QString &t : exportTables)
            s += Adds(t, Range(QStringLiteral("Export"), 4, 6, IntDefault0));
        s += Adds(QStringLiteral("WHITELISTAUTOIMPORT"), {QStringLiteral("VIN VARCHAR(17)")});
        s += Adds(QStringLiteral("WHITELISTAUTOIMPORT"),
                  Range(QStringLiteral("Export"), 1, 6, IntDefault0));
        return s;
    case 7:
        return Adds(QStringLiteral("BENUTZER"),
                    {QStringLiteral("Layout INTEGER DEFAULT 0"),
                     QStringLiteral("StrukturAdmin INTEGER DEFAULT 0")}) +
               Adds(QStringLiteral("KARTEN"), {QStringLiteral("PersonalNr VARCHAR(15)"),
                                               QStringLiteral("Matchcode VARCHAR(20)"),
                                               QStringLiteral("Abteilung VARCHAR(20)"),
                                               QStringLiteral("Kostenstelle VARCHAR(10)"),
                                               QStringLiteral("Hauptgruppe VARCHAR(10)"),
                                               QStringLiteral("Untergruppe VARCHAR(10)")}) +
               Adds(QStringLiteral("FAHRZEUGE"), {QStringLiteral("FahrzeugNr VARCHAR(15)"),
                                                  QStringLiteral("Matchcode VARCHAR(20)"),
                                                  QStringLiteral("Abteilung VARCHAR(20)"),
                                                  QStringLiteral("Kostenstelle VARCHAR(10)"),
                                                  QStringLiteral("Hauptgruppe VARCHAR(10)"),
                                                  QStringLiteral("Untergruppe VARCHAR(10)"),
                                                  QStringLiteral("Mobil VARCHAR(20)")});
    case 8:
        return Adds(QStringLiteral("UAKOPF"), {QStringLiteral("UATyp INTEGER DEFAULT 0")}) +
               Adds(QStringLiteral("FAHRZEUGE"), {QStringLiteral("EMail VARCHAR(128)")});
    case 9:
        return Adds(QStringLiteral("ARCHIVDATEIEN"),
                    {QStringLiteral("DTCODatei BLOB"),
                     QStringLiteral("KZKorrektur INTEGER DEFAULT 0")}) +
               Adds(QStringLiteral("TAGE"), {QStringLiteral("Bemerkung VARCHAR(512)")}) +
               QStringLiteral(
                   "Drop index KARTEN.IDX_KARTEN_KARTE;Drop index KARTEN.IDX_KARTEN_IDENT;"
                   "Create UNIQUE Index IDX_KARTEN_KARTE ON KARTEN (MANDANT,KARTENTYP, "
                   "MITGLIEDSSTAAT, KARTENNUMMER);"
                   "Create Index IDX_KARTEN_IDENT ON KARTEN (MANDANT,KARTENTYP, MITGLIEDSSTAAT, "
                   "IDENTNUMMER);");
    case 10:
        return Adds(QStringLiteral("BENUTZER"), {QStringLiteral("IPAdresse VARCHAR(20)")});
    case 11:
        return Adds(QStringLiteral("TEXTE"),
                    {QStringLiteral("UATyp INTEGER DEFAULT 0"),
                     QStringLiteral("Text2 VARCHAR(100)"), QStringLiteral("Baustein VARCHAR(20)"),
                     QStringLiteral("EUCode VARCHAR(20)"),
                     QStringLiteral("LaenderCode VARCHAR(50)"),
                     QStringLiteral("Artikel VARCHAR(50)")}) +
               QStringLiteral("Drop index TEXTE.IDX_TEXTE_TextNr;Create UNIQUE Index "
                              "IDX_TEXTE_TextNr ON TEXTE (Satzart, TextNr, UATyp );");
    case 12:
        return Adds(QStringLiteral("MANDANT"),
                    {QStringLiteral("Dateimaske_FEDownload_SDatei VARCHAR(255)"),
                     QStringLiteral("KfzStatusRefAktiv INTEGER DEFAULT 0")}) +
               Adds(QStringLiteral("ARCHIVDATEIEN"),
                    {QStringLiteral("BackupWeb INTEGER DEFAULT 0"),
                     QStringLiteral("KZKorrektur INTEGER DEFAULT 0")});
    case 13:
        return Adds(QStringLiteral("KARTEN"),
                    {QStringLiteral("AutoDruckEnabled INTEGER DEFAULT 0"),
                     QStringLiteral("LtzAutoDruck TIMESTAMP DEFAULT 0")}) +
               Adds(QStringLiteral("TERMINAL"), {QStringLiteral("AssociatedPrinter VARCHAR(255)")});
    case 14:
        return Adds(QStringLiteral("KFZSTATUSTEXTE"),
                    {QStringLiteral("ColorAn INTEGER DEFAULT 0"),
                     QStringLiteral("ColorAus INTEGER DEFAULT 0")}) +
               QStringLiteral("Alter Table KFZSTATUSTEXTE modify ( StatusAn VARCHAR(15) );Alter "
                              "Table KFZSTATUSTEXTE modify ( StatusAus VARCHAR(15) );");
    case 15:
        return QStringLiteral(
            "Create Index IDX_MANDANT_SA_DATUM ON TAGE ( Mandant, Satzart, Datum );");
    case 16:
        return Adds(QStringLiteral("MANDANT"), WebBackupSpalten());
    case 17:
        return QStringLiteral(
            "Drop index TAGE.IDX_SA_DATUM;Drop index TAGE.IDX_DATUM_SA;Drop index "
            "TAGE.IDX_MANDANT_SA_DATUM;"
            "Create UNIQUE INDEX IDX_TAGE_SA_DATUM ON TAGE ( Mandant, Satzart, ID_Karte, "
            "ID_Fahrzeug, Datum );"
            "Create UNIQUE INDEX IDX_TAGE_DATUM_SA ON TAGE ( Mandant, Datum, Satzart, ID_Karte, "
            "ID_Fahrzeug );"
            "Create INDEX IDX_TAGE_MANDANT_SA_DATUM ON TAGE ( Mandant, Satzart, Datum );"
            "Drop INDEX WHITELISTAUTOIMPORT.IDX_WHITELIST;Drop INDEX "
            "WHITELISTAUTOIMPORT.IDX_KARTEN_IDENT;"
            "Drop INDEX WHITELISTAUTOIMPORT.IDX_KFZNR;Drop INDEX "
            "WHITELISTAUTOIMPORT.IDX_IDENTKENNUNG;"
            "Create INDEX IDX_WHITELIST_KARTEN_IDENT ON WHITELISTAUTOIMPORT ( KartenNr, Mandant );"
            "Create INDEX IDX_WHITELIST_KFZNR ON WHITELISTAUTOIMPORT ( KfzNr, Mandant);"
            "Create INDEX IDX_WHITELIST_IDENTKENNUNG ON WHITELISTAUTOIMPORT ( IdentKennung, "
            "Mandant );");
    case 18:
        return QStringLiteral(
            "Alter Table KARTEN add (Basisgehalt EXTENDED);Alter Table KARTEN drop (Basisgehalt);");
    case 19:
        return Adds(QStringLiteral("TERMINAL"),
                    {QStringLiteral("IndoorDisplayOptions INTEGER DEFAULT 0"),
                     QStringLiteral("IndoorDisplayDuration INTEGER DEFAULT 5"),
                     QStringLiteral("IndoorDisplayNextDL INTEGER DEFAULT 28"),
                     QStringLiteral("IndoorUSBULIdent VARCHAR(10)")}) +
               Adds(QStringLiteral("KARTEN"), {QStringLiteral("Basisgehalt EXTENDED"),
                                               QStringLiteral("ArbeitsstundenTag TIMESTAMP")});
    case 20:
        return Adds(QStringLiteral("UAKOPF"), {QStringLiteral("KZAZG INTEGER DEFAULT 0")}) +
               Adds(QStringLiteral("TEXTE"), {QStringLiteral("KZAZG INTEGER DEFAULT 0")});
    case 21:
        return Adds(QStringLiteral("KARTEN"), {QStringLiteral("StreckenkostenKZ Integer"),
                                               QStringLiteral("BonusKZ Integer")});
    case 22:
        return Adds(QStringLiteral("BENUTZER"),
                    {QStringLiteral("Saturation Integer"), QStringLiteral("HueOffset Integer")});
    case 23:
        return QStringLiteral("Alter Table GEODATEN add (ID_Source Integer);Update GEODATEN set "
                              "ID_Source = Source_ID;"
                              "Alter Table GEODATEN drop (Source_ID);");
    case 24:
        return Adds(QStringLiteral("KARTEN"),
                    {QStringLiteral("FSShowTerminliste INTEGER DEFAULT 0"),
                     QStringLiteral("FSShowTerminlisteMonate INTEGER DEFAULT 12"),
                     QStringLiteral("FSADRBescheinigung INTEGER DEFAULT 0"),
                     QStringLiteral("FSADRGueltigBis TIMESTAMP")});
    case 25:
        return Adds(QStringLiteral("KARTEN"),
                    {QStringLiteral("FahrerZuschlagKZ INTEGER DEFAULT 0"),
                     QStringLiteral("TourismusfahrtenKZ INTEGER DEFAULT 0")});
    case 26:
        return Adds(QStringLiteral("KARTEN"), {QStringLiteral("ImUnternehmenSeit DATE")});
    case 27:
        return Adds(QStringLiteral("SBKOPF"), {QStringLiteral("UpdDatum TIMESTAMP"),
                                               QStringLiteral("UpdBenutzer VARCHAR(8)")});
    case 28:
        return Adds(QStringLiteral("EDITDIGITALEDATEN"),
                    {QStringLiteral("LfdNr INTEGER DEFAULT 0"),
                     QStringLiteral("TypBeginn TIMESTAMP"), QStringLiteral("TypEnde TIMESTAMP")}) +
               QStringLiteral("Drop index EDITDIGITALEDATEN.IDX_EDIT_DDD_DATUM;"
                              "Create UNIQUE Index IDX_EDIT_DDD_DATUM ON EDITDIGITALEDATEN "
                              "(MANDANT,SATZART,ID_KARTE,ID_FAHRZEUG,DATUM,BEGINN,LFDNR);");
    case 29:
        return Adds(QStringLiteral("UAKOPF"), {QStringLiteral("KZPersBefoerd INTEGER DEFAULT 0")});
    case 30:
        return Adds(QStringLiteral("KARTEN"),
                    {QStringLiteral("FSSKShowTerminliste INTEGER DEFAULT 1"),
                     QStringLiteral("FSSKTage INTEGER DEFAULT 90"),
                     QStringLiteral("FSSKDatum TIMESTAMP"), QStringLiteral("FSSKRFID VARCHAR(20)"),
                     QStringLiteral("FSSKLtzDatum TIMESTAMP"),
                     QStringLiteral("FSSKLtzBenutzer VARCHAR(8)")});
    case 31:
        return Adds(QStringLiteral("REGION"), {QStringLiteral("Sprachcode INTEGER DEFAULT 0")}) +
               QStringLiteral("Drop index REGION.IDX_Region_Name;Create UNIQUE Index "
                              "IDX_Region_Name ON REGION (Sprachcode,Region);"
                              "Update REGION Set Sprachcode = 0;") +
               Adds(QStringLiteral("REGIONFEIERTAGEBEZ"),
                    {QStringLiteral("Sprachcode INTEGER DEFAULT 0")}) +
               QStringLiteral("Drop index REGIONFEIERTAGEBEZ.IDX_RegionFeiertageBez_Bez;"
                              "Create UNIQUE Index IDX_RegionFeiertageBez_Bez ON "
                              "REGIONFEIERTAGEBEZ (Sprachcode,Bez);"
                              "Update REGIONFEIERTAGEBEZ Set Sprachcode = 0;") +
               Adds(QStringLiteral("BAUSTEIN"), {QStringLiteral("Sprachcode INTEGER DEFAULT 0")}) +
               QStringLiteral("Drop index BAUSTEIN.IDX_BAUSTEIN_BEREICH;"
                              "Create UNIQUE Index IDX_BAUSTEIN_BEREICH ON BAUSTEIN (Bereich, "
                              "Sprachcode, Kuerzel);"
                              "Update BAUSTEIN Set Sprachcode = 0;") +
               Adds(QStringLiteral("KFZSTATUSTEXTE"),
                    {QStringLiteral("Sprachcode INTEGER DEFAULT 0")}) +
               QStringLiteral("Drop index KFZSTATUSTEXTE.IDX_KFZSTATUSTEXTE_Bez;"
                              "Create UNIQUE Index IDX_KFZSTATUSTEXTE_Bez ON KFZSTATUSTEXTE "
                              "(Sprachcode, Kuerzel,StatusBez);"
                              "Update KFZSTATUSTEXTE Set Sprachcode = 0;"
                              "Drop index TEXTE.IDX_TEXTE_TextNr;"
                              "Create UNIQUE INDEX IDX_TEXTE_TextNr ON TEXTE (Satzart, Sprachcode, "
                              "TextNr, UATyp);");
    case 32:
        return Adds(QStringLiteral("BENUTZER"),
                    {QStringLiteral("ErfDatum TIMESTAMP"), QStringLiteral("ErfBenutzer VARCHAR(8)"),
                     QStringLiteral("UpdDatum TIMESTAMP"),
                     QStringLiteral("UpdBenutzer VARCHAR(8)")});
    case 33:
        return QStringLiteral(
            "Drop index TMGPSDATEN.IDX_TMGPSDATEN_GIDDATUM;"
            "Create INDEX IDX_TMGPSDATEN_GIDDATUM ON TMGPSDATEN (ID_Geraete, Datum);"
            "Drop Index TMGPSDATEN.IDX_TMGPSDATEN_GIDGPSDATUM;"
            "Create INDEX IDX_TMGPSDATEN_GIDGPSDATUM ON TMGPSDATEN (ID_Geraete, gpsDatum);");
    case 34:
        for (const QString &t : exportTables + QStringList{QStringLiteral("TERMINAL"),
                                                           QStringLiteral("WHITELISTAUTOIMPORT"),
                                                           QStringLiteral("EDITDIGITALEDATEN"),
                                                           QStringLiteral("EDITFSDETAILDATEN")})
            s += Adds(t, Range(QStringLiteral("Export"), 7, 15, IntDefault0));
        return s;
    case 35:
        // The existence tests of the import look days and other times up by card (and vehicle)
        // and a range of their start.
        return QStringLiteral("Create INDEX IDX_TAGE_KARTE_BEGINN ON TAGE ( Mandant, ID_Karte, "
                              "ID_Fahrzeug, Beginn );"
                              "Create INDEX IDX_SZ_KARTE_BEGINN ON SONSTIGEZEITEN ( Mandant, "
                              "ID_Karte, Beginn );");
    case 36:
        // The card overview reads its list, search and order from one index of the cards.
        return QStringLiteral("Create COVERING INDEX ") +
               QString(KartenUebersichtIndex)
                   .replace(QStringLiteral(" ( "), QStringLiteral(" ON KARTEN ( ")) +
               QLatin1Char(';');
    case 37:
        // The latest position of a device of one source: its maximum from the index alone.
        return QStringLiteral("Create INDEX IDX_TMGPSDATEN_GIDRCGPSDATUM ON TMGPSDATEN "
                              "(ID_Geraete, gpsRC, gpsDatum);");
    case 38:
        // The stored NMEA days of a source are looked up by source and time: the monitor's
        // refresh asks for the latest end of each device's days, the evaluation for a range.
        return QStringLiteral("Create INDEX IDX_GEODATEN_SOURCEENDE ON GEODATEN "
                              "(ID_Source, EndDateTime);");
    case 39:
        // The days of a tenant's period are found by the index of tenant and date, which holds
        // the record type too (the one of tenant, record type and date read a record type
        // range, the overviews' one of days, from the tenant's whole history), and every
        // archived day wrote one entry more for it.
        return QStringLiteral("Drop index TAGE.IDX_TAGE_MANDANT_SA_DATUM;");
    default:
        return QString();
    }
}

} // namespace

std::vector<std::pair<QString, TfoDM::TTabellenklasse>> &TfoDM::Tabellenklassen()
{
    static std::vector<std::pair<QString, TTabellenklasse>> list;
    return list;
}

void TfoDM::registerTableClass(const QString &name, TTabellenklasse factory)
{
    for (auto &entry : Tabellenklassen())
        if (entry.first == name) {
            entry.second = std::move(factory);
            return;
        }
    Tabellenklassen().emplace_back(name, std::move(factory));
}

namespace {

template <class Table> void add(const char *name)
{
    TfoDM::registerTableClass(QString::fromLatin1(name),
                              [](THvbConnection *c) { return std::make_unique<Table>(c); });
}

// The table classes that the table check constructs, in the order of the check. A class is
// listed here (not registered from its own unit): a registration object in a unit of a static
// library would be dropped by the linker when nothing else refers to that unit.
void registerDefaultClassesOnce()
{
    // Table classes add a line here as they are built, in the order of the table check.
    add<tuAdressen>("tuAdressen");
    add<tuKarten>("tuKarten");
    add<tuKartenFahrerInfo>("tuKartenFahrerInfo");
    add<tuFahrzeuge>("tuFahrzeuge");
    add<tuTage>("tuTage");
    add<tuArchivDateien>("tuArchivDateien");
    add<tuTageDateienRef>("tuTageDateienRef");
    add<tuSonstigeZeiten>("tuSonstigeZeiten");
    add<tuBenutzerMandantenRef>("tuBenutzerMandantenRef");
    add<tuSBKopf>("tuSBKopf");
    add<tuSBEreignisse>("tuSBEreignisse");
    add<tuUAKopfBez>("tuUAKopfBez");
    add<tuUAKopf>("tuUAKopf");
    add<tuUAPosition>("tuUAPosition");
    add<tuTexte>("tuTexte");
    add<tuProperties>("tuProperties");
    add<tuWhitelistAutoimport>("tuWhitelistAutoimport");
    add<tuKontrollkartenDetails>("tuKontrollkartenDetails");
    add<tuKfzStatusTexte>("tuKfzStatusTexte");
    add<tuKfzStatusRef>("tuKfzStatusRef");
    add<tuBausteinTexte>("tuBausteinTexte");
    add<tuBaustein>("tuBaustein");
    add<tuMandantFleetboard>("tuMandantFleetboard");
    add<tuRegionFeiertageBez>("tuRegionFeiertageBez");
    add<tuRegion>("tuRegion");
    add<tuRegionFeiertage>("tuRegionFeiertage");
    add<tuBenutzerRef>("tuBenutzerRef");
    add<tuEditDigitaleDaten>("tuEditDigitaleDaten");
    add<tuZuweisungen>("tuZuweisungen");
    add<tuGeraete>("tuGeraete");
    add<tuGeraete_jobs>("tuGeraete_jobs");
    add<tuGeoDaten>("tuGeoDaten");
    add<tuMonitore>("tuMonitore");
    add<tuTMGPSDaten>("tuTMGPSDaten");
    add<tuTMDTCDaten>("tuTMDTCDaten");
    add<tuTMTemperatur>("tuTMTemperatur");
    add<tuTMCANDaten>("tuTMCANDaten");
    add<tuTMStartStop>("tuTMStartStop");
    add<tuEditFSDetaildaten>("tuEditFSDetaildaten");
    add<tuDatenquellen>("tuDatenquellen");
    add<tuEditFSSichtkontrolle>("tuEditFSSichtkontrolle");
    add<tuBenutzerStati>("tuBenutzerStati");
}

// Data modules are made in any thread (a background import has its own): the list is filled
// exactly once, and a second thread waits until it is complete.
void registerDefaultClasses()
{
    static std::once_flag einmal;
    std::call_once(einmal, registerDefaultClassesOnce);
}

} // namespace

TfoDM::TfoDM(QObject *parent) : TfoAbsDMBasis(parent)
{
    registerDefaultClasses();
}

bool TfoDM::UpdateDatenbank()
{
    LogText(QStringLiteral("function UpdateDatenbank"), 0);
    DatabaseProgress *progress = nullptr;
    if (UpdateAnzeige && m_system.ServiceTyp != 2)
        progress = GetProgress(); // none without a window
    if (progress) {
        const bool german =
            ReadIniString(QStringLiteral("System"), QStringLiteral("Language"), QString())
                .isEmpty();
        progress->SetText(german
                              ? Tr(QStringLiteral("Programm wird initialisiert. Bitte warten..."))
                              : Tr(QStringLiteral("Programm wird aktualisiert. Bitte warten...")));
        progress->SetMax(59);
        progress->SetPosition(0);
        progress->ShowProgress();
    }
    TfoDMUpdate update(m_connection.get(), LogbuchBenutzer.toUpper(), LogbuchMandant,
                       configuredDialect().has(SqlDialect::Capability::Embedded),
                       [this]() { return LegeStandardRegionenAn(); });
    update.Ausfuehren(progress);
    if (progress) {
        progress->SetPosition(59);
        CloseProgress();
    }
    UpdateAnzeige = false;
    LogText(QStringLiteral("function UpdateDatenbank"), 2);
    return true;
}

void TfoDM::UpdateStandardtexte()
{
    TfoDMUpdate update(m_connection.get(), LogbuchBenutzer.toUpper(), LogbuchMandant,
                       configuredDialect().has(SqlDialect::Capability::Embedded));
    update.UpdateStandardtexte();
}

QString TfoDM::GetDatenbankDateiname()
{
    const SqlDialect &dialect = configuredDialect();
    if (!dialect.has(SqlDialect::Capability::SuiteDatabase))
        return TfoAbsDMBasis::GetDatenbankDateiname();
    if (dialect.has(SqlDialect::Capability::FileDatabase))
        return QStringLiteral("drovana.") + dialect.databaseFileSuffix();
    return QStringLiteral("DROVANA"); // the database's name on the server
}

QString TfoDM::GetDatenbankBezeichnung()
{
    const SqlDialect &dialect = configuredDialect();
    if (dialect.has(SqlDialect::Capability::SuiteDatabase) &&
        dialect.addressing() == SqlDialect::Addressing::Host)
        return m_connection->Server() + QLatin1Char(':') + m_connection->Database();
    return m_connection->Database();
}

QString TfoDM::GetScriptDBDefinitionen()
{
    return Create(QStringLiteral("SATZZAEHLER")) + Create(QStringLiteral("EINSTELLUNGEN")) +
           QStringLiteral("Insert into EINSTELLUNGEN ( ID, Mandant, Schluessel, Wert_Int, "
                          "Wert_Bool, Wert_Datum, Wert_Zahl )"
                          " Values ( 1, 0, 'DBVERSION', %1, 0, NOW, 0 );")
               .arg(DBVERSION) +
           QStringLiteral(
               "Insert into SATZZAEHLER ( Tabelle, LastID ) Values ( 'EINSTELLUNGEN', 1 );") +
           Create(QStringLiteral("BENUTZER")) + Create(QStringLiteral("LOGBUCH")) +
           QStringLiteral("Insert into LOGBUCH ( DatumZeit, Benutzer, Bereich, Meldung ) Values ( "
                          "NOW, 'hvb', 'INIT', 'START SYSTEM' );") +
           Create(QStringLiteral("MANDANT")) + Create(QStringLiteral("ADRESSEN")) +
           Create(QStringLiteral("ARCHIVDATEIEN"));
}

QString TfoDM::GetUpdateScript(int n)
{
    return n >= 1 && n <= DBVERSION ? UpdateScript(n) : QString();
}

bool TfoDM::CheckTabellen()
{
    LogText(QStringLiteral("function CheckTabellen"), 0);
    const int marker = GetCheckTabellen();
    DatabaseProgress *progress =
        marker < DBVERSION && m_system.ServiceTyp != 2 ? GetProgress() : nullptr;
    if (progress) {
        const bool german =
            ReadIniString(QStringLiteral("System"), QStringLiteral("Language"), QString())
                .isEmpty();
        progress->SetText(german
                              ? Tr(QStringLiteral("Programm wird initialisiert. Bitte warten..."))
                              : Tr(QStringLiteral("Programm wird aktualisiert. Bitte warten...")));
        progress->SetMax(int(Tabellenklassen().size()) + 3);
        progress->SetPosition(0);
        progress->ShowProgress();
    }
    int step = 1;
    if (progress)
        progress->SetPosition(step);
    for (const auto &entry : Tabellenklassen()) {
        // Constructing a table object creates its table when the database lacks it.
        entry.second(m_connection.get());
        if (progress)
            progress->SetPosition(++step);
    }
    CheckFehlendeTabellen();
    CheckServerSchema();
    if (progress) {
        progress->SetPosition(progress->Maximum());
        CloseProgress();
    }
    if (marker != DBVERSION)
        SetCheckTabellen(DBVERSION);
    LogText(QStringLiteral("function CheckTabellen"), 2);
    return true;
}

void TfoDM::CheckFehlendeTabellen()
{
    const QStringList names = m_connection->GetTableNames();
    if (names.isEmpty())
        return;
    bool mandantFehlte = false;
    bool benutzerFehlte = false;
    bool regionFehlte = false;
    // The indexes the database has, read once for all tables.
    const std::optional<QSet<QString>> indexes = m_connection->IndexNames();
    auto check = [&](const TRecTabellen &entry) {
        if (names.contains(entry.Tabelle, Qt::CaseInsensitive)) {
            CheckFehlendeIndizes(entry, indexes);
            return;
        }
        THvbQuery query;
        query.SetConnection(m_connection.get());
        query.SetSQL(entry.CreateSQL);
        if (query.ExecSQL()) {
            SchreibeLogbuch(QStringLiteral("DATABASE"),
                            Tr(QStringLiteral("(438) Tabelle %s nicht vorhanden. Neu angelegt"))
                                .replace(QStringLiteral("%s"), entry.Tabelle),
                            20);
        } else {
            SchreibeLogbuch(
                QStringLiteral("DATABASE"),
                FillS(Tr(QStringLiteral(
                          "(453) Tabelle %s nicht vorhanden. Neuanlage fehlgeschlagen: %s")),
                      {entry.Tabelle, query.LastErrorText()}),
                30);
            return;
        }
        mandantFehlte = mandantFehlte || entry.Tabelle == QStringLiteral("MANDANT");
        benutzerFehlte = benutzerFehlte || entry.Tabelle == QStringLiteral("BENUTZER");
        regionFehlte = regionFehlte || entry.Tabelle == QStringLiteral("REGION");
    };
    for (const TRecTabellen &entry : Tabellen)
        check(entry);
    // Tables that only their table classes define, for as long as those classes are missing.
    for (const TRecTabellen &entry : KlassenTabellen)
        check(entry);
    if (mandantFehlte)
        LegeStandardmandantAn();
    if (benutzerFehlte)
        createDefaultUser();
    if (regionFehlte)
        LegeStandardRegionenAn();
}

void TfoDM::CheckServerSchema()
{
    // Databases of older versions keep whole seconds in their date-time columns.
    if (!m_connection->WidenDateTimeColumns())
        SchreibeLogbuch(
            QStringLiteral("DATABASE"),
            FillS(Tr(QStringLiteral("Datums-Spalten nicht auf Millisekunden erweitert: %s")),
                  {m_connection->LastErrorText()}),
            30);
    // Databases created by older versions compare texts without regard to case; they keep
    // working so, and the logbook says so.
    const QString collation = m_connection->DatabaseCollation();
    if (!collation.isEmpty() && !collation.endsWith(QStringLiteral("_bin")) &&
        !collation.endsWith(QStringLiteral("_cs")))
        SchreibeLogbuch(QStringLiteral("DATABASE"),
                        FillS(Tr(QStringLiteral("Sortierfolge der Datenbank: %s (Groß- und "
                                                "Kleinschreibung werden nicht unterschieden)")),
                              {collation}),
                        20);
}

void TfoDM::CheckFehlendeIndizes(const TRecTabellen &entry,
                                 const std::optional<QSet<QString>> &vorhanden)
{
    // A table that has every index its statement names needs no conversion of the statement.
    if (vorhanden) {
        const QStringList named = HvbConvertSQL::InlineIndexNames(entry.CreateSQL);
        if (std::all_of(named.cbegin(), named.cend(),
                        [&](const QString &index) { return vorhanden->contains(index); }))
            return;
    }
    QStringList indexes;
    ConvertSQL(entry.CreateSQL, indexes, m_connection->DatabaseTyp());
    static const QRegularExpression name(QStringLiteral("\\bINDEX\\s+(\\w+)\\s+ON\\s"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &statement : indexes) {
        const QString index = name.match(statement).captured(1);
        // An index of that name with other columns belongs to an older version of the table,
        // which the update scripts replace.
        if (index.isEmpty() ||
            (vorhanden ? vorhanden->contains(index.toUpper()) : m_connection->IndexExists(index)))
            continue;
        THvbQuery query;
        query.SetConnection(m_connection.get());
        query.SetSQL(statement);
        if (query.ExecSQL())
            SchreibeLogbuch(
                QStringLiteral("DATABASE"),
                FillS(Tr(QStringLiteral("Index %s der Tabelle %s fehlte. Neu angelegt")),
                      {index, entry.Tabelle}),
                20);
        else
            SchreibeLogbuch(
                QStringLiteral("DATABASE"),
                FillS(Tr(QStringLiteral(
                          "Index %s der Tabelle %s fehlt. Neuanlage fehlgeschlagen: %s")),
                      {index, entry.Tabelle, query.LastErrorText()}),
                30);
    }
}

bool TfoDM::LegeStandardmandantAn()
{
    tuMandant mandant(m_connection.get());
    bool ok = true;
    if (mandant.AnzahlMandanten() == 0)
        ok = mandant.LegeStandardmandantAn();
    const int id = mandant.GetMandantID(1);
    if (id > 0) {
        mandant.ID = id;
        mandant.ReadSatz();
        if (mandant.GetFehlercode() == 0) {
            QString folder = mandant.Rec.ArchivVerzeichnis;
            folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (QDir::isRelativePath(folder))
                folder =
                    AddBackslash(m_system.DBPfad.isEmpty() ? GetProgramDir() : m_system.DBPfad) +
                    folder;
            ForcePrivateDir(folder);
        }
    }
    return ok;
}

void TfoDM::createDefaultUser()
{
    // The accounts of a new database. None of them has a password that is known outside: the
    // administrators, the demo and the standard user carry the new-user marker, so whoever
    // logs in first must choose a password; the support account gets none that can be
    // entered until an administrator gives it one.
    struct TStandardbenutzer
    {
        const char *benutzer;
        QString name;
        int stufe;
        int strukturAdmin;
    };
    const TStandardbenutzer users[] = {
        {"ADMIN", Tr(QStringLiteral("Systemadministrator")), 9000, 0},
        {"SYS999", Tr(QStringLiteral("Systemadministrator")), 9000, 1},
        {"SYS001", Tr(QStringLiteral("Standardbenutzer")), 0, 0},
        {"DEMO", Tr(QStringLiteral("DEMO-Benutzer")), 9000, 0},
        {"HVB", Tr(QStringLiteral("Supervisor")), 10000, 0},
    };
    tuBenutzer benutzer(m_connection.get());
    for (const TStandardbenutzer &u : users) {
        const bool support = u.stufe > 9999;
        benutzer.ClearSatz();
        benutzer.Rec.Benutzer = QString::fromLatin1(u.benutzer);
        benutzer.Rec.Passwort =
            support ? QString::number(QRandomGenerator::system()->generate64(), 36) +
                          QString::number(QRandomGenerator::system()->generate64(), 36)
                    : tuBenutzer::NeuerBenutzerKennung();
        benutzer.Rec.Nachname = support ? QStringLiteral("Softwarehersteller") : u.name;
        benutzer.Rec.Beschreibung = u.name;
        benutzer.Rec.Stufe = u.stufe;
        benutzer.Rec.StrukturAdmin = u.strukturAdmin;
        benutzer.Rec.ErfDatum = Now();
        benutzer.Rec.ErfBenutzer = QStringLiteral("HVB");
        benutzer.InsertSatz(); // a user that exists already stays as it is
        if (support && benutzer.GetFehlercode() == 0 && benutzer.ID > 0 && !benutzer.lockPassword())
            SchreibeLogbuch(QStringLiteral("DATABASE"), benutzer.GetFehlertext(), 9000);
    }
}

bool TfoDM::LegeStandardRegionenAn()
{
    // The regions of both groups (Germany and Luxembourg; Bavaria and Saxony) with their holiday
    // names and the holidays of this year and the two before.
    const int sprache = Sprachnummer();
    bool ok = true;
    for (const int gruppe : {0, 1}) {
        tuRegion region(m_connection.get(), gruppe);
        if (!region.StandardRegionenFehlen())
            continue;
        tuRegionFeiertageBez namen(m_connection.get());
        namen.AktualisiereNamen(sprache);
        if (!region.LegeAlleStandardRegionenAn(sprache)) {
            ok = false;
            continue;
        }
        tuRegionFeiertage feiertage(m_connection.get(), gruppe);
        if (feiertage.RegionOhneFeiertage())
            ok = feiertage.ErmittleFeiertage(sprache) && ok;
    }
    return ok;
}

bool TfoDM::createDefaultTimeGroups()
{
    static const char *const gruppen[10][2] = {
        {"Urlaub", "Url"},          {"Krankheit", "Kra"}, {"Aussendienst", "Aus"},
        {"Innendienst", "InD"},     {"Gruppe 4", "Gr4"},  {"Gruppe 5", "Gr5"},
        {"Gruppe 6", "Gr6"},        {"Gruppe 7", "Gr7"},  {"Gruppe 8", "Gr8"},
        {"Sonstige Zeiten", "SoZ"},
    };
    TRecZeitGruppen rec;
    for (std::size_t i = 0; i < 10; ++i) {
        rec.Gruppen[i].Name = Tr(QString::fromUtf8(gruppen[i][0]));
        rec.Gruppen[i].Kuerzel = Tr(QString::fromUtf8(gruppen[i][1]));
    }
    tuEinstellungen settings(m_connection.get());
    settings.SetZeitGruppen(1, Sprachnummer(), rec);
    return settings.GetFehlercode() == 0;
}

int TfoDM::Sprachnummer() const
{
    return GetLanguageNumber();
}

void TfoDM::InitDatenbank()
{
    LogText(QStringLiteral("procedure InitDatenbank"), 0);
    TfoAbsDMBasis::InitDatenbank();
    LegeStandardmandantAn();
    createDefaultUser();
    LegeStandardRegionenAn();
    createDefaultTimeGroups();
    LogText(QStringLiteral("procedure InitDatenbank"), 2);
}

void TfoDM::AfterCheckDatenbank()
{
    TfoAbsDMBasis::AfterCheckDatenbank();
    for (const char *folder : {"Import", "AutoImport", "backup"})
        QDir().mkpath(ProgramDataDir() + QString::fromLatin1(folder));
}

QString TfoDM::GetDateiliste()
{
    QString list = QFileInfo(GetModuleName()).completeBaseName() + QStringLiteral(".rtf;");
    if (m_system.ServiceTyp == 0)
        list += QStringLiteral(
            "VeritorVerifer.dll;drovana_vpn.exe;drovana_ta.exe;hvdsctrl.exe;hvftp.exe;");
    return list;
}

QString TfoDM::GetDatenbankartName() const
{
    // A kind the data modules do not serve is shown as the embedded database.
    const SqlDialect &dialect = configuredDialect();
    return dialect.has(SqlDialect::Capability::SuiteDatabase) ? dialect.name()
                                                              : SqlDialect::embedded().name();
}

bool TfoDM::IstVerbunden() const
{
    return m_connection->Connected();
}

QString TfoDM::GetBackupDateiname() const
{
    return QStringLiteral("drovana.") + configuredDialect().backupFileSuffix();
}

QString TfoDM::GetAlteDatenbankDatei() const
{
    // A database on a server under a name of its own is compacted into an embedded file.
    const SqlDialect &dialect = configuredDialect();
    return QStringLiteral("drovana_old.") + (dialect.has(SqlDialect::Capability::FileDatabase)
                                                 ? dialect.databaseFileSuffix()
                                                 : SqlDialect::embedded().databaseFileSuffix());
}

QString TfoDM::GetNeueDatenbankDatei() const
{
    return QStringLiteral("drovana_new.") + SqlDialect::embedded().databaseFileSuffix();
}
