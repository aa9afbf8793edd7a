#pragma once

// The information dialog of a failed sum or order check of an evaluated disc.

#include "fo_AbsBasis.h"

class QLabel;
class QPushButton;
namespace SBAuswertung {
struct TSummenMeldung;
}

/** Window "Zeitüberschneidungen Schaublatt": title, two values, message and conclusion. */
class TfoSchaublattSummen final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSchaublattSummen(const WindowSession &session, QWidget *parent = nullptr);

    void SetTitel(const QString &text);
    void SetLabel1(const QString &text);
    void SetLabel2(const QString &text);
    void SetMeldung(const QString &text);
    void SetFazit(const QString &text);
    /** A span in days, shown as total hours, minutes and seconds. */
    void SetWert1(double tage);
    void SetWert2(double tage);
    /** All of a failed check's texts and values at once. */
    void Uebernehme(const SBAuswertung::TSummenMeldung &m);
    /** "%3.1d:%2.2d:%2.2d" of a span in days. */
    static QString SpanneText(double tage);

private:
    QLabel *paTitel = nullptr;
    QLabel *laLabel1 = nullptr;
    QLabel *laLabel2 = nullptr;
    QLabel *laWert1 = nullptr;
    QLabel *laWert2 = nullptr;
    QLabel *laMeldung = nullptr;
    QLabel *paFazit = nullptr;
    QPushButton *bbOk = nullptr;
};
