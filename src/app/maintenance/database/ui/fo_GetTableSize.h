#pragma once

#include "fr_AbsBasis.h"

class QLabel;
class QLineEdit;
class QPushButton;
class THvbConnection;

/** Window that shows the record size in bytes of one table of the database. */
class TfoGetTableSize : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoGetTableSize(const WindowSession &session, THvbConnection *connection,
                             QWidget *parent = nullptr);

    void Button1Click();

private:
    THvbConnection *m_connection;
    QLineEdit *edTable = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *laRecordsize = nullptr;
};
