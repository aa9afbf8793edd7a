#pragma once

#include "exchange_window.h"

class THvbConnection;

/** Export window of the texts: every text of the language into the text file of a folder. */
class TfoExportTexte : public ExportWindow
{
    Q_OBJECT
public:
    explicit TfoExportTexte(const WindowSession &session, QWidget *parent = nullptr,
                            THvbConnection *connection = nullptr);
    ~TfoExportTexte() override;

    /** (341) when the folder does not exist; true when the run may start. */
    bool PruefeEingaben();
    void bbStartClick();

protected:
    void FormShow() override;
};
