#pragma once

#include "db_params.h"
#include "reportengine.h"
#include "tu_Benutzer.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class tuMandant;
class TObjPropertiesDatei;
struct TRecMandant;

/** One selection line of a printed report: its caption and the selected value. */
struct TRecAuswahlKriterium
{
    QString Caption;
    QString Wert;
};

/** The selection a window hands through the print window to its report. */
struct TRecAuswahl
{
    std::array<TRecAuswahlKriterium, 19> Kriterium0{}; ///< lines 0-18
    QString Datenart;
    std::int32_t Abschnitt = 0;
    std::int32_t Unterabschnitt = 0;
    std::uint8_t Option = 0;
    std::array<TRecAuswahlKriterium, 6> Kriterium19{}; ///< lines 19-24
    std::int32_t Detail = 0;
    TRecAuswahlKriterium Kriterium25;

    /** Line 0-25 in the order of the record; an index outside gives an empty scratch line. */
    TRecAuswahlKriterium &Kriterium(int index);
    const TRecAuswahlKriterium &Kriterium(int index) const;
};

/** A list of texts with attached objects (not owned) that a window hands to its report. */
using TDruckListe = std::vector<std::pair<QString, void *>>;

/**
 * One attestation of activities, handed from a window through the print window to the
 * attestation reports. Kind 1 carries the driver here; kind 2 (serial print) takes the drivers
 * from the rows of the handed grid. Dates and times are date-time values.
 */
struct TRecBescheinigung
{
    std::int32_t Art = 0;
    QString Fahrername;
    double Geburtsdatum = 0;
    QString Ausweisnummern;
    double ImUnternehmenSeit = 0;
    double DatumVon = 0;
    double DatumBis = 0;
    bool MitUhrzeit = false;
    double ZeitVon = 0;
    double ZeitBis = 0;
    bool Grund1 = false; ///< sick leave
    bool Grund2 = false; ///< annual leave
    bool Grund3 = false; ///< leave or rest
    bool Grund4 = false; ///< drove an exempted vehicle
    bool Grund5 = false; ///< other work than driving
    bool Grund6 = false; ///< available
    bool Grund7 = false; ///< did not drive for other reasons
    QString Ort;
    double Datum = 0;
};

/** The grey of alternate detail lines and grand totals (#C8C8C8). */
QColor GetGrauFarbe();

/**
 * Base of every report form: the framed page header (title, date, time, user, page, customer
 * and tenant line), the page footer with the version line, the hooks the report forms fill in
 * and the report's stored placement per user. Create report forms with Create<T>() so that
 * their InitReport runs once they are complete; they are released through the deleter, which
 * saves the placement and calls FreeResources before destruction.
 */
class TqrAbsBasis
{
public:
    struct Deleter
    {
        void operator()(TqrAbsBasis *report) const;
    };
    template <typename T> using Ptr = std::unique_ptr<T, Deleter>;

    template <typename T> static Ptr<T> Create()
    {
        Ptr<T> report(new T());
        report->Initialize();
        return report;
    }

    virtual ~TqrAbsBasis();
    TqrAbsBasis(const TqrAbsBasis &) = delete;
    TqrAbsBasis &operator=(const TqrAbsBasis &) = delete;

    /** Class name of the report form; keys its stored placement. */
    virtual QString ClassName() const { return QStringLiteral("TqrAbsBasis"); }

    /** Called whenever the page footer is about to print; reports print legends here. */
    virtual void DoOutput() {}
    /** Called once when the form is complete; reports remember band heights here. */
    virtual void InitReport() {}
    /** Called once before the form is destroyed. */
    virtual void FreeResources() {}
    /** Places the header labels for the orientation and fills the version line. */
    virtual void ArrangeHeader();

    /** ArrangeHeader, then FillHeader; after user, settings and tenant are set. */
    void PrepareHeader();
    void FillHeader();
    /** PrepareHeader and a full run of the bands: the finished pages. */
    const ReportDocument &Generate();
    /**
     * PrepareHeader and a full run of the bands written as a PDF page by page, each page dropped
     * once written; false with the system's text in error when the file cannot be written.
     */
    bool WritePdf(const QString &fileName, QString *error = nullptr);

    /** Switches the saving of the placement and restores a stored one that fits the screen. */
    void LoadFormState(bool enable);
    bool FormStateAktiv() const { return m_formStateAktiv; }
    TObjPropertiesDatei *GetPropertiesDatei();

    /** 8 (standing time) for rest in standing-time mode; else the code. */
    int GetAnzeigeTaetigkeit(int code) const;
    /** In standing-time mode availability and work become driving, undetermined becomes 5. */
    void NormalisiereTaetigkeit(int &code) const;
    /** Puts the lines into the memo, sets its height to the height they need and returns it. */
    double SetMemoText(ReportItem &memo, const QString &text) const;

    void SetBenutzer(const TRecBenutzer &benutzer) { m_benutzer = benutzer; }
    const TRecBenutzer &Benutzer() const { return m_benutzer; }
    void SetMandant(tuMandant *mandant) { m_mandant = mandant; }
    /** The program's current tenant object handed by the print window; may be null. */
    tuMandant *MandantObjekt() const { return m_mandant; }
    /** The settings; their program version and customer fill the version and "Anwender" line. */
    void SetSystemEinstellungen(const TRecSystemEinstellungen &einstellungen);
    /** Customer name and number of the "Anwender" line and the program version text. */
    void SetAnwender(const QString &name, const QString &nummer);
    /** The customer (company) name of the "Anwender" line. */
    QString Kundenname() const { return m_kundenname; }
    void SetProgrammVersion(const QString &version) { m_programmVersion = version; }

    std::int32_t SymbolSpalte = 5;
    bool Standzeitmodus = false;

    /** Window caption of the report ("DRO|VANA ... [nnnnn]"). */
    QString ReportTitle() const { return m_reportTitle; }
    void SetReportTitle(const QString &title);
    void SetLandscape(bool landscape) { m_engine.SetLandscape(landscape); }
    bool Landscape() const { return m_engine.Landscape(); }
    QRect Placement() const { return m_placement; }
    void SetPlacement(const QRect &placement) { m_placement = placement; }

    ReportEngine &Engine() { return m_engine; }
    ReportBand *qbPageHeader = nullptr;
    ReportBand *qbFuss = nullptr;

    /** The tenant line: "%4.4d %s %s" of number, name and ", PLZ Ort" when a place is set. */
    static QString MandantZeile(const TRecMandant &mandant);
    /** The version line of program version and database version. */
    static QString VersionZeile(const QString &programmVersion, int dbVersion);
    /** The build's revision number printed in the version line. */
    static QString Revision() { return QStringLiteral("1074"); }

protected:
    TqrAbsBasis();
    /** Header label of the base by name. */
    ReportItem *HeaderItem(const QString &name) { return qbPageHeader->Item(name); }

private:
    void Initialize();
    void saveFormState();

    ReportEngine m_engine;
    TRecBenutzer m_benutzer;
    TRecSystemEinstellungen m_system;
    tuMandant *m_mandant = nullptr;
    QString m_kundenname;
    QString m_kundennummer;
    QString m_programmVersion;
    QString m_reportTitle;
    QRect m_placement{0, 0, 794, 1123};
    bool m_formStateAktiv = false;
    std::unique_ptr<TObjPropertiesDatei> m_properties;
};

/** A report that prints only a message. */
class TqrNoData final : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrNoData"); }
    void InitReport() override;
    void SetMessage(const QString &text);

    ReportBand *qbMessageText = nullptr;

private:
    bool m_delivered = false;
};
