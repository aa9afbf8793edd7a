#pragma once

// The structure administration program's main window and its start: one instance, the suite's
// database, the login, the structure tables and the rights catalogue, the activation of the
// structure administration for the tenant, the actions by the user's rights and the tenant
// menu.

#include "fo_AbsBasis.h"
#include "side_program_login.h"
#include "un_SVProgramm.h"

#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TLimitMe;
class THvbConnection;
class TfoAbsDMBasis;
class tuBenutzer;
struct TRecBenutzer;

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
    /** "Sprache": the language dialog; a change is told to take effect at the next start. */
    void mmExtrasSpracheClick();
    /** "NetViewer": starts the remote-support program of the program folder, if any. */
    void pmInfoNetViewerClick();
    /** "hv&&b im Internet": the maker's web address in the browser. */
    void pmInfoInternetClick();
    /** The widths of the status bar panels after a resize. */
    void StatusBarResize();

    /** How an action opens its window; set by the program's window registration. */
    using Oeffner = std::function<void(TfoDROVANA_SV_Main &)>;
    /** Registers the opener of an action (its object name); the right still decides. */
    void SetOeffner(const QString &aktion, Oeffner oeffner);
    /** Runs the opener of the action; false when none is registered. */
    bool Oeffne(const QString &aktion);
    THvbConnection *Connection() const;
    /** The program folder (NetViewer, the start picture); the executable's by default. */
    QString ProgrammOrdner() const;
    void SetProgrammOrdner(const QString &ordner);
    /** After the user groups: the rights are read again and the actions follow them. */
    void NachBenutzergruppen();
    /** The user administration changed the logged-in user's own record. */
    void UebernimmEigenenBenutzer(const TRecBenutzer &rec);
    /** After the tenant administration: the tenant read again, the tenant menu rebuilt. */
    void NachMandanten();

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
    QAction *mmExtrasSprache = nullptr;
    QAction *pmInfoNetViewer = nullptr;
    QAction *pmInfoNetViewerTrenner = nullptr;
    QAction *pmInfoInternet = nullptr;
    QLabel *laSVStatus = nullptr;
    QLabel *imGrafik1 = nullptr;
    std::map<QString, Oeffner> m_oeffner;
    QString m_programmOrdner;

protected:
    void FormResize() override;
};
