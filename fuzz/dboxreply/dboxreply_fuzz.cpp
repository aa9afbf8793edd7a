// libFuzzer target of the D-Box reply reader and the download progress parser: the input is
// what the box sends. The reader reads frames from it one after the other; the data of every
// complete frame goes to the progress parser as one piece, as a download does.
#include "upDBOX_frame.h"
#include "upDBOX_progress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    DBoxReplyReader reader;
    DBoxProgressParser parser;
    std::int64_t last = -1;
    parser.SetCallback([&last](const TRecDBOXProgress &p) {
        if (p.TotalPos < 0 || p.FilePos < 0 || p.ElementPos < 0 || p.TotalPos < last)
            std::abort();
        last = p.TotalPos;
    });
    for (std::size_t i = 0; i < size; ++i) {
        switch (reader.Feed(data[i])) {
        case DBoxReplyReader::Step::Done: {
            const QByteArray piece = reader.Data();
            parser.Feed(piece.constData(), piece.size());
            reader.Reset();
            break;
        }
        case DBoxReplyReader::Step::Failed:
            if (reader.ErrorCode() != DBoxCode::Checksum && reader.ErrorCode() != DBoxCode::EndByte)
                std::abort();
            reader.Reset();
            break;
        default:
            break;
        }
    }
    return 0;
}
