#pragma once

#include "customer_day_protocol_window.h"
#include "fo_TagesprotokollFahrerKolmar_logic.h"

#include <memory>
#include <vector>

class QLabel;
class VehicleUnitDays;

/**
 * The driver data export: per driver, day and vehicle the kilometres and driving time of the
 * stored rows not yet exported (or, repeated, those exported), written as the fixed-width
 * export file; a final export marks the rows read. Prints the export protocol, type 33.
 */
class TfoTagesprotokollFahrerKolmar final : public CustomerDayProtocolWindow
{
    Q_OBJECT
public:
    explicit TfoTagesprotokollFahrerKolmar(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoTagesprotokollFahrerKolmar() override;

    int Execute() override;
    /** "Export/Druck": checks, confirmation, the file, the marks, the print, the logbook. */
    void bbDruckClick() override;
    const KolmarProtocol &Kolmar() const { return m_kolmar; }
    /** The export file name of the current settings. */
    QString ExportDateiname() const;
    /** The update list of the last load run. */
    const std::vector<KolmarUpdateEintrag> &UpdateListe() const { return m_update; }
    /** The tenant exported: the chosen one when "Mandant" is ticked, else the window's. */
    int GetExportMandant() const { return DatenMandant(); }

protected:
    void completeSelection(DriverProtocolSelection &auswahl) const override;
    ::DruckTyp DruckTyp() const override { return ::DruckTyp::KolmarExportProtocol; }
    void buildGridHeader() override;
    void VorDemLesen() override;
    void buildRows() override;
    int ZeilenAnzahl() const override;
    const std::vector<DriverDayProtocol::JumpEntry> &SprungEintraege() const override;
    void FormShow() override;
    int DatenMandant() const override;

private:
    void LoadMandanten();
    void cbMandantClick();
    void cbExpMandantChange(bool vomMandanten);
    KolmarVariante variante() const;
    void aktualisiereDateiname();
    void schreibeLogbuch(const QString &text);
    void zeigeDauer(QLabel *panel, qint64 seit) const;

    QComboBox *cbExpVariante = nullptr;
    QCheckBox *cbMandant = nullptr;
    QComboBox *cbExpMandant = nullptr;
    QCheckBox *cbOptionSonstigeZeiten = nullptr;
    QCheckBox *cbSchaublattGefKM = nullptr;
    QLineEdit *edExpVerzeichnis = nullptr;
    QToolButton *sbExpVerzeichnis = nullptr;
    QLineEdit *edExpKonstante = nullptr;
    QLabel *laExpDateinameBsp = nullptr;
    QLabel *paStatus3 = nullptr, *paStatus4 = nullptr, *paStatus5 = nullptr, *paStatus6 = nullptr,
           *paStatus7 = nullptr;
    qint64 m_start = 0, m_gebaut = 0;
    KolmarProtocol m_kolmar;
    std::vector<KolmarUpdateEintrag> m_update;
    std::unique_ptr<VehicleUnitDays> m_fahrzeugeinheit;
};
