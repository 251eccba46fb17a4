// The settings profile reader on any file. A profile it accepts must be written and read back
// to the same settings.
#include "SettingsProfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const SettingsProfileRead read = SettingsProfile::fromFile(file);
    if (read.profile.has_value() == !read.error.isEmpty())
        __builtin_trap(); // a profile, or the reason there is none: never both, never neither
    if (!read.profile)
        return 0;
    const SettingsProfileRead again = SettingsProfile::fromFile(read.profile->toFile());
    if (!again.profile || !(*again.profile == *read.profile) || !read.profile->differences(*again.profile).isEmpty())
        __builtin_trap();
    return 0;
}
