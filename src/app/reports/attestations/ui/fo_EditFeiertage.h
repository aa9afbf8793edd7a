#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "holiday_window_parts.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDatumEdit;
class TGanzzahlEdit;
class THvbConnection;
class tuRegionFeiertage;

/** Edit dialog of one holiday of a region: fixed (every year) or movable (one year). */
class TfoEditFeiertage : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditFeiertage(const WindowSession &session, QWidget *parent = nullptr,
                              THvbConnection *connection = nullptr);
    ~TfoEditFeiertage() override;

    void SetRegionID(int id) { m_regionID = id; }
    void SetRegion(const QString &kuerzel);
    void SetRegionBez(const QString &bez);
    void SetJahr(int jahr) { m_jahr = jahr; }
    void SetMonat(int monat) { m_monat = monat; }

    void NeuerSatz() override;
    void ZeigeModus() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    void LeseSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    bool PruefeSatz() override;

    /** The type rule: year and date button only for a movable holiday; fixed means year 0. */
    void cbTypChange();
    /** The date button's date sets year, month and day. */
    void edDatumChange();
    void edKuerzelChange();

protected:
    void ApplyView() override;

private:
    tuRegionFeiertage &Tabelle();
    void fillNames();

    THvbConnection *m_connection;
    std::unique_ptr<tuRegionFeiertage> m_tabelle;
    int m_regionID = 0;
    int m_jahr = 0;
    int m_monat = 0;
    bool m_laden = false;

    QLineEdit *edRegionKuerzel = nullptr;
    QLineEdit *edRegionBez = nullptr;
    TGanzzahlEdit *edJahr = nullptr;
    TDatumEdit *edDatum = nullptr;
    TGanzzahlEdit *edMonat = nullptr;
    TGanzzahlEdit *edTag = nullptr;
    QComboBox *cbBezeichnung = nullptr;
    QComboBox *cbTyp = nullptr;
    QCheckBox *cbKZAktiv = nullptr;
    HolidayStampEdits m_stempel;
};
