#pragma once

#include <cstdint>

/**
 * The report type a window hands to the print window: the print window builds the report form
 * registered for it (ReportRegistry). Every number keeps its value; 12 and 13 are free, and a
 * number without a registered form builds nothing.
 */
enum class DruckTyp : std::uint8_t {
    None = 0,                      ///< no form: the print window shows its error message
    DriverActivityProtocol = 1,    ///< TqrTaetigkeitsprotokollFahrer
    DriverDayProtocol = 2,         ///< TqrTagesprotokollFahrer
    DriverShiftProtocol = 3,       ///< TqrSchaublattprotokollFahrer
    VehicleActivityProtocol = 4,   ///< TqrTaetigkeitsprotokollFahrzeug
    VehicleDayProtocol = 5,        ///< TqrTagesprotokollFahrzeug
    InfringementList = 6,          ///< TqrAZPruefungFahrer
    ControlCards = 7,              ///< TqrDTCOKontrollkartenDruck
    AttestationMultilingual = 8,   ///< TqrArbeitsfreieTage_Mehrsprachig
    AttestationMultilingualEu = 9, ///< TqrArbeitsfreieTage_Mehrsprachig_EU
    AttestationEu = 10,            ///< TqrArbeitsfreieTage_EU
    AttestationNational = 11,      ///< TqrArbeitsfreieTage_National
    CalibrationSearch = 14,        ///< TqrErwRechercheKalibrierungsdaten
    CalibrationDetails = 15,       ///< TqrErwRechercheKalibrierungsdatenDetails
    DriverWeekProtocol = 16,       ///< TqrWochenprotokollFahrer
    NightHoursProtocol = 17,       ///< TqrNachtstundenprotokollFahrer
    StatusFileProfile = 18,        ///< TqrAuswertungSDateiProfil
    StatusFileProfileToo = 19,     ///< the same form as 18
    Blank = 20,                    ///< no form and no message
    StatusFileInputs = 21,         ///< TqrAuswertungSDateiStatus
    TimeDisposition = 22,          ///< TqrAZPruefungDispo
    DriverInformation = 23,        ///< TqrAZPruefungFahrerInfo
    Logbook = 24,                  ///< TqrLogbuch
    RuleSetParameters = 25,        ///< TqrAZPruefungVerstossParam
    DigitalFiles = 26,             ///< TqrDigitaleDateien
    MarvennaMonthlyList = 27,      ///< TqrMarvennaMonat
    MarvennaDriverList = 28,       ///< TqrMarvennaFahrer
    MarvennaAccounting = 29,       ///< TqrMarvennaBuchhaltung
    AttestationEuSerial = 30,      ///< TqrArbeitsfreieTage_EU as the serial print
    BatchImportProtocol = 31,      ///< TqrProtokollSerienimport
    DueDateList = 32,              ///< TqrTerminliste
    KolmarExportProtocol = 33,     ///< TqrExportprotokollKolmar
    ArchiveHistory = 34,           ///< TqrArchivHistorie
    TennfeldDayProtocol = 35,      ///< TqrTagesprotokollFahrerTennfeld
    CardDriverInfo = 36,           ///< TqrKartenFahrerInfo
};
