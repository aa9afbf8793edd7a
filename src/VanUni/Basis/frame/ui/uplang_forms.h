#pragma once

// Translation of windows: every translatable text of a form, a frame or a report form is looked
// up in the form-text file (uplang) under a key of the upper-case class name, "|" and the text.
//
// A class declares the controls it adds as properties of its own (Q_PROPERTY(QLabel *laName
// MEMBER laName)); its ancestors' controls are then translated under each ancestor's key first,
// then under the key of the class itself: the last translation found wins.

class QObject;
class QWidget;
struct QMetaObject;

/** Translates a form: its ancestors' controls, the form's caption, then every control it holds. */
void TranslateForm(QWidget *form);
/** Translates a frame like a form. */
void TranslateFrame(QWidget *frame);
/** Translates a report form like a form, walking the controls through their containers. */
void TranslateReport(QWidget *report);
/** Translates the texts of one control under the key prefix of class klasse. */
void TranslateComponent(const QMetaObject &klasse, QObject *component);
