#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"

#include <memory>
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
template <typename Table> class TfoEditSprachtext : public TfoAbsCustomSubEdit
{
public:
    ~TfoEditSprachtext() override;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

protected:
    TfoEditSprachtext(const WindowSession &session, QWidget *parent, THvbConnection *connection);
    void ApplyView() override;
    /** The table made when the dialog is shown first. */
    virtual void tabelleAngelegt() {}

    THvbConnection *m_connection;
    std::unique_ptr<Table> m_tabelle;
    QLineEdit *edKuerzel = nullptr;
    QCheckBox *cbKZAktiv = nullptr;
    QLabel *laErfasst = nullptr;

private:
    void ergebnis();
};

/** Edit dialog of one vehicle status text of the current language. */
class TfoEditKfzStatusTexte final : public TfoEditSprachtext<tuKfzStatusTexte>
{
    Q_OBJECT
public:
    explicit TfoEditKfzStatusTexte(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoEditKfzStatusTexte() override;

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
 * columns' titles and the run of the edit window.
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
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

protected:
    /** A search field by the column title that names it. */
    struct Titelsuche
    {
        const char *Feld;
        int Suchfeld;
    };
    explicit TfoSprachtextUebersicht(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection,
                                     std::vector<Titelsuche> titelsuche);

    /** Opens the edit window on record `id` in `modus`. */
    virtual void oeffnen(std::uint8_t modus, int id) = 0;
    /** A column's field and title. */
    struct Spalte
    {
        const char *Feld, *Titel;
    };
    /** The listed columns take their titles; the ID, or with `nurGelistete` every other, hides. */
    void zeigeSpalten(const std::vector<Spalte> &spalten, bool nurGelistete);
    /** Runs the edit window; a saved record reads the list again (a new search after edits). */
    void fuehreAus(TfoAbsCustomSubEdit &edit, std::uint8_t modus, int id);

    THvbConnection *m_connection;
};

/** An overview of language texts with its edit window `EditWindow`, made on first use. */
template <typename EditWindow> class TfoSprachtextUebersichtMit : public TfoSprachtextUebersicht
{
public:
    EditWindow *Edit()
    {
        if (!m_edit) {
            m_edit = new EditWindow(session(), this, m_connection);
            editAngelegt(*m_edit);
        }
        return m_edit;
    }

protected:
    using TfoSprachtextUebersicht::TfoSprachtextUebersicht;
    /** After the edit window was made. */
    virtual void editAngelegt(EditWindow &) {}
    void oeffnen(std::uint8_t modus, int id) override { fuehreAus(*Edit(), modus, id); }

private:
    EditWindow *m_edit = nullptr;
};

/** Overview of the vehicle status texts of the current language. */
class TfoKfzStatusUebersicht final : public TfoSprachtextUebersichtMit<TfoEditKfzStatusTexte>
{
    Q_OBJECT
public:
    explicit TfoKfzStatusUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
    ~TfoKfzStatusUebersicht() override;

    void SetSuchfeld(int index) override;
    QString GetSQL() override;

protected:
    void SearchDone() override;
};

/** Edit dialog of one text module of the current language. */
class TfoEditBaustein final : public TfoEditSprachtext<tuBaustein>
{
    Q_OBJECT
public:
    explicit TfoEditBaustein(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);
    ~TfoEditBaustein() override;

    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    /** Stamps the creation before the insert. */
    void InsertSatz() override;
    /** Stamps the change before the update. */
    void UpdateSatz() override;

protected:
    /** The rows of a module go with it. */
    void tabelleAngelegt() override;

private:
    QComboBox *cbBereich = nullptr;
    QTextEdit *edBausteinText = nullptr;
};

/** Overview of the text modules of the current language. */
class TfoBausteinUebersicht final : public TfoSprachtextUebersichtMit<TfoEditBaustein>
{
    Q_OBJECT
public:
    explicit TfoBausteinUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoBausteinUebersicht() override;

    void SetSuchfeld(int index) override;
    QString GetSQL() override;

protected:
    void SearchDone() override;
    /** The module window keeps its size and place. */
    void editAngelegt(TfoEditBaustein &edit) override;
};
