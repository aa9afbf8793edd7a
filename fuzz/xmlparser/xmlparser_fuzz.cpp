// libFuzzer entry: the streaming XML parser over arbitrary bytes, with an element handler that
// reads every delivered field the way the XML table files do.
#include "UpPXML.h"
#include "UpPXMLFt.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    UpPXML::TXMLParser parser;
    parser.OnElementEnd = [](const QString &path, UpPXML::TXMLValues &values) {
        for (int i = 0; i < values.Count(); ++i) {
            bool ok = false;
            values.Item(i)->AsInteger(&ok);
            values.Item(i)->AsFloat(&ok);
            values.Item(i)->AsDateTime(&ok);
        }
        return path.size() % 2 == 0; // keep some fields to exercise both branches
    };
    parser.ParseData(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
