#pragma once

// The records window of the inspection program: the recorded checks of one code under the
// user and time filter, their counts, deletes, late acceptance and card assignment, and the
// page of the program's own settings.

#include "FS_Vorlage_ty.h"
#include "fo_AbsCustomSubEdit.h"
#include "tu_EditFSSichtkontrolle.h"

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TfoDM;

/** Window of the recorded checks and the settings ("Vorgänge und Einstellungen bearbeiten"). */
class TfoEditFS_Vorlage final : public TfoAbsCustomSubEdit
{
    Q_OBJECT

public:
    explicit TfoEditFS_Vorlage(const WindowSession &session, TfoDM *dm, QWidget *parent = nullptr);
    ~TfoEditFS_Vorlage() override;

    void SetEinstellungen(const TEinstellRec &rec);
    const TEinstellRec &Einstellungen() const { return m_rec; }
    void SetMandant(int mandant) { m_mandant = mandant; }
    void SetAdministrator(bool administrator);
    /** 0 "Vorgänge", 1 "Einstellungen". */
    void SetSeite(int seite);
    /** The inspection window's update of a card (card ID, user, optional UID). */
    std::function<bool(int, const QString &, const QString *)> OnAktualisiereFahrer;
    /**
     * The card chooser of "Fahrerkarte zuordnen": true with the chosen card's ID and tag.
     * Empty: the driver-card list of the tenant.
     */
    std::function<bool(int &id, QString &rfid)> OnKarteWaehlen;

    // Overrides of the base edit window and the handlers of the Part.
    void BeforeExecute() override;
    void ZeigeModus() override;
    void DeleteSatz() override;
    void done(int result) override;

    /** Loads the list of a code (-1: empties it); the number of rows. */
    int LadeVorgaenge(int code);
    void acSQlStartExecute() { LadeVorgaenge(m_rec.VorgangIndex); }
    /** The row under the mouse for the popup menu (grid row, 1-based below the header). */
    void SetZeile(int zeile) { m_zeile = zeile; }
    void ppmVorgangPopup();
    void acAkzeptierenExecute();
    void acKartenExecute();
    void acSatzMarkierenExecute();
    void acLoescheAllesExecute();

private:
    struct TZeile
    {
        int ID = 0;
        int ID_Karte = -1;
        QString RFID;
        bool Markiert = false;
    };

    void createChecksPage(QWidget *seite);
    void createSettingsPage(QWidget *seite);
    void FilterGeaendert();
    void ZeigeStatistik(const TFSVorgangFilter &filter);
    void MarkiereVorgangZeile(int zeile, bool markiert);
    void SetMarkiert(int n);
    bool KarteZuordnen(const QString &vorgangRFID, const QString &kartenRFID, int idKarte, int id);
    bool NachtraeglichAkzeptieren(int id, int idKarte, const QString *uid);
    void Oeffne();
    void Schliesse();

    TfoDM *m_dm;
    TEinstellRec m_rec;
    int m_mandant = 0;
    bool m_administrator = false;
    int m_markiert = 0;
    int m_zeile = -1;
    int m_offen = 0;
    int m_seite = 0;
    std::vector<TZeile> m_zeilen;

    QTabWidget *rcAnzeige = nullptr;
    QWidget *rctVorgang = nullptr;
    QWidget *rctEinstellungen = nullptr;
    QComboBox *cbVorgang = nullptr;
    QCheckBox *cbBenutzer = nullptr;
    QComboBox *cbErBenutzer = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateTimeEdit *edVonDat = nullptr;
    QDateTimeEdit *edBisDat = nullptr;
    QListWidget *ListBox1 = nullptr;
    QTableWidget *sgVorgang = nullptr;
    QPushButton *bbSQLStart = nullptr;
    QAction *acSQlStart = nullptr;
    QMenu *ppmVorgang = nullptr;
    QAction *acAkzeptieren = nullptr;
    QAction *acKarten = nullptr;
    QAction *acSatzMarkieren = nullptr;
    QAction *acLoescheAlles = nullptr;
    QSpinBox *edSek = nullptr;
    QComboBox *cbZDaten = nullptr;
    QGroupBox *rgVorgang = nullptr;
    std::vector<QRadioButton *> m_modi;
};
