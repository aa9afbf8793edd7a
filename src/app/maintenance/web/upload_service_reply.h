#pragma once

// The answers of the upload web service read without the client: the result element of an
// operation, its leaf values and the errors of its process list, or the fault's text.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

/** One answer of the upload service. */
struct UploadServiceReply
{
    /** True when the answer held the operation's result element. */
    bool Ok = false;
    /** The reason when not: a SOAP fault's text or what was wrong with the XML. */
    QString Error;
    /** The result's own text when it has no child elements (a text, Boolean or date). */
    QString Text;
    /** Leaf values below the result by their local names (the first of each name). */
    QHash<QString, QString> Fields;
    /** The LastExecError of each Process of an upload result, in order. */
    QStringList ProcessErrors;
};

/**
 * Reads the answer of an operation: the element named after the operation with "Result"
 * appended, anywhere below the body. Document type declarations are refused; at most 64
 * levels of nesting are read.
 */
UploadServiceReply ReadUploadServiceReply(const QByteArray &body, const QString &operation);
