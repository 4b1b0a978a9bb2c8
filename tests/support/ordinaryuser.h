#pragma once

#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <unistd.h>

// Root may write anywhere, so a test of folder permissions run as root works as the user
// "nobody" for a while. The saved user id stays root, so the destructor can change back.
class AsOrdinaryUser
{
public:
    static constexpr uid_t kNobody = 65534;

    AsOrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        m_switched = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (::getuid() == kNobody) {
            [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
            [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;

    bool ok() const { return m_switched || ::geteuid() != 0; }

private:
    bool m_switched = false;
};

// Hands `path` to the user the test will write as.
inline bool giveToOrdinaryUser(const QString &path)
{
    if (::geteuid() != 0)
        return true;
    return ::chown(QFile::encodeName(path).constData(), AsOrdinaryUser::kNobody,
                   AsOrdinaryUser::kNobody) == 0;
}
#endif
