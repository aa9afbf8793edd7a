#pragma once

// The rules of the base overview window without the window: the search term checks, the
// condition and its bound values, the search itself on the list query, the record count text,
// the popup menu's rights and the sort marker of the titles. The overview window derives from
// OverviewSearch; tests derive from it directly.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class THvbQuery;
class THvbConnection;

/** The popup items of the overview as the rights allow them. */
struct OverviewMenu
{
    bool Eigenschaften = false;      ///< "&Eigenschaften" enabled
    bool Neu = false;                ///< "&Neu" enabled
    bool Loeschen = false;           ///< "&Löschen" enabled
    bool ExportierenVisible = false; ///< "Daten exportieren" visible
};

/** Kinds of search. */
enum TSuchart : std::uint8_t {
    saText = 1,
    saZahl = 3,
};

/** Modes of the condition. */
enum TSuchmodus : int {
    smAlle = 0,
    smGleich = 1,
    smMindestens = 2,
    smMuster = 3,
};

/**
 * The search of an overview. Descendants give the select statement (GetSQL, built from their
 * text + GetWhere + an order clause) and choose the search column in SetSuchfeld. The term is
 * always passed as a bound value (":String", ":Integer"), the tenant as ":Mandant".
 */
class OverviewSearch
{
public:
    /** The longest term when the search edit sets no maximum. */
    static constexpr int DefaultSuchLaenge = 100;

    OverviewSearch();
    virtual ~OverviewSearch();

    bool Uebernahme = false;
    bool MenueAktiv = false;
    bool MandantGebunden = false;
    bool EigenschaftenAktiv = true;
    bool NeuAktiv = true;
    bool LoeschenAktiv = true;
    int Suchfeld = -1;
    QString SuchSpalte;
    std::uint8_t Suchart = saText;
    QString Suchbegriff;
    int Suchmodus = smAlle;
    QString Verbindung = QStringLiteral(" where ");
    std::uint8_t Sortierung = 1;
    bool TitelButtonGeklickt = false;
    int AktID = 0;
    /** The window's tenant number and the user's level. */
    int MandantNr = 0;
    int Stufe = 0;

    /** The list query ("quDaten") on the connection "dbHVABS" unless set otherwise. */
    THvbQuery &Daten() const { return *m_daten; }

    void SetUebernahme(bool value) { Uebernahme = value; }

    // Operations in slot order.
    virtual void InitAnzeige();
    virtual void SetSuchfeld(int index);
    virtual bool PruefeSuchbegriff(bool leer);
    virtual QString GetSQL() { return {}; }
    virtual void SetParameter(bool leer);
    /** Runs the search; false when the term was refused or the query failed (list unchanged
     *  on a refused term). */
    virtual bool Suche(bool leer);
    virtual bool PruefeZahl(bool leer);
    virtual bool PruefeText(bool leer);
    virtual void SetMenueRechte();
    virtual void Eigenschaften() {}
    virtual void Neu() {}
    virtual void Loeschen() {}
    virtual QString GetWhere() const;

    /** The field "ID" of the current row (also kept in AktID); 0 without a row. */
    int GetID();
    /** True when table Archivdateien has rows whose column equals the ID. */
    static bool HatArchivdateien(THvbConnection *connection, int id, const QString &spalte);

    /** The popup items as the last SetMenueRechte left them. */
    const OverviewMenu &Menu() const { return m_menu; }
    /** "Sätze: n" of the status bar after the last search. */
    QString SaetzeText() const { return m_status; }
    /** `bbUebernahme` enabled: selection mode and a list that is not empty. */
    bool UebernahmeEnabled() const;
    /** The sort marker of a column title (0 none, 1 down, 2 up). */
    int SortMarker(const QString &fieldName) const;
    /** The error texts of the default error list. */
    const QStringList &Errors() const { return m_errors; }
    bool ListEmpty() const;

protected:
    // Hooks to the window.
    /** The text and the maximum length (0: none) of the search edit. */
    virtual QString SearchEditText() const { return m_searchText; }
    virtual int SearchEditMaxLength() const { return m_searchMaxLength; }
    virtual void ClearErrorList() { m_errors.clear(); }
    /** Adds an error whose focus target is the search edit. */
    virtual void AddSearchError(const QString &text) { m_errors << text; }
    virtual int ErrorListCount() const { return int(m_errors.size()); }
    virtual void SetWaitCursor(bool) {}
    /** The search has run: the window updates the status, menu and buttons. */
    virtual void SearchDone() {}

public:
    /** For running without a window: what the search edit holds. */
    void SetSearchEdit(const QString &text, int maxLength)
    {
        m_searchText = text;
        m_searchMaxLength = maxLength;
    }

private:
    /** Characters a term may not hold: "%" (use "*"), quotes and control characters. */
    static bool HasForbiddenCharacter(const QString &term);

    std::unique_ptr<THvbQuery> m_daten;
    OverviewMenu m_menu;
    QString m_status;
    QStringList m_errors;
    QString m_searchText;
    int m_searchMaxLength = 0;
};
