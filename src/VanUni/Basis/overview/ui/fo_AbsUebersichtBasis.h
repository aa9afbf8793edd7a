#pragma once

// The base of every window that lists the records of one table: a search field over a data
// grid, the popup menu with its rights, the export of the list and the selection of a record.
// The search and the rights are OverviewSearch's; this window wires them to its widgets.

#include "fo_AbsBasis.h"
#include "fo_AbsUebersichtBasis_search.h"

#include <initializer_list>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class THDBGrid;
class OverviewListModel;

/** Base overview form. */
class TfoAbsUebersichtBasis : public TfoAbsCustomSub, public OverviewSearch
{
    Q_OBJECT
public:
    explicit TfoAbsUebersichtBasis(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoAbsUebersichtBasis() override;

    /** Runs the first search and shows the window modally. */
    int Execute() override;
    /** The search with the window's user level and tenant. */
    bool Suche(bool leer) override;
    void SetUebernahme(bool value);
    /** Shows the caption of the search field and limits what it takes to `maxLength` letters. */
    void SetSearchField(const QString &caption, int maxLength);
    /** A column to search in: its caption, the letters it takes, a number, the column. */
    struct Suchfeldspalte
    {
        const char *Label;
        int Laenge;
        bool Zahl;
        const char *Spalte;
    };
    /**
     * Search field `index` of `spalten` (the first for one outside them): the field chosen
     * again turns the order round, another is searched in its column in ascending order.
     */
    void WaehleSuchspalte(int index, std::initializer_list<Suchfeldspalte> spalten);

    QObject *SkinManager = nullptr;

    OverviewListModel *dsDaten = nullptr;

    /** "Daten exportieren": the export window over the list. */
    virtual void exportGrid();
    /** Double click / "&Eigenschaften" on the current row. */
    void EigenschaftenAusfuehren();

protected:
    /** Enter in the search field runs the search and goes no further (not to "Übernehmen"). */
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString SearchEditText() const override;
    int SearchEditMaxLength() const override;
    void ClearErrorList() override { ClearFehler(); }
    void AddSearchError(const QString &text) override;
    int ErrorListCount() const override { return int(Fehlertexte().size()); }
    void SetWaitCursor(bool on) override;
    void SearchDone() override;
    void FormResize() override;

    /** A column's field (in upper case) and its German title, which shows translated. */
    struct Spaltentitel
    {
        const char *Feld, *Titel;
    };
    /** Hides the ID column and gives the columns of the listed fields their titles. */
    void SetzeSpaltentitel(std::initializer_list<Spaltentitel> titel);
    /** Gives a column its designed width, or its values' and title's when they need more. */
    void SpalteGanzZeigen(int column, int breite);

    QPushButton *bbUebernahme = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *laSuchfeld = nullptr;
    QLineEdit *edSuchbegriff = nullptr;
    THDBGrid *dgDaten = nullptr;
    QMenu *pmBearbeiten = nullptr;
    QAction *pmEigenschaften = nullptr;
    QAction *pmNeu = nullptr;
    QAction *pmLoeschen = nullptr;
    QAction *pmExportierenTrenner = nullptr;
    QAction *pmExportieren = nullptr;

private:
    void ApplyMenu();
};
