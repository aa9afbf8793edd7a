#pragma once

#include "fo_AbsBasis.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class TCTApi;

/**
 * Reads the number of an RFID tag from a contactless PC/SC reader. The opener sets the RFID
 * text before and reads it after the window closed with OK. Without a reader the window asks
 * for one once a second.
 */
class TfoRFIDLesen final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoRFIDLesen(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoRFIDLesen() override;

    /** The number exchanged with the opener. */
    QString RFID;
    /** The reader chosen when the reader list changes (when listed). */
    static QString BevorzugterLeser() { return QStringLiteral("OMNIKEY CardMan 5x21-CL 0"); }

    /** Lists the readers and reads the tag in the chosen one (the timer runs it too). */
    void Aktualisieren();
    /** "RFID übernehmen": takes the number read and closes with OK. */
    void bbUebernehmenClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zeige(QLineEdit *feld, const QString &text);

    std::unique_ptr<TCTApi> m_api;
    QStringList m_leser;
    QComboBox *cbKartenleser = nullptr;
    QLineEdit *edTyp = nullptr, *edName = nullptr, *edSeriennummer = nullptr, *edRFID = nullptr;
    QPushButton *bbUebernehmen = nullptr;
    QTimer *tiCardTimer = nullptr;
};
