#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class THvbConnection;
class tuAdressen;

/** Edit dialog of one address of the tenant's address book. */
class TfoEditAdresse final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditAdresse(const WindowSession &session, QWidget *parent = nullptr,
                            THvbConnection *connection = nullptr);
    ~TfoEditAdresse() override;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    void SatzGeaendert() override;

private:
    void ergebnis();
    QLineEdit *text(const char *name, int laenge);

    THvbConnection *m_connection;
    std::unique_ptr<tuAdressen> m_tabelle;
    bool m_laden = false;
    QLineEdit *edName = nullptr, *edAnschrift1 = nullptr, *edAnschrift3 = nullptr,
              *edLand = nullptr, *edPLZ = nullptr, *edOrt = nullptr, *edAnrede = nullptr,
              *edKontaktPerson = nullptr, *edTel = nullptr, *edFax = nullptr, *edMobil = nullptr,
              *edEMail = nullptr, *edEMail_Betreff = nullptr, *edAnhaenge_Passwort = nullptr;
    QCheckBox *cbAnhaenge_Gepackt = nullptr, *cbAnhaenge_Verschluesselt = nullptr;
};

/** Overview of the tenant's address book. */
class TfoAdressenUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoAdressenUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoAdressenUebersicht() override;

    int Execute() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditAdresse *Edit();

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);

    THvbConnection *m_connection;
    TfoEditAdresse *m_edit = nullptr;
};
