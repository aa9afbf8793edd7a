#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"

#include <array>
#include <functional>
#include <memory>

class QAction;
class QPushButton;
class TDTGDaten;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class tuStrukturBaum;
class TfrKfzStatusAuswahl;
class THvbConnection;
class tuFahrzeuge;
struct FahrzeugRechte;
struct TRecAnzeigedaten;
struct TRecFahrzeuge;

/**
 * Shows the archived days of a vehicle (the archived-data window) modally over `opener`: what
 * the opener of the vehicle overview hands in; unset, the entries that show them stay disabled.
 */
using VehicleArchiveDisplay =
    std::function<void(TfoAbsBasis &opener, const TRecAnzeigedaten &daten)>;

/**
 * The archived-data preset of a vehicle row: kind -1 (vehicle unit) with the record kinds 100 to
 * 100, the vehicle, its VIN and plate, with `matchcode` its search field, its last activity, its
 * next calibration and the next download due `intervallFE` days after the later of its last
 * activity and its last download (its creation when it has neither).
 */
TRecAnzeigedaten FahrzeugAnzeigedaten(int id, const TRecFahrzeuge &fahrzeug, int intervallFE,
                                      bool matchcode);

/** Edit dialog of one vehicle of the tenant. */
class TfoEditFahrzeug final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditFahrzeug(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);
    ~TfoEditFahrzeug() override;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    bool LoeschenErlaubt() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    void SatzGeaendert() override;

    /** "Fahrzeugstatus": 0 active (no date), 1 out of service (today unless a date is set). */
    void cbKfzStatusChange();

    /** The organisation structure of the tenant (the overview's); none: no structure path. */
    tuStrukturBaum *Struktur = nullptr;
    /** "Archiv anzeigen" shows the vehicle's archived days through this (the overview's). */
    VehicleArchiveDisplay OnArchivAnzeigen;

private:
    /** "Archiv anzeigen": the archived days of the record as last read. */
    void bbArchivAnzeigeClick();

    void ergebnis();
    QLineEdit *text(const char *name, int laenge, bool gross);
    QDateTimeEdit *datumZeit(const char *name);
    /** The pages "Verwaltungsdaten" and "Letzte Kalibrierung". */
    void baueVerwaltungsSeiten(QTabWidget *seiten);
    void zeigeVerwaltung();
    void uebernehmeVerwaltung();
    /** "Erweiterte Gruppierung" shows the vehicle's structure path where it has one. */
    void zeigeStrukturPfad();

    THvbConnection *m_connection;
    std::unique_ptr<tuFahrzeuge> m_tabelle;
    bool m_laden = false;
    QPushButton *bbArchivAnzeige = nullptr;
    QLineEdit *edVIN = nullptr;
    QComboBox *cbRegLand = nullptr;
    QLineEdit *edRegNr = nullptr;
    QLineEdit *edFahrzeugNr = nullptr;
    QLineEdit *edMatchcode = nullptr;
    QLineEdit *edMobil = nullptr;
    QLineEdit *edEMail = nullptr;
    QLineEdit *edGruppe1 = nullptr;
    QLineEdit *edGruppe2 = nullptr;
    QLineEdit *edGruppe3 = nullptr;
    QLineEdit *edAbteilung = nullptr;
    QLineEdit *edKostenstelle = nullptr;
    QLineEdit *edHauptgruppe = nullptr;
    QLineEdit *edUntergruppe = nullptr;
    QCheckBox *cbArchivFahrzeug = nullptr;
    QComboBox *cbKontrollgeraeteTyp = nullptr;
    QComboBox *cbKfzStatus = nullptr;
    QDateEdit *edKfzStatusDatum = nullptr;
    TfrKfzStatusAuswahl *frameStatus1 = nullptr;
    TfrKfzStatusAuswahl *frameStatus2 = nullptr;
    QGroupBox *gbErweiterteGruppierung = nullptr;
    std::array<QLabel *, 4> laGruppierung{};
    std::array<QString, 4> m_gruppierungLabels;
    QDateTimeEdit *edAktDatum = nullptr;
    QSpinBox *edAktKMStand = nullptr;
    QWidget *paLtzDaten = nullptr;
    QDateTimeEdit *edLtzArchivDatum = nullptr;
    QDateTimeEdit *edLtzAktivitaet = nullptr;
    QDateTimeEdit *edLtzAusleseDatum = nullptr;
    /** ErfDatum, ErfBenutzer, ErfGrund, UpdDatum, UpdBenutzer, UpdGrund (display only). */
    std::array<QLineEdit *, 6> m_herkunft{};
    QComboBox *cbLtzKalGrund = nullptr;
    /** The last calibration's values (display only), in the order of the page. */
    std::array<QLineEdit *, 13> m_kalibrierung{};
};

/** Overview of the tenant's vehicles the user's organisation units hold. */
class TfoFahrzeugUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoFahrzeugUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoFahrzeugUebersicht() override;

    /** The held download the archive history loads files into (not owned). */
    TDTGDaten *DTGDaten = nullptr;
    /** "Anzeige archivierter Daten" (and the edit dialog's "Archiv anzeigen") show through this. */
    VehicleArchiveDisplay OnArchivAnzeigen;

    int Execute() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditFahrzeug *Edit();
    /** "Suche Kalibrierungsdaten" for the current vehicle. */
    void pmSucheKalibrierungsdatenClick();
    /** "Anzeige archivierter Daten" for the current vehicle. */
    void pmAnzeigeArchivClick();

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);
    QString wert(const QString &feld) const;
    /** The user's rights on the current vehicle (the tree is read on first use). */
    FahrzeugRechte rechte();
    /** Before the popup shows: "&Neu", "&Löschen" follow the current vehicle's rights. */
    void popupRechte();

    std::unique_ptr<tuStrukturBaum> m_struktur;

    THvbConnection *m_connection;
    TfoEditFahrzeug *m_edit = nullptr;
    QAction *pmAnzeigeArchiv = nullptr;
    QAction *pmArchivierungshistorie = nullptr;
    QAction *pmSucheKalibrierungsdaten = nullptr;
};
