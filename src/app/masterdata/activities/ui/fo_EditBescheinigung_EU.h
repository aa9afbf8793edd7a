#pragma once

// The attestation of activities of one driver for a period without recorded tachograph data:
// the reason, the period with or without times of day, place and date; printed as the EU form.

#include "fo_AbsBasis.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class THvbConnection;
struct TRecBescheinigung;

/** Window "Bescheinigung" [04025]. */
class TfoEditBescheinigung final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** The window on `connection` (not owned), used for the card and the tenant rows. */
    explicit TfoEditBescheinigung(const WindowSession &session, THvbConnection *connection,
                                  QWidget *parent = nullptr);
    ~TfoEditBescheinigung() override;

    void SetKartenNr(const QString &nummer);
    void SetFahrername(const QString &name);
    /** Reads the card row: birth date, licence number, employment start (0, "" and 0 without). */
    void SetKarte(int id);
    /** Both dates of the period. */
    void SetDatum(TDateTime datum);
    void SetZeitVon(TDateTime zeit);
    /** Then "in der Zeit vom" is ticked exactly when the from-time lies before the to-time. */
    void SetZeitBis(TDateTime zeit);
    /** Today's date as the attestation's date; shows the window modally. */
    int Execute() override;
    /** The date of the attestation and an empty place from the tenant, as Execute does. */
    void Prepare();

    /** The attestation record as the window holds it (kind 1). */
    TRecBescheinigung Bescheinigung() const;
    /** Hands the record to the print window as report type 10; the window stays open. */
    void bbMehrsprachigDruckenClick();

protected:
    void FormShow() override;

private:
    void buildLayout();
    void cbZeitClick();

    THvbConnection *const m_connection;
    TDateTime m_gebDatum = 0;
    QString m_fsNummer;
    TDateTime m_imUnternehmenSeit = 0;

    QPushButton *bbEUDrucken = nullptr;
    QLineEdit *edKarteNr = nullptr;
    QLineEdit *edFahrername = nullptr;
    QCheckBox *cbZeit = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QTimeEdit *edZeitBis = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    std::array<QRadioButton *, 7> cbOption{};
    QLineEdit *edOrt = nullptr;
    QDateEdit *edDatum = nullptr;
};
