#pragma once

#include "customer_day_protocol_window.h"
#include "fo_TagesprotokollFahrerMarvenna_lists.h"
#include "fo_TagesprotokollFahrerMarvenna_sources.h"
#include "tu_Einstellungen.h"

#include <functional>
#include <memory>

class HolidayCalendar;
class QAction;
class QTabWidget;

/**
 * The monthly evaluation: for one month and the selected drivers every activity of the card
 * days, the corrections of digital data, the chart discs and the other times, one row per driver
 * and day in the "Monatsliste" and the "Fahrerliste" and one accounting line per driver in the
 * "Buchhaltungsliste" (administrators only); each list prints as its own report (27, 28, 29).
 */
class TfoTagesprotokollFahrerMarvenna final : public CustomerDayProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoTagesprotokollFahrerMarvenna(const WindowSession &session,
                                             QWidget *parent = nullptr);
    ~TfoTagesprotokollFahrerMarvenna() override;

    int Execute() override;
    bool CheckPlausibilitaet() override;
    /** Prints the list of the active tab. */
    void bbDruckClick() override;
    /** Opens the settings on the monthly evaluation's page (set by the opener). */
    std::function<void()> OnEinstellungen;
    /**
     * Runs the holiday administration over this window (set by the opener); the holiday
     * regions are read again afterwards.
     */
    std::function<void(TfoAbsBasis &opener)> OnFeiertage;

    const MarvennaListen &Listen() const { return m_listen; }
    THStringGrid *Fahrerliste() const { return m_fahrer.get(); }
    THStringGrid *Buchhaltungsliste() const { return m_buchhaltung.get(); }
    const TRecEinstellungenMarvenna &Einstellungen() const { return m_einstellungen; }

protected:
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override;
    void buildGridHeader() override;
    void VorDemLesen() override;
    void buildRows() override;
    int ZeilenAnzahl() const override;
    const std::vector<DriverDayProtocol::JumpEntry> &SprungEintraege() const override;
    TRecAuswahl DruckAuswahl() const override;
    int SeiteNachDemLesen() const override;
    void FormShow() override;

private:
    void LoadEinstellungen();
    void LoadFeiertagRegionen();
    void mmOptionenFeiertageClick();
    void mmEinstellungenClick();
    void springe();
    void aktualisiereHinweis();
    THStringGridView *neueListe(QWidget *parent, const char *name, THStringGrid *grid);

    QDateEdit *edMonatJahr = nullptr;
    QComboBox *cbFeiertagRegion = nullptr;
    QCheckBox *cbShowEditDDD = nullptr;
    QTabWidget *rcListen = nullptr;
    QWidget *rsBuchhaltung = nullptr;
    THStringGridView *sgDaten2 = nullptr, *sgDaten3 = nullptr;
    QAction *mmOptionenEinstellungen = nullptr;
    std::unique_ptr<THStringGrid> m_fahrer, m_buchhaltung;
    std::unique_ptr<HolidayCalendar> m_feiertage;
    TRecEinstellungenMarvenna m_einstellungen;
    TRecZeitGruppen m_zeitgruppen;
    MarvennaListen m_listen;
    QHash<QString, MarvennaStammdaten> m_stammdaten;
    int m_ueberschneidungen = 0;
    qint64 m_start = 0;
};
