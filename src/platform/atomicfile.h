#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace platform {

// A file written for someone else (an export, a declaration, a PDF): whole, or not at all.
//
// The bytes go to a hidden temporary file beside the target. Before it takes the target's
// place it is flushed to the disk (fsync) and its size on the disk is compared with what was
// written, so a full disk or a failing share is found before the rename and not by whoever
// opens the file later; only then is it renamed over the target in one step. A failure leaves
// an earlier file of the same name as it was and no temporary file behind, and says why in
// Dutch, naming the file. A target that is not a regular file (a device, a pipe, a folder) is
// refused before anything is read or written.
//
// Every text a function here returns is empty on success and otherwise a whole Dutch
// sentence, ready to be shown.
class AtomicFile final : public QIODevice {
public:
    enum class Start {
        Empty,
        WithCurrentContent,   // the target's current bytes first, for a file that is added to
    };

    explicit AtomicFile(const QString &path);
    ~AtomicFile() override;   // a file not committed is removed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    const QString &path() const { return m_path; }
    // A file for its owner's eyes only (it holds a password, or who works here): made with the
    // rights 0600, whatever an earlier file of that name had. Before begin().
    void setOwnerOnly() { m_ownerOnly = true; }

    // Makes the temporary file and opens the device for writing.
    QString begin(Start start = Start::Empty);
    // Makes the written bytes durable and checks them on the disk; the temporary file is then
    // complete but not yet in place. Repeating it gives the same answer.
    QString finish();
    // finish(), then the file takes the target's place.
    QString commit();
    // Removes the temporary file; the target stays as it was.
    void discard();

    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    friend QString commitTogether(const QList<AtomicFile *> &files);
    QString failed(const QString &reason);

    QString m_path;        // as the caller named it
    QString m_target;      // where the bytes go: the path with a symbolic link followed
    QString m_temporary;
    int m_fd = -1;
    qint64 m_end = 0;      // the size the file must have: the furthest byte written
    int m_writeError = 0;  // errno of the first failed write
    QString m_failure;     // once set, every later step gives it back
    bool m_finished = false;
    bool m_ownerOnly = false;
};

// Puts several finished files in place together: every file is finished and checked first;
// then each takes its target's place, and when one of those steps fails the targets already
// replaced get their earlier files back. The earlier files are moved aside for that, never read.
QString commitTogether(const QList<AtomicFile *> &files);

// Puts a file that a library wrote itself, under a hidden name in the target's folder, in the
// target's place as AtomicFile does: flushed to the disk first, the target checked. The
// temporary file is gone afterwards in every case.
QString moveIntoPlace(const QString &temporary, const QString &path);

// Writes bytes to a file through AtomicFile.
QString writeFileAtomically(const QString &path, const QByteArray &bytes);
// The same for a file for its owner's eyes only (AtomicFile::setOwnerOnly).
QString writeOwnerOnlyFileAtomically(const QString &path, const QByteArray &bytes);

// Why a file cannot be written at `path` before anything is tried: an existing target that is
// not a regular file. Empty when there is no such reason.
QString targetRefusal(const QString &path);

// The Dutch reason for a system error number, as the sentences here use it after a colon.
QString systemReason(int error);

} // namespace platform
