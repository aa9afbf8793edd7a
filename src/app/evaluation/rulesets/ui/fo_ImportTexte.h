#pragma once

#include "exchange_window.h"

#include <array>

class QGroupBox;
class QLineEdit;
class THCheckBox;
class THvbConnection;
struct TAZKImportErgebnis;

/**
 * Import window of the texts: reads the infringement texts and/or the parameter names of a
 * text file and writes what it did into the logbook.
 */
class TfoImportTexte : public ExchangeWindow
{
    Q_OBJECT
public:
    explicit TfoImportTexte(const WindowSession &session, QWidget *parent = nullptr,
                            THvbConnection *connection = nullptr);
    ~TfoImportTexte() override;

    /** (341) missing folder, (342) missing file, (345) no scope; true when it may start. */
    bool PruefeEingaben();
    void LeereStatistik();
    void SummiereStatistik(const TAZKImportErgebnis &ergebnis);
    void bbStartClick();

    /** Set once a run has read its file completely: the overview then lists again. */
    bool Importiert = false;
    /** The folder of the working copies (the program folder's "temp" unless set). */
    QString Arbeitsordner;

    /** Rows "Neu", "Update", "Gesamt" by columns "Verstöße", "Parameter", "Gesamt". */
    std::array<std::array<QLineEdit *, 3>, 3> edStatistik{};

protected:
    void FormShow() override;
    void sperren(bool gesperrt) override;

private:
    QGroupBox *gbUmfang = nullptr;
    THCheckBox *cbVerstosstexte = nullptr;
    THCheckBox *cbParametertexte = nullptr;
};
