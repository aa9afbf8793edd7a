#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <QDateTime>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class THvbConnection;
class tuKarten;
struct TRecAnzeigedaten;
struct TRecKarten;

/** Edit dialog of one tachograph card of any kind, with its driver-information sheets. */
class TfoEditKarte final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditKarte(const WindowSession &session, QWidget *parent = nullptr,
                          THvbConnection *connection = nullptr);
    ~TfoEditKarte() override;

    /** The kind of a new card and of the kind-dependent tabs (1 to 4). */
    void SetKartenTyp(int kartentyp);
    /** The empty date of the date fields. */
    static const QDateTime LeerDatum;
    /** Without it (right 30 on the card) the data stay read-only in edit mode. */
    bool DatenEditierbar = true;
    /** How "Archiv anzeigen" shows the archived days (set by the overview; see there). */
    std::function<void(TfoAbsBasis &opener, const TRecAnzeigedaten &daten)> OnArchivAnzeigen;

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

    /** "Archiv anzeigen": the archived days of the driver or workshop card as last read. */
    void bbArchivAnzeigeClick();
    /** "Kartennummer ermitteln": the next manual number of the tenant and kind. */
    void bbNaechsteKartenNrClick();
    /** "Löschen" of the driver-information popup for the selected row (asks first). */
    void pmFahrerInfoLoeschenClick();
    /** Whether the popup's "Löschen" and "Drucken" are enabled for the selected row. */
    bool FahrerInfoLoeschbar() const;
    /** Whether the popup's "Drucken" is enabled: a stored sheet selected in edit mode. */
    bool FahrerInfoDruckbar() const;
    /** "Eigenschaften" of the licence-class popup: edits the selected class. */
    void pmFSDetaildatenUpdClick();
    /** "RFID ermitteln": reads the number of a tag into "RFID-Nr.". */
    void bbFSSKRFIDErmittelnClick();
    /** "Drucken" of the driver-information popup: the selected card's sheets as a report. */
    void pmFahrerInfoDruckenClick();
    /** "Daten exportieren": the grid of the active tab. */
    void pmFSDetaildatenExportClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ergebnis();
    void kartennummerGeaendert();
    void zeigeKartenart(int kartentyp);
    void zeigeOrganisation();
    void fuelleFahrerInfo();
    int kartentypDerAnzeige() const;
    QLineEdit *text(QWidget *parent, const char *name, int laenge, bool gross = false);
    QDateTimeEdit *datum(QWidget *parent, const char *name, bool mitZeit = false);
    QCheckBox *haken(QWidget *parent, const char *name, const QString &text);
    QComboBox *land(QWidget *parent, const char *name);
    QWidget *seiteBasisdaten();
    QWidget *seiteVerwaltung();
    QWidget *seiteOrganisation();
    QWidget *seiteAnschrift();
    QWidget *seiteFahrerInfo();
    QWidget *seiteFuehrerschein();
    void fuelleFSDetaildaten();
    void zeigeFuehrerschein(const TRecKarten &r);
    void uebernehmeFuehrerschein(TRecKarten &r) const;
    void zeigeFuehrerscheinZustand();
    QWidget *seiteBuchhaltung();

    THvbConnection *m_connection;
    std::unique_ptr<tuKarten> m_tabelle;
    int m_kartentyp = 1;
    bool m_laden = false;
    double m_gelesenUpdDatum = 0;

    QComboBox *edKartentyp = nullptr;
    QComboBox *edMitgliedsstaat = nullptr;
    QLineEdit *edKartennummer = nullptr;
    QPushButton *bbNaechsteKartenNr = nullptr;
    QPushButton *bbArchivAnzeige = nullptr;
    QTabWidget *pcKarte = nullptr;
    QWidget *tsBasisdaten = nullptr, *tsVerwaltung = nullptr, *tsOrganisation = nullptr,
            *tsAnschrift = nullptr, *tsFuehrerschein = nullptr, *tsFahrerInfo = nullptr,
            *tsBuchhaltung = nullptr;
    // Basisdaten
    QFrame *paNameAdresse = nullptr;
    QLineEdit *edName = nullptr, *edAdresse = nullptr, *edNachname = nullptr, *edVorname = nullptr,
              *edAusgeber = nullptr;
    QDateTimeEdit *edGebDatum = nullptr, *edImUnternehmenSeit = nullptr, *edAusgabedatum = nullptr,
                  *edGueltigAb = nullptr, *edGueltigBis = nullptr;
    QComboBox *edSprache = nullptr;
    QGroupBox *gbFuehrerschein = nullptr;
    QLineEdit *edFS_Ausgeber = nullptr, *edFS_Nummer = nullptr;
    QComboBox *edFS_AusgabeLand = nullptr;
    QFrame *paAllgemein = nullptr;
    QCheckBox *cbPublicKarte = nullptr, *cbArchivKarte = nullptr, *cbTresorDataSpeed = nullptr;
    QDateTimeEdit *edArchivBeginn = nullptr, *edArchivEnde = nullptr;
    QLabel *laConsIndex = nullptr;
    QLineEdit *edConsIndex = nullptr, *edReplIndex = nullptr, *edRenewIndex = nullptr;
    QLineEdit *edErfDatum = nullptr, *edErfBenutzer = nullptr, *edErfGrund = nullptr,
              *edUpdDatum = nullptr, *edUpdBenutzer = nullptr, *edUpdGrund = nullptr;
    // Verwaltungsdaten
    QGroupBox *gbLtzArchiv = nullptr, *gbLtzAktivitaet = nullptr, *gbLtzAuslese = nullptr;
    QDateTimeEdit *edLtzArchivDatum_FE = nullptr, *edLtzArchivDatum_FK = nullptr,
                  *edLtzAktivitaet_FE = nullptr, *edLtzAktivitaet_FK = nullptr,
                  *edLtzAusleseDatum_FE = nullptr, *edLtzAusleseDatum_FK = nullptr;
    QComboBox *edLtzKontrTyp = nullptr, *edLtzKontrKarteTyp = nullptr,
              *edLtzKontrKarteAusgLand = nullptr, *edLtzKontrVehRegLand = nullptr;
    QLineEdit *edLtzKontrDatum = nullptr, *edLtzKontrKarteNr = nullptr,
              *edLtzKontrVehRegNr = nullptr, *edLtzKontrBeginn = nullptr, *edLtzKontrEnde = nullptr;
    // Organisation
    QLineEdit *edPersonalNr = nullptr, *edMatchcode = nullptr, *edMobil = nullptr,
              *edEMail = nullptr;
    QGroupBox *gbErweitert = nullptr;
    QLabel *laHauptgruppe = nullptr, *laUntergruppe = nullptr, *laAbteilung = nullptr,
           *laKostenstelle = nullptr;
    QLineEdit *edHauptgruppe = nullptr, *edUntergruppe = nullptr, *edAbteilung = nullptr,
              *edKostenstelle = nullptr;
    QLineEdit *edGruppe1 = nullptr, *edGruppe2 = nullptr, *edGruppe3 = nullptr;
    // Anschrift
    QLineEdit *edStrasse = nullptr, *edLand = nullptr, *edPLZ = nullptr, *edOrt = nullptr;
    QComboBox *edAnrede = nullptr;
    // Führerschein
    QTableWidget *sgFSDetaildaten = nullptr;
    QMenu *pmFSDetaildaten = nullptr;
    QCheckBox *cbFSADRBescheinigung = nullptr, *cbFSShowTerminliste = nullptr,
              *cbFSSKShowTerminliste = nullptr;
    QDateTimeEdit *edFSADRGueltigBis = nullptr, *edFSSKDatum = nullptr;
    QSpinBox *edFSShowTerminlisteMonate = nullptr, *edFSSKTage = nullptr;
    QLineEdit *edFSSKRFID = nullptr, *edFSSKLtzDatum = nullptr, *edFSSKLtzBenutzer = nullptr;
    QPushButton *bbFSSKRFIDErmitteln = nullptr;
    QGroupBox *gbSichtkontrolle = nullptr;
    double m_fsskLtzDatum = 0;
    QString m_fsskLtzBenutzer;
    // Fahrer-Informationen
    QTableWidget *sgFahrerInfo = nullptr;
    QMenu *pmFahrerInfo = nullptr;
    // Buchhaltung
    QDoubleSpinBox *edBasisgehalt = nullptr;
    QTimeEdit *edArbeitsstundenTag = nullptr;
    QCheckBox *cbStreckenkostenKZ = nullptr, *cbBonusKZ = nullptr, *cbFahrerZuschlagKZ = nullptr,
              *cbTourismusfahrtenKZ = nullptr;
};
