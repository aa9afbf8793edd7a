/*
 * Serves a byte array to libzip through its source callback interface. CreateZipMemorySource fills
 * a heap state object and registers Callback with it; libzip then drives that object by commands,
 * where open rewinds, read and seek move one shared position, and stat reports size and time.
 * After a successful registration the object belongs to the source and is deleted by the free
 * command.
 */
#include "upZipMemorySource.h"

#include <algorithm>
#include <cstring>

namespace {

struct TMemorySource
{
    QByteArray data;
    time_t mtime = 0;
    zip_uint64_t position = 0;
    zip_error_t error;

    static zip_int64_t Callback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
    {
        auto *self = static_cast<TMemorySource *>(state);
        const auto size = zip_uint64_t(self->data.size());
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            self->position = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // The position stays within 0 to size, so the unsigned subtraction cannot wrap. With
            // 10 bytes, position 8 and length 4, n is 2; the next read gives 0, which means end of
            // data.
            const zip_uint64_t n = std::min(length, size - self->position);
            std::memcpy(data, self->data.constData() + self->position, std::size_t(n));
            self->position += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->mtime = self->mtime;
            st->size = size;
            st->comp_size = size;
            st->comp_method = ZIP_CM_STORE;
            st->encryption_method = ZIP_EM_NONE;
            // libzip looks only at fields flagged here; a value set above without its flag would
            // be ignored.
            st->valid = ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                        ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SEEK: {
            // The helper refuses targets outside 0 to size, which keeps the bound the read command
            // relies on.
            const zip_int64_t to =
                zip_source_seek_compute_offset(self->position, size, data, length, &self->error);
            if (to < 0)
                return -1;
            self->position = zip_uint64_t(to);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return zip_int64_t(self->position);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&self->error, data, length);
        case ZIP_SOURCE_FREE:
            zip_error_fini(&self->error);
            delete self;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // The argument list is variadic and needs the closing -1.
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

} // namespace

zip_source_t *CreateZipMemorySource(zip_t *za, const QByteArray &bytes, time_t mtime)
{
    auto *self = new TMemorySource;
    self->data = bytes;
    self->mtime = mtime;
    zip_error_init(&self->error);
    zip_source_t *src = zip_source_function(za, &TMemorySource::Callback, self);
    // Without a source there will be no free command, so the state must be released here.
    if (!src) {
        zip_error_fini(&self->error);
        delete self;
    }
    return src;
}
