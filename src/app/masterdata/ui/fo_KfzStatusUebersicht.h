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

/** Edit dialog of one vehicle status text of the current language. */
class TfoEditKfzStatusTexte final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditKfzStatusTexte(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoEditKfzStatusTexte() override;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

protected:
    void ApplyView() override;

private:
    void ergebnis();

    THvbConnection *m_connection;
    std::unique_ptr<tuKfzStatusTexte> m_tabelle;
    QLineEdit *edKuerzel = nullptr;
    QLineEdit *edStatusBez = nullptr;
    QCheckBox *cbKZAktiv = nullptr;
    QLineEdit *edStatusAn = nullptr;
    QLineEdit *edStatusAus = nullptr;
    QComboBox *cbColorAn = nullptr;
    QComboBox *cbColorAus = nullptr;
    QLabel *laErfasst = nullptr;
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

/** Overview of the vehicle status texts of the current language. */
class TfoKfzStatusUebersicht final : public TfoSprachtextUebersicht
{
    Q_OBJECT
public:
    explicit TfoKfzStatusUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
    ~TfoKfzStatusUebersicht() override;

    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    TfoEditKfzStatusTexte *Edit();

protected:
    void SearchDone() override;
    void oeffnen(std::uint8_t modus, int id) override;

private:
    TfoEditKfzStatusTexte *m_edit = nullptr;
};

/** Edit dialog of one text module of the current language. */
class TfoEditBaustein final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditBaustein(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);
    ~TfoEditBaustein() override;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

protected:
    void ApplyView() override;

private:
    void ergebnis();

    THvbConnection *m_connection;
    std::unique_ptr<tuBaustein> m_tabelle;
    QLineEdit *edKuerzel = nullptr;
    QCheckBox *cbKZAktiv = nullptr;
    QComboBox *cbBereich = nullptr;
    QTextEdit *edBausteinText = nullptr;
    QLabel *laErfasst = nullptr;
};

/** Overview of the text modules of the current language. */
class TfoBausteinUebersicht final : public TfoSprachtextUebersicht
{
    Q_OBJECT
public:
    explicit TfoBausteinUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoBausteinUebersicht() override;

    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    TfoEditBaustein *Edit();

protected:
    void SearchDone() override;
    void oeffnen(std::uint8_t modus, int id) override;

private:
    TfoEditBaustein *m_edit = nullptr;
};
