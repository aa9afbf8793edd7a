#pragma once

#include "fr_AbsBasis.h"
#include "holiday_window_parts.h"

#include <memory>

class HolidayManager;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class THvbConnection;
class tuRegion;
class tuRegionFeiertageBez;

/** The region (year 0) or year a node of the region tree stands for. */
struct TObjRegion
{
    int ID = 0;
    int Jahr = 0;
};

/** The holiday an item of the holiday list shows. */
struct TObjFeiertage
{
    int ID = 0, Jahr = 0, Monat = 0, Tag = 0;
};

/** The holiday name of an entry of the name list. */
struct TObjFeiertageBez
{
    int ID = 0;
    QString Bez;
};

/**
 * Maintenance of the public holidays: the regions of the current language with the years they
 * hold movable holidays for, the holidays of a region and year, and the holiday names.
 */
class TfoFeiertageUebersicht : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoFeiertageUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
    ~TfoFeiertageUebersicht() override;

    /** Refreshes and shows the window modally. */
    int Execute() override;
    /** Rebuilds the tree, selects the first region and refills the name list. */
    void Aktualisieren();

    bool CheckPlausibilitaet() override;

    // Event handlers, named as in the form.
    void tvDatenChange();
    void lvDatenDblClick();
    void lbFeiertagBezClick();
    void bbSpeichernClick();
    void bbAbbruchClick();
    void bbLoeschenClick();
    void pmEditRegionNeuClick();
    void pmEditRegionJahrNeuClick();
    void pmEditRegionLoeschenClick();
    void pmEditRegionAlleClick();
    void pmEditRegionAktivClick();
    void pmEditRegionInaktivClick();
    void pmUpdateRegionClick();
    void pmEditRegionPopup();
    /** "Neu" 1, "Ändern" 2, "Kopieren" 3, "Löschen" 4. */
    void pmEditFeiertageNeuClick(int tag);
    void pmEditFeiertagePopup();
    void pmEditFeiertageAlleClick();
    void pmEditFeiertageFestClick();
    void pmEditFeiertageBeweglichClick();
    /** 0 all, 1 fixed only, 2 movable only. */
    void pmEditFeiertageErmittelnAlleClick(int tag);
    void pmEditFeiertagBezPopup();
    void edRegionKuerzelChange();
    void edFeiertagBezChange();

    /** 0 showing or editing an existing row, 1 new row, 3 delete mode. */
    int Bearbeitungsmodus = 0;

    /** The text of a status panel (0 to 3). */
    QString Statuspanel(int index) const;

protected:
    void FormShow() override;

private:
    void SetStatus(int index, const QString &text);
    bool AufNamen() const;
    HolidayManager &Manager();
    tuRegion &Regionen();
    tuRegionFeiertageBez &Namen();
    void buildTree();
    void Statistik();
    void showRegion(int id);
    void ListeFeiertage(int filter, int jahr, int auswahlID = 0);
    int Filter() const;
    int GewaehltesJahr() const;
    TObjRegion Knoten(const QTreeWidgetItem *item) const;
    void fillNames(int position);
    void showName();
    void KnoepfeNormal();
    void chooseRegion(const QString &kuerzel, int jahr);

    THvbConnection *m_connection;
    QTreeWidgetItem *m_root = nullptr;
    QLabel *m_panel3 = nullptr;
    int m_regionID = 0;
    int m_nameID = 0;
    bool m_laden = false;
    bool m_showDone = false;
    std::unique_ptr<HolidayManager> m_manager;
    std::unique_ptr<tuRegion> m_regionen;
    std::unique_ptr<tuRegionFeiertageBez> m_namen;

    QTabWidget *pcDaten = nullptr;
    QWidget *tsRegionJahr = nullptr;
    QWidget *tsFeiertagBez = nullptr;
    QTreeWidget *tvDaten = nullptr;
    QStackedWidget *pcRegion = nullptr;
    QWidget *tsStatistik = nullptr;
    QWidget *tsRegion = nullptr;
    QWidget *tsFeiertage = nullptr;
    QLabel *laStatistikVerwaltungFeiertage = nullptr;
    QLabel *stAnzRegion = nullptr;
    QLabel *stAnzJahre = nullptr;
    QGroupBox *gbRegion = nullptr;
    QLineEdit *edRegionKuerzel = nullptr;
    QLineEdit *edRegionBezeichnung = nullptr;
    QCheckBox *cbKZAktiv = nullptr;
    HolidayStampEdits m_stempel;
    QLineEdit *edRegion = nullptr;
    QLineEdit *edRegionBez = nullptr;
    QTreeWidget *lvDaten = nullptr;
    QListWidget *lbFeiertagBez = nullptr;
    QGroupBox *gbFeiertagBez = nullptr;
    QLineEdit *edFeiertagBez = nullptr;
    QPushButton *bbNeu = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbLoeschen = nullptr;
    QMenu *pmEditRegion = nullptr;
    QAction *pmEditRegionNeu = nullptr;
    QAction *pmEditRegionJahrNeu = nullptr;
    QAction *pmEditRegionLoeschen = nullptr;
    QAction *pmEditRegionAlle = nullptr;
    QAction *pmEditRegionAktiv = nullptr;
    QAction *pmEditRegionInaktiv = nullptr;
    QAction *pmUpdateRegion = nullptr;
    QMenu *pmEditFeiertage = nullptr;
    QAction *pmEditFeiertageNeu = nullptr;
    QAction *pmEditFeiertageAendern = nullptr;
    QAction *pmEditFeiertageKopieren = nullptr;
    QAction *pmEditFeiertageLoeschen = nullptr;
    QAction *pmEditFeiertageAlle = nullptr;
    QAction *pmEditFeiertageFest = nullptr;
    QAction *pmEditFeiertageBeweglich = nullptr;
    QMenu *pmEditFeiertageErmitteln = nullptr;
    QAction *pmEditFeiertageErmittelnAlle = nullptr;
    QAction *pmEditFeiertageErmittelnFest = nullptr;
    QAction *pmEditFeiertageErmittelnBeweglich = nullptr;
    QMenu *pmEditFeiertagBez = nullptr;
    QAction *pmEditFeiertagBezNeu = nullptr;
    QAction *pmEditFeiertagBezLoeschen = nullptr;
};
