/*
 * Reads the XML answer of one operation in a single forward pass, tracking by depth whether it is
 * inside the result element, a Process element or a fault. Plain text of the result goes to Text,
 * the innermost elements go to Fields, and each Process adds to ProcessErrors. Ok becomes true
 * only at the result element and is withdrawn if the XML turns out broken.
 */
#include "upload_service_reply.h"

#include <QXmlStreamReader>

UploadServiceReply ReadUploadServiceReply(const QByteArray &body, const QString &operation)
{
    UploadServiceReply reply;
    const QString resultName = operation + QStringLiteral("Result");
    QXmlStreamReader xml(body);
    int depth = 0;
    // -1 until the result element is found, its depth while inside, -2 afterwards.
    int resultDepth = -1;  // depth of the result element while inside it
    int processDepth = -1; // depth of a Process element while inside it
    bool processHasError = false;
    bool inFault = false;
    QString leafName;
    QString leafText;
    bool leafOpen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            reply.Error = QStringLiteral("document type declaration refused");
            reply.Ok = false;
            return reply;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (++depth > 64) {
                reply.Error = QStringLiteral("nesting too deep");
                reply.Ok = false;
                return reply;
            }
            // The name comes without its namespace prefix, so "soap:Fault" is matched as "Fault".
            const QString name = xml.name().toString();
            if (name == QLatin1String("Fault"))
                inFault = true;
            if (resultDepth == -1 && name == resultName) {
                resultDepth = depth;
                reply.Ok = true;
                continue;
            }
            if (resultDepth >= 0) {
                if (name == QLatin1String("Process")) {
                    processDepth = depth;
                    processHasError = false;
                }
                // Each start element replaces the open leaf, so a container with children never
                // reaches Fields; an empty one does, with an empty text.
                leafName = name;
                leafText.clear();
                leafOpen = true;
            } else if (inFault) {
                leafName = name;
                leafText.clear();
                leafOpen = true;
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (leafOpen)
                leafText += xml.text();
            else if (resultDepth == depth)
                reply.Text += xml.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QString name = xml.name().toString();
            if (leafOpen && name == leafName) {
                if (resultDepth >= 0) {
                    // The first element of a name wins; repeated LastExecError values are kept in
                    // ProcessErrors instead.
                    if (!reply.Fields.contains(leafName))
                        reply.Fields.insert(leafName, leafText);
                    if (processDepth >= 0 && leafName == QLatin1String("LastExecError")) {
                        reply.ProcessErrors << leafText;
                        processHasError = true;
                    }
                } else if (inFault && leafName == QLatin1String("faultstring")) {
                    reply.Error = leafText;
                }
            }
            // Text after an end tag belongs to no leaf. The depth checks below need the depth of
            // the closing element, so it is lowered last.
            leafOpen = false;
            if (depth == processDepth) {
                // A process without an error element counts with an empty one.
                if (!processHasError)
                    reply.ProcessErrors << QString();
                processDepth = -1;
            }
            if (depth == resultDepth)
                resultDepth = -2; // the first result element only
            if (name == QLatin1String("Fault"))
                inFault = false;
            --depth;
        }
    }
    // Malformed XML keeps a fault text already read, while a truncated answer replaces it with the
    // parser's message.
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
        reply.Ok = false;
        if (reply.Error.isEmpty())
            reply.Error = xml.errorString();
    } else if (xml.hasError()) {
        reply.Ok = false;
        reply.Error = xml.errorString();
    }
    if (!reply.Ok && reply.Error.isEmpty())
        reply.Error = QStringLiteral("no result of ") + operation;
    // Values collected before the XML broke off are dropped, so a partial answer is not taken for
    // a result.
    if (!reply.Ok) {
        reply.Fields.clear();
        reply.ProcessErrors.clear();
        reply.Text.clear();
    }
    reply.Text = reply.Text.trimmed();
    return reply;
}
