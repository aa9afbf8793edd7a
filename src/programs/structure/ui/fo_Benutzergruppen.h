#pragma once

// The user groups of a tenant: the overview list and the dialog that edits a group with its
// rights and members.

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"
#include "un_SVGruppen.h"

#include <QList>

#include <memory>

class QLineEdit;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class THvbConnection;

/** Edit dialog of one user group with its rights and members. */
class TfoEditBenutzergruppe final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditBenutzergruppe(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoEditBenutzergruppe() override;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

    /** The rights moved: to the group (the selected or, with `alle`, every free one) or back. */
    void VerschiebeRechte(bool zurGruppe, bool alle);
    /** The users moved: into the group or out of it. */
    void VerschiebeBenutzer(bool zurGruppe, bool alle);
    const TSVGruppenListen &Listen() const { return m_listen; }
    void done(int result) override;

protected:
    void AfterPropertiesLoaded() override;

private:
    int mandant() const;
    void zeigeListen();
    void setzeKnoepfe();
    void speichere();

    THvbConnection *m_connection;
    TRecBenutzerGruppe m_rec;
    TSVGruppenListen m_listen;
    /** The splitters of the rights and the members, stored per user. */
    QList<QSplitter *> m_teilungen;
    QSpinBox *edGruppe = nullptr;
    QLineEdit *edBezeichnung = nullptr;
    QLineEdit *edKuerzel = nullptr;
    QTabWidget *pcSeiten = nullptr;
    QTreeWidget *tvRechte = nullptr;
    QTreeWidget *tvFreieRechte = nullptr;
    QTreeWidget *tvBenutzer = nullptr;
    QTreeWidget *tvFreieBenutzer = nullptr;
    QToolButton *sbRechtZufuegen = nullptr;
    QToolButton *sbRechteAlleZufuegen = nullptr;
    QToolButton *sbRechtEntfernen = nullptr;
    QToolButton *sbRechteAlleEntfernen = nullptr;
    QToolButton *sbBenutzerZufuegen = nullptr;
    QToolButton *sbBenutzerAlleZufuegen = nullptr;
    QToolButton *sbBenutzerEntfernen = nullptr;
    QToolButton *sbBenutzerAlleEntfernen = nullptr;
};

/** Overview of the tenant's user groups. */
class TfoBenutzergruppenUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoBenutzergruppenUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                          THvbConnection *connection = nullptr);

    /**
     * The rights of the object group handed in by the opener (read, insert, change, delete);
     * without them insert and delete count as held for users of level 9000 or more.
     */
    void SetRechte(bool lesen, bool einfuegen, bool aendern, bool loeschen);

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    /** "&Kopieren": a new group with the rights and members of the current one. */
    void Kopieren();
    TfoEditBenutzergruppe *Edit();

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);

    THvbConnection *m_connection;
    TfoEditBenutzergruppe *m_edit = nullptr;
    QAction *pmKopieren = nullptr;
};
