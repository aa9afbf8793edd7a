#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TGanzzahlEdit;
class THCheckBox;
class THValComboBox;
class THvbConnection;
class TextEditLogic;

/**
 * The part the two text editors share: one row of table Texte of the editor's record kind,
 * the checks and the table operations (TextEditLogic's), the rights of the user's level.
 */
class TextEditFormBase : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TextEditFormBase(const WindowSession &session, QWidget *parent,
                              THvbConnection *connection, int satzart);
    ~TextEditFormBase() override;

    /** The record kind of the rows edited (10 infringement texts, 100 parameter names). */
    void SetSatzart(int satzart);
    int Satzart() const;
    TextEditLogic &Logik() { return *m_logic; }

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    bool PruefeSatz() override;

protected:
    void ApplyView() override;
    /** Connects a control's changes to SatzGeaendert. */
    void Aenderungen(QWidget *control);
    /** The preset rule-set kind of a new row. */
    virtual int Vorgabe() const { return 0; }

    QWidget *m_felder = nullptr; ///< the data panel's content

private:
    std::unique_ptr<TextEditLogic> m_logic;
    THvbConnection *m_connection;

protected:
    TGanzzahlEdit *edTextNr = nullptr;
    QLineEdit *edText = nullptr;
    THCheckBox *cbKZAktiv = nullptr;
    QComboBox *cbKZAZG = nullptr; ///< hidden: carries the working-time law
    QLabel *laKopf = nullptr;
};

/** Editor of an infringement text of one rule-set kind and language. */
class TfoEditTexte : public TextEditFormBase
{
    Q_OBJECT
public:
    explicit TfoEditTexte(const WindowSession &session, QWidget *parent = nullptr,
                          THvbConnection *connection = nullptr);

    /** The rule-set kind a new text starts with (the overview's selection). */
    int UATypVorgabe = 2;

    void BeforeExecute() override;
    void ZeigeModus() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;

protected:
    int Vorgabe() const override { return UATypVorgabe; }

private:
    void choose(int uaTyp);

    THValComboBox *cbUATyp = nullptr;
    QLineEdit *edKuerzel = nullptr;
    QLineEdit *edRechtsnorm = nullptr;
    QLineEdit *edEUCode = nullptr;
    QLineEdit *edLaenderCode = nullptr;
    QLineEdit *edArtikel = nullptr;
    QLineEdit *edText2 = nullptr;
    TGanzzahlEdit *edWertigkeit = nullptr; ///< hidden
};
