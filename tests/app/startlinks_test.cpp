// The program starts without the libraries that only some commands need: they are loaded on
// their first call (or, for the browser engine, with the first web view). This executable links
// every part of the program as the program does, so its own needed libraries tell.
#include <gtest/gtest.h>

#include <QStringList>

#include <elf.h>
#include <link.h>

namespace {

QStringList neededByThisProgram()
{
    QStringList needed;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) -> int {
            // The program itself comes first, without a name.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_DYNAMIC)
                    continue;
                const auto *dyn = reinterpret_cast<const ElfW(Dyn) *>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                const char *strings = nullptr;
                for (const ElfW(Dyn) *d = dyn; d->d_tag != DT_NULL; ++d)
                    if (d->d_tag == DT_STRTAB)
                        strings = reinterpret_cast<const char *>(d->d_un.d_ptr);
                for (const ElfW(Dyn) *d = dyn; strings && d->d_tag != DT_NULL; ++d)
                    if (d->d_tag == DT_NEEDED)
                        static_cast<QStringList *>(data)->append(QString::fromUtf8(strings + d->d_un.d_val));
            }
            return 1;
        },
        &needed);
    return needed;
}

TEST(StartLinks, TheProgramNeedsNoneOfTheLibrariesOnlySomeCommandsUse)
{
    const QStringList needed = neededByThisProgram();
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << needed.join(u' ').toStdString();
    for (const char *lazy : {"libcurl", "libsane", "libgsm", "libespeak-ng", "libpx", "libzint", "libxlsxwriter",
                             "libfreexl", "libminizip", "libQt6WebEngine"})
        for (const QString &library : needed)
            EXPECT_FALSE(library.startsWith(QString::fromLatin1(lazy))) << library.toStdString() << " is loaded at every start";
}

} // namespace
