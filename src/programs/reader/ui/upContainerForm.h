#pragma once

// The progress window of the conversion of old archive files into containers.

#include "fo_DROVANA_SK_MainTy.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QFrame;

/** Progress window "Konvertiere alte Datenformate ...". */
class TContainerForm : public QDialog, public TContainerFortschritt
{
    Q_OBJECT
public:
    explicit TContainerForm(QWidget *parent = nullptr);
    ~TContainerForm() override;
    void Warten(int millisekunden) override;
    int Balken() const;
    QString Kommentar() const;

protected:
    void Aktualisieren(const QString &pfad, double position) override;

private:
    QFrame *paMain = nullptr;
    QLabel *lbComment = nullptr;
    QFrame *paProgress = nullptr;
    QFrame *paDesc = nullptr;
    QLabel *lbDesc1 = nullptr;
    QLabel *lbDesc2 = nullptr;
    QProgressBar *m_balken = nullptr;
};

/** Makes the conversion of old files show this window (once at program start). */
void InstallContainerForm();
