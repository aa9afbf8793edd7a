#pragma once

class QPlainTextEdit;
class QWidget;

/** The log of a maintenance run ("edProtokoll") on `parent`: read-only, its lines unwrapped. */
QPlainTextEdit *NewRunProtocol(QWidget *parent);
