#pragma once

// The structure tree window: the units of the tenant's organisation tree, the vehicles, cards
// and user groups assigned to the selected unit and the free ones, the structure file, the
// search of a vehicle or card and the save.

#include "fo_AbsBasis.h"
#include "tu_Einstellungen.h"
#include "un_SVBaum.h"
#include "un_SVUebersicht.h"

#include <QList>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class THvbConnection;

/** What the opener hands the window beside the connection. */
struct TSVUebersichtDienste
{
    /**
     * The file of an export (`speichern`) or an import, chosen in the folder; empty when
     * cancelled. Unset, the file dialogs ask.
     */
    std::function<QString(bool speichern, const QString &ordner)> Datei;
    /** The vehicle (kind 3) or card (kind 4) the user takes in its overview; 0 for none. */
    std::function<int(TfoAbsBasis &fenster, int art)> Auswahl;
};

class TfoStrukturUebersicht final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoStrukturUebersicht(const WindowSession &session, THvbConnection *connection,
                                   TSVUebersichtDienste dienste, QWidget *parent = nullptr);
    ~TfoStrukturUebersicht() override;

    /** Prepares the window (settings, rights, tree, free lists) and shows it modally. */
    int Execute() override;
    /** What Execute does before it shows the window; false when the tree cannot be read. */
    bool Vorbereiten();

    const TSVBaum &Baum() const { return *m_baum; }
    const TSVStrukturRechte &Rechte() const { return m_rechte; }
    /** The popup menu as it stands for the selected unit. */
    TSVStrukturMenue SetzeMenue();

    void pmStrukturNewClick();
    void pmStrukturDeleteClick();
    void pmStrukturExportClick();
    void pmStrukturImportClick();
    void bbUebernehmenClick();
    void bbVerwerfenClick();
    /** Saves the edits; false when the save failed (the engine's text was shown). */
    bool bbSpeichernClick();
    /** Moves entries of a kind (3, 4, 1) to the selected unit or back to the free list. */
    void VerschiebeObjekte(int art, bool zurEinheit, bool alle);
    /** The search of a vehicle (3) or card (4) by its ID: the unit that holds it, or free. */
    void findObject(int art, int id);
    void sbFahrzeugSuchenClick();
    void sbKarteSuchenClick();
    /** Selects the unit's node and shows it. */
    void chooseUnit(const TObjSVEinheit *einheit);

    void done(int result) override;

protected:
    void AfterPropertiesLoaded() override;

private:
    struct Liste;
    void BuildWindow();
    void loadTree();
    void ZeigeEinheit();
    void zeigeListe(int art);
    void showCount();
    void setzeKnoepfe(int art);
    void geaendert();
    void editGeaendert();
    bool importiere(const QString &pfad);
    TObjSVEinheit *einheit(const QTreeWidgetItem *item) const;
    TObjSVEinheit *aktuelleEinheit() const;
    QTreeWidgetItem *knoten(const TObjSVEinheit *e) const;
    Liste &liste(int art);

    THvbConnection *m_connection;
    TSVUebersichtDienste m_dienste;
    std::unique_ptr<TSVBaum> m_baum;
    TRecEinstellungenSV m_sv;
    TSVStrukturRechte m_rechte;
    int m_neuZaehler = 0;
    bool m_zeige = false;

    QTreeWidget *tvStruktur = nullptr;
    QMenu *pmStruktur = nullptr;
    QAction *pmStrukturNew = nullptr;
    QAction *pmStrukturDelete = nullptr;
    QAction *pmStrukturExport = nullptr;
    QAction *pmStrukturImport = nullptr;
    QGroupBox *gbDetails = nullptr;
    QLabel *laEbene = nullptr;
    QLineEdit *edBezeichnung = nullptr;
    QLineEdit *edKuerzel = nullptr;
    QPushButton *bbUebernehmen = nullptr;
    QPushButton *bbVerwerfen = nullptr;
    QPushButton *bbSpeichern = nullptr;
    std::vector<std::unique_ptr<Liste>> m_listen;
    /** The splitters of the structure, the vehicles and the cards, stored per user. */
    QList<QSplitter *> m_teilungen;
};
