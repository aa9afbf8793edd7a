#pragma once

#include "fo_AbsUebersichtBasis.h"
#include "overview_edit_window.h"
#include "table_edit_dialog.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class THvbConnection;
class tuBaustein;
class tuKfzStatusTexte;

/**
 * What the edit dialogs of a text of the current language share over their table `Table`:
 * changed from level 9000 on and only shown below it, the record read, written and deleted by
 * its ID and the outcome taken over. A new record starts from what the controls showed last.
 */
template <typename Table> class TfoEditSprachtext : public TableEditDialog<Table>
{
public:
    void ZeigeModus() override;

protected:
    TfoEditSprachtext(const WindowSession &session, QWidget *parent, THvbConnection *connection);
    void ApplyView() override;

    QLineEdit *edKuerzel = nullptr;
    QCheckBox *cbKZAktiv = nullptr;
    QLabel *laErfasst = nullptr;
};

/** Edit dialog of one vehicle status text of the current language. */
class TfoEditKfzStatusTexte final : public TfoEditSprachtext<tuKfzStatusTexte>
{
    Q_OBJECT
public:
    explicit TfoEditKfzStatusTexte(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);

    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;

private:
    QLineEdit *edStatusBez = nullptr;
    QLineEdit *edStatusAn = nullptr;
    QLineEdit *edStatusAus = nullptr;
    QComboBox *cbColorAn = nullptr;
    QComboBox *cbColorAus = nullptr;
};

/**
 * The base of the overviews of texts of the current language (status texts, text modules):
 * new and delete from level 9000, the language parameter, a column title that searches, the
 * search fields, the select, the columns' titles and the run of the edit window.
 */
class TfoSprachtextUebersicht : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    ~TfoSprachtextUebersicht() override;

    /** The search in the first search field. */
    int Execute() override;
    void InitAnzeige() override;
    void SetParameter(bool leer) override;
    /** Field 1 searches the second search column, if there is one; every other the first. */
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

protected:
    /** A text column to search in: its label and length in the search field. */
    struct Suchspalte
    {
        const char *Feld;
        const char *Label;
        int Laenge;
    };
    /** A column's field and title. */
    struct Spalte
    {
        const char *Feld, *Titel;
    };
    /**
     * What an overview lists: the search columns, the column titles that search (a title's
     * field with the search field it chooses), the select (the where clause, the search
     * field, descending), and the titled columns; the ID, or with `NurGelistete` every other
     * column, hides.
     */
    struct Liste
    {
        std::vector<Suchspalte> Suchspalten;
        std::vector<std::pair<const char *, int>> Titelsuche;
        std::function<QString(const QString &, int, bool)> SQL;
        std::vector<Spalte> Spalten;
        bool NurGelistete = false;
    };
    explicit TfoSprachtextUebersicht(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection, Liste liste);

    /** The columns take their titles. */
    void SearchDone() override;
    /** Opens the edit window on record `id` in `modus`. */
    virtual void oeffnen(std::uint8_t modus, int id) = 0;
    /** Runs the edit window; a saved record reads the list again (a new search after edits). */
    void fuehreAus(TfoAbsCustomSubEdit &edit, std::uint8_t modus, int id);

    THvbConnection *m_connection;

private:
    const Liste m_liste;
};

/** An overview of language texts with its edit window `EditWindow`. */
template <typename EditWindow, bool KeepsFormState>
class TfoSprachtextUebersichtMit
    : public OverviewWithEditWindow<TfoSprachtextUebersicht, EditWindow, KeepsFormState>
{
protected:
    using OverviewWithEditWindow<TfoSprachtextUebersicht, EditWindow,
                                 KeepsFormState>::OverviewWithEditWindow;
    void oeffnen(std::uint8_t modus, int id) override { this->fuehreAus(*this->Edit(), modus, id); }
};

/** Overview of the vehicle status texts of the current language. */
class TfoKfzStatusUebersicht final : public TfoSprachtextUebersichtMit<TfoEditKfzStatusTexte, false>
{
    Q_OBJECT
public:
    explicit TfoKfzStatusUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
};

/** Edit dialog of one text module of the current language. */
class TfoEditBaustein final : public TfoEditSprachtext<tuBaustein>
{
    Q_OBJECT
public:
    explicit TfoEditBaustein(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);

    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    /** Stamps the creation before the insert. */
    void InsertSatz() override;
    /** Stamps the change before the update. */
    void UpdateSatz() override;

protected:
    /** The rows of a module go with it. */
    void tableCreated() override;

private:
    QComboBox *cbBereich = nullptr;
    QTextEdit *edBausteinText = nullptr;
};

/** Overview of the text modules of the current language. */
class TfoBausteinUebersicht final : public TfoSprachtextUebersichtMit<TfoEditBaustein, true>
{
    Q_OBJECT
public:
    explicit TfoBausteinUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
};
