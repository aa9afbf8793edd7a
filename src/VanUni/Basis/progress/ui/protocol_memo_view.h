#pragma once

class QPlainTextEdit;
class QWidget;

/**
 * A read-only protocol memo `name` in a fixed-width font without line wrapping, filling `page`
 * (which takes a vertical layout for it).
 */
QPlainTextEdit *NewProtocolMemo(QWidget *page, const char *name);
