#pragma once

// The language settings: the language and country of the program and the date, time and number
// formats that go with it, taken over at the next start.

#include "fo_AbsBasis.h"

#include <memory>

class QComboBox;
class QPushButton;
class THvbConnection;
class TLoginLogik;

/** Window "DRO|VANA Spracheinstellungen [05070]". */
class TfoSpracheinstellungen : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    explicit TfoSpracheinstellungen(const WindowSession &session,
                                    THvbConnection *connection = nullptr,
                                    QWidget *parent = nullptr);
    ~TfoSpracheinstellungen() override;

    /** Fills the lists and shows the window modally; 1 after a take-over. */
    int Execute() override;
    /** Fills the language list and reads the current values (Execute does it first). */
    void fillLists();
    /** Writes the choice: settings file, registry, and the text update at the next start. */
    bool Uebernehmen();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SpracheGewaehlt(int index);
    void Geaendert();

    THvbConnection *m_connection;
    std::unique_ptr<TLoginLogik> m_logik;
    bool m_geladen = false;

    QComboBox *cbSprache = nullptr;
    QComboBox *cbDatumFormat = nullptr;
    QComboBox *cbTrennerDatum = nullptr;
    QComboBox *cbTrennerZeit = nullptr;
    QComboBox *cbTrennerDatumZeit = nullptr;
    QComboBox *cbTrennerDezimal = nullptr;
    QPushButton *bbUebernehmen = nullptr;
};
