#pragma once

#include "fo_AbsUebersichtBasis.h"

class QAction;
class THvbConnection;
class TfoEditVorschriften;

/** Overview of the rule sets: number, designation, comment and active flag. */
class TfoUAUebersicht : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoUAUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);
    ~TfoUAUebersicht() override;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

    /** The editor, created on first use and kept for the overview's life. */
    TfoEditVorschriften *GetEditVorschriften();
    /** A click on the title of a grid column: its search column, then a new search. */
    void dgDatenTitleClick(const QString &field);
    void pmImportVorschriftenClick();
    void pmExportVorschriftenClick();

protected:
    void SearchDone() override;

private:
    void openEditor(std::uint8_t modus, int id);
    THvbConnection *m_connection;
    TfoEditVorschriften *m_edit = nullptr;

    QAction *pmImportVorschriften = nullptr;
    QAction *pmExportVorschriften = nullptr;
};

/** Opens the overview of the rule sets for the opener's user ("Vorschriften", F12). */
int showRuleSetOverview(TfoAbsBasis &opener);
