#pragma once

#include "exchange_window.h"

#include <array>

class QGroupBox;
class QLineEdit;
class THRadioGroup;
class THvbConnection;
struct TAZKImportErgebnis;

/**
 * Import window of the rule sets: reads a rule-set file in one of three scopes (only new,
 * update existing, replace all) and shows what was inserted and updated.
 */
class TfoImportVorschriften : public ExchangeWindow
{
    Q_OBJECT
public:
    explicit TfoImportVorschriften(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoImportVorschriften() override;

    /** (341) missing folder, (342) missing file; true when the run may start. */
    bool PruefeEingaben();
    void LeereStatistik();
    /** Shows the counts of a run; "Gesamt" sums its row and column. */
    void SummiereStatistik(const TAZKImportErgebnis &ergebnis);
    void bbStartClick();

    /** Set once a run has read its file completely: the overview then lists again. */
    bool Importiert = false;
    /** The folder of the working copies (the program folder's "temp" unless set). */
    QString Arbeitsordner;

    /** Rows "Neu", "Update", "Gesamt" by columns "Vorschriften", "Parameter", "Gesamt". */
    std::array<std::array<QLineEdit *, 3>, 3> edStatistik{};

protected:
    void FormShow() override;
    void sperren(bool gesperrt) override;

private:
    THRadioGroup *rgUmfang = nullptr;
};
