#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"

#include <memory>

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
    explicit TfoEditKfzStatusTexte(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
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

/** Overview of the vehicle status texts of the current language. */
class TfoKfzStatusUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoKfzStatusUebersicht(QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
    ~TfoKfzStatusUebersicht() override;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditKfzStatusTexte *Edit();

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);

    THvbConnection *m_connection;
    TfoEditKfzStatusTexte *m_edit = nullptr;
};

/** Edit dialog of one text module of the current language. */
class TfoEditBaustein final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditBaustein(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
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
class TfoBausteinUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoBausteinUebersicht(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoBausteinUebersicht() override;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditBaustein *Edit();

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);

    THvbConnection *m_connection;
    TfoEditBaustein *m_edit = nullptr;
};
