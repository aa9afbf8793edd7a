#pragma once

// The structure administration program's main window and its start: one instance, the suite's
// database, the login, the structure tables and the rights catalogue, the activation of the
// structure administration for the tenant, the actions by the user's rights and the tenant
// menu.

#include "fo_AbsBasis.h"
#include "side_program_login.h"
#include "un_SVProgramm.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TLimitMe;
class TfoAbsDMBasis;
class tuBenutzer;

/** What the program hands the window beside the data module. */
struct SVWindowOptions
{
    QString version;
    SideProgramLoginSource login;
    /** The name the single-instance guard holds. */
    QString instanceName = QStringLiteral("DROVANA_SV");
};

class TfoDROVANA_SV_Main final : public TfoAbsCustom
{
    Q_OBJECT

public:
    TfoDROVANA_SV_Main(TfoAbsDMBasis *dm, SVWindowOptions options, QWidget *parent = nullptr);
    ~TfoDROVANA_SV_Main() override;

    /**
     * The start: -1 when the window is to be shown, else the exit code (4 second instance,
     * 3 database, 2 login, 5 no structure tables).
     */
    int FormCreate();

    bool Angemeldet() const { return m_angemeldet; }
    const TSVAktionsrechte &Aktionsrechte() const { return m_rechte; }
    /** The tenant menu's entries (empty while it is hidden). */
    const std::vector<TSVMandantEintrag> &Mandantenmenue() const { return m_mandantenMenue; }

    void SetzeAktionsrechte();
    void ZeigeBenutzer();
    void PruefeStrukturEinstellungen();
    void ZeigeStrukturStatus(bool aktiv);
    bool RichteDatenbankEin();
    void ErstelleMandantenMenue();
    /** Changes to the tenant of the entry, with its rights and actions. */
    void WechsleMandant(int mandant);
    void acExtrasEinstellungenExecute();
    void acDateiBenutzerwechselExecute();
    void mmHilfeInfoClick();

private:
    bool Anmelden();
    void LadeRechte();
    bool StrukturTabelleVorhanden() const;
    void BuildWindow();

    TfoAbsDMBasis *m_dm;
    SVWindowOptions m_opt;
    std::unique_ptr<TLimitMe> m_limit;
    std::unique_ptr<tuBenutzer> m_benutzer;
    std::unique_ptr<tuMandant> m_mandant;
    std::unique_ptr<TObjACL> m_acl;
    bool m_angemeldet = false;
    bool m_ersteAnmeldung = true;
    TSVAktionsrechte m_rechte;
    std::vector<TSVMandantEintrag> m_mandantenMenue;

    QMenuBar *m_menu = nullptr;
    QMenu *mmMandantWechseln = nullptr;
    QAction *acDatenStrukturBearbeiten = nullptr;
    QAction *acExtrasEinstellungen = nullptr;
    QAction *acExtrasBenutzerGruppen = nullptr;
    QAction *acExtrasBenutzerBenutzer = nullptr;
    QAction *acExtrasMandanten = nullptr;
    QAction *acDateiBenutzerwechsel = nullptr;
    QLabel *laSVStatus = nullptr;
};
